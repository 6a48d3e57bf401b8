// Maps 10, 12, 14, 21-24, 28, 33, 41 (pose and idle loops): object_event_0014, 0041, 0044, 0046,
// 0048-0049, 0051, 0053-0055, 0057, 0059, 0066-0072, 0074, 0076, 0083, 0086, 0088.
//
// The two families of frame loops that the home region's services and decorations run on a
// timer, each a table of rows that one runner steps.
//
// Pose loops: while a service (a bath, a bed, a meal, a seat) holds the player, object 0 runs one
// of these slots instead of its own script. Each run (any trigger) re-arms the player's timer
// with 7, steps the player's frame through the pose's range (wrapping to the first frame with a
// pause), switches the dishes that some meals show and hide at given frames, and, on a click on
// the posed player, opens the character screen (not for the rest of the guest house), clearing
// the click that closes it. The save request of the screen is left for the player's own script.
//
// Idle loops: decorative objects that only animate (fires, lamps, smoke, water) step their frame
// on each timer run and wrap to the first frame past the last, some with a pause.
#pragma once
#include "engine/types.h"
#include "scripts/kit/kit.h"

#include <span>

// The pose slots, by the service that sets them.
constexpr s32 POSE_SLOT_BATH = 41;     // the bath of map 10
constexpr s32 POSE_SLOT_REST = 46;     // lying down in the guest house of map 24
constexpr s32 POSE_SLOT_WAKE = 48;     // waking up there
constexpr s32 POSE_SLOT_PRACTICE = 74; // the paid practice spot
constexpr s32 POSE_SLOT_DINING = 76;   // eating in the dining room
constexpr s32 POSE_SLOT_SERVED = 86;   // eating at the served table
constexpr s32 POSE_SLOT_SEAT = 88;     // the seat of map 10

// The smith's sparks of map 14: an idle loop with no last frame, shown only while the smith's
// hammer loop lights it (scripts/home/shopkeepers), which bounds the frames it reaches.
constexpr s32 IDLE_SLOT_SPARKS = 51;

struct PoseFamilyRow {
    s32 slot;
    PoseLoop loop;
};
struct IdleFamilyRow {
    s32 slot;
    IdleCycle cycle;
};
std::span<const PoseFamilyRow> pose_family_rows();
std::span<const IdleFamilyRow> idle_family_rows();
// The row of a slot, or nullptr for a slot of neither family.
const PoseLoop* pose_family_loop(s32 slot);
const IdleCycle* idle_family_cycle(s32 slot);
// Every frame the two families show (the sparks' frames are the smith's: see IDLE_SLOT_SPARKS).
void pose_families_frames(void (*visit)(s32 frame, void* ctx), void* ctx);

// Each row is the script of its slot (`object_event_NNNN` for slot NNNN); no script is written
// by hand.
constexpr const char* HOME_POSE_FAMILIES_OWNER = "home pose families";
std::span<const ScriptSlot> home_pose_families_slots();
ScriptRegion home_pose_families_region();
