// The quiz-maze contest on the objects its scene set-up makes: the contestants' talk and walks, the
// host's opening, the question posts, the door matrix, the line-up, the final with its bouts and
// prize, and the closing time.
#include "scripts/episodes/quiz_maze.h"

#include "data/roster.h"
#include "data/scene_rows.h"
#include "engine/world/object.h"
#include "engine/world/staging.h"
#include "engine/world_state.h"
#include "game/inventory.h"
#include "game/player.h"
#include "game/world_rows.h"
#include "scripts/kit/episode_kit.h"
#include "scripts/scripts_run.h"
#include "tests/support/episode_protocol.h"
#include "tests/support/frames_shown.h"
#include "tests/support/object_active.h"
#include "tests/support/script_harness.h"
#include "tools/arcbuild.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Every contestant ranks by his rank alone (no art), contestant i of the ranking order at rank[i].
void set_ranks(const std::vector<s32>& ranks) {
    // The two lists run in step and the index into ranks is not checked, so a caller passes at
    // least one rank for each contestant.
    const auto c = quiz_contestants();
    for (size_t i = 0; i < c.size(); ++i) {
        RosterEntry& r = roster[c[i].person];
        r.art = -1;
        r.art_level = 0;
        r.rank = ranks[i];
    }
}
// Strictly descending: the places hold the ranking order 0..9.
void set_descending_ranks() {
    std::vector<s32> ranks;
    // The first contestant gets QUIZ_CONTESTANTS + 2 and the last, at i = QUIZ_CONTESTANTS - 1,
    // gets 3, so the ranks are positive and all different, and no tie rule decides the order.
    for (s32 i = 0; i < QUIZ_CONTESTANTS; ++i) ranks.push_back(QUIZ_CONTESTANTS + 2 - i);
    set_ranks(ranks);
}

// The first opponent of each battle from the `from`-th on.
std::vector<s32> opponents(size_t from = 0) {
    // Battles pile up in one list during a test, so a test with several finals passes the count
    // before each; a start equal to the size gives an empty list.
    std::vector<s32> out;
    const auto& all = sh_battle_fighters();
    for (size_t i = from; i < all.size(); ++i) out.push_back(all[i][size_t(LINEUP_FOE_FIRST)]);
    return out;
}

