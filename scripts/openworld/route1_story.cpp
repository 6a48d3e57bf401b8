// Maps 26, 29, 52-53, 73, 75, 102, 123, 140, 143, 145, 193, 198-199, 210, 213 (the story of route
// 1): object_event_1644-1660, 1667, 1673-1674, 1677-1680, 1691-1694, 1706, 1710.
//
// The route-1 story events. Scene timers wait for their map and play a cue table once; the
// residents of map 213 idle until the person of map 143 sends them to map 198; the clues of town
// A each show their picture and bring the next clue into view; the two random encounters of the
// travel map wait behind their gates; the two school gatherings are one routine over a row each.
#include "scripts/openworld/route1_story.h"

#include "data/battle_tables.h"
#include "engine/world/object.h"
#include "engine/world/scene.h"
#include "engine/world/staging.h"
#include "engine/world_state.h"
#include "game/adjust.h"
#include "game/inventory.h"
#include "game/party.h"
#include "game/player.h"
#include "game/roster_rules.h"
#include "scripts/kit/cues.h"
#include "scripts/kit/episode_kit.h"
#include "scripts/kit/script_ids.h"
#include "scripts/kit/script_seams.h"
#include "scripts/openworld/day_end.h"
#include "scripts/openworld/townsfolk.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <iterator>

