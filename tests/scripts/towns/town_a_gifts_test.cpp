// Town A's quest of the four gifts on the script harness, with the objects as the new game's world
// population makes them: each chain as a walk of clicks and steps (the lines said, the items, the
// stages and the portals shown), the pair that counts the gifts, the trades at their thresholds
// (affection, money, item counts), the three branches of the meeting on map 183, the talk of
// persons 87 and 86, the shots zone that refills every time, and the frames in the placeholder
// archive.
#include "scripts/towns/town_a_director.h"
#include "scripts/towns/town_a_gifts.h"

#include "data/world_population.h"
#include "engine/gisk.h"
#include "engine/world/creators.h"
#include "engine/world/object.h"
#include "engine/world_state.h"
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
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Near the point that the meeting of map 183 walks the player to, so that its walks are short.
constexpr s32 PX = 400;
constexpr s32 PY = 330;

// Every object the quest addresses.
constexpr s32 QUEST_OBJECTS[] = {408, 409, 415, 416, 418, 419, 429, 430, 433, 434, 444,
                                 448, 450, 452, 453, 457, 485, 488, 490, 493, 494, 495,
                                 497, 498, 501, 503, 504, 505, 506, 512, 515, 517, 519};

// A box of a portrait ("1000 25800") or a bubble of an object ("@409 25720").
std::string box(s32 portrait, s32 text) {
    return std::to_string(portrait) + " " + std::to_string(text);
}
// Lines of portrait 1000, the player's: P(25660) gives "1000 25660", the form in which said()
// returns a box.
std::string P(s32 text) {
    return box(1000, text);
}
std::string B(s32 obj, s32 text) {
    return "@" + std::to_string(obj) + " " + std::to_string(text);
}
// Texts first..last, speakers a and b alternating from a.
Lines alt(s32 first, s32 last, const std::function<std::string(s32)>& a,
          const std::function<std::string(s32)>& b) {
    // Both ends count, and the parity of the offset picks the speaker: alt(25664, 25678, a, b)
    // gives 15 lines that begin and end with a. Where one speaker has two lines running, two
    // ranges are joined: 25767..25773 ends on a and 25774..25777 starts on a again, while a single
    // range would give 25774 to b.
    Lines out;
    for (s32 t = first; t <= last; ++t) out.push_back((t - first) % 2 == 0 ? a(t) : b(t));
    return out;
}
std::function<std::string(s32)> bubble_of(s32 obj) {
    // The object number is captured by value, so the returned function stays valid after this call
    // has ended.
    return [obj](s32 t) { return B(obj, t); };
}
std::function<std::string(s32)> portrait(s32 p) {
    return [p](s32 t) { return box(p, t); };
}
// The left side is taken by value, so a shared list such as the scene or middle of a later test
// can head several cases unchanged. A bare braced list cannot be an operand of +, which is why the
// tables write Lines{...} around it.
Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The boxes and bubbles said since the last clear, as speaker and text.
Lines said() {
    // The filter word "say" lets both "say" and "say_at" through, and the branches below tell them
    // apart. The position of a box is dropped: "say 3 1000 16601" becomes "1000 16601", so tests
    // that care about positions read sh_lines() directly.
    Lines out;
    for (const std::string& l : sh_only(sh_lines(), {"say"})) {
        // "say pos portrait text" / "say_at obj text"
        std::vector<std::string> w;
        size_t i = 0;
        while (i < l.size()) {
            const size_t j = l.find(' ', i);
            w.push_back(l.substr(i, j == std::string::npos ? std::string::npos : j - i));
            // The last word has no space after it. Without this break, npos + 1 would wrap to 0
            // and the split would start again from the beginning without end.
            if (j == std::string::npos) break;
            i = j + 1;
        }
        if (w[0] == "say" && w.size() == 4)
            out.push_back(w[2] + " " + w[3]);
        else if (w[0] == "say_at" && w.size() == 3)
            out.push_back("@" + w[1] + " " + w[2]);
    }
    return out;
}

// A quest object keeps its stage in ATTR_VAR_A; the tests write it with script_set_stage and read
// it back here.
s32 stage(s32 obj) {
    return attr_get(obj, ATTR_VAR_A);
}
s32 shown(s32 obj) {
    return attr_get(obj, ATTR_ACTIVE);
}
// The count of an item held (0 when none).
s32 count(s32 item) {
    // Stops at the first entry with the item, so the result is the whole amount as long as an item
    // occupies a single entry.
    for (const InventoryEntry& e : player_record.inventory)
        if (e.item == item) return e.count;
    return 0;
}

