// The walkthrough's mini-game player. Three layers, each small enough to check at a glance:
//   - the eyes (`see`, `drawn`, `first_in`, `printed`): the frame's draws and prints, as the
//     transcript reports them; nothing else is read;
//   - the hands (hands.h): harness input only;
//   - one player per game, deciding from what the eyes hold and acting through the hands.
// The positions below are where the placeholder archive draws and outlines what a player clicks
// (menu rows, cells, buttons, hit boxes); the picture ids are what the pictures say they are.
#include "tests/walkthrough/games.h"

#include "calendar/opening_screens.h"
#include "platform/harness.h"
#include "tests/walkthrough/eyes.h"
#include "tests/walkthrough/hands.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

namespace {

// ---- What the screens show (the placeholder archive's pictures and where they are drawn) ------

struct IdRange {
    s32 lo, hi;
};
struct Recognised {
    Minigame game;
    IdRange ids[3];
    bool backdrop = false; // counted only when drawn at (0, 0): the ids name other pictures too
};
// Pictures only one game draws: a frame holding any of them shows that game. The backdrops of
// the light puzzle, the night targets and the falling catch share their ids with item pictures
// and scenes, so for them only the full-screen picture counts.
constexpr Recognised RECOGNISED[] = {
    {Minigame::Hands, {{25000, 25008}, {0, -1}, {0, -1}}},
    {Minigame::Dice, {{25014, 25031}, {0, -1}, {0, -1}}},
    {Minigame::LightRing, {{25292, 25299}, {25300, 25399}, {0, -1}}},
    {Minigame::Popup, {{25500, 25560}, {0, -1}, {0, -1}}},
    {Minigame::TileSwap, {{62580, 62589}, {62601, 63080}, {0, -1}}},
    {Minigame::LightPuzzle, {{1400, 1400}, {0, -1}, {0, -1}}, true},
    {Minigame::Aim, {{25077, 25078}, {25094, 25094}, {25188, 25194}}},
    {Minigame::AimNight, {{1427, 1427}, {0, -1}, {0, -1}}, true},
    {Minigame::AimNight, {{7250, 7259}, {0, -1}, {0, -1}}},
    {Minigame::Tracks, {{25600, 25663}, {0, -1}, {0, -1}}},
    {Minigame::Falling, {{6360, 6360}, {0, -1}, {0, -1}}, true},
    {Minigame::Bait, {{25100, 25156}, {25401, 25470}, {0, -1}}},
    {Minigame::Practice, {{62500, 62500}, {0, -1}, {0, -1}}, true},
};

// The game a draw shows, by one look-up per draw (the walkthrough calls this at every present,
// field frames with many draws included).
Minigame recognise(const GameSeen& d) {
    struct Entry {
        Minigame game = Minigame::None;
        bool backdrop = false;
    };
    static constexpr s32 IDS = 1 << 16;
    static const std::vector<Entry> table = [] {
        std::vector<Entry> t(IDS);
        for (const Recognised& r : RECOGNISED)
            for (const IdRange& range : r.ids)
                for (s32 id = range.lo; id <= range.hi; ++id) t[size_t(id)] = {r.game, r.backdrop};
        return t;
    }();
    if (d.id < 0 || d.id >= IDS) return Minigame::None;
    const Entry& e = table[size_t(d.id)];
    return !e.backdrop || (d.x == 0 && d.y == 0) ? e.game : Minigame::None;
}

// The continue marker every game's click wait blinks (four pictures), and the places the games
// blink it at (a marker elsewhere belongs to some other screen).
constexpr IdRange MARKER = {12, 15};
constexpr s32 MARKER_PLACES[][2] = {{306, 300}, {441, 419}, {564, 118},
                                    {440, 417}, {434, 432}, {433, 420}};
// A wait's marker keeps the game's screen for this many presents after its last own frame (a
// growth line may present in between).
constexpr u64 WAIT_MEMORY = 120;

bool marker_place(const GameSeen& m) {
    return std::any_of(std::begin(MARKER_PLACES), std::end(MARKER_PLACES),
                       [&m](const s32(&p)[2]) { return p[0] == m.x && p[1] == m.y; });
}

// The ingredient course's screens. A spot question shows the figure with the numbered points
// (60063) at (169, 141) after a line that ends with the number of the point asked (Big5 "點" and
// the number); the points stand where the figure numbers them (PICTURE_POINTS). The symbol screens
// show their backdrop (62599) at (0, 0) and a row of symbols at y 117, 50 wide from x 144 (25350 +
// k: the picture says it is item 1200 + k); a test prints its question (55223) and the name of
// the ingredient asked (text 5000 + item) at (89, 379); a lesson only waits for clicks.
constexpr s32 SPOT_FIGURE = 60063, SPOT_FIGURE_X = 169, SPOT_FIGURE_Y = 141;
const std::string SPOT_MARK = "\xC2\x49";
constexpr s32 SYMBOL_BACKDROP = 62599, SYMBOL_FIRST = 25350, SYMBOL_KINDS = 38;
constexpr s32 SYMBOL_ROW_Y = 117, SYMBOL_W = 50, SYMBOL_H = 67;
constexpr s32 SYMBOL_QUESTION = 55223, SYMBOL_ASKED_Y = 379;
constexpr s32 ITEM_NAME = 5000, SYMBOL_ITEM_FIRST = 1200;
// An answered screen that still shows the same after this many presents is answered again.
constexpr u64 ANSWER_AGAIN = 30;

// The point a line asks for: the number after the mark, -1 when it has none.
s32 point_asked(const std::string& line) {
    const size_t at = line.rfind(SPOT_MARK);
    if (at == std::string::npos) return -1;
    s32 point = -1;
    for (size_t i = at + SPOT_MARK.size(); i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i)
        point = (point < 0 ? 0 : 10 * point) + (line[i] - '0');
    return point;
}

// The three-line menu: rows 24 high from y 366, from x 88.
constexpr s32 MENU_CLICK_X = 140;
constexpr s32 menu_row_y(s32 row) {
    return 366 + 24 * (row - 1) + 12;
}

// Where the dice table prints its numbers: the purse, the bets won and lost (one row).
constexpr s32 DICE_PURSE_X = 545, DICE_WON_X = 517, DICE_LOST_X = 497, DICE_NUMBERS_Y = 186;

// The chooser of the aiming and bait games: entry i's name printed top to bottom at its box's
// top-left; the box is 20 wide and 96 high.
constexpr s32 CHOOSER_DX = 10, CHOOSER_DY = 48;

} // namespace

