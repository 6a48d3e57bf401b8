// The companion visit over the dashboard: nobody to visit, the person chooser's arrows and its one
// way out, keeping company by the affection reached, and the gift outcomes by the person's taste
// (favourite, liked range, nothing) with the piece given away and the line logged.
#include "game/companion_visit.h"

#include "data/hub_block.h"
#include "game/info_screen.h"
#include "game/player.h"
#include "tests/game/info_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Queued through dialog_answer before the visit runs, so the question already has its reply when
// companion_visit_screen asks it.
constexpr s32 KEEP_COMPANY = 0, GIVE_GIFT = 1;

// Each test fills player_record, queues an answer, scripts the clicks the chooser or picker will
// take, and then runs companion_visit_screen to its end. Results are read back from player_record
// and from the lines of the dialog transcript.
class CompanionVisitTest : public InfoTest {
  protected:
    static constexpr s32 CHOOSER = 938; // the picture only the person chooser draws
    const Step CHOOSE = {200, 270};     // the choose label
    const Step COLUMN0 = {529, 200};    // the gift picker's first column
    void SetUp() override {
        InfoTest::SetUp();
        // An entry of item -1 with count 0 is an empty slot. The test with nothing to give relies
        // on starting from this state.
        for (InventoryEntry& e : player_record.inventory) e = {-1, 0};
        player_record.social_aptitude = 50; // no chance bonus on top of a gain
    }
    // Fills acquaintance slots from 0 in the order given, which is the order the chooser's arrows
    // follow. Affection is indexed by person, not by slot. Slots beyond the list keep what they
    // held.
    static void meet(const std::vector<s32>& people, s32 affection) {
        for (size_t i = 0; i < people.size(); ++i) {
            player_record.acquaintances[i] = people[i];
            player_record.affection[people[i]] = affection;
        }
    }
    // Gives the count of the first entry with this item, or 0 when there is none; a second entry
    // of the same item would not be added.
    static s32 held(s32 item) {
        for (const InventoryEntry& e : player_record.inventory)
            if (e.item == item) return e.count;
        return 0;
    }
    // Compares whole lines, so an expected value of 43 is not met by a line ending in 430.
    static size_t count_lines(const std::string& line) {
        const std::vector<std::string> lines = dialog_lines();
        return size_t(std::count(lines.begin(), lines.end(), line));
    }
    // rfind with position 0 can match only at the start of the line, which makes this a plain
    // prefix test.
    static bool has_line_starting(const std::string& prefix) {
        const std::vector<std::string> lines = dialog_lines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    }
};

TEST_F(CompanionVisitTest, WithNobodyMetOnlyTheNoticeIsSaidAndTheVisitIsUsedUp) {
    // Set to 1 first, so that the 0 expected below shows the visit itself cleared it.
    hub_block.hub_menu_avail[7][6] = 1;
    const PlayerRecord before = player_record;
    dialog_answer(GIVE_GIFT);
    companion_visit_screen();
    EXPECT_EQ(count_lines("hub_say 1 -1 175 11387"), 1u);
    EXPECT_TRUE(has_line_starting("hub_choose 0 0 175 11388 11389"));
    EXPECT_EQ(count_lines("hub_say 1 0 175 11391"), 1u);
    EXPECT_EQ(count_lines("hub_say 1 0 175 11393"), 1u);
    // The prefix leaves the value out, so a logged affection of whatever size would fail here.
    EXPECT_FALSE(has_line_starting("log_number 433"));
    EXPECT_EQ(hub_block.hub_menu_avail[7][6], 0);
    EXPECT_EQ(hub_block.scene_backdrop, COMPANION_BACKDROP);
    EXPECT_TRUE(std::equal(std::begin(before.affection), std::end(before.affection),
                           std::begin(player_record.affection)));
}

TEST_F(CompanionVisitTest, ThePlayerMustChooseAPersonAndTheArrowsLeadThere) {
    meet({11, 84, 33}, 40);
    dialog_answer(KEEP_COMPANY);
    const Step next = {235, 349};
    // Two presses of the arrow lead from person 11 in slot 0 past 84 to 33 in slot 2. The step
    // between them must neither close the chooser nor move it, or the gain would not land on 33.
    script({next, {300, 200, 2} /* no way back */, next, CHOOSE}, CHOOSER);
    companion_visit_screen();
    EXPECT_TRUE(script_done());
    EXPECT_EQ(player_record.affection[33], 43);
    EXPECT_EQ(player_record.affection[11], 40);
    EXPECT_EQ(player_record.affection[84], 40);
    EXPECT_EQ(count_lines("log_number 433 43"), 1u);
    EXPECT_TRUE(drew_at(all(), 1033, 220, 145));
    EXPECT_TRUE(printed_at(all(), COMPANION_CHOOSE_TEXT, 192, 251));
}

