/*
 * Builds and compares tween descriptions. The defaults describe a time-based tween with no delay,
 * no repeat and no callbacks. UsedProperties bounds every property loop in the tweener, and
 * IsSameTween lets listeners and removeTween recognise the copy the tweener holds.
 */
#include "framework/sequencer/TweenerParam.h"

namespace hvfw {

TweenerParam::TweenerParam()
    : m_rDuration(0),
      m_uFamily(0),
      m_uEase(0),
      m_rDelay(0),
      m_rElapsed(0),
      m_iPropertyCount(0),
      m_bTimeBased(true),
      m_bStarted(false),
      m_bDelayDone(true),
      m_bYoyo(false),
      m_iRepeatCount(-1),
      m_iSecondCount(-1),
      m_pfnOnComplete(nullptr),
      m_pfnOnStep(nullptr)
{
}

TweenerParam::~TweenerParam() = default;

void TweenerParam::AddProperty(hv::Fixed* target, hv::Fixed end)
{
    // The start stays 0 here; addTween fills it in from the target.
    m_Properties.push_back(Property{target, end, hv::Fixed(0)});
    // Kept equal to the vector size, so descriptions built only through AddProperty never trigger
    // addTween's count warning.
    m_iPropertyCount = static_cast<int32_t>(m_Properties.size());
}

std::size_t TweenerParam::UsedProperties() const
{
    if (m_iPropertyCount <= 0)
        return 0;
    std::size_t const count = static_cast<std::size_t>(m_iPropertyCount);
    // Example: count 3 with two stored properties gives 2; a count of 0 or less gives 0.
    return count < m_Properties.size() ? count : m_Properties.size();
}

bool TweenerParam::IsSameTween(TweenerParam const& other) const
{
    if (m_rDuration != other.m_rDuration || m_uFamily != other.m_uFamily || m_uEase != other.m_uEase)
        return false;
    std::size_t const count = UsedProperties();
    if (other.m_Properties.size() < count)
        return false;
    // Start values match the caller's copy because addTween writes them into both.
    for (std::size_t i = 0; i < count; ++i) {
        if (m_Properties[i].m_rEnd != other.m_Properties[i].m_rEnd ||
            m_Properties[i].m_rStart != other.m_Properties[i].m_rStart)
            return false;
    }
    return true;
}

} // namespace hvfw
