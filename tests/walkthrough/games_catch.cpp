// The games player's catch games: the falling catch and the bait catch (games.cpp has the rest).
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
#include <utility>
#include <vector>

// ---- The falling catch -----------------------------------------------------------------------
// The catcher (6370..6388 at y 364, 10 px a position) moves three positions a click, one a
// frame, in the frames that follow it (left button left, right button right); a click in the
// middle of a move starts a new one of three from where it stands. The player clicks at most once
// a frame, and his click moves the catcher from the next frame on; he keeps in mind when he
// clicked last, and so how many steps of that move are still to come. A thrown object (6351 good,
// 6350 bad; the ones lying on the ledge stay above y 120) falls 3 px a frame and is caught (and
// gone) in the first frame it is between y 380 and 425 while its picture's x lies within 65 px
// right of the catcher's. Every object in flight is in sight, so the player plans his clicks over
// the frames they take to come down: of every way his clicks can take the catcher, the one that
// is under the most good objects (a few pixels inside the reach) as they come into reach, and
// never under a bad one (nor a few pixels beside it) while it is within reach; with nothing more
// in flight, he heads under the thrower, where the next throw lands. He plans when a throw comes
// (or the plan's frames run out) and clicks in each frame as the plan asks from where the catcher
// stands.
namespace {
constexpr s32 FALL_POSITIONS = 58;
constexpr s32 FALL_MOVE_STEPS = 3;    // positions a click moves the catcher
constexpr s32 FALL_HORIZON = 110;     // frames: a throw comes down within them
constexpr s32 FALL_IDLE_HORIZON = 30; // frames planned with nothing in flight
constexpr s32 FALL_REACH_TOP = 379, FALL_REACH_BOTTOM = 426, FALL_REACH_W = 65, FALL_SPEED = 3;
constexpr s32 FALL_MARGIN = 3;     // px kept inside a good object's reach and outside a bad one's
constexpr s32 FALL_THROWN_Y = 118; // the ledge's own objects lie above
// A good object caught is worth one; a frame under a bad one in reach costs more than that. Where
// the way ends, a pixel from under the thrower costs so little that the screen's width of them
// weighs less than one good object (a good one far off is still fetched).
constexpr double FALL_GOOD = 1.0, FALL_BAD = 1.5, FALL_CLICK = 0.0001, FALL_TO_THROWER = 0.0001;
// The catcher's state after a frame: where it stands, and the steps of its move still to come
// (none; one or two to the left; one or two to the right).
constexpr s32 FALL_MOVES = 5;

// A picture at x within reach of the catcher at `position`, `margin` px inside the reach (outside
// it when negative).
bool fall_in_reach(s32 x, s32 position, s32 margin) {
    return x > 10 * position + margin && x < 10 * position + FALL_REACH_W - margin;
}

s32 fall_move_of(s32 dir, s32 steps) {
    return steps == 0 ? 0 : (dir < 0 ? 0 : 2) + steps;
}

// The catcher's next frame from position p with move m, clicked (dir -1 or 1) or not (0).
std::pair<s32, s32> fall_next(s32 p, s32 m, s32 click) {
    s32 dir = m == 0 ? 0 : (m <= 2 ? -1 : 1), steps = m == 0 ? 0 : (m - 1) % 2 + 1;
    if (click != 0) dir = click, steps = FALL_MOVE_STEPS;
    if (steps == 0) return {p, 0};
    return {std::clamp(p + dir, 0, FALL_POSITIONS - 1), fall_move_of(dir, steps - 1)};
}
} // namespace

void MinigamePlayer::play_falling() {
    const GameSeen* catcher = first_in(6370, 6388);
    if (!catcher) return;
    const s32 at = std::clamp(catcher->x / 10, 0, FALL_POSITIONS - 1);
    // The steps still to come of the last click's move.
    const u64 since = presents_ - mem_.fall_click_at;
    const s32 move = mem_.fall_click_dir == 0 || since >= u64(FALL_MOVE_STEPS)
                         ? 0
                         : fall_move_of(mem_.fall_click_dir, FALL_MOVE_STEPS - s32(since));
    // A throw since the last plan: an object higher up than the highest one of the frame before
    // has come down to (or objects that did not fall in this frame: the plan's frames are off).
    s32 highest = FALL_REACH_BOTTOM;
    for (const GameSeen& d : draws_)
        if ((d.id == 6350 || d.id == 6351) && d.y >= FALL_THROWN_Y && d.y < FALL_REACH_BOTTOM)
            highest = std::min(highest, d.y);
    const bool thrown = highest < FALL_REACH_BOTTOM && highest < mem_.fall_highest + FALL_SPEED;
    mem_.fall_highest = highest;
    const u64 frame = presents_ - mem_.fall_planned_at + 1; // the next frame, from the plan's
    if (thrown || mem_.fall_policy.empty() || frame > u64(mem_.fall_horizon)) plan_falling();
    if (!hands::idle()) return;
    const u64 t = presents_ - mem_.fall_planned_at + 1;
    const s32 click =
        mem_.fall_policy[(size_t(t) * FALL_POSITIONS + size_t(at)) * FALL_MOVES + size_t(move)];
    if (click == 0) return;
    hands::click(320, 240, click < 0 ? 1 : 2);
    mem_.fall_click_at = presents_;
    mem_.fall_click_dir = click;
}

