// hv::ModelInstance: sequences advance key frame by key frame on the instance's own
// time, cross-fade from the previous sequence, tell their listeners, keep their
// bounds, and hold model key frames only while shown.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "device/Device.h"
#include "engine/core/HashString.h"
#include "engine/scene3d/Material.h"
#include "engine/scene3d/ModelFile.h"
#include "engine/scene3d/ModelInstance.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/content/ModelWriter.h"

namespace {

using hv::Fixed;
using hv::ModelInstance;

Fixed const kUnitFixed(1);

// Key frame k of the one mesh spans -(k + 1) to k + 1 along x and -1 to 1 along y
// and z, so each frame's box tells which frames a pose holds.
content::ModelDesc PacedModel(bool streamable = false)
{
    content::ModelDesc desc;
    content::ModelMaterialDesc skin;
    skin.id = 7;
    skin.name = "Skin";
    content::ModelMaterialDesc eyes;
    eyes.id = 8;
    eyes.name = "Eyes";
    desc.materials = {skin, eyes};
    desc.meshes.push_back(content::ModelMeshDesc{{content::ModelSubMeshDesc{0, {{{0, 1, 2}, {0, 0, 0}}}}}});
    for (int32_t k = 0; k < 5; ++k) {
        content::ModelFrameMeshDesc f;
        f.boundsMin[0] = -((k + 1) << 16);
        f.boundsMax[0] = (k + 1) << 16;
        f.boundsMin[1] = f.boundsMin[2] = -0x10000;
        f.boundsMax[1] = f.boundsMax[2] = 0x10000;
        f.vertices = {{{0, 0, 0, 5}}, {{255, 0, 0, 5}}, {{0, 255, 0, 5}}};
        desc.keyFrames.push_back(content::ModelKeyFrameDesc{{f}});
    }
    // At 10 frames a second a frame lasts 100 ms.
    desc.sequences = {
        {"Walk", 10 << 16, 1, {0, 1, 2, 3}, true},
        {"Run", 10 << 16, 1, {3, 2}, true},
        {"Once", 10 << 16, 1, {0, 1, 2, 3}, false},
        {"Still", 10 << 16, 1, {1}, false},
        {"Pairs", 10 << 16, 2, {0, 1, 2, 3, 4}, true},
    };
    desc.streamable = streamable;
    return desc;
}

uint32_t Id(char const* name)
{
    return hv::HashString(name);
}

// Every event an instance sends, as (id, previous sequence id, current sequence id).
struct Recorder : hv::EventListener<ModelInstance> {
    struct Seen {
        uint32_t id, previous, current;
        bool operator==(Seen const& o) const { return id == o.id && previous == o.previous && current == o.current; }
    };
    std::vector<Seen> seen;
    std::vector<ModelInstance::MaterialEvent> materials;

    void OnEventOccurred(ModelInstance*, hv::EventData const* data) override
    {
        if (data->m_uEventId == ModelInstance::eMaterialChanged) {
            materials.push_back(*static_cast<ModelInstance::MaterialEvent const*>(data));
            return;
        }
        auto const* e = static_cast<ModelInstance::SequenceEvent const*>(data);
        seen.push_back(Seen{data->m_uEventId, e->m_pPrevious != nullptr ? e->m_pPrevious->m_uId : 0u,
                            e->m_pCurrent != nullptr ? e->m_pCurrent->m_uId : 0u});
    }
};

class ModelInstanceTest : public DeviceTest
{
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        Load(PacedModel());
    }
    void TearDown() override
    {
        ModelInstance::SetGlobalInterpolationEnabled(true);
        DeviceTest::TearDown();
    }

    void Load(content::ModelDesc const& desc, uint32_t slots = 0)
    {
        std::string const path = Root() + "/paced.mmd";
        ASSERT_TRUE(content::WriteModel(path, desc));
        model.reset(new hv::ModelFile(path, slots));
        ASSERT_TRUE(model->IsLoaded());
    }

