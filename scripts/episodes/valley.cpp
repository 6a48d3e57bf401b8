// Maps 185, 187-189 (the guarded valley; calendar slot 203): object_event_0950-0967.
#include "scripts/episodes/valley.h"

#include "engine/dialog.h"
#include "engine/world/object.h"
#include "engine/world/staging.h"
#include "engine/world_state.h"
#include "game/adjust.h"
#include "game/inventory.h"
#include "game/player.h"
#include "game/roster_rules.h"
#include "scripts/kit/cues.h"
#include "scripts/kit/kit.h"
#include "scripts/kit/script_ids.h"
#include "scripts/kit/script_seams.h"
#include "scripts/kit/zones.h"

#include <array>

namespace {

using namespace cue;

constexpr ObjId PLAYER{0};
constexpr ObjId GATE_GUARD{1803};
constexpr ObjId LEFT_MEMBER{1807};
constexpr ObjId LEADER{1808}; // person 68
constexpr ObjId RIGHT_MEMBER{1809};
constexpr ObjId COMPANION{1810}; // person 71
// This figure also carries the episode's branch in ATTR_VAR_B. The wanderer and adversary scenes
// write it on map 185, and `main_scene` reads it on map 188 to choose which ending plays.
constexpr ObjId P146{VALLEY_BRANCH_OBJ};
constexpr ObjId ADVERSARY{1812};
// The gate zone holds two states of its own: ATTR_BLOCK and its script stage, which `gate_scene`
// switches on. FIGHT_WON changes both together.
constexpr ObjId GATE{1814};
constexpr ObjId MAIN_ZONE{1815};
// FIGHT_WON switches this zone on, so the adversary is met only after the wanderer's fight has
// been won.
constexpr ObjId MEETING_ZONE{1816};
constexpr ObjId VISITOR{999};

constexpr MapId VALLEY{185};
constexpr MapId ENTRANCE{187};
constexpr MapId CAMP{188};
constexpr MapId HOLLOW{189};

// The voices give a speaker's box position and portrait once. `pairs` takes them whole for
// alternating lines, and the helpers below unpack them for single lines, so both kinds of talk
// look alike.
constexpr Voice ME = box(2, 1000_img);
constexpr Voice V71 = box(2, 1071_img);
constexpr Voice V146 = box(2, 1146_img);
constexpr Voice V68 = box(2, 1068_img);

constexpr Cue me(TextId t) {
    return say(ME.position, ImageId(ME.portrait), t);
}
constexpr Cue p71(TextId t) {
    return say(V71.position, ImageId(V71.portrait), t);
}
constexpr Cue p146(TextId t) {
    return say(V146.position, ImageId(V146.portrait), t);
}
constexpr Cue p68(TextId t) {
    return say(V68.position, ImageId(V68.portrait), t);
}

constexpr BattleBlock GATE_FIGHT = battle_healed(23, heal_list(0, {146, 4}));
constexpr BattleBlock LEADER_FIGHT = battle_healed(24, heal_list(0, {146, 68}));
// Used instead of fight 24 when person 71 comes along to the leader; that person is then on the
// heal list too.
constexpr BattleBlock LEADER_FIGHT_WITH_71 = battle_healed(25, heal_list(0, {146, 68, 71}));
constexpr BattleBlock ADVERSARY_FIGHT = battle_healed(26, heal_list(0, {146, 1}));
constexpr BattleBlock WANDERER_FIGHT = battle_healed(27, heal_list(0, {146, 71}));
// The only fight here with LOSS_NONE. Its caller drops the result, so the story goes on the same
// way whether it is won or lost.
constexpr BattleBlock WANDERER_SPAR = battle_healed(28, heal_list(0, {146, 71}), LOSS_NONE);

// A fight whose loss ends the episode: true when it was lost (the outcome stored), so that the
// caller plays nothing more.
bool valley_lost(const BattleBlock& b) {
    // The fight itself runs inside this condition. A won fight leaves here with false and the
    // story flag untouched; a lost one goes on to store VALLEY_LOST before true is returned, so
    // callers must stop on true.
    if (!battle_lost(battle_block(b), b.loss)) return false;
    end_episode(VALLEY_OUTCOME_FLAG, VALLEY_LOST);
    return true;
}

// A change of map onto the player's own place (the scene is reloaded where it stands).
void reload_here() {
    // The scenes run this through `call` between a fade out and a fade in, so the reload is not
    // seen. Map and position are read at that moment, so it works wherever the preceding walk has
    // left the player.
    change_map(attr_get(0, ATTR_MAP), attr_get(0, ATTR_X), attr_get(0, ATTR_Y));
}

// ---- The guards
// ----------------------------------------------------------------------------------

struct GuardRow {
    // One row becomes one slot: `family_slots` binds each row of GUARDS to `guard_run`, so a
    // further guard of this kind needs only a row with an unused slot number.
    SlotId slot;
    TurnFrames frames;
};
constexpr TurnFrames BROAD_GUARD{-37624, 37624, -37622, 37622};
constexpr TurnFrames SPEAR_GUARD{-37620, 37620, -37618, 37618};
// Shared by the guard of slot 953 and by `gate_scene`, so the gate zone turns with the same frames
// as that guard.
constexpr TurnFrames GATE_FRAMES{-37614, 37614, -37612, 37612};
// The guards of map 185 (slots 950-953, 955-956, figures 1800-1806), the gate guard among them: a
// click within reach turns one to the player and refuses the way.
constexpr GuardRow GUARDS[] = {
    {SlotId(950), BROAD_GUARD}, {SlotId(951), SPEAR_GUARD}, {SlotId(952), SPEAR_GUARD},
    {SlotId(953), GATE_FRAMES}, {SlotId(955), SPEAR_GUARD}, {SlotId(956), BROAD_GUARD},
};
constexpr s32 GUARD_REACH = 300;
// Spoken by the guards and also by the gate while its stage is GATE_CLOSED.
constexpr s32 GUARD_REFUSAL = 25610;

void guard_run(const GuardRow& g) {
    // The trigger is tested first, so the distance check with its reach of 300 runs only for a
    // click.
    if (!script_on(TRIG_CLICK) || too_far_guard(GUARD_REACH)) return;
    const s32 self = script_self();
    // The frame must be taken before `turn_to_talk` replaces it; it is put back once the refusal
    // has been spoken, so the guard returns to his former stance.
    const s32 kept = frame_keep(self);
    turn_to_talk(g.frames);
    say_at(self, GUARD_REFUSAL);
    frame_restore(self, kept);
}

// ---- The arrival
// ---------------------------------------------------------------------------------

constexpr Cue ARRIVAL[] = {
    on(COMPANION),
    place_at_player(COMPANION, 37702_f),
    walk(0, mover(PLAYER, 503, 1591, 12), mover(COMPANION, 446, 1550, 12)),
    frame(COMPANION, 37702_f),
    turn_toward(1806_obj),
    p71(56780_t),
    bubble(1806_obj, 56781_t),
    p71(56782_t),
    bubble(1806_obj, 56783_t),
    pairs(56784_t, 56787_t, V71, ME),
    walk_into_player(COMPANION, 5, 0),
};
// ZONE_ONCE makes the arrival a single event: the talk with the guard is not repeated when the
// player crosses the spot again.
constexpr StepZone ARRIVAL_ZONE{.kind = ZONE_ONCE, .cues = ARRIVAL};

// ---- The gate
// ------------------------------------------------------------------------------------

constexpr s32 GATE_CLOSED = 0;
// Set by FIGHT_WON. Until then the gate answers with the guards' refusal, and no fight can start
// there.
constexpr s32 GATE_TO_FIGHT = 1;
constexpr s32 GATE_CHALLENGE = 25612;

// Plays by the stage of the running object, the gate zone. Stage 0 gives the refusal, stage 1 the
// challenge and fight 23; another stage only turns and restores the frame.
void gate_scene() {
    const s32 self = script_self();
    const s32 kept = frame_keep(self);
    turn_to_talk(GATE_FRAMES);
    switch (script_stage(self)) {
    case GATE_CLOSED:
        say_at(self, GUARD_REFUSAL);
        break;
    case GATE_TO_FIGHT:
        say_at(self, GATE_CHALLENGE);
        // This leaves the switch and not the function, so the kept frame is still restored after a
        // lost fight. The gate and its guard then stay active, and no fame is given.
        if (valley_lost(GATE_FIGHT)) break;
        // Both objects have to go: the zone that was walked against, and the guard's figure, which
        // has its own click script in slot 953.
        attr_set(self, ATTR_ACTIVE, 0);
        attr_set(GATE_GUARD.v, ATTR_ACTIVE, 0);
        fame_add(3);
        break;
    default:
        break;
    }
    frame_restore(self, kept);
}
// A blocking zone: walking against it fires it, and it stays.
constexpr StepZone GATE_ZONE{.kind = ZONE_LIVE, .scene = gate_scene};

// ---- The closing talk of the valley -------------------------------------------------------------

constexpr Cue VALLEY_TALK[] = {
    off(GATE_GUARD),
    off(GATE),
    fade_out_of_scene(),
    map_change(HOLLOW, 350, 320),
    place_on(COMPANION, HOLLOW, 436, 283, -37722_f),
    place_on(ADVERSARY, HOLLOW, 391, 264, -37600_f),
    on(COMPANION),
    on(ADVERSARY),
    turn_toward(ADVERSARY),
    show_frame(COMPANION, -37722_f),
    show_frame(ADVERSARY, -37600_f),
    show_frame(P146, 37802_f),
    fade_into_scene(),
    pairs(56900_t, 56907_t, bubble_of(ADVERSARY), ME),
    fade_out_of_scene(),
    map_change(VALLEY, 718, 319),
    move_on(COMPANION, VALLEY, 1023, 608),
    move_on(P146, VALLEY, 1023, 608),
    frame(P146, -37802_f),
    fade_into_scene(),
    walk(0, mover(PLAYER, 812, 243, 10)),
    p146(56910_t),
    walk(CUE_CAMERA_STAYS, mover(P146, 774, 274, 10)),
    turn_toward(P146),
    show_frame(P146, 37802_f),
    pairs(56911_t, 56920_t, ME, V146),
};
// The player stands at (812, 243) when the companions walk back onto him.
constexpr Cue VALLEY_TALK_AFTER_TALK[] = {
    p71(56921_t),
    walk(CUE_CAMERA_STAYS, mover(COMPANION, 858, 274, 10)),
    show_frame(COMPANION, -37702_f),
    me(56922_t),
    p71(56923_t),
    p146(56924_t),
    p71(56925_t),
    me(56926_t),
    p71(56927_t),
    me(56928_t),
    p71(56929_t),
    walk(CUE_CAMERA_STAYS, mover(COMPANION, 812, 243, 5), mover(P146, 812, 243, 5)),
    off(COMPANION),
};
// The shorter close: no talk, and the companion is switched off without walking back. Person 146
// walks onto the player's place but stays active here; `close_branch` switches that figure off
// afterwards.
constexpr Cue VALLEY_TALK_AFTER_LOSS[] = {
    walk(CUE_CAMERA_STAYS, mover(P146, 812, 243, 5)),
    off(COMPANION),
};

// ---- The wanderer
// ----------------------------------------------------------------------------------

constexpr WandererPlace PLACES[] = {
    {.x = 1842, .y = 390, .first = 37640, .last = 37647, .exp = 0},
    {.x = 2358, .y = 587, .first = 37650, .last = 37658, .exp = 1000},
    {.x = 1417, .y = 209, .first = 37660, .last = 37663, .exp = 500},
};
// Taken from the table, so a place added to PLACES joins the round without a change to the timer
// code.
constexpr s32 PLACE_COUNT = s32(std::size(PLACES));
constexpr s32 WANDERER_STEP_REARM = 5;
// The pause after a hop is this value plus a random part from `script_rand(300)`, much longer than
// the 5 between two frames, so the wanderer rests on the first frame of each new place.
constexpr s32 WANDERER_REST = 100;
constexpr s32 WANDERER_REST_RAND = 300;
// Ten times the guards' reach of 300, so the wanderer can be caught by a click from far across the
// map.
constexpr s32 WANDERER_REACH = 3000;
constexpr s32 WANDERER_GROWTH = 25;

// Each timer firing shows one more frame of the current place or hops to the next one. At place 0,
// frame 37646 becomes 37647 with the timer at 5; the next firing would give 37648, past the last
// frame, so the figure moves to (2358, 587), shows 37650 and stores stage 1.
void wanderer_timer(s32 self) {
    s32 place = script_stage(self);
    // The stage is used as an index into PLACES, so a value outside 0 to 2 is taken as place 0
    // before any row is read.
    if (place < 0 || place >= PLACE_COUNT) place = 0;
    // Rearmed before the early return below, so the animation keeps running; a hop overwrites it
    // with the longer rest.
    attr_set(self, ATTR_TIMER, WANDERER_STEP_REARM);
    const s32 frame = obj_get_frame(self) + 1;
    if (frame <= PLACES[place].last) {
        obj_set_frame(self, frame);
        return;
    }
    // The places form a ring: 0, 1, 2 and then 0 again.
    const s32 next = (place + 1) % PLACE_COUNT;
    const WandererPlace& p = PLACES[next];
    attr_set(self, ATTR_X, p.x);
    attr_set(self, ATTR_Y, p.y);
    obj_set_frame(self, p.first);
    // The stage must move along with position and frame. The next firing takes its last frame from
    // it, and `wanderer_caught` takes the experience from it.
    script_set_stage(self, next);
    attr_set(self, ATTR_TIMER, WANDERER_REST + script_rand(WANDERER_REST_RAND));
}

// The whole meeting is played at a fixed spot: wherever the wanderer was caught, the player is
// moved to (1917, 666), and the positions in MEETING_146 are laid out around it.
constexpr Cue CAUGHT[] = {
    me(56788_t), fade_out_of_scene(), wait(200), map_change(VALLEY, 1917, 666), fade_into_scene(),
};
constexpr Cue MEETING_146[] = {
    on(P146),
    on(COMPANION),
    place_on(P146, VALLEY, 2039, 611, -37822_f),
    show_frame(P146, -37822_f),
    place_at_player(COMPANION, 37702_f),
    fade_into_scene(),
    walk(0, mover(COMPANION, 1991, 709, 5)),
    frame(COMPANION, 37702_f),
    turn_toward(P146),
    p71(56790_t),
    me(56791_t),
    p146(56792_t),
    p71(56793_t),
    p146(56794_t),
    walk(0, mover(P146, 1997, 644, 10), mover(COMPANION, 1961, 687, 10)),
    frame(COMPANION, 37852_f),
    frame(P146, -37822_f),
    p71(56795_t),
    p146(56796_t),
    me(56797_t),
    p146(56798_t),
    p71(56800_t),
};
constexpr Cue CHOSE_FIGHT[] = {
    frame(COMPANION, -37702_f),
    turn_toward(COMPANION),
    me(56803_t),
    p71(56804_t),
    p146(56805_t),
    me(56806_t),
    p71(56807_t),
    me(56808_t),
};
// The won fight stores its branch here and does not go through `close_branch`, so the closing talk
// is not played. It also unblocks the gate, readies its fight and switches on the adversary's
// zone, which can still change the branch later.
constexpr Cue FIGHT_WON[] = {
    off(COMPANION),
    me(56810_t),
    walk_into_player(P146, 5, 0),
    attr(GATE, ATTR_BLOCK, 0),
    stage(GATE, GATE_TO_FIGHT),
    attr(P146, ATTR_VAR_B, BRANCH_FIGHT_WON),
    on(MEETING_ZONE),
    off(P146),
};
// Person 146 fades away.
constexpr Cue FADING[] = {frame_run(P146, 37880_f, 37898_f, 300)};
// FADING holds a single cue, so FADING[0] puts the whole fade into the middle of the talk.
constexpr Cue FIGHT_LOST[] = {p71(56970_t), p146(56971_t), FADING[0], me(56972_t), p71(56973_t)};
constexpr Cue CHOSE_TALK[] = {me(56880_t), p146(56881_t)};
constexpr Cue TALK_AFTER_SPAR[] = {
    frame(COMPANION, 37702_f), me(56882_t), p146(56883_t), FADING[0], me(56884_t), p71(56885_t),
};

// The way the branch is left when the closing talk has run.
void close_branch(s32 variant, s32 branch) {
    // The talk runs first because it still shows and moves person 146. Only then is the branch
    // stored and the figure switched off, ready for `main_scene` to place it on map 188.
    ep185_scene(variant);
    attr_set(P146.v, ATTR_VAR_B, branch);
    attr_set(P146.v, ATTR_ACTIVE, 0);
}

// Catching the wanderer leads to one of three branches: fight and win, fight and lose, or talk.
// The choice decides between fight 27 and the spar, and each path stores its branch in person
// 146's figure.
void wanderer_caught(s32 self) {
    cursor_select(0);
    // Read before the scene moves the player, so the reward belongs to the place where the
    // wanderer was caught.
    s32 place = script_stage(self);
    cues_run(CAUGHT);
    // Place 0 has no experience and gives no lesson. Place 1 gives 1000 and place 2 gives 500,
    // each with growth 25; a stage outside the table gives nothing.
    if (place >= 0 && place < PLACE_COUNT && PLACES[place].exp > 0)
        lesson({.growth = WANDERER_GROWTH, .exp = PLACES[place].exp});
    // Done before the choice, so the wanderer is gone whichever branch follows.
    attr_set(self, ATTR_ACTIVE, 0);
    cues_run(MEETING_146);
    const s32 c = choose(2, 1000, 56801, 56802);
    if (c == 0) {
        cues_run(CHOSE_FIGHT);
        // `battle_lost` is used directly and not `valley_lost`, because this defeat does not end
        // the episode: it leads to BRANCH_FIGHT_LOST.
        if (!battle_lost(battle_block(WANDERER_FIGHT), WANDERER_FIGHT.loss)) {
            cues_run(FIGHT_WON);
            return;
        }
        cues_run(FIGHT_LOST);
        close_branch(1, BRANCH_FIGHT_LOST);
    } else if (c == 1) {
        cues_run(CHOSE_TALK);
        // The result is ignored on purpose of the branch: the talk goes on after the spar, and
        // variant 0 plays the longer close with person 71.
        battle_block(WANDERER_SPAR);
        cues_run(TALK_AFTER_SPAR);
        close_branch(0, BRANCH_TALKED);
    }
}

// ---- The meeting with the adversary
// --------------------------------------------------------------

constexpr Cue ADVERSARY_MEETS[] = {
    place_on(ADVERSARY, VALLEY, 812, 248, -37600_f),
    place_at_player(P146, 37802_f),
    on(ADVERSARY),
    on(P146),
    walk(0, mover(PLAYER, 696, 277, 10), mover(P146, 756, 299, 10)),
    turn_toward(ADVERSARY),
    show_frame(ADVERSARY, -37600_f),
    show_frame(P146, 37802_f),
    bubble(ADVERSARY, 56811_t),
    p146(56812_t),
    bubble(ADVERSARY, 56813_t),
    p146(56814_t),
};
constexpr Cue ADVERSARY_BEATEN[] = {
    off(ADVERSARY),
    me(56815_t),
    walk_into_player(P146, 10, 0),
};
// Speaks the same two lines as FIGHT_LOST, but the first comes from the adversary's bubble in
// place of person 71's box.
constexpr Cue ADVERSARY_WINS[] = {
    bubble(ADVERSARY, 56970_t),
    p146(56971_t),
    off(ADVERSARY),
};

// The second test of the won branch. A victory leaves BRANCH_FIGHT_WON in place, as FIGHT_WON
// stored it; a defeat replaces it with BRANCH_FIGHT_LOST, so the player meets the leader as if the
// wanderer's fight had been lost.
void meeting_scene() {
    cues_run(ADVERSARY_MEETS);
    if (!battle_lost(battle_block(ADVERSARY_FIGHT), ADVERSARY_FIGHT.loss)) {
        fame_add(12);
        cues_run(ADVERSARY_BEATEN);
        // The cues have just walked person 146 into the player, so the figure is switched off to
        // complete the joining.
        attr_set(P146.v, ATTR_ACTIVE, 0);
        return;
    }
    cues_run(ADVERSARY_WINS);
    close_branch(1, BRANCH_FIGHT_LOST);
}
// One-shot: the zone hides itself first.
constexpr StepZone MEETING{.kind = ZONE_ONCE, .scene = meeting_scene};

// ---- The main scene on map 188 ------------------------------------------------------------------

// Person 68 comes out; the two members of his group take their frames but stay off.
constexpr Cue LEADER_SHOWN[] = {
    on(LEADER),
    show_frame(LEADER, -37630_f),
    frame(LEFT_MEMBER, -37626_f),
    frame(RIGHT_MEMBER, -37634_f),
};
// Shared by branches 2 and 3. Person 68 can still speak after the figure is off because the line
// uses a box with a portrait and not a bubble over the figure.
constexpr Cue LEADER_BEATEN[] = {
    off(LEADER),   show_frame(P146, -37802_f), turn_toward(P146), p68(56997_t),      me(56998_t),
    p146(56999_t), fade_out_of_scene(),        call(reload_here), fade_into_scene(),
};

// The visit of person 163 on map 188, wherever the player stands.
constexpr Cue VISIT_163[] = {
    place_on(VISITOR, CAMP, 458, 804, 1902_f),
    on(VISITOR),
    show_frame(VISITOR, 1902_f),
    walk(CUE_CAMERA_STAYS, mover(VISITOR, 888, 705, 10)),
    show_frame(PLAYER, -424_f),
    pairs_by_parity(18169_t, 18176_t, box(2, 1163_img), box(3, 1000_img)),
    off(VISITOR),
};

// Branch 1: the wanderer's fight won.
constexpr Cue WON_ARRIVES[] = {
    place_at_player(P146, 37802_f),
    on(P146),
    walk(0, mover(PLAYER, 971, 545, 5), mover(P146, 1071, 587, 5)),
    show_frame(P146, 37802_f),
    turn_toward(LEADER),
    pairs(56820_t, 56823_t, ME, V146),
};
constexpr Cue WON_LEADER_SPEAKS[] = {
    p68(56824_t), me(56825_t),   p68(56826_t), p146(56827_t),
    p68(56828_t), p146(56829_t), p68(56830_t),
};
// Has the same course as LEADER_BEATEN with its own lines, and adds the talk with person 146 that
// leads up to the choice in `branch_fight_won`.
constexpr Cue WON_AFTER[] = {
    off(LEADER),         show_frame(P146, -37802_f),
    turn_toward(P146),   p68(56831_t),
    me(56832_t),         p146(56833_t),
    fade_out_of_scene(), call(reload_here),
    fade_into_scene(),   pairs(56840_t, 56844_t, V146, ME),
};
// Passes through two maps. The figures are placed on the valley map while the screen is dark,
// before the player follows; after the adversary's lines, person 146 and the player go on to map
// 187, where the scene ends.
constexpr Cue WON_ESCORT[] = {
    me(56850_t),
    p146(56851_t),
    fade_out_of_scene(),
    place_on(P146, VALLEY, 1782, 812, 37802_f),
    place_on(COMPANION, VALLEY, 1885, 757, -37722_f),
    place_on(ADVERSARY, VALLEY, 1829, 719, -37600_f),
    on(P146),
    on(COMPANION),
    on(ADVERSARY),
    map_change(VALLEY, 1723, 773),
    turn_toward(ADVERSARY),
    show_frame(COMPANION, -37722_f),
    show_frame(P146, 37802_f),
    show_frame(ADVERSARY, -37600_f),
    fade_into_scene(),
    me(56852_t),
    bubble(ADVERSARY, 56853_t),
    me(56854_t),
    bubble(ADVERSARY, 56855_t),
    fade_out_of_scene(),
    move_on(P146, ENTRANCE, 344, 716),
    map_change(ENTRANCE, 444, 637),
    turn_toward(P146),
    show_frame(P146, 37802_f),
    fade_into_scene(),
    pairs(56860_t, 56865_t, box(1, 1146_img), box(1, 1000_img)),
};
constexpr Cue WON_PARTED[] = {me(56870_t), p146(56871_t), me(56872_t)};

// Branches 2 and 3: person 146 goes ahead to person 68.
constexpr Cue TO_THE_LEADER[] = {
    turn_toward(P146),
    pairs(56980_t, 56986_t, V146, ME),
    walk(P146.v, mover(P146, 1071, 587, 10)),
    show_frame(P146, 37802_f),
    p146(56990_t),
    on(LEADER),
    show_frame(LEADER, -37630_f),
    frame(LEFT_MEMBER, -37626_f),
    frame(RIGHT_MEMBER, -37634_f),
    bubble(MAIN_ZONE, 56991_t),
    p146(56992_t),
    bubble(MAIN_ZONE, 56993_t),
    p146(56994_t),
    bubble(MAIN_ZONE, 56995_t),
};
// Leaves the player at (778, 659) and person 146 at (892, 691). TALKED_ARRIVE ends on the same two
// places, so TO_THE_LEADER can follow either.
constexpr Cue LOST_ARRIVES[] = {
    place_at_player(P146, -37802_f),
    on(P146),
    walk(0, mover(PLAYER, 778, 659, 10), mover(P146, 892, 691, 10)),
    show_frame(P146, -37802_f),
};
// Brings the player to (971, 545), the spot used in all three branches before the leader's fight.
// PARTING relies on it when person 146 walks up to (999, 546), right beside the player.
constexpr Cue LOST_STEPS_UP[] = {
    walk(0, mover(PLAYER, 971, 545, 10)),
    me(56996_t),
};
constexpr Cue TALKED_ARRIVE[] = {
    place_at_player(P146, -37802_f),
    place_at_player(COMPANION, 37722_f),
    on(P146),
    on(COMPANION),
    walk(0, mover(PLAYER, 778, 659, 10), mover(P146, 892, 691, 10), mover(COMPANION, 844, 637, 10)),
    show_frame(COMPANION, 37722_f),
    show_frame(P146, -37802_f),
};
// The companion steps up with the player here, which fits the fight that follows, the one with
// person 71 on its heal list.
constexpr Cue TALKED_STEP_UP[] = {
    walk(0, mover(PLAYER, 971, 545, 10), mover(COMPANION, 990, 595, 10)),
    show_frame(COMPANION, 37702_f),
    turn_toward(LEADER),
    me(56996_t),
    fade_out_of_scene(),
};
// Runs between LEADER_BEATEN and PARTING. The companion must be gone by then, since PARTING is a
// talk between person 146 and the player alone; the reload under the fade redraws the scene
// without that figure.
constexpr Cue TALKED_COMPANION_LEAVES[] = {
    show_frame(P146, -37822_f),
    turn_toward(COMPANION),
    me(56953_t),
    p71(56954_t),
    me(56955_t),
    p71(56956_t),
    me(56957_t),
    p146(56958_t),
    off(COMPANION),
    fade_out_of_scene(),
    call(reload_here),
    fade_into_scene(),
    show_frame(P146, -37802_f),
    turn_toward(P146),
};
constexpr Cue PARTING[] = {
    pairs(57000_t, 57003_t, V146, ME),
    walk(0, mover(P146, 999, 546, 10)),
    frame_run(P146, -37860_f, -37876_f, 300),
    me(57004_t),
    me(57005_t),
};

void store_flag(s32 flag, s32 value) {
    // Sets the flag without ending the episode, so scenes can still play with the new value before
    // `end_episode` is called.
    player_record.story_flags[flag] = value;
}

// The close of branches 2 and 3 after the parting; the companion's affection differs.
void parted(s32 affection_71, s32 chivalry) {
    // After the lost fight person 71's affection falls by 20 and chivalry rises by 10; after the
    // talk both rise by 20. Person 146 gains 50 either way.
    affection_add(146, 50);
    affection_add(71, affection_71);
    chivalry_add(chivalry);
    // The outcome is already stored while the visit plays; `end_episode` is given the same value
    // once all rewards are in.
    store_flag(VALLEY_OUTCOME_FLAG, VALLEY_WON);
    cues_run(VISIT_163);
    store_flag(VALLEY_SIDE_FLAG, 1);
    fame_add(30);
    album_add(13);
    end_episode(VALLEY_OUTCOME_FLAG, VALLEY_WON);
}

// The only branch with a choice after the leader's fight. Choice 0 escorts person 146 to map 187
// and ends with VALLEY_WON; choice 1 parts at once and ends with VALLEY_OTHER_END.
void branch_fight_won() {
    cues_run(WON_ARRIVES);
    cues_run(LEADER_SHOWN);
    cues_run(WON_LEADER_SPEAKS);
    // On a lost fight the outcome is already stored, so nothing more may play and no fame is
    // given.
    if (valley_lost(LEADER_FIGHT)) return;
    fame_add(10);
    cues_run(WON_AFTER);
    const s32 c = choose(2, 1000, 56845, 56846);
    if (c == 0) {
        cues_run(WON_ESCORT);
        // With the 10 fame for the fight, this end brings 40 fame in all. Person 71 loses 15
        // affection, against 50 in the other end.
        affection_add(146, 50);
        affection_add(71, -15);
        chivalry_add(10);
        store_flag(VALLEY_OUTCOME_FLAG, VALLEY_WON);
        store_flag(VALLEY_SIDE_FLAG, 1);
        // The player is on map 187 while person 163 walks on map 188; the talk follows all the
        // same.
        cues_run(VISIT_163);
        // The call returns to this script, so the fame and the album entry below are still given.
        end_episode(VALLEY_OUTCOME_FLAG, VALLEY_WON);
        fame_add(30);
        album_add(13);
    } else if (c == 1) {
        cues_run(WON_PARTED);
        // This end has no visit and no fame beyond the 10 for the fight, and it costs 30 chivalry.
        // The side flag and the album entry are given as in the other end.
        affection_add(146, 50);
        store_flag(VALLEY_SIDE_FLAG, 1);
        affection_add(71, -50);
        chivalry_add(-30);
        store_flag(VALLEY_OUTCOME_FLAG, VALLEY_OTHER_END);
        album_add(13);
        known_add(0, 51);
        end_episode(VALLEY_OUTCOME_FLAG, VALLEY_OTHER_END);
    }
}

// Person 146 speaks with the leader before the player steps up. The order of the cue tables
// matters, as each starts from the places where the one before left the figures.
void branch_fight_lost() {
    cues_run(LOST_ARRIVES);
    cues_run(TO_THE_LEADER);
    cues_run(LOST_STEPS_UP);
    if (valley_lost(LEADER_FIGHT)) return;
    fame_add(10);
    cues_run(LEADER_BEATEN);
    cues_run(PARTING);
    parted(-20, 10);
}

void branch_talked() {
    cues_run(TALKED_ARRIVE);
    cues_run(TO_THE_LEADER);
    cues_run(TALKED_STEP_UP);
    if (valley_lost(LEADER_FIGHT_WITH_71)) return;
    // With the 30 from `parted` this branch brings 39 fame, where the lost-fight branch brings 40.
    fame_add(9);
    cues_run(LEADER_BEATEN);
    cues_run(TALKED_COMPANION_LEAVES);
    cues_run(PARTING);
    parted(20, 20);
}

void main_scene() {
    // The value comes from person 146's figure, written earlier on map 185. If it is none of the
    // three branches, the zone plays nothing.
    switch (attr_get(P146.v, ATTR_VAR_B)) {
    case BRANCH_FIGHT_WON:
        branch_fight_won();
        break;
    case BRANCH_FIGHT_LOST:
        branch_fight_lost();
        break;
    case BRANCH_TALKED:
        branch_talked();
        break;
    default:
        break;
    }
}

} // namespace

