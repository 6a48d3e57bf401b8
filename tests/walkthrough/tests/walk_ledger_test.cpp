// The walkthrough's ledger of a plan's steps: each walk, decision, battle and mini-game ticked off
// in the plan's order, and a step that comes out of order, or not at all, named; the slot-2 file
// read for an episode's outcome only when that episode wrote it and its lines were said; and the
// executor at the real hub, stopped at the first dashboard after a planned episode that never
// came.
#include "game/game_run.h"
#include "tests/walkthrough/ledger.h"

#include "data/hub_block.h"
#include "game/hub.h"
#include "tests/support/hub_fixture.h"
#include "tests/walkthrough/dashboard_orders.h"
#include "tests/walkthrough/player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

const std::vector<FieldStep> WALK = {{"wait", Walk::Wait, {}, Until::Dashboard}};
constexpr s32 QUESTION_DATE = 12, EPISODE_DATE = 20, BOARD_DATE = 25;

// A case's fault: none when it `says` nothing, else one that names what it says.
void expect_fault(const std::string& fault, const char* says, const char* what) {
    if (*says == 0)
        EXPECT_EQ(fault, "") << what;
    else
        EXPECT_NE(fault.find(says), std::string::npos) << what << ": " << fault;
}

// A first day's walk, a decision, an episode walk with two battles in it, and a board later.
Plan small_plan() {
    Plan p{"ledger", WALK,
           {},       {{QUESTION_DATE, Decide::Option, 0, "the question"}},
           0,        {{EPISODE_DATE, "the episode", WALK}}};
    p.meetings = {{EPISODE_DATE, "the episode's two battles", 2},
                  {BOARD_DATE, "the board", 1, Minigame::TileSwap}};
    return p;
}

// The run as planned, up to (not including) step `upto` of these; each returns a fault or "".
struct PlannedRun {
    const Plan plan = small_plan();
    Ledger ledger;
    std::string note;
    PlannedRun() { ledger.open(plan); }
    const void* first_day() const { return &plan.first_day; }
    const void* episode() const { return &plan.episodes[0].steps; }
    std::vector<std::function<std::string()>> as_planned() {
        return {
            [this] { return ledger.walk_begins(first_day(), 0, note); },
            [this] { return ledger.walk_ends(first_day(), note); },
            [this] { return ledger.came(StepKind::Decision, QUESTION_DATE, note); },
            [this] { return ledger.dashboard(QUESTION_DATE + 1); },
            [this] { return ledger.walk_begins(episode(), EPISODE_DATE, note); },
            [this] { return ledger.came(StepKind::Fight, EPISODE_DATE, note); },
            [this] { return ledger.came(StepKind::Fight, EPISODE_DATE, note); },
            [this] { return ledger.walk_ends(episode(), note); },
            [this] { return ledger.dashboard(EPISODE_DATE + 3); },
            [this] { return ledger.came(StepKind::Game, BOARD_DATE, note, Minigame::TileSwap); },
            [this] { return ledger.finish(); },
        };
    }
    // Plays the planned steps before `upto`, expecting none to fail.
    void play_until(size_t upto) {
        const auto steps = as_planned();
        for (size_t i = 0; i < upto && i < steps.size(); ++i)
            ASSERT_EQ(steps[i](), "") << "planned step " << i;
    }
};

TEST(WalkthroughLedger, StepsAsPlannedAreTickedOffInTheOrderOfTheirDates) {
    PlannedRun run;
    std::vector<std::string> notes;
    for (const auto& step : run.as_planned()) {
        run.note.clear();
        EXPECT_EQ(step(), "");
        if (!run.note.empty()) notes.push_back(run.note);
    }
    ASSERT_EQ(notes.size(), 8u);
    EXPECT_EQ(notes[0], "step 1 of 5 (walk, the first field): the first day's walk: begins");
    EXPECT_EQ(notes[2], "step 2 of 5 (decision, date 12): the question: made");
    EXPECT_EQ(notes[4], "step 4 of 5 (battle, date 20): the episode's two battles (2 of them): "
                        "1 of 2 met");
    EXPECT_EQ(notes[6], "step 3 of 5 (walk, date 20): the episode walk: the episode: carried out");
    EXPECT_EQ(notes[7], "step 5 of 5 (mini-game, date 25): the board [tile swap]: played");
}

