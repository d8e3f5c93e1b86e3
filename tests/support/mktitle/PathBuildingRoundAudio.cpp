/*
 * Lists the path-building round's narrator and effect clips once and writes each missing one as a
 * mono Ogg tone. PathBuildingRoundClips builds the title-relative paths on its first call and
 * returns the same vector afterwards. WritePathBuildingRoundAudio walks that list in order and
 * skips any file already on disk, so it can run after other writers without replacing their tones.
 */
#include "tests/support/mktitle/PathBuildingRoundAudio.h"

#include <cstdint>
#include <filesystem>

#include "tests/support/content/OggWriter.h"
#include "tests/support/content/WavWriter.h"

namespace mktitle {

namespace {

// Sample rate of every tone here; the sample count below is ms * rate / 1000, so 300 ms gives 4800
// samples.
const int kRoundAudioRate = 16000;

} // namespace

const std::vector<std::string>& PathBuildingRoundClips()
{
    // The lambda runs only on the first call, and C++ runs a local static's initialiser once even
    // with concurrent callers; every call returns the same vector.
    static const std::vector<std::string> clips = [] {
        std::vector<std::string> list;
        // The narrator's lines (the numbers and the time's words are the tally's shared ones).
        for (char const* id : {"KVNAVS0089", "KVNAVS0118", "KVNAVS0119", "KVNAVS0120", "KVNAVS0122", "KVNAVS0123",
                               "KVNAVS0098", "KVNAVS0093", "KVNAVS0127", "KVNAVS0128", "KVNAVS0129", "KVNAVS0124",
                               "KVNAVS0125", "KVNAVS0126", "KVNAVS0133", "KVNAVS0134", "KVNAVS0130", "KVNAVS0131",
                               "KVNAVS0095", "KVNAVS0132", "KVNAVS0101", "KVNAVS0100", "KVNAVS0120b"})
            list.push_back(std::string("Audio/Dialogue/") + id + ".ogg");
        for (char const* sfx : {"h_QUIL_LimitSfx_6", "h_QUIL_CorrectAnswerSfx_6", "h_QUIL_WrongAnswerSfx_6",
                                "SFX_CharmCollect", "SFX_TripletsPathClick", "SFX_PathSnapBack", "SFX_TripletsCharm1",
                                "SFX_TripletsCharm2", "SFX_TripletsCharm3", "SFX_TripletsEnd", "SFX_TripletsWA"})
            list.push_back(std::string("Audio/SFX/") + sfx + ".ogg");
        return list;
    }();
    return clips;
}

bool WritePathBuildingRoundAudio(const std::string& dir, std::string& error)
{
    double hz = 1210.0;
    for (std::string const& path : PathBuildingRoundClips()) {
        // Pitch steps before the existence check, so a clip's tone depends only on its place in
        // the list: the first gets 1217 Hz and the second 1224 Hz, whether or not earlier ones
        // were skipped.
        hz += 7.0;
        std::string const file = dir + "/" + path;
        // Lines another list wrote keep their tone.
        if (std::filesystem::exists(file))
            continue;
        uint32_t const ms = path.compare(0, 10, "Audio/SFX/") == 0 ? 300 : 600;
        uint32_t const frames = ms * kRoundAudioRate / 1000;
        // Stops at the first failed write; clips written before it stay on disk, and error names
        // the failing file.
        if (!content::WriteOgg(file, content::Tone(frames, kRoundAudioRate, hz), 1, kRoundAudioRate)) {
            error = "cannot write " + file;
            return false;
        }
    }
    return true;
}

} // namespace mktitle
