// The cell interpreter: a resident's talk written as a table of cells in the notation of the
// resident tables, run by one interpreter.
//
// A talk is a flat array of cells. `stage(lo, hi)` cells open the block of the stages lo..hi
// (consecutive stage cells share one block); the click part runs the first block whose stages hold
// self's ATTR_VAR_A, up to the next stage cell, and a stage without a block does nothing
// (`no_op`). Inside a block the cells run in order:
//
//   S t            self's speech bubble            say_at(self, t)
//   P t            the player's box at the position of the turn     say(pos, 1000, t)
//   P(n, t)        the player's box at position n
//   N(k, t)        a box with portrait k at self's position (the mirror of pos); N(k, n, t) at n
//   B(o, t)        the bubble of another object
//   run(a, b, X, Y) texts a..b, one per box, speakers X and Y alternating from X
//   album(id, line) the line, then P 10968, only when album_has(id) is 1
//   to(n)           ATTR_VAR_A := n;  obj_to(o, n) for another object;  f(F) self's frame
//   menu(t0..)      the menu idiom; choice(t0..) a plain `choose`; option(k) opens the cells of
//                   option k; end() closes the menu; EMPTY_ROW leaves a row of a menu empty;
//                   `.option_when(k, c)` offers option k only while c holds
//   when(c) / orwhen(c) / otherwise() / end()       conditions
//   repeat() / leave() / end()                      a menu shown again until `leave`
//   buy(k), sell(k), teach(lesson), meet(person, bonus), money(n), give(item, n), take(item, n),
//   set_flag(flag, v), affection(person, n), chivalry(n), fame(n), show(o), hide(o), var_b(n),
//   remark(o, t, dx, dy, ms), unlabel(o), ranking(), call(fn) (fn() or fn(talk context))
//   fight(&block)   the kit's battle_block; when(lost()) branches on the block's loss rule
//   end_ep(flag, v) end_episode
//   flag_add(F, n), album_entry(id), mood(n), stamina(n), hp(n), mp(n), full_heal(list),
//   part_heal(list), learn(list, id) (known_add), roster_hp(person, n), roster_hp_share(person, n)
//   (hp := hp max / n), play_sound(id), play_music(id, loops, kept), wait(ms), frame_of(o, F),
//   show_frame_of(o, F), var_b_to(o, v), scene(cues) (cues_run)
//   menu_at(pos, portrait, t0..) / choice_at(...)  a menu or choice at a fixed place
//   run_by_parity(a, b, E, O)  texts a..b, t said by E when t is even, else by O
//   dialogue(&table)  a table of {speaker, text} lines with cells run after given lines, which
//                     steer it with next_line(n), line_count(n), stop_lines(), camera_mode(n),
//                     home_at(x, y), home_by_player(dx, dy), mark(k) and when(marked(k))
//   pair_to(n), partner_to(n)  pair talk (`PairTalk`): both stages, the other one's stage
//   park(o, n), unpark(o)      stage parking in ATTR_VAR_B
//   fade_pair(), fade_hide(), fade_hide(o)  fade out and in (self or o hidden between)
//   recruit(person), recruit(person, o)     the recruit's join (recruit_join), o or self hidden
//   conditions: chance(k, n), record_from / attr_from (player record fields),
//   has_count(item, n), minute_in(lo, hi), my_stage(lo, hi), my_var_b(v), clicked(o),
//   knows_any(list), day_in(lo, hi), in_party(person), besides flags, items, stages, money,
//   affection, hours and maps
//
// A table is played only as a `Checked<Cell>` (scripts/kit/checked.h), which runs
// `cells_valid(TABLE)` where the table is named, and runs are bounded: a run of more than
// CELL_RUN_MAX lines, or one that goes downwards, says nothing.
//
// Lines may draw their text from a base: `.plus_rand(n)` says text + script_rand(n),
// `.plus_stage()` says text + self's stage.
//
// A resident row (`TalkRow`) adds the talk distance, the turn and the frame keeping around the
// cells; `Resident` pairs a talk with the idle cycle of its timer part.
#pragma once
#include "engine/types.h"
#include "scripts/kit/cues.h"
#include "scripts/kit/kit.h"
#include "scripts/kit/script_ids.h"

#include <array>
#include <limits>
#include <span>

// ---- Speakers --------------------------------------------------------------------------------

enum SpeakerKind : s32 {
    SPK_SELF = 0,      // bubble of self
    SPK_OBJECT = 1,    // bubble of another object
    SPK_PLAYER = 2,    // portrait 1000 at the turn's position
    SPK_PLAYER_AT = 3, // portrait 1000 at a fixed position
    SPK_PERSON = 4,    // a portrait at self's position (the mirror of the turn's)
    SPK_PERSON_AT = 5, // a portrait at a fixed position
    SPK_SILENT = 6,    // says nothing (a dialogue table's speaker without a line)
};
constexpr s32 PLAYER_PORTRAIT = 1000;
constexpr s32 TEXT_ALBUM_REPLY = 10968;

struct Speaker {
    s32 kind = SPK_SELF;
    s32 portrait = PLAYER_PORTRAIT;
    s32 position = 0;
    s32 obj = -1;
};
// The notation lives in namespace `cell`; a region file says `using namespace cell;` inside its own
// anonymous namespace.
namespace cell {
constexpr Speaker SELF{SPK_SELF};
constexpr Speaker PLAYER{SPK_PLAYER};
constexpr Speaker player_at(s32 position) {
    return Speaker{SPK_PLAYER_AT, PLAYER_PORTRAIT, position};
}
constexpr Speaker person(ImageId portrait) {
    return Speaker{SPK_PERSON, portrait.v};
}
constexpr Speaker person_at(ImageId portrait, s32 position) {
    return Speaker{SPK_PERSON_AT, portrait.v, position};
}
constexpr Speaker bubble_of(ObjId obj) {
    return Speaker{SPK_OBJECT, -1, 0, obj.v};
}
constexpr Speaker SILENT{SPK_SILENT};
} // namespace cell

// ---- Conditions ------------------------------------------------------------------------------

