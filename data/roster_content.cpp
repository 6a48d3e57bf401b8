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
// The values are tuned so that every fight a player can enter is won by a protagonist trained for
// it and lost by a careless one, and no companion carries the protagonist's fight alone.
// tests/balance_curve.sh bounds the endings and the open world's fights whose loss ends the game;
// tools/balance/calendar_fights.sh finds the calendar's walls and walk-overs. Ranks outside the
// telling rows stand at three tenths of the one first set (at least 1); where that left a row's
// attack and defence above its rank, the attack is brought down (to no less than 15) until the
// rank they give, after a first growth too, is within two of the row's: a growth sets the rank
// again from attack and defence, and the rank is what the fights' rewards and rests read. A row
// set for a fight of its own says so above it. An art's level sets its blow (60 % below level 60
// up to 120 % at 100) and grows with the roster, so a low first level keeps a strong art mild in
// the calendar's early fights. The tuning history of docs/balance.md keeps what was tried.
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
    // the contest's final, the errand's first band, map 110 and fight 34: art 121 without poison,
    // so the trained protagonist wins the errand and one who loses the final loses to him
    { 12,  3,  26,  89, 54, 80,  600,  600, 121,  69},
    { 13,  2,  21,  74, 58, 80,  550,  550, 134,  66},
    // duel 138 and the chase's first leader: hard blows on few hit points, so the careless
    // protagonist's single blow and long rests lose the duel (balance_curve) and route 3's three
    // full blows win the chase
    { 26,  2,  19,  50, 55, 80,  650,  650, 368,  40},
    // beside the protagonist in the chase's last fights (62) and the tournament's draw: an art of
    // his own, so route 3's calendar wins 62
    { 28,  3,  24,  91, 66, 80,  750,  750, 163,  72},
    { 29,  2,  27,  68, 54, 80,  550,  550, 134,  65},
    { 31,  2,  34,  61, 48, 80,  500,  500, 268,  50},
    // the second choice of a side (32, 33): an art of his own, mild, so either side is near even
    { 33,  3,  25,  90, 63, 80,  600,  600, 136,  69},
    { 36,  3,  25,  90, 51, 80,  650,  650, 271,  71},
    // duel 135: an art of his own, so the careless protagonist loses it (balance_curve) and the
    // trained one wins it
    { 37,  2,  25,  70, 56, 80,  550,  550, 167,  64},
    { 38,  2,  17,  78, 56, 80,  500,  500, 321,  67},
    { 39,  9,  86,  85, 53, 80,  500,  500, 412,  85},
    { 42,  2,  41,  54, 45, 80,  400,  400, 128,  44},
    { 46,  2,  29,  66, 49, 80,  450,  450, 130,  60},
    { 47,  2,  36,  59, 54, 80,  550,  550, 130,  54},
    { 50,  2,  34,  61, 51, 80,  500,  500, 132,  50},
    // the tournament's draw only: the lowest values, his own art kept, so a protagonist who means
    // to lose a bout can
    { 51,  1,  15,   5, 17, 80,   50,   50, 164,  15},
    // the tournament's draw only: the highest values and art, so that the value-65 protagonist
    // wins it within balance_curve's bounds and the trained one above them
    { 54, 15, 100, 100, 70, 80, 1000, 1000, 168, 100},
    // beside the protagonist against 68 in the house's fight 54: an art of his own, mild, so he
    // does not win it alone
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
    // the tournament's draw only: the lowest values, his own art kept, as 51
    { 84,  1,  15,   5, 17, 60,   50,   50, 319,  15},
    // duel 136 (and route 1's school gatherings): an art of his own, as 37
    { 86,  3,  27,  88, 57, 80,  550,  550, 322,  71},
    // the first choice of a side (12, 13): rank 3, so either side is near even
    { 87,  3,  24,  71, 47, 60,  600,  600, 321,  58},
    { 88,  2,  38,  57, 45, 30,  450,  450, 367,  52},
    { 89,  2,  35,  60, 49, 20,  550,  550, 269,  55},
    { 91,  3,  34,  81, 57, 80,  650,  650, 138,  68},
    { 92,  2,  45,  50, 38, 40,  400,  400, 127,  48},
    { 93,  3,  37,  78, 62, 20,  550,  550, 138,  67},
    // with 142 and 145, beside 114 in the trial's second fight and after the route choice only:
    // rank 6, arts of their own, for balance_curve's value-65 bounds on the trial
    {104,  6,  41,  54, 39, 60,  450,  450, 278,  80},
    {105,  2,  24,  71, 47, 70,  450,  450, 131,  57},
    {108,  2,  33,  62, 49, 40,  450,  450, 318,  55},
    {109,  2,  46,  49, 37, 30,  350,  350, 413,  46},
    // the tournament's draw, route 2's first wave and route 3's third fight: a weak art, since a
    // strong one takes route 3 from the strength calendar
    {111,  1,  43,  32, 34, 70,  350,  350, 124,  44},
    // the camps (44, 46) and the trial (116): his art at the default art's power, so the camps are
    // won by the trained protagonist and lost by the careless one
    {112,  8,  79,  69, 58, 50,  600,  600, 215,  63},
    {113,  1,  36,  39, 33, 50,  300,  300, 263,  43},
    // the trial's second fight, route 2's first wave and the tournament's draw, all after the
    // route choice: the highest values and art, as 54
    {114, 15, 100, 100, 80, 70, 1000, 1000, 143, 100},
    {118,  2,  28,  67, 48, 60,  500,  500, 131,  52},
    // duel 137: an art of his own, as 37
    {120,  3,  33,  82, 60, 80,  600,  600, 277,  61},
    {121,  2,  29,  66, 47, 80,  600,  600, 133,  60},
    {123,  2,  44,  51, 39, 60,  450,  450, 212,  45},
    {124,  2,  45,  50, 44, 10,  350,  350, 317,  40},
    {129,  2,  29,  66, 47, 80,  450,  450, 132,  53},
    {131,  2,  30,  65, 45, 80,  450,  450, 131,  61},
    // beside the protagonist on the road only (turn 37): a low level, so he does not carry the
    // road's fight
    {132,  2,  34,  61, 48, 80,  450,  450, 318,  25},
    {135,  4,  37, 102, 71, 80,  750,  750, 142,  85},
    {139,  4,  27, 112, 79, 80,  850,  850, 326,  86},
    // with 104 and 145 in the trial's second fight: see 104
    {142,  6,  35,  60, 48, 60,  450,  450, 216,  80},
    {143,  2,  32,  63, 42, 40,  450,  450, 132,  61},
    {144,  2,  30,  65, 46, 30,  450,  450, 164,  52},
    // with 104 and 142 in the trial's second fight: see 104
    {145,  6,  38,  57, 40, 10,  450,  450, 376,  80},
    // beside the protagonist in the valley and on the floor tiles: art 212, which does not poison,
    // so he does not carry the valley's fights
    {146,  2,  16,  79, 54, 80,  500,  500, 212,  62},
    {150,  2,  16,  79, 54, 80,  600,  600, 369,  57},
    {152,  2,  25,  70, 55, 80,  500,  500, 320,  65},
    {154,  2,  36,  59, 52, 80,  500,  500, 131,  58},
    // beside the protagonist at the band's gate (84), with 157: weak arts of their own, so they do
    // not carry it
    {155,  3,  38,  77, 55, 80,  650,  650, 362,  63},
    {156,  2,  15,  80, 47, 80,  500,  500, 165,  66},
    // with 155 at the band's gate (84)
    {157,  3,  34,  81, 59, 80,  600,  600, 363,  72},
    {158,  3,  25,  90, 63, 80,  600,  600, 271,  70},
    {159,  3,  23,  92, 67, 80,  650,  650, 371,  69},
    {161,  2,  22,  73, 55, 80,  600,  600, 133,  58},
    // duel 139: an art of his own, as 37
    {162,  2,  22,  73, 52, 80,  450,  450, 276,  59},
    // duel 133, beside 166: an art of his own, as 37
    {165,  2,  37,  58, 46, 80,  500,  500, 310,  59},
    // beside 165 in duel 133: an art of his own, as 37
    {166,  2,  28,  67, 51, 80,  500,  500, 211,  57},
    {167,  2,  25,  70, 47, 80,  500,  500, 133,  62},
    // duel 134: an art of his own, as 37
    {169,  3,  23,  92, 63, 80,  700,  700, 415,  74},
    {171,  2,  16,  79, 48, 10,  600,  600, 135,  67},
    // the crossing's outpost leader (67): rank 2, so person 203 alone (68) wins at times and the
    // trained protagonist wins the outpost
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
    // route 2's companion and the early calendar's: art 329 at the decisive fight's power from the
    // lowest level, so his early blows are mild and his growth has him strong for the errand after
    // turn 135
    {204,  6,  55,  70, 49, 80,  500,  500, 329,  15},
    // the challenge 141 and the sparring 92: art 312 from the lowest level, so the sparring stays
    // mild and the challenge is lost by the careless protagonist
    {205,  4,  37, 101, 67, 80,  750,  750, 312,  15},
    {207,  3,  19,  96, 65, 80,  700,  700, 137,  69},
    // the band's leader beside the protagonist in its finale (86): a mild art of his own, so the
    // band does not carry it
    {231,  4,  22, 117, 74, 80,  900,  900, 375,  98},
    {232, 14, 120, 140, 62, 80,  950,  950, 141, 100},
    // art 147: with the game's art 141 route 3's trial could not be won
    {233,  5,  28, 131, 77, 80, 1000, 1000, 147, 100},
    {234,  4,  25, 114, 66, 80,  800,  800, 275,  83},
    // route 2's map 78 and route 3's first foes on map 92: kept as first set, since a stronger 235
    // took route 3 from the strength calendar
    {235,  4,  37, 102, 73, 80,  750,  750, 144,  91},
    // the game's rank; attack 80 keeps it through his first growth; alone in the night's fight
    // 131, with art 213 from level 95 so the careless protagonist loses it
    {236, 13,  80, 109, 74, 80,  850,  850, 213,  95},
    {237,  4,  25, 114, 68, 80,  800,  800, 142,  79},
    {238,  3,  23,  92, 68, 80,  700,  700, 140,  78},
    // the road (3: 250-252) and the guards (5, 7: 253, 254), then the feud's bands (80, 82):
    // 251-254 carry power-10 arts (126 poisons), so that persons 71 and 203 beside the protagonist
    // do not rest off every blow
    {250,  1,  15,   5, 20, 30,   50,   50, 311,  15},
    {251,  1,  18,   8, 21, 30,   50,   50, 126,  19},
    {252,  1,  16,   7, 21, 30,   50,   50, 265,  20},
    {253,  1,  20,   9, 26, 30,   50,   50, 265,  18},
    {254,  1,  20,  14, 27, 30,  100,  100, 126,  24},
    // the camps' first finale (45) only: rank 4 and arts of their own, so person 200 and the
    // picked companion do not carry it; 257 and 258 keep their values for the sparring (14) and
    // the feud's newcomers (81)
    {255,  4,  24,  19, 30, 30,  100,  100, 360,  28},
    {256,  4,  28,  18, 33, 30,  100,  100, 260,  30},
    {257,  1,  28,  20, 36, 30,  150,  150, 262,  26},
    {258,  1,  32,  21, 34, 30,  150,  150, 261,  33},
    // 259-266: at their numbers' values; the travel map's ambush draws them, so none is set for
    // one fight
    {259,  1,  34,  25, 35, 30,  150,  150, 313,  36},
    {260,  1,  38,  27, 38, 30,  200,  200, 313,  33},
    {261,  1,  39,  29, 37, 30,  200,  200, 313,  37},
    {262,  1,  37,  35, 43, 30,  200,  200, 313,  41},
    {263,  1,  43,  32, 46, 30,  250,  250, 361,  38},
    {264,  1,  37,  38, 43, 30,  250,  250, 262,  45},
    {265,  1,  33,  42, 49, 30,  250,  250, 263,  44},
    {266,  1,  36,  39, 47, 30,  250,  250, 364,  50},
    // the camps' crowd (41) and the feud's last six (82)
    {267,  1,  34,  41, 54, 30,  300,  300, 263,  53},
    {268,  1,  28,  47, 53, 30,  300,  300, 364,  49},
    // 269-276: at their numbers' values (276's row is the game's own)
    {269,  1,  26,  49, 55, 30,  300,  300, 314,  55},
    {270,  2,  43,  52, 60, 30,  350,  350, 317,  58},
    {271,  2,  41,  54, 56, 30,  350,  350, 264,  61},
    {272,  2,  37,  58, 60, 30,  350,  350, 315,  63},
    {273,  2,  36,  59, 62, 30,  400,  400, 317,  64},
    {274,  2,  32,  63, 62, 30,  400,  400, 364,  66},
    {275,  2,  35,  60, 63, 30,  400,  400, 318,  66},
    {276,  6,  69,  65, 68, 30,  450,  450, 318,  68},
    // the feud's leaders: 277 the first band (80), 278 the newcomers (81), each with an art no one
    // else carries
    {277,  8,  60, 100, 82, 30, 1000, 1000, 149, 100},
    {278,  7,  50,  95, 82, 30,  900,  900, 372,  95},
    // route 2's fights 128 and 148 (also drawn by the travel map's ambush; 284 in route 3's ninth
    // fight too): art 118 of their own, so the careless protagonist loses 128 and 148
    // (balance_curve)
    {279,  2,  20,  75, 77, 40,  450,  450, 118,  73},
    {280,  2,  20,  75, 77, 40,  500,  500, 118,  76},
    {281,  2,  19,  76, 77, 40,  500,  500, 118,  79},
    {282,  2,  16,  79, 81, 40,  500,  500, 118,  82},
    {283,  2,  15,  80, 81, 40,  550,  550, 118,  82},
    {284,  2,  15,  80, 82, 40,  550,  550, 118,  85},
    // the open world's optional fight 140 only: arts of their own, so the trained protagonist wins
    // it and the careless one loses it
    {285,  8,  87,  84, 86, 50,  550,  550, 146,  87},
    {286,  8,  86,  85, 83, 50,  600,  600, 148,  88},
    {287,  2,  15,  80, 86, 50,  600,  600, 274,  91},
    {288,  2,  15,  80, 86, 50,  600,  600, 373,  89},
    // 289-292: at their numbers' values; 289-291 stand in the travel map's ambush, 289 and 290
    // in the fight 147
    {289,  2,  15,  80, 86, 30,  650,  650, 369,  92},
    {290,  3,  18,  97, 86, 30,  650,  650, 271,  99},
    {291,  3,  17, 101, 86, 30,  650,  650, 370, 100},
    {292,  3,  17,  99, 86, 30,  650,  650, 321,  98},
    // route 2's fight on map 78 (129, 130): 285's values with art 166 of his own, sharing no
    // fighter with fight 140, whose foes are never healed
    {293,  8,  87,  84, 86, 30,  550,  550, 166,  87},
    // route 2's decisive fight (132) only, never drawn: rank 8, so the companions alone win it, as
    // a player who means to lose it needs; 294's art at the default art's power
    {294,  8,  79,  69, 58, 30,  600,  600, 328,  63},
    {295,  8,  87,  84, 86, 30,  550,  550, 323,  87},
    {296,  8,  86,  85, 83, 30,  600,  600, 366,  88},
    // the caves' first two ambushes (36, 37) only: slow, so the trained protagonist wins and the
    // companions alone lose
    {297,  3,  15, 104, 25, 20,  750,  750, 371, 100},
    {298,  3,  15, 104, 25, 20,  750,  750, 272, 100},
    // the caves' last two ambushes (38, 39) and the feud's last six (82): rank 8, so the
    // companions beside a new game's protagonist do not beat him
    {299,  8,  60, 100, 86, 20, 1000, 1000, 273, 100},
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
