// Maps 10, 24 (the couple and the guests): object_event_0012-0013, 0015-0019, 0025.
#include "scripts/home/couple_guests.h"

#include "engine/kanji_print.h"
#include "engine/world/object.h"
#include "engine/world/scene.h"
#include "game/clock.h"
#include "game/inventory.h"
#include "game/player.h"
#include "scripts/kit/cells.h"
#include "scripts/kit/games.h"

#include <array>

namespace {

using namespace cell;

// ---- The couple of map 10 --------------------------------------------------------------------

constexpr TurnFrames HUSBAND_TURN{2600, 2600, 2600, 2600};
// All four entries are the same, so she shows one picture whichever side the player stands on.
// That frame, 2744, is also the start of her idle cycle, and couple_guests_frames relies on this:
// it visits no turn frames of the couple separately.
constexpr TurnFrames WIFE_TURN{2744, 2744, 2744, 2744};
// The limit is itself a frame of the cycle: 2600, 2602 and so on up to 2644, which makes 23
// pictures.
constexpr IdleCycle HUSBAND_IDLE{
    .rearm = COUPLE_REARM, .start = 2600, .limit = 2644, .step = 2, .pause = 20};
constexpr IdleCycle WIFE_IDLE{
    .rearm = COUPLE_REARM, .start = 2744, .limit = 2788, .step = 2, .pause = 20};

// These two are person ids, used as indexes into the affection table. The objects on the map are
// COUPLE_HUSBAND_OBJ (12) and COUPLE_WIFE_OBJ (13), and the two kinds of number must not be
// swapped.
constexpr s32 HUSBAND = 180;
constexpr s32 WIFE = 179;
constexpr s32 CONTEST_MASTER_OBJ = 26;
constexpr s32 SOCIAL_APTITUDE_MEETS = 60; // above this the husband tells his story
constexpr s32 ERRAND_AFFECTION = 65;      // the husband's affection that opens the errand talk
constexpr s32 WIFE_FIRST_AFFECTION = 50;
constexpr s32 ERRAND_FLAG = 14;
constexpr s32 VISIT_FLAG = 63;
constexpr s32 ERRAND_DONE_FLAG = 74;

constexpr Speaker HUSBAND_VOICE = person(1180_img); // in his own talk, at the mirror of pos
constexpr Speaker WIFE_VOICE = person(1179_img);    // in her own talk, at the mirror of pos

bool socially_apt() {
    // The bound itself does not pass: an aptitude of 60 fails and 61 succeeds.
    return player_record.social_aptitude > SOCIAL_APTITUDE_MEETS;
}

bool errand_talk_open() {
    // The flag alone is enough, so once it is set the talk stays open even if his affection is
    // below 65.
    return player_record.affection[HUSBAND] >= ERRAND_AFFECTION || story_flag(ERRAND_FLAG);
}

// In stage 0 the to(1) stands after end(), so both branches leave the stage, while meet runs in
// the apt branch alone. In stage 2 the errand talk can open through affection with the flag not
// yet 1; then just the texts 13720 to 13725 are said and the stage stays 2. With the flag at 1 he
// moves to 3 and takes the items when the errand is ready, or to 4 when it is not. Stage 6 comes
// from the wife's ERRAND_DONE, not from a cell of this table.
constexpr Cell HUSBAND_TALK[] = {
    stage(0),
    when(test(socially_apt)),
    P(10954_t),
    line(HUSBAND_VOICE, 10955_t),
    P(10956_t),
    line(HUSBAND_VOICE, 10957_t),
    meet(PersonId(HUSBAND), 60),
    otherwise(),
    line(HUSBAND_VOICE, 10036_t),
    end(),
    to(1),
    stage(1),
    when(test(socially_apt)),
    P(10954_t),
    P(10958_t),
    line(HUSBAND_VOICE, 10959_t),
    otherwise(),
    line(HUSBAND_VOICE, 10036_t),
    end(),
    stage(2),
    when(test(errand_talk_open)),
    run(13720_t, 13725_t, PLAYER, HUSBAND_VOICE),
    when(flag_is(FlagId(ERRAND_FLAG), 1)),
    P(13726_t),
    line(HUSBAND_VOICE, 13727_t),
    when(test(couple_errand_ready)),
    P(13730_t),
    line(HUSBAND_VOICE, 13731_t),
    to(3),
    take(ItemId(ERRAND_ITEMS[0]), 1),
    take(ItemId(ERRAND_ITEMS[1]), 1),
    take(ItemId(ERRAND_ITEMS[2]), 1),
    otherwise(),
    P(13728_t),
    to(4),
    end(),
    end(),
    otherwise(),
    P(13732_t),
    line(HUSBAND_VOICE, 13733_t),
    P(13734_t),
    to(5),
    end(),
    stage(3),
    line(HUSBAND_VOICE, 13747_t),
    stage(4),
    line(HUSBAND_VOICE, 13729_t),
    stage(5),
    line(HUSBAND_VOICE, 13733_t),
    stage(6),
    line(HUSBAND_VOICE, 13744_t),
    stage(7),
    when(flag_is(FlagId(VISIT_FLAG), 1)),
    run(26450_t, 26459_t, HUSBAND_VOICE, PLAYER),
    line(HUSBAND_VOICE, 26460_t),
    to(8),
    // The invitation to the contest hall: its master leaves its first stage.
    when(stage_of(ObjId(CONTEST_MASTER_OBJ), 0, 0)),
    obj_to(ObjId(CONTEST_MASTER_OBJ), 1),
    end(),
    otherwise(),
    line(HUSBAND_VOICE, 26461_t),
    to(9),
    end(),
    stage(8),
    line(HUSBAND_VOICE, 26458_t),
    P(26459_t),
    line(HUSBAND_VOICE, 26460_t),
    stage(9),
    line(HUSBAND_VOICE, 26461_t),
};
constexpr TalkRow HUSBAND_ROW{.frames = HUSBAND_TURN,
                              .keep_frame = false,
                              .cells = HUSBAND_TALK,
                              .first_turn = COUPLE_WIFE_OBJ,
                              .first_turn_frames = WIFE_TURN};

// The wife's talk: her own boxes at the mirror of pos, her husband's where
// `couple_husband_box` puts them.

// The first meeting: who says each of the texts 10003..10028.
enum MeetingVoice : s32 { MEET_PLAYER = 0, MEET_WIFE = 1, MEET_HUSBAND = 2 };
// A line's text is this number plus its index in MEETING_VOICES, so index 9, the husband's first
// line, is text 10012 and the last index, 25, is 10028.
constexpr s32 MEETING_FIRST = 10003;
// The order is the text order. Inserting or removing an entry shifts the text of every later line,
// so the voices and the texts have to change together.
constexpr std::array<s32, 26> MEETING_VOICES{
    MEET_PLAYER, MEET_WIFE,    MEET_PLAYER,  MEET_WIFE,    MEET_PLAYER, MEET_WIFE, MEET_PLAYER,
    MEET_WIFE,   MEET_PLAYER,  MEET_HUSBAND, MEET_WIFE,    MEET_PLAYER, MEET_WIFE, MEET_PLAYER,
    MEET_WIFE,   MEET_HUSBAND, MEET_WIFE,    MEET_HUSBAND, MEET_PLAYER, MEET_WIFE, MEET_PLAYER,
    MEET_WIFE,   MEET_PLAYER,  MEET_WIFE,    MEET_PLAYER,  MEET_WIFE,
};
// Pairs each voice with its consecutive text number. The array takes its size from MEETING_VOICES,
// so the two cannot differ in length.
constexpr std::array<DialogueLine, MEETING_VOICES.size()> meeting_lines() {
    std::array<DialogueLine, MEETING_VOICES.size()> out{};
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = DialogueLine{MEETING_VOICES[i], MEETING_FIRST + s32(i)};
    return out;
}
constexpr auto MEETING_LINES = meeting_lines();

// The replies after the hand game, by its result (won minus lost hands); the same pairs are the
// wife's later stages 1-4.
constexpr Cell WON_CLEARLY[] = {run(635_t, 640_t, WIFE_VOICE, PLAYER), to(1)};
constexpr Cell WON_BARELY[] = {line(WIFE_VOICE, 641_t), P(640_t), to(2)};
constexpr Cell LOST_BARELY[] = {line(WIFE_VOICE, 644_t), P(640_t), to(4)};
// The stage numbers do not follow the order of the results: a clear loss leads to 3 and a narrow
// one to 4. Each matches the stage of WIFE_TALK that repeats the same texts, here 642 and 643.
constexpr Cell LOST_CLEARLY[] = {line(WIFE_VOICE, 642_t), P(643_t), to(3)};
// Both ends of the range belong to it, and the cells include the to() that moves the wife out of
// stage 0.
struct HandsReply {
    s32 lo, hi;
    Checked<Cell> cells;
};
// The ranges do not overlap, so a result finds at most one row: 2 takes the first and -1 the
// third. A result outside them, such as 0, runs no reply and leaves the stage as it was.
constexpr HandsReply HANDS_REPLIES[] = {
    {2, 3, WON_CLEARLY},
    {1, 1, WON_BARELY},
    {-1, -1, LOST_BARELY},
    {-3, -2, LOST_CLEARLY},
};

// The first meeting, in the boxes of the turn of her click.
void first_meeting(Talk& talk) {
    const TalkTurn wife_turn = talk.ctx.turn;
    // The order must match MeetingVoice, since a line's voice number indexes this array: player,
    // wife, husband. With the player's box at position 1, the husband's box goes to 3.
    const std::array<Speaker, 3> voices{
        player_at(wife_turn.pos),
        person_at(1179_img, wife_turn.other),
        person_at(1180_img, couple_husband_box(wife_turn.pos)),
    };
    const Dialogue meeting{voices, MEETING_LINES, {}};
    // The cell holds a pointer to the local dialogue, so both must stay alive until cells_run
    // returns. The table is built here because the box positions are known only after the click.
    const Cell said = dialogue(&meeting);
    cells_run(Checked<Cell>::at_run_time({&said, 1}), talk);
    // This is an assignment, not an increase: her affection becomes exactly 50 before the hand
    // game starts, whatever its result will be.
    player_record.affection[WIFE] = WIFE_FIRST_AFFECTION;
    const s32 result = game_call({GAME_HANDS});
    // The scene is drawn again and the text size, style and colour are set anew after the game,
    // before a reply is written.
    scene_render();
    text_size(24);
    text_style(2);
    text_colour(0, 0, 0);
    for (const HandsReply& r : HANDS_REPLIES)
        if (result >= r.lo && result <= r.hi) {
            // The reply runs in the same talk as the meeting, so its to() moves the wife's own
            // stage.
            cells_run(r.cells, talk);
            break;
        }
}

void fade() {
    fade_pause();
}

// The errand's end, told by the wife: both persons reach stage 6.
constexpr Speaker ERRAND_VOICES[] = {PLAYER, WIFE_VOICE, person_at(1180_img, 0)};
// The first number of a line indexes ERRAND_VOICES: 0 is the player, 1 the wife and 2 the husband.
constexpr DialogueLine ERRAND_LINES[] = {
    {0, 13737}, {1, 13738}, {0, 13739}, {1, 13740}, {1, 13741}, {2, 13742}, {0, 13743},
};
constexpr Cell ERRAND_FADE[] = {call(fade)};
// Here to(6) moves the wife, whose talk this is, and obj_to brings her husband to the same stage
// from wherever he stands. The three items can be taken without a further test because stages 5
// and 7 check couple_errand_ready before they start this dialogue.
constexpr Cell ERRAND_DONE[] = {
    set_flag(FlagId(ERRAND_DONE_FLAG), 1), to(6),
    obj_to(ObjId(COUPLE_HUSBAND_OBJ), 6),  take(ItemId(ERRAND_ITEMS[0]), 1),
    take(ItemId(ERRAND_ITEMS[1]), 1),      take(ItemId(ERRAND_ITEMS[2]), 1),
};
// The keys are indexes into ERRAND_LINES: 1 is text 13738 and 6 the last line, 13743. Adding a
// line in between means moving them too.
constexpr DialogueAction ERRAND_ACTIONS[] = {{1, ERRAND_FADE}, {6, ERRAND_DONE}};
constexpr Dialogue ERRAND_END{ERRAND_VOICES, ERRAND_LINES, ERRAND_ACTIONS};

// Stage 0 has no to() of its own: the reply to the hand game chooses one of the stages 1 to 4.
// Stage 5 sends an unready player to 7, where each later click tests the errand again, or to 8
// when the errand flag is not 1, where she just repeats her line. The visit flag splits the
// invitation between the couple: the husband gives it when the flag is 1, the wife when it is not.
// Both move the contest master only from stage 0, so one who is further on is not set back.
constexpr Cell WIFE_TALK[] = {
    stage(0),
    call(first_meeting),
    stage(1),
    line(WIFE_VOICE, 639_t),
    P(640_t),
    stage(2),
    line(WIFE_VOICE, 641_t),
    P(640_t),
    stage(3),
    line(WIFE_VOICE, 642_t),
    P(643_t),
    stage(4),
    line(WIFE_VOICE, 644_t),
    P(640_t),
    stage(5),
    when(flag_is(FlagId(ERRAND_FLAG), 1)),
    when(test(couple_errand_ready)),
    dialogue(&ERRAND_END),
    otherwise(),
    P(13735_t),
    line(WIFE_VOICE, 13736_t),
    to(7),
    end(),
    otherwise(),
    P(13745_t),
    line(WIFE_VOICE, 13746_t),
    to(8),
    end(),
    stage(6),
    line(WIFE_VOICE, 13741_t),
    stage(7),
    when(test(couple_errand_ready)),
    dialogue(&ERRAND_END),
    otherwise(),
    line(WIFE_VOICE, 13746_t),
    end(),
    stage(8),
    line(WIFE_VOICE, 13746_t),
    stage(9),
    when(flag_is(FlagId(VISIT_FLAG), 1)),
    line(WIFE_VOICE, 26462_t),
    otherwise(),
    P(26463_t),
    run(26464_t, 26467_t, WIFE_VOICE, PLAYER),
    to(10),
    // The invitation to the contest hall.
    when(stage_of(ObjId(CONTEST_MASTER_OBJ), 0, 0)),
    obj_to(ObjId(CONTEST_MASTER_OBJ), 1),
    end(),
    end(),
    stage(10),
    line(WIFE_VOICE, 26468_t),
};

// ---- The guest house of map 24 ---------------------------------------------------------------

constexpr s32 POSE_LYING = 46;
constexpr s32 POSE_WOKEN = 48;
constexpr s32 PLAYER_LYING = 2966;
// The woken player in two frames: guests 17 and 18 show the first, the others the second.
constexpr s32 PLAYER_WOKEN_A = 2982;
constexpr s32 PLAYER_WOKEN_B = 2983;
constexpr s32 GUEST_REARM = 8;
constexpr s32 GUEST_PAUSE = 10;

// Steps one frame at a time, with the last frame included: guest_idle(2188, 2196) covers nine
// pictures.
constexpr IdleCycle guest_idle(s32 first, s32 last) {
    return idle_row(GUEST_REARM, first, last, 1, GUEST_PAUSE);
}
// While the player lies or has been woken, the player does not turn but shows its pose frame; self
// shows `self_frame` and the player's box goes to position 2 (with `faces`, self turns toward the
// player instead and the boxes follow that turn).
constexpr std::array<PosedTalk, POSED_TALKS> guest_poses(s32 self_frame, s32 woken_player,
                                                         bool faces = false) {
    // The two poses differ in the player's frame alone. The empty third entry stands for no pose,
    // and its zero frames are passed over by couple_guests_frames.
    return {PosedTalk{.slot = POSE_LYING,
                      .self_frame = self_frame,
                      .player_frame = PLAYER_LYING,
                      .pos = 2,
                      .faces = faces},
            PosedTalk{.slot = POSE_WOKEN,
                      .self_frame = self_frame,
                      .player_frame = woken_player,
                      .pos = 2,
                      .faces = faces},
            PosedTalk{}};
}

// Stage 1 is set by the host's talk, which moves this guest and guest B together.
constexpr Cell GUEST_A_TALK[] = {
    stage(0),
    S(20004_t),
    stage(1),
    S(20099_t),
};
constexpr Resident GUEST_A{.idle_on = true,
                           .idle = guest_idle(2188, 2196),
                           .talk = {.frames = {2299, 2298, 2298, 2297},
                                    .cells = GUEST_A_TALK,
                                    .poses = guest_poses(2297, PLAYER_WOKEN_A)}};

constexpr Cell GUEST_B_TALK[] = {
    stage(0),
    S(20002_t),
    stage(1),
    S(20099_t),
};
constexpr Resident GUEST_B{.idle_on = true,
                           .idle = guest_idle(2179, 2187),
                           .talk = {.frames = {2295, 2296, 2294, 2296},
                                    .cells = GUEST_B_TALK,
                                    .poses = guest_poses(2296, PLAYER_WOKEN_A)}};

// The host (person 81) turns toward the player without turning it, whatever the player does.
constexpr TurnFrames HOST_TURN{2289, 2289, 2289, 2289};
constexpr IdleCycle HOST_IDLE = guest_idle(2251, 2259);
// In stage 1 guest B joins in, so its frame is set by hand before its bubble: the click turned the
// host, not the guest. The same stage moves guests A and B to their later line, and to(2) keeps
// the introduction from being played again.
constexpr Cell HOST_TALK[] = {
    stage(0),
    N(1081_img, 20000_t),
    P(20001_t),
    stage(1),
    P(3, 20068_t),
    N(1081_img, 0, 20069_t),
    P(3, 20070_t),
    N(1081_img, 0, 20071_t),
    P(3, 20072_t),
    frame_of(ObjId(GUEST_B_OBJ), 2296_f),
    B(ObjId(GUEST_B_OBJ), 20073_t),
    obj_to(ObjId(GUEST_B_OBJ), 1),
    obj_to(ObjId(GUEST_A_OBJ), 1),
    meet(81_person, 45),
    to(2),
    stage(2),
    N(1081_img, 20098_t),
};

// Stage 1 is set by person 33's talk, ahead of the choice there, so it is reached whichever answer
// the player gives.
constexpr Cell GUEST_C_TALK[] = {
    stage(0),
    S(20007_t),
    stage(1),
    S(20097_t),
};
constexpr Resident GUEST_C{.idle_on = true,
                           .idle = guest_idle(2260, 2271),
                           .talk = {.frames = {2292, 2293, 2292, 2292},
                                    .cells = GUEST_C_TALK,
                                    .poses = guest_poses(2292, PLAYER_WOKEN_B)}};

// The two answers of stage 1 end in different stages and treat person 81 differently. The first
// calls meet with 40 and then takes 5 affection away in every case. The second tests the
// acquaintance first: a known person 81 gains 5, an unknown one is met with 50 instead. The first
// of the two closing end() cells there belongs to that test, the second to the choice.
constexpr Cell GUEST_33_TALK[] = {
    stage(0),
    N(1033_img, 20006_t),
    stage(1),
    P(2, 20074_t),
    N(1033_img, 1, 20075_t),
    obj_to(ObjId(GUEST_C_OBJ), 1),
    choice_at(2, 1000_img, 20076_t, 20077_t),
    option(0),
    run(20078_t, 20088_t, player_at(2), person_at(1033_img, 1)),
    to(2),
    meet(33_person, 55),
    meet(81_person, 40),
    affection(81_person, -5),
    option(1),
    P(2, 20090_t),
    frame_of(ObjId(GUEST_C_OBJ), 2292_f),
    B(ObjId(GUEST_C_OBJ), 20091_t),
    N(1033_img, 1, 20092_t),
    P(2, 20093_t),
    to(3),
    meet(33_person, 40),
    when(acquainted(81_person)),
    affection(81_person, 5),
    otherwise(),
    meet(81_person, 50),
    end(),
    end(),
    stage(2),
    N(1033_img, 20089_t),
    stage(3),
    N(1033_img, 20094_t),
};
// Person 33 turns toward the player in every case; only a free player turns as well.
constexpr Resident GUEST_33{.idle_on = true,
                            .idle = guest_idle(2272, 2284),
                            .talk = {.frames = {2290, 2291, 2290, 2290},
                                     .cells = GUEST_33_TALK,
                                     .poses = guest_poses(0, PLAYER_WOKEN_B, true)}};

void open_passage() {
    if (script_obj_valid(ROOM_PASSAGE_OBJ)) attr_set(ROOM_PASSAGE_OBJ, ATTR_BLOCK, 0);
}

// Accepting moves the keeper to stage 2, hides the sight and opens the passage, and the menu is
// not offered again from there. Declining leaves stage 0, so the next click asks once more.
constexpr Cell ROOM_KEEPER_TALK[] = {
    stage(0),
    S(20008_t),
    menu(20009_t, 20010_t),
    option(0),
    S(20034_t),
    to(2),
    hide(ObjId(ROOM_SIGHT_OBJ)),
    call(open_passage),
    option(1),
    S(20037_t),
    end(),
    stage(1),
    S(20060_t),
    P(20061_t),
    stage(2),
    S(20035_t),
    stage(3),
    S(20059_t),
};
constexpr Resident ROOM_KEEPER{.idle_on = true,
                               .idle = guest_idle(2234, 2250),
                               .talk = {.frames = {2285, 2285, 2285, 2285},
                                        .cells = ROOM_KEEPER_TALK,
                                        .poses = guest_poses(2285, PLAYER_WOKEN_B)}};

} // namespace