enum CondKind : s32 {
    COND_ALWAYS = 0,
    COND_FLAG_EQ,     // story flag a == b
    COND_FLAG_RANGE,  // story flag a in b..c
    COND_ITEM,        // inv_has(a)
    COND_KNOWN,       // known_has(a, b)
    COND_ALBUM,       // album_has(a)
    COND_ACQUAINTED,  // acquaint_has(a)
    COND_STAGE_RANGE, // ATTR_VAR_A of object a in b..c
    COND_ACTIVE,      // ATTR_ACTIVE of object a == 1
    COND_VAR_B_EQ,    // ATTR_VAR_B of object a == b
    COND_POSED,       // object 0's ATTR_EVENT == a while its timer is on
    COND_MONEY_FROM,  // money >= a
    COND_AFFECTION,   // affection of person a in b..c
    COND_SKILL_BELOW, // skill a < b
    COND_HOUR_RANGE,  // world_state.hour in a..b
    COND_MAP,         // world_state.current_map == a
    COND_TEST,        // test() returns true
    COND_LOST,        // the talk's last `fight` counted as lost by its loss rule
    COND_RAND_BELOW,  // script_rand(a) < b (one draw each time the condition is asked)
    COND_RECORD,      // player record field a (index b) in c..d (d: RECORD_TOP)
    COND_ITEM_COUNT,  // inv_has_count(a, b)
    COND_MINUTE,      // world_state.minute in a..b
    COND_SELF_VAR_B,  // ATTR_VAR_B of self in a..b
    COND_SELF_IS,     // self is object a (the clicked one of a pair)
    COND_KNOWN_ANY,   // known_any(a)
    COND_DAY,         // world_state.day in a..b
    COND_IN_PARTY,    // party_has(a)
    COND_LINE_MARK,   // the mark of the dialogue table under way == a (false outside one)
    COND_TALK_TEST,   // talk_test(the talk under way) returns true
    COND_RESULT,      // the talk's result register a in b..c
    COND_SELF_STAGE,  // ATTR_VAR_A of self in a..b
};
// The fields of the player record that a condition reads; the indexed ones take an index.
enum RecordField : s32 {
    REC_ATTR = 0,  // attr[i], 0..5
    REC_SKILL,     // skill[i], 0..24
    REC_SKILL_EXP, // skill_exp[i], 0..24
    REC_AFFECTION, // affection[i], a person
    REC_MONEY,
    REC_FAME,
    REC_CHIVALRY,
    REC_STAMINA,
    REC_HP,
    REC_HP_MAX,
    REC_MP,
    REC_MP_MAX,
    REC_FATIGUE,
    REC_FULLNESS,
    REC_SLEEP_NEED,
    REC_MOOD,
    REC_FIELDS,
};
struct Talk;
struct Cond {
    s32 kind = COND_ALWAYS;
    s32 a = 0, b = 0, c = 0;
    bool (*test)() = nullptr;
    bool negate = false;
    s32 d = 0;
    bool (*talk_test)(const Talk&) = nullptr;
};
namespace cell {
constexpr Cond operator!(Cond c) {
    c.negate = !c.negate;
    return c;
}
constexpr Cond flag_is(FlagId f, s32 v) {
    return Cond{COND_FLAG_EQ, f.v, v};
}
constexpr Cond flag_in(FlagId f, s32 lo, s32 hi) {
    return Cond{COND_FLAG_RANGE, f.v, lo, hi};
}
constexpr Cond has_item(ItemId i) {
    return Cond{COND_ITEM, i.v};
}
constexpr Cond knows(s32 list, s32 id) {
    return Cond{COND_KNOWN, list, id};
}
constexpr Cond acquainted(PersonId p) {
    return Cond{COND_ACQUAINTED, p.v};
}
constexpr Cond stage_of(ObjId o, s32 lo, s32 hi) {
    return Cond{COND_STAGE_RANGE, o.v, lo, hi};
}
constexpr Cond is_active(ObjId o) {
    return Cond{COND_ACTIVE, o.v};
}
constexpr Cond var_b_of(ObjId o, s32 v) {
    return Cond{COND_VAR_B_EQ, o.v, v};
}
constexpr Cond posed(SlotId s) {
    return Cond{COND_POSED, s.v};
}
constexpr Cond money_from(s32 amount) {
    return Cond{COND_MONEY_FROM, amount};
}
constexpr Cond affection_in(PersonId p, s32 lo, s32 hi) {
    return Cond{COND_AFFECTION, p.v, lo, hi};
}
constexpr Cond skill_below(s32 skill, s32 n) {
    return Cond{COND_SKILL_BELOW, skill, n};
}
constexpr Cond hour_in(s32 lo, s32 hi) {
    return Cond{COND_HOUR_RANGE, lo, hi};
}
constexpr Cond on_map(MapId m) {
    return Cond{COND_MAP, m.v};
}
constexpr Cond test(bool (*fn)()) {
    return Cond{COND_TEST, 0, 0, 0, fn};
}
// A test of the talk under way (its turn, its kept frame, its results).
constexpr Cond test(bool (*fn)(const Talk&)) {
    Cond c{COND_TALK_TEST};
    c.talk_test = fn;
    return c;
}
// The talk's result register (`Talk::result[0]`) holds v.
constexpr Cond result_is(s32 v) {
    return Cond{COND_RESULT, 0, v, v};
}
constexpr Cond lost() {
    return Cond{COND_LOST};
}
// In the actions of a dialogue table: the table's mark (`mark(k)`) is k.
constexpr Cond marked(s32 k) {
    return Cond{COND_LINE_MARK, k};
}
// True with chance k in n: script_rand(n) < k.
constexpr Cond chance(s32 k, s32 n) {
    return Cond{COND_RAND_BELOW, n, k};
}
constexpr s32 RECORD_TOP = 0x7fffffff;
// A field of the player record at `at_least` or above; `index` for attr, skill, skill_exp and
// affection.
constexpr Cond record_from(s32 field, s32 index, s32 at_least) {
    return Cond{.kind = COND_RECORD,
                .a = field,
                .b = index,
                .c = at_least,
                .test = nullptr,
                .negate = false,
                .d = RECORD_TOP};
}
constexpr Cond record_from(s32 field, s32 at_least) {
    return record_from(field, 0, at_least);
}
constexpr Cond attr_from(s32 i, s32 at_least) {
    return record_from(REC_ATTR, i, at_least);
}
constexpr Cond has_count(ItemId i, s32 n) {
    return Cond{COND_ITEM_COUNT, i.v, n};
}
constexpr Cond minute_in(s32 lo, s32 hi) {
    return Cond{COND_MINUTE, lo, hi};
}
constexpr Cond my_stage(s32 lo, s32 hi) {
    return Cond{COND_SELF_STAGE, lo, hi};
}
constexpr Cond my_var_b(s32 v) {
    return Cond{COND_SELF_VAR_B, v, v};
}
constexpr Cond clicked(ObjId o) {
    return Cond{COND_SELF_IS, o.v};
}
// Known list `list` holds an art (an id of 50 or more).
constexpr Cond knows_any(s32 list) {
    return Cond{COND_KNOWN_ANY, list};
}
// The day of the month in lo..hi.
constexpr Cond day_in(s32 lo, s32 hi) {
    return Cond{COND_DAY, lo, hi};
}
// An entry of the party holds the person (a recruit's offer is not made again).
constexpr Cond in_party(PersonId p) {
    return Cond{COND_IN_PARTY, p.v};
}
} // namespace cell
// Whether the condition holds for the talk of object `self` (script_self() when not given),
// outside any talk: the talk's own tests and results do not hold there.
bool cond_holds(const Cond& c, s32 self);
bool cond_holds(const Cond& c);
// The value of a record field (0 for a field or index out of range).
s32 record_value(s32 field, s32 index);

