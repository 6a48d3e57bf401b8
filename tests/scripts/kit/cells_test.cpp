// The cell interpreter over a sample resident written in the table notation.
#include "scripts/kit/cells.h"

#include "battle/battle.h"
#include "data/roster.h"
#include "engine/labels.h"
#include "engine/world/events.h"
#include "engine/world/object.h"
#include "engine/world_state.h"
#include "game/inventory.h"
#include "game/player.h"
#include "tests/scripts/kit/unchecked_table.h"
#include "tests/support/script_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

using namespace cell;

// ---- The notation is typed: a text where a portrait belongs does not compile ------------------

template <class T>
concept SaysAsBubble = requires(T t) {
    // The concepts ask whether a call compiles and run nothing. A wrong argument type makes the
    // concept false instead of stopping the build, which is what lets the assertions below state
    // refusals.
    cell::S(t);
};
template <class A, class B>
concept PersonLine = requires(A a, B b) {
    cell::N(a, b);
};
template <class A, class B>
concept StageOfObject = requires(A a, B b) {
    cell::obj_to(a, b);
};
// A bubble takes a TextId and neither a bare number nor a portrait, so a text and an image cannot
// change places unnoticed.
static_assert(SaysAsBubble<TextId>);
static_assert(!SaysAsBubble<s32>);
static_assert(!SaysAsBubble<ImageId>);
static_assert(PersonLine<ImageId, TextId>);
// The swapped order is refused, and so are two bare numbers in the next line: each argument has to
// carry its own type.
static_assert(!PersonLine<TextId, ImageId>);
static_assert(!PersonLine<s32, s32>);
// The object is typed while the stage stays a plain number, which is enough to catch the two being
// swapped.
static_assert(StageOfObject<ObjId, s32>);
static_assert(!StageOfObject<s32, ObjId>);

// The player stands here in these tests. Places are written as distances from it, so PX + 160
// means 160 to the right of the player.
constexpr s32 PX = SH_MAP_W / 2;
constexpr s32 PY = SH_MAP_H / 2;
constexpr s32 SELF_OBJ = 300;
// Frames are written as offsets from this first figure frame, so that each expected frame can be
// told from the others by its offset.
constexpr s32 FIG = SH_FIGURE_FIRST;

// Stands behind the test() cell of stage 7. It reads the record directly, so a row turns the
// branch on by setting flag 3 to 9.
bool sample_flag_test() {
    return player_record.story_flags[3] == 9;
}

// LOSS_NOT_WON makes a battle that runs out of time count as lost, so lost() holds after it
// although nobody was beaten.
constexpr BattleBlock DUEL{
    .encounter = 40, .party = false, .heal_full = {}, .heal_part = {}, .loss = LOSS_NOT_WON};

// A sample resident: every kind of cell once. (Cell tables keep one stage or one branch a line.)
// clang-format off
constexpr Cell TALK[] = {
    stage(0), P(10097_t), S(10098_t), to(1),
    stage(1), album(1, S(10962_t)), S(10152_t),
    stage(2), stage(5, 6), N(1167_img, 10427_t), P(3, 13572_t), N(1167_img, 0, 13573_t),
        B(72_obj, 10436_t),
    stage(3), run(10078_t, 10082_t, SELF, PLAYER), obj_to(223_obj, 8), f(-4202_f),
    stage(4), S(20011_t), menu(20012_t, 20013_t),
        option(0), S(20014_t), P(20015_t),
        option(1), S(20016_t), to(2),
        end(),
    stage(7), when(has_item(1844_item)), S(10529_t),
        orwhen(flag_is(0_flag, 1)), S(10536_t),
        orwhen(test(sample_flag_test)), S(10537_t),
        otherwise(), S(10528_t),
        end(),
        when(!knows(23, 50)), P(10516_t), end(),
    stage(8), repeat(), choice(20052_t, 20053_t, 20054_t),
        option(0), S(20056_t),
        option(1), S(20058_t),
        option(2), leave(),
        end(), end(), S(20103_t),
    stage(9), N(1163_img, 14920_t).plus_rand(10), S(11549_t).plus_stage(),
    stage(10), buy(3_shop), sell(4_shop), ranking(),
        teach(Lesson{23, 100, 23, 51, false}), meet(167_person, 50), money(-1000),
        give(2387_item, 1), take(1203_item, 1), set_flag(1_flag, 6), chivalry(3), fame(2),
        affection(167_person, 5), show(100_obj), hide(101_obj), var_b(1),
        remark(0_obj, 20152_t, -112, -108, 1000), unlabel(72_obj), to(11),
    stage(11), fight(&DUEL), when(lost()), S(13001_t), end_ep(90_flag, 2),
        otherwise(), S(13002_t), to(12), end(),
};
// clang-format on
static_assert(cells_valid(TALK));

// The first of the four frames is the one used when the player is up-left of self, as in this
// fixture. Nothing is said here about keeping the frame, so the frame from before the click comes
// back when the talk ends.
constexpr TalkRow ROW{
    .far = 150,
    .frames = {FIG + 10, FIG + 12, FIG + 14, FIG + 16},
    .cells = TALK,
};

using Lines = std::vector<std::string>;

class Cells : public ScriptTest {
  protected:
    void SetUp() override {
        ScriptTest::SetUp();
        // The script is registered first because the object below needs its slot number. A test
        // that wants another row writes a new slot into ATTR_EVENT and leaves the object in place.
        slot = sh_script([] { talk_run(ROW); });
        // Self stands right of the player: the player is up-left of it, so pos 0 and self's own
        // boxes at 3.
        sh_object(SELF_OBJ, {.x = PX + 50, .y = PY, .frame = FIG, .slot = slot, .click = true});
        // Left of the player, on the other side from self, so the two turn to different frames
        // when both face the player.
        sh_object(72, {.x = PX - 60, .y = PY});
        // Starts inactive and 101 starts active, so show and hide in stage 10 both have something
        // to change.
        sh_object(100, {.active = false});
        sh_object(101, {});
        sh_object(223, {});
    }
    // Sets the stage by itself before the click, so a call does not depend on where the last talk
    // moved to. The lines are cleared after that, and the returned list holds this click alone.
    // ATTR_VAR_A can be read afterwards for the stage the talk left.
    Lines talk(s32 stage_now) {
        attr_set(SELF_OBJ, ATTR_VAR_A, stage_now);
        sh_clear_lines();
        sh_fire(SELF_OBJ, TRIG_CLICK);
        return sh_lines();
    }
    s32 slot = 0;
};

TEST_F(Cells, EachStageSaysItsRunAndMovesOn) {
    // The stage is checked beside the lines because a move takes effect at the next click: stage 0
    // ends with to(1), yet the text of stage 1 is not said in the same talk.
    struct Case {
        s32 stage;
        Lines lines;
        s32 next; // ATTR_VAR_A afterwards
    };
    // Stage 6 plays the block of stage 2, since that block also carries stage(5, 6), and it stays
    // at 6. In that block a person's line without a place goes to 3, opposite the player's 0,
    // while a place written in the cell, as in "say 0 1167 13573", is used as it stands. The run
    // of stage 3 alternates its two speakers from the first text on.
    const Case cases[] = {
        {0, {"say 0 1000 10097", "say_at 300 10098"}, 1},
        {1, {"say_at 300 10152"}, 1}, // no album entry 1: the album line is left out
        {2, {"say 3 1167 10427", "say 3 1000 13572", "say 0 1167 13573", "say_at 72 10436"}, 2},
        {6, {"say 3 1167 10427", "say 3 1000 13572", "say 0 1167 13573", "say_at 72 10436"}, 6},
        {3,
         {"say_at 300 10078", "say 0 1000 10079", "say_at 300 10080", "say 0 1000 10081",
          "say_at 300 10082"},
         3},
        {12, {}, 12}, // a stage without a block does nothing
    };
    for (const Case& c : cases) {
        EXPECT_EQ(talk(c.stage), c.lines) << "stage " << c.stage;
        EXPECT_EQ(attr_get(SELF_OBJ, ATTR_VAR_A), c.next) << "stage " << c.stage;
    }
    // Written by obj_to in stage 3. A talk can move another object's stage while its own stays
    // where it was.
    EXPECT_EQ(attr_get(223, ATTR_VAR_A), 8);
    // Stage 3 set a frame, but the resident keeps its frame from before the click.
    EXPECT_EQ(obj_get_frame(SELF_OBJ), FIG);

    // Added after the table, because its row for stage 1 expects the album line to be left out.
    // With the entry, the cell says its own text 10962 and then the player's 10968, which the
    // table does not hold: the album cell supplies that reply itself.
    album_add(1);
    EXPECT_EQ(talk(1), (Lines{"say_at 300 10962", "say 0 1000 10968", "say_at 300 10152"}));
}

