/*
 * Runs talks and small scenes written as tables of cells: a talk picks the block for its object's
 * current stage, then plays the cells in order, with conditions, menus and repeats deciding which
 * of them act. talk_run does the work around the cells: the distance check, the turn to face, and
 * the frame shown afterwards. One Talk is shared by all cells of a conversation, so a battle's
 * outcome or a dialogue table's progress is visible to later conditions. Dialogue tables are cells
 * too, and the actions after their lines run further cells in the same Talk. Residents, pairs and
 * idle rows choose between the idle or walking loop and the talk by the trigger that fired, and
 * the frames_of functions report the frames they may show.
 */
#include "scripts/kit/cells.h"

#include "data/roster.h"
#include "data/world_content.h"
#include "engine/dialog.h"
#include "engine/labels.h"
#include "engine/mssw.h"
#include "engine/world/object.h"
#include "engine/world/staging.h"
#include "engine/world_state.h"
#include "game/adjust.h"
#include "game/inventory.h"
#include "game/makers.h"
#include "game/party.h"
#include "game/player.h"
#include "game/roster_rules.h"
#include "scripts/kit/script_seams.h"

#include <algorithm>

namespace {

bool flag_valid(s32 flag) {
    return flag >= 0 && flag < STORY_FLAGS;
}
// Both ends are included, so a single value is tested with lo equal to hi, as in 5, 5. A range
// with lo above hi never holds.
bool in(s32 v, s32 lo, s32 hi) {
    return v >= lo && v <= hi;
}

// `talk` is the talk under way (none outside a talk).
bool cond_plain(const Cond& c, s32 self, const Talk* talk) {
    // The result is the condition before negation. A bad index, object or missing test gives false
    // here, so the negated form of the same condition holds.
    const PlayerRecord& p = player_record;
    switch (c.kind) {
    case COND_ALWAYS:
        return true;
    case COND_FLAG_EQ:
        return flag_valid(c.a) && p.story_flags[c.a] == c.b;
    case COND_FLAG_RANGE:
        return flag_valid(c.a) && in(p.story_flags[c.a], c.b, c.c);
    case COND_ITEM:
        return inv_has(c.a) != 0;
    case COND_KNOWN:
        return known_has(c.a, c.b) != 0;
    case COND_ALBUM:
        return album_has(c.a) != 0;
    case COND_ACQUAINTED:
        return acquaint_has(c.a) != 0;
    case COND_STAGE_RANGE:
        // Reads the stage of a named object, while COND_SELF_STAGE reads that of the talking
        // object. Both read the live value, so they see a stage that an earlier cell of the same
        // talk has set.
        return script_obj_valid(c.a) && in(attr_get(c.a, ATTR_VAR_A), c.b, c.c);
    case COND_ACTIVE:
        return script_obj_valid(c.a) && attr_get(c.a, ATTR_ACTIVE) == 1;
    case COND_VAR_B_EQ:
        return script_obj_valid(c.a) && attr_get(c.a, ATTR_VAR_B) == c.b;
    case COND_POSED:
        return posed_in(c.a);
    case COND_MONEY_FROM:
        return p.money >= c.a;
    case COND_AFFECTION:
        return c.a >= 0 && c.a < PLAYER_PEOPLE && in(p.affection[c.a], c.b, c.c);
    case COND_SKILL_BELOW:
        return c.a >= 0 && c.a < PLAYER_SKILLS && p.skill[c.a] < c.b;
    case COND_HOUR_RANGE:
        return in(world_state.hour, c.a, c.b);
    case COND_MAP:
        return world_state.current_map == c.a;
    case COND_TEST:
        return c.test != nullptr && c.test();
    case COND_LOST:
        // Holds only after a CELL_FIGHT of this same talk was lost. Conditions checked without a
        // talk, as through cond_holds, always get false before negation.
        return talk != nullptr && talk->battle_lost;
    case COND_RAND_BELOW:
        // Draws anew at each check, so two cells with the same chance can come out differently. To
        // share one draw, put the cells under one condition.
        return c.a > 0 && script_rand(c.a) < c.b;
    case COND_RECORD:
        // Only the field is checked here. An index outside the field's array makes record_value
        // return 0, which is then compared with the range like a real value.
        return c.a >= 0 && c.a < REC_FIELDS && in(record_value(c.a, c.b), c.c, c.d);
    case COND_ITEM_COUNT:
        return inv_has_count(c.a, c.b) != 0;
    case COND_MINUTE:
        return in(world_state.minute, c.a, c.b);
    case COND_SELF_STAGE:
        return script_obj_valid(self) && in(attr_get(self, ATTR_VAR_A), c.a, c.b);
    case COND_SELF_VAR_B:
        return script_obj_valid(self) && in(attr_get(self, ATTR_VAR_B), c.a, c.b);
    case COND_SELF_IS:
        return self == c.a;
    case COND_KNOWN_ANY:
        return known_any(c.a) != 0;
    case COND_DAY:
        return in(world_state.day, c.a, c.b);
    case COND_IN_PARTY:
        return c.a >= 0 && party_has(c.a) != 0;
    case COND_TALK_TEST:
        return talk != nullptr && c.talk_test != nullptr && c.talk_test(*talk);
    case COND_RESULT:
        return talk != nullptr && c.a >= 0 && c.a < TALK_RESULTS &&
               in(talk->result[size_t(c.a)], c.b, c.c);
    default:
        return false;
    }
}

// One level of the block structure: a condition, a menu or a repeat.
enum LevelKind : s32 { LEVEL_IF, LEVEL_MENU, LEVEL_REPEAT };
// The state of one open block while cells_play walks through the table. Cells of a skipped block
// are still walked over so that nested blocks open and close in step; active decides whether they
// act.
struct Level {
    s32 kind = LEVEL_IF;
    bool parent = true; // the cells around the level run
    bool active = true; // the cells at this point run
    // Stays true once a branch has run, which keeps the later branches of the same condition off
    // even if their own conditions would hold.
    bool taken = false; // a branch of the condition has run
    s32 choice = -1;    // the option a menu returned
    size_t start = 0;   // a repeat's first cell
    s32 rounds = 0;
    bool broken = false;
};

// Speaks one line of `who`.
// The voice a speaker talks in, within this talk: a bubble (portrait below 0) or a box.
Voice voice_in(const Speaker& who, const TalkContext& ctx) {
    const auto bubble = [](s32 obj) { return Voice{.obj = obj, .position = 0, .portrait = -1}; };
    const auto box = [](s32 pos, s32 portrait) {
        return Voice{.obj = -1, .position = pos, .portrait = portrait};
    };
    switch (who.kind) {
    case SPK_SELF:
        return bubble(ctx.self);
    case SPK_OBJECT:
        return bubble(who.obj);
    case SPK_PLAYER:
        // The player speaks from the side chosen by the turn (ctx.turn.pos) and a person from the
        // other side (ctx.turn.other). The _AT kinds name their position themselves and ignore the
        // turn.
        return box(ctx.turn.pos, PLAYER_PORTRAIT);
    case SPK_PLAYER_AT:
        return box(who.position, PLAYER_PORTRAIT);
    case SPK_PERSON:
        return box(ctx.turn.other, who.portrait);
    case SPK_PERSON_AT:
        return box(who.position, who.portrait);
    default:
        return bubble(-1); // nobody: skipped
    }
}

void speak(const Speaker& who, s32 text, const TalkContext& ctx) {
    voice_say(voice_in(who, ctx), text);
}

// Shows a menu cell and returns the chosen option, which cells_play compares with the option cells
// of the block.
s32 ask(const Cell& c, const TalkContext& ctx) {
    std::array<s32, 6> o{};
    for (size_t k = 0; k < o.size(); ++k) o[k] = std::max(c.options[k], -1); // empty rows
    // c.d is the row, counted from 1, that depends on the cell's condition; 0 means no row does.
    // With c.d = 2 and a failing condition, o[1] becomes -1 and the other rows keep their places.
    // The condition is checked without the talk, so a battle's outcome or a talk result cannot
    // decide it.
    if (c.d > 0 && size_t(c.d) <= o.size() && !cond_holds(c.cond, ctx.self))
        o[size_t(c.d - 1)] = -1;
    // A nonzero c.c means that the cell brings its own position in c.a and portrait in c.b;
    // otherwise the menu opens on the player's side with the player's portrait.
    const bool fixed = c.c != 0;
    const s32 pos = fixed ? c.a : ctx.turn.pos;
    const s32 portrait = fixed ? c.b : PLAYER_PORTRAIT;
    if (c.op == CELL_MENU) return menu_choice(pos, portrait, o[0], o[1], o[2], o[3], o[4], o[5]);
    return choose(pos, portrait, o[0], o[1], o[2], o[3], o[4], o[5]);
}

void heal_list(const HealList& l, bool full) {
    const std::array<s32, 11> i = heal_list_ids(l);
    if (full)
        heal_full(l.who, i[0], i[1], i[2], i[3], i[4], i[5], i[6], i[7], i[8], i[9], i[10]);
    else
        heal_part(l.who, i[0], i[1], i[2], i[3], i[4], i[5], i[6], i[7], i[8], i[9], i[10]);
}

bool person_valid(s32 person) {
    return person >= 0 && person < ROSTER_SIZE;
}

// Ignores an invalid object, so the partner cells do nothing when the talk's partner is not a
// valid object.
void set_stage(s32 obj, s32 stage_value) {
    if (script_obj_valid(obj)) attr_set(obj, ATTR_VAR_A, stage_value);
}

// A condition of a talk: the mark of its dialogue table is read from the talk, the rest from the
// game.
bool cond_in_talk(const Cond& c, const Talk& talk) {
    if (c.kind != COND_LINE_MARK) return cond_plain(c, talk.ctx.self, &talk) != c.negate;
    // Outside a dialogue table there is no mark, so the plain condition is false and the negated
    // one true.
    const bool hit = talk.ctx.lines != nullptr && talk.ctx.lines->mark == c.a;
    return hit != c.negate;
}

// Declared ahead because the two call each other: act starts a dialogue table, and the table's
// actions run cells that come back to act.
s32 dialogue_in(const Dialogue& d, DialogueRun& run, Talk& talk);

// The cells that steer the dialogue table under way (nothing outside one).
void steer(const Cell& c, DialogueRun& run) {
    switch (c.op) {
    case CELL_NEXT_LINE:
        run.next = c.a;
        break;
    case CELL_LINE_COUNT:
        run.count = c.a;
        break;
    case CELL_CAMERA_MODE:
        run.mode = c.a;
        break;
    case CELL_HOME_AT:
        // With c.c set, c.a and c.b are offsets from where object 0, the player, stands at this
        // moment: an offset of -40 with the player at x 500 gives 460. The point is stored and
        // does not follow later movement.
        run.home_x = c.a + (c.c != 0 ? attr_get(0, ATTR_X) : 0);
        run.home_y = c.b + (c.c != 0 ? attr_get(0, ATTR_Y) : 0);
        break;
    case CELL_STOP_LINES:
        // Ends the table before its next line and skips the remaining actions of the current line.
        // Cells that follow this one in the same action still run.
        run.stopped = true;
        break;
    case CELL_MARK:
        run.mark = c.a;
        break;
    default:
        break;
    }
}

// The cells that act by themselves (lines and effects).
void act(const Cell& c, Talk& talk) {
    const TalkContext& ctx = talk.ctx;
    switch (c.op) {
    case CELL_LINE:
        speak(c.who, cell_text(c, ctx), ctx);
        break;
    case CELL_RUN:
    case CELL_RUN_PARITY:
        alternate_lines(c.text, c.last, voice_in(c.who, ctx), voice_in(c.second, ctx),
                        c.op == CELL_RUN_PARITY);
        break;
    case CELL_ALBUM_LINE:
        // Without the album entry, both the line and the player's reply are left out, and the talk
        // goes on with the next cell.
        if (album_has(c.b) == 0) break;
        speak(c.who, cell_text(c, ctx), ctx);
        say(ctx.turn.pos, PLAYER_PORTRAIT, TEXT_ALBUM_REPLY);
        break;
    case CELL_TO:
        // Changes the stage for the next talk only: the block under way was chosen before its
        // cells ran and plays on to its end.
        attr_set(ctx.self, ATTR_VAR_A, c.a);
        break;
    case CELL_OBJ_TO:
        if (script_obj_valid(c.a)) attr_set(c.a, ATTR_VAR_A, c.b);
        break;
    case CELL_FRAME:
        obj_set_frame(ctx.self, c.a);
        break;
    case CELL_BUY:
        modal_shop_buy(c.a);
        break;
    case CELL_SELL:
        modal_shop_sell(c.a);
        break;
    case CELL_RANKING:
        modal_ranking();
        break;
    case CELL_LESSON:
        lesson(c.teach);
        break;
    case CELL_MEETING:
        meeting(c.a, c.b);
        break;
    case CELL_MONEY:
        money_add(c.a);
        break;
    case CELL_GIVE:
        inv_add(c.a, c.b);
        break;
    case CELL_TAKE:
        inv_remove(c.a, c.b);
        break;
    case CELL_SET_FLAG:
        if (flag_valid(c.a)) player_record.story_flags[c.a] = c.b;
        break;
    case CELL_AFFECTION:
        affection_add(c.a, c.b);
        break;
    case CELL_CHIVALRY:
        chivalry_add(c.a);
        break;
    case CELL_FAME:
        fame_add(c.a);
        break;
    case CELL_OBJ_ACTIVE:
        if (script_obj_valid(c.a)) attr_set(c.a, ATTR_ACTIVE, c.b);
        break;
    case CELL_VAR_B:
        attr_set(ctx.self, ATTR_VAR_B, c.a);
        break;
    case CELL_REMARK:
        if (script_obj_valid(c.a)) label_add(c.a, c.text, c.b, c.c, c.d);
        break;
    case CELL_UNLABEL:
        if (script_obj_valid(c.a)) label_remove(c.a);
        break;
    case CELL_FIGHT:
        if (c.battle == nullptr) break;
        // The outcome stays in the talk, so later cells can branch on it with COND_LOST. Another
        // fight in the same talk replaces it.
        talk.battle_result = battle_block(*c.battle);
        talk.battle_lost = battle_lost(talk.battle_result, c.battle->loss);
        break;
    case CELL_END_EPISODE:
        end_episode(c.a, c.b);
        break;
    case CELL_CALL:
        if (c.fn != nullptr) c.fn();
        break;
    case CELL_FLAG_ADD:
        if (flag_valid(c.a)) player_record.story_flags[c.a] += c.b;
        break;
    case CELL_ALBUM_ADD:
        album_add(c.a);
        break;
    case CELL_MOOD:
        mood_add(c.a);
        break;
    case CELL_STAMINA:
        stamina_add(c.a);
        break;
    case CELL_HP:
        hp_add(c.a);
        break;
    case CELL_MP:
        mp_add(c.a);
        break;
    case CELL_HEAL_FULL:
    case CELL_HEAL_PART:
        heal_list(c.heal, c.op == CELL_HEAL_FULL);
        break;
    case CELL_SOUND:
        mssw_play_sound(c.a, 1);
        break;
    case CELL_MUSIC:
        // The track is written to the player's record only when c.c is set; otherwise it plays
        // without changing the recorded music.
        if (c.c != 0) player_record.music_id = c.a;
        mssw_play_music(c.a, c.b);
        break;
    case CELL_WAIT:
        // A negative time would become a huge one in the unsigned cast (-1 gives 4294967295 ms),
        // so only positive times wait.
        if (c.a > 0) wait_ms(u32(c.a));
        break;
    case CELL_OBJ_FRAME:
        if (script_obj_valid(c.a)) obj_set_frame(c.a, c.b);
        break;
    case CELL_OBJ_SHOW_FRAME:
        if (script_obj_valid(c.a)) obj_show_frame(c.a, c.b);
        break;
    case CELL_KNOWN_ADD:
        known_add(c.a, c.b);
        break;
    case CELL_ROSTER_HP_SHARE:
        // Sets the hit points to a fraction of the maximum, whatever they were before. The
        // division drops the remainder: a maximum of 250 with c.b = 3 gives 83. The test on c.b
        // keeps a zero from being divided by.
        if (person_valid(c.a) && c.b > 0) roster[c.a].hp = roster[c.a].hp_max / c.b;
        break;
    case CELL_ROSTER_HP:
        if (person_valid(c.a)) roster_hp_add(c.a, c.b);
        break;
    case CELL_SCENE:
        cues_run(c.cues);
        break;
    case CELL_PARTNER_TO:
        set_stage(ctx.partner, c.a);
        break;
    case CELL_PAIR_TO:
        set_stage(ctx.self, c.a);
        set_stage(ctx.partner, c.a);
        break;
    case CELL_PARK:
        if (script_obj_valid(c.a)) stage_park(c.a, c.b);
        break;
    case CELL_UNPARK:
        if (script_obj_valid(c.a)) stage_unpark(c.a);
        break;
    case CELL_DIALOGUE:
        if (c.dialogue != nullptr) {
            // Each use of the cell starts the table afresh, but in the current talk, so its
            // actions see earlier battle results and what they store is there for the cells after
            // the table.
            DialogueRun run = dialogue_start(*c.dialogue);
            dialogue_in(*c.dialogue, run, talk);
        }
        break;
    case CELL_OBJ_VAR_B:
        if (script_obj_valid(c.a)) attr_set(c.a, ATTR_VAR_B, c.b);
        break;
    case CELL_FADE:
        fade_hide(c.b != 0 ? ctx.self : c.a);
        break;
    case CELL_RECRUIT:
        recruit(c.a, c.c != 0 ? ctx.self : c.b);
        break;
    case CELL_NEXT_LINE:
    case CELL_LINE_COUNT:
    case CELL_CAMERA_MODE:
    case CELL_HOME_AT:
    case CELL_STOP_LINES:
    case CELL_MARK:
        if (ctx.lines != nullptr) steer(c, *ctx.lines);
        break;
    case CELL_CALL_TALK:
        if (c.talk_fn != nullptr) c.talk_fn(talk);
        break;
    case CELL_FRAME_BACK:
        // Returns to the frame kept when talk_run began, before the object turned to the player.
        // The talk goes on afterwards.
        obj_set_frame(ctx.self, talk.kept_frame);
        break;
    case CELL_END_FRAME:
        // Only noted here; talk_run applies it after the last cell, ahead of the row's own end
        // frame. A value of 0 leaves the choice to the row.
        talk.end_frame = c.a;
        break;
    default:
        break;
    }
}

void camera_move(const DialogueCamera& m, const DialogueRun& run, s32 speed) {
    switch (m.kind) {
    case DCAM_POINT:
        camera_pan(m.x, m.y, speed);
        break;
    case DCAM_OBJECT:
        // The offset is added to where the object stands now, so the same line can pan to a
        // different place after the object has moved.
        if (script_obj_valid(m.obj))
            camera_pan(attr_get(m.obj, ATTR_X) + m.x, attr_get(m.obj, ATTR_Y) + m.y, speed);
        break;
    case DCAM_HOME:
        camera_pan(run.home_x, run.home_y, speed);
        break;
    default:
        break;
    }
}

// One line: the mode's camera move, the voice's own in mode 0, then the line.
void dialogue_say(const Dialogue& d, const DialogueRun& run, const DialogueLine& l,
                  const TalkContext& ctx) {
    // A mode above 0 replaces the cameras of the separate voices with one move for every line. It
    // comes before the speaker checks, so a line with an invalid or silent speaker can still move
    // the camera in such a mode. Entry 0 of modes is not used, since mode 0 means the voices' own
    // cameras.
    if (run.mode > 0 && size_t(run.mode) < d.modes.size())
        camera_move(d.modes[size_t(run.mode)], run, d.speed);
    if (l.speaker < 0 || size_t(l.speaker) >= d.voices.size()) return;
    const Speaker& who = d.voices[size_t(l.speaker)];
    if (who.kind == SPK_SILENT) return;
    if (run.mode == 0 && size_t(l.speaker) < d.cameras.size())
        camera_move(d.cameras[size_t(l.speaker)], run, d.speed);
    speak(who, l.text, ctx);
}

// Says the lines of `d` from run.next on in `talk`; the actions after a line are steps of the same
// talk, which steer `run` while it is under way.
s32 dialogue_in(const Dialogue& d, DialogueRun& run, Talk& talk) {
    // An action can start another dialogue table, even the one it belongs to. The limit ends such
    // nesting; a table beyond it says nothing and returns 0.
    if (talk.dialogue_depth >= DIALOGUE_DEPTH_MAX) return 0;
    ++talk.dialogue_depth;
    // The enclosing run is kept and put back at the end, so steering cells act on the innermost
    // table, and the outer one is steered again once the inner has finished.
    DialogueRun* const outer = talk.ctx.lines;
    talk.ctx.lines = &run;
    const s32 size = s32(std::min(d.lines.size(), size_t(DIALOGUE_LINES_MAX)));
    s32 said = 0;
    // The step limit ends a table whose actions keep jumping back to earlier lines. The count of
    // lines alone would not stop it.
    while (!run.stopped && said < DIALOGUE_STEPS_MAX) {
        const s32 i = run.next;
        // Jumping to a negative line or to one at or past the end is a normal way to finish the
        // table.
        if (i < 0 || i >= std::min(run.count, size)) break;
        dialogue_say(d, run, d.lines[size_t(i)], talk.ctx);
        ++said;
        // Must come before the actions, or it would overwrite the jump made by one of them.
        run.next = i + 1;
        // Every action attached to this line runs, in table order, so with two jumps after the
        // same line the later one counts.
        for (const DialogueAction& a : d.actions) {
            if (run.stopped) break;
            if (a.after == i) cells_run(a.cells, talk);
        }
    }
    talk.ctx.lines = outer;
    --talk.dialogue_depth;
    return said;
}

} // namespace

