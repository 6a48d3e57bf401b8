// Title awards: every achievement met and just missed at both standings, titles already held,
// the counted conditions, kinds outside the table, and the announcement with its fame.
#include "game/titles.h"

#include "game/inventory.h"
#include "game/player.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/rules_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace {

// Drives title_award_check one achievement kind at a time against the shared player_record, then
// reads back the titles, the album, the fame and the dialogue transcript. A table pairs each small
// setup with the title expected on either side of the chivalry boundary, and one test runs that
// whole table twice. The setups only write what they need, so the lists must be cleared before
// each one or an earlier case would help a later one. The remaining tests build their own states
// for held titles, kinds outside the table and the announcement.
class TitlesTest : public RulesTest {
  protected:
    void SetUp() override {
        RulesTest::SetUp();
        clear_lists();
    }
    // Empty known lists and tallies; the base title only; no fame.
    static void clear_lists() {
        // An id of -1 marks a free slot in the known lists, the titles and the album. Zero would
        // not do, because title 0 is a real title.
        PlayerRecord& p = player_record;
        for (auto& list : p.known)
            for (KnownEntry& k : list) k = {-1, 0, 0};
        for (s32& t : p.item_tally) t = 0;
        for (s32& f : p.story_flags) f = 0;
        for (s32& s : p.skill) s = 0;
        for (s32& a : p.attr) a = 0;
        for (s32& t : p.titles) t = -1;
        // Slot 0 keeps the base title, which is why every expected list in these tests starts with
        // 0.
        p.titles[0] = 0;
        for (s32& a : p.album) a = -1;
        p.fame = 0;
        // On the upper side of the boundary at 40, so a test that leaves chivalry alone expects
        // the `good` title.
        p.chivalry = 50;
    }
    // Empty slots are skipped and slot order is kept, so comparing the result also checks the
    // order in which titles were stored.
    static std::vector<s32> titles() {
        std::vector<s32> out;
        for (s32 t : player_record.titles)
            if (t != -1) out.push_back(t);
        return out;
    }
};

// Known ids first..last of a list, each at `level`.
void known_run(s32 list, s32 first, s32 last, s32 level) {
    KnownEntry* slots = player_record.known[list];
    // Appends after what the list already holds, so two runs on one list add up. The search has no
    // bound: the list needs a free slot, and enough of them for the whole run.
    s32 free = 0;
    while (slots[free].id != -1) ++free;
    for (s32 id = first; id <= last; ++id) slots[free++] = {id, level, 0};
}
// Both ends are included. The tally is set, not added, so a later call can overwrite part of an
// earlier range.
void items_run(s32 lo, s32 hi, s32 tally = 1) {
    for (s32 i = lo; i <= hi; ++i) player_record.item_tally[i] = tally;
}
void skill(s32 k, s32 v) {
    player_record.skill[k] = v;
}

struct AwardCase {
    const char* what;
    s32 kind;
    // A std::function and not a plain pointer, because the skill-alone cases capture their kind.
    std::function<void()> setup;
    s32 good; // title at chivalry 40 or more; -1 = nothing is awarded
    s32 low;  // title at chivalry below 40
};

