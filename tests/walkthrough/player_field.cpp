// The executor's walk of a field day: the plan's field steps, carried out by holding the pointer
// toward a target, clicking, talking, entering doors, buying and selling.
#include "tests/walkthrough/player_field.h"

#include "calendar/opening_screens.h"
#include "game/dashboard.h"
#include "game/pick_screens.h"
#include "platform/harness.h"
#include "scripts/home/player.h"
#include "scripts/home/shopkeepers.h"
#include "tests/walkthrough/cave_puzzle.h"
#include "tests/walkthrough/checks.h"
#include "tests/walkthrough/counted.h"
#include "tests/walkthrough/dashboard.h"
#include "tests/walkthrough/ear.h"
#include "tests/walkthrough/eyes.h"
#include "tests/walkthrough/fight.h"
#include "tests/walkthrough/games.h"
#include "tests/walkthrough/hands.h"
#include "tests/walkthrough/ledger.h"
#include "tests/walkthrough/player_again.h"
#include "tests/walkthrough/player_internal.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace walk_player {

// ---- Saving -------------------------------------------------------------------------------------

// What a save on a map about to be made holds short of a bag the plan carries into the fights of
// its date (EarnedBy::at_saves), as the run's failure names it; "" when it holds each in full.
// The read before the save counts every item of the bag: one not counted is not held.
std::string carried_short(const walkthrough::CharacterSheet& sheet) {
    for (const EarnedBy& e : w.plan->earned) {
        if (!e.at_saves || e.date != eyes::date() || e.value.kind != walkthrough::Earn::Holds)
            continue;
        const auto held = sheet.bag.find(e.value.id);
        const s32 pieces = held == sheet.bag.end() ? 0 : held->second;
        if (pieces >= e.value.at_least) continue;
        return "the game about to be saved on the map holds " + std::to_string(pieces) +
               " pieces of item " + std::to_string(e.value.id) + " where the plan carries " +
               std::to_string(e.value.at_least) + " or more into the fights of date " +
               std::to_string(e.date) + " (" + e.value.what +
               "): a fight lost after it would be played again with less";
    }
    return "";
}

// ---- Walking ------------------------------------------------------------------------------------

// Where a thing the map shows stands on it: a figure (even off the screen now) or a mark of the
// map's picture.
std::optional<eyes::Point> place_of(s32 obj) {
    if (const std::optional<eyes::Point> p = eyes::figure_on_map(obj)) return p;
    return eyes::mark_on_map(obj);
}

// The target's object: its own when the map shows it, else its alternative.
s32 object_of(const Target& t) {
    return t.or_object >= 0 && !place_of(t.object) ? t.or_object : t.object;
}

[[noreturn]] void not_shown(s32 obj, const char* where) {
    fail("object " + std::to_string(obj) + " is not shown " + where);
}

eyes::Point target() {
    const Target& t = w.aimed;
    eyes::Point p{t.x, t.y};
    if (t.object >= 0) {
        const s32 obj = object_of(t);
        const std::optional<eyes::Point> at = place_of(obj);
        if (!at) not_shown(obj, "on the current map");
        p = *at;
    }
    const eyes::Point on_screen = eyes::map_on_screen(p);
    return {on_screen.x, on_screen.y + t.dy};
}

// Where a click on the target lands: the middle of a person's figure as drawn, or of a mark's
// place, or the place.
eyes::Point click_point() {
    const Target& t = w.aimed;
    if (t.object < 0) return target();
    const s32 obj = object_of(t);
    if (const std::optional<eyes::Point> p = eyes::click_spot(obj)) return *p;
    std::optional<eyes::Rect> r = eyes::figure_on_screen(obj);
    if (!r) r = eyes::mark_on_screen(obj);
    if (!r) not_shown(obj, "on the screen");
    return {r->x + r->w / 2, r->y + r->h / 2};
}

