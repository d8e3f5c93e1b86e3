#ifndef GAME_ADVENTURE_GOPICKUPSEQITEM_H
#define GAME_ADVENTURE_GOPICKUPSEQITEM_H

#include <cstdint>

#include <boost/shared_ptr.hpp>

#include "src/common/activity/adventure/FinishMarkerSeqItem.h"
#include "src/common/activity/adventure/AdventureWalkerSeqItem.h"

namespace game {

class AdventureCharacter;

// Sends the heroine to a character and into her take pose; lasts until everything that
// queued on her own script (walk, turn, take) has run, marked by a finishing call
// queued behind it.
class GoPickUpSeqItem : public AdventureWalkerSeqItem {
public:
    static constexpr uint32_t kFinishId = 404;

    GoPickUpSeqItem(AdventureWalker* walker, AdventureCharacter* target, bool pickUp = false, uint32_t id = 0);
    ~GoPickUpSeqItem() override;

    void Initialize() override;
    bool Update(uint32_t dt) override;
    void FinishSeq() { m_bFinished = true; }
    bool IsFinished() const { return m_bFinished; }

private:
    AdventureCharacter* m_pTarget;
    bool m_bFinished;
    bool m_bPickUp;
    boost::shared_ptr<FinishMarkerSeqItem::Link> m_pLink;
};

} // namespace game

#endif
