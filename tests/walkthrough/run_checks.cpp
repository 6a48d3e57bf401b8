#include "tests/walkthrough/run_checks.h"

#include "data/hub_block.h"
#include "data/schedule.h"
#include "engine/gisk.h"
#include "engine/shell.h"
#include "engine/world_state.h"
#include "game/player.h"
#include "game/save.h"
#include "platform/harness.h"
#include "platform/platform.h"
#include "tests/support/saved_slot.h"
#include "tests/walkthrough/calendar_parts.h"
#include "tests/walkthrough/eyes.h"
#include "tests/walkthrough/player.h"
#include "tests/walkthrough/town_a_gifts.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace run_checks {

// What was said before the run's first dashboard when it goes on from another run's checkpoint:
// the texts of each transcript entry of the runs before it, in order.
std::vector<std::vector<s32>> heard_before;

namespace {

// The first of the texts not said in this order (others may come between them), or 0: in the
// runs the run goes on from, then in its own. A text of `either` may be said as one of the texts it
// names instead.
s32 first_unsaid(const std::vector<s32>& texts,
                 const std::map<s32, std::vector<s32>>& either = {}) {
    auto it = texts.begin();
    const auto next_said = [&](auto from, auto to) {
        if (it == texts.end()) return;
        const auto in = [&](s32 text) { return std::find(from, to, text) != to; };
        const auto others = either.find(*it);
        if (in(*it) || (others != either.end() &&
                        std::any_of(others->second.begin(), others->second.end(), in)))
            ++it;
    };
    for (const std::vector<s32>& e : heard_before) next_said(e.begin(), e.end());
    for (const TranscriptEntry& e : eyes::heard()) next_said(std::begin(e.text), std::end(e.text));
    return it == texts.end() ? 0 : *it;
}

// 1 when the texts were said in this order (not necessarily next to each other).
bool said_in_order(const std::vector<s32>& texts) {
    return first_unsaid(texts) == 0;
}

bool said(s32 text) {
    return said_in_order({text});
}

// For a failure: which of the texts is the first not said in this order.
std::string missing(const std::vector<s32>& texts) {
    return ": " + std::to_string(first_unsaid(texts)) + " missing";
}

std::string list(const std::set<s32>& s) {
    std::string out;
    for (s32 v : s) {
        if (!out.empty()) out += ' ';
        out += std::to_string(v);
    }
    return out;
}

// Appends the pieces to s in turn. (A text is built so, not by adding a text to a temporary
// string: g++ 12 at -O3 takes that for a copy past any object's size.)
void append(std::string& s, std::initializer_list<std::string_view> pieces) {
    for (const std::string_view piece : pieces) s += piece;
}

} // namespace

// What the opening leaves when it is played as planned: the entry test taken and passed (its
// sound question, board and picture question), the point search found at once, the pass and the
// last turn's lines said, and the main bar with the menus that turn 35 opens.
void check_opening(Outcome& o, const RunEnd& end) {
    const WalkRecord& r = walk_record();
    o.check(end.reached_end && eyes::date() == 36, "the walk did not reach date 36");
    o.check(r.decisions == opening_plan().decisions.size(),
            "made " + std::to_string(r.decisions) + " of the plan's decisions");
    o.check(r.rests == 35, "rested " + std::to_string(r.rests) + " times, not once a turn");
    const std::vector<s32> lines = {11066, 11085, 11030, 11052, 11172,
                                    11187, 11192, 11195, 11196, 15661};
    o.check(said_in_order(lines), "the opening's lines were not said in order (lesson, quiz right, "
                                  "boards, entry test taken and passed, turn 35)" +
                                      missing(lines));
    o.check(!said(11087), "the turn-4 quiz was answered wrongly");
    o.check(said(30954) == false && said(30957) == false, "the point search had wrong hits");
    const std::set<s32> full = {0, 1, 2, 4, 5, 6, 7};
    o.check(r.first_bar != full, "the main bar was full from the first dashboard on");
    o.check(r.bar == full,
            "the main bar at date 36 shows buttons " + list(r.bar) + ", not " + list(full));
}

// A failed entry test ends the game as the closing scene says: the close request posted once,
// no ending program started, the exit code not the ending's.
void check_failed_entry_test(Outcome& o, const RunEnd& end) {
    o.check(end.game_ended, "the game did not end");
    o.check(eyes::date() == 10, "the game ended on date " + std::to_string(eyes::date()));
    const std::vector<s32> lines = {11187, 11203, 11204, 11215};
    o.check(said_in_order(lines),
            "the entry test's failure and closing scene were not said" + missing(lines));
    o.check(!said(11196), "the test was passed");
    const std::vector<u32>& posted = harness_posted_messages();
    o.check(std::count(posted.begin(), posted.end(), u32(WM_CLOSE)) == 1,
            "the close request was not posted once");
    o.check(harness_exec_path().empty(), "the ending program was started");
    o.check(exit_code != 99, "the exit code is the ending's");
}

