#ifndef TESTS_SUPPORT_CONTENT_OGGWRITER_H
#define TESTS_SUPPORT_CONTENT_OGGWRITER_H

#include <cstdint>
#include <string>
#include <vector>

// Ogg Vorbis files for the streamed sounds, encoded from 16-bit samples.
namespace content {

// samples: interleaved for two channels. Returns false when the file cannot be written.
bool WriteOgg(const std::string& path, const std::vector<int16_t>& samples, int channels, long rate,
              float quality = 0.3f);

} // namespace content

#endif
