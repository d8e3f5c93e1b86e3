#ifndef HVFW_WORLD_DECORATIONBASE_H
#define HVFW_WORLD_DECORATIONBASE_H

#include "engine/agents/Entity.h"
#include "engine/agents/StateMachine.h"

namespace hv {
class StateBase;
class TileAnimData;
} // namespace hv

namespace hvfw {

// Animated scenery driven by a state machine. Derived decorations own their
// states and hand the base a table of them, the initial state first.
class DecorationBase : public hv::Entity {
public:
    static const hv::TypeInfo typeInfo;

    // The base keeps nothing of the animation data; derived decorations build from it.
    DecorationBase(hv::ContextPool& pool, hv::TileAnimData* data);
    ~DecorationBase() override;

    hv::TypeInfo const* GetTypeInfo() const override;
    void Update(uint32_t dt) override;
    // Scenery has no place of its own here: derived decorations keep it.
    void SetPosition(hv::Vector3 const& position) override;
    hv::Vector3 GetPosition() const override;
    // Starts the machine in the first state of the table; nothing without a table.
    virtual void Initialize();

    hv::StateMachine& GetStateMachine() { return m_stateMachine; }

protected:
    void SetStateTable(hv::StateBase* const* table) { m_ppStateTable = table; }

private:
    hv::StateMachine m_stateMachine;
    hv::StateBase* const* m_ppStateTable;
};

} // namespace hvfw

#endif
