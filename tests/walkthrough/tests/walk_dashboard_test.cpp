// The walkthrough's hub player against the real hub: each order is carried out by clicks the
// player makes from what the dashboard and its screens show, and the game's own effects prove it.
#include "calendar/calendar_run.h"
#include "game/game_run.h"
#include "tests/walkthrough/dashboard.h"
#include "tests/walkthrough/dashboard_eyes.h"
#include "tests/walkthrough/dashboard_orders.h"
#include "tests/walkthrough/hands.h"

#include "calendar/companion_picker.h"
#include "calendar/event_pools.h"
#include "calendar/pool_routines.h"
#include "calendar/recipe_screen.h"
#include "data/hub_block.h"
#include "data/items.h"
#include "data/schedule.h"
#include "data/shops.h"
#include "engine/screen.h"
#include "engine/transcript.h"
#include "engine/world/object.h"
#include "engine/world_state.h"
#include "game/adjust.h"
#include "game/calendar_table.h"
#include "game/dashboard.h"
#include "game/game_start.h"
#include "game/growth.h"
#include "game/hub.h"
#include "game/hub_dialog.h"
#include "game/info_screen.h"
#include "game/inventory.h"
#include "game/market.h"
#include "game/meal.h"
#include "game/pick_screens.h"
#include "game/player.h"
#include "game/save.h"
#include "game/shop.h"
#include "platform/harness.h"
#include "scripts/home/player.h"
#include "scripts/kit/script_seams.h"
#include "tests/support/hub_fixture.h"
#include "tests/support/mg_checks.h"
#include "tests/support/script_harness.h"
#include "tests/support/starting_game.h"
#include "tests/walkthrough/games.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace walkthrough;

// Thrown from the present after the last order is done: the test has seen what it plays for.
struct PlanDone {};

HubPlayer* g_player = nullptr;
MinigamePlayer* g_games = nullptr;
s32 forward(const TranscriptEntry& e) {
    if (g_player) g_player->see(e);
    if (g_games) g_games->see(e);
    return TRANSCRIPT_RUN;
}

// Runs `orders` one after another from the presents; throws PlanDone when the last is done.
class OrderRun {
  public:
    explicit OrderRun(std::vector<HubOrder> orders) : orders_(std::move(orders)) {
        g_player = &player_;
        forwarding_.emplace(transcript_observer, forward);
        transcript_draws = true;
        player_.start(orders_[0]);
        harness_on_present([this](const u16*, u64) { on_present(); });
    }
    ~OrderRun() {
        harness_on_present(nullptr);
        transcript_draws = false;
        forwarding_.reset();
        g_player = nullptr;
        g_games = nullptr;
    }
    OrderRun(const OrderRun&) = delete;
    OrderRun& operator=(const OrderRun&) = delete;

    // Runs `body` (the game's loop) until the plan is done; false when the body returned first.
    bool until_done(const std::function<void()>& body) {
        try {
            body();
        } catch (const PlanDone&) {
            return true;
        }
        return false;
    }
    const HubPlayer& player() const { return player_; }
    // A mini-game the orders start is played by the games player, the hub player watching.
    void play_games() { g_games = &games_; }
    // The waits and the choices the orders do not answer are `caller`'s, run at every present
    // before the player looks.
    void leave_questions_to(std::function<void(const HubPlayer&)> caller) {
        caller_ = std::move(caller);
        player_.leave_questions(true);
    }

    // The next order begins now (for orders whose end the dashboard does not show).
    void start_next() { player_.start(orders_[++next_]); }

  private:
    void on_present() {
        if (caller_) caller_(player_);
        if (g_games == &games_ && games_.on_present()) {
            player_.watch();
            return;
        }
        player_.on_present();
        if (!player_.done()) return;
        if (++next_ >= orders_.size()) throw PlanDone{};
        player_.start(orders_[next_]);
    }
    std::vector<HubOrder> orders_;
    size_t next_ = 0;
    HubPlayer player_;
    MinigamePlayer games_;
    std::optional<FakeSeam<TranscriptObserverFn>> forwarding_;
    std::function<void(const HubPlayer&)> caller_;
};

// Runs `body` with `run`'s orders until the hub player reports an order stuck. Returns "" when
// it stopped and its message says every one of `says`; otherwise what went wrong.
std::string stuck_saying(OrderRun& run, const std::function<void()>& body,
                         std::initializer_list<const char*> says) {
    try {
        run.until_done(body);
    } catch (const HubOrderStuck& e) {
        const std::string what = e.what();
        for (const char* s : says)
            if (what.find(s) == std::string::npos)
                return "the message lacks \"" + std::string(s) + "\": " + what;
        return "";
    }
    return "no order was reported stuck";
}

