// The map-episode launchers: the after-turn handlers that hand the game over to a story episode
// on its own maps and take it back. Every launcher is one row of a table run by one function on
// the frame's launcher protocol (`cal_launch`): the intro over the dashboard (skipped when a game
// saved inside the episode is resuming), the episode's scene function, the outro by the outcome
// flag that the episode's scripts left, the end of the turn and the slot-2 save. Three launchers
// hand their outro to an outcome routine of their own; on route 3 the last one starts the
// open-world phase itself.
#pragma once
#include "calendar/calendar_register.h"
#include "calendar/frame.h"
#include "engine/seam.h"
#include "engine/types.h"

#include <span>

using LauncherScene = void (*)();

// One outcome branch of an outro: the lines (the first of them is shown on the faded screen when
// no common line came before) and the effects.
constexpr s32 LAUNCH_OTHER = -9999; // the branch of every value no other branch names
struct LauncherOutcome {
    s32 value = LAUNCH_OTHER;
    std::span<const CalLine> lines{};
    void (*effects)(bool resumed) = nullptr;
};

// How the outro starts.
enum class LauncherFade : s32 {
    Always,      // fade_out first
    NotOnResume, // fade_out unless the episode was resumed from a save
    None,        // no outro: nothing is faded
};

// How the episode of slot 192 was entered: at once (a) or after the test fight (c). A resumed
// game knows neither and earns none of the entry's rewards.
enum class Entry192 { Direct, AfterFight };

struct LauncherRow {
    s32 slot = -1;
    // The intro: its lines, or a routine with the intro's branches (returns true to start the
    // episode; false: the handler ends as an ordinary dialogue handler). Skipped when resuming.
    std::span<const CalLine> intro_lines{};
    bool (*intro)() = nullptr;
    // The episode's scene function, or a routine that picks the variant's (also when resuming).
    LauncherScene scene = nullptr;
    LauncherScene (*scene_of)() = nullptr;
    // Right after the episode, unless a game was loaded inside it.
    void (*after)() = nullptr;
    // The outro: a common head and the branches by the outcome (story flag `flag`, or the value
    // that `outcome` returns), or an outcome routine in their place.
    LauncherFade fade = LauncherFade::Always;
    std::span<const CalLine> head{};
    bool head_skipped_on_resume = false;
    s32 flag = -1;
    s32 (*outcome)() = nullptr;
    std::span<const LauncherOutcome> outcomes{};
    void (*outro)() = nullptr;
    s32 turns = 1;
    CalEndOrder order = CalEndOrder::EndFirst;
    // The launcher's last step, on every path on which no game was loaded.
    void (*last)() = nullptr;
};

// The fourteen launchers in the order of their turns.
std::span<const LauncherRow> launcher_rows();
// The row of `slot`, nullptr when no launcher stands there.
const LauncherRow* launcher_row(s32 slot);
// Runs a launcher on the frame's protocol.
CalLaunch launcher_run(const LauncherRow& row);
// The outcome branches: the branch of `value` (or LAUNCH_OTHER), its lines with the first one
// shown on the faded screen when `show_first`, then its effects. Nothing when no branch fits.
void launcher_play_outcome(std::span<const LauncherOutcome> cases, s32 value, bool show_first,
                           bool resumed);

// The scene call of every launcher (`scene()`); tests replace it to play an episode's end.
extern Seam<void(LauncherScene scene)> launcher_scene_seam;

// The outcome routines.
void episode_outcome_191();
void episode_outcome_222();
void route_three_outcome();

