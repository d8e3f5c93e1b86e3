#ifndef GAME_MENUS_MENUSCREEN_H
#define GAME_MENUS_MENUSCREEN_H

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"
#include "framework/app/ExitReason.h"
#include "framework/ui/Menu.h"
#include "src/common/activity/shell/SoundCategory.h"

namespace hv {
class TileAnimData;
class TileAnimation;
} // namespace hv

namespace hvfw {
class Button;
} // namespace hvfw

namespace game {

// What the title's menu screens share: the background with its named points, buttons
// and decorations placed on those points (owned here, removed from the engine before
// the menu's own parts go), the menus' click, Home, Back, Hint and selection sounds,
// and the script that ends a screen once a choice is made.
//
// A choice locks input until the scene changes: Resume after a pause keeps it locked,
// so the choice's script finishes first. Only an explicit UnlockInput (the scene
// manager's, when it cannot make the chosen scene) opens it again.
class MenuScreen : public hvfw::Menu {
public:
    static constexpr char const* kClickSfx = CommonSounds::kClick;
    static constexpr char const* kHomeSfx = CommonSounds::kHome;
    static constexpr char const* kBackSfx = CommonSounds::kBack;
    static constexpr char const* kHintSfx = CommonSounds::kHint;
    static constexpr char const* kMenuSelectSfx = CommonSounds::kSelect;
    // Priority of every scripted sound.
    static constexpr uint32_t kScriptPriority = 100;
    // Item id of the exit step.
    static constexpr uint32_t kExitItemId = 666;

    // "NONE" and the empty name stand for no clip.
    static bool IsSilent(char const* clip);

    explicit MenuScreen(char const* background);
    ~MenuScreen() override;

    void Resume() override;
    // An explicit unlock (a refused scene change) also takes back the choice.
    void UnlockInput() override;
    // Whether a choice has been made (input stays locked from then on).
    bool IsChoiceMade() const { return m_bChoiceMade != 0; }

    hv::TileAnimation* GetBackgroundAnimation() const;

protected:
    // A named point of the background at its current frame and sequence.
    bool HasBackgroundPoint(char const* name) const;
    hv::Vector3 BackgroundPoint(char const* name) const;

    // Animation data the screen keeps until it is destroyed; null (with a diagnostic)
    // when the file cannot be loaded.
    hv::TileAnimData* LoadAnimData(char const* file);
    // A button of its own data file with its "Origin" on the background's point,
    // enabled or not, with its id; owned by the screen.
    hvfw::Button* AddButtonAt(char const* file, char const* point, uint32_t id, bool enabled,
                              hv::Fixed depth = hv::Fixed());
    // An animation of data in the menu's engine at the position; owned by the screen.
    // Null without data.
    hv::TileAnimation* AddAnimation(hv::TileAnimData* data, hv::Vector3 const& position);

    // The game shell's on-screen Home and Hint locked or unlocked, for the screens
    // whose choice must not be cut short by them; nothing without the game's manager.
    static void LockSoftButtons(bool locked);

    // A copy played at once, outside the script.
    static void PlayNow(char const* clip, uint32_t category);
    // Keys of clickKeys only play the click, at once. Whether one was triggered in keys.
    static bool ClickOnly(uint32_t keys, uint32_t clickKeys);
    // Script steps. A silent clip queues nothing.
    void QueueSound(char const* clip, uint32_t category, bool wait, uint32_t id = 0);
    void QueueVoice(char const* clip, uint32_t id = 0) { QueueSound(clip, eVoiceCategory, true, id); }
    void QueuePrompt(hvfw::Button* button, uint32_t id = 0);
    void QueueExit(hvfw::ExitReason::eExitReason reason);

    // Ends the scene at once with the reason, input left as it is; nothing without a
    // scene manager.
    static void EndScene(hvfw::ExitReason::eExitReason reason);
    // Home and B leave: the key's own sound at once, then Back. Whether either was
    // triggered in keys.
    bool LeaveOnHomeOrB(uint32_t keys);

    // A choice is made: input locked for good (see above).
    void LockForChoice();
    // The choice ends the screen: input locked for good and the exit step with the
    // reason queued behind whatever the script holds.
    void EndChoice(hvfw::ExitReason::eExitReason reason);
    // The common end of a choice: the script emptied (unless the screen keeps what it
    // queued), the selection sound, the choice's voice line (waited for), then
    // EndChoice with the reason.
    void ExitWithChoice(char const* voice, uint32_t selectCategory, bool waitForSelect, bool emptyScript = true,
                        hvfw::ExitReason::eExitReason reason = hvfw::ExitReason::eFinished);

private:
    std::vector<std::unique_ptr<hv::TileAnimData>> m_vData;
    std::vector<std::unique_ptr<hvfw::Button>> m_vButtons;
    std::vector<std::unique_ptr<hv::TileAnimation>> m_vAnimations;
    uint8_t m_bChoiceMade;
};

} // namespace game

#endif
