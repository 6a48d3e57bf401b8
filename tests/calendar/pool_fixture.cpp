/*
 * Stands in for the meal, ring, aim and field-loop code that calendar handlers launch, so a test
 * can see how they were called and choose what comes back. The fakes write to file-level counters
 * and logs, which the fixture's accessors read and SetUp resets. Separately, a test takes a pool
 * snapshot, runs a handler, then asks for the changes as short strings. A scripted clicker plays
 * the sum-guess screen from the harness's present callback.
 */
#include "tests/calendar/pool_fixture.h"

#include "calendar/calendar_run.h"
#include "calendar/pool_b_events.h"
#include "calendar/pool_routines.h"
#include "engine/world/field.h"
#include "engine/world_state.h"
#include "game/game_run.h"
#include "game/hub.h"
#include "game/launch.h"
#include "game/player.h"
#include "game/scenes.h"
#include "minigames/aim.h"
#include "platform/harness.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/fakes.h"

namespace {

s32 meal_calls = 0;
std::vector<std::vector<s32>> ring_calls, aim_calls;
std::function<void()> ring_effect, loop_effect;
s32 aim_score = 0, aim_target_result = 0;
s32 loops = 0;
PlayerRecord new_player;
HubBlock new_hub;

void fake_meal() {
    ++meal_calls;
}

void fake_ring(s32 a1, s32 a2, s32 a3, s32 a4, s32 a5, s32 a6, s32 a7, s32 a8) {
    // Logged before the effect runs, so an effect that reads ring_games() already finds this call
    // in it.
    ring_calls.push_back({a1, a2, a3, a4, a5, a6, a7, a8});
    if (ring_effect) ring_effect();
}

void fake_aim(s32 mode, s32 coach, s32 slots, s32 kind, s32 skill, s32 score) {
    aim_calls.push_back({mode, coach, slots, kind, skill, score});
    // This game returns nothing; its score reaches the caller through turn_done, whereas
    // fake_aim_target hands back a return value. Both append to aim_calls, so the log keeps their
    // relative order.
    player_record.turn_done = aim_score;
}

s32 fake_aim_target(s32 mode, s32 coach, s32 slots, s32 kind, s32 a5, s32 a6) {
    aim_calls.push_back({mode, coach, slots, kind, a5, a6});
    return aim_target_result;
}

void fake_field_loop() {
    ++loops;
    if (loop_effect) loop_effect();
}

// Compares only slot and on, so a change in another field goes unreported. The now array must hold
// at least before.size() entries.
void add_changes(std::vector<std::string>& out, const char* name,
                 const std::vector<EventEntry>& before, const EventEntry* now) {
    for (size_t k = 0; k < before.size(); ++k) {
        const EventEntry& b = before[k];
        const EventEntry& n = now[k];
        if (b.slot == n.slot && b.on == n.on) continue;
        const std::string where = name + std::to_string(k);
        // An entry whose slot becomes -1 reads "A3 empty" whatever its on value; other changes
        // report the new on value, as in "A3 on", even if only the slot changed.
        if (n.slot == -1 && b.slot != -1)
            out.push_back(where + " empty");
        else
            out.push_back(where + (n.on == 1 ? " on" : n.on == 0 ? " off" : " other"));
    }
}

} // namespace

PoolSnapshot pool_snapshot() {
    const HubBlock& h = hub_block;
    PoolSnapshot s;
    s.a.assign(h.encounter_pool_a, h.encounter_pool_a + HUB_POOL_A_SIZE);
    s.b.assign(h.encounter_pool_b, h.encounter_pool_b + HUB_POOL_B_SIZE);
    s.c.assign(h.encounter_pool_c, h.encounter_pool_c + HUB_POOL_C_SIZE);
    s.place.assign(h.place_events[0][0], h.place_events[0][0] + HUB_PLACE_POOL_SIZE);
    return s;
}

