/*
 * Defines Scene's type information and the empty default lifecycle hooks that derived scenes may
 * leave as they are.
 */
#include "framework/app/Scene.h"

namespace hv {

HV_DEFINE_RTTI(hv::Scene, "Scene", hv::RTTIBase)

Scene::Scene() : m_bPaused(0), m_bInputLocked(0) {}

Scene::~Scene() {}

void Scene::Update(uint32_t /*dt*/) {}

void Scene::Enter() {}

void Scene::Leave() {}

void Scene::Play() {}

} // namespace hv
