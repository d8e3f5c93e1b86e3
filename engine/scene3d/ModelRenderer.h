#ifndef HV_SCENE3D_MODELRENDERER_H
#define HV_SCENE3D_MODELRENDERER_H

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/EventListener.h"
#include "engine/core/Vector3.h"
#include "engine/scene3d/RenderBatch.h"
#include "engine/scene3d/RenderFunction.h"

namespace hv {

class Box;
class Camera3D;
class MaterialInstance;
class ModelInstance;
class WorldTileInstance;
struct Material;

// Draws model instances and world tiles with fixed-function GL: every submesh goes
// into the batch of its material id, batches are drawn in priority order, each with
// the render function its material's flags choose, sharing one scratch buffer.
// Instances and tiles are culled against the camera's frustum; an optional sky box
// is drawn first without depth writes. Instances, tiles and the sky box are not
// owned: the owner removes them before destroying the renderer.
//
// Per frame: Update(dt), then Draw() under the projection and view the caller set.
class ModelRenderer : public EventListener<ModelInstance>, public EventListener<WorldTileInstance>
{
public:
    static constexpr uint32_t kScratchBufferSize = 4096;

    ModelRenderer();
    ~ModelRenderer();

    ModelRenderer(ModelRenderer const&) = delete;
    ModelRenderer& operator=(ModelRenderer const&) = delete;

    void AddModel(ModelInstance* instance);
    void RemoveModel(ModelInstance* instance);
    void AddWorldTile(WorldTileInstance* tile);
    void RemoveWorldTile(WorldTileInstance* tile);
    // Null removes the sky box. The sky box is neither culled nor updated here.
    void SetSkyBox(ModelInstance* instance);

    void Update(uint32_t dtMs);
    void Draw();

    // The first batch, by ascending material id, whose current material has this
    // name hash; null when none has.
    MaterialInstance* GetMaterialInstance(uint32_t nameHash);
    RenderBatch* GetRenderBatch(uint32_t materialId);
    // The batches in draw order.
    std::vector<RenderBatch*> const& GetBatches() const { return m_BatchList; }

    RenderBatch* RegisterMaterial(Material* material);
    void UnRegisterMaterial(Material* material);
    RenderFunction* DetermineRenderFunction(MaterialInstance const* batch) const;
    // The feature mask a material's flags choose.
    static uint32_t GetMaterialMask(Material const& material);
    RenderFunction* GetRenderFunction(uint32_t mask) const;

    void Bind(ModelInstance* instance, bool sky);
    void UnBind(ModelInstance* instance, bool sky);
    void Bind(WorldTileInstance* tile);
    void UnBind(WorldTileInstance* tile);

    void OnEventOccurred(ModelInstance* source, EventData const* data) override;
    void OnEventOccurred(WorldTileInstance* source, EventData const* data) override;

    void PerformCulling();
    void CalculateBatchUsage();
    void RenderBoundingBoxes();
    void RenderBoundingBox(Box const& box, Vector3 const& colour);
    void RenderAxes();

    void SetCamera(Camera3D* camera) { m_pCamera = camera; }
    Camera3D* GetCamera() const { return m_pCamera; }
    ModelInstance* GetSkyBox() const { return m_pSkyBox; }
    void SetDebugAxes(bool on) { m_bDebugAxes = on; }
    void SetDebugBoxes(bool on) { m_bDebugBoxes = on; }
    void SetLighting(bool on) { m_bLighting = on; }
    void SetBackFaceCulling(bool on) { m_bBackFaceCulling = on; }
    void SetDepthTest(bool on) { m_bDepthTest = on; }
    void SetSmoothShading(bool on) { m_bSmoothShading = on; }

private:
    void RegisterMaterials(ModelInstance* instance);
    void UnRegisterMaterials(ModelInstance* instance);
    void SortBatches();
    // The batch a model's own material record at index names.
    RenderBatch* BatchOfModelMaterial(ModelInstance const* instance, uint32_t index);
    RenderBatch* BatchOfWorldMaterial(WorldTileInstance const* tile, uint32_t index);
    void DrawBinding(RenderFunction& function, ModelBinding const& binding) const;
    // GL state of a batch's alpha test.
    static void ApplyAlphaState(RenderBatch const& batch);

    std::unique_ptr<RenderFunction> m_apRenderFunctions[RenderFunction::eMaskCount];
    ModelInstance* m_pSkyBox;
    std::vector<ModelInstance*> m_Models;
    std::vector<WorldTileInstance*> m_Tiles;
    std::map<uint32_t, std::unique_ptr<RenderBatch>> m_Batches;
    std::vector<RenderBatch*> m_BatchList;
    std::unique_ptr<uint8_t[]> m_pScratchBuffer;
    Camera3D* m_pCamera;
    bool m_bDebugAxes;
    bool m_bDebugBoxes;
    bool m_bLighting;
    bool m_bBackFaceCulling;
    bool m_bDepthTest;
    bool m_bSmoothShading;
};

} // namespace hv

#endif
