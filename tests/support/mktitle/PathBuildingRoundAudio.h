#ifndef TESTS_SUPPORT_MKTITLE_PATHBUILDINGROUNDAUDIO_H
#define TESTS_SUPPORT_MKTITLE_PATHBUILDINGROUNDAUDIO_H

#include <string>
#include <vector>

namespace mktitle {

// The path-building round's narrator lines and effects, as the title's paths.
const std::vector<std::string>& PathBuildingRoundClips();

// Each clip not yet written by another list, as a short tone of its own pitch.
bool WritePathBuildingRoundAudio(const std::string& dir, std::string& error);

} // namespace mktitle

#endif
