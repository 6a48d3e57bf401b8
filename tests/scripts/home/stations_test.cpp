// The activity stations, the aptitude spot and the beds of the home region on the script harness.
#include "scripts/home/stations.h"

#include "data/hub_block.h"
#include "data/world_population.h"
#include "engine/shell.h"
#include "engine/transcript.h"
#include "engine/world/creators.h"
#include "engine/world/events.h"
#include "engine/world/object.h"
#include "engine/world_state.h"
#include "game/dashboard.h"
#include "game/growth.h"
#include "game/info_screen.h"
#include "game/inventory.h"
#include "game/player.h"
#include "game/world_rows.h"
#include "scripts/home/player.h"
#include "scripts/scripts_register.h"
#include "tests/support/frames_shown.h"
#include "tests/support/script_harness.h"
#include "tools/arcbuild.h"
#include "tools/placeholder_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Middle of the harness map. SetUp puts the player here and area() places its object on the same
// point, so a test that keeps both has no distance between them.
constexpr s32 PX = SH_MAP_W / 2;
constexpr s32 PY = SH_MAP_H / 2;
// Object numbers, not positions: the spot's own object and the person who answers the fourth
// option of its choice.
constexpr s32 SPOT = 272;
constexpr s32 ADVISER = APTITUDE_ADVISER;

// What a script said, asked, floated and logged.
Lines talk() {
    // Kinds match by prefix, so "say" also lets "say_at" lines through, which the bed test relies
    // on. Game starts are not among these kinds. They are read from sh_calls() instead, so an
    // empty talk() means no refusal was shown.
    return sh_only(sh_lines(), {"say", "choose", "label", "log"});
}

// Tests here mostly fire a trigger straight at an object with sh_fire and read back lines, calls
// and player state. Only the closing-click test goes through field frames.
class Stations : public ScriptTest {
  protected:
    void SetUp() override {
        ScriptTest::SetUp();
        scripts_register_all();
        sh_player(PX, PY);
    }
    // An undrawn click area of the given slot under the player's feet.
    static void area(s32 obj, s32 slot, s32 var_a = 0) {
        // The slot selects which script answers the trigger. var_a is the script's saved state:
        // the stations leave it at 0, while the aptitude tests pass APTITUDE_READY to skip the
        // first, preparing use.
        sh_object(obj, {.x = PX,
                        .y = PY,
                        .frame = SH_FIGURE_FIRST,
                        .slot = slot,
                        .layer = 0,
                        .var_a = var_a,
                        .click = true,
                        .cursor = 5});
    }
};

// ---- Stations --------------------------------------------------------------------------------

