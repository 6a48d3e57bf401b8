// The walkthrough's fight player: at the command bar it asks the fight policy what to do from
// what the screen shows, and carries the answer out by clicks: a medicine from the list, a strike
// at the chosen foe, a walk to the chosen cell (and then asks again), or a rest. A command that
// the screen refuses is not tried again from the same cell in that turn.
#include "tests/walkthrough/fight.h"
#include "battle/battle_run.h"
#include "game/game_run.h"
#include "tests/walkthrough/hands.h"

#include "battle/battle.h"
#include "battle/battle_attack.h"
#include "battle/battle_grid.h"
#include "battle/battle_policy_turn.h"
#include "battle/battle_special.h"
#include "data/battle_tables.h"
#include "data/item_tables.h"
#include "game/player.h"
#include "platform/harness.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>

namespace {

// ---- Eyes: what the player sees, read only ------------------------------------------------------
namespace eyes {

// Pictures of the battle screen.
constexpr s32 BAR = 25735;
constexpr s32 LIST_PANEL = 25744;
constexpr s32 CELL = 25765;
constexpr u32 REACH_BLEND = 0x4800; // a cell of the move range or the art's reach
constexpr s32 PRESSED[] = {25763, 25740, 25742, 25741, 25743};
constexpr s32 BATTLE_FIRST = 25735, BATTLE_LAST = 25777;
constexpr s32 FLASH_FIRST = 20882, FLASH_LAST = 20898;

struct Fighter {
    s32 slot;
    bool opponent;
    s32 col, row;
    s32 gauge;  // cells of the 50 its hp gauge shows
    s32 person; // whose figure stands there
};

// The fighters standing on the grid, as shown.
std::vector<Fighter> fighters() {
    std::vector<Fighter> out;
    for (s32 slot = 0; slot < BATTLE_SLOTS; ++slot) {
        const BattleSlot& s = battle_words.battle_slots[slot];
        s32 col = 0, row = 0;
        if (s.character == -1 || battle_point_cell(s.x, s.y, &col, &row) != 0) continue;
        const s32 hp = slot == 0 ? player_record.hp : s.hp;
        const s32 hp_max = slot == 0 ? player_record.hp_max : s.hp_max;
        s32 gauge = hp_max > 0 ? hp * 50 / hp_max : 0;
        if (hp > 0 && gauge < 1) gauge = 1;
        out.push_back({slot, slot >= BATTLE_SIDE, col, row, gauge, s.character});
    }
    return out;
}

s32 hp() {
    return player_record.hp;
}
s32 hp_max() {
    return player_record.hp_max;
}

// Whose turn it is: the protagonist's.
bool protagonist_turn() {
    return game_run.battle_active == 1 && battle_words.battle_active_slot == 0;
}

// The medicines of the list's first page, in its order; the pieces of one the bag holds.
constexpr s32 MEDICINE_FIRST = 1250, MEDICINE_LAST = 1299, LIST_ROWS = 6;
s32 pieces_of(s32 item) {
    s32 pieces = 0;
    for (const InventoryEntry& e : player_record.inventory)
        if (e.item == item) pieces += e.count;
    return pieces;
}
s32 mp() {
    return player_record.mp;
}
s32 mp_max() {
    return player_record.mp_max;
}

// Whether medicine `item` can change anything it restores: hp below its maximum for one that
// heals, mp below its maximum for one that restores inner power.
bool can_help(s32 item) {
    const ConsumableEntry* c = consumable_for(item);
    return c != nullptr &&
           ((c->hp > 0 && hp() < hp_max()) || (c->mp_tenths > 0 && mp() < mp_max()));
}
std::vector<PolicyMedicine> medicines() {
    std::vector<PolicyMedicine> out;
    for (const InventoryEntry& e : player_record.inventory) {
        if (e.item == -1 || s32(out.size()) == LIST_ROWS) break;
        if (e.item >= MEDICINE_FIRST && e.item <= MEDICINE_LAST) out.push_back({e.item, e.count});
    }
    return out;
}

// The list as the player may spend it: the reserved medicine's pieces above the reserve only.
std::vector<PolicyMedicine> above(std::vector<PolicyMedicine> list, const MedicineReserve& r) {
    for (PolicyMedicine& m : list)
        if (m.item == r.item) m.count -= r.pieces;
    std::erase_if(list, [](const PolicyMedicine& m) { return m.count <= 0; });
    return list;
}

// The battle as the policy takes it: the fighters on the grid with their gauges, the panels, the
// steps left, the art on the bar (its shape, reach and cost, as its list shows them), whether a
// field is up (its overlay), the medicine list less what is kept back.
// A foe the player goes for first is taken as the weakest: the policy strikes at him, and walks
// toward him, before any other it could strike as well.
PolicyView view(s32 heal_below, const MedicineReserve& reserve, s32 first_foe = -1) {
    PolicyView v;
    for (const Fighter& f : fighters()) {
        const bool first = f.opponent && first_foe != -1 && f.person == first_foe;
        v.fighters.push_back({f.slot, f.opponent, f.col, f.row, first ? 1 : f.gauge});
    }
    battle_policy_view_own(v);
    v.heal_below = heal_below;
    v.medicines = above(medicines(), reserve);
    return v;
}

} // namespace eyes

// The fight's pointer: the right button where it rests leaves the move and attack commands and
// the lists.
hands::Pointer pointer;

// Command bar buttons (1 move, 2 attack, 3 weapon, 4 items, 5 rest) as outlined on the bar when it
// stands at its home place: {x, y, w, h}.
constexpr s32 BAR_BUTTONS[5][4] = {
    {534, 17, 46, 20}, {506, 42, 46, 20}, {558, 42, 46, 20}, {506, 69, 46, 20}, {558, 69, 46, 20}};
constexpr s32 BUTTON_MOVE = 1, BUTTON_ATTACK = 2, BUTTON_ITEMS = 4, BUTTON_REST = 5;
// The first row of a list screen at its home place.
constexpr s32 LIST_ROW_X = 443 + 40, LIST_ROW_Y = 138 + 8;
// Frames a command may stay up without progress before the player backs out of it.
constexpr s32 STUCK_FRAMES = 240;
// Turns begun in a row with no less hp than before, in a fight to be lost, after which resting is
// taken as not losing it (its foes cannot outdo what a rest heals) and the fight is fought instead.
constexpr s32 UNHURT_TURNS_TO_FIGHT = 6, UNHURT_TURNS_TO_FIGHT_AT_FULL_HP = 24;
// Frames without the battle's pictures or its ground after which the battle is taken as over.
constexpr s32 QUIET_FRAMES = 600;

// The last fall of the protagonist told.
std::string fall_told;

} // namespace

