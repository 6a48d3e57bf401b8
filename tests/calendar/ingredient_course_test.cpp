// The ingredient course of place 1.4: the spot points and their quiz, the drill, the gate, the
// symbol lessons and tests played headless with clicks planned from each screen's own state, the
// candidate recipes, and the fourteen handlers with forced draws.
#include "calendar/calendar_run.h"
#include "calendar/frame.h"
#include "calendar/ingredient_course.h"
#include "calendar/opening_screens.h"
#include "data/item_tables.h"
#include "engine/dialog.h"
#include "engine/kanji_print.h"
#include "engine/transcript.h"
#include "game/adjust.h"
#include "game/growth.h"
#include "game/inventory.h"
#include "game/player.h"
#include "platform/harness.h"
#include "tests/calendar/cal_checks.h"
#include "tests/calendar/text_runs.h"
#include "tests/support/calendar_fixture.h"
#include "tests/support/mg_checks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <functional>
#include <vector>

namespace {

// A point far from point `asked`.
s32 wrong_point(s32 asked) {
    // The result differs from `asked` in both cases: 14 stands in for the points 0 to 13, and 0
    // stands in when 14 itself is asked.
    return asked == 14 ? 0 : 14;
}

// Plays the screens without a user: the hook set in SetUp runs at each presented frame, reads the
// quiz or symbol state and plans one click, taking the answer from the front of a queue. A case
// therefore queues its answers before it calls the code that opens a screen.
class IngredientCourseTest : public CalendarHandlerTest {
  protected:
    void SetUp() override {
        CalendarHandlerTest::SetUp();
        // The step toward the training ground pending: the gate stays silent unless a case
        // says otherwise.
        hub_block.place_events[1][6][0] = {99, 1};
        // Starts at 1 so that a case can see the place being closed, by the gate or by the
        // farewell, as a change to 0.
        hub_block.hub_third_avail[4][1] = 1;
        // Answers each screen from its own state, one click at a time.
        harness_on_present([this](const u16*, u64) {
            // A click planned earlier has not been consumed yet. Going on would pop a second
            // answer for the same question and shift all later ones.
            if (harness_pending_input() != 0) return;
            const SpotQuizState& q = calendar_run.spot_quiz_state;
            // The quiz is waiting for a click: a point is asked, none is hit yet, and at least one
            // frame has been counted.
            if (q.asked >= 0 && q.hit < 0 && q.frames > 0) {
                // Misses are spent before the queued answer, so with `misses` at 2 the first two
                // clicks land off the points and the third one answers.
                if (misses > 0) {
                    --misses;
                    harness_click(20, 20);
                    return;
                }
                // An unplanned question fails at once here; without a click the quiz would go on
                // waiting for a hit.
                if (spot_answers.empty()) throw std::runtime_error("spot quiz with no answer");
                const bool right = spot_answers.front();
                spot_answers.pop_front();
                const PicturePoint p = PICTURE_POINTS[right ? q.asked : wrong_point(q.asked)];
                // Sampled while the quiz is still open, since the cursor has changed again by the
                // time spot_quiz returns.
                spot_cursor = s32(world_state.cursor_id);
                harness_click(p.x, p.y);
                return;
            }
            const SymbolScreenState& s = calendar_run.symbol_screen_state;
            // The click at x 600 lies to the right of the symbol boxes, which end at 494, so it
            // moves the screen on without choosing a symbol.
            if (s.up == 2) harness_click(600, 20);
            if (s.up == 1) {
                if (symbol_answers.empty()) throw std::runtime_error("question with no answer");
                const bool right = symbol_answers.front();
                symbol_answers.pop_front();
                // A wrong answer takes the box after the right one and wraps round at the end:
                // with seven choices, right_at 4 gives box 5 and right_at 6 gives box 0.
                const s32 box = right ? s.right_at : (s.right_at + 1) % SYMBOL_CHOICES;
                // The middle of the box: box 0 is clicked at x 169 and box 6 at x 469, clear of
                // the edges that neighbouring boxes share.
                harness_click(144 + 50 * box + 25, 150);
            }
        });
    }
    void TearDown() override {
        // The hook captures `this`, so it has to go before the fixture does; a later frame would
        // otherwise call into a destroyed object.
        harness_on_present(nullptr);
        CalendarHandlerTest::TearDown();
    }
    static s32 on(s32 k) { return hub_block.place_events[1][4][k].on; }
    static void set(s32 k, s32 v) { hub_block.place_events[1][4][k].on = v; }
    // The named fields come first because their failures print values. The memcmp then covers the
    // whole record, any padding included, so a change the case did not list fails as well.
    static void expect_record(const PlayerRecord& want) {
        EXPECT_EQ(player_record.skill[14], want.skill[14]);
        EXPECT_EQ(player_record.skill_exp[14], want.skill_exp[14]);
        EXPECT_EQ(player_record.mood, want.mood);
        EXPECT_EQ(std::memcmp(&player_record, &want, sizeof want), 0) << "another field changed";
    }

