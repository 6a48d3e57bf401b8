// The executor's field steps on a small world, by input alone: a person walked up to and talked
// to, its choice answered by the option that says the planned text, a place reached round a step
// area that lies on the straight way, a door entered from the side the player comes from, a gate
// on the map's very edge, a round (talk, then a door that puts the player back) repeated, a round
// of questions answered through the door each bubble names, and a still picture that waits for a
// button; a person who roams off walked up to again; the game saved with the map's own command;
// and goods bought and sold at a keeper's shop.
#include "tests/walkthrough/player.h"

#include "data/hub_block.h"
#include "data/items.h"
#include "data/shops.h"
#include "engine/dialog.h"
#include "engine/image.h"
#include "engine/kanji_print.h"
#include "engine/screen.h"
#include "engine/world/object.h"
#include "engine/world/staging.h"
#include "game/adjust.h"
#include "game/dashboard.h"
#include "game/info_screen.h"
#include "game/inventory.h"
#include "game/player.h"
#include "game/save.h"
#include "game/shop.h"
#include "scripts/home/player.h"
#include "scripts/kit/cues.h"
#include "scripts/kit/episode_kit.h"
#include "scripts/kit/kit.h"
#include "scripts/kit/script_seams.h"
#include "tests/support/mg_checks.h"
#include "tests/support/script_harness.h"
#include "tests/support/starting_game.h"
#include "tools/arcbuild.h"
#include "tools/text_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr s32 PX = SH_MAP_W / 2, PY = SH_MAP_H / 2;
constexpr s32 PERSON = 91, MARK = 92, DOOR = 93;
// A step area of the map (a door, a spot on the ground): object `obj` at (x, y), whose script
// `slot` runs when the player walks onto it.
void step_area(s32 obj, s32 x, s32 y, s32 slot) {
    sh_object(obj,
              {.x = x, .y = y, .frame = SH_FIGURE_FIRST, .slot = slot, .layer = 0, .step = true});
}
// What the doors of the rounds below do after the count: put the player back where he began, as
// content's scenes move a figure (the kit's cue, not a write of his place).
constexpr Cue PUT_BACK[] = {cue::move_on(ObjId{0}, MapId{SH_MAP}, PX, PY)};
constexpr s32 LINE = 700, OPTIONS[] = {701, 702, 703};
constexpr Target PLACE = {-1, PX - 400, PY};

s32 chosen = -1, marks_stepped = 0, doors_entered = 0, player_y_at_door = 0;

class WalkthroughFieldSteps : public ::testing::Test {
  protected:
    void SetUp() override {
        sh_start();
        chosen = -1;
        marks_stepped = doors_entered = 0;
        const s32 talk = sh_script([] {
            say(0, 1000, LINE);
            chosen = choose(3, 1000, OPTIONS[0], OPTIONS[1], OPTIONS[2]);
        });
        sh_person(PERSON, PX + 300, PY, talk);
        // A step area halfway to the place, on the straight way there.
        step_area(MARK, PX - 200, PY, sh_script([] { ++marks_stepped; }));
    }
    void TearDown() override {
        walk_finish();
        sh_stop();
    }
    // A door at (x, y): entering it ends the field.
    void door(s32 x, s32 y) {
        const s32 enter = sh_script([] {
            ++doors_entered;
            player_y_at_door = attr_get(0, ATTR_Y);
            end_episode(-1, 0);
        });
        step_area(DOOR, x, y, enter);
    }
    void play_to_door(s32 door_y);
    // The steps alone (no decision), ended by a door above the player.
    WorldRun walk_to_door_above(const std::vector<FieldStep>& steps) {
        door(PX, PY - 300);
        plan_ = {"field steps", steps, {}, {}, 0, {}};
        walk_begin(plan_);
        return world_run_field(20000);
    }
    WorldRun walk(const std::vector<FieldStep>& steps, s32 door_x, s32 door_y) {
        door(door_x, door_y);
        plan_ = {"field steps",
                 steps,
                 {},
                 {{0, Decide::Saying, OPTIONS[1], "the middle answer"}},
                 0,
                 {}};
        walk_begin(plan_);
        return world_run_field(8000);
    }
    Plan plan_;
};

// Talks to the person, walks past the mark to the place, and goes through the door at door_y.
void WalkthroughFieldSteps::play_to_door(s32 door_y) {
    const WorldRun run = walk(
        {
            {"talk to the person", Walk::TalkTo, {PERSON}, Until::SaidAgain},
            {"to the place past the mark", Walk::GoTo, PLACE, Until::There},
            {"through the door", Walk::Enter, {-1, PLACE.x, door_y}, Until::OnMap, 2},
        },
        PLACE.x, door_y);
    ASSERT_TRUE(run.ended && !run.watchdog) << walk_plan_step();
    EXPECT_EQ(chosen, 1) << "the option that says the planned text";
    EXPECT_EQ(walk_record().decisions, 1u);
    EXPECT_EQ(marks_stepped, 0) << "the walk went over the step area";
    EXPECT_EQ(doors_entered, 1);
    // The door was walked into from the side the player came from (its box stands above its
    // foot point).
    const s32 door_middle = door_y - SH_FIGURE_H / 2;
    EXPECT_EQ(player_y_at_door<door_middle, door_y> PLACE.y) << player_y_at_door;
}

