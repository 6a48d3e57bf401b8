// Maps 64, 252 (the ending of route 2): played by object_event_1309.
#include "scripts/openworld/route2_ending.h"

#include "battle/battle.h"
#include "data/roster.h"
#include "engine/world/object.h"
#include "engine/world/staging.h"
#include "engine/world_state.h"
#include "game/player.h"
#include "scripts/kit/cues.h"
#include "scripts/kit/episode_kit.h"
#include "scripts/openworld/duels.h"
#include "scripts/openworld/game_over.h"
#include "scripts/openworld/route1_endings.h"
#include "scripts/openworld/route1_epilogue.h"

#include <algorithm>
#include <vector>

namespace {

// An id outside the roster counts as not fallen, so the range test also keeps -1 from being used
// as an index.
bool fallen(s32 character) {
    return character >= 0 && character < ROSTER_SIZE && roster[character].hp <= 0;
}
// Fills hp and mp back to their maximum, which also brings back a character whose hp had reached
// 0. Ids outside the roster are ignored, and the bag is left as it is.
void restore(s32 character) {
    if (character < 0 || character >= ROSTER_SIZE) return;
    roster[character].hp = roster[character].hp_max;
    roster[character].mp = roster[character].mp_max;
}
// The player's hp and mp live in player_record, so restore() on roster entries does not reach
// them.
void restore_player() {
    player_record.hp = player_record.hp_max;
    player_record.mp = player_record.mp_max;
}

// These three join the allies without a presence test and stand at the head of the list, so they
// come first once the side is taken in list order.
constexpr s32 ALLIES_FIRST[] = {204, 207, 112};

// Appends the ids that `keep` accepts, in list order, after the entries already filled.
template <class List, class Keep>
void fill(Route2Side& side, size_t& n, const List& ids, Keep keep) {
    // The caller keeps n across calls, so a second list continues where the first stopped. Ids
    // that no longer fit are dropped silently; the longest case, 20 foes plus 18 split fighters,
    // fills the 38 entries exactly.
    for (const s32 id : ids)
        if (n < side.size() && keep(id)) side[n++] = id;
}

// Fallen entries stay in the array as -1, so the size of the list says nothing about how many can
// still fight.
s32 side_left(const Route2Side& side) {
    return s32(std::count_if(side.begin(), side.end(), [](s32 id) { return id != -1; }));
}

// Up to `want` entries of the side into fighters first, first + 1, ...: with fewer than six left,
// all of them in list order; otherwise each place by drawing over the whole list until an entry
// not yet drawn comes up.
void side_into_slots(const Route2Side& side, s32 first, s32 want, std::vector<LineupRow>& rows) {
    // With four left and first = 1, want = 5, fighters 1 to 4 are filled and fighter 5 gets no
    // row.
    if (side_left(side) < ROUTE2_DRAW_FROM) {
        s32 slot = first;
        for (const s32 id : side)
            if (id != -1 && slot < first + want) rows.push_back(lineup::fighter(slot++, id));
        return;
    }
    // The draw yields positions in the side, not character ids, hence the lookup when the rows are
    // written. At least six entries are left here and at most six are wanted, so an undrawn one
    // can always be found.
    std::array<s32, ROUTE2_FOE_SLOTS> picked{};
    const s32 n = draw_until_new(
        ROUTE2_SIDE, [&](s32 k) { return side[size_t(k)] != -1; },
        std::span<s32>(picked.data(), size_t(std::min<s32>(want, ROUTE2_FOE_SLOTS))));
    for (s32 j = 0; j < n; ++j) rows.push_back(lineup::fighter(first + j, side[size_t(picked[j])]));
}

// A fight with no heals before or after it; false when lost (result 0).
bool fight_won(s32 encounter) {
    BattleBlock b;
    b.encounter = encounter;
    return !battle_lost(battle_block(b), LOSS_ZERO);
}

// Blanks the entries in place instead of closing the gaps, so the survivors keep their order for
// later bouts.
void drop_fallen(Route2Side& side) {
    for (s32& id : side)
        if (id != -1 && fallen(id)) id = -1;
}

} // namespace

// Presence is read at the moment of the call. For example, -64656 becomes -64658 and 64672 becomes
// 64674 when the character is gone.
s32 route2_spectator_frame(const Route2Spectator& s) {
    if (roster_present(s.character)) return s.frame;
    return s.frame < 0 ? s.frame - 2 : s.frame + 2;
}

// Both split-fighter passes test the same presence with opposite results, so each of the 18 lands
// on exactly one side. Each list has its own counter, and the fill with -1 must come first because
// the entries beyond a counter are read as empty.
Route2Sides route2_sides() {
    Route2Sides s;
    s.allies.fill(-1);
    s.first_wave.fill(-1);
    s.second_wave.fill(-1);
    size_t a = 0, f = 0, w = 0;
    fill(s.allies, a, ALLIES_FIRST, [](s32) { return true; });
    fill(s.allies, a, route2_split_fighters, [](s32 id) { return !roster_present(id); });
    fill(s.first_wave, f, route2_foes, [](s32) { return true; });
    fill(s.first_wave, f, route2_split_fighters, roster_present);
    fill(s.second_wave, w, route2_second_wave, roster_present);
    return s;
}

