// Town A's day after turn 100, played through: after the fight of 11:00 and the talk on map 193
// the pair there asks for four gifts, each the end of a small chain of persons and trades in the
// town, its houses and its outskirts. The walk gathers them in the order that keeps the way short,
// hands them over, fetches the present the pair's helpers point to, and gives it before 14:00, when
// the presentation pleases whatever the protagonist has learnt of the town's craft.

#include "tests/walkthrough/town_a_gifts.h"

#include "game/pick_screens.h"
#include "tests/walkthrough/calendar_parts.h"

namespace town_a_gifts {

using calendar_parts::TOWN_A_DATE;

namespace {

// Maps of the day: the street, the pair's house and its inner room, the houses of the chains, the
// outskirts and the ground above them, and the range beyond it.
using walkthrough::maps::TOWN_A_HOUSE, walkthrough::maps::TOWN_A_INNER_ROOM,
    walkthrough::maps::TOWN_A_STREET;
constexpr s32 HOUSE_106 = 106, HOUSE_107 = 107, HOUSE_113 = 113, HOUSE_116 = 116, HOUSE_126 = 126;
using walkthrough::maps::TOWN_A_OUTSKIRTS, walkthrough::maps::TOWN_A_UPPER_GROUND;
constexpr s32 RANGE = 194;

// The street's doors (every house's own door out stands at the same place of its room).
constexpr Target INTO_PAIRS_HOUSE = {-1, 700, 420};
constexpr Target INTO_INNER_ROOM = {-1, 539, 300};
using walkthrough::ways::INNER_ROOM_TO_THE_HOUSE;
constexpr Target OUT_OF_A_HOUSE = {-1, 300, 430};
constexpr Target INTO_106 = {-1, 2269, 1371};
constexpr Target INTO_107 = {-1, 2792, 1688};
constexpr Target INTO_113 = {-1, 2430, 1890};
constexpr Target INTO_116 = {-1, 3999, 1141};
constexpr Target INTO_126 = {-1, 2229, 911};
using walkthrough::ways::DOWN_TO_THE_OUTSKIRTS, walkthrough::ways::OUTSKIRTS_TO_TOWN_A,
    walkthrough::ways::TOWN_A_TO_THE_OUTSKIRTS, walkthrough::ways::UP_TO_THE_GROUND;
// The upper ground: the spot at its west edge where the watchers stop a stranger, the corner gate
// to the range that their leader opens, and the range's way back in its west edge; each stands
// at the map's very edge and is stepped on by a walk held straight at it from a place beside it.
constexpr Target WATCHERS_SPOT = {-1, 0, 235}, BEFORE_WATCHERS_SPOT = {-1, 40, 235};
constexpr Target GATE_TO_THE_RANGE = {-1, 0, 0}, BEFORE_THE_GATE = {-1, 40, 40};
constexpr Target RANGE_WAY_BACK = {-1, 0, 600}, BEFORE_THE_WAY_BACK = {-1, 40, 600};
// A spot of the street's north that a talk marks, and a place beside the lost present.
constexpr Target MARKED_SPOT = {-1, 3497, 302}, BELOW_THE_MARKED_SPOT = {-1, 3497, 340};
constexpr Target BESIDE_THE_PRESENT = {-1, 4419, 1160};
// The arms shop beside person 118 (map 118, shop 30): its door on the street, its keeper behind
// the counter and a place before it, and the cheapest weapon he sells (18 pieces of money).
constexpr s32 ARMS_SHOP = 118;
constexpr Target INTO_THE_ARMS_SHOP = {-1, 1545, 1775};
constexpr Target ARMS_KEEPER = {508}, BEFORE_THE_ARMS_KEEPER = {-1, 320, 360};

// Persons and things by object.
constexpr Target PAIR_RECEIVER = {409};
constexpr Target WAY_KEEPER = {416}; // opens the way up from the outskirts
constexpr Target MESSENGER = {415};  // sends the player to the house of 107
constexpr Target PERSON_118 = {452};
constexpr Target TRADER_107 = {450};
constexpr Target TRADER_106 = {448};
constexpr Target PAIR_116 = {429};
constexpr Target KEEPER_126 = {505};
using walkthrough::persons::TOWN_A_SELLER;
constexpr Target PAIR_418 = {418};
constexpr Target LEADER_132 = {490};
constexpr Target RANGE_TARGET = {513}, BEFORE_THE_TARGET = {-1, 420, 440};
constexpr Target PAIR_113 = {433};
constexpr Target HELPER_444 = {444};
constexpr Target LOST_PRESENT = {519};
constexpr Target TEACHER_421 = {421}, TEACHER_443 = {443};

// Lines that close each talk the walk waits for.
constexpr s32 SENT_TO_107 = 25663, SENT_TO_106 = 25696, TRADE_TOLD = 16574, ITEM_2380_GIVEN = 16578,
              GIFT_2383_GIVEN = 25685, SPOT_TOLD = 25765, SPOT_STEPPED = 25766,
              GIFT_2386_GIVEN = 25777, ITEM_2382_BOUGHT = 25736, WATCHERS_DONE = 25637,
              PAIR_418_ASKS = 25732, ITEM_2381_GIVEN = 25739, RANGE_OPEN = 25843,
              GIFT_2385_WON = 25844, GIFTS_TAKEN = 25810, HELPER_TOLD = 25824,
              PRESENT_SHOWN = 25829, PRESENT_FOUND = 16601;
// The goods the trader of house 106 wants, ten pieces, which only the calendar's market sells.
constexpr s32 ITEM_1219 = 1219, ITEM_1219_WANTED = 10;
// The arms keeper's menu: its first option (to sell).
constexpr s32 ARMS_KEEPER_SELL = 25956;
// The story flag that holds the day's outcome.
constexpr s32 TOWN_A_OUTCOME = 84;
// The picker's cell of the art of known id 52 of the craft's list (23).
constexpr s32 CRAFT_ART_CELL = PICK_NAME_TEXT + 100 * 23 + 52;
// The range's duel is played again until its target falls, at most this many times.
constexpr s32 RANGE_DUELS_AT_MOST = 12;
// The teachers' last words after a lesson.
constexpr s32 LESSON_421_DONE = 24266, LESSON_443_DONE = 24250;
// The four gifts the pair takes (one piece each).
const std::vector<s32> PAIRS_GIFTS = {1237, 2383, 2385, 2386};
// Person 118's talks: the first, then from 11:00 the gift given (a friend) or its price named.
constexpr s32 GIFT_1237_GIVEN = 16586, GIFT_1237_BOUGHT = 16600;
// What the gifts' deals cost and trade: item 1237 from person 118, item 2382 from the seller by
// the outskirts' way; ten of item 1219 for item 2380 at house 106, which house 107 takes for 2383.
constexpr s32 ITEM_1237 = 1237, PRICE_OF_1237 = 1000, ITEM_2382 = 2382, PRICE_OF_2382 = 100,
              ITEM_2380 = 2380, ITEM_2383 = 2383;

std::vector<FieldStep> the_gifts() {
    return {
        {"out of map 193", Walk::Enter, INNER_ROOM_TO_THE_HOUSE, Until::OnMap, TOWN_A_HOUSE},
        {"out to the street", Walk::Enter, OUT_OF_A_HOUSE, Until::OnMap, TOWN_A_STREET},
        // Item 1237: person 118 first, before the long ways.
        {"person 118: the first talk", Walk::TalkTo, PERSON_118, Until::SaidAgain},
        {"person 118 again: a friend gives item 1237, else it has a price", Walk::TalkTo,
         PERSON_118, Until::SaidAgain},
        {"given: nothing to buy", Walk::Skip, {}, Until::Heard, GIFT_1237_GIVEN, 1},
        {.what = "person 118: item 1237 bought for 1000",
         .walk = Walk::TalkTo,
         .target = PERSON_118,
         .until = Until::Heard,
         .value = GIFT_1237_BOUGHT,
         .price = PRICE_OF_1237,
         .gets = {ITEM_1237}},
        // The arms shop next door, while the way passes it: the cheapest weapon on its shelves.
        {"into the arms shop", Walk::Enter, INTO_THE_ARMS_SHOP, Until::OnMap, ARMS_SHOP},
        {"up to the counter", Walk::GoTo, BEFORE_THE_ARMS_KEEPER, Until::There},
        {.what = "the arms keeper: buy one of item 1432",
         .walk = Walk::Buy,
         .target = ARMS_KEEPER,
         .until = Until::Bought,
         .buy = shopping_list({{ARMS_SHOP_WEAPON, 1}})},
        {"out to the street", Walk::Enter, OUT_OF_A_HOUSE, Until::OnMap, TOWN_A_STREET},
        // Two of the town's teachers of the craft on the way: a lesson each.
        {"the teacher by the square: a lesson", Walk::TalkTo, TEACHER_421, Until::Heard,
         LESSON_421_DONE},
        {"the teacher of the south street: a lesson", Walk::TalkTo, TEACHER_443, Until::Heard,
         LESSON_443_DONE},
        // The way up from the outskirts, and the messenger who sends the player to house 107.
        {"the resident by the outskirts' way: he opens the way up to map 183", Walk::TalkTo,
         WAY_KEEPER, Until::Heard, calendar_parts::WAY_TO_MAP_183_OPEN},
        {"the messenger: he sends the player to house 107", Walk::TalkTo, MESSENGER, Until::Heard,
         SENT_TO_107},
        // Item 2383: house 107 sends the player to house 106, which trades ten of item 1219.
        {"into house 107", Walk::Enter, INTO_107, Until::OnMap, HOUSE_107},
        {"the trader of 107: she sends the player to 106", Walk::TalkTo, TRADER_107, Until::Heard,
         SENT_TO_106},
        {"out to the street", Walk::Enter, OUT_OF_A_HOUSE, Until::OnMap, TOWN_A_STREET},
        {"into house 106", Walk::Enter, INTO_106, Until::OnMap, HOUSE_106},
        {"the trader of 106: the trade told", Walk::TalkTo, TRADER_106, Until::Heard, TRADE_TOLD},
        {.what = "the trader of 106: ten of item 1219 for item 2380",
         .walk = Walk::TalkTo,
         .target = TRADER_106,
         .until = Until::Heard,
         .value = ITEM_2380_GIVEN,
         .gets = {ITEM_2380},
         .gives = shopping_list({{ITEM_1219, ITEM_1219_WANTED}})},
        {"out to the street", Walk::Enter, OUT_OF_A_HOUSE, Until::OnMap, TOWN_A_STREET},
        {"into house 107", Walk::Enter, INTO_107, Until::OnMap, HOUSE_107},
        {.what = "the trader of 107: item 2380 for item 2383",
         .walk = Walk::TalkTo,
         .target = TRADER_107,
         .until = Until::Heard,
         .value = GIFT_2383_GIVEN,
         .gets = {ITEM_2383},
         .gives = {ITEM_2380}},
        {"out to the street", Walk::Enter, OUT_OF_A_HOUSE, Until::OnMap, TOWN_A_STREET},
        // Item 2382 from the seller by the outskirts' way.
        {.what = "the seller of item 2382: bought for 100",
         .walk = Walk::TalkTo,
         .target = TOWN_A_SELLER,
         .until = Until::Heard,
         .value = ITEM_2382_BOUGHT,
         .price = PRICE_OF_2382,
         .gets = {ITEM_2382}},
        // The watchers of the upper ground set the pair of 418 talking.
        {"to the outskirts", Walk::Enter, TOWN_A_TO_THE_OUTSKIRTS, Until::OnMap, TOWN_A_OUTSKIRTS},
        {"up to map 183", Walk::Enter, UP_TO_THE_GROUND, Until::OnMap, TOWN_A_UPPER_GROUND},
        {"up to the watchers' spot", Walk::GoTo, BEFORE_WATCHERS_SPOT, Until::There},
        {"onto it", Walk::HoldToward, WATCHERS_SPOT, Until::Heard, WATCHERS_DONE},
        {"wait until the talk is over", Walk::Wait, {}, Until::Quiet},
        {"down to the outskirts", Walk::Enter, DOWN_TO_THE_OUTSKIRTS, Until::OnMap,
         TOWN_A_OUTSKIRTS},
        {"back to the street", Walk::Enter, OUTSKIRTS_TO_TOWN_A, Until::OnMap, TOWN_A_STREET},
        {"the pair of 418: their request", Walk::TalkTo, PAIR_418, Until::Heard, PAIR_418_ASKS},
        {"the pair of 418: item 2382 for item 2381", Walk::TalkTo, PAIR_418, Until::Heard,
         ITEM_2381_GIVEN},
        // Item 2386: the pair of house 116 marks a spot in the north; the keeper of 126 gives it.
        {"into house 116", Walk::Enter, INTO_116, Until::OnMap, HOUSE_116},
        {"the pair of 116: the spot told", Walk::TalkTo, PAIR_116, Until::Heard, SPOT_TOLD},
        {"out to the street", Walk::Enter, OUT_OF_A_HOUSE, Until::OnMap, TOWN_A_STREET},
        {"up to the marked spot", Walk::GoTo, BELOW_THE_MARKED_SPOT, Until::There},
        {"onto it", Walk::HoldToward, MARKED_SPOT, Until::Heard, SPOT_STEPPED},
        {"into house 126", Walk::Enter, INTO_126, Until::OnMap, HOUSE_126},
        {"the keeper of 126: item 2386", Walk::TalkTo, KEEPER_126, Until::Heard, GIFT_2386_GIVEN},
        {"out to the street", Walk::Enter, OUT_OF_A_HOUSE, Until::OnMap, TOWN_A_STREET},
        // Item 2385: the watchers' leader takes item 2381 and opens the range.
        {"to the outskirts", Walk::Enter, TOWN_A_TO_THE_OUTSKIRTS, Until::OnMap, TOWN_A_OUTSKIRTS},
        {"up to map 183", Walk::Enter, UP_TO_THE_GROUND, Until::OnMap, TOWN_A_UPPER_GROUND},
        {"the watchers' leader: item 2381 for the range", Walk::TalkTo, LEADER_132, Until::Heard,
         RANGE_OPEN},
        {"up to the corner gate", Walk::GoTo, BEFORE_THE_GATE, Until::There},
        {"through it to the range", Walk::HoldToward, GATE_TO_THE_RANGE, Until::OnMap, RANGE},
        {"up to the range's target", Walk::GoTo, BEFORE_THE_TARGET, Until::There},
        {"the range's target: shoot it down", Walk::ClickOn, RANGE_TARGET, Until::Played},
        {"again until it falls", Walk::Again, {}, Until::Heard, GIFT_2385_WON, 1},
        {"wait until the talk is over", Walk::Wait, {}, Until::Quiet},
        {"up to the range's way back", Walk::GoTo, BEFORE_THE_WAY_BACK, Until::There},
        {"back through it to map 183", Walk::HoldToward, RANGE_WAY_BACK, Until::OnMap,
         TOWN_A_UPPER_GROUND},
        {"down to the outskirts", Walk::Enter, DOWN_TO_THE_OUTSKIRTS, Until::OnMap,
         TOWN_A_OUTSKIRTS},
        {"back to the street", Walk::Enter, OUTSKIRTS_TO_TOWN_A, Until::OnMap, TOWN_A_STREET},
        // The four gifts to the pair; their helpers point to the present.
        {"into the pair's house", Walk::Enter, INTO_PAIRS_HOUSE, Until::OnMap, TOWN_A_HOUSE},
        {"into map 193", Walk::Enter, INTO_INNER_ROOM, Until::OnMap, TOWN_A_INNER_ROOM},
        {"the four gifts to the pair", Walk::TalkTo, PAIR_RECEIVER, Until::Heard, GIFTS_TAKEN},
        {.what = "the four gifts taken by the pair",
         .walk = Walk::GaveAway,
         .target = {},
         .until = Until::Quiet,
         .buy = PAIRS_GIFTS},
        {"out of map 193", Walk::Enter, INNER_ROOM_TO_THE_HOUSE, Until::OnMap, TOWN_A_HOUSE},
        {"out to the street", Walk::Enter, OUT_OF_A_HOUSE, Until::OnMap, TOWN_A_STREET},
        {"into house 113", Walk::Enter, INTO_113, Until::OnMap, HOUSE_113},
        {"the pair of 113: the helper told", Walk::TalkTo, PAIR_113, Until::Heard, HELPER_TOLD},
        {"out to the street", Walk::Enter, OUT_OF_A_HOUSE, Until::OnMap, TOWN_A_STREET},
        {"the helper: where the present lies", Walk::TalkTo, HELPER_444, Until::Heard,
         PRESENT_SHOWN},
        {"up to the present", Walk::GoTo, BESIDE_THE_PRESENT, Until::There},
        {"pick it up", Walk::ClickOn, LOST_PRESENT, Until::Heard, PRESENT_FOUND},
        {"into the pair's house", Walk::Enter, INTO_PAIRS_HOUSE, Until::OnMap, TOWN_A_HOUSE},
        {"into map 193", Walk::Enter, INTO_INNER_ROOM, Until::OnMap, TOWN_A_INNER_ROOM},
        {"the present to the pair: the presentation, and the day ends", Walk::TalkTo, PAIR_RECEIVER,
         Until::Dashboard},
    };
}

std::vector<DashboardStep> with_market_visits(std::vector<DashboardStep> days, s32 from, s32 to) {
    const walkthrough::HubOrder market =
        walkthrough::market_buy({}, std::vector<s32>(ITEM_1219_WANTED, ITEM_1219));
    for (s32 date = from; date <= to; ++date) {
        const DashboardStep* today = nullptr;
        for (const DashboardStep& d : days)
            if (d.from <= date && date <= d.to && d.until_said == 0 && d.after_said == 0)
                today = &d;
        if (!today || today->orders.empty()) continue;
        // The market first, then the day's own orders (a visit that keeps the turn, the order
        // that uses it); while the top bar offers no outing, the order that uses the turn alone.
        std::vector<walkthrough::HubOrder> orders = {
            walkthrough::or_else(market, today->orders.back())};
        orders.insert(orders.end(), today->orders.begin(), today->orders.end());
        days.push_back({date, date, orders});
    }
    return days;
}

std::vector<Meeting> with_the_range(std::vector<Meeting> meetings) {
    const Meeting duels = {.date = TOWN_A_DATE,
                           .what = "town A: the range's duels, until the target falls",
                           .game = Minigame::Aim,
                           .at_most = RANGE_DUELS_AT_MOST};
    auto fight = meetings.begin();
    while (fight != meetings.end() &&
           !(fight->date == TOWN_A_DATE && fight->game == Minigame::None))
        ++fight;
    meetings.insert(fight == meetings.end() ? fight : fight + 1, duels);
    return meetings;
}

std::vector<Answer> answers() {
    return {
        {46352, Decide::Option, 0, "the seller of item 2382: buy it"},
        {ARMS_KEEPER_SELL, Decide::Option, 1, "the arms keeper's greeting: to buy"},
        // The yearly showings before turns 160 and 220 ask the protagonist to pick what he has
        // learnt of the town's craft: the art the presentation's good end taught him.
        {CRAFT_ART_CELL, Decide::Saying, CRAFT_ART_CELL, "the showing: the art of the craft"},
    };
}

} // namespace

const Episode& town_a_day() {
    static const Episode e = [] {
        // The day opens as the calendars' wait of it does: the welcome, the fight of 11:00 and the
        // talk on map 193, until the talk is over.
        const Episode& waited = calendar_parts::town_a();
        Episode d = {TOWN_A_DATE, waited.what, {waited.steps[0], waited.steps[1]}};
        for (FieldStep& s : the_gifts()) d.steps.push_back(std::move(s));
        return d;
    }();
    return e;
}

Plan played_through(Plan p) {
    p.dashboard = with_market_visits(p.dashboard, 36, TOWN_A_DATE - 1);
    for (Episode& e : p.episodes)
        if (e.date == TOWN_A_DATE) e = town_a_day();
    for (EpisodeOutcome& o : p.outcomes)
        if (o.date == TOWN_A_DATE && o.flag == TOWN_A_OUTCOME)
            o = {TOWN_A_DATE,
                 TOWN_A_OUTCOME,
                 1,
                 "town A after turn 100: the four gifts given, the present pleased",
                 {16626, 16627, 16628, 16629, 16630, 16631, 16632}};
    p.meetings = with_the_range(p.meetings);
    const std::vector<Answer> day = answers();
    p.book.insert(p.book.end(), day.begin(), day.end());
    return p;
}

} // namespace town_a_gifts
