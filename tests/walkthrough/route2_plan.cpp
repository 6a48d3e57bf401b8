// The walkthrough's calendar toward route 2: the opening as its own plan plays it, then, from date
// 36 on, a day at the dashboard the way a player who knows the game spends it, with the hub's
// market, companion visit, character screen and meal outing taken in after the table, and the map
// episodes the calendar comes to, each walked by input.
//
// At the calendar's end the other way is offered only to a protagonist whom an episode has marked
// and nothing has redeemed. The mark taken here: at the gathering after turn 120 the protagonist
// gives the confrontation up. Nothing redeems it: no deed of the camps' or the feud's episodes
// (neither is met on this calendar: the first is never offered, the second never scheduled), and
// chivalry stays at 70 or below. The farewell's question of the way is then answered for the
// other way, twice, and route 2's open world begins.
//
// At the table the protagonist takes the second way: he fights beside one rival against the other
// (the fight's result changes nothing); the table's mark is no mark for the calendar's end.
//
// From date 140 to 154 the protagonist goes on journeys (pool B) until the stranger's news of the
// house by the hills comes; after turn 155 he goes there, watches the two visitors come to its
// master, then takes the visitors' side: beside one of them he beats the master, and he leaves the
// item to the visitors, who part from him as friends (the visitors' side is offered only once he
// has watched). The two visitors taken on together are too strong for him here: measured from
// route 1's saves of date 120, seeds 0-4, he beats the master alone five times of five but loses
// to both visitors after it five times of five, and beside the master he loses to them once in
// five; beside one of them against the master he wins five times of five.

#include "tests/walkthrough/calendar_parts.h"
#include "tests/walkthrough/plan.h"

#include <algorithm>