// Each case plays the plan up to a point, then does something else: the fault names the step.
TEST(WalkthroughLedger, AStepOutOfOrderOrNeverComeIsNamed) {
    struct Case {
        const char* what;
        size_t planned; // planned steps played first
        std::function<std::string(PlannedRun&)> then;
        std::vector<const char*> says;
    } cases[] = {
        {"the episode's field never opens",
         4,
         [](PlannedRun& r) { return r.ledger.dashboard(EPISODE_DATE + 1); },
         {"step 3 of 5 (walk, date 20): the episode walk: the episode never came",
          "the dashboard shows date 21"}},
        {"the episode's walk never comes to its end",
         7,
         [](PlannedRun& r) { return r.ledger.dashboard(EPISODE_DATE + 1); },
         {"the episode walk: the episode began and never came to its end"}},
        {"one of the episode's two battles",
         6,
         [](PlannedRun& r) {
             r.ledger.walk_ends(r.episode(), r.note);
             return r.ledger.dashboard(EPISODE_DATE + 1);
         },
         {"the episode's two battles (2 of them) came only 1 times"}},
        {"a battle before its date",
         4,
         [](PlannedRun& r) { return r.ledger.came(StepKind::Fight, QUESTION_DATE + 1, r.note); },
         {"a battle on date 13 that the plan does not have there",
          "its next battle is step 4 of 5"}},
        {"a battle the plan does not have",
         9,
         [](PlannedRun& r) { return r.ledger.came(StepKind::Fight, BOARD_DATE, r.note); },
         {"a battle on date 25 that the plan does not have: each of its battles has come"}},
        {"another mini-game",
         9,
         [](PlannedRun& r) {
             return r.ledger.came(StepKind::Game, BOARD_DATE, r.note, Minigame::Dice);
         },
         {"a mini-game (dice) on date 25, but the plan's next mini-game is step 5 of 5",
          "the board [tile swap]"}},
        {"a decision asked on another date",
         2,
         [](PlannedRun& r) { return r.ledger.came(StepKind::Decision, QUESTION_DATE + 1, r.note); },
         {"its next decision is step 2 of 5 (decision, date 12): the question"}},
        {"a walk before the walk planned first",
         0,
         [](PlannedRun& r) { return r.ledger.walk_begins(r.episode(), EPISODE_DATE, r.note); },
         {"the episode walk: the episode begins on date 20 before step 1 of 5"}},
        {"the run ends first",
         9,
         [](PlannedRun& r) { return r.ledger.finish(); },
         {"the run ended before step 5 of 5 (mini-game, date 25): the board"}},
    };
    for (Case& c : cases) {
        PlannedRun run;
        run.play_until(c.planned);
        const std::string fault = c.then(run);
        for (const char* s : c.says)
            EXPECT_NE(fault.find(s), std::string::npos) << c.what << ": " << fault;
    }
}

// Mini-games of different games that the draws bring in the same dates come in any order, each
// counted on its own step; a game no step names is still a fault.
TEST(WalkthroughLedger, GamesOfOneRangeComeInAnyOrderEachOnItsOwnStep) {
    Plan p{"games", {}, {}, {}, 0, {}};
    p.meetings = {{10, "the recipes' games", 0, Minigame::Tracks, 30, 3},
                  {10, "the course's questions", 0, Minigame::Spot, 30, 3}};
    Ledger ledger;
    ledger.open(p);
    std::string note;
    for (Minigame g : {Minigame::Spot, Minigame::Tracks, Minigame::Spot, Minigame::Tracks}) {
        EXPECT_EQ(ledger.came(StepKind::Game, 12, note, g), "") << minigame_name(g);
        EXPECT_NE(note.find(minigame_name(g)), std::string::npos) << note;
    }
    EXPECT_NE(note.find("2 (of at most 3)"), std::string::npos) << note;
    EXPECT_NE(ledger.came(StepKind::Game, 12, note, Minigame::Dice), "");
    EXPECT_EQ(ledger.finish(), "");
}

