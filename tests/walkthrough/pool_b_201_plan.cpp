// The walkthrough's calendar of the floor tiles (maps 90 and 91). From date 36 the protagonist goes
// to the market every turn (an aiming tool of each kind once offered, sixty shots) and plays the
// aiming game on every turn a tool and shots allow: its main target, which comes only once the
// aiming skill has grown, pays item 1864; a turn without a tool trains the body, the opening's art
// or footwork. On the morning after turn 65 he follows the chain to the fight on map 41 instead of
// waiting for 11:00: shop 2's keeper (map 11) sells him item 2266; the resident of the home map
// (object 138) sends him to shop 3 (map 15), whose keeper's portrait quiz is answered right; the
// resident of map 13 then sends him to person 156 (map 24), who is shown item 1864 when the bag
// holds it, and else fought (battle 16, the other way past her; lost, the chain stops there and the
// run says so), and sends him on to person 143 (map 22); with too little appetite for her, the two
// exchange spots (map 42, then map 23) trade item 2266 there and back, and she leads him on; the
// resident of map 16 gives the hint and person 144 there plays his guessing game; then through map
// 42 to map 41, where the game is saved on the map and the step zone opens the fight beside person
// 146 and, after it, the closing scene. That fight opens the journeys' request to come along: from
// date 66 the protagonist goes on journeys until it comes, and goes along (when it has not come by
// the contest, the game saved on map 41 is loaded and the rest played again). On map 90 each step
// goes onto the tile the sign counts; on map 91 he fights beside person 146 (chance decides it)
// and, when it is won, answers her first. The walk ends at the dashboard of date 75, before the
// contest.

#include "tests/walkthrough/calendar_parts.h"
#include "tests/walkthrough/plan.h"

#include "scripts/episodes/floor_tiles.h"
#include "scripts/home/shopkeepers.h"

