// The orders a plan gives at the dashboard, each the buttons and answers a player clicks for it.
#include "tests/walkthrough/dashboard_orders.h"
#include "tests/walkthrough/hands.h"
#include "tests/walkthrough/names.h"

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

#include "tests/walkthrough/dashboard_layout.h"

namespace walkthrough {

using namespace hub_layout;

// ---- Orders -------------------------------------------------------------------------------------

HubOrder rest() {
    // Button 7 is pressed on the top bar itself, with no submenu in between. `uses_turn` keeps its
    // default, so the order is done at a new date.
    HubOrder o;
    o.what = "rest";
    o.path = {BACK_BUTTON};
    return o;
}

HubOrder activity(std::vector<s32> path, std::vector<s32> answers) {
    HubOrder o;
    // The name is built before the move below, which leaves `path` with no content to rely on.
    o.what = "activity " + list(path);
    o.path = std::move(path);
    o.answers = std::move(answers);
    return o;
}

HubOrder outing(std::vector<s32> path, std::vector<s32> answers) {
    HubOrder o = activity(std::move(path), std::move(answers));
    // `path` has been moved into `activity`, so the name is read back from `o.path`.
    o.what = "outing " + list(o.path);
    o.uses_turn = false;
    return o;
}

HubOrder market_buy(std::vector<s32> items) {
    // Buttons count from 0: 6 on the top bar, then 5 on the submenu, and the first choice met is
    // answered with row 0. Being an `outing`, it keeps the turn.
    HubOrder o = outing({6, 5}, {0});
    o.what = "market, buy " + list(items);
    o.buy = std::move(items);
    return o;
}

HubOrder market_buy(std::vector<s32> items, const std::vector<s32>& hold) {
    HubOrder o = market_buy(std::move(items));
    o.what += ", to hold " + list(hold);
    // The index is taken before `hold` is appended, so it marks where the second group starts:
    // buying {3, 4} and holding {7} gives `buy` {3, 4, 7} and `hold_from` 2.
    o.hold_from = o.buy.size();
    o.buy.insert(o.buy.end(), hold.begin(), hold.end());
    return o;
}

HubOrder meal(s32 dish, std::vector<s32> answers) {
    // Built on `activity` and not on `outing`, so the meal spends the turn.
    HubOrder o = activity({menus::OUTINGS, buttons::MEAL}, std::move(answers));
    o.what = "meal outing, dish " + std::to_string(dish);
    o.dish = dish;
    return o;
}

HubOrder companion_visit(s32 person) {
    HubOrder o = outing({6, 6}, {0});
    o.what = "companion visit, person " + std::to_string(person);
    o.people = {person};
    return o;
}

HubOrder respond(std::vector<s32> answers, std::vector<s32> people) {
    HubOrder o;
    o.what = "respond " + list(answers);
    o.kind = OrderKind::Respond;
    o.answers = std::move(answers);
    o.people = std::move(people);
    return o;
}

HubOrder load_from_hub(s32 slot) {
    HubOrder o;
    o.what = "load slot " + std::to_string(slot) + " from the hub";
    o.kind = OrderKind::Load;
    // The path tells this order from `load_from_title`, which has the same kind and slot but no
    // path.
    o.path = {5, 2};
    o.slot = slot;
    return o;
}

HubOrder load_from_title(s32 slot) {
    HubOrder o;
    o.what = "load slot " + std::to_string(slot) + " from the title menu";
    o.kind = OrderKind::Load;
    o.slot = slot;
    return o;
}

// Slot and path both keep their defaults: -1 asks for the row saved on a map, the empty path for
// the title menu.
HubOrder load_saved_on_map() {
    HubOrder o;
    o.what = "load the game saved on the map from the title menu";
    o.kind = OrderKind::Load;
    return o;
}

HubOrder save_on_map() {
    HubOrder o;
    o.what = "save on the map";
    o.kind = OrderKind::SaveOnMap;
    return o;
}

HubOrder shop_on_map(std::vector<s32> items) {
    HubOrder o;
    o.what = "the keeper's shop, buy " + list(items);
    o.kind = OrderKind::ShopOnMap;
    o.buy = std::move(items);
    return o;
}

HubOrder sell_on_map(std::vector<s32> items, s32 money) {
    HubOrder o;
    o.what = "the keeper's shop, sell " + list(items);
    if (money > 0) o.what += " until the money is " + std::to_string(money);
    o.kind = OrderKind::ShopOnMap;
    o.sell = std::move(items);
    o.sell_to = money;
    return o;
}

HubOrder load_on_map(s32 slot) {
    HubOrder o;
    o.what = "load slot " + std::to_string(slot) + " from the map";
    o.kind = OrderKind::LoadOnMap;
    o.slot = slot;
    return o;
}

HubOrder cook(std::vector<s32> ids) {
    HubOrder o = activity({menus::TOOLS, buttons::COOKING});
    o.what = "cook the first usable of " + list(ids);
    // The grid's cells are known by their texts, so each id is stored as a text id; `cookable`
    // takes the same base off again.
    for (s32 id : ids) o.first_usable.push_back(PICK_RECIPE_TEXT + id);
    return o;
}

// Only records the condition; `cookable` tests it. Recipes and teaching lines are paired by index,
// so both lists must keep the same order.
HubOrder cook_when_held(std::vector<s32> ids, std::vector<s32> taught_by, HubOrder instead) {
    HubOrder o = cook(std::move(ids));
    o.what += " when its ingredients are counted in the bag";
    o.taught_by = std::move(taught_by);
    return or_else(std::move(o), std::move(instead));
}

// `instead` goes into the one `otherwise` that `or_else` fills, so it also serves when a button of
// the path is not offered.
HubOrder until_held(HubOrder order, s32 item, HubOrder instead) {
    order.what += " until item " + std::to_string(item) + " is counted in the bag";
    order.until_held = item;
    return or_else(std::move(order), std::move(instead));
}

// Walks recipes and teaching lines in step, as far as the shorter list goes, and stops at the
// first recipe that is both taught and covered by the bag. An item absent from the sheet's bag
// counts as not held, so the answer is only as fresh as the last count.
bool cookable(const HubOrder& order, const CharacterSheet& sheet,
              const std::function<bool(s32)>& said) {
    for (size_t i = 0; i < order.taught_by.size() && i < order.first_usable.size(); ++i) {
        // Undoes the base added in `cook`, then shifts from known ids to table rows: known id
        // KNOWN_FIRST_COUNTED + 2 gives record 2.
        const s32 record = order.first_usable[i] - PICK_RECIPE_TEXT - KNOWN_FIRST_COUNTED;
        // The range test must come before the table is indexed, since a known id below
        // KNOWN_FIRST_COUNTED gives a negative record. A recipe passed over here does not end the
        // search.
        if (!said(order.taught_by[i]) || record < 0 || record >= CONSUMABLE_COUNT) continue;
        bool held = true;
        for (const Ingredient& g : consumable_table[record].ingredients) {
            // A negative item marks an unused ingredient entry, which asks for nothing.
            if (g.item < 0) continue;
            const auto n = sheet.bag.find(g.item);
            // One shortage decides the recipe: 2 needed with 1 in the bag turns `held` false, and
            // later ingredients cannot turn it back.
            held = held && n != sheet.bag.end() && n->second >= g.count;
        }
        if (held) return true;
    }
    return false;
}

HubOrder make_recipe(s32 id) {
    HubOrder o = activity({menus::TOOLS, buttons::RECIPES});
    o.what = "recipe " + std::to_string(id);
    o.recipe = id;
    return o;
}

HubOrder use_item(s32 item) {
    HubOrder o;
    o.what = "use item " + std::to_string(item);
    o.kind = OrderKind::UseItem;
    o.path = {5, 0};
    o.item = item;
    return o;
}

HubOrder wear(s32 item) {
    HubOrder o = use_item(item);
    o.what = "wear item " + std::to_string(item);
    o.wear = true;
    return o;
}

HubOrder if_held(HubOrder order) {
    order.what += " (if held)";
    order.if_held = true;
    return order;
}

HubOrder read_sheet() {
    HubOrder o;
    o.what = "read the character screen";
    o.kind = OrderKind::ReadSheet;
    o.path = {5, 0};
    return o;
}

HubOrder read_whole_sheet() {
    HubOrder o = read_sheet();
    o.what = "read the whole character screen";
    o.whole_sheet = true;
    return o;
}

HubOrder read_sheet_and_bag() {
    HubOrder o = read_sheet();
    o.what = "read the character screen and the whole bag";
    o.whole_bag = true;
    return o;
}

HubOrder count_items(std::vector<s32> items) {
    HubOrder o = read_sheet();
    o.what = "count items " + list(items) + " in the bag";
    o.count = std::move(items);
    return o;
}

HubOrder count_items_and_money(std::vector<s32> items) {
    // Asked before `items` is moved away, because the name below still depends on it.
    const bool none = items.empty();
    HubOrder o = count_items(std::move(items));
    o.what = none ? "read the money" : "read the money and " + o.what;
    o.money = true;
    return o;
}

HubOrder on_map(HubOrder order) {
    order.what += " on the map";
    // A click on the figure opens the screen, so the hub's buttons are dropped. An alternative
    // already attached is left as it was and needs its own `on_map`.
    order.path.clear();
    order.on_map = true;
    return order;
}

HubOrder or_else(HubOrder order, HubOrder instead) {
    order.what += " (else " + instead.what + ")";
    // Assigned, not appended: a second call replaces the first alternative. For a chain, give
    // `instead` an alternative of its own.
    order.otherwise = {std::move(instead)};
    return order;
}

HubOrder or_rest(HubOrder order) {
    return or_else(std::move(order), rest());
}

// The single alternative covers both cases, too little stamina and a path button not offered.
HubOrder with_stamina_over(s32 stamina, HubOrder order, HubOrder instead) {
    order.what += " (with stamina over " + std::to_string(stamina) + ", else " + instead.what + ")";
    order.stamina_over = stamina;
    order.otherwise = {std::move(instead)};
    return order;
}

// Counts the full columns within the gauge's strip. The empty picture is what proves the gauge was
// drawn, so a gauge with no full column gives 0 and a frame without one gives -1. The division
// rounds up: if the fill were 300, one column would give (1000 + 299) / 300 = 4, as 3 would not
// yet fill it.
s32 gauge_stamina(const SeenFrame& f) {
    s32 full = 0;
    bool drawn = false;
    for (const SeenDraw& d : f.draws) {
        if (d.y != DASH_GAUGE_Y || d.x < DASH_GAUGE_X || d.x >= DASH_GAUGE_X + DASH_GAUGE_COLUMNS)
            continue;
        if (d.image == DASH_GAUGE_EMPTY) drawn = true;
        if (d.image == DASH_GAUGE_FULL) ++full;
    }
    if (!drawn) return -1;
    // A full column for every 1000 / DASH_GAUGE_FILL of stamina, rounded down.
    return (full * 1000 + DASH_GAUGE_FILL - 1) / DASH_GAUGE_FILL;
}

} // namespace walkthrough
