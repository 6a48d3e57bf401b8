// The route-1 story events on the script harness, with their objects made by the route-1 start's
// real rows: the player's side of the gatherings' fights, the random encounters' gates, the clue
// chain of town A, the fight on map 198 both ways and the two school gatherings.
#include "data/battle_tables.h"
#include "data/roster.h"
#include "engine/world/object.h"
#include "engine/world/staging.h"
#include "engine/world_state.h"
#include "game/inventory.h"
#include "game/party.h"
#include "game/player.h"
#include "scripts/openworld/route1_story.h"
#include "tests/scripts/openworld/button_presses.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/frames_shown.h"
#include "tests/support/object_active.h"
#include "tests/support/script_harness.h"
#include "tests/support/world_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using Party = std::array<s32, PLAYER_PARTY>;
using Side = std::array<s32, 6>;

// Returns a reference, so the same helper reads a flag in an expectation and sets one before a
// script runs, as the opening scene's test does with the city flag. The index is not checked.
s32& flag(s32 n) {
    return player_record.story_flags[n];
}
// Overwrites all five places, so nothing of an earlier party remains; callers fill unused places
// with -1.
void set_party(const Party& p) {
    std::copy(p.begin(), p.end(), std::begin(player_record.party));
}
// Keeps the logged calls that begin with "battle", in the order they were made. Comparing the
// whole list therefore checks the encounter, its result and the number of fights at once.
Lines battles() {
    Lines out;
    for (const std::string& c : sh_calls())
        if (c.rfind("battle", 0) == 0) out.push_back(c);
    return out;
}

// ---- The player's side of a fight ------------------------------------------------------------

TEST(Route1StoryLineup, BattleWithPartyPutsTheAlliesFirstAndThePartyIntoTheFreePlaces) {
    constexpr s32 E = 110;
    // One call of battle_with_party: the party before it, the five allies passed in, and the six
    // fighters expected on the player's side. Slot 0 is the player, slots 1 to 5 those beside him.
    struct Case {
        const char* name;
        Party party;
        std::array<s32, 5> allies;
        Side want;
    };
    // In the full-party row 169 and 81 take slots 1 and 2, then 5 and 6 take 3 and 4. Slot 5 stays
    // -1 although 7, 8 and 9 are still waiting, because the party never fills it. In the last row
    // 99, passed as the fifth ally, lands there, and 5, 6 and 7 fill slots 2 to 4.
    const Case cases[] = {
        {"empty party", {-1, -1, -1, -1, -1}, {169, 81, -1, -1, -1}, {0, 169, 81, -1, -1, -1}},
        {"full party: two members left out",
         {5, 6, 7, 8, 9},
         {169, 81, -1, -1, -1},
         {0, 169, 81, 5, 6, -1}},
        {"entries of 0 and below are skipped",
         {0, -1, 12, 0, 13},
         {86, 87, -1, -1, -1},
         {0, 86, 87, 12, 13, -1}},
        {"the fifth place only from the fifth ally",
         {5, 6, 7, 8, 9},
         {1, -1, -1, -1, 99},
         {0, 1, 5, 6, 7, 99}},
    };
    for (const Case& c : cases) {
        // A reference into the live table: the call below changes the same record, so the
        // expectations after it see the result directly.
        EncounterRecord& rec = encounters[E];
        for (s32 i = 0; i < ENCOUNTER_FIGHTERS; ++i) {
            // Values from 200 up occur in no case, so a slot of the player's side left unwritten
            // shows up as a stale number instead of passing for an empty -1.
            rec.fighter[i] = 200 + i; // an earlier line-up on both sides
            rec.col[i] = 3;
            rec.row[i] = 4;
        }
        set_party(c.party);
        battle_with_party(E, c.allies[0], c.allies[1], c.allies[2], c.allies[3], c.allies[4]);
        Side own{};
        std::copy_n(rec.fighter, own.size(), own.begin());
        EXPECT_EQ(own, c.want) << c.name;
        for (s32 i = 6; i < ENCOUNTER_FIGHTERS; ++i) {
            EXPECT_EQ(rec.fighter[i], 200 + i) << c.name << ": the opponents stay";
        }
        for (s32 i = 0; i < ENCOUNTER_FIGHTERS; ++i) {
            EXPECT_EQ(rec.col[i], 3) << c.name << ": columns stay";
            EXPECT_EQ(rec.row[i], 4) << c.name << ": rows stay";
        }
    }
    battle_with_party(ENCOUNTER_COUNT, 1, 2, 3, 4, 5); // outside the table: nothing is written
}

