/*
 * Builds a constant table that pairs each game id with launch_entry instantiated on that game's
 * function, and hands the table to the launcher under the label "minigames". The game functions
 * differ in signature, so the template is what brings them to one row type. No game starts here.
 */
#include "minigames/minigames_register.h"

#include "game/launch.h"
#include "minigames/aim.h"
#include "minigames/aim_night.h"
#include "minigames/bait_catch.h"
#include "minigames/dice.h"
#include "minigames/falling_catch.h"
#include "minigames/hands.h"
#include "minigames/light_puzzle.h"
#include "minigames/light_ring.h"
#include "minigames/popup.h"
#include "minigames/tile_swap.h"
#include "minigames/tracks.h"

namespace {

// One row for each game this layer builds.
constexpr LaunchRow MINIGAME_LAUNCHES[] = {
    {GAME_TRACKS, launch_entry<game_tracks>},
    {GAME_DICE, launch_entry<game_dice>},
    {GAME_DICE_HIGH, launch_entry<game_dice_high>},
    {GAME_DICE_PRACTICE, launch_entry<game_dice_practice>},
    {GAME_HANDS, launch_entry<game_hands>},
    {GAME_AIM, launch_entry<game_aim>},
    {GAME_AIM_FRAMED, launch_entry<game_aim_framed>},
    {GAME_AIM_TARGET, launch_entry<game_aim_target>},
    {GAME_AIM_NIGHT, launch_entry<game_aim_night>},
    {GAME_BAIT_CATCH, launch_entry<game_bait_catch>},
    {GAME_LIGHT_RING, launch_entry<game_light_ring>},
    {GAME_POPUP_TARGETS, launch_entry<game_popup_targets>},
    {GAME_TILE_SWAP, launch_entry<game_tile_swap>},
    {GAME_FALLING_CATCH, launch_entry<game_falling_catch>},
    {GAME_LIGHT_PUZZLE, launch_entry<game_light_puzzle>},
};

} // namespace

void minigames_register() {
    // The table has static storage, so its rows outlive this call.
    launch_install(MINIGAME_LAUNCHES, "minigames");
}
