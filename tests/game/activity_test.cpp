// The activity executor on the placeholder archive: the effects of every activity as one table
// of cases replayed from a fixed seed (stamina, pools and levels, affection, mood, the lines
// said), the injury path, the animations, the award check, the manuals' copy and the mini-game
// commands through replaced seams.
#include "game/activity.h"
#include "game/game_run.h"
#include "game/launch.h"
#include "tests/support/fakes.h"

#include "data/battle_tables.h"
#include "data/hub_block.h"
#include "data/item_tables.h"
#include "engine/image.h"
#include "engine/math.h"
#include "engine/world_state.h"
#include "game/dashboard.h"
#include "game/growth.h"
#include "game/hub.h"
#include "game/inventory.h"
#include "game/pick_screens.h"
#include "game/player.h"
#include "game/titles.h"
#include "tests/support/hub_fixture.h"
#include "tests/support/timed_clicks.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Draws = std::vector<s32>;

constexpr u32 SEED = 7;

// Sets the generator and its counter together, so that every call restarts the same sequence. The
// expected values and the activity under test both start from this point, which is what makes them
// comparable.
void seed() {
    rt_srand(SEED * 2654435761u);
    rand_counter = RAND_COUNTER_START;
}

// The values the seed gives for these bounds, drawn in this order.
Draws replay(const std::vector<s32>& bounds) {
    // Seeding before and after the draws lets the caller learn the values and still leave the
    // generator at the start of the sequence. The bounds must list each draw the activity makes up
    // to the last one of interest, because an omitted draw shifts those after it.
    seed();
    Draws r;
    for (s32 n : bounds) r.push_back(rand_below(n));
    seed();
    return r;
}

// The last summary the activity said, as the transcript writes it.
std::string said_lines() {
    // The search keeps the last line with the prefix. If no summary was said, the result is an
    // empty string, which never equals what lines_text builds, so a missing summary fails the
    // comparison.
    std::string last;
    for (const std::string& l : dialog_lines())
        if (l.rfind("hub_say_lines", 0) == 0) last = l;
    return last;
}

// Builds the text that said_lines is compared with: {283, 242, 227, 0} becomes "hub_say_lines 283
// 242 227 0". Unused places stay in the text as 0.
std::string lines_text(const std::array<s32, 4>& t) {
    return "hub_say_lines " + std::to_string(t[0]) + ' ' + std::to_string(t[1]) + ' ' +
           std::to_string(t[2]) + ' ' + std::to_string(t[3]);
}

// The first byte where two records differ, named when it lies in a field the tests look at.
std::string record_difference(const PlayerRecord& want, const PlayerRecord& got) {
    const u8* a = reinterpret_cast<const u8*>(&want);
    const u8* b = reinterpret_cast<const u8*>(&got);
    // Compares in steps of four bytes and reports the byte offset of the first differing word,
    // with both values read as s32. This relies on the record's size being a multiple of four. An
    // empty result means that the records are equal.
    for (size_t i = 0; i < sizeof(PlayerRecord); i += 4)
        if (std::memcmp(a + i, b + i, 4) != 0) {
            s32 x, y;
            std::memcpy(&x, a + i, 4);
            std::memcpy(&y, b + i, 4);
            return "offset " + std::to_string(i) + ": want " + std::to_string(x) + ", got " +
                   std::to_string(y);
        }
    return "";
}

void clear_requirements(s32 list, s32 id) {
    // Puts -1 in each requirement term, so that whether the art can be picked does not depend on
    // what the table demands. This changes the shared table, so the effects test sets the tables
    // up again before each case.
    for (ArtTerm& t : arts_table[art_index(list, id)].require) t = {-1, -1};
}

// The middle of grid cell c.
std::pair<s32, s32> cell(s32 c) {
    return {pick_cell_x(c) + 40, pick_cell_y(c) + 8};
}

// The common start of the tests. Turn 20 lies past the turn 15 limit that some cases step back
// over, mood 2 gives a mood bonus of 0, and slot 3 is emptied because its item can shift the level
// tier. Affection of 50 leaves room for changes in both directions.
class ActivityTest : public HubTest {
  protected:
    void SetUp() override {
        HubTest::SetUp();
        PlayerRecord& p = player_record;
        hub_block.calendar_turn = 20;
        p.mood = 2;
        p.stamina = 800;
        p.equip[3] = -1;
        p.social_aptitude = 50;
        for (s32 person = 203; person <= 206; ++person) p.affection[person] = 50;
    }
};

