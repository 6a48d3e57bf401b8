// The walkthrough's executor at the real hub, a journey's toll answered from the plan's book as a
// deal: the money read off the character screen before the journey and again at the next
// dashboard must be the toll less, or the walk fails there, naming the deal and its money.
#include "tests/walkthrough/player.h"

#include "tests/walkthrough/dashboard_orders.h"
#include "tests/walkthrough/names.h"

#include "calendar/pool_b_events.h"
#include "data/hub_block.h"
#include "game/adjust.h"
#include "game/calendar_table.h"
#include "game/hub.h"
#include "game/player.h"
#include "tests/support/hub_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace walkthrough;

constexpr s32 TOLL = 1000, MONEY = 10000, FIRST_DATE = 13, STOP_DATE = 16;
constexpr s32 TOLL_EVENT = 219, PAY = 31274;

// What the game does wrong with the toll once it is paid (a fault put into the game): the money
// given back, or taken a second time.
enum class TollFault { None, GivenBack, TakenTwice };
TollFault toll_fault = TollFault::None;
s32 tolls = 0; // the toll events that took the money

void toll_event() {
    const s32 before = player_record.money;
    calendar_event_219();
    if (player_record.money == before) return; // not paid
    ++tolls;
    if (toll_fault == TollFault::GivenBack) money_add(before - player_record.money);
    if (toll_fault == TollFault::TakenTwice) money_add(player_record.money - before);
}

// The hub at turn 13 with no scheduled event and the journey offered; every entry of the
// journeys' pool is the toll, so that a journey brings it whenever the pool is drawn from.
class WalkEventDeal : public HubMenuTest {
  protected:
    void SetUp() override {
        HubMenuTest::SetUp();
        loan_ = calendar_event_borrow(TOLL_EVENT, toll_event, "walk test");
        HubBlock& h = hub_block;
        for (s32& slot : h.turn_events_before) slot = -1;
        for (s32& slot : h.turn_events_after) slot = -1;
        for (EventEntry& e : h.encounter_pool_b) e = {TOLL_EVENT, 1};
        h.calendar_turn = FIRST_DATE;
        hub_restart = 0;
        h.hub_menu_avail[0][menus::OUTINGS] = 1;
        h.hub_menu_avail[menus::OUTINGS + 1][buttons::JOURNEY] = 1;
        money_add(MONEY - player_record.money);
        tolls = 0;
    }
    void TearDown() override {
        walk_finish();
        toll_fault = TollFault::None;
        calendar_event_restore(loan_);
        HubMenuTest::TearDown();
    }
    // A journey on each date until the stop; the book pays the toll. "" when the walk reached the
    // stop, else why it failed.
    std::string journeys() {
        HubOrder journey = activity({menus::OUTINGS, buttons::JOURNEY});
        journey.what = "a journey";
        journey.by_lot = true;
        plan_ = {"journeys", {}, {{FIRST_DATE, STOP_DATE, {journey}}}, {}, STOP_DATE, {}};
        plan_.book = {{PAY, Decide::Saying, PAY, "the toll: paid", TOLL}};
        walk_begin(plan_);
        try {
            for (s32 pass = 0; pass < 4 * (STOP_DATE - FIRST_DATE); ++pass) hub_pass();
        } catch (const WalkEnd&) {
            return "";
        } catch (const WalkFailure& e) {
            return e.what();
        }
        return "the walk did not reach date " + std::to_string(STOP_DATE);
    }
    CalendarLoan loan_;
    Plan plan_;
};

struct TollCase {
    const char* what;
    TollFault fault;
    const char* says; // "": the walk goes on
};

class WalkEventDealFault : public WalkEventDeal, public ::testing::WithParamInterface<TollCase> {};

TEST_P(WalkEventDealFault, TheMoneyAfterTheTollIsReadAndAFaultFailsTheWalkThere) {
    const TollCase& c = GetParam();
    toll_fault = c.fault;
    const std::string failed = journeys();
    ASSERT_GE(tolls, 1) << "no journey brought the toll: " << failed;
    if (*c.says == 0) {
        EXPECT_EQ(failed, "") << walk_plan_step();
        EXPECT_EQ(player_record.money, MONEY - tolls * TOLL);
        EXPECT_EQ(walk_record().book_answers, tolls);
        return;
    }
    EXPECT_NE(failed.find(c.says), std::string::npos) << failed;
    EXPECT_EQ(tolls, 1) << "the walk went on past the toll";
    EXPECT_EQ(hub_block.calendar_turn, FIRST_DATE + walk_record().orders)
        << "the walk failed at the dashboard after the journey that paid it";
}

INSTANTIATE_TEST_SUITE_P(
    Tolls, WalkEventDealFault,
    ::testing::Values(
        TollCase{"paid", TollFault::None, ""},
        TollCase{"the money given back", TollFault::GivenBack,
                 "the deal \"the toll: paid\" (paid 1000, the money 10000 before it): the "
                 "character screen shows money 10000 after it, not 9000"},
        TollCase{"taken twice", TollFault::TakenTwice,
                 "the deal \"the toll: paid\" (paid 1000, the money 10000 before it): the "
                 "character screen shows money 8000 after it, not 9000"}),
    [](const ::testing::TestParamInfo<TollCase>& i) {
        return std::string(i.param.fault == TollFault::None        ? "Paid"
                           : i.param.fault == TollFault::GivenBack ? "GivenBack"
                                                                   : "TakenTwice");
    });

} // namespace