// Fixture for the scripted tests: the harness is started once per test, while tests that run a
// table call reset() before a case, because stages, items and affection would otherwise carry over
// from the case before.
class TownAGifts : public ScriptTest {
  protected:
    void SetUp() override {
        // The presentation that 409 starts at stage 5 moves the player over the maps of the day.
        sh_start([](ArcBuilder& b) {
            const auto ground = world_ground;
            world_put_map(b, 102, 2048, 2048, ground, 300);
            for (const s32 map : {103, 193}) world_put_map(b, map, 640, 480, ground, 400);
        });
        scripts_register_all();
        reset();
    }
    // A new game's player at 11:30 beside the quest's objects as the population makes them.
    static void reset() {
        // Player data is renewed first, since the tests add items, affection and money on top of
        // it. The clock at 11:30 lies past 11:00, the hour from which person 118 and others talk
        // differently; a test of the earlier talk sets its own hour afterwards.
        init_player();
        sh_player(PX, PY);
        sh_clock(11, 30);
        // The objects are brought beside the player on the harness map with their timers off, so
        // that only the script fired runs.
        sh_populate(QUEST_OBJECTS);
        // The 33 objects stand in a row two units apart, at offsets 30 to 94 from the player, so
        // no two share a point.
        s32 dx = 30;
        for (const s32 obj : QUEST_OBJECTS) {
            // An object that the population did not make is reported here by its number, before it
            // can show up as a puzzling missing line in some chain.
            EXPECT_EQ(attr_get(obj, ATTR_IN_USE), 1) << obj;
            attr_set(obj, ATTR_MAP, SH_MAP);
            attr_set(obj, ATTR_X, PX + dx);
            attr_set(obj, ATTR_Y, PY);
            attr_set(obj, ATTR_TIMER_ON, 0);
            dx += 2;
        }
    }
    // Fires obj; a clicked object first stands beside the player again (a scene may have walked
    // either away).
    static Lines fire(s32 obj, s32 trigger = TRIG_CLICK) {
        // A click puts the object 40 to the right of where the player is now, not of PX, because
        // an earlier step may have moved the player. A step trigger moves nothing: the zone's
        // script is fired wherever the player stands.
        if (trigger == TRIG_CLICK) {
            attr_set(obj, ATTR_X, attr_get(0, ATTR_X) + 40);
            attr_set(obj, ATTR_Y, attr_get(0, ATTR_Y));
        }
        // Cleared right before the trigger, so the returned lines belong to this one firing and
        // not to the steps before it.
        sh_clear_lines();
        sh_fire(obj, trigger);
        return said();
    }
    static void give_all_gifts() {
        // Adds one of each on top of what is already held; a test that wants exact counts starts
        // from reset().
        for (const s32 item : GIFT_ITEMS) inv_add(item, 1);
    }
};

// ---- The chains --------------------------------------------------------------------------------

struct Step {
    // One firing of an object in a chain, with what must be said in answer. The lines are compared
    // whole and in order, so an extra, missing or swapped line fails the step.
    s32 obj;
    s32 trigger;
    Lines lines;
};

