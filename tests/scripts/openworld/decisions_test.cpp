// The townsfolk with decisions on the script harness, with their objects made by the route-1
// start's real rows: the skill challenge's level and pace, its win and loss, the recruits (a full
// party and a refusal, a member never joined twice), the errand chain to map 73, the ferry's
// fare, the farewells, the trainer's one offer and the fight of map 101.
#include "engine/world/object.h"
#include "engine/world_state.h"
#include "game/growth.h"
#include "game/inventory.h"
#include "game/party.h"
#include "game/player.h"
#include "scripts/openworld/decisions.h"
#include "tests/support/frames_shown.h"
#include "tests/support/object_active.h"
#include "tests/support/script_harness.h"
#include "tests/support/world_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using Party = std::array<s32, PLAYER_PARTY>;

// Returns a reference, so a test can read a story flag and also set it with flag(n) = value. The
// index goes straight to the array with no range check.
s32& flag(s32 n) {
    return player_record.story_flags[n];
}
// ATTR_VAR_A of a person's object holds how far the talk with that person has come. The scripts
// choose their lines by it, and the tests set it to enter a talk midway.
s32 stage(s32 obj) {
    return attr_get(obj, ATTR_VAR_A);
}
void set_stage(s32 obj, s32 n) {
    attr_set(obj, ATTR_VAR_A, n);
}
// Overwrites the party from entry 0 on, so a case leaves no member behind for the next one.
void set_party(const Party& p) {
    std::copy(p.begin(), p.end(), std::begin(player_record.party));
}
// Hands back a copy as a std::array, which lets a test compare the whole party, order and empty
// entries included, in one EXPECT_EQ.
Party party() {
    Party p{};
    std::copy_n(std::begin(player_record.party), p.size(), p.begin());
    return p;
}
// The calls of the fakes whose names start with `what`.
Lines calls_of(const std::string& what) {
    Lines out;
    // rfind with position 0 can match only at the start of the call, so this is a prefix test. The
    // arguments logged after the name stay in the result and can be compared as well.
    for (const std::string& c : sh_calls())
        if (c.rfind(what, 0) == 0) out.push_back(c);
    return out;
}
// A click on obj with the player on obj's map beside it.
Lines click(s32 obj, std::initializer_list<s32> answers = {}) {
    // The object's map is read at each click, not assumed, because scripts move some persons
    // between maps, such as the ferry's figure between 141 and 100.
    const s32 map = attr_get(obj, ATTR_MAP);
    // The player is placed only when he is on another map. After a script has moved him together
    // with the person, the next click starts from where that script left him.
    if (world_state.current_map != map)
        sh_player(attr_get(obj, ATTR_X), attr_get(obj, ATTR_Y), map);
    return sh_click(obj, answers);
}
// Sends the player to `map` (the scripts' map changes start from there).
void on_map(s32 map, s32 x = 100, s32 y = 100) {
    sh_player(x, y, map);
}

// The scripts' own maps and the maps of the persons (a fade renders the player's map around
// the player, who stands beside the person clicked).
constexpr WorldMapSize MAPS[] = {
    {73, 1700, 1500},  {100, 800, 2000}, {141, 800, 2000},  {176, 640, 480}, {193, 640, 480},
    {206, 640, 480},   {2, 640, 480},    {142, 1000, 1600}, {94, 1000, 800}, {95, 1100, 1400},
    {195, 640, 480},   {6, 1000, 1400},  {57, 900, 900},    {39, 640, 480},  {54, 640, 480},
    {102, 1700, 1900}, {183, 640, 480},  {166, 640, 480},   {64, 640, 480},  {101, 1500, 600}};

