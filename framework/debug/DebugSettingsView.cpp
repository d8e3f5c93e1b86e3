/*
 * Forwards each window call to the owning scene. Drawing, opening, closing and the window state go
 * to the scene's overlay, and input goes to the scene itself, with this view passed as the
 * argument.
 */
#include "framework/debug/DebugSettingsView.h"

#include "framework/debug/DebugSettingsOverlay.h"
#include "framework/debug/DebugSettingsViewOwner.h"

namespace hvfw {

DebugSettingsView::DebugSettingsView(DebugSettingsViewOwner& scene) : m_rScene(scene) {}

DebugSettingsView::~DebugSettingsView() {}

void DebugSettingsView::Draw() { m_rScene.GetOverlay().Draw(); }

void DebugSettingsView::Open() { m_rScene.GetOverlay().Open(); }

void DebugSettingsView::Close() { m_rScene.GetOverlay().Close(); }

uint32_t DebugSettingsView::GetWindowState() { return m_rScene.GetOverlay().GetWindowState(); }

bool DebugSettingsView::HandleInput() { return m_rScene.HandleInput(*this); }

} // namespace hvfw
