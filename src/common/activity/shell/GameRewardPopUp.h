#ifndef GAME_SHELL_GAMEREWARDPOPUP_H
#define GAME_SHELL_GAMEREWARDPOPUP_H

#include <cstdint>
#include <memory>

#include "engine/animation/AnimationEngine.h"
#include "engine/display/Window.h"
#include "framework/sequencer/Sequencer.h"
#include "src/common/activity/shell/SoundCategory.h"

namespace hv {
class TileAnimData;
class TileAnimation;
} // namespace hv

namespace game {

// The notice of an earned badge or a level-up, over whatever scene is current. Each
// notice is a short script (picture shown, sound started, the frame's "Badge" run played
// to its end, picture hidden); notices queue behind each other. It takes no input, so
// taps and keys reach the scene behind it.
class GameRewardPopUp : public hv::Window {
public:
    GameRewardPopUp();
    ~GameRewardPopUp() override;

    // Queues the badge's notice; badge 34 (every badge) adds its voice clip.
    void ShowBadge(uint8_t badge);
    void ShowLevelUp();
    // A notice was queued and the frame's run has not ended yet.
    bool IsNotificationShowing() const;

    void Update(uint32_t dt) override;
    void Draw() override;

    hv::TileAnimation* GetPopUp() const { return m_pPopUp.get(); }
    hv::TileAnimation* GetBadgeText() const { return m_pBadgeText.get(); }
    hv::TileAnimation* GetLevelUpText() const { return m_pLevelUpText.get(); }
    hvfw::Sequencer& GetScript() { return m_Script; }

    static constexpr uint32_t kSoundCategory = eEffectCategory;
    static constexpr uint8_t kEveryBadge = 34;

private:
    // A hidden text held at frame 0 of "Achieved" at the frame's text point.
    std::unique_ptr<hv::TileAnimation> NewText(hv::TileAnimData* data);
    // Steps that show the text, play the sound, run the frame's "Badge" to its end.
    void QueueShow(hv::TileAnimation* text, char const* sound);
    void QueueShowVisible(hv::TileAnimation* text, bool visible);
    void MoveTextsToPoint();

    hv::AnimationEngine m_Engine;
    std::unique_ptr<hv::TileAnimData> m_pPopUpData;
    std::unique_ptr<hv::TileAnimation> m_pPopUp;
    std::unique_ptr<hv::TileAnimData> m_pBadgeTextData;
    std::unique_ptr<hv::TileAnimation> m_pBadgeText;
    std::unique_ptr<hv::TileAnimData> m_pLevelUpTextData;
    std::unique_ptr<hv::TileAnimation> m_pLevelUpText;
    hvfw::Sequencer m_Script;
    uint8_t m_bShowing;
};

} // namespace game

#endif
