// The orders a plan gives the hub player (tests/walkthrough/dashboard.h) at the dashboard, each the
// buttons and answers a player clicks for it.
#pragma once
#include "engine/types.h"
#include "tests/walkthrough/dashboard_eyes.h"
#include "tests/walkthrough/sheet.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace walkthrough {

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
    bool whole_bag = false;   // ReadSheet: then the item page, every item's pieces counted
    // ReadSheet: only the item page, the pieces of each of these items counted (the sheet's
    // `bag`); the rest of what the sheet read before stands.
    std::vector<s32> count = {};
    // ReadSheet: the status page's money read (the pointer on it), before the `count` when it
    // names items, else alone.
    bool money = false;
    // Menu: an outing whose events come by lot and may ask for money or items (a journey): when
    // the plan's book answers such an event with a deal, the money and the bag are read before it.
    bool by_lot = false;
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
// The same, and then its item page, the pieces of every item the bag holds counted (the sheet's
// `bag`): all that a saved game hands on of the protagonist.
HubOrder read_sheet_and_bag();
// The character screen's item page looked through page by page: the pieces of each of `items`
// the bag holds, every entry of it (the pointer on its column prints its count), into the sheet's
// `bag`.
HubOrder count_items(std::vector<s32> items);
// The same, and first the money the status page shows (the sheet's `money`); with no items, the
// money alone.
HubOrder count_items_and_money(std::vector<s32> items);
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

} // namespace walkthrough
