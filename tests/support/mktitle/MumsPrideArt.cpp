/*
 * Writes the mother bear quest's content: the hint button's placeholder animation, then a tone
 * file for each dialogue line and each sound, with a pitch set by its place in the list. MumsTone
 * writes one tone and leaves an existing file untouched, and the first write failure stops
 * everything with the path in the error message.
 */
#include "tests/support/mktitle/MumsPrideArt.h"

#include <filesystem>

#include "tests/support/content/OggWriter.h"
#include "tests/support/content/PlaceholderAnim.h"
#include "tests/support/content/WavWriter.h"

namespace mktitle {

namespace {

const int kMumsAudioRate = 16000;

// The quest's lines in its list order, then the lines it plays from outside its list.
const char* const kMumsLines[] = {
    "KVHRVS0033b", "KVNAVS0061", "KVNAVS0062", "KVHRVS0034",  "KVHRVS0035",  "KVHR0299",    "KVNAVS0063",
    "KVHRVS0036",  "KVHRVS0037", "KVNAVS0064", "KVNAVS0065",  "KVNAVS0066",  "KVHRVS0038",  "KVNAVS0067",
    "KVHRVS0039",  "KVHRVS0040", "KVNAVS0068", "KVHRVS0041",  "KVNAVS0069",  "KVNAVS0070a", "KVNAVS0070b",
    "KVNAVS0071",  "KVNAVS0072", "KVHRVS0042", "KVHRVS0043",  "KVNA0894",    "KVNAVS0067b", "KVNA0893",
    "KVHRVS0039b", "KVNAVS0072b", "KVHRVS0053", "KVNA0894b",
};
const char* const kMumsSounds[] = {
    "SFX_BearDistressed", "SFX_BearGrowl", "SFX_BearContent", "SFX_MouseSqueak", "SFX_MumNoise1",
    "SFX_MumNoise2",      "SFX_DoorOpens", "SFX_Placement",
};

// Returns true without writing when the file exists; otherwise writes ms of tone at 16000 Hz, for
// example 500 ms as 8000 samples.
bool MumsTone(std::string const& path, int ms, double hz, std::string& error)
{
    if (std::filesystem::exists(path))
        return true;
    if (!content::WriteOgg(path, content::Tone(static_cast<uint32_t>(ms * kMumsAudioRate / 1000), kMumsAudioRate, hz),
                           1, kMumsAudioRate)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace

bool WriteMumsPrideContent(const std::string& dir, std::string& error)
{
    content::PlaceholderAnimDesc button{"TarvexHintButton", {{"Idle", 4}}, 48, 40, {}, {}, {}, {{"Origin", 24, 20}}};
    if (!content::PlaceholderAnim::Write(dir + "/AnimData", button)) {
        error = "cannot write TarvexHintButton";
        return false;
    }
    // Lines rise from 300 Hz in small steps; the heroine's are a little shorter.
    double hz = 300.0;
    for (const char* clip : kMumsLines) {
        // Lines whose names begin with "KVHR" last 500 ms and all others 700 ms.
        int const ms = std::string(clip).compare(0, 4, "KVHR") == 0 ? 500 : 700;
        if (!MumsTone(dir + "/Audio/Dialogue/" + clip + ".ogg", ms, hz, error))
            return false;
        // The step comes after each line even when its file already existed, so the third line is
        // always 324 Hz.
        hz += 12.0;
    }
    // Sounds start at 1000 Hz and rise 60 Hz each, so the eighth reaches 1420 Hz.
    hz = 1000.0;
    for (const char* sound : kMumsSounds) {
        if (!MumsTone(dir + "/Audio/SFX/" + sound + ".ogg", 300, hz, error))
            return false;
        hz += 60.0;
    }
    return true;
}

} // namespace mktitle