namespace {

using namespace calendar_parts;
using namespace walkthrough;

constexpr s32 FROM = 36, STOP = 75;
// The journeys draw the request to come along by lot, one of the pool's six open events (a draw
// finds one nine times in ten): when it has not come by the contest, the game saved on map 41
// before the fight is loaded and the morning and the journeys played again (their draws come
// otherwise), as often as this. A play has the nine turns from date 66 for the journeys, and a
// healthy protagonist journeys on most of them, so one play mostly does. An injury brought to map
// 41 (only the rest is offered then) would come back with every load, which is why the trainings
// before the morning keep the gauge from emptying.
constexpr s32 SAVED_ON_MAP_41 = 1, JOURNEYS_PLAYS = 12;
// A journey only with stamina to spare: the fight it may bring is not fought worn out.
constexpr s32 JOURNEY_STAMINA = 300;
// The most stamina a training of the week spends.
constexpr s32 TRAINING_STAMINA = 200;

// The home map's doors (along its south edge) and the interiors' doors back.
using maps::CONTEST_HALL, maps::HOME_REGION;
constexpr s32 SHOP_2_ROOM = 11, MAP_13 = 13, MAP_15 = 15, MAP_22 = 22, MAP_23 = 23, MAP_24 = 24,
              MAP_41 = 41, MAP_42 = 42;
constexpr Target DOOR_TO_11 = {-1, 300, 2600};
constexpr Target DOOR_TO_13 = {-1, 600, 2600};
constexpr Target DOOR_TO_15 = {-1, 750, 2600};
using walkthrough::ways::TO_THE_CONTEST_HALL;
constexpr Target DOOR_TO_22 = {-1, 1800, 2600};
constexpr Target DOOR_TO_23 = {-1, 1950, 2600};
constexpr Target DOOR_TO_24 = {-1, 2100, 2600};
constexpr Target DOOR_OUT = {-1, 320, 460}; // every one of these rooms: back to the home map
// The gate at the home map's north-east corner to map 42, map 42's gate back on its west edge and
// its way on east to map 41.
constexpr Target GATE_TO_42 = {-1, 6206, 37};
constexpr Target GATE_42_BACK = {-1, 0, 768};
constexpr Target WAY_TO_41 = {-1, 1326, 555};

// The persons and spots of the chain.
constexpr Target KEEPER_74 = {74};
constexpr Target BEFORE_KEEPER_74 = {-1, 368, 440};
constexpr Target RESIDENT_138 = {138};
constexpr Target KEEPER_77 = {77};
constexpr Target RESIDENT_78 = {78};
constexpr Target PERSON_156 = {2004};
constexpr Target PERSON_143 = {2005};
constexpr Target SPOT_42 = {2007};
constexpr Target SPOT_23 = {2006};
constexpr Target RESIDENT_140 = {140};
constexpr Target PERSON_144 = {2008};
constexpr Target FIGHT_ZONE = {-1, 2232, 770};

constexpr s32 ITEM_2266 = 2266;
constexpr s32 QUIZ_LAST_PORTRAIT = 1000 + QUIZ_PERSONS[QUIZ_COLUMNS * QUIZ_ROWS - 1];
// The market's shots: sixty bought on every visit (about what a game uses up), which leaves money
// enough for the morning.
constexpr size_t SHOTS_A_TURN = 60;
// Lines: the shop-3 keeper's after the right portrait; person 156's talk after item 1864 is shown
// (its last line); person 143's refusal (its last line) and her lead-on; the two spots' trades; the
// resident's hint (one of four); the guessing game's close; person 146's first line on map 41.
constexpr s32 QUIZ_RIGHT_SAID = 13586, TALK_156_OVER = 13631, REFUSED_143 = 13638, LED_ON = 13647,
              TRADED_42 = 13714, TRADED_23 = 13652, GAME_OVER = 13681, ON_MAP_41 = 13682;
// What the aiming game's main target pays, which person 156 is shown.
constexpr s32 PAID_ITEM = 1864;
// The answers: item 1864 shown to person 156 (offered only while it is held), else her fight;
// each spot's trade, the guessing game played and its first guess.
constexpr s32 SHOWN_1864 = 13617, FIGHT_156 = 13615, TRADE_42 = 13710, TRADE_23 = 13712,
              PLAY_144 = 13667, GUESS = 13670;

// The journeys' request to come along (its first option goes), the episode's first line on its
// way, and on map 91 the first answer to person 146.
constexpr s32 SET_OFF = 56652, FIRST_ANSWER = 56678;
// Back at the dashboard after the fight won with the first answer: the close's own question's
// first answer (the most regard from person 146).
constexpr s32 CLOSING_FIRST = 56687;
constexpr s32 FIGHT_MAP = 91;
// The tile's first bubble on map 91, said once the fourth right step has opened the way.
constexpr s32 TILES_REACHED = 56662;

const Episode MORNING = {
    MORNING_DATE,
    "the morning on the home map, on the way to map 41",
    {
        {"the companions arrive; the opening hands the player over",
         Walk::Wait,
         {},
         Until::SaidAgain},
        {"into the shop of map 11", Walk::Enter, DOOR_TO_11, Until::OnMap, SHOP_2_ROOM},
        {"up to its keeper", Walk::GoTo, BEFORE_KEEPER_74, Until::There},
        {.what = "buy one of item 2266",
         .walk = Walk::Buy,
         .target = KEEPER_74,
         .until = Until::Bought,
         .buy = {ITEM_2266}},
        {"back out", Walk::Enter, DOOR_OUT, Until::OnMap, HOME_REGION},
        {"the resident of the home map (object 138) sends the player to shop 3", Walk::TalkTo,
         RESIDENT_138, Until::SaidAgain},
        {"into shop 3 (map 15)", Walk::Enter, DOOR_TO_15, Until::OnMap, MAP_15},
        {"its keeper's portrait quiz, answered right", Walk::TalkTo, KEEPER_77, Until::Heard,
         QUIZ_RIGHT_SAID},
        {"wait until it is over", Walk::Wait, {}, Until::Quiet},
        {"back out", Walk::Enter, DOOR_OUT, Until::OnMap, HOME_REGION},
        {"into map 13", Walk::Enter, DOOR_TO_13, Until::OnMap, MAP_13},
        {"the resident there sends the player to the guest house", Walk::TalkTo, RESIDENT_78,
         Until::SaidAgain},
        {"back out", Walk::Enter, DOOR_OUT, Until::OnMap, HOME_REGION},
        {"into the guest house of map 24", Walk::Enter, DOOR_TO_24, Until::OnMap, MAP_24},
        {"person 156: item 1864 shown (or, not held, her fight), and her talk once won",
         Walk::TalkTo, PERSON_156, Until::SaidAgain},
        {"her talk came: on to person 143", Walk::Skip, {}, Until::Heard, TALK_156_OVER, 1},
        // Lost to her without item 1864, the chain stops: she waits for the item, and person 143,
        // whom only her talk brings, is not there. A game saved before the fight and loaded plays
        // it out alike, so the walk stops at once, naming why.
        {"person 156 was not won over (battle 16 lost, no item 1864): the chain to map 41 ends "
         "here",
         Walk::TalkTo, PERSON_143, Until::Heard, TALK_156_OVER},
        {"back out", Walk::Enter, DOOR_OUT, Until::OnMap, HOME_REGION},
        {"into map 22", Walk::Enter, DOOR_TO_22, Until::OnMap, MAP_22},
        {"person 143: not hungry enough; the spots open", Walk::TalkTo, PERSON_143, Until::Heard,
         REFUSED_143},
        {"wait until it is over", Walk::Wait, {}, Until::Quiet},
        {"back out", Walk::Enter, DOOR_OUT, Until::OnMap, HOME_REGION},
        {"to the gate at the north-east corner, into map 42", Walk::Enter, GATE_TO_42, Until::OnMap,
         MAP_42},
        {"the spot of map 42: item 2266 traded", Walk::TalkTo, SPOT_42, Until::Heard, TRADED_42},
        {"wait until it is over", Walk::Wait, {}, Until::Quiet},
        {"back through the west gate", Walk::Enter, GATE_42_BACK, Until::OnMap, HOME_REGION},
        {"into map 23", Walk::Enter, DOOR_TO_23, Until::OnMap, MAP_23},
        {"the spot of map 23: traded back", Walk::TalkTo, SPOT_23, Until::Heard, TRADED_23},
        {"wait until it is over", Walk::Wait, {}, Until::Quiet},
        {"back out", Walk::Enter, DOOR_OUT, Until::OnMap, HOME_REGION},
        {"into map 22 again", Walk::Enter, DOOR_TO_22, Until::OnMap, MAP_22},
        {"person 143 leads the player on", Walk::TalkTo, PERSON_143, Until::Heard, LED_ON},
        {"wait until it is over", Walk::Wait, {}, Until::Quiet},
        {"back out", Walk::Enter, DOOR_OUT, Until::OnMap, HOME_REGION},
        {"into map 16", Walk::Enter, TO_THE_CONTEST_HALL, Until::OnMap, CONTEST_HALL},
        {"the resident's hint", Walk::TalkTo, RESIDENT_140, Until::SaidAgain},
        {"person 144's guessing game", Walk::TalkTo, PERSON_144, Until::Heard, GAME_OVER},
        {"wait until it is over", Walk::Wait, {}, Until::Quiet},
        {"back out", Walk::Enter, DOOR_OUT, Until::OnMap, HOME_REGION},
        {"to the gate at the north-east corner again", Walk::Enter, GATE_TO_42, Until::OnMap,
         MAP_42},
        {"east into map 41", Walk::Enter, WAY_TO_41, Until::OnMap, MAP_41},
        {"save the game on the map before the fight", Walk::Save, {}, Until::Saved},
        {"onto the step zone: person 146 is there", Walk::Enter, FIGHT_ZONE, Until::Heard,
         ON_MAP_41},
        {"the fight, the way home and the closing scene with its battles",
         Walk::Wait,
         {},
         Until::Dashboard},
    },
};

const Episode& floor_tiles() {
    static const Episode e = {
        MORNING_DATE + 1,
        "the request to come along: the floor tiles of maps 90 and 91",
        {
            {"read the sign and step onto its tile", Walk::StepOnCounted,
             Target{.object = TILES_SIGN, .or_object = TILES_FIRST}, Until::Moved},
            {"again, until the fourth right step opens the way to map 91",
             Walk::Again,
             {},
             Until::OnMap,
             FIGHT_MAP,
             1},
            {"the fight beside person 146, her talk and the way home",
             Walk::Wait,
             {},
             Until::Dashboard},
        },
        STOP - 1,
    };
    return e;
}

// A training only while the gauge shows more than it spends, else a rest: a training that empties
// the gauge may injure, and an injury taken in the last days before the morning keeps the
// protagonist off the journeys (only the rest is offered while he is hurt), play after play.
HubOrder trained(HubOrder order) {
    return with_stamina_over(TRAINING_STAMINA, or_rest(std::move(order)), rest());
}

HubOrder aim() {
    HubOrder o = activity({menus::TOOLS, buttons::AIM});
    o.what = "the aiming game";
    return o;
}

// Each turn to the morning: the market, where an aiming tool of each kind is bought once it is
// offered, and sixty shots; then the aiming game while a tool and shots are held (the
// dashboard offers it only then) and the bag holds no item 1864, else the body, the opening's art
// or footwork trained by turns (the player who holds what the game pays trains for the fights of
// the morning: a protagonist who aimed on every turn came to the fight on map 41 too weak and lost
// it in every play).
// A turn the market is not offered goes to the game or the training at once; once item 1864 is
// held, the market is not visited.
std::vector<DashboardStep> days() {
    // The tools are bought once each; the shots on every visit, as many as a game uses up: the
    // player's count of the pieces held is the one the basket showed at the last deal, which
    // the games since have spent.
    const HubOrder market = market_buy(std::vector<s32>(SHOTS_A_TURN, items::AMMUNITION),
                                       {2210, 2211, 2212, 2213, 2214, 2216});
    std::vector<DashboardStep> d;
    const HubOrder week[] = {trained(build_up()), trained(practise(OPENING_ART)),
                             trained(build_up()), trained(footwork())};
    // The bag counted after the market: once item 1864 is held, the turns go to the training and
    // the market is passed by (the shots bought on every turn to the morning cost more than the
    // money the protagonist starts with, which a turn spent injured used to save).
    const HubOrder count = count_items({PAID_ITEM});
    for (s32 date = FROM; date < MORNING_DATE; ++date) {
        const HubOrder& train = week[(date - FROM) % 4];
        const HubOrder aim_or_train = until_held(or_else(aim(), train), PAID_ITEM, train);
        d.push_back(
            {date,
             date,
             {until_held(or_else(market, aim_or_train), PAID_ITEM, count), count, aim_or_train}});
    }
    d.push_back({MORNING_DATE, MORNING_DATE, {rest()}});
    d.push_back({MORNING_DATE + 1, STOP - 1, {rest()}});
    d.push_back({MORNING_DATE + 1,
                 STOP - 1,
                 {with_stamina_over(JOURNEY_STAMINA, or_rest(journey_order()), rest())},
                 SET_OFF});
    return d;
}

std::vector<Decision> decisions() {
    std::vector<Decision> d = opening_decisions_made();
    const std::vector<Decision> later = {
        {36, Decide::Option, 1, "the two friends' quarrel: the honourable answer"},
        {51, Decide::Option, 0, "the music trial: no need to hear the pieces again"},
        {51, Decide::ByOrderHeard, 0, "the music trial: the piece played again"},
        {57, Decide::Option, 1, "the household talk: the answer the senior sister likes"},
        {MORNING_DATE, Decide::Saying, TRADE_42, "the spot of map 42: trade"},
        {MORNING_DATE, Decide::Saying, TRADE_23, "the spot of map 23: trade"},
        {MORNING_DATE, Decide::Saying, PLAY_144, "person 144's game: play"},
        {MORNING_DATE, Decide::Saying, GUESS, "person 144's game: the guess"},
    };
    d.insert(d.end(), later.begin(), later.end());
    return d;
}

std::vector<Answer> book() {
    std::vector<Answer> b = {
        // Person 156's question: item 1864 shown while it is held (its option offered), else
        // her fight.
        {SHOWN_1864, Decide::Saying, SHOWN_1864, "person 156's question: item 1864 shown"},
        {FIGHT_156, Decide::Saying, FIGHT_156,
         "person 156's question: item 1864 not held, her fight"},
        {lines::KEEPERS_GREETING_BUY, Decide::Saying, lines::KEEPERS_GREETING_BUY,
         "shop 2's keeper: buy"},
        {COME_ALONG, Decide::Saying, COME_ALONG, "the request to come along: go"},
        {QUIZ_LAST_PORTRAIT, Decide::RedPoint, 0, "the portrait quiz: the person who passed by"},
        {FIRST_ANSWER, Decide::Saying, FIRST_ANSWER, "person 146 on map 91: the first answer"},
        {CLOSING_FIRST, Decide::Saying, CLOSING_FIRST, "the journey's close: the first answer"},
        {HEAR_HIM_OUT, Decide::Saying, HEAR_HIM_OUT, "the ring fighter's offer: not the fight"},
        {HIS_GAME, Decide::Saying, NO_GAME, "the ring fighter's game: not played"},
    };
    for (const Answer& a : journey_book())
        if (a.asked != COME_ALONG) b.push_back(a);
    return b;
}

} // namespace

