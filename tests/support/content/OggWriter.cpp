/*
 * Encodes interleaved 16-bit samples into an Ogg Vorbis file with libvorbis and libogg, and edits
 * existing Ogg bytes in place. PageAt reads one page's header and body lengths from its segment
 * table, and FindOggPages scans a buffer with it. SetChecksum passes a page to
 * ogg_page_checksum_set, which recomputes the page's CRC. RewriteOggRate and SetOggChecksums both
 * call SetChecksum after bytes change. In WriteOgg the three header packets are flushed onto their
 * own pages before any audio packet goes in.
 */
#include "tests/support/content/OggWriter.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>

#include <vorbis/vorbisenc.h>

#include "tests/support/content/Content.h"

namespace content {

namespace {

// A short write clears ok but writing goes on, so the caller checks ok only once at the end.
void WritePage(FILE* f, const ogg_page& page, bool& ok)
{
    if (std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), f) !=
            static_cast<size_t>(page.header_len) ||
        std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), f) != static_cast<size_t>(page.body_len))
        ok = false;
}

// Page header: "OggS", version, type, granule (8), serial (4), sequence (4), checksum
// (4), segment count, segment table; then the body. The lengths of the page at at, or
// false when it is no page or does not fit.
const size_t kSegments = 26;

// headerLen is 27 plus the segment count, and bodyLen is the sum of the segment table. For
// example, segments 255 and 10 give a header of 29 and a body of 265.
bool PageAt(const uint8_t* data, size_t size, size_t at, size_t& headerLen, size_t& bodyLen)
{
    if (size < at + kSegments + 1 || std::memcmp(data + at, "OggS", 4) != 0)
        return false;
    headerLen = kSegments + 1 + data[at + kSegments];
    if (size < at + headerLen)
        return false;
    bodyLen = 0;
    for (size_t i = kSegments + 1; i < headerLen; ++i)
        bodyLen += data[at + i];
    // The subtraction cannot underflow because size >= at + headerLen was checked above, and it
    // avoids adding three sizes that might overflow.
    return size - at - headerLen >= bodyLen;
}

// The CRC is computed over the header and body where they lie, and it is written into the header's
// checksum bytes inside data.
void SetChecksum(uint8_t* data, size_t at, size_t headerLen, size_t bodyLen)
{
    ogg_page page;
    page.header = data + at;
    page.header_len = static_cast<long>(headerLen);
    page.body = data + at + headerLen;
    page.body_len = static_cast<long>(bodyLen);
    ogg_page_checksum_set(&page);
}

} // namespace

// ok turns false on any short page write or a failing fclose, and whatever was written stays on
// disk.
bool WriteOgg(const std::string& path, const std::vector<int16_t>& samples, int channels, long rate, float quality)
{
    if (channels < 1 || channels > 2 || rate <= 0)
        return false;
    // With no slash, find_last_of gives npos and substr returns the whole path, hence the separate
    // find('/') check. "a/b.ogg" makes "a"; "/x.ogg" gives an empty folder, so nothing is made.
    std::string folder = path.substr(0, path.find_last_of('/'));
    if (path.find('/') != std::string::npos && !folder.empty())
        MakeDirs(folder);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;

    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) {
        vorbis_info_clear(&vi);
        std::fclose(f);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 12345);  // fixed serial: the same samples give the same file

    bool ok = true;
    ogg_packet header, comments, codebooks;
    // The identification, comment and codebook packets are flushed so that the audio packets start
    // on a fresh page after them.
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&os, &page) != 0)
        WritePage(f, page, ok);

    // Samples left over from an incomplete frame are dropped: 5 stereo samples give 2 frames.
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    const size_t kBlock = 1024;
    size_t done = 0;
    bool eos = false;
    while (!eos) {
        size_t n = frames - done < kBlock ? frames - done : kBlock;
        if (n == 0) {
            // Writing zero frames tells the encoder the input has ended, so its last packets and
            // page carry end of stream.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = samples[(done + i) * channels + c] / 32768.0f;
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            done += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                // Once the end-of-stream page is written, no further pages are taken.
                while (!eos && ogg_stream_pageout(&os, &page) != 0) {
                    WritePage(f, page, ok);
                    if (ogg_page_eos(&page))
                        eos = true;
                }
            }
        }
        // After input has ended, a partly filled page may remain; flush writes it, and the loop
        // ends either way.
        if (n == 0 && !eos) {
            // Flush whatever the end-of-stream left.
            while (ogg_stream_flush(&os, &page) != 0) {
                WritePage(f, page, ok);
                if (ogg_page_eos(&page))
                    eos = true;
            }
            eos = true;
        }
    }

    // The encoder state is released in the reverse order of its set-up.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    if (std::fclose(f) != 0)
        ok = false;
    return ok;
}

// The rate sits at body offset 12 (1 type byte, 6 bytes of "vorbis", 4 of version, 1 of channels).
// bodyLen >= 16 keeps all four rate bytes inside the body.
bool RewriteOggRate(const std::string& path, uint32_t rate)
{
    Bytes file;
    {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            return false;
        file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    size_t headerLen = 0, bodyLen = 0;
    // Identification packet: type 1, "vorbis", version (4), channels (1), rate (4).
    if (!PageAt(file.data(), file.size(), 0, headerLen, bodyLen) || bodyLen < 16 || file[headerLen] != 1 ||
        std::memcmp(&file[headerLen + 1], "vorbis", 6) != 0)
        return false;
    const size_t rateAt = headerLen + 12;
    // The rate is stored little-endian, lowest byte first.
    for (int i = 0; i < 4; ++i)
        file[rateAt + i] = static_cast<uint8_t>(rate >> (8 * i));
    // Without a new CRC, the edited page would fail the page check.
    SetChecksum(file.data(), 0, headerLen, bodyLen);
    return WriteFile(path, file);
}

// On a miss the scan moves one byte at a time, so it resynchronises after damage. Found pages
// never overlap.
std::vector<OggPageSpan> FindOggPages(const uint8_t* data, size_t size)
{
    std::vector<OggPageSpan> pages;
    for (size_t at = 0; at < size;) {
        size_t headerLen = 0, bodyLen = 0;
        if (!PageAt(data, size, at, headerLen, bodyLen)) {
            ++at;
            continue;
        }
        pages.push_back(OggPageSpan{at, headerLen, bodyLen});
        at += headerLen + bodyLen;
    }
    return pages;
}

size_t SetOggChecksums(uint8_t* data, size_t size)
{
    const std::vector<OggPageSpan> pages = FindOggPages(data, size);
    for (const OggPageSpan& p : pages)
        SetChecksum(data, p.at, p.headerLen, p.bodyLen);
    return pages.size();
}

} // namespace content
