// Maps 69-70 (the house; calendar slot 191): object_event_1225-1227.
//
// The house of maps 69 and 70. The approach plays by its stage: at the first step the player peeks
// into the house and fights person 68 at once or watches the visitors; at the next the three ways
// open. Every battle is a row of one table with the outcome its loss stores; the glances into the
// house are one routine around a scene; the ambush at the door and the hand-over to person 3 are
// scenes of their own.
#include "scripts/episodes/house.h"

#include "engine/dialog.h"
#include "engine/world/object.h"
#include "engine/world/staging.h"
#include "game/adjust.h"
#include "game/inventory.h"
#include "scripts/kit/cells.h"
#include "scripts/kit/cues.h"
#include "scripts/kit/script_ids.h"

#include <array>
#include <initializer_list>

namespace {

using namespace cue;

constexpr ObjId PLAYER{0};
constexpr ObjId OWNER{3648};  // person 68 in his house
constexpr ObjId OUT_77{3649}; // persons 77 and 55 outside on map 69
constexpr ObjId OUT_55{3650};
constexpr ObjId IN_77{3652}; // and in the house
constexpr ObjId IN_55{3653};
constexpr ObjId RECEIVER{3657}; // person 3
constexpr ObjId APPROACH{HOUSE_APPROACH_ZONE};
constexpr ObjId DOOR{HOUSE_DOOR_ZONE};
constexpr ObjId HANDOVER{HOUSE_HANDOVER_ZONE};

constexpr s32 OUTSIDE_MAP = 69;

constexpr Voice ME_2 = box(2, 1000_img);
constexpr Voice OWNER_1 = box(1, 1068_img);
constexpr Voice P55_1 = box(1, 1055_img);

// ---- The battles -------------------------------------------------------------------------------

// A battle of the episode and what its loss stores; only result 0 is a loss.
struct HouseBattle {
    BattleBlock block;
    s32 lost = 0;            // the outcome a loss stores
    bool takes_item = false; // a loss takes item 2100 back before the outcome
};
constexpr HouseBattle fight(s32 encounter, HealList part, HealList full, s32 lost,
                            bool takes_item = false) {
    HouseBattle b;
    b.block.encounter = encounter;
    b.block.heal_part = part;
    b.block.heal_full = full;
    b.block.loss = LOSS_ZERO;
    b.lost = lost;
    b.takes_item = takes_item;
    return b;
}

constexpr HouseBattle OWNER_AT_ONCE =
    fight(51, heal_list(0, {68}), heal_list(-1), HOUSE_LOST_OWNER);
constexpr HouseBattle AT_THE_DOOR =
    fight(52, heal_list(0), heal_list(55, {77}), HOUSE_LOST_VISITORS, true);
constexpr HouseBattle WITH_OWNER =
    fight(53, heal_list(0, {68}), heal_list(77, {55}), HOUSE_LOST_VISITORS);
constexpr HouseBattle OWNER_AFTER = fight(51, heal_list(0), heal_list(68), HOUSE_LOST_OWNER);
constexpr HouseBattle WITH_VISITORS =
    fight(54, heal_list(0, {77, 55}), heal_list(68), HOUSE_LOST_OWNER);
constexpr HouseBattle VISITORS_OUTSIDE =
    fight(55, heal_list(0), heal_list(55, {77}), HOUSE_LOST_VISITORS);
constexpr HouseBattle AGAINST_55 = fight(57, heal_list(0), heal_list(55), HOUSE_LOST_VISITORS);

// Persons 77 and 55 against person 68, without the player's side; its result is not read.
constexpr BattleBlock VISITORS_AGAINST_OWNER{
    .encounter = 58, .party = false, .heal_full = {}, .heal_part = {}, .loss = LOSS_NONE};

// True when the battle is won; a loss ends the episode with the battle's outcome.
bool won(const HouseBattle& b) {
    if (!battle_lost(battle_block(b.block), b.block.loss)) return true;
    if (b.takes_item) inv_remove(HOUSE_ITEM, 1);
    end_episode(HOUSE_OUTCOME_FLAG, b.lost);
    return false;
}

// ---- Peeking into the house --------------------------------------------------------------------

// The player, hidden, looks into the house from (510, 417) on map 70, then comes back to map 69 at
// (x, y); `arriving` is played there before the fade-in.
struct Peek {
    Checked<Cue> inside;
    s32 x = 0, y = 0;
    Checked<Cue> arriving{};
};

constexpr Cue PEEK_IN[] = {fade_out_of_scene(), off(PLAYER), map_change(70_map, 510, 417),
                           fade_into_scene()};
constexpr Cue PEEK_LEAVE[] = {fade_out_of_scene(), on(PLAYER)};
constexpr Cue PEEK_BACK[] = {fade_into_scene()};

void peek(const Peek& p) {
    cues_run(PEEK_IN);
    cues_run(p.inside);
    cues_run(PEEK_LEAVE);
    change_map(OUTSIDE_MAP, p.x, p.y);
    cues_run(p.arriving);
    cues_run(PEEK_BACK);
}

// ---- The approach, first step ------------------------------------------------------------------

constexpr Cue TO_THE_WINDOW[] = {walk(0, mover(PLAYER, 1192, 553, 10))};
constexpr Cue OWNER_ALONE[] = {show_frame(OWNER, 10652_f), say(2, 1068_img, 61330_t)};
constexpr Peek FIRST_LOOK{.inside = OWNER_ALONE, .x = 1192, .y = 553, .arriving = {}};

// Watching: the visitors come up the path and the player follows them round the house.
constexpr Cue VISITORS_COME[] = {
    on(OUT_77),
    on(OUT_55),
    walk(OUT_77.v, mover(OUT_77, 661, 1235, 11), mover(OUT_55, 621, 1267, 11)),
    say(1, 1000_img, 61328_t),
    walk(0, mover(PLAYER, 1122, 589, 13)),
    walk(0, mover(PLAYER, 1042, 522, 13)),
    walk(0, mover(PLAYER, 1138, 485, 13)),
};
constexpr Cue OWNER_WAITS[] = {show_frame(OWNER, -10672_f), say(2, 1068_img, 61329_t)};
constexpr Cue VISITORS_AT_THE_DOOR[] = {move_on(OUT_77, 69_map, 1181, 626),
                                        move_on(OUT_55, 69_map, 1128, 627)};
constexpr Peek SECOND_LOOK{
    .inside = OWNER_WAITS, .x = 1138, .y = 485, .arriving = VISITORS_AT_THE_DOOR};
constexpr Cue VISITORS_ENTER[] = {
    walk(OUT_77.v, mover(OUT_77, 1265, 571, 10), mover(OUT_55, 1220, 575, 10)),
};
constexpr Cue VISITORS_INSIDE[] = {
    on(IN_77),
    on(IN_55),
    walk(IN_77.v, mover(IN_77, 494, 444, 9), mover(IN_55, 476, 372, 9)),
    show_frame(IN_77, 10602_f),
    show_frame(IN_55, 10272_f),
    say(1, 1068_img, 61332_t),
    say(2, 1077_img, 61333_t),
    say(1, 1068_img, 61334_t),
    say(2, 1077_img, 61335_t),
    say(1, 1068_img, 61336_t),
    say(2, 1077_img, 61337_t),
    say(2, 1055_img, 61338_t),
    say(1, 1068_img, 61339_t),
    say(2, 1055_img, 61340_t),
    say(1, 1068_img, 61341_t),
    say(2, 1077_img, 61342_t),
    say(1, 1068_img, 61343_t),
};
constexpr Peek THIRD_LOOK{.inside = VISITORS_INSIDE, .x = 1138, .y = 485, .arriving = {}};
// Persons 77 and 55 stay in the house; the zone stays live for the second step.
constexpr Cue WATCHED[] = {off(OUT_77), off(OUT_55), stage(APPROACH, APPROACH_WATCHED)};

// Fighting at once.
constexpr Cue INTO_THE_HOUSE[] = {
    walk(0, mover(PLAYER, 1306, 624, 9)),
    walk(0, mover(PLAYER, 1317, 599, 9)),
    fade_out_of_scene(),
    map_change(70_map, 430, 473),
    fade_into_scene(),
    walk(0, mover(PLAYER, 492, 450, 9)),
    turn_toward(OWNER),
    say(1, 1068_img, 61329_t),
    pairs(61311_t, 61317_t, OWNER_1, ME_2),
};
void fame_9() {
    fame_add(9);
}
void item_taken() {
    inv_add(HOUSE_ITEM, 1);
}
constexpr Cue OWNER_BEATEN[] = {
    call(fame_9), call(item_taken), off(OWNER), turn_toward(OWNER), say(2, 1000_img, 61318_t),
    on(DOOR),     off(APPROACH),
};

void approach_first() {
    cues_run(TO_THE_WINDOW);
    peek(FIRST_LOOK);
    if (choose(2, 1000, 61326, 61327) == 1) {
        cues_run(VISITORS_COME);
        peek(SECOND_LOOK);
        cues_run(VISITORS_ENTER);
        peek(THIRD_LOOK);
        cues_run(WATCHED);
        return;
    }
    cues_run(INTO_THE_HOUSE);
    if (won(OWNER_AT_ONCE)) cues_run(OWNER_BEATEN);
}

// ---- The approach, second step: siding with person 68 ------------------------------------------

void fame_7() {
    fame_add(7);
}
void cools_55() {
    affection_add(55, -30);
}
void warms_55() {
    affection_add(55, 30);
}

constexpr Cue BESIDE_OWNER[] = {
    map_change(70_map, 420, 486), say(2, 1000_img, 61373_t), walk(0, mover(PLAYER, 480, 454, 9)),
    show_frame(IN_55, 10272_f),   say(1, 1055_img, 61350_t), say(2, 1000_img, 61351_t),
    say(1, 1055_img, 61352_t),
};
constexpr Cue VISITORS_DRIVEN_OFF[] = {
    call(fame_7),
    call(cools_55),
    say(1, 1077_img, 61360_t),
    walk(0, mover(IN_77, 415, 482, 9), mover(IN_55, 415, 452, 10)),
    off(IN_77),
    off(IN_55),
    turn_toward(IN_77),
    pairs(61361_t, 61363_t, OWNER_1, ME_2),
    turn_toward(OWNER),
    pairs(61365_t, 61367_t, OWNER_1, ME_2),
};
constexpr Cue OWNER_GIVES_WAY[] = {
    call(fame_7),  say(1, 1068_img, 61371_t), walk(0, mover(OWNER, 427, 482, 9)),
    off(OWNER),    call(item_taken),          on(HANDOVER),
    off(APPROACH),
};

void side_with_owner() {
    cues_run(BESIDE_OWNER);
    if (!won(WITH_OWNER)) return;
    cues_run(VISITORS_DRIVEN_OFF);
    if (won(OWNER_AFTER)) cues_run(OWNER_GIVES_WAY);
}

// ---- The approach, second step: siding with the visitors ---------------------------------------

constexpr Cue BESIDE_VISITORS[] = {
    map_change(70_map, 420, 486),
    say(2, 1000_img, 61374_t),
    walk(0, mover(PLAYER, 480, 454, 9)),
};
constexpr Cue OWNER_FLEES[] = {
    say(1, 1068_img, 61376_t), walk(0, mover(OWNER, 427, 482, 9)),  off(OWNER), turn_toward(IN_77),
    say(1, 1077_img, 61377_t), walk(0, mover(IN_77, 427, 479, 10)), off(IN_77), turn_toward(IN_77),
    say(1, 1055_img, 61380_t),
};
// Person 55 keeps the item. The walk of 3652, who has already left, is kept as it is.
constexpr Cue LETS_55_KEEP_IT[] = {
    pairs(61383_t, 61386_t, ME_2, P55_1),
    walk(0, mover(IN_77, 415, 482, 9)),
    off(IN_77),
    turn_toward(IN_77),
    call(warms_55),
    off(APPROACH),
};
constexpr Cue CLAIMS_IT[] = {
    pairs(61390_t, 61396_t, ME_2, P55_1),
    turn_toward(IN_55),
    say(1, 1000_img, 61400_t),
    say(2, 1055_img, 61401_t),
    say(1, 1000_img, 61402_t),
};
constexpr Cue P55_BEATEN[] = {
    call(item_taken),
    call(cools_55),
    say(1, 1055_img, 61406_t),
    walk(0, mover(IN_55, 427, 482, 9)),
    off(IN_55),
    turn_toward(IN_55),
    say(2, 1000_img, 61407_t),
    on(HANDOVER),
    off(APPROACH),
};

void side_with_visitors() {
    cues_run(BESIDE_VISITORS);
    if (!won(WITH_VISITORS)) return;
    cues_run(OWNER_FLEES);
    if (choose(2, 1000, 61381, 61382) != 1) {
        cues_run(LETS_55_KEEP_IT);
        end_episode(HOUSE_OUTCOME_FLAG, HOUSE_SIDED_55);
        return;
    }
    cues_run(CLAIMS_IT);
    if (won(AGAINST_55)) cues_run(P55_BEATEN);
}

// ---- The approach, second step: letting them fight ---------------------------------------------

constexpr Cue OWNER_DEFEATED[] = {
    say(1, 1068_img, 61376_t),
    walk(0, mover(OWNER, 427, 485, 9)),
    off(OWNER),
    turn_toward(IN_77),
};
constexpr Cue OWNER_COMES_OUT[] = {move_on(OWNER, 69_map, 1305, 615), on(OWNER)};
constexpr Peek AFTER_THE_FIGHT{
    .inside = OWNER_DEFEATED, .x = 1192, .y = 563, .arriving = OWNER_COMES_OUT};
constexpr Cue OWNER_RUNS[] = {
    walk(0, mover(OWNER, 1194, 587, 11)),
    turn_toward(OWNER),
    say(1, 1068_img, 61378_t),
    walk(0, mover(OWNER, 1192, 649, 12)),
    walk(0, mover(OWNER, 938, 983, 13)),
    off(OWNER),
};
constexpr Cue VISITORS_LEAVE[] = {
    say(1, 1055_img, 61329_t),
    walk(0, mover(IN_77, 415, 482, 9), mover(IN_55, 415, 452, 10)),
    off(IN_77),
    off(IN_55),
    turn_toward(IN_77),
};
constexpr Cue VISITORS_OUTSIDE_AGAIN[] = {
    move_on(OUT_77, 69_map, 1278, 609),
    move_on(OUT_55, 69_map, 1322, 644),
    on(OUT_77),
    on(OUT_55),
};
constexpr Peek VISITORS_GONE{
    .inside = VISITORS_LEAVE, .x = 1192, .y = 553, .arriving = VISITORS_OUTSIDE_AGAIN};
constexpr Cue STOPS_THE_VISITORS[] = {
    show_frame(OUT_77, -10602_f), show_frame(OUT_55, -10252_f), turn_toward(OUT_77),
    say(1, 1055_img, 61307_t),    say(2, 1000_img, 61308_t),    say(1, 1055_img, 61309_t),
    say(2, 1000_img, 61379_t),    say(1, 1077_img, 61387_t),
};
constexpr Cue VISITORS_BEATEN[] = {
    call(item_taken),          off(OUT_77),    off(OUT_55),  turn_toward(OUT_77),
    say(2, 1000_img, 61407_t), call(cools_55), on(HANDOVER), off(APPROACH),
};

// The player goes to the window; person 68 goes into the fight weakened, at a third of his hp.
constexpr Cell TO_WATCH_THE_FIGHT[] = {cell::scene(TO_THE_WINDOW),
                                       cell::roster_hp_share(68_person, 3)};

void let_them_fight() {
    cells_run(TO_WATCH_THE_FIGHT, TalkContext{.self = script_self()});
    battle_block(VISITORS_AGAINST_OWNER);
    peek(AFTER_THE_FIGHT);
    cues_run(OWNER_RUNS);
    peek(VISITORS_GONE);
    cues_run(STOPS_THE_VISITORS);
    if (won(VISITORS_OUTSIDE)) cues_run(VISITORS_BEATEN);
}

// The approach zone of map 69 (zone 3647): plays by its stage.
void object_event_1225() {
    if (!script_on(TRIG_STEP)) return;
    switch (script_stage(script_self())) {
    case APPROACH_FIRST:
        approach_first();
        break;
    case APPROACH_WATCHED:
        switch (choose(2, 1000, 61344, 61345, 61325)) {
        case 0:
            side_with_owner();
            break;
        case 1:
            side_with_visitors();
            break;
        case 2:
            let_them_fight();
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

// ---- The ambush at the door --------------------------------------------------------------------

constexpr Cue AMBUSH[] = {
    walk(0, mover(PLAYER, 480, 437, 9)),
    turn_toward(IN_77),
    on(IN_77),
    on(IN_55),
    walk(IN_77.v, mover(IN_77, 494, 444, 9), mover(IN_55, 476, 372, 9), mover(PLAYER, 551, 402, 9)),
    turn_toward(IN_77),
    show_frame(IN_77, 10602_f),
    show_frame(IN_55, 10272_f),
    say(1, 1055_img, 61319_t),
    say(2, 1000_img, 61320_t),
    say(1, 1055_img, 61321_t),
    say(1, 1055_img, 61322_t),
    say(2, 1000_img, 61323_t),
    say(1, 1055_img, 61324_t),
};
constexpr Cue AMBUSH_BEATEN[] = {
    turn_toward(IN_77),
    say(1, 1055_img, 61406_t),
    walk(0, mover(IN_77, 447, 490, 9), mover(IN_55, 447, 490, 9)),
    off(IN_77),
    off(IN_55),
    turn_toward(IN_77),
    say(2, 1000_img, 61407_t),
    on(HANDOVER),
    call(cools_55),
    off(DOOR),
};

// The door zone of map 70 (zone 3655): the ambush at the door, once.
void object_event_1226() {
    if (!script_on(TRIG_STEP) || script_stage(script_self()) != 0) return;
    cues_run(AMBUSH);
    if (won(AT_THE_DOOR)) cues_run(AMBUSH_BEATEN);
}

// ---- The hand-over -----------------------------------------------------------------------------

void receiver_beside_player() {
    attr_set(RECEIVER.v, ATTR_X, attr_get(0, ATTR_X) - 100);
    attr_set(RECEIVER.v, ATTR_Y, attr_get(0, ATTR_Y) - 60);
}
constexpr Cue HAND_OVER[] = {
    on(RECEIVER),
    say(1, 1003_img, 61346_t),
    call(receiver_beside_player),
    frame_steps(RECEIVER, 10876_f, -2, 7, 200),
    turn_toward(RECEIVER),
    say(3, 1000_img, 61347_t),
    say(0, 1003_img, 61348_t),
    say(3, 1000_img, 61349_t),
    say(3, 1000_img, 61356_t),
    say(0, 1003_img, 61357_t),
};

// The zone stays live: the episode ends with it.
void object_event_1227() {
    if (!script_on(TRIG_STEP) || script_stage(script_self()) != 0) return;
    cues_run(HAND_OVER);
    end_episode(HOUSE_OUTCOME_FLAG, HOUSE_HANDED_OVER);
    inv_remove(HOUSE_ITEM, 1);
    fame_add(30);
    album_add(16);
}

// ---- Registration ------------------------------------------------------------------------------

constexpr ScriptSlot SLOTS[] = {
    {1225, object_event_1225}, {1226, object_event_1226}, {1227, object_event_1227}};
static_assert(slots_distinct(SLOTS));
// Slot 1201, the persons' empty script, is registered by the camps of maps 61-66.
constexpr SlotRange COMPLETE[] = {{1225, 1227}};

} // namespace

void house_frames(void (*visit)(s32 frame, void* ctx), void* ctx) {
    const FrameVisit v{visit, ctx};
    for (const Peek& p : {FIRST_LOOK, SECOND_LOOK, THIRD_LOOK, AFTER_THE_FIGHT, VISITORS_GONE}) {
        cues_frames(v, p.inside);
        cues_frames(v, p.arriving);
    }
    for (const auto cues :
         {std::span<const Cue>(VISITORS_COME), std::span<const Cue>(INTO_THE_HOUSE),
          std::span<const Cue>(BESIDE_OWNER), std::span<const Cue>(STOPS_THE_VISITORS),
          std::span<const Cue>(AMBUSH), std::span<const Cue>(HAND_OVER)})
        cues_frames(v, cues);
    // The file's other scenes.
    cues_frames_each(FrameVisit{visit, ctx}, {PEEK_IN,
                                              PEEK_LEAVE,
                                              PEEK_BACK,
                                              TO_THE_WINDOW,
                                              OWNER_ALONE,
                                              OWNER_WAITS,
                                              VISITORS_AT_THE_DOOR,
                                              VISITORS_ENTER,
                                              VISITORS_INSIDE,
                                              WATCHED,
                                              OWNER_BEATEN,
                                              VISITORS_DRIVEN_OFF,
                                              OWNER_GIVES_WAY,
                                              BESIDE_VISITORS,
                                              OWNER_FLEES,
                                              LETS_55_KEEP_IT,
                                              CLAIMS_IT,
                                              P55_BEATEN,
                                              OWNER_DEFEATED,
                                              OWNER_COMES_OUT,
                                              OWNER_RUNS,
                                              VISITORS_LEAVE,
                                              VISITORS_OUTSIDE_AGAIN,
                                              VISITORS_BEATEN,
                                              AMBUSH_BEATEN});
}

std::span<const ScriptSlot> house_slots() {
    return SLOTS;
}

ScriptRegion house_region() {
    return {.owner = HOUSE_OWNER, .slots = house_slots, .complete = COMPLETE};
}