// Intro branches and outcome flags.
constexpr s32 LAUNCH_DIRECT_AFFECTION = 80; // slot 192: person 205 at this or more goes at once
constexpr s32 LAUNCH_REFUSE_AFFECTION = 60; // slot 192: below this no episode
constexpr s32 LAUNCH_TEST_BATTLE = 1;       // slot 192's test fight
constexpr s32 LAUNCH_POOL_AFFECTION = 70;   // slot 192: person 40's affection that opens pools
constexpr s32 LAUNCH_044_AFFECTION = 70;    // person 203
constexpr s32 LAUNCH_203_AFFECTION = 80;    // person 71
constexpr s32 LAUNCH_194_AFFECTION = 70;    // person 204
constexpr s32 LAUNCH_191_SKILL = 17;        // the growth value of outcome 6
constexpr s32 LAUNCH_191_SKILL_MIN = 70;
constexpr s32 LAUNCH_ROUTE_THREE = 3;
constexpr s32 LAUNCH_CALENDAR_GOES_ON = 2; // story_flag_80 of the episode on turn 233

// The excluded persons of the companion picker in the two launchers that call it.
constexpr s32 LAUNCH_129_EXCLUDED[8] = {118, 200, 146, 75, 132, 180, -1, -1};
constexpr s32 LAUNCH_135_EXCLUDED[8] = {81, 87, 167, 121, -1, -1, -1, -1};

// The launchers by slot, with the turn after which each runs and its episode's scene function
// (`scene_play_NNN`).
//
// 044 (after 112): persons 40 and 30; with person 203's affection below 70 no episode (place
// 0.1 leaves the bar, slot 158 after turn 114), else items 1250 and 1254 and the episode.
// Outcome by story flag 88 (1: fame, album 10, person 205's affection).
void calendar_event_044();
// 129 (after 185): story flag 7 = 1 starts variant 2; flag 7 = 2 or flag 6 = 1 offers variant 1
// with the companion picker; else no episode. The variant is kept in story flag 99; the outcome
// by story flags 93 and 94.
void calendar_event_129();
// 135 (after 195, put there by slot 216): taken, the companion picker and the episode; outcome by
// story flag 81 (1 fame, 2 mood, 3 chivalry).
void calendar_event_135();
// 190 (after 85): persons 70, 40 and 305. After the episode the home place's entries 0 and 2 and
// pool B 10 close, pool B 2 empties, and places 1.2 and 1.3 open where still closed. Outcome by
// story flag 98.
void calendar_event_190();
// 191 (after 155, put there by slot 152): taken, the episode; six outcomes by story flag 91
// (`episode_outcome_191`), the sixth handing over item 2100 (skill 17 at 70 learns from it).
void calendar_event_191();
// 192 (after 75): persons 30 and 40; person 205's affection at 80 starts it at once, 60..79
// after test fight 1 won; else no episode (place 0.2 leaves the bar, slot 154 after turn 79). Also
// opens pool A 8..10 once (person 40's affection 70) and empties place 0.0 entry 3. Outcome by
// story flag 96.
void calendar_event_192();
// 193 (after 120): persons 40, 30 and 20; outcome by story flag 90 (1: fame, album 8).
void calendar_event_193();
// 194 (after 135): person 20 asks; taken, with person 204's affection at 70, the episode; else
// place 0.2 leaves the bar and slot 157 runs after turn 137. Outcome by story flag 89.
void calendar_event_194();
// 196 (after 95, put there by slot 125 of the home place): one line and the episode; no outro.
void calendar_event_196();
// 197 (after 165): person 40; empties pool A 12 (slot 151); no outro.
void calendar_event_197();
// 198 (after 233): person 40 and the episode; `route_three_outcome` (story flag 80 = 2 lets the
// calendar go on, else route 3 into the open world).
void calendar_event_198();
// 203 (after 130): nothing below person 71's affection of 80; else person 145 asks and, taken,
// the episode; outcome by story flag 17 (2: injury).
void calendar_event_203();
// 221 (after 65): persons 40, 30 and 20 before the episode; person 40's lines after it.
void calendar_event_221();
// 222 (after 100): persons 30 and 40 before the episode; `episode_outcome_222` (story flag 84);
// story flag 82 opens pool A 11 (slot 150).
void calendar_event_222();

constexpr const char* LAUNCHERS_OWNER = "calendar launchers";
std::span<const CalendarSlot> launchers_slots();
void register_launchers();