// What the game's draws decide: bouts that visits may bring (none to three, dates 10-20), an
// episode that only a draw schedules (date 15), and a battle that must come on date 20.
TEST(WalkthroughLedger, StepsTheDrawsDecideComeInTheirRangesOrNotAtAll) {
    constexpr s32 DRAWN_DATE = 15, FIGHT_DATE = 20;
    Plan p{"ranges", WALK, {}, {}, 0, {{DRAWN_DATE, "the drawn episode", WALK}}};
    p.outcomes = {{DRAWN_DATE, 85, 2, "the drawn episode", {}, true}};
    p.meetings = {{10, "the visits' bouts", 0, Minigame::None, FIGHT_DATE, 3},
                  {FIGHT_DATE, "the battle"}};
    struct Case {
        const char* what;
        std::vector<std::pair<char, s32>> steps; // 'f': a battle, 'b'/'e': the drawn walk
        const char* says;                        // "" for none
    } cases[] = {
        {"nothing drawn", {{'f', FIGHT_DATE}}, ""},
        {"bouts and the episode drawn",
         {{'f', 11}, {'b', DRAWN_DATE}, {'f', DRAWN_DATE}, {'e', 0}, {'f', FIGHT_DATE}},
         ""},
        {"a bout on the battle's date after it", {{'f', FIGHT_DATE}, {'f', FIGHT_DATE}}, ""},
        {"more bouts than may come",
         {{'f', 11}, {'f', 12}, {'f', 13}, {'f', 14}},
         "a battle on date 14 that the plan does not have there: its next battle is step 4 of 4 "
         "(battle, date 20): the battle"},
        {"a bout after its dates", {{'f', FIGHT_DATE}, {'f', FIGHT_DATE + 1}}, "date 21"},
        {"the drawn episode begun and not ended",
         {{'b', DRAWN_DATE}, {'d', DRAWN_DATE + 1}},
         "the episode walk: the drawn episode (if drawn) began and never came to its end"},
        {"the battle that must come never comes",
         {{'f', 11}, {'d', FIGHT_DATE + 1}},
         "step 4 of 4 (battle, date 20): the battle never came"},
    };
    for (const Case& c : cases) {
        Ledger ledger;
        ledger.open(p);
        std::string note, fault = ledger.walk_begins(&p.first_day, 0, note);
        if (fault.empty()) fault = ledger.walk_ends(&p.first_day, note);
        const void* drawn = &p.episodes[0].steps;
        for (const auto& [kind, date] : c.steps) {
            if (!fault.empty()) break;
            if (kind == 'f') fault = ledger.came(StepKind::Fight, date, note);
            if (kind == 'b') fault = ledger.walk_begins(drawn, date, note);
            if (kind == 'e') fault = ledger.walk_ends(drawn, note);
            if (kind == 'd') fault = ledger.dashboard(date);
        }
        if (fault.empty()) fault = ledger.finish();
        expect_fault(fault, c.says, c.what);
    }
}

// An episode that a draw brings on one date of a range (49-74), or on none, beside one that opens
// on a fixed date inside that range (65): each walk is taken on its own dates, in either order.
TEST(WalkthroughLedger, AnEpisodeDrawnInARangeComesBeforeOrAfterAFixedOneOrNotAtAll) {
    constexpr s32 FIXED = 65, FROM = 49, TO = 74;
    Episode drawn{FROM, "the drawn episode", WALK, TO};
    Plan p{"drawn range", {}, {}, {}, 0, {{FIXED, "the fixed episode", WALK}, drawn}};
    EXPECT_TRUE(drawn.on(FROM) && drawn.on(60) && drawn.on(TO));
    EXPECT_FALSE(drawn.on(FROM - 1) || drawn.on(TO + 1));
    struct Case {
        const char* what;
        std::vector<std::pair<char, s32>> steps; // 'F'/'D': the fixed/drawn walk on a date
        const char* says;
    } cases[] = {
        {"drawn before the fixed one", {{'D', 50}, {'F', FIXED}}, ""},
        {"drawn after the fixed one", {{'F', FIXED}, {'D', 70}}, ""},
        {"never drawn", {{'F', FIXED}}, ""},
        {"drawn past its range", {{'F', FIXED}, {'D', TO + 1}}, "begins on date 75"},
        {"the fixed one missed", {{'D', 60}, {'d', FIXED + 1}}, "the fixed episode never came"},
    };
    for (const Case& c : cases) {
        Ledger ledger;
        ledger.open(p);
        std::string note, fault;
        for (const auto& [kind, date] : c.steps) {
            if (!fault.empty()) break;
            if (kind == 'd') {
                fault = ledger.dashboard(date);
                continue;
            }
            const void* walk = kind == 'F' ? &p.episodes[0].steps : &p.episodes[1].steps;
            fault = ledger.walk_begins(walk, date, note);
            if (fault.empty()) fault = ledger.walk_ends(walk, note);
        }
        if (fault.empty()) fault = ledger.finish();
        expect_fault(fault, c.says, c.what);
    }
}

