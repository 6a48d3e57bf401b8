// The balance tool's core: draws of the endings' fights from one saved protagonist.
#include "tools/balance/balance.h"

#include "battle/battle.h"
#include "battle/battle_policy_turn.h"
#include "battle/battle_run.h"
#include "calendar/companion_picker.h"
#include "calendar/launchers.h"
#include "data/hub_block.h"
#include "engine/math.h"
#include "engine/ring.h"
#include "engine/world_state.h"
#include "game/clock.h"
#include "game/game_run.h"
#include "game/open_world.h"
#include "game/party.h"
#include "game/roster_rules.h"
#include "game/save.h"
#include "scripts/episodes/feud_ground.h"
#include "scripts/episodes/quiz_maze.h"
#include "scripts/kit/episode_kit.h"
#include "scripts/kit/kit.h"
#include "scripts/openworld/ambush.h"
#include "scripts/openworld/day_end.h"
#include "scripts/openworld/duels.h"
#include "scripts/openworld/quest_chain.h"
#include "scripts/openworld/quest_scenes.h"
#include "scripts/openworld/route1_endings.h"
#include "scripts/openworld/route1_epilogue.h"
#include "scripts/openworld/route2_ending.h"
#include "scripts/openworld/route2_opening.h"
#include "scripts/openworld/route2_story.h"
#include "scripts/openworld/route3_story.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <span>
#include <vector>

std::optional<BalanceEnding> balance_ending_named(std::string_view name) {
    for (const BalanceEndingInfo& e : BALANCE_ENDINGS)
        if (name == e.name) return e.ending;
    return std::nullopt;
}

const BalanceEndingInfo& balance_ending_info(BalanceEnding ending) {
    for (const BalanceEndingInfo& e : BALANCE_ENDINGS)
        if (e.ending == ending) return e;
    return BALANCE_ENDINGS[0];
}

std::string balance_endings_table() {
    std::string out;
    for (const BalanceEndingInfo& e : BALANCE_ENDINGS) {
        const char* role = e.role == BalanceRole::Ending         ? "ending"
                           : e.role == BalanceRole::LossEndsGame ? "over"
                           : e.role == BalanceRole::LossGoesOn   ? "on"
                                                                 : "-";
        const char* from = e.morning == BALANCE_LAST_MORNING ? "morning" : "start";
        out += std::string(e.name) + "\t" + std::to_string(e.route) + "\t" + role + "\t" + from +
               "\t" + e.what + "\n";
    }
    return out;
}

BalanceSnapshot balance_snapshot() {
    BalanceSnapshot s;
    s.player = player_record;
    s.roster.assign(std::begin(roster), std::end(roster));
    s.encounters.assign(std::begin(encounters), std::end(encounters));
    s.calendar_turn = hub_block.calendar_turn;
    s.day = world_state.day;
    s.month = world_state.month;
    s.year = world_state.year;
    s.hour = world_state.hour;
    s.minute = world_state.minute;
    s.mood_last_seen = game_run.mood_last_seen;
    return s;
}

void balance_restore(const BalanceSnapshot& s) {
    player_record = s.player;
    std::copy(s.roster.begin(), s.roster.end(), roster);
    std::copy(s.encounters.begin(), s.encounters.end(), encounters);
    world_state.day = u8(s.day);
    world_state.month = u8(s.month);
    world_state.year = u8(s.year);
    world_state.hour = u8(s.hour);
    world_state.minute = u8(s.minute);
    hub_block.calendar_turn = s.calendar_turn;
    game_run.mood_last_seen = s.mood_last_seen;
}

BalanceGrowth balance_growth(const BalanceSnapshot& s, BalanceEnding ending) {
    if (const s32 turn = balance_ending_info(ending).turn; turn > 0)
        return {balance_encounter_steps(s, turn), 0};
    const bool open_world = s.calendar_turn >= OPEN_WORLD_TURN;
    const s32 turns = balance_encounter_steps(s, OPEN_WORLD_TURN);
    const s32 morning = balance_ending_info(ending).morning;
    if (morning == 0) return {turns, 0};
    // Every night from the day of the snapshot to the ending's morning grows the roster once.
    const s32 first_day = open_world ? std::max(s.day, 1) : 1;
    return {turns, std::max(0, morning - first_day)};
}

