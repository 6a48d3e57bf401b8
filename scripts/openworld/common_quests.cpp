// Maps 40, 71, 80, 101-103, 110, 130, 251 (the simple common quests): object_event_1600-1603,
// 1605-1617, 1630, 1632-1633, 1640-1641, 1643.
#include "scripts/openworld/common_quests.h"

#include "engine/world/object.h"
#include "scripts/kit/cells.h"
#include "scripts/kit/script_ids.h"
#include "scripts/openworld/townsfolk.h"

#include <array>
#include <iterator>

namespace {

using namespace cell;

// A figure's cycle below goes back to its start once the frame reaches or passes the limit
// (below it for a mirrored figure), with the open world's rest there.

// ---- Figures that only move ------------------------------------------------------------------

// A click on 2300-2303, 2305 and 2314 does nothing at any stage (and none of them changes stage);
// 2306-2313 are not clickable. So all of them are idle rows.
constexpr IdleRow FIGURES[] = {
    {1600, idle_wraps_at_limit(townsfolk_idle(8642, 8658, 2))},
    {1601, idle_wraps_at_limit(townsfolk_idle(-8624, -8642, -2))},
    {1602, idle_wraps_at_limit(townsfolk_idle(8580, 8596, 2))},
    {1603, idle_wraps_at_limit(townsfolk_idle(-8596, -8608, -2))},
    {1605, idle_wraps_at_limit(townsfolk_idle(-7942, -7958, -2))},
    {1606, idle_wraps_at_limit(townsfolk_idle(7974, 7994, 2))},
    {1607, idle_wraps_at_limit(townsfolk_idle(7974, 7994, 2))},
    {1608, idle_wraps_at_limit(townsfolk_idle(7974, 7994, 2))},
    {1609, idle_wraps_at_limit(townsfolk_idle(-7974, -7994, -2))},
    {1610, idle_wraps_at_limit(townsfolk_idle(-7974, -7994, -2))},
    {1611, idle_wraps_at_limit(townsfolk_idle(-7974, -7994, -2))},
    {1612, idle_wraps_at_limit(townsfolk_idle(-7974, -7994, -2))},
    {1613, idle_wraps_at_limit(townsfolk_idle(-7974, -7994, -2))},
    {1614, idle_wraps_at_limit(townsfolk_idle(8976, 9002, 2))},
};

// ---- Talkers and traders ---------------------------------------------------------------------

constexpr Speaker ME = player_at(3);

// clang-format off
constexpr Cell TALK_1615[] = {
    stage(0), run(27344_t, 27353_t, SELF, ME), S(27354_t), to(1),
    stage(1), S(27355_t),
};
constexpr Cell TALK_1616[] = {
    stage(0), run(27340_t, 27343_t, SELF, ME), to(1),
    stage(1), S(27342_t),
};
// The talk opens the catch spot of map 80 (object 2318).
constexpr Cell TALK_1617[] = {
    stage(0), run(27356_t, 27365_t, SELF, ME), show(2318_obj), to(1),
    stage(1), S(27366_t),
};
// Stage 1 is set by the quest of map 110, which also moves the person to map 75.
constexpr Cell TALK_1632[] = {
    stage(0), N(1012_img, 2, 27653_t),
    stage(1), N(1012_img, 3, 28413_t), P(2, 28414_t),
};
// Fifteen of item 2278 in one entry for fifteen of item 2241; fourteen only repeat the request.
constexpr Cell TALK_1640[] = {
    stage(0), run(28270_t, 28275_t, SELF, ME), S(28276_t), to(1),
    stage(1),
        when(has_count(ItemId(TRADE_WANTED_ITEM), TRADE_WANTED_COUNT)),
            S(28278_t), P(3, 28279_t),
            take(ItemId(TRADE_WANTED_ITEM), TRADE_WANTED_COUNT),
            give(ItemId(TRADE_GIVEN_ITEM), TRADE_GIVEN_COUNT), to(2), f(9101_f),
        otherwise(), S(28277_t),
        end(),
    stage(2), S(28281_t),
};
// Item 2375 for fifteen of item 2241; the trader leaves in a fade once it has it.
constexpr Cell TALK_1641[] = {
    stage(0), run(28285_t, 28294_t, SELF, ME), S(28295_t), to(1),
    stage(1),
        when(has_item(ItemId(TRADE_TOKEN_ITEM))),
            S(28297_t), P(3, 28298_t), S(28300_t), fade_hide(),
            take(ItemId(TRADE_TOKEN_ITEM), 1), give(ItemId(TRADE_GIVEN_ITEM), TRADE_GIVEN_COUNT),
        otherwise(), S(28296_t),
        end(),
};
constexpr Cell TALK_1643[] = {stage(0), S(27876_t)};
// clang-format on

// The patrol of map 80: out to (704, 1368) and (310, 1140) and back to its own place, stepping 10
// pixels every 7 frames and resting 200 frames at each point.
constexpr WayPoint PATROL[PATROL_POINTS] = {
    {.x = 974, .y = 1124, .arrive_frame = 0, .arrive_rearm = PATROL_REST},
    {.x = 704, .y = 1368, .arrive_frame = 0, .arrive_rearm = PATROL_REST},
    {.x = 310, .y = 1140, .arrive_frame = 0, .arrive_rearm = PATROL_REST},
    {.x = 704, .y = 1368, .arrive_frame = 0, .arrive_rearm = PATROL_REST},
    {.x = 974, .y = 1124, .arrive_frame = 0, .arrive_rearm = PATROL_REST},
    {.x = 626, .y = 728, .arrive_frame = 0, .arrive_rearm = PATROL_REST},
};

// The talkers of the simple quests (slots 1615-1617 on map 80, 1632 on map 110, 1641 on map 102,
// 1643 on map 103).
constexpr ResidentRow TALKERS[] = {
    {1615,
     {.idle_on = false,
      .idle = {},
      .talk = townsfolk_talk(TALK_1615),
      .walk = {.legs = PATROL, .speed = 10, .rearm = 7}}},
    {1616, {.idle_on = false, .idle = {}, .talk = townsfolk_talk(TALK_1616)}},
    {1617, {.idle_on = false, .idle = {}, .talk = townsfolk_talk(TALK_1617)}},
    {1632, {.idle_on = false, .idle = {}, .talk = townsfolk_talk(TALK_1632)}},
    {1641,
     {.idle_on = true,
      .idle = idle_wraps_at_limit(townsfolk_idle(9131, 9153, 2)),
      .talk = townsfolk_talk(TALK_1641)}},
    {1643,
     {.idle_on = true,
      .idle = idle_wraps_at_limit(townsfolk_idle(38458, 38466, 2)),
      .talk = townsfolk_talk(TALK_1643)}},
};

// The trader of map 40 idles on a range of its stage.
constexpr IdleCycle TRADER_BEFORE =
    idle_wraps_at_limit(townsfolk_idle(9117, 9131, 2)); // stages 0 and 1
constexpr IdleCycle TRADER_AFTER = idle_wraps_at_limit(townsfolk_idle(9101, 9117, 2)); // stage 2
constexpr s32 TRADER_LAST_IDLE_STAGE = 2;
constexpr TalkRow TRADER_TALK = townsfolk_talk(TALK_1640);

} // namespace

