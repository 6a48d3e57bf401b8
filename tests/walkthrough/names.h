// The dashboard's menus and buttons, and the places of its outings, by name: a plan's menu path
// reads as the buttons a player presses. The top bar's button i opens submenu i (its eighth rests);
// each submenu's buttons start the game's commands in its order, and the outings menu's first two
// open the place bars of place sets 0 and 1. Then the maps, items, persons, ways and lines that
// plans in more than one file walk to, use or answer, each named here once.
#pragma once
#include "engine/types.h"
#include "game/open_world.h"
#include "tests/walkthrough/plan.h"

#include <vector>

namespace walkthrough {

// The top bar's buttons, each named after the submenu it opens.
namespace menus {
constexpr s32 HOUSEHOLD = 0, TRAINING = 1, ARTS = 2, TOOLS = 3, REST = 4, SYSTEM = 5, OUTINGS = 6;
} // namespace menus

// The submenus' buttons.
namespace buttons {
// The household menu: a day's work beside the two partners; an afternoon with the senior sister.
constexpr s32 PARTNERS = 0, SISTER = 4;
// The training menu: the body, the frame, footwork, and inner power over a method picked on its
// grid.
constexpr s32 BODY = 0, FRAME = 3, FOOTWORK = 4, INNER_POWER = 5;
// The tools menu: the recipe screen, the aiming game, cooking, the light-ring game.
constexpr s32 RECIPES = 0, AIM = 3, COOKING = 5, LIGHT_RING = 6;
// The rest menu: the scholar's four arts (the first four buttons), the practice of a piece.
constexpr s32 SCHOLARS_FIRST_ART = 0, PIECE_PRACTICE = 5;
// The outings menu: the two place sets' bars, a journey, the meal, the market, a companion visit.
constexpr s32 PLACE_SET_0 = 0, PLACE_SET_1 = 1, JOURNEY = 3, MEAL = 4, MARKET = 5, COMPANION = 6;
// The arts menu has a button for each art list the protagonist knows an art of, list 2 first.
constexpr s32 FIRST_ART_LIST = 2;
constexpr s32 art_list(s32 list) {
    return list - FIRST_ART_LIST;
}
} // namespace buttons

// A place of the outings menu: its place set (the button of the set's bar) and its button there.
struct Place {
    s32 set, at;
};
namespace places {
// Place set 0: the home place (the master's house), the smith's course.
constexpr Place HOME = {0, 0}, SMITHS_COURSE = {0, 3};
// Place set 1: the lesson course, the board place, the ingredient course.
constexpr Place LESSONS = {1, 1}, BOARDS = {1, 3}, INGREDIENT_COURSE = {1, 4};
} // namespace places

// The maps the plans walk on in more than one file, by the game's map number: the travel map
// between the open world's places; town A's street, the pair's house on it and the house's inner
// room, its outskirts and the ground above them; the city's streets, the hall of its trials and
// its east quarter; the far shore over the water and the ground beyond it; the first map of routes
// 2 and 3 (their open worlds begin on it); the home region (the master's grounds, the calendar's
// home map) and the contest hall on it.
namespace maps {
constexpr s32 TRAVEL_MAP = 73;
constexpr s32 HOME_REGION = 10, CONTEST_HALL = 16;
constexpr s32 TOWN_A_STREET = 102, TOWN_A_HOUSE = 103, TOWN_A_INNER_ROOM = 193,
              TOWN_A_OUTSKIRTS = 182, TOWN_A_UPPER_GROUND = 183;
constexpr s32 CITY = 200, CITY_HALL = 230, CITY_EAST_QUARTER = 231;
constexpr s32 FAR_SHORE = 100, BEYOND_THE_FAR_SHORE = 101;
constexpr s32 ROUTES_2_AND_3_FIRST_MAP = 252;
} // namespace maps

// The items the plans buy, cook, sell or count: the best medicine (800 hp and mp, the poison
// cured), the open world's bag item; the aiming game's ammunition and the aiming tool 2213 (tool
// 3, 20 damage a shot); the market's three cheapest rods, cheapest first, and the cheap bait.
namespace items {
constexpr s32 MEDICINE = OPEN_WORLD_BAG_ITEM;
constexpr s32 AMMUNITION = 2200, AIMING_TOOL = 2213;
constexpr s32 FIRST_ROD = 2230, SECOND_ROD = 2231, THIRD_ROD = 2232, CHEAP_BAIT = 2240;
} // namespace items

// The persons (and objects that answer a click) the plans meet in more than one file: the master
// (person 26), in the contest hall; the seller of town A (person 405); the one in the city's east
// quarter (object 1112) who knows whose a found thing is and tells its tale.
namespace persons {
constexpr Target MASTER = {26}, TOWN_A_SELLER = {405}, KNOWER = {1112};
} // namespace persons

// The ways between maps that plans in more than one file take: the home region's door to the
// contest hall (map 16); the city's east gate to its east quarter and the quarter's way back; town
// A's way to its outskirts, the outskirts' way up to the ground above them (a door the town's
// episode opens), the ground's way down and the outskirts' way back to the street; the inner room's
// door to the pair's house; the far shore's way on to the ground beyond it; map 94's way on to map
// 95 (a gate at the map's north edge); and the ground where the gathering's two leaders meet,
// aimed a little past its middle (open ground, nothing marks it).
namespace ways {
constexpr Target TO_THE_CONTEST_HALL = {-1, 900, 2600};
constexpr Target CITY_TO_EAST_QUARTER = {-1, 5600, 1300}, EAST_QUARTER_TO_CITY = {-1, 80, 1600};
constexpr Target TOWN_A_TO_THE_OUTSKIRTS = {-1, 3883, 2296}, UP_TO_THE_GROUND = {-1, 914, 82},
                 DOWN_TO_THE_OUTSKIRTS = {-1, 250, 420}, OUTSKIRTS_TO_TOWN_A = {-1, 149, 540};
constexpr Target INNER_ROOM_TO_THE_HOUSE = {-1, 246, 420};
constexpr Target ON_BEYOND_THE_FAR_SHORE = {-1, 1900, 300};
constexpr Target MAP_94_TO_95 = {-1, 609, 49};
constexpr Target LEADERS_MEETING_GROUND = {-1, 266, 522};
} // namespace ways

// Lines more than one file answers: the keepers' greeting of shops 2 and 27, known by its buying
// option, the second (selling comes first).
namespace lines {
constexpr s32 KEEPERS_GREETING_BUY = 10120;
} // namespace lines

// The meal outing (pool C): the dish the plans order, and the lines of the outing's pool: the
// number-calling game's invitation (its first option plays, the second only asks again), the later
// offer of a game or a meal, and that offer's answer of the meal.
namespace meal_outing {
constexpr s32 DISH = 2052;
constexpr s32 PLAY_NUMBERS = 11311, NUMBERS_OR_MEAL = 11382, THE_MEAL = 11383;
} // namespace meal_outing

// The menu path to a place: the outings menu, the set's bar, the place.
inline std::vector<s32> place_path(Place p) {
    return {menus::OUTINGS, p.set, p.at};
}

} // namespace walkthrough
