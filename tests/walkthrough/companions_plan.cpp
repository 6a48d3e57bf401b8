// The walkthrough's calendar of the companions: the route calendars' days, with the art's
// practice given over to a day's work beside the two sparring partners (persons 203 and 204, who
// are no acquaintances a companion visit could choose, but whom that work pleases), the training
// days between the deadline after turn 120 and the friend's call to inner power, and from the
// morning after turn 65 on, the companion visit (which keeps the turn) with the friend met there
// (person 71) every date until his regard is well won. Their regard opens the episodes that no
// other calendar comes to, each walked by input: the journey with person 203 after turn 112 (maps
// 139, 130, 138 and 131; the final won with the ally of map 138), the friend's call after turn 130
// (maps 187, 185 and 188; the stranger heard out, the main scene's fight won) and the errand with
// person 204 after turn 135 (map 100, where its first fight is lost). Town A's day after turn 100
// is played through: the quest of the four gifts to the presentation (town_a_gifts.cpp). The run
// stops at the first dashboard after the errand.

#include "tests/walkthrough/calendar_parts.h"
#include "tests/walkthrough/plan.h"
#include "tests/walkthrough/town_a_gifts.h"

namespace {

using namespace calendar_parts;
using walkthrough::companion_visit;
using walkthrough::or_rest;

// The persons the visits keep company with.
constexpr s32 FRIEND = 71;
// The episodes their regard opens (the turn their launchers follow).
constexpr s32 JOURNEY_DATE = 112, FRIENDS_CALL_DATE = 130;
// The story flags their launchers leave the outcomes in: the journey's final won; the friend's
// call's main scene's fight won.
constexpr s32 JOURNEY_FLAG = 88, JOURNEY_WON = 1;
constexpr s32 FRIENDS_CALL_FLAG = 17, CALL_MAIN_FIGHT_WON = 1;
// The friend's call's intro (his regard won).
constexpr s32 FRIENDS_CALL_INTRO = 56760;
constexpr s32 STOP_DATE = ERRAND_DATE + 3; // the errand takes three turns
// The medicines 1250 that the journey's final and the friend's call's bout leave in the bag for
// the friend's call's main scene (the bag holds three by the final).
constexpr s32 MEDICINES_KEPT = 2;

// The route calendars' days with the art's practice given over to a day beside the partners, and
// from the morning after turn 65 on, until the friend's regard is well won, a companion visit
// with him before the order that uses the turn (while the protagonist is sick or injured the top
// bar does not offer it: he rests, as the day's order would have him do).
constexpr s32 FRIEND_MET = 66, FRIEND_WON = 110;
// The stamina a day of inner power spends (it raises his inner power for good and fills it).
constexpr s32 INNER_POWER_COST = 100;
std::vector<DashboardStep> days() {
    const std::string practice = or_rest(practise(OPENING_ART)).what;
    const std::string body = or_rest(build_up()).what, feet = or_rest(footwork()).what;
    std::vector<DashboardStep> d = days_to(STOP_DATE);
    for (DashboardStep& s : d) {
        if (s.from != s.to || s.from < 36) continue;
        for (walkthrough::HubOrder& o : s.orders)
            if (o.what == practice) o = or_rest(with_the_partners());
        if (s.from >= FRIEND_MET && s.from <= FRIEND_WON)
            s.orders.insert(s.orders.begin(), or_rest(companion_visit(FRIEND)));
        // The training days between the deadline and the friend's call go to inner power: the
        // protagonist's art costs 35 of it, and with what the calendar left him he rested most
        // turns of the main scene for it and fell; three days give him enough for the scene.
        if (s.from > DEADLINE_DATE && s.from < FRIENDS_CALL_DATE)
            for (walkthrough::HubOrder& o : s.orders)
                if (o.what == body || o.what == feet) o = inner_power(INNER_POWER_COST);
    }
    return d;
}

// The events of the calendar, in the order they ask: the route calendars' to the morning after
// turn 65, the ally's choice in the journey, the visitor's quiz, then the friend's call and the
// errand.
std::vector<Decision> decisions() {
    std::vector<Decision> d = decisions_to_the_morning();
    d.push_back({JOURNEY_DATE, Decide::Option, 0, "the ally on map 138: take him along"});
    for (const Decision& q : visitor_quiz()) d.push_back(q);
    for (const Decision& later : std::vector<Decision>{
             {FRIENDS_CALL_DATE, Decide::Option, 0, "the friend's call: go with him"},
             {FRIENDS_CALL_DATE, Decide::Option, 1, "the wanderer: his tale instead of a fight"},
             {ERRAND_DATE, Decide::Option, 0, "the senior brother's errand: go along"},
         })
        d.push_back(later);
    return d;
}

// ---- The journey after turn 112 -----------------------------------------------------------------

// Map 139: the companion's opening, then up the slope round the bands' places to just below the
// stranger's place (a mark on the ground), and onto it: his talk and the token. On to the
// passage, which takes the token and the two of them to map 130; there east to the way into map
// 138, where the ally waits beyond the barrier (onto his place, and he is taken along), back, and
// west round the bands to the way at map 130's west edge into map 131, and onto the place before
// the final pair (saved just short of it): the final fight, then home. The walk lasts until the
// final's closing line (its fight under way is the walk's), so that the medicines kept for the
// friend's call are kept in it.
constexpr s32 JOURNEY_MIDDLE = 130, JOURNEY_END = 131, ALLYS_MAP = 138;
constexpr Target WAY_TO_138 = {-1, 2100, 1500};
constexpr Target BELOW_THE_ALLYS_PLACE = {-1, 543, 260};
constexpr Target ALLYS_PLACE = {-1, 543, 182};
constexpr Target BACK_TO_130 = {-1, 60, 300};
constexpr Target BELOW_THE_STRANGERS_PLACE = {-1, 945, 1330};
constexpr Target STRANGERS_PLACE = {-1, 945, 1248};
constexpr Target PASSAGE = {354};
constexpr Target WAY_TO_131 = {-1, 40, 1200};
constexpr Target SHORT_OF_THE_FINAL_PAIR = {-1, 140, 285};
constexpr Target BEFORE_THE_FINAL_PAIR = {-1, 47, 285};
// The talk's first and last lines, the passage's last, the final's closing line (after its fight),
// and the outro of a lost journey.
constexpr s32 ALLY_SPEAKS = 47009, ALLY_JOINS = 47023, STRANGER_SPEAKS = 24126, TOKEN_GIVEN = 24147,
              PASSAGE_CROSSED = 24152, FINAL_WON = 24165, JOURNEY_LOST = 14569;

const Episode& journey() {
    static const Episode e = {
        JOURNEY_DATE,
        "the journey after turn 112",
        {
            {"the companion's opening lines", Walk::Wait, {}, Until::Quiet},
            {"up to just below the stranger's place", Walk::GoTo, BELOW_THE_STRANGERS_PLACE,
             Until::There},
            {"onto it: the stranger speaks", Walk::HoldToward, STRANGERS_PLACE, Until::Heard,
             STRANGER_SPEAKS},
            {"his talk and the token", Walk::Wait, {}, Until::Heard, TOKEN_GIVEN},
            {"wait until the talk is over", Walk::Wait, {}, Until::Quiet},
            {"click the passage: it takes the token and the two of them through", Walk::TalkTo,
             PASSAGE, Until::Heard, PASSAGE_CROSSED},
            {"on to map 130", Walk::Wait, {}, Until::OnMap, JOURNEY_MIDDLE},
            {"east to the way into map 138", Walk::Enter, WAY_TO_138, Until::OnMap, ALLYS_MAP},
            {"up to just below the ally's place", Walk::GoTo, BELOW_THE_ALLYS_PLACE, Until::There},
            {"onto it: the ally speaks", Walk::HoldToward, ALLYS_PLACE, Until::Heard, ALLY_SPEAKS},
            {"his talk; he is taken along", Walk::Wait, {}, Until::Heard, ALLY_JOINS},
            {"wait until the talk is over", Walk::Wait, {}, Until::Quiet},
            {"back to map 130", Walk::Enter, BACK_TO_130, Until::OnMap, JOURNEY_MIDDLE},
            {"west to the way into map 131", Walk::Enter, WAY_TO_131, Until::OnMap, JOURNEY_END},
            {"up to just short of the final pair's place", Walk::GoTo, SHORT_OF_THE_FINAL_PAIR,
             Until::There},
            {"save the game on the map, before the final", Walk::Save, {}, Until::Saved},
            {"onto the place before the final pair: the final, its fight and its closing line (the "
             "way home plays by itself)",
             Walk::HoldToward, BEFORE_THE_FINAL_PAIR, Until::Heard, FINAL_WON},
        },
    };
    return e;
}

// ---- The friend's call after turn 130 ----------------------------------------------------------

// Map 187: up its north way into the valley (map 185), east round its guards up to the wanderer,
// wherever he roams, and a click on him: the talk with the friend and the stranger, who is asked
// for his tale instead of a fight (a bout follows all the same, its result not counted); the
// closing talk opens the valley's gate and leaves the player beyond it. Then north to the way into
// map 188, up to just below the place of the main scene (saved there), and onto it: its fight,
// the parting and the episode's end.
constexpr s32 VALLEY = 185, MAIN_SCENE_MAP = 188;
constexpr Target VALLEY_WAY = {-1, 550, 15};
constexpr Target WANDERER = {1817};
constexpr Target WAY_TO_188 = {-1, 789, 68};
constexpr Target BELOW_THE_MAIN_SCENE = {-1, 840, 440};
constexpr Target MAIN_SCENE = {-1, 840, 348};
// The wanderer caught, the closing talk's last line, the main scene's first line, the fight
// won's last, the outro of a loss.
constexpr s32 WANDERER_CAUGHT = 56788, VALLEY_TALK_OVER = 56929, MAIN_SCENE_BEGINS = 56980,
              CALL_WON = 57005, CALL_LOST = 57006;

const Episode& friends_call() {
    static const Episode e = {
        FRIENDS_CALL_DATE,
        "the friend's call after turn 130",
        {
            {"up map 187's north way into the valley", Walk::Enter, VALLEY_WAY, Until::OnMap,
             VALLEY},
            {"east round the guards up to the wanderer, wherever he roams, and click him",
             Walk::TalkTo, WANDERER, Until::Heard, WANDERER_CAUGHT},
            {"the talk, his tale and the closing talk",
             Walk::Wait,
             {},
             Until::Heard,
             VALLEY_TALK_OVER},
            {"wait until the talk is over", Walk::Wait, {}, Until::Quiet},
            {"north to the way into map 188", Walk::Enter, WAY_TO_188, Until::OnMap,
             MAIN_SCENE_MAP},
            {"up to just below the place of the main scene", Walk::GoTo, BELOW_THE_MAIN_SCENE,
             Until::There},
            {"save the game on the map, before the main scene", Walk::Save, {}, Until::Saved},
            {"onto the place: the main scene begins (its fight and the parting play by themselves)",
             Walk::HoldToward, MAIN_SCENE, Until::Heard, MAIN_SCENE_BEGINS},
        },
    };
    return e;
}

// ---- The errand after turn 135 ------------------------------------------------------------------

// Map 100: the opening, and the first band's fight, which plays by itself. This calendar's
// protagonist (trained as the route calendars train him, inner power untrained) and the companion
// stand two against five; beside her he often wins it (the balance tool measures it at turn 138),
// so he loses it on purpose, which ends the errand there; the way on to the second band on map 101
// is not reached. The errand won is the errand-won calendar's (errand_won_plan.cpp).

const Episode& errand() {
    static const Episode e = {
        ERRAND_DATE,
        "the errand after turn 135",
        {{"the opening and the first band's fight, lost: the errand ends",
          Walk::Wait,
          {},
          Until::Dashboard}},
    };
    return e;
}

} // namespace