DialogueRun dialogue_start(const Dialogue& d) {
    DialogueRun run;
    run.count = s32(d.lines.size());
    return run;
}

// Says lines with a talk of its own, so results and battle outcomes do not pass from one call to
// the next. The progress is in the caller's run, which is left at the point reached.
s32 dialogue_run(const Dialogue& d, DialogueRun& run, const TalkContext& ctx) {
    Talk talk{};
    talk.ctx = ctx;
    return dialogue_in(d, run, talk);
}

bool cond_holds(const Cond& c, s32 self) {
    return cond_plain(c, self, nullptr) != c.negate;
}

// Takes the object whose script is running as self.
bool cond_holds(const Cond& c) {
    return cond_holds(c, script_self());
}

// The index matters only for the array fields (attributes, skills, skill experience, affection).
// An index outside the array or an unknown field gives 0, which a caller cannot tell from a stored
// 0.
s32 record_value(s32 field, s32 index) {
    const PlayerRecord& p = player_record;
    auto at = [index](const s32* values, s32 count) {
        return index >= 0 && index < count ? values[index] : 0;
    };
    switch (field) {
    case REC_ATTR:
        return at(p.attr, PLAYER_ATTRS);
    case REC_SKILL:
        return at(p.skill, PLAYER_SKILLS);
    case REC_SKILL_EXP:
        return at(p.skill_exp, PLAYER_SKILLS);
    case REC_AFFECTION:
        return at(p.affection, PLAYER_PEOPLE);
    case REC_MONEY:
        return p.money;
    case REC_FAME:
        return p.fame;
    case REC_CHIVALRY:
        return p.chivalry;
    case REC_STAMINA:
        return p.stamina;
    case REC_HP:
        return p.hp;
    case REC_HP_MAX:
        return p.hp_max;
    case REC_MP:
        return p.mp;
    case REC_MP_MAX:
        return p.mp_max;
    case REC_FATIGUE:
        return p.fatigue;
    case REC_FULLNESS:
        return p.fullness;
    case REC_SLEEP_NEED:
        return p.sleep_need;
    case REC_MOOD:
        return p.mood;
    default:
        return 0;
    }
}

