/*
 * Runs calendar episodes from a table of rows, each giving a slot's intro, scene and aftermath. A
 * slot's handler looks its row up by number and passes it to `launcher_run`, which stores it in
 * `calendar_run.launcher_running` and hands `cal_launch` callbacks that take no row of their own.
 * The intro callback reports whether the episode goes ahead, the scene callback plays it, and the
 * outro callback turns what the episode left in the story flags into closing lines and rewards.
 * The callbacks read the stored row without a check, so they may run only while `launcher_run` has
 * one set. The outcome routines at the end serve rows whose aftermath does not fit the common
 * pattern.
 */
#include "calendar/launchers.h"

#include "calendar/calendar_run.h"
#include "calendar/companion_picker.h"
#include "data/hub_block.h"
#include "engine/mssw.h"
#include "engine/shell.h"
#include "engine/world/object.h"
#include "engine/world/staging.h"
#include "game/adjust.h"
#include "game/inventory.h"
#include "game/launch.h"
#include "game/open_world.h"
#include "game/player.h"
#include "game/roster_rules.h"
#include "game/scenes.h"

using namespace cal_literals;

namespace {

// What `launcher_scene_seam` calls unless something else is put there; a null scene is skipped.
void call_scene(LauncherScene scene) {
    if (scene != nullptr) scene();
}

// Returns a reference, so callers both read and assign flags through it. The index is not
// range-checked.
s32& story_flag(s32 n) {
    return player_record.story_flags[n];
}

s32 affection_of(s32 person) {
    return player_record.affection[person];
}

// ---- Slot 221 (after 65) ---------------------------------------------------------------------

constexpr CalLine INTRO_221[] = {
    {.backdrop = 60402_pic, .text = 13506_t, .right = {40_p}, .left = {CAL_NOBODY}},
    {.text = 13507_t, .right = {40_p}, .left = {30_p}},
    {.backdrop = 60406_pic, .text = 13508_t, .to = 13510_t, .right = {20_p}},
    {.text = 13511_t, .right = {30_p}},
};
// A head opens the outro, so it sets `show` itself; `row_outro` then tells the outcome's first
// line not to.
constexpr CalLine HEAD_221[] = {
    {.show = true, .text = 59992_t, .to = 59993_t, .right = {40_p}, .left = {30_p}},
};

// ---- Slot 192 (after 75) ---------------------------------------------------------------------

// The episode declined or the test fight lost: the follow-up handler runs four turns later and
// the place of the episode closes.
void decline_192() {
    // The first number is a turn, not a delay: this slot comes after 75, so four turns later is
    // 79. The other intros that put an episode off count the same way, 114 from 112 and 137 from
    // 135.
    cal_schedule_after(79, 154);
    cal_place_button(2, 0, 0);
}

// Affection of person 205 picks one of three ways: at LAUNCH_DIRECT_AFFECTION or above the episode
// starts at once, below LAUNCH_REFUSE_AFFECTION it is declined, and anything between is settled by
// a test fight. Returns true only when the episode is to be played.
bool intro_192() {
    cal_lines({
        {.backdrop = 60402_pic, .text = 13876_t, .to = 13877_t, .right = {30_p}},
        {.text = 13860_t, .to = 13867_t, .right = {40_p}, .left = {30_p}},
    });
    // Flag 76 makes this a one-time step: the three pool A entries open once and are not opened
    // again after they have been used. It stands before the affection test on person 205, so it
    // happens even when the episode is then declined.
    if (affection_of(40) >= LAUNCH_POOL_AFFECTION && story_flag(76) != 1) {
        cal_open(cal_pool_a(8));
        cal_open(cal_pool_a(9));
        cal_open(cal_pool_a(10));
        story_flag(76) = 1;
    }
    cal_empty(cal_place(0, 0, 3));
    const s32 a = affection_of(205);
    if (a >= LAUNCH_DIRECT_AFFECTION) {
        cal_lines({
            {.text = 13868_t, .right = {40_p}, .left = {CAL_NOBODY}},
            {.text = 13869_t, .right = {40_p}},
        });
        // Remembers how the player got in, because `success_192` gives title 61 only for the
        // direct way.
        calendar_run.entry_192 = Entry192::Direct;
        return true;
    }
    if (a < LAUNCH_REFUSE_AFFECTION) {
        cal_lines({
            {.text = 13870_t, .right = {40_p}, .left = {CAL_NOBODY}},
            {.text = 13871_t, .right = {40_p}, .left = {20_p}},
        });
        decline_192();
        return false;
    }
    cal_lines({{.text = 13872_t, .to = 13873_t, .right = {40_p}, .left = {CAL_NOBODY}}});
    const s32 result = cal_battle(LAUNCH_TEST_BATTLE);
    // Done before the result is looked at, so the healing follows a lost fight as well as a won
    // one.
    heal_full(0, 204);
    if (cal_won(result)) {
        cal_lines({
            {.text = 13874_t, .right = {40_p}, .left = {CAL_NOBODY}},
            {.text = 13869_t, .right = {40_p}},
        });
        calendar_run.entry_192 = Entry192::AfterFight;
        return true;
    }
    cal_lines({
        {.text = 13875_t, .right = {40_p}, .left = {CAL_NOBODY}},
        {.text = 13871_t, .right = {40_p}, .left = {20_p}},
    });
    decline_192();
    return false;
}

constexpr CalLine HEAD_192[] = {
    {.show = true, .text = 14020_t, .to = 14022_t, .right = {30_p}},
};
constexpr CalLine SUCCESS_192[] = {
    {.text = 14027_t, .right = {30_p}},
    {.text = 14028_t, .right = {40_p}},
    {.text = 14029_t, .right = {20_p}},
};
constexpr CalLine FAILURE_192[] = {
    {.text = 14023_t, .right = {30_p}},
    {.text = 14024_t, .right = {20_p}},
    {.text = 14025_t, .right = {20_p}, .left = {30_p}},
    {.text = 14026_t, .right = {40_p}},
};
// Mood and the two affection changes apply in both cases, while fame, album and title are given
// only when the episode was not resumed. The early return also means `entry_192`, which belongs to
// the running calendar, is not consulted after a resume.
void success_192(bool resumed) {
    mood_add(3);
    affection_add(205, 3);
    affection_add(204, -1);
    if (resumed) return;
    fame_add(30);
    album_add(3);
    if (calendar_run.entry_192 == Entry192::Direct) title_add(61);
}
void failure_192(bool) {
    mood_add(-1);
}
// Flag 96 at 1 is a success; every other value, 0 included, falls to the LAUNCH_OTHER case and
// counts as a failure.
constexpr LauncherOutcome OUTCOMES_192[] = {
    {1, SUCCESS_192, success_192},
    {LAUNCH_OTHER, FAILURE_192, failure_192},
};

// ---- Slot 190 (after 85) ---------------------------------------------------------------------

bool both_places_closed_190() {
    // True only when both places are closed. It decides one extra line in the intro; `after_190`
    // tests the two places one by one instead, since either may need opening alone.
    return cal_place_button_on(2, 1) == 0 && cal_place_button_on(3, 1) == 0;
}

bool intro_190() {
    cal_lines({
        {.text = 13801_t, .right = {CAL_NOBODY}},
        {.backdrop = 60402_pic, .text = 13802_t, .to = 13804_t, .right = {70_p}, .left = {40_p}},
        {.text = 13805_t, .right = {CAL_NOBODY}},
        {.text = 13806_t, .right = {40_p}},
        {.text = 13807_t, .right = {70_p}},
    });
    // Asked before the episode, while the places still have their old state; `after_190` opens
    // whichever is closed afterwards.
    if (both_places_closed_190()) cal_lines({{.text = 13808_t, .right = {70_p}}});
    cal_lines({
        {.text = 13809_t, .right = {70_p}},
        {.text = 13810_t, .right = {305_p}},
        {.text = 13811_t, .to = 13813_t, .right = {40_p}},
    });
    return true;
}

// After the episode: its guide leaves, the home place's chain and pool B's leads close, and a
// place of set 1 that was still closed opens with its first entry.
void after_190() {
    attr_set(1097, ATTR_ACTIVE, 0);
    cal_close(cal_place(0, 0, 0));
    cal_close(cal_place(0, 0, 2));
    cal_close(cal_pool_b(10));
    cal_empty(cal_pool_b(2));
    // Only a closed place is touched, so one the player already has keeps its entries as they are.
    // With place 2 closed and place 3 open, entry 0 of place 2 opens and its button appears, and
    // place 3 is left alone.
    if (cal_place_button_on(2, 1) == 0) {
        cal_open(cal_place(1, 2, 0));
        cal_place_button(2, 1, 1);
    }
    if (cal_place_button_on(3, 1) == 0) {
        cal_open(cal_place(1, 3, 0));
        cal_place_button(3, 1, 1);
    }
}

constexpr CalLine FLAG2_190[] = {{.text = 14504_t, .to = 14510_t, .right = {30_p}}};
constexpr CalLine FLAG1_190[] = {{.text = 14511_t, .to = 14512_t, .right = {40_p}}};
void flag1_190(bool) {
    mood_add(3);
    affection_add(205, 5);
}
// There is no LAUNCH_OTHER case, so a flag 98 that is neither 1 nor 2 plays no lines and changes
// nothing.
constexpr LauncherOutcome OUTCOMES_190[] = {
    {2, FLAG2_190, nullptr},
    {1, FLAG1_190, flag1_190},
};

// ---- Slot 196 (after 95) ---------------------------------------------------------------------

constexpr CalLine INTRO_196[] = {{.text = 61499_t, .right = {CAL_NOBODY}}};

// ---- Slot 222 (after 100) --------------------------------------------------------------------

constexpr CalLine INTRO_222[] = {
    {.backdrop = 60400_pic, .text = 59400_t, .to = 59403_t, .right = {30_p}},
    {.travel = true,
     .backdrop = 60402_pic,
     .text = 59404_t,
     .to = 59406_t,
     .right = {40_p},
     .left = {CAL_NOBODY}},
    {.text = 59407_t, .right = {40_p}},
    {.text = 59410_t, .to = 59411_t, .right = {40_p}},
};
// Reached through `row_scene`, which skips it when a game was loaded during the scene.
void after_222() {
    attr_set(469, ATTR_ACTIVE, 0);
}
// The outing that the episode's friendship opens.
void last_222() {
    // Runs as the row's `last` step, after `cal_launch` has returned, and not at all when a game
    // was loaded. It tests flag 82, whereas `episode_outcome_222` goes by flag 84.
    if (story_flag(82) == 1) cal_open(cal_pool_a(11));
}

// ---- Slot 044 (after 112) --------------------------------------------------------------------

bool intro_044() {
    cal_lines({
        {.backdrop = 60402_pic, .text = 16200_t, .to = 16203_t, .right = {40_p}, .left = {30_p}},
        {.text = 16204_t, .right = {40_p}},
        {.text = 16205_t, .right = {40_p}, .left = {30_p}},
    });
    // Too little affection puts the episode off: handler 158 is scheduled after 114, the place
    // closes, and the turn is spent here by hand because the intro returns false.
    if (affection_of(203) < LAUNCH_044_AFFECTION) {
        cal_lines({{.text = 16207_t, .to = 16209_t, .right = {40_p}, .left = {30_p}}});
        cal_schedule_after(114, 158);
        cal_place_button(1, 0, 0);
        cal_turns(1);
        return false;
    }
    cal_lines({
        {.text = 16206_t, .right = {40_p}, .left = {30_p}},
        {.text = 16208_t, .to = 16209_t, .right = {40_p}, .left = {30_p}},
        {.text = 14574_t, .right = {40_p}, .left = {30_p}},
    });
    // The items are handed over only on the way into the episode; the branch that puts it off
    // returns before this.
    inv_add(1250, 3);
    inv_add(1254, 3);
    return true;
}

constexpr CalLine SUCCESS_044[] = {
    {.text = 14571_t, .to = 14572_t, .right = {40_p}, .left = {30_p}},
    {.text = 14573_t, .right = {40_p}},
    {.text = 14575_t, .right = {40_p}},
};
constexpr CalLine FAILURE_044[] = {
    {.text = 14569_t, .to = 14570_t, .right = {40_p}, .left = {30_p}},
};
void success_044(bool) {
    affection_add(205, 5);
    fame_add(30);
    album_add(10);
}
void failure_044(bool) {
    affection_add(205, -5);
}
constexpr LauncherOutcome OUTCOMES_044[] = {
    {1, SUCCESS_044, success_044},
    {LAUNCH_OTHER, FAILURE_044, failure_044},
};

// ---- Slot 193 (after 120) --------------------------------------------------------------------

constexpr CalLine INTRO_193[] = {
    {.text = 59500_t, .to = 59501_t, .right = {30_p}},
    {.backdrop = 60402_pic, .text = 59505_t, .to = 59507_t, .right = {40_p}, .left = {30_p}},
    {.text = 59534_t, .right = {40_p}, .left = {30_p}},
    {.text = 59508_t, .right = {40_p}, .left = {20_p}},
    {.text = 59509_t, .right = {40_p}},
    {.text = 59511_t, .to = 59512_t, .right = {40_p}},
};
constexpr CalLine HEAD_193[] = {{.show = true, .text = 14540_t, .right = {40_p}}};
constexpr CalLine SUCCESS_193[] = {
    {.text = 14541_t, .to = 14542_t, .right = {40_p}},
    {.text = 14543_t, .to = 14544_t, .right = {30_p}},
    {.text = 14545_t, .right = {20_p}},
    {.text = 14546_t, .right = {40_p}, .left = {CAL_NOBODY}},
    {.text = 14547_t, .right = {40_p}, .left = {30_p}},
};
constexpr CalLine FAILURE_193[] = {{.text = 14548_t, .to = 14550_t, .right = {40_p}}};
void success_193(bool) {
    affection_add(205, 10);
    fame_add(40);
    album_add(8);
}
constexpr LauncherOutcome OUTCOMES_193[] = {
    {1, SUCCESS_193, success_193},
    {LAUNCH_OTHER, FAILURE_193, nullptr},
};

// ---- Slot 203 (after 130) --------------------------------------------------------------------

bool intro_203() {
    // Below the threshold the intro ends without a line and without using a turn. Declining the
    // question further down is different: it plays a reply and costs one turn.
    if (affection_of(71) < LAUNCH_203_AFFECTION) return false;
    const s32 answer = cal_lines({
        {.backdrop = 60407_pic,
         .text = 56760_t,
         .to = 56764_t,
         .right = {145_p},
         .choose = {56765_t, 56766_t}},
    });
    if (answer == 0) return true;
    cal_lines({{.text = 56771_t, .right = {145_p}}});
    cal_turns(1);
    return false;
}
constexpr CalLine HURT_203[] = {{.text = 57006_t, .right = {CAL_NOBODY}}};
constexpr CalLine WELL_203[] = {{.text = 57007_t, .right = {CAL_NOBODY}}};
void hurt_203(bool) {
    // `cal_injury` has to come first, because the summary shown is the object it was given.
    CalSummary sum;
    cal_injury(sum);
    cal_summary_show(sum);
}
constexpr LauncherOutcome OUTCOMES_203[] = {
    {2, HURT_203, hurt_203},
    {LAUNCH_OTHER, WELL_203, nullptr},
};

// ---- Slot 194 (after 135) --------------------------------------------------------------------

bool intro_194() {
    const s32 answer = cal_lines({
        {.text = 59650_t, .to = 59651_t, .right = {20_p}, .choose = {59652_t, 59653_t}},
    });
    if (answer == 0 && affection_of(204) >= LAUNCH_194_AFFECTION) {
        cal_lines({{.text = 14554_t, .right = {20_p}}});
        return true;
    }
    if (answer == 0) cal_lines({{.text = 14555_t, .right = {20_p}}});
    cal_schedule_after(137, 157);
    cal_place_button(2, 0, 0);
    return false;
}
constexpr CalLine FAILURE_194[] = {{.text = 14561_t, .to = 14562_t, .right = {20_p}}};
void failure_194(bool) {
    affection_add(204, -5);
}
// Success (flag 1) plays nothing after the fade.
constexpr LauncherOutcome OUTCOMES_194[] = {
    {1, {}, nullptr},
    {LAUNCH_OTHER, FAILURE_194, failure_194},
};

// ---- Slot 191 (after 155) --------------------------------------------------------------------

bool intro_191() {
    const s32 answer = cal_lines({
        {.text = 61297_t, .right = {CAL_NOBODY}, .choose = {61298_t, 61299_t}},
    });
    return answer == 0;
}

constexpr CalLine OUTCOME1_191[] = {{.text = 14522_t, .right = {CAL_NOBODY}}};
constexpr CalLine OUTCOME2_191[] = {{.text = 14523_t, .right = {CAL_NOBODY}}};
constexpr CalLine OUTCOME3_191[] = {{.text = 14524_t, .right = {CAL_NOBODY}}};
constexpr CalLine OUTCOME4_191[] = {{.text = 14531_t, .right = {CAL_NOBODY}}};
constexpr CalLine OUTCOME5_191[] = {{.text = 14525_t, .right = {CAL_NOBODY}}};
constexpr CalLine OUTCOME6_191[] = {{.text = 14526_t, .right = {CAL_NOBODY}}};
void outcome1_191(bool) {
    mood_add(3);
}
void outcome2_191(bool) {
    roster_grow(55, 20);
    roster_grow(77, 10);
}
void outcome3_191(bool) {
    roster_grow(68, 10);
}
// The relic is handed over; a skilled protagonist reads it and learns from it.
void outcome6_191(bool) {
    if (player_record.skill[LAUNCH_191_SKILL] < LAUNCH_191_SKILL_MIN) {
        cal_lines({{.text = 14527_t, .right = {CAL_NOBODY}}});
        inv_remove(2100, 1);
        return;
    }
    cal_lines({{.text = 14527_t, .to = 14530_t, .right = {CAL_NOBODY}}});
    inv_remove(2100, 1);
    known_add(0, 52);
    fame_add(30);
    album_add(17);
}
// This table is not attached to the slot's row; `episode_outcome_191` plays it with flag 91. A
// value outside 1..6 does nothing, as there is no LAUNCH_OTHER case.
constexpr LauncherOutcome OUTCOMES_191[] = {
    {1, OUTCOME1_191, outcome1_191}, {2, OUTCOME2_191, outcome2_191},
    {3, OUTCOME3_191, outcome3_191}, {4, OUTCOME4_191, nullptr},
    {5, OUTCOME5_191, nullptr},      {6, OUTCOME6_191, outcome6_191},
};

// ---- Slot 197 (after 165) --------------------------------------------------------------------

bool intro_197() {
    cal_lines({{.backdrop = 60402_pic, .text = 60960_t, .to = 60965_t, .right = {40_p}}});
    cal_empty(cal_pool_a(12));
    return true;
}

// ---- Slot 129 (after 185) --------------------------------------------------------------------

bool intro_129() {
    // 0 means no episode. Flag 7 at 1 is tested first and leads to variant 2 without a question,
    // even if flag 6 is 1 as well. Flag 7 at 2, or flag 6 at 1, asks the player, and only answer 0
    // gives variant 1. In all other cases the intro returns false.
    s32 variant = 0;
    if (story_flag(7) == 1) {
        cal_lines({{.text = 57296_t, .right = {CAL_NOBODY}}});
        variant = 2;
    } else if (story_flag(7) == 2 || story_flag(6) == 1) {
        const s32 answer = cal_lines({
            {.text = 57297_t, .right = {CAL_NOBODY}, .choose = {57298_t, 57299_t}},
        });
        if (answer == 0) variant = 1;
    }
    if (variant == 0) return false;
    // Stored before the episode so that a game saved inside it resumes the same variant.
    story_flag(99) = variant;
    if (variant == 1) {
        // The picker takes the ids as eight separate arguments, so the table must hold at least
        // eight.
        const s32* x = LAUNCH_129_EXCLUDED;
        companion_picker(x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7]);
    }
    return true;
}
LauncherScene scene_of_129() {
    // Cleared just before the scene starts, so that a click left over from the question or the
    // picker is not taken as input by the episode.
    mouse_buttons = 0;
    return story_flag(99) == 1 ? scene_play_129_1 : scene_play_129_2;
}
// 1: variant 1 succeeded, 2: variant 2 succeeded, 0: neither.
s32 outcome_129() {
    if (story_flag(99) == 1) return story_flag(93) == 2 ? 1 : 0;
    return story_flag(94) == 2 ? 2 : 0;
}
constexpr CalLine VARIANT1_129[] = {{.text = 14521_t, .right = {CAL_NOBODY}}};
constexpr CalLine VARIANT2_129[] = {{.text = 14520_t, .right = {CAL_NOBODY}}};
constexpr LauncherOutcome OUTCOMES_129[] = {
    {1, VARIANT1_129, nullptr},
    {2, VARIANT2_129, nullptr},
};

