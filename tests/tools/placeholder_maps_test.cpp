// The placeholder maps as a player sees them: the doors, portals and step areas that the new
// game's world puts on the home map are marked on the ground where the player's feet fire them,
// and the arrows near where the new game leaves the player lead to the step area that starts
// the opening. On the maps of the shaped gates the walk planner finds no way past a gate but over
// it, and still reaches every place the world content puts on those maps.
#include "tools/placeholder_maps.h"

#include "data/world_content.h"
#include "data/world_row_types.h"
#include "engine/blit.h"
#include "engine/math.h"
#include "engine/screen.h"
#include "engine/world/field.h"
#include "engine/world/object.h"
#include "engine/world/scene.h"
#include "engine/world/staging.h"
#include "engine/world/walk.h"
#include "engine/world/zone.h"
#include "engine/world_state.h"
#include "game/makers.h"
#include "game/world_rows.h"
#include "tests/support/hub_fixture.h"
#include "tests/support/walk_plan.h"
#include "tools/placeholder_gates.h"
#include "tools/placeholder_way_on.h"
#include "tools/placeholder_world.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr s32 HOME_MAP = 10;
constexpr s32 OPENING_STEP = 1; // the step area that starts the opening scene

class PlaceholderMapsTest : public HubTest {
  protected:
    void add_content(ArcBuilder& b) const override { map_put_placeholder_maps(b); }
};

// The colour of a pixel of the drawing target, 8 bits a channel.
struct Rgb {
    s32 r, g, b;
};
Rgb pixel(s32 x, s32 y) {
    const u16 p = back_buffer[y * SCREEN_W + x];
    if (display_565) return {(p >> 11 & 31) << 3, (p >> 5 & 63) << 2, (p & 31) << 3};
    return {(p >> 10 & 31) << 3, (p >> 5 & 31) << 3, (p & 31) << 3};
}
// Close to the colour, allowing for the ground's JPEG and the 16-bit dithering.
bool looks(Rgb p, const u8 (&c)[3]) {
    return std::abs(p.r - c[0]) <= 40 && std::abs(p.g - c[1]) <= 40 && std::abs(p.b - c[2]) <= 40;
}

// Draws the map's ground with map point (x, y) on the screen; returns where it shows.
std::pair<s32, s32> show(s32 x, s32 y) {
    const s32 cx = std::max(0, x - SCREEN_W / 2), cy = std::max(0, y - SCREEN_H / 2);
    zone_draw(cx, cy);
    return {x - cx, y - cy};
}

s32 sign_extended(s32 v) {
    return s32(s16(u16(v)));
}

} // namespace

TEST_F(PlaceholderMapsTest, EveryDoorAndStepAreaOfTheHomeMapIsMarkedWhereItFires) {
    map_load(HOME_MAP);
    s32 doors = 0, steps = 0;
    bool opening = false;
    for (s32 obj = 1; obj < OBJECT_COUNT; ++obj) {
        if (!attr_get(obj, ATTR_IN_USE) || !attr_get(obj, ATTR_ACTIVE) ||
            !attr_get(obj, ATTR_STEP) || attr_get(obj, ATTR_MAP) != HOME_MAP)
            continue;
        // The middle of the box where the scene's hit test finds the object under the feet.
        const s32 w = attr_get(obj, ATTR_WIDTH), h = attr_get(obj, ATTR_HEIGHT);
        const s32 hot_x = sign_extended(attr_get(obj, ATTR_HOT_X));
        const s32 hot_y = sign_extended(attr_get(obj, ATTR_HOT_Y));
        const s32 x = attr_get(obj, ATTR_X);
        const s32 left = attr_get(obj, ATTR_MIRROR) ? x + hot_x - w + 1 : x - hot_x;
        const s32 top = attr_get(obj, ATTR_Y) - attr_get(obj, ATTR_Z) - hot_y;
        ASSERT_GT(w, 0) << obj;
        const auto [sx, sy] = show(left + w / 2, top + h / 2);
        const s32 event = attr_get(obj, ATTR_EVENT);
        const bool door = event == PORTAL_EVENT || event == PORTAL_FIXED_EVENT;
        EXPECT_TRUE(looks(pixel(sx, sy), door ? PLACEHOLDER_DOOR_RGB : PLACEHOLDER_STEP_RGB))
            << "object " << obj;
        // The whole box is marked: its corners too.
        const auto [cx, cy] = show(left + 2, top + 2);
        EXPECT_TRUE(looks(pixel(cx, cy), door ? PLACEHOLDER_DOOR_RGB : PLACEHOLDER_STEP_RGB))
            << "object " << obj;
        (door ? doors : steps)++;
        opening = opening || obj == OPENING_STEP;
    }
    EXPECT_GE(doors, 40);
    EXPECT_GE(steps, 5);
    EXPECT_TRUE(opening);

    // Far from every area the ground is plain.
    const auto [fx, fy] = show(9000, 9000);
    EXPECT_FALSE(looks(pixel(fx, fy), PLACEHOLDER_DOOR_RGB));
    EXPECT_FALSE(looks(pixel(fx, fy), PLACEHOLDER_STEP_RGB));
}

