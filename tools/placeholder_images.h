// Placeholder pictures for the placeholder archive: the 32 cursor images and a generic framed box
// that shows its own image id, for images the game draws before the real assets exist.
#pragma once
#include "engine/types.h"

#include <span>
#include <string>
#include <vector>

class ArcBuilder;

// 3 x 5 digit shapes of the placeholder labels, one string per row, '#' set.
extern const char* const placeholder_digit_rows[10][5];

// Cursor image of slot `slot` (image 32 + slot): an arrow with its tip at the hotspot (0, 0).
std::vector<u8> placeholder_cursor_sprite(s32 slot);
// A w x h framed box with `image_id` written in small digits inside it, on mid grey (a screen's
// black and white type both read on it).
std::vector<u8> placeholder_box_sprite(s32 image_id, s32 w, s32 h);
// A w x h mark that crosses out a name it is drawn over without hiding it: a line along its top
// two rows, `image_id` in small digits on mid grey at its right end, see-through elsewhere.
std::vector<u8> placeholder_strike_sprite(s32 image_id, s32 w, s32 h);
// The first column of such a mark's id, on its grey (what lies left of it stays readable).
constexpr s32 placeholder_strike_id_x(s32 image_id, s32 w) {
    s32 digits = 1;
    for (s32 v = image_id; v >= 10; v /= 10) ++digits;
    return w - 3 - 4 * digits;
}
// The palette entry of such a box's inside, and the protagonist's colour: his figures on the map
// and in battle are boxes of that colour, so a player finds himself at a glance.
constexpr s32 PLACEHOLDER_BOX_PAPER_INDEX = 4;
constexpr u16 PLACEHOLDER_PROTAGONIST = 0x7E80;
// Repaints the inside of a box made by `placeholder_box_sprite` in `paper`.
void placeholder_box_paint(std::vector<u8>& box, u16 paper);
// A caption box of the hub's dialogue (60323 + caption) with its id in the corner. The hub prints
// its lines and options over it in dark grey and the option under the pointer in white (the meal
// screen its dish names in white, the number-calling game its buttons), rows of either colour
// over the same pixels: the box is a mid tone on which both read, about 3:1 each.
constexpr s32 PLACEHOLDER_CAPTION_W = 640, PLACEHOLDER_CAPTION_H = 152;
std::vector<u8> placeholder_caption_sprite(s32 image_id);
// A w x h framed box on light paper with its id in the corner: a backdrop that dark text can be
// read on.
std::vector<u8> placeholder_paper_sprite(s32 image_id, s32 w, s32 h);
// A rectangle of a placeholder picture, in the picture's own pixels.
struct PlaceholderRect {
    s32 x, y, w, h;
};
// A word or two written on a placeholder picture: top-left corner, pixel scale, text (as in
// `placeholder_label_sprite`).
struct PlaceholderLabel {
    s32 x, y, scale;
    const char* text;
};
// A w x h backdrop for a screen that prints dark text over it: light paper, a dark frame and its
// id in dark ink in the top-left corner. `dark` are panels of dark slate where the screen prints
// light text instead; `marks` are outlines in dark ink and `labels` words in dark ink (places the
// player is meant to look at and what they are); `open` are see-through rectangles, where the
// screen shows what it drew before the backdrop (or draws after it).
std::vector<u8> placeholder_backdrop_sprite(s32 image_id, s32 w, s32 h,
                                            std::span<const PlaceholderRect> dark = {},
                                            std::span<const PlaceholderRect> marks = {},
                                            std::span<const PlaceholderLabel> labels = {},
                                            std::span<const PlaceholderRect> open = {});
// A w x h picture filled with `fill` (5-5-5) under a word or two (`label`, capital letters,
// digits and '-'; a '\n' starts a line below) in ink at `scale`, with its id in small digits in the
// bottom-left corner. A see-through picture keeps only its frame, the label and the id.
std::vector<u8> placeholder_label_sprite(s32 image_id, s32 w, s32 h, const std::string& label,
                                         s32 scale, u16 fill, bool see_through = false);
// A `placeholder_label_sprite` with `marks` outlined in ink, two pixels wide inside each
// rectangle: the place on a picture where a click or a shot counts.
std::vector<u8> placeholder_marked_sprite(s32 image_id, s32 w, s32 h, const std::string& label,
                                          s32 scale, u16 fill,
                                          std::span<const PlaceholderRect> marks);
