#ifndef HV_SCENE3D_MATERIALINSTANCE_H
#define HV_SCENE3D_MATERIALINSTANCE_H

#include <cstdint>
#include <list>

#include "engine/core/NoCopy.h"
#include "engine/display/GLTexture.h"

namespace hv {

struct Material;

// The draw state of one material id: the material records of the loaded models that
// share the id (not owned, counted), the one texture they draw with, and the record
// whose colours are applied. The first record added to an empty instance brings the
// texture; records added later bring none.
class MaterialInstance : public NoCopy
{
public:
    struct Entry
    {
        Material* m_pMaterial;
        uint32_t m_uRefCount;
    };

    MaterialInstance();
    ~MaterialInstance() override;

    void AddMaterial(Material* material);
    // False when the instance has become empty (the owner then deletes it), and when
    // the material was never added (nothing changes then).
    bool RemoveMaterial(Material* material);
    // Looks up name + ".tex" in the texture folders and uploads it; nothing when it is
    // missing or unreadable.
    void LoadTexture(char const* name);
    // The current material's colours into GL; nothing without one.
    void Apply() const;
    // Draw order: opaque decals 1, opaque 3, blended decals 5, blended 7, plus 8 for
    // no depth writes; 0 without a current material.
    uint32_t GetPriority() const;

    Material* GetCurrentMaterial() const { return m_pCurrentMaterial; }
    std::list<Entry> const& GetMaterials() const { return m_lMaterials; }
    GLTexture& GetTexture() { return m_texture; }
    GLTexture const& GetTexture() const { return m_texture; }

private:
    std::list<Entry> m_lMaterials;
    GLTexture m_texture;
    Material* m_pCurrentMaterial;
};

} // namespace hv

#endif
