/*
 * Supplies the building blocks that map scripts call from an event: distance guards, turns for a
 * talk, timer-driven frame cycles and walks, battles with heals, poses, lessons and waits. Many of
 * them act on the object in world_state.event_object or on object 0, the player. Cycles, walks and
 * poses keep their progress in object attributes, so a script entered again by its timer goes on
 * from where they stand. Blocks that open a screen or a battle finish with modal_return. The
 * installed pose holds are the one table kept here.
 */
#include "scripts/kit/kit.h"

#include "battle/battle.h"
#include "data/roster.h"
#include "engine/dialog.h"
#include "engine/image.h"
#include "engine/labels.h"
#include "engine/shell.h"
#include "engine/world/object.h"
#include "engine/world/staging.h"
#include "engine/world/walk.h"
#include "engine/world_state.h"
#include "game/adjust.h"
#include "game/growth.h"
#include "game/inventory.h"
#include "game/launch.h"
#include "game/makers.h"
#include "game/party.h"
#include "game/player.h"
#include "game/roster_rules.h"
#include "minigames/frame.h"
#include "scripts/kit/script_seams.h"

namespace {

constexpr s32 GROWTH_LAST = 33;
constexpr s32 STAMINA_FULL = 995;
constexpr s32 STAMINA_STEP = 10;
constexpr s32 NEED_FULL = 998;
constexpr s32 NEED_STEP = 2;
constexpr s32 LAYER_TOP = 2;
constexpr s32 LAYER_STANDING = 3;
constexpr s32 SAME_SPOT = 4;

// A negative who never counts as empty, so the heal goes ahead without any id; otherwise at least
// one id above 0 is needed.
bool heal_ids_empty(s32 who, const std::array<s32, 11>& ids) {
    if (who >= 0) return false;
    for (const s32 id : ids)
        if (id > 0) return false;
    return true;
}

void heal_by_list(const HealList& h, bool full) {
    // Party members are merged in before the emptiness check, so a list that names no one still
    // heals when with_party finds a member.
    const std::array<s32, 11> i = heal_list_ids(h);
    if (heal_ids_empty(h.who, i)) return;
    auto* heal = full ? heal_full : heal_part;
    heal(h.who, i[0], i[1], i[2], i[3], i[4], i[5], i[6], i[7], i[8], i[9], i[10]);
}

} // namespace

// ---- Context ---------------------------------------------------------------------------------

s32 script_self() {
    return world_state.event_object;
}

bool script_obj_valid(s32 obj) {
    return obj >= 0 && obj < OBJECT_COUNT;
}

bool script_on(s32 trigger) {
    return world_state.trigger_kind == trigger;
}

// The stage lives in ATTR_VAR_A, which WAIT_STAGE_EQ compares and which leg_walk_on can use as its
// leg counter; an object that counts legs there has no separate stage.
s32 script_stage(s32 obj) {
    return attr_get(obj, ATTR_VAR_A);
}

void script_set_stage(s32 obj, s32 stage) {
    attr_set(obj, ATTR_VAR_A, stage);
}

void scripts_install(std::span<const ScriptSlot> table, const char* owner) {
    for (const ScriptSlot& row : table) event_register(row.slot, row.script, owner);
}

// ---- too_far_guard ---------------------------------------------------------------------------

bool too_far(s32 distance, const FarRule& rule) {
    // The flag decides the limit itself: with a limit of 100, a distance of 100 is too far when
    // limit_is_far is set and still near enough when it is clear.
    return rule.limit_is_far ? distance >= rule.limit : distance > rule.limit;
}

namespace {
// Shared by the public guards: true means that the distance was refused and the label is already
// up over the player.
bool guard(s32 distance, const FarRule& rule) {
    if (!too_far(distance, rule)) return false;
    label_add(0, TEXT_TOO_FAR, TOO_FAR_DX, TOO_FAR_DY, rule.ms);
    return true;
}
} // namespace

bool too_far_guard(s32 limit) {
    return guard(obj_distance(0, script_self()), FarRule{limit});
}

bool too_far_guard_rule(const FarRule& rule) {
    return guard(obj_distance(0, script_self()), rule);
}

