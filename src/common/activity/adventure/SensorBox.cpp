/*
 * A level volume that keeps the value of its "id" attribute as a sensor id that callers read with
 * GetSensorId.
 */
#include "src/common/activity/adventure/SensorBox.h"

namespace game {

const hv::TypeInfo SensorBox::typeInfo("SensorBox", &hvfw::Volume::typeInfo);

SensorBox::SensorBox(hv::ContextPool& pool, uint32_t poolId) : hvfw::Volume(pool, poolId), m_uSensorId(0) {}

SensorBox::~SensorBox() = default;

hv::TypeInfo const* SensorBox::GetTypeInfo() const
{
    return &typeInfo;
}

// Records "id" as the sensor id but still passes every attribute, this one included, to the
// volume.
bool SensorBox::HandleAction(uint32_t key, uint32_t value)
{
    if (key == kKeyId)
        m_uSensorId = value;
    return hvfw::Volume::HandleAction(key, value);
}

void SensorBox::OnCollide(hv::RTTIBase*) {}

} // namespace game