// Each chain starts from a fresh reset(), takes its starting state from given, fires its steps in
// order on the state the earlier steps left, and checks the items, stages and shown objects in
// then.
TEST_F(TownAGifts, EachChainLeadsFromItsFirstTalkToItsGift) {
    struct Chain {
        const char* name;
        std::function<void()> given;
        std::vector<Step> steps;
        std::function<void()> then;
    };
    const std::vector<Chain> chains = {
        {"item 2383: 415 sends the player to 450, 450 to 448, who trades ten 1219 for 2380",
         [] {
             // Stage 1 is where the 11:00 scene leaves 415. Exactly ten of item 1219 are given,
             // the price 448 asks, so the trade must bring the count down to 0.
             script_set_stage(415, 1);
             inv_add(1219, 10);
         },
         {{415, TRIG_CLICK, {P(25660), B(415, 25661), P(25662), B(415, 25663)}},
          {450, TRIG_CLICK,
           alt(25664, 25678, portrait(1000), bubble_of(450)) + Lines{B(450, 25695), P(25696)}},
          {448, TRIG_CLICK, alt(16560, 16574, portrait(1000), bubble_of(448))},
          {448, TRIG_CLICK, {P(16576), B(448, 16577), P(16578)}},
          {450, TRIG_CLICK, alt(25680, 25685, portrait(1000), bubble_of(450))}},
         [] {
             // The items pass through two trades: ten 1219 become one 2380 at 448, and that 2380
             // becomes 2383 at 450. Both earlier items must be at 0, or a trade has given without
             // taking.
             EXPECT_EQ(count(2383), 1);
             EXPECT_EQ(count(2380), 0);
             EXPECT_EQ(count(1219), 0);
             EXPECT_EQ(stage(415), 0);
             EXPECT_EQ(stage(450), 3);
             EXPECT_EQ(stage(448), 4);
             EXPECT_EQ(shown(515), 0);
         }},
        {"item 2386: the gossips show zone 503, which sends 505 on, who gives the gift",
         [] {
             // 429 and 430 share one talk, so both are put at the stage the 11:00 scene leaves
             // them at, though only 430 is clicked.
             script_set_stage(429, 1);
             script_set_stage(430, 1);
             attr_set(503, ATTR_ACTIVE, 0);
             // Hidden beforehand, so that finding 517 shown at the end can only be the work of the
             // chain.
             attr_set(517, ATTR_ACTIVE, 0);
         },
         {{430,
           TRIG_CLICK,
           {B(429, 25756), B(430, 25757), B(429, 25758), P(25759), B(430, 25760), P(25761),
            B(429, 25762), P(25763), B(430, 25764), P(25765)}},
          {503, TRIG_STEP, {P(25766)}},
          {505, TRIG_CLICK,
           alt(25767, 25773, portrait(1000), bubble_of(505)) +
               alt(25774, 25777, portrait(1000), bubble_of(505))}},
         [] {
             // The shared talk returns both gossips to stage 0 although one was clicked, and zone
             // 503 is hidden again once it has been stepped on.
             EXPECT_EQ(count(2386), 1);
             EXPECT_EQ(stage(505), 2);
             EXPECT_EQ(stage(429), 0);
             EXPECT_EQ(stage(430), 0);
             EXPECT_EQ(shown(503), 0);
             EXPECT_EQ(shown(517), 1);
         }},
        {"the road to map 194: 416 opens portal 488, the meeting sets the traders on, 2382 "
         "becomes 2381, which person 132 takes to open portal 501",
         [] {
             // Item 2382 is handed over here because no step of this chain yields it; 418 and 419
             // turn it into 2381, which 490 then takes.
             script_set_stage(416, 1);
             inv_add(2382, 1);
         },
         {{416, TRIG_CLICK, alt(25687, 25693, portrait(1000), bubble_of(416))},
          {495,
           TRIG_STEP,
           {box(1087, 25630), B(493, 25631), box(1087, 25632), P(25633), box(1087, 25634), P(25635),
            box(1132, 25636), B(493, 25637), P(25646), B(493, 25647), P(25648), box(1132, 25649),
            P(25650), box(1132, 25651), P(25652), box(1087, 25653)}},
          {419,
           TRIG_CLICK,
           {B(418, 25722), B(419, 25723), B(418, 25724), P(25725), B(418, 25726), P(25727),
            B(418, 25728), B(419, 25729), B(418, 25730), B(419, 25731), B(418, 25732)}},
          {418, TRIG_CLICK, {B(418, 25733), P(25737), B(418, 25738), B(419, 25739)}},
          {490, TRIG_CLICK, {P(25740), box(1132, 25741), P(25742), box(1087, 25843)}}},
         [] {
             // After reset() the player is not acquainted with person 132, so the meeting takes
             // its refusing branch and leaves portal 501 hidden. It is the later click on 490 with
             // item 2381 that opens it, shows 501 and hides 497 and 457.
             EXPECT_EQ(shown(488), 1);
             EXPECT_EQ(shown(495), 0);
             EXPECT_EQ(stage(418), 0);
             EXPECT_EQ(stage(419), 0);
             EXPECT_EQ(count(2381), 0);
             EXPECT_EQ(count(2382), 0);
             // This road yields 300 of item 2200 with one 2210; the friendly branch of the
             // meeting, tested further down, yields 300 with one 2214.
             EXPECT_EQ(count(2200), 300);
             EXPECT_EQ(count(2210), 1);
             EXPECT_EQ(shown(501), 1);
             EXPECT_EQ(shown(497), 0);
             EXPECT_EQ(shown(457), 0);
             EXPECT_EQ(stage(490), 1);
         }},
        {"item 1237 given by person 118, fond of the player, from 11:00",
         [] { player_record.affection[118] = 50; },
         {{452,
           TRIG_CLICK,
           {P(16540), box(1118, 16541), P(16542), box(1118, 16543), P(16544), box(1118, 16539),
            P(16538)}},
          {452, TRIG_CLICK,
           Lines{box(1118, 16545)} + alt(16580, 16586, portrait(1000), portrait(1118))},
          {452, TRIG_CLICK, {box(1118, 16545)}}},
         [] {
             // Item 1275 marks the fond branch, as the sale to a player at affection 49 never
             // gives it. The third click says one line and must not add a second 1237, so the
             // count stays 1.
             EXPECT_EQ(count(1275), 1);
             EXPECT_EQ(count(1237), 1);
             EXPECT_EQ(stage(452), 2);
         }},
        {"the four gifts to 409, the two of map 113 send the player to 444, whose find is item "
         "2384",
         [] {
             // The 11:00 scene leaves 408 and 409 at stage 4, where 409 accepts the gifts. From
             // there each talk opens the next: the handover moves on the two of map 113, their
             // talk moves on 444, and 444's talk shows 519, the click area that gives item 2384.
             give_all_gifts();
             script_set_stage(408, 4);
             script_set_stage(409, 4);
             attr_set(409, ATTR_ACTIVE, 1);
         },
         {{409,
           TRIG_CLICK,
           {P(25800), B(408, 25801), B(409, 25802), P(25803), B(408, 25804), B(409, 25805),
            B(408, 25806), box(1087, 25807), P(25808), box(1087, 25809), P(25810)}},
          {434,
           TRIG_CLICK,
           {B(433, 25814), B(434, 25815), B(433, 25816), B(434, 25817), P(25818), B(433, 25819),
            P(25820), B(434, 25821), P(25822), B(433, 25823), P(25824)}},
          {444, TRIG_CLICK, {B(444, 25827), P(25828), B(444, 25829)}},
          {519, TRIG_CLICK, {P(16601)}},
          {433, TRIG_CLICK, {B(433, 25825)}},
          {434, TRIG_CLICK, {B(434, 25826)}}},
         [] {
             for (const s32 item : GIFT_ITEMS) EXPECT_EQ(count(item), 0) << item;
             EXPECT_EQ(count(2384), 1);
             // Stage 5 is where 409 waits for item 2384; the next talk with it in hand starts the
             // presentation.
             EXPECT_EQ(stage(408), 5);
             EXPECT_EQ(stage(409), 5);
             // One talk serves 433 and 434, so both reach stage 2 after a click on 434 alone; the
             // last two steps check that each then has its own single line.
             EXPECT_EQ(stage(433), 2);
             EXPECT_EQ(stage(434), 2);
             EXPECT_EQ(stage(444), 2);
             EXPECT_EQ(shown(519), 0);
         }},
    };
    for (const Chain& c : chains) {
        SCOPED_TRACE(c.name);
        // Without this, items and stages left by the previous chain would feed the next one.
        reset();
        c.given();
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            // A mismatch does not stop the chain, and later steps depend on earlier ones, so with
            // several failures the first failing step is the one to look at.
            EXPECT_EQ(fire(c.steps[i].obj, c.steps[i].trigger), c.steps[i].lines);
        }
        c.then();
    }
}

