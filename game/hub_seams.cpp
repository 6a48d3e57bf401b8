// Seams from the calendar hub to the subsystems that are built elsewhere. The player-facing
// defaults tell the player that the command is not there yet and return, so the hub stays usable
// whatever is still missing.
#include "game/hub_seams.h"

#include "game/activity.h"
#include "game/companion_visit.h"
#include "game/info_screen.h"
#include "game/market.h"
#include "game/meal.h"
#include "game/open_world.h"

#include "engine/dialog.h"
#include "game/dashboard.h"

#include <cstdio>

void hub_unavailable(const char* what) {
    // One short line in a centred box over the dashboard; the widest box holds about 40
    // characters, so the name is cut to keep the line inside it.
    char line[48];
    std::snprintf(line, sizeof line, "%.20s: not available yet", what != nullptr ? what : "?");
    hub_draw();
    say_center(line);
}

namespace {

void game_aim_default(s32, s32, s32, s32, s32, s32) {
    hub_unavailable("Aiming game");
}
void game_bait_catch_default(s32) {
    hub_unavailable("Catch game");
}
void game_popup_targets_default(s32) {
    hub_unavailable("Pop-up game");
}
void game_light_ring_default(s32, s32, s32, s32, s32, s32, s32, s32) {
    hub_unavailable("Light-ring game");
}
s32 recipe_screen_default() {
    hub_unavailable("Recipe screen");
    return -1;
}

} // namespace

// Every seam with its default, once: the definitions and the reset below both read this list.
#define HUB_SEAMS(SEAM)                                                                            \
    SEAM(activity_run_seam, activity_run)                                                          \
    SEAM(hub_cmd_recipes_seam, hub_cmd_recipes)                                                    \
    SEAM(hub_cmd_popup_seam, hub_cmd_popup)                                                        \
    SEAM(hub_cmd_aim_seam, hub_cmd_aim)                                                            \
    SEAM(hub_cmd_catch_seam, hub_cmd_catch)                                                        \
    SEAM(hub_cmd_light_ring_seam, hub_cmd_light_ring)                                              \
    SEAM(info_screen_seam, info_screen)                                                            \
    SEAM(market_visit_seam, market_visit)                                                          \
    SEAM(companion_visit_screen_seam, companion_visit_screen)                                      \
    SEAM(meal_screen_seam, meal_screen)                                                            \
    SEAM(manuals_sync_seam, manuals_sync)                                                          \
    SEAM(open_world_start_seam, open_world_start)                                                  \
    SEAM(game_aim_seam, game_aim_default)                                                          \
    SEAM(game_bait_catch_seam, game_bait_catch_default)                                            \
    SEAM(game_popup_targets_seam, game_popup_targets_default)                                      \
    SEAM(game_light_ring_seam, game_light_ring_default)                                            \
    SEAM(recipe_screen_seam, recipe_screen_default)

#define SEAM_DEFINE(seam, fallback) decltype(seam) seam = fallback;
HUB_SEAMS(SEAM_DEFINE)
#undef SEAM_DEFINE

void hub_seams_reset() {
#define SEAM_RESET(seam, fallback) seam = fallback;
    HUB_SEAMS(SEAM_RESET)
#undef SEAM_RESET
}
