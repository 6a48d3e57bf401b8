// The quiz-maze contest after turn 75 played to win, and its final played again when lost.
#pragma once
#include "engine/types.h"
#include "tests/walkthrough/plan.h"

namespace calendar_parts {

// The host's line of the first place won (after the results, once the last bout is won), and the
// launcher's lines of the contest won.
constexpr s32 FIRST_PLACE_WON = 14045;
constexpr s32 SUCCESS_FIRST = 14027, SUCCESS_SECOND = 14028, SUCCESS_LAST = 14029;
// The prize's question after the first place (known by its first option), and its second choice:
// item 1476, the armour of the highest guard (70).
constexpr s32 PRIZE_ASKED = 14047, PRIZE_ARMOUR_OPTION = 1;

// The contest (`contest`) played to win: each question answered through the door its bubble
// names, eight points in eight questions, and every bout of the final fought to win.
const Episode& contest_won();
// A final of it lost (the host's line after the bout), played again as a strong player plays it:
// a load of a game saved on the contest ground would only resume the episode, which then earns
// none of the first play's rewards (title 61, the fame, the album's page), so the program is
// closed at once, while the turn's autosave still holds the dashboard of turn 75, and started
// again from that autosave; up to `plays` plays in all.
Retry contest_final_played_again(s32 plays);

// The contest played to win by a protagonist who is not trained for its final, which then goes as
// the seed's draws make him and the contestants: lost (the host's line of a bout lost), or on some
// seeds won, the prize taken as the armour (which such a calendar never puts on). The outcome
// allows both, each with the lines that tell it; the book answers the prize's question whenever it
// comes.
EpisodeOutcome contest_final_lost_or_won();
Answer contest_prize_armour_when_won();

} // namespace calendar_parts
