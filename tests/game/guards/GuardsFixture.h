#ifndef TESTS_GAME_GUARDS_GUARDSFIXTURE_H
#define TESTS_GAME_GUARDS_GUARDSFIXTURE_H

// Zone 1's second and third quests on the light harness. Zone 1's level is replaced by
// ten bare areas (area n, counted from 0, spans 500 n .. 500 n + 500, "Tamsra_0" at its
// middle) and the agents the quests look up: in the global arena the characters
// "BackHallKey", "BackDoor", "Workbench", "Target", "Recipe", "Cauldron", "DinnerBell",
// "DinnerTable", "TargetH" and the interactable "Triplets" at (300, 300); one door in
// area 1 (to area number 1) and one in area 2 (to area number 2); in area 0 the sensor
// boxes "sensorboxBackGate" and "sensorboxRight"; in area 8 (the store room) the barrels
// "b0" (index 0, the "Carrot"), "b1" (the "MousePTT"), "b2" (the rune stone "rsBarrel0",
// index 5), "b3" (empty) and "b10" (index 10, empty) on the title's story art, and the
// pantry "MeatPant".
#include <string>
#include <vector>

#include "framework/sequencer/OwnSoundSeqItem.h"
#include "framework/sequencer/Sequencer.h"
#include "framework/world/Arena.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/adventure/AdventureQuestManager.h"
#include "src/common/activity/adventure/SayLipFlappedVOSeqItem.h"
#include "src/common/activity/adventure/quests/BackHallQuest.h"
#include "src/common/activity/adventure/quests/GetRidOfTheGuardsQuest.h"
#include "src/common/activity/adventure/satchel/AbstractAdventureInventory.h"
#include "tests/game/adventurescene/AdventureSceneFixture.h"

namespace guardstest {

inline content::LevelEntry GPlaced(char const* element, char const* name, int x, int y,
                                   std::vector<content::LevelAttribute> more = {})
{
    content::LevelEntry e;
    e.elementType = content::LevelHash(element);
    e.x = x;
    e.y = y;
    e.attributes = {{content::LevelHash("id"), static_cast<int32_t>(content::LevelHash(name))}};
    for (content::LevelAttribute const& a : more)
        e.attributes.push_back(a);
    return e;
}

inline std::string ZoneOneLevel()
{
    content::LevelArena global;
    global.name = "Global";
    global.right = 5000;
    global.bottom = 600;
    for (char const* name : {"BackHallKey", "BackDoor", "Workbench", "Target", "Recipe", "Cauldron", "DinnerBell",
                             "DinnerTable", "TargetH"})
        global.entries.push_back(GPlaced("AdventureCharacter", name, 300, 300));
    global.entries.push_back(GPlaced("AdventureInteractable", "Triplets", 300, 300));
    content::LevelWriter w;
    w.AddArena(global, true);
    for (int n = 0; n < 10; ++n) {
        std::vector<content::LevelEntry> entries = {advtest::Spawn("Tamsra_0", 500 * n + 250, 400),
                                                    advtest::Scaler("topscaler", 200, 100),
                                                    advtest::Scaler("bottomscaler", 500, 100)};
        if (n == 0) {
            entries.push_back(advtest::Box(50, 50, 20, 20, 1, "sensorboxBackGate"));
            entries.push_back(advtest::Box(100, 50, 20, 20, 2, "sensorboxRight"));
        }
        if (n == 1)
            entries.push_back(GPlaced("Transition", "HallDoor", 600, 300,
                                      {{content::LevelHash("arena"), 1}, {content::LevelHash("width"), 40},
                                       {content::LevelHash("height"), 40}}));
        if (n == 2)
            entries.push_back(GPlaced("Transition", "OtherDoor", 1100, 300,
                                      {{content::LevelHash("arena"), 2}, {content::LevelHash("width"), 40},
                                       {content::LevelHash("height"), 40}}));
        if (n == 8) {
            int const x = 4000;
            char const* const drops[] = {"Carrot", "MousePTT", "rsBarrel0", nullptr, nullptr};
            int const indexes[] = {0, 1, 2, 3, 10};
            for (int b = 0; b < 5; ++b) {
                std::vector<content::LevelAttribute> a = {
                    {content::LevelHash("name"), static_cast<int32_t>(content::LevelHash("Barrel0_Idle"))},
                    {content::LevelHash("loop"), 0},
                    {content::LevelHash("index"), indexes[b]}};
                if (drops[b] != nullptr)
                    a.push_back({content::LevelHash("drop"), static_cast<int32_t>(content::LevelHash(drops[b]))});
                content::LevelEntry e = GPlaced("Barrel", ("b" + std::to_string(indexes[b])).c_str(), x + 60 * b + 50,
                                                430, a);
                e.style = content::LevelHash("Triplets");
                entries.push_back(e);
            }
            entries.push_back(GPlaced("AdventureCharacter", "Carrot", x + 100, 470));
            entries.push_back(GPlaced("AdventureCharacter", "MousePTT", x + 150, 470));
            entries.push_back(GPlaced("RuneStone", "rsBarrel0", x + 200, 470,
                                      {{content::LevelHash("name"), static_cast<int32_t>(content::LevelHash("Idle"))},
                                       {content::LevelHash("index"), 5}}));
            content::LevelEntry pantry = GPlaced("MeatPantry", "MeatPant", x + 90, 330);
            pantry.style = content::LevelHash("InteractivesZone1");
            entries.push_back(pantry);
        }
        w.AddArena(advtest::Area(500 * n, 500 * n + 500, entries));
    }
    return w.Text();
}

using Clips = std::vector<std::string>;

class GuardsTest : public advtest::AdventureSceneTest {
protected:
    static void SetUpTestSuite()
    {
        advtest::AdventureSceneTest::SetUpTestSuite();
        if (!Title().empty())
            content::WriteText(Title() + "/Levels/Adv_Zone_1.fun", ZoneOneLevel());
    }

