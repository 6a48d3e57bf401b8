// The launch registry.
#include "game/launch.h"

#include "engine/shell.h"

namespace {

struct LaunchEntry {
    LaunchFn fn = nullptr;
    const char* owner = nullptr;
};

// An entry lent to a test: it runs instead of the registered one, which stays in place, so that
// a layer that registers again meanwhile finds its own entry.
struct LaunchLent {
    bool on = false;
    LaunchEntry entry;
};

constexpr const char* LAUNCH_NAMES[] = {"LAUNCH_NONE",
#define LAUNCH_NAME(id) #id,
                                        LAUNCH_IDS(LAUNCH_NAME)
#undef LAUNCH_NAME
};
static_assert(std::size(LAUNCH_NAMES) == LAUNCH_COUNT);

constexpr size_t REFUSALS_KEPT = 32; // refused claims kept for the report; more are not listed

constinit std::array<LaunchEntry, LAUNCH_COUNT> entries{};
constinit std::array<LaunchLent, LAUNCH_COUNT> lent{};
std::vector<std::string> refusals;

bool launch_id_valid(LaunchId id) {
    return id > LAUNCH_NONE && id < LAUNCH_COUNT;
}

// What runs for `id` now: the lent entry, else the registered one.
const LaunchEntry& running(LaunchId id) {
    const LaunchLent& l = lent[size_t(id)];
    return l.on ? l.entry : entries[size_t(id)];
}

void refuse(const LaunchRow& row, const char* owner, const char* why) {
    if (refusals.size() >= REFUSALS_KEPT) return;
    refusals.push_back(std::string(launch_name(row.id)) + ": claimed by " + owner + ", " + why);
}

} // namespace

s32 launch_install(std::span<const LaunchRow> rows, const char* owner) {
    if (owner == nullptr) owner = "?";
    s32 refused = 0;
    for (const LaunchRow& row : rows) {
        if (!launch_id_valid(row.id) || row.fn == nullptr) {
            refuse(row, owner, "which names no entry of the table");
            refused++;
            continue;
        }
        LaunchEntry& e = entries[size_t(row.id)];
        if (e.fn == row.fn && e.owner == owner) continue;
        if (e.fn != nullptr) {
            refuse(row, owner, (std::string("held by ") + e.owner).c_str());
            refused++;
            continue;
        }
        e = {row.fn, owner};
    }
    return refused;
}

s32 launch(LaunchId id, const LaunchArgs& args) {
    if (!launch_id_valid(id)) return 0;
    const LaunchEntry& e = running(id);
    // The start-up check makes this unreachable in the program; a test that left a hole stops
    // here rather than going on as if the game had run.
    if (e.fn == nullptr) shell_fatal("launch:%s has no entry", launch_name(id));
    return e.fn(args);
}

const char* launch_name(LaunchId id) {
    return id >= LAUNCH_NONE && id < LAUNCH_COUNT ? LAUNCH_NAMES[id] : LAUNCH_NAMES[LAUNCH_NONE];
}

const char* launch_owner(LaunchId id) {
    return launch_id_valid(id) ? running(id).owner : nullptr;
}

std::vector<std::string> launch_faults() {
    std::vector<std::string> faults;
    for (s32 id = LAUNCH_NONE + 1; id < LAUNCH_COUNT; id++)
        if (running(LaunchId(id)).fn == nullptr)
            faults.push_back(std::string(launch_name(LaunchId(id))) + ": no module registers it");
    faults.insert(faults.end(), refusals.begin(), refusals.end());
    return faults;
}

size_t launch_refusal_count() {
    return refusals.size();
}

void launch_refusals_truncate(size_t count) {
    if (count < refusals.size()) refusals.resize(count);
}

LaunchLoan launch_borrow(LaunchId id, LaunchFn fn, const char* owner) {
    if (!launch_id_valid(id)) return {};
    LaunchLent& l = lent[size_t(id)];
    const LaunchLoan loan{id, l.on, l.entry.fn, l.entry.owner};
    l = {true, {fn, fn != nullptr ? owner : nullptr}};
    return loan;
}

void launch_restore(const LaunchLoan& loan) {
    if (!launch_id_valid(loan.id)) return;
    lent[size_t(loan.id)] = {loan.lent, {loan.fn, loan.owner}};
}