// Around the point where the new game leaves the player, every arrow in the step areas' colour
// points to the step area that starts the opening (the nearest one switched on).
TEST_F(PlaceholderMapsTest, ArrowsNearTheStartLeadToTheOpeningsStepArea) {
    map_load(HOME_MAP);
    const s32 px = attr_get(0, ATTR_X), py = attr_get(0, ATTR_Y);
    const s32 tx = attr_get(OPENING_STEP, ATTR_X), ty = attr_get(OPENING_STEP, ATTR_Y);
    s32 arrows = 0;
    for (s32 row = py / ZONE_SIDE_PIXELS - 2; row <= py / ZONE_SIDE_PIXELS + 2; ++row)
        for (s32 col = std::max(0, px / ZONE_SIDE_PIXELS - 2); col <= px / ZONE_SIDE_PIXELS + 2;
             ++col) {
            // The cell at the screen's top left corner: the arrow's pixels lean to its head.
            zone_draw(col * ZONE_SIDE_PIXELS, row * ZONE_SIDE_PIXELS);
            double sx = 0, sy = 0;
            s32 n = 0;
            for (s32 y = 0; y < ZONE_SIDE_PIXELS; ++y)
                for (s32 x = 0; x < ZONE_SIDE_PIXELS; ++x)
                    if (looks(pixel(x, y), PLACEHOLDER_STEP_RGB)) sx += x, sy += y, n++;
            if (n == 0) continue;
            arrows++;
            const double half = ZONE_SIDE_PIXELS / 2.0;
            const double seen = std::atan2(sy / n - half, sx / n - half);
            const double wanted = std::atan2(ty - (row * ZONE_SIDE_PIXELS + half),
                                             tx - (col * ZONE_SIDE_PIXELS + half));
            const double off = std::remainder(seen - wanted, 2 * M_PI);
            EXPECT_LT(std::abs(off), 0.3) << "cell " << col << ", " << row;
        }
    EXPECT_GE(arrows, 5);
}

// Where a scene leaves the player with the day going on at one step area (the arrival on the first
// day, at the home map's west edge), the ground at his feet shows the way on, and it runs from
// there to the area's mark: every point along the straight way shows it, so that a player who
// follows it comes to the area. Far from the way the ground does not show its colour.
TEST_F(PlaceholderMapsTest, AWayOnLeadsFromWhereThePlayerIsLeftToTheArea) {
    ASSERT_FALSE(placeholder_ways_on().empty());
    for (const PlaceholderWayOn& w : placeholder_ways_on()) {
        SCOPED_TRACE(w.what);
        map_load(w.map);
        const WorldRow* area = placeholder_creating_row(w.area, w.map);
        ASSERT_NE(area, nullptr);
        // The screen as the scene leaves it: the way shows around the feet.
        const auto [px, py] = show(w.from_x, w.from_y);
        s32 near = 0;
        for (s32 y = std::max(0, py - 40); y <= std::min(SCREEN_H - 1, py + 40); ++y)
            for (s32 x = std::max(0, px - 40); x <= std::min(SCREEN_W - 1, px + 40); ++x)
                near += looks(pixel(x, y), PLACEHOLDER_WAY_ON_RGB) ? 1 : 0;
        EXPECT_GT(near, 100) << "no way on at the player's feet";
        const double length = std::hypot(double(area->x - w.from_x), double(area->y - w.from_y));
        s32 points = 0;
        for (double along = 0; along < length - 48; along += 16, ++points) {
            const s32 x = s32(std::lround(w.from_x + (area->x - w.from_x) * along / length));
            const s32 y = s32(std::lround(w.from_y + (area->y - w.from_y) * along / length));
            const auto [sx, sy] = show(x, y);
            EXPECT_TRUE(looks(pixel(sx, sy), PLACEHOLDER_WAY_ON_RGB)) << x << ", " << y;
        }
        EXPECT_GT(points, 10);
        const auto [ax, ay] = show(area->x, area->y);
        EXPECT_TRUE(looks(pixel(ax, ay), PLACEHOLDER_STEP_RGB)) << "the area's mark";
        const auto [fx, fy] = show(9000, 9000);
        EXPECT_FALSE(looks(pixel(fx, fy), PLACEHOLDER_WAY_ON_RGB));
    }
}