// ---- The effects ----------------------------------------------------------------------------

struct Gain {
    // One addition to a growth pool: with amount 110 and draw 0, the pool gains 110 plus the first
    // replayed value. The draw is a position in Case::draws, not a bound. Growth numbers cover
    // skills and attributes alike: 20 goes with skill[20], 28 with attr[3].
    s32 growth, amount;
    s32 draw = -1; // plus the draw of this position, -1 none
};

// One row of the effects table. Stamina is the value expected at the end, while affection holds
// changes. Draws also lists rolls that add to no pool: in {800, 200} the 800 is the injury roll,
// so the gain refers to position 1.
struct Case {
    const char* what;
    s32 code;
    std::function<void()> setup;
    std::vector<s32> draws; // the bounds of the draws in the order the activity makes them
    std::vector<Gain> gains;
    s32 stamina;
    std::vector<std::pair<s32, s32>> affection; // person, change
    std::array<s32, 4> lines;
    std::vector<std::pair<s32, s32>> clicks;          // on the pick screen
    std::function<void(const Draws&)> also = nullptr; // further changes, on the reference record
};

void nothing() {}

// The first entry of a known list.
void entry(s32 list, s32 id, s32 level) {
    // Fills slot 0 with no experience, so the entry stands first in its list and the cases pick it
    // by clicking cell(0).
    player_record.known[list][0] = {id, level, 0};
}

// The mood one step better when draw k came out 1.
std::function<void(const Draws&)> mood_roll(s32 k) {
    // A lower mood number is the better one, so the step is a subtraction. The position k is
    // captured by value because the returned function runs long after this call.
    return [k](const Draws& r) {
        if (r[size_t(k)] == 1) player_record.mood -= 1;
    };
}

