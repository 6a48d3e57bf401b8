// Maps 0, 52, 71, 73, 75, 80, 89, 101, 103, 110, 123, 166, 192-193, 206 (the eventful common
// quests): object_event_1604, 1618, 1627, 1631, 1634-1635, 1642.
//
// The eventful common quests. The fights and scenes are cue tables played around a battle; the
// catch spot is a station gate whose bait check also takes item 1880; the practice spot keeps its
// stage by the time windows of the day (the day end puts it back to stage 1 each morning).
#include "scripts/openworld/quest_scenes.h"

#include "data/roster.h"
#include "engine/dialog.h"
#include "engine/labels.h"
#include "engine/world/object.h"
#include "engine/world/scene.h"
#include "engine/world_state.h"
#include "game/adjust.h"
#include "game/clock.h"
#include "game/growth.h"
#include "game/inventory.h"
#include "game/player.h"
#include "game/roster_rules.h"
#include "scripts/kit/cues.h"
#include "scripts/kit/games.h"
#include "scripts/kit/script_ids.h"
#include "scripts/openworld/game_over.h"

#include <span>

namespace {

using namespace cue;

constexpr ObjId PLAYER{0};
constexpr s32 SPEED = 15;
constexpr s32 PLAYER_PORTRAIT = 1000;

constexpr Voice ME_2 = box(2, 1000_img);
constexpr Voice ME_3 = box(3, 1000_img);

// ---- The fight on map 71 (object 2304 of map 89) ------------------------------------------------

constexpr ObjId FIGHTER_89{2304};
constexpr s32 MAP71_ENCOUNTER = 140;
constexpr s32 MAP71_ALLY_A = 91, MAP71_ALLY_B = 93;
constexpr s32 MAP71_ITEM = 2399;

constexpr IdleCycle FIGHTER_89_IDLE{
    .rearm = 5, .start = -8366, .limit = -8382, .step = -2, .pause = 50, .pause_rand = 50};

constexpr Cue MAP71_BEFORE[] = {
    say(3, 1000_img, 19456_t),
    say(2, 1093_img, 19457_t),
    say(3, 1000_img, 19458_t),
    say(2, 1093_img, 19459_t),
    fade_out_of_scene(),
    off(FIGHTER_89),
    map_change(71_map, 1746, 567),
    frame(PLAYER, 418_f),
    fade_into_scene(),
    pairs(19460_t, 19467_t, ME_2, box(3, 1091_img)),
};

void map71_rewards() {
    player_sprites_travel();
    fame_add(50);
    chivalry_add(-5);
    clock_advance(120);
    roster_gone(MAP71_ALLY_A); // both go with the player on route 2
    roster_gone(MAP71_ALLY_B);
    inv_remove(MAP71_ITEM, 2);
}

constexpr Cue MAP71_AFTER[] = {
    say(2, 1000_img, 19468_t),
    render(),
    pairs(19469_t, 19472_t, box(3, 1091_img), ME_2),
    say(3, 1091_img, 19473_t),
    fade_out_of_scene(),
    map_change(73_map, 1531, 1607),
    frame(PLAYER, 678_f),
    call(map71_rewards),
    fade_into_scene(),
};

// ---- The catch spot of map 80 -------------------------------------------------------------------

constexpr s32 CATCH_BAIT_LO = 2240, CATCH_BAIT_HI = 2249;
constexpr s32 CATCH_BAIT_EXTRA = 1880; // counts as bait here
constexpr s32 CATCH_NO_BAIT_TEXT = 10565, CATCH_NO_BAIT_DX = -88;
// The bait is checked before the gate, so that the gate checks the tool and the stamina.
constexpr StationGate CATCH_GATE{.tool = {2230, 2239, 10562, -112},
                                 .supply = {},
                                 .stamina = 100,
                                 .game = {GAME_BAIT_CATCH, {9}}};

// ---- The ambush on map 101 ----------------------------------------------------------------------

constexpr s32 AMBUSH_MAP = 101;
constexpr s32 AMBUSH_ENCOUNTER = 101;
constexpr s32 AMBUSH_RETREAT_AREA = 14;
constexpr ItemId AMBUSH_PRIZE{2393};
constexpr ObjId AMBUSH_LEADER{2321};

constexpr Cue AMBUSH_OPENING[] = {
    pan_to(572, 1424, SPEED),
    bubble(AMBUSH_LEADER, 27475_t),
    walk(0, mover(PLAYER, 247, 2026, SPEED)),
    walk(0, mover(PLAYER, 289, 1888, SPEED)),
    walk(0, mover(PLAYER, 697, 1645, SPEED)),
    say(2, 1000_img, 27476_t),
    say(3, 1123_img, 27477_t),
};

void retreat_area() {
    player_record.area = AMBUSH_RETREAT_AREA;
}
constexpr Cue AMBUSH_LOST[] = {
    fade_out_of_scene(), map_change(193_map, 321, 311), frame(PLAYER, -424_f), call(retreat_area),
    fade_into_scene(),
};

void ambush_prize() {
    inv_add(AMBUSH_PRIZE.v, 1);
}
constexpr Cue AMBUSH_WON[] = {
    off(2323_obj),
    off(2324_obj),
    off(2325_obj),
    off(2326_obj),
    off(2327_obj), // the timer itself: the ambush is over
    render(),
    pairs(27478_t, 27487_t, bubble_of(AMBUSH_LEADER), ME_2),
    fade_out_of_scene(),
    off(AMBUSH_LEADER),
    off(2322_obj),
    fade_into_scene(),
    call(ambush_prize),
};

// ---- The practice of map 166 --------------------------------------------------------------------

constexpr s32 PRACTICE_EXP = 300;
constexpr s32 PRACTICE_STAGE_NEW = 0, PRACTICE_STAGE_OPEN = 1, PRACTICE_STAGE_MORNING = 2,
              PRACTICE_STAGE_DONE = 3;
constexpr s32 MORNING_FROM = 7, MORNING_TO = 8;       // 7:00..8:59
constexpr s32 AFTERNOON_FROM = 13, AFTERNOON_TO = 14; // 13:00..14:59
constexpr s32 PRACTICE_FIRST_LINE = 27549;
constexpr s32 PRACTICE_NOT_NOW = 27548;
constexpr s32 PRACTICE_DONE_TODAY = 27547;

void reward_manual() {
    inv_add(1704, 1);
}
void reward_early() {
    inv_add(1422, 1);
    known_add(5, 51);
}

constexpr Cue REWARD_OPENING[] = {
    render(),
    say(2, 1139_img, 27573_t),
    say(3, 1000_img, 27574_t),
    say(2, 1139_img, 27575_t),
    call(reward_manual),
    say(3, 1000_img, 27576_t),
    say(2, 1139_img, 27577_t),
    say(3, 1000_img, 27578_t),
};
constexpr Cue REWARD_EARLY[] = {
    say(2, 1139_img, 27544_t),
    say(3, 1000_img, 27545_t),
    call(reward_early),
};
constexpr Cue REWARD_CLOSE[] = {
    say(2, 1139_img, 27546_t), fade_out_of_scene(), off(2331_obj), off(2281_obj), fade_into_scene(),
};

bool hour_in(s32 from, s32 to) {
    return world_state.hour >= from && world_state.hour <= to;
}

// One practice: a right pattern trains the skill below 100 and raises the piece's level by the
// skill (after the growth) / 10 + 3, with no cap. A list without the piece keeps its entries.
void practice_once() {
    const s32 slot = practice_piece_slot();
    if (game_call({GAME_ART_PRACTICE, {3}}) != 1) return;
    if (player_record.skill[PIECE53_SKILL] < 100)
        lesson(Lesson{.growth = PIECE53_SKILL, .exp = PRACTICE_EXP});
    if (slot < 0) return;
    player_record.known[PIECE53_LIST][slot].level += player_record.skill[PIECE53_SKILL] / 10 + 3;
}

// A practice in the window of the hour, which sets its stage; false when no window is open.
bool practice_in_window(s32 self, bool morning_open) {
    s32 next = -1;
    if (morning_open && hour_in(MORNING_FROM, MORNING_TO))
        next = PRACTICE_STAGE_MORNING;
    else if (hour_in(AFTERNOON_FROM, AFTERNOON_TO))
        next = PRACTICE_STAGE_DONE;
    if (next < 0) return false;
    practice_once();
    script_set_stage(self, next);
    return true;
}

// ---- The story of map 110 -----------------------------------------------------------------------

constexpr ObjId ELDER{2332};
constexpr ObjId YOUNGER{2333};
constexpr Voice ELDER_BOX = box(2, 1012_img);
constexpr Voice YOUNGER_BOX = box(3, 1033_img);

// Eight steps, 200 ms each: the younger one runs its frames from the start, the elder from k 3.
constexpr CueTrack MAP110_STRUGGLE[] = {
    track(YOUNGER).frames(9047_f, 2),
    track(ELDER).ks(3, 7).frames(9057_f, 2),
};

constexpr Cue MAP110_SCENE[] = {
    pairs(27626_t, 27635_t, ELDER_BOX, YOUNGER_BOX),
    keys(7, 200, MAP110_STRUGGLE),
    pairs(27636_t, 27637_t, ELDER_BOX, YOUNGER_BOX),
    say(2, 1012_img, 27638_t),
    frame_steps(ELDER, 9073_f, 2, 12, 200),
    say(3, 1033_img, 27639_t),
    fade_out_of_scene(),
    place_on(YOUNGER, 206_map, 357, 334, 64128_f),
    fade_into_scene(),
    say(3, 1000_img, 27640_t),
    walk(CUE_CAMERA_STAYS, mover(PLAYER, 283, 259, SPEED)),
    say(2, 1012_img, 27641_t),
    say(3, 1000_img, 27642_t),
    fade_out_of_scene(),
    map_change(0_map, 333, 266), // map 0, as the scene has always done
    frame(PLAYER, -418_f),
    place_on(ELDER, 0_map, 304, 232, 9097_f),
    fade_into_scene(),
    pairs(27643_t, 27652_t, ELDER_BOX, ME_3),
    on(2335_obj),
    on(2336_obj),
    on(2337_obj),
    on(2338_obj),
    on(2339_obj),
    place_on(2227_obj, 206_map, 341, 343, 64032_f),
    attr(2227_obj, ATTR_VAR_B, 1),
    place_on(2228_obj, 206_map, 373, 290, -8862_f),
    place_on(2219_obj, 206_map, 493, 317, 7650_f),
};

// ---- The story of map 206 -----------------------------------------------------------------------

constexpr s32 MAP206_FIGHT = 102;     // the player alone
constexpr s32 MAP206_TAKE_OVER = 103; // fighter 9 alone, after a lost first fight

constexpr Cue MAP206_BEFORE[] = {
    say(2, 1009_img, 27660_t),
    bubble(2236_obj, 27661_t),
    bubble(2237_obj, 27662_t),
    bubble(2238_obj, 27663_t),
    say(2, 1009_img, 27664_t),
    walk(CUE_CAMERA_STAYS, mover(PLAYER, 444, 377, SPEED)),
    pairs(27668_t, 27673_t, ME_3, box(2, 1009_img)),
    say(3, 1000_img, 27674_t),
    bubble(2237_obj, 27675_t),
    bubble(2238_obj, 27676_t),
    pairs(27677_t, 27680_t, box(2, 1033_img), ME_3),
    say(2, 1033_img, 27681_t),
    say(3, 1012_img, 27682_t),
    fade_out_of_scene(),
    place_on(ELDER, 206_map, 536, 434, -64046_f),
    fade_into_scene(),
    say(2, 1033_img, 27683_t),
    say(3, 1000_img, 27684_t),
    say(3, 1012_img, 27685_t),
    say(2, 1033_img, 27686_t),
    say(3, 1012_img, 27687_t),
    say(2, 1033_img, 27688_t),
    say(3, 1012_img, 27689_t),
    say(2, 1033_img, 27690_t),
    say(2, 1009_img, 27691_t),
    say(2, 1033_img, 27692_t),
    say(3, 1012_img, 27693_t),
    say(2, 1033_img, 27694_t),
    say(3, 1000_img, 27695_t),
};

void map206_close() {
    player_record.story_flags[QUEST_STORY_FLAG] = 1;
    fame_add(100);
}

constexpr Cue MAP206_AFTER[] = {
    off(YOUNGER),
    render(),
    say(2, 1009_img, 27700_t),
    say(3, 1018_img, 27701_t),
    say(3, 1010_img, 27702_t),
    say(2, 1009_img, 27704_t),
    say(3, 1000_img, 27705_t),
    say(2, 1009_img, 27706_t),
    say(3, 1012_img, 27707_t),
    say(3, 1018_img, 27708_t),
    say(3, 1000_img, 27709_t),
    say(2, 1009_img, 27710_t),
    say(3, 1000_img, 27711_t),
    fade_out_of_scene(),
    map_change(73_map, 1157, 1454),
    frame(PLAYER, 678_f),
    call(player_sprites_travel),
    off(2335_obj),
    off(2336_obj),
    off(2337_obj),
    off(2338_obj),
    off(2339_obj),
    place_on(ELDER, 75_map, 340, 305, -64044_f),
    stage(ELDER, 1),
    stage(2237_obj, 1),
    stage(2238_obj, 1),
    off(2410_obj),
    attr(2227_obj, ATTR_CLICK, 1),
    attr(2227_obj, ATTR_HOVER_CURSOR, 1),
    attr(2227_obj, ATTR_CURSOR, 13),
    fade_into_scene(),
    call(map206_close),
};

// ---- The reconciliation of the schools (object 2342 of map 103) ---------------------------------

constexpr ObjId SENIOR{2342};
constexpr ObjId SENIOR_B{2257};
constexpr IdleCycle SENIOR_IDLE{
    .rearm = 5, .start = 38466, .limit = 38471, .step = 1, .pause = 50, .pause_rand = 50};
constexpr s32 SENIOR_GREETING = 27875;

constexpr Voice MASTER_A = box(2, 1087_img);
constexpr Voice MASTER_A_3 = box(3, 1087_img);
constexpr Voice MASTER_B = box(3, 1086_img);
constexpr Voice ELDERS = box(2, 1169_img);
constexpr Voice ELDERS_AIDE = box(2, 1081_img);
constexpr Voice SENIOR_SAYS = bubble_of(SENIOR);

// A line of a talk with several speakers.
struct Line {
    Voice voice;
    s32 text;
};
void lines_say(std::span<const Line> lines) {
    for (const Line& l : lines) voice_say(l.voice, l.text);
}

constexpr Cue RECONCILE_MAP103[] = {
    pairs(27877_t, 27884_t, ME_3, SENIOR_SAYS),
    say(3, 1000_img, 27885_t),
    fade_out_of_scene(),
    fade_into_scene(),
    say(3, 1000_img, 27886_t),
    bubble(SENIOR, 27887_t),
    bubble(2243_obj, 27888_t),
    bubble(SENIOR, 27889_t),
    fade_out_of_scene(),
    map_change(123_map, 265, 364),
    frame(PLAYER, -418_f),
    place_on(SENIOR, 123_map, 205, 354, 21099_f),
    attr(SENIOR, ATTR_SHADOW, 1),
    fade_into_scene(),
};

constexpr Line RECONCILE_MAP123[] = {
    {MASTER_A, 27890},    {SENIOR_SAYS, 27891},
    {MASTER_A, 27892},    {SENIOR_SAYS, 27893},
    {MASTER_A, 27894},    {ME_3, 27895},
    {SENIOR_SAYS, 27896}, {MASTER_A, 27897},
    {SENIOR_SAYS, 27898}, {MASTER_A, 27899},
    {MASTER_B, 27900},    {ME_3, 27901},
    {MASTER_A, 27902},    {box(2, 1086_img), 27903},
    {SENIOR_SAYS, 27904}, {ME_3, 27905},
    {MASTER_A, 27906},    {SENIOR_SAYS, 27907},
    {MASTER_A, 27908},    {SENIOR_SAYS, 27909},
    {MASTER_B, 27910},    {MASTER_A, 27911},
    {ME_3, 27912},
};

constexpr Cue RECONCILE_TO_MAP52[] = {
    fade_out_of_scene(),
    map_change(52_map, 415, 306),
    frame(PLAYER, -424_f),
    place_on(SENIOR, 103_map, 289, 287, 38466_f),
    stage(SENIOR, 0),
    attr(SENIOR, ATTR_LAYER, 2),
    attr(SENIOR, ATTR_SHADOW, 0),
    place_on(SENIOR_B, 52_map, 413, 367, -38202_f),
    fade_into_scene(),
};

constexpr Line RECONCILE_MAP52[] = {
    {MASTER_A_3, 27920}, {ELDERS, 27921},     {MASTER_A_3, 27922},  {ELDERS_AIDE, 27923},
    {ELDERS, 27924},     {MASTER_A_3, 27925}, {ELDERS, 27926},      {MASTER_A_3, 27927},
    {ELDERS, 27928},     {MASTER_A_3, 27929}, {ELDERS, 27930},      {ELDERS_AIDE, 27931},
    {ELDERS, 27932},     {MASTER_A_3, 27933}, {ELDERS_AIDE, 27934}, {ME_3, 27935},
};

constexpr Cue RECONCILE_CLOSE[] = {
    fade_out_of_scene(),
    move_on(2251_obj, 192_map, 1108, 312),
    stage(2251_obj, 4),
    move_on(SENIOR_B, 192_map, 1184, 264),
    attr(SENIOR_B, ATTR_VAR_B, 2),
    stage(SENIOR_B, 4),
    fade_into_scene(),
    pairs(27936_t, 27941_t, ELDERS, ME_2),
    stage(2250_obj, 2),
    stage(2256_obj, 2),
    on(3000_obj),
};

} // namespace

