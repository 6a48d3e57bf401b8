// Maps 10, 16, 22-24, 41-42, 52-53 (the morning; calendar slot 221): object_event_1000-1011.
//
// The morning episode of map 10. The opening, the map-41 fight and the closing scene are cue
// tables; the talk stages of the sparring group, the visitors, the chain of persons and the
// exchange spots are cell tables; the bouts, the guessing game and the clock are a few lines each.
#include "scripts/episodes/morning.h"

#include "data/hub_block.h"
#include "engine/dialog.h"
#include "engine/world/object.h"
#include "engine/world/scene.h"
#include "engine/world_state.h"
#include "game/adjust.h"
#include "game/clock.h"
#include "game/inventory.h"
#include "game/makers.h"
#include "game/player.h"
#include "game/roster_rules.h"
#include "scripts/kit/cells.h"
#include "scripts/kit/cues.h"
#include "scripts/kit/episode_kit.h"
#include "scripts/kit/script_ids.h"
#include "scripts/kit/zones.h"

#include <initializer_list>

namespace {

// Runs the morning episode as a chain in which each link opens the next: the opening scene starts
// the clock, person 156 switches on person 143, who switches on person 144, whose guessing game
// opens the fight zone of map 41. Clicks run the cell tables, which call the bouts and scenes; the
// figures' stages and on/off states are the memory the scripts share. The fight on map 41 and the
// clock's deadline both lead to the finale, and both first bring the player and the companions
// back to map 10. The sparring group stands beside this chain and is steered by a story flag.
constexpr ObjId PLAYER{0};
constexpr ObjId PARTNERS[] = {ObjId{14}, ObjId{15}, ObjId{16}, ObjId{17}};
constexpr ObjId HOME_MEMBER{18};
constexpr ObjId LEADER{19};
constexpr ObjId COMPANION_A{2000}; // person 204
constexpr ObjId COMPANION_B{2001}; // person 203
constexpr ObjId P146{2002};
constexpr ObjId P156{2004};
constexpr ObjId P143{2005};
constexpr ObjId P144{MORNING_GUESS};
constexpr ObjId ZONE_41{2009};
constexpr ObjId P131{2010};
constexpr ObjId CLOCK{MORNING_CLOCK};
constexpr ObjId CLOSER{2068};
constexpr ObjId WALKER{185};

// Value 0 leads to the group's bout, 1 to the leader's bout and other values to no bout.
// LEADER_TALK tests the same flag by its literal number 8, so a change here has to be made there
// as well.
constexpr s32 SPAR_FLAG = 8;
constexpr s32 APPETITE_SKILL = 22;
// The spots turn these two items into each other: 2266 becomes 2267 on map 42, and 2267 becomes
// 2266 again on map 23. The talk tables test for them by literal number.
constexpr s32 ITEM_A = 2266;
constexpr s32 ITEM_B = 2267;

// The four partners share one talk table but each has a stage of its own. Writing all four
// together keeps the group in step, whichever partner is clicked next.
void partners_to(s32 stage) {
    for (const ObjId p : PARTNERS) script_set_stage(p.v, stage);
}
// Calling this fights the battle, so it must be called once for each bout and not as a repeated
// query. The result is judged by the loss rule of the same block.
bool won(const BattleBlock& b) {
    return !battle_lost(battle_block(b), b.loss);
}

// ---- Scenes and the few steps no table says ----------------------------------------------------

namespace sc {
using namespace cue;

// ---- The opening (slot 1000)

// The companions go out of sight in three steps.
constexpr CueTrack COMPANIONS_GO[] = {track(COMPANION_A).frames(10566_f, 2),
                                      track(COMPANION_B).frames(10560_f, 2)};

// The clock is switched on in the last row, so the deadline cannot fall while the opening is still
// being told. The player's event and timer are cleared just before, which keeps the timer from
// starting this scene again. The companions switched off here come back through COMPANIONS_COME or
// HOME_AGAIN.
constexpr Cue OPENING[] = {
    cursor(2),
    walk(0, mover(PLAYER, 184, 1781, 8), mover(COMPANION_A, 188, 1713, 10),
         mover(COMPANION_B, 234, 1728, 9)),
    frame(PLAYER, 420_f),
    show_frame(COMPANION_A, 4022_f),
    show_frame(COMPANION_B, -10372_f),
    say(2, 1000_img, 13524_t),
    on(P146),
    walk(CUE_CAMERA_STAYS, mover(P146, 186, 1791, 20)),
    show_frame(PLAYER, 422_f),
    say(2, 1146_img, 13520_t),
    say(3, 1000_img, 13523_t),
    walk(CUE_CAMERA_STAYS, mover(P146, 613, 1509, 20)),
    show_frame(PLAYER, 418_f),
    say(3, 1204_img, 13525_t),
    say(2, 1000_img, 13526_t),
    say(3, 1203_img, 13527_t),
    say(2, 1000_img, 13528_t),
    say(2, 1000_img, 13529_t),
    say(3, 1203_img, 13530_t),
    say(2, 1000_img, 13531_t),
    say(3, 1204_img, 13532_t),
    say(3, 1203_img, 13533_t),
    say(2, 1000_img, 13534_t),
    say(3, 1203_img, 13535_t),
    keys(2, 200, COMPANIONS_GO),
    off(COMPANION_A),
    off(COMPANION_B),
    off(P146),
    render(),
    say(2, 1000_img, 13536_t),
    // The player's own script takes over, and the morning's clock starts.
    attr(PLAYER, ATTR_EVENT, 0),
    attr(PLAYER, ATTR_TIMER_ON, 0),
    attr(PLAYER, ATTR_CLICK, 1),
    stage(PLAYER, 0),
    on(CLOCK),
};

// ---- The sparring group

constexpr BattleBlock BOUT_14 = battle_healed(14, heal_list(0, {259}));
constexpr BattleBlock BOUT_15 = battle_healed(15, heal_list(0, {81}));

// The bout against the group, then against the leader. From the partners' talk the group's
// opening line and the fame of the first win are left out.
void group_bout(bool from_partners) {
    if (!from_partners) say_at(PARTNERS[0].v, 13563);
    // A lost first battle ends the matter at once: the leader goes to stage 4 and his own battle
    // is not fought. Only a win here leads on to BOUT_15.
    if (!won(BOUT_14)) {
        say_at(PARTNERS[0].v, 13564);
        partners_to(3);
        script_set_stage(LEADER.v, 4);
        return;
    }
    // With both bouts won, the way through the leader brings 1 + 3 = 4 fame, while the way through
    // the partners brings 3.
    if (!from_partners) fame_add(1);
    say(0, 1081, 13545);
    if (won(BOUT_15)) {
        fame_add(3);
        say(0, 1081, 13547);
        say(3, 1000, 13548);
        say(0, 1081, 13549);
        // The partners go to stage 2 whether the leader's battle is won or lost; only the leader's
        // stage, 2 or 3, keeps the difference.
        partners_to(2);
        script_set_stage(LEADER.v, 2);
    } else {
        say(0, 1081, 13546);
        partners_to(2);
        script_set_stage(LEADER.v, 3);
    }
}
// A table cell calls a function without arguments, so this wrapper fixes the choice of the full
// version with opening line and first fame.
void leaders_group_bout() {
    group_bout(false);
}
// Fights only the leader's battle, without the group's before it. The stages set here, 5 after a
// win and 6 after a loss, make the leader repeat on later clicks the same line he says now.
void leader_bout() {
    say(0, 1081, 13551);
    if (won(BOUT_15)) {
        fame_add(3);
        say(0, 1081, 13553);
        partners_to(2);
        script_set_stage(LEADER.v, 5);
    } else {
        say(0, 1081, 13552);
        partners_to(3);
        script_set_stage(LEADER.v, 6);
    }
}
// No bout: the home member's gift is offered.
void no_bout() {
    say(0, 1081, 13554);
    // This stage opens the gift choice in HOME_MEMBER_TALK; without it the home member has only
    // the plain line of stage 0.
    script_set_stage(HOME_MEMBER.v, 1);
    partners_to(2);
    script_set_stage(LEADER.v, 7);
}
void partners_1() {
    partners_to(1);
}
// A partner at stage 1 leads on by the earlier event's result.
void partners_follow() {
    // The same three-way split stands in stage 0 of LEADER_TALK and must be kept in step with it.
    // For flag 0 the leader first asks the player, while a partner leads straight into the bout.
    switch (player_record.story_flags[SPAR_FLAG]) {
    case 0:
        group_bout(true);
        return;
    case 1:
        leader_bout();
        return;
    default:
        no_bout();
        return;
    }
}

// ---- Person 156, person 143 and the exchange spots

constexpr Cue TALK_156[] = {
    pairs(13623_t, 13631_t, box(3, 1000_img), box(2, 1156_img)),
    stage(P156, 2),
    on(P143),
};
// Comes before TALK_156 when the player shows item 1864 instead of fighting. The item is only
// tested for in the talk and is not taken away, and this way brings no fame.
constexpr Cue PROOF_156[] = {
    say(2, 1156_img, 13621_t),
    call(fade_pause),
    say(2, 1156_img, 13622_t),
};
constexpr BattleBlock BATTLE_16 = battle_healed(16, heal_list(0, {156}));
// A loss leaves person 156 at stage 1, where no second fight is offered and only the item leads
// on. A win runs the same TALK_156 as the item does, so both ways set stage 2 and switch person
// 143 on.
void fight_156() {
    const s32 result = battle_block(BATTLE_16);
    scene_render();
    if (battle_lost(result, BATTLE_16.loss)) {
        script_set_stage(P156.v, 1);
        return;
    }
    fame_add(4);
    say(2, 1156, 13620);
    cues_run(TALK_156);
}
// The next link of the chain: it switches person 144 on and moves person 143 to stage 1, so that
// later clicks give only the short line. Both the skill test and the finished exchange end here.
constexpr Cue LEAD_ON[] = {
    pairs(13639_t, 13647_t, box(3, 1000_img), box(2, 1143_img)),
    on(P144),
    stage(ObjId{140}, 2),
    stage(ObjId{141}, 2),
    stage(ObjId{142}, 1),
    stage(P143, 1),
};

// Spot 42 calls this only after has_item has found item 2266; give_b is the reverse swap and is
// called by spot 23 after the same kind of test for 2267.
void give_a() {
    inv_replace(ITEM_A, ITEM_B);
}
void give_b() {
    inv_replace(ITEM_B, ITEM_A);
}
// The bound itself is not enough: a skill of 40 fails and 41 passes.
bool appetite_enough() {
    return player_record.skill[APPETITE_SKILL] > 40;
}

} // namespace sc

// ---- Talk tables
// ---------------------------------------------------------------------------------

namespace tk {
using namespace cell;

// In stage 0 the first answer only moves the leader to stage 1, and the next click then starts the
// bout without asking again. The bout functions set the stage themselves, so stages 2 to 7 just
// repeat a line that fits the result.
constexpr Cell LEADER_TALK[] = {
    stage(0),
    when(flag_is(8_flag, 0)),
    N(1081_img, 0, 13540_t),
    choice_at(3, 1000_img, 13541_t, 13542_t),
    option(0),
    to(1),
    option(1),
    call(sc::leaders_group_bout),
    end(),
    orwhen(flag_is(8_flag, 1)),
    call(sc::leader_bout),
    otherwise(),
    call(sc::no_bout),
    end(),
    stage(1),
    N(1081_img, 0, 13543_t),
    call(sc::leaders_group_bout),
    stage(2),
    N(1081_img, 0, 13550_t),
    stage(3),
    N(1081_img, 0, 13546_t),
    stage(4),
    N(1081_img, 0, 13544_t),
    stage(5),
    N(1081_img, 0, 13553_t),
    stage(6),
    N(1081_img, 0, 13552_t),
    stage(7),
    N(1081_img, 0, 13565_t),
};

// Stage 0 raises all four partners to stage 1, so the second click may fall on any of them and
// still lead on to partners_follow.
constexpr Cell PARTNER_TALK[] = {
    stage(0),   S(13555_t), call(sc::partners_1),
    stage(1),   S(13556_t), call(sc::partners_follow),
    stage(2),   S(13557_t), stage(3),
    S(13558_t),
};

// The gift can be taken once each time the stage is raised.
constexpr Cell HOME_MEMBER_TALK[] = {
    stage(0),
    S(13557_t),
    stage(1),
    S(13559_t),
    choice_at(3, 1000_img, 13560_t, 13561_t, 13562_t),
    option(0),
    give(1412_item, 1),
    option(1),
    give(1413_item, 1),
    option(2),
    give(1414_item, 1),
    end(),
    to(0),
};

// Fame decides only the first line; both branches then run into the same exchange. Stage 1 repeats
// its closing line.
constexpr Cell VISITOR_TALK[] = {
    stage(0),
    when(record_from(REC_FAME, 31)),
    N(1169_img, 0, 13571_t),
    otherwise(),
    N(1169_img, 0, 13566_t),
    end(),
    P(3, 13567_t),
    N(1169_img, 0, 13568_t),
    P(3, 13569_t),
    N(1169_img, 0, 13570_t),
    to(1),
    stage(1),
    N(1169_img, 0, 13570_t),
};

// The second answer of stage 0 has no cells, so declining changes nothing and the same choice
// comes again on the next click. The third answer is offered only with item 1864 in hand. In stage
// 1 the fight is gone from the choice, and without the item the talk ends after its two opening
// lines.
constexpr Cell P156_TALK[] = {
    stage(0),
    P(3, 13613_t),
    N(1156_img, 2, 13614_t),
    when(has_item(1864_item)),
    choice_at(3, 1000_img, 13615_t, 13616_t, 13617_t),
    option(0),
    call(sc::fight_156),
    option(2),
    scene(sc::PROOF_156),
    scene(sc::TALK_156),
    end(),
    otherwise(),
    choice_at(3, 1000_img, 13615_t, 13616_t),
    option(0),
    call(sc::fight_156),
    end(),
    end(),
    stage(1),
    P(3, 13613_t),
    N(1156_img, 2, 13614_t),
    when(has_item(1864_item)),
    choice_at(3, 1000_img, 13618_t, 13619_t),
    option(1),
    scene(sc::PROOF_156),
    scene(sc::TALK_156),
    end(),
    end(),
    stage(2, 3),
    N(1156_img, 2, 13632_t),
};

// Failing the skill test shows the two exchange spots but leaves the stage at 0, so the test is
// made afresh on each click. The other way round is the exchange: item 2266 to 2267 at spot 42,
// back to 2266 at spot 23, which sets stage 2 here. Stage 2 runs LEAD_ON without looking at the
// skill.
constexpr Cell P143_TALK[] = {
    stage(0),
    P(3, 13633_t),
    N(1143_img, 2, 13634_t),
    call(fade_pause),
    when(test(sc::appetite_enough)),
    scene(sc::LEAD_ON),
    otherwise(),
    P(3, 13635_t),
    N(1143_img, 2, 13636_t),
    P(3, 13637_t),
    P(3, 13638_t),
    show(2006_obj),
    show(2007_obj),
    end(),
    stage(1),
    N(1143_img, 2, 13648_t),
    stage(2),
    P(3, 13633_t),
    N(1143_img, 2, 13634_t),
    call(fade_pause),
    scene(sc::LEAD_ON),
    hide(2006_obj),
};

// The spots are click areas without a stage of their own: every click runs stage 0.
constexpr Cell SPOT_42_TALK[] = {
    stage(0, EVERY_STAGE),
    P(1, 13650_t),
    when(has_item(2266_item)),
    choice_at(3, 1000_img, 13710_t, 13711_t),
    option(0),
    call(fade_pause),
    P(1, 13714_t),
    call(sc::give_a),
    hide(2007_obj),
    end(),
    otherwise(),
    P(1, 13651_t),
    end(),
};

// The last step of the exchange: besides the swap it raises person 143 to stage 2 and hides its
// own click area. It needs item 2267, which spot 42 hands out, so the spots work only in the order
// 42, then 23.
constexpr Cell SPOT_23_TALK[] = {
    stage(0, EVERY_STAGE),
    when(has_item(2267_item)),
    choice_at(3, 1000_img, 13712_t, 13713_t),
    option(0),
    call(fade_pause),
    P(1, 13652_t),
    call(sc::give_b),
    obj_to(2005_obj, 2),
    hide(2006_obj),
    end(),
    otherwise(),
    P(1, 13649_t),
    end(),
};

} // namespace tk

// The talks turn nobody and keep no frame: the boxes take the positions the lines name.
constexpr TalkRow talk_of(Checked<Cell> cells) {
    TalkRow r;
    r.turn = TURN_NOBODY;
    r.keep_frame = false;
    r.cells = cells;
    return r;
}

// Each of the three cycles is also passed to morning_frames by name; a cycle added here needs its
// own line there, or its frames go unreported.
constexpr IdleCycle LEADER_IDLE{
    .rearm = 7, .start = 15002, .limit = 15009, .step = 1, .pause = 100};
constexpr IdleCycle P156_IDLE{.rearm = 8, .start = 10549, .limit = 10559, .step = 1, .pause = 50};
constexpr IdleCycle P143_IDLE{.rearm = 8, .start = 10540, .limit = 10548, .step = 1, .pause = 50};

constexpr Resident LEADER_ROW{
    .idle_on = true, .idle = LEADER_IDLE, .talk = talk_of(tk::LEADER_TALK)};
constexpr Resident P156_ROW{.idle_on = true, .idle = P156_IDLE, .talk = talk_of(tk::P156_TALK)};
constexpr Resident P143_ROW{.idle_on = true, .idle = P143_IDLE, .talk = talk_of(tk::P143_TALK)};

// For figures without an idle animation. The three with one go through resident_run and a Resident
// row instead.
void click_talk(Checked<Cell> cells) {
    if (script_on(TRIG_CLICK)) talk_run(talk_of(cells));
}

// The morning's opening scene on the timer.
void object_event_1000() {
    if (script_on(TRIG_TIMER)) cues_run(sc::OPENING);
}
// The leader of the sparring group on map 10 (figure 19).
void object_event_1001() {
    resident_run(LEADER_ROW);
}
// The sparring partners of map 10 (figures 14-17).
void object_event_1002() {
    click_talk(tk::PARTNER_TALK);
}
// The home member on map 53 (figure 18).
void object_event_1003() {
    click_talk(tk::HOME_MEMBER_TALK);
}
// The visitor on map 52 (figure 2003): the line goes by the player's fame.
void object_event_1004() {
    click_talk(tk::VISITOR_TALK);
}
// Person 156 on map 24 (figure 2004).
void object_event_1005() {
    resident_run(P156_ROW);
}
// Person 143 on map 22 (figure 2005).
void object_event_1006() {
    resident_run(P143_ROW);
}
// The exchange spot of map 23 (figure 2006).
void object_event_1007() {
    click_talk(tk::SPOT_23_TALK);
}
// The exchange spot of map 42 (figure 2007).
void object_event_1008() {
    click_talk(tk::SPOT_42_TALK);
}

// ---- The guessing game (slot 1009)
// ---------------------------------------------------------------

constexpr s32 NO_GUESS = -1;

// The opening questions of stages 0 and 1; the guess, or NO_GUESS when the player declines.
s32 ask_guess(s32 self) {
    // The stage is read once, before the questions, so the test after a refusal still sees the
    // stage the talk began with.
    const s32 stage = script_stage(self);
    if (stage == 0) {
        alternate_lines(13659, 13666, Voice{.position = 1, .portrait = 1000},
                        Voice{.position = 0, .portrait = 1144});
    } else {
        say(0, 1144, 13671);
    }
    if (choose(3, 1000, 13667, 13668) != 0) {
        if (stage == 0) script_set_stage(self, 1);
        return NO_GUESS;
    }
    say(0, 1144, 13676);
    // Every answer other than 1 counts as guess 0, so the caller receives only 0, 1 or NO_GUESS.
    return choose(3, 1000, 13669, 13670) == 1 ? 1 : 0;
}

void guessing_game() {
    const s32 self = script_self();
    const s32 stage = script_stage(self);
    if (stage == 2) {
        say(0, 1144, 13681);
        return;
    }
    if (stage != 0 && stage != 1) {
        no_op();
        return;
    }
    const s32 g = ask_guess(self);
    if (g == NO_GUESS) return;
    const s32 hint = attr_get(P144.v, ATTR_VAR_B);
    const s32 k = hint >= 1 && hint <= 4 ? hint - 1 : g;
    say(0, 1144, 13672 + k);
    if (ep10_guess_wins(g, hint)) {
        say(0, 1144, 13678);
        say(0, 1144, 13681);
    } else {
        say(0, 1144, 13679);
        say(1, 1000, 13680);
        say(0, 1144, 13681);
        // A wrong guess costs the player everything: adding the negated sum brings the money to
        // zero.
        money_add(-player_record.money);
    }
    using namespace cue;
    // Runs after a win and a loss alike, so the game cannot block the episode. Switching on the
    // zone is what makes the fight on map 41 reachable, with persons 131 and 146 there for it.
    static constexpr Cue ONWARD[] = {on(ZONE_41), on(P131), on(P146),
                                     move_on(P146, 41_map, 2243, 1084)};
    cues_run(ONWARD);
    script_set_stage(self, 2);
}

// Person 144 on map 16 (figure 2008): the guessing game.
void object_event_1009() {
    if (script_on(TRIG_CLICK)) guessing_game();
}

// ---- The fight on map 41 (slot 1010)
// -------------------------------------------------------------

namespace sc {
using namespace cue;

// The zone is switched off near the start, before the player is walked on, so another step cannot
// start the fight a second time. The two pans of 50 and -50 cancel out and leave the camera where
// it was.
constexpr Cue FIGHT_OPEN[] = {
    music(10050, 1),
    off(ZONE_41),
    cursor(2),
    pan_by(0, 50, 5),
    say(1, 1146_img, 13682_t),
    say(0, 1131_img, 13683_t),
    pan_by(0, -50, 5),
    say(1, 1000_img, 13684_t),
    walk(0, mover(PLAYER, 2278, 1017, 12)),
    say(1, 1000_img, 13685_t),
    say(3, 1146_img, 13686_t),
    say(0, 1131_img, 13687_t),
};
constexpr Cue P131_GOES[] = {frame_steps(P131, 10590_f, 2, 3, 150), off(P131)};
// The companions are put in place before they are switched on, so they do not show at the spot
// where they last stood.
constexpr Cue COMPANIONS_COME[] = {
    place_on(COMPANION_A, 41_map, 1988, 1221, 4022_f),
    place_on(COMPANION_B, 41_map, 2014, 1255, 10352_f),
    on(COMPANION_A),
    on(COMPANION_B),
    walk(CUE_CAMERA_STAYS, mover(COMPANION_A, 2209, 1109, 10), mover(COMPANION_B, 2230, 1153, 9)),
};
constexpr Cue AFTER_41[] = {
    say(3, 1146_img, 13694_t),
    say(2, 1204_img, 13695_t),
    say(3, 1146_img, 13696_t),
    say(1, 1000_img, 13697_t),
    say(2, 1203_img, 13698_t),
    say(3, 1146_img, 13699_t),
    say(1, 1000_img, 13700_t),
    say(3, 1146_img, 13701_t),
    walk(CUE_CAMERA_STAYS, mover(P146, 1779, 1345, 12)),
    say(2, 1203_img, 13702_t),
    say(1, 1000_img, 13703_t),
};
// Back on map 10, as after the deadline; the closing line differs.
constexpr Cue HOME_AGAIN[] = {
    fade_out_of_scene(),
    map_change(10_map, 1435, 1134),
    frame(PLAYER, -424_f),
    place_on(COMPANION_A, 10_map, 1368, 1117, 4022_f),
    place_on(COMPANION_B, 10_map, 1351, 1152, 10352_f),
    on(COMPANION_A),
    on(COMPANION_B),
    fade_into_scene(),
};

// Person 203 stands in the line-up of encounter 18 from now on.
constexpr LineupRow COMPANION_FIGHTS[] = {lineup::fighter(1, 203, 9, 8)};
constexpr BattleBlock BATTLE_17 = battle_healed(17, heal_list(-1));
// LOSS_NONE goes with the way it is used: fight_on_41 does not read the result, and the story runs
// on the same after either outcome.
constexpr BattleBlock BATTLE_18 = battle_healed(18, heal_list(-1), LOSS_NONE);

void fight_on_41() {
    cues_run(FIGHT_OPEN);
    // Written before battle 17, so the companion's place is ready if that battle is lost and
    // battle 18 follows.
    lineup_write(MORNING_FIGHT_ENCOUNTER, COMPANION_FIGHTS);
    const s32 result = battle_block(BATTLE_17);
    scene_render();
    // A win brings 4 fame and skips battle 18. A loss brings the companions in first and fights 18
    // with no fame. Both branches leave person 131 switched off and the companions on map 41,
    // which AFTER_41 relies on.
    if (!battle_lost(result, BATTLE_17.loss)) {
        fame_add(4);
        say(0, 1131, 13691);
        cues_run(P131_GOES);
        cues_run(COMPANIONS_COME);
        say(2, 1203, 13692);
        say(1, 1000, 13693);
    } else {
        say(1, 1000, 13688);
        cues_run(COMPANIONS_COME);
        say(2, 1203, 13689);
        battle_block(BATTLE_18);
        say(0, 1131, 13691);
        cues_run(P131_GOES);
        scene_render();
        say(1, 1000, 13690);
    }
    heal_in_full(heal_list(0, {203, 204, 131}));
    cues_run(AFTER_41);
    cues_run(HOME_AGAIN);
    say(0, 1203, 13709);
    ep10_finale();
    // With the clock off, object_event_1011 cannot run the finale a second time at the deadline.
    attr_set(CLOCK.v, ATTR_ACTIVE, 0);
    hub_block.encounter_pool_b[MORNING_POOL_B_ENTRY].on = 1;
    acquaint_add(146, 50);
    end_episode(END_NO_FLAG, 0);
}

} // namespace sc

// The zone of map 41 (zone 2009): the fight there.
void object_event_1010() {
    if (script_on(TRIG_STEP)) sc::fight_on_41();
}

// ---- The clock (slot 1011)
// -----------------------------------------------------------------------

// The morning's clock on map 10 (timer 2011): at the deadline hour the morning closes.
void object_event_1011() {
    // The timer is set again on every run and before the early return; without this the clock
    // would not be called again while the hour is still too early.
    attr_set(script_self(), ATTR_TIMER, 1);
    minute_upkeep();
    // The hour is compared after the minute's upkeep, and the deadline hour itself already closes
    // the morning.
    if (world_state.hour < MORNING_DEADLINE_HOUR) return;
    say(0, 1000, 13704);
    say(0, 1000, 13705);
    ep10_deadline();
}

// ---- The closing scene
// ---------------------------------------------------------------------------

namespace sc {
using namespace cue;

constexpr Cue FINALE_OPEN[] = {music(10025, 0),
                               walk(CUE_CAMERA_STAYS, mover(WALKER, 1301, 1034, 8))};
constexpr Cue MET_55[] = {say(3, 1203_img, 59900_t), say(0, 1055_img, 59901_t)};
constexpr Cue NOT_MET_55[] = {
    say(3, 1203_img, 59902_t), say(0, 1055_img, 59903_t), say(3, 1203_img, 59904_t),
    say(0, 1055_img, 59905_t), say(3, 1203_img, 59906_t), say(3, 1203_img, 59907_t),
    say(1, 1000_img, 59908_t), say(3, 1203_img, 59909_t), say(0, 1055_img, 59910_t),
    say(0, 1055_img, 59911_t), say(3, 1203_img, 59912_t), say(0, 1055_img, 59913_t),
};
// The walks start from map 10, so HOME_AGAIN must have run before the finale; both callers see to
// that.
constexpr Cue GATHERING[] = {
    walk(0, mover(PLAYER, 897, 741, 12), mover(COMPANION_A, 897, 708, 13),
         mover(COMPANION_B, 950, 744, 12), mover(WALKER, 848, 673, 10)),
    frame(PLAYER, 418_f),
    frame(COMPANION_B, 10352_f),
    walk(CUE_CAMERA_STAYS, mover(WALKER, 1039, 567, 8)),
    show_frame(WALKER, -10272_f),
    say(0, 1077_img, 59920_t),
    say(0, 1077_img, 59921_t),
    say(2, 1009_img, 59922_t),
    say(2, 1033_img, 59923_t),
    say(2, 1011_img, 59924_t),
    say(0, 1077_img, 59925_t),
    say(3, 1003_img, 59926_t),
    say(3, 1071_img, 59927_t),
    say(0, 1077_img, 59928_t),
    say(2, 1120_img, 59929_t),
    say(2, 1121_img, 59930_t),
    say(0, 1077_img, 59931_t),
    say(3, 1165_img, 59932_t),
    say(3, 1167_img, 59933_t),
    say(0, 1077_img, 59934_t),
    say(2, 1087_img, 59935_t),
    say(0, 1077_img, 59936_t),
    say(3, 1081_img, 59937_t),
    say(0, 1077_img, 59938_t),
    say(2, 1037_img, 59939_t),
    say(2, 1089_img, 59940_t),
    say(3, 1000_img, 59943_t),
    say(0, 1077_img, 59944_t),
    say(3, 1203_img, 59945_t),
    say(3, 1000_img, 59946_t),
    say(0, 1077_img, 59947_t),
    say(0, 1077_img, 59948_t),
    music(10023, 0),
    say(1, 1233_img, 59950_t),
    say(0, 1077_img, 59951_t),
    pan_to(735, 342, 10),
};
// The five step in, the frames of each run set together and the scene shown after each step;
// they leave by the same runs backwards.
constexpr s32 STEP_MS = 150;
// With a step of 2 the three pictures of the closer are -10576, -10574 and -10572. STEP_OUT starts
// from the last of these and goes back by -2, so a change to a run here has to be mirrored there.
constexpr CueTrack STEP_IN[] = {
    track(CLOSER).frames(-10576_f, 2), track(P144).frames(-10340_f, 2),
    track(P131).frames(-10594_f, 2),   track(P156).frames(-10582_f, 2),
    track(P143).frames(-10588_f, 2),
};
constexpr CueTrack STEP_OUT[] = {
    track(CLOSER).frames(-10572_f, -2), track(P131).frames(-10590_f, -2),
    track(P144).frames(-10336_f, -2),   track(P156).frames(-10578_f, -2),
    track(P143).frames(-10584_f, -2),
};
// Persons 131, 144, 156 and 143 are the same figures met earlier on other maps, so they are moved
// to map 10 here. INTRUDERS_OUT switches them off again, and their earlier talks end with that.
constexpr Cue INTRUDERS_IN[] = {
    on(CLOSER),
    on(P131),
    on(P144),
    on(P156),
    on(P143),
    attr(CLOSER, ATTR_SHADOW, 1),
    attr(P131, ATTR_SHADOW, 1),
    attr(P144, ATTR_SHADOW, 1),
    attr(P156, ATTR_SHADOW, 1),
    attr(P143, ATTR_SHADOW, 1),
    attr(P143, ATTR_LAYER, 3),
    move_on(P131, 10_map, 1196, 580),
    move_on(P144, 10_map, 1079, 555),
    move_on(P156, 10_map, 1187, 706),
    move_on(P143, 10_map, 1223, 629),
    keys(2, STEP_MS, STEP_IN),
    say(1, 1233_img, 59952_t),
    say(1, 1233_img, 59953_t),
    say(0, 1077_img, 59954_t),
    say(2, 1121_img, 59955_t),
    say(3, 1081_img, 59956_t),
    say(2, 1089_img, 59957_t),
    say(1, 1233_img, 59958_t),
};
constexpr Cue INTRUDERS_OUT[] = {
    keys(2, STEP_MS, STEP_OUT), off(CLOSER), off(P131), off(P144), off(P156), off(P143), render(),
};
constexpr Cue AFTER_21[] = {say(1, 1233_img, 59959_t), say(3, 1000_img, 59960_t),
                            say(2, 1203_img, 59961_t)};
constexpr Cue BEFORE_22[] = {say(1, 1233_img, 59962_t), say(3, 1000_img, 59963_t),
                             say(1, 1233_img, 59964_t)};
constexpr Cue AFTER_29[] = {say(1, 1233_img, 59975_t), say(2, 1033_img, 59976_t),
                            say(1, 1233_img, 59977_t)};
constexpr Cue CLOSING[] = {say(0, 1077_img, 59980_t), say(2, 1009_img, 59981_t),
                           say(3, 1003_img, 59982_t), say(2, 1009_img, 59983_t)};

constexpr BattleBlock BATTLE_21 =
    battle_healed(21, heal_list(-1, {33, 89, 81, 87, 156, 143, 131, 144}));
constexpr BattleBlock BATTLE_22 =
    battle_healed(22, heal_list(0, {203, 204, -1, -1, 156, 143, 131, 144}));
constexpr BattleBlock BATTLE_29 = battle_healed(29, heal_list(-1), LOSS_NONE);

constexpr Cue DEADLINE_LINES[] = {say(1, 1000_img, 13706_t), say(2, 1204_img, 13707_t),
                                  say(1, 1000_img, 13708_t), say(0, 1203_img, 13709_t)};

} // namespace sc

// ---- Registration
// --------------------------------------------------------------------------------

constexpr ScriptSlot SLOTS[] = {
    {1000, object_event_1000}, {1001, object_event_1001}, {1002, object_event_1002},
    {1003, object_event_1003}, {1004, object_event_1004}, {1005, object_event_1005},
    {1006, object_event_1006}, {1007, object_event_1007}, {1008, object_event_1008},
    {1009, object_event_1009}, {1010, object_event_1010}, {1011, object_event_1011},
};
// Two rows with the same slot number stop the build here instead of leaving one script
// unreachable.
static_assert(slots_distinct(SLOTS));
// Both ends are included: 1000 to 1011 are the twelve slots of the table above.
constexpr SlotRange COMPLETE[] = {{1000, 1011}};

} // namespace