TEST_F(Cells, MenusAndConditionsChooseTheirBranch) {
    // The first option has no to(), so the stage stays at 4. The second answer, further down,
    // moves it to 2.
    sh_answers({0});
    EXPECT_EQ(talk(4), (Lines{"say_at 300 20011", "choose 0 1000 20012 20013 -> 0",
                              "say_at 300 20014", "say 0 1000 20015"}));
    EXPECT_EQ(attr_get(SELF_OBJ, ATTR_VAR_A), 4);
    sh_answers({1});
    EXPECT_EQ(talk(4),
              (Lines{"say_at 300 20011", "choose 0 1000 20012 20013 -> 1", "say_at 300 20016"}));
    EXPECT_EQ(attr_get(SELF_OBJ, ATTR_VAR_A), 2);

    // The four inputs feed two separate conditions of stage 7: item, flag 0 and flag 3 pick one
    // branch of the first, and known alone decides whether the player adds 10516 after it.
    struct Case {
        bool item;
        s32 flag0, flag3;
        bool known;
        Lines lines;
    };
    // The branches are tried from the top. In the first row item, flag 0 and flag 3 would each do,
    // and 10529 alone is said. In the last row none holds, so otherwise gives 10528.
    const Case cases[] = {
        {true, 1, 9, false, {"say_at 300 10529", "say 0 1000 10516"}}, // the first branch wins
        {false, 1, 9, true, {"say_at 300 10536"}},
        {false, 0, 9, true, {"say_at 300 10537"}},
        {false, 0, 0, false, {"say_at 300 10528", "say 0 1000 10516"}},
    };
    for (const Case& c : cases) {
        // Takes back the item and the known entry of the row before. Both are set just when a row
        // has them, so without the reset a later row would still find them.
        init_player();
        if (c.item) inv_add(1844, 1);
        if (c.known) known_add(23, 50);
        player_record.story_flags[0] = c.flag0;
        player_record.story_flags[3] = c.flag3;
        EXPECT_EQ(talk(7), c.lines) << c.item << c.flag0 << c.flag3 << c.known;
    }
}

TEST_F(Cells, RepeatShowsTheMenuAgainUntilLeave) {
    // Three answers for three showings of the same menu: options 1 and 0 lead back to it, option 2
    // leaves. Text 20103 stands behind the end of the repeat, so it is said once, after the last
    // choice.
    sh_answers({1, 0, 2});
    EXPECT_EQ(talk(8), (Lines{"choose 0 1000 20052 20053 20054 -> 1", "say_at 300 20058",
                              "choose 0 1000 20052 20053 20054 -> 0", "say_at 300 20056",
                              "choose 0 1000 20052 20053 20054 -> 2", "say_at 300 20103"}));
}

TEST_F(Cells, TextsFromABasePlusADrawOrTheStage) {
    // The draw is added to the base text, 14920 + 7 = 14927. The bubble adds the stage instead,
    // 11549 + 9 = 11558.
    sh_rand({7});
    EXPECT_EQ(talk(9), (Lines{"say 3 1163 14927", "say_at 300 11558"}));
}

TEST_F(Cells, EffectsOfAStage) {
    // The stage takes this item away, so it has to be held first for the check on 1203 to mean
    // anything.
    inv_add(1203, 1);
    // Enough to pay the 1000 in full, so the result is the plain difference of 4000.
    player_record.money = 5000;
    // Remembered before the talk, since the starting value is not set here and the check is on the
    // gain of 3.
    const s32 chivalry = player_record.chivalry;
    talk(10);
    // Shops and the ranking are recorded as calls, apart from the lines of the talk, and in the
    // order of their cells.
    EXPECT_EQ(sh_calls(), (Lines{"shop_buy 3", "shop_sell 4", "ranking"}));
    EXPECT_EQ(known_has(23, 51), 1);
    EXPECT_EQ(acquaint_has(167), 1);
    EXPECT_EQ(player_record.money, 4000);
    EXPECT_EQ(inv_has(2387), 1);
    EXPECT_EQ(inv_has(1203), 0);
    EXPECT_EQ(player_record.story_flags[1], 6);
    EXPECT_EQ(player_record.chivalry, chivalry + 3);
    EXPECT_EQ(attr_get(100, ATTR_ACTIVE), 1);
    EXPECT_EQ(attr_get(101, ATTR_ACTIVE), 0);
    EXPECT_EQ(attr_get(SELF_OBJ, ATTR_VAR_B), 1);
    EXPECT_EQ(attr_get(SELF_OBJ, ATTR_VAR_A), 11);
    // Searched for among all lines of the talk, because the other effects of this stage may leave
    // lines of their own around it.
    bool remark = false;
    for (const std::string& l : sh_lines()) remark = remark || l == "label 0 20152 -112 -108 1000";
    EXPECT_TRUE(remark);
}

TEST_F(Cells, TheRowGuardsTurnsAndSetsTheFrameBack) {
    // Too far: only the remark, nothing said, the stage unchanged.
    attr_set(SELF_OBJ, ATTR_X, PX + 160);
    // The row's limit is 150 and self now stands 160 away. The remark hangs over object 0, the
    // player, and since no cell runs, to(1) does not happen either.
    EXPECT_EQ(talk(0), Lines{"label 0 10000 -112 -108 2000"});
    EXPECT_EQ(attr_get(SELF_OBJ, ATTR_VAR_A), 0);

    // An end frame and a re-arm instead of the kept frame; the player clears its remarks first.
    static constexpr TalkRow ending{
        .clear = CLEAR_PLAYER,
        .frames = {FIG + 10, FIG + 12, FIG + 14, FIG + 16},
        .keep_frame = false,
        .end_frame = FIG + 20,
        .end_rearm = 8,
        .cells = TALK,
    };
    // This row names no distance, and a player 400 away still gets the talk.
    attr_set(SELF_OBJ, ATTR_X, PX + 400);
    attr_set(SELF_OBJ, ATTR_EVENT, sh_script([] { talk_run(ending); }));
    // A remark over the player for CLEAR_PLAYER to remove. Without it the loop at the end would
    // pass with nothing cleared.
    label_add(0, 20152, 0, 0, 1000);
    EXPECT_EQ(talk(1), Lines{"say_at 300 10152"});
    // The end frame wins over both the turned frame and the frame from before the click.
    EXPECT_EQ(obj_get_frame(SELF_OBJ), FIG + 20);
    EXPECT_EQ(attr_get(SELF_OBJ, ATTR_TIMER), 8);
    // An entry counts as live while its countdown is not 0. A free entry may also read object 0,
    // so both have to be tested together.
    for (const FloatingLabel& l : label_table) EXPECT_FALSE(l.countdown != 0 && l.object == 0);
}

