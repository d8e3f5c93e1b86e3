/*
 * Adds two touchable characters to zone 0's first area and writes the art and sounds they and the
 * quest base use. AppendQuestLevelEntries places entries styled with the "Zone1Quest" art, which
 * WriteQuestContent writes to AnimData along with tones for the effects and the narrator clip; a
 * sound file that already exists keeps its tone.
 */
#include "tests/support/mktitle/QuestArt.h"

#include <cstdint>
#include <filesystem>

#include "tests/support/content/Content.h"
#include "tests/support/content/OggWriter.h"
#include "tests/support/content/PlaceholderAnim.h"
#include "tests/support/content/WavWriter.h"

namespace mktitle {

namespace {

const char* const kQuestSounds[] = {"SFX_QuestItemUse", "SFX_Snapback"};
const char* const kQuestClips[] = {"KVNAVS0029b"};
// The touchable things' art: one hotspot over the whole 48 x 64 frame.
const char kQuestArt[] = "Zone1Quest";

} // namespace

void AppendQuestLevelEntries(std::vector<content::LevelEntry>& entries, int zone, int area, int left, int /*right*/)
{
    // Any other zone or area gets nothing.
    if (zone != 0 || area != 0)
        return;
    // Low on the floor, out of the way of the walks the other runs make.
    struct Placed {
        char const* id;
        int x;
        int taps;
    } const placed[] = {{"ThreeTaps", 140, 3}, {"Plain", 220, 0}};
    for (Placed const& p : placed) {
        content::LevelEntry e;
        e.elementType = content::LevelHash("AdventureInteractable");
        e.name = p.id;
        e.style = content::LevelHash(kQuestArt);
        e.x = left + p.x;
        e.y = 520;
        e.attributes = {{content::LevelHash("id"), static_cast<int32_t>(content::LevelHash(p.id))}};
        if (p.taps != 0)
            e.attributes.push_back({content::LevelHash("taps"), p.taps});
        entries.push_back(e);
    }
}

bool WriteQuestContent(const std::string& dir, std::string& error)
{
    // One 4-frame "Idle" sequence in a 48 x 64 frame, with an Origin point and the Hotspot0 rect.
    content::PlaceholderAnimDesc art{kQuestArt, {{"Idle", 4}}, 48, 64, {"Origin"}, {"Hotspot0"}, {}, {}};
    if (!content::PlaceholderAnim::Write(dir + "/AnimData", art)) {
        error = std::string("cannot write ") + kQuestArt;
        return false;
    }
    const uint32_t rate = 16000;
    double hz = 540.0;
    // Captures hz and error by reference. Pitch steps 7 Hz before the existence check, so the two
    // sounds get 547 and 554 Hz and the clip 561 Hz. 250 ms is 4000 samples and 800 ms is 12800.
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
