// The aiming skill (skill 18) and the bait item 1880, earned at the city's aiming station in the
// free days between the tournament's two special bouts.

#include "tests/walkthrough/tournament.h"

namespace tournament {

// The city's gate to map 231 and map 231's way back; the aiming station there (object 1920, a
// place on the ground that answers a click).
constexpr Target TO_MAP_231 = {-1, 5600, 1300};
constexpr Target MAP_231_TO_THE_CITY = {-1, 80, 1600};
constexpr Target AIMING_STATION = {1920};
constexpr s32 MAP_231 = 231;
// Keeper 1019's goods: the aiming tool 2213 (tool 3, 20 damage a shot) and the ammunition 2200,
// one piece a shot.
constexpr s32 AIMING_TOOL = 2213, AMMUNITION = 2200;
constexpr s32 DAY_AFTER_THE_BOUT = 6;

// The night game of map 251 wants skill 18 at 60: its damage (skill / 5) and its two shots in the
// air against the spots' healing; there the games player wins every duel, at 50 half of them and
// at 40 none. Away from the hub every point of a kill at the station is a point of skill 18's
// experience, and a score of 330 or more adds 300: with tool 2213 a game of 100 seconds scores
// about 1,100 on some 320 shots, so three games raise skill 18 from 0 to about 66 (1,300
// experience is 40, 3,100 is 60, 5,800 is 80). Item 1880 comes with each game's kills of kinds 2
// and 6 (n), n x 2 x skill 18 / 200: about 60 in the three. A thousand pieces of ammunition and
// the tool cost 2,080 money; each game 100 stamina and an hour of the clock.
std::vector<FieldStep> the_aiming_skill() {
    return {
        // Day 6: the player wakes on the travel map.
        {"stand until day 6", Walk::Wait, {}, Until::Day, DAY_AFTER_THE_BOUT},
        {"across the travel map to the city", Walk::Enter, TO_THE_CITY, Until::OnMap, CITY},
        {"to the door of keeper 1019's shop", Walk::Enter, TO_SHOP_14, Until::OnMap, SHOP_14},
        {"keeper 1019: buy the aiming tool 2213 and a thousand pieces of ammunition", Walk::Buy,
         KEEPER_1019, Until::Bought, 0, 0, shopping_list({{AIMING_TOOL, 1}, {AMMUNITION, 1000}})},
        {"out of the shop", Walk::Enter, OUT_OF_SHOP_14, Until::OnMap, CITY},
        {"to the city's gate to map 231", Walk::Enter, TO_MAP_231, Until::OnMap, MAP_231},
        {"the aiming station: a game", Walk::TalkTo, AIMING_STATION, Until::Played},
        {"a second game", Walk::TalkTo, AIMING_STATION, Until::Played},
        {"a third game", Walk::TalkTo, AIMING_STATION, Until::Played},
        {"back to the city", Walk::Enter, MAP_231_TO_THE_CITY, Until::OnMap, CITY},
        {"through the city to its south gate, out to the travel map", Walk::Enter, CITY_SOUTH_GATE,
         Until::OnMap, TRAVEL_MAP},
    };
}

} // namespace tournament