// ---- Shared rules ----------------------------------------------------------------------------

bool couple_errand_ready() {
    // This only looks and takes nothing; the talks that act on a true answer remove the items
    // themselves. One missing item is enough for false.
    for (const s32 item : ERRAND_ITEMS)
        if (inv_has(item) == 0) return false;
    // The level itself passes: with the three items in hand, a skill of 70 is enough and 69 is
    // not.
    return player_record.skill[ERRAND_SKILL] >= ERRAND_SKILL_LEVEL;
}

s32 couple_husband_box(s32 pos) {
    // For positions 0 to 4 the result always differs from the player's own: 0 gives 2, 1 gives 3,
    // 2 gives 0, 3 gives 1 and 4 gives 0. A position outside the table gives 0 instead of reading
    // past its end.
    constexpr s32 BOX[] = {2, 3, 0, 1, 0};
    return pos >= 0 && pos < s32(std::size(BOX)) ? BOX[pos] : 0;
}

// ---- Scripts ---------------------------------------------------------------------------------

// The husband of map 10 (figure 12): idles, talks on a click.
void object_event_0012() {
    if (script_on(TRIG_TIMER)) idle_cycle(HUSBAND_IDLE);
    if (script_on(TRIG_CLICK)) talk_run(HUSBAND_ROW);
}

