#include "src/common/activity/shell/GameSceneData.h"

namespace game {

// Columns: id, name, next scene for exit reasons 0 to 6, previous (filled at run time).
hvfw::SceneData const GameSceneData::StoryMode[kStoryModeCount] = {
    {13, "Adventure", {28, 28, 13, 28, 0, 28, 13}, 0},
    {14, "AdventureLog", {28, 28, 28, 28, 0, 28, 14}, 0},
    {15, "PicturePartsPicker", {29, 29, 29, 28, 0, 29, 19}, 0},
    {16, "Activity1", {13, 13, 34, 34, 0, 13, 0}, 0},
    {17, "Activity2", {13, 13, 35, 35, 0, 13, 0}, 0},
    {18, "Activity3", {13, 13, 36, 36, 0, 13, 0}, 0},
    {19, "Activity4", {13, 13, 13, 13, 0, 13, 0}, 0},
    {9, "Halvane", {0, 28, 10, 0, 0, 28, 0}, 0},
    {10, "Orbelle", {0, 28, 11, 0, 0, 28, 0}, 0},
    {11, "Tumbrel", {0, 28, 12, 0, 0, 28, 0}, 0},
    {12, "Title", {0, 28, 28, 0, 0, 28, 0}, 0},
    {28, "MainMenu", {28, 28, 28, 0, 0, 0, 0}, 0},
    {29, "ActivityPicker", {28, 28, 28, 0, 0, 28, 0}, 0},
    {30, "BadgeMenu", {28, 28, 28, 0, 0, 28, 0}, 0},
    {31, "MicromodMenu", {28, 28, 19, 0, 0, 28, 38}, 0},
    {38, "MusicPlayer", {31, 31, 31, 0, 0, 31, 0}, 0},
    {33, "ZonePicker", {28, 28, 28, 0, 0, 28, 0}, 0},
    {20, "A1Intro", {29, 16, 16, 0, 0, 28, 0}, 0},
    {21, "A1Outro", {29, 22, 22, 0, 0, 28, 0}, 0},
    {22, "A2Intro", {29, 17, 17, 0, 0, 28, 0}, 0},
    {23, "A2Outro", {29, 24, 24, 0, 0, 28, 0}, 0},
    {24, "A3Intro", {29, 18, 18, 0, 0, 28, 0}, 0},
    {25, "A3Outro", {29, 26, 26, 0, 0, 28, 0}, 0},
    {26, "A4Intro", {29, 15, 15, 0, 0, 28, 0}, 0},
    {27, "A4Outro", {29, 28, 28, 0, 0, 28, 0}, 0},
    {34, "PlayAgain - A1", {13, 13, 13, 13, 0, 13, 16}, 0},
    {35, "PlayAgain - A2", {13, 13, 13, 13, 0, 13, 17}, 0},
    {36, "PlayAgain - A3", {13, 13, 13, 13, 0, 13, 18}, 0},
    {37, "PlayAgain - A4", {13, 13, 13, 13, 0, 13, 15}, 0},
    {39, "Zone1Intro", {28, 28, 13, 0, 0, 28, 13}, 0},
    {40, "Zone2Intro", {28, 28, 13, 0, 0, 28, 13}, 0},
    {41, "Zone3Intro", {28, 28, 13, 0, 0, 28, 13}, 0},
    {42, "Zone4Intro", {28, 28, 13, 0, 0, 28, 13}, 0},
    {43, "Zone5Intro", {28, 28, 13, 0, 0, 28, 13}, 0},
    {44, "Zone5Outro", {28, 28, 28, 0, 0, 28, 28}, 0},
};

// Activities chosen from the activity picker return to it.
hvfw::SceneData const GameSceneData::ActivityMode[kActivityModeCount] = {
    {16, "Activity1", {29, 29, 34, 34, 0, 29, 0}, 0},
    {17, "Activity2", {29, 29, 35, 35, 0, 29, 0}, 0},
    {18, "Activity3", {29, 29, 36, 36, 0, 29, 0}, 0},
    {19, "Activity4", {29, 29, 15, 15, 0, 29, 0}, 0},
    {34, "PlayAgain - A1", {29, 29, 29, 0, 0, 29, 16}, 0},
    {35, "PlayAgain - A2", {29, 29, 29, 0, 0, 29, 17}, 0},
    {36, "PlayAgain - A3", {29, 29, 29, 0, 0, 29, 18}, 0},
    {37, "PlayAgain - A4", {29, 29, 29, 0, 0, 29, 15}, 0},
};

// Activity 4 chosen from the extras menu returns to it.
hvfw::SceneData const GameSceneData::MicromodsMode[kMicromodsModeCount] = {
    {19, "Activity4", {31, 31, 31, 31, 0, 31, 0}, 0},
};

SceneData const GameSceneData::GameData[kGameDataCount] = {
    {16, "MUS_MiniGame_Riding", 0, ""},
    {17, "MUS_MiniGame_Archery", 0, "3"},
    {18, "MUS_MiniGame_Triplets", 0, "4"},
    {19, "MUS_MiniGame_PinTheTail", 0, "2"},
    {28, "MUS_Menu", 0, ""},
    {29, "MUS_Menu", 0, ""},
    {30, "MUS_Menu", 0, ""},
    {31, "MUS_Menu", 0, ""},
    {33, "MUS_Menu", 0, ""},
    {20, "MUS_NIS", 0, ""},
    {21, "MUS_NIS", 0, ""},
    {22, "MUS_NIS", 0, ""},
    {23, "MUS_NIS", 0, ""},
    {24, "MUS_NIS", 0, ""},
    {25, "MUS_NIS", 0, ""},
    {26, "MUS_NIS", 0, ""},
    {27, "MUS_NIS", 0, ""},
    {13, "MUS_Kestrane_Reel01", 0, ""},
    {14, "MUS_Menu", 0, ""},
    {15, "MUS_Menu", 0, ""},
};

int32_t FindSceneDataIndex(hvfw::SceneData const* table, uint32_t count, uint32_t id)
{
    if (table == nullptr)
        return -1;
    for (uint32_t i = 0; i < count; ++i)
        if (table[i].m_uId == id)
            return static_cast<int32_t>(i);
    return -1;
}

} // namespace game
