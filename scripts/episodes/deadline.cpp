// Maps 173-175, 186 (the episode against the clock; calendar slot 193): object_event_1213,
// 1218-1224, 1241.
//
// The episode of maps 186 and 173-175. The gathering's two sets of places are one table; the
// persons' talk and recruiting are one table run by one routine; the defeat scene is one routine
// with its version for map 173; the zones play cue tables around `battle_block`.
#include "scripts/episodes/deadline.h"

#include "data/roster.h"
#include "engine/dialog.h"
#include "engine/world/object.h"
#include "engine/world/staging.h"
#include "engine/world_state.h"
#include "game/adjust.h"
#include "game/inventory.h"
#include "game/makers.h"
#include "game/player.h"
#include "game/roster_rules.h"
#include "scripts/kit/cues.h"
#include "scripts/kit/episode_kit.h"
#include "scripts/kit/script_ids.h"
#include "scripts/kit/zones.h"
#include "scripts/scripts_run.h"

#include <array>
#include <initializer_list>

namespace {

using namespace cue;

constexpr ObjId PLAYER{0};
constexpr ObjId RETURNER{3594}; // leaves in the opening, returns at the end
constexpr ObjId P26{3630};
constexpr ObjId P238{3631};
constexpr ObjId FLEE_ZONE{3633};
constexpr ObjId ATTACK_ZONE{3634};
constexpr ObjId ATTACKER_A{3635};
constexpr ObjId ATTACKER_B{3636};
// The stage of this zone decides which scene object_event_1223 plays, and at FINAL_BATTLE it also
// opens the recruiting in `talk`. The scenes of the other zones write it, so a stage change here
// affects two routines.
constexpr ObjId FINAL{DEADLINE_FINAL_ZONE};
constexpr ObjId KEEPER{3627}; // keeps the way to map 173
constexpr ObjId BAR{DEADLINE_BAR_ZONE};
constexpr ObjId P28{DEADLINE_PERSON_28};
// Its stage picks the scene of object_event_1224. It is set before or together with switching the
// zone on, so that the next step into it finds the right talk.
constexpr ObjId ZONE_173{DEADLINE_ZONE_173};
constexpr ObjId MAN_173{3642};
constexpr ObjId AMBUSH_A{3643};
constexpr ObjId AMBUSH_B{3644};
constexpr ObjId VISITOR{999};

// `recruiting_open` looks at the last slot, index 4, as its sign of a full party.
constexpr s32 PARTY_SLOTS = 5;
constexpr s32 RECRUIT_AFFECTION = 65;
constexpr s32 WATCH_HOUR = 11;
constexpr s32 OPENING_HOUR = 9;
// The clock of object_event_1218 ends the episode on these maps and no others.
constexpr s32 EPISODE_MAPS[] = {173, 174, 175, 186};

// `loss` has a default because the battles here count a defeat, except battle 59, which passes
// LOSS_NONE.
constexpr BattleBlock fight(s32 encounter, HealList part, HealList full, s32 loss = LOSS_ZERO) {
    BattleBlock b;
    b.encounter = encounter;
    b.heal_part = part;
    b.heal_full = full;
    b.loss = loss;
    return b;
}

void self_off() {
    hide_self();
}
// Stores the pose without touching the frame; object_event_1241 reads ATTR_VAR_B when it next runs
// and draws it.
void pose_28(s32 pose) {
    attr_set(P28.v, ATTR_VAR_B, pose);
}
// A lost battle of the episode: its outcome, and the field loop ends.
bool lost(const BattleBlock& b) {
    // Fights the battle itself, so a call is both the fight and the test. On true the outcome is
    // already written, and the caller must return at once or it would go on to play the scene of a
    // win.
    if (!battle_lost(battle_block(b), b.loss)) return false;
    end_episode(DEADLINE_OUTCOME_FLAG, DEADLINE_LOST);
    return true;
}

// ---- The gathering of map 186 ------------------------------------------------------------------

constexpr s32 KEEP_FRAME = 0;
// A `frame` of KEEP_FRAME moves the figure and leaves its picture alone, which also means that
// this table cannot set frame 0.
struct Spot {
    s32 x = 0, y = 0;
    s32 frame = KEEP_FRAME;
};
struct GatheringRow {
    s32 obj;
    Spot dispersed, gathered;
};
// A frame given for one side alone stays after the move back: 3600 gets -64130 when dispersed, and
// gathering moves it to (622, 1471) without changing that frame. 3596 names both, so it turns from
// -64308 to 64310.
constexpr GatheringRow GATHERING[] = {
    {3595, {1438, 1170}, {138, 1559}},
    {3596, {1498, 1147, -64308}, {103, 1479, 64310}},
    {3597, {592, 738}, {211, 1604}},
    {3598, {1403, 687, 64480}, {395, 1596, 64482}},
    {3599, {292, 1247, -64664}, {530, 1548, -64666}},
    {3600, {782, 1543, -64130}, {622, 1471}},
    {3601, {746, 479, 64040}, {631, 1394, -64040}},
    {3602, {1078, 897, -64280}, {388, 1300}},
    {3603, {668, 920, -64716}, {279, 1338}},
    {3604, {330, 1664}, {161, 1365}},
    {3605, {1003, 1047}, {284, 1632}},
    {3606, {1456, 716, -64738}, {586, 1488}},
    {3607, {639, 714, -64032}, {221, 1336}},
};

// The figures jump to their places in one pass and keep their map. The cue tables call it between
// fade_out_of_scene and fade_into_scene, so the jump is not seen.
void gathering_to(bool gathered) {
    for (const GatheringRow& r : GATHERING) {
        const Spot& s = gathered ? r.gathered : r.dispersed;
        attr_set(r.obj, ATTR_X, s.x);
        attr_set(r.obj, ATTR_Y, s.y);
        if (s.frame != KEEP_FRAME) obj_set_frame(r.obj, s.frame);
    }
}
void disperse() {
    gathering_to(false);
}
void gather() {
    gathering_to(true);
}

// ---- The opening (slot 1213) -------------------------------------------------------------------

// The clock goes back two hours; the minute stays.
void clock_back() {
    // The hour is set outright, not reduced by two. With the minute kept, an opening at 40 past
    // leaves 80 minutes on the clock until WATCH_HOUR, while one on the full hour leaves 120.
    world_state.hour = OPENING_HOUR;
}
// RETURNER goes and the others disperse while the screen is dark. The clock is set last, after the
// scene is visible again.
constexpr Cue OPENING[] = {
    walk(0, mover(PLAYER, 379, 1348, 12)),
    say(1, 1027_img, 59530_t),
    say(2, 1000_img, 59523_t),
    fade_out_of_scene(),
    off(RETURNER),
    call(disperse),
    fade_into_scene(),
    call(clock_back),
};
constexpr StepZone OPENING_ZONE_ROW{.kind = ZONE_ONCE, .cues = OPENING};

// The opening zone of map 186 (zone 3608).
void object_event_1213() {
    step_zone(OPENING_ZONE_ROW);
}

// ---- The defeat scene --------------------------------------------------------------------------

// The box positions of the lines that the two versions give differently.
struct DefeatVersion {
    // The defaults from here on are the version of map 186, so DEFEAT_186 names its heal list and
    // nothing else. A text of -1 means that the line is not spoken.
    bool returner_placed = false; // 3594 put at (386, 1404)
    s32 before_battle = -1;       // a line of person 27 before battle 59
    HealList heal{};
    bool line_59610_boxed = false;
    // The pause between the frames in which person 238 appears; 0 runs through them without a
    // pause.
    s32 steps_ms = 0;
    s32 pos_59614 = 1, pos_59615 = 2, pos_59616 = 2, pos_59621 = 2, pos_59622 = 2, pos_59625 = 2,
        pos_59626 = 2;
    s32 closing = -1; // the player's last line
};
constexpr DefeatVersion DEFEAT_186{.heal = heal_list(-1, {28, 26})};
constexpr DefeatVersion DEFEAT_173{.returner_placed = true,
                                   .before_battle = 59646,
                                   .heal = heal_list(-1, {26, 28}),
                                   .line_59610_boxed = true,
                                   .steps_ms = 200,
                                   .pos_59614 = 0,
                                   .pos_59615 = 3,
                                   .pos_59616 = 2,
                                   .pos_59621 = 1,
                                   .pos_59622 = 0,
                                   .pos_59625 = 2,
                                   .pos_59626 = 3,
                                   .closing = 59647};

constexpr s32 PERSON_28 = 28;
constexpr s32 WEAKEN_DIVISOR = 5;
constexpr s32 WEAKEN_POISON = 80;

// Sets the place without switching the figure on. The defeat of map 173 and the won final both use
// it, the latter through a cue, which is why it takes no arguments.
void returner_placed() {
    attr_set(RETURNER.v, ATTR_X, 386);
    attr_set(RETURNER.v, ATTR_Y, 1404);
}
// Everything is rearranged in the dark, between the two fades. Person 28 is placed with a map
// because its figure may still be on map 173; person 26 gets new coordinates alone. The player's
// place and the camera pan are those of FINAL_WON.
constexpr Cue DEFEAT_OPEN[] = {
    fade_out_of_scene(),
    on(RETURNER),
    off(P238),
    call(gather),
    map_change(186_map, 464, 1559),
    attr(P26, ATTR_X, 272),
    attr(P26, ATTR_Y, 1440),
    on(P26),
    place_on(P28, 186_map, 391, 1446, -10938_f),
    on(P28),
    frame(P26, 10850_f),
    turn_toward(P26),
    pan_to(74, 1229, 7),
    fade_into_scene(),
};

// Person 28, weakened, fights person 26 alone; the result does not count.
void battle_59(const DefeatVersion& v) {
    // A reference, so the weakening is written into the shared roster and has to be done before
    // battle_block. The division drops the remainder: an hp_max of 503 gives 100 hp. Person 28
    // stands in both versions' full heal list.
    RosterEntry& p = roster[PERSON_28];
    p.hp = p.hp_max / WEAKEN_DIVISOR;
    p.poison = WEAKEN_POISON;
    battle_block(fight(59, heal_list(-1), v.heal, LOSS_NONE));
    static constexpr Cue RENDER[] = {render()};
    cues_run(RENDER);
}

// Reached in three ways: the clock in object_event_1218, the first answer to MAN_175, and stage 3
// of the zone on map 173. The version carries the differences, and the outcome is the same for all
// of them.
void defeat_scene(const DefeatVersion& v) {
    // The object whose script is running. It speaks the bubbles below and is switched off at the
    // end, so the speaker depends on who started the scene.
    const ObjId self{script_self()};
    // Done before DEFEAT_OPEN, which switches RETURNER on, so that he appears at his new place.
    if (v.returner_placed) {
        static constexpr Cue OPEN[] = {call(returner_placed)};
        cues_run(OPEN);
    }
    cues_run(DEFEAT_OPEN);
    if (v.before_battle >= 0) say(0, 1027, v.before_battle);
    battle_59(v);
    // The choice between box and bubble and the positions are known only at run time, so this
    // table cannot be constexpr and goes through `at_run_time` below.
    const Cue first = v.line_59610_boxed ? say(0, 1027_img, 59610_t) : bubble(self, 59610_t);
    // Person 238 appears in six frames counting down by 2, from 10890 to 10880, the reverse of
    // `leaves_upward`. The position for 59622 also serves 59623 and 59624.
    const Cue talk[] = {
        first,
        say(1, 1026_img, 59611_t),
        bubble(self, 59612_t),
        place(P238, 349, 1408, 10890_f),
        on(P238),
        frame_steps(P238, 10890_f, -2, 6, v.steps_ms),
        bubble(self, 59613_t),
        say(v.pos_59614, 1026_img, 59614_t),
        say(v.pos_59615, 1033_img, 59615_t),
        say(v.pos_59616, 1071_img, 59616_t),
        bubble(self, 59617_t),
        bubble(self, 59618_t),
        bubble(self, 59619_t),
        bubble(self, 59620_t),
        say(v.pos_59621, 1238_img, 59621_t),
        say(v.pos_59622, 1026_img, 59622_t),
        say(v.pos_59622, 1026_img, 59623_t),
        say(v.pos_59622, 1026_img, 59624_t),
        say(v.pos_59625, 1238_img, 59625_t),
        say(v.pos_59626, 1033_img, 59626_t),
    };
    cues_run(Checked<Cue>::at_run_time(talk));
    if (v.closing >= 0) say(2, 1000, v.closing);
    self_off();
    // DEADLINE_DEFEAT is an outcome of its own, apart from the DEADLINE_LOST that a lost battle
    // writes.
    end_episode(DEADLINE_OUTCOME_FLAG, DEADLINE_DEFEAT);
}

// ---- The persons of slot 1218 ------------------------------------------------------------------

constexpr s32 TALK_LINES = 3;
// Person 0 therefore cannot be offered as a recruit in TALK.
constexpr s32 NOT_RECRUITED = 0;
// A text of -1 is an empty entry. Rows with fewer than TALK_LINES lines leave the rest so, and
// `talk` skips them.
struct Line {
    Voice voice{};
    s32 text = -1;
};
// A person's talk: when recruiting is open (the final zone at stage 3, party slot 4 free) a
// recruitable person hears the player's question and joins at affection 65 or more; otherwise,
// and for everybody else, the person's lines.
struct TalkRow {
    s32 obj;
    s32 person = NOT_RECRUITED;
    // Read only when `person` is set; the other rows leave it at -1.
    s32 ask = -1;
    s32 agree_portrait = 1000; // the portrait of the agreeing line 14066
    std::array<Line, TALK_LINES> lines{};
};
// With `obj` at -1 the line goes into a box at `position` with a portrait; `own_bubble` does the
// opposite, naming a figure and no portrait.
constexpr Voice own_box(s32 position, s32 portrait) {
    return Voice{.obj = -1, .position = position, .portrait = portrait};
}
constexpr Voice own_bubble(s32 obj) {
    return Voice{.obj = obj, .position = 0, .portrait = -1};
}
// One exchange between two persons, shared by the rows of both, so a click on either plays the
// same three lines. Of the two, only 3595 can be recruited.
constexpr std::array<Line, TALK_LINES> PAIR_81_78{
    {{own_box(2, 1081), 59535}, {own_box(1, 1078), 59536}, {own_box(2, 1081), 59537}}};
// Portraits are 1000 plus the person's number, such as 1121 for person 121. The rows of 81 and 87
// keep 1000 for the agreeing line, the portrait that also asks the question. Six rows can be
// recruited, while `p28_joins` leaves four slots free.
constexpr TalkRow TALK[] = {
    {3595, 81, 14061, 1000, PAIR_81_78},
    {3596, NOT_RECRUITED, -1, 1000, PAIR_81_78},
    {3597, 87, 14062, 1000, {{{own_box(0, 1087), 59540}}}},
    {3598, 121, 14063, 1121, {{{own_box(2, 1121), 59541}}}},
    {3599, 167, 14064, 1167, {{{own_box(2, 1167), 59542}}}},
    {3600, 33, 14060, 1033, {{{own_box(2, 1033), 59543}}}},
    {3601, NOT_RECRUITED, -1, 1000, {{{own_box(2, 1011), 59544}}}},
    {3602, 71, 14065, 1071, {{{own_box(2, 1071), 59545}}}},
    {3603, NOT_RECRUITED, -1, 1000, {{{own_box(2, 1180), 59546}}}},
    {3604, NOT_RECRUITED, -1, 1000, {{{own_bubble(3604), 61431}}}},
    {3605, NOT_RECRUITED, -1, 1000, {{{own_bubble(3605), 61432}}}},
    {3606, NOT_RECRUITED, -1, 1000, {{{own_bubble(3606), 61433}}}},
    {3607, NOT_RECRUITED, -1, 1000, {{{own_bubble(3607), 61434}}}},
    {3624, NOT_RECRUITED, -1, 1000, {{{own_bubble(3624), 59547}}}},
    {3626, NOT_RECRUITED, -1, 1000, {{{own_bubble(3626), 59549}}}},
    {3642, NOT_RECRUITED, -1, 1000, {{{own_bubble(3642), 59533}}}},
};
constexpr s32 AGREE_TEXT = 14066;
constexpr s32 REFUSE_TEXT = 14067;
constexpr s32 MAN_175 = 3628;

bool recruiting_open() {
    // `p28_joins` empties the party, puts person 28 in slot 0 and brings about this stage. Slots
    // 1-4 then fill in order, and the fourth recruit takes slot 4 and closes recruiting.
    return script_stage(FINAL.v) == FINAL_BATTLE && player_record.party[PARTY_SLOTS - 1] == -1;
}

// Takes the first free slot. A full party is left as it is without any report, so the caller has
// to check `recruiting_open` first; otherwise the person would be hidden without having joined.
void join_party(s32 person) {
    for (s32& member : player_record.party)
        if (member == -1) {
            member = person;
            return;
        }
}

void talk(const TalkRow& r) {
    if (r.person != NOT_RECRUITED && recruiting_open()) {
        say(3, 1000, r.ask);
        // The limit itself is enough: 65 joins and 64 refuses. A refusal changes nothing, so the
        // person can be asked again.
        if (player_record.affection[r.person] >= RECRUIT_AFFECTION) {
            say(3, r.agree_portrait, AGREE_TEXT);
            join_party(r.person);
            self_off();
        } else {
            say(0, 1000 + r.person, REFUSE_TEXT);
        }
        // While recruiting is open, a recruitable person gives the answer instead of the usual
        // lines, not both.
        return;
    }
    for (const Line& l : r.lines)
        if (l.text >= 0) voice_say(l.voice, l.text);
}

// The table is searched first. KEEPER and MAN_175 have no row because their answers depend on a
// stage or on a choice.
void persons_click(s32 self) {
    for (const TalkRow& r : TALK)
        if (r.obj == self) {
            talk(r);
            return;
        }
    if (self == KEEPER.v) {
        // LET_THROUGH sets stage 1. Until then the keeper says the same line as the barring zone.
        say_at(self, script_stage(self) == 1 ? 59526 : 59565);
    } else if (self == MAN_175) {
        say_at(self, 59627);
        // The first answer brings on the defeat scene at once, without waiting for the clock; any
        // other answer changes nothing.
        if (choose(2, 1000, 59628, 59629) == 0) defeat_scene(DEFEAT_186);
    }
}

bool on_episode_map() {
    for (const s32 map : EPISODE_MAPS)
        if (world_state.current_map == map) return true;
    return false;
}

// The persons of maps 186 and 174 (figures 3595-3607 and more): talk, recruiting, the gathering.
void object_event_1218() {
    const s32 self = script_self();
    // A click is handled alone and returns before the timer is rearmed or the clock is looked at.
    if (script_on(TRIG_CLICK)) {
        persons_click(self);
        return;
    }
    if (!script_on(TRIG_TIMER)) return;
    // Rearmed before the checks below, so that an early return does not stop the watch.
    attr_set(self, ATTR_TIMER, 1);
    minute_upkeep();
    // Matches the single minute 11:00. Many figures share this script, which is why the minute is
    // moved on before the scene starts.
    if (world_state.hour != WATCH_HOUR || world_state.minute != 0 || !on_episode_map()) return;
    // The other persons of the slot see minute 1 in this same pass.
    world_state.minute = 1;
    say(1, 1000, 59599);
    // The figure whose timer came first becomes the speaker of the scene's bubbles and is hidden
    // at its end.
    defeat_scene(DEFEAT_186);
}

// ---- The barring zone of map 174 (slot 1219) ---------------------------------------------------

constexpr StepZone BARRED{.kind = ZONE_BAR,
                          .voice = own_bubble(DEADLINE_BAR_ZONE),
                          .text = 59565,
                          .back_x = 330,
                          .back_y = 231,
                          .back_speed = 8};
// Opens the way to person 28: the zone on map 173 goes to stage 1, where SENT_TO_26 plays, and the
// bar removes itself so that this is not repeated. KEEPER's stage changes his line on a click.
constexpr Cue LET_THROUGH[] = {
    bubble(BAR, 59565_t),
    say(2, 1000_img, 59524_t),
    say(1, 1028_img, 59525_t),
    bubble(BAR, 59527_t),
    bubble(BAR, 59526_t),
    stage(ZONE_173, 1),
    on(ZONE_173),
    off(BAR),
    stage(KEEPER, 1),
};

// The barring zone of map 174 (zone 3629): lets the player through once the bar is lifted.
void object_event_1219() {
    // SEE_28_FIRST sets this stage, after the player has chosen to see person 28 first.
    if (script_stage(BAR.v) == 1)
        cues_run(LET_THROUGH);
    else
        step_zone(BARRED);
}

// ---- Person 238 leaves upward ------------------------------------------------------------------

// Six frames 10880..10890, each with the figure dy higher, 200 ms apart; then it is hidden.
void leaves_upward(s32 dy) {
    // The first frame is already one step up. With dy 40 the six frames stand at y - 40 to y -
    // 240; with dy 20 from y 1027 they go from 1007 to 907. The start is read from the figure, so
    // the cue is built at run time, and the figure has to be placed beforehand.
    const s32 x = attr_get(P238.v, ATTR_X), y = attr_get(P238.v, ATTR_Y);
    const Cue up[] = {stride(P238, x, y - dy, 10880_f, 0, -dy, 2, 6, 200), off(P238)};
    cues_run(Checked<Cue>::at_run_time(up));
}

// ---- The confrontation (slot 1220) -------------------------------------------------------------

constexpr BattleBlock BATTLE_60 = fight(60, heal_list(0), heal_list(-1, {26}));

constexpr Cue CONFRONT_OPEN[] = {
    pan_to(0, 0, 7),           say(3, 1238_img, 59570_t), say(2, 1026_img, 59571_t),
    say(3, 1238_img, 59572_t), say(2, 1026_img, 59573_t), say(3, 1238_img, 59574_t),
};
constexpr Cue CONFRONT_AFTER[] = {show_frame(P26, 64100_f), say(3, 1000_img, 59575_t)};
constexpr Cue FIGHT_26[] = {
    walk(0, mover(PLAYER, 268, 242, 8)), say(3, 1000_img, 59567_t), say(0, 1026_img, 59568_t),
    say(3, 1000_img, 59569_t),           say(0, 1026_img, 59579_t),
};
constexpr Cue BEAT_26[] = {frame(P26, 10878_f), say(3, 1000_img, 59550_t),
                           say(3, 1000_img, 59551_t)};
// These three carry no argument so that a cue table can name them in `call`.
void pose_still() {
    pose_28(POSE_28_STILL);
}
void pose_loop() {
    pose_28(POSE_28_LOOP);
}
void pose_waiting() {
    pose_28(POSE_28_WAITING);
}
// Leads to the ambush: stage 4 of the zone on map 173 fights battle 63 beside person 28. The still
// pose holds frame 10924, the frame with which BESIDE_28 begins.
constexpr Cue ON_TO_173[] = {
    off(BAR),           off(KEEPER),  on(AMBUSH_A),     on(AMBUSH_B),
    stage(ZONE_173, 4), on(ZONE_173), call(pose_still),
};
// Person 238 was hidden by `leaves_upward`; the zone switched on here shows the flight and places
// the figure again.
constexpr Cue AFTER_238[] = {on(FLEE_ZONE)};
// The player walks away before the final zone is switched on. He ends at (378, 650), the spot to
// which FINAL_BACK_TO_28 returns him if he steps in too early.
constexpr Cue SEE_28_FIRST[] = {
    walk(0, mover(PLAYER, 378, 650, 8)),
    stage(FINAL, FINAL_SEE_28_FIRST),
    on(FINAL),
    stage(BAR, 1),
    call(pose_waiting),
};
void gave_up() {
    player_record.story_flags[DEADLINE_GAVE_UP_FLAG] = 1;
}
// Unlike SEE_28_FIRST this leaves BAR's stage alone, so the barring zone does not open the way.
// The final zone then turns the player back with FINAL_GIVEN_UP.
constexpr Cue GIVE_UP[] = {
    walk(0, mover(PLAYER, 378, 650, 8)),
    call(gave_up),
    stage(FINAL, FINAL_GAVE_UP),
    on(FINAL),
};

void confrontation() {
    cues_run(CONFRONT_OPEN);
    leaves_upward(40);
    cues_run(CONFRONT_AFTER);
    // The answer sets the course of the episode: fight person 26 now, see person 28 first, or give
    // up. Each branch prepares the zones that carry on from there.
    switch (choose(3, 1000, 59576, 59577, 59578)) {
    case 0:
        cues_run(FIGHT_26);
        if (lost(BATTLE_60)) return;
        cues_run(BEAT_26);
        // The tables differ in length, so both are wrapped in Checked<Cue> to give the conditional
        // one common type.
        cues_run(choose(3, 1000, 59552, 59553) == 0 ? Checked<Cue>(ON_TO_173)
                                                    : Checked<Cue>(AFTER_238));
        return;
    case 1:
        cues_run(SEE_28_FIRST);
        return;
    default:
        cues_run(GIVE_UP);
        return;
    }
}

// The confrontation zone of map 186 (zone 3632); switched off after, also after a loss.
void object_event_1220() {
    confrontation();
    // Also after a lost battle.
    self_off();
}

// ---- Person 238 flees (slot 1221) --------------------------------------------------------------

constexpr Cue FLEE_CLOSE[] = {
    turn_toward(P238), say(2, 1000_img, 59554_t), place(P238, 278, 1461, -10880_f),
    on(P238),          on(ATTACK_ZONE),
};

// The zone of map 186 where person 238 flees (zone 3633).
void object_event_1221() {
    // The figure must have its place before `leaves_upward` reads it.
    static constexpr Cue SHOWN[] = {place(P238, 693, 1027, 10880_f), on(P238)};
    cues_run(SHOWN);
    // Puts the camera at (373, 787), so that the figure stands 320 to the right of and 240 below
    // the camera's corner.
    camera_pan(693 - 320, 1027 - 240, 7);
    leaves_upward(20);
    cues_run(FLEE_CLOSE);
    self_off();
}

// ---- The attack on person 238 (slot 1222) ------------------------------------------------------

constexpr BattleBlock BATTLE_61 = fight(61, heal_list(0), heal_list(-1, {271, 272}));
constexpr Cue ATTACK[] = {
    say(2, 1000_img, 59555_t),
    walk(0, mover(PLAYER, 240, 1509, 8)),
    turn_toward(P238),
    pairs(59556_t, 59559_t, box(2, 1238_img), box(2, 1000_img)),
    on(ATTACKER_A),
    on(ATTACKER_B),
    walk(ATTACKER_A.v, mover(ATTACKER_A, 380, 1465, 10), mover(ATTACKER_B, 304, 1415, 10)),
    bubble(ATTACK_ZONE, 59475_t),
    say(1, 1238_img, 59476_t),
    say(2, 1000_img, 59477_t),
    say(1, 1238_img, 59478_t),
};
// FINAL and ZONE_173 are switched on with their stages untouched: on this path no scene has set
// them, so FINAL_FIRST and the first talk with person 28 follow. BAR and KEEPER go, which clears
// the way. The attack zone is switched off here, on a win, and not on a loss.
constexpr Cue ATTACK_WON[] = {
    off(ATTACKER_A),
    off(ATTACKER_B),
    off(P238),
    on(FINAL),
    on(ZONE_173),
    turn_toward(P238),
    say(2, 1000_img, 59479_t),
    say(2, 1000_img, 59480_t),
    say(2, 1000_img, 59481_t),
    off(BAR),
    off(KEEPER),
    off(P26),
    call(pose_loop),
    off(ATTACK_ZONE),
};

// The attack zone of map 186 (zone 3634): the fight over person 238.
void object_event_1222() {
    cues_run(ATTACK);
    if (lost(BATTLE_61)) return;
    cues_run(ATTACK_WON);
}

// ---- The final zone (slot 1223) ----------------------------------------------------------------

constexpr Cue FINAL_FIRST[] = {pan_to(0, 0, 7), say(2, 1000_img, 59482_t), off(FINAL)};
constexpr Cue FINAL_BACK_TO_28[] = {say(2, 1000_img, 59499_t), walk(0, mover(PLAYER, 378, 650, 8))};
constexpr Cue FINAL_GIVEN_UP[] = {say(2, 1000_img, 59643_t), walk(0, mover(PLAYER, 378, 650, 8))};
// Person 26 speaks first from (410, 446), where SENT_TO_26 left the figure, and is then put at
// (232, 163). The seven frames count down by 2, from 10862 to 10850. The last four lines are those
// of FIGHT_26, and the same battle 60 follows.
constexpr Cue P26_COMES[] = {
    walk(0, mover(PLAYER, 273, 225, 9)),
    say(3, 1000_img, 59519_t),
    on(P26),
    say(1, 1026_img, 59502_t),
    place(P26, 232, 163, 10862_f),
    frame_steps(P26, 10862_f, -2, 7, 200),
    turn_toward(P26),
    say(3, 1000_img, 59528_t),
    say(0, 1026_img, 59529_t),
    say(3, 1000_img, 59567_t),
    say(0, 1026_img, 59568_t),
    say(3, 1000_img, 59569_t),
    say(0, 1026_img, 59579_t),
};
// SENT_TO_26 had switched the zone on map 173 off; it comes back at stage 2, where AFTER_26_TALK
// plays.
constexpr Cue P26_BEATEN[] = {
    frame(P26, 10878_f),       say(3, 1000_img, 59550_t),
    say(3, 1000_img, 59531_t), off(KEEPER),
    stage(ZONE_173, 2),        on(ZONE_173),
    call(pose_loop),           off(FINAL),
};

// Person 28 steps out from the player's own place. The map is copied too, since the figure belongs
// to map 173. It must run after the player's walk and before the figure is switched on.
void p28_to_player() {
    attr_set(P28.v, ATTR_MAP, attr_get(0, ATTR_MAP));
    attr_set(P28.v, ATTR_X, attr_get(0, ATTR_X));
    attr_set(P28.v, ATTR_Y, attr_get(0, ATTR_Y));
}
constexpr Cue FINAL_OPEN[] = {
    place(P26, 261, 87, -10850_f),
    on(P26),
    place(P238, 183, 98, 10880_f),
    on(P238),
    walk(0, mover(PLAYER, 262, 239, 9)),
    call(p28_to_player),
    on(P28),
    walk(0, mover(P28, 196, 227, 7)),
    frame(P28, 10802_f),
    say(2, 1028_img, 59634_t),
    say(1, 1026_img, 59635_t),
    say(0, 1238_img, 59636_t),
    say(1, 1026_img, 59637_t),
    say(0, 1238_img, 59638_t),
    say(1, 1026_img, 59639_t),
};
// Party slots 1-4 holding a person fight as fighters 2-5; the edit lasts until the program ends.
constexpr LineupRow PARTY_FIGHTS[] = {lineup::party(1, 4)};
constexpr BattleBlock BATTLE_62 =
    fight(DEADLINE_FINAL_ENCOUNTER, heal_list(0), heal_list(-1, {26, 28, 238}));
// Played after a win and after a loss alike.
constexpr Cue AFTER_62[] = {on(RETURNER), off(P238), off(P26)};
constexpr Cue FINAL_WON[] = {
    fade_out_of_scene(),
    call(returner_placed),
    call(gather),
    map_change(186_map, 464, 1559),
    place(P28, 360, 1484, 10822_f),
    fade_into_scene(),
    pan_to(74, 1229, 7),
    say(2, 1028_img, 59640_t),
    say(1, 1027_img, 59641_t),
    say(0, 1078_img, 59642_t),
    say(1, 1011_img, 59642_t),
    say(2, 1028_img, 59644_t),
    say(3, 1000_img, 59645_t),
};
// Person 163 comes to the gathering.
constexpr Cue VISIT_163[] = {
    place_on(VISITOR, 186_map, 32, 1625, 1902_f),
    on(VISITOR),
    show_frame(VISITOR, 1902_f),
    walk(CUE_CAMERA_STAYS, mover(VISITOR, 228, 1508, 10)),
    show_frame(PLAYER, -424_f),
    say(2, 1163_img, 18143_t),
    say(3, 1000_img, 18144_t),
    say(2, 1163_img, 18145_t),
    say(2, 1163_img, 18146_t),
    say(3, 1000_img, 18147_t),
    off(VISITOR),
};

// The final zone of map 186 (zone 3637): plays by its stage, up to the last fight.
void object_event_1223() {
    // FINAL_BATTLE comes from P28_JOINED, FINAL_26_WAITS from SENT_TO_26, and the two stages that
    // turn the player back come from the confrontation.
    switch (script_stage(FINAL.v)) {
    case FINAL_UNUSED:
        cues_run(FINAL_FIRST);
        return;
    case FINAL_SEE_28_FIRST:
        cues_run(FINAL_BACK_TO_28);
        return;
    case FINAL_26_WAITS:
        cues_run(P26_COMES);
        if (lost(BATTLE_60)) return;
        cues_run(P26_BEATEN);
        return;
    case FINAL_BATTLE: {
        cues_run(FINAL_OPEN);
        // Must be written before the battle that reads it. It carries over whoever was recruited:
        // slot 1 fights as fighter 2 and slot 4 as fighter 5.
        lineup_write(DEADLINE_FINAL_ENCOUNTER, PARTY_FIGHTS);
        const s32 result = battle_block(BATTLE_62);
        // `lost` is not used here because this table has to run between the battle and the test of
        // its result.
        cues_run(AFTER_62);
        if (battle_lost(result, BATTLE_62.loss)) {
            end_episode(DEADLINE_OUTCOME_FLAG, DEADLINE_LOST);
            return;
        }
        cues_run(FINAL_WON);
        chivalry_add(5);
        inv_add(1057, 1);
        inv_add(1159, 1);
        inv_add(1270, 1);
        cues_run(VISIT_163);
        end_episode(DEADLINE_OUTCOME_FLAG, DEADLINE_WON);
        self_off();
        return;
    }
    case FINAL_GAVE_UP:
        cues_run(FINAL_GIVEN_UP);
        return;
    default:
        no_op();
        return;
    }
}

// ---- The zone on map 173 (slot 1224) -----------------------------------------------------------

constexpr Voice ME = box(3, 1000_img);
constexpr Voice HE_28 = box(0, 1028_img);
constexpr Cue TO_28[] = {walk(0, mover(PLAYER, 280, 277, 8))};
// The man stays switched on afterwards, so he can be clicked; his line stands in TALK under 3642.
constexpr Cue MAN_COMES[] = {
    on(MAN_173),
    walk(0, mover(MAN_173, 359, 272, 8)),
    frame(MAN_173, -10722_f),
    bubble(ZONE_173, 59504_t),
};
// Stage 3 with the zone left on: the next time it runs, object_event_1224 plays the defeat scene.
constexpr Cue P28_LEAVES[] = {
    say(3, 1000_img, 59498_t), frame(P28, 10802_f), walk(0, mover(P28, 500, 317, 8)), off(P28),
    stage(ZONE_173, 3),
};
constexpr Cue FIRST_TALK_28[] = {
    pairs(59484_t, 59493_t, ME, HE_28),
    say(3, 1028_img, 59494_t),
    say(0, 1000_img, 59495_t),
};
constexpr Cue FIRST_TALK_END[] = {say(0, 1028_img, 59496_t)};
// Prepares the meeting with person 26: the final zone waits for the player, and the figure gets
// its place but stays hidden until P26_COMES. This zone is off until P26_BEATEN switches it on
// again.
constexpr Cue SENT_TO_26[] = {
    say(0, 1028_img, 59485_t),
    say(3, 1000_img, 59513_t),
    say(0, 1028_img, 59487_t),
    say(3, 1000_img, 59514_t),
    say(0, 1028_img, 59515_t),
    say(0, 1028_img, 59516_t),
    say(0, 1028_img, 59517_t),
    say(3, 1000_img, 59518_t),
    stage(FINAL, FINAL_26_WAITS),
    attr(P26, ATTR_X, 410),
    attr(P26, ATTR_Y, 446),
    off(P26),
    off(ZONE_173),
};
constexpr Cue AFTER_26_TALK[] = {
    say(3, 1000_img, 59484_t), say(0, 1028_img, 59491_t), say(3, 1000_img, 59492_t),
    say(0, 1028_img, 59493_t), say(3, 1000_img, 59503_t),
};
constexpr Cue AFTER_26_END[] = {say(3, 1000_img, 59532_t), say(0, 1028_img, 59496_t),
                                bubble(ZONE_173, 59497_t)};

constexpr BattleBlock BATTLE_63 = fight(63, heal_list(0), heal_list(-1, {-1, 28, 271, 272}));
// Three frames, 10924, 10926 and 10928, before the talk.
constexpr Cue BESIDE_28[] = {
    frame_steps(P28, 10924_f, 2, 3, 200),
    pairs(59602_t, 59605_t, ME, HE_28),
    bubble(ZONE_173, 59606_t),
};
constexpr Cue BESIDE_28_WON[] = {
    off(AMBUSH_A),
    off(AMBUSH_B),
    frame(P28, 10822_f),
    say(0, 1028_img, 59607_t),
    say(3, 1000_img, 59608_t),
    say(0, 1028_img, 59609_t),
};
// The stage set here makes the final zone lead to the last battle and opens the recruiting on map
// 186.
constexpr Cue P28_JOINED[] = {off(P28), stage(FINAL, FINAL_BATTLE), on(FINAL), off(ZONE_173)};

// Person 28 becomes the only member of the party.
void p28_joins() {
    // The target is where the player stands at this moment, so the walk cannot be a constexpr
    // table.
    const Cue to_player[] = {
        walk(0, mover(P28, attr_get(0, ATTR_X), attr_get(0, ATTR_Y), 6)),
    };
    cues_run(Checked<Cue>::at_run_time(to_player));
    // All five slots are cleared first. Earlier members are dropped, which frees slot 4 for
    // `recruiting_open`.
    for (s32& member : player_record.party) member = -1;
    player_record.party[0] = PERSON_28;
    cues_run(P28_JOINED);
}

// The zone of map 173 (zone 3641): the talks with person 28 by its stage.
void object_event_1224() {
    // Stage 0 follows the fight over person 238, 1 comes from LET_THROUGH, 2 from P26_BEATEN, 3
    // from P28_LEAVES and 4 from ON_TO_173. Stages 0 and 2 both end in P28_LEAVES and so lead on
    // to 3.
    switch (script_stage(ZONE_173.v)) {
    case 0:
        cues_run(TO_28);
        cues_run(FIRST_TALK_28);
        cues_run(MAN_COMES);
        cues_run(FIRST_TALK_END);
        cues_run(P28_LEAVES);
        return;
    case 1:
        cues_run(TO_28);
        cues_run(SENT_TO_26);
        return;
    case 2:
        cues_run(TO_28);
        cues_run(AFTER_26_TALK);
        cues_run(MAN_COMES);
        cues_run(AFTER_26_END);
        cues_run(P28_LEAVES);
        return;
    case 3:
        defeat_scene(DEFEAT_173);
        return;
    case 4:
        cues_run(BESIDE_28);
        if (lost(BATTLE_63)) return;
        cues_run(BESIDE_28_WON);
        p28_joins();
        return;
    default:
        no_op();
        return;
    }
}

// ---- Person 28's pose (slot 1241) --------------------------------------------------------------

constexpr s32 POSE_28_REARM = 10;

// Person 28's pose on map 173 (figure 3638), stepped on its timer.
void object_event_1241() {
    const s32 self = script_self();
    // Rearmed on every run, a click included, so the pose keeps being refreshed.
    attr_set(self, ATTR_TIMER, POSE_28_REARM);
    const s32 pose = attr_get(self, ATTR_VAR_B);
    if (pose == POSE_28_STILL) {
        obj_set_frame(self, 10924);
    } else if (pose == POSE_28_LOOP) {
        // Shows the current frame first and then steps by 2, so EP173_LOOP_LAST is still shown
        // before the loop returns to EP173_LOOP_FIRST. The counter lives in `scripts_run` and
        // survives between runs.
        obj_set_frame(self, scripts_run.ep173_loop_frame);
        scripts_run.ep173_loop_frame += 2;
        if (scripts_run.ep173_loop_frame > EP173_LOOP_LAST)
            scripts_run.ep173_loop_frame = EP173_LOOP_FIRST;
    } else if (pose == POSE_28_WAITING) {
        obj_set_frame(self, 10822);
        // Person 28 answers a click in this pose and in no other.
        if (script_on(TRIG_CLICK)) say(2, 1028, 59516);
    }
}

// ---- Registration ------------------------------------------------------------------------------

constexpr ScriptSlot SLOTS[] = {
    {1213, object_event_1213}, {1218, object_event_1218}, {1219, object_event_1219},
    {1220, object_event_1220}, {1221, object_event_1221}, {1222, object_event_1222},
    {1223, object_event_1223}, {1224, object_event_1224}, {1241, object_event_1241},
};
// Stops the build if a slot number is entered twice.
static_assert(slots_distinct(SLOTS));
// 1201 (the inert figures) belongs to the camps of maps 61-66; 1214-1217 to them too.
constexpr SlotRange COMPLETE[] = {{1213, 1213}, {1218, 1224}, {1241, 1241}};

} // namespace

