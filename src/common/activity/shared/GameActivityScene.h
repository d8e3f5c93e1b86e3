#ifndef GAME_SHELL_GAMEACTIVITYSCENE_H
#define GAME_SHELL_GAMEACTIVITYSCENE_H

#include <cstdint>
#include <memory>

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"
#include "framework/app/ActivityScene.h"
#include "framework/sequencer/Sequencer.h"
#include "src/common/activity/shell/SoundCategory.h"

namespace hv {
class TileAnimation;
} // namespace hv

namespace game {

// The base of the title's activities: a script of its own run after the engines, the
// tablet's on-screen Hint button turned into the Hint hook, a click on every button
// press, the hint pictures the activities teach with (a stylus, a d-pad and a
// full-screen training overlay, the stylus and the overlay in a tablet and a handheld
// version), and the hand-off of a wrong input to the wrong-input reminder.
class GameActivityScene : public hvfw::ActivityScene {
public:
    static constexpr uint32_t kClickCategory = eActivityClickCategory;

    explicit GameActivityScene(bool firstVisit);
    ~GameActivityScene() override;

    // The engines, then the scene's script.
    void Update(uint32_t dt) override;
    // Also closes the wrong-input reminder when it is open.
    void Pause() override;
    // A touch on the on-screen Hint button is the Hint hook alone, taken even while the
    // scene is paused or locked; anything else goes to the usual dispatch.
    bool HandleInput(hvfw::ActivityView& view) override;

    // Every press clicks; d-pad presses click once an update, however many went down.
    void PressedA() override;
    void PressedB() override;
    void PressedLeftShoulder() override;
    void PressedRightShoulder() override;
    void PressedDpad(bool left, bool right, bool up, bool down) override;
    void PressedHint() override;

    // The stylus was used where the activity wants the d-pad: the scene pauses and the
    // scene manager plays the reminder.
    virtual void StylusIsInvalid();
    // The d-pad was used where the activity wants the stylus: the scene pauses.
    virtual void DPadIsInvalid();
    // Showing it flashes the overlay and drops whatever the scene's script held;
    // hiding it leaves the script alone.
    virtual void ShowTrainingOverlay(bool show);

    void ShowStylusAnimation(bool show);
    // The stylus picture's "Tip" point now, in world pixels.
    hv::Vector2 GetStylusAnimationTipPosition() const;
    // Moves the stylus picture so that its tip lands on the point.
    void SetStylusAnimationTipPosition(hv::Vector2 point);
    // A tap where the stylus picture's tip is: down, then up.
    void StylusTapScreen();
    void CloseActivityInvalidInputWindow();

    hv::TileAnimation* GetDPadAnimation() const { return m_pDPadAnimation.get(); }
    hv::TileAnimation* GetStylusAnimation() const { return m_pStylusAnimation.get(); }
    hv::TileAnimation* GetTrainingOverlay() const { return m_pTrainingOverlay.get(); }
    hvfw::Sequencer& GetSequencer() { return m_Sequencer; }

protected:
    // The button click, in its own category; the sound manager plays a copy.
    static void PlayClick();

private:
    // A hidden hint picture from the scene's cache, held on frame 0 of the sequence at
    // the middle of what the screen shows, in the world engine.
    std::unique_ptr<hv::TileAnimation> NewHintAnimation(char const* name, hv::Fixed depth, uint32_t sequence);
    void DeleteHintAnimation(std::unique_ptr<hv::TileAnimation>& animation);

    std::unique_ptr<hv::TileAnimation> m_pDPadAnimation;
    std::unique_ptr<hv::TileAnimation> m_pStylusAnimation;
    std::unique_ptr<hv::TileAnimation> m_pTrainingOverlay;
    hvfw::Sequencer m_Sequencer;
};

} // namespace game

#endif
