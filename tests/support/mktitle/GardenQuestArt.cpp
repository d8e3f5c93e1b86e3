/*
 * Supplies the ring and garden quests' generated content: clip and sound name tables, placeholder
 * animation descriptions, extra sequences chosen by agent name, and level entries for one area.
 * WriteGardenQuestContent turns each clip and sound name into a 400 ms tone at 16 kHz, stepping
 * the pitch per file so neighbouring files differ. It then writes the animations and stops at the
 * first failure, with error set. The other functions only build values, which callers merge into
 * their own art and level lists.
 */
#include "tests/support/mktitle/GardenQuestArt.h"

#include <cstdint>

#include "tests/support/content/LevelElementsWriter.h"
#include "tests/support/content/OggWriter.h"
#include "tests/support/content/WavWriter.h"

namespace mktitle {

namespace {

// Together with kGardenClipMs this gives 400 * 16000 / 1000 = 6400 samples per tone.
const int kGardenAudioRate = 16000;
const int kGardenClipMs = 400;

// Order matters: WriteGardenQuestContent gives each entry its pitch by position, starting at 300
// Hz and stepping 5 Hz.
const char* const kGardenLines[] = {
    // The ring quest.
    "KVNA0916", "KVHR0020", "KVWI0004", "KVHR0021", "KVWI0005", "KVHR0301", "KVWI0006", "KVHR0043", "KVWI0052",
    "KVNA0917", "KVHR0023", "KVNA0918", "KVHR0026", "KVNA0919", "KVHR0028", "KVNA0920", "KVNA0250", "KVNA0921",
    "KVNA0922", "KVNA0251", "KVHR0034", "KVWI0007", "KVNA0251c", "KVNA0346b", "KVNA0919c",
    // The garden quest.
    "KVHR0038", "KVWI0008", "KVHR0039", "KVWI0009", "KVHR0040", "KVWI0010", "KVWI0011", "KVHR0302", "KVNA0923",
    "KVHR0042", "KVWI0012", "KVWI0013", "KVHR0045", "KVWI0014", "KVHR0047", "KVWI0015", "KVNA0924", "KVWI0016",
    "KVWI0017", "KVNA1022", "KVNA0252", "KVHR0049", "KVHR0050", "KVWI0018", "KVHR0051", "KVWI0019", "KVNA0925",
    "KVNA0926", "KVWI0020", "KVWI0021", "KVHR0054", "KVWI0022", "KVHR0056", "KVWI0023", "KVWI0024", "KVWI0025",
    "KVNA0927", "KVHR0058", "KVWI0026", "KVHR0060", "KVWI0027", "KVWI0028", "KVWI0029", "KVNA0928", "KVHR0062",
    "KVHR0064", "KVWI0030", "KVHR0065", "KVWI0031", "KVHR0066", "KVWI0032", "KVWI0033", "KVHR0067", "KVNA0929",
    "KVHR0070", "KVHR0071", "KVNA0971d",
};

const char* const kGardenSounds[] = {
    "SFX_HorseflyLoop", "SFX_CreepyHoverLoop", "SFX_SpiderScoot", "SFX_RingFalls", "SFX_WeedPull", "SFX_DirtTaps",
    "SFX_SnowMelt", "SFX_MagicalElectrical", "SFX_MagicBloom", "SFX_MumLaughs", "SFX_MumSpirit",
};

// On failure, error names the path and false is returned, so callers can return at once.
bool WriteTone(std::string const& path, double hz, std::string& error)
{
    if (content::WriteOgg(path, content::Tone(kGardenClipMs * kGardenAudioRate / 1000, kGardenAudioRate, hz), 1,
                          kGardenAudioRate))
        return true;
    error = "cannot write " + path;
    return false;
}

} // namespace

// Builds a new vector from the table on every call.
std::vector<std::string> GardenQuestClips()
{
    return std::vector<std::string>(std::begin(kGardenLines), std::end(kGardenLines));
}

std::vector<std::string> GardenQuestSounds()
{
    return std::vector<std::string>(std::begin(kGardenSounds), std::end(kGardenSounds));
}

std::vector<content::PlaceholderAnimDesc> GardenQuestAnimations()
{
    // Only the sparkle gets a "Hotspot0" rectangle, covering its whole 48 x 48 frame, so it is
    // built apart before the list.
    content::PlaceholderAnimDesc sparkle{"GardenSparkle", {{"Idle", 4}}, 48, 48, {"Origin"}, {}, {}, {}};
    sparkle.placedRects.push_back({"Hotspot0", {{0, 0, 48, 48}}});
    return {
        {"InteractivesZone2Extra", {{"Stone_Magic", 8}}, 64, 64, {"Origin"}, {}, {}, {}},
        {"Quest3_Zone2", {{"Cup_Water", 6}, {"Cup_MagicWater", 6}}, 32, 32, {"Origin"}, {}, {}, {}},
        sparkle,
    };
}

// Names are matched exactly. Any other agent gets an empty list, so the caller adds nothing to
// that agent's art.
std::vector<content::PlaceholderSequence> GardenQuestSequences(std::string const& agent)
{
    if (agent == "Quest2Tree")
        return {{"Spider_Level_move", 8}, {"Spider_Moves_to_Bug", 8}, {"Ring_Drop", 8}};
    if (agent == "Horsefly")
        return {{"HorseFly_Lift", 6}, {"HorseFly_Action", 6}, {"HorseFly_Land", 6}, {"HorseFly_Idle", 4}};
    if (agent == "CursedCharms")
        return {{"CursedCharms", 8}, {"CursedCharmsIdle", 4}};
    if (agent == "PlantSpot")
        return {{"Weed_sparkle", 6}, {"Weed", 4}, {"Seed_vanish", 6}};
    return {};
}

// Adds entries only for zone 1, area 5. mid is the integer midpoint, so left 1000 and right 1961
// give 1480.
void AddGardenQuestEntries(int zone, int area, int left, int right, std::vector<content::LevelEntry>& entries)
{
    if (zone != 1 || area != 5)
        return;
    int const mid = (left + right) / 2;
    content::LevelEntry box;
    box.elementType = content::LevelHash("SensorBox");
    box.name = "SensorBox";
    box.x = mid;
    box.y = 380;
    // The id is the hash of the object's name, cast to the signed 32-bit attribute value.
    box.attributes = {{content::LevelHash("id"), static_cast<int32_t>(content::LevelHash("sensorboxStoneCircle"))},
                      {content::LevelHash("width"), 160},
                      {content::LevelHash("height"), 96}};
    entries.push_back(box);
    content::LevelEntry sparkle;
    sparkle.elementType = content::LevelHash("AdventureInteractable");
    sparkle.name = "GardenSparkle";
    // Placed 24 left of the box's x, half of the sparkle art's 48-pixel width.
    sparkle.x = mid - 24;
    sparkle.y = 360;
    sparkle.attributes = {{content::LevelHash("id"), static_cast<int32_t>(content::LevelHash("sparkle"))}};
    entries.push_back(sparkle);
}

bool WriteGardenQuestContent(const std::string& dir, std::string& error)
{
    // Dialogue pitches run 300, 305, 310 Hz and on. Sounds restart at 1200 Hz and step 37 Hz, so
    // the third sound is 1274 Hz.
    double hz = 300.0;
    for (std::string const& clip : GardenQuestClips()) {
        if (!WriteTone(dir + "/Audio/Dialogue/" + clip + ".ogg", hz, error))
            return false;
        hz += 5.0;
    }
    hz = 1200.0;
    for (std::string const& sound : GardenQuestSounds()) {
        if (!WriteTone(dir + "/Audio/SFX/" + sound + ".ogg", hz, error))
            return false;
        hz += 37.0;
    }
    // Animations are written only after every tone has succeeded, and the error names the one that
    // failed.
    for (content::PlaceholderAnimDesc const& desc : GardenQuestAnimations()) {
        if (!content::PlaceholderAnim::Write(dir + "/AnimData", desc)) {
            error = "cannot write animation " + desc.name;
            return false;
        }
    }
    return true;
}

} // namespace mktitle
