// The script slots against every place that names them. Objects name their object-script slot
// in ATTR_EVENT through the world content rows (population, map-episode scenes, open world), the
// scenes' player, the portal makers and the services that pose the player; the calendar names
// its handler slots in the before-turn and after-turn schedules, the outing pools and the place
// pools of a new game. A registered slot that nothing names can never run. Every object-script
// slot that something names is registered, an inert object's slot with a script that does
// nothing, so a slot that nothing holds is a forgotten script and not an intended empty one. The
// calendar's named slots are counted and reported; the calendar ranges listed below must hold a
// handler for every slot named in them.
#include "calendar/calendar_register.h"
#include "data/hub_block.h"
#include "data/scene_rows.h"
#include "data/schedule.h"
#include "data/world_content.h"
#include "engine/world/events.h"
#include "engine/world/object.h"
#include "game/calendar_table.h"
#include "game/game_start.h"
#include "game/makers.h"
#include "game/open_world.h"
#include "scripts/home/pose_families.h"
#include "scripts/scripts_register.h"
#include "tests/support/rules_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace {

// Calendar slots whose every named slot has its handler (slot 0, the first day, runs at turn 0).
constexpr SlotRange COMPLETE_CALENDAR_SLOTS[] = {
    {0, 21},  {24, 25},  {27, 27},   {32, 33},   {38, 40},   {43, 73},
    {75, 78}, {80, 175}, {190, 194}, {196, 198}, {201, 216}, {218, 223},
};

template <size_t N> bool in_ranges(const SlotRange (&ranges)[N], s32 slot) {
    for (const SlotRange& r : ranges)
        if (slot >= r.first && slot <= r.last) return true;
    return false;
}

// Named slot -> the first place that names it.
using Names = std::map<s32, std::string>;

void name_slot(Names& names, s32 slot, const std::string& where) {
    names.emplace(slot, where);
}

void name_rows(const char* table, const WorldRow* rows, size_t count, void* context) {
    Names& names = *static_cast<Names*>(context);
    for (size_t i = 0; i < count; i++) {
        const WorldRow& row = rows[i];
        const std::string where = std::string(table) + " object " + std::to_string(row.obj);
        if (world_row_creates(row))
            name_slot(names, row.event, where);
        else if (row.op == WR_SET && row.event == ATTR_EVENT)
            name_slot(names, row.frame, where + " (set)");
    }
}

Names object_slot_names() {
    Names names;
    world_content_visit(name_rows, &names);
    for (s32 s = 0; s < SCENE_COUNT; s++)
        name_slot(names, scene_descriptor(s).event,
                  std::string("scene ") + scene_descriptor(s).name + " player");
    // A new game makes the player in the arrival scene's slot.
    game_tables_init();
    game_new_world();
    name_slot(names, attr_get(0, ATTR_EVENT), "the new game's player");
    name_slot(names, OPEN_WORLD_PLAYER_EVENT, "the open world's player (the route starts)");
    name_slot(names, PORTAL_EVENT, "make_portal");
    name_slot(names, PORTAL_FIXED_EVENT, "make_portal_fixed");
    // Scripts that hand an object another script while the game runs.
    for (const ScriptRegion& r : script_regions())
        for (const ScheduleWrite& w : r.slot_writes)
            name_slot(names, w.slot, std::string("a run-time write by ") + w.by);
    // The services put the player into these slots (pose_enter): no row names them.
    for (const PoseFamilyRow& p : pose_family_rows()) name_slot(names, p.slot, "pose of a service");
    return names;
}

// Slots that calendar handlers write into the schedule while the game runs (slot, written by).
// The writes of object scripts are stated by their regions (`ScriptRegion::schedule_writes`).
constexpr ScheduleWrite CALENDAR_SCHEDULE_WRITES[] = {
    {124, "the ring-game battle"},
    {133, "slot 132"},
    {134, "slot 133"},
    {135, "slot 216"},
    {136, "slot 027"},
    {137, "slot 136"},
    {154, "slot 192"},
    {157, "slot 194"},
    {158, "slot 044"},
    {175, "slot 211"},
    {191, "slot 152"},
    {196, "slot 125"},
    {210, "slot 208"},
};
// Writes of object scripts whose region is still to be written; each moves into its region's
// declaration with its scripts.
constexpr std::span<const ScheduleWrite> PENDING_SCRIPT_SCHEDULE_WRITES{};

