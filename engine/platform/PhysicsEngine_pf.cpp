// The device query behind hv::PhysicsEngine's debug drawing.
#include "engine/physics/PhysicsEngine.h"

#include "NQM/CSystem.h"

namespace hv {

bool PhysicsEngine::AreCheatsEnabled()
{
    return NQM::CSystem().AreCheatsEnabled();
}

} // namespace hv
