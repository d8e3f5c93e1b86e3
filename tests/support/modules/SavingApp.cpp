// A module that writes the save game every frame, for kill-during-write trials. Each
// frame stamps one counter into fields spread over the whole record (its play time is
// the counter), so a record read back later is either one whole write or torn.
#include <cstdio>

#include <boost/shared_ptr.hpp>

#include "AppInterface.h"
#include "engine/core/PathRegistry.h"
#include "src/common/activity/shell/save/GameSaveGame.h"

namespace {

using game::GameSaveData;
using game::GameSaveGame;

class SavingApp : public CAppInterface {
public:
    void Enter() override
    {
        hv::PathRegistry::Create();
        GameSaveGame::Create();
        GameSaveGame::s_pSaveGame->ReadAllData();
        std::printf("module: saving from %u\n", GameSaveGame::s_pSaveGame->GetData_PlayTime());
        std::fflush(stdout);
    }
    void Update() override
    {
        GameSaveGame& save = *GameSaveGame::s_pSaveGame;
        uint32_t const n = save.GetData_PlayTime() + 1;
        save.SetData_PlayTime(n);
        save.SetData_ActivityRound(0, static_cast<uint16_t>(n));
        save.SetData_SceneCount(44, static_cast<uint16_t>(n));
        GameSaveData& data = save.GetData();
        data.Set(GameSaveData::kA1BestScore, n);
        data.Set(GameSaveData::kQuestConditions, 10, n);
        data.Set(GameSaveData::kHintPresses, n);
        data.Set(GameSaveData::kSensorPrevY, 4, n);
        save.WriteAllData();
    }
    void Exit() override
    {
        GameSaveGame::Destroy();
        hv::PathRegistry::Destroy();
    }
};

} // namespace

extern "C" __attribute__((visibility("default"))) boost::shared_ptr<CAppInterface> CreateApp(void*)
{
    return boost::shared_ptr<CAppInterface>(new SavingApp);
}
