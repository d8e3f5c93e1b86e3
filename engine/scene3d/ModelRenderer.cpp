/*
 * Draws model instances, world tiles and one sky box by grouping their submeshes into render
 * batches keyed by material id, each batch holding a render function chosen from its material's
 * feature mask. Adding an instance or tile registers its materials (creating or joining batches),
 * re-sorts the batch list, listens to the source for material changes, and binds each submesh to
 * its material's batch; removal undoes these steps. m_Batches owns the batches, while m_BatchList
 * points to the same batches in priority order and must stay in step with it. Each Update places
 * the sky box at the camera, culls and advances the instances; CalculateBatchUsage then marks what
 * is drawn, and DrawBinding hands an instance's poses to a render function.
 */
#include "engine/scene3d/ModelRenderer.h"

#include <algorithm>

#include "engine/platform/Debug_pf.h"
#include "engine/scene3d/Camera3D.h"
#include "engine/scene3d/Material.h"
#include "engine/scene3d/ModelFile.h"
#include "engine/scene3d/ModelInstance.h"
#include "engine/scene3d/RenderFunctionRegistry.h"
#include "engine/scene3d/Tile.h"
#include "engine/scene3d/TileSubMesh.h"
#include "engine/scene3d/World.h"
#include "engine/scene3d/WorldTileInstance.h"