bool contains(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The fixture builds the contest's objects from the scene's own rows instead of playing the scene,
// so a test can fire a single trigger and look at the state it leaves.
class QuizMaze : public ScriptTest {
  protected:
    void SetUp() override {
        // Maps 240 to 242 share the harness map's grid.
        sh_start([](ArcBuilder& b) {
            for (s32 map = 240; map <= 242; ++map)
                b.alias(u32(ARC_MAP_BASE + map), u32(ARC_MAP_BASE + SH_MAP));
        });
        sh_register_all();
        sh_new_player();
        sh_player(229, 1530, 240);
        const SceneDescriptor& d = scene_descriptor(SCENE_192);
        for (const SceneRows& part : d.objects)
            if (part.count != 0) world_rows_run(part.rows, part.count);
        // Several tests read a 0 here as the sign that the episode has closed the field, so it has
        // to start as 1.
        world_state.field_active = 1;
        set_descending_ranks();
        sh_clear_lines();
        sh_clear_calls();
    }
    // The maze as the host leaves it, without his scene.
    static void maze_running() {
        sh_player(160, 394, QUIZ_MAP_ROOM);
        // Each question n owns two neighbouring slots: 2n is the mark that it has been asked, 2n +
        // 1 its answer bit. Question 150 uses slots 300 and 301.
        for (s32 n = 0; n < QUIZ_QUESTION_COUNT; ++n) {
            scripts_run.quiz_questions[2 * n] = 0;
            scripts_run.quiz_questions[2 * n + 1] = quiz_answer_bit(n);
        }
        scripts_run.quiz_score = 0;
        // The room value is -1 in the quiz room; in the penalty room it counts the right answers
        // given there, from 0 to 4.
        scripts_run.quiz_room = QUIZ_IN_QUIZ_ROOM;
        // These two watch the clock on their timers, so the closing-time test needs both on, and
        // the prize test checks that the final has turned them off.
        attr_set(2060, ATTR_ACTIVE, 1);
        attr_set(2061, ATTR_ACTIVE, 1);
    }
};

// ---- Contestants -------------------------------------------------------------------------------

struct TalkCase {
    const char* name;
    s32 obj;
    // True adds the acquaintance before the click. False takes nothing away, so a case for a new
    // person has to stand before the cases in which that person is known.
    bool met;
    // The cases sit at the edge: at 30 the contestant replies to the greeting, at 29 contestant
    // 2047 speaks first and no meeting is made.
    s32 fame;
    s32 affection; // of the contestant's person, before the talk
    Lines said;
    s32 stage_after;
    bool met_after;
};

// The cases run in order on one world: each click starts from stage 0.
TEST_F(QuizMaze, ContestantsTalkByStageAndMeeting) {
    const TalkCase cases[] = {
        {"2030 new and famous",
         2030,
         false,
         30,
         0,
         {sh_box(3, 1000, 13890), sh_box(0, 1047, 13891), sh_box(0, 1047, 13926)},
         1,
         true},
        {"2030 known",
         2030,
         true,
         30,
         0,
         {sh_box(3, 1000, 13922), sh_box(0, 1047, 13923), sh_box(3, 1000, 13924),
          sh_box(0, 1047, 13925)},
         1,
         true},
        // The meeting's bonus lifts the liking to 50 before it is asked.
        {"2045 new: greets from box 1",
         2045,
         false,
         30,
         0,
         {sh_box(3, 1000, 13890), sh_box(1, 1118, 13891), sh_box(0, 1118, 13964),
          sh_box(3, 1000, 13965), sh_box(0, 1118, 13966), sh_box(3, 1000, 13967),
          sh_box(0, 1118, 13968), sh_box(3, 1000, 13969), sh_box(0, 1118, 13970),
          sh_box(3, 1000, 13971), sh_box(0, 1118, 13972)},
         1,
         true},
        {"2045 known, liked below 50", 2045, true, 30, 49, {sh_box(0, 1118, 13973)}, 1, true},
        {"2036 repeats",
         2036,
         false,
         0,
         51,
         {sh_box(3, 1000, 13928), sh_box(0, 1081, 13930)},
         0,
         true},
        {"2036 again",
         2036,
         true,
         0,
         50,
         {sh_box(3, 1000, 13928), sh_box(0, 1081, 13929)},
         0,
         true},
        {"2047 contestant first, no reply below fame 30, no meeting",
         2047,
         false,
         29,
         0,
         {sh_box(3, 1000, 13890), sh_box(0, 1154, 13976), sh_box(3, 1000, 13977),
          sh_box(0, 1154, 13978), sh_box(3, 1000, 13979), sh_box(0, 1154, 13980)},
         1,
         false},
    };
    for (const TalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        s32 who = -1;
        for (const QuizContestant& q : quiz_contestants())
            if (q.obj == c.obj) who = q.person;
        // An object that is not a contestant leaves -1, and this fatal check ends the test before
        // -1 is used as an index.
        ASSERT_GE(who, 0);
        if (c.met && acquaint_has(who) == 0) acquaint_add(who, 0);
        player_record.fame = c.fame;
        // Set after acquaint_add, so whatever that call did to the liking is overwritten and the
        // talk starts from the case's number.
        player_record.affection[who] = c.affection;
        attr_set(c.obj, ATTR_VAR_A, 0);
        EXPECT_EQ(sh_click(c.obj), c.said);
        EXPECT_EQ(acquaint_has(who), c.met_after ? 1 : 0);
        EXPECT_EQ(attr_get(c.obj, ATTR_VAR_A), c.stage_after);
    }
    // A later click says the later line.
    EXPECT_EQ(sh_click(2045), Lines{sh_box(0, 1118, 13893)});
}

TEST_F(QuizMaze, PersonsEightyFourAndEightySevenShareOneSceneAndMoveOnTogether) {
    player_record.affection[87] = 60;
    const Lines said = sh_click(2046);
    EXPECT_EQ(said.front(), sh_box(1, 1084, 13917));
    EXPECT_EQ(said.back(), sh_box(2, 1087, 13921));
    EXPECT_EQ(said.size(), 10u);
    EXPECT_EQ(acquaint_has(84), 1);
    EXPECT_EQ(acquaint_has(87), 1);
    EXPECT_EQ(attr_get(2042, ATTR_VAR_A), 1);
    EXPECT_EQ(attr_get(2046, ATTR_VAR_A), 1);
    EXPECT_EQ(sh_click(2042), Lines{sh_box(0, 1087, 13895)});
    EXPECT_EQ(sh_click(2046), Lines{sh_box(0, 1084, 13892)});
}

// Firing the timer by hand advances the walk without running frames. At the end point the first
// firing turns VAR_B to 1 and sets the rest of 300; the second keeps VAR_B, steps to the left and
// sets the timer to 7.
TEST_F(QuizMaze, WalkersRestThreeHundredFramesAtEachEnd) {
    obj_place(2038, 466, 553, 37722);
    sh_fire(2038, TRIG_TIMER);
    EXPECT_EQ(attr_get(2038, ATTR_VAR_B), 1);
    EXPECT_EQ(attr_get(2038, ATTR_TIMER), 300);
    sh_fire(2038, TRIG_TIMER);
    EXPECT_EQ(attr_get(2038, ATTR_VAR_B), 1);
    EXPECT_EQ(attr_get(2038, ATTR_TIMER), 7);
    EXPECT_LT(attr_get(2038, ATTR_X), 466);
}

// ---- Host, posts and doors ---------------------------------------------------------------------

TEST_F(QuizMaze, HostOpensTheMazeAtMidnightWithFreshCounters) {
    // The counters start out wrong on purpose: a leftover score and room, question 7 marked as
    // asked, question 2 with the opposite answer bit. A reset that was skipped would show in the
    // checks below.
    scripts_run.quiz_score = 5;
    scripts_run.quiz_room = 3;
    scripts_run.quiz_questions[2 * 7] = 1;
    scripts_run.quiz_questions[2 * 2 + 1] = 0;
    sh_fire(QUIZ_HOST_OBJ, TRIG_CLICK);
    const Lines said = sh_talk_lines();
    ASSERT_EQ(said.size(), 9u);
    EXPECT_EQ(said.front(), sh_box(0, 1199, 14000));
    EXPECT_EQ(said.back(), sh_box(0, 1199, 14008));
    EXPECT_EQ(world_state.current_map, QUIZ_MAP_ROOM);
    EXPECT_EQ(attr_get(0, ATTR_X), 160);
    EXPECT_EQ(attr_get(0, ATTR_CLICK), 0);
    EXPECT_EQ(attr_get(0, ATTR_HOVER_CURSOR), 0);
    EXPECT_TRUE(active_nonzero(2060));
    EXPECT_TRUE(active_nonzero(2061));
    // The clock starts at 0:00, so the time on it is also the time spent in the maze, the minutes
    // that quiz_place_for turns into a place.
    EXPECT_EQ(world_state.hour, 0);
    EXPECT_EQ(world_state.frames_per_minute, 30);
    EXPECT_EQ(player_record.clock_rate_copy, 30);
    EXPECT_EQ(scripts_run.quiz_score, 0);
    EXPECT_EQ(scripts_run.quiz_room, QUIZ_IN_QUIZ_ROOM);
    EXPECT_EQ(scripts_run.quiz_questions[2 * 7], 0);
    EXPECT_EQ(scripts_run.quiz_questions[2 * 2 + 1],
              1); // bits 0011...: question 2 is a left-hand answer
    EXPECT_EQ(scripts_run.quiz_questions[2 * 174 + 1], 0);
}

TEST_F(QuizMaze, PostDrawsAmongTheQuestionsNotYetAskedAndOpensTheDoors) {
    maze_running();
    // Only questions 7 and 150 are left: question 0 is drawn again, 150 is asked and marked.
    for (s32 n = 0; n < QUIZ_QUESTION_COUNT; ++n)
        scripts_run.quiz_questions[2 * n] = n == 7 || n == 150 ? 0 : 1;
    // The draws are scripted: 0 meets a question already asked and is thrown away, 150 is free and
    // is taken. That none is left afterwards shows that both were used.
    sh_rand({0, 150});
    sh_fire(2050, TRIG_CLICK);
    EXPECT_EQ(sh_rand_left(), 0u);
    const s32 n = 150;
    EXPECT_EQ(scripts_run.quiz_questions[2 * 7], 0);
    EXPECT_EQ(scripts_run.quiz_questions[2 * 150], 1);
    EXPECT_EQ(scripts_run.quiz_answer, quiz_answer_bit(n));
    EXPECT_EQ(sh_talk_lines(), Lines{sh_bubble(2050, QUIZ_TEXT_BASE + n)});
    // The post goes off with its question, so it cannot be clicked for another one until a door
    // has been taken; the door switches both posts on again.
    EXPECT_FALSE(active_nonzero(2050));
    EXPECT_TRUE(active_nonzero(2056) && active_nonzero(2057));
    EXPECT_FALSE(active_nonzero(2058) || active_nonzero(2059));
    for (const s32 door : {2052, 2053, 2054, 2055}) EXPECT_TRUE(active_nonzero(door)) << door;
    for (const s32 wall : {2062, 2063, 2064, 2065}) EXPECT_FALSE(active_nonzero(wall)) << wall;

    // Every question asked: the marks are cleared first; the penalty room's signs go on there.
    for (s32 n2 = 0; n2 < QUIZ_QUESTION_COUNT; ++n2) scripts_run.quiz_questions[2 * n2] = 1;
    scripts_run.quiz_room = 2;
    sh_rand({174});
    sh_fire(2051, TRIG_CLICK);
    // A sum of 1 shows two things: the old marks are gone, and the question just drawn has its
    // own.
    s32 marked = 0;
    for (s32 n2 = 0; n2 < QUIZ_QUESTION_COUNT; ++n2) marked += scripts_run.quiz_questions[2 * n2];
    EXPECT_EQ(marked, 1);
    EXPECT_TRUE(active_nonzero(2058) && active_nonzero(2059));
}

// One step through a door. Doors 2052 and 2053 belong to the quiz room, 2054 and 2055 to the
// penalty room; 2052 and 2054 are right for answer bit 0, 2053 and 2055 for bit 1.
struct DoorCase {
    s32 door;
    s32 answer;
    s32 room_before, score_before;
    // The order inside counts: a right answer plays its sound before the map change, a wrong one
    // after it.
    Lines maps_and_sounds;
    s32 room_after, score_after;
};

TEST_F(QuizMaze, DoorMatrix) {
    // The scores end below eight, because the eighth point starts the final, which has its own
    // test. With door 2054, room 4 and score 2, the fifth right answer sets the room to -1 and the
    // score to 3.
    const DoorCase cases[] = {
        // The quiz room: right brings a point, wrong sends to the penalty room.
        {2052, 0, -1, 2, {"sound 512 1", "change_map 241 160 394"}, -1, 3},
        {2052, 1, -1, 2, {"change_map 242 165 384", "sound 513 1"}, 0, 2},
        {2053, 1, -1, 2, {"sound 512 1", "change_map 241 485 392"}, -1, 3},
        {2053, 0, -1, 2, {"change_map 242 485 388", "sound 513 1"}, 0, 2},
        // The penalty room: right answers count up, wrong ones cost nothing.
        {2054, 0, 2, 2, {"sound 512 1", "change_map 242 165 384"}, 3, 2},
        {2054, 1, 3, 2, {"change_map 242 165 384", "sound 513 1"}, 3, 2},
        {2055, 1, 0, 2, {"sound 512 1", "change_map 242 485 388"}, 1, 2},
        {2055, 0, 4, 2, {"change_map 242 485 388", "sound 513 1"}, 4, 2},
        // The fifth right answer there: back to the quiz room with one point.
        {2054, 0, 4, 2, {"sound 512 1", "change_map 241 160 394"}, -1, 3},
        {2055, 1, 4, 6, {"sound 512 1", "change_map 241 485 392"}, -1, 7},
    };
    for (const DoorCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "door " << c.door << " answer " << c.answer << " room " << c.room_before);
        maze_running();
        scripts_run.quiz_answer = c.answer;
        scripts_run.quiz_room = c.room_before;
        scripts_run.quiz_score = c.score_before;
        // Each object starts in the state opposite to the one the door must leave, with the signs
        // of both rooms on, so a switch that was missed shows up.
        for (const s32 o : {2056, 2057, 2058, 2059, 2052, 2053, 2054, 2055})
            attr_set(o, ATTR_ACTIVE, 1);
        for (const s32 o : {2062, 2063, 2064, 2065, 2050, 2051}) attr_set(o, ATTR_ACTIVE, 0);
        sh_clear_lines();
        sh_fire(c.door, TRIG_STEP);
        EXPECT_EQ(sh_only(sh_lines(), {"sound", "change_map"}), c.maps_and_sounds);
        EXPECT_EQ(scripts_run.quiz_room, c.room_after);
        EXPECT_EQ(scripts_run.quiz_score, c.score_after);
        for (const s32 o : {2056, 2057, 2058, 2059, 2052, 2053, 2054, 2055})
            EXPECT_FALSE(active_nonzero(o)) << o;
        for (const s32 o : {2062, 2063, 2064, 2065, 2050, 2051})
            EXPECT_TRUE(active_nonzero(o)) << o;
    }
}

