#ifndef HVFW_WORLD_LADDERAGENT_H
#define HVFW_WORLD_LADDERAGENT_H

#include "engine/core/TypeInfo.h"

namespace hvfw {

// Marks hulls as belonging to level geometry of this kind, so a collision
// handler can tell what it touched by the owner's type. One shared instance.
class LadderAgent : public hv::RTTIBase {
    HV_DECLARE_RTTI

public:
    // The shared instance, made on first need.
    static LadderAgent* Create();
    // Deletes the shared instance; owners handed out before must not be used after.
    static void Destroy();

    static LadderAgent* s_ladderInstance;
};

} // namespace hvfw

#endif
