// Maps 10, 52, 102, 123, 192 (the two feuding schools): object_event_1449-1460.
//
// The two feuding schools of the open world: their masters on the feud ground (map 192), their
// houses and seniors at home (maps 52 and 123) and their pupils (maps 10 and 102). The masters are
// reconciled by a duel after which the two schools' skills and the player's attribute 5 reach
// 200 points, the seniors by a second duel at 250; each reconciliation sends the duellists home,
// sets the schools' flag and strengthens the schools' persons and four of their arts.
#pragma once
#include "engine/types.h"
#include "scripts/kit/kit.h"

#include <span>

constexpr s32 SCHOOLS_FLAG = 35;        // 1 after either reconciliation
constexpr s32 SCHOOLS_FEUD_FLAG = 81;   // the outcome of the feud ground's episode: 1 or not
constexpr s32 SCHOOLS_MASTERS_AT = 200; // skill 5 + skill 6 + attr 5 that reconciles the masters
constexpr s32 SCHOOLS_SENIORS_AT = 250; // ... and the seniors
constexpr s32 SCHOOLS_DUEL_EXP = 100;   // into each school skill's pool per duel, won or lost
constexpr s32 SCHOOLS_DUEL_MINUTES = 120;
constexpr s32 SCHOOLS_TRAIN_POWER = 10; // added to each of the four arts, without a cap
constexpr s32 SCHOOLS_TRAIN_GROWTH = 20;

// The schools strengthened after a reconciliation: arts 69 and 67 of list 6 and 65 and 63 of
// list 5 gain SCHOOLS_TRAIN_POWER power each (no cap), then persons 86, 87, 81 and 169 grow by
// SCHOOLS_TRAIN_GROWTH.
void schools_train();

// skill[5] + skill[6] + attr[5] of the player: the points the reconciliations ask for.
s32 schools_points();

// Every frame these scripts show, for the placeholder check.
void schools_frames(void (*visit)(s32 frame, void* ctx), void* ctx);

constexpr const char* SCHOOLS_OWNER = "open-world schools";
std::span<const ScriptSlot> schools_slots();
ScriptRegion schools_region();
