// The GL side of hvfw::WorldScene.
#include <GLES/gl.h>

#include "engine/animation/AnimationEngine.h"
#include "engine/physics/PhysicsEngine.h"
#include "engine/platform/GraphicsUtil2D_pf.h"
#include "framework/world/WorldScene.h"
#include "framework/world/WorldSceneView.h"

namespace hvfw {

namespace {

// Texels not above about 0.01 alpha are not drawn at all.
GLfixed const kForegroundAlphaReference = 655;

} // namespace

void WorldScene::DrawBackgroundQuad()
{
    // With depth test and blending off, the background quad simply overwrites whatever lies
    // beneath it.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    m_Background.Draw();
}

void WorldScene::DrawWorld(WorldSceneView& view)
{
    glMatrixMode(GL_PROJECTION);
    // Projection and modelview are both pushed here and popped after the foreground, so the world
    // camera's matrices do not reach the screen-space pass.
    glPushMatrix();
    hv::ApplyOrthographicProjection(&view, hv::Fixed(0), hv::Fixed(-1000));
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    view.GetCamera().Apply();

    DrawBackgrounds(view);
    if (hv::PhysicsEngine* physics = GetPhysicsEngine())
        physics->Draw();
    if (hv::AnimationEngine* world = GetAnimationEngine(0)) {
        // The world engine's screen rect is reset from the camera's view boundaries on every draw,
        // so it follows the camera.
        world->m_ScreenRect = view.GetCamera().GetViewBoundaries();
        world->Draw();
    }
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // The foreground draws with the alpha test on and switches it off again afterwards; blending
    // stays on after this block.
    if (m_bForeground != 0) {
        glEnable(GL_ALPHA_TEST);
        glAlphaFuncx(GL_GREATER, kForegroundAlphaReference);
        m_Foreground.Draw();
        glDisable(GL_ALPHA_TEST);
    }

    // The pops mirror the pushes, and the mode is left on modelview for the screen engine.
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    // Fixed on-screen elements, in the window's own projection.
    if (hv::AnimationEngine* screen = GetAnimationEngine(1))
        screen->Draw();
}

} // namespace hvfw
