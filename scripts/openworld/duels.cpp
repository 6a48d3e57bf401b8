// Maps 6, 39, 52, 54, 75, 94, 121, 123, 145, 174 (the duels of route 2): object_event_1814-1826.
#include "scripts/openworld/duels.h"

#include "battle/battle.h"
#include "data/roster.h"
#include "engine/dialog.h"
#include "engine/world/object.h"
#include "game/adjust.h"
#include "game/clock.h"
#include "game/inventory.h"
#include "game/player.h"
#include "game/roster_rules.h"
#include "scripts/openworld/game_over.h"

#include <span>

void place_object(s32 obj, s32 map, s32 x, s32 y, s32 frame) {
    attr_set(obj, ATTR_MAP, map);
    attr_set(obj, ATTR_X, x);
    attr_set(obj, ATTR_Y, y);
    obj_set_frame(obj, frame);
}

namespace {
using namespace cue;

// The series on map 94: encounters fought one after the other until one ends at its round limit.
constexpr std::array<s32, 4> SERIES_ENCOUNTERS{143, 144, 145, 146};
// Marked as gone after the series.
constexpr std::array<s32, 9> SERIES_GONE{1, 2, 3, 4, 71, 155, 157, 158, 159};
// Marked as gone after the fight on map 75.
constexpr std::array<s32, 6> MAP75_GONE{36, 38, 39, 289, 290, 292};
// Marked as gone when the challenge on map 6 is won through 2523.
constexpr std::array<s32, 4> CHALLENGE_GONE{150, 152, 203, 205};

constexpr Voice ME_LEFT = box(2, 1000_img);
constexpr Voice ME_RIGHT = box(3, 1000_img);

void player_walks_to(s32 x, s32 y) {
    const Cue walk_there[] = {walk(CUE_CAMERA_STAYS, mover(0_obj, x, y, DUEL_WALK_SPEED))};
    cues_run(Checked<Cue>::at_run_time(walk_there));
}

// True on the timer run on which a waiting timer's map has become the current map; the timer is
// then switched off, so that it plays once.
bool waited_for_map(MapId map) {
    if (!script_on(TRIG_TIMER)) return false;
    if (!waiting_timer(DUEL_REARM, WaitFor{.kind = WAIT_MAP, .a = map.v})) return false;
    waiting_done();
    return true;
}

// ---- The seven duels -------------------------------------------------------------------------

constexpr Cue OPEN_1814[] = {
    pairs(29335_t, 29344_t, box(2, 1077_img), ME_RIGHT),
    say(2, 1077_img, 29345_t),
};
constexpr Cue CLOSE_1814[] = {
    say(3, 1000_img, 29346_t),
    render(),
    pairs(29347_t, 29350_t, box(2, 1077_img), ME_RIGHT),
};
constexpr Cue OPEN_1815[] = {
    say(2, 1081_img, 29385_t),
    pairs(29386_t, 29391_t, box(2, 1169_img), ME_RIGHT),
};
constexpr Cue CLOSE_1815[] = {
    say(3, 1000_img, 29392_t),
    pairs(29393_t, 29400_t, box(2, 1169_img), ME_RIGHT),
};
constexpr Cue OPEN_1816[] = {
    say(3, 1000_img, 19434_t),
    say(2, 1089_img, 19435_t),
    say(3, 1000_img, 19436_t),
};
constexpr Cue CLOSE_1816[] = {
    pairs(19437_t, 19441_t, ME_RIGHT, box(2, 1037_img)),
    say(2, 1089_img, 19442_t),
    say(2, 1037_img, 19443_t),
};
constexpr Cue OPEN_1817[] = {
    say(2, 1087_img, 29405_t),
    pairs(29406_t, 29409_t, box(2, 1086_img), ME_RIGHT),
    say(2, 1086_img, 29410_t),
};
constexpr Cue CLOSE_1817[] = {
    say(3, 1000_img, 29411_t),
    pairs(29412_t, 29415_t, box(2, 1086_img), ME_RIGHT),
    say(2, 1087_img, 29416_t),
    say(2, 1086_img, 29417_t),
};
// Four rounds of four lines: the player, 1121, the player, 1120.
constexpr Cue OPEN_1818[] = {
    pairs(18945_t, 18946_t, ME_RIGHT, box(2, 1121_img)),
    pairs(18947_t, 18948_t, ME_RIGHT, box(2, 1120_img)),
    pairs(18949_t, 18950_t, ME_RIGHT, box(2, 1121_img)),
    pairs(18951_t, 18952_t, ME_RIGHT, box(2, 1120_img)),
    pairs(18953_t, 18954_t, ME_RIGHT, box(2, 1121_img)),
    pairs(18955_t, 18956_t, ME_RIGHT, box(2, 1120_img)),
    pairs(18957_t, 18958_t, ME_RIGHT, box(2, 1121_img)),
    pairs(18959_t, 18960_t, ME_RIGHT, box(2, 1120_img)),
};
constexpr Cue CLOSE_1818[] = {
    say(3, 1000_img, 18961_t), pairs(18962_t, 18965_t, box(2, 1120_img), ME_RIGHT),
    say(3, 1000_img, 18966_t), say(2, 1120_img, 18967_t),
    say(3, 1000_img, 18968_t), pairs(18969_t, 18972_t, box(2, 1120_img), ME_RIGHT),
    say(2, 1120_img, 18973_t),
};
constexpr Cue OPEN_1819[] = {
    pairs(19300_t, 19311_t, ME_LEFT, box(3, 1026_img)),
    say(2, 1000_img, 19312_t),
};
constexpr Cue CLOSE_1819[] = {
    pairs(19313_t, 19324_t, box(3, 1026_img), ME_LEFT),
};
constexpr Cue OPEN_1820[] = {
    say(3, 1078_img, 19446_t),
    say(2, 1000_img, 19447_t),
};
constexpr Cue CLOSE_1820[] = {
    say(3, 1000_img, 19448_t),
    pairs(19449_t, 19452_t, box(2, 1162_img), ME_RIGHT),
};

// The duels, one row a slot: the challenger's map and place, its opening, the fight and the close.
constexpr DuelRow DUEL_ROWS[] = {
    {.slot = 1814_slot,
     .map = 54_map,
     .x = 372,
     .y = 324,
     .opening = OPEN_1814,
     .encounter = 133,
     .party = true,
     .opponents = {77, 55, 165, 166, 167},
     .closing = CLOSE_1814,
     .items_taken = 5,
     .writes = {{{2265, 1}, {2266, 1}, {2267, 1}, {2268, 1}, {2269, 3}}}},
    {.slot = 1815_slot,
     .map = 52_map,
     .x = 354,
     .y = 326,
     .opening = OPEN_1815,
     .encounter = 134,
     .party = false,
     .opponents = {81, 169, -1, -1, -1},
     .closing = CLOSE_1815,
     .items_taken = 2,
     .writes = {{{2250, 4}, {2251, 6}}}},
    {.slot = 1816_slot,
     .map = 39_map,
     .x = 317,
     .y = 307,
     .opening = OPEN_1816,
     .encounter = 135,
     .party = false,
     .opponents = {89, 37, -1, -1, -1},
     .closing = CLOSE_1816,
     .items_taken = 2,
     .writes = {{{2261, 3}, {2262, 1}}}},
    {.slot = 1817_slot,
     .map = 123_map,
     .x = 311,
     .y = 316,
     .opening = OPEN_1817,
     .encounter = 136,
     .party = false,
     .opponents = {86, 87, -1, -1, -1},
     .closing = CLOSE_1817,
     .items_taken = 2,
     .writes = {{{2256, 4}, {2257, 6}}}},
    {.slot = 1818_slot,
     .map = 121_map,
     .x = 336,
     .y = 305,
     .opening = OPEN_1818,
     .encounter = 137,
     .party = false,
     .opponents = {120, 121, -1, -1, -1},
     .closing = CLOSE_1818,
     .items_taken = 2,
     .writes = {{{2270, 2}, {2271, 1}}}},
    {.slot = 1819_slot,
     .map = 174_map,
     .x = 321,
     .y = 276,
     .opening = OPEN_1819,
     .encounter = 138,
     .party = false,
     .opponents = {26, -1, -1, -1, -1},
     .closing = CLOSE_1819,
     .items_taken = 1,
     .writes = {{{2242, 2}}}},
    {.slot = 1820_slot,
     .map = 145_map,
     .x = 387,
     .y = 417,
     .opening = OPEN_1820,
     .encounter = 139,
     .party = false,
     .opponents = {78, 162, -1, -1, -1},
     .closing = CLOSE_1820,
     .items_taken = 2,
     .writes = {{{2290, 2}, {2291, 1}}}},
};

} // namespace

