// The hub's dialogue services over the dashboard: their layers, their transcript, their waits and
// choices with real input, and the travel and transition animations.
#include "game/hub_dialog.h"

#include "data/hub_block.h"
#include "engine/blit.h"
#include "engine/world_state.h"
#include "game/dashboard.h"
#include "platform/click_hold.h"
#include "tests/support/hub_fixture.h"

#include <algorithm>

namespace {

// Each test calls a hub dialogue or animation service directly and then reads what it left behind:
// transcript entries, the count of presents, virtual time and the backdrop.
class HubDialogTest : public HubTest {
  protected:
    void SetUp() override {
        HubTest::SetUp();
        // The transition tests need a known backdrop to see a change. 60400 also lies in the id
        // range that layer_lines() drops, so drawing it never disturbs an expected list.
        hub_block.scene_backdrop = 60400;
    }
    // The recorded entries other than the dashboard's own layers, as lines.
    static std::vector<std::string> layer_lines() {
        std::vector<std::string> lines;
        for (const TranscriptEntry& e : dialog_transcript()) {
            // Dialogue text is told from dashboard text only by its y: the four rows start at 377
            // and lie 24 apart. A text print at any other y is dropped, and so is each number
            // print.
            const bool dashboard_print =
                e.kind == TRANSCRIPT_PRINT_NUMBER || (e.kind == TRANSCRIPT_PRINT && e.y != 377 &&
                                                      e.y != 401 && e.y != 425 && e.y != 449);
            // The gap between 60321 and 60325 is deliberate: 60323 and 60324, drawn at 0, 328 with
            // the dialogue, must stay in the list.
            const bool dashboard_draw =
                e.kind == TRANSCRIPT_DRAW &&
                ((e.id >= 60300 && e.id <= 60321) || (e.id >= 60325 && e.id <= 60328) ||
                 (e.id >= 60400 && e.id <= 60427));
            // Entries that are neither prints nor draws pass through, which is why the expected
            // lists begin with the line of the call itself.
            if (!dashboard_print && !dashboard_draw) lines.push_back(dialog_describe(e));
        }
        return lines;
    }
    // Real-input mode with the next wait or choice answered by these clicks, in order.
    static void real_clicks(std::vector<std::pair<s32, s32>> clicks, s32 button = 1) {
        dialog_real_mode(DialogWaitAnswer::Click);
        // The clicks are captured by value because the callback runs during a later wait, when
        // this function's parameters are gone.
        dialog_real_input([clicks, button](const TranscriptEntry&) {
            for (const auto& [x, y] : clicks) dialog_timed_click(x, y, button);
        });
    }
};

TEST_F(HubDialogTest, SayDrawsItsLayersInOrderAndWaitsOnce) {
    dialog_record_draws(true);
    hub_say(1, 0, -1, 11840);
    // The order is portrait, box, text. The second argument gives the mirrored portrait at x 265
    // and the third the plain one at x 384, each as 62000 plus the number, so 175 below becomes
    // 62175. A value of -1 draws none.
    EXPECT_EQ(layer_lines(), (std::vector<std::string>{
                                 "hub_say 1 0 -1 11840",
                                 "draw 62000 265 172 flags " + std::to_string(BLIT_MIRROR),
                                 "draw 60324 0 328",
                                 "print 11840 9 377",
                             }));
    EXPECT_EQ(dialog_transcript().front().pages, 1);

    // Entering the mode again starts a fresh transcript, so the second list holds the second call
    // alone. Recording of draws is switched on again after it.
    dialog_transcript_mode();
    dialog_record_draws(true);
    hub_say(0, -1, 175, 500);
    EXPECT_EQ(layer_lines(), (std::vector<std::string>{"hub_say 0 -1 175 500", "draw 62175 384 172",
                                                       "draw 60323 0 328", "print 500 9 377"}));
}

TEST_F(HubDialogTest, PictureFormsPutThePictureUnderOrOverThePortraits) {
    dialog_record_draws(true);
    hub_say_pic(0, 10, 20, 70000, 3, -2, 600);
    // Here the picture comes before the portrait, so the portrait covers it. The -2 draws no
    // portrait, just as -1 does.
    EXPECT_EQ(layer_lines(),
              (std::vector<std::string>{"hub_say 0 3 -2 600 pic 70000 10 20", "draw 70000 10 20",
                                        "draw 62003 265 172 flags " + std::to_string(BLIT_MIRROR),
                                        "draw 60323 0 328", "print 600 9 377"}));
    dialog_transcript_mode();
    dialog_record_draws(true);
    dialog_answer(1);
    EXPECT_EQ(hub_choose_pic_over(1, -1, 4, 30, 40, 70001, 0, 7, 0, 0), 1);
    // The picture now follows both portrait and box, and only the option text lies above it.
    // Option 7 is in row 1, so it prints at 377 + 24 = 401.
    EXPECT_EQ(layer_lines(),
              (std::vector<std::string>{"hub_choose 1 -1 4 0 7 0 0 over 70001 30 40 -> 1",
                                        "draw 62004 384 172", "draw 60324 0 328",
                                        "draw 70001 30 40", "print 7 9 401"}));
}

TEST_F(HubDialogTest, ShowPresentsNothingAndWaitsForNothing) {
    const u64 presents = harness_presents();
    hub_show(0, 0, 1, 11384);
    EXPECT_EQ(harness_presents(), presents);
    EXPECT_EQ(dialog_lines(), (std::vector<std::string>{"hub_show 0 0 1 11384"}));
}

TEST_F(HubDialogTest, ARightClickEndsTheWaitAKeyDoesNot) {
    dialog_real_mode();
    u64 click_due = 0;
    dialog_real_input([&click_due](const TranscriptEntry& e) {
        EXPECT_TRUE(e.mouse_only);
        // The key goes in at once and the click is due 500 ms later, so a wait ended by the key
        // would return before click_due.
        harness_key(DIALOG_KEY_SPACE);
        click_due = harness_elapsed_ms() + 500;
        harness_click(320, 240, 2, at_time(click_due));
    });
    hub_say(0, 0, -1, 11840);
    EXPECT_GE(harness_elapsed_ms(), click_due) << "the key ended the wait";

    // With no answer queued the hub's wait takes a click even when the mode's default is a key.
    dialog_real_mode(DialogWaitAnswer::Key);
    hub_say(0, 0, -1, 11841);
    // Only the second say is listed, since setting the real mode again cleared the first.
    EXPECT_EQ(dialog_lines(), (std::vector<std::string>{"hub_say 0 0 -1 11841"}));
}

// The band spans x 9..608 and y 377..473 with its edges included, in rows of 24 pixels. For
// example, y 437 is 60 below the top and falls in row 2, while y 413 is 36 below and falls in row
// 1.
TEST_F(HubDialogTest, ChoiceClicksOnlyCountOnPresentRowsInsideTheBand) {
    struct Case {
        std::vector<std::pair<s32, s32>> clicks;
        s32 chosen;
    };
    // Options: rows 0, 2 and 3 present, row 1 absent (0). The last click of each case answers.
    const Case cases[] = {
        {{{8, 437}, {609, 437}, {300, 437}}, 2}, // beside the band: nothing, then row 2
        {{{300, 413}, {300, 460}}, 3},           // the absent row: nothing
        {{{300, 401}}, 0},                       // the shared edge belongs to row 0
        {{{300, 425}}, 2},                       // row 1 is absent, so its lower edge goes to row 2
        {{{9, 377}}, 0},
        {{{608, 473}}, 3},
        {{{300, 376}, {300, 474}, {300, 380}}, 0}, // above and below the rows: nothing
    };
    for (const Case& c : cases) {
        real_clicks(c.clicks);
        EXPECT_EQ(hub_choose(0, 0, -1, 21, 0, 23, 24), c.chosen)
            << c.clicks.front().first << ", " << c.clicks.front().second;
        EXPECT_EQ(dialog_lines().back(),
                  "hub_choose 0 0 -1 21 0 23 24 -> " + std::to_string(c.chosen));
    }
    // A right click does not choose.
    dialog_real_mode(DialogWaitAnswer::Click);
    dialog_real_input([](const TranscriptEntry&) {
        // This lies in row 0, so a right click that counted would return 0 instead of the 3 of the
        // left click after it.
        dialog_timed_click(300, 389, 2);
        dialog_timed_click(300, 461, 1);
    });
    EXPECT_EQ(hub_choose(0, 0, -1, 21, 0, 23, 24), 3);
}

TEST_F(HubDialogTest, WaitsAndChoicesTakeATapWhoseReleaseComesWithThePress) {
    const auto tap = [](s32 x, s32 y) {
        // Press and release share one timestamp, so the button is never down for any span of time
        // between them.
        const u64 at = harness_elapsed_ms() + 50;
        harness_move(x, y, at_time(at));
        harness_button_down(1, at_time(at));
        harness_button_up(1, at_time(at));
    };
    dialog_real_mode(DialogWaitAnswer::Click);
    dialog_real_input([&tap](const TranscriptEntry&) { tap(320, 240); });
    // Each release waits for the game's next look at the buttons, at most the hold's limit.
    const auto spent = [] {
        // Time must pass the hold's limit before the pump, or a release still being held would
        // count as pending.
        harness_advance(CLICK_HOLD_LIMIT_MS);
        harness_pump();
        return harness_pending_input() == 0;
    };
    hub_say(0, 0, -1, 11840);
    EXPECT_TRUE(spent());
    dialog_real_input([&tap](const TranscriptEntry&) { tap(300, 437); });
    EXPECT_EQ(hub_choose(0, 0, -1, 21, 0, 23, 24), 2);
    EXPECT_TRUE(spent());
}

TEST_F(HubDialogTest, ChoiceByTheDriverAndWithoutOptions) {
    dialog_answer(2);
    EXPECT_EQ(hub_choose(1, 0, 168, 11, 12, 13, -5), 2);
    EXPECT_EQ(dialog_lines(), (std::vector<std::string>{"hub_choose 1 0 168 11 12 13 -5 -> 2"}));

    dialog_real_mode(DialogWaitAnswer::Click);
    // A queued answer serves in real mode as well: no click is scripted here, yet the choice
    // returns 1.
    dialog_answer(1);
    EXPECT_EQ(hub_choose(1, 0, 168, 11, 12, 0, 0), 1);

    // Nothing could be clicked: the choice shows once and goes on with 0.
    dialog_transcript_mode();
    const u64 presents = harness_presents();
    // Both 0 and -1 count as absent options.
    EXPECT_EQ(hub_choose(0, 0, -1, 0, -1, 0, 0), 0);
    EXPECT_EQ(harness_presents(), presents + 1);
}

TEST_F(HubDialogTest, SayLinesAddsOneLinePerClickAndSkipsAbsentOnes) {
    dialog_record_draws(true);
    hub_say_lines(0, 471, -3, 30);
    const auto& t = dialog_transcript();
    EXPECT_EQ(dialog_describe(t.front()), "hub_say_lines 0 471 -3 30");
    EXPECT_EQ(t.front().pages, 2);
    std::vector<std::string> prints;
    s64 portraits = 0;
    for (const TranscriptEntry& e : t) {
        // Rows start at 377, so this keeps the spoken lines and leaves out prints higher up.
        if (e.kind == TRANSCRIPT_PRINT && e.y >= 377) prints.push_back(dialog_describe(e));
        if (e.kind == TRANSCRIPT_DRAW && e.id == 62001) {
            EXPECT_EQ(e.x, 265);
            EXPECT_EQ(u32(e.number), BLIT_MIRROR);
            ++portraits;
        }
    }
    // The second page prints 471 again and adds 30. Skipped lines keep their rows free: 471 has
    // index 1 and stands at 401, 30 has index 3 and stands at 377 + 72 = 449.
    EXPECT_EQ(prints,
              (std::vector<std::string>{"print 471 9 401", "print 471 9 401", "print 30 9 449"}));
    EXPECT_EQ(portraits, 1) << "only a line of 470..479 brings the portrait";

    // Real input: each line waits for its own click.
    real_clicks({{100, 100}});
    dialog_real_input([](const TranscriptEntry&) { harness_click(100, 100, 2); });
    hub_say_lines(5, 0, 0, 6);
    EXPECT_EQ(dialog_transcript().front().pages, 2);
}

TEST_F(HubDialogTest, TransitionsPlayTheirFramesAndSetTheBackdrop) {
    struct Case {
        s32 kind, backdrop;
    };
    for (const Case c :
         {Case{0, 60407}, Case{1, 60421}, Case{2, 60422}, Case{3, 60425}, Case{4, 60424},
          Case{5, 60427}, Case{6, 60421}, Case{7, 60423}, Case{8, 60400}, Case{-1, 60400}}) {
        // Without this reset a kind that leaves the backdrop alone, such as -1, would show the
        // previous case's value.
        hub_block.scene_backdrop = 60400;
        dialog_transcript_mode();
        dialog_record_draws(true);
        const u64 start = harness_elapsed_ms(), presents = harness_presents();
        hub_transition(c.kind);
        EXPECT_EQ(hub_block.scene_backdrop, c.backdrop) << c.kind;
        EXPECT_EQ(harness_presents(), presents + 12);
        // Twelve frames of at least 200 ms each make 2400 ms of virtual time.
        EXPECT_GE(harness_elapsed_ms() - start, 12u * 200u);
        std::vector<s32> frames;
        for (const TranscriptEntry& e : dialog_transcript())
            if (e.kind == TRANSCRIPT_DRAW && e.x == 212 && e.y == 112) frames.push_back(e.id);
        // The six pictures play twice, which accounts for the twelve presents.
        EXPECT_EQ(frames, (std::vector<s32>{61150, 61151, 61152, 61153, 61154, 61155, 61150, 61151,
                                            61152, 61153, 61154, 61155}));
    }
}

TEST_F(HubDialogTest, ShortTransitionShowsNothingWhileAFieldLoopRuns) {
    world_state.field_active = 1;
    const u64 presents = harness_presents();
    hub_transition_short();
    EXPECT_EQ(harness_presents(), presents);
    EXPECT_TRUE(dialog_lines().empty());

    world_state.field_active = 0;
    dialog_record_draws(true);
    hub_transition_short();
    // The count was taken before the first call, which added nothing, so all four presents belong
    // to this one.
    EXPECT_EQ(harness_presents(), presents + 4);
    std::vector<s32> frames;
    for (const TranscriptEntry& e : dialog_transcript())
        if (e.kind == TRANSCRIPT_DRAW && e.x == 212 && e.y == 112) frames.push_back(e.id);
    EXPECT_EQ(frames, (std::vector<s32>{61156, 61157, 61156, 61157}));
    EXPECT_EQ(dialog_lines().front(), "hub_transition_short");
}

TEST_F(HubDialogTest, TravelWalksTheFigureAcrossTheRoad) {
    dialog_record_draws(true);
    const u64 presents = harness_presents();
    hub_travel();
    EXPECT_EQ(harness_presents(), presents + 24);
    std::vector<std::string> figure;
    s64 roads = 0, backdrops = 0;
    for (const TranscriptEntry& e : dialog_transcript()) {
        if (e.kind != TRANSCRIPT_DRAW) continue;
        if (e.id >= 60391 && e.id <= 60394) figure.push_back(dialog_describe(e));
        // The comparison adds 1 for a match and 0 otherwise; a road drawn at another position is
        // not counted.
        roads += e.id == 60390 && e.x == 149 && e.y == 126;
        backdrops += e.id == 60400;
    }
    // This must stop the test on failure, because the lines below index into the list.
    ASSERT_EQ(figure.size(), 24u);
    EXPECT_EQ(figure.front(), "draw 60391 500 208");
    // The figure moves 15 pixels left per frame: 500 - 5 * 15 = 425 here, and 500 - 23 * 15 = 155
    // in the last frame. The pictures fit a cycle of four: 5 mod 4 is 1, giving 60392, and 23 mod
    // 4 is 3, giving 60394.
    EXPECT_EQ(figure[5], "draw 60392 425 208");
    EXPECT_EQ(figure.back(), "draw 60394 155 208");
    EXPECT_EQ(roads, 24);
    // 60400 is the backdrop that SetUp() chose, so the travel frames must not draw the current
    // scene.
    EXPECT_EQ(backdrops, 0);
}

} // namespace
