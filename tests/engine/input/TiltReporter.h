#ifndef TESTS_ENGINE_INPUT_TILTREPORTER_H
#define TESTS_ENGINE_INPUT_TILTREPORTER_H

// A device that reports tilt readings without pause, on a thread of its own, from
// construction to destruction: every orientation comes up again and again.
#include <atomic>
#include <thread>

#include "device/Device.h"

class TiltReporter {
public:
    TiltReporter()
        : m_Thread([this] {
              for (int i = 0; !m_bStop; ++i)
                  device::SetAccelerometer(i % 3 - 1, (i / 3) % 3 - 1, -1);
          })
    {
    }
    ~TiltReporter()
    {
        m_bStop = true;
        m_Thread.join();
    }
    TiltReporter(TiltReporter const&) = delete;
    TiltReporter& operator=(TiltReporter const&) = delete;

private:
    std::atomic<bool> m_bStop{false};
    std::thread m_Thread;
};

#endif
