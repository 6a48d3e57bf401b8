// The balance tool's core: a protagonist far stronger than anybody wins every draw of the trial,
// one who falls at the first blow wins none; every draw starts again from the snapshot; the
// growth before each ending counts the calendar turns and the nights left; a save image loads;
// the synthetic protagonist of even values fights bare-handed with art 109; without medicine his
// bag holds none of the battle's medicines; a single encounter is played on its own line-up after
// the calendar turns up to its date; the feud's row fights its three records back to back as the
// episode does; the command line refuses values out of range; every row of the calendar phase's
// fights is a fight its record can play, on dates of the calendar.
#include "battle/battle_run.h"
#include "game/game_run.h"
#include "tools/balance/balance.h"

#include "battle/battle_player.h"
#include "battle/battle_policy_turn.h"
#include "calendar/companion_picker.h"
#include "data/hub_block.h"
#include "data/open_world_rows.h"
#include "data/schedule.h"
#include "engine/math.h"
#include "engine/world_state.h"
#include "game/clock.h"
#include "game/game_start.h"
#include "game/growth.h"
#include "game/inventory.h"
#include "game/open_world.h"
#include "game/roster_rules.h"
#include "game/save.h"
#include "scripts/kit/episode_kit.h"
#include "scripts/openworld/ambush.h"
#include "scripts/openworld/day_end.h"
#include "scripts/openworld/route2_ending.h"
#include "tests/support/battle_fixture.h"
#include "tests/support/fakes.h"
#include "tools/balance/balance_options.h"
#include "tools/balance/balance_protagonist.h"
#include "tools/balance/calendar_fights.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <set>
#include <tuple>
#include <vector>

namespace {

class BalanceTest : public BattleTest {
  protected:
    HarnessConfig harness_settings() const override {
        HarnessConfig c;
        c.tick_step_ms = 1000;
        c.budget_ms = 1ull << 50;
        c.budget_presents = 1ull << 40;
        return c;
    }
    bool with_victory_track() const override { return false; }

    // The protagonist with one art (list 2, id 50) at `level` and every value at `value`.
    static void protagonist(s32 value, s32 hp, s32 level) {
        PlayerRecord& p = player_record;
        for (auto& list : p.known)
            for (KnownEntry& k : list) k = {-1, 0, 0};
        for (s32& e : p.equip) e = -1;
        for (InventoryEntry& e : p.inventory) e = {-1, 0};
        for (s32& a : p.attr) a = value;
        for (s32& s : p.skill) s = std::min(value, 100);
        p.combat_level = std::min(value, 100);
        p.known[2][0] = {50, level, 0};
        p.hp = p.hp_max = hp;
        p.mp = p.mp_max = 1000;
    }

