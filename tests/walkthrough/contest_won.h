// The quiz-maze contest after turn 75 played to win, and its final played again when lost.
#pragma once
#include "engine/types.h"
#include "tests/walkthrough/plan.h"

namespace calendar_parts {

// The contest (`contest`) played to win: each question answered through the door its bubble
// names, eight points in eight questions, and every bout of the final fought to win.
const Episode& contest_won();
// A final of it lost (the host's line after the bout), played again as a strong player plays it:
// a load of a game saved on the contest ground would only resume the episode, which then earns
// none of the first play's rewards (title 61, the fame, the album's page), so the program is
// closed at once, while the turn's autosave still holds the dashboard of turn 75, and started
// again from that autosave; up to `plays` plays in all.
Retry contest_final_played_again(s32 plays);

} // namespace calendar_parts
