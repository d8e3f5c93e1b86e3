#ifndef GAME_ADVENTURE_INTERACTABLES_ADVENTUREBUSH_H
#define GAME_ADVENTURE_INTERACTABLES_ADVENTUREBUSH_H

#include <cstdint>
#include <string>

#include "engine/core/HashString.h"
#include "framework/sequencer/Sequencer.h"
#include "src/common/activity/adventure/AdventureAgentFactory.h"
#include "src/common/activity/adventure/AdventureCharacter.h"

namespace game {

// A bush that shakes once per rub, on a script of its own, then holds its idle frame.
// It tells nobody: the rub detection and the failed-rub report are the character's.
// Its update runs only its own script (the character's windows never close).
class AdventureBush : public AdventureCharacter {
    HV_DECLARE_RTTI

public:
    static constexpr char kElementName[] = "Bush";
    static constexpr char kDefaultAnimData[] = "InteractivesZone1";
    static constexpr uint32_t kKeyType = hv::HashString("type");
    // The id of the shake's wait step: a rub while one is queued is ignored.
    static constexpr uint32_t kShakeWaitId = 1;

    AdventureBush(hv::ContextPool& pool, hv::TileAnimData* data);
    ~AdventureBush() override;

    void Init() override;
    void Update(uint32_t dt) override;
    bool HandleAction(uint32_t key, uint32_t value) override;
    void AddToPhysicsEngine() override;
    void RemoveFromPhysicsEngine() override;
    void OnCollide(hv::RTTIBase* other) override;
    void OnTouch(hv::Vector2 point) override;
    void OnHeld(hv::Vector2 point) override;
    void OnRub() override;

    uint32_t GetType() const { return m_uType; }
    hvfw::Sequencer& GetSequencer() { return m_Sequencer; }
    // "Bush" + type + suffix.
    std::string SequenceName(char const* suffix) const;

private:
    uint32_t m_uType;
    hvfw::Sequencer m_Sequencer;
    // The body's loop flag before the shake, put back after it.
    bool m_bLoopBeforeShake;
};

class AdventureBushFactory : public AdventureAgentFactory::Of<AdventureBush> {};

} // namespace game

#endif
