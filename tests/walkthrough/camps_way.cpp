/*
 * Lays out a fixed list of field steps across map 63 and map 64, each pairing a movement with the
 * event that ends it.
 */
#include "tests/walkthrough/camps_way.h"

namespace camps_way {

std::vector<FieldStep> guides_way() {
    // The approach stops at y 838, 60 below the mark at y 778 and on the same x, so the step after
    // it walks straight up onto the mark.
    return {
        {"west to below the meeting's mark", Walk::GoTo, BELOW_THE_MEETING, Until::There},
        {"onto it: person 112", Walk::HoldToward, MEETING, Until::Heard, MEETING_BEGINS},
        {"his journey refused, and his parting words", Walk::Wait, {}, Until::Heard, REFUSAL_OVER},
        {"wait until it is over", Walk::Wait, {}, Until::Quiet},
        {"north-west to map 64", Walk::Enter, WAY_TO_64, Until::OnMap, MAP_64},
        {"talk to person 200, the guide", Walk::TalkTo, GUIDE, Until::Heard, GUIDE_TALKS},
        {"he leads the way back to map 63 and shows the first finale's mark",
         Walk::Wait,
         {},
         Until::Heard,
         FINALE_SHOWN},
        {"wait until he is gone", Walk::Wait, {}, Until::Quiet},
        {"back on map 63", Walk::Wait, {}, Until::OnMap, MAP_63},
    };
}

} // namespace camps_way
