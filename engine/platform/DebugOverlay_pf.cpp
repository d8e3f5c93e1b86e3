// The GL side of hv::DebugOverlay, and the device's developer-mode query.
#include <GLES/gl.h>

#include "NQM/CSystem.h"
#include "engine/display/CameraTransform2D.h"
#include "engine/display/CameraTransform3D.h"
#include "engine/display/DebugOverlay.h"
#include "engine/platform/GraphicsUtil2D_pf.h"

namespace hv {

namespace {

static_assert(sizeof(Vector3) == 3 * sizeof(GLfixed), "a vector is three GL_FIXED words");

GLfixed const kOne = 0x10000;

void Colour(Vector3 const& colour)
{
    glColor4x(colour.x.GetRaw(), colour.y.GetRaw(), colour.z.GetRaw(), kOne);
}

GLfixed Pixels(uint32_t n)
{
    return static_cast<GLfixed>(n << 16);
}

} // namespace

bool DebugOverlay::AreDeveloperFeaturesOn()
{
    return NQM::CSystem().AreCheatsEnabled();
}

void DebugOverlay::SetupCamera(DebugItem const& item) const
{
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
        glPopMatrix();
    } else if (item.m_pCamera3D != nullptr) {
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
    glColor4x(kOne, kOne, kOne, kOne);

    // Strings stay queued and are cleared with the rest; drawing them needs the
    // overlay's font.

    glDisable(GL_BLEND);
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

void DebugOverlay::DrawPoint(DebugPoint const& point)
{
    if (point.m_bDraw == 0)
        return;
    SetupCamera(point);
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
    static GLubyte const kIndices[8] = {0, 1, 1, 2, 2, 3, 3, 0};
    if (rect.m_bDraw == 0)
        return;
    SetupCamera(rect);
    Vector3 const& a = rect.m_vFirst;
    Vector3 const& b = rect.m_vOpposite;
    Vector3 const vertices[4] = {Vector3(a.x, a.y, a.z), Vector3(a.x, b.y, a.z), Vector3(b.x, b.y, a.z),
                                 Vector3(b.x, a.y, a.z)};
    glVertexPointer(3, GL_FIXED, 0, vertices);
    glLineWidthx(Pixels(rect.m_uWidth));
    Colour(rect.m_vColour);
    glDrawElements(GL_LINES, 8, GL_UNSIGNED_BYTE, kIndices);
    TeardownCamera(rect);
}

} // namespace hv