// ---- Cells -----------------------------------------------------------------------------------

enum CellOp : s32 {
    CELL_STAGE = 0,
    CELL_LINE,
    CELL_RUN,
    CELL_ALBUM_LINE,
    CELL_TO,
    CELL_OBJ_TO,
    CELL_FRAME,
    CELL_MENU,
    CELL_CHOOSE,
    CELL_OPTION,
    CELL_IF,
    CELL_ELIF,
    CELL_ELSE,
    CELL_REPEAT,
    CELL_BREAK,
    CELL_END,
    CELL_BUY,
    CELL_SELL,
    CELL_RANKING,
    CELL_LESSON,
    CELL_MEETING,
    CELL_MONEY,
    CELL_GIVE,
    CELL_TAKE,
    CELL_SET_FLAG,
    CELL_AFFECTION,
    CELL_CHIVALRY,
    CELL_FAME,
    CELL_OBJ_ACTIVE,
    CELL_VAR_B,
    CELL_REMARK,
    CELL_UNLABEL,
    CELL_FIGHT,
    CELL_END_EPISODE,
    CELL_CALL,
    CELL_RUN_PARITY,
    CELL_FLAG_ADD,
    CELL_ALBUM_ADD,
    CELL_MOOD,
    CELL_STAMINA,
    CELL_HP,
    CELL_MP,
    CELL_HEAL_FULL,
    CELL_HEAL_PART,
    CELL_SOUND,
    CELL_MUSIC,
    CELL_WAIT,
    CELL_OBJ_FRAME,
    CELL_OBJ_SHOW_FRAME,
    CELL_KNOWN_ADD,
    CELL_ROSTER_HP_SHARE,
    CELL_ROSTER_HP,
    CELL_SCENE,
    CELL_PARTNER_TO,
    CELL_PAIR_TO,
    CELL_PARK,
    CELL_UNPARK,
    CELL_DIALOGUE,
    CELL_OBJ_VAR_B,
    CELL_FADE,
    CELL_RECRUIT,
    CELL_NEXT_LINE,   // the dialogue table's next line := a
    CELL_LINE_COUNT,  // its line count := a
    CELL_CAMERA_MODE, // its camera mode := a
    CELL_HOME_AT,     // its home spot := (a, b), or the player's place + (a, b) when c is 1
    CELL_STOP_LINES,  // it stops: no further action of the line, no further line
    CELL_MARK,        // its mark := a
    CELL_CALL_TALK,
    CELL_FRAME_BACK,
    CELL_END_FRAME,
};
struct Dialogue;
struct TalkContext;
// A run says at most this many lines; a run that is reversed or longer says nothing (a mistyped
// last text must not flood the screen with boxes).
constexpr s32 CELL_RUN_MAX = LINE_RUN_MAX;

// How a line's text is formed from its base.
enum TextForm : s32 { TEXT_AS_IS = 0, TEXT_PLUS_RAND = 1, TEXT_PLUS_STAGE = 2 };

struct Cell {
    s32 op = CELL_LINE;
    Speaker who{};
    Speaker second{};
    s32 text = 0; // a line's text, the first of a run
    s32 last = 0; // the last of a run
    s32 form = TEXT_AS_IS;
    s32 a = 0, b = 0, c = 0, d = 0, e = 0; // by op
    std::array<s32, 6> options{-1, -1, -1, -1, -1, -1};
    Cond cond{};
    Lesson teach{};
    const BattleBlock* battle = nullptr;
    void (*fn)() = nullptr;
    HealList heal{};
    Checked<Cue> cues{};
    const Dialogue* dialogue = nullptr;
    void (*talk_fn)(Talk&) = nullptr;

    // The line's text is text + script_rand(n).
    constexpr Cell plus_rand(s32 n) const {
        Cell c = *this;
        c.form = TEXT_PLUS_RAND;
        c.a = n;
        return c;
    }
    // The line's text is text + self's stage.
    constexpr Cell plus_stage() const {
        Cell c = *this;
        c.form = TEXT_PLUS_STAGE;
        return c;
    }
    // A menu's option k is offered only while `cond` holds; otherwise its row stays empty.
    // (`d` holds k + 1; 0: every option is always offered.)
    constexpr Cell option_when(s32 k, Cond cond) const {
        Cell c = *this;
        c.d = k + 1;
        c.cond = cond;
        return c;
    }
};

