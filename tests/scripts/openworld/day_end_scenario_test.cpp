// The open world's day ending while a service of the home region holds the player in its pose,
// headless on the placeholder archive by real input in the real field loop: route 1 started as
// the calendar starts it, the player at a service of area 1 (the bath and the seat of map 10, the
// practice spot of map 12, the dining table of map 22, the served table of map 21), the service
// taken by clicks on it and on its choice rows, the clock running into 15:00 while he is held, and
// then, at home on map 26 the next morning, a walk with the right button held.
#include "data/shops.h"
#include "engine/world/field.h"
#include "engine/world/object.h"
#include "engine/world/staging.h"
#include "engine/world_state.h"
#include "game/open_world.h"
#include "game/player.h"
#include "platform/harness.h"
#include "scripts/openworld/day_end.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/fakes.h"
#include "tests/support/scenario_game.h"
#include "tests/support/world_harness.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr s32 WATCHER = 4094; // a test object whose timer runs every frame on any map
constexpr s32 AREA_HOME_REGION = 1;
constexpr s32 NIGHT_MAP = 26, NIGHT_X = 250, NIGHT_Y = 315; // area 1's home for the night
constexpr s32 WALK_FRAMES = 60;
constexpr s32 WALKED_AT_LEAST = 40; // pixels: a walk of sixty frames goes much farther

// A service as the player finds it: where he stands, the figure he clicks, the rows he picks,
// and the clock when he clicks (the day ends at 15:00; a minute is thirty frames).
struct Service {
    const char* name;
    s32 map, x, y;
    s32 figure;
    std::vector<s32> answers;
    s32 minute;                   // of hour 14
    s32 held_in;                  // the player's script slot while held at the end of the day
    std::vector<s32> free_stages; // objects whose stage is 0 again once he has been let go
};

void PrintTo(const Service& s, std::ostream* os) {
    *os << s.name;
}

// The player's part, one step a frame.
struct Watch {
    enum Step { CLICK, DAY, WALK, DONE } step = CLICK;
    s32 frames = 0;
    s32 walk_frame = 0;
    bool held = false;  // posed on the last frame of the day
    s32 held_slot = -1; // his script slot then
    s32 woke_map = -1;  // where the next day starts
    s32 woke_x = 0, woke_y = 0;
    bool woke_posed = false;
};
Watch watch;
const Service* service = nullptr;

void watcher() {
    attr_set(WATCHER, ATTR_TIMER, 1);
    ++watch.frames;
    switch (watch.step) {
    case Watch::CLICK:
        world_click_map(attr_get(service->figure, ATTR_X), attr_get(service->figure, ATTR_Y) - 10);
        watch.step = Watch::DAY;
        return;
    case Watch::DAY:
        if (world_state.day == 1) {
            watch.held = attr_get(0, ATTR_TIMER_ON) == 1;
            watch.held_slot = attr_get(0, ATTR_EVENT);
            return;
        }
        watch.woke_map = attr_get(0, ATTR_MAP);
        watch.woke_x = attr_get(0, ATTR_X);
        watch.woke_y = attr_get(0, ATTR_Y);
        watch.woke_posed = attr_get(0, ATTR_TIMER_ON) == 1;
        watch.step = Watch::WALK;
        watch.walk_frame = watch.frames;
        world_hold_right_toward(NIGHT_X + 300, NIGHT_Y, WALK_FRAMES);
        return;
    case Watch::WALK:
        if (watch.frames - watch.walk_frame < WALK_FRAMES + 5) return;
        watch.step = Watch::DONE;
        world_state.field_active = 0;
        return;
    case Watch::DONE:
        return;
    }
}

class DayEndScenario : public ::testing::TestWithParam<Service> {
  protected:
    void SetUp() override {
        scenario_new_game(60 * 60 * 1000, 8000);
        watch = {};
        service = &GetParam();
    }
    void TearDown() override { scenario_end(); }
    HarnessTempDir dir;
};

TEST_P(DayEndScenario, AServicesPoseHeldAtTheDayEndIsLeftAndTheNextMorningHeWalks) {
    const Service& s = GetParam();
    // Route 1 as the calendar's end starts it (its clock object included), without its loop.
    {
        const FakeSeam no_loop(open_world_field_loop_seam, [] {});
        open_world_start(1);
    }
    ASSERT_EQ(world_state.day, 1);
    // Through the home region's door onto the service's map, beside the service.
    change_map(s.map, s.x, s.y);
    world_state.current_map = u16(s.map);
    player_record.area = AREA_HOME_REGION;
    player_record.fullness = 0; // the tables serve an empty stomach
    player_record.money = 1000; // more than any dish or practice costs
    world_state.hour = 14;
    world_state.minute = u8(s.minute);

    const s32 slot = world_script(watcher);
    world_place_object(WATCHER, s.map, 0, 0, 0, slot, 0);
    world_arm_timer(WATCHER, 1, true);
    dialog_answers(s.answers); // every other box waits for a click
    const WorldRun run = world_run_field(2000);

    ASSERT_TRUE(run.ended);
    EXPECT_FALSE(run.watchdog);
    EXPECT_FALSE(run.budget_spent);
    ASSERT_EQ(watch.step, Watch::DONE) << "stopped at step " << watch.step;
    EXPECT_EQ(dialog_answers_left(), 0u);
    ASSERT_TRUE(watch.held) << "the day ended with the player not held";
    EXPECT_EQ(watch.held_slot, s.held_in);

    EXPECT_EQ(world_state.day, 2);
    EXPECT_EQ(watch.woke_map, NIGHT_MAP);
    EXPECT_EQ(watch.woke_x, NIGHT_X);
    EXPECT_EQ(watch.woke_y, NIGHT_Y);
    EXPECT_FALSE(watch.woke_posed) << "the pose went home with him";
    const s32 walked =
        std::abs(attr_get(0, ATTR_X) - watch.woke_x) + std::abs(attr_get(0, ATTR_Y) - watch.woke_y);
    EXPECT_GE(walked, WALKED_AT_LEAST) << "he could not walk at home";
    EXPECT_EQ(attr_get(0, ATTR_TIMER_ON), 0);
    for (const s32 obj : s.free_stages) EXPECT_EQ(attr_get(obj, ATTR_VAR_A), 0) << obj;
}

// clang-format off
const Service SERVICES[] = {
    {"bath", 10, 2422, 1331, 83, {0}, 58, 41, {83}},
    {"seat", 10, 2477, 1076, 11, {0}, 58, 88, {11}},
    {"practice", 12, 365, 260, 165, {0, 0}, 58, 74, {165}},
    // Ordered just before 15:00, the dish has not come when the day ends; ordered earlier, it is
    // being eaten.
    {"dining, waiting", 22, 294, 350, 166, {0, 0}, 59, 0, {166}},
    {"dining, eating", 22, 294, 350, 166, {0, 0}, 56, 76, {166}},
    {"served table, waiting", 21, 181, 315, 177, {0}, 59, 0, {177}},
    {"served table, eating", 21, 181, 315, 177, {0}, 56, 86, {177}},
};
// clang-format on

std::string service_name(const ::testing::TestParamInfo<Service>& info) {
    std::string n;
    for (const char* c = info.param.name; *c != '\0'; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) n += *c;
    return n;
}

INSTANTIATE_TEST_SUITE_P(Services, DayEndScenario, ::testing::ValuesIn(SERVICES), service_name);

} // namespace
