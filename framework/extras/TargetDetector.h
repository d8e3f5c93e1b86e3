#ifndef HVFW_EXTRAS_TARGETDETECTOR_H
#define HVFW_EXTRAS_TARGETDETECTOR_H

#include <list>

#include "engine/core/FixedPoint.h"
#include "engine/core/TypeInfo.h"

namespace hvfw {

class PlatformerCharacter;
class SightHelper;

// Picks a platformer character's target: the nearest living character of the listed
// types in the owner's arena that is in range (or that a sight helper sees), or a
// target the owner has pinned. The settings are plain data set by the owner.
class TargetDetector {
public:
    // Raw -1.0: no range, so a detector without a sight helper finds nothing.
    static const hv::Fixed kNoRange;

    TargetDetector(PlatformerCharacter& owner, hv::Fixed range, bool ignoreTargetsAbove);
    // Visibility by the helper (not owned); no range.
    TargetDetector(PlatformerCharacter& owner, SightHelper* sight, bool ignoreTargetsAbove);
    ~TargetDetector();

    void EnableTargetFixed(bool fixed);
    // The pinned target while fixed (null when none is pinned), else the search.
    PlatformerCharacter* GetTarget();
    // Searches afresh; the sight helper's target is given back afterwards and its
    // ray un-aimed.
    PlatformerCharacter* GetClosestTarget();

    std::list<hv::TypeInfo const*> m_TargetTypes;
    PlatformerCharacter& m_rOwner;
    PlatformerCharacter* m_pFixedTarget;
    bool m_bTargetFixed;
    SightHelper* m_pSightHelper;
    hv::Fixed m_rRange;
    bool m_bIgnoreTargetsAbove;

private:
    TargetDetector(TargetDetector const&) = delete;
    TargetDetector& operator=(TargetDetector const&) = delete;

    bool IsListedType(hv::TypeInfo const* type) const;
};

} // namespace hvfw

#endif