// Room 4 with bit 0 at door 2054 is the fifth right answer there. It lifts the score from 7 to 8,
// and the eighth point runs the whole final inside the door's own trigger.
TEST_F(QuizMaze, FifthPenaltyAnswerCanBeTheEighthPointAndEndsInThePrize) {
    maze_running();
    sh_player(165, 384, QUIZ_MAP_PENALTY);
    const std::vector<s32> before = episode_outcomes_now();
    scripts_run.quiz_score = 7;
    scripts_run.quiz_room = 4;
    scripts_run.quiz_answer = 0;
    world_state.hour = 0;
    world_state.minute = 9; // place 0: nobody waits, one bout against the first-ranked
    sh_battle_results({1});
    sh_answers({3});
    sh_fire(2054, TRIG_STEP);
    EXPECT_EQ(dialog_choice_kinds(), Lines{"plain"}) << "the prize";
    EXPECT_EQ(scripts_run.quiz_score, 8);
    EXPECT_EQ(opponents(), std::vector<s32>{71});
    EXPECT_EQ(inv_has_count(1468, 1), 1);
    EXPECT_EQ(player_record.story_flags[QUIZ_OUTCOME_FLAG], QUIZ_WON);
    EXPECT_EQ(world_state.field_active, 0);
    expect_episode_outcome(192, before);
    // The door's closing steps still ran after the final; the line-up stopped the clock watch.
    EXPECT_TRUE(active_nonzero(2050) && active_nonzero(2051));
    EXPECT_FALSE(active_nonzero(2056));
    EXPECT_FALSE(active_nonzero(2060) || active_nonzero(2061));
}

