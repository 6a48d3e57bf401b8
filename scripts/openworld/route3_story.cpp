// Maps 9, 92, 252 (the story of route 3): object_event_1320-1323.
//
// The route-3 story. The timer of the route's start plays it in one run: the talk on map 9, the
// three fights on map 252, the fight on map 92, the seven fights on map 252 and the closing
// captions. The scenes are cue tables; the fights between them share one step that writes the
// line-up, fights without heals and ends the game by the game-over screen on a loss.
#include "scripts/openworld/route3_story.h"

#include "data/roster.h"
#include "engine/image.h"
#include "engine/world/object.h"
#include "engine/world/staging.h"
#include "engine/world_state.h"
#include "game/makers.h"
#include "game/roster_rules.h"
#include "scripts/kit/cues.h"
#include "scripts/kit/episode_kit.h"
#include "scripts/openworld/game_over.h"
#include "scripts/openworld/route1_endings.h"

#include <vector>

// Plays the story of route 3 as one uninterrupted run, started by a timer. The event alternates
// cue tables, which hold the talk, map changes and figure placements, with runs of fights. For
// each fight a row list is built and written over the same encounter, and the battle follows. The
// tables carry state forward: figures switched on or placed by one scene are still expected by the
// next, so the order must stay as it is. A lost run of fights goes to game over, a won story to
// the captions and the game's end.
void route3_lineup(s32 n) {
    // Line-up 0 is fought after line-ups 1 to 3, so its allies may arrive wounded. Healing them
    // first is what lets the branch below use fighter() instead of fighter_alive().
    if (n == 0) heal_full(0, 231, 234, 236, 237);
    // Each fight reuses encounter 149, so clear_all() has to come before the first fighter row, or
    // places of the previous line-up would stay filled.
    std::vector<LineupRow> rows{lineup::background(ROUTE3_BACKGROUND), lineup::clear_all(),
                                lineup::fighter(0, 0)};
    if (n == 0) {
        rows.push_back(lineup::background(ROUTE3_FIRST_BACKGROUND));
        for (size_t i = 0; i < route3_first_allies.size(); ++i)
            rows.push_back(lineup::fighter(s32(i) + 1, route3_first_allies[i]));
    } else if (n > 0 && n < ROUTE3_LATE_FIRST) {
        // Index 0 to 2 becomes fighter 1 to 3: 231 goes to 1, 234 to 2, 237 to 3.
        for (size_t i = 0; i < route3_early_allies.size(); ++i)
            rows.push_back(lineup::fighter_alive(s32(i) + 1, route3_early_allies[i]));
    } else if (n >= ROUTE3_LATE_FIRST) {
        // The late allies start one place further on, 234 at 2, 237 at 3 and 236 at 4, so fighter
        // 1 stays empty after the clearing.
        for (size_t i = 0; i < route3_late_allies.size(); ++i)
            rows.push_back(lineup::fighter_alive(s32(i) + 2, route3_late_allies[i]));
    }
    // The range is tested before n becomes an index. A negative n writes the player alone, and n
    // of 11 or more the player and the late allies without foes.
    if (n >= 0 && n < ROUTE3_LINEUPS) {
        const auto& foes = route3_foes[size_t(n)];
        // The column gives the place, so a -1 leaves a gap and does not shift the others: in
        // line-up 0, person 238 at j = 4 is fighter 10 and fighter 11 stays empty.
        for (size_t j = 0; j < foes.size(); ++j)
            if (foes[j] != -1) rows.push_back(lineup::fighter(LINEUP_FOE_FIRST + s32(j), foes[j]));
    }
    lineup_write(ROUTE3_ENCOUNTER, rows);
}

bool route3_fights(s32 first, s32 last) {
    // Only the upper end is cut off, so first must be 0 or more. A run with first above last
    // fights nothing and counts as won.
    for (s32 n = first; n <= last && n < ROUTE3_LINEUPS; ++n) {
        route3_lineup(n);
        BattleBlock b;
        b.encounter = ROUTE3_ENCOUNTER;
        if (battle_lost(battle_block(b), LOSS_ZERO)) return false;
    }
    return true;
}

