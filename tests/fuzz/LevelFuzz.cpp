// Level texts end to end: the loader splits the text into elements, and a small scene
// reads them as a world scene does: "Path" elements into paths, arenas into entries with
// their attribute lists, and reference points built from those entries. Promises:
// - a path either reads whole (lengths from 0, never falling) or is left empty; a read
//   path written again by the writer reads back the same, and follows safely anywhere;
// - an entry either reads whole or leaves the entry and the pairs as they were; a read
//   entry written again reads back the same;
// - each reference point stands where its entry says, named by its entry's last "id".
#include <algorithm>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/agents/AgentContainer.h"
#include "engine/agents/AgentContext.h"
#include "engine/agents/AgentEngine.h"
#include "engine/agents/AgentEntry.h"
#include "engine/agents/AgentFactoryManager.h"
#include "engine/agents/AttributeList.h"
#include "engine/agents/ContextPool.h"
#include "engine/agents/ContextPoolOwner.h"
#include "engine/agents/LevelLoader.h"
#include "engine/agents/LevelLoaderCallback.h"
#include "engine/agents/RefPoint.h"
#include "engine/agents/RefPointFactory.h"
#include "engine/core/Path.h"
#include "tests/fuzz/FuzzDevice.h"
#include "tests/support/content/LevelWriter.h"

namespace {

using content::LevelWriter;
using fuzz::Require;

// Whole units back from 16.16: what the writer must write to read the value again.
int32_t Whole(hv::Fixed f)
{
    // An arithmetic shift drops the fraction and rounds toward minus infinity: raw 0x18000 (1.5)
    // gives 1, and raw -0x8000 (-0.5) gives -1.
    return f.GetRaw() >> 16;
}

// For a refused read, the path must be wholly empty and interpolate to the zero vector at any
// parameter. For an accepted read, each point is written back in whole units, parsed into a fresh
// path and compared point by point. Triggers are compared by count only. The path is then followed
// at a few parameters purely to exercise the code, and the results are not checked.
void CheckPath(hv::Path& path, bool read, int32_t probe)
{
    if (!read) {
        Require(path.IsEmpty() && path.GetTriggers().empty() && path.GetArcLength() == hv::Fixed());
        Require(path.Interpolate(hv::Fixed::FromRaw(probe)) == hv::Vector2());
        return;
    }
    // The first point must start the length count at zero.
    Require(!path.IsEmpty() && path.GetPoint(0).m_rLength == hv::Fixed());
    content::LevelPath again;
    for (uint32_t i = 0; i < path.GetNumPoints(); ++i) {
        hv::Path::SplinePoint const& p = path.GetPoint(i);
        // Cumulative lengths may stay equal between points but never fall.
        Require(i == 0 || path.GetPoint(i - 1).m_rLength <= p.m_rLength);
        again.points.push_back({Whole(p.m_vPosition.x), Whole(p.m_vPosition.y), Whole(p.m_vDirection.x),
                                Whole(p.m_vDirection.y), Whole(p.m_rValue), Whole(p.m_rLength)});
    }
    // Each trigger keeps its id, and its parameter goes back in whole units like every other
    // value.
    for (hv::Path::TriggerPoint const& t : path.GetTriggers())
        again.triggers.push_back({Whole(t.m_rParameter), t.m_uId});
    std::istringstream text(LevelWriter::PathText(again));
    hv::Path copy;
    Require(copy.Initialise(text) && copy.GetNumPoints() == path.GetNumPoints());
    for (uint32_t i = 0; i < path.GetNumPoints(); ++i) {
        hv::Path::SplinePoint const& a = path.GetPoint(i);
        hv::Path::SplinePoint const& b = copy.GetPoint(i);
        Require(a.m_vPosition == b.m_vPosition && a.m_vDirection == b.m_vDirection && a.m_rValue == b.m_rValue &&
                a.m_rLength == b.m_rLength);
    }
    Require(copy.GetTriggers().size() == path.GetTriggers().size());
    // In 16.16, raw 0x8000 is 0.5 and 0x10000 is 1.0. The probe comes from the input's first four
    // bytes, so negative parameters and parameters past the end are followed too.
    for (int32_t t : {0, 0x8000, 0x10000, probe}) {
        hv::Fixed const f = hv::Fixed::FromRaw(t);
        path.Interpolate(f);
        path.GetParameterWithEaseInOut(f, hv::Fixed(1));
        path.GetParameterWithSuddenInOut(f, f);
    }
}

// Acts as the scene for the loader and for agent creation. Members are built in declaration order,
// so the engine exists before the context that points at it, and the context exists before the
// pool of one that is handed that context. Only the reference-point factory is registered, so only
// entries of its type can become agents.
class FuzzScene : public hv::ContextPoolOwner {
public:
    FuzzScene() : m_agentContext{&m_engine}, m_pool{1, nullptr, nullptr, nullptr, nullptr, &m_agentContext}
    {
        m_factories.Register(new hv::RefPointFactory());
    }

