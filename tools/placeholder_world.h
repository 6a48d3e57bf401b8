// Placeholder pictures for the world's objects: every image that a row of world content names
// (the population, the map-episode scenes, the open world) and the archive does not hold yet gets
// a framed box showing its id. An object whose image is missing would load the engine's empty
// image: zero size, so it is never drawn, never clicked and never stepped on - a door could not be
// entered and a resident not be talked to. With these boxes every such object works on the
// placeholder archive.
#pragma once
#include "engine/types.h"

#include <set>
#include <vector>

class ArcBuilder;
struct WorldRow;

// Step areas and doors: a small opaque box around the object's point, which the player's foot
// point enters by walking at that point. A walk toward the pointer stops once the feet are within
// 8 of it (horizontal distances counting three quarters): up to 11 pixels aside or 8 above or
// below the point. The box (its hotspot in its middle: 13 pixels to the left of the point and 12
// to the right, 9 above and 9 below) reaches past that on every side, so that a walk at the point
// from any side stops on the box and fires it. No larger: the walks of the scenario tests keep a
// margin round the boxes that is just enough, and arriving through a door (next to the partner
// door) must not stand on the partner's area. A gate laid on the door it bars (the shaped gates of
// tools/placeholder_gates.h) takes the door's box and a band around it instead.
constexpr s32 PLACEHOLDER_WALK_STOP_X = 11, PLACEHOLDER_WALK_STOP_Y = 8;
constexpr s32 PLACEHOLDER_AREA_W = 2 * (PLACEHOLDER_WALK_STOP_X + 2);
constexpr s32 PLACEHOLDER_AREA_H = 2 * (PLACEHOLDER_WALK_STOP_Y + 1) + 1;
// Everything else (residents, props, click areas): a standing box with its foot point at the
// middle of its bottom row.
constexpr s32 PLACEHOLDER_FIGURE_W = 40, PLACEHOLDER_FIGURE_H = 72;

// A step area or door whose point lies on the map's top edge (above half an area's height) reaches
// down this far below its point, so that feet held below the edge stand on it: the box is the
// area's width, with the hotspot where an area's is and this height.
constexpr s32 PLACEHOLDER_TOP_EDGE_AREA_H = 48;

// The row of world content that creates object `obj` on map `map` (the first), or null.
const WorldRow* placeholder_creating_row(s32 obj, s32 map);
// The placeholder of image `image_id`: an area box (hotspot in its middle) or a figure box.
std::vector<u8> placeholder_world_sprite(s32 image_id, bool area);
// The box of a step area or door on the map's top edge, and the images that take it (the images
// of the area rows whose point lies less than half an area's height below the edge).
std::vector<u8> placeholder_top_edge_area_sprite(s32 image_id);
std::set<s32> placeholder_top_edge_images();
// The image ids (|frame|, never 0) that world content rows show, with 1 for an id that some row
// uses as a step area's or a door's shape and 0 for the others.
std::vector<std::pair<s32, bool>> placeholder_world_images();
// Puts a placeholder for every such image that the builder does not hold yet (an entry or an
// alias), so it goes after the archive's other content; a figure held with an anchor that does
// not stand it on its point (the middle of its bottom rows) takes the figure box instead.
void image_put_placeholder_world(ArcBuilder& builder);
// Our own content: the player's figure in both sprite sets, every walking, running and standing
// frame a
// figure box in the protagonist's colour showing its id (so a step shows as a change of
// number), each with its shadow, a
// flat dark band, in the next image.
void image_put_placeholder_player(ArcBuilder& builder);
// Puts a box, at the size it is drawn, for every picture that the scripts draw over the field or
// the screen by id and that the builder does not hold yet.
void image_put_placeholder_script_pictures(ArcBuilder& builder);
