/*
 * Defines the single battle record, constant-initialised before any code runs.
 */
#include "battle/battle_run.h"

constinit BattleRun battle_words{};
