// The repeating visits of places 0.1, 0.2 and 0.4 and the after-turn event of turn 38.
#include "calendar/repeating_visits.h"

#include "calendar/frame.h"
#include "data/roster.h"
#include "engine/dialog.h"
#include "game/adjust.h"
#include "game/growth.h"
#include "game/hub_dialog.h"
#include "game/inventory.h"
#include "game/launch.h"
#include "game/player.h"
#include "game/roster_rules.h"

using namespace cal_literals;

namespace {

using Rows = std::span<const CalLine>;

// ---- Sparring -----------------------------------------------------------------------------------

// What the two partners' visits differ in.
struct Sparring {
    // Index into `roster` and the affection table; the speaker shown in the lines is a separate
    // number.
    s32 partner;
    Rows early;            // before turn 31
    Rows scene_a;          // the talk scene, before its travel
    Rows scene_b;          // after it
    // Index into `story_flags`: the scene plays while it is 0 and sets it to 1.
    s32 scene_flag;        // once-flag of the talk scene
    s32 growth_flag;       // the art choice that picks the scene's skill
    s32 growth_by_flag[4]; // skill by that flag's value 0..3; any other value skill 0
    Rows intro;            // before the bout; with a choice, its second option declines
    Rows declined;
    s32 encounter;
    Rows won, lost;
    s32 move;            // the special move (known list 9)
    // A function instead of a number, so the value is read when the move is about to be taught.
    s32 (*move_value)(); // the value the move needs at 70
    Rows teach;
};

s32 base_value() {
    return player_record.skill[0];
}

// Attribute 30 with the bonus of the item in equipment slot 3.
s32 presence_value() {
    const PlayerRecord& p = player_record;
    return p.attr[5] + (p.equip[3] == EQUIP_ATTR30_BONUS_OFFSET ? EQUIP_ATTR30_BONUS : 0);
}

// These are the speakers' numbers in dialogue lines, not the 203 and 204 that index the roster and
// affection.
constexpr CalPerson P203 = 30_p, P204 = 20_p;

constexpr CalLine EARLY_117[] = {
    {.text = 56450_t},
    {.text = 56454_t, .to = 56455_t, .right = {P203}},
};
// Both partners draw on one text block: 15300 and 15305 to 15306 are shared, while 15301 and 15303
// are used here and 15302 and 15304 in the other visit.
constexpr CalLine SCENE_A_117[] = {
    {.text = 15300_t, .right = {P203}},
    {.text = 15301_t, .right = {P203}},
    {.text = 15303_t, .right = {P203}},
};
constexpr CalLine SCENE_B_117[] = {
    {.travel = true, .text = 15305_t, .to = 15306_t, .right = {P203}},
};
// The choice makes this bout optional: 56452 is option 0 and fights, 56453 is option 1 and
// declines.
constexpr CalLine INTRO_117[] = {
    {.text = 56450_t},
    {.text = 56451_t, .right = {P203}, .choose = {56452_t, 56453_t}},
};
constexpr CalLine DECLINED_117[] = {{.text = 56469_t, .right = {P203}}};
constexpr CalLine WON_117[] = {{.text = 56460_t, .to = 56463_t, .right = {P203}}};
constexpr CalLine LOST_117[] = {{.text = 56464_t, .to = 56468_t, .right = {P203}}};
constexpr CalLine TEACH_117[] = {
    {.text = 56540_t, .to = 56542_t, .right = {P203}},
    {.travel = true, .text = 56543_t, .to = 56547_t, .right = {P203}},
};

constexpr CalLine EARLY_118[] = {
    {.text = 56480_t},
    {.text = 56481_t, .to = 56484_t, .right = {P204}},
    {.text = 56488_t, .to = 56489_t, .right = {P204}},
};
constexpr CalLine SCENE_A_118[] = {
    {.text = 15300_t, .right = {P204}},
    {.text = 15302_t, .right = {P204}},
    {.text = 15304_t, .right = {P204}},
};
constexpr CalLine SCENE_B_118[] = {
    {.travel = true, .text = 15305_t, .to = 15306_t, .right = {P204}},
};
// There is no choice here, so `SPARRING_118` leaves its `declined` rows empty.
constexpr CalLine INTRO_118[] = {
    {.text = 56510_t},
    {.text = 56511_t, .to = 56513_t, .right = {P204}},
};
constexpr CalLine WON_118[] = {{.text = 56520_t, .to = 56522_t, .right = {P204}}};
constexpr CalLine LOST_118[] = {{.text = 56530_t, .to = 56532_t, .right = {P204}}};
constexpr CalLine TEACH_118[] = {{.text = 56550_t, .to = 56552_t, .right = {P204}}};

// The values are matched to the fields by position, so a new field in `Sparring` must be added at
// the same place in both tables. With flag 79 at 2 the scene trains skill 3; values 0 and 1 both
// train skill 2.
const Sparring SPARRING_117 = {
    203,          EARLY_117, SCENE_A_117, SCENE_B_117, 20, 79,         {2, 2, 3, 4}, INTRO_117,
    DECLINED_117, 0,         WON_117,     LOST_117,    1,  base_value, TEACH_117,
};
// Here flag 78 picks the skill: 0 to 2 give skills 5 to 7, and 3 gives skill 0.
const Sparring SPARRING_118 = {
    204,     EARLY_118, SCENE_A_118, SCENE_B_118,    21,        78, {5, 6, 7, 0}, INTRO_118, {}, 1,
    WON_118, LOST_118,  0,           presence_value, TEACH_118,
};

// Returns a reference so that callers can set the flag as well as read it; the index is not
// checked.
s32& flag(s32 n) {
    return player_record.story_flags[n];
}

// The range test keeps an unexpected flag value from indexing outside the four entries.
s32 scene_skill(const Sparring& s) {
    const s32 g = flag(s.growth_flag);
    return g >= 0 && g < 4 ? s.growth_by_flag[g] : 0;
}

// The bout (or the player declines it).
void bout(const Sparring& s) {
    PlayerRecord& p = player_record;
    const s32 answer = cal_lines(s.intro);
    // Only the second option declines; any other result goes on to the fight.
    if (answer == 1) {
        cal_lines(s.declined);
        return;
    }
    const s32 result = cal_battle(s.encounter);
    const RosterEntry& partner = roster[s.partner];
    // A lost fight still counts as won if the partner is left below a quarter of full health. The
    // division drops the remainder: with a maximum of 450 the limit is 112, so 111 wins and 112
    // does not.
    if (cal_won(result) || partner.hp < partner.hp_max / 4) {
        cal_lines(s.won);
        roster_grow(s.partner, 1);
        stamina_add(SPARRING_WIN_STAMINA);
        return;
    }
    cal_lines(s.lost);
    stamina_add(SPARRING_LOSS_STAMINA);
    // The stamina loss comes first so that this test sees its effect. If the illness draw fails,
    // the teaching test below still runs; an illness rules out teaching on this visit.
    if (p.stamina <= 0 && cal_rand(10) < SPARRING_ILL_CHANCE) {
        CalSummary sum;
        cal_injury(sum, SPARRING_ILL_SPREAD);
        cal_summary_show(sum);
    } else if (p.affection[s.partner] >= SPARRING_MOVE_AFFECTION &&
               cal_rand(10) < SPARRING_MOVE_CHANCE && !known_has(SPARRING_MOVE_LIST, s.move) &&
               s.move_value() >= SPARRING_MOVE_VALUE) {
        // Reached only after a lost bout. The `known_has` test keeps the move from being taught
        // again once it is known.
        cal_lines(s.teach);
        known_add(SPARRING_MOVE_LIST, s.move);
    }
}

// A visit takes one of three courses: short talk before the set turn, the one-time scene once
// affection is high enough, or a bout. The scene takes the place of the bout on its visit.
void sparring_visit(const Sparring& s) {
    cal_lines({{.backdrop = 60401_pic}});
    PlayerRecord& p = player_record;
    if (hub_block.calendar_turn < SPARRING_TALK_TURN) {
        cal_lines(s.early);
    } else if (p.affection[s.partner] >= SPARRING_SCENE_AFFECTION && flag(s.scene_flag) == 0) {
        // Set before the scene is shown, so later visits go on to the bout.
        flag(s.scene_flag) = 1;
        cal_lines(s.scene_a);
        cal_lines(s.scene_b);
        CalSummary unshown; // the scene shows no summary box
        cal_gain_loud(unshown, cal_skill(scene_skill(s)), SPARRING_SCENE_EXP);
    } else {
        bout(s);
    }
    // Runs after every course, a declined bout included, because the early returns leave only
    // `bout`. It has to stay after the bout, which judges the result by the partner's remaining
    // health.
    heal_full(0, s.partner);
}

// ---- Riddles ------------------------------------------------------------------------------------

constexpr CalPerson RIDDLER = 99_p;

void say99(CalText t) {
    cal_lines({{.text = t, .right = {RIDDLER}}});
}

// The gifts, tried in order; each test draws its own number.
void gift() {
    cal_lines({
        {.text = 56432_t, .to = 56433_t, .right = {RIDDLER}},
        {.text = 56434_t, .right = {RIDDLER}, .left = {2_p}},
    });
    PlayerRecord& p = player_record;
    // A gift already given is passed over and the next test gets its turn. With even draws of 0 to
    // 9 and neither flag set, the chances are 10% for this, 9% for the item, 8.1% and about 21.9%
    // for the next two, and about 51% for the last.
    if (cal_rand(10) == 7 && flag(RIDDLE_ARTS_FLAG) != 1) {
        say99(56438_t);
        // One flag covers both entries, so getting either closes off the other here.
        if (cal_rand(2) == 0)
            known_add(5, 53);
        else
            known_add(6, 51);
        flag(RIDDLE_ARTS_FLAG) = 1;
    } else if (cal_rand(10) == 5 && flag(RIDDLE_ITEM_FLAG) != 1) {
        say99(56439_t);
        // The second draw happens only if the first fails, so with even draws the odds are 1/3,
        // 2/9 and 4/9.
        if (cal_rand(3) == 0)
            inv_add(1448, 1);
        else if (cal_rand(3) == 0)
            inv_add(1468, 1);
        else
            inv_add(1556, 10);
        flag(RIDDLE_ITEM_FLAG) = 1;
    } else if (cal_rand(10) == 4) {
        say99(56436_t);
        // At the cap the riddler's line is still spoken, but nothing is gained and no other gift
        // is tried. The attribute gift below works the same way.
        if (p.skill[0] < CAL_VALUE_MAX) {
            hub_say_lines(200, 0, 0, 0);
            // The gain call needs a summary to write to, but this one is not displayed;
            // `hub_say_lines` has already spoken.
            CalSummary shown_above;
            cal_gain_loud(shown_above, cal_skill(0), 3000);
        }
    } else if (cal_rand(10) < 3) {
        say99(56437_t);
        if (p.attr[5] < CAL_VALUE_MAX) {
            hub_say_lines(230, 0, 0, 0);
            p.attr[5] = p.attr[5] + 1 > CAL_VALUE_MAX ? CAL_VALUE_MAX : p.attr[5] + 1;
        }
    } else {
        say99(56435_t);
        stamina_add(1000);
        hub_say_lines(233, 222, 0, 0);
        CalSummary shown_above;
        cal_gain_loud(shown_above, cal_skill(22), 200);
    }
}

// One riddle; true when answered right. `kind` is the riddle's kind.
bool riddle(s32 kind) {
    say99(CalText{56360 + kind});
    const s32 chosen = cal_lines({{.right = {RIDDLER}, .choose = {56375_t, 56376_t, 56377_t}}});
    // The player must first name the riddle's kind, as the three options stand in the order of the
    // kinds. A wrong pick ends the riddle at once, and for kind 0 the right pick is the whole
    // answer.
    if (chosen != kind) return false;
    if (kind == 0) return true;
    if (kind == 1) {
        // `a` is both the riddle's number and its right answer, and `at` is the option that shows
        // it. With a = 3 and at = 2, the prompt is text 56369, option 2 shows text 56243, and
        // picking option 2 wins.
        const s32 a = cal_rand(RIDDLE_NUMBERS);
        const s32 at = cal_rand(RIDDLE_OPTIONS);
        const RiddleNumbers n = riddle_numbers(a, at);
        say99(CalText{56366 + a});
        const s32 pick =
            cal_lines({{.right = {RIDDLER},
                        .choose = {CalText{56240 + n.value[0]}, CalText{56240 + n.value[1]},
                                   CalText{56240 + n.value[2]}, CalText{56240 + n.value[3]}}}});
        return pick == at;
    }
    // Each question takes five texts, the prompt and then its options: question 2 has prompt 56390
    // and options 56391 to 56394.
    const s32 q = cal_rand(RIDDLE_QUESTIONS);
    say99(CalText{56380 + 5 * q});
    const s32 pick = cal_lines({{.right = {RIDDLER},
                                 .choose = {CalText{56381 + 5 * q}, CalText{56382 + 5 * q},
                                            CalText{56383 + 5 * q}, CalText{56384 + 5 * q}}}});
    return pick == RIDDLE_ANSWERS[q];
}

// Draws for one option before taking the smallest free value: a draw source that keeps repeating
// a value (a forced one) must not hold the visit in a loop.
constexpr s32 RIDDLE_DRAW_TRIES = 64;

// Only slots set in the mask are compared. The others still hold 0 from initialisation and would
// make the value 0 look taken.
bool used(const RiddleNumbers& n, s32 filled_mask, s32 v) {
    for (s32 i = 0; i < RIDDLE_OPTIONS; i++)
        if ((filled_mask >> i & 1) != 0 && n.value[i] == v) return true;
    return false;
}

} // namespace