namespace {

using namespace calendar_parts;

// ---- The house by the hills after turn 155 -----------------------------------------------------

// The journeys (the outings menu's fourth, drawing from pool B) from the first date the stranger's
// news can come (it is drawable after turn 139 and until turn 154) until it has come; each draw
// uses the turn, whatever it brings. Its first line, and what it says.
constexpr s32 JOURNEYS_FROM = 140, JOURNEYS_TO = 154;
constexpr s32 THE_NEWS = 61300;
constexpr s32 NEWS_LINES[] = {61300, 61301, 61302, 61303, 61304, 61305};
constexpr s32 HOUSE_DATE = 155;
constexpr s32 WATCH_FIRST = 61327, VISITORS_SIDE = 61345, LEAVE_IT_TO_THEM = 61381;
// The places of the walk: the step before the house on map 69, walked up to, then crossed by
// holding the button toward a point beyond it (the player stops short of the point held toward,
// and a step is small).
constexpr Target BELOW_THE_HOUSE = {-1, 1183, 545}; // open ground below the step
constexpr Target ACROSS_THE_STEP = {-1, 1183, 480}; // the step at (1183, 503) on the way
// The master seen inside (the first line the step brings), the last line of the watching, the
// protagonist's line as he takes the visitors' side, the visitor's question once the master is
// beaten (the item left to the visitors), and the line the dashboard says then.
constexpr s32 MASTER_SEEN = 61330, WATCHED = 61343, SIDE_TAKEN = 61374, MASTER_BEATEN = 61380,
              ITEM_LEFT = 14525;
constexpr s32 ITEM_LEFT_FLAG = 91;
// The questions the journeys' other events ask, known by their first options: a quarrel on the
// road, a teacher's offer, a challenge on the road, and the call after turn 195 that one of them
// schedules.
constexpr s32 CALL_AFTER_195 = 58038, STAY_AT_HOME = 58039;
constexpr s32 JOURNEY_QUESTIONS[] = {WALK_ON, TEACHERS_OFFER, FIGHT_OFFERED, CALL_AFTER_195};
// The lines the journeys and the house bring.
bool house_line(s32 line) {
    for (s32 l : NEWS_LINES)
        if (l == line) return true;
    for (s32 l : {MASTER_SEEN, WATCHED, SIDE_TAKEN, MASTER_BEATEN, ITEM_LEFT})
        if (l == line) return true;
    return false;
}

const Episode HOUSE = {
    HOUSE_DATE,
    "the house by the hills after turn 155",
    {
        {"up the path to below the step before the house", Walk::GoTo, BELOW_THE_HOUSE,
         Until::There},
        {"onto it: the master is seen inside", Walk::HoldToward, ACROSS_THE_STEP, Until::Heard,
         MASTER_SEEN},
        {"watch first: the two visitors come up the path and talk with him inside",
         Walk::Wait,
         {},
         Until::Heard,
         WATCHED},
        {"wait until the field is the player's again", Walk::Wait, {}, Until::Quiet},
        {"back to below the step", Walk::GoTo, BELOW_THE_HOUSE, Until::There},
        {"onto it again: in, on the visitors' side", Walk::HoldToward, ACROSS_THE_STEP,
         Until::Heard, SIDE_TAKEN},
        {"the master's fight, won beside one of them; the item left to them, the episode's end",
         Walk::Wait,
         {},
         Until::Dashboard},
    },
};

// The events of the calendar, in the order they ask.
std::vector<Decision> decisions() {
    return decisions_with({
        {120, Decide::Option, 2, "the confrontation: give it up"},
        {135, Decide::Option, 1, "the request after turn 135: the second answer (stay at home)"},
        {HOUSE_DATE, Decide::Saying, GO_TO_THE_HOUSE, "the news of the house: go there"},
        {HOUSE_DATE, Decide::Saying, WATCH_FIRST, "before the house: watch first"},
        {HOUSE_DATE, Decide::Saying, VISITORS_SIDE, "before the house again: the visitors' side"},
        {HOUSE_DATE, Decide::Saying, LEAVE_IT_TO_THEM, "the item: leave it to the visitors"},
        {TABLE_DATE, Decide::Option, TABLE_SECOND_ANSWER, "at the table: the second way"},
        {LAST_TURN, Decide::Option, 1, "the farewell's question of the way: the second answer"},
        {LAST_TURN, Decide::Option, 0, "asked again: the first answer, keeping to it"},
    });
}

// ---- The gathering against the clock after turn 120 ---------------------------------------------

// The ground where the two leaders meet, aimed a little past its middle: a walk stops a few steps
// short of its goal, and the ground is small.
using walkthrough::ways::LEADERS_MEETING_GROUND;
constexpr s32 GATHERING_DATE = 120;
// The story flag of the confrontation: 1, given up.
constexpr s32 CONFRONTATION_FLAG = 27, CONFRONTATION_GIVEN_UP = 1;
// The gathering's close at 11:00 (in defeat); in the band's land the gate fought through and the
// camp's last fight.
constexpr s32 GATHERING_CLOSED = 59599, GATE_FOUGHT_THROUGH = 62114, CAMPS_LAST_FIGHT = 62129;
const Episode GATHERING = {
    GATHERING_DATE,
    "the gathering against the clock after turn 120",
    {
        {"up the gathering's ground to where the two leaders meet; when they turn to the "
         "protagonist, give it up",
         Walk::GoTo, LEADERS_MEETING_GROUND, Until::SaidAgain},
        {"wait for 11:00: the gathering closes in defeat and the dashboard comes back",
         Walk::Wait,
         {},
         Until::Dashboard},
    },
};

// ---- The dashboard's own days -------------------------------------------------------------------

// After the table the calendar's shared days go on, and the player also takes in what the hub has
// besides training: the market's stall for the light-ring game's tool (it offers the tool now and
// then, one piece) and the game itself by the tool's command, the companion visit on a free
// afternoon, the character screen looked through page by page, and the meal outing twice in a row
// (an outing draws an event of its own pool or, when none comes, serves the meal; of two in a row
// one serves it: the pool's first event, the number-calling game, is left at once, and the event it
// opens offers the meal).
constexpr s32 LIGHT_RING_TOOL = 2250;
constexpr s32 MARKET_FROM = 170, MARKET_TO = 199;
constexpr s32 LIGHT_RING_DATE = 200;               // a practice day of the shared week
constexpr s32 FIRST_MEAL = 203, SECOND_MEAL = 209; // the senior sister's afternoons
constexpr s32 SHEET_DATE = 201;                    // the whole character screen looked through
constexpr s32 VISIT_DATE = 172;
constexpr s32 VISITED = 180; // person 180, of the couple on the home map
using walkthrough::meal_outing::DISH, walkthrough::meal_outing::NUMBERS_OR_MEAL,
    walkthrough::meal_outing::PLAY_NUMBERS, walkthrough::meal_outing::THE_MEAL;

walkthrough::HubOrder light_ring() {
    walkthrough::HubOrder o =
        walkthrough::activity({walkthrough::menus::TOOLS, walkthrough::buttons::LIGHT_RING});
    o.what = "the light-ring game, by the tool's command";
    return o;
}

// The order the shared days give on `date`.
walkthrough::HubOrder shared_order(const std::vector<DashboardStep>& days, s32 date) {
    const DashboardStep* on = nullptr;
    for (const DashboardStep& s : days)
        if (date >= s.from && date <= s.to) on = &s;
    return on->orders.back();
}

std::vector<DashboardStep> days() {
    using namespace walkthrough;
    std::vector<DashboardStep> d = days_to(LAST_TURN);
    const std::vector<DashboardStep> shared = d;
    // While the protagonist is sick the top bar offers no outing: the day's order alone.
    for (s32 date = MARKET_FROM; date <= MARKET_TO; ++date) {
        const HubOrder order = shared_order(shared, date);
        std::vector<HubOrder> orders = {or_else(market_buy({}, {LIGHT_RING_TOOL}), order)};
        if (date == VISIT_DATE) orders.push_back(or_else(companion_visit(VISITED), order));
        orders.push_back(order);
        d.push_back({date, date, orders});
    }
    d.push_back({LIGHT_RING_DATE,
                 LIGHT_RING_DATE,
                 {or_else(light_ring(), shared_order(shared, LIGHT_RING_DATE))}});
    d.push_back({JOURNEYS_FROM, JOURNEYS_TO, {or_rest(journey_order())}, THE_NEWS});
    d.push_back({SHEET_DATE, SHEET_DATE, {read_whole_sheet(), shared_order(shared, SHEET_DATE)}});
    for (s32 date : {FIRST_MEAL, SECOND_MEAL})
        d.push_back({date, date, {or_else(meal(DISH), shared_order(shared, date))}});
    return d;
}

std::vector<Answer> book() {
    return {
        {PLAY_NUMBERS, Decide::Saying, PLAY_NUMBERS,
         "the number-calling game's invitation: go along (the game is left at once)"},
        {NUMBERS_OR_MEAL, Decide::Saying, THE_MEAL, "a game of numbers or a meal: the meal"},
        // What the journeys bring before the news, whenever it comes: no fight is taken up.
        {JOURNEY_QUESTIONS[0], Decide::Saying, WALK_ON, "the quarrel on the road: keep out of it"},
        {JOURNEY_QUESTIONS[1], Decide::Saying, NOT_NOW, "the teacher's offer: the second answer"},
        {JOURNEY_QUESTIONS[2], Decide::Saying, NO_FIGHT, "the challenge on the road: decline it"},
        {JOURNEY_QUESTIONS[3], Decide::Saying, STAY_AT_HOME,
         "the call after turn 195 (one of the journeys' events schedules it): stay at home"},
    };
}

} // namespace