bool duel_fight(const DuelRow& d) {
    HealList beaten; // the opponents, healed after the fight
    for (size_t i = 0; i < d.opponents.size(); ++i) beaten.ids[i] = d.opponents[i];
    return !battle_lost(battle_block({.encounter = d.encounter,
                                      .party = d.party,
                                      .heal_full = beaten,
                                      .heal_part = heal_with_party(0),
                                      .loss = LOSS_ZERO}),
                        LOSS_ZERO);
}

std::span<const DuelRow> duel_rows() {
    return DUEL_ROWS;
}

void duel_run(const DuelRow& d) {
    if (!waited_for_map(d.map)) return;
    player_walks_to(d.x, d.y);
    cues_run(d.opening);
    if (!duel_fight(d)) game_over();
    cues_run(d.closing);
    roster_gone(d.opponents);
    // Taken whether or not the player holds them: a duel neither asks for the items nor checks
    // them, and removing an item not held removes nothing.
    inv_remove(DUEL_ITEM, d.items_taken);
    for (const StageWrite& w : d.writes)
        if (script_obj_valid(w.obj)) attr_set(w.obj, ATTR_VAR_A, w.value);
    fame_add(DUEL_FAME);
    chivalry_add(DUEL_CHIVALRY);
    clock_advance(DUEL_MINUTES);
}

