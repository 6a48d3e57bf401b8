// The opening events: the before-turn handlers of the first 35 turns. The arrival at the hub
// after the first day, the first lessons and tests (a sound lesson, a grid-board lesson, a picture
// lesson, a point search), the entry test of turn 10 on which the game can end, a payment, the
// choice of a first art, and at turn 35 the opening of the full hub menus.
#pragma once
#include "calendar/calendar_register.h"
#include "calendar/frame.h"
#include "engine/types.h"

#include <span>

// People whose relation the opening builds.
constexpr s32 OPENING_HOST = 203;    // met on arrival
constexpr s32 OPENING_SEARCH = 204;  // the point search's figure
constexpr s32 OPENING_TEACHER = 205; // the teacher of the lessons and the entry test
constexpr s32 OPENING_SMITH = 206;   // met at turn 7

// The entry test: at or above PASS the teacher passes the protagonist without the test, at or
// below FAIL the game ends; between them the test decides.
constexpr s32 OPENING_ENTRY_PASS = 54, OPENING_ENTRY_FAIL = 46;

// Turn 6 shows three teaching boards (OPENING_TEACHING_BOARD + 0..2) before its grid boards;
// turn 12 shows the point search's figure with the sought point, at the search picture's place.
constexpr s32 OPENING_TEACHING_BOARD = 60000, OPENING_TEACHING_BOARDS = 3;
constexpr s32 OPENING_POINT_LESSON = 60062;

// The sound lesson of turn 4: the demonstration plays each sound before the line that presents
// it and asks whether to hear them again (the second option repeats); the quiz plays one sound
// before its four options, the right one first, the fourth asking again.
inline constexpr CalLine OPENING_SOUND_DEMONSTRATION[] = {
    {.text = CalText{11074}, .right = {CalPerson{40}}},
    {.sound = CalSound{600}, .text = CalText{11224}, .right = {CalPerson{40}}},
    {.sound = CalSound{601}, .text = CalText{11075}, .right = {CalPerson{40}}},
    {.sound = CalSound{602}, .text = CalText{11076}, .right = {CalPerson{40}}},
    {.sound = CalSound{603}, .text = CalText{11077}, .right = {CalPerson{40}}},
    {.sound = CalSound{604},
     .text = CalText{11078},
     .to = CalText{11079},
     .right = {CalPerson{40}},
     .choose = {CalText{11080}, CalText{11081}}},
};
inline constexpr CalLine OPENING_SOUND_QUIZ = {
    .sound = CalSound{600},
    .right = {CalPerson{40}},
    .choose = {CalText{11220}, CalText{11221}, CalText{11222}, CalText{11223}}};
constexpr s32 OPENING_SOUND_QUIZ_RIGHT = 0, OPENING_SOUND_QUIZ_AGAIN = 3;

// The first art chosen at turn 21 (0..3) is kept in this story flag.
constexpr s32 OPENING_ART_FLAG = 79;

// The handlers by slot, each before the turn named; each takes one turn but 017.
//
// 001 (turn 3): person 30 offers a cure; taken, constitution decides whether it works. The host's
// regard.
void calendar_event_001();
// 002 (turn 7): the smith (person 50) met; puts place 0.3 on the bar and opens its first entry (the
// smith's course).
void calendar_event_002();
// 004 (turn 10): the entry test, decided by the teacher's regard or by `entry_test`; failed ends
// the game, passed opens the hub's menu button 0.0 and every button of level 1.
void calendar_event_004();
// 005 (turn 6): the grid-board lesson: three teaching boards, then boards 1..3 until one is
// missed; skill 11 and the teacher's regard.
void calendar_event_005();
// 006 (turn 12): the point search's figure with the sought point; skill 14 and known list 14
// entry 1.
void calendar_event_006();
// 007 (turn 4): the sound lesson with person 40, demonstration and quiz; skill 10 and the
// teacher's regard.
void calendar_event_007();
// 010 (turn 8): the picture lesson with persons 40 and 41; skill 20.
void calendar_event_010();
// 011 (turn 14): the point search (`picture_point_search`); found at the first try, the search
// figure's regard is 55, else 45. Puts place 0.2 on the bar.
void calendar_event_011();
// 012 (turn 20): the payment, by the teacher's regard, chivalry, skills 10..13 and fame.
void calendar_event_012();
// 015 (turn 21): the choice of a first art (story flag 79).
void calendar_event_015();
// 017 (turn 35): the full hub menus, places 0.0..0.3 on the bar and place 0.0 entry 5.
void calendar_event_017();
// 024 (turn 1): the arrival at the hub after the first day (saved); the host's and the teacher's
// first regard.
void calendar_event_024();

constexpr const char* OPENING_OWNER = "calendar opening";
void register_opening();

// The picture the opening closes on.
constexpr s32 OPENING_CLOSING_PICTURE = 63500;
