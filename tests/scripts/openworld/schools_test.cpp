// The two schools on the script harness: the masters' meeting and duels with the 200-point mark,
// the seniors' duel with the 250-point mark, the refusals without an art, the talk tables of the
// houses and seniors, and the legs of school B's senior.
#include "data/battle_tables.h"
#include "engine/world/object.h"
#include "engine/world_state.h"
#include "game/inventory.h"
#include "game/player.h"
#include "scripts/openworld/schools.h"
#include "tests/support/frames_shown.h"
#include "tests/support/script_harness.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Object ids of the people the tests click. In the placement table below, each school person's
// slot is the id less 800 (2249 gives 1449), while the quest person and the portal both use slot
// 7.
constexpr s32 MASTER_A = 2249, HOUSE_A = 2250, SENIOR_A = 2251;
constexpr s32 MASTER_B = 2255, HOUSE_B = 2256, SENIOR_B = 2257;
constexpr s32 QUEST_PERSON = 2342, PORTAL = 3000;

struct Placed {
    s32 obj, map, x, y, frame, slot;
};
// Where reset() puts each object. The masters start on map 192, the feud ground; house and senior
// A start on map 52, those of school B on map 123. Senior B's (295, 291) is also one end of his
// walk at home, so the walking cases and the reconciliation check use the same point.
constexpr Placed SCHOOL_OBJECTS[] = {
    {MASTER_A, 192, 915, 312, 8846, 1449},   {HOUSE_A, 52, 238, 215, 8834, 1450},
    {SENIOR_A, 52, 265, 324, 8258, 1451},    {MASTER_B, 192, 1123, 328, -8144, 1455},
    {HOUSE_B, 123, 408, 179, 8820, 1456},    {SENIOR_B, 123, 295, 291, 38202, 1457},
    {QUEST_PERSON, 103, 289, 287, 38466, 7}, {PORTAL, 101, 2061, 1519, 0, 7},
};
// The four arts the reconciliations strengthen.
constexpr std::array<s32, 4> TRAINED_ARTS{art_index(6, 69), art_index(6, 67), art_index(5, 65),
                                          art_index(5, 63)};

// The stage is kept in VAR_A. Senior B's walking leg is a separate value in VAR_B, so a test can
// set either without touching the other.
s32 stage(s32 obj) {
    return attr_get(obj, ATTR_VAR_A);
}
// Picks the fights out of the recorded calls. rfind with position 0 can match only at the start of
// the string, which makes it a prefix test.
Lines battles() {
    Lines out;
    for (const std::string& c : sh_calls())
        if (c.rfind("battle", 0) == 0) out.push_back(c);
    return out;
}
// The record of the choice that follows an offer, the same for both masters and both seniors.
// Answer 0 takes the duel, answer 1 declines it.
std::string offer_choice(s32 answer) {
    return "choose 2 1000 27787 27788 -> " + std::to_string(answer);
}
// A snapshot in the order of TRAINED_ARTS, taken before a duel so that the gain can be checked as
// a difference, whatever powers the table holds at that moment.
std::array<s32, 4> arts_power() {
    std::array<s32, 4> p{};
    for (size_t i = 0; i < p.size(); ++i) p[i] = arts_table[TRAINED_ARTS[i]].power;
    return p;
}

class Schools : public ScriptTest {
  protected:
    void SetUp() override {
        ScriptTest::SetUp();
        sh_register_all();
        reset();
    }
    // A new game with the school objects at their places, both schools' first arts known, the
    // three values at (skill 5, skill 6, attr 5) with empty pools, and 8:00.
    static void reset(s32 skill_a = 80, s32 skill_b = 80, s32 attr5 = 30) {
        // The player is made new before the arts, skills and pools are written, so that the values
        // below are the ones the test runs with.
        sh_new_player();
        // Everything is active except the portal: it starts switched off so that a senior's first
        // talk can be seen to open it.
        for (const Placed& p : SCHOOL_OBJECTS)
            sh_object(p.obj, {.map = p.map,
                              .x = p.x,
                              .y = p.y,
                              .frame = p.frame,
                              .slot = p.slot,
                              .layer = 3,
                              .var_a = 0,
                              .var_b = 0,
                              .timer = 10,
                              .anymap = true,
                              .click = true,
                              .cursor = 13,
                              .active = p.obj != PORTAL});
        // List 5 holds school A's arts and list 6 school B's. A duel needs an art from each, so
        // without these two lines every accepted offer would end in a refusal.
        known_add(5, 50);
        known_add(6, 50);
        player_record.skill[5] = skill_a;
        player_record.skill[6] = skill_b;
        player_record.attr[5] = attr5;
        // With empty pools, the 100 found after a duel is exactly that duel's gain.
        player_record.skill_exp[5] = 0;
        player_record.skill_exp[6] = 0;
        sh_clock(8, 0);
        // Cleared last, so that lines and calls left by an earlier case or by this set-up do not
        // count in the next check.
        sh_clear_lines();
        sh_clear_calls();
    }
};