bool too_far_guard_point(s32 x, s32 y, s32 limit) {
    return guard(player_distance(x, y), FarRule{limit});
}

// ---- turn_to_talk and frame keeping ----------------------------------------------------------

s32 mirror_position(s32 pos) {
    // Swaps 0 with 3 and 1 with 2; any other position, SAME_SPOT included, becomes 1, so the
    // result stays within 0..3.
    if (pos >= 0 && pos < SAME_SPOT) return 3 - pos;
    return 1;
}

void player_turn_toward_point(s32 x, s32 y) {
    obj_show_frame(0, player_face_frame(attr_get(0, ATTR_X), attr_get(0, ATTR_Y), x, y));
}

void player_turn_toward(s32 obj) {
    if (script_obj_valid(obj))
        player_turn_toward_point(attr_get(obj, ATTR_X), attr_get(obj, ATTR_Y));
}

TalkTurn face_player(s32 obj, const TurnFrames& f) {
    const s32 r = obj_face(0, obj, f.f0, f.f1, f.f2, f.f3);
    // The position from obj_face is paired with its mirror: 0 gives {0, 3}.
    return TalkTurn{r, mirror_position(r)};
}

TalkTurn turn_other_to_talk(s32 obj, const TurnFrames& f) {
    player_turn_toward(obj);
    return face_player(obj, f);
}

TalkTurn turn_to_talk(const TurnFrames& frames) {
    return turn_other_to_talk(script_self(), frames);
}

// Only TURN_BOTH works the positions out; the other modes hand back fixed unchanged, so the caller
// must fill it in for them.
TalkTurn turn_to_talk_mode(TurnMode mode, const TurnFrames& frames, TalkTurn fixed) {
    switch (mode) {
    case TURN_BOTH:
        return turn_to_talk(frames);
    case TURN_PLAYER_ONLY:
        player_turn_toward(script_self());
        return fixed;
    default:
        return fixed;
    }
}

s32 frame_keep(s32 obj) {
    return obj_get_frame(obj);
}

void frame_restore(s32 obj, s32 frame) {
    obj_set_frame(obj, frame);
}

// ---- idle_cycle ------------------------------------------------------------------------------

s32 idle_next_frame(s32 frame, const IdleCycle& c, bool* wrapped) {
    // With start 10, step 2 and limit 14, frame 12 goes to 14 when wrap_at_limit is clear, and
    // back to 10 when it is set, so that 14 is not reached. A negative step runs down to its limit
    // by the same rule.
    s32 next = frame + c.step;
    bool past;
    if (c.step >= 0)
        past = c.wrap_at_limit ? next >= c.limit : next > c.limit;
    else
        past = c.wrap_at_limit ? next <= c.limit : next < c.limit;
    if (past) next = c.start;
    if (wrapped != nullptr) *wrapped = past;
    return next;
}

s32 idle_cycle_on(s32 obj, const IdleCycle& c, bool* wrapped_out) {
    // The timer is set before the step because idle_step_on may replace it with a band or pause
    // time; setting it afterwards would lose those.
    attr_set(obj, ATTR_TIMER, c.rearm);
    return idle_step_on(obj, c, wrapped_out);
}

s32 idle_cycle(const IdleCycle& c) {
    return idle_cycle_on(script_self(), c);
}

// ---- leg_walk --------------------------------------------------------------------------------

