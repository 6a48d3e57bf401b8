// The walkthrough at the calendar hub: a player who reads the dashboard and its screens and
// clicks them, one order at a time.
//
// Eyes (`HubEyes`): what the player sees, taken read-only from the transcript (images drawn,
// texts printed, waits for a click, the hub's choices, log lines) one presented frame at a time,
// plus the player figure's place and the camera for a click on the figure on a map.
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

// ---- Eyes ---------------------------------------------------------------------------------------

struct SeenDraw {
    s32 image, x, y;
};
struct SeenPrint {
    s32 text; // text id; -1 for a printed number
    s32 value;
    s32 x, y;
};

// Everything drawn and printed between two presents.
struct SeenFrame {
    std::vector<SeenDraw> draws;
    std::vector<SeenPrint> prints;

    const SeenDraw* drawn(s32 image) const;
    // Any picture drawn with its corner at (x, y), or null.
    const SeenDraw* drawn_at(s32 x, s32 y) const;
    // The last print of `text`, or null.
    const SeenPrint* printed(s32 text) const;
};

constexpr s32 BAR_BUTTONS = 8;

// The bar of menu buttons a dashboard frame shows: the top bar (level 0), a submenu (level 1..7)
// or the place bar of a place set; the buttons drawn (usable) and where.
struct SeenBar {
    bool place = false;
    s32 level = 0; // the menu level, or the place set of a place bar
    bool shown[BAR_BUTTONS] = {};
    s32 x[BAR_BUTTONS] = {}, y[BAR_BUTTONS] = {};
    bool top() const { return !place && level == 0; }
    std::string describe() const;
};

class HubEyes {
  public:
    // Every transcript entry, in order.
    void see(const TranscriptEntry& e);
    // A frame was presented: what was drawn since the last present becomes `frame()`.
    void presented();

    const SeenFrame& frame() const { return frame_; }
    // The bar of the last frame that drew one, when the last frame drew it.
    std::optional<SeenBar> bar() const;
    // The date the last frame printed on the dashboard ("" when none): year, month and the part
    // of the month, as the texts and digits printed.
    std::string date() const;

    // A wait for a click the game has announced and no click has ended yet.
    bool waiting() const { return waiting_; }
    void wait_answered() { waiting_ = false; }
    // The hub's choice waiting for a row (texts of rows 0..3, 0 or below: no option).
    const std::optional<TranscriptEntry>& choice() const { return choice_; }
    void choice_answered() { choice_.reset(); }
    // Log lines seen (their text ids), oldest first.
    const std::vector<s32>& log() const { return log_; }
    // Map changes seen.
    s32 map_changes() const { return map_changes_; }

    // The player figure's place on the screen (its feet), from its map place and the camera.
    static std::pair<s32, s32> player_on_screen();

  private:
    SeenFrame building_, frame_;
    bool waiting_ = false;
    size_t wait_draws_ = 0, wait_prints_ = 0; // what the frame drew before the wait began
    std::optional<TranscriptEntry> choice_;
    std::vector<s32> log_;
    s32 map_changes_ = 0;
};

// ---- Orders -------------------------------------------------------------------------------------

enum class OrderKind {
    Menu,      // buttons by the menu path, then whatever screen the command opens
    Load,      // the slot list: from the hub's load menu (path {5, 2}) or the title menu
    SaveOnMap, // click the player figure, then the character screen's save button
    LoadOnMap, // click the player figure, then the character screen's load button and the list
    Respond,   // no click of its own: answers what an event asks until the dashboard is back
    ShopOnMap, // no click of its own until a shop's screen opens (a keeper's, on a map): the
               // buy screen takes `buy` into the basket and pays, the sell screen takes `sell`
               // and confirms; done once the screen has closed
    // The character screen (from the hub's menu, done back at the top bar; or on a map):
    UseItem,   // its item page: the item clicked (worn, for `wear`)
    ReadSheet, // read: its status page, then every cell of its arts page
};

