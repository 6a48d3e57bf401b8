// Map 6 (the tournament ending's close and the epilogue): played by object_event_1309.
//
// The final tournament of the tournament ending, its closing scene and the epilogue. The bouts
// draw their fighters place by place over the whole list, again and again until an available
// fighter not yet drawn comes up; the epilogue's last picture is one table of flag patterns.
#include "scripts/openworld/route1_epilogue.h"

#include "data/battle_tables.h"
#include "data/roster.h"
#include "engine/dialog.h"
#include "engine/image.h"
#include "engine/kanji_print.h"
#include "engine/mssw.h"
#include "engine/screen.h"
#include "engine/shell.h"
#include "engine/world/staging.h"
#include "game/adjust.h"
#include "game/player.h"
#include "game/roster_rules.h"
#include "scripts/home/ranking.h"
#include "scripts/kit/cues.h"
#include "scripts/kit/episode_kit.h"
#include "scripts/kit/script_ids.h"
#include "scripts/openworld/route1_endings.h"

#include <algorithm>

namespace {

// ---- Availability ---------------------------------------------------------------------------

template <size_t N> void bar(std::array<bool, N>& pool, const std::array<s32, N>& ids, s32 id) {
    // Clears the slot whose index matches the id's place in the parallel id list. An id that is
    // not in the list changes nothing, and barring the same id twice is harmless, so overlapping
    // groups need no care.
    for (size_t i = 0; i < N; ++i)
        if (ids[i] == id) pool[i] = false;
}

constexpr s32 CAME_WITH_GUEST_FLAG = 43; // opponent 26 stays away, else ally 28 does
constexpr s32 GUEST_OPPONENT = 26, GUEST_ALLY = 28;
constexpr s32 OLD_FRIEND_FLAG = 39; // ally 13 only when set
constexpr s32 OLD_FRIEND = 13;
constexpr s32 SCHOOL_A_FLAG = 44, SCHOOL_B_FLAG = 45;
// 81 and 169 also stand in FRIENDS, as 86 of the second school does, so either rule alone is
// enough to keep them out.
constexpr s32 SCHOOL_A[] = {81, 169};
constexpr s32 SCHOOL_B[] = {87, 86};
// Entry 40 holds a number rather than a yes or no, so it is read straight from story_flags and
// compared; 3 already counts as enough.
constexpr s32 FRIENDS_COUNTER = 40, FRIENDS_ENOUGH = 3;
constexpr s32 FRIENDS[] = {3, 9, 10, 38, 89, 47, 50, 81, 169, 86};

} // namespace

// Starts with everybody in and only ever clears entries, so the order of the rules does not
// matter. With 43, 39, 44 and 45 unset and fewer than three friends, 28, 13 and the ten FRIENDS
// drop out: 15 of 27 allies remain, and all 35 opponents.
TournamentPool tournament_pool_start() {
    TournamentPool p;
    p.ally.fill(true);
    p.opponent.fill(true);
    if (story_flag(CAME_WITH_GUEST_FLAG))
        bar(p.opponent, tournament_opponents, GUEST_OPPONENT);
    else
        bar(p.ally, tournament_allies, GUEST_ALLY);
    if (!story_flag(OLD_FRIEND_FLAG)) bar(p.ally, tournament_allies, OLD_FRIEND);
    if (story_flag(SCHOOL_A_FLAG))
        for (const s32 id : SCHOOL_A) bar(p.ally, tournament_allies, id);
    if (story_flag(SCHOOL_B_FLAG))
        for (const s32 id : SCHOOL_B) bar(p.ally, tournament_allies, id);
    if (player_record.story_flags[FRIENDS_COUNTER] < FRIENDS_ENOUGH)
        for (const s32 id : FRIENDS) bar(p.ally, tournament_allies, id);
    return p;
}

s32 tournament_available(std::span<const bool> flags) {
    return s32(std::count(flags.begin(), flags.end(), true));
}