TEST_F(WalkthroughFieldSteps, DoorBelowTheWayIsEnteredFromAbove) {
    play_to_door(PY + 300);
}

TEST_F(WalkthroughFieldSteps, DoorAboveTheWayIsEnteredFromBelow) {
    play_to_door(PY - 300);
}

// A gate on the map's west edge, half of it outside the map: the player stops some pixels short
// of the held pointer, so it is reached only with the pointer at the screen's very edge.
TEST_F(WalkthroughFieldSteps, DoorOnTheMapsWestEdgeIsEntered) {
    const s32 door_y = PY - 300;
    const WorldRun run =
        walk({{"through the gate at the west edge", Walk::Enter, {-1, 0, door_y}, Until::OnMap, 2}},
             0, door_y);
    ASSERT_TRUE(run.ended && !run.watchdog) << walk_plan_step();
    EXPECT_EQ(doors_entered, 1);
}

// A round of two steps done again and again: the person (named as the alternative of a thing not
// on the map) talked to, then a door that puts the player back where he began; the third door
// ends the field. Each door is entered once per round: the step ends when the player is moved.
TEST_F(WalkthroughFieldSteps, RoundIsRepeatedAndADoorEndsItsStepWhenThePlayerIsPutBack) {
    constexpr s32 NOT_HERE = 94, ROUNDS = 3;
    const s32 door_y = PY - 300;
    const s32 enter = sh_script([] {
        if (++doors_entered == ROUNDS) end_episode(-1, 0);
        cues_run(PUT_BACK);
    });
    step_area(DOOR, PX, door_y, enter);
    s32 talks = 0;
    const s32 talk = sh_script([&talks] {
        ++talks;
        say(0, 1000, LINE);
    });
    sh_person(PERSON, PX + 300, PY, talk);
    plan_ = {
        "a round",
        {
            {"talk to the person", Walk::TalkTo, {NOT_HERE, 0, 0, 0, PERSON}, Until::SaidAgain},
            {"through the door", Walk::Enter, {DOOR}, Until::Moved},
            {"again", Walk::Again, {}, Until::OnMap, 2, 2},
        },
        {},
        {},
        0,
        {}};
    walk_begin(plan_);
    const WorldRun run = world_run_field(20000);
    ASSERT_TRUE(run.ended && !run.watchdog) << walk_plan_step();
    EXPECT_EQ(doors_entered, ROUNDS);
    EXPECT_EQ(talks, ROUNDS) << "one talk a round";
}

