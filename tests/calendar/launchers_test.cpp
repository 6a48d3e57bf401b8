// The map-episode launchers, one table of cases over the fourteen slots: the episode is played by
// a fake scene that leaves the outcome (or a load inside the episode), and each case checks the
// texts shown, the episode started, the end of turn (turns used, turn_done, one hub_end_turn), the
// hand-back to the hub with its slot-2 save, and the state the launcher changed.
#include "calendar/frame.h"
#include "calendar/launchers.h"
#include "data/hub_block.h"
#include "engine/image.h"
#include "engine/shell.h"
#include "engine/world/object.h"
#include "engine/world_state.h"
#include "game/game_run.h"
#include "game/hub.h"
#include "game/inventory.h"
#include "game/open_world.h"
#include "game/player.h"
#include "game/save.h"
#include "game/scenes.h"
#include "game/state.h"
#include "tests/calendar/text_runs.h"
#include "tests/support/calendar_fixture.h"
#include "tests/support/fakes.h"

#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <vector>

using namespace cal_literals;

namespace {

// What the fake episode does and what it saw.
struct Episode {
    // An index into story_flags. At -1 the fake scene writes no outcome, and the launcher then
    // finds the 0 that prepare() put in every story flag.
    s32 flag = -1, value = 0; // the outcome it leaves
    // With load set, the fake scene returns before it writes flag and value, so an outcome given
    // in the same case has no effect, as in "192 load inside".
    bool load = false;        // a game is loaded inside it instead
    s32 runs = 0;
    LauncherScene scene = nullptr;
    // The -1 here and in the next field cannot be mistaken for a real reading: it stays when no
    // episode ran, while a run records the value at that moment.
    s32 field_active_at_start = -1;
    s32 mouse_at_start = -1;
    // A copy taken on entry, so a check can tell what the launcher did to the party before the
    // episode started.
    s32 party_at_start[PLAYER_PARTY] = {};
    // The open world (slot 198 on route 3).
    s32 open_world_route = -1;
    bool open_world_load = false;
};
Episode episode;

// Stands in for the map episode behind launcher_scene_seam. It first records what the launcher had
// set up, then leaves either a loaded game or an outcome, and returns at once without playing
// anything.
void fake_scene(LauncherScene scene) {
    episode.runs++;
    episode.scene = scene;
    episode.field_active_at_start = world_state.field_active;
    episode.mouse_at_start = s32(mouse_buttons);
    for (s32 i = 0; i < PLAYER_PARTY; ++i) episode.party_at_start[i] = player_record.party[i];
    // The load path leaves field_active and the story flags alone and raises hub_restart, which is
    // how the launcher can tell a load from a finished episode.
    if (episode.load) {
        game_run.hub_restart = 1;
        return;
    }
    if (episode.flag >= 0) player_record.story_flags[episode.flag] = episode.value;
    // A finished episode clears field_active. For a resumed case this takes it from 1 back to 0.
    world_state.field_active = 0;
}

void fake_open_world(s32 route) {
    // Recorded before the load branch, so the route is known even when a game is loaded inside the
    // open world.
    episode.open_world_route = route;
    if (episode.open_world_load) {
        game_run.hub_restart = 1;
        // The loaded game's area. It differs from AREA_BEFORE (9), so a test can see that the
        // value left by the load survived.
        player_record.area = 17;
    }
}

// Looks for the file on disk, not its contents. prepare() deletes that file, so finding it means
// the current case wrote it.
bool slot2_saved() {
    char name[16];
    save_image_name(2, name);
    return std::filesystem::exists(name);
}

// Returns a reference, so the same helper sets a flag in a setup and reads it in a check.
s32& flag(s32 n) {
    return player_record.story_flags[n];
}
s32& affection(s32 p) {
    return player_record.affection[p];
}
// Dereferences the result of cal_entry without a test, so it must be given an entry that exists.
// It returns a reference, so setups assign a whole {slot, state} pair through it.
EventEntry& entry(const CalEntry& e) {
    return *cal_entry(e);
}

constexpr s32 TURNS_BEFORE = 7; // turns_consumed before the handler: "none stored" keeps it
// Chosen apart from the values the cases expect after a change, 0, 3 and 4, so a launcher that
// leaves the mood alone is told from one that sets it.
constexpr s32 MOOD_BEFORE = 2;
constexpr s32 FAME_BEFORE = 100;
constexpr s32 CHIVALRY_BEFORE = 50;
constexpr s32 AFFECTION_BEFORE = 50;
constexpr s32 AREA_BEFORE = 9;

// One row of the table. The rows use designated initializers, which C++ requires in declaration
// order, so a new field has to be written in the rows at the same position as here. Fields left
// out take the defaults below, which describe a case where nothing starts and nothing changes.
struct Case {
    const char* name;
    s32 slot;
    s32 turn;
    // A plain function pointer, so the lambdas in the rows cannot capture. They work on the global
    // game state through the helpers above.
    void (*setup)() = nullptr;
    std::vector<s32> answers{};
    std::vector<s32> battles{};
    std::vector<s32> draws{};
    bool resumed = false;
    // The flag is the index of the story flag the episode reports through, and value is what it
    // writes there. For example 96 and 1 make slot 192 a success, 96 and 2 a failure.
    s32 flag = -1, value = 0; // the episode's outcome
    bool load = false;
    bool open_world_load = false;
    // Also decides the common expectations: nullptr means no episode, no end of turn, no save and
    // an unchanged area.
    LauncherScene scene = nullptr; // the episode expected; nullptr: none starts
    std::vector<s32> texts{};
    // The declined cases of slots 44 and 203 expect 1 here. The other cases without an end of turn
    // keep the 7 set before the handler.
    s32 turns_left = TURNS_BEFORE; // turns_consumed when the launcher does not end the turn
    // Runs after the common expectations of the row, for the state particular to that slot.
    void (*check)() = nullptr;
};

// Runs launcher handlers with the episode and the open world replaced by fakes. SetUp() keeps a
// copy of the new game, and prepare() puts it back before a case, so that many cases can run
// inside one test without seeing each other's changes.
class LauncherTest : public CalendarHandlerTest {
  protected:
    HarnessConfig harness_settings() const override {
        HarnessConfig c;
        c.budget_ms = 600'000; // a picker left waiting for clicks fails instead of hanging
        return c;
    }
    void SetUp() override {
        // The base fixture goes first, because the fakes are laid over what it sets up and the
        // copy below must hold the state it leaves.
        CalendarHandlerTest::SetUp();
        // The two fakes cover the two ways out of a launcher: the map episode itself, and the open
        // world that slot 198 starts on route 3.
        fake_seam(launcher_scene_seam, fake_scene);
        fake_launch<fake_open_world>(EPISODE_OPEN_WORLD);
        for (const StateBlock& b : state_blocks) {
            const u8* p = static_cast<const u8*>(b.data);
            // Copies the bytes, not the pointer, since the blocks are changed in place by the
            // cases.
            new_game.emplace_back(p, p + b.size);
        }
    }

