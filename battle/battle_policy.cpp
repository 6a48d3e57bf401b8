// The protagonist's fight policy: medicine, field art, strike, walk to strike, rest, walk toward.
#include "battle/battle_policy.h"

#include "battle/battle_grid.h"
#include "battle/battle_special.h"
#include "data/item_tables.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <tuple>

namespace {

constexpr s32 AREA_LINE = 1, AREA_CROSS = 2, AREA_FIELD = 3, AREA_ALL = 4;
constexpr s32 FAR = 1000;

struct Cell {
    s32 col, row;
};

s32 chebyshev(s32 c0, s32 r0, s32 c1, s32 r1) {
    return std::max(std::abs(c0 - c1), std::abs(r0 - r1));
}

const PolicyFighter* find_slot(const PolicyView& v, s32 slot) {
    for (const PolicyFighter& f : v.fighters)
        if (f.slot == slot) return &f;
    return nullptr;
}

bool occupied(const PolicyView& v, s32 col, s32 row) {
    return std::any_of(v.fighters.begin(), v.fighters.end(),
                       [&](const PolicyFighter& f) { return f.col == col && f.row == row; });
}

// A blow from one cell: the foes it hits and the cell it is aimed at.
struct Blow {
    std::vector<const PolicyFighter*> hits;
    Cell aim{-1, -1};
    s32 lead = -1; // the slot of the best foe hit
};

// Better blow first: more foes hit, then the weakest foe hit, then the nearest to (col, row).
struct BlowScore {
    s32 hits = 0, weakest = FAR, nearest = FAR;
    auto key() const { return std::make_tuple(-hits, weakest, nearest); }
    bool operator<(const BlowScore& o) const { return key() < o.key(); }
};

BlowScore score(const Blow& b, s32 col, s32 row) {
    BlowScore s;
    s.hits = s32(b.hits.size());
    for (const PolicyFighter* f : b.hits) {
        s.weakest = std::min(s.weakest, f->gauge);
        s.nearest = std::min(s.nearest, chebyshev(f->col, f->row, col, row));
    }
    return s;
}

// The best blow of the art from (col, row); no hits when nothing is in reach.
Blow best_blow(const PolicyView& v, s32 col, s32 row) {
    Blow best;
    BlowScore best_score;
    const auto consider = [&](Blow b) {
        if (b.hits.empty()) return;
        const BlowScore s = score(b, col, row);
        if (!best.hits.empty() && !(s < best_score)) return;
        // The foe that leads the blow: the weakest, then the nearest.
        const PolicyFighter* lead = b.hits.front();
        for (const PolicyFighter* f : b.hits)
            if (std::make_tuple(f->gauge, chebyshev(f->col, f->row, col, row)) <
                std::make_tuple(lead->gauge, chebyshev(lead->col, lead->row, col, row)))
                lead = f;
        b.lead = lead->slot;
        if (b.aim.col < 0) b.aim = {lead->col, lead->row};
        best = std::move(b);
        best_score = s;
    };
    switch (v.area) {
    case AREA_LINE: {
        constexpr s32 DC[4] = {-1, 1, 0, 0}, DR[4] = {0, 0, -1, 1};
        for (s32 d = 0; d < 4; ++d) {
            Blow b;
            for (const PolicyFighter& f : v.fighters) {
                if (!f.opponent) continue;
                const s32 dc = f.col - col, dr = f.row - row;
                const s32 k = DC[d] != 0 ? dc * DC[d] : dr * DR[d];
                const bool on_line = DC[d] != 0 ? dr == 0 : dc == 0;
                if (on_line && k >= 1 && k <= v.reach) b.hits.push_back(&f);
            }
            consider(std::move(b));
        }
        break;
    }
    case AREA_CROSS: {
        Blow b;
        for (const PolicyFighter& f : v.fighters) {
            const s32 dc = std::abs(f.col - col), dr = std::abs(f.row - row);
            if (f.opponent && (dc == 0 || dr == 0) && dc + dr <= v.reach) b.hits.push_back(&f);
        }
        consider(std::move(b));
        break;
    }
    case AREA_ALL: {
        Blow b;
        for (const PolicyFighter& f : v.fighters)
            if (f.opponent) b.hits.push_back(&f);
        consider(std::move(b));
        break;
    }
    case AREA_FIELD:
        break;
    default: // one cell
        for (const PolicyFighter& f : v.fighters) {
            if (!f.opponent || chebyshev(f.col, f.row, col, row) > v.reach) continue;
            Blow b;
            b.hits.push_back(&f);
            consider(std::move(b));
        }
        break;
    }
    return best;
}

// Step counts from (col, row) over free cells, as far as `limit` steps; -1 where no walk reaches.
std::array<std::array<s32, GRID>, GRID> walks(const PolicyView& v, s32 col, s32 row, s32 limit) {
    std::array<std::array<s32, GRID>, GRID> steps{};
    for (auto& r : steps) r.fill(-1);
    steps[size_t(row)][size_t(col)] = 0;
    std::vector<Cell> front{{col, row}};
    constexpr s32 DC[4] = {1, -1, 0, 0}, DR[4] = {0, 0, 1, -1};
    for (s32 d = 1; d <= limit && !front.empty(); ++d) {
        std::vector<Cell> next;
        for (const Cell& c : front)
            for (s32 n = 0; n < 4; ++n) {
                const s32 nc = c.col + DC[n], nr = c.row + DR[n];
                if (!cell_on_grid(nc, nr) || cell_cut(nc, nr) || occupied(v, nc, nr)) continue;
                if (steps[size_t(nr)][size_t(nc)] != -1) continue;
                steps[size_t(nr)][size_t(nc)] = d;
                next.push_back({nc, nr});
            }
        front = std::move(next);
    }
    return steps;
}

// Calls fn(col, row, steps) for every cell a walk of at least one step reaches, row by row.
template <class Fn> void each_walk(const std::array<std::array<s32, GRID>, GRID>& steps, Fn&& fn) {
    for (s32 r = 0; r < GRID; ++r)
        for (s32 c = 0; c < GRID; ++c)
            if (const s32 s = steps[size_t(r)][size_t(c)]; s >= 1) fn(c, r, s);
}

s32 foes_within(const PolicyView& v, s32 col, s32 row, s32 cells) {
    s32 n = 0;
    for (const PolicyFighter& f : v.fighters)
        if (f.opponent && chebyshev(f.col, f.row, col, row) <= cells) ++n;
    return n;
}

// How far (col, row) is from having foe `t` in reach.
s32 need(const PolicyView& v, s32 col, s32 row, const PolicyFighter& t) {
    const s32 dc = std::abs(t.col - col), dr = std::abs(t.row - row);
    const s32 far = std::max(dc, dr), near = std::min(dc, dr);
    const s32 beyond = std::max(0, far - std::max(v.reach, 1));
    if (v.area == AREA_LINE || v.area == AREA_CROSS) return near + beyond;
    return beyond;
}

bool hp_low(const PolicyView& v) {
    return v.hp_max > 0 && s64(v.hp) * 100 <= s64(v.heal_below) * v.hp_max;
}
// His inner power no longer pays for a whole blow (a blow short of it strikes weaker).
bool mp_short(const PolicyView& v) {
    return v.art_cost > 0 && v.mp < v.art_cost && v.mp < v.mp_max;
}

// The medicine to take, -1 for none: one that heals when his hp is low; one that restores inner
// power when it runs short while he is poisoned (a rest restores nothing then).
s32 medicine(const PolicyView& v) {
    const bool hp = hp_low(v);
    const bool mp = !hp && mp_short(v) && v.poisoned;
    s32 best = -1, best_value = 0;
    for (const PolicyMedicine& m : v.medicines) {
        const ConsumableEntry* e = m.count > 0 ? consumable_for(m.item) : nullptr;
        if (e == nullptr) continue;
        const s32 value = hp ? e->hp : mp ? e->mp_tenths : 0;
        if (value > best_value) best = m.item, best_value = value;
    }
    return best;
}

bool field_helps(const PolicyView& v) {
    switch (v.field) {
    case FIELD_HEAL: {
        s32 own = 0, gauge = 0;
        for (const PolicyFighter& f : v.fighters)
            if (!f.opponent) ++own, gauge += f.gauge;
        return own > 0 && gauge * 100 < own * POLICY_GAUGE_CELLS * 70;
    }
    case FIELD_CURE:
        return v.poisoned;
    case FIELD_POWER:
    case FIELD_GUARD:
    case FIELD_SPEED:
    case FIELD_STRIKE_ALL:
        return !v.field_up;
    default:
        return false;
    }
}

} // namespace