// ---- The scripts on the route-1 world --------------------------------------------------------

constexpr WorldMapSize SCENE_MAPS[] = {
    {73, 1700, 1500}, {102, 3600, 1800}, {198, 640, 480}, {29, 640, 480},  {210, 640, 480},
    {52, 640, 480},   {26, 640, 480},    {123, 640, 480}, {193, 640, 480}, {213, 640, 480},
    {199, 640, 480},  {143, 640, 480},   {140, 800, 600}, {145, 640, 480}};

// Gives every test the scripts, the small set of maps the scenes visit and a freshly opened
// route-1 world. The tests then fire objects by number and read back the attributes, flags and
// logged lines.
class Route1Story : public ScriptTest {
  protected:
    // The map archive must exist before the world is opened on it. This part runs once per test,
    // while reset can be repeated for each case of a table without building the archive again.
    void SetUp() override {
        sh_start([](ArcBuilder& b) { world_put_ground_maps(b, SCENE_MAPS); });
        sh_register_all();
        reset();
    }
    // Starts again from a new player and a newly opened world 1. The logs are cleared last, so
    // that nothing written while the world opened counts towards a test's expected lines or calls.
    static void reset() {
        sh_new_player();
        sh_open_world(1);
        // The companion's first scene on map 2, due five frames after the start, has played.
        attr_set(2102, ATTR_ACTIVE, 0);
        sh_clear_lines();
        sh_clear_calls();
    }
};

// Places the player on and just beyond the edges of each encounter's area, then varies the draw,
// the hour and the day one at a time. A second part checks the timer over real frames and the two
// outcomes.
TEST_F(Route1Story, TheRandomEncountersWaitBehindTheirGatesAndFireOnce) {
    constexpr s32 NO_DRAW = -1;
    struct Case {
        const char* name;
        // The draw is the one random number queued for the script; NO_DRAW queues none, for the
        // rows where the place already rules the encounter out.
        s32 obj, map, x, y, hour, day, draw;
        bool fires;
    };
    // The edges belong to the areas: x 378 to 701 and y 1201 to 1430 for the first, x 1292 to 1611
    // and y 698 to 987 for the second. Rows that fail on the hour or the day still queue a 7 that
    // has to be used up, so the draw comes before those two gates.
    const Case cases[] = {
        {"first: upper-left corner", 2357, 73, 378, 1201, 13, 5, 7, true},
        {"first: lower-right corner, 15:00", 2357, 73, 701, 1430, 15, 5, 7, true},
        {"first: one left of it", 2357, 73, 377, 1300, 14, 5, NO_DRAW, false},
        {"first: one below it", 2357, 73, 500, 1431, 14, 5, NO_DRAW, false},
        {"first: on another map", 2357, 102, 500, 1300, 14, 5, NO_DRAW, false},
        {"first: a draw of 6", 2357, 73, 500, 1300, 14, 5, 6, false},
        {"first: before 13:00", 2357, 73, 500, 1300, 12, 5, 7, false},
        {"first: after 15:59", 2357, 73, 500, 1300, 16, 5, 7, false},
        {"second: upper-left corner, day 10", 2373, 73, 1292, 698, 9, 10, 7, true},
        {"second: lower-right corner", 2373, 73, 1611, 987, 9, 30, 7, true},
        {"second: one right of it", 2373, 73, 1612, 800, 9, 12, NO_DRAW, false},
        {"second: one above it", 2373, 73, 1400, 697, 9, 12, NO_DRAW, false},
        {"second: a draw of 8", 2373, 73, 1400, 800, 9, 12, 8, false},
        {"second: day 9", 2373, 73, 1400, 800, 9, 9, 7, false},
    };
    for (const Case& c : cases) {
        // A row that fires switches its object off, so each row has to switch it on again first.
        attr_set(c.obj, ATTR_ACTIVE, 1);
        sh_player(c.x, c.y, c.map);
        world_state.hour = u8(c.hour);
        world_state.day = u8(c.day);
        if (c.draw != NO_DRAW) sh_rand({c.draw});
        // Cleared for each row, so that the count of battles below covers this one firing.
        sh_clear_calls();
        sh_fire(c.obj, TRIG_TIMER);
        // The queued number must have been taken, whether or not the encounter fired.
        EXPECT_EQ(sh_rand_left(), 0u) << c.name;
        EXPECT_EQ(active(c.obj), !c.fires) << c.name;
        EXPECT_EQ(battles().size(), c.fires ? 1u : 0u) << c.name;
        if (!c.fires) {
            // A refused encounter sets its timer to 10 and so tries again later; one that fired
            // has gone inactive instead.
            EXPECT_EQ(attr_get(c.obj, ATTR_TIMER), 10) << c.name << ": re-armed";
        }
    }

    // Fired, the timer is off: the frames that follow draw nothing and fight nothing.
    sh_player(500, 1300, 73);
    world_state.hour = 14;
    attr_set(2357, ATTR_ACTIVE, 1);
    // With the timer at 1 the encounter goes off on the first frame. A re-arm to 10 would bring
    // the next firing on frame 11, so twelve frames are enough to catch one.
    attr_set(2357, ATTR_TIMER, 1);
    sh_rand({7});
    sh_battle_results({0});
    inv_remove(ROUTE1_GATE_ITEM, 2); // won twice in the table
    sh_clear_calls();
    sh_clear_lines();
    EXPECT_EQ(sh_frames(12), 12) << "re-armed, the timer would fire again on frame 11";
    EXPECT_EQ(battles(), Lines{"battle 106 -> 0"});
    EXPECT_FALSE(inv_has(ROUTE1_GATE_ITEM)) << "a lost encounter costs only its line";
    EXPECT_EQ(sh_talk_lines(), (Lines{sh_box(3, 1000, 28081), sh_box(3, 1000, 28082)}));

    // Won, it gives the gate's item.
    attr_set(2357, ATTR_ACTIVE, 1);
    // No battle result is queued this time, and the harness then reports a win; the 0 queued above
    // was used up by the lost fight.
    sh_rand({7});
    sh_clear_lines();
    sh_fire(2357, TRIG_TIMER);
    EXPECT_TRUE(inv_has(ROUTE1_GATE_ITEM));
    EXPECT_EQ(sh_talk_lines(), (Lines{sh_box(3, 1000, 28081), sh_box(3, 1000, 28083)}));
}