std::vector<char> file_bytes(s32 slot) {
    char name[16];
    save_image_name(slot, name);
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The hub at turn 13 with no scheduled event, the menu buttons the cases use opened, and the
// pool of the meal outing empty, so that the meal screen comes.
class WalkDashboard : public HubMenuTest {
  protected:
    void SetUp() override {
        HubMenuTest::SetUp();
        for (s32& slot : hub_block.turn_events_before) slot = -1;
        for (s32& slot : hub_block.turn_events_after) slot = -1;
        // Empty pools: the outings say their fallback line, and the meal outing serves its
        // meal.
        for (EventEntry& e : hub_block.encounter_pool_a) e.on = 0;
        for (EventEntry& e : hub_block.encounter_pool_b) e.on = 0;
        for (EventEntry& e : hub_block.encounter_pool_c) e.on = 0;
        for (auto& set : hub_block.place_events)
            for (auto& place : set)
                for (EventEntry& e : place) e.on = 0;
        hub_block.calendar_turn = 13;
        game_run.hub_restart = 0;
        HubBlock& h = hub_block;
        for (s32 top : {0, 1, 4, 5, 6}) h.hub_menu_avail[0][top] = 1;
        h.hub_menu_avail[1][0] = h.hub_menu_avail[1][2] = h.hub_menu_avail[2][0] = 1;
        h.hub_menu_avail[5][4] = h.hub_menu_avail[6][2] = 1;
        for (s32 outing : {0, 2, 3, 4}) h.hub_menu_avail[7][outing] = 1;
        h.hub_third_avail[1][0] = 1; // place 1 of place set 0
        // Three acquaintances (the new game has none), the last two well disposed.
        const s32 people[3][2] = {{5, 40}, {7, 80}, {9, 90}};
        for (const auto& [person, affection] : people) {
            acquaint_add(person, 0);
            affection_add_quiet(person, affection - player_record.affection[person]);
        }
        money_add(10000 - player_record.money);
        stamina_add(300 - player_record.stamina);
    }
    // Plays hub passes until every order is done (with `games`, a mini-game an order starts is
    // played too).
    void play(std::vector<HubOrder> orders, bool games = false) {
        OrderRun run(std::move(orders));
        if (games) run.play_games();
        EXPECT_TRUE(run.until_done([] {
            for (s32 i = 0; i < 8; ++i) hub_pass();
        })) << run.player().where();
        bought = run.player().bought();
        sheet = run.player().sheet();
        made = run.player().recipe_made();
    }
    std::vector<s32> bought;
    CharacterSheet sheet;
    bool made = false;
};

TEST_F(WalkDashboard, AnActivityByItsMenuPathTrainsAndUsesTheTurn) {
    struct Case {
        std::vector<s32> path;
        s32 growth;
    };
    const Case cases[] = {{{0, 0}, 27}, {{0, 2}, 28}, {{1, 0}, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE("growth " + std::to_string(c.growth));
        const s32 turn = hub_block.calendar_turn;
        stamina_add(1000 - player_record.stamina);
        const s32 before = growth_value(c.growth) * 100000 + growth_pool(c.growth);
        play({activity(c.path)});
        EXPECT_NE(growth_value(c.growth) * 100000 + growth_pool(c.growth), before);
        EXPECT_EQ(hub_block.calendar_turn, turn + 1);
    }
}

// An order whose button the game does not offer (on the top bar, a submenu or a place bar)
// gives its turn to the order the plan names instead, from the top bar; one that names none
// stops.
TEST_F(WalkDashboard, AnOrderNotOfferedGivesItsTurnToTheOrderInstead) {
    const std::vector<s32> closed[] = {{2, 0}, {0, 3}, {6, 0, 2}};
    for (const std::vector<s32>& path : closed) {
        SCOPED_TRACE(path.size() == 3 ? "a place" : "a button");
        const s32 turn = hub_block.calendar_turn;
        stamina_add(1000 - player_record.stamina);
        const s32 before = growth_value(27) * 100000 + growth_pool(27);
        play({or_else(activity(path), activity({0, 0}))});
        EXPECT_NE(growth_value(27) * 100000 + growth_pool(27), before) << "the order instead";
        EXPECT_EQ(hub_block.calendar_turn, turn + 1);
    }
    OrderRun run({activity({2, 0})});
    EXPECT_EQ(stuck_saying(run, [] { hub_pass(); }, {"button 2 is not offered"}), "");
}

// A training given by the stamina gauge: only while the gauge shows more stamina than the
// training spends (what its full columns stand for never exceeds the stamina itself), else the
// order instead; both use the turn.
TEST_F(WalkDashboard, ATrainingWaitsForTheGaugeToShowMoreStaminaThanItSpends) {
    struct Case {
        s32 stamina;
        bool trains;
    };
    const Case cases[] = {{1000, true}, {205, true}, {200, false}, {120, false}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stamina " + std::to_string(c.stamina));
        const s32 turn = hub_block.calendar_turn;
        stamina_add(c.stamina - player_record.stamina);
        const s32 before = growth_value(25) * 100000 + growth_pool(25);
        play({with_stamina_over(200, activity({1, 0}), rest())});
        EXPECT_EQ(growth_value(25) * 100000 + growth_pool(25) != before, c.trains);
        if (c.trains)
            EXPECT_EQ(player_record.stamina, c.stamina - 150) << "the training spent it";
        else
            EXPECT_GE(player_record.stamina, c.stamina + 250) << "a rest instead";
        EXPECT_EQ(hub_block.calendar_turn, turn + 1);
    }
}

TEST_F(WalkDashboard, OutingsAndPlacesByTheirPathsUseTheTurn) {
    for (const std::vector<s32>& path : {std::vector<s32>{6, 2}, {6, 3}, {6, 0, 1}}) {
        SCOPED_TRACE(path.size());
        const s32 turn = hub_block.calendar_turn;
        play({activity(path)});
        EXPECT_EQ(hub_block.calendar_turn, turn + 1);
    }
}

TEST_F(WalkDashboard, AManualPickedFromTheGridByItsName) {
    starting_game::attribute(5, 95);
    starting_game::known(24, 0, {60, 50, 0});
    play({[] {
        HubOrder o = activity({4, 4});
        o.grid = PICK_NAME_TEXT + 100 * 24 + 60;
        return o;
    }()});
    EXPECT_GT(player_record.known[24][0].level, 50) << "the manual was read";
    EXPECT_EQ(hub_block.calendar_turn, 14);
}

TEST_F(WalkDashboard, TheCompanionVisitKeepsCompanyWithThePersonNamed) {
    play({companion_visit(9)});
    EXPECT_EQ(player_record.affection[9], 91);
    EXPECT_EQ(player_record.affection[5], 40);
    EXPECT_EQ(player_record.affection[7], 80);
    EXPECT_EQ(hub_block.calendar_turn, 13) << "the visit uses no turn";
}

TEST_F(WalkDashboard, TheCompanionPickerSelectsThePersonsOfferedThenDone) {
    // Person 5 is not offered (affection 40): passed over.
    OrderRun run({respond({}, {9, 5, 7})});
    s32 result = 0;
    run.until_done([&] { result = companion_picker(-1, -1, -1, -1, -1, -1, -1, -1); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(player_record.party[1], 7) << "in cell order";
    EXPECT_EQ(player_record.party[2], 9);
    EXPECT_EQ(player_record.party[3], -1);
}

// A before-turn event that asks over the dashboard, answered by the plan's row.
s32 event_answer = -1;
constexpr s32 CHOICE_X = 100; // inside a choice's row
// A calendar slot lent to a test's event for the test's length.
struct EventLoan {
    EventLoan(s32 slot, void (*event)()) : loan(calendar_event_borrow(slot, event, "walk test")) {}
    ~EventLoan() { calendar_event_restore(loan); }
    EventLoan(const EventLoan&) = delete;
    EventLoan& operator=(const EventLoan&) = delete;
    CalendarLoan loan;
};

constexpr s32 CONTINUE_X = 140, CONTINUE_Y = 300; // where no hub screen has a control
void asking_event() {
    hub_say(1, -1, 170, 11387);
    event_answer = hub_choose(0, 0, 170, 11388, 11389, 11390, -1);
}

TEST_F(WalkDashboard, AnEventsChoiceIsAnsweredByThePlansRowBeforeTheTurnsOrder) {
    constexpr s32 SLOT = 176;
    const EventLoan loan(SLOT, asking_event);
    hub_block.turn_events_before[13] = SLOT;
    event_answer = -1;
    play({respond({2}), rest()});
    EXPECT_EQ(event_answer, 2);
    EXPECT_EQ(hub_block.calendar_turn, 14);
}

// An event that asks without a line before.
void bare_asking_event() {
    event_answer = hub_choose(0, 0, 170, 11388, 11389, 11390, -1);
}

// The waits and choices the game has asked, as the caller of a hub player counts them.
s32 waits_asked = 0, choices_asked = 0;
s32 count_questions(const TranscriptEntry& e) {
    waits_asked += e.kind == TRANSCRIPT_WAIT ? 1 : 0;
    choices_asked += e.kind == TRANSCRIPT_HUB_CHOOSE ? 1 : 0;
    return forward(e);
}

TEST_F(WalkDashboard, QuestionsLeftToTheCallerAreItsWhileTheOrdersOwnAnswersStayThePlayers) {
    constexpr s32 SLOT = 176;
    const EventLoan loan(SLOT, bare_asking_event);
    hub_block.turn_events_after[13] = SLOT;
    event_answer = -1;
    // The visit's own question is the order's; the waits, and the event's question after the
    // rest, are the caller's, who takes row 1.
    OrderRun run({companion_visit(9), rest()});
    waits_asked = choices_asked = 0;
    const FakeSeam counting(transcript_observer, count_questions);
    s32 waits_answered = 0, choices_seen = 0, answered = 0;
    run.leave_questions_to([&](const HubPlayer& player) {
        if (harness_pending_input() > 0) return;
        if (choices_seen < choices_asked) {
            ++choices_seen;
            if (player.answers_left()) return;
            ++answered;
            hands::click(CHOICE_X, HUB_TEXT_Y + HUB_LINE_H + HUB_LINE_H / 2);
        } else if (waits_answered < waits_asked) {
            ++waits_answered;
            hands::click(CONTINUE_X, CONTINUE_Y);
        }
    });
    EXPECT_TRUE(run.until_done([] {
        for (s32 i = 0; i < 8; ++i) hub_pass();
    })) << run.player().where();
    EXPECT_EQ(choices_asked, 2);
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(event_answer, 1);
    EXPECT_EQ(player_record.affection[9], 91) << "the visit kept company, as the order answered";
    EXPECT_EQ(hub_block.calendar_turn, 14);
}

TEST_F(WalkDashboard, RestPassesTheTurnAndTwoOrdersRunInARow) {
    play({rest(), rest()});
    EXPECT_EQ(hub_block.calendar_turn, 15);
    EXPECT_GT(player_record.stamina, 300);
}

TEST_F(WalkDashboard, MarketBuysWhatIsOfferedAndKeepsTheTurn) {
    // Item 2200 is always on the stall; item 1 never is, so it is passed over.
    const s32 had = inv_count(2200), money = player_record.money;
    play({market_buy({1, 2200}), rest()});
    EXPECT_EQ(bought, std::vector<s32>{2200});
    EXPECT_EQ(inv_count(2200), had + 1);
    EXPECT_LT(player_record.money, money);
    EXPECT_EQ(hub_block.calendar_turn, 14) << "the market itself uses no turn";
}

// Pieces to hold: the basket shows the pieces held after the deal, and the next visit buys only
// what is still short of the count. A deal the purse cannot pay is left, and the order ends.
TEST_F(WalkDashboard, MarketBuysToHoldWhatItHasNotSeenHeldAndLeavesADealRefused) {
    // Two visits to the stall's buy screen by one player, the second order begun after the first.
    const s32 had = inv_count(2200);
    HubOrder first = respond({}), second = respond({});
    first.buy = {2200, 2200, 2200};
    second.buy = {2200, 2200, 2200, 2200};
    first.hold_from = second.hold_from = 0;
    OrderRun run({first, second});
    std::vector<s32> bought_first;
    run.until_done([&] {
        for (s32 visit = 0; visit < 2; ++visit) {
            market_fill_wanted();
            shop_buy(SHOP_MARKET);
            if (visit > 0) continue;
            bought_first = run.player().bought();
            run.start_next();
        }
    });
    EXPECT_EQ(bought_first, std::vector<s32>{2200});
    EXPECT_EQ(inv_count(2200), had + 3 + (had + 3 < 4 ? 1 : 0)) << "three, then what the four lack";

    money_add(-player_record.money);
    const s32 before = inv_count(2200);
    play({market_buy({2200}), rest()});
    EXPECT_EQ(inv_count(2200), before) << "refused: nothing bought";
    EXPECT_TRUE(bought.empty());
    EXPECT_EQ(hub_block.calendar_turn, 14);
}

TEST_F(WalkDashboard, AShopsGoodsAreLookedForOnEveryPage) {
    // Thirty goods on three pages: items 2200..2229 of shop 2.
    for (s32 k = 0; k < SHOP_SLOTS; ++k) shop_stock[2][k] = {k, 1, 5};
    const std::vector<s32> want = {2215, 2203, 2228};
    HubOrder o = respond({});
    o.buy = want;
    o.buy.insert(o.buy.begin() + 1, 2299); // not offered
    OrderRun run({o});
    run.until_done([] { shop_buy(2); });
    EXPECT_EQ(run.player().bought(), want);
    for (s32 item : want) EXPECT_EQ(inv_count(item), 1) << item;
}

TEST_F(WalkDashboard, TheMealOutingEatsTheDishChosenByName) {
    const s32 dish = MEAL_FIRST_DISH + 3;
    const s32 tally = player_record.item_tally[dish];
    play({meal(dish)});
    EXPECT_EQ(player_record.item_tally[dish], tally + 1);
    EXPECT_EQ(hub_block.calendar_turn, 14);
}

// The meal outing draws from pool C first: when an event comes instead of the meal, the order's
// answers serve its choice; either way the outing uses the turn.
TEST_F(WalkDashboard, TheMealOutingAnswersTheEventDrawnInsteadOfTheMeal) {
    constexpr s32 SLOT = 176;
    const EventLoan loan(SLOT, asking_event);
    hub_block.encounter_pool_c[0] = {SLOT, 1};
    const s32 dish = MEAL_FIRST_DISH + 2;
    bool event = false, eaten = false;
    for (s32 k = 0; k < 12 && !(event && eaten); ++k) {
        const s32 tally = player_record.item_tally[dish], turn = hub_block.calendar_turn;
        event_answer = -1;
        play({meal(dish, {2})});
        ASSERT_EQ(hub_block.calendar_turn, turn + 1);
        const bool drawn = event_answer == 2;
        (drawn ? event : eaten) = true;
        EXPECT_EQ(player_record.item_tally[dish], tally + (drawn ? 0 : 1)) << k;
    }
    EXPECT_TRUE(event) << "the event never came";
    EXPECT_TRUE(eaten) << "the meal never came";
}

// Pool C's first event starts the number-calling game over the dashboard; the player leaves it by
// its last button at once, calling nothing, and the event closes as the game then has it (its
// own entry off, the next one on).
TEST_F(WalkDashboard, TheNumberCallingGameAMealOutingBringsIsLeftAtOnce) {
    constexpr s32 NUMBER_GAME_EVENT = 20, NEXT_EVENT = 130;
    const EventLoan loan(NUMBER_GAME_EVENT, calendar_event_020);
    hub_block.encounter_pool_c[0] = {NUMBER_GAME_EVENT, 1};
    hub_block.encounter_pool_c[1] = {NEXT_EVENT, 0};
    calendar_run.sum_guess_state = {};
    for (s32 k = 0; k < 16 && hub_block.encounter_pool_c[0].on == 1; ++k) {
        const s32 turn = hub_block.calendar_turn;
        play({meal(MEAL_FIRST_DISH, {0})});
        ASSERT_EQ(hub_block.calendar_turn, turn + 1);
    }
    ASSERT_EQ(hub_block.encounter_pool_c[0].on, 0) << "the event never came";
    EXPECT_EQ(calendar_run.sum_guess_state.outcome, SUM_GUESS_LEFT);
    EXPECT_EQ(calendar_run.sum_guess_state.calls, 0);
    EXPECT_EQ(hub_block.encounter_pool_c[1].on, 1);
}

// The cook's helper's first meeting, which a meal outing may draw, opens with the meal screen's
// prompt text as its first line: the player takes it for the event it is (no dish to look for)
// and lets it run to its end, the helper met.
TEST_F(WalkDashboard, TheMealOutingLetsAnEventOpeningWithThePromptsTextRun) {
    constexpr s32 HELPER_EVENT = 19, HELPER = 83, APPETITE = 22;
    const EventLoan loan(HELPER_EVENT, calendar_event_019);
    hub_block.encounter_pool_c[2] = {HELPER_EVENT, 1};
    starting_game::skill(APPETITE, 40);
    for (s32 k = 0; k < 16 && hub_block.encounter_pool_c[2].on == 1; ++k) {
        const s32 turn = hub_block.calendar_turn;
        play({meal(MEAL_FIRST_DISH)});
        ASSERT_EQ(hub_block.calendar_turn, turn + 1);
    }
    ASSERT_EQ(hub_block.encounter_pool_c[2].on, 0) << "the event never came";
    EXPECT_EQ(player_record.affection[HELPER], 60);
    EXPECT_EQ(hub_block.encounter_pool_c[3].on, 1);
}

// The recipe screen from the hub's recipe command, the two-track game played by the games
// player. Recipe 2 (known id 52) lacks item 1571; recipe 10 (known id 60) has its materials.
class WalkRecipes : public WalkDashboard {
  protected:
    HarnessConfig harness_settings() const override {
        HarnessConfig c = WalkDashboard::harness_settings();
        c.budget_ms = 600'000; // the two-track game alone may take 100 seconds
        c.budget_presents = 300'000;
        return c;
    }
    void SetUp() override {
        WalkDashboard::SetUp();
        hub_block.hub_menu_avail[0][3] = hub_block.hub_menu_avail[4][0] = 1;
        starting_game::forget_list(RECIPE_LIST);
        starting_game::known(RECIPE_LIST, 0, {52, 0, 0});
        starting_game::known(RECIPE_LIST, 1, {60, 0, 0});
        inv_add(1570, 50);
        inv_add(1572, 10);
        inv_add(1573, 10);
        starting_game::skill(16, 100);
        stamina_add(1000 - player_record.stamina);
    }
};

TEST_F(WalkRecipes, TheRecipeNamedIsMadeFromItsMaterials) {
    play({make_recipe(60)}, true);
    EXPECT_TRUE(made);
    for (const s32 material : {1570, 1572, 1573}) EXPECT_EQ(inv_count(material), 0) << material;
    EXPECT_EQ(inv_count(1464), 1) << "the two-track game made the weapon";
    EXPECT_EQ(hub_block.calendar_turn, 14);
}

// A recipe whose materials are not all held is not clicked (the cell shows the mark): the
// screen is quit and the turn used; a recipe the screen does not list stops the order.
TEST_F(WalkRecipes, ARecipeWithoutItsMaterialsIsLeftAndOneNotKnownStopsTheOrder) {
    play({make_recipe(52)}, true);
    EXPECT_FALSE(made);
    EXPECT_EQ(inv_count(1570), 50) << "nothing was taken";
    EXPECT_EQ(hub_block.calendar_turn, 14);
    OrderRun run({make_recipe(61)});
    EXPECT_EQ(stuck_saying(run, [] { hub_pass(); }, {"recipe 61 is not on the recipe screen"}), "");
}

// Cooking from the hub's tools menu: the first recipe of the order whose ingredients are all
// held (1253's are not, 1250's are); with none usable the grid is left by its back cell. The
// turn is used either way.
TEST_F(WalkDashboard, CookingPicksTheFirstUsableRecipeOrLeavesTheGrid) {
    HubBlock& h = hub_block;
    h.hub_menu_avail[0][3] = h.hub_menu_avail[4][5] = 1;
    starting_game::forget_list(PICK_RECIPE_LIST);
    starting_game::known(PICK_RECIPE_LIST, 0, {53, 0, 0});
    starting_game::known(PICK_RECIPE_LIST, 1, {50, 0, 0});
    inv_add(1207, 3);
    inv_add(1212, 4);
    stamina_add(1000 - player_record.stamina);
    play({cook({53, 50})});
    EXPECT_EQ(player_record.known[PICK_RECIPE_LIST][0].exp, 0) << "1253 lacks its ingredients";
    EXPECT_GT(player_record.known[PICK_RECIPE_LIST][1].exp +
                  player_record.known[PICK_RECIPE_LIST][1].level,
              0)
        << "1250 was cooked";
    EXPECT_EQ(inv_count(1207), 3) << "the ingredients stay";
    EXPECT_EQ(hub_block.calendar_turn, 14);

    const KnownEntry before = player_record.known[PICK_RECIPE_LIST][1];
    play({cook({53})});
    EXPECT_EQ(player_record.known[PICK_RECIPE_LIST][0].exp, 0);
    EXPECT_EQ(player_record.known[PICK_RECIPE_LIST][1].exp, before.exp) << "nothing cooked";
    EXPECT_EQ(player_record.known[PICK_RECIPE_LIST][1].level, before.level);
    EXPECT_EQ(hub_block.calendar_turn, 15);
}

// The character screen's item page from the hub: the weapon worn (on the list's second page), a
// special item used, and a weapon already worn left on (a click would take it off).
TEST_F(WalkDashboard, TheItemPageWearsAndUsesTheItemsNamed) {
    starting_game::known(7, 0, {52, 10, 0});
    for (s32 k = 0; k < 16; ++k) inv_add(1200 + k, 1);
    inv_add(1464, 1);
    inv_add(1880, 2);
    starting_game::unarmed();
    const s32 mp_max = player_record.mp_max;
    play({wear(1464), use_item(1880), wear(1464)});
    EXPECT_EQ(player_record.equip[0], 64);
    EXPECT_EQ(player_record.mp_max, mp_max + 3);
    EXPECT_EQ(inv_count(1880), 1);
    EXPECT_EQ(hub_block.calendar_turn, 13) << "the character screen uses no turn";
}

// An item not in the bag: the UseItem order named instead is carried out, or with `if_held` the
// screen is closed and nothing worn.
TEST_F(WalkDashboard, AWeaponNotHeldGivesWayToTheOneNamedInsteadOrIsLeft) {
    starting_game::known(7, 0, {52, 10, 0});
    inv_add(1464, 1);
    starting_game::unarmed();
    play({if_held(wear(1463))});
    EXPECT_EQ(player_record.equip[0], -1);
    play({or_else(wear(1463), wear(1464))});
    EXPECT_EQ(player_record.equip[0], 64);
    EXPECT_EQ(hub_block.calendar_turn, 13) << "the character screen uses no turn";
}

TEST_F(WalkDashboard, AnItemTheScreenDoesNotUseStopsTheOrderAndSaysWhy) {
    inv_add(1253, 1); // a medicine: the hub's item page does not use it
    inv_add(1430, 1); // a weapon of list 6, which the protagonist does not know
    starting_game::forget_list(6);
    struct Case {
        HubOrder order;
        const char* says;
    };
    const Case cases[] = {{use_item(1253), "item 1253 cannot be used here"},
                          {wear(1430), "item 1430 was not put on"},
                          {use_item(1465), "item 1465 is not in the bag"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        OrderRun run({c.order});
        EXPECT_EQ(stuck_saying(run, [] { hub_pass(); }, {c.says}), "");
    }
    EXPECT_EQ(inv_count(1253), 1);
}

TEST_F(WalkDashboard, TheCharacterScreenIsReadAsItShowsTheProtagonist) {
    const PlayerRecord& p = player_record;
    starting_game::vitals(345, 500);
    starting_game::mana(77, 210);
    starting_game::standing(
        {.money = 4321, .fame = 12, .chivalry = 34, .combat_level = 21, .art_variety = 5});
    for (s32 i = 0; i < SHEET_ATTRS; ++i) starting_game::attribute(i, 40 + i);
    for (s32 i = 0; i < SHEET_LISTS; ++i) starting_game::skill(i, 3 * i + 1);
    starting_game::worn({64, 3, -1, -1});
    for (const s32 list : {7, 9, 16}) starting_game::forget_list(list);
    starting_game::known(7, 0, {52, 40, 0});
    starting_game::known(7, 2, {53, 0, 0}); // after a free entry
    starting_game::known(9, 0, {6, 30, 0}); // list 9 shows no level
    starting_game::known(16, 0, {60, 0, 0});
    play({read_sheet()});
    const CharacterSheet& s = sheet;
    EXPECT_EQ(s.hp, 345);
    EXPECT_EQ(s.stamina, p.stamina);
    EXPECT_EQ(s.mp, 77);
    EXPECT_EQ(s.mp_max, 210);
    EXPECT_EQ(s.money, 4321);
    EXPECT_EQ(s.fame, 12);
    EXPECT_EQ(s.chivalry, 34);
    EXPECT_EQ(s.combat_level, 21);
    EXPECT_EQ(s.art_variety, 5);
    for (s32 i = 0; i < SHEET_ATTRS; ++i) EXPECT_EQ(s.attr[i], 40 + i) << "attribute " << i;
    EXPECT_EQ(s.equip[0], 1464);
    EXPECT_EQ(s.equip[1], 1473);
    EXPECT_EQ(s.equip[2], -1);
    for (s32 i = 0; i < SHEET_LISTS; ++i)
        EXPECT_EQ(s.skill[i], i == SHEET_SILENT_CELL ? -1 : p.skill[i]) << "skill " << i;
    for (s32 list = 0; list < SHEET_LISTS; ++list) {
        std::vector<SheetEntry> want;
        for (const KnownEntry& k : p.known[list])
            if (k.id >= 0) want.push_back({k.id, list == 9 ? 0 : k.level});
        EXPECT_TRUE(s.list_read[list]) << list;
        EXPECT_EQ(s.known[list], want) << "list " << list;
    }
    EXPECT_EQ(s.known[7], (std::vector<SheetEntry>{{52, 40}, {53, 0}}));
    EXPECT_EQ(hub_block.calendar_turn, 13);
}

// Read whole, the screen's last two pages come too: every acquaintance by the page's arrow, and
// the album over its pages (three entries a page; the fourth on the second).
TEST_F(WalkDashboard, TheWholeCharacterScreenReadsEveryAcquaintanceAndTheAlbumsPages) {
    std::fill(std::begin(player_record.album), std::end(player_record.album), -1);
    const std::vector<s32> album = {3, 8, 12, 20};
    std::copy(album.begin(), album.end(), player_record.album);
    play({read_whole_sheet()});
    EXPECT_TRUE(sheet.people_read);
    EXPECT_EQ(sheet.people, (std::vector<SheetPerson>{{5, 40}, {7, 80}, {9, 90}}));
    EXPECT_TRUE(sheet.album_read);
    EXPECT_EQ(sheet.album, album);
    EXPECT_EQ(hub_block.calendar_turn, 13);
}

// What a saved game hands on, read as a player reads it: the status page, the arts page and every
// item of the bag (over the item page's pages) before the save; after the game saved is loaded
// the same read shows every value again, and a load that lost an art's level is named by it.
TEST_F(WalkDashboard, ALoadShowsEveryValueTheScreenShowedAtTheSave) {
    PlayerRecord& p = player_record;
    starting_game::forget_list(7);
    starting_game::known(7, 0, {52, 40, 0});
    starting_game::skill(3, 27);
    starting_game::empty_bag();
    std::map<s32, s32> bag;
    for (s32 item = 1250; item < 1267; ++item) { // 17 entries: two of the item page's pages
        inv_add(item, item - 1248);
        bag[item] = item - 1248;
    }
    play({read_sheet_and_bag()});
    EXPECT_EQ(sheet.bag, bag);
    EXPECT_EQ(sheet.known_level(7, 52), 40);
    const SheetValues saved = sheet_values(sheet);
    ASSERT_EQ(save_game(2), 1);
    // Changed after the save: the load takes it back.
    p.known[7][0].level = 41;
    inv_remove(1250, 1);
    money_add(-5);
    play({load_from_hub(2)});
    play({read_sheet_and_bag()});
    EXPECT_EQ(handover_fault(saved, sheet_values(sheet), true), "");
    p.known[7][0].level = 1;
    play({read_sheet_and_bag()});
    EXPECT_EQ(handover_fault(saved, sheet_values(sheet), true),
              "the character screen after the load shows the level of entry 52 of known list 7 "
              "at 1, where the read at the save showed 40");
}

// The comparison a load's read makes: every value by its name, an entry or an item that one read
// shows and the other does not, and the vitals left out for a game saved on a map; what a run
// writes beside its save reads back as it was.
TEST(WalkSheetValues, AHandOverNamesTheFirstValueThatDiffers) {
    CharacterSheet at_save;
    at_save.hp = 300;
    at_save.money = 1200;
    at_save.known[2] = {{51, 63}};
    at_save.bag = {{1250, 3}};
    const SheetValues saved = sheet_values(at_save);
    EXPECT_EQ(sheet_values_from_text(sheet_values_text(saved)), saved);
    struct Case {
        const char* what;
        std::function<void(CharacterSheet&)> change;
        bool vitals;
        std::string fault;
    };
    const Case cases[] = {
        {"the same", [](CharacterSheet&) {}, true, ""},
        {"hp compared", [](CharacterSheet& s) { s.hp = 280; }, true,
         "the character screen after the load shows hp at 280, where the read at the save showed "
         "300"},
        {"hp left out", [](CharacterSheet& s) { s.hp = 280; }, false, ""},
        {"money", [](CharacterSheet& s) { s.money = 0; }, false,
         "the character screen after the load shows money at 0, where the read at the save "
         "showed 1200"},
        {"an entry gone", [](CharacterSheet& s) { s.known[2].clear(); }, false,
         "the character screen after the load shows the level of entry 51 of known list 2 at "
         "none, where the read at the save showed 63"},
        {"an item more", [](CharacterSheet& s) { s.bag[1251] = 1; }, false,
         "the character screen after the load shows the pieces of item 1251 at 1, where the read "
         "at the save showed none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CharacterSheet loaded = at_save;
        c.change(loaded);
        EXPECT_EQ(handover_fault(saved, sheet_values(loaded), c.vitals), c.fault);
    }
}

TEST_F(WalkDashboard, LoadFromTheHubMenuByClicks) {
    ASSERT_EQ(save_game(2), 1);
    money_add(5 - player_record.money);
    play({load_from_hub(2)});
    EXPECT_EQ(player_record.money, 10000);
    EXPECT_EQ(hub_block.calendar_turn, 13);
}

TEST_F(WalkDashboard, LoadFromTheTitleMenusLoadPageByClicks) {
    ASSERT_EQ(save_game(2), 1);
    ASSERT_EQ(save_game(3), 1);
    money_add(5 - player_record.money);
    hub_block.calendar_turn = 40;
    OrderRun run({load_from_title(2)});
    s32 loaded = 0;
    run.until_done([&] { loaded = title_load_menu(); });
    EXPECT_EQ(loaded, 3);
    EXPECT_EQ(player_record.money, 10000);
    EXPECT_EQ(hub_block.calendar_turn, 13);
}

// The game saved on a map is found by the hour its row shows, among the other slots' rows; a
// list without such a row stops the order and says so.
TEST_F(WalkDashboard, TheTitleMenusLoadPageFindsTheSaveMadeOnAMapByItsHour) {
    const s32 money[SAVE_SLOTS] = {101, 202, 303, 404};
    starting_game::on_map(1); // the fixture's map, where the loads made on a map put the player
    for (const s32 slot : {2, 0, 1, 3}) {
        money_add(money[slot] - player_record.money);
        starting_game::hour(8 + slot);
        ASSERT_EQ(save_game(slot), 1) << slot;
    }
    money_add(5 - player_record.money);
    OrderRun run({load_saved_on_map()});
    s32 loaded = 0;
    run.until_done([&] { loaded = title_load_menu(); });
    EXPECT_EQ(loaded, 2);
    EXPECT_EQ(player_record.money, money[1]);
}

TEST_F(WalkDashboard, ALoadPageWithoutASaveMadeOnAMapStopsTheOrder) {
    ASSERT_EQ(save_game(0), 1);
    ASSERT_EQ(save_game(2), 1);
    OrderRun run({load_saved_on_map()});
    EXPECT_EQ(stuck_saying(run, [] { title_load_menu(); }, {"no row of the list shows the hour"}),
              "")
        << "a row was loaded";
}

TEST_F(WalkDashboard, AChoiceThePlanDoesNotAnswerStopsTheOrderAndSaysWhere) {
    HubOrder o = outing({6, 5}); // the market asks "buy or sell?", and the plan has no answer
    OrderRun run({o});
    EXPECT_EQ(stuck_saying(run, [] { hub_pass(); },
                           {"a choice the plan does not answer", "outing {6 5}"}),
              "")
        << "the order went on without an answer";
}

// A wait that something else ended (a click the player did not make) must not leave the player
// clicking "continue" into whatever comes next: the frames of a wait draw only its mark.
TEST(WalkHubEyes, AWaitEndsWithTheFirstFrameThatDrawsMoreThanItsMark) {
    HubEyes eyes;
    const auto draw = [&eyes](s32 image) {
        TranscriptEntry e;
        e.kind = TRANSCRIPT_DRAW;
        e.id = image;
        eyes.see(e);
    };
    TranscriptEntry wait;
    wait.kind = TRANSCRIPT_WAIT;
    draw(DASH_FRAME_IMAGE); // drawn before the wait began, in the same frame
    eyes.see(wait);
    draw(HUB_MARK_IMAGE);
    eyes.presented();
    EXPECT_TRUE(eyes.waiting());
    draw(HUB_MARK_IMAGE + 3);
    eyes.presented();
    EXPECT_TRUE(eyes.waiting());
    draw(DASH_FRAME_IMAGE);
    eyes.presented();
    EXPECT_FALSE(eyes.waiting());
}

// The save on a map: the player's figure clicked, then the character screen's save button.
class WalkMapSave : public ScriptTest {
  protected:
    void SetUp() override {
        ScriptTest::SetUp();
        sh_register_all();
        sh_player_with_screens(SH_MAP_W / 2, SH_MAP_H / 2);
    }
};

// The load on a map: the character screen's load button, the row of the slot chosen among the
// others, the confirmation; the game goes on on the map it was saved on.
TEST_F(WalkMapSave, TheLoadButtonByClicksLoadsTheSlotChosen) {
    // A game a save can hold: a new game's player, a date and the dashboard's backdrop.
    sh_new_player();
    starting_game::date(1, 1);
    hub_block.scene_backdrop = DASH_BACKDROP_FIRST;
    for (const s32 slot : {0, 1}) {
        money_add(700 + slot - player_record.money);
        ASSERT_EQ(save_game(slot), 1);
    }
    for (const s32 slot : {0, 1}) {
        SCOPED_TRACE(slot);
        money_add(5 - player_record.money);
        OrderRun run({load_on_map(slot)});
        ASSERT_TRUE(run.until_done([] { sh_field_frames(400); })) << run.player().where();
        EXPECT_EQ(player_record.money, 700 + slot);
    }
}

// On a map the item page uses what the hub's does not: a medicine; the screen read there too.
TEST_F(WalkMapSave, OnTheMapTheItemPageUsesAMedicineAndTheScreenIsRead) {
    init_item_master();
    game_tables_init();
    inv_add(1253, 2);
    starting_game::vitals(100, 2000);
    OrderRun run({on_map(use_item(1253)), on_map(read_sheet())});
    ASSERT_TRUE(run.until_done([] { sh_field_frames(3000); })) << run.player().where();
    EXPECT_EQ(inv_count(1253), 1);
    EXPECT_GT(player_record.hp, 100);
    EXPECT_EQ(run.player().sheet().hp, player_record.hp);
}

TEST_F(WalkMapSave, TheSaveButtonByClicksWritesWhatTheGamesSaveWrites) {
    OrderRun run({save_on_map()});
    ASSERT_TRUE(run.until_done([] { sh_field_frames(400); }));
    const std::vector<char> clicked = file_bytes(1);
    ASSERT_FALSE(clicked.empty());
    ASSERT_EQ(save_game(1), 1);
    EXPECT_EQ(clicked, file_bytes(1));
}

} // namespace