// ---- Ranking, line-up and final ----------------------------------------------------------------

TEST_F(QuizMaze, RankingKeepsTheTenBestAndTheEarlierOfEqualScores) {
    // Two contestants share rank 9, and 5 stands before 17 because it comes first in the list. The
    // eight places left go to the earliest of the others, 0 to 4 and 6 to 8.
    std::vector<s32> ranks(QUIZ_CONTESTANTS, 1);
    ranks[5] = 9;
    ranks[17] = 9;
    set_ranks(ranks);
    const auto places = quiz_rank();
    std::vector<s32> who;
    for (const QuizPlace& p : places) who.push_back(p.who);
    EXPECT_EQ(who, (std::vector<s32>{5, 17, 0, 1, 2, 3, 4, 6, 7, 8}));
    EXPECT_EQ(places[0].score, 900);
}

// The number waiting and the place are different counts: at 999 minutes eight wait but the place
// is 9. At 1000 minutes the place is 10, one past the last of the ten.
struct LineUpCase {
    s32 minutes;
    s32 waiting;
    s32 place;
};

TEST_F(QuizMaze, LineUpShowsTheBestRankedWaitingAtTheThresholds) {
    const LineUpCase cases[] = {{9, 0, 0}, {10, 1, 1}, {999, 8, 9}, {1000, 18, 10}};
    for (const LineUpCase& c : cases) {
        SCOPED_TRACE(c.minutes);
        EXPECT_EQ(quiz_place_for(c.minutes), c.place);
        quiz_waiting_show(c.minutes);
        const auto contestants = quiz_contestants();
        for (size_t i = 0; i < contestants.size(); ++i) {
            const QuizContestant& q = contestants[i];
            // Descending ranks: the first `waiting` of the ranking order wait.
            EXPECT_EQ(active_nonzero(q.obj), s32(i) < c.waiting) << q.obj;
            // Position and frame are set for the hidden contestants as well, so these checks do
            // not depend on who waits.
            EXPECT_EQ(attr_get(q.obj, ATTR_X), q.line_x);
            EXPECT_EQ(obj_get_frame(q.obj), q.line_frame);
        }
    }
    // The whole line-up ends on map 240 with everyone there.
    quiz_line_up(9);
    EXPECT_EQ(world_state.current_map, QUIZ_MAP_GROUND);
    for (const QuizContestant& q : quiz_contestants()) EXPECT_TRUE(active_nonzero(q.obj)) << q.obj;
}

