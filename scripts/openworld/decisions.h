// Maps 2, 6, 39, 54, 57, 64, 73, 94-95, 100-102, 141-142, 166, 176, 183, 193, 195, 206 (townsfolk
// with decisions): object_event_1403, 1415, 1418, 1428, 1430, 1433, 1435-1436, 1461-1462, 1469,
// 1473, 1478, 1481-1482, 1497-1498.
//
// The townsfolk of the open world whose talk decides something: five recruits, the errand chain
// of persons 1, 149, 18, 151 and 139 (the item for person 1, the journey to maps 206 and 176, the
// hand-over of three items that takes the player to map 73), the daily skill challenge of person
// 164, the trainer of map 64, the gift of map 6, the ferry between maps 141 and 100, the two
// farewells that raise the companion-farewell counter, and the fight of person 68 on map 101.
#pragma once
#include "engine/types.h"
#include "scripts/kit/kit.h"

#include <span>

constexpr s32 DECISIONS_ERRAND_FLAG = 30;   // 1: person 1 took item 2390
constexpr s32 DECISIONS_JOURNEY_FLAG = 31;  // 1: the journey with person 149 is behind
constexpr s32 DECISIONS_CHAIN_FLAG = 33;    // 1: the three items were handed over
constexpr s32 DECISIONS_FAREWELL_FLAG = 40; // the companion-farewell counter
constexpr s32 CHALLENGE_SKILL = 15;         // the skill the challenge of person 164 tests
constexpr s32 FERRY_FARE_ITEM = 1844;
constexpr s32 FERRY_FARE = 20;

// The level and pace of the skill challenge for a value of skill 15: level 1 below 50 (pace 1
// below 30, 2 below 40, else 3), level 2 below 80 (pace 1 + script_rand(3)), else level 3 (pace
// 2 + script_rand(2)). The draw is made only for levels 2 and 3.
struct ChallengePace {
    s32 level = 1;
    s32 pace = 1;
};
ChallengePace challenge_pace(s32 skill);

// Person 164's challenge: the timed action game at the level and pace of skill 15 with the base
// value; a win gives 200 experience to skill 15, a loss costs the training aftermath.
void skill_challenge();

void object_event_1403();
void object_event_1415();
void object_event_1418();
void object_event_1428();
void object_event_1430();
void object_event_1433();
void object_event_1435();
void object_event_1436();
void object_event_1461();
void object_event_1462();
void object_event_1469();
void object_event_1473();
void object_event_1478();
void object_event_1481();
void object_event_1482();
void object_event_1497();
void object_event_1498();

// Every frame these scripts show, for the placeholder check.
void decisions_frames(void (*visit)(s32 frame, void* ctx), void* ctx);

constexpr const char* DECISIONS_OWNER = "townsfolk with decisions";
std::span<const ScriptSlot> decisions_slots();
ScriptRegion decisions_region();
