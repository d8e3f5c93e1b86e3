#ifndef GAME_ADVENTURE_ARENASCALER_H
#define GAME_ADVENTURE_ARENASCALER_H

#include <cstdint>

#include "engine/core/FixedPoint.h"
#include "engine/core/HashString.h"
#include "framework/world/Volume.h"

namespace game {

// A scale line of an area: the heroine's size at the marker's height. An area holds
// two, "topscaler" and "bottomscaler"; the scene draws a straight line through them.
// A marker only: it never joins the physics engine.
class ArenaScaler : public hvfw::Volume {
public:
    static const hv::TypeInfo typeInfo;

    static constexpr uint32_t kKeyScale = hv::HashString("scale");

    explicit ArenaScaler(hv::ContextPool& pool);
    ~ArenaScaler() override;

    hv::TypeInfo const* GetTypeInfo() const override;
    void Init() override;
    void Deinit() override;
    // "scale" in percent, kept as value / 100 rounded toward zero (80 gives 52428).
    bool HandleAction(uint32_t key, uint32_t value) override;

    hv::Fixed GetScale() const { return m_rScale; }
    // The percentage as the scaler keeps it.
    static hv::Fixed ScaleFromPercent(uint32_t percent);

private:
    hv::Fixed m_rScale;
};

} // namespace game

#endif