// The results are queued bout by bout, 1 for won, 0 for lost and 2 for the round limit. The last
// host line is his verdict: 14046 won, 14042 beaten, 14041 too late.
struct FinalCase {
    const char* name;
    s32 minutes;
    std::vector<s32> results;
    std::vector<s32> opponents;
    s32 flag;
    s32 last_host_line;
};

// The bouts climb from a starting place to place 0. After 100 minutes the first opponent is 81,
// place 6, and seven bouts lead to 71; after 600 minutes it is 89, place 8. A loss ends the climb,
// as in the case that stops at 29.
TEST_F(QuizMaze, FinalFightsFromThePlaceUpward) {
    // Places by the ranks: 71, 33, 29, 84, 47, 50, 81, 87, 89, 12.
    const FinalCase cases[] = {
        {"place 0 won", 9, {1}, {71}, QUIZ_WON, 14046},
        {"place 0 lost", 9, {0}, {71}, QUIZ_LOST, 14042},
        {"place 9 climbs from place 8",
         600,
         {1, 1, 1, 1, 1, 1, 1, 1, 1},
         {89, 87, 81, 50, 47, 84, 29, 33, 71},
         QUIZ_WON,
         14046},
        {"place 6, a round limit counts as won",
         100,
         {2, 1, 2, 1, 1, 1, 1},
         {81, 50, 47, 84, 29, 33, 71},
         QUIZ_WON,
         14046},
        {"place 3 lost in the climb", 30, {1, 0}, {84, 29}, QUIZ_LOST, 14042},
        {"too slow", 1000, {}, {}, QUIZ_LOST, 14041},
    };
    for (const FinalCase& c : cases) {
        SCOPED_TRACE(c.name);
        player_record.story_flags[QUIZ_OUTCOME_FLAG] = 0;
        world_state.field_active = 1;
        sh_clear_lines();
        // The list of battles is not cleared between the cases, so the count so far is where this
        // case's opponents begin.
        const size_t fought = sh_battle_fighters().size();
        const std::vector<s32> before = episode_outcomes_now();
        for (const s32 r : c.results) sh_battle_results({r});
        sh_answers({0});
        quiz_final(c.minutes);
        // A win opens the prize choice once. A loss opens none, and a list built with count 0 is
        // empty.
        EXPECT_EQ(dialog_choice_kinds(), Lines(c.flag == QUIZ_WON ? 1 : 0, "plain"));
        EXPECT_EQ(opponents(fought), c.opponents);
        EXPECT_EQ(player_record.story_flags[QUIZ_OUTCOME_FLAG], c.flag);
        EXPECT_EQ(world_state.field_active, 0);
        const Lines host = sh_only(sh_talk_lines(), {"say 0 1199", "say 1 1199"});
        ASSERT_FALSE(host.empty());
        EXPECT_TRUE(contains(host, sh_box(0, 1199, 14030)));
        // The host names the place with text 14031 plus the place, up to 14040 for place 9. At
        // 1000 minutes there is no place to name, and the next id, 14041, is the verdict.
        if (c.minutes < 1000) {
            EXPECT_TRUE(contains(host, sh_box(0, 1199, 14031 + quiz_place_for(c.minutes))));
        }
        EXPECT_TRUE(contains(host, sh_box(c.flag == QUIZ_WON ? 1 : 0, 1199, c.last_host_line)));
        expect_episode_outcome(192, before);
    }
}

