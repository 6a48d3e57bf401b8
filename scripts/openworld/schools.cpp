// Maps 10, 52, 102, 123, 192 (the two feuding schools): object_event_1449-1460.
#include "scripts/openworld/schools.h"

#include "data/battle_tables.h"
#include "engine/world/object.h"
#include "engine/world/scene.h"
#include "game/clock.h"
#include "game/player.h"
#include "game/roster_rules.h"
#include "scripts/kit/cells.h"
#include "scripts/kit/cues.h"
#include "scripts/kit/script_ids.h"
#include "scripts/openworld/townsfolk.h"

#include <array>
#include <span>

// Runs the feud of two schools through the stages of its figures, whose talks are cell tables
// chosen by stage. Masters and seniors share one duel offer, built at compile time from a small
// description: it refuses, fights, teaches, heals and then tests the player's points. When these
// suffice, a cue scene moves the duellists home and sets new stages on them and on related
// figures, and the schools are strengthened. One senior also walks by a leg number kept in an
// object attribute, which the scenes change as well.
void schools_train() {
    // The table itself is changed, so each call adds again: after both reconciliations an art of
    // power 500 stands at 520.
    for (const s32 art : {art_index(6, 69), art_index(6, 67), art_index(5, 65), art_index(5, 63)})
        arts_table[art].power += SCHOOLS_TRAIN_POWER;
    // Both duelling pairs grow after either reconciliation, not only the pair that fought.
    for (const s32 person : {86, 87, 81, 169}) roster_grow(person, SCHOOLS_TRAIN_GROWTH);
}

s32 schools_points() {
    // A plain sum, so a high value makes up for a low one: 90 + 60 + 50 gives 200 and reconciles
    // the masters, while 199 does not.
    return player_record.skill[5] + player_record.skill[6] + player_record.attr[5];
}

