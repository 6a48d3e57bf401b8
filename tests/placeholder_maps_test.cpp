// The placeholder maps as a player sees them: the doors, portals and step areas that the new
// game's world puts on the home map are marked on the ground where the player's feet fire them,
// and the arrows near where the new game leaves the player lead to the step area that starts
// the opening. On the maps of the shaped gates the walk planner finds no way past a gate but over
// it, and still reaches every place the world content puts on those maps.
#include "tools/placeholder_maps.h"

#include "data/world_content.h"
#include "engine/blit.h"
#include "engine/math.h"
#include "engine/screen.h"
#include "engine/world/object.h"
#include "engine/world/scene.h"
#include "engine/world/staging.h"
#include "engine/world/walk.h"
#include "engine/world/zone.h"
#include "engine/world_state.h"
#include "game/makers.h"
#include "game/world_rows.h"
#include "tests/hub_fixture.h"
#include "tests/walk_plan.h"
#include "tools/placeholder_gates.h"

#include <cmath>
#include <cstdlib>
#include <string>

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

} // namespace

// For every shaped gate: the gate (made by its own content row, switched on) is the only way
// from where the player comes onto the map to the place beyond it. The planner finds no way there
// that keeps off the gate, and finds one up to the gate and on from it; every pixel of the gate's
// box is ground the feet stand on and fire it from. The walls close no place off: with the gate
// switched off (as on the days it is not there, or once it has been passed), the planner reaches
// the point of every object that any world content row puts on the map (the population, the
// episodes' scenes, the open world). Planning reads the ground without touching what the game's
// random draws read.
TEST_F(PlaceholderMapsTest, AShapedGateIsTheOnlyWayPastAndClosesNoPlaceOff) {
    const std::vector<ContentRow> rows = content_rows();
    ASSERT_FALSE(placeholder_gates().empty());
    for (const PlaceholderGate& g : placeholder_gates()) {
        SCOPED_TRACE(g.what);
        for (const ContentRow& c : rows)
            if (creates_an_object(c.row) && (c.row.obj == g.gate || c.row.obj == g.beyond) &&
                c.row.map == g.map)
                world_rows_run(&c.row, 1);
        change_map(g.map, g.from_x, g.from_y);
        attr_set(g.gate, ATTR_ACTIVE, 1);
        ASSERT_EQ(attr_get(g.gate, ATTR_MAP), g.map);
        ASSERT_NE(attr_get(g.gate, ATTR_STEP), 0);
        if (g.beyond >= 0) {
            attr_set(g.beyond, ATTR_ACTIVE, 1);
            ASSERT_EQ(attr_get(g.beyond, ATTR_X), g.beyond_x);
            ASSERT_EQ(attr_get(g.beyond, ATTR_Y), g.beyond_y);
        }
        const s32 gx = attr_get(g.gate, ATTR_X), gy = attr_get(g.gate, ATTR_Y);

        const s32 counter = rand_counter;
        const u32 generator = rt_rand_state;
        const std::vector<MapPoint> round = walk_plan(g.from_x, g.from_y, g.beyond_x, g.beyond_y);
        EXPECT_TRUE(round.empty()) << "a way round the gate:" << leg_list(round);
        EXPECT_FALSE(walk_plan(g.from_x, g.from_y, gx, gy).empty()) << "no way up to the gate";
        EXPECT_FALSE(walk_plan(gx, gy, g.beyond_x, g.beyond_y).empty()) << "no way on from it";
        EXPECT_EQ(rand_counter, counter);
        EXPECT_EQ(rt_rand_state, generator);

        // The feet stand on every pixel of the gate's box, and on each the gate fires (the scene
        // drawn around it: the hit test looks at what the screen shows).
        change_map(g.map, gx, gy);
        scene_render();
        const s32 w = attr_get(g.gate, ATTR_WIDTH), h = attr_get(g.gate, ATTR_HEIGHT);
        const s32 left = gx - sign_extended(attr_get(g.gate, ATTR_HOT_X));
        const s32 top = gy - sign_extended(attr_get(g.gate, ATTR_HOT_Y));
        const u32 mask = walk_masks[attr_get(0, ATTR_PLANE) & 3];
        for (s32 y = top; y < top + h; ++y)
            for (s32 x = left; x < left + w; ++x) {
                EXPECT_EQ(walkable_at(x, y, mask), 1) << x << ", " << y;
                EXPECT_EQ(hit_test(x, y, TRIG_STEP), g.gate) << x << ", " << y;
            }

        attr_set(g.gate, ATTR_ACTIVE, 0);
        change_map(g.map, g.from_x, g.from_y);
        s32 places = 0;
        for (const ContentRow& c : rows) {
            if (!creates_an_object(c.row) || c.row.map != g.map) continue;
            const std::vector<MapPoint> legs = walk_plan(g.from_x, g.from_y, c.row.x, c.row.y);
            EXPECT_FALSE(legs.empty()) << c.table << ": object " << c.row.obj << " at (" << c.row.x
                                       << ", " << c.row.y << ")";
            places++;
        }
        EXPECT_GT(places, 5);
    }
}
