// The GL side of hvfw::ScreenTransition.
#include "framework/platform/ScreenTransition_pf.h"

#include <GLES/gl.h>

#include "engine/display/GLTexture.h"
#include "engine/platform/GraphicsUtil2D_pf.h"
#include "engine/scene3d/MaterialInstance.h"
#include "engine/scene3d/ModelInstance.h"
#include "framework/app/ScreenTransition.h"

namespace hvfw {

namespace {

// The captured corner of the frame buffer, whatever the screen's size.
const int32_t kCaptureWidth = 320;
const int32_t kCaptureHeight = 240;

} // namespace

void ScreenTransition::Draw()
{
    hv::Fixed const zFar(-1000);
    // In fade mode only the fader draws; otherwise an animated model transition draws through
    // m_Renderer.
    if (m_uMode == eFadeMode) {
        // A finished fade-out stays drawn until the next fade-in clears it.
        if (!m_Fader.IsFadeComplete() || m_Fader.GetLevel() != hv::Fixed(0)) {
            hv::ApplyOrthographicProjection(this, hv::Fixed(0), zFar);
            m_Fader.Draw();
        }
        return;
    }
    if (!m_pInstance || m_pInstance->IsAnimEnded())
        return;
    hv::Vector2 const size = GetSize();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Bottom is size.y and top is 0, so y grows downward. The projection is replaced, not pushed,
    // and stays in place after this draw.
    glOrthox(0, size.x.GetRaw(), size.y.GetRaw(), 0, 0, zFar.GetRaw());
    glMatrixMode(GL_MODELVIEW);
    m_Renderer.Draw();
}

void ScreenTransition::Capture()
{
    if (m_pCaptureMaterial == nullptr)
        return;
    // Each row is x, y, width, height: columns 0-255 and 256-319, rows 0-127 and 112-239, so the
    // two rows of copies overlap by 16 lines.
    static const int32_t tiles[4][4] = {{0, 0, 256, 128}, {0, 112, 256, 128}, {256, 0, 64, 128}, {256, 112, 64, 128}};
    m_pCaptureMaterial->GetTexture().Bind();
    for (int32_t const* t : tiles) {
        int32_t x = t[0], y = t[1];
        int32_t const w = t[2], h = t[3];
        // The clamps keep each copy inside 320x240; with these tiles they never move one (256 + 64
        // = 320, 112 + 128 = 240).
        if (x + w > kCaptureWidth)
            x = kCaptureWidth - w;
        if (y + h > kCaptureHeight)
            y = kCaptureHeight - h;
        // Copies the frame buffer at (x, y) to the same offset of the bound texture's level 0, so
        // that texture must be at least 320x240.
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, x, y, x, y, w, h);
    }
    hv::GLTexture::UnBind();
    m_bCaptured = 1;
}

} // namespace hvfw
