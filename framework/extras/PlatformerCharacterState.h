#ifndef HVFW_EXTRAS_PLATFORMERCHARACTERSTATE_H
#define HVFW_EXTRAS_PLATFORMERCHARACTERSTATE_H

#include <cstdint>

#include "engine/agents/StateBase.h"

namespace hv {
struct CollisionInfo;
}

namespace hvfw {

class PlatformerCharacter;

// A state of a platformer character. Besides the usual enter, exit and update, the
// character hands it the end of its animation and the animation's markers.
class PlatformerCharacterState : public hv::StateBase {
public:
    static const hv::TypeInfo typeInfo;

    // id: the hash of the state's name.
    PlatformerCharacterState(PlatformerCharacter& owner, uint32_t id);
    ~PlatformerCharacterState() override;

    hv::TypeInfo const* GetTypeInfo() const override;
    // Each frame on which the animation stands ended.
    virtual void OnAnimEnd();
    virtual void OnStateMarker(uint32_t value);
    virtual void OnSoundCallback(uint32_t value);
    virtual void OnPhysicsCallback(uint32_t id, hv::CollisionInfo const& info, int which);
};

} // namespace hvfw

#endif