void FightPlayer::note(const TranscriptEntry& e) {
    if (e.kind != TRANSCRIPT_DRAW) return;
    if (e.x == 0 && e.y == 0 && frame_.ground == -1) frame_.ground = e.id;
    if ((e.id >= eyes::BATTLE_FIRST && e.id <= eyes::BATTLE_LAST) ||
        (e.id >= eyes::FLASH_FIRST && e.id <= eyes::FLASH_LAST))
        frame_.battle = true;
    if (e.id == eyes::BAR) {
        frame_.bar = true;
        frame_.bar_offset = 396 - e.x;
    } else if (e.id == eyes::LIST_PANEL) {
        frame_.list = true;
    } else if (e.id == eyes::CELL && u32(e.number) == eyes::REACH_BLEND) {
        Cell c{};
        if (battle_point_cell(e.x, e.y, &c.col, &c.row) == 0) frame_.lit.push_back(c);
    }
    for (const s32 id : eyes::PRESSED)
        if (e.id == id) frame_.pressed = true;
}

void FightPlayer::on_present() {
    shown_frame_ = std::move(frame_);
    frame_ = {};
    const Frame& f = shown_frame_;
    // Is a battle up? Its pictures say so; a different picture over the whole screen, or a long
    // stretch without the battle's ground, says it is over.
    if (f.battle) {
        if (!shown_) battle_begins();
        shown_ = true;
        if (f.ground != -1) ground_ = f.ground;
        quiet_frames_ = 0;
    } else if (shown_) {
        if (f.ground != -1 && f.ground != ground_) shown_ = false;
        if (f.ground == ground_) quiet_frames_ = 0;
        if (++quiet_frames_ > QUIET_FRAMES) shown_ = false;
    }
    if (shown_ && game_run.battle_active == 1 && eyes::hp() <= 0 && !fall_told_ &&
        !last_turn_.empty()) {
        // Told as it comes, for a loss the caller plays again (or cannot).
        fall_told_ = true;
        fall_told = "the protagonist fell in " + last_turn_;
        std::printf("  the fight player: %s\n", fall_told.c_str());
        std::fflush(stdout);
    }
    if (shown_ && game_run.battle_active == 1) {
        encounter_ = battle_words.battle_encounter;
        fought_ = fought_ || battle_words.battle_slots[0].character != -1;
    }
    medicine_taken();
    if (!eyes::protagonist_turn()) {
        if (in_turn_) end_turn();
        state_ = State::Watch;
        return;
    }
    if (f.bar) bar_offset_ = f.bar_offset;
    if (hands::busy() || f.pressed) return;

    if (++stuck_frames_ > STUCK_FRAMES && (!f.lit.empty() || f.list)) {
        // A command screen that does not move on: back to the bar.
        pointer.cancel();
        state_ = State::Watch;
        stuck_frames_ = 0;
        return;
    }
    switch (state_) {
    case State::Watch:
        if (f.bar) at_bar();
        break;
    case State::Opening:
        // The command's screen: lit cells for the move and attack commands, the list for the
        // medicines. The bar back instead: the list had nothing to show.
        if (f.bar) {
            if (opening_ == State::Items) no_medicine_ = true;
            state_ = State::Watch;
            at_bar();
        } else if (opening_ == State::Items && f.list) {
            in_items();
        } else if (opening_ != State::Items && !f.lit.empty()) {
            state_ = opening_;
            targets_.clear();
            aimed_ = -1;
            if (state_ == State::Attack)
                in_attack();
            else
                in_move();
        }
        break;
    case State::Attack:
        if (f.bar) {
            state_ = State::Watch;
            at_bar();
        } else if (f.lit.empty()) {
            counts_.strikes += 1; // the blow is under way
            end_turn();
        } else {
            in_attack();
        }
        break;
    case State::Move:
        if (f.bar) {
            state_ = State::Watch;
            at_bar();
        } else if (!f.lit.empty()) {
            in_move();
        }
        break;
    case State::Items:
        break; // names the medicine command only: its list is answered at once
    case State::Healed:
        // The list's click took nothing (the bag shows the medicine still whole): the battle is
        // played on without medicines.
        if (item_taken_ >= 0) no_medicine_ = true;
        item_taken_ = -1;
        end_turn();
        break;
    }
}

