/*
 * Puts one question through the scene's prediction window. TryOpen takes the window only when it
 * is closed: it sets the question and the opening state, subscribes to the window's events and
 * stops the heroine. Update calls TryOpen again each frame until the window is opened or the
 * question is refused, and then holds until the window is closed. On the window's Completed event,
 * OnEventOccurred plays the window's sound and the watched animation's "_CA" sequence, then
 * unsubscribes. m_pSubscribed records the subscription so that the destructor can drop it if the
 * event never comes.
 */
#include "src/common/activity/adventure/PredictionActivitySeqItem.h"

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/platform/Debug_pf.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/app/SceneManager.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/prediction/PredictionWindow.h"
#include "src/common/activity/shell/SoundCategory.h"

namespace game {

PredictionActivitySeqItem::PredictionActivitySeqItem(std::string const& question, AdventureScene* scene,
                                                     hv::TileAnimation* animation, uint32_t id)
    : hvfw::SequencerItem(id),
      m_strQuestion(question),
      m_pScene(scene),
      m_Animation(animation),
      m_pSubscribed(nullptr),
      m_bOpened(false),
      m_bRefused(false)
{
}

PredictionActivitySeqItem::~PredictionActivitySeqItem()
{
    Unsubscribe();
}

void PredictionActivitySeqItem::Unsubscribe()
{
    if (m_pSubscribed != nullptr) {
        m_pSubscribed->RemoveEventListener(this);
        m_pSubscribed = nullptr;
    }
}

bool PredictionActivitySeqItem::TryOpen()
{
    // Without a scene the question is refused, and the next Update ends the item.
    if (m_pScene == nullptr) {
        m_bRefused = true;
        return false;
    }
    PredictionWindow& window = m_pScene->GetPredictionWindow();
    if (window.GetState() != PredictionWindow::kClosed)
        return true; // asked later, once the window is free
    window.SetQuestion(m_strQuestion);
    window.SetState(PredictionWindow::kOpening);
    // The state is read back because the window may reject the change. In that case nothing is
    // subscribed and the item ends.
    if (window.GetState() != PredictionWindow::kOpening) {
        m_bRefused = true;
        return false;
    }
    m_bOpened = true;
    window.AddEventListener(this);
    m_pSubscribed = &window;
    // The heroine stops where she stands.
    AdventureWalker& heroine = m_pScene->GetWalker();
    heroine.SetKeepWalking(false);
    // Clearing the walk target and walking to her own position ends any walk in progress on the
    // spot.
    m_pScene->SetWalkTarget(nullptr, AdventureScene::kNoId);
    hv::Vector3 const at = heroine.GetPosition();
    heroine.WalkTo(hv::Vector2(at.x, at.y), false);
    return true;
}

void PredictionActivitySeqItem::Initialize()
{
    TryOpen();
}

bool PredictionActivitySeqItem::Update(uint32_t)
{
    if (m_bRefused)
        return false;
    if (!m_bOpened) {
        TryOpen();
        return !m_bRefused;
    }
    // The item holds the script until the window is back in kClosed, whatever the event order.
    return m_pScene->GetPredictionWindow().GetState() != PredictionWindow::kClosed;
}

void PredictionActivitySeqItem::OnEventOccurred(PredictionWindow* window, hv::EventData const* data)
{
    // Every other event, and a null window or null data, is ignored.
    if (data == nullptr || data->m_uEventId != PredictionWindow::kCompleted || window == nullptr)
        return;
    std::string const sfx = window->GetAnimationSFX();
    if (!sfx.empty()) {
        hv::StreamingSound sound(sfx, true);
        if (hv::SoundManager* sounds = hv::SoundManager::sm_pInstance)
            sounds->Play(&sound, eEffectCategory, true);
    }
    // For example, the question "Q3" plays the sequence "Q3_CA".
    std::string const answer = m_strQuestion + "_CA";
    if (hv::TileAnimation* anim = m_Animation.Get()) {
        anim->SetLoop(false);
        anim->Play(hv::HashString(answer.c_str()), 0);
    } else if (m_Animation.IsGone()) {
        hv::AutomationPrintf("PredictionActivitySeqItem %s: its animation has gone with its area; %s is skipped\n",
                             m_strQuestion.c_str(), answer.c_str());
    }
    // The listener is dropped after the first Completed so that a later one cannot replay the
    // sequence. m_pSubscribed is cleared only when it is this window, so the destructor does not
    // remove the listener a second time.
    window->RemoveEventListener(this);
    if (m_pSubscribed == window)
        m_pSubscribed = nullptr;
}

} // namespace game
