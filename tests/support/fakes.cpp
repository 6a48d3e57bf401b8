/*
 * Keeps a stack of undo actions for a test's replacements, and a list of pins that answer random
 * draws by call site. fakes_restore pops the stack down to a mark. All pins share one fake of
 * random_source, which goes in with the first pin and comes out with the last.
 */
#include "tests/support/fakes.h"

#include "engine/math.h"

#include <algorithm>
#include <optional>

namespace {

std::vector<std::function<void()>> undo_list;

struct Pin {
    const DrawPin* owner;
    const DrawSite* site;
    s32 (*fn)(s32 n);
};
// The standing pins, the latest last, and the fake of the random source while any stands.
std::vector<Pin> pins;
std::optional<FakeSeam<s32(s32, const DrawSite&)>> pinned_source;

s32 pinned_draw(s32 n, const DrawSite& site) {
    // Searched from the newest pin back; sites are told apart by address, not by content.
    for (auto p = pins.rbegin(); p != pins.rend(); ++p)
        if (p->site == &site) return p->fn(n);
    return rand_below(n);
}

} // namespace

void fake_undo_push(std::function<void()> undo) {
    undo_list.push_back(std::move(undo));
}

void fake_launch(LaunchId id, LaunchFn fn) {
    const LaunchLoan loan = launch_borrow(id, fn, "test");
    fake_undo_push([loan] { launch_restore(loan); });
}

DrawPin::DrawPin(const DrawSite& site, s32 (*fn)(s32 n)) {
    if (pins.empty()) pinned_source.emplace(random_source, pinned_draw);
    pins.push_back({this, &site, fn});
}

DrawPin::~DrawPin() {
    // Removal goes by owner, so pins may end in any order.
    std::erase_if(pins, [this](const Pin& p) { return p.owner == this; });
    if (pins.empty()) pinned_source.reset();
}

void pin_draws(const DrawSite& site, s32 (*fn)(s32 n)) {
    // std::function needs a copyable callable and DrawPin can't be copied, hence the shared
    // pointer.
    auto pin = std::make_shared<DrawPin>(site, fn);
    fake_undo_push([pin]() mutable { pin.reset(); });
}

size_t fakes_mark() {
    return undo_list.size();
}

void fakes_restore(size_t mark) {
    while (undo_list.size() > mark) {
        const std::function<void()> undo = std::move(undo_list.back());
        undo_list.pop_back();
        undo();
    }
}

std::vector<std::string> seams_away_from_default() {
    std::vector<std::string> away;
    for (const SeamSlot* s = seam_first(); s != nullptr; s = s->next())
        if (!s->at_rest()) away.push_back(s->name());
    if (!pins.empty()) away.push_back("draw pins");
    return away;
}