// ---- Slot 135 (after 195) --------------------------------------------------------------------

bool intro_135() {
    const s32 answer = cal_lines({
        {.text = 58037_t, .right = {CAL_NOBODY}, .choose = {58038_t, 58039_t}},
    });
    // Refusing ends here, before the picker opens, and leaves no trace: no turn is used and
    // nothing is scheduled.
    if (answer != 0) return false;
    const s32* x = LAUNCH_135_EXCLUDED;
    companion_picker(x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7]);
    return true;
}
constexpr CalLine FLAG1_135[] = {{.text = 16663_t, .right = {CAL_NOBODY}}};
constexpr CalLine FLAG3_135[] = {{.text = 16664_t, .right = {CAL_NOBODY}}};
constexpr CalLine FLAG2_135[] = {
    {.text = 58110_t, .right = {CAL_NOBODY}}, {.text = 58111_t, .right = {30_p}},
    {.text = 58112_t, .right = {CAL_NOBODY}}, {.text = 58113_t, .right = {30_p}},
    {.text = 58114_t, .right = {CAL_NOBODY}}, {.text = 58115_t, .right = {30_p}},
    {.text = 58116_t, .right = {CAL_NOBODY}},
};
void flag1_135(bool) {
    fame_add(30);
}
void flag3_135(bool) {
    chivalry_add(-20);
}
void flag2_135(bool) {
    mood_add(-3);
}
// Flag 81 selects the case by value, so the order of the entries does not matter. Any value other
// than 1, 2 or 3 plays nothing.
constexpr LauncherOutcome OUTCOMES_135[] = {
    {1, FLAG1_135, flag1_135},
    {3, FLAG3_135, flag3_135},
    {2, FLAG2_135, flag2_135},
};

