// The handlers of pool B.
#include "calendar/pool_b_events.h"

#include "calendar/event_pools.h"
#include "calendar/frame.h"
#include "calendar/pool_routines.h"
#include "data/battle_tables.h"
#include "data/roster.h"
#include "engine/dialog.h"
#include "game/adjust.h"
#include "game/hub.h"
#include "game/hub_dialog.h"
#include "game/inventory.h"
#include "game/launch.h"
#include "game/player.h"
#include "game/roster_rules.h"
#include "game/scenes.h"

using namespace cal_literals;

namespace {

// Plays the story scenes of pool B, one handler per slot. A handler shows its rows with cal_lines,
// which returns the chosen option counted from 0, then branches into fights, minigames or further
// lines and books the outcome in flags, fame, affection, mood, money and items. Story flags carry
// results from one scene to later ones. After a fight that was not won, several scenes collect the
// injury in a CalSummary and then show it. Apart from 204 and 205, which hand over to
// light_ring_battle, a scene played to its end calls pool_switch with its own number.
constexpr CalPicture POOL_B_BACKDROP = 60423_pic;

// meet(p, a / n): a stranger becomes an acquaintance with bonus a; someone met gains n affection.
void meet(s32 person, s32 bonus, s32 affection) {
    // The two amounts are alternatives and are not added up: meet(81, 35, -10) enters a stranger
    // with 35, but takes 10 from someone already known.
    if (acquaint_has(person) == 0)
        acquaint_add(person, bonus);
    else
        affection_add(person, affection);
}

// A lesson: the lines and the choice again for as long as the second option is taken.
void lesson(const CalLine& lines, const CalLine& ask) {
    // Both rows are built once and replayed together, so the second option brings back the whole
    // explanation and not just the question. Option 0 ends the loop.
    const CalLine rows[] = {lines, ask};
    while (cal_lines(rows) == 1) {
    }
}

// Returns a reference, so an assignment such as flag(3) = 2 writes straight into the player
// record. The index is not checked; callers pass constants.
s32& flag(s32 n) {
    return player_record.story_flags[n];
}

} // namespace

// Flag 3 records how the scene ended: 2 when the first option avoids the fight, 1 when battle 2 is
// won, 0 when it is fought and not won.
void calendar_event_119() {
    CalSummary sum;
    const s32 a = cal_lines({
        {.backdrop = POOL_B_BACKDROP, .text = 31018_t},
        {.travel = true, .text = 31020_t, .to = 31021_t},
        {.sound = 671_snd, .text = 31022_t, .to = 31024_t, .right = {95_p}, .left = {CAL_NOBODY}},
        {.choose = {31025_t, 31026_t}},
    });
    if (a == 0) {
        cal_lines({
            {.text = 31027_t},
            {.sound = 667_snd,
             .text = 31029_t,
             .to = 31030_t,
             .right = {95_p},
             .left = {CAL_NOBODY}},
            {.travel = true, .backdrop = 60407_pic, .text = 31031_t},
        });
        mood_add(-1);
        flag(3) = 2;
    } else {
        cal_lines({
            {.text = 31032_t, .to = 31037_t, .right = {95_p}, .left = {CAL_NOBODY}},
            {.sound = 668_snd, .travel = true},
            {.sound = 669_snd,
             .text = 31038_t,
             .to = 31041_t,
             .right = {95_p},
             .left = {CAL_NOBODY}},
            {.sound = 670_snd, .text = 31042_t, .to = 31043_t, .right = {95_p}},
        });
        // Any result that cal_won does not accept takes the other branch, with the injury and no
        // fame.
        if (cal_won(cal_battle(2))) {
            cal_lines({{.text = 31044_t, .to = 31045_t, .right = {95_p}}});
            flag(3) = 1;
            fame_add(10);
            roster_grow(105, 10);
        } else {
            cal_lines({
                {.text = 31049_t, .right = {95_p}, .left = {CAL_NOBODY}},
                {.text = 31051_t, .to = 31054_t, .right = {95_p}, .left = {CAL_NOBODY}},
                {.travel = true, .text = 31055_t, .to = 31057_t},
            });
            flag(3) = 0;
            // The injury has to be entered in the summary before the summary is shown.
            cal_injury(sum);
            cal_summary_show(sum);
        }
        // Stands inside the second option because the first one has no fight to recover from.
        heal_full(0, 105);
    }
    pool_switch(119);
}

// Flag 13 records the outcome of battle 10: 1 for a win, 2 otherwise. The first option skips the
// fight and leaves the flag as it was. Flag 12, read here but not written, selects the lines
// before the fight.
void calendar_event_132() {
    CalSummary sum;
    const s32 a = cal_lines({
        {.backdrop = POOL_B_BACKDROP, .text = 30288_t},
        {.text = 30289_t,
         .to = 30295_t,
         .right = {350_p, 355_p},
         .left = {371_p, 417_p, 365_p, 376_p}},
        {.choose = {30296_t, 30297_t}},
    });
    if (a == 0) {
        cal_lines({
            {.sound = 688_snd,
             .travel = true,
             .text = 30298_t,
             .to = 30301_t,
             .left = {371_p, 367_p, 417_p, 376_p}},
            {.text = 30302_t, .to = 30303_t, .right = {355_p}, .left = {CAL_NOBODY, 350_p}},
            {.travel = true, .text = 30304_t},
        });
    } else {
        cal_lines({{.text = 30305_t}});
        constexpr CalCast PAIR = {350_p, 355_p};
        // The flag changes the talk and nothing else; the same battle follows in every case.
        switch (flag(12)) {
        case 0:
            cal_lines({{.text = 30306_t, .to = 30311_t, .right = PAIR, .left = {370_p}}});
            break;
        case 1:
            cal_lines({{.text = 30272_t, .to = 30274_t, .right = PAIR}});
            break;
        case 2:
            cal_lines({{.text = 30275_t, .to = 30277_t, .right = PAIR}});
            break;
        default:
            break; // any other value: no lines before the fight
        }
        if (cal_won(cal_battle(10))) {
            cal_lines({{.text = 30314_t,
                        .to = 30354_t,
                        .right = {350_p, 372_p, 377_p, 368_p, 418_p, 370_p, 365_p, 375_p, 415_p}}});
            flag(13) = 1;
            mood_add(1);
            fame_add(10);
            // The follow-up is scheduled after a win alone; the other two ways through the scene
            // leave the schedule untouched.
            cal_schedule_before(109, 133);
        } else {
            cal_lines({{.backdrop = 60407_pic, .text = 30313_t}});
            flag(13) = 2;
            cal_injury(sum);
            cal_summary_show(sum);
        }
    }
    // Runs on all paths, including the one without a fight.
    heal_full(0, 108, 123);
    pool_switch(132);
}