// Every test starts on a freshly opened route 1. Tests that run through several cases call reset
// themselves where one case would change what the next one finds.
class Decisions : public ScriptTest {
  protected:
    void SetUp() override {
        // The archive gets its ground maps first, since the world that reset opens, and the map
        // changes in the scripts, work on them.
        sh_start([](ArcBuilder& b) { world_put_ground_maps(b, MAPS); });
        sh_register_all();
        reset();
    }
    // `trainer`: the world is built with the trainer of map 64 instead of the still figure.
    static void reset(bool trainer = false) {
        // The order matters: the new player comes first, then the flag, then the world built from
        // that player. Lines and calls are cleared last, so that a test sees only what its own
        // clicks cause.
        sh_new_player();
        // Flag 93 has to stand before sh_open_world, because the choice between the two figures
        // falls while the objects are made. Setting it afterwards would leave the still figure in
        // place.
        if (trainer) flag(93) = 1;
        sh_open_world(1);
        attr_set(2102, ATTR_ACTIVE, 0); // the companion's first scene has played
        sh_clear_lines();
        sh_clear_calls();
    }
};

// ---- The skill challenge ---------------------------------------------------------------------

TEST_F(Decisions, TheChallengeTakesItsLevelAndPaceFromSkill15) {
    // Marks a case that queues no random draw; the real draws in the table are 0 or higher.
    constexpr s32 NO_DRAW = -1;
    struct Case {
        s32 skill, draw, level, pace;
    };
    // The skills sit on both sides of each step: 29 and 30, 39 and 40, 49 and 50, 79 and 80. Below
    // 50 the level is 1 and the skill alone sets the pace. At 50 and 79 the level is 2 and the
    // pace is the draw plus 1, so draw 2 gives pace 3. At 80 the level is 3 and the pace is the
    // draw plus 2, so draw 0 gives pace 2.
    const Case cases[] = {
        {29, NO_DRAW, 1, 1}, {30, NO_DRAW, 1, 2}, {39, NO_DRAW, 1, 2}, {40, NO_DRAW, 1, 3},
        {49, NO_DRAW, 1, 3}, {50, 0, 2, 1},       {50, 2, 2, 3},       {79, 1, 2, 2},
        {80, 0, 3, 2},       {80, 1, 3, 3},
    };
    // Skill 0 is passed on as the third argument of timed_action. The value 37 appears nowhere
    // else in the table, so it can be recognised in the expected call.
    player_record.skill[0] = 37;
    for (const Case& c : cases) {
        player_record.skill[CHALLENGE_SKILL] = c.skill;
        // Stage 2 is where a click leads into the challenge. It is set again for each case because
        // a challenge played leaves the object at stage 1.
        set_stage(2236, 2);
        if (c.draw != NO_DRAW) sh_rand({c.draw});
        sh_clear_calls();
        sh_results("timed_action", {1});
        const Lines said = click(2236);
        // For skill 50 with draw 2 this gives "timed_action 2 3 37": level 2, pace 3, skill 0.
        const std::string want =
            "timed_action " + std::to_string(c.level) + " " + std::to_string(c.pace) + " 37";
        EXPECT_EQ(calls_of("timed_action"), Lines{want}) << "skill " << c.skill;
        EXPECT_EQ(sh_rand_left(), 0u) << "skill " << c.skill << ": the draws taken";
        EXPECT_EQ(stage(2236), 1) << "skill " << c.skill;
        ASSERT_FALSE(said.empty());
        EXPECT_EQ(said.front(), sh_box(2, 1164, 27300));
    }
}

