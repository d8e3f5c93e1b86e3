#ifndef HV_AGENTS_AGENTENGINE_H
#define HV_AGENTS_AGENTENGINE_H

#include "engine/agents/AgentContainer.h"

namespace hv {

// A scene's top container: it has no owner, and deleting it deletes every
// agent it still holds.
class AgentEngine : public AgentContainer {
public:
    AgentEngine();
    ~AgentEngine() override;

    // Calls PrepareForUnload on every agent in list order.
    void PrepareForUnload();
    void OutputDebugInformation();
};

} // namespace hv

#endif
