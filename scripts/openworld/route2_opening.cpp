// Maps 73, 92-93, 110, 252 (the opening of route 2): object_event_1310-1315, 1317-1318.
//
// The route-2 opening. The opening and the two fights are cue tables played once by their timers
// (a lost fight ends the game); person 207's talk is a table of cells by stage, whose errand needs
// the three items at once.
#include "scripts/openworld/route2_opening.h"

#include "engine/world/object.h"
#include "engine/world_state.h"
#include "game/player.h"
#include "scripts/kit/cells.h"
#include "scripts/kit/cues.h"
#include "scripts/kit/script_ids.h"
#include "scripts/openworld/game_over.h"

namespace {

constexpr ObjId PLAYER{0};
constexpr ObjId FIGURE_207 = ROUTE2_FIGURE_207;
constexpr ObjId COMPANION = ROUTE2_COMPANION;
constexpr ObjId FALLEN{2116}; // the fighter of map 110
constexpr ObjId BAND_LEADER{2221};
constexpr s32 SPEED = 15;

constexpr s32 BATTLE_MAP110 = 127;
constexpr s32 BATTLE_MAP93 = 128;

// ---- Effects ------------------------------------------------------------------------------------

void on_map92() {
    world_state.current_map = 92;
}
void companion_leaves_party() {
    player_record.party[0] = -1;
}
// The doors of the open-world build closed by the opening, and the home region's objects it
// hides.
constexpr s32 OPENING_DOORS[] = {603, 609, 613, 615, 623, 629, 633, 635, 639, 607};
void close_the_way() {
    set_active(OPENING_DOORS, 0);
    set_active(249, 260, 0);
    set_active(315, 320, 0);
}
void band_gone() {
    set_active(2221, 2226, 0);
}
void travellers_shown() {
    set_active(2500, 2502, 1);
}

// ---- Opening, maps 92 and 252 -------------------------------------------------------------------

namespace opening {
using namespace cue;
constexpr Voice P207 = box(2, 1207_img);
constexpr Voice ME = box(3, 1000_img);

constexpr Cue TO_MAP92[] = {
    say(2, 1207_img, 18280_t),
    fade_out_of_scene(),
    place_on(PLAYER, 92_map, 262, 442, 418_f),
    call(on_map92),
    move_on(COMPANION, 92_map, 222, 405),
    place_on(FIGURE_207, 92_map, 344, 334, 64872_f),
    map_change(92_map, 262, 442),
    fade_into_scene(),
    walk(CUE_CAMERA_STAYS, mover(PLAYER, 327, 388, SPEED), mover(COMPANION, 287, 363, SPEED)),
    say(2, 1207_img, 18281_t),
    say(2, 1204_img, 18282_t),
    say(3, 1232_img, 18283_t),
    say(2, 1207_img, 18284_t),
    say(2, 1000_img, 18285_t),
};
constexpr Cue FAMOUS[] = {say(3, 1232_img, 18286_t), say(2, 1000_img, 18287_t)};
constexpr Cue UNKNOWN[] = {say(3, 1232_img, 18288_t), say(2, 1000_img, 18289_t)};
constexpr Cue ON_92[] = {
    say(3, 1232_img, 18290_t),
    say(2, 1207_img, 18291_t),
    say(3, 1232_img, 18292_t),
    say(2, 1000_img, 18293_t),
    say(3, 1232_img, 18294_t),
    say(2, 1238_img, 18295_t),
    say(3, 1233_img, 18296_t),
    say(3, 1232_img, 18297_t),
    say(2, 1207_img, 18298_t),
    say(3, 1232_img, 18299_t),
    call([] { cues_run(ROUTE2_ONTO_MAP252); }),
    say(2, 1207_img, 18300_t),
    say(3, 1204_img, 18301_t),
};
constexpr Cue MET_BEFORE[] = {
    say(3, 1000_img, 18302_t), pairs(18303_t, 18309_t, P207, ME), say(3, 1204_img, 18310_t),
    say(3, 1000_img, 18311_t), say(2, 1207_img, 18312_t),
};
constexpr Cue NOT_MET[] = {say(2, 1207_img, 18318_t), say(3, 1000_img, 18319_t),
                           say(2, 1207_img, 18320_t), say(3, 1204_img, 18321_t)};
constexpr Cue CLOSE[] = {
    say(2, 1207_img, 18313_t),
    say(3, 1204_img, 18314_t),
    say(2, 1207_img, 18315_t),
    say(3, 1000_img, 18316_t),
    say(3, 1204_img, 18317_t),
    walk_into_player(COMPANION, SPEED),
    off(2110_obj),
    off(2111_obj),
    off(2112_obj),
    call(close_the_way),
};
} // namespace opening

// ---- Persons 207 and 204 ------------------------------------------------------------------------

namespace talk {
using namespace cell;
constexpr Speaker P207 = person_at(1207_img, 2);

constexpr Cue FADE[] = {cue::fade_out_of_scene(), cue::fade_into_scene()};

constexpr Cell ERRAND_207[] = {
    stage(0),
    line(P207, 26750_t),
    stage(1),
    line(P207, 26758_t),
    when(has_item(2394_item)),
    when(has_item(1843_item)),
    when(has_item(1204_item)),
    P(3, 26759_t),
    scene(FADE),
    line(P207, 26760_t),
    show(2513_obj),
    show(609_obj),
    to(2),
    take(2394_item, 1),
    take(1843_item, 1),
    take(1204_item, 1),
    end(),
    end(),
    end(),
    stage(2),
    line(P207, 26761_t),
    stage(3),
    line(P207, 18942_t),
};
constexpr TalkRow ROW_207{.turn = TURN_NOBODY, .keep_frame = false, .cells = ERRAND_207};

constexpr Cell LINE_204[] = {stage(0), N(1204_img, 3, 26772_t)};
constexpr TalkRow ROW_204{.turn = TURN_NOBODY, .keep_frame = false, .cells = LINE_204};
} // namespace talk

// ---- The companion's fight, map 110 -------------------------------------------------------------

namespace fights {
using namespace cue;

constexpr Cue MAP110_BEFORE[] = {
    place_at_player(COMPANION, 10352_f),
    on(COMPANION),
    walk(CUE_CAMERA_STAYS, mover(PLAYER, 232, 270, SPEED), mover(COMPANION, 285, 306, SPEED)),
    pairs(26764_t, 26767_t, box(2, 1000_img), box(3, 1012_img)),
};
constexpr Cue MAP110_WON[] = {
    frame(FALLEN, 9095_f),
    render(),
    pairs(26768_t, 26771_t, box(3, 1204_img), box(2, 1000_img)),
    on(609_obj),
    call(companion_leaves_party),
};

// ---- The fight on map 93 ------------------------------------------------------------------------

constexpr Cue MAP93_BEFORE[] = {
    walk(CUE_CAMERA_STAYS, mover(PLAYER, 2326, 1705, SPEED)),
    bubble(BAND_LEADER, 26773_t),
    say(3, 1000_img, 26774_t),
    bubble(BAND_LEADER, 26775_t),
};
constexpr Cue MAP93_WON[] = {
    on(2119_obj),
    place(2223_obj, 2187, 1560, 64740_f),
    place(2224_obj, 2150, 1577, 64740_f),
    place(2225_obj, 2074, 1649, 64740_f),
    place(2226_obj, 1989, 1677, 64740_f),
    render(),
    pairs(26777_t, 26782_t, box(2, 1033_img), box(3, 1000_img)),
    say(2, 1033_img, 26783_t),
    fade_out_of_scene(),
    call(band_gone),
    fade_into_scene(),
    pairs(26784_t, 26787_t, box(2, 1033_img), box(3, 1000_img)),
    fade_out_of_scene(),
    off(609_obj),
    off(COMPANION),
    off(FALLEN),
    call(travellers_shown),
    map_change(73_map, 1172, 1457),
    call(player_sprites_travel),
    frame(PLAYER, 678_f),
    fade_into_scene(),
    say(3, 1000_img, 26788_t),
};
} // namespace fights

// A fight of these scenes: only result 0 is lost.
bool opening_fight(s32 encounter, bool with_party) {
    BattleBlock b;
    b.encounter = encounter;
    b.party = with_party;
    return battle_block(b) != 0;
}

} // namespace

