#ifndef HVFW_WORLD_SPAWNPOINT_H
#define HVFW_WORLD_SPAWNPOINT_H

#include <cstdint>

#include "engine/agents/Entity.h"
#include "engine/core/Vector3.h"

namespace hvfw {

// A marked position of a level, where a scene puts a character or its camera.
// Scenes find one either by its agent name or by its spawn id; the two are
// separate values.
class SpawnPoint : public hv::Entity {
public:
    static const hv::TypeInfo typeInfo;

    static constexpr uint32_t kKeySpawnId = 0x760076c6u;

    explicit SpawnPoint(hv::ContextPool& pool);
    ~SpawnPoint() override;

    hv::TypeInfo const* GetTypeInfo() const override;
    void Update(uint32_t dt) override;
    bool HandleAction(uint32_t key, uint32_t value) override;
    void SetPosition(hv::Vector3 const& position) override;
    hv::Vector3 GetPosition() const override;

    uint32_t GetSpawnId() const { return m_uSpawnId; }

private:
    uint32_t m_uSpawnId;
    hv::Vector3 m_vPosition;
};

} // namespace hvfw

#endif
