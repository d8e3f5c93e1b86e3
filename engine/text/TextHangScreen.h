#ifndef HV_TEXT_TEXTHANGSCREEN_H
#define HV_TEXT_TEXTHANGSCREEN_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/HangScreen.h"

namespace hv {

class Font;
class TextSurface;

// The hang screens drawn with the engine's own pieces: the assertion lines through the
// debug overlay, the full-screen message through a text surface in the developer font,
// and the buttons and touches of the input service. Create installs it for core.
class TextHangScreen : public HangScreen {
public:
    static constexpr char const* kFontName = "VUDevev";
    static constexpr uint32_t kFontSize = 12;
    // The message screen is laid out for the smaller model whatever the device is.
    static constexpr uint32_t kScreenWidth = 320;
    static constexpr uint32_t kScreenHeight = 240;
    static constexpr uint32_t kMaxCharacters = 200;

    static TextHangScreen* sm_pInstance;
    static void Create();
    static void Destroy();

    ~TextHangScreen() override;

    void UpdateInput() override;
    uint32_t GetTriggeredButtons() const override;
    bool IsTouchDown() const override;
    void ShowAssertionLines(std::vector<std::string> const& lines) override;
    bool BeginMessage(std::string const& message) override;
    void DrawMessageFrame() override;
    void EndMessage() override;

    // While a message is up: the lines laid out on its surface.
    TextSurface const* GetMessageSurface() const { return m_pSurface.get(); }

private:
    TextHangScreen();
    TextHangScreen(TextHangScreen const&) = delete;
    TextHangScreen& operator=(TextHangScreen const&) = delete;

    // The message's 320 x 240 projection, y down, identity model-view.
    static void SetMessageProjection();
    static void SwapScreen();

    Font* m_pFont;
    std::unique_ptr<TextSurface> m_pSurface;
};

} // namespace hv

#endif
