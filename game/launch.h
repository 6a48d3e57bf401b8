// The launch registry: every mini-game, screen and episode that the hub, a calendar handler or an
// object script starts, by its id. Each is registered once, by the module that builds it (its
// layer's registration function installs the module's rows), and every caller starts it through
// `launch`. The program checks the table before the shell starts (`launch_faults`): an id nobody
// registered, or one claimed twice, stops the start with its name, so no player ever meets a
// command that starts nothing.
//
//     launch(GAME_TILE_SWAP, {3});          // 1 solved, 2 not solved
//     constexpr LaunchRow ROWS[] = {{GAME_AIM, launch_entry<game_aim>},
//                                   {GAME_AIM_TARGET, launch_entry<game_aim_target>}};
//     launch_install(ROWS, "minigames");    // the layer's name: "game", "minigames", ...
#pragma once
#include "engine/types.h"

#include <array>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// Every id with what it runs: its arguments a0.. and its result (0 where it gives none). The
// module that registers it is named in brackets.
// clang-format off
#define LAUNCH_IDS(X)                                                                              \
    X(SCREEN_ACTIVITY)         /* activity_run(a0 code) [game]                                  */ \
    X(SCREEN_INFO)             /* info_screen(a0 from_hub) [game]                               */ \
    X(SCREEN_MARKET)           /* market_visit() [game]                                         */ \
    X(SCREEN_COMPANION_VISIT)  /* companion_visit_screen() [game]                               */ \
    X(SCREEN_MEAL)             /* meal_screen() [game]                                          */ \
    X(SCREEN_SHOP_BUY)         /* shop_buy(a0 shop) [game]                                      */ \
    X(SCREEN_SHOP_SELL)        /* shop_sell(a0 shop) [game]                                     */ \
    X(GAME_ART_PRACTICE)       /* art_practice(a0 piece) -> 1 right, 0 wrong [game]             */ \
    X(EPISODE_OPEN_WORLD)      /* open_world_start(a0 route 1..3) [game]                        */ \
    X(GAME_TRACKS)             /* game_tracks(a0) -> its result [minigames]                     */ \
    X(GAME_DICE)               /* game_dice(a0 mode, a1 stake) [minigames]                      */ \
    X(GAME_DICE_HIGH)          /* game_dice_high(a0, a1) -> 1 success, 2 not [minigames]        */ \
    X(GAME_DICE_PRACTICE)      /* game_dice_practice() -> 1 at 300 chips, else 0 [minigames]    */ \
    X(GAME_HANDS)              /* game_hands() -> its result [minigames]                        */ \
    X(GAME_AIM)                /* game_aim(a0..a5) [minigames]                                  */ \
    X(GAME_AIM_FRAMED)         /* game_aim_framed() [minigames]                                 */ \
    X(GAME_AIM_TARGET)         /* game_aim_target(a0..a5) -> 1 the target fell [minigames]      */ \
    X(GAME_AIM_NIGHT)          /* game_aim_night() -> 1 with six hits, else 0 [minigames]       */ \
    X(GAME_BAIT_CATCH)         /* game_bait_catch(a0 kind) [minigames]                          */ \
    X(GAME_LIGHT_RING)         /* game_light_ring(a0..a7), -1 a drawn symbol [minigames]        */ \
    X(GAME_POPUP_TARGETS)      /* game_popup_targets(a0 mode) [minigames]                       */ \
    X(GAME_TILE_SWAP)          /* game_tile_swap(a0 picture) -> 1 solved, 2 not [minigames]     */ \
    X(GAME_FALLING_CATCH)      /* game_falling_catch() -> the score [minigames]                 */ \
    X(GAME_LIGHT_PUZZLE)       /* game_light_puzzle() -> 1 solved, 0 given up [minigames]       */ \
    X(GAME_TIMED_ACTION)       /* timed_action_game(a0 level, a1 pace, a2 skill) -> 1 won [calendar] */ \
    X(GAME_PICTURE_PAIR)       /* picture_pair_game() -> 1 the right cell, else 0 [calendar]    */ \
    X(GAME_MUSIC_TRIAL)        /* music_trial() [calendar]                                      */ \
    X(SCREEN_RECIPES)          /* recipe_screen() -> 1 won, 0 lost, -1 quit [calendar]          */ \
    X(SCREEN_TRAINING_AFTERMATH) /* training_aftermath(a0 flag) [calendar]                      */ \
    X(SCREEN_RANKING)          /* show_ranking() [scripts/home]                                 */ \
    X(GAME_PORTRAIT_QUIZ)      /* portrait_quiz() -> 1 right, 2 wrong [scripts/home]          */ \
    X(EPISODE_COMPANION_LEAVE) /* companion_leave_scene() [scripts/home]                        */
