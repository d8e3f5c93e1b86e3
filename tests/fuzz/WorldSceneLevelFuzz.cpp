// Level texts read by a world scene: paths, the string table, the global arena and the
// numbered arenas, then the arena progression run to its end. Promises:
// - numbered arenas are keyed 0, 1, 2 ... and know their key; each arena that was read
//   written again by the writer reads back to the same records;
// - a string-table index past the end gives an empty string;
// - every action of every loaded arena can be executed, whatever its agent index;
// - walking the progression loads at most two numbered arenas at a time, ends in the
//   stage's completion, and deleting the scene leaves no agent behind (ASan);
// - the adventure's agents build from any entry (a scene without engines makes them
//   without art or physics), and a scale line never joins the physics engine.
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "engine/agents/AgentContext.h"
#include "engine/agents/AgentEngine.h"
#include "engine/agents/RefPoint.h"
#include "engine/agents/RefPointFactory.h"
#include "framework/extras/SoundAgent.h"
#include "framework/extras/TriggerVolumes.h"
#include "framework/world/Arena.h"
#include "framework/world/SpawnPointFactory.h"
#include "framework/world/WorldScene.h"
#include "framework/world/WorldSceneView.h"
#include "src/common/activity/adventure/AdventureCharacterFactory.h"
#include "src/common/activity/adventure/AdventureInteractableFactory.h"
#include "src/common/activity/adventure/AdventureItemFactory.h"
#include "src/common/activity/adventure/ArenaScaler.h"
#include "src/common/activity/adventure/ArenaScalerFactory.h"
#include "src/common/activity/adventure/InteractiveVolumeFactory.h"
#include "src/common/activity/adventure/SensorBoxFactory.h"
#include "src/common/activity/adventure/TransitionFactory.h"
#include "src/common/activity/adventure/interactables/AdventureBush.h"
#include "src/common/activity/adventure/interactables/AdventureGeode.h"
#include "src/common/activity/adventure/interactables/BarrelFactory.h"
#include "src/common/activity/adventure/interactables/MeatPantryFactory.h"
#include "src/common/activity/adventure/interactables/MumBearFactory.h"
#include "src/common/activity/adventure/interactables/PredictionOpenerFactory.h"
#include "src/common/activity/adventure/interactables/RuneStoneFactory.h"
#include "src/common/activity/adventure/interactables/SneakPastEnemyFactory.h"
#include "src/common/activity/adventure/interactables/StepUpChair.h"
#include "src/common/activity/adventure/interactables/Wisp.h"
#include "tests/fuzz/FuzzDevice.h"
#include "tests/support/content/LevelWriter.h"

namespace {

using fuzz::Require;

// Keeps the bits of the raw value above its low 16, e.g. raw 0x00038000 gives 3; CheckRoundTrip
// writes positions back as these whole numbers, so its position comparison holds only for
// positions read without a fractional part.
int32_t Whole(hv::Fixed f)
{
    return f.GetRaw() >> 16;
}

// A world scene with no views whose context pool points at its own agent engine and context, and
// which counts StageComplete calls so the progression test can see the stage end exactly once.
class FuzzScene : public hvfw::WorldScene {
public:
    // m_AgentContext is built from &m_Engine, which works because m_Engine is declared before it
    // and so is constructed first; swapping the two declarations would hand the context an engine
    // not yet built.
    FuzzScene() : hvfw::WorldScene(0), m_AgentContext{&m_Engine} {}