// ---- The four figures of map 6 ---------------------------------------------------------------

namespace {

// The two who idle and answer a click with one line while their stage is 0 (it always is).
struct Bystander {
    IdleCycle idle;
    ImageId portrait;
};
constexpr Bystander BYSTANDER_2521{
    .idle = {.rearm = 5,
             .start = -8010,
             .limit = -8018,
             .step = -2,
             .pause = 50,
             .pause_rand = 50,
             .wrap_at_limit = true},
    .portrait = 1150_img,
};
constexpr Bystander BYSTANDER_2522{
    .idle = {.rearm = 5,
             .start = 8032,
             .limit = 8044,
             .step = 2,
             .pause = 50,
             .pause_rand = 50,
             .wrap_at_limit = true},
    .portrait = 1152_img,
};
constexpr s32 BYSTANDER_LINE = 19475;

void bystander_run(const Bystander& b) {
    if (script_on(TRIG_TIMER)) {
        idle_cycle(b.idle);
    } else if (script_on(TRIG_CLICK) && script_stage(script_self()) == 0) {
        ::say(2, b.portrait.v, BYSTANDER_LINE);
    }
}

// The challenge, through either of the two challengers. 2523 leaves out the opening line and
// sends its four companions away with the win; 2524 leaves the roster as it is.
struct Challenger {
    bool skips_first_line;
    bool sends_away;
};
constexpr Challenger CHALLENGER_2523{.skips_first_line = true, .sends_away = true};
constexpr Challenger CHALLENGER_2524{.skips_first_line = false, .sends_away = false};
constexpr s32 CHALLENGE_FIRST = 19476;
constexpr s32 CHALLENGE_ENCOUNTER = 141;
constexpr Cue CHALLENGE_REST[] = {
    say(2, 1205_img, 19486_t),
    say(3, 1000_img, 19487_t),
    say(2, 1205_img, 19488_t),
};
// Winning hides all four figures of map 6.
constexpr Cue CHALLENGE_WON[] = {
    off(2521_obj), off(2522_obj), off(2523_obj), off(2524_obj), say(3, 1000_img, 19489_t), render(),
};

} // namespace

bool challenge_fight() {
    return !battle_lost(battle_block({.encounter = CHALLENGE_ENCOUNTER,
                                      .party = true,
                                      .heal_full = {},
                                      .heal_part = heal_with_party(0),
                                      .loss = LOSS_ZERO}),
                        LOSS_ZERO);
}