// Whether the last line said over a thing of the map has `word` in it.
bool bubble_names(const char* word) {
    if (!word || !*word) fail("a step looks for a word it does not name");
    const std::vector<TranscriptEntry>& h = eyes::heard();
    for (size_t i = h.size(); i-- > 0;)
        if (h[i].kind == TRANSCRIPT_SAY_AT)
            return eyes::text(h[i].text[0]).find(word) != std::string::npos;
    return false;
}

bool reached(const FieldStep& s) {
    const bool idle = w.quiet >= QUIET_FRAMES;
    switch (s.until) {
    case Until::Quiet:
        return idle && w.says > 0;
    case Until::ClockRuns:
        return idle && eyes::clock_runs();
    case Until::SaidAgain:
        return idle && w.says > w.says_at_step;
    case Until::OnMap:
        return eyes::map() == s.value;
    case Until::DatePasses:
        return eyes::date() > w.date_at_step;
    case Until::There:
        return w.arrived;
    case Until::Dashboard:
        return !eyes::in_field() && !main_bar().empty();
    case Until::Moved:
        return w.moved;
    case Until::Bought:
    case Until::Sold:
        // Not before the bag is counted and the money read after the deal.
        if ((s.walk == Walk::Buy || s.walk == Walk::Sell) && w.buying < 4) return false;
        [[fallthrough]];
    case Until::Saved:
        return w.hub_on_map && w.hub.done();
    case Until::Shown:
        return idle && eyes::object_on_screen(s.target.object).has_value();
    case Until::Gone:
        return idle && !place_of(s.target.object);
    case Until::Heard:
        return said_between(s.value, w.walk_heard_from[w.steps], SIZE_MAX);
    case Until::Printed: {
        const auto at = w.printed_at.find(s.value);
        return at != w.printed_at.end() && at->second >= w.walk_presents_from[w.steps];
    }
    case Until::Names:
        return bubble_names(s.word);
    case Until::Day:
        return eyes::day() >= s.value;
    case Until::Hour:
        return eyes::hour() >= s.value;
    case Until::DayPasses:
        return eyes::day() != w.day_at_step;
    case Until::Played:
        return idle && w.game == Minigame::None && w.rec.games > w.games_at_step;
    case Until::GameEnds:
        return false;
    }
    return false;
}

// Whether the player has been put elsewhere since the step began: on another map, or far from
// where he stood when last looked at.
void see_if_moved() {
    const std::optional<eyes::Point> me = eyes::figure_on_map(0);
    if (eyes::map() != w.map_at_step) w.moved = true;
    if (!me) return;
    if (w.seen_at.x >= 0 &&
        (std::abs(me->x - w.seen_at.x) > JUMP || std::abs(me->y - w.seen_at.y) > JUMP))
        w.moved = true;
    w.seen_at = *me;
}

bool near(eyes::Point a, eyes::Point b, s32 reach) {
    return std::abs(a.x - b.x) <= reach && std::abs(a.y - b.y) <= reach;
}

// Where a walk on the map goes: the place, or beside the person; for a door, before it first,
// then into it.
eyes::Point goal_of(const FieldStep& s) {
    const Target& t = s.target;
    if (s.walk == Walk::StepOnCounted) {
        const std::optional<counted::Counted> c = counted::mark(t);
        if (!c) {
            const std::optional<eyes::Point> look = counted::look_from(t);
            if (!look) not_shown(t.object, "on the current map");
            return *look;
        }
        return {c->at.x, c->at.y + c->side * (w.below_door ? -INTO_DOOR : BELOW_DOOR)};
    }
    eyes::Point p{t.x, t.y};
    if (t.object >= 0) {
        const s32 obj = object_of(t);
        const std::optional<eyes::Point> o = place_of(obj);
        if (!o) not_shown(obj, "on the current map");
        p = *o;
        if (s.walk == Walk::TalkTo) p.x += BESIDE;
    }
    if (s.walk == Walk::Enter) p.y += w.door_side * (w.below_door ? -INTO_DOOR : BELOW_DOOR);
    return p;
}