namespace {

using namespace cue;

constexpr ObjId PLAYER{0};
constexpr ObjId GUIDE{2100};
constexpr ObjId COMPANION{2103};
constexpr ObjId CHAMPION{2595};

// The block itself heals nobody and attaches no consequence to a loss: bout() reads the hit points
// afterwards, heals and decides, because a fallen player may still have won.
constexpr BattleBlock BOUT{.encounter = FINAL_ENCOUNTER,
                           .party = false,
                           .heal_full = {},
                           .heal_part = {},
                           .loss = LOSS_NONE};

// Draws up to `slots` fighters among the available ones of a list, place by place, each by
// drawing over the whole list until an available one not yet drawn comes up (even when no more
// are available than places); returns the list indices.
template <size_t N>
s32 draw_side(const std::array<bool, N>& available, s32 slots, std::span<s32> out) {
    // The results are positions in the list, not fighter ids, and the slot count is cut to the
    // size of `out` so the draw cannot write past it.
    return draw_until_new(
        s32(N), [&available](s32 k) { return available[size_t(k)]; },
        out.first(size_t(std::min<s32>(slots, s32(out.size())))));
}

// One bout: the line-up drawn, the fight, the player's heal, the eliminations, then the verdict.
Bout bout(TournamentPool& pool) {
    // Both arrays hold list indices: the same index names the fighter through the id list and
    // strikes him from the pool after the fight. Only the first n_allies and n_foes entries are
    // valid.
    std::array<s32, FINAL_ALLY_SLOTS> allies{};
    std::array<s32, FINAL_SIDE> foes{};
    const s32 n_allies = draw_side(pool.ally, FINAL_ALLY_SLOTS, allies);
    const s32 n_foes = draw_side(pool.opponent, FINAL_SIDE, foes);

    // Room for the clearing row, the player, five allies, six foes and the last stand.
    std::array<LineupRow, 2 + FINAL_ALLY_SLOTS + FINAL_SIDE + 1> rows{};
    size_t n = 0;
    // The clearing row comes first so that nobody from the previous bout's line-up stays in the
    // encounter.
    rows[n++] = lineup::clear_all();
    rows[n++] = lineup::fighter(LINEUP_OWN_FIRST, 0);
    for (s32 i = 0; i < n_allies; ++i)
        rows[n++] = lineup::fighter(1 + i, tournament_allies[size_t(allies[size_t(i)])]);
    for (s32 i = 0; i < n_foes; ++i)
        rows[n++] =
            lineup::fighter(LINEUP_FOE_FIRST + i, tournament_opponents[size_t(foes[size_t(i)])]);
    // With four opponents left, they take the first four foe places and 232 the fifth. He has no
    // pool entry, so his hit points do not affect the eliminations or the verdict below.
    if (tournament_available(pool.opponent) < FINAL_SIDE)
        rows[n++] = lineup::fighter(LINEUP_FOE_FIRST + n_foes, FINAL_LAST_STAND);
    lineup_write(FINAL_ENCOUNTER, std::span<const LineupRow>(rows.data(), n));

    battle_block(BOUT);
    // Taken before any healing, since the heal would hide that the player fell.
    const bool fell = player_record.hp <= 0;
    if (!fell) {
        hp_add(FINAL_BOUT_HEAL);
        mp_add(FINAL_BOUT_HEAL);
    }
    // Only allies drawn for this bout are looked at. One at zero hit points is out for the rest of
    // the tournament; the others get the same heal as the player and may be drawn again.
    for (s32 i = 0; i < n_allies; ++i) {
        const size_t k = size_t(allies[size_t(i)]);
        const s32 id = tournament_allies[k];
        if (roster[id].hp <= 0) {
            pool.ally[k] = false;
        } else {
            roster_hp_add(id, FINAL_BOUT_HEAL);
            roster_mp_add(id, FINAL_BOUT_HEAL);
        }
    }
    // Opponents who survive stay in the pool but get no heal here, unlike the allies.
    for (s32 i = 0; i < n_foes; ++i) {
        const size_t k = size_t(foes[size_t(i)]);
        if (roster[tournament_opponents[k]].hp <= 0) pool.opponent[k] = false;
    }
    // Tested before the player's fall, so knocking out the last opponent wins even if the player
    // went down in the same bout.
    if (tournament_available(pool.opponent) == 0) return Bout::WON;
    return fell ? Bout::LOST : Bout::OPEN;
}

// clang-format off
constexpr Cue CLOSING_SCENE[] = {
    music(10046, 0), fade_to_black(),
    map_change(6_map, 786, 1338), frame(PLAYER, -418_f),
    place_on(GUIDE, 6_map, 710, 1390, -4002_f),
    place_on(COMPANION, 6_map, 706, 1319, 64876_f),
    fade_into_scene(),
    say(2, 1205_img, 28556_t),
};
constexpr Cue RANK_ONE[] = {
    on(CHAMPION), walk(CUE_CAMERA_STAYS, mover(CHAMPION, 980, 1370, 15)),
    show_frame(PLAYER, 424_f),
    say(2, 1000_img, 19051_t), say(3, 1163_img, 19052_t),
};
constexpr Cue ASKED[] = {say(2, 1205_img, 28561_t)};
constexpr Cue STAYING[] = {say(2, 1205_img, 28560_t)};
constexpr Cue GOING[] = {say(2, 1205_img, 28564_t)};
constexpr Cue NOT_ASKED[] = {
    say(2, 1205_img, 28557_t), say(3, 1203_img, 28558_t), say(3, 1000_img, 28559_t),
    say(2, 1205_img, 28560_t),
};
// clang-format on

constexpr s32 CLOSE_AFFECTION = 100, CLOSE_FAME = 600;
constexpr s32 CLOSE_PERSON = 205;

void rank_one_scene() {
    if (fighter_rank() == 1) cues_run(RANK_ONE);
}

// The last words before the epilogue: its caption slide (and, staying, the second caption over the
// same picture), faded out unless the epilogue follows at once.
[[noreturn]] void won_tournament() {
    cues_run(CLOSING_SCENE);
    const s32 affection = player_record.affection[CLOSE_PERSON];
    // Both thresholds must be met for the question to be asked; otherwise control drops to the
    // NOT_ASKED close at the end.
    if (affection >= CLOSE_AFFECTION && player_record.fame >= CLOSE_FAME) {
        cues_run(ASKED);
        // Answer 0 is staying; any other result takes the GOING branch.
        if (choose(3, 1000, 28562, 28563, -1, -1, -1, -1) == 0) {
            cues_run(STAYING);
            rank_one_scene();
            fade_out();
            caption_slide(63504, 1500, 518, 100, 600, 19001);
            // Drawing the picture again wipes the first caption, because caption_box paints over
            // whatever the screen holds. Both boxes end at x 618 (518 + 100 and 566 + 52).
            draw_image(0, 0, 63504, 0);
            caption_box(566, 52, 600, 19002);
            epilogue_slides(0);
        }
        cues_run(GOING);
        rank_one_scene();
        fade_out();
        caption_slide(63502, 1500, 550, 68, 600, 19025);
        fade_out();
        epilogue_slides(1);
    }
    cues_run(NOT_ASKED);
    rank_one_scene();
    fade_out();
    caption_slide(63502, 1500, 550, 68, 600, 19026);
    fade_out();
    epilogue_slides(1);
}

constexpr s32 LOST_MUSIC = 10003, LOST_PICTURE = 63500, LOST_TEXT = 26717;

[[noreturn]] void lost_tournament() {
    mssw_play_music(LOST_MUSIC, 0);
    fade_out();
    draw_image(0, 0, LOST_PICTURE, 0);
    fade_in();
    wait_ms(1500);
    text_size(96);
    print_text_vertical_seen(272, 192, LOST_TEXT);
    wait_button();
    fade_out();
    game_end(false);
}

} // namespace

