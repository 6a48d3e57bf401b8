// A game saved on a map (slot 0 or 1) and loaded again goes on through its own turn's handler,
// wherever the load is made, until its calendar moves on: the first day to its evening and the
// hub's first turn, an episode to its close (the launcher's lines for its outcome, the end of its
// turns, the slot-2 save). Played headless by real input on the placeholder archive: the saved
// games come from programs that played to them (the first day from the hub's turn 0, the episode
// of calendar slot 44 from its launcher), and each row loads one of them in a program of its own
// from the character screen inside an episode or in the open world, from the dashboard's load
// menu, or from the title. A game of another turn loaded inside a running field loop must not be
// played on in that loop, which belongs to the game it replaced. Battles answer through their seam.
#include "battle/battle.h"
#include "calendar/calendar_register.h"
#include "data/hub_block.h"
#include "data/schedule.h"
#include "engine/world/object.h"
#include "engine/world_state.h"
#include "game/adjust.h"
#include "game/game_run.h"
#include "game/game_start.h"
#include "game/hub.h"
#include "game/player.h"
#include "game/save.h"
#include "game/slot_list.h"
#include "platform/harness.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/fakes.h"
#include "tests/support/map_walk.h"
#include "tests/support/object_active.h"
#include "tests/support/scenario_game.h"
#include "tests/support/world_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr s32 WATCHER = 4094; // a test object whose timer runs every frame on any map

// The episode of calendar slot 44: the turn whose after-turn entry it is, the objects its player
// meets and the launcher's closing line for a loss.
constexpr s32 EPISODE = 44;
constexpr s32 EPISODE_TURN = 112;
constexpr s32 EPISODE_TURNS = 3;
constexpr s32 OPENING_TIMER = 348, FIRST_ZONE = 350, SECOND_ZONE = 351;
constexpr s32 LOSS_LINE = 14569;
// The first day: the step area that starts its opening, the director's hour and the evening's
// last line.
constexpr s32 OPENING_STEP = 1;
constexpr s32 EVENING_HOUR = 15;
constexpr const char* EVENING_LAST_LINE = "say 1 1207 10716";
// The character screen's save and load buttons, the slot list's confirmation and the title's load
// row.
constexpr s32 SAVE_X = 475, SAVE_Y = 448, LOAD_X = 180, LOAD_Y = 450;
constexpr s32 ROW_X = 300, YES_X = 398, YES_Y = 330, TITLE_LOAD_Y = 281;
// The dashboard: button i at x 77i + 50; the load menu is button 2 of submenu 6 (button 5).
constexpr s32 BUTTON_Y = 400, SUBMENU_BUTTON = 5, LOAD_BUTTON = 2;
// Field frames a step may take before the game counts as stuck.
constexpr s32 STUCK_FRAMES = 900;

// ---- The player's part, one step a field frame

enum class Step {
    DayArriving,    // the first day's arrival scene runs
    DayOpening,     // onto the opening's step area; the opening starts the clock
    EpisodeOpening, // the episode's opening runs on its timer
    ToFirstZone,    // the episode's first group, fought and won
    SaveOnMap,      // the character screen's save (slot 1)
    Leave,          // the program that made a save stops here
    LoadFromScreen, // the character screen's load of slot 1
    PlayLoaded,     // the loaded game played on to its end
    Idle,
};

struct Player {
    Step step = Step::Idle;
    Step after_opening = Step::Idle;
    s32 frames = 0;
    bool stuck = false;
    s32 loads = 0;                // game_run.save_load_count at the program's start
    std::vector<char> at_load[2]; // slots 0 and 1 as the load found them
    s32 stuck_hour = -1, stuck_rate = -1;
};
Player player;
MapWalk walker;
bool lose_fights = false;

s32 scripted_battle(s32) {
    return lose_fights ? 0 : 1;
}

void next(Step s) {
    player.step = s;
    player.frames = 0;
    walker.new_step();
}

void click_after(s32 x, s32 y, u64 presents) {
    harness_click(x, y, 1, at_present(harness_presents() + presents));
}

// A click on the player's own figure opens the character screen.
void click_player() {
    world_click_map(attr_get(0, ATTR_X), attr_get(0, ATTR_Y) - 20);
}

void keep_map_slots() {
    for (s32 s = 0; s < 2; ++s) player.at_load[s] = slot_file(s);
}

// The loaded game played on: the first day waits for its evening, the episode walks onto its
// second group, whose fight is lost.
void play_loaded() {
    if (hub_block.calendar_turn == 0) return;
    if (active(SECOND_ZONE))
        walker.toward(attr_get(SECOND_ZONE, ATTR_X), attr_get(SECOND_ZONE, ATTR_Y), 4);
}

