// The five recruitable fighters on the script harness: the idle cycles with their wraps, the
// offer from affection 100 on, a refused or declined join that keeps the figure, and a member of
// the party who is not joined a second time.
#include "engine/world/object.h"
#include "game/party.h"
#include "game/player.h"
#include "scripts/openworld/recruits.h"
#include "tests/support/frames_shown.h"
#include "tests/support/script_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using Party = std::array<s32, PLAYER_PARTY>;

// One row of the table that reset() turns into harness objects; the tests then click an object or
// fire its timer by its obj number. The person number indexes player_record.affection and is what
// a join writes into the party, while the expected boxes carry it plus 1000, so 38 speaks as 1038.
// A negative frame is a mirrored one, whose cycle counts downwards.
struct Fighter {
    s32 obj, slot, person, map, x, y, frame;
};
constexpr Fighter FIGHTERS[] = {
    {2450, 1750, 38, 140, 1468, 240, -9220}, {2451, 1751, 83, 80, 467, 706, 8284},
    {2452, 1752, 84, 200, 1344, 1245, 8302}, {2453, 1753, 51, 10, 2280, 600, 9200},
    {2454, 1754, 50, 240, 415, 485, 9244},
};
// -1 marks an empty place. Place 0 stays -1 even in the full parties below, so the first join
// lands in place 1.
constexpr Party NO_PARTY{-1, -1, -1, -1, -1};

// Copies the raw array of the record into a std::array, so that a whole party is compared, and
// printed on failure, as one value.
Party party() {
    Party p{};
    std::copy_n(player_record.party, PLAYER_PARTY, p.begin());
    return p;
}

class Recruits : public ScriptTest {
  protected:
    void SetUp() override {
        ScriptTest::SetUp();
        sh_register_all();
        reset();
    }
    // Runs again before each offer case, because a join leaves its figure inactive: 2454 joins in
    // one case and must stand there again for the next.
    static void reset() {
        sh_new_player();
        for (const Fighter& f : FIGHTERS)
            sh_object(f.obj, {.map = f.map,
                              .x = f.x,
                              .y = f.y,
                              .frame = f.frame,
                              .slot = f.slot,
                              .layer = 3,
                              .var_a = 0,
                              .var_b = 0,
                              .timer = 8,
                              .anymap = true,
                              .click = true,
                              .cursor = 13,
                              .active = true});
        // Cleared last, so that nothing logged during the setup counts among a test's lines.
        sh_clear_lines();
        sh_clear_calls();
    }
};

// The logged form of the first question: answer 0 picks 26662 and joins, answer 1 picks 26663 and
// declines.
std::string offer(s32 answer) {
    return "choose 3 1000 26662 26663 -> " + std::to_string(answer);
}

