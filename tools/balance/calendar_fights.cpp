// The calendar phase's fights. How each row was decided:
//
// Dates. The scheduled handlers and launchers fight on their schedule's turn (data/schedule.cpp),
// or on the turn a handler schedules them for: slot 133 before turn 109 (by slot 132), the house
// (slot 191) after turn 155 (by slot 152), the feud (slot 135) after turn 195 (by slot 216), the
// test of mastery (slot 196) after turn 95. The dashboard's pools and places open with the full
// menus of turn 35 (slot 17), so an entry on from the start is first drawn at 35; a chain's next
// entry one draw later (slot 120 once 21 and 119 have run: 37; slot 150 after 148 and 149: 37;
// slot 131 after 19, which slot 121 opens at turn 49: 50; 132 and 147 after 131: 51). Slot 126
// (after turn 74) opens 151 and 223 (75); slot 161 (after turn 199) opens 155 (200); the
// ingredient course (place 1.4, opened after turn 38) opens the ring game (40), whose won battle
// brings slot 124 five turns on (45). The floor tiles' pool entry follows the morning after turn
// 65 (66). The typical turn is the walkthrough calendars' (their episodes' dates); the calendars
// decline the pools' fights, so those rows take the earliest.
//
// Windows. A fight met by drawing a pool's entry waits in the pool until the player draws it, so
// its last turn is the end of the entry's window: pool A 4, 5 and 6 and pool B 10 and 11 close
// after turn 74 (slot 126), pool B 14 before turn 99 (slot 127); the other entries stay until
// they are drawn, to the route choice (turn 234). The follow-ups of a drawn fight (slot 120 after
// slot 21 or 119, slot 124 five turns after the ring game won) share the window of what they
// follow.
//
// Aims. Won: the scene's lines and effects go on from a win and punish a loss (injury, lost fame,
// the episode's bad outcome). Sparring: the handler ignores the result (a "result not used" bout,
// LOSS_NONE blocks of the episodes, the table's three fights among them, the farewell's
// three-round bout, the two finales of the band's land, after which the scene goes on as after a
// win) or the story makes a loss a lesson (the
// partners' sparring, the morning's group bouts, the test of mastery). Companions: the record's
// first place is empty, so the protagonist stands aside and his companions fight, and the scene
// reads the result (the morning's closing fight 21, which decides whether 22 follows; the
// crossing's 68, lost with all the money). Watched: he stands aside and the scene never reads
// the result (the stranger's fight 20 of slot 25 and the house's fight-it-out 58 and the
// deadline's 59, each "result not used" or "not read"; the morning's last fight 29, a LOSS_NONE
// block; the household's bouts 94 and 95, of which only the household's hit points after each
// count toward the year's bonus; the band's bouts 98, "result not used").//
// Party. Route 1's camps (44-48, the route-1 variant of slot 129 at turn 185) fill the record's
// empty first place by the party rule: the journey's fight 44 with the party as the turn's end
// left it (empty, so the record's stand-in 203 fights beside him), the four after it with person
// 200 put into the party first. The open world's fight on map 71 (140, shared by routes 2 and 3,
// lost with the game) is fought beside the route's companion, route 2's here, on the open world's
// first morning (turn 235): the earliest a player meets it, the roster grown to the open world.
#include "tools/balance/calendar_fights.h"

#include "game/open_world.h"

