// Route 1's tournament earned by walking from the game saved on the open world's first morning
// (tournament_plan.cpp): the walk, its battles and what is played again, the fights of the
// tournament itself played as `fights` says.
#pragma once
#include "tests/walkthrough/plan.h"

Plan route1_tournament(const char* name, FightMode fights);
