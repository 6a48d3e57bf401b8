// The first year's story handlers run through the calendar table: the text ids shown and the state
// each branch changes, with fake battles and forced draws; the yearly visits with the music trial
// through its seam; the training aftermath; and the draw without repeats they use.
#include "calendar/first_year.h"
#include "calendar/frame.h"
#include "data/hub_block.h"
#include "data/roster.h"
#include "engine/gisk.h"
#include "engine/world_state.h"
#include "game/growth.h"
#include "game/inventory.h"
#include "game/player.h"
#include "game/titles.h"
#include "tests/calendar/first_year_fixture.h"
#include "tests/calendar/text_runs.h"
#include "tests/support/fakes.h"
#include "tools/arcbuild.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The count of the first entry that holds the item, or 0 when none does. The search stops at that
// entry, so an item spread over two entries would be reported only in part.
s32 item_count(s32 item) {
    for (const InventoryEntry& e : player_record.inventory)
        if (e.item == item) return e.count;
    return 0;
}

// SetUp and `fresh` both end in `start`, so a table case that calls `fresh` begins from exactly
// these values, and the expected numbers below are sums on top of them: fame 104 means a gain of
// 4, chivalry 47 a loss of 3.
class CalFirstYear : public CalFirstYearBase {
  protected:
    // Affection gains without the aptitude's random bonus, and a sound starting point.
    void start() override {
        PlayerRecord& p = player_record;
        p.social_aptitude = 50;
        p.chivalry = 50;
        p.fame = 100;
        p.money = 1000;
        p.mood = 1;
        p.mood_turns = 3;
        p.stamina = 800;
        p.sick_turns = 0;
        p.condition = 0;
        // The same base of 30 for these persons lets a test read a change straight from the
        // result, for example 35 as plus 5 and 25 as minus 5.
        for (s32 person : {75, 132, 146, 180, 200, 204, 205, 207, 40}) p.affection[person] = 30;
        // Clears flags 60 to 79, which hold the visitors' gift flags tested below (62 to 69) and
        // flag 78 of slot 39. Flags 19, 23 and 24 lie outside this range and are set by the tests
        // that need them.
        for (s32 f = 60; f < 80; f++) p.story_flags[f] = 0;
        // A marker rather than a real result: a handler that stores no turns leaves the 3
        // standing, as slot 25 does, while slots 38, 39 and 40 overwrite it with 1.
        hub_block.turns_consumed = 3;
    }
};

// ---- 025 ---------------------------------------------------------------------------------------

