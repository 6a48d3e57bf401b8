// The smith's course of place 0.3 (set 0, place 3): the master (person 50) hands out the first
// materials and recipes and lets the protagonist try the recipe screen; three later visits teach
// further recipes once skill 16 has reached 40, 60 and 80, the last by the protagonist's
// strongest of skills 5, 6 and 7. A visit below the requirement keeps its entry open.
#pragma once
#include "calendar/calendar_register.h"
#include "engine/types.h"

#include <span>

constexpr s32 SMITH_MASTER = 50; // person
constexpr s32 SMITH_SET = 0, SMITH_PLACE = 3;
constexpr s32 SMITH_SKILL = 16; // growth index the visits wait for
constexpr s32 SMITH_FIRST_MATERIAL = 1570;
constexpr s32 SMITH_FIRST_AMOUNT = 100;
constexpr s32 SMITH_QUIT_AFFECTION = 206; // person whose affection a quit costs
constexpr s32 SMITH_LAST_STEP = 3;        // entry 3 (slot 116) ends the course
constexpr s32 SMITH_MASTERY_SKILL = 80;   // skill 16 the last visit waits for

// 113 (place 0.3 entry 0): the first visit: 100 of material 1570, recipes 50, 51 and 57 and a try
// at the recipe screen; opens entry 1.
void calendar_event_113();
// 114, 115 (entries 1, 2): recipes 52..54 once skill 16 is at 40, recipes 55 and 56 at 60; each
// then opens the next entry.
void calendar_event_114();
void calendar_event_115();
// 116 (entry 3): with skill 16 at 80 the last recipe, by the strongest of skills 5..7; closes the
// entry.
void calendar_event_116();

constexpr const char* SMITH_COURSE_OWNER = "calendar smith course";
void register_smith_course();
