// The roster: defaults, the game's own rows, the content rules our literal records keep, and
// the hit-point rolls, whose expected values come from a reference model of the generator
// (state x 214013 + 2531011, bits 16..30; the counter mixed in as the draws' order requires).
#include "data/roster.h"
#include "tests/data/ranges.h"

#include "engine/math.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <utility>
#include <vector>

namespace {

// The characters with a literal record and those with presence 80, as the game lists them.
const std::set<s32> LITERAL_CHARACTERS = expand({
    {1, 5},     {9, 13},    {26, 26},   {28, 29},   {31, 31},   {33, 33},   {36, 39},   {42, 42},
    {46, 47},   {50, 51},   {54, 55},   {59, 66},   {68, 71},   {75, 75},   {77, 78},   {81, 81},
    {83, 84},   {86, 89},   {91, 93},   {104, 105}, {108, 109}, {111, 114}, {118, 118}, {120, 121},
    {123, 124}, {129, 129}, {131, 132}, {135, 135}, {139, 139}, {142, 146}, {150, 150}, {152, 152},
    {154, 159}, {161, 162}, {165, 167}, {169, 169}, {171, 172}, {174, 175}, {177, 177}, {180, 180},
    {188, 188}, {192, 193}, {200, 200}, {203, 205}, {207, 207}, {231, 238}, {250, 299},
});
// These are all within LITERAL_CHARACTERS. A literal character missing here, such as 71 or 75,
// must have a presence of 10 to 70 instead.
const std::set<s32> PRESENCE_80 = expand({
    {1, 5},     {9, 13},    {26, 26},   {28, 29},   {31, 31},   {33, 33},   {36, 39},   {42, 42},
    {46, 47},   {50, 51},   {54, 55},   {59, 66},   {68, 70},   {77, 77},   {86, 86},   {91, 91},
    {120, 121}, {129, 129}, {131, 132}, {135, 135}, {139, 139}, {146, 146}, {150, 150}, {152, 152},
    {154, 159}, {161, 162}, {165, 167}, {169, 169}, {204, 205}, {207, 207}, {231, 238},
});

// A reference model of `rand_below`, written from the generator's rules.
struct RandModel {
    // Both fields are set by the test, so the model can start from any seed and counter. They are
    // unsigned, so overflow wraps as the arithmetic requires.
    u32 state;
    u32 counter;
    u32 next() {
        state = state * 214013u + 2531011u;
        return (state >> 16) & 0x7FFF;
    }
    // n must be positive, since the result is a remainder by n. The counter rises before it is
    // tested, so a start that is a multiple of 4 gives three single draws and then a double one.
    s32 below(s32 n) {
        counter += 1;
        u32 r = next();
        if ((counter & 3) == 0) r += next();
        return static_cast<s32>((r + counter) % static_cast<u32>(n));
    }
};

// Gives each test a roster built from the same seed and counter. The hit-point tests further down
// do not use it, because they choose their own random state.
class Roster : public ::testing::Test {
  protected:
    void SetUp() override {
        // The filler is neither 0 nor -1, so a field that init_roster leaves unset cannot pass for
        // an empty bag slot, a missing portrait or a zero resistance.
        std::memset(roster, 0x5A, sizeof roster); // what an earlier game left
        rt_srand(12345);
        rand_counter = RAND_COUNTER_START;
        init_roster();
    }
};

TEST_F(Roster, CharacterWithoutLiteralRecordKeepsTheDefaults) {
    // All six lie in gaps of LITERAL_CHARACTERS; 6 and 7 fall between two runs, and 249 is the
    // last number before the final run.
    for (s32 c : {0, 6, 7, 100, 199, 249}) {
        SCOPED_TRACE(c);
        const RosterEntry& e = roster[c];
        EXPECT_EQ(e.rank, 1);
        EXPECT_EQ(e.attack, 20);
        EXPECT_EQ(e.defence, 20);
        EXPECT_EQ(e.speed, 20);
        EXPECT_EQ(e.presence, 20);
        EXPECT_EQ(e.art, 214);
        EXPECT_EQ(e.art_level, 20);
        EXPECT_EQ(e.mp, 100);
        EXPECT_EQ(e.mp_max, 100);
        EXPECT_EQ(e.resistance, 0);
        EXPECT_EQ(e.poison, 0);
        for (const RosterBagSlot& b : e.bag) {
            EXPECT_EQ(b.item, -1);
            EXPECT_EQ(b.count, 0);
        }
        EXPECT_EQ(e.hub_portrait, -1);
        // The default rank is 1, so the roll gives 1 x 70 + 200 = 270 up to 1 x 99 + 200 = 299.
        EXPECT_GE(e.hp_max, 270);
        EXPECT_LE(e.hp_max, 299);
        EXPECT_EQ(e.hp, e.hp_max);
    }
}

TEST_F(Roster, TellingRows) {
    struct Row {
        s32 character, rank, attack, defence, speed, presence, mp, art, art_level;
    };
    const Row rows[] = {
        {1, 11, 92, 94, 53, 80, 850, 129, 92},      {39, 9, 86, 85, 53, 80, 500, 412, 85},
        {232, 14, 120, 140, 62, 80, 950, 141, 100}, {250, 1, 15, 5, 20, 30, 50, 311, 15},
        {276, 6, 69, 65, 68, 30, 450, 318, 68},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.character);
        const RosterEntry& e = roster[r.character];
        EXPECT_EQ(e.rank, r.rank);
        EXPECT_EQ(e.attack, r.attack);
        EXPECT_EQ(e.defence, r.defence);
        EXPECT_EQ(e.speed, r.speed);
        EXPECT_EQ(e.presence, r.presence);
        EXPECT_EQ(e.mp_max, r.mp);
        EXPECT_EQ(e.mp, r.mp);
        EXPECT_EQ(e.art, r.art);
        EXPECT_EQ(e.art_level, r.art_level);
    }
    EXPECT_EQ(roster[39].bag[0].item, 1263);
    EXPECT_EQ(roster[39].bag[0].count, 3);
    EXPECT_EQ(roster[39].bag[1].item, -1);
    EXPECT_EQ(roster[39].hub_portrait, 270);
    EXPECT_EQ(roster[232].hp, 2000);
    // Rolled hit points stop at 1500, so 2000 shows that the fixed value replaces the roll and is
    // not capped afterwards.
    EXPECT_EQ(roster[232].hp_max, 2000);
    EXPECT_EQ(roster[276].resistance, 60);
}

