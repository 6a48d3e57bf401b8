// The executor's internals, defined in player.cpp beside its public header (player.h): its own
// state and the parts of it that its files share (player.cpp: listening, choices, screens, the
// dashboard and the present hook; player_field.cpp, player_field.h: walking a field day;
// player_again.cpp, player_again.h: playing a loss again). Not for the rest of the walkthrough:
// player.h is.
#pragma once
#include "engine/types.h"
#include "tests/walkthrough/checks.h"
#include "tests/walkthrough/dashboard.h"
#include "tests/walkthrough/eyes.h"
#include "tests/walkthrough/fight.h"
#include "tests/walkthrough/games.h"
#include "tests/walkthrough/ledger.h"
#include "tests/walkthrough/plan.h"
#include "tests/walkthrough/player.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace walk_player {

// Field frames without a line said or a wait after which the field is the player's again.
constexpr u64 QUIET_FRAMES = 10;
// Walking on a map: a corner of the way counts as reached this near; a person is talked to from
// this far to its right (clear of its figure, so that the player's own figure does not cover the
// click); a door is walked into from this far before it (on the player's side, above or below),
// and aimed this far past its point.
constexpr s32 REACH = 12, BESIDE = 80, BELOW_DOOR = 60, INTO_DOOR = 20;
// The target moved this far since the way was planned: plan it again.
constexpr s32 REPLAN = 24;
// The player is found this much farther from where he stood the frame he was last seen than a
// walk takes him: he has been put there (a door).
constexpr s32 JUMP = 100;
// Field frames of a walk without the player moving, or of a click on a person without a word
// said, after which the walk is stuck or the click is given again.
constexpr u64 STUCK_FRAMES = 600, CLICK_AGAIN_FRAMES = 90;
// Standing still this long on a walk, the player has his way planned again from where he stands.
constexpr u64 REPLAN_FRAMES = 30;
// The held pointer is kept this far inside the screen's edge.
constexpr s32 EDGE = 16;
// Frames on one date, in the field (or a battle, or a mini-game) or out of it, after which the
// walk is taken to be stuck: a field day runs about half a million frames; a dashboard turn far
// fewer.
constexpr u64 STALL_FIELD_PRESENTS = 1'500'000, STALL_PRESENTS = 100'000;
// The text where a wait's continue mark blinks is clicked this far inside its corner.
constexpr s32 MARK_INSET = 8;
// A choice's option is clicked this far right of and below where its text is printed.
constexpr s32 OPTION_DX = 40, OPTION_DY = 12;
// The step from one grid line to the next, a little over the lines' spacing.
constexpr s32 GRID_STEP = 11;
// A pick grid's cell is clicked this far inside the corner where its name is printed.
constexpr s32 GRID_CELL_INSET = 8;
// The music a battle won ends with.
constexpr s32 VICTORY_MUSIC = 10001;
// The main bar's rest button.
constexpr s32 REST_BUTTON = 7;
// The date the first day's field shows.
constexpr s32 FIRST_DAY_DATE = 0;
// A picture over the whole screen that stands this many frames with nothing new drawn or said,
// while the field's clock stands and nothing is asked, waits for a button (an ending's caption,
// the game-over screen): it is clicked in its middle, and again after as many frames.
constexpr u64 STILL_PRESENTS = 60;
constexpr s32 STILL_CLICK_X = 320, STILL_CLICK_Y = 240;

