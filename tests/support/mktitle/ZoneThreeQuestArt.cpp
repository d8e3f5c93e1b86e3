#include "tests/support/mktitle/ZoneThreeQuestArt.h"

#include <filesystem>

#include "tests/support/content/OggWriter.h"
#include "tests/support/content/PlaceholderAnim.h"
#include "tests/support/content/WavWriter.h"

namespace mktitle {

const char kZoneThreeQuestArt[] = "Quest1_Zone3";

namespace {

const int kZ3Rate = 16000;

const char* const kZ3Lines[] = {
    "KVHR0076", "KVHR0077", "KVHR0078", "KVHR0079", "KVHR0080", "KVHR0303", "KVNA0930", "KVHR0082",
    "KVHR0083", "KVNA0931", "KVHR0084", "KVHR0085", "KVNA0932", "KVHR0086", "KVHR0087", "KVHR0088",
    "KVHR0088b", "KVHR0090", "KVNA0933", "KVHR0091", "KVHR0092", "KVNA0934", "KVHR0093", "KVHR0094",
    "KVNA0934b", "KVNA0935", "KVHR0095", "KVHR0096", "KVNA0345", "KVNA0345b", "KVHR0097", "KVNA0936b",
    "KVNA0936", "KVHR0098", "KVHR0099", "KVNA0937", "KVHR0100", "KVHR0101", "KVHR0102", "KVHR0103",
    "KVHR0009",
};

const char* const kZ3Sounds[] = {
    "SFX_BirdFliesBush", "SFX_BirdFliesTree", "SFX_PoofRoof", "SFX_ArrowReleased", "SFX_ArrowHit",
    "SFX_MumSad", "SFX_MumHungry", "SFX_MumTumGrowl", "SFX_MumProtest", "SFX_FrogPlop",
    "SFX_StickSplashing", "SFX_BushRustling", "SFX_StreamSplash", "SFX_MumPants", "SFX_MumEats",
    "SFX_MumYeah", "SFX_MumSplit", "SFX_StickSurface", "SFX_StickShore", "SFX_WispRub",
};

} // namespace

bool WriteZoneThreeQuestContent(const std::string& dir, std::string& error)
{
    content::PlaceholderAnimDesc art{kZoneThreeQuestArt,
                                     {{"Idle", 2},
                                      {"Bush1", 1},
                                      {"Bush1_Bird_Action", 3},
                                      {"Tree1", 1},
                                      {"Tree1_Crow_Action", 3},
                                      {"WitchHut", 1},
                                      {"WitchHut_RoofAnimation", 3},
                                      {"Vine_Rub", 2},
                                      {"Vine_Falling", 3},
                                      {"CursedCharms", 2},
                                      {"CursedCharmsIdle", 2},
                                      {"Rabbit_RabbitHole", 3},
                                      {"Salmon_Idle", 2},
                                      {"Mum_Walk", 12},
                                      {"Stick_Available", 1},
                                      {"Frog_Leap_Vanish", 3},
                                      {"Prediction", 2},
                                      {"Geode0_Crack0", 1},
                                      {"Geode0_Crack1", 1},
                                      {"Geode0_Break0", 1},
                                      {"Geode0_Break1", 1},
                                      {"Bush0_Idle", 1},
                                      {"Bush0_Shake", 4},
                                      {"Bush1_Idle", 1},
                                      {"Bush1_Shake", 5},
                                      {"Bush_Empty", 1},
                                      {"BirdsNest_Fall", 3},
                                      {"BirdsNest_Fallen", 1}},
                                     48,
                                     64,
                                     {"Origin"},
                                     {"Hotspot0", "Collision0"},
                                     {},
                                     {{"WalkTo0", -30, 60}, {"WalkTo1", 78, 60}}};
    if (!content::PlaceholderAnim::Write(dir + "/AnimData", art)) {
        error = std::string("cannot write ") + kZoneThreeQuestArt;
        return false;
    }
    double hz = 600.0;
    auto write = [&](std::string const& path, uint32_t ms) {
        hz += 5.0;
        if (std::filesystem::exists(path))
            return true;
        if (content::WriteOgg(path, content::Tone(ms * kZ3Rate / 1000, kZ3Rate, hz), 1, kZ3Rate))
            return true;
        error = "cannot write " + path;
        return false;
    };
    for (const char* line : kZ3Lines)
        if (!write(dir + "/Audio/Dialogue/" + line + ".ogg", 700))
            return false;
    for (const char* sound : kZ3Sounds)
        if (!write(dir + "/Audio/SFX/" + sound + ".ogg", 300))
            return false;
    return true;
}

} // namespace mktitle