TEST_F(Roster, HubPortraitsResistancesAndBags) {
    // Pairs of character and portrait. Characters 16, 30 and 40 are among them without having a
    // literal record, so portraits must be set independently of those records.
    const s32 portraits[][2] = {
        {200, 420}, {47, 410},  {118, 405}, {16, 345}, {29, 330}, {167, 320}, {30, 315},
        {87, 300},  {121, 295}, {75, 275},  {39, 270}, {12, 253}, {81, 245},  {55, 235},
        {146, 215}, {193, 210}, {89, 155},  {71, 145}, {83, 135}, {40, 125},  {78, 110},
        {11, 105},  {33, 100},  {132, 90},  {180, 85},
    };
    s32 with_portrait = 0;
    for (const RosterEntry& e : roster) with_portrait += e.hub_portrait != -1;
    // The list below has 25 pairs too, so the count and the pairs together prove that nobody else
    // has a portrait.
    EXPECT_EQ(with_portrait, 25);
    for (const auto& p : portraits) EXPECT_EQ(roster[p[0]].hub_portrait, p[1]) << p[0];

    for (s32 c = 0; c < ROSTER_SIZE; ++c) {
        // Zero is expected unless a rule below applies, which leaves twelve characters with a
        // resistance: 174, 175 and the ten from 267 to 276.
        s32 resistance = 0;
        if (c == 174) resistance = 40;
        if (c == 175) resistance = 50;
        if (c >= 267 && c <= 276) resistance = 60;
        EXPECT_EQ(roster[c].resistance, resistance) << c;
        // The rank-7 item rule is applied to nobody: only character 39 starts with a bag.
        for (s32 k = 0; k < ROSTER_BAG_SLOTS; ++k) {
            // The one filled slot is skipped here; TellingRows checks it as item 1263 with count
            // 3. Character 39's other slots must still be empty.
            if (c == 39 && k == 0) continue;
            EXPECT_EQ(roster[c].bag[k].item, -1) << c;
            EXPECT_EQ(roster[c].bag[k].count, 0) << c;
        }
    }
}