TEST_F(Stations, EachStationChecksToolSupplyAndStaminaBeforeItsGame) {
    // The expected text serves two outcomes: a value that starts with "label" is a refusal and
    // must come without a game call, and anything else is a game call that must come without talk.
    struct Case {
        const char* name;
        s32 slot;
        std::vector<s32> items;
        s32 stamina;
        s32 relation;       // affection entry 301
        std::string expect; // the refusal's label, or the game's line
    };
    // The rows sit on the edges of each rule. Stamina 150 starts aiming and 149 does not; the
    // light ring turns at 100 and 99, the pop-up targets at 200 and 199. Relation 51 gives the
    // second aim number 250, while 50 gives -1. Items come from both ends of a range, such as 2210
    // and 2219. With no bow and stamina 0 the bow label 10560 wins, so the tool is checked before
    // stamina.
    const std::vector<Case> cases = {
        {"aiming with the coach", 133, {2210, 2209}, 150, 51, "aim 0 250 2 3 30 150"},
        {"aiming one short of the coach", 133, {2219, 2200}, 150, 50, "aim 0 -1 2 3 30 150"},
        {"aiming tired", 133, {2210, 2200}, 149, 60, "label 0 10558 -80 -108 2000"},
        {"aiming without a bow, tired too", 133, {2200}, 0, 0, "label 0 10560 -112 -108 2000"},
        {"aiming without arrows", 133, {2210}, 500, 0, "label 0 10564 -128 -108 2000"},
        {"light ring", 135, {2250}, 100, 0, "light_ring -1 -1 -1 -1 -1 -1 -1 -1"},
        {"second light ring", 136, {2259}, 100, 0, "light_ring -1 -1 -1 -1 -1 -1 -1 -1"},
        {"light ring tired", 136, {2255}, 99, 0, "label 0 10558 -80 -108 2000"},
        {"light ring without its tool", 135, {2249}, 900, 0, "label 0 10561 -120 -108 2000"},
        {"bait catch", 137, {2239, 2240}, 100, 0, "bait_catch 0"},
        {"bait catch without bait", 137, {2230}, 900, 0, "label 0 10565 -88 -108 2000"},
        {"bait catch without a rod", 137, {2240}, 900, 0, "label 0 10562 -112 -108 2000"},
        {"pop-up targets", 143, {2220}, 200, 0, "popup 0"},
        {"pop-up targets tired", 143, {2229}, 199, 0, "label 0 10558 -80 -108 2000"},
        {"pop-up targets without a tool", 143, {2230}, 900, 0, "label 0 10563 -112 -108 2000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties what the previous row added. Without it the bow of the third row would still be
        // held in the fourth, which expects its absence to be noticed.
        init_player();
        for (const s32 item : c.items) inv_add(item, 1);
        player_record.stamina = c.stamina;
        player_record.affection[STATION_COACH_RELATION] = c.relation;
        area(261, c.slot);
        // Cleared after the setup and right before the click, so the comparisons below see this
        // click's output alone.
        sh_clear_calls();
        sh_clear_lines();
        sh_fire(261, TRIG_CLICK);
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        if (c.expect.rfind("label", 0) == 0) {
            EXPECT_EQ(talk(), Lines{c.expect});
            EXPECT_TRUE(sh_calls().empty());
        } else {
            EXPECT_EQ(sh_calls(), Lines{c.expect});
            EXPECT_TRUE(talk().empty());
        }
        // The tools and supplies are not used up.
        for (const s32 item : c.items) EXPECT_EQ(inv_has(item), 1) << item;
        // Any other trigger does nothing.
        sh_clear_calls();
        // The station still has its tools and stamina here, so a script that ignored the trigger
        // kind would start its game again and fill the call list.
        sh_fire(261, TRIG_TIMER);
        EXPECT_TRUE(sh_calls().empty());
    }
}

// The game's closing click lies over the (undrawn) station: the next field frames must not start
// the game again, for every station and not only the one that clears its click itself.
TEST_F(Stations, TheGamesClosingClickOverAStationStartsNothing) {
    // One inventory serves all five slots: 2210 and 2200 for 133, 2250 for 135 and 136, 2230 and
    // 2240 for 137, 2220 for 143. Stamina 1000 is above the highest need of 200, so a missing
    // second start cannot come from a refusal.
    for (const s32 slot : {133, 135, 136, 137, 143}) {
        SCOPED_TRACE(slot);
        init_player();
        for (const s32 item : {2210, 2200, 2250, 2230, 2240, 2220}) inv_add(item, 1);
        player_record.stamina = 1000;
        const s32 x = PX + 100;
        sh_object(261, {.x = x,
                        .y = PY,
                        .frame = SH_FIGURE_FIRST,
                        .slot = slot,
                        .layer = 0,
                        .click = true,
                        .cursor = 4});
        sh_clear_calls();
        // Clicks are in screen coordinates, so the camera is subtracted from the map position. The
        // figure stands on its point, and going up by half its height puts the click in the middle
        // of its box.
        const s32 sx = x - world_state.camera_x;
        const s32 sy = PY - SH_FIGURE_H / 2 - world_state.camera_y;
        // Arranged before the first frame is run, because that frame already takes the click set
        // below and starts the game.
        sh_games_leave_click(sx, sy);
        click_kind = 1;
        click_x = u32(sx);
        click_y = u32(sy);
        // One frame must give exactly one start. The assertion also keeps back() below from
        // reading an empty list. The three further frames are where a click left over the station
        // would count as a second one.
        sh_field_frames(1);
        ASSERT_EQ(sh_calls().size(), 1u);
        sh_field_frames(3);
        EXPECT_EQ(sh_calls().size(), 1u) << "the closing click started " << sh_calls().back();
        EXPECT_EQ(click_kind.peek(), 0u);
    }
}

// ---- The aptitude spot -----------------------------------------------------------------------

TEST_F(Stations, TheAptitudeSpotReadiesThenOffersTheChoiceThenIsSpent) {
    // The inventory mixes one 2165, two 2160 and an unrelated 1200, so the uses below show which
    // item is taken, in what order, and that 1200 is left alone.
    init_player();
    sh_player(APTITUDE_X, APTITUDE_Y);
    inv_add(2165, 1);
    inv_add(1200, 1);
    inv_add(2160, 2);
    area(SPOT, 144);
    // Object 0 is the player. A known frame is set so that each use can be checked for putting it
    // back after its animation.
    obj_set_frame(0, 418);
    const Lines choice = {"choose 3 1000 10751 10752 10753 10754 -> 2", "log 458", "log 336"};
    struct Use {
        Lines lines;
        s32 state;
        s32 social;
        std::vector<std::pair<s32, s32>> held; // item, count left (0: gone)
    };
    // Read before the first use, which only readies the spot and must leave this value as it was.
    const s32 social = player_record.social_aptitude;
    // The uses build on each other and must stay in this order. The first takes 2165 although 2160
    // is held too, and moves the state to ready. The second takes one 2160, asks, and leaves the
    // spot spent. The third takes the last 2160 without a word and changes nothing else. The
    // fourth finds no item and shows label 10740.
    const Use uses[] = {
        {{}, APTITUDE_READY, social, {{2165, 0}, {2160, 2}}},
        {choice, APTITUDE_SPENT, 80, {{2160, 1}}},
        {{}, APTITUDE_SPENT, 80, {{2160, 0}}},
        // Nothing left: the refusal, no animation, nothing taken.
        {{"label 0 10740 -88 -108 2000"}, APTITUDE_SPENT, 80, {{1200, 1}}},
    };
    // A single answer is supplied because only the second of the four uses asks anything.
    sh_answers({2});
    for (size_t i = 0; i < std::size(uses); i++) {
        SCOPED_TRACE(i);
        sh_clear_lines();
        // Set again before every use, since each one has to end with the button state cleared,
        // even the refusal.
        mouse_buttons = 1;
        sh_fire(SPOT, TRIG_CLICK);
        EXPECT_EQ(talk(), uses[i].lines);
        EXPECT_EQ(attr_get(SPOT, ATTR_VAR_A), uses[i].state);
        EXPECT_EQ(player_record.social_aptitude, uses[i].social);
        for (const auto& [item, n] : uses[i].held) {
            if (n == 0) {
                EXPECT_EQ(inv_has(item), 0) << item;
            } else {
                // Having n but not n + 1 pins the count to exactly n; the first check alone would
                // also pass if nothing had been taken.
                EXPECT_EQ(inv_has_count(item, n), 1) << item;
                EXPECT_EQ(inv_has_count(item, n + 1), 0) << item;
            }
        }
        EXPECT_EQ(obj_get_frame(0), 418) << "the player's frame is shown again";
        EXPECT_EQ(mouse_buttons.peek(), 0u);
    }
    EXPECT_EQ(inv_has(2160) + inv_has(2165), 0);
    // From too far only the remark, the item stays.
    inv_add(2161, 1);
    // At 150 to the side of the point the distance remark 10000 comes instead of a use. The spot
    // is already spent here, so the item still being held is the sign that the distance is tested
    // before anything is taken.
    sh_player(APTITUDE_X + 150, APTITUDE_Y);
    sh_clear_lines();
    sh_fire(SPOT, TRIG_CLICK);
    EXPECT_EQ(talk(), Lines{"label 0 10000 -112 -108 2000"});
    EXPECT_EQ(inv_has(2161), 1);
}

TEST_F(Stations, TheAptitudeChoiceGivesOneBoost) {
    // The values are absolute results, not gains. The setup starts every attribute at 100,
    // constitution and social aptitude at 40 and stamina at 300, so a field equal to its start
    // value checks that the option left it alone.
    struct Case {
        s32 answer;
        Lines lines;
        std::vector<s32> attr; // attr[0..5] after, from 100 each
        s32 constitution, social, stamina;
        s32 adviser_dx = -60, adviser_dy = -40; // person 14 from the player
    };
    // Person 14 talks with the player in the boxes of their turn: p the player's, q hers.
    auto adviser_lines = [](s32 p, s32 q) {
        // The last option opens with the player's line in box 2 and the answer in box 0, whatever
        // the positions. Only the lines after these use the boxes p and q.
        Lines l = {"choose 3 1000 10751 10752 10753 10754 -> 3", "say 2 1000 10952",
                   "say 0 1014 10756"};
        // Odd texts are the player's (speaker 1000), even ones hers (1014). With p = 3 and q = 0
        // this gives "say 3 1000 10757", then "say 0 1014 10758", and ends with the player's
        // 10763.
        for (s32 t = 10757; t <= 10763; t++)
            l.push_back("say " + std::to_string(t % 2 ? p : q) + (t % 2 ? " 1000 " : " 1014 ") +
                        std::to_string(t));
        l.push_back("log 337");
        return l;
    };
    // Option 0 raises constitution to 80, option 1 the first five attributes to 120 and stamina to
    // 1000, option 2 social aptitude to 80, option 3 the sixth attribute alone. The last three
    // rows repeat option 3 and vary only where she stands.
    const std::vector<Case> cases = {
        {0,
         {"choose 3 1000 10751 10752 10753 10754 -> 0", "log 459", "log 334"},
         {100, 100, 100, 100, 100, 100},
         80,
         40,
         300},
        // No cap: 100 becomes 120.
        {1,
         {"choose 3 1000 10751 10752 10753 10754 -> 1", "log 460", "log 335"},
         {120, 120, 120, 120, 120, 100},
         40,
         40,
         1000},
        {2,
         {"choose 3 1000 10751 10752 10753 10754 -> 2", "log 458", "log 336"},
         {100, 100, 100, 100, 100, 100},
         40,
         80,
         300},
        // The player down-right of her: the player's box bottom right, hers top left.
        {3, adviser_lines(3, 0), {100, 100, 100, 100, 100, 120}, 40, 40, 300},
        {3, adviser_lines(2, 1), {100, 100, 100, 100, 100, 120}, 40, 40, 300, 60, -40},
        // On her very spot: the player's box at 4 (drawn as 3), hers at 1 by the mirror rule.
        {3, adviser_lines(4, 1), {100, 100, 100, 100, 100, 120}, 40, 40, 300, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases.data());
        init_player();
        sh_player(APTITUDE_X, APTITUDE_Y);
        for (s32& a : player_record.attr) a = 100;
        player_record.constitution = 40;
        player_record.social_aptitude = 40;
        player_record.stamina = 300;
        inv_add(2169, 1);
        // Starting in the ready state makes the single item 2169 lead straight to the choice.
        // After it the state must be spent, whichever option was picked.
        area(SPOT, 144, APTITUDE_READY);
        sh_object(ADVISER,
                  {.x = APTITUDE_X + c.adviser_dx, .y = APTITUDE_Y + c.adviser_dy, .frame = 32304});
        sh_answers({c.answer});
        sh_clear_lines();
        sh_fire(SPOT, TRIG_CLICK);
        EXPECT_EQ(talk(), c.lines);
        EXPECT_EQ(std::vector<s32>(std::begin(player_record.attr), std::end(player_record.attr)),
                  c.attr);
        EXPECT_EQ(player_record.constitution, c.constitution);
        EXPECT_EQ(player_record.social_aptitude, c.social);
        EXPECT_EQ(player_record.stamina, c.stamina);
        EXPECT_EQ(inv_has(2169), 0);
        EXPECT_EQ(attr_get(SPOT, ATTR_VAR_A), APTITUDE_SPENT);
        EXPECT_EQ(obj_get_frame(ADVISER), 32304) << "person 14 shows her own frame again";
    }
}

// Option 1 raises attributes past 100 without a cap: a value of 120 is drawn in full on the
// dashboard and the status page (three digits), and the growth rule still reads its tables.
TEST_F(Stations, ABoostPastOneHundredStaysWithinWhatIsDrawn) {
    init_player();
    sh_player(APTITUDE_X, APTITUDE_Y);
    for (s32& a : player_record.attr) a = 100;
    inv_add(2160, 1);
    area(SPOT, 144, APTITUDE_READY);
    sh_answers({1});
    sh_fire(SPOT, TRIG_CLICK);
    // Everything below looks for the number 120, so the test stops here if the boost did not
    // happen.
    ASSERT_EQ(player_record.attr[0], 120);
    // Tiers 0 to 9 are the range the growth rule accepts, and 120 must still fall inside it.
    EXPECT_GE(growth_tier(120), 0);
    EXPECT_LE(growth_tier(120), 9);
    hub_block.dashboard_page = 0;
    // Recording covers just the two draws below, and the transcript is emptied first, so earlier
    // output cannot add places. The dashboard is drawn before the status page, and the expected
    // list follows that order.
    dialog_record_draws(true);
    dialog_transcript_clear();
    hub_draw();
    info_page_status(1);
    dialog_record_draws(false);
    std::vector<std::pair<s32, s32>> places; // where 120 was printed in three digits
    for (const TranscriptEntry& e : dialog_transcript())
        if (e.kind == TRANSCRIPT_PRINT_NUMBER && e.number == 120 && e.id == 3)
            places.emplace_back(e.x, e.y);
    // Five places per screen, not six, because option 1 leaves the sixth attribute at 100.
    // Dashboard columns are 20 apart from left to right; the status page runs from right to left
    // in steps of 22, from 119 down to 31.
    const std::vector<std::pair<s32, s32>> expected = {
        {280, 57},  {300, 57}, {320, 57}, {340, 57}, {360, 57}, // the dashboard's columns
        {119, 407}, {97, 407}, {75, 407}, {53, 407}, {31, 407}, // the status page's
    };
    EXPECT_EQ(places, expected);
}

// ---- Beds ------------------------------------------------------------------------------------

TEST_F(Stations, BedsOfferTheWholeHoursLeftBeforeTheirLimit) {
    struct Case {
        const char* name;
        s32 slot;
        s32 hour, minute;
        s32 answer; // -1: no choice expected
        Lines lines;
        s32 hour_after, minute_after;
    };
    const std::string ask = "say_at 273 10741";
    const std::string five = "choose 3 1000 10742 10743 10744 10745 10746";
    // The rows fit a limit of 15:00 for slot 145, 11:00 for 1051 and 17:00 for 1052 and 1053. At
    // 13:30 slot 145 has 90 minutes left, so one hour is offered and sleep ends at 14:30. At 14:15
    // only 45 minutes are left and the refusal comes. At 9:00 six hours would fit, but the choice
    // stops at five.
    const std::vector<Case> cases = {
        {"the last hour", 145, 14, 0, 0, {ask, "choose 3 1000 10742 -> 0"}, 15, 0},
        {"past the last whole hour", 145, 14, 15, -1, {"say 2 1000 10990"}, 14, 15},
        {"five at most", 145, 9, 0, 4, {ask, five + " -> 4"}, 14, 0},
        {"capped at five", 145, 8, 0, 1, {ask, five + " -> 1"}, 10, 0},
        {"half past", 145, 13, 30, 0, {ask, "choose 3 1000 10742 -> 0"}, 14, 30},
        {"the morning bed", 1051, 10, 0, 0, {ask, "choose 3 1000 10742 -> 0"}, 11, 0},
        {"the morning bed too late", 1051, 10, 45, -1, {"say 2 1000 10991"}, 10, 45},
        {"a bed of the journey", 1052, 15, 0, 1, {ask, "choose 3 1000 10742 10743 -> 1"}, 17, 0},
        {"a bed of the journey too late", 1053, 17, 0, -1, {"say 2 1000 10992"}, 17, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        init_player();
        // Stamina starts from 0 so that its value afterwards is the gain itself.
        player_record.stamina = 0;
        player_record.sleep_need = 0;
        area(HOME_BED_OBJ, c.slot);
        sh_clock(c.hour, c.minute);
        // Refusal rows get no answer, as no choice may come up in them.
        if (c.answer >= 0) sh_answers({c.answer});
        sh_clear_lines();
        mouse_buttons = 1;
        sh_fire(HOME_BED_OBJ, TRIG_CLICK);
        EXPECT_EQ(talk(), c.lines);
        EXPECT_EQ(world_state.hour, c.hour_after);
        EXPECT_EQ(world_state.minute, c.minute_after);
        // Answer n means n + 1 hours. Answer 1 is 120 minutes and gives 600 stamina; answer 4 is
        // 300 minutes, whose 1500 is held at the cap of 1000. A refusal counts as 0 minutes and
        // must give nothing.
        const s32 minutes = c.answer < 0 ? 0 : 60 * (c.answer + 1);
        EXPECT_EQ(player_record.stamina, std::min(5 * minutes, 1000)) << "5 a minute of sleep";
        EXPECT_EQ(mouse_buttons.peek(), 0u);
    }
}

// The home bed of map 26 as the population makes it, clicked by real input on the real field loop
// at 10:00: two hours of sleep (the second option) wake the player at 12:00.
class HomeBedByClick : public ::testing::Test {
  protected:
    // The world has to run before rows and objects can be placed in it. Of the home population
    // only the bed's own row is run, so slot, layer and position come from the real table without
    // the other objects of that table.
    void SetUp() override {
        sh_start_placeholder_world();
        dialog_transcript_mode();
        for (size_t i = 0; i < world_population_home_count; ++i)
            if (world_population_home[i].obj == HOME_BED_OBJ)
                world_rows_run(&world_population_home[i], 1);
        make_player(HOME_BED_MAP, 420, 260, PLAYER_SCRIPT_SLOT, 0);
        world_place_player(HOME_BED_MAP, 420, 260);
        player_record.music_id = -1;
        // Ends the loop once the clock has moved.
        const s32 watcher = world_script([] {
            // The script arms its own timer again on each run, which keeps it polling. It ends the
            // loop at any hour other than 10, so the test must set the clock to 10 before it runs
            // the field.
            attr_set(WATCHER, ATTR_TIMER, 1);
            if (world_state.hour != 10) world_state.field_active = 0;
        });
        world_place_object(WATCHER, HOME_BED_MAP, 0, 0, 0, watcher, 0);
        world_arm_timer(WATCHER, 1, true);
    }
    void TearDown() override {
        dialog_driver_stop();
        world_stop();
    }
    // A static constant, because the watcher script is a lambda without captures and could not
    // name a local or a plain member.
    static constexpr s32 WATCHER = 4000;
    HarnessTempDir dir;
};

TEST_F(HomeBedByClick, TwoHoursOfSleep) {
    // Confirms that the population row really gave the bed the script slot under test before its
    // behaviour is judged.
    ASSERT_EQ(attr_get(HOME_BED_OBJ, ATTR_EVENT), 145);
    ASSERT_EQ(attr_get(HOME_BED_OBJ, ATTR_LAYER), 0);
    sh_clock(10, 0);
    player_record.stamina = 100;
    player_record.sleep_need = 0;
    dialog_answers({1});
    // The middle of the bed's box, which stands on its point.
    world_click_map(HOME_BED_X, HOME_BED_Y - PLACEHOLDER_FIGURE_H / 2);
    // The run has an upper bound of 200. Ending by the watcher and not by the watchdog shows that
    // the click reached the bed and moved the clock.
    const WorldRun run = world_run_field(200);
    ASSERT_TRUE(run.ended);
    EXPECT_FALSE(run.watchdog);
    EXPECT_EQ(world_state.hour, 12);
    EXPECT_EQ(world_state.minute, 0);
    // Two hours are 120 minutes at 5 each: 100 + 600 = 700, below the cap of 1000, so the full
    // gain is visible.
    EXPECT_EQ(player_record.stamina, 100 + 5 * 120);
    Lines said;
    // The real loop records other lines as well; only speech and choices are compared. At 10:00
    // five hours are left before 15:00, so all five options appear.
    for (const std::string& l : dialog_lines())
        if (l.starts_with("say") || l.starts_with("choose")) said.push_back(l);
    EXPECT_EQ(said,
              (Lines{"say_at 273 10741", "choose 3 1000 10742 10743 10744 10745 10746 -> 1"}));
}

// ---- Registration and pictures ---------------------------------------------------------------

TEST(StationsTables, EveryFrameShownHasAPicture) {
    const FramesShown shown = frames_shown(stations_frames);
    // An empty frame list would have nothing missing and pass the next check, so the list must
    // first be shown to hold something.
    EXPECT_GT(shown.count, 0u);
    EXPECT_EQ(shown.missing, std::vector<s32>{});
}

} // namespace
