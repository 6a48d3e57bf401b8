#include "app/start.h"

#include "app/fresh_state.h"
#include "calendar/calendar_register.h"
#include "engine/shell.h"
#include "game/game_start.h"
#include "game/launch.h"
#include "minigames/minigames_register.h"
#include "scripts/scripts_register.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

s32 launch_break_entry(const LaunchArgs&) {
    return 0;
}

// The tests' way to let the program's own start meet a broken launch table:
// MORVANTA_LAUNCH_BREAK="missing GAME_AIM" takes the id's entry away, "doubled GAME_AIM" claims it
// a second time. Anything else changes nothing.
void launch_break_from_environment() {
    const char* order = std::getenv("MORVANTA_LAUNCH_BREAK");
    if (order == nullptr) return;
    const char* space = std::strchr(order, ' ');
    if (space == nullptr) return;
    const std::string how(order, space);
    for (s32 i = LAUNCH_NONE + 1; i < LAUNCH_COUNT; i++) {
        const LaunchId id = LaunchId(i);
        if (std::strcmp(launch_name(id), space + 1) != 0) continue;
        if (how == "missing") {
            launch_borrow(id, nullptr, nullptr);
        } else if (how == "doubled") {
            const LaunchRow row[] = {{id, launch_break_entry}};
            launch_install(row, "MORVANTA_LAUNCH_BREAK");
        }
        return;
    }
}

} // namespace

s32 app_start(const char* command_line, const std::function<void()>& before_shell) {
    program_fresh_state();
    game_register();
    const GameSeams game_seams;
    minigames_register();
    calendar_register_all();
    scripts_register_all();
    launch_break_from_environment();
    // A launch id without its entry, or claimed twice, stops the start here, before anything is
    // shown.
    if (const std::vector<std::string> faults = launch_faults(); !faults.empty()) {
        for (const std::string& f : faults)
            std::fprintf(stderr, "morvanta: launch %s\n", f.c_str());
        return 1;
    }
    if (before_shell) before_shell();
    return shell_winmain(command_line);
}