namespace {

void challenger_run(const Challenger& c) {
    if (!script_on(TRIG_CLICK) || script_stage(script_self()) != 0) return;
    // The even lines are the challenger's, the odd ones the player's.
    const s32 first = c.skips_first_line ? CHALLENGE_FIRST + 1 : CHALLENGE_FIRST;
    const Cue lines[] = {pairs_by_parity(TextId(first), 19485_t, box(2, 1203_img), ME_RIGHT)};
    cues_run(Checked<Cue>::at_run_time(lines));
    cues_run(CHALLENGE_REST);
    if (!challenge_fight()) game_over();
    cues_run(CHALLENGE_WON);
    fame_add(DUEL_FAME);
    chivalry_add(CHALLENGE_CHIVALRY);
    clock_advance(DUEL_MINUTES);
    if (c.sends_away) roster_gone(CHALLENGE_GONE);
}

// ---- The series on map 94 --------------------------------------------------------------------

constexpr HealList SERIES_FIRST_HEAL{
    .who = -1, .ids = {155, 157, 158, 159, 71, -1, -1, -1, -1, -1, -1}, .with_party = false};
constexpr HealList SERIES_HEAL{
    .who = -1, .ids = {155, 157, 158, 159, 4, 3, 2, 1, -1, -1, -1}, .with_party = false};
constexpr s32 SERIES_OPENING_ENCOUNTER = 142;
constexpr s32 ROUTE_OBJECTS_FIRST = 2200, ROUTE_OBJECTS_LAST = 2218;

constexpr Cue SERIES_ARRIVAL[] = {
    walk(CUE_CAMERA_STAYS, mover(0_obj, 383, 630, DUEL_WALK_SPEED)),
    say(3, 1071_img, 19490_t),
    say(2, 1000_img, 19491_t),
};
// The crowd of the series takes its places around the ground.
constexpr Cue SERIES_CROWD[] = {
    place_on(2218_obj, 94_map, 517, 485, -64000_f),
    place_on(2217_obj, 94_map, 616, 493, -64004_f),
    place_on(2216_obj, 94_map, 487, 435, -64008_f),
    place_on(2215_obj, 94_map, 417, 404, -64012_f),
    place_on(2203_obj, 94_map, 690, 489, -64280_f),
    place_on(2214_obj, 94_map, 457, 347, -64012_f),
    place_on(2213_obj, 94_map, 517, 370, -64012_f),
    place_on(2212_obj, 94_map, 583, 391, -64012_f),
    place_on(2211_obj, 94_map, 683, 434, -64012_f),
    place_on(2210_obj, 94_map, 749, 466, -64012_f),
    place_on(2209_obj, 94_map, 776, 519, -64012_f),
    place_on(2208_obj, 94_map, 742, 580, -64012_f),
    render(),
    pairs(19492_t, 19495_t, box(3, 1001_img), ME_LEFT),
};
constexpr Cue SERIES_DONE[] = {render(), say(2, 1000_img, 19496_t)};

// ---- The fight on map 75 ---------------------------------------------------------------------

constexpr s32 MAP75_ENCOUNTER = 147;
constexpr Cue MAP75_ARRIVAL[] = {
    walk(CUE_CAMERA_STAYS, mover(0_obj, 280, 307, DUEL_WALK_SPEED)),
    show_frame(0_obj, 418_f),
    pairs(19497_t, 19502_t, ME_LEFT, box(3, 1036_img)),
};
constexpr Cue MAP75_WON[] = {
    off(2237_obj), off(2238_obj), off(2239_obj), off(2240_obj), render(), say(2, 1000_img, 19053_t),
};

} // namespace