// Puts an object in a temporary stage and remembers the real one in ATTR_VAR_B. At stage 3,
// parking at 90 leaves 3 in ATTR_VAR_B and 90 in ATTR_VAR_A. There is room for one stage only:
// parking again before stage_unpark replaces the 3 with 90. Objects that use ATTR_VAR_B for
// something else, such as the route stage of map 10's walker, would lose that value.
void stage_park(s32 obj, s32 temporary) {
    if (!script_obj_valid(obj)) return;
    attr_set(obj, ATTR_VAR_B, attr_get(obj, ATTR_VAR_A));
    attr_set(obj, ATTR_VAR_A, temporary);
}

// Copies the remembered stage back. It relies on nothing having written ATTR_VAR_B since
// stage_park.
void stage_unpark(s32 obj) {
    if (!script_obj_valid(obj)) return;
    attr_set(obj, ATTR_VAR_A, attr_get(obj, ATTR_VAR_B));
}

s32 cell_text(const Cell& c, const TalkContext& ctx) {
    switch (c.form) {
    case TEXT_PLUS_RAND:
        return c.text + script_rand(c.a);
    case TEXT_PLUS_STAGE:
        // The live stage is added: text 10000 at stage 3 gives 10003. A CELL_TO earlier in the
        // block therefore shifts the line.
        return c.text + attr_get(ctx.self, ATTR_VAR_A);
    default:
        return c.text;
    }
}

