// The audio module: a handle on the device's mixer.
#include "Vesk/CAudioNexo.h"

#include "AudioMixer.h"

namespace Tarvex {
namespace Vesk {

using device::audio::AudioMixer;

// Each object gets its own handle from the mixer.
CAudioNexo::CAudioNexo(IEventListener* defaultListener) : m_uHandle(AudioMixer::Get().NewHandle())
{
    // A null listener skips the call, leaving the mixer's default for this handle untouched.
    if (defaultListener)
        AudioMixer::Get().SetDefaultListener(m_uHandle, defaultListener);
}

CAudioNexo::~CAudioNexo()
{
    // The handle goes back to the mixer when the object is destroyed.
    AudioMixer::Get().ForgetHandle(m_uHandle);
}

tAudioID CAudioNexo::StartAudio(const Glib::ustring& path, tAudioVolume volume, tAudioPriority priority, tAudioPan pan,
                                IEventListener* listener, tAudioPayload payload, tAudioOptionsFlags flags)
{
    // The path's raw bytes go to the mixer unchanged; the caller gets back whatever id the mixer
    // assigns.
    return AudioMixer::Get().StartStream(m_uHandle, path.raw(), volume, priority, pan, listener, payload, flags);
}

tAudioID CAudioNexo::StartAudio(const tAudioHeader& header, const int16_t* samples, tGetAudioSamplesFcn callback,
                                tAudioVolume volume, tAudioPriority priority, tAudioPan pan, IEventListener* listener,
                                tAudioPayload payload, tAudioOptionsFlags flags)
{
    // Any callback yields kNoAudioID before the header or samples are looked at.
    if (callback)
        return kNoAudioID; // generated audio is not offered
    // Memory voices take the header and the sample pointer as given.
    return AudioMixer::Get().StartMemory(m_uHandle, header, samples, volume, priority, pan, listener, payload, flags);
}

void CAudioNexo::StopAudio(tAudioID id, bool)
{
    // The second argument is ignored; stopping acts on the id alone.
    AudioMixer::Get().Stop(id);
}
void CAudioNexo::PauseAudio(tAudioID id)
{
    // Pause and resume are the same mixer call with the flag flipped.
    AudioMixer::Get().SetPaused(id, true);
}
void CAudioNexo::ResumeAudio(tAudioID id)
{
    AudioMixer::Get().SetPaused(id, false);
}
bool CAudioNexo::IsAudioPlaying(tAudioID id)
{
    // Playing here means the mixer still holds a voice with this id.
    return AudioMixer::Get().Exists(id);
}
bool CAudioNexo::IsAudioPlaying()
{
    // AnyExists takes no handle, so it answers for the whole mixer, not just this object's voices.
    return AudioMixer::Get().AnyExists();
}
tAudioTime CAudioNexo::GetAudioTime(tAudioID id)
{
    return AudioMixer::Get().TimeMs(id);
}

void CAudioNexo::SetAudioVolume(tAudioID id, tAudioVolume volume)
{
    // Volume, priority and pan share one generic parameter setter and getter; each getter narrows
    // the stored value back to its own type with a cast.
    AudioMixer::Get().SetParam(id, AudioMixer::Param::Volume, volume);
}
tAudioVolume CAudioNexo::GetAudioVolume(tAudioID id)
{
    return static_cast<tAudioVolume>(AudioMixer::Get().GetParam(id, AudioMixer::Param::Volume));
}
void CAudioNexo::SetAudioPriority(tAudioID id, tAudioPriority priority)
{
    AudioMixer::Get().SetParam(id, AudioMixer::Param::Priority, priority);
}
tAudioPriority CAudioNexo::GetAudioPriority(tAudioID id)
{
    return static_cast<tAudioPriority>(AudioMixer::Get().GetParam(id, AudioMixer::Param::Priority));
}
void CAudioNexo::SetAudioPan(tAudioID id, tAudioPan pan)
{
    AudioMixer::Get().SetParam(id, AudioMixer::Param::Pan, pan);
}
tAudioPan CAudioNexo::GetAudioPan(tAudioID id)
{
    return static_cast<tAudioPan>(AudioMixer::Get().GetParam(id, AudioMixer::Param::Pan));
}

void CAudioNexo::SetMasterVolume(uint8_t volume)
{
    // Master volume belongs to the mixer, so every object shares it.
    AudioMixer::Get().SetMasterVolume(volume);
}
uint8_t CAudioNexo::GetMasterVolume()
{
    return AudioMixer::Get().GetMasterVolume();
}
void CAudioNexo::StopAllAudio()
{
    AudioMixer::Get().StopAll();
}
void CAudioNexo::PauseAudioSystem()
{
    // The system pause is a separate mixer call from the per-voice pause in PauseAudio.
    AudioMixer::Get().SetSystemPaused(true);
}
void CAudioNexo::ResumeAudioSystem()
{
    AudioMixer::Get().SetSystemPaused(false);
}

void CAudioNexo::SetAudioResourcePath(const Glib::ustring& path)
{
    AudioMixer::Get().SetResourcePath(path.raw());
}
Glib::ustring CAudioNexo::GetAudioResourcePath()
{
    return Glib::ustring(AudioMixer::Get().GetResourcePath());
}

void CAudioNexo::SetDefaultAudioEventListener(IEventListener* listener)
{
    // Setting the default is keyed by this object's handle.
    AudioMixer::Get().SetDefaultListener(m_uHandle, listener);
}
IEventListener* CAudioNexo::GetDefaultAudioEventListener()
{
    // GetDefaultListener takes no handle, so the listener it returns is not looked up by this
    // object's handle.
    return AudioMixer::Get().GetDefaultListener();
}

} // namespace Vesk
} // namespace Tarvex