    // Parallel to state_blocks: element i holds the bytes of block i, so both must keep the same
    // order and sizes between SetUp() and prepare().
    std::vector<std::vector<u8>> new_game; // every saved record of the new game

    // Each case starts from the new game.
    void prepare(const Case& c) {
        // The restore comes before all the settings below, which would otherwise be overwritten by
        // the new game's values.
        for (size_t i = 0; i < new_game.size(); ++i)
            std::memcpy(state_blocks[i].data, new_game[i].data(), new_game[i].size());
        char name[16];
        save_image_name(2, name);
        // Without this, a save written by an earlier case would make slot2_saved() true for one
        // that saves nothing. Removing a file that does not exist is no error.
        std::filesystem::remove(name);
        // Drops the previous case's run count and readings, so runs is 0 or 1 for this case alone.
        episode = {};
        episode.flag = c.flag;
        episode.value = c.value;
        episode.load = c.load;
        episode.open_world_load = c.open_world_load;
        // The value that stands for no load. The fakes set 1, and the table test expects -1 to be
        // still there when no game was loaded.
        game_run.hub_restart = -1;
        // This is what makes a case resumed: the handler finds the field already active and skips
        // the intro, so the expected texts of those rows begin with the outro.
        world_state.field_active = c.resumed ? 1 : 0;
        HubBlock& h = hub_block;
        h.calendar_turn = c.turn;
        // Set to 7 so that a handler which stores nothing is visible as an unchanged 7.
        h.turns_consumed = TURNS_BEFORE;
        PlayerRecord& p = player_record;
        p.turn_done = 0;
        p.area = AREA_BEFORE;
        p.mood = MOOD_BEFORE;
        p.mood_turns = 0;
        p.fame = FAME_BEFORE;
        p.chivalry = CHIVALRY_BEFORE;
        p.social_aptitude = 50; // no chance bonus on affection gains
        p.sick_turns = 0;
        // The persons whose affection the cases compare with AFFECTION_BEFORE or with a limit.
        // Other persons keep the new game's value, so a case that depends on one of them must set
        // it in its setup.
        for (s32 person : {20, 30, 40, 71, 203, 204, 205}) affection(person) = AFFECTION_BEFORE;
        for (s32& a : p.acquaintances) a = -1; // nobody for the companion picker
        // Also clears the outcome flags, so a launcher cannot read an outcome left by another
        // case.
        for (s32& f : p.story_flags) f = 0;
        // After the defaults, so a setup can override any of them, and before the handler runs.
        if (c.setup) c.setup();
        dialog_answers(c.answers);
        // Results and draws are queued in the order of the row. The table test checks that the
        // handler used up the draws and fought once for each result.
        for (s32 b : c.battles) battles({b});
        for (s32 d : c.draws) draws({d});
    }
};

// ---- The table ---------------------------------------------------------------------------------

// Texts of the longer runs, used by several cases.
const std::vector<s32> INTRO_192 = text_runs({13876, -13877, 13860, -13867});
// These vectors are built at program start and copied into CASES. Within one source file such
// objects are initialized in order of definition, so they must stay above the table.
const std::vector<s32> INTRO_190 = text_runs({13801, 13802, -13804, 13805, 13806, 13807});
const std::vector<s32> INTRO_222 = text_runs({59400, -59403, 59404, -59406, 59407, 59410, 59411});
const std::vector<s32> INTRO_044 = text_runs({16200, -16203, 16204, 16205});
const std::vector<s32> INTRO_193 =
    text_runs({59500, 59501, 59505, -59507, 59534, 59508, 59509, 59511, 59512});
const std::vector<s32> INTRO_203 = text_runs({56760, -56764, 56765, 56766});
const std::vector<s32> INTRO_194 = text_runs({59650, 59651, 59652, 59653});
const std::vector<s32> INTRO_198 = text_runs({61930, -61937});
// Shared by the route 3 row of the table and by the test that loads a game inside the open world,
// since both show the same texts up to that point.
const std::vector<s32> ROUTE_THREE =
    text_runs({62030, 62030, -62033, 62035, -62040, 62042, -62044, 62046, -62048, 62049, -62061,
               62062, -62069, 62070, -62099});

// Each row is independent of the others, because prepare() restores the new game first. Rows of
// one slot sit on both sides of a limit where there is one, for example affection 70 and 69 for
// slot 44.
const Case CASES[] = {
    // Slot 221: no outcome; the outro comes before the end of turn.
    {.name = "221",
     .slot = 221,
     .turn = 65,
     .scene = scene_play_221,
     .texts = text_runs({13506, 13507, 13508, -13510, 13511, 59992, 59992, 59993})},
    {.name = "221 resumed",
     .slot = 221,
     .turn = 65,
     .resumed = true,
     .scene = scene_play_221,
     .texts = text_runs({59992, 59992, 59993})},
    {.name = "221 load inside",
     .slot = 221,
     .turn = 65,
     .load = true,
     .scene = scene_play_221,
     .texts = text_runs({13506, 13507, 13508, -13510, 13511})},

    // Slot 192: entered at once, after the test fight, or not at all.
    {.name = "192 direct, success",
     .slot = 192,
     .turn = 75,
     .setup =
         [] {
             // At 85 the episode is entered at once. The rows below use 70 and 79 for the test
             // fight and 59 for the refusal.
             affection(205) = 85;
             // Person 40 at 75 is what sets flag 76. In the next row this person stays at 50 and
             // the flag stays 0.
             affection(40) = 75;
             // An entry for slot 192 itself, switched on, so the check can see that the launcher
             // removes it: its slot ends as -1.
             entry(cal_place(0, 0, 3)) = {192, 1};
         },
     .flag = 96,
     .value = 1,
     .scene = scene_play_192,
     .texts =
         text_join({INTRO_192, text_runs({13868, 13869, 14020, 14020, -14022, 14027, -14029})}),
     .check =
         [] {
             for (s32 k : {8, 9, 10}) EXPECT_EQ(cal_is_off(cal_pool_a(k)), 0) << k;
             EXPECT_EQ(flag(76), 1);
             EXPECT_EQ(entry(cal_place(0, 0, 3)).slot, -1);
             EXPECT_EQ(player_record.mood, 0);
             // A gain of 3 from 85. The resumed row expects the same 88, so this belongs to the
             // outcome and not to the entry.
             EXPECT_EQ(affection(205), 88);
             EXPECT_EQ(affection(204), AFFECTION_BEFORE - 1);
             EXPECT_EQ(player_record.fame, FAME_BEFORE + 30);
             EXPECT_EQ(album_has(3), 1);
             // Title 61 needs both a direct entry and a success: the rows with the fight, the
             // resumed episode and the failure all expect 0.
             EXPECT_EQ(title_has(61), 1);
         }},
    {.name = "192 after the fight, success: no title",
     .slot = 192,
     .turn = 75,
     .setup = [] { affection(205) = 70; },
     .battles = {1},
     .flag = 96,
     .value = 1,
     .scene = scene_play_192,
     .texts = text_join(
         {INTRO_192, text_runs({13872, 13873, 13874, 13869, 14020, 14020, -14022, 14027, -14029})}),
     .check =
         [] {
             EXPECT_EQ(flag(76), 0); // person 40 below 70
             EXPECT_EQ(player_record.fame, FAME_BEFORE + 30);
             EXPECT_EQ(album_has(3), 1);
             EXPECT_EQ(title_has(61), 0);
         }},
    {.name = "192 resumed, success: none of the entry's rewards",
     .slot = 192,
     .turn = 75,
     .setup = [] { affection(205) = 85; },
     .resumed = true,
     .flag = 96,
     .value = 1,
     .scene = scene_play_192,
     .texts = text_runs({14020, 14020, -14022, 14027, -14029}),
     .check =
         [] {
             // Mood and affection follow the outcome and so change here too. Fame and album are
             // given on the way into the episode, which a resumed run does not pass again.
             EXPECT_EQ(player_record.mood, 0);
             EXPECT_EQ(affection(205), 88);
             EXPECT_EQ(player_record.fame, FAME_BEFORE);
             EXPECT_EQ(album_has(3), 0);
             EXPECT_EQ(title_has(61), 0);
         }},
    {.name = "192 direct, failure",
     .slot = 192,
     .turn = 75,
     .setup = [] { affection(205) = 90; },
     .flag = 96,
     .value = 2,
     .scene = scene_play_192,
     .texts = text_join({INTRO_192, text_runs({13868, 13869, 14020, 14020, -14026})}),
     .check =
         [] {
             // The failure raises the mood number from 2 to 3, where a success sets it to 0, and
             // leaves affection at the 90 of the setup.
             EXPECT_EQ(player_record.mood, MOOD_BEFORE + 1);
             EXPECT_EQ(affection(205), 90);
             EXPECT_EQ(title_has(61), 0);
         }},
    {.name = "192 refused",
     .slot = 192,
     .turn = 75,
     .setup =
         [] {
             affection(205) = 59;
             // The button is opened first, so that the check can see the refusal close it.
             cal_place_button(2, 0, 1);
         },
     .texts = text_join({INTRO_192, text_runs({13870, 13871})}),
     .check =
         [] {
             // A refusal on turn 75 books event 154 four turns later, at index 79, and does not
             // end the turn.
             EXPECT_EQ(hub_block.turn_events_after[79], 154);
             EXPECT_EQ(cal_place_button_on(2, 0), 0);
         }},
    {.name = "192 test fight lost",
     .slot = 192,
     .turn = 75,
     .setup =
         [] {
             // At 79 person 205 still asks for the fight. The queued result 2 is a loss, and it
             // leads to the same event and the same closed button as the refusal.
             affection(205) = 79;
             cal_place_button(2, 0, 1);
         },
     .battles = {2},
     .texts = text_join({INTRO_192, text_runs({13872, 13873, 13875, 13871})}),
     .check =
         [] {
             EXPECT_EQ(hub_block.turn_events_after[79], 154);
             EXPECT_EQ(cal_place_button_on(2, 0), 0);
         }},
    {.name = "192 load inside",
     .slot = 192,
     .turn = 75,
     .setup = [] { affection(205) = 85; },
     .flag = 96,
     .value = 1,
     .load = true,
     .scene = scene_play_192,
     .texts = text_join({INTRO_192, text_runs({13868, 13869})}),
     .check = [] { EXPECT_EQ(player_record.fame, FAME_BEFORE); }},

    // Slot 190: line 13808 only while both places of set 1 are closed; the places open after.
    {.name = "190 flag 2, both places closed",
     .slot = 190,
     .turn = 85,
     .setup =
         [] {
             cal_place_button(2, 1, 0);
             cal_place_button(3, 1, 0);
             entry(cal_place(0, 0, 0)) = {100, 1};
             entry(cal_place(0, 0, 2)) = {101, 1};
             entry(cal_pool_b(10)) = {102, 1};
             entry(cal_pool_b(2)) = {103, 1};
             entry(cal_place(1, 2, 0)) = {104, 0};
             entry(cal_place(1, 3, 0)) = {105, 0};
         },
     .flag = 98,
     .value = 2,
     .scene = scene_play_190,
     .texts = text_join(
         {INTRO_190, text_runs({13808, 13809, 13810, 13811, -13813, 14504, 14504, -14510})}),
     .check =
         [] {
             EXPECT_EQ(attr_get(1097, ATTR_ACTIVE), 0);
             EXPECT_EQ(cal_is_off(cal_place(0, 0, 0)), 1);
             EXPECT_EQ(cal_is_off(cal_place(0, 0, 2)), 1);
             EXPECT_EQ(cal_is_off(cal_pool_b(10)), 1);
             // This entry is removed altogether, with its slot set to -1, while the three above
             // are checked for being off.
             EXPECT_EQ(entry(cal_pool_b(2)).slot, -1);
             EXPECT_EQ(cal_is_open(cal_place(1, 2, 0)), 1);
             EXPECT_EQ(cal_is_open(cal_place(1, 3, 0)), 1);
             EXPECT_EQ(cal_place_button_on(2, 1), 1);
             EXPECT_EQ(cal_place_button_on(3, 1), 1);
             // Flag 2 leaves the mood at 2. The next row, with flag 1, expects mood 0 and 5 more
             // affection.
             EXPECT_EQ(player_record.mood, MOOD_BEFORE);
         }},
    {.name = "190 flag 1, one place open",
     .slot = 190,
     .turn = 85,
     .setup =
         [] {
             cal_place_button(2, 1, 1);
             cal_place_button(3, 1, 0);
             entry(cal_place(1, 2, 0)) = {104, 0};
             entry(cal_place(1, 3, 0)) = {105, 0};
         },
     .flag = 98,
     .value = 1,
     .scene = scene_play_190,
     .texts = text_join({INTRO_190, text_runs({13809, 13810, 13811, -13813, 14511, 14511, 14512})}),
     .check =
         [] {
             EXPECT_EQ(cal_is_off(cal_place(1, 2, 0)), 1); // its button was open: untouched
             EXPECT_EQ(cal_is_open(cal_place(1, 3, 0)), 1);
             EXPECT_EQ(player_record.mood, 0);
             EXPECT_EQ(affection(205), AFFECTION_BEFORE + 5);
         }},
    {.name = "190 other outcome: no outro lines",
     .slot = 190,
     .turn = 85,
     .setup = [] { cal_place_button(3, 1, 1); },
     .flag = 98,
     .value = 0,
     .scene = scene_play_190,
     .texts = text_join({INTRO_190, text_runs({13809, 13810, 13811, -13813})}),
     .check = [] { EXPECT_EQ(attr_get(1097, ATTR_ACTIVE), 0); }},

    {.name = "196", .slot = 196, .turn = 95, .scene = scene_play_196, .texts = {61499}},

    // Slot 222 and its outcome routine; pool A 11 opens at the very end unless a game was loaded.
    {.name = "222 friends",
     .slot = 222,
     .turn = 100,
     .setup =
         [] {
             // Flag 84 picks the outro texts and flag 82 opens pool A 11. The resumed row sets 82
             // alone and gets the strangers' texts together with the opened pool entry.
             flag(84) = 1;
             flag(82) = 1;
             entry(cal_pool_a(11)) = {150, 0};
         },
     .scene = scene_play_222,
     .texts = text_join({INTRO_222, text_runs({16620, 16620, -16632, 16633, -16641})}),
     .check =
         [] {
             EXPECT_EQ(attr_get(469, ATTR_ACTIVE), 0);
             EXPECT_EQ(album_has(7), 1);
             EXPECT_EQ(affection(205), AFFECTION_BEFORE + 5);
             EXPECT_EQ(cal_is_open(cal_pool_a(11)), 1);
         }},
    {.name = "222 strangers",
     .slot = 222,
     .turn = 100,
     .setup =
         [] {
             // With neither flag set, the entry starts off and has to end off.
             entry(cal_pool_a(11)) = {150, 0};
         },
     .scene = scene_play_222,
     .texts = text_join({INTRO_222, text_runs({16620, 16620, -16625, 16642, 16633, -16641})}),
     .check =
         [] {
             EXPECT_EQ(album_has(7), 0);
             EXPECT_EQ(affection(205), AFFECTION_BEFORE);
             EXPECT_EQ(cal_is_off(cal_pool_a(11)), 1);
         }},
    {.name = "222 resumed",
     .slot = 222,
     .turn = 100,
     .setup =
         [] {
             flag(82) = 1;
             entry(cal_pool_a(11)) = {150, 0};
         },
     .resumed = true,
     .scene = scene_play_222,
     .texts = text_runs({16620, 16620, -16625, 16642, 16633, -16641}),
     .check = [] { EXPECT_EQ(cal_is_open(cal_pool_a(11)), 1); }},
    // A loaded game keeps its own pool: the outing of slot 150 is not offered again.
    {.name = "222 load inside leaves pool A 11 alone",
     .slot = 222,
     .turn = 100,
     .setup =
         [] {
             // Flag 82 would open the entry after a finished episode, so an entry still off shows
             // that the load stopped the handler before that last step.
             flag(82) = 1;
             entry(cal_pool_a(11)) = {150, 0};
         },
     .load = true,
     .scene = scene_play_222,
     .texts = INTRO_222,
     .check = [] { EXPECT_EQ(cal_is_off(cal_pool_a(11)), 1); }},

    // Slot 044.
    {.name = "044 success",
     .slot = 44,
     .turn = 112,
     .setup = [] { affection(203) = 70; },
     .flag = 88,
     .value = 1,
     .scene = scene_play_044,
     .texts = text_join(
         {INTRO_044, text_runs({16206, 16208, 16209, 14574, 14571, 14571, 14572, 14573, 14575})}),
     .check =
         [] {
             // Asks for three of each item, so a reward of one or two would fail.
             EXPECT_EQ(inv_has_count(1250, 3), 1);
             EXPECT_EQ(inv_has_count(1254, 3), 1);
             EXPECT_EQ(affection(205), AFFECTION_BEFORE + 5);
             EXPECT_EQ(player_record.fame, FAME_BEFORE + 30);
             EXPECT_EQ(album_has(10), 1);
         }},
    {.name = "044 failure",
     .slot = 44,
     .turn = 112,
     .setup = [] { affection(203) = 90; },
     .flag = 88,
     .value = 0,
     .scene = scene_play_044,
     .texts = text_join({INTRO_044, text_runs({16206, 16208, 16209, 14574, 14569, 14569, 14570})}),
     .check = [] { EXPECT_EQ(affection(205), AFFECTION_BEFORE - 5); }},
    {.name = "044 declined",
     .slot = 44,
     .turn = 112,
     .setup =
         [] {
             // One below the 70 that starts the episode in the success row. Here nothing starts
             // and turns_consumed ends at 1, not at the 7 set before.
             affection(203) = 69;
             cal_place_button(1, 0, 1);
         },
     .texts = text_join({INTRO_044, text_runs({16207, -16209})}),
     .turns_left = 1,
     .check =
         [] {
             // Turn 112 plus 2: the follow-up event 158 lands at index 114.
             EXPECT_EQ(hub_block.turn_events_after[114], 158);
             EXPECT_EQ(cal_place_button_on(1, 0), 0);
             EXPECT_EQ(inv_has(1250), 0);
         }},

    // Slot 193: resumed, the outcome's first line takes the place of 14540.
    {.name = "193 success",
     .slot = 193,
     .turn = 120,
     .flag = 90,
     .value = 1,
     .scene = scene_play_193,
     .texts = text_join({INTRO_193, text_runs({14540, 14540, 14541, -14547})}),
     .check =
         [] {
             // From 50 to 60, and fame from 100 to 140. The resumed failure below expects fame to
             // stay at 100.
             EXPECT_EQ(affection(205), AFFECTION_BEFORE + 10);
             EXPECT_EQ(player_record.fame, FAME_BEFORE + 40);
             EXPECT_EQ(album_has(8), 1);
         }},
    {.name = "193 resumed, success",
     .slot = 193,
     .turn = 120,
     .resumed = true,
     .flag = 90,
     .value = 1,
     .scene = scene_play_193,
     .texts = text_runs({14541, 14541, -14547})},
    {.name = "193 resumed, failure",
     .slot = 193,
     .turn = 120,
     .resumed = true,
     .flag = 90,
     .value = 0,
     .scene = scene_play_193,
     .texts = text_runs({14548, 14548, -14550}),
     .check = [] { EXPECT_EQ(player_record.fame, FAME_BEFORE); }},

    // Slot 203.
    {.name = "203 hurt",
     .slot = 203,
     .turn = 130,
     .setup = [] { affection(71) = 80; },
     .answers = {0},
     .draws = {1},
     .flag = 17,
     .value = 2,
     .scene = scene_play_203,
     .texts = text_join({INTRO_203, text_runs({57006, 57006, 468 + 3})}),
     .check =
         [] {
             // The one queued draw, 1, goes with three sick turns, and the last text of the row,
             // 468 + 3, carries the same 3.
             EXPECT_EQ(player_record.sick_turns, 3);
             EXPECT_EQ(player_record.condition, 5);
         }},
    {.name = "203 resumed, well",
     .slot = 203,
     .turn = 130,
     .resumed = true,
     .flag = 17,
     .value = 1,
     .scene = scene_play_203,
     .texts = text_runs({57007, 57007}),
     .check = [] { EXPECT_EQ(player_record.sick_turns, 0); }},
    {.name = "203 declined",
     .slot = 203,
     .turn = 130,
     .setup = [] { affection(71) = 99; },
     .answers = {1},
     .texts = text_join({INTRO_203, text_runs({56771})}),
     .turns_left = 1},
    {.name = "203 below 80: nothing at all",
     .slot = 203,
     .turn = 130,
     .setup = [] { affection(71) = 79; }},

    // Slot 194.
    {.name = "194 failure",
     .slot = 194,
     .turn = 135,
     .setup = [] { affection(204) = 70; },
     .answers = {0},
     .flag = 89,
     .value = 0,
     .scene = scene_play_194,
     .texts = text_join({INTRO_194, text_runs({14554, 14561, 14561, 14562})}),
     .check = [] { EXPECT_EQ(affection(204), 65); }},
    {.name = "194 success: no outro lines",
     .slot = 194,
     .turn = 135,
     .setup = [] { affection(204) = 70; },
     .answers = {0},
     .flag = 89,
     .value = 1,
     .scene = scene_play_194,
     .texts = text_join({INTRO_194, text_runs({14554})}),
     .check = [] { EXPECT_EQ(affection(204), 70); }},
    {.name = "194 willing but below 70",
     .slot = 194,
     .turn = 135,
     .setup =
         [] {
             // Answer 0 agrees to go, but 69 is one short of the 70 in the rows above, so the
             // episode does not start.
             affection(204) = 69;
             cal_place_button(2, 0, 1);
         },
     .answers = {0},
     .texts = text_join({INTRO_194, text_runs({14555})}),
     .check =
         [] {
             // Turn 135 plus 2. Declining outright, in the next row, books the same event 157 at
             // the same index.
             EXPECT_EQ(hub_block.turn_events_after[137], 157);
             EXPECT_EQ(cal_place_button_on(2, 0), 0);
         }},
    {.name = "194 declined",
     .slot = 194,
     .turn = 135,
     .setup = [] { affection(204) = 90; },
     .answers = {1},
     .texts = INTRO_194,
     .check = [] { EXPECT_EQ(hub_block.turn_events_after[137], 157); }},

    // Slot 191 and its outcome routine.
    {.name = "191 outcome 6, a reader",
     .slot = 191,
     .turn = 155,
     .setup =
         [] {
             // At 70 the player counts as a reader; the next row tries 69. Only the reader gets
             // the entry in known, the fame and the longer outro.
             player_record.skill[LAUNCH_191_SKILL] = 70;
             inv_add(2100, 1);
         },
     .answers = {0},
     .flag = 91,
     .value = 6,
     .scene = scene_play_191,
     .texts = text_runs({61297, 61298, 61299, 14526, 14526, 14527, -14530}),
     .check =
         [] {
             EXPECT_EQ(inv_has(2100), 0);
             EXPECT_EQ(known_has(0, 52), 1);
             EXPECT_EQ(player_record.fame, FAME_BEFORE + 30);
             EXPECT_EQ(album_has(17), 1);
         }},
    {.name = "191 outcome 6, not a reader",
     .slot = 191,
     .turn = 155,
     .setup =
         [] {
             player_record.skill[LAUNCH_191_SKILL] = 69;
             // Two copies, so that the check can see exactly one being taken: one is left, two are
             // not. The item is used up even though the player cannot read it.
             inv_add(2100, 2);
         },
     .answers = {0},
     .flag = 91,
     .value = 6,
     .scene = scene_play_191,
     .texts = text_runs({61297, 61298, 61299, 14526, 14526, 14527}),
     .check =
         [] {
             EXPECT_EQ(inv_has_count(2100, 1), 1);
             EXPECT_EQ(inv_has_count(2100, 2), 0);
             EXPECT_EQ(known_has(0, 52), 0);
             EXPECT_EQ(player_record.fame, FAME_BEFORE);
         }},
    {.name = "191 outcome 1",
     .slot = 191,
     .turn = 155,
     .answers = {0},
     .flag = 91,
     .value = 1,
     .scene = scene_play_191,
     .texts = text_runs({61297, 61298, 61299, 14522, 14522}),
     .check = [] { EXPECT_EQ(player_record.mood, 0); }},
    {.name = "191 outcome 4, resumed",
     .slot = 191,
     .turn = 155,
     .resumed = true,
     .flag = 91,
     .value = 4,
     .scene = scene_play_191,
     .texts = text_runs({14531, 14531})},
    {.name = "191 unnamed outcome",
     .slot = 191,
     .turn = 155,
     .answers = {0},
     .flag = 91,
     .value = 7,
     .scene = scene_play_191,
     .texts = text_runs({61297, 61298, 61299})},
    {.name = "191 declined",
     .slot = 191,
     .turn = 155,
     .answers = {1},
     .texts = text_runs({61297, 61298, 61299})},

    {.name = "197",
     .slot = 197,
     .turn = 165,
     .setup =
         [] {
             // Starts switched on, so the slot of -1 in the check comes from the launcher.
             entry(cal_pool_a(12)) = {120, 1};
         },
     .scene = scene_play_197,
     .texts = text_runs({60960, -60965}),
     .check = [] { EXPECT_EQ(entry(cal_pool_a(12)).slot, -1); }},

    // Slot 129: two variants, the companion picker before the first (nobody to pick here: the
    // only well-disposed acquaintances are the excluded ones).
    {.name = "129 variant 2",
     .slot = 129,
     .turn = 185,
     .setup =
         [] {
             // Flag 7 at 1 leads to variant 2. Flag 7 at 2, or flag 6 at 1 in later rows, leads to
             // the question and variant 1, and with neither flag nothing happens.
             flag(7) = 1;
             // A button held down when the handler starts must be cleared before the episode
             // begins, which the fake scene reads as mouse_at_start 0.
             mouse_buttons = 1;
         },
     .flag = 94,
     .value = 2,
     .scene = scene_play_129_2,
     .texts = text_runs({57296, 14520, 14520}),
     .check =
         [] {
             // The launcher notes the variant in flag 99 before the episode. The resumed rows
             // depend on it, as it is what tells them which scene to go back to.
             EXPECT_EQ(flag(99), 2);
             EXPECT_EQ(episode.mouse_at_start, 0);
         }},
    {.name = "129 variant 1, nobody to pick",
     .slot = 129,
     .turn = 185,
     .setup =
         [] {
             flag(7) = 2;
             // Makes the excluded persons known and well disposed at 90, so that the exclusion
             // alone keeps them from being offered.
             for (s32 i = 0; i < 6; ++i) {
                 player_record.acquaintances[i] = LAUNCH_129_EXCLUDED[i];
                 affection(LAUNCH_129_EXCLUDED[i]) = 90;
             }
             // A marker in the second party place. The picker would show itself by changing it
             // before the episode starts.
             player_record.party[1] = 33;
         },
     .answers = {0},
     .flag = 93,
     .value = 2,
     .scene = scene_play_129_1,
     .texts = text_runs({57297, 57298, 57299, 14521, 14521}),
     .check =
         [] {
             EXPECT_EQ(flag(99), 1);
             EXPECT_EQ(episode.party_at_start[1], 33); // the picker left the party alone
         }},
    {.name = "129 variant 1, failure",
     .slot = 129,
     .turn = 185,
     .setup = [] { flag(6) = 1; },
     .answers = {0},
     .flag = 93,
     .value = 1,
     .scene = scene_play_129_1,
     .texts = text_runs({57297, 57298, 57299})},
    {.name = "129 declined",
     .slot = 129,
     .turn = 185,
     .setup = [] { flag(6) = 1; },
     .answers = {1},
     .texts = text_runs({57297, 57298, 57299}),
     .check = [] { EXPECT_EQ(flag(99), 0); }},
    {.name = "129 nothing", .slot = 129, .turn = 185},
    {.name = "129 resumed, variant 1 by flag 99",
     .slot = 129,
     .turn = 185,
     .setup = [] { flag(99) = 1; },
     .resumed = true,
     .flag = 93,
     .value = 2,
     .scene = scene_play_129_1,
     .texts = text_runs({14521, 14521})},
    {.name = "129 resumed, any other flag 99 is variant 2",
     .slot = 129,
     .turn = 185,
     .setup = [] { flag(99) = 0; },
     .resumed = true,
     .flag = 94,
     .value = 2,
     .scene = scene_play_129_2,
     .texts = text_runs({14520, 14520})},

    // Slot 135.
    {.name = "135 flag 1",
     .slot = 135,
     .turn = 195,
     .setup =
         [] {
             // Only the excluded persons and the two never offered are well disposed.
             constexpr s32 persons[] = {81, 87, 167, 121, 163, 40};
             // Six acquaintances at 95 who must not be offered. If one were, the picker would wait
             // for a click that the row does not supply and the test would run out of its time
             // budget.
             for (s32 i = 0; i < 6; ++i) {
                 player_record.acquaintances[i] = persons[i];
                 affection(persons[i]) = 95;
             }
         },
     .answers = {0},
     .flag = 81,
     .value = 1,
     .scene = scene_play_135,
     .texts = text_runs({58037, 58038, 58039, 16663, 16663}),
     .check = [] { EXPECT_EQ(player_record.fame, FAME_BEFORE + 30); }},
    {.name = "135 flag 3",
     .slot = 135,
     .turn = 195,
     .answers = {0},
     .flag = 81,
     .value = 3,
     .scene = scene_play_135,
     .texts = text_runs({58037, 58038, 58039, 16664, 16664}),
     .check = [] { EXPECT_EQ(player_record.chivalry, CHIVALRY_BEFORE - 20); }},
    {.name = "135 flag 2",
     .slot = 135,
     .turn = 195,
     .answers = {0},
     .flag = 81,
     .value = 2,
     .scene = scene_play_135,
     .texts = text_runs({58037, 58038, 58039, 58110, 58110, -58116}),
     .check = [] { EXPECT_EQ(player_record.mood, 4); }},
    {.name = "135 resumed, other outcome",
     .slot = 135,
     .turn = 195,
     .resumed = true,
     .flag = 81,
     .value = 0,
     .scene = scene_play_135},
    {.name = "135 declined",
     .slot = 135,
     .turn = 195,
     .answers = {1},
     .texts = text_runs({58037, 58038, 58039})},

    // Slot 198: the calendar goes on, or route 3 starts inside the handler.
    {.name = "198 calendar goes on",
     .slot = 198,
     .turn = 233,
     .flag = 80,
     .value = 2,
     .scene = scene_play_198,
     .texts = text_join({INTRO_198, text_runs({62174, 62174, -62179})}),
     .check =
         [] {
             // Still at its initial -1, so the open world was never started when the outcome is 2.
             EXPECT_EQ(episode.open_world_route, -1);
             EXPECT_EQ(flag(STORY_ROUTE), 0);
         }},
    {.name = "198 route 3",
     .slot = 198,
     .turn = 233,
     .flag = 80,
     .value = 1,
     .scene = scene_play_198,
     .texts = text_join({INTRO_198, ROUTE_THREE}),
     .check =
         [] {
             // The route is both passed to the open world and kept in the story flags.
             EXPECT_EQ(episode.open_world_route, 3);
             EXPECT_EQ(flag(STORY_ROUTE), 3);
         }},
};

} // namespace