// The view points at a constant table that lives as long as the program, so callers may keep it.
std::span<const WandererPlace> valley_wanderer_places() {
    return PLACES;
}

// Plays the shared part first, which ends with the player at (812, 243), and then one of two
// closes. Variant 0 is the close after the talk; every other value takes the close after a loss.
void ep185_scene(s32 variant) {
    cues_run(VALLEY_TALK);
    if (variant == 0) {
        cues_run(VALLEY_TALK_AFTER_TALK);
    } else {
        cues_run(VALLEY_TALK_AFTER_LOSS);
    }
}

// ---- Scripts
// -------------------------------------------------------------------------------------

// The arrival zone of map 185 (zone 1813).
void object_event_0963() {
    step_zone(ARRIVAL_ZONE);
}
// The gate zone of map 185 (zone 1814).
void object_event_0964() {
    step_zone(GATE_ZONE);
}
// The main scene zone of map 188 (zone 1815).
void object_event_0965() {
    // Calls the scene directly and not through a step zone row, so what happens here rests on the
    // stored branch alone.
    main_scene();
}
// The meeting zone of map 185 (zone 1816): the adversary.
void object_event_0966() {
    step_zone(MEETING);
}
// The wanderer of map 185 (figure 1817): walks on its timer, a click within reach catches it.
void object_event_0967() {
    const s32 self = script_self();
    if (script_on(TRIG_TIMER)) wanderer_timer(self);
    // The distance check comes second, so a timer firing never reaches it.
    if (script_on(TRIG_CLICK) && !too_far_guard(WANDERER_REACH)) wanderer_caught(self);
}