    // Index of a key frame in the model's table, -1 for none.
    int Frame(hv::KeyFrame const* k) const { return k == nullptr ? -1 : static_cast<int>(k - model->GetKeyFrame(0)); }

    std::unique_ptr<hv::ModelFile> model;
};

TEST_F(ModelInstanceTest, ANewInstanceHoldsNothing)
{
    ModelInstance instance(model.get());
    EXPECT_TRUE(instance.IsAnimEnded());
    EXPECT_TRUE(instance.GetVisible());
    EXPECT_FALSE(instance.GetCulled());
    EXPECT_EQ(instance.GetCurrentPose().m_pA, nullptr);
    EXPECT_EQ(instance.GetCurrentPose().m_fT, Fixed(-1));
    EXPECT_EQ(instance.GetBlendWeight(), Fixed(-1));
    EXPECT_EQ(instance.GetMaterial(1), model->GetMaterial(1));
    EXPECT_EQ(instance.GetMaterial(2), nullptr);
}

TEST_F(ModelInstanceTest, KeyFrameDurationsGiveTheLastKeyFrameWhatIsLeft)
{
    struct Case {
        uint32_t count, perKeyFrame, index;
        int32_t rate;
        uint32_t ms;
    } const cases[] = {
        {5, 2, 0, 15 << 16, 133}, // 2 frames at 15 a second
        {5, 2, 4, 10 << 16, 100}, // 5 mod 2 leaves one frame
        {4, 2, 3, 10 << 16, 200}, // nothing left over: a whole key frame
        {3, 1, 2, 0x8000, 2000},  // half a frame a second
        {1, 32, 0, 1000 << 16, 1},
    };
    for (Case const& c : cases) {
        hv::Sequence s{};
        s.m_uKeyFrameCount = c.count;
        s.m_uFramesPerKeyFrame = c.perKeyFrame;
        s.m_fFrameRate = Fixed::FromRaw(c.rate);
        EXPECT_EQ(ModelInstance::CalculateKeyFrameDuration(&s, c.index), c.ms) << c.count << "/" << c.perKeyFrame;
    }
}

TEST_F(ModelInstanceTest, APoseWalksItsKeyFramesWithTheirWeight)
{
    ModelInstance instance(model.get());
    instance.Play(Id("Walk"), 0);
    // Each row: the step, then the pose's key frames and the weight of the first.
    struct Step {
        uint32_t dt;
        int a, b;
        int32_t t;
    } const steps[] = {
        {0, 0, 1, 0x10000},   // start: frame 0 alone
        {50, 0, 1, 0x8000},   // middle
        {25, 0, 1, 0x4000},
        {25, 1, 2, 0x10000},  // end of the interval: the next key frame begins
        {100, 2, 3, 0x10000},
        {100, 3, 0, 0x10000}, // the last key frame leads back to the first
        {100, 0, 1, 0x10000}, // and the walk loops
    };
    for (Step const& s : steps) {
        if (s.dt != 0)
            instance.Update(s.dt);
        EXPECT_EQ(Frame(instance.GetCurrentPose().m_pA), s.a);
        EXPECT_EQ(Frame(instance.GetCurrentPose().m_pB), s.b);
        EXPECT_EQ(instance.GetCurrentPose().m_fT.GetRaw(), s.t);
        EXPECT_EQ(instance.GetBlendWeight(), Fixed(0));
    }
}

TEST_F(ModelInstanceTest, ALongUpdatePassesOneKeyFrameAndHoldsJustShortOfTheNext)
{
    ModelInstance instance(model.get());
    instance.Play(Id("Walk"), 0);
    instance.Update(350);
    EXPECT_EQ(instance.GetCurrentSequence().m_uKeyFrame, 1u);
    EXPECT_EQ(instance.GetCurrentSequence().m_uNow, 199u);
    EXPECT_EQ(instance.GetCurrentPose().m_fT.GetRaw(), 0x10000 - (99 << 16) / 100);
}