// ---- Scripts ------------------------------------------------------------------------------------

s32 practice_piece_slot() {
    const KnownEntry* list = player_record.known[PIECE53_LIST];
    for (s32 i = 0; i < KNOWN_SLOTS; ++i)
        if (list[i].id == PIECE53_ID) return i;
    return -1;
}

s32 practice_piece_level() {
    const s32 slot = practice_piece_slot();
    return slot < 0 ? 0 : player_record.known[PIECE53_LIST][slot].level;
}

bool map71_fight() {
    return !battle_lost(
        battle_block(BattleBlock{.encounter = MAP71_ENCOUNTER,
                                 .party = true,
                                 .heal_full = heal_list(-1, {MAP71_ALLY_A, MAP71_ALLY_B}),
                                 .heal_part = heal_with_party(0),
                                 .loss = LOSS_ZERO}),
        LOSS_ZERO);
}

// The fighter of map 89 (figure 2304): idles; the first click leads to the fight.
void object_event_1604() {
    if (script_on(TRIG_TIMER)) {
        idle_cycle(FIGHTER_89_IDLE);
        return;
    }
    if (!script_on(TRIG_CLICK) || script_stage(script_self()) != 0) return;
    cues_run(MAP71_BEFORE);
    if (!map71_fight()) game_over();
    cues_run(MAP71_AFTER);
}

