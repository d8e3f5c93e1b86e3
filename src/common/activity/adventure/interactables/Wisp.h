#ifndef GAME_ADVENTURE_INTERACTABLES_WISP_H
#define GAME_ADVENTURE_INTERACTABLES_WISP_H

#include <cstdint>
#include <string>

#include "engine/agents/StateBase.h"
#include "engine/agents/StateMachine.h"
#include "engine/core/HashString.h"
#include "framework/sequencer/Sequencer.h"
#include "src/common/activity/adventure/AdventureAgentFactory.h"
#include "src/common/activity/adventure/AdventureInteractable.h"

namespace hv {
class StreamingSound;
}

namespace game {

class AdventureScene;

struct WispSfx {
    static char const* const AppearingSfx;
    static char const* const VanishingSfx;
};

// A floating light: Idle -> Vanishing -> Invisible -> Appearing -> Idle. It vanishes when
// the heroine walks through it (a sensor wisp, with a collect sound, once); an invisible
// wisp comes back on its own while the wisp hunt (quest 5) has begun and has not yet
// counted it. The quests make wisps appear and vanish and switch their states.
class Wisp : public AdventureInteractable {
    HV_DECLARE_RTTI

public:
    static constexpr char kElementName[] = "Wisp";
    static constexpr char kDefaultAnimData[] = "Wisps";
    static constexpr uint32_t kKeyType = hv::HashString("type");
    static constexpr uint32_t kKeyQuest = hv::HashString("quest");
    static constexpr uint32_t kKeySensor = hv::HashString("sensor");
    static constexpr uint32_t kIdle = hv::HashString("Idle");
    static constexpr uint32_t kVanishing = hv::HashString("Vanishing");
    static constexpr uint32_t kInvisible = hv::HashString("Invisible");
    static constexpr uint32_t kAppearing = hv::HashString("Appearing");
    // The wisp hunt's wisps are numbered 0 to 19.
    static constexpr int kHuntWisps = 20;
    static constexpr uint32_t kSoundCategory = 5;
    static constexpr uint32_t kFadeMs = 3000;
    static constexpr char kRubSound[] = "SFX_WispRub";

    Wisp(hv::ContextPool& pool, hv::TileAnimData* data);
    ~Wisp() override;

    void Init() override;
    void Update(uint32_t dt) override;
    bool HandleAction(uint32_t key, uint32_t value) override;
    void AddToPhysicsEngine() override;
    void RemoveFromPhysicsEngine() override;
    bool IsWithinLogicalRigExtents(hv::Vector2 const& point) override;

    uint32_t GetType() const { return m_uType; }
    bool IsForQuest() const { return m_bForQuest != 0; }
    uint32_t GetState() const;
    void SetState(uint32_t id);
    void MakeAppear();
    void MakeVanish();

    bool HasSensor() const { return m_bHasSensor != 0; }
    bool IsSensorArmed() const { return m_bSensorArmed != 0; }
    uint32_t GetSensorAxis() const { return m_uSensorAxis; }
    std::string const& GetVanishSound() const { return m_sVanishSound; }
    void SetVanishSound(std::string const& name) { m_sVanishSound = name; }
    // What the wisp plays when the heroine walks into it, armed or not (zone 3 sets the rub's).
    std::string const& GetCollectSound() const { return m_sCollectSound; }
    void SetCollectSound(std::string const& name) { m_sCollectSound = m_sWalkThroughSound = name; }
    // "Wisp" + type + suffix.
    uint32_t SequenceHash(char const* suffix) const;
    // Whether the index is one of the hunt's twenty; one outside them is told once per wisp.
    bool IsHuntWisp();
    // The current frame's collision rectangle overlaps the heroine's.
    bool OverlapsHeroine();
    hv::StateMachine& GetStateMachine() { return m_StateMachine; }

    // The two sounds all wisps share (the appearance and the stylus's), made on first
    // use; they go when the last wisp goes.
    static hv::StreamingSound& SharedSound(char const* name);

private:
    hv::StateMachine m_StateMachine;
    uint32_t m_uType;
    uint8_t m_bForQuest;
    uint32_t m_uSensorAxis;
    uint8_t m_bHasSensor;
    uint8_t m_bSensorArmed;
    uint8_t m_bIndexReported;
    std::string m_sVanishSound;
    std::string m_sCollectSound;
    std::string m_sStylusSound;
    std::string m_sWalkThroughSound;
};

// The wisp's states reach their wisp through the owner's type record.
class WispState : public hv::StateBase {
    HV_DECLARE_RTTI

    WispState(Wisp& wisp, uint32_t id);
    ~WispState() override;

    void OnEnter() override;
    void OnExit() override;
    void OnUpdate(uint32_t dt) override;

protected:
    Wisp* GetWisp() const { return GetContext<Wisp>(); }
};

class WispIdleState : public WispState {
    HV_DECLARE_RTTI

    explicit WispIdleState(Wisp& wisp);
    void OnEnter() override;
};

class WispVanishingState : public WispState {
    HV_DECLARE_RTTI

    explicit WispVanishingState(Wisp& wisp);
    void OnEnter() override;
    void OnUpdate(uint32_t dt) override;
};

class WispInvisibleState : public WispState {
    HV_DECLARE_RTTI

    explicit WispInvisibleState(Wisp& wisp);
    void OnEnter() override;
};

// Leaving it does not empty its script: an unfinished fade runs on at the next appearance.
class WispAppearingState : public WispState {
    HV_DECLARE_RTTI

    explicit WispAppearingState(Wisp& wisp);
    ~WispAppearingState() override;
    void OnEnter() override;
    void OnUpdate(uint32_t dt) override;
    hvfw::Sequencer& GetSequencer() { return m_Sequencer; }

private:
    hvfw::Sequencer m_Sequencer;
};

class WispFactory : public AdventureAgentFactory::Of<Wisp> {};

} // namespace game

#endif