TEST_F(ModelInstanceTest, CrossFadeWeightsFallFromOneToZero)
{
    ModelInstance instance(model.get());
    Recorder events;
    instance.AddEventListener(&events);
    instance.Play(Id("Walk"), 0);
    instance.Update(50);
    instance.Play(Id("Run"), 200);
    // The walk goes on under the fade, from where it was; the run starts afresh.
    struct Step {
        uint32_t dt;
        int32_t weight;
        int fromA;
        int32_t fromT;
        int currentA;
    } const steps[] = {
        {0, 0x10000, 0, 0x8000, 3}, // start: the walk alone
        {50, 0xC000, 1, 0x10000, 3},
        {50, 0x8000, 1, 0x8000, 2}, // middle
        {75, 0x2000, 2, 0xC000, 2},
    };
    for (Step const& s : steps) {
        if (s.dt != 0)
            instance.Update(s.dt);
        EXPECT_EQ(instance.GetBlendWeight().GetRaw(), s.weight) << "after " << s.dt;
        EXPECT_EQ(Frame(instance.GetBlendFromPose().m_pA), s.fromA);
        EXPECT_EQ(instance.GetBlendFromPose().m_fT.GetRaw(), s.fromT);
        EXPECT_EQ(Frame(instance.GetCurrentPose().m_pA), s.currentA);
    }
    EXPECT_EQ(events.seen.size(), 3u);
    // End: the walk is dropped and its frames released.
    instance.Update(25);
    EXPECT_EQ(instance.GetBlendWeight(), Fixed(0));
    EXPECT_EQ(instance.GetBlendFromSequence().m_pSequence, nullptr);
    EXPECT_EQ(instance.GetBlendFromPose().m_pA, nullptr);
    EXPECT_EQ(instance.GetBlendFromPose().m_fT, Fixed(-1));
    std::vector<Recorder::Seen> const want = {
        {0, 0, Id("Walk")}, {1, 0, Id("Walk")}, {0, Id("Walk"), Id("Run")}, {1, Id("Walk"), Id("Run")}};
    EXPECT_EQ(events.seen, want);
    instance.Update(500);
    EXPECT_EQ(events.seen.size(), 4u);
    instance.RemoveEventListener(&events);
}

TEST_F(ModelInstanceTest, PlayingWithoutAnythingToFadeFromSendsOnlyTheStart)
{
    ModelInstance instance(model.get());
    Recorder events;
    instance.AddEventListener(&events);
    instance.Play(Id("Walk"), 500);
    EXPECT_EQ(instance.GetBlendWeight(), Fixed(0));
    for (int i = 0; i < 10; ++i)
        instance.Update(100);
    std::vector<Recorder::Seen> const want = {{0, 0, Id("Walk")}};
    EXPECT_EQ(events.seen, want);
    instance.RemoveEventListener(&events);
}

TEST_F(ModelInstanceTest, AnUnknownIdStopsTheInstanceAndKeepsThePose)
{
    ModelInstance instance(model.get());
    Recorder events;
    instance.Play(Id("Walk"), 0);
    instance.Update(150);
    instance.AddEventListener(&events);
    hv::FrameTupple const before = instance.GetCurrentPose();
    instance.Play(Id("Fly"), 100);
    EXPECT_TRUE(instance.IsAnimEnded());
    EXPECT_TRUE(events.seen.empty());
    EXPECT_EQ(instance.GetCurrentPose().m_pA, before.m_pA);
    EXPECT_EQ(instance.GetCurrentPose().m_fT, before.m_fT);
    instance.Update(100);
    EXPECT_EQ(instance.GetCurrentPose().m_fT, before.m_fT);
    instance.RemoveEventListener(&events);
}

TEST_F(ModelInstanceTest, ResumingAnInstanceThatNeverPlayedDoesNothing)
{
    ModelInstance instance(model.get());
    instance.Resume();
    instance.Update(100);
    EXPECT_TRUE(instance.IsAnimEnded());
    EXPECT_EQ(instance.GetCurrentPose().m_pA, nullptr);
}

