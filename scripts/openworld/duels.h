// Maps 6, 39, 52, 54, 75, 94, 121, 123, 145, 174 (the duels of route 2): object_event_1814-1826.
//
// The duels and challengers of route 2, and the placing of a figure for a scene.
//
// Seven duel timers wait for their maps and fight there once (one table, one routine); four
// figures stand on map 6, two of whom challenge the player; two more timers play the series of
// fights on map 94 and the fight on map 75. A won fight marks the beaten fighters as gone from the
// world (roster presence 0), which decides their side in the ending of route 2; a lost one ends
// the game on the game-over screen.
#pragma once
#include "engine/types.h"
#include "scripts/kit/kit.h"
#include "scripts/kit/script_ids.h"

#include "scripts/kit/cues.h"

#include <array>
#include <span>

// The object's map and place := (map, x, y) and its frame := frame (negative: mirrored); whether
// it is shown stays as it was.
void place_object(s32 obj, s32 map, s32 x, s32 y, s32 frame);

constexpr s32 DUEL_ITEM = 2399; // handed out by the route-2 story; duels take some back
constexpr s32 DUEL_FAME = 50;
constexpr s32 DUEL_CHIVALRY = -5;
constexpr s32 CHALLENGE_CHIVALRY = -10;
constexpr s32 DUEL_MINUTES = 120;
constexpr s32 DUEL_REARM = 5;
constexpr s32 DUEL_WALK_SPEED = 15;
constexpr s32 DUEL_OPPONENTS = 5;
constexpr s32 DUEL_STAGE_WRITES = 5;

// ATTR_VAR_A of obj := value (obj -1: none): the townsfolk and schools read it to know the duel
// took place.
struct StageWrite {
    s32 obj = -1;
    s32 value = 0;
};

// One duel: its timer's slot and map, where the player walks, what is said before and after, the
// fight, who is beaten, how many items DUEL_ITEM go, and the stages written.
struct DuelRow {
    SlotId slot;
    MapId map;
    s32 x = 0, y = 0;
    Checked<Cue> opening;
    s32 encounter = 0;
    bool party = false; // the party fights beside the player
    std::array<s32, DUEL_OPPONENTS> opponents{-1, -1, -1, -1, -1};
    Checked<Cue> closing; // with its scene render
    s32 items_taken = 0;
    std::array<StageWrite, DUEL_STAGE_WRITES> writes{};
};
// The timer run of a duel's timer (self): waits for the row's map, then fights once.
void duel_run(const DuelRow& d);
// The fights themselves, as the scenes fight them (the caller ends the game on false); true when
// won (a round-limit result counts as a win):
// - the duel of a row: the party beside the player or not as the row says; after it the player
//   and his party healed in part and the opponents in full;
bool duel_fight(const DuelRow& d);
// - the challenge of map 6 (141), beside the party; after it the player and his party healed in
//   part;
bool challenge_fight();
// - the series of map 94: the opening fight (142), then `after_opening`, then 143-146 one after the
//   other until one ends at its round limit, each beside the party with its foes healed in full;
bool series_fights(void (*after_opening)());
// - the fight on map 75 (147), beside the party; after it the player and his party healed in part.
bool map75_fight();
// The seven duels' rows.
std::span<const DuelRow> duel_rows();

void object_event_1821();
void object_event_1822();
void object_event_1823();
void object_event_1824();
void object_event_1825();
void object_event_1826();

// The frames the scenes and figures of this file show (for the placeholder check).
void duels_frames(void (*visit)(s32 frame, void* ctx), void* ctx);

constexpr const char* DUELS_OWNER = "route-2 duels";
std::span<const ScriptSlot> duels_slots();
ScriptRegion duels_region();
