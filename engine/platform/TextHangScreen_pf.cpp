// The GL side of hv::TextHangScreen: the message's projection, backdrop and swap.
#include <GLES/gl.h>

#include "engine/core/FixedPoint.h"
#include "engine/display/ScreenManager.h"
#include "engine/display/WindowManager.h"
#include "engine/text/TextHangScreen.h"
#include "engine/text/TextSurface.h"

namespace hv {

namespace {

// Two triangles over the whole 320 x 240 message screen.
GLshort const kBackdrop[] = {
    0, 0, 0, 320, 0, 0, 0, 240, 0, 0, 240, 0, 320, 0, 0, 320, 240, 0,
};
static_assert(TextHangScreen::kScreenWidth == 320 && TextHangScreen::kScreenHeight == 240,
              "the backdrop covers the message screen");

// DrawMessageFrame calls this twice: before the backdrop and again before the text surface draws.
void BlendOver()
{
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

} // namespace

void TextHangScreen::SetMessageProjection()
{
    ScreenManager* pScreens = ScreenManager::GetPtr();
    if (pScreens != nullptr)
        pScreens->SetActiveScreen(0);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Maps x from 0 to 320 and y from 240 at the bottom to 0 at the top, so y grows downward like
    // screen rows. Depth runs from near 0 to far -1000.
    glOrthox(0, Fixed(static_cast<int32_t>(kScreenWidth)).GetRaw(), Fixed(static_cast<int32_t>(kScreenHeight)).GetRaw(),
             0, 0, Fixed(-1000).GetRaw());
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void TextHangScreen::SwapScreen()
{
    ScreenManager* pScreens = ScreenManager::GetPtr();
    if (pScreens != nullptr)
        pScreens->SwapBuffers(0);
}

void TextHangScreen::DrawMessageFrame()
{
    // When there is no window manager, colour and depth are cleared directly.
    WindowManager* pWindows = WindowManager::sm_pInstance;
    if (pWindows != nullptr)
        pWindows->Clear();
    else
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    BlendOver();
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_SHORT, 0, kBackdrop);
    // An opaque black backdrop covers the whole message screen under the text.
    glColor4x(0, 0, 0, Fixed(1).GetRaw());
    glDrawArrays(GL_TRIANGLES, 0, 6);

    // The current colour is reset to opaque white after the black backdrop.
    glColor4x(Fixed(1).GetRaw(), Fixed(1).GetRaw(), Fixed(1).GetRaw(), Fixed(1).GetRaw());
    BlendOver();
    if (m_pSurface != nullptr)
        m_pSurface->Draw();
    // Each call clears, draws and presents a whole frame by itself.
    SwapScreen();
}

} // namespace hv