void calendar_event_138() {
    cal_lines({
        {.backdrop = POOL_B_BACKDROP, .text = 60140_t, .to = 60143_t, .right = {85_p}},
        {.travel = true,
         .backdrop = 60427_pic,
         .text = 60150_t,
         .to = 60153_t,
         .right = {380_p},
         .left = {85_p}},
        {.text = 60158_t, .right = {380_p}, .left = {85_p}},
        {.text = 60154_t, .to = 60155_t, .right = {380_p}, .left = {85_p}},
    });
    const PlayerRecord& p = player_record;
    // All five conditions must hold together. The turn limit is strict and the skill limit is not:
    // turn 65 fails and 66 passes, while a skill of exactly 70 is enough.
    const bool ready = hub_block.calendar_turn > 65 && inv_has(1230) && inv_has(1232) &&
                       inv_has(1234) && p.skill[14] >= 70;
    if (ready) {
        cal_lines({
            {.text = 60170_t, .to = 60171_t, .right = {380_p}},
            {.travel = true, .text = 60172_t, .to = 60175_t, .right = {380_p}, .left = {85_p}},
            {.text = 60176_t},
        });
        flag(74) = 1;
        // Takes one of each item that the condition above has just found, so none of the three
        // removals can meet a missing item. When the condition fails, nothing is taken.
        for (s32 item : {1230, 1232, 1234}) inv_remove(item, 1);
    } else {
        cal_lines({{.text = 60160_t, .to = 60162_t, .right = {380_p}}});
        flag(14) = 1;
    }
    pool_switch(138);
}

// The first option leads to a lesson and an extra pool_switch with POOL_ONWARD; the second gives
// five of item 1881 instead. Both then reach the plain pool_switch at the end.
void calendar_event_139() {
    const s32 a = cal_lines({
        {.backdrop = POOL_B_BACKDROP, .text = 56199_t},
        {.text = 56200_t, .to = 56203_t, .right = {335_p}, .left = {80_p}},
        {.choose = {56204_t, 56205_t}},
    });
    if (a == 0) {
        constexpr CalCast PAIR = {80_p, 335_p};
        cal_lines({
            {.text = 56210_t},
            {.text = 56211_t, .to = 56217_t, .right = {80_p}, .left = {335_p}},
            {.text = 56220_t},
            {.travel = true, .text = 56221_t},
            {.travel = true, .text = 56222_t, .to = 56227_t, .right = PAIR},
            {.text = 56229_t, .right = PAIR},
            {.text = 56232_t, .to = 56233_t, .right = PAIR},
        });
        // Texts 56180 to 56185 come back for as long as the second option is taken. The onward
        // switch waits until the player has left this loop.
        lesson({.text = 56180_t, .to = 56185_t, .right = {335_p}}, {.choose = {56234_t, 56235_t}});
        pool_switch(139, POOL_ONWARD);
    } else {
        cal_lines({
            {.text = 56274_t, .to = 56279_t, .right = {335_p}},
            {.travel = true},
            {.sound = 688_snd, .text = 56280_t},
            {.travel = true},
            {.sound = 688_snd, .text = 56281_t, .right = {335_p}},
            {.text = 56283_t, .right = {335_p}},
            {.text = 56290_t, .to = 56291_t, .right = {80_p}},
            {.text = 56296_t, .right = {80_p}},
        });
        inv_add(1881, 5);
    }
    pool_switch(139);
}

// The scene has one outcome: the choice inside the lesson decides how often the explanation is
// heard, and nothing of it is stored.
void calendar_event_140() {
    cal_lines({
        {.backdrop = POOL_B_BACKDROP,
         .text = 56320_t,
         .to = 56323_t,
         .right = {335_p},
         .left = {CAL_NOBODY}},
        {.text = 56325_t, .right = {335_p}, .left = {CAL_NOBODY}},
    });
    lesson({.text = 56310_t, .to = 56313_t, .right = {335_p}}, {.choose = {56327_t, 56328_t}});
    cal_lines({{.text = 56330_t, .to = 56332_t, .right = {335_p}, .left = {CAL_NOBODY}}});
    pool_switch(140);
}

// Built like slot 140: opening lines, a repeatable lesson, closing lines and the switch, with no
// lasting effect from the choice.
void calendar_event_141() {
    cal_lines({
        {.backdrop = POOL_B_BACKDROP,
         .text = 56340_t,
         .to = 56343_t,
         .right = {335_p},
         .left = {CAL_NOBODY}},
        {.text = 56350_t, .right = {335_p}, .left = {CAL_NOBODY}},
    });
    lesson({.text = 56345_t, .to = 56346_t, .right = {335_p}}, {.choose = {56352_t, 56353_t}});
    cal_lines({{.text = 56354_t, .to = 56355_t, .right = {335_p}, .left = {CAL_NOBODY}}});
    pool_switch(141);
}

