// The walkthrough's fights: a player that plays the protagonist's battle turns by input alone,
// through the command bar and the grid, as a player who sees the screen would.
//
// How it is driven: the caller forwards every transcript entry to `note` (with `transcript_draws`
// on, so image draws arrive) and calls `on_present` after every present. The player looks at the
// frame just presented (what was drawn in it) and at the fighters standing on the grid, and
// answers by pointer moves and clicks queued through the harness. It acts only on frames of the
// protagonist's turn (the command bar, the move and attack commands, the item list) and only when
// the input it queued before has been delivered; on every other frame it just watches.
//
// Its eyes (fight.cpp, namespace `eyes`) read: the draws of the frame (the bar, the highlighted
// cells of the move range or the art's reach, the list screen), each standing fighter's cell and
// side, each fighter's hp as its gauge shows it, the protagonist's hp as its panel shows it, and
// whose turn it is. Its hands (namespace `hands`) only call harness input functions.
#pragma once
#include "battle/battle_policy.h"
#include "engine/transcript.h"
#include "engine/types.h"

#include <string>
#include <vector>

enum class FightMode {
    Win,  // play as the fight policy chooses (battle/battle_policy.h): a medicine when the hp
          // panel runs low, the best target in reach, a walk to strike or toward the weakest,
          // a rest while nobody is near
    Lose, // walk in among the foes and rest there (for a planned defeat); when the foes cannot
          // outdo what a rest heals, fight that battle out as Win does
};

// At or below this share of the hp panel (percent) a medicine that heals is taken at the first turn
// of a battle: a protagonist who comes into it hurt (from a fight just before, with no field
// between to rest in) heals while the foes are still far, as a strong player does.
constexpr s32 HEAL_AT_THE_START_BELOW = 75;

// Medicines kept back for a later fight: pieces of `item` are taken only while the bag holds more
// than `pieces` of it (none kept: `pieces` 0). With `heal_below` over the player's own share, a
// medicine that heals is taken at or below that share of the hp panel (a bag full enough to spend
// one before a round of the foes can fell him).
struct MedicineReserve {
    s32 item = -1;
    s32 pieces = 0;
    s32 heal_below = 0;
};

// What the player has done so far (for the caller's log and for tests).
struct FightCounts {
    s32 turns = 0;   // turns of the protagonist begun at the command bar
    s32 strikes = 0; // attacks launched
    s32 moves = 0;   // moves made
    s32 items = 0;   // medicines taken
    s32 rests = 0;   // turns ended by resting
};

class FightPlayer {
  public:
    explicit FightPlayer(FightMode mode = FightMode::Win) : mode_(mode) {}

    void set_mode(FightMode mode) { mode_ = mode; }
    // The medicines kept back from the battles to come (the plan's, for a walk's fights).
    void set_reserve(MedicineReserve reserve) { reserve_ = reserve; }
    const MedicineReserve& reserve() const { return reserve_; }
    // The foe struck first wherever he stands (a person of the roster, -1 none): the leader whose
    // fall ends a bout, as a player who knows his figure goes for him before the others.
    void set_first_foe(s32 person) { first_foe_ = person; }
    FightMode mode() const { return mode_; }
    // Every transcript entry, as the caller's observer receives it.
    void note(const TranscriptEntry& entry);
    // After every present: reads the frame just presented and queues the answer to it.
    void on_present();

    // A battle screen is up: the last frames drew the battle's pictures over its ground.
    bool battle_shown() const { return shown_; }
    const FightCounts& counts() const { return counts_; }
    // The counts of the battle shown last (or under way), from the frame it was first seen.
    FightCounts this_battle() const;
    // A battle begins (also one that follows another with no field between): its counts and
    // what the player learnt of the last one start afresh.
    void battle_begins();
    // How the last turn of the protagonist begun went into it, as a line: the battle (its
    // encounter), the turn, hp, mp and the medicines left on the list (and how many of them heal
    // hp), the medicines taken in it ("" before any turn). The protagonist's fall is told in the
    // log as it comes, with this line.
    const std::string& last_turn() const { return last_turn_; }
    // The last fall of the protagonist any fight player of the program has told, as a line (""
    // before any): for the report of a loss played again until the plays ran out.
    static const std::string& last_fall();
    // The battle shown last (or under way): its number (the encounter), and whether the
    // protagonist stood on its grid (a battle he fights in pays him when won).
    s32 battle_number() const { return encounter_; }
    bool protagonist_fought() const { return fought_; }
    // What the player saw go wrong ("" while nothing has): a medicine taken that changed none of
    // what it heals, named with the battle and the item. The caller fails the run with it.
    const std::string& fault() const { return fault_; }

