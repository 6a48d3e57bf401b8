// The script harness: world builder, steppers, transcript, random queue and recording fakes.
#include "tests/support/script_harness.h"

#include "battle/battle.h"
#include "calendar/first_year.h"
#include "data/battle_tables.h"
#include "data/hub_block.h"
#include "data/timetables.h"
#include "data/world_population.h"
#include "engine/dialog.h"
#include "engine/shell.h"
#include "engine/transcript.h"
#include "engine/world/events.h"
#include "engine/world/field.h"
#include "engine/world/object.h"
#include "engine/world/staging.h"
#include "engine/world_state.h"
#include "game/info_screen.h"
#include "game/open_world.h"
#include "game/player.h"
#include "game/save.h"
#include "game/world_rows.h"
#include "platform/platform.h"
#include "scripts/home/player.h"
#include "scripts/kit/script_seams.h"
#include "scripts/scripts_register.h"
#include "tests/support/fakes.h"
#include "tools/placeholder_maps.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <sstream>

namespace {

std::vector<std::string> calls;
// Draws are taken from the front, so a test queues them in the order the script asks.
std::deque<s32> rand_queue;
// Both maps are keyed by the fake's name, the same word that opens its line in calls.
std::map<std::string, std::deque<s32>> results;
std::map<std::string, std::function<void()>> effects;
std::vector<std::vector<s32>> battle_fighters;
s32 save_result = 1;

// Where a fake that ended on a click leaves it.
struct LeftClick {
    bool on = false;
    s32 x = 0, y = 0;
};
LeftClick screens_click; // the character screen, the ranking panel, the shops
LeftClick games_click;   // the games and the battles

// Joins the name and the arguments with single spaces: note("dice", 1, 50) records "dice 1 50".
template <class... A> void note(const char* what, A... args) {
    std::ostringstream line;
    line << what;
    ((line << ' ' << args), ...);
    calls.push_back(line.str());
}

// The fake's effect at its call, then its next result (`none` when nothing is queued).
s32 answer(const std::string& fake, s32 none = 0) {
    // The effect runs before the queue is read, so an effect may itself queue the result this very
    // call returns.
    const auto effect = effects.find(fake);
    if (effect != effects.end() && effect->second) effect->second();
    std::deque<s32>& queue = results[fake];
    if (queue.empty()) return none;
    const s32 r = queue.front();
    queue.pop_front();
    return r;
}

// A screen that ended on a click leaves the button held and the click in the input words.
void leave(const LeftClick& c) {
    // With no click set the input words stay as they are. Otherwise the next sh_frames pass takes
    // this click as its own, which lets a test check what a leftover click does to the field.
    if (!c.on) return;
    mouse_buttons = 1;
    click_kind = 1;
    click_x = c.x;
    click_y = c.y;
}
void screen_closed() {
    leave(screens_click);
}

// A game fake: its line, its effect and result, and the closing click.
template <class... A> s32 game(const char* what, A... args) {
    // The line is noted before the effect runs, so anything the effect records comes after it.
    note(what, args...);
    const s32 r = answer(what);
    leave(games_click);
    return r;
}

s32 fake_battle(s32 encounter) {
    // Starts at -1 in every place, so an encounter outside the table still records a full row of
    // fighters, all -1.
    std::vector<s32> fighters(ENCOUNTER_FIGHTERS, -1);
    if (encounter >= 0 && encounter < ENCOUNTER_COUNT)
        std::copy_n(encounters[encounter].fighter, ENCOUNTER_FIGHTERS, fighters.begin());
    battle_fighters.push_back(fighters);
    // An unqueued battle is won. The result is fetched before the line is noted because the line
    // carries it, so lines an effect records come ahead of the battle's own.
    const s32 result = answer("battle", BATTLE_WON);
    note("battle", encounter, "->", result);
    leave(games_click);
    return result;
}
void fake_info(s32 from_hub) {
    note("info_screen", from_hub);
    answer("info_screen");
    screen_closed();
}
void fake_ranking() {
    note("ranking");
    answer("ranking");
    screen_closed();
}
void fake_buy(s32 shop) {
    note("shop_buy", shop);
    answer("shop_buy");
    screen_closed();
}
void fake_sell(s32 shop) {
    note("shop_sell", shop);
    answer("shop_sell");
    screen_closed();
}
s32 fake_save(s32 slot) {
    note("save", slot);
    // Results queued for "save" go first; save_result answers once they run out.
    return answer("save", save_result);
}
s32 fake_rand(s32 n) {
    if (rand_queue.empty()) {
        // The failure does not stop the test: the script goes on with a draw of 0.
        ADD_FAILURE() << "script_rand(" << n << ") with no draw queued";
        return 0;
    }
    const s32 v = rand_queue.front();
    rand_queue.pop_front();
    // For n = 3 the draws 0, 1 and 2 pass. A draw outside the range fails the test but is still
    // returned.
    EXPECT_TRUE(v >= 0 && v < n) << "queued draw " << v << " outside 0.." << n - 1;
    return v;
}
// A fake without a return value still takes a queued result off its queue and drops it; only its
// effect and its closing click can be seen.
void fake_aim(s32 a, s32 b, s32 c, s32 d, s32 e, s32 f) {
    game("aim", a, b, c, d, e, f);
}
void fake_bait(s32 kind) {
    game("bait_catch", kind);
}
void fake_popup(s32 mode) {
    game("popup", mode);
}
void fake_light_ring(s32 a, s32 b, s32 c, s32 d, s32 e, s32 f, s32 g, s32 h) {
    game("light_ring", a, b, c, d, e, f, g, h);
}
s32 fake_tracks(s32 n) {
    return game("tracks", n);
}
void fake_dice(s32 mode, s32 stake) {
    game("dice", mode, stake);
}
s32 fake_dice_high(s32 mode, s32 stake) {
    return game("dice_high", mode, stake);
}
s32 fake_dice_practice() {
    return game("dice_practice");
}
s32 fake_hands() {
    return game("hands");
}
void fake_aim_framed() {
    game("aim_framed");
}
s32 fake_aim_target(s32 a, s32 b, s32 c, s32 d, s32 e, s32 f) {
    return game("aim_target", a, b, c, d, e, f);
}
s32 fake_tile_swap(s32 picture) {
    return game("tile_swap", picture);
}
s32 fake_falling_catch() {
    return game("falling_catch");
}
s32 fake_light_puzzle() {
    return game("light_puzzle");
}
s32 fake_aim_night() {
    return game("aim_night");
}
s32 fake_timed_action(s32 level, s32 pace, s32 skill) {
    return game("timed_action", level, pace, skill);
}
s32 fake_art_practice(s32 n) {
    return game("art_practice", n);
}
// This fake and the two below do not go through game(), so they leave no click behind.
void fake_training_aftermath(s32 flag) {
    note("training_aftermath", flag);
    answer("training_aftermath");
}
void fake_companion_leave() {
    note("companion_leave");
    answer("companion_leave");
}
s32 fake_recipes() {
    note("recipes");
    return answer("recipes");
}

// Every effect is played once: loop count 0 would play it for ever, and an effect still playing
// is not started again, so no later play of it would sound. The harness's observer fails the
// running test on any other count and hands every entry on to the dialogue driver's observer.
TranscriptObserver driver_observer = transcript_unobserved;
// Returns the driver's own answer, so wrapping it does not change how the dialogue proceeds.
s32 observe_effects_once(const TranscriptEntry& e) {
    if (e.kind == TRANSCRIPT_SOUND && e.number != 1)
        ADD_FAILURE() << "sound " << e.id << " played with loop count " << e.number
                      << " (an effect is played once, loop count 1)";
    return driver_observer(e);
}

// Each fake must have the signature of the launch or seam it stands in for. The seams changed here
// last until fakes_restore, which sh_stop calls.
void install_fakes() {
    fake_seam(battle_run_seam, fake_battle);
    fake_seam(script_save_seam, fake_save);
    pin_draws(SCRIPT_DRAW, fake_rand);
    fake_launch<fake_info>(SCREEN_INFO);
    fake_launch<fake_ranking>(SCREEN_RANKING);
    fake_launch<fake_buy>(SCREEN_SHOP_BUY);
    fake_launch<fake_sell>(SCREEN_SHOP_SELL);
    fake_launch<fake_aim>(GAME_AIM);
    fake_launch<fake_bait>(GAME_BAIT_CATCH);
    fake_launch<fake_popup>(GAME_POPUP_TARGETS);
    fake_launch<fake_light_ring>(GAME_LIGHT_RING);
    fake_launch<fake_recipes>(SCREEN_RECIPES);
    fake_launch<fake_tracks>(GAME_TRACKS);
    fake_launch<fake_dice>(GAME_DICE);
    fake_launch<fake_dice_high>(GAME_DICE_HIGH);
    fake_launch<fake_dice_practice>(GAME_DICE_PRACTICE);
    fake_launch<fake_hands>(GAME_HANDS);
    fake_launch<fake_aim_framed>(GAME_AIM_FRAMED);
    fake_launch<fake_aim_target>(GAME_AIM_TARGET);
    fake_launch<fake_tile_swap>(GAME_TILE_SWAP);
    fake_launch<fake_falling_catch>(GAME_FALLING_CATCH);
    fake_launch<fake_light_puzzle>(GAME_LIGHT_PUZZLE);
    fake_launch<fake_aim_night>(GAME_AIM_NIGHT);
    fake_launch<fake_timed_action>(GAME_TIMED_ACTION);
    fake_launch<fake_art_practice>(GAME_ART_PRACTICE);
    fake_launch<fake_training_aftermath>(SCREEN_TRAINING_AFTERMATH);
    fake_launch<fake_companion_leave>(EPISODE_COMPANION_LEAVE);
}

} // namespace

