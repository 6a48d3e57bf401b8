// The errand of map 44 on route 1's tournament walk: the story of maps 110 and 206 (story flag 34)
// wants item 2394, which the figure of map 251 gives for the night aiming game only to a player
// who holds item 2217; person 2320 of map 44 gives item 2217 for items 2391 and 2392.

#include "tests/walkthrough/tournament_story.h"

#include "tests/walkthrough/tournament_places.h"

namespace tournament {

// Town A's way to its outskirts (map 182), the outskirts' way up to map 183 (a door the town's
// episode opened), and the ways back.
using walkthrough::maps::TOWN_A_OUTSKIRTS, walkthrough::maps::TOWN_A_UPPER_GROUND;
using walkthrough::ways::DOWN_TO_THE_OUTSKIRTS, walkthrough::ways::OUTSKIRTS_TO_TOWN_A,
    walkthrough::ways::TOWN_A_TO_THE_OUTSKIRTS, walkthrough::ways::UP_TO_THE_GROUND;
// The home region's way to map 44, where person 2320 walks to and fro, and the way back.
constexpr Target TO_MAP_44 = {-1, 4800, 2600};
constexpr Target OUT_OF_MAP_44 = {-1, 320, 460};
constexpr Target PERSON_2320 = {2320};
constexpr s32 MAP_44 = 44;
// In town A the keeper of shop 35 (object 454), who buys medicines, and a place before him within
// his reach; the merchant (object 2328) who sells item 2392 for 20000.
constexpr Target KEEPER_454 = {454};
constexpr Target BEFORE_KEEPER_454 = {-1, 1600, 1290};
constexpr Target MERCHANT = {2328};
// The city's east gate to map 231, where object 1112 stands, and the way back.
using walkthrough::persons::KNOWER;
// The travel map's gate of map 80, where person 2317 stands by the catch spot, and the way back;
// the gate of map 251, whose figure (object 2329) offers the night aiming game to a player who
// holds item 2217.
constexpr Target TO_MAP_251 = {-1, 1330, 226};
constexpr Target FIGURE_OF_MAP_251 = {2329};
constexpr Target OUT_OF_MAP_251 = {-1, 1296, 668};
constexpr s32 MAP_251 = 251;
// The night game is won at the first try by the skill of day 6 (50 or more wins every duel the
// games player was measured on); a few more are allowed for a loss all the same.
constexpr s32 NIGHT_GAMES_AT_MOST = 3;
// The medicines sold (worth 2000 each to the keeper) for the merchant's price of item 2392.
using walkthrough::items::MEDICINE;
constexpr s32 MERCHANTS_PRICE = 20000;
// What the errand trades: item 2392 bought, items 2391 and 2392 given to person 2320 for 2217.
constexpr s32 ITEM_2391 = 2391, ITEM_2392 = 2392, ITEM_2217 = 2217;
// The greetings' choices: the keeper's offers selling first, the merchant's buying first.
constexpr s32 KEEPER_454_SELL = 25953, MERCHANT_BUY = 27471;
// The lines: the meeting of map 183 closed, person 2320's errand told, object 1112's tale and its
// thanks for what it was shown (item 2391 given), person 2320's thanks (item 2217 given).
constexpr s32 MEETING_CLOSED = 27397, ERRAND_TOLD = 27431, TALE_OF_1112 = 27453,
              ITEM_2391_GIVEN = 27461, ITEM_2217_GIVEN = 27491, NIGHT_GAME_WON = 27526;

std::vector<Answer> the_errand_of_map_44_answers() {
    return {
        {KEEPER_454_SELL, Decide::Option, 0, "the greeting of shop 35's keeper: to sell"},
        {MERCHANT_BUY, Decide::Option, 0, "the merchant's item 2392: bought"},
    };
}

// After the catch (day 19, by 14:00, in the city) the protagonist holds about 10,000 money and
// 25 medicines 1253. The merchant's 20000 take five or six of the medicines sold to the keeper of
// shop 35 (2000 each): the fewest that make the sum, the rest kept for the tournament's fights.
// From the inn at 7:00 the walk takes one day: the meeting by 8:00, person 2320's errand by 9:00,
// item 2392 by 10:00, object 1112 at 10:00, item 2217 at 12:00, person 2317 and the night aiming
// game by 14:00.
std::vector<FieldStep> the_errand_of_map_44() {
    return {
        // Person 1's errand is over in the morning on map 195; the night puts the player on the
        // travel map. The meeting of map 183 (flag 31 set on day 3) opens person 2320's errand.
        {"stand until the night puts the player on the travel map",
         Walk::Wait,
         {},
         Until::OnMap,
         TRAVEL_MAP},
        {"across the travel map to town A", Walk::Enter, TO_TOWN_A, Until::OnMap, TOWN_A_STREET},
        {"through town A to the way to its outskirts", Walk::Enter, TOWN_A_TO_THE_OUTSKIRTS,
         Until::OnMap, TOWN_A_OUTSKIRTS},
        {"up the outskirts to map 183", Walk::Enter, UP_TO_THE_GROUND, Until::OnMap,
         TOWN_A_UPPER_GROUND},
        {"the meeting of map 183", Walk::Wait, {}, Until::Heard, MEETING_CLOSED},
        {"wait until it is over", Walk::Wait, {}, Until::Quiet},
        {"down to the outskirts", Walk::Enter, DOWN_TO_THE_OUTSKIRTS, Until::OnMap,
         TOWN_A_OUTSKIRTS},
        {"back to town A", Walk::Enter, OUTSKIRTS_TO_TOWN_A, Until::OnMap, TOWN_A_STREET},
        // The medicines sold while the player is in town A.
        {"up to the keeper of shop 35", Walk::GoTo, BEFORE_KEEPER_454, Until::There},
        {.what = "the keeper of shop 35: sell medicines until the money is 20000",
         .walk = Walk::Sell,
         .target = KEEPER_454,
         .until = Until::Sold,
         .value = MERCHANTS_PRICE,
         .buy = shopping_list({{MEDICINE, 8}})},
        {"through town A to its gate", Walk::Enter, TOWN_A_SOUTH_GATE, Until::OnMap, TRAVEL_MAP},
        {"across the travel map to the home region", Walk::Enter, TO_THE_HOME_REGION, Until::OnMap,
         HOME_REGION},
        {"to the home region's way to map 44", Walk::Enter, TO_MAP_44, Until::OnMap, MAP_44},
        {"person 2320: his errand", Walk::TalkTo, PERSON_2320, Until::Heard, ERRAND_TOLD},
        {"back to the home region", Walk::Enter, OUT_OF_MAP_44, Until::OnMap, HOME_REGION},
        {"to the home region's gate", Walk::Enter, HOME_REGION_TO_THE_TRAVEL_MAP, Until::OnMap,
         TRAVEL_MAP},
        {"across the travel map to town A", Walk::Enter, TO_TOWN_A, Until::OnMap, TOWN_A_STREET},
        {.what = "the merchant: item 2392 for 20000",
         .walk = Walk::TalkTo,
         .target = MERCHANT,
         .until = Until::SaidAgain,
         .price = MERCHANTS_PRICE,
         .gets = {ITEM_2392}},
        {"through town A to its gate", Walk::Enter, TOWN_A_SOUTH_GATE, Until::OnMap, TRAVEL_MAP},
        {"across the travel map to the city", Walk::Enter, TO_THE_CITY, Until::OnMap, CITY},
        {"through the city to its east gate, to map 231", Walk::Enter, CITY_TO_EAST_QUARTER,
         Until::OnMap, CITY_EAST_QUARTER},
        {"object 1112: its tale", Walk::TalkTo, KNOWER, Until::Heard, TALE_OF_1112},
        {"object 1112, shown item 2393: item 2391", Walk::TalkTo, KNOWER, Until::Heard,
         ITEM_2391_GIVEN},
        {"back to the city", Walk::Enter, EAST_QUARTER_TO_CITY, Until::OnMap, CITY},
        {"through the city to its south gate, out to the travel map", Walk::Enter, CITY_SOUTH_GATE,
         Until::OnMap, TRAVEL_MAP},
        {"across the travel map to the home region", Walk::Enter, TO_THE_HOME_REGION, Until::OnMap,
         HOME_REGION},
        {"to the home region's way to map 44", Walk::Enter, TO_MAP_44, Until::OnMap, MAP_44},
        {.what = "person 2320, given items 2391 and 2392: item 2217",
         .walk = Walk::TalkTo,
         .target = PERSON_2320,
         .until = Until::Heard,
         .value = ITEM_2217_GIVEN,
         .gets = {ITEM_2217},
         .gives = {ITEM_2391, ITEM_2392}},
        // With item 2217 the figure of map 251 offers the night aiming game: all six spots
        // brought down together give item 2394 (the aiming skill of day 6 wins it).
        {"back to the home region", Walk::Enter, OUT_OF_MAP_44, Until::OnMap, HOME_REGION},
        {"to the home region's gate", Walk::Enter, HOME_REGION_TO_THE_TRAVEL_MAP, Until::OnMap,
         TRAVEL_MAP},
        {"across the travel map to map 251", Walk::Enter, TO_MAP_251, Until::OnMap, MAP_251},
        {"the figure of map 251: the night aiming game", Walk::TalkTo, FIGURE_OF_MAP_251,
         Until::Played},
        {"wait until the figure has had its say", Walk::Wait, {}, Until::Quiet},
        {"again until it is won: item 2394", Walk::Again, {}, Until::Heard, NIGHT_GAME_WON, 2},
        {"out to the travel map", Walk::Enter, OUT_OF_MAP_251, Until::OnMap, TRAVEL_MAP},
    };
}

std::vector<Meeting> the_errand_of_map_44_meetings(s32 date) {
    return {{.date = date,
             .what = "the night aiming game of map 251, until it is won",
             .game = Minigame::AimNight,
             .at_most = NIGHT_GAMES_AT_MOST}};
}

} // namespace tournament
