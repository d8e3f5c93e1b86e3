// The virtual gamepad's translucent boxes: white while up, red while pressed.
#include <GLES/gl.h>

#include <cstdint>

#include "engine/platform/GraphicsUtil2D_pf.h"
#include "framework/extras/VirtualGamepadOverlay.h"

namespace hvfw {

namespace {

// Position 2 x GL_FIXED then colour 4 x GL_UNSIGNED_BYTE: 12 bytes.
struct PadVertex {
    GLfixed x, y;
    uint8_t r, g, b, a;
};
static_assert(sizeof(PadVertex) == 12, "the pad's vertices are 12 bytes");

// Down gives red (255, 0, 0) and up gives white, both at alpha 128, so the boxes stay half
// translucent.
void PadColour(PadVertex& v, bool down)
{
    v.r = 255;
    v.g = down ? 0 : 255;
    v.b = down ? 0 : 255;
    v.a = 128;
}

void DrawPadVertices(PadVertex const* v, GLsizei count, GLenum mode)
{
    // Blending is put back to its earlier state, while both client arrays are always switched off
    // at the end.
    GLboolean const blending = glIsEnabled(GL_BLEND);
    glEnable(GL_BLEND);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    // Both pointers stride 12 bytes through the same array, with the position at offset 0 and the
    // colour at offset 8.
    glVertexPointer(2, GL_FIXED, sizeof(PadVertex), &v[0].x);
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(PadVertex), &v[0].r);
    glDrawArrays(mode, 0, count);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    if (!blending)
        glDisable(GL_BLEND);
}

// cos of k x 22.5 degrees, k = 0 to 4, as 16.16 words: the rim of a 16-segment fan
// without floating point, so every build draws the same circle.
constexpr int32_t kPadCos[5] = {65536, 60547, 46341, 25080, 0};

// k wraps into 0 to 15, negative values included (-4 becomes 12), then its quadrant folds it onto
// the table: k = 6 gives -kPadCos[2] = -46341, cos 135 degrees.
int32_t PadCos(int k)
{
    k = ((k % 16) + 16) % 16;
    if (k <= 4)
        return kPadCos[k];
    if (k <= 8)
        return -kPadCos[8 - k];
    // k from 9 to 12 mirrors the table and negates it, e.g. k = 12 gives -kPadCos[4] = 0.
    if (k <= 12)
        return -kPadCos[k - 8];
    return kPadCos[16 - k];
}

} // namespace

void VirtualGamepadOverlay::RectButton::Draw()
{
    // The order left-top, right-top, left-bottom, right-bottom makes the strip two triangles that
    // cover the rectangle.
    PadVertex v[4] = {
        {m_Rect.left.GetRaw(), m_Rect.top.GetRaw(), 0, 0, 0, 0},
        {m_Rect.right.GetRaw(), m_Rect.top.GetRaw(), 0, 0, 0, 0},
        {m_Rect.left.GetRaw(), m_Rect.bottom.GetRaw(), 0, 0, 0, 0},
        {m_Rect.right.GetRaw(), m_Rect.bottom.GetRaw(), 0, 0, 0, 0},
    };
    for (PadVertex& p : v)
        PadColour(p, m_bDown);
    DrawPadVertices(v, 4, GL_TRIANGLE_STRIP);
}

void VirtualGamepadOverlay::CircularButton::Draw()
{
    // One centre vertex plus 17 rim points, k = 0 to 16, so the last point repeats the first and
    // closes the fan.
    PadVertex v[18];
    v[0] = {m_vCentre.x.GetRaw(), m_vCentre.y.GetRaw(), 0, 0, 0, 0};
    for (int k = 0; k <= 16; ++k) {
        hv::Fixed const c = hv::Fixed::FromRaw(PadCos(k));
        // PadCos(k - 4) is cos((k - 4) x 22.5 degrees), which equals sin(k x 22.5 degrees); at k =
        // 0 it wraps to 12 and gives 0.
        hv::Fixed const s = hv::Fixed::FromRaw(PadCos(k - 4));
        v[k + 1] = {(m_vCentre.x + m_rRadius * c).GetRaw(), (m_vCentre.y + m_rRadius * s).GetRaw(), 0, 0, 0, 0};
    }
    for (PadVertex& p : v)
        PadColour(p, m_bDown);
    DrawPadVertices(v, 18, GL_TRIANGLE_FAN);
}

void VirtualGamepadOverlay::Draw()
{
    hv::ApplyOrthographicProjection(this, hv::Fixed(0), hv::Fixed(-1000));
    // The projection is set once and each area then draws itself in that space.
    for (ButtonArea* area : m_Areas)
        area->Draw();
}

} // namespace hvfw
