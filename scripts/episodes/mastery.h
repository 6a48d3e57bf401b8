#pragma once
// Map 67 (the test of mastery; calendar slot 196): object_event_1233-1240, 1242.
//
// The episode on map 67 (calendar slot 196): person 151 tests how far the player has mastered
// practice piece 50, person 75 arrives and challenges the player (a meeting that may lead to a
// fight, a picture quiz or a demonstration), and person 5 closes the episode. Five walkers go back
// and forth meanwhile, and eight figures answer clicks, one of them with a small quest.
#include "engine/types.h"
#include "scripts/kit/kit.h"

#include <span>

constexpr const char* MASTERY_OWNER = "the episode on map 67";

constexpr s32 MASTERY_OUTCOME_FLAG = 85;
constexpr s32 MASTERY_MASTERED = 1; // piece 50 at level 100 at the close
constexpr s32 MASTERY_NOT_YET = 2;
constexpr s32 MASTERY_LESSON = 3; // mastered, and the hand-to-hand lesson taken
constexpr s32 MASTERY_QUEST_FLAG = 74;

constexpr s32 MASTERY_MAP = 67;
constexpr s32 MASTERY_KNOWN_LIST = 20;
constexpr s32 MASTERY_PIECE = 50;
constexpr s32 MASTERY_TEST_ENTRIES = 50; // the test reads only the first entries of the list

constexpr s32 MASTERY_PERSON_5 = 3698;
constexpr s32 MASTERY_TESTER = 3699;     // person 151
constexpr s32 MASTERY_CHALLENGER = 3700; // person 75
constexpr s32 MASTERY_QUEST_GIVER = 3704;
constexpr s32 MASTERY_ANIMATED_FIGURE = 3714;

// Person 151's stages.
constexpr s32 TESTER_FIRST = 0;
constexpr s32 TESTER_TEST = 1;
constexpr s32 TESTER_AFTER_MEETING = 2;
constexpr s32 TESTER_WAITING = 3;
constexpr s32 TESTER_AFTER_TALK = 4;
constexpr s32 TESTER_AFTER_QUIZ = 5;
constexpr s32 TESTER_WAITS_FOR_5 = 20;

// Person 75's stages.
constexpr s32 CHALLENGER_AWAY = 0;
constexpr s32 CHALLENGER_MEETS = 1;
constexpr s32 CHALLENGER_DONE = 2;
constexpr s32 CHALLENGER_QUIZ = 3;

// The shuttle's way is `scripts_run.walk_dir_1234` (scripts/scripts_run.h); nothing but program
// start resets it. The walkers' runs at their points are the routes' pause counters of their slots.

// The close at person 151 after the meeting, the talk or the quiz.
void ep67_scene();

// Every frame and picture these scripts show that no scene row names, each passed to visit.
void mastery_frames(void (*visit)(s32 frame, void* ctx), void* ctx);

std::span<const ScriptSlot> mastery_slots();
ScriptRegion mastery_region();