s32 balance_growth_steps(const BalanceSnapshot& s, BalanceEnding ending) {
    const BalanceGrowth g = balance_growth(s, ending);
    return g.turns + g.nights;
}

namespace {

// The battles of the draw under way, counted by the battle seam.
s32 fights_run = 0, fights_won = 0;
// The battle the count goes through: while the count stands, the battle that stood in the battle
// seam before it (the game's, unless a test put another there), installed with the count.
Seam<s32(s32)> counted_inner{"counted_inner", battle_run};
s32 counted_battle(s32 encounter) {
    static const bool trace = std::getenv("MORVANTA_BALANCE_TRACE") != nullptr;
    const s32 hp_before = player_record.hp, mp_before = player_record.mp;
    // The fighters the battle starts with (the battle clears the slots of the fallen).
    s32 line_up[ENCOUNTER_FIGHTERS];
    if (trace)
        std::copy(std::begin(encounters[encounter].fighter),
                  std::end(encounters[encounter].fighter), line_up);
    const s32 result = counted_inner(encounter);
    fights_run += 1;
    fights_won += result == 1 ? 1 : 0;
    if (trace) {
        // One line per battle: its result, the protagonist's hp and mp before and after, the
        // line-up it started with (own side, then the opponents; 0 is the protagonist) and the hp
        // each opponent still stands with.
        std::printf("  battle %d: result %d, hp %d -> %d of %d, mp %d -> %d; line-up:", encounter,
                    result, hp_before, player_record.hp, player_record.hp_max, mp_before,
                    player_record.mp);
        for (s32 i = 0; i < ENCOUNTER_FIGHTERS; ++i) {
            if (i == ENCOUNTER_SIDE) std::printf(" |");
            if (line_up[i] >= 0) std::printf(" %d", line_up[i]);
        }
        std::printf("; foes standing:");
        for (s32 s = BATTLE_SIDE; s < BATTLE_SLOTS; ++s)
            if (battle_words.battle_slots[s].character != -1)
                std::printf(" %d:%d/%d", battle_words.battle_slots[s].character,
                            battle_words.battle_slots[s].hp, battle_words.battle_slots[s].hp_max);
        std::printf("\n");
    }
    return result;
}

bool play_route3() {
    for (const Route3FightRun& run : route3_fight_runs)
        if (!route3_fights(run.first, run.last)) return false;
    return true;
}

// The contest's final from place 1, as the episode's bouts go: encounter 40 against the one
// ranked behind, then against the first-ranked; the player healed in part, the person in full.
bool contest_bout_won(s32 person) {
    const LineupRow rows[] = {lineup::fighter(LINEUP_FOE_FIRST, person),
                              lineup::place(LINEUP_OWN_FIRST, LINEUP_RANDOM, LINEUP_RANDOM)};
    lineup_write(QUIZ_ENCOUNTER, rows);
    BattleBlock b;
    b.encounter = QUIZ_ENCOUNTER;
    b.heal_part.who = 0;
    b.heal_full.ids[0] = person;
    b.loss = LOSS_ZERO;
    return !battle_lost(battle_block(b), b.loss);
}

bool play_contest_final() {
    const auto places = quiz_rank();
    const auto contestants = quiz_contestants();
    const auto person = [&](size_t k) { return contestants[size_t(places[k].who)].person; };
    return contest_bout_won(person(1)) && contest_bout_won(person(0));
}

// The errand's two fights, without the party; the companion healed with the player.
bool play_errand() {
    constexpr s32 MATE = 204;
    const auto fight = [](s32 encounter, std::initializer_list<s32> band) {
        BattleBlock b;
        b.encounter = encounter;
        b.heal_part = heal_list(0, {MATE});
        b.heal_full = heal_list(-1, band);
        b.loss = LOSS_ZERO;
        return !battle_lost(battle_block(b), b.loss);
    };
    return fight(64, {81, 84, 12, 33, 78}) && fight(65, {51, 87, 89, 67, 108});
}

// The caves' ambushes in the order the maps come (160, 161, 172, 162): each fought beside the two
// companions and followed by the caves' heals (the three ambushers in full, the player and the
// companions in part, and once more after a win).
bool play_city_ambushes() {
    for (const s32 encounter : {36, 37, 38, 39}) {
        BattleBlock b;
        b.encounter = encounter;
        b.heal_full = heal_list(-1, {297, 298, 299});
        b.heal_part = heal_list(0, {150, 152});
        b.loss = LOSS_ZERO;
        if (battle_lost(battle_block(b), b.loss)) return false;
        heal_in_part(b.heal_part);
    }
    return true;
}

// The feud's companions as the launcher's picker leaves them when every person it offers is taken
// (an acquaintance at the regard it asks, none of those it leaves out): the party emptied, then
// the chosen in the acquaintances' order from its second place on, at most four.
void feud_pick_companions() {
    const auto offered = [](s32 p) {
        if (p <= 0 || p >= PLAYER_PEOPLE || player_record.affection[p] < PICKER_MIN_AFFECTION)
            return false;
        const auto left_out = [p](std::span<const s32> ids) {
            return std::find(ids.begin(), ids.end(), p) != ids.end();
        };
        return !left_out(LAUNCH_135_EXCLUDED) && !left_out(PICKER_NEVER);
    };
    std::vector<s32> chosen;
    for (s32 i = 0; i < PLAYER_ACQUAINTANCES && s32(chosen.size()) < PICKER_MAX_CHOSEN; ++i)
        if (offered(player_record.acquaintances[i]))
            chosen.push_back(player_record.acquaintances[i]);
    if (chosen.empty()) return; // the picker offers nobody: the party stays as it is
    std::fill(std::begin(player_record.party), std::end(player_record.party), -1);
    for (size_t k = 0; k < chosen.size() && k + 1 < size_t(PLAYER_PARTY); ++k)
        player_record.party[k + 1] = chosen[k];
}

// The feud's three fights as its episode plays them when the newcomers are taken on: the party
// put into each record before its fight, the protagonist and his party healed in part after 80
// (whatever its result) and after 81 won, nobody after 82; the foes are never healed. A fight
// lost (result 0) ends it; a round limit run out goes on as a win.
bool play_feud() {
    feud_pick_companions();
    const auto fight = [](s32 encounter, const HealList& healed_in_part) {
        feud_party_into(encounter);
        BattleBlock b;
        b.encounter = encounter;
        b.heal_part = healed_in_part;
        b.loss = LOSS_ZERO;
        return !battle_lost(battle_block(b), b.loss);
    };
    if (!fight(80, heal_with_party(0)) || !fight(81, {})) return false;
    heal_in_part(heal_with_party(0));
    return fight(82, {});
}

// Route 2's duel of `encounter`, as its row fights it.
bool play_duel(s32 encounter) {
    for (const DuelRow& d : duel_rows())
        if (d.encounter == encounter) return duel_fight(d);
    return false;
}

// One band of the travel map's ambush, drawn and fought as the ambush's timer does; won when no
// candidate is left to draw (no band comes).
bool play_ambush() {
    const s32 count = ambush_prepare();
    if (count == 0) return true;
    ambush_draw_band(count);
    return ambush_fight() != BATTLE_LOST;
}

// The battle the count goes on to when it is installed now: the one standing in the battle seam
// (the game's or a test's), or, under a count that stands already, the one that count goes on to.
s32 (*battle_under_count())(s32) {
    const auto standing = battle_run_seam.current();
    return standing != counted_battle ? standing : counted_inner.current();
}

// The protagonist's turn played by `who` and the battles counted while it lives; the turn, the
// battle seam and the counted battle stand as before however the ending ends.
struct TurnsPlayedBy {
    SeamInstall<void()> turn;
    SeamInstall<s32(s32)> inner;
    SeamInstall<s32(s32)> run;
    explicit TurnsPlayedBy(BalancePlayer who)
        : turn(battle_protagonist_turn,
               who == BalancePlayer::Policy ? battle_policy_turn : battle_computer_turn),
          inner(counted_inner, battle_under_count()), run(battle_run_seam, counted_battle) {}
    TurnsPlayedBy(const TurnsPlayedBy&) = delete;
    TurnsPlayedBy& operator=(const TurnsPlayedBy&) = delete;
};

} // namespace

