// Placeholder pictures of the mini-games, sized as each game draws them and showing their ids.
#pragma once
#include "engine/types.h"
#include "minigames/frame.h"
#include "tools/placeholder_images.h"

#include <vector>

class ArcBuilder;

// The outline of a box a game checks, on a picture drawn at (x, y): two pixels just outside its
// bounds, so every pixel the box holds stays the picture's own and the pixels around it are ink.
constexpr PlaceholderRect minigame_mark_around(const FrameBox& box, s32 x = 0, s32 y = 0) {
    return {box.x0 - x - 2, box.y0 - y - 2, box.x1 - box.x0 + 5, box.y1 - box.y0 + 5};
}
// The box of the three-line menu's rows together (they touch, so one outline holds them).
constexpr FrameBox MINIGAME_MENU_BOX = {MENU_X, MENU_Y[0], MENU_X_LAST,
                                        MENU_Y[2] + MENU_ROW_HEIGHT - 1};
// Light fills that tell apart, for pictures a player matches by colour.
constexpr u16 MINIGAME_FILLS[] = {0x7E73, 0x4FF3, 0x4E7F, 0x7FF0, 0x7E7F, 0x4FFF};
constexpr u16 MINIGAME_GO_FILL = 0x3BEE;   // green: click it
constexpr u16 MINIGAME_STOP_FILL = 0x7D4A; // red: leave it alone

// Puts a w x h framed box showing its id as image `id`.
void minigame_put_box(ArcBuilder& builder, s32 id, s32 w, s32 h);
// The same, but only when no other game put image `id` already (pictures games share).
void minigame_put_shared_box(ArcBuilder& builder, s32 id, s32 w, s32 h);

// The chooser of the aiming and bait games (drawn at FRAME_CHOOSER_X, _Y): light under the dark
// names, with their boxes outlined.
std::vector<u8> minigame_chooser_sprite(s32 id);

// Puts every mini-game's pictures (calls the per-game functions below).
void image_put_placeholder_minigames(ArcBuilder& builder);

void image_put_placeholder_hands(ArcBuilder& builder);
void image_put_placeholder_dice(ArcBuilder& builder);
void image_put_placeholder_light_ring(ArcBuilder& builder);
void image_put_placeholder_popup(ArcBuilder& builder);
void image_put_placeholder_tile_swap(ArcBuilder& builder);
void image_put_placeholder_light_puzzle(ArcBuilder& builder);
void image_put_placeholder_aim(ArcBuilder& builder);
void image_put_placeholder_aim_night(ArcBuilder& builder);
void image_put_placeholder_tracks(ArcBuilder& builder);
void image_put_placeholder_falling_catch(ArcBuilder& builder);
void image_put_placeholder_bait_catch(ArcBuilder& builder);
