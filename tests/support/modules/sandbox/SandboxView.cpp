/*
 * Window for the sandbox that hands each Draw to the scene, passing itself as the view to draw.
 */
#include "tests/support/modules/sandbox/SandboxView.h"

#include "tests/support/modules/sandbox/SandboxScene.h"

namespace sandbox {

SandboxView::SandboxView(SandboxScene& scene) : hvfw::WorldSceneView(scene), m_rSandbox(scene) {}

SandboxView::~SandboxView() = default;

void SandboxView::Draw()
{
    m_rSandbox.Draw(*this);
}

} // namespace sandbox