// The wife of map 10 (figure 13): idles; a click talks to the couple together.
void object_event_0013() {
    if (script_on(TRIG_TIMER)) idle_cycle(WIFE_IDLE);
    if (!script_on(TRIG_CLICK)) return;
    // The talk changes the frames of both, so both idle timers are set anew, not just that of the
    // clicked wife.
    for (const s32 obj : {COUPLE_HUSBAND_OBJ, COUPLE_WIFE_OBJ})
        attr_set(obj, ATTR_TIMER, COUPLE_REARM);
    // The player turns to her, then her husband and she turn to the player.
    player_turn_toward(COUPLE_WIFE_OBJ);
    face_player(COUPLE_HUSBAND_OBJ, HUSBAND_TURN);
    // Her turn, not her husband's, is the one kept, because the boxes of the talk are placed from
    // it.
    const TalkTurn turn = face_player(COUPLE_WIFE_OBJ, WIFE_TURN);
    // The context names the wife as the one who talks, so a plain to() changes her stage. Her
    // husband is passed as the third value, where the host's talk passes -1.
    cells_run_stage(WIFE_TALK, TalkContext{COUPLE_WIFE_OBJ, turn, COUPLE_HUSBAND_OBJ});
}

// A guest of map 24 (figure 17).
void object_event_0015() {
    resident_run(GUEST_A);
}

