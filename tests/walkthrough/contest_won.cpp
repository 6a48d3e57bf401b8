// The quiz-maze contest after turn 75 played to win: every question read off the bubble over the
// question post (clicked from where the player stands) and answered through the door it names, so
// the maze ends after eight questions with no time lost in the penalty room, in 15 to 19 minutes
// (the second place); the final's bouts are the fight player's, each fought to win.
#include "tests/walkthrough/contest_won.h"

#include "tests/walkthrough/calendar_parts.h"

namespace calendar_parts {

using namespace walkthrough;

namespace {

// What the question's bubble says the answer is: "右門" (the right-hand door) or "左門" (the
// left-hand door), in Big5.
constexpr const char* SAYS_RIGHT_DOOR = "\xA5\x6B\xAA\xF9";
constexpr const char* SAYS_LEFT_DOOR = "\xA5\xAA\xAA\xF9";

} // namespace

const Episode& contest_won() {
    static const Episode e = {
        CONTEST_DATE,
        "the contest after turn 75, played to win",
        {
            {"up the contest ground to the host and hear him open the contest; he sends everyone "
             "into the quiz room",
             Walk::TalkTo, CONTEST_HOST, Until::OnMap, QUIZ_ROOM},
            {"click the room's question post from where the player stands and read the question",
             Walk::ClickOn, QUESTION_POST, Until::SaidAgain},
            {.what = "the question names the left-hand door: past the right-hand one",
             .walk = Walk::Skip,
             .target = {},
             .until = Until::Names,
             .back = 1,
             .word = SAYS_LEFT_DOOR},
            {"through the right-hand door", Walk::Enter, RIGHT_DOOR, Until::Moved},
            {.what = "the question named the right-hand door: past the left-hand one",
             .walk = Walk::Skip,
             .target = {},
             .until = Until::Names,
             .back = 1,
             .word = SAYS_RIGHT_DOOR},
            {"through the left-hand door", Walk::Enter, LEFT_DOOR, Until::Moved},
            {"the next question, until the eighth point sends the player back to the contest "
             "ground",
             Walk::Again,
             {},
             Until::OnMap,
             CONTEST_GROUND,
             5},
            {"the line-up and the final: the host names the place the maze's time earns and the "
             "bouts begin, one place up for each won, until a bout is lost or the first place "
             "and its prize are won; the contest ends and the dashboard comes back",
             Walk::Wait,
             {},
             Until::Dashboard},
        },
    };
    return e;
}

Retry contest_final_played_again(s32 plays) {
    return {.lost = FINAL_LOST,
            .slot = TURN_START_SLOT,
            .tries = plays,
            .what = "the contest's final",
            .from_turn = CONTEST_DATE};
}

EpisodeOutcome contest_final_lost_or_won() {
    return {.date = CONTEST_DATE,
            .flag = CONTEST_FLAG,
            .value = CONTEST_LOST,
            .what = "the contest after turn 75: every question answered right, the final lost",
            .lines = {FINAL_LOST},
            .otherwise = {CONTEST_WON,
                          "the contest after turn 75: every question answered right, the final "
                          "won and its prize taken",
                          {FIRST_PLACE_WON, SUCCESS_FIRST, SUCCESS_SECOND, SUCCESS_LAST}}};
}

Answer contest_prize_armour_when_won() {
    return {PRIZE_ASKED, Decide::Option, PRIZE_ARMOUR_OPTION,
            "the contest's prize, the final won: the armour (item 1476)"};
}

} // namespace calendar_parts