// clang-format on

enum LaunchId : s32 {
    LAUNCH_NONE = 0, // starts nothing (a gate that only refuses)
#define LAUNCH_ENUM(id) id,
    LAUNCH_IDS(LAUNCH_ENUM)
#undef LAUNCH_ENUM
        LAUNCH_COUNT,
};

using LaunchArgs = std::array<s32, 8>;
using LaunchFn = s32 (*)(const LaunchArgs& a);

// One row of a module's table.
struct LaunchRow {
    LaunchId id;
    LaunchFn fn;
};

namespace launch_detail {
template <class R, class... A, size_t... I>
s32 call(R (*fn)(A...), const LaunchArgs& a, std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
        fn(a[I]...);
        return 0;
    } else {
        return fn(a[I]...);
    }
}
template <class R, class... A> constexpr size_t arity(R (*)(A...)) {
    static_assert(sizeof...(A) <= std::tuple_size_v<LaunchArgs>,
                  "more arguments than a launch holds");
    return sizeof...(A);
}
} // namespace launch_detail

// The entry of a function that takes its arguments as s32 (a0, a1, ...) and returns s32 or
// nothing (0), so that a row names the function itself: {GAME_DICE_HIGH,
// launch_entry<game_dice_high>}.
template <auto F> s32 launch_entry(const LaunchArgs& a) {
    return launch_detail::call(+F, a, std::make_index_sequence<launch_detail::arity(+F)>{});
}

// Installs a module's rows under `owner` (a string literal naming the module). A row that names
// no id of the table, has no function, or claims an id another function already holds is
// refused and recorded (the first claim stays); the same row installed again changes nothing,
// so a layer's registration may run more than once. Returns the rows refused.
s32 launch_install(std::span<const LaunchRow> rows, const char* owner);

// Runs the entry of `id` with `args` and returns its result. Every id has its entry once the
// program has started (see launch_faults); LAUNCH_NONE runs nothing and returns 0, and so does an
// id outside the table.
s32 launch(LaunchId id, const LaunchArgs& args = {});

// The id's name as the code spells it ("GAME_AIM"); "LAUNCH_NONE" for one outside the table.
const char* launch_name(LaunchId id);
// The module that registered `id`; nullptr while it has no entry.
const char* launch_owner(LaunchId id);

// What keeps the program from starting: one line for each id without an entry and one for each
// refused claim ("GAME_AIM: no module registers it", "GAME_AIM: claimed by X, held by Y").
std::vector<std::string> launch_faults();

// Refused claims recorded so far, and forgetting those after the first `count` (tests that
// provoke one on purpose).
size_t launch_refusal_count();
void launch_refusals_truncate(size_t count);

// A test's fake in place of an entry: what ran for the id before, to be put back.
struct LaunchLoan {
    LaunchId id = LAUNCH_NONE; // LAUNCH_NONE: nothing was lent
    bool lent = false;         // another loan stood before this one
    LaunchFn fn = nullptr;
    const char* owner = nullptr;
};
// Runs `fn` (null leaves the id without an entry) for `id` instead of the registered entry, which
// stays in place: a layer registering again meanwhile changes nothing and records no conflict.
// Returns what stood before, for `launch_restore`.
LaunchLoan launch_borrow(LaunchId id, LaunchFn fn, const char* owner);
void launch_restore(const LaunchLoan& loan);