const char* minigame_name(Minigame game) {
    switch (game) {
    case Minigame::None:
        return "none";
    case Minigame::Hands:
        return "hands";
    case Minigame::Dice:
        return "dice";
    case Minigame::LightRing:
        return "light ring";
    case Minigame::Popup:
        return "pop-up targets";
    case Minigame::TileSwap:
        return "tile swap";
    case Minigame::LightPuzzle:
        return "light puzzle";
    case Minigame::Aim:
        return "aiming";
    case Minigame::AimNight:
        return "night targets";
    case Minigame::Tracks:
        return "two tracks";
    case Minigame::Falling:
        return "falling catch";
    case Minigame::Bait:
        return "bait catch";
    case Minigame::Spot:
        return "spot question";
    case Minigame::Symbols:
        return "symbol screen";
    case Minigame::Practice:
        return "practice";
    }
    return "?";
}

void MinigamePlayer::choose(const GameSeen& name) {
    hands::click(name.x + CHOOSER_DX, name.y + CHOOSER_DY);
}

// ---- The eyes -------------------------------------------------------------------------------

void MinigamePlayer::see(const TranscriptEntry& e) {
    if (e.kind == TRANSCRIPT_DRAW) draws_.push_back({e.id, e.x, e.y});
    if (e.kind == TRANSCRIPT_PRINT) prints_.push_back({e.text[0], e.x, e.y});
    if (e.kind == TRANSCRIPT_PRINT_NUMBER) numbers_.push_back({e.number, e.x, e.y});
    if (!eyes::says_a_line(e.kind)) return;
    // A new line: what it asks (if anything), and a screen answered before is a new one.
    asked_point_ = -1;
    for (s32 t : e.text)
        if (t > 0) asked_point_ = point_asked(eyes::text(t));
    mem_.answered.clear();
}

bool MinigamePlayer::drawn(s32 id) const {
    return drawn_in(id, id);
}

bool MinigamePlayer::drawn_in(s32 lo, s32 hi) const {
    return first_in(lo, hi) != nullptr;
}

const GameSeen* MinigamePlayer::first_in(s32 lo, s32 hi) const {
    for (const GameSeen& d : draws_)
        if (d.id >= lo && d.id <= hi) return &d;
    return nullptr;
}

bool MinigamePlayer::printed(s32 text) const {
    return std::any_of(prints_.begin(), prints_.end(),
                       [text](const GameSeen& p) { return p.id == text; });
}

void MinigamePlayer::start(Minigame game) {
    game_ = game;
    mem_ = Memory{};
}

Minigame MinigamePlayer::course_screen() const {
    bool backdrop = false, row = false;
    for (const GameSeen& d : draws_) {
        if (asked_point_ >= 0 && d.id == SPOT_FIGURE && d.x == SPOT_FIGURE_X &&
            d.y == SPOT_FIGURE_Y)
            return Minigame::Spot;
        backdrop = backdrop || (d.id == SYMBOL_BACKDROP && d.x == 0 && d.y == 0);
        row = row ||
              (d.id >= SYMBOL_FIRST && d.id < SYMBOL_FIRST + SYMBOL_KINDS && d.y == SYMBOL_ROW_Y);
    }
    return backdrop && row ? Minigame::Symbols : Minigame::None;
}

