// Maps 1-2, 6 (the endings of route 1): played by object_event_1309.
//
// The two endings of route 1. Their long runs of lines are cue tables; the fights, the copying of
// the trial's survivors into the next encounter and the frame runs over the arena are the few
// lines written out here.
#include "scripts/openworld/route1_endings.h"

#include "data/battle_tables.h"
#include "data/roster.h"
#include "engine/image.h"
#include "engine/kanji_print.h"
#include "engine/mssw.h"
#include "engine/rect.h"
#include "engine/screen.h"
#include "engine/shell.h"
#include "engine/world/object.h"
#include "engine/world/staging.h"
#include "engine/world_state.h"
#include "game/adjust.h"
#include "game/player.h"
#include "game/roster_rules.h"
#include "scripts/kit/cues.h"
#include "scripts/kit/episode_kit.h"
#include "scripts/kit/script_ids.h"
#include "scripts/openworld/game_over.h"
#include "scripts/openworld/route1_epilogue.h"

#include <iterator>
#include <span>

// Plays the two endings of route 1 by alternating cue tables with fights, pictures and direct
// state changes. ending_trial runs three linked fights, where carry_into writes the survivors of
// one into the shared encounter table for the next, and closes on a caption slide and game_end.
// ending_tournament sets the date, picks its tables by the story flags and the outcome of the
// single fights, plays picture runs and hands over to final_tournament. Many tables end on a dark
// screen and the next one fades in, so figures are switched between them and the order of the
// calls matters.
void caption_box(s32 box_x, s32 box_w, s32 text_x, s32 text) {
    text_style(5);
    text_colour(0, 0, 15);
    text_size(16);
    text_reveal_limit = CAPTION_REVEAL;
    // The box is blended before the text is printed, so the text lies on top of it and is not
    // tinted with the picture.
    box_blend(box_x, CAPTION_Y, box_w, CAPTION_BOX_H, 0, 6);
    print_text_vertical_seen(text_x, CAPTION_Y, text);
    // Holds the caption until a button is pressed, so a caller may fade out straight after the
    // call.
    wait_button();
}

// The picture is drawn before the fade-in, so that the fade reveals it, and stands bare for `wait`
// ms before the box covers part of it. The call returns only after the button press in
// caption_box.
void caption_slide(s32 picture, u32 wait, s32 box_x, s32 box_w, s32 text_x, s32 text) {
    draw_image(0, 0, picture, 0);
    fade_in();
    wait_ms(wait);
    caption_box(box_x, box_w, text_x, text);
}

namespace {

struct ArenaOverlay {
    s32 picture;
    s32 x, y;
    s32 flag;
    bool drawn_when_set; // drawn when the flag is 1 (else: unless it is 1)
};
// Drawn in this order, so a later entry would cover an earlier one where they overlap. With flag
// 44 at 1, picture 63646 is left out; with flag 43 at 1, picture 63647 is added.
constexpr ArenaOverlay ARENA_OVERLAYS[] = {
    {63646, 492, 24, 44, false},
    {63648, 357, 322, 45, false},
    {63647, 203, 298, 43, true},
    {63645, 540, 211, 39, true},
};

} // namespace

// Paints the whole arena from the background up and reads the flags at each call, so a changed
// flag shows at the next painting. It takes no arguments because the cue tables also run it
// through call().
void arena_picture() {
    draw_image(0, 0, ARENA_PICTURE, 0);
    for (const ArenaOverlay& o : ARENA_OVERLAYS)
        if (story_flag(o.flag) == o.drawn_when_set) draw_image(o.x, o.y, o.picture, 0);
}

