// Maps 64, 73, 77-78, 92-93, 110, 252 (the story of route 2): object_event_1802-1804, 1813, 1827.
//
// The route-2 story: five waiting timers each play their scene once when the player is on their
// map, and the day end plays the decisive scene on day 16 when the player has not brought it
// about. The scenes are cue tables; the decisive scene's part from map 92 on is one routine that
// the player's own decision and the day-16 path share, each with its own talk on map 92 and its
// own closing of that part.
#include "scripts/openworld/route2_story.h"

#include "data/roster.h"
#include "engine/labels.h"
#include "engine/world/object.h"
#include "engine/world/scene.h"
#include "engine/world_state.h"
#include "game/clock.h"
#include "game/growth.h"
#include "game/inventory.h"
#include "game/party.h"
#include "game/player.h"
#include "game/roster_rules.h"
#include "scripts/kit/cues.h"
#include "scripts/kit/script_ids.h"
#include "scripts/kit/script_seams.h"
#include "scripts/openworld/game_over.h"
#include "scripts/openworld/route2_opening.h"

#include <algorithm>
#include <initializer_list>

namespace {

using namespace cue;

constexpr ObjId PLAYER{0};
constexpr ObjId FIRST_A{2500}; // the two persons of the first scene
constexpr ObjId FIRST_B{2501};
constexpr ObjId SECOND_TIMER{2503};
constexpr ObjId DECISION_TIMER{2513};
constexpr ObjId LAST_TIMER{2527};
constexpr ObjId FIGURE_207 = ROUTE2_FIGURE_207;
constexpr ObjId COMPANION = ROUTE2_COMPANION;
constexpr ObjId PERSON_118{2512};
constexpr ObjId TOWN_118{2273}; // person 118 waiting in town
constexpr ObjId WATCHER{2219};  // the townsperson who stops the player in the last scene

constexpr s32 SPEED = 15;
constexpr s32 COMPANION_PERSON = 204;
constexpr s32 PERSON_207 = 207;
constexpr s32 PERSON_112 = 112; // takes 207's place in the party
constexpr s32 RECRUIT_118 = 118;
constexpr s32 BAG_ITEM = 1253;
constexpr s32 GONE_AFTER_LAST[] = {10, 33, 279, 280, 281, 282, 283, 284};

constexpr s32 BATTLE_MAP78_FIRST = 129;
constexpr s32 BATTLE_MAP78_SECOND = 130;
constexpr s32 BATTLE_DECISION = 132;
constexpr s32 BATTLE_LAST = 148;

constexpr Voice PLAYER_BOX_2 = box(2, 1000_img);
constexpr Voice PLAYER_BOX_3 = box(3, 1000_img);

// ---- Small effects ------------------------------------------------------------------------------

void companion_first_in_party() {
    player_record.party[0] = COMPANION_PERSON;
}
void take_key_item() {
    inv_add(2398, 1);
}
void second_scene_flag() {
    player_record.story_flags[ROUTE2_SECOND_SCENE_FLAG] = 2;
}
void bag_235() {
    roster[235].bag[0] = RosterBagSlot{BAG_ITEM, 1};
}
void own_decision_flag() {
    player_record.story_flags[ROUTE2_OWN_DECISION_FLAG] = 1;
}
void day_of_decision() {
    world_state.day = u8(ROUTE2_DECISION_DAY);
}
void join_207() {
    party_join_forced(PERSON_207);
}
void swap_207_for_112() {
    for (s32& member : player_record.party)
        if (member == PERSON_207) member = PERSON_112;
}
void refill_bags() {
    for (RosterEntry& r : roster) r.bag[0] = RosterBagSlot{BAG_ITEM, 1 + script_rand(2)};
}
void hand_out_tokens() {
    inv_add(ROUTE2_TOKEN_ITEM, ROUTE2_TOKEN_COUNT);
}
void last_scene_leavers() {
    roster_gone(GONE_AFTER_LAST);
    inv_remove(ROUTE2_TOKEN_ITEM, 1);
}
// The world's objects shown again once the decision is made.
void show_world_again() {
    set_active(249, 260, 1);
    set_active(315, 320, 1);
}
void two_hours() {
    clock_advance(120);
}

// ---- First scene, map 110 -----------------------------------------------------------------------

// 2501 turns through its run; 2500 follows from the fourth step on, set without drawing.
constexpr CueTrack FIRST_TURNS[] = {
    track(FIRST_A).ks(3, 7).frames(9057_f, 2),
    track(FIRST_B).frames(9047_f, 2),
};
constexpr Cue FIRST_SCENE[] = {
    pairs(27626_t, 27635_t, box(2, 1012_img), box(3, 1033_img)),
    keys(7, 200, FIRST_TURNS),
    pairs(27636_t, 27637_t, box(2, 1012_img), box(3, 1033_img)),
    say(2, 1012_img, 27638_t),
    frame_steps(FIRST_A, 9073_f, 2, 12, 200),
    say(3, 1033_img, 27639_t),
    fade_out_of_scene(),
    place_at_player(COMPANION, 10352_f),
    on(COMPANION),
    off(FIRST_B),
    fade_into_scene(),
    say(2, 1000_img, 18461_t),
    walk(CUE_CAMERA_STAYS, mover(PLAYER, 275, 249, SPEED), mover(COMPANION, 305, 255, SPEED)),
    say(3, 1204_img, 18462_t),
    say(2, 1000_img, 18463_t),
    say(3, 1204_img, 18464_t),
    fade_out_of_scene(),
    off(FIRST_A),
    fade_into_scene(),
    pairs(18465_t, 18470_t, box(3, 1204_img), PLAYER_BOX_2),
    walk_into_player(COMPANION, SPEED),
    call(take_key_item),
    on(609_obj),
    on(SECOND_TIMER),
    call(companion_first_in_party),
};

// ---- Second scene, map 93 -----------------------------------------------------------------------

constexpr Cue SECOND_SCENE[] = {
    walk(CUE_CAMERA_STAYS, mover(PLAYER, 2326, 1705, SPEED)),
    pairs(26800_t, 26827_t, box(2, 1033_img), PLAYER_BOX_3),
    say(3, 1204_img, 18471_t),
    fade_out_of_scene(),
    map_change(252_map, 680, 1126),
    frame(PLAYER, -418_f),
    place_on(COMPANION, 252_map, 544, 1113, 10352_f),
    on(COMPANION),
    fade_into_scene(),
    pairs(26829_t, 26834_t, box(3, 1207_img), box(2, 1204_img)),
    say(3, 1207_img, 26835_t),
    say(2, 1000_img, 26836_t),
    say(3, 1207_img, 26837_t),
    say(2, 1204_img, 26838_t),
    say(3, 1207_img, 26839_t),
    say(2, 1000_img, 26840_t),
    say(3, 1207_img, 26841_t),
    say(2, 1000_img, 26842_t),
    say(3, 1207_img, 26843_t),
    say(2, 1204_img, 26844_t),
    stage(FIGURE_207, 1),
    off(COMPANION),
    call(second_scene_flag),
    stage(2274_obj, 1),
    on(635_obj),
    off(609_obj),
};

// ---- Fight on map 78 ----------------------------------------------------------------------------

constexpr Cue MAP78_OPENING[] = {
    walk(CUE_CAMERA_STAYS, mover(PLAYER, 216, 457, SPEED)),
    say(3, 1074_img, 26856_t),
    say(2, 1000_img, 26857_t),
    say(3, 1235_img, 26858_t),
    say(2, 1000_img, 26859_t),
    say(3, 1072_img, 26860_t),
    say(2, 1000_img, 26861_t),
    say(3, 1235_img, 26862_t),
    say(2, 1000_img, 26863_t),
    say(2, 1204_img, 26864_t),
    call(bag_235),
};
constexpr Cue MAP78_WON[] = {
    on(PERSON_118),
    render(),
    say(3, 1235_img, 26866_t),
    fade_out_of_scene(),
    map_change(77_map, 252, 610),
    frame(PLAYER, 418_f),
    place_on(PERSON_118, 77_map, 310, 574, -64468_f),
    fade_into_scene(),
    say(3, 1118_img, 26867_t),
    say(2, 1000_img, 26868_t),
    say(3, 1118_img, 26869_t),
    say(2, 1000_img, 26870_t),
    say(3, 1118_img, 26871_t),
    say(2, 1000_img, 26872_t),
    say(3, 1118_img, 26873_t),
};
constexpr Cue MAP78_DECLINED[] = {say(3, 1118_img, 26874_t), on(TOWN_118)};
constexpr Cue MAP78_CLOSE[] = {
    fade_out_of_scene(),         off(PERSON_118),      map_change(73_map, 2266, 321),
    call(player_sprites_travel), frame(PLAYER, 678_f), off(635_obj),
    fade_into_scene(),
};

BattleBlock plain_fight(s32 encounter) {
    BattleBlock b;
    b.encounter = encounter;
    return b;
}

// ---- Decisive scene -----------------------------------------------------------------------------

// Steps 1-3: played only when the player brings the decision about.
constexpr Cue DECISION_OPENING[] = {
    call(own_decision_flag),     walk(CUE_CAMERA_STAYS, mover(PLAYER, 2326, 1705, SPEED)),
    say(3, 1000_img, 26877_t),   say(2, 1033_img, 26878_t),
    fade_out_of_scene(),         map_change(73_map, 1172, 1457),
    call(player_sprites_travel), frame(PLAYER, 678_f),
    fade_into_scene(),           say(3, 1204_img, 26879_t),
    fade_out_of_scene(),         map_change(252_map, 680, 1126),
    frame(PLAYER, -418_f),       call(player_sprites_plain),
    fade_into_scene(),           say(3, 1207_img, 26918_t),
    fade_out_of_scene(),
};

// Map 92 on the day of the decision (the screen is dark when it starts).
constexpr Cue ON_MAP92[] = {
    place_on(COMPANION, 92_map, 222, 405, 10352_f),
    on(COMPANION),
    place_on(FIGURE_207, 92_map, 344, 334, 64872_f),
    on(FIGURE_207),
    map_change(92_map, 262, 442),
    frame(PLAYER, 418_f),
    on(2110_obj),
    on(2111_obj),
    on(2112_obj),
    call(day_of_decision),
    fade_into_scene(),
};
constexpr Cue OWN_TALK_92[] = {
    pairs(26883_t, 26888_t, box(2, 1232_img), box(3, 1207_img)),
    pairs(26889_t, 26896_t, box(3, 1207_img), box(2, 1232_img)),
    say(3, 1207_img, 26897_t),
};
constexpr Cue DAY16_TALK_92[] = {
    say(2, 1232_img, 26912_t), say(3, 1238_img, 26913_t),
    say(2, 1232_img, 26914_t), say(3, 1207_img, 26915_t),
    say(3, 1207_img, 26916_t), pairs(26890_t, 26897_t, box(2, 1232_img), box(3, 1207_img)),
};
// Map 252: person 207 joins.
constexpr Cue ON_MAP252[] = {
    call([] { cues_run(ROUTE2_ONTO_MAP252); }),
    pairs(26898_t, 26905_t, box(3, 1207_img), PLAYER_BOX_2),
    call(join_207),
};
constexpr Cue OWN_CLOSE_92[] = {
    fade_out_of_scene(),
    off(2110_obj),
    off(2111_obj),
    off(2112_obj),
};
// The day-16 path closes the ways that led to the decision: the earlier scenes' timers and
// figures, their doors and the route-2 opening's timers.
constexpr Cue DAY16_CLOSE_92[] = {
    fade_out_of_scene(), off(2110_obj), off(2111_obj), off(2112_obj), on(603_obj),
    off(FIRST_A),        off(FIRST_B),  off(2502_obj), off(2503_obj), off(2504_obj),
    off(DECISION_TIMER), off(609_obj),  off(635_obj),  off(2117_obj), off(2118_obj),
};
// Map 64: the fight's eve.
constexpr Cue ON_MAP64[] = {
    map_change(64_map, 258, 289),
    frame(PLAYER, -418_f),
    place_on(FIGURE_207, 64_map, 275, 245, -64872_f),
    place_on(COMPANION, 64_map, 233, 309, -10352_f),
    on(603_obj),
    fade_into_scene(),
    pairs(18913_t, 18922_t, box(2, 1112_img), box(3, 1207_img)),
};
constexpr Cue DECISION_WON[] = {
    pairs(18923_t, 18934_t, box(3, 1207_img), box(2, 1112_img)),
    say(3, 1207_img, 18935_t),
    say(3, 1207_img, 18936_t),
    say(2, 1000_img, 18937_t),
    say(3, 1207_img, 18938_t),
    say(2, 1000_img, 18939_t),
    say(3, 1207_img, 18940_t),
    say(2, 1000_img, 18941_t),
    call(swap_207_for_112),
    fade_out_of_scene(),
    off(COMPANION),
    off(2283_obj),
    frame(FIGURE_207, -8684_f),
    stage(FIGURE_207, 3),
    on(607_obj),
    on(609_obj),
    on(613_obj),
    on(615_obj),
    on(623_obj),
    on(627_obj),
    on(629_obj),
    on(635_obj),
    on(639_obj),
    off(635_obj),
    call(show_world_again),
    call(refill_bags),
    on(LAST_TIMER),
    fade_into_scene(),
    call(hand_out_tokens),
};

// From map 92 to the end: the talk there, person 207 joining on map 252, the closing of map 92,
// the fight 132 on map 64 (lost: the game is over) and its aftermath.
void decision_from_map92(Checked<Cue> talk, Checked<Cue> close) {
    cues_run(ON_MAP92);
    cues_run(talk);
    cues_run(ON_MAP252);
    cues_run(close);
    cues_run(ON_MAP64);
    const bool won = route2_decisive_fight();
    scene_render();
    if (!won) game_over();
    cues_run(DECISION_WON);
}

} // namespace

