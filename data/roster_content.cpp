// The literal records of the roster: our own content. The counts, lists and ranges are the
// game's rules (160 characters with a record; rank 1..15, attack 15..125, defence 5..140, speed
// 17..86, mp_max = mp 50..1000, art an index between 115 and 416 of the fighters' arts, level
// 15..100; presence 80 for the 73 characters of the main cast, 10..70 for the others, 30 for
// most of the generic fighters 250-299), and the rows of characters 1, 39, 232, 250 and 276 are
// the game's own, as is character 236's rank (13; his hit points are rolled from it). Every other
// value is ours: ranks set by hand by each character's part in the story, the other values rising
// with the rank (the generic fighters 250-299 by their number), and each character's art one whose
// power suits the rank.
//
// Tuned by simulation with the arts (see data/arts_content.cpp): every rank outside the telling
// rows stands at three tenths of the one first set (at least 1), the other values as they were
// set for it, but for the attack (and, in a few rows, the defence) of a row whose rank that left
// below what its attack and defence give: that attack is brought down (to no less than 15) until
// the rank they give, after a first growth too, is within two of the row's. A character's growth
// sets his rank again from his attack and defence, and the rank is what the fights' rewards and
// his rests read, so the tuned rank lasts; the attack only picks whom he strikes first. Route 2's
// decisive fight's three foes (294-296) stand at rank 8, two of them with arts of their own at
// full strength (323, 366); the third carries art 328 at the default art's power (below).
// Fighter 233 carries art 147 (art 141, the game's own at power 120, made route 3's trial
// unwinnable). Persons 114 and 54 meet the protagonist only after the
// route choice (114 in the trial's second fight, route 2's first wave and the tournament's draw;
// 54 in the draw only): they stand at rank 15 with level 100 and arts of their own at the
// highest power (143, 168), so that the trial and the tournament are won by a protagonist trained
// for strength (24 and 20 of 24 draws when this was set) and by one of every value 65 about half
// the time (14 each then). The figures below are those measured when each value was set; the
// saves grow with the walkthrough, and the README's table of the curve holds what the guard
// measures today.
// Person 54 stood at rank 12 until the value-65 protagonist came to win the tournament 17 times in
// 24 on the saves of seeds 1 and 2; at rank 15, 16 (13 on seed 0's), the strength calendar's 19
// to 23. Person 111, the other of the draw's opponents whom the calendar never meets, fights in
// route 2's first wave and route 3's third fight too: a strong art of his hardened the
// tournament more but took route 3 from the strength calendar's protagonist (on five seeds' saves
// 0 to 12 of 24 draws, 12 to 24 without it).
// Persons 142, 104 and 145, who fight beside 114 in the trial's second fight and otherwise only
// after the route choice (the tournament's draw, route 1's school gatherings, route 2's first wave,
// route 3's second fight), stand at rank 6 and level 80 with arts of their own (216, 278, 376; rank
// 2, level 48 to 53 and shared arts before): the value-65 protagonist had come to win the trial in
// 14 to 19 of 24 draws, as the walkthrough's saves grew the roster, and wins it in 5, 10 and 9 on
// the saves of seeds 0, 1 and 2 (the tournament in 17, 12 and 13), the protagonist trained for
// strength in 21, 24 and 22 (the tournament in 19, 19 and 21).
// Generic fighter 299, the strongest, who stands alone in the caves' last two ambushes (and leads
// the feud's last six, turn 195), is at rank 8 (attack 60, defence 100, the most inner power): at
// rank 3 the two companions beside a new game's protagonist beat him in every draw at turn 85; now
// in 10 of 24, while the protagonist of the walkthrough's contest calendar at turn 78 wins every
// draw. Generic fighters 297 and 298, the
// two of the caves' first two ambushes (36 and 37), and nowhere else, are slow (speed 25; 86, the
// fastest, before): the strength calendar's protagonist of turn 85 (the city-caves run's saves of
// seeds 0-24, the balance tool, 48 draws each) wins the first in 928 of the 1,200 draws (653
// before; 17 of 48 on the weakest seed, 10 before), a new game's protagonist in none either way,
// and the companions beside route 3's protagonist of turn 85 who lets himself fall (as the
// walkthrough's city-ambush run does) win it alone in 13 (9 before; 7 of 48 on seed 18, 4 before).
// At rank 2 they won it alone in 12 and 17 of 48 on seeds 1 and 18, with blows of 90 % (level 89)
// in 31 and 40. Two companions who fight nowhere
// but in the calendar carried their fights alone: person 146, beside the protagonist in the
// valley (turn 130) and on the floor tiles, won four of the valley's fights in every draw with a
// new game's protagonist while his art poisoned (213); with art 212 he wins them 0 to 19 times in
// 24, the protagonist trained for strength every time. Person 132, beside him on the road at turn
// 37, fights there only: at level 25 (54 before) the new game's protagonist won 13 of 24, and
// none since the road's generic fighters carry stronger arts (below).
// Person 172, the crossing's outpost leader (turn 112), stands at rank 2 (attack 22, defence 60,
// level 55; rank 3, 31/84, level 71 before): when the protagonist falls to him, person 203 fights
// him alone to save the day (encounter 68), and won in none of 24 draws; now in 3 of 24 beside
// the trained protagonist's roster, 2 beside a new game's. The outpost's own fight (67) is still
// won by the trained protagonist every time and by the new game's in 9 of 24 (none before).
//
// Roles of their own (see data/encounter_content.cpp). Route 2's decisive fight (132) is fought by
// 294, 295 and 296 alone, at the values its three foes had when they were person 112 and fighters
// 285 and 286 (rank 8; 294 with art 328 at art 215's power, 295 and 296 with arts 323 and 366):
// beside the protagonist's companions alone they still win it, as a player who means to lose it
// needs. No random draw of the game picks them: 264-266, who stood there for a time, are drawn into
// route 2's ambushes on the travel map and keep the values of the generic fighters round them (rank
// 1, arts of power 6 to 9), and the feud's fighters that 294-296 were take other generic fighters
// of their strength (297 has 296's values). The open world's optional fight (140: persons 91 and 93
// with 285-288), a game over when lost, carries arts of its own (285 and 286 with 146 and 148, 287
// and 288 with 274 and 373): with 323 and 366 the protagonist trained for strength lost it in every
// draw; now he wins it in every draw of 24 on route 2's first day (the walkthrough's saves of seed
// 0), the careless calendar's protagonist in none. The camps' first finale (45) is fought by
// 255-258: 255 and 256, whom no other fight fields, stand at rank 4 with arts of their own (360 and
// 260, power 30), so that person 200 and the picked companion do not carry it while the protagonist
// stands aside (rank 1 and the weakest arts: they won it every time); the strength calendar's
// protagonist wins it. 257 and 258 keep their values for the morning group's sparring (14).
//
// Persons 84 and 51 meet the protagonist nowhere but the tournament's draw and start at the
// lowest values the rules allow (their own arts kept: with the weakest arts they could not even
// beat a protagonist who loses a tournament bout on purpose).
// Character 236's rank is the game's (13); his attack (80; it only picks whom he strikes first)
// keeps that rank after his first growth.
//
// The errand beside person 204 after turn 135 (two bands of five, no round limit) was won by no
// calendar's protagonist: by then the roster's growth has every band member at attack and
// defence 100. Person 204 carries art 329, his alone, at the power of the decisive fight's art 323
// but at the lowest level the rules allow (15). As the companion of the calendar's early fights
// (turns 35 to 65) his blows are then a sixth to a third of what they become; his growth of a
// quarter of the turns besides everybody's fifth has his level at 100 by the errand. He starts at
// rank 6 (attack 55, defence 70; his growth has both near 100 by turn 65, so only his hit points
// stay lower): at rank 15, with some 1,500 hit points, he won the morning's fight beside a new
// game's protagonist (encounter 22, turn 65) in every draw, now in 22 of 24. The errand's two
// fights are won by the strength calendar's protagonist in 22 and 23 of 24 (24 and 24 at rank 15),
// by the companions calendar's in 0 and 18 (0 and 20).
// Fighter 12 (the contest's final at turn 75, the errand's first band, route 2's fight on map 110
// and the fight 34 beside 39) carries art 121, his alone, at 25 and art 137's cost, without poison.
// He carried art 137 (power 17), whose poison (chance 10, the game's own) decided the errand: a
// poisoned protagonist cannot rest, and the strength calendar's protagonist, whose turns to the
// errand go to the companion's regard, won it in 10 to 18 of 24 draws from the errand's turn on
// the saves of seeds 0-9 (the balance tool; seed 8 lost 13 plays of the walkthrough's errand-won
// before its 14th won it); now in 23 or 24, the careless route-1 calendar's protagonist of turn
// 120 in none either way. Without the poison but at 137's power 17, protagonists who lose the
// contest's final came to beat him there (the sides-118 calendar of seed 9, 133 hit points; of
// seed 2 in 3 of 24 draws from its turn 75): at 25 to 35 they lose to him in every draw again, the
// contest calendar's protagonist still wins the final in every draw of 24 on seeds 0-8 (at 40 in
// none on seed 8), and route 3's calendar still loses its last two bouts; a new game's protagonist
// loses the fights 34 and 64 in every draw either way. At 30, route 3's strength calendar, which
// comes to the final without medicine, won it in only 16 of 20 and 16 of 26 plays on seeds 2 and
// 10 (its walkthrough from the dashboard of turn 75, 16 draws each); at 25 and 20 in every play.
// Person 207 keeps art 137.
// Tried and undone: fighter 12 at defence 5 with art 121 of his own at 70 from level 15, no poison.
// The errand from the strength calendar's saves of turn 120 went from 3-14 to 23-24 of 24 on seeds
// 0-8, and errand-won took one play on each; but the route-3 calendar of seed 1 then won the
// contest's final bouts up the line and met a question its plan does not answer (date 75). With
// that room, 204's art 329 at 15 took route 2's fight on map 110 from the careless protagonist (24
// -> 5), map 78 (23 -> 11) and the ambush (6 -> 1) on seed 0, but 204 also stands beside him in
// route 2's ending's waves and against him in route 1's trial (117) and tournament draw: the
// strength calendar's route 2 fell from 22 to 14 and the value-65 protagonist's trial rose from 10
// to 18, his tournament from 11 to 22 (past 16). At 20: 23, 19 and 3, the trained tournament 13,
// the value-65 one 17.
//
// The calendar's other fights that a new game's protagonist won in every draw because the
// companions beside him carried them (tools/balance/calendar_fights.sh, 24 draws, the saves of
// walkthrough seed 0) are held by the persons who fight in them, most with an art no other
// fighter carries; the protagonist trained to each fight's date still wins it every time:
// - The choices of a side, where the protagonist fights beside one person against the other:
//   87 or 81 (encounters 12 and 13, turn 35) and 33 or 11 (32 and 33, turn 75). 87 stands at
//   rank 3 (2 before) and 33's art 136, his alone, at 14 (15), so that each pair is near even:
//   the new game's protagonist wins beside 87 in 23 of 24 draws and beside 81 in 11 (22 and 24
//   before), beside 33 in 18 and beside 11 in 19 (24 and 11). Person 11 at rank 4 instead
//   evened the second pair too, but he is also the companion a calendar takes to the camps
//   (turn 185), where he then won person 112's fight without the protagonist.
// - The band's land (turn 233): persons 155 and 157, beside the protagonist at the gate (84),
//   carry the weak arts 362 and 363 (6 and 7; 370 and 371, shared with generic fighters,
//   before): the new game's protagonist wins 84 in none of 24 draws (24 before).
//   Person 231, the band's leader, beside the protagonist with 234 and 237 against persons 1,
//   2 and 3 in the fight's finale (86), carries art 375, his alone, at 11 (22 before): the band
//   won it in every draw while a new game's protagonist lay fallen, now in 13 of 24. He meets
//   the protagonist alone in route 2's ending (152), which the curve below measures.
// - The house (turn 155): person 55, beside the protagonist against person 68 when he sides with
//   the visitors (54), carries art 267 (power 11; art 133, shared with four others, before): he
//   beat 68 alone in every draw while a new game's protagonist lay fallen, now in 12 of 24.
//   The house's other fights, where 55 stands against the protagonist, are still lost by the new
//   game's protagonist in every draw and won by the trained one in every draw.
// - The road (encounter 3, turn 35) and the crossing (66, 70 and 71, turn 112): the generic
//   fighters 251 and 254 carry art 126 (power 10, it poisons, so that whom it strikes cannot rest),
//   252 and 253 art 265 (10; all four at 4 before). Persons 71 and 203 beside the protagonist rest
//   off any blow of power 4, and won those fights in every draw (71 even at level 20); now the new
//   game's protagonist wins the road's in 2 of 24 draws and the crossing's in 8, 8 and 19.
//
// The open world's fights whose loss ends the game were walk-overs for a careless protagonist: by
// then every foe has grown to the caps and only the art tells them apart. The duels' deciding foes
// who fight nowhere in the calendar carry an art of their own at 30 (balance tool, 24 draws, the
// saves of walkthrough seed 0; the careless route-2 calendar's protagonist before -> after):
// 165 in the duel 133 (6 -> 0), 169 in 134 (2 -> 0), 37 in 135 (13 -> 0), 120 in 137 (6 -> 0) and
// 162 in 139 (21 -> 0). They also stand in route 2's waves, route 3's line-ups and route 1's
// series: at 70 (323's power) the protagonist trained for strength won route 2 in 1 of 24 and
// route 3 in 6 (21 and 24 before); from level 15 at 30 the careless one still won 1 to 5 of 24 of
// the duels. Beside 37 and 162 stand 89 and 78, who fight in the errand after turn 135 as well.
// The other duels and fights of that kind were fought by persons of the calendar's fights too,
// each with an art of his own now, at a power the calendar's fights stand (calendar_fights.sh finds
// no wall or walk-over with them; the careless route-2 calendar's protagonist before -> after, 24
// draws, the saves of walkthrough seed 0 made with each change). An art's level sets its blow (60 %
// below level 60, 80 % below 80, 90 % below 90, 100 % below 100, 120 % at 100), and a level grows
// with the roster's growth, some 45 levels by turn 150 and 60 by the open world: a low first level
// keeps a strong art mild in the calendar's fights. Person 236, alone in the night's fight 131 with
// two medicines, carries art 213 at 60 (24 -> 0; from level 15 the careless one still won it 7
// times at level 74). In the calendar he fights only at the table (turn 165, encounters 87-89),
// whose fights' results nothing reads; there the protagonist trained for strength, alone against
// him and 233, won 6 of 24 before and 0 now. Person 166, beside 165 in the duel 133, carries art
// 211 at 30 (5 -> 0); 86 in the duel 136, art 322 at 30 (3 -> 0; he fights besides only in route
// 1's school gatherings); 205, the senior sister, in the challenge 141, art 312 at 60 from
// level 15 (the four figures of map 6 fight it now, see data/encounter_content.cpp: 24 -> 8 with
// her at 30 from level 85, 1 now). Her sparring at the master's house (encounter 92) is a bout the
// story lets be lost, and from level 15 her art stays mild there for the strength calendars'
// sparring that teaches their second art; beside the protagonist in route 1's trial she and his
// companion now win its first fight at times after he has fallen (the trial's figures are the
// curve's, in the README).
// The six generic fighters 279-284, who stand against the protagonist and his party in route 2's
// fights 128 (all six) and 148 (four of them, with persons 10 and 33), and nowhere in the
// calendar, carry art 118 at 30, theirs alone (arts of 11 to 13, shared, before): the careless
// protagonist won 128 in 3 of 24 draws and 148 in 21 (beside persons 204 and 112), now in none of
// 24 on two draws' seeds each; the one trained for strength wins both in 23 or 24 (284 stands in
// route 3's ninth fight too, where it moves nothing measured: route 3 is won in 16 of 24 draws by
// the strength-route3 calendar of seed 6 and in 24 by the value-65 protagonist on seed 0's saves,
// with this row or the old one). At 18 the
// careless one won 148 in 7 to 9, at 22 in 1 or 2; at 70 the trained one lost both every time.
// Route 2's fight on map 78 (129, then its second chance 130 beside the companion 204) is not held
// by a row: its leader, person 235, stands among route 3's first foes on map 92 too. At rank 15
// with an art of 90 of his own he took it from the careless protagonist (24 of 24 draws -> none,
// the trained one 24), but route 3 from the strength-route3 calendar of seed 6 (lost in 16 plays, 2
// before; the balance tool: 11 -> 9 of 24) and from the value-65 protagonist on seed 0's saves
// (21 -> 14). At rank 15 with an art of 60 the careless one won 3 and 8, of 70 2 and 2, of 120 none
// (the trained one then 16 and 17); at rank 10 with 70, 8 and 10. Generic fighter 293, at the
// values of the fight 140's 285 with art 166 of his own at 45, stands in the band now instead
// (data/encounter_content.cpp).
// Person 26, alone in the duel 138, is also the first leader of the deadline's chase after turn 120
// (encounter 60), whom the route-3 calendar's protagonist (some 300 hit points, no medicine, the
// breath for three full blows) has to beat alone, and he stands beside 238 in the chase's last
// fight (62) and among the opponents of route 1's tournament's draw. He is set apart by his hit
// points and his art rather than by what he grows: rank 2 (his hit points are rolled from it:
// 457-526 at turn 120 and 556-684 in the open world on the saves of seeds 0-24), art 368, his
// alone, at 40 from level 40 (58-88 at turn 120, 95-100 in the open world) and defence 50 (68-99 at
// turn 120, 100 in the open world); the attack brought down to 19 for the rank. The route-3
// protagonist fells him with his three blows; the careless protagonist's single strong blow (he
// lacks the breath for a full one) leaves him standing, and the long rests for breath that follow
// let him strike: the careless route-2 protagonist 24 -> 0 of 24 draws (0 on the saves of every
// seed 0-24), the trained one 24 -> 24 (24 on every seed), the chase's fights 60 and 62 from route
// 3's saves of turn 120 24 and 23-24 of 24. His old row (rank 3, 41/74, art 134 of power 14 at
// level 70) hit too softly for the careless protagonist's rests. Tried and undone: his growth as
// the lever (art 163 at 45-50 from level 15-20, defence 30: his level and defence in the open world
// differ by some twenty from seed to seed, and the chase grew uncertain on seeds 2, 3, 8, 14 and
// 15); rank 1 (the careless blow felled him on seed 1, 461 hit points); defence 74 (the chase lost
// on seeds 2 and 7). Person 28, beside the protagonist in the chase's last two fights (the weakened
// bout 59 is not read) and among his allies in the tournament's draw, and nowhere else, carries art
// 163 at 36, his own (272, shared, before): with 272 the fight 62 was won in 17-24 of 24 draws on
// those saves.
// The travel map's ambush is left as it was: a band of three to six drawn from 63 entries fights
// the careless protagonist beside his companion (204), and the two beat bands of three even of
// arts of 30. With every one of the 63 at an art of 30 he still won 2 of 24; at 45 none or 1 (on
// two draws' seeds) and the trained protagonist 19; at 60 none, but the trained one only 12. Most
// of the 63 fight in the calendar too, as foes or beside the protagonist (today 7 of 24 and 24).
// Nor can the band's strength come from the candidates the calendar never fields: 27 of them
// stand in route 2's ending's second wave (with every candidate's art at 45 the trained
// protagonist won that ending in none of 24 draws, 20 before), 279-284 in route 2's story fights
// 128 and 148 (at an art of 70 he won neither in any draw) and 289-290 in the fight 147 (8 of
// 24); sixteen others (13, 155-159, 259-266, 289-291, most of whom fight in the calendar or in
// the fights 142-147 too) at an art of 120 still left him 5 of 24 bands. Route 2's companion
// 204, who beats the small bands beside him, also carries him through the story fight 127; his
// strength is the errand's (turn 135), which his level has reached by then. Nor is 204 the lever:
// with his art at the power of 30, 18 or 5 (arts 118, 144, 115 in his place, the saves of
// walkthrough seed 0, 96 draws) the careless protagonist still won 22, 12 and 11 of 96 bands
// (37 with his own), the trained one every band, while route 2's ending fell from 23 to 17-18
// of 24 for the trained protagonist and the value-65 one's tournament rose past its bound. The
// band's size decides: beside 204 as he is, he wins 20 of 23 bands of three, 13 of 25 of four, 3
// of 25 of five and 1 of 23 of six; 204 (some 1,400 hit points) beats the weak bands of three
// after the protagonist has fallen, and the protagonist beats the weakest (arts of power 6 to 14)
// beside a 204 of no strength, resting between his blows. Only 23 of the 63 entries stand nowhere
// in route 2's ending (13, 71, 155-159, 259-266, 279-284, 289-291), 16 of them with arts nobody
// in that ending carries: those arts (313, 361, 370, 262, 134; not 362 and 363, which the band's
// gate fight 84 needs weak) at 70 took his bands from 37 to 27 of 96, and with 204's art at 30
// beside them to 15, but route 2's ending for the trained protagonist from 23 to 19 of 24 (from
// 16.6 to 14.8 over the saves of seeds 1-8) and the value-65 tournament past its bound on four of
// those seeds. Poison on the candidates' arts fells the protagonist, not 204 (with every one of
// their arts poisoning, 19 of 96), and on an art route 2's ending shares it takes that ending (one
// poisoner more on art 133: 7 of 24).
#include "data/roster.h"