// The guess wins when it and k differ in parity: hint 2 gives k = 1, so guess 0 wins and guess 1
// loses. A hint outside 1 to 4 makes k equal to the guess, and then neither guess wins.
bool ep10_guess_wins(s32 guess, s32 hint) {
    const s32 k = hint >= 1 && hint <= 4 ? hint - 1 : guess;
    return (guess == 0 && (k == 1 || k == 3)) || (guess == 1 && (k == 0 || k == 2));
}

// The other way into the finale, for a player who has not finished the fight on map 41 in time. It
// ends the episode as that fight does, but adds no acquaintance with person 146 and leaves the
// encounter pool entry alone.
void ep10_deadline() {
    cues_run(sc::HOME_AGAIN);
    cues_run(sc::DEADLINE_LINES);
    ep10_finale();
    attr_set(CLOCK.v, ATTR_ACTIVE, 0);
    end_episode(END_NO_FLAG, 0);
}

// Expects the player and the companions on map 10 already. It leaves switching off the clock and
// calling end_episode to its callers, which do both after it returns.
void ep10_finale() {
    cues_run(sc::FINALE_OPEN);
    if (acquaint_has(55) != 0)
        cues_run(sc::MET_55);
    else
        cues_run(sc::NOT_MET_55);
    cues_run(sc::GATHERING);
    cues_run(sc::INTRUDERS_IN);
    const s32 r21 = battle_block(sc::BATTLE_21);
    scene_render();
    cues_run(sc::AFTER_21);
    bool won_22 = false;
    // Battle 22 is a second chance, fought only after battle 21 is lost. Winning it brings 7 fame;
    // winning battle 21 brings none here and leaves won_22 false.
    if (battle_lost(r21, sc::BATTLE_21.loss)) {
        cues_run(sc::BEFORE_22);
        const s32 r22 = battle_block(sc::BATTLE_22);
        scene_render();
        won_22 = !battle_lost(r22, sc::BATTLE_22.loss);
        if (won_22) {
            fame_add(7);
            say(1, 1233, 59970);
        } else {
            say(1, 1233, 59965);
        }
    }
    say(0, 1077, 59971);
    // Fought on every path, and its result is dropped: the block has LOSS_NONE and the closing
    // scenes are the same either way.
    battle_block(sc::BATTLE_29);
    scene_render();
    cues_run(sc::AFTER_29);
    cues_run(sc::INTRUDERS_OUT);
    cues_run(sc::CLOSING);
    // Said only after a won battle 22, not when battle 21 made it needless.
    if (won_22) say(0, 1077, 59990);
    say(0, 1077, 59991);
    say(3, 1203, 59972);
    world_state.field_active = 0;
}