std::vector<Case> effect_cases() {
    // As a static, p is used directly by the lambdas and not captured, so they stay valid when the
    // test runs them after this function has returned.
    static PlayerRecord& p = player_record;
    return {
        {"0, best mood, second friend from turn 15",
         0,
         [&] { p.mood = 0; },
         {20},
         {{27, 110, 0}},
         700,
         {{203, 2}, {204, 2}},
         {283, 242, 227, 0},
         {}},
        {"0 before turn 15",
         0,
         [] { hub_block.calendar_turn = 14; },
         {20},
         {{27, 50, 0}},
         700,
         {{203, 2}},
         {283, 242, 227, 0},
         {}},
        {"1, worst mood",
         1,
         [&] { p.mood = 4; },
         {20},
         {{29, 160, 0}},
         700,
         {{203, 1}, {204, 2}},
         {283, 242, 229, 0},
         {}},
        {"2", 2, nothing, {20}, {{28, 100, 0}}, 680, {{206, 2}}, {283, 241, 228, 0}, {}},
        {"3", 3, nothing, {20}, {{27, 100, 0}}, 680, {{206, 2}}, {283, 241, 227, 0}, {}},
        {"4, affection by skill 21",
         4,
         [&] { p.skill[21] = 70; },
         {50},
         {{21, 200, 0}},
         800,
         {{205, 3}},
         {240, 221, 0, 0},
         {}},
        {"6",
         6,
         nothing,
         {20, 20},
         {{12, 30, 0}, {13, 30, 1}},
         800,
         {{205, 1}},
         {240, 212, 213, 0},
         {}},
        {"6 with skill 12 at 100",
         6,
         [&] { p.skill[12] = 100; },
         {20},
         {{13, 30, 0}},
         800,
         {{205, 1}},
         {240, 0, 213, 0},
         {}},
        {"8", 8, nothing, {800, 200}, {{25, 200, 1}}, 650, {}, {283, 225, 0, 0}, {}},
        {"9, mood 1",
         9,
         [&] { p.mood = 1; },
         {800, 200},
         {{26, 250, 1}},
         650,
         {},
         {283, 226, 0, 0},
         {}},
        {"10 lowers 28",
         10,
         [&] { p.attr[3] = 40; },
         {800, 200},
         {{27, 300, 1}},
         650,
         {},
         {283, 227, 278, 0},
         {},
         [](const Draws&) { grow_lower(1, 28, 100); }},
        {"11 lowers 27",
         11,
         [&] { p.attr[2] = 40; },
         {800, 200},
         {{28, 300, 1}},
         600,
         {},
         {283, 228, 277, 0},
         {},
         [](const Draws&) { grow_lower(1, 27, 100); }},
        {"12", 12, nothing, {800, 200}, {{29, 300, 1}}, 650, {}, {283, 229, 0, 0}, {}},
        {"14 has only the close", 14, nothing, {}, {}, 800, {}, {0, 0, 0, 0}, {}},
        {"5 at the worst mood, nothing known: pool 28 gains 10",
         5,
         [&] {
             // Mood 4 leaves pool 28 with 10, where the two cases below at mood 2 give 20. The
             // gain of pool 23 is the draw less 10, so it can be negative.
             p.mood = 4;
             p.skill[23] = 60;
         },
         {30},
         {{28, 10}, {23, -10, 0}},
         700,
         {{203, 1}, {204, 1}, {205, 1}, {206, 1}},
         {283, 223, 228, 249},
         {}},
        {"5 with skill 23 low before turn 15",
         5,
         [&] {
             // Two conditions at once: before turn 15 person 204 drops out of the affection
             // changes, and the low skill 23 turns the other three from +1 to -1 and the last line
             // from 249 to 299.
             hub_block.calendar_turn = 14;
             p.skill[23] = 10;
         },
         {30},
         {{28, 20}, {23, 50, 0}},
         700,
         {{203, -1}, {205, -1}, {206, -1}},
         {283, 223, 228, 299},
         {}},
        {"5 with piece 52 picked",
         5,
         [&] {
             p.skill[23] = 25;
             entry(23, 52, 25);
         },
         {20},
         {{28, 20}, {23, 180, 0}},
         700,
         {{203, 1}, {204, 1}, {205, 2}, {206, 1}},
         {283, 223, 228, 249},
         {cell(0)},
         [&](const Draws&) { p.known[23][0].level = 40; }},
        {"13, nothing known",
         13,
         nothing,
         {800, 20, 5},
         {{0, 80, 1}},
         700,
         {},
         {283, 200, 0, 0},
         {},
         [&](const Draws& r) {
             // The third draw, of bound 5, decides the rise: a draw of 2 raises mp_max by 5. The
             // refill comes after the rise, so mp ends at the new maximum.
             p.mp_max += 3 + r[2];
             p.mp = p.mp_max;
         }},
        {"13 with an art picked",
         13,
         [&] {
             // Mood 0 carries a bonus of 3 and the art's mp_gain is set to 4, so the pool gains 20
             // * (4 + 3) + 60 = 200 with no random part. The injury roll is then the single draw
             // of this case.
             p.mood = 0;
             p.skill[0] = 30;
             clear_requirements(0, 50);
             arts_table[art_index(0, 50)].mp_gain = 4;
             entry(0, 50, 0);
         },
         {800},
         {{0, 20 * (4 + 3) + 60}},
         700,
         {},
         {283, 200, 0, 0},
         {cell(0)},
         [&](const Draws&) {
             // This runs after the gains have been applied, so p.skill[0] is the skill as already
             // raised by this training, not the 30 set up above. The experience must be added
             // before known_level_up, which turns it into levels.
             p.mp_max += 4;
             p.mp = p.mp_max;
             p.known[0][0].exp += 60 + p.skill[0] + 90;
             known_level_up(0, 0);
         }},
        {"16, nothing known, still trains skill 2",
         16,
         nothing,
         {800, 20},
         {{2, 80, 1}},
         650,
         {},
         {283, 202, 0, 0},
         {}},
        {"18 with an art picked at tier 2",
         18,
         [&] {
             // Attribute 5 at 35 puts the character in tier 2, the factor in the 40 * 2 below.
             // With skill 4 still at 20 the experience would be 5 * 20 + 40 * 2 + 3 * 20 = 240;
             // any level gained from the pool first raises it by 3.
             p.attr[5] = 35;
             p.skill[4] = 20;
             clear_requirements(4, 53);
             arts_table[art_index(4, 53)].difficulty = 5;
             entry(4, 53, 0);
         },
         {800, 50},
         {{4, 200, 1}},
         650,
         {},
         {283, 204, 0, 0},
         {cell(0)},
         [&](const Draws&) {
             p.known[4][0].exp += 5 * 20 + 40 * 2 + 3 * p.skill[4];
             known_level_up(4, 0);
         }},
        {"29, nothing known", 29, nothing, {100}, {{14, 150, 0}}, 700, {}, {283, 285, 0, 0}, {}},
        {"29 left by the back cell",
         29,
         [&] { entry(14, 60, 0); },
         {100},
         {{14, 150, 0}},
         700,
         {},
         {283, 285, 0, 0},
         {{PICK_BACK_X + 5, 460}}},
        {"29 with a recipe made",
         29,
         [&] {
             p.skill[14] = 100;
             entry(14, 60, 100);
             // Supplies exactly one making of the recipe, passing over ingredient places with a
             // negative item. Setup runs before the snapshot, so the ingredients are in both the
             // starting and the expected record.
             for (const Ingredient& g : consumable_table[10].ingredients)
                 if (g.item >= 0) inv_add(g.item, g.count);
         },
         {100},
         {},
         700,
         {},
         {283, 235, 0, 0},
         {cell(0)},
         [&](const Draws&) {
             p.known[14][0].exp += 250 + 500;
             inv_add(1260, 1);
             title_award_check(14); // skill 14 at 100 earns its title
         }},
        {"32, nothing known",
         32,
         nothing,
         {},
         {{10, 250}, {1, 250}},
         1000,
         {},
         {233, 210, 0, 0},
         {}},
        {"32 with an art picked, skill 10 at 100",
         32,
         [&] {
             p.skill[10] = 100;
             clear_requirements(1, 50);
             entry(1, 50, 90);
         },
         {},
         {{10, 400}, {1, 400}},
         1000,
         {},
         {233, 210, 201, 0},
         {cell(0)},
         [&](const Draws&) { p.known[1][0].level = 100; }},
        {"33 trains skill 11 and attribute 30",
         33,
         nothing,
         {100, 3},
         {{11, 200, 0}, {30, 50}},
         1000,
         {},
         {233, 211, 230, 0},
         {},
         mood_roll(1)},
        {"34 with skill 12 at 100",
         34,
         [&] { p.skill[12] = 100; },
         {3},
         {},
         1000,
         {},
         {233, 0, 0, 0},
         {},
         mood_roll(0)},
        {"36, nothing known", 36, nothing, {10}, {{30, 40, 0}}, 1000, {}, {233, 230, 0, 0}, {}},
        {"36 with a manual at 100",
         36,
         [&] {
             p.attr[5] = 20;
             entry(24, 60, 100);
         },
         {},
         {},
         1000,
         {},
         {233, 0, 0, 0},
         {cell(0)}},
        {"36 with a manual read from attribute 95",
         36,
         [&] {
             // From 95 the attribute rises by one straight to 96, with no pool gain and no draw,
             // and the manual goes from level 50 to 60. In the case above, a manual already at 100
             // changes nothing but stamina.
             p.attr[5] = 95;
             entry(24, 60, 50);
         },
         {},
         {},
         1000,
         {},
         {233, 230, 0, 0},
         {cell(0)},
         [&](const Draws&) {
             p.attr[5] = 96;
             p.known[24][0].level = 60;
         }},
        {"37, nothing known", 37, nothing, {100}, {{20, 150, 0}}, 800, {}, {220, 0, 0, 0}, {}},
    };
}