// The screen point the held pointer takes to lead the player from `me` toward `to` on the map:
// the place itself while it is on the screen (a gate at the map's very edge is reached only so:
// the player stops some pixels short of the pointer), or on the way to it, a little inside the
// screen's edge (at the edge itself while the player stands that close to it).
eyes::Point pointer_toward(eyes::Point me, eyes::Point to) {
    const eyes::Point a = eyes::map_on_screen(me), b = eyes::map_on_screen(to);
    if (b.x >= 0 && b.x < 640 && b.y >= 0 && b.y < 480) return b;
    double f = 1;
    const auto keep = [&f](s32 from, s32 there, s32 size) {
        const s32 lo = from < EDGE ? 0 : EDGE, hi = from > size - EDGE ? size - 1 : size - EDGE;
        if (there < lo) f = std::min(f, double(from - lo) / double(from - there));
        if (there > hi) f = std::min(f, double(hi - from) / double(there - from));
    };
    keep(a.x, b.x, 640);
    keep(a.y, b.y, 480);
    f = std::max(f, 0.0);
    return {a.x + s32((b.x - a.x) * f), a.y + s32((b.y - a.y) * f)};
}

// One frame of a walk round the marks on the ground: the right button held toward the next
// corner of the way; true once the player stands at the goal.
bool walk_there(const FieldStep& s) {
    const std::optional<eyes::Point> me = eyes::figure_on_map(0);
    if (!me) fail("the player is not shown on the current map");
    const eyes::Point goal = goal_of(s);
    // A walk is done within the day it began: the night puts the player elsewhere, and a walk
    // on from there goes nowhere the plan meant.
    if (w.walk_day < 0) w.walk_day = eyes::day();
    if (eyes::day() != w.walk_day)
        fail("the day ended before the walk to (" + std::to_string(goal.x) + ", " +
             std::to_string(goal.y) + ") got there");
    if (near(*me, goal, REACH)) {
        if (s.walk == Walk::StepOnCounted && !counted::mark(s.target)) return true; // to read it
        if ((s.walk != Walk::Enter && s.walk != Walk::StepOnCounted) || w.below_door) return true;
        w.below_door = true; // below the door: now straight up into it
        w.legs.clear();
        return false;
    }
    if (me->x != w.last_place.x || me->y != w.last_place.y) {
        w.last_place = *me;
        w.still_since = w.rec.field_frames;
        w.replanned = false;
    } else if (w.rec.field_frames - w.still_since > STUCK_FRAMES) {
        fail("the walk to (" + std::to_string(goal.x) + ", " + std::to_string(goal.y) +
             ") is stuck at (" + std::to_string(me->x) + ", " + std::to_string(me->y) + ")");
    } else if (!w.replanned && w.rec.field_frames - w.still_since > REPLAN_FRAMES) {
        // Standing still on the way (a scene has put him elsewhere, a wall stops him): the way
        // is planned again from here, once.
        w.legs.clear();
        w.replanned = true;
    }
    if (w.legs.empty() || !near(goal, w.goal, REPLAN)) {
        w.legs = eyes::way(*me, goal);
        if (w.legs.empty()) w.legs = {goal}; // no clear way: straight on
        w.leg = 0;
    }
    w.goal = goal;
    w.legs.back() = goal;
    while (w.leg + 1 < w.legs.size() && near(*me, w.legs[w.leg], REACH)) ++w.leg;
    const eyes::Point p = pointer_toward(*me, w.legs[w.leg]);
    if (!w.holding) {
        hands::hold_right(p.x, p.y);
        w.holding = true;
    } else if (p.x != w.aim.x || p.y != w.aim.y) {
        hands::steer(p.x, p.y);
    }
    w.aim = p;
    return false;
}

void let_go() {
    if (w.holding) hands::let_go();
    w.holding = false;
    w.straight = false;
}

// The field walk for today: the first day's until it is done, then the episode of this date.
const std::vector<FieldStep>* walk_today() {
    if (!w.walked.contains(&w.plan->first_day)) return &w.plan->first_day;
    for (const Episode& e : w.plan->episodes)
        if (e.on(eyes::date()) && !w.walked.contains(&e.steps)) {
            note(std::string("the episode: ") + e.what);
            return &e.steps;
        }
    return nullptr;
}