bool MinigamePlayer::answer_once(std::vector<s32> screen) {
    if (screen == mem_.answered && presents_ - mem_.answered_at < ANSWER_AGAIN) return false;
    mem_.answered = std::move(screen);
    mem_.answered_at = presents_;
    return true;
}

bool MinigamePlayer::on_present() {
    ++presents_;
    // The course's screens first: their symbols are the light ring's lamp pictures.
    Minigame now = course_screen();
    for (const GameSeen& d : draws_) {
        if (now != Minigame::None) break;
        now = recognise(d);
    }
    const GameSeen* marker = first_in(MARKER.lo, MARKER.hi);
    bool up = false;
    if (now != Minigame::None) {
        if (now != game_) start(now);
        last_seen_ = presents_;
        up = true;
    } else if (game_ != Minigame::None && presents_ - last_seen_ > WAIT_MEMORY) {
        start(Minigame::None);
    } else if (game_ != Minigame::None && marker && marker_place(*marker)) {
        up = true;
    }
    if (up) {
        // The practice's answer is read off a screen that waits for the continue click.
        if (now == Minigame::Practice) learn_practice();
        if (marker && hands::idle()) {
            continue_marker(*marker);
        } else if (now != Minigame::None) {
            switch (game_) {
            case Minigame::Hands:
                play_hands();
                break;
            case Minigame::Dice:
                play_dice();
                break;
            case Minigame::LightRing:
                play_light_ring();
                break;
            case Minigame::Popup:
                play_popup();
                break;
            case Minigame::TileSwap:
                play_tile_swap();
                break;
            case Minigame::LightPuzzle:
                play_light_puzzle();
                break;
            case Minigame::Aim:
                play_aim();
                break;
            case Minigame::AimNight:
                play_aim_night();
                break;
            case Minigame::Tracks:
                play_tracks();
                break;
            case Minigame::Falling:
                play_falling();
                break;
            case Minigame::Bait:
                play_bait();
                break;
            case Minigame::Spot:
                play_spot();
                break;
            case Minigame::Symbols:
                play_symbols();
                break;
            case Minigame::Practice:
                play_practice();
                break;
            case Minigame::None:
                break;
            }
        }
    }
    draws_.clear();
    prints_.clear();
    numbers_.clear();
    return up;
}

// Every wait ends on the right button alone (some end on nothing else), so the player answers
// the marker with it, on the marker.
void MinigamePlayer::continue_marker(const GameSeen& marker) {
    if (game_ == Minigame::Bait && mem_.bait_held) {
        hands::release(1);
        mem_.bait_held = false;
        return;
    }
    hands::click(marker.x + 12, marker.y + 12, 2);
}

// ---- The hand game ----------------------------------------------------------------------------
// The opponent's hand (pictures 25001..25003, "HAND 0..2", at 199, 175) changes every second
// frame, and the hand a click plays meets the one after the hand shown: one of the other two.
// Hand k + 2 beats hand k + 1 and draws with hand k + 2, so it never loses.
void MinigamePlayer::play_hands() {
    if (!hands::idle() || drawn_in(25004, 25006)) return; // a decided hand waits for the click
    const GameSeen* theirs = first_in(25001, 25003);
    if (!theirs) return;
    const s32 shown = theirs->id - 25001;
    const s32 row = (shown + 2) % 3 + 1; // menu row r plays hand r - 1
    hands::click(MENU_CLICK_X, menu_row_y(row));
}

// ---- The dice --------------------------------------------------------------------------------
// The bet menu (texts 662 big, 663 small, 664 leave) is printed on the menu rows. Big and small
// are even at the start (and the dice lean toward the bet once the attribute is high); the
// player bets big a few times and leaves. He reads the purse and the stake off the table before
// each bet and leaves when the purse cannot pay the stake (and when the host says so, 671); the
// practice's table has no leave row and ends by itself.
void MinigamePlayer::play_dice() {
    read_dice_table();
    if (printed(671)) mem_.broke = true;
    // A frame that took the bet may show the menu before the dice start rolling (25020..25031).
    if (!hands::idle() || !printed(662) || drawn_in(25020, 25025) || drawn(25031)) return;
    const bool can_leave = printed(664);
    const s32 purse = number_at(DICE_PURSE_X, DICE_NUMBERS_Y), stake = number_at(83, 257);
    check_bet(purse);
    const bool short_purse = purse >= 0 && stake >= 0 && purse < stake;
    if (can_leave && (mem_.bets >= policy_.dice_bets || mem_.broke || short_purse)) {
        hands::click(MENU_CLICK_X, menu_row_y(3));
        return;
    }
    ++mem_.bets;
    mem_.bet_purse = purse;
    mem_.bet_stake = stake;
    mem_.bet_won = dice_.won;
    mem_.bet_lost = dice_.lost;
    hands::click(MENU_CLICK_X, menu_row_y(1));
}