// The plan, made from what this frame shows: for each frame to come and each state of the
// catcher after the frame before it, the click that way's best frame asks for (the objects fall
// as they must, so the plan stands until the next throw, whatever the catcher does meanwhile).
void MinigamePlayer::plan_falling() {
    // What standing at each position is worth in each frame to come (frame 1 the next).
    s32 horizon = FALL_IDLE_HORIZON;
    std::vector<std::array<double, FALL_POSITIONS>> gain(FALL_HORIZON + 1);
    for (auto& g : gain) g.fill(0);
    for (const GameSeen& d : draws_) {
        if ((d.id != 6350 && d.id != 6351) || d.y < FALL_THROWN_Y || d.y >= FALL_REACH_BOTTOM)
            continue;
        for (s32 t = 1; t <= FALL_HORIZON; ++t) {
            const s32 y = d.y + FALL_SPEED * t;
            if (y <= FALL_REACH_TOP) continue;
            if (y >= FALL_REACH_BOTTOM) break;
            horizon = std::max(horizon, t);
            const bool first = y - FALL_SPEED <= FALL_REACH_TOP;
            for (s32 p = 0; p < FALL_POSITIONS; ++p) {
                if (d.id == 6350 && fall_in_reach(d.x, p, -FALL_MARGIN))
                    gain[size_t(t)][size_t(p)] -= FALL_BAD;
                else if (d.id == 6351 && first && fall_in_reach(d.x, p, FALL_MARGIN))
                    gain[size_t(t)][size_t(p)] += FALL_GOOD;
            }
        }
    }
    // With nothing more in sight, the catcher waits under the thrower, where the next throw lands.
    s32 thrower_x = -1;
    for (const GameSeen& d : draws_)
        if ((d.id >= 6353 && d.id <= 6354) || (d.id >= 6361 && d.id <= 6369)) thrower_x = d.x;
    // best[p][m]: the most a way that stands at p with move m after frame t earns from then on
    // (t counting down from the horizon).
    using Row = std::array<std::array<double, FALL_MOVES>, FALL_POSITIONS>;
    Row best{}, next{};
    for (s32 p = 0; p < FALL_POSITIONS; ++p)
        best[size_t(p)].fill(
            thrower_x < 0 ? 0 : -FALL_TO_THROWER * std::abs(10 * p + 32 - (thrower_x + 15)));
    mem_.fall_policy.assign(size_t(horizon + 1) * FALL_POSITIONS * FALL_MOVES, 0);
    for (s32 t = horizon; t >= 1; --t) {
        // Frame t's click from each state after frame t - 1, and what the way earns.
        for (s32 p = 0; p < FALL_POSITIONS; ++p)
            for (s32 m = 0; m < FALL_MOVES; ++m) {
                double top = -1e9;
                for (const s32 c : {0, -1, 1}) {
                    const auto [q, n] = fall_next(p, m, c);
                    const double v = gain[size_t(t)][size_t(q)] + best[size_t(q)][size_t(n)] -
                                     (c != 0 ? FALL_CLICK : 0);
                    if (v > top) {
                        top = v;
                        mem_.fall_policy[(size_t(t) * FALL_POSITIONS + size_t(p)) * FALL_MOVES +
                                         size_t(m)] = s8(c);
                    }
                }
                next[size_t(p)][size_t(m)] = top;
            }
        best = next;
    }
    mem_.fall_planned_at = presents_;
    mem_.fall_horizon = horizon;
}

