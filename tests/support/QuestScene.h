#ifndef TESTS_SUPPORT_QUESTSCENE_H
#define TESTS_SUPPORT_QUESTSCENE_H

// The adventure's quests on the light harness, for the tests of one zone's quests:
//  - a zone level written in the test (ZoneLevel with the entry builders below), over
//    the placeholder title's, and placeholder animations (WriteAnim);
//  - the save prepared before the adventure scene is built: any quest's condition word
//    and progress record, any other field (Prepare);
//  - the adventure in that zone under the manual clock (Start, Advance, RunScript);
//  - what the quests appended to the zone's one script, as (type, item id, clip);
//  - the clips played in order (the device's audio log) and the save bytes.
// The quest table is restored after each test, so a test may put its own classes in.
//
// Header only, namespace questscene; a suite derives from QuestScene:
//   class MyQuestTest : public questscene::QuestScene {
//       static void SetUpTestSuite() { QuestScene::SetUpTestSuite(); WriteZoneLevel(0, MyLevel()); }
//   };
//   TEST_F(MyQuestTest, X) { SetCondition(1, game::MumsPrideQuest::eGotCrown); Start(0); ... }
#include <cxxabi.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/HashString.h"
#include "framework/sequencer/PlayMemorySoundSeqItem.h"
#include "framework/sequencer/PlayStreamingSoundSeqItem.h"
#include "framework/sequencer/Sequencer.h"
#include "framework/sequencer/SequencerItem.h"
#include "src/common/activity/adventure/AdventureQuest.h"
#include "src/common/activity/adventure/AdventureQuestManager.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/AdventureWalker.h"
#include "src/common/activity/adventure/SayLipFlappedVOSeqItem.h"
#include "src/common/activity/shell/SceneIds.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "src/common/activity/shell/save/QuestData.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/content/Content.h"
#include "tests/support/content/LevelElementsWriter.h"
#include "tests/support/content/LevelWriter.h"
#include "tests/support/content/PlaceholderAnim.h"

namespace questscene {

// An attribute value that names something (a sequence, an agent): its hash, as levels store it.
inline int32_t H(char const* name)
{
    return static_cast<int32_t>(content::LevelHash(name));
}

// Any placed object: its element, its id (also its "id" attribute when given), where, and
// its attributes by name.
inline content::LevelEntry Entry(char const* element, char const* id, int x, int y,
                                 std::vector<std::pair<char const*, int32_t>> attributes = {},
                                 char const* style = nullptr)
{
    content::LevelEntry e;
    e.elementType = content::LevelHash(element);
    e.name = id != nullptr ? id : element;
    e.style = style != nullptr ? content::LevelHash(style) : 0;
    e.x = x;
    e.y = y;
    for (auto const& a : attributes)
        e.attributes.push_back({content::LevelHash(a.first), a.second});
    if (id != nullptr)
        e.attributes.push_back({content::LevelHash("id"), H(id)});
    return e;
}

inline content::LevelEntry Spawn(char const* name, int x, int y)
{
    content::LevelEntry e = Entry("SpawnPoint", name, x, y);
    e.elementType = content::LevelElements::kSpawnPointId;
    return e;
}
inline content::LevelEntry Character(char const* id, int x, int y, std::vector<std::pair<char const*, int32_t>> a = {})
{
    return Entry("AdventureCharacter", id, x, y, std::move(a));
}
// A world item the heroine picks up; its art is "<name>_Level" of the items' animations.
inline content::LevelEntry Item(char const* name, int x, int y)
{
    return Entry("AdventureItem", name, x, y, {{"name", H(name)}});
}
// A door of w x h to area `to` (from 1), arriving at `spawn`.
inline content::LevelEntry Door(char const* id, int x, int y, int to, char const* spawn, int w = 64, int h = 96)
{
    return Entry("Transition", id, x, y,
                 {{"width", w}, {"height", h}, {"type", 0}, {"wt", 0}, {"arena", to}, {"sp", H(spawn)}, {"sparkles", 1}});
}

// A zone level: the global arena's entries and the areas, side by side from x = 0, each
// with the heroine's spawn points "Tamsra" and "Tamsra_0" and flat scalers.
struct ZoneLevel {
    static constexpr int kAreaWidth = 500;
    static constexpr int kHeight = 600;

    std::vector<content::LevelEntry> global;
    std::vector<std::vector<content::LevelEntry>> areas;