namespace {

// A value of a saved record: `at` bytes into block `block` of the image (-1 when the file is too
// short).
template <typename T> s32 saved(const std::vector<char>& image, s32 block, size_t at) {
    T v{};
    const size_t from = SAVE_BLOCK_OFFSET[block] + at;
    if (from + sizeof v > image.size()) return -1;
    std::memcpy(&v, image.data() + from, sizeof v);
    return s32(v);
}
constexpr s32 WORLD_BLOCK = 0, PLAYER_BLOCK = 2, HUB_BLOCK = 3;

} // namespace

s32 saved_turn(const std::vector<char>& image) {
    return saved<s32>(image, HUB_BLOCK, offsetof(HubBlock, calendar_turn));
}
s32 saved_field_active(const std::vector<char>& image) {
    return saved<u8>(image, WORLD_BLOCK, offsetof(WorldState, field_active));
}

namespace {

// Whether place `place` of place set `set` has its button on the place bar in a saved image.
bool saved_place_button(const std::vector<char>& image, s32 place, s32 set) {
    return saved<s32>(image, HUB_BLOCK,
                      offsetof(HubBlock, hub_third_avail) +
                          sizeof(s32) * size_t(place * HUB_PLACE_SETS + set)) == 1;
}

// The picture pair test at the home place, taken on the way and passed: its opening, the passed
// lines and never the failed ones; the button of place 1.3 it opens, in the slot-2 file (nothing
// else opens that button before the morning).
void check_picture_pair(Outcome& o, const std::vector<char>& after) {
    const std::vector<s32> lines = {11090, 11108, 11110};
    o.check(said_in_order(lines), "the picture pair test was not taken" + missing(lines));
    o.check(!said(11121), "the picture pair test was failed");
    o.check(saved_place_button(after, 3, 1), "the slot-2 file has place 1.3's button closed");
}

} // namespace

// The dice-morning calendar: the contest master's table played in the morning after turn 65, and
// what the bets left in the saved games around the morning, as the player read them off the
// table: the set-up's file (slot 0) holds the purse he sat down with, the launcher's (slot 2) the
// purse he left with (nothing else of the morning pays or costs money) and the table's counts of
// the bets won and lost in the dice story flags (25 and 26), which no other game writes.
void check_dice_morning(Outcome& o) {
    const DiceSeen& d = walk_record().dice;
    std::printf("the dice table: %d bets won, %d lost, the purse %d -> %d at a stake of %d\n",
                d.won, d.lost, d.purse_first, d.purse_last, d.stake);
    o.check(d.tables == 1 && !d.chips, "the player did not sit at one money dice table");
    o.check(d.won + d.lost > 0, "no bet was placed at the dice table");
    o.check(d.purse_last == d.purse_first + d.stake * (d.won - d.lost),
            "the purse the table showed does not follow from its bets");
    const std::vector<char> start = slot_file(0), after = slot_file(2);
    const size_t money = offsetof(PlayerRecord, money);
    const size_t wins = offsetof(PlayerRecord, story_flags) + 4 * size_t(STORY_DICE_WINS);
    const size_t losses = offsetof(PlayerRecord, story_flags) + 4 * size_t(STORY_DICE_LOSSES);
    o.check(saved<s32>(start, PLAYER_BLOCK, money) == d.purse_first,
            "the slot-0 file holds money " +
                std::to_string(saved<s32>(start, PLAYER_BLOCK, money)) + ", not the " +
                std::to_string(d.purse_first) + " the table showed first");
    o.check(saved<s32>(after, PLAYER_BLOCK, money) == d.purse_last,
            "the slot-2 file holds money " +
                std::to_string(saved<s32>(after, PLAYER_BLOCK, money)) + ", not the " +
                std::to_string(d.purse_last) + " the table showed last");
    o.check(saved<s32>(after, PLAYER_BLOCK, wins) == d.won &&
                saved<s32>(after, PLAYER_BLOCK, losses) == d.lost,
            "the slot-2 file's dice counts are not the table's");
}