TEST_F(Roster, LiteralRecordsKeepTheContentRules) {
    std::set<s32> literal;
    // Collecting the numbers in a set makes the comparison independent of the order of the
    // records.
    for (const RosterLiteral& r : roster_literals) literal.insert(r.character);
    EXPECT_EQ(literal, LITERAL_CHARACTERS);

    std::set<s32> arts_used;
    for (s32 c = 0; c < ROSTER_SIZE; ++c) {
        SCOPED_TRACE(c);
        const RosterEntry& e = roster[c];
        EXPECT_GT(e.presence, 0); // every character starts present
        EXPECT_EQ(e.poison, 0);
        EXPECT_EQ(e.hp, e.hp_max);
        // The checks above hold for the whole roster. The ranges below describe literal records
        // only, so characters on defaults leave the loop here.
        if (!LITERAL_CHARACTERS.count(c)) continue;
        EXPECT_GE(e.rank, 1);
        EXPECT_LE(e.rank, 15);
        EXPECT_GE(e.attack, 15);
        EXPECT_LE(e.attack, 125);
        EXPECT_GE(e.defence, 5);
        EXPECT_LE(e.defence, 140);
        EXPECT_GE(e.speed, 17);
        EXPECT_LE(e.speed, 86);
        EXPECT_GE(e.mp_max, 50);
        EXPECT_LE(e.mp_max, 1000);
        // Mana starts full, as hit points do, so a literal record needs a single number for both
        // fields.
        EXPECT_EQ(e.mp, e.mp_max);
        EXPECT_GE(e.art_level, 15);
        EXPECT_LE(e.art_level, 100);
        EXPECT_GE(e.art, 115);
        EXPECT_LE(e.art, 416);
        if (PRESENCE_80.count(c)) {
            EXPECT_EQ(e.presence, 80);
        } else {
            EXPECT_GE(e.presence, 10);
            EXPECT_LE(e.presence, 70);
        }
    }
    s32 generic_30 = 0;
    // Counts the 50 characters from 250 to 299 by an exact presence of 30. More than half must
    // have it, which leaves room for exceptions.
    for (s32 c = 250; c < 300; ++c) generic_30 += roster[c].presence == 30;
    EXPECT_GT(generic_30, 25);     // most of the generic fighters
    EXPECT_EQ(roster[1].rank, 11); // the game's own row
}