bool route2_decisive_fight() {
    BattleBlock fight = plain_fight(BATTLE_DECISION);
    fight.party = true;
    return battle_block(fight) != 0;
}

void route2_decision_party() {
    companion_first_in_party();
    join_207();
}

namespace {

// ---- Last scene, map 93 -------------------------------------------------------------------------

constexpr Cue LAST_WALK[] = {walk(CUE_CAMERA_STAYS, mover(PLAYER, 2264, 1656, SPEED))};
constexpr Cue BACK_TO_73[] = {
    fade_out_of_scene(),         map_change(73_map, 1172, 1457),
    call(player_sprites_travel), frame(PLAYER, 678_f),
    fade_into_scene(),           off(609_obj),
};
constexpr Cue LAST_OWN[] = {
    pairs(19510_t, 19517_t, PLAYER_BOX_3, box(2, 1033_img)),
    fade_out_of_scene(),
    fade_into_scene(),
    pairs(19518_t, 19533_t, PLAYER_BOX_3, box(2, 1033_img)),
};
constexpr Cue LAST_STOPPED[] = {
    pairs(19535_t, 19542_t, PLAYER_BOX_3, box(2, 1033_img)),
    say(3, 1000_img, 19543_t),
    say(0, 1010_img, 19544_t),
    fade_out_of_scene(),
    move_on(WATCHER, 93_map, 2156, 1632),
    fade_into_scene(),
    say(0, 1010_img, 19545_t),
    say(2, 1033_img, 19546_t),
    say(3, 1000_img, 19547_t),
};
constexpr Cue LAST_WON[] = {
    off(WATCHER),
    render(),
    pairs(19548_t, 19551_t, PLAYER_BOX_3, box(2, 1033_img)),
    say(3, 1000_img, 19552_t),
    call(last_scene_leavers),
    call(two_hours),
};

// The decisive scene is closed from day 16 on (the day-16 path hides its timer), so the days
// saved are never negative; a later day pays nothing rather than taking experience away.
s32 reward_base(s32 day) {
    return std::max(0, ROUTE2_REWARD_DAY - day) * ROUTE2_REWARD_PER_DAY;
}

} // namespace