// ---- The shaped gates
// ----------------------------------------------------------------------------

namespace {

// The world content's rows, each with the table it came from.
struct ContentRow {
    std::string table;
    WorldRow row;
};
std::vector<ContentRow> content_rows() {
    std::vector<ContentRow> out;
    world_content_visit(
        [](const char* name, const WorldRow* rows, size_t count, void* context) {
            auto& o = *static_cast<std::vector<ContentRow>*>(context);
            for (size_t i = 0; i < count; ++i) o.push_back({name, rows[i]});
        },
        &out);
    return out;
}

bool creates_an_object(const WorldRow& r) {
    switch (r.op) {
    case WR_NPC_TIMED:
    case WR_PORTAL:
    case WR_NPC_VIS:
    case WR_NPC:
    case WR_STEP:
    case WR_NPC_VIS_TIMED:
    case WR_PORTAL_FIXED:
        return true;
    default:
        return false;
    }
}

std::string leg_list(const std::vector<MapPoint>& legs) {
    std::string out;
    for (const MapPoint& p : legs)
        out += " (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
    return out;
}

// The box where the hit test finds an object under the feet.
struct ObjBox {
    s32 left, top, w, h;
    bool holds(s32 x, s32 y) const { return x >= left && x < left + w && y >= top && y < top + h; }
};
ObjBox box_of(s32 obj) {
    const s32 w = attr_get(obj, ATTR_WIDTH), x = attr_get(obj, ATTR_X);
    const s32 hot_x = sign_extended(attr_get(obj, ATTR_HOT_X));
    return {attr_get(obj, ATTR_MIRROR) ? x + hot_x - w + 1 : x - hot_x,
            attr_get(obj, ATTR_Y) - attr_get(obj, ATTR_Z) -
                sign_extended(attr_get(obj, ATTR_HOT_Y)),
            w, attr_get(obj, ATTR_HEIGHT)};
}

// The farthest a field frame's walk carries the feet along each axis: the running speed 10 takes
// 11 unit steps.
constexpr s32 FRAME_WALK = 11;

} // namespace

