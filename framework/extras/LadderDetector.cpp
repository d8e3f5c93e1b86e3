/*
 * Tracks the ladder last touched by one character hull, using contact callbacks on that hull, and
 * works out whether the character may mount it and from which end. Initialise points the
 * notifier's callback at this detector, and SetEnabled keeps the hull's notifier list in step with
 * m_bEnabled. Each contact with the ladder pool overwrites the ladder's bounds. A mounted climber
 * then gets its in-bounds test, and an unmounted character gets an entry end picked. Contacts only
 * ever set m_bCanMount and m_bTouchingLadder and only ever clear m_bOffLadder, so ClearData is
 * what resets them between steps.
 */
#include "framework/extras/LadderDetector.h"

#include "engine/physics/AbstractHull.h"
#include "engine/physics/CollisionInfo.h"
#include "engine/physics/RectangleHull.h"

namespace hvfw {

namespace {

// Halves by shifting the raw word right by one, dropping the lowest bit: a raw of 5 gives 2.
hv::Fixed LadderHalf(hv::Fixed v)
{
    return hv::Fixed::FromRaw(v.GetRaw() >> 1);
}

} // namespace

LadderDetector::LadderDetector()
    : hv::CollisionNotifier(),
      m_pHull(nullptr),
      m_pLadderPool(nullptr),
      m_rLadderLeft(),
      m_rLadderRight(),
      m_rLadderTop(),
      m_rLadderBottom(),
      m_rEndReach(10),
      m_rEndMargin(-5),
      m_rMountReach(15),
      m_iEntryPosition(eEntryAnywhere),
      m_iMountedEntryPosition(eEntryAnywhere),
      m_bMounted(false),
      m_bCanMount(false),
      m_bOffLadder(true),
      m_bEnabled(false),
      m_bTouchingLadder(false),
      m_bMountAnywhere(false)
{
}

LadderDetector::~LadderDetector()
{
    // Detaching here stops the hull from calling into a destroyed detector; it does nothing when
    // there is no hull or the detector is already detached.
    SetEnabled(false);
}

void LadderDetector::Initialise(hv::RectangleHull* hull, hv::CollisionPool* ladderPool)
{
    // A notifier has one link: left on the old hull it would sit in two lists, and
    // the old hull would call it after the detector is gone.
    SetEnabled(false);
    m_pHull = hull;
    m_pLadderPool = ladderPool;
    // The object and trampoline are set before attaching, so the hull's first call already reaches
    // OnLadderCollision on this detector.
    m_pObject = this;
    m_pfnCallback = &hv::HullCallback<LadderDetector, &LadderDetector::OnLadderCollision>;
    SetEnabled(true);
}

void LadderDetector::SetEnabled(bool enabled)
{
    // A repeated value is ignored, so the notifier is added at most once and never removed twice;
    // without a hull, m_bEnabled stays as it was.
    if (enabled == m_bEnabled || m_pHull == nullptr)
        return;
    m_bEnabled = enabled;
    if (enabled)
        m_pHull->AddNotifier(this);
    else
        m_pHull->RemoveNotifier(this);
}

void LadderDetector::SetMounted(bool mounted)
{
    m_bMounted = mounted;
    // Keeps the entry end of the latest contact, on dismount as well as mount; no other code
    // writes m_iMountedEntryPosition.
    m_iMountedEntryPosition = m_iEntryPosition;
}

void LadderDetector::ClearData()
{
    m_bCanMount = false;
    m_bOffLadder = true;
    m_bTouchingLadder = false;
}

void LadderDetector::Update(uint32_t) {}

hv::Vector2 LadderDetector::GetLadderCenter() const
{
    return hv::Vector2(GetLadderHorizontalCenter(), GetLadderVerticalCenter());
}

hv::Fixed LadderDetector::GetLadderHorizontalCenter() const
{
    return LadderHalf(m_rLadderLeft + m_rLadderRight);
}

hv::Fixed LadderDetector::GetLadderVerticalCenter() const
{
    return LadderHalf(m_rLadderTop + m_rLadderBottom);
}

void LadderDetector::OnLadderCollision(hv::CollisionInfo const& info)
{
    // Only contacts whose first hull belongs to the ladder pool count, so bounds always come from
    // a ladder hull.
    if (m_pLadderPool == nullptr || info.m_pFirstPool != m_pLadderPool || info.m_pFirstHull == nullptr ||
        m_pHull == nullptr)
        return;
    hv::AbstractHull const& ladder = *info.m_pFirstHull;
    // Projecting onto the x and y axes gives the ladder's bounding extent; with y growing
    // downward, the smaller y is the top.
    hv::Interval const across = ladder.getProjection(hv::Vector2(hv::Fixed(1), hv::Fixed(0)));
    hv::Interval const down = ladder.getProjection(hv::Vector2(hv::Fixed(0), hv::Fixed(1)));
    m_rLadderLeft = across.min;
    m_rLadderRight = across.max;
    m_rLadderTop = down.min;
    m_rLadderBottom = down.max;

    hv::RectangleHull const& hull = *m_pHull;
    if (m_bMounted) {
        // The margin is negative, so the hull may pass each end by up to 5: for a ladder top of
        // 100, the climber counts as on while its top is below 95. Mount-anywhere climbers never
        // clear m_bOffLadder here.
        if (!m_bMountAnywhere && hull.GetTop() - m_rEndMargin > m_rLadderTop &&
            m_rLadderBottom - m_rEndMargin > hull.GetBottom())
            m_bOffLadder = false;
    } else {
        hv::Fixed const x = hull.m_pParticle != nullptr ? hull.m_pParticle->m_vPosition.x : hv::Fixed();
        // With the reach at 15 and the centre line at 200, only x strictly between 185 and 215 may
        // mount.
        if ((GetLadderHorizontalCenter() - x).Abs() < m_rMountReach) {
            hv::Fixed const feet = hull.GetBottom();
            // On a short ladder both ends hold: the top wins.
            if (feet - m_rEndReach <= m_rLadderTop) {
                m_iEntryPosition = eEntryTop;
                m_bCanMount = true;
            } else if (feet >= m_rLadderBottom - m_rEndReach) {
                m_iEntryPosition = eEntryBottom;
                m_bCanMount = true;
            } else if (m_bMountAnywhere) {
                m_iEntryPosition = eEntryAnywhere;
                m_bCanMount = true;
            }
        }
    }
    // Set for every ladder contact, even one that allows no entry or comes while mounted.
    m_bTouchingLadder = true;
}

} // namespace hvfw