TEST_F(Cells, AFightBranchesOnItsLossRule) {
    struct Case {
        s32 result;
        Lines lines;
        s32 flag, active, stage;
    };
    // Lost, the talk says 13001 and end_ep sets flag 90 to 2 and field_active to 0; to(12) is in
    // the other branch, so the stage stays 11. Won, the flag and the field are left alone and the
    // stage becomes 12.
    const Case cases[] = {
        {BATTLE_TIME_UP, {"say_at 300 13001"}, 2, 0, 11}, // anything but a win is lost here
        {BATTLE_WON, {"say_at 300 13002"}, 0, 1, 12},
    };
    // The talk's values are read as it ends.
    static Talk last;
    // Writes the talk's values into last, which is static so that the script can name it without a
    // capture and the checks can read it after the click.
    attr_set(SELF_OBJ, ATTR_EVENT, sh_script([] { talk_run(ROW, last); }));
    for (const Case& c : cases) {
        // The lost row changes both the flag and field_active, so they are set back here before
        // the next row is judged on them.
        player_record.story_flags[90] = 0;
        world_state.field_active = 1;
        // Queued before the click, because the fight takes its result in the middle of the talk.
        sh_battle_results({c.result});
        EXPECT_EQ(talk(11), c.lines);
        EXPECT_EQ(last.battle_result, c.result);
        EXPECT_EQ(player_record.story_flags[90], c.flag);
        EXPECT_EQ(world_state.field_active, c.active);
        EXPECT_EQ(attr_get(SELF_OBJ, ATTR_VAR_A), c.stage);
    }
}

// ---- A talk's values live for the talk --------------------------------------------------------

void keep_flag_3(Talk& t) {
    // Keeps the value in the talk and not in the record. result_is() reads it from there for as
    // long as this talk runs.
    t.result[0] = player_record.story_flags[3];
}
// clang-format off
constexpr Cell VERDICT[] = {
    when(result_is(9)), S(13001_t), end(),
    when(lost()), S(13002_t), end(),
};
// clang-format on
static_assert(cells_valid(VERDICT));
// A further table played within the talk sees what the talk kept.
void verdict(Talk& t) {
    // Passes the same Talk on, so the conditions in VERDICT see the result and the lost fight of
    // the table that called it. A fresh context would know neither.
    cells_run(VERDICT, t);
}
// A called function receives just the Talk, so what it saw is handed to the test through this
// variable.
s32 frame_seen = 0;
void see_frame(Talk& t) {
    // Called right after frame_back(), so it catches the frame in the middle of the talk, before
    // the row itself sets a frame at the end.
    frame_seen = obj_get_frame(t.ctx.self);
}
// clang-format off
constexpr Cell KEEPING[] = {
    stage(0), call(keep_flag_3), fight(&DUEL), call(verdict), end_frame(FrameId(FIG + 40)), to(1),
    stage(1), call(verdict), frame_back(), call(see_frame), S(13003_t),
};
// clang-format on
static_assert(cells_valid(KEEPING));
// This row keeps the frame by default. The end_frame cell of stage 0 has to overrule that for one
// talk, without changing the row for the next.
constexpr TalkRow KEEPING_ROW{.frames = {FIG + 10, FIG + 12, FIG + 14, FIG + 16}, .cells = KEEPING};

TEST_F(Cells, WhatATalkKeptIsGoneInTheNext) {
    attr_set(SELF_OBJ, ATTR_EVENT, sh_script([] { talk_run(KEEPING_ROW); }));
    player_record.story_flags[3] = 9;
    // Running out of time counts as lost under DUEL's rule, so the second condition of VERDICT
    // holds as well as the first.
    sh_battle_results({BATTLE_TIME_UP});
    obj_set_frame(SELF_OBJ, FIG);
    // The two conditions are separate whens, so both speak: 9 was kept from flag 3, and the fight
    // was lost. Filtered to the spoken lines, since the turn and the fight are not the subject
    // here.
    EXPECT_EQ(sh_only(talk(0), {"say"}), (Lines{"say_at 300 13001", "say_at 300 13002"}));
    EXPECT_EQ(obj_get_frame(SELF_OBJ), FIG + 40) << "the frame the talk ended on";
    // The next talk: neither the result nor the lost fight nor the end frame of the last one.
    obj_set_frame(SELF_OBJ, FIG + 2);
    // Flag 3 is still 9, but stage 1 does not keep it again, so result_is(9) fails and VERDICT
    // says nothing. A value left over from the first talk would bring 13001 or 13002 back.
    EXPECT_EQ(sh_only(talk(1), {"say"}), (Lines{"say_at 300 13003"}));
    EXPECT_EQ(frame_seen, FIG + 2) << "the frame from before this talk's turn";
    // The kept frame is taken anew at each talk: FIG + 2 comes back, and not FIG + 40 from the
    // talk before.
    EXPECT_EQ(obj_get_frame(SELF_OBJ), FIG + 2);
    // A bare context is a talk of its own.
    sh_clear_lines();
    // Runs the cells without a row or a click. The context gives self, the player's place 0 and
    // the other's place 3.
    cells_run(VERDICT, TalkContext{SELF_OBJ, {0, 3}, -1});
    EXPECT_TRUE(sh_only(sh_lines(), {"say"}).empty());
    // Outside a talk the talk's conditions do not hold.
    EXPECT_FALSE(cond_holds(lost(), SELF_OBJ));
    // Asked with 0, so that a result which merely starts out as 0 would show up as a wrong match.
    EXPECT_FALSE(cond_holds(result_is(0), SELF_OBJ));
}

TEST_F(Cells, APosedPlayerIsNotTurnedAndTalksFromItsPose) {
    // posed_slot has to equal the slot the player entered its pose with, 76 here, for the posed
    // frames and place to apply. With any other pose, or none, the four turn frames are used.
    static constexpr TalkRow SEATED{
        .frames = {FIG + 10, FIG + 12, FIG + 14, FIG + 16},
        .posed_slot = 76,
        .posed_self = FIG + 30,
        .posed_player = FIG + 32,
        .posed_pos = 2,
        .keep_frame = false,
        .cells = TALK,
    };
    attr_set(SELF_OBJ, ATTR_EVENT, sh_script([] { talk_run(SEATED); }));
    pose_enter({POSE_NO_PLACE, 0, FIG + 40, 76, true});
    // posed_pos puts the player at place 2, and the person's first box moves opposite, to 1. The
    // boxes whose cells name a place, 3 and 0, do not move with the pose.
    EXPECT_EQ(talk(2), (Lines{"say 1 1167 10427", "say 3 1000 13572", "say 0 1167 13573",
                              "say_at 72 10436"}));
    EXPECT_EQ(obj_get_frame(SELF_OBJ), FIG + 30);
    // Object 0 is the player. It takes the row's posed frame in place of FIG + 40, which it
    // entered the pose with.
    EXPECT_EQ(obj_get_frame(0), FIG + 32);

    pose_leave({POSE_NO_PLACE, 0, 418, true, 0}); // not posed: the ordinary turn
    // With the pose gone the place is worked out from where the two stand again: the player is
    // up-left, so the other's boxes are back at 3.
    EXPECT_EQ(talk(2)[0], "say 3 1167 10427");
    EXPECT_EQ(obj_get_frame(SELF_OBJ), FIG + 10);
}

TEST_F(Cells, AResidentAnimatesOnItsTimerAndTalksOnAClick) {
    // One script serves both triggers: the timer steps the idle cycle and a click runs the talk.
    // The turn frames are all FIG, so a talk that failed to put the frame back would show as FIG
    // and not FIG + 2.
    static constexpr Resident R{
        .idle_on = true,
        .idle = {.rearm = 8, .start = FIG, .limit = FIG + 4, .step = 2, .pause = 10},
        .talk = {.frames = {FIG, FIG, FIG, FIG}, .cells = TALK},
    };
    attr_set(SELF_OBJ, ATTR_EVENT, sh_script([] { resident_run(R); }));
    // Armed with 1, so a single frame is enough to fire it and step the cycle once, from FIG to
    // FIG + 2.
    world_arm_timer(SELF_OBJ, 1, true);
    sh_frames(1);
    EXPECT_EQ(obj_get_frame(SELF_OBJ), FIG + 2);
    EXPECT_TRUE(sh_lines().empty());
    EXPECT_EQ(talk(0), (Lines{"say 0 1000 10097", "say_at 300 10098"}));
    EXPECT_EQ(obj_get_frame(SELF_OBJ), FIG + 2); // the click did not step the cycle
}