void sh_start(const std::function<void(ArcBuilder&)>& extra) {
    ArcBuilder b;
    world_put_basics(b, SH_MAP, SH_MAP_W, SH_MAP_H);
    world_put_sprite(b, SH_FIGURE_FIRST, SH_FIGURE_W, SH_FIGURE_H, SH_FIGURE_W / 2, SH_FIGURE_H - 1,
                     0x7C00);
    // Figure images go in pairs of ids, and every later pair shares the first pair's pictures:
    // offsets 2, 4 and 6 point to the first image, 3, 5 and 7 to the second.
    for (s32 id = SH_FIGURE_FIRST + 2; id < SH_FIGURE_FIRST + SH_FIGURE_COUNT; id += 2) {
        b.alias(u32(ARC_IMAGE_BASE + id), u32(ARC_IMAGE_BASE + SH_FIGURE_FIRST));
        b.alias(u32(ARC_IMAGE_BASE + id + 1), u32(ARC_IMAGE_BASE + SH_FIGURE_FIRST + 1));
    }
    // The test's additions go in before world_start, so the engine starts with them in its
    // archive.
    if (extra) extra(b);
    world_start(b);
    init_player();
    save_index_clear(); // a save by an earlier test must not show in this one
    init_battle_tables();
    // These lists live at file scope and outlast a test, so each start empties them; otherwise
    // queued draws or results would leak into the next test.
    calls.clear();
    rand_queue.clear();
    results.clear();
    effects.clear();
    battle_fighters.clear();
    screens_click = {};
    games_click = {};
    save_result = 1;
    install_fakes();
    dialog_transcript_mode();
    // The order matters here. The driver's observer is read after transcript mode is set up and
    // before the seam is replaced; read later, it would be observe_effects_once itself, which
    // would then call itself without end.
    driver_observer = transcript_observer.current();
    fake_seam(transcript_observer, observe_effects_once);
    sh_player(SH_MAP_W / 2, SH_MAP_H / 2);
}

