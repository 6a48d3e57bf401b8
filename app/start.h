// The program's start, shared by the program's entry (app/program_main.cpp) and the walkthrough,
// which so starts the game exactly as the program does.
#pragma once
#include "platform/types.h"

#include <functional>

// Sets a new program's state (`program_fresh_state`), installs the layers above the engine into
// the engine's start-up (the game core's seams, the launch table's entries of every layer, the
// calendar's handlers, the scripts and the episodes' state) and checks the launch table: a launch
// id without its entry, or claimed twice, is named on stderr and the start ends with 1 before the
// shell starts (MORVANTA_LAUNCH_BREAK="missing ID" or "doubled ID" breaks the table first, for the
// tests). Then runs `before_shell` when it is given (the walkthrough's player takes its
// place there) and hands the command line to the shell, which returns when the program ends (with
// its exit code).
s32 app_start(const char* command_line, const std::function<void()>& before_shell = {});