// ---- Thresholds and branches -------------------------------------------------------------------

TEST_F(TownAGifts, The409CountsTheFourGiftsAndKeepsThemAllWhenOneIsMissing) {
    // Leaves out each gift in turn. The script has to count all four before it takes one, since a
    // partial handover would lose gifts the player still needs.
    for (const s32 missing : GIFT_ITEMS) {
        SCOPED_TRACE(missing);
        reset();
        script_set_stage(409, 4);
        attr_set(409, ATTR_ACTIVE, 1);
        for (const s32 item : GIFT_ITEMS)
            if (item != missing) inv_add(item, 1);
        EXPECT_EQ(fire(409), Lines{B(409, 25720)});
        for (const s32 item : GIFT_ITEMS) EXPECT_EQ(count(item), item == missing ? 0 : 1);
        EXPECT_EQ(stage(408), 0);
        EXPECT_EQ(stage(409), 4);
        // 433 has not moved, so an incomplete handover does not open the next part of the quest.
        EXPECT_EQ(stage(433), 0);
    }
    // A gift held twice: one of each is taken.
    reset();
    script_set_stage(409, 4);
    attr_set(409, ATTR_ACTIVE, 1);
    give_all_gifts();
    // Item 2385 is now held twice and must end at 2 - 1 = 1, while 1237, held once, ends at 0;
    // removing whole entries would leave both at 0.
    inv_add(2385, 1);
    fire(409);
    EXPECT_EQ(count(2385), 1);
    EXPECT_EQ(count(1237), 0);
}