// ---- The later cells: effects, fixed menus, parity runs, dialogue tables, parking ------------

constexpr Cue SCENE[] = {cue::stage(101_obj, 4), cue::show_frame(101_obj, FrameId(-(FIG + 7)))};

// A dialogue line names its speaker by the index in this list. The line {2, 61309} therefore goes
// to portrait 1055 at place 1 and is logged as "say 1 1055 61309".
constexpr Speaker DLG_VOICES[] = {SELF, PLAYER, person_at(1055_img, 1)};
constexpr DialogueLine DLG_LINES[] = {{0, 61307}, {1, 61308}, {2, 61309}};
// A table without any stage cell: it is run whole, whatever stage self is in.
constexpr Cell DLG_AFTER_FIRST[] = {B(72_obj, 61400_t)};
constexpr Cell DLG_AFTER_SECOND[] = {to(9), play_sound(530)};
constexpr DialogueAction DLG_ACTIONS[] = {{1, DLG_AFTER_SECOND}, {0, DLG_AFTER_FIRST}};
constexpr Dialogue DLG{DLG_VOICES, DLG_LINES, DLG_ACTIONS};
static_assert(dialogue_valid(DLG));

// The full heal names its one person in who and leaves the ids at -1. The part heal below does the
// reverse and lists person 55 among the ids.
constexpr HealList HEAL_77{.who = 77, .ids = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}};
constexpr HealList HEAL_PART_55{.who = -1, .ids = {55, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}};

// clang-format off
constexpr Cell LATER[] = {
    stage(0), flag_add(5_flag, 2), flag_add(5_flag, 1), album_entry(7), mood(1), stamina(-100),
        hp(-10), mp(-5), play_sound(520), play_music(10061, 0, true), wait(100),
        frame_of(72_obj, FrameId(FIG + 3)), show_frame_of(223_obj, FrameId(FIG + 5)),
        learn(12, 58), roster_hp_share(68_person, 3), roster_hp(55_person, -10),
        full_heal(HEAL_77), part_heal(HEAL_PART_55), scene(SCENE), var_b_to(2008_obj, 3),
    stage(1), menu_at(2, 1000_img, 20012_t, 20013_t), option(1), S(20016_t), end(),
        choice_at(1, 1055_img, 20052_t, 20053_t), end(),
    stage(2), run_by_parity(10823_t, 10826_t, bubble_of(72_obj), PLAYER),
    stage(3), dialogue(&DLG),
    stage(4), park(223_obj, 7),
    stage(5), unpark(223_obj),
};
// clang-format on
static_assert(cells_valid(LATER));

// Nothing is put back at the end, so the frames the turns and the cells set can be read after the
// click.
constexpr TalkRow LATER_ROW{
    .frames = {FIG + 10, FIG + 12, FIG + 14, FIG + 16},
    .keep_frame = false,
    .cells = LATER,
    .poses = {},
    .partner = -1,
    .first_turn = 72, // turned toward the player before self
    .first_turn_frames = {FIG + 50, FIG + 51, FIG + 52, FIG + 53},
};

TEST_F(Cells, LaterEffectsChangeTheRecordTheRosterAndOtherObjects) {
    attr_set(SELF_OBJ, ATTR_EVENT, sh_script([] { talk_run(LATER_ROW); }));
    // Starts at 4 and not at 0, so adding can be told from setting: 4 + 2 + 1 = 7.
    player_record.story_flags[5] = 4;
    // mood(1) takes this from 3 to 2, so the argument lowers the stored value.
    player_record.mood = 3;
    player_record.stamina = 500;
    // The maximum is set along with the value, so the starting 300 is within its bound and the
    // loss of 10 gives 290.
    player_record.hp = player_record.hp_max = 300;
    player_record.mp = player_record.mp_max = 100;
    roster[68].hp_max = 301;
    roster[68].hp = 301;
    // The maximum leaves room above the result, so the part heal counts in full and is not cut
    // off.
    roster[55].hp_max = 1000;
    roster[55].hp = 400;
    roster[77].hp = 1;
    // The lines are kept at once, because the checks on the record, the roster and the objects
    // come first and the sounds are looked at last.
    const Lines lines = talk(0);
    EXPECT_EQ(player_record.story_flags[5], 7);
    EXPECT_EQ(album_has(7), 1);
    EXPECT_EQ(player_record.mood, 2);
    EXPECT_EQ(player_record.stamina, 400);
    EXPECT_EQ(player_record.hp, 290);
    EXPECT_EQ(player_record.mp, 95);
    EXPECT_EQ(player_record.music_id, 10061);
    EXPECT_EQ(obj_get_frame(72), FIG + 3);
    EXPECT_EQ(obj_get_frame(223), FIG + 5);
    EXPECT_EQ(known_has(12, 58), 1);
    EXPECT_EQ(roster[68].hp, 100); // 301 / 3
    EXPECT_EQ(roster[55].hp, 590); // - 10, then the part heal's 200
    EXPECT_EQ(roster[77].hp, roster[77].hp_max);
    EXPECT_EQ(attr_get(101, ATTR_VAR_A), 4); // the scene ran
    EXPECT_EQ(obj_get_frame(101), -(FIG + 7));
    // Object 2008 is not placed by the fixture, and its second variable can be written and read
    // all the same.
    EXPECT_EQ(attr_get(2008, ATTR_VAR_B), 3);
    // The filter names sound 520 in full, so other sounds of the talk would not disturb the
    // comparison.
    const Lines played = sh_only(lines, {"sound 520", "music"});
    EXPECT_EQ(played, (Lines{"sound 520 1", "music 10061 0"}));
}

TEST_F(Cells, MenusAtAFixedPlaceParityRunsAndDialogueTables) {
    attr_set(SELF_OBJ, ATTR_EVENT, sh_script([] { talk_run(LATER_ROW); }));
    // Stage 1 shows two menus in one click, and the answers are used up in their order.
    sh_answers({1, 0});
    obj_set_frame(SELF_OBJ, FIG);
    // The place and the portrait in the log come from the cells, 2 with 1000 and then 1 with 1055,
    // and not from the player's own place 0.
    EXPECT_EQ(talk(1), (Lines{"choose 2 1000 20012 20013 -> 1", "say_at 300 20016",
                              "choose 1 1055 20052 20053 -> 0"}));
    // Object 72 (left of the player) turned first, then self (right of the player).
    EXPECT_EQ(obj_get_frame(72), FIG + 53);
    EXPECT_EQ(obj_get_frame(SELF_OBJ), FIG + 10);
    // Odd texts by the player, even ones by object 72, whatever the first text.
    EXPECT_EQ(talk(2), (Lines{"say 0 1000 10823", "say_at 72 10824", "say 0 1000 10825",
                              "say_at 72 10826"}));
    // Each action after its line, whatever its place in the action table.
    const Lines lines = talk(3);
    EXPECT_EQ(sh_only(lines, {"say", "sound"}),
              (Lines{"say_at 300 61307", "say_at 72 61400", "say 0 1000 61308", "sound 530 1",
                     "say 1 1055 61309"}));
    // to(9) ran after the second line, and the third was still spoken: a move in the middle of a
    // dialogue does not cut it short.
    EXPECT_EQ(attr_get(SELF_OBJ, ATTR_VAR_A), 9);
}