// The catch spot of map 80 (figure 2318): needs the tool and the bait.
void object_event_1618() {
    if (!script_on(TRIG_CLICK)) return;
    const bool tool = inv_has_range(CATCH_GATE.tool.lo, CATCH_GATE.tool.hi) != 0;
    const bool bait =
        inv_has_range(CATCH_BAIT_LO, CATCH_BAIT_HI) != 0 || inv_has(CATCH_BAIT_EXTRA) != 0;
    if (tool && !bait) {
        label_add(0, CATCH_NO_BAIT_TEXT, CATCH_NO_BAIT_DX, GATE_LABEL_DY, GATE_LABEL_MS);
        return;
    }
    station_gate(CATCH_GATE);
}

// The ambush on map 101 (timer 2327): a fight on arrival.
void object_event_1627() {
    if (!scene_due_armed(AMBUSH_MAP)) return;
    cues_run(AMBUSH_OPENING);
    const s32 result = battle_block(BattleBlock{.encounter = AMBUSH_ENCOUNTER,
                                                .party = true,
                                                .heal_full = heal_list(-1, {171, 172, 108, 123}),
                                                .heal_part = heal_with_party(0),
                                                .loss = LOSS_ZERO});
    // A retreat leaves the timer armed: the ambush waits for the next visit.
    cues_run(battle_lost(result, LOSS_ZERO) ? Checked<Cue>(AMBUSH_LOST) : Checked<Cue>(AMBUSH_WON));
}

