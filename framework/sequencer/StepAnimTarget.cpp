/*
 * Each accessor reads the watched animation afresh and returns the same pointer as Get. AtStart
 * and WhileRunning differ only in the labelled automation line they print when the pointer is
 * null.
 */
#include "framework/sequencer/StepAnimTarget.h"

#include "engine/animation/TileAnimation.h"
#include "engine/platform/Debug_pf.h"

namespace hvfw {

StepAnimTarget::StepAnimTarget(hv::TileAnimation* anim, std::string const& label) : m_Anim(anim), m_sLabel(label)
{
}

hv::TileAnimation* StepAnimTarget::AtStart() const
{
    hv::TileAnimation* anim = m_Anim.Get();
    // IsGone separates an animation that was given and has since gone from one never given.
    if (anim == nullptr && m_Anim.IsGone())
        hv::AutomationPrintf("%s: its animation has gone; the step is skipped\n", m_sLabel.c_str());
    else if (anim == nullptr)
        hv::AutomationPrintf("%s: no animation\n", m_sLabel.c_str());
    return anim;
}

hv::TileAnimation* StepAnimTarget::WhileRunning() const
{
    hv::TileAnimation* anim = m_Anim.Get();
    if (anim == nullptr)
        hv::AutomationPrintf("%s: its animation went while the step waited; the step ends\n", m_sLabel.c_str());
    return anim;
}

} // namespace hvfw