namespace {

using enum CalendarFightAim;

// Route 1's camps put person 200 into the party's first place before each fight after the
// journey's; the open world's fight on map 71 is fought beside route 2's companion, whom the
// route's start puts there (data/open_world_rows.cpp).
constexpr s32 CAMP_200 = 200;
constexpr s32 ROUTE2_COMPANION = 204;

// clang-format off
constexpr CalendarFight FIGHTS[] = {
    { 0,  35,  35,  35, "spar-203",          Sparring},   // slot 117, place 0.1
    { 1,  35,  35,  35, "spar-204",          Sparring},   // slots 118 and 38; slot 192's test at 75
    { 2,  35,  35, 234, "west-fighter",      Won},        // slot 119, pool B 7
    { 3,  35,  35, 234, "road-three",        Won},        // slot 21, pool A 0
    { 4,  37,  37, 234, "road-rematch",      Won},        // slot 120, pool A 1
    { 5,  40,  40, 234, "ring-game",         Won},        // slots 204/205 (pool B 8, 9)
    { 6,  45,  45, 234, "ring-follow-up",    Won},        // slot 124
    { 7,  35,  35,  74, "host-guards",       Won},        // slot 209, pool B 10
    { 8,  50,  50,  74, "four-with-83",      Won},        // slot 131, pool A 5
    { 9,  51,  51,  74, "four-alone",        Won},        // slot 147, pool A 6
    {10,  51,  51,  98, "pair-108-123",      Won},        // slot 132, pool B 14
    {11, 109, 109, 109, "band-of-four",      Won},        // slot 133
    {12,  35,  35,  74, "side-with-87",      Won},        // slot 214, pool B 11
    {13,  35,  35,  74, "side-with-81",      Won},        // slot 214, pool B 11
    {14,  65,  65,  65, "morning-group",     Sparring},   // the morning (slot 221)
    {15,  65,  65,  65, "morning-81",        Sparring},
    {16,  65,  65,  65, "morning-156",       Won},
    {17,  65,  65,  65, "morning-map41",     Won},
    {18,  65,  65,  65, "morning-close",     Sparring},
    {19,  35,  35, 234, "stranger-pair",     Won},        // slot 25, pool A 7
    {20,  35,  35, 234, "stranger-89",       Watched},    // slot 25: person 89 alone
    {21,  65,  65,  65, "morning-allies",    Companions},
    {22,  65,  65,  65, "morning-203-204",   Won},
    {23, 130, 130, 130, "valley-gate",       Won},        // the valley (slot 203)
    {24, 130, 130, 130, "valley-leader",     Won},
    {25, 130, 130, 130, "valley-leader-71",  Won},
    {26, 130, 130, 130, "valley-adversary",  Won},
    {27, 130, 130, 130, "valley-wanderer",   Won},
    {28, 130, 130, 130, "valley-spar",       Sparring},
    {29,  65,  65,  65, "morning-233",       Watched},
    {30,  75,  75, 234, "with-89",           Won},        // slot 223, pool B 21
    {31,  37,  37, 234, "with-132",          Won},        // slot 150, pool A 11
    {32,  75,  75, 234, "duel-11",           Sparring},   // slot 151, pool A 12
    {33,  75,  75, 234, "duel-33",           Sparring},
    {34,  75,  75, 234, "with-11-33",        Won},
    {35,  85,  85,  85, "city-gang",         Won},        // the city (slot 190)
    {36,  85,  85,  85, "cave-ambush-160",   Won},
    {37,  85,  85,  85, "cave-ambush-161",   Won},
    {38,  85,  85,  85, "cave-ambush-172",   Won},
    {39,  85,  85,  85, "cave-ambush-162",   Won},
    {41, 185, 185, 185, "camp-ambush",       Won},        // the two camps (slot 129)
    {42, 185, 185, 185, "camp-finale-1",     Won},
    {43, 185, 185, 185, "camp-finale-2",     Won},
    {44, 185, 185, 185, "camp-journey",      Won, true},  // route 1 of the camps: beside 203
    {45, 185, 185, 185, "camp-first-118",    Won, true, CAMP_200},
    {46, 185, 185, 185, "camp-first-118-2",  Won, true, CAMP_200},
    {47, 185, 185, 185, "camp-first-233",    Won, true, CAMP_200},
    {48, 185, 185, 185, "camp-second",       Won, true, CAMP_200},
    {50, 200, 200, 234, "band-challenge",    Won},        // slot 155, pool B 25
    {51, 155, 155, 155, "house-owner",       Won},        // the house (slot 191)
    {52, 155, 155, 155, "house-visitors",    Won},
    {53, 155, 155, 155, "house-with-68",     Won},
    {54, 155, 155, 155, "house-with-both",   Won},
    {55, 155, 155, 155, "house-visitors-2",  Won},
    {57, 155, 155, 155, "house-55",          Won},
    {58, 155, 155, 155, "house-fight-out",   Watched},
    {59, 120, 120, 120, "deadline-28",       Watched},    // the deadline (slot 193)
    {60, 120, 120, 120, "deadline-26",       Won},
    {61, 120, 120, 120, "deadline-pair",     Won},
    {62, 120, 120, 120, "deadline-final",    Won},
    {63, 120, 120, 120, "deadline-with-28",  Won},
    {64, 135, 135, 135, "bands-first",       Won},        // the two bands (slot 194)
    {65, 135, 135, 135, "bands-final",       Won},
    {66, 112, 112, 112, "crossing-group",    Won},        // the crossing (slot 44)
    {67, 112, 112, 112, "outpost-172",       Won},
    {68, 112, 112, 112, "outpost-mate",      Companions},
    {69, 112, 112, 112, "crossing-five",     Won},
    {70, 112, 112, 112, "crossing-three",    Won},
    {71, 112, 112, 112, "crossing-pair",     Won},
    {72, 112, 112, 112, "crossing-final",    Won},
    {76,  95,  95,  95, "mastery-75",        Sparring},   // the test of mastery (slot 196)
    {77, 100, 100, 100, "town-a-11",         Won},        // town A's day (slot 222)
    {78,  66,  66, 234, "floor-tiles",       Won},        // slot 201, pool B 5
    {79, 100, 100, 100, "town-a-chase",      Won},
    {80, 195, 195, 195, "feud-first",        Won},        // the feud (slot 135)
    {81, 195, 195, 195, "feud-newcomers",    Won},
    {82, 195, 195, 195, "feud-six",          Won},
    {83, 233, 233, 233, "patrols-deal",      Sparring},   // the band's land (slot 198)
    {84, 233, 233, 233, "patrols-gate",      Won},
    {85, 233, 233, 233, "patrol",            Won},
    {86, 233, 233, 233, "patrols-finale",    Sparring},
    {87, 165, 165, 165, "table-first",       Sparring},   // the table (slot 197)
    {88, 165, 165, 165, "table-second",      Sparring},
    {89, 165, 165, 165, "table-third",       Sparring},
    {90, 234, 234, 234, "farewell",          Sparring},   // slot 159
    {92,  35, 140, 140, "spar-205",          Sparring},   // slot 160 (place 0.0); slot 166 at 140
    {93,  70,  70,  70, "bout-29",           Sparring},   // slot 163
    {94, 140, 140, 140, "household-203",     Watched}, // slot 166
    {95, 140, 140, 140, "household-204",     Watched},
    {98, 200, 200, 200, "band-bouts",        Watched}, // slot 155
    {140, OPEN_WORLD_TURN, OPEN_WORLD_TURN, OPEN_WORLD_TURN, "map71-six", Won, true,
     ROUTE2_COMPANION},                                 // map 89's fighter, routes 2 and 3
};
// clang-format on

} // namespace

std::span<const CalendarFight> calendar_fights() {
    return FIGHTS;
}

const CalendarFight* calendar_fight_of(s32 encounter) {
    for (const CalendarFight& f : FIGHTS)
        if (f.encounter == encounter) return &f;
    return nullptr;
}

const char* calendar_fight_aim_name(CalendarFightAim aim) {
    switch (aim) {
    case Won:
        return "won";
    case Sparring:
        return "sparring";
    case Companions:
        return "companions";
    case Watched:
        return "watched";
    }
    return "?";
}