bool balance_play(BalanceEnding ending, BalancePlayer who) {
    const TurnsPlayedBy turns(who);
    switch (ending) {
    case BalanceEnding::Route1Trial:
        return trial_fights();
    case BalanceEnding::Route1Series:
        return series_of_single_fights();
    case BalanceEnding::Route1Tournament:
        return final_tournament_bouts();
    case BalanceEnding::Route2Decision:
        route2_decision_party();
        return route2_decisive_fight();
    case BalanceEnding::Route2:
        return route2_ending_fights([](Route2Break) {});
    case BalanceEnding::Route3:
        return play_route3();
    case BalanceEnding::ContestFinal:
        return play_contest_final();
    case BalanceEnding::Errand:
        return play_errand();
    case BalanceEnding::CityAmbushes:
        return play_city_ambushes();
    case BalanceEnding::Feud:
        return play_feud();
    case BalanceEnding::Night131:
        return night_fight();
    case BalanceEnding::Map71Fight140:
        return map71_fight();
    case BalanceEnding::Duel133:
        return play_duel(133);
    case BalanceEnding::Duel134:
        return play_duel(134);
    case BalanceEnding::Duel135:
        return play_duel(135);
    case BalanceEnding::Duel136:
        return play_duel(136);
    case BalanceEnding::Duel137:
        return play_duel(137);
    case BalanceEnding::Duel138:
        return play_duel(138);
    case BalanceEnding::Duel139:
        return play_duel(139);
    case BalanceEnding::Challenge141:
        return challenge_fight();
    case BalanceEnding::Series142:
        return series_fights([] {});
    case BalanceEnding::Map75Fight147:
        return map75_fight();
    case BalanceEnding::Ambush:
        return play_ambush();
    case BalanceEnding::Map110Fight127:
        return map110_fight();
    case BalanceEnding::Map93Fight128:
        return map93_fight();
    case BalanceEnding::Map78Fights129:
        return map78_fights([] {});
    case BalanceEnding::Map93Fight148:
        route2_last_scene_party();
        return last_scene_fight();
    }
    return false;
}

