/*
 * Makes the heroine climb onto a chair. Reaching the chair queues a StepUpOnChairSeqItem on the
 * zone quest's script. That item places her at the chair's first walk-to point and plays the chair
 * climb. When the climb animation hits its grab marker, it calls the quest manager with this
 * chair. The item holds the chair through a handle, so if the chair has gone with its area, the
 * climb or the grab is skipped.
 */
#include "src/common/activity/adventure/interactables/StepUpChair.h"

#include <boost/bind/bind.hpp>

#include "engine/animation/TileAnimation.h"
#include "engine/core/Vector3.h"
#include "engine/platform/Debug_pf.h"
#include "framework/app/AnimationListener.h"
#include "framework/sequencer/FunctionSeqItem.h"
#include "src/common/activity/adventure/AdventureQuest.h"
#include "src/common/activity/adventure/AdventureQuestManager.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/AdventureWalker.h"
#include "src/common/activity/adventure/AdventureWalkerSeqItem.h"

namespace game {

HV_DEFINE_RTTI(game::StepUpChair, "StepUpChair", game::AdventureInteractable)

StepUpChair::StepUpChair(hv::ContextPool& pool, hv::TileAnimData* data) : AdventureInteractable(pool, data) {}

StepUpChair::~StepUpChair() = default;

void StepUpChair::GoStepOn()
{
    GoWalkTo(AdventureScene::kNoId);
}

void StepUpChair::OnReached()
{
    AdventureScene* scene = GetAdventureScene();
    // Without a zone quest or a heroine the climb is not queued, but the base OnReached still
    // runs, as on the normal path.
    AdventureQuest* quest = scene != nullptr ? scene->GetQuestManager().GetGlobalQuest() : nullptr;
    AdventureWalker* heroine = quest != nullptr ? quest->GetTamsra() : nullptr;
    if (quest == nullptr || heroine == nullptr) {
        hv::AutomationPrintf("StepUpChair: no zone quest to climb on\n");
        AdventureCharacter::OnReached();
        return;
    }
    quest->PushInputLock(true);
    quest->GetGlobalSeq().AppendItem(new StepUpOnChairSeqItem(
        *heroine, *this, boost::bind(&AdventureQuestManager::OnTamsraChairReach, quest->GetParent(), boost::ref(*this)),
        0));
    quest->PopInputLock();
    AdventureCharacter::OnReached();
}

StepUpOnChairSeqItem::StepUpOnChairSeqItem(AdventureWalker& walker, StepUpChair& chair,
                                           boost::function<void()> callback, uint32_t id)
    : hvfw::SequencerItem(id), m_pWalker(&walker), m_Chair(&chair), m_Callback(callback)
{
}

StepUpOnChairSeqItem::~StepUpOnChairSeqItem()
{
    // The climb goes first: its animation is what the listener watches.
    m_Sequencer.Empty();
    m_pListener.reset();
}

void StepUpOnChairSeqItem::Initialize()
{
    StepUpChair* chair = m_Chair.Get();
    if (chair == nullptr) {
        hv::AutomationPrintf("StepUpOnChairSeqItem: the StepUpChair has gone with its area; the climb is skipped\n");
        // With nothing queued, the first Update finds the inner sequencer empty and returns false
        // at once.
        m_bStarted = 0;
        return;
    }
    PlaySpecialAnimationSeqItem* climb =
        new PlaySpecialAnimationSeqItem(m_pWalker, "TamsraOther", hv::HashString("Chair"), kSpecialAnimationId);
    // The animation pointer is taken from the climb item before it is queued and kept weak, so the
    // listener is updated only while the climb's animation still exists.
    m_pAnim = climb->GetAnimPtr();
    boost::shared_ptr<hv::TileAnimation> anim = m_pAnim.lock();
    m_pListener.reset(new hvfw::AnimationListener(anim.get()));
    m_pListener->AddCallbackType(kStateMarkers);
    m_pListener->AddListener(
        [this](hv::TileAnimation*, uint32_t type, uint32_t value) { OnGrab(type, value); });
    hv::Vector2 const stand = chair->GetWalkToPoint(0);
    AdventureWalker* walker = m_pWalker;
    // She is moved to the chair's first walk-to point, at depth zero, before the climb plays.
    m_Sequencer.AppendItem(new hvfw::FunctionSeqItem(
        [walker, stand] { walker->SetPosition(hv::Vector3(stand.x, stand.y, hv::Fixed())); }, 0));
    m_Sequencer.AppendItem(climb);
}

bool StepUpOnChairSeqItem::Update(uint32_t dt)
{
    // The listener is skipped once the climb's animation is gone or was never set.
    if (!m_pAnim.expired() && m_pListener != nullptr && m_pListener->GetAnimation() != nullptr)
        m_pListener->Update();
    m_Sequencer.Update(dt);
    // Returns true while the move or the climb is still queued.
    return !m_Sequencer.IsEmpty();
}

void StepUpOnChairSeqItem::OnGrab(uint32_t type, uint32_t value)
{
    // Only the grab marker acts, and only when a callback is set and the chair is still present.
    if (type != kStateMarkers || value != kGrab || !m_Callback)
        return;
    // The callback is the quest's answer to the climb onto this chair.
    if (m_Chair.Get() == nullptr)
        hv::AutomationPrintf("StepUpOnChairSeqItem: the StepUpChair has gone with its area; the grab is skipped\n");
    else
        m_Callback();
}


} // namespace game