// The practice spot of map 166 (figure 2331): its stage follows the time of the day.
void object_event_1631() {
    if (!script_on(TRIG_CLICK)) return;
    const s32 self = script_self();
    switch (script_stage(self)) {
    case PRACTICE_STAGE_NEW:
        known_add(PIECE53_LIST, PIECE53_ID);
        practice_once();
        script_set_stage(self, PRACTICE_STAGE_OPEN);
        scene_render();
        say(3, PLAYER_PORTRAIT, PRACTICE_FIRST_LINE);
        break;
    case PRACTICE_STAGE_OPEN:
        if (!practice_in_window(self, true)) say(3, PLAYER_PORTRAIT, PRACTICE_NOT_NOW);
        break;
    case PRACTICE_STAGE_MORNING:
        if (!practice_in_window(self, false)) say(3, PLAYER_PORTRAIT, PRACTICE_NOT_NOW);
        break;
    case PRACTICE_STAGE_DONE:
        say(3, PLAYER_PORTRAIT, PRACTICE_DONE_TODAY);
        break;
    default:
        break;
    }
    if (practice_piece_level() < PIECE53_REWARD_LEVEL) return;
    cues_run(REWARD_OPENING);
    if (world_state.day < PIECE53_EARLY_DAY) cues_run(REWARD_EARLY);
    cues_run(REWARD_CLOSE);
}

