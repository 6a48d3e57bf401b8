/*
 * Binds random_source to rand_below by default; that default ignores the site.
 */
#include "engine/random_draw.h"

#include "engine/math.h"

namespace {

s32 draw_below(s32 n, const DrawSite&) {
    return rand_below(n);
}

} // namespace

Seam<s32(s32 n, const DrawSite& site)> random_source{"random_source", draw_below};