TEST_F(ActivityTest, EffectsOfEveryActivity) {
    // The dashboard and the grid's mark loaded beforehand: a picture loaded between two draws
    // would stir the random numbers that the cases replay.
    hub_draw();
    draw_image(0, 0, PICK_UNUSABLE_IMAGE, 0);
    auto start = std::make_unique<PlayerRecord>(player_record);
    const HubBlock hub_start = hub_block;
    auto want = std::make_unique<PlayerRecord>();
    for (const Case& c : effect_cases()) {
        SCOPED_TRACE(c.what);
        // The starting state of the case, and the expected record made from it.
        player_record = *start;
        hub_block = hub_start;
        // Setups change arts_table, for instance its requirements, mp_gain and difficulty. The
        // tables are set up again before c.setup() so that one case's edits do not reach the next.
        game_tables_init();
        c.setup();
        // Taken after the setup, so that the expected record and the real run start from the same
        // state. The expectation is built in player_record itself because helpers such as
        // growth_pool and grow_quiet work on that global record; it is copied to want and this
        // snapshot is then put back.
        const auto before = std::make_unique<PlayerRecord>(player_record);
        const Draws r = replay(c.draws);
        for (const Gain& g : c.gains) {
            // The amount goes into the pool first and grow_quiet then turns the pool into levels,
            // so both the new level and the remainder are compared. Gains are applied in table
            // order, and c.also follows because some of its formulas read the raised skills.
            growth_pool(g.growth) += g.amount + (g.draw >= 0 ? r[size_t(g.draw)] : 0);
            grow_quiet(g.growth);
        }
        if (c.also) c.also(r);
        player_record.stamina = c.stamina;
        for (const auto& [person, change] : c.affection) player_record.affection[person] += change;
        *want = player_record;

        player_record = *before;
        hub_block.turns_consumed = 0;
        dialog_transcript_mode();
        start_clicks();
        for (const auto& [x, y] : c.clicks) click(x, y);
        // Seeding comes last before the run, so that neither the expected record's calculation nor
        // the preparation of the clicks can have moved the sequence. The activity then draws the
        // same values that replay returned.
        seed();
        activity_run(c.code);
        EXPECT_EQ(record_difference(*want, player_record), "");
        EXPECT_EQ(said_lines(), lines_text(c.lines));
        EXPECT_EQ(hub_block.turns_consumed, 1);
        // A click left over would mean that the activity never opened the pick screen or left it
        // early, even if the record happened to match.
        EXPECT_TRUE(all_clicks_taken());
    }
}

