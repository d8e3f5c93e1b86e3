/*
 * Steps a list of tween copies against one millisecond clock. addTween stores a copy. Update works
 * out the time since the previous update and passes each tween through StepTween, which fires
 * start and step events, advances elapsed time, waits out any delay and eases the targets.
 * Finished runs go to EndTween, which repeats them or calls Complete. Listeners and callbacks may
 * remove tweens or listeners mid-update: the walked tween is only marked and is erased after its
 * step, and removeListener moves every dispatch cursor off an erased entry.
 */
#include "framework/sequencer/Tweener.h"

#include <cstdio>
#include <iterator>

#include "engine/platform/Debug_pf.h"

namespace hvfw {

using hv::Fixed;

Tweener::Tweener()
    : m_uFunction(0),
      m_apFunctions{&fLinear, &fSine, &fQuint, &fQuart, &fQuad, &fExpo,
                    &fElastic, &fCubic, &fCirc, &fBounce, &fBack},
      m_uPrevUpdate(0),
      m_itWalked(m_Tweens.end()),
      m_bWalkedGone(false),
      m_bWalkedCompleted(false),
      m_bUpdating(false),
      m_pListenerCursor(nullptr),
      m_iRunning(0),
      m_uClock(0)
{
}

Tweener::~Tweener() = default;

int32_t Tweener::CountRunning() const
{
    std::size_t n = m_Tweens.size();
    if (m_bWalkedGone)
        --n;
    return static_cast<int32_t>(n);
}

void Tweener::addTween(TweenerParam& p)
{
    if (p.m_uFamily >= kFamilyCount) {
        hv::AutomationPrintf("Tweener: no easing family %u; tween not started", static_cast<unsigned>(p.m_uFamily));
        return;
    }
    if (p.m_iPropertyCount > 0 && static_cast<std::size_t>(p.m_iPropertyCount) > p.m_Properties.size())
        hv::AutomationPrintf("Tweener: tween counts %d properties but has %u; the rest are not moved",
                             static_cast<int>(p.m_iPropertyCount), static_cast<unsigned>(p.m_Properties.size()));
    // A positive delay clears m_bDelayDone so StepTween waits it out before easing.
    if (p.m_rDelay > Fixed(0))
        p.m_bDelayDone = false;
    p.m_rElapsed = Fixed(0);
    std::size_t const used = p.UsedProperties();
    // These start values are also written into the caller's p, which keeps p IsSameTween-equal to
    // the stored copy.
    for (std::size_t i = 0; i < used; ++i) {
        TweenerParam::Property& prop = p.m_Properties[i];
        if (prop.m_pTarget != nullptr)
            prop.m_rStart = *prop.m_pTarget;
    }
    m_Tweens.push_back(p);
    m_iRunning = CountRunning();
}

void Tweener::removeTween(TweenerParam* p)
{
    if (p == nullptr)
        return;
    for (TweenList::iterator it = m_Tweens.begin(); it != m_Tweens.end(); ++it) {
        // StepTween is still using the walked tween, so it is only marked here; Update erases it
        // once its step is over.
        bool const walked = m_bUpdating && it == m_itWalked;
        if (walked && m_bWalkedGone)
            continue; // already removed, only not yet erased
        if (!it->IsSameTween(*p))
            continue;
        if (walked)
            m_bWalkedGone = true;
        else
            m_Tweens.erase(it);
        // Complete checks m_bWalkedGone, so a tween removed by a listener is not counted out a
        // second time.
        --m_iRunning;
        return;
    }
}

void Tweener::addListener(TweenerListener* l)
{
    m_Listeners.push_back(l);
}

void Tweener::removeListener(TweenerListener* l)
{
    for (ListenerList::iterator it = m_Listeners.begin(); it != m_Listeners.end(); ++it) {
        if (*it != l)
            continue;
        // Events under way step over the entry instead of landing on a freed one.
        for (ListenerCursor* c = m_pListenerCursor; c != nullptr; c = c->m_pOuter)
            if (c->m_it == it)
                ++c->m_it;
        m_Listeners.erase(it);
        std::fputs("\n-Listener removed", stdout);
        return;
    }
}

void Tweener::setFunction(short f)
{
    if (f >= 0 && f <= 11)
        m_uFunction = static_cast<uint16_t>(f);
}

Fixed Tweener::runEquation(int family, int ease, Fixed t, Fixed b, Fixed c, Fixed d)
{
    if (family < 0 || family >= kFamilyCount) {
        hv::AutomationPrintf("Tweener: no easing family %d", family);
        return Fixed(0);
    }
    Easing* e = m_apFunctions[family];
    switch (ease) {
    case kEaseIn:
        return e->easeIn(t, b, c, d);
    case kEaseOut:
        return e->easeOut(t, b, c, d);
    case kEaseInOut:
        return e->easeInOut(t, b, c, d);
    default:
        return Fixed(0);
    }
}

void Tweener::dispatchEvent(TweenerParam* p, short event)
{
    // Links this dispatch into the cursor chain so removeListener can move its position. The outer
    // cursor is restored at the end, so nested dispatches unwind in order.
    ListenerCursor cursor{m_Listeners.begin(), m_pListenerCursor};
    m_pListenerCursor = &cursor;
    while (cursor.m_it != m_Listeners.end()) {
        TweenerListener* l = *cursor.m_it;
        ++cursor.m_it; // before the call: the listener may remove itself
        switch (event) {
        case kEventStart:
            l->onStart(*p);
            break;
        case kEventStep:
            l->onStep(*p);
            break;
        case kEventComplete:
            l->onComplete(*p);
            break;
        default:
            std::fputs("Event not found!!", stdout);
            break;
        }
    }
    m_pListenerCursor = cursor.m_pOuter;
}

void Tweener::Update(uint32_t dt)
{
    // A listener or callback calling Update would re-walk the list the outer update is walking, so
    // the call is refused.
    if (m_bUpdating) {
        hv::AutomationPrintf("Tweener: Update called from inside its own update; ignored");
        return;
    }
    m_bUpdating = true;
    m_uClock += dt;
    // After a reset the first update has zero delta. With 16 ms frames, the first update gives
    // clock 16 and previous 16, so delta 0; the next gives delta 16.
    if (m_uPrevUpdate == 0)
        m_uPrevUpdate = m_uClock;
    Fixed const delta(m_uClock - m_uPrevUpdate);
    m_iRunning = CountRunning();

    for (TweenList::iterator it = m_Tweens.begin(); it != m_Tweens.end();) {
        m_itWalked = it;
        m_bWalkedGone = false;
        m_bWalkedCompleted = false;
        StepTween(*it, delta);
        // Taken only now: the step may have removed the tween after this one.
        TweenList::iterator const next = std::next(it);
        if (m_bWalkedGone) {
            m_bWalkedGone = false;
            m_Tweens.erase(it);
            // Only a completion that empties the list restarts the clock; a plain removal does
            // not.
            if (m_bWalkedCompleted && m_Tweens.empty()) {
                m_uClock = 0;
                m_uPrevUpdate = 0;
            }
        }
        it = next;
    }
    m_itWalked = m_Tweens.end();
    m_bWalkedCompleted = false;

    // Left at 0 after a reset so the next update takes the zero-delta path.
    if (m_uPrevUpdate != 0)
        m_uPrevUpdate = m_uClock;
    m_bUpdating = false;
}

void Tweener::StepTween(TweenerParam& p, Fixed delta)
{
    if (!p.m_bStarted) {
        // Start fires on the first step of every run, because EndTween clears m_bStarted before a
        // repeat.
        dispatchEvent(&p, kEventStart);
        if (IsWalkedTweenGone())
            return;
        p.m_bStarted = true;
    }
    dispatchEvent(&p, kEventStep);
    if (IsWalkedTweenGone())
        return;
    if (p.m_pfnOnStep != nullptr) {
        p.m_pfnOnStep();
        if (IsWalkedTweenGone())
            return;
    }
    // Time-based tweens advance by the frame delta, the others by one per update. Events and the
    // step callback also fire during the delay.
    p.m_rElapsed += p.m_bTimeBased ? delta : Fixed(1);

    if (!p.m_bDelayDone) {
        // Example: delay 100 with 16 ms frames returns here at elapsed 16 to 96; at 112 the delay
        // ends and elapsed restarts at 0.
        if (p.m_rDelay >= p.m_rElapsed)
            return;
        // The delay's last update moves nothing; easing starts from 0 on the next.
        p.m_bDelayDone = true;
        p.m_rElapsed = Fixed(0);
        return;
    }

    // Example: duration 500 with 16 ms frames eases at t 496, then at 512 ends the run without
    // writing the end value. A tween with no properties ends on its first step after the delay.
    if (p.m_rElapsed.ToInt() >= p.m_rDuration.ToInt() || p.m_iPropertyCount <= 0) {
        EndTween(p);
        return;
    }
    // Whole units only: the curve never sees the fractions.
    Fixed const t = p.m_rElapsed.Floor();
    Fixed const d = p.m_rDuration.Floor();
    std::size_t const used = p.UsedProperties();
    // Each curve gets the property's start as b and end minus start as c.
    for (std::size_t i = 0; i < used; ++i) {
        TweenerParam::Property& prop = p.m_Properties[i];
        if (prop.m_pTarget != nullptr)
            *prop.m_pTarget = runEquation(p.m_uFamily, p.m_uEase, t, prop.m_rStart, prop.m_rEnd - prop.m_rStart, d);
    }
}

void Tweener::EndTween(TweenerParam& p)
{
    // With neither count set, the run completes and its targets keep their last eased value.
    if (p.m_iRepeatCount < 0 && p.m_iSecondCount < 0) {
        Complete(p);
        return;
    }
    p.m_rElapsed = Fixed(0);
    p.m_bStarted = false;
    std::size_t const used = p.UsedProperties();
    for (std::size_t i = 0; i < used; ++i) {
        TweenerParam::Property& prop = p.m_Properties[i];
        // Yoyo swaps the ends so the next run goes back; each target is then reset to the new
        // start.
        if (p.m_bYoyo) {
            Fixed const start = prop.m_rStart;
            prop.m_rStart = prop.m_rEnd;
            prop.m_rEnd = start;
        }
        if (prop.m_pTarget != nullptr)
            *prop.m_pTarget = prop.m_rStart;
    }
    // Example: repeat 1 with second -1 gives two runs; repeat 0 with second 2 gives three,
    // spending the second count first. A final run that reaches -1 here completes after its
    // targets were reset to start.
    if (p.m_iSecondCount <= p.m_iRepeatCount)
        --p.m_iRepeatCount;
    else
        --p.m_iSecondCount;
    if (p.m_iRepeatCount < 0)
        Complete(p);
}

void Tweener::Complete(TweenerParam& p)
{
    // Listeners hear the completion before the description's own callback runs.
    dispatchEvent(&p, kEventComplete);
    if (p.m_pfnOnComplete != nullptr)
        p.m_pfnOnComplete();
    // Both callbacks are cleared so they cannot fire again for this copy.
    p.m_pfnOnComplete = nullptr;
    p.m_pfnOnStep = nullptr;
    // A listener may have removed it already; it is counted out once.
    if (!m_bWalkedGone) {
        m_bWalkedGone = true;
        --m_iRunning;
    }
    // Update uses this to restart the clock when the list is left empty.
    m_bWalkedCompleted = true;
}

} // namespace hvfw
