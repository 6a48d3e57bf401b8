/*
 * Defines the one shared record, initialised at compile time, before any dynamic initialiser runs.
 */
#include "scripts/kit/kit_run.h"

constinit ScriptKitRun script_kit_run{};
