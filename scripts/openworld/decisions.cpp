// Maps 2, 6, 39, 54, 57, 64, 73, 94-95, 100-102, 141-142, 166, 176, 183, 193, 195, 206 (townsfolk
// with decisions): object_event_1403, 1415, 1418, 1428, 1430, 1433, 1435-1436, 1461-1462, 1469,
// 1473, 1478, 1481-1482, 1497-1498.
//
// The townsfolk with decisions. Each is a resident row (an idle cycle, legs or nothing on its
// timer; no distance guard and no turning on a click) over a table of cells by its stage; the
// journey, the hand-overs, the ferry and the fight's outcomes are cue tables those cells play.
#include "scripts/openworld/decisions.h"

#include "engine/labels.h"
#include "engine/world/object.h"
#include "engine/world_state.h"
#include "game/growth.h"
#include "game/inventory.h"
#include "game/launch.h"
#include "game/player.h"
#include "scripts/kit/cells.h"
#include "scripts/kit/cues.h"
#include "scripts/kit/games.h"
#include "scripts/kit/script_ids.h"
#include "scripts/kit/script_seams.h"
#include "scripts/openworld/townsfolk.h"

#include <array>

namespace {

// The player is object 0, so the cue tables can turn or reframe him with the same frame() step
// they use on townsfolk.
constexpr ObjId PLAYER{0};
constexpr ObjId PERSON_10{2219};
constexpr ObjId PERSON_18{2228};
constexpr ObjId PERSON_149{2235};
constexpr ObjId FERRY{2297};
constexpr s32 PERSON_164 = 164;
// Must be at least 1: the challenge talk takes affection from 1 up as proof that the two have met,
// and plays the introduction otherwise.
constexpr s32 FIRST_MEETING_AFFECTION = 50;
// One list serves both the test and the taking, so a hand-over cannot ask for one set of items and
// remove another.
constexpr s32 HANDOVER_ITEMS[] = {2394, 1704, 1843};
constexpr s32 ENCOUNTER_TIMER = 2373; // hides itself once the travel map's encounter happened
// Any one of these is enough for the farewell of person 37, and the talk itself takes none away.
// Item 1052 is the one GIFT_152 hands out.
constexpr s32 FAREWELL_GIFTS[] = {1050, 1051, 1052};
constexpr s32 TRAINER_GROWTHS[] = {25, 26, 27, 28, 29};
constexpr s32 TRAINER_GROWTH_EXP = 500;
constexpr s32 TRAINER_SKILL_EXP = 1000;
constexpr s32 TRAINER_LOG_TEXT = 438;
constexpr s32 CHALLENGE_EXP = 200;
constexpr s32 LOST_FIGHT_AREA = 14;

// ---- Motions ---------------------------------------------------------------------------------

constexpr LegWalk legs(std::span<const WayPoint> points) {
    // The row holds only a span, so the points must live as long as it does; the LEGS_ arrays are
    // constants at namespace scope for that reason.
    return LegWalk{.legs = points, .speed = 10, .rearm = 7};
}
// The step of the cycle is worked out from the first frame alone. A cycle with negative frame ids
// runs downward, as in -7430 to -7448, so the ends must be given in playing order and not sorted.
constexpr Resident idler(s32 first, s32 last, Checked<Cell> cells) {
    return Resident{.idle_on = true,
                    .idle = townsfolk_idle(first, last, idle_step2(first)),
                    .talk = townsfolk_talk(cells)};
}
// With the idle cycle off and left empty, such a row has no idle frames to report, which is why
// decisions_frames passes over the walkers.
constexpr Resident walker(std::span<const WayPoint> points, Checked<Cell> cells) {
    return Resident{
        .idle_on = false, .idle = {}, .talk = townsfolk_talk(cells), .walk = legs(points)};
}

// ---- Small steps a table cannot say ----------------------------------------------------------

bool holds_handover_items() {
    // Stops at the first item missing, so two of the three count the same as none.
    for (const s32 item : HANDOVER_ITEMS)
        if (!inv_has(item)) return false;
    return true;
}
// Removes one of each without asking whether it is there. Both hand-over scenes that call this are
// played only behind a holds_handover_items test, and a new caller needs the same guard.
void take_handover_items() {
    for (const s32 item : HANDOVER_ITEMS) inv_remove(item, 1);
}
// Two conditions: the timer object must no longer be active, and at least one farewell gift must
// be in the bag. While the timer is active the gifts are not even looked at.
bool farewell_37_ready() {
    if (attr_get(ENCOUNTER_TIMER, ATTR_ACTIVE) == 1) return false;
    for (const s32 item : FAREWELL_GIFTS)
        if (inv_has(item)) return true;
    return false;
}
// Both farewell talks call this as their last step, after the new stage and the raised counter are
// stored, so the record is complete before the episode begins.
void companion_farewell() {
    launch(EPISODE_COMPANION_LEAVE);
}
// Sets the value outright and does not add to it. The only caller is the branch for an affection
// below 1, so no higher regard is overwritten.
void first_meeting_164() {
    player_record.affection[PERSON_164] = FIRST_MEETING_AFFECTION;
}
// The map change of the lost fight names only a map and a position; the area is a separate field
// of the player's record and is written here while the screen is still dark.
void lost_fight_area() {
    player_record.area = LOST_FIGHT_AREA;
}
// Five growths get 500 each and skill 15 gets 1000. The five go through grow_quiet with a single
// log line for them all, while the skill goes through grow.
void trainer_lesson() {
    for (const s32 g : TRAINER_GROWTHS) {
        // The experience goes into the pool before the grow call for the same id; the other way
        // round, this lesson's points would not be there yet when the growth is worked out.
        growth_pool(g) += TRAINER_GROWTH_EXP;
        grow_quiet(g);
    }
    log_text(TRAINER_LOG_TEXT);
    growth_pool(CHALLENGE_SKILL) += TRAINER_SKILL_EXP;
    grow(CHALLENGE_SKILL);
}

// ---- Scenes ----------------------------------------------------------------------------------

namespace scenes {
using namespace cue;

// The journey with person 149: to map 206 with person 10, then to map 176 to person 18.
constexpr Cue JOURNEY[] = {
    say(2, 1000_img, 27227_t),
    say(3, 1149_img, 27228_t),
    say(2, 1000_img, 26495_t),
    fade_out_of_scene(),
    map_change(206_map, 480, 384),
    frame(PLAYER, -418_f),
    place_on(PERSON_149, 206_map, 444, 392, -64594_f),
    fade_into_scene(),
    say(2, 1010_img, 27229_t),
    say(3, 1000_img, 27230_t),
    say(2, 1010_img, 27231_t),
    fade_out_of_scene(),
    map_change(176_map, 251, 305),
    frame(PLAYER, 418_f),
    place_on(PERSON_149, 176_map, 302, 275, 64594_f),
    place_on(PERSON_10, 176_map, 220, 289, 7650_f),
    fade_into_scene(),
    say(3, 1018_img, 27232_t),
    say(2, 1010_img, 27233_t),
    say(3, 1018_img, 27234_t),
    say(2, 1149_img, 27235_t),
    fade_out_of_scene(),
    frame(PERSON_149, -8474_f),
    fade_into_scene(),
    say(2, 1149_img, 27236_t),
    say(2, 1000_img, 27237_t),
    say(2, 1149_img, 27238_t),
    say(3, 1018_img, 27239_t),
    say(2, 1149_img, 27240_t),
    say(2, 1000_img, 27241_t),
    say(3, 1149_img, 27242_t),
    say(2, 1000_img, 27243_t),
    say(3, 1018_img, 27244_t),
    say(2, 1000_img, 27245_t),
    say(2, 1149_img, 27246_t),
    say(2, 1000_img, 27247_t),
    stage(PERSON_10, 2),
    stage(PERSON_18, 2),
    stage(2233_obj, 1),
    stage(2236_obj, 3),
};

// The items go first, before any line is spoken. The table ends with the scene still visible
// because CHAIN_CLOSED, which the talk plays next, opens with its own fade out; flag 33 is set
// between the two.
constexpr Cue HANDOVER_AT_149[] = {
    call(take_handover_items), say(2, 1000_img, 27605_t), say(3, 1149_img, 27606_t),
    fade_out_of_scene(),       fade_into_scene(),         say(3, 1149_img, 27607_t),
    fade_out_of_scene(),       fade_into_scene(),         say(0, 1009_img, 27589_t),
    say(1, 1018_img, 27590_t), say(0, 1009_img, 27591_t), say(1, 1018_img, 27592_t),
    say(2, 1000_img, 27593_t), say(1, 1018_img, 27608_t), say(2, 1000_img, 27609_t),
    say(1, 1018_img, 27610_t), say(2, 1000_img, 27611_t), say(3, 1149_img, 27612_t),
    say(1, 1018_img, 27613_t), say(2, 1000_img, 27614_t),
};

constexpr Cue HANDOVER_AT_18[] = {
    call(take_handover_items),
    say(2, 1000_img, 27585_t),
    say(3, 1018_img, 27586_t),
    say(2, 1000_img, 27587_t),
    fade_out_of_scene(),
    fade_into_scene(),
    say(3, 1149_img, 27588_t),
    fade_out_of_scene(),
    fade_into_scene(),
    say(0, 1009_img, 27589_t),
    say(1, 1018_img, 27590_t),
    say(0, 1009_img, 27591_t),
    pairs(27592_t, 27597_t, box(1, 1018_img), box(2, 1000_img)),
    say(1, 1018_img, 27598_t),
};

// The close of either hand-over, up to the fade back in: the player on map 73 in the second
// sprite set, person 10 back on map 206, and the quest of map 110 shown.
constexpr Cue CHAIN_CLOSED[] = {
    fade_out_of_scene(),
    map_change(73_map, 1157, 1454),
    frame(PLAYER, 678_f),
    call(player_sprites_travel),
    place_on(PERSON_10, 206_map, 411, 369, 7650_f),
    stage(PERSON_10, 3),
    stage(PERSON_18, 3),
    on(2332_obj),
    on(2333_obj),
    on(2334_obj),
};
// Plays only after CHAIN_CLOSED, which leaves the screen dark. The journey took person 149 away
// from map 2, and this puts him back there out of the player's sight before the picture returns.
constexpr Cue HOME_AGAIN_149[] = {
    place_on(PERSON_149, 2_map, 420, 299, -8474_f),
    fade_into_scene(),
};
// The ending for the hand-over at person 18, where person 149 is not moved. Some fade in has to
// follow CHAIN_CLOSED, or the screen would stay dark.
constexpr Cue FADE_IN[] = {fade_into_scene()};

// The ferry to either shore; the fare is taken by the talk.
constexpr Cue FERRY_TO_100[] = {
    fade_out_of_scene(),
    place_on(FERRY, 100_map, 376, 1791, 64874_f),
    map_change(100_map, 459, 1831),
    frame(PLAYER, 422_f),
    fade_into_scene(),
};
// The ferry's figure is moved along with the player, so it is waiting on the shore where he lands
// and can be clicked for the way back. Both moves happen between the fades.
constexpr Cue FERRY_TO_141[] = {
    fade_out_of_scene(),
    place_on(FERRY, 141_map, 464, 1299, 64874_f),
    map_change(141_map, 605, 1359),
    frame(PLAYER, 422_f),
    fade_into_scene(),
};

// Person 68's fight, after the battle.
constexpr Cue FIGHT_LOST[] = {
    render(),
    fade_out_of_scene(),
    map_change(193_map, 321, 311),
    frame(PLAYER, -424_f),
    call(lost_fight_area),
    fade_into_scene(),
};
// The talk of person 68 has a single stage and does not move it, so what a win changes in the
// world is done by the object steps here, under the fade: three objects go off and object 2107
// becomes clickable.
constexpr Cue FIGHT_WON[] = {
    render(),
    say(3, 1068_img, 27103_t),
    say(2, 1069_img, 27104_t),
    say(3, 1068_img, 27105_t),
    fade_out_of_scene(),
    off(2298_obj),
    off(2299_obj),
    off(2314_obj),
    attr(2107_obj, ATTR_CLICK, 1),
    fade_into_scene(),
    say(3, 1000_img, 27106_t),
    say(2, 1203_img, 27109_t),
};

// The challenge's outcomes.
constexpr Cue CHALLENGE_WON[] = {
    render(),
    say(2, 1164_img, 27281_t),
    say(3, 1000_img, 27282_t),
    say(2, 1164_img, 27283_t),
    say(3, 1000_img, 27284_t),
    say(2, 1164_img, 27285_t),
};
// The last five lines alternate from person 164: 27290, 27292 and 27294 are his, 27291 and 27293
// the player's.
constexpr Cue CHALLENGE_LOST[] = {
    say(2, 1164_img, 27286_t),
    say(3, 1000_img, 27287_t),
    say(2, 1164_img, 27288_t),
    say(3, 1000_img, 27289_t),
    fade_out_of_scene(),
    fade_into_scene(),
    pairs(27290_t, 27294_t, box(2, 1164_img), box(3, 1000_img)),
};
} // namespace scenes

// Gives nothing back to the talk, so the cells after the call run the same whether the game was
// won or lost; the lines that depend on the outcome are played inside skill_challenge.
void challenge() {
    skill_challenge();
}

// ---- Talks -----------------------------------------------------------------------------------

namespace talks {
using namespace cell;
// The player speaks from position 2 or 3, whichever the other person leaves free: person 149
// stands at 3 and is answered with ME_2, person 4 stands at 2 and is answered with ME_3.
constexpr Speaker ME_2 = player_at(2);
constexpr Speaker ME_3 = player_at(3);

// ---- Recruits

constexpr Cell RECRUIT_71[] = {
    stage(0),
    when(flag_is(30_flag, 1)),
    N(1071_img, 3, 27151_t),
    when(affection_in(71_person, 100, RECORD_TOP)),
    when(!in_party(71_person)),
    N(1071_img, 3, 26489_t),
    choice_at(2, 1000_img, 26490_t, 26491_t),
    option(0),
    recruit(71_person),
    end(),
    end(),
    end(),
    orwhen(flag_is(29_flag, 1)),
    N(1071_img, 3, 27013_t),
    otherwise(),
    N(1071_img, 3, 27012_t),
    end(),
};

constexpr Cell RECRUIT_4[] = {
    stage(0),
    run(27015_t, 27026_t, person_at(1004_img, 2), ME_3),
    to(1),
    stage(1),
    N(1004_img, 2, 27027_t),
    stage(2),
    P(3, 27071_t),
    N(1004_img, 2, 27072_t),
    recruit(4_person),
    stage(3),
    run(27146_t, 27149_t, person_at(1004_img, 2), ME_3),
    to(4),
    stage(4),
    N(1004_img, 2, 27150_t),
};

// Party membership is tested before affection: a member with an affection of 100 or more would
// otherwise be asked to join again. Only the first answer, option 0, recruits; the second ends the
// talk with nothing changed, so the question returns on the next click.
constexpr Cell RECRUIT_89[] = {
    stage(0),
    when(in_party(89_person)),
    N(1089_img, 2, 26609_t),
    orwhen(affection_in(89_person, 100, RECORD_TOP)),
    N(1089_img, 2, 26610_t),
    choice_at(3, 1000_img, 26611_t, 26612_t),
    option(0),
    recruit(89_person),
    end(),
    otherwise(),
    N(1089_img, 2, 26609_t),
    end(),
    stage(1),
    N(1089_img, 2, 19444_t),
};

// Joins after one line, with no test of affection and no question to the player.
constexpr Cell RECRUIT_118[] = {
    stage(0),
    N(1118_img, 2, 26875_t),
    recruit(118_person),
};

// A member of the party is not offered the join again: the ordinary line.
constexpr Cell RECRUIT_132[] = {
    stage(0),
    when(in_party(132_person)),
    N(1132_img, 2, 27399_t),
    orwhen(affection_in(132_person, 100, RECORD_TOP)),
    N(1132_img, 2, 27398_t),
    recruit(132_person),
    otherwise(),
    N(1132_img, 2, 27399_t),
    end(),
};

// ---- The errand chain

constexpr Cell ERRAND_1[] = {
    stage(0),
    when(flag_is(29_flag, 1)),
    when(has_item(2390_item)),
    take(2390_item, 1),
    run(27152_t, 27167_t, ME_2, person_at(1001_img, 3)),
    set_flag(30_flag, 1),
    to(1),
    fame(100),
    otherwise(),
    N(1001_img, 2, 27051_t),
    end(),
    otherwise(),
    N(1001_img, 2, 27051_t),
    end(),
    stage(1),
    N(1001_img, 2, 27168_t),
};

// At stage 0 the four opening lines play on each click, but the journey only while flag 31 is
// unset. At stage 1 the order of scenes matters: the hand-over, then CHAIN_CLOSED, which fades out
// and moves the player, then HOME_AGAIN_149, which fades back in. Without all three items the
// stage stays at 1.
constexpr Cell JOURNEY_149[] = {
    stage(0),
    run(27222_t, 27225_t, person_at(1149_img, 3), ME_2),
    when(!flag_is(31_flag, 1)),
    scene(scenes::JOURNEY),
    to(1),
    set_flag(31_flag, 1),
    end(),
    stage(1),
    when(test(holds_handover_items)),
    scene(scenes::HANDOVER_AT_149),
    set_flag(33_flag, 1),
    scene(scenes::CHAIN_CLOSED),
    scene(scenes::HOME_AGAIN_149),
    to(2),
    otherwise(),
    N(1149_img, 3, 27250_t),
    end(),
    stage(2),
    N(1149_img, 3, 27617_t),
};

// Person 18's own stage becomes 3 in the close; person 149 keeps stage 1.
constexpr Cell HANDOVER_18[] = {
    stage(0),
    when(test(holds_handover_items)),
    scene(scenes::HANDOVER_AT_18),
    set_flag(33_flag, 1),
    scene(scenes::CHAIN_CLOSED),
    scene(scenes::FADE_IN),
    otherwise(),
    N(1018_img, 3, 27217_t),
    end(),
    stage(1),
    N(1018_img, 3, 27226_t),
    stage(2),
    N(1018_img, 3, 27248_t),
    stage(3),
    N(1018_img, 3, 27599_t),
};

constexpr Speaker P151 = person_at(1151_img, 3);
// Unlike the other talks, this one falls back: stage 1 plays the long talk, shows object 2281 and
// returns to stage 0, so the talk plays once each time the stage is set to 1. The lines are split
// into two runs because person 151 has both 27260 and 27261, which a strict alternation could not
// give him.
constexpr Cell AFTER_JOURNEY_151[] = {
    stage(0),
    N(1151_img, 3, 27251_t),
    stage(1),
    run(27252_t, 27259_t, P151, ME_2),
    N(1151_img, 3, 27260_t),
    run(27261_t, 27266_t, P151, ME_2),
    N(1151_img, 3, 27267_t),
    to(0),
    show(2281_obj),
};

// The 22 lines from 27550 to 27571 alternate, starting with person 139 and ending with the player.
// Object 2331 is shown only on this first talk, as stage 1 has nothing but a closing line.
constexpr Cell PRACTICE_139[] = {
    stage(0), run(27550_t, 27571_t, person_at(1139_img, 2), ME_3),
    to(1),    show(2331_obj),
    stage(1), N(1139_img, 2, 27572_t),
};

// ---- The skill challenge

constexpr Speaker P164 = person_at(1164_img, 2);
// Stage 1 is the rest between challenges: one line and no game. Stages 0, 2 and 3 each play the
// challenge and then go to 1, but no to() cell here leads to 2 or 3, so the next challenge waits
// until something else sets the stage.
constexpr Cell CHALLENGE_164[] = {
    stage(0),
    when(affection_in(164_person, 1, RECORD_TOP)),
    P(3, 27268_t),
    N(1164_img, 2, 27269_t),
    otherwise(),
    P(3, 26492_t),
    N(1164_img, 2, 26493_t),
    call(first_meeting_164),
    end(),
    run(27270_t, 27279_t, ME_3, P164),
    P(3, 27280_t),
    call(challenge),
    to(1),
    stage(1),
    N(1164_img, 2, 26494_t),
    stage(2),
    N(1164_img, 2, 27300_t),
    call(challenge),
    to(1),
    stage(3),
    when(affection_in(164_person, 1, RECORD_TOP)),
    run(27305_t, 27311_t, ME_3, P164),
    otherwise(),
    P(3, 26492_t),
    N(1164_img, 2, 26493_t),
    P(3, 26496_t),
    N(1164_img, 2, 26497_t),
    P(3, 26498_t),
    end(),
    call(challenge),
    run(27312_t, 27329_t, P164, ME_3),
    to(1),
};

// ---- Trainer, gift, ferry

constexpr Cell TRAINER_200[] = {
    stage(0),
    N(1200_img, 2, 29420_t),
    P(3, 29421_t),
    N(1200_img, 2, 29422_t),
    P(3, 29423_t),
    when(flag_is(69_flag, 1)),
    N(1200_img, 2, 29424_t),
    fade_pair(),
    P(3, 29425_t),
    call(trainer_lesson),
    end(),
    to(1),
    stage(1),
    N(1200_img, 2, 29426_t),
};

constexpr Cell GIFT_152[] = {
    stage(0),
    when(!is_active(2373_obj)),
    P(3, 26620_t),
    N(1152_img, 2, 26621_t),
    P(3, 26624_t),
    N(1152_img, 2, 26625_t),
    give(1052_item, 1),
    to(1),
    otherwise(),
    N(1152_img, 2, 26623_t),
    end(),
    stage(1),
    N(1152_img, 2, 26623_t),
};

constexpr Cell FERRY_TALK[] = {
    stage(0),
    P(3, 26480_t),
    S(26481_t),
    P(3, 26482_t),
    S(26483_t),
    to(1),
    stage(1),
    S(26484_t),
    when(has_count(1844_item, FERRY_FARE)),
    P(3, 26485_t),
    S(26486_t),
    scene(scenes::FERRY_TO_100),
    to(2),
    take(1844_item, FERRY_FARE),
    end(),
    stage(2),
    P(3, 26487_t),
    when(on_map(141_map)),
    scene(scenes::FERRY_TO_100),
    otherwise(),
    scene(scenes::FERRY_TO_141),
    end(),
};

// ---- Farewells

constexpr Speaker P37 = person_at(1037_img, 2);
constexpr Cell FAREWELL_37[] = {
    stage(0),
    run(26580_t, 26585_t, ME_3, P37),
    P(3, 26586_t),
    to(1),
    stage(1),
    N(1037_img, 2, 26587_t),
    when(test(farewell_37_ready)),
    P(3, 26590_t),
    N(1037_img, 2, 26591_t),
    fade_pair(),
    N(1037_img, 2, 26592_t),
    fade_pair(),
    N(1037_img, 2, 26593_t),
    P(3, 26594_t),
    N(1037_img, 2, 26595_t),
    P(3, 26596_t),
    to(2),
    flag_add(40_flag, 1),
    call(companion_farewell),
    end(),
    stage(2),
    N(1037_img, 2, 26587_t),
    stage(3),
    N(1037_img, 2, 19445_t),
};

// Stage 0 moves on to 1 and the same click goes on with stage 1 (the script runs the talk again).
constexpr Speaker P77 = person_at(1077_img, 2);
// The farewell needs object 184 at exactly stage 4 and moves it on to 5. Together with this
// person's own step to stage 2, that lets flag 40 be raised only once here.
constexpr Cell FAREWELL_77[] = {
    stage(0),
    run(26552_t, 26557_t, ME_3, P77),
    P(3, 26558_t),
    to(1),
    stage(1),
    N(1077_img, 2, 26559_t),
    when(stage_of(184_obj, 4, 4)),
    run(26560_t, 26565_t, ME_3, P77),
    fade_pair(),
    P(3, 26622_t),
    to(2),
    obj_to(184_obj, 5),
    flag_add(40_flag, 1),
    call(companion_farewell),
    end(),
    stage(2),
    N(1077_img, 2, 26559_t),
    stage(3),
    N(1077_img, 2, 29351_t),
};

// ---- The fight of person 68

constexpr HealList beaten_68() {
    // Only the first three ids are filled in; the remaining entries keep the defaults of HealList.
    HealList h;
    h.who = -1;
    h.ids[0] = 68;
    h.ids[1] = 69;
    h.ids[2] = 70;
    return h;
}
// The fight cell stores the address of this block, so it has to be a constant with static storage
// and not a temporary written inside the table.
constexpr BattleBlock FIGHT_68{.encounter = 100,
                               .party = true,
                               .heal_full = beaten_68(),
                               .heal_part = heal_with_party(0),
                               .loss = LOSS_ZERO};
// The lost() test reads the outcome of the fight cell just before it, so no other fight may come
// between them. A loss leaves the stage at 0 and the person can be challenged again.
constexpr Cell FIGHT_TALK_68[] = {
    stage(0),
    N(1068_img, 3, 27092_t),
    fight(&FIGHT_68),
    when(lost()),
    scene(scenes::FIGHT_LOST),
    otherwise(),
    scene(scenes::FIGHT_WON),
    end(),
};
} // namespace talks

// ---- Residents -------------------------------------------------------------------------------

constexpr WayPoint LEGS_1403[] = {{508, 567}, {748, 473}, {309, 547}};
// The way to {602, 790} and back passes {691, 751} and {600, 684} in both directions, so the
// return keeps to the same corners and does not cut straight across to {486, 737}.
constexpr WayPoint LEGS_1433[] = {{600, 684}, {691, 751}, {602, 790},
                                  {691, 751}, {600, 684}, {486, 737}};
constexpr WayPoint LEGS_1473[] = {{1470, 1875}, {1276, 1869}};
constexpr WayPoint LEGS_1478[] = {{217, 277}, {345, 346}};
constexpr WayPoint LEGS_1498[] = {{1329, 394}, {1188, 302}};

// These rows are constant expressions, so the conversion of each cell table to Checked<Cell> is
// carried out while compiling and not when a script first runs.
constexpr Resident R_1403 = walker(LEGS_1403, talks::RECRUIT_71);
constexpr Resident R_1415 = idler(-7430, -7448, talks::RECRUIT_4);
constexpr Resident R_1418 = idler(-7346, -7376, talks::ERRAND_1);
constexpr Resident R_1428 = idler(-8862, -8880, talks::HANDOVER_18);
constexpr Resident R_1430 = idler(8032, 8042, talks::GIFT_152);
constexpr Resident R_1433 = walker(LEGS_1433, talks::AFTER_JOURNEY_151);
// The cycle starts at -8474, the frame in which the journey and HOME_AGAIN_149 leave him, so he
// goes on idling from there without a jump.
constexpr Resident R_1435 = idler(-8474, -8490, talks::JOURNEY_149);
constexpr Resident R_1436 = idler(8068, 8082, talks::CHALLENGE_164);
constexpr Resident R_1461 = idler(7806, 7848, talks::FAREWELL_37);
constexpr Resident R_1462 = idler(8348, 8364, talks::RECRUIT_89);
constexpr Resident R_1469 = idler(8152, 8164, talks::FAREWELL_77);
constexpr Resident R_1473 = walker(LEGS_1473, talks::RECRUIT_118);
constexpr Resident R_1478 = walker(LEGS_1478, talks::RECRUIT_132);
constexpr Resident R_1481 = idler(8448, 8472, talks::PRACTICE_139);
// Neither idles nor walks: the row carries a talk and nothing else.
constexpr Resident R_1482{.idle_on = false, .idle = {}, .talk = townsfolk_talk(talks::TRAINER_200)};
// Not handed to resident_run like the other rows; object_event_1497 uses its idle and talk parts
// separately.
constexpr Resident R_1497 = idler(8742, 8758, talks::FERRY_TALK);
constexpr Resident R_1498 = walker(LEGS_1498, talks::FIGHT_TALK_68);

} // namespace

