#ifndef GAME_MENUS_M4DIALOGUE_H
#define GAME_MENUS_M4DIALOGUE_H

#include <cstdint>
#include <string>

namespace game {

// The extras menu's voice clips. Three of them were recorded again for British English.
class M4Dialogue {
public:
    enum eField {
        kFirstEntry = 0,   // nothing unlocked yet
        kLockedTail = 1,   // after any locked mod's clip
        kUnused = 2,
        kLesson = 3,       // between the check and the cross blinks
        kSwitchedOn = 4,
        kSwitchedOff = 5,
        kUnlockedMod0 = 6, // 6 to 12: mods 0 to 6 unlocked
        kLockedMod0 = 13,  // 13 to 19: mods 0 to 6 locked
        kClipCount = 20,
    };
    static constexpr uint32_t kModCount = 7;

    // Asks the device for its locale.
    M4Dialogue();
    explicit M4Dialogue(std::string const& locale);

    std::string const& operator[](uint32_t field) const { return m_asClips[field < kClipCount ? field : static_cast<uint32_t>(kUnused)]; }
    std::string const& UnlockedClip(uint32_t mod) const { return (*this)[kUnlockedMod0 + mod]; }
    std::string const& LockedClip(uint32_t mod) const { return (*this)[kLockedMod0 + mod]; }

private:
    void Fill(std::string const& locale);

    std::string m_asClips[kClipCount];
};

} // namespace game

#endif