// ---- The bait catch --------------------------------------------------------------------------
// The player walks (right button held toward a point) to where the hook can reach the water he
// wants, presses CAST (468..529, 242..277) and stops the gauge at the depth he has learned: the
// float then shows where the hook lies, and a hook outside the water he wants is reeled in (right
// button) and cast again a little nearer or farther. The water is zone 6 (x 363..416, y 149..202,
// where anything bites whatever the skill and the bait), or, when the plan says so and bait 2241
// is on the line (its name at (535, 143)), the water right of the middle (x 278..337, y 140..197)
// where only that bait's catch bites.
//
// A bite starts the fight. The catch's picture (25401 + 10 kind: slack, 25404 + 10 kind: reeled)
// tells its kind, and with it how hard it pulls at first. The player keeps count of the fight as
// the line feels it: the catch tires by one a frame, by five in a frame it holds against the line
// (it does not come in); the line's tension starts anew at a twentieth of the catch's strength
// whenever he takes it up or lets it go, grows by two a frame the catch comes in and by a
// three-hundredth of its strength a frame it holds; the pull on the line starts anew with it and
// grows by one and a five-hundredth of the strength a frame it comes in, by three and as much a
// frame it holds. He reels (left button held) until the tension nears where the catch tears
// itself loose (385; 190 once the catch is tired to 800, so that a tired catch comes in rather
// than holds) or the pull nears what the rod and skill 19 (the status's) hold, then lets the line
// go slack; taken up again too soon, the line shakes a catch off, so he waits one frame for every
// 40 of its strength (and two more). So the strongest catch (4000) comes in within the fight's
// 50 seconds.
namespace {
struct BaitWater {
    s32 stand_x, x0, x1, y0, y1;
};
constexpr BaitWater ANY_CATCH = {389, 363, 416, 149, 202};
constexpr BaitWater RIGHT_OF_MIDDLE = {307, 278, 337, 140, 197};
constexpr BaitWater THE_FISH = {397, 349, 445, 74, 131};
constexpr s32 BAIT_2241_NAME = 7241, BAIT_NAME_X = 535, BAIT_NAME_Y = 143;
constexpr s32 CATCH_SLACK = 25401, CATCH_REELED = 25404, CATCH_PICTURES = 10, CATCH_KINDS = 7;
constexpr s32 CATCH_STRENGTH[CATCH_KINDS] = {3500, 1000, 1000, 4000, 2500, 800, 1500};
constexpr s32 BAIT_SLACK_PER = 40, BAIT_SLACK_MORE = 2;
constexpr s32 BAIT_TENSION_PER = 20, BAIT_TIRED = 800, BAIT_TENSION_FRESH = 385,
              BAIT_TENSION_TIRED = 190, BAIT_HOLD_TENSION = 300;
constexpr s32 BAIT_PULL_PER = 500, BAIT_PULL_MARGIN = 20;
// What the line holds: five for every point of skill 19 and 20 more, and the rod's strength
// (rod t, named 7230 + t in the status at (555, 143): 40 t + 100).
constexpr s32 BAIT_SKILL_X = 584, BAIT_SKILL_Y = 143, BAIT_ROD_X = 555, BAIT_ROD_Y = 143;
constexpr s32 BAIT_ROD_NAME = 7230, BAIT_RODS_KNOWN = 9;
constexpr s32 BAIT_WAIT_FRAMES = 800; // a float this long without a bite is reeled in
} // namespace

s32 MinigamePlayer::bait_line_holds() const {
    s32 skill = 0, rod = 0;
    for (const GameSeen& n : numbers_)
        if (n.x == BAIT_SKILL_X && n.y == BAIT_SKILL_Y) skill = n.id;
    for (const GameSeen& p : prints_)
        if (p.x == BAIT_ROD_X && p.y == BAIT_ROD_Y && p.id >= BAIT_ROD_NAME &&
            p.id < BAIT_ROD_NAME + BAIT_RODS_KNOWN)
            rod = p.id - BAIT_ROD_NAME;
    return (skill + 20) * 5 + 40 * rod + 100;
}