// ---- Slot 198 (after 233) --------------------------------------------------------------------

constexpr CalLine INTRO_198[] = {
    {.backdrop = 60402_pic, .text = 61930_t, .to = 61937_t, .right = {40_p}},
};

// ---- The table -------------------------------------------------------------------------------

constexpr LauncherRow ROWS[] = {
    {.slot = 221,
     .intro_lines = INTRO_221,
     .scene = scene_play_221,
     .head = HEAD_221,
     .turns = 1,
     .order = CalEndOrder::OutroFirst},
    {.slot = 192,
     .intro = intro_192,
     .scene = scene_play_192,
     .head = HEAD_192,
     .flag = 96,
     .outcomes = OUTCOMES_192,
     .turns = 3},
    {.slot = 190,
     .intro = intro_190,
     .scene = scene_play_190,
     .after = after_190,
     .flag = 98,
     .outcomes = OUTCOMES_190,
     .turns = 3},
    {.slot = 196,
     .intro_lines = INTRO_196,
     .scene = scene_play_196,
     .fade = LauncherFade::None,
     .turns = 1},
    {.slot = 222,
     .intro_lines = INTRO_222,
     .scene = scene_play_222,
     .after = after_222,
     .outro = episode_outcome_222,
     .turns = 3,
     .last = last_222},
    {.slot = 44,
     .intro = intro_044,
     .scene = scene_play_044,
     .fade = LauncherFade::NotOnResume,
     .flag = 88,
     .outcomes = OUTCOMES_044,
     .turns = 3},
    {.slot = 193,
     .intro_lines = INTRO_193,
     .scene = scene_play_193,
     .head = HEAD_193,
     .head_skipped_on_resume = true,
     .flag = 90,
     .outcomes = OUTCOMES_193,
     .turns = 3},
    {.slot = 203,
     .intro = intro_203,
     .scene = scene_play_203,
     .fade = LauncherFade::NotOnResume,
     .flag = 17,
     .outcomes = OUTCOMES_203,
     .turns = 3},
    {.slot = 194,
     .intro = intro_194,
     .scene = scene_play_194,
     .flag = 89,
     .outcomes = OUTCOMES_194,
     .turns = 3},
    {.slot = 191,
     .intro = intro_191,
     .scene = scene_play_191,
     .outro = episode_outcome_191,
     .turns = 2,
     .order = CalEndOrder::OutroFirstUnlessResumed},
    {.slot = 197,
     .intro = intro_197,
     .scene = scene_play_197,
     .fade = LauncherFade::None,
     .turns = 3},
    {.slot = 129,
     .intro = intro_129,
     .scene_of = scene_of_129,
     .outcome = outcome_129,
     .outcomes = OUTCOMES_129,
     .turns = 3},
    {.slot = 135,
     .intro = intro_135,
     .scene = scene_play_135,
     .flag = 81,
     .outcomes = OUTCOMES_135,
     .turns = 3,
     .order = CalEndOrder::EndAfterFadeUnlessResumed},
    {.slot = 198,
     .intro_lines = INTRO_198,
     .scene = scene_play_198,
     .outro = route_three_outcome,
     .turns = 1},
};