Names calendar_slot_names() {
    init_hub_state();
    Names names;
    name_slot(names, 0, "turn 0");
    auto writes = [&](std::span<const ScheduleWrite> list) {
        for (const ScheduleWrite& w : list)
            name_slot(names, w.slot, std::string("a schedule write by ") + w.by);
    };
    writes(CALENDAR_SCHEDULE_WRITES);
    writes(PENDING_SCRIPT_SCHEDULE_WRITES);
    for (const ScriptRegion& r : script_regions()) writes(r.schedule_writes);
    for (s32 t = 0; t < HUB_TURNS; t++) {
        if (hub_block.turn_events_before[t] >= 0)
            name_slot(names, hub_block.turn_events_before[t], "before turn " + std::to_string(t));
        if (hub_block.turn_events_after[t] >= 0)
            name_slot(names, hub_block.turn_events_after[t], "after turn " + std::to_string(t));
    }
    auto pool = [&](const EventEntry* entries, s32 size, const std::string& where) {
        for (s32 i = 0; i < size; i++)
            if (entries[i].slot >= 0)
                name_slot(names, entries[i].slot, where + " entry " + std::to_string(i));
    };
    pool(hub_block.encounter_pool_a, HUB_POOL_A_SIZE, "pool A");
    pool(hub_block.encounter_pool_b, HUB_POOL_B_SIZE, "pool B");
    pool(hub_block.encounter_pool_c, HUB_POOL_C_SIZE, "pool C");
    for (s32 set = 0; set < HUB_PLACE_SETS; set++)
        for (s32 place = 0; place < HUB_PLACE_POOL_PLACES; place++)
            pool(hub_block.place_events[set][place], HUB_PLACE_POOL_SIZE,
                 "place " + std::to_string(set) + "/" + std::to_string(place));
    return names;
}

std::string slot_list(const std::set<s32>& slots) {
    std::string out;
    for (s32 s : slots) out += (out.empty() ? "" : " ") + std::to_string(s);
    return out;
}

// A new game's world reads its pictures: the engine runs on the placeholder archive.
class SlotNames : public RulesTest {};

TEST_F(SlotNames, EveryNamedObjectScriptSlotIsRegisteredAndEveryRegisteredOneIsNamed) {
    // That no slot is taken twice is checked here over the regions' tables, and where the
    // registries are: ScriptRegistration.EveryScriptTakesItsOwnSlot, ScriptRegions.* and
    // CalendarRegister.*.
    scripts_register_all();
    const Names names = object_slot_names();
    for (const auto& [slot, where] : names)
        EXPECT_TRUE(slot >= 0 && slot < OBJECT_EVENT_COUNT) << where << " names slot " << slot;
    for (const RegionFault& f : script_region_faults(script_regions(), names))
        ADD_FAILURE() << f.text;

    std::set<s32> registered;
    for (const ScriptRegion& r : script_regions())
        for (const ScriptSlot& s : r.slots()) registered.insert(s.slot);
    for (const auto& [slot, where] : names)
        EXPECT_TRUE(registered.contains(slot))
            << where << " names slot " << slot << ", which no region registers";
    std::cout << "[ object slots ] named and registered (" << registered.size()
              << "): " << slot_list(registered) << "\n";
}

// Stretches of slots whose every slot has its script: each slot lies in a complete range of the
// regions and is registered, but for the slots that nothing carries or names, which stay empty.
struct Stretch {
    const char* name;
    std::vector<SlotRange> ranges;
    std::vector<s32> empty; // named by nothing
};

