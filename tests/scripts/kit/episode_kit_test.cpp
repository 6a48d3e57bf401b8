// The episode and open-world blocks: line-ups written from rows, distinct draws and draws until a
// new index comes up over scripted draws, heal lists with the party, the plain button wait, runs
// bound to the music, the companion walk-out, and the counters that only program start (and the
// harness) reset.
#include "scripts/kit/episode_kit.h"

#include "battle/battle.h"
#include "data/battle_tables.h"
#include "data/roster.h"
#include "engine/gisk.h"
#include "engine/mssw.h"
#include "engine/shell.h"
#include "engine/world/object.h"
#include "engine/world/staging.h"
#include "game/player.h"
#include "platform/harness.h"
#include "scripts/kit/kit_run.h"
#include "scripts/kit/script_seams.h"
#include "scripts/scripts_run.h"
#include "tests/support/fakes.h"
#include "tests/support/script_harness.h"
#include "tools/wav.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

// The middle of the harness map, where the player stands at the start of a test; walk-out offsets
// are counted from here.
constexpr s32 PX = SH_MAP_W / 2;
constexpr s32 PY = SH_MAP_H / 2;
constexpr s32 FIG = SH_FIGURE_FIRST;

using Fighters = std::array<s32, LINEUP_FIGHTERS>;

// Writes all the party places, so no member from an earlier case stays behind.
void set_party(std::array<s32, PLAYER_PARTY> p) {
    for (s32 i = 0; i < PLAYER_PARTY; ++i) player_record.party[i] = p[size_t(i)];
}

// ---- Line-ups --------------------------------------------------------------------------------

class EpisodeKitLineup : public ScriptTest {};

