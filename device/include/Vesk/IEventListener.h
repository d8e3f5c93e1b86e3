#pragma once
// Event messages and the listener interface of the device's modules.
//
// An event type is a 32-bit word: a group in the high bits and the event's number
// in the low 11 bits. A listener names the types it wants; a type whose low 11 bits
// are all set stands for every event of its group (kAllAudioEvents takes every audio
// event). Modules call a listener's Notify on their own threads.
#include <cstdint>
#include <vector>

namespace Tarvex {
namespace Vesk {

typedef uint32_t tEventType;
typedef int32_t tEventStatus;
typedef uint32_t tEventPriority;

const tEventStatus kEventStatusOK = 0;
const tEventStatus kEventStatusOKConsumed = 1;

const tEventType kEventNumberMask = 0x7FF;
const tEventType kAllEvents = 0xFFFFFFFF;

// Audio group.
const tEventType kGroupAudio = 0x10000000;
const tEventType kAllAudioEvents = kGroupAudio | kEventNumberMask; // 0x100007FF
const tEventType kAudioCompletedEvent = kGroupAudio | 0x001;       // a sound played to its end

// Touch group.
const tEventType kGroupTouch = 0x10003000;
const tEventType kAllTouchEvents = kGroupTouch | kEventNumberMask;
const tEventType kTouchStateChanged = kGroupTouch | 0x001;

// Accelerometer group.
const tEventType kGroupAccelerometer = 0x10005000;
const tEventType kAllAccelerometerEvents = kGroupAccelerometer | kEventNumberMask; // 0x100057FF
const tEventType kAccelerometerDataChanged = kGroupAccelerometer | 0x401;          // 0x10005401

// True when a listener that asked for wanted takes an event of type actual.
inline bool EventTypeMatches(tEventType wanted, tEventType actual)
{
    if (wanted == kAllEvents || wanted == actual)
        return true;
    return (wanted & kEventNumberMask) == kEventNumberMask &&
           (wanted & ~kEventNumberMask) == (actual & ~kEventNumberMask);
}

class IEventMessage {
public:
    explicit IEventMessage(tEventType type) : m_uType(type) {}
    virtual ~IEventMessage() {}
    tEventType GetEventType() const { return m_uType; }

private:
    tEventType m_uType;
};

class IEventListener {
public:
    // types: the event types the listener takes (count entries).
    IEventListener(const tEventType* types, uint32_t count) : m_types(types, types + count) {}
    virtual ~IEventListener() {}

    // Called on the sending module's thread. Returns a status (kEventStatusOK...).
    virtual tEventStatus Notify(const IEventMessage& message) = 0;

    bool TakesEvent(tEventType type) const
    {
        for (tEventType t : m_types)
            if (EventTypeMatches(t, type))
                return true;
        return false;
    }
    const std::vector<tEventType>& GetEventTypes() const { return m_types; }

private:
    std::vector<tEventType> m_types;
};

typedef uint32_t tAudioID;
typedef uint32_t tAudioPayload;

// What the audio module reports about one sound.
struct tAudioMsgData {
    tAudioID audioID;
    tAudioPayload payload;
    uint32_t elapsedMs; // play time of the sound when the event was raised
};

// Sent by the audio module to a sound's listener (or its default listener) when the
// sound has ended. Never sent for a sound that was stopped.
class CAudioEventMessage : public IEventMessage {
public:
    CAudioEventMessage(tEventType type, const tAudioMsgData& data) : IEventMessage(type), m_data(data) {}
    const tAudioMsgData& GetAudioMsgData() const { return m_data; }
    tAudioID GetAudioID() const { return m_data.audioID; }
    tAudioPayload GetPayload() const { return m_data.payload; }

private:
    tAudioMsgData m_data;
};

} // namespace Vesk
} // namespace Tarvex