namespace {

// Runs cells in order as one block (stage cells end it), from any point of a checked table.
void cells_play(std::span<const Cell> cells, Talk& talk) {
    const TalkContext& ctx = talk.ctx;
    Level stack[CELL_DEPTH_MAX];
    s32 depth = 0;
    // Looking at the innermost level is enough, because a level becomes active only if the cells
    // around it were running.
    auto running = [&] { return depth == 0 || stack[depth - 1].active; };
    auto push = [&](const Level& l) {
        if (depth < CELL_DEPTH_MAX) stack[depth++] = l;
    };
    for (size_t i = 0; i < cells.size(); ++i) {
        const Cell& c = cells[i];
        // Ends the block even inside open levels, so a block never runs on into the next stage's
        // cells.
        if (c.op == CELL_STAGE) return;
        Level* top = depth > 0 ? &stack[depth - 1] : nullptr;
        switch (c.op) {
        case CELL_IF: {
            const bool parent = running();
            // The condition is checked only where cells run, so a skipped block draws no random
            // number and calls no test function.
            const bool hit = parent && cond_in_talk(c.cond, talk);
            push(Level{LEVEL_IF, parent, hit, hit});
            break;
        }
        case CELL_ELIF:
            if (top == nullptr) break;
            // Checked only while no earlier branch has run. In the walker's talk at stage 2 with
            // the quest flag at 4, the first condition (5) fails, the second (4) runs, and the
            // item condition after it is not looked at.
            top->active = top->parent && !top->taken && cond_in_talk(c.cond, talk);
            top->taken = top->taken || top->active;
            break;
        case CELL_ELSE:
            if (top == nullptr) break;
            top->active = top->parent && !top->taken;
            top->taken = true;
            break;
        case CELL_MENU:
        case CELL_CHOOSE: {
            const bool parent = running();
            // Starts inactive, so cells between the menu and its first option do not run. A menu
            // in a skipped block is not shown, and its choice stays -1.
            Level l{LEVEL_MENU, parent, false};
            l.choice = parent ? ask(c, ctx) : -1;
            push(l);
            break;
        }
        case CELL_OPTION:
            if (top != nullptr && top->kind == LEVEL_MENU)
                top->active = top->parent && top->choice == c.a;
            break;
        case CELL_REPEAT: {
            const bool parent = running();
            Level l{LEVEL_REPEAT, parent, parent};
            // The position of the repeat cell itself, from which the end cell goes back for
            // another round.
            l.start = i;
            push(l);
            break;
        }
        case CELL_BREAK:
            if (!running()) break;
            // Turns off every level from the innermost out to the nearest repeat, so that the rest
            // of the round is skipped although the walk still passes over its cells. The levels
            // are closed by their own end cells, not here.
            for (s32 k = depth - 1; k >= 0; --k) {
                stack[k].active = false;
                if (stack[k].kind == LEVEL_REPEAT) {
                    stack[k].broken = true;
                    break;
                }
            }
            break;
        case CELL_END:
            if (top == nullptr) break;
            // The body runs at most CELL_REPEAT_MAX times, the first round included: with a limit
            // of 3, the end cell goes back after rounds 1 and 2 and closes the level after round
            // 3. A repeat in a skipped block, or one that was broken off, closes at its first end
            // cell from there.
            if (top->kind == LEVEL_REPEAT && top->parent && !top->broken &&
                ++top->rounds < CELL_REPEAT_MAX) {
                top->active = true;
                i = top->start; // the loop's ++i goes on with the first cell inside
                break;
            }
            --depth;
            break;
        default:
            if (running()) act(c, talk);
            break;
        }
    }
}

} // namespace