namespace {
constexpr s32 ROSTER_LITERAL_ART_MIN = 115;
constexpr s32 ROSTER_LITERAL_ART_MAX = 416;
} // namespace

// clang-format off
constexpr RosterLiteral roster_literals[ROSTER_LITERAL_COUNT] = {
//   char rank atk  def spd pres mp_max  mp  art level
    {  1, 11,  92,  94, 53, 80,  850,  850, 129,  92},
    {  2,  4,  37, 100, 75, 80,  800,  800, 325,  91},
    {  3,  4,  24, 115, 65, 80,  800,  800, 142,  89},
    {  4,  4,  21, 118, 72, 80,  850,  850, 145,  84},
    {  5,  3,  22,  93, 55, 80,  700,  700, 371,  75},
    {  9,  3,  19,  96, 66, 80,  700,  700, 272,  76},
    { 10,  3,  22,  93, 64, 80,  750,  750, 139,  85},
    { 11,  3,  32,  83, 56, 80,  600,  600, 165,  72},
    { 12,  3,  26,  89, 54, 80,  600,  600, 121,  69}, // no poison: see the notes above
    { 13,  2,  21,  74, 58, 80,  550,  550, 134,  66},
    { 26,  2,  19,  50, 55, 80,  650,  650, 368,  40},
    { 28,  3,  24,  91, 66, 80,  750,  750, 163,  72},
    { 29,  2,  27,  68, 54, 80,  550,  550, 134,  65},
    { 31,  2,  34,  61, 48, 80,  500,  500, 268,  50},
    { 33,  3,  25,  90, 63, 80,  600,  600, 136,  69},
    { 36,  3,  25,  90, 51, 80,  650,  650, 271,  71},
    { 37,  2,  25,  70, 56, 80,  550,  550, 167,  64},
    { 38,  2,  17,  78, 56, 80,  500,  500, 321,  67},
    { 39,  9,  86,  85, 53, 80,  500,  500, 412,  85},
    { 42,  2,  41,  54, 45, 80,  400,  400, 128,  44},
    { 46,  2,  29,  66, 49, 80,  450,  450, 130,  60},
    { 47,  2,  36,  59, 54, 80,  550,  550, 130,  54},
    { 50,  2,  34,  61, 51, 80,  500,  500, 132,  50},
    { 51,  1,  15,   5, 17, 80,   50,   50, 164,  15},
    { 54, 15, 100, 100, 70, 80, 1000, 1000, 168, 100},
    { 55,  2,  17,  78, 50, 80,  500,  500, 267,  59},
    { 59,  2,  51,  44, 43, 80,  350,  350, 315,  41},
    { 60,  2,  44,  51, 41, 80,  400,  400, 414,  39},
    { 61,  2,  39,  56, 45, 80,  450,  450, 367,  45},
    { 62,  2,  43,  52, 43, 80,  400,  400, 127,  46},
    { 63,  2,  48,  41, 45, 80,  350,  350, 316,  39},
    { 64,  2,  42,  53, 44, 80,  350,  350, 414,  50},
    { 65,  2,  39,  56, 38, 80,  400,  400, 318,  46},
    { 66,  2,  33,  62, 40, 80,  450,  450, 367,  48},
    { 68,  2,  17,  78, 58, 80,  500,  500, 270,  66},
    { 69,  2,  33,  62, 37, 80,  400,  400, 416,  45},
    { 70,  2,  46,  49, 45, 80,  400,  400, 128,  44},
    { 71,  2,  21,  74, 47, 70,  600,  600, 133,  56},
    { 75,  2,  15,  80, 47, 40,  550,  550, 270,  67},
    { 77,  2,  27,  68, 51, 80,  500,  500, 268,  55},
    { 78,  2,  24,  71, 52, 30,  500,  500, 131,  51},
    { 81,  2,  17,  78, 58, 10,  500,  500, 133,  65},
    { 83,  2,  37,  58, 54, 20,  500,  500, 130,  58},
    { 84,  1,  15,   5, 17, 60,   50,   50, 319,  15},
    { 86,  3,  27,  88, 57, 80,  550,  550, 322,  71},
    { 87,  3,  24,  71, 47, 60,  600,  600, 321,  58},
    { 88,  2,  38,  57, 45, 30,  450,  450, 367,  52},
    { 89,  2,  35,  60, 49, 20,  550,  550, 269,  55},
    { 91,  3,  34,  81, 57, 80,  650,  650, 138,  68},
    { 92,  2,  45,  50, 38, 40,  400,  400, 127,  48},
    { 93,  3,  37,  78, 62, 20,  550,  550, 138,  67},
    {104,  6,  41,  54, 39, 60,  450,  450, 278,  80},
    {105,  2,  24,  71, 47, 70,  450,  450, 131,  57},
    {108,  2,  33,  62, 49, 40,  450,  450, 318,  55},
    {109,  2,  46,  49, 37, 30,  350,  350, 413,  46},
    {111,  1,  43,  32, 34, 70,  350,  350, 124,  44},
    {112,  8,  79,  69, 58, 50,  600,  600, 215,  63},
    {113,  1,  36,  39, 33, 50,  300,  300, 263,  43},
    {114, 15, 100, 100, 80, 70, 1000, 1000, 143, 100},
    {118,  2,  28,  67, 48, 60,  500,  500, 131,  52},
    {120,  3,  33,  82, 60, 80,  600,  600, 277,  61},
    {121,  2,  29,  66, 47, 80,  600,  600, 133,  60},
    {123,  2,  44,  51, 39, 60,  450,  450, 212,  45},
    {124,  2,  45,  50, 44, 10,  350,  350, 317,  40},
    {129,  2,  29,  66, 47, 80,  450,  450, 132,  53},
    {131,  2,  30,  65, 45, 80,  450,  450, 131,  61},
    {132,  2,  34,  61, 48, 80,  450,  450, 318,  25},
    {135,  4,  37, 102, 71, 80,  750,  750, 142,  85},
    {139,  4,  27, 112, 79, 80,  850,  850, 326,  86},
    {142,  6,  35,  60, 48, 60,  450,  450, 216,  80},
    {143,  2,  32,  63, 42, 40,  450,  450, 132,  61},
    {144,  2,  30,  65, 46, 30,  450,  450, 164,  52},
    {145,  6,  38,  57, 40, 10,  450,  450, 376,  80},
    {146,  2,  16,  79, 54, 80,  500,  500, 212,  62},
    {150,  2,  16,  79, 54, 80,  600,  600, 369,  57},
    {152,  2,  25,  70, 55, 80,  500,  500, 320,  65},
    {154,  2,  36,  59, 52, 80,  500,  500, 131,  58},
    {155,  3,  38,  77, 55, 80,  650,  650, 362,  63},
    {156,  2,  15,  80, 47, 80,  500,  500, 165,  66},
    {157,  3,  34,  81, 59, 80,  600,  600, 363,  72},
    {158,  3,  25,  90, 63, 80,  600,  600, 271,  70},
    {159,  3,  23,  92, 67, 80,  650,  650, 371,  69},
    {161,  2,  22,  73, 55, 80,  600,  600, 133,  58},
    {162,  2,  22,  73, 52, 80,  450,  450, 276,  59},
    {165,  2,  37,  58, 46, 80,  500,  500, 310,  59},
    {166,  2,  28,  67, 51, 80,  500,  500, 211,  57},
    {167,  2,  25,  70, 47, 80,  500,  500, 133,  62},
    {169,  3,  23,  92, 63, 80,  700,  700, 415,  74},
    {171,  2,  16,  79, 48, 10,  600,  600, 135,  67},
    {172,  2,  22,  60, 52, 50,  450,  450, 271,  55},
    {174,  4,  36, 103, 66, 50,  800,  800, 327,  86},
    {175,  4,  26, 113, 71, 70,  850,  850, 374,  87},
    {177,  2,  46,  48, 45, 30,  300,  300, 266,  49},
    {180,  2,  44,  51, 40, 50,  450,  450, 367,  52},
    {188,  2,  40,  55, 43, 70,  450,  450, 367,  55},
    {192,  2,  43,  52, 38, 10,  350,  350, 123,  46},
    {193,  3,  17, 101, 60, 70,  700,  700, 324,  73},
    {200,  2,  21,  74, 54, 50,  550,  550, 321,  67},
    {203,  2,  21,  74, 55, 50,  550,  550, 270,  63},
    {204,  6,  55,  70, 49, 80,  500,  500, 329,  15},
    {205,  4,  37, 101, 67, 80,  750,  750, 312,  15},
    {207,  3,  19,  96, 65, 80,  700,  700, 137,  69},
    {231,  4,  22, 117, 74, 80,  900,  900, 375,  98},
    {232, 14, 120, 140, 62, 80,  950,  950, 141, 100},
    {233,  5,  28, 131, 77, 80, 1000, 1000, 147, 100},
    {234,  4,  25, 114, 66, 80,  800,  800, 275,  83},
    {235,  4,  37, 102, 73, 80,  750,  750, 144,  91},
    {236, 13,  80, 109, 74, 80,  850,  850, 213,  95},
    {237,  4,  25, 114, 68, 80,  800,  800, 142,  79},
    {238,  3,  23,  92, 68, 80,  700,  700, 140,  78},
    {250,  1,  15,   5, 20, 30,   50,   50, 311,  15}, // for the road (3); in the feud's six (82)
    {251,  1,  18,   8, 21, 30,   50,   50, 126,  19}, // for the road (3); in the feud's six (82)
    {252,  1,  16,   7, 21, 30,   50,   50, 265,  20}, // for the road (3); in the feud's six (82)
    {253,  1,  20,   9, 26, 30,   50,   50, 265,  18}, // for the guards (5, 7); in the feud's 80
    {254,  1,  20,  14, 27, 30,  100,  100, 126,  24}, // for the guards (5, 7); in the feud's 80
    {255,  4,  24,  19, 30, 30,  100,  100, 360,  28},
    {256,  4,  28,  18, 33, 30,  100,  100, 260,  30},
    {257,  1,  28,  20, 36, 30,  150,  150, 262,  26}, // for the sparring (14); a newcomer (81)
    {258,  1,  32,  21, 34, 30,  150,  150, 261,  33}, // for the sparring (14); a newcomer (81)
    {259,  1,  34,  25, 35, 30,  150,  150, 313,  36},
    {260,  1,  38,  27, 38, 30,  200,  200, 313,  33},
    {261,  1,  39,  29, 37, 30,  200,  200, 313,  37},
    {262,  1,  37,  35, 43, 30,  200,  200, 313,  41},
    {263,  1,  43,  32, 46, 30,  250,  250, 361,  38},
    {264,  1,  37,  38, 43, 30,  250,  250, 262,  45},
    {265,  1,  33,  42, 49, 30,  250,  250, 263,  44},
    {266,  1,  36,  39, 47, 30,  250,  250, 364,  50},
    {267,  1,  34,  41, 54, 30,  300,  300, 263,  53}, // for the camps' crowd (41); in the six (82)
    {268,  1,  28,  47, 53, 30,  300,  300, 364,  49}, // for the camps' crowd (41); in the six (82)
    {269,  1,  26,  49, 55, 30,  300,  300, 314,  55},
    {270,  2,  43,  52, 60, 30,  350,  350, 317,  58},
    {271,  2,  41,  54, 56, 30,  350,  350, 264,  61},
    {272,  2,  37,  58, 60, 30,  350,  350, 315,  63},
    {273,  2,  36,  59, 62, 30,  400,  400, 317,  64},
    {274,  2,  32,  63, 62, 30,  400,  400, 364,  66},
    {275,  2,  35,  60, 63, 30,  400,  400, 318,  66},
    {276,  6,  69,  65, 68, 30,  450,  450, 318,  68},
    {277,  8,  60, 100, 82, 30, 1000, 1000, 149, 100}, // set to lead the feud's first band (80)
    {278,  7,  50,  95, 82, 30,  900,  900, 372,  95}, // set to lead the feud's newcomers (81)
    {279,  2,  20,  75, 77, 40,  450,  450, 118,  73},
    {280,  2,  20,  75, 77, 40,  500,  500, 118,  76},
    {281,  2,  19,  76, 77, 40,  500,  500, 118,  79},
    {282,  2,  16,  79, 81, 40,  500,  500, 118,  82},
    {283,  2,  15,  80, 81, 40,  550,  550, 118,  82},
    {284,  2,  15,  80, 82, 40,  550,  550, 118,  85},
    {285,  8,  87,  84, 86, 50,  550,  550, 146,  87},
    {286,  8,  86,  85, 83, 50,  600,  600, 148,  88},
    {287,  2,  15,  80, 86, 50,  600,  600, 274,  91},
    {288,  2,  15,  80, 86, 50,  600,  600, 373,  89},
    {289,  2,  15,  80, 86, 30,  650,  650, 369,  92},
    {290,  3,  18,  97, 86, 30,  650,  650, 271,  99},
    {291,  3,  17, 101, 86, 30,  650,  650, 370, 100},
    {292,  3,  17,  99, 86, 30,  650,  650, 321,  98},
    {293,  8,  87,  84, 86, 30,  550,  550, 166,  87}, // 285's values, for map 78's band (129, 130)
    {294,  8,  79,  69, 58, 30,  600,  600, 328,  63},
    {295,  8,  87,  84, 86, 30,  550,  550, 323,  87},
    {296,  8,  86,  85, 83, 30,  600,  600, 366,  88},
    {297,  3,  15, 104, 25, 20,  750,  750, 371, 100}, // slow, for the caves' first two ambushes
    {298,  3,  15, 104, 25, 20,  750,  750, 272, 100}, // (36, 37): see the notes above
    {299,  8,  60, 100, 86, 20, 1000, 1000, 273, 100}, // also leads the feud's last six (82)
};
// clang-format on

namespace {

constexpr bool literals_fit() {
    s32 previous = 0;
    for (const RosterLiteral& r : roster_literals) {
        // Ascending and inside the roster (a missing row would read as character 0).
        if (r.character <= previous || r.character >= ROSTER_SIZE) return false;
        previous = r.character;
        if (r.art < ROSTER_LITERAL_ART_MIN || r.art > ROSTER_LITERAL_ART_MAX) return false;
    }
    return true;
}
static_assert(literals_fit(), "literal records ascend, lie in the roster and name fighters' arts");

} // namespace