TEST_F(QuizMaze, PrizeByChoice) {
    struct Prize {
        s32 choice;
        s32 item, count; // 0: the known entry (2, 60)
    };
    // Each item id appears once, since the inventory is kept from case to case and a second gift
    // of the same item would spoil the exact count below.
    const Prize prizes[] = {{0, 0, 0},    {1, 1476, 1}, {2, 1449, 1},
                            {3, 1468, 1}, {4, 1508, 1}, {5, 1275, 5}};
    for (const Prize& p : prizes) {
        SCOPED_TRACE(p.choice);
        player_record.story_flags[QUIZ_OUTCOME_FLAG] = 0;
        world_state.field_active = 1;
        sh_clear_lines();
        sh_battle_results({1});
        sh_answers({p.choice});
        quiz_final(9);
        EXPECT_EQ(dialog_choice_kinds(), Lines{"plain"});
        if (p.item == 0) {
            EXPECT_EQ(known_has(2, 60), 1);
        } else {
            EXPECT_EQ(inv_has_count(p.item, p.count), 1);
            // Having the count but not one more pins the number exactly: five of item 1275, not
            // six.
            EXPECT_EQ(inv_has_count(p.item, p.count + 1), 0);
        }
        // The host's 14056 comes first, then the prize with its record line.
        const Lines all = sh_lines();
        const auto handed = std::find(all.begin(), all.end(), sh_box(1, 1199, 14056));
        const auto recorded = std::find_if(
            all.begin(), all.end(), [](const std::string& l) { return l.starts_with("log"); });
        // Both lines must be found before their positions are compared, or an end iterator would
        // pass for a position.
        ASSERT_NE(handed, all.end());
        ASSERT_NE(recorded, all.end());
        EXPECT_LT(handed - all.begin(), recorded - all.begin()) << "14056 after " << *recorded;
        const Lines said = sh_talk_lines();
        EXPECT_TRUE(contains(said, sh_box(1, 1199, 14070 + p.choice)));
        EXPECT_TRUE(contains(said, sh_box(0, 1163, 18116)));
        EXPECT_TRUE(contains(said, sh_box(1, 1000, 18127)));
        EXPECT_FALSE(active_nonzero(999));
        EXPECT_EQ(player_record.story_flags[QUIZ_OUTCOME_FLAG], QUIZ_WON);
    }
}