void MinigamePlayer::play_bait() {
    const bool fight = drawn_in(25122, 25125);
    if (fight) {
        const GameSeen* fish = nullptr;
        for (const GameSeen& d : draws_) {
            const s32 k = (d.id - CATCH_SLACK) / CATCH_PICTURES;
            const s32 f = (d.id - CATCH_SLACK) % CATCH_PICTURES;
            if (d.id >= CATCH_SLACK && k < CATCH_KINDS && f < 6) fish = &d;
        }
        if (!fish) return;
        const s32 kind = (fish->id - CATCH_SLACK) / CATCH_PICTURES;
        const bool reeled = (fish->id - CATCH_SLACK) % CATCH_PICTURES >= CATCH_REELED - CATCH_SLACK;
        if (mem_.bait_fight_frames++ == 0) {
            mem_.bait_strength = CATCH_STRENGTH[kind];
            mem_.bait_tension = 0;
            mem_.bait_pull = 0;
            mem_.bait_reeled = false;
        }
        s32& strength = mem_.bait_strength;
        if (!reeled) {
            --strength;
            ++mem_.bait_slack;
        } else if (fish->y == mem_.bait_catch_y) { // held against the line
            strength -= 5;
            mem_.bait_tension += strength / BAIT_HOLD_TENSION;
            mem_.bait_pull += strength / BAIT_PULL_PER + 3;
        } else {
            --strength;
            mem_.bait_tension += 2;
            mem_.bait_pull += 1 + strength / BAIT_PULL_PER;
        }
        if (reeled != mem_.bait_reeled) { // the line taken up or let go: it starts anew
            mem_.bait_tension = strength / BAIT_TENSION_PER;
            mem_.bait_pull = 0;
        }
        mem_.bait_reeled = reeled;
        mem_.bait_catch_y = fish->y;
        if (!hands::idle()) return;
        const s32 most_tension = strength > BAIT_TIRED ? BAIT_TENSION_FRESH : BAIT_TENSION_TIRED;
        if (mem_.bait_held && (mem_.bait_tension >= most_tension ||
                               mem_.bait_pull >= bait_line_holds() - BAIT_PULL_MARGIN)) {
            hands::release(1);
            mem_.bait_held = false;
            mem_.bait_slack = 0;
        } else if (!mem_.bait_held &&
                   mem_.bait_slack > strength / BAIT_SLACK_PER + BAIT_SLACK_MORE) {
            hands::hold(1, 300, 200);
            mem_.bait_held = true;
        }
        return;
    }
    mem_.bait_fight_frames = 0;
    mem_.bait_catch_y = -1;
    mem_.bait_slack = 0;
    if (mem_.bait_held) {
        if (hands::idle()) {
            hands::release(1);
            mem_.bait_held = false;
        }
        return;
    }
    if (!hands::idle()) return;
    if (drawn_in(25407, 25470) && !drawn(25103)) { // the landed catch's picture
        hands::click(300, 200);
        return;
    }
    if (drawn(25152)) { // the chooser: the strongest rod; bait 2241 when aiming for its catch,
                        // else the first bait
        const GameSeen* best = nullptr;
        for (const GameSeen& p : prints_) {
            const bool rod = p.id >= 7230 && p.id <= 7238 &&
                             (p.x != BAIT_ROD_X || p.y != BAIT_ROD_Y); // not the status's
            const bool bait = ((p.id >= 7240 && p.id <= 7248) || p.id == 6880) &&
                              (p.x != BAIT_NAME_X || p.y != BAIT_NAME_Y); // not the status's
            if (rod && (!best || p.id > best->id)) best = &p;
            if (bait && (!best || (policy_.bait_right_of_middle && p.id == BAIT_2241_NAME)))
                best = &p;
        }
        if (best) choose(*best);
        return;
    }
    if (drawn(25131) && !drawn(25103)) { // the gauge runs
        if (!mem_.bait_gauge) return;
        s32 segments = 0;
        for (const GameSeen& d : draws_) segments += d.id >= 25132 && d.id <= 25151 ? 1 : 0;
        if (segments == mem_.bait_depth) {
            hands::click(300, 400);
            mem_.bait_gauge = false;
        }
        return;
    }
    const GameSeen* player = first_in(25102, 25102);
    if (!player) return;
    bool ready = false, line_out = false, bait_2241 = false;
    for (const GameSeen& p : prints_) {
        ready = ready || (p.id == 10413 && p.y == 340);
        line_out = line_out || p.id == 10414;
        bait_2241 =
            bait_2241 || (p.id == BAIT_2241_NAME && p.x == BAIT_NAME_X && p.y == BAIT_NAME_Y);
    }
    const BaitWater& water = policy_.bait_right_of_middle && bait_2241 ? RIGHT_OF_MIDDLE
                             : policy_.bait_for_the_fish               ? THE_FISH
                                                                       : ANY_CATCH;
    if (line_out) {
        const GameSeen* bob = first_in(25114, 25117);
        if (!bob) return;
        const s32 hook_y = bob->y + 16, hook_x = bob->x + 12;
        const bool in_zone =
            hook_x >= water.x0 && hook_x <= water.x1 && hook_y >= water.y0 && hook_y <= water.y1;
        if (in_zone && ++mem_.bait_line_frames < BAIT_WAIT_FRAMES) return;
        if (hook_y > water.y1) ++mem_.bait_depth;
        if (hook_y < water.y0) --mem_.bait_depth;
        mem_.bait_depth = std::clamp(mem_.bait_depth, 1, 20);
        mem_.bait_line_frames = 0;
        hands::click(300, 200, 2); // reel in
        return;
    }
    if (!ready) return;
    mem_.bait_line_frames = 0;
    if (std::abs(player->x - water.stand_x) > 2) {
        if (!mem_.bait_walking) {
            hands::hold(2, player->x < water.stand_x ? 450 : 200, 250);
            mem_.bait_walking = true;
        }
        return;
    }
    if (mem_.bait_walking) {
        hands::release(2);
        mem_.bait_walking = false;
        return;
    }
    mem_.bait_gauge = true;
    hands::click(498, 259); // CAST
}
