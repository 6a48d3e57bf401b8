// Route 1's tournament earned by walking: from the game saved on the open world's first morning,
// the three deeds the day end looks for on the morning after day 30, each done as a player does it
// on the maps of the open world, and the days let pass to that morning.
//
// The days, as the walk takes them (the strength calendar's draws move a day here and there): the
// fight on map 198 on day 2 (story flag 38); the journey's scene on day 3 (flag 31) and the contest
// hall's high-stakes dice; the contest's bout on day 5, which brings person 4 to join; the aiming
// skill and its bait on day 6 (tournament_aim.cpp); the special bout with person 4 on day 9 (flag
// 29); the practice piece of map 166 twice a day from day 10 until its master's reward on day 18
// (item 1704); the catch game's twenty items 1844 on day 19; person 1's errand from day 20
// (tournament_ferry.cpp: the ferry's fare, map 101's fights and heap, the work spot's pop-up prize,
// item 2390 to person 1 on day 22 or 23: flag 30); person 2320's errand the next day
// (tournament_story.cpp: medicines sold for the merchant's item 2392, object 1112's item 2391, item
// 2217, the night aiming game won: item 2394); the next morning the catch of map 80 (item 1843) and
// the story of maps 110 and 206 (tournament_scenes.cpp: flag 34), done by day 25; then the days
// stand to day 30, whose game is saved (the_last_day).

#include "tests/walkthrough/tournament.h"

#include "tests/walkthrough/calendar_parts.h"
#include "tests/walkthrough/tournament_aim.h"
#include "tests/walkthrough/tournament_ferry.h"
#include "tests/walkthrough/tournament_places.h"
#include "tests/walkthrough/tournament_scenes.h"
#include "tests/walkthrough/tournament_story.h"

