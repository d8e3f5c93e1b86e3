/*
 * Builds the view around its scene with a default camera, and moves that camera on each frame.
 */
#include "framework/world/WorldSceneView.h"

namespace hvfw {

WorldSceneView::WorldSceneView(WorldScene& scene) : m_rScene(scene), m_Camera()
{
}

WorldSceneView::~WorldSceneView() = default;

void WorldSceneView::Update(uint32_t dt)
{
    m_Camera.Update(dt);
}

} // namespace hvfw