void route2_training_reward() {
    const s32 m = reward_base(world_state.day);
    for (const s32 g : {25, 26, 27, 28}) growth_pool(g) += 10 * m;
    growth_pool(29) += 5 * m;
    growth_pool(GROWTH_COMBAT) += 20 * m;
    for (const s32 g : {25, 26, 27, 28, 29, s32(GROWTH_COMBAT), s32(GROWTH_ART_VARIETY)})
        grow_quiet(g);
    known_train_all(m / 2);
    log_text(438);
}

// The first scene of route 2's story on map 110 (timer 2502), played once.
void object_event_1802() {
    if (scene_due(110)) cues_run(FIRST_SCENE);
}

// The second scene on map 93 (timer 2503), played once.
void object_event_1803() {
    if (scene_due(93)) cues_run(SECOND_SCENE);
}

bool map78_fights(void (*after_first_lost)()) {
    // The second fight is offered only after the first is lost.
    if (battle_block(plain_fight(BATTLE_MAP78_FIRST)) != 0) return true;
    after_first_lost();
    return battle_block(plain_fight(BATTLE_MAP78_SECOND)) != 0;
}

bool last_scene_fight() {
    BattleBlock fight = plain_fight(BATTLE_LAST);
    fight.party = true;
    fight.heal_part = heal_with_party(0);
    return battle_block(fight) != 0;
}

