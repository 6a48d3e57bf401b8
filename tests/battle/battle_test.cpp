// The battle's entry, set-up, turn order and round loop, and whole battles played by the computer
// on both sides over many seeds.
#include "battle/battle_attack.h"
#include "battle/battle_grid.h"
#include "battle/battle_run.h"
#include "battle/battle_special.h"
#include "engine/math.h"
#include "game/game_run.h"
#include "tests/support/battle_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

namespace {

constexpr s32 E = 3; // the encounter the tests write their line-ups into

s32 count_music(s32 id, s32 loops) {
    s32 n = 0;
    for (const TranscriptEntry& t : dialog_transcript())
        n += t.kind == TRANSCRIPT_MUSIC && t.id == id && t.number == loops;
    return n;
}

// ---- Set-up -------------------------------------------------------------------------------------

TEST_F(BattleTest, RandomCellsStayOnTheirSideOutsideTheCutCornersAndAreStored) {
    for (u32 seed = 1; seed <= 60; ++seed) {
        rt_srand(seed);
        line_up(E, {0, 1, 2, 3, 4, 5}, {250, 251, 252, 253, 254, 255});
        battle_enter(E);
        std::set<std::pair<s32, s32>> own, opp;
        for (s32 slot = 0; slot < BATTLE_SLOTS; ++slot) {
            const s32 col = encounters[E].col[slot], row = encounters[E].row[slot];
            ASSERT_TRUE(cell_on_grid(col, row)) << "seed " << seed << " slot " << slot;
            EXPECT_FALSE(cell_cut(col, row)) << "seed " << seed << " slot " << slot;
            if (slot < BATTLE_SIDE) {
                EXPECT_GE(row, 6);
                own.insert({col, row});
            } else {
                EXPECT_LE(row, 5);
                opp.insert({col, row});
            }
            EXPECT_EQ(battle_words.battle_slots[slot].x, cell_x(col, row));
            EXPECT_EQ(battle_words.battle_slots[slot].y, cell_y(col, row));
        }
        EXPECT_EQ(own.size(), 6u) << "seed " << seed;
        EXPECT_EQ(opp.size(), 6u) << "seed " << seed;
    }
    // A second fight of the same encounter takes the stored cells, whatever the draws.
    EncounterRecord stored = encounters[E];
    rt_srand(999);
    battle_enter(E);
    for (s32 slot = 0; slot < BATTLE_SLOTS; ++slot) {
        EXPECT_EQ(encounters[E].col[slot], stored.col[slot]);
        EXPECT_EQ(encounters[E].row[slot], stored.row[slot]);
        EXPECT_EQ(battle_words.battle_slots[slot].x, cell_x(stored.col[slot], stored.row[slot]));
    }
}

TEST_F(BattleTest, SlotsTakeRosterValuesArtsAndAnimations) {
    line_up(E, {0, 39}, {232, 250});
    place(E, 0, 5, 10);
    roster[39].poison = 20;
    battle_enter(E);
    const BattleSlot& c = battle_words.battle_slots[1];
    EXPECT_EQ(c.character, 39);
    EXPECT_EQ(c.art, roster[39].art);
    EXPECT_EQ(c.hp, roster[39].hp);
    EXPECT_EQ(c.mp_max, roster[39].mp_max);
    EXPECT_EQ(c.speed, roster[39].speed);
    EXPECT_EQ(c.poison, 20);
    EXPECT_EQ(c.bag[0][0], 1263);
    EXPECT_EQ(c.bag[0][1], 3);
    EXPECT_EQ(c.bag[1][0], -1);
    EXPECT_EQ(c.facing, FACE_ROW0);
    EXPECT_EQ(battle_words.battle_slots[6].facing, FACE_ROW11);
    // Character 232's art at level 100 facing row 11: the odd animation of pair 2.
    EXPECT_EQ(battle_words.battle_slots[6].anim, arts_table[roster[232].art].anim[5]);
    EXPECT_EQ(anim_track_anim[6], battle_words.battle_slots[6].anim);
    EXPECT_EQ(anim_track_frame[6], 1);
    EXPECT_EQ(anim_track_anim[2], -1); // empty slot: track off
    EXPECT_EQ(battle_words.battle_slots[0].x, cell_x(5, 10));
    EXPECT_EQ(encounters[E].col[0], 5); // a set cell is used unchanged
}

TEST_F(BattleTest, FamilyAndArtSearch) {
    for (auto& list : player_record.known)
        for (KnownEntry& k : list) k = {-1, 0, 0};
    line_up(E, {0}, {250});
    // Bare hands: lists 2, 3, 4; equal levels go to the lower list, then the lower entry.
    player_record.equip[0] = player_record.equip[2] = -1;
    player_record.known[3][0] = {51, 40, 0};
    player_record.known[2][7] = {52, 40, 0};
    player_record.known[2][3] = {53, 40, 0};
    player_record.known[4][0] = {50, 39, 0};
    player_record.known[6][0] = {55, 90, 0}; // a sword art: not the family of bare hands
    battle_enter(E);
    EXPECT_EQ(battle_words.weapon_family, 3);
    EXPECT_EQ(battle_words.art_list, 2);
    EXPECT_EQ(battle_words.art_entry, 3);
    EXPECT_EQ(battle_words.battle_slots[0].art, art_index(2, 53));
    EXPECT_EQ(battle_words.battle_slots[0].art_level, 40);
    EXPECT_EQ(battle_words.family_usable[0], 0); // list 5
    EXPECT_EQ(battle_words.family_usable[1], 1); // list 6

    // A sword (1430..1450) with list 6 known: family 1.
    player_record.equip[0] = 1431 - EQUIP_BASE[0];
    battle_enter(E);
    EXPECT_EQ(battle_words.weapon_family, 1);
    EXPECT_EQ(battle_words.battle_slots[0].art, art_index(6, 55));

    // A blade of 1400..1429 without a list-5 art keeps the previous family and searches it.
    player_record.equip[0] = 1401 - EQUIP_BASE[0];
    battle_enter(E);
    EXPECT_EQ(battle_words.weapon_family, 1);
    EXPECT_EQ(battle_words.battle_slots[0].art, art_index(6, 55));
}

TEST_F(BattleTest, WithoutAnyKnownArtTheProtagonistFightsBareHanded) {
    for (auto& list : player_record.known)
        for (KnownEntry& k : list) k = {-1, 0, 0};
    line_up(E, {0}, {250});
    battle_words.art_list = 0; // names the free entry 0 of list 0: id -1 would make index -51
    battle_words.art_entry = 0;
    battle_enter(E);
    EXPECT_EQ(battle_protagonist_art_valid(), 0);
    EXPECT_EQ(battle_words.battle_slots[0].art, BATTLE_BARE_ART);
    EXPECT_EQ(battle_words.battle_slots[0].art_level, 0);
    EXPECT_EQ(battle_words.battle_slots[0].anim, arts_table[BATTLE_BARE_ART].anim[0]);
    EXPECT_EQ(battle_protagonist_art_name(), art_name_text(BATTLE_BARE_ART));
}

TEST_F(BattleTest, DataOutsideTheTablesIsNeverIndexed) {
    // An encounter number outside the table returns at once, touching nothing.
    EXPECT_EQ(battle_run(-1), BATTLE_LOST);
    EXPECT_EQ(battle_run(ENCOUNTER_COUNT), BATTLE_LOST);
    EXPECT_EQ(game_run.battle_active, 0);
    EXPECT_EQ(player_record.music_id, TEST_MUSIC_BEFORE);
    EXPECT_EQ(count_music(10000, 0) + count_music(10066, 0), 0);

    line_up(E, {0, 400}, {250, 251});
    place(E, 6, 40, 2);    // a column off the grid: drawn like a random one
    roster[251].art = 777; // an art outside arts_table
    battle_enter(E);
    EXPECT_EQ(battle_words.battle_slots[1].character, -1);
    EXPECT_EQ(anim_track_anim[1], -1);
    EXPECT_TRUE(cell_on_grid(encounters[E].col[6], encounters[E].row[6]));
    EXPECT_EQ(battle_words.battle_slots[7].art, BATTLE_BARE_ART);
    EXPECT_EQ(battle_anim_for(-1, 50, 1), -1);
    EXPECT_EQ(battle_anim_for(ARTS_COUNT, 50, 1), -1);
}

// ---- Turn order ---------------------------------------------------------------------------------

// Eleven bubble passes, pass p reaching entry p, swapping only a strictly slower fighter in front:
// ties keep slot order, and a fast fighter far down the list climbs one place a pass, so with
// many standing it acts after slower ones; with few standing every one ends in its place.
TEST_F(BattleTest, TurnOrderIsElevenBubblePassesHighestSpeedFirst) {
    constexpr s32 OUT = -1; // an empty or fallen slot
    struct Case {
        const char* what;
        s32 speeds[BATTLE_SLOTS]; // slot 0: the protagonist's speed attribute
        std::vector<s32> slots;   // the slots of the order's entries
    };
    const Case cases[] = {
        {"twelve: 9 and 11, the fastest, act after the whole slower own side",
         {50, 40, 45, 30, 35, 20, 10, 5, 15, 99, 1, 60},
         {0, 2, 1, 4, 3, 5, 9, 8, 6, 7, 11, 10}},
        {"eleven with ties and one fallen: 9, the fastest, only fifth",
         {55, 10, 80, 10, 55, OUT, 80, 7, 10, 99, 1, 55},
         {2, 6, 0, 4, 9, 1, 3, 8, 11, 7, 10}},
        {"seven: each in its place, fastest first",
         {20, 30, OUT, OUT, OUT, OUT, 10, 50, 40, 45, OUT, 90},
         {11, 7, 9, 8, 1, 0, 6}},
    };
    line_up(E, {0, 1, 2, 3, 4, 5}, {250, 251, 252, 253, 254, 255});
    battle_enter(E);
    std::vector<BattleSlot> twelve(battle_words.battle_slots,
                                   battle_words.battle_slots + BATTLE_SLOTS);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::copy(twelve.begin(), twelve.end(), battle_words.battle_slots);
        player_record.attr[4] = c.speeds[0];
        player_record.equip[0] = 1401 - EQUIP_BASE[0]; // equipment does not count here
        for (s32 s = 0; s < BATTLE_SLOTS; ++s) {
            if (c.speeds[s] == OUT) battle_words.battle_slots[s].character = -1;
            if (s > 0) battle_words.battle_slots[s].speed = c.speeds[s];
        }
        battle_turn_order();
        std::vector<s32> slots;
        for (const TurnEntry& e : battle_words.turn_order) {
            if (e.character == -1) continue;
            slots.push_back(e.slot);
            EXPECT_EQ(e.character, battle_words.battle_slots[e.slot].character)
                << "slot " << e.slot;
            EXPECT_EQ(e.speed, c.speeds[e.slot]) << "slot " << e.slot;
        }
        EXPECT_EQ(slots, c.slots);
        for (size_t i = c.slots.size(); i < size_t(BATTLE_ORDER); ++i)
            EXPECT_EQ(battle_words.turn_order[i].character, -1) << "entry " << i;
    }
}

