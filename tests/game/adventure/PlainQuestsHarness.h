#ifndef TESTS_GAME_ADVENTURE_PLAINQUESTSHARNESS_H
#define TESTS_GAME_ADVENTURE_PLAINQUESTSHARNESS_H

// The scene harness with the zones as their levels lay them out: each zone's base quest a
// plain one and no story quest, so no opening holds the heroine or moves the camera. The
// title's own quests come back afterwards.
#include <cstdint>

#include "src/common/activity/adventure/AdventureQuestManager.h"
#include "tests/support/SceneHarness.h"

class PlainQuestsHarness : public SceneHarness {
protected:
    void SetUp() override
    {
        SceneHarness::SetUp();
        for (uint32_t id = 0; id < game::AdventureQuestManager::kQuestCount; ++id)
            m_quests[id] = game::AdventureQuestManager::SetConstructor(
                id, id % 4 == 0 ? &game::AdventureQuestManager::ConstructPlainQuest : nullptr);
    }
    void TearDown() override
    {
        SceneHarness::TearDown();
        for (uint32_t id = 0; id < game::AdventureQuestManager::kQuestCount; ++id)
            game::AdventureQuestManager::SetConstructor(id, m_quests[id]);
    }

private:
    game::AdventureQuestManager::Constructor m_quests[game::AdventureQuestManager::kQuestCount] = {};
};

#endif