// The morning on the home map as planned: the group's bout taken and fought, the visitor met in
// his house, the deadline at 11:00 and the closing scene; the set-up's save (slot 0) holds the
// game at the morning's start, the launcher's (slot 2) the game after it: the turn used, the
// field over, the player back at the dashboard and the set-up's ten persons met. On the way, the
// picture pair test.
void check_episode_221(Outcome& o, const RunEnd& end) {
    const WalkRecord& r = walk_record();
    o.check(end.reached_end && eyes::date() == 66, "the walk did not reach date 66");
    o.check(r.decisions == episode_221_plan().decisions.size(),
            "made " + std::to_string(r.decisions) + " of the plan's decisions");
    const s32 unsaid = first_unsaid(
        {13524, 13536, 13540, 13563, 13567, 13570, 13704, 13706, 59920, 59971, 59972, 59993});
    o.check(unsaid == 0, "the morning's lines (the opening, the leader and the bout, the "
                         "visitor, the deadline, the closing scene, the launcher's last) were "
                         "not said in order: " +
                             std::to_string(unsaid) + " missing");
    // The group's bout, and the closing scene's battle 21 and its last one (29). The protagonist,
    // who has only rested, loses them; whether a turn of his comes before he falls is the draw of
    // the turn order.
    o.check(r.battles >= 3, std::to_string(r.battles) + " battles met");
    std::printf("battles met: %d, the protagonist's turns in them: %d\n", r.battles, r.fight_turns);
    const std::vector<char> start = slot_file(0), after = slot_file(2);
    check_picture_pair(o, after);
    o.check(saved_turn(start) == 65 && saved_field_active(start) == 1,
            "the slot-0 file does not hold the morning's start (turn " +
                std::to_string(saved_turn(start)) + ", field " +
                std::to_string(saved_field_active(start)) + ")");
    o.check(saved_turn(after) == 66,
            "the slot-2 file holds turn " + std::to_string(saved_turn(after)) + ", not 66");
    o.check(saved_field_active(after) == 0, "the slot-2 file is saved inside a field");
    o.check(saved<s32>(after, PLAYER_BLOCK, offsetof(PlayerRecord, area)) == AREA_HUB,
            "the slot-2 file is not saved at the dashboard");
    for (const s32 person : {11, 71, 121, 167, 87, 81, 55, 180, 33, 89}) {
        bool met = false;
        for (s32 i = 0; i < PLAYER_ACQUAINTANCES; ++i)
            met |= saved<s32>(after, PLAYER_BLOCK,
                              offsetof(PlayerRecord, acquaintances) + 4 * size_t(i)) == person;
        o.check(met, "the slot-2 file has not met person " + std::to_string(person));
    }
}

// A calendar run reaches its plan's last date (its dashboard, or the map of the episode it ends
// with) with every decision of the plan made and every map episode's outcome checked (those from
// `from_date` on, when it goes on from that date's checkpoint).
void check_calendar(Outcome& o, const RunEnd& end) {
    const WalkRecord& r = walk_record();
    const Plan& plan = end.plan;
    const bool in_field = plan.stop_date == 0;
    const s32 last = in_field ? plan.stop_in_field_date : plan.stop_date;
    o.check(end.reached_end && eyes::date() == last && eyes::in_field() == in_field,
            "the walk did not reach " +
                std::string(in_field ? "the map episode of date " : "date ") +
                std::to_string(last));
    size_t episodes = 0;
    for (const EpisodeOutcome& e : plan.outcomes)
        episodes += e.date >= end.from_date && e.date < last ? 1 : 0;
    const s32 unsaid = first_unsaid(plan.lines_heard, plan.heard_or);
    o.check(unsaid == 0, "the events' lines of the planned answers were not all said in order: " +
                             std::to_string(unsaid) + " missing");
    o.check(size_t(r.outcomes) == episodes, "checked " + std::to_string(r.outcomes) + " of " +
                                                std::to_string(episodes) + " map episodes");
    o.check(r.decisions == plan.decisions.size(),
            "made " + std::to_string(r.decisions) + " of the plan's " +
                std::to_string(plan.decisions.size()) + " decisions");
    // The route the calendar's end took, in the file the map's save command wrote.
    if (plan.route > 0) {
        const s32 route = eyes::saved_story_flag(MAP_SAVE_SLOT, STORY_ROUTE);
        o.check(route == plan.route, "the slot-1 file holds route " + std::to_string(route) +
                                         ", not " + std::to_string(plan.route));
        const std::vector<char> saved_there = slot_file(MAP_SAVE_SLOT);
        o.check(saved_turn(saved_there) == last && saved_field_active(saved_there) == 1,
                "the slot-1 file is not saved on the map of date " + std::to_string(last));
    }
    // What the turn's start saved on the last date (the slot list's last row).
    const std::vector<char> autosave = slot_file(TURN_START_SLOT);
    std::printf("the autosave of date %d: the senior sister's regard %d\n", eyes::date(),
                saved_affection(autosave, 205));
}

// The companions calendar: the regards its dashboard won, as the game saved on map 188 before the
// friend's call's main scene (slot 1, date 130) and the last turn's start (slot 3) hold them: the
// two partners' (persons 203 and 204) and the friend's (person 71).
void check_companions(Outcome&) {
    const std::vector<char> on_map = slot_file(MAP_SAVE_SLOT);
    const std::vector<char> autosave = slot_file(3);
    for (const s32 person : {203, 204, 71})
        std::printf("person %d's regard: %d on the map of date %d, %d at the start of date %d\n",
                    person, saved_affection(on_map, person), saved_turn(on_map),
                    saved_affection(autosave, person), saved_turn(autosave));
}

