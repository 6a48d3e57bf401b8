// Maps 102, 105, 108, 118, 200-205, 207, 216, 218-220 (the town shops and the delivery errand):
// object_event_0608-0609, 0616-0617, 0622, 0626-0629, 0631-0632, 0634-0635, 0646, 0855, 0859, 0865,
// 0888.
#include "scripts/towns/shops_and_delivery.h"

#include "engine/dialog.h"
#include "engine/world/object.h"
#include "engine/world_state.h"
#include "game/adjust.h"
#include "game/inventory.h"
#include "game/player.h"
#include "scripts/kit/cells.h"
#include "scripts/kit/quiz.h"
#include "scripts/kit/routes.h"
#include "scripts/kit/script_seams.h"

#include <iterator>
#include <limits>
#include <span>

namespace {

using namespace cell;

constexpr s32 PLAYER_FACE = 1000;

// ---- What the keepers' talks call ------------------------------------------------------------

// The errand option of a keeper's menu: offered while the errand has parked the keeper.
constexpr Cond ERRAND_ON = my_stage(ERRAND_STAGE, ERRAND_STAGE);

void deliver(Talk& talk) {
    errand_delivery(talk.ctx.self, talk.ctx.turn.pos);
}
void trade_tokens(Talk& talk) {
    errand_token_trade(talk.ctx.self);
}

// The block of every stage that no block before it holds (a keeper that greets in every stage).
constexpr Cell other_stages() {
    return stage(std::numeric_limits<s32>::min(), EVERY_STAGE);
}

// 1029: the quiz, asked once in the morning; the questions in order, stopped at a wrong answer,
// whose line is 34680 + the question's index (0-4).
constexpr QuizQuestion QUIZ_1029[] = {
    {.bubbles = {34800, QUIZ_NONE}, .options = {34801, 34802, 34803, QUIZ_NONE}, .right = 1},
    {.bubbles = {34804, QUIZ_NONE}, .options = {34805, 34806, 34807, QUIZ_NONE}, .right = 2},
    {.bubbles = {34808, QUIZ_NONE}, .options = {34809, 34810, 34811, QUIZ_NONE}, .right = 0},
    {.bubbles = {34812, QUIZ_NONE}, .options = {34813, 34814, 34815, QUIZ_NONE}, .right = 1},
    {.bubbles = {34816, QUIZ_NONE}, .options = {34817, 34818, 34819, QUIZ_NONE}, .right = 0},
};
constexpr Quiz QUIZ_OF_1029{.questions = QUIZ_1029,
                            .portrait = PLAYER_FACE,
                            .highlight = false,
                            .right_line = QUIZ_NONE,
                            .wrong_base = 34680,
                            .wrong_player = 34831};
static_assert(quiz_valid(QUIZ_OF_1029));
constexpr s32 QUIZ_PRIZE = 1058;

// Every question answered right wins the prize.
void quiz_1029(Talk& talk) {
    const TalkContext& t = talk.ctx;
    if (quiz_run(QUIZ_OF_1029, t.self, t.turn.pos) != s32(std::size(QUIZ_1029))) return;
    say_at(t.self, 34795);
    say(t.turn.pos, PLAYER_FACE, 34796);
    inv_add(QUIZ_PRIZE, 1);
}

// 1029's walk on ATTR_VAR_B: to its sign, the sign shown, back to its counter.
void sign_step() {
    const s32 self = script_self();
    attr_set(self, ATTR_TIMER, 12);
    const s32 frame = obj_get_frame(self) + 2;
    if (frame > 32028) {
        obj_set_frame(self, 4852);
        attr_set(self, ATTR_VAR_B, 2);
    } else {
        obj_set_frame(self, frame);
    }
}

namespace walk {
using namespace route;
constexpr RouteStep STEPS[] = {
    go(0, 230, 362, say_remark(34750_t, -42, -120, 1000), at_frame(32010_f)).speed(13),
    custom(1, sign_step),
    go(2, 330, 286, at_frame(4852_f), then_stage(0))
        .speed(13)
        .before(say_remark(34751_t, -40, -120, 1000)),
};
constexpr RouteWindow WINDOWS[] = {always(STEPS)};
constexpr Route ROUTE{.interval = 10, .speed = 13, .stage_var = STAGE_VAR_B, .windows = WINDOWS};
} // namespace walk

// ---- Town A: a greeting and the shop menu ----------------------------------------------------

// clang-format off
constexpr Cell TALK_454[] = {
    stage(0), stage(ERRAND_STAGE), S(25952_t),
        choice_at(3, 1000_img, 25953_t, 25954_t),
            option(0), sell(35_shop),
        end(),
    other_stages(), S(25952_t),
};
constexpr Cell TALK_458[] = {
    stage(0), stage(ERRAND_STAGE), S(10118_t),
        choice(10120_t, 10121_t, 10122_t),
            option(0), sell(27_shop),
            option(1), buy(27_shop),
        end(),
    other_stages(), S(10118_t),
};
constexpr Cell TALK_464[] = {
    stage(0), stage(ERRAND_STAGE), S(10154_t),
        menu(10155_t, 10156_t, 10157_t),
            option(0), buy(28_shop),
            option(1), sell(28_shop),
            option(2), S(10265_t),
        end(),
    other_stages(), S(10154_t),
};
// Behind its counter: nobody turns, and its greeting is a box of its own.
constexpr Cell TALK_508[] = {
    stage(0), stage(ERRAND_STAGE), N(1201_img, 2, 25955_t),
        choice(25956_t, 25957_t, 25958_t),
            option(0), sell(30_shop),
            option(1), buy(30_shop),
        end(),
    other_stages(), N(1201_img, 2, 25955_t),
};

// ---- The city: the shop menus, with the errand's option while it runs ------------------------

// 1011 greets only over its menu; stage 1 (set by the item 2376 errand) is its trade.
constexpr Cell TALK_1011[] = {
    stage(0), stage(ERRAND_STAGE), S(34870_t),
        choice(34871_t, 34872_t, EMPTY_ROW, 34873_t, 25362_t).option_when(4, ERRAND_ON),
            option(0), sell(20_shop),
            option(1), buy(20_shop),
            option(4), call(deliver),
        end(),
    stage(1), run(33626_t, 33629_t, SELF, player_at(0)), run(33631_t, 33633_t, SELF, player_at(0)),
        to(0), give(2363_item, 1), take(2376_item, 1),
};

// 1012, stage 1 (set by the street scene): item 2321 offered to a player of skill 17 from 70, for
// 200 or, haggled down, for 100.
constexpr Cell TALK_1012[] = {
    stage(0), stage(ERRAND_STAGE), S(33360_t),
        choice(33361_t, 33362_t, 25361_t).option_when(2, ERRAND_ON),
            option(0), sell(25_shop),
            option(2), call(deliver),
        end(),
    stage(1), S(33360_t),
        choice(34441_t, 34442_t),
            option(0),
                when(skill_below(17, 70)), sell(25_shop),
                otherwise(), P(34450_t), S(34451_t),
                    choice(34452_t, 34453_t),
                        option(0), S(34455_t),
                            when(money_from(200)), give(2321_item, 1), to(0), money(-200),
                            otherwise(), S(34469_t),
                            end(),
                        option(1), S(34456_t),
                            choice(34457_t, 34458_t, 34459_t),
                                option(0), S(34460_t),
                                    when(money_from(100)), give(2321_item, 1), to(0), money(-100),
                                    otherwise(), S(34469_t),
                                    end(),
                                option(1), sell(25_shop),
                            end(),
                    end(),
                end(),
        end(),
    other_stages(), S(33360_t),
};

// 1019, stage 1 (set by object 1115): the talk that shows object 2108.
constexpr Cell TALK_1019[] = {
    stage(0), stage(ERRAND_STAGE), S(33610_t),
        choice(35032_t, 35033_t, 35034_t, 25362_t).option_when(3, ERRAND_ON),
            option(0), sell(14_shop),
            option(1), buy(14_shop),
            option(3), call(deliver),
        end(),
    stage(1), S(33610_t), run(27131_t, 27144_t, player_at(3), SELF), P(3, 27145_t), to(0),
        show(2108_obj),
    other_stages(), S(33610_t),
};

// 1020 greets only over its menu.
constexpr Cell TALK_1020[] = {
    stage(0), stage(ERRAND_STAGE), S(33630_t),
        choice(35032_t, 35041_t, 25361_t).option_when(2, ERRAND_ON),
            option(0), sell(13_shop),
            option(2), call(deliver),
        end(),
};

// 1025: the errand between 11:00 and 14:59, then the token trade.
constexpr Cell TALK_1025[] = {
    stage(0),
        when(!hour_in(11, 14)), S(25350_t), S(25359_t),
            choice(25351_t, 25352_t),
                option(0), sell(16_shop),
            end(),
        otherwise(), S(25353_t),
            choice(25354_t, 25355_t),
                option(0), S(25356_t),
                    choice(25357_t, 25358_t),
                        option(0), call(errand_accept), to(1),
                    end(),
            end(),
        end(),
    stage(1), S(25359_t),
        choice(25351_t, 25352_t, 25360_t),
            option(0), sell(16_shop),
            option(2), call(trade_tokens),
        end(),
    stage(2), S(25359_t),
        choice(25351_t, 25352_t),
            option(0), sell(16_shop),
        end(),
};

constexpr Cell TALK_1030[] = {
    stage(0), stage(ERRAND_STAGE), S(34851_t),
        choice(34852_t, 34853_t, EMPTY_ROW, 34854_t, 25362_t).option_when(4, ERRAND_ON),
            option(0), sell(19_shop),
            option(1), buy(19_shop),
            option(4), call(deliver),
        end(),
    other_stages(), S(34851_t),
};

// 1029: its first talk, then the quiz once in the morning hours (9:00-10:59), else the shop.
constexpr Cell TALK_1029[] = {
    stage(0), run(34775_t, 34781_t, PLAYER, SELF), to(2),
    stage(2),
        when(hour_in(9, 10)), S(34790_t),
            choice(34791_t, 34792_t),
                option(0), to(3), call(quiz_1029),
            end(),
        otherwise(), S(34782_t),
            choice(35035_t, 35033_t, 35034_t),
                option(0), sell(22_shop),
                option(1), buy(22_shop),
            end(),
        end(),
    stage(3), S(34782_t),
        choice(35035_t, 35033_t, 35034_t),
            option(0), sell(22_shop),
            option(1), buy(22_shop),
        end(),
};

// 1031: the item 2280 errand of object 1065. Held at stage 2, the item is taken at once and the
// talk goes on as stage 3.
constexpr Cell TALK_1031[] = {
    stage(0, 1), S(25102_t), S(33590_t),
        choice(35039_t, 35041_t),
            option(0), sell(21_shop),
        end(),
        to(2),
    stage(2, 4), stage(ERRAND_STAGE),
        when(my_stage(2, 2)), when(has_item(2280_item)), take(2280_item, 1), to(3), end(), end(),
        when(my_stage(3, 3)), P(25103_t), S(25104_t), give(2295_item, 1), to(4),
            obj_to(1065_obj, 1),
        otherwise(), S(33590_t),
            choice(35039_t, 35041_t, 25361_t).option_when(2, ERRAND_ON),
                option(0), sell(21_shop),
                option(2), call(deliver),
            end(),
        end(),
};

constexpr Cell TALK_1032[] = {
    stage(0), stage(ERRAND_STAGE), S(33600_t),
        choice(35032_t, 35033_t, 35034_t, 25362_t).option_when(3, ERRAND_ON),
            option(0), sell(18_shop),
            option(1), buy(18_shop),
            option(3), call(deliver),
        end(),
    other_stages(), S(33600_t),
};
constexpr Cell TALK_1034[] = {
    stage(0), stage(ERRAND_STAGE), S(33550_t),
        choice(35032_t, 35033_t, 35034_t, 25362_t).option_when(3, ERRAND_ON),
            option(0), sell(26_shop),
            option(1), buy(26_shop),
            option(3), call(deliver),
        end(),
    other_stages(), S(33550_t),
};
constexpr Cell TALK_1035[] = {
    stage(0), stage(ERRAND_STAGE), S(33570_t),
        choice(35038_t, 35033_t, 35034_t, 25362_t).option_when(3, ERRAND_ON),
            option(0), sell(15_shop),
            option(1), buy(15_shop),
            option(3), call(deliver),
        end(),
    other_stages(), S(33570_t),
};
constexpr Cell TALK_1037[] = {
    stage(0), stage(ERRAND_STAGE), S(33560_t),
        choice(35035_t, 35041_t, 25361_t).option_when(2, ERRAND_ON),
            option(0), sell(24_shop),
            option(2), call(deliver),
        end(),
    other_stages(), S(33560_t),
};
constexpr Cell TALK_1038[] = {
    stage(0), stage(ERRAND_STAGE), S(33510_t),
        choice(35040_t, 35033_t, 35034_t, 25362_t).option_when(3, ERRAND_ON),
            option(0), sell(17_shop),
            option(1), buy(17_shop),
            option(3), call(deliver),
        end(),
    other_stages(), S(33510_t),
};
constexpr Cell TALK_1057[] = {
    stage(0), stage(ERRAND_STAGE), S(33510_t),
        choice(45026_t, 45027_t, 25361_t).option_when(2, ERRAND_ON),
            option(0), sell(9_shop),
            option(2), call(deliver),
        end(),
    other_stages(), S(33510_t),
};
// clang-format on

// ---- The rows --------------------------------------------------------------------------------

// A keeper: its slot, its object, the goods it wants delivered in the errand (0: none), its
// resident row and, for the walking keeper, its route on the timer.
struct Keeper {
    s32 slot = 0;
    s32 obj = 0;
    s32 wants = 0;
    Resident r{};
    const Route* walk = nullptr;
};

// clang-format off
constexpr Keeper KEEPERS[] = {
    // Town A.
    {.slot = 855, .obj = 454,
     .r = {.idle_on = true,
           .idle = {.rearm = 10, .start = 37240, .limit = 37292, .step = 2, .pause = 10},
           .talk = {.far = 100, .frames = {37288, 37288, 37290, 37292}, .cells = TALK_454}}},
    {.slot = 859, .obj = 458,
     .r = {.idle_on = true,
           .idle = {.rearm = 10, .start = -31700, .limit = -31760, .step = -2, .pause = 10},
           .talk = {.frames = {31766, 31768, 31764, 31762}, .cells = TALK_458}}},
    {.slot = 865, .obj = 464,
     .r = {.idle_on = true,
           .idle = {.rearm = 8, .start = 31024, .limit = 31065, .step = 2, .pause = 100},
           .talk = {.frames = {31066, 31066, 31066, 31066}, .cells = TALK_464}}},
    {.slot = 888, .obj = 508,
     .r = {.talk = {.turn = TURN_NOBODY, .keep_frame = false, .cells = TALK_508}}},
    // The city.
    {.slot = 608, .obj = 1011, .wants = 2061,
     .r = {.idle_on = true,
           .idle = {.rearm = 10, .start = 43140, .limit = 43184, .step = 2, .pause = 10,
                    .remark_frame = 43160, .remark_text = 33350, .remark_dx = -40,
                    .remark_dy = -113, .remark_ms = 2000},
           .talk = {.far = 300, .frames = {43184, 43188, 43190, 43186}, .cells = TALK_1011}}},
    {.slot = 609, .obj = 1012, .wants = 2063,
     .r = {.idle_on = true,
           .idle = {.rearm = 10, .start = 41800, .limit = 41824, .step = 2, .pause = 10,
                    .remark_frame = 41816, .remark_text = 34880, .remark_dx = -80,
                    .remark_dy = -113, .remark_ms = 2000},
           .talk = {.far = 100, .frames = {41826, -41826, 41824, -41824}, .cells = TALK_1012}}},
    {.slot = 616, .obj = 1019,
     .r = {.idle_on = true,
           .idle = {.rearm = 10, .start = 41320, .limit = 41382, .step = 2, .pause = 20},
           .talk = {.far = 300, .frames = {41388, 41386, 41382, 41384}, .cells = TALK_1019}}},
    {.slot = 617, .obj = 1020, .wants = 2064,
     .r = {.idle_on = true,
           .idle = {.rearm = 10, .start = 41200, .limit = 41208, .step = 1, .pause = 20},
           .talk = {.far = 300, .frames = {41209, 41209, 41208, 41210}, .cells = TALK_1020}}},
    {.slot = 622, .obj = 1025,
     .r = {.idle_on = true,
           .idle = {.rearm = 8, .start = 31114, .limit = 31148, .step = 2, .pause = 100},
           .talk = {.far = 300, .frames = {31142, 31150, 31114, 31152}, .cells = TALK_1025}}},
    {.slot = 626, .obj = 1030,
     .r = {.idle_on = true,
           .idle = {.rearm = 20, .start = 44400, .limit = 44414, .step = 2, .pause = 70,
                    .remark_frame = 44408, .remark_text = 34850, .remark_dx = -40,
                    .remark_dy = -113, .remark_ms = 2000},
           .talk = {.far = 300, .frames = {44400, 44400, 44400, 44400}, .cells = TALK_1030}}},
    {.slot = 627, .obj = 1029,
     .r = {.talk = {.far = 300, .frames = {-4852, 4852, -4872, 4872}, .cells = TALK_1029}},
     .walk = &walk::ROUTE},
    {.slot = 628, .obj = 1031,
     .r = {.idle_on = true,
           .idle = {.rearm = 10, .start = 44600, .limit = 44610, .step = 1, .pause = 20},
           .talk = {.far = 300, .frames = {44600, 44600, 44600, 44609}, .cells = TALK_1031}}},
    {.slot = 629, .obj = 1032, .wants = 2059,
     .r = {.idle_on = true,
           .idle = {.rearm = 25, .start = 39400, .limit = 39454, .step = 2, .pause = 50},
           .talk = {.far = 300, .frames = {39400, 39454, 39456, 39458}, .cells = TALK_1032}}},
    {.slot = 631, .obj = 1034,
     .r = {.idle_on = true,
           .idle = {.rearm = 10, .start = 47150, .limit = 47174, .step = 1, .pause = 20},
           .talk = {.far = 300, .frames = {47174, 47174, 47174, 47174}, .cells = TALK_1034}}},
    {.slot = 632, .obj = 1035,
     .r = {.idle_on = true,
           .idle = {.rearm = 10, .start = 44680, .limit = 44687, .step = 1, .pause = 20},
           .talk = {.far = 150, .frames = {44680, 44680, 44680, 44680}, .cells = TALK_1035}}},
    {.slot = 634, .obj = 1037,
     .r = {.idle_on = true,
           .idle = {.rearm = 30, .start = -44872, .limit = -44882, .step = -1, .pause = 50},
           .talk = {.far = 200, .frames = {-44872, -44872, -44872, -44872}, .cells = TALK_1037}}},
    {.slot = 635, .obj = 1038,
     .r = {.idle_on = true,
           .idle = {.rearm = 10, .start = 44500, .limit = 44513, .step = 1, .pause = 20},
           .talk = {.far = 300, .frames = {44500, 44500, 44500, 44500}, .cells = TALK_1038}}},
    {.slot = 646, .obj = 1057, .wants = 2058,
     .r = {.idle_on = true,
           .idle = {.rearm = 10, .start = 44430, .limit = 44448, .step = 2, .pause = 20,
                    .remark_frame = 44434, .remark_text = 10033, .remark_dx = -64,
                    .remark_dy = -100, .remark_ms = 2000},
           .talk = {.far = 200, .frames = {44444, 44430, 44430, 44430}, .cells = TALK_1057}}},
};
// clang-format on

// Whether a talk offers the delivery.
constexpr bool offers_delivery(std::span<const Cell> cells) {
    for (const Cell& c : cells)
        if (c.op == CELL_CALL_TALK && c.talk_fn == &deliver) return true;
    return false;
}
// Every keeper that the errand parks (the host aside, whose talk is the contest's) offers the
// delivery, and only a keeper that the errand parks wants goods.
constexpr bool keepers_valid() {
    for (const s32 obj : ERRAND_KEEPERS) {
        if (obj == ERRAND_HOST) continue;
        bool found = false;
        for (const Keeper& k : KEEPERS)
            if (k.obj == obj && offers_delivery(k.r.talk.cells)) found = true;
        if (!found) return false;
    }
    for (const Keeper& k : KEEPERS) {
        if (k.wants == 0) continue;
        bool parked = false;
        for (const s32 obj : ERRAND_KEEPERS) parked = parked || obj == k.obj;
        if (!parked) return false;
    }
    return true;
}
static_assert(keepers_valid());

void run_keeper(const Keeper& k) {
    if (k.walk != nullptr && script_on(TRIG_TIMER)) route_run(*k.walk);
    resident_run(k.r);
}

bool errand_keeper_parked(s32 obj) {
    for (const s32 k : ERRAND_KEEPERS)
        if (k == obj) return true;
    return false;
}

s32 first_token_count() {
    for (const InventoryEntry& e : player_record.inventory)
        if (e.item == ERRAND_TOKEN) return e.count;
    return 0;
}

} // namespace