void cells_run(Checked<Cell> cells, Talk& talk) {
    cells_play(cells, talk);
}

// Plays the first block that covers the object's stage and returns whether there was one. The
// stage is read once, so a block that changes it does not lead on into the block of the new stage.
bool cells_run_stage(Checked<Cell> table, Talk& talk) {
    const std::span<const Cell> cells = table;
    const s32 stage_now = attr_get(talk.ctx.self, ATTR_VAR_A);
    size_t i = 0;
    while (i < cells.size()) {
        if (cells[i].op != CELL_STAGE) {
            ++i;
            continue;
        }
        bool hit = false;
        // Stage cells in a row share the block after them. With 1 to 1 followed by 4 to 6, stage 5
        // misses the first, hits the second and plays that block.
        while (i < cells.size() && cells[i].op == CELL_STAGE) {
            hit = hit || in(stage_now, cells[i].a, cells[i].b);
            ++i;
        }
        if (hit) {
            cells_play(cells.subspan(i), talk);
            return true;
        }
    }
    no_op();
    return false;
}

void cells_run(Checked<Cell> cells, const TalkContext& ctx) {
    Talk talk{.ctx = ctx};
    cells_run(cells, talk);
}

bool cells_run_stage(Checked<Cell> cells, const TalkContext& ctx) {
    Talk talk{.ctx = ctx};
    return cells_run_stage(cells, talk);
}