// ---- Closing time ------------------------------------------------------------------------------

TEST_F(QuizMaze, ClosingTimeSpeaksOnceAtElevenAtNightWithoutAFlag) {
    maze_running();
    world_state.hour = 22;
    world_state.minute = 59;
    // A rate of 0 holds the clock still, so the time stays at 22:59 until the test itself moves
    // it.
    world_state.frames_per_minute = 0;
    attr_set(2060, ATTR_TIMER, 5);
    attr_set(2061, ATTR_TIMER, 5);
    // Twenty frames let the timers of 5 run out, so the watch has looked at the clock and found it
    // too early; the returned 20 shows that the field stayed open.
    EXPECT_EQ(sh_frames(20), 20);
    EXPECT_EQ(sh_talk_lines(), Lines{});
    EXPECT_GT(attr_get(2060, ATTR_TIMER), 0); // the watch goes on
    world_state.hour = 23;
    world_state.minute = 0;
    sh_frames(10);
    // Two objects watch the clock, but the line comes once.
    EXPECT_EQ(sh_talk_lines(), Lines{sh_box(0, 1199, 14009)});
    EXPECT_EQ(world_state.field_active, 0);
    EXPECT_EQ(player_record.story_flags[QUIZ_OUTCOME_FLAG], 0);
}

TEST(QuizMazePlaceholders, EveryFrameAndPictureHasAnImage) {
    const FramesShown shown = frames_shown(quiz_maze_frames);
    // An empty frame list would let the check for missing images pass on nothing.
    EXPECT_GT(shown.count, 0u);
    EXPECT_EQ(shown.missing, std::vector<s32>{});
}

} // namespace