void route2_last_scene_party() {
    route2_decision_party();
    swap_207_for_112();
}

// The fight on map 78 (timer 2504); a second chance after a loss, two losses end the game.
void object_event_1804() {
    if (!scene_due(78)) return;
    cues_run(MAP78_OPENING);
    if (!map78_fights([] { voice_say(PLAYER_BOX_2, 26865); })) game_over();
    cues_run(MAP78_WON);
    if (party_join(RECRUIT_118) == 0) cues_run(MAP78_DECLINED);
    cues_run(MAP78_CLOSE);
}

// The decisive scene on map 93 (timer 2513): the training reward and the decision.
void object_event_1813() {
    if (!scene_due(93)) return;
    cues_run(DECISION_OPENING);
    route2_training_reward();
    decision_from_map92(OWN_TALK_92, OWN_CLOSE_92);
}

void route2_day16() {
    decision_from_map92(DAY16_TALK_92, DAY16_CLOSE_92);
}

// The last scene on map 93 (timer 2527): goes by the decision taken.
void object_event_1827() {
    if (!scene_due(93)) return;
    cues_run(LAST_WALK);
    if (story_flag(ROUTE2_OWN_DECISION_FLAG)) {
        cues_run(LAST_OWN);
        cues_run(BACK_TO_73);
        last_scene_leavers();
        return;
    }
    cues_run(LAST_STOPPED);
    if (!last_scene_fight()) game_over();
    cues_run(LAST_WON);
    cues_run(BACK_TO_73);
}