// ---- The duels
// -----------------------------------------------------------------------------------

TEST_F(Schools, ADuelReconcilesExactlyAtItsMarkWonOrLost) {
    // Values of 50 and more buy no level with 100 experience: the sums stay as set.
    struct Case {
        const char* name;
        s32 clicked, stage, skill_a, skill_b, attr5, result;
        bool reconciles;
    };
    // What is compared with the mark is skill_a + skill_b + attr5: 80 + 80 + 39 = 199 misses the
    // masters' 200, and 100 + 90 + 60 = 250 meets the seniors' mark. The lost duels that still
    // reconcile show that the sum decides, not the result of the fight.
    const Case cases[] = {
        {"master A at 199", MASTER_A, 1, 80, 80, 39, 1, false},
        {"master A at 200", MASTER_A, 1, 80, 80, 40, 1, true},
        {"master B at 200, the duel lost", MASTER_B, 1, 90, 70, 40, 0, true},
        {"senior A at 249", SENIOR_A, 5, 100, 100, 49, 1, false},
        {"senior B at 250, the duel lost", SENIOR_B, 5, 100, 90, 60, 0, true},
    };
    for (const Case& c : cases) {
        // A full reset for each case: a reconciliation moves people, changes stages and sets the
        // flag, which would spoil the next case.
        reset(c.skill_a, c.skill_b, c.attr5);
        // The stage tells the pairs apart: masters make their offer at stage 1, seniors at stage
        // 5.
        const bool masters = c.stage == 1;
        // Both of the pair get the stage, as a meeting would leave them. The conditional yields an
        // array by value, and the range-for keeps that temporary alive for the whole loop.
        for (const s32 o :
             masters ? std::array{MASTER_A, MASTER_B} : std::array{SENIOR_A, SENIOR_B})
            attr_set(o, ATTR_VAR_A, c.stage);
        if (!masters) { // brought to the feud ground by the quest
            attr_set(SENIOR_A, ATTR_MAP, 192);
            attr_set(SENIOR_B, ATTR_MAP, 192);
            // Leg 2 is one of the two legs walked on the feud ground. A reconciliation must put it
            // back to 0, or he would walk towards feud-ground points after his return home.
            attr_set(SENIOR_B, ATTR_VAR_B, 2);
        }
        const s32 fame = player_record.fame;
        const std::array<s32, 4> power = arts_power();
        // Queued before the click, because the fight runs inside it.
        sh_battle_results({c.result});
        const Lines said = sh_click(c.clicked, {0});

        const std::string encounter = masters ? "battle 104 -> " : "battle 105 -> ";
        // Comparing the whole list also proves that one click fights once, in the pair's own
        // encounter.
        EXPECT_EQ(battles(), Lines{encounter + std::to_string(c.result)}) << c.name;
        EXPECT_EQ(player_record.skill_exp[5], 100) << c.name;
        EXPECT_EQ(player_record.skill_exp[6], 100) << c.name;
        EXPECT_EQ(world_state.hour, 10) << c.name << ": two hours pass";
        // An ASSERT, since said[1] and the iterator said.begin() + 2 below need two lines: the
        // offer, then the choice.
        ASSERT_GE(said.size(), 2u) << c.name;
        EXPECT_EQ(said[1], offer_choice(0)) << c.name;
        EXPECT_EQ(player_record.story_flags[SCHOOLS_FLAG], c.reconciles ? 1 : 0) << c.name;
        EXPECT_EQ(player_record.fame - fame, c.reconciles ? 50 : 0) << c.name;
        for (size_t i = 0; i < power.size(); ++i) {
            EXPECT_EQ(arts_table[TRAINED_ARTS[i]].power - power[i], c.reconciles ? 10 : 0)
                << c.name << ": art " << TRAINED_ARTS[i];
        }
        // Below the mark nothing follows the choice and the stage stays, so the player can come
        // back and duel again with more experience.
        if (!c.reconciles) {
            EXPECT_EQ(said.size(), 2u) << c.name << ": the offer stays open";
            EXPECT_EQ(stage(c.clicked), c.stage) << c.name;
            continue;
        }
        // The closing talk is seven texts in a row, 27791 to 27797 for the masters and 27960 to
        // 27966 for the seniors. The speakers are fixed by the pair, not by who was clicked: the
        // case that clicks master B expects the same boxes as the one that clicks master A.
        const s32 first = masters ? 27791 : 27960;
        const s32 right = masters ? 1086 : 1087, left = masters ? 1169 : 1081;
        const Lines closing{sh_box(0, right, first),     sh_box(1, left, first + 1),
                            sh_box(0, right, first + 2), sh_box(2, 1000, first + 3),
                            sh_box(0, right, first + 4), sh_box(1, left, first + 5),
                            sh_box(2, 1000, first + 6)};
        EXPECT_EQ(Lines(said.begin() + 2, said.end()), closing) << c.name;
        // The masters' reconciliation also takes both seniors to stage 2, though they took no part
        // in the duel.
        if (masters) {
            EXPECT_EQ(
                (std::array{stage(MASTER_A), stage(SENIOR_A), stage(MASTER_B), stage(SENIOR_B)}),
                (std::array{2, 2, 2, 2}))
                << c.name;
            EXPECT_EQ((std::array{attr_get(MASTER_A, ATTR_MAP), attr_get(MASTER_A, ATTR_X),
                                  attr_get(MASTER_A, ATTR_Y), attr_get(MASTER_B, ATTR_MAP),
                                  attr_get(MASTER_B, ATTR_X), attr_get(MASTER_B, ATTR_Y)}),
                      (std::array{52, 312, 296, 123, 372, 282}))
                << c.name << ": both masters at home";
        } else {
            EXPECT_EQ((std::array{stage(HOUSE_A), stage(SENIOR_A), stage(HOUSE_B), stage(SENIOR_B),
                                  attr_get(SENIOR_B, ATTR_VAR_B)}),
                      (std::array{3, 2, 3, 2, 0}))
                << c.name;
            // Senior B returns to the place reset() gave him, but senior A gets a new one: (433,
            // 286) instead of (265, 324).
            EXPECT_EQ((std::array{attr_get(SENIOR_A, ATTR_MAP), attr_get(SENIOR_A, ATTR_X),
                                  attr_get(SENIOR_A, ATTR_Y), attr_get(SENIOR_B, ATTR_MAP),
                                  attr_get(SENIOR_B, ATTR_X), attr_get(SENIOR_B, ATTR_Y)}),
                      (std::array{52, 433, 286, 123, 295, 291}))
                << c.name << ": both seniors at home";
        }
    }
}