// Clicks on this person do nothing at any stage.
void object_event_1310() {}
void object_event_1311() {}
void object_event_1312() {}

// The opening of route 2 (timer 2113): to map 92; the lines go by the player's fame.
void object_event_1313() {
    if (!script_on(TRIG_TIMER)) return;
    hide_self();
    cues_run(opening::TO_MAP92);
    cues_run(player_record.fame >= ROUTE2_FAMOUS_FROM ? Checked<Cue>(opening::FAMOUS)
                                                      : Checked<Cue>(opening::UNKNOWN));
    cues_run(opening::ON_92);
    cues_run(story_flag(ROUTE2_MET_207_FLAG) ? Checked<Cue>(opening::MET_BEFORE)
                                             : Checked<Cue>(opening::NOT_MET));
    cues_run(opening::CLOSE);
}

// Person 207 on map 252 (figure 2114): talks by stage; the errand wants three items.
void object_event_1314() {
    if (script_on(TRIG_CLICK)) talk_run(talk::ROW_207);
}

// Person 204 on map 252 (figure 2115): talks by stage.
void object_event_1315() {
    if (script_on(TRIG_CLICK)) talk_run(talk::ROW_204);
}

bool map110_fight() {
    return opening_fight(BATTLE_MAP110, false);
}

bool map93_fight() {
    return opening_fight(BATTLE_MAP93, true);
}