namespace {
using namespace cell;

constexpr s32 WALK_REARM = 7;
constexpr s32 WALK_SPEED = 10;

// Both lessons are given in every duel that is fought, whichever school's figure was asked.
constexpr Lesson SKILL_A{.growth = 5, .exp = SCHOOLS_DUEL_EXP};
constexpr Lesson SKILL_B{.growth = 6, .exp = SCHOOLS_DUEL_EXP};
constexpr HealList PLAYER_PART_HEAL{.who = 0};

// A school duel: the known-list refusals, the battle (its result is not read: a loss counts like
// a win), the experience, two hours, the heals, and the reconciliation when the points reach
// their mark.
struct SchoolDuel {
    // The face of the figure that was clicked; it speaks the refusals.
    ImageId portrait;
    // Spoken when the player knows nothing of list 5, or nothing of list 6.
    TextId no_list_5, no_list_6;
    // Held as a pointer, so the block must outlive the cells; the duels below point at namespace
    // constants.
    const BattleBlock* battle = nullptr;
    HealList healed{};
    // Called when the talk runs, not when the table is built, so it sees the points after the
    // lessons.
    bool (*reconciles)() = nullptr;
    Checked<Cue> reconciliation{};
};

// The scene is rendered after the clock moves, so that it shows the new hour.
void two_hours_pass() {
    clock_advance(SCHOOLS_DUEL_MINUTES);
    scene_render();
}

// The size must equal the number of cells listed: a longer list fails to compile, while a shorter
// one would leave default cells at the end.
constexpr std::array<Cell, 21> duel_offer(const SchoolDuel& d) {
    // List 5 is tested first, so a player who lacks both lists hears only that refusal. The
    // lessons come before the points test, so what this duel teaches can already count. The three
    // closing end() cells belong to the points test, the refusal chain and the choice, in that
    // order.
    return {choice_at(2, 1000_img, 27787_t, 27788_t),
            option(0),
            when(!knows_any(5)),
            N(d.portrait, 1, d.no_list_5),
            orwhen(!knows_any(6)),
            N(d.portrait, 1, d.no_list_6),
            otherwise(),
            fight(d.battle),
            teach(SKILL_A),
            teach(SKILL_B),
            call(two_hours_pass),
            full_heal(d.healed),
            part_heal(PLAYER_PART_HEAL),
            when(test(d.reconciles)),
            scene(d.reconciliation),
            set_flag(FlagId(SCHOOLS_FLAG), 1),
            fame(50),
            call(schools_train),
            end(),
            end(),
            end()};
}

// Gives a braced list the std::array form that join_cells takes, with its length deduced. It
// copies cell by cell because a built-in array can neither be returned nor initialise a
// std::array.
template <size_t M> constexpr std::array<Cell, M> cells_of(const Cell (&c)[M]) {
    std::array<Cell, M> out{};
    for (size_t i = 0; i < M; ++i) out[i] = c[i];
    return out;
}

// ---- Masters (2249 of school A, 2255 of school B) on the feud ground -------------------------

constexpr Voice MASTER_A = cue::box(1, 1169_img);
constexpr Voice MASTER_B = cue::box(0, 1086_img);
constexpr Voice ME = cue::box(2, 1000_img);

// Both masters go to stage 1 whichever was clicked, so the other one does not play the meeting
// again.
constexpr Cue MASTERS_MEET[] = {
    cue::say(1, 1169_img, 27770_t),
    cue::pairs(27771_t, 27778_t, ME, MASTER_B),
    cue::pairs(27779_t, 27784_t, ME, MASTER_A),
    cue::say(0, 1086_img, 27785_t),
    cue::stage(2249_obj, 1),
    cue::stage(2255_obj, 1),
};
// The moves and stage changes lie between the fades. The two seniors are set to stage 2 as well,
// where they say 27800, whatever stage they had before.
constexpr Cue MASTERS_RECONCILE[] = {
    cue::say(0, 1086_img, 27791_t),
    cue::say(1, 1169_img, 27792_t),
    cue::say(0, 1086_img, 27793_t),
    cue::say(2, 1000_img, 27794_t),
    cue::say(0, 1086_img, 27795_t),
    cue::say(1, 1169_img, 27796_t),
    cue::say(2, 1000_img, 27797_t),
    cue::fade_out_of_scene(),
    cue::move_on(2249_obj, 52_map, 312, 296),
    cue::stage(2249_obj, 2),
    cue::stage(2251_obj, 2),
    cue::move_on(2255_obj, 123_map, 372, 282),
    cue::stage(2255_obj, 2),
    cue::stage(2257_obj, 2),
    cue::fade_into_scene(),
};

// Reaching the mark exactly is enough.
bool masters_reconcile() {
    return schools_points() >= SCHOOLS_MASTERS_AT;
}
// The block's own heal lists stay empty because duel_offer() heals after the battle.
constexpr BattleBlock MASTERS_DUEL{
    .encounter = 104, .party = false, .heal_full = {}, .heal_part = {}, .loss = LOSS_NONE};
// The unused places are written as -1 because places left out of the braces would become 0, which
// is the player's number.
constexpr HealList MASTERS_HEALED{.who = -1, .ids = {86, 169, -1, -1, -1, -1, -1, -1, -1, -1, -1}};

// Only the portrait differs between the masters; battle, heals, mark and closing scene are shared,
// so asking either one leads to the same result.
constexpr SchoolDuel duel_of_master(ImageId portrait) {
    return {.portrait = portrait,
            .no_list_5 = 27790_t,
            .no_list_6 = 27789_t,
            .battle = &MASTERS_DUEL,
            .healed = MASTERS_HEALED,
            .reconciles = masters_reconcile,
            .reconciliation = MASTERS_RECONCILE};
}

// Stage 0 is the meeting, stage 1 repeats the offer until the points suffice, and stage 2, set by
// MASTERS_RECONCILE, is the talk at home.
constexpr auto TALK_1449 =
    join_cells(cells_of({stage(0), scene(MASTERS_MEET), stage(1), N(1169_img, 1, 27786_t)}),
               duel_offer(duel_of_master(1169_img)), cells_of({stage(2), N(1169_img, 1, 27798_t)}));
constexpr auto TALK_1455 =
    join_cells(cells_of({stage(0), scene(MASTERS_MEET), stage(1), N(1086_img, 2, 27786_t)}),
               duel_offer(duel_of_master(1086_img)), cells_of({stage(2), N(1086_img, 2, 27799_t)}));

// ---- Houses (2250 on map 52, 2256 on map 123) -------------------------------------------------

constexpr Speaker ME_AT_3 = player_at(3);
constexpr Cell TALK_1450[] = {
    stage(0),
    run(27806_t, 27813_t, ME_AT_3, person_at(1169_img, 2)),
    N(1081_img, 2, 27814_t),
    run(27815_t, 27818_t, ME_AT_3, person_at(1169_img, 2)),
    run(27819_t, 27824_t, ME_AT_3, person_at(1081_img, 2)),
    run(27825_t, 27828_t, person_at(1169_img, 2), ME_AT_3),
    N(1169_img, 2, 27829_t),
    N(1081_img, 2, 27830_t),
    to(1),
    obj_to(2251_obj, 3),
    stage(1),
    N(1169_img, 2, 27831_t),
    stage(2),
    N(1169_img, 2, 27942_t),
    stage(3),
    N(1169_img, 2, 27798_t),
    stage(4),
    N(1169_img, 2, 29401_t),
};
constexpr Cell TALK_1456[] = {
    stage(0),
    run(27843_t, 27858_t, ME_AT_3, person_at(1086_img, 2)),
    P(3, 27859_t),
    N(1087_img, 2, 27860_t),
    P(3, 27861_t),
    N(1086_img, 2, 27862_t),
    P(3, 27863_t),
    N(1086_img, 2, 27864_t),
    N(1087_img, 2, 27865_t),
    P(3, 27866_t),
    to(1),
    obj_to(2257_obj, 3),
    obj_to(2342_obj, 1), // the person of map 103 whose quest brings the seniors to the feud ground
    stage(1),
    N(1086_img, 2, 27867_t),
    stage(2),
    N(1086_img, 2, 27913_t),
    stage(3),
    N(1086_img, 2, 27799_t),
    stage(4),
    N(1086_img, 2, 29418_t),
};

// ---- Seniors (2251 of school A, 2257 of school B) ----------------------------------------------

constexpr Cue SENIORS_RECONCILE[] = {
    cue::say(0, 1087_img, 27960_t),
    cue::say(1, 1081_img, 27961_t),
    cue::say(0, 1087_img, 27962_t),
    cue::say(2, 1000_img, 27963_t),
    cue::say(0, 1087_img, 27964_t),
    cue::say(1, 1081_img, 27965_t),
    cue::say(2, 1000_img, 27966_t),
    cue::fade_out_of_scene(),
    cue::move_on(2251_obj, 52_map, 433, 286),
    cue::stage(2250_obj, 3),
    cue::stage(2251_obj, 2),
    cue::move_on(2257_obj, 123_map, 295, 291),
    cue::stage(2256_obj, 3),
    cue::stage(2257_obj, 2),
    cue::attr(2257_obj, ATTR_VAR_B, 0), // walking at home again
    cue::fade_into_scene(),
};

// The same sum as for the masters with a higher mark: 249 still leaves only the duel, 250 brings
// the reconciliation.
bool seniors_reconcile() {
    return schools_points() >= SCHOOLS_SENIORS_AT;
}
constexpr BattleBlock SENIORS_DUEL{
    .encounter = 105, .party = false, .heal_full = {}, .heal_part = {}, .loss = LOSS_NONE};
// Filled up with -1 for the same reason as MASTERS_HEALED.
constexpr HealList SENIORS_HEALED{.who = -1, .ids = {81, 87, -1, -1, -1, -1, -1, -1, -1, -1, -1}};

constexpr SchoolDuel duel_of_senior(ImageId portrait) {
    return {.portrait = portrait,
            .no_list_5 = 27955_t,
            .no_list_6 = 27954_t,
            .battle = &SENIORS_DUEL,
            .healed = SENIORS_HEALED,
            .reconciles = seniors_reconcile,
            .reconciliation = SENIORS_RECONCILE};
}

// Stage 4: the seniors meet on the feud ground; both go to stage 5 and the offer follows.
constexpr std::array<Cell, 7> SENIORS_MEET = cells_of({
    N(1087_img, 2, 27946_t),
    P(3, 27947_t),
    N(1081_img, 2, 27948_t),
    P(3, 27949_t),
    N(1087_img, 2, 27950_t),
    obj_to(2251_obj, 5),
    obj_to(2257_obj, 5),
});

// Joins the stages that both seniors share with what differs: the portrait, the stage 0 cells and
// the texts for stages 1, 3 and 6. The passed first_talk must open with its own stage(0).
template <size_t M>
constexpr auto senior_talk(ImageId own, const std::array<Cell, M>& first_talk, TextId at_1,
                           TextId at_3, TextId at_6) {
    // The offer is used twice, after the meeting in stage 4 and alone in stage 5, so a player who
    // returns can duel again without hearing the meeting.
    const auto offer = join_cells(cells_of({N(own, 2, 27951_t)}), duel_offer(duel_of_senior(own)));
    return join_cells(first_talk,
                      cells_of({stage(1), N(own, 2, at_1), stage(2), N(own, 2, 27800_t), stage(3),
                                N(own, 2, at_3), stage(4)}),
                      SENIORS_MEET, offer, cells_of({stage(5)}), offer,
                      cells_of({stage(6), N(own, 2, at_6)}));
}

// While the feud flag is not 1 the senior says one line and stays at stage 0, so the long talk is
// still to come once the flag is set. That talk moves on to stage 1 and shows object 3000.
constexpr auto TALK_1451 = senior_talk(
    1081_img,
    cells_of({stage(0), when(flag_is(FlagId(SCHOOLS_FEUD_FLAG), 1)),
              run(27720_t, 27737_t, person_at(1081_img, 2), ME_AT_3), N(1081_img, 2, 27738_t),
              to(1), show(3000_obj), otherwise(), N(1081_img, 2, 27805_t), end()}),
    27739_t, 27832_t, 29402_t);
// The same branches as TALK_1451, but the short answer has three lines with the player speaking in
// between.
constexpr auto TALK_1457 =
    senior_talk(1087_img,
                cells_of({stage(0), when(flag_is(FlagId(SCHOOLS_FEUD_FLAG), 1)),
                          run(27740_t, 27759_t, person_at(1087_img, 2), ME_AT_3),
                          N(1087_img, 2, 27760_t), to(1), show(3000_obj), otherwise(),
                          N(1087_img, 2, 27840_t), P(3, 27841_t), N(1087_img, 2, 27842_t), end()}),
                27761_t, 27868_t, 29419_t);

// ---- The rows -----------------------------------------------------------------------------------

constexpr bool FROZEN = true;

// The school's figures (slots 1449-1451, 1455-1456 on maps 52, 123 and 192): residents that
// talk by their stage.
constexpr ResidentRow SCHOOL_FIGURES[] = {
    {1449,
     {.idle_on = true,
      .idle = townsfolk_idle(8846, 8860, idle_step2(8846), false),
      .talk = townsfolk_talk(TALK_1449)}},
    {1450,
     {.idle_on = true,
      .idle = townsfolk_idle(8834, 8844, idle_step2(8834), FROZEN),
      .talk = townsfolk_talk(TALK_1450)}},
    {1451,
     {.idle_on = true,
      .idle = townsfolk_idle(8258, 8282, idle_step2(8258), FROZEN),
      .talk = townsfolk_talk(TALK_1451)}},
    {1455,
     {.idle_on = true,
      .idle = townsfolk_idle(-8144, -8150, idle_step2(-8144), false),
      .talk = townsfolk_talk(TALK_1455)}},
    {1456,
     {.idle_on = true,
      .idle = townsfolk_idle(8820, 8832, idle_step2(8820), FROZEN),
      .talk = townsfolk_talk(TALK_1456)}},
};
// The pupils (slots 1452-1454 on map 10, 1458-1460 on map 102): idle figures.
constexpr IdleRow PUPILS[] = {
    {1452, townsfolk_idle(8900, 8912, idle_step2(8900), FROZEN)},
    {1453, townsfolk_idle(-8900, -8912, idle_step2(-8900), FROZEN)},
    {1454, townsfolk_idle(8914, 8926, idle_step2(8914), FROZEN)},
    {1458, townsfolk_idle(8928, 8950, idle_step2(8928), FROZEN)},
    {1459, townsfolk_idle(-8928, -8950, idle_step2(-8928), FROZEN)},
    {1460, townsfolk_idle(8952, 8974, idle_step2(8952), FROZEN)},
};

// School B's senior walks by its leg (ATTR_VAR_B): 0 and 1 back and forth at home, 2 and 3 on
// the feud ground; at 4 it stops (no re-arm), at 5 it stands with its timer kept running (school
// B's gathering). Any other leg stands like 4.
constexpr WayPoint SENIOR_B_LEGS[] = {{211, 325}, {295, 291}, {1287, 333}, {1184, 264}};
// Legs 0 to 1 are home and 2 to 3 the feud ground; these bounds must follow the order of
// SENIOR_B_LEGS.
constexpr s32 SENIOR_B_HOME_LAST = 1;
constexpr s32 SENIOR_B_FEUD_LAST = 3;
constexpr s32 SENIOR_B_STOPPED = 4;
constexpr s32 SENIOR_B_STANDING = 5;
// Sees only the first two points, so the home walk cannot run on to the feud ground.
constexpr LegWalk SENIOR_B_HOME{
    .legs = std::span(SENIOR_B_LEGS).first(2), .speed = WALK_SPEED, .rearm = WALK_REARM};
// Takes the whole table because legs 2 and 3 are positions in it. After leg 3 it goes on with leg
// 2, where a return to 0 would send the senior to the home points.
constexpr LegWalk SENIOR_B_FEUD{.legs = SENIOR_B_LEGS,
                                .speed = WALK_SPEED,
                                .rearm = WALK_REARM,
                                .after_last = SENIOR_B_HOME_LAST + 1};
constexpr Resident SENIOR_B{.idle_on = false, .idle = {}, .talk = townsfolk_talk(TALK_1457)};

void senior_b_walk() {
    // The leg is read anew on each timer run, so a scene redirects the walk by writing the
    // attribute, as SENIORS_RECONCILE does with 0.
    const s32 leg = attr_get(script_self(), ATTR_VAR_B);
    // Standing at 5 still sets the timer, so a later change of leg is noticed by itself. At 4,
    // below 0 or above 5 nothing is set, and a new leg alone does not restart the walk.
    if (leg >= 0 && leg <= SENIOR_B_HOME_LAST)
        leg_walk(SENIOR_B_HOME);
    else if (leg > SENIOR_B_HOME_LAST && leg <= SENIOR_B_FEUD_LAST)
        leg_walk(SENIOR_B_FEUD);
    else if (leg == SENIOR_B_STANDING)
        attr_set(script_self(), ATTR_TIMER, WALK_REARM);
    // Ties the stop value to the leg after the last one: adding a feud leg without moving it fails
    // to compile.
    static_assert(SENIOR_B_STOPPED == SENIOR_B_FEUD_LAST + 1); // stops: nothing at all
}

// Senior B of map 123 (figure 2257): walks on its timer, talks on a click.
void object_event_1457() {
    if (script_on(TRIG_TIMER)) senior_b_walk();
    resident_run(SENIOR_B); // its click part (it has neither idle nor legs of its own)
}

} // namespace

