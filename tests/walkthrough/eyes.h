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
// Whether a transcript entry of `kind` puts a line on the screen (a talk, a bubble, a notice, a
// hub line or page of lines), which the players read for what it asks.
bool says_a_line(s32 kind);

// The world.
s32 date();          // the calendar turn the dashboard shows
s32 day();           // the day of the month the clock shows (the slot list and the clock panel)
s32 hour();          // the hour the clock shows (the character screen's clock)
s32 minute();        // and its minute
s32 map();           // the current map
bool in_field();     // a field (walking) loop runs
bool clock_runs();   // the field clock moves
u32 field_frames();  // field frames drawn so far
bool in_battle();    // a battle is on the screen
s32 battles_begun(); // battles begun since `open` (one may follow another with no field between)
// What the map shows. A figure is what the scene draws: a live object of the current map with a
// frame, on a layer the scene draws (1 to 3) and not hidden. A mark is the map's own picture: a
// door, a post, a spot on the ground, an object of the current map on layer 0 that the scene
// never draws, whose place answers the pointer or the feet. An object hidden, without a frame, or
// on layer 0 without an answer is neither: nothing shows it.
//
// Where a figure stands on the current map (its foot point; the player is object 0), when the
// scene draws it wherever the camera shows that place (it may stand off the screen now).
std::optional<Point> figure_on_map(s32 obj);
// Where a mark lies on the current map.
std::optional<Point> mark_on_map(s32 obj);
// An object the scene drew on the frame just presented (in its draw list, on a drawn layer):
// its foot point on the screen; nothing when it was not drawn (hidden, on layer 0, without a
// frame, off the screen, or no map drawn).
std::optional<Point> object_on_screen(s32 obj);
// The box the figure drawn on the frame just presented is drawn in on the screen.
std::optional<Rect> figure_on_screen(s32 obj);
// The box a mark of the current map covers on the screen (where the pointer finds it).
std::optional<Rect> mark_on_screen(s32 obj);
// The point of a figure's or a mark's box nearest its middle where a click finds the thing: on
// its drawn pixels (a figure's box is mostly see-through round its outline), with nothing that
// answers clicks over it; nothing when no point of the box is such.
std::optional<Point> click_spot(s32 obj);
// A place of the current map on the screen, as the camera shows it now.
Point map_on_screen(Point p);
// The way a person walks on the current map from `from` to `to`, round the marks on the ground
// (doors, step areas, blockers of the objects shown): its corners, the last one `to`; empty when
// no clear way is found.
std::vector<Point> way(Point from, Point to);
// A choice offered in the field: where the box at `position` prints its option `k`.
Point field_option(s32 position, s32 k);

// What a save slot's file holds, read from its bytes: story flag `flag` (-1 without the file).
s32 saved_story_flag(s32 slot, s32 flag);
// When a game was saved, or when it is now: the calendar turn the dashboard shows and the date of
// the clock (year, month, day).
struct Stamp {
    s32 turn, year, month, day;
    bool operator==(const Stamp&) const = default;
};
Stamp today();
// The stamp of a save slot's file (nothing without the file, or a file too short to hold it).
std::optional<Stamp> saved_stamp(s32 slot);

// The last lines of the transcript, one per entry, for a failure report.
std::vector<std::string> last_lines(size_t count);

} // namespace eyes
