#ifndef GAME_MENUS_MODDATA_H
#define GAME_MENUS_MODDATA_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/TileAnimation.h"

namespace game {

class M4Dialogue;

// One extra of the extras menu: its icon and markers, the add-on package that unlocks
// it, what it says locked and unlocked, and whether the child can switch it off again.
class ModData {
public:
    enum eMod {
        kTripletMap = 0,
        kGoMomGo = 1,
        kExtraArrows = 2,
        kLogSkin = 3,
        kMenuSkin = 4,
        kMusicPlayer = 5,
        kFennick = 6,
        kModCount = 7,
    };

    ModData(std::string const& name, std::string const& addOnId, std::string const& lockedClip,
            std::string const& unlockedClip, bool hasOnOff, uint16_t index);
    // Rows move into their list before they get animations; an animation is never shared.
    ModData(ModData&&) = default;
    ModData& operator=(ModData&&) = default;

    // The seven rows in index order, their clips taken from the menu's clip list.
    static std::vector<ModData> MakeModList(M4Dialogue const& clips);

    std::unique_ptr<hv::TileAnimation> m_pIcon;
    std::unique_ptr<hv::TileAnimation> m_pCheck;
    std::unique_ptr<hv::TileAnimation> m_pCross;
    std::string m_sName;
    std::string m_sAddOnId;
    std::string m_sLockedClip;
    std::string m_sUnlockedClip;
    bool m_bHasOnOff;
    uint16_t m_uIndex;
};

} // namespace game

#endif