// For every shaped gate: the gate (made by its own content row, switched on) is the only way
// from where the player comes onto the map to the place beyond it. Where walls close the way, the
// planner finds no way there that keeps off the gate, and finds one up to the gate and on from it;
// where the gate lies round the door beyond it, every place from which one field frame's walk
// reaches the door is on the gate (or the door), so the feet stand on the gate before the door
// fires, and the door's mark shows inside the gate's. Every pixel of the gate's box is ground the
// feet stand on and fire it from (or the door where its box lies). An arrival beyond the gate is
// not shut in: the place beyond is reached from it. The walls close no place off: with the gate
// switched off (as on the days it is not there, or once it has been passed), the planner joins the
// map's entries and reaches the point of every object that any world content row puts on the map
// (the population, the episodes' scenes, the open world) from one of them. Planning reads the
// ground without touching what the game's random draws read.
TEST_F(PlaceholderMapsTest, AShapedGateIsTheOnlyWayPastAndClosesNoPlaceOff) {
    const std::vector<ContentRow> rows = content_rows();
    ASSERT_FALSE(placeholder_gates().empty());
    for (const PlaceholderGate& g : placeholder_gates()) {
        SCOPED_TRACE(g.what);
        bool gate_hidden = false;
        for (const ContentRow& c : rows)
            if (creates_an_object(c.row) && (c.row.obj == g.gate || c.row.obj == g.beyond) &&
                c.row.map == g.map) {
                world_rows_run(&c.row, 1);
                if (c.row.obj == g.gate) gate_hidden = (c.row.settings & WS_HIDE) != 0;
            }
        change_map(g.map, g.from_x, g.from_y);
        attr_set(g.gate, ATTR_ACTIVE, 1);
        ASSERT_EQ(attr_get(g.gate, ATTR_MAP), g.map);
        ASSERT_NE(attr_get(g.gate, ATTR_STEP), 0);
        ASSERT_GE(g.beyond, 0);
        attr_set(g.beyond, ATTR_ACTIVE, 1);
        ASSERT_EQ(attr_get(g.beyond, ATTR_MAP), g.map);
        ASSERT_EQ(attr_get(g.beyond, ATTR_X), g.beyond_x);
        ASSERT_EQ(attr_get(g.beyond, ATTR_Y), g.beyond_y);
        const s32 gx = attr_get(g.gate, ATTR_X), gy = attr_get(g.gate, ATTR_Y);
        const ObjBox gate = box_of(g.gate), beyond = box_of(g.beyond);
        const bool rings = gate.holds(g.beyond_x, g.beyond_y);
        EXPECT_EQ(rings, g.rings_beyond);

        const s32 counter = rand_counter;
        const u32 generator = rt_rand_state;
        if (!rings) {
            const std::vector<MapPoint> round =
                walk_plan(g.from_x, g.from_y, g.beyond_x, g.beyond_y);
            EXPECT_TRUE(round.empty()) << "a way round the gate:" << leg_list(round);
            EXPECT_FALSE(walk_plan(g.from_x, g.from_y, gx, gy).empty()) << "no way up to the gate";
            EXPECT_FALSE(walk_plan(gx, gy, g.beyond_x, g.beyond_y).empty()) << "no way on from it";
        } else {
            EXPECT_FALSE(walk_plan(g.from_x, g.from_y, gx, gy).empty()) << "no way up to the gate";
        }
        if (g.back_x >= 0) {
            EXPECT_FALSE(walk_plan(g.back_x, g.back_y, g.beyond_x, g.beyond_y).empty())
                << "the arrival beyond the gate is shut in";
        }
        EXPECT_EQ(rand_counter, counter);
        EXPECT_EQ(rt_rand_state, generator);

        // The feet stand on every pixel of the gate's box, and on each the gate fires, or the door
        // where its box lies (the scene drawn around it: the hit test looks at what the screen
        // shows).
        change_map(g.map, gx, gy);
        scene_render();
        const u32 mask = walk_masks[attr_get(0, ATTR_PLANE) & 3];
        for (s32 y = gate.top; y < gate.top + gate.h; ++y)
            for (s32 x = gate.left; x < gate.left + gate.w; ++x) {
                if (x < 0 || y < 0) continue; // off the map's edge
                EXPECT_EQ(walkable_at(x, y, mask), 1) << x << ", " << y;
                const s32 hit = hit_test(x, y, TRIG_STEP);
                if (!beyond.holds(x, y) || hit != g.beyond) {
                    EXPECT_EQ(hit, g.gate) << x << ", " << y;
                }
            }
        if (rings) {
            // The door's pixels: where it fires with the gate switched off (a gate deeper than the
            // door is found first on all of them while it is shown, and the door works again
            // once the gate's script has hidden it).
            attr_set(g.gate, ATTR_ACTIVE, 0);
            scene_render();
            std::vector<std::pair<s32, s32>> door;
            for (s32 y = beyond.top; y < beyond.top + beyond.h; ++y)
                for (s32 x = beyond.left; x < beyond.left + beyond.w; ++x)
                    if (hit_test(x, y, TRIG_STEP) == g.beyond) door.emplace_back(x, y);
            attr_set(g.gate, ATTR_ACTIVE, 1);
            scene_render();
            EXPECT_FALSE(door.empty()) << "the door fires nowhere";
            // No ground outside the gate from which a frame's walk lands on the door.
            s32 open = 0;
            std::string first;
            for (const auto& [x, y] : door)
                for (s32 py = y - FRAME_WALK; py <= y + FRAME_WALK; ++py)
                    for (s32 px = x - FRAME_WALK; px <= x + FRAME_WALK; ++px) {
                        const s32 hit = hit_test(px, py, TRIG_STEP);
                        if (hit == g.gate || hit == g.beyond || !walkable_at(px, py, mask))
                            continue;
                        if (open++ == 0)
                            first = "(" + std::to_string(px) + ", " + std::to_string(py) +
                                    ") to (" + std::to_string(x) + ", " + std::to_string(y) + ")";
                    }
            EXPECT_EQ(open, 0) << "a frame's walk onto the door past the gate, first " << first;
            // On the ground the door's mark shows inside the gate's. A gate created shown has its
            // band filled (between the door's box and its ring, level with the door); one created
            // hidden is outlined only, and the door's ring covers most of the outline.
            const auto [dx, dy] = show(beyond.left + beyond.w / 2, beyond.top + beyond.h / 2);
            EXPECT_TRUE(looks(pixel(dx, dy), PLACEHOLDER_DOOR_RGB)) << "the door's mark is hidden";
            if (!gate_hidden) {
                const auto [bx, by] =
                    show(gate.left + PLACEHOLDER_GATE_BAND / 2, beyond.top + beyond.h / 2);
                EXPECT_TRUE(looks(pixel(bx, by), PLACEHOLDER_STEP_RGB))
                    << "the gate's band is unmarked";
            }
        }

        // With the gate off the map's entries are joined, and every place is reached from one of
        // them (the planner looks a few hundred pixels beyond a walk's ends).
        attr_set(g.gate, ATTR_ACTIVE, 0);
        change_map(g.map, g.from_x, g.from_y);
        if (g.back_x >= 0) {
            EXPECT_FALSE(walk_plan(g.from_x, g.from_y, g.back_x, g.back_y).empty())
                << "no way to the arrival beyond the gate";
        }
        s32 places = 0;
        bool gate_seen = false, beyond_seen = false;
        for (const ContentRow& c : rows) {
            if (!creates_an_object(c.row) || c.row.map != g.map) continue;
            EXPECT_TRUE(!walk_plan(g.from_x, g.from_y, c.row.x, c.row.y).empty() ||
                        (g.back_x >= 0 && !walk_plan(g.back_x, g.back_y, c.row.x, c.row.y).empty()))
                << c.table << ": object " << c.row.obj << " at (" << c.row.x << ", " << c.row.y
                << ")";
            places++;
            gate_seen = gate_seen || c.row.obj == g.gate;
            beyond_seen = beyond_seen || c.row.obj == g.beyond;
        }
        // The small house of map 70 holds five objects; the open maps hold many more.
        EXPECT_GE(places, 5);
        EXPECT_TRUE(gate_seen && beyond_seen);
    }
}

