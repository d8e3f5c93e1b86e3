#ifndef TESTS_SUPPORT_KEYS_H
#define TESTS_SUPPORT_KEYS_H

// The controller's buttons under the short names tests' input tables use.
#include <cstdint>

#include "engine/input/Controller.h"

namespace testkeys {

constexpr uint32_t kUp = hv::Controller::kUp, kDown = hv::Controller::kDown, kRight = hv::Controller::kRight,
                   kLeft = hv::Controller::kLeft, kA = hv::Controller::kFaceA, kB = hv::Controller::kFaceB,
                   kLS = hv::Controller::kLeftShoulder, kRS = hv::Controller::kRightShoulder, kShoulders = kLS | kRS,
                   kHome = hv::Controller::kHome, kHint = hv::Controller::kHint, kPause = hv::Controller::kPause;

} // namespace testkeys

#endif