namespace {

using namespace cue;

constexpr ObjId PLAYER{0};
constexpr ObjId GUIDE{2100};
constexpr ObjId ELDER{2101};
constexpr ObjId JUDGE{2462};
constexpr ObjId JUDGE_AIDE{2463};

// ---- The trial ------------------------------------------------------------------------------

// clang-format off
constexpr Cue TRIAL_OPENING_HOME[] = {say(2, 1000_img, 26678_t), say(3, 1203_img, 26679_t)};
constexpr Cue TRIAL_OPENING_AWAY[] = {say(2, 1000_img, 26680_t), say(3, 1203_img, 26681_t)};
// Stops with the screen still dark on map 2: ending_trial hides figures at that point, and
// TRIAL_AT_HOME then places the guide and fades in.
constexpr Cue TRIAL_TO_MAP_2[] = {fade_out_of_scene(), map_change(2_map, 349, 294),
                                  frame(PLAYER, -418_f)};
// The elder is placed between a fade-out and a fade-in, so he is not seen to appear. The table
// ends dark on map 6, which lets ending_trial switch on the hall's crowd before TRIAL_AT_THE_HALL
// fades in.
constexpr Cue TRIAL_AT_HOME[] = {
    place_on(GUIDE, 2_map, 320, 300, -4002_f), on(GUIDE),
    fade_into_scene(),
    say(3, 1203_img, 26682_t), say(2, 1205_img, 26683_t), say(3, 1000_img, 26684_t),
    fade_out_of_scene(),
    place(ELDER, 390, 338, -64878_f),
    fade_into_scene(),
    music(10023, 0),
    say(1, 1206_img, 26685_t),
    frame(PLAYER, 424_f), show_frame(GUIDE, 4022_f),
    say(0, 1000_img, 26686_t), say(1, 1206_img, 26675_t), say(0, 1203_img, 26676_t),
    say(1, 1206_img, 26677_t), say(0, 1000_img, 26688_t), say(0, 1205_img, 26689_t),
    say(0, 1203_img, 26690_t), say(0, 1000_img, 26691_t), say(3, 1142_img, 26692_t),
    say(0, 1000_img, 26693_t), say(0, 1203_img, 26695_t),
    fade_out_of_scene(), map_change(6_map, 502, 1150),
};
constexpr Cue TRIAL_AT_THE_HALL[] = {
    fade_into_scene(),
    say(0, 1000_img, 26694_t), say(0, 1203_img, 26696_t), say(1, 1142_img, 26697_t),
    say(0, 1000_img, 26698_t),
    say(1, 1204_img, 26699_t), say(0, 1205_img, 26700_t), say(1, 1204_img, 26701_t),
    say(0, 1205_img, 26702_t), say(1, 1204_img, 26703_t), say(0, 1203_img, 26704_t),
    say(1, 1204_img, 26705_t), say(0, 1000_img, 26706_t), say(1, 1204_img, 26707_t),
};
// Starts with a render because ending_trial has just switched off part of the crowd without
// drawing. The closing fade to black is what caption_slide fades in from.
constexpr Cue TRIAL_PASSED[] = {
    render(),
    say(3, 1000_img, 26708_t), say(2, 1205_img, 26709_t),
    frame_steps(JUDGE, 9310_f, 2, 11, 300),
    frame(PLAYER, 418_f), show_frame(JUDGE_AIDE, -4002_f),
    say(3, 1206_img, 26710_t), say(3, 1203_img, 26711_t), say(3, 1000_img, 26712_t),
    say(2, 1000_img, 26713_t), say(3, 1203_img, 26714_t), say(3, 1000_img, 26715_t),
    say(3, 1000_img, 26716_t),
    music(10003, 0), fade_to_black(),
};
// clang-format on

constexpr s32 TRIAL_HIDDEN_FIRST = 2229, TRIAL_HIDDEN_LAST = 2235;
constexpr s32 HALL_CROWD_FIRST = 2462, HALL_CROWD_LAST = 2479;
// Starts after 2462 to 2464, so the judge (2462) and the aide (2463) stay on the map; TRIAL_PASSED
// still animates both.
constexpr s32 HALL_LEAVING_FIRST = 2465;
constexpr s32 TRIAL_CAPTION_PICTURE = ROUTE1_TRIAL_CAPTION_PICTURE;
constexpr s32 TRIAL_CAPTION = 19000;

// The endings' fights only report their result: the heals and the fighters carried on are written
// by the ending itself.
constexpr BattleBlock single_fight(s32 encounter) {
    // Each fight in these endings is built here, and the callers count result 1 as a win and any
    // other result as not won.
    return {.encounter = encounter,
            .party = false,
            .heal_full = {},
            .heal_part = {},
            .loss = LOSS_NONE};
}

// After a won fight: the player and the companions still standing are healed by 200 and take
// fighters 0, 1 and 2 of the next encounter; a fallen companion leaves its fighter as it was.
void carry_into(s32 encounter) {
    hp_add(TRIAL_HEAL);
    mp_add(TRIAL_HEAL);
    // A reference into the shared encounter table, not a copy: the changes must be written before
    // battle_block is called for this encounter.
    EncounterRecord& next = encounters[encounter];
    next.fighter[0] = 0;
    s32 slot = 1;
    for (const s32 mate : TRIAL_COMPANIONS) {
        // The hit points are tested before the heal, so a companion at 0 is neither revived nor
        // carried on.
        if (roster[mate].hp > 0) {
            roster_hp_add(mate, TRIAL_HEAL);
            roster_mp_add(mate, TRIAL_HEAL);
            next.fighter[slot] = mate;
        }
        // Advances for a fallen companion too, so places stay fixed: if the first companion is
        // down and the second stands, fighter 1 keeps its table entry and the second still becomes
        // fighter 2.
        ++slot;
    }
}

} // namespace