// Places the right number first, then fills the other slots with numbers that differ from it and
// from each other, so only one option can be right.
RiddleNumbers riddle_numbers(s32 right, s32 right_at) {
    RiddleNumbers n{};
    // A position outside the options becomes slot 0, which keeps the write and the shift below in
    // range.
    if (right_at < 0 || right_at >= RIDDLE_OPTIONS) right_at = 0;
    n.value[right_at] = right;
    s32 filled = 1 << right_at;
    for (s32 i = 0; i < RIDDLE_OPTIONS; i++) {
        if (i == right_at) continue;
        s32 v = -1;
        for (s32 t = 0; t < RIDDLE_DRAW_TRIES && v < 0; t++) {
            // A number already in use leaves `v` at -1, so the loop draws again until one is free
            // or the tries run out.
            const s32 d = cal_rand(RIDDLE_NUMBERS);
            if (!used(n, filled, d)) v = d;
        }
        // Runs only if all the tries failed. If every draw gives 3 and 3 is the right number in
        // slot 0, the other slots get 0, 1 and 2. It needs at least as many numbers as options, or
        // `v` would stay -1.
        for (s32 d = 0; d < RIDDLE_NUMBERS && v < 0; d++)
            if (!used(n, filled, d)) v = d;
        n.value[i] = v;
        // Marked only after the value is stored, so the next slot's `used` test sees it.
        filled |= 1 << i;
    }
    return n;
}

