#ifndef HVFW_APP_ANIMATIONLISTENER_H
#define HVFW_APP_ANIMATIONLISTENER_H

#include <cstdint>
#include <vector>

#include <boost/function.hpp>

namespace hv {
class TileAnimation;
}

namespace hvfw {

// Turns an animation's markers into calls: polled once a frame (after the animation's
// own update), it hands every non-zero pending value of the marker types it was given
// to its listeners, in the order they were added, and consumes the marker so each
// value arrives once. Markers of other types stay pending on the animation. It watches
// the animation without owning it and must not outlive it.
class AnimationListener {
public:
    typedef boost::function<void(hv::TileAnimation*, uint32_t, uint32_t)> Listener;

    explicit AnimationListener(hv::TileAnimation* anim);
    ~AnimationListener();

    // An empty function is refused with a diagnostic: calling it would throw.
    void AddListener(Listener listener);
    // The marker types stay: their markers are then consumed silently.
    void RemoveAllListeners();
    // Marker name hashes; the same type may be added twice.
    void AddCallbackType(uint32_t type);
    // The first entry of the type; nothing when it is not there.
    void RemoveCallbackType(uint32_t type);

    // Polls every type in the order they were added.
    void Update();
    void CheckForCallback(uint32_t type);
    // Calls a copy, so a listener that drops the listeners while it runs is not freed
    // under itself. An empty function is skipped with a diagnostic.
    void SendCallback(Listener listener, hv::TileAnimation* anim, uint32_t type, uint32_t value);

    hv::TileAnimation* GetAnimation() const { return m_pAnimation; }
    std::size_t GetNumListeners() const { return m_vListeners.size(); }
    std::vector<uint32_t> const& GetCallbackTypes() const { return m_vCallbackTypes; }

private:
    std::vector<Listener> m_vListeners;
    std::vector<uint32_t> m_vCallbackTypes;
    hv::TileAnimation* m_pAnimation;
};

} // namespace hvfw

#endif
