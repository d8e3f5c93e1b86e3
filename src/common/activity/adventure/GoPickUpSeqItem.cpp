/*
 * The destructor clears the shared link, so a marker still queued behind this step calls nothing.
 */
#include "src/common/activity/adventure/GoPickUpSeqItem.h"

#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/AdventureWalker.h"

namespace game {

GoPickUpSeqItem::GoPickUpSeqItem(AdventureWalker* walker, AdventureCharacter* target, bool pickUp, uint32_t id)
    : AdventureWalkerSeqItem(walker, id), m_pTarget(target), m_bFinished(false), m_bPickUp(pickUp),
      m_pLink(new FinishMarkerSeqItem::Link())
{
}

GoPickUpSeqItem::~GoPickUpSeqItem()
{
    m_pLink->call.clear();
}

void GoPickUpSeqItem::Initialize()
{
    // With no walker there is nothing to wait for, and the step ends at its first update.
    if (m_pWalker == nullptr) {
        m_bFinished = true;
        return;
    }
    if (m_pTarget != nullptr) {
        // The target is first stopped with no walk goal (kNoId), then put into the pick-up state.
        m_pTarget->GoWalkTo(AdventureScene::kNoId);
        m_pTarget->PickUp(m_bPickUp);
    }
    m_pWalker->SetInputDisabled(false);
    // The call captures this, which is why the destructor must clear it before the step goes away.
    m_pLink->call = [this] { FinishSeq(); };
    // The marker is appended behind everything already queued on the heroine's script, so it fires
    // only after those items have run.
    m_pWalker->GetSequencer().AppendItem(new FinishMarkerSeqItem(m_pLink, kFinishId));
}

bool GoPickUpSeqItem::Update(uint32_t)
{
    return !m_bFinished;
}

} // namespace game
