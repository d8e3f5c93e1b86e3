/*
 * Polls a watched animation for pending marker values and forwards each value to every listener.
 * Update walks the registered types. CheckForCallback reads a type's value, clears it on the
 * animation, and then calls each listener through a copy of its function.
 */
#include "framework/app/AnimationListener.h"

#include <algorithm>

#include "engine/animation/AnimInfo.h"
#include "engine/animation/TileAnimation.h"
#include "engine/platform/Debug_pf.h"

namespace hvfw {

AnimationListener::AnimationListener(hv::TileAnimation* anim) : m_pAnimation(anim)
{
    // The object is still built. With no animation, every check returns at once.
    if (anim == nullptr)
        hv::AutomationPrintf("AnimationListener: no animation to watch\n");
}

AnimationListener::~AnimationListener() {}

void AnimationListener::AddListener(Listener listener)
{
    if (listener.empty()) {
        hv::AutomationPrintf("AnimationListener::AddListener: empty function refused\n");
        return;
    }
    m_vListeners.push_back(listener);
}

void AnimationListener::RemoveAllListeners() { m_vListeners.clear(); }

void AnimationListener::AddCallbackType(uint32_t type) { m_vCallbackTypes.push_back(type); }

void AnimationListener::RemoveCallbackType(uint32_t type)
{
    // Only the first match is removed, so a type added twice needs two removals.
    std::vector<uint32_t>::iterator it = std::find(m_vCallbackTypes.begin(), m_vCallbackTypes.end(), type);
    if (it != m_vCallbackTypes.end())
        m_vCallbackTypes.erase(it);
}

void AnimationListener::Update()
{
    // By index: a listener may add or remove types while the walk runs.
    for (std::size_t i = 0; i < m_vCallbackTypes.size(); ++i)
        CheckForCallback(m_vCallbackTypes[i]);
}

void AnimationListener::CheckForCallback(uint32_t type)
{
    if (m_pAnimation == nullptr)
        return;
    hv::AnimInfo* info = m_pAnimation->GetAnimInfo();
    if (info == nullptr)
        return;
    uint32_t const value = info->GetCallback(type);
    // Zero means nothing is pending for the type.
    if (value == 0)
        return;
    // The marker is cleared before any listener runs, so a listener that polls again does not
    // receive the same value twice.
    info->ClearPendingCallback(type);
    // By index as well: listeners may be added or all removed from inside a call.
    for (std::size_t i = 0; i < m_vListeners.size(); ++i)
        SendCallback(m_vListeners[i], m_pAnimation, type, value);
}

void AnimationListener::SendCallback(Listener listener, hv::TileAnimation* anim, uint32_t type, uint32_t value)
{
    if (listener.empty()) {
        hv::AutomationPrintf("AnimationListener::SendCallback: empty function skipped\n");
        return;
    }
    listener(anim, type, value);
}

} // namespace hvfw