// A guest of map 24 (figure 18).
void object_event_0016() {
    resident_run(GUEST_B);
}

// The host of map 24 (figure 19): idles, talks on a click.
void object_event_0017() {
    if (script_on(TRIG_TIMER)) idle_cycle(HOST_IDLE);
    if (!script_on(TRIG_CLICK)) return;
    const s32 self = script_self();
    // The frame has to be read before face_player replaces it, so that the host can go back to the
    // same picture after the talk.
    const s32 kept = frame_keep(self);
    const TalkTurn turn = face_player(self, HOST_TURN);
    cells_run_stage(HOST_TALK, TalkContext{self, turn, -1});
    frame_restore(self, kept);
}

// A guest of map 24 (figure 20).
void object_event_0018() {
    resident_run(GUEST_C);
}

// Person 33, a guest on maps 10 and 24 (figure 21).
void object_event_0019() {
    resident_run(GUEST_33);
}

// The room keeper of map 24 (figure 27).
void object_event_0025() {
    resident_run(ROOM_KEEPER);
}

// ---- Frames ---------------------------------------------------------------------------------

void couple_guests_frames(void (*visit)(s32 frame, void* ctx), void* ctx) {
    // The ranges come from the cycles themselves, so changing an idle cycle changes this check
    // with it. The couple's turn frames, 2600 and 2744, are covered here as the starts of their
    // cycles.
    for (const IdleCycle& c : {HUSBAND_IDLE, WIFE_IDLE, GUEST_A.idle, GUEST_B.idle, HOST_IDLE,
                               GUEST_C.idle, GUEST_33.idle, ROOM_KEEPER.idle})
        for (s32 frame = c.start; frame <= c.limit; frame += c.step) visit(frame, ctx);
    // The frames that the talks set by hand, 2296 for guest B and 2292 for guest C, are also turn
    // frames of their rows and so are visited here.
    for (const TalkRow* row :
         {&GUEST_A.talk, &GUEST_B.talk, &GUEST_C.talk, &GUEST_33.talk, &ROOM_KEEPER.talk}) {
        for (const s32 frame : {row->frames.f0, row->frames.f1, row->frames.f2, row->frames.f3})
            visit(frame, ctx);
        // Frame 0 means that no picture is given, as in the empty pose entry and in person 33's
        // self frame, so it must not reach the visitor.
        for (const PosedTalk& p : row->poses)
            for (const s32 frame : {p.self_frame, p.player_frame})
                if (frame != 0) visit(frame, ctx);
    }
    // One visit is enough, since the host's four turn frames are equal.
    visit(HOST_TURN.f0, ctx);
}

// ---- Slots ----------------------------------------------------------------------------------

namespace {
constexpr ScriptSlot SLOTS[] = {
    {12, object_event_0012}, {13, object_event_0013}, {15, object_event_0015},
    {16, object_event_0016}, {17, object_event_0017}, {18, object_event_0018},
    {19, object_event_0019}, {25, object_event_0025},
};
// A slot number listed twice stops the build here.
static_assert(slots_distinct(SLOTS));

// These ranges must name the same numbers as SLOTS: 12 and 13, 15 to 19, and 25, eight in all.
// Slot 14 lies between them but is not part of this region, which is why the first range ends at
// 13.
constexpr SlotRange COMPLETE[] = {{12, 13}, {15, 19}, {25, 25}};
} // namespace

std::span<const ScriptSlot> home_couple_guests_slots() {
    return SLOTS;
}

// The region is given the slots function itself, not its result. SLOTS and COMPLETE have static
// lifetime, so what the region refers to stays valid after the return.
ScriptRegion home_couple_guests_region() {
    return {
        .owner = HOME_COUPLE_GUESTS_OWNER, .slots = home_couple_guests_slots, .complete = COMPLETE};
}
