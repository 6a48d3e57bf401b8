// The walkthrough's calendars of the two camps' quarrel on maps 61 to 66 after turn 185: route 1's
// calendar, with the training turns from date 36 to 74 spent on journeys until one of them meets
// the stranger of the fair (person 118; the journeys' pool holds him only until the stub after turn
// 74 closes his entry), and from then on a companion visit with him on every date to 100, which
// wins his regard; its practice and footwork turns from date 36 to the quarrel go to the medicine
// the quarrel's fights ask for. After turn 179 he asks the protagonist to side with him:
//
// - "sides-118" says yes: after turn 185 the protagonist stands with him and his men against the
//   other camp on maps 61 and 62 (three ambushes, then the finale's two fights), which marks him;
//   nothing redeems the mark (chivalry stays at 70 or below), so the calendar's end offers the
//   other way, and it is taken: route 2's open world, where the game is saved on the map.
// - "sides-200" says no and goes on from the first's saves of date 179: after turn 185 the other
//   camp's cause is taken up with the companion picked on the picker the episode opens with (the
//   one whose regard the table after turn 165 won); on map 63 the journey with person 112 is
//   refused, person 200 leads the protagonist back from map 64 to the first finale, and its
//   fights, lost on purpose, end the episode lost (see the plan for why).

#include "tests/walkthrough/calendar_parts.h"
#include "tests/walkthrough/camps_way.h"
#include "tests/walkthrough/plan.h"

#include "data/battle_tables.h"
#include "game/pick_screens.h"

#include <algorithm>
#include <string>