void watch() {
    attr_set(WATCHER, ATTR_TIMER, 1);
    if (++player.frames > STUCK_FRAMES && player.step != Step::Idle) {
        // Nothing ends what is on the map: note how it stands and end it.
        player.stuck = true;
        player.stuck_hour = world_state.hour;
        player.stuck_rate = world_state.frames_per_minute;
        world_state.field_active = 0;
        return next(Step::Idle);
    }
    switch (player.step) {
    case Step::DayArriving:
        if (attr_get(0, ATTR_EVENT) == 132) return;
        world_hold_right_toward(attr_get(OPENING_STEP, ATTR_X), attr_get(OPENING_STEP, ATTR_Y),
                                3000);
        return next(Step::DayOpening);
    case Step::DayOpening:
        if (world_state.frames_per_minute == 0) return;
        // The afternoon passes uneventfully: the save is made in the last game minute before the
        // director's hour.
        world_hold_right_toward(attr_get(0, ATTR_X), attr_get(0, ATTR_Y), 1);
        world_state.hour = u8(EVENING_HOUR - 1);
        world_state.minute = 59;
        world_state.minute_frames = u16(world_state.frames_per_minute - 60);
        return next(Step::SaveOnMap);
    case Step::EpisodeOpening:
        // The opening runs on its timer three frames after the start and switches it off.
        if (player.frames > 5 && attr_get(OPENING_TIMER, ATTR_TIMER_ON) == 0)
            next(player.after_opening);
        return;
    case Step::ToFirstZone:
        if (!active(FIRST_ZONE)) return next(Step::SaveOnMap);
        walker.toward(attr_get(FIRST_ZONE, ATTR_X), attr_get(FIRST_ZONE, ATTR_Y), 4);
        return;
    case Step::SaveOnMap:
        if (player.frames == 2) {
            click_player();
            click_after(SAVE_X, SAVE_Y, 4);
        }
        if (game_run.save_index[1].used == 1) next(Step::Leave);
        return;
    case Step::Leave:
        world_state.field_active = 0;
        return next(Step::Idle);
    case Step::LoadFromScreen:
        if (player.frames == 2) {
            keep_map_slots();
            click_player();
            click_after(LOAD_X, LOAD_Y, 4);
            click_after(ROW_X, slot_row_y(1) + 8, 10);
            click_after(YES_X, YES_Y, 16);
        }
        if (game_run.save_load_count != player.loads) next(Step::PlayLoaded);
        return;
    case Step::PlayLoaded:
        play_loaded();
        return;
    case Step::Idle:
        return;
    }
}

s32 watcher_slot = -1;
bool program_running = false;

// A program start with a new game. The watcher is the first test script of every program, so it
// has the same slot in each, and the games saved with it run it again when loaded.
void start_program() {
    scenario_new_game(3 * 60 * 60 * 1000, 60000);
    program_running = true;
    save_index_clear(); // nothing read yet: the title or a load page reads the index
    calendar_register_all();
    fake_seam(battle_run_seam, scripted_battle);
    lose_fights = false;
    walker.reset();
    player = {};
    player.loads = game_run.save_load_count;
    watcher_slot = world_script(watch);
    world_place_object(WATCHER, 0, 0, 0, 0, watcher_slot, 0);
    world_arm_timer(WATCHER, 1, true);
}

void end_program() {
    scenario_end();
    program_running = false;
}

// The game at turn `turn` with the episode as its before-turn (`before`) or after-turn entry,
// the companion fond enough of the player for the episode to take place.
void episode_at(s32 turn, bool before) {
    hub_block.calendar_turn = turn;
    hub_block.turn_events_before[turn] = before ? EPISODE : -1;
    hub_block.turn_events_after[turn] = before ? -1 : EPISODE;
    affection_add(203, 100);
    player_record.money = 700;
    game_run.hub_restart = -1;
}

// ---- Saved games

struct SavedFile {
    std::string name;
    std::vector<char> bytes;
};
using SavedFiles = std::vector<SavedFile>;

std::vector<char> file_bytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string image_name(s32 slot) {
    char name[16];
    save_image_name(slot, name);
    return name;
}

SavedFiles files_now() {
    SavedFiles all;
    std::vector<std::string> names = {SAVE_INDEX_NAME};
    for (s32 s = 0; s < SAVE_SLOTS; ++s) names.push_back(image_name(s));
    for (const std::string& n : names)
        if (std::vector<char> b = file_bytes(n); !b.empty()) all.push_back({n, std::move(b)});
    return all;
}