    // One entry per question, front first. An entry left over would answer the first question of
    // the next case, so queue exactly as many as will be asked.
    std::deque<bool> spot_answers, symbol_answers;
    s32 misses = 0;
    s32 spot_cursor = -1;
};

// The symbol of the item an ingredient needs.
std::vector<s32> recipe_symbols(s32 recipe) {
    std::vector<s32> v;
    const ConsumableEntry* c = consumable_for(CONSUMABLE_FIRST + recipe);
    // The list ends at the first negative item or at INGREDIENT_COUNT, and a recipe without a
    // table entry gives an empty list. Symbols are item numbers less 1200, so item 1203 is symbol
    // 3.
    for (s32 k = 0; c != nullptr && k < INGREDIENT_COUNT && c->ingredients[k].item >= 0; ++k)
        v.push_back(c->ingredients[k].item - 1200);
    return v;
}

// The draws of one question: position p, a taken symbol drawn again, then six free ones.
std::vector<s32> question_draws(s32 right, s32 p) {
    // The right symbol is queued again as the first wrong candidate, to prove that a taken symbol
    // is rejected and redrawn. For right 2 at position 4 the result is 4, 2, 0, 1, 3, 4, 5, 6: the
    // position, the rejected repeat and six accepted symbols.
    std::vector<s32> d = {p, right};
    for (s32 v = 0, n = 0; n < SYMBOL_CHOICES - 1; ++v)
        if (v != right) {
            d.push_back(v);
            ++n;
        }
    return d;
}

} // namespace

TEST_F(IngredientCourseTest, SpotQuizEndsOnlyOnAPointAndJudgesTheFirstHit) {
    // Points hit within 4 px in x and in y; the first in index order wins where two overlap.
    const struct {
        s32 x, y, point;
    } hits[] = {{323, 161, 0},  {327, 165, 0},  {328, 161, -1}, {323, 168, 1},
                {323, 207, 4},  {323, 212, 5},  {297, 329, 14}, {293, 325, 14},
                {292, 329, -1}, {323, 229, 15}, {10, 10, -1}};
    // The limit of 4 px is inclusive: x 327 still hits point 0 and 328 hits nothing; on the other
    // side x 293 still hits point 14 and 292 does not.
    for (const auto& h : hits) EXPECT_EQ(spot_point_at(h.x, h.y), h.point) << h.x << "," << h.y;

    // Two clicks off every point are ignored; then the asked point, or another.
    dialog_record_draws(true);
    const struct {
        s32 asked;
        bool right;
        s32 result;
    } cases[] = {{8, true, 1}, {8, false, 0}, {14, false, 0}, {2, true, 1}};
    for (const auto& c : cases) {
        misses = 2;
        spot_answers = {c.right};
        EXPECT_EQ(spot_quiz(c.asked), c.result);
        // `hit` keeps the index of the point that was clicked, also when it is the wrong one;
        // asked 14 and answered wrong leaves 0 here.
        EXPECT_EQ(calendar_run.spot_quiz_state.hit, c.right ? c.asked : wrong_point(c.asked));
        // The hook plans at most one click per frame, so two misses and the hit need at least
        // three frames.
        EXPECT_GE(calendar_run.spot_quiz_state.frames, 3u);
        EXPECT_EQ(spot_cursor, 1);
        // The quiz shows cursor 1 while it is open and must leave cursor 0 behind.
        const u32 cursor = world_state.cursor_id;
        EXPECT_EQ(cursor, 0u);
    }
    for (const TranscriptEntry& d : dialog_draws()) {
        EXPECT_EQ(d.id, 60063);
        EXPECT_EQ(d.x, 169);
        EXPECT_EQ(d.y, 141);
    }
}

