// The adventure scene's part of the prediction window's Hint press.
#include "src/common/activity/adventure/AdventureScene.h"

#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "src/common/activity/shell/GameBadge.h"
#include "src/common/activity/shell/GameSceneManager.h"
#include "src/common/activity/shell/SoundCategory.h"
#include "src/common/activity/shell/save/GameSaveData.h"

namespace game {

namespace {

const int32_t kAspHintsForAchievement = 14;

} // namespace

void AdventureScene::PlayPredictionHintSound()
{
    hv::StreamingSound sound(CommonSounds::kHint, true);
    if (hv::SoundManager* sounds = hv::SoundManager::sm_pInstance)
        sounds->Play(&sound, eEffectCategory, true);
}

void AdventureScene::CountPredictionHint()
{
    GameSaveData* save = SaveData();
    if (save == nullptr)
        return;
    uint32_t const count = static_cast<uint32_t>(save->Get(GameSaveData::kHintPresses)) + 1u;
    save->Set(GameSaveData::kHintPresses, count);
    if (static_cast<int32_t>(count) > kAspHintsForAchievement) {
        if (GameSceneManager* scenes = ShellScenes())
            scenes->AwardAchievement(GameBadge::eAchievementHints);
    }
}

} // namespace game