// A field walk is under way, or one of the plan's is still to come on today's date.
bool walk_ahead() {
    if (w.steps) return true;
    for (const Episode& e : w.plan->episodes)
        if (e.on(eyes::date()) && !w.walked.contains(&e.steps)) return true;
    return false;
}

// A keeper's shop left: every piece the step buys (or sells) is in what the deal moved.
void traded(const FieldStep& s) {
    std::string seen;
    const std::string fault = walkthrough::shop_fault(s, w.hub, seen);
    if (!fault.empty()) fail(fault);
    note(seen);
}

// The first phase of a deal's reads: once the field is quiet, the bag's pieces of `items`
// counted and the money read (the screen's order run from the map). True: it acts or waits.
bool deal_read_before(const std::map<s32, s32>& items) {
    if (!eyes::in_field() || w.quiet < QUIET_FRAMES) return true;
    w.hub_on_map = true;
    w.buying = 1;
    read_for(walkthrough::bag_before(items, w.bag_before), true);
    return true;
}

// A keeper's shop (buying or selling): the bag's pieces of the items counted and the money read
// before it, the shop (the rest of the step), then both read again: every piece moved has come
// into the bag (or left it) and the money has moved by the deal's total, as the shop's screen
// printed it. True while it acts or waits.
bool deal_counted(const FieldStep& s) {
    std::map<s32, s32> items;
    for (s32 item : s.buy) ++items[item];
    switch (w.buying) {
    case 0:
        return deal_read_before(items);
    case 1:
    case 3:
        if (!w.hub.done()) return true;
        checked();
        w.hub_on_map = w.buying == 3; // after the count before it: the keeper's click
        ++w.buying;
        return false;
    case 2:
        if (!w.hub_on_map || !w.hub.done()) return false;
        if (!w.deal_noted) { // once, then the field is let grow quiet
            traded(s);
            w.deal = walkthrough::deal_money(s.what, w.hub);
            w.hub.take_deal();
            w.deal_noted = true;
        }
        if (w.quiet < QUIET_FRAMES) return true;
        w.buying = 3;
        read_for(walkthrough::bag_after(walkthrough::pieces_moved(items, w.hub.traded()), w.deal,
                                        w.bag_before),
                 true);
        return true;
    }
    return false;
}

// A deal made by talk (FieldStep::deal): the bag's pieces of its items counted and the money read
// once the field is quiet before the talk; the talk (the rest of the step) until its condition
// holds; then, the field quiet again, both read again and checked. True while it acts or waits.
bool talk_deal(const FieldStep& s) {
    std::map<s32, s32> gets, gives;
    for (s32 item : s.gets) ++gets[item];
    for (s32 item : s.gives) ++gives[item];
    switch (w.buying) {
    case 0: {
        std::map<s32, s32> items = gets;
        items.insert(gives.begin(), gives.end());
        return deal_read_before(items);
    }
    case 1:
    case 3:
        if (!w.hub.done()) return true;
        checked();
        w.hub_on_map = false;
        ++w.buying; // the talk, or the step's end, from the next present on
        return true;
    case 2:
        if (!reached(s)) return false; // the talk goes on
        if (!eyes::in_field() || w.quiet < QUIET_FRAMES) return true;
        w.hub_on_map = true;
        w.buying = 3;
        read_for(walkthrough::talk_deal_after(
                     gets, gives, {s.what, -1, s.price < 0 ? -s.price : s.price, s.price < 0},
                     w.bag_before),
                 true);
        return true;
    }
    return false;
}

