// Placeholder pictures for what the scripts draw over the field or the screen by id (clue
// pictures, slides, quiz pictures), each boxed at the size it is drawn.
#include "tools/arcbuild.h"
#include "tools/placeholder_images.h"
#include "tools/placeholder_world.h"

#include "engine/gisk.h"

namespace {

// Our own content: pictures that scripts draw over the field or the screen, by size (ids
// first..last in steps of 1).
struct PictureRun {
    s32 first, last, w, h;
};
constexpr PictureRun SCRIPT_PICTURES[] = {
    // The city trail's picture, drawn at (250, 170) over the field.
    {42501, 42501, 140, 140},
    // The second clue picture of town A, drawn at (250, 170) like the one before it.
    {42515, 42515, 140, 140},
    // Caves: the picture room's question and pictures, at (200, -20) and (200, 0)
    {63300, 63315, 240, 240},
    // City trials: the hover mark on a grid point
    {60051, 60051, 11, 11},
    // Route-2 ending and ambush: the closing caption's still
    {63506, 63506, 640, 480},
    // Route-1 endings, final tournament and epilogue: the caption slides and the epilogue's
    // slides (full screen); the composite's frame at x 150 and the friends' pictures, each at an
    // x of `epilogue_final_x` (-150..400), 240 wide; the arena with its overlays at (492, 24),
    // (357, 322), (203, 298) and (540, 211); the frame runs at (0, 0), (0, 107) and (4, 108).
    {63501, 63502, 640, 480},
    {63504, 63504, 640, 480},
    {63510, 63523, 640, 480},
    {63530, 63543, 640, 480},
    {63544, 63544, 340, 480},
    {63545, 63550, 240, 480},
    {63600, 63620, 640, 480},
    {63621, 63644, 640, 373},
    {63645, 63645, 100, 150},
    {63646, 63646, 148, 150},
    {63647, 63648, 140, 150},
    {63649, 63649, 640, 480},
    {63651, 63668, 632, 372},
    {63700, 63771, 640, 480},
    // The episode on map 67: the quiz's pictures, drawn at (180, 0)
    {63482, 63485, 280, 280},
};

} // namespace

void image_put_placeholder_script_pictures(ArcBuilder& builder) {
    for (const PictureRun& run : SCRIPT_PICTURES)
        for (s32 image = run.first; image <= run.last; ++image) {
            const u32 id = u32(ARC_IMAGE_BASE + image);
            if (builder.entries().count(id) || builder.aliases().count(id)) continue;
            builder.put(id, placeholder_box_sprite(image, run.w, run.h));
        }
}
