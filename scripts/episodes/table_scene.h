#pragma once
// Maps 93, 180 (the table scene; calendar slot 197): object_event_1514-1516.
//
// The episode on maps 93 and 180 (calendar slot 197): a long talk at a table of many speakers,
// with figures dashing off and back and a trip to map 180, until the player's three-way choice
// sets `story_flag_77` (1, 2 or 3) and the affection of persons 11 and 33. A timer speaks a few
// lines on arrival, and four figures near the start answer clicks.
#include "engine/types.h"
#include "scripts/kit/cells.h"
#include "scripts/kit/kit.h"

#include <array>
#include <span>

constexpr const char* TABLE_SCENE_OWNER = "the episode of maps 93 and 180";

constexpr s32 TABLE_OUTCOME_FLAG = 77;
constexpr s32 TABLE_THIRD_WAY = 1;  // choice 2, fight 87
constexpr s32 TABLE_SECOND_WAY = 2; // choice 1, fight 88
constexpr s32 TABLE_FIRST_WAY = 3;  // choice 0, fight 89

constexpr s32 TABLE_ZONE = 3055;    // the step zone of slot 1514
constexpr s32 TABLE_ARRIVAL = 3080; // the timer of slot 1515
constexpr s32 TABLE_FIGURES_FIRST = 3076;
constexpr s32 TABLE_FIGURES_LAST = 3079;
constexpr s32 TABLE_LINES = 104;

// The table scene's lines {speaker code, text}.
extern const std::array<DialogueLine, TABLE_LINES> map93_lines;

// Every frame and picture these scripts show that no scene row names, each passed to visit.
void table_scene_frames(void (*visit)(s32 frame, void* ctx), void* ctx);

std::span<const ScriptSlot> table_scene_slots();
ScriptRegion table_scene_region();