struct Walker {
    const Plan* plan = nullptr;
    WalkRecord rec;
    u32 stamp = 0;
    bool names_typed = false;
    size_t seen = 0;            // entries of the transcript looked at
    u64 quiet = 0;              // field frames since something was said or waited for
    u64 says = 0;               // lines said
    size_t answered = SIZE_MAX; // the transcript entry of the last wait or choice answered
    const std::vector<FieldStep>* steps = nullptr; // the field walk under way
    std::set<const void*> walked;                  // the field walks done
    // The plan's steps, ticked off as they come; for each walk begun, the transcript's length
    // when it began, and for each one ended, where the dashboard it came back to stood (its
    // stamp and the transcript's length then).
    Ledger ledger;
    std::map<const void*, size_t> walk_heard_from;
    // Lines heard in plays that a load has undone (from the save to the load, as ranges of the
    // transcript's heard lines): a walk waiting for a line after the load does not take them.
    std::vector<std::pair<size_t, size_t>> unheard;
    struct Back {
        eyes::Stamp stamp;
        size_t heard_to;
    };
    std::map<const void*, Back> back;
    std::vector<const void*> coming_back; // walks ended whose dashboard has not shown yet
    size_t field_step = 0;
    bool step_begun = false;
    u64 says_at_step = 0;
    s32 date_at_step = 0;
    s32 day_at_step = 0;   // the day the clock showed when the step began
    s32 walk_day = -1;     // and when its walk set out (-1: not yet)
    s32 games_at_step = 0; // the mini-games played when the step began
    bool holding = false, straight = false, clicked = false;
    Target aimed;            // what the pointer is on while walking or clicking
    eyes::Point aim{-1, -1}; // where the held pointer stands
    // A walk round the marks on the ground: the corners of the way to `goal`, the one walked to.
    std::vector<eyes::Point> legs;
    size_t leg = 0;
    eyes::Point goal{-1, -1};
    bool arrived = false, below_door = false;
    s32 door_side = 1;              // the player came to the door from below (1) or from above (-1)
    s32 map_at_step = -1;           // the map when the step began
    eyes::Point seen_at{-1, -1};    // where the player stood when last looked at in a step
    bool moved = false;             // since the step began he has been put elsewhere
    eyes::Point last_place{-1, -1}; // where the player stood, and since which field frame
    u64 still_since = 0, clicked_at = 0;
    bool replanned = false; // the way has been planned again where he stands still
    size_t decision = 0;
    s32 on_screen = -1; // the point screen answered (its prompt or board) while it still shows
    bool grid_answered = false; // the pick grid shown has had its cell clicked
    // The dashboard: the hub player carries out the plan's orders of the date one after another;
    // the fight player plays every battle met, the games player every mini-game.
    walkthrough::HubPlayer hub;
    FightPlayer fight{FightMode::Win};
    MinigamePlayer games{MinigamePolicy{}};
    Minigame game = Minigame::None;
    s32 orders_date = -1;
    size_t next_order = 0;
    size_t outcome = 0; // the plan's next map episode outcome to check
    bool in_battle = false;
    bool battle_won = false; // the battle under way has ended with the victory's music
    s32 battles_seen = 0;    // the eyes' count of battles begun, at the last one noted
    bool hub_on_map = false; // a field step has handed the hub player an order on the map
    // A read of the character screen under way, and its check once done; the plan's earned
    // values; a field deal's stage (1 the bag counted and the money read before, 2 the shop, 3
    // the bag counted and the money read after, 4 confirmed) and what the read before showed; the
    // checkpoint date kept.
    std::function<std::string(const walkthrough::CharacterSheet&, std::string&)> then;
    walkthrough::EarnedChecks earned;
    s32 buying = 0;
    bool deal_noted = false; // the shop's deal checked and told
    // The book's answer that made a deal in an event at the dashboard, to be read at the next
    // dashboard; the money and the bag read before the order that brought it (and for which
    // order of which date).
    const Answer* event_deal = nullptr;
    std::shared_ptr<walkthrough::DealBefore> event_before =
        std::make_shared<walkthrough::DealBefore>();
    std::pair<s32, size_t> event_read_for = {-1, 0};
    std::shared_ptr<walkthrough::DealBefore> bag_before =
        std::make_shared<walkthrough::DealBefore>();
    walkthrough::DealMoney deal; // the shop's deal, as its screen printed it
    s32 kept = -1;
    s32 orders_seen = 0; // the plan's orders given by the last look at the one carried out
    walkthrough::CharacterSheet sheet_before; // the plan's last read, while a check reads
    s32 date = -1, day = -1;
    bool in_field = false;
    u64 presents_on_date = 0;
    // The last thing drawn was a picture over the whole screen (texts printed on it since), in
    // field frame `picture_stamp`; frames presented since anything was drawn or said.
    bool picture_held = false;
    u32 picture_stamp = 0;
    u64 still_presents = 0;
    s32 picture_marks = -1;                 // red marks of the last picture shown with a line
    s32 last_sound = -1;                    // the sound heard since the last line, if any
    std::map<s32, std::string> sound_names; // what the lesson called each sound
    std::set<s32> said;                     // the lines said so far
    // The texts printed on the screen, each at the present it was last printed, and the present
    // each field walk began at.
    std::map<s32, u64> printed_at;
    std::map<const void*, u64> walk_presents_from;
    s32 field_map = -1, map_before = -1; // the map of the field, and the one before it
    // Playing again: the lines said and the walks done in the order they first came (a load
    // forgets those after the game it loads), the retry whose loss was heard and the load under
    // way, the losses of each of the plan's retries, and where the plan stood when each date
    // began, and when each date's field began (the saves the game makes then).
    std::vector<s32> said_order;
    std::vector<const void*> walked_order;
    const Retry* retry = nullptr;
    bool loading = false;
    // For the retry pending on a date: whether its slot holds a game of another turn.
    std::pair<const Retry*, s32> slot_read_for{nullptr, -1};
    bool slot_of_other_turn = false;
    std::vector<s32> losses;
    s32 field_battles = 0; // the battles met before the field of the date began
    struct Mark {
        size_t said, walked, decision, outcome;
        Ledger ledger;
        size_t heard = 0; // lines heard (the transcript's) when the mark was made
    };
    std::map<s32, Mark> turn_marks, field_marks;
    // A game the walk saved on a map, by slot: where the plan stood then, and the walk's step
    // after the save, from which a load of that game goes on.
    struct SavedOnMap {
        s32 date;
        Mark mark;
        const std::vector<FieldStep>* steps;
        size_t next_step;
    };
    std::map<s32, SavedOnMap> saved_on_map;
    std::function<void(s32, const walkthrough::SheetValues&)> when_saved;
    // What a saved game hands on, checked where it is taken up: the character screen as read at
    // this play's saves on a map (by slot; or as the run that saved it read it), and at the
    // dashboards it read (by date: a checkpoint's); after a load, what the screen is to show
    // again (`handover`, with `handover_vitals` false for a game saved on a map, and what save it
    // is), read once the loaded game has the screen (`handover_reading`).
    std::map<s32, walkthrough::SheetValues> slot_sheets, dashboard_sheets;
    std::optional<walkthrough::SheetValues> handover;
    bool handover_vitals = true, handover_reading = false;
    std::string handover_from;
    // A save step: 1 the screen read before it, 2 the save under way; what the read showed.
    s32 saving = 0;
    walkthrough::SheetValues save_read;
    // The battle under way: the log has told its reward.
    bool reward_told = false;
    // A run that goes on from a dashboard: the plan's map episode outcomes before its date are
    // not the run's; the first of them that is.
    size_t first_outcome = 0;
    // The dates whose first dashboard the run keeps the saved games of.
    std::set<s32> checkpoints;
    std::function<void(s32, const walkthrough::SheetValues&)> keep;
    std::function<void()> each_present;
};
extern Walker w;

// ---- Shared by the executor's files (each described where it is defined) -----------------------

void note(const std::string& what);
[[noreturn]] void fail(const std::string& why);
void ledger_says(const std::string& fault, const std::string& what);
bool said_between(s32 text, size_t from, size_t to);

// The dashboard (player.cpp): the main bar's buttons on this frame (button -> where it is drawn);
// a read of the character screen as an order of its own (on the map, or from the dashboard), and
// its check once done.
std::map<s32, eyes::Point> main_bar();
void read_for(walkthrough::ScreenCheck c, bool map);
void checked();
// After a load: the game loaded hands on what the read at its save showed (`from`: which save).
void expect_handover(const walkthrough::SheetValues& saved, bool vitals, const std::string& from);

} // namespace walk_player