// Runs the whole table in one test. The common expectations are worked out from the row and from
// the launcher's own table entry, and the row's check adds what is particular to the case.
TEST_F(LauncherTest, EveryLauncherFromItsRow) {
    for (const Case& c : CASES) {
        // Adds the row's name to a failure message, since all rows share these expectations.
        SCOPED_TRACE(c.name);
        prepare(c);
        // Texts and fights pile up over the loop, so both positions are noted before the handler
        // runs and the comparisons start from there.
        const size_t m = mark();
        const size_t fights = fought().size();
        run_slot(c.slot);

        EXPECT_EQ(texts_from(m), c.texts);
        // Every queued result was fought for, and only slot 192's test fight is fought.
        EXPECT_EQ(fought().size() - fights, c.battles.size());
        for (size_t i = fights; i < fought().size(); ++i)
            EXPECT_EQ(fought()[i], LAUNCH_TEST_BATTLE);
        // A draw left over would mean the launcher did not roll where the row says it does, and it
        // could be taken by a later case.
        EXPECT_EQ(draws_left(), 0u);
        EXPECT_EQ(episode.runs, c.scene != nullptr ? 1 : 0);
        if (c.scene != nullptr) {
            EXPECT_EQ(episode.scene, c.scene);
            // A fresh launch must reach the episode with field_active at 0, a resumed one with the
            // 1 that prepare() set.
            EXPECT_EQ(episode.field_active_at_start, c.resumed ? 1 : 0);
        }
        // Episode done: the launcher's turns ended once by itself, and the hub's save of slot 2.
        const LauncherRow* row = launcher_row(c.slot);
        // An ASSERT and not an EXPECT, because row is dereferenced just below. A missing row ends
        // the test here.
        ASSERT_NE(row, nullptr);
        // A failed episode counts as done as well: the turn ends whatever the outcome, and only a
        // load or an episode that never started prevents it.
        const bool done = c.scene != nullptr && !c.load && !c.open_world_load;
        // The turns are taken from the launcher's own row. For "192 refused" nothing is added: the
        // calendar stays at 75, turns_consumed at 7 and turn_done at 0.
        EXPECT_EQ(hub_block.calendar_turn, c.turn + (done ? row->turns : 0));
        EXPECT_EQ(hub_block.turns_consumed, done ? row->turns : c.turns_left);
        EXPECT_EQ(player_record.turn_done, done ? 1 : 0);
        // The save belongs to the return to the hub, so a declined launcher or a loaded game must
        // leave no file.
        EXPECT_EQ(slot2_saved(), done);
        if (!c.open_world_load) {
            EXPECT_EQ(player_record.area, done ? AREA_HUB : AREA_BEFORE);
        }
        EXPECT_EQ(game_run.hub_restart, c.load || c.open_world_load ? 1 : -1);
        if (c.check) c.check();
    }
}

