// The game's one random source for the draws a test may pin: every such draw names its call site,
// and goes to `rand_below` unless a test's fake of `random_source` answers it (per site if it
// likes). The game's draws come in the same order either way.
//
//     inline constexpr DrawSite DICE_DRAW{"dice"};    // in the module's header
//     const s32 face = random_draw(6, DICE_DRAW);
#pragma once
#include "engine/seam.h"
#include "engine/types.h"

// A call site of the random source; sites are told apart by their address (one object each, an
// inline constexpr variable of the module's header).
struct DrawSite {
    const char* name;
};

// 0 .. n-1 for `site` (`rand_below(n)` by default).
extern Seam<s32(s32 n, const DrawSite& site)> random_source;

inline s32 random_draw(s32 n, const DrawSite& site) {
    return random_source(n, site);
}