    hv::ContextPool* GetContextPool() override { return &m_pool; }

    // Called once per element with the stream placed at the element's body. Path elements and both
    // arena kinds are read in detail; any other id has one word skipped.
    void OnElement(hv::LevelLoader*, uint32_t id, std::istringstream& in)
    {
        if (id == LevelWriter::kPathId)
            ReadPaths(in);
        else if (id == LevelWriter::kArenaId || id == LevelWriter::kGlobalId)
            ReadArena(in);
        else
            Skip(in, 1);
    }

    // A raw 16.16 parameter, set before loading, that CheckPath uses on every path.
    int32_t m_iProbe = 0;

private:
    // Stops at the count or at the first failed read, whichever comes first, so a short stream
    // ends the skip quietly.
    static void Skip(std::istream& in, uint64_t words)
    {
        std::string word;
        for (uint64_t i = 0; i < words && in >> word; ++i) {
        }
    }

    // A bad header reads no paths. The paths then share the stream in turn, each starting where
    // the previous one stopped, and the loop ends once the stream has failed.
    void ReadPaths(std::istream& in)
    {
        std::string name;
        uint32_t id = 0, count = 0;
        if (!(in >> name >> id >> count))
            return;
        for (uint32_t i = 0; i < count && in; ++i) {
            hv::Path path;
            // Initialise finishes before CheckPath's body runs, so the check sees the path exactly
            // as the read left it.
            CheckPath(path, path.Initialise(in), m_iProbe);
        }
    }

    // The header holds a name, an id, four edges and four counts. Edges and the attribute count
    // are read but not used. Entries append their attributes to one shared pairs vector. The first
    // failed entry abandons the arena without building points. After all entries succeed, the list
    // words and three words per action are skipped.
    void ReadArena(std::istream& in)
    {
        std::string name;
        uint32_t id = 0, entries = 0, attributes = 0, lists = 0, actions = 0;
        int32_t edges[4];
        if (!(in >> name >> id >> edges[0] >> edges[1] >> edges[2] >> edges[3] >> entries >> attributes >> lists >>
              actions))
            return;
        std::vector<hv::KeyValuePair> pairs;
        std::vector<hv::AgentEntry> read;
        for (uint32_t i = 0; i < entries; ++i) {
            hv::AgentEntry entry;
            // Only the size of this snapshot is compared after a failed read.
            std::vector<hv::KeyValuePair> const before = pairs;
            if (!entry.Read(in, pairs)) {
                Require(pairs.size() == before.size() && entry.m_uElementType == 0 && entry.m_uAttributeCount == 0);
                return;
            }
            CheckEntry(entry, pairs);
            read.push_back(entry);
        }
        BuildPoints(read, pairs);
        // Widening to 64 bits keeps 3 × actions from wrapping when actions is near 2^32.
        Skip(in, static_cast<uint64_t>(lists) + 3u * static_cast<uint64_t>(actions));
    }

    // The entry's words written again read back to the same entry.
    static void CheckEntry(hv::AgentEntry const& entry, std::vector<hv::KeyValuePair> const& pairs)
    {
        content::LevelEntry again;
        again.elementType = entry.m_uElementType;
        again.style = entry.m_uStyle;
        again.x = Whole(entry.m_vPosition.x);
        again.y = Whole(entry.m_vPosition.y);
        // Each Read appends, so this entry's attributes are the last ones: with 3 pairs before and
        // 2 appended, first is 3.
        size_t const first = pairs.size() - entry.m_uAttributeCount;
        for (size_t i = first; i < pairs.size(); ++i)
            again.attributes.push_back({pairs[i].m_uKey, static_cast<int32_t>(pairs[i].m_uValue)});
        std::istringstream text(LevelWriter::EntryText(again));
        hv::AgentEntry copy;
        std::vector<hv::KeyValuePair> copyPairs;
        Require(copy.Read(text, copyPairs));
        Require(copy.m_uElementType == entry.m_uElementType && copy.m_uStyle == entry.m_uStyle &&
                copy.m_vPosition == entry.m_vPosition && copyPairs.size() == entry.m_uAttributeCount);
        for (size_t i = 0; i < copyPairs.size(); ++i)
            Require(copyPairs[i].m_uKey == pairs[first + i].m_uKey &&
                    copyPairs[i].m_uValue == pairs[first + i].m_uValue);
    }

