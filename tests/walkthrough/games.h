// The walkthrough's mini-game player: recognises which mini-game screen is up from the images the
// frame drew, and plays it the way a player at the screen would, by clicks and held buttons only.
//
// What it reads: the transcript's draw and print entries of the frame being built (image ids and
// where they were drawn, text ids and where they were printed), handed to `see` by whoever owns
// the transcript observer. What it does: harness input (clicks, held buttons) and nothing else.
// It never reads a game's state, solution or tables, and writes no game state.
//
// Knowledge a player of the placeholder archive has from the screen is written down here as the
// player's own constants (where the menu rows, the cells and the buttons are drawn, what each
// picture says it is): see games.cpp.
//
// Use: with `transcript_draws` on, the owner of the transcript observer hands every entry to
// `see`, and calls `on_present` from the harness present hook after each present. While it
// returns true a mini-game screen is up and the player is handling its input: the caller should
// leave the input alone (the player acts only when no input is pending).
#pragma once
#include "engine/transcript.h"
#include "engine/types.h"

#include <array>
#include <map>
#include <string>
#include <vector>

enum class Minigame : s32 {
    None,
    Hands,       // the hand game
    Dice,        // the dice games (plain, high stakes, practice)
    LightRing,   // the light-ring betting
    Popup,       // the pop-up targets
    TileSwap,    // the tile-swap picture puzzle
    LightPuzzle, // the five-lamp puzzle
    Aim,         // the shooting range and its duel
    AimNight,    // the night target duel
    Tracks,      // the two-track timing game
    Falling,     // the falling-object catch
    Bait,        // the bait catch
    Spot,        // the ingredient course's spot question: a point of the numbered figure
    Symbols,     // the ingredient course's symbol screens: a lesson's rows, a test's questions
    Practice,    // the practice screen of a practice piece: the toggles its task picture asks for
};
const char* minigame_name(Minigame game);

// Choices a plan may make where the game leaves them to the player.
struct MinigamePolicy {
    s32 dice_bets = 5;       // bets before leaving a money dice table (the practice ends itself)
    s32 night_showings = 20; // showings of the night figure before the player stops shooting
                             // and lets the duel end (it cannot be won below some skill), even
                             // when it still seems to get somewhere
    s32 ring_spread = 3;     // slots the light-ring chips are spread over
    // The bait catch: with bait 2241 chosen, cast into the water right of the middle, where only
    // that bait's catch (item 1844) bites, and only once skill 19 is above 19; else (and with
    // any other bait) into the zone on the right where anything bites.
    bool bait_right_of_middle = false;
    // The bait catch: cast into the far water on the right, where only the fish (item 1842) bites,
    // the catch a fishing contest counts.
    bool bait_for_the_fish = false;
    // The practice screen: task pictures the player reads at sight, each with the toggles it
    // asks for (bit k: toggle k); a picture not in it is learnt from a wrong answer.
    std::map<s32, u32> practice_book = {};
};

// What the player read off the last dice table he sat at, by the numbers it prints: the purse
// (money, or the practice's chips) as he sat down and as he left, the stake, and the table's own
// count of the bets won and lost.
struct DiceSeen {
    bool chips = false; // the purse was the practice's chips
    s32 purse_first = -1, purse_last = -1;
    s32 stake = -1;
    s32 won = 0, lost = 0;
    s32 tables = 0; // tables sat at (a new one restarts the record)
};

// One image drawn or text printed in the frame being built.
struct GameSeen {
    s32 id, x, y;
};

class MinigamePlayer {
  public:
    explicit MinigamePlayer(MinigamePolicy policy = {})
        : policy_(policy), practice_patterns_(policy_.practice_book) {}

    // Every transcript entry of the run (draws and prints need `transcript_draws` on).
    void see(const TranscriptEntry& e);
    // At every present: recognises the screen from the frame's draws, acts, and forgets the
    // frame. True when a mini-game screen (or one of its waits) was up.
    bool on_present();
    // The game last recognised (None once no game was seen for a while).
    Minigame current() const { return game_; }
    // What the last dice table showed (tables 0: none seen).
    const DiceSeen& dice_seen() const { return dice_; }
    // A bet whose purse, as the table shows it once the bet is settled, is not the purse before
    // it with the stake won or lost: the bet and its figures ("" while every bet added up).
    const std::string& fault() const { return fault_; }