bool route2_wave_fights(Route2Side& allies, Route2Side& foes, bool first) {
    // The first wave gets no such shortcut: with its list empty, its leader still has to be
    // beaten.
    if (!first && side_left(foes) == 0) return true; // nobody left to attack: no bout
    const auto one_bout = [&allies, &foes, first] {
        // The clearing row comes first, so no fighter of the previous bout stays in a place that
        // this bout leaves empty.
        std::vector<LineupRow> rows{lineup::clear_all(), lineup::fighter(0, 0)};
        side_into_slots(allies, 1, ROUTE2_ALLY_SLOTS, rows);
        // Fewer than six foes means at most five, so they all fit behind the leader in list order.
        // With three left, 232 is fighter 6 and the others are 7 to 9; with none left he stands
        // alone.
        if (first && side_left(foes) < ROUTE2_FOE_SLOTS) {
            rows.push_back(lineup::fighter(LINEUP_FOE_FIRST, ROUTE2_WAVE_LEADER));
            side_into_slots(foes, LINEUP_FOE_FIRST + 1, ROUTE2_FOE_SLOTS - 1, rows);
        } else {
            side_into_slots(foes, LINEUP_FOE_FIRST, ROUTE2_FOE_SLOTS, rows);
        }
        lineup_write(ROUTE2_WAVE_ENCOUNTER, rows);
        if (!fight_won(ROUTE2_WAVE_ENCOUNTER)) return Bout::LOST;
        // The fallen must leave the lists before the result is judged, since the second wave is
        // won by an empty foe list.
        drop_fallen(allies);
        drop_fallen(foes);
        // The leader is in neither list, so his fall is read from the roster. This test precedes
        // the one on the player's hp: a bout that decides the wave counts as won even if the
        // player fell in it.
        const bool won = first ? fallen(ROUTE2_WAVE_LEADER) : side_left(foes) == 0;
        if (won) return Bout::WON;
        return player_record.hp <= 0 ? Bout::LOST : Bout::OPEN;
    };
    // The sum drops whenever someone leaves either list, which is how bouts without progress are
    // told apart. The leader is not counted in it.
    const auto standing = [&allies, &foes] { return side_left(allies) + side_left(foes); };
    return bouts_until_decided(one_bout, standing);
}

void route2_wave(Route2Side& allies, Route2Side& foes, bool first) {
    if (!route2_wave_fights(allies, foes, first)) game_over();
}

// The sides are built once and the same ally list serves both waves, so allies lost in the first
// are missing in the second. Survivors also keep their wounds, as only the player is restored in
// between.
bool route2_ending_fights(const std::function<void(Route2Break)>& between) {
    Route2Sides sides = route2_sides();
    if (!route2_wave_fights(sides.allies, sides.first_wave, true)) return false;
    between(Route2Break::BetweenWaves);
    restore_player();
    if (!route2_wave_fights(sides.allies, sides.second_wave, false)) return false;
    between(Route2Break::AfterWaves);

    restore_player();
    for (const s32 id : ROUTE2_LAST_HELPERS) {
        restore(id);
        // Overwrites whatever the helper carried in the first bag entry; the other entries stay.
        roster[id].bag[0] = {ROUTE2_HELPER_ITEM, ROUTE2_HELPER_COUNT};
    }
    if (!fight_won(ROUTE2_FIRST_SINGLE)) return false;
    between(Route2Break::LastFoes);

    restore_player();
    for (const s32 id : ROUTE2_LAST_RESTORED) restore(id);
    // Fight 152 starts only if 151 was won, and nobody is restored between the two.
    return fight_won(ROUTE2_FIRST_SINGLE + 1) && fight_won(ROUTE2_FIRST_SINGLE + 2);
}

