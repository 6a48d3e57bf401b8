// New-game state of the calendar hub: menu availability, menu state, the calendar schedules of
// before-turn and after-turn events with their notice flags, the random-event pools, the start
// date and the probe of the save index. The values are slot numbers of `calendar_event_table`;
// the handlers in those slots later rewrite the schedules and switch pool entries on and off.
#pragma once
#include "data/hub_block.h"
#include "engine/seam.h"
#include "engine/types.h"

// Start date of a new game: turn 0 is day 1 of month 9 of year 1, at 6:00. Six days a turn and
// five turns a month put turn 235, where the open-world phase begins, on day 1 of month 8, year 5.
constexpr s32 HUB_START_YEAR = 1;
constexpr s32 HUB_START_MONTH = 9;
constexpr s32 HUB_START_DAY = 1;
constexpr s32 HUB_START_HOUR = 6;

// The save index file (".\zanthsave": the working directory's "zanthsave"), which the save
// module writes and reads (game/save.h) and a new game probes.
constexpr const char* SAVE_INDEX_NAME = "zanthsave";

// What the title and a new game's set-up find at the save index's name: nothing (or anything but
// a file there: no saved game, a first start), the index file, or a name that could not be looked
// at or a file that could not be opened or read (an error of the disk, of memory, of permissions),
// which says nothing of whether saved games are listed there.
enum class SaveIndexFound { Absent, Present, Unreadable };

// The in-memory save index belongs to the save module; the hub's set-up clears it through this
// hook, which marks all four in-memory save headers unused (used, year, month, day and area := 0).
// The default does nothing until the save module installs its own; tests replace it.
extern Seam<void()> hub_clear_save_index_seam;
// How the index file is looked for. The default opens it as any regular file of the game
// directory is opened (engine/regular_file.h); the save module installs its own, whose calls are
// the save's.
extern Seam<SaveIndexFound()> hub_save_index_look_seam;

// Fills `hub_block` for a new game (the last of the new-game builders), sets the start date in
// `world_state` and clears the in-memory save index when there is no index file (one that could
// not be looked at is not taken for none: the list in memory stays).
void init_hub_state();
// Stores the start entries of the event pools; the pools must already be emptied.
void init_event_pools();
// What is at the save index's name (through `hub_save_index_look_seam`).
SaveIndexFound hub_save_index_found();
