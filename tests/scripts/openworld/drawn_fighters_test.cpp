// The fighters that the game's random draws may field, against the foes whose values were set for
// route 2's decisive fight alone.
#include "data/battle_tables.h"
#include "data/roster.h"
#include "scripts/home/contest_hall.h"
#include "scripts/openworld/ambush.h"
#include "scripts/openworld/route1_epilogue.h"
#include "scripts/openworld/route2_ending.h"
#include "tests/support/script_harness.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

constexpr s32 DECISIVE_FIGHT = 132;

class DrawnFighters : public ScriptTest {};

// Every fighter a draw may pick, with the list that holds him: the ambush's candidates and the
// followers who leave with their leader, the contest hall's tournament, route 1's final
// tournament and the sides of route 2's waves, built both with every split fighter still present
// and with every one gone.
std::multimap<s32, std::string> drawn_fighters() {
    std::multimap<s32, std::string> drawn;
    const auto add = [&drawn](const auto& ids, const char* list) {
        for (const s32 id : ids)
            if (id >= 0) drawn.emplace(id, list);
    };
    add(ambush_candidates, "ambush candidates");
    for (const AmbushFollowers& g : ambush_followers)
        for (s32 id = g.first; id <= g.last; ++id)
            drawn.emplace(id, "followers of " + std::to_string(g.leader));
    add(tournament_candidates(), "contest hall's tournament");
    add(tournament_allies, "final tournament's allies");
    add(tournament_opponents, "final tournament's opponents");
    for (const s32 presence : {1, 0}) {
        for (RosterEntry& r : roster) r.presence = presence;
        const Route2Sides sides = route2_sides();
        add(sides.allies, "route 2's allies");
        add(sides.first_wave, "route 2's first wave");
        add(sides.second_wave, "route 2's second wave");
    }
    return drawn;
}

// A band drawn on route 2's travel map, a lost fight of which ends the game, must never meet the
// decisive fight's foes, who are set to beat the protagonist's companions without him.
TEST_F(DrawnFighters, NoDrawOfTheGameFieldsTheDecisiveFightsFoes) {
    const std::multimap<s32, std::string> drawn = drawn_fighters();
    s32 foes = 0;
    for (s32 i = ENCOUNTER_SIDE; i < ENCOUNTER_FIGHTERS; ++i) {
        const s32 foe = encounters[DECISIVE_FIGHT].fighter[i];
        if (foe < 0) continue;
        ++foes;
        const auto [first, last] = drawn.equal_range(foe);
        for (auto it = first; it != last; ++it)
            ADD_FAILURE() << "foe " << foe << " of fight " << DECISIVE_FIGHT << " is drawn by the "
                          << it->second;
    }
    EXPECT_GT(foes, 0);
}

} // namespace
