/*
 * Passes the framework view's update, draw and input calls on to the adventure scene it holds by
 * reference, so that scene must outlive the view.
 */
#include "src/common/activity/adventure/AdventureSceneView.h"

#include "src/common/activity/adventure/AdventureScene.h"

namespace game {

AdventureSceneView::AdventureSceneView(AdventureScene& scene) : hvfw::WorldSceneView(scene), m_rAdventure(scene) {}

AdventureSceneView::~AdventureSceneView() = default;

void AdventureSceneView::Update(uint32_t dt)
{
    if (m_rAdventure.IsPaused())
        return;
    hvfw::WorldSceneView::Update(dt);
    m_rAdventure.UpdateBackgrounds(*this);
}

void AdventureSceneView::Draw()
{
    m_rAdventure.Draw(*this);
}

bool AdventureSceneView::HandleInput()
{
    return m_rAdventure.HandleInput(*this);
}

} // namespace game