TEST_F(CompanionVisitTest, KeepingCompanyGainsLessTheCloserThePersonIs) {
    struct Case {
        s32 affection, after;
    };
    // The gain drops at 60 and again at 70: 59 gains 3, 60 and 69 gain 2, 70 gains 1. At 100
    // nothing is added, yet the value is still logged.
    for (const Case& c : {Case{59, 62}, Case{60, 62}, Case{69, 71}, Case{70, 71}, Case{100, 100}}) {
        meet({84}, c.affection);
        dialog_answer(KEEP_COMPANY);
        script({CHOOSE}, CHOOSER);
        companion_visit_screen();
        EXPECT_EQ(player_record.affection[84], c.after) << c.affection;
        EXPECT_EQ(count_lines("log_number 433 " + std::to_string(c.after)), 1u) << c.affection;
        // Cases 59 and 60 both log 62, so without clearing, the second would count two lines
        // instead of one.
        dialog_transcript_clear();
    }
}

TEST_F(CompanionVisitTest, AGiftPleasesByThePersonsTaste) {
    struct Case {
        const char* what;
        s32 person, item, affection, after;
    };
    // A favourite adds 15, and does so even when it also lies in the liked range (20 to 35). A
    // liked item adds 5 at affection 50 but only 3 at 85. Anything else adds 0, though the piece
    // is still given away.
    const Case cases[] = {
        {"a favourite", 84, 951, 85, 100},
        {"a liked item, close already", 84, 949, 85, 88},
        {"a liked item", 84, 949, 50, 55},
        {"an item outside both", 84, 954, 50, 50},
        {"a favourite inside the liked range", 89, 1050, 20, 35},
        {"someone without preferences", 0, 951, 30, 30},
    };
    for (const Case& c : cases) {
        for (InventoryEntry& e : player_record.inventory) e = {-1, 0};
        // Two pieces are held so that giving one leaves 1; losing the whole entry would read as 0.
        player_record.inventory[0] = {c.item, 2};
        // A second item that must stay untouched, since only the first column is clicked.
        player_record.inventory[1] = {1250, 1};
        meet({c.person}, c.affection);
        dialog_answer(GIVE_GIFT);
        const size_t mark = all().size();
        script({CHOOSE, COLUMN0}, CHOOSER);
        companion_visit_screen();
        EXPECT_TRUE(script_done()) << c.what;
        EXPECT_EQ(player_record.affection[c.person], c.after) << c.what;
        EXPECT_EQ(held(c.item), 1) << c.what << ": one piece given";
        EXPECT_EQ(held(1250), 1) << c.what;
        EXPECT_EQ(count_lines("hub_say 1 0 175 11392"), 1u) << c.what;
        EXPECT_EQ(count_lines("log_number 433 " + std::to_string(c.after)), 1u) << c.what;
        // The picker is the item page's grid over the dashboard, without the tab row and the
        // kind caption.
        const std::vector<TranscriptEntry> seen = since(mark);
        EXPECT_TRUE(drew(seen, 915) && drew(seen, 911) && drew(seen, 929)) << c.what;
        EXPECT_TRUE(printed_at(seen, 5000 + c.item, 522, 147)) << c.what << ": hovered name";
        for (const s32 tab : {901, 902, 903, 904, 905}) EXPECT_FALSE(drew(seen, tab)) << c.what;
        // Looks for a print at the caption's position, not for a certain text, so a caption of
        // whatever wording would be caught.
        EXPECT_FALSE(std::any_of(seen.begin(), seen.end(), [](const TranscriptEntry& e) {
            return e.kind == TRANSCRIPT_PRINT && e.x == 460 && e.y == 284;
        })) << c.what;
        dialog_transcript_clear();
    }
}

TEST_F(CompanionVisitTest, AGiftVisitWithNothingToGiveKeepsCompany) {
    meet({84}, 50);
    dialog_answer(GIVE_GIFT);
    script({CHOOSE}, CHOOSER);
    companion_visit_screen();
    EXPECT_EQ(count_lines("hub_say 1 0 175 11394"), 1u);
    EXPECT_EQ(count_lines("hub_say 0 0 175 11395"), 1u);
    EXPECT_EQ(count_lines("hub_say 1 0 175 11392"), 0u);
    // With an empty inventory the gift choice falls back to keeping company, so 50 rises by that
    // rule's 3 to 53.
    EXPECT_EQ(player_record.affection[84], 53);
    EXPECT_EQ(count_lines("log_number 433 53"), 1u);
}

} // namespace