// ---- The errand ------------------------------------------------------------------------------

s32 errand_wanted(s32 obj) {
    if (obj == ERRAND_HOST) return ERRAND_HOST_WANTS;
    for (const Keeper& k : KEEPERS)
        if (k.obj == obj) return k.wants;
    return 0;
}

void errand_accept() {
    for (const s32 obj : ERRAND_KEEPERS) stage_park(obj, ERRAND_STAGE);
    for (s32 item = 2366; item <= 2371; ++item) inv_add(item, 1);
    if (attr_get(ERRAND_ZONE, ATTR_ACTIVE) == 1) {
        attr_set(ERRAND_ZONE, ATTR_VAR_B, 1);
        for (const s32 obj : {ERRAND_ZONE, ERRAND_WALKER_A, ERRAND_WALKER_B})
            attr_set(obj, ATTR_ACTIVE, 0);
    }
}

void errand_delivery(s32 keeper, s32 pos) {
    if (!script_obj_valid(keeper)) return;
    const s32 k = choose(pos, PLAYER_FACE, 25363, 25364, 25365, 25366, 25367, 25368);
    if (k < 0 || k >= s32(std::size(ERRAND_GOODS))) return;
    const s32 goods = ERRAND_GOODS[size_t(k)];
    if (inv_has(goods) != 1) {
        say(pos, PLAYER_FACE, 25373);
        return;
    }
    if (errand_keeper_parked(keeper) && goods == errand_wanted(keeper)) {
        say_at(keeper, 25369);
        inv_remove(goods, 1);
        inv_add(ERRAND_TOKEN, 1);
        stage_unpark(keeper);
        if (keeper == 1012 && attr_get(ERRAND_ZONE, ATTR_VAR_B) == 1)
            for (const s32 obj : {ERRAND_ZONE, ERRAND_WALKER_A, ERRAND_WALKER_B})
                attr_set(obj, ATTR_ACTIVE, 1);
        return;
    }
    say_at(keeper, 25370);
    inv_remove(goods, 1);
}