namespace {

// The aiming tools: an item of 2210..2219 and item 2200.
bool aiming_tools() {
    // Both parts are needed: one item of the range is enough, but without item 2200 it does not
    // count.
    return inv_has_range(2210, 2219) && inv_has(2200);
}

bool has_bait_set() {
    return inv_has(1212) && inv_has(1211) && inv_has(1221);
}

} // namespace

// The scene is a chain of checks: the tools, the result of the aiming game, then three items that
// a second game may supply. Passing the whole chain adds person 132 and switches the slot onward.
// Stopping at any link just plays other lines. The plain pool_switch at the end runs on every
// path.
void calendar_event_148() {
    cal_lines({
        {.backdrop = POOL_B_BACKDROP, .text = 60630_t, .right = {90_p}, .left = {CAL_NOBODY}},
        {.text = 60631_t},
        {.travel = true, .text = 60632_t, .right = {98_p}},
    });
    if (aiming_tools()) {
        cal_lines({{.text = 60633_t}});
        const s32 result = launch(GAME_AIM_TARGET, {0, -1, 1, 3, 0, 0});
        // The cursor is selected again directly after the game and before the branch, so the lines
        // of both results run with it.
        cursor_select(0);
        // Result 0 ends the attempt; any other value goes on to the items.
        if (result == 0) {
            cal_lines({{.text = 60634_t}, {.travel = true, .text = 60635_t}});
        } else {
            cal_lines({{.text = 60640_t}, {.text = 60641_t, .to = 60642_t, .right = {90_p}}});
            bool onward = true;
            // A player who already holds all three items skips the second game.
            if (has_bait_set()) {
                cal_lines({{.text = 60643_t, .to = 60644_t, .right = {90_p}}});
            } else {
                // The arguments 11, 12 and 21 match the last digits of items 1211, 1212 and 1221.
                // The return value is not used: whether the game was of use is read from the
                // inventory by asking has_bait_set again.
                launch(GAME_LIGHT_RING, {11, 12, 21, -1, -1, -1, -1, -1});
                if (has_bait_set()) {
                    cal_lines({{.text = 60660_t, .to = 60661_t, .right = {90_p}}});
                } else {
                    cal_lines({{.text = 60662_t, .to = 60664_t, .right = {90_p}}});
                    // The one place that clears onward: the items are still incomplete after the
                    // second game.
                    onward = false;
                }
            }
            if (onward) {
                cal_lines({{.travel = true, .text = 60645_t, .to = 60651_t, .right = {90_p}}});
                // Person 132 is entered here with 60; slot 149 later changes the affection of the
                // same person.
                acquaint_add(132, 60);
                pool_switch(148, POOL_ONWARD);
            }
        }
    } else {
        cal_lines({{.text = 60636_t}});
    }
    pool_switch(148);
}

// Affection of person 132 depends on the tools and the score: 15 when the score reaches the limit,
// 10 when it falls short, and -10 when the tools are missing and the game cannot start. Flag 82 is
// set in all three cases, so it says that the scene took place and not how it went.
void calendar_event_149() {
    cal_lines({{.backdrop = POOL_B_BACKDROP, .text = 60670_t, .to = 60672_t, .right = {90_p}}});
    if (aiming_tools()) {
        cal_lines({{.text = 60680_t, .to = 60682_t, .right = {90_p}}});
        launch(GAME_AIM, {0, -1, 2, 3, 20, 80});
        // The game leaves its score in turn_done, which the hub reads as "turn already ended":
        // read it, then clear it.
        const s32 score = player_record.turn_done;
        player_record.turn_done = 0;
        // The limit itself counts as a success.
        if (score >= POOL_B_AIM_SUCCESS) {
            cal_lines({{.text = 60690_t, .to = 60694_t, .right = {90_p}}});
            affection_add(132, 15);
        } else {
            cal_lines({{.text = 60685_t, .to = 60687_t, .right = {90_p}}});
            affection_add(132, 10);
        }
        // These lines follow both scores; the score changes just the reply before them and the
        // affection.
        cal_lines({
            {.sound = 687_snd, .text = 60700_t, .right = {90_p}},
            {.sound = 598_snd, .text = 60701_t, .to = 60703_t, .right = {90_p}},
            {.travel = true, .backdrop = 60413_pic, .text = 60704_t},
            {.text = 60710_t, .to = 60713_t, .right = {92_p}},
            {.text = 60714_t, .to = 60727_t, .right = {92_p}, .left = {14_p}},
            {.text = 60728_t, .right = {92_p}, .left = {CAL_NOBODY}},
            {.travel = true, .text = 60730_t, .right = {92_p}, .left = {CAL_NOBODY}},
            {.text = 60731_t},
            {.text = 60732_t, .right = {92_p}, .left = {CAL_NOBODY}},
            {.text = 60733_t, .to = 60734_t},
            {.text = 60735_t, .to = 60736_t, .right = {90_p}},
            {.text = 60737_t},
        });
    } else {
        cal_lines({{.text = 60673_t, .to = 60674_t, .right = {90_p}}});
        affection_add(132, -10);
    }
    flag(82) = 1;
    pool_switch(149);
    // The onward switch depends on the turn and not on the score. The comparison is strict, so on
    // the limit turn itself only the plain switch is made.
    if (hub_block.calendar_turn > POOL_B_LATE_TURN) pool_switch(149, POOL_ONWARD);
}

void calendar_event_152() {
    cal_lines({
        {.backdrop = POOL_B_BACKDROP, .text = 61300_t},
        {.text = 61301_t, .to = 61304_t, .right = {237_p}, .left = {236_p}},
        {.text = 61305_t},
    });
    // The first argument matches the number of calendar_event_155, which continues with some of
    // the people around this scene's slot.
    cal_schedule_after(155, 191);
    pool_switch(152);
}