// A load inside the open world of route 3 has replaced the game: the handler does nothing more
// with it, so save slot 2 and the loaded game's area stay as the load left them.
TEST_F(LauncherTest, LoadInsideTheRouteThreeOpenWorldWritesNothing) {
    // No scene is given, because the common expectations of the table test are not used here. The
    // episode itself finishes with outcome 1, and the load happens one step later, in the open
    // world.
    const Case c = {.name = "198 load in the open world",
                    .slot = 198,
                    .turn = 233,
                    .flag = 80,
                    .value = 1,
                    .open_world_load = true};
    prepare(c);
    const size_t m = mark();
    run_slot(198);
    // The load comes after the route 3 texts, so all of them are still shown.
    EXPECT_EQ(texts_from(m), text_join({INTRO_198, ROUTE_THREE}));
    EXPECT_EQ(episode.open_world_route, 3);
    EXPECT_FALSE(slot2_saved());
    // The 17 set by the fake open world. A return to the hub would have replaced it with AREA_HUB.
    EXPECT_EQ(player_record.area, 17);
    EXPECT_EQ(game_run.hub_restart, 1);
}

// The table: fourteen rows, each slot installed with its own handler, and slots 195 and 199 left
// empty.
TEST_F(LauncherTest, TableHoldsTheFourteenSlots) {
    std::vector<s32> slots;
    // Collected in table order and compared as a list, so the test fixes the order of the rows as
    // well as their slots.
    for (const LauncherRow& r : launcher_rows()) slots.push_back(r.slot);
    EXPECT_EQ(slots, (std::vector<s32>{221, 192, 190, 196, 222, 44, 193, 203, 194, 191, 197, 129,
                                       135, 198}));
    EXPECT_EQ(launcher_row(195), nullptr);
    EXPECT_EQ(launcher_row(199), nullptr);
    // Each slot the launchers install has to be found in the table.
    for (const CalendarSlot& s : launchers_slots())
        EXPECT_NE(launcher_row(s.slot), nullptr) << s.slot;
}