TEST_F(Decisions, AWonChallengeGivesExperienceAndALostOneTheAftermath) {
    struct Case {
        const char* name;
        s32 result;
        Lines after_game; // the lines from the game on
        bool aftermath;
    };
    const Case cases[] = {
        {"won", 1,
         Lines{sh_box(2, 1164, 27281), sh_box(3, 1000, 27282), sh_box(2, 1164, 27283),
               sh_box(3, 1000, 27284), sh_box(2, 1164, 27285)},
         false},
        {"lost", 0,
         Lines{sh_box(2, 1164, 27286), sh_box(3, 1000, 27287), sh_box(2, 1164, 27288),
               sh_box(3, 1000, 27289), sh_box(2, 1164, 27290), sh_box(3, 1000, 27291),
               sh_box(2, 1164, 27292), sh_box(3, 1000, 27293), sh_box(2, 1164, 27294)},
         true},
    };
    for (const Case& c : cases) {
        player_record.skill[CHALLENGE_SKILL] = 45;
        // The pool starts at 0 in both cases, so the experience won in the first does not count in
        // the second.
        player_record.skill_exp[CHALLENGE_SKILL] = 0;
        set_stage(2236, 2);
        sh_clear_calls();
        sh_results("timed_action", {c.result});
        const Lines said = click(2236);
        // One line comes before the game, then the case's own lines: 1 + 5 = 6 when won, 1 + 9 =
        // 10 when lost. The assertion also keeps the range from begin() + 1 below valid.
        ASSERT_EQ(said.size(), 1 + c.after_game.size()) << c.name;
        EXPECT_EQ(Lines(said.begin() + 1, said.end()), c.after_game) << c.name;
        EXPECT_EQ(calls_of("training_aftermath"),
                  c.aftermath ? Lines{"training_aftermath 1"} : Lines{})
            << c.name;
        // The script's outcome is saved first, because the reference is worked out in the same two
        // fields and overwrites them.
        const s32 skill = player_record.skill[CHALLENGE_SKILL];
        const s32 pool = player_record.skill_exp[CHALLENGE_SKILL];
        // The reference: 200 experience into pool 15 and one growth.
        player_record.skill[CHALLENGE_SKILL] = 45;
        player_record.skill_exp[CHALLENGE_SKILL] = c.result == 1 ? 200 : 0;
        // Running the real grow on the same start, 45 with 200 in the pool, gives the expected
        // pair without repeating the growth rule here. After a loss nothing is added, so 45 and 0
        // must still stand.
        if (c.result == 1) grow(CHALLENGE_SKILL);
        EXPECT_EQ(skill, player_record.skill[CHALLENGE_SKILL]) << c.name;
        EXPECT_EQ(pool, player_record.skill_exp[CHALLENGE_SKILL]) << c.name;
    }
}

TEST_F(Decisions, TheFirstMeetingWithPerson164SetsHerAffectionAndTheChallengeComesOncePerDay) {
    // An affection of -1 stands for a person not met yet. The first click then says two meeting
    // lines, sets 50 and goes on into the challenge, so at least three lines are expected.
    player_record.affection[164] = -1;
    sh_results("timed_action", {1});
    Lines said = click(2236);
    ASSERT_GE(said.size(), 3u);
    EXPECT_EQ(said[0], sh_box(3, 1000, 26492));
    EXPECT_EQ(said[1], sh_box(2, 1164, 26493));
    EXPECT_EQ(player_record.affection[164], 50);
    EXPECT_EQ(stage(2236), 1);
    EXPECT_EQ(calls_of("timed_action").size(), 1u);

    // The first click's challenge is still in the log and has to go, or the check for no second
    // one would find it.
    sh_clear_calls();
    EXPECT_EQ(click(2236), Lines{sh_box(2, 1164, 26494)}) << "no second challenge today";
    EXPECT_TRUE(calls_of("timed_action").empty());
}

// ---- Recruits --------------------------------------------------------------------------------

