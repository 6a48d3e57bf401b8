#include "tests/support/walk_plan.h"

#include "engine/gisk.h"
#include "engine/world/object.h"
#include "engine/world/walk.h"
#include "engine/world/zone.h"
#include "engine/world_state.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <unordered_map>
#include <utility>

namespace {

constexpr s32 MARGIN = 24;     // the feet's give around a box, and the walk's swerve off the line
constexpr s32 GRID = 8;        // the spacing of the places a way round walls is sought over
constexpr s32 ROOM = 8;        // the room those places keep from walls: a walker's give at a corner
constexpr s32 AROUND = 480;    // how far beyond the walk's ends that search looks
constexpr s32 NEAR_PLACES = 4; // the rings of places round each end that the search may start at

struct Box {
    s32 x0, y0, x1, y1;
    bool holds(s32 x, s32 y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

std::vector<Box> obstacles(s32 x0, s32 y0, s32 x1, s32 y1) {
    std::vector<Box> boxes;
    for (s32 o = 1; o < OBJECT_COUNT; o++) {
        if (!attr_get(o, ATTR_IN_USE) || !attr_get(o, ATTR_ACTIVE)) continue;
        if (attr_get(o, ATTR_MAP) != world_state.current_map) continue;
        if (!attr_get(o, ATTR_STEP) && !attr_get(o, ATTR_BLOCK)) continue;
        const s32 left = attr_get(o, ATTR_X) - attr_get(o, ATTR_HOT_X);
        const s32 top = attr_get(o, ATTR_Y) - attr_get(o, ATTR_Z) - attr_get(o, ATTR_HOT_Y);
        const Box b{left - MARGIN, top - MARGIN, left + attr_get(o, ATTR_WIDTH) + MARGIN,
                    top + attr_get(o, ATTR_HEIGHT) + MARGIN};
        if (b.holds(x0, y0) || b.holds(x1, y1)) continue;
        boxes.push_back(b);
    }
    return boxes;
}

// The ground of the current map as the player's feet take it (the walking code's rule: three of
// the point and its four diagonal neighbours walkable on the player's plane), read from the zones'
// terrain rows in the archive, once a plan, without the zone loader: the zones the game holds, and
// the random numbers that loading stirs, stay as they are.
class Ground {
  public:
    Ground() = default;
    Ground(const Ground&) = delete;
    Ground& operator=(const Ground&) = delete;

    bool walkable(s32 x, s32 y) {
        static constexpr s32 probe[5][2] = {{0, 0}, {-1, -1}, {1, 1}, {1, -1}, {-1, 1}};
        s32 count = 0;
        for (const auto& p : probe)
            if (point(x + p[0], y + p[1])) ++count;
        return count >= 3;
    }

  private:
    // One pixel, as the terrain test reads it: nothing off the grid, on an empty cell or where
    // no terrain run lies. Off the map's edges is no wall: a walk to a way at the edge goes as
    // it always has (the walk stops at the edge by itself).
    bool point(s32 x, s32 y) {
        if (x < 0 || y < 0 || x >= s32(world_state.map_width) || y >= s32(world_state.map_height))
            return true;
        const s32 row = y / ZONE_SIDE_PIXELS, col = x / ZONE_SIDE_PIXELS;
        if (row >= MAP_GRID_SIDE || col >= MAP_GRID_SIDE) return false;
        const u32 cell = map_grid.cells[row][col];
        if ((cell & 0xFFFF) == 0) return false;
        const s32 key = row * MAP_GRID_SIDE + col;
        if (key == last_key_)
            return (
                *last_)[size_t((y % ZONE_SIDE_PIXELS) * ZONE_SIDE_PIXELS + x % ZONE_SIDE_PIXELS)];
        std::vector<bool>& ground = cells_[key];
        last_key_ = key;
        last_ = &ground;
        if (ground.empty()) {
            ground.resize(size_t(ZONE_SIDE_PIXELS * ZONE_SIDE_PIXELS));
            // The terrain rows one after the other, as the terrain test reads them: a row is a
            // count byte and runs of a length byte (less one) and a 24-bit attribute; a shorter
            // tail is no run, and nothing past 256 columns counts. The zone's entry is read from
            // the archive itself: the zones the game holds are left as they are.
            const s32 id = ARC_ZONE_BASE + s32(cell >> 16);
            std::vector<u8> entry(size_t(std::max(0, gisk_size(id))));
            if (entry.empty() || gisk_load_bounded(id, entry.data(), s32(entry.size())) < 16)
                return false;
            const u8* w = entry.data() + 4 * ZONE_WORD_TERRAIN;
            const u32 at = u32(w[0]) | u32(w[1]) << 8 | u32(w[2]) << 16 | u32(w[3]) << 24;
            if (at >= entry.size()) return false;
            const u8* const stop = entry.data() + entry.size();
            const u8* p = entry.data() + at;
            for (s32 j = 0; j < ZONE_SIDE_PIXELS && stop - p > p[0]; ++j, p += 1 + p[0]) {
                const u8* q = p + 1;
                const u8* const end = q + p[0];
                for (s32 i = 0; end - q >= 4 && i < ZONE_SIDE_PIXELS; q += 4) {
                    const u32 a = u32(q[1]) | u32(q[2]) << 8 | u32(q[3]) << 16;
                    const bool walk =
                        (a & TERRAIN_WALK_ALL) != 0 || (a & TERRAIN_CLASS_MASK & mask_) != 0;
                    for (const s32 last = std::min(i + q[0] + 1, ZONE_SIDE_PIXELS); i < last; ++i)
                        ground[size_t(j * ZONE_SIDE_PIXELS + i)] = walk;
                }
            }
        }
        return ground[size_t((y % ZONE_SIDE_PIXELS) * ZONE_SIDE_PIXELS + x % ZONE_SIDE_PIXELS)];
    }

    const u32 mask_ = walk_masks[attr_get(0, ATTR_PLANE) & 3];
    std::unordered_map<s32, std::vector<bool>> cells_;
    s32 last_key_ = -1;
    const std::vector<bool>* last_ = nullptr;
};

struct Plan {
    std::vector<Box> boxes;
    Ground ground;

    bool clear_of_boxes(MapPoint a, MapPoint b) const {
        const s32 steps = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)) / 8 + 1;
        for (s32 i = 0; i <= steps; i++) {
            const s32 x = a.x + (b.x - a.x) * i / steps, y = a.y + (b.y - a.y) * i / steps;
            for (const Box& box : boxes)
                if (box.holds(x, y)) return false;
        }
        return true;
    }
    // Every few pixels of the line on walkable ground (a wall is thicker than the gaps between
    // the points looked at).
    bool on_ground(MapPoint a, MapPoint b) {
        const s32 steps = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)) / 4 + 1;
        for (s32 i = 0; i <= steps; i++)
            if (!ground.walkable(a.x + (b.x - a.x) * i / steps, a.y + (b.y - a.y) * i / steps))
                return false;
        return true;
    }
    bool ground_refused = false; // a line clear of the boxes ran into a wall
    bool clear(MapPoint a, MapPoint b) {
        if (!clear_of_boxes(a, b)) return false;
        if (on_ground(a, b)) return true;
        ground_refused = true;
        return false;
    }

    // The legs after the first go on from a corner the walker reaches only within some give:
    // they need room.
    bool clear_path(const std::vector<MapPoint>& path, MapPoint from) {
        for (size_t i = 0; i < path.size(); ++i) {
            const MapPoint& p = path[i];
            if (p.x < 0 || p.y < 0 || !(i == 0 ? clear(from, p) : clear_with_room(from, p)))
                return false;
            from = p;
        }
        return true;
    }

    // Clear with room on both sides: the line and its copies shifted by the walk's give, so that
    // a walker who stops within that give of a corner still has a clear way on from there.
    bool clear_with_room(MapPoint a, MapPoint b) {
        if (!clear(a, b)) return false;
        for (const auto& [dx, dy] : {std::pair{ROOM, 0}, {-ROOM, 0}, {0, ROOM}, {0, -ROOM}})
            if (!on_ground({a.x + dx, a.y + dy}, {b.x + dx, b.y + dy})) return false;
        return true;
    }
    // A grid place with room around it: its box of the walk's give on walkable ground.
    bool roomy(MapPoint p) {
        for (const auto& [dx, dy] :
             {std::pair{0, 0}, {-ROOM, -ROOM}, {ROOM, -ROOM}, {-ROOM, ROOM}, {ROOM, ROOM}})
            if (!ground.walkable(p.x + dx, p.y + dy)) return false;
        return true;
    }

    // A way round walls: the shortest chain of grid places with room around them, each step
    // clear, from a place in clear sight of the start to one in clear sight of the end; then
    // straightened (from each corner on to the farthest corner in clear sight, with room).
    std::vector<MapPoint> search(MapPoint from, MapPoint to) {
        const s32 left = std::max(0, std::min(from.x, to.x) - AROUND) / GRID;
        const s32 top = std::max(0, std::min(from.y, to.y) - AROUND) / GRID;
        const s32 right = std::min(s32(world_state.map_width) - 1, std::max(from.x, to.x) + AROUND);
        const s32 bottom =
            std::min(s32(world_state.map_height) - 1, std::max(from.y, to.y) + AROUND);
        const s32 cols = right / GRID - left + 1, rows = bottom / GRID - top + 1;
        if (cols <= 0 || rows <= 0) return {};
        auto place = [&](s32 i) {
            return MapPoint{(left + i % cols) * GRID, (top + i / cols) * GRID};
        };
        // The grid places around a point, nearest first, that have room and are in clear sight.
        auto around = [&](MapPoint p, std::vector<s32>& out) {
            const s32 c = p.x / GRID - left, r = p.y / GRID - top;
            for (s32 d = 0; d <= NEAR_PLACES; ++d)
                for (s32 dr = -d; dr <= d + 1; ++dr)
                    for (s32 dc = -d; dc <= d + 1; ++dc) {
                        if (std::max(std::abs(dr - (dr > 0)), std::abs(dc - (dc > 0))) != d)
                            continue;
                        if (c + dc < 0 || c + dc >= cols || r + dr < 0 || r + dr >= rows) continue;
                        const s32 i = (r + dr) * cols + c + dc;
                        if (roomy(place(i)) && clear(p, place(i))) out.push_back(i);
                    }
        };
        std::vector<s32> starts, ends;
        around(from, starts);
        around(to, ends);
        if (starts.empty() || ends.empty()) return {};
        std::vector<s32> came(size_t(cols * rows), -2); // -2 unseen, -1 a start
        std::vector<bool> is_end(size_t(cols * rows), false);
        for (const s32 e : ends) is_end[size_t(e)] = true;
        std::deque<s32> queue;
        for (const s32 i : starts)
            if (came[size_t(i)] == -2) {
                came[size_t(i)] = -1;
                queue.push_back(i);
            }
        s32 found = -1;
        while (!queue.empty()) {
            const s32 i = queue.front();
            queue.pop_front();
            if (is_end[size_t(i)]) {
                found = i;
                break;
            }
            const s32 c = i % cols, r = i / cols;
            for (s32 dr = -1; dr <= 1; ++dr)
                for (s32 dc = -1; dc <= 1; ++dc) {
                    if ((dr == 0 && dc == 0) || c + dc < 0 || c + dc >= cols || r + dr < 0 ||
                        r + dr >= rows)
                        continue;
                    const s32 n = (r + dr) * cols + c + dc;
                    if (came[size_t(n)] != -2) continue;
                    came[size_t(n)] = -3; // looked at
                    if (!roomy(place(n)) || !clear(place(i), place(n))) continue;
                    came[size_t(n)] = i;
                    queue.push_back(n);
                }
        }
        if (found < 0) return {};
        std::vector<MapPoint> chain{to};
        for (s32 i = found; i >= 0; i = came[size_t(i)]) chain.push_back(place(i));
        chain.push_back(from);
        std::reverse(chain.begin(), chain.end());
        std::vector<MapPoint> legs;
        for (size_t at = 0; at + 1 < chain.size();) {
            size_t next = chain.size() - 1;
            // A shortcut needs room on both sides (the start and the end may stand close by a
            // wall: the next place of the chain is in clear sight of them).
            auto sight = [&](size_t k) {
                return k == at + 1 || clear_with_room(chain[at], chain[k]);
            };
            while (next > at + 1 && !sight(next)) --next;
            legs.push_back(chain[next]);
            at = next;
        }
        return legs;
    }
};

} // namespace

std::vector<MapPoint> walk_plan(s32 x0, s32 y0, s32 x1, s32 y1) {
    Plan plan{obstacles(x0, y0, x1, y1), {}};
    const MapPoint from{x0, y0}, to{x1, y1};
    std::vector<std::vector<MapPoint>> tries = {{to}, {{x1, y0}, to}, {{x0, y1}, to}};
    // Round a mark: along a row or a column off the straight way, in widening steps.
    for (s32 d = 48; d <= 960; d += 48)
        for (const s32 s : {d, -d}) {
            tries.push_back({{x0, y0 + s}, {x1, y0 + s}, to});
            tries.push_back({{x0, y1 + s}, {x1, y1 + s}, to});
            tries.push_back({{x0 + s, y0}, {x0 + s, y1}, to});
            tries.push_back({{x1 + s, y0}, {x1 + s, y1}, to});
        }
    for (const std::vector<MapPoint>& path : tries)
        if (plan.clear_path(path, from)) return path;
    // Where no wall is in the way the ground is open, and the walk goes as it always has.
    if (!plan.ground_refused && plan.on_ground(from, to)) return {};
    return plan.search(from, to);
}