// Stops at the first fight that is not won, so later encounters are then left unchanged. True
// means that all three were won in a row.
bool trial_fights() {
    if (battle_block(single_fight(TRIAL_FIRST_ENCOUNTER)) != 1) return false;
    carry_into(TRIAL_SECOND_ENCOUNTER);
    if (battle_block(single_fight(TRIAL_SECOND_ENCOUNTER)) != 1) return false;
    carry_into(TRIAL_LAST_ENCOUNTER);
    // Overwrites the first bag entry of each last opponent, whatever it held. It has to precede
    // the last fight, and is reached only after the second is won.
    for (const s32 foe : TRIAL_LAST_OPPONENTS) roster[foe].bag[0] = {TRIAL_OPPONENT_ITEM, 1};
    return battle_block(single_fight(TRIAL_LAST_ENCOUNTER)) == 1;
}

namespace {

// ---- The tournament ending -------------------------------------------------------------------

constexpr s32 SCHOOL_A_GATHERED = 44, SCHOOL_B_GATHERED = 45;
// This story flag is a count, not a yes or no, so ending_tournament compares the raw story_flags
// entry with 3 instead of asking story_flag().
constexpr s32 FRIENDS_COUNTER = 40, FRIENDS_ENOUGH = 3;

// clang-format off
constexpr Cue TOURNAMENT_MORNING[] = {
    say(2, 1203_img, 28448_t),
    fade_out_of_scene(), map_change(2_map, 349, 294), frame(PLAYER, -418_f),
    place_on(GUIDE, 2_map, 320, 300, -4002_f), on(GUIDE),
    fade_into_scene(),
    say(2, 1205_img, 28449_t), say(3, 1203_img, 28450_t), say(3, 1000_img, 28451_t),
};
// Leaves the map for good: once the scene is dark the arena picture is painted, and the lines from
// 28460 on are spoken over that picture.
constexpr Cue TOURNAMENT_SETTING_OUT[] = {
    fade_out_of_scene(), map_change(1_map, 292, 292), frame(PLAYER, -424_f),
    place_on(GUIDE, 1_map, 238, 337, 4002_f), on(GUIDE),
    fade_into_scene(),
    say(3, 1203_img, 28453_t), say(3, 1000_img, 28454_t),
    fade_out_of_scene(), call(arena_picture), fade_from_black(),
    say(0, 1001_img, 28460_t), say(1, 1032_img, 28461_t), say(2, 1046_img, 28462_t),
    say(3, 1022_img, 28463_t), say(2, 1096_img, 28464_t), say(0, 1001_img, 28465_t),
    say(1, 1037_img, 28466_t), say(0, 1001_img, 28467_t), say(1, 1183_img, 28468_t),
    say(1, 1037_img, 28469_t), say(0, 1001_img, 28470_t), say(2, 1031_img, 28471_t),
    say(1, 1036_img, 28472_t), say(3, 1126_img, 28473_t), say(2, 1147_img, 28474_t),
    say(1, 1165_img, 28475_t), say(0, 1077_img, 28476_t),
};
// Shared by two paths, the one where a school came and no series is fought, and the one where the
// series is lost. A won series skips it.
constexpr Cue NO_SERIES_CLOSE[] = {
    say(1, 1077_img, 28530_t), say(0, 1001_img, 28531_t), say(1, 1077_img, 28532_t),
};
constexpr Cue SCHOOLS_CAME[] = {
    say(3, 1127_img, 28496_t), say(2, 1023_img, 28497_t), say(1, 1037_img, 28498_t),
    say(3, 1009_img, 28499_t), say(0, 1001_img, 28500_t), say(3, 1044_img, 28501_t),
    say(0, 1001_img, 28502_t),
};
constexpr Cue BEFORE_THE_SERIES[] = {
    say(3, 1169_img, 28477_t), say(2, 1000_img, 28478_t), say(0, 1077_img, 28479_t),
    say(3, 1086_img, 28480_t), say(2, 1203_img, 28481_t), say(0, 1120_img, 28482_t),
    say(3, 1050_img, 28483_t), say(2, 1089_img, 28484_t), say(0, 1165_img, 28485_t),
    say(3, 1127_img, 28486_t), say(0, 1001_img, 28487_t), say(3, 1044_img, 28488_t),
    say(2, 1120_img, 28489_t), say(0, 1001_img, 28490_t), say(2, 1203_img, 28491_t),
};
// The fights take over the screen, so the arena is painted again while it is black and then faded
// in before the result is talked over.
constexpr Cue BACK_IN_THE_ARENA[] = {fade_to_black(), call(arena_picture), fade_from_black()};
constexpr Cue SERIES_WON[] = {
    say(0, 1001_img, 28503_t), say(0, 1001_img, 28504_t), say(1, 1000_img, 28505_t),
    say(0, 1001_img, 28506_t), say(1, 1000_img, 28507_t), say(2, 1203_img, 28508_t),
    say(1, 1000_img, 28509_t), say(0, 1001_img, 28510_t), say(1, 1000_img, 28511_t),
    say(0, 1077_img, 28512_t), say(1, 1000_img, 28513_t), say(2, 1044_img, 28514_t),
    say(3, 1051_img, 28515_t), say(2, 1096_img, 28516_t), say(3, 1043_img, 28517_t),
    say(1, 1000_img, 28518_t), say(0, 1077_img, 28519_t), say(1, 1000_img, 28520_t),
    say(0, 1077_img, 28521_t),
};
constexpr Cue SERIES_LOST[] = {
    say(0, 1001_img, 28492_t), say(0, 1001_img, 28493_t), say(1, 1042_img, 28494_t),
    say(0, 1001_img, 28495_t),
};
// With enough friends (story_flag_40 at 3 or more) they come to the opening; the judge's line
// depends on the won series.
constexpr Cue FRIENDS_OPENING[] = {say(0, 1000_img, 28522_t), say(1, 1000_img, 28523_t)};
constexpr Cue FRIENDS_JUDGE_SERIES_WON[] = {say(0, 1077_img, 28524_t)};
constexpr Cue FRIENDS_JUDGE_SERIES_LOST[] = {say(0, 1077_img, 28536_t)};
constexpr Cue FRIENDS_BEFORE_THE_RUNS[] = {
    say(1, 1000_img, 28525_t), say(0, 1077_img, 28526_t), say(1, 1077_img, 28527_t),
};
constexpr Cue FRIENDS_BETWEEN_THE_RUNS[] = {say(1, 1077_img, 28547_t)};
constexpr Cue FRIENDS_AFTER_THE_RUNS[] = {
    say(1, 1042_img, 28548_t), say(1, 1000_img, 28549_t), say(1, 1009_img, 28550_t),
    say(0, 1204_img, 28551_t), say(0, 1232_img, 28552_t),
};
constexpr Cue FRIENDS_CLOSE_SERIES_WON[] = {say(1, 1000_img, 28555_t)};
constexpr Cue FRIENDS_CLOSE_SERIES_LOST[] = {say(1, 1001_img, 28553_t), say(0, 1232_img, 28554_t)};
constexpr Cue ALONE_OPENING[] = {say(1, 1077_img, 28533_t)};
constexpr Cue ALONE_BETWEEN_THE_RUNS[] = {say(1, 1077_img, 28541_t)};
constexpr Cue ALONE_AFTER_THE_RUNS[] = {
    say(1, 1042_img, 28542_t), say(0, 1204_img, 28543_t), say(0, 1232_img, 28544_t),
};
constexpr Cue ALONE_CLOSE_SERIES_WON[] = {say(1, 1000_img, 28546_t)};
constexpr Cue ALONE_CLOSE_SERIES_LOST[] = {say(1, 1009_img, 28545_t)};
// clang-format on

// A run of pictures first + i (i < count) at (x, y), each presented and held `ms`; over the arena
// when `over_arena`, else on the screen as it stands.
struct PictureRun {
    s32 first, count;
    s32 x, y;
    s32 ms;
    bool over_arena;
};
// Covers pictures 63621 to 63644, 24 steps of 200 ms or about 4.8 s. The runs' ranges can adjoin:
// ALONE_WIDE_RUN ends at 63620, so one more step there would show this run's first picture.
constexpr PictureRun FRIENDS_ARENA_RUN{63621, 24, 0, 107, 200, true};
constexpr PictureRun FRIENDS_CLOSING_RUN{63736, 36, 0, 0, 200, false};
constexpr PictureRun ALONE_ARENA_RUN{63651, 18, 4, 108, 200, true};
constexpr PictureRun ALONE_WIDE_RUN{63600, 21, 0, 0, 100, true};
constexpr PictureRun ALONE_CLOSING_RUN{63700, 36, 0, 0, 200, false};
// Read only by route1_endings_frames. A new run must be added here too, or its pictures are not
// reported.
constexpr PictureRun PICTURE_RUNS[] = {FRIENDS_ARENA_RUN, FRIENDS_CLOSING_RUN, ALONE_ARENA_RUN,
                                       ALONE_WIDE_RUN, ALONE_CLOSING_RUN};

void picture_run(const PictureRun& r) {
    for (s32 i = 0; i < r.count; ++i) {
        // Repainting the arena wipes the previous picture before the next is drawn. Without it,
        // each picture is laid over what the screen already holds.
        if (r.over_arena) arena_picture();
        draw_image(r.x, r.y, r.first + i, 0);
        screen_present();
        wait_ms(u32(r.ms));
    }
}

// A closing run starts on its first picture faded in from black.
void closing_run(const PictureRun& r, Checked<Cue> before) {
    // `before` is spoken over the still first picture, and picture_run then starts again from that
    // same picture, so nothing jumps. An empty `before` goes straight into the run: the friends'
    // path speaks its lines before the fade-out, the other path passes them in.
    fade_out();
    draw_image(r.x, r.y, r.first, 0);
    fade_in();
    cues_run(before);
    picture_run(r);
}

} // namespace

