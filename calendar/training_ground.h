// The training ground of place 1.6, reached from the ingredient course through pool B entry 3:
// a trainer (person 265) runs the timed action game as a first training, as a training that
// repeats until skill 15 reaches 95, and as a final test that closes the place. A lost training
// ends in the training aftermath.
#pragma once
#include "calendar/calendar_register.h"
#include "engine/types.h"

#include <span>

constexpr s32 TRAINING_DONE_SKILL = 95; // skill 15 that ends the repeating training

// The repeating training's settings by skill 15: opening line (first + a draw below 5), level and
// pace (pace_first + a draw below pace_spread; a spread of 1 draws nothing).
struct TrainingSetting {
    s32 below_skill; // the row holds for skill 15 below this
    s32 line_first;
    s32 level;
    s32 pace_first, pace_spread;
};
constexpr s32 TRAINING_SETTINGS = 5;
extern const TrainingSetting TRAINING_SETTING_TABLE[TRAINING_SETTINGS];

// 098 (pool B 3): persons 93, 94 and the trainer; opens place 1.6 with its entry 0.
void calendar_event_098();
// 099 (place 1.6 entry 0): the first training (level 1, pace 1); opens entry 1 either way.
void calendar_event_099();
// 100 (entry 1): the repeating training by TRAINING_SETTING_TABLE; skill 15 at 95 opens entry 2.
void calendar_event_100();
// 101 (entry 2): the final test (level 4, pace 3); passed, skill 15 gains 10000 experience and the
// place closes. A title check either way.
void calendar_event_101();

constexpr const char* TRAINING_GROUND_OWNER = "calendar training ground";
void register_training_ground();
