// The fights the balance tool checks against the balance rule: every battle a calendar handler or
// a map episode of the calendar fights before the route is chosen at the calendar's end (turn
// 234), and the open world's optional fight on map 71 (140), one row each, with the turns it can
// first be fought and is usually met, how the scene means it to end, and whether the scene fights
// it through the party rule.
//
// Left out: the encounters whose whole line-up the script writes before the fight (40 the quiz
// maze's bouts, 99 the contest hall's tournament; the balance tool's contest-final ending plays
// the former), the departure's fight (91, fought once route 1 is chosen), the other fights of the
// open world (the balance tool's endings play the routes' last ones), and the fights of handlers
// no schedule or pool reaches (49 of slot 219, whose pool B entry 15 nothing opens; 74, 75, 96
// and 97 of slots 195 and 199).
#pragma once
#include "engine/types.h"

#include <span>

// How the scene means a fight to end.
enum class CalendarFightAim {
    Won,        // the story wants the protagonist's side to win it
    Sparring,   // a bout whose loss the story takes in its stride (or whose result nothing reads)
    Companions, // the protagonist's side wins it without him: he stands aside, or the companions
                // beside him are meant to carry it
    Watched     // he stands aside and nothing reads the result: neither side is meant to win it
};

struct CalendarFight {
    s32 encounter;
    s32 earliest; // the first calendar turn it can be fought at
    s32 typical;  // the turn a player meets it: the walkthrough calendars' turn, else the earliest
    s32 last;     // the last turn a player can meet it: the end of the window in which its pool's
                  // entry can be drawn (the fight waits there until the player draws it), else
                  // the typical
    const char* name;
    CalendarFightAim aim;
    // The scene fights the record through the party rule (`party_to_battle`: he in the first place,
    // the living members of his party beside him), with `companion` (unless -1) put into the
    // party's first place first, as the scene or the route's start puts him there.
    bool party = false;
    s32 companion = -1;
};

// Every row, by encounter.
std::span<const CalendarFight> calendar_fights();
// The row of `encounter`, or nullptr.
const CalendarFight* calendar_fight_of(s32 encounter);

// "won", "sparring", "companions" or "watched".
const char* calendar_fight_aim_name(CalendarFightAim aim);