// ---- Walking at the areas
// ------------------------------------------------------------------------------

namespace {

// A walk at an area's point starts this far from it, and a pixel further for each of six starts
// (a walking frame's steps are 6 pixels long: the six starts end their last frame at each of the
// places a walk from that side may stop at), in each of eight directions.
constexpr s32 APPROACH = 24, APPROACH_STARTS = 6, APPROACH_FRAMES = 40;
constexpr s32 SIDES[8][2] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};

bool is_area(const WorldRow& r) {
    return r.op == WR_PORTAL || r.op == WR_PORTAL_FIXED || r.op == WR_STEP;
}

} // namespace

// A player who walks at a door or a step area fires it from whichever side he comes: with the
// right button held and the pointer on the area's point, the walk (the field loop's own steps each
// frame: the camera and the pointer's direction, the draw list, the player's frame) stops within
// reach of the point, and the box the placeholder gives the area holds the feet there. Every door,
// portal and step area that a world content row creates on maps 0..255, at its row's point and at
// the places scripts move it to, each alone on its map so that no neighbour is stepped on first.
// The gates laid round a door are walked at through that door (the test above), not at their own
// point.
TEST_F(PlaceholderMapsTest, AWalkAtAnAreaFromAnySideFiresIt) {
    s32 fired = -1;
    const s32 slot = world_script([&] { fired = world_state.event_object; });
    std::vector<WorldRow> areas;
    for (const ContentRow& c : content_rows()) {
        const WorldRow& r = c.row;
        if (!is_area(r) || r.map < 0 || r.map >= PLACEHOLDER_MAP_COUNT) continue;
        bool ring = false;
        for (const PlaceholderGate& g : placeholder_gates())
            ring = ring || (g.rings_beyond && g.map == r.map && g.gate == r.obj);
        if (ring) continue;
        areas.push_back(r);
        for (const WorldAreaMove& move : WORLD_AREA_MOVES)
            if (move.obj == r.obj) {
                areas.push_back(r);
                areas.back().x = move.x;
                areas.back().y = move.y;
            }
    }
    std::stable_sort(areas.begin(), areas.end(),
                     [](const WorldRow& a, const WorldRow& b) { return a.map < b.map; });
    s32 walked = 0, tried = 0;
    for (const WorldRow& r : areas) {
        world_rows_run(&r, 1);
        const s32 obj = r.obj;
        if (world_state.current_map != r.map) change_map(r.map, r.x, r.y);
        attr_set(obj, ATTR_X, r.x);
        attr_set(obj, ATTR_Y, r.y);
        attr_set(obj, ATTR_ACTIVE, 1);
        attr_set(obj, ATTR_EVENT, slot);
        if (attr_get(obj, ATTR_WIDTH) == 0) continue; // no picture: nothing to step on
        for (s32 other = 1; other < OBJECT_COUNT; ++other)
            if (other != obj && attr_get(other, ATTR_MAP) == r.map) attr_set(other, ATTR_ACTIVE, 0);
        attr_set(0, ATTR_TIMER_ON, 0);
        const u32 mask = walk_masks[attr_get(0, ATTR_PLANE) & 3];
        ++tried;
        for (const auto& [dx, dy] : SIDES)
            for (s32 k = 0; k < APPROACH_STARTS; ++k) {
                const s32 sx = r.x + dx * (APPROACH + k), sy = r.y + dy * (APPROACH + k);
                if (sx < 0 || sy < 0 || sx >= PLACEHOLDER_MAP_SIDE || sy >= PLACEHOLDER_MAP_SIDE ||
                    walkable_at(sx, sy, mask) != 1)
                    continue; // off the map, or in a wall
                attr_set(0, ATTR_X, sx);
                attr_set(0, ATTR_Y, sy);
                field_point_x = r.x;
                field_point_y = r.y;
                field_buttons = 2;
                fired = -1;
                for (s32 frame = 0; frame < APPROACH_FRAMES && fired < 0; ++frame) {
                    camera_follow(1);
                    drawlist_build();
                    player_frame(0);
                }
                ++walked;
                EXPECT_EQ(fired, obj)
                    << "map " << r.map << ", object " << obj << " at (" << r.x << ", " << r.y
                    << "): the walk from (" << sx << ", " << sy << ") stopped at ("
                    << attr_get(0, ATTR_X) << ", " << attr_get(0, ATTR_Y) << ")";
            }
        attr_set(obj, ATTR_ACTIVE, 0);
    }
    field_buttons = 0;
    EXPECT_GT(tried, 500);
    EXPECT_GT(walked, tried * 40);
}

