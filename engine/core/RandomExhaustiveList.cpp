/*
 * Defines the flag every list shares; shuffling starts enabled.
 */
#include "engine/core/RandomExhaustiveList.h"

namespace hv {

bool RandomExhaustiveBase::ms_disableAllShuffling = false;

} // namespace hv