// Scenes are listed by hand, so a new cue table that shows frames must be added to one of the two
// lists. ONWARD in guessing_game is left out because it has no frame row. The track tables are not
// listed by themselves either, as they belong to the keys rows of listed scenes.
void morning_frames(void (*visit)(s32 frame, void* ctx), void* ctx) {
    const FrameVisit v{visit, ctx};
    frames_of_cycle(v, LEADER_IDLE);
    frames_of_cycle(v, P156_IDLE);
    frames_of_cycle(v, P143_IDLE);
    for (const auto cues :
         {std::span<const Cue>(sc::OPENING), std::span<const Cue>(sc::P131_GOES),
          std::span<const Cue>(sc::COMPANIONS_COME), std::span<const Cue>(sc::HOME_AGAIN),
          std::span<const Cue>(sc::GATHERING), std::span<const Cue>(sc::INTRUDERS_IN),
          std::span<const Cue>(sc::INTRUDERS_OUT)})
        cues_frames(v, cues);
    // The file's other scenes.
    cues_frames_each(FrameVisit{visit, ctx},
                     {sc::TALK_156, sc::PROOF_156, sc::LEAD_ON, sc::FIGHT_OPEN, sc::AFTER_41,
                      sc::FINALE_OPEN, sc::MET_55, sc::NOT_MET_55, sc::AFTER_21, sc::BEFORE_22,
                      sc::AFTER_29, sc::CLOSING, sc::DEADLINE_LINES});
}

std::span<const ScriptSlot> morning_slots() {
    return SLOTS;
}

// Hands over the function morning_slots itself, not its result, together with the range of slots
// this episode claims to fill completely.
ScriptRegion morning_region() {
    return {.owner = MORNING_OWNER, .slots = morning_slots, .complete = COMPLETE};
}