// The bet last placed, settled (the table's count of bets won or lost one up): the purse the table
// shows now is the purse it showed as the bet was placed, the stake won or lost.
void MinigamePlayer::check_bet(s32 purse) {
    if (mem_.bet_purse < 0 || mem_.bet_stake < 0 || purse < 0 || !fault_.empty()) return;
    const s32 won = dice_.won - mem_.bet_won, lost = dice_.lost - mem_.bet_lost;
    if (won < 0 || lost < 0) { // the counts of another table
        mem_.bet_purse = -1;
        return;
    }
    if (won + lost == 0) return; // not settled yet
    const s32 want = mem_.bet_purse + mem_.bet_stake * (won - lost);
    if (won + lost == 1 && purse == want) {
        mem_.bet_purse = -1;
        return;
    }
    fault_ = "the dice table's bet " + std::to_string(dice_.won + dice_.lost) + " (a stake of " +
             std::to_string(mem_.bet_stake) + ", " +
             (won + lost != 1 ? std::to_string(won) + " won and " + std::to_string(lost) + " lost"
              : won           ? std::string("won")
                              : std::string("lost")) +
             ", the " + (dice_.chips ? "chips " : "money ") + std::to_string(mem_.bet_purse) +
             " before it): the table shows " + std::to_string(purse) + " after it, not " +
             std::to_string(want);
}

s32 MinigamePlayer::number_at(s32 x, s32 y) const {
    for (const GameSeen& n : numbers_)
        if (n.x == x && n.y == y) return n.id;
    return -1;
}

// The table's numbers, printed top to bottom: the purse at (545, 186) under its label at (545,
// 154) (582 money, 649 chips), the stake at (83, 257), the bets won at (517, 186) and lost at (497,
// 186). A table whose counts read 0 and 0 after some were seen is a new one.
void MinigamePlayer::read_dice_table() {
    const s32 purse = number_at(DICE_PURSE_X, DICE_NUMBERS_Y);
    const s32 won = number_at(DICE_WON_X, DICE_NUMBERS_Y);
    const s32 lost = number_at(DICE_LOST_X, DICE_NUMBERS_Y);
    if (purse < 0 || won < 0 || lost < 0) return;
    if (!mem_.read || (won + lost == 0 && dice_.won + dice_.lost > 0)) {
        dice_ = DiceSeen{false, purse, purse, -1, 0, 0, dice_.tables + 1};
        mem_.read = true;
    }
    dice_.chips = printed(649);
    dice_.purse_last = purse;
    dice_.stake = number_at(83, 257);
    dice_.won = won;
    dice_.lost = lost;
}

// ---- The light ring --------------------------------------------------------------------------
// The panel shows each slot's prize (25300 + p, at 96 + 37 i, 126) and the ring its lamps (25350
// + p). The player spreads the chips over the slots with the most lamps, then presses start; the
// chips stay for the next spins, so later it only presses start. A chip click with no chip left
// does nothing, and start with chips in hand only says so, so the player alternates the two.
void MinigamePlayer::play_light_ring() {
    if (!hands::idle() || !drawn(25298)) return;
    s32 lamps[50] = {};
    for (const GameSeen& d : draws_)
        if (d.id >= 25350 && d.id < 25400) ++lamps[d.id - 25350];
    struct Slot {
        s32 slot, lamps;
    };
    std::vector<Slot> slots;
    for (const GameSeen& d : draws_)
        if (d.id >= 25300 && d.id < 25350 && d.y == 126)
            slots.push_back({(d.x - 96) / 37, lamps[d.id - 25300]});
    if (slots.empty()) return;
    std::stable_sort(slots.begin(), slots.end(),
                     [](const Slot& a, const Slot& b) { return a.lamps > b.lamps; });
    const s32 step = mem_.ring_step++;
    if (step % 2 == 1) {
        hands::click(360, 226); // start
        return;
    }
    const s32 spread = std::clamp(policy_.ring_spread, 1, s32(slots.size()));
    const Slot& pick = slots[size_t((step / 2) % spread)];
    hands::click(96 + 37 * pick.slot + 16, 126 + 38);
}