// Goes through the frames by hand where no table here holds them. A new cue table has to be added
// to one of the two lists below, or its frames are not passed on.
void deadline_frames(void (*visit)(s32 frame, void* ctx), void* ctx) {
    const FrameVisit v{visit, ctx};
    // A spot without a frame is passed as 0, so `visit` has to accept that value.
    for (const GatheringRow& r : GATHERING) {
        v(r.dispersed.frame);
        v(r.gathered.frame);
    }
    // `leaves_upward` and `defeat_scene` build their cues at run time, so the six frames are
    // listed here.
    for (s32 f = 10880; f <= 10890; f += 2) v(f); // person 238 leaving
    for (s32 f = EP173_LOOP_FIRST; f <= EP173_LOOP_LAST; f += 2) v(f);
    // This and the next are the still and waiting poses, which object_event_1241 sets directly.
    v(10924);
    v(10822);
    for (const auto cues : {std::span<const Cue>(OPENING), std::span<const Cue>(DEFEAT_OPEN),
                            std::span<const Cue>(LET_THROUGH), std::span<const Cue>(CONFRONT_AFTER),
                            std::span<const Cue>(BEAT_26), std::span<const Cue>(FLEE_CLOSE),
                            std::span<const Cue>(ATTACK), std::span<const Cue>(P26_COMES),
                            std::span<const Cue>(P26_BEATEN), std::span<const Cue>(FINAL_OPEN),
                            std::span<const Cue>(FINAL_WON), std::span<const Cue>(VISIT_163),
                            std::span<const Cue>(MAN_COMES), std::span<const Cue>(P28_LEAVES),
                            std::span<const Cue>(SENT_TO_26), std::span<const Cue>(BESIDE_28),
                            std::span<const Cue>(BESIDE_28_WON)})
        cues_frames(v, cues);
    // The file's other scenes.
    cues_frames_each(FrameVisit{visit, ctx},
                     {CONFRONT_OPEN, FIGHT_26, ON_TO_173, AFTER_238, SEE_28_FIRST, GIVE_UP,
                      ATTACK_WON, FINAL_FIRST, FINAL_BACK_TO_28, FINAL_GIVEN_UP, AFTER_62, TO_28,
                      FIRST_TALK_28, FIRST_TALK_END, AFTER_26_TALK, AFTER_26_END, P28_JOINED});
}

std::span<const ScriptSlot> deadline_slots() {
    return SLOTS;
}

ScriptRegion deadline_region() {
    return {.owner = DEADLINE_OWNER, .slots = deadline_slots, .complete = COMPLETE};
}