TEST_F(IngredientCourseTest, DrillStopsAtTheFirstWrongAnswerOrPaysTheFourth) {
    struct Case {
        // An initializer_list does not own its values. They live as long as `cases` because Case
        // is an aggregate filled in place; giving Case a constructor would leave this member
        // dangling.
        std::initializer_list<s32> draws;
        std::deque<bool> answers;
        // In text_runs a negative number ends a run, so 55170, -55172 means 55170, 55171, 55172.
        std::vector<s32> texts;
        std::function<void()> effects;
    };
    // Each draw picks the asked point, and its question is text 12510 plus that point: draw 3
    // gives 12513 and draw 14 gives 12524. A right answer is followed by 55193, a wrong one by
    // 55190 to 55192 and the end of the drill.
    const Case cases[] = {
        {{3, 7, 0, 14},
         {true, true, true, true},
         text_join({text_runs({55170, -55172}),
                    {12513, 55193, 12517, 55193, 12510, 55193, 12524, 55193},
                    {55194, 55195}}),
         [] {
             // The reward grows by 50 with each right answer, 700 in all for the four. Mood and
             // affection change only once the fourth is right.
             skill_gain(14, 100);
             skill_gain(14, 150);
             skill_gain(14, 200);
             skill_gain(14, 250);
             player_record.mood = 0;
             player_record.mood_turns = 0;
             affection_add(149, 2);
         }},
        {{5, 9},
         {true, false},
         text_join({text_runs({55170, -55172}), {12515, 55193, 12519, 55190, 55191, 55192}}),
         [] {
             // The 100 earned by the first answer is kept although the second one is wrong.
             skill_gain(14, 100);
             mood_add(-1);
         }},
        {{14},
         {false},
         text_join({text_runs({55170, -55172}), {12524, 55190, 55191, 55192}}),
         [] { mood_add(-1); }},
    };
    for (const Case& c : cases) {
        // Both values start away from 0, so the reset after a full drill shows up in the record.
        player_record.mood = 2;
        player_record.mood_turns = 3;
        draws(c.draws);
        spot_answers = c.answers;
        // Has to be built after the starting values are set and before the drill runs, because it
        // describes the record as it stands now plus the effects.
        const PlayerRecord want = record_after(c.effects);
        const size_t m = mark();
        spot_drill();
        EXPECT_EQ(texts_from(m), c.texts);
        expect_record(want);
        // An empty queue shows that the drill drew one point per question and none after a wrong
        // answer.
        EXPECT_EQ(draws_left(), 0u);
    }
}