TEST_F(Cells, ADialogueThatNamesItselfEnds) {
    // Built at run time: a checked table could not name itself.
    static const DialogueLine lines[] = {{0, 61307}};
    // Declared empty first, because the ring has to be closed afterwards: the actions point at
    // this array, the dialogue points at the actions, and the array then receives the dialogue.
    static Cell again[1];
    static const DialogueAction actions[] = {{0, unchecked<Cell>(again)}};
    static const Dialogue loop{DLG_VOICES, lines, actions};
    again[0] = dialogue(&loop);
    sh_clear_lines();
    // A nested dialogue runs within this one call, so without a bound on the nesting the call
    // would not return.
    cells_run(unchecked<Cell>(again), TalkContext{SELF_OBJ, {0, 3}, -1});
    // The line is said four times and then the talk stops, which shows the depth at which the
    // interpreter gives up.
    EXPECT_EQ(sh_lines(), Lines(4, "say_at 300 61307"));
}

// Cells made at run time are checked as they are built: a table that breaks a rule, or a dialogue
// that names itself (whose check would otherwise nest for ever), becomes the empty table.
TEST_F(Cells, CellsBuiltAtRunTimeAreCheckedAsTheyAreBuilt) {
    static const DialogueLine lines[] = {{0, 61307}};
    static Cell again[1];
    static const DialogueAction actions[] = {{0, unchecked<Cell>(again)}};
    static const Dialogue loop{DLG_VOICES, lines, actions};
    // Filled before the check below. An array still empty at that point would not contain the ring
    // the check has to notice.
    again[0] = dialogue(&loop);
    const Dialogue spoken{DLG_VOICES, lines, {}};
    const Cell said[] = {dialogue(&spoken)};
    // A when without its end. The dialogue inside is well formed, so the missing end is what makes
    // the table fail.
    const Cell unclosed[] = {when(money_from(1)), dialogue(&spoken)};
    EXPECT_TRUE(Checked<Cell>::at_run_time(again).empty());
    EXPECT_TRUE(Checked<Cell>::at_run_time(unclosed).empty());
    // An assertion that stops the test, since the run below relies on this table having passed the
    // check.
    ASSERT_EQ(Checked<Cell>::at_run_time(said).size(), 1u);
    sh_clear_lines();
    // Runs the empty table on purpose of the comparison below: it says nothing, so the single line
    // comes from the table that passed.
    cells_run(Checked<Cell>::at_run_time(again), TalkContext{SELF_OBJ, {0, 3}, -1});
    cells_run(Checked<Cell>::at_run_time(said), TalkContext{SELF_OBJ, {0, 3}, -1});
    EXPECT_EQ(sh_lines(), Lines{"say_at 300 61307"});
}

TEST_F(Cells, AParkedStageComesBack) {
    attr_set(SELF_OBJ, ATTR_EVENT, sh_script([] { talk_run(LATER_ROW); }));
    // park moves this 5 from the first variable to the second and puts 7 in its place. unpark
    // brings it back. The second variable is taken up meanwhile, so whatever it held before is
    // overwritten.
    attr_set(223, ATTR_VAR_A, 5);
    talk(4);
    EXPECT_EQ(attr_get(223, ATTR_VAR_A), 7);
    EXPECT_EQ(attr_get(223, ATTR_VAR_B), 5);
    talk(5);
    EXPECT_EQ(attr_get(223, ATTR_VAR_A), 5);
}

// ---- Menus with empty rows and options under a condition; calls that receive the talk ----------

TalkContext called_with{-1, {-1, -1}, -1};
// Copies the context out, because the Talk it receives belongs to the running talk and the test
// looks at it after the click.
void note_talk(Talk& t) {
    called_with = t.ctx;
}

// clang-format off
constexpr Cell OFFERS[] = {
    stage(0, EVERY_STAGE),
        choice(20052_t, EMPTY_ROW, 20053_t, 20054_t).option_when(3, my_stage(5, 5)),
            option(0), S(20056_t),
            option(2), S(20058_t),
            option(3), call(note_talk),
        end(),
};
// clang-format on
static_assert(cells_valid(OFFERS));

TEST_F(Cells, AnEmptyRowKeepsItsPlaceAndAConditionalOptionShowsOnlyWhileItHolds) {
    static constexpr TalkRow OFFER_ROW{.frames = {FIG + 10, FIG + 12, FIG + 14, FIG + 16},
                                       .cells = OFFERS};
    attr_set(SELF_OBJ, ATTR_EVENT, sh_script([] { talk_run(OFFER_ROW); }));
    // Set to values no talk in this test produces, so the checks at the end cannot pass on what
    // was there before.
    called_with = TalkContext{-1, {-1, -1}, -1};
    sh_answers({2});
    // The empty row is logged as -1 and keeps index 1, so text 20053 is still option 2. The fourth
    // row needs stage 5 and is missing from the menu at stage 4.
    EXPECT_EQ(talk(4), (Lines{"choose 0 1000 20052 -1 20053 -> 2", "say_at 300 20058"}));
    sh_answers({3});
    // At stage 5 the fourth row is offered and can be chosen. Option 3 says nothing and just calls
    // note_talk.
    EXPECT_EQ(sh_only(talk(5), {"choose", "say"}),
              (Lines{"choose 0 1000 20052 -1 20053 20054 -> 3"}));
    // The call saw whose talk it was and where the player's boxes go.
    EXPECT_EQ(called_with.self, SELF_OBJ);
    // The player's boxes go to 0 and the other's to 3, as for a player up-left of self.
    EXPECT_EQ(called_with.turn.pos, 0);
    EXPECT_EQ(called_with.turn.other, 3);
}

// ---- Conditions ------------------------------------------------------------------------------

TEST_F(Cells, LaterConditionsHoldAndFailAtTheirEdges) {
    // Each case carries two setups, one that just meets the condition and one that just misses it,
    // so an edge that is off by one fails on one side or the other.
    struct Case {
        const char* name;
        Cond cond;
        std::function<void()> holds, fails;
    };
    // Builds the setup for a value. The value is captured by copy, since the returned function
    // runs long after this call has ended.
    auto var_b = [](s32 v) { return [v] { attr_set(SELF_OBJ, ATTR_VAR_B, v); }; };
    // A chance of 3 in 10 holds for draws below 3, so 2 passes and 3 fails. Ranges include their
    // last value: minute 30 and day 5 still hold, 31 and 6 do not. For list 20, an entry 50 counts
    // as known and an entry 49 does not.
    const Case cases[] = {
        {"chance 3 in 10", chance(3, 10), [] { sh_rand({2}); }, [] { sh_rand({3}); }},
        {"attr[5] at least 50", attr_from(5, 50), [] { player_record.attr[5] = 50; },
         [] { player_record.attr[5] = 49; }},
        {"stamina at least 150", record_from(REC_STAMINA, 150), [] { player_record.stamina = 150; },
         [] { player_record.stamina = 149; }},
        {"skill[24] at least 3", record_from(REC_SKILL, 24, 3), [] { player_record.skill[24] = 3; },
         [] { player_record.skill[24] = 2; }},
        {"three of item 2241", has_count(2241_item, 3), [] { inv_add(2241, 3); },
         [] { inv_add(2241, 2); }},
        {"minute 0..30", minute_in(0, 30), [] { world_state.minute = 30; },
         [] { world_state.minute = 31; }},
        {"own var_b 0", my_var_b(0), var_b(0), var_b(1)},
        {"clicked 300", clicked(ObjId(SELF_OBJ)), [] {}, [] {}},
        {"list 20 holds an art", knows_any(20), [] { known_add(20, 50); },
         [] { known_add(20, 49); }},
        {"day 1..5", day_in(1, 5), [] { world_state.day = 5; }, [] { world_state.day = 6; }},
        {"132 in the party", in_party(132_person), [] { player_record.party[0] = 132; },
         [] { player_record.party[1] = 131; }},
    };
    for (const Case& c : cases) {
        for (bool want : {true, false}) {
            // The two setups write into the same record, so it starts afresh for each. Otherwise
            // the three items added for the holding side would still be there on the failing side.
            init_player();
            // Levels are set to 0 as well, so nothing but the entry a setup adds can satisfy the
            // condition on list 20.
            for (auto& list : player_record.known)
                for (KnownEntry& e : list) e.level = 0;
            (want ? c.holds : c.fails)();
            // Only `clicked` reads who self is: it fails for the other object.
            const s32 self = !want && c.cond.kind == COND_SELF_IS ? SELF_OBJ + 1 : SELF_OBJ;
            EXPECT_EQ(cond_holds(c.cond, self), want) << c.name;
            // The number queued for the chance case must have been drawn. One left over would mean
            // that the condition was answered without a draw.
            EXPECT_EQ(sh_rand_left(), 0u) << c.name;
        }
    }
    // A record field or index out of range reads 0 and never indexes past its array.
    EXPECT_EQ(record_value(REC_ATTR, 6), 0);
    // Each of these asks for a value that has no place in the record, and the result is a plain 0,
    // so a condition with a minimum above 0 fails on it.
    EXPECT_EQ(record_value(REC_FIELDS, 0), 0);
    EXPECT_EQ(record_value(REC_SKILL, -1), 0);
    EXPECT_EQ(record_value(REC_AFFECTION, PLAYER_PEOPLE), 0);
}