namespace tournament {
namespace {

// The home map's gate down to the village.
constexpr Target HOME_GATE = {-1, 520, 414}; // the way down at the home map's foot
// The contest hall's door in the home region (map 16), the way back out of the hall, and the door
// of map 26 (where the night brings the player in the home region) to map 10.
using walkthrough::ways::TO_THE_CONTEST_HALL;
constexpr Target OUT_OF_THE_HALL = {-1, 320, 460};
constexpr Target OUT_OF_MAP_26 = {-1, 320, 460};
using walkthrough::maps::CONTEST_HALL;
constexpr s32 NIGHT_HOUSE = 26;
// Keeper 1019's greeting offers selling first, buying second.
constexpr s32 KEEPER_1019_SELL = 35032;
// A fight lost on map 101 puts the player on map 193, by town A; the ferry then waits on map 100's
// shore, so he could not come back: those fights are played again from a save before each.
using walkthrough::maps::TOWN_A_INNER_ROOM;
// The pop-up games person 1's errand may play for the prize figure (it pays about one game in
// five): a bound on the rounds of its walk.
constexpr s32 POPUP_GAMES_AT_MOST = 50;

// ---- The way out of the home region -------------------------------------------------------------

// ---- The fight on map 198 -----------------------------------------------------------------------

// In town A's far north-east a house door (map 143) where an old resident sits by the hearth; his
// tale sends the three residents of map 213 away and gives the player a token.
constexpr Target TO_THE_OLD_RESIDENT = {-1, 3960, 702};
constexpr s32 OLD_RESIDENTS_HOUSE = 143;
constexpr Target OLD_RESIDENT = {2358};
constexpr Target OUT_OF_THE_HOUSE = {-1, 386, 452}; // the house's door
// In the city's south-east a doorway the city's trail once opened leads to a yard (map 213),
// where the three residents lived; a visitor of theirs (object 2359) waits there now.
constexpr Target TO_THE_YARD = {-1, 3891, 3508};
constexpr s32 YARD = 213;
constexpr Target VISITOR = {2359};
// The city's east gate, where two guards bar the road (a step zone): told the visitor's word, they
// let the player pass, and the residents' new home beyond (map 198) can be reached.
constexpr Target EAST_GATE = {-1, 2774, 2710};
constexpr Target BEFORE_THE_EAST_GATE = {-1, 2774, 2800};
constexpr Target TO_THE_HILL_ROAD = {-1, 1742, 3230};
constexpr Target UP_THE_HILL_ROAD = {-1, 616, 112};
constexpr Target TO_THE_RESIDENTS = {-1, 620, 518};
constexpr s32 HILL_ROAD = 196, HILL_TOP = 197, RESIDENTS_NEW_HOME = 198;
// The lines that tell the walk went as it should: the old resident's tale, the visitor's word, the
// guards letting the player pass; the fight on map 198 lost (the player wakes at the inn).
constexpr s32 RESIDENTS_TALE = 28093, VISITORS_WORD = 28105, GUARDS_LET_PASS = 28165,
              RESIDENTS_FIGHT_LOST = 28179;

std::vector<FieldStep> fight_on_map_198() {
    return {
        {"down from the home map to the village", Walk::Enter, HOME_GATE, Until::OnMap, VILLAGE},
        {"through the village to its north road", Walk::Enter, VILLAGE_NORTH, Until::OnMap,
         NORTH_ROAD},
        {"up the road to the travel map", Walk::Enter, ROAD_END, Until::OnMap, TRAVEL_MAP},
        {"across the travel map to town A's gate", Walk::Enter, TO_TOWN_A, Until::OnMap,
         TOWN_A_STREET},
        {"through town A to the old resident's house in its north-east", Walk::Enter,
         TO_THE_OLD_RESIDENT, Until::OnMap, OLD_RESIDENTS_HOUSE},
        {"the old resident's tale; he gives a token", Walk::TalkTo, OLD_RESIDENT, Until::Heard,
         RESIDENTS_TALE},
        {"out of the house", Walk::Enter, OUT_OF_THE_HOUSE, Until::OnMap, TOWN_A_STREET},
        {"back through town A to its gate", Walk::Enter, TOWN_A_SOUTH_GATE, Until::OnMap,
         TRAVEL_MAP},
        {"across the travel map to the city", Walk::Enter, TO_THE_CITY, Until::OnMap, CITY},
        {"to the doorway in the city's south-east, into the yard", Walk::Enter, TO_THE_YARD,
         Until::OnMap, YARD},
        {"the yard's scene", Walk::Wait, {}, Until::Quiet},
        {"the visitor's word", Walk::TalkTo, VISITOR, Until::Heard, VISITORS_WORD},
        {"stand until the night sends the player to the city's inn",
         Walk::Wait,
         {},
         Until::OnMap,
         CITY_INN},
        {"the next morning: out of the inn", Walk::Enter, OUT_OF_THE_INN, Until::OnMap, CITY},
        {"up to the east gate", Walk::GoTo, BEFORE_THE_EAST_GATE, Until::There},
        {"step into it: the guards let the player pass", Walk::HoldToward, EAST_GATE, Until::Heard,
         GUARDS_LET_PASS},
        {"wait until they have had their say", Walk::Wait, {}, Until::Quiet},
        {"to the hill road", Walk::Enter, TO_THE_HILL_ROAD, Until::OnMap, HILL_ROAD},
        {"up the hill road", Walk::Enter, UP_THE_HILL_ROAD, Until::OnMap, HILL_TOP},
        {"save the game on the map before the fight", Walk::Save, {}, Until::Saved},
        {"to the residents' new home: the fight", Walk::Enter, TO_THE_RESIDENTS, Until::OnMap,
         RESIDENTS_NEW_HOME},
        {"the fight and its scene; stand until the night sends the player to the city's inn",
         Walk::Wait,
         {},
         Until::OnMap,
         CITY_INN},
    };
}

// ---- The home region's contest ------------------------------------------------------------------

// On the travel map the gate of map 93, where the companion has a scene on the first visit; with
// the strength calendar's skill 14 at 100 it goes on to map 176 (the deed of the journey: story
// flag 31), where the player is left, map 176's way out to map 93 and map 93's to the travel map.
constexpr Target OUT_OF_MAP_176 = {-1, 342, 430};
constexpr Target MAP_93_TO_THE_TRAVEL_MAP = {-1, 2332, 1772};
constexpr s32 JOURNEY_DONE = 27216;
// In the hall the resident who tells the master of the player (object 142) and the master
// (object 26).
constexpr Target HALL_RESIDENT = {142};
using walkthrough::persons::MASTER;
// On map 95 person 4 (object 2215) stands.
constexpr Target PERSON_4 = {2215};
// The lines: the resident's word (the master invites the player), the master's offer of the
// high-stakes dice and the game finished, the tournament offered (from 13:00), person 4's offer
// to join, and the special bout's last line (story flag 29 is 1).
constexpr s32 RESIDENTS_WORD = 29099, HIGH_STAKES_OFFER = 27055, HIGH_STAKES_DONE = 27066,
              TOURNAMENT_OFFER = 27068, PERSON_4_JOINS = 27072, SPECIAL_BOUT_OVER = 27091;
// The days of the special bout (1, 5, 9, ...) this walk takes, and the hour the tournament opens.
constexpr s32 FIRST_BOUT_DAY = 5, SECOND_BOUT_DAY = 9, TOURNAMENT_HOUR = 13;

std::vector<FieldStep> the_contest() {
    return {
        // Day 3: from the city to map 93 for the companion's scene (the deed of the journey).
        {"the next morning: out of the inn", Walk::Enter, OUT_OF_THE_INN, Until::OnMap, CITY},
        {"through the city to its south gate, out to the travel map", Walk::Enter, CITY_SOUTH_GATE,
         Until::OnMap, TRAVEL_MAP},
        {"across the travel map to map 93", Walk::Enter, TO_MAP_93, Until::OnMap, MAP_93},
        {"the companion's scene, then the visit to map 176",
         Walk::Wait,
         {},
         Until::Heard,
         JOURNEY_DONE},
        {"wait until the scene is over", Walk::Wait, {}, Until::Quiet},
        {"out of map 176", Walk::Enter, OUT_OF_MAP_176, Until::OnMap, MAP_93},
        {"through map 93 back to the travel map", Walk::Enter, MAP_93_TO_THE_TRAVEL_MAP,
         Until::OnMap, TRAVEL_MAP},
        // The contest hall: the resident's word makes the master invite the player; the
        // high-stakes dice, left at once, count as finished and open the tournament.
        {"across the travel map to the home region", Walk::Enter, TO_THE_HOME_REGION, Until::OnMap,
         HOME_REGION},
        {"to the contest hall's door", Walk::Enter, TO_THE_CONTEST_HALL, Until::OnMap,
         CONTEST_HALL},
        {"the resident by the door: the master would have a word", Walk::TalkTo, HALL_RESIDENT,
         Until::Heard, RESIDENTS_WORD},
        {"the master: the high-stakes dice, left at the first throw", Walk::TalkTo, MASTER,
         Until::Heard, HIGH_STAKES_DONE},
        {"stand until the night brings the player to the house of map 26",
         Walk::Wait,
         {},
         Until::OnMap,
         NIGHT_HOUSE},
        // Day 5, from 13:00: the tournament's special bout, without person 4: the protagonist
        // against person 105, which brings person 4 to his offer.
        {"stand until day 5", Walk::Wait, {}, Until::Day, FIRST_BOUT_DAY},
        {"out of the house to the home region", Walk::Enter, OUT_OF_MAP_26, Until::OnMap,
         HOME_REGION},
        {"to the contest hall", Walk::Enter, TO_THE_CONTEST_HALL, Until::OnMap, CONTEST_HALL},
        {"stand until 13:00", Walk::Wait, {}, Until::Hour, TOURNAMENT_HOUR},
        {"the master: the tournament; its bout", Walk::TalkTo, MASTER, Until::Heard,
         TOURNAMENT_OFFER},
        {"wait until the bout is over", Walk::Wait, {}, Until::Quiet},
        // Person 4 on map 95 joins the party.
        {"out of the hall", Walk::Enter, OUT_OF_THE_HALL, Until::OnMap, HOME_REGION},
        {"to the home region's gate", Walk::Enter, HOME_REGION_TO_THE_TRAVEL_MAP, Until::OnMap,
         TRAVEL_MAP},
        {"across the travel map to map 94", Walk::Enter, TO_MAP_94, Until::OnMap, MAP_94},
        {"map 94's scene", Walk::Wait, {}, Until::Quiet},
        {"on to map 95", Walk::Enter, MAP_94_TO_95, Until::OnMap, MAP_95},
        {"person 4: he joins the party", Walk::TalkTo, PERSON_4, Until::Heard, PERSON_4_JOINS},
        {"wait until he has joined", Walk::Wait, {}, Until::Quiet},
    };
}

std::vector<FieldStep> the_special_bout() {
    return {
        // Day 9, from 13:00: the special bout with person 4, who fights it alone.
        {"stand until day 9", Walk::Wait, {}, Until::Day, SECOND_BOUT_DAY},
        {"to the home region", Walk::Enter, TO_THE_HOME_REGION, Until::OnMap, HOME_REGION},
        {"to the contest hall", Walk::Enter, TO_THE_CONTEST_HALL, Until::OnMap, CONTEST_HALL},
        {"stand until 13:00", Walk::Wait, {}, Until::Hour, TOURNAMENT_HOUR},
        {"the master: the special bout, person 4 fighting it", Walk::TalkTo, MASTER, Until::Heard,
         SPECIAL_BOUT_OVER},
        {"stand until the night brings the player to the house of map 26",
         Walk::Wait,
         {},
         Until::OnMap,
         NIGHT_HOUSE},
    };
}

// ---- The practice piece of map 166 (item 1704) --------------------------------------------------

// The village's road (map 60) from the travel map, the village (map 6) and its door to map 57,
// where person 151 (object 2233) walks his round; map 57's door back to the village.
constexpr Target TO_THE_NORTH_ROAD = {-1, 422, 1562};
constexpr Target DOWN_TO_THE_VILLAGE = {-1, 368, 64};
constexpr Target TO_MAP_57 = {-1, 318, 1398};
constexpr Target OUT_OF_MAP_57 = {-1, 486, 846};
constexpr Target PERSON_151 = {2233};
constexpr s32 MAP_57 = 57;
// The travel map's gate of map 166, where person 139 (object 2281) stands and shows the practice
// spot (object 2331, a place on the ground that answers a click); a place beside it to stand on,
// and the spot's place to click once the spot is known (gone after the master's reward, when the
// click only walks there).
constexpr Target TO_MAP_166 = {-1, 157, 1736};
constexpr Target PERSON_139 = {2281};
constexpr Target PRACTICE_SPOT = {2331};
constexpr Target BY_THE_SPOT = {-1, 330, 530};
constexpr Target THE_SPOT = {-1, 291, 484, -16};
constexpr s32 MAP_166 = 166;
// The lines: person 151's tale done, person 139's tale done, the first practice, and the
// master's reward (item 1704).
constexpr s32 PERSON_151_DONE = 27267, PERSON_139_DONE = 27571, FIRST_PRACTICE = 27549,
              MASTERS_REWARD = 27573;
// The hour the morning's practice is over and the afternoon's may be taken.
constexpr s32 AFTERNOON_PRACTICE_HOUR = 13;

std::vector<FieldStep> the_practice_piece() {
    return {
        // Day 10: person 151 of map 57, at the stage the journey left him, tells of person 139.
        {"out of the house to the home region", Walk::Enter, OUT_OF_MAP_26, Until::OnMap,
         HOME_REGION},
        {"to the home region's gate", Walk::Enter, HOME_REGION_TO_THE_TRAVEL_MAP, Until::OnMap,
         TRAVEL_MAP},
        {"across the travel map to the village's road", Walk::Enter, TO_THE_NORTH_ROAD,
         Until::OnMap, NORTH_ROAD},
        {"down the road to the village", Walk::Enter, DOWN_TO_THE_VILLAGE, Until::OnMap, VILLAGE},
        {"to the door of map 57", Walk::Enter, TO_MAP_57, Until::OnMap, MAP_57},
        {"person 151: his tale, which brings person 139 out", Walk::TalkTo, PERSON_151,
         Until::Heard, PERSON_151_DONE},
        {"back to the village", Walk::Enter, OUT_OF_MAP_57, Until::OnMap, VILLAGE},
        {"up the village's road north", Walk::Enter, VILLAGE_NORTH, Until::OnMap, NORTH_ROAD},
        {"up the road to the travel map", Walk::Enter, ROAD_END, Until::OnMap, TRAVEL_MAP},
        {"across the travel map to map 166", Walk::Enter, TO_MAP_166, Until::OnMap, MAP_166},
        {"person 139: his tale, which opens the practice spot", Walk::TalkTo, PERSON_139,
         Until::Heard, PERSON_139_DONE},
        {"the practice spot: the piece learnt, the first practice", Walk::TalkTo, PRACTICE_SPOT,
         Until::Heard, FIRST_PRACTICE},
        {"stand until 13:00", Walk::Wait, {}, Until::Hour, AFTERNOON_PRACTICE_HOUR},
        // Then twice a day, from 13:00 and in the morning, until the piece's level is 100 and
        // the master gives item 1704; the night brings the player to the travel map by the gate.
        {"the afternoon's practice; stand until the next morning", Walk::ClickOn, THE_SPOT,
         Until::DayPasses},
        {"back into map 166", Walk::Enter, TO_MAP_166, Until::OnMap, MAP_166},
        {"to the practice spot", Walk::GoTo, BY_THE_SPOT, Until::There},
        {"the morning's practice; stand until 13:00", Walk::ClickOn, THE_SPOT, Until::Hour,
         AFTERNOON_PRACTICE_HOUR},
        {"practise until the master gives his reward",
         Walk::Again,
         {},
         Until::Heard,
         MASTERS_REWARD,
         4},
    };
}

// ---- The catch game's twenty items 1844
// -----------------------------------------------------------

// In the city the door of the shop of keeper 1019 (map 219, shop 14) and the way back out (he is
// talked to across his counter from the door); the catch spot (object 1921) on the city's east
// side. In town A the door of map 108, where the keeper of shop 27 (object 458) stands, the place
// before him and the way out.
constexpr Target CATCH_SPOT = {1921};
constexpr Target TO_SHOP_27 = {-1, 3315, 2005};
constexpr Target OUT_OF_SHOP_27 = {-1, 300, 430};
constexpr Target KEEPER_458 = {458};
constexpr Target BEFORE_KEEPER_458 = {-1, 330, 380};
constexpr s32 SHOP_27 = 108;
// The goods: a rod (2232 in the city, 2231 in town A), the cheap bait 2240 and bait 2241, whose
// catch is item 1844.
using walkthrough::items::CHEAP_BAIT;
constexpr s32 BAIT_2241 = 2241;

// Only the catch game gives item 1844 (kind 4: the zone right of the middle, with skill 19 above
// 19 and bait 2241); no keeper sells it. Skill 19 starts at 0 and grows only by catching: above 19
// is 300 experience, ten catches of anything at 30 away from the hub, so one game on the cheap
// bait 2240. Kind 4 pulls 2500, and the games player, letting the line go slack as long as the
// catch's strength asks after it has held against the line eight times, lands seven a game: three
// games on twenty 2241, ten each from shops 14 and 27 (shop 2's ten would make thirty, and no more
// come but shop 8's). In all four games, 400 stamina (a game minute on the map gives 10 back), an
// hour of the clock and 140 money: one day from the travel map by map 166, done by 14:00.
std::vector<FieldStep> the_catch() {
    return {
        // The day after the master's reward the player wakes on the travel map by map 166.
        {"stand until the next morning", Walk::Wait, {}, Until::DayPasses},
        {"across the travel map to the city", Walk::Enter, TO_THE_CITY, Until::OnMap, CITY},
        {"to the door of keeper 1019's shop", Walk::Enter, TO_SHOP_14, Until::OnMap, SHOP_14},
        {.what = "keeper 1019: buy a rod and ten bait 2240",
         .walk = Walk::Buy,
         .target = KEEPER_1019,
         .until = Until::Bought,
         .buy = shopping_list({{walkthrough::items::THIRD_ROD, 1}, {CHEAP_BAIT, 10}})},
        {"out of the shop", Walk::Enter, OUT_OF_SHOP_14, Until::OnMap, CITY},
        // Ten catches of anything on bait 2240 bring skill 19 to 20.
        {"the catch spot: one game on bait 2240", Walk::TalkTo, CATCH_SPOT, Until::Played},
        {"back to keeper 1019's shop", Walk::Enter, TO_SHOP_14, Until::OnMap, SHOP_14},
        {.what = "keeper 1019: buy ten bait 2241",
         .walk = Walk::Buy,
         .target = KEEPER_1019,
         .until = Until::Bought,
         .buy = shopping_list({{BAIT_2241, 10}})},
        {"out of the shop", Walk::Enter, OUT_OF_SHOP_14, Until::OnMap, CITY},
        {"the catch spot: a game on bait 2241, cast right of the middle", Walk::TalkTo, CATCH_SPOT,
         Until::Played},
        {"through the city to its south gate, out to the travel map", Walk::Enter, CITY_SOUTH_GATE,
         Until::OnMap, TRAVEL_MAP},
        {"across the travel map to town A", Walk::Enter, TO_TOWN_A, Until::OnMap, TOWN_A_STREET},
        {"to the door of map 108", Walk::Enter, TO_SHOP_27, Until::OnMap, SHOP_27},
        {"up to the keeper", Walk::GoTo, BEFORE_KEEPER_458, Until::There},
        {.what = "the keeper of shop 27: buy ten bait 2241",
         .walk = Walk::Buy,
         .target = KEEPER_458,
         .until = Until::Bought,
         .buy = shopping_list({{BAIT_2241, 10}})},
        {"out of the shop", Walk::Enter, OUT_OF_SHOP_27, Until::OnMap, TOWN_A_STREET},
        {"back through town A to its gate", Walk::Enter, TOWN_A_SOUTH_GATE, Until::OnMap,
         TRAVEL_MAP},
        {"across the travel map to the city", Walk::Enter, TO_THE_CITY, Until::OnMap, CITY},
        {"the catch spot: another game on bait 2241", Walk::TalkTo, CATCH_SPOT, Until::Played},
        {"and a third, until the bait is gone", Walk::TalkTo, CATCH_SPOT, Until::Played},
    };
}

// ---- The last day -------------------------------------------------------------------------------

// The deeds done, the player lets the days pass to day 30, saves the game where he stands (the
// game the tournament's endings go on from) and stands until the night after it, which brings the
// tournament.
constexpr s32 LAST_DAY = 30;

std::vector<FieldStep> the_last_day() {
    return {
        {"stand until day 30", Walk::Wait, {}, Until::Day, LAST_DAY},
        {"save the game where he stands", Walk::Save, {}, Until::Saved},
        {"stand until the night after day 30: the tournament", Walk::Wait, {}, Until::GameEnds},
    };
}

} // namespace
} // namespace tournament