// A click on a clue; the pictures it drew.
Lines clue_click(s32 obj, Lines* drawn) {
    // Recording is switched on just for this click and off again at the end, so that other drawing
    // in the test does not get into the list.
    dialog_record_draws(true);
    // Button presses keep coming while the script runs, so that a picture waiting for one can be
    // left; they stop as soon as the click is done.
    keep_pressing(5);
    const Lines said = sh_click(obj);
    stop_pressing();
    // Callers pass the same list to one click after another, so the pictures of the previous click
    // have to go first.
    drawn->clear();
    for (const TranscriptEntry& e : dialog_draws()) {
        const std::string d = dialog_describe(e);
        // Only pictures whose number begins with 425 are kept; whatever else was drawn during the
        // click is ignored.
        if (d.rfind("draw 425", 0) == 0) drawn->push_back(d);
    }
    dialog_record_draws(false);
    return said;
}

// Follows the chain 2352, 2353, 2354, 2356, where each click shows the next object. The first
// three stay clickable; the last one removes itself and sets up what comes after.
TEST_F(Route1Story, TheCluesRepeatTheirPicturesAndOnlyTheLastOneGoes) {
    sh_player(2000, 1000, 102);
    attr_set(2352, ATTR_ACTIVE, 1); // shown by the opening scene
    Lines drawn;
    const Lines first = {sh_box(3, 1000, 27985), sh_box(2, 1203, 27986)};
    EXPECT_EQ(clue_click(2352, &drawn), first);
    EXPECT_EQ(drawn, Lines{"draw 42515 250 170 flags 1"});
    EXPECT_TRUE(active(2353));

    // Again: the lines, the picture, and the next clue shown again.
    attr_set(2353, ATTR_ACTIVE, 0);
    EXPECT_EQ(clue_click(2352, &drawn), first);
    EXPECT_EQ(drawn, Lines{"draw 42515 250 170 flags 1"});
    EXPECT_TRUE(active(2352));
    EXPECT_TRUE(active(2353));

    // The second and third clues say nothing, so an empty list of lines is the right answer and
    // the picture alone shows that the click worked.
    EXPECT_EQ(clue_click(2353, &drawn), Lines{});
    EXPECT_EQ(drawn, Lines{"draw 42515 250 170 flags 1"});
    EXPECT_TRUE(active(2354));
    EXPECT_FALSE(active(2356));

    EXPECT_EQ(clue_click(2354, &drawn), Lines{});
    EXPECT_EQ(drawn, Lines{"draw 42501 250 170"});
    EXPECT_TRUE(active(2354));
    EXPECT_TRUE(active(2356));
    // The third clue also makes 2355 react to the cursor, a state that lasts until the last clue
    // switches that object off.
    EXPECT_EQ(attr_get(2355, ATTR_HOVER_CURSOR), 1);
    EXPECT_EQ(attr_get(2355, ATTR_CURSOR), 3);

    sh_clear_lines();
    EXPECT_EQ(sh_click(2356), (Lines{sh_box(1, 1047, 27989), sh_box(2, 1203, 27992)}));
    // The sound is looked up in the full log, because the lines returned by the click hold speech
    // alone. The log was cleared just before, so the count of 1 belongs to this click.
    const Lines all = sh_lines();
    EXPECT_EQ(std::count(all.begin(), all.end(), "sound 691 1"), 1);
    EXPECT_FALSE(active(2356));
    EXPECT_FALSE(active(2355));
    EXPECT_TRUE(active(694)) << "the door opens";
    EXPECT_TRUE(active(2348));
    EXPECT_TRUE(active(2349));
    EXPECT_FALSE(active(2350));
    EXPECT_TRUE(active(2351)) << "the scene on map 199 is armed";
}