    // Rebuilds each entry's attribute list as a window into pairs at a running offset, in the
    // order ReadArena appended them. Counts of 2, 0 and 3 give the windows [0,2), [2,2) and [2,5).
    // Agents are added while the container is marked as updating. Only after ProcessQueues must
    // every built point be counted.
    void BuildPoints(std::vector<hv::AgentEntry>& entries, std::vector<hv::KeyValuePair> const& pairs)
    {
        hv::RefPoint arena(m_pool, hv::Vector3());
        hv::AgentContainer container(&arena);
        container.SetUpdating(true);
        std::vector<hv::AgentEntry const*> built;
        size_t first = 0;
        for (hv::AgentEntry& entry : entries) {
            hv::AttributeList const list(pairs.data() + first, entry.m_uAttributeCount);
            first += entry.m_uAttributeCount;
            entry.m_pScene = this;
            entry.m_pContainer = &container;
            hv::Agent* agent = m_factories.CreateAgent(&entry, nullptr, list);
            // An agent is expected exactly when the entry's type is the reference-point type; any
            // other type must yield null.
            Require((agent != nullptr) == (entry.m_uElementType == hv::RefPointFactory::kElementTypeId));
            if (agent == nullptr)
                continue;
            uint32_t name = agent->GetName();
            // Scanning from the end makes the last "id" pair decide the name. An entry with no
            // "id" pair leaves its name unchecked.
            for (uint32_t i = list.GetCount(); i-- > 0;) {
                if (list.GetPairs()[i].m_uKey == hv::Agent::kKeyId) {
                    Require(name == list.GetPairs()[i].m_uValue);
                    break;
                }
            }
            // The point must stand exactly at its entry's position and be initialised on creation.
            Require(static_cast<hv::RefPoint*>(agent)->GetPosition() == entry.m_vPosition && agent->IsInitialised());
            container.DoAddAgent(agent);
            built.push_back(&entry);
        }
        container.SetUpdating(false);
        container.ProcessQueues();
        Require(container.GetNumAgents() == built.size());
        // By name, the first point of the list that has it.
        std::vector<hv::Agent*> const& agents = container.GetAgents();
        // When names repeat, a lookup from a later point may return an earlier one, but never a
        // point that comes after it.
        for (size_t i = 0; i < agents.size(); ++i) {
            hv::RefPoint* found = container.GetAgentByName<hv::RefPoint>(agents[i]->GetName());
            Require(found != nullptr && found->GetName() == agents[i]->GetName());
            Require(std::find(agents.begin(), agents.begin() + i, found) != agents.begin() + i || found == agents[i]);
        }
        // The agents are destroyed here, while the arena and the container they belong to still
        // exist.
        container.DestroyAllAgents();
    }

    hv::AgentEngine m_engine;
    hv::AgentContext m_agentContext;
    hv::ContextPool m_pool;
    hv::AgentFactoryManager m_factories;
};

} // namespace

// Short inputs use a probe of 0x4000 (0.25). Any text must load successfully and leave the loader
// with no open stream.
extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    fuzz::FuzzDevice::Begin();
    std::string const& path = fuzz::WriteInput(data, size);
    FuzzScene scene;
    scene.m_iProbe =
        size >= 4 ? static_cast<int32_t>(data[0] | data[1] << 8 | data[2] << 16 | uint32_t{data[3]} << 24) : 0x4000;
    hv::LevelLoader loader(&scene, &hv::LevelLoaderCallback<FuzzScene, &FuzzScene::OnElement>);
    Require(loader.Load(path) && loader.GetStream() == nullptr);
    return 0;
}
