/*
 * Defines the shared running state, constant-initialised before any dynamic initialiser can read
 * it.
 */
#include "game/game_run.h"

constinit GameRun game_run{};