// Town A's day of the companions calendar bought a weapon at the arms shop on its way (the
// protagonist held none of it before): the file the day's launcher saved (slot 2) holds it.
void check_arms_shop_weapon(Outcome& o) {
    const std::vector<char> after = slot_file(2);
    s32 held = 0;
    for (s32 i = 0; i < PLAYER_ITEMS; ++i) {
        const size_t at = offsetof(PlayerRecord, inventory) + sizeof(InventoryEntry) * size_t(i);
        if (saved<s32>(after, PLAYER_BLOCK, at + offsetof(InventoryEntry, item)) ==
            town_a_gifts::ARMS_SHOP_WEAPON)
            held += saved<s32>(after, PLAYER_BLOCK, at + offsetof(InventoryEntry, count));
    }
    std::printf("the slot-2 file holds %d of item %d, bought at town A's arms shop\n", held,
                town_a_gifts::ARMS_SHOP_WEAPON);
    o.check(held >= 1, "the slot-2 file does not hold the weapon bought at town A's arms shop");
}

// The helper's village after a draw of the meal outing: the turn's start after it (slot 3) holds
// the person of map 85 kept in the village (story flag 15), the helper's regard with the
// village's 10 on top of the 65 it took, and the place button the fourth answer opens.
void check_village(Outcome& o) {
    const std::vector<char> autosave = slot_file(3);
    const s32 flag = saved_story_flag(autosave, 15), regard = saved_affection(autosave, 83);
    std::printf("the autosave of date %d: story flag 15 %d, the helper's regard %d\n",
                saved_turn(autosave), flag, regard);
    o.check(flag == 1, "the slot-3 file holds story flag 15 at " + std::to_string(flag));
    o.check(regard >= 75, "the slot-3 file holds the helper's regard at " + std::to_string(regard));
    o.check(saved_place_button(autosave, 4, 0), "the slot-3 file has place button [4][0] closed");
}

// The floor tiles were walked to map 91 and the fight there fought beside person 146, which
// chance decides: won, she is answered first (story flag 4 at 2, her talk and the close's first
// answer said); lost, the close says so (flag 4 at 1). The launcher of a journey's episode saves
// nothing, so the flag is read from the autosave of the last turn's start (slot 3), which follows.
void check_floor_tiles(Outcome& o) {
    const std::vector<char> autosave = slot_file(3);
    const s32 flag = saved_story_flag(autosave, 4);
    std::printf("the autosave of date %d: story flag 4 %d (the fight on map 91 %s)\n",
                saved_turn(autosave), flag, flag == 2 ? "won" : "lost");
    o.check(flag == 2 || flag == 1,
            "the slot-3 file holds story flag 4 at " + std::to_string(flag));
    if (flag == 2)
        o.check(said_in_order({56673, 56684, 56689}),
                "the fight was won, yet person 146's talk and the close's first answer were not "
                "said");
    if (flag == 1) o.check(said(56692), "the fight was lost, yet the close did not say so");
}

// Route 2 was offered because no deed redeemed the mark: the open world's save (slot 1) holds
// chivalry at 70 or below (above it the other way is not offered), and the walk ended on route
// 2's first map.
void check_route2(Outcome& o) {
    o.check(eyes::map() == 252, "the walk ended on map " + std::to_string(eyes::map()));
    const std::vector<char> image = slot_file(MAP_SAVE_SLOT);
    const s32 chivalry = saved<s32>(image, PLAYER_BLOCK, offsetof(PlayerRecord, chivalry));
    o.check(chivalry >= 0 && chivalry <= 70,
            "the slot-1 file holds chivalry " + std::to_string(chivalry));
    std::printf("the slot-1 save of the open world: chivalry %d\n", chivalry);
}

// Route 2 was offered and declined: the open world's save (slot 1) holds the mark the gathering
// left (story flag 27 at 1) and chivalry at 70 or below, so the farewell asked (the plan's decision
// of the last turn shows it did), and route 1 was taken.
void check_offer_declined(Outcome& o) {
    const std::vector<char> image = slot_file(MAP_SAVE_SLOT);
    constexpr s32 GATHERING_GIVEN_UP = 27;
    const s32 mark = eyes::saved_story_flag(MAP_SAVE_SLOT, GATHERING_GIVEN_UP);
    const s32 chivalry = saved<s32>(image, PLAYER_BLOCK, offsetof(PlayerRecord, chivalry));
    o.check(mark == 1, "the slot-1 file holds story flag 27 at " + std::to_string(mark));
    o.check(chivalry >= 0 && chivalry <= 70,
            "the slot-1 file holds chivalry " + std::to_string(chivalry));
    std::printf("the slot-1 save of the open world: chivalry %d, the mark %d\n", chivalry, mark);
}

