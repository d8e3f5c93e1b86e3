#include "src/common/activity/shell/PlaceholderTitle.h"

#include <EGL/egl.h>
#include <GLES/gl.h>

#include "Vesk/CDisplayNexo.h"
#include "Vesk/VeskOpenGLConfig.h"
#include "engine/platform/Debug_pf.h"

namespace game {

PlaceholderTitle::PlaceholderTitle()
    : m_pGLConfig(nullptr), m_width(0), m_height(0), m_frameCount(0), m_bSuspended(false)
{
}

PlaceholderTitle::~PlaceholderTitle() { Leave(); }

void PlaceholderTitle::Enter()
{
    if (m_pGLConfig)
        return;
    m_pGLConfig = new Tarvex::Vesk::VeskOpenGLConfig(2, 14);
    eglSwapInterval(m_pGLConfig->m_pDisplay, 1);
    // The screen's size does not change while the title runs.
    Tarvex::Vesk::CDisplayNexo display;
    const Tarvex::Vesk::tDisplayScreenStats* stats = display.GetScreenStats(1);
    m_width = stats->width;
    m_height = stats->height;
    hv::AutomationPrintf("Placeholder title entered\n");
}

void PlaceholderTitle::Update()
{
    if (!m_bSuspended)
        ++m_frameCount;
}

void PlaceholderTitle::Draw()
{
    if (!m_pGLConfig)
        return;
    glViewport(0, 0, m_width, m_height);
    // A slow colour cycle so screenshots show that frames advance.
    GLfixed shade = static_cast<GLfixed>((m_frameCount % 64) * 0x400);
    glClearColorx(0x2000, 0x4000 + shade, 0x8000, 0x10000);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    eglSwapBuffers(m_pGLConfig->m_pDisplay, m_pGLConfig->m_pSurface);
}

void PlaceholderTitle::Leave()
{
    delete m_pGLConfig;
    m_pGLConfig = nullptr;
}

} // namespace game