TEST_F(Decisions, RecruitsJoinOnlyWhenTheyShouldAndStayVisibleOtherwise) {
    // Entry 0 is -1 in both parties and stays so in every case; members stand from entry 1 on.
    // Four members therefore make the party full.
    constexpr Party EMPTY{-1, -1, -1, -1, -1};
    constexpr Party FULL{-1, 5, 6, 7, 8};
    struct Case {
        const char* name;
        // The stage is both the starting state and the expected one afterwards. Flags 29 and 30
        // and the affection are the conditions on which joining depends.
        s32 obj, person, stage, flag29, flag30, affection;
        Party before;
        // The choice rows picked, in order. With a full party, row 2 gives up the member in entry
        // 2, so {-1, 5, 6, 7, 8} becomes {-1, 5, 4, 7, 8} when person 4 joins, and row 5 refuses.
        // Person 89 asks first, hence {0, 5}: yes to the question, then no to the exchange.
        std::vector<s32> answers;
        Lines said;
        Party after;
        // Whether the person's object is still active afterwards: off once he has joined, on in
        // the other cases, also when he was in the party already.
        bool shown;
    };
    // Person 71 is checked one condition at a time: flag 29 unset, then flag 30 unset, then
    // affection 99 against 100. Only with all three met does the question come, and it is answered
    // once with yes and once with no.
    const std::vector<Case> cases = {
        {"71 before flag 30, whatever the affection",
         2203,
         71,
         0,
         1,
         0,
         100,
         EMPTY,
         {},
         Lines{sh_box(3, 1071, 27013)},
         EMPTY,
         true},
        {"71 before the contest",
         2203,
         71,
         0,
         0,
         0,
         100,
         EMPTY,
         {},
         Lines{sh_box(3, 1071, 27012)},
         EMPTY,
         true},
        {"71 at affection 99",
         2203,
         71,
         0,
         1,
         1,
         99,
         EMPTY,
         {},
         Lines{sh_box(3, 1071, 27151)},
         EMPTY,
         true},
        {"71 joins",
         2203,
         71,
         0,
         1,
         1,
         100,
         EMPTY,
         {0},
         Lines{sh_box(3, 1071, 27151), sh_box(3, 1071, 26489)},
         Party{-1, 71, -1, -1, -1},
         false},
        {"71 asked and not taken",
         2203,
         71,
         0,
         1,
         1,
         100,
         EMPTY,
         {1},
         Lines{sh_box(3, 1071, 27151), sh_box(3, 1071, 26489)},
         EMPTY,
         true},
        {"89 with a full party and a refusal",
         2262,
         89,
         0,
         0,
         0,
         100,
         FULL,
         {0, 5},
         Lines{sh_box(2, 1089, 26610)},
         FULL,
         true},
        {"89 at affection 99",
         2262,
         89,
         0,
         0,
         0,
         99,
         EMPTY,
         {},
         Lines{sh_box(2, 1089, 26609)},
         EMPTY,
         true},
        {"4 at the contest's stage, a full party, refused",
         2215,
         4,
         2,
         0,
         0,
         0,
         FULL,
         {5},
         Lines{sh_box(3, 1000, 27071), sh_box(2, 1004, 27072)},
         FULL,
         true},
        {"4 joins, a member sent away",
         2215,
         4,
         2,
         0,
         0,
         0,
         FULL,
         {2},
         Lines{sh_box(3, 1000, 27071), sh_box(2, 1004, 27072)},
         Party{-1, 5, 4, 7, 8},
         false},
        {"118 joins without a question",
         2273,
         118,
         0,
         0,
         0,
         0,
         EMPTY,
         {},
         Lines{sh_box(2, 1118, 26875)},
         Party{-1, 118, -1, -1, -1},
         false},
        {"132 joins",
         2278,
         132,
         0,
         0,
         0,
         100,
         EMPTY,
         {},
         Lines{sh_box(2, 1132, 27398)},
         Party{-1, 132, -1, -1, -1},
         false},
        {"132 in the party already is not joined twice",
         2278,
         132,
         0,
         0,
         0,
         100,
         Party{-1, 132, -1, -1, -1},
         {},
         Lines{sh_box(2, 1132, 27399)},
         Party{-1, 132, -1, -1, -1},
         true},
    };
    for (const Case& c : cases) {
        // Joining switches the object off, and the same person comes again in later cases, so it
        // is switched on before each one.
        attr_set(c.obj, ATTR_ACTIVE, 1);
        set_stage(c.obj, c.stage);
        flag(29) = c.flag29;
        flag(30) = c.flag30;
        player_record.affection[c.person] = c.affection;
        set_party(c.before);
        sh_player(attr_get(c.obj, ATTR_X), attr_get(c.obj, ATTR_Y), attr_get(c.obj, ATTR_MAP));
        sh_beside(c.obj);
        sh_clear_lines();
        // The answers are in a vector, which cannot be handed to click's braced list. The loop
        // therefore queues them singly and does click's work by hand.
        for (const s32 a : c.answers) sh_answers({a});
        sh_fire(c.obj, TRIG_CLICK);
        const Lines said = sh_talk_lines();
        // The full party's question and its choice are left out: the person's lines come first.
        ASSERT_GE(said.size(), c.said.size()) << c.name;
        // Only the beginning is compared, as long as the expected list. The size assertion before
        // it keeps the end of the range inside the lines said.
        EXPECT_EQ(Lines(said.begin(), said.begin() + std::ptrdiff_t(c.said.size())), c.said)
            << c.name;
        EXPECT_EQ(party(), c.after) << c.name;
        EXPECT_EQ(active(c.obj), c.shown) << c.name;
        EXPECT_EQ(stage(c.obj), c.stage) << c.name << ": a recruit keeps its stage";
    }
}

