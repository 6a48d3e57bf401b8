// The contest hall of map 16 on the script harness: the tournament's line-up as a table of days,
// parties and absent fighters (the draw that cannot find enough opponents included), the master
// by stage and hour, the closing click of its dice game, the dice partner's practice by result
// and stage, its walk out to map 41 on the frame stepper, and the archery lesson.
#include "scripts/home/contest_hall.h"

#include "data/battle_tables.h"
#include "data/roster.h"
#include "engine/gisk.h"
#include "engine/shell.h"
#include "engine/world/object.h"
#include "engine/world_state.h"
#include "game/growth.h"
#include "game/inventory.h"
#include "game/party.h"
#include "game/player.h"
#include "scripts/scripts_register.h"
#include "tests/support/frames_shown.h"
#include "tests/support/script_harness.h"
#include "tools/arcbuild.h"
#include "tools/placeholder_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The player stands at the centre of the harness map; the people to be clicked stand 60 pixels to
// the right in the same row.
constexpr s32 PX = SH_MAP_W / 2;
constexpr s32 PY = SH_MAP_H / 2;
constexpr s32 MASTER_SLOT = 24;
constexpr s32 PARTNER_SLOT = 26;
constexpr s32 HOST = SPECIAL_HOST_OBJ;

// Keeps the spoken lines and the choices, in order. Lines that start with "say_at" come through as
// well, as the expected lists below show; the floating "label" lines are picked out separately by
// the timer test.
Lines talk() {
    return sh_only(sh_lines(), {"say", "choose"});
}

// Starts every test from the same state: all candidates of the tournament present and nobody in
// the party. The tests then place the people they need through master() and partner().
class ContestHall : public ScriptTest {
  protected:
    void SetUp() override {
        // The special bout's arena and the hall, plain ground; the master's frames as figures so
        // that it can still be clicked after its talk.
        sh_start([](ArcBuilder& b) {
            world_put_map(b, SPECIAL_MAP, 640, 480, world_ground, 300);
            world_put_map(b, 16, 640, 480, world_ground, 400);
            // All 18 frames share the harness figure's picture, so the clickable area stays the
            // same whichever frame the master shows.
            for (s32 id = 30636; id <= 30653; id++)
                b.alias(u32(ARC_IMAGE_BASE + id), u32(ARC_IMAGE_BASE + SH_FIGURE_FIRST));
        });
        scripts_register_all();
        sh_player(PX, PY);
        // Everyone in the draw list counts as present by default; a test that needs absent
        // fighters clears their presence itself.
        for (const s32 id : tournament_candidates()) roster[id].presence = 1;
        // An empty party slot is -1, not 0, because 0 is itself a fighter: the player's side is
        // headed by 0 in the expected line-ups.
        std::fill(std::begin(player_record.party), std::end(player_record.party), -1);
    }
    // The stage goes into var_a, where the script keeps its progress, so a test can enter the
    // master's story at any point without playing up to it. Frame 30636 is the one the idle loop
    // wraps to.
    static void master(s32 stage) {
        sh_object(MASTER_OBJ, {.x = PX + 60,
                               .y = PY,
                               .frame = 30636,
                               .slot = MASTER_SLOT,
                               .var_a = stage,
                               .click = true,
                               .cursor = 13});
    }
    // The defaults put the partner within reach of a click beside the player; the walking test
    // overrides position and map so that the route starts in the hall itself.
    static void partner(s32 stage, s32 x = PX + 60, s32 y = PY, s32 map = SH_MAP) {
        sh_object(PARTNER_OBJ, {.map = map,
                                .x = x,
                                .y = y,
                                .frame = 30654,
                                .slot = PARTNER_SLOT,
                                .var_a = stage,
                                .timer = 6,
                                .click = true,
                                .cursor = 13});
    }
};

// ---- The tournament --------------------------------------------------------------------------

