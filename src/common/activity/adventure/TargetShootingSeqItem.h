#ifndef GAME_ADVENTURE_TARGETSHOOTINGSEQITEM_H
#define GAME_ADVENTURE_TARGETSHOOTINGSEQITEM_H

#include <cstdint>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"
#include "engine/core/Watch.h"
#include "framework/sequencer/Sequencer.h"
#include "src/common/activity/adventure/AdventureWalkerSeqItem.h"
#include "src/common/activity/adventure/FinishMarkerSeqItem.h"

namespace hv {
class AnimationEngine;
class TileAnimData;
class TileAnimation;
} // namespace hv

namespace hvfw {
class AnimationListener;
}

namespace game {

class AdventureCharacter;

// The heroine walks to a stand point and shoots at a target with a pose of the pose
// file. The pose's markers release the arrow ("SoundFX") and land it ("Arrows" =
// "ArrowHit"): the hit sound plays, the steps waiting for the hit run, and a fun target
// shows the arrow's hit animation, which the step then waits for. A pose that never
// lands an arrow ends with the pose. The target may go with its area while the script
// waits: the shot is then skipped, with a line.
class TargetShootingSeqItem : public AdventureWalkerSeqItem {
public:
    TargetShootingSeqItem(AdventureCharacter& target, hv::Vector2 const& standPoint, std::string const& poseFile,
                          std::string const& poseSequence, AdventureWalker& walker, std::string const& hitSound,
                          uint32_t id);
    ~TargetShootingSeqItem() override;

    // Owned from here on; run one after another once the arrow hits.
    void AddOnHitSeqItem(hvfw::SequencerItem* item);
    void SequenceAllHitCallbacks();
    bool IsTargetFunTarget() const;
    void FinishSeq() { m_bFinished = true; }
    void OnAnimationCallback(hv::TileAnimation* animation, uint32_t type, uint32_t value);

    void Initialize() override;
    bool Update(uint32_t dt) override;
    void Terminate() override;

    hv::TileAnimation* GetArrowAnimation() const { return m_pArrowAnim.get(); }
    boost::shared_ptr<hv::TileAnimation> GetShootAnimation() const { return m_pShootAnim.lock(); }
    bool HasHit() const { return m_bHit; }

private:
    void PlayEffect(std::string const& name);
    void RemoveArrow();

    hv::Watch<AdventureCharacter> m_Target;
    uint32_t m_uTargetName;
    hv::Fixed m_rTargetDepth; // the target's, while it lives
    hv::Vector2 m_vStandPoint;
    std::string m_sPoseFile;
    std::string m_sPoseSequence;
    std::string m_sHitSound;
    bool m_bFinished;
    bool m_bHit;
    boost::shared_ptr<hv::TileAnimData> m_pArrowData;
    boost::shared_ptr<hv::TileAnimation> m_pArrowAnim;
    boost::shared_ptr<hvfw::AnimationListener> m_pListener;
    hvfw::Sequencer m_InnerSequencer;
    std::vector<hvfw::SequencerItem*> m_vOnHitItems;
    boost::weak_ptr<hv::TileAnimation> m_pShootAnim;
    hv::AnimationEngine* m_pArrowEngine;
    boost::shared_ptr<FinishMarkerSeqItem::Link> m_pLink;
};

} // namespace game

#endif