// The camps' quarrel beside person 118 marked the protagonist: the open world's save (slot 1)
// holds the episode's mark (story flag 94 at 1) and not the gathering's (story flag 27), so the
// offer of the way the plan took came from the episode's mark.
void check_marked_by_the_quarrel(Outcome& o) {
    constexpr s32 QUARREL_WON = 94, GATHERING_GIVEN_UP = 27;
    const s32 mark = eyes::saved_story_flag(MAP_SAVE_SLOT, QUARREL_WON);
    const s32 other = eyes::saved_story_flag(MAP_SAVE_SLOT, GATHERING_GIVEN_UP);
    o.check(mark == 1 && other != 1, "the slot-1 file holds story flag 94 at " +
                                         std::to_string(mark) + " and 27 at " +
                                         std::to_string(other));
}

namespace {

// The six relationship marks (story flags) whose pattern chooses the epilogue's last slide, and
// person 200's among them (the visit before turn 231 sets it).
constexpr s32 RELATIONSHIP_MARKS[] = {62, 63, 64, 67, 68, 69};
constexpr s32 MARK_OF_200 = 69;

// The marks a saved game holds, and as a line ("none" when it holds none).
std::vector<s32> marks_held(s32 slot) {
    std::vector<s32> held;
    for (const s32 flag : RELATIONSHIP_MARKS)
        if (eyes::saved_story_flag(slot, flag) != 0) held.push_back(flag);
    return held;
}
std::string marks_text(const std::vector<s32>& marks) {
    std::string out;
    for (const s32 flag : marks)
        out += (out.empty() ? "" : ", ") + std::to_string(flag) +
               (flag == MARK_OF_200 ? " (person 200's)" : "");
    return out.empty() ? "none" : out;
}

} // namespace

// Person 200's visit marked the protagonist, and nothing else did: the open world's save (slot 1)
// holds his mark (story flag 69) as the only one of the six relationship marks.
void check_marked_by_200(Outcome& o) {
    const std::vector<s32> held = marks_held(MAP_SAVE_SLOT);
    o.check(held == std::vector<s32>{MARK_OF_200},
            "person 200's mark: the slot-1 file holds the relationship marks (story flags) " +
                marks_text(held) + ", not person 200's (69) alone");
}

// The camps' quarrel beside person 200 opened with the companion picker: the slot-0 file the
// episode's start wrote (on its map, turn 185) holds the person picked as the party's first
// companion (the picker leaves the party's first place empty and fills the places after it). The
// slot-2 file the launcher wrote after the episode cannot show it: the end of a calendar turn
// empties the party.
void check_party_picked(Outcome& o) {
    constexpr s32 PICKED = 11, EPISODE_TURN = 185;
    const std::vector<char> start = slot_file(0);
    const auto party = [&](s32 k) {
        return saved<s32>(start, PLAYER_BLOCK, offsetof(PlayerRecord, party) + sizeof(s32) * k);
    };
    o.check(saved_turn(start) == EPISODE_TURN && saved_field_active(start) == 1,
            "the slot-0 file does not hold the episode's start (turn " +
                std::to_string(saved_turn(start)) + ")");
    o.check(party(0) == -1 && party(1) == PICKED && party(2) == -1,
            "the slot-0 file holds the party " + std::to_string(party(0)) + ", " +
                std::to_string(party(1)) + ", " + std::to_string(party(2)));
}

// The plain calendar of route 2 looks through the whole character screen on a day of its own.
void check_whole_sheet(Outcome& o) {
    const std::string sheet = walk_record().sheet ? walk_record().sheet->describe() : "";
    o.check(sheet.find("\nacquaintances:") != std::string::npos &&
                sheet.find("\nalbum:") != std::string::npos,
            "the character screen's acquaintances and album pages were not read");
    std::printf("the character screen as read:\n%s\n", sheet.c_str());
}

