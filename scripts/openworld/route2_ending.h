// Maps 64, 252 (the ending of route 2): played by object_event_1309.
//
// The ending of route 2 on the morning of day 31: the battle in waves on map 252 and the three
// single fights after it.
#pragma once
#include "engine/types.h"

#include <array>
#include <functional>
#include <span>

// The fighters who stand with the player when he beat or won them over during the route (roster
// presence 0) and against him otherwise.
constexpr std::array<s32, 18> route2_split_fighters{26,  37,  77,  78,  81,  86, 87, 91,  93,
                                                    120, 121, 165, 166, 167, 55, 89, 162, 169};
// The first wave's fixed opponents.
constexpr std::array<s32, 20> route2_foes{111, 114, 113, 131, 142, 143, 144, 145, 156, 104,
                                          105, 161, 271, 272, 273, 274, 275, 276, 233, 238};
// The second wave: those whose presence is not 0 take part.
constexpr std::array<s32, 27> route2_second_wave{1,   2,   3,   4,   5,   10,  11,  31,  36,
                                                 38,  39,  42,  46,  47,  50,  51,  83,  84,
                                                 129, 135, 139, 150, 152, 154, 188, 203, 205};

// A spectator on map 252 tied to a roster character: it shows `frame` while the character is
// present and the frame two further from zero (F - 2 for a mirrored frame, F + 2 for a plain one)
// when the character is gone.
struct Route2Spectator {
    s32 obj, character, x, y, frame;
};
constexpr Route2Spectator route2_spectators[] = {
    {2268, 165, 840, 851, -64656}, {2269, 77, 869, 874, -64304},  {2261, 37, 825, 922, -64144},
    {2262, 89, 858, 941, -64352},  {2270, 120, 828, 980, -64476}, {2271, 121, 859, 1015, -64480},
    {2250, 169, 375, 849, 64672},  {2256, 86, 403, 861, 64340},   {2305, 91, 367, 903, 64360},
    {2304, 93, 396, 933, 64368},   {2290, 162, 365, 968, 64644},  {2291, 78, 388, 997, 64308},
};
s32 route2_spectator_frame(const Route2Spectator& s);

// The three side lists of the waves, -1 for an empty entry.
constexpr s32 ROUTE2_SIDE = 38;
using Route2Side = std::array<s32, ROUTE2_SIDE>;
struct Route2Sides {
    Route2Side allies{};      // 204, 207, 112, then the split fighters won over
    Route2Side first_wave{};  // the foes, then the split fighters still against him
    Route2Side second_wave{}; // the second-wave fighters still present
};
Route2Sides route2_sides();

constexpr s32 ROUTE2_WAVE_ENCOUNTER = 149;
constexpr s32 ROUTE2_WAVE_LEADER = 232; // joins the first wave once fewer than six remain
constexpr s32 ROUTE2_ALLY_SLOTS = 5;    // fighters 1..5 beside the player
constexpr s32 ROUTE2_FOE_SLOTS = 6;     // fighters 6..11
constexpr s32 ROUTE2_DRAW_FROM = 6; // a side with this many left is drawn, else taken in list order

// One wave, bout after bout on encounter 149 with nobody healed in between (bouts_until_decided);
// the fallen leave the lists. Returns when the wave is won (the first wave: fighter 232 fell; the
// second: nobody of it is left); a lost bout, a fallen player or BOUTS_IDLE_MAX bouts in a row in
// which nobody left either list end the game by `game_over`. An empty second wave returns at once
// without a bout.
void route2_wave(Route2Side& allies, Route2Side& foes, bool first);
// The same wave, false instead of the game's end when it is lost.
bool route2_wave_fights(Route2Side& allies, Route2Side& foes, bool first);

// After the waves: the player restored, and the two helpers restored with two medicines each as
// their first bag entry, for fight 150; then the player and the four late helpers restored for
// fights 151 and 152.
constexpr s32 ROUTE2_FIRST_SINGLE = 150;
constexpr std::array<s32, 2> ROUTE2_LAST_HELPERS{207, 204};
constexpr s32 ROUTE2_HELPER_ITEM = 1253, ROUTE2_HELPER_COUNT = 2;
constexpr std::array<s32, 4> ROUTE2_LAST_RESTORED{231, 234, 236, 237};
// The places between the ending's fights where its scenes play.
enum class Route2Break { BetweenWaves, AfterWaves, LastFoes };
// The ending's fights in order: both waves (the player restored before the second), fight 150,
// fights 151 and 152; `between` plays at each break. False at the first lost fight.
bool route2_ending_fights(const std::function<void(Route2Break)>& between);

[[noreturn]] void ending_route2();

// The frames and pictures the ending shows, for the placeholder check.
void route2_ending_frames(void (*visit)(s32 frame, void* ctx), void* ctx);

// The caption picture of the ending's slides.
constexpr s32 ROUTE2_CAPTION_PICTURE = 63506;
