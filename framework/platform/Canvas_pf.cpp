// The GL side of hvfw::Canvas: the paint pass, the primitives, the read-back and the
// uploads; and the device's export, which has no encoder here.
#include "framework/platform/Canvas_pf.h"

#include <GLES/gl.h>

#include <algorithm>

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/display/GraphicsUtil2D.h"
#include "engine/display/ScreenManager.h"
#include "engine/platform/Debug_pf.h"
#include "engine/platform/GraphicsUtil2D_pf.h"
#include "framework/extras/Canvas.h"

namespace hvfw {

namespace {

using hv::Fixed;

// 1.0 in GL's 16.16 fixed-point format; it is also the z of points and of the clear quad.
GLfixed const kOne = 0x10000;
// The line shape: three triangles per half-octagon cap, two for the body.
GLubyte const kLineIndices[24] = {0, 1, 2, 2, 3, 4, 0, 2, 4, 0, 4, 5, 0, 5, 9, 5, 7, 9, 5, 6, 7, 7, 8, 9};
GLubyte const kTriangleIndices[3] = {0, 1, 2};
// Two triangles that share the 0-2 diagonal of a quad listed corner by corner.
GLubyte const kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
// cos 45 degrees, rounded; radians to degrees.
Fixed const kCos45 = Fixed::FromRaw(0xB4FD);
Fixed const kDegreesPerRadian = Fixed::FromRaw(0x394BBB);
// Only texels with some opacity are stamped.
GLfixed const kStampAlphaRef = 0x28F;
uint32_t const kBoundsSeries = hv::HashString("_bounds");
uint32_t const kCurrentSequence = hv::HashString("CurrentSequence");

// Blending only when alpha is not 1.0: replace writes colour x alpha over whatever lay
// below, otherwise the colour is blended over it.
void ApplyBlend(Fixed alpha, bool replace)
{
    // An alpha of exactly 1.0 turns blending off, so replace makes no difference then.
    if (alpha != Fixed(1)) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, replace ? GL_ZERO : GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
}

// What every primitive starts from: untextured client vertices, no buffer objects, the
// model-view stack selected. A stamped animation leaves its own state behind.
void PassState()
{
    glMatrixMode(GL_MODELVIEW);
    // Zero bindings make the vertex and index pointers plain memory addresses rather than offsets
    // into a buffer.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glEnableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_ALPHA_TEST);
}

void SetColour(hv::Vector3 const& c, Fixed alpha)
{
    // Raw fixed values: 1.0 is full intensity and full opacity.
    glColor4x(c.x.GetRaw(), c.y.GetRaw(), c.z.GetRaw(), alpha.GetRaw());
}

} // namespace

bool Canvas_pf::SaveAsPNG(std::string const& path)
{
    std::string const name = ExportName(path);
    (void)name; // no image encoder on this device
    return true;
}

std::string Canvas_pf::ExportName(std::string const& path)
{
    // Appends ".png" unless the path already contains it anywhere: "pic" becomes "pic.png", while
    // "pic.png.bak" stays as it is.
    return path.find(".png") != std::string::npos ? path : path + ".png";
}

void Canvas::UploadTexels(hv::GLTexture& texture, uint16_t width, uint16_t height, void const* pTexels)
{
    // Rows of 16-bit texels need not fill whole words.
    GLint alignment = 4;
    // Saved so the caller's alignment is put back afterwards.
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    // A 3-texel row is 6 bytes; with alignment 4, GL would skip 2 bytes of padding at the end of
    // each row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    texture.UpdateSubRegion(0, 0, width, height, m_ePixelFormat, pTexels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
}

// Each call must be matched by EndScreenDraw. The viewport is saved in a single slot, so a second
// call before that would overwrite it.
void Canvas::BeginScreenDraw()
{
    // The render target draws and copies under screen 0's pixel projection.
    glGetIntegerv(GL_VIEWPORT, m_aSavedViewport);
    uint32_t width = 0, height = 0;
    hv::GetScreenPixelSize(hv::ScreenManager::Get(), width, height);
    m_uScreenHeight = height;
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    hv::ApplyOrthographicProjection(hv::ScreenManager::Get(), Fixed(0), Fixed(-1000));
    glPushMatrix();
    glLoadIdentity();
    glViewport(0, 0, GLsizei(width), GLsizei(height));
}

void Canvas::EndScreenDraw()
{
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glViewport(m_aSavedViewport[0], m_aSavedViewport[1], m_aSavedViewport[2], m_aSavedViewport[3]);
}

// Redirects drawing into the current texture. Its render target is bound, the dirty rectangle
// restarts empty, and the projection and viewport are set so one unit is one texel, with (0, 0) at
// the texture's first texel.
void Canvas::BeginPaint()
{
    // A nested call only prints a diagnostic; the pass already set up stays in place.
    if (m_bPainting) {
        hv::AutomationPrintf("Canvas: BeginPaint inside a paint pass");
        return;
    }
    BeginScreenDraw();
    m_pCurrentTexture->Bind();
    m_RenderTarget.Bind(m_pCurrentTexture, false);
    m_rPaintDirty = hv::Rectangle();
    PassState();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrthox(0, Fixed(int32_t(m_pCurrentTexture->GetWidth())).GetRaw(), 0,
             Fixed(int32_t(m_pCurrentTexture->GetHeight())).GetRaw(), 0, Fixed(-1000).GetRaw());
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glViewport(0, 0, m_pCurrentTexture->GetWidth(), m_pCurrentTexture->GetHeight());
    m_bPainting = true;
}

// Undoes BeginPaint in reverse order: screen projection and viewport first, then the render target
// and texture bindings. Outside a pass it does nothing.
void Canvas::EndPaint()
{
    if (!m_bPainting)
        return;
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisable(GL_BLEND);
    EndScreenDraw();
    m_RenderTarget.UnBind();
    hv::GLTexture::UnBind();
    m_bPainting = false;
}

// Copies the current texture into the undo texture. The call is refused while painting, when
// BeginScreenDraw's saved viewport is still in use.
void Canvas::CacheUndo()
{
    if (m_bPainting) {
        hv::AutomationPrintf("Canvas: CacheUndo inside a paint pass is ignored");
        return;
    }
    BeginScreenDraw();
    hv::CopyTexture(*m_pCurrentTexture, *m_pUndoTexture);
    EndScreenDraw();
}

// Reads m_uWidth x m_uHeight RGBA bytes from the current texture into m_pBuffer, which must hold
// width x height x 4 bytes. Rows come in GL order, from y 0 upward, and each read bumps
// m_uReadBacks.
void Canvas::ReadFrameBuffer()
{
    BeginScreenDraw();
    m_pCurrentTexture->Bind();
    m_RenderTarget.Bind(m_pCurrentTexture, false);
    // RGBA rows are whole words, so alignment 4 adds no padding.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, GLsizei(m_uWidth), GLsizei(m_uHeight), GL_RGBA, GL_UNSIGNED_BYTE, m_pBuffer.get());
    m_RenderTarget.UnBind();
    hv::GLTexture::UnBind();
    EndScreenDraw();
    ++m_uReadBacks;
}

void Canvas::DrawPoint(hv::Vector3 const& position, Fixed size, hv::Vector3 const& colour, Fixed alpha, bool replace)
{
    PassState();
    GLfixed const v[3] = {position.x.GetRaw(), position.y.GetRaw(), kOne};
    ApplyBlend(alpha, replace);
    glVertexPointer(3, GL_FIXED, 0, v);
    glPointSizex(size.GetRaw());
    SetColour(colour, alpha);
    glDrawArrays(GL_POINTS, 0, 1);
    glDisable(GL_BLEND);
    // The dirty box reaches size beyond the centre on each side, so it spans twice the point's
    // diameter.
    Touch(hv::Rectangle(position.x - size, position.y - size, position.x + size, position.y + size));
}

void Canvas::DrawLine(hv::Vector3 const& a, hv::Vector3 const& b, Fixed width, hv::Vector3 const& colour, Fixed alpha,
                      bool replace)
{
    DrawLineShape(a, b, width, nullptr, colour, alpha, replace);
}

void Canvas::DrawTexturedLine(hv::Vector3 const& a, hv::Vector3 const& b, Fixed width, hv::GLTexture const& pattern,
                              Fixed alpha, bool replace)
{
    // A zero-sized pattern is refused, which also keeps the texture coordinates below from
    // dividing by zero.
    if (pattern.GetWidth() == 0 || pattern.GetHeight() == 0) {
        hv::AutomationPrintf("Canvas: a patterned line without a pattern is not drawn");
        return;
    }
    DrawLineShape(a, b, width, &pattern, hv::Vector3(Fixed(1), Fixed(1), Fixed(1)), alpha, replace);
}

void Canvas::DrawTexturedLine(hv::Vector3 const& a, hv::Vector3 const& b, Fixed width, Fixed alpha, bool replace)
{
    // Uses the canvas's own draw texture as the pattern.
    DrawTexturedLine(a, b, width, m_DrawTexture, alpha, replace);
}

// Builds the stroke along +x from 0 to its length, half the width on each side, with half-octagon
// caps, then rotates it by the segment's angle and moves it to a. For example, a (0, 0), b (3, 4)
// and width 2 give half-width 1, length 5, a turn of about 53 degrees, and a cap tip 1 past b.
void Canvas::DrawLineShape(hv::Vector3 const& a, hv::Vector3 const& b, Fixed width, hv::GLTexture const* pPattern,
                           hv::Vector3 const& colour, Fixed alpha, bool replace)
{
    PassState();
    Fixed const h = Fixed::FromRaw(width.GetRaw() >> 1);
    // The cap's diagonal corners lie at (k, k) from the cap centre, on the circle of radius h.
    Fixed const k = h * kCos45;
    hv::Vector3 const d = b - a;
    Fixed const length = d.magnitude();
    // atan2 gives radians; glRotatex needs degrees.
    Fixed const degrees = hv::atan2(d.y, d.x) * kDegreesPerRadian;
    // Vertices 0 to 4 trace the end cap around (length, 0); vertices 5 to 9 trace the start cap
    // around the origin.
    Fixed const local[10][2] = {{length, h}, {length + k, k},   {length + h, Fixed(0)}, {length + k, -k}, {length, -h},
                                {Fixed(0), -h}, {-k, -k}, {-h, Fixed(0)}, {-k, k}, {Fixed(0), h}};
    ApplyBlend(alpha, replace);
    GLfixed vertices[30];
    GLfixed texCoords[20];
    // Untextured vertices keep a's depth; patterned ones are two-dimensional and lie at z 0.
    if (pPattern == nullptr) {
        for (int i = 0; i < 10; ++i) {
            vertices[i * 3] = local[i][0].GetRaw();
            vertices[i * 3 + 1] = local[i][1].GetRaw();
            vertices[i * 3 + 2] = a.z.GetRaw();
        }
        glVertexPointer(3, GL_FIXED, 0, vertices);
        SetColour(colour, alpha);
    } else {
        Fixed const pw(int32_t(pPattern->GetWidth())), ph(int32_t(pPattern->GetHeight()));
        for (int i = 0; i < 10; ++i) {
            vertices[i * 2] = local[i][0].GetRaw();
            vertices[i * 2 + 1] = local[i][1].GetRaw();
            texCoords[i * 2] = (local[i][0] / pw).GetRaw();
            texCoords[i * 2 + 1] = (local[i][1] / ph).GetRaw();
        }
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glVertexPointer(2, GL_FIXED, 0, vertices);
        glTexCoordPointer(2, GL_FIXED, 0, texCoords);
        glEnable(GL_TEXTURE_2D);
        pPattern->Bind();
        // Repeat wrapping tiles the pattern along strokes longer or wider than it.
        glTexParameterx(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameterx(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        // Modulated by white with the stroke's alpha, the pattern keeps its colours and fades by
        // alpha.
        glColor4x(kOne, kOne, kOne, alpha.GetRaw());
        // The pattern keeps to the canvas: a point p of the stroke samples (p.x / W, -p.y / H).
        glMatrixMode(GL_TEXTURE);
        glPushMatrix();
        glLoadIdentity();
        glScalex(kOne, -kOne, kOne);
        glTranslatex((a.x / pw).GetRaw(), (a.y / ph).GetRaw(), 0);
        glRotatex(degrees.GetRaw(), 0, 0, kOne);
        glMatrixMode(GL_MODELVIEW);
    }
    glPushMatrix();
    // The identity comes first, so the stroke is placed in canvas units regardless of the
    // model-view left by earlier draws.
    glLoadIdentity();
    glTranslatex(a.x.GetRaw(), a.y.GetRaw(), 0);
    glRotatex(degrees.GetRaw(), 0, 0, kOne);
    glDrawElements(GL_TRIANGLES, 24, GL_UNSIGNED_BYTE, kLineIndices);
    glPopMatrix();
    if (pPattern != nullptr) {
        glMatrixMode(GL_TEXTURE);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glDisable(GL_TEXTURE_2D);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        hv::GLTexture::UnBind();
    }
    glDisable(GL_BLEND);
    // Grown by the full width, not half of it, so the caps are covered at any angle.
    Touch(hv::Rectangle(std::min(a.x, b.x) - width, std::min(a.y, b.y) - width, std::max(a.x, b.x) + width,
                        std::max(a.y, b.y) + width));
}

void Canvas::DrawSolidTriangle(hv::Vector3 const& p0, hv::Vector3 const& p1, hv::Vector3 const& p2,
                               hv::Vector3 const& colour, Fixed alpha, bool replace)
{
    PassState();
    GLfixed const v[9] = {p0.x.GetRaw(), p0.y.GetRaw(), p0.z.GetRaw(), p1.x.GetRaw(), p1.y.GetRaw(),
                          p1.z.GetRaw(), p2.x.GetRaw(), p2.y.GetRaw(), p2.z.GetRaw()};
    ApplyBlend(alpha, replace);
    glVertexPointer(3, GL_FIXED, 0, v);
    SetColour(colour, alpha);
    glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_BYTE, kTriangleIndices);
    glDisable(GL_BLEND);
    Fixed const one(1);
    // Grown by one unit on each side so the edge pixels are covered.
    Touch(hv::Rectangle(std::min({p0.x, p1.x, p2.x}) - one, std::min({p0.y, p1.y, p2.y}) - one,
                        std::max({p0.x, p1.x, p2.x}) + one, std::max({p0.y, p1.y, p2.y}) + one));
}

void Canvas::Clear(hv::Vector3 const& colour, Fixed alpha)
{
    PassState();
    GLfixed const w = Fixed(int32_t(m_pCurrentTexture->GetWidth())).GetRaw();
    GLfixed const h = Fixed(int32_t(m_pCurrentTexture->GetHeight())).GetRaw();
    // The quad spans the whole texture at z 1.0; an alpha of 0 leaves every texel fully
    // transparent.
    GLfixed const v[12] = {0, 0, kOne, 0, h, kOne, w, h, kOne, w, 0, kOne};
    // Colour and alpha are written as given: no blending.
    glDisable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glVertexPointer(3, GL_FIXED, 0, v);
    SetColour(colour, alpha);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_BYTE, kQuadIndices);
    // The whole texture, last row and column included.
    Touch(hv::Rectangle(Fixed(0), Fixed(0), Fixed::FromRaw(w), Fixed::FromRaw(h)));
}

// Stamps one frame of an animation at position, tinted white with alpha; a null animation does
// nothing.
void Canvas::DrawAnimation(hv::Vector3 const& position, hv::TileAnimation* pAnimation, Fixed alpha)
{
    if (pAnimation == nullptr)
        return;
    PassState();
    glColor4x(kOne, kOne, kOne, alpha.GetRaw());
    pAnimation->SetPosition(position);
    // The alpha test drops texels whose alpha is not above kStampAlphaRef.
    glEnable(GL_ALPHA_TEST);
    glAlphaFuncx(GL_GREATER, kStampAlphaRef);
    pAnimation->Draw();
    glDisable(GL_ALPHA_TEST);
    // The animation's draw turns the vertex array off.
    PassState();
    hv::Rectangle const r = pAnimation->GetRect(kBoundsSeries, -1, kCurrentSequence);
    // An empty rectangle leaves the dirty area as it was.
    if (r.left == r.right || r.top == r.bottom) {
        hv::AutomationPrintf("Canvas: the stamp has no bounds on this frame: nothing is kept");
        return;
    }
    // The corners are sorted because the animation's rectangle may come with either edge first.
    Touch(hv::Rectangle(std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                        std::max(r.top, r.bottom)));
}

} // namespace hvfw
