#include "engine/seam.h"

namespace {

// The registry, latest first. Constant-initialised, so that a seam of any file finds it.
constinit const SeamSlot* seam_head = nullptr;

} // namespace

SeamSlot::SeamSlot(const char* name) : name_(name), next_(seam_head) {
    seam_head = this;
}

const SeamSlot* seam_first() {
    return seam_head;
}
