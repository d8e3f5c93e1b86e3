#include "engine/scene3d/ModelManager.h"

#include "engine/core/HashString.h"
#include "engine/scene3d/ModelFile.h"

namespace hv {

ModelManager* ModelManager::sm_pInstance = nullptr;

void ModelManager::Create()
{
    if (sm_pInstance == nullptr)
        sm_pInstance = new ModelManager();
}

void ModelManager::Destroy()
{
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

ModelManager::ModelManager() = default;

ModelManager::~ModelManager() = default;

bool ModelManager::Load(std::string const& path, uint32_t keyFrameCacheSlots)
{
    uint32_t key = HashString(path);
    if (m_models.count(key) != 0)
        return true;
    std::unique_ptr<ModelFile> model(new ModelFile(path, keyFrameCacheSlots));
    // A model without data would look loaded to every user; it is dropped here and
    // GetModel answers null, so callers go on without it.
    if (!model->IsLoaded())
        return false;
    m_models[key] = std::move(model);
    return true;
}

ModelFile* ModelManager::GetModel(std::string const& path)
{
    auto it = m_models.find(HashString(path));
    if (it == m_models.end())
        return nullptr;
    it->second->AddRef();
    return it->second.get();
}

bool ModelManager::ReleaseModel(ModelFile* model)
{
    return model != nullptr && model->Release();
}

void ModelManager::UnLoad(std::string const& path)
{
    m_models.erase(HashString(path));
}

} // namespace hv