TEST_F(SlotNames, EveryFinishedStretchIsComplete) {
    const Stretch stretches[] = {
        {"home region", {{0, 148}, {1051, 1053}}, {39, 52, 56, 134}},
        {"town A", {{166, 214}, {850, 899}}, {176, 205, 207, 208, 852, 857, 873, 875, 880, 892}},
        // 652: no object of the city carries it and nothing names it.
        {"the city", {{600, 721}}, {638, 640, 652, 682, 690}},
        {"the caves", {{800, 818}, {1047, 1050}}, {}},
        {"the crossing of maps 130-139", {{149, 165}}, {}},
        {"the two camps of maps 61-66", {{1200, 1212}, {1214, 1217}}, {}},
        {"the valley of maps 185-189", {{950, 967}}, {}},
        // 1031: no contestant holds it.
        {"the quiz-maze contest", {{1020, 1046}}, {1031}},
        {"the deadline episode of maps 186 and 173-175",
         {{1213, 1213}, {1218, 1224}, {1241, 1241}},
         {}},
        {"the house of maps 69 and 70", {{1225, 1227}}, {}},
        {"the morning of map 10", {{1000, 1011}}, {}},
        {"the village of maps 80-88 and the floor tiles of maps 90-91",
         {{1228, 1232}, {1243, 1244}},
         {}},
        {"the episode of map 67", {{1233, 1240}, {1242, 1242}}, {}},
        {"the detour of maps 78 and 5", {{1251, 1251}}, {}},
        {"the episodes of maps 94-97, map 192 and map 93", {{1245, 1250}, {1513, 1516}}, {}},
        {"the openings of routes 1, 2 and 3 and the route-3 story",
         {{1301, 1330}},
         {1306, 1316, 1319, 1324, 1325, 1326, 1327, 1328, 1329}},
        {"the route-1 story events",
         {{1644, 1710}},
         {1661, 1662, 1663, 1664, 1665, 1666, 1668, 1669, 1670, 1671, 1672, 1675, 1676,
          1681, 1682, 1683, 1684, 1685, 1686, 1687, 1688, 1689, 1690, 1695, 1696, 1697,
          1698, 1699, 1700, 1701, 1702, 1703, 1704, 1705, 1707, 1708, 1709}},
        // 1472: no object carries it.
        {"the open world's townsfolk, schools and decisions", {{1400, 1499}}, {1472}},
        {"the common quests",
         {{1600, 1643}},
         {1621, 1622, 1623, 1624, 1625, 1626, 1636, 1637, 1638, 1639}},
        {"the recruitable fighters", {{1750, 1754}}, {}},
        // 1503-1505 and 1507: no object carries them.
        {"the fights of maps 100-101 and the episode of maps 71, 72 and 163",
         {{1500, 1512}},
         {1503, 1504, 1505, 1507}},
        // 1805-1812, 1828, 1829 and 1831-1836: no object carries them and nothing names them.
        {"the open world's player, clock, route-2 story, ending, duels and ambush",
         {{1300, 1300}, {1309, 1309}, {1802, 1837}},
         {1805, 1806, 1807, 1808, 1809, 1810, 1811, 1812, 1828, 1829, 1831, 1832, 1833, 1834, 1835,
          1836}},
    };
    std::set<s32> complete, registered;
    for (const ScriptRegion& r : script_regions()) {
        for (const SlotRange& range : r.complete)
            for (s32 slot = range.first; slot <= range.last; ++slot) complete.insert(slot);
        for (const ScriptSlot& s : r.slots()) registered.insert(s.slot);
    }
    for (const Stretch& st : stretches) {
        auto among = [](const std::vector<s32>& list, s32 slot) {
            return std::find(list.begin(), list.end(), slot) != list.end();
        };
        for (const SlotRange& range : st.ranges)
            for (s32 slot = range.first; slot <= range.last; ++slot) {
                if (among(st.empty, slot)) {
                    EXPECT_FALSE(registered.contains(slot))
                        << st.name << ": slot " << slot << " is meant to stay empty";
                    continue;
                }
                EXPECT_TRUE(complete.contains(slot))
                    << st.name << ": slot " << slot << " is in no complete range";
                EXPECT_TRUE(registered.contains(slot))
                    << st.name << ": slot " << slot << " has no script";
            }
    }
}

// The check itself, over a few made-up regions: a slot named in a complete range without a
// script, a slot in two tables, a script nothing names, a range over another region's slot and a
// row outside the table are each reported once; a named slot outside every complete range is
// only pending.
void fake_script() {}
constexpr ScriptSlot FAKE_HALL[] = {{10, fake_script}, {12, fake_script}};
constexpr ScriptSlot FAKE_YARD[] = {{20, fake_script}};
constexpr ScriptSlot FAKE_TWICE[] = {{12, fake_script}};
constexpr ScriptSlot FAKE_OUTSIDE[] = {{OBJECT_EVENT_COUNT, fake_script}};
std::span<const ScriptSlot> fake_hall() {
    return FAKE_HALL;
}
std::span<const ScriptSlot> fake_yard() {
    return FAKE_YARD;
}
std::span<const ScriptSlot> fake_twice() {
    return FAKE_TWICE;
}
std::span<const ScriptSlot> fake_outside() {
    return FAKE_OUTSIDE;
}
constexpr SlotRange HALL_10_12[] = {{10, 12}};
constexpr SlotRange HALL_10_10_12_12[] = {{10, 10}, {12, 12}};
constexpr SlotRange YARD_OVER_HALL[] = {{12, 20}};

