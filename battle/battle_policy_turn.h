// The protagonist's turns played without the pointer: by the fight policy (battle_policy.h) or by
// the computer, for programs and tests that fight the game's battles unattended. Either goes into
// `battle_protagonist_turn` (battle.h) for the battles to come.
#pragma once
#include "battle/battle_policy.h"
#include "engine/types.h"

// What the player sees of the battle under way, as the policy's view: the standing fighters with
// their gauges, the protagonist's panels, the steps left in `move_allowance`, his art and the
// first page of his medicine list (the medicines 1250..1299 of the inventory, in its order).
PolicyView battle_policy_view();
// The protagonist's part of it: his panels, the steps left, his art and whether a field is up.
void battle_policy_view_own(PolicyView& v);

// One turn of the protagonist by the policy, through the battle's own commands: a stunned
// protagonist loses the turn; otherwise he gets the turn's steps and plays what the policy
// chooses - a walk leaves the turn open and the policy is asked again from the new cell; a
// medicine, a strike, a field art or a rest ends it. A choice the battle refuses ends the turn
// with a rest.
void battle_policy_turn();

// One turn of the protagonist by the computer (`battle_ai_turn` for slot 0), whatever he wears.
void battle_computer_turn();
