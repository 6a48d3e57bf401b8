#include "scripts/openworld/route2_story.h"

// Being written.
void route2_day16() {}