// Each achievement met (with the least that meets it) and just missed.
const std::vector<AwardCase>& award_cases() {
    // Built once, on the first call, and returned by reference.
    static const std::vector<AwardCase> cases = [] {
        std::vector<AwardCase> c = {
            {"attr 4 at 100", 0, [] { player_record.attr[4] = 100; }, 10, 33},
            {"attr 4 at 99", 0, [] { player_record.attr[4] = 99; }, -1, -1},
            {"attr 3 at 100", 0, [] { player_record.attr[3] = 100; }, -1, -1},
            {"skill 1, arts in both lists", 1,
             [] {
                 // Two arts in list 1 and one in list 10 make the three needed; neither list has
                 // enough alone.
                 skill(1, 100);
                 known_run(1, 50, 51, 70);
                 known_run(10, 55, 55, 85);
             },
             19, 42},
            {"skill 1, two arts", 1,
             [] {
                 // Level 100 does not make up for the missing third art.
                 skill(1, 100);
                 known_run(1, 50, 51, 100);
             },
             -1, -1},
            {"skill 1, arts at 69 and outside 50..55", 1,
             [] {
                 // Three counted ids stand one level short of 70, and the six arts at 100 all have
                 // ids outside the range, so nothing counts.
                 skill(1, 100);
                 known_run(1, 50, 52, 69);
                 known_run(10, 56, 60, 100);
                 known_run(1, 49, 49, 100);
             },
             -1, -1},
            {"skill 1 at 99", 1,
             [] {
                 skill(1, 99);
                 known_run(1, 50, 55, 100);
             },
             -1, -1},
            {"skill 10, arts of list 10", 10,
             [] {
                 skill(10, 100);
                 known_run(10, 53, 55, 70);
             },
             19, 42},
            {"skill 10 without arts", 10, [] { skill(10, 100); }, -1, -1},
            {"dice 250 / 200", 9,
             [] {
                 player_record.story_flags[STORY_DICE_WINS] = 250;
                 player_record.story_flags[STORY_DICE_LOSSES] = 200;
             },
             18, 41},
            {"dice 260 / 215", 9,
             [] {
                 // More wins than the case above, but a lead of 45 instead of 50, and 54.7% won
                 // instead of 55.6%: the number of wins alone is not enough.
                 player_record.story_flags[STORY_DICE_WINS] = 260;
                 player_record.story_flags[STORY_DICE_LOSSES] = 215;
             },
             -1, -1},
            {"dice 199 / 0", 9, [] { player_record.story_flags[STORY_DICE_WINS] = 199; }, -1, -1},
            {"dice with damaged counters", 9,
             [] {
                 // Wins less losses would be -4294967285, which does not fit in 32 bits; such
                 // counters must not earn the title.
                 player_record.story_flags[STORY_DICE_WINS] = INT_MIN + 10;
                 player_record.story_flags[STORY_DICE_LOSSES] = INT_MAX;
             },
             -1, -1},
            {"skill 11, two items", 11,
             [] {
                 skill(11, 100);
                 items_run(950, 950);
                 items_run(953, 953, 7);
             },
             20, 43},
            {"skill 11, one item and a neighbour", 11,
             [] {
                 // Only 951 is left to count: 954 is the neighbour outside the ids, and tallies of
                 // 0 and -1 do not count as held.
                 skill(11, 100);
                 items_run(951, 954);
                 items_run(952, 952, 0);
                 items_run(953, 953, -1);
             },
             -1, -1},
            {"skill 12, five items", 12,
             [] {
                 skill(12, 100);
                 items_run(1059, 1063);
             },
             21, 44},
            {"skill 12, four items", 12,
             [] {
                 // Five items are held here too, but 1064 is not a counted id, which leaves four.
                 skill(12, 100);
                 items_run(1060, 1064);
             },
             -1, -1},
            {"skill 13, five items", 13,
             [] {
                 skill(13, 100);
                 items_run(1150, 1154);
             },
             22, 45},
            {"skill 13, four items", 13,
             [] {
                 skill(13, 100);
                 items_run(1156, 1160);
             },
             -1, -1},
            {"skill 20, two at 100", 20,
             [] {
                 skill(20, 100);
                 known_run(20, 52, 53, 100);
             },
             29, 52},
            {"skill 20, at 99", 20,
             [] {
                 skill(20, 100);
                 known_run(20, 50, 53, 99);
             },
             -1, -1},
            {"skill 21, 18 known and 2 items", 21,
             [] {
                 // Level 0 is enough here: 18 known ids and 2 items make 20. The next case reaches
                 // only 17 + 2 = 19.
                 skill(21, 100);
                 known_run(21, 50, 67, 0);
                 items_run(1900, 1900, 40); // counted once whatever its tally
                 items_run(1907, 1907);
             },
             30, 53},
            {"skill 21, 17 known and 2 items", 21,
             [] {
                 skill(21, 100);
                 known_run(21, 51, 68, 0); // 68 is outside the counted ids
                 items_run(1900, 1900, 40);
                 items_run(1907, 1907);
             },
             -1, -1},
            {"skill 21 at 99", 21,
             [] {
                 skill(21, 99);
                 known_run(21, 50, 67, 0);
                 items_run(1900, 1907);
             },
             -1, -1},
            {"skill 22, 12 known and 8 items", 22,
             [] {
                 skill(22, 100);
                 known_run(22, 58, 69, 0);
                 items_run(2000, 2007);
             },
             31, 54},
            {"skill 22, 19 known", 22,
             [] {
                 // Ids 50 to 68 are 19 entries, one short of the 20 that the case above reaches
                 // with items.
                 skill(22, 100);
                 known_run(22, 50, 68, 0);
             },
             -1, -1},
            {"skill 23, three at 70", 23,
             [] {
                 skill(23, 100);
                 known_run(23, 53, 55, 70);
             },
             32, 55},
            {"skill 23, two at 70", 23,
             [] {
                 // Id 56 lies outside the counted range, so only 54 and 55 count.
                 skill(23, 100);
                 known_run(23, 54, 56, 70);
             },
             -1, -1},
            {"flags 62, 63, 66", 24,
             [] {
                 // Flag 66 stands for the group 65 to 67, which gives one point however many of
                 // its flags are set; with 62 and 63 that makes three.
                 player_record.story_flags[62] = 1;
                 player_record.story_flags[63] = 1;
                 player_record.story_flags[66] = 1;
             },
             56, 56},
            {"flags 64, 68, 69", 24,
             [] {
                 for (s32 f : {64, 68, 69}) player_record.story_flags[f] = 1;
             },
             56, 56},
            {"flags 65, 66, 67 count once", 24,
             [] {
                 for (s32 f : {65, 66, 67}) player_record.story_flags[f] = 1;
             },
             -1, -1},
            {"flags 62, 63 and 64 at 2", 24,
             [] {
                 // A flag counts at 1; the value 2 in flag 64 leaves only two points.
                 player_record.story_flags[62] = 1;
                 player_record.story_flags[63] = 1;
                 player_record.story_flags[64] = 2;
             },
             -1, -1},
        };
        // The achievements of a skill alone, met and missed.
        struct Plain {
            s32 kind, good, low;
        };
        // The kind is also the skill's index. The low title is the good one plus 23, as in 11 and
        // 34; in the cases above only kind 24 differs, with 56 for both.
        const Plain plain[] = {{2, 11, 34},  {3, 12, 35},  {4, 13, 36},  {5, 14, 37},  {6, 15, 38},
                               {7, 16, 39},  {8, 17, 40},  {14, 23, 46}, {15, 24, 47}, {16, 25, 48},
                               {17, 26, 49}, {18, 27, 50}, {19, 28, 51}};
        for (const Plain& p : plain) {
            // Copied so that the lambdas hold the value itself; the local array is gone by the
            // time a setup runs.
            const s32 k = p.kind;
            c.push_back({"skill alone at 100", k, [k] { skill(k, 100); }, p.good, p.low});
            c.push_back({"skill alone at 99", k, [k] { skill(k, 99); }, -1, -1});
        }
        return c;
    }();
    return cases;
}

