#ifndef HV_AGENTS_REFPOINTFACTORY_H
#define HV_AGENTS_REFPOINTFACTORY_H

#include "engine/agents/AgentFactory.h"

namespace hv {

// Builds reference points from level entries of the element "RefPoint".
class RefPointFactory : public AgentFactory {
public:
    static constexpr uint32_t kElementTypeId = 0x7b57f60cu; // "RefPoint"

    // A new, initialised reference point at the entry's position; null, with
    // a diagnostic, when the entry has no scene to build it on.
    Agent* CreateAgent(AgentEntry* entry, AgentStyle const* style, AttributeList const& attributes) override;
    uint32_t GetElementTypeId() const override;
};

} // namespace hv

#endif