TEST_F(IngredientCourseTest, GateKeepsSilentWarnsOnceOrClosesThePlace) {
    struct Case {
        s32 pending; // 0 none, 1 place 1.4 entry 13, 2 pool B 3, 3 place 1.6 entry 0
        // `flag` is the value of entry 14: 0 before the warning, -1 once it has been given, and 0
        // again when the place closes.
        s32 skill15, flag;
        // 0 when the gate is silent, 2 when it warns, 1 when it closes the place.
        s32 result;
        std::vector<s32> texts;
        s32 flag_after;
        bool closed;
    };
    // A pending step silences the gate even at skill 80. With none pending, skill 15 decides: 49
    // warns once and is then silent, while 50 closes the place. An earlier warning shortens the
    // closing text to 12506 but does not prevent the closing.
    const Case cases[] = {
        {1, 80, 0, 0, {}, 0, false},
        {2, 80, 0, 0, {}, 0, false},
        {3, 10, 0, 0, {}, 0, false},
        {0, 49, 0, 2, text_runs({12500, -12504}), -1, false},
        {0, 49, -1, 0, {}, -1, false},
        {0, 50, 0, 1, text_join({text_runs({12500, -12503}), {12505}}), 0, true},
        {0, 90, -1, 1, {12506}, 0, true},
    };
    for (const Case& c : cases) {
        // With entries 0 to 12 on, the cases without a pending step still expect the gate to
        // speak, so these entries must not count as pending. They also make the clearing of
        // entries 0 and 3 visible.
        for (s32 k = 0; k < 14; ++k) set(k, 1);
        set(13, c.pending == 1 ? 1 : 0);
        hub_block.encounter_pool_b[3].on = c.pending == 2 ? 1 : 0;
        // Overrides the pending step from SetUp, which would otherwise silence the gate in all
        // cases.
        hub_block.place_events[1][6][0].on = c.pending == 3 ? 1 : 0;
        set(14, c.flag);
        hub_block.hub_third_avail[4][1] = 1;
        player_record.skill[15] = c.skill15;
        player_record.mood = 1;
        const size_t m = mark();
        EXPECT_EQ(course_gate(), c.result) << c.skill15;
        EXPECT_EQ(texts_from(m), c.texts);
        EXPECT_EQ(on(14), c.flag_after);
        EXPECT_EQ(on(3), c.closed ? 0 : 1);
        EXPECT_EQ(on(0), c.closed ? 0 : 1);
        EXPECT_EQ(hub_block.hub_third_avail[4][1], c.closed ? 0 : 1);
        // Speaking, whether to warn or to close, raises the mood from 1 to 2 and starts with the
        // music line; a silent gate leaves the mood alone.
        const bool spoke = !c.texts.empty();
        EXPECT_EQ(player_record.mood, spoke ? 2 : 1);
        const std::vector<std::string> lines = lines_from(m);
        if (spoke) {
            EXPECT_EQ(lines.front(), "music 10023 1");
        }
    }
}

TEST_F(IngredientCourseTest, SymbolLessonShowsEachSymbolOfItsRow) {
    // Row 2: symbols 5, 14, 16, 17 and 26, each framed in turn with its name and description.
    text_reveal_limit = 25;
    dialog_record_draws(true);
    // The 500 is paid once for the whole lesson, not per symbol.
    const PlayerRecord want = record_after([] { skill_gain(14, 500); });
    const size_t m = mark();
    symbol_lesson(2);
    EXPECT_EQ(texts_from(m), (std::vector<s32>{55210, 55211, 55214, 55216}));
    expect_record(want);
    // The lesson must give back the reveal limit that the case set before it.
    EXPECT_EQ(text_reveal_limit, 25);
    const s32 row[] = {5, 14, 16, 17, 26};
    std::vector<s32> frames, names;
    for (const TranscriptEntry& e : dialog_transcript()) {
        // Sorted by what was drawn and where: image 25295 is the frame, y 355 holds the name and y
        // 379 the description. Frames stand 50 px apart, starting at x 139.
        if (e.kind == TRANSCRIPT_DRAW && e.id == 25295) frames.push_back(e.x);
        if (e.kind == TRANSCRIPT_PRINT && e.y == 355) names.push_back(e.text[0]);
        if (e.kind == TRANSCRIPT_PRINT && e.y == 379) {
            // A description must come after a name. The assert also stops the case before back()
            // is called on an empty vector, which would be undefined.
            ASSERT_FALSE(names.empty());
            // Name and description share the symbol as offset: symbol 14 has name 6214 and
            // description 55284.
            EXPECT_EQ(e.text[0], names.back() - 6200 + 55270);
        }
    }
    EXPECT_EQ(frames, (std::vector<s32>{139, 189, 239, 289, 339}));
    std::vector<s32> want_names;
    for (s32 sym : row) want_names.push_back(6200 + sym);
    EXPECT_EQ(names, want_names);
    EXPECT_EQ(calendar_run.symbol_screen_state.frames, 5u);
}