// ---- The skill challenge ---------------------------------------------------------------------

ChallengePace challenge_pace(s32 skill) {
    // The bands are tested from the bottom up, so each later line may count on the lower ones
    // being ruled out. A skill of 29 gives level 1 at pace 1, 35 gives pace 2, 49 gives pace 3,
    // and 50 is the first value to reach level 2.
    if (skill < 50) return {1, skill < 30 ? 1 : skill < 40 ? 2 : 3};
    if (skill < 80) return {2, 1 + script_rand(3)};
    return {3, 2 + script_rand(2)};
}

void skill_challenge() {
    // The pace is fixed from the skill as it stands before the game; the experience from a win
    // counts only towards the next challenge.
    const ChallengePace p = challenge_pace(player_record.skill[CHALLENGE_SKILL]);
    const s32 result = game_call({GAME_TIMED_ACTION, {p.level, p.pace, player_record.skill[0]}});
    // Only a result of exactly 1 is a win; whatever else the game returns is treated as a loss.
    if (result == 1) {
        // The closing lines come before the experience, and the early return keeps a winner out of
        // the losing scene and the aftermath.
        cues_run(scenes::CHALLENGE_WON);
        lesson(Lesson{.growth = CHALLENGE_SKILL, .exp = CHALLENGE_EXP});
        return;
    }
    cues_run(scenes::CHALLENGE_LOST);
    // Runs after the losing scene has faded back in and its last lines are spoken.
    game_call({SCREEN_TRAINING_AFTERMATH, {1}});
}