// ---- The pop-up targets ------------------------------------------------------------------------
// A figure that pays is drawn HIT on green (faces 25504..25510), the one that costs time when
// missed HIT on yellow (25528 and 25530, drawn a little higher): both are clicked in the box their
// picture outlines. The red LEAVE figure (25511) is left alone, and so is a figure already hit
// (its burst, 25513..25525, shows).
void MinigamePlayer::play_popup() {
    if (!hands::idle() || drawn_in(25513, 25525)) return;
    if (const GameSeen* pays = first_in(25504, 25510)) {
        hands::click(pays->x + 67, pays->y + 57);
        return;
    }
    for (const GameSeen& d : draws_)
        if (d.id == 25528 || d.id == 25530) {
            hands::click(d.x + 60, d.y + 83);
            return;
        }
}

// ---- The tile swap ---------------------------------------------------------------------------
// Two boards of 3 x 4 cells; a tile is picture 62601 + 20 block + piece. A board is whole when
// cell i of it holds piece i of one block. The player reads the deal once, sends every tile home
// along its cycle (a click takes a tile up or swaps it with the one in hand), then presses the
// finish button.
namespace {
constexpr s32 TS_COLUMNS[6] = {43, 133, 223, 321, 411, 501};
constexpr s32 TS_ROWS[4] = {37, 139, 241, 343};
constexpr s32 TS_FIRST = 62601;

s32 ts_cell_at(s32 x, s32 y) {
    const s32* col = std::find(TS_COLUMNS, TS_COLUMNS + 6, x);
    const s32* row = std::find(TS_ROWS, TS_ROWS + 4, y);
    if (col == TS_COLUMNS + 6 || row == TS_ROWS + 4) return -1;
    const s32 c = s32(col - TS_COLUMNS), r = s32(row - TS_ROWS);
    return (c / 3) * 12 + r * 3 + c % 3;
}
} // namespace

void MinigamePlayer::play_tile_swap() {
    if (!hands::idle()) return;
    if (!mem_.planned) {
        s32 tile[24];
        std::fill(tile, tile + 24, -1);
        s32 seen = 0, low_block = 1 << 20;
        for (const GameSeen& d : draws_) {
            if (d.id < TS_FIRST) continue;
            const s32 c = ts_cell_at(d.x, d.y);
            if (c < 0) return; // a tile in hand: not the deal
            tile[c] = d.id - TS_FIRST;
            low_block = std::min(low_block, tile[c] / 20);
            ++seen;
        }
        if (seen != 24) return;
        // The home of a tile with the low block on the left board (or on the right one).
        auto home = [&](s32 t, bool low_left) {
            const bool low = t / 20 == low_block;
            return (low == low_left ? 0 : 12) + t % 20;
        };
        s32 placed[2] = {};
        for (s32 c = 0; c < 24; ++c)
            for (s32 k = 0; k < 2; ++k) placed[k] += home(tile[c], k == 0) == c ? 1 : 0;
        const bool low_left = placed[0] >= placed[1];
        // A whole board is the one just finished, still shown: the next deal comes first.
        if (std::max(placed[0], placed[1]) == 24) return;
        for (s32 c = 0; c < 24; ++c) {
            if (tile[c] < 0 || home(tile[c], low_left) == c) continue;
            // Take tile[c] up and follow the cycle back to the emptied cell.
            mem_.plan.push_back(c);
            s32 hand = tile[c];
            tile[c] = -1;
            while (hand >= 0) {
                const s32 to = home(hand, low_left);
                mem_.plan.push_back(to);
                std::swap(hand, tile[to]);
            }
        }
        mem_.plan.push_back(-1);
        mem_.planned = true;
    }
    if (mem_.plan.empty()) return;
    const s32 c = mem_.plan.front();
    mem_.plan.erase(mem_.plan.begin());
    if (c < 0) {
        hands::click(16, 360); // the upper finish button
        mem_.planned = false;  // a course may deal the next board at once
        return;
    }
    hands::click(TS_COLUMNS[(c / 12) * 3 + c % 3] + 44, TS_ROWS[(c % 12) / 3] + 50);
}

// ---- The light puzzle --------------------------------------------------------------------------
// Five lamps in a ring (the board numbers their boxes 0..4, a lit lamp is picture 1401 + i over
// its box). Lighting a dark lamp flips its two neighbours on the ring; the player searches the
// shortest way to all lit from what is lit, and gives up when there is none.
namespace {
constexpr s32 LAMP_X[5] = {274, 396, 378, 208, 168};
constexpr s32 LAMP_Y[5] = {29, 102, 226, 231, 112};

// The first lamp to light on a shortest way from `lit` (bit i: lamp i) to all lit; -1 none.
s32 lamp_first_step(s32 lit) {
    s32 first[32];
    std::fill(first, first + 32, -2);
    first[lit] = -1;
    std::deque<s32> queue = {lit};
    while (!queue.empty()) {
        const s32 s = queue.front();
        queue.pop_front();
        if (s == 31) return first[s];
        for (s32 i = 0; i < 5; ++i) {
            if (s & (1 << i)) continue;
            const s32 next = s ^ (1 << i) ^ (1 << (i + 1) % 5) ^ (1 << (i + 4) % 5);
            if (first[next] != -2) continue;
            first[next] = first[s] < 0 ? i : first[s];
            queue.push_back(next);
        }
    }
    return -1;
}
} // namespace

