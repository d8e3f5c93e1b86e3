#ifndef HV_AGENTS_STATEBASE_H
#define HV_AGENTS_STATEBASE_H

#include "engine/core/TypeInfo.h"

#include <cstdint>
#include <vector>

namespace hv {

// One state of an object's state machine. It knows its owner (the context),
// its id (djb2 of its name) and the ids of the states it may lead to; the
// machine itself never consults that list.
class StateBase : public RTTIBase {
public:
    static const TypeInfo typeInfo;

    StateBase(RTTIBase& context, uint32_t id);

    TypeInfo const* GetTypeInfo() const override;
    virtual ~StateBase();
    virtual void OnEnter();
    virtual void OnExit();
    virtual void OnUpdate(uint32_t dt);
    // Appends the id, also when it is listed already.
    virtual void AddTransition(uint32_t id);
    // Erases the first occurrence; nothing when absent.
    virtual void RemoveTransition(uint32_t id);
    virtual bool IsValidTransition(uint32_t id);
    virtual void ClearAllTransitions();

    // The owner as a T, or null when it is not one.
    template <class T>
    T* GetContext() const
    {
        return dynamic_downcast<T>(m_pContext);
    }

    uint32_t GetId() const { return m_uId; }
    std::vector<uint32_t> const& GetTransitions() const { return m_transitions; }

private:
    RTTIBase* m_pContext;
    uint32_t m_uId;
    std::vector<uint32_t> m_transitions;
};

} // namespace hv

#endif