namespace cell {
constexpr Cell stage(s32 lo, s32 hi) {
    Cell c;
    c.op = CELL_STAGE;
    c.a = lo;
    c.b = hi;
    return c;
}
constexpr Cell stage(s32 n) {
    return stage(n, n);
}
constexpr Cell line(Speaker who, TextId t) {
    Cell c;
    c.op = CELL_LINE;
    c.who = who;
    c.text = t.v;
    return c;
}
constexpr Cell S(TextId t) {
    return line(SELF, t);
}
constexpr Cell P(TextId t) {
    return line(PLAYER, t);
}
constexpr Cell P(s32 position, TextId t) {
    return line(player_at(position), t);
}
constexpr Cell N(ImageId portrait, TextId t) {
    return line(person(portrait), t);
}
constexpr Cell N(ImageId portrait, s32 position, TextId t) {
    return line(person_at(portrait, position), t);
}
constexpr Cell B(ObjId obj, TextId t) {
    return line(bubble_of(obj), t);
}
constexpr Cell run(TextId first, TextId last, Speaker a, Speaker b) {
    Cell c;
    c.op = CELL_RUN;
    c.text = first.v;
    c.last = last.v;
    c.who = a;
    c.second = b;
    return c;
}
// Texts first..last, one per box: text t is said by `even` when t is even, else by `odd`.
constexpr Cell run_by_parity(TextId first, TextId last, Speaker even, Speaker odd) {
    Cell c = run(first, last, even, odd);
    c.op = CELL_RUN_PARITY;
    return c;
}
constexpr Cell album(s32 id, Cell said) {
    said.op = CELL_ALBUM_LINE;
    said.b = id;
    return said;
}
constexpr Cell to(s32 stage_value) {
    Cell c;
    c.op = CELL_TO;
    c.a = stage_value;
    return c;
}
constexpr Cell obj_to(ObjId obj, s32 stage_value) {
    Cell c;
    c.op = CELL_OBJ_TO;
    c.a = obj.v;
    c.b = stage_value;
    return c;
}
constexpr Cell f(FrameId frame) {
    Cell c;
    c.op = CELL_FRAME;
    c.a = frame.v;
    return c;
}
namespace cells_detail {
constexpr Cell options(s32 op, std::array<TextId, 6> t) {
    Cell c;
    c.op = op;
    for (size_t i = 0; i < t.size(); ++i) c.options[i] = t[i].v;
    return c;
}
constexpr TextId ABSENT{-1};
} // namespace cells_detail
// An empty row inside a menu: nothing is shown on it and it cannot be chosen, but the options
// after it keep their rows (an option with no text is ABSENT only at the end of a menu).
constexpr TextId EMPTY_ROW{-2};
constexpr Cell menu(TextId t0, TextId t1 = cells_detail::ABSENT, TextId t2 = cells_detail::ABSENT,
                    TextId t3 = cells_detail::ABSENT, TextId t4 = cells_detail::ABSENT,
                    TextId t5 = cells_detail::ABSENT) {
    return cells_detail::options(CELL_MENU, {t0, t1, t2, t3, t4, t5});
}
constexpr Cell choice(TextId t0, TextId t1 = cells_detail::ABSENT, TextId t2 = cells_detail::ABSENT,
                      TextId t3 = cells_detail::ABSENT, TextId t4 = cells_detail::ABSENT,
                      TextId t5 = cells_detail::ABSENT) {
    return cells_detail::options(CELL_CHOOSE, {t0, t1, t2, t3, t4, t5});
}
// The same at a fixed position with a fixed portrait: `choice_at(2, 1000_img, ...)` is
// choose(2, 1000, ...).
constexpr Cell menu_at(s32 position, ImageId portrait, TextId t0, TextId t1 = cells_detail::ABSENT,
                       TextId t2 = cells_detail::ABSENT, TextId t3 = cells_detail::ABSENT,
                       TextId t4 = cells_detail::ABSENT, TextId t5 = cells_detail::ABSENT) {
    Cell c = cells_detail::options(CELL_MENU, {t0, t1, t2, t3, t4, t5});
    c.a = position;
    c.b = portrait.v;
    c.c = 1;
    return c;
}
constexpr Cell choice_at(s32 position, ImageId portrait, TextId t0,
                         TextId t1 = cells_detail::ABSENT, TextId t2 = cells_detail::ABSENT,
                         TextId t3 = cells_detail::ABSENT, TextId t4 = cells_detail::ABSENT,
                         TextId t5 = cells_detail::ABSENT) {
    Cell c = menu_at(position, portrait, t0, t1, t2, t3, t4, t5);
    c.op = CELL_CHOOSE;
    return c;
}
constexpr Cell option(s32 index) {
    Cell c;
    c.op = CELL_OPTION;
    c.a = index;
    return c;
}
constexpr Cell when(Cond cond) {
    Cell c;
    c.op = CELL_IF;
    c.cond = cond;
    return c;
}
constexpr Cell orwhen(Cond cond) {
    Cell c;
    c.op = CELL_ELIF;
    c.cond = cond;
    return c;
}
constexpr Cell otherwise() {
    Cell c;
    c.op = CELL_ELSE;
    return c;
}
constexpr Cell repeat() {
    Cell c;
    c.op = CELL_REPEAT;
    return c;
}
constexpr Cell leave() {
    Cell c;
    c.op = CELL_BREAK;
    return c;
}
constexpr Cell end() {
    Cell c;
    c.op = CELL_END;
    return c;
}
constexpr Cell op_value(s32 op, s32 a, s32 b = 0) {
    Cell c;
    c.op = op;
    c.a = a;
    c.b = b;
    return c;
}
constexpr Cell buy(ShopId s) {
    return op_value(CELL_BUY, s.v);
}
constexpr Cell sell(ShopId s) {
    return op_value(CELL_SELL, s.v);
}
constexpr Cell ranking() {
    return op_value(CELL_RANKING, 0);
}
constexpr Cell teach(Lesson l) {
    Cell c;
    c.op = CELL_LESSON;
    c.teach = l;
    return c;
}
constexpr Cell meet(PersonId p, s32 bonus) {
    return op_value(CELL_MEETING, p.v, bonus);
}
constexpr Cell money(s32 n) {
    return op_value(CELL_MONEY, n);
}
constexpr Cell give(ItemId item, s32 n) {
    return op_value(CELL_GIVE, item.v, n);
}
constexpr Cell take(ItemId item, s32 n) {
    return op_value(CELL_TAKE, item.v, n);
}
constexpr Cell set_flag(FlagId flag, s32 v) {
    return op_value(CELL_SET_FLAG, flag.v, v);
}
constexpr Cell affection(PersonId p, s32 n) {
    return op_value(CELL_AFFECTION, p.v, n);
}
constexpr Cell chivalry(s32 n) {
    return op_value(CELL_CHIVALRY, n);
}
constexpr Cell fame(s32 n) {
    return op_value(CELL_FAME, n);
}
constexpr Cell show(ObjId o) {
    return op_value(CELL_OBJ_ACTIVE, o.v, 1);
}
constexpr Cell hide(ObjId o) {
    return op_value(CELL_OBJ_ACTIVE, o.v, 0);
}
constexpr Cell var_b(s32 v) {
    return op_value(CELL_VAR_B, v);
}
constexpr Cell remark(ObjId o, TextId t, s32 dx, s32 dy, s32 ms) {
    Cell c;
    c.op = CELL_REMARK;
    c.a = o.v;
    c.text = t.v;
    c.b = dx;
    c.c = dy;
    c.d = ms;
    return c;
}
constexpr Cell unlabel(ObjId o) {
    return op_value(CELL_UNLABEL, o.v);
}
// ATTR_VAR_B of another object := v
constexpr Cell var_b_to(ObjId o, s32 v) {
    return op_value(CELL_OBJ_VAR_B, o.v, v);
}
// A battle by the kit's `battle_block`; `when(lost())` then branches on its loss rule.
constexpr Cell fight(const BattleBlock* b) {
    Cell c;
    c.op = CELL_FIGHT;
    c.battle = b;
    return c;
}
constexpr Cell end_ep(FlagId flag, s32 value) {
    return op_value(CELL_END_EPISODE, flag.v, value);
}
constexpr Cell call(void (*fn)()) {
    Cell c;
    c.op = CELL_CALL;
    c.fn = fn;
    return c;
}
// A step that reads or keeps the values of the talk under way (`Talk`).
constexpr Cell call(void (*fn)(Talk&)) {
    Cell c;
    c.op = CELL_CALL_TALK;
    c.talk_fn = fn;
    return c;
}
// Self shows again the frame it had before the talk turned it (`Talk::kept_frame`).
constexpr Cell frame_back() {
    return op_value(CELL_FRAME_BACK, 0);
}
// Self shows `frame` when the talk ends, instead of the frame the row keeps or ends on.
constexpr Cell end_frame(FrameId frame) {
    return op_value(CELL_END_FRAME, frame.v);
}
// story flag += n
constexpr Cell flag_add(FlagId flag, s32 n) {
    return op_value(CELL_FLAG_ADD, flag.v, n);
}
// album_add(id)
constexpr Cell album_entry(s32 id) {
    return op_value(CELL_ALBUM_ADD, id);
}
// mood_add(n): a positive n improves the mood
constexpr Cell mood(s32 n) {
    return op_value(CELL_MOOD, n);
}
constexpr Cell stamina(s32 n) {
    return op_value(CELL_STAMINA, n);
}
constexpr Cell hp(s32 n) {
    return op_value(CELL_HP, n);
}
constexpr Cell mp(s32 n) {
    return op_value(CELL_MP, n);
}
// heal_full / heal_part of a heal list
constexpr Cell full_heal(HealList l) {
    Cell c;
    c.op = CELL_HEAL_FULL;
    c.heal = l;
    return c;
}
constexpr Cell part_heal(HealList l) {
    Cell c = full_heal(l);
    c.op = CELL_HEAL_PART;
    return c;
}
// mssw_play_sound(id, 1): an effect is played once (a looping effect would never end, and an id
// still playing is not started again)
constexpr Cell play_sound(s32 id) {
    return op_value(CELL_SOUND, id);
}
// mssw_play_music(id, loops); with `kept` the record's music_id := id first
constexpr Cell play_music(s32 id, s32 loops = 0, bool kept = false) {
    Cell c = op_value(CELL_MUSIC, id, loops);
    c.c = kept ? 1 : 0;
    return c;
}
constexpr Cell wait(s32 ms) {
    return op_value(CELL_WAIT, ms);
}
// obj_set_frame / obj_show_frame of another object
constexpr Cell frame_of(ObjId o, FrameId frame) {
    return op_value(CELL_OBJ_FRAME, o.v, frame.v);
}
constexpr Cell show_frame_of(ObjId o, FrameId frame) {
    return op_value(CELL_OBJ_SHOW_FRAME, o.v, frame.v);
}
// known_add(list, id): the entry without experience
constexpr Cell learn(s32 list, s32 id) {
    return op_value(CELL_KNOWN_ADD, list, id);
}
// The roster character's hp := its hp max / n (integer division; n above 0)
constexpr Cell roster_hp_share(PersonId p, s32 n) {
    return op_value(CELL_ROSTER_HP_SHARE, p.v, n);
}
// roster_hp_add(person, n)
constexpr Cell roster_hp(PersonId p, s32 n) {
    return op_value(CELL_ROSTER_HP, p.v, n);
}
// Plays a scene table (cues_run).
constexpr Cell scene(Checked<Cue> cues) {
    Cell c;
    c.op = CELL_SCENE;
    c.cues = cues;
    return c;
}
// Pair talk: the other object of the pair to a stage; both objects to a stage.
constexpr Cell partner_to(s32 stage_value) {
    return op_value(CELL_PARTNER_TO, stage_value);
}
constexpr Cell pair_to(s32 stage_value) {
    return op_value(CELL_PAIR_TO, stage_value);
}
// Stage parking: o's stage is saved in its ATTR_VAR_B and o takes stage `temporary`;
// `unpark(o)` gives o the saved stage back.
constexpr Cell park(ObjId o, s32 temporary) {
    return op_value(CELL_PARK, o.v, temporary);
}
constexpr Cell unpark(ObjId o) {
    return op_value(CELL_UNPARK, o.v);
}
// The fade pair: fade_out_scene, then fade_in_scene; `fade_hide()` hides self between the two,
// `fade_hide(o)` another object.
[[nodiscard]] constexpr Cell fade_pair() {
    return op_value(CELL_FADE, -1);
}
[[nodiscard]] constexpr Cell fade_hide() {
    return op_value(CELL_FADE, -1, 1);
}
[[nodiscard]] constexpr Cell fade_hide(ObjId o) {
    return op_value(CELL_FADE, o.v);
}
// The recruit's offer taken: the person joins through `recruit_join` (never twice: a person in
// the party already is left as it is) and on a join self (or `o`) leaves behind a fade pair.
// A table says its ordinary line under `when(in_party(p))` before it makes the offer. (These
// share their names with the kit's `fade_hide` and `recruit`, which act at once: a cell written
// as a statement by mistake is an error under the project's warnings.)
[[nodiscard]] constexpr Cell recruit(PersonId p) {
    Cell c = op_value(CELL_RECRUIT, p.v, -1);
    c.c = 1;
    return c;
}
[[nodiscard]] constexpr Cell recruit(PersonId p, ObjId o) {
    return op_value(CELL_RECRUIT, p.v, o.v);
}
// Speaks a dialogue table (below).
constexpr Cell dialogue(const Dialogue* d) {
    Cell c;
    c.op = CELL_DIALOGUE;
    c.dialogue = d;
    return c;
}
// In the actions of a dialogue table (nothing elsewhere): the line said next, the count of lines
// (the table ends before line n), the camera mode, the home spot of `camera_home()` (a point, or
// the player's place moved by (dx, dy)), the end of the table, and the mark that `marked(k)`
// reads in a later action.
constexpr Cell next_line(s32 n) {
    return op_value(CELL_NEXT_LINE, n);
}
constexpr Cell line_count(s32 n) {
    return op_value(CELL_LINE_COUNT, n);
}
constexpr Cell camera_mode(s32 mode) {
    return op_value(CELL_CAMERA_MODE, mode);
}
constexpr Cell home_at(s32 x, s32 y) {
    return op_value(CELL_HOME_AT, x, y);
}
constexpr Cell home_by_player(s32 dx, s32 dy) {
    Cell c = op_value(CELL_HOME_AT, dx, dy);
    c.c = 1;
    return c;
}
constexpr Cell stop_lines() {
    return op_value(CELL_STOP_LINES, 0);
}
constexpr Cell mark(s32 k) {
    return op_value(CELL_MARK, k);
}
} // namespace cell

