/*
 * Gives a walkthrough player's view of the running game. `open` installs `listen` on the
 * transcript's observer seam; from then on entries other than floating labels land in one of two
 * lists, the log kept until the next `open` and the drawings emptied by `next_frame`. Most other
 * queries keep nothing of their own and read the pixels, object attributes, world blocks or a
 * slot's file afresh at each call. Questions about objects pass first through `shows`, and the
 * screen answers add the camera's offset and, for figures, the draw list.
 */
#include "tests/walkthrough/eyes.h"

#include "data/hub_block.h"
#include "engine/dialog.h"
#include "engine/screen.h"
#include "engine/text.h"
#include "engine/world/field.h"
#include "engine/world/object.h"
#include "engine/world/scene.h"
#include "engine/world_state.h"
#include "game/game_run.h"
#include "game/player.h"
#include "game/save.h"
#include "platform/harness.h"
#include "tests/support/saved_slot.h"
#include "tests/support/walk_plan.h"

#include <cstddef>
#include <cstring>
#include <optional>

namespace eyes {

namespace {

// Emptied by `open` alone: after `close` the log, the drawings and the battle count still stand,
// so a report can be made from them.
std::vector<TranscriptEntry> said;
std::vector<TranscriptEntry> draws;
void (*also_see)(const TranscriptEntry&) = nullptr;
// The eyes' observer, installed from `open` to `close`.
std::optional<SeamInstall<TranscriptObserverFn>> listening;

// The battles begun, as the transcript tells them.
s32 battles = 0;

bool is_draw(s32 kind) {
    return kind == TRANSCRIPT_DRAW || kind == TRANSCRIPT_PRINT || kind == TRANSCRIPT_PRINT_NUMBER;
}

s32 listen(const TranscriptEntry& e) {
    // Floating labels (the names shown under the pointer, a few every second) are not kept.
    if (e.kind != TRANSCRIPT_LABEL) (is_draw(e.kind) ? draws : said).push_back(e);
    if (e.kind == TRANSCRIPT_BATTLE) ++battles;
    // Floating labels reach this hook too; the filter above applies only to the two lists.
    if (also_see) also_see(e);
    return TRANSCRIPT_RUN;
}

// Drawing kinds have no case here: `last_lines` takes its entries from `said`, where `listen`
// never puts them.
const char* kind_name(s32 kind) {
    switch (kind) {
    case TRANSCRIPT_SAY:
        return "say";
    case TRANSCRIPT_SAY_AT:
        return "bubble";
    case TRANSCRIPT_SAY_CENTER:
        return "notice";
    case TRANSCRIPT_CHOOSE:
        return "choose";
    case TRANSCRIPT_CHOSEN:
        return "chosen";
    case TRANSCRIPT_WAIT:
        return "wait";
    case TRANSCRIPT_LABEL:
        return "label";
    case TRANSCRIPT_MUSIC:
        return "music";
    case TRANSCRIPT_BATTLE:
        return "battle";
    case TRANSCRIPT_SOUND:
        return "sound";
    case TRANSCRIPT_CHANGE_MAP:
        return "map";
    case TRANSCRIPT_HUB_SHOW:
        return "hub show";
    case TRANSCRIPT_HUB_SAY:
        return "hub say";
    case TRANSCRIPT_HUB_CHOOSE:
        return "hub choose";
    case TRANSCRIPT_HUB_SAY_LINES:
        return "hub lines";
    case TRANSCRIPT_HUB_TRAVEL:
        return "travel";
    case TRANSCRIPT_HUB_TRANSITION:
        return "transition";
    case TRANSCRIPT_HUB_NOTICE:
        return "notice animation";
    default:
        return "log";
    }
}

} // namespace

void open(void (*also)(const TranscriptEntry&)) {
    said.clear();
    draws.clear();
    also_see = also;
    // A second `open` without a `close` between ends the earlier install before the new one is
    // made, so the two never overlap.
    listening.reset();
    listening.emplace(transcript_observer, listen);
    transcript_draws = true;
    battles = 0;
}

void close() {
    also_see = nullptr;
    listening.reset();
    transcript_draws = false;
}

// This is the live list, not a copy: an entry told later may move its storage, so keep an index
// rather than a pointer or iterator while the game runs.
const std::vector<TranscriptEntry>& heard() {
    return said;
}

const std::vector<TranscriptEntry>& frame_draws() {
    return draws;
}

void next_frame() {
    draws.clear();
}

const u16* frame() {
    return harness_screen();
}

bool red(s32 x, s32 y) {
    if (x < 0 || y < 0 || x >= 640 || y >= 480) return false;
    // All five red bits and no others: the top five of the word in 565, bits 10 to 14 in 555. The
    // match is exact, so a slightly different shade does not count.
    const u16 pure_red = harness_config().display_565 ? 0xF800 : 0x7C00;
    return frame()[y * 640 + x] == pure_red;
}

// The mean of the red pixels' coordinates, rounded down: x of 10, 11 and 13 gives 34 / 3 = 11.
// With two marks or a hollow one inside r, the point may itself not be red. Parts of r off the
// screen add nothing, as `red` answers false there.
std::optional<Point> red_centre(Rect r) {
    s64 sx = 0, sy = 0, n = 0;
    for (s32 y = r.y; y < r.y + r.h; ++y)
        for (s32 x = r.x; x < r.x + r.w; ++x)
            if (red(x, y)) {
                sx += x;
                sy += y;
                ++n;
            }
    if (n == 0) return std::nullopt;
    return Point{s32(sx / n), s32(sy / n)};
}

// A flood fill from each red pixel not yet seen. Red at (0,0), (1,1) and (3,0) makes two marks:
// the first two touch at a corner, the third is two columns away. Pixels outside r are not
// followed, so a shape joined only out there counts once for each piece inside.
s32 red_marks(Rect r) {
    std::vector<u8> seen(size_t(r.w * r.h), 0);
    s32 marks = 0;
    std::vector<Point> stack;
    for (s32 y = 0; y < r.h; ++y)
        for (s32 x = 0; x < r.w; ++x) {
            if (seen[size_t(y * r.w + x)] || !red(r.x + x, r.y + y)) continue;
            ++marks;
            stack.push_back({x, y});
            seen[size_t(y * r.w + x)] = 1;
            while (!stack.empty()) {
                const Point p = stack.back();
                stack.pop_back();
                for (s32 dy = -1; dy <= 1; ++dy)
                    for (s32 dx = -1; dx <= 1; ++dx) {
                        const s32 u = p.x + dx, v = p.y + dy;
                        if (u < 0 || v < 0 || u >= r.w || v >= r.h) continue;
                        if (seen[size_t(v * r.w + u)] || !red(r.x + u, r.y + v)) continue;
                        // Flagged when pushed, not when popped, so a pixel with several red
                        // neighbours goes on the stack only once.
                        seen[size_t(v * r.w + u)] = 1;
                        stack.push_back({u, v});
                    }
            }
        }
    return marks;
}

std::string text(s32 id) {
    if (id <= 0) return "";
    // Stored scrambled; the printers show every byte of 0x80 and above XORed with the key.
    std::string shown = text_find(id);
    for (char& c : shown)
        if (u8(c) >= 0x80) c = char(u8(c) ^ TEXT_KEY);
    return shown;
}

s32 date() {
    return hub_block.calendar_turn;
}

s32 day() {
    return world_state.day;
}

s32 hour() {
    return world_state.hour;
}

s32 minute() {
    return world_state.minute;
}

s32 map() {
    return world_state.current_map;
}

bool in_field() {
    return world_state.field_active == 1;
}

bool clock_runs() {
    return world_state.frames_per_minute != 0;
}

u32 field_frames() {
    return field_frame_stamp;
}

bool in_battle() {
    return game_run.battle_active == 1;
}

s32 battles_begun() {
    return battles;
}

namespace {

// How the scene takes a live object of the current map with a frame: drawn when on one of the
// layers it draws and not hidden; a mark when on layer 0 (not hidden) and answering the pointer
// or the feet.
enum class Shows { Nothing, Figure, Mark };

Shows shows(s32 obj) {
    // The order counts: the range and liveness tests come before any attribute is read.
    if (obj < 0 || obj >= OBJECT_COUNT || !obj_is_live(obj) ||
        attr_get(obj, ATTR_MAP) != world_state.current_map || attr_get(obj, ATTR_FRAME) == 0 ||
        attr_get(obj, ATTR_HIDDEN))
        return Shows::Nothing;
    if (attr_get(obj, ATTR_LAYER) != 0) return Shows::Figure;
    const bool answers =
        attr_get(obj, ATTR_HOVER_CURSOR) || attr_get(obj, ATTR_CLICK) || attr_get(obj, ATTR_STEP);
    return answers ? Shows::Mark : Shows::Nothing;
}

Point foot(s32 obj) {
    return {attr_get(obj, ATTR_X), attr_get(obj, ATTR_Y)};
}

// The box an object's frame covers on the screen.
Rect box_on_screen(s32 obj) {
    const Point f = map_on_screen(foot(obj));
    // The hot spot is taken as signed 16-bit, so a stored 0xFFFE means -2.
    const s32 hot_x = s16(attr_get(obj, ATTR_HOT_X)), hot_y = s16(attr_get(obj, ATTR_HOT_Y));
    // A mirrored frame measures the hot spot from its right edge. With the foot at 100, hot_x 10
    // and width 40, the plain box covers 90 to 129 and the mirrored one 71 to 110.
    const s32 left =
        attr_get(obj, ATTR_MIRROR) ? f.x + hot_x - attr_get(obj, ATTR_WIDTH) + 1 : f.x - hot_x;
    return Rect{left, f.y - attr_get(obj, ATTR_Z) - hot_y, attr_get(obj, ATTR_WIDTH),
                attr_get(obj, ATTR_HEIGHT)};
}

// Whether the scene drew the object on the frame just presented: its entry in the draw list the
// frame was drawn from is on a drawn layer (not hidden, not layer 0).
bool drawn(s32 obj) {
    // The attributes tell how the object stands now, the list how it was entered for the frame;
    // both must agree before it counts as drawn.
    if (!in_field() || shows(obj) != Shows::Figure) return false;
    for (s32 i = 0; i < draw_count; ++i) {
        const DrawListEntry e = draw_list[i];
        if (s32(e & DRAW_KEY_OBJECT_MASK) != obj) continue;
        // The first entry carrying the object's number settles the answer; later ones are not
        // looked at.
        return (e & DRAW_KEY_HIDDEN) == 0 && ((e >> DRAW_KEY_LAYER_SHIFT) & 3) != 0;
    }
    return false;
}

} // namespace

std::optional<Point> figure_on_map(s32 obj) {
    if (shows(obj) != Shows::Figure) return std::nullopt;
    return foot(obj);
}

std::optional<Point> mark_on_map(s32 obj) {
    if (shows(obj) != Shows::Mark) return std::nullopt;
    return foot(obj);
}

std::optional<Point> object_on_screen(s32 obj) {
    if (!drawn(obj)) return std::nullopt;
    // No test against the screen's edges: a figure partly in view can have its foot outside them.
    return map_on_screen(foot(obj));
}

std::optional<Rect> figure_on_screen(s32 obj) {
    if (!drawn(obj)) return std::nullopt;
    return box_on_screen(obj);
}

std::optional<Rect> mark_on_screen(s32 obj) {
    // Marks are not looked up in the draw list, so their attributes alone decide, and the box may
    // lie wholly off the screen.
    if (shows(obj) != Shows::Mark) return std::nullopt;
    return box_on_screen(obj);
}

std::optional<Point> click_spot(s32 obj) {
    std::optional<Rect> r = figure_on_screen(obj);
    if (!r) r = mark_on_screen(obj);
    if (!r) return std::nullopt;
    const auto finds = [obj](s32 x, s32 y) {
        // `hit_test` works in map coordinates, so the camera is added back. Comparing its answer
        // with obj rejects a spot where another object takes the click.
        return x >= 0 && y >= 0 && x < SCREEN_W && y < SCREEN_H &&
               hit_test(x + world_state.camera_x, y + world_state.camera_y, ATTR_CLICK) == obj;
    };
    // The middle when it finds the thing, else every second pixel of the box, the nearest to the
    // middle first.
    constexpr s32 STEP = 2;
    const s32 mid_x = r->x + r->w / 2, mid_y = r->y + r->h / 2;
    if (finds(mid_x, mid_y)) return Point{mid_x, mid_y};
    std::optional<Point> best;
    s32 best_d = 0;
    for (s32 y = r->y; y < r->y + r->h; y += STEP)
        for (s32 x = r->x; x < r->x + r->w; x += STEP) {
            const s32 d = (x - mid_x) * (x - mid_x) + (y - mid_y) * (y - mid_y);
            // The distance is compared first, which spares a hit test for points that could not
            // win. On a tie the earlier point stays, the upper one, then the left one.
            if ((best && d >= best_d) || !finds(x, y)) continue;
            best = Point{x, y};
            best_d = d;
        }
    return best;
}

Point map_on_screen(Point p) {
    // With the camera at x 300, a place at map x 420 shows at screen x 120.
    return {p.x - world_state.camera_x, p.y - world_state.camera_y};
}

s32 saved_story_flag(s32 slot, s32 flag) {
    // The leading :: reaches the global helper; without it the name would mean this function.
    return ::saved_story_flag(slot_file(slot), flag);
}

Stamp today() {
    // The same four fields as `saved_stamp` reads from a file, in the same order, so the two can
    // be compared with ==.
    return {date(), world_state.year, world_state.month, world_state.day};
}

std::optional<Stamp> saved_stamp(s32 slot) {
    constexpr s32 WORLD_BLOCK = 0, HUB_BLOCK = 3;
    const std::vector<char> image = slot_file(slot);
    const size_t turn_at = SAVE_BLOCK_OFFSET[HUB_BLOCK] + offsetof(HubBlock, calendar_turn);
    // Tested against the end of the turn's four bytes, before anything is copied; an empty image
    // stops here too.
    if (image.size() < turn_at + sizeof(s32)) return std::nullopt;
    Stamp s{};
    std::memcpy(&s.turn, image.data() + turn_at, sizeof(s32));
    const auto byte = [&image](size_t at) {
        // Through u8, so that a byte above 127 does not turn negative.
        return s32(u8(image[SAVE_BLOCK_OFFSET[WORLD_BLOCK] + at]));
    };
    s.year = byte(offsetof(WorldState, year));
    s.month = byte(offsetof(WorldState, month));
    s.day = byte(offsetof(WorldState, day));
    return s;
}

std::vector<Point> way(Point from, Point to) {
    std::vector<Point> out;
    for (const MapPoint& p : walk_plan(from.x, from.y, to.x, to.y)) out.push_back({p.x, p.y});
    return out;
}

Point field_option(s32 position, s32 k) {
    const DialogLayout l = dialog_layout(position);
    // Options count from 0, and the point is the middle of the row: option 2 lies two and a half
    // row heights below the top of the rows.
    return {l.text_x + 24, l.box_y + DIALOG_ROWS_TOP + DIALOG_ROW_H * k + DIALOG_ROW_H / 2};
}

std::vector<std::string> last_lines(size_t count) {
    std::vector<std::string> out;
    // Compared before subtracting, as sizes are unsigned: 30 entries and a count of 8 start at 22,
    // while 5 entries start at 0.
    const size_t from = said.size() > count ? said.size() - count : 0;
    for (size_t i = from; i < said.size(); ++i) {
        const TranscriptEntry& e = said[i];
        // A chosen entry with id 7, texts 41 and 42 and choice 1 becomes "chosen #7 41 42 -> 1".
        // Negative ids and text ids of 0 or less are left out.
        std::string line = kind_name(e.kind);
        if (e.id >= 0) line += " #" + std::to_string(e.id);
        for (s32 t : e.text)
            if (t > 0) {
                line += ' ';
                line += std::to_string(t);
            }
        if (e.kind == TRANSCRIPT_CHOSEN) line += " -> " + std::to_string(e.choice);
        if (e.literal[0]) line += std::string(" \"") + e.literal + "\"";
        out.push_back(line);
    }
    return out;
}

bool says_a_line(s32 kind) {
    switch (kind) {
    case TRANSCRIPT_SAY:
    case TRANSCRIPT_SAY_AT:
    case TRANSCRIPT_SAY_CENTER:
    case TRANSCRIPT_HUB_SHOW:
    case TRANSCRIPT_HUB_SAY:
    case TRANSCRIPT_HUB_SAY_LINES:
        return true;
    // Choices, waits, sounds and hub notices fall here, as does any new kind until it is listed
    // above.
    default:
        return false;
    }
}

} // namespace eyes