// Plays the same fight lost and won. Both items are taken and 1007 is shown and blocking in either
// case; the flag, the map, the fame and who remains depend on the result.
TEST_F(Route1Story, TheFightOnMap198TakesBothItemsEitherWay) {
    struct Case {
        s32 result;
        s32 flag, map, fame_gain;
        bool crowd_left;
        std::string last_line;
    };
    // Lost, the flag becomes 2, the player lands on map 210, gains no fame and 2361 remains. Won,
    // the flag becomes 1, the map is 29 and fame rises by 100.
    const Case cases[] = {
        {0, 2, 210, 0, true, sh_box(3, 1000, 28179)},
        {1, 1, 29, 100, false, sh_box(2, 1000, 28219)},
    };
    for (const Case& c : cases) {
        reset();
        inv_add(ROUTE1_GATE_ITEM, 1);
        inv_add(ROUTE1_GIFT_ITEM, 1);
        attr_set(2360, ATTR_ACTIVE, 1); // shown by the city's step zone
        // Read after the reset and before the fight, so that the gain is measured against whatever
        // fame a new player starts with.
        const s32 fame = player_record.fame;
        sh_player(300, 300, 198);
        sh_battle_results({c.result});
        sh_fire(2360, TRIG_TIMER);
        EXPECT_EQ(battles(), Lines{"battle 107 -> " + std::to_string(c.result)});
        EXPECT_FALSE(inv_has(ROUTE1_GATE_ITEM)) << c.result;
        EXPECT_FALSE(inv_has(ROUTE1_GIFT_ITEM)) << c.result;
        EXPECT_EQ(flag(ROUTE1_MAP198_FLAG), c.flag);
        EXPECT_EQ(world_state.current_map, c.map);
        EXPECT_EQ(attr_get(1007, ATTR_BLOCK), 1);
        EXPECT_TRUE(active(1007));
        EXPECT_FALSE(active(2360));
        EXPECT_EQ(active(2361), c.crowd_left);
        // The closing scene of a win clears the whole run of objects from 2344 to 2366, which
        // includes the 2361 that a loss leaves in place.
        if (c.result != 0) {
            for (s32 obj = 2344; obj <= 2366; ++obj) {
                EXPECT_FALSE(active(obj)) << obj << " gone after the closing scene";
            }
        }
        EXPECT_EQ(player_record.fame - fame, c.fame_gain);
        const Lines said = sh_talk_lines();
        ASSERT_FALSE(said.empty());
        EXPECT_EQ(said.front(), sh_box(2, 1060, 28173));
        EXPECT_EQ(said.back(), c.last_line);
    }
}