namespace {

// One encounter number serves all the practice fights of slot 155, so a change to its table entry
// affects each later one.
constexpr s32 ENCOUNTER_98 = 98;

void heal_155() {
    // Called between the fights so that the same five people do not carry their wounds from one
    // into the next.
    heal_full(0, 233, 234, 237, 238);
}

} // namespace

// Three fights against the same encounter come first and their results are ignored, so the scene
// goes on even after a defeat. The choice then leads either to battle 50, whose result counts, or
// to one more fight under a round limit. Flag 92 becomes 1 when battle 50 is won and 2 when it is
// not; the second option leaves it alone.
void calendar_event_155() {
    CalSummary sum;
    cal_lines({
        {.backdrop = POOL_B_BACKDROP, .text = 61819_t},
        {.text = 61820_t, .to = 61827_t, .right = {193_p, 198_p}, .left = {194_p, 197_p}},
    });
    cal_battle(ENCOUNTER_98); // result not used
    heal_155();
    cal_lines({{.text = 61830_t, .to = 61832_t, .right = {198_p, 193_p}, .left = {197_p}}});
    cal_battle(ENCOUNTER_98);
    heal_155();
    cal_lines({{.text = 61833_t, .to = 61835_t, .right = {193_p}, .left = {194_p}}});
    cal_battle(ENCOUNTER_98);
    heal_155();
    const s32 a = cal_lines({{.text = 61840_t, .to = 61841_t}, {.choose = {61842_t, 61843_t}}});
    if (a == 0) {
        cal_lines({{.text = 61844_t, .to = 61849_t, .right = {194_p, 198_p, 193_p}}});
        // The result is kept in a variable because the healing comes before the branch that reads
        // it.
        const s32 result = cal_battle(50);
        heal_155();
        if (cal_won(result)) {
            constexpr CalCast FOUR = {193_p, 198_p, 194_p, 197_p};
            cal_lines({
                {.text = 61850_t, .to = 61864_t, .right = FOUR, .left = {197_p}},
                {.text = 61828_t, .right = FOUR, .left = {197_p}},
                {.text = 61865_t, .to = 61878_t, .right = FOUR, .left = {197_p}},
                {.text = 61885_t, .right = FOUR, .left = {197_p}},
                {.text = 61879_t, .to = 61883_t, .right = FOUR, .left = {197_p}},
            });
            flag(92) = 1;
            fame_add(25);
        } else {
            cal_lines({{.backdrop = 60407_pic, .text = 61890_t, .to = 61893_t, .right = {30_p}}});
            flag(92) = 2;
            cal_injury(sum);
            cal_summary_show(sum);
        }
    } else {
        cal_lines({{.text = 61895_t,
                    .to = 61897_t,
                    .right = {193_p},
                    .left = {194_p, 197_p, CAL_NOBODY}}});
        // Kept as the game has it: the table is rebuilt only at the next program start, so the
        // limit stands for the rest of the run.
        encounters[ENCOUNTER_98].round_limit = POOL_B_ROUNDS_98;
        cal_battle(ENCOUNTER_98); // result not used
        cal_lines({
            {.sound = 698_snd,
             .text = 61898_t,
             .to = 61900_t,
             .right = {193_p},
             .left = {CAL_NOBODY, 197_p}},
            {.travel = true, .text = 61901_t, .to = 61902_t},
        });
    }
    pool_switch(155);
}

// A first visit asks whether to go along, and a resumed one skips straight to the episode. After
// the episode, flag 4 selects the aftermath. There are three ways out: the refusal, which switches
// the slot and returns; a loaded episode, which returns without switching; and the normal end,
// which switches and then hands the episode on.
void calendar_event_201() {
    const bool resuming = pool_episode_resuming(201) == 1;
    if (!resuming) {
        const s32 a = cal_lines({
            {.backdrop = POOL_B_BACKDROP, .text = 56649_t, .left = {2_p}},
            {.choose = {56650_t, 56651_t}},
        });
        // A refusal returns before pool_episode is called, so nothing of the episode has to be
        // undone.
        if (a != 0) {
            pool_switch(201);
            return;
        }
        cal_lines({{.travel = true, .backdrop = 60412_pic, .text = 56652_t, .left = {2_p}}});
    }
    const PoolEpisode e = pool_episode(201, scene_play_201);
    // Must stay ahead of the code below: with loaded set, neither the aftermath nor the switch of
    // this visit may be applied.
    if (e.loaded) return;
    // Set again here because a resumed visit has skipped the lines that choose this backdrop.
    hub_block.scene_backdrop = 60412;
    CalSummary sum;
    // Cases 2 and 3 also switch the slot onward; 1 and 5 do not. Any other value, such as 0 or 4,
    // has no lines and goes directly to the plain switch.
    switch (flag(4)) {
    case 1:
        cal_lines({{.text = 56692_t, .to = 56693_t, .left = {1_p}}});
        cal_injury(sum);
        cal_summary_show(sum);
        break;
    case 2: {
        const s32 a = cal_lines({
            {.text = 56685_t, .to = 56686_t, .right = {120_p}},
            {.right = {120_p}, .choose = {56687_t, 56688_t}},
        });
        // One answer drives two things: the first option gives text 56689 and 15 affection, the
        // second gives text 56690 and 10.
        cal_lines({{.text = a == 0 ? 56689_t : 56690_t, .right = {120_p}}});
        affection_add(146, a == 0 ? 15 : 10);
        fame_add(6);
        pool_switch(201, POOL_ONWARD);
        break;
    }
    case 3:
        cal_lines({{.text = 56691_t, .right = {120_p}}});
        affection_add(146, 10);
        fame_add(3);
        pool_switch(201, POOL_ONWARD);
        break;
    case 5:
        cal_lines({{.text = 56645_t}});
        break;
    default:
        break;
    }
    pool_switch(201);
    // Comes last, after the aftermath and the switch, and needs the episode value returned above.
    pool_episode_hand_on(e, 201);
}

