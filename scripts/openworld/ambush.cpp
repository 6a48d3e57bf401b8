// Maps 0, 4, 20, 30, 34-35, 37, 45, 55, 65, 73, 81, 84, 86 (the ambush and the gathering spots):
// object_event_1830, 1837.
#include "scripts/openworld/ambush.h"

#include "battle/battle.h"
#include "data/battle_tables.h"
#include "data/roster.h"
#include "engine/dialog.h"
#include "engine/world/object.h"
#include "engine/world/staging.h"
#include "engine/world_state.h"
#include "game/clock.h"
#include "game/inventory.h"
#include "game/party.h"
#include "game/player.h"
#include "game/roster_rules.h"
#include "scripts/kit/episode_kit.h"
#include "scripts/kit/script_seams.h"
#include "scripts/openworld/game_over.h"

#include <algorithm>
#include <vector>

namespace {

bool keeper(s32 character) {
    return std::find(ambush_keepers.begin(), ambush_keepers.end(), character) !=
           ambush_keepers.end();
}

void followers_leave() {
    for (const AmbushFollowers& g : ambush_followers) {
        if (roster_present(g.leader)) continue;
        for (s32 f = g.first; f <= g.last; ++f) roster_gone(f);
    }
}

} // namespace

s32 ambush_prepare() {
    followers_leave();
    const LineupRow cleared[] = {lineup::clear_all()};
    lineup_write(AMBUSH_ENCOUNTER, cleared);
    return s32(std::count_if(ambush_candidates.begin(), ambush_candidates.end(), roster_present));
}

void ambush_draw_band(s32 count) {
    const auto eligible = [](s32 k) { return roster_present(ambush_candidates[size_t(k)]); };
    const s32 n = std::min(AMBUSH_BAND_MIN + script_rand(AMBUSH_BAND_DRAW), count);
    std::array<s32, LINEUP_FOE_LAST - LINEUP_FOE_FIRST + 1> picked{};
    // Each place: an entry drawn over the whole list again and again until a present one not yet
    // taken comes up (the band is never larger than the present entries).
    const s32 drawn = draw_until_new(s32(ambush_candidates.size()), eligible,
                                     std::span<s32>(picked.data(), size_t(n)));
    std::vector<LineupRow> band;
    for (s32 j = 0; j < drawn; ++j)
        band.push_back(lineup::fighter(LINEUP_FOE_FIRST + j, ambush_candidates[size_t(picked[j])]));
    lineup_write(AMBUSH_ENCOUNTER, band);
}

s32 ambush_fight() {
    const EncounterRecord& e = encounters[AMBUSH_ENCOUNTER];
    const s32* foe = &e.fighter[LINEUP_FOE_FIRST];
    party_to_battle(AMBUSH_ENCOUNTER);
    clock_advance(AMBUSH_MINUTES);
    heal_in_part(heal_with_party(0));
    heal_in_full(
        heal_list_of(-1, std::span<const s32>(foe, LINEUP_FOE_LAST - LINEUP_FOE_FIRST + 1)));
    return battle_run_seam(AMBUSH_ENCOUNTER);
}

// The ambush on the travel map 73 (timer 2537): now and then, a few times a day at most, a band
// drawn from the roster attacks the party; a loss ends the game.
void object_event_1837() {
    if (!script_on(TRIG_TIMER)) return;
    const s32 self = script_self();
    attr_set(self, ATTR_TIMER, AMBUSH_REARM);
    if (world_state.current_map != AMBUSH_MAP) return;
    if (script_rand(AMBUSH_CHANCE) != AMBUSH_LUCKY) return;
    const s32 today = script_stage(self);
    if (today >= AMBUSH_PER_DAY) return;
    script_set_stage(self, today + 1);

    const s32 count = ambush_prepare();
    if (count == 0) return; // the day's draw is spent

    say_at(self, AMBUSH_LINE);
    ambush_draw_band(count);

    const s32 result = ambush_fight();
    modal_return();
    if (result == BATTLE_LOST) game_over();

    const EncounterRecord& e = encounters[AMBUSH_ENCOUNTER];
    for (s32 j = LINEUP_FOE_FIRST; j <= LINEUP_FOE_LAST; ++j) {
        const s32 id = e.fighter[j];
        if (id >= 0 && !keeper(id)) roster_gone(id);
    }
}

// A gathering spot (figures 2580-2592, one per map): one click gathers a random handful of
// one item, and the spot is spent.
void object_event_1830() {
    if (!script_on(TRIG_CLICK)) return;
    const s32 self = script_self();
    attr_set(self, ATTR_CLICK, 0);
    obj_show_frame(self, GATHERING_USED_FRAME);
    const s32 count = 1 + script_rand(GATHERING_COUNT_DRAW);
    const s32 offset = gathering_offsets[size_t(script_rand(s32(gathering_offsets.size())))];
    inv_add(GATHERING_ITEM_BASE + offset, count);
}

void ambush_frames(void (*visit)(s32 frame, void* ctx), void* ctx) {
    visit(GATHERING_USED_FRAME, ctx);
}

// ---- Slots ----------------------------------------------------------------------------------

namespace {
constexpr ScriptSlot SLOTS[] = {{1830, object_event_1830}, {1837, object_event_1837}};
static_assert(slots_distinct(SLOTS));
constexpr SlotRange COMPLETE[] = {{1830, 1830}, {1837, 1837}};
} // namespace

std::span<const ScriptSlot> ambush_slots() {
    return SLOTS;
}

ScriptRegion ambush_region() {
    return {.owner = AMBUSH_OWNER, .slots = ambush_slots, .complete = COMPLETE};
}
