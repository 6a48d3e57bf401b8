// The day in the city after turn 85 played on once the trials are passed and the ceremony is over
// (before 9:05, with the day's close at 15:00 far off): out of the halls into the city, the search
// errand of the resident at the east end (the three he asks for found, the family gathered, the
// item they give taken, a word with the family), the errand of the thing found by the east road
// (taken, shown in the outer quarter to the one who knows whose it is, brought to its owner, a
// keeper, who gives something for it), then west out of the city into the caves, past the sentries
// of map 99 (a word with one of them), to the companions' talk on map 98, and through map 165 to
// the way into map 160, and back out to the city, where the day closes at 15:00 with the
// companions and the finale the passed trials bring. The caves' clock stands still, so the walk
// there costs the day nothing.
//
// Route 3's player of turn 85 goes no further: map 160 meets him with an ambush of two of the
// three strongest generic fighters (attack 112 to 119, defence 110 to 121); the walk that goes on
// into it and loses it, which ends the day with the caves' loss (and without the finale), is kept
// beside route 3's (into_the_ambush). A protagonist trained for strength instead takes the day
// from the city's gate without the trials (caves_won): the errands, the chain of trades that
// begins with 500 money, the fishing contest (with a rod and its bait), the ambush of map 160 won,
// its picture room answered, the ambush of map 161 won, the three pedestals there filled (the
// contest's prize, the family's item, the trades' end), the ambush of map 172 won, its placement
// board solved (tests/walkthrough/cave_puzzle.cpp clicks the slots), the ambush of map 162 won,
// and the caves' exit, whose scene ends the day with the caves won.

#include "tests/walkthrough/city_played.h"

#include "tests/walkthrough/calendar_parts.h"

#include <algorithm>

