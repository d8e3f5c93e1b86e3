#ifndef HVFW_SEQUENCER_TWEENER_H
#define HVFW_SEQUENCER_TWEENER_H

#include <cstdint>
#include <list>

#include "engine/core/FixedPoint.h"
#include "framework/sequencer/Back.h"
#include "framework/sequencer/Bounce.h"
#include "framework/sequencer/Circ.h"
#include "framework/sequencer/Cubic.h"
#include "framework/sequencer/Elastic.h"
#include "framework/sequencer/Expo.h"
#include "framework/sequencer/Linear.h"
#include "framework/sequencer/Quad.h"
#include "framework/sequencer/Quart.h"
#include "framework/sequencer/Quint.h"
#include "framework/sequencer/Sine.h"
#include "framework/sequencer/TweenerListener.h"
#include "framework/sequencer/TweenerParam.h"

namespace hvfw {

// Moves caller-owned values along easing curves, one update per frame. Each user
// embeds its own tweener. Targets are eased up to the last step before the end and
// never set to the end value itself; a repeat puts them back to their start.
class Tweener {
public:
    enum Family : uint16_t {
        kLinear = 0,
        kSine = 1,
        kQuint = 2,
        kQuart = 3,
        kQuad = 4,
        kExpo = 5,
        kElastic = 6,
        kCubic = 7,
        kCirc = 8,
        kBounce = 9,
        kBack = 10,
        kFamilyCount = 11
    };
    enum Ease { kEaseIn = 0, kEaseOut = 1, kEaseInOut = 2 };
    enum Event { kEventStart = 0, kEventStep = 1, kEventComplete = 2 };

    Tweener();
    Tweener(Tweener const&) = delete;
    Tweener& operator=(Tweener const&) = delete;
    ~Tweener();

    // Starts a copy of p: its delay armed, its elapsed time cleared and each start value
    // taken from its target (p is updated the same way). A family the tweener does not
    // have is refused with a diagnostic.
    void addTween(TweenerParam& p);
    // Stops the first running tween that is the same tween as p; nothing when none is.
    void removeTween(TweenerParam* p);
    void addListener(TweenerListener* l);
    void removeListener(TweenerListener* l);
    // Kept for users that select a family; tweens use the family in their description.
    void setFunction(short f);
    uint16_t getFunction() const { return m_uFunction; }
    hv::Fixed runEquation(int family, int ease, hv::Fixed t, hv::Fixed b, hv::Fixed c, hv::Fixed d);
    void dispatchEvent(TweenerParam* p, short event);
    // Advances every running tween by the frame time in milliseconds.
    void Update(uint32_t dt);

    int32_t GetRunningCount() const { return m_iRunning; }

private:
    typedef std::list<TweenerParam> TweenList;
    typedef std::list<TweenerListener*> ListenerList;

    // Where an event is in the listener list; nested events chain theirs.
    struct ListenerCursor {
        ListenerList::iterator m_it;
        ListenerCursor* m_pOuter;
    };

    // One tween's part of an update. Listeners and callbacks may add or remove tweens
    // and listeners meanwhile; the walked tween, if removed, stays in the list (marked)
    // until its step is over, so the description they were handed stays valid.
    void StepTween(TweenerParam& p, hv::Fixed delta);
    // End of a run: another run, or completion.
    void EndTween(TweenerParam& p);
    void Complete(TweenerParam& p);
    bool IsWalkedTweenGone() const { return m_bWalkedGone; }
    int32_t CountRunning() const;

    uint16_t m_uFunction;
    Easing* m_apFunctions[kFamilyCount];
    uint32_t m_uPrevUpdate; // 0: none since the last reset
    TweenList m_Tweens;
    TweenList::iterator m_itWalked; // the tween an update is at
    bool m_bWalkedGone;             // ... removed, to be erased when its step is over
    bool m_bWalkedCompleted;
    bool m_bUpdating;
    ListenerList m_Listeners;
    ListenerCursor* m_pListenerCursor; // innermost event under way, or null
    int32_t m_iRunning;
    uint32_t m_uClock;
};

} // namespace hvfw

#endif
