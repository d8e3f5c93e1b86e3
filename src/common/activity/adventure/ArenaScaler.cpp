#include "src/common/activity/adventure/ArenaScaler.h"

namespace game {

const hv::TypeInfo ArenaScaler::typeInfo("ArenaScaler", &hvfw::Volume::typeInfo);

ArenaScaler::ArenaScaler(hv::ContextPool& pool) : hvfw::Volume(pool, 0), m_rScale() {}

ArenaScaler::~ArenaScaler() = default;

hv::TypeInfo const* ArenaScaler::GetTypeInfo() const
{
    return &typeInfo;
}

void ArenaScaler::Init() {}

void ArenaScaler::Deinit() {}

hv::Fixed ArenaScaler::ScaleFromPercent(uint32_t percent)
{
    // The level's word is unsigned; the product is taken in 64 bits and wraps to 32 as
    // the device's does.
    uint64_t const raw = uint64_t(percent) * 65536u / 100u;
    return hv::Fixed::FromRaw(static_cast<int32_t>(static_cast<uint32_t>(raw)));
}

bool ArenaScaler::HandleAction(uint32_t key, uint32_t value)
{
    if (key == kKeyScale) {
        m_rScale = ScaleFromPercent(value);
        return true;
    }
    return hvfw::Volume::HandleAction(key, value);
}

} // namespace game