Plan route1_tournament(const char* name, FightMode fights) {
    using namespace tournament;
    std::vector<FieldStep> walk = fight_on_map_198();
    for (FieldStep& s : the_contest()) walk.push_back(s);
    for (FieldStep& s : the_aiming_skill()) walk.push_back(s);
    for (FieldStep& s : the_special_bout()) walk.push_back(s);
    for (FieldStep& s : the_practice_piece()) walk.push_back(s);
    for (FieldStep& s : the_catch()) walk.push_back(s);
    for (FieldStep& s : persons_1_errand()) walk.push_back(s);
    for (FieldStep& s : the_errand_of_map_44()) walk.push_back(s);
    for (FieldStep& s : the_catch_of_map_80()) walk.push_back(s);
    for (FieldStep& s : the_story_of_maps_110_and_206()) walk.push_back(s);
    for (FieldStep& s : the_last_day()) walk.push_back(s);
    Plan p{name, walk, {}, {}, 0, {}};
    p.from_saved_game = true;
    p.fights = fights;
    constexpr s32 OW = calendar_parts::OPEN_WORLD_DATE;
    p.meetings = {
        {OW, "the fight on map 198"},
        {OW, "the high-stakes dice, left at the first throw", 1, Minigame::Dice},
        {OW, "the tournament's bout on day 5: the protagonist against person 105"},
        {OW, "the aiming games at the city's station", 3, Minigame::Aim},
        {OW, "the special bout on day 9: person 4 against person 105"},
        {.date = OW,
         .what = "the practices of piece 53, two a day",
         .game = Minigame::Practice,
         .at_most = 60},
        {OW, "the catch game on bait 2240", 1, Minigame::Bait},
        {OW, "the catch games on bait 2241", 3, Minigame::Bait},
        {OW, "the fight on map 140, as the player first comes"},
        {OW, "the ambush on map 101"},
        {OW, "person 68's fight on map 101"},
        {.date = OW,
         .what = "the pop-up games of the work spot, until the prize figure",
         .game = Minigame::Popup,
         .at_most = POPUP_GAMES_AT_MOST},
        {.date = OW,
         .what = "the travel map's random encounter by map 140, which a draw may bring",
         .count = 0,
         .at_most = 1},
    };
    for (Meeting& m : the_errand_of_map_44_meetings(OW)) p.meetings.push_back(m);
    p.meetings.push_back({OW, "the catch game on bait 1880 at map 80", 1, Minigame::Bait});
    p.meetings.push_back(
        {.date = OW,
         .what = "map 206's fights: the protagonist's, and person 9's when it is lost",
         .at_most = 2});
    p.book = {
        {HIGH_STAKES_OFFER, Decide::Option, 0, "the master's high-stakes dice: taken"},
        {TOURNAMENT_OFFER, Decide::Option, 0, "the master's tournament: entered"},
        {KEEPER_1019_SELL, Decide::Option, 1, "keeper 1019's greeting: to buy"},
        {walkthrough::lines::KEEPERS_GREETING_BUY, Decide::Option, 1,
         "the greeting of shop 27's keeper: to buy"},
    };
    for (Answer& a : the_errand_of_map_44_answers()) p.book.push_back(a);
    // At the dice table the player leaves at once: the game counts a left table as finished.
    p.games.dice_bets = 0;
    // At the catch spot bait 2241 is cast right of the middle, where only its catch bites.
    p.games.bait_right_of_middle = true;
    p.retries = {
        // The trained protagonist wins them at once: three plays leave chance a margin.
        {RESIDENTS_FIGHT_LOST, 1, 3, "the fight on map 198"},
        {0, 1, 3, "the fights on map 101", false, TOWN_A_INNER_ROOM, BEYOND_THE_FAR_SHORE}};
    return p;
}