namespace {

constexpr CalCast MERCHANT = {120_p};

// The pay question of slot 202; `bought` after the second answer with the money paid.
void pay_question(bool bought) {
    const s32 a = cal_lines({
        {.text = 56733_t, .to = 56734_t, .right = MERCHANT},
        {.right = MERCHANT, .choose = {56735_t, 56736_t}},
    });
    // The option is offered whatever the purse holds, so the money is checked after the answer.
    // Choosing it with less than 100 leads to the next branch, which costs 5 affection and no
    // money.
    if (a == 0 && player_record.money >= 100) {
        cal_lines({{.text = 56737_t, .right = MERCHANT}});
        money_add(-100);
        chivalry_add(-2);
        affection_add(146, 5);
        cal_lines({
            {.text = 56626_t},
            {.text = 56738_t},
            {.sound = 692_snd,
             .backdrop = 60406_pic,
             .text = 56739_t,
             .to = 56742_t,
             .right = {160_p},
             .left = {7_p}},
            {.text = 56626_t, .right = {160_p}, .left = {CAL_NOBODY}},
            {.text = 56743_t, .to = 56744_t, .right = {160_p}, .left = {CAL_NOBODY}},
            {.text = 56745_t},
        });
        fame_add(-4);
    } else if (a == 0) {
        cal_lines({{.text = 56748_t, .right = MERCHANT}, {.text = 56746_t, .right = MERCHANT}});
        affection_add(146, -5);
    } else {
        // An earlier purchase softens the refusal. A buyer gained 5 and now loses 2, which leaves
        // +3; someone who declined both offers loses 5 twice, which makes -10.
        cal_lines({{.text = bought ? 56747_t : 56746_t, .right = MERCHANT}, {.sound = 692_snd}});
        affection_add(146, bought ? -2 : -5);
    }
}

} // namespace

// Two offers in a row, the second made by pay_question whatever the answer to the first. With 1050
// money the purchase leaves 50, so accepting the second offer then fails its check for 100: the
// affection goes up by 5 and down by 5 again.
void calendar_event_202() {
    const s32 a = cal_lines({
        {.backdrop = POOL_B_BACKDROP, .text = 56720_t, .to = 56722_t, .right = MERCHANT},
        {.sound = 692_snd, .text = 56723_t, .to = 56728_t, .right = MERCHANT},
        {.right = MERCHANT, .choose = {56729_t, 56730_t}},
    });
    bool bought = false;
    if (a == 0) {
        cal_lines({{.text = 56731_t, .right = MERCHANT}});
        affection_add(146, -5);
    } else if (player_record.money >= 1000) {
        cal_lines({{.text = 56732_t, .right = MERCHANT}});
        money_add(-1000);
        chivalry_add(-2);
        affection_add(146, 5);
        inv_add(1409, 1);
        bought = true;
    } else {
        // The player wanted to buy but has less than 1000: the cost in affection is the same as
        // for a refusal, though no line is shown for it.
        affection_add(146, -5);
    }
    pay_question(bought);
    pool_switch(202);
    cal_turns(1);
}

// Shows the introduction and leaves the rest to light_ring_battle; this handler makes no
// pool_switch or cal_turns call itself.
void calendar_event_204() {
    cal_lines({{.backdrop = POOL_B_BACKDROP, .text = 13300_t, .to = 13303_t, .right = {125_p}}});
    light_ring_battle();
}

// Shares its second half with slot 204; the two differ in the opening lines alone.
void calendar_event_205() {
    cal_lines({{.backdrop = POOL_B_BACKDROP, .text = 13350_t, .to = 13353_t, .right = {125_p}}});
    light_ring_battle();
}

// Person 118 is entered on every path, and the bonus tells the paths apart: 35 after a won fight,
// 40 after one that was not won, 65 or 60 after the gathering game, and 55 when both offers are
// declined. The second question is asked just when the fight was not chosen.
void calendar_event_209() {
    CalSummary sum;
    constexpr CalCast HOST = {405_p};
    const s32 a = cal_lines({
        {.backdrop = POOL_B_BACKDROP, .text = 57060_t, .to = 57064_t, .right = HOST, .left = {2_p}},
        {.right = HOST, .choose = {57065_t, 57066_t}},
    });
    if (a == 1) {
        cal_lines({{.text = 57100_t, .to = 57103_t, .right = HOST}});
        if (cal_won(cal_battle(7))) {
            cal_lines({{.text = 57110_t, .right = HOST}, {.text = 56626_t}, {.text = 57111_t}});
            // Twenty separate draws of one item each from 1200 to 1236, so the same item can come
            // up more than once.
            for (s32 i = 0; i < 20; ++i) inv_add(1200 + cal_rand(37), 1);
            fame_add(10);
            acquaint_add(118, 35);
        } else {
            cal_lines({{.text = 57112_t, .left = {1_p}}});
            acquaint_add(118, 40);
            cal_injury(sum);
            // Adds a second entry to the summary that cal_injury has started; both have to be in
            // before it is shown.
            cal_summary_add(sum, CAL_INJURY_EXTRA);
            cal_summary_show(sum);
        }
    } else {
        const s32 b = cal_lines({
            {.text = 57070_t, .right = HOST},
            {.right = HOST, .choose = {57071_t, 57072_t}},
        });
        if (b == 0) {
            cal_lines({{.text = 57073_t, .to = 57074_t, .right = HOST}});
            launch(GAME_LIGHT_RING, {1, -1, -1, -1, -1, -1, -1, -1});
            // Counted before the removal below, because the text, the money and the bonus all
            // depend on what the player brought. The count covers the whole inventory, so items
            // held before the game help: 4 held and 6 gathered make the 10.
            const bool plenty = inv_has_count(1201, 10) == 1;
            cal_lines({{.text = plenty ? 57080_t : 57090_t,
                        .to = plenty ? 57086_t : 57096_t,
                        .right = HOST}});
            inv_remove(1201, 10); // the whole stack when fewer are held
            // Ten or more bring 1000. Anything less brings 200, even when none was found.
            money_add(plenty ? 1000 : 200);
            acquaint_add(118, plenty ? 65 : 60);
        } else {
            acquaint_add(118, 55);
        }
    }
    heal_full(0, 118, 255, 256);
    pool_switch(209);
    cal_turns(1);
}