void put_files(const SavedFiles& files) {
    for (const SavedFile& f : files) {
        std::ofstream out(f.name, std::ios::binary | std::ios::trunc);
        out.write(f.bytes.data(), std::streamsize(f.bytes.size()));
    }
}

s32 saved_turn(const std::vector<char>& image) {
    const size_t at = SAVE_BLOCK_OFFSET[3] + offsetof(HubBlock, calendar_turn);
    s32 v = -1;
    if (at + 4 <= image.size()) std::memcpy(&v, image.data() + at, 4);
    return v;
}

// What a slot's file holds, for the messages: its turn and hour.
std::string slot_holds(s32 slot) {
    const std::vector<char> image = slot_file(slot);
    const size_t hour_at = SAVE_BLOCK_OFFSET[0] + offsetof(WorldState, hour);
    if (image.size() <= hour_at) return "nothing";
    return "turn " + std::to_string(saved_turn(image)) + " at " +
           std::to_string(u8(image[hour_at])) + ":00";
}

// The first day played from the hub's turn 0 to its afternoon, saved there from the character
// screen (slot 1; slot 0 holds the day's start).
SavedFiles first_day_saved() {
    static const SavedFiles files = [] {
        HarnessTempDir dir;
        start_program();
        player.step = Step::DayArriving;
        game_run.hub_restart = 0;
        hub_pass();
        EXPECT_EQ(game_run.save_index[1].used, 1) << "the first day was not saved";
        EXPECT_EQ(saved_turn(slot_file(1)), 0);
        SavedFiles f = files_now();
        end_program();
        return f;
    }();
    return files;
}

// The episode played from its launcher past its first group, saved there from the character
// screen (slot 1; slot 0 holds the episode's start).
SavedFiles episode_saved() {
    static const SavedFiles files = [] {
        HarnessTempDir dir;
        start_program();
        episode_at(EPISODE_TURN, false);
        player.step = Step::EpisodeOpening;
        player.after_opening = Step::ToFirstZone;
        calendar_event_run(EPISODE);
        EXPECT_EQ(game_run.save_index[1].used, 1) << "the episode was not saved";
        EXPECT_EQ(saved_turn(slot_file(1)), EPISODE_TURN);
        SavedFiles f = files_now();
        end_program();
        return f;
    }();
    return files;
}

// ---- Where the game is loaded

enum class What { FirstDay, Episode };
enum class Where { EpisodeScreen, OpenWorldScreen, Dashboard, Title };

struct Row {
    const char* name;
    What what;
    Where where;
    s32 turn; // the turn of the game the load is made in (the episode's or the dashboard's)
};

// Up to the load: the row's program, its saved games in the game directory, and the load made.
void load_as(const Row& r) {
    const SavedFiles saved = r.what == What::FirstDay ? first_day_saved() : episode_saved();
    start_program();
    put_files(saved);
    lose_fights = true;
    switch (r.where) {
    case Where::EpisodeScreen:
        save_index_read();
        episode_at(r.turn, true);
        player.step = Step::EpisodeOpening;
        player.after_opening = Step::LoadFromScreen;
        hub_pass();
        return;
    case Where::OpenWorldScreen:
        save_index_read();
        hub_block.calendar_turn = r.turn;
        player_record.story_flags[STORY_ROUTE] = 1;
        player.step = Step::LoadFromScreen;
        game_run.hub_restart = -1;
        hub_pass();
        return;
    case Where::Dashboard:
        save_index_read();
        hub_block.calendar_turn = r.turn;
        hub_block.turn_events_before[r.turn] = -1;
        hub_block.turn_events_after[r.turn] = -1;
        hub_block.hub_menu_avail[0][SUBMENU_BUTTON] = 1;
        hub_block.hub_menu_avail[SUBMENU_BUTTON + 1][LOAD_BUTTON] = 1;
        game_run.hub_restart = -1;
        keep_map_slots();
        click_after(77 * SUBMENU_BUTTON + 50, BUTTON_Y, 5);
        click_after(77 * LOAD_BUTTON + 50, BUTTON_Y, 10);
        click_after(ROW_X, slot_row_y(1) + 8, 16);
        click_after(YES_X, YES_Y, 22);
        player.step = Step::PlayLoaded;
        hub_pass();
        return;
    case Where::Title:
        // A program started anew: the title reads the index and loads from its load page.
        keep_map_slots();
        harness_click(ROW_X, TITLE_LOAD_Y);
        harness_click(ROW_X, slot_row_y(1) + 8);
        harness_click(YES_X, YES_Y);
        player.step = Step::PlayLoaded;
        game_start();
        return;
    }
}