TEST_F(IngredientCourseTest, SymbolTestAsksTheIngredientsOrThreeRandomSymbols) {
    const std::vector<s32> symbols = recipe_symbols(0);
    ASSERT_FALSE(symbols.empty());
    ASSERT_LE(symbols.size(), 5u);
    // Boxes include both edges and start 50 px apart, so box 0 covers x 144 to 194 and box 6
    // covers 444 to 494, all over y 117 to 184.
    EXPECT_EQ(symbol_box_at(144, 117), 0);
    EXPECT_EQ(symbol_box_at(194, 184), 0); // where boxes meet the lower wins
    EXPECT_EQ(symbol_box_at(195, 150), 1);
    EXPECT_EQ(symbol_box_at(494, 150), 6);
    EXPECT_EQ(symbol_box_at(495, 150), -1);
    EXPECT_EQ(symbol_box_at(300, 185), -1);
    EXPECT_EQ(symbol_box_at(300, 116), -1);

    // Every ingredient answered right: passed, 100 experience each.
    dialog_record_draws(true);
    for (size_t k = 0; k < symbols.size(); ++k) {
        // The right symbol moves one position on with each question, so a fixed position in the
        // test code would not pass.
        const std::vector<s32> d = question_draws(symbols[k], s32(k % 7));
        for (s32 v : d) draws({v});
        symbol_answers.push_back(true);
    }
    PlayerRecord want = record_after([&] {
        for (size_t k = 0; k < symbols.size(); ++k) skill_gain(14, 100);
    });
    EXPECT_EQ(symbol_test(0), 1);
    expect_record(want);
    EXPECT_EQ(draws_left(), 0u);
    // `question` ends at the number of questions passed, here one per ingredient.
    EXPECT_EQ(calendar_run.symbol_screen_state.question, s32(symbols.size()));
    // The asked name is the item's name text.
    bool asked_item = false;
    for (const TranscriptEntry& e : dialog_transcript())
        if (e.kind == TRANSCRIPT_PRINT && e.y == 379 && e.text[0] == 5000 + 1200 + symbols[0])
            asked_item = true;
    EXPECT_TRUE(asked_item);

    // The second question answered wrong: the right symbol framed red, line 55224, failed.
    if (symbols.size() >= 2) {
        dialog_record_draws(true);
        // Two questions are queued however many ingredients the recipe has, since the wrong second
        // answer must end the test.
        for (s32 k = 0; k < 2; ++k)
            for (s32 v : question_draws(symbols[size_t(k)], 4)) draws({v});
        symbol_answers = {true, false};
        want = record_after([] { skill_gain(14, 100); });
        EXPECT_EQ(symbol_test(0), 0);
        expect_record(want);
        bool framed = false, said = false;
        for (const TranscriptEntry& e : dialog_transcript()) {
            // The right symbol was put at position 4, so its frame is at 139 + 4 * 50 = 339. The
            // frame starts 5 px left of and above the box itself, which begins at 344, 117.
            if (e.kind == TRANSCRIPT_DRAW && e.id == 25294 && e.x == 139 + 200 && e.y == 112)
                framed = true;
            if (e.kind == TRANSCRIPT_PRINT && e.text[0] == 55224 && e.x == 89 && e.y == 403)
                said = true;
        }
        EXPECT_TRUE(framed);
        EXPECT_TRUE(said);
    }

    // Random mode: three questions; the right one from 0..36, the others from 0..37.
    for (s32 right : {36, 0, 12}) {
        // Random mode needs one draw more per question than recipe mode, where the ingredient list
        // supplies the right symbol.
        draws({right});
        // For right 12 this gives 6, 12, 0, 1, 2, 3, 4, 5. Replacing the repeat with 37, which is
        // accepted, makes seven wrong symbols, so the last one is dropped: 6, 37, 0, 1, 2, 3, 4.
        std::vector<s32> d = question_draws(right, 6);
        d[1] = 37; // symbol 37 may stand among the wrong ones: it takes position 0
        d.pop_back();
        for (s32 v : d) draws({v});
        symbol_answers.push_back(true);
    }
    EXPECT_EQ(symbol_test(-1), 1);
    EXPECT_EQ(calendar_run.symbol_screen_state.question, 3);
    EXPECT_EQ(calendar_run.symbol_screen_state.choice[0], 37);
    EXPECT_EQ(draws_left(), 0u);
}

