// The control side of the device's audio (device/DeviceAudio.h).
#include "device/DeviceAudio.h"

#include "AudioMixer.h"

namespace device {

using audio::AudioMixer;

// Each call forwards to the single mixer from AudioMixer::Get() and returns its result unchanged,
// so the rules for paths, capture, sync and records are the mixer's own.
bool SetAudioOutputWav(const std::string& path)
{
    return AudioMixer::Get().SetOutputWav(path);
}
void CloseAudioOutput()
{
    AudioMixer::Get().CloseOutput();
}
void SetAudioCapture(bool on)
{
    AudioMixer::Get().SetCapture(on);
}
std::vector<int16_t> TakeAudioCapture()
{
    return AudioMixer::Get().TakeCapture();
}
void SyncAudio()
{
    AudioMixer::Get().Sync();
}
std::vector<AudioRecord> AudioRecords()
{
    return AudioMixer::Get().Records();
}
void ClearAudioRecords()
{
    AudioMixer::Get().ClearRecords();
}
void SetKeptAudioRecords(size_t newest)
{
    // Called by SetKeptRecords in Device.cpp with the same count used for debug lines and log
    // records.
    AudioMixer::Get().SetKeptRecords(newest);
}
size_t ActiveAudioCount()
{
    return AudioMixer::Get().ActiveCount();
}
uint64_t AudioFramesMixed()
{
    return AudioMixer::Get().FramesMixed();
}
std::vector<uint32_t> ActiveAudioIds()
{
    return AudioMixer::Get().ActiveIds();
}
void ResetAudio()
{
    AudioMixer::Get().Reset();
}

} // namespace device
