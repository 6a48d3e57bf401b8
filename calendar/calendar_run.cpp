/*
 * Defines the shared calendar state, constant-initialised before any dynamic initialiser runs.
 */
#include "calendar/calendar_run.h"

constinit CalendarRun calendar_run{};