// Opponent i is met in encounter SERIES_FIRST_ENCOUNTER + i, so the opponents' list and the
// encounters must keep the same order. The first fight not won ends the series.
bool series_of_single_fights() {
    bool won_all = true;
    for (s32 i = 0; i < s32(std::size(SERIES_OPPONENTS)); ++i) {
        // The partial heal comes only between fights; the first is entered in the player's present
        // state.
        if (i > 0) heal_part(0);
        const s32 result = battle_block(single_fight(SERIES_FIRST_ENCOUNTER + i));
        // Comes before the result is checked, so the opponent is healed after a lost fight as
        // well.
        heal_full(-1, SERIES_OPPONENTS[i]);
        if (result != 1) {
            won_all = false;
            break;
        }
    }
    // Reached after a break too, so the player leaves the series fully healed whether it was won
    // or lost.
    heal_full(0);
    return won_all;
}

void ending_trial() {
    // The area changes only the two opening lines; both openings continue on map 2.
    cues_run(player_record.area == 2 ? Checked<Cue>(TRIAL_OPENING_HOME)
                                     : Checked<Cue>(TRIAL_OPENING_AWAY));
    cues_run(TRIAL_TO_MAP_2);
    set_active(TRIAL_HIDDEN_FIRST, TRIAL_HIDDEN_LAST, 0);
    cues_run(TRIAL_AT_HOME);
    set_active(HALL_CROWD_FIRST, HALL_CROWD_LAST, 1);
    cues_run(TRIAL_AT_THE_HALL);
    if (!trial_fights()) game_over();
    // Done after the fights and before TRIAL_PASSED, whose first cue renders the emptier hall.
    set_active(HALL_LEAVING_FIRST, HALL_CROWD_LAST, 0);
    cues_run(TRIAL_PASSED);
    // The picture stands for 1500 ms before the caption. The box spans x 470 to 618, and the text
    // starts at 600, just inside its right edge.
    caption_slide(TRIAL_CAPTION_PICTURE, 1500, 470, 148, 600, TRIAL_CAPTION);
    fade_out();
    game_end(false);
}