TEST_F(Route1Story, TheGatheringsFightBesideTheirAlliesAndEndByTheirRows) {
    // The hidden and shown lists name the objects to look at after the fight, and map_after tells
    // whether the player was moved away.
    struct Case {
        const char* name;
        s32 fight_timer, remark_timer, map, result;
        Side side;
        s32 map_after;
        std::vector<s32> hidden, shown;
        s32 gathered_flag; // 0: the school does not gather
        std::string last_line;
    };
    // Results 1 and 2 both count as a win here, and 0 as a loss. A loss hides the whole gathering,
    // moves the player to another map and sets a flag; a win leaves the player where he is and the
    // remark timer's group standing.
    const Case cases[] = {
        {"A lost",
         2377,
         2378,
         52,
         0,
         {0, 169, 81, 5, 6, -1},
         26,
         {2377, 2378, 2379, 2380, 2381, 2390},
         {},
         44,
         sh_box(3, 1000, 26644)},
        {"A won",
         2377,
         2378,
         52,
         1,
         {0, 169, 81, 5, 6, -1},
         52,
         {2377, 2381, 2390},
         {2378, 2379, 2380, 2252, 2253, 2254},
         0,
         sh_box(2, 1169, 26634)},
        {"B lost",
         2391,
         2392,
         123,
         0,
         {0, 86, 87, 5, 6, -1},
         193,
         {2391, 2392, 2393, 2394, 2395, 2405},
         {},
         45,
         sh_box(3, 1000, 26645)},
        {"B won",
         2391,
         2392,
         123,
         2,
         {0, 86, 87, 5, 6, -1},
         123,
         {2391, 2395, 2405},
         {2392, 2393, 2394, 2258, 2259, 2260},
         0,
         sh_box(2, 1086, 26634)},
    };
    for (const Case& c : cases) {
        reset();
        // Three members for two free places: after the two allies, 5 and 6 fill slots 3 and 4, and
        // 7 has to stay out.
        set_party({5, 6, 7, -1, -1});
        for (s32 obj = c.fight_timer; obj <= c.fight_timer + 14; ++obj) {
            attr_set(obj, ATTR_ACTIVE, 1); // the day end of day 25 shows the gathering
        }
        sh_player(300, 300, c.map);
        sh_battle_results({c.result});
        // The log of fighters may already hold fights of earlier cases, so the new one is found by
        // comparing its length before and after.
        const size_t fights = sh_battle_fighters().size();
        sh_fire(c.fight_timer, TRIG_TIMER);
        ASSERT_EQ(sh_battle_fighters().size(), fights + 1) << c.name;
        Side side{};
        std::copy_n(sh_battle_fighters().back().begin(), side.size(), side.begin());
        EXPECT_EQ(side, c.side) << c.name << ": two allies, then the party without party_to_battle";
        EXPECT_EQ(world_state.current_map, c.map_after) << c.name;
        for (const s32 obj : c.hidden) {
            EXPECT_FALSE(active(obj)) << c.name << " " << obj;
        }
        for (const s32 obj : c.shown) {
            EXPECT_TRUE(active(obj)) << c.name << " " << obj;
        }
        // A gathered flag of 0 is a marker in the table and not a flag number, so nothing is
        // looked up for the won rows.
        if (c.gathered_flag != 0) {
            EXPECT_EQ(flag(c.gathered_flag), 1) << c.name;
        }
        const Lines said = sh_talk_lines();
        ASSERT_FALSE(said.empty());
        EXPECT_EQ(said.back(), c.last_line) << c.name;

        // The remark timer of a gathering left standing says its one line.
        if (active(c.remark_timer)) {
            sh_clear_lines();
            sh_fire(c.remark_timer, TRIG_TIMER);
            EXPECT_EQ(sh_talk_lines(), Lines{sh_box(3, 1000, c.map == 52 ? 26642 : 26643)});
            // The remark is made once: having spoken, the timer switches itself off.
            EXPECT_FALSE(active(c.remark_timer));
        }
    }
}