TEST_F(TitlesTest, EachAchievementAwardsItsTitleByStanding) {
    for (s32 chivalry : {40, 39}) {
        for (const AwardCase& c : award_cases()) {
            // Must come before chivalry is set, because clearing puts it back to 50.
            clear_lists();
            player_record.chivalry = chivalry;
            c.setup();
            title_award_check(c.kind);
            const s32 want = chivalry >= 40 ? c.good : c.low;
            const std::string at = std::string(c.what) + ", kind " + std::to_string(c.kind) +
                                   ", chivalry " + std::to_string(chivalry);
            if (want < 0) {
                EXPECT_EQ(titles(), std::vector<s32>{0}) << at;
                EXPECT_EQ(player_record.fame, 0) << at;
            } else {
                EXPECT_EQ(titles(), (std::vector<s32>{0, want})) << at;
                EXPECT_EQ(album_has(want + TITLE_ALBUM_OFFSET), 1) << at;
                EXPECT_EQ(player_record.fame, 30) << at;
            }
            // A second check of the same achievement awards nothing more.
            title_award_check(c.kind);
            EXPECT_EQ(titles().size(), want < 0 ? 1u : 2u) << at;
        }
    }
}

// Holding either title of an achievement closes it; kinds 1 and 10 share their pair of titles.
TEST_F(TitlesTest, AHeldTitleClosesItsAchievement) {
    struct Case {
        s32 kind, held;
    };
    // Chivalry is 50 here, so kind 0 would give title 10; holding 33, the low title, must close it
    // all the same.
    for (const Case& c : {Case{0, 33}, Case{0, 10}, Case{1, 19}, Case{1, 42}, Case{10, 19},
                          Case{24, 56}, Case{9, 41}}) {
        clear_lists();
        title_add(c.held);
        // One setup serves all the cases, so that empty lists are not what keeps the award away.
        skill(1, 100);
        skill(10, 100);
        player_record.attr[4] = 100;
        known_run(1, 50, 55, 100);
        for (s32 f : {62, 63, 64}) player_record.story_flags[f] = 1;
        player_record.story_flags[STORY_DICE_WINS] = 300;
        title_award_check(c.kind);
        EXPECT_EQ(titles(), (std::vector<s32>{0, c.held})) << "kind " << c.kind;
        EXPECT_EQ(player_record.fame, 0) << "kind " << c.kind;
    }
    // Kind 10 awarded first leaves nothing for kind 1.
    clear_lists();
    skill(1, 100);
    skill(10, 100);
    known_run(10, 50, 52, 70);
    title_award_check(10);
    title_award_check(1);
    EXPECT_EQ(titles(), (std::vector<s32>{0, 19}));
    // One award's 30 and not 60: the second check paid nothing.
    EXPECT_EQ(player_record.fame, 30);
}