// One step of the field walk under way; true when it acted.
// The medicines kept back in the fights to come: the plan's for today's walk, while it is short of
// the step that hears the line they are kept until (the share to heal at holds to its end).
MedicineReserve kept_now() {
    if (!w.steps) return {};
    for (const MedicineKept& k : w.plan->kept) {
        if (k.date != eyes::date()) continue;
        for (size_t i = 0; i < w.steps->size(); ++i) {
            const FieldStep& s = (*w.steps)[i];
            if (s.until == Until::Heard && s.value == k.until_heard)
                return {k.item, w.field_step <= i ? k.pieces : 0, k.heal_below};
        }
    }
    return {};
}

bool walk() {
    w.fight.set_reserve(kept_now());
    if (!w.steps) {
        if (!eyes::in_field()) return false;
        w.steps = walk_today();
        if (!w.steps) return false;
        w.field_step = 0;
        w.walk_heard_from[w.steps] = eyes::heard().size();
        w.walk_presents_from[w.steps] = w.rec.presents;
        if (!w.steps->empty()) {
            std::string what;
            const std::string fault = w.ledger.walk_begins(w.steps, eyes::date(), what);
            ledger_says(fault, what);
        }
    }
    if (w.field_step >= w.steps->size()) {
        if (!w.steps->empty()) {
            std::string what;
            const std::string fault = w.ledger.walk_ends(w.steps, what);
            ledger_says(fault, what);
            w.coming_back.push_back(w.steps);
        }
        if (w.walked.insert(w.steps).second) w.walked_order.push_back(w.steps);
        w.steps = nullptr;
        return false;
    }
    const FieldStep& s = (*w.steps)[w.field_step];
    if (!w.step_begun) {
        if (!eyes::in_field()) return false;
        w.step_begun = true;
        counted::forget();
        w.says_at_step = w.says;
        w.date_at_step = eyes::date();
        w.day_at_step = eyes::day();
        w.walk_day = -1;
        w.games_at_step = w.rec.games;
        w.clicked = false;
        w.arrived = w.below_door = false;
        if (const std::optional<eyes::Point> me = eyes::figure_on_map(0)) {
            w.door_side = me->y < s.target.y ? -1 : 1;
            // Standing straight before the door already (as a night leaves the player before a
            // gate): straight into it.
            const s32 before = w.door_side * (me->y - s.target.y);
            w.below_door = s.walk == Walk::Enter && s.target.object < 0 &&
                           std::abs(me->x - s.target.x) <= REACH && before > 0 &&
                           before <= BELOW_DOOR;
        }
        w.legs.clear();
        w.last_place = {-1, -1};
        w.map_at_step = eyes::map();
        w.seen_at = {-1, -1};
        w.moved = false;
        w.buying = 0;
        w.saving = 0;
        w.deal_noted = false;
        note(s.what);
    }
    if (eyes::in_field()) see_if_moved();
    if (s.walk == Walk::Again && !reached(s)) {
        if (s.back <= 0 || size_t(s.back) > w.field_step) fail("a round with no steps to repeat");
        w.step_begun = false;
        w.field_step -= size_t(s.back);
        return true;
    }
    if (s.walk == Walk::Skip) {
        if (s.back <= 0 || w.field_step + size_t(s.back) >= w.steps->size())
            fail("a skip past the walk's end or over no steps");
        const bool holds = reached(s);
        if (holds) note("so the next " + std::to_string(s.back) + " steps are passed over");
        w.step_begun = false;
        w.field_step += holds ? size_t(s.back) + 1 : 1;
        return true;
    }
    if ((s.walk == Walk::Buy || s.walk == Walk::Sell) && deal_counted(s)) return true;
    if (s.deal() && talk_deal(s)) return true;
    if (s.walk == Walk::GaveAway) {
        if (w.buying == 0) {
            if (!eyes::in_field() || w.quiet < QUIET_FRAMES) return true;
            w.hub_on_map = true;
            w.buying = 1;
            read_for(walkthrough::given_away(s.buy, s.what), true);
            return true;
        }
        if (!w.hub.done()) return true;
        checked();
        w.hub_on_map = w.step_begun = false;
        ++w.field_step;
        return true;
    }
    if (s.walk == Walk::Save && w.saving < 2) {
        // Before the save: the character screen read (what the game saved hands on to a load).
        if (w.saving == 0) {
            if (!eyes::in_field() || w.hub_on_map || w.quiet < QUIET_FRAMES) return false;
            w.hub_on_map = true;
            w.saving = 1;
            read_for({walkthrough::read_sheet_and_bag(),
                      [](const walkthrough::CharacterSheet& sheet, std::string& seen) {
                          w.save_read = walkthrough::sheet_values(sheet);
                          seen = "read before the save: " + sheet.describe();
                          return carried_short(sheet);
                      }},
                     true);
            return true;
        }
        if (!w.hub.done()) return true;
        checked();
        w.saving = 2;
        w.hub.start(walkthrough::save_on_map());
        return true;
    }
    if (reached(s)) {
        let_go();
        if (s.walk == Walk::Save) {
            w.saved_on_map[PLAYER_SAVE_SLOT] = {eyes::date(), mark(), w.steps, w.field_step + 1};
            w.slot_sheets[PLAYER_SAVE_SLOT] = w.save_read;
            if (w.when_saved) w.when_saved(PLAYER_SAVE_SLOT, w.save_read);
        }
        w.hub_on_map = false;
        w.step_begun = false;
        ++w.field_step;
        return true;
    }
    if (!eyes::in_field()) return false;
    switch (s.walk) {
    case Walk::Wait:
    case Walk::Again:
    case Walk::Skip:
    case Walk::GaveAway:
        return false;
    case Walk::Save: // under way: read before, then saved (above)
        return false;
    case Walk::HoldToward:
        if (w.holding) return false;
        w.aimed = s.target;
        w.aim = target();
        hands::hold_right(w.aim.x, w.aim.y);
        w.holding = w.straight = true;
        return true;
    case Walk::ClickOn:
        if (w.clicked || w.quiet < QUIET_FRAMES) return false;
        w.aimed = s.target;
        w.aim = click_point();
        hands::click(w.aim.x, w.aim.y);
        w.clicked = true;
        return true;
    case Walk::GoTo:
    case Walk::Enter:
        if (w.arrived || w.quiet < QUIET_FRAMES) return false;
        w.arrived = walk_there(s);
        if (w.arrived) let_go();
        return true;
    case Walk::StepOnCounted:
        if (w.arrived || w.quiet < QUIET_FRAMES) return false;
        if (walk_there(s)) { // at the tile, or below the sign until it reads
            let_go();
            w.arrived = counted::mark(s.target).has_value();
        }
        return true;
    case Walk::TalkTo:
    case Walk::Buy:
    case Walk::Sell:
        if (w.quiet < QUIET_FRAMES) return false;
        if (!w.arrived && s.walk == Walk::TalkTo) {
            w.arrived = walk_there(s);
            if (w.arrived) let_go();
            return true;
        }
        // Beside the person: click it, and again when the click brought no word (nor a game).
        if (w.clicked && (w.says > w.says_at_step || w.rec.games > w.games_at_step ||
                          w.rec.field_frames - w.clicked_at < CLICK_AGAIN_FRAMES))
            return false;
        // A person who roams may have left the player's side (and the screen) meanwhile: walk up
        // to him again.
        if (s.walk == Walk::TalkTo && !eyes::figure_on_screen(object_of(s.target)) &&
            !eyes::mark_on_screen(object_of(s.target))) {
            w.arrived = false;
            return true;
        }
        w.aimed = s.target;
        w.aim = click_point();
        hands::click(w.aim.x, w.aim.y);
        w.clicked = true;
        w.clicked_at = w.rec.field_frames;
        if ((s.walk == Walk::Buy || s.walk == Walk::Sell) && !w.hub_on_map) {
            // The keeper's shop: the screen his talk opens is the hub player's.
            w.hub_on_map = true;
            w.hub.start(s.walk == Walk::Buy ? walkthrough::shop_on_map(s.buy)
                                            : walkthrough::sell_on_map(s.buy, s.value));
        }
        return true;
    }
    return false;
}
} // namespace walk_player