namespace {

using namespace cue;

constexpr ObjId PLAYER{0};
constexpr ObjId RESIDENT_A{2344};
constexpr ObjId RESIDENT_B{2345};
constexpr ObjId RESIDENT_C{2346}; // speaks in the scenes
constexpr ObjId CLUE_1{2352};
constexpr ObjId MARKED_SPOT{2355};
constexpr ObjId CLUE_4{2356};
constexpr ObjId FIRST_ENCOUNTER{2357};
constexpr ObjId PERSON_143{2358};
constexpr ObjId PERSON_213{2359};
constexpr ObjId MAP199_GUIDE{2350};
constexpr ObjId COMPANION{2100};
constexpr ObjId BLOCKER{1007};

constexpr s32 SPEED = 15;
constexpr s32 ENCOUNTER_REARM = 10;
constexpr s32 PERSON_47 = 47;
constexpr s32 JOIN_AFFECTION = 100;
constexpr s32 RAISED_ART = 260;

constexpr Voice ME_2 = box(2, 1000_img);
constexpr Voice ME_3 = box(3, 1000_img);

// A fight of the party with the party healed after it.
BattleBlock party_fight(s32 encounter, HealList full) {
    return BattleBlock{.encounter = encounter,
                       .party = true,
                       .heal_full = full,
                       .heal_part = heal_with_party(0),
                       .loss = LOSS_ZERO};
}

// ---- Residents of map 213 ---------------------------------------------------------------------

struct Resident213 {
    SlotId slot;
    IdleCycle idle;
    s32 portrait;
};
constexpr s32 RESIDENT_TEXT = 28038;
// The three residents of map 213 (slots 1644-1646, figures 2344-2346): they idle until person
// 143 sends them to map 198.
constexpr Resident213 RESIDENTS[] = {
    {SlotId(1644), townsfolk_idle(46460, 46472, 1, true), 1043},
    // Created at 46480; it steps through its own images 46480..46496.
    {SlotId(1645), townsfolk_idle(46480, 46496, 1, true), 1045},
    {SlotId(1646), townsfolk_idle(46540, 46587, 1, true), 1046},
};

void resident_run(const Resident213& r) {
    if (script_on(TRIG_TIMER)) {
        idle_cycle(r.idle);
    } else if (script_on(TRIG_CLICK) && script_stage(script_self()) == 0) {
        voice_say(Voice{.obj = -1, .position = 3, .portrait = r.portrait}, RESIDENT_TEXT);
    }
}

// ---- Opening scene, map 213 -------------------------------------------------------------------

constexpr Cue OPENING_WALK[] = {
    walk(CUE_CAMERA_STAYS, mover(PLAYER, 274, 325, SPEED)),
    show_frame(RESIDENT_C, 46598_f),
};
constexpr Cue OPENING_AFTER_CITY[] = {pairs(27995_t, 28014_t, ME_2, box(3, 1046_img))};
constexpr Cue OPENING_PLAIN[] = {
    pairs(28020_t, 28039_t, box(3, 1046_img), ME_2),
    say(3, 1046_img, 28040_t),
};
constexpr Cue OPENING_CLOSE[] = {show_frame(RESIDENT_C, 46540_f), on(CLUE_1)};

// ---- Clue chain, map 102 ----------------------------------------------------------------------

constexpr s32 CLUE_X = 250;
constexpr s32 CLUE_Y = 170;
constexpr Cue CLUE1_BEFORE[] = {say(3, 1000_img, 27985_t), say(2, 1203_img, 27986_t)};
// The third clue also marks the spot: the click area over it comes into view.
constexpr Cue MARK_SPOT[] = {
    on(CLUE_4),
    attr(MARKED_SPOT, ATTR_HOVER_CURSOR, 1),
    attr(MARKED_SPOT, ATTR_CURSOR, 3),
};
struct ClueRow {
    SlotId slot;
    Checked<Cue> before;
    ImageId picture;
    s32 flags;
    ObjId next;
    Checked<Cue> after;
};
// The first three clues of town A (slots 1652-1654, figures 2352-2354 on map 102): each shows
// its picture and brings the next into view.
constexpr ClueRow CLUES[] = {
    {SlotId(1652), CLUE1_BEFORE, 42515_img, 1, 2353_obj, {}},
    {SlotId(1653), {}, 42515_img, 1, 2354_obj, {}},
    {SlotId(1654), {}, 42501_img, 0, CLUE_4, MARK_SPOT},
};

// A clue repeats on every click: its picture again and the next clue shown again.
void clue_run(const ClueRow& c) {
    if (!script_on(TRIG_CLICK)) return;
    cues_run(c.before);
    picture_view(CLUE_X, CLUE_Y, c.picture.v, c.flags);
    attr_set(c.next.v, ATTR_ACTIVE, 1);
    cues_run(c.after);
}

constexpr Cue CLUE4_FOUND[] = {
    off(CLUE_4),
    sound(691),
    wait(500),
    say(1, 1047_img, 27989_t),
    say(2, 1203_img, 27992_t),
    off(MARKED_SPOT),
    on(694_obj),
    render(),
    on(2348_obj),
    on(2349_obj),
    on(MAP199_GUIDE),
    on(2351_obj),
    off(MAP199_GUIDE),
};

// ---- Scene on map 199 -------------------------------------------------------------------------

constexpr Cue MAP199_SCENE[] = {
    walk(CUE_CAMERA_STAYS, mover(PLAYER, 356, 366, SPEED)),
    show_frame(PLAYER, 420_f),
    say(3, 1047_img, 28061_t),
    say(2, 1000_img, 28062_t),
    say(3, 1044_img, 28063_t),
    say(3, 1047_img, 28064_t),
    say(3, 1047_img, 28065_t),
    say(2, 1000_img, 28066_t),
    say(3, 1044_img, 28067_t),
    say(2, 1000_img, 28068_t),
    say(3, 1044_img, 28069_t),
    say(2, 1000_img, 28070_t),
    say(3, 1047_img, 28071_t),
    say(3, 1044_img, 28072_t),
    say(3, 1047_img, 28073_t),
    say(2, 1000_img, 28074_t),
    say(3, 1044_img, 28075_t),
    say(2, 1000_img, 28076_t),
    say(3, 1044_img, 28077_t),
    on(MAP199_GUIDE),
    walk(CUE_CAMERA_STAYS, mover(MAP199_GUIDE, 283, 344, SPEED)),
    bubble(MAP199_GUIDE, 28078_t),
    say(3, 1044_img, 28079_t),
};
constexpr Cue MAP199_JOINS[] = {say(3, 1047_img, 28084_t)};
constexpr Cue MAP199_CLOSE[] = {
    fade_out_of_scene(), off(2348_obj),     off(2349_obj),
    off(MAP199_GUIDE),   off(2351_obj),     off(2460_obj),
    off(2461_obj),       fade_into_scene(), say(2, 1000_img, 28080_t),
    on(FIRST_ENCOUNTER),
};

// ---- Random encounters on the travel map ------------------------------------------------------

constexpr EncounterGate FIRST_GATE{.map = TRAVEL_MAP,
                                   .x_lo = 378,
                                   .x_hi = 701,
                                   .y_lo = 1201,
                                   .y_hi = 1430,
                                   .draw_below = 100,
                                   .by_day = false,
                                   .lo = 13,
                                   .hi = 15};
constexpr EncounterGate SECOND_GATE{.map = TRAVEL_MAP,
                                    .x_lo = 1292,
                                    .x_hi = 1611,
                                    .y_lo = 698,
                                    .y_hi = 987,
                                    .draw_below = 200,
                                    .by_day = true,
                                    .lo = 10,
                                    .hi = 0};
constexpr s32 GATE_DRAW = 7;

// The encounter's timer run: re-armed, and true (self switched off) once the gate opens.
bool encounter_due(const EncounterGate& g) {
    if (!script_on(TRIG_TIMER)) return false;
    const s32 self = script_self();
    attr_set(self, ATTR_TIMER, ENCOUNTER_REARM);
    if (!encounter_gate_open(g)) return false;
    attr_set(self, ATTR_ACTIVE, 0);
    return true;
}

constexpr Cue SECOND_WON[] = {
    render(),
    say(3, 1000_img, 26526_t),
    say(2, 1203_img, 26527_t),
    fade_out_of_scene(),
    fade_into_scene(),
    pairs(26528_t, 26539_t, box(2, 1203_img), ME_3),
    say(2, 1203_img, 26540_t),
    on(2374_obj),
    on(2375_obj),
    on(2376_obj),
};

// ---- Person of map 143 and person of map 213 --------------------------------------------------

constexpr IdleCycle PERSON_143_IDLE{.rearm = 5,
                                    .start = -7922,
                                    .limit = -7942,
                                    .step = -2,
                                    .pause = 50,
                                    .pause_rand = 50,
                                    .wrap_at_limit = true};
// The residents leave for map 198 and stop idling there.
constexpr Cue PERSON_143_GIFT[] = {
    pairs(28093_t, 28100_t, box(3, 1054_img), ME_2),
    say(3, 1054_img, 28101_t),
    stage(PERSON_143, 1),
    place_on(RESIDENT_A, 198_map, 338, 233, 64168_f),
    attr(RESIDENT_A, ATTR_SHADOW, 1),
    attr(RESIDENT_A, ATTR_VAR_B, 1),
    place_on(RESIDENT_B, 198_map, 375, 225, 64176_f),
    attr(RESIDENT_B, ATTR_SHADOW, 1),
    attr(RESIDENT_B, ATTR_VAR_B, 1),
    place_on(RESIDENT_C, 198_map, 256, 270, 64180_f),
    attr(RESIDENT_C, ATTR_SHADOW, 1),
    attr(RESIDENT_C, ATTR_VAR_B, 1),
    on(PERSON_213),
    off(2456_obj),
    off(2457_obj),
    off(2458_obj),
    off(2459_obj),
};
constexpr Cue PERSON_213_TALK[] = {
    pairs(28105_t, 28118_t, bubble_of(PERSON_213), ME_2),
    stage(PERSON_213, 1),
};

// ---- Fight on map 198 -------------------------------------------------------------------------

constexpr Cue MAP198_OPENING[] = {
    say(2, 1060_img, 28173_t), say(3, 1000_img, 28174_t), say(2, 1059_img, 28175_t),
    say(3, 1000_img, 28176_t), say(0, 1046_img, 28177_t), say(2, 1059_img, 28178_t),
};
constexpr Cue MAP198_LOST[] = {
    fade_out_of_scene(), map_change(210_map, 398, 336), frame(PLAYER, -424_f),
    fade_into_scene(),   say(3, 1000_img, 28179_t),
};
constexpr Cue MAP198_WON[] = {
    off(2360_obj),
    off(2361_obj),
    off(2362_obj),
    off(2363_obj),
    off(2364_obj),
    off(2365_obj),
    move_on(RESIDENT_A, 198_map, 506, 360),
    move_on(RESIDENT_B, 198_map, 400, 404),
    move_on(RESIDENT_C, 198_map, 448, 374),
    render(),
    say(3, 1000_img, 28186_t),
    say(2, 1046_img, 28187_t),
    say(3, 1000_img, 28188_t),
    say(2, 1046_img, 28189_t),
    say(3, 1000_img, 28190_t),
    fade_out_of_scene(),
    map_change(29_map, 284, 374),
    frame(PLAYER, 418_f),
    on(2366_obj),
    on(RESIDENT_C),
    place_on(RESIDENT_C, 29_map, 257, 348, 64182_f),
    on(RESIDENT_A),
    place_on(RESIDENT_A, 29_map, 160, 297, 64168_f),
    on(RESIDENT_B),
    place_on(RESIDENT_B, 29_map, 262, 248, 64172_f),
    on(2348_obj),
    place_on(2348_obj, 29_map, 483, 345, -64178_f),
    on(2349_obj),
    place_on(2349_obj, 29_map, 418, 399, -64186_f),
    on(MAP199_GUIDE),
    place_on(MAP199_GUIDE, 29_map, 328, 431, -64190_f),
    on(PERSON_213),
    place_on(PERSON_213, 29_map, 155, 333, 64188_f),
    fade_into_scene(),
    say(2, 1046_img, 28195_t),
    say(3, 1042_img, 28196_t),
    say(2, 1046_img, 28197_t),
    say(2, 1000_img, 28198_t),
    say(3, 1042_img, 28199_t),
    say(2, 1000_img, 28200_t),
    say(3, 1042_img, 28201_t),
    say(2, 1000_img, 28202_t),
    say(2, 1046_img, 28203_t),
    say(2, 1000_img, 28204_t),
    say(3, 1042_img, 28205_t),
    say(2, 1046_img, 28206_t),
    say(2, 1000_img, 28207_t),
    fade_out_of_scene(),
    fade_into_scene(),
    say(3, 1042_img, 28208_t),
    say(2, 1046_img, 28209_t),
    say(2, 1000_img, 28210_t),
    say(3, 1042_img, 28211_t),
    say(2, 1000_img, 28212_t),
    say(3, 1042_img, 28213_t),
    say(2, 1000_img, 28214_t),
    say(3, 1042_img, 28215_t),
    say(2, 1000_img, 28216_t),
    say(3, 1042_img, 28217_t),
    say(2, 1046_img, 28218_t),
    say(2, 1000_img, 28219_t),
    fade_out_of_scene(),
};

// Both ways of the fight take the two items and close the way with the blocking object.
void map198_after_fight() {
    inv_remove(ROUTE1_GATE_ITEM, 1);
    inv_remove(ROUTE1_GIFT_ITEM, 1);
    attr_set(BLOCKER.v, ATTR_BLOCK, 1);
    attr_set(BLOCKER.v, ATTR_ACTIVE, 1);
}

// ---- Fight on map 140 -------------------------------------------------------------------------

constexpr Cue MAP140_OPENING[] = {
    frame(PLAYER, -418_f),     say(2, 1013_img, 28305_t), say(3, 1165_img, 28306_t),
    say(2, 1013_img, 28307_t), say(3, 1165_img, 28308_t), say(2, 1000_img, 28309_t),
    say(3, 1167_img, 28310_t), say(3, 1165_img, 28311_t), say(2, 1000_img, 28312_t),
    say(3, 1165_img, 28313_t), say(3, 1167_img, 28314_t), say(2, 1000_img, 28315_t),
    say(3, 1165_img, 28316_t),
};
constexpr Cue MAP140_SWAP[] = {
    off(2368_obj), off(2369_obj), off(2370_obj), on(2265_obj), on(2266_obj), on(2268_obj),
};
constexpr Cue MAP140_LOST_MOVE[] = {
    fade_out_of_scene(),
    map_change(193_map, 321, 311),
    frame(PLAYER, -424_f),
};
constexpr Cue MAP140_WON_TALK[] = {
    fade_into_scene(),
    say(3, 1000_img, 28321_t),
    say(2, 1015_img, 28322_t),
    say(3, 1000_img, 28323_t),
    say(2, 1013_img, 28324_t),
    say(3, 1000_img, 28325_t),
    say(2, 1013_img, 28326_t),
    say(3, 1000_img, 28327_t),
    say(2, 1013_img, 28328_t),
    say(2, 1015_img, 28329_t),
    say(3, 1000_img, 28330_t),
    say(2, 1015_img, 28331_t),
    say(3, 1000_img, 28332_t),
    say(2, 1015_img, 28333_t),
    say(3, 1000_img, 28334_t),
    say(2, 1015_img, 28335_t),
    say(3, 1000_img, 28336_t),
    pairs(28337_t, 28344_t, box(2, 1013_img), ME_3),
    say(2, 1013_img, 28345_t),
    say(2, 1015_img, 28346_t),
    say(3, 1000_img, 28347_t),
    say(2, 1013_img, 28348_t),
    fade_out_of_scene(),
    off(2371_obj),
    off(2372_obj),
};

// ---- Scene on map 53 --------------------------------------------------------------------------

constexpr Cue MAP53_SCENE[] = {
    bubble(2375_obj, 26568_t), bubble(2376_obj, 26569_t), bubble(2375_obj, 26570_t),
    say(3, 1000_img, 26571_t), bubble(2376_obj, 26572_t), stage(73_obj, 2),
};

// ---- School gatherings ------------------------------------------------------------------------

struct Gathering {
    s32 map;
    Checked<Cue> opening;
    s32 encounter;
    s32 ally1, ally2;
    std::array<s32, 8> heal;
    // Lost: the player is carried off, the whole gathering goes and the school gathers instead.
    Checked<Cue> lost;
    s32 hide_first, hide_last;
    void (*gather)();
    // Won: the crowd goes and the school's own persons come.
    Checked<Cue> won_before;
    s32 crowd_first, crowd_last;
    s32 school_first, school_last;
    Checked<Cue> won_after;
    s32 remark;
};
constexpr Cue A_OPENING[] = {say(3, 1238_img, 26635_t), say(2, 1169_img, 26636_t),
                             say(3, 1000_img, 26637_t)};
constexpr Cue B_OPENING[] = {say(3, 1233_img, 26630_t), say(2, 1086_img, 26631_t),
                             say(3, 1000_img, 26632_t)};
constexpr Cue A_LOST[] = {fade_out_of_scene(), map_change(26_map, 250, 315), frame(PLAYER, -424_f),
                          fade_into_scene(), say(3, 1000_img, 26644_t)};
constexpr Cue B_LOST[] = {fade_out_of_scene(), map_change(193_map, 321, 311), frame(PLAYER, -424_f),
                          fade_into_scene(), say(3, 1000_img, 26645_t)};
constexpr Cue A_WON[] = {render(), say(3, 1238_img, 26633_t), fade_out_of_scene()};
constexpr Cue B_WON[] = {render(), say(3, 1233_img, 26633_t), fade_out_of_scene()};
constexpr Cue A_WON_AFTER[] = {fade_into_scene(), say(2, 1169_img, 26634_t)};
constexpr Cue B_WON_AFTER[] = {fade_into_scene(), say(2, 1086_img, 26634_t)};

// The two gatherings, school A on map 52 and school B on map 123.
constexpr Gathering GATHERINGS[] = {
    {.map = 52,
     .opening = A_OPENING,
     .encounter = 110,
     .ally1 = 169,
     .ally2 = 81,
     .heal = {169, 81, 238, 104, 142, 276, 275, 274},
     .lost = A_LOST,
     .hide_first = 2377,
     .hide_last = 2390,
     .gather = school_a_gather,
     .won_before = A_WON,
     .crowd_first = 2381,
     .crowd_last = 2390,
     .school_first = 2252,
     .school_last = 2254,
     .won_after = A_WON_AFTER,
     .remark = 26642},
    // The heal list holds 97 where the second ally is 87: kept as the school's list has it.
    {.map = 123,
     .opening = B_OPENING,
     .encounter = 111,
     .ally1 = 86,
     .ally2 = 87,
     .heal = {86, 97, 233, 131, 156, 144, 145, 143},
     .lost = B_LOST,
     .hide_first = 2391,
     .hide_last = 2405,
     .gather = school_b_gather,
     .won_before = B_WON,
     .crowd_first = 2395,
     .crowd_last = 2405,
     .school_first = 2258,
     .school_last = 2260,
     .won_after = B_WON_AFTER,
     .remark = 26643},
};
constexpr const Gathering& GATHERING_A = GATHERINGS[0];
constexpr const Gathering& GATHERING_B = GATHERINGS[1];

void gathering_fight(const Gathering& g) {
    if (!scene_due(g.map)) return;
    cues_run(g.opening);
    battle_with_party(g.encounter, g.ally1, g.ally2, -1, -1, -1);
    HealList full;
    full.who = -1;
    std::copy(g.heal.begin(), g.heal.end(), full.ids.begin());
    BattleBlock fight{.encounter = g.encounter,
                      .party = false,
                      .heal_full = full,
                      .heal_part = heal_with_party(0),
                      .loss = LOSS_ZERO};
    if (battle_block(fight) == 0) {
        cues_run(g.lost);
        set_active(g.hide_first, g.hide_last, 0);
        g.gather();
        return;
    }
    cues_run(g.won_before);
    set_active(g.crowd_first, g.crowd_last, 0);
    set_active(g.school_first, g.school_last, 1);
    cues_run(g.won_after);
}

void gathering_remark(const Gathering& g) {
    if (scene_due(g.map)) voice_say(ME_3, g.remark);
}

// The gatherings' persons say one line on every click (their stage stays 0).
struct GatheringPerson {
    SlotId slot;
    s32 portrait;
    s32 text;
};
// The persons of the two school gatherings (slots 1679-1680 on map 52, 1693-1694 on map 123):
// one line each on a click.
constexpr GatheringPerson GATHERING_PERSONS[] = {
    {SlotId(1679), 1169, 26639},
    {SlotId(1680), 1081, 26641},
    {SlotId(1693), 1086, 26640},
    {SlotId(1694), 1087, 26641},
};
void gathering_person(const GatheringPerson& p) {
    if (script_on(TRIG_CLICK) && script_stage(script_self()) == 0)
        voice_say(Voice{.obj = -1, .position = 2, .portrait = p.portrait}, p.text);
}

// ---- Scene on map 145 -------------------------------------------------------------------------

constexpr Cue MAP145_OPENING[] = {
    pairs(28361_t, 28366_t, box(3, 1204_img), box(2, 1162_img)),
    say(3, 1204_img, 28367_t),
};
constexpr Cue MAP145_COMPANION[] = {
    render(),
    say(3, 1204_img, 28368_t),
    place_at_player(COMPANION, 4002_f),
    on(COMPANION),
    walk(CUE_CAMERA_STAYS, mover(PLAYER, 290, 457, SPEED), mover(COMPANION, 310, 473, SPEED)),
    say(2, 1000_img, 28369_t),
    frame(2408_obj, -64408_f),
    frame(2409_obj, -64408_f),
    show_frame(2407_obj, -10372_f),
    pairs(28370_t, 28375_t, box(3, 1204_img), ME_2),
};
constexpr Cue MAP145_SECOND_CHANCE[] = {
    render(),
    say(3, 1204_img, 26650_t),
    say(2, 1203_img, 26651_t),
    say(3, 1204_img, 26652_t),
};
constexpr Cue MAP145_HIDE[] = {
    off(2406_obj), off(2407_obj), off(2408_obj), off(2409_obj), off(COMPANION), fade_into_scene(),
};
constexpr Cue MAP145_LOST[] = {
    render(),
    say(3, 1204_img, 26646_t),
    fade_out_of_scene(),
};
constexpr Cue MAP145_LOST_AFTER[] = {
    say(2, 1000_img, 28376_t), say(3, 1162_img, 28377_t), say(3, 1078_img, 26653_t),
    say(3, 1162_img, 26654_t), say(2, 1000_img, 26655_t), say(3, 1162_img, 26656_t),
    say(2, 1000_img, 26657_t), say(3, 1162_img, 26658_t),
};
constexpr Cue MAP145_WON[] = {render(), say(3, 1204_img, 28378_t), fade_out_of_scene()};
constexpr Cue MAP145_WON_AFTER[] = {
    say(3, 1162_img, 28379_t), say(3, 1078_img, 28380_t), say(3, 1162_img, 28381_t),
    say(2, 1000_img, 28382_t), say(3, 1162_img, 28383_t), say(2, 1000_img, 28384_t),
    say(3, 1162_img, 28385_t),
};

// ---- Scene on map 75 --------------------------------------------------------------------------

constexpr Cue MAP75_SCENE[] = {
    pairs(28395_t, 28400_t, box(3, 1036_img), ME_2),
    say(3, 1039_img, 28401_t),
    say(2, 1000_img, 28402_t),
    say(3, 1039_img, 28403_t),
    say(2, 1000_img, 28404_t),
    say(3, 1036_img, 28405_t),
    say(2, 1000_img, 28406_t),
    say(3, 1039_img, 28407_t),
    say(3, 1036_img, 28408_t),
};

// ---- Scripts ----------------------------------------------------------------------------------

// The opening scene on map 213 (timer 2347), played once; its middle goes by the city flag.
void object_event_1647() {
    if (!scene_due(213)) return;
    cues_run(OPENING_WALK);
    if (story_flag(ROUTE1_CITY_FLAG))
        cues_run(OPENING_AFTER_CITY);
    else
        cues_run(OPENING_PLAIN);
    cues_run(OPENING_CLOSE);
}

// The scene on map 199 (timer 2351): person 47 joins when the regard is high enough.
void object_event_1651() {
    if (!scene_due(199)) return;
    cues_run(MAP199_SCENE);
    if (player_record.affection[PERSON_47] >= JOIN_AFFECTION) {
        cues_run(MAP199_JOINS);
        party_join(PERSON_47);
    }
    cues_run(MAP199_CLOSE);
}

// The fourth clue of town A (figure 2356): a click finds it.
void object_event_1656() {
    if (script_on(TRIG_CLICK)) cues_run(CLUE4_FOUND);
}

// The first random encounter on the travel map (timer 2357): a fight behind its gate.
void object_event_1657() {
    if (!encounter_due(FIRST_GATE)) return;
    voice_say(ME_3, 28081);
    const BattleBlock fight = party_fight(106, heal_list(-1, {60, 62, 63, 64, 65, 66}));
    const bool lost = battle_block(fight) == 0;
    scene_render();
    voice_say(ME_3, lost ? 28082 : 28083);
    if (!lost) inv_add(ROUTE1_GATE_ITEM, 1);
}

// Person 143 (figure 2358): idles; the first click hands over the gift.
void object_event_1658() {
    if (script_on(TRIG_TIMER)) {
        idle_cycle(PERSON_143_IDLE);
        return;
    }
    if (!script_on(TRIG_CLICK)) return;
    if (script_stage(PERSON_143.v) == 0) {
        cues_run(PERSON_143_GIFT);
        inv_add(ROUTE1_GIFT_ITEM, 1);
    } else {
        voice_say(box(3, 1054_img), 28102);
    }
}

// Person 213 (figure 2359): the talk, then one line on later clicks.
void object_event_1659() {
    if (!script_on(TRIG_CLICK)) return;
    if (script_stage(PERSON_213.v) == 0)
        cues_run(PERSON_213_TALK);
    else
        voice_say(bubble_of(PERSON_213), 28119);
}

// The fight on map 198 (timer 2360), played on arrival; a win clears the residents.
void object_event_1660() {
    if (!scene_due(198)) return;
    cues_run(MAP198_OPENING);
    const s32 result = battle_block(party_fight(107, heal_list(-1, {60, 62, 63, 64, 61, 59})));
    map198_after_fight();
    if (result == 0) {
        cues_run(MAP198_LOST);
        player_record.story_flags[ROUTE1_MAP198_FLAG] = 2;
        return;
    }
    cues_run(MAP198_WON);
    set_active(2344, 2366, 0);
    fade_in_scene();
    player_record.story_flags[ROUTE1_MAP198_FLAG] = 1;
    fame_add(100);
}

// The fight on map 140 (timer 2367), played on arrival.
void object_event_1667() {
    if (!scene_due(140)) return;
    cues_run(MAP140_OPENING);
    const s32 result = battle_block(party_fight(108, heal_list(-1, {165, 166, 167})));
    scene_render();
    if (result == 0) {
        cues_run(MAP140_LOST_MOVE);
        player_record.area = 14;
        cues_run(MAP140_SWAP);
        fade_in_scene();
        voice_say(ME_2, 28304);
        return;
    }
    voice_say(box(3, 1165_img), 28320);
    fade_out_scene();
    cues_run(MAP140_SWAP);
    cues_run(MAP140_WON_TALK);
    player_record.story_flags[ROUTE1_MAP140_FLAG] = 1;
    fade_in_scene();
}

// The second random encounter on the travel map (timer 2373): a fight behind its gate.
void object_event_1673() {
    if (!encounter_due(SECOND_GATE)) return;
    voice_say(ME_3, 26524);
    const BattleBlock fight = party_fight(109, heal_list(-1, {271, 272, 273, 274, 275, 276}));
    if (battle_block(fight) == 0) {
        scene_render();
        voice_say(ME_3, 26525);
        return;
    }
    cues_run(SECOND_WON);
}

// The scene on map 53 (timer 2374), played once on arrival.
void object_event_1674() {
    if (scene_due(53)) cues_run(MAP53_SCENE);
}

// The first school gathering on map 52 (timer 2377): its fight.
void object_event_1677() {
    gathering_fight(GATHERING_A);
}
// The first school gathering on map 52 (timer 2378): the remark after it.
void object_event_1678() {
    gathering_remark(GATHERING_A);
}
// The second school gathering on map 123 (timer 2391): its fight.
void object_event_1691() {
    gathering_fight(GATHERING_B);
}
// The second school gathering on map 123 (timer 2392): the remark after it.
void object_event_1692() {
    gathering_remark(GATHERING_B);
}

// The companion's fight: a first and, when it is lost, a second try; losing both raises the
// companion's art and strength instead.
void map145_ending(bool won) {
    cues_run(won ? Checked<Cue>(MAP145_WON) : Checked<Cue>(MAP145_LOST));
    if (!won) {
        arts_table[RAISED_ART].power += 10;
        roster_grow(204, 10);
    }
    cues_run(MAP145_HIDE);
    cues_run(won ? Checked<Cue>(MAP145_WON_AFTER) : Checked<Cue>(MAP145_LOST_AFTER));
    player_record.story_flags[ROUTE1_MAP145_FLAG] = won ? 1 : 2;
    if (!won) attr_set(2290, ATTR_VAR_A, 1);
}

// The fight on map 145 (timer 2406), played on arrival without the party.
void object_event_1706() {
    if (!scene_due(145)) return;
    cues_run(MAP145_OPENING);
    battle_block(BattleBlock{.encounter = 112,
                             .party = false,
                             .heal_full = heal_list(-1, {204, 162}),
                             .heal_part = {},
                             .loss = LOSS_NONE});
    cues_run(MAP145_COMPANION);
    HealList only_player;
    only_player.who = 0;
    const s32 first = battle_block(BattleBlock{.encounter = 113,
                                               .party = false,
                                               .heal_full = heal_list(-1, {204}),
                                               .heal_part = only_player,
                                               .loss = LOSS_NOT_WON});
    if (first == 1) {
        map145_ending(true);
        return;
    }
    cues_run(MAP145_SECOND_CHANCE);
    const s32 second = battle_block(BattleBlock{.encounter = 114,
                                                .party = false,
                                                .heal_full = heal_list(-1, {204}),
                                                .heal_part = heal_list(-1, {203}),
                                                .loss = LOSS_NOT_WON});
    map145_ending(second == 1);
}

// The scene on map 75 (timer 2410), played once on arrival.
void object_event_1710() {
    if (scene_due(75)) cues_run(MAP75_SCENE);
}

} // namespace

