#ifndef HVFW_APP_TITLE_H
#define HVFW_APP_TITLE_H

#include <cstdint>
#include <string>

#include "engine/display/Profiler.h"

namespace hvfw {

// The framework's application object: it owns the frame loop. Enter builds the engine
// and framework services, each frame runs input, update, draw and throttle, and Leave
// tears the services down again. A title derives from it, creates its scene manager
// and sound manager in its own Enter (Update drives both) and calls the framework's
// version of every step it overrides first.
class Title {
public:
    // Slots of the frame-rate profiler's counters.
    enum eFrameCounter {
        kPreviousFrameMs = 0,
        kMeasuredRate = 1,
        kAccumulatedMs = 2,
        kFramesCounted = 3,
    };
    static constexpr uint32_t kFramesPerMeasurement = 20;
    // Hold time and corner size of the developer settings shortcut.
    static constexpr uint32_t kStylusHoldMs = 3000;
    static constexpr int32_t kCornerPixels = 15;
    static constexpr uint32_t kSettingsSceneId = 3;

    Title();
    virtual ~Title();

    virtual void Enter();
    virtual void HandleInput();
    // The frame time handed to the services, in ms; 0 after a frame longer than a second.
    virtual uint32_t Update();
    virtual void Draw();
    virtual void Throttle();
    virtual void Leave();
    virtual void ShowSettingsScene();
    virtual void PrintStatistics();
    virtual void RegisterSettings();

    uint32_t GetDisplayedFrameRate() const { return m_uFrameRate; }
    uint32_t GetThrottleMs() const { return m_uThrottleMs; }
    hv::Profiler const& GetProfiler() const { return m_Profiler; }

    // The device's developer mode: the settings shortcut, the debug overlay and the
    // frame rate only run with it.
    static bool AreCheatsEnabled();
    // The device's language and region as it reports them ("en-us", "en-gb", ...).
    static std::string GetLocale();

protected:
    // The title folder's metadata as the device reports it; false, with the outputs
    // left as they were, when it is not valid.
    static bool ReadTitleMetaInfo(uint32_t& productId, std::string& partNumber, std::string& packageVersion);

private:
    void MeasureFrameRate(uint32_t now);
    // The developer shortcuts into the settings scene; true when one fired.
    bool CheckSettingsShortcut(uint32_t now);

    uint32_t m_uThrottleMs;
    std::string m_sAudioFolder;
    hv::Profiler m_Profiler;
    uint32_t m_uFrameRate;
};

} // namespace hvfw

#endif