  private:
    struct Cell {
        s32 col, row;
    };
    // What one presented frame showed.
    struct Frame {
        bool bar = false;      // the command bar
        s32 bar_offset = 0;    // how far left of its home the bar stands
        bool pressed = false;  // a bar button shown pressed (the command is starting)
        bool list = false;     // a list screen (weapons, medicines, arts)
        bool battle = false;   // any picture of the battle's own (bar, gauges, cells, panels)
        s32 ground = -1;       // the first picture drawn at the screen's corner
        std::vector<Cell> lit; // cells highlighted as the move range or the art's reach
    };
    enum class State {
        Watch,   // not at the bar, or waiting for the answer of a turn-ending command
        Opening, // a bar button was clicked; the command's screen is awaited
        Attack,  // the attack command is up
        Move,    // the move command is up
        Items,   // the medicine command (its list is answered on the frame it shows)
        Healed,  // a medicine was chosen; its effect on the hp panel is awaited
    };

    void at_bar();
    void in_attack();
    void in_move();
    void in_items();
    void end_turn();
    void click_bar(s32 button, State next);
    void turn_seen();
    void medicine_taken();

    FightMode mode_;
    MedicineReserve reserve_;
    s32 first_foe_ = -1;
    // At or below this share of the hp panel (percent) a medicine that heals is taken, while any
    // is left on the first page of the medicine list.
    s32 heal_below_ = POLICY_HEAL_BELOW;
    FightCounts counts_;
    FightCounts at_battle_start_; // counts_ when the battle shown last was first seen
    Frame frame_;                 // being collected
    Frame shown_frame_;           // the frame just presented
    bool shown_ = false;
    s32 ground_ = -1;
    s32 quiet_frames_ = 0;
    State state_ = State::Watch;
    State opening_ = State::Watch; // the command a bar click opens
    s32 bar_offset_ = 0;           // where the bar stood when last seen
    s32 stuck_frames_ = 0;
    // This turn: attack tried without a target since the last move; a move found nothing better.
    bool attack_tried_ = false;
    bool move_tried_ = false;
    bool in_turn_ = false;
    // This battle: no medicine left, or the medicines do not heal.
    bool no_medicine_ = false;
    // This battle: the least hp a turn of the protagonist has begun with, and the turns begun
    // since then without less (a fight to be lost that resting does not lose).
    s32 lowest_hp_ = INT32_MAX;
    s32 unhurt_turns_ = 0;
    // The medicine chosen on the list, until the bag shows a piece of it gone (-1: none awaited),
    // and what the bag, the hp and the mp panels showed as it was chosen.
    s32 item_taken_ = -1, pieces_before_item_ = 0;
    s32 hp_before_item_ = 0, mp_before_item_ = 0, hp_max_before_item_ = 0, mp_max_before_item_ = 0;
    s32 encounter_ = -1;
    bool fought_ = false;
    std::string fault_;
    // This battle: the protagonist's fall has been told.
    bool fall_told_ = false;
    std::string last_turn_;
    // The art's reach as the attack command has shown it in this battle: the farthest lit cell,
    // and whether it reaches diagonally (a square) or only along rows and columns (a line or a
    // cross).
    s32 reach_ = 0;
    bool square_ = false;
    // The reach the art's list gives (what the policy plans with): a line toward the edge of the
    // ground is cut short where it is lit, so the lit cells alone may show less.
    s32 art_reach_ = 0;
    // Attack targets still to try (slots), the one the pointer rests on.
    std::vector<s32> targets_;
    s32 aimed_ = -1;
    // What the policy chose at the bar: the medicine to take, the foe to strike, the cell to walk
    // to.
    PolicyChoice plan_;
};
