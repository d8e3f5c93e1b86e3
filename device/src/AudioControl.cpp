// The control side of the device's audio.
#include "device/DeviceAudio.h"

#include "AudioMixer.h"

namespace device {

using audio::Mixer;

// Each function forwards to the shared instance from Mixer::Get(), so every caller sees the same
// voices, sink, capture buffer and records.
bool SetAudioOutputWav(const std::string& path) { return Mixer::Get().SetOutputWav(path); }
void CloseAudioOutput() { Mixer::Get().CloseOutput(); }
void SetAudioCapture(bool on) { Mixer::Get().SetCapture(on); }
std::vector<int16_t> TakeAudioCapture() { return Mixer::Get().TakeCapture(); }
// Blocks until the audio thread has finished a pass started after this call and delivered the end
// events queued by then.
void SyncAudio() { Mixer::Get().Sync(); }
std::vector<AudioRecord> AudioRecords() { return Mixer::Get().Records(); }
void ClearAudioRecords() { Mixer::Get().ClearRecords(); }
size_t ActiveAudioCount() { return Mixer::Get().ActiveCount(); }
uint64_t AudioFramesMixed() { return Mixer::Get().FramesMixed(); }
std::vector<uint32_t> ActiveAudioIds() { return Mixer::Get().ActiveIds(); }
void ResetAudio() { Mixer::Get().Reset(); }

}  // namespace device