// Both gatherings may be fought on day 26 with no night between. A won fight leaves its opponents
// fallen, and only the gathering's heal list stands them up again: nobody who falls in one
// gathering may stand beside the player in the other, or he starts it with no hit points. Each
// order of the two, every fighter of the roster at full hit points before the first.
TEST_F(Route1Story, BothGatheringsOfOneDayStartWithEveryAllyStanding) {
    constexpr s32 A = 2377, B = 2391; // the fight timers of maps 52 and 123
    const std::array<s32, 2> orders[] = {{A, B}, {B, A}};
    for (const auto& order : orders) {
        SCOPED_TRACE(order[0] == A ? "A, then B" : "B, then A");
        reset();
        set_party({5, 6, -1, -1, -1});
        // Hit points and their maximum are made equal for the whole roster, so any ally below 300
        // later on must have been hurt by the first fight.
        for (RosterEntry& r : roster) r.hp = r.hp_max = 300;
        for (const s32 timer : order)
            for (s32 obj = timer; obj <= timer + 14; ++obj) attr_set(obj, ATTR_ACTIVE, 1);
        // The fight as the battle leaves a win: every opponent fallen. Who stands beside the
        // player is noted with his hit points as the fight starts.
        std::vector<std::string> allies;
        // Runs inside each battle call, when the newest entry of the log is the fight just
        // starting. The allies are written down before the opponents are felled, so the note shows
        // the state they arrived in.
        sh_on_call("battle", [&allies] {
            const std::vector<s32>& f = sh_battle_fighters().back();
            // Starts at 1 to pass over the player in slot 0; empty slots hold -1 and are skipped
            // by the test for a positive number.
            for (size_t i = 1; i < 6; ++i)
                if (f[i] > 0)
                    allies.push_back(std::to_string(f[i]) + " at " +
                                     std::to_string(roster[f[i]].hp) + "/" +
                                     std::to_string(roster[f[i]].hp_max));
            for (size_t i = 6; i < f.size(); ++i)
                if (f[i] >= 0) roster[f[i]].hp = 0;
        });
        const size_t fights = sh_battle_fighters().size();
        for (const s32 timer : order) {
            sh_player(300, 300, timer == A ? 52 : 123);
            sh_fire(timer, TRIG_TIMER);
        }
        ASSERT_EQ(sh_battle_fighters().size(), fights + 2);
        const std::vector<std::string> a_first = {
            "169 at 300/300", "81 at 300/300", "5 at 300/300", "6 at 300/300",
            "86 at 300/300",  "87 at 300/300", "5 at 300/300", "6 at 300/300"};
        std::vector<std::string> want = a_first;
        // The list holds four entries for A and then four for B. Rotating it by four puts 86, 87,
        // 5 and 6 in front for the order that begins with B.
        if (order[0] == B) std::rotate(want.begin(), want.begin() + 4, want.end());
        EXPECT_EQ(allies, want);
        // The hook keeps a reference to this pass's list of allies, so it has to be removed before
        // that list goes out of scope.
        sh_on_call("battle", {});
    }
}

// Fires the scene's timer on the wrong map first and then on map 213, for each of the two
// conversations that the city flag chooses between.
TEST_F(Route1Story, TheOpeningOnMap213TalksByTheCityEpisodeAndShowsTheFirstClue) {
    struct Case {
        s32 city_flag;
        std::string first, last;
        size_t count;
    };
    // The counts match the text numbers: 27995 to 28014 makes 20 lines, and 28020 to 28040 makes
    // 21.
    const Case cases[] = {
        {1, sh_box(2, 1000, 27995), sh_box(3, 1046, 28014), 20},
        {0, sh_box(3, 1046, 28020), sh_box(3, 1046, 28040), 21},
    };
    for (const Case& c : cases) {
        reset();
        flag(ROUTE1_CITY_FLAG) = c.city_flag;
        sh_player(100, 100, 199);
        sh_fire(2347, TRIG_TIMER);
        EXPECT_EQ(sh_talk_lines(), Lines{}) << "off its map the scene waits";
        EXPECT_FALSE(active(2352));

        sh_player(100, 100, 213);
        sh_fire(2347, TRIG_TIMER);
        const Lines said = sh_talk_lines();
        ASSERT_EQ(said.size(), c.count) << c.city_flag;
        EXPECT_EQ(said.front(), c.first);
        EXPECT_EQ(said.back(), c.last);
        EXPECT_EQ(attr_get(0, ATTR_X), 274);
        EXPECT_EQ(attr_get(0, ATTR_Y), 325);
        EXPECT_EQ(attr_get(2346, ATTR_FRAME), 46540);
        EXPECT_TRUE(active(2352));
        // The scene switches its own timer off, so it plays once; the earlier firing on map 199
        // left it active.
        EXPECT_FALSE(active(2347));
    }
}

