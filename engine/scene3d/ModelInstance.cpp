/*
 * Runs one animated copy of a model. Play picks a sequence and, for a cross-fade, moves the
 * running sequence into the blend-from slot. Update advances both slots' millisecond clocks, and
 * UpdatePose steps each slot through its key frames, derives the in-interval weights and the
 * cross-fade weight, and swaps the key frames held from the model's cache. Each pose holds two key
 * frames, the current one and the next (wrapping to 0); LoadKeyframes acquires them, ReleaseFrames
 * gives them back, and any change of held frames rebuilds the bounding box and sphere. Listeners
 * hear of starts, ended fades and material overrides through NotifyListeners.
 */
#include "engine/scene3d/ModelInstance.h"

#include <algorithm>

#include "engine/core/GameHost.h"
#include "engine/platform/Debug_pf.h"
#include "engine/scene3d/KeyFrame.h"
#include "engine/scene3d/Material.h"
#include "engine/scene3d/MeshRenderData.h"
#include "engine/scene3d/ModelFile.h"
#include "engine/scene3d/Sequence.h"

namespace hv {

// Off by default, so every instance blends; shared by all instances and read in UpdatePose.
bool ModelInstance::sm_bDisableAllInterpolation = false;

namespace {

Fixed const kOne(1);
// 0.5 in 16.16, the point where Snap switches from one end to the other.
Fixed const kHalfUnit = Fixed::FromRaw(0x8000);
// -1.0 in 16.16, set as a pose weight or as the initial blend weight when there is no sequence to
// show.
Fixed const kNoWeight = Fixed::FromRaw(-0x10000);
// Marks the blend-from slot's key frame and times as empty after an instant Play.
uint32_t const kNone = 0xFFFFFFFFu;

// Play stamps the new sequence's start with the host clock; with no host the clock reads 0.
uint32_t HostNow()
{
    return GameHost::s_pGameHost != nullptr ? GameHost::s_pGameHost->currentTime : 0u;
}

// 1.0 - elapsed / span in 16.16, the weight of the first end of an interval. The
// 64-bit quotient equals the 16.16 division for spans below 32768 ms and stays
// meaningful beyond; an empty span gives the second end.
Fixed WeightOfStart(uint32_t elapsed, uint32_t span)
{
    // A zero-length key frame would divide by zero; weight 0 shows the second key frame alone.
    if (span == 0)
        return Fixed(0);
    // Example: 250 ms into a 1000 ms span gives part 16384 (0.25), so the result is 0x10000 -
    // 16384 = 49152, i.e. 0.75 for the first key frame.
    int64_t part = (static_cast<int64_t>(elapsed) << 16) / span;
    return Fixed::FromRaw(fixed_detail::ToSigned(static_cast<uint32_t>(0x10000 - part)));
}

// Without interpolation a weight snaps to the nearer end.
Fixed Snap(Fixed weight)
{
    // E.g. 0.75 becomes 1.0, while 0.25 and kNoWeight's -1.0 both become 0.
    return weight >= kHalfUnit ? kOne : Fixed(0);
}

// Grows the box on each axis to take in the mesh's bounds; an inverted start box (min above max)
// simply takes the first mesh's bounds.
void Widen(Volume& box, MeshRenderData const& data)
{
    Fixed* mins[3] = {&box.m_vMin.x, &box.m_vMin.y, &box.m_vMin.z};
    Fixed* maxs[3] = {&box.m_vMax.x, &box.m_vMax.y, &box.m_vMax.z};
    for (int i = 0; i < 3; ++i) {
        *mins[i] = std::min(*mins[i], data.m_afBoundsMin[i]);
        *maxs[i] = std::max(*maxs[i], data.m_afBoundsMax[i]);
    }
}

// floor(sqrt(n)) for any 64-bit n.
uint64_t FloorSqrt(uint64_t n)
{
    // Whatever estimate u64_sqrt returns, the two loops below step it down and then up to the
    // exact floor.
    uint64_t r = u64_sqrt(n);
    while (r > 0 && r * r > n)
        --r;
    while ((r + 1) * (r + 1) <= n)
        ++r;
    return r;
}

// Square of a 16.16 value as the engine rounds a product, kept in 64 bits.
int64_t Square(Fixed v)
{
    // The 64-bit product is shifted back by 16 so the result stays 16.16; e.g. 3.0 (raw 196608)
    // gives 9.0 (raw 589824).
    return (static_cast<int64_t>(v.GetRaw()) * v.GetRaw()) >> 16;
}

// a x t + b x (1.0 - t), each product rounded on its own.
Fixed Mix(Fixed a, Fixed b, Fixed t)
{
    // t is the first value's weight, as WeightOfStart gives it; e.g. a = 0, b = 2.0, t = 0.75
    // gives 0 + 0.5 = 0.5.
    return a * t + b * (kOne - t);
}

} // namespace

// A null model gets a material count of 0, which keeps GetMaterial from touching it; the blend
// weight stays kNoWeight until the first Play.
ModelInstance::ModelInstance(ModelFile* model)
    : m_pModel(model)
    , m_uMaterialCount(model != nullptr ? model->GetMaterialCount() : 0)
    , m_fBlendWeight(kNoWeight)
    , m_fBoundingRadius(0)
    , m_uBlendStart(0)
    , m_uBlendEnd(0)
    , m_bPlaying(false)
    , m_bCulled(false)
    , m_bVisible(true)
    , m_bLoop(false)
{
    // The trailing () zero-fills the table, so every slot starts with no override and GetMaterial
    // falls back to the model's own material.
    m_apOverrides.reset(new Material*[m_uMaterialCount]());
}

ModelInstance::~ModelInstance()
{
    // A streamed model's cache slots would stay taken by frames nobody shows.
    ReleaseFrames(m_CurrentPose);
    // ReleaseFrames clears the pointers, so frames already given back by Play are not released
    // twice.
    ReleaseFrames(m_BlendFromPose);
}

Material* ModelInstance::GetMaterial(uint32_t index) const
{
    // Also covers a null model, whose count is 0.
    if (index >= m_uMaterialCount)
        return nullptr;
    return m_apOverrides[index] != nullptr ? m_apOverrides[index] : m_pModel->GetMaterial(index);
}

void ModelInstance::SetMaterialOverride(uint32_t index, Material* material)
{
    if (index >= m_uMaterialCount) {
        AutomationPrintf("ModelInstance: material override %u of %u refused", index, m_uMaterialCount);
        return;
    }
    // Compared with the material in effect, not the stored override, so applying what is already
    // shown sends no event.
    Material* old = GetMaterial(index);
    if (old == material)
        return;
    m_apOverrides[index] = material;
    // Listeners such as the renderer rebind the instance's submeshes on this event id.
    MaterialEvent event;
    event.m_uEventId = eMaterialChanged;
    event.m_uValue = 0;
    event.m_uIndex = index;
    event.m_pOld = old;
    event.m_pNew = material;
    NotifyListeners(this, event);
}

void ModelInstance::SendSequenceEvent(uint32_t id, Sequence const* previous, Sequence const* current)
{
    SequenceEvent event;
    event.m_uEventId = id;
    event.m_uValue = 0;
    event.m_pPrevious = previous;
    event.m_pCurrent = current;
    NotifyListeners(this, event);
}

void ModelInstance::Play(uint32_t id, uint32_t blendTimeMs)
{
    // Read from the old clock before m_Current is restamped; m_BlendFrom is copied from m_Current
    // and keeps that clock, so the blend window and m_BlendFrom.m_uNow share one time base.
    m_uBlendStart = m_Current.m_uNow;
    m_uBlendEnd = m_uBlendStart + blendTimeMs;
    // An unknown id leaves the instance stopped with the blend window reset, but the held frames
    // and the pose stay as they were.
    m_bPlaying = false;
    Sequence const* sequence = m_pModel != nullptr ? m_pModel->FindSequence(id) : nullptr;
    if (sequence == nullptr)
        return;
    m_bPlaying = true;
    // The sequence's loop flag is only the starting value; SetLoop may replace it later.
    m_bLoop = sequence->m_uLoop != 0;

    // An instant change drops every held frame and empties the blend-from slot, so only the new
    // sequence gets loaded.
    if (blendTimeMs == 0) {
        ReleaseFrames(m_CurrentPose);
        ReleaseFrames(m_BlendFromPose);
        m_BlendFrom.m_pSequence = nullptr;
        m_BlendFrom.m_uKeyFrame = kNone;
        m_BlendFrom.m_uStart = kNone;
        m_BlendFrom.m_uEnd = kNone;
        m_fBlendWeight = Fixed(0);
    } else {
        // The current slot, with its clock and key frame, becomes the blend-from slot. Its old
        // frames are given back and UpdatePose loads them again, and the full weight 1.0 makes the
        // old pose show alone at the start.
        ReleaseFrames(m_BlendFromPose);
        m_BlendFrom = m_Current;
        m_fBlendWeight = kOne;
    }

    // The new sequence runs on the host clock from key frame 0, its first interval ending one
    // key-frame duration later.
    m_Current.m_uNow = HostNow();
    m_CurrentPose.m_fT = Fixed(0);
    m_Current.m_uKeyFrame = 0;
    m_Current.m_pSequence = sequence;
    m_Current.m_uStart = m_Current.m_uNow;
    m_Current.m_uEnd = m_Current.m_uNow + CalculateKeyFrameDuration(sequence, 0);

    // Weights are computed and the new frames loaded before listeners hear of the start, so they
    // see a ready pose.
    UpdatePose();

    SendSequenceEvent(eSequenceStarted, m_BlendFrom.m_pSequence, sequence);
    // With no fade there is nothing to finish later, so the end of the blend is announced at once.
    if (blendTimeMs == 0)
        SendSequenceEvent(eBlendFinished, nullptr, sequence);
}

void ModelInstance::Update(uint32_t dtMs)
{
    if (!m_bPlaying)
        return;
    Sequence const* sequence = m_Current.m_pSequence;
    // Resumed without ever having played: there is nothing to advance.
    if (sequence == nullptr || (!m_bLoop && m_Current.m_uKeyFrame + 1 == sequence->m_uKeyFrameCount)) {
        m_bPlaying = false;
        return;
    }
    // Both clocks advance by the same step, which keeps the blend-from slot's time comparable with
    // m_uBlendStart and m_uBlendEnd.
    m_Current.m_uNow += dtMs;
    m_BlendFrom.m_uNow += dtMs;
    UpdatePose();
}

void ModelInstance::UpdatePose()
{
    Sequence const* previous = m_BlendFrom.m_pSequence;
    bool finished = false;
    UpdateSequenceInstance(m_Current, m_CurrentPose);

    // Three cases: no fade, a fade still running, or a fade just over. A running fade's weight is
    // the share of the window still ahead, e.g. 50 ms into a 200 ms fade gives 1 - 50/200 = 0.75
    // for the old pose. An ended fade releases its frames, empties the slot and sends its event
    // last.
    if (m_BlendFrom.m_pSequence == nullptr) {
        m_BlendFromPose.m_fT = kNoWeight;
        m_fBlendWeight = Fixed(0);
    } else if (m_BlendFrom.m_uNow < m_uBlendEnd) {
        UpdateSequenceInstance(m_BlendFrom, m_BlendFromPose);
        m_fBlendWeight = WeightOfStart(m_BlendFrom.m_uNow - m_uBlendStart, m_uBlendEnd - m_uBlendStart);
    } else {
        ReleaseFrames(m_BlendFromPose);
        m_BlendFromPose.m_fT = kNoWeight;
        m_fBlendWeight = Fixed(0);
        m_BlendFrom.m_pSequence = nullptr;
        finished = true;
    }

    // Hidden and culled instances keep time but hold no key frames.
    if (!m_bCulled && m_bVisible) {
        LoadKeyframes(m_Current.m_pSequence, m_CurrentPose, m_Current.m_uKeyFrame);
        if (m_BlendFrom.m_pSequence != nullptr)
            LoadKeyframes(m_BlendFrom.m_pSequence, m_BlendFromPose, m_BlendFrom.m_uKeyFrame);
    }

    // Snapping comes after loading, so both frames of the interval stay held even though only one
    // shows. The blend weight snaps only while a fade runs.
    if (sm_bDisableAllInterpolation) {
        m_fBlendWeight = m_BlendFrom.m_pSequence != nullptr ? Snap(m_fBlendWeight) : Fixed(0);
        m_CurrentPose.m_fT = Snap(m_CurrentPose.m_fT);
        m_BlendFromPose.m_fT = Snap(m_BlendFromPose.m_fT);
    }

    // Sent last, once the current pose's weights are final.
    if (finished)
        SendSequenceEvent(eBlendFinished, previous, m_Current.m_pSequence);
}

void ModelInstance::UpdateSequenceInstance(SequenceInstance& si, FrameTupple& pose)
{
    Sequence const* sequence = si.m_pSequence;
    // A single key frame has no interval to move through, so the pose weight is left as it was.
    if (sequence == nullptr || sequence->m_uKeyFrameCount < 2)
        return;
    // One key frame at most per call; a long step is held just short of the next.
    if (si.m_uNow >= si.m_uEnd) {
        si.m_uStart = si.m_uEnd;
        // Past the last key frame the index wraps to 0; Update stops a non-looping sequence before
        // that happens.
        si.m_uKeyFrame = si.m_uKeyFrame + 1 >= sequence->m_uKeyFrameCount ? 0 : si.m_uKeyFrame + 1;
        si.m_uEnd += CalculateKeyFrameDuration(sequence, si.m_uKeyFrame);
        // Example: an interval 0–100 with now at 350 moves on one key frame to 100–200 (for a 100
        // ms duration); 200 <= 350, so now is held at 199, giving the first frame a weight of
        // 0.01.
        if (si.m_uEnd <= si.m_uNow)
            si.m_uNow = si.m_uEnd - 1;
    }
    pose.m_fT = WeightOfStart(si.m_uNow - si.m_uStart, si.m_uEnd - si.m_uStart);
}

uint32_t ModelInstance::CalculateKeyFrameDuration(Sequence const* sequence, uint32_t index)
{
    // Zero frames per key frame gives 0 ms, which WeightOfStart treats as an empty span.
    if (sequence == nullptr || sequence->m_uFramesPerKeyFrame == 0)
        return 0;
    uint32_t frames = sequence->m_uFramesPerKeyFrame;
    // For the last key frame the count becomes m_uKeyFrameCount modulo frames per key frame,
    // unless that is 0; e.g. 10 key frames at 4 frames each give 2 for index 9 and 4 elsewhere.
    if (index + 1 == sequence->m_uKeyFrameCount) {
        uint32_t rest = sequence->m_uKeyFrameCount % frames;
        if (rest != 0)
            frames = rest;
    }
    // E.g. 4 frames at 30 per second: 4000 / 30 ≈ 133.3, turned into whole milliseconds. A result
    // at or below 0 gives 0.
    Fixed duration = Fixed(static_cast<int32_t>(frames * 1000u)) / sequence->m_fFrameRate;
    return duration > Fixed(0) ? static_cast<uint32_t>(duration.ToInt()) : 0u;
}

void ModelInstance::LoadKeyframes(Sequence const* sequence, FrameTupple& pose, uint32_t index)
{
    if (sequence == nullptr || m_pModel == nullptr)
        return;
    uint32_t const count = sequence->m_uKeyFrameCount;
    KeyFrame const* a = m_pModel->GetSequenceKeyFrame(sequence, index);
    // The second frame is the following key frame, wrapping to 0 after the last, the same step
    // UpdateSequenceInstance takes.
    KeyFrame const* b = m_pModel->GetSequenceKeyFrame(sequence, index + 1 >= count ? 0 : index + 1);
    bool changed = false;
    // Pointers are compared, so an unchanged frame keeps its cache slot; a changed one is given
    // back before the new one is loaded.
    if (pose.m_pA != a) {
        m_pModel->ReleaseKeyFrame(pose.m_pA);
        pose.m_pA = a;
        m_pModel->LoadKeyFrame(a);
        changed = true;
    }
    if (pose.m_pB != b) {
        m_pModel->ReleaseKeyFrame(pose.m_pB);
        pose.m_pB = b;
        m_pModel->LoadKeyFrame(b);
        changed = true;
    }
    // The bounds depend only on the four held frames, so they are rebuilt only when one of them
    // changed.
    if (changed)
        CalculateBoundingVolume();
}

// Pointers are cleared after release, so a later call on the same pose releases nothing.
void ModelInstance::ReleaseFrames(FrameTupple& pose)
{
    if (m_pModel == nullptr)
        return;
    if (pose.m_pA != nullptr) {
        m_pModel->ReleaseKeyFrame(pose.m_pA);
        pose.m_pA = nullptr;
    }
    if (pose.m_pB != nullptr) {
        m_pModel->ReleaseKeyFrame(pose.m_pB);
        pose.m_pB = nullptr;
    }
}

void ModelInstance::CalculateBoundingVolume()
{
    // Starting from an inverted box (min 9999, max -9999) lets Widen take the first data as it is;
    // if no frame has data for any mesh, the box stays inverted.
    Fixed const far(9999);
    m_BoundingBox.m_vMin = Vector3(far, far, far);
    m_BoundingBox.m_vMax = Vector3(-far, -far, -far);
    KeyFrame const* frames[4] = {m_CurrentPose.m_pA, m_CurrentPose.m_pB, m_BlendFromPose.m_pA,
                                 m_BlendFromPose.m_pB};
    // All four held frames of both poses count, so the box covers every pose that may be drawn
    // before the frames change again.
    for (uint32_t mesh = 0; mesh < m_pModel->GetMeshCount(); ++mesh) {
        for (KeyFrame const* frame : frames) {
            MeshRenderData const* data = m_pModel->GetMeshRenderData(frame, mesh);
            if (data != nullptr)
                Widen(m_BoundingBox, *data);
        }
    }
    // A sphere about the origin holding the box; summed in 64 bits, so even the
    // empty box's far corners give a radius and not a wrapped one.
    int64_t sum = 0;
    Fixed const mins[3] = {m_BoundingBox.m_vMin.x, m_BoundingBox.m_vMin.y, m_BoundingBox.m_vMin.z};
    Fixed const maxs[3] = {m_BoundingBox.m_vMax.x, m_BoundingBox.m_vMax.y, m_BoundingBox.m_vMax.z};
    for (int i = 0; i < 3; ++i)
        sum += Square(std::max(mins[i].Abs(), maxs[i].Abs()));
    // sum is 16.16, and shifting it 16 more makes its root 16.16 again. E.g. extents 3, 4, 0 give
    // sum 25.0; the root of 25 << 32 is 5 << 16, i.e. 5.0. The result is capped at the largest
    // positive 16.16 value.
    uint64_t root = FloorSqrt(static_cast<uint64_t>(sum) << 16);
    m_fBoundingRadius = Fixed::FromRaw(static_cast<int32_t>(std::min<uint64_t>(root, 0x7FFFFFFFu)));
}

void ModelInstance::GetMeshBoundingVolumeForCurrentPose(uint32_t mesh, Volume& out) const
{
    // A default Volume is the answer when neither pose has data for the mesh.
    out = Volume();
    if (m_pModel == nullptr)
        return;
    MeshRenderData const* a1 = GetMeshRenderData(*m_pModel, m_BlendFromPose, true, mesh);
    MeshRenderData const* b1 = GetMeshRenderData(*m_pModel, m_BlendFromPose, false, mesh);
    MeshRenderData const* a2 = GetMeshRenderData(*m_pModel, m_CurrentPose, true, mesh);
    MeshRenderData const* b2 = GetMeshRenderData(*m_pModel, m_CurrentPose, false, mesh);
    if (a1 == nullptr && a2 == nullptr)
        return;
    // A missing second frame makes that pose hold its first frame.
    if (b2 == nullptr)
        b2 = a2;
    if (b1 == nullptr)
        b1 = a1;
    if (a1 == nullptr) {
        a1 = a2;
        b1 = b2;
    }
    // With no current-pose data the blend-from pose stands in for it.
    if (a2 == nullptr) {
        a2 = a1;
        b2 = b1;
    }
    // Each pose first mixes its two frames by its own weight, then the two poses are mixed by the
    // blend weight, which belongs to the blend-from pose.
    Fixed const t1 = m_BlendFromPose.m_fT;
    Fixed const t2 = m_CurrentPose.m_fT;
    Fixed const w = m_fBlendWeight;
    Fixed* outs[6] = {&out.m_vMin.x, &out.m_vMin.y, &out.m_vMin.z, &out.m_vMax.x, &out.m_vMax.y, &out.m_vMax.z};
    for (int i = 0; i < 6; ++i) {
        auto value = [i](MeshRenderData const* d) { return i < 3 ? d->m_afBoundsMin[i] : d->m_afBoundsMax[i - 3]; };
        Fixed p1 = Mix(value(a1), value(b1), t1);
        Fixed p2 = Mix(value(a2), value(b2), t2);
        *outs[i] = p2 * (kOne - w) + p1 * w;
    }
}

// Chooses the pose's first or second key frame; an absent frame yields null without asking the
// model.
MeshRenderData const* GetMeshRenderData(ModelFile const& model, FrameTupple const& pose, bool first, uint32_t mesh)
{
    KeyFrame const* frame = first ? pose.m_pA : pose.m_pB;
    return frame != nullptr ? model.GetMeshRenderData(frame, mesh) : nullptr;
}

} // namespace hv