// The strength calendar: what the character screen showed on the calendar's last turn, and what
// the open world's save (slot 1, turn 235) holds of the protagonist.
void check_strength(Outcome& o) {
    const WalkRecord& r = walk_record();
    o.check(r.sheet.has_value(), "the character screen was not read");
    std::printf("the character screen on the calendar's last turn:\n%s\n",
                r.sheet ? r.sheet->describe().c_str() : "");
    // The battle fights with the weapon list's art of the best level (the first of equal ones):
    // the second art, which the sparring's second lesson taught, is to stand above the first.
    if (r.sheet) {
        const s32 first = r.sheet->known_level(STRENGTH_ART_LIST, STRENGTH_FIRST_ART);
        const s32 second = r.sheet->known_level(STRENGTH_ART_LIST, STRENGTH_SECOND_ART);
        o.check(second > first,
                second < 0 ? std::string("the character screen shows no second art of the weapon "
                                         "list (list 7, id 51)")
                           : "the character screen shows the weapon list's second art at level " +
                                 std::to_string(second) + ", not above the first's " +
                                 std::to_string(first) + ": the battle fights with the first");
    }
    const std::vector<char> image = slot_file(MAP_SAVE_SLOT);
    const auto value = [&image](size_t at) { return saved<s32>(image, PLAYER_BLOCK, at); };
    const auto number = [&value](size_t at) { return std::to_string(value(at)); };
    std::string line;
    append(line, {"the slot-1 save of turn ", std::to_string(saved_turn(image)), ": hp ",
                  number(offsetof(PlayerRecord, hp)), "/", number(offsetof(PlayerRecord, hp_max)),
                  ", mp ", number(offsetof(PlayerRecord, mp)), "/",
                  number(offsetof(PlayerRecord, mp_max)), ", combat level ",
                  number(offsetof(PlayerRecord, combat_level)), ", art variety ",
                  number(offsetof(PlayerRecord, art_variety)), "\nattributes"});
    for (s32 i = 0; i < PLAYER_ATTRS; ++i)
        append(line, {" ", number(offsetof(PlayerRecord, attr) + 4 * size_t(i))});
    line += "\nskills";
    for (s32 i = 0; i < PLAYER_SKILLS; ++i)
        append(line, {" ", std::to_string(i), ":",
                      number(offsetof(PlayerRecord, skill) + 4 * size_t(i))});
    line += "\nequipment";
    for (s32 i = 0; i < PLAYER_EQUIP; ++i) {
        const s32 e = value(offsetof(PlayerRecord, equip) + 4 * size_t(i));
        append(line, {" ", e < 0 ? std::string("-") : std::to_string(EQUIP_BASE[i] + e)});
    }
    // The fighting lists' arts with their levels, and what the bag holds for a fight: the
    // medicines (items 1250..1299) and the equipment (1400..1569: weapons, armour, charms and
    // throwing weapons).
    line += "\narts";
    constexpr s32 FIGHTING_LISTS = 10;
    for (s32 list = 0; list < FIGHTING_LISTS; ++list)
        for (s32 slot = 0; slot < KNOWN_SLOTS; ++slot) {
            const size_t at = offsetof(PlayerRecord, known) +
                              sizeof(KnownEntry) * (size_t(list) * KNOWN_SLOTS + size_t(slot));
            const s32 id = value(at + offsetof(KnownEntry, id));
            if (id < 0) continue;
            append(line, {" ", std::to_string(list), ":", std::to_string(id), "@",
                          number(at + offsetof(KnownEntry, level))});
        }
    std::string medicines, equipment;
    for (s32 i = 0; i < PLAYER_ITEMS; ++i) {
        const size_t at = offsetof(PlayerRecord, inventory) + sizeof(InventoryEntry) * size_t(i);
        const s32 item = value(at + offsetof(InventoryEntry, item));
        std::string held;
        append(held,
               {" ", std::to_string(item), "x", number(at + offsetof(InventoryEntry, count))});
        if (item >= 1250 && item <= 1299) medicines += held;
        if (item >= 1400 && item <= 1569) equipment += held;
    }
    append(line, {"\nmedicines", medicines.empty() ? " none" : medicines});
    append(line, {"\nequipment held", equipment.empty() ? " none" : equipment});
    std::printf("%s\n", line.c_str());
}

namespace {

struct MasteryState {
    std::map<s32, s32> pieces; // the practice list: id -> level
    bool met_challenger = false;
};
MasteryState mastery_state(const std::vector<char>& image) {
    constexpr s32 PRACTICE_LIST = 20, CHALLENGER = 75;
    const auto value = [&image](size_t at) { return saved<s32>(image, PLAYER_BLOCK, at); };
    MasteryState m;
    for (s32 slot = 0; slot < KNOWN_SLOTS; ++slot) {
        const size_t at = offsetof(PlayerRecord, known) +
                          sizeof(KnownEntry) * (size_t(PRACTICE_LIST) * KNOWN_SLOTS + size_t(slot));
        const s32 id = value(at + offsetof(KnownEntry, id));
        if (id >= 0) m.pieces[id] = value(at + offsetof(KnownEntry, level));
    }
    for (s32 i = 0; i < PLAYER_ACQUAINTANCES; ++i)
        m.met_challenger |=
            value(offsetof(PlayerRecord, acquaintances) + 4 * size_t(i)) == CHALLENGER;
    return m;
}

} // namespace

