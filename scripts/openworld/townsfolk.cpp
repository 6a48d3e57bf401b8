// Maps 6-7, 10, 54, 63-64, 74-75, 93-95, 101-102, 121, 145, 164, 174, 176, 183, 186, 195, 206 (the
// ordinary townsfolk): object_event_1400-1402, 1404-1414, 1416-1417, 1419-1427, 1429, 1431-1432,
// 1434, 1437-1448, 1463-1468, 1470-1471, 1474-1477, 1479-1480, 1483-1496, 1499.
#include "scripts/openworld/townsfolk.h"

#include <array>

namespace {

using namespace cell;

// ---- Row builders ---------------------------------------------------------------------------

// A mirrored cycle: frames -first..-last stepping down.
constexpr IdleCycle mirrored(s32 first, s32 last, bool frozen = false) {
    return townsfolk_idle(-first, -last, -2, frozen);
}
// A cycle with the remark of a call-out at one of its frames (floated while the player is on the
// figure's map).
constexpr IdleCycle calling(IdleCycle c, s32 frame, s32 text, s32 dx) {
    return idle_remark(c, frame, text, dx, TOWNSFOLK_REMARK_DY, TOWNSFOLK_REMARK_MS);
}
// An idling figure; with cells, a talker that idles. A click without cells does nothing.
constexpr Resident idler(IdleCycle c, Checked<Cell> cells = {}) {
    Resident r{};
    r.idle_on = true;
    r.idle = c;
    r.talk = townsfolk_talk(cells);
    return r;
}
// A figure without a timer part: a still talker, or with no cells a script that does nothing.
constexpr Resident still(Checked<Cell> cells = {}) {
    Resident r{};
    r.talk = townsfolk_talk(cells);
    return r;
}
// A walker over its legs (leg 0 first), with or without a talk.
constexpr Resident walker(std::span<const WayPoint> legs, Checked<Cell> cells = {}) {
    Resident r{};
    r.talk = townsfolk_talk(cells);
    r.walk.legs = legs;
    r.walk.speed = TOWNSFOLK_WALK_SPEED;
    r.walk.rearm = TOWNSFOLK_WALK_REARM;
    return r;
}

// ---- Talks ----------------------------------------------------------------------------------

// clang-format off
constexpr Cell TALK_1416[] = {stage(0), N(1003_img, 2, 27051_t)};
constexpr Cell TALK_1417[] = {stage(0), N(1002_img, 2, 27051_t)};
constexpr Cell TALK_1419[] = {
    stage(0), N(1010_img, 3, 27218_t),
    stage(1), N(1010_img, 3, 27226_t),
    stage(2), N(1010_img, 3, 27249_t),
    stage(3), N(1010_img, 3, 27600_t),
};
constexpr Cell TALK_1427[] = {stage(0), N(1009_img, 2, 27710_t)};
constexpr Cell TALK_1429[] = {stage(0), N(1150_img, 2, 26623_t)};
constexpr Cell TALK_1431[] = {stage(0), N(1153_img, 2, 26623_t)};
constexpr Cell TALK_1432[] = {stage(0), N(1202_img, 2, 26623_t)};
constexpr Cell TALK_1434[] = {stage(0), N(1148_img, 2, 26623_t)};
constexpr Cell TALK_1437[] = {
    stage(0), N(1036_img, 3, 28410_t),
    stage(1), N(1036_img, 3, 28415_t), set_flag(42_flag, 1),
};
constexpr Cell TALK_1438[] = {
    stage(0), N(1039_img, 3, 28409_t),
    stage(1), N(1039_img, 3, 28411_t), P(2, 28412_t),
};
constexpr Cell TALK_1441[] = {
    stage(0), run(28420_t, 28425_t, person_at(1028_img, 3), player_at(2)),
        N(1028_img, 3, 28426_t), to(1), set_flag(43_flag, 1),
    stage(1), N(1028_img, 3, 28427_t),
};
constexpr Cell TALK_1442[] = {
    stage(0), N(1026_img, 3, 28428_t), P(2, 28429_t), N(1026_img, 3, 28430_t), to(1),
    stage(1), N(1026_img, 3, 28431_t),
    stage(2), N(1026_img, 3, 19325_t),
};
constexpr Cell TALK_1465[] = {
    stage(0), N(1166_img, 2, 26606_t),
    stage(1), N(1166_img, 2, 29352_t),
};
constexpr Cell TALK_1466[] = {
    stage(0), N(1167_img, 2, 26606_t),
    stage(1), N(1167_img, 2, 29352_t),
};
constexpr Cell TALK_1467[] = {
    stage(0), N(1055_img, 2, 26605_t),
    stage(1), N(1055_img, 2, 29352_t),
};
constexpr Cell TALK_1468[] = {
    stage(0), P(3, 26607_t), N(1165_img, 2, 26608_t),
    stage(1), N(1165_img, 2, 29351_t),
};
constexpr Cell TALK_1470[] = {
    stage(0), run(26613_t, 26618_t, player_at(3), person_at(1120_img, 2)), P(3, 26619_t), to(1),
    stage(1), P(3, 26619_t),
    stage(2), N(1120_img, 2, 18973_t),
};
constexpr Cell TALK_1471[] = {
    stage(0), N(1121_img, 2, 26626_t),
    stage(1), N(1121_img, 2, 18973_t),
};
constexpr Cell TALK_1474[] = {
    stage(0), S(26850_t),
    stage(1), P(3, 26851_t), S(26852_t), P(3, 26853_t), S(26854_t),
};
constexpr Cell TALK_1490[] = {
    stage(0), N(1162_img, 3, 28386_t),
    stage(1), N(1162_img, 3, 26659_t),
    stage(2), N(1162_img, 3, 19454_t),
};
constexpr Cell TALK_1491[] = {
    stage(0), N(1078_img, 3, 26609_t),
    stage(1), N(1078_img, 3, 19453_t),
};
constexpr Cell TALK_1492[] = {stage(0), N(1138_img, 3, 29430_t)};
// clang-format on

// ---- Legs -----------------------------------------------------------------------------------

// Leg 1 ends at the creation place, except for 1471, which starts at its leg 0.
constexpr WayPoint LEGS_1445[] = {{544, 1452}, {262, 1342}};
constexpr WayPoint LEGS_1446[] = {{148, 1378}, {448, 1550}};
constexpr WayPoint LEGS_1447[] = {{1196, 1040}, {982, 932}};
constexpr WayPoint LEGS_1448[] = {{1020, 468}, {900, 400}};
constexpr WayPoint LEGS_1466[] = {{1023, 794}, {898, 720}};
constexpr WayPoint LEGS_1467[] = {{920, 619}, {1050, 570}};
constexpr WayPoint LEGS_1471[] = {{392, 303}, {456, 335}};
constexpr WayPoint LEGS_1488[] = {{550, 770}, {410, 800}};
constexpr WayPoint LEGS_1489[] = {{588, 998}, {468, 884}};

// ---- The rows -------------------------------------------------------------------------------

// The open world's townsfolk, one row a slot (1400-1499, less the
// decisions' own): residents, walkers and idlers that
// talk by their stage.
constexpr ResidentRow ROWS[] = {
    // Map 94: created clickable, but a click does nothing.
    {1400, idler(townsfolk_idle(7300, 7320))},
    {1401, idler(mirrored(7300, 7320))},
    {1402, idler(mirrored(7300, 7320))},
    // Map 95: the call-outs, the idlers, the dead clicks and a talker.
    {1404, idler(calling(mirrored(7550, 7576), -7560, 26445, -32))},
    {1405, idler(calling(townsfolk_idle(7578, 7604), 7580, 26446, -64))},
    {1406, idler(townsfolk_idle(7578, 7604))},
    {1407, idler(calling(townsfolk_idle(7578, 7604), 7580, 26447, -64))},
    {1408, idler(townsfolk_idle(7578, 7604))},
    {1409, idler(townsfolk_idle(7578, 7604))},
    {1410, idler(calling(townsfolk_idle(7578, 7604), 7580, 26446, -64))},
    {1411, idler(townsfolk_idle(7450, 7498))},
    {1412, idler(mirrored(7450, 7498))},
    {1413, idler(townsfolk_idle(7500, 7534))},
    {1414, idler(mirrored(7500, 7534))},
    {1416, idler(mirrored(7610, 7628), TALK_1416)},
    // Map 195, map 206 (the frozen talker) and the dead click of map 93.
    {1417, idler(mirrored(7378, 7402), TALK_1417)},
    {1419, idler(townsfolk_idle(7650, 7664, 2, true), TALK_1419)},
    {1420, idler(townsfolk_idle(7666, 7682))},
    // Map 93 (the route-2 opening's crowd), then map 176's frozen figure.
    {1421, idler(townsfolk_idle(8532, 8546))},
    {1422, idler(townsfolk_idle(8532, 8546))},
    {1423, idler(townsfolk_idle(8532, 8546))},
    {1424, idler(townsfolk_idle(8532, 8546))},
    {1425, idler(mirrored(8532, 8546))},
    {1426, idler(mirrored(8532, 8546))},
    {1427, idler(townsfolk_idle(8882, 8888, 2, true), TALK_1427)},
    // Maps 6 and 7, shown on route 1; 1434 steps one frame at a time.
    {1429, idler(mirrored(8010, 8016), TALK_1429)},
    {1431, idler(mirrored(8044, 8050), TALK_1431)},
    {1432, idler(townsfolk_idle(8132, 8142), TALK_1432)},
    {1434, idler(townsfolk_idle(8760, 8770, 1), TALK_1434)},
    // Maps 75 and 74.
    {1437, idler(mirrored(7792, 7804), TALK_1437)},
    {1438, still(TALK_1438)},
    {1439, idler(townsfolk_idle(7868, 7896))},
    {1440, idler(mirrored(7868, 7896))},
    // Map 174: 1441 and 1442 stand on one place; 1443 and 1444 are spoken through.
    {1441, still(TALK_1441)},
    {1442, still(TALK_1442)},
    {1443, still()},
    {1444, still()},
    // Map 186's walkers.
    {1445, walker(LEGS_1445)},
    {1446, walker(LEGS_1446)},
    {1447, walker(LEGS_1447)},
    {1448, walker(LEGS_1448)},
    // Map 10 and map 54.
    {1463, idler(mirrored(8714, 8740))},
    {1464, idler(townsfolk_idle(8714, 8740))},
    {1465, idler(townsfolk_idle(8084, 8098), TALK_1465)},
    {1466, walker(LEGS_1466, TALK_1466)},
    {1467, walker(LEGS_1467, TALK_1467)},
    {1468, idler(townsfolk_idle(8166, 8184), TALK_1468)},
    // Map 121.
    {1470, still(TALK_1470)},
    {1471, walker(LEGS_1471, TALK_1471)},
    // Map 102.
    {1474, idler(townsfolk_idle(7994, 8008), TALK_1474)},
    {1475, idler(mirrored(7994, 8008))},
    // Map 183: two idlers and two figures spoken through.
    {1476, idler(mirrored(8396, 8426))},
    {1477, idler(mirrored(8492, 8512))},
    {1479, still()},
    {1480, still()},
    // Maps 64 and 63: 1483 shares its place with another clickable figure.
    {1483, still()},
    {1484, still()},
    {1485, still()},
    {1486, still()},
    {1487, still()},
    {1488, walker(LEGS_1488)},
    {1489, walker(LEGS_1489)},
    // Maps 145 and 164.
    {1490, idler(mirrored(8514, 8530), TALK_1490)},
    {1491, idler(mirrored(8186, 8200), TALK_1491)},
    {1492, idler(mirrored(8428, 8446), TALK_1492)},
    {1493, idler(mirrored(8202, 8228))},
    {1494, idler(mirrored(8202, 8228))},
    {1495, idler(townsfolk_idle(8202, 8228))},
    {1496, idler(townsfolk_idle(8230, 8254))},
    // Map 101, route 1 only.
    {1499, idler(townsfolk_idle(9002, 9028))},
};

// The walkers' creation frames: obj_step_to shows the frames of that frame's block of 50, at
// offsets 4..19 and 24..39.
struct WalkerFrame {
    s32 slot = 0;
    s32 frame = 0;
};
constexpr WalkerFrame WALKER_FRAMES[] = {{1445, 10722}, {1446, 10722}, {1447, 10722},
                                         {1448, 10722}, {1466, 5202},  {1467, 10272},
                                         {1471, 38022}, {1488, 6222},  {1489, 6222}};

} // namespace

