#ifndef GAME_SHELL_ACTIVITYINVALIDINPUTWINDOW_H
#define GAME_SHELL_ACTIVITYINVALIDINPUTWINDOW_H

#include <cstdint>
#include <memory>

#include "engine/animation/AnimationEngine.h"
#include "engine/display/Window.h"
#include "engine/sound/StreamingSound.h"
#include "framework/sequencer/Sequencer.h"
#include "src/common/activity/shell/InputReminder.h"
#include "src/common/activity/shell/SoundCategory.h"

namespace hv {
class TileAnimData;
class TileAnimation;
} // namespace hv

namespace game {

// The reminder shown to a child who uses the wrong input: a voice clip and a picture
// of the right input blinking in the middle of the screen, while every other sound
// waits. It closes itself when its script has run, and closing resumes the scene.
// Requests alternate between the full reminder and a short dead click.
class ActivityInvalidInputWindow : public InputReminder {
    HV_DECLARE_RTTI

public:
    ActivityInvalidInputWindow();
    ~ActivityInvalidInputWindow() override;

    void Update(uint32_t dt) override;
    void Draw() override;
    // Pauses the background music and the sound categories but the reminder's own.
    void Open() override;
    // Stops the reminder, resumes the scene and the sounds.
    void Close() override;
    // The windows below still get the input; the paused scene ignores it.
    bool HandleInput() override { return false; }

    // The stylus was used where the d-pad is wanted.
    virtual void StylusIsInvalid();
    // The d-pad was used where the stylus is wanted.
    void DPadIsInvalid() override;

    hv::TileAnimation* GetStylusPicture() const { return m_pStylus.get(); }
    hv::TileAnimation* GetDPadPicture() const { return m_pDPad.get(); }
    hvfw::Sequencer& GetScript() { return m_Script; }

    // The sound category of the reminder's voice, left playing while the rest wait.
    static constexpr uint32_t kVoiceCategory = eMenuCategory;
    static constexpr uint32_t kBlinks = 4;
    static constexpr uint32_t kBlinkMs = 250;

private:
    // True when a request may act: no reminder runs and none acted since the window
    // last closed, so one trigger shows at most one reminder.
    bool BeginRequest(uint8_t& toggle);
    void PlayDeadClick();
    // Blinks the picture between two held sequences, kBlinks times.
    void QueueBlinks(hv::TileAnimation* picture, uint32_t on, uint32_t off);
    // Every category that waits while the reminder shows.
    static void ForEachPausedCategory(void (*action)(uint32_t category));

    std::unique_ptr<hv::TileAnimation> m_pDPad;
    std::unique_ptr<hv::TileAnimation> m_pStylus;
    std::unique_ptr<hv::TileAnimData> m_pStylusData;
    std::unique_ptr<hv::TileAnimData> m_pDPadData;
    hvfw::Sequencer m_Script;
    hv::StreamingSound m_FirstVoice;
    hv::StreamingSound m_SecondVoice;
    hv::AnimationEngine m_Engine;
    uint8_t m_uDPadToggle;
    uint8_t m_uStylusToggle;
    bool m_bRequested;
};

} // namespace game

#endif