    explicit ZoneLevel(int areaCount = 1) : areas(static_cast<size_t>(areaCount)) {}

    static int Left(int area) { return area * kAreaWidth; }
    // Adds to area (from 0), x counted from the area's left edge.
    ZoneLevel& Add(int area, content::LevelEntry e)
    {
        if (areas.size() <= static_cast<size_t>(area))
            areas.resize(static_cast<size_t>(area) + 1);
        e.x += Left(area);
        areas[static_cast<size_t>(area)].push_back(std::move(e));
        return *this;
    }
    ZoneLevel& AddGlobal(content::LevelEntry e)
    {
        global.push_back(std::move(e));
        return *this;
    }

    std::string Text() const
    {
        content::LevelArena g;
        g.name = "Global";
        g.right = kAreaWidth * static_cast<int>(areas.size());
        g.bottom = kHeight;
        g.entries = global;
        content::LevelWriter w;
        w.AddArena(g, true);
        for (size_t a = 0; a < areas.size(); ++a) {
            int const left = Left(static_cast<int>(a));
            content::LevelArena area;
            area.id = static_cast<uint32_t>(a + 1);
            area.left = left;
            area.right = left + kAreaWidth;
            area.top = 0;
            area.bottom = kHeight;
            area.entries = {Spawn("Tamsra", left + 250, 400), Spawn("Tamsra_0", left + 100, 400),
                            Spawn("Tamsra_1", left + 400, 400),
                            Entry("ArenaScaler", "topscaler", left + 10, 200, {{"scale", 100}}),
                            Entry("ArenaScaler", "bottomscaler", left + 10, 500, {{"scale", 100}})};
            area.entries.insert(area.entries.end(), areas[a].begin(), areas[a].end());
            w.AddArena(area);
        }
        return w.Text();
    }
};

// One step of a script: its class (without namespace), its id, the clip it plays ("" for none).
struct Step {
    std::string type;
    uint32_t id = 0;
    std::string clip;

