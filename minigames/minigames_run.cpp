/*
 * Defines the shared mini-game record, constant-initialised before any code runs.
 */
#include "minigames/minigames_run.h"

constinit MinigamesRun minigames_run{};
