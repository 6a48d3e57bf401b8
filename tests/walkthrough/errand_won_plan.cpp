// The walkthrough's errand won: the strength calendar from turn 120 with a day's work beside the
// two sparring partners (persons 203 and 204) on the eleven turns after the deadline's episode,
// which brings person 204's regard from the 50 the calendar has by then to the 70 her errand after
// turn 135 asks; the errand taken and walked on maps 100 and 101: the first band's fight plays by
// itself on map 100, then the protagonist walks on by the way in the north-east to map 101 and onto
// the second band's place, where the final fight, the closing talk and the companion's gifts
// follow. The run stops at the first dashboard after the errand. A fight of the errand lost is
// chance (how the first leaves the protagonist decides much of the second): the days from turn 120
// are played again from the game saved on map 186 in the deadline's episode after turn 120, the
// last map before the errand.
//
// The medicine carried into the errand: the deadline's fights after turn 120 spend most of the
// bag's medicines 1250, and the partners' days cook none, so the errand was reached with one at
// most, healing nothing between its two fights. The market is visited on every day from the
// partners' first to the errand's eve (it spends no turn) for the ingredients not yet held, and the
// eve's turn cooks the best medicine they make, whatever the stamina gauge shows (the partners'
// days empty it on some seeds, and a guard on it had the eve rest, the errand fought without a
// medicine); in the errand, both fights take one at half the hp panel. The first band's fight is
// where the errand is lost most (its five against the protagonist and the companion), so no piece
// is kept back through it for the final. The medicines do not decide the errand, though; fighter
// 12's art is set so that the trained protagonist wins it (data/roster_content.cpp).

#include "tests/walkthrough/calendar_parts.h"
#include "tests/walkthrough/plan.h"

#include <algorithm>

namespace {

using namespace calendar_parts;
using walkthrough::or_rest;

// The deadline's episode after turn 120 takes three turns; the partners' days follow to the eve
// of the errand (each +2, from 50 at turn 120).
constexpr s32 PARTNERS_FROM = DEADLINE_DATE + 3, PARTNERS_TO = 133;
// The errand's eve, the turn after the partners' days: a medicine cooked.
constexpr s32 COOKING_DATE = PARTNERS_TO + 1;
constexpr s32 STOP_DATE = ERRAND_DATE + 3; // the errand takes three turns
// The errand's closing after the final fight.
constexpr s32 CLOSING[] = {59693, 59698, 59699, 59694, 59695};
// The map's save.
constexpr s32 MAP_SLOT = 1;
// The companion's line after the first band's fight is won: the medicines kept back until it
// (none), and the share of the hp panel (percent) at which the errand's fights take one.
constexpr s32 FIRST_FIGHT_WON = 59654, KEPT_FOR_THE_FINAL = 0, HEAL_AT_BELOW = 50;
// Cooking: the best hp medicine whose recipe is known and whose ingredients are held (known list
// 14: the item less 1200), as the strength calendar cooks; a rest when nothing can be cooked. It
// takes its stamina whatever the gauge shows, without the injury that an activity spending stamina
// from an emptied gauge may bring, and a battle reads no stamina.
walkthrough::HubOrder cook_medicine() {
    return or_rest(walkthrough::cook({53, 63, 57, 50}));
}

// The deadline's episode after turn 120 (map 186, closed by the clock at 11:00), with the game
// saved on its map first.
Episode deadline_saved() {
    Episode e = deadline();
    e.steps.insert(
        e.steps.begin(),
        {"save the game on the map, before the days to the errand", Walk::Save, {}, Until::Saved});
    return e;
}

// Map 100's way into map 101 (a portal in the north-east) and the second band's place on map 101.
using walkthrough::ways::ON_BEYOND_THE_FAR_SHORE;
constexpr Target SECOND_BANDS_PLACE = {-1, 1376, 1036};

const Episode& errand() {
    static const Episode e = {
        ERRAND_DATE,
        "the errand after turn 135",
        {
            {"the opening and the first band's fight (it plays by itself), to the companion's line",
             Walk::Wait,
             {},
             Until::Heard,
             FIRST_FIGHT_WON},
            {"the companion's walk back", Walk::Wait, {}, Until::Quiet},
            {"north-east across map 100 to the way into map 101", Walk::GoTo,
             ON_BEYOND_THE_FAR_SHORE, Until::OnMap, walkthrough::maps::BEYOND_THE_FAR_SHORE},
            {"onto the second band's place: the final fight, the closing talk and the gifts",
             Walk::GoTo, SECOND_BANDS_PLACE, Until::Dashboard},
        },
    };
    return e;
}

} // namespace

const Plan& errand_won_plan() {
    static const Plan plan = [] {
        Plan p = strength_plan();
        p.name = "errand-won";
        p.stop_date = STOP_DATE;
        p.route = 0; // the calendar's end is not reached
        const walkthrough::HubOrder market = walkthrough::market_buy({}, MEDICINE_INGREDIENTS);
        for (s32 date = PARTNERS_FROM; date <= PARTNERS_TO; ++date) {
            const walkthrough::HubOrder partners = or_rest(with_the_partners());
            p.dashboard.push_back({date, date, {walkthrough::or_else(market, partners), partners}});
        }
        p.dashboard.push_back({COOKING_DATE,
                               COOKING_DATE,
                               {walkthrough::or_else(market, cook_medicine()), cook_medicine()}});
        // The route calendar's answer to the errand (not this time) gives way to going along; the
        // calendar's later questions are not reached.
        std::erase_if(p.decisions, [](const Decision& d) { return d.date >= ERRAND_DATE; });
        p.decisions.push_back(
            {ERRAND_DATE, Decide::Option, 0, "the senior brother's errand: go along"});
        std::sort(p.decisions.begin(), p.decisions.end(),
                  [](const Decision& a, const Decision& b) { return a.date < b.date; });
        std::erase_if(p.episodes, [](const Episode& e) {
            return e.date == DEADLINE_DATE || e.date >= ERRAND_DATE;
        });
        p.episodes.push_back(deadline_saved());
        p.episodes.push_back(errand());
        std::erase_if(p.outcomes, [](const EpisodeOutcome& o) { return o.date >= ERRAND_DATE; });
        p.outcomes.push_back({ERRAND_DATE,
                              ERRAND_FLAG,
                              ERRAND_WON,
                              "the errand after turn 135: both bands' fights won",
                              {std::begin(CLOSING), std::end(CLOSING)}});
        // The lines from turn 120 on that the run checks: the errand's.
        p.lines_heard = {ERRAND_INTRO, COMPANION_READY};
        p.lines_heard.insert(p.lines_heard.end(), std::begin(CLOSING), std::end(CLOSING));
        std::erase_if(p.meetings, [](const Meeting& m) { return m.date >= ERRAND_DATE; });
        p.meetings.push_back({ERRAND_DATE, "the errand: the first band's fight"});
        p.meetings.push_back({ERRAND_DATE, "the errand: the second band's fight"});
        p.kept.push_back({ERRAND_DATE, CARRIED_MEDICINE, KEPT_FOR_THE_FINAL, FIRST_FIGHT_WON,
                          "medicines 1250 taken at half the hp panel in both fights",
                          HEAL_AT_BELOW});
        constexpr s32 PLAYS = 16;
        p.retries.push_back({ERRAND_LOST, MAP_SLOT, PLAYS, "the errand's fights"});
        return p;
    }();
    return plan;
}
