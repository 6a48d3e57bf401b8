// The chase after turn 120, won. The gathering on map 186 waits at its south-west corner; the spot
// at the corner's edge disperses it and sets the clock back to 9:00, which leaves two hours until
// 11:00 closes the episode in defeat. Up the ground to where the two leaders meet: the protagonist
// takes the first leader on and beats him, and goes on to the man who waits on map 173 (map 186's
// north-east way to map 174, then that map's north way, no longer kept). There the two of them
// beat the two attackers, and the man joins the party; back on map 186 the meeting ground holds
// the last fight, the two leaders against the protagonist and the man beside him. Its win closes
// the episode well. Before each fight the game is saved on the map; a fight lost closes the
// episode at once, and the plan then loads that save and fights again.

#include "tests/walkthrough/chase_won.h"

#include "tests/walkthrough/calendar_parts.h"

namespace calendar_parts {

using namespace walkthrough;

namespace {

// Map 186: the spot at the corner where the gathering waits (a mark on the ground by the map's
// west edge), open ground below the meeting ground, and the meeting ground itself, aimed a little
// past its middle (a walk stops a few steps short of its goal, and the ground is small); the way
// to map 174 at the north-east.
constexpr Target GATHERING_SPOT = {-1, 8, 1500};
constexpr Target BELOW_THE_MEETING_GROUND = {-1, 266, 660};
using walkthrough::ways::LEADERS_MEETING_GROUND;
constexpr Target WAY_TO_174 = {-1, 1232, 408};
// Map 174: its north way to map 173 and its west way back to map 186.
constexpr Target WAY_TO_173 = {-1, 264, 152};
constexpr Target WAY_BACK_TO_186 = {-1, 166, 302};
// Map 173: open ground below the spot where the man is met (a mark on the ground north-east of
// him), the spot itself, aimed a little past its middle, and the way back.
constexpr Target BELOW_THE_MANS_SPOT = {-1, 407, 240};
constexpr Target THE_MANS_SPOT = {-1, 407, 188};
constexpr Target WAY_BACK_TO_174 = {-1, 462, 253};
constexpr s32 GATHERING = 186, FOUR = 174, THE_MANS_MAP = 173;
// The man's last line after the fight beside him (he joins at once).
constexpr s32 MAN_JOINS = 59609;

} // namespace

const Episode& chase_won() {
    static const Episode e = {
        DEADLINE_DATE,
        "the chase after turn 120, won",
        {
            {"onto the spot by the gathering: it disperses and the clock goes back to 9:00",
             Walk::GoTo, GATHERING_SPOT, Until::SaidAgain},
            {"up the ground to below the meeting ground", Walk::GoTo, BELOW_THE_MEETING_GROUND,
             Until::There},
            {"save the game on the map before the first fight", Walk::Save, {}, Until::Saved},
            {"onto the meeting ground: the leaders' talk; take the first leader on and beat him, "
             "then go on to the man of map 173",
             Walk::GoTo, LEADERS_MEETING_GROUND, Until::SaidAgain},
            {"to the north-east way, out to map 174", Walk::Enter, WAY_TO_174, Until::OnMap, FOUR},
            {"through its north way, no longer kept, to map 173", Walk::Enter, WAY_TO_173,
             Until::OnMap, THE_MANS_MAP},
            {"save the game on the map before the fight beside the man",
             Walk::Save,
             {},
             Until::Saved},
            {"up to below the spot where the man is met", Walk::GoTo, BELOW_THE_MANS_SPOT,
             Until::There},
            {"onto it: the attackers come; the fight beside the man, and he joins", Walk::GoTo,
             THE_MANS_SPOT, Until::Heard, MAN_JOINS},
            {"wait until he has joined", Walk::Wait, {}, Until::Quiet},
            {"back to map 174", Walk::Enter, WAY_BACK_TO_174, Until::OnMap, FOUR},
            {"back to map 186", Walk::Enter, WAY_BACK_TO_186, Until::OnMap, GATHERING},
            {"across the ground to below the meeting ground", Walk::GoTo, BELOW_THE_MEETING_GROUND,
             Until::There},
            {"save the game on the map before the last fight", Walk::Save, {}, Until::Saved},
            {"onto the meeting ground: the two leaders; the last fight, the gathering's thanks, a "
             "visitor, and the episode's close",
             Walk::GoTo, LEADERS_MEETING_GROUND, Until::Dashboard},
        },
    };
    return e;
}

std::vector<Decision> chase_decisions() {
    return {
        {DEADLINE_DATE, Decide::Saying, 59576, "the confrontation: take the first leader on"},
        {DEADLINE_DATE, Decide::Saying, 59552, "after his defeat: on to the man of map 173"},
    };
}

} // namespace calendar_parts
