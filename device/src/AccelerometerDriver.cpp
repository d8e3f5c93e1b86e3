// The accelerometer's listeners and its delivery thread.
#include "AccelerometerDriver.h"

#include <cstdlib>

#include "Vesk/CAccelerometerNexo.h"
#include "device/DeviceHooks.h"
#include "device/DeviceInput.h"

namespace device {

using Tarvex::Vesk::IEventListener;

AccelerometerDriver& AccelerometerDriver::Get()
{
    // Never destroyed: modules may call in while static objects go away.
    static AccelerometerDriver* s_pDriver = [] {
        AccelerometerDriver* d = new AccelerometerDriver;
        // The exit handler is registered once, together with the driver, so it runs at exit only
        // in a process that called Get.
        std::atexit(&AccelerometerDriver::ShutdownAtExit);
        return d;
    }();
    return *s_pDriver;
}

AccelerometerDriver::AccelerometerDriver() : m_uRate(Tarvex::Vesk::kDefaultAccelerometerRate)
{
    // A device Reset restores only the rate; listeners, handles and the delivery thread are kept.
    AddResetHook([this] {
        std::lock_guard<std::mutex> lock(m_state);
        m_uRate = Tarvex::Vesk::kDefaultAccelerometerRate;
    });
}

void AccelerometerDriver::ShutdownAtExit()
{
    AccelerometerDriver& d = Get();
    std::thread::id id;
    {
        std::lock_guard<std::mutex> lock(d.m_state);
        // Setting m_bQuit under the lock ends Run's loop and releases every DeliverQueued waiter,
        // whose wait also checks m_bQuit; both condition variables are woken below for that.
        d.m_bQuit = true;
        if (!d.m_thread.joinable())
            return;
        id = d.m_threadId;
    }
    d.m_wake.notify_all();
    d.m_done.notify_all();
    // When exit is reached on the delivery thread itself, joining it would wait on itself, so it
    // is detached instead.
    if (std::this_thread::get_id() == id)
        d.m_thread.detach();
    else
        d.m_thread.join();
}

uint32_t AccelerometerDriver::NewHandle()
{
    std::lock_guard<std::mutex> lock(m_state);
    return m_uNextHandle++;
}

void AccelerometerDriver::ForgetHandle(uint32_t handle)
{
    m_listeners.RemoveOwner(handle);
}

void AccelerometerDriver::Register(uint32_t handle, IEventListener* listener)
{
    if (listener == nullptr)
        return;
    // Readings are drained only when Add returns true.
    if (m_listeners.Add(listener, handle)) {
        // Readings made while nobody listened are not reported later.
        AccelReading stale;
        while (PopAccelerometer(stale)) {
        }
    }
    std::lock_guard<std::mutex> lock(m_state);
    // The thread is started at most once, by the first Register, and never again after shutdown.
    if (!m_thread.joinable() && !m_bQuit) {
        m_thread = std::thread([this] { Run(); });
        m_threadId = m_thread.get_id();
    }
}

void AccelerometerDriver::Unregister(IEventListener* listener)
{
    m_listeners.Remove(listener);
}

uint32_t AccelerometerDriver::Rate()
{
    std::lock_guard<std::mutex> lock(m_state);
    return m_uRate;
}

bool AccelerometerDriver::SetRate(uint32_t rate)
{
    if (rate == 0)
        return false;
    std::lock_guard<std::mutex> lock(m_state);
    m_uRate = rate;
    return true;
}

void AccelerometerDriver::DeliverQueued()
{
    if (m_listeners.Count() == 0)
        return;
    std::unique_lock<std::mutex> lock(m_state);
    if (m_bQuit || !m_thread.joinable())
        return;
    if (std::this_thread::get_id() == m_threadId)
        return; // made from inside a Notify: the running delivery takes it too
    // The caller waits until the thread records a generation of at least this ticket, which
    // happens only after a DeliverAll that began after this request.
    uint64_t const ticket = ++m_uRequested;
    m_wake.notify_all();
    m_done.wait(lock, [&] { return m_uDelivered >= ticket || m_bQuit; });
}

void AccelerometerDriver::Run()
{
    std::unique_lock<std::mutex> lock(m_state);
    while (!m_bQuit) {
        if (m_uDelivered == m_uRequested) {
            m_wake.wait(lock);
            continue;
        }
        // Requests that arrive during a pass are served together by the next one: with requests 2
        // and 3 made while pass 1 runs, one more pass sets m_uDelivered to 3.
        uint64_t const ticket = m_uRequested;
        // m_state is released while listeners run, so they can call Rate, SetRate or Register
        // without blocking on it.
        lock.unlock();
        DeliverAll();
        lock.lock();
        m_uDelivered = ticket;
        m_done.notify_all();
    }
}

void AccelerometerDriver::DeliverAll()
{
    AccelReading r;
    while (PopAccelerometer(r)) {
        Tarvex::Vesk::tAccelerometerData const data{r.x, r.y, r.z, r.sequence, r.timeMs};
        m_listeners.Deliver(Tarvex::Vesk::CAccelerometerMessage(data));
    }
}

} // namespace device
