#ifndef HV_SCENE3D_MODELINSTANCE_H
#define HV_SCENE3D_MODELINSTANCE_H

#include <cstdint>
#include <memory>

#include "engine/core/EventData.h"
#include "engine/core/EventSource.h"
#include "engine/core/FixedPoint.h"
#include "engine/core/NoCopy.h"
#include "engine/scene3d/Animation3D.h"
#include "engine/scene3d/FrameTupple.h"
#include "engine/scene3d/SequenceInstance.h"
#include "engine/scene3d/Transformable.h"
#include "engine/scene3d/Volume.h"

namespace hv {

class ModelFile;
struct Material;
struct MeshRenderData;
struct Sequence;

// One placed, animated copy of a loaded model file. It plays the file's sequences by
// id on its own millisecond time base, cross-fades from the previous sequence, and
// keeps for each of the two poses the key frames it lies between with their weight;
// the render functions blend them at draw time. It tells its listeners (the model
// renderer) when a sequence starts, when a cross-fade ends and when a material
// changes. The model file is neither owned nor counted: it must outlive the instance,
// which gives its key frames back to the model's cache when it goes.
class ModelInstance : public Animation3D,
                      public Transformable,
                      public EventSource<ModelInstance>,
                      public NoCopy
{
public:
    enum eEvent : uint32_t
    {
        eSequenceStarted = 0,
        eBlendFinished = 1,
        eMaterialChanged = 2,
    };

    // Events 0 and 1.
    struct SequenceEvent : EventData
    {
        Sequence const* m_pPrevious; // the sequence faded from; null when none
        Sequence const* m_pCurrent;
    };
    // Event 2.
    struct MaterialEvent : EventData
    {
        uint32_t m_uIndex;
        Material* m_pOld;
        Material* m_pNew;
    };

    explicit ModelInstance(ModelFile* model);
    ~ModelInstance() override;

    Transformable& GetTransformable() override { return *this; }
    Transformable const& GetTransformable() const override { return *this; }
    bool GetVisible() const override { return m_bVisible; }
    void SetVisible(bool visible) override { m_bVisible = visible; }
    bool GetCulled() const override { return m_bCulled; }
    void SetCulled(bool culled) override { m_bCulled = culled; }
    Volume const& GetBoundingVolume() const override { return m_BoundingBox; }
    Fixed GetBoundingRadius() const override { return m_fBoundingRadius; }

    ModelFile* GetModel() const { return m_pModel; }
    // The override at index, else the model's own record; null past the table.
    Material* GetMaterial(uint32_t index) const;
    // Sends event 2 unless the material is already the one in effect. Indices past
    // the table are refused with a diagnostic.
    void SetMaterialOverride(uint32_t index, Material* material);

    // Starts the first sequence with this id, fading from the current one over
    // blendTimeMs (0: at once). An unknown id stops the instance and leaves the pose.
    void Play(uint32_t id, uint32_t blendTimeMs);
    void Update(uint32_t dtMs);
    void Stop() { m_bPlaying = false; }
    void Resume() { m_bPlaying = true; }
    bool IsAnimEnded() const { return !m_bPlaying; }
    // Play copies the sequence's loop flag; the owner may change it afterwards.
    bool GetLoop() const { return m_bLoop; }
    void SetLoop(bool loop) { m_bLoop = loop; }

    // Every instance shows the nearer key frame and pose instead of blending.
    static void SetGlobalInterpolationEnabled(bool enabled) { sm_bDisableAllInterpolation = !enabled; }
    static bool IsGlobalInterpolationEnabled() { return !sm_bDisableAllInterpolation; }

    // The box of one mesh for the pose now shown, blended as the renderer blends.
    void GetMeshBoundingVolumeForCurrentPose(uint32_t mesh, Volume& out) const;

    FrameTupple const& GetCurrentPose() const { return m_CurrentPose; }
    FrameTupple const& GetBlendFromPose() const { return m_BlendFromPose; }
    // The weight of the blend-from pose: 0 shows the current pose alone.
    Fixed GetBlendWeight() const { return m_fBlendWeight; }
    SequenceInstance const& GetCurrentSequence() const { return m_Current; }
    SequenceInstance const& GetBlendFromSequence() const { return m_BlendFrom; }

    // How long key frame index of the sequence lasts, in whole milliseconds: its
    // frames at the sequence's rate, the last key frame taking what is left over.
    static uint32_t CalculateKeyFrameDuration(Sequence const* sequence, uint32_t index);

private:
    void UpdatePose();
    void UpdateSequenceInstance(SequenceInstance& si, FrameTupple& pose);
    void LoadKeyframes(Sequence const* sequence, FrameTupple& pose, uint32_t index);
    void ReleaseFrames(FrameTupple& pose);
    void CalculateBoundingVolume();
    void SendSequenceEvent(uint32_t id, Sequence const* previous, Sequence const* current);

    ModelFile* m_pModel;
    SequenceInstance m_BlendFrom;
    SequenceInstance m_Current;
    std::unique_ptr<Material*[]> m_apOverrides;
    uint32_t m_uMaterialCount;
    FrameTupple m_BlendFromPose;
    FrameTupple m_CurrentPose;
    Fixed m_fBlendWeight;
    Volume m_BoundingBox;
    Fixed m_fBoundingRadius;
    uint32_t m_uBlendStart;
    uint32_t m_uBlendEnd;
    bool m_bPlaying;
    bool m_bCulled;
    bool m_bVisible;
    bool m_bLoop;

    static bool sm_bDisableAllInterpolation;
};

// The frame data of one mesh in the pose's first (a) or second (b) key frame; null
// when that key frame is absent or holds nothing for the mesh.
MeshRenderData const* GetMeshRenderData(ModelFile const& model, FrameTupple const& pose, bool first, uint32_t mesh);

} // namespace hv

#endif
