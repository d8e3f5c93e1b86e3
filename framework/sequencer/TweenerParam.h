#ifndef HVFW_SEQUENCER_TWEENERPARAM_H
#define HVFW_SEQUENCER_TWEENERPARAM_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/FixedPoint.h"

namespace hvfw {

// One tween: the values it moves, its curve and its timing. The tweener keeps its own
// copy; the caller's stays the caller's.
class TweenerParam {
public:
    // One moved value: the caller's target, where it goes and where it came from.
    struct Property {
        hv::Fixed* m_pTarget;
        hv::Fixed m_rEnd;
        hv::Fixed m_rStart;
    };

    TweenerParam();
    TweenerParam(TweenerParam const&) = default;
    TweenerParam& operator=(TweenerParam const&) = default;
    virtual ~TweenerParam();

    // Appends a property and counts it.
    void AddProperty(hv::Fixed* target, hv::Fixed end);

    // The same tween as other: duration, family, ease, and the start and end of each of
    // this tween's properties. Targets are not compared; a property other lacks is a
    // difference.
    bool IsSameTween(TweenerParam const& other) const;

    // The properties the count covers and the vector holds.
    std::size_t UsedProperties() const;

    std::vector<Property> m_Properties;
    hv::Fixed m_rDuration;        // milliseconds when time-based, else updates
    uint16_t m_uFamily;           // 0 to 10, the tweener's family numbers
    uint16_t m_uEase;             // 0 in, 1 out, 2 in-out
    hv::Fixed m_rDelay;           // same unit as the duration
    hv::Fixed m_rElapsed;
    int32_t m_iPropertyCount;
    bool m_bTimeBased;
    bool m_bStarted;
    bool m_bDelayDone;
    bool m_bYoyo;                 // start and end swap at every repeat
    int32_t m_iRepeatCount;       // -1: none
    int32_t m_iSecondCount;       // -1: none; spent before the repeat count when larger
    void (*m_pfnOnComplete)();
    void (*m_pfnOnStep)();
};

} // namespace hvfw

#endif
