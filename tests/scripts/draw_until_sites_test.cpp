// The places that draw over a whole list again and again until an eligible entry not yet taken
// comes up: the ambush's band (63 entries), the quiz post's question (175) and the tournament's
// opponents (33). Every draw is scripted: a row lists all of them in order, so it fails on one
// draw too many or too few.
#include "data/battle_tables.h"
#include "data/roster.h"
#include "engine/world/object.h"
#include "engine/world_state.h"
#include "game/player.h"
#include "scripts/episodes/quiz_maze.h"
#include "scripts/home/contest_hall.h"
#include "scripts/kit/episode_kit.h"
#include "scripts/openworld/ambush.h"
#include "scripts/scripts_run.h"
#include "tests/support/script_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {

using Ids = std::vector<s32>;
constexpr s32 AMBUSH_TIMER = 2537;
constexpr s32 QUIZ_POST = 2050;
constexpr s32 QUIZ_POST_SLOT = 1040;

// The opponents of the last battle fought, fighters 6.. up to the first empty one.
Ids last_foes() {
    if (sh_battle_fighters().empty()) return {};
    const std::vector<s32>& f = sh_battle_fighters().back();
    Ids foes;
    for (size_t k = size_t(LINEUP_FOE_FIRST); k < f.size() && f[k] != -1; ++k) foes.push_back(f[k]);
    return foes;
}

void only_present(std::initializer_list<s32> ids) {
    for (RosterEntry& r : roster) r.presence = 0;
    for (const s32 id : ids) roster[id].presence = 1;
}

// Every candidate of the tournament present but `absent`, the party `party`.
void tournament_field(std::initializer_list<s32> party, std::initializer_list<s32> absent) {
    for (const s32 id : tournament_candidates()) roster[id].presence = 1;
    for (const s32 id : absent) roster[id].presence = 0;
    std::fill(std::begin(player_record.party), std::end(player_record.party), -1);
    size_t i = 0;
    for (const s32 id : party) player_record.party[i++] = id;
    player_record.story_flags[SPECIAL_FLAG] = 1; // no special bout
}

Ids ambush() {
    sh_object(AMBUSH_TIMER, {.map = 73, .slot = 1837, .layer = 3, .timer = 5});
    world_state.current_map = 73;
    sh_fire(AMBUSH_TIMER, TRIG_TIMER);
    return last_foes();
}

// The post clicked with only `open` not yet asked (none: every question asked); the question it
// asks.
Ids quiz_post(std::initializer_list<s32> open) {
    sh_object(QUIZ_POST, {.slot = QUIZ_POST_SLOT, .click = true});
    scripts_run.quiz_room = QUIZ_IN_QUIZ_ROOM;
    for (s32 n = 0; n < QUIZ_QUESTION_COUNT; ++n) {
        scripts_run.quiz_questions[2 * n] =
            std::find(open.begin(), open.end(), n) != open.end() ? 0 : 1;
        scripts_run.quiz_questions[2 * n + 1] = quiz_answer_bit(n);
    }
    sh_fire(QUIZ_POST, TRIG_CLICK);
    // The question now marked among those left (all of them, once the marks were cleared).
    Ids asked;
    for (s32 n = 0; n < QUIZ_QUESTION_COUNT; ++n) {
        const bool left = open.size() == 0 || std::find(open.begin(), open.end(), n) != open.end();
        if (left && scripts_run.quiz_questions[2 * n] == 1) asked.push_back(n);
    }
    return asked;
}

Ids tournament(s32 day) {
    world_state.day = u8(day);
    tournament_run();
    return last_foes();
}

class DrawUntilSites : public ScriptTest {
  protected:
    void SetUp() override {
        ScriptTest::SetUp();
        sh_register_all();
        sh_new_player();
    }
};

TEST_F(DrawUntilSites, EachPlaceIsDrawnOverTheWholeListUntilAnEligibleNewEntryComesUp) {
    struct Row {
        const char* what;
        Ids (*play)();
        std::vector<s32> draws; // every draw of the place, in order
        Ids picked;
    };
    const Row rows[] = {
        // Entries 6, 7 and 12 (fighters 13, 31, 42) present; the band of 3 + 3 clamped to three.
        {"ambush: absent and taken entries drawn again, the band in drawing order",
         [] {
             only_present({13, 31, 42});
             return ambush();
         },
         {7, 3, 0, 12, 12, 6, 7},
         {42, 13, 31}},
        {"ambush: fighter 139's two entries fill both places",
         [] {
             only_present({139});
             return ambush();
         },
         {7, 1, 31, 31, 62},
         {139, 139}},
        {"quiz: a question asked already is drawn again",
         [] {
             return quiz_post({7, 150});
         },
         {3, 150},
         {150}},
        {"quiz: every question asked: the marks are cleared first, one draw",
         [] { return quiz_post({}); },
         {174},
         {174}},
        {"tournament, odd day: a party member is drawn again",
         [] {
             tournament_field({5}, {});
             return tournament(3);
         },
         {0, 2},
         {31}},
        {"tournament, even day: party, absent and taken candidates are drawn again",
         [] {
             tournament_field({5, 54}, {38});
             return tournament(4);
         },
         {1, 3, 2, 2, 9, 32},
         {31, 78, 55}},
        // Two present for four places: both are drawn, and no draw is made for the places left,
        // which no candidate could ever fill.
        {"tournament, even day: fewer eligible than places",
         [] {
             tournament_field({46, 50, 51}, {});
             for (const s32 id : tournament_candidates())
                 if (id != 5 && id != 54) roster[id].presence = 0;
             return tournament(4);
         },
         {10, 1, 1, 0},
         {54, 5}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        for (const s32 d : r.draws) sh_rand({d});
        EXPECT_EQ(r.play(), r.picked);
        EXPECT_EQ(sh_rand_left(), 0u);
    }
}

} // namespace
