#include "engine/platform/GraphicsUtil2D_pf.h"

#include <GLES/gl.h>

#include <algorithm>

#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"
#include "engine/display/GLTexture.h"
#include "engine/display/GraphicsUtil2D.h"
#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
#include "engine/display/Window.h"

namespace hv {

void ApplyOrientationRotation(uint32_t orientation)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    ApplyOrientationTurn(orientation);
}

void ApplyOrientationTurn(uint32_t orientation)
{
    Fixed angle;
    switch (orientation) {
    case 1:
        angle = Fixed(-90);
        break;
    case 2:
        angle = Fixed(90);
        break;
    case 3:
        angle = Fixed(180);
        break;
    default:
        return;
    }
    glRotatex(angle.GetRaw(), 0, 0, Fixed(1).GetRaw());
}

void ApplyOrthographicProjection(Screen const* pScreen, Fixed zNear, Fixed zFar)
{
    Rectangle r(0, 0, 0, 0);
    if (pScreen != nullptr) {
        pScreen->GetVirtualPixelMapping(r);
    }
    ApplyOrientationRotation(pScreen != nullptr ? pScreen->GetOrientation() : 0);
    glOrthox(r.left.GetRaw(), r.right.GetRaw(), r.bottom.GetRaw(), r.top.GetRaw(), zNear.GetRaw(),
             zFar.GetRaw());
    glMatrixMode(GL_MODELVIEW);
}

void ApplyOrthographicProjection(Window const* pWindow, Fixed zNear, Fixed zFar)
{
    Screen const* pScreen = pWindow != nullptr ? pWindow->GetScreen() : nullptr;
    uint32_t orientation = pScreen != nullptr ? pScreen->GetOrientation() : 0;
    ApplyOrientationRotation(orientation);
    Vector2 size = pWindow != nullptr ? pWindow->GetSize() : Vector2();
    Fixed w = size.x;
    Fixed h = size.y;
    if (pWindow != nullptr && pWindow->GetCentreOrigin()) {
        Fixed half = Fixed::FromRaw(0x8000);
        Fixed hw = w * half;
        Fixed hh = h * half;
        glOrthox((-hw).GetRaw(), hw.GetRaw(), hh.GetRaw(), (-hh).GetRaw(), zNear.GetRaw(), zFar.GetRaw());
    } else if (orientation == 1 || orientation == 2) {
        glOrthox(0, h.GetRaw(), w.GetRaw(), 0, zNear.GetRaw(), zFar.GetRaw());
    } else {
        glOrthox(0, w.GetRaw(), h.GetRaw(), 0, zNear.GetRaw(), zFar.GetRaw());
    }
    glMatrixMode(GL_MODELVIEW);
}

namespace {

// A quad as two triangles of its four corners.
GLushort const kQuadIndices16[6] = {0, 1, 2, 0, 2, 3};
GLubyte const kQuadIndices8[6] = {0, 1, 2, 0, 2, 3};

// Enough for a 2048 x 2048 screen in the largest tiles the copies use.
uint32_t const kMaxCopyTiles = 64;

} // namespace

void DrawTexture(GLTexture& texture, Vector3 const& a, Vector3 const& b, Vector2 const& c, Vector2 const& d)
{
    texture.Bind();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glColor4x(0x10000, 0x10000, 0x10000, 0x10000);
    GLfixed const vertices[8] = {a.x.GetRaw(), a.y.GetRaw(), a.x.GetRaw(), b.y.GetRaw(),
                                 b.x.GetRaw(), b.y.GetRaw(), b.x.GetRaw(), a.y.GetRaw()};
    GLfixed const texCoords[8] = {c.x.GetRaw(), c.y.GetRaw(), c.x.GetRaw(), d.y.GetRaw(),
                                  d.x.GetRaw(), d.y.GetRaw(), d.x.GetRaw(), c.y.GetRaw()};
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexPointer(2, GL_FIXED, 0, vertices);
    glTexCoordPointer(2, GL_FIXED, 0, texCoords);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, kQuadIndices16);
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    GLTexture::UnBind();
}

void DrawTextureToFrameBuffer(GLTexture& texture)
{
    uint32_t screenWidth = 0, screenHeight = 0;
    GetScreenPixelSize(ScreenManager::Get(), screenWidth, screenHeight);
    glEnable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    // The texture's first row lands on the screen's bottom row, frame-buffer row 0, so
    // copying frame-buffer rows back into texel rows of the same number is the identity.
    GLfixed const w = Fixed(int32_t(texture.GetWidth())).GetRaw();
    GLfixed const bottom = Fixed(int32_t(screenHeight)).GetRaw();
    GLfixed const top = (Fixed(int32_t(screenHeight)) - Fixed(int32_t(texture.GetHeight()))).GetRaw();
    GLfixed const z = Fixed(10).GetRaw();
    GLfixed const vertices[12] = {0, top, z, 0, bottom, z, w, bottom, z, w, top, z};
    GLfixed const texCoords[8] = {0, 0x10000, 0, 0, 0x10000, 0, 0x10000, 0x10000};
    glColor4x(0x10000, 0x10000, 0x10000, 0x10000);
    texture.Bind();
    // Client arrays: a bound buffer object would turn the pointers into offsets.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexPointer(3, GL_FIXED, 0, vertices);
    glTexCoordPointer(2, GL_FIXED, 0, texCoords);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_BYTE, kQuadIndices8);
    GLTexture::UnBind();
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);
}

void CopyFrameBufferTiles(GLTexture& destination, CopyTile const* pTiles, uint32_t count)
{
    destination.Bind();
    for (uint32_t i = 0; i < count; ++i) {
        CopyTile const& t = pTiles[i];
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, t.x, t.y, t.x, t.y, t.width, t.height);
    }
    GLTexture::UnBind();
}

void CopyTexture(GLTexture& source, GLTexture& destination)
{
    if (destination.GetWidth() != source.GetWidth() || destination.GetHeight() != source.GetHeight()) {
        // 565 texels only go with an RGB texture; any other format takes whole bytes.
        PixelFormat::ePixelFormat const texels =
            destination.GetGLFormat() == GL_RGB ? PixelFormat::eRGB565 : PixelFormat::eRGBA8888;
        destination.Update(source.GetWidth(), source.GetHeight(), texels, nullptr);
    }
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    DrawTextureToFrameBuffer(source);

    uint32_t screenWidth = 0, screenHeight = 0;
    GetScreenPixelSize(ScreenManager::Get(), screenWidth, screenHeight);
    uint32_t const w = std::min<uint32_t>(source.GetWidth(), screenWidth);
    uint32_t const h = std::min<uint32_t>(source.GetHeight(), screenHeight);
    CopyTile tiles[kMaxCopyTiles];
    uint32_t const count =
        PlanCopyTiles(0, 0, w, h, 256, 128, std::min<uint32_t>(screenWidth, destination.GetWidth()),
                      std::min<uint32_t>(screenHeight, destination.GetHeight()), tiles, kMaxCopyTiles);
    CopyFrameBufferTiles(destination, tiles, count);
}

void CaptureScreen(Screen const& screen, Rectangle r, unsigned char* pBuffer)
{
    uint32_t screenWidth = 0, screenHeight = 0;
    GetScreenPixelSize(&screen, screenWidth, screenHeight);
    int32_t const width = (r.right - r.left).ToInt();
    int32_t const height = (r.bottom - r.top).ToInt();
    if (width <= 0 || height <= 0 || pBuffer == nullptr)
        return;
    glReadPixels(r.left.ToInt(), int32_t(screenHeight) - r.bottom.ToInt(), width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                 pBuffer);
}

} // namespace hv
