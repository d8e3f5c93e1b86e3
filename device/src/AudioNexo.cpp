// The audio module: a handle on the device's mixer.
#include "Vesk/CAudioNexo.h"

#include "AudioMixer.h"

namespace Tarvex {
namespace Vesk {

using device::audio::Mixer;

// Each object gets its own handle, and its default listener is registered under that handle so
// destroying the object clears it.
CAudioNexo::CAudioNexo(IEventListener* defaultListener) : m_uHandle(Mixer::Get().NewHandle()) {
    if (defaultListener) Mixer::Get().SetDefaultListener(m_uHandle, defaultListener);
}

// After this returns, no Notify reaches listeners this object passed in, whether running or
// queued.
CAudioNexo::~CAudioNexo() { Mixer::Get().ForgetHandle(m_uHandle); }

tAudioID CAudioNexo::StartAudio(const Glib::ustring& path, tAudioVolume volume, tAudioPriority priority,
                                tAudioPan pan, IEventListener* listener, tAudioPayload payload,
                                tAudioOptionsFlags flags) {
    // Passes the raw bytes of the path. The result is 0 when nothing is played.
    return Mixer::Get().StartStream(m_uHandle, path.raw(), volume, priority, pan, listener, payload, flags);
}

tAudioID CAudioNexo::StartAudio(const tAudioHeader& header, const int16_t* samples, tGetAudioSamplesFcn callback,
                                tAudioVolume volume, tAudioPriority priority, tAudioPan pan,
                                IEventListener* listener, tAudioPayload payload, tAudioOptionsFlags flags) {
    if (callback) return kNoAudioID;  // generated audio is not offered
    return Mixer::Get().StartMemory(m_uHandle, header, samples, volume, priority, pan, listener, payload, flags);
}

// The second argument is ignored: stopping is always immediate and sends no end event.
void CAudioNexo::StopAudio(tAudioID id, bool) { Mixer::Get().Stop(id); }
void CAudioNexo::PauseAudio(tAudioID id) { Mixer::Get().SetPaused(id, true); }
void CAudioNexo::ResumeAudio(tAudioID id) { Mixer::Get().SetPaused(id, false); }
// True while the voice is in the mixer, paused or not. Once it ends, it is gone even if its event
// is still queued.
bool CAudioNexo::IsAudioPlaying(tAudioID id) { return Mixer::Get().Exists(id); }
// Counts voices started by any object, not just this one.
bool CAudioNexo::IsAudioPlaying() { return Mixer::Get().AnyExists(); }
tAudioTime CAudioNexo::GetAudioTime(tAudioID id) { return Mixer::Get().TimeMs(id); }

// Volume, priority and pan share one path through SetParam and GetParam. Unknown ids read back as
// 0.
void CAudioNexo::SetAudioVolume(tAudioID id, tAudioVolume volume) {
    Mixer::Get().SetParam(id, Mixer::Param::Volume, volume);
}
tAudioVolume CAudioNexo::GetAudioVolume(tAudioID id) {
    return static_cast<tAudioVolume>(Mixer::Get().GetParam(id, Mixer::Param::Volume));
}
void CAudioNexo::SetAudioPriority(tAudioID id, tAudioPriority priority) {
    Mixer::Get().SetParam(id, Mixer::Param::Priority, priority);
}
tAudioPriority CAudioNexo::GetAudioPriority(tAudioID id) {
    return static_cast<tAudioPriority>(Mixer::Get().GetParam(id, Mixer::Param::Priority));
}
void CAudioNexo::SetAudioPan(tAudioID id, tAudioPan pan) { Mixer::Get().SetParam(id, Mixer::Param::Pan, pan); }
tAudioPan CAudioNexo::GetAudioPan(tAudioID id) {
    return static_cast<tAudioPan>(Mixer::Get().GetParam(id, Mixer::Param::Pan));
}

void CAudioNexo::SetMasterVolume(uint8_t volume) { Mixer::Get().SetMasterVolume(volume); }
uint8_t CAudioNexo::GetMasterVolume() { return Mixer::Get().GetMasterVolume(); }
// Stops every voice in the mixer, whichever object started it, and drops their queued events.
void CAudioNexo::StopAllAudio() { Mixer::Get().StopAll(); }
// Pausing the system freezes all voices while mix time goes on. Each voice's own pause flag is
// kept.
void CAudioNexo::PauseAudioSystem() { Mixer::Get().SetSystemPaused(true); }
void CAudioNexo::ResumeAudioSystem() { Mixer::Get().SetSystemPaused(false); }

// The resource path is mixer-wide, so the last setter wins for every object.
void CAudioNexo::SetAudioResourcePath(const Glib::ustring& path) { Mixer::Get().SetResourcePath(path.raw()); }
Glib::ustring CAudioNexo::GetAudioResourcePath() { return Glib::ustring(Mixer::Get().GetResourcePath()); }

// The mixer holds one default listener for all objects: this replaces any set by another object,
// and its handle decides which destructor clears it.
void CAudioNexo::SetDefaultAudioEventListener(IEventListener* listener) {
    Mixer::Get().SetDefaultListener(m_uHandle, listener);
}
IEventListener* CAudioNexo::GetDefaultAudioEventListener() { return Mixer::Get().GetDefaultListener(); }

}  // namespace Vesk
}  // namespace Tarvex