// A see-through w x h frame, `border` pixels of `colour` (5-5-5) around an open inside, for a frame
// drawn over another picture; a border of 5 or more carries the id in small dark digits.
std::vector<u8> placeholder_frame_sprite(s32 image_id, s32 w, s32 h, s32 border, u16 colour);
// A large portrait of the calendar hub (62000 + person): a see-through outline showing its id,
// so the backdrop stays visible around the figure.
std::vector<u8> placeholder_portrait_sprite(s32 image_id);
constexpr s32 PLACEHOLDER_PORTRAIT_W = 120, PLACEHOLDER_PORTRAIT_H = 156;
// Large portraits 62000 + n exist for every person n below this (the numbers a calendar line
// or a roster entry can name; pictures from 62500 on are the practice screen's).
constexpr s32 PLACEHOLDER_PORTRAIT_PERSONS = 500;

// Puts the 32 cursor images into the builder.
void image_put_placeholder_cursors(ArcBuilder& builder);
// Puts framed boxes showing their ids for the pictures the engine's own dialogues draw (style 0):
// the two dialogue boxes 120 and 121, the bubble 122 of a line said at a place, the continue arrow
// 85..88 (a pointer down that bobs as it blinks) and the centred notice's boxes 8..11 (opaque, as
// wide as the notice's line may be, with the line's 24 rows and the id below them).
void image_put_placeholder_boxes(ArcBuilder& builder);
// The bubble holds a page of 4 lines of 14 characters at (24, 20) and the arrow after its last;
// placed at most at (250, 356), it stays on the screen.
constexpr s32 PLACEHOLDER_BUBBLE_W = 384, PLACEHOLDER_BUBBLE_H = 124;
// A notice box k (0..3) is 128 x (k + 1) wide.
constexpr s32 PLACEHOLDER_NOTICE_STEP = 128, PLACEHOLDER_NOTICE_H = 32;

// Sizes of the placeholder pictures that others must fit around.
constexpr s32 PLACEHOLDER_BACKDROP_X = 139, PLACEHOLDER_BACKDROP_Y = 120;
constexpr s32 PLACEHOLDER_BACKDROP_W = 370, PLACEHOLDER_BACKDROP_H = 205;
constexpr s32 PLACEHOLDER_GAUGE_H = 10;
// Puts framed boxes showing their ids for the pictures of the title menu and the calendar hub:
// continue mark 12..15, the slot panel 892, title pictures 60111..60118, the dashboard's frame
// (open over the backdrop and the gauge), portraits, gauge columns, captions, seasons, backdrops,
// the travel and transition frames, the affection pictures, the menu buttons (labelled with their
// bar and button) and the large portraits 62000..62499 of every person a hub line can show.
void image_put_placeholder_screens(ArcBuilder& builder);
// Placeholder pictures of the shop screens (802..819), the meal screen (62160 and 60324, when
// absent) and the item pictures (27500 + item, showing the item number) of
// `placeholder_item_picture_items`.
void image_put_placeholder_shop(ArcBuilder& builder);
// The items whose picture (27500 + item) the placeholder archive holds: every item the item master
// and the item tables name (equipment, consumables and their ingredients, food, antiques and what
// appraising them gives, everything with a price) and every item a shop or the market shows.
std::vector<s32> placeholder_item_picture_items();
// Puts framed boxes showing their ids for the character screen's pictures (status page, tab row,
// system menu, clock dial, the four pages, the arts entries shown) and the companion visit's.
void image_put_placeholder_info(ArcBuilder& builder);
// Placeholder pictures of the hub's activities: the animations 60800..61194, the unusable-entry
// mark 60395, the practice screen 62500..62531 and the practice pieces 63401 + 20n + v.
void image_put_placeholder_activity(ArcBuilder& builder);
// The map-episode launchers' large portrait 62305.
void image_put_placeholder_cal_launchers(ArcBuilder& builder);
// Placeholder pictures of the board course (tiles of blocks 11..23), the symbol screens' teacher
// and the timed action game.
void image_put_placeholder_cal_timed(ArcBuilder& builder);
// Placeholder pictures of the picture course (36000..36099, 62598, 62599), the lesson course
// (63100..63286) and the home place's visit (60090, 60091).
void image_put_placeholder_cal_places_a(ArcBuilder& builder);
// Large portraits (62000 + person) of the persons past 299 that the scheduled story events and
// the yearly events show first; ids already in the builder are left alone.
void image_put_placeholder_cal_story(ArcBuilder& builder);
// The hands of the event pools' number-calling game (60094..60099).
void image_put_placeholder_cal_pools(ArcBuilder& builder);
// The large portraits that the first year's story handlers show beyond 62000..62299 (62420).
void image_put_placeholder_cal_first_year(ArcBuilder& builder);
// Placeholder pictures of the opening events and their screens (60000..60103, 63500).
void image_put_placeholder_cal_opening(ArcBuilder& builder);
