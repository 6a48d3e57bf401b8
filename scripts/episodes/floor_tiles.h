#pragma once
// Maps 90-91 (the floor tiles; calendar slot 201): object_event_1244.
//
// The episode of the floor tiles on maps 90 and 91 (calendar slot 201): a sign on the ground of
// map 90 shows which of four tiles is right; four right steps in a row open the way to map 91,
// where the player fights beside person 146. Ten wrong steps end the episode. The outcome is
// `story_flag_04`.
#include "engine/types.h"
#include "scripts/kit/kit.h"

#include <array>
#include <span>

constexpr const char* FLOOR_TILES_OWNER = "the floor tiles of maps 90-91";

constexpr s32 TILES_OUTCOME_FLAG = 4;
constexpr s32 TILES_FIGHT_NOT_WON = 1;
constexpr s32 TILES_WON_FIRST_ANSWER = 2;
constexpr s32 TILES_WON_SECOND_ANSWER = 3;
constexpr s32 TILES_TOO_MANY_MISSES = 5;

constexpr s32 TILES_FIRST = 3715; // tiles 0..3 are objects 3715..3718
constexpr s32 TILES_COUNT = 4;
constexpr s32 TILES_SIGN = 3719;
constexpr s32 TILES_STAGES = 4;      // right steps that open the way
constexpr s32 TILES_MISSES_MAX = 10; // wrong steps that end the episode

// The puzzle's state, kept by no save, is `scripts_run`'s ep90_target, ep90_stage and
// ep90_misses (scripts/scripts_run.h); a play that ends puts all three back to 0.

// A hint entry (4 x stage + r): the right tile r and the frame the sign shows.
struct TileHint {
    s32 tile;
    s32 sign_frame;
};
// Entry 4 x stage + r: the right tile is tile r, the sign shows the frame.
inline constexpr std::array<TileHint, size_t(TILES_COUNT* TILES_STAGES)> TILES_HINTS{{
    {0, 6966},
    {1, 6965},
    {2, 6967},
    {3, 6964},
    {0, 6970},
    {1, 6969},
    {2, 6971},
    {3, 6968},
    {0, 6976},
    {1, 6974},
    {2, 6978},
    {3, 6972},
    {0, 6977},
    {1, 6975},
    {2, 6979},
    {3, 6973},
}};
// The sign's frame as the scene sets it up: shown until the first step, which entry 0 judges.
constexpr s32 TILES_SIGN_SETUP_FRAME = 6949;
// The entry, or entry 0 for a number outside the table.
TileHint tile_hint(s32 entry);

// Every frame and picture these scripts show that no scene row names, each passed to visit.
void floor_tiles_frames(void (*visit)(s32 frame, void* ctx), void* ctx);

std::span<const ScriptSlot> floor_tiles_slots();
ScriptRegion floor_tiles_region();
