/*
 * Defines the single shared run record, constant-initialized to its start values.
 */
#include "scripts/scripts_run.h"

constinit ScriptsRun scripts_run{};
