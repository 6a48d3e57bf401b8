// Maps 10, 80, 140, 200, 240 (the waiting recruits): object_event_1750-1754.
#include "scripts/openworld/recruits.h"

#include "scripts/kit/cells.h"
#include "scripts/kit/script_ids.h"

#include <array>
#include <span>

namespace {
using namespace cell;

constexpr s32 IDLE_REARM = 5;
constexpr s32 IDLE_PAUSE = 50;
constexpr s32 RECRUIT_TALK_CELLS = 12;

// One fighter: its slot, who it is, its idle cycle and its talk. A member of the party (joined by
// another way) is not asked again: it says the line of a fighter not yet won over.
struct RecruitRow {
    SlotId slot;
    PersonId person;
    IdleCycle idle{};
    std::array<Cell, RECRUIT_TALK_CELLS> talk{};
};

constexpr RecruitRow fighter(SlotId slot, PersonId p, FrameId first, FrameId last) {
    const ImageId portrait(1000 + p.v);
    return {.slot = slot,
            .person = p,
            .idle = {.rearm = IDLE_REARM,
                     .start = first.v,
                     .limit = last.v,
                     .step = first.v < 0 ? -2 : 2,
                     .pause = IDLE_PAUSE,
                     .pause_rand = IDLE_PAUSE},
            .talk = {stage(0), when(in_party(p)), N(portrait, 2, 26660_t),
                     orwhen(affection_in(p, RECRUIT_AFFECTION, RECORD_TOP)),
                     N(portrait, 2, 26661_t), choice_at(3, 1000_img, 26662_t, 26663_t), option(0),
                     recruit(p), end(), otherwise(), N(portrait, 2, 26660_t), end()}};
}

// The waiting recruits (slots 1750-1754; persons 38, 83, 84, 51 and 50): each idles and offers the
// join when the regard is high enough.
constexpr RecruitRow FIGHTERS[] = {
    fighter(1750_slot, 38_person, -9220_f, -9242_f), fighter(1751_slot, 83_person, 8284_f, 8300_f),
    fighter(1752_slot, 84_person, 8302_f, 8322_f),   fighter(1753_slot, 51_person, 9200_f, 9218_f),
    fighter(1754_slot, 50_person, 9244_f, 9266_f),
};
constexpr bool talks_valid() {
    for (const RecruitRow& r : FIGHTERS)
        if (!cells_valid(r.talk)) return false;
    return true;
}
static_assert(talks_valid());

void fighter_run(const RecruitRow& r) {
    resident_run(Resident{
        .idle_on = true,
        .idle = r.idle,
        .talk = TalkRow{.turn = TURN_NOBODY,
                        .keep_frame = false,
                        .cells = Checked<Cell>::at_run_time(r.talk)},
    });
}

} // namespace

void recruits_frames(void (*visit)(s32 frame, void* ctx), void* ctx) {
    const FrameVisit v{visit, ctx};
    for (const RecruitRow& r : FIGHTERS) frames_of_cycle(v, r.idle);
}

namespace {
constexpr auto SLOTS = family_slots<FIGHTERS, fighter_run>();
static_assert(slots_distinct(SLOTS));
constexpr SlotRange COMPLETE[] = {{1750, 1754}};
} // namespace

std::span<const ScriptSlot> recruits_slots() {
    return SLOTS;
}

ScriptRegion recruits_region() {
    return {.owner = RECRUITS_OWNER, .slots = recruits_slots, .complete = COMPLETE};
}