// ---- Dialogue tables -------------------------------------------------------------------------

// `nesting` counts the dialogue tables around the cells (below).
constexpr bool cells_valid(std::span<const Cell> cells, s32 nesting = 0);
template <> struct TableRules<Cell> {
    static constexpr bool valid(std::span<const Cell> cells) { return cells_valid(cells); }
};

// A long talk of many speakers: a table of {speaker, text} lines said in order, each speaker a
// voice of the table, with cells run after given lines. Those cells may do whatever a talk does
// (scenes, fights, choices) and steer the table: `next_line`, `line_count`, `stop_lines`,
// `camera_mode`, `home_at` / `home_by_player` and `mark` / `when(marked(k))`.
//
// The camera: before each line the move of the current camera mode is made (mode 0, or a mode
// outside `modes`, makes none); in mode 0 the move of the line's voice follows (`cameras`, by
// voice). A SILENT voice neither moves the camera by itself nor says anything. Every move goes at
// `speed`.
//
// A run says at most DIALOGUE_STEPS_MAX lines, so that actions that send it backwards end.

// One line of a dialogue table: the speaker's index into the table's voices and the text.
struct DialogueLine {
    s32 speaker = 0;
    s32 text = 0;
};
// Cells run after line `after` (0 the first line) has been said.
struct DialogueAction {
    s32 after = 0;
    Checked<Cell> cells{};
};
enum DialogueCameraKind : s32 {
    DCAM_NONE = 0,   // no move
    DCAM_POINT = 1,  // to (x, y)
    DCAM_OBJECT = 2, // to obj's place + (x, y); none when obj is not an object
    DCAM_HOME = 3,   // to the run's home spot
};
struct DialogueCamera {
    s32 kind = DCAM_NONE;
    s32 x = 0, y = 0;
    s32 obj = -1;
};
namespace cell {
constexpr DialogueCamera camera_at(s32 x, s32 y) {
    return {DCAM_POINT, x, y, -1};
}
constexpr DialogueCamera camera_by(ObjId o, s32 dx, s32 dy) {
    return {DCAM_OBJECT, dx, dy, o.v};
}
constexpr DialogueCamera camera_home() {
    return {DCAM_HOME, 0, 0, -1};
}
} // namespace cell
// The lines are said in order; each action runs after its line, in table order.
struct Dialogue {
    std::span<const Speaker> voices{};
    std::span<const DialogueLine> lines{};
    std::span<const DialogueAction> actions{};
    std::span<const DialogueCamera> cameras{}; // by voice, in camera mode 0 (none past the end)
    std::span<const DialogueCamera> modes{};   // by camera mode, before every line
    s32 speed = 15;                            // of every camera move
};
// The longest dialogue table, and the most lines one run says.
constexpr s32 DIALOGUE_LINES_MAX = 256;
constexpr s32 DIALOGUE_STEPS_MAX = 2 * DIALOGUE_LINES_MAX;