TEST_F(IngredientCourseTest, CandidateRecipesFollowTheirOrderAndThresholds) {
    struct Case {
        // Known ids are 50 plus the recipe number, so 54 stands for recipe 4.
        std::vector<s32> known;
        s32 skill14;
        s32 recipe;
    };
    // The thresholds are strict: skill 40, 60, 80 and 90 still give -1 where one point more gives
    // the next recipe. Recipe 3 comes last despite its low number, and with all eight known the
    // result is -1 at skill 100 too.
    const Case cases[] = {
        {{}, 40, -1},
        {{}, 41, 0},
        {{50}, 41, 4},
        {{50, 54, 55}, 60, -1},
        {{50, 54, 55}, 61, 7},
        {{50, 54, 55, 57, 58, 59}, 80, -1},
        {{50, 54, 55, 57, 58, 59}, 81, 13},
        {{50, 54, 55, 57, 58, 59, 63}, 90, -1},
        {{50, 54, 55, 57, 58, 59, 63}, 91, 3},
        {{50, 54, 55, 57, 58, 59, 63, 53}, 100, -1},
    };
    for (const Case& c : cases) {
        // Forgets what the previous case taught, as a known recipe is passed over.
        for (auto& e : player_record.known[14]) e.id = -1;
        for (s32 id : c.known) known_add(14, id);
        player_record.skill[14] = c.skill14;
        EXPECT_EQ(course_recipe(), c.recipe) << c.skill14;
    }
}

TEST_F(IngredientCourseTest, ExcursionsRunTheirEventOrTheDrill) {
    struct Case {
        s32 slot, entry;
        // The first draw chooses between the slot's own event and the drill, and in a drill the
        // second is the asked point. Slot 69 still runs its event on 7 and drills on 8, where the
        // following 4 asks point 4.
        std::initializer_list<s32> draws;
        std::deque<bool> answers;
        std::vector<s32> texts;
        // 0 once the event has run, even if its question was answered wrong; 1 after a drill,
        // which leaves the event for another visit.
        s32 own_after;
        std::function<void()> effects;
        // For effects outside the player record, which expect_record cannot see; rows without such
        // effects leave it out.
        std::function<void()> check = [] {};
    };
    const std::vector<s32> out = {55196};
    const Case cases[] = {
        {69, 2, {0}, {false}, text_join({out, text_runs({11672, -11678}), {11639}}), 0, [] {}},
        {69,
         2,
         {7},
         {true},
         text_join(
             {out, text_runs({11672, -11677}), {11679, 11638}, text_runs({11680, -11685}), {214}}),
         0,
         [] { skill_gain(14, 500); }},
        {69,
         2,
         {8, 4},
         {false},
         text_join({text_runs({55170, -55172}), {12514, 55190, 55191, 55192}}),
         1,
         [] { mood_add(-1); }},
        {70, 3, {1}, {false}, text_join({out, text_runs({11690, -11696}), {11639}}), 0, [] {}},
        {70,
         3,
         {1},
         {true},
         text_join({out, text_runs({11690, -11695}), text_runs({11697, -11699}), {214}}),
         0,
         [] {
             // A right answer pays 500 and, in this slot, an item as well; a wrong one closes the
             // entry and leaves the record unchanged.
             skill_gain(14, 500);
             inv_add(1907, 1);
         }},
        {71,
         4,
         {2},
         {true},
         text_join({out, text_runs({11700, -11710})}),
         0,
         [] {},
         [] { EXPECT_EQ(hub_block.place_events[1][4][5].on, 1); }},
        {71,
         4,
         {2},
         {false},
         text_join({out, text_runs({11700, -11710})}),
         0,
         [] {},
         [] { EXPECT_EQ(hub_block.place_events[1][4][5].on, 0); }},
        {72,
         5,
         {3},
         {},
         text_join({out, text_runs({11711, -11716}), {234, 214}}),
         0,
         [] {
             // This event pays without asking anything. Its answer queue is empty, so a spot
             // question here would throw in the hook.
             inv_add(2066, 1);
             skill_gain(14, 500);
             player_record.mood = 0;
             player_record.mood_turns = 0;
         }},
        {73, 6, {4}, {false}, text_join({out, text_runs({11720, -11725}), {11639}}), 0, [] {}},
        {73,
         6,
         {5},
         {true},
         text_join({out, text_runs({11720, -11724}), text_runs({11726, -11729}), {214}}),
         0,
         [] {
             skill_gain(14, 500);
             inv_add(1881, 5);
         },
         [] { EXPECT_EQ(hub_block.encounter_pool_b[0].on, 0); }},
        {97,
         13,
         {7},
         {},
         text_runs({55750, -55765}),
         0,
         [] {},
         [] { EXPECT_EQ(hub_block.encounter_pool_b[3].on, 1); }},
        {97,
         13,
         {9, 0},
         {false},
         text_join({text_runs({55170, -55172}), {12510, 55190, 55191, 55192}}),
         1,
         [] { mood_add(-1); }},
    };
    for (const Case& c : cases) {
        set(c.entry, 1);
        set(5, 0);
        // Both pool entries start opposite to what the checks expect, so that slot 73 is seen to
        // close entry 0 and slot 97 to open entry 3.
        hub_block.encounter_pool_b[0].on = 1;
        hub_block.encounter_pool_b[3].on = 0;
        player_record.skill[14] = 30;
        player_record.mood = 2;
        draws(c.draws);
        spot_answers = c.answers;
        const PlayerRecord want = record_after(c.effects);
        const size_t m = mark();
        run_slot(c.slot);
        EXPECT_EQ(texts_from(m), c.texts) << c.slot;
        EXPECT_EQ(on(c.entry), c.own_after) << c.slot;
        expect_record(want);
        c.check();
        EXPECT_EQ(draws_left(), 0u);
        EXPECT_EQ(hub_block.scene_backdrop, 60421);
    }
}