std::vector<std::string> pool_changes(const PoolSnapshot& before) {
    const HubBlock& h = hub_block;
    std::vector<std::string> out;
    add_changes(out, "A", before.a, h.encounter_pool_a);
    add_changes(out, "B", before.b, h.encounter_pool_b);
    add_changes(out, "C", before.c, h.encounter_pool_c);
    add_changes(out, "P0.0.", before.place, h.place_events[0][0]);
    return out;
}

void PoolHandlerTest::SetUp() {
    CalendarHandlerTest::SetUp();
    // Captured after the base SetUp and before fresh(), which copies both back.
    new_player = player_record;
    new_hub = hub_block;
    fresh();
    meal_calls = 0;
    ring_calls.clear();
    aim_calls.clear();
    // Effects may capture locals of an earlier test, so they must not carry over.
    ring_effect = nullptr;
    loop_effect = nullptr;
    aim_score = 0;
    aim_target_result = 0;
    loops = 0;
    fake_launch<fake_meal>(SCREEN_MEAL);
    fake_launch<fake_ring>(GAME_LIGHT_RING);
    fake_launch<fake_aim>(GAME_AIM);
    fake_launch<fake_aim_target>(GAME_AIM_TARGET);
    fake_seam(scene_field_loop_seam, fake_field_loop);
}

void PoolHandlerTest::TearDown() {
    sum_guess_plan_stop();
    CalendarHandlerTest::TearDown();
}

// Can be called again within a test to restart from the saved state; call logs, effects and preset
// results are kept.
void PoolHandlerTest::fresh() {
    player_record = new_player;
    hub_block = new_hub;
    player_record.social_aptitude = 0; // affection gains exactly as given
    world_state.field_active = 0;
    game_run.hub_restart = -1;
}

std::vector<s32> PoolHandlerTest::steps_from(size_t mark) {
    return texts_and_travels_from(mark, TRAVEL);
}

s32 PoolHandlerTest::meals() {
    return meal_calls;
}
const std::vector<std::vector<s32>>& PoolHandlerTest::ring_games() {
    return ring_calls;
}
const std::vector<std::vector<s32>>& PoolHandlerTest::aim_games() {
    return aim_calls;
}
void PoolHandlerTest::on_ring_game(std::function<void()> f) {
    ring_effect = std::move(f);
}
void PoolHandlerTest::next_aim_score(s32 score) {
    aim_score = score;
}
void PoolHandlerTest::next_aim_target(s32 result) {
    aim_target_result = result;
}
void PoolHandlerTest::on_field_loop(std::function<void()> f) {
    loop_effect = std::move(f);
}
s32 PoolHandlerTest::field_loops() {
    return loops;
}

namespace {
std::vector<s32> planned;
size_t planned_next = 0;
} // namespace

void sum_guess_plan(std::vector<s32> buttons) {
    planned = std::move(buttons);
    planned_next = 0;
    harness_on_present([](const u16*, u64) {
        // Waits until the screen accepts a pick and earlier input is consumed, so each planned
        // button gets its own click.
        if (!calendar_run.sum_guess_state.picking || harness_pending_input() != 0) return;
        if (planned_next >= planned.size()) return;
        const s32 b = planned[planned_next++];
        // Buttons count from 0 along rows: an index equal to the column count gives remainder 0
        // and quotient 1, the first button of the second row.
        const s32 x = SUM_GUESS_BUTTON_X + SUM_GUESS_BUTTON_DX * (b % SUM_GUESS_BUTTON_COLUMNS);
        const s32 y = SUM_GUESS_BUTTON_Y + SUM_GUESS_BUTTON_DY * (b / SUM_GUESS_BUTTON_COLUMNS);
        harness_click(x + SUM_GUESS_BUTTON_W / 2, y + SUM_GUESS_BUTTON_H / 2);
    });
}

void sum_guess_plan_stop() {
    harness_on_present(nullptr);
}