// ---- Shared routines --------------------------------------------------------------------------

void battle_with_party(s32 encounter, s32 ally1, s32 ally2, s32 ally3, s32 ally4, s32 ally5) {
    if (encounter < 0 || encounter >= ENCOUNTER_COUNT) return;
    // The ids only: the record's columns and rows stay as they are.
    s32* own = encounters[encounter].fighter;
    own[0] = 0;
    const s32 allies[] = {ally1, ally2, ally3, ally4, ally5};
    for (size_t i = 0; i < std::size(allies); ++i) own[i + 1] = allies[i];
    constexpr LineupRow PARTY_INTO_FREE[] = {lineup::party_free(1, 4)};
    lineup_write(encounter, PARTY_INTO_FREE);
}

bool encounter_gate_open(const EncounterGate& g) {
    if (world_state.current_map != g.map) return false;
    const s32 x = attr_get(0, ATTR_X);
    const s32 y = attr_get(0, ATTR_Y);
    if (x < g.x_lo || x > g.x_hi) return false;
    if (y < g.y_lo || y > g.y_hi) return false;
    if (script_rand(g.draw_below) != GATE_DRAW) return false;
    if (g.by_day) return world_state.day >= g.lo;
    return world_state.hour >= g.lo && world_state.hour <= g.hi;
}

