// The GL side of game::A2Scene: the bow string as a line strip.
#include <GLES/gl.h>

#include "src/common/activity/minigames/a2/A2Scene.h"

namespace game {

namespace {

// Kept for the program's life; z stays 500.0, each draw writes x and y.
GLfixed g_aStringVertices[9];
bool g_bStringVerticesSet = false;

} // namespace

void A2Scene::DrawString()
{
    if (!g_bStringVerticesSet) {
        for (GLfixed& v : g_aStringVertices)
            v = 0;
        for (int k = 0; k < 3; ++k)
            g_aStringVertices[3 * k + 2] = hv::Fixed(500).GetRaw();
        g_bStringVerticesSet = true;
    }
    hv::Vector2 const points[3] = {m_vStringTop, m_vStringMiddle, m_vStringBottom};
    for (int k = 0; k < 3; ++k) {
        g_aStringVertices[3 * k] = points[k].x.GetRaw();
        g_aStringVertices[3 * k + 1] = points[k].y.GetRaw();
    }
    // The draws after this one find the state as it was.
    GLboolean const depthTest = glIsEnabled(GL_DEPTH_TEST);
    GLboolean const vertexArray = glIsEnabled(GL_VERTEX_ARRAY);
    GLfixed colour[4] = {0x10000, 0x10000, 0x10000, 0x10000};
    glGetFixedv(GL_CURRENT_COLOR, colour);

    glEnable(GL_DEPTH_TEST);
    glColor4x(0, 0, 0, 0x9999);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FIXED, 0, g_aStringVertices);
    glDrawArrays(GL_LINE_STRIP, 0, 3);

    glColor4x(colour[0], colour[1], colour[2], colour[3]);
    if (!vertexArray)
        glDisableClientState(GL_VERTEX_ARRAY);
    if (!depthTest)
        glDisable(GL_DEPTH_TEST);
}

} // namespace game