// Knowledge is checked after the offer is accepted but before the fight, so a refusal costs no
// time, gives no experience and leaves the stage as it was.
TEST_F(Schools, WithoutAnArtOfBothSchoolsTheOfferOnlyRefuses) {
    struct Case {
        const char* name;
        s32 clicked, stage;
        bool knows_a, knows_b;
        Lines said;
    };
    // School A is checked first: master B, asked with no art at all, answers with text 27790 for
    // the missing art of school A, and with 27789 only when school A's art is known. The seniors
    // use 27955 and 27954 in the same way.
    const Case cases[] = {
        {"master A, no art of school A",
         MASTER_A,
         1,
         false,
         true,
         {sh_box(1, 1169, 27786), offer_choice(0), sh_box(1, 1169, 27790)}},
        {"master B, no art at all",
         MASTER_B,
         1,
         false,
         false,
         {sh_box(2, 1086, 27786), offer_choice(0), sh_box(1, 1086, 27790)}},
        {"master B, no art of school B",
         MASTER_B,
         1,
         true,
         false,
         {sh_box(2, 1086, 27786), offer_choice(0), sh_box(1, 1086, 27789)}},
        {"senior A, no art of school A",
         SENIOR_A,
         5,
         false,
         true,
         {sh_box(2, 1081, 27951), offer_choice(0), sh_box(1, 1081, 27955)}},
        {"senior B, no art of school B",
         SENIOR_B,
         5,
         true,
         false,
         {sh_box(2, 1087, 27951), offer_choice(0), sh_box(1, 1087, 27954)}},
    };
    for (const Case& c : cases) {
        reset(100, 100, 100); // far past both marks
        // Entry 0 holds the one art that reset() added to each list; an id of -1 there leaves the
        // list without an art.
        player_record.known[5][0].id = c.knows_a ? 50 : -1;
        player_record.known[6][0].id = c.knows_b ? 50 : -1;
        attr_set(c.clicked, ATTR_VAR_A, c.stage);
        EXPECT_EQ(sh_click(c.clicked, {0}), c.said) << c.name;
        EXPECT_EQ(sh_calls(), Lines{}) << c.name << ": no battle";
        EXPECT_EQ(world_state.hour, 8) << c.name << ": no time passes";
        EXPECT_EQ(player_record.skill_exp[5], 0) << c.name;
        EXPECT_EQ(player_record.story_flags[SCHOOLS_FLAG], 0) << c.name;
        EXPECT_EQ(stage(c.clicked), c.stage) << c.name;
    }
}