// The first click gives the item and moves three residents, a second one gets a single line. The
// person of map 213, shown by the first click, is then talked to in the same two steps.
TEST_F(Route1Story, ThePersonOfMap143SendsTheResidentsToMap198AndTheirIdleStops) {
    sh_player(100, 100, 143);
    const Lines gift = sh_click(2358);
    // One line for each text number from 28093 to 28101.
    ASSERT_EQ(gift.size(), 9u);
    EXPECT_EQ(gift.front(), sh_box(3, 1054, 28093));
    EXPECT_EQ(gift.back(), sh_box(3, 1054, 28101));
    EXPECT_TRUE(inv_has(ROUTE1_GIFT_ITEM));
    struct Moved {
        s32 obj, x, y, frame;
    };
    for (const Moved& m : {Moved{2344, 338, 233, 64168}, Moved{2345, 375, 225, 64176},
                           Moved{2346, 256, 270, 64180}}) {
        EXPECT_EQ(attr_get(m.obj, ATTR_MAP), 198) << m.obj;
        EXPECT_EQ(attr_get(m.obj, ATTR_X), m.x) << m.obj;
        EXPECT_EQ(attr_get(m.obj, ATTR_Y), m.y) << m.obj;
        EXPECT_EQ(attr_get(m.obj, ATTR_FRAME), m.frame) << m.obj;
        EXPECT_EQ(attr_get(m.obj, ATTR_SHADOW), 1) << m.obj;
        // The idle timer is fired by hand on the new map: the frame set by the move must survive
        // it, while the timer still runs on at 5.
        sh_fire(m.obj, TRIG_TIMER);
        EXPECT_EQ(attr_get(m.obj, ATTR_FRAME), m.frame) << m.obj << " stands still on map 198";
        EXPECT_EQ(attr_get(m.obj, ATTR_TIMER), 5) << m.obj << " re-armed all the same";
    }
    EXPECT_TRUE(active(2359));
    for (s32 obj = 2456; obj <= 2459; ++obj) {
        EXPECT_FALSE(active(obj)) << obj;
    }
    EXPECT_EQ(sh_click(2358), Lines{sh_box(3, 1054, 28102)});

    // The person of map 213 then talks once; its stage is what the city's step zone reads.
    const Lines talk = sh_click(2359);
    ASSERT_EQ(talk.size(), 14u);
    EXPECT_EQ(talk[0], sh_bubble(2359, 28105));
    EXPECT_EQ(talk[1], sh_box(2, 1000, 28106));
    EXPECT_EQ(talk[13], sh_box(2, 1000, 28118));
    EXPECT_EQ(attr_get(2359, ATTR_VAR_A), 1);
    EXPECT_EQ(sh_click(2359), Lines{sh_bubble(2359, 28119)});
}

TEST_F(Route1Story, TheSceneOnMap199TakesPerson47OnlyFromAffection100) {
    // The two values lie on either side of the threshold: 99 leaves person 47 out, 100 brings him
    // into the party.
    for (const s32 affection : {99, 100}) {
        reset();
        // The chain of clues is not played here, so the objects of the scene are switched on by
        // hand.
        for (s32 obj = 2348; obj <= 2351; ++obj) attr_set(obj, ATTR_ACTIVE, 1);
        player_record.affection[47] = affection;
        sh_player(100, 100, 199);
        sh_fire(2351, TRIG_TIMER);
        const Lines said = sh_talk_lines();
        // Person 47's line must be spoken exactly once to count as joining; the party itself is
        // checked separately below.
        const bool joins = std::count(said.begin(), said.end(), sh_box(3, 1047, 28084)) == 1;
        EXPECT_EQ(joins, affection == 100);
        EXPECT_EQ(party_has(47) == 1, affection == 100) << affection;
        ASSERT_FALSE(said.empty());
        EXPECT_EQ(said.back(), sh_box(2, 1000, 28080));
        // Whether or not 47 joins, the scene ends on the same line, clears the same objects and
        // arms the same encounter.
        for (const s32 obj : {2348, 2349, 2350, 2351, 2460, 2461}) {
            EXPECT_FALSE(active(obj)) << obj;
        }
        EXPECT_TRUE(active(2357)) << "the first random encounter is armed";
    }
}

