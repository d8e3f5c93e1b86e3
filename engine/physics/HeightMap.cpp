#include "engine/physics/HeightMap.h"

namespace hv {

HeightMap::~HeightMap() {}

} // namespace hv
