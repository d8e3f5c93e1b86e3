#ifndef GAME_ADVENTURE_SENSORBOX_H
#define GAME_ADVENTURE_SENSORBOX_H

#include <cstdint>

#include "framework/world/Volume.h"

namespace game {

// A box of the level that reports the heroine walking through it. Every sensor
// box lies in the collision pool "SensorBox"; whoever hears it reads the
// sensor id.
class SensorBox : public hvfw::Volume {
public:
    static const hv::TypeInfo typeInfo;

    static constexpr uint32_t kPoolId = 0x144dd0a8u; // "SensorBox"

    SensorBox(hv::ContextPool& pool, uint32_t poolId);
    ~SensorBox() override;

    hv::TypeInfo const* GetTypeInfo() const override;
    // "id" is also the sensor id; every attribute goes on to the volume.
    bool HandleAction(uint32_t key, uint32_t value) override;
    virtual void OnCollide(hv::RTTIBase* other);

    uint32_t GetSensorId() const { return m_uSensorId; }

private:
    uint32_t m_uSensorId;
};

} // namespace game

#endif