// ---- The protocol's callbacks ------------------------------------------------------------------

bool row_intro() {
    // The pointer is used unchecked; `launcher_run` sets it before `cal_launch` can call back.
    const LauncherRow& r = *calendar_run.launcher_running;
    // A row's own intro function takes precedence over `intro_lines`. Plain lines cannot decline,
    // so such a row always goes on to its scene.
    if (r.intro != nullptr) return r.intro();
    cal_lines(r.intro_lines);
    return true;
}

// `scene_of` takes precedence over `scene` and is asked only now, after the intro, so it can
// depend on what the intro stored, as slot 129 does with flag 99.
void row_scene() {
    const LauncherRow& r = *calendar_run.launcher_running;
    launcher_scene_seam(r.scene_of != nullptr ? r.scene_of() : r.scene);
    // After a load the player's state is that of the loaded game, so the changes belonging to the
    // episode just left must not be applied to it.
    if (!cal_loaded() && r.after != nullptr) r.after();
}

// Fades if the row asks for it, then either hands over to the row's own outro or plays the head
// followed by the outcome that matches the episode's result.
void row_outro(bool resumed) {
    const LauncherRow& r = *calendar_run.launcher_running;
    // The frame fades before the end of turn in that order; the outro then starts on the faded
    // screen.
    const bool faded = r.order == CalEndOrder::EndAfterFadeUnlessResumed && !resumed;
    // `faded` prevents a second fade for a row whose order has already faded the frame before the
    // end of turn. A resumed game did not go through that, so the row's fade setting decides
    // there; NotOnResume leaves the fade out.
    if (!faded &&
        (r.fade == LauncherFade::Always || (r.fade == LauncherFade::NotOnResume && !resumed)))
        fade_out();
    // A row with its own outro ignores its head, flag and outcomes, and the outro is not told
    // whether the game was resumed.
    if (r.outro != nullptr) {
        r.outro();
        return;
    }
    // Exactly one line has to bring up the screen: the head, or the first outcome line when no
    // head plays. For slot 193 with flag 90 at 1, a fresh run shows with 14540 and goes on to
    // 14541, while a resumed one skips 14540 and 14541 is the line that shows.
    const bool head = !r.head.empty() && !(resumed && r.head_skipped_on_resume);
    if (head) cal_lines(r.head);
    // An outcome function wins over the flag. A negative flag means the row has none, and the
    // value is then 0.
    const s32 value = r.outcome != nullptr ? r.outcome() : r.flag >= 0 ? story_flag(r.flag) : 0;
    launcher_play_outcome(r.outcomes, value, !head, resumed);
}

} // namespace

