#include "tests/support/fakes.h"

#include <vector>

namespace {

std::vector<std::function<void()>> undo_list;

} // namespace

void fake_undo_push(std::function<void()> undo) {
    undo_list.push_back(std::move(undo));
}

void fake_launch(LaunchId id, LaunchFn fn) {
    const LaunchLoan loan = launch_borrow(id, fn, "test");
    fake_undo_push([loan] { launch_restore(loan); });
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
