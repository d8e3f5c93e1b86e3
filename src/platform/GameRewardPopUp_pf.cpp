// The GL side of game::GameRewardPopUp.
#include <GLES/gl.h>

#include "engine/platform/GraphicsUtil2D_pf.h"
#include "src/common/activity/shell/GameRewardPopUp.h"

namespace game {

void GameRewardPopUp::Draw()
{
    // The windows drawn after this one expect the screen's projection back.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    hv::ApplyOrthographicProjection(this, hv::Fixed(0), hv::Fixed(-1000));
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatex(m_vPosition.x.GetRaw(), m_vPosition.y.GetRaw(), 0);
    m_Engine.Draw();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

} // namespace game