void talk_run(const TalkRow& row) {
    Talk talk;
    talk_run(row, talk);
}

// Leaves what happened in the caller's talk, so the caller can read the results afterwards. If the
// player is too far away, the talk comes back empty and no cell has run.
void talk_run(const TalkRow& row, Talk& talk) {
    talk = Talk{};
    const s32 self = script_self();
    if (row.far > 0) {
        // The distance is measured to a fixed point when the row names one, that is, when far_x is
        // not negative. A far of 0 switches the check off.
        const bool far = row.far_x >= 0 ? too_far_guard_point(row.far_x, row.far_y, row.far)
                                        : too_far_guard(row.far);
        if (far) return;
    }
    if (row.clear & CLEAR_PLAYER) label_remove(0);
    if (row.clear & CLEAR_SELF) label_remove(self);
    // Must come before the turn and the poses, which change the frame that is to be kept.
    talk.kept_frame = frame_keep(self);
    TalkContext& ctx = talk.ctx;
    ctx = TalkContext{self, {}, row.partner};
    const PosedTalk* pose = nullptr;
    // The first pose in the list whose slot applies wins. The row's own single pose is tried only
    // when none of the list does.
    for (const PosedTalk& p : row.poses)
        if (pose == nullptr && p.slot != 0 && posed_in(p.slot)) pose = &p;
    const PosedTalk single{row.posed_slot, row.posed_self, row.posed_player, row.posed_pos,
                           row.posed_faces};
    if (pose == nullptr && row.posed_slot != 0 && posed_in(row.posed_slot)) pose = &single;
    if (pose != nullptr) {
        // A pose either turns the object to the player or keeps it as it is, with the player's box
        // at the pose's position and the other speaker's mirrored from it. The ordinary turn is
        // skipped in both cases.
        ctx.turn = pose->faces ? face_player(self, row.frames)
                               : TalkTurn{pose->pos, mirror_position(pose->pos)};
        if (pose->self_frame != 0) obj_show_frame(self, pose->self_frame);
        if (pose->player_frame != 0) obj_show_frame(0, pose->player_frame);
    } else {
        // Turns another object to the player first. The result of that turn is dropped; the boxes
        // follow the turn of the talking object below.
        if (row.first_turn >= 0 && script_obj_valid(row.first_turn))
            face_player(row.first_turn, row.first_turn_frames);
        ctx.turn = turn_to_talk_mode(row.turn, row.frames, row.fixed);
    }
    cells_run_stage(row.cells, talk);
    // One choice at most applies: the frame noted by a cell, then the row's end frame, then the
    // frame from before the talk. With none of them, the object stays as the talk left it.
    if (talk.end_frame != 0)
        obj_set_frame(self, talk.end_frame);
    else if (row.end_frame != 0)
        obj_set_frame(self, row.end_frame);
    else if (row.keep_frame)
        frame_restore(self, talk.kept_frame);
    // Set last, so it replaces any timer value that was set during the talk.
    if (row.end_rearm > 0) attr_set(self, ATTR_TIMER, row.end_rearm);
}