void MinigamePlayer::play_light_puzzle() {
    if (!hands::idle() || !drawn(1400)) return;
    s32 lit = 0;
    for (const GameSeen& d : draws_)
        if (d.id >= 1401 && d.id <= 1405) lit |= 1 << (d.id - 1401);
    const s32 lamp = lamp_first_step(lit);
    if (lamp < 0) {
        hands::click(540, 420); // give up
        return;
    }
    hands::click(LAMP_X[lamp] + 39, LAMP_Y[lamp] + 32);
}

// ---- The aiming games ------------------------------------------------------------------------
// The chooser lists the tools held (names 7210 + tool): the player takes the strongest. On the
// field a shot flies a few frames (pictures 25087..25091) and only one flies at a time. Targets:
// a main target's open spots (25092) first, then the board (25062..25064, its stage's box
// outlined), then the lowest ordinary target (a shot to it flies shortest), clicked on the point
// its picture outlines the hit box around.
namespace {
struct AimTarget {
    s32 image, dx, dy; // the point from the picture's corner
};
constexpr AimTarget AIM_TARGETS[] = {
    {25033, 13, 41}, {25037, 40, 46}, {25041, 44, 89}, {25055, 58, 50}, {25080, 109, 90},
};
constexpr s32 AIM_BOARD_POINT[3][2] = {{358, 56}, {307, 120}, {263, 181}};

bool aim_in_field(s32 x, s32 y) {
    return x >= 179 && x <= 456 && y >= 35 && y <= 324;
}
} // namespace

void MinigamePlayer::play_aim() {
    if (!hands::idle()) return;
    if (drawn(25094)) { // the chooser
        const GameSeen* best = nullptr;
        for (const GameSeen& p : prints_)
            if (p.id >= 7210 && p.id <= 7218 && (!best || p.id > best->id)) best = &p;
        if (best) choose(*best);
        return;
    }
    if (!drawn(25077) || drawn_in(25087, 25091) || drawn(25079)) return;
    if (const GameSeen* spot = first_in(25092, 25092)) {
        hands::click(spot->x + 13, spot->y + 13);
        return;
    }
    if (const GameSeen* board = first_in(25062, 25064)) {
        const s32 stage = board->id - 25061;
        hands::click(AIM_BOARD_POINT[stage - 1][0], AIM_BOARD_POINT[stage - 1][1]);
        return;
    }
    s32 bx = -1, by = -1;
    for (const GameSeen& d : draws_)
        for (const AimTarget& t : AIM_TARGETS) {
            if (d.id != t.image) continue;
            const s32 x = d.x + t.dx, y = d.y + t.dy;
            if (aim_in_field(x, y) && y > by) bx = x, by = y;
        }
    if (by >= 0) hands::click(bx, by);
}

// ---- The night targets -----------------------------------------------------------------------
// While the figure shows (7250) its six spots (25092) stand still; a shot (25087..25091 in
// flight) rises from the pointer and lands where it was aimed. A spot hit in this showing shows
// its bar (25013, one column per hit point and one more), a spot at 0 a mark (7259). The figure
// strikes back when two spots go untouched in a showing, and spots heal a little at every one.
// The player shoots first the spots not yet touched in this showing, then the one with the
// longest bar, one shot at a time until it has seen more of its shots fly at once (the skill
// allows up to three). He keeps count of the shots on their way to each spot and of what a shot
// takes off (a shown bar that shrinks), and spends none on a spot they will bring down. Below some
// skill the duel cannot be won, and a player kept safe would shoot for ever: once the spots' total
// has not fallen for a few showings (or after `night_showings` showings) it stops shooting and lets
// the figure end it.
namespace {
constexpr s32 NIGHT_STALLED_SHOWINGS = 3;
constexpr s32 NIGHT_SHOT_SHOWS = 3;
constexpr s32 NIGHT_SHOT_LANDS = 50; // a shot not seen landing by then has missed
} // namespace

