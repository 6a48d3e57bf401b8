#include "app/start.h"

#include "calendar/calendar_register.h"
#include "engine/shell.h"
#include "game/game_start.h"
#include "game/launch.h"
#include "minigames/minigames_register.h"
#include "scripts/kit/episode_state.h"
#include "scripts/scripts_register.h"

#include <cstdio>

s32 app_start(const char* command_line, const std::function<void()>& before_shell) {
    program_fresh_state();
    game_register();
    minigames_register();
    calendar_register_all();
    scripts_register_all();
    // A launch id without its entry, or claimed twice, stops the start here, before anything is
    // shown.
    if (const std::vector<std::string> faults = launch_faults(); !faults.empty()) {
        for (const std::string& f : faults)
            std::fprintf(stderr, "morvanta: launch %s\n", f.c_str());
        return 1;
    }
    episode_state_reset();
    if (before_shell) before_shell();
    return shell_winmain(command_line);
}
