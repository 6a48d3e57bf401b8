#include "scripts/openworld/route2_ending.h"

#include "scripts/kit.h"

// Being written.
void ending_route2() {
    game_end(false);
}