void route2_story_frames(void (*visit)(s32 frame, void* ctx), void* ctx) {
    const FrameVisit v{visit, ctx};
    using Scene = std::span<const Cue>;
    for (const Scene scene :
         {Scene(FIRST_SCENE), Scene(SECOND_SCENE), Scene(MAP78_OPENING), Scene(MAP78_WON),
          Scene(MAP78_CLOSE), Scene(DECISION_OPENING), Scene(ON_MAP92), Scene(ON_MAP252),
          Scene(ON_MAP64), Scene(DECISION_WON), Scene(BACK_TO_73), Scene(LAST_STOPPED)})
        cues_frames(v, scene);
    // The figures as the route-2 start places them before a scene moves them.
    for (const s32 f : {9063, 64470}) v(f);
    // The file's other scenes.
    cues_frames_each(FrameVisit{visit, ctx},
                     {MAP78_DECLINED, OWN_TALK_92, DAY16_TALK_92, OWN_CLOSE_92, DAY16_CLOSE_92,
                      LAST_WALK, LAST_OWN, LAST_WON});
}

// ---- Slots ----------------------------------------------------------------------------------

namespace {
constexpr ScriptSlot SLOTS[] = {
    {1802, object_event_1802}, {1803, object_event_1803}, {1804, object_event_1804},
    {1813, object_event_1813}, {1827, object_event_1827},
};
static_assert(slots_distinct(SLOTS));
constexpr SlotRange COMPLETE[] = {{1802, 1804}, {1813, 1813}, {1827, 1827}};
} // namespace

std::span<const ScriptSlot> route2_story_slots() {
    return SLOTS;
}

ScriptRegion route2_story_region() {
    return {.owner = ROUTE2_STORY_OWNER, .slots = route2_story_slots, .complete = COMPLETE};
}
