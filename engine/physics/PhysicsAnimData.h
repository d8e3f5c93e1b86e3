#ifndef HV_PHYSICS_PHYSICSANIMDATA_H
#define HV_PHYSICS_PHYSICSANIMDATA_H

#include <memory>

#include "engine/physics/PhysicsAnimation.h"

namespace hv {

// Loaded tile-animation data as the physics layer sees it: something to make
// a playing animation from. The tile-animation data implements it.
class PhysicsAnimData
{
public:
    // A new animation playing this data; the caller owns it.
    virtual std::unique_ptr<PhysicsAnimation> CreatePhysicsAnimation() = 0;

protected:
    // The data's owner deletes it as its own type, never through this interface.
    ~PhysicsAnimData() {}
};

} // namespace hv

#endif
