// What a walkthrough run drew that the placeholder archive has no picture for: every start of the
// program counts the image loads that found no entry (engine/image.h, `image_misses`); a run adds
// up its starts' counts and fails at its end when it met an id that is not drawn as nothing on
// purpose (the short list in images_missed.cpp, each with its reason).
#pragma once
#include "engine/image.h"

#include <string>

namespace walkthrough {

// Adds the loads and ids of `from` (one start of the program) to `into` (the run's so far).
void images_missed_add(ImageMisses& into, const ImageMisses& from);

// The run's fault: the ids met that are not allowed, in the order first met, with how many loads
// found no entry; empty when there are none.
std::string images_missed_fault(const ImageMisses& misses);

} // namespace walkthrough