TEST_F(CalFirstYear, Slot025FightForTheStrangerByBranch) {
    // One run of slot 25: what is queued for the dialog, the fights and the random draws, then the
    // state expected after it. The numbers are final values, not changes.
    struct Case {
        const char* name;
        // A battle result of 1 is a win, 0 a loss and 2 the round limit. Two results mean two
        // fights, in the order of `fought`.
        std::vector<s32> answers, battles, draws;
        bool known_before; // the stranger is an acquaintance already
        std::vector<s32> texts;
        std::vector<s32> fought;
        // A first meeting is worth 51 more regard than a repeated one in each branch: 61 against
        // 10 when won, 56 against 5 when not won, 41 against -10 when declined. `pool_b16` is 1 in
        // the branches that help and 0 in those that decline.
        s32 affection, chivalry, fame, sick_turns, condition, pool_b16;
    };
    // A negative number closes the range opened by the number before it, so {60020, -60027} stands
    // for the eight ids 60020 to 60027.
    const std::vector<s32> help =
        text_join({text_runs({60020, -60027}), text_runs({60030, -60033})});
    const std::vector<s32> won = text_join({help, {60034}, text_runs({60040, -60046}), {231, 232}});
    // Shared by a loss and by the round limit, since this handler treats result 2 like result 0.
    // The summary id is left out because it depends on the draw.
    const std::vector<s32> not_won =
        text_join({help, {60050}, text_runs({60051, -60054}), {60060}, text_runs({60061, -60068})});
    // The declined cases expect this same list although one wins and the other loses the fight
    // against 20, so that result must not change the texts.
    const std::vector<s32> declined = text_join({text_runs({60020, -60027}),
                                                 text_runs({60070, -60073}),
                                                 text_runs({60061, -60062}),
                                                 text_runs({60075, -60079}),
                                                 {282}});
    // clang-format off
    const Case cases[] = {
        // name                   answers battles draws met  texts                    fought    180      chiv fame sick cond B16
        {"won, first meeting",    {0}, {1},    {},  false, won,                       {19},     30 + 61, 52, 104, 0, 0, 1},
        {"won, met before",       {0}, {1},    {},  true,  won,                       {19},     30 + 10, 52, 104, 0, 0, 1},
        // rand_below(4) = 3: five turns of illness and summary 473.
        {"lost",                  {0}, {0, 1}, {3}, false, text_join({not_won, {473}}),     {19, 20}, 30 + 56, 52, 100, 5, 5, 1},
        {"round limit, met before", {0}, {2, 0}, {0}, true, text_join({not_won, {470}}),    {19, 20}, 30 + 5,  52, 100, 2, 5, 1},
        {"declined",              {1}, {1},    {},  false, declined,                  {20},     30 + 41, 47, 100, 0, 0, 0},
        {"declined, met before",  {1}, {0},    {},  true,  declined,                  {20},     30 - 10, 47, 100, 0, 0, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        // The acquaintance must exist before the run, because the handler tells a first meeting
        // from a later one by it.
        if (c.known_before) acquaint_add(180, -1000); // met, the regard set below
        // Set after `acquaint_add`, whose own change of regard would otherwise move the base of 30
        // that the table's sums start from.
        player_record.affection[180] = 30;
        // One hit point, for the protagonist here and for 89 on the next line, makes the healing
        // at the end visible; at full health the checks below would pass without it.
        player_record.hp = 1;
        roster[89].hp = 1;
        dialog_answers(c.answers);
        // Results are queued one by one in the order of the fights. In the "lost" case the first
        // fight, 19, takes the 0 and the second, 20, takes the 1.
        for (s32 b : c.battles) battles({b});
        for (s32 d : c.draws) draws({d});
        const size_t m = mark();
        // The list of fights keeps growing over the cases, so its size before the run marks where
        // this case's own fights begin.
        const size_t fights = fought().size();
        run_slot(25);
        EXPECT_EQ(texts_from(m), c.texts);
        EXPECT_EQ(std::vector<s32>(fought().begin() + long(fights), fought().end()), c.fought);
        // A forced draw that was not consumed would mean the branch never asked for a random
        // number, and it would spill into the next case.
        EXPECT_EQ(draws_left(), 0u);
        const PlayerRecord& p = player_record;
        EXPECT_EQ(p.affection[180], c.affection);
        EXPECT_EQ(acquaint_has(180), 1);
        EXPECT_EQ(p.chivalry, c.chivalry);
        EXPECT_EQ(p.fame, c.fame);
        // The illness lasts the draw plus 2 turns: draw 3 gives 5 turns and summary 473, draw 0
        // gives 2 turns and summary 470.
        EXPECT_EQ(p.sick_turns, c.sick_turns);
        EXPECT_EQ(p.condition, c.condition);
        EXPECT_EQ(hub_block.encounter_pool_a[7].on, 0);
        EXPECT_EQ(hub_block.encounter_pool_b[16].on, c.pool_b16);
        EXPECT_EQ(hub_block.scene_backdrop, 60427);
        // Always healed at the end: the protagonist and 89.
        EXPECT_EQ(p.hp, p.hp_max);
        EXPECT_EQ(roster[89].hp, roster[89].hp_max);
        EXPECT_EQ(hub_block.turns_consumed, 3); // no turns stored
    }
}

// ---- 032 ---------------------------------------------------------------------------------------

TEST_F(CalFirstYear, Slot032TheCoinAloneDecidesTheRegard) {
    // `listen` 0 hears the speaker out and leads to a second choice and a coin; `listen` 1 ends
    // the scene early, with the same loss of regard as a coin of 1.
    struct Case {
        s32 listen, option, coin; // option and coin only when listening (listen 0)
        s32 line;                 // the option's line
        std::vector<s32> after;
        s32 affection;
    };
    // Each of the three options is run with both coin values. Coin 0 gives 35 and coin 1 gives 25
    // whichever option was taken; the option only changes which line is spoken, for example 15202
    // or 15205 for option 0.
    const Case cases[] = {
        {0, 0, 0, 15202, text_runs({60112, -60114}), 35},
        {0, 1, 0, 15204, text_runs({60112, -60114}), 35},
        {0, 2, 0, 15200, text_runs({60112, -60114}), 35},
        {0, 0, 1, 15205, {60111}, 25},
        {0, 1, 1, 15201, {60111}, 25},
        {0, 2, 1, 15203, {60111}, 25},
        {1, -1, -1, 0, text_runs({60120, -60121}), 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.listen << " " << c.option << " " << c.coin);
        fresh();
        // The part both answers share: 40601, the talk 40602 to 40606, and the two texts of the
        // first choice, 40611 and 40612.
        std::vector<s32> expect = text_join({{40601}, text_runs({40602, -40606}), {40611, 40612}});
        if (c.listen == 0) {
            answers({0, c.option});
            // Queued only in the listening branch. A coin queued for the other answer would stay
            // unused and fail the `draws_left` check.
            draws({c.coin});
            expect = text_join({expect, {40613, 15206, 15207, 15208, c.line}, c.after});
        } else {
            answers({1});
            expect = text_join({expect, c.after});
        }
        const size_t m = mark();
        run_slot(32);
        EXPECT_EQ(texts_from(m), expect);
        EXPECT_EQ(draws_left(), 0u);
        EXPECT_EQ(player_record.affection[180], c.affection);
        // Entry 16 is the one slot 25 switches on when the stranger is helped. After this handler
        // it is off and entry 17 is on, so the chain has moved one step.
        EXPECT_EQ(hub_block.encounter_pool_b[16].on, 0);
        EXPECT_EQ(hub_block.encounter_pool_b[17].on, 1);
        EXPECT_EQ(hub_block.scene_backdrop, 60423);
    }
}

// The table above compares text ids only. This run compares whole transcript lines, so a swap of
// the speakers 85 and 86, who take turns, would show here.
TEST_F(CalFirstYear, Slot032SpeakersOfTheRun) {
    answers({1});
    const size_t m = mark();
    run_slot(32);
    const std::vector<std::string> expect = {
        "hub_say 0 0 -1 40601",
        "hub_say 1 0 85 40602",
        "hub_say 1 0 86 40603",
        "hub_say 1 0 85 40604",
        "hub_say 1 0 86 40605",
        "hub_say 1 0 85 40606",
        "hub_choose 0 0 -1 40611 40612 0 0 -> 1",
        "hub_say 1 0 85 60120",
        "hub_say 1 0 85 60121",
    };
    std::vector<std::string> says;
    // The transcript also holds lines of other kinds, and these are dropped so that the comparison
    // stays with the hub's says and choices.
    for (const std::string& l : lines_from(m))
        if (l.starts_with("hub_")) says.push_back(l);
    EXPECT_EQ(says, expect);
}

// ---- 027 ---------------------------------------------------------------------------------------

TEST_F(CalFirstYear, Slot027TheTwoFriends) {
    // Both answers share these twelve texts, 15007 to 15018, and part after them.
    const std::vector<s32> opening = text_join({text_runs({15007, -15018})});
    {
        answers({0});
        const size_t m = mark();
        run_slot(27);
        EXPECT_EQ(texts_from(m),
                  text_join({opening, text_runs({15019, -15027}), text_runs({15033, -15035})}));
        const PlayerRecord& p = player_record;
        // Answer 0 costs 2 chivalry and moves the two friends apart: 207 rises by 30 and 205 falls
        // by 5. Answer 1 below gains 4 chivalry and raises them by 10 and 2.
        EXPECT_EQ(p.chivalry, 48);
        EXPECT_EQ(known_has(15, 0), 1);
        EXPECT_EQ(p.affection[207], 60);
        EXPECT_EQ(p.affection[205], 25);
        EXPECT_EQ(hub_block.turn_events_before[59], 136);
    }
    // Undoes the first answer, including the event it stored at turn 59 and the entry it added to
    // list 15; the second answer's checks would fail on these leftovers.
    fresh();
    {
        // Read after the restart, so the check compares with whatever a new game holds at turn 59
        // and shows that answer 1 schedules nothing there.
        const s32 before59 = hub_block.turn_events_before[59];
        answers({1});
        const size_t m = mark();
        run_slot(27);
        EXPECT_EQ(texts_from(m),
                  text_join({opening, text_runs({15028, -15033}), {15036, 15035, 232, 240}}));
        const PlayerRecord& p = player_record;
        EXPECT_EQ(p.chivalry, 54);
        EXPECT_EQ(known_has(15, 0), 0);
        EXPECT_EQ(p.affection[207], 40);
        EXPECT_EQ(p.affection[205], 32);
        EXPECT_EQ(hub_block.turn_events_before[59], before59);
        EXPECT_EQ(hub_block.scene_backdrop, 60407);
    }
}

// ---- 038 ---------------------------------------------------------------------------------------

TEST_F(CalFirstYear, Slot038TheOutingByPath) {
    // One path through the outing. The expected lists below build on each other, so a change to
    // `walk` reaches every case and a change to `ground` reaches the sparring and lesson cases.
    struct Case {
        const char* name;
        // Answers go in the order asked: the reply (0 cold, 1 none, 2 warm), go on or home, one of
        // four places, spar or not, spar or lesson, then taught or fight. {1, 0, 3, 0, 1, 0}
        // therefore gives no reply, goes on to the fourth place, and ends with the lesson taught.
        std::vector<s32> answers, battles;
        std::vector<s32> texts; // after the opening run and its choice
        // The fight on the lesson path leaves 204 four points lower than plain sparring with the
        // same result: 21 against 25 when won, 26 against 30 when lost.
        s32 affection205, affection204, prize, skill_exp5, backdrop;
        bool partner_halved;
    };
    const std::vector<s32> walk = {15415, 15416, 15417, 15422};
    const std::vector<s32> ground =
        text_join({walk, {15418, 15419, 15421, 15420}, text_runs({15423, -15429}), {15430, 15452}});
    const std::vector<s32> spar = text_join({ground, text_runs({15431, -15433}), {15434, 15438}});
    const std::vector<s32> lesson = text_join(
        {ground, text_runs({15431, -15433}), {15434, 15438}, {15439, 15440}, {15441, 15445}});
    // A walk to one of the three views.
    const std::vector<s32> views = text_join({walk, {15418, 15419, 15421, 15420, 15454}});
    // The lesson texts with the two lines that lead into the fight; the result then adds its own
    // ending.
    const std::vector<s32> lesson_fight = text_join({lesson, {15446, 15447}});
    // clang-format off
    const Case cases[] = {
        // name                 answers               battles texts                               205 204 prize exp5 backdrop halved
        {"cold reply, home",    {0, 1},               {},  text_join({{15411}, walk, {290}}),            25, 30, 0, 0,   60400, false},
        {"no reply, home",      {1, 1},               {},  walk,                                   30, 30, 0, 0,   60400, false},
        {"warm reply, home",    {2, 1},               {},  text_join({{15414}, walk, {240}}),            35, 30, 0, 0,   60400, false},
        {"first view",          {1, 0, 0},            {},  views,                                  30, 30, 0, 0,   60401, false},
        {"second view",         {1, 0, 1},            {},  views,                                  30, 30, 0, 0,   60404, false},
        {"third view",          {1, 0, 2},            {},  views,                                  30, 30, 0, 0,   60406, false},
        {"no sparring",         {1, 0, 3, 1},         {},  text_join({ground, {15453, 245}}),            30, 40, 0, 0,   60405, false},
        {"sparring lost",       {1, 0, 3, 0, 0},      {0}, text_join({spar, text_runs({15435, -15437})}),         30, 30, 0, 0,   60405, true},
        {"sparring won",        {1, 0, 3, 0, 0},      {1}, text_join({spar, {15448, 15449, 295}}),       30, 25, 1, 0,   60405, true},
        {"sparring, round limit", {1, 0, 3, 0, 0},    {2}, text_join({spar, {15448, 15449, 295}}),       30, 25, 1, 0,   60405, true},
        {"lesson taught",       {1, 0, 3, 0, 1, 0},   {},  text_join({lesson, text_runs({15442, -15444}), {245, 205}}), 30, 31, 0, 300, 60405, false},
        {"lesson, fight lost",  {1, 0, 3, 0, 1, 1},   {0}, text_join({lesson_fight, {15450, 15451, 245, 295}}), 30, 26, 0, 0, 60405, false},
        {"lesson, fight won",   {1, 0, 3, 0, 1, 1},   {1}, text_join({lesson_fight, {15448, 15449, 245, 295}}), 30, 21, 1, 0, 60405, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        PlayerRecord& p = player_record;
        p.skill[5] = 100; // taught whatever the level: the pool still grows
        p.skill_exp[5] = 0;
        roster[204].hp = 7;
        // An odd maximum shows the rounding: half of 301 is expected as 150. The current 7 is
        // neither that nor the maximum, so an untouched partner can be told from a halved or
        // healed one.
        roster[204].hp_max = 301;
        // Opened by hand, since this entry is off in a new game; without it the check that the
        // handler closes it would prove nothing.
        hub_block.place_events[0][0][5].on = 1;
        dialog_answers(c.answers);
        // The round limit, 2, ends like a win here, with the prize and regard 25, whereas slot 25
        // treats it like a loss.
        for (s32 b : c.battles) battles({b});
        const size_t m = mark();
        const size_t fights = fought().size();
        run_slot(38);
        // The opening ends in the first choice, whose prompt is 15410 and whose options include
        // 15412 and 15413. Texts of the chosen path follow.
        EXPECT_EQ(texts_from(m), text_join({text_runs({15400, -15410}), {15412, 15413}, c.texts}));
        // As many fights as queued results: a path without a fight must start none, and a queued
        // result must not be left over. The loop below checks that it is opponent 1 each time.
        EXPECT_EQ(fought().size() - fights, c.battles.size());
        for (size_t i = fights; i < fought().size(); i++) EXPECT_EQ(fought()[i], 1);
        EXPECT_EQ(p.affection[205], c.affection205);
        EXPECT_EQ(p.affection[204], c.affection204);
        EXPECT_EQ(item_count(1274), c.prize);
        EXPECT_EQ(p.skill_exp[5], c.skill_exp5);
        EXPECT_EQ(roster[204].hp, c.partner_halved ? 150 : 7);
        EXPECT_EQ(hub_block.scene_backdrop, c.backdrop);
        EXPECT_EQ(hub_block.place_events[0][0][5].on, 0);
        EXPECT_EQ(hub_block.turns_consumed, 1);
    }
}

// Compares the speakers of the opening, not only its text ids. The choice line starts with 1, the
// same side value as the other voices, while the says between them carry 0.
TEST_F(CalFirstYear, Slot038OpeningVoicesAndTheReplyAtTheRight) {
    answers({1, 1});
    const size_t m = mark();
    run_slot(38);
    const std::vector<std::string> lines = lines_from(m);
    const std::vector<std::string> expect = {
        "hub_say 0 43 -1 15400",
        "hub_say 1 -1 30 15401",
        "hub_say 0 44 -1 15402",
        "hub_say 1 -1 25 15403",
        "hub_say 0 44 -1 15404",
        "hub_say 1 -1 8 15405",
        "hub_say 0 44 -1 15406",
        "hub_say 1 -1 30 15407",
        "hub_say 0 44 -1 15408",
        "hub_say 1 -1 0 15409",
        "hub_choose 1 -1 0 15410 15412 15413 -1 -> 1",
    };
    // Must stop the test when the transcript is too short, because the next line copies eleven
    // lines from its start and would read past its end.
    ASSERT_GE(lines.size(), expect.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + long(expect.size())), expect);
}

// ---- 039 and 040 -------------------------------------------------------------------------------

TEST_F(CalFirstYear, Slot039OneArtWithItsWeapon) {
    // The known list that gains art 50 and the weapon that comes with it, in the order of the
    // answers 0, 1 and 2.
    struct Case {
        s32 list, item;
    };
    const Case cases[] = {{5, 1402}, {6, 1432}, {7, 1460}};
    for (s32 k = 0; k < 3; k++) {
        SCOPED_TRACE(k);
        fresh();
        answers({k});
        const size_t m = mark();
        run_slot(39);
        EXPECT_EQ(texts_from(m),
                  text_join({text_runs({15622, -15625}), {15627 + k, 15631, 15632}}));
        // Checks the two arts not chosen as well, so that a handler giving more than one art or
        // weapon fails.
        for (s32 j = 0; j < 3; j++) {
            EXPECT_EQ(known_has(cases[j].list, 50), j == k ? 1 : 0);
            EXPECT_EQ(item_count(cases[j].item), j == k ? 1 : 0);
        }
        // The answer itself is stored. Slot 160 later reads flag 78 to pick which list its second
        // lesson comes from, so the numbering must stay 0, 1, 2.
        EXPECT_EQ(player_record.story_flags[78], k);
        // Entry 6 of place 0.0 holds slot 160, the repeating sparring, which is closed in a new
        // game and opened here.
        EXPECT_EQ(hub_block.place_events[0][0][6].on, 1);
        EXPECT_EQ(hub_block.turns_consumed, 1);
    }
}

TEST_F(CalFirstYear, Slot040OpensTheMenus) {
    const size_t m = mark();
    run_slot(40);
    EXPECT_EQ(texts_from(m), text_join({text_runs({15600, -15609}), {15599}}));
    EXPECT_EQ(known_has(0, 50), 1);
    EXPECT_EQ(hub_block.hub_menu_avail[0][1], 1);
    for (s32 b = 0; b <= 5; b++) EXPECT_EQ(hub_block.hub_menu_avail[2][b], 1) << b;
    // The entry just after the six opened ones must stay closed, which catches a loop that runs
    // one too far.
    EXPECT_EQ(hub_block.hub_menu_avail[2][6], 0);
    EXPECT_EQ(hub_block.turns_consumed, 1);
}

// ---- 043 ---------------------------------------------------------------------------------------

s32 trials = 0;
// Stands in for the music trial behind its launch seam and only counts. The counter is at
// namespace scope because the fake is a plain function passed as a template argument.
void fake_music_trial() {
    trials++;
}

class CalYearlyVisits : public CalFirstYear {
  protected:
    // Extends the base values with year 2 and pool B entry 0 at 0, the state in which the music
    // trial is still due. `fresh` calls this too, so the trial count starts again from 0 in each
    // case.
    void start() override {
        CalFirstYear::start();
        trials = 0;
        fake_launch<fake_music_trial>(GAME_MUSIC_TRIAL);
        world_state.year = 2;
        hub_block.encounter_pool_b[0] = {-1, 0};
    }
    // Only the hub's says, choices, summaries and walks.
    static std::vector<std::string> hub_lines(size_t m) {
        std::vector<std::string> out;
        for (const std::string& l : lines_from(m))
            if (l.starts_with("hub_")) out.push_back(l);
        return out;
    }
};

// With no visitor the handler has two outcomes. The trial needs year 2 and entry 0 of pool B at
// exactly 0, shows no text and then marks the entry -1; otherwise text 16695 appears and the mood
// goes from 1 to 4.
TEST_F(CalYearlyVisits, NobodyComesTheMusicTrialOnceThenLoneliness) {
    struct Case {
        s32 year, pool_b0_on;
        s32 trials, pool_b0_after;
        bool lonely;
    };
    const Case cases[] = {
        {2, 0, 1, -1, false}, // the first year-2 visit day without visitors
        {2, -1, 0, -1, true}, // the trial was held
        {3, 0, 0, 0, true},   // later years
        {1, 0, 0, 0, true},   {2, 1, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << " " << c.pool_b0_on);
        fresh();
        world_state.year = u8(c.year);
        hub_block.encounter_pool_b[0].on = c.pool_b0_on;
        // Affection just below the thresholds.
        for (s32 person : {200, 132, 40, 146, 180}) player_record.affection[person] = 89;
        // Person 75 visits from 70 on, while the others need 90, so 69 is the highest value that
        // still keeps this visitor away.
        player_record.affection[75] = 69;
        const size_t m = mark();
        run_slot(43);
        EXPECT_EQ(trials, c.trials);
        EXPECT_EQ(hub_block.encounter_pool_b[0].on, c.pool_b0_after);
        EXPECT_EQ(texts_from(m), c.lonely ? std::vector<s32>{16695} : std::vector<s32>{});
        EXPECT_EQ(player_record.mood, c.lonely ? 4 : 1);
    }
}

TEST_F(CalYearlyVisits, AVisitAlternatesVisitorAndProtagonist) {
    player_record.affection[200] = 90;
    player_record.story_flags[70] = 1;
    const size_t m = mark();
    run_slot(43);
    std::vector<std::string> expect = {"hub_say 0 0 420 26376"};
    // After the opening line the side flips at each text, starting with 1: 26377 has offset 0 and
    // side 1, 26378 has offset 1 and side 0, and so on up to 26396 on side 0.
    for (s32 t = 26377; t <= 26396; t++)
        expect.push_back("hub_say " + std::to_string((t - 26377) % 2 == 0 ? 1 : 0) + " 0 420 " +
                         std::to_string(t));
    EXPECT_EQ(hub_lines(m), expect);
    EXPECT_EQ(item_count(1480), 1);
    EXPECT_EQ(player_record.story_flags[69], 1);
    EXPECT_EQ(trials, 0);
    EXPECT_EQ(player_record.mood, 1);
    // Once only.
    const size_t again = mark();
    run_slot(43);
    // Flag 69 now bars the second visit. Nobody else qualifies, the year is 2 and the entry is
    // still 0, so the same call falls through to the trial, which shows no text.
    EXPECT_EQ(texts_from(again), std::vector<s32>{});
    EXPECT_EQ(trials, 1);
}

TEST_F(CalYearlyVisits, EachVisitorsConditionLinesAndGift) {
    // A visit needs enough regard, the visitor's story flag set, and its gift flag still clear.
    // The last three rows each break one of the flag conditions and expect the loneliness text
    // instead.
    struct Case {
        const char* name;
        s32 person, affection;
        std::vector<s32> flags; // set to 1 first
        std::vector<s32> texts;
        s32 done_flag;
    };
    const Case cases[] = {
        {"200", 200, 95, {70}, text_runs({26376, -26396}), 69},
        {"132", 132, 90, {19}, text_runs({26313, -26323}), 68},
        {"146", 146, 100, {24}, text_runs({26369, -26375}), 64},
        {"180", 180, 90, {74}, text_runs({26300, -26312}), 63},
        {"200 without its story", 200, 95, {}, {16695}, -1},
        {"200 after its gift", 200, 95, {70, 69}, {16695}, -1},
        {"132 without its story", 132, 95, {}, {16695}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        hub_block.encounter_pool_b[0].on = -1; // the trial was held
        player_record.affection[c.person] = c.affection;
        for (s32 f : c.flags) player_record.story_flags[f] = 1;
        const size_t m = mark();
        run_slot(43);
        EXPECT_EQ(texts_from(m), c.texts);
        // -1 marks the rows in which no visit happens, so there is no gift flag to look up.
        if (c.done_flag >= 0) {
            EXPECT_EQ(player_record.story_flags[c.done_flag], 1);
        }
    }
    fresh();
    // The gifts.
    player_record.affection[132] = 90;
    player_record.affection[146] = 90;
    player_record.affection[180] = 90;
    for (s32 f : {19, 24, 74}) player_record.story_flags[f] = 1;
    // One call serves all three visitors whose conditions hold, so two items and one art arrive in
    // the same run.
    run_slot(43);
    EXPECT_EQ(item_count(1482), 1);
    EXPECT_EQ(item_count(1466), 1);
    EXPECT_EQ(known_has(2, 55), 1);
}

// The year in `world_state` stays 2 through all the calls. The gift is therefore chosen by the
// flags 67, 66 and 65, each set by the visit before the next one, and not by the calendar.
TEST_F(CalYearlyVisits, PersonFortyBringsThreeGiftsInThreeYears) {
    PlayerRecord& p = player_record;
    p.affection[40] = 90;
    p.story_flags[23] = 1;
    // Low values leave room to grow; near the top a gift could have no visible effect on the
    // level.
    for (s32& v : p.attr) v = 10;
    p.skill[0] = 10;
    const s32 skill0 = p.skill[0];
    const s32 attrs_before = p.attr[0] + p.attr[1] + p.attr[2] + p.attr[3] + p.attr[4];
    // Year 1: goods.
    size_t m = mark();
    run_slot(43);
    EXPECT_EQ(texts_from(m), text_runs({26330, -26341}));
    EXPECT_EQ(item_count(1253), 5);
    EXPECT_EQ(p.story_flags[67], 1);
    // Year 2: the base value, with a walk between the two closing lines.
    m = mark();
    run_slot(43);
    EXPECT_EQ(texts_from(m), text_join({text_runs({26342, -26355}), {26397, 26398}}));
    EXPECT_GT(p.skill[0], skill0);
    EXPECT_EQ(p.story_flags[66], 1);
    const std::vector<std::string> tail = hub_lines(m);
    // The indexes below count back from the end; with fewer than three lines the unsigned
    // subtraction would wrap.
    ASSERT_GE(tail.size(), 3u);
    EXPECT_EQ(tail[tail.size() - 3], "hub_say 0 0 -1 26397");
    EXPECT_EQ(tail[tail.size() - 2], "hub_travel");
    EXPECT_EQ(tail[tail.size() - 1], "hub_say 0 0 -1 26398");
    // Year 3: the five attributes.
    m = mark();
    run_slot(43);
    EXPECT_EQ(texts_from(m), text_join({text_runs({26356, -26368}), {26397, 26398}}));
    // The five attributes together must rise by more than 5, and the sixth, checked next, must
    // stay at 10.
    EXPECT_GT(p.attr[0] + p.attr[1] + p.attr[2] + p.attr[3] + p.attr[4], attrs_before + 5);
    EXPECT_EQ(p.attr[5], 10);
    EXPECT_EQ(p.story_flags[65], 1);
    // Nothing more to bring.
    hub_block.encounter_pool_b[0].on = -1;
    // With the entry at -1 the trial counts as held, so a day without a gift ends in 16695. At 0
    // this call would start the trial instead.
    m = mark();
    run_slot(43);
    EXPECT_EQ(texts_from(m), std::vector<s32>{16695});
}

TEST_F(CalYearlyVisits, AGiftIntoAPoolNearItsTopSaturates) {
    // A pool read from a saved game near the top of its range: the 5000 do not wrap it.
    PlayerRecord& p = player_record;
    p.affection[40] = 90;
    p.story_flags[23] = 1;
    p.story_flags[67] = 1;
    p.skill[0] = 99;
    // Adding 5000 here would pass the largest 32-bit value by 4900. The pool must stay positive
    // while the skill still climbs from 99 to 100. Flag 67, set above, makes this the second gift,
    // the one that feeds skill 0.
    p.skill_exp[0] = INT32_MAX - 100;
    run_slot(43);
    EXPECT_EQ(p.story_flags[66], 1);
    EXPECT_EQ(p.skill[0], 100);
    EXPECT_GT(p.skill_exp[0], 0);
}

// Exactly 70, the lowest regard that brings this visitor. Text 17520 is skipped, and 17535 is
// shown twice, first with portrait 275 and then with none.
TEST_F(CalYearlyVisits, PersonSeventyFiveNeedsLessAndChangesTheScene) {
    PlayerRecord& p = player_record;
    p.affection[75] = 70;
    known_add(20, 52);
    // The entry is added first and its level raised afterwards, because the loop can only change
    // an entry that is already in the list.
    for (KnownEntry& e : p.known[20])
        if (e.id == 52) e.level = 100;
    const size_t m = mark();
    run_slot(43);
    EXPECT_EQ(texts_from(m),
              text_join({text_runs({17500, -17519}), text_runs({17521, -17535}), {17535}}));
    EXPECT_EQ(p.story_flags[62], 1);
    EXPECT_EQ(p.affection[75], 100);
    EXPECT_EQ(hub_block.scene_backdrop, 60408);
    const std::vector<std::string> lines = hub_lines(m);
    EXPECT_EQ(lines.back(), "hub_say 0 0 -1 17535");
    EXPECT_EQ(lines[lines.size() - 2], "hub_say 0 0 275 17535");
    // Index 19 holds the twentieth text, 17519, which shows that no walk is recorded before it.
    EXPECT_EQ(lines[19], "hub_say 0 0 275 17519");
}

TEST_F(CalYearlyVisits, TheWalkComesBeforeTheThirdVisitorAndLater) {
    PlayerRecord& p = player_record;
    for (s32 person : {200, 132, 40, 146}) p.affection[person] = 90;
    for (s32 f : {70, 19, 23, 24}) p.story_flags[f] = 1;
    // 146 comes fourth but has already given its gift: its walk is still taken.
    p.story_flags[64] = 1;
    const size_t m = mark();
    run_slot(43);
    std::vector<size_t> walks;
    const std::vector<std::string> lines = hub_lines(m);
    for (size_t i = 0; i < lines.size(); i++)
        if (lines[i] == "hub_travel") walks.push_back(i);
    const size_t third = 21 + 11; // 200's 21 lines and 132's 11
    ASSERT_EQ(walks.size(), 2u);
    // The indexes count all hub lines. The first walk is at 32, the twelve lines of 40 fill 33 to
    // 44, and the second walk is at 45, followed by no talk because 146 has nothing left to give.
    EXPECT_EQ(walks[0], third);
    EXPECT_EQ(lines[third + 1], "hub_say 1 0 125 26330");
    EXPECT_EQ(walks[1], third + 1 + 12); // after 40's twelve lines
    EXPECT_EQ(p.story_flags[69] + p.story_flags[68] + p.story_flags[67], 3);
    // Three of the counted story flags: the visits' title is awarded.
    EXPECT_EQ(title_has(56), 1);
}

// ---- The training aftermath --------------------------------------------------------------------

TEST_F(CalFirstYear, TrainingAftermathLowersThreeValuesAndExhausts) {
    // The draws give three different picks and then three losses. Picks 0 to 4 lower the values 25
    // to 29 and pick 5 lowers value 0. In the first case 3, 5, a repeated 3 and 0 choose 28, 0 and
    // 25, and the losses come from 0, 149 and 10.
    struct Case {
        std::vector<s32> draws; // picks (repeats redrawn), then one loss per pick
        std::vector<s32> lowered;
        // One id per lowered value, 250 plus its number, then 283. The order is that of the picks'
        // numbers and not of the draws: 5, 4, 3 in the last case still reports 278, 279, 250.
        std::vector<s32> summary;
    };
    const Case cases[] = {
        {{3, 5, 3, 0, 0, 149, 10}, {25, 28, 0}, {275, 278, 250, 283}},
        {{4, 2, 1, 0, 0, 0}, {26, 27, 29}, {276, 277, 279, 283}},
        {{5, 5, 5, 4, 4, 3, 1, 2, 3}, {28, 29, 0}, {278, 279, 250, 283}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.summary[0]);
        fresh();
        PlayerRecord& p = player_record;
        // Equal starting values let one comparison with 80 find what was lowered. A loss draw of 0
        // must still cost something, as the second case has nothing else.
        for (s32& v : p.attr) v = 80;
        p.skill[0] = 80;
        for (s32 d : c.draws) draws({d});
        const size_t m = mark();
        training_aftermath(1);
        EXPECT_EQ(draws_left(), 0u);
        EXPECT_EQ(texts_from(m), c.summary);
        // Looks at the six values that can be picked and at 30, which must never fall.
        for (s32 g : {0, 25, 26, 27, 28, 29, 30}) {
            const bool lowered = std::ranges::find(c.lowered, g) != c.lowered.end();
            EXPECT_EQ(growth_value(g) < 80, lowered) << g;
        }
        // From the starting 800. The mood turns go from 3 to 0 at the same time, so the new mood
        // does not inherit the old duration.
        EXPECT_EQ(p.stamina, 500);
        EXPECT_EQ(p.mood, 4);
        EXPECT_EQ(p.mood_turns, 0);
    }
    fresh();
    // Callers pass 1; another flag does nothing.
    const size_t m = mark();
    training_aftermath(0);
    EXPECT_EQ(texts_from(m), std::vector<s32>{});
    EXPECT_EQ(player_record.stamina, 800);
}

// ---- Placeholder pictures --------------------------------------------------------------------

TEST(CalFirstYearPlaceholders, EveryPortraitShownIsInTheArchive) {
    // Needs no running game: the archive's placeholder content is built in memory and looked up by
    // image id, the base plus 62000 plus the person.
    ArcBuilder b;
    arc_put_placeholder_content(b);
    // The persons the handlers and the quiz show; 420 is beyond the hub's own portraits.
    for (s32 person : {2,  5,  6,  7,  8,  9,   13,  20,  24,  25,  30,  40,  42,  43,
                       44, 50, 85, 86, 90, 120, 125, 150, 155, 200, 225, 226, 275, 420}) {
        const auto it = b.entries().find(u32(ARC_IMAGE_BASE + 62000 + person));
        // The order of the two tests matters, since an iterator at the end must not be
        // dereferenced.
        EXPECT_TRUE(it != b.entries().end() && !it->second.empty()) << person;
    }
}

// ---- Draws without repeats ---------------------------------------------------------------------

s32 always_zero(s32) {
    return 0;
}

TEST_F(CalFirstYear, DrawNewRedrawsRepeatsAndNeverHangs) {
    bool taken[4] = {false, true, false, false};
    draws({1, 1, 3});
    // The two draws of 1 are refused because that value is taken, and 3 is returned. The call also
    // marks it, so the caller's array carries the state to the next call.
    EXPECT_EQ(cal_draw_new(taken), 3);
    EXPECT_TRUE(taken[3]);
    // A source that keeps meeting taken values: the lowest free one after the tries.
    pin_draws(CALENDAR_DRAW, always_zero);
    taken[0] = true;
    // With 0, 1 and 3 taken, 2 is the one free value left. This call marks it too, which is why
    // the next one finds nothing and returns -1.
    EXPECT_EQ(cal_draw_new(taken), 2);
    EXPECT_EQ(cal_draw_new(taken), -1); // all taken
    EXPECT_EQ(cal_draw_new(std::span<bool>()), -1);
}

} // namespace