// ---- The errand chain ------------------------------------------------------------------------

TEST_F(Decisions, Person1TakesItem2390OnlyAfterTheContest) {
    // The item is held from the start, so the single line and the untouched flag 30 show that flag
    // 29 alone holds the talk back.
    inv_add(2390, 1);
    EXPECT_EQ(click(2218), Lines{sh_box(2, 1001, 27051)}) << "before the contest";
    EXPECT_TRUE(inv_has(2390));
    EXPECT_EQ(flag(30), 0);

    flag(29) = 1;
    const Lines said = click(2218);
    ASSERT_EQ(said.size(), 16u);
    EXPECT_EQ(said.front(), sh_box(2, 1000, 27152));
    EXPECT_EQ(said.back(), sh_box(3, 1001, 27167));
    EXPECT_FALSE(inv_has(2390));
    EXPECT_EQ(flag(30), 1);
    // With flag 30 set, a further click gets one closing line and the hand-over does not run
    // again.
    EXPECT_EQ(click(2218), Lines{sh_box(2, 1001, 27168)});
}

TEST_F(Decisions, TheJourneyWithPerson149PlaysOnceAndIsSkippedAfterTheOpeningsTimer) {
    const Lines opening{sh_box(3, 1149, 27222), sh_box(2, 1000, 27223), sh_box(3, 1149, 27224),
                        sh_box(2, 1000, 27225)};
    attr_set(2235, ATTR_ACTIVE, 1);
    on_map(2);
    // The skipped journey is tried first because it changes neither stage nor map. The full one
    // sets flag 31 and moves both player and person, so it could not be followed by this check.
    flag(31) = 1;
    EXPECT_EQ(click(2235), opening) << "the journey is behind";
    EXPECT_EQ(stage(2235), 0);
    EXPECT_EQ(world_state.current_map, 2);

    flag(31) = 0;
    const Lines said = click(2235);
    // The sum follows the parts of the journey, 26 lines in all. The opening fills indices 0 to 3
    // and the next part 4 to 6, so said[7] is the first line of the third part.
    ASSERT_EQ(said.size(), 4u + 3 + 3 + 4 + 12);
    EXPECT_EQ(Lines(said.begin(), said.begin() + 4), opening);
    EXPECT_EQ(said[7], sh_box(2, 1010, 27229));
    EXPECT_EQ(said.back(), sh_box(2, 1000, 27247));
    EXPECT_EQ(world_state.current_map, 176) << "the player stays on map 176";
    EXPECT_EQ(attr_get(2235, ATTR_MAP), 176);
    EXPECT_EQ(obj_get_frame(2235), -8474);
    EXPECT_EQ(attr_get(2219, ATTR_MAP), 176);
    EXPECT_EQ(flag(31), 1);
    // The journey also sets the stages of other persons. Stage 1 of 2235 and of 2233 are the
    // states from which the hand-over and the talk with person 151 start in the tests below.
    const std::array<std::pair<s32, s32>, 5> stages{
        {{2235, 1}, {2219, 2}, {2228, 2}, {2233, 1}, {2236, 3}}};
    for (const auto& [obj, want] : stages) EXPECT_EQ(stage(obj), want) << "object " << obj;
}

