/*
 * Builds one level per tapestry and writes each as dir/Levels/<name>.fun. A level's size comes
 * from the background of the same name, measured in 32-unit tiles. TapestryStopAt places the
 * camera stops, and TapestryLevelText turns them into spawn points in a global arena with a wall
 * along the foot.
 */
#include "tests/support/mktitle/TitleLevels.h"

#include <cstdio>

#include "tests/support/content/Content.h"
#include "tests/support/content/LevelElementsWriter.h"
#include "tests/support/mktitle/TitleBackgrounds.h"

namespace mktitle {

namespace {

constexpr int kLevelTile = 32;
constexpr int kScreenWidth = 480; // the widest screen: the stops keep it inside the picture
constexpr int kScreenHeight = 272;
constexpr uint32_t kSpawnIdKey = 0x760076c6u;

BackgroundDesc const* FindBackground(const char* name)
{
    for (const BackgroundDesc& b : TitleBackgrounds()) {
        if (std::string(b.name) == name)
            return &b;
    }
    return nullptr;
}

struct TapestrySize {
    int width, height;
};

TapestrySize TapestrySizeOf(const TapestryDesc& desc)
{
    BackgroundDesc const* background = FindBackground(desc.name);
    // A tapestry with no matching background gets 1024 x 544, the size of a 32 x 17 tile picture.
    return background != nullptr ? TapestrySize{background->columns * kLevelTile, background->rows * kLevelTile}
                                 : TapestrySize{1024, 544};
}

} // namespace

const std::vector<TapestryDesc>& TitleTapestries()
{
    static const std::vector<TapestryDesc> tapestries = {
        {"NIS_Zone_1_Intro", 6}, {"NIS_Zone_2_Intro", 2}, {"NIS_Zone_3_Intro", 2},
        {"NIS_Zone_4_Intro", 2}, {"NIS_Zone_5_Intro", 2}, {"NIS_Zone_5_Outro", 4},
    };
    return tapestries;
}

// The stops zig-zag across the picture, each keeping the widest screen inside it.
TapestryStop TapestryStopAt(const TapestryDesc& desc, int i)
{
    TapestrySize const size = TapestrySizeOf(desc);
    int const spanX = size.width - kScreenWidth;
    // With width 1024 and 6 stops, spanX is 544 and stop 2 sits at x = 240 + 1088 / 5 = 457; stop
    // 5 lands at 784, so the view's right edge meets 1024. Even stops sit at y 136 and odd ones at
    // height - 136. A single stop stays at x 240, with no division.
    return TapestryStop{kScreenWidth / 2 + (desc.stops > 1 ? i * spanX / (desc.stops - 1) : 0),
                        i % 2 == 0 ? kScreenHeight / 2 : size.height - kScreenHeight / 2};
}

std::string TapestryLevelText(const TapestryDesc& desc)
{
    TapestrySize const size = TapestrySizeOf(desc);
    int const width = size.width, height = size.height;

    content::LevelArena global;
    global.name = "Global";
    global.left = 0;
    global.right = width;
    global.top = 0;
    global.bottom = height;
    for (int i = 0; i < desc.stops; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Pan%d", i);
        TapestryStop const at = TapestryStopAt(desc, i);
        content::LevelEntry stop;
        stop.elementType = content::LevelElements::kSpawnPointId;
        stop.name = name;
        stop.x = at.x;
        stop.y = at.y;
        // The second attribute numbers the stops from 1, not 0.
        stop.attributes = {{content::LevelHash("id"), static_cast<int32_t>(content::LevelHash(name))},
                           {kSpawnIdKey, i + 1}};
        global.entries.push_back(stop);
    }
    content::LevelWall foot;
    // An 8-unit strip across the whole width at the bottom of the picture.
    foot.shapes = {{{0, height - 8}, {width, height - 8}, {width, height}, {0, height}}};

    content::LevelWriter level;
    level.AddElement(content::LevelElements::kWallId, content::LevelElements::WallText(foot)).AddArena(global, true);
    return level.Text();
}

bool WriteTitleLevels(const std::string& dir, std::string& error)
{
    for (const TapestryDesc& desc : TitleTapestries()) {
        std::string const path = dir + "/Levels/" + desc.name + ".fun";
        // The first failed write stops the loop, and levels already written stay on disk.
        if (!content::WriteText(path, TapestryLevelText(desc))) {
            error = "cannot write " + path;
            return false;
        }
    }
    return true;
}

} // namespace mktitle
