#ifndef HVFW_WORLD_DECORATIONPLAYINGSTATE_H
#define HVFW_WORLD_DECORATIONPLAYINGSTATE_H

#include "framework/world/DecorationState.h"

namespace hvfw {

// The decoration plays one animation, optionally mirrored. The state's id is
// the animation's, so the machine finds it by what it plays.
class DecorationPlayingState : public DecorationState {
public:
    DecorationPlayingState(DecorationBase& decoration, uint32_t animation);
    ~DecorationPlayingState() override;

    void OnEnter() override;
    void OnExit() override;
    void OnUpdate(uint32_t dt) override;
    void OnAnimationEnded() override;
    // Enters the state again, so that a state starting its animation on entry
    // restarts with the new one.
    virtual void SetAnimation(uint32_t animation);
    virtual void SetHorizontalFlip(bool flip);
    virtual bool GetHorizontalFlip() const;

    uint32_t GetAnimation() const { return m_uAnimation; }

private:
    uint32_t m_uAnimation;
    bool m_bHorizontalFlip;
};

} // namespace hvfw

#endif
