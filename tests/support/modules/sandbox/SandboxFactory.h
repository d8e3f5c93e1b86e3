/*
 * Declares a factory bound to one scene and one element type; the type given at construction is
 * both what it reports to the factory manager and what it asks the scene to build.
 */
#ifndef TESTS_SUPPORT_MODULES_SANDBOX_SANDBOXFACTORY_H
#define TESTS_SUPPORT_MODULES_SANDBOX_SANDBOXFACTORY_H

#include <cstdint>

#include "engine/agents/AgentFactory.h"

namespace sandbox {

class SandboxScene;

// Builds the level's "SandboxHero" and "SandboxGuard" entries.
class SandboxFactory : public hv::AgentFactory {
public:
    SandboxFactory(SandboxScene& scene, uint32_t elementType);

    hv::Agent* CreateAgent(hv::AgentEntry* entry, hv::AgentStyle const* style,
                           hv::AttributeList const& attributes) override;
    uint32_t GetElementTypeId() const override { return m_uElementType; }

private:
    SandboxScene& m_rScene;
    uint32_t m_uElementType;
};

} // namespace sandbox

#endif