void ending_tournament() {
    cues_run(TOURNAMENT_MORNING);
    // The date moves to day 1 of month 9 after the morning scene and before the arena is shown.
    world_state.month = 9;
    world_state.day = 1;
    cues_run(TOURNAMENT_SETTING_OUT);
    // One gathered school is enough to replace the series with its own scene; no fight is fought
    // on this path and the series flag is left as it is.
    if (story_flag(SCHOOL_A_GATHERED) || story_flag(SCHOOL_B_GATHERED)) {
        cues_run(SCHOOLS_CAME);
        cues_run(NO_SERIES_CLOSE);
    } else {
        cues_run(BEFORE_THE_SERIES);
        const bool won = series_of_single_fights();
        // Written only on a win. The lines chosen further down depend on this flag, not on the
        // local result.
        if (won) player_record.story_flags[SERIES_WON_FLAG] = 1;
        cues_run(BACK_IN_THE_ARENA);
        if (won) {
            cues_run(SERIES_WON);
        } else {
            cues_run(SERIES_LOST);
            cues_run(NO_SERIES_CLOSE);
        }
    }
    // Read from the story flag because `won` exists only on the path with fights; this way both
    // paths can choose their judge's and closing lines.
    const bool series_won = story_flag(SERIES_WON_FLAG);
    // A count of 2 still takes the lone path; 3 or more brings the friends. Both paths end in
    // final_tournament.
    if (player_record.story_flags[FRIENDS_COUNTER] >= FRIENDS_ENOUGH) {
        cues_run(FRIENDS_OPENING);
        cues_run(series_won ? Checked<Cue>(FRIENDS_JUDGE_SERIES_WON)
                            : Checked<Cue>(FRIENDS_JUDGE_SERIES_LOST));
        cues_run(FRIENDS_BEFORE_THE_RUNS);
        picture_run(FRIENDS_ARENA_RUN);
        cues_run(FRIENDS_BETWEEN_THE_RUNS);
        closing_run(FRIENDS_CLOSING_RUN, {});
        cues_run(FRIENDS_AFTER_THE_RUNS);
        cues_run(series_won ? Checked<Cue>(FRIENDS_CLOSE_SERIES_WON)
                            : Checked<Cue>(FRIENDS_CLOSE_SERIES_LOST));
    } else {
        cues_run(ALONE_OPENING);
        picture_run(ALONE_ARENA_RUN);
        picture_run(ALONE_WIDE_RUN);
        closing_run(ALONE_CLOSING_RUN, ALONE_BETWEEN_THE_RUNS);
        cues_run(ALONE_AFTER_THE_RUNS);
        cues_run(series_won ? Checked<Cue>(ALONE_CLOSE_SERIES_WON)
                            : Checked<Cue>(ALONE_CLOSE_SERIES_LOST));
    }
    final_tournament();
}

