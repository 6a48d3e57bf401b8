// The program's start, shared by the program's entry (app/program_main.cpp) and the walkthrough,
// which so starts the game exactly as the program does.
#pragma once
#include "platform/types.h"

#include <functional>

// Sets a new program's state (`program_fresh_state`), installs the layers above the engine into
// the engine's start-up (the game core's seams, the mini-games, the calendar's handlers, the
// scripts and the episodes' state), runs `before_shell` when it is given (the walkthrough's player
// takes its place there), then hands the command line to the shell, which returns when the
// program ends (with its exit code).
s32 app_start(const char* command_line, const std::function<void()>& before_shell = {});
