#pragma once
// The device's one accelerometer, behind CAccelerometerNexo: its listeners, its rate
// and the thread that delivers readings.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "ListenerRegistry.h"
#include "Vesk/IEventListener.h"

namespace device {

class AccelerometerDriver {
public:
    static AccelerometerDriver& Get();

    uint32_t NewHandle();
    // Unregisters every listener the handle registered.
    void ForgetHandle(uint32_t handle);

    void Register(uint32_t handle, Tarvex::Vesk::IEventListener* listener);
    // Returns once no delivery to the listener is running (unless called from one).
    void Unregister(Tarvex::Vesk::IEventListener* listener);

    uint32_t Rate();
    bool SetRate(uint32_t rate);

    // Delivers the readings made so far to the listeners on the device's thread and
    // waits until it is done. Nothing to do while nobody listens.
    void DeliverQueued();

private:
    AccelerometerDriver();
    ~AccelerometerDriver() = default;
    static void ShutdownAtExit();
    void Run();
    void DeliverAll();

    ListenerRegistry m_listeners;

    // The delivery thread, started with the first listener. A request is a generation
    // number; the thread reports the last generation it has delivered for.
    std::mutex m_state;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::thread m_thread;
    std::thread::id m_threadId;
    bool m_bQuit = false;
    uint64_t m_uRequested = 0;
    uint64_t m_uDelivered = 0;

    uint32_t m_uNextHandle = 1;
    uint32_t m_uRate;
};

} // namespace device
