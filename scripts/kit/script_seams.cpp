#include "scripts/kit/script_seams.h"

#include "calendar/timed_action_game.h"
#include "engine/math.h"
#include "game/pick_screens.h"
#include "game/save.h"
#include "game/shop.h"
#include "minigames/aim.h"
#include "minigames/aim_night.h"
#include "minigames/dice.h"
#include "minigames/falling_catch.h"
#include "minigames/hands.h"
#include "minigames/light_puzzle.h"
#include "minigames/tile_swap.h"
#include "minigames/tracks.h"
#include "scripts/home/map10_residents.h"
#include "scripts/home/ranking.h"

// Every seam with its default, once: the definitions and the reset below both read this list.
#define SCRIPT_SEAMS(SEAM)                                                                         \
    SEAM(script_shop_buy_seam, shop_buy)                                                           \
    SEAM(script_shop_sell_seam, shop_sell)                                                         \
    SEAM(script_ranking_seam, show_ranking)                                                        \
    SEAM(script_save_seam, save_game)                                                              \
    SEAM(script_rand_seam, rand_below)                                                             \
    SEAM(game_tracks_seam, game_tracks)                                                            \
    SEAM(game_dice_seam, game_dice)                                                                \
    SEAM(game_dice_high_seam, game_dice_high)                                                      \
    SEAM(game_dice_practice_seam, game_dice_practice)                                              \
    SEAM(game_hands_seam, game_hands)                                                              \
    SEAM(game_aim_framed_seam, game_aim_framed)                                                    \
    SEAM(game_aim_target_seam, game_aim_target)                                                    \
    SEAM(game_tile_swap_seam, game_tile_swap)                                                      \
    SEAM(game_falling_catch_seam, game_falling_catch)                                              \
    SEAM(game_light_puzzle_seam, game_light_puzzle)                                                \
    SEAM(game_aim_night_seam, game_aim_night)                                                      \
    SEAM(timed_action_game_seam, timed_action_game)                                                \
    SEAM(art_practice_seam, art_practice)                                                          \
    SEAM(companion_leave_scene_seam, companion_leave_scene)

#define SEAM_DEFINE(seam, fallback) decltype(seam) seam = fallback;
SCRIPT_SEAMS(SEAM_DEFINE)
#undef SEAM_DEFINE

s32 script_rand(s32 n) {
    return script_rand_seam(n);
}

void script_seams_reset() {
#define SEAM_RESET(seam, fallback) seam = fallback;
    SCRIPT_SEAMS(SEAM_RESET)
#undef SEAM_RESET
}
