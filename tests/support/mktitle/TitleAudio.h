#ifndef TESTS_SUPPORT_MKTITLE_TITLEAUDIO_H
#define TESTS_SUPPORT_MKTITLE_TITLEAUDIO_H

#include <cstdint>
#include <string>
#include <vector>

namespace mktitle {

struct TitleClip {
    const char* path; // under the title folder
    uint32_t ms;
    double hz;        // a tone per clip, so a recording tells them apart
};

// Every streamed clip and music track the title's code plays.
const std::vector<TitleClip>& TitleClips();

// Writes them as mono 16 kHz Ogg tones into dir.
bool WriteTitleAudio(const std::string& dir, std::string& error);

} // namespace mktitle

#endif
