#ifndef GAME_SHELL_MENUBUTTONS_H
#define GAME_SHELL_MENUBUTTONS_H

#include <cstdint>

namespace game {

// The button ids of the menus whose choice the routing follows. The menus take them
// as their own (each derives from its set).
struct MainMenuButtons {
    enum ButtonId : uint32_t {
        eActivityButton = 1,
        eAdventureButton = 2,
        eExtrasButton = 3,
        eBadgesButton = 4,
        eJournalButton = 5,
    };
};

struct ActivityPickerButtons {
    // The archery button is 1 and the riding button 2.
    static constexpr uint32_t kA2Id = 1;
    static constexpr uint32_t kA1Id = 2;
    static constexpr uint32_t kA3Id = 3;
    static constexpr uint32_t kA4Id = 4;
    static constexpr uint32_t kBackId = 5;
};

struct ZonePickerButtons {
    static constexpr int kZones = 5;
    // Zone z (0 to 4) is button z + 1.
    static constexpr uint32_t ButtonOfZone(int zone) { return static_cast<uint32_t>(zone) + 1u; }
    static constexpr int ZoneOfButton(uint32_t button) { return static_cast<int>(button) - 1; }
};

} // namespace game

#endif