bool bouts_until_decided(const std::function<Bout()>& one_bout,
                         const std::function<s32()>& standing) {
    // The loop header has no step: `idle` is set in the body. After 99 bouts without change, one
    // elimination puts it back to 0, while a hundredth such bout ends the loop as lost.
    for (s32 idle = 0; idle < BOUTS_IDLE_MAX;) {
        const s32 before = standing();
        const Bout b = one_bout();
        // A decided bout returns before the idle count is touched, so a verdict in the last
        // permitted bout still stands.
        if (b != Bout::OPEN) return b == Bout::WON;
        idle = standing() == before ? idle + 1 : 0;
    }
    return false;
}

bool final_tournament_bouts() {
    // The pool lives here and both lambdas hold it by reference, so eliminations carry over from
    // bout to bout. Entries are only ever cleared, so an equal sum of the two sides means that
    // nobody left.
    TournamentPool pool = tournament_pool_start();
    return bouts_until_decided(
        [&pool] { return bout(pool); },
        [&pool] { return tournament_available(pool.ally) + tournament_available(pool.opponent); });
}

void final_tournament() {
    // won_tournament() never returns, so the line after it is reached only when the tournament was
    // lost.
    if (final_tournament_bouts()) won_tournament();
    lost_tournament();
}

s32 fighter_rank() {
    return ranking_place(ranking_best_score());
}

// ---- The epilogue ---------------------------------------------------------------------------

namespace {

// The six friendship flags as bits, in this order.
constexpr s32 FRIEND_FLAGS[] = {62, 63, 64, 67, 68, 69};
// The bit follows the flag's position in FRIEND_FLAGS, not its number: 64 is third and gives 4, 67
// is fourth and gives 8. A flag outside the list gives 0.
constexpr u32 bit(s32 flag) {
    for (u32 i = 0; i < 6; ++i)
        if (FRIEND_FLAGS[i] == flag) return 1u << i;
    return 0;
}
constexpr u32 ALL_FRIENDS = 0x3f;

struct LastPicture {
    u32 pattern;
    s32 picture;
};
// Patterns must match exactly. The rows cover all six friends, all but one, and a single one; two
// to four friends match no row and get the composite.
constexpr LastPicture LAST_PICTURES[] = {
    {ALL_FRIENDS, 63536},
    {ALL_FRIENDS & ~bit(64), 63537},
    {ALL_FRIENDS & ~bit(67), 63538},
    {ALL_FRIENDS & ~bit(62), 63539},
    {ALL_FRIENDS & ~bit(68), 63540},
    {ALL_FRIENDS & ~bit(63), 63541},
    {ALL_FRIENDS & ~bit(69), 63542},
    {bit(67), 63530},
    {bit(62), 63531},
    {bit(68), 63533},
    {bit(64), 63534},
    {bit(63), 63535},
    {bit(69), 63536}, // the same picture as all six
};

// The composite: the backdrop, the frame, and each friend's picture in this order of flags.
constexpr s32 COMPOSITE_BACKDROP = 63543, COMPOSITE_FRAME = 63544, COMPOSITE_FRAME_X = 150;
struct CompositeFriend {
    s32 flag, picture;
};
constexpr CompositeFriend COMPOSITE_FRIENDS[] = {{67, 63545}, {62, 63546}, {68, 63547},
                                                 {64, 63548}, {63, 63549}, {69, 63550}};

constexpr s32 SKILL_SLIDE_BASE = 63500;
constexpr s32 SKILL_CAPTION_BASE = 19000;
constexpr s32 LAST_CAPTION = 19024;
constexpr s32 VARIANT_TEXT_STEP = 20;

} // namespace