TEST_F(ContestHall, TheTournamentLineUpHasNoDuplicateNoPartyMemberAndNoAbsentFighter) {
    constexpr s32 NONE = -1;
    // One tournament day. The draws must be used up exactly, so a case fixes not only who fights
    // but also how many random numbers the line-up takes.
    struct Case {
        const char* name;
        s32 day;
        std::vector<s32> party;
        s32 flag29;
        s32 present; // candidates left present, in list order (33: all)
        std::vector<s32> draws;
        std::vector<s32> own;        // fighters 0..5 (empty: no battle)
        s32 foes;                    // opponents drawn (0 with a fixed opponent)
        std::vector<s32> fixed_foes; // the opponents when nothing is drawn
        bool special;
    };
    // Draws index the candidate list, and one that hits a party member or a fighter already chosen
    // is spent without filling a place. On the even day with three members, 0, 3, 4, 4, 5, 6 gives
    // four opponents: 0 is a party member, the second 4 repeats, and 3, 4, 5, 6 stand. An even day
    // needs one opponent for the player and one more per member; an odd day needs one, and members
    // stay out of the fight yet still cannot be drawn.
    const std::vector<Case> cases = {
        {"odd day, no party", 3, {}, 0, 33, {7}, {0, NONE, NONE, NONE, NONE, NONE}, 1, {}, false},
        {"odd day, three members stay out",
         3,
         {5, 54, 31},
         0,
         33,
         {0, 3},
         {0, NONE, NONE, NONE, NONE, NONE},
         1,
         {},
         false},
        {"even day, no party", 4, {}, 0, 33, {32}, {0, NONE, NONE, NONE, NONE, NONE}, 1, {}, false},
        {"even day, three members",
         4,
         {5, 54, 31},
         0,
         33,
         {0, 3, 4, 4, 5, 6},
         {0, 5, 54, 31, NONE, NONE},
         4,
         {},
         false},
        {"even day, a member in the middle slot",
         10,
         {NONE, 46, NONE},
         0,
         33,
         {29, 3},
         {0, NONE, 46, NONE, NONE, NONE},
         2,
         {},
         false},
        {"special day 1 with person 4",
         1,
         {SPECIAL_CHAMPION},
         0,
         33,
         {},
         {NONE, SPECIAL_CHAMPION, NONE, NONE, NONE, NONE},
         0,
         {SPECIAL_OPPONENT},
         true},
        {"special day 29 with person 4 second",
         29,
         {5, SPECIAL_CHAMPION},
         0,
         33,
         {},
         {NONE, SPECIAL_CHAMPION, NONE, NONE, NONE, NONE},
         0,
         {SPECIAL_OPPONENT},
         true},
        {"special day 5 without person 4",
         5,
         {5},
         0,
         33,
         {},
         {0, NONE, NONE, NONE, NONE, NONE},
         0,
         {SPECIAL_OPPONENT},
         false},
        {"day 5 after the special bout",
         5,
         {SPECIAL_CHAMPION},
         1,
         33,
         {4},
         {0, NONE, NONE, NONE, NONE, NONE},
         1,
         {},
         false},
        {"odd day not special",
         7,
         {SPECIAL_CHAMPION},
         0,
         33,
         {1},
         {0, NONE, NONE, NONE, NONE, NONE},
         1,
         {},
         false},
        // Fewer eligible than needed: those left fight in drawing order; the places left are not
        // drawn for.
        {"too few eligible",
         8,
         {5, 54, 31},
         0,
         5,
         {4, 3},
         {0, 5, 54, 31, NONE, NONE},
         0,
         {46, 38},
         false},
        {"none eligible on an even day", 8, {}, 0, 0, {}, {}, 0, {}, false},
        {"none eligible on an odd day", 11, {}, 0, 0, {}, {}, 0, {}, false},
    };
    // The order of this list matters: both the draws and the "present" count refer to positions in
    // it.
    const auto candidates = tournament_candidates();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one world, and a special bout takes person 4 out of the party and
        // changes the story flag, so everything a case depends on is set again here.
        sh_player(PX, PY);
        std::fill(std::begin(player_record.party), std::end(player_record.party), -1);
        // Presence is cut off by position: with 5 present, entries 0 to 4 stay. Three of them are
        // the party members of that case, which leaves just entries 4 and 3 to fight, in the order
        // drawn.
        for (size_t i = 0; i < candidates.size(); i++)
            roster[candidates[i]].presence = s32(i) < c.present ? 1 : 0;
        // Shorter party lists leave the remaining slots at -1 from the fill above. A NONE inside a
        // list makes a gap on purpose, to show that a member keeps its own slot number in the
        // battle.
        for (size_t i = 0; i < c.party.size(); i++) player_record.party[i] = c.party[i];
        player_record.story_flags[SPECIAL_FLAG] = c.flag29;
        world_state.day = u8(c.day);
        // The host starts on map 95 with var_a at its default, so the value read after the run
        // tells whether the tournament gave it a new stage.
        sh_object(HOST, {.map = 95, .x = 651, .y = 267, .frame = -7430, .active = false});
        for (const s32 d : c.draws) sh_rand({d});
        sh_results("battle", {1});
        // Fame and the battle count carry over from case to case, so they are compared with their
        // values just before the run.
        const s32 fame = player_record.fame;
        const size_t battles = sh_battle_fighters().size();
        tournament_run();
        // A leftover number would mean that the line-up stopped drawing early or skipped the draw,
        // for instance by accepting a party member it should have passed over.
        EXPECT_EQ(sh_rand_left(), 0u);
        // With nobody to fight, the tournament ends before the battle: no line-up is recorded and
        // no fame is given. The checks below need a recorded battle, hence the early continue.
        if (c.own.empty()) {
            EXPECT_EQ(sh_battle_fighters().size(), battles);
            EXPECT_EQ(player_record.fame, fame);
            continue;
        }
        // Must stop the test on failure, since back() on the next line would otherwise read an
        // older battle or an empty list.
        ASSERT_EQ(sh_battle_fighters().size(), battles + 1);
        // Twelve places: 0 to 5 are the player's side, 6 to 11 the opponents, and -1 marks an
        // empty one.
        const std::vector<s32>& f = sh_battle_fighters().back();
        EXPECT_EQ(std::vector<s32>(f.begin(), f.begin() + 6), c.own);
        // The opponents stand in fighters 6.. without a gap.
        size_t k = 6;
        std::vector<s32> foes;
        // The first loop stops at the first empty place and the second demands that the rest are
        // empty too, so an opponent standing after a gap is reported instead of being overlooked.
        for (; k < 12 && f[k] != NONE; k++) foes.push_back(f[k]);
        for (; k < 12; k++) EXPECT_EQ(f[k], NONE) << "fighter " << k;
        // A fixed opponent and the "too few" case are compared by identity and order; for ordinary
        // draws just the number is fixed here, and the loop below checks the rules that the drawn
        // ones must meet.
        if (c.foes == 0) {
            EXPECT_EQ(foes, c.fixed_foes);
        } else {
            EXPECT_EQ(s32(foes.size()), c.foes);
        }
        std::set<s32> seen;
        for (const s32 id : foes) {
            // The special opponent is set by the script and not drawn, so the rules of the draw do
            // not apply to it.
            if (id == SPECIAL_OPPONENT) continue;
            // insert() returns false in .second when the id is already in the set, which is how a
            // fighter drawn twice shows up.
            EXPECT_TRUE(seen.insert(id).second) << id << " drawn twice";
            EXPECT_EQ(std::count(c.party.begin(), c.party.end(), id), 0) << id << " in the party";
            EXPECT_NE(roster[id].presence, 0) << id << " is absent";
            EXPECT_NE(std::find(candidates.begin(), candidates.end(), id), candidates.end());
        }
        // Fame is capped at 999, so a run that starts near the limit gains less than
        // TOURNAMENT_FAME.
        EXPECT_EQ(player_record.fame, std::min(fame + TOURNAMENT_FAME, 999));
        // The flag is set by the special bout alone. A special day without person 4 leaves it at
        // 0.
        EXPECT_EQ(player_record.story_flags[SPECIAL_FLAG], c.special ? 1 : c.flag29);
        // Person 4 leaves the party after the special bout, but stays in it after an ordinary
        // tournament, as on day 7 or on day 5 with the flag already set.
        EXPECT_EQ(party_has(SPECIAL_CHAMPION) != 0,
                  !c.special && std::count(c.party.begin(), c.party.end(), SPECIAL_CHAMPION) > 0);
        // Day 5 is the one special day in the table that is played without person 4. The host then
        // goes to stage 2, against 3 after the special bout and 0 on ordinary days.
        const bool host_told = c.day == 5 && c.flag29 == 0 && !c.special;
        EXPECT_EQ(attr_get(HOST, ATTR_VAR_A), c.special ? 3 : host_told ? 2 : 0);
        if (c.special) {
            // The special bout has its own arena map, so these checks make sure that the player
            // ends up in the hall again and the host on map 95 with its former frame.
            EXPECT_EQ(world_state.current_map, 16);
            EXPECT_EQ(attr_get(HOST, ATTR_MAP), 95);
            EXPECT_EQ(obj_get_frame(HOST), -7430);
        }
    }
}