// ---- Slots -----------------------------------------------------------------------------------

// Person 71 on map 94, walking its legs: offers to join the party.
void object_event_1403() {
    resident_run(R_1403);
}
// Person 4 on map 95: offers to join the party.
void object_event_1415() {
    resident_run(R_1415);
}
// The person of map 195 who gives the first errand of the chain.
void object_event_1418() {
    resident_run(R_1418);
}
// Person 18 on map 176: the hand-over at the end of the journey.
void object_event_1428() {
    resident_run(R_1428);
}
// Person 152 on map 6: gives the player a gift.
void object_event_1430() {
    resident_run(R_1430);
}
// Person 151 on map 57, walking its legs: the talk after the journey.
void object_event_1433() {
    resident_run(R_1433);
}
// Person 149 on map 2: starts the journey to maps 206 and 176.
void object_event_1435() {
    resident_run(R_1435);
}
// Person 164 on map 142: the skill challenge.
void object_event_1436() {
    resident_run(R_1436);
}
// Person 37 on map 39: the farewell.
void object_event_1461() {
    resident_run(R_1461);
}
// Person 89 on map 39: offers to join the party.
void object_event_1462() {
    resident_run(R_1462);
}
// Person 77 on map 54: the farewell; the first talk runs on into the next stage's lines.
void object_event_1469() {
    // The stage has to be read before resident_run, because the talk played inside it may change
    // it.
    const s32 self = script_self();
    const bool first_talk = attr_get(self, ATTR_VAR_A) == 0;
    resident_run(R_1469);
    if (script_on(TRIG_CLICK) && first_talk && attr_get(self, ATTR_VAR_A) == 1)
        talk_run(R_1469.talk);
}
// Person 118 on map 102, walking its legs: offers to join the party.
void object_event_1473() {
    resident_run(R_1473);
}
// Person 132 on map 183, walking its legs: joins when the regard is high enough.
void object_event_1478() {
    resident_run(R_1478);
}
// Person 139 on map 166: the practice talk.
void object_event_1481() {
    resident_run(R_1481);
}
// Person 200 on map 64: the trainer.
void object_event_1482() {
    resident_run(R_1482);
}
// The ferry's figure idles while its stage is 0 or 1; from stage 2 on its timer is not re-armed.
void object_event_1497() {
    // The idle_on of a row is a fixed value and cannot follow the stage, so the two triggers are
    // handled here by hand.
    if (script_on(TRIG_TIMER) && attr_get(script_self(), ATTR_VAR_A) <= 1) idle_cycle(R_1497.idle);
    if (script_on(TRIG_CLICK)) talk_run(R_1497.talk);
}
// Person 68 on map 101, walking its legs: the talk that leads to the fight.
void object_event_1498() {
    resident_run(R_1498);
}