// `row_scene` starts every scene through this object, so replacing what it calls replaces the
// scenes of all rows at once.
Seam<void(LauncherScene scene)> launcher_scene_seam{"launcher_scene_seam", call_scene};

std::span<const LauncherRow> launcher_rows() {
    return ROWS;
}

// Null for a slot without a row. The result points into the constant table and stays valid for the
// whole run.
const LauncherRow* launcher_row(s32 slot) {
    for (const LauncherRow& r : ROWS)
        if (r.slot == slot) return &r;
    return nullptr;
}

// Looks for an exact match first and only then for LAUNCH_OTHER, so the catch-all may stand
// anywhere in the table. With cases 1 and LAUNCH_OTHER, value 1 takes the first and value 0 or 2
// the second.
void launcher_play_outcome(std::span<const LauncherOutcome> cases, s32 value, bool show_first,
                           bool resumed) {
    const LauncherOutcome* hit = nullptr;
    // The loop does not stop at a hit, so of two cases with the same value the later one would
    // win.
    for (const LauncherOutcome& c : cases)
        if (c.value == value) hit = &c;
    if (hit == nullptr)
        for (const LauncherOutcome& c : cases)
            if (c.value == LAUNCH_OTHER) hit = &c;
    // Without a match and without a catch-all, neither lines nor effects happen.
    if (hit == nullptr) return;
    if (!hit->lines.empty()) {
        // The tables are constant, so `show` is changed on a copy of the first line, overriding
        // whatever the table says. The rest are played from the table; for a one-line outcome that
        // second span is empty.
        CalLine first = hit->lines.front();
        first.show = show_first;
        cal_lines({first});
        cal_lines(hit->lines.subspan(1));
    }
    // Effects come after the lines and also run for a case that has no lines.
    if (hit->effects != nullptr) hit->effects(resumed);
}