TEST_F(Route1Story, TheFightOnMap140EitherWay) {
    struct Case {
        // An area of -1 means that the area must stay what it was, which is why the test notes it
        // before the fight.
        s32 result, map, area, flag;
        std::string last;
    };
    // A loss moves the player to map 193 and area 14 and leaves the flag at 0; a win keeps map and
    // area and sets the flag to 1.
    const Case cases[] = {
        {0, 193, 14, 0, sh_box(2, 1000, 28304)},
        {1, 140, -1, 1, sh_box(2, 1013, 28348)},
    };
    for (const Case& c : cases) {
        reset();
        const s32 area = player_record.area;
        sh_player(300, 300, 140);
        sh_battle_results({c.result});
        sh_fire(2367, TRIG_TIMER);
        EXPECT_EQ(battles(), Lines{"battle 108 -> " + std::to_string(c.result)});
        EXPECT_EQ(world_state.current_map, c.map);
        EXPECT_EQ(player_record.area, c.area < 0 ? area : c.area);
        EXPECT_EQ(flag(ROUTE1_MAP140_FLAG), c.flag);
        for (const s32 obj : {2368, 2369, 2370}) {
            EXPECT_FALSE(active(obj)) << obj;
        }
        for (const s32 obj : {2265, 2266, 2268}) {
            EXPECT_TRUE(active(obj)) << obj;
        }
        // The one object whose fate depends on the result: it remains after a loss and goes after
        // a win.
        EXPECT_EQ(active(2371), c.result == 0);
        EXPECT_EQ(sh_talk_lines().back(), c.last);
    }
}

// Encounter 112 comes first, then 113 is the companion's first try and 114 the second, fought if
// 113 was not won.
TEST_F(Route1Story, TheSceneOnMap145EndsByTheCompanionsTwoTries) {
    struct Case {
        const char* name;
        std::vector<s32> results;
        Lines fights;
        s32 flag, power_gain, marked;
        std::string last;
    };
    // In the last row 113 ends with 2 and 114 is still fought, so a 2 does not count as won here,
    // unlike at the gatherings. After 114 is lost too, the flag is 2, the art's power is up by 10
    // and 2290 is marked.
    const Case cases[] = {
        {"first try won",
         {1, 1},
         {"battle 112 -> 1", "battle 113 -> 1"},
         1,
         0,
         0,
         sh_box(3, 1162, 28385)},
        {"second try won",
         {1, 0, 1},
         {"battle 112 -> 1", "battle 113 -> 0", "battle 114 -> 1"},
         1,
         0,
         0,
         sh_box(3, 1162, 28385)},
        {"both lost",
         {0, 2, 0},
         {"battle 112 -> 0", "battle 113 -> 2", "battle 114 -> 0"},
         2,
         10,
         1,
         sh_box(3, 1162, 26658)},
    };
    for (const Case& c : cases) {
        reset();
        const s32 power = arts_table[260].power;
        sh_player(300, 300, 145);
        // Queued in the order of the fights, one result for each battle the row expects.
        for (const s32 r : c.results) sh_battle_results({r});
        sh_fire(2406, TRIG_TIMER);
        EXPECT_EQ(battles(), c.fights) << c.name;
        EXPECT_EQ(flag(ROUTE1_MAP145_FLAG), c.flag) << c.name;
        EXPECT_EQ(arts_table[260].power - power, c.power_gain) << c.name;
        EXPECT_EQ(attr_get(2290, ATTR_VAR_A), c.marked) << c.name;
        for (const s32 obj : {2100, 2406, 2407, 2408, 2409}) {
            EXPECT_FALSE(active(obj)) << c.name << " " << obj;
        }
        EXPECT_EQ(sh_talk_lines().back(), c.last) << c.name;
        // Puts the power back by hand, so that the raise of the last row does not carry over into
        // whatever uses the table next.
        arts_table[260].power = power;
    }
}

TEST(Route1StoryPlaceholders, EveryFrameAndPictureHasAnImage) {
    const FramesShown shown = frames_shown(route1_story_frames);
    // The count is checked as well, since an empty list of frames would have nothing missing and
    // pass unnoticed.
    EXPECT_GT(shown.count, 0u);
    EXPECT_EQ(shown.missing, std::vector<s32>{});
}

} // namespace
