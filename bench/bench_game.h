// The game started on the headless platform for a benchmark: the placeholder archive written,
// unlimited budgets, the engine and the game's tables up, a new game's state, no input pending.
#pragma once
#include "engine/types.h"

class ArcBuilder;

// tick_step_ms: how far the virtual clock moves on every tick read (0 keeps the harness default).
// with_maps: also puts the placeholder maps into the archive.
void bench_game_start(u32 tick_step_ms, bool with_maps);
// The same on an archive of the caller's (written to the working directory as it is).
void bench_game_start_with(const ArcBuilder& b, u32 tick_step_ms);

// Puts the glyphs of every character that the placeholder texts use (a few dozen), drawn from
// the real font, so that printed texts show ink as they do in play.
void bench_put_text_glyphs(ArcBuilder& b);