TEST_F(ModelInstanceTest, OneShotSequencesStopOnTheirLastKeyFrame)
{
    ModelInstance once(model.get());
    once.Play(Id("Once"), 0);
    EXPECT_FALSE(once.GetLoop());
    for (int i = 0; i < 3; ++i)
        once.Update(100);
    EXPECT_FALSE(once.IsAnimEnded());
    once.Update(100); // finds the last key frame
    EXPECT_TRUE(once.IsAnimEnded());
    EXPECT_EQ(Frame(once.GetCurrentPose().m_pA), 3);

    // One key frame: both ends of the pose are it, and the first update stops it.
    ModelInstance still(model.get());
    still.Play(Id("Still"), 0);
    EXPECT_EQ(Frame(still.GetCurrentPose().m_pA), 1);
    EXPECT_EQ(Frame(still.GetCurrentPose().m_pB), 1);
    EXPECT_EQ(still.GetCurrentPose().m_fT, Fixed(0));
    still.Update(10);
    EXPECT_TRUE(still.IsAnimEnded());

    // The owner may make a one-shot loop.
    ModelInstance looped(model.get());
    looped.Play(Id("Once"), 0);
    looped.SetLoop(true);
    for (int i = 0; i < 5; ++i)
        looped.Update(100);
    EXPECT_FALSE(looped.IsAnimEnded());
    EXPECT_EQ(Frame(looped.GetCurrentPose().m_pA), 1);
}

TEST_F(ModelInstanceTest, MaterialOverridesAreToldOnlyWhenTheyChangeSomething)
{
    ModelInstance instance(model.get());
    Recorder events;
    instance.AddEventListener(&events);
    hv::Material other = *model->GetMaterial(0);
    instance.SetMaterialOverride(0, model->GetMaterial(0)); // already in effect
    EXPECT_TRUE(events.materials.empty());
    instance.SetMaterialOverride(0, &other);
    ASSERT_EQ(events.materials.size(), 1u);
    EXPECT_EQ(events.materials[0].m_uIndex, 0u);
    EXPECT_EQ(events.materials[0].m_pOld, model->GetMaterial(0));
    EXPECT_EQ(events.materials[0].m_pNew, &other);
    EXPECT_EQ(instance.GetMaterial(0), &other);
    instance.SetMaterialOverride(0, &other);
    EXPECT_EQ(events.materials.size(), 1u);
    device::ClearDebugLines();
    instance.SetMaterialOverride(5, &other); // past the table
    EXPECT_EQ(events.materials.size(), 1u);
    EXPECT_EQ(device::DebugLines().size(), 1u);
    instance.RemoveEventListener(&events);
}

TEST_F(ModelInstanceTest, WithoutInterpolationTheNearerFrameAndPoseAreShown)
{
    ModelInstance::SetGlobalInterpolationEnabled(false);
    ModelInstance instance(model.get());
    instance.Play(Id("Walk"), 0);
    instance.Update(40);
    EXPECT_EQ(instance.GetCurrentPose().m_fT, kUnitFixed);
    instance.Update(20); // 0.4 of frame 0 left
    EXPECT_EQ(instance.GetCurrentPose().m_fT, Fixed(0));
    instance.Play(Id("Run"), 100);
    instance.Update(40); // 0.6 of the walk left
    EXPECT_EQ(instance.GetBlendWeight(), kUnitFixed);
    instance.Update(20);
    EXPECT_EQ(instance.GetBlendWeight(), Fixed(0));
}