s32 leg_walk_on(s32 obj, const LegWalk& w) {
    // Any leg_attr other than ATTR_VAR_A counts the legs in ATTR_VAR_B.
    const s32 attr = w.leg_attr == ATTR_VAR_A ? ATTR_VAR_A : ATTR_VAR_B;
    const s32 leg = attr_get(obj, attr);
    const s32 count = s32(w.legs.size());
    if (leg >= count) { // a leg value without a way-point: the walker stands
        if (w.rearm_when_stopped) attr_set(obj, ATTR_TIMER, w.rearm);
        return 0;
    }
    // Set before the step, so that a way-point's arrive_rearm can replace it on arrival while a
    // leg under way keeps the plain interval.
    attr_set(obj, ATTR_TIMER, w.rearm);
    const WayPoint& p = w.legs[size_t(leg)];
    // While the point is not reached the leg number stays, and the next call steps toward the same
    // point. The return value is 1 on arrival at any way-point, not just the last.
    if (obj_step_to(obj, p.x, p.y, w.speed) == 0) return 0;
    if (p.arrive_frame != 0) obj_set_frame(obj, p.arrive_frame);
    if (p.arrive_rearm > 0) attr_set(obj, ATTR_TIMER, p.arrive_rearm);
    s32 next = leg + 1;
    if (next == count) {
        if (w.hide_at_last) attr_set(obj, ATTR_ACTIVE, 0);
        // A value other than LEG_LOOP is stored as the next leg itself: with three way-points, 1
        // sends the walker back to the second, and 3 makes the next call find no way-point and
        // stand.
        next = w.after_last == LEG_LOOP ? 0 : w.after_last;
    }
    attr_set(obj, attr, next);
    return 1;
}

s32 leg_walk(const LegWalk& w) {
    return leg_walk_on(script_self(), w);
}

// ---- Fades and recruits ----------------------------------------------------------------------

void fade_hide(s32 obj) {
    fade_out_scene();
    // The object goes while the scene is faded out, so that it is not seen to vanish. An invalid
    // obj still gets both fades.
    if (script_obj_valid(obj)) attr_set(obj, ATTR_ACTIVE, 0);
    fade_in_scene();
}

s32 recruit_join(s32 person) {
    if (person < 0 || person >= ROSTER_SIZE) return RECRUIT_DECLINED;
    // Asked before party_join, so that someone already in the party is told apart from someone who
    // could not join.
    if (party_has(person) != 0) return RECRUIT_ALREADY;
    return party_join(person) == 1 ? RECRUIT_JOINED : RECRUIT_DECLINED;
}

s32 recruit(s32 person, s32 obj) {
    const s32 r = recruit_join(person);
    if (r == RECRUIT_JOINED) fade_hide(obj);
    return r;
}

// ---- waiting_timer ---------------------------------------------------------------------------

bool wait_condition(const WaitFor& w) {
    switch (w.kind) {
    case WAIT_MAP:
        return world_state.current_map == w.a;
    case WAIT_HOUR_FROM:
        return world_state.hour >= w.a;
    case WAIT_FLAG_EQ:
        return w.a >= 0 && w.a < STORY_FLAGS && player_record.story_flags[w.a] == w.b;
    case WAIT_STAGE_EQ:
        return script_obj_valid(w.a) && attr_get(w.a, ATTR_VAR_A) == w.b;
    case WAIT_RAND_BELOW:
        // Draws anew at each test: with a = 10 and b = 3 it takes a draw below 3 to come true.
        return script_rand(w.a) < w.b;
    case WAIT_ALWAYS:
        return true;
    default:
        return false;
    }
}

bool waiting_timer(s32 rearm, const WaitFor& w) {
    // Rearmed whatever the condition says, so a script that simply returns on false is asked
    // again. After true the timer still runs until waiting_done or the script stops it.
    attr_set(script_self(), ATTR_TIMER, rearm);
    return wait_condition(w);
}

// Switches off the object together with its timer, so it suits an object that exists for the wait
// and not one that must stay on the map.
void waiting_done() {
    const s32 self = script_self();
    attr_set(self, ATTR_TIMER_ON, 0);
    attr_set(self, ATTR_ACTIVE, 0);
}

// ---- minute_upkeep ---------------------------------------------------------------------------

s32 minute_upkeep() {
    PlayerRecord& p = player_record;
    // Works at most once per game minute, however often it is called. The test is for a
    // difference, so the turn from 59 to 0 counts too, and a jump over several minutes counts as a
    // single step.
    if (world_state.minute == p.last_minute) return 0;
    p.last_minute = world_state.minute;
    if (p.stamina < STAMINA_FULL) p.stamina += STAMINA_STEP;
    // The bound is compared before the step is added: a fatigue of 997 becomes 999, while 998
    // stays.
    if (p.fatigue < NEED_FULL) p.fatigue += NEED_STEP;
    if (p.sleep_need < NEED_FULL) p.sleep_need += NEED_STEP;
    if (p.fullness > 0) p.fullness -= 1;
    return 1;
}