TEST_F(TitlesTest, KindsOutsideTheTableDoNothing) {
    // With everything raised, a kind wrongly matched to a real achievement would show up as a
    // title.
    for (s32& s : player_record.skill) s = 100;
    for (s32& a : player_record.attr) a = 100;
    for (s32 f = 62; f <= 69; ++f) player_record.story_flags[f] = 1;
    // The table's kinds run from 0 to 24, so 25 and -1 are the nearest values outside it.
    for (s32 kind : {25, -1, 26, 1000, INT_MIN, INT_MAX}) {
        title_award_check(kind);
        EXPECT_EQ(titles(), std::vector<s32>{0}) << "kind " << kind;
    }
    EXPECT_EQ(player_record.fame, 0);
    EXPECT_TRUE(dialog_transcript().empty());
}

// What a scene said, without the waits.
std::vector<std::string> said() {
    std::vector<std::string> out;
    // Searching backwards from position 0 can match only at the start, so this drops lines that
    // begin with "wait".
    for (const std::string& l : dialog_lines())
        if (l.rfind("wait", 0) != 0) out.push_back(l);
    return out;
}

std::vector<std::string> announcement(s32 title, s32 standing_text, s32 fame) {
    std::vector<std::string> out;
    // The fifth line names the title by its number: title 14 is text 18014. The sixth is 18094 for
    // a first title and 18095 for a further one.
    const s32 texts[10] = {18001,         18006, 18007, 18008, 18000 + title,
                           standing_text, 18096, 18097, 18098, 18099};
    for (s32 i = 0; i < 10; ++i)
        out.push_back("hub_say " + std::to_string(i % 2 == 0 ? 1 : 0) + " 0 168 " +
                      std::to_string(texts[i]));
    out.push_back("log_number 484 " + std::to_string(fame));
    return out;
}

// The ten lines over the dashboard name the title and tell a first title from a further one,
// counted before the new title is stored; then the fame (logged with its new value).
TEST_F(TitlesTest, AnnouncementNamesTheTitleThenGivesFame) {
    // 980 + 30 would be 1010, so this also checks that fame is held at 999.
    player_record.fame = 980;
    skill(5, 100);
    // Skill 6 already qualifies, but checking kind 5 must award only title 14.
    skill(6, 100);
    title_award_check(5);
    EXPECT_EQ(said(), announcement(14, 18094, 999));
    EXPECT_EQ(player_record.fame, 999);
    EXPECT_EQ(titles(), (std::vector<s32>{0, 14}));

    // Starts a fresh transcript, so that said() returns the second announcement alone.
    dialog_transcript_mode();
    player_record.chivalry = 10;
    title_award_check(6);
    // Fame is already at its cap, and the unchanged 999 is still logged.
    EXPECT_EQ(said(), announcement(38, 18095, 999));
    EXPECT_EQ(titles(), (std::vector<s32>{0, 14, 38}));

    // The announcement alone stores nothing.
    dialog_transcript_mode();
    player_record.fame = 0;
    title_award_show(3);
    // Fame rises from 0 to 30 although no title is stored, so the announcement itself gives the
    // fame. Two titles beyond the base one are held, hence the text for a further title.
    EXPECT_EQ(said(), announcement(3, 18095, 30));
    EXPECT_EQ(titles(), (std::vector<s32>{0, 14, 38}));
}

} // namespace
