#ifndef GAME_ADVENTURE_TRANSITION_H
#define GAME_ADVENTURE_TRANSITION_H

#include <cstdint>

#include "engine/core/HashString.h"
#include "engine/core/Vector2.h"
#include "src/common/activity/adventure/InteractiveVolume.h"

namespace game {

// A door between two areas of a zone: touched, it walks the heroine into itself; when
// she stops there it asks the scene for the area change.
class Transition : public InteractiveVolume {
    HV_DECLARE_RTTI

public:
    static constexpr char kElementName[] = "Transition";
    static constexpr char kDefaultAnimData[] = "NullAnimation";
    static constexpr uint32_t kKeyType = hv::HashString("type");
    static constexpr uint32_t kKeyArena = hv::HashString("arena");
    static constexpr uint32_t kKeySp = hv::HashString("sp");
    static constexpr uint32_t kKeyWt = hv::HashString("wt");
    static constexpr uint32_t kKeyFd = hv::HashString("fd");
    static constexpr uint32_t kKeySparkles = hv::HashString("sparkles");
    static constexpr uint32_t kDefaultEntry = hv::HashString("Tamsra_0");
    // Door types: entered along the horizontal centre line, or the vertical one.
    static constexpr uint32_t kSideDoor = 0;
    static constexpr uint32_t kTopBottomDoor = 1;
    // Beyond the door's far edge, where a long walk through it ends.
    static constexpr int32_t kOvershoot = 30;

    Transition(hv::ContextPool& pool, hv::TileAnimData* data);
    ~Transition() override;

    bool HandleAction(uint32_t key, uint32_t value) override;
    void OnCollide(hv::RTTIBase* other) override;
    void OnTouch(hv::Vector2 point) override;
    void OnHeld(hv::Vector2 point) override;
    void OnRelease(hv::Vector2 point) override;
    void OnReached() override;
    // Rubbing a door does nothing.
    void OnRub() override;

    // Where the heroine (at her position now) walks to pass through the door.
    hv::Vector2 GetMyWalktoPoint();
    // The same for a heroine standing at p whose "_bounds" rectangle is halfHeight x 2 high.
    hv::Vector2 WalktoPointFrom(hv::Vector2 const& p, hv::Fixed halfHeight) const;

    uint32_t GetType() const { return m_uType; }
    uint32_t GetArena() const { return m_uArena; }
    uint32_t GetEntry() const { return m_uEntry; }
    uint32_t GetWalkSide() const { return m_uWalkSide; }
    uint32_t GetArrivalFacing() const { return m_uFacing; }

private:
    uint32_t m_uType;
    uint32_t m_uArena;
    uint32_t m_uEntry;
    uint32_t m_uWalkSide;
    uint32_t m_uFacing;
};

} // namespace game

#endif
