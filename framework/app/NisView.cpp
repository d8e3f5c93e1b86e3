/*
 * Hands the window's draw and input calls to its cut-scene, passing itself along.
 */
#include "framework/app/NisView.h"

#include "framework/app/NisScene.h"

namespace hvfw {

NisView::NisView(NisScene& scene) : m_rScene(scene) {}

NisView::~NisView() {}

void NisView::Draw() { m_rScene.Draw(*this); }

bool NisView::HandleInput() { return m_rScene.HandleInput(*this); }

} // namespace hvfw