    // A single ready pool entry that names this scene and its own context, so agents built from
    // the level run on m_Engine.
    void InitializeContextPool() override
    {
        m_ContextPool.m_uReady = 1;
        m_ContextPool.m_pScene = this;
        m_ContextPool.m_pAgentContext = &m_AgentContext;
    }
    // Only element types with a factory registered here can become agents, so this list sets how
    // much of a level the fuzzer builds into real agents.
    void RegisterFactories() override
    {
        m_AgentFactoryManager.Register(new hv::RefPointFactory());
        // The framework's level agents (a sound's "fname" reads the level's string table).
        m_AgentFactoryManager.Register(new hvfw::SoundAgentFactory());
        m_AgentFactoryManager.Register(new hvfw::VolumeTriggerFactory());
        m_AgentFactoryManager.Register(new hvfw::WidgetFactory());
        // The adventure scene's own.
        m_AgentFactoryManager.Register(new hvfw::SpawnPointFactory());
        m_AgentFactoryManager.Register(new game::ArenaScalerFactory());
        m_AgentFactoryManager.Register(new game::TransitionFactory());
        m_AgentFactoryManager.Register(new game::AdventureCharacterFactory());
        m_AgentFactoryManager.Register(new game::AdventureInteractableFactory());
        m_AgentFactoryManager.Register(new game::BarrelFactory());
        m_AgentFactoryManager.Register(new game::InteractiveVolumeFactory());
        m_AgentFactoryManager.Register(new game::AdventureItemFactory());
        m_AgentFactoryManager.Register(new game::RuneStoneFactory());
        m_AgentFactoryManager.Register(new game::PredictionOpenerFactory());
        m_AgentFactoryManager.Register(new game::SneakPastEnemyFactory());
        m_AgentFactoryManager.Register(new game::MumBearFactory());
        m_AgentFactoryManager.Register(new game::MeatPantryFactory());
        m_AgentFactoryManager.Register(new game::AdventureBushFactory());
        m_AgentFactoryManager.Register(new game::AdventureGeodeFactory());
        m_AgentFactoryManager.Register(new game::WispFactory());
        m_AgentFactoryManager.Register(new game::StepUpChairFactory());
        m_AgentFactoryManager.Register(new game::SensorBoxFactory());
    }
    // Counted rather than acted on; the caller requires the count to be exactly 1 once the
    // progression ends.
    void StageComplete() override { ++m_iStageComplete; }
    // With no views and no windows, the scene has nothing to draw to.
    uint32_t GetNumViews() override { return 0; }
    hv::Window* GetView(uint32_t) override { return nullptr; }