// Keeps the previous row and puts it back at the end, so a launch started inside another one does
// not leave the outer callbacks with the wrong row. Only a pointer to `row` is stored, so it must
// outlive the call.
CalLaunch launcher_run(const LauncherRow& row) {
    const LauncherRow* outer = calendar_run.launcher_running;
    calendar_run.launcher_running = &row;
    // LauncherFade::None drops the whole outro, not just the fade: slots 196 and 197 get no outro
    // callback, so a head or outcomes added to such a row would not be played.
    const bool has_outro = row.fade != LauncherFade::None;
    const CalLauncher l = {.intro = row_intro,
                           .scene = row_scene,
                           .outro = has_outro ? row_outro : nullptr,
                           .turns = row.turns,
                           .order = row.order};
    const CalLaunch result = cal_launch(l);
    // A loaded game keeps its own entries: the last step belongs to the episode that was left.
    if (result != CalLaunch::Loaded && row.last != nullptr) row.last();
    // Restored only after `last`, which therefore still sees this row as the running one.
    calendar_run.launcher_running = outer;
    return result;
}

// ---- Outcome routines --------------------------------------------------------------------------

void episode_outcome_191() {
    // Passes false for `resumed` because a row's `outro` receives no such argument; none of the
    // effects in this table uses it.
    launcher_play_outcome(OUTCOMES_191, story_flag(91), true, false);
}