TEST_F(ModelInstanceTest, BoundsCoverEveryFrameThePosesHold)
{
    ModelInstance instance(model.get());
    instance.Play(Id("Walk"), 0); // frames 0 and 1
    EXPECT_EQ(instance.GetBoundingVolume().m_vMin, hv::Vector3(Fixed(-2), Fixed(-1), Fixed(-1)));
    EXPECT_EQ(instance.GetBoundingVolume().m_vMax, hv::Vector3(Fixed(2), Fixed(1), Fixed(1)));
    EXPECT_EQ(instance.GetBoundingRadius(), hv::sqrt(Fixed(6)));
    instance.Update(50);
    instance.Play(Id("Run"), 200); // frames 3 and 2 over the walk's 0 and 1
    EXPECT_EQ(instance.GetBoundingVolume().m_vMax.x, Fixed(4));

    // The box of the pose shown, half-way through the fade: the walk half-way
    // between frames 1 and 2 (x up to 2.5), the run at the start of frame 2 (3).
    instance.Update(100);
    ASSERT_EQ(instance.GetBlendWeight(), Fixed(0.5));
    hv::Volume shown;
    instance.GetMeshBoundingVolumeForCurrentPose(0, shown);
    EXPECT_EQ(shown.m_vMax.x, Fixed(2.75));
    EXPECT_EQ(shown.m_vMin.x, Fixed(-2.75));
    EXPECT_EQ(shown.m_vMin.y, Fixed(-1));

    ModelInstance idle(model.get());
    idle.GetMeshBoundingVolumeForCurrentPose(0, shown);
    EXPECT_EQ(shown.m_vMax, hv::Vector3());
}

TEST_F(ModelInstanceTest, APoseWithoutFrameDataHasTheEmptyBox)
{
    content::ModelDesc desc = PacedModel();
    for (auto& k : desc.keyFrames)
        k.meshes[0].present = false;
    Load(desc);
    ModelInstance instance(model.get());
    instance.Play(Id("Walk"), 0);
    EXPECT_EQ(instance.GetBoundingVolume().m_vMin, hv::Vector3(Fixed(9999), Fixed(9999), Fixed(9999)));
    EXPECT_EQ(instance.GetBoundingVolume().m_vMax, hv::Vector3(Fixed(-9999), Fixed(-9999), Fixed(-9999)));
    // sqrt(3 x 9999^2), not a wrapped sum.
    EXPECT_NEAR(instance.GetBoundingRadius().ToDouble(), 17318.8, 0.1);
}

TEST_F(ModelInstanceTest, HiddenInstancesKeepTimeButHoldNoKeyFrames)
{
    // One cache slot per pose end: a hidden instance must leave them to others.
    Load(PacedModel(true), 2);
    ModelInstance instance(model.get());
    instance.SetVisible(false);
    instance.Play(Id("Walk"), 0);
    EXPECT_EQ(instance.GetCurrentPose().m_pA, nullptr);
    instance.Update(150);
    EXPECT_EQ(instance.GetCurrentSequence().m_uKeyFrame, 1u);
    for (uint32_t s = 0; s < 2; ++s)
        EXPECT_EQ(model->GetSlot(s)->m_uRefCount, 0u);
    instance.SetVisible(true);
    instance.Update(10);
    EXPECT_EQ(Frame(instance.GetCurrentPose().m_pA), 1);
    EXPECT_EQ(model->GetSlot(0)->m_uRefCount + model->GetSlot(1)->m_uRefCount, 2u);
}

TEST_F(ModelInstanceTest, AnInstanceGoneLeavesTheKeyFrameCacheFree)
{
    Load(PacedModel(true), 2);
    {
        ModelInstance first(model.get());
        first.Play(Id("Walk"), 0);
        first.Update(150);
    }
    for (uint32_t s = 0; s < 2; ++s)
        EXPECT_EQ(model->GetSlot(s)->m_uRefCount, 0u);
    ModelInstance second(model.get());
    second.Play(Id("Run"), 0);
    hv::FrameTupple const& pose = second.GetCurrentPose();
    EXPECT_NE(model->FixupPointer<hv::Vertex>(model->GetMeshRenderData(pose.m_pA, 0)->m_uVertices), nullptr);
    EXPECT_NE(model->FixupPointer<hv::Vertex>(model->GetMeshRenderData(pose.m_pB, 0)->m_uVertices), nullptr);
}

} // namespace
