// The GL side of hvfw::NisScene.
#include <GLES/gl.h>

#include "framework/app/NisScene.h"

namespace hvfw {

void NisScene::DrawEngine()
{
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    m_Engine.Draw();
    glPopMatrix();
}

} // namespace hvfw
