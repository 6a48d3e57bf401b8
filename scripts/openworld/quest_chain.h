// Maps 44, 102, 182-183, 251 (the chain of quests): object_event_1619-1620, 1628-1629.
//
// The chain of quests over maps 183, 44, 102 and 251. A meeting on map 183 (where person 132 may
// join the party) opens the errand of the person of map 44, who wants items 2391 and 2392 and
// gives item 2217; the merchant of map 102 sells item 2392; with item 2217 the figure of map 251
// offers the night aiming game, whose success gives item 2394 (after a fight on routes 2 and 3).
//
// The meeting is a waiting timer that replays at every visit to map 183 until its closing hides
// it; the errand's person walks between two points; the talks are tables of cells.
#pragma once
#include "engine/types.h"
#include "scripts/kit/kit.h"

#include <span>

constexpr s32 MEETING_MAP = 183;
constexpr s32 MEETING_PERSON = 132; // may join the party at the meeting
constexpr s32 MEETING_JOIN_AFFECTION = 100;
constexpr s32 MEETING_FIGURE = 2278;    // person 132's figure on map 183
constexpr s32 ERRAND_PERSON_OBJ = 2320; // the person of map 44
constexpr s32 MERCHANT_OBJ = 2328;      // the merchant of map 102
constexpr s32 NIGHT_FIGURE = 2329;      // the figure of map 251
constexpr s32 NIGHT_PARTNER = 2330;     // shown beside it after the game
constexpr s32 NIGHT_MAP = 251;
constexpr s32 NIGHT_KEY_ITEM = 2217; // given by the errand; opens the night game
constexpr s32 NIGHT_PRIZE_ITEM = 2394;
constexpr s32 NIGHT_ENCOUNTER = 131; // fought on routes other than 1 after the game
constexpr s32 MERCHANT_PRICE = 20000;
constexpr s32 MERCHANT_ITEM = 2392;
constexpr s32 ERRAND_ITEM = 2391;

// The night's fight on routes 2 and 3 (131), as the scene fights it: the foe given his item, the
// party beside the player, nobody healed after it; true when won (the scene ends the game on
// false).
bool night_fight();

// Calls visit(frame) for every frame these scripts show, so that a picture can be supplied for
// each.
void quest_chain_frames(void (*visit)(s32 frame, void* ctx), void* ctx);

constexpr const char* QUEST_CHAIN_OWNER = "quest chain";
std::span<const ScriptSlot> quest_chain_slots();
ScriptRegion quest_chain_region();
