/*
 * Builds the archery ground as a 480 by 40 volume in the Ground pool at (240, 235), added to
 * physics on construction and removed in the destructor.
 */
#include "src/common/activity/minigames/a2/A2Ground.h"

#include "engine/core/HashString.h"
#include "engine/core/Vector3.h"

namespace game {

A2Ground::A2Ground(hv::ContextPool& pool) : hvfw::Volume(pool, hv::HashString("Ground"))
{
    AddToPhysicsEngineManually();
    SetWidth(hv::Fixed(480));
    SetHeight(hv::Fixed(40));
    SetPosition(hv::Vector3(hv::Fixed(240), hv::Fixed(235), hv::Fixed(0)));
}

A2Ground::~A2Ground()
{
    RemoveFromPhysicsEngineManually();
}

} // namespace game