// The state of one run of a table, which its actions read and change.
struct DialogueRun {
    s32 next = 0;  // the line said next (current + 1 before the line's actions run)
    s32 count = 0; // lines are said while next is below count (and below the table's size)
    s32 mode = 0;  // the camera mode
    s32 home_x = 0, home_y = 0;
    s32 mark = -1;
    bool stopped = false;
};

// Dialogue tables whose actions speak further tables nest at most this deep (a table that names
// itself ends there instead of recursing for ever).
constexpr s32 DIALOGUE_DEPTH_MAX = 4;
// Every speaker index names a voice, a voice has at most one camera, every action follows a line,
// every line an action sends the run to (or ends it before) lies within the table, every action's
// cells are valid, and the table stands within DIALOGUE_DEPTH_MAX dialogues (`nesting` of them
// around it).
constexpr bool dialogue_valid(const Dialogue& d, s32 nesting = 0) {
    if (nesting >= DIALOGUE_DEPTH_MAX) return false;
    if (d.lines.size() > size_t(DIALOGUE_LINES_MAX)) return false;
    if (d.cameras.size() > d.voices.size()) return false;
    for (const DialogueLine& l : d.lines)
        if (l.speaker < 0 || size_t(l.speaker) >= d.voices.size()) return false;
    for (const DialogueAction& a : d.actions) {
        if (a.after < 0 || size_t(a.after) >= d.lines.size()) return false;
        if (!cells_valid(a.cells, nesting + 1)) return false;
        for (const Cell& c : a.cells)
            if ((c.op == CELL_NEXT_LINE || c.op == CELL_LINE_COUNT) &&
                (c.a < 0 || size_t(c.a) > d.lines.size()))
                return false;
    }
    return true;
}