void route1_story_frames(void (*visit)(s32 frame, void* ctx), void* ctx) {
    const FrameVisit v{visit, ctx};
    for (const Resident213& r : RESIDENTS) frames_of_cycle(v, r.idle);
    frames_of_cycle(v, PERSON_143_IDLE);
    using Scene = std::span<const Cue>;
    for (const Scene scene :
         {Scene(OPENING_WALK), Scene(OPENING_CLOSE), Scene(MAP199_SCENE), Scene(PERSON_143_GIFT),
          Scene(MAP198_LOST), Scene(MAP198_WON), Scene(MAP140_OPENING), Scene(MAP140_LOST_MOVE),
          Scene(A_LOST), Scene(B_LOST), Scene(MAP145_COMPANION)})
        cues_frames(v, scene);
    // The figures as the route-1 start makes them before a scene moves them, and the clues'
    // pictures.
    for (const s32 f : {1365,  1366,  1367,  1368,  1369,  44362, 7898,  46430, 5852,  64232,
                        64236, 64240, 64244, 64248, 64164, 64660, 64666, 64658, 64048, 64056,
                        64312, 64314, 64672, 64320, 64340, 64344, 10352, 64410, 64188, 64190})
        v(f);
    for (const ClueRow& c : CLUES) v(c.picture.v);
    // The file's other scenes.
    cues_frames_each(FrameVisit{visit, ctx}, {OPENING_AFTER_CITY,
                                              OPENING_PLAIN,
                                              CLUE4_FOUND,
                                              MAP199_JOINS,
                                              MAP199_CLOSE,
                                              SECOND_WON,
                                              PERSON_213_TALK,
                                              MAP198_OPENING,
                                              MAP140_SWAP,
                                              MAP140_WON_TALK,
                                              MAP53_SCENE,
                                              A_OPENING,
                                              B_OPENING,
                                              A_WON,
                                              B_WON,
                                              A_WON_AFTER,
                                              B_WON_AFTER,
                                              MAP145_OPENING,
                                              MAP145_SECOND_CHANCE,
                                              MAP145_HIDE,
                                              MAP145_LOST,
                                              MAP145_LOST_AFTER,
                                              MAP145_WON,
                                              MAP145_WON_AFTER,
                                              MAP75_SCENE});
}

