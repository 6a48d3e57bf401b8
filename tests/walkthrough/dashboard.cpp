// The walkthrough's hub player: one order at a time, the clicks it needs on each frame (its eyes:
// dashboard_eyes.cpp; the orders a plan gives: dashboard_orders.cpp).
#include "tests/walkthrough/dashboard.h"
#include "tests/walkthrough/dashboard_layout.h"
#include "tests/walkthrough/hands.h"

#include "calendar/companion_picker.h"
#include "calendar/pool_routines.h"
#include "calendar/recipe_screen.h"
#include "data/item_tables.h"
#include "engine/shell.h"
#include "engine/text.h"
#include "engine/world/object.h"
#include "engine/world_state.h"
#include "game/companion_visit.h"
#include "game/dashboard.h"
#include "game/hub_dialog.h"
#include "game/info_screen.h"
#include "game/inventory.h"
#include "game/meal.h"
#include "game/pick_screens.h"
#include "game/shop.h"
#include "game/slot_list.h"
#include "platform/harness.h"

#include <algorithm>
#include <utility>

namespace walkthrough {

using namespace hub_layout;

// ---- The player ---------------------------------------------------------------------------------

void HubPlayer::start(HubOrder order) {
    const auto held = order.until_held >= 0 ? sheet_.bag.find(order.until_held) : sheet_.bag.end();
    const bool earned = held != sheet_.bag.end() && held->second > 0;
    if (!order.otherwise.empty() &&
        (earned || (!order.taught_by.empty() && !cookable(order, sheet_, said_)))) {
        HubOrder instead = std::move(order.otherwise.front());
        start(std::move(instead));
        return;
    }
    order_ = std::move(order);
    active_ = true;
    done_ = false;
    step_ = answer_ = buy_next_ = 0;
    committed_ = shop_paid_ = shop_left_ = shop_rewind_ = grid_clicked_ = false;
    item_clicked_ = closing_ = sheet_paging_ = false;
    item_frames_ = sheet_phase_ = sheet_cell_ = 0;
    if (order_.kind == OrderKind::ReadSheet && order_.count.empty() && !order_.money)
        sheet_ = CharacterSheet{};
    if (!order_.count.empty()) sheet_.bag.clear();
    if (order_.money) sheet_.money = -1;
    bag_pointed_ = -1;
    bag_counted_.clear();
    if (order_.recipe >= 0) recipe_made_ = false;
    people_clicked_.clear();
    start_date_.clear();
    last_step_ = "start";
    idle_presents_ = 0;
    if (!order_.buy.empty() || !order_.sell.empty()) {
        bought_.clear();
        traded_.clear();
    }
}

std::string HubPlayer::where() const {
    std::string s = "order \"" + order_.what + "\", last step: " + last_step_;
    if (const std::optional<SeenBar> bar = eyes_.bar()) s += ", shown: " + bar->describe();
    if (!eyes_.date().empty()) s += ", date: " + eyes_.date();
    return s;
}

void HubPlayer::stuck(const std::string& why) const {
    throw HubOrderStuck(why + " (" + where() + ")");
}

void HubPlayer::click(s32 x, s32 y, const std::string& step) {
    hands::click(x, y);
    last_step_ = step;
    idle_presents_ = 0;
    settled_ = false;
    item_frames_ = 0;
}

void HubPlayer::point(s32 x, s32 y, const std::string& step) {
    hands::point(x, y);
    last_step_ = step;
    idle_presents_ = 0;
    settled_ = false;
    item_frames_ = 0;
}

void HubPlayer::on_present() {
    eyes_.presented();
    if (!busy()) return;
    // What a frame shows may end the order whatever the clicks: the first frame after a turn
    // holds the new date, and may already belong to the next turn's event.
    check_done();
    if (done_) return;
    // The last click still on its way, or taken during the frame just shown: a screen may have
    // drawn part of that frame before it took the click, so the next frame is the one to read.
    if (harness_pending_input() > 0) return;
    if (!settled_) {
        settled_ = true;
        return;
    }
    act();
    if (busy() && ++idle_presents_ > STALL_PRESENTS) stuck("no progress");
}

void HubPlayer::watch() {
    eyes_.presented();
    idle_presents_ = 0;
    settled_ = false;
}

void HubPlayer::act() {
    if (eyes_.choice()) {
        const TranscriptEntry& c = *eyes_.choice();
        if (answer_ >= order_.answers.size()) {
            if (leave_questions_) {
                idle_presents_ = 0;
                return;
            }
            stuck("a choice the plan does not answer: texts " +
                  list({c.text[0], c.text[1], c.text[2], c.text[3]}));
        }
        const s32 row = order_.answers[answer_++];
        if (row < 0 || row >= HUB_CHOICE_ROWS || c.text[row] <= 0)
            stuck("the plan answers row " + std::to_string(row) + ", which is not offered");
        eyes_.choice_answered();
        click(CHOICE_CLICK_X, HUB_TEXT_Y + HUB_LINE_H * row + HUB_LINE_H / 2,
              "choice row " + std::to_string(row));
        return;
    }
    if (eyes_.waiting()) {
        if (leave_questions_) {
            idle_presents_ = 0;
            return;
        }
        eyes_.wait_answered();
        click(CONTINUE_X, CONTINUE_Y, "continue");
        return;
    }
    if (meal_step() || number_game_step() || shop_step() || chooser_step() || picker_step() ||
        grid_step() || recipe_step() || screen_step())
        return;
    switch (order_.kind) {
    case OrderKind::SaveOnMap:
        if (save_step()) return;
        break;
    case OrderKind::Load:
        if (slot_step()) return;
        break;
    case OrderKind::LoadOnMap:
        if (slot_step() || figure_step()) return;
        break;
    case OrderKind::Respond:
    case OrderKind::ShopOnMap:
        return;
    case OrderKind::UseItem:
    case OrderKind::ReadSheet:
        if (order_.on_map) {
            if (!closing_) click_figure();
            return;
        }
        if (closing_) {
            // The screen is closed: from its submenu back to the top bar.
            const std::optional<SeenBar> bar = eyes_.bar();
            if (bar && !bar->top() && bar->shown[BACK_BUTTON])
                click(bar->x[BACK_BUTTON] + MENU_BUTTON_W / 2,
                      bar->y[BACK_BUTTON] + MENU_BUTTON_H / 2, "back from " + bar->describe());
            return;
        }
        break;
    case OrderKind::Menu:
        break;
    }
    if (const std::optional<SeenBar> bar = eyes_.bar()) menu_step(*bar);
}

void HubPlayer::menu_step(const SeenBar& bar) {
    if (step_ >= order_.path.size()) return;
    // The bar each step of the path clicks on.
    const bool want_place = step_ == 2;
    const s32 want_level = step_ == 0 ? 0 : step_ == 1 ? order_.path[0] + 1 : order_.path[1];
    if (bar.place != want_place || bar.level != want_level) {
        // Before the first click the dashboard may still stand in a submenu another order left:
        // back to the top bar first.
        if (step_ == 0 && bar.shown[BACK_BUTTON]) {
            click(bar.x[BACK_BUTTON] + MENU_BUTTON_W / 2, bar.y[BACK_BUTTON] + MENU_BUTTON_H / 2,
                  "back from " + bar.describe());
            return;
        }
        stuck("the path expects " + std::string(want_place ? "place bar " : "menu bar ") +
              std::to_string(want_level));
    }
    if (step_ == 0 && order_.stamina_over >= 0 && !order_.otherwise.empty()) {
        const s32 seen = gauge_stamina(eyes_.frame());
        if (seen < 0) return; // the gauge is drawn on the next frame
        if (seen <= order_.stamina_over) {
            HubOrder instead = std::move(order_.otherwise.front());
            const std::string why =
                "the gauge shows stamina " + std::to_string(seen) + ": " + instead.what;
            start(std::move(instead));
            last_step_ = why;
            return;
        }
    }
    const s32 i = order_.path[step_];
    if (i >= 0 && i < BAR_BUTTONS && !bar.shown[i] && !order_.otherwise.empty()) {
        // Not offered: the order given instead, from the top bar (the step back comes first).
        HubOrder instead = std::move(order_.otherwise.front());
        start(std::move(instead));
        last_step_ = "button " + std::to_string(i) + " of " + bar.describe() +
                     " is not offered: " + order_.what;
        return;
    }
    if (i < 0 || i >= BAR_BUTTONS || !bar.shown[i])
        stuck("button " + std::to_string(i) + " is not offered");
    if (step_ == 0) start_date_ = eyes_.date();
    ++step_;
    if (step_ == order_.path.size() && order_.kind == OrderKind::Menu) committed_ = true;
    click(bar.x[i] + MENU_BUTTON_W / 2, bar.y[i] + MENU_BUTTON_H / 2,
          "button " + std::to_string(i) + " of " + bar.describe());
}

// The number-calling game a pool event starts over the dashboard: the player does not drink with
// the partner, and leaves by the screen's last button as soon as it shows.
bool HubPlayer::number_game_step() {
    const SeenFrame& f = eyes_.frame();
    if (!f.printed(SUM_GUESS_PROMPT)) return false;
    const SeenPrint* leave = f.printed(SUM_GUESS_BUTTON_TEXT + SUM_GUESS_LEAVE);
    if (!leave) stuck("the number-calling game without its leave button");
    click(leave->x + TEXT_CLICK_DX, leave->y + TEXT_CLICK_DY, "leave the number-calling game");
    return true;
}

bool HubPlayer::meal_step() {
    const SeenFrame& f = eyes_.frame();
    if (!f.printed(TEXT_MEAL_PROMPT)) return false;
    // The prompt's text is also the first line of an event the outing draws: the screen is the
    // meal's only with its dishes printed.
    const SeenPrint* pick = nullptr;
    bool dishes = false;
    for (const SeenPrint& p : f.prints) {
        const s32 item = p.text - TEXT_ITEM_NAME;
        if (item < MEAL_FIRST_DISH || item >= MEAL_FIRST_DISH + MEAL_DISHES) continue;
        dishes = true;
        if (order_.dish < 0 || item == order_.dish) {
            pick = &p;
            break;
        }
    }
    if (!dishes) return false;
    if (!pick) stuck("dish " + std::to_string(order_.dish) + " is not on the meal screen");
    click(pick->x + TEXT_CLICK_DX, pick->y + TEXT_CLICK_DY,
          "dish " + std::to_string(pick->text - TEXT_ITEM_NAME));
    return true;
}

// The buy screen and the sell screen are laid out alike: the goods in rows, the basket's columns,
// the two big buttons. The order's list for the screen shown is taken into the basket piece by
// piece, then the deal is confirmed (or the screen left when nothing of it was offered).
bool HubPlayer::shop_step() {
    const SeenFrame& f = eyes_.frame();
    const bool selling = f.printed(TEXT_SHOP_TITLE_SELL) != nullptr;
    if (!selling && !f.printed(TEXT_SHOP_TITLE_BUY)) return false;
    const SeenPrint* leave = f.printed(SHOP_LEAVE_TEXT);
    const SeenPrint* confirm = f.printed(SHOP_CONFIRM_TEXT);
    if (!leave || !confirm) stuck("the shop screen without its two buttons");
    if (shop_paid_) {
        // The screen closes with the click on its way, unless the deal is refused (the money
        // short): then the basket goes back.
        if (!selling && f.printed(TEXT_SHOP_REFUSED) && !shop_left_) {
            shop_left_ = true;
            deal_after_.clear();
            for (s32 item : bought_) held_.erase(item);
            bought_.clear();
            traded_.clear();
            click(leave->x + SHOP_BUTTON_DX, leave->y + SHOP_BUTTON_DY,
                  "leave the shop (the deal refused)");
        }
        return true;
    }
    if (!selling && f.printed(TEXT_SHOP_REFUSED)) {
        // Not enough money for the basket: leave, nothing bought.
        bought_.clear();
        traded_.clear();
        shop_paid_ = true;
        click(leave->x + SHOP_BUTTON_DX, leave->y + SHOP_BUTTON_DY, "leave the shop (refused)");
        return true;
    }
    // The goods list runs over pages: each item is looked for from the first page on.
    const std::vector<s32>& goods = selling ? order_.sell : order_.buy;
    const SeenDraw* next = f.drawn_at(SHOP_NEXT_X, SHOP_ARROW_Y);
    const SeenDraw* prev = f.drawn_at(SHOP_PREV_X, SHOP_ARROW_Y);
    if (shop_rewind_ && prev) {
        click(prev->x + SHOP_ARROW_D, prev->y + SHOP_ARROW_D, "the goods' previous page");
        return true;
    }
    shop_rewind_ = false;
    if (selling && order_.sell_to > 0) {
        // Enough sold when the money after the deal reaches what the order wants.
        read_sums(f);
        if (shop_money_ >= 0 && shop_total_ >= 0 && shop_money_ + shop_total_ >= order_.sell_to)
            buy_next_ = goods.size();
    }
    while (buy_next_ < goods.size()) {
        const s32 want = TEXT_ITEM_NAME + goods[buy_next_];
        if (!selling && buy_next_ >= order_.hold_from && held_enough(buy_next_)) {
            ++buy_next_;
            continue;
        }
        for (const SeenPrint& p : f.prints) {
            if (p.text != want || (p.y != SHOP_GOODS_Y && p.y != SHOP_GOODS_Y_HOVER)) continue;
            ++buy_next_;
            shop_rewind_ = true;
            click(p.x + SHOP_ROW_DX, SHOP_ROW_CLICK_Y,
                  "take item " + std::to_string(want - TEXT_ITEM_NAME));
            return true;
        }
        if (next) {
            click(next->x + SHOP_ARROW_D, next->y + SHOP_ARROW_D, "the goods' next page");
            return true;
        }
        ++buy_next_; // not offered
        if (prev) {
            shop_rewind_ = true;
            return true;
        }
    }
    // Everything wanted that was offered is in the basket: pay, or be paid.
    read_basket(f, selling);
    shop_paid_ = true;
    if (bought_.empty())
        click(leave->x + SHOP_BUTTON_DX, leave->y + SHOP_BUTTON_DY, "leave the shop");
    else
        click(confirm->x + SHOP_BUTTON_DX, confirm->y + SHOP_BUTTON_DY,
              (selling ? "sell " : "pay ") + list(bought_));
    return true;
}

// The basket's total and the player's money, as the screen prints them.
void HubPlayer::read_sums(const SeenFrame& f) {
    shop_total_ = shop_money_ = -1;
    for (const SeenPrint& n : f.prints) {
        if (n.text >= 0 || n.y != SHOP_SUMS_Y) continue;
        if (n.x == SHOP_TOTAL_X) shop_total_ = n.value;
        if (n.x == SHOP_MONEY_X) shop_money_ = n.value;
    }
}

// The basket's page shown: the items in it, the pieces of each, and (in a basket that shows them)
// the pieces held after the deal.
void HubPlayer::read_basket(const SeenFrame& f, bool selling) {
    const SeenPrint* heading = f.printed(SHOP_ONE_NUMBER_HEADING);
    const bool after_shown =
        !heading || heading->x != SHOP_HEADING_X || heading->y != SHOP_HEADING_Y;
    const s32 moved_y = selling ? (after_shown ? SHOP_SOLD_Y : SHOP_SOLD_ALONE_Y)
                                : (after_shown ? SHOP_BOUGHT_Y : SHOP_BOUGHT_ALONE_Y);
    bought_.clear();
    traded_.clear();
    deal_after_.clear();
    read_sums(f);
    for (const SeenPrint& name : f.prints) {
        if (name.y != SHOP_BASKET_Y || !is_item_name(name.text)) continue;
        const s32 item = name.text - TEXT_ITEM_NAME;
        bought_.push_back(item);
        for (const SeenPrint& n : f.prints) {
            if (n.text >= 0 || n.x != name.x) continue;
            if (n.y == moved_y) traded_[item] = n.value;
            if (after_shown && n.y == SHOP_AFTER_Y) {
                held_[item] = n.value;
                if (!selling) deal_after_[item] = n.value;
            }
        }
    }
}

std::map<s32, s32> HubPlayer::take_deal() {
    std::map<s32, s32> deal;
    deal.swap(deal_after_);
    return deal;
}

// The piece of the buy list at `k` is the n-th of its item in the list's part to hold (0 first):
// it is wanted
// only while the pieces held, as last seen, are fewer than n + 1.
bool HubPlayer::held_enough(size_t k) const {
    const s32 item = order_.buy[k];
    const s32 nth = s32(std::count(order_.buy.begin() + std::ptrdiff_t(order_.hold_from),
                                   order_.buy.begin() + std::ptrdiff_t(k), item));
    const auto held = held_.find(item);
    return held != held_.end() && held->second > nth;
}

bool HubPlayer::chooser_step() {
    const SeenFrame& f = eyes_.frame();
    if (!f.printed(COMPANION_CHOOSE_TEXT)) return false;
    if (order_.people.empty()) stuck("the person chooser, and the plan names nobody");
    const s32 want = PICKER_NAME_TEXT + order_.people[0];
    const SeenPrint* name = f.printed(want);
    if (name && name->x == CHOOSER_NAME_X && name->y == CHOOSER_NAME_Y) {
        const SeenPrint* label = f.printed(COMPANION_CHOOSE_TEXT);
        click(label->x + CHOOSER_LABEL_DX, label->y + CHOOSER_LABEL_DY,
              "choose person " + std::to_string(order_.people[0]));
        return true;
    }
    for (const SeenDraw& d : f.draws) {
        if ((d.image != CHOOSER_NEXT && d.image != CHOOSER_NEXT_LIT) || d.x != CHOOSER_NEXT_X ||
            d.y != CHOOSER_NEXT_Y)
            continue;
        click(d.x + CHOOSER_ARROW_DX, d.y + CHOOSER_ARROW_DY, "the next person");
        return true;
    }
    stuck("person " + std::to_string(order_.people[0]) + " is not among the acquaintances");
}

bool HubPlayer::picker_step() {
    const SeenFrame& f = eyes_.frame();
    const SeenPrint* done = f.printed(PICKER_DONE_TEXT);
    if (!done || done->x != PICKER_DONE_X || done->y != PICK_ROW_Y[2]) return false;
    for (s32 person : order_.people) {
        if (std::find(people_clicked_.begin(), people_clicked_.end(), person) !=
            people_clicked_.end())
            continue;
        for (const SeenPrint& p : f.prints) {
            if (p.text != PICKER_NAME_TEXT + person || !in_grid(p)) continue;
            people_clicked_.push_back(person);
            click(p.x + CELL_CLICK_DX, p.y + CELL_CLICK_DY,
                  "select person " + std::to_string(person));
            return true;
        }
    }
    // Everyone wanted who is offered is selected (a person not offered stays behind).
    click(done->x + CELL_CLICK_DX, done->y + CELL_CLICK_DY, "done " + list(people_clicked_));
    return true;
}

bool HubPlayer::grid_step() {
    if ((order_.grid < 0 && order_.first_usable.empty()) || grid_clicked_) return false;
    const SeenFrame& f = eyes_.frame();
    if (!order_.first_usable.empty()) return usable_grid_step(f);
    bool grid = false;
    for (const SeenPrint& p : f.prints) {
        if (!in_grid(p)) continue;
        grid = true;
        if (p.text != order_.grid) continue;
        grid_clicked_ = true;
        click(p.x + CELL_CLICK_DX, p.y + CELL_CLICK_DY, "grid cell " + std::to_string(p.text));
        return true;
    }
    if (grid) stuck("the grid does not offer text " + std::to_string(order_.grid));
    return false;
}

// The cells are read on the grid's own rows; a cell that cannot be picked has the unusable mark
// drawn under its name (the pointer lights only a usable cell, and the mark then goes).
bool HubPlayer::usable_grid_step(const SeenFrame& f) {
    const SeenPrint* back = nullptr;
    for (const SeenPrint& p : f.prints)
        if (p.text == PICK_BACK_TEXT && p.x == PICK_BACK_X && p.y == PICK_ROW_Y[2]) back = &p;
    if (!back) return false;
    for (s32 want : order_.first_usable)
        for (const SeenPrint& p : f.prints) {
            if (!in_grid(p) || p.text != want) continue;
            const SeenDraw* mark = f.drawn_at(p.x, p.y + UNUSABLE_MARK_DY);
            if (mark && mark->image == PICK_UNUSABLE_IMAGE) continue;
            grid_clicked_ = true;
            click(p.x + CELL_CLICK_DX, p.y + CELL_CLICK_DY, "grid cell " + std::to_string(want));
            return true;
        }
    grid_clicked_ = true;
    click(back->x + CELL_CLICK_DX, back->y + CELL_CLICK_DY, "the grid's back cell: none usable");
    return true;
}

// The recipe screen: the recipe's cell, found by its name; a cell with the mark over it (its
// materials are not all held) cannot be made, and the screen is quit instead. The mark is not
// drawn over the cell under the pointer: the pointer leaves it first.
bool HubPlayer::recipe_step() {
    if (order_.recipe < 0) return false;
    const SeenFrame& f = eyes_.frame();
    const SeenPrint* quit = f.printed(RECIPE_QUIT_TEXT);
    if (!quit || quit->x != RECIPE_QUIT_X || quit->y != RECIPE_QUIT_Y) return false;
    if (item_clicked_) return true; // the screen goes with the click on its way
    const s32 want = RECIPE_NAME_TEXT + order_.recipe;
    for (const SeenPrint& p : f.prints) {
        if (p.text != want) continue;
        const bool column = std::find(std::begin(RECIPE_CELL_X), std::end(RECIPE_CELL_X), p.x) !=
                            std::end(RECIPE_CELL_X);
        const bool row = std::find(std::begin(RECIPE_ROW_Y), std::end(RECIPE_ROW_Y), p.y) !=
                         std::end(RECIPE_ROW_Y);
        if (!column || !row) continue;
        // Where the player's hand has left the pointer.
        const s32 px = pointer_x.peek(), py = pointer_y.peek();
        if (px >= p.x && px <= p.x + RECIPE_CELL_W && py >= p.y && py <= p.y + RECIPE_CELL_H) {
            point(CONTINUE_X, CONTINUE_Y,
                  "the pointer off recipe " + std::to_string(order_.recipe));
            return true;
        }
        item_clicked_ = true;
        const bool marked = std::any_of(f.draws.begin(), f.draws.end(), [&](const SeenDraw& d) {
            return d.image == RECIPE_MARK && d.x == p.x && d.y == p.y + RECIPE_MARK_DY;
        });
        recipe_made_ = !marked;
        if (marked)
            click(quit->x + TEXT_CLICK_DX, quit->y + RECIPE_QUIT_H / 2,
                  "quit: recipe " + std::to_string(order_.recipe) + " lacks its materials");
        else
            click(p.x + TEXT_CLICK_DX, p.y + RECIPE_CELL_H / 2,
                  "recipe " + std::to_string(order_.recipe));
        return true;
    }
    stuck("recipe " + std::to_string(order_.recipe) + " is not on the recipe screen");
}

// The character screen's orders, once the screen shows (its opening is the menu path's or the
// figure's).
bool HubPlayer::screen_step() {
    if (order_.kind != OrderKind::UseItem && order_.kind != OrderKind::ReadSheet) return false;
    const SeenFrame& f = eyes_.frame();
    if (!sheet_any_page(f)) return false;
    if (closing_) return true;
    return order_.kind == OrderKind::UseItem ? use_step(f) : sheet_step(f);
}

bool HubPlayer::use_step(const SeenFrame& f) {
    const s32 item = order_.item;
    const std::string name = "item " + std::to_string(item);
    const SheetPoint close = sheet_tab(INFO_CLOSE_TAB);
    if (sheet_status_page(f)) {
        const bool worn = sheet_worn_slot(f, item) >= 0;
        if (!item_clicked_ && !(order_.wear && worn)) {
            const SheetPoint tab = sheet_tab(INFO_ITEMS_TAB);
            click(tab.x, tab.y, "the item page");
            return true;
        }
        if (item_clicked_ && order_.wear && !worn) stuck(name + " was not put on");
        closing_ = true;
        click(close.x, close.y, "close the character screen");
        return true;
    }
    if (!sheet_items_page(f)) {
        click(close.x, close.y, "back to the status page");
        return true;
    }
    if (item_clicked_) {
        // A used item ends the page; one the screen does not let be used here leaves it up.
        if (++item_frames_ > SCREEN_PATIENCE)
            stuck(name + " cannot be used here: the item page stays after the click");
        return true;
    }
    for (const SeenPrint& p : f.prints) {
        if (p.text != TEXT_ITEM_NAME + item || (p.y != ITEM_NAME_Y && p.y != ITEM_NAME_Y_HOVER))
            continue;
        const s32 column = (ITEM_NAME_X0 - p.x) / ITEM_COLUMN_STEP;
        if (p.x > ITEM_NAME_X0 || (ITEM_NAME_X0 - p.x) % ITEM_COLUMN_STEP != 0 ||
            column >= ITEM_COLUMNS)
            continue;
        item_clicked_ = true;
        click(p.x + ITEM_CLICK_DX, ITEM_CLICK_Y, name + " on the item page");
        return true;
    }
    for (const SeenDraw& d : f.draws) {
        if ((d.image != ITEM_NEXT && d.image != ITEM_NEXT_LIT) || d.x != ITEM_NEXT_X ||
            d.y != ITEM_NEXT_Y)
            continue;
        click(d.x + ITEM_ARROW_D, d.y + ITEM_ARROW_D, "the item page's next page");
        return true;
    }
    if (!order_.otherwise.empty() && order_.otherwise.front().kind == OrderKind::UseItem) {
        // Not held: the item named in its place, looked for from the status page again.
        HubOrder instead = std::move(order_.otherwise.front());
        start(std::move(instead));
        click(close.x, close.y, name + " is not in the bag: back to the status page");
        return true;
    }
    if (order_.if_held) {
        // Left: the status page closes the screen as after an item used.
        order_.wear = false;
        item_clicked_ = true;
        click(close.x, close.y, name + " is not in the bag: back to the status page");
        return true;
    }
    stuck(name + " is not in the bag");
}

// Reading the character screen: the status page as it stands, with the pointer on mp, then on
// money; then on the arts page each cell clicked (the pointer on it shows its skill) and the
// entries of its list one by one by the next arrow; then (for the whole bag, or only, for a count)
// the item page; then the screen closed.
bool HubPlayer::sheet_step(const SeenFrame& f) {
    enum { STATUS, MP, MONEY, CELL, ENTRIES, PEOPLE, ALBUM, ITEMS, BACK };
    const auto wait = [this](const char* what) {
        if (++item_frames_ > SCREEN_PATIENCE)
            stuck(std::string("the character screen does not show ") + what);
        return true;
    };
    const auto next_cell = [this]() {
        sheet_.list_read[sheet_cell_] = true;
        if (++sheet_cell_ < SHEET_LISTS) {
            const SheetPoint c = sheet_cell(sheet_cell_);
            sheet_phase_ = ENTRIES;
            click(c.x, c.y, "arts page cell " + std::to_string(sheet_cell_));
            return true;
        }
        if (order_.whole_sheet) {
            sheet_phase_ = PEOPLE;
            const SheetPoint tab = sheet_tab(INFO_PEOPLE_TAB);
            click(tab.x, tab.y, "the acquaintances page");
            return true;
        }
        if (order_.whole_bag) {
            sheet_phase_ = ITEMS;
            const SheetPoint tab = sheet_tab(INFO_ITEMS_TAB);
            click(tab.x, tab.y, "the item page");
            return true;
        }
        sheet_phase_ = BACK;
        const SheetPoint close = sheet_tab(INFO_CLOSE_TAB);
        click(close.x, close.y, "back to the status page");
        return true;
    };
    if ((!order_.count.empty() || order_.money) && sheet_phase_ == STATUS) {
        // Only the item page (the money first, when asked).
        if (!sheet_status_page(f)) return wait("its status page");
        if (order_.money) {
            const SheetPoint p = sheet_money_spot();
            sheet_phase_ = MONEY;
            point(p.x, p.y, "the pointer on money");
            return true;
        }
        sheet_phase_ = ITEMS;
        const SheetPoint tab = sheet_tab(INFO_ITEMS_TAB);
        click(tab.x, tab.y, "the item page");
        return true;
    }
    switch (sheet_phase_) {
    case STATUS: {
        if (!sheet_read_status(f, sheet_)) return wait("its status page");
        const SheetPoint p = sheet_mp_spot();
        sheet_phase_ = MP;
        point(p.x, p.y, "the pointer on mp");
        return true;
    }
    case MP: {
        if (!sheet_read_mp(f, sheet_)) return wait("mp");
        const SheetPoint p = sheet_money_spot();
        sheet_phase_ = MONEY;
        point(p.x, p.y, "the pointer on money");
        return true;
    }
    case MONEY: {
        if (!sheet_read_money(f, sheet_)) return wait("money");
        if (order_.money && order_.count.empty()) { // the money alone
            closing_ = true;
            const SheetPoint close = sheet_tab(INFO_CLOSE_TAB);
            click(close.x, close.y, "close the character screen");
            return true;
        }
        if (!order_.count.empty()) {
            sheet_phase_ = ITEMS;
            const SheetPoint tab = sheet_tab(INFO_ITEMS_TAB);
            click(tab.x, tab.y, "the item page");
            return true;
        }
        sheet_read_status(f, sheet_);
        const SheetPoint tab = sheet_tab(INFO_ARTS_TAB);
        sheet_phase_ = CELL;
        click(tab.x, tab.y, "the arts page");
        return true;
    }
    case CELL: {
        if (!sheet_arts_page(f)) return wait("its arts page");
        const SheetPoint c = sheet_cell(sheet_cell_);
        sheet_phase_ = ENTRIES;
        click(c.x, c.y, "arts page cell " + std::to_string(sheet_cell_));
        return true;
    }
    case ENTRIES: {
        if (!sheet_arts_page(f)) return wait("its arts page");
        // The skill shows while the pointer is on the cell: on the frame after the cell's click.
        if (sheet_.known[sheet_cell_].empty() && sheet_cell_ != SHEET_SILENT_CELL &&
            sheet_.skill[sheet_cell_] < 0 && !sheet_read_skill(f, sheet_cell_, sheet_))
            return wait("a cell's skill");
        if (!sheet_read_entry(f, sheet_cell_, sheet_) || !sheet_next_entry_shown(f))
            return next_cell();
        const SheetPoint n = sheet_next_entry();
        click(n.x, n.y, "list " + std::to_string(sheet_cell_) + "'s next entry");
        return true;
    }
    case PEOPLE: {
        // One person at a time: each read, then the next arrow, until the last shows none.
        if (!sheet_people_page(f)) return wait("its acquaintances page");
        if (sheet_read_person(f, sheet_)) sheet_paging_ = false;
        if (sheet_paging_) return wait("the next acquaintance");
        if (sheet_next_person_shown(f)) {
            sheet_paging_ = true;
            const SheetPoint n = sheet_next_person();
            click(n.x, n.y, "the next acquaintance");
            return true;
        }
        sheet_.people_read = true;
        sheet_phase_ = ALBUM;
        const SheetPoint tab = sheet_tab(INFO_ALBUM_TAB);
        click(tab.x, tab.y, "the album page");
        return true;
    }
    case ALBUM: {
        // Three entries a page; the page's arrow shows from its second frame on.
        if (!sheet_album_page(f)) return wait("its album page");
        if (sheet_read_album(f, sheet_)) sheet_paging_ = false;
        if (sheet_paging_ || item_frames_ < 1) return wait("the album's next page");
        if (sheet_next_album_shown(f)) {
            sheet_paging_ = true;
            const SheetPoint n = sheet_next_album();
            click(n.x, n.y, "the album's next page");
            return true;
        }
        sheet_.album_read = true;
        sheet_phase_ = BACK;
        const SheetPoint close = sheet_tab(INFO_CLOSE_TAB);
        click(close.x, close.y, "back to the status page");
        return true;
    }
    case ITEMS: {
        if (!sheet_items_page(f)) return wait("its item page");
        if (bag_step(f)) return true;
        sheet_phase_ = BACK;
        const SheetPoint close = sheet_tab(INFO_CLOSE_TAB);
        click(close.x, close.y, "back to the status page");
        return true;
    }
    default: {
        if (!sheet_status_page(f)) return wait("its status page again");
        closing_ = true;
        const SheetPoint close = sheet_tab(INFO_CLOSE_TAB);
        click(close.x, close.y, "close the character screen");
        return true;
    }
    }
}

// Counting items on the item page (all the bag's goods, fifteen columns a page): each column that
// names an item counted gets the pointer, which prints the entry's count (none for one piece);
// then the next page, until the last. False once every page is looked through.
bool HubPlayer::bag_step(const SeenFrame& f) {
    const auto counts = [this](s32 item) {
        return order_.whole_bag ||
               std::find(order_.count.begin(), order_.count.end(), item) != order_.count.end();
    };
    if (sheet_paging_) {
        // The next page shows from the frame after the arrow's click on.
        if (++item_frames_ < 2) return true;
        sheet_paging_ = false;
        bag_counted_.clear();
        bag_pointed_ = -1;
    }
    const auto column = [](const SeenPrint& p) {
        return p.x <= ITEM_NAME_X0 && (ITEM_NAME_X0 - p.x) % ITEM_COLUMN_STEP == 0 &&
               (ITEM_NAME_X0 - p.x) / ITEM_COLUMN_STEP < ITEM_COLUMNS;
    };
    const auto counted = [this](s32 x) {
        return std::find(bag_counted_.begin(), bag_counted_.end(), x) != bag_counted_.end();
    };
    for (const SeenPrint& p : f.prints) {
        if (p.y != ITEM_NAME_Y_HOVER || !column(p) || counted(p.x) || !is_item_name(p.text))
            continue;
        const s32 item = p.text - TEXT_ITEM_NAME;
        if (!counts(item)) continue;
        s32 pieces = 1;
        for (const SeenPrint& n : f.prints)
            if (n.text < 0 && n.x == ITEM_COUNT_X && n.y == ITEM_COUNT_Y) pieces = n.value;
        sheet_.bag[item] += pieces;
        bag_counted_.push_back(p.x);
        bag_pointed_ = -1;
    }
    if (bag_pointed_ >= 0) {
        if (++item_frames_ > SCREEN_PATIENCE)
            stuck("the item page's column at " + std::to_string(bag_pointed_) +
                  " shows no entry under the pointer");
        return true;
    }
    for (const SeenPrint& p : f.prints) {
        if (p.y != ITEM_NAME_Y || !column(p) || counted(p.x) || !is_item_name(p.text)) continue;
        const s32 item = p.text - TEXT_ITEM_NAME;
        if (!counts(item)) continue;
        bag_pointed_ = p.x;
        point(p.x + ITEM_CLICK_DX, ITEM_CLICK_Y, "the pointer on item " + std::to_string(item));
        return true;
    }
    for (const SeenDraw& d : f.draws) {
        if ((d.image != ITEM_NEXT && d.image != ITEM_NEXT_LIT) || d.x != ITEM_NEXT_X ||
            d.y != ITEM_NEXT_Y)
            continue;
        sheet_paging_ = true;
        click(d.x + ITEM_ARROW_D, d.y + ITEM_ARROW_D, "the item page's next page");
        return true;
    }
    for (s32 item : order_.count) sheet_.bag.try_emplace(item, 0);
    return false;
}

bool HubPlayer::slot_step() {
    const SeenFrame& f = eyes_.frame();
    const SeenDraw* panel = f.drawn(SLOT_PANEL_IMAGE);
    if (!panel || committed_) return committed_;
    if (const SeenPrint* yes = f.printed(SLOT_YES_TEXT); yes && f.printed(SLOT_QUESTION_TEXT)) {
        committed_ = true;
        map_mark_ = eyes_.map_changes();
        click(yes->x + TEXT_CLICK_DX, yes->y + TEXT_CLICK_DY, "confirm the load");
        return true;
    }
    if (const SeenPrint* load = f.printed(TITLE_LOAD_TEXT)) {
        click(load->x + TEXT_CLICK_DX, load->y + TEXT_CLICK_DY, "the title menu's load row");
        return true;
    }
    if (order_.slot < 0) {
        for (const SeenPrint& p : f.prints) {
            if (p.text < SLOT_HOUR_FIRST || p.text > SLOT_HOUR_LAST) continue;
            click(SLOT_ROW_X + SLOT_CLICK_DX, p.y + TEXT_CLICK_DY, "the row that shows an hour");
            return true;
        }
        stuck("no row of the list shows the hour of a save made on a map");
    }
    const s32 row_y = slot_row_y(order_.slot);
    for (const SeenPrint& p : f.prints) {
        if (p.text != SLOT_ROW_TEXT || p.y != row_y) continue;
        click(p.x + SLOT_CLICK_DX, p.y + TEXT_CLICK_DY, "slot row " + std::to_string(order_.slot));
        return true;
    }
    stuck("slot " + std::to_string(order_.slot) + " is not listed");
}

// The character screen opened on a map for its load page: its load button once it shows, after
// a click on the player's figure (made again while the screen does not come).
bool HubPlayer::figure_step() {
    const SeenFrame& f = eyes_.frame();
    if (f.drawn(INFO_STATUS_IMAGE)) {
        if (!f.drawn(INFO_LOAD_IMAGE) && !f.drawn(INFO_LOAD_IMAGE + 1))
            stuck("the character screen offers no load button");
        click(INFO_LOAD_CLICK_X, INFO_LOAD_CLICK_Y, "the load button");
        return true;
    }
    return click_figure();
}

bool HubPlayer::save_step() {
    const SeenFrame& f = eyes_.frame();
    if (committed_) return true;
    if (f.drawn(INFO_STATUS_IMAGE)) {
        if (!f.drawn(INFO_SAVE_IMAGE) && !f.drawn(INFO_SAVE_IMAGE + 1))
            stuck("the character screen offers no save button");
        committed_ = true;
        log_mark_ = eyes_.log().size();
        click(INFO_SAVE_CLICK_X, INFO_SAVE_CLICK_Y, "the save button");
        return true;
    }
    return click_figure();
}

// The character screen is on its way: a click on the player's figure, made again while the screen
// does not come (a click that missed the figure, still walking).
bool HubPlayer::click_figure() {
    if (step_ > 0 && idle_presents_ < FIGURE_RETRY_PRESENTS) return true;
    const auto [x, y] = HubEyes::player_on_screen();
    ++step_;
    click(x, y - FIGURE_CLICK_DY, "the player's figure");
    return true;
}

void HubPlayer::check_done() {
    if (order_.kind == OrderKind::UseItem || order_.kind == OrderKind::ReadSheet) {
        // The screen closed: back at the dashboard's top bar, or on the map.
        const std::optional<SeenBar> bar = eyes_.bar();
        done_ =
            closing_ && !sheet_any_page(eyes_.frame()) && (order_.on_map || (bar && bar->top()));
        return;
    }
    if (order_.kind == OrderKind::ShopOnMap) {
        // Paid (or refused and left): the map shows again without the shop's screen.
        done_ = shop_paid_ && !eyes_.frame().printed(TEXT_SHOP_TITLE_BUY) &&
                !eyes_.frame().printed(TEXT_SHOP_TITLE_SELL) && !eyes_.frame().draws.empty();
        return;
    }
    if (!committed_ && order_.kind != OrderKind::Respond) return;
    const std::optional<SeenBar> bar = eyes_.bar();
    switch (order_.kind) {
    case OrderKind::Menu:
        if (order_.uses_turn) {
            const std::string date = eyes_.date();
            done_ = !date.empty() && date != start_date_;
        } else {
            done_ = bar && bar->top() && (shop_paid_ || order_.buy.empty());
        }
        break;
    case OrderKind::Load:
    case OrderKind::LoadOnMap:
        // The game shows where the slot left off: the dashboard, or a map.
        done_ = !eyes_.frame().drawn(SLOT_PANEL_IMAGE) && (bar || eyes_.map_changes() > map_mark_);
        break;
    case OrderKind::SaveOnMap: {
        const std::vector<s32>& log = eyes_.log();
        done_ = std::find(log.begin() + std::ptrdiff_t(log_mark_), log.end(), SAVED_LOG_TEXT) !=
                log.end();
        break;
    }
    case OrderKind::Respond:
        done_ = bar && bar->top();
        break;
    case OrderKind::ShopOnMap:
    case OrderKind::UseItem:
    case OrderKind::ReadSheet:
        break;
    }
}

} // namespace walkthrough