    // A close fight, which the random numbers decide: his values at 50 against one strong
    // opponent, person 151 (the caller lines them up).
    static void close_fight() {
        std::string done;
        ASSERT_EQ(balance_set_values(50, &done), "");
        RosterEntry& foe = roster[151];
        foe.hp_max = 2100;
        foe.attack = foe.defence = 100;
        foe.speed = 10;
        foe.art_level = 100;
    }
};

TEST_F(BalanceTest, AStrongProtagonistWinsEveryDrawAndAWeakOneNone) {
    struct Case {
        const char* name;
        BalanceEnding ending;
        s32 battles; // the ending's battles, all fought when it is won
        BalancePlayer who;
        s32 value, hp, level;
        s32 wins; // of 2
    };
    const Case cases[] = {
        {"trial, strong, by the policy", BalanceEnding::Route1Trial, 3, BalancePlayer::Policy, 900,
         1'000'000, 100, 2},
        {"trial, weak, by the policy", BalanceEnding::Route1Trial, 3, BalancePlayer::Policy, 0, 1,
         0, 0},
        {"trial, weak, by the computer", BalanceEnding::Route1Trial, 3, BalancePlayer::Computer, 0,
         1, 0, 0},
        // The contest's final from the second place: the one ranked behind, then the first.
        {"contest, strong", BalanceEnding::ContestFinal, 2, BalancePlayer::Policy, 900, 1'000'000,
         100, 2},
        {"contest, weak", BalanceEnding::ContestFinal, 2, BalancePlayer::Policy, 0, 1, 0, 0},
        // The errand's two bands, beside the companion.
        {"errand, strong", BalanceEnding::Errand, 2, BalancePlayer::Policy, 900, 1'000'000, 100, 2},
        // The caves' four ambushes, beside the two companions, one after another.
        {"ambushes, strong", BalanceEnding::CityAmbushes, 4, BalancePlayer::Policy, 900, 1'000'000,
         100, 2},
        {"ambushes, weak", BalanceEnding::CityAmbushes, 4, BalancePlayer::Policy, 0, 1, 0, 0},
        // The feud's three fights, back to back.
        {"feud, strong", BalanceEnding::Feud, 3, BalancePlayer::Policy, 900, 1'000'000, 100, 2},
        {"feud, weak", BalanceEnding::Feud, 3, BalancePlayer::Policy, 0, 1, 0, 0},
        // The open world's fights whose loss ends the game, through the scenes' own fights: the
        // night's, a duel, and the series on map 94 (its opening fight and the four after it).
        {"night, strong", BalanceEnding::Night131, 1, BalancePlayer::Policy, 900, 1'000'000, 100,
         2},
        {"night, weak", BalanceEnding::Night131, 1, BalancePlayer::Policy, 0, 1, 0, 0},
        {"duel, strong", BalanceEnding::Duel136, 1, BalancePlayer::Policy, 900, 1'000'000, 100, 2},
        {"series, strong", BalanceEnding::Series142, 5, BalancePlayer::Policy, 900, 1'000'000, 100,
         2},
        {"series, weak", BalanceEnding::Series142, 5, BalancePlayer::Policy, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        protagonist(c.value, c.hp, c.level);
        const BalanceSnapshot start = balance_snapshot();
        const BalanceTally t = balance_run(start, c.ending, c.who, 2, 1, /*growth=*/0);
        EXPECT_EQ(t.draws, 2);
        EXPECT_EQ(t.wins, c.wins);
        EXPECT_EQ(t.percent(), c.wins * 50);
        // A draw won fought all the battles; one lost ended at its first.
        EXPECT_EQ(t.fights_won, c.battles * c.wins);
        EXPECT_EQ(t.fights, c.battles * c.wins + (2 - c.wins));
        // The state is the snapshot's again.
        EXPECT_EQ(player_record.hp, c.hp);
        EXPECT_EQ(std::memcmp(roster, start.roster.data(), sizeof(roster)), 0);
        EXPECT_EQ(std::memcmp(encounters, start.encounters.data(), sizeof(encounters)), 0);
    }
}

TEST_F(BalanceTest, GrowthCountsTheTurnsAndNightsLeftAndEndingsGoByName) {
    BalanceSnapshot s;
    struct Case {
        s32 turn, day;
        BalanceEnding ending;
        s32 steps;
    };
    const Case cases[] = {
        {OPEN_WORLD_TURN, 1, BalanceEnding::Route1Trial, 30},
        {OPEN_WORLD_TURN, 30, BalanceEnding::Route2, 1},
        {OPEN_WORLD_TURN, 12, BalanceEnding::Route3, 0},
        {OPEN_WORLD_TURN - 5, 17, BalanceEnding::Route1Tournament, 35},
        {OPEN_WORLD_TURN - 5, 17, BalanceEnding::Route3, 5},
        {OPEN_WORLD_TURN, 1, BalanceEnding::Route2Decision, 15},
        {OPEN_WORLD_TURN, 20, BalanceEnding::Route2Decision, 0},
        // A calendar episode: the turns left before it, none once it is past.
        {70, 0, BalanceEnding::ContestFinal, 5},
        {78, 0, BalanceEnding::ContestFinal, 0},
        {100, 0, BalanceEnding::Errand, 35},
        {80, 0, BalanceEnding::CityAmbushes, 5},
        {190, 0, BalanceEnding::Feud, 5},
    };
    for (const Case& c : cases) {
        s.calendar_turn = c.turn;
        s.day = c.day;
        EXPECT_EQ(balance_growth_steps(s, c.ending), c.steps) << c.turn << " " << c.day;
    }
    for (const BalanceEndingInfo& e : BALANCE_ENDINGS)
        EXPECT_EQ(balance_ending_named(e.name), e.ending);
    EXPECT_FALSE(balance_ending_named("route4").has_value());
}

// An ending's draw from the calendar ends each turn left as the game ends it: the date goes on
// with the turns, so the characters whose growth is bound to the year grow by the years the
// calendar reaches (none in its first), and the nights after grow the roster with the year left
// as it stands. The snapshot's date and year are put back after the run.
TEST_F(BalanceTest, AnEndingsDrawEndsTheCalendarsTurnsAsTheGameEndsThem) {
    struct Seen {
        s32 turn = -1, year = -1, attack = -1;
    };
    static Seen seen;
    static s32 bound;
    bound = roster_year_bound[0];
    fake_seam(battle_run_seam, [](s32) {
        if (seen.turn < 0) seen = {hub_block.calendar_turn, world_state.year, roster[bound].attack};
        return s32(BATTLE_WON);
    });
    hub_block.calendar_turn = 0;
    world_state.year = u8(HUB_START_YEAR);
    world_state.month = u8(HUB_START_MONTH);
    world_state.day = u8(HUB_START_DAY);
    const BalanceSnapshot s = balance_snapshot();
    for (const BalanceEnding ending : {BalanceEnding::Route3, BalanceEnding::Route1Trial}) {
        SCOPED_TRACE(balance_ending_info(ending).name);
        seen = {};
        EXPECT_EQ(balance_run(s, ending, BalancePlayer::Policy, 1).draws, 1);
        EXPECT_EQ(seen.turn, OPEN_WORLD_TURN);
        // Sixty turns make a year; from the ninth month the fourth new year comes at turn 200.
        EXPECT_EQ(seen.year, HUB_START_YEAR + 4);
        EXPECT_GT(seen.attack, s.roster[size_t(bound)].attack) << "the year-bound did not grow";
        EXPECT_EQ(hub_block.calendar_turn, 0);
        EXPECT_EQ(world_state.year, HUB_START_YEAR);
        EXPECT_EQ(world_state.month, HUB_START_MONTH);
    }
}

// Route 1's endings meet a roster whose bags their morning filled: a draw from an earlier day
// fills them after the nights (one or two of the ending's medicine in every bag, drawn anew for
// each draw), a draw from a save of that morning fights with the bags as they were saved.
TEST_F(BalanceTest, RouteOnesEndingsFightWithTheBagsTheirMorningFilled) {
    static std::vector<RosterBagSlot> bags;
    fake_seam(battle_run_seam, [](s32) {
        if (bags.empty())
            for (const RosterEntry& e : roster) bags.push_back(e.bag[0]);
        return s32(BATTLE_LOST);
    });
    hub_block.calendar_turn = OPEN_WORLD_TURN;
    for (RosterEntry& e : roster) e.bag[0] = {ROSTER_NO_ITEM, 0};
    struct Case {
        const char* name;
        s32 day;
        BalanceEnding ending;
        bool filled;
    };
    const Case cases[] = {
        {"trial, from the first day", 1, BalanceEnding::Route1Trial, true},
        {"tournament, from day 30", LAST_DAY, BalanceEnding::Route1Tournament, true},
        {"series, from the first day", 1, BalanceEnding::Route1Series, true},
        {"trial, from its morning", BALANCE_LAST_MORNING, BalanceEnding::Route1Trial, false},
        {"route 2, from the first day", 1, BalanceEnding::Route2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world_state.day = u8(c.day);
        const BalanceSnapshot s = balance_snapshot();
        std::set<s32> counts;
        for (u32 seed = 1; seed <= 2; ++seed) {
            bags.clear();
            balance_run(s, c.ending, BalancePlayer::Policy, 1, seed);
            ASSERT_EQ(bags.size(), size_t(ROSTER_SIZE));
            for (const RosterBagSlot& b : bags) {
                if (!c.filled) {
                    ASSERT_EQ(b.item, ROSTER_NO_ITEM);
                    continue;
                }
                ASSERT_EQ(b.item, ENDING_BAG_ITEM);
                ASSERT_TRUE(b.count == 1 || b.count == 2) << b.count;
                counts.insert(b.count);
            }
        }
        if (c.filled) {
            EXPECT_EQ(counts.size(), 2u) << "every bag drawn alike";
        }
        EXPECT_EQ(roster[1].bag[0].item, ROSTER_NO_ITEM) << "the snapshot's bags not put back";
    }
}

TEST_F(BalanceTest, WhatIfScalesTouchOnlyTheArtsTheyNameAndWinningOverOnlyTheFightersCounted) {
    const auto power = [](s32 art) { return arts_table[art].power; };
    const ArtEntry learnable = arts_table[109], roster_art = arts_table[129];
    const s32 weapon_art = arts_table[350].power;
    const ArtEntry methods = arts_table[1], field = arts_table[55];
    ASSERT_GT(learnable.difficulty, 0);
    ASSERT_EQ(roster_art.difficulty, 0);
    balance_scale_arts({.roster_power = 50, .learnable_power = 300, .bonus_weights = 300});
    EXPECT_EQ(power(129), roster_art.power / 2);
    // Three times the power, the top of the range holding.
    EXPECT_EQ(power(109), std::min(learnable.power * 3, 120));
    EXPECT_EQ(power(350), std::min(weapon_art * 3, 120));
    EXPECT_LT(weapon_art, 120);
    for (s32 t = 0; t < ART_TERMS; ++t)
        EXPECT_EQ(arts_table[109].bonus[t].value, learnable.bonus[t].growth >= 0
                                                      ? learnable.bonus[t].value * 3
                                                      : learnable.bonus[t].value);
    EXPECT_EQ(arts_table[129].bonus[0].growth, -1);
    // The rows the game fixes, the inner-power methods and the field-effect arts stay.
    EXPECT_EQ(power(100), 18);
    EXPECT_EQ(power(141), 120);
    EXPECT_EQ(arts_table[100].bonus[0].value, 6);
    EXPECT_EQ(std::memcmp(&arts_table[1], &methods, sizeof methods), 0);
    EXPECT_EQ(std::memcmp(&arts_table[55], &field, sizeof field), 0);
    game_tables_init();

    // The roster's hit points scaled, full; the protagonist's own untouched, none left at 0.
    roster[7].hp_max = 400, roster[7].hp = 10;
    roster[8].hp_max = 1;
    const s32 own = roster[0].hp_max;
    balance_scale_roster_hp(250);
    EXPECT_EQ(roster[7].hp_max, 1000);
    EXPECT_EQ(roster[7].hp, 1000);
    EXPECT_EQ(roster[0].hp_max, own);
    balance_scale_roster_hp(10);
    EXPECT_EQ(roster[8].hp_max, 1);

    // Route 2's split fighters won over leave the world in the list's order; the rest stay.
    for (const s32 f : route2_split_fighters) roster[f].presence = 30;
    balance_win_over(3);
    for (size_t i = 0; i < route2_split_fighters.size(); ++i)
        EXPECT_EQ(roster[route2_split_fighters[i]].presence, i < 3 ? 0 : 30) << i;
}

TEST_F(BalanceTest, ASaveImageIsLoadedAndABadFileRefused) {
    player_record.attr[0] = 77;
    ASSERT_EQ(save_game(0), 1);
    char name[16];
    save_image_name(0, name);
    player_record.attr[0] = 5;
    EXPECT_EQ(balance_load_save(name), "");
    EXPECT_EQ(player_record.attr[0], 77);
    EXPECT_NE(balance_load_save("no such file"), "");
    {
        std::ofstream short_file("short", std::ios::binary);
        short_file << "not a save";
    }
    EXPECT_NE(balance_load_save("short").find("bytes"), std::string::npos);
}

// The bag as a list of {item, count}, up to the first free entry.
std::vector<std::pair<s32, s32>> bag() {
    std::vector<std::pair<s32, s32>> items;
    for (const InventoryEntry& e : player_record.inventory) {
        if (e.item == -1) break;
        items.emplace_back(e.item, e.count);
    }
    return items;
}

// Medicines at both ends of the battle's range among items just outside it.
void fill_bag() {
    for (InventoryEntry& e : player_record.inventory) e = {-1, 0};
    for (const auto& [item, count] : std::vector<std::pair<s32, s32>>{
             {1249, 2}, {1250, 3}, {1300, 1}, {1270, 4}, {1299, 1}, {1466, 1}, {1550, 5}})
        inv_add(item, count);
}

TEST_F(BalanceTest, TheSyntheticProtagonistHasEvenValuesAndFightsBareHandedWithArt109) {
    struct Case {
        s32 n;
        bool knows_art; // art 109 known (at a low level) before
        s32 mp;
        s32 armour; // equipment slot 1 afterwards
    };
    const Case cases[] = {{50, false, 500, -1}, {80, true, 1000, 1482 - EQUIP_BASE[1]}};
    constexpr s32 E = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        game_new_world();
        PlayerRecord& p = player_record;
        fill_bag();
        p.equip[0] = 1466 - EQUIP_BASE[0]; // a weapon that hands his turns to the computer
        p.equip[1] = 0;                    // other armour
        p.equip[2] = 0;                    // a throwing weapon
        p.known[0][0] = {50, 10, 0};
        p.known[0][3] = {53, 90, 0};
        // Bare-handed arts that the battle's search would take before 109.
        p.known[2][0] = {50, 100, 0};
        p.known[4][0] = {60, c.n, 0};
        if (c.knows_art) p.known[2][1] = {59, 5, 7};
        std::string done;
        ASSERT_EQ(balance_set_values(c.n, &done), "");
        EXPECT_NE(done.find("values " + std::to_string(c.n)), std::string::npos) << done;

        for (const s32 a : p.attr) EXPECT_EQ(a, c.n);
        for (const s32 sk : p.skill) EXPECT_EQ(sk, c.n);
        EXPECT_EQ(p.art_variety, c.n);
        EXPECT_EQ(p.combat_level, c.n);
        EXPECT_EQ(p.known[0][0].level, c.n);
        EXPECT_EQ(p.known[0][3].level, c.n);
        EXPECT_EQ(known_has_level(2, 59, c.n), 1);
        EXPECT_EQ(std::count_if(std::begin(p.known[2]), std::end(p.known[2]),
                                [](const KnownEntry& k) { return k.id == 59; }),
                  1);
        EXPECT_EQ(p.mp, c.mp);
        EXPECT_EQ(p.mp_max, c.mp);
        EXPECT_EQ(balance_values_mp(65), 750);
        EXPECT_EQ(balance_values_mp(1), 50);
        EXPECT_EQ(p.equip[0], -1);
        EXPECT_EQ(p.equip[1], c.armour);
        EXPECT_EQ(p.equip[2], -1);
        // hp as the game derives it from the new values.
        const s32 hp = p.hp_max;
        EXPECT_EQ(p.hp, hp);
        hp_max_derive();
        EXPECT_EQ(p.hp_max, hp);
        EXPECT_GT(hp, 100);
        // The medicines are gone, the rest of the bag stays, the armour joins it when worn.
        std::vector<std::pair<s32, s32>> left{{1249, 2}, {1300, 1}, {1466, 1}, {1550, 5}};
        if (c.armour != -1) left.emplace_back(1482, 1);
        EXPECT_EQ(bag(), left);

        // The battle's own set-up picks art 109 at n, bare-handed.
        EXPECT_EQ(balance_battle_art(), BALANCE_VALUES_ART);
        line_up(E, {0}, {151});
        battle_enter(E);
        game_run.battle_active = 0;
        EXPECT_EQ(battle_words.weapon_family, 3);
        EXPECT_EQ(battle_words.battle_slots[0].art, BALANCE_VALUES_ART);
        EXPECT_EQ(battle_words.battle_slots[0].art_level, c.n);
        const std::string summary = balance_describe();
        EXPECT_NE(summary.find("picks: 109 at level " + std::to_string(c.n)), std::string::npos)
            << summary;
        EXPECT_NE(summary.find("medicines: none"), std::string::npos) << summary;
    }

    // Out of range, or no room in the art's list: nothing is set.
    std::string done;
    player_record.attr[0] = 7;
    EXPECT_NE(balance_set_values(0, &done), "");
    EXPECT_NE(balance_set_values(101, &done), "");
    for (s32 i = 0; i < KNOWN_SLOTS; ++i) player_record.known[2][i] = {50 + i % 9, 1, 0};
    EXPECT_NE(balance_set_values(50, &done).find("no free entry"), std::string::npos);
    EXPECT_EQ(player_record.attr[0], 7);
}

// A what-if value lands where its name says, hp follows the values, and a name the tool does not
// know (or an index past its list) changes nothing.
TEST_F(BalanceTest, AWhatIfValueLandsWhereItsNameSaysAndAnUnknownNameIsRefused) {
    std::string done;
    ASSERT_EQ(balance_set_values(50, &done), "");
    const s32 hp_at_50 = player_record.hp_max;
    EXPECT_EQ(balance_set_value("attr3", 80), "");
    EXPECT_EQ(balance_set_value("skill17", 90), "");
    EXPECT_EQ(balance_set_value("art-level", 100), "");
    EXPECT_EQ(balance_set_value("mp", 450), "");
    EXPECT_EQ(player_record.attr[3], 80);
    EXPECT_EQ(player_record.attr[2], 50);
    EXPECT_EQ(player_record.skill[17], 90);
    EXPECT_EQ(player_record.skill[16], 50);
    EXPECT_EQ(player_record.mp_max, 450);
    EXPECT_EQ(player_record.mp, 450);
    EXPECT_GT(player_record.hp_max, hp_at_50); // attribute 3 counts in the hp
    EXPECT_EQ(player_record.hp, player_record.hp_max);
    EXPECT_EQ(balance_battle_art(), BALANCE_VALUES_ART);
    bool found = false;
    for (const KnownEntry& k : player_record.known[BALANCE_VALUES_ART / ART_LIST_SIZE])
        if (k.id == BALANCE_VALUES_ART % ART_LIST_SIZE + ART_FIRST_ID) found = k.level == 100;
    EXPECT_TRUE(found);

    const PlayerRecord before = player_record;
    for (const char* bad : {"attr6", "attr", "skill25", "skillx", "attr123", "nothing"})
        EXPECT_NE(balance_set_value(bad, 10), "") << bad;
    EXPECT_NE(balance_set_value("attr1", 1001), "");
    // Bare-handed, the battle searches lists 2-4: a weapon list's art, a fighter's art and no art
    // at all are refused and change nothing.
    for (const s32 art : {352, 215, 499, -1}) EXPECT_NE(balance_set_value("art", art), "") << art;
    EXPECT_EQ(std::memcmp(&before, &player_record, sizeof before), 0);

    // Another bare-handed art is taught at the level of the one picked, which drops one below it.
    ASSERT_EQ(balance_set_value("art", 103), "");
    EXPECT_EQ(balance_battle_art(), 103);
    s32 taught = -1, picked_before = -1;
    for (const KnownEntry& k : player_record.known[2]) {
        if (k.id == 103 % ART_LIST_SIZE + ART_FIRST_ID) taught = k.level;
        if (k.id == BALANCE_VALUES_ART % ART_LIST_SIZE + ART_FIRST_ID) picked_before = k.level;
    }
    EXPECT_EQ(taught, 100);
    EXPECT_EQ(picked_before, 99);
}

TEST_F(BalanceTest, WithoutMedicineTheBagHoldsNoneOfTheBattlesMedicinesAndKeepsTheRest) {
    fill_bag();
    EXPECT_EQ(balance_drop_medicines(), 3 + 4 + 1);
    const std::vector<std::pair<s32, s32>> left{{1249, 2}, {1300, 1}, {1466, 1}, {1550, 5}};
    EXPECT_EQ(bag(), left);
    EXPECT_EQ(player_record.inventory[left.size()].item, -1);
    EXPECT_EQ(balance_drop_medicines(), 0);
}

TEST_F(BalanceTest, ASingleEncounterGrowsTheRosterToItsDateAndPlaysItsOwnLineUp) {
    // Growth: the calendar turns from the snapshot's to the date, none when it is not later.
    BalanceSnapshot at;
    at.calendar_turn = 40;
    EXPECT_EQ(balance_encounter_steps(at, 100), 60);
    EXPECT_EQ(balance_encounter_steps(at, 40), 0);
    EXPECT_EQ(balance_encounter_steps(at, 10), 0);

    hub_block.calendar_turn = 40;
    const BalanceSnapshot s = balance_snapshot();
    balance_encounter_draw(s, 100, 1);
    EXPECT_EQ(hub_block.calendar_turn, 100); // one calendar step per turn
    EXPECT_EQ(world_state.year, s.year + 1); // sixty turns make a year
    EXPECT_NE(std::memcmp(roster, s.roster.data(), sizeof(roster)), 0);
    balance_encounter_draw(s, 10, 1);
    EXPECT_EQ(hub_block.calendar_turn, 40);
    EXPECT_EQ(world_state.year, s.year);
    EXPECT_EQ(std::memcmp(roster, s.roster.data(), sizeof(roster)), 0);

    // His fight: each draw's result is battle_run's on the grown state, a round limit run out
    // is no win. A close fight.
    constexpr s32 E = 5, DRAWS = 4;
    ASSERT_NO_FATAL_FAILURE(close_fight());
    for (const s32 limit : {-1, 1}) {
        SCOPED_TRACE(limit);
        line_up(E, {0}, {151}, limit);
        const BalanceSnapshot with_fight = balance_snapshot();
        for (s32 k = 0; k < DRAWS; ++k) {
            const BalanceTally t =
                balance_run_encounter(with_fight, E, 50, BalancePlayer::Computer, 1, 3 + u32(k));
            EXPECT_EQ(t.draws, 1);
            EXPECT_EQ(t.fights, 1);
            EXPECT_EQ(t.fights_won, t.wins);
            EXPECT_EQ(hub_block.calendar_turn, 40);
            balance_encounter_draw(with_fight, 50, 3 + u32(k));
            heal_full(0, 151);
            s32 result = 0;
            {
                const FakeSeam computer(battle_protagonist_turn, battle_computer_turn);
                result = battle_run(E);
            }
            EXPECT_EQ(t.wins, result == BATTLE_WON ? 1 : 0) << k;
            if (limit == 1) {
                EXPECT_EQ(result, BATTLE_TIME_UP);
            }
        }
        balance_encounter_draw(with_fight, 0, 1); // the snapshot's state and date again
    }

    // A fight without him: his side is the companion alone, healed first.
    struct Side {
        s32 hp_max, attack;
    };
    const auto stand = [](s32 who, Side v) {
        RosterEntry& r = roster[who];
        r.hp = 1;
        r.hp_max = v.hp_max;
        r.attack = r.defence = v.attack;
        r.speed = 10;
    };
    line_up(E, {150}, {151});
    const s32 hp_before = player_record.hp;
    for (const bool strong : {true, false}) {
        stand(150, strong ? Side{10000, 100} : Side{1, 1});
        stand(151, strong ? Side{1, 1} : Side{10000, 100});
        const BalanceTally c =
            balance_run_encounter(balance_snapshot(), E, 40, BalancePlayer::Policy, 2, 1);
        EXPECT_EQ(c.wins, strong ? 2 : 0) << strong;
        EXPECT_EQ(c.fights, 2);
        EXPECT_EQ(player_record.hp, hp_before);
    }
}

// A draw is seeded alike whatever was played before it in the same run: the images the draws
// before it loaded (each load stirs the random numbers) do not change how it plays, in a close
// fight.
TEST_F(BalanceTest, ADrawPlaysAlikeWhateverWasPlayedBeforeIt) {
    constexpr s32 E = 5;
    ASSERT_NO_FATAL_FAILURE(close_fight());
    line_up(E, {0}, {151});
    const BalanceSnapshot s = balance_snapshot();
    // The draw's end: his hp, the opponent's, and how many random numbers were stirred in.
    const auto play = [&s](u32 seed) {
        balance_encounter_draw(s, 50, seed);
        heal_full(0, 151);
        {
            const FakeSeam computer(battle_protagonist_turn, battle_computer_turn);
            battle_run(E);
        }
        return std::tuple{player_record.hp, roster[151].hp, rand_counter, rt_rand_state};
    };
    const auto first = play(7);
    for (const u32 other : {3u, 4u, 5u}) play(other);
    EXPECT_EQ(play(7), first);
    EXPECT_EQ(balance_run_encounter(s, E, 50, BalancePlayer::Computer, 3, 5).wins,
              balance_run_encounter(s, E, 50, BalancePlayer::Computer, 1, 7).wins +
                  balance_run_encounter(s, E, 50, BalancePlayer::Computer, 2, 5).wins);
}

// The party rule: a record whose first place is empty is fought with the protagonist in it and
// the living members of his party beside him, as its scenes fight it; without the rule, as stored.
TEST_F(BalanceTest, ThePartyRuleFillsTheFirstPlaceAndThePartyBesideIt) {
    constexpr s32 E = 44;
    static std::array<s32, ENCOUNTER_SIDE> fought{};
    fake_seam(battle_run_seam, [](s32 e) {
        std::copy_n(encounters[e].fighter, ENCOUNTER_SIDE, fought.begin());
        return s32(BATTLE_WON);
    });
    line_up(E, {ENCOUNTER_NO_FIGHTER, 203}, {112});
    std::fill(std::begin(player_record.party), std::end(player_record.party), -1);
    player_record.party[0] = 150;
    player_record.party[1] = 152;
    roster[150].hp = 10;
    roster[152].hp = 0; // fallen: left out
    // A companion the scene names takes the party's first place first.
    struct Case {
        bool party;
        s32 companion;
        std::array<s32, ENCOUNTER_SIDE> fought;
    };
    const Case cases[] = {
        {false, -1, {-1, 203, -1, -1, -1, -1}},
        {true, -1, {0, 150, -1, -1, -1, -1}},
        {true, 200, {0, 200, -1, -1, -1, -1}},
        {false, 200, {-1, 203, -1, -1, -1, -1}}, // no party rule: nobody put in
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.party << " " << c.companion);
        const BalanceTally t = balance_run_encounter(
            balance_snapshot(), E, 0, BalancePlayer::Policy, 1, 1, c.party, c.companion);
        EXPECT_EQ(t.wins, 1);
        EXPECT_EQ(fought, c.fought);
        EXPECT_EQ(encounters[E].fighter[0], ENCOUNTER_NO_FIGHTER); // the record put back
        EXPECT_EQ(player_record.party[0], 150);                    // and the party
    }
}

// The ambush's row draws its band as the travel map's timer draws it, with each draw's own seed:
// three to six of the candidates still present, never the followers of a gone leader (they leave
// first), the same bands again for the same seeds; with nobody left to draw, no band and no fight.
TEST_F(BalanceTest, TheAmbushRowDrawsItsBandsFromThePresentCandidatesOnEachDrawsSeed) {
    static std::vector<std::vector<s32>> bands;
    fake_seam(battle_run_seam, [](s32 e) {
        std::vector<s32> band;
        for (s32 j = LINEUP_FOE_FIRST; j <= LINEUP_FOE_LAST; ++j)
            if (encounters[e].fighter[j] >= 0) band.push_back(encounters[e].fighter[j]);
        bands.push_back(band);
        return s32(BATTLE_WON);
    });
    for (RosterEntry& r : roster) r.presence = 0;
    // Leader 1 gone, his followers 155-159 still present; seven other candidates.
    const std::vector<s32> others{2, 3, 4, 5, 10, 13, 31};
    for (const s32 id : {155, 157, 158, 159}) roster[id].presence = 1;
    for (const s32 id : others) roster[id].presence = 1;
    const auto play = [](s32 draws) {
        const BalanceSnapshot s = balance_snapshot();
        bands.clear();
        const BalanceTally t =
            balance_run(s, BalanceEnding::Ambush, BalancePlayer::Policy, draws, 1, /*growth=*/0);
        EXPECT_EQ(t.wins, draws);
        return bands;
    };
    const auto first = play(12);
    ASSERT_EQ(first.size(), 12u);
    for (const auto& band : first) {
        EXPECT_GE(band.size(), size_t(AMBUSH_BAND_MIN));
        EXPECT_LE(band.size(), size_t(AMBUSH_BAND_MIN + AMBUSH_BAND_DRAW - 1));
        for (const s32 id : band)
            EXPECT_NE(std::find(others.begin(), others.end(), id), others.end()) << id;
    }
    EXPECT_NE(std::count(first.begin(), first.end(), first.front()), 12) << "one band every draw";
    EXPECT_EQ(play(12), first);
    EXPECT_EQ(roster[155].presence, 1); // the snapshot put back after the run

    for (const s32 id : others) roster[id].presence = 0;
    EXPECT_TRUE(play(2).empty()); // only the gone leader's followers: they leave, nobody is drawn
}

// The feud's row plays its three fights as the episode does, back to back: beside the companions
// the launcher's picker offers (every acquaintance at its regard but those it leaves out, from the
// party's second place on), he and they healed in part after the first fight and the second,
// nobody after the third, and the foes never: whoever falls in one fight starts the next fallen.
// A lost fight ends the row.
TEST_F(BalanceTest, TheFeudRowFightsItsThreeRecordsBackToBackBesideThePickersCompanions) {
    using Fought = std::tuple<s32, s32, s32, s32, s32>; // encounter, his hp, fighter 2, its hp,
                                                        // 151's hp, each as the fight starts
    static std::vector<Fought> fought;
    static std::vector<s32> results;
    fake_seam(battle_run_seam, [](s32 e) {
        const s32 mate = encounters[e].fighter[2];
        fought.emplace_back(e, player_record.hp, mate, mate > 0 ? roster[mate].hp : -1,
                            roster[151].hp);
        // As the battle leaves a win: the foes fallen, the protagonist and his companion hurt.
        for (s32 i = ENCOUNTER_SIDE; i < ENCOUNTER_FIGHTERS; ++i)
            if (encounters[e].fighter[i] > 0) roster[encounters[e].fighter[i]].hp = 0;
        player_record.hp = 1;
        roster[11].hp = 1;
        const s32 r = results.front();
        results.erase(results.begin());
        return r;
    });
    // Person 151 stands in all three, so that a heal of the foes would show.
    line_up(80, {0}, {151});
    line_up(81, {0}, {151, 152});
    line_up(82, {0}, {151, 153});
    roster[151].hp = roster[151].hp_max = 500;
    roster[11].hp = roster[11].hp_max = 800;
    player_record.hp_max = 900;
    player_record.hp = 900;
    std::fill(std::begin(player_record.party), std::end(player_record.party), -1);
    player_record.party[0] = 150; // the picker empties the party first
    std::fill(std::begin(player_record.acquaintances), std::end(player_record.acquaintances), -1);
    // Offered: 11 alone. 81 is one of the feud's, 40 never offered, 12 short of the regard.
    const std::pair<s32, s32> met[] = {
        {81, 90}, {40, 90}, {12, PICKER_MIN_AFFECTION - 1}, {11, PICKER_MIN_AFFECTION}};
    for (size_t i = 0; i < std::size(met); ++i) {
        player_record.acquaintances[i] = met[i].first;
        player_record.affection[met[i].first] = met[i].second;
    }
    const s32 healed = 1 + HEAL_PART_AMOUNT;
    struct Case {
        std::vector<s32> results;
        s32 wins;
        std::vector<Fought> fought;
    };
    const Case cases[] = {
        {{BATTLE_WON, BATTLE_TIME_UP, BATTLE_WON},
         1,
         {{80, 900, 11, 800, 500}, {81, healed, 11, healed, 0}, {82, healed, 11, healed, 0}}},
        {{BATTLE_WON, BATTLE_LOST}, 0, {{80, 900, 11, 800, 500}, {81, healed, 11, healed, 0}}},
        {{BATTLE_LOST}, 0, {{80, 900, 11, 800, 500}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fought.size());
        fought.clear();
        results = c.results;
        const BalanceTally t = balance_run(balance_snapshot(), BalanceEnding::Feud,
                                           BalancePlayer::Policy, 1, 1, /*growth=*/0);
        EXPECT_EQ(t.wins, c.wins);
        EXPECT_EQ(fought, c.fought);
        EXPECT_EQ(player_record.party[0], 150); // the snapshot's party put back
    }
}

// Route 2's story fights whose loss ends the game, as their scenes fight them: the map-110 fight
// and the map-93 fight once each; the map-78 fight, and its second chance only after it is lost;
// the last scene's fight beside the party of that day (person 112 in person 207's place). A row
// is won as the scene goes on: a fight won, or on map 78 either of the two.
TEST_F(BalanceTest, RouteTwosStoryFightsArePlayedAsTheirScenesPlayThem) {
    static std::vector<s32> fought;
    static std::vector<s32> results;
    static std::vector<s32> party_at_148;
    fake_seam(battle_run_seam, [](s32 e) {
        fought.push_back(e);
        if (e == 148)
            party_at_148.assign(std::begin(player_record.party), std::end(player_record.party));
        const s32 r = results.empty() ? s32(BATTLE_WON) : results.front();
        if (!results.empty()) results.erase(results.begin());
        return r;
    });
    struct Case {
        BalanceEnding ending;
        std::vector<s32> results;
        std::vector<s32> fought;
        s32 wins;
    };
    const Case cases[] = {
        {BalanceEnding::Map110Fight127, {1}, {127}, 1},
        {BalanceEnding::Map110Fight127, {0}, {127}, 0},
        {BalanceEnding::Map93Fight128, {1}, {128}, 1},
        {BalanceEnding::Map93Fight128, {0}, {128}, 0},
        {BalanceEnding::Map78Fights129, {1}, {129}, 1},
        {BalanceEnding::Map78Fights129, {0, 1}, {129, 130}, 1},
        {BalanceEnding::Map78Fights129, {0, 0}, {129, 130}, 0},
        {BalanceEnding::Map93Fight148, {1}, {148}, 1},
        {BalanceEnding::Map93Fight148, {0}, {148}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(balance_ending_info(c.ending).name);
        fought.clear();
        results = c.results;
        const BalanceTally t =
            balance_run(balance_snapshot(), c.ending, BalancePlayer::Policy, 1, 1, 0);
        EXPECT_EQ(fought, c.fought);
        EXPECT_EQ(t.wins, c.wins);
    }
    auto has = [](s32 p) {
        return std::find(party_at_148.begin(), party_at_148.end(), p) != party_at_148.end();
    };
    EXPECT_TRUE(has(204));
    EXPECT_TRUE(has(112));
    EXPECT_FALSE(has(207));
}

TEST(BalanceCommandLine, ValuesEncountersAndDatesAreReadAndOutOfRangeRefused) {
    const auto parse = [](std::vector<const char*> args, BalanceOptions* o) {
        args.insert(args.begin(), "morvanta-balance");
        return balance_parse_options(int(args.size()), args.data(), o);
    };
    BalanceOptions o;
    ASSERT_EQ(parse({"--values", "80", "--no-medicine", "--encounter", "3", "--date", "50",
                     "--describe", "--encounter", "159", "--encounter", "0", "--date", "0"},
                    &o),
              "");
    EXPECT_EQ(o.values, 80);
    EXPECT_TRUE(o.no_medicine);
    EXPECT_TRUE(o.describe);
    ASSERT_EQ(o.encounters.size(), 3u);
    EXPECT_EQ(o.encounters[0].encounter, 3);
    EXPECT_EQ(o.encounters[0].date, 50);
    EXPECT_EQ(o.encounters[1].date, 0);
    EXPECT_EQ(o.encounters[2].date, 0);
    EXPECT_TRUE(o.endings.empty()); // encounters alone: no ending rows
    BalanceOptions later;
    ASSERT_EQ(parse({"--date", "30", "--encounter", "7", "--party"}, &later), "");
    EXPECT_EQ(later.encounters[0].date, 30);
    EXPECT_TRUE(later.party);
    BalanceOptions sets;
    ASSERT_EQ(parse({"--set", "attr3=80", "--set", "mp=450"}, &sets), "");
    ASSERT_EQ(sets.sets.size(), 2u);
    EXPECT_EQ(sets.sets[0], (std::pair<std::string, s32>{"attr3", 80}));
    EXPECT_EQ(sets.sets[1], (std::pair<std::string, s32>{"mp", 450}));
    BalanceOptions unset;
    EXPECT_NE(parse({"--set", "attr3"}, &unset), "");
    EXPECT_FALSE(o.party);
    BalanceOptions none;
    ASSERT_EQ(parse({}, &none), "");
    EXPECT_EQ(none.endings.size(), BALANCE_ENDINGS.size());
    BalanceOptions fights;
    ASSERT_EQ(parse({"--calendar-fights"}, &fights), "");
    EXPECT_TRUE(fights.calendar_fights);
    EXPECT_TRUE(fights.endings.empty()); // the calendar's fights alone: no ending rows
    // A calendar fight's row takes the party rule and the companion its row names, not --party.
    BalanceOptions camp;
    ASSERT_EQ(parse({"--calendar-fight", "45", "--encounter", "45", "--calendar-fight", "3",
                     "--date", "185", "--party"},
                    &camp),
              "");
    ASSERT_EQ(camp.encounters.size(), 3u);
    EXPECT_TRUE(camp.encounters[0].party);
    EXPECT_EQ(camp.encounters[0].companion, 200);
    EXPECT_TRUE(camp.encounters[1].party); // --party
    EXPECT_EQ(camp.encounters[1].companion, -1);
    EXPECT_FALSE(camp.encounters[2].party);
    EXPECT_EQ(camp.encounters[2].date, 185);
    BalanceOptions hp;
    ASSERT_EQ(parse({"--roster-hp", "300"}, &hp), "");
    EXPECT_EQ(hp.roster_hp, 300);
    BalanceOptions arts;
    ASSERT_EQ(parse({"--art", "313:70:0", "--art", "499:0:10", "--art", "118:120:3"}, &arts), "");
    EXPECT_EQ(arts.arts,
              (std::vector<BalanceArtWhatIf>{{313, 70, 0}, {499, 0, 10}, {118, 120, 3}}));

    const std::vector<std::vector<const char*>> bad = {
        {"--values", "0"},
        {"--values", "101"},
        {"--values", "x"},
        {"--encounter", "160"},
        {"--encounter", "-1"},
        {"--date", "-1"},
        {"--date", "236"},
        {"--encounter", "3", "--date"},
        {"--roster-hp", "0"},
        {"--roster-hp", "1001"},
        // Encounter 40 is no row of the calendar fights (the script writes its line-up).
        {"--calendar-fight", "40"},
        {"--calendar-fight", "x"},
        // An art out of the table, a power or a poison chance out of the content's ranges, a
        // value missing.
        {"--art", "500:30:0"},
        {"--art", "313:121:0"},
        {"--art", "313:30:2"},
        {"--art", "313:30:11"},
        {"--art", "313:30"},
        {"--art", "313:-1:0"},
    };
    for (const auto& args : bad) {
        BalanceOptions b;
        const std::string why = parse(args, &b);
        EXPECT_NE(why.find(args.back() == std::string("--date") ? "missing" : args[0]),
                  std::string::npos)
            << args[0] << " " << args.back() << ": " << why;
    }
}

// Each row names an encounter whose record the single-encounter row can play as the scene does:
// opponents on the record (not one whose line-up the script writes whole), the protagonist in the
// first place unless the companions fight it without him (never in a bout he only watches) or
// the party rule puts him there, someone on his side in any case (for the party rule, a companion
// or the record's stand-in), and turns within the calendar before the route is chosen (turn 234),
// the typical not before the earliest nor after the last; the open world's fight (on its first
// morning) goes through the party rule beside the companion its route's start puts there.
TEST(CalendarFights, EveryRowIsAFightItsRecordPlaysWithinTheCalendar) {
    init_battle_tables();
    constexpr s32 ROUTE_CHOICE_TURN = 234;
    constexpr s32 ROUTE2 = 1;
    s32 last = -1;
    for (const CalendarFight& f : calendar_fights()) {
        SCOPED_TRACE(f.name);
        ASSERT_GT(f.encounter, last) << "rows in encounter order, each once";
        ASSERT_LT(f.encounter, ENCOUNTER_COUNT);
        last = f.encounter;
        const EncounterRecord& r = encounters[f.encounter];
        // Someone in entries first..last - 1.
        const auto anyone = [&r](s32 first, s32 last) {
            return std::any_of(r.fighter + first, r.fighter + last,
                               [](s32 c) { return c != ENCOUNTER_NO_FIGHTER; });
        };
        EXPECT_TRUE(anyone(ENCOUNTER_SIDE, ENCOUNTER_FIGHTERS)) << "no opponents on the record";
        EXPECT_EQ(calendar_fight_of(f.encounter), &f);
        if (f.party) {
            EXPECT_EQ(f.aim, CalendarFightAim::Won);
            EXPECT_EQ(r.fighter[0], ENCOUNTER_NO_FIGHTER) << "the party rule has no place for him";
            EXPECT_TRUE(f.companion >= 0 || anyone(1, ENCOUNTER_SIDE)) << "nobody beside him";
        } else if (f.aim == CalendarFightAim::Watched) {
            EXPECT_EQ(r.fighter[0], ENCOUNTER_NO_FIGHTER) << "he fights a bout he only watches";
            EXPECT_TRUE(anyone(1, ENCOUNTER_SIDE)) << "nobody on his side to watch";
        } else if (f.aim == CalendarFightAim::Companions) {
            EXPECT_TRUE(anyone(1, ENCOUNTER_SIDE)) << "no companion to win it";
        } else {
            EXPECT_EQ(r.fighter[0], ENCOUNTER_PROTAGONIST) << "he is not in the fight";
        }
        EXPECT_GE(f.earliest, 0);
        EXPECT_LE(f.earliest, f.typical);
        EXPECT_LE(f.typical, f.last);
        if (f.earliest > ROUTE_CHOICE_TURN) {
            EXPECT_EQ(f.last, OPEN_WORLD_TURN);
            EXPECT_TRUE(f.party);
            EXPECT_EQ(f.companion, open_world_routes[ROUTE2].companion);
        } else {
            EXPECT_LE(f.last, ROUTE_CHOICE_TURN);
        }
    }
    EXPECT_GT(last, 0);
    EXPECT_EQ(calendar_fight_of(40), nullptr);
}

} // namespace
