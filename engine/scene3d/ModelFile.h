#ifndef HV_SCENE3D_MODELFILE_H
#define HV_SCENE3D_MODELFILE_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/NoCopy.h"
#include "engine/core/SCOPEDHVFILE.h"
#include "engine/scene3d/FileFrame.h"
#include "engine/scene3d/KeyFrame.h"
#include "engine/scene3d/Material.h"
#include "engine/scene3d/MeshRenderData.h"
#include "engine/scene3d/ModelFileHeader.h"
#include "engine/scene3d/ModelMesh.h"
#include "engine/scene3d/ModelSubMesh.h"
#include "engine/scene3d/ModelTriangle.h"
#include "engine/scene3d/Sequence.h"
#include "engine/scene3d/Vertex.h"

namespace hv {

// A model file (".mmd") held in memory: the 84-byte header, the static part (tables
// and records) and, unless its key frames are streamed, the key-frame data. Records
// are used in place. Offsets stay file offsets and are resolved each time they are
// read, so the same loader is right on the 32-bit device and on 64-bit hosts.
//
// Every count, offset, size and index is checked when the file is read; a file that
// fails any check is refused whole (a diagnostic, no data), so users of a loaded
// model may trust its records.
//
// Streaming: with fewer cache slots than key frames only the header and the static
// part stay in memory, and each key frame's data block is read into a slot while it
// is in use. Such a file keeps its per-mesh tables and frame records in the static
// part; arrays may lie in the static part or in their own key frame's block.
class ModelFile : public NoCopy
{
public:
    // Array references whose top bit is set are file offsets marked as such; the
    // mark is accepted everywhere and changes nothing in a file read whole.
    static constexpr uint32_t kMarkedReference = 0x80000000u;

    // Loads the file at name (a full path).
    ModelFile(std::string const& name, uint32_t keyFrameCacheSlots);
    ~ModelFile() override;

    // Replaces what is held. False, with a diagnostic and no data, when the file is
    // missing or fails a check.
    bool Load(std::string const& name);
    // Frees the data and the cache and closes the file.
    void Unload();
    bool IsLoaded() const { return m_pData != nullptr; }

    // Advisory counting: nothing here deletes the model.
    void AddRef() { ++m_uRefCount; }
    // One reference fewer; true while some remain. At 0 it stays 0.
    bool Release();
    uint32_t GetRefCount() const { return m_uRefCount; }

    std::string const& GetName() const { return m_sName; }
    uint32_t GetId() const { return m_uId; }
    // 0 when the whole file is in memory.
    uint32_t GetCacheSlotCount() const { return m_uSlotCount; }

    // Null (or zero counts) while nothing is loaded; indices out of range give null.
    ModelFileHeader const* GetHeader() const;
    uint32_t GetMaterialCount() const;
    Material* GetMaterial(uint32_t index);
    Material const* GetMaterial(uint32_t index) const;
    // The first material whose name hash matches, or null.
    Material* FindMaterial(uint32_t nameHash);
    uint32_t GetMeshCount() const;
    ModelMesh const* GetMesh(uint32_t index) const;
    ModelSubMesh const* GetSubMesh(ModelMesh const* mesh, uint32_t index) const;
    uint32_t GetSequenceCount() const;
    Sequence const* GetSequence(uint32_t index) const;
    // The first sequence with this id, or null.
    Sequence const* FindSequence(uint32_t id) const;
    KeyFrame const* GetSequenceKeyFrame(Sequence const* sequence, uint32_t index) const;
    uint32_t GetKeyFrameCount() const;
    KeyFrame const* GetKeyFrame(uint32_t index) const;
    // The mesh's data in the key frame; null when the mesh has none there.
    MeshRenderData const* GetMeshRenderData(KeyFrame const* keyFrame, uint32_t mesh) const;

    // Resolves an array reference (triangles, vertices, colours, texture coordinates)
    // of a loaded record: null for 0, and for a streamed array whose key frame is not
    // in the cache.
    template <class T>
    T const* FixupPointer(uint32_t reference) const
    {
        // Array offsets were checked for T's alignment when the file was loaded.
        return static_cast<T const*>(static_cast<void const*>(Resolve(reference)));
    }

    // The slot holding the block at fileOffset (true), else the highest-numbered free
    // slot (false; null when every slot is in use).
    bool FindFrame(uint32_t fileOffset, FileFrame*& slot);
    // Take and drop a cache reference to a key frame's data block; nothing when the
    // whole file is in memory.
    void LoadKeyFrame(KeyFrame const* keyFrame);
    void ReleaseKeyFrame(KeyFrame const* keyFrame);
    FileFrame const* GetSlot(uint32_t index) const;

private:
    uint8_t const* Resolve(uint32_t reference) const;
    template <class T>
    T const* At(uint32_t offset) const
    {
        // Offsets were checked for T's alignment when the file was loaded.
        return static_cast<T const*>(static_cast<void const*>(m_pData.get() + offset));
    }
    // Entry index of a checked table, or null past its end.
    template <class T>
    T const* Element(uint32_t table, uint32_t count, uint32_t index) const
    {
        return index < count ? At<T>(table) + index : nullptr;
    }
    uint32_t HeaderWord(uint32_t ModelFileHeader::*field) const;

    std::string m_sName;
    uint32_t m_uId;
    uint32_t m_uRefCount;
    uint32_t m_uSlotCount;
    uint32_t m_uStaticEnd; // header plus static part: what stays in memory when streaming
    std::unique_ptr<SCOPEDHVFILE> m_pFile; // open while key frames are streamed
    std::unique_ptr<uint8_t[]> m_pData;
    std::unique_ptr<uint8_t[]> m_pCache;
    std::vector<FileFrame> m_vSlots;
};

} // namespace hv

#endif