// Reports pictures without playing anything, so it covers every branch whatever the flags are.
// Each cue table must stand in one of the two lists here; a new table has to be added to one of
// them.
void route1_endings_frames(void (*visit)(s32 frame, void* ctx), void* ctx) {
    const FrameVisit v{visit, ctx};
    for (const auto cues :
         {std::span<const Cue>(TRIAL_AT_HOME), std::span<const Cue>(TRIAL_PASSED),
          std::span<const Cue>(TOURNAMENT_MORNING), std::span<const Cue>(TOURNAMENT_SETTING_OUT)})
        cues_frames(v, cues);
    // The arena is painted by a function that the tables merely call, so its background and
    // overlays are reported by hand, overlays included whose flags would hide them.
    v(ARENA_PICTURE);
    for (const ArenaOverlay& o : ARENA_OVERLAYS) v(o.picture);
    for (const PictureRun& r : PICTURE_RUNS)
        for (s32 i = 0; i < r.count; ++i) v(r.first + i);
    v(TRIAL_CAPTION_PICTURE);
    // The file's other scenes.
    cues_frames_each(FrameVisit{visit, ctx}, {TRIAL_OPENING_HOME,
                                              TRIAL_OPENING_AWAY,
                                              TRIAL_TO_MAP_2,
                                              TRIAL_AT_THE_HALL,
                                              NO_SERIES_CLOSE,
                                              SCHOOLS_CAME,
                                              BEFORE_THE_SERIES,
                                              BACK_IN_THE_ARENA,
                                              SERIES_WON,
                                              SERIES_LOST,
                                              FRIENDS_OPENING,
                                              FRIENDS_JUDGE_SERIES_WON,
                                              FRIENDS_JUDGE_SERIES_LOST,
                                              FRIENDS_BEFORE_THE_RUNS,
                                              FRIENDS_BETWEEN_THE_RUNS,
                                              FRIENDS_AFTER_THE_RUNS,
                                              FRIENDS_CLOSE_SERIES_WON,
                                              FRIENDS_CLOSE_SERIES_LOST,
                                              ALONE_OPENING,
                                              ALONE_BETWEEN_THE_RUNS,
                                              ALONE_AFTER_THE_RUNS,
                                              ALONE_CLOSE_SERIES_WON,
                                              ALONE_CLOSE_SERIES_LOST});
}