TEST_F(Decisions, TheHandOverAtPerson149Or18ClosesTheChainOnMap73) {
    struct Case {
        const char* name;
        s32 obj, stage;
        Lines without; // said without the three items
        std::string first;
        // At person 149 the hand-over takes object 2235 from stage 1 to 2 and to map 2. At person
        // 18 it leaves 2235 as it was, at stage 1 on map 176.
        s32 stage_149; // afterwards
        s32 map_149;
    };
    const Case cases[] = {
        {"at person 149", 2235, 1, Lines{sh_box(3, 1149, 27250)}, sh_box(2, 1000, 27605), 2, 2},
        {"at person 18", 2228, 0, Lines{sh_box(3, 1018, 27217)}, sh_box(2, 1000, 27585), 1, 176},
    };
    for (const Case& c : cases) {
        // A hand-over uses up the items, sets flag 33 and moves the persons, so the second case
        // needs a new world.
        reset();
        on_map(176);
        // Puts both persons where the journey would have left the story, on map 176, without
        // playing it.
        for (const s32 obj : {2235, 2228}) {
            attr_set(obj, ATTR_ACTIVE, 1);
            attr_set(obj, ATTR_MAP, 176);
        }
        // Person 149 gets stage 1 in both cases, then the clicked person gets the case's own
        // stage. In the first case these are the same object and the same value.
        set_stage(2235, 1);
        set_stage(c.obj, c.stage);
        // Two of the three items are not enough: the click gives only the person's ordinary line
        // and the player stays on map 176. Item 1843, added below, completes the set.
        inv_add(2394, 1);
        inv_add(1704, 1);
        EXPECT_EQ(click(c.obj), c.without) << c.name << ": one item missing";
        EXPECT_EQ(world_state.current_map, 176) << c.name;

        inv_add(1843, 1);
        const Lines said = click(c.obj);
        ASSERT_FALSE(said.empty()) << c.name;
        EXPECT_EQ(said.front(), c.first) << c.name;
        for (const s32 item : {2394, 1704, 1843}) EXPECT_FALSE(inv_has(item)) << c.name;
        EXPECT_EQ(flag(33), 1) << c.name;
        EXPECT_EQ(world_state.current_map, 73) << c.name;
        EXPECT_EQ(attr_get(0, ATTR_X), 1157) << c.name;
        EXPECT_EQ(attr_get(0, ATTR_Y), 1454) << c.name;
        EXPECT_EQ(world_state.player_sprite_set, 1u) << c.name;
        EXPECT_EQ(attr_get(2219, ATTR_MAP), 206) << c.name;
        EXPECT_EQ(stage(2219), 3) << c.name;
        EXPECT_EQ(stage(2228), 3) << c.name;
        for (const s32 obj : {2332, 2333, 2334}) EXPECT_TRUE(active(obj)) << c.name << " " << obj;
        EXPECT_EQ(stage(2235), c.stage_149) << c.name;
        EXPECT_EQ(attr_get(2235, ATTR_MAP), c.map_149) << c.name;
    }
    // This goes on from the last case, where person 18 took the items and stands at stage 3: one
    // line, no second hand-over.
    EXPECT_EQ(click(2228), Lines{sh_box(3, 1018, 27599)});
}

TEST_F(Decisions, Person151RevealsPerson139WhoRevealsTheArtPractice) {
    attr_set(2233, ATTR_ACTIVE, 1);
    set_stage(2233, 1);
    const Lines said = click(2233);
    // The scene has four parts and 16 lines in all, the last being 27267.
    ASSERT_EQ(said.size(), 8u + 1 + 6 + 1);
    EXPECT_EQ(said.back(), sh_box(3, 1151, 27267));
    // Back at stage 0, the next click gets a single line instead of the scene.
    EXPECT_EQ(stage(2233), 0);
    EXPECT_TRUE(active(2281));
    EXPECT_EQ(click(2233), Lines{sh_box(3, 1151, 27251)});

    // Object 2281 can be clicked now because the talk before has switched it on. Its own talk in
    // turn switches on object 2331.
    EXPECT_EQ(click(2281).size(), 22u);
    EXPECT_EQ(stage(2281), 1);
    EXPECT_TRUE(active(2331));
}

// ---- Ferry, farewells, trainer, gift and fight -----------------------------------------------