// The loaded game played on through the hub until its calendar moves on. A pass that would show
// the loaded turn's dashboard again (the field down, the turn not ended) stops the play: the
// loaded turn has been dropped.
struct PlayedOn {
    bool dropped = false;
};

PlayedOn play_on(s32 loaded_turn) {
    PlayedOn p;
    for (s32 pass = 0; pass < 4 && hub_block.calendar_turn == loaded_turn; ++pass) {
        if (loaded_turn > 0 && world_state.field_active != 1) {
            p.dropped = true;
            break;
        }
        hub_pass();
    }
    return p;
}

s32 count_lines(const std::vector<std::string>& lines, const std::string& line) {
    return s32(std::count(lines.begin(), lines.end(), line));
}

// A line of the transcript that ends in text `text`.
bool says(const std::vector<std::string>& lines, s32 text) {
    const std::string tail = " " + std::to_string(text);
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.size() > tail.size() && l.compare(l.size() - tail.size(), tail.size(), tail) == 0;
    });
}

class SlotLoadScenario : public ::testing::Test {
  protected:
    void TearDown() override {
        if (program_running) end_program();
    }
    HarnessTempDir dir;
};

TEST_F(SlotLoadScenario, AMapSaveGoesOnThroughItsOwnTurnsHandlerWhereverItIsLoaded) {
    const Row rows[] = {
        {"the first day, from the character screen inside an episode", What::FirstDay,
         Where::EpisodeScreen, 60},
        {"the first day, from the character screen in the open world", What::FirstDay,
         Where::OpenWorldScreen, 235},
        {"the first day, from the dashboard", What::FirstDay, Where::Dashboard, 60},
        {"the first day, from the title", What::FirstDay, Where::Title, 0},
        {"an episode of an earlier turn, inside an episode", What::Episode, Where::EpisodeScreen,
         140},
        {"an episode of a later turn, inside an episode", What::Episode, Where::EpisodeScreen, 60},
        {"an episode, from the character screen in the open world", What::Episode,
         Where::OpenWorldScreen, 235},
        {"an episode, from the dashboard", What::Episode, Where::Dashboard, 140},
        {"an episode, from the title", What::Episode, Where::Title, 0},
        {"an episode of the same turn, inside that episode", What::Episode, Where::EpisodeScreen,
         EPISODE_TURN},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        HarnessTempDir row_dir;
        load_as(r);
        // The program started anew for the row: one load since its start.
        ASSERT_EQ(game_run.save_load_count, 1) << "the load was not made";
        const s32 loaded_turn = r.what == What::FirstDay ? 0 : EPISODE_TURN;
        const std::vector<char> slot2_at_load = slot_file(2);
        const PlayedOn p = play_on(loaded_turn);
        const std::vector<std::string> lines = dialog_lines();

        EXPECT_FALSE(player.stuck) << "the game stood still at " << player.stuck_hour
                                   << ":00 with the clock at rate " << player.stuck_rate;
        EXPECT_FALSE(p.dropped) << "the loaded episode ended without its close; turn "
                                << loaded_turn << "'s dashboard would come again";
        EXPECT_EQ(world_state.field_active, 0);
        EXPECT_EQ(player_record.area, AREA_HUB);
        if (r.what == What::FirstDay) {
            EXPECT_EQ(hub_block.calendar_turn, 1);
            EXPECT_EQ(count_lines(lines, EVENING_LAST_LINE), 1) << "the evening, once";
            EXPECT_EQ(player_record.sick_turns, 4) << "the day handed the player back ill";
            EXPECT_EQ(slot_file(2), slot2_at_load);
        } else {
            EXPECT_EQ(hub_block.calendar_turn, EPISODE_TURN + EPISODE_TURNS);
            EXPECT_TRUE(says(lines, LOSS_LINE)) << "the launcher's closing for the loss";
            EXPECT_EQ(saved_turn(slot_file(2)), EPISODE_TURN + EPISODE_TURNS)
                << "the slot-2 save of the turn the episode closed";
        }
        // The games saved on a map are as the load found them.
        for (s32 s = 0; s < 2; ++s)
            EXPECT_TRUE(slot_file(s) == player.at_load[s])
                << "slot " << s << " written over: it holds " << slot_holds(s);
        end_program();
    }
}

} // namespace
