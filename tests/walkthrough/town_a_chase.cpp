// Town A's day after turn 100 with the northern chase: after the talk on map 193 and the way up to
// map 183 opened, the protagonist steps into the scene in the street's north where a figure lets
// a thing fall, picks it up, hears the seller by the outskirts' way out, and steps there again to
// chase the figure into map 121. Two marks of that room open a hidden passage to map 191 and on to
// map 190, where stepping up to the figure starts the duel. The day is then waited out to its
// close at 15:00.

#include "tests/walkthrough/town_a_chase.h"

#include "tests/walkthrough/calendar_parts.h"

namespace town_a_chase {

using calendar_parts::TOWN_A_DATE;

namespace {

// Maps of the chase: the street, the room behind the north-east door, the passage and the duel's
// ground.
using walkthrough::maps::TOWN_A_STREET;
constexpr s32 NORTH_ROOM = 121, PASSAGE = 191, DUEL_GROUND = 190;

// The spot in the street's north where the scene begins (and later the chase), and a place below
// it to step up from.
constexpr Target NORTH_SPOT = {-1, 2668, 683}, BELOW_THE_NORTH_SPOT = {-1, 2668, 730};
constexpr Target FALLEN_THING = {468};
using walkthrough::persons::TOWN_A_SELLER;
constexpr Target INTO_NORTH_ROOM = {-1, 3114, 1026};
// Map 121's two marks: the first shows the second, which opens the passage.
constexpr Target FIRST_MARK = {473}, SECOND_MARK = {472};
constexpr Target INTO_THE_PASSAGE = {-1, 240, 116};
constexpr Target ON_TO_THE_DUEL = {-1, 151, 204};
// The spot on map 190 that brings the figure out for the duel.
constexpr Target DUEL_SPOT = {-1, 395, 301};

// Lines that close each part of the chase.
constexpr s32 FALL_SCENE_OVER = 58365, THING_PICKED_UP = 58358, SELLER_TOLD = 58412,
              CHASE_OVER = 25624, FIRST_MARK_SEEN = 58422, PASSAGE_ASKED = 58431,
              DUEL_BEGINS = 58471;
// The figure's line after a won duel.
constexpr s32 DUEL_WON = 58473;
// The story flag the duel writes: 1 fought.
constexpr s32 DUEL_FLAG = 83;

std::vector<FieldStep> the_chase() {
    return {
        {"up to the street's north", Walk::GoTo, BELOW_THE_NORTH_SPOT, Until::There},
        {"onto the spot: the figure's fall scene", Walk::HoldToward, NORTH_SPOT, Until::Heard,
         FALL_SCENE_OVER},
        {"wait until the scene is over", Walk::Wait, {}, Until::Quiet},
        {"the fallen thing: picked up", Walk::TalkTo, FALLEN_THING, Until::Heard, THING_PICKED_UP},
        {"wait until the talk is over", Walk::Wait, {}, Until::Quiet},
        {"the seller by the outskirts' way: what the thing means", Walk::TalkTo, TOWN_A_SELLER,
         Until::Heard, SELLER_TOLD},
        {"wait until the talk is over", Walk::Wait, {}, Until::Quiet},
        {"back up to the street's north", Walk::GoTo, BELOW_THE_NORTH_SPOT, Until::There},
        {"onto the spot: the figure runs", Walk::HoldToward, NORTH_SPOT, Until::Heard, CHASE_OVER},
        {"wait until the chase is over", Walk::Wait, {}, Until::Quiet},
        {"into the north-east house", Walk::Enter, INTO_NORTH_ROOM, Until::OnMap, NORTH_ROOM},
        {"the room's first mark", Walk::TalkTo, FIRST_MARK, Until::Heard, FIRST_MARK_SEEN},
        {"wait until the remark is over", Walk::Wait, {}, Until::Quiet},
        {"the second mark: the passage opened", Walk::TalkTo, SECOND_MARK, Until::Heard,
         PASSAGE_ASKED},
        {"wait until the passage is open", Walk::Wait, {}, Until::Quiet},
        {"into the passage", Walk::Enter, INTO_THE_PASSAGE, Until::OnMap, PASSAGE},
        {"on through it", Walk::Enter, ON_TO_THE_DUEL, Until::OnMap, DUEL_GROUND},
        {"up to the figure: the talk and the duel", Walk::HoldToward, DUEL_SPOT, Until::Heard,
         DUEL_BEGINS},
        {"the duel and the talk after it, back in the street",
         Walk::Wait,
         {},
         Until::OnMap,
         TOWN_A_STREET},
        {"wait until the field is the player's again", Walk::Wait, {}, Until::Quiet},
    };
}

std::vector<Answer> answers() {
    return {
        {PASSAGE_ASKED, Decide::Option, 0, "the second mark: open the passage"},
        {58458, Decide::Option, 0, "the figure's offer to part without a fight: the duel"},
    };
}

} // namespace

const Episode& town_a_day() {
    static const Episode e = [] {
        // The calendars' day: its steps to the way up to map 183 opened, then the chase, then its
        // last step, the wait for the close.
        const Episode& waited = calendar_parts::town_a();
        Episode d = {TOWN_A_DATE, "town A's day after turn 100, with the northern chase", {}};
        for (size_t i = 0; i + 1 < waited.steps.size(); ++i) d.steps.push_back(waited.steps[i]);
        for (FieldStep& s : the_chase()) d.steps.push_back(std::move(s));
        d.steps.push_back(waited.steps.back());
        return d;
    }();
    return e;
}

Plan with_the_chase(Plan p) {
    for (Episode& e : p.episodes)
        if (e.date == TOWN_A_DATE) e = town_a_day();
    // The duel's outcome, beside the day's own.
    auto day = p.outcomes.begin();
    while (day != p.outcomes.end() && day->date <= TOWN_A_DATE) ++day;
    p.outcomes.insert(day, {TOWN_A_DATE,
                            DUEL_FLAG,
                            1,
                            "town A after turn 100: the duel fought",
                            {DUEL_BEGINS, DUEL_WON}});
    // The duel comes after the fight of 11:00.
    auto fight = p.meetings.begin();
    while (fight != p.meetings.end() &&
           !(fight->date == TOWN_A_DATE && fight->game == Minigame::None))
        ++fight;
    p.meetings.insert(fight == p.meetings.end() ? fight : fight + 1,
                      {TOWN_A_DATE, "town A: the duel on map 190"});
    const std::vector<Answer> chase = answers();
    p.book.insert(p.book.end(), chase.begin(), chase.end());
    return p;
}

} // namespace town_a_chase
