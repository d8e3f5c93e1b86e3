#ifndef GAME_MENUS_ZONEPICKER_H
#define GAME_MENUS_ZONEPICKER_H

#include <cstdint>
#include <string>

#include "engine/text/TextProperties.h"
#include "engine/text/TextSurface.h"
#include "src/common/activity/menus/M6Dialogue.h"
#include "src/common/activity/menus/MenuScreen.h"

namespace hv {
class Font;
class TileAnimation;
} // namespace hv

namespace game {

class GameSaveData;

// Back into the adventure at one of its five zones: a button per zone, its rune stones
// found written beside it out of 20, the zones not yet reached inactive, a zone with all
// its stones in its star form. Only the stylus chooses; B and Home go back. Reads the
// save, writes nothing: the scene manager acts on the chosen button's id (zone + 1).
class ZonePicker : public MenuScreen {
public:
    static constexpr int kZones = M6Dialogue::kZones;

    // Both arguments are ignored.
    ZonePicker(char const* animFile, char const* background);
    ~ZonePicker() override;

    void Open() override;
    bool HandleInput() override;
    void Activate() override;
    // Leaves at once with reason 0, without a sound of its own.
    void Back() override;
    // Also the on-screen Home and Hint, so a choice plays out whole.
    void LockInput() override;
    void UnlockInput() override;

    // Writes the five counts.
    void DrawRuneCount();

    // What the menu shows of a save, each value kept in its range: the zone the child was
    // last in (0 for a saved index outside 0 to 4), the stones found in a zone (0 to 20)
    // and whether a zone is open.
    static int CurrentZone(GameSaveData const& save);
    static uint32_t RuneCount(GameSaveData const& save, int zone);
    static bool IsZoneUnlocked(GameSaveData const& save, int zone);

    hvfw::Button* GetZoneButton(int zone) const { return m_apButtons[zone]; }
    hv::TextSurface const& GetCountSurface(int zone) const { return m_aCounts[zone]; }
    std::string const& GetSuffix(int zone) const { return m_asSuffix[zone]; }
    std::string const& GetCountText(int zone) const { return m_asCountText[zone]; }

private:
    // Plays state + the zone's suffix on its button and keeps it as the button's state.
    void SetZoneState(int zone, char const* state);
    // Sequence state + the zone's suffix.
    uint32_t SuffixedHash(int zone, char const* state) const;
    // The count follows its button's "Runes" point.
    void PlaceCount(int zone);
    void ShowUnlocked(int zone);
    bool IsStoryComplete(int zone) const;

    M6Dialogue m_Dialogue;
    hvfw::Button* m_apButtons[kZones];
    hv::TileAnimation* m_apAnimations[kZones];
    hv::Font* m_pFont;
    hv::TextProperties m_CountStyle;
    hv::TextSurface m_aCounts[kZones];
    std::string m_asSuffix[kZones];
    // What each count surface was last given.
    std::string m_asCountText[kZones];
};

} // namespace game

#endif