const Plan& pool_b_201_plan() {
    static const Plan plan = [] {
        Plan p{"episode-201", opening_first_day(),     days(), decisions(),
               STOP,          {MORNING, floor_tiles()}};
        p.meetings = {
            // None when the market never offers a tool.
            {.date = FROM,
             .what = "the aiming games at the dashboard",
             .count = 0,
             .game = Minigame::Aim,
             .until = MORNING_DATE - 1,
             .at_most = MORNING_DATE - FROM},
            {.date = MORNING_DATE,
             .what =
                 "the morning: person 156's fight when item 1864 is not held, the fight on map 41 "
                 "(the second when the first is lost) and the closing scene's battles (the "
                 "companions' second when their first is lost)",
             .count = 3,
             .at_most = 6},
            {MORNING_DATE + 1,
             "the scene after turn 70: its bout, and the floor tiles' fight on map 91 beside "
             "person 146, in the order the journeys' draw brings them",
             2, Minigame::None, STOP - 1},
            // A journey's event may hand the player a game of aiming while he holds a tool and
            // shots, and after its duel the light ring.
            {.date = MORNING_DATE + 1,
             .what = "the journeys' aiming games",
             .count = 0,
             .game = Minigame::Aim,
             .until = STOP - 1,
             .at_most = STOP - 1 - MORNING_DATE},
            {.date = MORNING_DATE + 1,
             .what = "the journeys' light rings",
             .count = 0,
             .game = Minigame::LightRing,
             .until = STOP - 1,
             .at_most = STOP - 1 - MORNING_DATE},
        };
        p.book = book();
        p.retries = {{-1, SAVED_ON_MAP_41, JOURNEYS_PLAYS,
                      "the journeys' request to come along before the contest", false, -1, -1,
                      STOP}};
        p.lines_heard = {QUIZ_RIGHT_SAID, TALK_156_OVER, LED_ON,       GAME_OVER,
                         ON_MAP_41,       SET_OFF,       TILES_REACHED};
        return p;
    }();
    return plan;
}
