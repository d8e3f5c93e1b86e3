#ifndef GAME_MENUS_ACTIVITYPICKER_H
#define GAME_MENUS_ACTIVITYPICKER_H

#include <cstdint>
#include <string>
#include <vector>

#include "src/common/activity/menus/ActivityStars.h"
#include "src/common/activity/menus/M2Dialogue.h"
#include "src/common/activity/menus/M2Sfx.h"
#include "src/common/activity/menus/BackButtonScreen.h"
#include "src/common/activity/shell/MenuButtons.h"

namespace hv {
class TileAnimData;
class TileAnimation;
} // namespace hv

namespace game {

// Starts one of the four activities outside the adventure. Above the buttons twelve
// stars, three an activity, gold for a goal reached and gray for one still to do; a tap
// on a star says what it is for. A tap on an activity says its name, then starts it.
class ActivityPicker : public BackButtonScreen, public ActivityPickerButtons {
public:
    // Script steps the next tap cuts short (the opening lines, a star's description),
    // and the one that stops the stars flashing.
    static constexpr uint32_t kSpeechItemId = 123;
    static constexpr uint32_t kFlashOffItemId = 124;

    // Both arguments are ignored.
    ActivityPicker(char const* animFile, char const* background);
    ~ActivityPicker() override;

    bool HandleInput() override;
    void Activate() override;
    // A tap on a locked activity is silent: whatever was being said stops.
    void Invalid(hvfw::Button* button) override;
    // Leaves with reason 0 (to the main menu), without locking input.
    void Back() override;
    // Also the on-screen Home and Hint, so a choice plays out whole.
    void LockInput() override;
    void UnlockInput() override;

    static bool StarIsUnlocked(ActivityStars::ActivityStarsEnum star) { return ActivityStars::IsUnlocked(star); }
    static std::vector<std::string> GetEarnedDescription(int star) { return ActivityStars::GetEarnedDescription(star); }
    static std::vector<std::string> GetUnearnedDescription(int star)
    {
        return ActivityStars::GetUnearnedDescription(star);
    }
    static uint32_t GetHashForIndex(int star) { return ActivityStars::GetHashForIndex(star); }

    // Says the star's description, in place of anything being said.
    void SayStar(int star);
    // Every star flashing in its colour, or held on it; the colours are read again.
    void TurnOnStarFlashLoop(bool on);

    hvfw::Button* GetButton(uint32_t id) const;
    hv::TileAnimation* GetStar(int star) const { return ActivityStars::IsStar(star) ? m_apStars[star] : nullptr; }

private:
    void InitializeStars();
    // The clip said when the button is tapped; empty for none.
    std::string ButtonLine(uint32_t id) const;
    static uint32_t StarSequence(int star, bool flashing);

    M2Dialogue m_Dialogue;
    M2Sfx m_Sfx;
    hvfw::Button* m_pA1;
    hvfw::Button* m_pA2;
    hvfw::Button* m_pA3;
    hvfw::Button* m_pA4;
    hv::TileAnimation* m_apStars[ActivityStars::kStarCount];
    hv::TileAnimData* m_pStarData;
};

} // namespace game

#endif