namespace {

constexpr s32 BATTLE_BACKDROP_BEFORE = 60422, BATTLE_BACKDROP_AFTER = 60406;

// The fight of slot 214: lines, the battle, the line by its result. Returns true when lost.
bool fight_214(const CalLine& lines, s32 encounter, CalText lost, CalText not_lost) {
    // The backdrop changes after each hub_travel: one is set for the lines and the battle, the
    // other for the line about the result.
    hub_travel();
    hub_block.scene_backdrop = BATTLE_BACKDROP_BEFORE;
    cal_lines({lines});
    // Asks for a loss and not for the absence of a win, so a result that is neither gets the
    // not_lost text and returns false.
    const bool was_lost = cal_lost(cal_battle(encounter));
    hub_travel();
    hub_block.scene_backdrop = BATTLE_BACKDROP_AFTER;
    if (was_lost)
        cal_lines({{.text = lost, .left = {5_p}}});
    else
        cal_lines({{.text = not_lost}});
    return was_lost;
}

bool first_kind_item(s32 item) {
    // Chooses between the two paths of slot 214. The list has a gap: 1403 is not in it and goes
    // with the remaining items to the second path.
    return item == 1400 || item == 1401 || item == 1402 || item == 1404;
}

} // namespace

// The item given away decides which side the scene takes. Flag 8 becomes 1 for the first kind of
// item, 2 for the others, and stays as it was when no item is given. On either path the player may
// join a fight or decline it, and persons 87 and 81 are met with mirrored amounts.
void calendar_event_214() {
    constexpr CalCast CROWD = {300_p, 301_p, 320_p};
    cal_lines({
        {.backdrop = POOL_B_BACKDROP,
         .text = 57820_t,
         .to = 57832_t,
         .right = {300_p, 301_p, 295_p},
         .left = {245_p, 320_p}},
        {.sound = 682_snd, .text = 57840_t, .left = {2_p}},
        {.text = 57841_t, .right = {110_p}},
        {.text = 57833_t, .right = {110_p}},
        {.text = 57842_t, .to = 57844_t, .right = {110_p}},
        {.text = 57834_t, .to = 57835_t, .right = {110_p}},
        {.text = 57845_t, .right = {110_p}, .left = {2_p}},
        {.text = 57846_t, .to = 57850_t, .right = {110_p}},
        {.text = 57851_t, .right = {110_p}, .left = {2_p}},
        {.travel = true},
        {.sound = 597_snd, .text = 57860_t, .to = 57866_t, .right = CROWD, .left = {245_p, 295_p}},
        {.text = 57866_t, .right = CROWD, .left = {245_p, 295_p}},
        {.text = 57866_t, .right = CROWD, .left = {245_p, 295_p}},
    });
    // Stays false both when the player holds nothing from the range, in which case no question
    // appears, and when the second option is taken. Both lead to the same lines.
    bool with_item = false;
    if (inv_has_range(ITEM_PICKER_FIRST, ITEM_PICKER_LAST))
        with_item = cal_lines({{.choose = {57867_t, 57868_t}}}) == 0;
    if (with_item) {
        const s32 item = item_picker();
        // The item leaves the inventory here, but its number is kept because it selects the path
        // further down.
        inv_remove(item, 1);
        cal_lines({
            {.text = 57870_t},
            {.text = 57871_t, .right = {245_p}},
            {.text = 57872_t, .left = {245_p}},
            {.text = 57873_t, .right = {300_p}, .left = {245_p}},
            {.sound = 682_snd, .travel = true},
        });
        if (first_kind_item(item)) {
            flag(8) = 1;
            const s32 a = cal_lines({
                {.text = 57880_t,
                 .to = 57895_t,
                 .right = {300_p, 301_p, 2_p, 320_p, 295_p},
                 .left = {245_p, 301_p, 110_p}},
                {.right = {301_p}, .choose = {57896_t, 57897_t}},
            });
            if (a == 0) {
                const bool lost = fight_214({.text = 57900_t,
                                             .to = 57907_t,
                                             .right = {301_p, 300_p},
                                             .left = {12_p, 13_p, 7_p}},
                                            12, 57911_t, 57910_t);
                // Applied whatever the result of the fight: standing by this side is what counts.
                // A loss costs 2 mood on top.
                meet(87, 65, 10);
                meet(81, 35, -10);
                if (lost) mood_add(-2);
            } else {
                cal_lines({{.text = 57912_t, .right = {301_p}}});
                // Declining the fight weakens the gain for 87, from 65 or 10 to 60 or 5, but 81
                // reacts just as strongly as after a fight.
                meet(87, 60, 5);
                meet(81, 35, -10);
            }
        } else {
            flag(8) = 2;
            const s32 a = cal_lines({
                {.text = 57920_t,
                 .to = 57940_t,
                 .right = {301_p, 245_p},
                 .left = {245_p, 295_p, 110_p, 2_p}},
                {.right = {245_p}, .choose = {57941_t, 57942_t}},
            });
            if (a == 0) {
                const bool lost = fight_214(
                    {.text = 57950_t, .to = 57955_t, .right = {245_p}, .left = {7_p, 12_p, 13_p}},
                    13, 57961_t, 57960_t);
                // The reverse of the first path: here 81 gains and 87 loses.
                meet(87, 35, -10);
                meet(81, 65, 10);
                if (lost) mood_add(-2);
            } else {
                cal_lines({{.text = 57962_t, .right = {245_p}}});
                meet(87, 35, -10);
                meet(81, 60, 5);
            }
        }
    } else {
        cal_lines({
            {.text = 57970_t, .to = 57976_t, .right = {245_p, 300_p}, .left = {110_p, 245_p}},
            {.text = 56626_t, .right = {300_p}, .left = {CAL_NOBODY}},
            {.text = 57977_t, .to = 57980_t, .right = {300_p}, .left = {110_p, 295_p}},
            {.travel = true, .text = 57981_t, .to = 57982_t},
        });
    }
    // Also runs when no fight took place.
    heal_full(0, 81, 87);
    pool_switch(214);
    cal_turns(1);
}