// ---- Recruits and fades ----------------------------------------------------------------------

// clang-format off
constexpr Cell RECRUIT_TALK[] = {
    stage(0), when(in_party(132_person)), S(27399_t),
        otherwise(), S(27398_t), recruit(132_person), end(),
    stage(1), recruit(132_person, 72_obj), // no offer line: the join itself refuses a member
    stage(2), fade_hide(72_obj),
    stage(3), fade_pair(),
    stage(4), fade_hide(),
};
// clang-format on
static_assert(cells_valid(RECRUIT_TALK));
// A distance of 0 means no limit here: self stands 50 away and still talks. With nobody turning,
// the frames need not be given.
constexpr TalkRow RECRUIT_ROW{.far = 0, .turn = TURN_NOBODY, .cells = RECRUIT_TALK};

TEST_F(Cells, ARecruitJoinsOnceAndLeavesBehindAFade) {
    using Party = std::array<s32, PLAYER_PARTY>;
    // before is the whole party ahead of the click and after the whole party behind it, so an
    // entry changed by mistake shows up wherever it is. The last two fields say whether self and
    // object 72 are still active.
    struct Case {
        const char* name;
        s32 stage;
        Party before;
        s32 answer; // to the full party's question (-1: none asked)
        Lines said;
        Party after;
        bool self_shown, other_shown;
    };
    // FULL has a free-looking first entry and still counts as full: joining does not use entry 0.
    // In the first row of the table, too, 132 goes to entry 2 although entry 0 is -1.
    constexpr Party NONE{-1, -1, -1, -1, -1}, FULL{-1, 4, 38, 50, 51};
    const Lines offer{"say_at 300 27398"}, full_asked{"say 0 1132 26471"};
    // The question to a full party. Row 0 is empty and rows 1 to 4 name the members as 1000 plus
    // their number, so person 38 is 1038. Row 5 declines. Answer 2 therefore sends 38 away, and
    // 132 takes the same entry.
    const std::string choice = "choose 3 1000 -1 1004 1038 1050 1051 26472 -> ";
    // clang-format off
    const Case cases[] = {
        {"joins at the first free entry and hides self", 0, {-1, 4, -1, -1, -1}, -1, offer,
         {-1, 4, 132, -1, -1}, false, true},
        {"a member gets the ordinary line", 0, {-1, 4, 132, -1, -1}, -1, {"say_at 300 27399"},
         {-1, 4, 132, -1, -1}, true, true},
        {"a member is not joined twice by the join itself", 1, {132, 4, 38, -1, -1}, -1, {},
         {132, 4, 38, -1, -1}, true, true},
        {"a full party declined: the figure stays", 0, FULL, 5,
         {offer[0], full_asked[0], choice + "5"}, FULL, true, true},
        {"a full party, one sent away: the other figure goes", 1, FULL, 2,
         {full_asked[0], choice + "2"}, {-1, 4, 132, 50, 51}, true, false},
        {"a fade hides another object", 2, NONE, -1, {}, NONE, true, false},
        {"a plain fade pair hides nobody", 3, NONE, -1, {}, NONE, true, true},
        {"a fade hides self", 4, NONE, -1, {}, NONE, false, true},
    };
    // clang-format on
    attr_set(SELF_OBJ, ATTR_EVENT, sh_script([] { talk_run(RECRUIT_ROW); }));
    for (const Case& c : cases) {
        std::copy(c.before.begin(), c.before.end(), player_record.party);
        // Both figures are shown again before each row, as a join or a fade in an earlier row may
        // have hidden one of them.
        attr_set(SELF_OBJ, ATTR_ACTIVE, 1);
        attr_set(72, ATTR_ACTIVE, 1);
        // Queued just for a row that is asked something. An answer no menu takes would be left for
        // the next row's menu.
        if (c.answer >= 0) {
            sh_answers({c.answer});
        }
        // Filtered to speech and menus, so that a fade's own lines do not enter the comparison.
        EXPECT_EQ(sh_only(talk(c.stage), {"say", "choose"}), c.said) << c.name;
        // A plain array cannot be compared with ==, so the party is copied into a std::array and
        // compared as a whole.
        EXPECT_EQ(Party(std::to_array(player_record.party)), c.after) << c.name;
        EXPECT_EQ(attr_get(SELF_OBJ, ATTR_ACTIVE) == 1, c.self_shown) << c.name;
        EXPECT_EQ(attr_get(72, ATTR_ACTIVE) == 1, c.other_shown) << c.name;
    }
    // The helper reports a member and refuses a person outside the roster without a question.
    std::copy_n(Party{-1, 132, -1, -1, -1}.begin(), PLAYER_PARTY, player_record.party);
    sh_clear_lines();
    EXPECT_EQ(recruit_join(132), RECRUIT_ALREADY);
    // -1 is also the mark of a free party entry, and this party has several. It must be refused as
    // a person and not be found among the entries and reported as a member.
    EXPECT_EQ(recruit_join(-1), RECRUIT_DECLINED);
    EXPECT_EQ(recruit_join(ROSTER_SIZE), RECRUIT_DECLINED);
    EXPECT_EQ(Party(std::to_array(player_record.party)), (Party{-1, 132, -1, -1, -1}));
    EXPECT_TRUE(sh_lines().empty());
}

// ---- A walking resident ----------------------------------------------------------------------

constexpr WayPoint WALKER_LEGS[] = {{PX + 60, PY}, {PX + 50, PY}};
// clang-format off
constexpr Cell WALKER_TALK[] = {
    stage(0), S(26606_t),
};
// clang-format on
static_assert(cells_valid(WALKER_TALK));
// Self starts at PX + 50, 10 short of the first leg. The walk re-arms with 7 and the idle cycle
// with 3, so the timer left behind tells which of the two ran.
constexpr Resident WALKER{
    .idle_on = true, // the legs take the timer: no idle step while it walks
    .idle = {.rearm = 3, .start = FIG, .limit = FIG + 8, .step = 2, .pause = 10},
    .talk = {.far = 0, .turn = TURN_NOBODY, .cells = WALKER_TALK},
    .walk = {.legs = WALKER_LEGS, .speed = 10, .rearm = 7},
};

