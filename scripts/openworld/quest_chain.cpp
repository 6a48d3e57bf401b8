// Maps 44, 102, 182-183, 251 (the chain of quests): object_event_1619-1620, 1628-1629.
#include "scripts/openworld/quest_chain.h"

#include "data/roster.h"
#include "engine/dialog.h"
#include "engine/world/object.h"
#include "engine/world/scene.h"
#include "engine/world_state.h"
#include "game/inventory.h"
#include "game/player.h"
#include "scripts/kit/cells.h"
#include "scripts/kit/cues.h"
#include "scripts/kit/games.h"
#include "scripts/kit/script_ids.h"
#include "scripts/openworld/game_over.h"
#include "scripts/openworld/townsfolk.h"

#include <array>
#include <iterator>

namespace {

constexpr s32 MEETING_REARM = 5;
constexpr s32 ALLY_FLAG = 31;  // above 0: the friends of map 183 will go along
constexpr s32 NIGHT_FLAG = 77; // 1: the night figure's talk takes its first form
constexpr s32 NIGHT_FOE = 236; // the roster character fought after the game
constexpr s32 NIGHT_FOE_ITEM = 1253;
constexpr s32 NIGHT_FOE_ITEM_COUNT = 2;

s32 flag(s32 n) {
    return player_record.story_flags[n];
}
bool on_route_1() {
    return flag(STORY_ROUTE) == 1;
}
bool friend_of_132() {
    return player_record.affection[MEETING_PERSON] >= MEETING_JOIN_AFFECTION;
}

// ---- The meeting on map 183 ------------------------------------------------------------------

namespace meet {
using namespace cue;

constexpr Voice PAIR_2 = box(2, 1129_img);
constexpr Voice ME_3 = box(3, 1000_img);

constexpr Cue ARRIVAL[] = {
    walk(CUE_CAMERA_STAYS, mover(0_obj, 265, 366, 15)),
    bubble(2279_obj, 26500_t),
};
// Person 132 at 100 affection or more: the talk before the friends decide.
constexpr Cue FRIEND[] = {
    say(2, 1132_img, 26501_t), say(3, 1000_img, 26502_t), say(2, 1129_img, 26503_t),
    say(2, 1132_img, 26504_t), say(3, 1000_img, 26505_t), say(2, 1129_img, 26506_t),
    say(3, 1000_img, 26507_t), say(2, 1132_img, 26508_t), say(3, 1154_img, 26509_t),
    say(2, 1132_img, 26510_t), say(3, 1154_img, 26511_t), say(2, 1129_img, 26512_t),
};
constexpr Cue FRIEND_AGREES[] = {
    say(3, 1000_img, 26514_t),
    say(2, 1129_img, 26515_t),
    say(3, 1000_img, 26516_t),
    pairs(27384_t, 27395_t, PAIR_2, ME_3),
};
constexpr Cue FRIEND_REFUSED[] = {say(3, 1000_img, 26513_t)};
constexpr Cue STRANGER_AGREES[] = {
    say(3, 1000_img, 27379_t), bubble(2279_obj, 27380_t), say(3, 1000_img, 27381_t),
    say(2, 1129_img, 27382_t), say(3, 1000_img, 27383_t), pairs(27384_t, 27395_t, PAIR_2, ME_3),
};
constexpr Cue RETURN_AGREES[] = {say(3, 1000_img, 27381_t), pairs(27384_t, 27395_t, PAIR_2, ME_3)};
constexpr Cue JOIN_LINE[] = {say(2, 1132_img, 26517_t)};
constexpr Cue RETURN_REFUSED[] = {say(3, 1000_img, 26518_t)};
// The friends leave, the errand of map 44 opens and the figure of map 251 appears.
constexpr Cue CLOSING[] = {
    say(2, 1129_img, 27396_t),
    say(3, 1154_img, 27397_t),
    off(2276_obj),
    off(2277_obj),
    off(2319_obj),
    stage(ObjId(ERRAND_PERSON_OBJ), 1),
    on(ObjId(NIGHT_FIGURE)),
};
// The player is carried off to map 182.
constexpr Cue CARRIED_OFF[] = {
    fade_out_of_scene(),
    map_change(182_map, 760, 326),
    frame(0_obj, -424_f),
    fade_into_scene(),
};
} // namespace meet

// The join of person 132: through `recruit_join`, so that a member already in the party (joined by
// the recruit row of map 183) is not joined a second time; the meeting then goes on as after a
// declined join. Returns whether the person joined now.
bool join_132() {
    return recruit_join(MEETING_PERSON) == RECRUIT_JOINED;
}

void meeting_first() {
    if (friend_of_132()) {
        cues_run(meet::FRIEND);
        if (flag(ALLY_FLAG) <= 0) {
            cues_run(meet::FRIEND_REFUSED);
            cues_run(meet::CARRIED_OFF);
            script_set_stage(script_self(), 1);
            return;
        }
        cues_run(meet::FRIEND_AGREES);
        // On routes other than 1 person 132 joins without the line and its figure stays.
        if (join_132() && on_route_1()) {
            cues_run(meet::JOIN_LINE);
            fade_hide(MEETING_FIGURE);
        }
        cues_run(meet::CLOSING);
        return;
    }
    if (flag(ALLY_FLAG) <= 0) {
        cues_run(meet::CARRIED_OFF);
        script_set_stage(script_self(), 1);
        return;
    }
    cues_run(meet::STRANGER_AGREES);
    cues_run(meet::CLOSING);
}

void meeting_again() {
    if (flag(ALLY_FLAG) <= 0) {
        cues_run(meet::RETURN_REFUSED);
        cues_run(meet::CARRIED_OFF);
        return;
    }
    cues_run(meet::RETURN_AGREES);
    if (friend_of_132() && on_route_1()) {
        cues_run(meet::JOIN_LINE);
        if (join_132()) fade_hide(MEETING_FIGURE);
    }
    cues_run(meet::CLOSING);
}

// ---- The person of map 44 and the merchant of map 102 ----------------------------------------

using namespace cell;

bool owns_errand_items() {
    return inv_has(ERRAND_ITEM) != 0 && inv_has(MERCHANT_ITEM) != 0;
}

constexpr Speaker ME = player_at(3);

// clang-format off
constexpr Cell TALK_1620[] = {
    stage(0), P(3, 26519_t), S(26520_t),
    stage(1), run(27421_t, 27430_t, ME, SELF), P(3, 27431_t), to(2), obj_to(1112_obj, 4),
        obj_to(ObjId(MERCHANT_OBJ), 1),
    stage(2),
        when(test(owns_errand_items)),
            P(3, 27488_t), S(27489_t), fade_pair(), S(27490_t), P(3, 27491_t),
            give(ItemId(NIGHT_KEY_ITEM), 1), to(3), take(ItemId(ERRAND_ITEM), 1),
            take(ItemId(MERCHANT_ITEM), 1),
        otherwise(), S(27432_t),
        end(),
    stage(3), S(27492_t),
};
// A sale puts the merchant back to its first lines; a refusal or a short purse leaves the offer
// open at stage 2.
constexpr Cell TALK_1628[] = {
    stage(0), S(27466_t), P(3, 27465_t),
    stage(1), S(27466_t), P(3, 27467_t), S(27468_t), P(3, 27469_t), S(27470_t),
        choice_at(3, 1000_img, 27471_t, 27472_t),
            option(0),
                when(money_from(MERCHANT_PRICE)),
                    money(-MERCHANT_PRICE), give(ItemId(MERCHANT_ITEM), 1), to(0),
                otherwise(), S(27464_t), to(2),
                end(),
            option(1), to(2),
        end(),
    stage(2), P(3, 27473_t), S(27474_t),
        choice_at(3, 1000_img, 27471_t, 27472_t),
            option(0),
                when(money_from(MERCHANT_PRICE)),
                    money(-MERCHANT_PRICE), give(ItemId(MERCHANT_ITEM), 1), to(0),
                otherwise(), S(27464_t),
                end(),
        end(),
};
// clang-format on

constexpr WayPoint ERRAND_LEGS[] = {{372, 209}, {311, 238}};
constexpr Resident ERRAND_PERSON{.idle_on = false,
                                 .idle = {},
                                 .talk = townsfolk_talk(TALK_1620),
                                 .walk = {.legs = ERRAND_LEGS, .speed = 10, .rearm = 7}};
constexpr Resident MERCHANT{.idle_on = false, .idle = {}, .talk = townsfolk_talk(TALK_1628)};

// ---- The figure of map 251 -------------------------------------------------------------------

namespace night {
using namespace cue;

constexpr IdleCycle IDLE{
    .rearm = 5, .start = 9030, .limit = 9047, .step = 1, .pause = 50, .pause_rand = 50};
constexpr s32 HOVER_CURSOR = 4;

constexpr Voice HER_2 = box(2, 1236_img);
constexpr Voice ME_3 = box(3, 1000_img);

constexpr Cue AFTER_GAME[] = {place(0_obj, 429, 377, -418_f), render()};
// The figure steps aside and the partner shows itself.
constexpr Cue REVEAL[] = {
    off(ObjId(NIGHT_FIGURE)),
    on(ObjId(NIGHT_PARTNER)),
    frame_steps(ObjId(NIGHT_PARTNER), 1474_f, -2, 4, 200),
    say(2, 1236_img, 27500_t),
};
constexpr Cue KNOWN_BEFORE[] = {say(3, 1000_img, 27501_t), say(2, 1236_img, 27502_t),
                                say(3, 1000_img, 27503_t)};
constexpr Cue UNKNOWN_BEFORE[] = {say(3, 1000_img, 27530_t), say(2, 1236_img, 27531_t),
                                  say(3, 1000_img, 27532_t)};
constexpr Cue STORY[] = {
    pairs(27504_t, 27525_t, HER_2, ME_3),
    say(2, 1236_img, 27526_t),
    fade_out_of_scene(),
    on(ObjId(NIGHT_FIGURE)),
    fade_into_scene(),
};
constexpr Cue KNOWN_AFTER[] = {say(3, 1000_img, 27527_t), say(2, 1236_img, 27528_t),
                               say(3, 1000_img, 27529_t)};
constexpr Cue UNKNOWN_AFTER[] = {pairs(27533_t, 27539_t, ME_3, HER_2)};
constexpr Cue BOTH_LEAVE[] = {
    fade_out_of_scene(),
    off(ObjId(NIGHT_FIGURE)),
    off(ObjId(NIGHT_PARTNER)),
    fade_into_scene(),
};
constexpr Cue FIGHT_WON[] = {
    off(ObjId(NIGHT_FIGURE)),
    off(ObjId(NIGHT_PARTNER)),
    say(2, 1236_img, 26880_t),
};
// Nobody is healed after it.
constexpr BattleBlock FIGHT{.encounter = NIGHT_ENCOUNTER,
                            .party = true,
                            .heal_full = {},
                            .heal_part = {},
                            .loss = LOSS_ZERO};
} // namespace night

void night_won_route_1() {
    const bool known = flag(NIGHT_FLAG) == 1;
    cues_run(night::REVEAL);
    cues_run(known ? Checked<Cue>(night::KNOWN_BEFORE) : night::UNKNOWN_BEFORE);
    cues_run(night::STORY);
    cues_run(known ? Checked<Cue>(night::KNOWN_AFTER) : night::UNKNOWN_AFTER);
    cues_run(night::BOTH_LEAVE);
    inv_add(NIGHT_PRIZE_ITEM, 1);
}

} // namespace