TEST_F(TownAGifts, The409AtStageFiveWithoutTheGiftOnlyAsksForIt) {
    script_set_stage(409, 5);
    attr_set(409, ATTR_ACTIVE, 1);
    EXPECT_EQ(fire(409), Lines{P(25811)});
    // With the gift the presentation takes over: the gift given, the day decided, the walk over;
    // 409 says nothing of its own.
    inv_add(GIFT_PRESENTATION_ITEM, 1);
    // No field loop runs in this fixture, so the flag is raised by hand; otherwise the 0 expected
    // below would not show that the presentation ended the walk.
    world_state.field_active = 1;
    const Lines with = fire(409);
    // Only the absence of the asking line is checked, because the lines of the presentation itself
    // vary with hour and growth and belong to the director's tests.
    EXPECT_EQ(std::count(with.begin(), with.end(), P(25811)), 0);
    EXPECT_EQ(count(GIFT_PRESENTATION_ITEM), 0);
    // Either outcome will do here: 1 is the good end and 2 the other, and 0 would mean the day is
    // still undecided.
    EXPECT_NE(player_record.story_flags[TOWN_A_OUTCOME_FLAG], 0);
    EXPECT_EQ(world_state.field_active, 0);
}

// Each case sets the stage directly and checks a single talk. The sale runs through stages 0, 1, 3
// and 4; stage 2 is the end of the fond branch, which the chain test covers.
TEST_F(TownAGifts, Person118SellsTheGiftForAThousandWhenNotFondOfThePlayer) {
    struct Case {
        const char* name;
        s32 stage, hour, money;
        Lines lines;
        s32 next_stage, gift, money_after;
    };
    const std::vector<Case> cases = {
        {"first talk", 0, 10, 0, {P(16540), box(1118, 16546), P(16547), box(1118, 16548)}, 1, 0, 0},
        {"stage 1 before 11:00: the short line, the stage stays",
         1,
         10,
         0,
         {box(1118, 16549)},
         1,
         0,
         0},
        {"stage 1 from 11:00: the price is named", 1, 11, 0,
         Lines{box(1118, 16549)} + alt(16588, 16597, portrait(1000), portrait(1118)), 3, 0, 0},
        {"999 money: refused, again and again", 3, 12, 999, {box(1118, 16598)}, 3, 0, 999},
        {"1000 money: sold", 3, 12, 1000, {P(16599), box(1118, 16600)}, 4, 1, 0},
        {"after the sale", 4, 12, 0, {box(1118, 16549)}, 4, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        // The highest affection that still leads to the sale; the chain test takes the fond branch
        // at 50.
        player_record.affection[118] = 49;
        player_record.money = c.money;
        sh_clock(c.hour, 0);
        script_set_stage(452, c.stage);
        EXPECT_EQ(fire(452), c.lines);
        EXPECT_EQ(stage(452), c.next_stage);
        EXPECT_EQ(count(1237), c.gift);
        EXPECT_EQ(player_record.money, c.money_after);
        EXPECT_EQ(count(1275), 0);
    }
}

TEST_F(TownAGifts, The448TradesOnlyForTenOfItem1219) {
    // One below the price, the price itself and one above: 9 is refused and kept, 10 leaves 0, and
    // 11 leaves 1, which shows that ten are taken and not the whole stock.
    for (const s32 held : {9, 10, 11}) {
        SCOPED_TRACE(held);
        reset();
        script_set_stage(448, 3);
        inv_add(1219, held);
        const bool trades = held >= 10;
        const Lines expected =
            trades ? Lines{P(16576), B(448, 16577), P(16578)} : Lines{B(448, 16575)};
        EXPECT_EQ(fire(448), expected);
        EXPECT_EQ(count(1219), trades ? held - 10 : held);
        EXPECT_EQ(count(2380), trades ? 1 : 0);
        EXPECT_EQ(stage(448), trades ? 4 : 3);
        // Object 515 stays shown until the trade and is hidden by it, so a refused trade must
        // leave it alone.
        EXPECT_EQ(shown(515), trades ? 0 : 1);
    }
}

TEST_F(TownAGifts, TheMeetingOnMap183OpensTheWayOnlyForAFriendOfPerson132) {
    // These eight lines open the meeting in all three cases; the branch begins after them.
    const Lines scene = {box(1087, 25630), B(493, 25631), box(1087, 25632), P(25633),
                         box(1087, 25634), P(25635),      box(1132, 25636), B(493, 25637)};
    struct Case {
        const char* name;
        // Acquaintance is asked before affection: the first case has affection 90, well over the
        // 60 needed, and is still refused.
        bool acquainted;
        s32 affection;
        Lines after_scene;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"not acquainted",
         false,
         90,
         {P(25646), B(493, 25647), P(25648), box(1132, 25649), P(25650), box(1132, 25651), P(25652),
          box(1087, 25653)},
         false},
        {"acquainted, affection 59",
         true,
         59,
         {P(25638), box(1132, 25639), P(25640), box(1132, 25641), P(25642), box(1132, 25643),
          P(25644), box(1087, 25653)},
         false},
        {"acquainted, affection 60",
         true,
         60,
         {P(25638), box(1132, 25639), P(25640), box(1132, 25645), box(1087, 25657),
          box(1132, 25658), P(25659)},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        if (c.acquainted) acquaint_add(132, 0);
        // Set after acquaint_add, so that the value of the case stands whatever that call does to
        // the affection.
        player_record.affection[132] = c.affection;
        EXPECT_EQ(fire(495, TRIG_STEP), scene + c.after_scene);
        // The zone is hidden and the traders 418 and 419 go to stage 1 in all branches, so the
        // meeting happens once and a refused player can still earn item 2381 from them.
        EXPECT_EQ(shown(495), 0);
        EXPECT_EQ(stage(418), 1);
        EXPECT_EQ(stage(419), 1);
        // Portal 501 and the pair 497 and 457 are opposites: the way is open when 501 is shown and
        // the other two are hidden, and stage 1 of 490 goes with it.
        EXPECT_EQ(shown(501), c.opens ? 1 : 0);
        EXPECT_EQ(shown(497), c.opens ? 0 : 1);
        EXPECT_EQ(shown(457), c.opens ? 0 : 1);
        EXPECT_EQ(stage(490), c.opens ? 1 : 0);
        EXPECT_EQ(count(2200), c.opens ? 300 : 0);
        EXPECT_EQ(count(2214), c.opens ? 1 : 0);
    }
}

TEST_F(TownAGifts, Person132WithoutItem2381KeepsTheWayShut) {
    // Right after reset() no item 2381 is held. The refusal must leave 490 at stage 0, because
    // that is the stage from which a later click with the item opens the way.
    EXPECT_EQ(fire(490), Lines{box(1132, 25655)});
    EXPECT_EQ(stage(490), 0);
    EXPECT_EQ(shown(501), 0);
}

TEST_F(TownAGifts, The450TalkedToBefore11IsStillMovedOnBy415) {
    // Before 11:00 450 has a talk of its own that ends at stage 4, apart from the quest's stages 1
    // to 3. If 415 moved 450 on only from stage 0, a player who had called early could never start
    // the trade.
    sh_clock(10, 20);
    EXPECT_EQ(fire(450), alt(25985, 25992, bubble_of(450), portrait(1000)));
    EXPECT_EQ(stage(450), 4);
    EXPECT_EQ(fire(450), Lines{B(450, 25993)});
    sh_clock(11, 40);
    script_set_stage(415, 1);
    fire(415);
    EXPECT_EQ(stage(450), 1);
    EXPECT_EQ(stage(415), 0);
    EXPECT_EQ(fire(450).front(), P(25664));
    EXPECT_EQ(stage(450), 2);
    // The quest talk of 450 also moves 448 to stage 2, so the trader is ready before the player
    // gets there.
    EXPECT_EQ(stage(448), 2);
    // Without item 2380 the trade waits.
    EXPECT_EQ(fire(450), Lines{B(450, 25679)});
    EXPECT_EQ(stage(450), 2);
}

// The first talk of 450 puts the player's boxes at position 3 from whichever side the player
// clicks; its later talks put them where the turn placed the player.
TEST_F(TownAGifts, The450sFirstTalkPutsThePlayersBoxesAtPosition3FromEverySide) {
    struct Side {
        s32 dx, dy;
    };
    // Collects the distinct position prefixes of the stage 1 talk, such as "say 3", to prove below
    // that the four sides really differ.
    std::set<std::string> turned_positions;
    for (const Side side : {Side{40, 0}, Side{-40, 0}, Side{0, 40}, Side{0, -40}}) {
        SCOPED_TRACE(std::to_string(side.dx) + "," + std::to_string(side.dy));
        for (const s32 at : {0, 1}) {
            reset();
            script_set_stage(450, at);
            // Placed by hand and fired directly, because fire() would move the object back to the
            // player's right for a click.
            attr_set(450, ATTR_X, PX + side.dx);
            attr_set(450, ATTR_Y, PY + side.dy);
            sh_clear_lines();
            sh_fire(450, TRIG_CLICK);
            // The space after "say" matters: it keeps the boxes and leaves out the "say_at"
            // bubbles, so the first line is the player's box whichever side speaks first.
            const Lines lines = sh_only(sh_lines(), {"say "});
            ASSERT_FALSE(lines.empty());
            if (at == 0) {
                Lines want;
                // 450 speaks first: even offsets from 25985 are its bubbles, odd ones the player's
                // boxes, all at position 3.
                for (s32 t = 25985; t <= 25992; ++t)
                    want.push_back((t - 25985) % 2 == 0 ? sh_bubble(450, t) : sh_box(3, 1000, t));
                EXPECT_EQ(sh_only(sh_lines(), {"say"}), want);
            } else {
                turned_positions.insert(lines.front().substr(0, lines.front().find(" 1000")));
            }
        }
    }
    // The sides do turn the player differently.
    EXPECT_GT(turned_positions.size(), 1u);
}

TEST_F(TownAGifts, Persons87And86ShareOneTalkWhoseEndingFollowsTheEarlierEpisodes) {
    // Common to all endings; the opening line before it depends on who is clicked, 16499 for 457
    // and 16501 for 485.
    const Lines middle = {box(1087, 16500), box(1086, 16502), box(1087, 16503), P(16504)};
    struct Case {
        const char* name;
        s32 clicked;
        s32 flag96, flag85;
        Lines lines;
    };
    const std::vector<Case> cases = {
        {"457 clicked, neither episode won", 457, 0, 0,
         Lines{P(16499)} + middle + Lines{box(1086, 16507), P(16530), box(1086, 16528), P(16529)}},
        {"485 clicked, the episode of map 67 won", 485, 0, 1,
         Lines{P(16501)} + middle +
             Lines{box(1086, 16506), P(16516), box(1086, 16517), box(1087, 16518), box(1086, 16519),
                   P(16520), box(1087, 16521), box(1086, 16522), box(1087, 16523), box(1086, 16528),
                   P(16529)}},
        {"the quiz won comes first", 457, 1, 1,
         Lines{P(16499)} + middle +
             Lines{box(1086, 16505), P(16508), box(1086, 16509), box(1087, 16510), box(1086, 16511),
                   P(16512), box(1086, 16513), P(16514)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        // Flag 96 is asked before flag 85: the last case sets both and gets the ending of 96. With
        // neither set, the short ending follows.
        player_record.story_flags[96] = c.flag96;
        player_record.story_flags[85] = c.flag85;
        EXPECT_EQ(fire(c.clicked), c.lines);
        // Both go to stage 1 whichever of them was clicked, so the long talk cannot be heard a
        // second time from the other one.
        EXPECT_EQ(stage(457), 1);
        EXPECT_EQ(stage(485), 1);
        EXPECT_EQ(fire(457), Lines{box(1087, 16534)});
        EXPECT_EQ(fire(485), Lines{box(1086, 16528)});
    }
    // After 11:00: 485 at stage 2 has its own talk and returns to 1; 457 at 2 and 4.
    reset();
    script_set_stage(485, 2);
    script_set_stage(457, 2);
    EXPECT_EQ(fire(485), (Lines{box(1086, 16531), P(16532), box(1086, 16533)}));
    EXPECT_EQ(stage(485), 1);
    EXPECT_EQ(stage(457), 2);
    EXPECT_EQ(fire(457), Lines{box(1087, 25653)});
    script_set_stage(457, 4);
    EXPECT_EQ(fire(457), Lines{box(1087, 25813)});
}

// Kept as the town has it: the zone before the target gate gives 300 shots each time the player
// has none, however often that is.
TEST_F(TownAGifts, TheShotsZoneGivesThreeHundredEachTimeThePlayerHasNone) {
    // The lines of a refill, which must come back unchanged when the shots have run out again.
    const Lines fetched = {P(25747), box(1087, 25748)};
    EXPECT_EQ(fire(GIFTS_SHOTS_ZONE_OBJ, TRIG_STEP), fetched);
    EXPECT_EQ(count(GIFT_SHOTS_ITEM), 300);
    // With shots in hand the zone says another line and adds nothing, so the count stays 300 and
    // does not become 600.
    EXPECT_EQ(fire(GIFTS_SHOTS_ZONE_OBJ, TRIG_STEP), Lines{P(25746)});
    EXPECT_EQ(count(GIFT_SHOTS_ITEM), 300);
    inv_remove(GIFT_SHOTS_ITEM, 300);
    EXPECT_EQ(fire(GIFTS_SHOTS_ZONE_OBJ, TRIG_STEP), fetched);
    EXPECT_EQ(count(GIFT_SHOTS_ITEM), 300);
    // The zone must stay shown, unlike the zones 495 and 503, which hide after one use; hidden, it
    // could not refill again.
    EXPECT_EQ(shown(GIFTS_SHOTS_ZONE_OBJ), 1);
}

// The pair's idle cycles act at one stage each and re-arm at every other, so that the idle goes
// on when the stage comes back.
TEST_F(TownAGifts, ThePairIdlesOnlyAtItsWaitingStageButKeepsItsTimer) {
    struct Case {
        s32 obj, stage, frame, next_frame;
    };
    const Case cases[] = {
        {408, 9, 38466, 38467},
        {408, 4, 21097, 21097},
        {409, 0, 38458, 38460},
        {409, 5, 38302, 38302},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.obj) + " at stage " + std::to_string(c.stage));
        script_set_stage(c.obj, c.stage);
        attr_set(c.obj, ATTR_FRAME, c.frame);
        // Cleared first, so that the 8 read afterwards comes from the script arming the timer
        // again, also at the stages where the frame stands still.
        attr_set(c.obj, ATTR_TIMER, 0);
        sh_fire(c.obj, TRIG_TIMER);
        EXPECT_EQ(attr_get(c.obj, ATTR_FRAME), c.next_frame);
        EXPECT_EQ(attr_get(c.obj, ATTR_TIMER), 8);
    }
}

// ---- The real field loop -----------------------------------------------------------------------

// The found gift of map 102 (a click area on layer 0, as the population makes it), shown by the
// finder's talk and clicked by real input on the real field loop.
class TownAGiftsByClick : public ::testing::Test {
  protected:
    // Uses the placeholder world with the real field loop in place of the script harness, so the
    // click has to find the object and bring the player to it before the script runs.
    void SetUp() override {
        sh_start_placeholder_world();
        dialog_transcript_mode();
        init_player();
        // Runs just the population rows of the found gift, so the object has the attributes the
        // new game gives it while the rest of the town stays out of the way.
        for (size_t i = 0; i < world_population_towns_count; ++i)
            if (world_population_towns[i].obj == GIFTS_FOUND_GIFT_OBJ)
                world_rows_run(&world_population_towns[i], 1);
        make_player(MAP, GIFT_X - 60, GIFT_Y, PLAYER_SCRIPT_SLOT, 0);
        world_place_player(MAP, GIFT_X - 60, GIFT_Y);
        player_record.music_id = -1;
        sh_clock(12, 0);
        // Ends the loop once the gift has been taken.
        const s32 watcher = world_script([] {
            // Arms the timer for the next frame; without it the watcher would look once, before
            // the gift is taken, and the loop would not be ended by it.
            attr_set(WATCHER, ATTR_TIMER, 1);
            if (inv_has(GIFT_PRESENTATION_ITEM) != 0) world_state.field_active = 0;
        });
        world_place_object(WATCHER, MAP, 0, 0, 0, watcher, 0);
        world_arm_timer(WATCHER, 1, true);
    }
    void TearDown() override {
        dialog_driver_stop();
        world_stop();
    }
    static constexpr s32 MAP = 102;
    static constexpr s32 GIFT_X = 4419, GIFT_Y = 1133;
    static constexpr s32 WATCHER = 4000;
    HarnessTempDir dir;
};

TEST_F(TownAGiftsByClick, TheFoundGiftIsTakenByAClick) {
    // The population has to put the gift on layer 0, the layout this test is about; on another
    // layer the click below would test something else.
    ASSERT_EQ(attr_get(GIFTS_FOUND_GIFT_OBJ, ATTR_LAYER), 0);
    attr_set(GIFTS_FOUND_GIFT_OBJ, ATTR_ACTIVE, 1); // what the finder's talk does
    world_click_map(GIFT_X, GIFT_Y - PLACEHOLDER_FIGURE_H / 2);
    const WorldRun run = world_run_field(200);
    // Stops here when the loop did not end by itself within the limit of 200, as the checks of
    // item and line would then only repeat that failure.
    ASSERT_TRUE(run.ended);
    EXPECT_FALSE(run.watchdog);
    EXPECT_EQ(count(GIFT_PRESENTATION_ITEM), 1);
    EXPECT_EQ(shown(GIFTS_FOUND_GIFT_OBJ), 0);
    Lines lines;
    // Keeps boxes and bubbles and drops other transcript lines. Unlike said(), the text stays
    // whole, so the position 3 of the box is checked too.
    for (const std::string& l : dialog_lines())
        if (l.starts_with("say")) lines.push_back(l);
    EXPECT_EQ(lines, Lines{"say 3 1000 16601"});
}

// ---- Placeholders
// --------------------------------------------------------------------------------

TEST(TownAGiftsPlaceholders, EveryFrameShownHasAPicture) {
    const FramesShown shown = frames_shown(town_a_gifts_frames);
    // An empty list of frames would have nothing missing and pass, so the count is checked first.
    EXPECT_GT(shown.count, 0u);
    EXPECT_EQ(shown.missing, std::vector<s32>{});
}

} // namespace