const Plan& route2_plan() {
    static const Plan route2 = [] {
        // The city's close without a trial passed, the gathering's close at 11:00, the news of
        // the house and the house's lines, the table's line after the first way's fight, the gate
        // fought through and the camp's last fight; at the calendar's end the question of the way,
        // asked again, and the parting line.
        std::vector<s32> lines = lines_to_the_contest();
        for (s32 line : {CITY_CLOSED, GATHERING_CLOSED}) lines.push_back(line);
        for (s32 line : NEWS_LINES) lines.push_back(line);
        for (s32 line : {MASTER_SEEN, WATCHED, SIDE_TAKEN, MASTER_BEATEN, ITEM_LEFT})
            lines.push_back(line);
        for (s32 line :
             {TABLE_FIGHT_OVER, GATE_FOUGHT_THROUGH, CAMPS_LAST_FIGHT, OFFER, ASKED_AGAIN, PARTING})
            lines.push_back(line);
        Plan p{
            "route2",
            opening_first_day(),
            days(),
            decisions(),
            0, // the walk ends in the open world
            {morning_on_the_home_map(), contest(), city(), town_a(), GATHERING, HOUSE, table(),
             band(), open_world_save()},
            {outcomes::CONTEST_FINAL_LOST,
             {CITY_DATE,
              CAVES_FLAG,
              CAVES_UNTOUCHED,
              "the city after turn 85: the day closed at 15:00, no trial passed",
              {CITY_CLOSED}},
             {TOWN_A_DATE, TOWN_A_FLAG, TOWN_A_WITHOUT_GIFT,
              "town A after turn 100: the day closed without a gift"},
             {GATHERING_DATE, CONFRONTATION_FLAG, CONFRONTATION_GIVEN_UP,
              "the gathering after turn 120: the confrontation given up"},
             {GATHERING_DATE, DEADLINE_FLAG, DEADLINE_CLOSED,
              "the gathering after turn 120: closed in defeat at 11:00"},
             {HOUSE_DATE,
              ITEM_LEFT_FLAG,
              5,
              "the house after turn 155: the master beaten, the item left to the visitors",
              {ITEM_LEFT}},
             {TABLE_DATE,
              TABLE_FLAG,
              TABLE_SECOND_WAY,
              "the table after turn 165: the second way taken",
              {TABLE_FIGHT_OVER}},
             {BAND_DATE, BAND_FLAG, BAND_FOUGHT_THROUGH,
              "the band's land after turn 233: fought through to the camp"}},
            OPEN_WORLD_DATE,
            lines,
            2, // the route the calendar's end takes
        };
        p.meetings = battles_with({});
        const auto table_fight =
            std::find_if(p.meetings.begin(), p.meetings.end(),
                         [](const Meeting& m) { return m.date == TABLE_DATE; });
        p.meetings.insert(table_fight,
                          {HOUSE_DATE, "the house: the master, beside one of the visitors"});
        const std::vector<Meeting> later = {
            {LIGHT_RING_DATE, "the light-ring game", 1, Minigame::LightRing},
            {LAST_TURN, "the calendar's end: the farewell's bout"},
        };
        p.meetings.insert(p.meetings.end(), later.begin(), later.end());
        p.book = book();
        p.earned = days_earned(CONTEST_DATE + 3);
        return p;
    }();
    return route2;
}

void leave_out_the_house(Plan& p) {
    std::erase_if(p.dashboard, [](const DashboardStep& s) { return s.until_said == THE_NEWS; });
    std::erase_if(p.episodes, [](const Episode& e) { return e.date == HOUSE_DATE; });
    std::erase_if(p.decisions, [](const Decision& d) { return d.date == HOUSE_DATE; });
    std::erase_if(p.outcomes, [](const EpisodeOutcome& o) { return o.date == HOUSE_DATE; });
    std::erase_if(p.meetings, [](const Meeting& m) { return m.date == HOUSE_DATE; });
    std::erase_if(p.lines_heard, house_line);
    std::erase_if(p.book, [](const Answer& a) {
        for (s32 asked : JOURNEY_QUESTIONS)
            if (a.asked == asked) return true;
        return false;
    });
}
