#ifndef TESTS_SUPPORT_MODULES_SANDBOX_CANVASPAGE_H
#define TESTS_SUPPORT_MODULES_SANDBOX_CANVASPAGE_H

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Vector3.h"
#include "engine/display/GLTexture.h"
#include "engine/display/Window.h"

namespace hv {
class TileAnimData;
class TileAnimation;
} // namespace hv

namespace hvfw {
class Canvas;
}

namespace sandbox {

// The sandbox's paint page: a 4444 canvas over the screen (Initialize(512, 256)), the
// finger painting with the current tool, a double tap filling, and the pad for the
// rest: up the next tool (pen, pattern brush, points, triangle stamp, animation stamp),
// down the next colour, left undo, right clear, A saves the picture and its thumbnail
// into the player's data folder, B turns to the next of three slots and loads it. The
// canvas lives only while the page is shown; showing it again reloads the slot's
// picture. The saved slots' thumbnails run along the top.
class CanvasPage : public hv::Window {
public:
    enum eTool { ePen, ePattern, ePoints, eTriangle, eStamp, eToolCount };
    static constexpr int kSlots = 3;

    CanvasPage();
    ~CanvasPage() override;

    void Show();
    void Hide();
    bool IsShown() const { return m_pCanvas != nullptr; }
    void Update(uint32_t dt) override;
    void Draw() override;

    hvfw::Canvas* GetCanvas() const { return m_pCanvas.get(); }
    // The slot's picture file in the player's data folder ("" without a player).
    std::string SlotPath(int slot) const;

private:
    void ReadPad();
    void ReadTouch();
    // Canvas texels under a screen position.
    hv::Vector3 ToCanvas(hv::Vector2 const& screen) const;
    void SaveSlot();
    void LoadSlot();
    void ClearToWhite();
    void LoadThumbnails();

    std::unique_ptr<hvfw::Canvas> m_pCanvas;
    std::unique_ptr<hv::TileAnimData> m_pStampData;
    std::unique_ptr<hv::TileAnimation> m_pStamp;
    std::unique_ptr<hv::GLTexture> m_pThumbnails[kSlots];
    bool m_bThumbnail[kSlots];
    hv::GLTexture m_Swatch;
    int m_iTool;
    int m_iColour;
    int m_iSlot;
    uint32_t m_uLastHeld;
    bool m_bStroking;
    hv::Vector3 m_vLast;
};

} // namespace sandbox

#endif