// ---- menu_choice and modal screens -----------------------------------------------------------

s32 menu_choice(s32 position, s32 portrait, s32 t0, s32 t1, s32 t2, s32 t3, s32 t4, s32 t5) {
    menu_colours(MENU_HIGHLIGHT, 0);
    cursor_select(MENU_CURSOR);
    return choose(position, portrait, t0, t1, t2, t3, t4, t5);
}

void modal_return() {
    mouse_buttons = 0;
    click_kind = 0;
}

void modal_info_screen() {
    launch(SCREEN_INFO, {0});
    modal_return();
}

void modal_ranking() {
    launch(SCREEN_RANKING);
    modal_return();
}

void modal_shop_buy(s32 shop) {
    launch(SCREEN_SHOP_BUY, {shop});
    modal_return();
}

void modal_shop_sell(s32 shop) {
    launch(SCREEN_SHOP_SELL, {shop});
    modal_return();
}

// ---- picture_view ----------------------------------------------------------------------------

void picture_view(s32 x, s32 y, s32 picture, s32 flags) {
    draw_image(x, y, picture, u32(flags));
    FrameWait wait;
    // The marker has a fixed place and does not follow the picture's x and y.
    wait.x = PICTURE_MARKER_X;
    wait.y = PICTURE_MARKER_Y;
    frame_click_wait(wait);
    modal_return();
}

// ---- battle_block ----------------------------------------------------------------------------

s32 battle_block(const BattleBlock& b) {
    // The party must be in the line-up before the battle starts, since the battle is run from that
    // encounter.
    if (b.party) party_to_battle(b.encounter);
    const s32 result = battle_run_seam(b.encounter);
    modal_return(); // the battle's closing click stays off the map
    // Both heals run whatever the result was, so a lost battle heals as well, the full list before
    // the partial one.
    heal_by_list(b.heal_full, true);
    heal_by_list(b.heal_part, false);
    return result;
}

std::array<s32, 11> heal_list_ids(const HealList& h) {
    std::array<s32, 11> ids = h.ids;
    if (!h.with_party) return ids;
    // Members go into the slots that hold -1, from the left, and ids already given stay: ids 7,
    // -1, -1 with party entries 3, 0, 5 become 7, 3, 5. Only -1 counts as free, not 0, and members
    // without a slot left are dropped.
    size_t free = 0;
    for (const s32 member : player_record.party) {
        if (member <= 0) continue;
        while (free < ids.size() && ids[free] != -1) ++free;
        if (free == ids.size()) break;
        ids[free++] = member;
    }
    return ids;
}

// The rules differ for a result that is neither BATTLE_WON nor BATTLE_LOST: LOSS_NOT_WON counts it
// as a loss, LOSS_ZERO does not. Under any other rule no result is a loss.
bool battle_lost(s32 result, s32 loss_rule) {
    switch (loss_rule) {
    case LOSS_ZERO:
        return result == BATTLE_LOST;
    case LOSS_NOT_WON:
        return result != BATTLE_WON;
    default:
        return false;
    }
}

// ---- end_episode and the end of the game -----------------------------------------------------

void end_episode(s32 flag, s32 value) {
    // A flag outside the table, such as -1, ends the episode without recording anything.
    if (flag >= 0 && flag < STORY_FLAGS) player_record.story_flags[flag] = value;
    world_state.field_active = 0;
}

void game_end(bool completed) {
    // Set before game_quit, so that the code is in place when the game closes; otherwise exit_code
    // keeps what it held.
    if (completed) exit_code = 99;
    game_quit();
}

// ---- Posed services --------------------------------------------------------------------------

void pose_enter(const PoseEnter& p) {
    // The player object gets a timer of its own and, below, the service's slot as its event.
    // posed_in recognises the pose by exactly this pair, so both must be set here and given up in
    // pose_leave.
    attr_set(0, ATTR_TIMER_ON, 1);
    attr_set(0, ATTR_TIMER, POSE_REARM);
    // x alone decides: POSE_NO_PLACE there leaves the player on the spot and y is ignored.
    if (p.x != POSE_NO_PLACE) {
        attr_set(0, ATTR_X, p.x);
        attr_set(0, ATTR_Y, p.y);
    }
    if (p.on_top) {
        attr_set(0, ATTR_SHADOW, 0);
        attr_set(0, ATTR_LAYER, LAYER_TOP);
    }
    obj_show_frame(0, p.frame);
    attr_set(0, ATTR_EVENT, p.slot);
}