namespace {
// The random numbers of a draw: seeded alike for a seed whatever was played before. Loading an
// image stirs them (the game's own rule), and the images stay cached from one draw to the next, so
// every draw starts with the cache empty: otherwise a draw played after others would miss fewer
// images than the same draw played first, and draw differently.
void seed_draw(u32 seed) {
    ring_reset();
    rand_counter = RAND_COUNTER_START;
    rt_srand(seed);
}
} // namespace

void balance_draw(const BalanceSnapshot& s, BalanceGrowth growth, u32 seed) {
    balance_restore(s);
    seed_draw(seed);
    // The calendar turns end as the game ends them (six days on, so the year-bound characters
    // grow by the year they reach; the roster grown and everybody restored), then each night of
    // the open world grows the roster once.
    for (s32 i = 0; i < growth.turns; ++i) end_of_turn();
    for (s32 i = 0; i < growth.nights; ++i) roster_turn_growth();
}

bool balance_route1_morning_ahead(const BalanceSnapshot& s, BalanceEnding ending) {
    const bool route1 = ending == BalanceEnding::Route1Trial ||
                        ending == BalanceEnding::Route1Series ||
                        ending == BalanceEnding::Route1Tournament;
    return route1 && (s.calendar_turn < OPEN_WORLD_TURN || s.day < BALANCE_LAST_MORNING);
}

