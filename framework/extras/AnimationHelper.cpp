/*
 * Works out a playback speed for a character's tile animation from how fast it moves sideways,
 * resets the animation to normal speed, and keeps per-id speeds in a map. Both calls that touch
 * the character go through HasCharacter, which reports a missing character only once per helper.
 */
#include "framework/extras/AnimationHelper.h"

#include "engine/animation/TileAnimation.h"
#include "engine/physics/Character.h"
#include "engine/platform/Debug_pf.h"

namespace hvfw {

AnimationHelper::AnimationHelper(hv::Character* character)
    : m_pCharacter(character), m_FrameSpeeds(), m_bNoCharacterReported(false)
{
}

AnimationHelper::~AnimationHelper() = default;

bool AnimationHelper::HasCharacter()
{
    if (m_pCharacter != nullptr)
        return true;
    if (!m_bNoCharacterReported) {
        m_bNoCharacterReported = true;
        hv::AutomationPrintf("AnimationHelper: no character to pace\n");
    }
    return false;
}

hv::Fixed AnimationHelper::CalculateAnimSpeed(hv::Fixed reference, hv::Fixed idle, hv::Fixed /*unused*/)
{
    // Both are divisors: without them there is no pace but the idle one.
    if (reference == hv::Fixed(0) || idle == hv::Fixed(0) || !HasCharacter())
        return idle;
    // Example: velocity x of -2, idle 0.5 and reference 4 give inverse 2, s 4, u 1 and r 0.5. That
    // is |v| / reference, since idle cancels out.
    hv::Fixed const v = m_pCharacter->GetVelocity().x.Abs();
    hv::Fixed const inverse = hv::Fixed(1) / idle;
    hv::Fixed const s = v * inverse;
    hv::Fixed const u = s / reference;
    hv::Fixed const r = idle * u;
    // A standing character gives 0 here and gets the idle speed instead.
    return r > hv::Fixed(0) ? r : idle;
}

void AnimationHelper::RestoreDefaultAnimSpeed()
{
    if (!HasCharacter())
        return;
    if (hv::TileAnimation* anim = m_pCharacter->GetTileAnimation())
        anim->SetPlaybackSpeed(hv::Fixed(1));
}

void AnimationHelper::AddAnimationFrameSpeed(uint32_t id, hv::Fixed speed)
{
    // A repeated id replaces its earlier speed.
    m_FrameSpeeds[id] = speed;
}

hv::Fixed AnimationHelper::GetAnimationFrameSpeed(uint32_t id) const
{
    auto const it = m_FrameSpeeds.find(id);
    return it != m_FrameSpeeds.end() ? it->second : hv::Fixed(1);
}

} // namespace hvfw
