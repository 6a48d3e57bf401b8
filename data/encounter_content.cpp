// The literal encounter records: our own content. The game's rules hold: records 0..153 have a
// background (25810..25864) and 154..159 stay empty; the protagonist stands in entry 0 of 107
// records, 24 records have a player's side of roster characters only and 23 an empty one, which
// the party rule or the calling script fills before the fight; records 99, 126, 149 and 153 have
// no fighters and 40 only the protagonist (scripts write their line-ups); round limit 3 in 29,
// 90 and 98; the rows of records 0, 3, 21, 29, 74 and 146 are the game's own, and so are the
// line-ups of the camps' quarrel (41-48) and of the house (51-58) as those episodes name them
// (the order of a side is its turn order and its places). The other
// line-ups follow the scenes that fight them (who speaks, who is healed afterwards, who the
// scene names as the opponents); where a scene names nobody, the opponents are generic fighters
// of the roster (250-299); record 54, the house's fight beside the visitors, is the protagonist
// and person 55 against person 68, as the house's own table has it (the scene heals person 77
// afterwards too, who stood in it before). Records 44-48, 110, 111, 116, 117 and 133, whose
// callers write the protagonist into fighter 0 themselves (the party rule, the gatherings, the
// trial), leave entry 0 empty.
//
// Every fight a player can enter has foes whose values were set for it, where its line-up is ours
// to choose (data/roster_content.cpp says what each row is set for):
// - The caves' four ambushes (36-39) field the ambushers their maps show: the two slow 297 and 298
//   on maps 160 and 161, the strongest, 299, alone on maps 172 and 162, so that a protagonist
//   trained from turn 36 wins them and the companions alone lose.
// - Route 2's decisive fight (132) is fought by 294-296, whom no other fight fields and no random
//   draw picks: the travel map's ambush draws its bands from a list that holds 259-266, and a
//   band it loses ends the game, so a band must never meet the decisive fight's foes. The optional
//   fight 140, whose foes the game names, keeps 285-288 for itself; person 112, who speaks for the
//   other side before 132, keeps his row for the camps (44, 46) and the trial (116). The camps'
//   finales (45, 48) field 255-258, and the host's guards (7) other generic fighters of the same
//   strength, so that the camps' fighters could be set for the camps.
// - The feud on map 192 (80-82) plays its three fights back to back and nothing heals a foe
//   between them, so each fight fields its own band: 80 the first (277 with 253 and 254), 81 the
//   three newcomers (278 with 257 and 258), 82 the last six (299 with 250-252, 267 and 268). Each
//   band is led by a fighter of rank 7 or 8 with an art no other character carries, whom no draw
//   of the game picks: the feud calendar's protagonist wins the chain, the careless one does not.
// - Route 2's fight on map 78 (129, then its second chance 130 beside the companion 204, a game
//   over when both are lost) fields the three the scene lets speak, persons 235, 74 and 72, and
//   generic fighter 293 as their band, so that the careless protagonist and 204 lose it. The fight
//   140 comes in the open world too and nothing heals its foes either, so the two share no
//   fighter.
// - Route 1's two school gatherings (110 on map 52, 111 on map 123) may both be fought on day 26,
//   and only each one's heal list stands its fallen up again. Each fights the band its scene names
//   (its speaker and its heal list): 110 person 238 with 104, 142, 276, 275 and 274, 111 person
//   233 with 131, 156, 144, 145 and 143, so that nobody who falls in one stands beside the player
//   in the other.
#include "data/battle_tables.h"

namespace {

constexpr s32 NONE = ENCOUNTER_NO_FIGHTER;
constexpr s32 NO_LIMIT = ENCOUNTER_NO_LIMIT;

// One side of a record: the fighters given, the rest of the six entries empty.
template <class... Ids> constexpr EncounterSide side(Ids... ids) {
    static_assert(sizeof...(Ids) <= ENCOUNTER_SIDE, "a side holds six fighters");
    EncounterSide s{{NONE, NONE, NONE, NONE, NONE, NONE}};
    s32 i = 0;
    ((s.fighter[i++] = ids), ...);
    return s;
}

constexpr s32 BACKGROUND_FIRST = 25810;
constexpr s32 BACKGROUND_LAST = 25864;

} // namespace

