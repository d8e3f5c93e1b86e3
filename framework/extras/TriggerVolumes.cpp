/*
 * Defines three volume kinds and two factories. Only Widget acts on contact, by refilling one
 * event and notifying its listeners. PathTrigger only stores a path id, and VolumeTrigger stores
 * the scene and arena it was built in.
 */
#include "framework/extras/TriggerVolumes.h"

#include "engine/agents/AgentEntry.h"
#include "engine/agents/AgentStyle.h"
#include "engine/agents/AttributeList.h"
#include "engine/platform/Debug_pf.h"
#include "framework/world/Arena.h"
#include "framework/world/WorldScene.h"

namespace hvfw {

const hv::TypeInfo PathTrigger::typeInfo("PathTrigger", &Volume::typeInfo);

PathTrigger::PathTrigger(hv::ContextPool& pool)
    : Volume(pool, 0), m_pPath(nullptr), m_uPathId(kNoPath), m_uPathType(0)
{
}

PathTrigger::~PathTrigger() = default;

hv::TypeInfo const* PathTrigger::GetTypeInfo() const
{
    return &typeInfo;
}

bool PathTrigger::HandleAction(uint32_t key, uint32_t value)
{
    // Only "pathId" is handled here; every other key goes to the volume.
    if (key != kKeyPathId)
        return Volume::HandleAction(key, value);
    m_uPathId = value;
    return true;
}

void PathTrigger::OnCollision(hv::CollisionInfo const&) {}

uint32_t PathTrigger::GetPathType() const
{
    return m_uPathType;
}

void const* PathTrigger::GetPath()
{
    // Null unless a derived trigger sets it.
    return m_pPath;
}

const hv::TypeInfo VolumeTrigger::typeInfo("VolumeTrigger", &Volume::typeInfo);

VolumeTrigger::VolumeTrigger(hv::ContextPool& pool, WorldScene* scene, Arena* arena)
    : Volume(pool, 0), m_pScene(scene), m_pArena(arena),
      m_Script{{false, false, false, false, false}, {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu}, 0, false, {0, 0, 0, 0}}
{
}

VolumeTrigger::~VolumeTrigger() = default;

hv::TypeInfo const* VolumeTrigger::GetTypeInfo() const
{
    return &typeInfo;
}

void VolumeTrigger::Update(uint32_t) {}

bool VolumeTrigger::HandleAction(uint32_t, uint32_t)
{
    // The base is never called, so no key reaches the volume.
    return false;
}

void VolumeTrigger::OnCollision(hv::CollisionInfo const&) {}

void VolumeTrigger::ParseScript(std::string const&) {}

hv::Agent* VolumeTriggerFactory::CreateAgent(hv::AgentEntry* entry, hv::AgentStyle const* style,
                                             hv::AttributeList const& attributes)
{
    hv::ContextPool* pool = entry != nullptr ? entry->GetContextPool() : nullptr;
    if (pool == nullptr) {
        hv::AutomationPrintf("VolumeTrigger: the entry has no scene to build on");
        return nullptr;
    }
    // Either cast may give null. An entry whose container is not an arena gives a trigger with no
    // arena and no parent.
    Arena* arena = dynamic_cast<Arena*>(entry->m_pContainer);
    VolumeTrigger* trigger = new VolumeTrigger(*pool, dynamic_cast<WorldScene*>(entry->m_pScene), arena);
    // Setup runs in this order: position, parent, style, attributes, then Init.
    trigger->SetPosition(entry->m_vPosition);
    trigger->SetParent(arena);
    if (style != nullptr)
        style->Apply(trigger);
    attributes.Apply(trigger);
    trigger->Init();
    return trigger;
}

Widget::Widget(hv::ContextPool& pool) : Volume(pool, 0), m_Event{{0, 0}, this, 0}, m_uState(0) {}

Widget::~Widget() = default;

void Widget::Update(uint32_t) {}

void Widget::OnCollision(hv::CollisionInfo const&)
{
    // The same event object is refilled on every contact, so a listener that keeps a reference
    // sees it change at the next contact.
    m_Event.m_uEventId = kEventCollision;
    m_Event.m_uState = m_uState;
    m_Event.m_pWidget = this;
    hv::EventSource<Widget>::NotifyListeners(this, m_Event);
}

hv::Agent* WidgetFactory::CreateAgent(hv::AgentEntry*, hv::AgentStyle const*, hv::AttributeList const&)
{
    // Every entry yields null.
    return nullptr;
}

} // namespace hvfw