bool night_fight() {
    roster[NIGHT_FOE].bag[0] = {NIGHT_FOE_ITEM, NIGHT_FOE_ITEM_COUNT};
    return !battle_lost(battle_block(night::FIGHT), LOSS_ZERO);
}

namespace {

void night_won_elsewhere() {
    cues_run(night::REVEAL);
    const bool won = night_fight();
    scene_render();
    if (!won) game_over();
    cues_run(night::FIGHT_WON);
    inv_add(NIGHT_PRIZE_ITEM, 1);
}

} // namespace

// The meeting on map 183 (timer 2319): plays when the player comes to the map.
void object_event_1619() {
    if (!script_on(TRIG_TIMER)) return;
    if (!waiting_timer(MEETING_REARM, WaitFor{WAIT_MAP, MEETING_MAP})) return;
    cues_run(meet::ARRIVAL);
    if (script_stage(script_self()) == 0)
        meeting_first();
    else if (script_stage(script_self()) == 1)
        meeting_again();
}

// The person of map 44 who gives the chain's errand (figure 2320).
void object_event_1620() {
    resident_run(ERRAND_PERSON);
}

// The merchant of map 102 (figure 2328).
void object_event_1628() {
    resident_run(MERCHANT);
}

// The night figure of map 251 (figure 2329): idles; with the key, on its map, a click
// starts the night aiming game, whose win goes on by the route.
void object_event_1629() {
    const s32 self = script_self();
    if (script_on(TRIG_TIMER)) {
        idle_cycle(night::IDLE);
        if (world_state.current_map == NIGHT_MAP && inv_has(NIGHT_KEY_ITEM) != 0) {
            attr_set(self, ATTR_HOVER_CURSOR, 1);
            attr_set(self, ATTR_CURSOR, night::HOVER_CURSOR);
            attr_set(self, ATTR_CLICK, 1);
        }
    }
    if (!script_on(TRIG_CLICK)) return;
    const s32 hits = game_call({GAME_AIM_NIGHT, {}});
    cues_run(night::AFTER_GAME);
    if (hits == 1) {
        if (on_route_1())
            night_won_route_1();
        else
            night_won_elsewhere();
    }
    cursor_select(0);
}