// One call handles whichever trigger fired. A resident with legs walks them, and its idle loop is
// then not used even if it is switched on.
void resident_run(const Resident& r) {
    if (script_on(TRIG_TIMER)) {
        if (!r.walk.legs.empty())
            leg_walk(r.walk);
        else if (r.idle_on)
            idle_cycle(r.idle);
    }
    if (script_on(TRIG_CLICK)) talk_run(r.talk);
}

// Follows the choices of resident_run: the idle loop counts only without legs. When that choice
// changes there, it has to change here as well, or frames that are shown would not be reported.
void frames_of_resident(const FrameVisit& v, const Resident& r) {
    if (r.walk.legs.empty() && r.idle_on) frames_of_cycle(v, r.idle);
    for (const WayPoint& p : r.walk.legs) {
        v(p.arrive_frame);
        if (p.arrive_frame != 0) frames_of_walk(v, p.arrive_frame);
    }
    if (r.talk.turn == TURN_BOTH) frames_of_turn(v, r.talk.frames);
}

// Adds what the resident's own table does not hold: the frame the object is first made with in the
// world data, from which its first walk starts. Residents without legs do not need it.
void frames_of_resident(const FrameVisit& v, const ResidentRow& row) {
    frames_of_resident(v, row.r);
    if (row.r.walk.legs.empty()) return;
    struct Walker {
        const FrameVisit& v;
        s32 slot;
    } walker{v, row.slot};
    // The visitor takes a plain function, which cannot capture, so the visit and the slot travel
    // through the pointer argument. Several world rows can match the slot, and each one's walk is
    // reported.
    world_content_visit(
        [](const char*, const WorldRow* rows, size_t count, void* c) {
            const Walker& w = *static_cast<const Walker*>(c);
            for (size_t i = 0; i < count; ++i)
                if (world_row_creates(rows[i]) && rows[i].event == w.slot && rows[i].frame != 0)
                    frames_of_walk(w.v, rows[i].frame);
        },
        &walker);
}

