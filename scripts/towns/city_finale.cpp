// Maps 211, 227 (the city's finale): played by object_event_0685, 0721.
#include "scripts/towns/city_finale.h"

#include "engine/world/object.h"
#include "engine/world_state.h"
#include "game/player.h"
#include "scripts/kit/cues.h"
#include "scripts/kit/episode_kit.h"

#include <span>

namespace {

using namespace cue;

constexpr ObjId ME{0};
constexpr ObjId PERFORMER{CITY_FINALE_PERFORMER};
// The same object as CITY_DIRECTOR_OBJ in city_director.h; the two numbers must stay equal.
constexpr ObjId DIRECTOR{1097};
constexpr MapId STREET{211};
constexpr MapId HALL{227};
constexpr s32 WALK_IN_PIECE = 10061;

constexpr Cue me_says(TextId t) {
    return say(2, 1000_img, t);
}
// The position is a parameter because the greeting in the hall stands at 2 and the host's later
// lines at 3.
constexpr Cue host_says(s32 pos, TextId t) {
    return say(pos, 1234_img, t);
}

// From the call to the greeting in the hall.
constexpr Cue ARRIVAL[] = {
    me_says(25600_t),
    fade_out_of_scene(),
    map_change(STREET, 370, 308),
    present(),
    fade_into_scene(),
    on(PERFORMER), // shown while the player is still on map 211: first seen in the hall
    me_says(25601_t),
    fade_out_of_scene(),
    map_change(HALL, 444, 1194),
    frame(ME, 418_f),
    present(),
    fade_into_scene(),
    music(WALK_IN_PIECE, 0),
    walk(0, mover(ME, 774, 801, 15)),
    walk(0, mover(ME, 947, 710, 15)),
    turn_toward(PERFORMER),
    host_says(2, 33090_t),
    me_says(33091_t),
};

constexpr Cue ANSWER_LONG[] = {me_says(33093_t)};
constexpr Cue ANSWER_SHORT[] = {me_says(33094_t)};
constexpr Cue HOST_ASKS[] = {host_says(3, 33095_t)};
// Follows the host's question only in the long wording; the short one goes straight on to TALK.
constexpr Cue SECOND_LONG[] = {me_says(33096_t), me_says(33097_t)};

// The last cue starts the piece whose length sets how long the performance runs, so it must stay
// at the end, just before `music_frames`.
constexpr Cue TALK[] = {
    me_says(33098_t),      host_says(3, 33099_t), me_says(33100_t),
    pan_to(900, 0, 15),    host_says(3, 33101_t), me_says(33102_t),
    pan_to(1270, 0, 15),   host_says(3, 33103_t), pan_to(627, 510, 15),
    me_says(33104_t),      host_says(3, 33105_t), me_says(33106_t),
    host_says(3, 33107_t), me_says(33108_t),      music(CITY_FINALE_PIECE, 1),
};

// The performer is hidden between the two fades, so the player doesn't see it vanish. Hiding the
// director matters too: it re-arms its timer on every frame, and `close_episode` returns after the
// finale without switching it off.
constexpr Cue FAREWELL[] = {
    me_says(33111_t), host_says(3, 33112_t), me_says(33113_t), fade_out_of_scene(),
    off(PERFORMER),   fade_into_scene(),     me_says(33114_t), off(DIRECTOR),
};

constexpr Cue COMPANIONS_LEAD_IN[] = {
    say(2, 1150_img, 25605_t),
    say(2, 1152_img, 25606_t),
    say(2, 1150_img, 25607_t),
};

// The performance: every 300 ms the performer's frame + 2, wrapping from above 39650 to 39630 (so
// it starts at 39630), while the piece plays; the end is tested between steps.
constexpr MusicFrames PERFORMANCE{.obj = CITY_FINALE_PERFORMER,
                                  .piece = CITY_FINALE_PIECE,
                                  .first = CITY_FINALE_FIRST_FRAME,
                                  .last = CITY_FINALE_LAST_FRAME,
                                  .step = 2,
                                  .ms = CITY_FINALE_STEP_MS};

} // namespace

void city_finale() {
    cues_run(ARRIVAL);
    // The limit itself counts as long: a value of 70 gets ANSWER_LONG and SECOND_LONG, 69 gets
    // ANSWER_SHORT alone.
    const bool long_wording = player_record.attr[CITY_FINALE_GROWTH] >= CITY_FINALE_LONG_FROM;
    cues_run(long_wording ? Checked<Cue>(ANSWER_LONG) : Checked<Cue>(ANSWER_SHORT));
    cues_run(HOST_ASKS);
    if (long_wording) cues_run(SECOND_LONG);
    cues_run(TALK);
    music_frames(PERFORMANCE);
    cues_run(FAREWELL);
    // Set last, once every scene has played; on the trials path `close_episode` leaves it to this
    // line to end the field loop.
    world_state.field_active = 0;
}

// The lead-in is spoken before ARRIVAL's first fade, so on the map where the player already
// stands.
void city_finale_with_companions() {
    cues_run(COMPANIONS_LEAD_IN);
    city_finale();
}

// A new cue list in this file must be added here as well, or its frames are not visited.
void city_finale_frames(void (*visit)(s32 frame, void* ctx), void* ctx) {
    cues_frames(ARRIVAL, visit, ctx);
    // The performance is no cue list, so its frames are counted out here: 39630, 39632 and so on
    // to 39650, eleven in all. The step must match the one in PERFORMANCE.
    for (s32 f = CITY_FINALE_FIRST_FRAME; f <= CITY_FINALE_LAST_FRAME; f += 2) visit(f, ctx);
    // The file's other scenes.
    cues_frames_each(FrameVisit{visit, ctx}, {ANSWER_LONG, ANSWER_SHORT, HOST_ASKS, SECOND_LONG,
                                              TALK, FAREWELL, COMPANIONS_LEAD_IN});
}