struct HubOrder {
    std::string what; // as the plan names it
    OrderKind kind = OrderKind::Menu;
    std::vector<s32> path;    // dashboard buttons: the top bar's, the submenu's, the place bar's
    std::vector<s32> answers; // the hub's choices met on the way, by option row, in order
    s32 dish = -1;            // the meal screen: the food item eaten; -1 the first dish shown
    std::vector<s32> buy;     // a shop's buy screen: one piece of each item shown, in order
    std::vector<s32> sell;    // a shop's sell screen: the same, the pieces sold
    s32 sell_to = 0;          // the sell screen: no more pieces once the money after the deal
                              // (the money and the total it prints) reaches this (0: all)
    // From this index on `buy` counts the pieces to hold: pieces the player saw himself hold
    // after an earlier deal (the market's basket shows the pieces held after the deal) are not
    // bought again.
    size_t hold_from = SIZE_MAX;
    // Persons by number: the companion visit's chooser takes the first, the companion picker
    // selects each one offered, then presses done.
    std::vector<s32> people;
    s32 grid = -1; // a pick grid (arts, manuals, recipes): the text of the cell to click
    // A pick grid: the first of these texts whose cell shows no unusable mark is clicked; when
    // none does, the grid's back cell.
    std::vector<s32> first_usable = {};
    // A recipe grid's `first_usable`: the line that teaches each of its recipes, in the same
    // order. The order is then given only while one of them has been said and the bag's last
    // count (`count_items`) holds that recipe's ingredients; else the `otherwise` order (the
    // grid's back cell would spend the turn and the stamina on nothing).
    std::vector<s32> taught_by = {};
    // Given only while the bag's last count (`count_items`) shows no piece of this item; else the
    // `otherwise` order (what the order earns is held: the turn goes elsewhere). -1: always.
    s32 until_held = -1;
    s32 recipe = -1;          // the recipe screen: the known id of the recipe to make
    s32 item = -1;            // UseItem: the item clicked on the item page
    bool wear = false;        // UseItem: the item is to be worn (left on when it is already)
    bool on_map = false;      // UseItem, ReadSheet: the screen opened by a click on the figure
    bool if_held = false;     // UseItem: an item not in the bag is left, the screen closed
    bool whole_sheet = false; // ReadSheet: the acquaintances and album pages too
    // ReadSheet: only the item page, the pieces of each of these items counted (the sheet's
    // `bag`); the rest of what the sheet read before stands.
    std::vector<s32> count = {};
    s32 slot = -1;         // Load: the slot to load (-1: the row saved on a map, see below)
    bool uses_turn = true; // Menu: done at a new date; else when the top bar is back
    // Menu: given only while the top bar's stamina gauge shows more stamina than this (its full
    // columns read back as stamina, rounded up); else the `otherwise` order. -1: no gauge read.
    s32 stamina_over = -1;
    // Menu: the order given instead when a button of the path is not offered (a place the game
    // has closed, a rest it has not opened yet); none, or one.
    std::vector<HubOrder> otherwise = {};
};