PolicyChoice battle_policy_choose(const PolicyView& v) {
    PolicyChoice rest;
    const PolicyFighter* me = find_slot(v, 0);
    const bool any_foe = std::any_of(v.fighters.begin(), v.fighters.end(),
                                     [](const PolicyFighter& f) { return f.opponent; });
    if (me == nullptr || !any_foe) return rest;

    if (const s32 item = medicine(v); item != -1) {
        PolicyChoice c;
        c.act = PolicyAct::Medicine;
        c.item = item;
        return c;
    }
    if (v.area == AREA_FIELD) {
        if (v.field >= 0 && field_helps(v)) {
            PolicyChoice c;
            c.act = PolicyAct::Field;
            return c;
        }
        return rest;
    }

    // Short of inner power: a rest restores it (the medicines are kept for his hp).
    if (mp_short(v) && !v.poisoned) return rest;

    // A strike from here.
    if (const Blow b = best_blow(v, me->col, me->row); !b.hits.empty()) {
        PolicyChoice c;
        c.act = PolicyAct::Strike;
        c.col = b.aim.col;
        c.row = b.aim.row;
        c.target = b.lead;
        return c;
    }

    // A walk to a cell from which a foe is in reach.
    const auto steps = walks(v, me->col, me->row, std::max(v.steps, 0));
    bool found = false;
    std::tuple<BlowScore, s32, s32> best_key{};
    PolicyChoice walk;
    walk.act = PolicyAct::Move;
    each_walk(steps, [&](s32 c, s32 r, s32 s) {
        const Blow b = best_blow(v, c, r);
        if (b.hits.empty()) return;
        const auto key = std::make_tuple(score(b, me->col, me->row), foes_within(v, c, r, 1), s);
        if (found && !(key < best_key)) return;
        found = true;
        best_key = key;
        walk.col = c;
        walk.row = r;
        walk.target = b.lead;
    });
    if (found) return walk;

    // Nobody near: let them come while he is not at full strength.
    const bool full = v.hp >= v.hp_max && v.mp >= v.mp_max;
    if (!v.poisoned && !full && foes_within(v, me->col, me->row, POLICY_NEAR) == 0) return rest;

    // A walk toward the best target: the weakest, then the nearest.
    const PolicyFighter* target = nullptr;
    for (const PolicyFighter& f : v.fighters) {
        if (!f.opponent) continue;
        if (target == nullptr ||
            std::make_tuple(f.gauge, chebyshev(f.col, f.row, me->col, me->row)) <
                std::make_tuple(target->gauge,
                                chebyshev(target->col, target->row, me->col, me->row)))
            target = &f;
    }
    // Cells closer to having it in reach; among equals the nearer by plain distance.
    auto closeness = [&](s32 c, s32 r) {
        return std::make_tuple(need(v, c, r, *target),
                               std::abs(target->col - c) + std::abs(target->row - r));
    };
    auto best_close = closeness(me->col, me->row);
    found = false;
    each_walk(steps, [&](s32 c, s32 r, s32) {
        const auto k = closeness(c, r);
        if (!(k < best_close)) return;
        best_close = k;
        found = true;
        walk.col = c;
        walk.row = r;
        walk.target = target->slot;
    });
    return found ? walk : rest;
}

PolicyChoice battle_policy_yield(const PolicyView& v) {
    PolicyChoice rest;
    const PolicyFighter* me = find_slot(v, 0);
    if (me == nullptr) return rest;
    const auto nearest_foe = [&](s32 c, s32 r) {
        s32 d = FAR;
        for (const PolicyFighter& f : v.fighters)
            if (f.opponent) d = std::min(d, chebyshev(f.col, f.row, c, r));
        return d;
    };
    auto best =
        std::make_tuple(-foes_within(v, me->col, me->row, 1), nearest_foe(me->col, me->row), 0);
    const auto steps = walks(v, me->col, me->row, std::max(v.steps, 0));
    PolicyChoice walk;
    walk.act = PolicyAct::Move;
    each_walk(steps, [&](s32 c, s32 r, s32 s) {
        const auto key = std::make_tuple(-foes_within(v, c, r, 1), nearest_foe(c, r), s);
        if (!(key < best)) return;
        best = key;
        walk.col = c;
        walk.row = r;
    });
    return walk.col >= 0 ? walk : rest;
}
