// The walkthrough's mini-game player against every mini-game: each game is started by the
// fixture (with what its caller would have given the player), the player sees the transcript's
// draws and acts at every present, and the game must end with what a decent player gets.
#include "calendar/calendar_run.h"
#include "minigames/minigames_run.h"
#include "tests/walkthrough/games.h"

#include "calendar/ingredient_course.h"
#include "engine/math.h"
#include "game/adjust.h"
#include "game/growth.h"
#include "game/inventory.h"
#include "game/pick_screens.h"
#include "game/player.h"
#include "minigames/aim.h"
#include "minigames/aim_night.h"
#include "minigames/bait_catch.h"
#include "minigames/dice.h"
#include "minigames/falling_catch.h"
#include "minigames/hands.h"
#include "minigames/light_puzzle.h"
#include "minigames/light_ring.h"
#include "minigames/popup.h"
#include "minigames/tile_swap.h"
#include "minigames/tracks.h"
#include "tests/support/fakes.h"
#include "tests/support/mg_fixture.h"
#include "tests/support/starting_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <numeric>
#include <ostream>
#include <string>

namespace {

MinigamePlayer* player = nullptr;
std::vector<s32> printed; // the texts the games printed, as the transcript saw them

s32 forward(const TranscriptEntry& e) {
    if (e.kind == TRANSCRIPT_PRINT) printed.push_back(e.text[0]);
    player->see(e);
    return TRANSCRIPT_RUN;
}

// The task pictures of practice piece n (its pictures' block, after the right-answer picture),
// each with the toggles it asks for: what a player who knows the piece reads at sight.
std::map<s32, u32> practice_book_of_piece(s32 n) {
    constexpr s32 PICTURES = 63401, PICTURES_PER_PIECE = 20;
    std::map<s32, u32> book;
    for (s32 v = 0; v < PRACTICE_VARIANTS; ++v)
        book[PICTURES + PICTURES_PER_PIECE * n + 1 + v] = art_practice_pattern(v);
    return book;
}

struct GameCase {
    std::string name;
    Minigame game;
    std::function<void()> give; // what the game's caller makes sure the player holds
    std::function<void()> play; // starts the game and checks how it ended
    MinigamePolicy policy = {};
};
void PrintTo(const GameCase& c, std::ostream* os) {
    *os << c.name;
}

class MinigamePlayerTest : public MinigameTest, public ::testing::WithParamInterface<GameCase> {
  protected:
    void SetUp() override {
        MinigameTest::SetUp();
        printed.clear();
        player = &games;
        fake_seam(transcript_observer, forward);
        harness_on_present([this](const u16*, u64) {
            if (games.on_present()) seen = games.current();
        });
    }
    void TearDown() override {
        player = nullptr;
        MinigameTest::TearDown();
    }
    std::vector<s32> music_tracks() const override {
        return {10010, 10011, RING_MUSIC, 10018, TRACKS_MUSIC, 10041, BAIT_MUSIC};
    }
    HarnessConfig harness_settings() const override {
        HarnessConfig c;
        c.budget_presents = 60000; // a game the player cannot end fails instead of hanging
        c.budget_ms = 30 * 60 * 1000;
        return c;
    }
    MinigamePlayer games;
    Minigame seen = Minigame::None;
};

TEST_P(MinigamePlayerTest, PlaysTheGameToAGoodEnd) {
    const GameCase& c = GetParam();
    games = MinigamePlayer(c.policy);
    c.give();
    c.play();
    EXPECT_EQ(seen, c.game) << minigame_name(seen);
}

// The line said before a spot question, as the transcript reports it.
void hear(s32 text) {
    TranscriptEntry e;
    e.kind = TRANSCRIPT_HUB_SAY;
    e.text[0] = text;
    player->see(e);
}

// Draws that bring the pop-up game's prize figure whenever it may come (in the last ten seconds of
// a game with no wrong hit and a score of 30 or more), and a figure that pays little otherwise.
s32 prize_whenever_it_may_come(s32 n) {
    static bool prize_asked = false;
    if (n != 100) return 0; // the first hole
    prize_asked = !prize_asked;
    return prize_asked ? 60 : 20;
}

// The falling catch's draws as the game makes them (`rand_below`), each kept: a walk's two, then
// the throw's kind (bad below 6), for every throw while a slot is free.
std::vector<s32> falling_draws;
s32 falling_draw_kept(s32 n) {
    falling_draws.push_back(rand_below(n));
    return falling_draws.back();
}

// One falling catch on the draws of `seed`: the good objects thrown that came down by the game's
// end (the ones still in flight then could not), and the catches.
struct FallingPlayed {
    s32 good_down = 0, caught_good = 0, caught_bad = 0;
};
FallingPlayed play_falling(u32 seed) {
    *player = MinigamePlayer();
    rt_srand(seed);
    falling_draws.clear();
    const DrawPin pin(FALLING_CATCH_DRAW, falling_draw_kept);
    game_falling_catch();
    const FallingState& s = minigames_run.falling_state;
    EXPECT_EQ(s.dropped, 0) << "seed " << seed << ": every throw found a free slot";
    FallingPlayed r{.caught_good = s.caught_good, .caught_bad = s.caught_bad};
    for (size_t i = 2; i < falling_draws.size(); i += 3)
        r.good_down += falling_draws[i] >= FALLING_BAD_CHANCE ? 1 : 0;
    for (const FallingObject& o : s.objects) r.good_down -= o.kind == FALLING_GOOD ? 1 : 0;
    return r;
}

void give_aim() {
    inv_add(AIM_TOOL_FIRST + 2, 1);
    inv_add(AIM_TOOL_FIRST, 1);
    inv_add(AIM_AMMO, 60);
}

const GameCase CASES[] = {
    {"Hands", Minigame::Hands, [] {},
     [] { EXPECT_EQ(game_hands(), 3) << "the hand that never loses wins 3 to 0"; }},
    {"DicePlain", Minigame::Dice, [] { money_add(1000 - player_record.money); },
     [] {
         game_dice(0, 50);
         EXPECT_EQ(minigames_run.dice_state.bets_won + minigames_run.dice_state.bets_lost, 5);
         // What the player read off the table is what the game did to the purse.
         const DiceSeen& seen = player->dice_seen();
         EXPECT_EQ(seen.tables, 1);
         EXPECT_FALSE(seen.chips);
         EXPECT_EQ(seen.purse_first, 1000);
         EXPECT_EQ(seen.purse_last, player_record.money);
         EXPECT_EQ(seen.stake, 50);
         EXPECT_EQ(seen.won, minigames_run.dice_state.bets_won);
         EXPECT_EQ(seen.lost, minigames_run.dice_state.bets_lost);
         EXPECT_EQ(seen.purse_last, 1000 + 50 * (seen.won - seen.lost));
         EXPECT_EQ(player->fault(), "") << "every bet added up";
     }},
    {"DiceShortPurse", Minigame::Dice, [] { money_add(40 - player_record.money); },
     [] {
         // The player reads a purse below the stake and leaves without asking for a bet the
         // host would refuse.
         game_dice(0, 50);
         EXPECT_FALSE(minigames_run.dice_state.broke);
         EXPECT_EQ(minigames_run.dice_state.bets_won + minigames_run.dice_state.bets_lost, 0);
         EXPECT_EQ(player_record.money, 40);
         EXPECT_EQ(player->dice_seen().purse_last, 40);
     }},
    {"DicePurseRunsOut", Minigame::Dice, [] { money_add(100 - player_record.money); },
     [] {
         // Every roll small while the player bets big: two bets empty the purse, and he leaves
         // when it reads below the stake.
         pin_draws(DICE_DRAW, [](s32) { return 0; });
         game_dice(0, 50);
         EXPECT_EQ(minigames_run.dice_state.bets_lost, 2);
         EXPECT_EQ(minigames_run.dice_state.bets_won, 0);
         EXPECT_FALSE(minigames_run.dice_state.broke);
         EXPECT_EQ(player_record.money, 0);
         EXPECT_EQ(player->dice_seen().purse_first, 100);
         EXPECT_EQ(player->dice_seen().purse_last, 0);
         EXPECT_EQ(player->dice_seen().lost, 2);
     }},
    {"DiceAPurseThatDoesNotAddUp", Minigame::Dice, [] { money_add(1000 - player_record.money); },
     [] {
         // A fault put into the game: every roll also pays 7 money. The player names the first
         // bet whose purse is not the purse before it with the stake won or lost.
         pin_draws(DICE_DRAW, [](s32 n) {
             money_add(7);
             return rand_below(n);
         });
         game_dice(0, 50);
         const std::string fault = player->fault();
         EXPECT_NE(fault.find("the dice table's bet 1 (a stake of 50, "), std::string::npos)
             << fault;
         EXPECT_NE(fault.find("the money 1000 before it): the table shows "), std::string::npos)
             << fault;
     }},
    {"DiceHigh", Minigame::Dice, [] { money_add(5000 - player_record.money); },
     [] {
         const s32 r = game_dice_high(0, 500);
         EXPECT_TRUE(r == 1 || r == 2);
         EXPECT_LE(minigames_run.dice_state.bets_won + minigames_run.dice_state.bets_lost, 5);
     }},
    {"DicePractice", Minigame::Dice, [] {},
     [] {
         const s32 r = game_dice_practice();
         EXPECT_TRUE(r == 0 || r == 1);
         EXPECT_TRUE(minigames_run.dice_state.chips < DICE_CHIPS_START ||
                     minigames_run.dice_state.chips >= DICE_CHIPS_GOAL);
         EXPECT_TRUE(player->dice_seen().chips);
         EXPECT_EQ(player->dice_seen().purse_first, DICE_CHIPS_START);
         EXPECT_EQ(player->dice_seen().purse_last, minigames_run.dice_state.chips);
     }},
    {"LightRing", Minigame::LightRing, [] {},
     [] {
         game_light_ring(-1, -1, -1, -1, -1, -1, -1, -1);
         EXPECT_EQ(minigames_run.light_ring_state.phase, RingPhase::Done);
         EXPECT_EQ(minigames_run.light_ring_state.spins_left, 0) << "every spin played";
         EXPECT_FALSE(minigames_run.light_ring_state.given_up);
         // The chips lie on the slots with the most lamps: the light stops on one most spins.
         EXPECT_GE(std::accumulate(minigames_run.light_ring_state.wins,
                                   minigames_run.light_ring_state.wins + RING_SLOTS, 0),
                   4);
     }},
    {"Popup", Minigame::Popup, [] {},
     [] {
         game_popup_targets(0);
         EXPECT_EQ(minigames_run.popup_state.wrong_hits, 0);
         EXPECT_GE(minigames_run.popup_state.score, 120);
         EXPECT_EQ(minigames_run.popup_state.penalty, 0) << "every time-costing figure hit";
     }},
    {"PopupPrizeFigure", Minigame::Popup, [] { pin_draws(POPUP_DRAW, prize_whenever_it_may_come); },
     [] {
         // The work spot's game: its prize figure hit gives item 2390, and the line that names
         // it is printed where the walk sees it.
         game_popup_targets(1);
         EXPECT_EQ(minigames_run.popup_state.wrong_hits, 0);
         EXPECT_GE(minigames_run.popup_state.hits[8], 1) << "the prize figure is hit";
         EXPECT_EQ(inv_has(2390), 1);
         EXPECT_NE(std::find(printed.begin(), printed.end(), 20522), printed.end());
     }},
    {"TileSwap", Minigame::TileSwap, [] {}, [] { EXPECT_EQ(game_tile_swap(3), 1); }},
    {"TileSwapCourse", Minigame::TileSwap, [] {},
     [] {
         // Boards one after another against one clock, as the board course's final challenge
         // deals them.
         TileSwapSetup setup;
         setup.step_ms = 600;
         for (const s32 first : {7, 5, 3, 1}) {
             setup.block_first = first;
             setup.block_second = first + 1;
             EXPECT_TRUE(tile_swap_run(setup).solved) << "board " << first;
             setup.start_stopwatch = false;
         }
     }},
    {"LightPuzzle", Minigame::LightPuzzle, [] {},
     [] {
         // Start patterns come by chance: enough puzzles in a row to meet most of them.
         for (s32 i = 0; i < 20; ++i) {
             EXPECT_EQ(game_light_puzzle(), 1)
                 << "pattern " << minigames_run.light_puzzle_state.pattern;
             EXPECT_LE(minigames_run.light_puzzle_state.clicks, 7)
                 << "pattern " << minigames_run.light_puzzle_state.pattern;
         }
     }},
    {"Aim", Minigame::Aim, give_aim,
     [] {
         game_aim(0, -1, 2, 3, 30, 150);
         EXPECT_EQ(minigames_run.aim_state.tool, 2) << "the strongest tool held";
         EXPECT_EQ(minigames_run.aim_state.end, AIM_END_PLAY);
         EXPECT_GE(minigames_run.aim_state.score, 100);
         EXPECT_GE(minigames_run.aim_state.landings, minigames_run.aim_state.shots - 1);
     }},
    {"AimFramed", Minigame::Aim, give_aim,
     [] {
         game_aim_framed();
         EXPECT_EQ(minigames_run.aim_state.end, AIM_END_PLAY);
         EXPECT_GE(minigames_run.aim_state.score, 100);
     }},
    {"AimBonusScoreFromSkill0", Minigame::Aim,
     [] {
         inv_add(AIM_TOOL_FIRST + 3, 1);
         inv_add(AIM_AMMO, 400);
     },
     [] {
         // Keeper 1019's tool at skill 0: a game reaches the score that doubles the items and
         // adds 300 to skill 18's experience, and kills the kinds that pay item 1880.
         game_aim(0, -1, 2, 3, 30, 150);
         EXPECT_GE(minigames_run.aim_state.score, 330);
         EXPECT_GE(minigames_run.aim_state.kills[2] + minigames_run.aim_state.kills[6], 10);
     }},
    {"AimDuel", Minigame::Aim,
     [] {
         give_aim();
         growth_value(AIM_SKILL) = 50;
     },
     [] { EXPECT_EQ(game_aim_target(0, -1, 1, 3, 0, 0), 1); }},
    {"AimNightSkilled", Minigame::AimNight, [] { growth_value(GROWTH_AIMING) = 60; },
     [] {
         EXPECT_EQ(game_aim_night(), 1);
         EXPECT_EQ(minigames_run.aim_night_state.strikes, 0)
             << "every showing had its spots touched";
     }},
    {"AimNightHalfSkilled", Minigame::AimNight,
     [] {
         growth_value(GROWTH_AIMING) = 45;
         starting_game::vitals(550);
     },
     [] {
         // At skill 45 a shot takes 9 and two fly at once: barely more than the spots heal, so
         // the duel is won only when no shot is spent on a spot that the shots on their way will
         // already bring down (about three duels in four; these two are).
         for (s32 game = 0; game < 2; ++game) {
             *player = MinigamePlayer(); // a duel of his own each time
             growth_value(GROWTH_AIMING) = 45;
             EXPECT_EQ(game_aim_night(), 1) << "duel " << game;
         }
     }},
    // Too weak to win, a player who keeps every spot touched would never be struck: it must
    // see it gets nowhere and let the duel end.
    {"AimNightUnskilledEnds", Minigame::AimNight, [] { growth_value(GROWTH_AIMING) = 30; },
     [] {
         EXPECT_EQ(game_aim_night(), 0);
         EXPECT_LE(minigames_run.aim_night_state.showings, 12);
     }},
    {"Tracks", Minigame::Tracks, [] { stamina_add(500 - player_record.stamina); },
     [] { EXPECT_EQ(game_tracks(0), 1); }},
    {"SpotQuestions", Minigame::Spot, [] {},
     [] {
         // The drill's question and a visit's: the point the line asks for, at the first click.
         hear(SPOT_DRILL_ASK + 6);
         EXPECT_EQ(spot_quiz(6), 1);
         hear(SPOT_TRIP_4.text);
         EXPECT_EQ(spot_quiz(SPOT_TRIP_4.point), 1);
         EXPECT_EQ(calendar_run.spot_quiz_state.hit, SPOT_TRIP_4.point);
     }},
    {"SymbolTests", Minigame::Symbols, [] {},
     [] {
         // The ingredients of 1250 (two) and 1253 (five), and three symbols asked by name.
         for (const s32 recipe : {0, 3, -1}) {
             EXPECT_EQ(symbol_test(recipe), 1) << recipe;
             EXPECT_EQ(calendar_run.symbol_screen_state.chosen,
                       calendar_run.symbol_screen_state.right_at)
                 << recipe;
         }
     }},
    {"FallingCatch", Minigame::Falling, [] {}, [] { EXPECT_GE(game_falling_catch(), 35); }},
    {"FallingCatchFewBadCatches", Minigame::Falling, [] {},
     [] {
         // Throws that bring bad objects down where a player heading only for the next good one
         // stands (he catches about ten in a game): every game won, and few bad catches in all.
         s32 bad = 0;
         for (const u32 draws : {1008u, 1009u, 1011u}) {
             *player = MinigamePlayer();
             rt_srand(draws);
             EXPECT_GE(game_falling_catch(), 35) << "draws " << draws;
             bad += minigames_run.falling_state.caught_bad;
         }
         EXPECT_LE(bad, 10);
     }},
    {"FallingCatchEveryGoodOneDown", Minigame::Falling, [] {},
     [] {
         // Good objects that want the catcher one position over (a click moves it three), bad
         // ones that come down beside the next good one: of the good objects that come down in
         // the game's time two at most are missed (one far off while another is caught), and no
         // bad one is caught. (A player who heads for where the catcher should be a few frames on,
         // clicking only for two positions or more, caught 4, 3 and 5 bad ones here and missed 6
         // good ones on the second draws.)
         for (const u32 seed : {14u, 1008u, 2024u}) {
             const FallingPlayed r = play_falling(seed);
             EXPECT_GE(r.caught_good, r.good_down - 2) << "seed " << seed;
             EXPECT_EQ(r.caught_bad, 0) << "seed " << seed;
         }
     }},
    {"BaitCatch", Minigame::Bait,
     [] {
         inv_add(BAIT_ROD_ITEM, 1);
         inv_add(BAIT_BAIT_ITEM, 5);
     },
     [] {
         game_bait_catch(0);
         EXPECT_EQ(minigames_run.bait_state.end, BAIT_END_NO_BAIT);
         EXPECT_EQ(minigames_run.bait_state.landed, 5);
     }},
    {"BaitCatchChoosing", Minigame::Bait,
     [] {
         inv_add(BAIT_ROD_ITEM, 1);
         inv_add(BAIT_ROD_ITEM + 2, 1);
         inv_add(BAIT_BAIT_ITEM + 3, 2);
         inv_add(BAIT_BAIT_ITEM + 1, 2);
     },
     [] {
         game_bait_catch(0);
         EXPECT_EQ(minigames_run.bait_state.rods[minigames_run.bait_state.rod], 2)
             << "the strongest rod held";
         EXPECT_EQ(minigames_run.bait_state.end, BAIT_END_NO_BAIT);
         EXPECT_EQ(minigames_run.bait_state.landed, 4);
     }},
    {"BaitCatchRightOfMiddle",
     Minigame::Bait,
     [] {
         starting_game::skill(BAIT_SKILL, 20);
         inv_add(BAIT_ROD_ITEM, 1);
         inv_add(BAIT_BAIT_ITEM, 2);
         inv_add(BAIT_BAIT_ITEM + 1, 3);
     },
     [] {
         // Bait 2241 chosen and cast right of the middle: its catch (kind 4), strong as it is,
         // landed every time; then the other bait, cast where anything bites.
         game_bait_catch(0);
         EXPECT_EQ(minigames_run.bait_state.end, BAIT_END_NO_BAIT);
         EXPECT_EQ(minigames_run.bait_state.catches[4], 3);
         EXPECT_EQ(minigames_run.bait_state.catches[5], 2);
         EXPECT_EQ(minigames_run.bait_state.lost, 0);
     },
     {.bait_right_of_middle = true}},
    {"BaitCatchForTheFish",
     Minigame::Bait,
     [] {
         inv_add(BAIT_ROD_ITEM, 1);
         inv_add(BAIT_BAIT_ITEM, 5);
     },
     [] {
         // Cast into the far water on the right: the fish a contest counts (kind 2), every time.
         game_bait_catch(0);
         EXPECT_EQ(minigames_run.bait_state.end, BAIT_END_NO_BAIT);
         EXPECT_EQ(minigames_run.bait_state.catches[2], 5);
         EXPECT_EQ(minigames_run.bait_state.landed, 5);
     },
     {.bait_for_the_fish = true}},
    {"BaitCatchStrongest", Minigame::Bait,
     [] {
         starting_game::skill(BAIT_SKILL, 21);
         inv_add(BAIT_ROD_ITEM + 2, 1);
         inv_add(BAIT_EXTRA_ITEM, 2);
     },
     [] {
         // Item 1880 in the variant that takes it: the strongest catch (kind 3, 4000) bites
         // anywhere and must be tired and brought in within the fight's 50 seconds.
         game_bait_catch(BAIT_EXTRA_KIND);
         EXPECT_EQ(minigames_run.bait_state.end, BAIT_END_NO_BAIT);
         EXPECT_GE(minigames_run.bait_state.catches[3], 1);
         EXPECT_NE(minigames_run.bait_state.last_outcome, BAIT_TOO_LONG);
     }},
    {"Practice", Minigame::Practice, [] { player_record.known[PRACTICE_LIST][3].level = 60; },
     [] {
         // At level 60 every one of the eleven tasks comes; a task is answered wrong at most the
         // first time it comes, the screen that follows showing its answer.
         s32 right = 0;
         for (s32 i = 0; i < 40; ++i) right += art_practice(3);
         EXPECT_GE(right, 40 - PRACTICE_VARIANTS);
     }},
    {"PracticeFromTheBook",
     Minigame::Practice,
     [] { player_record.known[PRACTICE_LIST][3].level = 60; },
     [] {
         // Every task picture of the piece in the player's book: none is answered wrong.
         s32 right = 0;
         for (s32 i = 0; i < 40; ++i) right += art_practice(3);
         EXPECT_EQ(right, 40);
     },
     {.practice_book = practice_book_of_piece(3)}},
};

// Screens that are no mini-game: item pictures that share the light puzzle's ids, a scene
// picture that shares the falling catch's, and a continue marker with no game before it.
TEST(MinigamePlayerScreens, OtherScreensAreLeftAlone) {
    struct Frame {
        const char* what;
        std::vector<GameSeen> draws;
    };
    const Frame frames[] = {
        {"shop items", {{0, 0, 0}, {1400, 120, 80}, {1401, 120, 140}}},
        {"scene", {{6361, 300, 200}}},
        {"dialogue marker", {{12, 441, 419}}},
        {"the point search's figure, no spot question asked", {{60063, 169, 141}}},
    };
    for (const Frame& f : frames) {
        MinigamePlayer games;
        for (const GameSeen& d : f.draws) {
            TranscriptEntry e;
            e.kind = TRANSCRIPT_DRAW;
            e.id = d.id;
            e.x = d.x;
            e.y = d.y;
            games.see(e);
        }
        EXPECT_FALSE(games.on_present()) << f.what;
        EXPECT_EQ(games.current(), Minigame::None) << f.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Games, MinigamePlayerTest, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<GameCase>& info) {
                             return info.param.name;
                         });

} // namespace
