#include "tests/support/mktitle/QuestArt.h"

#include <cstdint>
#include <filesystem>

#include "tests/support/content/Content.h"
#include "tests/support/content/OggWriter.h"
#include "tests/support/content/WavWriter.h"

namespace mktitle {

namespace {

const char* const kQuestSounds[] = {"SFX_QuestItemUse", "SFX_Snapback"};
const char* const kQuestClips[] = {"KVNAVS0029b"};

} // namespace

void AppendQuestLevelEntries(std::vector<content::LevelEntry>& entries, int zone, int area, int left, int /*right*/)
{
    if (zone != 0 || area != 0)
        return;
    content::LevelEntry e;
    e.elementType = content::LevelHash("AdventureCharacter");
    e.name = "Character";
    e.x = left + 400;
    e.y = 430;
    e.attributes = {{content::LevelHash("id"), static_cast<int32_t>(content::LevelHash("ThreeTaps"))},
                    {content::LevelHash("taps"), 3}};
    entries.push_back(e);
}

bool WriteQuestContent(const std::string& dir, std::string& error)
{
    const uint32_t rate = 16000;
    double hz = 540.0;
    auto write = [&](std::string const& path, uint32_t ms) {
        hz += 7.0;
        if (std::filesystem::exists(dir + "/" + path))
            return true;
        if (content::WriteOgg(dir + "/" + path, content::Tone(ms * rate / 1000, rate, hz), 1, rate))
            return true;
        error = "cannot write " + dir + "/" + path;
        return false;
    };
    for (const char* sound : kQuestSounds)
        if (!write(std::string("Audio/SFX/") + sound + ".ogg", 250))
            return false;
    for (const char* clip : kQuestClips)
        if (!write(std::string("Audio/Dialogue/") + clip + ".ogg", 800))
            return false;
    return true;
}

} // namespace mktitle
