#ifndef HVFW_APP_SCENE_H
#define HVFW_APP_SCENE_H

#include <cstdint>

#include "engine/agents/ContextPoolOwner.h"
#include "engine/core/EventSource.h"
#include "engine/core/TypeInfo.h"

namespace hv {

struct AgentContext;
struct AnimationContext;
struct PhysicsContext;
class Window;

// The base of every scene. Scenes show themselves through views (windows); the scene
// manager opens and closes view 0. Agents reach their scene's services through the
// context pool, which a scene without agents does not have.
class Scene : public RTTIBase, public EventSource<Scene>, public ContextPoolOwner {
    HV_DECLARE_RTTI

public:
    Scene();
    virtual ~Scene();

    virtual void Update(uint32_t dt);
    virtual void Enter();
    virtual void Leave();
    virtual void Play();
    virtual void Pause() { m_bPaused = 1; }
    virtual void Resume() { m_bPaused = 0; }
    virtual bool IsPaused() { return m_bPaused != 0; }
    virtual void LockInput() { m_bInputLocked = 1; }
    virtual void UnlockInput() { m_bInputLocked = 0; }
    virtual bool IsInputLocked() { return m_bInputLocked != 0; }
    virtual AgentContext* GetAgentContext() { return nullptr; }
    virtual AnimationContext* GetAnimationContext() { return nullptr; }
    virtual PhysicsContext* GetPhysicsContext() { return nullptr; }
    ContextPool* GetContextPool() override { return nullptr; }
    virtual uint32_t GetNumViews() = 0;
    virtual Window* GetView(uint32_t index) = 0;

protected:
    uint8_t m_bPaused;
    uint8_t m_bInputLocked;

private:
    Scene(Scene const&) = delete;
    Scene& operator=(Scene const&) = delete;
};

} // namespace hv

#endif