// A medicine chosen on the list is taken once the bag shows a piece of it gone: by then the panels
// show what it restored. One that left every panel it restores as low as it was (hp under its
// maximum for one that heals, mp for one that restores inner power) changed nothing it should: the
// fault is kept for the caller, named.
void FightPlayer::medicine_taken() {
    if (item_taken_ < 0 || eyes::pieces_of(item_taken_) >= pieces_before_item_) return;
    const s32 item = item_taken_;
    item_taken_ = -1;
    const ConsumableEntry* c = consumable_for(item);
    if (c == nullptr || !fault_.empty()) return;
    std::string unchanged;
    if (c->hp > 0 && hp_before_item_ < hp_max_before_item_ && eyes::hp() <= hp_before_item_)
        unchanged = "hp " + std::to_string(eyes::hp()) + "/" + std::to_string(eyes::hp_max());
    if (c->mp_tenths > 0 && mp_before_item_ < mp_max_before_item_ && eyes::mp() <= mp_before_item_)
        unchanged += (unchanged.empty() ? "" : " and ") + std::string("mp ") +
                     std::to_string(eyes::mp()) + "/" + std::to_string(eyes::mp_max());
    if (unchanged.empty()) return;
    fault_ = "battle " + std::to_string(battle_words.battle_encounter) + ": medicine item " +
             std::to_string(item) + " was taken with hp " + std::to_string(hp_before_item_) + "/" +
             std::to_string(hp_max_before_item_) + ", mp " + std::to_string(mp_before_item_) + "/" +
             std::to_string(mp_max_before_item_) + " and left " + unchanged + " (it restores " +
             std::to_string(c->hp) + " hp and " + std::to_string(c->mp_tenths) + " tenths of mp)";
}