TEST_F(Decisions, TheFerryTakesItsFareOnceAndThenCrossesForNothing) {
    on_map(141);
    // The first click only talks and goes to stage 1. The fare is asked for from the second click
    // on.
    EXPECT_EQ(click(2297), (Lines{sh_box(3, 1000, 26480), sh_bubble(2297, 26481),
                                  sh_box(3, 1000, 26482), sh_bubble(2297, 26483)}));
    EXPECT_EQ(stage(2297), 1);

    inv_add(FERRY_FARE_ITEM, 19);
    EXPECT_EQ(click(2297), Lines{sh_bubble(2297, 26484)}) << "19 are not enough";
    EXPECT_TRUE(inv_has_count(FERRY_FARE_ITEM, 19));
    EXPECT_EQ(world_state.current_map, 141);

    // 19 and 6 make 25, so a fare of 20 leaves 5. Having 5 but not 6 proves the exact count below.
    inv_add(FERRY_FARE_ITEM, 6);
    EXPECT_EQ(click(2297),
              (Lines{sh_bubble(2297, 26484), sh_box(3, 1000, 26485), sh_bubble(2297, 26486)}));
    EXPECT_TRUE(inv_has_count(FERRY_FARE_ITEM, 5));
    EXPECT_FALSE(inv_has_count(FERRY_FARE_ITEM, 6)) << "exactly twenty taken";
    EXPECT_EQ(world_state.current_map, 100);
    // The figure crosses together with the player, so he can be clicked again on either shore for
    // the way back.
    EXPECT_EQ(attr_get(2297, ATTR_MAP), 100);
    EXPECT_EQ(stage(2297), 2);

    // The paid crossing ended on map 100, so the next free one leads to 141 and the one after it
    // back to 100.
    for (const s32 shore : {141, 100}) {
        EXPECT_EQ(click(2297), Lines{sh_box(3, 1000, 26487)});
        EXPECT_EQ(world_state.current_map, shore);
        EXPECT_EQ(attr_get(2297, ATTR_MAP), shore);
        EXPECT_TRUE(inv_has_count(FERRY_FARE_ITEM, 5)) << "no second fare";
    }

    // At stage 2 the figure stands: its timer is not re-armed.
    attr_set(2297, ATTR_TIMER, 0);
    sh_fire(2297, TRIG_TIMER);
    EXPECT_EQ(attr_get(2297, ATTR_TIMER), 0);
}

TEST_F(Decisions, TheFarewellsRaiseTheCounterAndCallTheScene) {
    struct Case {
        const char* name;
        s32 obj, stage;
        bool encounter_pending; // object 2373 still active
        s32 gift;               // an item the player holds (0: none)
        // The stage of object 184, which decides the farewell of person 77: at 4 it takes place
        // and moves 184 on to 5, at 3 it does not and 184 stays.
        s32 stage_184;
        bool farewell;
        s32 stage_after;
    };
    // Person 37 needs both a gift in hand and object 2373 switched off; the second and third cases
    // each take away one of these. Person 77 starts at stage 0 and reaches 2 in a single click
    // when 184 stands at 4, otherwise he stops at 1.
    const Case cases[] = {
        {"37 with a gift", 2261, 1, false, 1051, 0, true, 2},
        {"37 while the encounter waits", 2261, 1, true, 1051, 0, false, 1},
        {"37 without a gift", 2261, 1, false, 0, 0, false, 1},
        {"77's first talk goes on into the farewell", 2269, 0, false, 0, 4, true, 2},
        {"77 before person 184's stage 4", 2269, 0, false, 0, 3, false, 1},
    };
    for (const Case& c : cases) {
        // Without a new start, the gift still held after the second case would reach the third,
        // which is meant to have none.
        reset();
        set_stage(c.obj, c.stage);
        attr_set(2373, ATTR_ACTIVE, c.encounter_pending ? 1 : 0);
        if (c.gift != 0) inv_add(c.gift, 1);
        set_stage(184, c.stage_184);
        // Starting from 1 instead of 0 shows that the farewell adds to the counter: a script that
        // merely set it to 1 would fail here.
        flag(40) = 1;
        click(c.obj);
        EXPECT_EQ(flag(40), c.farewell ? 2 : 1) << c.name;
        EXPECT_EQ(calls_of("companion_leave"), c.farewell ? Lines{"companion_leave"} : Lines{})
            << c.name;
        EXPECT_EQ(stage(c.obj), c.stage_after) << c.name;
        if (c.obj == 2269) {
            EXPECT_EQ(stage(184), c.farewell ? 5 : c.stage_184) << c.name;
        }
    }
    // The first talk of person 77 says its opening lines and then stage 1's line.
    reset();
    set_stage(2269, 0);
    // With 184 at stage 0 no farewell follows, so the eight lines belong to the talk alone.
    set_stage(184, 0);
    const Lines said = click(2269);
    ASSERT_EQ(said.size(), 8u);
    EXPECT_EQ(said[6], sh_box(3, 1000, 26558));
    EXPECT_EQ(said[7], sh_box(2, 1077, 26559));
}

