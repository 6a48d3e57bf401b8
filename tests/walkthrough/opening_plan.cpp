// The walkthrough's plans for the new game, its first day and the opening's 35 turns.
#include "scripts/home/household.h"
#include "tests/walkthrough/names.h"
#include "tests/walkthrough/plan.h"

namespace {

// The spot before the house on map 10 that starts the opening scene (a mark on the ground), and
// the two doors of the master's house (the way back aimed a little past the door's foot point,
// into its box); the household's second member, a person in the house.
constexpr Target OPENING_SPOT = {-1, 1643, 893};
constexpr Target DOOR_OUT = {-1, 320, 460};       // a door: map 12 to map 10
constexpr Target DOOR_BACK = {-1, 450, 2600, -8}; // a door: map 10 back into the house (map 12)
constexpr Target SECOND_MEMBER = {HOUSE_MEMBER};
// The couple by the road east of the house, on map 10: person 179, the wife.
constexpr Target COUPLE_WIFE = {13}; // a person

const std::vector<FieldStep> FIRST_DAY = {
    {"wait for the arrival scene to hand the player over", Walk::Wait, {}, Until::Quiet},
    {"walk onto the spot before the house: the opening scene", Walk::HoldToward, OPENING_SPOT,
     Until::ClockRuns},
    {"talk to the household's second member", Walk::ClickOn, SECOND_MEMBER, Until::SaidAgain},
    {"go out through the master's door", Walk::HoldToward, DOOR_OUT, Until::OnMap,
     walkthrough::maps::HOME_REGION},
    {"and back into the house", Walk::HoldToward, DOOR_BACK, Until::OnMap, 12},
    {"let the afternoon pass until the day ends", Walk::Wait, {}, Until::DatePasses},
};

// The lessons' turns as a good student plays them, but for the third grid board of turn 6,
// missed on purpose: the teacher's regard then stays inside the band where turn 10's entry
// test decides, and the walk takes the test.
const std::vector<Decision> UP_TO_THE_TEST = {
    {3, Decide::Option, 0, "stay in bed to be cured"},
    {4, Decide::Option, 0, "no second demonstration of the sounds"},
    {4, Decide::ByEar, 0, "the quiz: the sound heard"},
    {6, Decide::RedPoint, 0, "first board: the marked intersection"},
    {6, Decide::RedPoint, 0, "second board: the marked intersection"},
    {6, Decide::BesideRedPoint, 0, "third board: the intersection beside the mark (missed)"},
};

std::vector<Decision> opening_decisions() {
    std::vector<Decision> d = UP_TO_THE_TEST;
    const std::vector<Decision> rest = {
        {10, Decide::ByEar, 0, "entry test: the sound heard"},
        {10, Decide::RedPoint, 0, "entry test: the board's marked intersection"},
        {10, Decide::BySight, 0, "entry test: the option the picture counts"},
        {14, Decide::RedPoint, 0, "the point search: the marked point at once"},
        {21, Decide::Option, 1, "the second art"},
        {25, Decide::Option, 2, "the third weapon"},
    };
    d.insert(d.end(), rest.begin(), rest.end());
    return d;
}

std::vector<Decision> failing_decisions() {
    std::vector<Decision> d = UP_TO_THE_TEST;
    d.push_back({10, Decide::WrongByEar, 0, "entry test: a sound not heard (fails)"});
    return d;
}

const std::vector<Decision> OPENING_DECISIONS = opening_decisions();

// The first day as route 3's calendar plays it, the game saved on the map: the calendars that go
// on from the opening's dashboards find that game there too.
const Plan OPENING = [] {
    Plan p = {"opening", opening_first_day_saved(), rest_until(35), OPENING_DECISIONS, 36, {}};
    p.meetings = {first_day_hand_game()};
    return p;
}();
const Plan FAILED_ENTRY_TEST = {"failed-entry-test", FIRST_DAY, rest_until(10),
                                failing_decisions(), 0,         {}};

// The going back to an earlier dashboard, forced in a run of its own: the entry test failed on
// date 10 is a loss played at most once (so its first play uses up the plays), after which the
// player goes back to the dashboard of date 1 (the run's first, which it keeps) and plays the
// turns there again as the opening does, the test passed; the run ends at the dashboard of date
// 11. It takes the way every seed's run may take when its plays keep losing: the program closed,
// started anew, the earlier dashboard's autosave loaded from the title menu and what it hands on
// compared, and the other plan played with the retries counted afresh.
constexpr s32 TEST_FAILED = 11203, TEST_PASSED = 11196;
constexpr s32 TEST_DATE = 10, BACK_TO = 1;

Retry test_played_once() {
    return {.lost = TEST_FAILED,
            .slot = TURN_START_SLOT,
            .tries = 1,
            .what = "the entry test, one play allowed",
            .from_turn = TEST_DATE};
}

const Plan& test_passed_after_going_back() {
    static const Plan plan = [] {
        std::vector<Decision> d = opening_decisions();
        std::erase_if(d, [](const Decision& x) { return x.date > TEST_DATE; });
        Plan p = {"go-back, the turns from date 1 played again as the opening plays them",
                  FIRST_DAY,
                  rest_until(TEST_DATE),
                  d,
                  TEST_DATE + 1,
                  {}};
        p.lines_heard = {TEST_PASSED};
        p.retries = {test_played_once()};
        return p;
    }();
    return plan;
}

const Plan GO_BACK = [] {
    Plan p = FAILED_ENTRY_TEST;
    p.name = "go-back";
    p.stop_date = TEST_DATE + 1;
    Retry r = test_played_once();
    r.back_to = BACK_TO;
    r.then = test_passed_after_going_back;
    p.retries = {r};
    return p;
}();

} // namespace

const std::vector<FieldStep>& opening_first_day() {
    return FIRST_DAY;
}

std::vector<DashboardStep> rest_until(s32 last) {
    return {{1, last, {walkthrough::rest()}}};
}

std::vector<FieldStep> opening_first_day_saved() {
    std::vector<FieldStep> day = FIRST_DAY;
    // Out of the master's door the player goes east along the road to the couple instead of back
    // into the house: person 179 of the two asks for a hand game at the first talk. The evening's
    // scene fetches the player from wherever he stands.
    day.end()[-2] = {"east along the road to the couple; talk to her: the hand game, and her word "
                     "after it",
                     Walk::TalkTo, COUPLE_WIFE, Until::Played};
    day.insert(day.end() - 1,
               {"save the game on the map, by the couple", Walk::Save, {}, Until::Saved});
    return day;
}

Meeting first_day_hand_game() {
    return {0, "the first day: the hand game with the couple", 1, Minigame::Hands};
}

const std::vector<Decision>& opening_decisions_made() {
    return OPENING_DECISIONS;
}

const Plan& opening_plan() {
    return OPENING;
}

const Plan& failed_entry_test_plan() {
    return FAILED_ENTRY_TEST;
}

const Plan& go_back_plan() {
    return GO_BACK;
}
