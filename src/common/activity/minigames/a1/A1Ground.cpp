/*
 * Builds the ride's ground as a 480 by 40 box at (0, 240) in the pool "Ground", joining physics on
 * construction and leaving it on destruction.
 */
#include "src/common/activity/minigames/a1/A1Ground.h"

#include "engine/core/HashString.h"
#include "engine/core/Vector3.h"

namespace game {

A1Ground::A1Ground(hv::ContextPool& pool) : hvfw::Volume(pool, hv::HashString("Ground"))
{
    AddToPhysicsEngineManually();
    SetWidth(hv::Fixed(480));
    SetHeight(hv::Fixed(40));
    SetPosition(hv::Vector3(hv::Fixed(0), hv::Fixed(240), hv::Fixed(0)));
}

A1Ground::~A1Ground()
{
    RemoveFromPhysicsEngineManually();
}

} // namespace game
