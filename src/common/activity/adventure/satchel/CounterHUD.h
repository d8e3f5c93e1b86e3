#ifndef GAME_ADVENTURE_SATCHEL_COUNTERHUD_H
#define GAME_ADVENTURE_SATCHEL_COUNTERHUD_H

#include <memory>
#include <string>

#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"

namespace hv {
class AnimationEngine;
class TileAnimData;
class TileAnimation;
} // namespace hv

namespace game {

// A number on the screen: one animation whose frame n shows n (the satchel's rune
// stones, the wisps). It loads its own animation data, or shows data its owner has
// loaded already (the counters' frames are in the satchel's art, which a scene holds).
class CounterHUD {
public:
    CounterHUD(std::string const& animFile, std::string const& sequence, hv::Vector2 const& position,
               hv::AnimationEngine& engine);
    // data must outlive the counter.
    CounterHUD(hv::TileAnimData& data, std::string const& sequence, hv::Vector2 const& position,
               hv::AnimationEngine& engine);
    ~CounterHUD();
    CounterHUD(CounterHUD const&) = delete;
    CounterHUD& operator=(CounterHUD const&) = delete;

    // Shows frame n; a count the art has no frame for shows the nearest frame it has.
    void SetCount(int n);
    int GetCount() const { return m_iCount; }
    void Show();
    void Hide();
    bool IsVisible() const;
    // The "_bounds" rectangle of the frame shown, in screen pixels.
    hv::Rectangle GetBounds() const;
    hv::TileAnimation* GetTileAnimation() const { return m_pAnimation.get(); }

private:
    void Place(std::string const& sequence, hv::Vector2 const& position);

    int m_iCount;
    hv::AnimationEngine* m_pEngine;
    std::unique_ptr<hv::TileAnimData> m_pOwnData; // null when the data is shared
    std::unique_ptr<hv::TileAnimation> m_pAnimation;
};

} // namespace game

#endif