TokenPrize errand_token_prize(s32 n) {
    constexpr TokenPrize PRIZES[] = {{1254, 1}, {1250, 1}, {1258, 1},
                                     {2004, 1}, {2003, 1}, {1271, 3}};
    if (n < 1 || n > s32(std::size(PRIZES))) return {};
    return PRIZES[size_t(n - 1)];
}

void errand_token_trade(s32 keeper) {
    if (inv_has(ERRAND_TOKEN) != 1) {
        say_at(keeper, 25356);
        return;
    }
    say_at(keeper, 25374);
    const s32 n = first_token_count();
    const TokenPrize prize = errand_token_prize(n);
    if (prize.count == 0) return;
    inv_add(prize.item, prize.count);
    inv_remove(ERRAND_TOKEN, n);
}

// ---- Frames ----------------------------------------------------------------------------------

void shops_and_delivery_frames(void (*visit)(s32 frame, void* ctx), void* ctx) {
    const FrameVisit v{visit, ctx};
    for (const Keeper& k : KEEPERS) frames_of_resident(v, k.r);
    // The walking keeper: its walking block and its sign.
    frames_of_cycle(v, {.start = 4850, .limit = 4899, .step = 1});
    frames_of_cycle(v, {.start = 32010, .limit = 32028, .step = 2});
}