// ---- Stage parking ---------------------------------------------------------------------------

// obj's ATTR_VAR_B := its stage, then its stage := temporary.
void stage_park(s32 obj, s32 temporary);
// obj's stage := its ATTR_VAR_B (the parked stage).
void stage_unpark(s32 obj);

// A menu shown again and again while a `repeat` block runs has this many rounds at most: a table
// that forgets its `leave` cannot hang the game.
constexpr s32 CELL_REPEAT_MAX = 256;
// Nesting of conditions, menus and repeats.
constexpr s32 CELL_DEPTH_MAX = 8;

// Whether a cell table is well formed, the check that `Checked<Cell>` runs on each table:
// in a table of stages the first cell is a stage; every when, menu, choice and repeat is closed
// by its end within its stage block; orwhen and
// otherwise stand in a when, option(k) in a menu or choice that has option k, leave in a repeat;
// a menu's first cell is an option or its end; no stage block is empty and its stages run
// upwards; every run goes upwards and says at most CELL_RUN_MAX lines; nesting stays within
// CELL_DEPTH_MAX; and a dialogue cell's table is valid.
constexpr bool cells_valid(std::span<const Cell> cells, s32 nesting) {
    struct Open {
        s32 op = CELL_IF;
        s32 options = 0;
        bool otherwise_seen = false;
        u32 empty_rows = 0; // a menu's rows that hold no option
    };
    Open open[CELL_DEPTH_MAX]{};
    s32 depth = 0;
    bool stage_pending = false; // a stage cell is waiting for its first cell
    bool staged = false;
    for (const Cell& c : cells) staged = staged || c.op == CELL_STAGE;
    // In a table of stages the cells before the first stage never run.
    if (staged && cells.front().op != CELL_STAGE) return false;
    for (size_t i = 0; i < cells.size(); ++i) {
        const Cell& c = cells[i];
        Open* top = depth > 0 ? &open[depth - 1] : nullptr;
        if (top != nullptr && (top->op == CELL_MENU || top->op == CELL_CHOOSE) && i > 0 &&
            (cells[i - 1].op == CELL_MENU || cells[i - 1].op == CELL_CHOOSE) &&
            c.op != CELL_OPTION && c.op != CELL_END)
            return false; // cells nobody reaches between a menu and its first option
        switch (c.op) {
        case CELL_STAGE:
            if (depth != 0 || c.a > c.b) return false;
            stage_pending = true;
            continue;
        case CELL_IF:
        case CELL_MENU:
        case CELL_CHOOSE:
        case CELL_REPEAT: {
            if (depth == CELL_DEPTH_MAX) return false;
            s32 n = 0;
            u32 empty = 0;
            if (c.op == CELL_MENU || c.op == CELL_CHOOSE) {
                const auto absent = [&](s32 k) { return c.options[size_t(k)] == -1; };
                while (n < s32(c.options.size()) && !absent(n)) {
                    if (c.options[size_t(n)] < 0) empty |= 1u << n;
                    ++n;
                }
                if (n == 0 || empty == (1u << n) - 1) return false;
                for (s32 k = n; k < s32(c.options.size()); ++k)
                    if (!absent(k)) return false; // a gap in the options
                // The option offered under a condition is one of the menu's.
                if (c.d != 0 && (c.d < 1 || c.d > n || (empty >> (c.d - 1) & 1u) != 0))
                    return false;
            }
            open[depth++] = Open{c.op, n, false, empty};
            break;
        }
        case CELL_ELIF:
        case CELL_ELSE:
            if (top == nullptr || top->op != CELL_IF || top->otherwise_seen) return false;
            top->otherwise_seen = c.op == CELL_ELSE;
            break;
        case CELL_OPTION:
            if (top == nullptr || (top->op != CELL_MENU && top->op != CELL_CHOOSE)) return false;
            if (c.a < 0 || c.a >= top->options || (top->empty_rows >> c.a & 1u) != 0) return false;
            break;
        case CELL_BREAK: {
            bool in_repeat = false;
            for (s32 k = 0; k < depth; ++k) in_repeat = in_repeat || open[k].op == CELL_REPEAT;
            if (!in_repeat) return false;
            break;
        }
        case CELL_END:
            if (depth == 0) return false;
            --depth;
            break;
        case CELL_RUN:
        case CELL_RUN_PARITY:
            if (c.last < c.text || c.last - c.text >= CELL_RUN_MAX) return false;
            break;
        case CELL_DIALOGUE:
            if (c.dialogue == nullptr || !dialogue_valid(*c.dialogue, nesting)) return false;
            break;
        default:
            break;
        }
        stage_pending = false;
    }
    return depth == 0 && !stage_pending;
}

// Where the boxes of a talk go (from the turn) and whose talk it is; `partner` is the other
// object of a pair (-1: none).
struct TalkContext {
    s32 self = 0;
    TalkTurn turn{};
    s32 partner = -1;
    DialogueRun* lines = nullptr; // the dialogue table under way, which its actions steer
};

// The values one talk carries from one of its steps to the next: its context (whose talk, the
// turn's positions), the frame self showed before the turn, the outcome of its last fight, and a
// small result register for what a step found out (a game's result, a dish picked). A talk has
// its own: `talk_run` makes it when the click starts the talk and `cells_run` makes one for a
// bare context, so nothing one talk kept is seen by the next. Steps reach it through
// `call(void fn(Talk&))` and `test(bool fn(const Talk&))`; a script that plays several tables
// as one talk makes a `Talk` and hands it to each.
constexpr s32 TALK_RESULTS = 2;
struct Talk {
    TalkContext ctx{};
    s32 kept_frame = 0;                     // self's frame from before the turn (`frame_back`)
    s32 end_frame = 0;                      // self's frame when the talk ends (0: as its row says)
    s32 battle_result = -1;                 // the result of the last `fight` (-1 before any)
    bool battle_lost = false;               // and whether its rule counted it lost (`lost()`)
    std::array<s32, TALK_RESULTS> result{}; // `result_is(v)` reads the first
    s32 dialogue_depth = 0;                 // dialogue tables spoken within each other
};