namespace {

using namespace calendar_parts;
using namespace camps_way;
using walkthrough::HubOrder;

// The journeys' pool holds his meeting from the first turn the journeys are offered until the
// stub after turn 74 closes it; the journeys take the training turns of those dates (the senior
// sister's afternoons and the rests stay).
constexpr s32 JOURNEYS_FROM = 36, JOURNEYS_TO = 74;
// Once he is met, a companion visit with him on every date of these, until his regard is well over
// 70 (keeping company gives 3 below 60, 2 below 70, then 1).
constexpr s32 VISITS_FROM = 36, VISITS_TO = 100;
constexpr s32 SIDES_OVER = SIDES_DATE + 3; // the episode takes three turns
// The person the picker is to take: the table's third way won his regard (70).
constexpr s32 PICKED = 11;

// The meeting on the journey: its first line, its question (the first answer leads on to a
// second, whose second answer lets him go without a game), and the pool's other events' questions
// answered the way that brings no fight.
constexpr s32 STRANGER_MET = 57060, NO_ITEM_GIVEN = 57868;

bool training(const HubOrder& o) {
    using walkthrough::or_rest;
    for (const HubOrder& t :
         {or_rest(build_up()), or_rest(practise(OPENING_ART)), or_rest(footwork())})
        if (o.what == t.what) return true;
    return false;
}

// The medicine carried into the quarrel (see sides_118_plan): from date 36 to the quarrel the
// practice and footwork turns go to it (the body's stay: his hit points), and on those days the
// market comes first for its ingredients. In the finale's fights without it the protagonist fell
// every time with no medicine in the bag.
constexpr s32 MEDICINE_FROM = 36;
bool medicine_instead(const DashboardStep& s) {
    using walkthrough::or_rest;
    const std::string& what = s.orders.back().what;
    return s.from >= MEDICINE_FROM && s.to < SIDES_DATE &&
           (what == or_rest(practise(OPENING_ART)).what || what == or_rest(footwork()).what);
}
// The medicines the bag is to hold at the dashboard before the quarrel, and the share of the hp
// panel (percent) at which its fights take one.
constexpr s32 MEDICINES_CARRIED = 3, HEAL_AT_BELOW = 66;

std::vector<DashboardStep> days() {
    std::vector<DashboardStep> d = days_to(LAST_TURN);
    const std::vector<DashboardStep> shared = d;
    const HubOrder market = walkthrough::market_buy({}, CARRIED_MEDICINE_INGREDIENTS);
    for (DashboardStep& s : d)
        if (s.from == s.to && s.orders.size() == 1 && medicine_instead(s))
            s.orders = medicine_day(market, medicine_turn());
    for (size_t i = 0; i < shared.size(); ++i) {
        const DashboardStep& s = shared[i];
        if (s.from != s.to || s.orders.size() != 1) continue;
        const HubOrder& order = s.orders.back();
        if (s.from >= JOURNEYS_FROM && s.from <= JOURNEYS_TO && training(order))
            d.push_back({s.from, s.to, {walkthrough::or_rest(journey_order())}, STRANGER_MET});
        if (s.from >= VISITS_FROM && s.from <= VISITS_TO) {
            const HubOrder visit = walkthrough::companion_visit(STRANGER);
            const HubOrder day = d[i].orders.back();
            d.push_back({s.from, s.to,
                         medicine_instead(s)
                             ? medicine_day(market, day, {visit})
                             : std::vector<HubOrder>{walkthrough::or_else(visit, day), day},
                         0, STRANGER_MET});
        }
    }
    // The market's stall is drawn anew at each visit, and offers item 1212 at few of them (on some
    // seeds at none of the medicine days' visits, and nothing was cooked): it is visited on every
    // date from the first medicine day (it spends no turn), so that the ingredients are held early
    // and every medicine turn after that cooks.
    for (DashboardStep& s : d)
        if (s.from == s.to && s.from >= MEDICINE_FROM && s.to < SIDES_DATE &&
            s.orders.front().what.rfind(market.what, 0) != 0)
            s.orders.insert(s.orders.begin(), walkthrough::or_else(market, s.orders.back()));
    return d;
}

// The stamina inner power spends: each raises his inner power for good and fills it.
constexpr s32 INNER_POWER_COST = 100;

std::vector<Answer> book() {
    return {
        {HEAR_HIM_OUT, Decide::Saying, HEAR_HIM_OUT, "the stranger of the fair: hear him out"},
        {NO_GAME, Decide::Saying, NO_GAME, "his game: not now (he goes his way, a friend)"},
        {WALK_ON, Decide::Saying, WALK_ON, "the wounded man on the road: walk on"},
        {NOT_NOW, Decide::Saying, NOT_NOW, "the teacher's offer: the second answer"},
        {NO_ITEM_GIVEN, Decide::Saying, NO_ITEM_GIVEN, "the pair's request: nothing given"},
        {NO_FIGHT, Decide::Saying, NO_FIGHT, "the band's challenge on the road: declined"},
    };
}

// ---- The episode on maps 61 and 62 (with person 118) --------------------------------------------

// Map 61: from the start by the fair's east end, over the three places where the other camp
// waits (each a small mark on the ground that sets its ambush off: walked up to from below, then
// onto it), to the way north-west to map 62, and there up to the place of the finale.
constexpr Target FIRST_AMBUSH = {-1, 1484, 930}, BELOW_THE_FIRST = {-1, 1484, 990};
constexpr Target SECOND_AMBUSH = {-1, 782, 890}, BELOW_THE_SECOND = {-1, 782, 950};
constexpr Target THIRD_AMBUSH = {-1, 310, 778}, BELOW_THE_THIRD = {-1, 310, 838};
constexpr Target WAY_TO_62 = {-1, 270, 464};
constexpr Target FINALE = {-1, 479, 380}, BELOW_THE_FINALE = {-1, 479, 440};
constexpr s32 MAP_62 = 62;
// The ambushes' first and last lines, and the finale's.
constexpr s32 FIRST_BEGINS = 57300, FIRST_OVER = 57309, SECOND_BEGINS = 57310, THIRD_BEGINS = 57311,
              THIRD_OVER = 57312, FINALE_BEGINS = 57313, FINALE_OVER = 57374;

const Episode& with_118() {
    static const Episode e = {
        SIDES_DATE,
        "the camps' quarrel after turn 185, beside person 118",
        {
            {"save the game on the map, before the ambushes", Walk::Save, {}, Until::Saved},
            {"up to below the first place", Walk::GoTo, BELOW_THE_FIRST, Until::There},
            {"onto it: person 118's talk", Walk::HoldToward, FIRST_AMBUSH, Until::Heard,
             FIRST_BEGINS},
            {"the ambush and its fight; the other camp's men gather",
             Walk::Wait,
             {},
             Until::Heard,
             FIRST_OVER},
            {"wait until it is over", Walk::Wait, {}, Until::Quiet},
            {"up to below the second place", Walk::GoTo, BELOW_THE_SECOND, Until::There},
            {"onto it: the second ambush", Walk::HoldToward, SECOND_AMBUSH, Until::Heard,
             SECOND_BEGINS},
            {"its fight", Walk::Wait, {}, Until::Quiet},
            {"up to below the third place", Walk::GoTo, BELOW_THE_THIRD, Until::There},
            {"onto it: the third ambush", Walk::HoldToward, THIRD_AMBUSH, Until::Heard,
             THIRD_BEGINS},
            {"its fight", Walk::Wait, {}, Until::Heard, THIRD_OVER},
            {"wait until it is over", Walk::Wait, {}, Until::Quiet},
            {"north-west to map 62", Walk::Enter, WAY_TO_62, Until::OnMap, MAP_62},
            // No save here: the ambushes have spent medicines, and a finale played again from
            // a game saved after them would begin each play with what they left (no medicine,
            // when they took every one) and draw the same fight again.
            {"up to below the finale's place", Walk::GoTo, BELOW_THE_FINALE, Until::There},
            {"onto it: the finale", Walk::HoldToward, FINALE, Until::Heard, FINALE_BEGINS},
            {"its two fights and the long talk (the visitor's scene and the episode's end follow "
             "by themselves)",
             Walk::Wait,
             {},
             Until::Heard,
             FINALE_OVER},
        },
    };
    return e;
}

// ---- The episode on maps 63 and 64 (with person 200) -------------------------------------------

// Map 63: from the start west to the mark where person 112 meets the protagonist (walked up to from
// below, then onto it); his journey is refused, and his mark then bars the way west. North-west to
// map 64, where person 200 waits (the guide): talked to, he leads the protagonist back to map 63
// by himself and shows the first finale's mark there, which is walked up to from below and stepped
// onto: its first fight follows at once, and the first of its fights lost ends the episode.
const Episode& with_200() {
    static const Episode e = [] {
        Episode e = {SIDES_DATE, "the camps' quarrel after turn 185, beside person 200",
                     guides_way()};
        e.steps.insert(
            e.steps.end(),
            {
                {"up to below the mark", Walk::GoTo, BELOW_THE_FIRST_FINALE, Until::There},
                {"onto it: the first finale's fights, the first lost ends the episode",
                 Walk::HoldToward, FIRST_FINALE, Until::Dashboard},
            });
        return e;
    }();
    return e;
}

// ---- The plans ----------------------------------------------------------------------------------

// Route 1's lines to the errand after turn 135, with the stranger met on the way.
std::vector<s32> lines_to_the_question() {
    std::vector<s32> lines = lines_to_the_contest();
    for (s32 line : {CONTEST_OPENED, CONTEST_RESULTS, MAZE_SECOND_PLACE, FINAL_LOST,
                     JOURNEY_PUT_OFF, QUIZ_ALL_RIGHT, ERRAND_INTRO})
        lines.push_back(line);
    return lines;
}

// The lines of the question after turn 179 and the episode's opening: yes, then variant 2's
// intro; no, then the question after turn 185 and its first answer's episode.
// Person 112's question, its first answer (which asks on), and the refusal.
constexpr s32 SIDED_WITH_118 = 57280, WITH_118 = 57296;
// The launcher's line after a fight of the episode lost, and how many plays a loss may take.
constexpr s32 LOST_BESIDE_118 = 14520, PLAYS = 8;
// Outcome flags.
constexpr s32 OUTCOME_118 = 94, LOST = 2;
// The first finale's fights beside person 200 (battles 45 to 47), the next one coming while the
// side wins.
constexpr s32 FINALE_FIGHTS = 3;

std::vector<Meeting> meetings_with(const Meeting& episode, bool to_the_end) {
    std::vector<Meeting> m = battles_with({});
    const auto band =
        std::find_if(m.begin(), m.end(), [](const Meeting& x) { return x.date == BAND_DATE; });
    if (!to_the_end) m.erase(band, m.end());
    m.insert(std::find_if(m.begin(), m.end(), [](const Meeting& x) { return x.date == BAND_DATE; }),
             episode);
    if (to_the_end) m.push_back({LAST_TURN, "the calendar's end: the farewell's bout"});
    return m;
}

std::vector<EpisodeOutcome> outcomes_with(const EpisodeOutcome& episode) {
    std::vector<EpisodeOutcome> o = route1_plan().outcomes;
    o.insert(std::find_if(o.begin(), o.end(),
                          [](const EpisodeOutcome& x) { return x.date == BAND_DATE; }),
             episode);
    return o;
}

} // namespace

