/*
 * Keeps a counted list of the material records that share one id. Adding a record already held
 * raises its count; removing lowers it and drops the entry at zero. Only the first record added to
 * an empty instance loads a texture and becomes current. When the current record is dropped, the
 * front of the list takes its place and the texture stays. The texture is freed when the last
 * record goes and in the destructor, and the draw priority is read from the current record's
 * flags.
 */
#include "engine/scene3d/MaterialInstance.h"

#include <algorithm>
#include <string>

#include "engine/core/PathRegistry.h"
#include "engine/scene3d/Material.h"
#include "engine/scene3d/TextureFile.h"

namespace hv {

MaterialInstance::MaterialInstance() : m_texture(TextureFormat::eRGBA), m_pCurrentMaterial(nullptr) {}

MaterialInstance::~MaterialInstance()
{
    m_texture.Free();
}

void MaterialInstance::AddMaterial(Material* material)
{
    if (material == nullptr)
        return;
    // This is tested before the record is listed, so it holds only for a record added to an empty
    // instance.
    if (m_lMaterials.empty()) {
        m_pCurrentMaterial = material;
        if (material->IsTextured())
            LoadTexture(material->m_acTexture);
    }
    auto it = std::find_if(m_lMaterials.begin(), m_lMaterials.end(),
                           [material](Entry const& e) { return e.m_pMaterial == material; });
    if (it != m_lMaterials.end())
        ++it->m_uRefCount;
    else
        m_lMaterials.push_back(Entry{material, 1});
}

bool MaterialInstance::RemoveMaterial(Material* material)
{
    auto it = std::find_if(m_lMaterials.begin(), m_lMaterials.end(),
                           [material](Entry const& e) { return e.m_pMaterial == material; });
    if (it == m_lMaterials.end())
        return false;
    if (--it->m_uRefCount > 0)
        return true;
    m_lMaterials.erase(it);
    // Dropping a record that is not current leaves the colours and the texture as they are.
    if (material != m_pCurrentMaterial)
        return true;
    if (m_lMaterials.empty()) {
        m_texture.Free();
        m_pCurrentMaterial = nullptr;
        return false;
    }
    // The texture stays the one the first material brought.
    m_pCurrentMaterial = m_lMaterials.front().m_pMaterial;
    return true;
}

void MaterialInstance::LoadTexture(char const* name)
{
    PathRegistry const* registry = PathRegistry::sm_pInstance;
    if (registry == nullptr || name == nullptr)
        return;
    std::string path;
    // The name comes from a model file: it may only name a file inside the folders.
    if (!registry->FindDataFile(registry->m_vTexturePaths, std::string(name) + ".tex", path))
        return;
    TextureFile file;
    if (file.Load(path))
        file.UpdateTexture(m_texture);
}

uint32_t MaterialInstance::GetPriority() const
{
    if (m_pCurrentMaterial == nullptr)
        return 0;
    // Example: a blended record that is not a decal and has no depth writes gives 5 + 2 = 7, then
    // 7 | 8 = 15.
    uint32_t priority = m_pCurrentMaterial->m_uAlphaBlend != 0 ? 5u : 1u;
    if (m_pCurrentMaterial->m_uDecal == 0)
        priority += 2u;
    if (m_pCurrentMaterial->m_uNoDepthWrite != 0)
        priority |= 8u;
    return priority;
}

} // namespace hv
