#ifndef HV_AGENTS_AGENT_H
#define HV_AGENTS_AGENT_H

#include "engine/core/EventSource.h"
#include "engine/core/NoCopy.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/Watchable.h"

#include <cstdint>

namespace hv {

struct ContextPool;

// Base of everything a scene places, updates and destroys. An agent is live
// while it is both enabled and initialised; EnableImpl/DisableImpl run on the
// transitions into and out of that condition. A script step that may outlive the
// agent (its area can go while the step waits) holds it through a Watch.
class Agent : public RTTIBase, public EventSource<Agent>, public NoCopy, public Watchable {
public:
    static const TypeInfo typeInfo;

    // Attribute keys the base understands.
    static constexpr uint32_t kKeyIndex = 0x0fa9159du;  // "index"
    static constexpr uint32_t kKeyEnable = 0xfb7573acu; // "enable"
    static constexpr uint32_t kKeyId = 0x00597832u;     // "id"
    static constexpr uint32_t kNone = 0xFFFFFFFFu;

    // The pool must outlive the agent.
    explicit Agent(ContextPool& pool);

    TypeInfo const* GetTypeInfo() const override;
    // Switches the agent off and frees its listener list without telling anybody.
    ~Agent() override;

    virtual void Init();
    virtual void Deinit();
    virtual void Update(uint32_t dt) = 0;
    virtual void Enable(bool on);
    virtual uint32_t GetName() const;
    virtual uint32_t GetIndex() const;
    virtual void SetIndex(uint32_t index);
    virtual bool IsInitialised() const;
    virtual bool IsEnabled() const;
    virtual bool IsValid() const;
    virtual void PrepareForUnload();
    // Ends the agent's life through its parent or the scene's agent engine;
    // a second call does nothing.
    virtual void Destroy();
    virtual void SetParent(Agent* parent);
    virtual Agent* GetParent() const;
    virtual void OnChildDestroyed(Agent* child);
    // True when the key was understood. Derived classes test their own keys
    // first and pass the rest to their base.
    virtual bool HandleAction(uint32_t key, uint32_t value);

    ContextPool& GetContextPool() const { return m_rPool; }
    uint32_t GetRun() const { return m_uRun; }

protected:
    virtual void EnableImpl();
    virtual void DisableImpl();

    void SetRun(uint32_t run) { m_uRun = run; }

private:
    ContextPool& m_rPool;
    uint32_t m_uName;
    uint32_t m_uIndex;
    uint32_t m_uRun;
    bool m_bEnabled;
    bool m_bInitialised;
    bool m_bValid;
    Agent* m_pParent;
};

} // namespace hv

#endif