void FightPlayer::battle_begins() {
    at_battle_start_ = counts_;
    fought_ = false;
    item_taken_ = -1;
    lowest_hp_ = INT32_MAX;
    unhurt_turns_ = 0;
    no_medicine_ = false;
    fall_told_ = false;
    reach_ = 0;
    square_ = false;
    art_reach_ = 0;
}

const std::string& FightPlayer::last_fall() {
    return fall_told;
}

FightCounts FightPlayer::this_battle() const {
    return {counts_.turns - at_battle_start_.turns, counts_.strikes - at_battle_start_.strikes,
            counts_.moves - at_battle_start_.moves, counts_.items - at_battle_start_.items,
            counts_.rests - at_battle_start_.rests};
}

// The list's pieces are told with those that heal hp among them: a fall with medicines on the list
// and none taken is a bag of medicines for inner power alone, or a choice not made.
void FightPlayer::turn_seen() {
    s32 pieces = 0, healing = 0;
    for (const PolicyMedicine& m : eyes::medicines()) {
        pieces += m.count;
        const ConsumableEntry* c = consumable_for(m.item);
        if (c != nullptr && c->hp > 0) healing += m.count;
    }
    const FightCounts b = this_battle();
    last_turn_ = "battle " + std::to_string(battle_words.battle_encounter) +
                 ", the protagonist's turn " + std::to_string(b.turns) + " began with hp " +
                 std::to_string(eyes::hp()) + "/" + std::to_string(eyes::hp_max()) + ", mp " +
                 std::to_string(player_record.mp) + "/" + std::to_string(player_record.mp_max) +
                 ", " + std::to_string(pieces) + " medicines on the list (" +
                 std::to_string(healing) + " that heal hp); " + std::to_string(b.items) +
                 " taken in the battle";
}

void FightPlayer::click_bar(s32 button, State next) {
    const s32* r = BAR_BUTTONS[button - 1];
    pointer.click(r[0] + r[2] / 2 - bar_offset_, r[1] + r[3] / 2);
    state_ = State::Opening;
    opening_ = next;
    stuck_frames_ = 0;
}

void FightPlayer::end_turn() {
    in_turn_ = false;
    state_ = State::Watch;
    targets_.clear();
    aimed_ = -1;
    stuck_frames_ = 0;
}