void schools_frames(void (*visit)(s32 frame, void* ctx), void* ctx) {
    const FrameVisit v{visit, ctx};
    // The figures' idle and talk frames come from the same tables the scripts run on, so a new row
    // is covered at once; a new cue scene has to be added to the list below.
    for (const ResidentRow& r : SCHOOL_FIGURES) frames_of_resident(v, r);
    for (const IdleRow& r : PUPILS) frames_of_cycle(v, r.idle);
    v(38202); // school B's senior as the open-world build makes it; it walks in that frame
    // The file's other scenes.
    cues_frames_each(FrameVisit{visit, ctx}, {MASTERS_MEET, MASTERS_RECONCILE, SENIORS_RECONCILE});
}

// ---- Slots ------------------------------------------------------------------------------------

namespace {
// Five residents, six pupils and the walking senior make 12 slots, which fill 1449 to 1460 without
// a gap.
constexpr auto SLOTS = join_slots(family_slots<SCHOOL_FIGURES, run_resident_row>(),
                                  family_slots<PUPILS, run_idle_row>(),
                                  std::array<ScriptSlot, 1>{{{1457, object_event_1457}}});
// Checks across all three sources, so a number used in two tables stops the build.
static_assert(slots_distinct(SLOTS));
constexpr SlotRange COMPLETE[] = {{1449, 1460}};
} // namespace

std::span<const ScriptSlot> schools_slots() {
    return SLOTS;
}

// The completeness claim covers the whole range, so a slot removed from the tables must also leave
// COMPLETE.
ScriptRegion schools_region() {
    return {.owner = SCHOOLS_OWNER, .slots = schools_slots, .complete = COMPLETE};
}