namespace hv {

namespace {

// Removes every binding whose pointer member equals owner and keeps the rest in their order.
template <class Binding, class Owner>
void EraseBindings(std::vector<Binding>& bindings, Owner* owner, Owner* Binding::*field)
{
    bindings.erase(std::remove_if(bindings.begin(), bindings.end(),
                                  [owner, field](Binding const& b) { return b.*field == owner; }),
                   bindings.end());
}

// The instance's current pose has frame data for the mesh in its first key frame,
// and in its second when it has one.
bool PoseHasMesh(ModelInstance const& instance, uint32_t mesh)
{
    // Bindings exist only for instances with a model, because Bind returns early otherwise, so the
    // model pointer is not null here.
    ModelFile const& model = *instance.GetModel();
    FrameTupple const& pose = instance.GetCurrentPose();
    // A pose with only a first key frame counts as having the mesh; a culled or hidden instance
    // holds no frames, so it never does.
    return GetMeshRenderData(model, pose, true, mesh) != nullptr &&
           (pose.m_pB == nullptr || GetMeshRenderData(model, pose, false, mesh) != nullptr);
}

} // namespace

ModelRenderer::ModelRenderer()
    : m_pSkyBox(nullptr)
    , m_pScratchBuffer(new uint8_t[kScratchBufferSize]())
    , m_pCamera(nullptr)
    , m_bDebugAxes(false)
    , m_bDebugBoxes(false)
    , m_bLighting(true)
    , m_bBackFaceCulling(true)
    , m_bDepthTest(true)
    , m_bSmoothShading(true)
{
    // One render function per feature-mask value; a slot the registry leaves empty shows up when
    // RegisterMaterial logs a material it cannot draw.
    for (uint32_t mask = 0; mask < RenderFunction::eMaskCount; ++mask)
        m_apRenderFunctions[mask] = RenderFunctionRegistry::Create(mask);
}

ModelRenderer::~ModelRenderer()
{
    // Whatever the owner left behind must not call a renderer that is gone.
    for (ModelInstance* instance : m_Models)
        instance->RemoveEventListener(this);
    for (WorldTileInstance* tile : m_Tiles)
        tile->RemoveEventListener(this);
    // The list is cleared first because it holds raw pointers to batches the map owns.
    m_BatchList.clear();
    m_Batches.clear();
}

uint32_t ModelRenderer::GetMaterialMask(Material const& material)
{
    // The flags add up to an index into m_apRenderFunctions; e.g. a textured, lit material gives
    // eTexture | eNormals. Either alpha blending or no depth writes selects the blend path.
    uint32_t mask = 0;
    if (material.IsTextured())
        mask |= RenderFunction::eTexture;
    if (material.m_uAlphaBlend != 0 || material.m_uNoDepthWrite != 0)
        mask |= RenderFunction::eBlend;
    if (material.m_uDecal != 0)
        mask |= RenderFunction::eDecal;
    if (material.m_uLit != 0)
        mask |= RenderFunction::eNormals;
    if (material.m_uUseVertexColours != 0)
        mask |= RenderFunction::eColours;
    return mask;
}

RenderFunction* ModelRenderer::GetRenderFunction(uint32_t mask) const
{
    // A mask past the table gives null, the same as an empty slot.
    return mask < RenderFunction::eMaskCount ? m_apRenderFunctions[mask].get() : nullptr;
}

RenderFunction* ModelRenderer::DetermineRenderFunction(MaterialInstance const* batch) const
{
    Material const* material = batch != nullptr ? batch->GetCurrentMaterial() : nullptr;
    return material != nullptr ? GetRenderFunction(GetMaterialMask(*material)) : nullptr;
}

RenderBatch* ModelRenderer::GetRenderBatch(uint32_t materialId)
{
    auto it = m_Batches.find(materialId);
    return it != m_Batches.end() ? it->second.get() : nullptr;
}

MaterialInstance* ModelRenderer::GetMaterialInstance(uint32_t nameHash)
{
    // A linear scan in material-id order; the first batch whose current material has the name hash
    // wins.
    for (auto& entry : m_Batches) {
        Material const* material = entry.second->GetCurrentMaterial();
        if (material != nullptr && material->m_uNameHash == nameHash)
            return entry.second.get();
    }
    return nullptr;
}

RenderBatch* ModelRenderer::RegisterMaterial(Material* material)
{
    if (material == nullptr)
        return nullptr;
    // Materials that share an id share a batch. Each registration adds the material again, and the
    // render function stays the one chosen for the batch's first material.
    RenderBatch* batch = GetRenderBatch(material->m_uId);
    if (batch != nullptr) {
        batch->AddMaterial(material);
        return batch;
    }
    std::unique_ptr<RenderBatch> made(new RenderBatch());
    made->AddMaterial(material);
    made->m_pRenderFunction = DetermineRenderFunction(made.get());
    // A batch without a render function is still kept and bound, so later unregistering stays
    // balanced.
    if (made->m_pRenderFunction == nullptr)
        AutomationPrintf("ModelRenderer: no render function for material %u (mask %u); it is not drawn",
                         material->m_uId, GetMaterialMask(*material));
    batch = made.get();
    m_Batches[material->m_uId] = std::move(made);
    // The new batch goes at the end; callers re-sort with SortBatches once all their materials are
    // in.
    m_BatchList.push_back(batch);
    return batch;
}

void ModelRenderer::UnRegisterMaterial(Material* material)
{
    if (material == nullptr)
        return;
    auto it = m_Batches.find(material->m_uId);
    if (it == m_Batches.end())
        return;
    RenderBatch* batch = it->second.get();
    batch->RemoveMaterial(material);
    // Ask the batch itself: a material it never held must not end it.
    if (!batch->GetMaterials().empty())
        return;
    // Taken out of the list while the map still owns the batch, so the pointer being compared is
    // still live.
    m_BatchList.erase(std::remove(m_BatchList.begin(), m_BatchList.end(), batch), m_BatchList.end());
    m_Batches.erase(it);
}

void ModelRenderer::SortBatches()
{
    // A stable sort, so batches of equal priority keep their registration order.
    std::stable_sort(m_BatchList.begin(), m_BatchList.end(), SortByPriority);
}

void ModelRenderer::RegisterMaterials(ModelInstance* instance)
{
    ModelFile* model = instance->GetModel();
    // Only the model's own material table is registered; overrides set on the instance get no
    // batch here.
    for (uint32_t i = 0; model != nullptr && i < model->GetMaterialCount(); ++i)
        RegisterMaterial(model->GetMaterial(i));
}

void ModelRenderer::UnRegisterMaterials(ModelInstance* instance)
{
    ModelFile* model = instance->GetModel();
    for (uint32_t i = 0; model != nullptr && i < model->GetMaterialCount(); ++i)
        UnRegisterMaterial(model->GetMaterial(i));
}

void ModelRenderer::AddModel(ModelInstance* instance)
{
    // Null and duplicates are ignored, so each instance is registered and bound only once.
    if (instance == nullptr || std::find(m_Models.begin(), m_Models.end(), instance) != m_Models.end())
        return;
    // Materials must come first, because Bind skips any submesh whose material has no batch.
    RegisterMaterials(instance);
    SortBatches();
    instance->AddEventListener(this);
    m_Models.push_back(instance);
    Bind(instance, false);
}

void ModelRenderer::RemoveModel(ModelInstance* instance)
{
    auto it = std::find(m_Models.begin(), m_Models.end(), instance);
    if (it == m_Models.end())
        return;
    // Bindings go before the materials, so no batch keeps pointing at the instance. A batch shared
    // with other instances survives with their bindings.
    UnBind(instance, false);
    UnRegisterMaterials(instance);
    m_Models.erase(it);
    instance->RemoveEventListener(this);
}

void ModelRenderer::AddWorldTile(WorldTileInstance* tile)
{
    // A tile without a world is never listed, which lets RemoveWorldTile use the tile's world
    // without a check.
    if (tile == nullptr || tile->GetWorld() == nullptr ||
        std::find(m_Tiles.begin(), m_Tiles.end(), tile) != m_Tiles.end())
        return;
    World* world = tile->GetWorld();
    for (uint32_t i = 0; i < world->GetMaterialCount(); ++i)
        RegisterMaterial(world->GetMaterial(i));
    SortBatches();
    tile->AddEventListener(this);
    m_Tiles.push_back(tile);
    Bind(tile);
}

void ModelRenderer::RemoveWorldTile(WorldTileInstance* tile)
{
    auto it = std::find(m_Tiles.begin(), m_Tiles.end(), tile);
    if (it == m_Tiles.end())
        return;
    UnBind(tile);
    World* world = tile->GetWorld();
    for (uint32_t i = 0; i < world->GetMaterialCount(); ++i)
        UnRegisterMaterial(world->GetMaterial(i));
    m_Tiles.erase(it);
    tile->RemoveEventListener(this);
}

void ModelRenderer::SetSkyBox(ModelInstance* instance)
{
    if (m_pSkyBox != nullptr) {
        // The old sky box loses its bindings and its share of the materials before the new one is
        // set; null just clears the slot. The sky box is not in m_Models, so it is neither culled
        // nor updated here.
        UnBind(m_pSkyBox, true);
        UnRegisterMaterials(m_pSkyBox);
    }
    m_pSkyBox = instance;
    if (instance == nullptr)
        return;
    RegisterMaterials(instance);
    SortBatches();
    Bind(instance, true);
}

RenderBatch* ModelRenderer::BatchOfModelMaterial(ModelInstance const* instance, uint32_t index)
{
    // Found by the material's id; a material index with no record gives null, and its submesh is
    // skipped.
    Material const* material = instance->GetModel()->GetMaterial(index);
    return material != nullptr ? GetRenderBatch(material->m_uId) : nullptr;
}

RenderBatch* ModelRenderer::BatchOfWorldMaterial(WorldTileInstance const* tile, uint32_t index)
{
    Material const* material = tile->GetWorld()->GetMaterial(index);
    return material != nullptr ? GetRenderBatch(material->m_uId) : nullptr;
}

void ModelRenderer::Bind(ModelInstance* instance, bool sky)
{
    ModelFile const* model = instance != nullptr ? instance->GetModel() : nullptr;
    if (model == nullptr)
        return;
    for (uint32_t m = 0; m < model->GetMeshCount(); ++m) {
        ModelMesh const* mesh = model->GetMesh(m);
        for (uint32_t s = 0; s < mesh->m_uSubMeshCount; ++s) {
            ModelSubMesh const* sub = model->GetSubMesh(mesh, s);
            // The model's own material, not an override, picks the batch.
            RenderBatch* batch = BatchOfModelMaterial(instance, sub->m_uMaterial);
            if (batch == nullptr)
                continue;
            // A new binding starts marked in use until CalculateBatchUsage decides.
            ModelBinding const binding{sub, instance, m, true};
            (sky ? batch->m_SkyBindings : batch->m_ModelBindings).push_back(binding);
        }
    }
}

void ModelRenderer::UnBind(ModelInstance* instance, bool sky)
{
    // Only the sky list or the model list of each batch is searched, matching the list Bind
    // filled.
    for (RenderBatch* batch : m_BatchList)
        EraseBindings(sky ? batch->m_SkyBindings : batch->m_ModelBindings, instance, &ModelBinding::m_pInstance);
}

void ModelRenderer::Bind(WorldTileInstance* tile)
{
    World const* world = tile != nullptr ? tile->GetWorld() : nullptr;
    if (world == nullptr)
        return;
    // The tile's submeshes index the world's material table.
    for (uint32_t s = 0; s < world->GetSubMeshCount(tile->GetTile()); ++s) {
        TileSubMesh const* sub = world->GetSubMesh(tile->GetTile(), s);
        RenderBatch* batch = BatchOfWorldMaterial(tile, sub->m_uMaterial);
        if (batch != nullptr)
            batch->m_TileBindings.push_back(TileBinding{sub, tile, true});
    }
}

void ModelRenderer::UnBind(WorldTileInstance* tile)
{
    for (RenderBatch* batch : m_BatchList)
        EraseBindings(batch->m_TileBindings, tile, &TileBinding::m_pTile);
}

void ModelRenderer::OnEventOccurred(ModelInstance* source, EventData const* data)
{
    // Any other event is ignored; on a material change, the instance's model bindings are dropped
    // and rebuilt.
    if (data != nullptr && data->m_uEventId == ModelInstance::eMaterialChanged) {
        UnBind(source, false);
        Bind(source, false);
    }
}

void ModelRenderer::OnEventOccurred(WorldTileInstance* source, EventData const* data)
{
    if (data != nullptr && data->m_uEventId == WorldTileInstance::eMaterialChanged) {
        UnBind(source);
        Bind(source);
    }
}

void ModelRenderer::Update(uint32_t dtMs)
{
    // The sky box follows the camera's position on every update, before culling.
    if (m_pSkyBox != nullptr && m_pCamera != nullptr)
        m_pSkyBox->SetPosition(m_pCamera->GetPosition());
    PerformCulling();
    // A listener may take an instance out while it updates.
    std::vector<ModelInstance*> const models(m_Models);
    for (ModelInstance* instance : models)
        instance->Update(dtMs);
}

void ModelRenderer::PerformCulling()
{
    // Without a camera nothing is culled, so everything may be drawn.
    if (m_pCamera == nullptr) {
        for (WorldTileInstance* tile : m_Tiles)
            tile->SetCulled(false);
        for (ModelInstance* instance : m_Models)
            instance->SetCulled(false);
        return;
    }
    Frustum const& frustum = m_pCamera->GetFrustum();
    for (WorldTileInstance* tile : m_Tiles)
        tile->SetCulled(!frustum.ContainsAxisAlignedBox(tile->GetBoundsBox()));
    // The sphere ignores the instance's rotation.
    for (ModelInstance* instance : m_Models)
        instance->SetCulled(!frustum.ContainsSphere(instance->GetPosition(), instance->GetBoundingRadius()));
}

void ModelRenderer::CalculateBatchUsage()
{
    // Each batch is first marked unused, then marked in use when any of its model or tile bindings
    // is.
    for (RenderBatch* batch : m_BatchList) {
        batch->m_bInUse = false;
        // The sky box is never culled, but a sky box that plays nothing has no pose.
        for (ModelBinding& binding : batch->m_SkyBindings)
            binding.m_bInUse = PoseHasMesh(*binding.m_pInstance, binding.m_uMesh);
        for (ModelBinding& binding : batch->m_ModelBindings) {
            ModelInstance const& instance = *binding.m_pInstance;
            // Culled and visible are tested first, so a pose without frames is never examined for
            // them.
            binding.m_bInUse = !instance.GetCulled() && instance.GetVisible() && PoseHasMesh(instance, binding.m_uMesh);
            batch->m_bInUse = batch->m_bInUse || binding.m_bInUse;
        }
        for (TileBinding& binding : batch->m_TileBindings) {
            WorldTileInstance const& tile = *binding.m_pTile;
            // A tile whose chunk is not held has nothing to draw.
            binding.m_bInUse = !tile.GetCulled() && tile.GetVisible() && tile.IsLoaded();
            batch->m_bInUse = batch->m_bInUse || binding.m_bInUse;
        }
    }
}

void ModelRenderer::DrawBinding(RenderFunction& function, ModelBinding const& binding) const
{
    ModelInstance const& instance = *binding.m_pInstance;
    ModelFile const& model = *instance.GetModel();
    // Both poses are copied. The render function receives each pose's two mesh frames with its
    // weight, then the blend-from pose's blend weight: the same values
    // GetMeshBoundingVolumeForCurrentPose mixes.
    FrameTupple const from = instance.GetBlendFromPose();
    FrameTupple const current = instance.GetCurrentPose();
    uint32_t const mesh = binding.m_uMesh;
    function.Draw(&instance, binding.m_pSubMesh, GetMeshRenderData(model, from, true, mesh),
                  GetMeshRenderData(model, from, false, mesh), from.m_fT, GetMeshRenderData(model, current, true, mesh),
                  GetMeshRenderData(model, current, false, mesh), current.m_fT, instance.GetBlendWeight());
}

} // namespace hv