bool series_fights(void (*after_opening)()) {
    if (battle_lost(battle_block({.encounter = SERIES_OPENING_ENCOUNTER,
                                  .party = true,
                                  .heal_full = SERIES_FIRST_HEAL,
                                  .heal_part = {},
                                  .loss = LOSS_ZERO}),
                    LOSS_ZERO))
        return false;
    after_opening();
    // At most four fights; one that ends at its round limit ends the series as a success.
    for (const s32 encounter : SERIES_ENCOUNTERS) {
        const s32 result = battle_block({.encounter = encounter,
                                         .party = true,
                                         .heal_full = SERIES_HEAL,
                                         .heal_part = {},
                                         .loss = LOSS_ZERO});
        if (battle_lost(result, LOSS_ZERO)) return false;
        if (result == BATTLE_TIME_UP) break;
    }
    return true;
}

bool map75_fight() {
    return !battle_lost(battle_block({.encounter = MAP75_ENCOUNTER,
                                      .party = true,
                                      .heal_full = {},
                                      .heal_part = heal_with_party(0),
                                      .loss = LOSS_ZERO}),
                        LOSS_ZERO);
}

// A bystander of map 6 (figure 2521): remarks on the duels.
void object_event_1821() {
    bystander_run(BYSTANDER_2521);
}

// A bystander of map 6 (figure 2522): remarks on the duels.
void object_event_1822() {
    bystander_run(BYSTANDER_2522);
}

// A challenger of map 6 (figure 2523): offers a duel.
void object_event_1823() {
    challenger_run(CHALLENGER_2523);
}

// A challenger of map 6 (figure 2524): offers a duel.
void object_event_1824() {
    challenger_run(CHALLENGER_2524);
}

// The fight series on map 94 (timer 2525): one fight after another until one is lost.
void object_event_1825() {
    if (!waited_for_map(94_map)) return;
    cues_run(SERIES_ARRIVAL);
    if (!series_fights([] { cues_run(SERIES_CROWD); })) game_over();
    for (s32 obj = ROUTE_OBJECTS_FIRST; obj <= ROUTE_OBJECTS_LAST; ++obj)
        attr_set(obj, ATTR_ACTIVE, 0);
    cues_run(SERIES_DONE);
    heal_in_part(heal_with_party(0));
    roster_gone(SERIES_GONE);
}

// The fight on map 75 (timer 2526), played on arrival; a loss ends the game.
void object_event_1826() {
    if (!waited_for_map(75_map)) return;
    cues_run(MAP75_ARRIVAL);
    if (!map75_fight()) game_over();
    roster_gone(MAP75_GONE);
    cues_run(MAP75_WON);
    clock_advance(DUEL_MINUTES);
}

// ---- Frames shown ----------------------------------------------------------------------------

void duels_frames(void (*visit)(s32 frame, void* ctx), void* ctx) {
    const FrameVisit v{visit, ctx};
    frames_of_cycle(v, BYSTANDER_2521.idle);
    frames_of_cycle(v, BYSTANDER_2522.idle);
    v(64876); // the challengers as they stand
    v(4002);
    cues_frames(v, SERIES_CROWD);
    cues_frames(v, MAP75_ARRIVAL);
    // The file's other scenes.
    cues_frames_each(FrameVisit{visit, ctx},
                     {OPEN_1814, CLOSE_1814, OPEN_1815, CLOSE_1815, OPEN_1816, CLOSE_1816,
                      OPEN_1817, CLOSE_1817, OPEN_1818, CLOSE_1818, OPEN_1819, CLOSE_1819,
                      OPEN_1820, CLOSE_1820, CHALLENGE_REST, CHALLENGE_WON, SERIES_ARRIVAL,
                      SERIES_DONE, MAP75_WON});
}

// ---- Slots -----------------------------------------------------------------------------------

namespace {
constexpr std::array<ScriptSlot, 6> OTHER_SLOTS{{
    {1821, object_event_1821},
    {1822, object_event_1822},
    {1823, object_event_1823},
    {1824, object_event_1824},
    {1825, object_event_1825},
    {1826, object_event_1826},
}};
constexpr auto SLOTS = join_slots(family_slots<DUEL_ROWS, duel_run>(), OTHER_SLOTS);
static_assert(slots_distinct(SLOTS));
constexpr SlotRange COMPLETE[] = {{1814, 1826}};
} // namespace

std::span<const ScriptSlot> duels_slots() {
    return SLOTS;
}

ScriptRegion duels_region() {
    return {.owner = DUELS_OWNER, .slots = duels_slots, .complete = COMPLETE};
}