namespace {
using namespace cue;

// Called from ARRIVAL while the screen is faded out, so the spectators already stand in place,
// with frames matching the roster, when map 252 appears.
void place_spectators() {
    for (const Route2Spectator& s : route2_spectators)
        place_object(s.obj, 252, s.x, s.y, route2_spectator_frame(s));
}

constexpr Cue ARRIVAL[] = {
    fade_out_of_scene(),
    map_change(64_map, 310, 314),
    frame(0_obj, -418_f),
    fade_into_scene(),
    say(3, 1000_img, 19553_t),
    say(2, 1207_img, 19554_t),
    fade_out_of_scene(),
    map_change(252_map, 616, 1049),
    frame(0_obj, 420_f),
    call(player_sprites_plain),
    on(2110_obj),
    on(2111_obj),
    on(2112_obj),
    on(2113_obj),
    on(2114_obj),
    on(2115_obj),
    place_on(2110_obj, 252_map, 598, 790, 64840_f),
    place_on(2112_obj, 252_map, 541, 783, 64816_f),
    place_on(2111_obj, 252_map, 675, 794, -64828_f),
    place_on(2114_obj, 252_map, 674, 1046, -64872_f),
    place_on(2115_obj, 252_map, 555, 1041, 10352_f),
    place_on(2283_obj, 252_map, 436, 1014, 64446_f),
    on(2283_obj),
    call(place_spectators),
    fade_into_scene(),
    pan_to(280, 675, 15),
    say(2, 1232_img, 19555_t),
    say(3, 1207_img, 19556_t),
    say(2, 1232_img, 19557_t),
};

// The objects of the first wave's scene are switched off and 2114 is moved before the render, so
// the first picture after the fight already shows the new arrangement.
constexpr Cue BETWEEN_WAVES[] = {
    off(2110_obj),
    off(2111_obj),
    off(2112_obj),
    off(2528_obj),
    off(2529_obj),
    off(2530_obj),
    off(2531_obj),
    place_on(2114_obj, 252_map, 610, 764, 8684_f),
    render(),
    say(2, 1207_img, 19558_t),
    walk(CUE_CAMERA_STAYS, mover(2115_obj, 669, 836, 15)),
    frame(2115_obj, -10352_f),
    say(3, 1204_img, 19559_t),
    say(2, 1207_img, 19560_t),
};

constexpr Cue AFTER_WAVES[] = {
    render(),
    say(2, 1207_img, 19561_t),
    walk(CUE_CAMERA_STAYS, mover(0_obj, 619, 800, 15)),
    say(3, 1000_img, 19562_t),
    say(2, 1207_img, 19563_t),
    say(3, 1000_img, 19564_t),
    say(3, 1207_img, 19565_t),
};

// The four who come for the last fights step in over six steps of 200 ms, the first of them two
// steps late and the second and third one step late.
constexpr CueTrack ARRIVALS[] = {
    track(2532_obj).ks(2, 5).frames(7050_f, -2),
    track(2533_obj).ks(1, 5).frames(7040_f, -2),
    track(2534_obj).ks(1, 5).frames(1476_f, -2),
    track(2535_obj).frames(7020_f, -2),
};
// The four newcomers are switched on before their tracks run, and get their standing frames once
// the steps are done.
constexpr Cue LAST_FOES[] = {
    off(2114_obj),
    off(2115_obj),
    frame(0_obj, 422_f),
    render(),
    say(3, 1000_img, 19566_t),
    say(3, 1000_img, 19567_t),
    say(1, 1231_img, 19568_t),
    on(2532_obj),
    on(2533_obj),
    on(2534_obj),
    on(2535_obj),
    keys(5, 200, ARRIVALS),
    frame(2532_obj, -64838_f),
    frame(2533_obj, 64866_f),
    frame(2534_obj, 64822_f),
    frame(2535_obj, 64862_f),
    say(3, 1000_img, 19569_t),
    say(2, 1231_img, 19570_t),
    say(3, 1000_img, 19571_t),
};

constexpr Cue FAREWELL[] = {
    off(2532_obj),
    off(2533_obj),
    off(2534_obj),
    off(2535_obj),
    on(2536_obj),
    walk(CUE_CAMERA_STAYS, mover(2536_obj, 697, 835, 15)),
    show_frame(2536_obj, -1922_f),
    say(3, 1163_img, 19572_t),
    say(2, 1000_img, 19573_t),
    say(3, 1163_img, 19574_t),
    say(2, 1000_img, 19575_t),
    music(10046, 0),
    fade_to_black(),
};

constexpr s32 CAPTION_PICTURE = ROUTE2_CAPTION_PICTURE;
constexpr s32 CAPTION_TEXT = 19576;

} // namespace

// The scenes between the fights play from inside route2_ending_fights through the callback, so a
// lost fight also skips the scenes after it. The farewell and the caption follow a full win, and
// game_end closes the function, which is declared as never returning.
void ending_route2() {
    cues_run(ARRIVAL);
    const bool won = route2_ending_fights([](Route2Break b) {
        switch (b) {
        case Route2Break::BetweenWaves:
            return cues_run(BETWEEN_WAVES);
        case Route2Break::AfterWaves:
            return cues_run(AFTER_WAVES);
        case Route2Break::LastFoes:
            return cues_run(LAST_FOES);
        }
    });
    if (!won) game_over();
    cues_run(FAREWELL);

    caption_slide(CAPTION_PICTURE, 1500, 534, 84, 600, CAPTION_TEXT);
    fade_out();
    game_end(true);
}

// A new cue list has to be added to this array as well, or its frames are not visited.
void route2_ending_frames(void (*visit)(s32 frame, void* ctx), void* ctx) {
    const FrameVisit v{visit, ctx};
    for (const auto& scene : {std::span<const Cue>(ARRIVAL), std::span<const Cue>(BETWEEN_WAVES),
                              std::span<const Cue>(AFTER_WAVES), std::span<const Cue>(LAST_FOES),
                              std::span<const Cue>(FAREWELL)})
        cues_frames(v, scene);
    // The spectators' frames come from a table instead of a cue list. Both variants are visited
    // whatever the roster says, and the offset must match route2_spectator_frame.
    for (const Route2Spectator& s : route2_spectators) {
        v(s.frame);
        v(s.frame < 0 ? s.frame - 2 : s.frame + 2);
    }
    v(CAPTION_PICTURE);
}
