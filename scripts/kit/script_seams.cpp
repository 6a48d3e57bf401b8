/*
 * Binds script saves to save_game and draws to the SCRIPT_DRAW site.
 */
#include "scripts/kit/script_seams.h"

#include "game/save.h"

Seam<s32(s32 slot)> script_save_seam{"script_save_seam", save_game};

s32 script_rand(s32 n) {
    return random_draw(n, SCRIPT_DRAW);
}