void MinigamePlayer::play_aim_night() {
    ++mem_.night_frame;
    std::vector<const GameSeen*> spots;
    s32 flying = 0;
    for (const GameSeen& d : draws_) {
        if (d.id == 25092) spots.push_back(&d);
        if (d.id >= 25087 && d.id <= 25091) ++flying;
    }
    mem_.night_allowed = std::max(mem_.night_allowed, flying);
    if (!drawn(7250) || spots.size() != 6) return; // hidden, or a hit or strike picture
    // A new showing moves the figure, and its spots with it.
    if (spots[0]->x != mem_.night_spot_x || spots[0]->y != mem_.night_spot_y) {
        mem_.night_spot_x = spots[0]->x;
        mem_.night_spot_y = spots[0]->y;
        ++mem_.night_showings;
        // The spots' total at the end of a showing: a player getting nowhere stops shooting.
        const s32 total = std::accumulate(mem_.night_hp.begin(), mem_.night_hp.end(), 0);
        if (total < mem_.night_best_total) {
            mem_.night_best_total = total;
            mem_.night_stalled = 0;
        } else {
            ++mem_.night_stalled;
        }
        for (s32& hp : mem_.night_hp) hp = std::min(100, hp + 15);
        mem_.night_aimed.fill(-100);
        mem_.night_pending.fill(0);
        mem_.night_bar.fill(-1);
    }
    bool touched[6] = {};
    for (size_t i = 0; i < 6; ++i) {
        const GameSeen& s = *spots[i];
        // The bar runs from x - 20 to x - 20 + hit points (a landing frame draws it twice).
        s32 bar = -1;
        for (const GameSeen& d : draws_)
            if (d.id == 25013 && d.y == s.y + 23 && d.x >= s.x - 20 && d.x <= s.x + 80)
                bar = std::max(bar, d.x - (s.x - 20));
        const s32 before = mem_.night_hp[i];
        if (bar >= 0) mem_.night_hp[i] = bar;
        for (const GameSeen& d : draws_)
            if (d.id == 7259 && d.x == s.x + 12 && d.y == s.y + 13) mem_.night_hp[i] = 0;
        touched[i] = bar >= 0 || mem_.night_hp[i] == 0;
        // A shot landed on the spot: one fewer on its way there; a bar that was already shown
        // and shrank tells what a shot takes.
        if (mem_.night_hp[i] < before) {
            if (mem_.night_bar[i] >= 0 && bar > 0) mem_.night_damage = before - bar;
            mem_.night_pending[i] = std::max(0, mem_.night_pending[i] - 1);
        }
        if (mem_.night_frame - mem_.night_aimed[i] > NIGHT_SHOT_LANDS) mem_.night_pending[i] = 0;
        mem_.night_bar[i] = bar;
    }
    if (!hands::idle() || mem_.night_showings > policy_.night_showings ||
        mem_.night_stalled >= NIGHT_STALLED_SHOWINGS)
        return;
    // One more shot than seen flying at once now and then, to learn what the skill allows.
    // A shot shows from its first step on, a few frames after the click.
    if (mem_.night_frame - mem_.night_shot < NIGHT_SHOT_SHOWS) return;
    const bool probe = mem_.night_allowed < 3 && mem_.night_frame % 10 == 0;
    if (flying >= mem_.night_allowed && !probe) return;
    // What each spot will hold once the shots on their way to it have landed.
    auto left = [&](size_t i) {
        return mem_.night_hp[i] - mem_.night_pending[i] * mem_.night_damage;
    };
    // Rank: untouched and not just shot at, then untouched, then the strongest.
    auto rank = [&](size_t i) {
        const bool fresh = mem_.night_frame - mem_.night_aimed[i] > 30;
        return (!touched[i] && fresh ? 2000 : !touched[i] ? 1000 : 0) + left(i);
    };
    s32 best = -1;
    for (size_t i = 0; i < 6; ++i) {
        if (left(i) <= 0) continue;
        if (best < 0 || rank(i) > rank(size_t(best))) best = s32(i);
    }
    if (best < 0) return;
    mem_.night_aimed[size_t(best)] = mem_.night_frame;
    ++mem_.night_pending[size_t(best)];
    mem_.night_shot = mem_.night_frame;
    hands::click(spots[size_t(best)]->x + 12, spots[size_t(best)]->y + 12);
}

// ---- The two tracks --------------------------------------------------------------------------
// Marks (25607..25612) climb the left track (x 72, left button) and the right one (x 128, right
// button) two pixels a frame; the press counts in the frame after the one seen, so a mark drawn
// between y 23 and 35 is in the band when the press lands.
void MinigamePlayer::play_tracks() {
    if (!hands::idle()) return;
    bool in_band[2] = {};
    for (const GameSeen& d : draws_)
        if (d.id >= 25607 && d.id <= 25612 && d.y >= 23 && d.y <= 35)
            in_band[d.x == 72 ? 0 : 1] = true;
    if (in_band[0] && in_band[1])
        hands::press_both();
    else if (in_band[0] || in_band[1])
        hands::click(300, 200, in_band[0] ? 1 : 2);
}