namespace {

using namespace cue;

// Fights first..last of encounter 149; a lost one ends the game.
void fights(s32 first, s32 last) {
    // Nothing is returned to the event, which goes straight on to its next scene; stopping the
    // story after a loss rests on game_over() alone.
    if (!route3_fights(first, last)) game_over();
}

void crowd_of_252_leaves() {
    set_active(2543, 2555, 0);
}
// RISING (2561) lies just outside this range on purpose of the next scene, which places that
// figure on map 252.
void band_of_92_leaves() {
    set_active(2556, 2560, 0);
}
// Called while the screen is dark, as is onlookers_leave(), so the group is not seen popping in or
// out.
void onlookers_come() {
    set_active(2562, 2574, 1);
}
void onlookers_leave() {
    set_active(2562, 2574, 0);
}

// These are map objects; the line-ups use roster numbers, which are a separate numbering.
constexpr ObjId PLAYER{0};
constexpr ObjId PERSON_2120{2120};
constexpr ObjId FIRST_OF_THREE{2540};
constexpr ObjId SECOND_OF_THREE{2541};
constexpr ObjId THIRD_OF_THREE{2542};
constexpr ObjId KNEELING{2560};
constexpr ObjId RISING{2561};

constexpr Cue ON_MAP_9[] = {
    say(2, 1237_img, 26920_t), show_frame(PERSON_2120, -64836_f), say(3, 1231_img, 26921_t),
    say(2, 1000_img, 26922_t), say(3, 1231_img, 26923_t),         say(2, 1237_img, 26924_t),
    say(2, 1000_img, 26925_t), say(3, 1231_img, 26926_t),         say(3, 1231_img, 26927_t),
    say(2, 1000_img, 26928_t), say(3, 1231_img, 26929_t),         say(2, 1000_img, 26930_t),
    say(3, 1231_img, 26931_t), say(2, 1237_img, 26932_t),         say(2, 1234_img, 26933_t),
    say(2, 1000_img, 26934_t), say(3, 1231_img, 26935_t),
};

// The three step in over six steps of 200 ms, the first two steps late and the second one late.
constexpr CueTrack THREE_ARRIVE[] = {
    track(FIRST_OF_THREE).ks(2, 5).frames(7050_f, -2),
    track(SECOND_OF_THREE).ks(1, 5).frames(7040_f, -2),
    track(THIRD_OF_THREE).frames(7020_f, -2),
};
// The map change and the player's turn happen between the two fades. The three are switched on
// only after the fade-in, because their arrival is meant to be seen.
constexpr Cue TO_MAP_252[] = {
    fade_out_of_scene(),
    map_change(252_map, 567, 1283),
    frame(PLAYER, 420_f),
    fade_into_scene(),
    on(FIRST_OF_THREE),
    on(SECOND_OF_THREE),
    on(THIRD_OF_THREE),
    keys(5, 200, THREE_ARRIVE),
    frame(FIRST_OF_THREE, -64838_f),
    frame(SECOND_OF_THREE, -64866_f),
    show_frame(THIRD_OF_THREE, 64862_f),
    pan_to(286, 822, 15),
    say(2, 1111_img, 26936_t),
    say(3, 1237_img, 26937_t),
    say(2, 1111_img, 26938_t),
    say(3, 1231_img, 26939_t),
    say(2, 1111_img, 26940_t),
};

// The crowd goes first and render() shows the map without it before the next line is spoken. The
// three are moved in the dark, while RISING and KNEELING appear in view, each with its own frame
// run.
constexpr Cue TO_MAP_92[] = {
    call(crowd_of_252_leaves),
    render(),
    say(3, 1231_img, 26941_t),
    fade_out_of_scene(),
    map_change(92_map, 298, 362),
    frame(PLAYER, 418_f),
    place_on(FIRST_OF_THREE, 92_map, 360, 340, 64838_f),
    place_on(SECOND_OF_THREE, 92_map, 356, 369, 64866_f),
    place_on(THIRD_OF_THREE, 92_map, 310, 328, 64862_f),
    fade_into_scene(),
    say(3, 1232_img, 26942_t),
    say(2, 1236_img, 26943_t),
    on(RISING),
    frame_run(RISING, -1474_f, -1466_f, 200),
    show_frame(RISING, 64822_f),
    say(2, 1231_img, 26944_t),
    say(2, 1236_img, 26945_t),
    say(2, 1231_img, 26946_t),
    on(KNEELING),
    frame_run(KNEELING, -7192_f, -7180_f, 200),
    say(2, 1236_img, 26947_t),
    say(3, 1235_img, 26948_t),
    say(2, 1236_img, 26949_t),
    say(3, 1235_img, 26950_t),
    say(2, 1236_img, 26951_t),
    say(2, 1237_img, 26952_t),
};

constexpr Voice ELDER = box(0, 1203_img);
constexpr Voice PLAYER_RIGHT = box(3, 1000_img);
// All four companions are placed before the fade-in, RISING included. Each pairs() span is shared
// by two voices and has an even number of texts, 26956 to 26959 being four.
constexpr Cue BACK_TO_252[] = {
    call(band_of_92_leaves),
    render(),
    say(1, 1231_img, 26953_t),
    say(2, 1033_img, 26954_t),
    say(3, 1237_img, 26955_t),
    fade_out_of_scene(),
    map_change(252_map, 585, 781),
    frame(PLAYER, 424_f),
    place_on(FIRST_OF_THREE, 252_map, 666, 783, -64836_f),
    place_on(SECOND_OF_THREE, 252_map, 708, 777, -64864_f),
    place_on(THIRD_OF_THREE, 252_map, 540, 781, 64860_f),
    place_on(RISING, 252_map, 481, 779, 64820_f),
    call(onlookers_come),
    fade_into_scene(),
    pairs(26956_t, 26959_t, ELDER, PLAYER_RIGHT),
    say(3, 1237_img, 26960_t),
    say(3, 1000_img, 26961_t),
    pairs(26962_t, 26967_t, ELDER, PLAYER_RIGHT),
    say(3, 1237_img, 26968_t),
    say(3, 1236_img, 26969_t),
    say(0, 1203_img, 26970_t),
};

// Starts with render() because a battle has just been on the screen. The closing fade leaves it
// black for the captions.
constexpr Cue AFTER_THE_FIGHTS[] = {
    render(),
    pairs(26971_t, 26978_t, ELDER, box(1, 1000_img)),
    say(0, 1203_img, 26979_t),
    say(0, 1001_img, 26980_t),
    say(1, 1000_img, 26981_t),
    say(0, 1001_img, 26982_t),
    say(0, 1071_img, 26983_t),
    fade_out_of_scene(),
    call(onlookers_leave),
    fade_into_scene(),
    pairs(26984_t, 26989_t, box(2, 1231_img), PLAYER_RIGHT),
    music(10046, 0),
    fade_to_black(),
};

constexpr s32 CAPTION_PICTURE = ROUTE3_CAPTION_PICTURE;
// Both captions use this geometry, so the second text stands where the first one did.
constexpr s32 CAPTION_BOX_X = 38, CAPTION_BOX_W = 180, CAPTION_TEXT_X = 200;
constexpr s32 FIRST_CAPTION = 26991, SECOND_CAPTION = 26992;

} // namespace

