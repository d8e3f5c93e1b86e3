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
// stones, the wisps). It loads its own animation data.
class CounterHUD {
public:
    CounterHUD(std::string const& animFile, std::string const& sequence, hv::Vector2 const& position,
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
    int m_iCount;
    hv::AnimationEngine* m_pEngine;
    std::unique_ptr<hv::TileAnimData> m_pData;
    std::unique_ptr<hv::TileAnimation> m_pAnimation;
};

} // namespace game

#endif
