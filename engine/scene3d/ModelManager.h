#ifndef HV_SCENE3D_MODELMANAGER_H
#define HV_SCENE3D_MODELMANAGER_H

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/NoCopy.h"

namespace hv {

class ModelFile;

// Owns every loaded model file, keyed by the djb2 hash of its path, and hands them
// out with an advisory reference count: only UnLoad, Destroy and the destructor
// delete a model. A file that cannot be loaded is not kept.
class ModelManager : public NoCopy
{
public:
    static ModelManager* sm_pInstance;

    static void Create();
    // Deletes every model, then the manager.
    static void Destroy();

    ~ModelManager() override;

    // Loads the file unless a model is already kept under its path (then nothing
    // changes, whatever the slot count). True when a model is kept under the path.
    bool Load(std::string const& path, uint32_t keyFrameCacheSlots);
    // The model after AddRef, or null when none is kept under the path.
    ModelFile* GetModel(std::string const& path);
    // The model's Release(); false for null.
    bool ReleaseModel(ModelFile* model);
    // Deletes the model kept under the path, referenced or not.
    void UnLoad(std::string const& path);

    uint32_t GetModelCount() const { return static_cast<uint32_t>(m_models.size()); }

private:
    ModelManager();

    std::map<uint32_t, std::unique_ptr<ModelFile>> m_models;
};

} // namespace hv

#endif