void FightPlayer::at_bar() {
    stuck_frames_ = 0;
    if (!in_turn_) {
        in_turn_ = true;
        counts_.turns += 1;
        attack_tried_ = move_tried_ = false;
        // A fight lost on purpose: is resting losing it? Each turn begun with less hp than any
        // before it says so; so does an ally still standing, whom the foes may be busy with
        // before they come for him.
        const std::vector<PolicyFighter> standing = eyes::view(heal_below_, reserve_).fighters;
        const bool ally = std::any_of(standing.begin(), standing.end(), [](const PolicyFighter& f) {
            return f.slot != 0 && !f.opponent;
        });
        if (eyes::hp() < lowest_hp_ || ally) {
            lowest_hp_ = std::min(lowest_hp_, eyes::hp());
            unhurt_turns_ = 0;
        } else {
            unhurt_turns_ += 1;
        }
        turn_seen();
    }
    plan_ = {};
    // Resting against foes whose blows it heals in full loses nothing: rather than stand there for
    // ever, the player fights this one out (and loses a later one). With the hp panel full the
    // foes may just not have come yet: he waits longer for them.
    const s32 unhurt_limit =
        eyes::hp() < eyes::hp_max() ? UNHURT_TURNS_TO_FIGHT : UNHURT_TURNS_TO_FIGHT_AT_FULL_HP;
    // Hurt at the first turn (from the fight before): a medicine first, while the foes are far.
    const bool first_turn = this_battle().turns == 1;
    const s32 heal_below = std::max(heal_below_, reserve_.heal_below);
    PolicyView v =
        eyes::view(first_turn ? std::max(heal_below, HEAL_AT_THE_START_BELOW) : heal_below,
                   reserve_, first_foe_);
    art_reach_ = v.reach;
    if (mode_ == FightMode::Win || unhurt_turns_ >= unhurt_limit) {
        if (no_medicine_) v.medicines.clear();
        // A medicine that can change nothing it restores (its panels full) is not taken.
        std::erase_if(v.medicines, [](const PolicyMedicine& m) { return !eyes::can_help(m.item); });
        plan_ = battle_policy_choose(v);
    } else {
        plan_ = battle_policy_yield(v);
    }
    switch (plan_.act) {
    case PolicyAct::Medicine:
        click_bar(BUTTON_ITEMS, State::Items);
        return;
    case PolicyAct::Strike:
    case PolicyAct::Field:
        if (attack_tried_) break;
        attack_tried_ = true;
        click_bar(BUTTON_ATTACK, State::Attack);
        return;
    case PolicyAct::Move:
        if (move_tried_) break;
        move_tried_ = true;
        click_bar(BUTTON_MOVE, State::Move);
        return;
    case PolicyAct::Rest:
        break;
    }
    click_bar(BUTTON_REST, State::Watch);
    counts_.rests += 1;
    end_turn();
}

namespace {

struct Need {
    s32 steps;     // steps still to go before the art reaches
    s32 manhattan; // tie-break: plain distance
    bool operator<(const Need& o) const {
        return std::tie(steps, manhattan) < std::tie(o.steps, o.manhattan);
    }
};

// How far a fighter on (col, row) is from having an opponent in reach, for an art reaching
// `reach` cells as a square or only along rows and columns.
Need need_from(s32 col, s32 row, s32 reach, bool square) {
    Need best{1000, 1000};
    for (const eyes::Fighter& o : eyes::fighters()) {
        if (!o.opponent) continue;
        const s32 dc = std::abs(o.col - col), dr = std::abs(o.row - row);
        const s32 far = std::max(dc, dr), near = std::min(dc, dr);
        const s32 beyond = std::max(0, far - reach);
        const Need n{square || near == 0 ? beyond : near + beyond, dc + dr};
        best = std::min(best, n);
    }
    return best;
}

} // namespace