// encounter, background, round limit, player's side (fighters 0-5), opponents (fighters 6-11)
// clang-format off
constexpr EncounterLiteral encounter_literals[ENCOUNTER_LITERAL_COUNT] = {
    {  0, 25810, NO_LIMIT, side(0), side(203)}, // sparring with 203
    {  1, 25810, NO_LIMIT, side(0), side(204)}, // sparring with 204
    {  2, 25812, NO_LIMIT, side(0), side(105)},
    {  3, 25816, NO_LIMIT, side(0, 71), side(250, 251, 252)},
    {  4, 25816, NO_LIMIT, side(0, 71), side(105)},
    {  5, 25818, NO_LIMIT, side(0), side(253, 254)},
    {  6, 25820, NO_LIMIT, side(0), side(123, 108)}, // fighter 1: the companion, written before the fight
    {  7, 25822, NO_LIMIT, side(0), side(118, 253, 254)},
    {  8, 25824, NO_LIMIT, side(0, 83), side(92, 109, 124, 177)},
    {  9, 25824, NO_LIMIT, side(0), side(92, 109, 124, 177)},
    { 10, 25826, NO_LIMIT, side(0), side(108, 123)},
    { 11, 25826, NO_LIMIT, side(0), side(260, 261, 262, 263)},
    { 12, 25828, NO_LIMIT, side(0, 87), side(81)},
    { 13, 25828, NO_LIMIT, side(0, 81), side(87)},
    { 14, 25830, NO_LIMIT, side(0), side(257, 258, 259)}, // sparring group
    { 15, 25830, NO_LIMIT, side(0), side(81)},
    { 16, 25830, NO_LIMIT, side(0), side(156)},
    { 17, 25832, NO_LIMIT, side(0), side(131)},
    { 18, 25832, NO_LIMIT, side(0), side(131)}, // fighter 1 written before the fight
    { 19, 25834, NO_LIMIT, side(0), side(250, 251)},
    { 20, 25834, NO_LIMIT, side(NONE, 89), side(250, 251)},
    { 21, 25814, NO_LIMIT, side(NONE, 33, 89, 81, 87), side(156, 143, 131, 144)},
    { 22, 25814, NO_LIMIT, side(0, 203, 204), side(156, 143, 131, 144)},
    { 23, 25836, NO_LIMIT, side(0, 146), side(4)},
    { 24, 25836, NO_LIMIT, side(0, 146), side(68)},
    { 25, 25836, NO_LIMIT, side(0, 146), side(68, 71)},
    { 26, 25836, NO_LIMIT, side(0, 146), side(1)},
    { 27, 25836, NO_LIMIT, side(0, 146), side(71)},
    { 28, 25836, NO_LIMIT, side(0, 146), side(71)},
    { 29, 25814, 3, side(NONE, 3, 9, 77), side(233)},
    { 30, 25838, NO_LIMIT, side(0, 89), side(172, 250, 251, 252)},
    { 31, 25838, NO_LIMIT, side(0, 132), side(250, 251, 252, 253)},
    { 32, 25840, NO_LIMIT, side(0, 33), side(11)},
    { 33, 25840, NO_LIMIT, side(0, 11), side(33)},
    { 34, 25840, NO_LIMIT, side(0, 11, 33), side(12, 39)},
    { 35, 25844, NO_LIMIT, side(0, 150, 152), side(92, 109, 124, 177)},
    { 36, 25846, NO_LIMIT, side(0, 150, 152), side(297, 298)}, // city ambush
    { 37, 25846, NO_LIMIT, side(0, 150, 152), side(297, 298)}, // city ambush
    { 38, 25846, NO_LIMIT, side(0, 150, 152), side(299)}, // city ambush
    { 39, 25846, NO_LIMIT, side(0, 150, 152), side(299)}, // city ambush
    { 40, 25848, NO_LIMIT, side(0), side()}, // first opponent written before each bout
    { 41, 25850, NO_LIMIT, side(0, 118, 143, 156), side(267, 268, 269, 270)},
    { 42, 25850, NO_LIMIT, side(0, 118, 143, 156), side(267, 268, 269, 270)},
    { 43, 25850, NO_LIMIT, side(0, 118, 143, 156), side(267, 268, 269, 270, 200)},
    // The camp's fights of route 1 go through the party rule, which writes the protagonist into
    // fighter 0: the record holds only who stands in for a free or fallen first party place (the
    // route's companion; in 45-48 the person the script puts into that place before each fight).
    { 44, 25852, NO_LIMIT, side(NONE, 203), side(112)},
    { 45, 25852, NO_LIMIT, side(NONE, 200), side(255, 256, 257, 258)},
    { 46, 25852, NO_LIMIT, side(NONE, 200), side(118, 156, 143, 112)},
    { 47, 25852, NO_LIMIT, side(NONE, 200), side(233)},
    { 48, 25854, NO_LIMIT, side(NONE, 200), side(233, 118, 255, 257)},
    { 49, 25856, NO_LIMIT, side(0), side(277, 278)}, // quiz contest
    // The band's challenge: the protagonist beside two of the band against the other two (all
    // five are healed after it; the four at once beat any protagonist the calendar can train).
    { 50, 25858, NO_LIMIT, side(0, 233, 234), side(237, 238)},
    { 51, 25860, NO_LIMIT, side(0), side(68)},
    { 52, 25860, NO_LIMIT, side(0), side(77, 55)},
    { 53, 25860, NO_LIMIT, side(0, 68), side(77, 55)},
    { 54, 25860, NO_LIMIT, side(0, 55), side(68)},
    { 55, 25860, NO_LIMIT, side(0), side(77, 55)},
    { 56, 25862, NO_LIMIT, side(NONE, 59, 60), side(61, 62)},
    { 57, 25860, NO_LIMIT, side(0), side(55)},
    { 58, 25860, NO_LIMIT, side(NONE, 77, 55), side(68)},
    { 59, 25864, NO_LIMIT, side(NONE, 28), side(26)},
    { 60, 25864, NO_LIMIT, side(0), side(26)},
    { 61, 25864, NO_LIMIT, side(0), side(271, 272)},
    { 62, 25864, NO_LIMIT, side(0, 28), side(26, 238)}, // fighters 2-5 written from the party
    { 63, 25864, NO_LIMIT, side(0, 28), side(271, 272)},
    { 64, 25811, NO_LIMIT, side(0, 204), side(81, 84, 12, 33, 78)},
    { 65, 25811, NO_LIMIT, side(0, 204), side(51, 87, 89, 67, 108)},
    { 66, 25813, NO_LIMIT, side(0, 203), side(250, 251, 252)},
    { 67, 25813, NO_LIMIT, side(0, 203), side(172)},
    { 68, 25813, NO_LIMIT, side(NONE, 203), side(172)},
    { 69, 25813, NO_LIMIT, side(0, 203), side(171, 172, 250, 251, 252)},
    { 70, 25815, NO_LIMIT, side(0, 203), side(250, 251, 252)},
    { 71, 25815, NO_LIMIT, side(0, 203), side(253, 254)},
    { 72, 25815, NO_LIMIT, side(0, 203), side(174, 175)}, // fighter 2 may be written before the fight
    { 73, 25817, NO_LIMIT, side(NONE, 64, 65), side(63, 66)},
    { 74, 25842, NO_LIMIT, side(0, 193, 91, 93), side(60, 61, 62, 63, 64, 65)},
    { 75, 25842, NO_LIMIT, side(0, 193), side(88, 161)},
    { 76, 25819, NO_LIMIT, side(0), side(75)},
    { 77, 25821, NO_LIMIT, side(0), side(156)},
    { 78, 25823, NO_LIMIT, side(0, 146), side(271, 272)},
    { 79, 25825, NO_LIMIT, side(0), side(121)},
    { 80, 25827, NO_LIMIT, side(0), side(277, 253, 254)},
    { 81, 25827, NO_LIMIT, side(0), side(278, 257, 258)},
    { 82, 25827, NO_LIMIT, side(0), side(299, 250, 251, 252, 267, 268)},
    { 83, 25831, NO_LIMIT, side(0, 231, 234, 237), side(1, 2, 3, 71, 155, 157)},
    { 84, 25831, NO_LIMIT, side(0, 71, 155, 157), side(234, 237)},
    { 85, 25833, NO_LIMIT, side(0, 234, 237), side(158, 159)},
    { 86, 25831, NO_LIMIT, side(0, 231, 234, 237), side(1, 2, 3)},
    { 87, 25835, NO_LIMIT, side(0), side(236, 233)},
    { 88, 25835, NO_LIMIT, side(0, 236), side(233)},
    { 89, 25835, NO_LIMIT, side(0, 233), side(236)},
    { 90, 25837, 3, side(0), side(203, 204)},
    { 91, 25837, NO_LIMIT, side(NONE, 203), side(204)},
    { 92, 25837, NO_LIMIT, side(0), side(205)},
    { 93, 25839, NO_LIMIT, side(0), side(29)},
    { 94, 25837, NO_LIMIT, side(NONE, 203), side(205)},
    { 95, 25837, NO_LIMIT, side(NONE, 204), side(205)},
    { 96, 25841, NO_LIMIT, side(0), side(235)},
    { 97, 25841, NO_LIMIT, side(NONE, 75), side(235)},
    { 98, 25843, 3, side(NONE, 234, 237), side(233, 238)},
    { 99, 25845, NO_LIMIT, side(), side()}, // tournament: line-up written before each bout
    {100, 25847, NO_LIMIT, side(), side(68, 69, 70)},
    {101, 25847, NO_LIMIT, side(), side(171, 172, 108, 123)},
    {102, 25849, NO_LIMIT, side(0), side(33)},
    {103, 25849, NO_LIMIT, side(NONE, 9), side(33)},
    {104, 25851, NO_LIMIT, side(0), side(86)},
    {105, 25851, NO_LIMIT, side(0), side(81, 87)},
    {106, 25853, NO_LIMIT, side(), side(60, 62, 63, 64, 65, 66)},
    {107, 25853, NO_LIMIT, side(), side(60, 62, 63, 64, 61, 59)},
    {108, 25855, NO_LIMIT, side(), side(165, 166, 167)},
    {109, 25855, NO_LIMIT, side(), side(271, 272, 273, 274, 275, 276)},
    // The gatherings write their whole side (the protagonist, two allies, the party): the record
    // names the two allies.
    {110, 25857, NO_LIMIT, side(NONE, 169, 81), side(238, 104, 142, 276, 275, 274)},
    {111, 25857, NO_LIMIT, side(NONE, 86, 87), side(233, 131, 156, 144, 145, 143)},
    {112, 25859, NO_LIMIT, side(NONE, 204), side(162)},
    {113, 25859, NO_LIMIT, side(0), side(204)},
    {114, 25859, NO_LIMIT, side(NONE, 203), side(204)},
    {115, 25861, NO_LIMIT, side(0, 203, 205), side(271, 272, 273, 274, 275, 276)},
    // The trial writes the protagonist and the companions still standing before each of these two:
    // a fallen companion finds an empty entry.
    {116, 25861, NO_LIMIT, side(), side(142, 104, 145, 112, 114, 161)},
    {117, 25861, NO_LIMIT, side(), side(204, 207, 233, 238)},
    // The single fights before the tournament: the protagonist alone against one fighter each.
    {118, 25863, NO_LIMIT, side(0), side(120)},
    {119, 25861, NO_LIMIT, side(0), side(165)},
    {120, 25859, NO_LIMIT, side(0), side(37)},
    {121, 25857, NO_LIMIT, side(0), side(162)},
    {122, 25855, NO_LIMIT, side(0), side(77)},
    {123, 25853, NO_LIMIT, side(0), side(9)},
    {124, 25851, NO_LIMIT, side(0), side(42)},
    {125, 25849, NO_LIMIT, side(0), side(1)},
    {126, 25845, NO_LIMIT, side(), side()}, // tournament: line-up written before each bout
    {127, 25810, NO_LIMIT, side(0, 204), side(12)},
    {128, 25812, NO_LIMIT, side(0), side(279, 280, 281, 282, 283, 284)},
    {129, 25814, NO_LIMIT, side(0), side(235, 74, 72, 293)},
    {130, 25814, NO_LIMIT, side(0, 204), side(235, 74, 72, 293)},
    {131, 25816, NO_LIMIT, side(), side(236)},
    {132, 25818, NO_LIMIT, side(), side(294, 295, 296)},
    // Through the party rule, like 44-48: route 2's companion stands in for a free first place.
    {133, 25820, NO_LIMIT, side(NONE, 204), side(77, 55, 165, 166, 167)},
    {134, 25822, NO_LIMIT, side(0), side(81, 169)},
    {135, 25824, NO_LIMIT, side(0), side(89, 37)},
    {136, 25826, NO_LIMIT, side(0), side(86, 87)},
    {137, 25828, NO_LIMIT, side(0), side(120, 121)},
    {138, 25830, NO_LIMIT, side(0), side(26)},
    {139, 25832, NO_LIMIT, side(0), side(78, 162)},
    {140, 25834, NO_LIMIT, side(), side(91, 93, 285, 286, 287, 288)},
    // The challenge on map 6, fought by its four figures (persons 150, 152, 203 and 205, the four
    // that a won challenge of one of them marks as gone): with 203 and 205 alone a careless
    // protagonist won it in every draw.
    {141, 25836, NO_LIMIT, side(), side(150, 152, 203, 205)},
    {142, 25829, NO_LIMIT, side(), side(155, 157, 158, 159, 71)},
    {143, 25829, NO_LIMIT, side(), side(155, 157, 158, 159, 4)},
    {144, 25829, NO_LIMIT, side(), side(155, 157, 158, 159, 3)},
    {145, 25829, NO_LIMIT, side(), side(155, 157, 158, 159, 2)},
    {146, 25829, NO_LIMIT, side(), side(155, 157, 158, 159, 1, 71)},
    {147, 25838, NO_LIMIT, side(), side(36, 38, 39, 289, 290, 292)},
    {148, 25840, NO_LIMIT, side(), side(10, 33, 281, 282, 283, 284)},
    {149, 25863, NO_LIMIT, side(), side()}, // written before each bout
    {150, 25863, NO_LIMIT, side(0), side(207, 204)},
    {151, 25863, NO_LIMIT, side(0), side(234, 236, 237)},
    {152, 25863, NO_LIMIT, side(0), side(231)},
    {153, 25844, NO_LIMIT, side(), side()}, // ambush: written before each fight
};
// clang-format on

namespace {

constexpr bool side_fits(const EncounterSide& s, bool own) {
    for (s32 i = 0; i < ENCOUNTER_SIDE; ++i) {
        const s32 f = s.fighter[i];
        if (f < NONE || f >= 300) return false;
        // Character 0 is the protagonist, who stands only in entry 0 of the player's side.
        if (f == ENCOUNTER_PROTAGONIST && !(own && i == 0)) return false;
    }
    return true;
}

constexpr bool literals_fit() {
    for (s32 n = 0; n < ENCOUNTER_LITERAL_COUNT; ++n) {
        const EncounterLiteral& e = encounter_literals[n];
        if (e.encounter != n) return false;
        if (e.background < BACKGROUND_FIRST || e.background > BACKGROUND_LAST) return false;
        if (e.round_limit != NO_LIMIT && e.round_limit < 1) return false;
        if (!side_fits(e.own, true) || !side_fits(e.opponents, false)) return false;
    }
    return true;
}
static_assert(literals_fit(), "records 0..153 in order, with backgrounds and valid fighters");

} // namespace