TEST_F(Cells, AWalkingResidentWalksItsLegsAndTalksOnAClick) {
    attr_set(SELF_OBJ, ATTR_EVENT, sh_script([] { resident_run(WALKER); }));
    world_arm_timer(SELF_OBJ, 1, true);
    s32 runs = 0;
    // The second variable holds the index of the leg being walked, so it turns to 1 when the first
    // end point is reached. The limit of 20 runs stops the loop if the walker does not get there.
    while (attr_get(SELF_OBJ, ATTR_VAR_B) == 0 && runs < 20) {
        // Shortens the wait to one frame, so each pass runs the script once and the test need not
        // sit through the re-arm of 7.
        attr_set(SELF_OBJ, ATTR_TIMER, 1);
        sh_frames(1);
        ++runs;
    }
    EXPECT_EQ(attr_get(SELF_OBJ, ATTR_VAR_B), 1); // leg 0 reached, leg 1 next
    EXPECT_EQ(attr_get(SELF_OBJ, ATTR_X), PX + 60);
    EXPECT_EQ(attr_get(SELF_OBJ, ATTR_TIMER), 7);
    EXPECT_EQ(talk(0), (Lines{"say_at 300 26606"}));
    EXPECT_EQ(attr_get(SELF_OBJ, ATTR_X), PX + 60); // the click did not walk
    // A leg that another script set outside the table stops it for good, the idle cycle too.
    attr_set(SELF_OBJ, ATTR_VAR_B, 5);
    // Read after the walk and before the timer is armed again, so that a single step of the idle
    // cycle would be noticed.
    const s32 frame = obj_get_frame(SELF_OBJ);
    attr_set(SELF_OBJ, ATTR_TIMER, 1);
    sh_frames(2);
    EXPECT_EQ(attr_get(SELF_OBJ, ATTR_X), PX + 60);
    EXPECT_EQ(obj_get_frame(SELF_OBJ), frame);
    // The timer is not armed again, so from here nothing calls the walk until something else arms
    // it.
    EXPECT_EQ(attr_get(SELF_OBJ, ATTR_TIMER), 0);
}

// ---- Pair talk -------------------------------------------------------------------------------

constexpr s32 PAIR_A = 310, PAIR_B = 311;
// clang-format off
constexpr Cell PAIR_TALK[] = {
    stage(0), run(25891_t, 25894_t, bubble_of(ObjId(PAIR_A)), bubble_of(ObjId(PAIR_B))), pair_to(1),
    stage(1), when(clicked(ObjId(PAIR_A))), B(ObjId(PAIR_A), 25901_t),
        otherwise(), B(ObjId(PAIR_A), 25902_t), end(),
    stage(2), when(my_var_b(0)), S(46331_t), otherwise(), S(46332_t), end(), partner_to(3), var_b(1),
};
// clang-format on
static_assert(cells_valid(PAIR_TALK));
// The order of the members matters: the index given to pair_run picks the entry here, so each
// object's script has to pass its own. The talk and its table are shared.
constexpr PairTalk PAIR{
    .members = {{{.obj = PAIR_A, .frames = {FIG + 20, FIG + 21, FIG + 22, FIG + 23}},
                 {.obj = PAIR_B, .frames = {FIG + 30, FIG + 31, FIG + 32, FIG + 33}}}},
    .talk = {.far = 150, .keep_frame = false, .cells = PAIR_TALK},
};

TEST_F(Cells, APairSharesOneTalkAndMovesOnTogether) {
    const s32 slot_a = sh_script([] { pair_run(PAIR, 0); });
    // A script of its own for the second object. The two differ in nothing but the member index.
    const s32 slot_b = sh_script([] { pair_run(PAIR, 1); });
    // Both stand right of the player: the player is up-left of each (frame f0, pos 0).
    sh_object(PAIR_A, {.x = PX + 40, .y = PY, .frame = FIG, .slot = slot_a, .click = true});
    sh_object(PAIR_B, {.x = PX + 80, .y = PY, .frame = FIG, .slot = slot_b, .click = true});
    // Unlike talk(), this sets no stage. The stage must carry over from click to click to show
    // that both members moved on.
    auto click = [](s32 obj) {
        sh_clear_lines();
        sh_fire(obj, TRIG_CLICK);
        return sh_lines();
    };
    // Object 311 was clicked and 310 still speaks first, because the run names its two bubbles and
    // does not ask who was clicked.
    EXPECT_EQ(click(PAIR_B), (Lines{"say_at 310 25891", "say_at 311 25892", "say_at 310 25893",
                                    "say_at 311 25894"}));
    EXPECT_EQ(obj_get_frame(PAIR_B), FIG + 30); // the clicked one turns with its own frames
    EXPECT_EQ(obj_get_frame(PAIR_A), FIG);
    // pair_to moves both members, the one that was not clicked included. Otherwise a click on the
    // other would start the same talk again.
    EXPECT_EQ(attr_get(PAIR_A, ATTR_VAR_A), 1);
    EXPECT_EQ(attr_get(PAIR_B, ATTR_VAR_A), 1);
    EXPECT_EQ(click(PAIR_A), Lines{"say_at 310 25901"});
    EXPECT_EQ(click(PAIR_B), Lines{"say_at 310 25902"});

    // The 166/167 shape: the first click marks the clicked one and moves the other on.
    attr_set(PAIR_A, ATTR_VAR_A, 2);
    attr_set(PAIR_B, ATTR_VAR_A, 2);
    // The second variable of the clicked one is still 0, so it says 46331, sets that variable to 1
    // and moves just its partner to 3. The next click on it finds 1 and says 46332.
    EXPECT_EQ(click(PAIR_A), Lines{"say_at 310 46331"});
    EXPECT_EQ(attr_get(PAIR_B, ATTR_VAR_A), 3);
    EXPECT_EQ(attr_get(PAIR_A, ATTR_VAR_A), 2);
    EXPECT_EQ(click(PAIR_A), Lines{"say_at 310 46332"});
}

// ---- Poses, bounded runs and the table check -------------------------------------------------

TEST_F(Cells, ATalkRowAnswersEachOfItsPoses) {
    // A pose is matched by its slot. The player's place in that pose decides where the other's
    // boxes go: place 2 puts them at 1, place 1 puts them at 2.
    static constexpr TalkRow LYING_OR_AWAKE{
        .frames = {FIG + 10, FIG + 12, FIG + 14, FIG + 16},
        .keep_frame = false,
        .cells = TALK,
        .poses = {{{.slot = 46, .self_frame = FIG + 30, .player_frame = FIG + 32, .pos = 2},
                   {.slot = 48, .self_frame = FIG + 31, .player_frame = FIG + 34, .pos = 1},
                   {}}},
    };
    attr_set(SELF_OBJ, ATTR_EVENT, sh_script([] { talk_run(LYING_OR_AWAKE); }));
    struct Case {
        s32 pose;
        s32 self_frame, player_frame;
        std::string first;
    };
    // Pose 76 matches no entry, so self turns with its ordinary first frame and the player keeps
    // FIG + 40 from entering the pose.
    const Case cases[] = {
        {46, FIG + 30, FIG + 32, "say 1 1167 10427"},
        {48, FIG + 31, FIG + 34, "say 2 1167 10427"},
        {76, FIG + 10, FIG + 40, "say 3 1167 10427"}, // a pose the row does not name: a turn
    };
    for (const Case& c : cases) {
        pose_enter({POSE_NO_PLACE, 0, FIG + 40, c.pose, true});
        EXPECT_EQ(talk(2)[0], c.first) << "pose " << c.pose;
        EXPECT_EQ(obj_get_frame(SELF_OBJ), c.self_frame) << "pose " << c.pose;
        EXPECT_EQ(obj_get_frame(0), c.player_frame) << "pose " << c.pose;
        // Leaves the pose after each row, so that the next one enters its own from an unposed
        // player.
        pose_leave({POSE_NO_PLACE, 0, FIG + 40, true, 0});
    }
}

// Runs as they may be mistyped; no table that is checked holds them.
// clang-format off
constexpr Cell MISTYPED_RUNS[] = {
    stage(0), run(10078_t, TextId(10078 + CELL_RUN_MAX - 1), SELF, PLAYER),
    stage(1), run(10078_t, TextId(10078 + CELL_RUN_MAX), SELF, PLAYER),
    stage(2), run(10078_t, 1078_t, SELF, PLAYER),
    stage(3), run(1078_t, 10078_t, SELF, PLAYER),
    stage(4), run_by_parity(10078_t, 1078_t, SELF, PLAYER),
};
// clang-format on