void pose_leave(const PoseLeave& p) {
    attr_set(0, ATTR_TIMER_ON, 0);
    if (p.x != POSE_NO_PLACE) {
        attr_set(0, ATTR_X, p.x);
        attr_set(0, ATTR_Y, p.y);
    }
    // Writes the fixed standing values, not remembered ones, so on_top should match the one given
    // to pose_enter: without it here the player would stay on the top layer with no shadow.
    if (p.on_top) {
        attr_set(0, ATTR_SHADOW, 1);
        attr_set(0, ATTR_LAYER, LAYER_STANDING);
    }
    if (p.shown)
        obj_show_frame(0, p.frame);
    else
        obj_set_frame(0, p.frame);
    attr_set(0, ATTR_EVENT, 0);
    if (p.rest > 0) fatigue_rest(p.rest);
}

bool posed_in(s32 slot) {
    return attr_get(0, ATTR_TIMER_ON) == 1 && attr_get(0, ATTR_EVENT) == slot;
}

namespace {
// The services' holds as the registration installed them (a table of the program, like the
// scripts' slots: filled once at start-up, not a state of the game).
std::array<PoseHold, POSE_HOLDS_MAX> installed_holds{};
// Entries below this count are filled, in the order of installation; it never goes down.
size_t pose_hold_count = 0;

// Both functions must match, so one held function may be installed with two different release
// functions.
bool pose_hold_installed(const PoseHold& h) {
    for (size_t i = 0; i < pose_hold_count; ++i)
        if (installed_holds[i].held == h.held && installed_holds[i].release == h.release)
            return true;
    return false;
}
} // namespace

bool pose_holds_install(std::span<const PoseHold> holds) {
    bool all = true;
    for (const PoseHold& h : holds) {
        // Entries that lack a function or are already installed are passed over without making the
        // result false, so installing the same table twice adds nothing. Only a new hold that
        // finds the table full gives false.
        if (h.held == nullptr || h.release == nullptr || pose_hold_installed(h)) continue;
        if (pose_hold_count == installed_holds.size()) {
            all = false;
            continue;
        }
        installed_holds[pose_hold_count++] = h;
    }
    return all;
}

bool pose_holds_release() {
    bool released = false;
    // Goes through all holds without stopping at the first one held. A release runs before the
    // next hold is asked, so a later held() sees its effects.
    for (size_t i = 0; i < pose_hold_count; ++i) {
        if (!installed_holds[i].held()) continue;
        installed_holds[i].release();
        released = true;
    }
    return released;
}

void player_to_map(s32 map, s32 x, s32 y) {
    // Released before the move, because a release that goes through pose_leave can write the
    // player's x and y; after change_map that would overwrite the arrival spot.
    pose_holds_release();
    change_map(map, x, y);
}

void pose_loop_step(const PoseLoop& p) {
    // The usual interval, replaced by pause when the frames wrap: with first 40, last 46 and step
    // 2, frame 46 would go to 48, so 40 is shown and held for pause.
    attr_set(0, ATTR_TIMER, POSE_REARM);
    s32 frame = obj_get_frame(0) + p.step;
    if (frame > p.last) {
        frame = p.first;
        attr_set(0, ATTR_TIMER, p.pause);
    }
    // Switches are compared with the frame about to be shown, after the wrap, so one placed on
    // first fires at every wrap.
    for (const PoseSwitch& s : p.switches)
        if (script_obj_valid(s.obj) && s.frame == frame) attr_set(s.obj, ATTR_ACTIVE, s.active);
    obj_set_frame(0, frame);
    // The step above runs for any trigger, so a click also moves the pose on by one frame before
    // the screen opens.
    if (script_on(TRIG_CLICK) && p.click_opens_screen) modal_info_screen();
}

