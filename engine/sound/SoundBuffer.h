#ifndef HV_SOUND_SOUNDBUFFER_H
#define HV_SOUND_SOUNDBUFFER_H

#include <cstdint>
#include <memory>
#include <string>

namespace hv {

// The samples of one ".wav" file, read once (IMA ADPCM decoded to 16-bit) and shared
// by reference count between the in-memory sounds that play it. The last holder to
// release it deletes it.
class SoundBuffer {
public:
    // Format codes.
    enum Format : uint8_t { kMono8 = 0, kStereo8 = 1, kMono16 = 2, kStereo16 = 3 };

    explicit SoundBuffer(std::string const& path);
    virtual ~SoundBuffer();

    void AddRef();
    // Frees the samples when the count reaches 0; the object itself stays for its holder to delete.
    void Release();

    uint32_t GetRefCount() const { return m_uRefCount; }
    uint32_t GetSize() const { return m_uSize; }
    uint32_t GetSampleRate() const { return m_uSampleRate; }
    uint8_t GetFormat() const { return m_uFormat; }
    void* GetSamples() const { return m_pSamples.get(); }
    bool IsLoaded() const { return m_bLoaded; }

    // Reads a RIFF/WAVE file. Each out value is written only when the reader gets that
    // far; a file it refuses leaves the samples null and says why on the debug output.
    // The samples are the caller's, freed with ReleaseWavBuffer.
    static void LoadWavBuffer(std::string const& path, void** samples, uint32_t* size, uint32_t* sampleRate,
                              uint8_t* format);
    static void ReleaseWavBuffer(void* samples);

private:
    SoundBuffer(SoundBuffer const&) = delete;
    SoundBuffer& operator=(SoundBuffer const&) = delete;

    uint8_t m_uFormat;
    bool m_bLoaded;
    uint32_t m_uRefCount;
    uint32_t m_uSize;
    uint32_t m_uSampleRate;
    std::unique_ptr<uint8_t[]> m_pSamples;
};

} // namespace hv

#endif