// The scene on map 110 (timer 2334), played once on arrival.
void object_event_1634() {
    if (!scene_due(110)) return;
    cues_run(MAP110_SCENE);
}

// The scene on map 206 (timer 2335): two fights, the second whatever the first's outcome.
void object_event_1635() {
    if (!scene_due(206)) return;
    cues_run(MAP206_BEFORE);
    // The outcome does not matter: fighter 9 takes over after a lost first fight.
    const BattleBlock first{.encounter = MAP206_FIGHT,
                            .party = false,
                            .heal_full = {},
                            .heal_part = {},
                            .loss = LOSS_NONE};
    if (battle_block(first) == 0) {
        BattleBlock second = first;
        second.encounter = MAP206_TAKE_OVER;
        battle_block(second);
    }
    heal_in_part(heal_with_party(0));
    cues_run(MAP206_AFTER);
}

// The senior of map 103 (figure 2342): idles and talks by stage.
void object_event_1642() {
    if (script_on(TRIG_TIMER)) {
        idle_cycle(SENIOR_IDLE);
        return;
    }
    if (!script_on(TRIG_CLICK)) return;
    const s32 self = script_self();
    const s32 stage = script_stage(self);
    if (stage == 0) {
        say_at(self, SENIOR_GREETING);
        return;
    }
    if (stage != 1) return;
    cues_run(RECONCILE_MAP103);
    lines_say(RECONCILE_MAP123);
    cues_run(RECONCILE_TO_MAP52);
    lines_say(RECONCILE_MAP52);
    cues_run(RECONCILE_CLOSE);
}