// ---- Handlers -----------------------------------------------------------------------------------

void calendar_event_117() {
    sparring_visit(SPARRING_117);
}

void calendar_event_118() {
    sparring_visit(SPARRING_118);
}

void calendar_event_142() {
    cal_lines({{.backdrop = 60423_pic, .text = 56359_t, .right = {RIDDLER}}});
    // The draw is made only once the counter is high enough. A gift leaves the counter as it is,
    // so every later visit has the same chance of one.
    if (flag(RIDDLE_COUNTER_FLAG) >= RIDDLE_GIFT_FROM && cal_rand(4) == 1) {
        gift();
        return;
    }
    const s32 k = cal_rand(RIDDLE_KINDS);
    if (riddle(k)) {
        say99(56363_t);
        say99(56379_t);
        // Harder-numbered kinds pay more: kind 0 adds 1 to mood and counter, kind 2 adds 3. A
        // wrong answer lowers mood by 1 and leaves the counter alone.
        mood_add(k + 1);
        flag(RIDDLE_COUNTER_FLAG) = flag(RIDDLE_COUNTER_FLAG) + k + 1;
        hub_say_lines(234, 0, 0, 0);
    } else {
        say99(56364_t);
        say99(56378_t);
        mood_add(-1);
        hub_say_lines(284, 0, 0, 0);
    }
}