TEST_F(Schools, MeetingEitherMasterMovesBothAndTheOtherOffersAtOnce) {
    // No answer is passed because the masters' first meeting stops at text 27785 with no choice.
    // Their offer needs another click, unlike the seniors' meeting.
    const Lines said = sh_click(MASTER_A);
    Lines want;
    for (s32 t = 27770; t <= 27785; ++t) {
        // The player has the odd texts from 27771 to 27783. The upper bound matters: 27785 is odd
        // too, but master B says it, as he does 27772 to 27778 by twos.
        const bool player = t >= 27771 && t <= 27783 && t % 2 == 1;
        const bool master_a = t == 27770 || t == 27780 || t == 27782 || t == 27784;
        want.push_back(player     ? sh_box(2, 1000, t)
                       : master_a ? sh_box(1, 1169, t)
                                  : sh_box(0, 1086, t));
    }
    EXPECT_EQ(said, want);
    EXPECT_EQ(stage(MASTER_A), 1);
    EXPECT_EQ(stage(MASTER_B), 1);

    // Declined, nothing more; the offer can be taken again.
    EXPECT_EQ(sh_click(MASTER_B, {1}), (Lines{sh_box(2, 1086, 27786), offer_choice(1)}));
    EXPECT_EQ(sh_calls(), Lines{});
    EXPECT_EQ(stage(MASTER_B), 1);
}

// ---- The talk tables -------------------------------------------------------------------------

