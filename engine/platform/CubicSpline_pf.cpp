/*
 * Draws a spline for inspection: the built curve as a red line strip two pixels wide, each knot as
 * a white four-pixel point, and each knot's tangent as a green segment through the knot. Colours
 * and sizes are GL 16.16 fixed values.
 */
#include "engine/core/CubicSpline.h"

#include <GLES/gl.h>

#include <cstddef>
#include <vector>

namespace hv {

static_assert(sizeof(Vector3) == 3 * sizeof(GLfixed), "vertices go to GL as packed x, y, z");

void CubicSpline::Draw(uint32_t subdivisions)
{
    std::vector<Vector3> curve;
    // Nothing is drawn when the curve cannot be built.
    if (!BuildCurve(subdivisions, curve))
        return;

    // 1.0 in 16.16, so 2 * one is a two-pixel line.
    GLfixed const one = 0x10000;
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FIXED, 0, curve.data());
    glLineWidthx(2 * one);
    glColor4x(one, 0, 0, one);
    glDrawArrays(GL_LINE_STRIP, 0, static_cast<GLsizei>(curve.size()));

    // The stride of a whole Knot lets GL read each knot's position straight from the knot array.
    glVertexPointer(3, GL_FIXED, sizeof(Knot), &m_pKnots[0].position);
    glPointSizex(4 * one);
    glColor4x(one, one, one, one);
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(m_uCount));
    curve.clear();

    std::vector<Vector3> handles;
    handles.reserve(2 * size_t(m_uCount));
    for (uint32_t i = 0; i < m_uCount; ++i) {
        // Each knot adds two vertices, position minus and plus the tangent, which GL_LINES joins
        // as one segment per knot.
        handles.push_back(m_pKnots[i].position - m_pKnots[i].tangent);
        handles.push_back(m_pKnots[i].position + m_pKnots[i].tangent);
    }
    glVertexPointer(3, GL_FIXED, 0, handles.data());
    glColor4x(0, one, 0, one);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(handles.size()));
    glDisableClientState(GL_VERTEX_ARRAY);
}

} // namespace hv