TEST(SlotRegionCheck, EachFaultOfAFakeRegionListIsReported) {
    const ScriptRegion hall{.owner = "hall", .slots = fake_hall, .complete = HALL_10_12};
    const ScriptRegion hall_gapped{
        .owner = "hall", .slots = fake_hall, .complete = HALL_10_10_12_12};
    const ScriptRegion yard{.owner = "yard", .slots = fake_yard};
    const ScriptRegion yard_over{.owner = "yard", .slots = fake_yard, .complete = YARD_OVER_HALL};
    const ScriptRegion twice{.owner = "twice", .slots = fake_twice};
    const ScriptRegion outside{.owner = "outside", .slots = fake_outside};
    const Names named_all{{10, "a"}, {12, "b"}, {20, "c"}, {30, "d"}};
    const Names named_gap{{10, "a"}, {11, "the gap's object"}, {12, "b"}, {20, "c"}};
    const Names named_not_yard{{10, "a"}, {12, "b"}};

    struct Fault {
        RegionFaultKind kind;
        s32 slot;
        std::string owner;
        bool operator==(const Fault&) const = default;
    };
    struct Case {
        const char* what;
        std::vector<ScriptRegion> regions;
        Names named;
        std::vector<Fault> faults;
    };
    const Case cases[] = {
        {"clean; 30 is named and pending", {hall, yard}, named_all, {}},
        {"named gap in a complete range",
         {hall, yard},
         named_gap,
         {{REGION_NAMED_EMPTY, 11, "hall"}}},
        {"the same gap outside the declared ranges", {hall_gapped, yard}, named_gap, {}},
        {"a slot in two tables",
         {hall, yard, twice},
         named_all,
         {{REGION_SLOT_TWICE, 12, "twice"}}},
        {"a script nothing names",
         {hall, yard},
         named_not_yard,
         {{REGION_SLOT_UNNAMED, 20, "yard"}}},
        {"a range over another region's slot",
         {hall, yard_over},
         named_all,
         {{REGION_RANGE_FOREIGN, 12, "yard"}}},
        {"a row outside the table",
         {hall, yard, outside},
         named_all,
         {{REGION_SLOT_OUTSIDE, OBJECT_EVENT_COUNT, "outside"}}},
    };
    for (const Case& c : cases) {
        std::vector<Fault> got;
        for (const RegionFault& f : script_region_faults(c.regions, c.named)) {
            got.push_back({f.kind, f.slot, f.owner});
            EXPECT_NE(f.text.find(f.owner), std::string::npos) << f.text;
        }
        EXPECT_EQ(got, c.faults) << c.what;
    }
    // The report names the slot's script as the object scripts are named.
    const std::vector<RegionFault> gap = script_region_faults(std::vector{hall, yard}, named_gap);
    ASSERT_EQ(gap.size(), 1u);
    EXPECT_NE(gap[0].text.find("the gap's object names object_event_0011"), std::string::npos)
        << gap[0].text;
}

TEST_F(SlotNames, EveryCalendarSlotIsNamedAndTheCompleteRangesAreRegistered) {
    calendar_register_all();
    const Names names = calendar_slot_names();
    for (const auto& [slot, where] : names) {
        EXPECT_TRUE(slot >= 0 && slot < CALENDAR_EVENT_COUNT) << where << " names slot " << slot;
        EXPECT_EQ(calendar_slot_reserved_empty(slot), 0)
            << where << " names slot " << slot << ", which stays empty for good";
    }
    std::set<s32> named_registered, named_missing;
    for (const auto& [slot, where] : names) {
        if (calendar_event_owner(slot) != nullptr) {
            named_registered.insert(slot);
            continue;
        }
        named_missing.insert(slot);
        EXPECT_FALSE(in_ranges(COMPLETE_CALENDAR_SLOTS, slot))
            << where << " names slot " << slot << ", in a complete range, with no handler";
    }
    // Tests borrow only the slots that stay empty, so every other owned slot is the game's.
    for (s32 s = 0; s < CALENDAR_EVENT_COUNT; s++)
        if (calendar_event_owner(s) != nullptr && calendar_slot_reserved_empty(s) == 0) {
            EXPECT_TRUE(names.contains(s)) << calendar_event_owner(s) << " registers slot " << s
                                           << ", which no schedule, pool or place entry names";
        }
    std::cout << "[ calendar slots ] named and registered (" << named_registered.size()
              << "): " << slot_list(named_registered) << "\n"
              << "[ calendar slots ] named, not yet registered: " << named_missing.size() << "\n";
}

} // namespace
