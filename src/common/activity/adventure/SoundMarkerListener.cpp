/*
 * Plays named sound effects when a followed animation reaches its "SoundFX" frame markers. The
 * constructor hashes each listed name; Follow attaches one AnimationListener to an animation;
 * Update drives it each frame; the caller's onMarker usually forwards to Play, which looks up the
 * marker's hash.
 */
#include "src/common/activity/adventure/SoundMarkerListener.h"

#include "engine/core/HashString.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "src/common/activity/shell/SoundCategory.h"

namespace game {

namespace {
constexpr uint32_t kSoundFX = hv::HashString("SoundFX");
}

// Names that hash alike share one entry, the last such name winning.
SoundMarkerListener::SoundMarkerListener(std::initializer_list<char const*> sounds) : m_pListener(nullptr)
{
    for (char const* name : sounds)
        m_sounds[hv::HashString(name)] = name;
}

SoundMarkerListener::~SoundMarkerListener()
{
    Release();
}

void SoundMarkerListener::Follow(hv::TileAnimation* anim, hvfw::AnimationListener::Listener onMarker)
{
    // Only one animation is followed at a time, so the previous listener goes first.
    Release();
    if (anim == nullptr)
        return;
    m_pListener = new hvfw::AnimationListener(anim);
    m_pListener->AddCallbackType(kSoundFX);
    m_pListener->AddListener(onMarker);
}

void SoundMarkerListener::Release()
{
    if (m_pListener == nullptr)
        return;
    // Listeners are detached before deletion so nothing calls back during teardown.
    m_pListener->RemoveAllListeners();
    delete m_pListener;
    m_pListener = nullptr;
}

void SoundMarkerListener::Update()
{
    if (m_pListener != nullptr)
        m_pListener->Update();
}

void SoundMarkerListener::Play(uint32_t type, uint32_t value) const
{
    if (type != kSoundFX)
        return;
    // A hash missing from the list, or no sound manager, plays nothing.
    auto const it = m_sounds.find(value);
    hv::SoundManager* sounds = hv::SoundManager::sm_pInstance;
    if (it == m_sounds.end() || sounds == nullptr)
        return;
    hv::StreamingSound sound(it->second, true);
    sounds->Play(&sound, eEffectCategory, true);
}

} // namespace game