// Finds a seed whose first draw of 800 makes a constitution of 0 fail the injury roll.
void seed_for_injury() {
    // Tries seeds in turn until the first draw is above 280, then sets the same seed again, since
    // the test draw itself advanced the sequence. The activity must make the injury roll as its
    // first draw for this to work.
    for (u32 s = 1;; ++s) {
        rt_srand(s * 2654435761u);
        rand_counter = RAND_COUNTER_START;
        if (rand_below(800) > 280) {
            rt_srand(s * 2654435761u);
            rand_counter = RAND_COUNTER_START;
            return;
        }
    }
}

TEST_F(ActivityTest, InjuryShowsOnlyTheSickLineAndStillChecksTheTitles) {
    PlayerRecord& p = player_record;
    p.constitution = 0;
    p.attr[4] = 100; // title kind 0 met: title 10 at good standing
    p.chivalry = 50;
    // The order matters because both codes run on the same record and a title stays once earned.
    // Code 9 must leave title 10 unearned; code 12 then earns it although the training ended in
    // injury.
    for (s32 code : {9, 12}) {
        SCOPED_TRACE(code);
        p.stamina = 100; // the spend of 150 ends 50 below zero: 3..6 sick turns
        p.condition = 2;
        const s32 pool = growth_pool(code == 9 ? 26 : 29);
        dialog_transcript_mode();
        seed_for_injury();
        activity_run(code);
        const s32 s = p.sick_turns;
        EXPECT_GE(s, 3);
        EXPECT_LE(s, 6);
        EXPECT_EQ(p.condition, 5);
        EXPECT_EQ(p.stamina, 0);
        EXPECT_EQ(growth_pool(code == 9 ? 26 : 29), pool);
        EXPECT_EQ(said_lines(), lines_text({468 + s, 0, 0, 0}));
        EXPECT_EQ(title_has(10), code == 12);
    }
}

TEST_F(ActivityTest, ItemRollOfCode26FollowsSkill15) {
    for (s32 skill : {0, 100}) {
        for (u32 s = 1; s <= 6; ++s) {
            SCOPED_TRACE(std::to_string(skill) + " seed " + std::to_string(s));
            init_player();
            player_record.skill[15] = skill;
            // Warm the animation's pictures, then replay the roll from the seed.
            activity_run(26);
            // The warm-up run has already handed out items, so the record is made anew before the
            // seeded run. Otherwise the counts below would include both runs.
            init_player();
            player_record.skill[15] = skill;
            rt_srand(s);
            rand_counter = RAND_COUNTER_START;
            activity_run(26);
            s32 good = 0, plain = 0;
            // Sums the counts, not the entries, so two pieces of one item count as two. Items 1300
            // to 1304 are the plain ones and 1305 to 1309 the good ones.
            for (const InventoryEntry& e : player_record.inventory) {
                if (e.item >= 1305 && e.item <= 1309) good += e.count;
                if (e.item >= 1300 && e.item <= 1304) plain += e.count;
            }
            if (skill == 0) {
                EXPECT_EQ(good, 0);
                EXPECT_TRUE(plain == 1 || plain == 2);
            } else {
                // A roll of 50 or more fails even at skill 100; otherwise at least one good item.
                EXPECT_TRUE(good >= 1 ? good + plain <= 2 : plain >= 1 && plain <= 2);
            }
            EXPECT_EQ(player_record.stamina, 1000); // a new record's stamina, untouched
        }
    }
}