void decisions_frames(void (*visit)(s32 frame, void* ctx), void* ctx) {
    // Pairs the caller's function with its context, so that ctx reaches each visit unchanged.
    const FrameVisit v{visit, ctx};
    // Lists the residents that have an idle cycle. A new idler must be added here, or its frames
    // go unchecked.
    for (const Resident* r : {&R_1415, &R_1418, &R_1428, &R_1430, &R_1435, &R_1436, &R_1461,
                              &R_1462, &R_1469, &R_1481, &R_1497})
        frames_of_resident(v, *r);
    // Frames that appear in none of the idle cycles or cue tables above, so nothing else here
    // would report them; the list has to be kept up by hand.
    for (const s32 f : {37722, 6872, 6402, 38422, 39822, -10672}) v(f);
    // The tables differ in length and so in type; the explicit spans give the braced list the
    // single element type that the loop needs.
    for (const std::span<const Cue> scene :
         {std::span<const Cue>(scenes::JOURNEY), std::span<const Cue>(scenes::CHAIN_CLOSED),
          std::span<const Cue>(scenes::HOME_AGAIN_149), std::span<const Cue>(scenes::FERRY_TO_100),
          std::span<const Cue>(scenes::FERRY_TO_141), std::span<const Cue>(scenes::FIGHT_LOST)})
        cues_frames(v, scene);
    // The file's other scenes.
    cues_frames_each(FrameVisit{visit, ctx},
                     {scenes::HANDOVER_AT_149, scenes::HANDOVER_AT_18, scenes::FADE_IN,
                      scenes::FIGHT_WON, scenes::CHALLENGE_WON, scenes::CHALLENGE_LOST});
}