TEST_F(IngredientCourseTest, IntroductionAndFirstLessonOpenTheCourse) {
    // Slot 067: the spot question decides the lines, the acquaintance bonus and the pool B entry.
    const struct {
        bool right;
        std::vector<s32> texts;
        // The pool B entry that must open: 8 after a right answer, 9 after a wrong one.
        s32 pool_b;
    } cases[] = {
        {true,
         text_join({{55100},
                    text_runs({55101, -55105}),
                    text_runs({55110, -55116}),
                    text_runs({55120, -55140})}),
         8},
        {false, text_join({{55100}, text_runs({55101, -55105}), text_runs({55150, -55164})}), 9},
    };
    for (const auto& c : cases) {
        player_record.skill[14] = 10;
        set(0, 1);
        set(1, 0);
        hub_block.encounter_pool_b[8].on = 0;
        hub_block.encounter_pool_b[9].on = 0;
        spot_answers = {c.right};
        const size_t m = mark();
        run_slot(67);
        EXPECT_EQ(texts_from(m), c.texts);
        // The introduction asks the fixed point 2, which is why no draw is queued for it.
        EXPECT_EQ(calendar_run.spot_quiz_state.asked, 2);
        EXPECT_EQ(on(0), 0);
        EXPECT_EQ(on(1), 1);
        EXPECT_EQ(hub_block.encounter_pool_b[c.pool_b].on, 1);
        // Pool A entry 2 and acquaintance 40 do not depend on the answer.
        EXPECT_EQ(hub_block.encounter_pool_a[2].on, 1);
        EXPECT_EQ(acquaint_has(40), 1);
    }

    // Slot 068: the first lesson opens nine entries at once.
    for (s32 k = 0; k < 14; ++k) set(k, 0);
    set(1, 1);
    player_record.skill[14] = 10;
    // The lesson also teaches entries 2 to 6 of list 14, besides the 500 experience.
    const PlayerRecord want = record_after([] {
        skill_gain(14, 500);
        for (s32 k = 2; k <= 6; ++k) known_add(14, k);
    });
    const size_t m = mark();
    run_slot(68);
    EXPECT_EQ(texts_from(m), text_join({text_runs({11640, -11655}), {214}}));
    expect_record(want);
    // Entry 1 has closed itself. Three entries stay shut for later steps: 5 opens with a right
    // answer in slot 71, 11 with the last of the four lessons, and 12 when recipe 3 is learned.
    std::vector<s32> open;
    for (s32 k = 0; k < 15; ++k)
        if (on(k) == 1) open.push_back(k);
    EXPECT_EQ(open, (std::vector<s32>{2, 3, 4, 6, 7, 8, 9, 10, 13}));
}