namespace {

// Figures of the scene set-up that the scenes only show, move and animate.
void object_event_0954() {}
void object_event_0957() {}
void object_event_0958() {}
void object_event_0959() {}
void object_event_0960() {}
void object_event_0961() {}
void object_event_0962() {}
// These empty scripts fill the numbers that neither the guards nor the five scenes use, so those
// figures have a registered slot too.
constexpr std::array<ScriptSlot, 7> INERT{{{954, object_event_0954},
                                           {957, object_event_0957},
                                           {958, object_event_0958},
                                           {959, object_event_0959},
                                           {960, object_event_0960},
                                           {961, object_event_0961},
                                           {962, object_event_0962}}};

// Six guard slots, five scene slots and seven empty ones make 18 entries, one for each number from
// 950 to 967.
constexpr auto SLOTS = join_slots(family_slots<GUARDS, guard_run>(),
                                  std::array<ScriptSlot, 5>{{{963, object_event_0963},
                                                             {964, object_event_0964},
                                                             {965, object_event_0965},
                                                             {966, object_event_0966},
                                                             {967, object_event_0967}}},
                                  INERT);
// A slot number entered twice stops the build here, before two scripts can claim the same slot.
static_assert(slots_distinct(SLOTS));
constexpr SlotRange COMPLETE[] = {{950, 967}};

} // namespace