const Plan& sides_118_trained_plan();

const Plan& sides_118_plan() {
    static const Plan sides = [] {
        Plan p = route1_plan();
        p.name = "sides-118";
        p.dashboard = days();
        p.decisions.push_back({QUESTION_DATE, Decide::Option, 0, "person 118's request: yes"});
        p.decisions.push_back({LAST_TURN, Decide::Option, 1,
                               "the farewell's question of the way: the second answer"});
        p.decisions.push_back(
            {LAST_TURN, Decide::Option, 0, "asked again: the first, keeping to it"});
        p.episodes.insert(std::find_if(p.episodes.begin(), p.episodes.end(),
                                       [](const Episode& e) { return e.date == BAND_DATE; }),
                          with_118());
        p.outcomes = outcomes_with({SIDES_DATE,
                                    OUTCOME_118,
                                    1,
                                    "the camps' quarrel after turn 185: won beside person 118",
                                    {FINALE_OVER}});
        p.lines_heard = lines_to_the_question();
        for (s32 line : {SIDED_WITH_118, WITH_118, FIRST_OVER, SECOND_BEGINS, THIRD_OVER,
                         FINALE_OVER, FAREWELL, OFFER, ASKED_AGAIN, PARTING})
            p.lines_heard.push_back(line);
        p.meetings = meetings_with(
            {SIDES_DATE, "the camps' quarrel: the three ambushes' fights and the finale's two", 5},
            true);
        p.book = book();
        for (const Meeting& m : course_games(MEDICINE_FROM, SIDES_DATE - 1))
            p.meetings.push_back(m);
        // The bag carried into the quarrel is the one every play of it begins with: the saves
        // on its maps hold it too.
        EarnedBy carried = medicine_carried(SIDES_DATE, MEDICINES_CARRIED,
                                            "medicines 1250 cooked for the camps' quarrel");
        carried.at_saves = true;
        p.earned.push_back(carried);
        // The ambushes take medicines only above that many: the finale's two fights, played again
        // from the save before the ambushes, begin with them (the ambushes could take every one,
        // and each play of the finale then fell with none). With the bag full (the ingredients held
        // early), a medicine is taken at two thirds of the hp panel: a protagonist whom the
        // calendar's fights left weak fell from half his hp in one round of the second ambush's
        // foes, medicines on the list, at every play.
        p.kept.push_back({SIDES_DATE, CARRIED_MEDICINE, MEDICINES_CARRIED, FINALE_BEGINS,
                          "medicines 1250 kept for the finale's fights", HEAL_AT_BELOW});
        // The finale's second fight, the four of the camp against five, is won or lost as the
        // fight's draws go: a loss is played again from the map's save before the ambushes, whose
        // bag holds every medicine cooked (a save after them holds only what they left, at times
        // none, and the finale's plays then fall with an empty bag). When every play loses (the
        // finale's first fight drawn out over many rests for inner power, the second begun with
        // half the hp and none of it, and no medicine to take), the player goes back to the
        // dashboard of the question's turn and spends the turns to the episode on inner power
        // instead (sides_118_trained_plan).
        p.retries = {{.lost = LOST_BESIDE_118,
                      .slot = 1,
                      .tries = PLAYS,
                      .what = "the camps' quarrel beside person 118",
                      .back_to = QUESTION_DATE,
                      .then = sides_118_trained_plan}};
        p.route = 2;
        return p;
    }();
    return sides;
}