// ---- Lessons and meetings --------------------------------------------------------------------

s32 lesson(const Lesson& l) {
    // Without a known list, known is false and once holds nothing back. With a list but without
    // once, every call gives the experience again, while the entry is added only the first time.
    const bool has_known = l.known_list != LESSON_NO_KNOWN;
    const bool known = has_known && known_has(l.known_list, l.known_id) != 0;
    if (l.once && known) return 0;
    // A growth outside 0..33 gives no experience, yet the known entry is still made and 1
    // returned. The pool is filled before grow, which is then called for the same index.
    if (l.growth >= 0 && l.growth <= GROWTH_LAST) {
        growth_pool(l.growth) += l.exp;
        grow(l.growth);
    }
    if (has_known && !known) known_add(l.known_list, l.known_id);
    return 1;
}

void meeting(s32 person, s32 bonus, bool only_new) {
    // With only_new clear, someone already known goes to acquaint_add again, bonus included.
    if (only_new && acquaint_has(person) != 0) return;
    acquaint_add(person, bonus);
}

// ---- Alternating lines -----------------------------------------------------------------------

void voice_say(const Voice& v, s32 text) {
    // A portrait of 0 or above wins and obj is ignored; with neither a portrait nor a valid object
    // the line is skipped.
    if (v.portrait >= 0)
        say(v.position, v.portrait, text);
    else if (script_obj_valid(v.obj))
        say_at(v.obj, text);
}

void alternate_lines(s32 first, s32 last, const Voice& a, const Voice& b, bool by_parity) {
    if (!line_run_ok(first, last)) return;
    // by_parity ties the voice to the text number: a run from 101 starts with b because 101 is
    // odd, while counting from first starts it with a.
    for (s32 t = first; t <= last; ++t) voice_say((by_parity ? t : t - first) % 2 == 0 ? a : b, t);
}

// ---- Frame steps -----------------------------------------------------------------------------

void frame_steps(s32 obj, s32 first, s32 step, s32 count, s32 ms) {
    // Each frame is held for ms after it appears, the last one included. With first 20 and step 2
    // the frames are 20, 22, 24 and so on.
    for (s32 i = 0; i < run_steps(count); ++i) {
        obj_show_frame(obj, first + step * i);
        wait_ms(u32(ms));
    }
}

// ---- Frames shown ----------------------------------------------------------------------------

void frames_of_turn(const FrameVisit& v, const TurnFrames& f) {
    // Only reports to the visitor the frames that face_player passes to obj_face; no object is
    // changed.
    for (const s32 frame : {f.f0, f.f1, f.f2, f.f3}) v(frame);
}

void frames_of_walk(const FrameVisit& v, s32 frame) {
    // The sign is dropped and the frame rounded down to its block, so any frame of a block yields
    // the same set. For block 0 that is 2 and 4..19, then 22 and 24..39.
    const s32 block = (frame < 0 ? -frame : frame) / WALK_BLOCK * WALK_BLOCK;
    for (const s32 half : {0, 20}) {
        v(block + half + 2);
        for (s32 t = 4; t < 20; ++t) v(block + half + t);
    }
}

void frames_of_cycle(const FrameVisit& v, const IdleCycle& c) {
    // Visited ahead of the checks, because a cycle that does not move still has its start frame.
    v(c.start);
    if (c.step == 0 || !cycle_runs_from_start(c)) return;
    s32 frame = c.start + c.step;
    // n begins at 1 because the start frame is already counted, which keeps the total within
    // FRAME_RUN_MAX.
    for (s32 n = 1; n < FRAME_RUN_MAX && (c.step > 0 ? frame <= c.limit : frame >= c.limit); n++) {
        v(frame);
        frame += c.step;
    }
}

// ---- Idle-cycle rows -------------------------------------------------------------------------

