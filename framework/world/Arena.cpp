/*
 * Parses one arena body from a text stream into records that outlive its agents: entries, their
 * attributes, action lists and the actions those lists point into. Load turns each entry into an
 * agent through the scene's factories and records it in a per-entry slot. Unload destroys the
 * agents and keeps the records for the next Load. Execute sends each action to the agent in the
 * slot its target names, so slots keep entry positions even when agents are missing. Update runs
 * the container and latches the done flag, and the destructor unloads before telling the scene to
 * forget the arena.
 */
#include "framework/world/Arena.h"

#include "engine/agents/AgentFactoryManager.h"
#include "engine/agents/AttributeList.h"
#include "engine/agents/ContextPool.h"
#include "engine/agents/Entity.h"
#include "engine/core/StreamName.h"
#include "engine/display/Camera.h"
#include "engine/display/DebugOverlay.h"
#include "engine/physics/Character.h"
#include "engine/platform/Debug_pf.h"
#include "framework/world/ArenaGuard.h"
#include "framework/world/SpawnPoint.h"
#include "framework/world/WorldScene.h"

#include <string>

HV_DEFINE_RTTI(hvfw::Arena, "Arena", hv::Agent)

namespace hvfw {

Arena::Arena(WorldScene& scene, std::istream& in, std::string const& what)
    : hv::Agent(*scene.GetContextPool()),
      hv::AgentContainer(this, kCapacity),
      m_iLeft(0),
      m_iRight(0),
      m_iTop(0),
      m_iBottom(0),
      m_iIndex(-1),
      m_pScene(&scene),
      m_bLoaded(0),
      m_bDone(0),
      m_bRead(false)
{
    // A failed read leaves the arena empty and shows only through IsRead; the constructor itself
    // reports nothing.
    m_bRead = Initialise(scene, in, what);
}

Arena::~Arena()
{
    // Unload does nothing for an arena that is not loaded; otherwise the agents are gone before
    // the scene drops the arena.
    Unload();
    if (m_pScene != nullptr)
        m_pScene->ForgetArena(this);
}

void Arena::Clear()
{
    m_Attributes.clear();
    m_Entries.clear();
    m_ActionLists.clear();
    m_Actions.clear();
}

bool Arena::Initialise(WorldScene& scene, std::istream& in, std::string const& what)
{
    // Old records go first, so a second read on the same arena never adds to what an earlier read
    // left.
    Clear();
    std::string name;
    uint32_t unused = 0;
    int32_t left = 0, right = 0, top = 0, bottom = 0;
    uint32_t entryCount = 0, attributeTotal = 0, listCount = 0, actionTotal = 0;
    if (!(in >> name >> unused >> left >> right >> top >> bottom >> entryCount >> attributeTotal >> listCount >>
          actionTotal)) {
        hv::StreamName::Diagnostic(in, "%s: head unreadable", what.c_str());
        return false;
    }
    m_iLeft = left;
    m_iRight = right;
    m_iTop = top;
    m_iBottom = bottom;

    // Nothing is reserved from the counts: a damaged file could name billions.
    // Each record is read as it comes, and the first that is missing ends the body.
    for (uint32_t i = 0; i < entryCount; ++i) {
        hv::AgentEntry entry;
        if (!entry.Read(in, m_Attributes)) {
            hv::StreamName::Diagnostic(in, "%s: entry %u of %u unreadable", what.c_str(), i, entryCount);
            Clear();
            return false;
        }
        entry.m_pScene = &scene;
        entry.m_pContainer = this;
        m_Entries.push_back(entry);
    }
    // Only more attributes than the stated total fails; entries holding fewer than the total are
    // accepted.
    if (m_Attributes.size() > attributeTotal) {
        hv::StreamName::Diagnostic(in, "%s: entries hold %zu attributes, the total says %u", what.c_str(),
                                   m_Attributes.size(), attributeTotal);
        Clear();
        return false;
    }

    std::vector<uint32_t> listSizes;
    // Summed in 64 bits, so many large list sizes cannot wrap around and slip under the 32-bit
    // total.
    uint64_t listed = 0;
    for (uint32_t i = 0; i < listCount; ++i) {
        uint32_t size = 0;
        if (!(in >> size)) {
            hv::StreamName::Diagnostic(in, "%s: action list %u of %u unreadable", what.c_str(), i, listCount);
            Clear();
            return false;
        }
        listSizes.push_back(size);
        listed += size;
    }
    // Only the sizes are compared; actions beyond what the lists cover are still read and kept.
    if (listed > actionTotal) {
        hv::StreamName::Diagnostic(in, "%s: action lists take %llu actions, the total says %u", what.c_str(),
                                   static_cast<unsigned long long>(listed), actionTotal);
        Clear();
        return false;
    }
    for (uint32_t i = 0; i < actionTotal; ++i) {
        uint32_t target = 0, key = 0;
        int32_t value = 0;
        if (!(in >> target >> key >> value)) {
            hv::StreamName::Diagnostic(in, "%s: action %u of %u unreadable", what.c_str(), i, actionTotal);
            Clear();
            return false;
        }
        m_Actions.push_back(hv::Action{ target, key, value });
    }

    // The actions are all read, so the lists can point into them.
    hv::AgentContext* context = scene.GetContextPool()->m_pAgentContext;
    size_t first = 0;
    for (uint32_t size : listSizes) {
        // Lists hold pointers into m_Actions, so no action may be pushed after this loop, or a
        // reallocation would leave them dangling. Example: sizes 2, 0, 3 point at m_Actions[0], at
        // nothing, and at m_Actions[2].
        m_ActionLists.emplace_back(context, size, size > 0 ? &m_Actions[first] : nullptr);
        first += size;
    }
    return true;
}

void Arena::Load()
{
    if (m_bLoaded != 0)
        return;
    // Set before any agent is made, so a Load reached again while agents are being created returns
    // at once.
    m_bLoaded = 1;
    // Requests the new agents make while they initialise wait for the end.
    SetUpdating(true);
    // One null slot per entry; a null agent from the factory leaves its slot null.
    m_Slots.assign(m_Entries.size(), nullptr);
    size_t first = 0;
    for (size_t i = 0; i < m_Entries.size(); ++i) {
        hv::AgentEntry& entry = m_Entries[i];
        // Each entry takes the next m_uAttributeCount attributes by a running offset: counts 2, 0,
        // 1 start at 0, 2 and 2.
        hv::AttributeList const attributes(entry.m_uAttributeCount > 0 ? &m_Attributes[first] : nullptr,
                                           entry.m_uAttributeCount);
        first += entry.m_uAttributeCount;
        hv::AgentStyle const* style = m_pScene->FindStyle(entry.m_uStyle);
        hv::Agent* agent = m_pScene->GetAgentFactoryManager().CreateAgent(&entry, style, attributes);
        DoAddAgent(agent);
        m_Slots[i] = agent;
    }
    SetUpdating(false);
    // Runs the requests held back while the updating flag was set.
    ProcessQueues();
}

void Arena::Unload()
{
    if (m_bLoaded == 0)
        return;
    // Cleared first, so Update stops at once and a later Load can build again.
    m_bLoaded = 0;
    DeinitAllAgents();
    // The slots are emptied before destruction, so none keeps pointing at a destroyed agent.
    m_Slots.clear();
    DestroyAllAgents();
}

void Arena::Update(uint32_t dt)
{
    if (m_bLoaded == 0)
        return;
    hv::AgentContainer::Update(dt);
    // Once set, m_bDone stays set; Unload does not clear it.
    if (m_bDone == 0 && CheckDone())
        m_bDone = 1;
}

void Arena::OnChildDestroyed(hv::Agent* /*child*/)
{
}

void Arena::OnEventOccurred(hv::Agent* /*source*/, hv::EventData const* /*data*/)
{
}

void Arena::DoRemoveAgent(hv::Agent* agent)
{
    // The base removal runs first. Then every slot holding the agent is nulled, so Execute and
    // GetEntryAgent treat it as gone instead of using a stale pointer.
    hv::AgentContainer::DoRemoveAgent(agent);
    if (agent == nullptr)
        return;
    for (hv::Agent*& slot : m_Slots)
        if (slot == agent)
            slot = nullptr;
}

void Arena::ForEachLiveEntity(bool before)
{
    if (m_bLoaded == 0)
        return;
    SetUpdating(true);
    std::vector<hv::Agent*>& agents = GetAgents();
    // The hooks run with the updating flag set, as in Load, so requests they make are held back.
    for (size_t i = 0; i < agents.size(); ++i) {
        hv::Entity* entity = hv::dynamic_downcast<hv::Entity>(static_cast<hv::RTTIBase*>(agents[i]));
        if (entity == nullptr || !entity->IsEnabled())
            continue;
        if (before)
            entity->PrePhysics();
        else
            entity->PostPhysics();
    }
    SetUpdating(false);
}

void Arena::PrePhysics()
{
    ForEachLiveEntity(true);
}

void Arena::PostPhysics()
{
    ForEachLiveEntity(false);
}

bool Arena::CheckDone()
{
    ArenaGuard const* guard = ArenaGuard::s_pInstance;
    // With no guard answer installed, an arena counts as done at once.
    if (guard == nullptr)
        return true;
    for (hv::Agent* agent : GetAgents()) {
        if (agent != nullptr && guard->IsGuarding(*agent))
            return false;
    }
    return true;
}

void Arena::Execute(hv::ActionList& list)
{
    for (uint32_t i = 0; i < list.GetCount(); ++i) {
        hv::Action const* action = list.GetAction(i);
        if (action == nullptr)
            continue;
        hv::Agent* agent = GetEntryAgent(action->m_uTarget);
        if (agent == nullptr) {
            // An index inside the slots means the entry's agent was never made or has left. An
            // index past them is out of range, which every index is while unloaded, since the
            // slots are then empty. Example: 3 entries and target 5 prints "names entry 5 of 3".
            if (action->m_uTarget < m_Slots.size())
                hv::AutomationPrintf("Arena %d: action %u names entry %u, which has no agent", m_iIndex, i,
                                     action->m_uTarget);
            else
                hv::AutomationPrintf("Arena %d: action %u names entry %u of %u", m_iIndex, i, action->m_uTarget,
                                     static_cast<uint32_t>(m_Slots.size()));
            continue;
        }
        agent->HandleAction(action->m_uKey, static_cast<uint32_t>(action->m_iValue));
    }
}

hv::Vector3 Arena::GetSpawnPos(uint32_t id)
{
    for (hv::Agent* agent : GetAgents()) {
        SpawnPoint const* spawn = hv::dynamic_downcast<SpawnPoint>(static_cast<hv::RTTIBase const*>(agent));
        // The first spawn point in agent order wins, and id 0 matches any spawn point.
        if (spawn != nullptr && (id == 0 || spawn->GetSpawnId() == id))
            return spawn->GetPosition();
    }
    return hv::Vector3();
}

void Arena::DrawDebugHandles()
{
    hv::DebugOverlay* overlay = hv::DebugOverlay::sm_pInstance;
    if (overlay == nullptr)
        return;
    hv::Vector3 const green(hv::Fixed(0), hv::Fixed(1), hv::Fixed(0));
    for (hv::Agent* agent : GetAgents()) {
        hv::Character* character = hv::dynamic_downcast<hv::Character>(static_cast<hv::RTTIBase*>(agent));
        if (character == nullptr || !character->IsEnabled())
            continue;
        hv::Vector3 position = character->GetPosition();
        overlay->AddString(false, position, hv::Camera::s_pCurrentCamera, green, "0x%lx",
                           static_cast<unsigned long>(reinterpret_cast<uintptr_t>(agent)));
        // The arena index is drawn 15 units below the address label.
        position.y = position.y - hv::Fixed(15);
        overlay->AddString(false, position, hv::Camera::s_pCurrentCamera, green, "%d", m_iIndex);
    }
}

} // namespace hvfw
