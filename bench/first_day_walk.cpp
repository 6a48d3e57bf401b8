#include "bench/first_day_walk.h"

#include "data/hub_block.h"
#include "data/schedule.h"
#include "engine/transcript.h"
#include "engine/world/field.h"
#include "engine/world/object.h"
#include "engine/world_state.h"
#include "game/game_run.h"
#include "game/game_start.h"
#include "game/hub.h"
#include "game/save.h"
#include "platform/harness.h"
#include "scripts/home/household.h"
#include "tests/support/name_entry_clicks.h"

#include <stdexcept>
#include <string>

namespace {

constexpr s32 ARRIVAL_SLOT = 132; // the player's script while the arrival scene holds it
constexpr s32 OPENING_STEP = 1;   // the step area on map 10 that starts the opening scene
constexpr s32 DOOR_OUT = 33;      // the master's house (map 12) to map 10
constexpr s32 DOOR_BACK = 32;     // map 10 back into the house
// Presents without a box, a bubble or a wait after which the field is the player's again.
constexpr u64 QUIET_PRESENTS = 10;

struct ArrivalOver {}; // thrown out of the field loop for FirstDayEnd::AfterArrival

enum class Step { Arriving, Opening, Talking, ToDoor, On10, BackOn12 };

struct Player {
    FirstDayEnd end = FirstDayEnd::WholeDay;
    Step step = Step::Arriving;
    u64 quiet = 0;       // presents since the last box, bubble or wait
    u64 says = 0;        // boxes and bubbles seen
    u64 says_before = 0; // at the click on the household member
    s32 hold_left = 0;   // presents the right button stays down
    s32 hold_x = 0, hold_y = 0;
    u32 stamp = 0;
    FirstDayRun run;
};
Player player;

u64 now() {
    return harness_elapsed_ms();
}

// The right button held with the pointer kept over map point (x, y) as the camera moves.
void steer() {
    harness_move(player.hold_x - world_state.camera_x, player.hold_y - world_state.camera_y,
                 at_time(now()));
}
void hold_right_toward(s32 obj, s32 dy, s32 presents) {
    player.hold_x = attr_get(obj, ATTR_X);
    player.hold_y = attr_get(obj, ATTR_Y) + dy;
    player.hold_left = presents;
    steer();
    harness_button_down(2, at_time(now()));
}

// A left click on the middle of the object's box as the scene draws it (its image's box about its
// foot point), where the walkthrough clicks a person. The household member's own image is empty:
// the middle of its box is its foot point, inside the figure that stands there and starts the
// talk; a point a fixed height above the foot misses that figure.
void click_figure(s32 obj) {
    const s32 hot_x = s16(attr_get(obj, ATTR_HOT_X)), hot_y = s16(attr_get(obj, ATTR_HOT_Y));
    const s32 width = attr_get(obj, ATTR_WIDTH), height = attr_get(obj, ATTR_HEIGHT);
    const s32 x = attr_get(obj, ATTR_X),
              top = attr_get(obj, ATTR_Y) - attr_get(obj, ATTR_Z) - hot_y;
    const s32 left = attr_get(obj, ATTR_MIRROR) ? x + hot_x - width + 1 : x - hot_x;
    harness_click(left + width / 2 - world_state.camera_x, top + height / 2 - world_state.camera_y,
                  1, at_time(now()));
}

void release() {
    player.hold_left = 0;
    harness_button_up(2, at_time(now()));
}

// Every wait of a box is answered by a left click; a choice is not expected on this walk.
s32 observe(const TranscriptEntry& e) {
    switch (e.kind) {
    case TRANSCRIPT_WAIT:
        player.quiet = 0;
        harness_click(320, 240, 1, gated());
        break;
    case TRANSCRIPT_SAY:
    case TRANSCRIPT_SAY_AT:
    case TRANSCRIPT_SAY_CENTER:
        player.quiet = 0;
        ++player.says;
        break;
    case TRANSCRIPT_CHOOSE:
    case TRANSCRIPT_HUB_CHOOSE:
        throw std::runtime_error("first day walk: an unexpected choice");
    default:
        break;
    }
    return TRANSCRIPT_RUN;
}

void on_present(const u16*, u64) {
    Player& p = player;
    ++p.run.presents;
    if (field_frame_stamp != p.stamp) {
        p.stamp = field_frame_stamp;
        ++p.run.field_frames;
    }
    if (p.hold_left > 0) {
        if (--p.hold_left == 0)
            harness_button_up(2, at_time(now()));
        else
            steer();
    }
    const bool idle = world_state.field_active == 1 && ++p.quiet >= QUIET_PRESENTS;
    switch (p.step) {
    case Step::Arriving:
        if (!idle || attr_get(0, ATTR_EVENT) == ARRIVAL_SLOT) return;
        if (p.end == FirstDayEnd::AfterArrival) throw ArrivalOver{};
        p.step = Step::Opening;
        hold_right_toward(OPENING_STEP, 0, 3000);
        return;
    case Step::Opening:
        if (!idle || world_state.frames_per_minute == 0) return;
        p.step = Step::Talking;
        release();
        p.says_before = p.says;
        click_figure(HOUSE_MEMBER);
        return;
    case Step::Talking:
        if (!idle || p.says == p.says_before) return;
        p.step = Step::ToDoor;
        hold_right_toward(DOOR_OUT, 0, 1000);
        return;
    case Step::ToDoor:
        if (world_state.current_map != 10) return;
        p.step = Step::On10;
        // Aimed a little past the door's foot point, into its box.
        hold_right_toward(DOOR_BACK, -8, 1000);
        return;
    case Step::On10:
        if (world_state.current_map != 12) return;
        p.step = Step::BackOn12;
        return;
    case Step::BackOn12:
        return;
    }
}

const char* step_name(Step s) {
    switch (s) {
    case Step::Arriving:
        return "arriving";
    case Step::Opening:
        return "opening";
    case Step::Talking:
        return "talking";
    case Step::ToDoor:
        return "to the door";
    case Step::On10:
        return "on map 10";
    case Step::BackOn12:
        return "back on map 12";
    }
    return "?";
}

} // namespace

void first_day_start() {
    // The game's clear of the save index, installed for the rest of the program as its start does.
    static const SeamInstall clear_save_index(hub_clear_save_index_seam, save_index_clear);
    save_index_clear();
    game_run.hub_restart = 0;
    NameEntryClicks clicks;
    clicks.both_names();
    game_start();
    harness_advance(50);
    harness_pump();
}

FirstDayRun first_day_walk(FirstDayEnd end) {
    player = {};
    player.end = end;
    player.stamp = field_frame_stamp;
    std::string failure;
    {
        const SeamInstall watching(transcript_observer, observe);
        harness_on_present(on_present);
        try {
            hub_pass();
        } catch (const ArrivalOver&) {
            player.run.finished = true;
        } catch (const std::exception& e) {
            failure = e.what(); // a budget spent, a fatal error, an unexpected choice
        }
        harness_on_present(nullptr);
    }
    harness_pump();
    FirstDayRun& run = player.run;
    if (end == FirstDayEnd::WholeDay) {
        run.finished = player.step == Step::BackOn12 && hub_block.calendar_turn == 1 &&
                       world_state.field_active == 0;
    }
    if (!run.finished)
        run.stopped = std::string(step_name(player.step)) + ", turn " +
                      std::to_string(hub_block.calendar_turn) + ", map " +
                      std::to_string(world_state.current_map) +
                      (failure.empty() ? "" : ": " + failure);
    return run;
}