s32 epilogue_layers(std::array<EpilogueLayer, EPILOGUE_LAYERS_MAX>& out) {
    u32 pattern = 0;
    for (const s32 flag : FRIEND_FLAGS)
        if (story_flag(flag)) pattern |= bit(flag);
    if (pattern == 0) return 0;
    for (const LastPicture& p : LAST_PICTURES)
        if (p.pattern == pattern) {
            out[0] = {p.picture, 0};
            return 1;
        }
    // Layers are listed back to front, since they are drawn in this order: the backdrop has to
    // come first.
    s32 n = 0;
    out[size_t(n++)] = {COMPOSITE_BACKDROP, 0};
    out[size_t(n++)] = {COMPOSITE_FRAME, COMPOSITE_FRAME_X};
    // `k` counts only the friends shown, so places are filled without gaps. With flags 62 and 67
    // set, 67 comes first in the table: 63545 goes to x 30 and 63546 to x 220.
    s32 k = 0;
    for (const CompositeFriend& f : COMPOSITE_FRIENDS)
        if (story_flag(f.flag)) out[size_t(n++)] = {f.picture, epilogue_final_x[k++]};
    return n;
}

void epilogue_slides(s32 variant) {
    // Any variant other than 0 is treated as 1, which keeps the table index in range.
    const s32 v = variant == 0 ? 0 : 1;
    for (s32 n = EPILOGUE_SKILL_FIRST; n <= EPILOGUE_SKILL_LAST; ++n) {
        if (player_record.skill[n] < EPILOGUE_MASTERED) continue;
        // The box widens leftward by 16 px a column and always ends at x 618. Skill 12 in variant
        // 0 has 6 columns: x 518, width 100, picture 63512, text 19012; variant 1 takes text
        // 19032.
        const s32 c = epilogue_columns[v][n - EPILOGUE_SKILL_FIRST];
        caption_slide(SKILL_SLIDE_BASE + n, 1500, 614 - 16 * c, 16 * c + 4, 600,
                      SKILL_CAPTION_BASE + n + VARIANT_TEXT_STEP * v);
        fade_out();
    }
    std::array<EpilogueLayer, EPILOGUE_LAYERS_MAX> layers{};
    const s32 count = epilogue_layers(layers);
    // Without a friendship flag there are no layers, and the game ends straight after the skill
    // slides.
    if (count > 0) {
        for (s32 i = 0; i < count; ++i)
            draw_image(layers[size_t(i)].x, 0, layers[size_t(i)].picture, 0);
        fade_in();
        wait_ms(1000);
        caption_box(34, 84, 100, LAST_CAPTION + VARIANT_TEXT_STEP * v);
        fade_out();
    }
    game_end(true);
}

void route1_epilogue_frames(void (*visit)(s32 frame, void* ctx), void* ctx) {
    const FrameVisit v{visit, ctx};
    cues_frames(v, CLOSING_SCENE);
    cues_frames(v, RANK_ONE);
    // 63502 and 63504 are plain numbers in won_tournament(), so a change there must be repeated
    // here.
    for (const s32 picture : {63502, 63504, LOST_PICTURE}) v(picture);
    for (s32 n = EPILOGUE_SKILL_FIRST; n <= EPILOGUE_SKILL_LAST; ++n) v(SKILL_SLIDE_BASE + n);
    // 63536 stands in two rows and is therefore visited twice.
    for (const LastPicture& p : LAST_PICTURES) v(p.picture);
    v(COMPOSITE_BACKDROP);
    v(COMPOSITE_FRAME);
    for (const CompositeFriend& f : COMPOSITE_FRIENDS) v(f.picture);
    // The file's other scenes.
    cues_frames_each(FrameVisit{visit, ctx}, {ASKED, STAYING, GOING, NOT_ASKED});
}