// A game loaded takes the ledger back to where it stood when that game was saved: what came
// since comes again, but a walk that ended as the game was saved stays ended.
TEST(WalkthroughLedger, ALoadTakesTheStepsBackButForAWalkEndedAsTheGameWasSaved) {
    PlannedRun run;
    run.play_until(5); // the episode walk has begun
    const Ledger at_the_save = run.ledger;
    run.play_until(0);
    ASSERT_EQ(run.ledger.came(StepKind::Fight, EPISODE_DATE, run.note), "");
    ASSERT_EQ(run.ledger.came(StepKind::Fight, EPISODE_DATE, run.note), "");
    ASSERT_EQ(run.ledger.walk_ends(run.episode(), run.note), "");
    run.ledger.take_back(at_the_save);
    EXPECT_TRUE(run.ledger.walked(run.episode()));
    // The battles come again after the load; without them the dashboard names them.
    EXPECT_NE(run.ledger.dashboard(EPISODE_DATE + 3).find("the episode's two battles"),
              std::string::npos);
    EXPECT_EQ(run.ledger.came(StepKind::Fight, EPISODE_DATE, run.note), "");
    EXPECT_EQ(run.ledger.came(StepKind::Fight, EPISODE_DATE, run.note), "");
    EXPECT_EQ(run.ledger.dashboard(EPISODE_DATE + 3), "");
}

// A run that goes on from the dashboard of a later date (another run's checkpoint) is not asked
// for the first day's walk nor for the steps whose dates all lie before that date; those on it or
// after it are still the plan's, and one of the steps left behind coming is a fault.
TEST(WalkthroughLedger, ARunFromALaterDashboardLeavesTheEarlierStepsBehind) {
    const Plan p = small_plan();
    struct Case {
        const char* what;
        s32 from;
        std::vector<std::pair<char, s32>> steps; // 'q': the decision, 'b'/'e': the episode walk,
                                                 // 'f': a battle, 'g': the board, 'd': dashboard
        const char* says;                        // "" for none
    } cases[] = {
        {"from the episode's date: the episode and the board",
         EPISODE_DATE,
         {{'d', EPISODE_DATE},
          {'b', EPISODE_DATE},
          {'f', EPISODE_DATE},
          {'f', EPISODE_DATE},
          {'e', 0},
          {'d', EPISODE_DATE + 3},
          {'g', BOARD_DATE}},
         ""},
        {"from the board's date: the board alone", BOARD_DATE, {{'g', BOARD_DATE}}, ""},
        {"the episode is still the run's",
         EPISODE_DATE,
         {{'d', EPISODE_DATE + 3}},
         "the episode walk: the episode never came"},
        {"the question left behind comes all the same",
         EPISODE_DATE,
         {{'q', EPISODE_DATE}},
         "a decision on date 20 that the plan does not have: each of its decisions has come"},
        {"the first day's walk is not the run's",
         EPISODE_DATE,
         {{'b', 0}},
         "a walk the plan does not have begins on date 0"},
    };
    for (const Case& c : cases) {
        Ledger ledger;
        ledger.open(p, c.from);
        std::string note, fault;
        for (const auto& [kind, date] : c.steps) {
            if (!fault.empty()) break;
            const void* walk = date == 0 ? &p.first_day : &p.episodes[0].steps;
            if (kind == 'q') fault = ledger.came(StepKind::Decision, date, note);
            if (kind == 'b') fault = ledger.walk_begins(walk, date, note);
            if (kind == 'e') fault = ledger.walk_ends(&p.episodes[0].steps, note);
            if (kind == 'f') fault = ledger.came(StepKind::Fight, date, note);
            if (kind == 'g') fault = ledger.came(StepKind::Game, date, note, Minigame::TileSwap);
            if (kind == 'd') fault = ledger.dashboard(date);
        }
        if (fault.empty()) fault = ledger.finish();
        expect_fault(fault, c.says, c.what);
    }
}

