#include "tests/walk_plan.h"

#include "engine/math.h"
#include "engine/world/object.h"
#include "engine/world/walk.h"
#include "engine/world/zone.h"
#include "engine/world_state.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <unordered_map>

namespace {

constexpr s32 MARGIN = 24;  // the feet's give around a box, and the walk's swerve off the line
constexpr s32 GRID = 16;    // the spacing of the places a way round walls is sought over
constexpr s32 AROUND = 640; // how far beyond the walk's ends that search looks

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
// the point and its four diagonal neighbours walkable on the player's plane), read without
// leaving a trace: the terrain fields of the world state and the random counter that the zone
// loader stirs are put back, so planning a walk changes nothing the game reads.
class Ground {
  public:
    Ground() : saved_(world_state), counter_(rand_counter) {}
    ~Ground() {
        world_state = saved_;
        rand_counter = counter_;
    }
    Ground(const Ground&) = delete;
    Ground& operator=(const Ground&) = delete;

    bool walkable(s32 x, s32 y) {
        const u64 key = u64(u32(x)) << 32 | u32(y);
        if (const auto it = known_.find(key); it != known_.end()) return it->second;
        static constexpr s32 probe[5][2] = {{0, 0}, {-1, -1}, {1, 1}, {1, -1}, {-1, 1}};
        s32 count = 0;
        for (const auto& p : probe) {
            terrain_at(x + p[0], y + p[1]);
            if (world_state.terrain_walk_all != 0 || (world_state.terrain_class & mask_) != 0)
                ++count;
        }
        return known_[key] = count >= 3;
    }

  private:
    const WorldState saved_;
    const s32 counter_;
    const u32 mask_ = walk_masks[attr_get(0, ATTR_PLANE) & 3];
    std::unordered_map<u64, bool> known_;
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

    bool clear_path(const std::vector<MapPoint>& path, MapPoint from) {
        for (const MapPoint& p : path) {
            if (p.x < 0 || p.y < 0 || !clear(from, p)) return false;
            from = p;
        }
        return true;
    }

    // A way round walls: the shortest chain of grid places within reach of both ends, each step
    // clear, then straightened (from each corner on to the farthest corner in clear sight).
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
        auto index_near = [&](MapPoint p, std::vector<s32>& out) {
            const s32 c = p.x / GRID - left, r = p.y / GRID - top;
            for (s32 dr = 0; dr <= 1; ++dr)
                for (s32 dc = 0; dc <= 1; ++dc)
                    if (c + dc >= 0 && c + dc < cols && r + dr >= 0 && r + dr < rows)
                        out.push_back((r + dr) * cols + c + dc);
        };
        std::vector<s32> starts, ends;
        index_near(from, starts);
        index_near(to, ends);
        std::vector<s32> came(size_t(cols * rows), -2); // -2 unseen, -1 a start
        std::deque<s32> queue;
        for (const s32 i : starts)
            if (clear(from, place(i))) {
                came[size_t(i)] = -1;
                queue.push_back(i);
            }
        s32 found = -1;
        while (!queue.empty() && found < 0) {
            const s32 i = queue.front();
            queue.pop_front();
            for (const s32 e : ends)
                if (e == i && clear(place(i), to)) found = i;
            if (found >= 0) break;
            const s32 c = i % cols, r = i / cols;
            for (s32 dr = -1; dr <= 1; ++dr)
                for (s32 dc = -1; dc <= 1; ++dc) {
                    if ((dr == 0 && dc == 0) || c + dc < 0 || c + dc >= cols || r + dr < 0 ||
                        r + dr >= rows)
                        continue;
                    const s32 n = (r + dr) * cols + c + dc;
                    if (came[size_t(n)] != -2 || !clear(place(i), place(n))) continue;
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
            while (next > at + 1 && !clear(chain[at], chain[next])) --next;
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