void quest_scenes_frames(void (*visit)(s32 frame, void* ctx), void* ctx) {
    const FrameVisit v{visit, ctx};
    frames_of_cycle(v, FIGHTER_89_IDLE);
    frames_of_cycle(v, SENIOR_IDLE);
    using Scene = std::span<const Cue>;
    for (const Scene scene : {Scene(MAP71_BEFORE), Scene(MAP71_AFTER), Scene(AMBUSH_LOST),
                              Scene(MAP110_SCENE), Scene(MAP206_BEFORE), Scene(MAP206_AFTER),
                              Scene(RECONCILE_MAP103), Scene(RECONCILE_TO_MAP52)})
        cues_frames(v, scene);
    // The file's other scenes.
    cues_frames_each(FrameVisit{visit, ctx}, {AMBUSH_OPENING, AMBUSH_WON, REWARD_OPENING,
                                              REWARD_EARLY, REWARD_CLOSE, RECONCILE_CLOSE});
}

// ---- Slots --------------------------------------------------------------------------------------

namespace {
constexpr ScriptSlot SLOTS[] = {
    {1604, object_event_1604}, {1618, object_event_1618}, {1627, object_event_1627},
    {1631, object_event_1631}, {1634, object_event_1634}, {1635, object_event_1635},
    {1642, object_event_1642},
};
static_assert(slots_distinct(SLOTS));
// The other slots of 1600-1643 belong to the figures, talkers, trades and the chain of maps 183,
// 44, 102 and 251, each in its own file.
constexpr SlotRange COMPLETE[] = {{1604, 1604}, {1618, 1618}, {1627, 1627},
                                  {1631, 1631}, {1634, 1635}, {1642, 1642}};
} // namespace

std::span<const ScriptSlot> quest_scenes_slots() {
    return SLOTS;
}

ScriptRegion quest_scenes_region() {
    return {.owner = QUEST_SCENES_OWNER, .slots = quest_scenes_slots, .complete = COMPLETE};
}
