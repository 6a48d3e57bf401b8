// What the walkthrough player sees and hears, and nothing else: the transcript (lines said,
// choices offered, sounds and music heard, images drawn and texts printed on the current frame),
// the pixels of the presented frame, the objects shown on the current map and their places, the
// date the dashboard shows, the clock and the current map. Every function here only reads.
#pragma once
#include "engine/transcript.h"
#include "engine/types.h"

#include <optional>
#include <string>
#include <vector>

namespace eyes {

struct Point {
    s32 x, y;
};
struct Rect {
    s32 x, y, w, h;
};

// Starts and stops listening: the transcript's observer copies every entry it is told, hands it
// to `also` (the other players' eyes; may be null) and lets every service run as usual (it never
// answers a wait or a choice).
void open(void (*also)(const TranscriptEntry&) = nullptr);
void close();

// Everything said, offered, chosen and heard so far, in order (no drawing, no floating labels).
const std::vector<TranscriptEntry>& heard();
// The images drawn and the texts printed since the frame before the last one presented; call
// `next_frame` once the frame has been looked at.
const std::vector<TranscriptEntry>& frame_draws();
void next_frame();

// The screen.
const u16* frame();
// A pixel of the pure red the placeholder pictures mark things with.
bool red(s32 x, s32 y);
// The centre of the red pixels inside r, or nothing when there are none.
std::optional<Point> red_centre(Rect r);
// The number of separate red marks (8-connected) inside r.
s32 red_marks(Rect r);

// The text the game prints for a text id (Big5 bytes), "" for none.
std::string text(s32 id);

// The world.
s32 date();         // the calendar turn the dashboard shows
s32 day();          // the day of the month the clock shows (the slot list and the clock panel)
s32 map();          // the current map
bool in_field();    // a field (walking) loop runs
bool clock_runs();  // the field clock moves
u32 field_frames(); // field frames drawn so far
bool in_battle();   // a battle is on the screen
// An object's place on the screen (its foot point), when it stands shown on the current map.
std::optional<Point> object_on_screen(s32 obj);
// The box an object's figure is drawn in on the screen, when it stands shown on the current map.
std::optional<Rect> figure_on_screen(s32 obj);
// A place of the current map on the screen, as the camera shows it now.
Point map_on_screen(Point p);
// Where an object stands on the current map (its foot point; the player is object 0), when it
// stands shown there.
std::optional<Point> object_on_map(s32 obj);
// The way a person walks on the current map from `from` to `to`, round the marks on the ground
// (doors, step areas, blockers of the objects shown): its corners, the last one `to`; empty when
// no clear way is found.
std::vector<Point> way(Point from, Point to);
// A choice offered in the field: where the box at `position` prints its option `k`.
Point field_option(s32 position, s32 k);

// What a save slot's file holds, read from its bytes: story flag `flag` (-1 without the file).
s32 saved_story_flag(s32 slot, s32 flag);

// The last lines of the transcript, one per entry, for a failure report.
std::vector<std::string> last_lines(size_t count);

} // namespace eyes