// ---- The ingredient course ---------------------------------------------------------------------
// The spot question: the point the line asked for, on the figure. A click that hits no point is
// not taken, so an unchanged screen is clicked again after a while.
void MinigamePlayer::play_spot() {
    if (!hands::idle() || asked_point_ < 0 || asked_point_ >= PICTURE_POINT_COUNT) return;
    if (!answer_once({asked_point_})) return;
    hands::click(PICTURE_POINTS[asked_point_].x, PICTURE_POINTS[asked_point_].y);
}

// A symbol test's question: the symbol of the item named, among the seven in the row. The frame
// that takes the click still shows the question it answered, so the same screen (the item asked
// and the symbols in their order) is not answered twice.
void MinigamePlayer::play_symbols() {
    if (!hands::idle() || !printed(SYMBOL_QUESTION)) return;
    s32 asked = -1;
    for (const GameSeen& p : prints_) {
        const s32 k = p.id - ITEM_NAME - SYMBOL_ITEM_FIRST;
        if (p.y == SYMBOL_ASKED_Y && k >= 0 && k < SYMBOL_KINDS) asked = k;
    }
    if (asked < 0) return;
    std::vector<s32> screen = {asked};
    const GameSeen* right = nullptr;
    for (const GameSeen& d : draws_) {
        if (d.y != SYMBOL_ROW_Y || d.id < SYMBOL_FIRST || d.id >= SYMBOL_FIRST + SYMBOL_KINDS)
            continue;
        screen.push_back(d.id);
        if (d.id == SYMBOL_FIRST + asked) right = &d;
    }
    if (!right || !answer_once(std::move(screen))) return;
    hands::click(right->x + SYMBOL_W / 2, right->y + SYMBOL_H / 2);
}

// ---- The practice screen ------------------------------------------------------------------------
// A task picture (63402 and on, at (149, 16)) asks for a pattern of the four toggles on the right
// (toggle k at (481, 23 + 51 k), 68 x 32; drawn as 62503 + 3k while it is on); OK (483..546,
// 233..270) gives the answer. After a wrong answer the screen shows the task again with the right
// toggles on (text 11736): the player remembers it for that picture. A picture not met yet is
// answered with one toggle that no remembered picture asks for alone (the first tasks ask for one).
namespace {
constexpr s32 PRACTICE_TASK_TEXT = 11730, PRACTICE_SHOWN_TEXT = 11736;
constexpr s32 PRACTICE_TASK_FIRST = 63402, PRACTICE_TASK_X = 149, PRACTICE_TASK_Y = 16;
constexpr s32 PRACTICE_TOGGLE_ON = 62503, PRACTICE_TOGGLE_X = 481;
constexpr s32 PRACTICE_TOGGLE_YS[4] = {23, 74, 125, 176};
constexpr s32 PRACTICE_CLICK_DX = 34, PRACTICE_CLICK_DY = 16;
constexpr s32 PRACTICE_OK_X = 514, PRACTICE_OK_Y = 251;
} // namespace

MinigamePlayer::PracticeScreen MinigamePlayer::practice_screen() const {
    PracticeScreen s;
    for (const GameSeen& d : draws_) {
        if (d.id >= PRACTICE_TASK_FIRST && d.x == PRACTICE_TASK_X && d.y == PRACTICE_TASK_Y)
            s.task = d.id;
        for (s32 k = 0; k < 4; ++k)
            if (d.id == PRACTICE_TOGGLE_ON + 3 * k && d.x == PRACTICE_TOGGLE_X &&
                d.y == PRACTICE_TOGGLE_YS[k])
                s.on |= 1u << k;
    }
    return s;
}

void MinigamePlayer::learn_practice() {
    const PracticeScreen s = practice_screen();
    if (s.task >= 0 && printed(PRACTICE_SHOWN_TEXT)) practice_patterns_[s.task] = s.on;
}

void MinigamePlayer::play_practice() {
    const auto [task, on] = practice_screen();
    if (task < 0 || !printed(PRACTICE_TASK_TEXT) || !hands::idle()) return;
    u32 want = 0;
    if (const auto known = practice_patterns_.find(task); known != practice_patterns_.end()) {
        want = known->second;
    } else {
        for (s32 k = 0; k < 4 && want == 0; ++k) {
            const u32 one = 1u << k;
            if (std::none_of(practice_patterns_.begin(), practice_patterns_.end(),
                             [one](const auto& p) { return p.second == one; }))
                want = one;
        }
        if (want == 0) want = 1;
    }
    // One click for what the frame shows (the frame that took it may still show the same).
    if (!answer_once({task, s32(on)})) return;
    for (s32 k = 0; k < 4; ++k)
        if (((on ^ want) >> k) & 1u) {
            hands::click(PRACTICE_TOGGLE_X + PRACTICE_CLICK_DX,
                         PRACTICE_TOGGLE_YS[k] + PRACTICE_CLICK_DY);
            return;
        }
    hands::click(PRACTICE_OK_X, PRACTICE_OK_Y);
}