// The program started anew from the dashboard of a turn the run had already played to (a loss
// played again): the battles and mini-games of a range that runs across that turn count as often
// as they had come there, both for the least and for the most of them.
TEST(WalkthroughLedger, AStartFromADashboardPlayedToKeepsWhatItsRangesHadThere) {
    constexpr s32 FROM = 20, UNTIL = 30, AGAIN_FROM = 25;
    Plan p{"ledger", WALK, {}, {}, 0, {}};
    p.meetings = {{.date = FROM,
                   .what = "the boards of the range",
                   .count = 1,
                   .game = Minigame::TileSwap,
                   .until = UNTIL,
                   .at_most = 2}};
    Ledger first;
    first.open(p, FROM);
    std::string note;
    ASSERT_EQ(first.came(StepKind::Game, FROM + 2, note, Minigame::TileSwap), "");
    const std::vector<s32> came = first.meetings_came(p.meetings.size());
    EXPECT_EQ(came, std::vector<s32>{1});
    struct Case {
        const char* what;
        bool counted; // the counts of the dashboard gone back to taken up
        s32 boards;   // boards after it
        const char* says;
    } cases[] = {
        {"the board before it stands", true, 0, ""},
        {"one more board is within the range's most", true, 1, ""},
        {"a third board is one too many", true, 2, "that the plan does not have"},
        {"not counted, the board before it is missed", false, 0, "never came"},
    };
    for (const Case& c : cases) {
        Ledger again;
        again.open(p, AGAIN_FROM);
        if (c.counted) again.meetings_came_before(came);
        std::string fault;
        for (s32 i = 0; i < c.boards && fault.empty(); ++i)
            fault = again.came(StepKind::Game, AGAIN_FROM + i, note, Minigame::TileSwap);
        if (fault.empty()) fault = again.dashboard(UNTIL + 1);
        expect_fault(fault, c.says, c.what);
    }
}

// The city's outcome read after turn 85, back on turn 88: the slot-2 file must be the one its
// launcher wrote then, and a flag left at its starting value needs the lines of the close said.
TEST(WalkthroughLedger, AnOutcomeIsReadOnlyFromTheFileTheEpisodeWroteAfterItsLines) {
    constexpr s32 CLOSE_LINE = 14498;
    const EpisodeOutcome untaken = {85, 98, 0, "the city", {CLOSE_LINE}};
    const eyes::Stamp back = {88, 1, 4, 21};
    struct Case {
        const char* what;
        EpisodeOutcome outcome;
        std::optional<eyes::Stamp> file;
        bool line_said;
        const char* says; // "" for none
    } cases[] = {
        {"read", untaken, back, true, ""},
        {"no file", untaken, std::nullopt, true, "the city: there is no slot-2 file"},
        {"the contest's file, the city not played", untaken, eyes::Stamp{78, 1, 3, 24}, true,
         "the slot-2 file was saved on turn 78, 1/3/24, not on the episode's return to the "
         "dashboard (turn 88, 1/4/21): the episode did not write it"},
        {"the turn's but another date", untaken, eyes::Stamp{88, 1, 4, 22}, true,
         "the episode did not write it"},
        {"the close's line not said", untaken, back, false,
         "the city: line 14498 was not said in the episode"},
        {"a starting value without lines",
         {85, 98, 0, "the city"},
         back,
         true,
         "the plan checks story flag 98 at its starting value without a line"},
        {"another value needs no line", {85, 98, 1, "the city's trials"}, back, false, ""},
    };
    for (const Case& c : cases) {
        const std::string fault = outcome_unreadable(
            c.outcome, c.file, back, [&c](s32 line) { return c.line_said && line == CLOSE_LINE; });
        expect_fault(fault, c.says, c.what);
    }
}

