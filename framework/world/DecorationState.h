#ifndef HVFW_WORLD_DECORATIONSTATE_H
#define HVFW_WORLD_DECORATIONSTATE_H

#include "engine/agents/StateBase.h"

namespace hvfw {

class DecorationBase;

// A state of a decoration's machine; the decoration is its owner.
class DecorationState : public hv::StateBase {
public:
    DecorationState(DecorationBase& decoration, uint32_t id);
    ~DecorationState() override;

    // The decoration's animation came to its end; nothing here.
    virtual void OnAnimationEnded();

    DecorationBase& GetDecoration() const { return m_rDecoration; }

private:
    DecorationBase& m_rDecoration;
};

} // namespace hvfw

#endif
