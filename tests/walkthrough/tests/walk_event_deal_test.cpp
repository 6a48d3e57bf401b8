// The walkthrough's executor at the real hub, an event's deal answered from the plan's book: the
// toll on a journey paid (1000 money), or the teacher's offer declined (five pieces of item 1881
// given). The money and the deal's items are read off the character screen before the journey and
// again at the next dashboard: they must be the deal's, or the walk fails there, naming the deal
// and its figures.
#include "tests/walkthrough/player.h"

#include "tests/walkthrough/dashboard_orders.h"
#include "tests/walkthrough/names.h"

#include "calendar/pool_b_events.h"
#include "data/hub_block.h"
#include "game/adjust.h"
#include "game/calendar_table.h"
#include "game/game_run.h"
#include "game/hub.h"
#include "game/inventory.h"
#include "game/player.h"
#include "tests/support/hub_fixture.h"
#include "tests/support/mg_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace walkthrough;

constexpr s32 MONEY = 10000, FIRST_DATE = 13, STOP_DATE = 16;
constexpr s32 TOLL_EVENT = 219, PAY = 31274, TOLL = 1000;
constexpr s32 TEACHER_EVENT = 139, TEACHERS_OFFER = 56204, NOT_NOW = 56205, GIFT = 1881,
              GIFT_PIECES = 5;

// What the game does wrong with the deal once it is made (a fault put into the game): the money
// or the items given back, or taken (given) a second time.
enum class Fault { None, Undone, Twice };
Fault fault = Fault::None;
s32 deals = 0; // the events that made their deal

void toll_event() {
    const s32 before = player_record.money;
    calendar_event_219();
    if (player_record.money == before) return; // not paid
    ++deals;
    if (fault == Fault::Undone) money_add(before - player_record.money);
    if (fault == Fault::Twice) money_add(player_record.money - before);
}

void teacher_event() {
    const s32 before = inv_count(GIFT);
    calendar_event_139();
    if (inv_count(GIFT) == before) return; // not given
    ++deals;
    if (fault == Fault::Undone) inv_remove(GIFT, inv_count(GIFT) - before);
    if (fault == Fault::Twice) inv_add(GIFT, inv_count(GIFT) - before);
}

struct EventDealCase {
    const char* name;
    s32 event;
    Fault fault;
    const char* says; // "": the walk goes on
};

// The hub at turn 13 with no scheduled event and the journey offered; every entry of the
// journeys' pool is the case's event, so that a journey brings it whenever the pool is drawn from.
// The book answers both events as a deal.
class WalkEventDeal : public HubMenuTest, public ::testing::WithParamInterface<EventDealCase> {
  protected:
    void SetUp() override {
        HubMenuTest::SetUp();
        const EventDealCase& c = GetParam();
        loan_ = calendar_event_borrow(c.event, c.event == TOLL_EVENT ? toll_event : teacher_event,
                                      "walk test");
        HubBlock& h = hub_block;
        for (s32& slot : h.turn_events_before) slot = -1;
        for (s32& slot : h.turn_events_after) slot = -1;
        for (EventEntry& e : h.encounter_pool_b) e = {c.event, 1};
        h.calendar_turn = FIRST_DATE;
        game_run.hub_restart = 0;
        h.hub_menu_avail[0][menus::OUTINGS] = 1;
        h.hub_menu_avail[menus::OUTINGS + 1][buttons::JOURNEY] = 1;
        money_add(MONEY - player_record.money);
        fault = c.fault;
        deals = 0;
    }
    void TearDown() override {
        walk_finish();
        fault = Fault::None;
        calendar_event_restore(loan_);
        HubMenuTest::TearDown();
    }
    // A journey on each date until the stop. "" when the walk reached the stop, else why it
    // failed.
    std::string journeys() {
        HubOrder journey = activity({menus::OUTINGS, buttons::JOURNEY});
        journey.what = "a journey";
        journey.by_lot = true;
        plan_ = {"journeys", {}, {{FIRST_DATE, STOP_DATE, {journey}}}, {}, STOP_DATE, {}};
        plan_.book = {
            {PAY, Decide::Saying, PAY, "the toll: paid", TOLL},
            {TEACHERS_OFFER, Decide::Saying, NOT_NOW, "the teacher's offer: declined", 0,
             std::vector<s32>(GIFT_PIECES, GIFT)},
        };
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

TEST_P(WalkEventDeal, TheDealIsReadAtTheNextDashboardAndAFaultFailsTheWalkThere) {
    const EventDealCase& c = GetParam();
    const s32 gifts = inv_count(GIFT);
    const std::string failed = journeys();
    ASSERT_GE(deals, 1) << "no journey brought the event: " << failed;
    if (*c.says == 0) {
        EXPECT_EQ(failed, "") << walk_plan_step();
        const bool toll = c.event == TOLL_EVENT;
        EXPECT_EQ(player_record.money, MONEY - (toll ? deals * TOLL : 0));
        EXPECT_EQ(inv_count(GIFT), gifts + (toll ? 0 : deals * GIFT_PIECES));
        EXPECT_EQ(walk_record().book_answers, deals);
        return;
    }
    EXPECT_NE(failed.find(c.says), std::string::npos) << failed;
    EXPECT_EQ(deals, 1) << "the walk went on past the deal";
    EXPECT_EQ(hub_block.calendar_turn, FIRST_DATE + walk_record().orders)
        << "the walk failed at the dashboard after the journey that made the deal";
}

INSTANTIATE_TEST_SUITE_P(
    Deals, WalkEventDeal,
    ::testing::Values(
        EventDealCase{"TollPaid", TOLL_EVENT, Fault::None, ""},
        EventDealCase{"TollGivenBack", TOLL_EVENT, Fault::Undone,
                      "the deal \"the toll: paid\" (paid 1000, the money 10000 before it): the "
                      "character screen shows money 10000 after it, not 9000"},
        EventDealCase{"TollTakenTwice", TOLL_EVENT, Fault::Twice,
                      "the deal \"the toll: paid\" (paid 1000, the money 10000 before it): the "
                      "character screen shows money 8000 after it, not 9000"},
        EventDealCase{"GiftGiven", TEACHER_EVENT, Fault::None, ""},
        EventDealCase{"GiftTakenBack", TEACHER_EVENT, Fault::Undone,
                      "the deal \"the teacher's offer: declined\": bought item 1881 (5 of them) "
                      "but the bag holds 0 (0 before the deal, 5 after it)"},
        EventDealCase{"GiftGivenTwice", TEACHER_EVENT, Fault::Twice,
                      "bought item 1881 (5 of them) but the bag holds 10"}),
    [](const ::testing::TestParamInfo<EventDealCase>& i) { return std::string(i.param.name); });

} // namespace