void frames_of_pair(const FrameVisit& v, const PairTalk& p) {
    for (const PairMember& m : p.members) {
        if (m.idle_on) frames_of_cycle(v, m.idle);
        frames_of_turn(v, m.frames);
    }
}

// Runs one member of a pair, 0 or 1; any other number does nothing. Both members share the talk's
// cells, while each has its own idle loop and turning frames.
void pair_run(const PairTalk& p, s32 which) {
    if (which < 0 || which > 1) return;
    const PairMember& me = p.members[size_t(which)];
    if (me.idle_on && script_on(TRIG_TIMER)) idle_cycle(me.idle);
    if (!script_on(TRIG_CLICK)) return;
    // Works on a copy, since the shared talk row serves both members. For which = 1, the frames
    // come from member 1 and the partner is the object of member 0, so the partner cells reach the
    // one not clicked.
    TalkRow row = p.talk;
    row.frames = me.frames;
    row.partner = p.members[size_t(1 - which)].obj;
    talk_run(row);
}

// ---- Slot rows -------------------------------------------------------------------------------

void run_resident_row(const ResidentRow& row) {
    resident_run(row.r);
}

// An idle row has no talk: a click on such an object does nothing here.
void run_idle_row(const IdleRow& row) {
    if (script_on(TRIG_TIMER)) idle_cycle(row.idle);
}

void run_pair_row(const PairRow& row) {
    if (row.pair != nullptr) pair_run(*row.pair, row.which);
}
