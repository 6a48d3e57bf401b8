// The aiming skill (skill 18) and the bait item 1880, earned at the city's aiming station in the
// free days between the tournament's two special bouts.

#include "tests/walkthrough/tournament_aim.h"

#include "tests/walkthrough/tournament_places.h"

namespace tournament {

// The aiming station of map 231 (object 1920, a place on the ground that answers a click).
constexpr Target AIMING_STATION = {1920};
// Keeper 1019's goods: the aiming tool 2213 (tool 3, 20 damage a shot) and the ammunition 2200,
// one piece a shot.
using walkthrough::items::AIMING_TOOL, walkthrough::items::AMMUNITION;
constexpr s32 DAY_AFTER_THE_BOUT = 6;

// The night game of map 251 wants skill 18 at 50 or more: its damage (skill / 5) and its two shots
// in the air against the spots' healing. With a bar of 260 (hp 520) the games player wins 20 duels
// of 20 at 50, 55, 60 and 67, 15 of 20 at 45 and none at 40; three games here give 67, a margin
// for a duel that must be won. Away from the hub every point of a kill at the station is a point of
// skill 18's experience, and a score of 330 or more adds 300: with tool 2213 a game of 100 seconds
// scores about 1,100 on some 320 shots, so three games raise skill 18 from 0 to about 66 (1,300
// experience is 40, 3,100 is 60, 5,800 is 80). Item 1880 comes with each game's kills of kinds 2
// and 6 (n), n x 2 x skill 18 / 200: about 60 in the three. A thousand pieces of ammunition and
// the tool cost 2,080 money; each game 100 stamina and an hour of the clock.
std::vector<FieldStep> the_aiming_skill() {
    return {
        // Day 6: the player wakes on the travel map.
        {"stand until day 6", Walk::Wait, {}, Until::Day, DAY_AFTER_THE_BOUT},
        {"across the travel map to the city", Walk::Enter, TO_THE_CITY, Until::OnMap, CITY},
        {"to the door of keeper 1019's shop", Walk::Enter, TO_SHOP_14, Until::OnMap, SHOP_14},
        {.what = "keeper 1019: buy the aiming tool 2213 and a thousand pieces of ammunition",
         .walk = Walk::Buy,
         .target = KEEPER_1019,
         .until = Until::Bought,
         .buy = shopping_list({{AIMING_TOOL, 1}, {AMMUNITION, 1000}})},
        {"out of the shop", Walk::Enter, OUT_OF_SHOP_14, Until::OnMap, CITY},
        {"to the city's gate to map 231", Walk::Enter, CITY_TO_EAST_QUARTER, Until::OnMap,
         CITY_EAST_QUARTER},
        {"the aiming station: a game", Walk::TalkTo, AIMING_STATION, Until::Played},
        {"a second game", Walk::TalkTo, AIMING_STATION, Until::Played},
        {"a third game", Walk::TalkTo, AIMING_STATION, Until::Played},
        {"back to the city", Walk::Enter, EAST_QUARTER_TO_CITY, Until::OnMap, CITY},
        {"through the city to its south gate, out to the travel map", Walk::Enter, CITY_SOUTH_GATE,
         Until::OnMap, TRAVEL_MAP},
    };
}

// On the travel map the gate of map 80, where person 2317 (object 2317) opens the catch spot
// (object 2318, a place on the ground that answers a click) by his talk (27356-27365); the spot's
// game takes item 1880 as bait, one a cast, on which the strongest catch (item 1843, 4000) bites
// anywhere; map 80's way back to the travel map.
constexpr Target TO_MAP_80 = {-1, 1341, 948};
constexpr Target OUT_OF_MAP_80 = {-1, 118, 1032};
constexpr Target PERSON_2317 = {2317};
constexpr Target MAP_80_CATCH_SPOT = {2318};
constexpr s32 MAP_80 = 80, PERSON_2317_DONE = 27365;

// The morning after the night game (the travel map, where its night leaves the player), with the
// rod 2232 bought on the catch's day and skill 19 above 50: one game on item 1880 at map 80, some
// five catches of the strongest kind (the games player tires it out within the fight's fifty
// seconds), done by about 9:00.
std::vector<FieldStep> the_catch_of_map_80() {
    return {
        {"stand until the next morning", Walk::Wait, {}, Until::DayPasses},
        {"across the travel map to map 80", Walk::Enter, TO_MAP_80, Until::OnMap, MAP_80},
        {"person 2317: his talk opens the catch spot", Walk::TalkTo, PERSON_2317, Until::Heard,
         PERSON_2317_DONE},
        {"the catch spot: a game on bait 1880", Walk::TalkTo, MAP_80_CATCH_SPOT, Until::Played},
        {"out to the travel map", Walk::Enter, OUT_OF_MAP_80, Until::OnMap, TRAVEL_MAP},
    };
}

} // namespace tournament
