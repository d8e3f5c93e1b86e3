#ifndef GAME_ADVENTURE_INTERACTABLES_STEPUPCHAIR_H
#define GAME_ADVENTURE_INTERACTABLES_STEPUPCHAIR_H

#include <cstdint>
#include <memory>

#include <boost/function.hpp>
#include <boost/weak_ptr.hpp>

#include "engine/core/HashString.h"
#include "engine/core/Watch.h"
#include "framework/sequencer/Sequencer.h"
#include "framework/sequencer/SequencerItem.h"
#include "src/common/activity/adventure/AdventureAgentFactory.h"
#include "src/common/activity/adventure/AdventureInteractable.h"

namespace hv {
class TileAnimation;
}

namespace hvfw {
class AnimationListener;
}

namespace game {

class AdventureWalker;

// A chair the heroine climbs. A quest sends her to it (GoStepOn); when she has reached
// it, the zone's script locks input, climbs and unlocks, telling every active quest at
// the climb's "Grab" marker. It keeps no record: it can be climbed again.
class StepUpChair : public AdventureInteractable {
    HV_DECLARE_RTTI

public:
    static constexpr char kElementName[] = "StepUpChair";
    static constexpr char kDefaultAnimData[] = "null";
    StepUpChair(hv::ContextPool& pool, hv::TileAnimData* data);
    ~StepUpChair() override;

    void OnReached() override;
    // Sends the heroine to the nearer walk-to point.
    void GoStepOn();
};

// The climb: the heroine put on the chair's walk-to point 0, then her one-off "Chair"
// animation in her place; the callback at each "Grab" marker of it. The chair may go with
// its area while the step waits: the climb is then skipped, or calls back no more, with a line.
class StepUpOnChairSeqItem : public hvfw::SequencerItem {
public:
    static constexpr uint32_t kSpecialAnimationId = 98766;
    static constexpr uint32_t kStateMarkers = hv::HashString("StateMarkers");
    static constexpr uint32_t kGrab = hv::HashString("Grab");

    StepUpOnChairSeqItem(AdventureWalker& walker, StepUpChair& chair, boost::function<void()> callback, uint32_t id);
    ~StepUpOnChairSeqItem() override;

    void Initialize() override;
    bool Update(uint32_t dt) override;
    void OnGrab(uint32_t type, uint32_t value);

    hvfw::Sequencer& GetInnerSequencer() { return m_Sequencer; }

private:
    hvfw::Sequencer m_Sequencer;
    AdventureWalker* m_pWalker;
    hv::Watch<StepUpChair> m_Chair;
    boost::weak_ptr<hv::TileAnimation> m_pAnim;
    std::unique_ptr<hvfw::AnimationListener> m_pListener;
    boost::function<void()> m_Callback;
};

class StepUpChairFactory : public AdventureAgentFactory::Of<StepUpChair> {};

} // namespace game

#endif