// ---- Slots ------------------------------------------------------------------------------------

namespace {
// The persons of map 199 and the marked spot of map 102: inert.
void object_event_1648() {}
void object_event_1649() {}
void object_event_1650() {}
void object_event_1655() {}
constexpr std::array<ScriptSlot, 4> INERT{{{1648, object_event_1648},
                                           {1649, object_event_1649},
                                           {1650, object_event_1650},
                                           {1655, object_event_1655}}};

constexpr auto SLOTS =
    join_slots(family_slots<RESIDENTS, resident_run>(), family_slots<CLUES, clue_run>(),
               family_slots<GATHERING_PERSONS, gathering_person>(),
               std::array<ScriptSlot, 16>{{{1647, object_event_1647},
                                           {1651, object_event_1651},
                                           {1656, object_event_1656},
                                           {1657, object_event_1657},
                                           {1658, object_event_1658},
                                           {1659, object_event_1659},
                                           {1660, object_event_1660},
                                           {1667, object_event_1667},
                                           {1673, object_event_1673},
                                           {1674, object_event_1674},
                                           {1677, object_event_1677},
                                           {1678, object_event_1678},
                                           {1691, object_event_1691},
                                           {1692, object_event_1692},
                                           {1706, object_event_1706},
                                           {1710, object_event_1710}}},
               INERT);
static_assert(slots_distinct(SLOTS));
constexpr SlotRange COMPLETE[] = {{1644, 1660}, {1667, 1667}, {1673, 1674}, {1677, 1680},
                                  {1691, 1694}, {1706, 1706}, {1710, 1710}};
} // namespace

std::span<const ScriptSlot> route1_story_slots() {
    return SLOTS;
}

ScriptRegion route1_story_region() {
    return {.owner = ROUTE1_STORY_OWNER, .slots = route1_story_slots, .complete = COMPLETE};
}
