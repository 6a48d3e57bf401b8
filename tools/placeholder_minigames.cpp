/*
 * Builds the mini-games' placeholder pictures and gives the per-game functions their box helpers.
 * One entry point runs those functions in turn on a single builder, whose entries and aliases show
 * which shared images are already there.
 */
#include "tools/placeholder_minigames.h"

#include "engine/gisk.h"
#include "tools/arcbuild.h"
#include "tools/placeholder_images.h"

void minigame_put_box(ArcBuilder& builder, s32 id, s32 w, s32 h) {
    builder.put(u32(ARC_IMAGE_BASE + id), placeholder_box_sprite(id, w, h));
}

void minigame_put_shared_box(ArcBuilder& builder, s32 id, s32 w, s32 h) {
    const u32 key = u32(ARC_IMAGE_BASE + id);
    // An image can be present as an entry or as an alias, so both are checked.
    if (builder.entries().count(key) == 0 && builder.aliases().count(key) == 0)
        minigame_put_box(builder, id, w, h);
}

std::vector<u8> minigame_chooser_sprite(s32 id) {
    // Entry 0 gives the right edge and both rows, the last entry the left edge, so one outline
    // holds all names only while entries run right to left on the same rows.
    const FrameBox last = frame_chooser_box(FRAME_CHOOSER_ENTRIES - 1);
    const FrameBox first = frame_chooser_box(0);
    const PlaceholderRect names[] = {minigame_mark_around({last.x0, first.y0, first.x1, first.y1},
                                                          FRAME_CHOOSER_X, FRAME_CHOOSER_Y)};
    const PlaceholderLabel click[] = {{4, 126, 2, "CLICK A NAME"}};
    return placeholder_backdrop_sprite(id, 330, 140, {}, names, click);
}

void image_put_placeholder_minigames(ArcBuilder& builder) {
    // Hands come before tile swap, which adds image 25010 only if it is absent.
    image_put_placeholder_hands(builder);
    image_put_placeholder_dice(builder);
    image_put_placeholder_light_ring(builder);
    image_put_placeholder_popup(builder);
    image_put_placeholder_tile_swap(builder);
    image_put_placeholder_light_puzzle(builder);
    image_put_placeholder_aim(builder);
    image_put_placeholder_aim_night(builder);
    image_put_placeholder_tracks(builder);
    image_put_placeholder_falling_catch(builder);
    image_put_placeholder_bait_catch(builder);
}
