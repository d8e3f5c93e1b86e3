#ifndef HV_AGENTS_REFPOINT_H
#define HV_AGENTS_REFPOINT_H

#include "engine/agents/Entity.h"

namespace hv {

// A named point of a level and nothing else.
class RefPoint : public Entity {
public:
    static const TypeInfo typeInfo;

    RefPoint(ContextPool& pool, Vector3 position);
    ~RefPoint() override;

    TypeInfo const* GetTypeInfo() const override;
    void Update(uint32_t dt) override;
    void SetPosition(Vector3 const& position) override;
    Vector3 GetPosition() const override;

private:
    Vector3 m_vPosition;
};

} // namespace hv

#endif