// Gathers frames from three sources: the guards' turns, the wanderer's places and the cue tables.
// A frame can be visited more than once, as 37702 is used in several scenes, so the visitor must
// accept repeats.
void valley_frames(void (*visit)(s32 frame, void* ctx), void* ctx) {
    const FrameVisit v{visit, ctx};
    for (const GuardRow& g : GUARDS) frames_of_turn(v, g.frames);
    // The wanderer's frames are counted up by the timer and named in no cue, so each range is
    // walked here with both ends included: 37640 to 37647 gives eight visits.
    for (const WandererPlace& p : PLACES)
        for (s32 f = p.first; f <= p.last; ++f) v(f);
    // A new cue table has to be added to this list or to the one below, or the frames it shows are
    // not reported.
    for (const std::span<const Cue> scene : {std::span<const Cue>(ARRIVAL),
                                             std::span<const Cue>(VALLEY_TALK),
                                             std::span<const Cue>(VALLEY_TALK_AFTER_TALK),
                                             std::span<const Cue>(MEETING_146),
                                             std::span<const Cue>(CHOSE_FIGHT),
                                             std::span<const Cue>(FADING),
                                             std::span<const Cue>(TALK_AFTER_SPAR),
                                             std::span<const Cue>(ADVERSARY_MEETS),
                                             std::span<const Cue>(LEADER_SHOWN),
                                             std::span<const Cue>(LEADER_BEATEN),
                                             std::span<const Cue>(VISIT_163),
                                             std::span<const Cue>(WON_ARRIVES),
                                             std::span<const Cue>(WON_AFTER),
                                             std::span<const Cue>(WON_ESCORT),
                                             std::span<const Cue>(TO_THE_LEADER),
                                             std::span<const Cue>(LOST_ARRIVES),
                                             std::span<const Cue>(TALKED_ARRIVE),
                                             std::span<const Cue>(TALKED_STEP_UP),
                                             std::span<const Cue>(TALKED_COMPANION_LEAVES),
                                             std::span<const Cue>(PARTING)})
        cues_frames(v, scene);
    // The file's other scenes.
    cues_frames_each(FrameVisit{visit, ctx}, {VALLEY_TALK_AFTER_LOSS, CAUGHT, FIGHT_WON, FIGHT_LOST,
                                              CHOSE_TALK, ADVERSARY_BEATEN, ADVERSARY_WINS,
                                              WON_LEADER_SPEAKS, WON_PARTED, LOST_STEPS_UP});
}

std::span<const ScriptSlot> valley_slots() {
    return SLOTS;
}

ScriptRegion valley_region() {
    // Hands over the slot list as a function and the range 950 to 967 as complete.
    return {.owner = VALLEY_OWNER, .slots = valley_slots, .complete = COMPLETE};
}
