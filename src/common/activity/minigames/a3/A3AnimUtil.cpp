/*
 * Creates and destroys tile animations in the context pool's world animation engine, so an owner
 * adds one on creation and takes it out before deleting it. Also builds numbered series names and
 * tests whether an animation is held.
 */
#include "src/common/activity/minigames/a3/A3AnimUtil.h"

#include "engine/agents/AnimationContext.h"
#include "engine/agents/ContextPool.h"
#include "engine/animation/AnimDataMap.h"
#include "engine/animation/AnimationEngine.h"
#include "engine/animation/TileAnimation.h"

namespace game {

hv::TileAnimation* NewA3WorldAnimation(hv::ContextPool& pool, char const* name)
{
    hv::AnimationContext* context = pool.m_pAnimationContext;
    hv::TileAnimation* animation = new hv::TileAnimation(context->m_pAnimDataMap->GetAnimData(name));
    context->m_pAnimationEngine->AddAnimation(animation);
    return animation;
}

void DeleteA3WorldAnimation(hv::ContextPool& pool, hv::TileAnimation*& animation)
{
    if (animation == nullptr)
        return;
    // A missing context or engine skips the removal, but the animation is still deleted.
    if (pool.m_pAnimationContext != nullptr && pool.m_pAnimationContext->m_pAnimationEngine != nullptr)
        pool.m_pAnimationContext->m_pAnimationEngine->RemoveAnimation(animation);
    delete animation;
    // The caller's pointer is cleared, so a second call does nothing.
    animation = nullptr;
}

std::string A3Numbered(char const* name, uint32_t n)
{
    return std::string(name) + std::to_string(n);
}

bool A3IsHeld(hv::TileAnimation const& animation)
{
    return animation.GetPlaybackSpeed() == hv::Fixed(0);
}

} // namespace game