TEST_F(Cells, AMistypedRunSaysNothingInsteadOfThousandsOfBoxes) {
    // The table has to skip the check, since the check would refuse it. This shows that the
    // interpreter has its own guard for a run that reaches it all the same.
    static constexpr TalkRow MISTYPED{.frames = {FIG, FIG, FIG, FIG},
                                      .cells = unchecked<Cell>(MISTYPED_RUNS)};
    attr_set(SELF_OBJ, ATTR_EVENT, sh_script([] { talk_run(MISTYPED); }));
    // Both ends of a run count, so stage 0 holds exactly CELL_RUN_MAX texts and plays in full.
    // Stage 1 is one longer and says nothing at all; it is not cut down to the limit. Stages 2 and
    // 4 run backwards, and stage 3 would be 9001 boxes.
    const size_t boxes[] = {size_t(CELL_RUN_MAX), 0, 0, 0, 0};
    for (s32 stage_now = 0; stage_now < 5; ++stage_now)
        EXPECT_EQ(talk(stage_now).size(), boxes[stage_now]) << "stage " << stage_now;
    EXPECT_FALSE(cells_valid(MISTYPED_RUNS));
}

// clang-format off
constexpr Cell OK_MENU[] = {stage(0), menu(1_t, 2_t), option(0), S(3_t), option(1), end()};
// The second stage begins while the when is still open. A block has to close what it opened, or
// the condition would reach into another stage.
constexpr Cell UNCLOSED_WHEN[] = {stage(0), when(money_from(1)), S(1_t), stage(1), S(2_t)};
// The single end closes the choice, which was opened last, and the repeat around it stays open.
constexpr Cell UNCLOSED_AT_END[] = {stage(0), repeat(), choice(1_t, 2_t), option(1), leave(), end()};
constexpr Cell END_WITHOUT_OPENER[] = {stage(0), S(1_t), end()};
// Two texts give options 0 and 1, so 2 is the first number past the menu.
constexpr Cell OPTION_PAST_MENU[] = {stage(0), menu(1_t, 2_t), option(0), S(3_t), option(2), end()};
constexpr Cell OPTION_OUTSIDE_MENU[] = {stage(0), when(money_from(1)), option(0), end()};
// A cell between the menu and its first option belongs to no answer, so it could not be reached by
// choosing.
constexpr Cell CELLS_BEFORE_OPTION[] = {stage(0), choice(1_t, 2_t), S(3_t), option(0), end()};
// A bare -1 in the middle is refused, while EMPTY_ROW at the same place is accepted, as OFFERS
// shows. A row left out on purpose has to be written as such.
constexpr Cell GAP_IN_OPTIONS[] = {stage(0), menu(1_t, TextId(-1), 2_t), option(0), end()};
constexpr Cell OPTION_ON_EMPTY_ROW[] = {stage(0), menu(1_t, EMPTY_ROW, 2_t), option(1), end()};
constexpr Cell ONLY_EMPTY_ROWS[] = {stage(0), menu(EMPTY_ROW, EMPTY_ROW), end()};
// The condition is for row 2 of a menu with rows 0 and 1, so there is nothing it could show or
// withhold.
constexpr Cell CONDITION_PAST_MENU[] = {stage(0), menu(1_t, 2_t).option_when(2, money_from(1)), end()};
constexpr Cell CONDITION_ON_EMPTY_ROW[] = {stage(0), menu(1_t, EMPTY_ROW, 2_t).option_when(1, money_from(1)), end()};
constexpr Cell ORWHEN_OUTSIDE_WHEN[] = {stage(0), orwhen(money_from(1)), S(1_t)};
constexpr Cell ORWHEN_AFTER_OTHERWISE[] = {stage(0), when(money_from(1)), otherwise(), orwhen(money_from(2)), end()};
// A when is open here, but leave needs a repeat around it, and the kind of the enclosing block is
// what counts.
constexpr Cell LEAVE_OUTSIDE_REPEAT[] = {stage(0), when(money_from(1)), leave(), end()};
// Once a table has stages, a cell ahead of the first belongs to none of them. A table with no
// stages at all is a different case and is accepted.
constexpr Cell CELLS_BEFORE_FIRST_STAGE[] = {S(1_t), stage(0), S(2_t)};
constexpr Cell EMPTY_LAST_BLOCK[] = {stage(0), S(1_t), stage(1)};
constexpr Cell REVERSED_STAGES[] = {stage(3, 2), S(1_t)};
// Nine conditions inside one another, each with its end, so the depth alone is what the check can
// object to.
constexpr Cell TOO_DEEP[] = {stage(0),
    when(money_from(1)), when(money_from(1)), when(money_from(1)), when(money_from(1)),
    when(money_from(1)), when(money_from(1)), when(money_from(1)), when(money_from(1)),
    when(money_from(1)), end(), end(), end(), end(), end(), end(), end(), end(), end()};
// The second line asks for voice 3, and DLG_VOICES has the indices 0 to 2.
constexpr DialogueLine BAD_SPEAKER_LINES[] = {{0, 1}, {3, 2}};
constexpr Dialogue BAD_SPEAKER{DLG_VOICES, BAD_SPEAKER_LINES, {}};
constexpr DialogueAction LATE_ACTIONS[] = {{3, DLG_AFTER_FIRST}};
constexpr Dialogue LATE_ACTION{DLG_VOICES, DLG_LINES, LATE_ACTIONS};
// The table itself is well formed. It fails because the check follows the pointer into the
// dialogue and looks at its lines as well.
constexpr Cell BAD_DIALOGUE[] = {stage(0), dialogue(&BAD_SPEAKER)};
constexpr Cell LATE_DIALOGUE[] = {stage(0), dialogue(&LATE_ACTION)};
// clang-format on

TEST(CellsValid, RefusesEachBrokenShape) {
    // The tables differ in length, and a span lets them stand in one list. The accepted shapes are
    // as important as the refused ones: they keep the check from simply refusing everything.
    struct Case {
        const char* name;
        std::span<const Cell> cells;
        bool valid;
    };
    const Case cases[] = {
        {"the sample talk", TALK, true},
        {"a menu whose last option is empty", OK_MENU, true},
        {"cells run outside any stage", DLG_AFTER_SECOND, true},
        {"a when left open into the next stage", UNCLOSED_WHEN, false},
        {"a repeat left open at the end", UNCLOSED_AT_END, false},
        {"an end without its opener", END_WITHOUT_OPENER, false},
        {"option 2 of a two-option menu", OPTION_PAST_MENU, false},
        {"an option outside a menu", OPTION_OUTSIDE_MENU, false},
        {"cells before a menu's first option", CELLS_BEFORE_OPTION, false},
        {"a gap in a menu's options", GAP_IN_OPTIONS, false},
        {"a menu with an empty row and an option under a condition", OFFERS, true},
        {"an option on an empty row", OPTION_ON_EMPTY_ROW, false},
        {"a menu of empty rows only", ONLY_EMPTY_ROWS, false},
        {"an option under a condition past the menu", CONDITION_PAST_MENU, false},
        {"an empty row offered under a condition", CONDITION_ON_EMPTY_ROW, false},
        {"orwhen outside a when", ORWHEN_OUTSIDE_WHEN, false},
        {"orwhen after otherwise", ORWHEN_AFTER_OTHERWISE, false},
        {"leave outside a repeat", LEAVE_OUTSIDE_REPEAT, false},
        {"cells before the first stage", CELLS_BEFORE_FIRST_STAGE, false},
        {"an empty last stage block", EMPTY_LAST_BLOCK, false},
        {"a stage range upside down", REVERSED_STAGES, false},
        {"nesting past the depth", TOO_DEEP, false},
        {"a dialogue line without its voice", BAD_DIALOGUE, false},
        {"a dialogue action after no line", LATE_DIALOGUE, false},
    };
    for (const Case& c : cases) EXPECT_EQ(cells_valid(c.cells), c.valid) << c.name;
}

} // namespace
