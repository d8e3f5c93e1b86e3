#ifndef HVFW_EXTRAS_TRIGGERVOLUMES_H
#define HVFW_EXTRAS_TRIGGERVOLUMES_H

// Volumes that titles build triggers on: one that names a level path, a trigger with
// listeners that knows where it was made, and a widget that reports every contact.
#include <cstdint>
#include <string>

#include "engine/agents/AgentFactory.h"
#include "engine/core/EventData.h"
#include "engine/core/EventSource.h"
#include "framework/world/Volume.h"

namespace hvfw {

class Arena;
class WorldScene;
class Widget;

// A volume whose toucher may ask it for a level path. Nothing here fills the path or
// its type: a title relates them to the path id.
class PathTrigger : public Volume {
public:
    static const hv::TypeInfo typeInfo;
    static constexpr uint32_t kKeyPathId = 0x143d743fu; // "pathId"
    static constexpr uint32_t kNoPath = 0xFFFFFFFFu;

    explicit PathTrigger(hv::ContextPool& pool);
    ~PathTrigger() override;

    hv::TypeInfo const* GetTypeInfo() const override;
    bool HandleAction(uint32_t key, uint32_t value) override;
    void OnCollision(hv::CollisionInfo const& info) override;
    virtual uint32_t GetPathType() const;
    virtual void const* GetPath();

    uint32_t GetPathId() const { return m_uPathId; }

protected:
    void const* m_pPath;
    uint32_t m_uPathId;
    uint32_t m_uPathType;
};

// A trigger volume placed by levels ("VolumeTrigger"). It takes no attributes at all
// and reacts to nothing: a title's derived trigger gives it behaviour.
class VolumeTrigger : public Volume, public hv::EventSource<VolumeTrigger> {
public:
    static const hv::TypeInfo typeInfo;

    // Defaults a derived trigger's script starts from; nothing here reads them.
    struct ScriptState {
        bool m_bFlags[5];
        uint32_t m_uTargets[3];
        uint32_t m_uCount;
        bool m_bFlag;
        uint32_t m_uWords[4];
    };

    VolumeTrigger(hv::ContextPool& pool, WorldScene* scene, Arena* arena);
    ~VolumeTrigger() override;

    hv::TypeInfo const* GetTypeInfo() const override;
    void Update(uint32_t dt) override;
    // False for every key, its bases' included: a level cannot size, move or disable it.
    bool HandleAction(uint32_t key, uint32_t value) override;
    void OnCollision(hv::CollisionInfo const& info) override;
    void ParseScript(std::string const& script);

    WorldScene* GetScene() const { return m_pScene; }
    Arena* GetArena() const { return m_pArena; }
    ScriptState const& GetScriptState() const { return m_Script; }

private:
    WorldScene* m_pScene;
    Arena* m_pArena;
    ScriptState m_Script;
};

class VolumeTriggerFactory : public hv::AgentFactory {
public:
    static constexpr uint32_t kElementTypeId = 0x8f023bd1u;

    // The entry's scene is kept only when it is a world scene.
    hv::Agent* CreateAgent(hv::AgentEntry* entry, hv::AgentStyle const* style,
                           hv::AttributeList const& attributes) override;
    uint32_t GetElementTypeId() const override { return kElementTypeId; }
};

// What a widget hands its listeners: event id 1, the value, the sender and its state
// word at the time.
struct WidgetEventData : hv::EventData {
    Widget* m_pWidget;
    uint32_t m_uState;
};

// A volume that tells its listeners of every contact its hull reports, whatever
// touched it. Derived widgets keep their own state word, copied into each event.
class Widget : public Volume, public hv::EventSource<Widget> {
public:
    static constexpr uint32_t kEventCollision = 1;

    explicit Widget(hv::ContextPool& pool);
    ~Widget() override;

    void Update(uint32_t dt) override;
    void OnCollision(hv::CollisionInfo const& info) override;

    uint32_t GetState() const { return m_uState; }
    WidgetEventData const& GetEvent() const { return m_Event; }

protected:
    WidgetEventData m_Event;
    uint32_t m_uState;
};

// Levels may name "Widget" entries; they make no agent (widgets are built in code).
class WidgetFactory : public hv::AgentFactory {
public:
    static constexpr uint32_t kElementTypeId = 0xda7479e9u;

    hv::Agent* CreateAgent(hv::AgentEntry* entry, hv::AgentStyle const* style,
                           hv::AttributeList const& attributes) override;
    uint32_t GetElementTypeId() const override { return kElementTypeId; }
};

} // namespace hvfw

#endif