// Lines without a choice or a stored result; the scene costs a turn.
void calendar_event_215() {
    cal_lines({
        {.backdrop = POOL_B_BACKDROP,
         .text = 58000_t,
         .to = 58016_t,
         .right = {498_p},
         .left = {499_p}},
        {.text = 58017_t, .left = {2_p}},
    });
    pool_switch(215);
    cal_turns(1);
}

// A scene without a choice: it sets flag 9 and schedules a follow-up, so both happen whenever it
// is played.
void calendar_event_216() {
    cal_lines({
        {.backdrop = POOL_B_BACKDROP,
         .text = 58030_t,
         .to = 58034_t,
         .right = {497_p},
         .left = {499_p}},
        {.text = 58034_t, .right = {497_p}, .left = {499_p}},
        {.text = 58035_t},
    });
    flag(9) = 1;
    pool_switch(216);
    cal_schedule_after(195, 135);
    cal_turns(1);
}

namespace {

// Used for both the check and the payment, so paying cannot take the money below zero.
constexpr s32 PRICE_219 = 1000;
constexpr s32 FAME_WON_219 = 6;

// A right answer of slot 219: the two opponents lose a fifth of their hit points.
void right_answer_219() {
    // The fifth is a whole number rounded down: with a maximum of 250 each right answer takes 50
    // from both. Four right answers take 200, so opponents who start at full strength still enter
    // the fight.
    for (s32 person : {277, 278}) roster_hp_add(person, -roster[person].hp_max / 5);
    affection_add(200, 3);
}

} // namespace

// The scene is settled by money or by questions and a fight. Paying ends the matter with chivalry
// and fame but costs affection. Otherwise four questions come first; each right one weakens the
// opponents at once and adds a line to the later scene. Battle 49 then decides between a reward
// and the loss of all the money.
void calendar_event_219() {
    CalSummary sum;
    cal_lines({
        {.backdrop = POOL_B_BACKDROP, .text = 31255_t, .left = {2_p}},
        {.text = 31256_t, .to = 31264_t, .right = {420_p}},
        {.travel = true, .backdrop = 60411_pic},
        {.sound = 691_snd,
         .text = 31265_t,
         .to = 31268_t,
         .right = {CAL_NOBODY, 420_p},
         .left = {170_p}},
        {.travel = true,
         .text = 31269_t,
         .to = 31271_t,
         .right = {CAL_NOBODY, 420_p},
         .left = {170_p}},
        {.text = 31273_t, .right = {421_p}},
    });
    PlayerRecord& p = player_record;
    // Without the full price the question is left out and the scene goes straight to the part with
    // the four questions.
    bool pays = false;
    if (p.money >= PRICE_219)
        pays = cal_lines({{.right = {421_p}, .choose = {31274_t, 31275_t}}}) == 0;
    if (pays) {
        cal_lines({{.text = 31276_t, .to = 31277_t, .right = {170_p}}});
        money_add(-PRICE_219);
        cal_lines({
            {.text = 31278_t, .to = 31280_t, .right = {170_p}},
            {.travel = true,
             .backdrop = POOL_B_BACKDROP,
             .text = 31281_t,
             .to = 31285_t,
             .right = {421_p, 420_p}},
        });
        // Both entries are added before the summary is shown. The changes to chivalry, fame and
        // affection are booked separately below.
        cal_summary_add(sum, 231_t);
        cal_summary_add(sum, 232_t);
        cal_summary_show(sum);
        chivalry_add(5);
        fame_add(10);
        affection_add(200, -5);
    } else {
        cal_lines({
            {.text = 31286_t, .to = 31293_t, .right = {421_p}, .left = {170_p}},
            {.text = 31254_t, .left = {CAL_NOBODY}},
        });
        constexpr CalText QUESTIONS[4] = {31294_t, 31299_t, 31304_t, 31309_t};
        // The results are kept because the lines after the loop use them one by one, long after
        // the questions.
        bool right[4] = {};
        for (s32 q = 0; q < 4; ++q) {
            const s32 a =
                cal_lines({{.text = QUESTIONS[q], .choose = {31295_t, 31296_t, 31297_t, 31298_t}}});
            right[q] = a == POOL_B_RIGHT_ANSWERS[q];
            // The loss of hit points has to be booked before battle 49, which the opponents then
            // enter weakened.
            if (right[q]) right_answer_219();
        }
        constexpr CalCast JUDGE = {494_p};
        cal_lines({
            {.text = 31314_t},
            {.travel = true,
             .backdrop = 60414_pic,
             .text = 31315_t,
             .to = 31317_t,
             .right = {495_p},
             .left = {496_p}},
            {.sound = 691_snd},
        });
        // Each right answer inserts its own lines between the fixed ones. A wrong answer leaves
        // them out, and the scene runs on without a gap.
        if (right[0])
            cal_lines({{.sound = 673_snd, .text = 31318_t, .right = {495_p}, .left = {496_p}}});
        cal_lines({
            {.text = 31319_t, .to = 31320_t, .right = {495_p, 494_p}, .left = {496_p}},
            {.sound = 595_snd, .text = 31321_t, .right = JUDGE, .left = {496_p}},
        });
        if (right[1])
            cal_lines({{.sound = 660_snd,
                        .text = 31322_t,
                        .to = 31323_t,
                        .right = JUDGE,
                        .left = {496_p}}});
        cal_lines({
            {.text = 31324_t, .to = 31325_t, .right = JUDGE, .left = {496_p}},
            {.sound = 594_snd,
             .backdrop = 60411_pic,
             .text = 31326_t,
             .right = JUDGE,
             .left = {496_p}},
        });
        if (right[2])
            cal_lines({{.sound = 674_snd, .text = 31327_t, .right = JUDGE, .left = {CAL_NOBODY}}});
        cal_lines({{.text = 31328_t, .right = JUDGE, .left = {495_p}}, {.sound = 675_snd}});
        if (right[3])
            cal_lines({
                {.text = 31329_t, .right = JUDGE, .left = {495_p, 496_p}},
                {.text = 31329_t, .right = JUDGE, .left = {496_p, 495_p}},
                {.text = 31330_t, .to = 31331_t, .right = JUDGE, .left = {495_p, 496_p}},
            });
        cal_lines({{.text = 31332_t, .to = 31337_t, .right = {420_p}, .left = {496_p}}});
        // The branch depends on the battle alone; the answers count here just through the hit
        // points already taken.
        if (cal_won(cal_battle(49))) {
            cal_lines({
                {.text = 31338_t, .to = 31340_t, .right = {494_p, 421_p}, .left = {495_p, 496_p}},
                {.text = 56626_t},
                {.text = 31341_t,
                 .to = 31346_t,
                 .right = {494_p, 421_p, 420_p},
                 .left = {495_p, 170_p}},
                {.travel = true,
                 .backdrop = POOL_B_BACKDROP,
                 .text = 31347_t,
                 .to = 31349_t,
                 .right = {420_p}},
            });
            // A plain store without a log line, kept within the 999 that every adjuster keeps.
            p.fame = p.fame + FAME_WON_219 > FAME_MAX ? FAME_MAX : p.fame + FAME_WON_219;
            affection_add(200, 5);
        } else {
            cal_lines({
                {.text = 31350_t, .to = 31352_t, .right = {170_p}, .left = {496_p}},
                {.travel = true,
                 .text = 31353_t,
                 .to = 31356_t,
                 .right = {420_p},
                 .left = {5_p, 170_p}},
                {.travel = true, .text = 31357_t, .to = 31358_t, .right = {420_p}, .left = {5_p}},
            });
            // The current amount is passed as the deduction, so the balance ends at 0: 340 becomes
            // 340 - 340.
            money_add(-p.money);
            fame_add(-5);
            cal_injury(sum);
            cal_summary_add(sum, CAL_INJURY_EXTRA);
            cal_summary_show(sum);
        }
    }
    pool_switch(219);
    cal_turns(1);
}

