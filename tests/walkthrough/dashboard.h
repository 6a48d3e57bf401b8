// The walkthrough at the calendar hub: a player who reads the dashboard and its screens and
// clicks them, one order at a time.
//
// Eyes (dashboard_eyes.h): what the player sees.
// Orders (dashboard_orders.h): what a plan gives the player to do, one at a time.
// Hands (hands.h): nothing but harness clicks.
// `HubPlayer` holds the current order and, once a present, decides from the last frame which
// click the order needs next: the menu path's buttons as the dashboard draws them, the dish on
// the meal screen, the leave button of the number-calling game a meal outing may bring, the goods
// on a shop's buy screen, a recipe on the recipe screen, an item on the character screen's item
// page, a row of the slot list, the hub's choices by the plan's option rows, and every "continue"
// wait. It also reads the character screen (tests/walkthrough/sheet.h).
//
// Driving it: the executor's transcript observer hands every entry to `HubPlayer::see` (with
// `transcript_draws` on, so that draws and prints come too) and returns TRANSCRIPT_RUN; its
// present hook calls `on_present`. `start` gives the next order once `done()` holds; an order that
// cannot go on throws `HubOrderStuck` from the present, saying what it wanted and what it saw.
#pragma once
#include "engine/transcript.h"
#include "engine/types.h"
#include "tests/walkthrough/dashboard_eyes.h"
#include "tests/walkthrough/dashboard_orders.h"
#include "tests/walkthrough/sheet.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace walkthrough {

// Thrown from a present when an order cannot go on: what was wanted and what was seen.
struct HubOrderStuck : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class HubPlayer {
  public:
    // Presents without a click before an order counts as stuck.
    static constexpr s32 STALL_PRESENTS = 6000;

    void start(HubOrder order);
    // The lines said so far, for the orders given only once a line has taught something.
    void hear_with(std::function<bool(s32)> said) { said_ = std::move(said); }
    // The executor's observer hands every transcript entry on.
    void see(const TranscriptEntry& e) { eyes_.see(e); }
    // Once a present: looks at the frame and queues the next click the order needs.
    void on_present();
    // Once a present while another player has the screen (a battle, a field walk, a mini-game):
    // looks at the frame only; the order waits without counting as stuck.
    void watch();
    // With a caller that answers the game's questions itself: the waits, and the choices the
    // order's own answers do not cover, are left to it.
    void leave_questions(bool leave) { leave_questions_ = leave; }
    // The order still has answers for choices to come.
    bool answers_left() const { return busy() && answer_ < order_.answers.size(); }

    bool busy() const { return active_ && !done_; }
    bool done() const { return done_; }
    // The items the last shop visit took into the basket and paid for (or was paid for, on the
    // sell screen), and the pieces of each as its basket column showed them.
    const std::vector<s32>& bought() const { return bought_; }
    const std::map<s32, s32>& traded() const { return traded_; }
    // The basket's total and the player's money as the shop's screen printed them at the deal
    // (-1: not read).
    s32 shop_total() const { return shop_total_; }
    s32 shop_money() const { return shop_money_; }
    // The last deal paid at a buy screen whose basket prints the pieces held after the deal
    // (item -> those pieces), handed over once: empty when there is none since the last call.
    std::map<s32, s32> take_deal();
    // What the last read of the character screen read.
    const CharacterSheet& sheet() const { return sheet_; }
    // A read made aside (a check between the plan's orders) is over: the sheet as it stood.
    void restore_sheet(CharacterSheet sheet) { sheet_ = std::move(sheet); }
    // The last recipe order made its recipe (false: its materials were missing).
    bool recipe_made() const { return recipe_made_; }
    // Where the order stands, for a failure report.
    std::string where() const;
    const HubEyes& eyes() const { return eyes_; }
    // The order under way or done: the one given, or the one given in its place.
    const HubOrder& order() const { return order_; }

  private:
    void act();
    void click(s32 x, s32 y, const std::string& step);
    [[noreturn]] void stuck(const std::string& why) const;
    void menu_step(const SeenBar& bar);
    bool meal_step();
    bool number_game_step();
    bool shop_step();
    void read_basket(const SeenFrame& f, bool selling);
    void read_sums(const SeenFrame& f);
    bool slot_step();
    bool chooser_step();
    bool picker_step();
    bool grid_step();
    bool usable_grid_step(const SeenFrame& f);
    bool held_enough(size_t k) const;
    bool recipe_step();
    bool screen_step();
    bool use_step(const SeenFrame& f);
    bool sheet_step(const SeenFrame& f);
    bool bag_step(const SeenFrame& f);
    void point(s32 x, s32 y, const std::string& step);
    bool save_step();
    bool click_figure();
    bool figure_step();
    void check_done();

    HubEyes eyes_;
    HubOrder order_;
    bool active_ = false, done_ = false;
    size_t step_ = 0, answer_ = 0, buy_next_ = 0, log_mark_ = 0;
    bool committed_ = false; // the last click of the path (or the load's confirmation) is made
    bool shop_paid_ = false;
    bool shop_left_ = false; // the refusal after paying: leave was clicked
    // Pieces held after the deal, as the basket showed them at the last deal of each item.
    std::map<s32, s32> held_;
    bool shop_rewind_ = false; // back to the goods' first page before the next item
    bool settled_ = true;
    s32 map_mark_ = 0;
    std::string start_date_;
    std::string last_step_;
    std::vector<s32> bought_;
    std::map<s32, s32> traded_;
    std::map<s32, s32> deal_after_; // the last buy's pieces held after the deal, until taken
    s32 shop_total_ = -1, shop_money_ = -1;
    std::vector<s32> people_clicked_;
    bool grid_clicked_ = false;
    s32 idle_presents_ = 0;
    bool leave_questions_ = false;
    bool recipe_made_ = false;
    // The character screen: the item clicked, frames since, the close tab clicked; the sheet read,
    // where the reading stands (phase, cell) and the frames the pointer waited on a place.
    bool item_clicked_ = false, closing_ = false;
    s32 item_frames_ = 0;
    CharacterSheet sheet_;
    std::function<bool(s32)> said_ = [](s32) { return false; };
    s32 sheet_phase_ = 0, sheet_cell_ = 0;
    bool sheet_paging_ = false; // a page's next arrow was clicked: its next view is awaited
    // Counting items: the column the pointer was put on (its name's x; -1 none), and the columns
    // of the item page shown that are counted.
    s32 bag_pointed_ = -1;
    std::vector<s32> bag_counted_;
};

} // namespace walkthrough