    // Zone 1's base quest and the two quests under test; quest 1's opening stays out.
    void SetUp() override
    {
        advtest::AdventureSceneTest::SetUp();
        UseOwnQuests({0, 2, 3});
    }

    // Zone 1 entered with the save prepared.
    template <class Fn>
    void EnterZoneOne(Fn&& prepare)
    {
        EnterZone(0, prepare);
        ASSERT_NE(Scene(), nullptr);
    }
    void EnterZoneOne()
    {
        EnterZoneOne([](game::GameSaveData&) {});
    }

    static game::AdventureQuestManager& Manager() { return Scene()->GetQuestManager(); }
    static game::BackHallQuest* Hall()
    {
        return dynamic_cast<game::BackHallQuest*>(Manager().GetAdventureQuest(2));
    }
    static game::GetRidOfTheGuardsQuest* Guards()
    {
        return dynamic_cast<game::GetRidOfTheGuardsQuest*>(Manager().GetAdventureQuest(3));
    }
    // The zone's one script.
    static hvfw::Sequencer& Script() { return Manager().GetAdventureQuest(0)->GetSequencer(); }
    // The clips the script holds, in order: lines she speaks and streams it plays.
    static Clips ScriptClips()
    {
        Clips out;
        for (hvfw::SequencerItem* item : Script()) {
            if (auto* said = dynamic_cast<game::SayLipFlappedVOSeqItem*>(item))
                out.push_back(said->GetClip());
            else if (auto* stream = dynamic_cast<hvfw::OwnSoundSeqItem<hv::StreamingSound>*>(item))
                out.push_back(stream->GetSound().GetName());
        }
        return out;
    }
    // A clean slate between table rows: no script, no lock, no claimed touch.
    static void ClearScript()
    {
        Script().Empty();
        game::AdventureQuest* base = Manager().GetAdventureQuest(0);
        while (base->InputLockStackNotEmpty())
            base->DecrementLockStackSize();
        Manager().SetHandledBaseCase(false);
    }
    static void SetBits(game::AdventureQuest& q, unsigned long long bits)
    {
        q.resetConditions();
        if (bits != 0)
            q.setCondition(bits, true);
    }
    template <class T = game::AdventureCharacter>
    static T* Agent(char const* name)
    {
        hv::Agent* a = Scene()->GetCurrentArena()->GetAgentByName(hv::HashString(name));
        if (a == nullptr)
            a = Scene()->GetGlobalArena()->GetAgentByName(hv::HashString(name));
        return dynamic_cast<T*>(a);
    }
    static bool Holds(char const* item)
    {
        game::AbstractAdventureInventory& s = Scene()->GetInventory();
        return s.FindByName(item) < s.GetListSize();
    }
    // Into area number n (counted from 1), settled.
    void GoToArea(uint32_t n)
    {
        Scene()->TransitionToArena(n, hv::HashString("Tamsra_0"), P(500 * (n - 1) + 250, 400), 0);
        Settle();
        for (int i = 0; i < 60; ++i)
            Frame();
    }
};

} // namespace guardstest

#endif
