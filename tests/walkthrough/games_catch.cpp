// The games player's catch games: the falling catch and the bait catch (games.cpp has the rest).
#include "tests/walkthrough/games.h"

#include "calendar/opening_screens.h"
#include "platform/harness.h"
#include "tests/walkthrough/eyes.h"
#include "tests/walkthrough/hands.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

// ---- The falling catch -----------------------------------------------------------------------
// The catcher (6370..6388 at y 364, 10 px a position) moves three positions a click, one a
// frame: left button left, right button right. A thrown object (6351 good, 6350 bad; the ones
// lying on the ledge stay above y 120) falls 3 px a frame and is caught (and gone) in the first
// frame it is between y 380 and 425 while its picture's x lies within 65 px right of the
// catcher's. Every object in flight is in sight, so the player plans the catcher's way over the
// frames they take to come down: of the ways that move at most one position a frame, the one that
// stands under the most good objects as they come into reach, and under no bad one while it is
// within reach; with nothing in flight, under the thrower. He clicks toward where that way is a
// few frames on.
namespace {
constexpr s32 FALL_POSITIONS = 58;
constexpr s32 FALL_HORIZON = 110; // frames: a throw comes down within them
constexpr s32 FALL_LOOK = 3;      // the frames ahead on the way that a click heads for
constexpr s32 FALL_REACH_TOP = 379, FALL_REACH_BOTTOM = 426, FALL_REACH_W = 65, FALL_SPEED = 3;
constexpr s32 FALL_THROWN_Y = 118; // the ledge's own objects lie above
// A good object caught is worth one; a frame under a bad one in reach costs more than that.
constexpr double FALL_GOOD = 1.0, FALL_BAD = 1.5, FALL_MOVE = 0.0001, FALL_TO_THROWER = 0.002;

bool fall_in_reach(s32 x, s32 position) {
    return x > 10 * position && x < 10 * position + FALL_REACH_W;
}
} // namespace

void MinigamePlayer::play_falling() {
    const GameSeen* catcher = first_in(6370, 6388);
    if (!catcher || !hands::idle()) return;
    const s32 at = std::clamp(catcher->x / 10, 0, FALL_POSITIONS - 1);
    // What standing at each position is worth in each frame to come (frame 1 the next): a row of
    // FALL_POSITIONS a frame, read and written through plain pointers (the suite builds this
    // player without optimisation, and plans the way anew at every frame its games play).
    constexpr size_t ROW = FALL_POSITIONS;
    std::vector<double> gain(size_t(FALL_HORIZON + 1) * ROW, 0.0);
    for (const GameSeen& d : draws_) {
        if ((d.id != 6350 && d.id != 6351) || d.y < FALL_THROWN_Y || d.y >= FALL_REACH_BOTTOM)
            continue;
        for (s32 t = 1; t <= FALL_HORIZON; ++t) {
            const s32 y = d.y + FALL_SPEED * t;
            if (y <= FALL_REACH_TOP) continue;
            if (y >= FALL_REACH_BOTTOM) break;
            const bool first = y - FALL_SPEED <= FALL_REACH_TOP;
            double* const g = gain.data() + size_t(t) * ROW;
            for (s32 p = 0; p < FALL_POSITIONS; ++p) {
                if (!fall_in_reach(d.x, p)) continue;
                if (d.id == 6350)
                    g[p] -= FALL_BAD;
                else if (first)
                    g[p] += FALL_GOOD;
            }
        }
    }
    // With nothing more in sight, the catcher waits under the thrower, where the next throw lands.
    s32 thrower_x = -1;
    for (const GameSeen& d : draws_)
        if ((d.id >= 6353 && d.id <= 6354) || (d.id >= 6361 && d.id <= 6369)) thrower_x = d.x;
    // best[t][p]: the most a way standing at p in frame t earns from then on.
    std::vector<double> best(size_t(FALL_HORIZON + 1) * ROW, 0.0);
    double* const last = best.data() + size_t(FALL_HORIZON) * ROW;
    for (s32 p = 0; p < FALL_POSITIONS; ++p)
        last[p] = thrower_x < 0 ? 0 : -FALL_TO_THROWER * std::abs(10 * p + 32 - (thrower_x + 15));
    const auto next_of = [&best](s32 t, s32 p) {
        const double* const b = best.data() + size_t(t) * ROW;
        const s32 ways[] = {p, p - 1, p + 1};
        s32 to = p;
        for (const s32 q : ways)
            if (q >= 0 && q < FALL_POSITIONS &&
                b[q] - (q != p ? FALL_MOVE : 0) > b[to] - (to != p ? FALL_MOVE : 0))
                to = q;
        return to;
    };
    for (s32 t = FALL_HORIZON; t-- > 0;) {
        double* const b = best.data() + size_t(t) * ROW;
        const double* const g = gain.data() + size_t(t) * ROW;
        for (s32 p = 0; p < FALL_POSITIONS; ++p) {
            const s32 to = next_of(t + 1, p);
            b[p] = g[p] + b[ROW + size_t(to)] - (to != p ? FALL_MOVE : 0);
        }
    }
    s32 goal = at;
    for (s32 t = 1; t <= FALL_LOOK; ++t) goal = next_of(t, goal);
    if (goal - at >= 2)
        hands::click(320, 240, 2);
    else if (at - goal >= 2)
        hands::click(320, 240, 1);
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
