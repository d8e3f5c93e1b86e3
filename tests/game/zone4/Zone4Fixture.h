#ifndef TESTS_GAME_ZONE4_ZONE4FIXTURE_H
#define TESTS_GAME_ZONE4_ZONE4FIXTURE_H

// Zone 4's quests on the light harness, in the placeholder title's zone-4 level (nine
// areas; see tests/support/mktitle/ZoneFourQuestArt.cpp for what stands where). Quests 14
// and 15 are plain quests here unless a fixture keeps their classes, so their bits can be
// set. A test prepares the save
// before the scene is built (quest 13's word, its progress), then moves between areas.
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "framework/world/Arena.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/adventure/AdventureQuest.h"
#include "src/common/activity/adventure/AdventureQuestManager.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/quests/GetTheGate1KeyQuest.h"
#include "src/common/activity/adventure/quests/Level4Quest.h"
#include "src/common/activity/adventure/satchel/AbstractAdventureInventory.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryItem.h"
#include "src/common/activity/adventure/satchel/InventoryItem.h"
#include "src/common/activity/shell/SceneIds.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "tests/support/SceneHarness.h"

namespace zone4test {

class Zone4Test : public SceneHarness {
protected:
    static constexpr uint32_t kZone = 3;
    // Quests 14 and 15 keep their own classes (else plain quests whose bits a test sets).
    bool m_bOwnLaterQuests = false;

    void SetUp() override
    {
        SceneHarness::SetUp();
        for (uint32_t id = 12; id < 16; ++id)
            m_saved[id - 12] = game::AdventureQuestManager::GetConstructor(id);
        for (uint32_t id = 14; id < 16; ++id)
            if (!m_bOwnLaterQuests || game::AdventureQuestManager::GetConstructor(id) == nullptr)
                game::AdventureQuestManager::SetConstructor(id, &game::AdventureQuestManager::ConstructPlainQuest);
        game::grumvaldEncoutered = false;
        game::AdventureQuest::ResetOncePerRunLines();
    }
    void TearDown() override
    {
        SceneHarness::TearDown();
        for (uint32_t id = 12; id < 16; ++id)
            game::AdventureQuestManager::SetConstructor(id, m_saved[id - 12]);
    }

    // Zone 4 with quest 13 resumed on those bits (none: a fresh start).
    void EnterZone4(unsigned long long q13 = 0, bool q13InProgress = true)
    {
        Enter();
        Save().Set(game::GameSaveData::kCurrentZone, kZone);
        if (q13InProgress) {
            Save().Set(game::GameSaveData::kQuestInProgress, 13, 1);
            Save().Set(game::GameSaveData::kQuestConditions, 13, static_cast<int64_t>(q13));
        }
        JumpTo(game::SceneIds::eAdventure);
        ASSERT_NE(Scene(), nullptr);
    }

    static game::AdventureScene* Scene()
    {
        return Scenes() != nullptr ? hv::dynamic_downcast<game::AdventureScene>(Scenes()->GetScene()) : nullptr;
    }
    static game::AdventureQuestManager& Manager() { return Scene()->GetQuestManager(); }
    static game::Level4Quest* L4() { return dynamic_cast<game::Level4Quest*>(Manager().GetAdventureQuest(12)); }
    static game::GetTheGate1KeyQuest* Q13()
    {
        return dynamic_cast<game::GetTheGate1KeyQuest*>(Manager().GetAdventureQuest(13));
    }
    static game::AdventureQuest* Quest(uint32_t id) { return Manager().GetAdventureQuest(id); }
    static void SetBits(uint32_t id, unsigned long long mask)
    {
        Quest(id)->resetConditions();
        Quest(id)->setCondition(mask, true);
    }
    static size_t ScriptLength()
    {
        hvfw::Sequencer& seq = L4()->GetGlobalSeq();
        return static_cast<size_t>(std::distance(seq.begin(), seq.end()));
    }

    // Into area (0-based) as the scene goes there, the zone's quests told.
    void GoToArea(int area)
    {
        Scene()->TransitionToArena(static_cast<uint32_t>(area + 1), hv::HashString("Tamsra_0"), hv::Vector2(), 2);
        for (int i = 0; i < 200 && Scene()->GetCurrentArena() != Scene()->GetArena(area); ++i)
            Frame();
        ASSERT_EQ(Scene()->GetCurrentArena(), Scene()->GetArena(area)) << "area " << area;
        Settle();
    }
    // Frames until the zone's script is empty (at most n).
    void RunScript(int n = 3000)
    {
        for (int i = 0; i < n && !L4()->GetGlobalSeq().IsEmpty(); ++i)
            Frame();
    }
    static game::AdventureCharacter* InArea(char const* name)
    {
        hvfw::Arena* arena = Scene()->GetCurrentArena();
        return arena != nullptr ? dynamic_cast<game::AdventureCharacter*>(arena->GetAgentByName(hv::HashString(name)))
                                : nullptr;
    }
    // A stand-in character of that name (not in any arena).
    static std::unique_ptr<game::AdventureCharacter> Named(char const* name)
    {
        std::unique_ptr<game::AdventureCharacter> c(new game::AdventureCharacter(*Scene()->GetContextPool(), nullptr));
        c->HandleAction(hv::HashString("id"), hv::HashString(name));
        return c;
    }
    static std::vector<std::string> Satchel()
    {
        std::vector<std::string> names;
        game::AbstractAdventureInventory* satchel = game::AdventureQuest::GetInventory();
        for (unsigned i = 0; satchel != nullptr && i < satchel->GetListSize(); ++i)
            if (game::InventoryItem* item = satchel->at(i))
                names.push_back(item->GetName());
        return names;
    }
    static uint32_t Shows(game::AdventureCharacter* c)
    {
        return c != nullptr && c->GetTileAnimation() != nullptr ? c->GetTileAnimation()->GetCurrentSequenceHash() : 0;
    }
    static bool OnLastFrame(game::AdventureCharacter* c)
    {
        hv::TileAnimation* a = c != nullptr ? c->GetTileAnimation() : nullptr;
        return a != nullptr && a->GetCurrentFrame() + 1 == a->GetTotalFrames();
    }
    static bool Visible(game::AdventureCharacter* c)
    {
        return c != nullptr && c->GetTileAnimation() != nullptr && c->GetTileAnimation()->m_bVisible;
    }

private:
    game::AdventureQuestManager::Constructor m_saved[4];
};

} // namespace zone4test

#endif
