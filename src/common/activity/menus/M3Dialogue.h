#ifndef GAME_MENUS_M3DIALOGUE_H
#define GAME_MENUS_M3DIALOGUE_H

#include <cstdint>
#include <string>

namespace game {

// The badge menu's voice clips: one per badge not yet earned, one for any earned
// badge, and the introduction.
class M3Dialogue {
public:
    static constexpr uint32_t kBadgeCount = 35;
    static constexpr uint32_t kEarned = 35;
    static constexpr uint32_t kIntro = 36;
    static constexpr uint32_t kClipCount = 37;

    M3Dialogue();

    // The clip of badge b (0 to 34): its own while not earned, the common one once it is.
    // A badge number out of range gets the common clip.
    std::string const& BadgeClip(uint32_t badge, bool earned) const;
    std::string const& Intro() const { return m_asClips[kIntro]; }
    std::string const& operator[](uint32_t field) const { return m_asClips[field < kClipCount ? field : kEarned]; }

private:
    std::string m_asClips[kClipCount];
};

} // namespace game

#endif
