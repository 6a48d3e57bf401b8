// The executor's playing again (tests/walkthrough/player_again.cpp).
#pragma once
#include "engine/types.h"
#include "tests/walkthrough/player_internal.h"

namespace walk_player {

// Playing again: a loss heard, a battle lost on purpose won, a draw missed by
// `date`; the loss played again (counted), or from the dashboard of its turn; where the plan
// stands now; and the walk taken back to where the game loaded from `slot` was saved.
void heard_loss(s32 line);
void won_instead();
void missed_draw(s32 date);
void play_again();
void close_to_play_again();
Walker::Mark mark();
void rewind(s32 slot);

} // namespace walk_player