// The order of slot 135: the fade comes before the end of turn unless the episode resumed, and
// the outro always sees the turn already ended.
TEST_F(LauncherTest, EndAfterFadeEndsTheTurnBeforeTheOutro) {
    // Static, so the outro lambda can write to it without a capture.
    static s32 turn_at_outro = -1;
    for (bool resumed : {false, true}) {
        SCOPED_TRACE(resumed);
        // prepare() is not used in this test, so the loop itself resets what cal_launch() reads
        // and what the first pass changed.
        game_run.hub_restart = -1;
        world_state.field_active = resumed ? 1 : 0;
        hub_block.calendar_turn = 195;
        // Reset on each pass, so an outro that did not run shows as -1 and not as the value of the
        // pass before.
        turn_at_outro = -1;
        // A launcher made up for this test. Its scene clears field_active as a finished episode
        // does, and its outro records which turn the calendar shows at that moment.
        const CalLauncher l = {.scene = [] { world_state.field_active = 0; },
                               .outro = [](bool) { turn_at_outro = hub_block.calendar_turn; },
                               .turns = 3,
                               .order = CalEndOrder::EndAfterFadeUnlessResumed};
        EXPECT_EQ(cal_launch(l), CalLaunch::Done);
        // 195 plus 3 turns. A value of 195 would mean that the outro ran before the end of turn.
        EXPECT_EQ(turn_at_outro, 198);
        // The same 198 afterwards shows that the turn was ended once. A second end would give 201.
        EXPECT_EQ(hub_block.calendar_turn, 198);
    }
}

// The one speaker of the launchers' intros whose large portrait lies past the hub's 62000..62299.
TEST_F(LauncherTest, PlaceholderArchiveHoldsThePortraitOfPerson305) {
    s32 size = 0;
    // Number 62305 lies six past the end of the hub's range, so it has to be held in the archive
    // separately. Both the pointer and the size written through the argument are checked.
    EXPECT_NE(image_load(62305, &size), nullptr);
    EXPECT_GT(size, 0);
}
