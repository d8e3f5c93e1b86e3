#ifndef TESTS_SUPPORT_MODULES_SANDBOX_SANDBOXGADGETS_H
#define TESTS_SUPPORT_MODULES_SANDBOX_SANDBOXGADGETS_H

#include <cstdint>
#include <memory>

#include "engine/core/EventListener.h"
#include "framework/extras/CommandManager.h"
#include "framework/extras/TimerAgent.h"
#include "framework/extras/TriggerVolumes.h"

namespace hv {
class AgentFactoryManager;
class CollisionPoolMap;
struct ContextPool;
} // namespace hv

namespace sandbox {

// Commands the sandbox queues from the pad: the left shoulder queues "lamp off" then
// "report", handled one a frame.
class SandboxCommands : public hvfw::CommandManager {
public:
    enum : uint32_t { kLampOff = 1, kReport = 2 };
    explicit SandboxCommands(bool& lamp) : m_rLamp(lamp) {}
    bool HandleCommand(uint32_t command) override;

private:
    bool& m_rLamp;
};

// The room's small level agents: the "Sound", "VolumeTrigger" and "Widget" entries
// of the level, a widget made here that lights a lamp when the hero walks into it,
// and a timer that rings a bell every two seconds.
class SandboxGadgets : public hv::EventListener<hvfw::Widget> {
public:
    SandboxGadgets();
    ~SandboxGadgets();

    void SetupPhysics(hv::CollisionPoolMap& pools);
    void RegisterFactories(hv::AgentFactoryManager& factories);
    void Start(hv::ContextPool& pool);
    // Before the scene is torn down: the widget leaves the physics world.
    void Stop();
    void Update(uint32_t dt);
    // In the room's world coordinates: the lamp above the widget.
    void Draw() const;
    void OnEventOccurred(hvfw::Widget* widget, hv::EventData const* data) override;

    bool IsLampOn() const { return m_bLamp; }

private:
    static void Ring(void* context, uint32_t id);

    bool m_bLamp;
    std::unique_ptr<hvfw::Widget> m_pWidget;
    std::unique_ptr<hvfw::TimerAgent> m_pBell;
    SandboxCommands m_Commands;
    uint32_t m_uRings;
};

} // namespace sandbox

#endif