  private:
    // The chooser of the aiming and bait games: a click on the entry whose name is printed there.
    static void choose(const GameSeen& name);
    // ---- per-game play (each reads only `draws_` and `prints_`)
    void play_hands();
    void play_dice();
    void check_bet(s32 purse);
    // The number printed at (x, y) in this frame (-1: none).
    s32 number_at(s32 x, s32 y) const;
    void read_dice_table();
    void play_light_ring();
    void play_popup();
    void play_tile_swap();
    void play_light_puzzle();
    void play_aim();
    void play_aim_night();
    void play_tracks();
    void play_falling();
    void plan_falling();
    void play_bait();
    // What the line holds in the bait catch, by the rod and skill 19 its status shows.
    s32 bait_line_holds() const;
    void play_spot();
    void play_symbols();
    void play_practice();
    // The practice screen's task picture (-1: none) and the toggles drawn on; what a wrong
    // answer's second screen shows is remembered.
    struct PracticeScreen {
        s32 task = -1;
        u32 on = 0;
    };
    PracticeScreen practice_screen() const;
    void learn_practice();
    // The two screens of the ingredient course, known by more than one picture.
    Minigame course_screen() const;
    // False when `screen` was answered a moment ago (the frame that took the click may still
    // show it); else it is taken as answered now.
    bool answer_once(std::vector<s32> screen);
    void continue_marker(const GameSeen& marker);

    bool drawn(s32 id) const;
    bool drawn_in(s32 lo, s32 hi) const;
    const GameSeen* first_in(s32 lo, s32 hi) const;
    bool printed(s32 text) const;
    void start(Minigame game);

    MinigamePolicy policy_;
    DiceSeen dice_;
    std::string fault_;
    std::vector<GameSeen> draws_, prints_;
    std::vector<GameSeen> numbers_; // numbers printed: the number as `id`
    Minigame game_ = Minigame::None;
    u64 last_seen_ = 0; // the present the current game's own images were last drawn in
    u64 presents_ = 0;  // presents seen
    // The point the line said last asks for (its text ends with the point's number), -1 none.
    s32 asked_point_ = -1;
    // The practice screen's task pictures and the toggles each asks for (bit k: toggle k), as the
    // screen showed them after a wrong answer (and the policy's book); kept from one practice to
    // the next.
    std::map<s32, u32> practice_patterns_;

    // What the player keeps in mind from earlier frames of the current game.
    struct Memory {
        s32 bets = 0; // dice bets placed
        // The table as the last bet was placed: the purse, the stake and the bets won and lost.
        s32 bet_purse = -1, bet_stake = -1, bet_won = 0, bet_lost = 0;
        bool broke = false;    // the dice host said the purse is short
        bool read = false;     // dice: the table's numbers have been read
        s32 ring_step = 0;     // light ring: clicks of the betting pattern so far
        std::vector<s32> plan; // tile swap: cells still to click (the last -1: the finish button)
        bool planned = false;
        s32 night_spot_x = -1, night_spot_y = -1; // where spot 0 stood at the last showing
        s32 night_showings = 0;
        std::array<s32, 6> night_hp{100, 100, 100, 100, 100, 100}; // what each spot seems to hold
        std::array<s32, 6> night_aimed{};   // the frame each spot was last shot at
        std::array<s32, 6> night_pending{}; // shots on their way to each spot
        std::array<s32, 6> night_bar{};     // each spot's bar in the last frame (-1: none)
        s32 night_damage = 1;               // what a shot takes off a spot, as last seen
        s32 night_allowed = 1;              // shots seen flying at once
        s32 night_frame = 0;
        s32 night_shot = -100;      // the frame of the last shot
        s32 night_best_total = 600; // the lowest total of the spots at a showing's end
        s32 night_stalled = 0;      // showings since that total last fell
        u64 fall_click_at = 0;      // falling catch: the present of the last click
        s32 fall_click_dir = 0;     // and its way (-1 left, 1 right; 0 none yet)
        // The falling catch's plan: the click (-1, 0, 1) for each frame after the present it was
        // made at, by the catcher's position and move after the frame before; its frames; the
        // highest object in flight in the last frame (a throw shows above it).
        std::vector<s8> fall_policy;
        u64 fall_planned_at = 0;
        s32 fall_horizon = 0;
        s32 fall_highest = 0;
        s32 bait_depth = 8;        // gauge segments to stop the cast at
        s32 bait_line_frames = 0;  // frames the float has lain in the zone
        bool bait_walking = false; // the right button is held to walk
        bool bait_gauge = false;   // CAST was pressed: stop the gauge at the depth
        bool bait_held = false;    // the left button is held to reel
        s32 bait_fight_frames = 0; // frames of the fight so far
        s32 bait_strength = 0;     // how hard the catch still pulls, by the player's count
        s32 bait_catch_y = -1;     // where the catch was drawn in the last frame
        s32 bait_tension = 0;      // the line's tension, by the player's count
        s32 bait_pull = 0;         // the pull on the line since it was taken up or let go
        bool bait_reeled = false;  // the catch was drawn reeled in the last frame
        s32 bait_slack = 0;        // frames the line has been slack since it was let go
        std::vector<s32> answered; // spot, symbols: the screen last clicked (what it showed)
        u64 answered_at = 0;       // and the present it was clicked at
    } mem_;
};