void FightPlayer::in_attack() {
    const Frame& f = shown_frame_;
    const auto lit = [&](s32 col, s32 row) {
        return std::any_of(f.lit.begin(), f.lit.end(),
                           [&](const Cell& c) { return c.col == col && c.row == row; });
    };
    const std::vector<eyes::Fighter> all = eyes::fighters();
    const auto standing = [&](s32 slot, eyes::Fighter* out) {
        for (const eyes::Fighter& x : all)
            if (x.slot == slot) {
                *out = x;
                return true;
            }
        return false;
    };
    eyes::Fighter me{};
    if (!standing(0, &me)) return;
    // The lit cells show how the art reaches (a line only toward the pointer, and cut short by
    // the edge of the ground): keep the farthest seen in this battle.
    for (const Cell& c : f.lit) {
        const s32 dc = std::abs(c.col - me.col), dr = std::abs(c.row - me.row);
        reach_ = std::max(reach_, std::max(dc, dr));
        square_ = square_ || (dc != 0 && dr != 0);
    }
    const s32 reach = std::max({reach_, art_reach_, 1});
    if (aimed_ == -1) {
        // Opponents within that reach: the lit ones first, then the weakest.
        std::vector<eyes::Fighter> in_reach;
        for (const eyes::Fighter& o : all) {
            const s32 dc = std::abs(o.col - me.col), dr = std::abs(o.row - me.row);
            const bool reaches = std::max(dc, dr) <= reach && (square_ || dc == 0 || dr == 0);
            if (o.opponent && (lit(o.col, o.row) || reaches)) in_reach.push_back(o);
        }
        // The policy's target first, then the lit ones, then the weakest.
        std::stable_sort(
            in_reach.begin(), in_reach.end(), [&](const eyes::Fighter& a, const eyes::Fighter& b) {
                return std::make_tuple(a.slot != plan_.target, !lit(a.col, a.row), a.gauge) <
                       std::make_tuple(b.slot != plan_.target, !lit(b.col, b.row), b.gauge);
            });
        targets_.clear();
        for (const eyes::Fighter& o : in_reach) targets_.push_back(o.slot);
    } else {
        eyes::Fighter t{};
        if (aimed_ >= 0 && standing(aimed_, &t) && lit(t.col, t.row)) {
            pointer.click(cell_x(t.col, t.row), cell_y(t.col, t.row));
            aimed_ = -2; // clicked: the blow follows, or the click was refused
            return;
        }
    }
    // Rest the pointer on the next target and look again on the next frame.
    eyes::Fighter t{};
    while (!targets_.empty()) {
        const s32 slot = targets_.front();
        targets_.erase(targets_.begin());
        if (!standing(slot, &t)) continue;
        aimed_ = slot;
        pointer.point(cell_x(t.col, t.row), cell_y(t.col, t.row));
        return;
    }
    // Nobody to strike from here.
    pointer.cancel();
    state_ = State::Watch;
}

void FightPlayer::in_move() {
    if (aimed_ == -2) {
        // The cell clicked was refused: back to the bar.
        pointer.cancel();
        state_ = State::Watch;
        return;
    }
    std::vector<eyes::Fighter> all = eyes::fighters();
    const auto me =
        std::find_if(all.begin(), all.end(), [](const eyes::Fighter& x) { return x.slot == 0; });
    if (me == all.end()) return;
    // The policy's cell when the move range shows it; else the cell nearest to striking.
    const Cell* to = nullptr;
    for (const Cell& c : shown_frame_.lit)
        if (plan_.act == PolicyAct::Move && c.col == plan_.col && c.row == plan_.row) to = &c;
    const bool planned = to != nullptr;
    const s32 reach = std::max({reach_, art_reach_, 1});
    Need best = need_from(me->col, me->row, reach, square_);
    for (const Cell& c : shown_frame_.lit) {
        if (planned) break;
        if (c.col == me->col && c.row == me->row) continue;
        const Need n = need_from(c.col, c.row, reach, square_);
        if (n < best) best = n, to = &c;
    }
    if (to == nullptr) {
        pointer.cancel();
        state_ = State::Watch;
        return;
    }
    pointer.click(cell_x(to->col, to->row), cell_y(to->col, to->row));
    aimed_ = -2;
    counts_.moves += 1;
    attack_tried_ = move_tried_ = false; // from the new cell, strike or move again
}

void FightPlayer::in_items() {
    hp_before_item_ = eyes::hp();
    mp_before_item_ = eyes::mp();
    hp_max_before_item_ = eyes::hp_max();
    mp_max_before_item_ = eyes::mp_max();
    // The row of the chosen medicine (the first row when the policy named none).
    s32 row = 0;
    const std::vector<PolicyMedicine> list = eyes::medicines();
    for (s32 i = 0; i < s32(list.size()); ++i)
        if (list[size_t(i)].item == plan_.item) row = i;
    if (!list.empty()) {
        item_taken_ = list[size_t(row)].item;
        pieces_before_item_ = eyes::pieces_of(item_taken_);
    }
    pointer.click(LIST_ROW_X - bar_offset_, LIST_ROW_Y + 16 * row);
    counts_.items += 1;
    state_ = State::Healed;
}
