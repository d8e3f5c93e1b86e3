#include "src/common/activity/cutscenes/TapestrySceneView.h"

#include "src/common/activity/cutscenes/TapestryScene.h"

namespace game {

TapestrySceneView::TapestrySceneView(TapestryScene& scene) : hvfw::WorldSceneView(scene), m_rTapestry(scene) {}

TapestrySceneView::~TapestrySceneView() = default;

void TapestrySceneView::Update(uint32_t dt)
{
    // A paused scene keeps its camera where it is, mid-pan included.
    if (m_rTapestry.IsPaused())
        return;
    hvfw::WorldSceneView::Update(dt);
    m_rTapestry.UpdateBackgrounds(*this);
}

void TapestrySceneView::Draw()
{
    m_rTapestry.Draw(*this);
}

bool TapestrySceneView::HandleInput()
{
    return m_rTapestry.HandleInput(*this);
}

} // namespace game