// Unlike sh_start, this installs none of the recording fakes, sets no transcript mode and places
// no player; a test that wants those sets them up itself.
void sh_start_placeholder_world() {
    ArcBuilder b;
    arc_put_placeholder_content(b);
    world_put_player_images(b);
    map_put_placeholder_maps(b);
    world_start(b);
    scripts_register_all();
    init_npc_timetables();
}

void sh_stop() {
    dialog_driver_stop();
    fakes_restore();
    world_stop();
}

// ---- World builder ---------------------------------------------------------------------------

void sh_object(s32 obj, const ScriptObject& o) {
    world_place_object(obj, o.map, o.x, o.y, 0, o.slot, o.layer);
    obj_set_frame(obj, o.frame);
    attr_set(obj, ATTR_VAR_A, o.var_a);
    attr_set(obj, ATTR_VAR_B, o.var_b);
    attr_set(obj, ATTR_CLICK, o.click ? 1 : 0);
    attr_set(obj, ATTR_CURSOR, o.cursor);
    // The hover cursor is switched on only for an object that has a cursor, so cursor 0 turns both
    // off.
    attr_set(obj, ATTR_HOVER_CURSOR, o.cursor != 0 ? 1 : 0);
    attr_set(obj, ATTR_STEP, o.step ? 1 : 0);
    if (o.timer > 0) world_arm_timer(obj, o.timer, o.anymap);
    // Written last, so the object ends up as o.active says whatever the calls above did to the
    // attribute.
    attr_set(obj, ATTR_ACTIVE, o.active ? 1 : 0);
}

void sh_person(s32 obj, s32 x, s32 y, s32 slot) {
    sh_object(obj,
              {.x = x, .y = y, .frame = SH_FIGURE_FIRST, .slot = slot, .click = true, .cursor = 3});
}

void sh_player(s32 x, s32 y, s32 map) {
    world_place_player(map, x, y);
    // The world's current map is set along with the player's place, so the two agree.
    world_state.current_map = u16(map);
}

