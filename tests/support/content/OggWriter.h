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

// Rewrites the sample rate in the stream's identification header (the first page of
// the file at path) and that page's checksum, so that a decoder believes the new rate.
// False when the file does not start with such a page or cannot be rewritten.
bool RewriteOggRate(const std::string& path, uint32_t rate);

// A page within a stream's bytes: where it starts, its header and body lengths.
struct OggPageSpan {
    size_t at;
    size_t headerLen;
    size_t bodyLen;
};

// Every whole page in the bytes: a page is found at each "OggS" whose header and body
// fit, and the search goes on after it; a page that runs past the end is no page.
std::vector<OggPageSpan> FindOggPages(const uint8_t* data, size_t size);

// Sets the checksum of every page FindOggPages finds; returns their number. (A fuzzer's
// mutator keeps damaged streams past the page check with it.)
size_t SetOggChecksums(uint8_t* data, size_t size);

} // namespace content

#endif
