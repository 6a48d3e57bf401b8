// The first day of a new game, headless, walked by a simple player that only gives input, for the
// benchmarks: the name entry typed by clicks, the hub's turn 0 handing over to the first day, the
// arrival scene, a walk onto the step area that starts the opening, a click on the household's
// second member, through the master's door to map 10 and back, and the afternoon left to pass
// until the director ends the day at 15:00. Every wait of a dialogue box is answered by a left
// click once it starts.
//
// The caller keeps a BenchGame with the first day's archive and the game's handlers.
#pragma once
#include "bench/bench_game.h"

#include <string>

enum class FirstDayEnd {
    WholeDay, // the hub's turn 0 runs to its end
    // The day's field loop is left (by an exception) once the arrival scene has handed the player
    // back, the player standing on map 10 among the scene's onlookers.
    AfterArrival,
};

// The set-up of the game the walk plays in.
constexpr BenchSetup FIRST_DAY_SETUP = {BenchArchive::FirstDay, 0, true};

struct FirstDayRun {
    bool finished = false; // the walk reached its end (the whole day: back in the hub at turn 1)
    std::string stopped;   // else where it stopped (and why, when a budget ran out)
    u64 presents = 0;      // frames presented from the hub's turn 0 on
    u64 field_frames = 0;  // of them, field frames (counted by the field loop's frame stamp)
};

// The name entry and the new game: the program as the hub is about to start.
void first_day_start();
// Runs the hub's turn 0 with the player.
FirstDayRun first_day_walk(FirstDayEnd end);