TEST_F(Recruits, TheOfferComesAtFullAffectionAndOnlyAJoinTakesTheFigureAway) {
    // The options after "3 1000" follow the party's places, so the answer is the place to free: 2
    // picks 1006 and puts the newcomer where 6 stood. Answer 5, behind the last place, keeps the
    // party as it is.
    const std::string full_party_choice = "choose 3 1000 -1 1005 1006 1007 1008 26472 -> ";
    struct Case {
        const char* name;
        s32 obj, person, affection;
        Party before;
        std::initializer_list<s32> answers;
        Lines said;
        Party after;
        bool stays;
    };
    const Case cases[] = {
        {"affection 99", 2450, 38, 99, NO_PARTY, {}, {sh_box(2, 1038, 26660)}, NO_PARTY, true},
        {"affection 100, joins",
         2451,
         83,
         100,
         NO_PARTY,
         {0},
         {sh_box(2, 1083, 26661), offer(0)},
         {-1, 83, -1, -1, -1},
         false},
        {"affection 100, not now",
         2452,
         84,
         100,
         NO_PARTY,
         {1},
         {sh_box(2, 1084, 26661), offer(1)},
         NO_PARTY,
         true},
        {"a full party kept",
         2453,
         51,
         100,
         {-1, 5, 6, 7, 8},
         {0, 5},
         {sh_box(2, 1051, 26661), offer(0), sh_box(0, 1051, PARTY_FULL_TEXT),
          full_party_choice + "5"},
         {-1, 5, 6, 7, 8},
         true},
        {"a full party, one sent away",
         2454,
         50,
         100,
         {-1, 5, 6, 7, 8},
         {0, 2},
         {sh_box(2, 1050, 26661), offer(0), sh_box(0, 1050, PARTY_FULL_TEXT),
          full_party_choice + "2"},
         {-1, 5, 50, 7, 8},
         false},
        {"a member already: its ordinary line, no second entry",
         2454,
         50,
         100,
         {-1, 50, -1, -1, -1},
         {},
         {sh_box(2, 1050, 26660)},
         {-1, 50, -1, -1, -1},
         true},
    };
    for (const Case& c : cases) {
        reset();
        player_record.affection[c.person] = c.affection;
        std::copy(c.before.begin(), c.before.end(), player_record.party);
        // The whole list of lines is compared, so a question too many fails as well as a missing
        // one.
        EXPECT_EQ(sh_click(c.obj, c.answers), c.said) << c.name;
        EXPECT_EQ(party(), c.after) << c.name;
        EXPECT_EQ(attr_get(c.obj, ATTR_ACTIVE), c.stays ? 1 : 0) << c.name;
        EXPECT_EQ(attr_get(c.obj, ATTR_VAR_A), 0) << c.name;
    }

    // A joined fighter sent away for another stands at its place again and is asked anew.
    reset();
    player_record.affection[38] = 100;
    player_record.affection[50] = 100;
    std::copy(NO_PARTY.begin(), NO_PARTY.end(), player_record.party);
    sh_click(2450, {0});
    // Without this first join, the return checked below would prove nothing.
    ASSERT_EQ(attr_get(2450, ATTR_ACTIVE), 0);
    // Fills places 2 to 4 with 7, 8 and 9 behind person 38 in place 1, so the next recruit meets a
    // full party and answer 1 sends 38 away.
    for (s32 i = 2; i < PLAYER_PARTY; ++i) player_record.party[i] = 5 + i;
    sh_click(2454, {0, 1});
    EXPECT_EQ(party(), (Party{-1, 50, 7, 8, 9}));
    EXPECT_EQ(attr_get(2450, ATTR_ACTIVE), 1);
    // The affection is still 100, so the returned figure opens with 26661 and the offer, not with
    // its ordinary line.
    EXPECT_EQ(sh_click(2450, {1}), (Lines{sh_box(2, 1038, 26661), offer(1)}));
}

TEST_F(Recruits, TheIdleCyclesWrapPastTheirLastFrameWithARest) {
    struct Case {
        const char* name;
        s32 obj, frame, draw; // draw -1: none is made
        s32 frame_after, timer_after;
    };
    // A step moves the frame by 2 away from zero and sets the timer to 5. A wrap sets it to 50
    // plus the draw: 7 gives 57, 49 gives 99.
    const Case cases[] = {
        {"a step", 2451, 8298, -1, 8300, 5},
        {"past 8300: back to 8284", 2451, 8300, 7, 8284, 57},
        {"past 9266: back to 9244", 2454, 9266, 49, 9244, 99},
        {"mirrored: a step down", 2450, -9240, -1, -9242, 5},
        {"mirrored: below -9242 back to -9220", 2450, -9242, 0, -9220, 50},
    };
    for (const Case& c : cases) {
        obj_set_frame(c.obj, c.frame);
        if (c.draw >= 0) sh_rand({c.draw});
        sh_fire(c.obj, TRIG_TIMER);
        EXPECT_EQ(obj_get_frame(c.obj), c.frame_after) << c.name;
        EXPECT_EQ(attr_get(c.obj, ATTR_TIMER), c.timer_after) << c.name;
        // A queued draw left over would mean that the wrap never asked for its rest.
        EXPECT_EQ(sh_rand_left(), 0u) << c.name;
    }
    EXPECT_EQ(sh_talk_lines(), Lines{});
}

TEST(RecruitsPlaceholders, EveryFrameAndPictureHasAnImage) {
    const FramesShown shown = frames_shown(recruits_frames);
    // An empty visit would also report no missing image, so the count must be above zero.
    EXPECT_GT(shown.count, 0u);
    EXPECT_EQ(shown.missing, std::vector<s32>{});
}

} // namespace