// Arriving through a door on another area's box would fire that area at the first step: a door
// would send the player straight back. No door or portal of the world content arrives on the box
// of any door or step area of its destination map (as the placeholder gives it).
TEST_F(PlaceholderMapsTest, NoDoorArrivesOnAnArea) {
    struct Area {
        s32 map, obj;
        ObjBox box;
    };
    std::vector<Area> areas;
    std::vector<WorldRow> doors;
    for (const ContentRow& c : content_rows()) {
        const WorldRow& r = c.row;
        if (!is_area(r) || r.map < 0 || r.map >= PLACEHOLDER_MAP_COUNT) continue;
        if (r.op != WR_STEP) doors.push_back(r);
        world_rows_run(&r, 1);
        if (attr_get(r.obj, ATTR_WIDTH) > 0) areas.push_back({r.map, r.obj, box_of(r.obj)});
    }
    ASSERT_GT(doors.size(), 100u);
    for (const WorldRow& d : doors)
        for (const Area& a : areas)
            EXPECT_FALSE(a.map == d.dest_map && a.box.holds(d.dest_x, d.dest_y))
                << "door " << d.obj << " of map " << d.map << " arrives at (" << d.dest_x << ", "
                << d.dest_y << ") on map " << d.dest_map << " on object " << a.obj;
}
