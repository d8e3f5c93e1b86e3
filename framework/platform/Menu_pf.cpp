// The GL side of hvfw::Menu.
#include <GLES/gl.h>

#include "framework/ui/Menu.h"

namespace hvfw {

void Menu::Draw()
{
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    m_Engine.Draw();
    glPopMatrix();
}

} // namespace hvfw