TEST_F(IngredientCourseTest, LessonsOpenTheTestWhoseLastRecipeOpensTheFarewell) {
    // The four lessons (entries 7-10, slots 061-064) close themselves; the test (entry 11) opens
    // with the last one done, whichever it is, and not before.
    const s32 orders[][4] = {{8, 9, 10, 7}, {9, 7, 10, 8}, {10, 8, 7, 9}, {7, 9, 8, 10}};
    for (const auto& order : orders) {
        for (s32 k = 7; k <= 10; ++k) set(k, 1);
        set(11, 0);
        const s32 last = order[3];
        for (const s32 lesson : order) {
            const size_t m = mark();
            // Entry and slot run in step: entry 8 is slot 62, and its third text is 55213.
            run_slot(61 + lesson - 7);
            const std::vector<s32> texts = texts_from(m);
            ASSERT_GT(texts.size(), 2u);
            EXPECT_EQ(texts[2], 55212 + lesson - 7);
            EXPECT_EQ(on(lesson), 0);
            if (lesson != last) {
                EXPECT_EQ(on(11), 0) << "the recipe test opened after lesson entry " << lesson
                                     << " with lesson entry " << last << " not yet taught";
            }
        }
        EXPECT_EQ(on(11), 1) << "the recipe test stayed closed after the last lesson, entry "
                             << last;
    }

    // Slot 065: (a) failed, (b) passed in random mode, (c) passed with a recipe; recipe 3 opens
    // the farewell.
    struct Case {
        std::vector<s32> known;
        s32 skill14;
        // The recipe the test is expected to ask, or -1 for random mode.
        s32 recipe;
        bool pass;
        std::vector<s32> after_test;
        s32 entry11, entry12;
    };
    const std::vector<s32> all_but_3 = {50, 54, 55, 57, 58, 59, 63};
    // A learned recipe is announced by text 55350 plus its number, so recipe 3 gives 55353.
    // Passing in random mode teaches nothing and shows 55227. The test entry stays open in all
    // cases but the one that teaches recipe 3.
    const Case cases[] = {
        {{}, 50, 0, false, {55225}, 1, 0},
        {{}, 50, 0, true, {55226, 55350, 55349}, 1, 0},
        {all_but_3, 95, 3, true, {55226, 55353, 55349}, 0, 1},
        {{}, 10, -1, true, {55227}, 1, 0},
    };
    for (const Case& c : cases) {
        for (auto& e : player_record.known[14]) e.id = -1;
        for (s32 id : c.known) known_add(14, id);
        player_record.skill[14] = c.skill14;
        set(11, 1);
        set(12, 0);
        const std::vector<s32> symbols =
            c.recipe >= 0 ? recipe_symbols(c.recipe) : std::vector<s32>{3, 4, 5};
        for (size_t k = 0; k < symbols.size(); ++k) {
            // In random mode the right symbol is itself drawn, ahead of the draws for its
            // question.
            if (c.recipe < 0) draws({symbols[k]});
            for (s32 v : question_draws(symbols[k], 0)) draws({v});
            // A failing case answers all questions but the last one right, so the failure comes
            // after some experience has been earned.
            symbol_answers.push_back(c.pass || k + 1 < symbols.size());
        }
        const PlayerRecord want = record_after([&] {
            // Counts one gain less when the case fails: three symbols give two gains. The 1 is
            // added to `k` and not taken from size(), which is unsigned and would wrap round for
            // an empty list.
            for (size_t k = 0; k + (c.pass ? 0 : 1) < symbols.size(); ++k) skill_gain(14, 100);
            if (c.pass && c.recipe >= 0) {
                known_add(14, 50 + c.recipe);
                skill_gain(14, 500);
            }
        });
        const size_t m = mark();
        run_slot(65);
        EXPECT_EQ(texts_from(m), text_join({text_runs({55220, -55222}), c.after_test})) << c.recipe;
        expect_record(want);
        EXPECT_EQ(on(11), c.entry11);
        EXPECT_EQ(on(12), c.entry12);
        EXPECT_EQ(draws_left(), 0u);
    }

    // Slot 066: the farewell closes the place.
    set(12, 1);
    const size_t m = mark();
    run_slot(66);
    EXPECT_EQ(texts_from(m), text_runs({55260, -55262}));
    EXPECT_EQ(on(12), 0);
    // The farewell clears the same availability entry as the gate does when it closes the place.
    EXPECT_EQ(hub_block.hub_third_avail[4][1], 0);
}
