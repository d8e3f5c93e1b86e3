/*
 * Base behaviour for playable sounds. Subclasses start playback and set m_uId and m_bPlaying.
 * Stop, Pause, Resume and the setters always update the local fields and forward to the global
 * SoundPlayer only when one exists. The player's event 0 marks the end of playback and clears the
 * same state Stop does, and every state change is passed on to this sound's listeners. Update runs
 * the per-frame duck ramp, using the shared frame settings when they are set and otherwise reading
 * the settings itself.
 */
#include "engine/sound/Sound.h"

#include "engine/core/Settings.h"
#include "engine/sound/SoundPlayer.h"

namespace hv {

Sound::DuckSettings const* Sound::sm_pFrameDuckSettings = nullptr;

Sound::DuckSettings Sound::ReadDuckSettings()
{
    // With no registry m_bValid stays false, and UpdateDuck then does nothing.
    DuckSettings d = {0, 0, 0, false};
    Settings* s = Settings::s_pSettings;
    if (s == nullptr)
        return d;
    d.m_uAmount = s->GetU32Value("Sound Duck Amount");
    d.m_uStep = s->GetU32Value("Sound Duck Step");
    d.m_uLevel = s->GetU32Value("Background Music Level");
    d.m_bValid = true;
    return d;
}

Sound::Sound(bool bind)
    : m_bBind(bind), m_bPlaying(false), m_bPaused(false), m_bLoop(false), m_bDucked(false), m_uVolume(100),
      m_uId(0), m_uPriority(100), m_uPauseCount(0), m_iPan(0), m_uType(0), m_sName("<unnamed>")
{
}

// A copy takes the playing parameters, never the listeners or the playing state.
Sound::Sound(Sound const& other)
    : EventListener<SoundPlayer>(), EventSource<Sound>(), m_bBind(other.m_bBind), m_bPlaying(false),
      m_bPaused(false), m_bLoop(other.m_bLoop), m_bDucked(other.m_bDucked), m_uVolume(other.m_uVolume), m_uId(0),
      m_uPriority(other.m_uPriority), m_uPauseCount(0), m_iPan(other.m_iPan), m_uType(other.m_uType),
      m_sName(other.m_sName)
{
}

Sound::~Sound()
{
    // A bound sound is stopped along with its owner. An unbound one is left playing and is only
    // removed from the player's listeners for its id.
    if (m_bBind) {
        Stop();
    } else if (m_uId != 0 && SoundPlayer::m_pSoundPlayer != nullptr) {
        SoundPlayer::m_pSoundPlayer->RemoveSoundListener(this, m_uId);
    }
}

void Sound::SendEvent(uint32_t id)
{
    EventData const data = {id, 0};
    NotifyListeners(this, data);
}

void Sound::OnEventOccurred(SoundPlayer*, EventData const* data)
{
    // Only event 0 from the player means the sound ended; every other id is ignored.
    if (data == nullptr || data->m_uEventId != 0)
        return;
    m_bPlaying = false;
    m_bPaused = false;
    m_uPauseCount = 0;
    m_uId = 0;
    SendEvent(kEventEnded);
}

std::string Sound::GetName() { return m_sName; }

void Sound::Update(uint32_t)
{
    if (!m_bPlaying)
        return;
    UpdateDuck(sm_pFrameDuckSettings != nullptr ? *sm_pFrameDuckSettings : ReadDuckSettings());
}

void Sound::UpdateDuck(DuckSettings const& d)
{
    SoundPlayer* player = SoundPlayer::m_pSoundPlayer;
    if (!m_bPlaying || !d.m_bValid || player == nullptr)
        return;
    // Example: with volume 100, current 100, amount 40 and step 10, a ducked sound drops 10 per
    // frame while current plus 40 exceeds 100, giving 100, 90, 80, 70, 60 and then holding. If it
    // is not ducked and the music level is 80, it climbs 60, 70, 80 and stays at 80.
    const int64_t v = m_uVolume;
    const int64_t c = player->Volume(m_uId);
    const int64_t a = d.m_uAmount;
    const int64_t s = d.m_uStep;
    const int64_t m = d.m_uLevel;
    int64_t next = c;
    if (m_bDucked) {
        if (c + (a < v ? a : v) > v)
            next = c - s < 0 ? 0 : c - s;
    } else if (c < v) {
        // Back up by the step, capped at the music level: a sound louder than the
        // music comes back only to it.
        next = c + s > m ? m : c + s;
    }
    if (next != c)
        player->Volume(m_uId, static_cast<uint8_t>(next));
}

void Sound::Stop()
{
    if (!m_bPlaying)
        return;
    // The flags are cleared first. m_uId still names the voice when the player is told to stop it,
    // and it is zeroed afterwards.
    m_bPlaying = false;
    m_bPaused = false;
    m_uPauseCount = 0;
    if (SoundPlayer::m_pSoundPlayer != nullptr)
        SoundPlayer::m_pSoundPlayer->Stop(m_uId);
    m_uId = 0;
    SendEvent(kEventStopped);
}

void Sound::Pause()
{
    if (!m_bPlaying)
        return;
    // Every call is counted, but only the first one reaches the player, so two Pauses need two
    // Resumes.
    ++m_uPauseCount;
    if (!m_bPaused) {
        m_bPaused = true;
        if (SoundPlayer::m_pSoundPlayer != nullptr)
            SoundPlayer::m_pSoundPlayer->Pause(m_uId);
    }
}

bool Sound::Resume()
{
    // A resume without a matching pause does nothing.
    if (!m_bPaused || !m_bPlaying || m_uPauseCount == 0)
        return false;
    // This returns true only on the Resume that brings the count to zero and restarts the voice.
    if (--m_uPauseCount != 0)
        return false;
    m_bPaused = false;
    if (SoundPlayer::m_pSoundPlayer != nullptr)
        SoundPlayer::m_pSoundPlayer->Resume(m_uId);
    return true;
}

void Sound::SetVolume(uint32_t volume)
{
    // Only the low byte is kept, so 300 becomes 44.
    m_uVolume = volume & 0xFFu;
    if (SoundPlayer::m_pSoundPlayer != nullptr)
        SoundPlayer::m_pSoundPlayer->Volume(m_uId, static_cast<uint8_t>(m_uVolume));
}

void Sound::SetPriority(uint32_t priority)
{
    m_uPriority = priority;
    if (SoundPlayer::m_pSoundPlayer != nullptr)
        SoundPlayer::m_pSoundPlayer->Priority(m_uId, static_cast<int8_t>(static_cast<uint8_t>(priority)));
}

void Sound::SetPan(int32_t pan)
{
    m_iPan = pan;
    if (SoundPlayer::m_pSoundPlayer != nullptr)
        SoundPlayer::m_pSoundPlayer->Pan(m_uId, static_cast<int8_t>(static_cast<uint8_t>(pan)));
}

void Sound::SetIsDucked(bool ducked) { m_bDucked = ducked; }
void Sound::SetLoop(bool loop) { m_bLoop = loop; }
void Sound::SetBind(bool bind) { m_bBind = bind; }
void Sound::SetType(uint32_t type) { m_uType = type; }
uint32_t Sound::GetVolume() { return m_uVolume; }
uint32_t Sound::GetPriority() { return m_uPriority; }
int32_t Sound::GetPan() { return m_iPan; }
bool Sound::GetIsDucked() { return m_bDucked; }
uint32_t Sound::GetId() { return m_uId; }
bool Sound::GetLoop() { return m_bLoop; }
bool Sound::GetBind() { return m_bBind; }
uint32_t Sound::GetType() { return m_uType; }
bool Sound::IsPlaying() { return m_bPlaying; }
bool Sound::IsPaused() { return m_bPaused; }

uint32_t Sound::GetElapsedTime()
{
    // Without a player the elapsed time reads 0.
    return SoundPlayer::m_pSoundPlayer != nullptr ? SoundPlayer::m_pSoundPlayer->GetTime(m_uId) : 0;
}

} // namespace hv