const Plan& companions_plan() {
    static const Plan companions = [] {
        // After the contest the lines route 1 hears to town A's day; the journey's intro with the
        // companion's regard won, the visitor's quiz all right before turn 117, the friend's call's
        // intro (his regard won), the errand's intro and the companion's readiness (her regard
        // won).
        std::vector<s32> lines = lines_to_the_contest();
        for (s32 line : {CONTEST_OPENED, CONTEST_RESULTS, FINAL_LOST, JOURNEY_WITH_COMPANION,
                         QUIZ_ALL_RIGHT, FRIENDS_CALL_INTRO, ERRAND_INTRO, COMPANION_READY})
            lines.push_back(line);
        Plan p{
            "companions",
            opening_first_day(),
            days(),
            decisions(),
            STOP_DATE,
            {morning_on_the_home_map(), contest(), city(), town_a(), journey(), deadline(),
             friends_call(), errand()},
            {outcomes::CONTEST_FINAL_LOST,
             outcomes::CITY_TRIALS_NOT_TAKEN,
             outcomes::TOWN_A_NO_GIFT,
             {JOURNEY_DATE,
              JOURNEY_FLAG,
              JOURNEY_WON,
              "the journey after turn 112: the final won",
              {FINAL_WON}},
             outcomes::DEADLINE_CLOSED_BY_THE_CLOCK,
             {FRIENDS_CALL_DATE,
              FRIENDS_CALL_FLAG,
              CALL_MAIN_FIGHT_WON,
              "the friend's call after turn 130: the main scene's fight won",
              {CALL_WON}},
             {ERRAND_DATE,
              ERRAND_FLAG,
              ERRAND_FIRST_FIGHT_LOST,
              "the errand after turn 135: the first band's fight lost",
              {ERRAND_LOST}}},
        };
        p.lines_heard = lines;
        p.meetings = {
            morning_battles(),
            {70, "the scene after turn 70: its bout"},
            contest_bouts(),
            {TOWN_A_DATE, "town A: the fight of 11:00"},
            {JOURNEY_DATE, "the journey: the final on map 131"},
            {DEADLINE_DATE, "after turn 120: the episode's fight"},
            {FRIENDS_CALL_DATE, "the friend's call: the stranger's bout and the main scene's fight",
             2},
            {ERRAND_DATE, "the errand: the first band's fight"},
        };
        // The two won fights are chance: each is played again from the map's save before it, at
        // most twice the most plays any of the seeds 0-24 has taken.
        constexpr s32 PLAYS = 6;
        // Beside the companion the errand's first fight may be won now and then: this calendar
        // loses it on purpose, from the companion's readiness on.
        p.lose_from = COMPANION_READY;
        // The journey's final is mostly won by the ally whether the protagonist stands or falls,
        // yet it took the bag's medicines 1250, and the friend's call's main scene then began
        // with none (its list held only medicines for inner power) and was lost again and again.
        // Two are kept through the final and the stranger's bout for the main scene; with all
        // three kept from the final, the final itself was lost again and again.
        p.kept.push_back({JOURNEY_DATE, CARRIED_MEDICINE, MEDICINES_KEPT, FINAL_WON,
                          "medicines 1250 kept through the journey's final for the friend's call"});
        p.kept.push_back({FRIENDS_CALL_DATE, CARRIED_MEDICINE, MEDICINES_KEPT, MAIN_SCENE_BEGINS,
                          "medicines 1250 kept through the stranger's bout for the main scene"});
        p.retries = {{JOURNEY_LOST, 1, PLAYS, "the journey's final"},
                     {CALL_LOST, 1, PLAYS, "the friend's call's main scene"}};
        return town_a_gifts::played_through(p);
    }();
    return companions;
}