s32 idle_step_on(s32 obj, const IdleCycle& c, bool* wrapped_out) {
    // Cleared first, so that the early return of a frozen object also leaves a definite answer.
    if (wrapped_out != nullptr) *wrapped_out = false;
    const s32 frame = obj_get_frame(obj);
    // A frozen object keeps its frame and its timer is not touched here, so the interval
    // idle_cycle_on has just set keeps asking until ATTR_VAR_B is 0 again.
    if (c.frozen_by_var_b && attr_get(obj, ATTR_VAR_B) != 0) return frame;
    bool wrapped = false;
    const s32 next = idle_next_frame(frame, c, &wrapped);
    if (wrapped_out != nullptr) *wrapped_out = wrapped;
    if (c.band_rearm > 0 && next >= c.band_lo && next <= c.band_hi)
        attr_set(obj, ATTR_TIMER, c.band_rearm);
    // Comes after the band, so the pause wins when the frame wrapped to lies inside the band. A
    // negative pause leaves the timer alone; 100 with pause_rand 50 gives 100 plus a draw from
    // script_rand(50).
    if (wrapped && c.pause >= 0)
        attr_set(obj, ATTR_TIMER, c.pause + (c.pause_rand > 0 ? script_rand(c.pause_rand) : 0));
    // A remark_frame of 0 means no remark, so frame 0 cannot carry one. An object on another map
    // steps on silently.
    if (c.remark_frame != 0 && next == c.remark_frame &&
        attr_get(obj, ATTR_MAP) == world_state.current_map) {
        // With a second remark present, a draw above 5 picks the first and 0..5 the second.
        if (c.remark2_text == 0 || script_rand(10) > 5)
            label_add(obj, c.remark_text, c.remark_dx, c.remark_dy, c.remark_ms);
        else
            label_add(obj, c.remark2_text, c.remark2_dx, c.remark2_dy, c.remark2_ms);
    }
    obj_set_frame(obj, next);
    return next;
}

// ---- Scene timers ----------------------------------------------------------------------------

bool scene_due_armed(s32 map) {
    // Other triggers leave before the timer is rearmed, so a click does not disturb the wait.
    if (!script_on(TRIG_TIMER)) return false;
    return waiting_timer(SCENE_TIMER_REARM, WaitFor{WAIT_MAP, map});
}

bool scene_due(s32 map) {
    if (!scene_due_armed(map)) return false;
    // Ending the wait here makes the scene come due once. Scripts that call scene_due_armed
    // instead keep the object and its timer on and must end the wait themselves.
    waiting_done();
    return true;
}

// ---- Objects shown and hidden, flags, presence -----------------------------------------------

void set_active(s32 obj, s32 active) {
    attr_set(obj, ATTR_ACTIVE, active);
}

void set_active(s32 first, s32 last, s32 active) {
    // Both ends are included, and a first above last changes nothing.
    for (s32 obj = first; obj <= last; ++obj) attr_set(obj, ATTR_ACTIVE, active);
}

void set_active(std::span<const s32> objs, s32 active) {
    for (const s32 obj : objs) attr_set(obj, ATTR_ACTIVE, active);
}

void hide_self() {
    attr_set(script_self(), ATTR_ACTIVE, 0);
}

bool story_flag(s32 n) {
    // Only the value 1 counts as set: a flag that end_episode left at 2 reads false here.
    return n >= 0 && n < STORY_FLAGS && player_record.story_flags[n] == 1;
}

bool roster_present(s32 person) {
    return person >= 0 && person < ROSTER_SIZE && roster[person].presence != 0;
}

void roster_gone(s32 person) {
    if (person >= 0 && person < ROSTER_SIZE) roster[person].presence = 0;
}

void roster_gone(std::span<const s32> persons) {
    for (const s32 person : persons) roster_gone(person);
}

void player_sprites_travel() {
    world_state.player_sprite_set = 1;
}

void player_sprites_plain() {
    world_state.player_sprite_set = 0;
}

// ---- Heals outside a battle ------------------------------------------------------------------

HealList heal_list_of(s32 who, std::span<const s32> ids) {
    HealList h;
    h.who = who;
    // Ids beyond the eleventh are dropped, and slots that get no id keep HealList's defaults.
    for (size_t i = 0; i < ids.size() && i < h.ids.size(); i++) h.ids[i] = ids[i];
    return h;
}

void heal_in_full(const HealList& h) {
    heal_by_list(h, true);
}

void heal_in_part(const HealList& h) {
    heal_by_list(h, false);
}