// ---- Scripts ---------------------------------------------------------------------------------

// The keeper of map 102 (figure 454): shop 35.
void object_event_0855() {
    row_script<KEEPERS, run_keeper, 855>();
}
// The keeper of map 108 (figure 458): shop 27.
void object_event_0859() {
    row_script<KEEPERS, run_keeper, 859>();
}
// The keeper of map 105 (figure 464): shop 28.
void object_event_0865() {
    row_script<KEEPERS, run_keeper, 865>();
}
// The keeper of map 118 (figure 508): shop 30.
void object_event_0888() {
    row_script<KEEPERS, run_keeper, 888>();
}
// The keeper of map 200 (figure 1011): shop 20 and the delivery errand.
void object_event_0608() {
    row_script<KEEPERS, run_keeper, 608>();
}
// The keeper of map 200 (figure 1012): shop 25 and the delivery errand.
void object_event_0609() {
    row_script<KEEPERS, run_keeper, 609>();
}
// The keeper of map 219 (figure 1019): shop 14 and the delivery errand.
void object_event_0616() {
    row_script<KEEPERS, run_keeper, 616>();
}
// The keeper of map 205 (figure 1020): shop 13 and the delivery errand.
void object_event_0617() {
    row_script<KEEPERS, run_keeper, 617>();
}
// The keeper of map 216 (figure 1025): shop 16.
void object_event_0622() {
    row_script<KEEPERS, run_keeper, 622>();
}
// The keeper of map 200 (figure 1030): shop 19 and the delivery errand.
void object_event_0626() {
    row_script<KEEPERS, run_keeper, 626>();
}
// The keeper of map 203 (figure 1029): shop 22.
void object_event_0627() {
    row_script<KEEPERS, run_keeper, 627>();
}
// The keeper of map 202 (figure 1031): shop 21, its item errand and the delivery errand.
void object_event_0628() {
    row_script<KEEPERS, run_keeper, 628>();
}
// The keeper of map 207 (figure 1032): shop 18 and the delivery errand.
void object_event_0629() {
    row_script<KEEPERS, run_keeper, 629>();
}
// The keeper of map 220 (figure 1034): shop 26 and the delivery errand.
void object_event_0631() {
    row_script<KEEPERS, run_keeper, 631>();
}
// The keeper of map 204 (figure 1035): shop 15 and the delivery errand.
void object_event_0632() {
    row_script<KEEPERS, run_keeper, 632>();
}
// The keeper of map 218 (figure 1037): shop 24 and the delivery errand.
void object_event_0634() {
    row_script<KEEPERS, run_keeper, 634>();
}
// The keeper of map 201 (figure 1038): shop 17 and the delivery errand.
void object_event_0635() {
    row_script<KEEPERS, run_keeper, 635>();
}
// The keeper of map 200 (figure 1057): shop 9 and the delivery errand.
void object_event_0646() {
    row_script<KEEPERS, run_keeper, 646>();
}

