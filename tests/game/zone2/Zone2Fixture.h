#ifndef TESTS_GAME_ZONE2_ZONE2FIXTURE_H
#define TESTS_GAME_ZONE2_ZONE2FIXTURE_H

// Zone 2 of the placeholder title with its own quests: six areas 512 pixels wide, the
// heroine placed at "Tamsra_0" of the area the test picks, the save prepared first.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/TileAnimation.h"
#include "engine/core/GameHost.h"
#include "engine/core/HashString.h"
#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
#include "framework/world/Arena.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/adventure/AdventureQuestManager.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/interactables/Wisp.h"
#include "src/common/activity/adventure/quests/Level2Quest.h"
#include "src/common/activity/adventure/quests/TheMagicGardenQuest.h"
#include "src/common/activity/adventure/quests/WispHuntQuest.h"
#include "src/common/activity/shell/SceneIds.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "tests/support/SceneHarness.h"

namespace zone2test {

// The generator's draws, in order, while a test scripts them.
inline std::vector<uint32_t>& Z2Draws()
{
    static std::vector<uint32_t> draws;
    return draws;
}
inline size_t& Z2DrawAt()
{
    static size_t at = 0;
    return at;
}
inline uint32_t Z2ScriptedDraw(uint32_t bound)
{
    std::vector<uint32_t> const& d = Z2Draws();
    // Past the script the draws go round, so a caller that draws until it sees a change
    // (a mouth shape) still gets one.
    uint32_t const v = Z2DrawAt() < d.size() ? d[Z2DrawAt()] : static_cast<uint32_t>(Z2DrawAt());
    ++Z2DrawAt();
    return bound == 0 ? 0 : v % bound;
}

// The hunt as its end leaves it: area 1 entered, the wisps called, the hunt on and every
// wisp collected.
inline uint64_t HuntDone()
{
    uint64_t bits =
        (game::WispHuntQuest::kEnteredArea1 | game::WispHuntQuest::kWispsCalled | game::WispHuntQuest::kHuntOn).Mask();
    for (int k = 0; k < game::WispHuntQuest::kWisps; ++k)
        bits |= game::WispHuntQuest::WispBit(k).Mask();
    return bits;
}

struct Z2QuestState {
    bool inProgress = false;
    bool complete = false;
    unsigned long long bits = 0;
};

class Zone2Test : public SceneHarness {
protected:
    static constexpr int kAreaWidth = 512;

    // Quest 6 is a plain quest that only keeps its bits: these tests are of the base
    // quest and the hunt, not of the ring's own set-up and answers.
    void SetUp() override
    {
        SceneHarness::SetUp();
        m_ring = game::AdventureQuestManager::SetConstructor(6, &game::AdventureQuestManager::ConstructPlainQuest);
        m_garden = game::AdventureQuestManager::GetConstructor(7);
    }
    void TearDown() override
    {
        hv::GameHost::SetRandomSource(nullptr);
        SceneHarness::TearDown();
        game::AdventureQuestManager::SetConstructor(6, m_ring);
        game::AdventureQuestManager::SetConstructor(7, m_garden);
    }
    // For tests of the base quest's own answers: quest 7 only keeps its bits too.
    static void PlainGarden()
    {
        game::AdventureQuestManager::SetConstructor(7, &game::AdventureQuestManager::ConstructPlainQuest);
    }
    game::AdventureQuestManager::Constructor m_ring = nullptr;
    game::AdventureQuestManager::Constructor m_garden = nullptr;

    // Quests 5, 6 and 7 as given (quest 5 in progress by default, so no opening plays).
    void EnterZone2(int area, Z2QuestState q5 = {true, false, 0}, Z2QuestState q6 = {}, Z2QuestState q7 = {},
                    std::function<void(game::GameSaveData&)> more = {})
    {
        Enter();
        game::GameSaveData& s = Save();
        s.Set(game::GameSaveData::kCurrentZone, 1);
        s.Set(game::GameSaveData::kZoneAreaIndex, 1, area);
        s.Set(game::GameSaveData::kPlaceAtSpawn, 1, 1);
        Z2QuestState const states[] = {{}, q5, q6, q7};
        for (uint32_t q = 4; q < 8; ++q) {
            s.SetQuest(q, game::QuestData(states[q - 4].inProgress, states[q - 4].complete));
            s.Set(game::GameSaveData::kQuestConditions, q, static_cast<int64_t>(states[q - 4].bits));
        }
        if (more)
            more(s);
        JumpTo(game::SceneIds::eAdventure);
        ASSERT_NE(Scene(), nullptr);
    }

    static game::AdventureScene* Scene()
    {
        return Scenes() != nullptr ? hv::dynamic_downcast<game::AdventureScene>(Scenes()->GetScene()) : nullptr;
    }
    static game::AdventureQuestManager& Manager() { return Scene()->GetQuestManager(); }
    static game::Level2Quest* Base() { return dynamic_cast<game::Level2Quest*>(Manager().GetAdventureQuest(4)); }
    static game::WispHuntQuest* Hunt() { return dynamic_cast<game::WispHuntQuest*>(Manager().GetAdventureQuest(5)); }
    static game::TheMagicGardenQuest* Garden()
    {
        return dynamic_cast<game::TheMagicGardenQuest*>(Manager().GetAdventureQuest(7));
    }
    template <class T>
    static T* Agent(std::string const& name)
    {
        return Base()->GetAgentFromScene<T>(name);
    }
    static game::AdventureCharacter& Char(std::string const& name)
    {
        game::AdventureCharacter* c = Agent<game::AdventureCharacter>(name);
        EXPECT_NE(c, nullptr) << name;
        return *c;
    }
    static bool Shown(std::string const& name)
    {
        game::AdventureCharacter* c = Agent<game::AdventureCharacter>(name);
        return c != nullptr && c->GetTileAnimation() != nullptr && c->GetTileAnimation()->m_bVisible;
    }
    static uint32_t SequenceOf(std::string const& name)
    {
        game::AdventureCharacter* c = Agent<game::AdventureCharacter>(name);
        return c != nullptr && c->GetTileAnimation() != nullptr ? c->GetTileAnimation()->GetCurrentSequenceHash() : 0;
    }
    // The quest wisp of index k in the global arena (null when none).
    static game::Wisp* QuestWisp(int k)
    {
        std::vector<game::Wisp*> wisps;
        Scene()->GetGlobalArena()->GetAgentsByType(wisps);
        for (game::Wisp* w : wisps)
            if (w->IsForQuest() && static_cast<int32_t>(w->GetIndex()) == k)
                return w;
        return nullptr;
    }
    // Runs the zone's script until it is empty (or the frames run out); the clips and
    // sounds it started, in order.
    std::vector<std::string> RunScript(int maxFrames = 900)
    {
        device::ClearAudioRecords();
        for (int i = 0; i < maxFrames && (Base()->IsAnySequencerBusy() || Scene()->IsTransitionUnderway()); ++i)
            Frame();
        Frame();
        return Started();
    }
    static void ScriptDraws(std::vector<uint32_t> draws)
    {
        Z2Draws() = std::move(draws);
        Z2DrawAt() = 0;
        hv::GameHost::SetRandomSource(&Z2ScriptedDraw);
    }
    static unsigned long long Word(uint32_t q)
    {
        return static_cast<unsigned long long>(Save().Get(game::GameSaveData::kQuestConditions, q));
    }
};

} // namespace zone2test

#endif
