#ifndef GAME_ADVENTURE_SOUNDMARKERLISTENER_H
#define GAME_ADVENTURE_SOUNDMARKERLISTENER_H

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>

#include "framework/app/AnimationListener.h"

namespace hv {
class TileAnimation;
}

namespace game {

// The sounds an area's animation asks for at its "SoundFX" frame markers, for a quest that
// follows one animation at a time: each marker carries the hash of a sound's name, and
// only the names the quest lists are played (in the effects category). The quest lets go
// of the animation on every area change and before it goes.
class SoundMarkerListener {
public:
    explicit SoundMarkerListener(std::initializer_list<char const*> sounds);
    ~SoundMarkerListener();
    SoundMarkerListener(SoundMarkerListener const&) = delete;
    SoundMarkerListener& operator=(SoundMarkerListener const&) = delete;

    // Follows anim, its markers handed to onMarker; what was followed before is let go.
    // A null animation follows nothing.
    void Follow(hv::TileAnimation* anim, hvfw::AnimationListener::Listener onMarker);
    void Release();
    // Once a frame, after the animation's own update.
    void Update();
    // Plays the listed sound a "SoundFX" marker names; anything else is ignored.
    void Play(uint32_t type, uint32_t value) const;

    hvfw::AnimationListener* Listener() const { return m_pListener; }
    std::map<uint32_t, std::string> const& Sounds() const { return m_sounds; }

private:
    std::map<uint32_t, std::string> m_sounds;
    hvfw::AnimationListener* m_pListener;
};

} // namespace game

#endif
