// The character and system screen driven by real clicks: which buttons exist where, the load page
// with its missing index, its loads and its failed loads, the save request, the quit confirmation,
// the tab row from the status page and from a page; and the status page's and the clock panel's
// layout where it carries the game's values.
#include "game/game_run.h"
#include "game/info_screen.h"

#include "data/hub_block.h"
#include "data/item_tables.h"
#include "data/items.h"
#include "engine/shell.h"
#include "engine/world/object.h"
#include "engine/world_state.h"
#include "game/hub.h"
#include "game/player.h"
#include "game/save.h"
#include "game/slot_list.h"
#include "platform/platform.h"
#include "tests/game/info_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

namespace {

// Click points handed to the script's steps. The quit question's two answers have no names here
// and are written out in the tests: (378, 338) refuses and (338, 338) confirms.
constexpr s32 LOAD_X = 180, LOAD_Y = 450;
constexpr s32 SAVE_X = 470, SAVE_Y = 450;
constexpr s32 QUIT_X = 315, QUIT_Y = 460;
constexpr s32 TAB_Y = 60;
constexpr s32 ITEMS_TAB_X = 80, ALBUM_TAB_X = 195, CLOSE_TAB_X = 565;

// Compares whole lines over everything logged so far, so it can't tell which run of the screen
// wrote a line. Tests that run the screen several times search from a mark instead.
bool has_line(const std::string& line) {
    const std::vector<std::string> lines = dialog_lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class InfoScreenTest : public InfoTest {
  protected:
    // The turn goes into the running game first because the save takes it from there, and it stays
    // changed afterwards, so tests set their own turn again before loading. ASSERT_EQ only leaves
    // this helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void save_at(s32 slot, s32 turn) {
        hub_block.calendar_turn = turn;
        ASSERT_EQ(save_game(slot), 1) << "slot " << slot;
    }
    // The 8 moves the click down from the row's top coordinate into the row. yes() and no() answer
    // the question that follows the choice of a row.
    static Step row(s32 slot) { return {300, slot_row_y(slot) + 8}; }
    static Step yes() { return {398, 330}; }
    static Step no() { return {430, 330}; }
    static Step close_tab(s32 hold = 1) { return {CLOSE_TAB_X, TAB_Y, 1, hold}; }
};

// One script serves the three cases, and its last step tells them apart. Without the buttons, the
// first four clicks hit nothing and the close tab ends the screen, so the script finishes. With
// them, the save click ends the screen and the close step is left over.
TEST_F(InfoScreenTest, TheSystemButtonsExistOnlyOnAMapWithThePlayersCountdownOff) {
    struct Case {
        const char* what;
        s32 from_hub, countdown;
        bool offered;
    };
    const Case cases[] = {
        {"from the hub", 1, 0, false},
        {"on a map while the countdown runs", 0, 1, false},
        {"on a map", 0, 0, true},
    };
    for (const Case& c : cases) {
        attr_set(0, ATTR_TIMER_ON, c.countdown);
        game_run.info_save_request = 0;
        // The transcript keeps growing over the cases, so each is judged only on the entries after
        // its own mark.
        const size_t mark = all().size();
        // Load (no index on disk: the two messages), quit and its refusal, then save; where the
        // buttons are inert every click falls through to the close tab.
        script({{LOAD_X, LOAD_Y}, {QUIT_X, QUIT_Y}, {378, 338}, {SAVE_X, SAVE_Y}, close_tab()});
        info_screen(c.from_hub);
        const std::vector<TranscriptEntry> seen = since(mark);
        for (const s32 image : {888, 890, 893})
            EXPECT_EQ(drew(seen, image), c.offered) << c.what << ": picture " << image;
        EXPECT_EQ(drew(seen, 895), c.offered) << c.what << ": the quit confirmation";
        EXPECT_EQ(
            std::count_if(seen.begin(), seen.end(),
                          [](const TranscriptEntry& e) { return e.kind == TRANSCRIPT_SAY_CENTER; }),
            c.offered ? 2 : 0)
            << c.what << ": the load page's messages";
        EXPECT_EQ(game_run.info_save_request, c.offered ? 1 : 0) << c.what;
        EXPECT_EQ(script_done(), !c.offered) << c.what << ": the save button ends the screen";
        EXPECT_EQ(game_run.info_running, 0);
    }
}

TEST_F(InfoScreenTest, AMissingSaveIndexShowsTwoMessagesAndTheScreenStays) {
    script({{LOAD_X, LOAD_Y}, close_tab()});
    info_screen(0);
    // The first message is just the index file's name; the second is the error text.
    EXPECT_TRUE(has_line(std::string("say_center ") + SAVE_INDEX_NAME));
    EXPECT_TRUE(has_line("say_center Load Error!!!"));
    EXPECT_FALSE(drew(all(), SLOT_PANEL_IMAGE)) << "no load page without the index";
    // The close step can only be taken if the screen is still running after the failed load, so a
    // finished script proves that it stayed open.
    EXPECT_TRUE(script_done()) << "the screen went on to the close tab";
    // A load stores the slot plus one here, so 0 means that no slot was loaded, even though slots
    // count from 0.
    EXPECT_EQ(game_run.info_load_slot, 0);
}

TEST_F(InfoScreenTest, ALoadReplacesTheGameAndPlacesThePlayerBySlot) {
    // Slot 1 was saved on map 1 at (300, 40) inside an episode; slot 3 in the hub, but with the
    // field flag set in its image, so only the placement after the load can clear it.
    world_state.field_active = 1;
    // The attributes of object 0 hold the player's map and position. They are set before both
    // saves, so slot 3's image carries the same place as slot 1's and only the slot can account
    // for the different placement.
    attr_set(0, ATTR_MAP, 1);
    attr_set(0, ATTR_X, 300);
    attr_set(0, ATTR_Y, 40);
    ASSERT_NO_FATAL_FAILURE(save_at(1, 4));
    ASSERT_NO_FATAL_FAILURE(save_at(3, 6));

    struct Case {
        s32 slot;
        s32 turn;
        u8 field_active;
        bool placed_on_map;
    };
    for (const Case& c : {Case{1, 4, 1, true}, Case{3, 6, 0, false}}) {
        // Map 10, the set field flag and turn 8 are the state to be replaced. Turn 8 differs from
        // both saved turns (4 and 6), so either load counts as a change of turn and must raise
        // hub_restart.
        attr_set(0, ATTR_MAP, 10);
        world_state.field_active = 1;
        hub_block.calendar_turn = 8;
        game_run.info_load_slot = 0;
        const size_t mark = dialog_lines().size();
        // No close step follows the answer: a successful load ends the screen by itself.
        script({{LOAD_X, LOAD_Y}, row(c.slot), yes()});
        info_screen(0);
        EXPECT_TRUE(script_done());
        // Slot 1 gives 2 and slot 3 gives 4.
        EXPECT_EQ(game_run.info_load_slot, c.slot + 1);
        EXPECT_EQ(hub_block.calendar_turn, c.turn) << "slot " << c.slot;
        EXPECT_EQ(world_state.field_active, c.field_active) << "slot " << c.slot;
        const std::vector<std::string> lines = dialog_lines();
        // The search starts at the mark because slot 1's change_map line is still in the log when
        // slot 3 is checked, and would otherwise pass for a placement of slot 3.
        const bool placed = std::find(lines.begin() + long(mark), lines.end(),
                                      "change_map 1 300 40") != lines.end();
        EXPECT_EQ(placed, c.placed_on_map) << "slot " << c.slot;
        EXPECT_EQ(game_run.hub_restart, 1) << "another turn was loaded";
        // Put back so that the 1 seen in the second case comes from its own load.
        game_run.hub_restart = -1;
    }
}

TEST_F(InfoScreenTest, AFailedLoadLeavesTheRunningMapAsItWas) {
    ASSERT_NO_FATAL_FAILURE(save_at(1, 4));
    ASSERT_NO_FATAL_FAILURE(save_at(3, 4));
    // Only the images are deleted. The index stays, so the load page still opens and its rows can
    // be chosen, and the failure comes after the player has said yes. Slots 1 and 3 cover both
    // kinds of placement from the test above.
    for (const s32 slot : {1, 3}) {
        char name[16];
        save_image_name(slot, name);
        std::remove(name);
    }
    for (const s32 slot : {1, 3}) {
        world_state.field_active = 1;
        hub_block.calendar_turn = 8;
        game_run.hub_restart = -1;
        attr_set(0, ATTR_MAP, 10);
        // The counter is compared with its value before the attempt, as the number of earlier
        // loads doesn't matter here.
        const s32 loads = game_run.save_load_count;
        const size_t mark = dialog_lines().size();
        script({{LOAD_X, LOAD_Y}, row(slot), yes()});
        info_screen(0);
        const std::vector<std::string> lines = dialog_lines();
        EXPECT_NE(std::find(lines.begin() + long(mark), lines.end(), "say_center Load Error!!!"),
                  lines.end());
        EXPECT_EQ(game_run.save_load_count, loads);
        EXPECT_EQ(world_state.field_active, 1) << "slot " << slot << ": the episode goes on";
        EXPECT_EQ(game_run.hub_restart, -1) << "slot " << slot;
        EXPECT_EQ(attr_get(0, ATTR_MAP), 10) << "slot " << slot << ": no map change";
        // rfind with position 0 is a prefix test, so a change to whatever map or position would be
        // counted.
        EXPECT_EQ(std::count_if(lines.begin() + long(mark), lines.end(),
                                [](const std::string& l) { return l.rfind("change_map", 0) == 0; }),
                  0);
    }
}

TEST_F(InfoScreenTest, TheLoadAnswerCountsOnlyWhileThePlayersCountdownIsOff) {
    ASSERT_NO_FATAL_FAILURE(save_at(2, 4));
    hub_block.calendar_turn = 8;
    world_state.field_active = 1;
    // The countdown starts while the question is open: the load answer does nothing, the refusal
    // goes back to the screen.
    Step answer = yes();
    // The hook runs in the pass that starts the step, before the pointer moves, and the click
    // comes at a later pass. The countdown is therefore already on when yes is clicked. It stays
    // on until the next step starts, which waits until that click has been taken.
    answer.before = [] { attr_set(0, ATTR_TIMER_ON, 1); };
    Step refuse = no();
    refuse.before = [] { attr_set(0, ATTR_TIMER_ON, 0); };
    script({{LOAD_X, LOAD_Y}, row(2), answer, refuse, close_tab()});
    info_screen(0);
    EXPECT_TRUE(script_done());
    // Slot 2 holds turn 4, so a load that went through would show here as 3 and in the turn as 4
    // instead of 8.
    EXPECT_EQ(game_run.info_load_slot, 0);
    EXPECT_EQ(hub_block.calendar_turn, 8);
    EXPECT_EQ(world_state.field_active, 1);
}

TEST_F(InfoScreenTest, QuittingIsConfirmedFirst) {
    script({{QUIT_X, QUIT_Y}, {378, 338}, {QUIT_X, QUIT_Y}, {338, 338}});
    // A confirmed quit leaves info_screen by an exception rather than by returning, so the checks
    // on the screen's work have to come after the catch.
    EXPECT_THROW(info_screen(0), PlatUnwind);
    EXPECT_TRUE(script_done());
    const std::vector<u32>& posted = harness_posted_messages();
    // Exactly one message for two questions: the refused one posted nothing.
    EXPECT_EQ(std::count(posted.begin(), posted.end(), u32(WM_CLOSE)), 1);
    // A lower bound, since the question's picture may be drawn in more than one pass while it
    // waits for its answer.
    EXPECT_GE(draw_count(all(), 895), 2u) << "asked twice";
}

TEST_F(InfoScreenTest, TheCloseTabLeavesAPageForTheStatusPageAndTheStatusPageForGood) {
    script({
        {ITEMS_TAB_X, TAB_Y}, // the item page
        {ALBUM_TAB_X, TAB_Y}, // straight on to the album page
        close_tab(2),         // back to the status page
        close_tab(2),         // the screen closes
    });
    info_screen(1);
    // If the first close click had ended the whole screen, the second would still be waiting and
    // the script would be unfinished.
    EXPECT_TRUE(script_done()) << "the close tab on a page only left the page";
    EXPECT_EQ(game_run.info_running, 0);
    for (const s32 flag : {game_run.info_tab_items, game_run.info_tab_album, game_run.info_tab_arts,
                           game_run.info_tab_people})
        EXPECT_EQ(flag, 0);
    EXPECT_EQ(game_run.info_page_open, 0);
    const std::vector<TranscriptEntry> seen = all();
    EXPECT_TRUE(drew(seen, 915)) << "the item page ran";
    EXPECT_TRUE(drew(seen, 930)) << "the album page ran";
    EXPECT_TRUE(printed_at(seen, 590, 606, 10)) << "the close caption over a page";
    EXPECT_TRUE(printed_at(seen, 3319, 606, 32)) << "the close caption over the status page";
    // The album page came straight from the item page: no frame between them shows the status
    // page alone.
    const std::vector<size_t> items = frames_where([](const auto& f) { return drew(f, 915); });
    const std::vector<size_t> album = frames_where([](const auto& f) { return drew(f, 930); });
    ASSERT_FALSE(items.empty());
    ASSERT_FALSE(album.empty());
    // The order is checked first because the loop below would run over nothing, and pass, if the
    // album had come before the items.
    ASSERT_LT(items.back(), album.front());
    for (size_t k = items.back() + 1; k < album.front(); ++k)
        EXPECT_FALSE(drew(frame(k), INFO_STATUS_IMAGE)) << "frame " << k;
}

TEST_F(InfoScreenTest, TheStatusPageShowsTheValuesAsTheyStand) {
    PlayerRecord& p = player_record;
    p.attr[5] = 30;
    p.art_variety = 12;
    // An equipment slot stores the item's offset from that slot's base, not its id. The pictures
    // checked below are numbered by the full id again.
    p.equip[3] = 1507 - EQUIP_BASE[3];
    p.equip[0] = 1401 - EQUIP_BASE[0];
    p.stamina = 555;
    const size_t mark = all().size();
    // The page is drawn directly, without the screen's loop or a script, so the entries after the
    // mark are exactly one pass and can be counted.
    info_page_status(1);
    const std::vector<TranscriptEntry> f = since(mark);
    EXPECT_EQ(number_at(f, 550, 407), 50) << "item 1507 shows attribute 5 raised by 20";
    EXPECT_EQ(number_at(f, 506, 407), 12 + equip_table_c[7].art_variety_bonus);
    EXPECT_TRUE(drew_at(f, IMAGE_EQUIP_BASE + 1401, 117, 106));
    EXPECT_TRUE(drew_at(f, IMAGE_EQUIP_BASE + 1507, 383, 211));
    // One column stands for ten points and the remainder is dropped: 555 gives 55 columns, while
    // the number beside it shows the full value.
    EXPECT_EQ(draw_count(f, INFO_STAMINA_COLUMN), 55u);
    EXPECT_EQ(number_at(f, 239, 423), 555);
}

TEST_F(InfoScreenTest, TheHpBarNeverRunsPastItsHundredColumns) {
    struct Case {
        s32 hp, hp_max;
        size_t columns;
    };
    // In order: a plain proportion, hp above its maximum cut to 100 columns, a zero and a negative
    // maximum that must give an empty bar instead of a division by zero or a negative width, and
    // negative hp.
    const Case cases[] = {{50, 100, 50}, {300, 100, 100}, {50, 0, 0}, {50, -4, 0}, {-5, 100, 0}};
    for (const Case& c : cases) {
        player_record.hp = c.hp;
        player_record.hp_max = c.hp_max;
        const size_t mark = all().size();
        info_page_status(1);
        const std::vector<TranscriptEntry> f = since(mark);
        EXPECT_EQ(draw_count(f, INFO_HP_COLUMN), c.columns) << c.hp << " / " << c.hp_max;
    }
}

TEST_F(InfoScreenTest, TheAuraFollowsTheMpInSixPassesAFrame) {
    struct Case {
        s32 mp;
        s32 first; // -1: no aura
    };
    for (const Case& c :
         {Case{0, -1}, Case{99, 941}, Case{299, 948}, Case{599, 955}, Case{950, 962}}) {
        player_record.mp = c.mp;
        // The animation's tick and frame live in game_run and outlast a call, so both are reset to
        // start every case at the same point of the cycle.
        game_run.info_anim_tick = 0;
        game_run.info_anim_frame = 0;
        const size_t mark = all().size();
        // Six passes for each frame make one full cycle, so every picture of the aura must turn up
        // equally often wherever the cycle begins.
        for (s32 pass = 0; pass < 6 * INFO_AURA_FRAMES; ++pass) info_page_status(1);
        std::multiset<s32> aura;
        for (size_t i = mark; i < all().size(); ++i)
            if (all()[i].kind == TRANSCRIPT_DRAW && all()[i].id >= 941 && all()[i].id <= 968)
                aura.insert(all()[i].id);
        if (c.first < 0) {
            EXPECT_TRUE(aura.empty()) << "mp 0 draws no aura";
            continue;
        }
        // Frames 1..6, then 0, each for six passes.
        for (s32 k = 0; k < INFO_AURA_FRAMES; ++k)
            EXPECT_EQ(aura.count(c.first + k), 6u) << "mp " << c.mp << " frame " << k;
        // The total leaves no room for pictures of another mp level: the four sets share the range
        // 941 to 968, and a stray one would raise the count.
        EXPECT_EQ(aura.size(), size_t(6 * INFO_AURA_FRAMES));
    }
}

TEST_F(InfoScreenTest, TheClockPanelShowsTheHalfHourAndItsLabel) {
    struct Case {
        s32 hour, minute, step, lit;
    };
    // The dial has 24 half-hour steps for twelve hours and starts over at 5:00 and 17:00. So 23:30
    // is 13 half hours after 17:00, midnight is step 14, and 12:31 is 15 full half hours after
    // 5:00. Labels change every two hours at odd hours: 23:30 and 0:00 share 3300, while 4:59 and
    // 5:00 fall on either side of a change.
    const Case cases[] = {
        {16, 59, 23, 3308}, {17, 0, 0, 3309},   {5, 0, 0, 3303},    {4, 59, 23, 3302},
        {0, 0, 14, 3300},   {23, 30, 13, 3300}, {12, 31, 15, 3306},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(info_clock_step(c.hour, c.minute), c.step) << c.hour << ":" << c.minute;
        EXPECT_EQ(info_clock_lit_label(c.hour, c.minute), c.lit) << c.hour << ":" << c.minute;
        world_state.hour = u8(c.hour);
        world_state.minute = u8(c.minute);
        const size_t mark = all().size();
        info_page_clock();
        const std::vector<TranscriptEntry> f = since(mark);
        EXPECT_TRUE(drew_at(f, INFO_DIAL_IMAGE + c.step, 39, 155)) << c.hour << ":" << c.minute;
        EXPECT_TRUE(printed(f, c.lit));
    }
    EXPECT_EQ(info_clock_step(24, 0), -1);
    world_state.hour = 24;
    const size_t mark = all().size();
    info_page_clock();
    // An unchanged size means that the panel recorded nothing at all, neither dial nor labels.
    EXPECT_EQ(all().size(), mark) << "a damaged hour draws no dial";
}

TEST_F(InfoScreenTest, TheDateShowsOnlyInTheOpenWorldWithTheDaySpelled) {
    world_state.month = 3;
    world_state.hour = 8;
    // Turns 234 and 235 are the two sides of the limit: the date is missing at the first and shown
    // from the second.
    hub_block.calendar_turn = 234;
    size_t mark = all().size();
    info_page_clock();
    EXPECT_FALSE(printed(since(mark), 304));
    hub_block.calendar_turn = 235;
    // What stands at (87, 128) and (111, 128): a text id, or a digit as -(digit + 1).
    struct Case {
        s32 day, first, second;
    };
    // Day 5 is text 320 and digit 5, day 15 is text 309 and digit 5, and day 25 is digits 2 and 5.
    // Full tens end in text 309, and 30 has a text of its own in front.
    const Case cases[] = {{5, 320, -6},  {10, 320, 309}, {15, 309, -6},
                          {20, -3, 309}, {25, -3, -6},   {30, 65503, 309}};
    for (const Case& c : cases) {
        world_state.day = u8(c.day);
        mark = all().size();
        info_page_clock();
        const std::vector<TranscriptEntry> f = since(mark);
        EXPECT_EQ(number_at(f, 39, 128), 3);
        EXPECT_TRUE(printed_at(f, 304, 63, 128));
        // The sign picks the check: text ids are not negative, and the added one keeps even a
        // digit 0 below zero. For -6 the expected number is 6 - 1 = 5.
        for (const auto& [x, want] : {std::pair{87, c.first}, std::pair{111, c.second}}) {
            if (want >= 0)
                EXPECT_TRUE(printed_at(f, want, x, 128)) << "day " << c.day << " x " << x;
            else
                EXPECT_EQ(number_at(f, x, 128), -want - 1) << "day " << c.day << " x " << x;
        }
    }
}

} // namespace