// The same calendar gone back to the dashboard of turn 179 after the quarrel's plays all lost:
// the turns from there to the episode's own trained on inner power (as the stamina allows), so
// that the protagonist comes into the finale with more of it; the quarrel played again as often.
const Plan& sides_118_trained_plan() {
    static const Plan sides = [] {
        Plan p = sides_118_plan();
        p.name = "sides-118, its last turns to the quarrel on inner power";
        for (DashboardStep& s : p.dashboard)
            if (s.from >= QUESTION_DATE && s.to <= SIDES_DATE)
                s.orders = {inner_power(INNER_POWER_COST)};
        p.retries = {{LOST_BESIDE_118, 1, PLAYS, "the camps' quarrel beside person 118"}};
        return p;
    }();
    return sides;
}

const Plan& sides_200_plan() {
    static const Plan sides = [] {
        Plan p = sides_118_plan();
        p.name = "sides-200";
        std::erase_if(p.decisions, [](const Decision& d) { return d.date >= QUESTION_DATE; });
        p.decisions.push_back({QUESTION_DATE, Decide::Option, 1, "person 118's request: no"});
        p.decisions.push_back(
            {SIDES_DATE, Decide::Option, 0, "the other camp's cause after turn 185: take it up"});
        p.decisions.push_back(
            {SIDES_DATE, Decide::Saying, HEAR_112, "person 112's journey: ask about it first"});
        p.decisions.push_back(
            {SIDES_DATE, Decide::Saying, NO_JOURNEY, "person 112's journey: refuse it"});
        // On the turn before the episode the order carries the person the picker is to take.
        for (DashboardStep& s : p.dashboard)
            if (s.from == SIDES_DATE && s.to == SIDES_DATE)
                for (HubOrder& o : s.orders) o = with_picked(o, PICKED);
        std::replace_if(
            p.episodes.begin(), p.episodes.end(),
            [](const Episode& e) { return e.date == SIDES_DATE; }, with_200());
        p.outcomes =
            outcomes_with({SIDES_DATE,
                           OUTCOME_200,
                           LOST,
                           "the camps' quarrel after turn 185: the first finale's fight lost",
                           {REFUSED, FINALE_SHOWN}});
        std::erase_if(p.outcomes, [](const EpisodeOutcome& o) { return o.date > SIDES_DATE; });
        std::erase_if(p.episodes, [](const Episode& e) { return e.date > SIDES_DATE; });
        p.lines_heard = lines_to_the_question();
        for (s32 line : {SIDED_AGAINST, ASKED, MEETING_BEGINS, REFUSED, REFUSAL_OVER, GUIDE_TALKS,
                         FINALE_SHOWN, LOST_BESIDE_200})
            p.lines_heard.push_back(line);
        // The finale's fights come one after another while the side wins them: battle 45; when it
        // is won, person 118's talk and battle 46 (his camp healed in full); when that is won too,
        // person 233's talk and battle 47. The first lost ends the episode.
        p.meetings = meetings_with(
            {SIDES_DATE, "the camps' quarrel: the first finale's fights, to the first lost", 1,
             Minigame::None, 0, FINALE_FIGHTS},
            false);
        for (const Meeting& m : course_games(MEDICINE_FROM, SIDES_DATE - 1))
            p.meetings.push_back(m);
        // Its first finale's fight is lost on purpose: the medicine is not looked for.
        p.kept = {};
        std::erase_if(p.earned, [](const EarnedBy& e) {
            return e.value.kind == walkthrough::Earn::Holds && e.value.id == CARRIED_MEDICINE;
        });
        // Neither good end of this route is within reach of the protagonist this calendar trains.
        // Taking the journey, the second finale's fight (battle 48: the protagonist, person 200 and
        // the person picked against four) was lost in every play, after person 112's fight had been
        // won (that one as chance goes). Refusing him and following person 200 back to map 63, the
        // first finale's first fight (battle 45, against four) was lost in every play. So the
        // episode ends lost (story flag 93 at 2) whichever way it is played. Person 112's fight
        // cannot be lost on purpose: it is his alone against the protagonist and the person picked,
        // and it is lost only when both fall; a companion who outgrew him beats him after the
        // protagonist has fallen, and the episode goes on. So the plan refuses the journey and
        // takes the end at battle 45, which the protagonist and person 200 (the finale puts him in
        // the party's first place) fight alone against four, lost on purpose from the refusal on.
        // Person 200 may win it all the same while the protagonist stands (over many of his turns,
        // spent resting among the foes, or fighting once their blows no longer hurt him); the
        // episode then goes on to its next fight, battle 46, which is lost. So the plan meets the
        // finale's fights up to the first lost, with the same outcome.
        p.lose_from = REFUSED;
        p.retries = {};
        p.stop_date = SIDES_OVER;
        p.stop_in_field_date = 0;
        p.route = 0;
        return p;
    }();
    return sides;
}
