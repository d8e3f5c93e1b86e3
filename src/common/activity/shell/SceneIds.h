#ifndef GAME_SHELL_SCENEIDS_H
#define GAME_SHELL_SCENEIDS_H

#include <cstdint>

namespace game {

// Every scene id of the title. Ids 0 to 8 are the framework's. A base of the scene
// manager, so GameSceneManager::eMainMenu and the like read as they always have.
struct SceneIds {
    enum SceneId : uint32_t {
        eHalvaneLogo = 9,
        eOrbelleLogo = 10,
        eTumbrelLogo = 11,
        eTitleCard = 12,
        eAdventure = 13,
        eJournalModes = 14,
        eJournalPictureParts = 15,
        eActivity1 = 16,
        eActivity2 = 17,
        eActivity3 = 18,
        eActivity4 = 19,
        eIntroA1 = 20,
        eOutroA1 = 21,
        eIntroA2 = 22,
        eOutroA2 = 23,
        eIntroA3 = 24,
        eOutroA3 = 25,
        eIntroA4 = 26,
        eOutroA4 = 27,
        eMainMenu = 28,
        eActivityPicker = 29,
        eBadgeMenu = 30,
        eMicroModMenu = 31,
        ePlayAgain = 32, // the class of 34 to 37
        eZonePicker = 33,
        ePlayAgainA1 = 34,
        ePlayAgainA2 = 35,
        ePlayAgainA3 = 36,
        ePlayAgainA4 = 37,
        eMusicPlayer = 38,
        eZone1Intro = 39,
        eZone2Intro = 40,
        eZone3Intro = 41,
        eZone4Intro = 42,
        eZone5Intro = 43,
        eZone5Outro = 44,
        kFirstGameScene = eHalvaneLogo,
        kLastGameScene = eZone5Outro,
    };

    // Zone z's (0 to 4) intro.
    static constexpr uint32_t ZoneIntro(int zone) { return eZone1Intro + static_cast<uint32_t>(zone); }
};

} // namespace game

#endif