namespace {
// A new script needs its entry here and its number in COMPLETE below, which claims that all slots
// in its ranges have a script.
constexpr ScriptSlot SLOTS[] = {
    {1403, object_event_1403}, {1415, object_event_1415}, {1418, object_event_1418},
    {1428, object_event_1428}, {1430, object_event_1430}, {1433, object_event_1433},
    {1435, object_event_1435}, {1436, object_event_1436}, {1461, object_event_1461},
    {1462, object_event_1462}, {1469, object_event_1469}, {1473, object_event_1473},
    {1478, object_event_1478}, {1481, object_event_1481}, {1482, object_event_1482},
    {1497, object_event_1497}, {1498, object_event_1498},
};
// Stops the build if a slot number is entered twice.
static_assert(slots_distinct(SLOTS));
// Every slot named in these ranges has its script.
constexpr SlotRange COMPLETE[] = {{1403, 1403}, {1415, 1415}, {1418, 1418}, {1428, 1428},
                                  {1430, 1430}, {1433, 1433}, {1435, 1436}, {1461, 1462},
                                  {1469, 1469}, {1473, 1473}, {1478, 1478}, {1481, 1482},
                                  {1497, 1498}};
} // namespace

std::span<const ScriptSlot> decisions_slots() {
    // The table has static storage, so the returned span stays valid for the whole run.
    return SLOTS;
}
ScriptRegion decisions_region() {
    // Hands over the function decisions_slots itself, not its result, so the table is fetched when
    // the region is read.
    return {.owner = DECISIONS_OWNER, .slots = decisions_slots, .complete = COMPLETE};
}