// The fight on map 110 (timer 2117), played on arrival; a loss ends the game.
void object_event_1317() {
    if (!scene_due(110)) return;
    cues_run(fights::MAP110_BEFORE);
    if (!map110_fight()) game_over();
    cues_run(fights::MAP110_WON);
}

// The fight on map 93 (timer 2118), played on arrival; a loss ends the game.
void object_event_1318() {
    if (!scene_due(93)) return;
    cues_run(fights::MAP93_BEFORE);
    if (!map93_fight()) game_over();
    cues_run(fights::MAP93_WON);
}

void route2_opening_frames(void (*visit)(s32 frame, void* ctx), void* ctx) {
    const FrameVisit v{visit, ctx};
    using Scene = std::span<const Cue>;
    for (const Scene scene :
         {Scene(opening::TO_MAP92), Scene(opening::ON_92), Scene(ROUTE2_ONTO_MAP252),
          Scene(fights::MAP110_WON), Scene(fights::MAP93_WON)})
        cues_frames(v, scene);
    // The persons of map 92 as the route-2 start places them.
    for (const s32 f : {9304, 64828, 64816}) v(f);
    // The file's other scenes.
    cues_frames_each(FrameVisit{visit, ctx},
                     {opening::FAMOUS, opening::UNKNOWN, opening::MET_BEFORE, opening::NOT_MET,
                      opening::CLOSE, talk::FADE, fights::MAP110_BEFORE, fights::MAP93_BEFORE});
}

// ---- Slots ----------------------------------------------------------------------------------

namespace {
constexpr ScriptSlot SLOTS[] = {
    {1310, object_event_1310}, {1311, object_event_1311}, {1312, object_event_1312},
    {1313, object_event_1313}, {1314, object_event_1314}, {1315, object_event_1315},
    {1317, object_event_1317}, {1318, object_event_1318},
};
static_assert(slots_distinct(SLOTS));
// Slot 1316 names no object of route 2 and stays empty.
constexpr SlotRange COMPLETE[] = {{1310, 1315}, {1317, 1318}};
} // namespace

std::span<const ScriptSlot> route2_opening_slots() {
    return SLOTS;
}

ScriptRegion route2_opening_region() {
    return {.owner = ROUTE2_OPENING_OWNER, .slots = route2_opening_slots, .complete = COMPLETE};
}
