// The adventure scene's part of the prediction window: the Hint button's sound.
#include "src/common/activity/adventure/AdventureScene.h"

#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "src/common/activity/shell/SoundCategory.h"

namespace game {

void AdventureScene::PlayPredictionHintSound()
{
    hv::StreamingSound sound(CommonSounds::kHint, true);
    if (hv::SoundManager* sounds = hv::SoundManager::sm_pInstance)
        sounds->Play(&sound, eEffectCategory, true);
}

} // namespace game