// Flag 18 is 1 after winning battle 30 and 2 after fighting without a win; declining leaves it
// unchanged. Affection of person 89 follows the same order: 10, 5 and -10, so taking part counts
// in the player's favour even without a win.
void calendar_event_223() {
    CalSummary sum;
    const s32 a = cal_lines({
        {.backdrop = POOL_B_BACKDROP, .text = 59430_t, .to = 59437_t, .right = {155_p}},
        {.text = 59440_t, .to = 59447_t, .right = {155_p}, .left = {352_p}},
        {.choose = {59448_t, 59449_t}},
    });
    if (a == 0) {
        if (cal_won(cal_battle(30))) {
            cal_lines({
                {.text = 59450_t, .left = {352_p}},
                {.text = 59451_t, .to = 59453_t, .right = {155_p}},
            });
            flag(18) = 1;
            affection_add(89, 10);
            fame_add(8);
            chivalry_add(3);
        } else {
            cal_lines({
                {.text = 59460_t, .right = {352_p}, .left = {CAL_NOBODY}},
                {.travel = true, .text = 59461_t, .to = 59463_t, .right = {155_p}},
            });
            flag(18) = 2;
            affection_add(89, 5);
            money_add(-1000);
            cal_injury(sum);
            cal_summary_add(sum, CAL_INJURY_EXTRA);
            cal_summary_show(sum);
        }
        // Belongs to the path with the fight and covers both results; the second option has nobody
        // to heal.
        heal_full(0, 89, 172, 250, 251, 252);
    } else {
        cal_lines({
            {.sound = 682_snd, .text = 59470_t, .right = {155_p}, .left = {352_p}},
            {.text = 56626_t, .right = {155_p}, .left = {CAL_NOBODY}},
            {.text = 59471_t, .to = 59474_t, .right = {155_p}},
        });
        affection_add(89, -10);
    }
    pool_switch(223);
}

// ---- Slots -------------------------------------------------------------------------------------

namespace {
// Each number must match the one its handler passes to pool_switch, or a scene would switch a slot
// other than the one it was started from.
constexpr CalendarSlot SLOTS[] = {
    {119, calendar_event_119}, {132, calendar_event_132}, {138, calendar_event_138},
    {139, calendar_event_139}, {140, calendar_event_140}, {141, calendar_event_141},
    {148, calendar_event_148}, {149, calendar_event_149}, {152, calendar_event_152},
    {155, calendar_event_155}, {201, calendar_event_201}, {202, calendar_event_202},
    {204, calendar_event_204}, {205, calendar_event_205}, {209, calendar_event_209},
    {214, calendar_event_214}, {215, calendar_event_215}, {216, calendar_event_216},
    {219, calendar_event_219}, {223, calendar_event_223},
};
} // namespace

// Installs the whole table under one owner name; a handler missing from the table would not be
// registered here.
void register_pool_b_events() {
    calendar_install(SLOTS, POOL_B_EVENTS_OWNER);
}
