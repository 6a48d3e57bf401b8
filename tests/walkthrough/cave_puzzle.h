// The placement board of the caves' map 172 (the board picture over the whole screen, four pieces
// in a tray above it, four slots on it): the player's hand on it. Each slot clicked asks which
// piece goes there; the plan's decisions answer that.
#pragma once

namespace cave_puzzle {

// Looks at the frame just presented: while the board is drawn and no click is under way, the next
// empty slot (in the order the plan answers for: top left, top right, bottom left, bottom right)
// is clicked once for each piece placed so far.
void on_present();

} // namespace cave_puzzle