    hv::AgentEngine m_Engine;
    hv::AgentContext m_AgentContext;
    int m_iStageComplete = 0;
};

// A view whose Draw does nothing, needed only because TransitionArenas takes a view.
class FuzzView : public hvfw::WorldSceneView {
public:
    explicit FuzzView(hvfw::WorldScene& scene) : hvfw::WorldSceneView(scene) {}
    void Draw() override {}
};

// Rebuilds a level description from a read arena, writes it as text, reads that text back as a new
// Arena on the same scene, and compares counts, element types, positions and attribute keys and
// values; styles and action contents are written but only the action list count is compared.
void CheckRoundTrip(FuzzScene& scene, hvfw::Arena& arena)
{
    content::LevelArena again;
    again.left = arena.GetLeft();
    again.right = arena.GetRight();
    again.top = arena.GetTop();
    again.bottom = arena.GetBottom();
    // Attributes sit in one flat array, and entry i owns the next m_uAttributeCount of them; with
    // counts 2, 0, 3, entry 0 takes 0-1, entry 1 none, entry 2 takes 2-4.
    size_t first = 0;
    for (uint32_t i = 0; i < arena.GetNumEntries(); ++i) {
        hv::AgentEntry const& e = arena.GetEntry(i);
        content::LevelEntry entry;
        entry.elementType = e.m_uElementType;
        entry.style = e.m_uStyle;
        entry.x = Whole(e.m_vPosition.x);
        entry.y = Whole(e.m_vPosition.y);
        for (uint32_t k = 0; k < e.m_uAttributeCount; ++k) {
            hv::KeyValuePair const& p = arena.GetAttributes()[first + k];
            entry.attributes.push_back({p.m_uKey, static_cast<int32_t>(p.m_uValue)});
        }
        first += e.m_uAttributeCount;
        again.entries.push_back(entry);
    }
    // The entries' counts must add up to the flat array's size exactly, or some attributes belong
    // to no entry.
    Require(first == arena.GetAttributes().size());
    for (uint32_t i = 0; i < arena.GetNumActionLists(); ++i) {
        hv::ActionList& list = arena.GetActionList(i);
        std::vector<content::LevelAction> actions;
        for (uint32_t k = 0; k < list.GetCount(); ++k) {
            hv::Action const* a = list.GetAction(k);
            actions.push_back({a->m_uTarget, a->m_uKey, a->m_iValue});
        }
        again.actionLists.push_back(actions);
    }
    std::istringstream text(content::LevelWriter::ArenaText(again));
    hvfw::Arena copy(scene, text);
    Require(copy.IsRead() && copy.GetNumEntries() == arena.GetNumEntries() &&
            copy.GetAttributes().size() == arena.GetAttributes().size() &&
            copy.GetNumActionLists() == arena.GetNumActionLists());
    for (uint32_t i = 0; i < arena.GetNumEntries(); ++i)
        Require(copy.GetEntry(i).m_uElementType == arena.GetEntry(i).m_uElementType &&
                copy.GetEntry(i).m_vPosition == arena.GetEntry(i).m_vPosition);
    for (size_t i = 0; i < arena.GetAttributes().size(); ++i)
        Require(copy.GetAttributes()[i].m_uKey == arena.GetAttributes()[i].m_uKey &&
                copy.GetAttributes()[i].m_uValue == arena.GetAttributes()[i].m_uValue);
}

// A null or unloaded arena is skipped; a loaded one is first checked for ArenaScalers in the
// physics engine, then has every one of its action lists run in order.
void ExecuteAll(hvfw::Arena* arena)
{
    if (arena == nullptr || !arena->IsLoaded())
        return;
    for (hv::Agent* agent : arena->GetAgents()) {
        // The cast yields null for any agent that is not an ArenaScaler, so only scalers are
        // tested.
        game::ArenaScaler* scaler = hv::dynamic_downcast<game::ArenaScaler>(static_cast<hv::RTTIBase*>(agent));
        Require(scaler == nullptr || !scaler->IsInPhysicsEngine());
    }
    for (uint32_t i = 0; i < arena->GetNumActionLists(); ++i)
        arena->Execute(arena->GetActionList(i));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    fuzz::FuzzDevice::Begin();
    std::string const& path = fuzz::WriteInput(data, size);
    std::unique_ptr<FuzzScene> scene = std::make_unique<FuzzScene>();
    scene->Enter();
    scene->LoadLevel(path);
    Require(scene->IsLevelLoaded());
    // An index equal to the string count is one past the last string.
    Require(scene->GetStringById(scene->GetStringTable().GetNumStrings()).empty());

    // Arena i must answer to key i, so the keys run 0, 1, 2 ... with no gaps, and each must have
    // been read before its round trip.
    for (uint32_t i = 0; i < scene->GetNumArenas(); ++i) {
        hvfw::Arena* arena = scene->GetArena(static_cast<int32_t>(i));
        Require(arena != nullptr && arena->GetArenaIndex() == static_cast<int32_t>(i) && arena->IsRead());
        CheckRoundTrip(*scene, *arena);
    }
    ExecuteAll(scene->GetGlobalArena());

    // The progression is only walked when there are numbered arenas; the view lives just for this
    // block, so it is gone before the scene is deleted.
    if (scene->GetNumArenas() > 0) {
        FuzzView view(*scene);
        scene->InitCurrentArenas();
        // At most GetNumArenas()+1 steps, so a progression that never completes still ends, and
        // the check below then fails.
        for (uint32_t step = 0; step <= scene->GetNumArenas() && scene->m_iStageComplete == 0; ++step) {
            // Each step advances the engine by 16, runs the current arena's actions, moves to the
            // next arena and performs the transition before counting loaded arenas.
            scene->m_Engine.Update(16);
            ExecuteAll(scene->GetCurrentArena());
            scene->GotoNextArena();
            scene->TransitionArenas(view);
            uint32_t loaded = 0;
            // Loaded arenas are counted across all numbered arenas, so one left loaded after the
            // heroine moves on shows up as a third.
            for (uint32_t i = 0; i < scene->GetNumArenas(); ++i)
                loaded += scene->GetArena(static_cast<int32_t>(i))->IsLoaded() ? 1u : 0u;
            Require(loaded <= 2);
        }
        Require(scene->m_iStageComplete == 1);
    }
    // Deleting the scene here, before returning, frees its agents while this input is still
    // running.
    scene.reset();
    return 0;
}