    bool operator==(Step const& o) const { return type == o.type && id == o.id && clip == o.clip; }
};

inline std::ostream& operator<<(std::ostream& os, Step const& s)
{
    return os << "(" << s.type << ", " << s.id << ", \"" << s.clip << "\")";
}

inline std::string StepType(hvfw::SequencerItem& item)
{
    char const* mangled = typeid(item).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && plain ? plain.get() : mangled;
    size_t const angle = name.find('<');
    size_t const colon = name.rfind("::", angle == std::string::npos ? std::string::npos : angle);
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

inline std::string StepClip(hvfw::SequencerItem& item)
{
    if (auto* s = dynamic_cast<hvfw::PlayStreamingSoundSeqItem*>(&item))
        return s->GetSound().GetName();
    if (auto* s = dynamic_cast<hvfw::PlayMemorySoundSeqItem*>(&item))
        return s->GetSound().GetName();
    if (auto* s = dynamic_cast<game::SayLipFlappedVOSeqItem*>(&item))
        return s->GetClip();
    return std::string();
}

inline std::vector<Step> Steps(hvfw::Sequencer& script)
{
    std::vector<Step> out;
    for (hvfw::SequencerItem* item : script)
        out.push_back({StepType(*item), item->GetID(), StepClip(*item)});
    return out;
}

// Only the clips of a step list, in order.
inline std::vector<std::string> Clips(std::vector<Step> const& steps)
{
    std::vector<std::string> out;
    for (Step const& s : steps) {
        if (!s.clip.empty())
            out.push_back(s.clip);
    }
    return out;
}

class QuestScene : public SceneHarness {
protected:
    // Replaces zone (0 to 4)'s level of the suite's title.
    static void WriteZoneLevel(int zone, ZoneLevel const& level) { WriteZoneLevel(zone, level.Text()); }
    static void WriteZoneLevel(int zone, std::string const& text)
    {
        content::WriteText(Title() + "/Levels/Adv_Zone_" + std::to_string(zone + 1) + ".fun", text);
    }
    // Adds (or replaces) an animation of the suite's title.
    static void WriteAnim(content::PlaceholderAnimDesc const& desc)
    {
        content::PlaceholderAnim::Write(Title() + "/AnimData", desc);
    }

    void SetUp() override
    {
        SceneHarness::SetUp();
        for (uint32_t id = 0; id < kQuests; ++id)
            m_savedTable[id] = game::AdventureQuestManager::GetConstructor(id);
        game::AdventureQuest::ResetOncePerRunLines();
        m_prepare.clear();
    }
    void TearDown() override
    {
        SceneHarness::TearDown();
        for (uint32_t id = 0; id < kQuests; ++id)
            game::AdventureQuestManager::SetConstructor(id, m_savedTable[id]);
    }

    // The class made for quest id in this test (null: none).
    static void UseQuest(uint32_t id, game::AdventureQuestManager::Constructor c)
    {
        game::AdventureQuestManager::SetConstructor(id, c);
    }
    template <class T>
    static void UseQuest(uint32_t id)
    {
        UseQuest(id, &game::AdventureQuestManager::Construct<T>);
    }

    // Save changes made after the save is read and before the scene is built.
    void Prepare(std::function<void(game::GameSaveData&)> fn) { m_prepare.push_back(std::move(fn)); }
    void SetCondition(uint32_t quest, uint64_t word)
    {
        Prepare([=](game::GameSaveData& s) { s.Set(game::GameSaveData::kQuestConditions, quest, static_cast<int64_t>(word)); });
    }
    void SetProgress(uint32_t quest, bool inProgress, bool complete)
    {
        Prepare([=](game::GameSaveData& s) { s.SetQuest(quest, game::QuestData(inProgress, complete)); });
    }

    // The services, the save prepared, then the adventure in zone (0 to 4) and its first
    // frames. The audio log starts with the scene.
    void Start(int zone, device::Model model = device::Model::Tablet)
    {
        Enter(model);
        Save().Set(game::GameSaveData::kCurrentZone, zone);
        for (auto const& fn : m_prepare)
            fn(Save());
        m_zone = zone;
        JumpTo(game::SceneIds::eAdventure);
        ASSERT_NE(Scene(), nullptr);
    }

    // Frames of the manual clock for at least ms.
    void Advance(uint32_t ms)
    {
        for (uint32_t t = 0; t < ms; t += kFrameMs)
            Frame();
    }
    // Frames until the zone's script is empty (false when it still holds steps after limitMs).
    bool RunScript(uint32_t limitMs = 60000)
    {
        for (uint32_t t = 0; t < limitMs; t += kFrameMs) {
            if (Script().IsEmpty())
                return true;
            Frame();
        }
        return Script().IsEmpty();
    }

    static game::AdventureScene* Scene()
    {
        return Scenes() != nullptr ? hv::dynamic_downcast<game::AdventureScene>(Scenes()->GetScene()) : nullptr;
    }
    static game::AdventureWalker& Walker() { return Scene()->GetWalker(); }
    static game::AdventureQuestManager& Manager() { return Scene()->GetQuestManager(); }
    static game::AdventureQuest* Quest(uint32_t id) { return Manager().GetAdventureQuest(id); }
    template <class T>
    static T* QuestOf(uint32_t id)
    {
        return dynamic_cast<T*>(Quest(id));
    }
    // The zone's one script (its base quest's).
    hvfw::Sequencer& Script() { return Quest(static_cast<uint32_t>(m_zone) * 4)->GetSequencer(); }
    std::vector<Step> ScriptSteps() { return Steps(Script()); }
    // The steps from index first on (what a handler appended to a script of that length).
    std::vector<Step> ScriptStepsFrom(size_t first)
    {
        std::vector<Step> all = ScriptSteps();
        return first < all.size() ? std::vector<Step>(all.begin() + static_cast<long>(first), all.end())
                                  : std::vector<Step>();
    }
    size_t ScriptLength() { return ScriptSteps().size(); }

    // The clips the device started since the scene (or the last ClearClips), in order.
    static std::vector<std::string> Played() { return Started(); }
    static void ClearClips() { device::ClearAudioRecords(); }

    static uint8_t SaveByte(size_t offset) { return Save().Bytes()[offset]; }
    static uint64_t Condition(uint32_t quest)
    {
        return static_cast<uint64_t>(Save().Get(game::GameSaveData::kQuestConditions, quest));
    }

    static constexpr uint32_t kQuests = 20;
    int m_zone = 0;

private:
    std::vector<std::function<void(game::GameSaveData&)>> m_prepare;
    game::AdventureQuestManager::Constructor m_savedTable[kQuests] = {};
};

} // namespace questscene

#endif