// ---- Slots -----------------------------------------------------------------------------------

namespace {
constexpr ScriptSlot SLOTS[] = {
    {608, object_event_0608}, {609, object_event_0609}, {616, object_event_0616},
    {617, object_event_0617}, {622, object_event_0622}, {626, object_event_0626},
    {627, object_event_0627}, {628, object_event_0628}, {629, object_event_0629},
    {631, object_event_0631}, {632, object_event_0632}, {634, object_event_0634},
    {635, object_event_0635}, {646, object_event_0646}, {855, object_event_0855},
    {859, object_event_0859}, {865, object_event_0865}, {888, object_event_0888},
};
static_assert(slots_distinct(SLOTS));

// 680, the fishing host, is the contest's (its errand stage calls errand_delivery).
constexpr SlotRange COMPLETE[] = {{608, 609}, {616, 617}, {622, 622}, {626, 629},
                                  {631, 632}, {634, 635}, {646, 646}, {855, 855},
                                  {859, 859}, {865, 865}, {888, 888}};
} // namespace

std::span<const ScriptSlot> town_shops_slots() {
    return SLOTS;
}

ScriptRegion town_shops_region() {
    return {.owner = TOWN_SHOPS_OWNER, .slots = town_shops_slots, .complete = COMPLETE};
}
