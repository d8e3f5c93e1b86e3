// The touch queue: a bounded, thread-safe list of touch records.
#include "Vesk/CTouchEventQueue.h"

#include "TouchPanel.h"

namespace Tarvex {
namespace Vesk {

namespace {
const tEventType kTouchTypes[] = {kAllTouchEvents};
}

// Listens for the one event type in kTouchTypes.
CTouchEventQueue::CTouchEventQueue() : IEventListener(kTouchTypes, 1), m_uDropped(0)
{
}

CTouchEventQueue::~CTouchEventQueue()
{
}

// When the queue is at kTouchQueueCapacity, the oldest record is dropped and counted before the
// new one goes in, so the size never exceeds the capacity. Records of other types pass through as
// not consumed.
tEventStatus CTouchEventQueue::Notify(const IEventMessage& message)
{
    // Only touch records carry this type.
    if (message.GetEventType() != kTouchStateChanged)
        return kEventStatusOK;
    const CTouchEventMessage& touch = static_cast<const CTouchEventMessage&>(message);
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_records.size() >= kTouchQueueCapacity) {
        m_records.pop_front();
        ++m_uDropped;
    }
    m_records.push_back(touch.GetTouchData());
    return kEventStatusOKConsumed;
}

bool CTouchEventQueue::Front(tTouchData& out)
{
    // Pumping the panel first delivers pending touches through Notify before the queue is looked
    // at. PopFront doesn't pump, so it removes the record Front just returned.
    device::PumpTouchPanel();
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_records.empty())
        return false;
    out = m_records.front();
    return true;
}

bool CTouchEventQueue::PopFront()
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_records.empty())
        return false;
    m_records.pop_front();
    return true;
}

bool CTouchEventQueue::IsEmpty()
{
    // Goes through Size, so it pumps the panel too.
    return Size() == 0;
}

size_t CTouchEventQueue::Size()
{
    device::PumpTouchPanel();
    std::lock_guard<std::mutex> lock(m_lock);
    return m_records.size();
}

void CTouchEventQueue::Clear()
{
    device::PumpTouchPanel();
    std::lock_guard<std::mutex> lock(m_lock);
    m_records.clear();
}

// Returns the records dropped since the last call and resets the count to zero.
uint32_t CTouchEventQueue::TakeDroppedCount()
{
    std::lock_guard<std::mutex> lock(m_lock);
    uint32_t n = m_uDropped;
    m_uDropped = 0;
    return n;
}

} // namespace Vesk
} // namespace Tarvex