// A skip passes over the steps after it when its condition holds as it comes (here: the talk's
// line heard), and goes on to the next step when it does not; either way the walk ends through
// the door. Passed over, a talk to someone not on the map would stop the walk.
TEST_F(WalkthroughFieldSteps, ASkipPassesOverItsStepsOnlyWhenItsConditionHolds) {
    constexpr s32 NOT_HERE = 94, NEVER_SAID = 799;
    struct Case {
        const char* what;
        FieldStep skip;
        Target then_talk_to;
        s32 talks;
    };
    const Case cases[] = {
        {"the line was heard: the talk after the skip is passed over",
         {"heard: pass over the next step", Walk::Skip, {}, Until::Heard, LINE, 1},
         {NOT_HERE},
         1},
        {"no such line: the talk after the skip is walked",
         {"not heard: go on", Walk::Skip, {}, Until::Heard, NEVER_SAID, 1},
         {PERSON},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        s32 talks = 0;
        const s32 talk = sh_script([&talks] {
            ++talks;
            say(0, 1000, LINE);
        });
        sh_person(PERSON, PX + 300, PY, talk);
        const WorldRun run = walk_to_door_above({
            {"talk to the person", Walk::TalkTo, {PERSON}, Until::SaidAgain},
            c.skip,
            {"talk", Walk::TalkTo, c.then_talk_to, Until::SaidAgain},
            {"through the door", Walk::Enter, {DOOR}, Until::OnMap, 2},
        });
        ASSERT_TRUE(run.ended && !run.watchdog) << walk_plan_step();
        EXPECT_EQ(talks, c.talks);
        EXPECT_EQ(doors_entered, 1);
    }
}

// A round of questions, each in a bubble over a post that names the door that answers it; the
// walk reads the bubble and goes through that door (a skip past the other one), and the door
// puts the player back before the post. The texts are the test's own: "問題 右門" (the right-hand
// door) and "問題 左門" (the left-hand door), in Big5.
TEST_F(WalkthroughFieldSteps, ARoundGoesThroughTheDoorTheBubbleNames) {
    static constexpr s32 POST = 95, RIGHT_DOOR = 96, LEFT_DOOR = 97;
    static constexpr s32 SAYS_RIGHT = 720, SAYS_LEFT = 721;
    static const char* const RIGHT_WORD = "\xA5\x6B\xAA\xF9";
    static const char* const LEFT_WORD = "\xA5\xAA\xAA\xF9";
    static const std::vector<s32> asked = {SAYS_RIGHT, SAYS_LEFT, SAYS_LEFT, SAYS_RIGHT};
    static std::vector<s32> answered;
    answered.clear();
    TearDown();
    sh_start([](ArcBuilder& b) {
        const std::string question = "\xB0\xDD\xC3\x44 ";
        b.put(ARC_TEXT_TABLE, text_table_write({{u16(SAYS_RIGHT), question + RIGHT_WORD},
                                                {u16(SAYS_LEFT), question + LEFT_WORD}}));
    });
    const s32 ask = sh_script([] { say_at(POST, asked[answered.size() % asked.size()]); });
    sh_person(POST, PX, PY - 150, ask);
    const auto door_at = [](s32 obj, s32 x, s32 answer) {
        const s32 enter = sh_script([answer] {
            answered.push_back(answer);
            if (answered.size() == asked.size()) end_episode(-1, 0);
            cues_run(PUT_BACK);
        });
        step_area(obj, x, PY - 300, enter);
    };
    door_at(RIGHT_DOOR, PX + 250, SAYS_RIGHT);
    door_at(LEFT_DOOR, PX - 250, SAYS_LEFT);
    plan_ = {"questions",
             {
                 {"click the post and read the question", Walk::ClickOn, {POST}, Until::SaidAgain},
                 {.what = "it names the left-hand door",
                  .walk = Walk::Skip,
                  .target = {},
                  .until = Until::Names,
                  .back = 1,
                  .word = LEFT_WORD},
                 {"through the right-hand door", Walk::Enter, {RIGHT_DOOR}, Until::Moved},
                 {.what = "it named the right-hand door",
                  .walk = Walk::Skip,
                  .target = {},
                  .until = Until::Names,
                  .back = 1,
                  .word = RIGHT_WORD},
                 {"through the left-hand door", Walk::Enter, {LEFT_DOOR}, Until::Moved},
                 {"the next question", Walk::Again, {}, Until::OnMap, 2, 5},
             },
             {},
             {},
             0,
             {}};
    walk_begin(plan_);
    const WorldRun run = world_run_field(40000);
    ASSERT_TRUE(run.ended && !run.watchdog) << walk_plan_step();
    EXPECT_EQ(answered, asked);
}

// A skip over more steps than the walk has left is a fault of the plan, named as it comes.
TEST_F(WalkthroughFieldSteps, ASkipPastTheWalksEndStopsTheWalk) {
    plan_ = {"a skip too far", {{"skip", Walk::Skip, {}, Until::Heard, LINE, 2}}, {}, {}, 0, {}};
    walk_begin(plan_);
    EXPECT_THROW(world_run_field(2000), WalkFailure);
}

// A text a game prints over its screen, which no one says: a round of talks goes on until the
// talk that prints it, and only that one.
TEST_F(WalkthroughFieldSteps, ARoundStandsUntilATextIsPrintedOnTheScreen) {
    static constexpr s32 PRINTED = 710, PRINTED_AT = 3;
    s32 talks = 0;
    const s32 talk = sh_script([&talks] {
        say(0, 1000, LINE);
        if (++talks < PRINTED_AT) return;
        print_text_seen(56, 341, PRINTED);
        screen_present();
    });
    sh_person(PERSON, PX + 300, PY, talk);
    const WorldRun run = walk_to_door_above({
        {"talk to the person", Walk::TalkTo, {PERSON}, Until::SaidAgain},
        {"again until the text is printed", Walk::Again, {}, Until::Printed, PRINTED, 1},
        {"through the door", Walk::Enter, {DOOR}, Until::OnMap, 2},
    });
    ASSERT_TRUE(run.ended && !run.watchdog) << walk_plan_step();
    EXPECT_EQ(talks, PRINTED_AT);
    EXPECT_EQ(doors_entered, 1);
}

// A person who roams: once the player has come up beside him he goes off to another place, out of
// the screen, before the click. The walk goes up to him again there and talks to him.
TEST_F(WalkthroughFieldSteps, APersonWhoRoamsOffIsWalkedUpToAgain) {
    static constexpr s32 ROAMER = 94, AWAY_X = PX - 700;
    static constexpr Cue ROAM_AWAY[] = {cue::move_on(ObjId{PERSON}, MapId{SH_MAP}, AWAY_X, PY)};
    s32 talks = 0, roams = 0, still = 0, last_x = 0;
    const s32 talk = sh_script([&talks] {
        say(0, 1000, LINE);
        ++talks;
    });
    sh_person(PERSON, PX + 300, PY, talk);
    // He goes once the player has come to a stop beside him.
    const s32 roam = sh_script([&roams, &still, &last_x] {
        waiting_timer(1, {}); // the kit's re-arm, every run
        const s32 x = attr_get(0, ATTR_X);
        still = x == last_x && std::abs(x - attr_get(PERSON, ATTR_X)) < 100 ? still + 1 : 0;
        last_x = x;
        if (roams > 0 || still < 1) return;
        ++roams;
        cues_run(ROAM_AWAY);
    });
    sh_object(ROAMER, {.slot = roam, .timer = 1, .active = true});
    const WorldRun run = walk_to_door_above({
        {"talk to the person, wherever he roams", Walk::TalkTo, {PERSON}, Until::SaidAgain},
        {"through the door", Walk::Enter, {DOOR}, Until::OnMap, 2},
    });
    ASSERT_TRUE(run.ended && !run.watchdog) << walk_plan_step();
    EXPECT_EQ(roams, 1) << "the person went off once the player stood beside him";
    EXPECT_EQ(talks, 1);
    EXPECT_EQ(doors_entered, 1);
}

// A picture over the whole screen that waits for a button, twice over (as the game-over screen
// does): the walk clicks it each time, and the field goes on.
TEST_F(WalkthroughFieldSteps, AStillPictureThatWaitsForAButtonIsClicked) {
    s32 presses = 0;
    const s32 talk = sh_script([&presses] {
        say(0, 1000, LINE);
        draw_image(0, 0, SH_FIGURE_FIRST, 0);
        for (s32 i = 0; i < 2; ++i) {
            wait_button();
            ++presses;
        }
        end_episode(-1, 0);
    });
    sh_person(PERSON, PX + 300, PY, talk);
    plan_ = {"a still picture",
             {{"talk to the person, then wait", Walk::TalkTo, {PERSON}, Until::GameEnds}},
             {},
             {},
             0,
             {}};
    walk_begin(plan_);
    const WorldRun run = world_run_field(8000);
    ASSERT_TRUE(run.ended && !run.watchdog) << walk_plan_step();
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(walk_record().last_picture, SH_FIGURE_FIRST);
}

// The save on the map as a field step: the player's figure clicked, the character screen's save
// button, and the walk goes on (through a door that ends the field) once the game has said it is
// saved.
class WalkthroughFieldSave : public ScriptTest {
  protected:
    void SetUp() override {
        ScriptTest::SetUp();
        sh_register_all();
        sh_player_with_screens(PX, PY);
    }
    void TearDown() override {
        walk_finish();
        ScriptTest::TearDown();
    }
};

std::vector<char> slot_bytes(s32 slot) {
    char name[16];
    save_image_name(slot, name);
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(WalkthroughFieldSave, TheStepSavesByTheCharacterScreenAndTheWalkGoesOn) {
    s32 entered = 0;
    std::vector<char> at_the_door;
    const s32 enter = sh_script([&] {
        ++entered;
        at_the_door = slot_bytes(1);
        end_episode(-1, 0);
    });
    step_area(DOOR, PX, PY - 300, enter);
    const Plan plan = {"a save",
                       {
                           {"save on the map", Walk::Save, {}, Until::Saved},
                           {"through the door", Walk::Enter, {DOOR}, Until::OnMap, 2},
                       },
                       {},
                       {},
                       0,
                       {}};
    walk_begin(plan);
    const WorldRun run = world_run_field(8000);
    ASSERT_TRUE(run.ended && !run.watchdog) << walk_plan_step();
    EXPECT_EQ(entered, 1);
    EXPECT_FALSE(at_the_door.empty()) << "no slot-1 file before the walk went on";
}

// A fight lost with no line said, which the game tells only by putting the player on another map:
// the walk loads the game it saved before the talk (the character screen's load page) and talks
// again; the second time the talk goes as the plan wants, and the walk ends through the door.
// Put on that map from another, the player has lost nothing the plan plays again.
class WalkthroughFieldLoss : public WalkthroughFieldSave {
  protected:
    static constexpr s32 WHERE_A_LOSS_PUTS = 193;
    void SetUp() override {
        // The harness map, and the map the loss puts the player on.
        sh_start([](ArcBuilder& b) {
            world_put_map(b, WHERE_A_LOSS_PUTS, 1024, 768, world_ground, 200);
        });
        sh_register_all();
        sh_player_with_screens(PX, PY);
        // A game the load page lists: a new game's player, a date and the dashboard's backdrop.
        sh_new_player();
        starting_game::date(1, 1);
        hub_block.scene_backdrop = DASH_BACKDROP_FIRST;
    }
    // The door north of the player that ends the field loop when the walk goes through it,
    // counting its entries in `entered`.
    static void door_that_ends_the_walk(s32& entered) {
        const s32 enter = sh_script([&entered] {
            ++entered;
            end_episode(-1, 0);
        });
        step_area(DOOR, PX, PY - 300, enter);
    }
};

TEST_F(WalkthroughFieldLoss, ALossThatPutsThePlayerOnAnotherMapIsPlayedAgainFromTheSave) {
    static constexpr s32 WON = 711;
    struct Case {
        const char* what;
        s32 lost_from;
        s32 losses;
    };
    const Case cases[] = {
        {"put there from the map of the fight: played again", SH_MAP, 1},
        {"put there from another map: not a loss the plan plays again", SH_MAP + 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        s32 talks = 0, entered = 0;
        const s32 talk = sh_script([&talks] {
            if (++talks == 1) {
                change_map(WHERE_A_LOSS_PUTS, 321, 311);
                return;
            }
            say(0, 1000, WON);
        });
        sh_person(PERSON, PX + 300, PY, talk);
        door_that_ends_the_walk(entered);
        Plan plan = {"a loss on another map",
                     {
                         {"save on the map", Walk::Save, {}, Until::Saved},
                         {"the fight", Walk::TalkTo, {PERSON}, Until::Heard, WON},
                         {"through the door", Walk::Enter, {DOOR}, Until::OnMap, 2},
                     },
                     {},
                     {},
                     0,
                     {}};
        plan.retries = {
            {0, PLAYER_SAVE_SLOT, 3, "the fight", false, WHERE_A_LOSS_PUTS, c.lost_from}};
        walk_begin(plan);
        if (c.losses == 0) {
            // Nothing loads the game: the person is not on the map the player stands on, and
            // the walk stops there, named.
            EXPECT_THROW(world_run_field(8000), WalkFailure);
            EXPECT_EQ(talks, 1);
        } else {
            const WorldRun run = world_run_field(20000);
            ASSERT_TRUE(run.ended && !run.watchdog) << walk_plan_step();
            EXPECT_EQ(talks, 2);
            EXPECT_EQ(entered, 1);
        }
        ASSERT_EQ(walk_record().losses.size(), 1u);
        EXPECT_EQ(walk_record().losses[0], c.losses);
    }
}

// A fight played again from the walk's own save: the step after the save waits for the line that
// opens the fight, which the lost play said too. After the load only the new play's lines count,
// so the step talks to the person again instead of taking the old line, and the walk goes on.
TEST_F(WalkthroughFieldLoss, TheLinesOfAPlayTheLoadUndidDoNotCountAfterIt) {
    static constexpr s32 BEGINS = 712, LOST = 713, WON = 714;
    s32 talks = 0, entered = 0;
    const s32 talk = sh_script([&talks] {
        say(0, 1000, BEGINS);
        say(0, 1000, ++talks == 1 ? LOST : WON);
    });
    sh_person(PERSON, PX + 300, PY, talk);
    door_that_ends_the_walk(entered);
    Plan plan = {
        "a fight begun again",
        {
            {"save on the map", Walk::Save, {}, Until::Saved},
            {"talk to the person: the fight begins", Walk::TalkTo, {PERSON}, Until::Heard, BEGINS},
            {"the fight's end", Walk::Wait, {}, Until::Heard, WON},
            {"through the door", Walk::Enter, {DOOR}, Until::OnMap, 2},
        },
        {},
        {},
        0,
        {}};
    plan.retries = {{LOST, PLAYER_SAVE_SLOT, 3, "the fight"}};
    walk_begin(plan);
    const WorldRun run = world_run_field(20000);
    ASSERT_TRUE(run.ended && !run.watchdog) << walk_plan_step();
    EXPECT_EQ(talks, 2);
    EXPECT_EQ(entered, 1);
    ASSERT_EQ(walk_record().losses.size(), 1u);
    EXPECT_EQ(walk_record().losses[0], 1);
}

// A fight played again from a save on the map begins each play with the bag the save holds. A plan
// that carries medicines into the fights of a date (`at_saves`) has every save of that date read
// for them: a fight before the save that spent some fails the run at the save, naming the item,
// before a play that could not do better is saved; the bag whole, or a save of another date, goes
// on.
TEST_F(WalkthroughFieldLoss, ASaveShortOfTheBagThePlanCarriesIntoTheFightsFailsTheRun) {
    static constexpr s32 SPENT = 715, LOST_LINE = 716, MEDICINE = 1250, CARRIED = 2;
    struct Case {
        const char* what;
        s32 spent;     // pieces the fight before the save takes out of the bag
        s32 fights_on; // the date the plan carries them into
        bool passes;
    };
    const Case cases[] = {
        {"the bag whole at the save", 0, 0, true},
        {"a piece spent before the save", 1, 0, false},
        {"every piece spent before the save", 2, 0, false},
        {"spent, but carried into another date's fights", 2, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        char slot_file[16];
        save_image_name(PLAYER_SAVE_SLOT, slot_file);
        std::remove(slot_file);
        inv_add(MEDICINE, CARRIED);
        static s32 spend;
        spend = c.spent;
        s32 entered = 0;
        const s32 fight = sh_script([] {
            if (spend > 0) inv_remove(MEDICINE, spend);
            say(0, 1000, SPENT);
        });
        sh_person(PERSON, PX + 300, PY, fight);
        door_that_ends_the_walk(entered);
        Plan plan = {"a save after a fight",
                     {
                         {"the fight before the save", Walk::TalkTo, {PERSON}, Until::Heard, SPENT},
                         {"wait until it is over", Walk::Wait, {}, Until::Quiet},
                         {"save on the map", Walk::Save, {}, Until::Saved},
                         {"through the door", Walk::Enter, {DOOR}, Until::OnMap, 2},
                     },
                     {},
                     {},
                     0,
                     {}};
        plan.earned = {{.date = c.fights_on,
                        .value = {.kind = walkthrough::Earn::Holds,
                                  .list = 0,
                                  .id = MEDICINE,
                                  .at_least = CARRIED,
                                  .what = "the medicines carried"},
                        .at_saves = true}};
        plan.retries = {{LOST_LINE, PLAYER_SAVE_SLOT, 3, "the next fight"}};
        walk_begin(plan);
        if (c.passes) {
            const WorldRun run = world_run_field(20000);
            ASSERT_TRUE(run.ended && !run.watchdog) << walk_plan_step();
            EXPECT_EQ(entered, 1);
            EXPECT_FALSE(slot_bytes(PLAYER_SAVE_SLOT).empty());
            continue;
        }
        try {
            world_run_field(20000);
            ADD_FAILURE() << "the save short of the bag went on";
        } catch (const WalkFailure& e) {
            const std::string why = e.what();
            EXPECT_NE(why.find("holds " + std::to_string(CARRIED - c.spent) + " pieces of item " +
                               std::to_string(MEDICINE)),
                      std::string::npos)
                << why;
        }
        EXPECT_TRUE(slot_bytes(PLAYER_SAVE_SLOT).empty()) << "saved all the same";
        EXPECT_EQ(entered, 0);
    }
}

// A keeper on the map: his greeting asks to sell, to buy or to leave; buying opens the buy screen
// of his shop (shop 2: bait 2240 and 2241 among its goods), selling its sell screen. The step talks
// to him, answers the greeting as the plan says, takes the pieces into the basket and pays or is
// paid; a door then ends the field.
s32 keeper_shop = 2;
// What the keeper's talk does wrong after his screen has closed (a fault put into the game).
enum class DealFault { None, MoneyUndone, MoneyTwice, BagUndone };
DealFault deal_fault = DealFault::None;

class WalkthroughFieldShop : public WalkthroughFieldSave {
  protected:
    static constexpr s32 SELL = 704, BUY = 705, LEAVE = 706;
    WorldRun trade(Walk walk, s32 shop, std::vector<s32> items, s32 money_wanted = 0) {
        keeper_shop = shop;
        const s32 talk = sh_script([] {
            say(0, 1000, LINE);
            const s32 k = choose(3, 1000, SELL, BUY, LEAVE);
            const s32 money = player_record.money;
            const std::vector<InventoryEntry> bag(std::begin(player_record.inventory),
                                                  std::end(player_record.inventory));
            if (k == 0) shop_sell(keeper_shop);
            if (k == 1) shop_buy(keeper_shop);
            if (deal_fault == DealFault::MoneyUndone) money_add(money - player_record.money);
            if (deal_fault == DealFault::MoneyTwice) money_add(player_record.money - money);
            if (deal_fault == DealFault::BagUndone)
                std::copy(bag.begin(), bag.end(), player_record.inventory);
        });
        sh_person(PERSON, PX + 300, PY, talk);
        const s32 enter = sh_script([] {
            ++doors_entered;
            end_episode(-1, 0);
        });
        step_area(DOOR, PX, PY - 300, enter);
        doors_entered = 0;
        // Shop 2's goods: bait 2240 and 2241 (items 2200 on).
        shop_stock[2][0] = {40, 2, 99};
        shop_stock[2][1] = {41, 4, 10};
        shop_stock[2][2] = {-1, 0, 0};
        const bool buying = walk == Walk::Buy;
        plan_ = {"a keeper's shop",
                 {
                     {"the keeper",
                      walk,
                      {PERSON},
                      buying ? Until::Bought : Until::Sold,
                      money_wanted,
                      0,
                      std::move(items)},
                     {"through the door", Walk::Enter, {DOOR}, Until::OnMap, 2},
                 },
                 {},
                 {{0, Decide::Saying, buying ? BUY : SELL, buying ? "to buy" : "to sell"}},
                 0,
                 {}};
        walk_begin(plan_);
        return world_run_field(20000);
    }
    WorldRun buy(std::vector<s32> items) { return trade(Walk::Buy, 2, std::move(items)); }
    Plan plan_;
};

TEST_F(WalkthroughFieldShop, TheKeepersShopSellsThePiecesListedAndTheWalkGoesOn) {
    money_add(1000 - player_record.money);
    const s32 cheap = inv_count(2240), dear = inv_count(2241);
    const WorldRun run = buy(shopping_list({{2240, 3}, {2241, 2}}));
    ASSERT_TRUE(run.ended && !run.watchdog) << walk_plan_step();
    EXPECT_EQ(inv_count(2240), cheap + 3);
    EXPECT_EQ(inv_count(2241), dear + 2);
    EXPECT_LT(player_record.money, 1000);
    EXPECT_EQ(doors_entered, 1) << "the walk went on after the shop";
}

// With no money the deal is refused and the screen left; with fewer pieces in stock than the list
// wants, the stock is bought and no more: either way the walk cannot go on as planned.
TEST_F(WalkthroughFieldShop, AShopLeftWithoutTheGoodsStopsTheWalk) {
    money_add(-player_record.money);
    EXPECT_THROW(buy(shopping_list({{2240, 1}})), WalkFailure);
    EXPECT_EQ(inv_count(2240), 0);
    EXPECT_EQ(doors_entered, 0);
}

TEST_F(WalkthroughFieldShop, FewerPiecesInStockThanListedStopTheWalk) {
    money_add(1000 - player_record.money);
    EXPECT_THROW(buy(shopping_list({{2241, 12}})), WalkFailure);
    EXPECT_EQ(inv_count(2241), 10) << "the whole stock is bought";
    EXPECT_EQ(doors_entered, 0);
}

// Selling: the pieces listed are taken from the goods the shop buys (a shop of bait, whose basket
// shows the pieces sold alone, and a medicine shop, whose basket also shows the pieces kept) and
// the sale confirmed; the money grows by the items' values and the pieces are gone, a kind sold
// out leaving the bag.
struct SaleCase {
    s32 shop;
    std::vector<std::pair<s32, s32>> held, sold;
};

class WalkthroughFieldSale : public WalkthroughFieldShop,
                             public ::testing::WithParamInterface<SaleCase> {};

TEST_P(WalkthroughFieldSale, TheKeeperPaysForThePiecesListedAndTheWalkGoesOn) {
    const SaleCase& c = GetParam();
    money_add(100 - player_record.money);
    // The keeper pays an item's value: each item of the case its own.
    const ItemEntry saved[] = {item_master[c.held[0].first], item_master[c.held[1].first]};
    item_master[c.held[0].first].value = 70;
    item_master[c.held[1].first].value = 2000;
    for (const auto& [item, count] : c.held) inv_add(item, count);
    shop_stock[35][0] = {53, 4000, 10}; // a medicine of its own
    shop_stock[35][1] = {-1, 0, 0};
    s32 paid = 0;
    std::vector<s32> pieces;
    for (const auto& [item, count] : c.sold) {
        paid += count * item_master[item].value;
        pieces.insert(pieces.end(), size_t(count), item);
    }
    const WorldRun run = trade(Walk::Sell, c.shop, pieces);
    item_master[c.held[0].first] = saved[0];
    item_master[c.held[1].first] = saved[1];
    ASSERT_TRUE(run.ended && !run.watchdog) << walk_plan_step();
    EXPECT_EQ(player_record.money, 100 + paid);
    for (const auto& [item, count] : c.held) {
        s32 sold = 0;
        for (const auto& [s, n] : c.sold)
            if (s == item) sold += n;
        EXPECT_EQ(inv_count(item), count - sold) << "item " << item;
        EXPECT_EQ(inv_has(item), count > sold ? 1 : 0) << "item " << item;
    }
    EXPECT_EQ(doors_entered, 1) << "the walk went on after the shop";
}

INSTANTIATE_TEST_SUITE_P(
    Shops, WalkthroughFieldSale,
    ::testing::Values(SaleCase{2, {{2240, 5}, {2241, 3}}, {{2240, 3}, {2241, 3}}},
                      SaleCase{35, {{1250, 2}, {1253, 6}}, {{1253, 4}}}));

// Goods the shop does not buy are not offered, and a shop whose list is full (its own goods and the
// kinds in the basket) refuses a new kind: either way the screen is left without a sale, and the
// walk cannot go on as planned.
class WalkthroughFieldRefusedSale : public WalkthroughFieldShop,
                                    public ::testing::WithParamInterface<bool> {};

TEST_P(WalkthroughFieldRefusedSale, TheScreenIsLeftAndTheWalkStops) {
    const bool full = GetParam();
    money_add(100 - player_record.money);
    inv_add(1253, 3);
    for (s32 k = 0; k < SHOP_KINDS_MAX; ++k) shop_stock[35][k] = {k, 100, 1};
    // The walk stops at the shop left without the sale, not at a screen that stays.
    try {
        trade(Walk::Sell, full ? 35 : 2, shopping_list({{1253, 1}}));
        ADD_FAILURE() << "the walk went on";
    } catch (const WalkFailure& e) {
        EXPECT_NE(std::string(e.what()).find("left with 0 of 1 pieces"), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(player_record.money, 100);
    EXPECT_EQ(inv_count(1253), 3);
    EXPECT_EQ(doors_entered, 0);
}

INSTANTIATE_TEST_SUITE_P(NotOfferedOrAFullList, WalkthroughFieldRefusedSale,
                         ::testing::Values(false, true));

// Selling until the money reaches a sum: the fewest pieces of the list that make it are sold (the
// money and the basket's total read off the screen); a sum the list cannot make stops the walk
// once the whole list is sold. The player holds six medicines worth 2000 each and 100 money; shop
// 35 has no goods of its own.
struct MedicinesToSell {
    const ItemEntry saved = item_master[1253];
    MedicinesToSell() {
        item_master[1253].value = 2000;
        shop_stock[35][0] = {-1, 0, 0};
        money_add(100 - player_record.money);
        inv_add(1253, 6);
    }
    ~MedicinesToSell() { item_master[1253] = saved; }
};

TEST_F(WalkthroughFieldShop, TheKeeperIsSoldToUntilTheMoneyReachesTheSum) {
    const MedicinesToSell held_now;
    const WorldRun run = trade(Walk::Sell, 35, shopping_list({{1253, 5}}), 5000);
    ASSERT_TRUE(run.ended && !run.watchdog) << walk_plan_step();
    EXPECT_EQ(player_record.money, 6100) << "three pieces make the sum";
    EXPECT_EQ(inv_count(1253), 3);
    EXPECT_EQ(doors_entered, 1) << "the walk went on after the shop";
}

TEST_F(WalkthroughFieldShop, ASumTheListCannotMakeStopsTheWalk) {
    const MedicinesToSell held_now;
    EXPECT_THROW(trade(Walk::Sell, 35, shopping_list({{1253, 2}}), 5000), WalkFailure);
    EXPECT_EQ(player_record.money, 4100) << "the list sold";
    EXPECT_EQ(inv_count(1253), 4);
    EXPECT_EQ(doors_entered, 0);
}

// A deal that goes wrong in the game fails the walk at the keeper's step, read off the character
// screen after it: the money not moved or moved twice, the pieces not come into the bag or not
// gone from it. The message names the deal and its figures. The player, with 100 money, buys two
// pieces of item 2240 at 2 each (shop 2's stock above), or sells the keeper of shop 35 three of
// his six medicines worth 2000 each (MedicinesToSell).
struct DealFaultCase {
    DealFault fault;
    Walk walk;
    const char* says;
};

class WalkthroughFieldDealFault : public WalkthroughFieldShop,
                                  public ::testing::WithParamInterface<DealFaultCase> {
  protected:
    void TearDown() override {
        deal_fault = DealFault::None;
        WalkthroughFieldShop::TearDown();
    }
};

TEST_P(WalkthroughFieldDealFault, TheWalkFailsAtTheDealNamingIt) {
    const DealFaultCase& c = GetParam();
    const MedicinesToSell medicines; // 100 money, six medicines 1253 worth 2000
    deal_fault = c.fault;
    try {
        if (c.walk == Walk::Buy)
            buy(shopping_list({{2240, 2}}));
        else
            trade(Walk::Sell, 35, shopping_list({{1253, 3}}));
        ADD_FAILURE() << "the walk went on";
    } catch (const WalkFailure& e) {
        EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
    EXPECT_EQ(doors_entered, 0) << "the walk stopped at the deal";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, WalkthroughFieldDealFault,
    ::testing::Values(
        DealFaultCase{DealFault::MoneyUndone, Walk::Buy,
                      "the purchase \"the keeper\" (paid 4, the money 100 before it): the "
                      "character screen shows money 100 after it, not 96"},
        DealFaultCase{DealFault::MoneyTwice, Walk::Buy, "shows money 92 after it, not 96"},
        DealFaultCase{DealFault::BagUndone, Walk::Buy,
                      "bought item 2240 (2 of them) but the bag holds 0 (0 before the deal, 2 "
                      "after it)"},
        DealFaultCase{DealFault::MoneyUndone, Walk::Sell,
                      "the sale \"the keeper\" (sold for 6000, the money 100 before it): the "
                      "character screen shows money 100 after it, not 6100"},
        DealFaultCase{DealFault::BagUndone, Walk::Sell,
                      "sold item 1253 (3 of them) but the bag holds 6 (6 before the deal, 3 after "
                      "it)"}));

// A deal made by talk: the person sells one of item 2240 for 30 (or, with `price` below 0, gives
// it and pays the player too, as the last of a chain of trades does). The walk reads the bag and
// the money before the talk and after it: a talk that moves the money and gives the item lets the
// walk go on; one that gives it for nothing, or takes the money and gives nothing, or does not pay
// what it owes, fails the walk at the talk, naming the deal.
struct TalkDealCase {
    s32 takes, pieces;
    const char* says; // "": the walk goes on
    s32 price = 30;
};
TalkDealCase talk_deal;

class WalkthroughFieldTalkDeal : public WalkthroughFieldShop,
                                 public ::testing::WithParamInterface<TalkDealCase> {};

TEST_P(WalkthroughFieldTalkDeal, TheBagAndTheMoneyAfterTheTalkAreTheDeals) {
    talk_deal = GetParam();
    money_add(100 - player_record.money);
    const s32 talk = sh_script([] {
        say(0, 1000, LINE);
        money_add(-talk_deal.takes);
        if (talk_deal.pieces > 0) inv_add(2240, talk_deal.pieces);
    });
    sh_person(PERSON, PX + 300, PY, talk);
    const s32 enter = sh_script([] {
        ++doors_entered;
        end_episode(-1, 0);
    });
    step_area(DOOR, PX, PY - 300, enter);
    doors_entered = 0;
    plan_ = {"a deal by talk",
             {
                 {.what = talk_deal.price > 0 ? "the person: item 2240 for 30"
                                              : "the person: item 2240 and 50 money",
                  .walk = Walk::TalkTo,
                  .target = {PERSON},
                  .until = Until::SaidAgain,
                  .price = talk_deal.price,
                  .gets = {2240}},
                 {"through the door", Walk::Enter, {DOOR}, Until::OnMap, 2},
             },
             {},
             {},
             0,
             {}};
    walk_begin(plan_);
    try {
        const WorldRun run = world_run_field(20000);
        ASSERT_TRUE(run.ended && !run.watchdog) << walk_plan_step();
        EXPECT_STREQ(talk_deal.says, "") << "the walk went on";
        EXPECT_EQ(doors_entered, 1);
    } catch (const WalkFailure& e) {
        ASSERT_STRNE(talk_deal.says, "") << e.what();
        EXPECT_NE(std::string(e.what()).find(talk_deal.says), std::string::npos) << e.what();
        EXPECT_EQ(doors_entered, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Deals, WalkthroughFieldTalkDeal,
    ::testing::Values(TalkDealCase{30, 1, ""},
                      TalkDealCase{0, 1,
                                   "the deal \"the person: item 2240 for 30\" (paid 30, the "
                                   "money 100 before it): the character screen shows money 100 "
                                   "after it, not 70"},
                      TalkDealCase{30, 0,
                                   "the deal \"the person: item 2240 for 30\": bought item 2240 "
                                   "(1 of them) but the bag holds 0 (0 before the deal, 1 after "
                                   "it)"},
                      TalkDealCase{-50, 1, "", -50},
                      TalkDealCase{0, 1,
                                   "the deal \"the person: item 2240 and 50 money\" (50 paid to "
                                   "the player, the money 100 before it): the character screen "
                                   "shows money 100 after it, not 150",
                                   -50}));

} // namespace
