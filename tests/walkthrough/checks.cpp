/*
 * Compares what the character screen reads with what deals and plan steps should have changed, and
 * words the first mismatch as a fault; an empty string means none. Plain functions work out the
 * expected pieces and money, and the ScreenCheck builders pair an order for reading the screen
 * with a lambda that judges the sheet later. A keeper's deal takes two reads in order: bag_before
 * fills a shared DealBefore, which bag_after then compares against. EarnedChecks carries state
 * between calls: carried_out queues order names, due turns them into reads, and each value read
 * becomes the base of a later comparison.
 */
#include "tests/walkthrough/checks.h"

namespace walkthrough {

namespace {

std::vector<s32> items_of(const std::map<s32, s32>& pieces) {
    std::vector<s32> items;
    for (const auto& [item, n] : pieces) items.push_back(item);
    return items;
}

// What a count of the bag found of the items bought.
std::string bag_seen(const char* where, const std::map<s32, s32>& bought,
                     const CharacterSheet& sheet) {
    std::string s = std::string(where) + ", now in the bag:";
    for (const auto& [item, n] : bought) {
        // An item absent from the sheet's bag is reported as 0, so pieces that are all gone still
        // appear in the text.
        const auto held = sheet.bag.find(item);
        s += " item " + std::to_string(item) + " " +
             std::to_string(held == sheet.bag.end() ? 0 : held->second) + " (" + std::to_string(n) +
             " moved)";
    }
    return s;
}

} // namespace

// Expects before + total for a sale and before - total otherwise: 500 before a purchase of 120
// must show 380. A talk deal uses the same sum, with sale telling which way the money went; talk
// only changes the wording.
std::string money_fault(const DealMoney& deal, s32 shown) {
    const std::string what = (deal.talk   ? "the deal \""
                              : deal.sale ? "the sale \""
                                          : "the purchase \"") +
                             deal.what + "\"";
    // A negative figure means it was not read, so this comes before the arithmetic, which would
    // otherwise produce a plausible but meaningless sum.
    if (deal.before < 0 || deal.total < 0)
        return what + (deal.talk
                           ? ": no money was read before it"
                           : ": its screen printed no money or no total to check the money by");
    const s32 want = deal.sale ? deal.before + deal.total : deal.before - deal.total;
    if (shown == want) return "";
    const std::string total = std::to_string(deal.total);
    return what + " (" +
           (!deal.sale  ? "paid " + total
            : deal.talk ? total + " paid to the player"
                        : "sold for " + total) +
           ", the money " + std::to_string(deal.before) + " before it): the character screen " +
           (shown < 0 ? std::string("prints no money") : "shows money " + std::to_string(shown)) +
           " after it, not " + std::to_string(want);
}

// Looks only at the items in moved; a change to another item in the bag goes unnoticed here. An
// item missing from held or from the sheet counts as 0.
std::string bag_fault(const std::map<s32, s32>& moved, const std::map<s32, s32>& held,
                      bool held_after, bool sold, const CharacterSheet& sheet) {
    for (const auto& [item, pieces] : moved) {
        const auto h = held.find(item);
        const s32 change = sold ? -pieces : pieces;
        // When held already includes the deal, the change is taken back out: 2 bought with 5
        // printed as held after gives 3 before, and the bag must then show 3 + 2 = 5. For 2 sold
        // out of 5 held before, change is -2 and the bag must show 3.
        const s32 before = (h == held.end() ? 0 : h->second) - (held_after ? change : 0);
        const auto now = sheet.bag.find(item);
        const s32 n = now == sheet.bag.end() ? 0 : now->second;
        if (n == before + change) continue;
        return std::string(sold ? "sold" : "bought") + " item " + std::to_string(item) + " (" +
               std::to_string(pieces) + " of them) but the bag holds " + std::to_string(n) + " (" +
               std::to_string(before) + " before the deal, " + std::to_string(before + change) +
               " after it)";
    }
    return "";
}

// A sale with a positive value is judged by the money reached; every other step is judged by the
// pieces listed in s.buy, which for a sale without a value names what is to be sold.
std::string shop_fault(const FieldStep& s, const HubPlayer& hub, std::string& seen) {
    const std::map<s32, s32>& moved = hub.traded();
    const bool selling = s.walk == Walk::Sell;
    if (selling && s.value > 0) {
        // Sold until the money reached the step's sum: the sale made it.
        const s32 after = hub.shop_money() + hub.shop_total();
        // Each figure is tested as well as the sum: money -1 with a total of 300 would give 299
        // and pass a step value of 250.
        if (hub.shop_money() < 0 || hub.shop_total() < 0 || after < s.value)
            return "the keeper's shop was left with " + std::to_string(after) +
                   " money after the sale, not " + std::to_string(s.value);
        // What the sale paid is read off the character screen next (bag_after).
        seen = "sold for " + std::to_string(hub.shop_total()) + " at the keeper's screen, which " +
               "shows the money " + std::to_string(hub.shop_money()) + " before the sale";
        return "";
    }
    std::map<s32, s32> wanted;
    // Repeats in the list are pieces of one item, so 7, 7, 9 asks for two of item 7 and one of
    // item 9.
    for (s32 item : s.buy) ++wanted[item];
    for (const auto& [item, pieces] : wanted) {
        const auto m = moved.find(item);
        const s32 done = m == moved.end() ? 0 : m->second;
        // Moving more pieces than the step asks for is accepted; only a shortfall is a fault.
        if (done < pieces)
            return "the keeper's shop was left with " + std::to_string(done) + " of " +
                   std::to_string(pieces) + " pieces of item " + std::to_string(item) +
                   (selling ? " sold" : " paid for");
    }
    seen = std::string(selling ? "sold" : "bought") + ": " + std::to_string(s.buy.size()) +
           " pieces for " + std::to_string(hub.shop_total()) + ", the money before the deal " +
           std::to_string(hub.shop_money());
    return "";
}

std::map<s32, s32> pieces_moved(const std::map<s32, s32>& items, const std::map<s32, s32>& traded) {
    std::map<s32, s32> moved;
    for (const auto& [item, n] : items) {
        const auto m = traded.find(item);
        // Items the shop did not move stay in the result with 0, so a later bag check still proves
        // that their count has not changed.
        moved[item] = m == traded.end() ? 0 : m->second;
    }
    return moved;
}

DealMoney deal_money(const std::string& what, const HubPlayer& hub) {
    // A non-empty sell list in the hub player's order marks the deal as a sale; talk keeps its
    // default of false.
    return {what, hub.shop_money(), hub.shop_total(), !hub.order().sell.empty()};
}

ScreenCheck deal_counted(const std::map<s32, s32>& after, const std::map<s32, s32>& moved,
                         const DealMoney& deal) {
    // The lambda holds copies of the maps and the deal because it runs after this function has
    // returned.
    return {count_items_and_money(items_of(after)),
            [after, moved, deal](const CharacterSheet& sheet, std::string& seen) {
                // The basket's figures are those after the deal, hence held_after true; the money
                // is looked at only once the pieces agree.
                std::string fault = bag_fault(moved, after, true, false, sheet);
                if (fault.empty()) fault = money_fault(deal, sheet.money);
                if (!fault.empty()) return fault;
                seen = bag_seen("bought at the market", moved, sheet) + "; the money " +
                       std::to_string(sheet.money) + " (" + std::to_string(deal.before) +
                       " before it, " + std::to_string(deal.total) + " paid)";
                return fault;
            }};
}

ScreenCheck bag_before(const std::map<s32, s32>& items, const std::shared_ptr<DealBefore>& before) {
    // The shared DealBefore is filled when this check runs, not when it is built, so it has to run
    // before the deal and before any check that reads it.
    return {count_items_and_money(items_of(items)),
            [before](const CharacterSheet& sheet, std::string& seen) {
                *before = {sheet.bag, sheet.money};
                seen = "the money before the deal: " + std::to_string(sheet.money);
                return std::string();
            }};
}

ScreenCheck bag_after(const std::map<s32, s32>& moved, const DealMoney& deal,
                      const std::shared_ptr<DealBefore>& before) {
    return {count_items_and_money(items_of(moved)),
            [moved, deal, before](const CharacterSheet& sheet, std::string& seen) {
                // The counts in before were read ahead of the deal, so held_after is false and the
                // change is added to them.
                std::string fault = bag_fault(moved, before->bag, false, deal.sale, sheet);
                if (!fault.empty()) return fault;
                // money_fault reckons from the money the shop printed, so that figure must first
                // match the one read on the character screen before the deal.
                if (deal.before != before->money)
                    return (deal.sale ? "the sale \"" : "the purchase \"") + deal.what +
                           "\": the keeper's screen showed the money " +
                           std::to_string(deal.before) + " before it, the character screen " +
                           std::to_string(before->money);
                fault = money_fault(deal, sheet.money);
                if (!fault.empty()) return fault;
                seen = bag_seen(deal.sale ? "sold to the keeper" : "bought from the keeper", moved,
                                sheet) +
                       "; the money " + std::to_string(sheet.money) + " (" +
                       std::to_string(deal.before) + " before it, " + std::to_string(deal.total) +
                       (deal.sale ? " earned)" : " paid)");
                return fault;
            }};
}

ScreenCheck talk_deal_after(const std::map<s32, s32>& gets, const std::map<s32, s32>& gives,
                            const DealMoney& deal, const std::shared_ptr<DealBefore>& before) {
    std::map<s32, s32> items = gets;
    // Only the keys matter here: the merged map just names the items to count, while the pieces
    // are checked against gets and gives separately.
    items.insert(gives.begin(), gives.end());
    return {count_items_and_money(items_of(items)),
            [gets, gives, deal, before](const CharacterSheet& sheet, std::string& seen) {
                std::string fault = bag_fault(gets, before->bag, false, false, sheet);
                if (fault.empty()) fault = bag_fault(gives, before->bag, false, true, sheet);
                DealMoney d = deal;
                // No shop screen printed the money for a talk deal, so the earlier character
                // screen read supplies it, in a copy because the captured deal is const.
                d.before = before->money;
                d.talk = true;
                if (!fault.empty()) return "the deal \"" + deal.what + "\": " + fault;
                // A total of 0 skips the money check, so a pure exchange of items is judged by the
                // bag alone.
                if (deal.total != 0) fault = money_fault(d, sheet.money);
                if (!fault.empty()) return fault;
                seen = "the deal \"" + deal.what + "\"";
                if (!gets.empty()) seen = bag_seen(seen.c_str(), gets, sheet);
                if (!gives.empty()) seen = bag_seen((seen + "; given").c_str(), gives, sheet);
                seen += "; the money " + std::to_string(sheet.money) + " (" +
                        std::to_string(d.before) + " before it)";
                return fault;
            }};
}

ScreenCheck given_away(const std::vector<s32>& items, const std::string& what) {
    return {count_items(items), [items, what](const CharacterSheet& sheet, std::string& seen) {
                for (s32 item : items) {
                    const auto held = sheet.bag.find(item);
                    if (held != sheet.bag.end() && held->second > 0)
                        return "gave item " + std::to_string(item) + " away (" + what +
                               ") but the bag still holds " + std::to_string(held->second);
                }
                seen = "given away, none left in the bag: " + what;
                return std::string();
            }};
}

// Entries are remembered by their index in earned, so the list must keep its order from call to
// call. A returned check has to be run: its one-time entries are marked as checked when handed
// out, not when they pass.
std::optional<ScreenCheck> EarnedChecks::due(const std::vector<EarnedBy>& earned, s32 date,
                                             const std::function<bool(s32)>& said) {
    std::vector<size_t> due;
    bool bag = false;
    for (size_t i = 0; i < earned.size(); ++i) {
        const EarnedBy& e = earned[i];
        if (e.orders) {
            if (date < e.date) continue;
            const std::string name = e.orders;
            // Its first read, at once: the value the orders are to raise.
            s32& since = orders_since_.try_emplace(i, e.times).first->second;
            // An entry with times 3 starts at 3 and is due on its first call once its date has
            // come; the count then returns to 0, and three more orders whose names start with its
            // prefix make it due again.
            for (const std::string& o : carried_out_)
                if (o.starts_with(name)) ++since;
            if (since < e.times) continue;
            since = 0;
        } else if (checked_.contains(i) || date < e.date ||
                   (e.after_said != 0 && !said(e.after_said))) {
            continue;
        }
        due.push_back(i);
        bag = bag || earned_in_bag(e.value);
    }
    // Every entry has seen the queue by now, so clearing it keeps an order from being counted
    // twice. Orders carried out before an entry's date are dropped without counting for it.
    carried_out_.clear();
    if (due.empty()) return std::nullopt;
    std::vector<Earned> now;
    std::vector<s32> items;
    for (size_t i : due) {
        // One read serves one kind of value. If any due value is in the bag, the others wait: a
        // one-time entry stays unchecked, and a repeating one gets its full count back, so both
        // come up on the next call.
        if (earned_in_bag(earned[i].value) != bag) {
            if (earned[i].orders) orders_since_[i] = earned[i].times; // due still
            continue;
        }
        now.push_back(earned[i].value);
        if (bag) items.push_back(earned[i].value.id);
        checked_.insert(i);
    }
    // The shared pointer lets the check write its values where the next check will find them.
    const auto read = read_;
    return ScreenCheck{bag ? count_items(items) : read_sheet(),
                       [now, read](const CharacterSheet& sheet, std::string& seen) {
                           // A value to have risen is compared with an earlier read's.
                           const auto earlier = *read;
                           for (const Earned& e : now) {
                               const std::tuple<s32, s32, s32> key{s32(e.kind), e.list, e.id};
                               // The lookup uses the copy taken before the loop, so two entries
                               // with the same key are both compared with the previous read, not
                               // with each other. Without an earlier read, -1 is passed.
                               const auto before = earlier.find(key);
                               const std::string fault = earned_fault(
                                   e, sheet, before == earlier.end() ? -1 : before->second);
                               if (!fault.empty()) return fault;
                               (*read)[key] = earned_value(e, sheet);
                               seen += std::string(seen.empty() ? "earned: " : "; ") + e.what +
                                       " (" + std::to_string((*read)[key]) + ")";
                           }
                           return std::string();
                       }};
}

// Names only queue up here; the next call to due matches them against the prefixes and empties the
// queue.
void EarnedChecks::carried_out(const std::string& order) {
    carried_out_.push_back(order);
}

} // namespace walkthrough