// The contest's final, which the seed's draws let the protagonist lose or win: the slot-2 file's
// flag picks the outcome the plan allows for it, and that outcome's own lines must have been said;
// a value neither names stays the planned outcome's (which then does not match it), as does any
// value of an outcome that allows no other.
TEST(WalkthroughLedger, AnOutcomeThatGoesEitherWayIsReadWithTheLinesOfTheOneItsFlagHolds) {
    constexpr s32 LOST = 2, WON = 1, BOUT_LOST = 14042, FIRST_PLACE = 14045, SUCCESS = 14027;
    const EpisodeOutcome either = {.date = 75,
                                   .flag = 96,
                                   .value = LOST,
                                   .what = "the final lost",
                                   .lines = {BOUT_LOST},
                                   .otherwise = {WON, "the final won", {FIRST_PLACE, SUCCESS}}};
    EpisodeOutcome lost_only = either;
    lost_only.otherwise = {};
    const eyes::Stamp back = {78, 2, 12, 19};
    struct Case {
        const char* what;
        const EpisodeOutcome& planned;
        s32 flag;
        std::vector<s32> said;
        const char* read; // the outcome's name
        bool matches;     // the flag holds that outcome's value
        const char* says; // "" for none
    } cases[] = {
        {"lost, its line said", either, LOST, {BOUT_LOST}, "the final lost", true, ""},
        {"won, its lines said", either, WON, {FIRST_PLACE, SUCCESS}, "the final won", true, ""},
        {"won, the launcher's line missing",
         either,
         WON,
         {FIRST_PLACE},
         "the final won",
         true,
         "the final won: line 14027 was not said in the episode"},
        {"won, only the lost line said",
         either,
         WON,
         {BOUT_LOST},
         "the final won",
         true,
         "line 14045 was not said"},
        {"lost, the won lines said",
         either,
         LOST,
         {FIRST_PLACE, SUCCESS},
         "the final lost",
         true,
         "the final lost: line 14042 was not said"},
        {"the day ended without a flag",
         either,
         0,
         {},
         "the final lost",
         false,
         "line 14042 was not said"},
        {"won where only a loss is planned",
         lost_only,
         WON,
         {FIRST_PLACE, SUCCESS},
         "the final lost",
         false,
         "line 14042 was not said"},
    };
    for (const Case& c : cases) {
        const EpisodeOutcome read = outcome_for(c.planned, c.flag);
        EXPECT_STREQ(read.what, c.read) << c.what;
        EXPECT_EQ(read.value == c.flag, c.matches) << c.what;
        const std::string fault = outcome_unreadable(read, back, back, [&c](s32 line) {
            return std::find(c.said.begin(), c.said.end(), line) != c.said.end();
        });
        expect_fault(fault, c.says, c.what);
    }
}

// At the real hub, resting from turn 13 on: the plan's episode after turn 14 never opens its
// field, and the run stops at the dashboard of date 15, naming it.
class WalkthroughLedgerAtTheHub : public HubMenuTest {
  protected:
    void SetUp() override {
        HubMenuTest::SetUp();
        for (s32& slot : hub_block.turn_events_before) slot = -1;
        for (s32& slot : hub_block.turn_events_after) slot = -1;
        hub_block.calendar_turn = 13;
        game_run.hub_restart = 0;
    }
    void TearDown() override {
        walk_finish();
        HubMenuTest::TearDown();
    }
};

TEST_F(WalkthroughLedgerAtTheHub, AnEpisodeThatNeverOpensStopsTheRunAtTheNextDashboard) {
    const Plan plan{"an episode missing",
                    {},
                    {{13, 20, {walkthrough::rest()}}},
                    {},
                    0,
                    {{14, "the episode after turn 14", WALK}}};
    walk_begin(plan);
    std::string failure;
    try {
        for (s32 i = 0; i < 8; ++i) hub_pass();
    } catch (const WalkFailure& e) {
        failure = e.what();
    }
    EXPECT_NE(failure.find("the episode walk: the episode after turn 14 never came; the "
                           "dashboard shows date 15"),
              std::string::npos)
        << failure;
    EXPECT_EQ(hub_block.calendar_turn, 15);
}

} // namespace