// The mastery calendar: what the episode on map 67 left in the file it handed back with (slot 2):
// the master's piece (entry 50 of the practice list) at its top level, the two pieces the episode
// teaches (51 at the mastered close, 52 with the demonstration) and the challenger (person 75),
// whom the elder's lesson brings among the acquaintances; none of those three in the file the
// start of the calendar's last episode before it wrote (slot 0: the city's, on date 85).
void check_mastery(Outcome& o) {
    constexpr s32 EPISODE_START_SLOT = 0, HANDED_BACK_SLOT = 2;
    const std::vector<char> before_image = slot_file(EPISODE_START_SLOT);
    const std::vector<char> after_image = slot_file(HANDED_BACK_SLOT);
    const MasteryState before = mastery_state(before_image), after = mastery_state(after_image);
    for (const auto& [name, image, m] : {std::tuple{"slot-0", &before_image, &before},
                                         std::tuple{"slot-2", &after_image, &after}}) {
        std::string held;
        for (const auto& [id, level] : m->pieces)
            append(held, {" ", std::to_string(id), "@", std::to_string(level)});
        std::printf("the %s file of date %d: the practice list%s\n", name, saved_turn(*image),
                    held.empty() ? " empty" : held.c_str());
    }
    o.check(!before.pieces.contains(51) && !before.pieces.contains(52) && !before.met_challenger,
            "the slot-0 file already holds what the episode gives");
    o.check(after.pieces.contains(50) && after.pieces.at(50) >= 100,
            "the slot-2 file does not hold the master's piece at its top level");
    o.check(after.pieces.contains(51) && after.pieces.contains(52),
            "the slot-2 file does not hold the two pieces the episode teaches");
    o.check(after.met_challenger, "the slot-2 file has not met the challenger (person 75)");
}

// The caves' ambush lost ends the day in the city at once: the finale that its close at 15:00
// brings (person 234's first line) is never said.
void check_city_ambush(Outcome& o) {
    constexpr s32 FINALE_BEGINS = 33090;
    o.check(!said(FINALE_BEGINS), "the city's finale was said after the caves' ambush was lost");
}

// The city-caves calendar put the fishing contest's prize, the family's item and the trades' end on
// their pedestals of map 161 (the lines of the plan tell that each was won): neither the game saved
// on map 161 before the way they open nor the file the city handed back with (slot 2) holds any.
void check_city_caves(Outcome& o) {
    const auto held = [](const std::vector<char>& image, s32 item) {
        s32 count = 0;
        for (s32 i = 0; i < PLAYER_ITEMS; ++i) {
            const size_t at =
                offsetof(PlayerRecord, inventory) + sizeof(InventoryEntry) * size_t(i);
            if (saved<s32>(image, PLAYER_BLOCK, at + offsetof(InventoryEntry, item)) == item)
                count += saved<s32>(image, PLAYER_BLOCK, at + offsetof(InventoryEntry, count));
        }
        return count;
    };
    const std::vector<char> on_map = slot_file(MAP_SAVE_SLOT), after = slot_file(2);
    for (const s32 item : {2361, 2364, 2365}) {
        o.check(held(on_map, item) == 0,
                "the game saved on map 161 still holds item " + std::to_string(item));
        o.check(held(after, item) == 0, "the slot-2 file still holds item " + std::to_string(item));
    }
}

// The contest entered at once (the senior sister's regard at 80 or more) and won awards title 61:
// the slot-2 file that holds the final won holds it among the earned titles.
void check_contest_won(Outcome& o) {
    constexpr s32 CONTEST_TITLE = 61;
    const std::vector<char> image = slot_file(2);
    bool earned = false;
    for (s32 i = 0; i < PLAYER_TITLES; ++i)
        earned = earned || saved<s32>(image, PLAYER_BLOCK,
                                      offsetof(PlayerRecord, titles) + sizeof(s32) * size_t(i)) ==
                               CONTEST_TITLE;
    o.check(earned, "the slot-2 file holds no title 61");
}

// Route 3 was taken by the deal that the won challenge brings: the map's save before the gate
// (slot 1, on map 94 on date 233) holds the challenge won (story flag 92 at 1) and no route yet,
// and route 3's story took the walk from the open world's first map to map 252.
void check_route3(Outcome& o) {
    o.check(eyes::map() == 252, "the walk ended on map " + std::to_string(eyes::map()));
    const std::vector<char> image = slot_file(MAP_SAVE_SLOT);
    constexpr s32 CHALLENGE_WON = 92;
    o.check(saved_turn(image) == calendar_parts::BAND_DATE && saved_field_active(image) == 1,
            "the slot-1 file is not saved on the map of date " +
                std::to_string(calendar_parts::BAND_DATE));
    o.check(saved_story_flag(image, CHALLENGE_WON) == 1,
            "the slot-1 file holds the challenge's flag at " +
                std::to_string(saved_story_flag(image, CHALLENGE_WON)));
    o.check(saved_story_flag(image, STORY_ROUTE) == 0,
            "the slot-1 file already holds route " +
                std::to_string(saved_story_flag(image, STORY_ROUTE)));
}