// The flag is read once, before any line plays, so the friendly lines, the album entry and the
// affection at the end all follow the same answer.
void episode_outcome_222() {
    const bool friends = story_flag(84) == 1;
    cal_lines({
        {.show = true, .text = 16620_t, .right = {CAL_NOBODY}},
        {.text = 16621_t, .to = 16625_t, .right = {40_p}},
    });
    if (friends) {
        cal_lines({{.text = 16626_t, .to = 16632_t, .right = {40_p}}});
        album_add(7);
    } else {
        cal_lines({{.text = 16642_t, .right = {40_p}}});
    }
    cal_lines({{.text = 16633_t, .to = 16641_t, .right = {40_p}}});
    if (friends) affection_add(205, 5);
}

// Has two endings. With flag 80 at LAUNCH_CALENDAR_GOES_ON a few lines play and control returns to
// the calendar; any other value plays the long farewell and launches the open world on route
// three.
void route_three_outcome() {
    if (story_flag(80) == LAUNCH_CALENDAR_GOES_ON) {
        cal_lines({{.show = true, .text = 62174_t, .to = 62179_t, .right = {40_p}}});
        return;
    }
    cal_lines({
        {.show = true, .text = 62030_t, .to = 62033_t, .right = {40_p}},
        {.text = 62035_t, .to = 62040_t, .right = {40_p}},
        {.text = 62042_t, .to = 62044_t, .right = {40_p}},
        {.text = 62046_t, .to = 62048_t, .right = {40_p}},
    });
    // The piece plays without becoming the stored track.
    mssw_play_music(10033, 0);
    cal_lines({
        {.text = 62049_t, .right = {40_p}, .left = {7_p}},
        {.text = 62050_t, .right = {40_p}, .left = {30_p}},
        {.text = 62051_t, .right = {40_p}},
        {.text = 62052_t, .to = 62054_t, .right = {40_p}, .left = {30_p}},
        {.text = 62055_t, .to = 62060_t, .right = {40_p}},
        {.text = 62061_t, .right = {CAL_NOBODY}},
        {.travel = true, .backdrop = 60406_pic, .text = 62062_t, .to = 62066_t, .right = {30_p}},
        {.text = 62067_t, .right = {20_p}},
        {.text = 62068_t, .to = 62069_t, .right = {CAL_NOBODY}},
        {.travel = true},
    });
    mssw_play_music(10065, 1);
    cal_lines({
        {.backdrop = 60423_pic, .text = 62070_t, .to = 62071_t, .right = {CAL_NOBODY}},
        {.text = 62072_t, .to = 62099_t, .right = {197_p, 194_p}},
    });
    // The route is stored before the launch and passed to it as well, so the story flag and the
    // argument agree when the open world starts.
    player_record.story_flags[STORY_ROUTE] = LAUNCH_ROUTE_THREE;
    launch(EPISODE_OPEN_WORLD, {LAUNCH_ROUTE_THREE});
}