// ---- Animations -------------------------------------------------------------------------------

// The pictures drawn at the animation's place, in order.
std::vector<s32> animation_drawn() {
    // The transcript holds every recorded picture, the dashboard's among them, so the position is
    // what singles out the animation's frames.
    std::vector<s32> ids;
    for (const TranscriptEntry& e : dialog_draws())
        if (e.x == ACTIVITY_ANIM_X && e.y == ACTIVITY_ANIM_Y) ids.push_back(e.id);
    return ids;
}

// The frame numbers run on from first and start over for each repeat: frames(60808, 5, 2) gives
// 60808 to 60812 twice, ten pictures in all.
std::vector<s32> frames(s32 first, s32 count, s32 repeats) {
    std::vector<s32> ids;
    for (s32 r = 0; r < repeats; ++r)
        for (s32 f = 0; f < count; ++f) ids.push_back(first + f);
    return ids;
}

TEST_F(ActivityTest, AnimationByCodeAndTierRepeatedWhileShort) {
    struct Case {
        s32 code;
        s32 trained; // the value the tier of codes 8..14 reads
        std::vector<s32> want;
    };
    // Code 8 shows the tiers: its value of 0, 30 or 90 selects three strips that lie one after
    // another, 13 frames from 60829, 4 from 60842 and 13 from 60846. Strips of up to 4 frames play
    // three times, those of 5 or 6 twice and the longer ones once. Code 40 draws nothing.
    const Case cases[] = {
        {0, 0, frames(60800, 4, 3)},   {2, 0, frames(60808, 5, 2)},
        {17, 0, frames(61027, 10, 1)}, {36, 0, frames(61116, 1, 3)},
        {8, 0, frames(60829, 13, 1)},  {8, 30, frames(60842, 4, 3)},
        {8, 90, frames(60846, 13, 1)}, {13, 60, frames(60986, 6, 2)},
        {14, 45, frames(61009, 5, 2)}, {40, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The three values are set together, so a case does not have to say which of them its code
        // reads. Stamina is refilled for each case because several of these activities spend it.
        player_record.attr[0] = player_record.skill[0] = player_record.skill[8] = c.trained;
        player_record.stamina = 1000;
        dialog_transcript_mode();
        dialog_record_draws(true);
        activity_run(c.code);
        EXPECT_EQ(animation_drawn(), c.want);
    }
}

TEST_F(ActivityTest, MoodBonusAndLevelTier) {
    const s32 bonus[] = {3, 1, 0, -1, -2};
    for (s32 mood = 0; mood <= 4; ++mood) {
        player_record.mood = mood;
        EXPECT_EQ(activity_mood_bonus(), bonus[mood]);
    }
    // A mood outside 0 to 4 must fall back to a bonus of 0.
    player_record.mood = 9;
    EXPECT_EQ(activity_mood_bonus(), 0);
    struct Case {
        s32 attr5, charm, tier;
    };
    // The values probe the tier limits. Item 7 in slot 3 lifts the tier: 80 with it reaches tier
    // 8, as 100 does without it, and 75 reaches tier 5, as 99 does. With item 6, 80 stays in tier
    // 4.
    for (const Case c :
         {Case{9, -1, 0}, Case{10, -1, 1}, Case{49, -1, 2}, Case{69, -1, 3}, Case{89, -1, 4},
          Case{99, -1, 5}, Case{100, -1, 8}, Case{75, 7, 5}, Case{80, 7, 8}, Case{80, 6, 4}}) {
        player_record.attr[5] = c.attr5;
        player_record.equip[3] = c.charm;
        EXPECT_EQ(activity_level_tier(), c.tier) << c.attr5 << " " << c.charm;
    }
}

// ---- The practice piece through the activity --------------------------------------------------

TEST_F(ActivityTest, PracticeAnsweredRightTrainsWithoutAnimation) {
    PlayerRecord& p = player_record;
    p.known[20][0] = {52, 0, 0};
    hub_draw(); // loaded before the draw that picks the task
    // The activity's draw of bound 4 chooses the practice task, so replaying it tells which
    // pattern to enter before the activity has run.
    const s32 v = replay({4})[0];
    const auto [x, y] = cell(0);
    start_clicks();
    click(x, y);
    // Bit k of the pattern stands for toggle k: a pattern of 5 would click toggles 0 and 2. The OK
    // click must come last, after the toggles are set.
    const u32 pattern = art_practice_pattern(v);
    for (s32 k = 0; k < PRACTICE_TOGGLES; ++k)
        if (pattern & (1u << k)) click(PRACTICE_TOGGLE_X0 + 5, PRACTICE_TOGGLE_Y[k] + 5);
    click(PRACTICE_OK_X0 + 5, PRACTICE_OK_Y0 + 5);
    dialog_record_draws(true);
    seed();
    activity_run(37);
    EXPECT_TRUE(all_clicks_taken());
    EXPECT_TRUE(animation_drawn().empty());
    EXPECT_EQ(said_lines(), lines_text({220, 0, 0, 0}));
    // Pool 20 gains 300: skill 20 from 0 to 20; then 60 + 5 x 20 experience on the piece: level
    // 13 (ten levels at 10, three at 20).
    EXPECT_EQ(p.skill[20], 20);
    EXPECT_EQ(p.skill_exp[20], 0);
    EXPECT_EQ(p.known[20][0].level, 13);
    EXPECT_EQ(p.known[20][0].exp, 0);
}

// ---- Award check and manuals ------------------------------------------------------------------

TEST_F(ActivityTest, AwardSixOnceSkills10To13AllReach100) {
    PlayerRecord& p = player_record;
    for (s32 s = 10; s <= 13; ++s) p.skill[s] = 100;
    // One skill at 99 shows that the award waits for all four. The check is then run twice at 100,
    // and the single expected line proves that the award is announced once.
    p.skill[12] = 99;
    award_check();
    EXPECT_FALSE(known_has(9, 6));
    p.skill[12] = 100;
    award_check();
    award_check();
    EXPECT_TRUE(known_has(9, 6));
    std::vector<std::string> says;
    for (const std::string& l : dialog_lines())
        if (l.rfind("hub_say ", 0) == 0) says.push_back(l);
    EXPECT_EQ(says, std::vector<std::string>{"hub_say 0 0 -1 26003"});
}

TEST_F(ActivityTest, ManualsSyncCopiesOwnedManualsOnceAndOpensTheirButtons) {
    PlayerRecord& p = player_record;
    manuals_sync();
    EXPECT_EQ(hub_block.hub_menu_avail[5][4], 0);
    EXPECT_EQ(hub_block.hub_menu_avail[0][4], 0);
    // Manual ids are the item numbers less 2050: 2100 gives 50, 2120 gives 70 and 2149 gives 99.
    // Items 2099 and 2150 lie just outside the range and must not be copied.
    for (s32 item : {2099, 2100, 2120, 2149, 2150}) inv_add(item, 1);
    p.known[24][0] = {70, 30, 0}; // item 2120 is already known, with its level
    // The second call must add nothing. Entry 70 keeps its slot and its level of 30, and the new
    // manuals follow it.
    manuals_sync();
    manuals_sync();
    std::vector<s32> ids;
    for (const KnownEntry& e : p.known[24])
        if (e.id >= 0) ids.push_back(e.id);
    EXPECT_EQ(ids, (std::vector<s32>{70, 50, 99}));
    EXPECT_EQ(p.known[24][0].level, 30);
    EXPECT_EQ(hub_block.hub_menu_avail[5][4], 1);
    EXPECT_EQ(hub_block.hub_menu_avail[0][4], 1);
}

// ---- Mini-game commands -----------------------------------------------------------------------

std::string game_call;
// Kept at namespace scope, like game_call, so that the fakes below can reach them without
// capturing anything.
s32 aim_score = 0;

TEST_F(ActivityTest, MiniGameCommandsCallTheirGameThenAwardOnce) {
    fake_launch(GAME_AIM, [](const LaunchArgs& a) {
        game_call = "aim";
        for (size_t k = 0; k < 6; k++) game_call += ' ' + std::to_string(a[k]);
        player_record.turn_done = aim_score;
        return 0;
    });
    fake_launch(GAME_BAIT_CATCH, [](const LaunchArgs& a) {
        game_call = "catch " + std::to_string(a[0]);
        return 0;
    });
    fake_launch(GAME_POPUP_TARGETS, [](const LaunchArgs& a) {
        game_call = "popup " + std::to_string(a[0]);
        return 0;
    });
    fake_launch(GAME_LIGHT_RING, [](const LaunchArgs& a) {
        game_call = "ring";
        for (s32 v : a) game_call += ' ' + std::to_string(v);
        return 0;
    });
    // This fake returns 3 where the others return 0; the command is still expected to use exactly
    // one turn.
    fake_launch(SCREEN_RECIPES, [](const LaunchArgs&) {
        game_call = "recipes";
        return 3;
    });
    struct Case {
        void (*command)();
        const char* call;
        s32 skill;       // mastered before the second call, -1 none
        s32 award, text; // the award of known list 9 and its line
        s32 title;       // the title earned at good standing, -1 none
    };
    const Case cases[] = {
        {hub_cmd_aim, "aim 0 -1 2 3 20 80", 18, 2, 26001, 27},
        {hub_cmd_catch, "catch 0", 19, 3, 26000, 28},
        {hub_cmd_recipes, "recipes", 16, 5, 26002, 25},
        {hub_cmd_popup, "popup 0", -1, -1, 0, -1},
        {hub_cmd_light_ring, "ring -1 -1 -1 -1 -1 -1 -1 -1", -1, -1, 0, -1},
    };
    PlayerRecord& p = player_record;
    p.chivalry = 50;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        aim_score = 37; // the aiming game's score lands in the turn-done word
        // Round 0 runs before the skill is mastered and must give nothing, round 1 earns the award
        // and the title, and round 2 must keep both without announcing the award again. The
        // transcript is restarted each round, so that the line from round 1 cannot be found in
        // round 2.
        for (s32 round = 0; round < 3; ++round) {
            if (round == 1 && c.skill >= 0) p.skill[c.skill] = 100;
            dialog_transcript_mode();
            game_call.clear();
            hub_block.turns_consumed = 0;
            p.turn_done = 0;
            c.command();
            EXPECT_EQ(game_call, c.call);
            EXPECT_EQ(hub_block.turns_consumed, 1);
            // The aiming fake leaves 37 in turn_done, so a 0 here shows that the command cleared
            // the score before returning.
            EXPECT_EQ(p.turn_done, 0);
            const std::vector<std::string> lines = dialog_lines();
            const std::string award = "hub_say 0 0 -1 " + std::to_string(c.text);
            const bool announced = std::find(lines.begin(), lines.end(), award) != lines.end();
            EXPECT_EQ(announced, round == 1 && c.award >= 0) << round;
            if (c.award >= 0) {
                EXPECT_EQ(known_has(9, c.award), round >= 1);
            }
            if (c.title >= 0) {
                EXPECT_EQ(title_has(c.title), round >= 1);
            }
        }
    }
}

// A pass of the hub from turn 10 on: the aiming game's score must not keep the calendar still.
TEST_F(ActivityTest, AimingGameWithAScoreStillEndsTheTurn) {
    fake_launch(GAME_AIM, [](const LaunchArgs&) {
        player_record.turn_done = 120;
        return 0;
    });
    hub_block.calendar_turn = 40;
    hub_block.turn_events_before[40] = hub_block.turn_events_after[40] = -1;
    hub_block.turn_event_notice[40] = 0;
    game_run.hub_restart = 0;
    world_state.field_active = 0;
    for (auto& row : hub_block.hub_menu_avail)
        for (s32& b : row) b = 1;
    inv_add(2200, 1); // the aiming game's tools keep its button open
    inv_add(2210, 1);
    start_clicks();
    // Both clicks hit the same point, x = 281: the first opens the submenu and the second chooses
    // the game now shown there.
    click(77 * 3 + 50, 400); // submenu 4
    click(77 * 3 + 50, 400); // the aiming game
    hub_pass();
    EXPECT_TRUE(all_clicks_taken());
    // The fake left 120 in turn_done, yet the pass must still move the calendar by one turn, from
    // 40 to 41.
    EXPECT_EQ(hub_block.calendar_turn, 41);
}

} // namespace
