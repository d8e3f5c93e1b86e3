/*
 * Answers a tap on the satchel's rune counter by queuing spoken clips on a sequencer. The handler
 * takes the first touch from the screen manager and hit-tests it against the counter's bounds. It
 * finds the adventure scene through the scene manager and the zone's rune word through the save
 * game, and counts that word's set bits as the stones found. Clips go through QueueRuneClip, which
 * skips empty names, so a number with no voice clip leaves a gap rather than failing.
 */
#include "src/common/activity/adventure/AdventureSceneFunctor.h"

#include <boost/make_shared.hpp>

#include "engine/core/Rectangle.h"
#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
#include "framework/app/SceneManager.h"
#include "framework/sequencer/PlayStreamingSoundSeqItem.h"
#include "framework/sequencer/Sequencer.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/satchel/CounterHUD.h"
#include "src/common/activity/shared/KestraneNumberToVO.h"
#include "src/common/activity/shared/MiddleInflectionVOStrategy.h"
#include "src/common/activity/shell/SoundCategory.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "src/common/activity/shell/save/GameSaveGame.h"

namespace game {

namespace {

const uint32_t kRuneClipPriority = 100;
const int kRunesPerZone = 20;

void QueueRuneClip(hvfw::Sequencer& sequencer, std::string const& clip)
{
    if (!clip.empty())
        sequencer.AppendItem(new hvfw::PlayStreamingSoundSeqItem(clip.c_str(), eVoiceCategory, 0, false,
                                                                 kRuneClipPriority));
}

} // namespace

bool AdventureSceneFunctor::HandleRuneStoneCounterHUDInput(CounterHUD* counter, hvfw::Sequencer& sequencer)
{
    hv::Screen const* screen = hv::ScreenManager::Get();
    if (counter == nullptr || screen == nullptr || screen->m_TouchStates.empty())
        return false;
    hv::Screen::MultiTouchState const& touch = screen->m_TouchStates.front();
    // Only a fresh press counts, and only while the sequencer has nothing queued, so a second tap
    // cannot stack a second readout on the first.
    if (touch.m_bPressed == 0 || !sequencer.IsEmpty())
        return false;
    hv::Rectangle const b = counter->GetBounds();
    hv::Vector2 const p = touch.m_vCurrent;
    // Edges count as inside: a touch exactly on the right or bottom of the bounds is taken.
    if (p.x < b.left || p.x > b.right || p.y < b.top || p.y > b.bottom)
        return false;
    AdventureScene* scene =
        hvfw::SceneManager::sm_pInstance != nullptr
            ? hv::dynamic_downcast<AdventureScene>(hvfw::SceneManager::sm_pInstance->GetScene())
            : nullptr;
    GameSaveGame* save = GameSaveGame::s_pSaveGame;
    if (scene == nullptr || save == nullptr)
        return false;
    uint32_t word = static_cast<uint32_t>(save->GetData().Get(GameSaveData::kRuneStones, scene->GetCurrentZone()));
    int n = 0;
    // Each pass clears the lowest set bit, so n ends as the number of set bits: a word of 0b1011
    // runs three passes and gives 3.
    for (; word != 0; word &= word - 1)
        ++n;
    if (scene->GetSatchel().GetState() != AbstractAdventureInventory::kVisible || scene->IsAnyQuestBusy())
        return false;
    // Fewer than twenty gives the five-part sentence with both numbers; twenty or more gives the
    // single closing clip. True is returned on both paths, even when some clips were empty and
    // skipped.
    if (n < kRunesPerZone) {
        KestraneNumberToVO numbers(boost::make_shared<MiddleInflectionVOStrategy>());
        QueueRuneClip(sequencer, "KVNAVS0005");
        QueueRuneClip(sequencer, numbers.GetVO(n));
        QueueRuneClip(sequencer, "KVNAVS0006");
        QueueRuneClip(sequencer, numbers.GetVO(kRunesPerZone));
        QueueRuneClip(sequencer, "KVNAVS0007");
    } else {
        QueueRuneClip(sequencer, "KVNAVS0008");
    }
    return true;
}

} // namespace game
