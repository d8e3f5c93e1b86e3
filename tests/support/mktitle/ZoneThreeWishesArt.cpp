/*
 * Writes the placeholder art and audio for zone 3's sewing-kit and witch's-wishes quests. It first
 * writes one 96 x 96 animation, "Quest3_Zone3", with a four-frame "SewingKit_Pickup" sequence. It
 * then writes a mono Ogg tone for each dialogue line (700 ms) and each sound (300 ms). The first
 * failure stops the work and puts the failing path in `error`.
 */
#include "tests/support/mktitle/ZoneThreeWishesArt.h"

#include <filesystem>

#include "tests/support/content/OggWriter.h"
#include "tests/support/content/PlaceholderAnim.h"
#include "tests/support/content/WavWriter.h"

namespace mktitle {

namespace {

// Sample rate of every tone: a 700 ms line has 700 * 16000 / 1000 = 11200 samples.
const int kZ3wRate = 16000;

const char* const kZ3wLines[] = {
    // the sewing kit
    "KVHR0104", "KVHR0304", "KVNA0914", "KVNA0938", "KVWI0034", "KVHR0077b", "KVWI0035", "KVHR0107",
    "KVNA0939", "KVHR0109", "KVHR0109_alt", "KVNA0940", "KVHR0112", "KVHR0113", "KVNA0941", "KVNA0942",
    "KVHR0116", "KVHR0118", "KVNA0916", "KVWI0035b",
    // the witch's wishes
    "KVNA0346b", "KVWI0036", "KVHR0120", "KVWI0037", "KVHR0121", "KVWI0038", "KVHR0305", "KVNA0943",
    "KVNA0346", "KVHR0124", "KVHR0125", "KVWI0039", "KVHR0043", "KVWI0040", "KVHR0126", "KVWI0041",
    "KVWI0042", "KVHR0127", "KVHR0128", "KVNA0347", "KVHR0129", "KVHR0130", "KVWI0043", "KVWI0044",
    "KVHR0131", "KVNA0944", "KVWI0045", "KVWI0046", "KVHR0132", "KVWI0047", "KVWI0048", "KVHR0133",
    "KVNA0945", "KVHR0134", "KVWI0049", "KVHR0135", "KVWI0050", "KVHR0137", "KVWI0051", "KVHR0138",
    "KVNA0929", "KVHR0139", "KVHR0140",
    // the quest-complete pop-ups
    "KVNA0942b", "KVNA0248e",
};

const char* const kZ3wSounds[] = {
    "SFX_WispRub", "SFX_CreepyHoverLoop", "SFX_RabbitHole", "SFX_StoneCracks", "SFX_BushRustling",
    "SFX_Wolves",  "SFX_MumQuick",
};

} // namespace

bool WriteZoneThreeWishesContent(const std::string& dir, std::string& error)
{
    content::PlaceholderAnimDesc kit{"Quest3_Zone3", {{"SewingKit_Pickup", 4}}, 96, 96, {"Origin"}, {}, {}, {}};
    if (!content::PlaceholderAnim::Write(dir + "/AnimData", kit)) {
        error = "cannot write Quest3_Zone3";
        return false;
    }
    // The pitch rises before the existence check, so each clip's pitch depends only on its place
    // in the lists: the first line gets 427 Hz, the second 434 Hz.
    double hz = 420.0;
    auto write = [&](std::string const& path, uint32_t ms) {
        hz += 7.0;
        // A file already on disk is kept as it is and counts as written.
        if (std::filesystem::exists(path))
            return true;
        if (content::WriteOgg(path, content::Tone(ms * kZ3wRate / 1000, kZ3wRate, hz), 1, kZ3wRate))
            return true;
        error = "cannot write " + path;
        return false;
    };
    for (const char* line : kZ3wLines)
        if (!write(dir + "/Audio/Dialogue/" + line + ".ogg", 700))
            return false;
    for (const char* sound : kZ3wSounds)
        if (!write(dir + "/Audio/SFX/" + sound + ".ogg", 300))
            return false;
    return true;
}

} // namespace mktitle
