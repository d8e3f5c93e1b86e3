#pragma once
// The touch screen's records and the queue that collects them.
//
// The touch screen raises a kTouchStateChanged event (a CTouchEventMessage) through
// the event module (CEventNexo) for every change of the stylus: down, moved, up. While
// the stylus stays down it reports its position again once every
// kTouchSamplePeriodMs of device time. Records are raised when a touch queue is read,
// in the order they happened, to every listener registered with the event module.
//
// CTouchEventQueue is such a listener: register it with CEventNexo and it keeps the
// records, oldest first, until its owner takes them. It holds kTouchQueueCapacity
// records; a record that arrives when it is full pushes the oldest out, and the queue
// counts what it dropped (TakeDroppedCount). It never blocks the touch screen.
// All its operations are thread-safe.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>

#include "Vesk/IEventListener.h"

namespace Tarvex {
namespace Vesk {

// One record, 16 bytes.
struct tTouchData {
    uint16_t state;   // 0: stylus up; otherwise down (100 at full pressure)
    uint16_t x;       // device pixels
    uint16_t y;       // device pixels, downwards
    uint16_t padding; // 0
    uint32_t time1;   // device clock when it happened: whole seconds
    uint32_t time2;   // and microseconds within that second
};
static_assert(sizeof(tTouchData) == 16, "a touch record is 16 bytes");

const uint16_t kTouchStateUp = 0;
const uint16_t kTouchStateDown = 100;
const uint32_t kTouchSamplePeriodMs = 10;
const size_t kTouchQueueCapacity = 256;

class CTouchEventMessage : public IEventMessage {
public:
    explicit CTouchEventMessage(const tTouchData& data) : IEventMessage(kTouchStateChanged), m_data(data) {}
    const tTouchData& GetTouchData() const { return m_data; }

private:
    tTouchData m_data;
};

class CTouchEventQueue : public IEventListener {
public:
    CTouchEventQueue();
    ~CTouchEventQueue() override;

    // Keeps a touch record; other events are not taken.
    tEventStatus Notify(const IEventMessage& message) override;

    // The oldest record; false when there is none.
    bool Front(tTouchData& out);
    // Drops the oldest record; false when there was none.
    bool PopFront();
    bool IsEmpty();
    size_t Size();
    void Clear();
    // Records pushed out by a full queue since the previous call.
    uint32_t TakeDroppedCount();

private:
    CTouchEventQueue(const CTouchEventQueue&) = delete;
    CTouchEventQueue& operator=(const CTouchEventQueue&) = delete;

    std::mutex m_lock;
    std::deque<tTouchData> m_records;
    uint32_t m_uDropped;
};

} // namespace Vesk
} // namespace Tarvex
