#ifndef GAME_ADVENTURE_ADVENTUREITEMDROPPEDSTATE_H
#define GAME_ADVENTURE_ADVENTUREITEMDROPPEDSTATE_H

#include <cstdint>

#include "engine/core/FixedPoint.h"
#include "framework/sequencer/Tweener.h"
#include "framework/sequencer/TweenerListener.h"
#include "framework/sequencer/TweenerParam.h"
#include "src/common/activity/adventure/AdventureItemState.h"

namespace game {

// Put down by an owner: the item hops 40 pixels up while turning once, falls back, and
// lies idle again.
class AdventureItemDroppedState : public AdventureItemState, public hvfw::TweenerListener {
public:
    static const hv::TypeInfo typeInfo;
    // Each half of the hop, linear.
    static constexpr uint32_t kHopMs = 250;

    explicit AdventureItemDroppedState(AdventureItem& item);
    ~AdventureItemDroppedState() override;
    hv::TypeInfo const* GetTypeInfo() const override;

    void OnEnter() override;
    void OnExit() override;
    void OnUpdate(uint32_t dt) override;
    void onComplete(hvfw::TweenerParam& param) override;

    hv::Fixed GetHeight() const { return m_rHeight; }
    hv::Fixed GetAngle() const { return m_rAngle; }

private:
    hvfw::Tweener m_Tweener;
    hvfw::TweenerParam m_Rise;
    hvfw::TweenerParam m_Fall;
    hv::Fixed m_rHeight;
    hv::Fixed m_rAngle;
    bool m_bListening;
};

} // namespace game

#endif
