#ifndef HVFW_WORLD_ARENA_H
#define HVFW_WORLD_ARENA_H

#include "engine/agents/Action.h"
#include "engine/agents/ActionList.h"
#include "engine/agents/Agent.h"
#include "engine/agents/AgentContainer.h"
#include "engine/agents/AgentEntry.h"
#include "engine/agents/KeyValuePair.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace hvfw {

class WorldScene;

// One area of a level with its own bounds and placed agents. The parsed
// records stay while the agents come and go: Load creates them through the
// scene's factories into the arena's own container, Unload destroys them. An
// arena is an agent itself, updated by the scene's agent engine.
class Arena : public hv::Agent, public hv::AgentContainer {
    HV_DECLARE_RTTI

public:
    static constexpr uint32_t kCapacity = 75;

    // Reads an arena body from the stream; IsRead tells whether it was whole. what names
    // the arena in complaints about the body ("Arena of area 3").
    Arena(WorldScene& scene, std::istream& in, std::string const& what = "Arena");
    ~Arena() override;

    // Reads the body: name and number (dropped), edges, counts, entries,
    // action lists, actions. Counts are checked against what the text holds
    // and against each other; false, with a diagnostic, for a body that is
    // cut short or inconsistent (the arena is then left empty).
    bool Initialise(WorldScene& scene, std::istream& in, std::string const& what = "Arena");
    bool IsRead() const { return m_bRead; }

    // Creates the agents once while unloaded.
    void Load();
    // Destroys the agents; the records stay, so the arena can load again.
    void Unload();

    void Update(uint32_t dt) override;
    void OnChildDestroyed(hv::Agent* child) override;
    void OnEventOccurred(hv::Agent* source, hv::EventData const* data) override;
    // An agent that leaves (removed or destroyed) also leaves its entry's slot.
    void DoRemoveAgent(hv::Agent* agent) override;
    virtual void PrePhysics();
    virtual void PostPhysics();

    // True while no arena guard is among the agents.
    bool CheckDone();
    // Each action goes to the agent made from the entry at its index. An entry
    // whose agent was never made (no factory) or is gone, or an index past the
    // entries, skips the action with a diagnostic.
    void Execute(hv::ActionList& list);
    // The agent made from entry i while it is in this arena, or null.
    hv::Agent* GetEntryAgent(uint32_t i) const { return i < m_Slots.size() ? m_Slots[i] : nullptr; }
    // Where the spawn point with this id stands (id 0: the first spawn point);
    // the origin when there is none.
    hv::Vector3 GetSpawnPos(uint32_t id);
    void AddExternalAgent(hv::Agent* agent) { AddAgent(agent); }
    void RemoveExternalAgent(hv::Agent* agent) { RemoveAgent(agent); }
    void DrawDebugHandles();

    int32_t GetLeft() const { return m_iLeft; }
    int32_t GetRight() const { return m_iRight; }
    int32_t GetTop() const { return m_iTop; }
    int32_t GetBottom() const { return m_iBottom; }
    int32_t GetArenaIndex() const { return m_iIndex; }
    void SetArenaIndex(int32_t index) { m_iIndex = index; }
    bool IsLoaded() const { return m_bLoaded != 0; }
    bool IsDone() const { return m_bDone != 0; }
    uint32_t GetNumEntries() const { return static_cast<uint32_t>(m_Entries.size()); }
    hv::AgentEntry const& GetEntry(uint32_t i) const { return m_Entries[i]; }
    std::vector<hv::KeyValuePair> const& GetAttributes() const { return m_Attributes; }
    uint32_t GetNumActionLists() const { return static_cast<uint32_t>(m_ActionLists.size()); }
    hv::ActionList& GetActionList(uint32_t i) { return m_ActionLists[i]; }
    WorldScene* GetScene() const { return m_pScene; }

private:
    void Clear();
    // Physics hooks of every enabled entity, with requests queued meanwhile.
    void ForEachLiveEntity(bool before);

    int32_t m_iLeft;
    int32_t m_iRight;
    int32_t m_iTop;
    int32_t m_iBottom;
    int32_t m_iIndex;
    std::vector<hv::KeyValuePair> m_Attributes;
    std::vector<hv::AgentEntry> m_Entries;
    std::vector<hv::ActionList> m_ActionLists;
    std::vector<hv::Action> m_Actions;
    // One per entry while loaded: the agent made from it, or null when none was
    // made or it has left. Actions name entries, and an agent that is missing
    // must not shift the others' positions.
    std::vector<hv::Agent*> m_Slots;
    WorldScene* m_pScene;
    uint8_t m_bLoaded;
    uint8_t m_bDone;
    bool m_bRead;
};

} // namespace hvfw

#endif