// Turn 38: the partner of place 0.1 and person 130; with tools, a shot at the target decides the
// first regard of person 149; the course of place 1.4 opens either way.
void calendar_event_033() {
    constexpr CalPerson GUIDE = 130_p;
    // One item from each of the two ranges is needed; having only one kind counts as having no
    // tools.
    const bool tools = inv_has_range(2210, 2219) == 1 && inv_has_range(2200, 2209) == 1;
    cal_lines({
        {.backdrop = 60406_pic, .text = 42352_t},
        {.text = 42353_t, .to = 42356_t, .right = {P203}, .left = {2_p}},
        {.text = 42359_t, .right = {P203}, .left = {2_p}},
    });
    affection_add(203, 5);
    hub_say_lines(244, 0, 0, 0);
    cal_lines({
        {.travel = true,
         .backdrop = 60423_pic,
         .text = 42360_t,
         .to = 42366_t,
         .right = {P203, GUIDE},
         .left = {CAL_NOBODY, 13_p, 8_p}},
        {.travel = true, .text = 42367_t, .right = {GUIDE}, .left = {CAL_NOBODY}},
    });
    bool won = false;
    if (tools) {
        cal_lines({{.text = 42368_t, .right = {GUIDE}}});
        // Only a result of 1 is a hit, so any other outcome is treated as a miss.
        won = launch(GAME_AIM_TARGET, {0, -1, 1, 3, 0, 0}) == 1;
        cursor_select(0);
    }
    if (won) {
        cal_lines({
            {.text = 42369_t, .to = 42371_t, .right = {GUIDE}, .left = {CAL_NOBODY}},
            {.text = 42372_t, .right = {P203}},
        });
        // Assigned, not added, so whatever value stood there before is replaced; the other branch
        // does the same.
        player_record.affection[TURN38_GUIDE_REGARD] = TURN38_WON_REGARD;
    } else {
        // Shared by a missed shot and a visit without tools. Only the first line differs: 42389
        // after a miss, 11420 when no shot was possible.
        cal_lines({
            {.text = tools ? 42389_t : 11420_t},
            {.text = 42390_t, .right = {P203}},
            {.sound = 698_snd, .travel = true, .text = 42392_t, .right = {9_p}, .left = {P203}},
            {.text = 42393_t, .right = {GUIDE}, .left = {P203}},
        });
        player_record.affection[TURN38_GUIDE_REGARD] = TURN38_OTHER_REGARD;
    }
    cal_lines({
        {.text = 42373_t, .to = 42374_t, .right = {GUIDE}, .left = {P203}},
        {.text = 42375_t, .to = 42376_t, .right = {GUIDE}},
        {.text = 42377_t, .right = {GUIDE}, .left = {2_p}},
        {.text = 42378_t, .to = 42379_t, .right = {GUIDE}, .left = {P203}},
        {.text = 42383_t, .to = 42384_t, .right = {GUIDE}},
    });
    cal_open(cal_place(1, 4, 0));
    cal_place_button(4, 1, 1);
    // Of the handlers here, only this one calls `cal_turns` itself.
    cal_turns(1);
}

// ---- Slots --------------------------------------------------------------------------------------

namespace {
// Pairs each slot number with its handler; a new handler needs a row here to be installed by
// `register_repeating_visits`.
constexpr CalendarSlot SLOTS[] = {
    {33, calendar_event_033},
    {117, calendar_event_117},
    {118, calendar_event_118},
    {142, calendar_event_142},
};
} // namespace

void register_repeating_visits() {
    calendar_install(SLOTS, REPEATING_VISITS_OWNER);
}
