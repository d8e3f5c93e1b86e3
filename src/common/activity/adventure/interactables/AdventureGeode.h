#ifndef GAME_ADVENTURE_INTERACTABLES_ADVENTUREGEODE_H
#define GAME_ADVENTURE_INTERACTABLES_ADVENTUREGEODE_H

#include <cstdint>
#include <string>

#include "engine/core/HashString.h"
#include "src/common/activity/adventure/AdventureAgentFactory.h"
#include "src/common/activity/adventure/AdventureCharacter.h"

namespace game {

// A geode that breaks open under taps: three hits crack and break it, the fourth puts
// a magic stone into the satchel and shows the opened geode; later taps do nothing.
// A satchel with no room keeps the stone in the geode for a later tap.
class AdventureGeode : public AdventureCharacter {
    HV_DECLARE_RTTI

public:
    static constexpr char kElementName[] = "Geode";
    static constexpr char kDefaultAnimData[] = "InteractivesZone1";
    static constexpr uint32_t kKeyType = hv::HashString("type");
    static constexpr int16_t kHitPoints = 3;

    AdventureGeode(hv::ContextPool& pool, hv::TileAnimData* data);
    ~AdventureGeode() override;

    void Init() override;
    void Update(uint32_t dt) override;
    bool HandleAction(uint32_t key, uint32_t value) override;
    void AddToPhysicsEngine() override;
    void RemoveFromPhysicsEngine() override;
    void OnCollide(hv::RTTIBase* other) override;
    void OnTouch(hv::Vector2 point) override;
    void OnHeld(hv::Vector2 point) override;
    void OnRub() override;

    // One hit point less, and the crack or break it shows.
    void Damage();

    uint32_t GetType() const { return m_uType; }
    int16_t GetHitPoints() const { return m_iHitPoints; }
    bool IsStoneGiven() const { return m_bStoneGiven != 0; }
    std::string SequenceName(char const* suffix) const;

private:
    uint32_t m_uType;
    int16_t m_iHitPoints;
    uint8_t m_bStoneGiven;
};

class AdventureGeodeFactory : public AdventureAgentFactory::Of<AdventureGeode> {};

} // namespace game

#endif