BalanceTally balance_run(const BalanceSnapshot& s, BalanceEnding ending, BalancePlayer who,
                         s32 draws, u32 first_seed, s32 growth) {
    BalanceTally t;
    const BalanceGrowth steps = growth >= 0 ? BalanceGrowth{0, growth} : balance_growth(s, ending);
    const bool bags = balance_route1_morning_ahead(s, ending);
    fights_run = fights_won = 0;
    for (s32 k = 0; k < draws; ++k) {
        balance_draw(s, steps, first_seed + u32(k));
        if (bags) route1_ending_bags();
        t.wins += balance_play(ending, who) ? 1 : 0;
        t.draws += 1;
    }
    t.fights = fights_run;
    t.fights_won = fights_won;
    balance_restore(s);
    return t;
}

s32 balance_encounter_steps(const BalanceSnapshot& s, s32 date) {
    return std::max(0, date - std::max(s.calendar_turn, 0));
}

bool balance_play_encounter(s32 encounter, BalancePlayer who, bool party, s32 companion) {
    if (encounter < 0 || encounter >= ENCOUNTER_COUNT) return false;
    const TurnsPlayedBy turns(who);
    if (party && companion >= 0) player_record.party[0] = companion;
    if (party) party_to_battle(encounter);
    heal_full(0);
    for (const s32 f : encounters[encounter].fighter)
        if (f > 0) heal_full(f);
    return battle_run_seam(encounter) == BATTLE_WON;
}

void balance_encounter_draw(const BalanceSnapshot& s, s32 date, u32 seed) {
    balance_draw(s, {balance_encounter_steps(s, date), 0}, seed);
}

BalanceTally balance_run_encounter(const BalanceSnapshot& s, s32 encounter, s32 date,
                                   BalancePlayer who, s32 draws, u32 first_seed, bool party,
                                   s32 companion) {
    BalanceTally t;
    fights_run = fights_won = 0;
    for (s32 k = 0; k < draws; ++k) {
        balance_encounter_draw(s, date, first_seed + u32(k));
        t.wins += balance_play_encounter(encounter, who, party, companion) ? 1 : 0;
        t.draws += 1;
    }
    t.fights = fights_run;
    t.fights_won = fights_won;
    balance_restore(s);
    return t;
}

namespace {
constexpr s32 FIGHTING_ARTS_FIRST = 100, FIGHTING_ARTS_LAST = 449;
constexpr s32 FIXED_ART_ROWS[] = {100, 141, 214, 400};

s32 scaled(s32 value, s32 percent) {
    return s32(s64(value) * percent / 100);
}
} // namespace

void balance_scale_arts(const BalanceArtScales& scales) {
    for (s32 a = FIGHTING_ARTS_FIRST; a <= FIGHTING_ARTS_LAST; ++a) {
        if (std::find(std::begin(FIXED_ART_ROWS), std::end(FIXED_ART_ROWS), a) !=
            std::end(FIXED_ART_ROWS))
            continue;
        ArtEntry& art = arts_table[a];
        if (art.power <= 0) continue; // no art here
        const bool learnable = art.difficulty > 0;
        art.power =
            std::clamp(scaled(art.power, learnable ? scales.learnable_power : scales.roster_power),
                       0, ART_POWER_MAX);
        if (!learnable) continue;
        for (ArtTerm& t : art.bonus)
            if (t.growth >= 0) t.value = scaled(t.value, scales.bonus_weights);
    }
}

void balance_scale_roster_hp(s32 percent) {
    for (s32 c = 1; c < ROSTER_SIZE; ++c) {
        RosterEntry& e = roster[c];
        e.hp_max = std::max(scaled(e.hp_max, percent), 1);
        e.hp = e.hp_max;
    }
}

void balance_win_over(s32 count) {
    for (s32 i = 0; i < count && i < s32(route2_split_fighters.size()); ++i)
        roster[route2_split_fighters[size_t(i)]].presence = 0;
}

std::string balance_load_save(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot open " + path;
    const std::vector<u8> image{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
    if (image.size() != size_t(SAVE_IMAGE_SIZE))
        return path + ": " + std::to_string(image.size()) + " bytes, a save image has " +
               std::to_string(SAVE_IMAGE_SIZE);
    if (const char* fault = save_image_fault(image.data(), image.size()))
        return path + ": not a valid save image (" + fault + ")";
    if (load_image_commit(0, image.data(), image.size()) != 1) return path + ": refused";
    return "";
}