// Call it after sh_start, whose install_fakes would put the recording fakes back. With the real
// screen and the real save in place, neither adds a line to sh_calls any more.
void sh_player_with_screens(s32 x, s32 y) {
    sh_player(x, y);
    attr_set(0, ATTR_EVENT, PLAYER_SCRIPT_SLOT);
    attr_set(0, ATTR_CLICK, 1);
    fake_launch<info_screen>(SCREEN_INFO);
    fake_seam(script_save_seam, save_game);
}

void sh_clock(s32 hour, s32 minute, s32 frames_per_minute) {
    world_state.hour = u8(hour);
    world_state.minute = u8(minute);
    // The frame count starts over, so no part of an earlier minute shortens the first one.
    world_state.minute_frames = 0;
    world_state.frames_per_minute = u16(frames_per_minute);
}

void sh_turn(s32 turn) {
    hub_block.calendar_turn = turn;
}

// Returns the number of rows run, not of objects: an object named by three rows counts three
// times, and 0 means that no row names any of them.
size_t sh_populate(std::span<const s32> objects) {
    const auto listed = [&](s32 obj) {
        return std::find(objects.begin(), objects.end(), obj) != objects.end();
    };
    // The records are zeroed first, so nothing an earlier step wrote to these objects survives
    // beside what the rows set.
    for (const s32 obj : objects) std::memset(&object_table[obj], 0, sizeof object_table[obj]);
    size_t run = 0;
    const auto run_rows = [&](const WorldRow* rows, size_t count) {
        // Rows run singly and in table order, home before towns, so a later row for the same
        // object acts on what the earlier ones left. Range-hiding rows are passed over even when
        // their obj is listed.
        for (size_t i = 0; i < count; ++i)
            if (rows[i].op != WR_HIDE_RANGE && listed(rows[i].obj)) {
                world_rows_run(&rows[i], 1);
                ++run;
            }
    };
    run_rows(world_population_home, world_population_home_count);
    run_rows(world_population_towns, world_population_towns_count);
    return run;
}

// Only the position changes, not the map, so the player should already be on the object's map. A
// negative dx puts the player to its left.
void sh_beside(s32 obj, s32 dx) {
    attr_set(0, ATTR_X, attr_get(obj, ATTR_X) + dx);
    attr_set(0, ATTR_Y, attr_get(obj, ATTR_Y));
}

void sh_step_on(s32 obj) {
    const s32 map = attr_get(obj, ATTR_MAP);
    const s32 x = attr_get(obj, ATTR_X), y = attr_get(obj, ATTR_Y);
    // The map changes only when it differs. The position is written afterwards in both cases, so
    // the player stands exactly on the object when the trigger fires.
    if (world_state.current_map != map) change_map(map, x, y);
    attr_set(0, ATTR_X, x);
    attr_set(0, ATTR_Y, y);
    sh_fire(obj, TRIG_STEP);
}

// ---- Running ---------------------------------------------------------------------------------

void sh_fire(s32 obj, s32 trigger) {
    world_fire(obj, trigger);
}

// Runs the object pass and the clock by hand, without field_frame. The return value counts the
// frame in which the field was left: leaving in the third frame returns 3.
s32 sh_frames(s32 n) {
    world_state.field_active = 1;
    for (s32 i = 0; i < n; ++i) {
        const u32 kind = click_kind;
        // The click is cleared before the pass, not after it. One pass sees it, and a click that a
        // fake leaves during the pass survives for the next frame.
        click_kind = 0;
        field_buttons = mouse_buttons;
        // Screen points become map points by adding the camera: camera_x 100 and click_x 40 give
        // 140. A pending click uses the place where it was made, not where the pointer is now.
        field_point_x = world_state.camera_x + (kind != 0 ? s32(click_x) : s32(pointer_x));
        field_point_y = world_state.camera_y + (kind != 0 ? s32(click_y) : s32(pointer_y));
        field_objects_pass(kind);
        // The clock does not advance for the frame that leaves the field.
        if (world_state.field_active == 0) return i + 1;
        clock_advance_frame();
    }
    // Leaving in the very last frame also returns n, so a caller that must tell the two apart
    // reads field_active.
    return n;
}

// Goes through the engine's own field_frame and stops when it returns 0, counting that frame too.
s32 sh_field_frames(s32 n) {
    world_state.field_active = 1;
    for (s32 i = 0; i < n; ++i)
        if (field_frame() == 0) return i + 1;
    return n;
}

s32 sh_script(std::function<void()> body) {
    return world_script(std::move(body));
}