// The figure of map 9 (figure 2120): a click does nothing.
void object_event_1320() {
    no_op();
}

// The whole of route 3 (timer 2123): scenes, the fights on maps 252 and 92, the captions, the end.
void object_event_1323() {
    // Any trigger but the timer leaves here, so a click cannot start the story.
    if (!script_on(TRIG_TIMER)) return no_op();
    hide_self();
    cues_run(ON_MAP_9);
    cues_run(TO_MAP_252);
    // The runs are line-ups 1 to 3, then 0, then 4 to 10: 3 + 1 + 7 = 11 fights.
    fights(route3_fight_runs[0].first, route3_fight_runs[0].last);
    cues_run(TO_MAP_92);
    fights(route3_fight_runs[1].first, route3_fight_runs[1].last);
    cues_run(BACK_TO_252);
    fights(route3_fight_runs[2].first, route3_fight_runs[2].last);
    cues_run(AFTER_THE_FIGHTS);
    caption_slide(CAPTION_PICTURE, 1500, CAPTION_BOX_X, CAPTION_BOX_W, CAPTION_TEXT_X,
                  FIRST_CAPTION);
    // Draws the picture again before the second caption, so that the first text does not remain
    // beneath it.
    draw_image(0, 0, CAPTION_PICTURE, 0);
    caption_box(CAPTION_BOX_X, CAPTION_BOX_W, CAPTION_TEXT_X, SECOND_CAPTION);
    fade_out();
    game_end(true);
}

void route3_story_frames(void (*visit)(s32 frame, void* ctx), void* ctx) {
    const FrameVisit v{visit, ctx};
    // A new cue table must be added to this list too, or its frames go unreported. The caption
    // picture is in no table and is therefore visited by hand.
    for (const auto& scene : {std::span<const Cue>(ON_MAP_9), std::span<const Cue>(TO_MAP_252),
                              std::span<const Cue>(TO_MAP_92), std::span<const Cue>(BACK_TO_252),
                              std::span<const Cue>(AFTER_THE_FIGHTS)})
        cues_frames(v, scene);
    v(CAPTION_PICTURE);
}

namespace {
// The two persons of map 9 that the route's start makes: clicks on them do nothing.
void object_event_1321() {}
void object_event_1322() {}

constexpr ScriptSlot SLOTS[] = {{1320, object_event_1320},
                                {1323, object_event_1323},
                                {1321, object_event_1321},
                                {1322, object_event_1322}};
// A slot number entered twice stops the build.
static_assert(slots_distinct(SLOTS));
constexpr SlotRange COMPLETE[] = {{1320, 1323}};
} // namespace

std::span<const ScriptSlot> route3_story_slots() {
    return SLOTS;
}
ScriptRegion route3_story_region() {
    return {.owner = ROUTE3_STORY_OWNER, .slots = route3_story_slots, .complete = COMPLETE};
}