TEST_F(Schools, HousesAndSeniorsSpeakByStage) {
    // feud_flag matters in the seniors' rows at stage 0. There it must be exactly 1: senior A with
    // the flag at 2 gives the ordinary line and stays at stage 0.
    struct Case {
        const char* name;
        s32 obj, stage, feud_flag;
        std::vector<s32> texts; // the boxes' texts, in order
        s32 stage_after;
    };
    // Both ends are included: 27806 to 27830 gives 25 texts.
    const auto span_of = [](s32 first, s32 last) {
        std::vector<s32> t;
        for (s32 i = first; i <= last; ++i) t.push_back(i);
        return t;
    };
    // The seniors' stages 4 and 5 are left out here because they lead to the offer and its choice,
    // which other tests cover.
    const Case cases[] = {
        {"house A 0", HOUSE_A, 0, 0, span_of(27806, 27830), 1},
        {"house A 1", HOUSE_A, 1, 0, {27831}, 1},
        {"house A 2", HOUSE_A, 2, 0, {27942}, 2},
        {"house A 3", HOUSE_A, 3, 0, {27798}, 3},
        {"house A 4", HOUSE_A, 4, 0, {29401}, 4},
        {"house A 5: nothing", HOUSE_A, 5, 0, {}, 5},
        {"house B 0", HOUSE_B, 0, 0, span_of(27843, 27866), 1},
        {"house B 1", HOUSE_B, 1, 0, {27867}, 1},
        {"house B 2", HOUSE_B, 2, 0, {27913}, 2},
        {"house B 3", HOUSE_B, 3, 0, {27799}, 3},
        {"house B 4", HOUSE_B, 4, 0, {29418}, 4},
        {"senior A 0 after the feud ground", SENIOR_A, 0, 1, span_of(27720, 27738), 1},
        {"senior A 0 otherwise", SENIOR_A, 0, 2, {27805}, 0},
        {"senior A 1", SENIOR_A, 1, 0, {27739}, 1},
        {"senior A 2", SENIOR_A, 2, 0, {27800}, 2},
        {"senior A 3", SENIOR_A, 3, 0, {27832}, 3},
        {"senior A 6", SENIOR_A, 6, 0, {29402}, 6},
        {"senior B 0 after the feud ground", SENIOR_B, 0, 1, span_of(27740, 27760), 1},
        {"senior B 0 otherwise", SENIOR_B, 0, 0, {27840, 27841, 27842}, 0},
        {"senior B 1", SENIOR_B, 1, 0, {27761}, 1},
        {"senior B 2", SENIOR_B, 2, 0, {27800}, 2},
        {"senior B 3", SENIOR_B, 3, 0, {27868}, 3},
        {"senior B 6", SENIOR_B, 6, 0, {29419}, 6},
    };
    for (const Case& c : cases) {
        reset();
        player_record.story_flags[SCHOOLS_FEUD_FLAG] = c.feud_flag;
        attr_set(c.obj, ATTR_VAR_A, c.stage);
        std::vector<s32> texts;
        // A box's record ends with its text id, so the part from the last space on is the number;
        // stoi skips the space. This would read the answer instead from a choice's record, but no
        // row here reaches a choice.
        for (const std::string& l : sh_click(c.obj))
            texts.push_back(std::stoi(l.substr(l.rfind(' '))));
        EXPECT_EQ(texts, c.texts) << c.name;
        EXPECT_EQ(stage(c.obj), c.stage_after) << c.name;
        // True just for the rows that go from stage 0 to 1. These are the talks with side effects:
        // a senior's opens the portal, a house's sends its own senior from 0 to 3, and house B's
        // also moves the quest person to 1.
        const bool first_talk = c.stage == 0 && c.stage_after == 1;
        const bool senior = c.obj == SENIOR_A || c.obj == SENIOR_B;
        EXPECT_EQ(attr_get(PORTAL, ATTR_ACTIVE), first_talk && senior ? 1 : 0)
            << c.name << ": the way to the feud ground";
        if (c.obj == HOUSE_A) {
            EXPECT_EQ(stage(SENIOR_A), first_talk ? 3 : 0) << c.name;
        }
        if (c.obj == HOUSE_B) {
            EXPECT_EQ(stage(SENIOR_B), first_talk ? 3 : 0) << c.name;
            EXPECT_EQ(stage(QUEST_PERSON), first_talk ? 1 : 0) << c.name;
        }
        EXPECT_EQ(sh_calls(), Lines{}) << c.name;
    }

    // The speakers of house B's first talk after its alternating run.
    reset();
    const Lines said = sh_click(HOUSE_B);
    // The size must hold before begin() + 14 is used. Texts start at 27843, so index 14 is 27857;
    // from there two speakers of the school share the talk, and 27864 and 27865 come without the
    // player between them.
    ASSERT_EQ(said.size(), 24u);
    EXPECT_EQ(Lines(said.begin() + 14, said.end()),
              (Lines{sh_box(3, 1000, 27857), sh_box(2, 1086, 27858), sh_box(3, 1000, 27859),
                     sh_box(2, 1087, 27860), sh_box(3, 1000, 27861), sh_box(2, 1086, 27862),
                     sh_box(3, 1000, 27863), sh_box(2, 1086, 27864), sh_box(2, 1087, 27865),
                     sh_box(3, 1000, 27866)}));
}

