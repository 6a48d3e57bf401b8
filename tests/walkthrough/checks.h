// The run's checks on the character screen, each an order of its own between the plan's: every
// purchase counted in the bag right after its deal, and every value a plan earns (a recipe, an
// art, a skill, the pieces made) read at the dashboard after the line that gives it.
#pragma once
#include "engine/types.h"
#include "tests/walkthrough/dashboard.h"
#include "tests/walkthrough/plan.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace walkthrough {

// A read of the character screen, and the check of what it read: a fault that names what is
// short, or "" with `seen` telling what was found.
struct ScreenCheck {
    HubOrder order;
    std::function<std::string(const CharacterSheet& sheet, std::string& seen)> check;
};

// A deal as the screen that made it printed it: the player's money before it and the basket's
// total, paid (a purchase) or earned (a sale); `what`: the deal as the plan names it. `talk`: a
// deal made by talk or in an event (a fee, a toll, a trade), read off the character screen alone.
struct DealMoney {
    std::string what;
    s32 before = -1, total = -1;
    bool sale = false;
    bool talk = false;
};
// The money the character screen shows after a deal (`shown`) against the money before it and the
// deal's total: what differs, naming the deal and its figures, or "".
std::string money_fault(const DealMoney& deal, s32 shown);
// What the bag holds after a deal that moved `moved` pieces of each item into it (or out of it,
// `sold`), against the pieces `held` before it (or, from a basket that printed them, the pieces to
// be held after it, `held_after`): the first item that differs, named, or "".
std::string bag_fault(const std::map<s32, s32>& moved, const std::map<s32, s32>& held,
                      bool held_after, bool sold, const CharacterSheet& sheet);

// A keeper's shop left after a Walk::Buy or Walk::Sell step: what is short of the step in the deal
// the shop's screen showed (the pieces moved, or the money after a sale up to the step's value),
// or "" with `seen` telling the deal.
std::string shop_fault(const FieldStep& s, const HubPlayer& hub, std::string& seen);
// The deal the hub player's last shop screen made, as that screen printed it.
DealMoney deal_money(const std::string& what, const HubPlayer& hub);
// The pieces of each item a shop's deal moved, as its basket showed them (`traded`: the hub
// player's), for the items of `items`.
std::map<s32, s32> pieces_moved(const std::map<s32, s32>& items, const std::map<s32, s32>& traded);
// A deal paid at a buy screen whose basket printed the pieces to be held after it (`after`),
// `moved` pieces of each: the bag counted and the money read.
ScreenCheck deal_counted(const std::map<s32, s32>& after, const std::map<s32, s32>& moved,
                         const DealMoney& deal);
// A keeper's shop, whose screen prints no such figures: the bag and the money read before the deal
// (into `before`), and after it, `moved` pieces of each more (or fewer, for a sale) and the money
// the deal's total away from the money before (the shop's screen printing that money too).
struct DealBefore {
    std::map<s32, s32> bag;
    s32 money = -1;
};
ScreenCheck bag_before(const std::map<s32, s32>& items, const std::shared_ptr<DealBefore>& before);
ScreenCheck bag_after(const std::map<s32, s32>& moved, const DealMoney& deal,
                      const std::shared_ptr<DealBefore>& before);

// A deal made by talk (FieldStep::deal), read after it: `gets` pieces of each item more in the
// bag, `gives` fewer, and the money the deal's total away from `before`'s.
ScreenCheck talk_deal_after(const std::map<s32, s32>& gets, const std::map<s32, s32>& gives,
                            const DealMoney& deal, const std::shared_ptr<DealBefore>& before);

// Items given away (`what`: to whom): the bag counted, none of them left.
ScreenCheck given_away(const std::vector<s32>& items, const std::string& what);

// The plan's earned values, each checked once: the read the next due ones need (those of
// `earned` whose date has come and whose line has been said), or nothing. The items to count come
// first, the arts page in a read of its own after them. A value that is to have risen is compared
// with what its last check read.
class EarnedChecks {
  public:
    std::optional<ScreenCheck> due(const std::vector<EarnedBy>& earned, s32 date,
                                   const std::function<bool(s32)>& said);
    // The dashboard has carried out an order of this name.
    void carried_out(const std::string& order);

  private:
    std::set<size_t> checked_;
    std::map<size_t, s32> orders_since_; // a check again and again: its orders since the last
    std::vector<std::string> carried_out_;
    std::shared_ptr<std::map<std::tuple<s32, s32, s32>, s32>> read_ =
        std::make_shared<std::map<std::tuple<s32, s32, s32>, s32>>();
};

} // namespace walkthrough
