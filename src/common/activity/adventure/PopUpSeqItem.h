#ifndef GAME_ADVENTURE_POPUPSEQITEM_H
#define GAME_ADVENTURE_POPUPSEQITEM_H

#include <cstdint>

#include "engine/core/StopWatch.h"
#include "framework/sequencer/Sequencer.h"
#include "framework/sequencer/SequencerItem.h"

namespace hv {
class AnimationEngine;
class TileAnimData;
class TileAnimation;
} // namespace hv

namespace game {

// The quest-complete picture over the adventure: up, unmoving, from the fanfare's first
// frame through the narrator's line and one more second of frame time.
class PopUpSeqItem : public hvfw::SequencerItem {
public:
    static constexpr uint32_t kLingerMs = 1000;

    PopUpSeqItem(hv::AnimationEngine& engine, uint32_t id);
    ~PopUpSeqItem() override;

    void Initialize() override;
    bool Update(uint32_t dt) override;

    hv::TileAnimation* GetAnimation() const { return m_pAnimation; }
    hv::StopWatch const& GetStopWatch() const { return m_StopWatch; }

private:
    hv::TileAnimData* m_pAnimData;
    hv::TileAnimation* m_pAnimation;
    hvfw::Sequencer m_Sequencer;
    hv::AnimationEngine& m_Engine;
    hv::StopWatch m_StopWatch;
};

} // namespace game

#endif