TEST_F(Decisions, TheTrainersOfferIsLostByAFirstTalkBeforeFlag69) {
    for (const s32 flag69 : {0, 1}) {
        reset(true);
        set_stage(2282, 0);
        flag(69) = flag69;
        player_record.skill[CHALLENGE_SKILL] = 10;
        // Training counts as given when either the skill or pool 25 has changed, so the test does
        // not depend on how the gain is split between them.
        const s32 pool_25 = growth_pool(25);
        const Lines said = click(2282);
        EXPECT_EQ(said.size(), flag69 == 1 ? 6u : 4u) << flag69;
        EXPECT_EQ(stage(2282), 1) << flag69;
        const bool trained =
            player_record.skill[CHALLENGE_SKILL] != 10 || growth_pool(25) != pool_25;
        EXPECT_EQ(trained, flag69 == 1) << flag69;
        // In the first round the flag comes too late: the talk without it has already moved the
        // trainer to stage 1, and the answer is the same single line as after a training.
        flag(69) = 1;
        EXPECT_EQ(click(2282), Lines{sh_box(2, 1200, 29426)}) << "the offer is not made again";
    }
}

TEST_F(Decisions, TheGiftWaitsForTheEncounterOfTheTravelMap) {
    attr_set(2230, ATTR_ACTIVE, 1);
    attr_set(2373, ATTR_ACTIVE, 1);
    // While object 2373 is active the click gives one line and no item, and it does not spoil the
    // gift: the same click works once 2373 is off.
    EXPECT_EQ(click(2230), Lines{sh_box(2, 1152, 26623)});
    EXPECT_FALSE(inv_has(1052));
    attr_set(2373, ATTR_ACTIVE, 0);
    EXPECT_EQ(click(2230).size(), 4u);
    EXPECT_TRUE(inv_has(1052));
    EXPECT_EQ(stage(2230), 1);
}

TEST_F(Decisions, LosingToPerson68SendsThePlayerToMap193AndTheFightCanBeTriedAgain) {
    sh_battle_results({0});
    click(2298);
    // The log shows fight 100 and the result queued above, 0 for a loss, and that it was fought
    // once.
    EXPECT_EQ(calls_of("battle"), Lines{"battle 100 -> 0"});
    EXPECT_EQ(world_state.current_map, 193);
    EXPECT_EQ(attr_get(0, ATTR_X), 321);
    EXPECT_EQ(attr_get(0, ATTR_Y), 311);
    EXPECT_EQ(player_record.area, 14);
    // Stage 0 and an object still active are what allow the next try.
    EXPECT_EQ(stage(2298), 0);
    EXPECT_TRUE(active(2298));

    // Result 2 is treated like a win: the same last line, and the three figures leave the map.
    for (const s32 result : {1, 2}) { // won, or the turn limit reached
        reset();
        // Cleared beforehand so that the 1 found at the end can only come from the script.
        attr_set(2107, ATTR_CLICK, 0);
        sh_battle_results({result});
        const Lines said = click(2298);
        EXPECT_EQ(said.back(), sh_box(2, 1203, 27109)) << result;
        for (const s32 obj : {2298, 2299, 2314}) EXPECT_FALSE(active(obj)) << result << " " << obj;
        EXPECT_EQ(attr_get(2107, ATTR_CLICK), 1) << result;
    }
}

TEST(DecisionsPlaceholders, EveryFrameAndPictureHasAnImage) {
    const FramesShown shown = frames_shown(decisions_frames);
    // An empty list of frames would have nothing missing and pass the next check, so the count is
    // tested first.
    EXPECT_GT(shown.count, 0u);
    EXPECT_EQ(shown.missing, std::vector<s32>{});
}

} // namespace