void townsfolk_frames(void (*visit)(s32 frame, void* ctx), void* ctx) {
    const FrameVisit v{visit, ctx};
    for (const ResidentRow& row : ROWS)
        if (row.r.idle_on) frames_of_cycle(v, row.r.idle);
    for (const WalkerFrame& w : WALKER_FRAMES) {
        v(w.frame);
        frames_of_walk(v, w.frame);
    }
}

// ---- Slots ----------------------------------------------------------------------------------

namespace {
constexpr auto SLOTS = family_slots<ROWS, run_resident_row>();
static_assert(slots_distinct(SLOTS));
// Slot 1472 (a walker between (2586, 564) and (2458, 618) who says 26626) is carried by no
// object and named by nothing, so it stays unregistered; the slots between these ranges belong
// to the schools and to the townsfolk who take decisions.
constexpr SlotRange COMPLETE[] = {{1400, 1402}, {1404, 1414}, {1416, 1417}, {1419, 1427},
                                  {1429, 1429}, {1431, 1432}, {1434, 1434}, {1437, 1448},
                                  {1463, 1468}, {1470, 1471}, {1474, 1477}, {1479, 1480},
                                  {1483, 1496}, {1499, 1499}};
} // namespace

std::span<const ScriptSlot> townsfolk_slots() {
    return SLOTS;
}

ScriptRegion townsfolk_region() {
    return {.owner = TOWNSFOLK_OWNER, .slots = townsfolk_slots, .complete = COMPLETE};
}