// Orders as a plan writes them.
HubOrder rest();
HubOrder activity(std::vector<s32> path, std::vector<s32> answers = {});
// An outing that keeps the turn (market, companion visit).
HubOrder outing(std::vector<s32> path, std::vector<s32> answers = {});
HubOrder market_buy(std::vector<s32> items);
// The same, and then `hold` counting the pieces to hold (see HubOrder::hold_from).
HubOrder market_buy(std::vector<s32> items, const std::vector<s32>& hold);
// The meal outing (pool C); when an event is drawn instead, `answers` serve its choices.
HubOrder meal(s32 dish, std::vector<s32> answers = {});
// The companion visit: keep company with `person`.
HubOrder companion_visit(s32 person);
// What a scheduled event asks before or after the dashboard: its choices by row, the persons of a
// companion picker; done once the dashboard's top bar shows.
HubOrder respond(std::vector<s32> answers, std::vector<s32> people = {});
HubOrder load_from_hub(s32 slot);
HubOrder load_from_title(s32 slot);
// The title menu's load page: the row of the game saved on a map, the one row that shows the
// hour of the day it was saved at.
HubOrder load_saved_on_map();
HubOrder save_on_map();
// A keeper's buy screen on a map, opened by the caller's talk: one piece of each item of `items`
// taken, in order, then paid for.
HubOrder shop_on_map(std::vector<s32> items);
// A keeper's sell screen on a map, opened by the caller's talk: one piece of each item of `items`
// taken from the goods the shop buys, in order, then the sale confirmed.
// With `money` above 0 no more pieces are taken once the money after the deal reaches it.
HubOrder sell_on_map(std::vector<s32> items, s32 money = 0);
// The character screen's load page, opened on a map: slot `slot`.
HubOrder load_on_map(s32 slot);
// The recipe screen (the hub's recipe command): makes the recipe of known id `id` when its
// materials are held, else quits the screen (the turn is used either way).
HubOrder make_recipe(s32 id);
// Cooking (the tools menu's sixth): the first of the known list-14 recipes `ids` whose
// ingredients are all held (its cell on the recipe grid shows no unusable mark); when none is, the
// grid is left by its back cell (the turn and the stamina are spent either way).
HubOrder cook(std::vector<s32> ids);
// The same for recipes `ids`, each taught by its line of `taught_by`, or `instead` while none of
// those taught has its ingredients in the bag's last count (see HubOrder::taught_by).
HubOrder cook_when_held(std::vector<s32> ids, std::vector<s32> taught_by, HubOrder instead);
// `order` until the bag's last count shows a piece of `item`, then `instead` (see
// HubOrder::until_held).
HubOrder until_held(HubOrder order, s32 item, HubOrder instead);
// Whether `order` (one of `cook_when_held`) may be given: a recipe of it taught (`said`) whose
// ingredients the sheet's bag holds.
bool cookable(const HubOrder& order, const CharacterSheet& sheet,
              const std::function<bool(s32)>& said);
// The character screen from the hub: the item page's column of `item` clicked (the hub lets only
// equipment, special items and antiques be used; anything else stops the order).
HubOrder use_item(s32 item);
// The same for a piece of equipment, which must show in its slot afterwards; one already worn is
// left on.
HubOrder wear(s32 item);
// A UseItem order that leaves an item not in the bag (and closes the screen) instead of stopping.
HubOrder if_held(HubOrder order);
// The character screen read (see `HubPlayer::sheet`).
HubOrder read_sheet();
// The same, and then its acquaintances page, person by person, and its album page, page by page.
HubOrder read_whole_sheet();
// The character screen's item page looked through page by page: the pieces of each of `items`
// the bag holds, every entry of it (the pointer on its column prints its count), into the sheet's
// `bag`.
HubOrder count_items(std::vector<s32> items);
// A character screen order carried out on a map: the screen opened by a click on the figure.
HubOrder on_map(HubOrder order);
// `order`, or `instead` when a button of its path is not offered (UseItem: when the item is not
// in the bag, a UseItem order in its place).
HubOrder or_else(HubOrder order, HubOrder instead);
// `order`, or a plain rest when the top bar does not offer it (while the protagonist is sick or
// injured it offers only its fifth button and the rest).
HubOrder or_rest(HubOrder order);
// `order` while the dashboard's gauge shows more than `stamina` (so that a training which spends
// that much leaves some, and no injury can come of it), else `instead`.
HubOrder with_stamina_over(s32 stamina, HubOrder order, HubOrder instead);
// The stamina the top bar's gauge shows in `f` (the least stamina its full columns stand for),
// or -1 when the frame does not draw the gauge.
s32 gauge_stamina(const SeenFrame& f);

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
