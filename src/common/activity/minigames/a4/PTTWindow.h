#ifndef GAME_A4_PTTWINDOW_H
#define GAME_A4_PTTWINDOW_H

#include <cstdint>
#include <string>

#include "engine/display/Window.h"
#include "src/common/activity/minigames/a4/PTTObjects.h"

namespace hv {
class TileAnimData;
class TileAnimation;
} // namespace hv

namespace game {

// A finished labelled diagram over the journal: level 1 first, each new touch the next
// level, the touch after the last (or Home) closes it. It draws its held animations
// itself, centred on the 480 x 272 layout; its owner deletes it once it reads closed.
class PTTWindow : public hv::Window {
public:
    HV_DECLARE_RTTI

    explicit PTTWindow(PTTObjects::PTTObject object);
    ~PTTWindow() override;

    void Update(uint32_t dt) override;
    void Draw() override;
    void Open() override;
    void Close() override;
    bool HandleInput() override;
    // Shows the next level; false when the picture has none.
    virtual bool LoadNextLevel();

    PTTObjects::PTTObject m_object;
    std::string m_name;
    uint32_t m_level;
    hv::TileAnimData* m_pBackgroundData;
    hv::TileAnimData* m_pObjectData;
    hv::TileAnimData* m_pTailsData;
    hv::TileAnimation* m_pBackground;
    hv::TileAnimation* m_pObject;
    hv::TileAnimation* m_pTails[A4Tails::eTailCount];
};

// The journal's maker of diagram windows.
hv::Window* MakePTTWindow(uint32_t object);

} // namespace game

#endif