// ---- Transcript and random draws -------------------------------------------------------------

std::vector<std::string> sh_lines() {
    return dialog_lines();
}

void sh_clear_lines() {
    dialog_transcript_clear();
    dialog_reset();
    world_state.cursor_id = 0;
}

std::string sh_bubble(s32 obj, s32 text) {
    return "say_at " + std::to_string(obj) + " " + std::to_string(text);
}

std::string sh_box(s32 pos, s32 portrait, s32 text) {
    return "say " + std::to_string(pos) + " " + std::to_string(portrait) + " " +
           std::to_string(text);
}

std::vector<std::string> sh_talk_lines() {
    // The prefix "say" also matches "say_at", so bubbles are kept along with boxes.
    return sh_only(sh_lines(), {"say", "choose", "label"});
}

std::vector<std::string> sh_click(s32 obj, std::initializer_list<s32> answers, s32 dx) {
    sh_beside(obj, dx);
    // Old lines go first and the answers are queued after the reset, both before the trigger
    // fires, so the lines returned belong to this click alone.
    sh_clear_lines();
    sh_answers(answers);
    sh_fire(obj, TRIG_CLICK);
    return sh_talk_lines();
}

void sh_answers(std::initializer_list<s32> answers) {
    for (const s32 a : answers) dialog_answer(a);
}

void sh_rand(std::initializer_list<s32> draws) {
    // Draws are added behind those still waiting; nothing is replaced.
    rand_queue.insert(rand_queue.end(), draws.begin(), draws.end());
}

size_t sh_rand_left() {
    // A test can expect 0 here to show that the script made every draw planned for it.
    return rand_queue.size();
}

// ---- Fakes -----------------------------------------------------------------------------------

const std::vector<std::string>& sh_calls() {
    // This is the live list, which later calls extend and sh_clear_calls empties; copy it to
    // compare before and after.
    return calls;
}

void sh_clear_calls() {
    calls.clear();
}

void sh_battle_results(std::initializer_list<s32> queued) {
    sh_results("battle", queued);
}

void sh_results(const std::string& fake, std::initializer_list<s32> queued) {
    // The name must match the fake's exactly, such as "dice_high"; a misspelt one makes a queue
    // that no fake reads.
    std::deque<s32>& queue = results[fake];
    queue.insert(queue.end(), queued.begin(), queued.end());
}

void sh_on_call(const std::string& fake, std::function<void()> effect) {
    // A second effect for the same fake replaces the first, and an empty function removes it.
    effects[fake] = std::move(effect);
}

const std::vector<std::vector<s32>>& sh_battle_fighters() {
    return battle_fighters;
}

void sh_games_leave_click(s32 x, s32 y) {
    // Every later game or battle leaves this click, not just the next one, until sh_start clears
    // it.
    games_click = {true, x, y};
}

void sh_open_world(s32 route) {
    // The field loop is replaced by an empty one only for this call, so open_world_start returns
    // to the test instead of running the field.
    const FakeSeam no_loop(open_world_field_loop_seam, [] {});
    world_state.field_active = 0; // a saved game would keep its world
    open_world_start(route);
}

ShEnd sh_expect_end(const std::function<void()>& body) {
    ShEnd end;
    exit_code = 0;
    // Held by reference, so the second count includes messages posted while the body ran.
    const std::vector<u32>& posted = harness_posted_messages();
    const auto closes = [&] { return std::count(posted.begin(), posted.end(), u32(WM_CLOSE)); };
    const auto closes_before = closes();
    try {
        body();
    } catch (const PlatUnwind&) {
        // Only PlatUnwind counts as an end; any other exception passes on to the test.
        end.ended = true;
    }
    end.exit_code = exit_code;
    // All three signs are needed. A WM_CLOSE posted earlier does not count: with one before the
    // body, there must be two after it.
    end.hand_over = end.ended && exit_code == 99 && closes() > closes_before;
    exit_code = 0;
    return end;
}

void sh_save_result(s32 result) {
    save_result = result;
}

void sh_screens_leave_click(s32 x, s32 y) {
    screens_click = {true, x, y};
}

std::vector<std::string> sh_only(const std::vector<std::string>& all,
                                 std::initializer_list<const char*> prefixes) {
    std::vector<std::string> out;
    for (const std::string& l : all)
        for (const char* p : prefixes)
            if (l.rfind(p, 0) == 0) {
                // A line is taken at its first matching prefix, so one that matches both "say" and
                // "say_at" appears once.
                out.push_back(l);
                break;
            }
    return out;
}

void sh_register_all() {
    scripts_register_all();
}

void sh_new_player() {
    init_player();
}
