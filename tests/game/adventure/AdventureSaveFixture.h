#ifndef TESTS_GAME_ADVENTURE_ADVENTURESAVEFIXTURE_H
#define TESTS_GAME_ADVENTURE_ADVENTURESAVEFIXTURE_H

// The save record in memory, the game host's generator and the path registry: what the
// quest records and the voice lists use, without a scene.
#include <gtest/gtest.h>

#include "device/Device.h"
#include "engine/core/GameHost.h"
#include "engine/core/PathRegistry.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "src/common/activity/shell/save/GameSaveGame.h"
#include "tests/support/DeviceFixture.h"

class AdventureSaveTest : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        device::SetDebugEcho(false);
        hv::GameHost::Create();
        hv::PathRegistry::Create();
        game::GameSaveGame::Create();
        game::GameSaveGame::s_pSaveGame->ReadAllData();
    }
    void TearDown() override
    {
        game::GameSaveGame::Destroy();
        hv::PathRegistry::Destroy();
        hv::GameHost::Destroy();
        DeviceTest::TearDown();
    }
    static game::GameSaveData& Save() { return game::GameSaveGame::s_pSaveGame->GetData(); }
};

#endif