// The trader of map 40 (figure 2340): idles by stage and talks through the trade errand.
void object_event_1640() {
    if (script_on(TRIG_TIMER)) {
        const s32 stage = script_stage(script_self());
        if (stage >= 0 && stage < TRADER_LAST_IDLE_STAGE)
            idle_cycle(TRADER_BEFORE);
        else if (stage == TRADER_LAST_IDLE_STAGE)
            idle_cycle(TRADER_AFTER);
    }
    if (script_on(TRIG_CLICK)) talk_run(TRADER_TALK);
}

// ---- Frames ----------------------------------------------------------------------------------

void common_quests_frames(void (*visit)(s32 frame, void* ctx), void* ctx) {
    const FrameVisit v{visit, ctx};
    for (const IdleRow& r : FIGURES) frames_of_cycle(v, r.idle);
    for (const ResidentRow& r : TALKERS) frames_of_resident(v, r);
    frames_of_cycle(v, TRADER_BEFORE);
    frames_of_cycle(v, TRADER_AFTER);
}

// ---- Slots -----------------------------------------------------------------------------------

namespace {
// The inert figures 2330 of map 251 and 2333 of map 110: other scripts show and move them.
void object_event_1630() {}
void object_event_1633() {}

constexpr std::array<ScriptSlot, 3> OWN_SLOTS{
    {{1640, object_event_1640}, {1630, object_event_1630}, {1633, object_event_1633}}};
constexpr auto SLOTS = join_slots(family_slots<FIGURES, run_idle_row>(),
                                  family_slots<TALKERS, run_resident_row>(), OWN_SLOTS);
static_assert(slots_distinct(SLOTS));
constexpr SlotRange COMPLETE[] = {{1600, 1603}, {1605, 1617}, {1630, 1630},
                                  {1632, 1633}, {1640, 1641}, {1643, 1643}};
} // namespace

std::span<const ScriptSlot> common_quests_slots() {
    return SLOTS;
}

ScriptRegion common_quests_region() {
    return {.owner = COMMON_QUESTS_OWNER, .slots = common_quests_slots, .complete = COMPLETE};
}