TEST_F(Schools, TheSeniorsMeetOnTheFeudGroundAndTheOfferFollowsInTheSameClick) {
    // Both stand at stage 4, yet one click on either takes both to 5. That is why senior A,
    // clicked afterwards, goes straight to his offer.
    for (const s32 o : {SENIOR_A, SENIOR_B}) attr_set(o, ATTR_VAR_A, 4);
    EXPECT_EQ(sh_click(SENIOR_B, {1}),
              (Lines{sh_box(2, 1087, 27946), sh_box(3, 1000, 27947), sh_box(2, 1081, 27948),
                     sh_box(3, 1000, 27949), sh_box(2, 1087, 27950), sh_box(2, 1087, 27951),
                     offer_choice(1)}));
    EXPECT_EQ(stage(SENIOR_A), 5);
    EXPECT_EQ(stage(SENIOR_B), 5);
    EXPECT_EQ(sh_calls(), Lines{});
    EXPECT_EQ(sh_click(SENIOR_A, {1}), (Lines{sh_box(2, 1081, 27951), offer_choice(1)}));
}

// ---- School B's senior walking ---------------------------------------------------------------

TEST_F(Schools, SchoolBsSeniorWalksItsLegsStopsAtFourAndStandsAtFive) {
    struct Case {
        const char* name;
        s32 leg, x, y, leg_after, timer_after;
        bool moves;
    };
    // Legs 0 and 1 go between (295, 291) and (211, 325) at home, legs 2 and 3 between (1184, 264)
    // and (1287, 333) on the feud ground. On arrival the leg flips and that firing takes no step:
    // at (211, 325) leg 0 becomes 1 with the position unchanged. A leg outside 0 to 5 does nothing
    // and leaves the timer off.
    const Case cases[] = {
        {"0 arrives at home's far end", 0, 211, 325, 1, 7, false},
        {"0 on its way", 0, 295, 291, 0, 7, true},
        {"1 arrives back", 1, 295, 291, 0, 7, false},
        {"2 arrives on the feud ground", 2, 1287, 333, 3, 7, false},
        {"3 arrives back", 3, 1184, 264, 2, 7, false},
        {"3 on its way", 3, 1287, 333, 3, 7, true},
        {"4 stops: no re-arm", 4, 500, 500, 4, 0, false},
        {"5 stands with its timer kept", 5, 500, 500, 5, 7, false},
        {"another leg stands", 9, 500, 500, 9, 0, false},
        {"the largest leg stands", 65535, 500, 500, 65535, 0, false},
    };
    // No reset is needed between cases, since each one writes the leg, position and timer it
    // depends on.
    for (const Case& c : cases) {
        attr_set(SENIOR_B, ATTR_VAR_B, c.leg);
        attr_set(SENIOR_B, ATTR_X, c.x);
        attr_set(SENIOR_B, ATTR_Y, c.y);
        // Set to 0 so that a 7 afterwards can only come from the script arming the timer again
        // during this firing.
        attr_set(SENIOR_B, ATTR_TIMER, 0);
        sh_fire(SENIOR_B, TRIG_TIMER);
        EXPECT_EQ(attr_get(SENIOR_B, ATTR_VAR_B), c.leg_after) << c.name;
        EXPECT_EQ(attr_get(SENIOR_B, ATTR_TIMER), c.timer_after) << c.name;
        // Checks that he moved, not how far, so the length of a step is not fixed by this test.
        const bool moved = attr_get(SENIOR_B, ATTR_X) != c.x || attr_get(SENIOR_B, ATTR_Y) != c.y;
        EXPECT_EQ(moved, c.moves) << c.name;
    }
    EXPECT_EQ(sh_talk_lines(), Lines{});
}

// ---- The schools strengthened ------------------------------------------------------------------

TEST_F(Schools, TrainingRaisesTheFourArtsWithoutACap) {
    // Started high so that a limit would show: two trainings of 10 each must give 30000 + 20 =
    // 30020.
    for (const s32 art : TRAINED_ARTS) arts_table[art].power = 30000;
    schools_train();
    schools_train();
    for (const s32 art : TRAINED_ARTS) {
        EXPECT_EQ(arts_table[art].power, 30020) << "art " << art;
    }
}

TEST(SchoolsPlaceholders, EveryFrameAndPictureHasAnImage) {
    const FramesShown shown = frames_shown(schools_frames);
    // Without this check an empty list of frames would pass the next one with nothing examined.
    EXPECT_GT(shown.count, 0u);
    EXPECT_EQ(shown.missing, std::vector<s32>{});
}

} // namespace