// A step acts for the slot of its entry's character, the highest slot when the character stands
// in several: with the same generic fighter in slots 6 and 7, slot 7 acts for both of its entries
// and slot 6 only once slot 7 has fallen. The first fighter before the first step is the lowest.
TEST_F(BattleTest, AStepActsForTheHighestSlotOfItsEntrysCharacter) {
    line_up(E, {0}, {250, 250, 251});
    computer_protagonist();
    rt_srand(5);
    battle_enter(E);
    battle_words.battle_slots[6].speed = 90;
    battle_words.battle_slots[7].speed = 5;
    battle_words.battle_slots[8].speed = 1;
    player_record.attr[4] = 50;
    battle_turn_order();
    ASSERT_EQ(battle_words.turn_order[0].slot,
              6); // 250 of slot 6 first, the protagonist, 250 of slot 7, 251
    ASSERT_EQ(battle_words.turn_order[2].slot, 7);
    struct Case {
        const char* what;
        std::vector<s32> fallen;
        s32 slots[5]; // the slot of steps 0..4
    };
    const Case cases[] = {
        {"all standing", {}, {7, 0, 7, 8, BATTLE_NO_SLOT}},
        {"the higher fallen", {7}, {6, 0, 6, 8, BATTLE_NO_SLOT}},
        {"the lower fallen", {6}, {7, 0, 7, 8, BATTLE_NO_SLOT}},
        {"both fallen", {6, 7}, {BATTLE_NO_SLOT, 0, BATTLE_NO_SLOT, 8, BATTLE_NO_SLOT}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (s32 slot : {6, 7}) battle_words.battle_slots[slot].character = 250;
        for (s32 slot : c.fallen) battle_words.battle_slots[slot].character = -1;
        for (s32 step = 0; step < 5; ++step)
            EXPECT_EQ(battle_slot_of_step(step), c.slots[step]) << "step " << step;
    }
    EXPECT_EQ(battle_slot_of_step(-1), BATTLE_NO_SLOT);
    EXPECT_EQ(battle_slot_of_step(13), BATTLE_NO_SLOT);

    // A whole round: the stunned fighters count their lost turns, slot 7 two, slot 6 none.
    for (s32 slot : {6, 7}) battle_words.battle_slots[slot].character = 250;
    battle_turn_order();
    battle_words.battle_step = 0;
    stun_all();
    for (s32 step = 0; step < BATTLE_SLOTS; ++step) ASSERT_EQ(battle_loop_step(), -1);
    EXPECT_EQ(battle_words.battle_slots[6].stunned, 1000);
    EXPECT_EQ(battle_words.battle_slots[7].stunned, 998);
    EXPECT_EQ(battle_words.battle_slots[8].stunned, 999);
    EXPECT_EQ(battle_words.battle_slots[0].stunned, 999);

    // The entry takes the lowest slot of the first entry's character.
    line_up(E, {0}, {250, 250});
    encounters[E].col[ENCOUNTER_SIDE] = encounters[E].col[ENCOUNTER_SIDE + 1] = -1;
    roster[250].speed = 200;
    battle_enter(E);
    ASSERT_EQ(battle_words.turn_order[0].character, 250);
    EXPECT_EQ(battle_words.battle_active_slot, 6);
}

// ---- Round loop ---------------------------------------------------------------------------------

// Runs steps until the battle ends or `cap` steps have passed; returns the result (-1 none).
s32 run_steps(s32 cap, s32* steps = nullptr) {
    s32 r = -1, n = 0;
    while (r == -1 && n < cap) {
        r = battle_loop_step();
        ++n;
    }
    if (steps) *steps = n;
    return r;
}

// The limit is counted down in the encounter record: the next fight of the encounter gets what
// the last one left. A record left at 0 ends its next fight after one round and is left at -1:
// the fight after that has no limit. A fight won before the limit leaves the rounds not fought.
TEST_F(BattleTest, RoundLimitCountsDownInTheRecordFromFightToFight) {
    line_up(E, {0, 1}, {250}, 1);
    computer_protagonist();
    battle_enter(E);
    stun_all();
    battle_words.battle_slots[1].poison = 40;
    const s32 hp = battle_words.battle_slots[1].hp;
    s32 steps = 0;
    EXPECT_EQ(run_steps(100, &steps), BATTLE_TIME_UP);
    EXPECT_EQ(steps, 12);
    EXPECT_EQ(battle_words.battle_slots[1].hp, hp) << "no poison for the last round";
    EXPECT_EQ(encounters[E].round_limit, 0);

    battle_enter(E);
    stun_all();
    EXPECT_EQ(run_steps(100, &steps), BATTLE_TIME_UP);
    EXPECT_EQ(steps, 12) << "the record's 0 ends the next fight after its first round";
    EXPECT_EQ(encounters[E].round_limit, ENCOUNTER_NO_LIMIT);

    battle_enter(E);
    stun_all();
    EXPECT_EQ(run_steps(20 * BATTLE_SLOTS, &steps), -1) << "no limit any more";
    EXPECT_EQ(encounters[E].round_limit, ENCOUNTER_NO_LIMIT);

    // Limit 3, the opponents wiped out in the second round: one round counted, two left.
    encounters[E].round_limit = 3;
    battle_enter(E);
    stun_all();
    EXPECT_EQ(run_steps(BATTLE_SLOTS + 1, &steps), -1);
    battle_words.battle_slots[ENCOUNTER_SIDE].character = -1;
    EXPECT_EQ(run_steps(1), BATTLE_WON);
    EXPECT_EQ(encounters[E].round_limit, 2);
    battle_enter(E);
    stun_all();
    EXPECT_EQ(run_steps(100, &steps), BATTLE_TIME_UP);
    EXPECT_EQ(steps, 2 * BATTLE_SLOTS);
    EXPECT_EQ(encounters[E].round_limit, 0);
}

// A companion that drinks its medicine in the last round before the round limit leaves with the
// healed hp in its roster entry, as the dose has left its bag. The sides stand too far apart for
// a blow (whose copy would hide a missing one at the exit).
TEST_F(BattleTest, RoundLimitExitLeavesTheLastRoundsValuesInTheRoster) {
    line_up(E, {0, 1}, {250}, 1);
    place(E, 0, 11, 11);
    place(E, 1, 10, 11);
    place(E, ENCOUNTER_SIDE, 0, 0);
    computer_protagonist();
    RosterEntry& c = roster[1];
    c.hp_max = 400;
    c.hp = 100; // a quarter: the companion drinks
    c.poison = 0;
    c.bag[0] = {1250, 1}; // heals 300
    for (s32 i = 1; i < ROSTER_BAG_SLOTS; ++i) c.bag[i] = {ROSTER_NO_ITEM, 0};
    const s32 foe_hp = roster[250].hp;
    const s32 hp = player_record.hp;

    EXPECT_EQ(battle_run(E), BATTLE_TIME_UP);
    ASSERT_EQ(roster[250].hp, foe_hp); // no blow was struck
    ASSERT_EQ(player_record.hp, hp);
    EXPECT_EQ(c.bag[0].item, ROSTER_NO_ITEM);
    EXPECT_EQ(c.hp, 400);
}

TEST_F(BattleTest, PoisonAtTheRoundEndCostsHalfAndAKilledCompanionLosesItsEntry) {
    line_up(E, {0, 1, 2}, {250});
    computer_protagonist();
    battle_enter(E);
    stun_all();
    battle_words.battle_slots[1].hp = 3;
    battle_words.battle_slots[1].poison = 7; // costs 3
    battle_words.battle_slots[2].poison = 7;
    const s32 hp2 = battle_words.battle_slots[2].hp;
    player_record.poison = 10;
    const s32 hp0 = player_record.hp;
    EXPECT_EQ(run_steps(12), -1);
    EXPECT_EQ(battle_words.battle_slots[1].character, -1);
    EXPECT_EQ(roster[1].hp, 0);
    EXPECT_EQ(roster[1].poison, 7);
    EXPECT_EQ(battle_words.battle_slots[2].hp, hp2 - 3);
    EXPECT_EQ(roster[2].hp, hp2 - 3);
    EXPECT_EQ(player_record.hp, hp0 - 5);
    for (const TurnEntry& t : battle_words.turn_order) EXPECT_NE(t.slot, 1);
    EXPECT_EQ(battle_words.turn_order[3].character, -1); // three fighters left
    EXPECT_EQ(battle_words.battle_step, 0);
}

TEST_F(BattleTest, FieldEffectEndsWithItsRoundsAndBringsTheBattleMusicBack) {
    line_up(E, {0}, {250});
    computer_protagonist();
    battle_enter(E);
    stun_all();
    battle_words.field_turns = 2;
    battle_words.field_kind = 3;
    battle_words.field_bonus = 9;
    EXPECT_EQ(run_steps(12), -1);
    EXPECT_EQ(battle_words.field_turns, 1);
    EXPECT_EQ(battle_words.field_bonus, 9);
    dialog_transcript_clear();
    EXPECT_EQ(run_steps(12), -1);
    EXPECT_EQ(battle_words.field_turns, 0);
    EXPECT_EQ(battle_words.field_kind, 0);
    EXPECT_EQ(battle_words.field_bonus, 0);
    EXPECT_EQ(count_music(player_record.music_id, 0), 1);
}

TEST_F(BattleTest, StoryFightIsLostWhenTheProtagonistFallsEvenWithCompanionsStanding) {
    for (const s32 e : {149, E}) {
        line_up(e, {0, 1, 2}, {250});
        computer_protagonist();
        battle_enter(e);
        stun_all();
        player_record.hp = 0;
        s32 steps = 0;
        const s32 r = run_steps(5, &steps);
        if (e == 149) {
            EXPECT_EQ(r, BATTLE_LOST);
            EXPECT_EQ(steps, 1);
        } else {
            EXPECT_EQ(r, -1); // an ordinary fight goes on with the companions
        }
    }
}

TEST_F(BattleTest, EveryExitRestoresTheMusicAndClearsTheFlag) {
    struct Case {
        const char* name;
        s32 expected;
    };
    for (const Case c : {Case{"lost", BATTLE_LOST}, Case{"won", BATTLE_WON},
                         Case{"round limit", BATTLE_TIME_UP}}) {
        SCOPED_TRACE(c.name);
        player_record.hp = player_record.hp_max = 1000;
        computer_protagonist();
        if (c.expected == BATTLE_LOST) {
            line_up(E, {}, {250}); // nobody on the own side
        } else if (c.expected == BATTLE_WON) {
            line_up(E, {0}, {});
        } else {
            line_up(E, {0}, {232}, 1);
            roster[232].hp = roster[232].hp_max = 1000000;
        }
        dialog_transcript_clear();
        harness_sound_log_clear();
        EXPECT_EQ(battle_run(E), c.expected);
        EXPECT_EQ(game_run.battle_active, 0);
        EXPECT_EQ(player_record.music_id, TEST_MUSIC_BEFORE);
        EXPECT_EQ(mssw_music_id, TEST_MUSIC_BEFORE);
        EXPECT_EQ(count_music(10001, 1), c.expected == BATTLE_WON ? 1 : 0);
    }
}

TEST_F(BattleTest, WithoutMusicBeforeTheBattleEndsInSilence) {
    mssw_stop_music();
    player_record.music_id = -1;
    line_up(E, {}, {250});
    EXPECT_EQ(battle_run(E), BATTLE_LOST);
    EXPECT_EQ(player_record.music_id, -1);
    EXPECT_EQ(mssw_music_id, -1); // the battle track does not play on
}

TEST_F(BattleTest, BattleMusicByEncounter) {
    line_up(126, {}, {250});
    battle_run(126);
    line_up(E, {}, {250});
    for (u32 seed = 1; seed <= 20; ++seed) {
        rt_srand(seed);
        battle_run(E);
    }
    EXPECT_EQ(count_music(10002, 0), 1);
    EXPECT_GT(count_music(10066, 0), 0);
    EXPECT_GT(count_music(10000, 0), 0);
}

TEST_F(BattleTest, VictoryWaitsForItsTrackToEnd) {
    line_up(E, {0}, {});
    computer_protagonist();
    harness_sound_log_clear();
    EXPECT_EQ(battle_run(E), BATTLE_WON);
    // The track played once, and the battle asked until the sound layer reported it finished.
    u32 victory = 0;
    bool finished = false;
    for (const SoundCall& c : harness_sound_log()) {
        if (c.op == "play" && c.arg == 1) victory = c.handle;
        if (c.op == "status" && victory != 0 && c.handle == victory && c.arg == 1) finished = true;
    }
    EXPECT_NE(victory, 0u);
    EXPECT_TRUE(finished);
}

class BattleNoVictoryTrackTest : public BattleTest {
  protected:
    bool with_victory_track() const override { return false; }
    HarnessConfig harness_settings() const override {
        HarnessConfig c;
        c.budget_ms = 60'000;
        return c;
    }
};

TEST_F(BattleNoVictoryTrackTest, AMissingVictoryTrackDoesNotHoldTheBattle) {
    // The looping battle music stays in the slot; the won exit must not wait for it.
    line_up(E, {0}, {});
    computer_protagonist();
    EXPECT_EQ(battle_run(E), BATTLE_WON);
    EXPECT_EQ(game_run.battle_active, 0);
    EXPECT_EQ(mssw_music_id, TEST_MUSIC_BEFORE);
}

// ---- Whole battles ------------------------------------------------------------------------------

class BattleWholeTest : public BattleTest {
  protected:
    HarnessConfig harness_settings() const override {
        HarnessConfig c;
        c.tick_step_ms = 50; // waits end after a few tick reads
        c.budget_ms = 3'000'000'000ull;
        c.budget_presents = 100'000'000ull;
        return c;
    }
};

// The grid rules at every frame of a battle: each standing fighter on a cell of the grid, off
// the cut corners, and no two on one cell.
void expect_grid_rules() {
    bool taken[GRID][GRID] = {};
    for (s32 slot = 0; slot < BATTLE_SLOTS; ++slot) {
        const BattleSlot& s = battle_words.battle_slots[slot];
        if (s.character == -1) continue;
        s32 col = 0, row = 0;
        ASSERT_EQ(battle_point_cell(s.x, s.y, &col, &row), 0)
            << "slot " << slot << " at " << s.x << "," << s.y;
        EXPECT_FALSE(cell_cut(col, row)) << "slot " << slot << " on " << col << "," << row;
        EXPECT_FALSE(taken[row][col]) << "slot " << slot << " on " << col << "," << row;
        taken[row][col] = true;
    }
}

void expect_sane_after(s32 e, s32 result, const RosterEntry* before, u32 seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed << " encounter " << e);
    EXPECT_GE(player_record.hp, 0);
    EXPECT_LE(player_record.hp, player_record.hp_max);
    EXPECT_GE(player_record.mp, 0);
    EXPECT_GE(player_record.poison, 0);
    EXPECT_LE(player_record.poison, 100);
    for (s32 slot = 1; slot < BATTLE_SLOTS; ++slot) {
        const s32 id = encounters[e].fighter[slot];
        if (id < 0) continue;
        const RosterEntry& r = roster[id];
        EXPECT_GE(r.hp, 0);
        EXPECT_LE(r.hp, r.hp_max);
        EXPECT_GE(r.mp, 0);
        EXPECT_LE(r.mp, r.mp_max);
        EXPECT_GE(r.poison, 0);
        EXPECT_LE(r.poison, 100);
        if (battle_words.battle_slots[slot].character == -1) {
            EXPECT_EQ(r.hp, 0) << "fallen slot " << slot;
        }
        // Whatever ended the battle, the roster holds every standing fighter's last values; a
        // win's reward then widens the mp maximum.
        const BattleSlot& s = battle_words.battle_slots[slot];
        if (s.character != -1) {
            EXPECT_EQ(r.hp, s.hp) << "slot " << slot;
            EXPECT_EQ(r.mp, s.mp) << "slot " << slot;
            EXPECT_EQ(r.poison, s.poison) << "slot " << slot;
            if (result == BATTLE_WON) {
                EXPECT_GE(r.mp_max, s.mp_max) << "slot " << slot;
            } else {
                EXPECT_EQ(r.mp_max, s.mp_max) << "slot " << slot;
            }
        }
        if (result != BATTLE_WON) {
            EXPECT_LE(r.mp_max, std::max(1000, before[id].mp_max));
        }
        EXPECT_GE(s.art, 0);
        EXPECT_LT(s.art, ARTS_COUNT);
    }
    EXPECT_TRUE(battle_protagonist_art_valid() ||
                battle_words.battle_slots[0].art == BATTLE_BARE_ART);
}