TEST(RosterHitPoints, OneDrawPerEntryInAscendingOrder) {
    // The model gets the same seed and counter start as the game below, and both must be set
    // before init_roster draws.
    RandModel model{12345, static_cast<u32>(RAND_COUNTER_START)};
    rt_srand(12345);
    rand_counter = RAND_COUNTER_START;
    init_roster();

    // Worked by hand: seed 12345 draws 7584 first; the counter 13572469 gives
    // (7584 + 13572469) mod 30 = 13, so entry 0 (rank 1) gets 1 x (70 + 13) + 200 = 283. Then
    // 19164 with 13572470: 14, and entry 1 (rank 11) gets 11 x 84 + 200 = 1124.
    EXPECT_EQ(roster[0].hp_max, 283);
    EXPECT_EQ(roster[1].hp_max, 1124);

    // These five have hit points set outright. They stay in the loop below because the model still
    // has to make their draws.
    const std::set<s32> fixed = {135, 139, 205, 231, 232};
    for (s32 c = 0; c < ROSTER_SIZE; ++c) {
        // The draw comes before the skip of fixed characters. Skipping first would leave the model
        // one draw behind from character 135 on, and the later expectations would be wrong.
        s32 hp = roster[c].rank * (70 + model.below(30)) + 200;
        // The cap matters from rank 14 up: 14 x 99 + 200 = 1586 becomes 1500, while rank 13
        // reaches 1487 at most.
        if (hp >= 1500) hp = 1500;
        if (fixed.count(c)) continue;
        EXPECT_EQ(roster[c].hp_max, hp) << c;
        EXPECT_EQ(roster[c].hp, hp) << c;
        EXPECT_LE(roster[c].hp_max, 1500) << c;
    }
    // Exactly 300 draws: no further rule draws after the hit points.
    EXPECT_EQ(static_cast<u32>(rand_counter), model.counter);
    // The counter shows the number of calls, the state the number of generator steps. The start is
    // a multiple of 4, so 75 of the 300 calls step twice, which makes 375 steps.
    EXPECT_EQ(rt_rand_state, model.state);
}

TEST(RosterHitPoints, FixedValuesAndRanges) {
    for (u32 seed : {1u, 2u, 77u, 4000000000u}) {
        SCOPED_TRACE(seed);
        rt_srand(seed);
        // Using the seed as the counter varies where the double draws fall. The largest seed does
        // not fit a signed 32-bit value and becomes -294967296, so a negative counter is covered
        // too.
        rand_counter = static_cast<s32>(seed);
        init_roster();
        const s32 fixed[][2] = {{135, 1400}, {205, 1400}, {231, 1600}, {139, 1800}, {232, 2000}};
        for (const auto& f : fixed) {
            // The same numbers must appear under every seed, which shows that the random roll does
            // not reach these characters.
            EXPECT_EQ(roster[f[0]].hp_max, f[1]);
            EXPECT_EQ(roster[f[0]].hp, f[1]);
        }
        // Rank 11 without a fixed value: 11 x 70 + 200 .. 11 x 99 + 200.
        EXPECT_GE(roster[1].hp_max, 970);
        EXPECT_LE(roster[1].hp_max, 1289);
        // Rank 13: 1110 .. 1487, below the cap.
        EXPECT_EQ(roster[236].rank, 13);
        EXPECT_GE(roster[236].hp_max, 1110);
        EXPECT_LE(roster[236].hp_max, 1487);
        for (s32 c = 0; c < ROSTER_SIZE; ++c) {
            const s32 r = roster[c].rank;
            // Both ends are capped like the roll itself. Rank 14 gives 1180 to 1500, and a rank 15
            // character 1250 to 1500.
            const s32 low = r * 70 + 200 < 1500 ? r * 70 + 200 : 1500;
            const s32 high = r * 99 + 200 < 1500 ? r * 99 + 200 : 1500;
            // The fixed characters are left out because their values need not fit the range of
            // their rank; 232 has rank 14 and 2000 hit points.
            if (c == 135 || c == 139 || c == 205 || c == 231 || c == 232) continue;
            EXPECT_GE(roster[c].hp_max, low) << c;
            EXPECT_LE(roster[c].hp_max, high) << c;
        }
    }
}

TEST(RosterHitPoints, CounterStirringChangesTheRolls) {
    // The counter at 3 makes the first call draw twice (counter 4, low bits 00): seed 1 gives
    // 41 + 18467 = 18508, + 4 = 18512, mod 30 = 2, so entry 0 gets 272.
    rt_srand(1);
    rand_counter = 3;
    init_roster();
    EXPECT_EQ(roster[0].hp_max, 272);
    // 3 + 300 calls = 303: a call that draws twice still raises the counter by one.
    EXPECT_EQ(rand_counter, 303);
}

} // namespace