// The text a line says (its base with its form applied).
s32 cell_text(const Cell& c, const TalkContext& ctx);
// Runs the block of self's stage; returns false when no block holds the stage (`no_op` called).
bool cells_run_stage(Checked<Cell> cells, Talk& talk);
// Runs cells in order as one block (stage cells end it).
void cells_run(Checked<Cell> cells, Talk& talk);
// The same as a talk of its own, made for the run and gone after it.
bool cells_run_stage(Checked<Cell> cells, const TalkContext& ctx);
void cells_run(Checked<Cell> cells, const TalkContext& ctx);

// A run of a dialogue table from its first line over all of them, in camera mode 0.
DialogueRun dialogue_start(const Dialogue& d);
// Says the lines of `d` from run.next on (see Dialogue) in the talk of ctx, the actions steering
// `run`; returns the lines said. The `dialogue` cell runs a table from dialogue_start.
s32 dialogue_run(const Dialogue& d, DialogueRun& run, const TalkContext& ctx);

// ---- Resident rows ---------------------------------------------------------------------------

enum LabelClear : s32 {
    CLEAR_NONE = 0,
    CLEAR_PLAYER = 1, // label_remove(0)
    CLEAR_SELF = 2,   // label_remove(self)
    CLEAR_BOTH = 3,
};
// A pose in which the player is talked to: while the player holds pose slot `slot` nobody turns
// (unless `faces`), self shows `self_frame` and the player `player_frame` (0: unchanged), and
// the player's box goes to `pos` (self's to its mirror).
struct PosedTalk {
    s32 slot = 0;
    s32 self_frame = 0, player_frame = 0;
    s32 pos = 2;
    bool faces = false;
};
constexpr s32 POSED_TALKS = 3;
// The click part of a resident.
struct TalkRow {
    s32 far = 0;               // too_far_guard distance; 0: none
    s32 far_x = -1, far_y = 0; // far_x >= 0: the distance is taken from this point
    s32 clear = CLEAR_NONE;
    TurnMode turn = TURN_BOTH;
    TurnFrames frames{};
    TalkTurn fixed{}; // the positions when self does not turn
    // While the player holds pose slot `posed_slot` (0: none) nobody turns: self shows
    // `posed_self` and the player `posed_player` (0: unchanged), and the player's box goes to
    // `posed_pos` (self's to its mirror).
    s32 posed_slot = 0;
    s32 posed_self = 0, posed_player = 0;
    s32 posed_pos = 2;
    // With `posed_faces` self still turns toward the posed player (who does not turn) and the
    // boxes take the positions of that turn; `posed_self` is shown afterwards.
    bool posed_faces = false;
    bool keep_frame = true; // the frame from before the click is shown again afterwards
    s32 end_frame = 0;      // instead: this frame afterwards (0: none)
    s32 end_rearm = 0;      // and ATTR_TIMER := this (0: untouched)
    Checked<Cell> cells{};
    // Further poses, each like `posed_slot` above (slot 0: an unused entry); the first one the
    // player holds is taken, before `posed_slot`.
    std::array<PosedTalk, POSED_TALKS> poses{};
    s32 partner = -1; // the other object of a pair (`partner_to`, `pair_to`)
    // Another object that turns toward the player (only it) before the turn, so that two
    // persons face the player (-1: none).
    s32 first_turn = -1;
    TurnFrames first_turn_frames{};
};
// The click part: guard, clean-up, turn, frame keeping and the block of self's stage. With
// `talk` the caller holds the talk's values (made afresh as the talk starts) and reads them
// when it ends.
void talk_run(const TalkRow& row);
void talk_run(const TalkRow& row, Talk& talk);

// A resident: its timer part followed by its click part. The timer part walks the legs of
// `walk` as `leg_walk` does when it has any (a walking talker or recruit), else steps the idle
// cycle when `idle_on`.
struct Resident {
    bool idle_on = false;
    IdleCycle idle{};
    TalkRow talk{};
    LegWalk walk{};
};
void resident_run(const Resident& r);

// ---- Pair talk -------------------------------------------------------------------------------

// One person of a pair: its object, its turn frames and its idle cycle.
struct PairMember {
    s32 obj = -1;
    TurnFrames frames{};
    bool idle_on = false;
    IdleCycle idle{};
};
// Two persons who share one talk: a click on either runs `talk` with that person as self (its
// own turn frames) and the other as the partner; `clicked(o)` tells the lines that differ and
// `pair_to(n)` moves both stages on together.
struct PairTalk {
    std::array<PairMember, 2> members{};
    TalkRow talk{};
};
// The script of member `which` (0 or 1): its timer part, then the shared click part.
void pair_run(const PairTalk& p, s32 which);

// The frames a resident or a pair shows for the placeholder check: the idle cycle when it runs,
// the turn frames when the talk turns the person (a pair's members always turn), and for a walker
// the frames it arrives with and the steps of the blocks it walks from them.
void frames_of_resident(const FrameVisit& v, const Resident& r);
void frames_of_pair(const FrameVisit& v, const PairTalk& p);

// ---- Slot rows -------------------------------------------------------------------------------

// The last stage there is: `stage(n, EVERY_STAGE)` holds every stage from n on.
constexpr s32 EVERY_STAGE = std::numeric_limits<s32>::max();

// Rows of family tables whose every row registers its own slot (`family_slots<ROWS, RUN>`): a
// resident, a figure that only moves on its timer (its clicks do nothing), and one member of a
// pair that shares a talk.
struct ResidentRow {
    s32 slot = 0;
    Resident r{};
};
void run_resident_row(const ResidentRow& row);
// A row's resident, and for a walker also the steps of the block that every world row giving the
// row's slot makes it with (it leaves from that frame).
void frames_of_resident(const FrameVisit& v, const ResidentRow& row);
struct IdleRow {
    s32 slot = 0;
    IdleCycle idle{};
};
void run_idle_row(const IdleRow& row);
struct PairRow {
    s32 slot = 0;
    const PairTalk* pair = nullptr;
    s32 which = 0;
};
void run_pair_row(const PairRow& row);

// ---- Joined tables ---------------------------------------------------------------------------

// One cell table out of several parts, so that a block said in several talks or at several
// stages is written once.
template <size_t... N> constexpr auto join_cells(const std::array<Cell, N>&... parts) {
    std::array<Cell, (N + ... + 0)> out{};
    size_t k = 0;
    auto append = [&](const auto& part) {
        for (const Cell& c : part) out[k++] = c;
    };
    (append(parts), ...);
    return out;
}
