/*
 * Holds the scene's single window pointer and returns that same window for every view index.
 */
#include "framework/app/SimpleScene.h"

namespace hvfw {

SimpleScene::SimpleScene() : m_pView(nullptr) {}

hv::Window* SimpleScene::GetView(uint32_t /*index*/) { return m_pView; }

void SimpleScene::SetView(hv::Window* view) { m_pView = view; }

} // namespace hvfw
