#include "scripts/kit/script_seams.h"

#include "engine/math.h"
#include "game/save.h"

s32 (*script_save_seam)(s32 slot) = save_game;
s32 (*script_rand_seam)(s32 n) = rand_below;

s32 script_rand(s32 n) {
    return script_rand_seam(n);
}

void script_seams_reset() {
    script_save_seam = save_game;
    script_rand_seam = rand_below;
}