// Whole battles of the computer against the computer through `battle_run`. Most get a round
// limit of 400, which a battle is expected never to need; every third one a short limit of 1 to
// 7 rounds, so that the round-limit exit is taken too.
TEST_F(BattleWholeTest, ComputerBattlesEndInRangeOverManySeeds) {
    struct LineUp {
        std::initializer_list<s32> own, opp;
    };
    const LineUp line_ups[] = {
        {{0}, {250}},
        {{0, 39}, {250, 251, 276}},
        {{0, 1, 2}, {60, 61, 62}},
        {{0, 193, 91, 93, 3, 4}, {60, 61, 62, 63, 64, 65}},
    };
    constexpr s32 LONG_LIMIT = 400;
    std::vector<RosterEntry> start(roster, roster + ROSTER_SIZE);
    start[251].art = 139; // arts that poison
    start[62].art = 372;
    s32 results[3] = {};
    harness_on_present([](const u16*, u64) {
        if (game_run.battle_active) expect_grid_rules();
    });
    // 42 seeds meet every combination of the cases below (even or odd, the three line-ups and
    // limits, bare hands every seventh) and four six-against-six battles. MORVANTA_BATTLE_SEEDS
    // runs a longer sweep by hand, e.g. 2000.
    const char* more = std::getenv("MORVANTA_BATTLE_SEEDS");
    const u32 seeds = more && std::atoi(more) > 0 ? u32(std::atoi(more)) : 42;
    for (u32 seed = 1; seed <= seeds; ++seed) {
        // Every tenth battle is six against six; the others are smaller.
        const LineUp& l = line_ups[seed % 10 == 0 ? 3 : seed % 3];
        rt_srand(seed);
        std::copy(start.begin(), start.end(), roster);
        init_player();
        player_record.hp = player_record.hp_max;
        player_record.music_id = TEST_MUSIC_BEFORE;
        computer_protagonist();
        if (seed % 7 == 0) { // a protagonist who knows no art fights bare-handed
            battle_words.art_list = battle_words.art_entry = 0;
        } else {
            const s32 level = s32(seed * 37 % 101);
            player_record.known[2][0] = {50, level, 0};
            player_record.known[2][1] = {52, 100 - level, 0};
            player_record.known[3][0] = {51, level / 2, 0};
            player_record.mp = player_record.mp_max = 300;
            if (seed % 2 == 0) // the techniques: reactions and double strike
                for (s32 t : {0, 1, 2, 3, 4, 6}) player_record.known[10][t] = {t, 0, 0};
        }
        const s32 limit = seed % 3 == 2 ? s32(1 + seed % 7) : LONG_LIMIT;
        line_up(E, l.own, l.opp, limit);
        encounters[E].background = 0; // the full-screen picture costs most of a frame
        const s32 result = battle_run(E);
        ASSERT_GE(result, 0) << "seed " << seed;
        ASSERT_LE(result, 2) << "seed " << seed;
        if (limit == LONG_LIMIT) {
            EXPECT_NE(result, BATTLE_TIME_UP)
                << "seed " << seed << ": no end in " << limit << " rounds";
        }
        results[result] += 1;
        EXPECT_EQ(game_run.battle_active, 0);
        EXPECT_EQ(player_record.music_id, TEST_MUSIC_BEFORE);
        expect_sane_after(E, result, start.data(), seed);
        if (HasFailure()) break;
    }
    harness_on_present(nullptr);
    // Both sides win some, and short limits run out.
    EXPECT_GT(results[BATTLE_LOST], 0);
    EXPECT_GT(results[BATTLE_WON], 0);
    EXPECT_GT(results[BATTLE_TIME_UP], 0);
}

TEST_F(BattleWholeTest, AWonBattleWaitsForTheVictoryAndRewards) {
    // Character 39 (rank 9) at the protagonist's side against two rank-1 fighters.
    line_up(E, {0, 39}, {250, 251});
    computer_protagonist();
    player_record.hp = player_record.hp_max;
    rt_srand(7);
    const s32 attack_before = roster[250].attack;
    ASSERT_EQ(battle_run(E), BATTLE_WON);
    EXPECT_EQ(game_run.battle_active, 0);
    EXPECT_EQ(mssw_music_id, TEST_MUSIC_BEFORE);
    EXPECT_EQ(count_music(10001, 1), 1);
    EXPECT_GT(roster[250].attack, attack_before); // battle_reward grew the fallen opponent
    s32 reward_lines = 0;
    for (const TranscriptEntry& t : dialog_transcript())
        reward_lines += t.kind == TRANSCRIPT_LOG_TEXT && t.text[0] == 438;
    EXPECT_EQ(reward_lines, 1);
}

} // namespace