// ---- The master ------------------------------------------------------------------------------

TEST_F(ContestHall, TheMasterOffersItsGamesByStageAndTheTournamentFrom13) {
    // One click on the master. Both the talk and the games started are compared in full, so an
    // extra line or a game with other arguments fails the case.
    struct Case {
        const char* name;
        s32 stage, hour, minute;
        std::vector<s32> answers;
        // 1 is a win and 2 a loss; 0 means that the case does not reach the high-stakes game.
        s32 high; // the high-stakes game's result
        Lines said;
        Lines calls;
        s32 stage_after;
    };
    // The tournament opens with the hour: at 12:59 a master at MASTER_HIGH_WON still plays plain
    // dice, at 13:00 he offers entry. Declining keeps the stage, so the offer can come again,
    // while entering moves it to MASTER_ENTERED, where even at 15:00 he is back to plain dice. A
    // lost high-stakes game can be retried, with the same stake arguments.
    const std::vector<Case> cases = {
        {"plain", MASTER_PLAIN, 9, 0, {}, 0, {"say 0 1024 10223"}, {"dice 0 50"}, MASTER_PLAIN},
        {"invited, won",
         MASTER_INVITED,
         9,
         0,
         {0},
         1,
         {"say 3 1000 27053", "say 2 1024 27054", "choose 3 1000 27055 27056 -> 0",
          "say 2 1024 27057", "say 3 1000 27058", "say 2 1024 27066"},
         {"dice_high 0 500"},
         MASTER_HIGH_WON},
        {"invited, lost",
         MASTER_INVITED,
         9,
         0,
         {0},
         2,
         {"say 3 1000 27053", "say 2 1024 27054", "choose 3 1000 27055 27056 -> 0",
          "say 2 1024 27057", "say 3 1000 27058", "say 2 1024 27059"},
         {"dice_high 0 500"},
         MASTER_HIGH_LOST},
        {"invited, declined",
         MASTER_INVITED,
         9,
         0,
         {1},
         0,
         {"say 3 1000 27053", "say 2 1024 27054", "choose 3 1000 27055 27056 -> 1"},
         {},
         MASTER_INVITED},
        {"retry won",
         MASTER_HIGH_LOST,
         9,
         0,
         {0},
         1,
         {"choose 3 1000 27061 27062 27063 -> 0", "say 2 1024 27064", "say 2 1024 27066"},
         {"dice_high 0 500"},
         MASTER_HIGH_WON},
        {"retry lost",
         MASTER_HIGH_LOST,
         9,
         0,
         {0},
         2,
         {"choose 3 1000 27061 27062 27063 -> 0", "say 2 1024 27064", "say 2 1024 27059"},
         {"dice_high 0 500"},
         MASTER_HIGH_LOST},
        {"retry, plain dice",
         MASTER_HIGH_LOST,
         9,
         0,
         {1},
         0,
         {"choose 3 1000 27061 27062 27063 -> 1"},
         {"dice 0 50"},
         MASTER_HIGH_LOST},
        {"won, 12:59",
         MASTER_HIGH_WON,
         12,
         59,
         {},
         0,
         {"say 0 1024 10223"},
         {"dice 0 50"},
         MASTER_HIGH_WON},
        {"won, 13:00, declined",
         MASTER_HIGH_WON,
         13,
         0,
         {1},
         0,
         {"say 0 1024 27067", "choose 3 1000 27068 27069 -> 1"},
         {},
         MASTER_HIGH_WON},
        {"won, 13:00, entered",
         MASTER_HIGH_WON,
         13,
         0,
         {0},
         0,
         {"say 0 1024 27067", "choose 3 1000 27068 27069 -> 0"},
         {"battle 99 -> 1"},
         MASTER_ENTERED},
        {"entered",
         MASTER_ENTERED,
         15,
         0,
         {},
         0,
         {"say 0 1024 10223"},
         {"dice 0 50"},
         MASTER_ENTERED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        master(c.stage);
        sh_clock(c.hour, c.minute);
        world_state.day = 4; // an even day: no special bout
        // With an empty party an even day needs a single opponent, so one draw is enough; 0 picks
        // the first candidate, who is present from SetUp. The other cases must not touch the
        // random numbers.
        if (!c.calls.empty() && c.calls[0].rfind("battle", 0) == 0) sh_rand({0});
        for (const s32 a : c.answers) sh_answers({a});
        // A result is queued just for the cases that play, so that none is left over for a later
        // case.
        if (c.high != 0) sh_results("dice_high", {c.high});
        sh_clear_lines();
        sh_clear_calls();
        sh_fire(MASTER_OBJ, TRIG_CLICK);
        EXPECT_EQ(talk(), c.said);
        EXPECT_EQ(sh_calls(), c.calls);
        EXPECT_EQ(script_stage(MASTER_OBJ), c.stage_after);
        EXPECT_EQ(obj_get_frame(MASTER_OBJ), 30636);
        EXPECT_EQ(sh_rand_left(), 0u);
    }
}

// The plain dice game ends the master's script; the click that closed it lies over the master and
// must not start the talk again on the next field frames.
TEST_F(ContestHall, TheClosingClickOfTheMastersDiceGameStartsNothing) {
    master(MASTER_PLAIN);
    // Clicks are given in screen coordinates, so the camera is subtracted. Half a figure's height
    // is taken off y to hit the middle of the body instead of the object's own point at its base.
    const s32 sx = PX + 60 - world_state.camera_x;
    const s32 sy = PY - SH_FIGURE_H / 2 - world_state.camera_y;
    sh_games_leave_click(sx, sy);
    sh_clear_calls();
    click_kind = 1;
    click_x = u32(sx);
    click_y = u32(sy);
    // This frame takes the first click, runs the talk and plays the dice game, which leaves the
    // second click behind. The assertion makes sure that the game really ran, or the rest would
    // pass without testing anything.
    sh_field_frames(1);
    ASSERT_EQ(sh_calls(), Lines{"dice 0 50"});
    // A surviving click would be picked up within these frames and add a second "dice 0 50" to the
    // calls.
    sh_field_frames(3);
    EXPECT_EQ(sh_calls(), Lines{"dice 0 50"}) << "the closing click started the talk again";
    // The click has to be gone altogether, not just ignored for now; peek() looks at it without
    // taking it.
    EXPECT_EQ(click_kind.peek(), 0u);
}

// ---- The dice partner ------------------------------------------------------------------------

TEST_F(ContestHall, ThePracticeResultMovesThePartnerByStage) {
    // One click on the partner, with the answer to its offer and the outcome of the practice game,
    // where 1 is a win and 0 a loss.
    struct Case {
        s32 stage;
        s32 answer;
        s32 result; // the practice game's
        Lines said;
        s32 stage_after, frame_after, regard_after;
    };
    // The last entry stops after the arrow on purpose: offer() completes it with the answer of the
    // case.
    const Lines opening = {
        "say_at 82 20168", "say 3 1000 20169", "say_at 82 20170", "say 3 1000 20171",
        "say_at 82 20172", "say 3 1000 20173", "say_at 82 20174", "choose 3 1000 20175 20176 -> "};
    const Lines won = {"say 3 1000 10305", "say_at 82 10306", "say 3 1000 10307",
                       "say_at 82 10308"};
    const Lines lost = {"say 3 1000 10309", "say_at 82 10310"};
    // The first meeting has the whole opening; after a refusal a single line leads to the same
    // choice. Both end in the unfinished choice line, so the answer is appended to the last entry
    // either way.
    auto offer = [&](s32 stage, s32 answer) {
        Lines l = stage == PARTNER_FIRST ? opening : Lines{"say_at 82 20177", opening.back()};
        l.back() += std::to_string(answer);
        return l;
    };
    // Takes the first list by value and extends the copy, so the shared lists stay unchanged for
    // the next case.
    auto with = [](Lines a, const Lines& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // A win sends the partner on its walk from either stage. A loss ends the offers, but changes
    // the regard only at the first meeting: lost after an earlier refusal, it stays at 0. Stage 7
    // lies on the walk, where a click gets one line and leaves the frame alone.
    const std::vector<Case> cases = {
        {PARTNER_FIRST, 0, 1, with(offer(0, 0), won), PARTNER_WALK_FIRST, -5902, 0},
        {PARTNER_FIRST, 0, 0, with(offer(0, 0), lost), PARTNER_LOST, 30654, PARTNER_REGARD_LOST},
        {PARTNER_FIRST, 1, 0, offer(0, 1), PARTNER_DECLINED, 30654, 0},
        {PARTNER_DECLINED, 0, 1, with(offer(1, 0), won), PARTNER_WALK_FIRST, -5902, 0},
        {PARTNER_DECLINED, 0, 0, with(offer(1, 0), lost), PARTNER_LOST, 30654, 0},
        {PARTNER_DECLINED, 1, 0, offer(1, 1), PARTNER_DECLINED, 30654, 0},
        {PARTNER_LOST, 0, 0, {"say_at 82 10311"}, PARTNER_LOST, 30654, 0},
        {7, 0, 0, {"say_at 82 10314"}, 7, 30660, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "stage " << c.stage << " answer " << c.answer << " result " << c.result);
        partner(c.stage);
        // Starts away from the resting frame, so that 30654 afterwards proves the script set it
        // and 30660 proves it did not.
        obj_set_frame(PARTNER_OBJ, 30660);
        player_record.affection[PARTNER_REGARD] = 0;
        sh_answers({c.answer});
        // Later stages and refusals play no practice game, so no result is queued for them.
        if (c.stage <= PARTNER_DECLINED && c.answer == 0) sh_results("dice_practice", {c.result});
        sh_clear_lines();
        sh_fire(PARTNER_OBJ, TRIG_CLICK);
        EXPECT_EQ(talk(), c.said);
        EXPECT_EQ(script_stage(PARTNER_OBJ), c.stage_after);
        EXPECT_EQ(obj_get_frame(PARTNER_OBJ), c.frame_after);
        EXPECT_EQ(player_record.affection[PARTNER_REGARD], c.regard_after);
    }
}

// Once beaten the partner walks out one way-point an arrival: onto map 10 after stage 4, map 42
// after stage 8 and map 41 after stage 10; at the last one it sends the walking teacher off.
TEST_F(ContestHall, ThePartnerWalksOutAcrossTheMapsAndSendsTheWalkingTeacherOff) {
    partner(PARTNER_WALK_FIRST, 400, 360, 16);
    sh_object(WALKING_TEACHER_OBJ, {.map = 45, .x = 291, .y = 220, .frame = 31952});
    // Indexed by stage, with -1 for a stage never seen. Its size relies on PARTNER_WAITING being
    // the last stage of the walk.
    std::vector<s32> map_of_stage(PARTNER_WAITING + 1, -1);
    // The frame limit turns a partner stuck on its way into a failed assertion below instead of an
    // endless loop.
    for (s32 frame = 0; frame < 20000 && script_stage(PARTNER_OBJ) < PARTNER_WAITING; frame++) {
        sh_frames(1);
        const s32 stage = script_stage(PARTNER_OBJ);
        // Keeps the map on which a stage is first seen. Since an arrival changes stage and map
        // together, stage 4 still shows map 16 and stage 5 already map 10.
        if (map_of_stage[size_t(stage)] < 0)
            map_of_stage[size_t(stage)] = attr_get(PARTNER_OBJ, ATTR_MAP);
    }
    ASSERT_EQ(script_stage(PARTNER_OBJ), PARTNER_WAITING);
    // Stages 0 to 2 come before the walk and must stay unseen. A skipped way-point would show as a
    // further -1, a late map change as a wrong number.
    const std::vector<s32> expected = {-1, -1, -1, 16, 16, 10, 10, 10, 10, 42, 42, 41, 41, 41, 41};
    EXPECT_EQ(map_of_stage, expected);
    EXPECT_EQ(attr_get(PARTNER_OBJ, ATTR_X), 651);
    EXPECT_EQ(attr_get(PARTNER_OBJ, ATTR_Y), 858);
    EXPECT_EQ(obj_get_frame(PARTNER_OBJ), 33932);
    // The other teacher started at (291, 220) with no stage; its new stage, place and frame show
    // that the partner's last arrival set it going.
    EXPECT_EQ(script_stage(WALKING_TEACHER_OBJ), 2);
    EXPECT_EQ(attr_get(WALKING_TEACHER_OBJ, ATTR_X), 298);
    EXPECT_EQ(attr_get(WALKING_TEACHER_OBJ, ATTR_Y), 236);
    EXPECT_EQ(obj_get_frame(WALKING_TEACHER_OBJ), 5972);
}

// ---- Timer parts -----------------------------------------------------------------------------

// One timer run each: the idle steps, the remarks at their frames, the wraps with their drawn
// pauses, and the teacher on map 41 standing still from 17:00.
TEST_F(ContestHall, TheIdleLoopsStepRemarkAndPauseAtTheWrap) {
    // One firing of the timer: the frame shown before, the frame and pause expected after, and the
    // remark, if that frame has one.
    struct Case {
        const char* name;
        s32 obj, slot, stage, hour, frame;
        std::vector<s32> draws;
        s32 next, timer;
        Lines labels;
    };
    // A step sets a short fixed pause, while the wrap of master, partner and teacher waits 100
    // plus the drawn number: 50 gives 150, 7 gives 107, 199 gives 299. The resident's wrap draws
    // nothing and waits 200. From 17:00 the teacher keeps its frame, yet the timer is set again so
    // that the loop can go on later.
    const std::vector<Case> cases = {
        {"master's remark",
         MASTER_OBJ,
         MASTER_SLOT,
         0,
         9,
         30639,
         {},
         30640,
         8,
         {"label 26 10220 -90 -100 3000"}},
        {"master's wrap", MASTER_OBJ, MASTER_SLOT, 3, 9, 30650, {50}, 30636, 150, {}},
        {"partner's remark",
         PARTNER_OBJ,
         PARTNER_SLOT,
         0,
         9,
         30662,
         {},
         30664,
         6,
         {"label 82 10272 -20 -65 5000"}},
        {"partner's wrap", PARTNER_OBJ, PARTNER_SLOT, 2, 9, 30684, {7}, 30654, 107, {}},
        {"teacher waiting",
         PARTNER_OBJ,
         PARTNER_SLOT,
         PARTNER_WAITING,
         16,
         33978,
         {},
         33980,
         6,
         {}},
        {"teacher's wrap",
         PARTNER_OBJ,
         PARTNER_SLOT,
         PARTNER_TAUGHT,
         16,
         33980,
         {199},
         33932,
         299,
         {}},
        {"teacher from 17:00",
         PARTNER_OBJ,
         PARTNER_SLOT,
         PARTNER_WAITING,
         17,
         33940,
         {},
         33940,
         6,
         {}},
        {"resident", HALL_RESIDENT_OBJ, 38, 0, 9, 30960, {}, 30962, 8, {}},
        {"resident's wrap", HALL_RESIDENT_OBJ, 38, 0, 9, 30962, {}, 30900, 200, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The timer starts at 1, which no case expects afterwards, so the check below sees whether
        // the script really set a new pause.
        sh_object(c.obj, {.x = PX + 60,
                          .y = PY,
                          .frame = c.frame,
                          .slot = c.slot,
                          .var_a = c.stage,
                          .timer = 1,
                          .click = true,
                          .cursor = 13});
        sh_clock(c.hour, 0);
        for (const s32 d : c.draws) sh_rand({d});
        sh_clear_lines();
        sh_fire(c.obj, TRIG_TIMER);
        EXPECT_EQ(obj_get_frame(c.obj), c.next);
        EXPECT_EQ(attr_get(c.obj, ATTR_TIMER), c.timer);
        EXPECT_EQ(sh_only(sh_lines(), {"label"}), c.labels);
        EXPECT_EQ(sh_rand_left(), 0u);
    }
}

// ---- The archery lesson ----------------------------------------------------------------------

TEST_F(ContestHall, TheLessonGivesTheToolAndAmmunitionBeforeTheAimingGame) {
    partner(PARTNER_WAITING);
    bool equipped = false;
    // The inventory is read at the moment the aiming game starts. Checking after the talk could
    // not tell whether the tool and ammunition came before the game or after it.
    sh_on_call("aim_framed", [&] {
        equipped = inv_has_count(AIM_TOOL_ITEM, 1) && inv_has_count(AIM_AMMO_ITEM, AIM_AMMO_COUNT);
    });
    const s32 value = growth_value(AIM_GROWTH);
    const s32 pool = growth_pool(AIM_GROWTH);
    sh_fire(PARTNER_OBJ, TRIG_CLICK);
    EXPECT_EQ(sh_calls(), Lines{"aim_framed"});
    EXPECT_TRUE(equipped);
    EXPECT_EQ(player_record.affection[PARTNER_REGARD], PARTNER_REGARD_TAUGHT);
    EXPECT_EQ(known_has(AIM_GROWTH, 0), 1);
    // Experience either stays in the pool, which then grows by exactly AIM_EXP, or is turned into
    // a higher value, after which the pool no longer shows the full amount. Either outcome is
    // accepted.
    EXPECT_TRUE(growth_value(AIM_GROWTH) > value || growth_pool(AIM_GROWTH) == pool + AIM_EXP);
    EXPECT_EQ(script_stage(PARTNER_OBJ), PARTNER_TAUGHT);
    const Lines said = talk();
    // Fifteen lines match the ids 10315 to 10329, so checking the count and both ends is enough to
    // notice a dropped line. The assertion also guards front() and back() against an empty list.
    ASSERT_EQ(said.size(), 15u);
    EXPECT_EQ(said.front(), "say_at 82 10315");
    EXPECT_EQ(said.back(), "say_at 82 10329");

    // Taught: one line, another once the aiming skill's level 55 is known.
    for (const bool master_level : {false, true}) {
        // The level is added in the second round and not taken back, so the case without it has to
        // come first.
        if (master_level) known_add(AIM_GROWTH, 55);
        sh_clear_lines();
        sh_fire(PARTNER_OBJ, TRIG_CLICK);
        EXPECT_EQ(talk(), Lines{master_level ? "say_at 82 11510" : "say_at 82 10330"});
        EXPECT_EQ(obj_get_frame(PARTNER_OBJ), 33932);
    }
}

// ---- Placeholders ----------------------------------------------------------------------------

TEST(ContestHallPlaceholders, EveryFrameShownHasAPicture) {
    const FramesShown shown = frames_shown(contest_hall_frames);
    // An empty frame list would have no missing pictures either, so the check below means
    // something only if frames were counted.
    EXPECT_GT(shown.count, 0u);
    EXPECT_EQ(shown.missing, std::vector<s32>{});
}

} // namespace