namespace city_played {

using namespace walkthrough;

namespace {

// The halls: the hall of honour's door back to the hall of candidates (map 224 to 230) and the
// hall's door out to the city (map 230 to 200).
using maps::CITY, maps::CITY_HALL;
constexpr Target HONOUR_TO_HALL = {-1, 410, 316};
constexpr Target HALL_TO_CITY = {-1, 300, 440};

// The search errand: the resident who asks (at the city's east), the three he asks for (north-west,
// middle, north-east), and the eldest of the family he gathers with them (in their new place south
// of the middle).
constexpr Target ASKER = {1075};
constexpr Target SOUGHT_NORTH_WEST = {1073}, SOUGHT_MIDDLE = {1074}, SOUGHT_NORTH_EAST = {1076};
constexpr Target FAMILY_ELDEST = {1077};
// The resident's thanks once the family is gathered (its first line, said as the item is given).
constexpr s32 FAMILY_GATHERED = 33444;

// The thing found by the east road (a spot of the ground that answers a click), the outer quarter
// (map 231) and its doors, the resident there who knows whose it is, and the keeper in the middle
// of the city whose it is; the last lines of their talks.
using maps::CITY_EAST_QUARTER;
constexpr Target FOUND_THING = {1067};
using persons::KNOWER;
using ways::CITY_TO_EAST_QUARTER, ways::EAST_QUARTER_TO_CITY;
constexpr Target OWNER = {1011};
constexpr s32 KNOWER_DONE = 33625, OWNER_DONE = 33633;

// The caves, from the city's west edge: map 99 (its sentries), 98, 165; the ways in, and back.
constexpr s32 CAVE_ENTRANCE = 99, CAVE_98 = 98, CAVE_165 = 165;
constexpr Target CITY_TO_CAVES = {-1, 0, 1279};
constexpr Target C99_TO_98 = {-1, 165, 701};
constexpr Target C98_TO_165 = {-1, 614, 644};
constexpr Target C165_TO_98 = {-1, 598, 396};
constexpr Target C98_TO_99 = {-1, 899, 828};
// Map 165's way on west, into map 160, where the ambush waits.
constexpr s32 CAVE_160 = 160;
constexpr Target C165_TO_160 = {-1, 37, 519};
// Map 160's picture room (its door), and the way it opens into map 161 and back; map 161's pedestal
// that wants the family's item (its greeting), and the option that names that item.
constexpr s32 CAVE_161 = 161;
constexpr Target PICTURE_ROOM = {1457};
constexpr Target BEFORE_PICTURE_ROOM = {-1, 480, 340};
constexpr s32 PICTURES_RIGHT = 25214;
constexpr Target C160_TO_161 = {-1, 275, 243};
constexpr s32 CAVE_172 = 172;
constexpr Target C161_TO_172 = {-1, 209, 246};
// Map 172's placement board (the thing on the wall, and below it), the line of the board solved,
// the pieces' options in the order of the slots they go to (top left, top right, bottom left,
// bottom right); the way on to map 162, and its exit.
constexpr Target BOARD = {1458};
constexpr Target BELOW_THE_BOARD = {-1, 512, 200};
constexpr s32 BOARD_SOLVED = 25221;
constexpr s32 PIECE_OPTIONS[] = {25220, 25219, 25217, 25218};
constexpr s32 CAVE_162 = 162;
constexpr Target C172_TO_162 = {-1, 181, 241};
constexpr Target CAVE_EXIT = {-1, 395, 264};
constexpr Target FAMILY_PEDESTAL = {1456};
constexpr Target TRADE_PEDESTAL = {1454}, FISHING_PEDESTAL = {1455};
constexpr s32 FISHING_PEDESTAL_GREETS = 25201, FISHING_ITEM_OPTION = 7361;
constexpr s32 TRADE_PEDESTAL_GREETS = 25200, TRADE_ITEM_OPTION = 7365;

// The chain of trades that begins with 500 money: the seller in the city's north-east, the
// resident of the outer quarter who trades for what he sells, the one in the city's west (a first
// word, then the trade), the resident of map 212 (a first word, then the trade), the one in the
// city's south-west, and the last, west of the middle, who gives the chain's end and money; the
// last line of each trade, and the seller's offer taken (its first answer).
constexpr Target SELLER = {1139}, OUTER_TRADER = {1114}, WEST_TRADER = {1137};
constexpr Target HOUSE_TRADER = {1026}, SOUTH_WEST_TRADER = {1138}, LAST_TRADER = {1140};
constexpr s32 HOUSE = 212;
constexpr Target CITY_TO_HOUSE = {-1, 1241, 1347};
constexpr Target HOUSE_TO_CITY = {-1, 300, 440};
constexpr s32 BOUGHT = 25526, OUTER_TRADED = 25531, WEST_TRADED = 25537, HOUSE_TRADED = 25550;
constexpr s32 SOUTH_WEST_TRADED = 25558, LAST_TRADED = 25512, SELLERS_OFFER_TAKEN = 25519;
// What each trade of the chain moves: the seller's item for 500 money, traded on item for item
// (2372 for 2260, for 2269, for 2373, for 2374), the last for the chain's end (2365) and 5000
// money.
constexpr s32 SELLERS_PRICE = 500, LAST_TRADERS_PAY = 5000;
constexpr s32 SOLD_ITEM = 2372, OUTER_ITEM = 2260, WEST_ITEM = 2269, HOUSE_ITEM = 2373;
constexpr s32 SOUTH_WEST_ITEM = 2374, CHAINS_END = 2365;
constexpr s32 FAMILY_PEDESTAL_GREETS = 25202, FAMILY_ITEM_OPTION = 7364;
// The pedestals' items: the family's, and the fishing contest's prize (the trades' end above).
constexpr s32 FAMILY_ITEM = 2364, CONTEST_PRIZE = 2361;
constexpr Target C99_TO_CITY = {-1, 850, 1092};
// The leader of the first sentry pair of map 99, and the spot of map 98 where the companions talk
// when the player steps onto it; the talk's last line.
constexpr Target SENTRY = {1440};
constexpr Target COMPANIONS_SPOT = {-1, 64, 356};
constexpr s32 COMPANIONS_DONE = 33189;

// The ambush fighters' word on map 160 as they fall on the player, at each ambush, and the outro of
// the day the caves were lost in (its first and last lines).
using calendar_parts::AMBUSH_FALLS, calendar_parts::CAVES_LOST_BEGINS;
constexpr s32 SECOND_AMBUSH = 14501, THIRD_AMBUSH = 14502, LAST_AMBUSH = 14503;
constexpr s32 CAVES_LOST_ENDS = 14510;
// The caves' exit: the player's first word there, and the companions' last two lines before the
// day ends.
constexpr s32 EXIT_BEGINS = 33195, EXIT_ENDS = 25604;

// The finale's first line (person 234 to the player) and its last (the player's).
constexpr s32 FINALE_BEGINS = 33090, FINALE_ENDS = 33114;

// The walk from the hall of honour through the two errands into the caves, to map 165.
std::vector<FieldStep> to_the_caves() {
    return {
        {"out of the hall of honour into the hall of candidates", Walk::Enter, HONOUR_TO_HALL,
         Until::OnMap, CITY_HALL},
        {"out of the hall into the city", Walk::Enter, HALL_TO_CITY, Until::OnMap, CITY},
        // The search errand.
        {"the resident at the east end: he asks for three of his family", Walk::TalkTo, ASKER,
         Until::SaidAgain},
        {"find the one in the middle of the city", Walk::TalkTo, SOUGHT_MIDDLE, Until::SaidAgain},
        {"then the one at the north-west", Walk::TalkTo, SOUGHT_NORTH_WEST, Until::SaidAgain},
        {"then the one at the north-east: the family gathers and gives its thanks", Walk::TalkTo,
         SOUGHT_NORTH_EAST, Until::Heard, FAMILY_GATHERED},
        {"wait for the family's thanks to end", Walk::Wait, {}, Until::Quiet},
        // The family stands close together: the click may find any of them, and each has his
        // word. (The resident himself stands behind one of them, whose figure takes the clicks.)
        {"a word with the eldest of the family", Walk::TalkTo, FAMILY_ELDEST, Until::SaidAgain},
        // The errand of the thing found by the east road.
        {"the spot by the east road: what lies there is taken", Walk::TalkTo, FOUND_THING,
         Until::SaidAgain},
        {"north-east out of the city to the outer quarter", Walk::Enter, CITY_TO_EAST_QUARTER,
         Until::OnMap, CITY_EAST_QUARTER},
        {"show it to the resident who knows whose it is", Walk::TalkTo, KNOWER, Until::Heard,
         KNOWER_DONE},
        {"back into the city", Walk::Enter, EAST_QUARTER_TO_CITY, Until::OnMap, CITY},
        {"to the keeper it belongs to, who takes it and gives something in return", Walk::TalkTo,
         OWNER, Until::Heard, OWNER_DONE},
        // The caves.
        {"west out of the city into the caves", Walk::Enter, CITY_TO_CAVES, Until::OnMap,
         CAVE_ENTRANCE},
        {"a word with the sentry who stands first on the way", Walk::TalkTo, SENTRY,
         Until::SaidAgain},
        {"past the sentries to map 98", Walk::Enter, C99_TO_98, Until::OnMap, CAVE_98},
        {"onto the companions' spot at the west: their talk", Walk::Enter, COMPANIONS_SPOT,
         Until::Heard, COMPANIONS_DONE},
        {"on to map 165", Walk::Enter, C98_TO_165, Until::OnMap, CAVE_165},
    };
}

} // namespace

std::vector<FieldStep> after_the_ceremony() {
    std::vector<FieldStep> walk = to_the_caves();
    const std::vector<FieldStep> back = {
        {"back to map 98", Walk::Enter, C165_TO_98, Until::OnMap, CAVE_98},
        {"back to map 99", Walk::Enter, C98_TO_99, Until::OnMap, CAVE_ENTRANCE},
        {"back into the city", Walk::Enter, C99_TO_CITY, Until::OnMap, CITY},
    };
    walk.insert(walk.end(), back.begin(), back.end());
    return walk;
}

std::vector<FieldStep> into_the_ambush() {
    std::vector<FieldStep> walk = to_the_caves();
    const std::vector<FieldStep> on = {
        {"west on map 165 through the way into map 160", Walk::Enter, C165_TO_160, Until::OnMap,
         CAVE_160},
        // The ambush falls on arrival, before any click: its fighters' line, battle 36 (the fight
        // player's), lost, and the episode's end with the caves' loss.
        {"the ambush: its fighters' word, the battle lost, the day over",
         Walk::Wait,
         {},
         Until::Dashboard},
    };
    walk.insert(walk.end(), on.begin(), on.end());
    return walk;
}

// The fishing contest: the pair of map 216 who invite the player to it, its host by the east road,
// the invitation's last line, the prize handed over (the player's last word), and the host's
// question after a contest lost (to try again: yes).
constexpr s32 INVITERS_HOUSE = 216;
constexpr Target CITY_TO_INVITERS = {-1, 2534, 2178};
constexpr Target INVITERS_TO_CITY = {-1, 300, 440};
constexpr Target INVITER = {1021}, HOST = {1091};
constexpr s32 INVITED = 35005, PRIZE_GIVEN = 25342, HOST_AGAIN = 25348;

std::vector<FieldStep> the_fishing_contest() {
    return {
        {"into the house of map 216", Walk::Enter, CITY_TO_INVITERS, Until::OnMap, INVITERS_HOUSE},
        {"the pair there: the invitation to the fishing contest", Walk::TalkTo, INVITER,
         Until::Heard, INVITED},
        {"back into the city", Walk::Enter, INVITERS_TO_CITY, Until::OnMap, CITY},
        {"the contest's host by the east road: the contest, with the rod and the bait held",
         Walk::TalkTo, HOST, Until::Played},
        {"again until the prize is won", Walk::Again, {}, Until::Heard, PRIZE_GIVEN, 1},
        {"wait until the host's talk is over", Walk::Wait, {}, Until::Quiet},
    };
}

// The chain of trades, played in the city after the errands.
std::vector<FieldStep> the_trades() {
    // Each trade is a deal made by talk: the bag and the money read before the talk and after it.
    return {
        {.what = "the seller in the north-east: his offer taken for 500",
         .walk = Walk::TalkTo,
         .target = SELLER,
         .until = Until::Heard,
         .value = BOUGHT,
         .price = SELLERS_PRICE,
         .gets = {SOLD_ITEM}},
        {"north-east out of the city to the outer quarter", Walk::Enter, CITY_TO_EAST_QUARTER,
         Until::OnMap, CITY_EAST_QUARTER},
        {.what = "the resident there who trades for it",
         .walk = Walk::TalkTo,
         .target = OUTER_TRADER,
         .until = Until::Heard,
         .value = OUTER_TRADED,
         .gets = {OUTER_ITEM},
         .gives = {SOLD_ITEM}},
        {"back into the city", Walk::Enter, EAST_QUARTER_TO_CITY, Until::OnMap, CITY},
        {"the resident in the west: a first word", Walk::TalkTo, WEST_TRADER, Until::SaidAgain},
        {.what = "and again: the trade",
         .walk = Walk::TalkTo,
         .target = WEST_TRADER,
         .until = Until::Heard,
         .value = WEST_TRADED,
         .gets = {WEST_ITEM},
         .gives = {OUTER_ITEM}},
        {"into the house of map 212", Walk::Enter, CITY_TO_HOUSE, Until::OnMap, HOUSE},
        {"the resident there: a first word", Walk::TalkTo, HOUSE_TRADER, Until::SaidAgain},
        {.what = "and again: the trade",
         .walk = Walk::TalkTo,
         .target = HOUSE_TRADER,
         .until = Until::Heard,
         .value = HOUSE_TRADED,
         .gets = {HOUSE_ITEM},
         .gives = {WEST_ITEM}},
        {"back into the city", Walk::Enter, HOUSE_TO_CITY, Until::OnMap, CITY},
        {.what = "the resident in the south-west: the trade",
         .walk = Walk::TalkTo,
         .target = SOUTH_WEST_TRADER,
         .until = Until::Heard,
         .value = SOUTH_WEST_TRADED,
         .gets = {SOUTH_WEST_ITEM},
         .gives = {HOUSE_ITEM}},
        {.what = "the last, west of the middle: the chain's end and money",
         .walk = Walk::TalkTo,
         .target = LAST_TRADER,
         .until = Until::Heard,
         .value = LAST_TRADED,
         .price = -LAST_TRADERS_PAY,
         .gets = {CHAINS_END},
         .gives = {SOUTH_WEST_ITEM}},
        {"wait until he is gone", Walk::Wait, {}, Until::Quiet},
    };
}

std::vector<FieldStep> caves_won() {
    // The day starts at the city's gate: the walk goes on as from the halls' door, the trades
    // played before the way west into the caves.
    std::vector<FieldStep> walk = to_the_caves();
    walk.erase(walk.begin(), walk.begin() + 2);
    const auto caves = std::find_if(walk.begin(), walk.end(), [](const FieldStep& st) {
        return st.until == Until::OnMap && st.value == CAVE_ENTRANCE;
    });
    std::vector<FieldStep> trades = the_trades();
    const std::vector<FieldStep> fishing = the_fishing_contest();
    trades.insert(trades.end(), fishing.begin(), fishing.end());
    walk.insert(caves, trades.begin(), trades.end());
    const std::vector<FieldStep> on = {
        {"save the game on the map, before the first ambush", Walk::Save, {}, Until::Saved},
        {"west on map 165 through the way into map 160", Walk::Enter, C165_TO_160, Until::OnMap,
         CAVE_160},
        // The ambush falls on arrival: its fighters' word, then battle 36 (the fight player's).
        {"the ambush: its fighters' word", Walk::Wait, {}, Until::Heard, AMBUSH_FALLS},
        {"battle 36 beside the companions, won: the field the player's again",
         Walk::Wait,
         {},
         Until::Quiet},
        // The picture room: its question answered with the first answer, five pictures, and the
        // way on to map 161 opens.
        {"up to the picture room's door", Walk::GoTo, BEFORE_PICTURE_ROOM, Until::There},
        {"the picture room's door: its question, the first answer, its pictures", Walk::ClickOn,
         PICTURE_ROOM, Until::Heard, PICTURES_RIGHT},
        {"wait until the pictures are over", Walk::Wait, {}, Until::Quiet},
        {"save the game on the map, before the second ambush", Walk::Save, {}, Until::Saved},
        {"through the opened way into map 161", Walk::Enter, C160_TO_161, Until::OnMap, CAVE_161},
        {"the second ambush: its fighters' word", Walk::Wait, {}, Until::Heard, SECOND_AMBUSH},
        {"battle 37 beside the companions, won: the field the player's again",
         Walk::Wait,
         {},
         Until::Quiet},
        // Of the three pedestals' items the player holds the family's: it goes on its pedestal.
        // Each item put on its pedestal leaves the bag (read before the click and after it).
        {.what = "the pedestal that wants the family's item: it is put on it",
         .walk = Walk::ClickOn,
         .target = FAMILY_PEDESTAL,
         .until = Until::SaidAgain,
         .gives = {FAMILY_ITEM}},
        {.what = "the pedestal that wants the trades' end: it is put on it",
         .walk = Walk::ClickOn,
         .target = TRADE_PEDESTAL,
         .until = Until::SaidAgain,
         .gives = {CHAINS_END}},
        {.what = "the pedestal that wants the contest's prize: it is put on it",
         .walk = Walk::ClickOn,
         .target = FISHING_PEDESTAL,
         .until = Until::SaidAgain,
         .gives = {CONTEST_PRIZE}},
        // The three pedestals filled open the way on to map 172, whose ambush falls on arrival.
        {"save the game on the map, before the third ambush", Walk::Save, {}, Until::Saved},
        {"through the opened way into map 172", Walk::Enter, C161_TO_172, Until::OnMap, CAVE_172},
        {"the third ambush: its fighter's word", Walk::Wait, {}, Until::Heard, THIRD_AMBUSH},
        {"battle 38 beside the companions, won: the field the player's again",
         Walk::Wait,
         {},
         Until::Quiet},
        // The placement board: the four pieces put in their slots (the decisions name them) open
        // the way on to map 162, whose ambush falls on arrival; its exit ends the day.
        {"up to the board on the wall", Walk::GoTo, BELOW_THE_BOARD, Until::There},
        {"the board: the four pieces placed right", Walk::ClickOn, BOARD, Until::Heard,
         BOARD_SOLVED},
        {"wait until the board is gone", Walk::Wait, {}, Until::Quiet},
        {"save the game on the map, before the last ambush", Walk::Save, {}, Until::Saved},
        {"through the opened way into map 162", Walk::Enter, C172_TO_162, Until::OnMap, CAVE_162},
        {"the last ambush: its fighter's word", Walk::Wait, {}, Until::Heard, LAST_AMBUSH},
        {"battle 39 beside the companions, won: the field the player's again",
         Walk::Wait,
         {},
         Until::Quiet},
        {"onto the caves' exit: the scene there, the day over", Walk::Enter, CAVE_EXIT,
         Until::Dashboard},
    };
    walk.insert(walk.end(), on.begin(), on.end());
    return walk;
}

std::vector<Decision> caves_decisions() {
    return {{calendar_parts::CITY_DATE, Decide::Saying, SELLERS_OFFER_TAKEN,
             "the seller's offer: taken"},
            {calendar_parts::CITY_DATE, Decide::Option, 0, "the picture room: the first answer"},
            {calendar_parts::CITY_DATE, Decide::Saying, FAMILY_ITEM_OPTION,
             "the pedestal: the family's item"},
            {calendar_parts::CITY_DATE, Decide::Saying, TRADE_ITEM_OPTION,
             "the pedestal: the trades' end"},
            {calendar_parts::CITY_DATE, Decide::Saying, FISHING_ITEM_OPTION,
             "the pedestal: the contest's prize"},
            {calendar_parts::CITY_DATE, Decide::Saying, PIECE_OPTIONS[0],
             "the board's top left slot: its piece"},
            {calendar_parts::CITY_DATE, Decide::Saying, PIECE_OPTIONS[1],
             "the board's top right slot: its piece"},
            {calendar_parts::CITY_DATE, Decide::Saying, PIECE_OPTIONS[2],
             "the board's bottom left slot: its piece"},
            {calendar_parts::CITY_DATE, Decide::Saying, PIECE_OPTIONS[3],
             "the board's bottom right slot: its piece"}};
}

std::vector<Answer> caves_book() {
    return {{HOST_AGAIN, Decide::Saying, HOST_AGAIN, "the fishing contest's host: again, yes"}};
}

std::vector<s32> caves_won_lines() {
    return {FAMILY_GATHERED,
            KNOWER_DONE,
            OWNER_DONE,
            BOUGHT,
            OUTER_TRADED,
            WEST_TRADED,
            HOUSE_TRADED,
            SOUTH_WEST_TRADED,
            LAST_TRADED,
            INVITED,
            PRIZE_GIVEN,
            COMPANIONS_DONE,
            AMBUSH_FALLS,
            PICTURES_RIGHT,
            SECOND_AMBUSH,
            FAMILY_PEDESTAL_GREETS,
            TRADE_PEDESTAL_GREETS,
            FISHING_PEDESTAL_GREETS,
            THIRD_AMBUSH,
            BOARD_SOLVED,
            LAST_AMBUSH,
            EXIT_BEGINS,
            EXIT_ENDS};
}

std::vector<Decision> decisions() {
    return {{calendar_parts::CITY_DATE, Decide::Option, 0, "the search errand: accepted"},
            {calendar_parts::CITY_DATE, Decide::Option, 0, "the thing by the east road: taken"}};
}

std::vector<s32> lines() {
    return {FAMILY_GATHERED, KNOWER_DONE, OWNER_DONE, COMPANIONS_DONE, FINALE_BEGINS, FINALE_ENDS};
}

std::vector<s32> ambush_lines() {
    std::vector<s32> heard = {FAMILY_GATHERED, KNOWER_DONE, OWNER_DONE, COMPANIONS_DONE,
                              AMBUSH_FALLS};
    const std::vector<s32> outro = caves_lost_lines();
    heard.insert(heard.end(), outro.begin(), outro.end());
    return heard;
}

std::vector<s32> caves_lost_lines() {
    std::vector<s32> outro;
    for (s32 line = CAVES_LOST_BEGINS; line <= CAVES_LOST_ENDS; ++line) outro.push_back(line);
    return outro;
}

Plan route3_to_the_city(const char* name) {
    // The city takes three turns; the guide's refusal (an art short of 30) is the play again of
    // route 3's that can come from date 85 on.
    constexpr s32 AFTER_THE_CITY = calendar_parts::CITY_DATE + 3;
    Plan p = route3_plan();
    p.name = name;
    p.stop_date = AFTER_THE_CITY;
    std::erase_if(p.dashboard,
                  [](const DashboardStep& s) { return s.from > calendar_parts::CITY_DATE; });
    for (DashboardStep& s : p.dashboard) s.to = std::min(s.to, calendar_parts::CITY_DATE);
    std::erase_if(p.decisions,
                  [](const Decision& d) { return d.date > calendar_parts::CITY_DATE; });
    std::erase_if(p.episodes, [](const Episode& e) { return e.date >= calendar_parts::CITY_DATE; });
    std::erase_if(p.outcomes,
                  [](const EpisodeOutcome& o) { return o.date > calendar_parts::CITY_DATE; });
    std::erase_if(p.meetings, [](const Meeting& m) { return m.date > calendar_parts::CITY_DATE; });
    std::erase_if(p.retries,
                  [](const Retry& r) { return r.lost != calendar_parts::TRIALS_REFUSED; });
    p.route = 0;
    return p;
}

} // namespace city_played