// ---- Frames ----------------------------------------------------------------------------------

void quest_chain_frames(void (*visit)(s32 frame, void* ctx), void* ctx) {
    const FrameVisit v{visit, ctx};
    frames_of_cycle(v, night::IDLE);
    cues_frames(v, night::REVEAL);
    // The file's other scenes.
    cues_frames_each(FrameVisit{visit, ctx},
                     {meet::ARRIVAL, meet::FRIEND, meet::FRIEND_AGREES, meet::FRIEND_REFUSED,
                      meet::STRANGER_AGREES, meet::RETURN_AGREES, meet::JOIN_LINE,
                      meet::RETURN_REFUSED, meet::CLOSING, meet::CARRIED_OFF, night::AFTER_GAME,
                      night::KNOWN_BEFORE, night::UNKNOWN_BEFORE, night::STORY, night::KNOWN_AFTER,
                      night::UNKNOWN_AFTER, night::BOTH_LEAVE, night::FIGHT_WON});
}

// ---- Slots -----------------------------------------------------------------------------------

namespace {
constexpr ScriptSlot SLOTS[] = {
    {1619, object_event_1619},
    {1620, object_event_1620},
    {1628, object_event_1628},
    {1629, object_event_1629},
};
static_assert(slots_distinct(SLOTS));
constexpr SlotRange COMPLETE[] = {{1619, 1620}, {1628, 1629}};
} // namespace

std::span<const ScriptSlot> quest_chain_slots() {
    return SLOTS;
}

ScriptRegion quest_chain_region() {
    return {.owner = QUEST_CHAIN_OWNER, .slots = quest_chain_slots, .complete = COMPLETE};
}