// The names of a game directory's saved games: the save index and the slots' files.
std::vector<std::string> save_file_names() {
    std::vector<std::string> names = {SAVE_INDEX_NAME};
    for (s32 slot = 0; slot < SAVE_SLOTS; ++slot) {
        char name[16];
        save_image_name(slot, name);
        names.push_back(name);
    }
    return names;
}

// The saved games of a game directory, by name.
std::map<std::string, std::string> saved_games(const std::filesystem::path& dir) {
    std::map<std::string, std::string> files;
    for (const std::string& name : save_file_names()) {
        std::ifstream in(dir / name, std::ios::binary);
        if (in) files[name].assign(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

// An ending ends the game by itself, as its story says: the exit code, the hand-over to the
// ending program with it (99) or none, the lines on the way, the last screen, and the saved games
// left as they were found (an ending saves nothing).
// The epilogue's skill slides: picture 63500 + n for skill n (10 to 23) at 100, with caption
// 19020 + n in the telling the won tournament's last choice does not pick.
constexpr s32 EPILOGUE_FIRST_SKILL = 10, EPILOGUE_LAST_SKILL = 23, EPILOGUE_SLIDES = 63500,
              EPILOGUE_CAPTIONS = 19020;

void check_ending(Outcome& o, bool game_ended, const Ending& e,
                  const std::map<std::string, std::string>& saves_before,
                  const std::map<std::string, std::string>& saves_after) {
    const WalkRecord& r = walk_record();
    o.check(game_ended, "the game did not end");
    o.check(exit_code == e.exit_code, "the exit code is " + std::to_string(exit_code) + ", not " +
                                          std::to_string(e.exit_code));
    const bool handed_over = harness_exec_path() == "./END.EXE";
    o.check(handed_over == (e.exit_code == 99),
            handed_over ? "the ending program was started" : "the ending program was not started");
    const std::vector<u32>& posted = harness_posted_messages();
    o.check(std::count(posted.begin(), posted.end(), u32(WM_CLOSE)) == 1,
            "the close request was not posted once");
    const s32 unsaid = first_unsaid(e.lines);
    o.check(unsaid == 0,
            "the ending's lines were not said in order: " + std::to_string(unsaid) + " missing");
    s32 picture = e.last_picture, text = e.last_text;
    std::string slide;
    if (!e.marks.empty()) {
        // A slide the marks choose may stand for more than one pattern of them (person 200's
        // alone and all six show the same picture): the marks of the game loaded tell which.
        const std::vector<s32> held = marks_held(MAP_SAVE_SLOT);
        slide = " (the slide of the relationship marks " + marks_text(e.marks) + ")";
        o.check(held == e.marks, "the saved game the epilogue was played from holds the "
                                 "relationship marks " +
                                     marks_text(held) + ", not " + marks_text(e.marks));
    }
    if (picture == EPILOGUE_LAST_SLIDE) {
        // The epilogue shows a slide for each of the skills 10 to 23 at 100, in that order, and
        // (with none of the relationship marks) ends on the last of them; its caption is the
        // slide's of the second telling.
        picture = text = -1;
        for (s32 n = EPILOGUE_FIRST_SKILL; n <= EPILOGUE_LAST_SKILL; ++n)
            if (player_record.skill[n] >= 100) {
                picture = EPILOGUE_SLIDES + n;
                text = EPILOGUE_CAPTIONS + n;
            }
    }
    o.check(r.last_picture == picture && r.last_text == text,
            "the last screen is picture " + std::to_string(r.last_picture) + " with text " +
                std::to_string(r.last_text) + ", not " + std::to_string(picture) + slide +
                " with " + std::to_string(text));
    o.check(eyes::day() >= e.first_day && eyes::day() <= e.last_day,
            "the game ended on day " + std::to_string(eyes::day()) + ", not " +
                (e.first_day == e.last_day ? "" : "from " + std::to_string(e.first_day) + " to ") +
                std::to_string(e.last_day));
    o.check(r.decisions == e.plan.decisions.size(),
            "made " + std::to_string(r.decisions) + " of the plan's " +
                std::to_string(e.plan.decisions.size()) + " decisions");
    o.check(saves_after == saves_before, "the saved games were changed");
    std::printf("the end: exit code %d, %s, day %d, %d battles, last screen %d with text %d\n",
                exit_code, handed_over ? "END.EXE started" : "no hand-over", eyes::day(), r.battles,
                r.last_picture, r.last_text);
}

} // namespace run_checks
