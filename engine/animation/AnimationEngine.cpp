/*
 * Keeps drawables in a list of ascending depth. A walk counter makes removals during Update or
 * Draw blank the entry, and the end of the outermost walk erases the blanks. Each registration is
 * mirrored in the animation's engine list, which lets the animation's destructor reach this
 * engine.
 */
#include "engine/animation/AnimationEngine.h"

#include <algorithm>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationComparer.h"

namespace hv {

namespace {

// Takes one registration of the engine off the animation's list.
void Unregister(std::vector<AnimationEngine*>& engines, AnimationEngine* pEngine)
{
    // Only one copy goes, matching the one copy AddAnimation pushed.
    std::vector<AnimationEngine*>::iterator it = std::find(engines.begin(), engines.end(), pEngine);
    if (it != engines.end())
        engines.erase(it);
}

} // namespace

AnimationEngine::AnimationEngine()
    : m_bDepthTest(true)
    , m_bAlphaTest(true)
    , m_ScreenRect(Fixed(-1000), Fixed(-1000), Fixed(32000), Fixed(32000))
    , m_uWalking(0)
{
}

AnimationEngine::~AnimationEngine()
{
    // Blank entries are skipped; every other entry takes one registration off its animation, so
    // none keeps a pointer to this engine.
    for (Animation* pAnimation : m_Animations)
        if (pAnimation != nullptr)
            Unregister(pAnimation->m_Engines, this);
}

void AnimationEngine::AddAnimation(Animation* pAnimation)
{
    if (pAnimation == nullptr)
        return;
    // Compares with the floored depth, so order is only approximate until Sort: with depths 1.0,
    // 2.5 and 3.0, a new 2.7 floors to 2 and lands before 2.5; Sort later moves it after.
    Fixed const rounded = pAnimation->m_Position.z.Floor();
    std::list<Animation*>::iterator it = m_Animations.begin();
    while (it != m_Animations.end() && (*it == nullptr || (*it)->m_Position.z <= rounded))
        ++it;
    m_Animations.insert(it, pAnimation);
    pAnimation->m_Engines.push_back(this);
}

void AnimationEngine::RemoveAnimation(Animation* pAnimation)
{
    if (pAnimation == nullptr)
        return;
    std::list<Animation*>::iterator it = std::find(m_Animations.begin(), m_Animations.end(), pAnimation);
    if (it == m_Animations.end())
        return;
    Unlink(it);
    Unregister(pAnimation->m_Engines, this);
}

bool AnimationEngine::HasAnimation(Animation* pAnimation) const
{
    return pAnimation != nullptr && std::find(m_Animations.begin(), m_Animations.end(), pAnimation) != m_Animations.end();
}

void AnimationEngine::Unlink(std::list<Animation*>::iterator it)
{
    // A walk may stand on this very entry: blank it now, erase it when the walk ends.
    if (m_uWalking != 0)
        *it = nullptr;
    else
        m_Animations.erase(it);
}

void AnimationEngine::ForgetDeleted(Animation* pAnimation)
{
    std::list<Animation*>::iterator it = m_Animations.begin();
    while (it != m_Animations.end()) {
        // Taken before Unlink, whose erase would invalidate it.
        std::list<Animation*>::iterator const next = std::next(it);
        // Every entry of the animation goes, not only the first, since it may have been added more
        // than once.
        if (*it == pAnimation)
            Unlink(it);
        it = next;
    }
}

void AnimationEngine::Compact()
{
    m_Animations.remove(nullptr);
}

void AnimationEngine::Sort()
{
    // list::sort is stable and relinks nodes, so nothing moves in memory. A walk under
    // way keeps the order it started with.
    if (m_uWalking == 0)
        m_Animations.sort(AnimationComparer());
}

void AnimationEngine::Update(uint32_t dt)
{
    // Sorting happens before the walk counter rises, so this walk does not block it.
    Sort();
    ++m_uWalking;
    for (std::list<Animation*>::iterator it = m_Animations.begin(); it != m_Animations.end(); ++it)
        if (*it != nullptr)
            (*it)->Update(dt);
    if (--m_uWalking == 0)
        Compact();
}

void AnimationEngine::Draw()
{
    BeginDraw();
    ++m_uWalking;
    // Reverse of ascending depth: the greatest depth, the farthest, is drawn first and the nearest
    // last.
    for (std::list<Animation*>::reverse_iterator it = m_Animations.rbegin(); it != m_Animations.rend(); ++it) {
        Animation* const pAnimation = *it;
        if (pAnimation == nullptr || !pAnimation->m_bVisible)
            continue;
        if (pAnimation->IsOnScreen(m_ScreenRect))
            pAnimation->DrawBuffered(m_RenderBuffer);
        else
            pAnimation->UnloadOffscreenResources();
    }
    // Blanks are erased before EndDraw, and only when no outer walk is still running.
    if (--m_uWalking == 0)
        Compact();
    EndDraw();
}

Animation* AnimationEngine::FindAnimation(Vector2 const& point, bool bounds)
{
    Sort();
    // Forward order gives the smallest depth, the nearest, first, so the front-most hit wins.
    for (Animation* pAnimation : m_Animations) {
        if (pAnimation == nullptr)
            continue;
        if (bounds ? pAnimation->HitTestBounds(point) : pAnimation->HitTest(point))
            return pAnimation;
    }
    return nullptr;
}

std::vector<Animation*> AnimationEngine::GetAnimations() const
{
    std::vector<Animation*> out;
    for (Animation* pAnimation : m_Animations)
        if (pAnimation != nullptr)
            out.push_back(pAnimation);
    return out;
}

} // namespace hv