// ---- Slots -------------------------------------------------------------------------------------

namespace {
// Ignores an unknown slot, and drops the launch result because the handlers return nothing.
void run_slot(s32 slot) {
    if (const LauncherRow* r = launcher_row(slot)) launcher_run(*r);
}
} // namespace

// The handlers take no arguments, so each carries its slot number in its body. The number must
// agree in three places: the row in ROWS, the call here and the entry in SLOTS.
void calendar_event_044() {
    run_slot(44);
}
void calendar_event_129() {
    run_slot(129);
}
void calendar_event_135() {
    run_slot(135);
}
void calendar_event_190() {
    run_slot(190);
}
void calendar_event_191() {
    run_slot(191);
}
void calendar_event_192() {
    run_slot(192);
}
void calendar_event_193() {
    run_slot(193);
}
void calendar_event_194() {
    run_slot(194);
}
void calendar_event_196() {
    run_slot(196);
}
void calendar_event_197() {
    run_slot(197);
}
void calendar_event_198() {
    run_slot(198);
}
void calendar_event_203() {
    run_slot(203);
}
void calendar_event_221() {
    run_slot(221);
}
void calendar_event_222() {
    run_slot(222);
}

namespace {
// A row in ROWS alone is not enough: `register_launchers` installs only the handlers listed here.
constexpr CalendarSlot SLOTS[] = {
    {44, calendar_event_044},  {129, calendar_event_129}, {135, calendar_event_135},
    {190, calendar_event_190}, {191, calendar_event_191}, {192, calendar_event_192},
    {193, calendar_event_193}, {194, calendar_event_194}, {196, calendar_event_196},
    {197, calendar_event_197}, {198, calendar_event_198}, {203, calendar_event_203},
    {221, calendar_event_221}, {222, calendar_event_222},
};
} // namespace

std::span<const CalendarSlot> launchers_slots() {
    return SLOTS;
}

// Installs the same table that `launchers_slots` hands out, under this module's owner name.
void register_launchers() {
    calendar_install(SLOTS, LAUNCHERS_OWNER);
}
