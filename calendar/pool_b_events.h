// The meetings of pool B (command 51 of the dashboard). Their chains are rows of the chain table
// (calendar/event_pools.h); slots 204 and 205 run the ring-game battle and slot 214 the item
// picker (calendar/pool_routines.h). Slot 201 starts a map episode from the draw (a pool episode).
#pragma once
#include "calendar/calendar_register.h"
#include "engine/types.h"

#include <span>

constexpr s32 POOL_B_AIM_SUCCESS = 150; // slot 149's score for the better outcome
constexpr s32 POOL_B_LATE_TURN = 100;   // slot 149 opens pool A 11 only after this turn
constexpr s32 POOL_B_ROUNDS_98 = 6;     // slot 155's round limit for encounter 98
constexpr s32 POOL_B_RIGHT_ANSWERS[4] = {0, 1, 3, 2}; // slot 219's questions

// Each handler closes its own entry of pool B when it has run (205 not when its offer is
// declined: that closes pool B 8).
//
// 119 (pool B 7): person 95; the first answer sets story flag 3 := 2, the second leads to fight 2
// (won: flag 3 := 1, fame; lost: flag 3 := 0, injury). Opens pool A 1 once pool A 0 has closed.
void calendar_event_119();
// 132 (pool B 14): persons 350 and 355; the second answer leads to fight 10, its lines by story
// flag 12 (won: story flag 13 := 1, fame, slot 133 before turn 109; lost: flag 13 := 2, injury).
void calendar_event_132();
// 138 (pool B 17): persons 85 and 380; after turn 65, with items 1230, 1232 and 1234 and skill 14
// at 70, the items are handed over (story flag 74 := 1), else story flag 14 := 1.
void calendar_event_138();
// 139 (pool B 18): persons 80 and 335: the first answer brings person 335's first lesson and opens
// pool B 19; the second gives five of item 1881.
void calendar_event_139();
// 140, 141 (pool B 19, 20): person 335's second and third lessons; 140 opens pool B 20.
void calendar_event_140();
void calendar_event_141();
// 148 (pool B 22): person 90; with the aiming tools (an item of 2210..2219 and 2200) the
// aim-at-target game, and once it is hit and the bait (items 1211, 1212, 1221, else a light-ring
// game to win them) is there, person 132 is met and pool B 23 opens.
void calendar_event_148();
// 149 (pool B 23): person 90's aiming game (a score of 150 or more: more of person 132's
// affection) and the scene with person 92; without the tools only person 132's affection
// drops. Sets story flag 82; after turn 100 opens pool A 11.
void calendar_event_149();
// 152 (pool B 24): persons 236 and 237; puts slot 191 (a map episode) after turn 155.
void calendar_event_152();
// 155 (pool B 25): three bouts of encounter 98 before persons 193..198, then a choice: fight 50
// (won: story flag 92 := 1, fame; lost: flag 92 := 2, injury) or a last bout of 98 with a round
// limit of 6.
void calendar_event_155();
// 201 (pool B 5): taken, the pool episode (`scene_play_201`); its end by story flag 4 (1 injury;
// 2 or 3 person 146's affection and fame, and pool B 6 opens).
void calendar_event_201();
// 202 (pool B 6): the merchant (person 120) offers item 1409 for 1000, then a second offer for
// 100; person 146's affection by the answers.
void calendar_event_202();
// 204, 205 (pool B 8, 9): person 125's two openings of `light_ring_battle`.
void calendar_event_204();
void calendar_event_205();
// 209 (pool B 10): person 405; the second answer leads to fight 7 (won: twenty random ingredients),
// the first may bring a light-ring game for item 1201 (ten of them: 1000 money, else 200); person
// 118 is met either way.
void calendar_event_209();
// 214 (pool B 11): persons 110, 245 and 300 among others. An item of 1400..1423 given
// (`item_picker`) picks the side, story flag 8 (1 for items 1400..1402 and 1404, else 2), whose
// favour grows, person 87's or 81's, and the fight then offered (12 or 13).
void calendar_event_214();
// 215 (pool B 12): persons 498 and 499; opens pool B 13.
void calendar_event_215();
// 216 (pool B 13): persons 497 and 499; story flag 9 := 1, and slot 135 (a map episode) after
// turn 195.
void calendar_event_216();
// 219 (pool B 15): persons 420 and 421: paying 1000 settles it (fame, chivalry); else four
// questions, each right one weakening the opponents, and fight 49 (won: fame; lost: all money,
// injury). Person 200's affection; opens pool A 13 (the prize quiz).
void calendar_event_219();
// 223 (pool B 21): persons 155 and 352: the first answer leads to fight 30 (won: story flag
// 18 := 1; lost: flag 18 := 2, 1000 money, injury); person 89's affection either way.
void calendar_event_223();

constexpr const char* POOL_B_EVENTS_OWNER = "calendar pool B events";
void register_pool_b_events();