// Every case starts from a record whose fighter i is 100 + i at column i, row 20 + i.
TEST_F(EpisodeKitLineup, RowsWriteTheRecordInOrder) {
    using namespace lineup;
    constexpr s32 E = 62;
    // It cannot be -1, because -1 is itself an expected value: rows that clear a fighter or give
    // no cell write it.
    constexpr s32 K = -2; // in `col` / `row`: as the start record holds it
    struct Case {
        const char* name;
        std::vector<LineupRow> rows;
        std::array<s32, PLAYER_PARTY> party;
        Fighters fighter, col, row;
    };
    const std::array<s32, PLAYER_PARTY> none{-1, -1, -1, -1, -1};
    const Fighters keep{K, K, K, K, K, K, K, K, K, K, K, K};
    // Party entry i goes to fighter i + 1, so {200, -1, 131, 0, 5} fills fighters 1, 3 and 5, and
    // entries of 0 or -1 leave theirs alone. With party(1, 4) the 200 in entry 0 is skipped. With
    // party_free(1, 4) places 1 and 2 are taken, so 203 and 204 land in 3 and 4 and 205 finds no
    // room. Index 99 is held to 11, the last fighter.
    const Case cases[] = {
        {"all cleared, then the protagonist",
         {clear_all(), fighter(0, 0)},
         none,
         {0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
         {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
         {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        {"one side cleared, the other kept",
         {clear_foes()},
         none,
         {100, 101, 102, 103, 104, 105, -1, -1, -1, -1, -1, -1},
         {K, K, K, K, K, K, -1, -1, -1, -1, -1, -1},
         {K, K, K, K, K, K, -1, -1, -1, -1, -1, -1}},
        {"a fighter at a fixed cell; an index past the end is the last fighter",
         {fighter(1, 203, 9, 8), fighter(99, 7)},
         none,
         {100, 203, 102, 103, 104, 105, 106, 107, 108, 109, 110, 7},
         {K, 9, K, K, K, K, K, K, K, K, K, -1},
         {K, 8, K, K, K, K, K, K, K, K, K, -1}},
        {"placed at random without changing who",
         {place(0, -1, -1), fighter(6, 77)},
         none,
         {100, 101, 102, 103, 104, 105, 77, 107, 108, 109, 110, 111},
         {-1, K, K, K, K, K, -1, K, K, K, K, K},
         {-1, K, K, K, K, K, -1, K, K, K, K, K}},
        {"party entries above 0 as fighters p + 1; the others keep theirs",
         {party()},
         {200, -1, 131, 0, 5},
         {100, 200, 102, 131, 104, 5, 106, 107, 108, 109, 110, 111},
         keep,
         keep},
        {"party entries 1..4 only",
         {party(1, 4)},
         {200, 118, -1, -1, 143},
         {100, 101, 118, 103, 104, 143, 106, 107, 108, 109, 110, 111},
         keep,
         keep},
        {"fixed allies, then the party into the first free of 1..4; the last member left out",
         {fighter(0, 0), fighter(1, 169), fighter(2, 81), fighter(3, -1), fighter(4, -1),
          fighter(5, -1), party_free(1, 4)},
         {203, 0, 204, 205, -1},
         {0, 169, 81, 203, 204, -1, 106, 107, 108, 109, 110, 111},
         {-1, -1, -1, -1, -1, -1, K, K, K, K, K, K},
         {-1, -1, -1, -1, -1, -1, K, K, K, K, K, K}},
        {"a fallen companion is left out",
         {clear_own(), fighter(0, 0), fighter_alive(1, 231), fighter_alive(2, 234),
          background(25863)},
         none,
         {0, -1, 234, -1, -1, -1, 106, 107, 108, 109, 110, 111},
         {-1, -1, -1, -1, -1, -1, K, K, K, K, K, K},
         {-1, -1, -1, -1, -1, -1, K, K, K, K, K, K}},
    };
    // Read by the last case only: 231 has no hp left and its place stays -1, while 234 stands as
    // fighter 2.
    roster[231].hp = 0;
    roster[234].hp = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A reference into the live table, which lineup_write changes in place. The loop below
        // refills the record so that one case cannot leak into the next.
        EncounterRecord& e = encounters[E];
        for (s32 i = 0; i < LINEUP_FIGHTERS; ++i) {
            e.fighter[i] = 100 + i;
            e.col[i] = i;
            e.row[i] = 20 + i;
        }
        set_party(c.party);
        lineup_write(E, c.rows);
        for (s32 i = 0; i < LINEUP_FIGHTERS; ++i) {
            const size_t k = size_t(i);
            EXPECT_EQ(e.fighter[i], c.fighter[k]) << "fighter " << i;
            // A place marked K is compared with the starting value, column i or row 20 + i, which
            // proves that the row left it untouched.
            EXPECT_EQ(e.col[i], c.col[k] == K ? i : c.col[k]) << "col " << i;
            EXPECT_EQ(e.row[i], c.row[k] == K ? 20 + i : c.row[k]) << "row " << i;
        }
    }
    // Only the last case has a background row, so the value is checked once after the loop.
    EXPECT_EQ(encounters[E].background, 25863);
}

TEST_F(EpisodeKitLineup, AnEncounterOutsideTheTableIsLeftAlone) {
    // Copies, not references: they keep the first and last records as they were, to compare with
    // after the writes.
    const EncounterRecord first = encounters[0];
    const EncounterRecord last = encounters[ENCOUNTER_COUNT - 1];
    const LineupRow rows[] = {lineup::clear_all(), lineup::background(1)};
    // The two indexes just outside the table, -1 and ENCOUNTER_COUNT. A write that was clamped
    // instead of refused would change the first or last record.
    lineup_write(-1, rows);
    lineup_write(ENCOUNTER_COUNT, rows);
    EXPECT_EQ(std::memcmp(&first, &encounters[0], sizeof first), 0);
    EXPECT_EQ(std::memcmp(&last, &encounters[ENCOUNTER_COUNT - 1], sizeof last), 0);
}

// ---- Heal lists with the party ---------------------------------------------------------------

TEST(EpisodeKitHealList, ThePartyFillsTheEmptyPlacesAfterTheGivenIds) {
    struct Case {
        const char* name;
        HealList list;
        std::array<s32, PLAYER_PARTY> party;
        std::array<s32, 11> ids;
    };
    HealList given;
    given.who = 0;
    // The gap between 200 and 118 is deliberate: it shows that members fill the first empty place,
    // not just the tail.
    given.ids = {200, -1, 118, -1, -1, -1, -1, -1, -1, -1, -1};
    HealList given_party = given;
    given_party.with_party = true;
    HealList full = given_party;
    // Leaves a single empty place, index 9, so one member fits and the next is dropped.
    full.ids = {1, 2, 3, 4, 5, 6, 7, 8, 9, -1, 11};
    // Entries of 0 and -1 are passed over, so {203, -1, 131, 0, 5} gives 203, 131, 5 without
    // holes. In the third case 203 goes into the gap at place 1, while 204 and 205 follow 118.
    const Case cases[] = {
        {"the party alone",
         heal_with_party(0),
         {203, -1, 131, 0, 5},
         {203, 131, 5, -1, -1, -1, -1, -1, -1, -1, -1}},
        {"without the flag the party is not healed",
         given,
         {203, 204, -1, -1, -1},
         {200, -1, 118, -1, -1, -1, -1, -1, -1, -1, -1}},
        {"given ids keep their places",
         given_party,
         {203, 204, 205, -1, -1},
         {200, 203, 118, 204, 205, -1, -1, -1, -1, -1, -1}},
        {"no room: the members after the first are left out",
         full,
         {203, 204, -1, -1, -1},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 203, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_party(c.party);
        EXPECT_EQ(heal_list_ids(c.list), c.ids);
    }
}

class EpisodeKitHeal : public ScriptTest {};

TEST_F(EpisodeKitHeal, BattleBlockHealsThePartyAsItStandsAfterTheFight) {
    set_party({203, -1, 131, -1, -1});
    // 204 is not in the party and serves as the control. A maximum of 500 keeps the heal from 1 to
    // 201 clear of the limit, so the full amount can be seen.
    for (const s32 id : {203, 131, 204}) {
        roster[id].hp_max = 500;
        roster[id].hp = 1;
    }
    player_record.hp = 1;
    BattleBlock b;
    b.encounter = 80;
    b.heal_part = heal_with_party(0);
    // The heal belongs to the block, so it has to be done by the time this returns; the checks
    // below read the roster directly.
    EXPECT_EQ(battle_block(b), BATTLE_WON);
    EXPECT_EQ(roster[203].hp, 201);
    EXPECT_EQ(roster[131].hp, 201);
    EXPECT_EQ(roster[204].hp, 1);
    EXPECT_GT(player_record.hp, 1);
}

// ---- Distinct draws --------------------------------------------------------------------------

class EpisodeKitDraw : public ScriptTest {};

// Every draw asks for the whole count; a place takes the first draw that hits an eligible index not
// yet taken, however few are eligible; a generator that never hits gives way to the first free
// index after DRAW_MISSES_MAX misses.
std::vector<s32> until_new_draws;
// Logs the bound of each draw, so the test can check both how many draws were made and that each
// asked for the whole count.
std::vector<s32> until_new_asked;
// A plain function handed to pin_draws, so its scripted draws and its log live in the variables
// above. Once the script runs out it returns 0, which the odd-only cases count as a miss.
s32 until_new_rand(s32 n) {
    until_new_asked.push_back(n);
    if (until_new_draws.empty()) return 0; // the generator that never comes up with a free one
    const s32 v = until_new_draws.front();
    until_new_draws.erase(until_new_draws.begin());
    return v;
}

TEST_F(EpisodeKitDraw, EachPlaceDrawsOverTheWholeCountUntilANewIndexComesUp) {
    struct Case {
        const char* name;
        s32 count;
        bool (*eligible)(s32);
        size_t want;
        std::vector<s32> draws;
        std::vector<s32> picked;
        size_t asked; // draws made, each of script_rand(count)
    };
    const auto odd = [](s32 i) { return i % 2 == 1; };
    const auto two = [](s32 i) { return i == 2 || i == 7; };
    const auto nobody = [](s32) { return false; };
    const auto all = [](s32) { return true; };
    // In the case with two eligible, the draws 7, 7, 0, 2 pick 7 and then 2; drawing stops after
    // four because no eligible index is left, although six places were wanted. In the fallback
    // cases 5 is drawn first, then DRAW_MISSES_MAX zeros lead to 1, the lowest free odd index, and
    // a second round of misses leads to 3.
    const Case cases[] = {
        // 4 is not eligible, the second 3 taken already, 8 not eligible.
        {"three of five", 10, odd, 3, {4, 3, 3, 8, 9, 1}, {3, 9, 1}, 6},
        {"fewer eligible than places: both drawn all the same",
         63,
         two,
         6,
         {7, 7, 0, 2},
         {7, 2},
         4},
        {"as many as places: drawn too", 10, odd, 5, {9, 7, 5, 3, 1}, {9, 7, 5, 3, 1}, 5},
        {"none eligible: nothing drawn", 63, nobody, 6, {}, {}, 0},
        {"no candidates at all", -5, all, 3, {}, {}, 0},
        {"never a free one: the first free after the misses",
         10,
         odd,
         2,
         {5},
         {5, 1},
         1 + size_t(DRAW_MISSES_MAX)},
        // A second fallback must pass over the index the first one took.
        {"never a free one, twice: each fallback takes the next free",
         10,
         odd,
         3,
         {5},
         {5, 1, 3},
         1 + 2 * size_t(DRAW_MISSES_MAX)},
    };
    pin_draws(SCRIPT_DRAW, until_new_rand);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both the script and the log are set anew for each case, since the pinned generator keeps
        // its state between calls.
        until_new_draws = c.draws;
        until_new_asked.clear();
        // The filler -9 is no valid index, so a place that was counted but never written would
        // show up in the comparison.
        std::vector<s32> out(c.want, -9);
        const s32 n = draw_until_new(c.count, c.eligible, out);
        // Only the first n places are picks; the rest still hold the filler and are cut off before
        // comparing.
        out.resize(size_t(n));
        EXPECT_EQ(out, c.picked);
        // No scripted draw may be left over, which proves that the picks came from the full
        // sequence and not from an early fallback.
        EXPECT_TRUE(until_new_draws.empty());
        EXPECT_EQ(until_new_asked.size(), c.asked);
        // The number of draws that asked for c.count must equal the number of all draws, so a draw
        // over a shrinking pool would fail here.
        EXPECT_EQ(std::count(until_new_asked.begin(), until_new_asked.end(), c.count),
                  long(until_new_asked.size()));
    }
}

// ---- The button wait -------------------------------------------------------------------------

class EpisodeKitWait : public ScriptTest {};

TEST_F(EpisodeKitWait, AButtonHeldBeforeTheWaitDoesNotEndItAndTheClickIsCleared) {
    mouse_buttons = 1; // the click that opened the screen
    const u64 presents = harness_presents();
    // The press is scheduled relative to the presents so far, five further on. If the button
    // already held ended the wait, it would return before that and the next check would fail.
    harness_click(320, 240, 1, at_present(presents + 5));
    wait_button();
    EXPECT_GE(harness_presents(), presents + 5);
    // The click is used up by the wait: buttons, kind and position all read zero, so code that
    // looks at them next does not act on the same press.
    EXPECT_EQ(mouse_buttons.peek(), 0u);
    EXPECT_EQ(click_kind.peek(), 0u);
    EXPECT_EQ(click_x.peek(), 0);
    EXPECT_EQ(click_y.peek(), 0);
}

// ---- Stopwatch runs and the music ------------------------------------------------------------

constexpr s32 PIECE = 10045;         // played once, 1000 ms
constexpr s32 PIECE_LOOPING = 10046; // a background track
constexpr u32 PIECE_MS = 1000;
constexpr s32 PIECE_SHORT = 10047; // played once, 700 ms
constexpr u32 PIECE_SHORT_MS = 700;

// Has its own fixture because the sounds must be put into the archive while the harness starts;
// the tones are made to exact lengths so that step counts can be worked out.
class EpisodeKitMusic : public ::testing::Test {
  protected:
    void SetUp() override {
        sh_start([](ArcBuilder& b) {
            b.put(ARC_SOUND_BASE + PIECE, wav_tone(WavFormat{}, PIECE_MS, 440));
            b.put(ARC_SOUND_BASE + PIECE_SHORT, wav_tone(WavFormat{}, PIECE_SHORT_MS, 523));
            b.put(ARC_SOUND_BASE + PIECE_LOOPING, wav_tone(WavFormat{}, 200, 330));
        });
        // The figure whose frames the music runs cycle; each run below names it as its object.
        sh_object(70, {.x = PX + 50, .y = PY, .frame = FIG});
    }
    void TearDown() override { sh_stop(); }
    HarnessTempDir dir;
};

TEST_F(EpisodeKitMusic, MusicPacedFramesCycleWhileThePiecePlaysAndStopAtTheirBound) {
    // Tested before every step: a piece of 1000 ms lets four 300-ms steps start; the first step
    // wraps a frame that lies above the range.
    obj_show_frame(70, FIG + 40);
    mssw_play_music(PIECE, 1);
    // Step, time per frame and test mode are left at their defaults, which the checks below pin
    // down as two frames every 300 ms, tested before each step.
    const MusicFrames cycle{.obj = 70, .piece = PIECE, .first = FIG, .last = FIG + 20};
    const s32 shown = music_frames(cycle);
    // Steps start at 0, 300, 600 and 900 ms; at 1200 ms the piece is over. The first wraps FIG +
    // 40 to FIG and the other three add 2 each, so the last frame is FIG + 6.
    EXPECT_EQ(shown, 4);
    EXPECT_EQ(obj_get_frame(70), FIG + 2 * (shown - 1));
    // Nothing plays (or the sound is off): nothing is shown.
    obj_show_frame(70, FIG + 40);
    // The piece has ended by now, so the test fails before the first step and the frame above the
    // range is not even wrapped.
    EXPECT_EQ(music_frames(cycle), 0);
    EXPECT_EQ(obj_get_frame(70), FIG + 40);

    // Tested only at the wrap, as the wrap step begins: 300-ms steps from FIG through `last`.
    struct AtWrap {
        const char* what;
        s32 piece;
        s32 last;
        s32 shown;
    };
    // With last = FIG + 9, nine steps reach the last frame and the tenth wraps; it begins at 2700
    // ms, long after the 1000 ms piece, so the run ends with 10. With last = FIG + 2, the wrap
    // step begins at 600 ms while the 700 ms piece still plays, so a second cycle of three follows
    // and its wrap at 1500 ms ends the run with 6.
    const AtWrap at_wrap_cases[] = {
        {"ten frames play through once although the piece ended after four", PIECE, FIG + 9, 10},
        {"a piece that ends 100 ms into the wrap step was playing at the wrap: one cycle more",
         PIECE_SHORT, FIG + 2, 6},
    };
    for (const AtWrap& c : at_wrap_cases) {
        obj_show_frame(70, FIG);
        mssw_play_music(c.piece, 1);
        const MusicFrames run{.obj = 70,
                              .piece = c.piece,
                              .first = FIG,
                              .last = c.last,
                              .step = 1,
                              .ms = 300,
                              .end_at_wrap = true};
        EXPECT_EQ(music_frames(run), c.shown) << c.what;
        // A run that ends at the wrap has already shown the wrap step, so the figure is left on
        // its first frame.
        EXPECT_EQ(obj_get_frame(70), FIG) << c.what;
    }

    // A track that loops for ever ends at the bound of virtual time, in both modes.
    mssw_play_music(PIECE_LOOPING, 0);
    for (bool at_wrap : {false, true}) {
        const u64 start = harness_elapsed_ms();
        const MusicFrames endless{.obj = 70,
                                  .piece = PIECE_LOOPING,
                                  .first = FIG,
                                  .last = FIG + 9,
                                  .step = 1,
                                  .ms = 300,
                                  .end_at_wrap = at_wrap,
                                  .max_ms = 3000};
        // 3000 ms at 300 ms a step gives 10 steps. The range is ten frames long, so the wrap falls
        // on the same step and both modes give the same count.
        EXPECT_EQ(music_frames(endless), 10) << at_wrap;
        // Measures harness time from just before the run, so a loop that went past its bound by
        // several steps is caught as well.
        EXPECT_LT(harness_elapsed_ms() - start, 4000u);
    }
}

// ---- Companion walk-out ----------------------------------------------------------------------

struct Seen {
    // An active value of -1 means nothing was recorded, because talk_part stores the object's real
    // flag, 0 or 1.
    s32 map = -1, x = 0, y = 0, active = -1, frame = 0;
};
Seen mate_during_talk[2];
const s32 MATES[2] = {1058, 1059};

// Called by the walk-out through WalkOut::talk, while the companions are out. It records them at
// that moment, since by the time the walk-out returns they have gone back and are inactive.
void talk_part() {
    for (size_t i = 0; i < 2; ++i)
        mate_during_talk[i] = {attr_get(MATES[i], ATTR_MAP), attr_get(MATES[i], ATTR_X),
                               attr_get(MATES[i], ATTR_Y), attr_get(MATES[i], ATTR_ACTIVE),
                               obj_get_frame(MATES[i])};
    attr_set(0, ATTR_X, PX + 100); // the player has moved during the talk
}

class EpisodeKitWalkOut : public ScriptTest {};

TEST_F(EpisodeKitWalkOut, CompanionsComeOutTalkAndGoBackOntoThePlayer) {
    using namespace cell;
    // They start inactive and on another map, so the walk-out has to bring them to the player's
    // map and switch them on itself.
    for (const s32 m : MATES) sh_object(m, {.map = 5, .x = 10, .y = 10, .active = false});
    static constexpr Cell talk[] = {S(33019_t), P(33142_t), B(1059_obj, 33145_t)};
    WalkOut w;
    // With offset set, x and y count from the player: (PX + 60, PY + 20). The second companion has
    // it off and gives a map position directly.
    w.mates[0] = {
        .obj = 1058, .frame = FIG, .x = 60, .y = 20, .offset = true, .out_frame = FIG + 4};
    w.mates[1] = {.obj = 1059, .frame = -FIG, .x = PX - 40, .y = PY - 40, .offset = false};
    w.speed = 30; // held to the walk-out's range
    w.turn = {2, 1};
    w.cells = talk;
    w.talk = talk_part;
    companion_walk_out(w);

    // The S cell is spoken by the first companion, P by the player and B by the object it names.
    EXPECT_EQ(sh_lines(), (std::vector<std::string>{"say_at 1058 33019", "say 2 1000 33142",
                                                    "say_at 1059 33145"}));
    const Seen first = mate_during_talk[0], second = mate_during_talk[1];
    EXPECT_EQ(first.map, SH_MAP);
    EXPECT_EQ(first.active, 1);
    EXPECT_EQ(first.x, PX + 60);
    EXPECT_EQ(first.y, PY + 20);
    EXPECT_EQ(first.frame, FIG + 4);
    EXPECT_EQ(second.active, 1);
    EXPECT_EQ(second.x, PX - 40);
    EXPECT_EQ(second.y, PY - 40);
    // Both must end at PX + 100, where talk_part moved the player, not at PX. This fails if the
    // way back is worked out before the talk.
    for (const s32 m : MATES) {
        SCOPED_TRACE(m);
        EXPECT_EQ(attr_get(m, ATTR_ACTIVE), 0);
        EXPECT_EQ(attr_get(m, ATTR_X), PX + 100);
        EXPECT_EQ(attr_get(m, ATTR_Y), PY);
    }
}

TEST_F(EpisodeKitWalkOut, ARowWithoutCompanionsDoesNothing) {
    WalkOut w;
    w.talk = talk_part;
    // Clears what an earlier test may have recorded, so that -1 afterwards proves talk_part was
    // not called.
    mate_during_talk[0] = {};
    companion_walk_out(w);
    EXPECT_EQ(mate_during_talk[0].active, -1);
    // The second sign that the talk was skipped: talk_part would have moved the player to PX +
    // 100.
    EXPECT_EQ(attr_get(0, ATTR_X), PX);
}

// ---- Episode counters ------------------------------------------------------------------------

class EpisodeKitState : public ScriptTest {};

// A new test start puts the episodes' counters (the scripts' running records) and the encounter
// table back as at program start.
TEST_F(EpisodeKitState, TheHarnessStartPutsCountersBack) {
    // The table's own value is saved first, so the check does not depend on which fighter the data
    // holds there.
    const s32 foe = encounters[40].fighter[6];
    encounters[40].fighter[6] = 999;
    scripts_run.quiz_score = 30;
    script_kit_run.route_pause_runs[7] = 4;
    // A full stop and start inside the test; the three changes above, one in each store, have to
    // be gone afterwards.
    sh_stop();
    sh_start();
    // Compares the whole record with its start value, so a counter added later is covered too if
    // the comparison includes it.
    EXPECT_TRUE(scripts_run == SCRIPTS_RUN_START);
    EXPECT_TRUE(script_kit_run == SCRIPT_KIT_RUN_START);
    EXPECT_EQ(encounters[40].fighter[6], foe);
}

} // namespace
