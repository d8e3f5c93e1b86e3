// The GL side of hv::DebugOverlay, and the device's developer-mode query.
#include <GLES/gl.h>

#include "NQM/CSystem.h"
#include "engine/display/CameraTransform2D.h"
#include "engine/display/CameraTransform3D.h"
#include "engine/display/DebugOverlay.h"
#include "engine/display/DebugOverlayText.h"
#include "engine/platform/GraphicsUtil2D_pf.h"

namespace hv {

namespace {

static_assert(sizeof(Vector3) == 3 * sizeof(GLfixed), "a vector is three GL_FIXED words");

GLfixed const kOne = 0x10000;

void Colour(Vector3 const& colour)
{
    // Alpha is always fully opaque; only x, y and z carry colour.
    glColor4x(colour.x.GetRaw(), colour.y.GetRaw(), colour.z.GetRaw(), kOne);
}

GLfixed Pixels(uint32_t n)
{
    // Turns whole pixels into 16.16: a width of 3 gives 0x30000.
    return static_cast<GLfixed>(n << 16);
}

// Sums of pixel coordinates wrap as the 16-bit vertices they become.
GLshort Short(int32_t v)
{
    // Keeps the low 16 bits: 70000 becomes 4464.
    return static_cast<GLshort>(static_cast<uint16_t>(static_cast<uint32_t>(v)));
}

} // namespace

bool DebugOverlay::AreDeveloperFeaturesOn()
{
    // Developer features follow the system's cheats setting.
    return NQM::CSystem().AreCheatsEnabled();
}

void DebugOverlay::SetupCamera(DebugItem const& item) const
{
    // A 2D camera pushes only the modelview matrix. A 3D camera also pushes the projection matrix
    // and leaves projection mode current, which TeardownCamera counts on.
    if (item.m_pCamera != nullptr) {
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        item.m_pCamera->Apply();
    } else if (item.m_pCamera3D != nullptr) {
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        item.m_pCamera3D->ApplyView();
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        item.m_pCamera3D->ApplyProjection();
    }
}

void DebugOverlay::TeardownCamera(DebugItem const& item) const
{
    if (item.m_pCamera != nullptr) {
        // In the 2D case modelview is still the current mode.
        glPopMatrix();
    } else if (item.m_pCamera3D != nullptr) {
        // Projection is current after a 3D setup, so it is popped first, then modelview.
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
    }
}

void DebugOverlay::Draw()
{
    ApplyOrthographicProjection(this, Fixed(0), Fixed(-1000));
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glEnable(GL_BLEND);
    // The text boxes are translucent whatever blending the frame left behind.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4x(kOne, kOne, kOne, kOne);

    // Text needs an initialized text object, but lines, rectangles and points below are drawn
    // either way.
    if (m_pText != nullptr && m_pText->IsInitialized()) {
        int16_t const h = static_cast<int16_t>(m_pText->GetLineHeight());
        int32_t const bottom = GetSize().y.ToInt();
        int16_t y = 0;
        for (DebugString& string : m_ScreenStrings) {
            DrawTextElement(0, y, h, string);
            // Rows that would start past the bottom go back to the top.
            y = int32_t(y) + h >= bottom ? int16_t(0) : static_cast<int16_t>(y + h);
        }
        for (DebugString& string : m_WorldStrings)
            DrawWorldString(string);
    }

    glDisable(GL_BLEND);
    // Text drawing may leave texturing on; the primitives below are drawn untextured from vertex
    // arrays.
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    for (DebugLine const& line : m_Lines)
        DrawLine(line);
    for (DebugRect const& rect : m_Rects)
        DrawRect(rect);
    for (DebugPoint const& point : m_Points)
        DrawPoint(point);
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();

    ClearListElements(m_WorldStrings, false);
    ClearListElements(m_ScreenStrings, false);
    ClearListElements(m_Lines, false);
    ClearListElements(m_Rects, false);
    ClearListElements(m_Points, false);
}

void DebugOverlay::DrawTextElement(int16_t x, int16_t y, int16_t h, DebugString& string)
{
    if (string.m_bDraw == 0)
        return;
    int32_t const w = m_pText->MeasureWidth(string.m_sText);
    // The box is one pixel wider than the measured text.
    GLshort const left = x, top = y, right = Short(x + w + 1), bottom = Short(y + h);
    GLshort const box[18] = {left, top, 0, left, bottom, 0, right, bottom, 0,
                             left, top, 0, right, bottom, 0, right, top, 0};
    // Black at 19660/65536 of full alpha, about 0.3, behind the text.
    glColor4x(0, 0, 0, 19660);
    glDisable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_SHORT, 0, box);
    // Two triangles cover the box.
    glDrawArrays(GL_TRIANGLES, 0, 6);
    // A text too long for the surface is not laid out: only its box shows.
    m_pText->DrawString(string.m_sText, string.m_vColour, Vector3(Fixed(x), Fixed(y), Fixed(0)));
}

void DebugOverlay::DrawWorldString(DebugString& string)
{
    if (string.m_bDraw == 0)
        return;
    SetupCamera(string);
    m_pText->DrawString(string.m_sText, string.m_vColour, string.m_vPosition);
    TeardownCamera(string);
}

void DebugOverlay::DrawPoint(DebugPoint const& point)
{
    if (point.m_bDraw == 0)
        return;
    SetupCamera(point);
    // One point, read straight from the item's position vector.
    glVertexPointer(3, GL_FIXED, 0, &point.m_vPosition);
    glPointSizex(Pixels(point.m_uSize));
    Colour(point.m_vColour);
    glDrawArrays(GL_POINTS, 0, 1);
    TeardownCamera(point);
}

void DebugOverlay::DrawLine(DebugLine const& line)
{
    static GLubyte const kIndices[2] = {0, 1};
    if (line.m_bDraw == 0)
        return;
    SetupCamera(line);
    Vector3 const vertices[2] = {line.m_vStart, line.m_vEnd};
    glVertexPointer(3, GL_FIXED, 0, vertices);
    glLineWidthx(Pixels(line.m_uWidth));
    Colour(line.m_vColour);
    glDrawElements(GL_LINES, 2, GL_UNSIGNED_BYTE, kIndices);
    TeardownCamera(line);
}

void DebugOverlay::DrawRect(DebugRect const& rect)
{
    // Index pairs give the four edges, the last one closing back to corner 0.
    static GLubyte const kIndices[8] = {0, 1, 1, 2, 2, 3, 3, 0};
    if (rect.m_bDraw == 0)
        return;
    SetupCamera(rect);
    Vector3 const& a = rect.m_vFirst;
    Vector3 const& b = rect.m_vOpposite;
    // All four corners lie at the first corner's z: a (0,0,5) with b (4,3,9) gives (0,0,5),
    // (0,3,5), (4,3,5) and (4,0,5).
    Vector3 const vertices[4] = {Vector3(a.x, a.y, a.z), Vector3(a.x, b.y, a.z), Vector3(b.x, b.y, a.z),
                                 Vector3(b.x, a.y, a.z)};
    glVertexPointer(3, GL_FIXED, 0, vertices);
    glLineWidthx(Pixels(rect.m_uWidth));
    Colour(rect.m_vColour);
    glDrawElements(GL_LINES, 8, GL_UNSIGNED_BYTE, kIndices);
    TeardownCamera(rect);
}

} // namespace hv
