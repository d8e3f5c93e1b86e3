/*
 * Writes a 900 ms tone for each fixed narrator and quest-complete line, then a fixed placement
 * sound, stopping at the first failed write.
 */
#include "tests/support/mktitle/QuestScriptAudio.h"

#include <cstdint>

#include "tests/support/content/OggWriter.h"
#include "tests/support/content/WavWriter.h"

namespace mktitle {

namespace {

const int kQuestAudioRate = 16000;

// Narrator lines the builders speak on their own, then the quest-complete lines.
const char* const kQuestScriptLines[] = {
    "KVNAVS0067b", "KVNAVS0003", "KVNAVS0002",
    "KVNA0894b", "KVNAVS0080c", "KVNA0912b", "KVNA0248c", "KVNA0248d", "KVNA0248e", "KVNA0936c",
    "KVNA0942b", "KVNA0949c", "KVNA0953b", "KVNA0953c", "KVNA0503b", "KVNA0971b", "KVNA0971c",
};

} // namespace

bool WriteQuestScriptAudio(const std::string& dir, std::string& error)
{
    double hz = 520.0;
    // There is no existence check, so each file is rewritten and replaces anything already at that
    // path; pitch starts at 520 Hz and rises 4 Hz after each line.
    for (const char* clip : kQuestScriptLines) {
        std::string const path = dir + "/Audio/Dialogue/" + clip + ".ogg";
        if (!content::WriteOgg(path, content::Tone(900 * kQuestAudioRate / 1000, kQuestAudioRate, hz), 1,
                               kQuestAudioRate)) {
            error = "cannot write " + path;
            return false;
        }
        hz += 4.0;
    }
    std::string const placement = dir + "/Audio/SFX/SFX_Placement.ogg";
    // Fixed 880 Hz for 250 ms, which is 4000 samples.
    if (!content::WriteOgg(placement, content::Tone(250 * kQuestAudioRate / 1000, kQuestAudioRate, 880.0), 1,
                           kQuestAudioRate)) {
        error = "cannot write " + placement;
        return false;
    }
    return true;
}

} // namespace mktitle
