// hv::ModelFile: files from the writer come back record for record, whole or with
// streamed key frames; the key-frame cache hands out and reuses its slots; damaged
// files are refused whole.
#include <cstring>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "device/Device.h"
#include "engine/core/HashString.h"
#include "engine/scene3d/ModelFile.h"
#include "engine/scene3d/NormalTable.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/content/ModelWriter.h"

namespace {

using content::ModelLayout;
using content::ModelDesc;
using hv::FileFrame;
using hv::KeyFrame;
using hv::MeshRenderData;
using hv::ModelFile;

// Writes model files under Root() and checks the readers' diagnostics.
class ModelFileTest : public DeviceTest
{
protected:
    // A failed write is reported here, so a later load failure cannot be confused with it.
    std::string Write(content::Bytes const& bytes, std::string const& name = "m.mmd")
    {
        std::string path = Root() + "/" + name;
        EXPECT_TRUE(content::WriteFile(path, bytes));
        return path;
    }

    // Both overloads default to m.mmd, so repeated writes in a loop replace one file at one path.
    std::string Write(ModelDesc const& desc, std::string const& name = "m.mmd")
    {
        return Write(content::ModelBytes(desc), name);
    }

    // Exactly one diagnostic, in the readers' shape, naming the file.
    ::testing::AssertionResult ToldOnce(std::string const& path)
    {
        // Passes only with exactly one debug line that begins with "ModelFile <path>: ". The rfind
        // at position 0 is a prefix test.
        std::vector<std::string> lines = device::DebugLines();
        if (lines.size() != 1)
            return ::testing::AssertionFailure() << lines.size() << " debug lines";
        if (lines[0].rfind("ModelFile " + path + ": ", 0) != 0)
            return ::testing::AssertionFailure() << "line: " << lines[0];
        return ::testing::AssertionSuccess();
    }
};

// The sample's first key frame is copied as a fourth one, with its first vertex's x set to 77 so
// it can be told apart. Sequence 0 then names all four key frames.
ModelDesc FourFrameModel()
{
    ModelDesc desc = content::SampleModel();
    desc.keyFrames.push_back(desc.keyFrames[0]);
    desc.keyFrames.back().meshes[0].vertices[0][0] = 77;
    desc.sequences[0].keyFrames = {0, 1, 2, 3};
    desc.streamable = true;
    return desc;
}

// Every record of the model against what the writer was given. Streamed key frames
// are taken into the cache while their arrays are read.
void ExpectMatches(ModelFile& model, ModelDesc const& desc)
{
    // A failing ASSERT here returns from this helper only; the calling test carries on.
    ASSERT_TRUE(model.IsLoaded());
    ASSERT_EQ(model.GetMaterialCount(), desc.materials.size());
    for (uint32_t i = 0; i < desc.materials.size(); ++i) {
        hv::Material const* m = model.GetMaterial(i);
        content::ModelMaterialDesc const& s = desc.materials[i];
        EXPECT_EQ(m->m_uId, s.id);
        EXPECT_EQ(m->m_uNameHash, hv::HashString(s.name));
        EXPECT_STREQ(m->m_acTexture, s.texture.c_str());
        EXPECT_EQ(m->m_afDiffuse[3].GetRaw(), s.diffuse[3]);
        EXPECT_EQ(m->m_afEmission[0].GetRaw(), s.emission[0]);
        EXPECT_EQ(m->m_fTexScaleV.GetRaw(), s.texScale[1]);
        EXPECT_EQ(m->m_uUseVertexColours, s.vertexColours);
        EXPECT_EQ(m->m_uLit, s.lit);
        EXPECT_EQ(m->m_uAlphaBlend, s.alphaBlend);
    }
    ASSERT_EQ(model.GetMeshCount(), desc.meshes.size());
    for (uint32_t i = 0; i < desc.meshes.size(); ++i) {
        hv::ModelMesh const* mesh = model.GetMesh(i);
        ASSERT_EQ(mesh->m_uSubMeshCount, desc.meshes[i].subMeshes.size());
        for (uint32_t s = 0; s < mesh->m_uSubMeshCount; ++s) {
            hv::ModelSubMesh const* sub = model.GetSubMesh(mesh, s);
            content::ModelSubMeshDesc const& want = desc.meshes[i].subMeshes[s];
            EXPECT_EQ(sub->m_uMaterial, want.material);
            ASSERT_EQ(sub->m_uTriangleCount, want.triangles.size());
            // The triangle word is a file offset; FixupPointer turns it into a pointer into the
            // loaded image.
            hv::ModelTriangle const* t = model.FixupPointer<hv::ModelTriangle>(sub->m_uTriangles);
            ASSERT_NE(t, nullptr);
            for (uint32_t k = 0; k < sub->m_uTriangleCount; ++k)
                for (int c = 0; c < 3; ++c) {
                    EXPECT_EQ(t[k].m_auVertex[c], want.triangles[k].vertex[c]);
                    EXPECT_EQ(t[k].m_auTexCoord[c], want.triangles[k].texCoord[c]);
                }
        }
    }
    ASSERT_EQ(model.GetSequenceCount(), desc.sequences.size());
    for (uint32_t i = 0; i < desc.sequences.size(); ++i) {
        hv::Sequence const* seq = model.GetSequence(i);
        content::ModelSequenceDesc const& want = desc.sequences[i];
        // Looking a sequence up by its name hash must give the very record found by index.
        EXPECT_EQ(model.FindSequence(hv::HashString(want.name)), seq);
        EXPECT_EQ(seq->m_fFrameRate.GetRaw(), want.frameRate);
        EXPECT_EQ(seq->m_uFramesPerKeyFrame, want.framesPerKeyFrame);
        EXPECT_EQ(seq->m_uLoop != 0, want.loop);
        ASSERT_EQ(seq->m_uKeyFrameCount, want.keyFrames.size());
        for (uint32_t k = 0; k < seq->m_uKeyFrameCount; ++k)
            EXPECT_EQ(model.GetSequenceKeyFrame(seq, k), model.GetKeyFrame(want.keyFrames[k]));
    }
    ASSERT_EQ(model.GetKeyFrameCount(), desc.keyFrames.size());
    for (uint32_t k = 0; k < desc.keyFrames.size(); ++k) {
        KeyFrame const* kf = model.GetKeyFrame(k);
        // A streamed frame's arrays resolve only while it is loaded into a slot.
        model.LoadKeyFrame(kf);
        for (uint32_t m = 0; m < desc.keyFrames[k].meshes.size(); ++m) {
            content::ModelFrameMeshDesc const& want = desc.keyFrames[k].meshes[m];
            MeshRenderData const* data = model.GetMeshRenderData(kf, m);
            if (!want.present) {
                // A mesh marked absent in a key frame has no frame record, and its lookup gives
                // null.
                EXPECT_EQ(data, nullptr);
                continue;
            }
            ASSERT_NE(data, nullptr);
            for (int a = 0; a < 3; ++a) {
                EXPECT_EQ(data->m_afScale[a].GetRaw(), want.scale[a]);
                EXPECT_EQ(data->m_afOffset[a].GetRaw(), want.offset[a]);
                EXPECT_EQ(data->m_afBoundsMax[a].GetRaw(), want.boundsMax[a]);
            }
            hv::Vertex const* v = model.FixupPointer<hv::Vertex>(data->m_uVertices);
            ASSERT_NE(v, nullptr) << "key frame " << k;
            for (uint32_t i = 0; i < want.vertices.size(); ++i)
                EXPECT_EQ(std::memcmp(&v[i], want.vertices[i].data(), 4), 0);
            uint8_t const* c = model.FixupPointer<uint8_t>(data->m_uColours);
            // An array resolves exactly when the writer was given entries for it; an absent
            // array's offset resolves to null.
            ASSERT_EQ(c == nullptr, want.colours.empty());
            for (uint32_t i = 0; i < want.colours.size(); ++i)
                EXPECT_EQ(std::memcmp(c + 4 * i, want.colours[i].data(), 4), 0);
            hv::Vector2 const* uv = model.FixupPointer<hv::Vector2>(data->m_uTexCoords);
            ASSERT_EQ(uv == nullptr, want.texCoords.empty());
            for (uint32_t i = 0; i < want.texCoords.size(); ++i) {
                EXPECT_EQ(uv[i].x.GetRaw(), want.texCoords[i][0]);
                EXPECT_EQ(uv[i].y.GetRaw(), want.texCoords[i][1]);
            }
        }
        // Releasing lets the next key frame take the slot. With one slot and three key frames, the
        // next load would otherwise find no free slot and nothing would resolve.
        model.ReleaseKeyFrame(kf);
    }
}

TEST_F(ModelFileTest, WrittenModelsComeBackRecordForRecord)
{
    ModelDesc sample = content::SampleModel();
    ModelDesc streamable = sample;
    streamable.streamable = true;
    ModelDesc sparse = sample; // a mesh with no data in one key frame, no colours
    sparse.materials[0].vertexColours = 0;
    sparse.meshes.push_back(sparse.meshes[0]);
    for (auto& kf : sparse.keyFrames) {
        kf.meshes[0].colours.clear();
        kf.meshes.push_back(kf.meshes[0]);
    }
    // The second key frame has no record for the added mesh.
    sparse.keyFrames[1].meshes[1].present = false;
    ModelDesc empty;

    // The slot count passed to the reader, and the slot count the model reports afterwards.
    struct Case {
        char const* what;
        ModelDesc desc;
        uint32_t slots;
        uint32_t slotsAfter;
    } const cases[] = {
        {"whole", sample, 0, 0},
        {"streamable file read whole", streamable, 0, 0},
        {"streamed through two slots", streamable, 2, 2},
        {"as many slots as key frames", streamable, 3, 0},
        {"sparse", sparse, 0, 0},
        {"sparse streamed", [&] { ModelDesc s = sparse; s.streamable = true; return s; }(), 1, 1},
        {"empty", empty, 0, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        ModelFile model(Write(c.desc), c.slots);
        EXPECT_EQ(model.GetCacheSlotCount(), c.slotsAfter);
        ExpectMatches(model, c.desc);
        // Every case writes m.mmd, so each id is the hash of that one path.
        EXPECT_EQ(model.GetId(), hv::HashString(Root() + "/m.mmd"));
    }
    // None of the cases printed a diagnostic.
    EXPECT_TRUE(device::DebugLines().empty());
}

TEST_F(ModelFileTest, AbsentReferencesStayNullAndPlainOnesPointIntoTheImage)
{
    ModelDesc desc = content::SampleModel();
    // Without vertex colours in the material or any frame, the colour word is written as 0.
    desc.materials[0].vertexColours = 0;
    for (auto& kf : desc.keyFrames)
        kf.meshes[0].colours.clear();
    ModelLayout layout;
    std::string path = Write(content::ModelBytes(desc, &layout));
    ModelFile model(path, 0);
    ASSERT_TRUE(model.IsLoaded());
    MeshRenderData const* data = model.GetMeshRenderData(model.GetKeyFrame(0), 0);
    EXPECT_EQ(data->m_uColours, 0u);
    EXPECT_EQ(model.FixupPointer<uint8_t>(data->m_uColours), nullptr);
    // The word stays the file offset; resolving it lands on the same bytes.
    EXPECT_EQ(data->m_uVertices, layout.vertices[0][0]);
    uint8_t const* header = reinterpret_cast<uint8_t const*>(model.GetHeader());
    EXPECT_EQ(model.FixupPointer<uint8_t>(data->m_uVertices), header + layout.vertices[0][0]);
    // FixupPointer gives the same address whether or not kMarkedReference is set in the word.
    EXPECT_EQ(model.FixupPointer<uint8_t>(data->m_uVertices | ModelFile::kMarkedReference),
              header + layout.vertices[0][0]);
    // Out-of-range indices give null.
    EXPECT_EQ(model.GetMaterial(1), nullptr);
    EXPECT_EQ(model.GetMesh(1), nullptr);
    EXPECT_EQ(model.GetKeyFrame(3), nullptr);
    EXPECT_EQ(model.GetSequenceKeyFrame(model.GetSequence(1), 1), nullptr);
    EXPECT_EQ(model.GetMeshRenderData(model.GetKeyFrame(0), 1), nullptr);
    EXPECT_EQ(model.FindSequence(hv::HashString("Nothing")), nullptr);
}

TEST_F(ModelFileTest, TheKeyFrameCacheHandsOutAndReusesSlots)
{
    ModelDesc desc = FourFrameModel();
    // Three slots for four streamed key frames; the constructor keeps the requested count.
    ModelFile model(Write(desc), 3);
    ASSERT_EQ(model.GetCacheSlotCount(), 3u);
    auto kf = [&](uint32_t k) { return model.GetKeyFrame(k); };
    auto vertices = [&](uint32_t k) {
        return model.FixupPointer<hv::Vertex>(model.GetMeshRenderData(kf(k), 0)->m_uVertices);
    };
    // Only the static part is in memory: no key frame's arrays resolve yet.
    for (uint32_t k = 0; k < 4; ++k)
        EXPECT_EQ(vertices(k), nullptr);

    // Loading the same key frame twice uses one slot and counts two references to it.
    model.LoadKeyFrame(kf(0));
    model.LoadKeyFrame(kf(0));
    ASSERT_NE(vertices(0), nullptr);
    FileFrame* slot = nullptr;
    ASSERT_TRUE(model.FindFrame(kf(0)->m_uData, slot));
    EXPECT_EQ(slot->m_uRefCount, 2u);
    EXPECT_EQ(slot, model.GetSlot(2)); // the highest free slot is taken first

    // {free, free, in use}, no match: the highest free slot, false.
    EXPECT_FALSE(model.FindFrame(kf(1)->m_uData, slot));
    EXPECT_EQ(slot, model.GetSlot(1));

    // These two loads fill slots 1 and 0, so every slot is in use.
    model.LoadKeyFrame(kf(1));
    model.LoadKeyFrame(kf(2));
    EXPECT_EQ(vertices(3), nullptr);
    model.LoadKeyFrame(kf(3)); // every slot in use: nothing
    EXPECT_EQ(vertices(3), nullptr);
    EXPECT_FALSE(model.FindFrame(kf(3)->m_uData, slot));
    // A miss with no free slot hands back null.
    EXPECT_EQ(slot, nullptr);

    // A released block stays cached, and is found again, until its slot is reused.
    model.ReleaseKeyFrame(kf(0));
    model.ReleaseKeyFrame(kf(0));
    EXPECT_NE(vertices(0), nullptr);
    EXPECT_TRUE(model.FindFrame(kf(0)->m_uData, slot));
    EXPECT_EQ(slot->m_uRefCount, 0u);
    // The only free slot is frame 0's, so frame 3 takes it and frame 0's arrays stop resolving.
    model.LoadKeyFrame(kf(3));
    EXPECT_EQ(vertices(0), nullptr);
    ASSERT_NE(vertices(3), nullptr);
    // 77 shows that the slot now holds frame 3's own data. Frame 1, still cached, keeps the
    // sample's 0.
    EXPECT_EQ(vertices(3)[0].x, 77);
    EXPECT_EQ(vertices(1)[0].x, 0);

    // Releasing more than was taken leaves the count at 0.
    model.ReleaseKeyFrame(kf(1));
    model.ReleaseKeyFrame(kf(1));
    ASSERT_TRUE(model.FindFrame(kf(1)->m_uData, slot));
    EXPECT_EQ(slot->m_uRefCount, 0u);
}

TEST_F(ModelFileTest, AWholeModelIgnoresTheCacheCalls)
{
    ModelFile model(Write(content::SampleModel()), 0);
    KeyFrame const* kf = model.GetKeyFrame(0);
    model.LoadKeyFrame(kf);
    model.ReleaseKeyFrame(kf);
    // A non-null sentinel, so the check below shows that FindFrame overwrote the slot with null.
    FileFrame* slot = reinterpret_cast<FileFrame*>(1);
    EXPECT_FALSE(model.FindFrame(kf->m_uData, slot));
    EXPECT_EQ(slot, nullptr);
    // A whole model has no slots.
    EXPECT_EQ(model.GetSlot(0), nullptr);
}

TEST_F(ModelFileTest, DamagedFilesAreRefusedWhole)
{
    using Damage = std::function<void(content::Bytes&, ModelLayout const&)>;
    using content::SetU32;
    struct Case {
        char const* what;
        Damage damage;
    } const cases[] = {
        {"header cut short", [](auto& b, auto&) { b.resize(40); }},
        {"static part past the end", [](auto& b, auto&) { SetU32(b, content::kModelStaticSize, b.size()); }},
        {"key-frame data start past the end",
         [](auto& b, auto&) { SetU32(b, content::kModelKeyFrameData, b.size() + 4); }},
        {"largest key frame understated",
         [](auto& b, auto& l) { SetU32(b, content::kModelLargestKeyFrame, l.largestKeyFrame - 4); }},
        {"material count past the static part", [](auto& b, auto&) { SetU32(b, content::kModelMaterialCount, 1000); }},
        {"mesh table misaligned", [](auto& b, auto& l) { SetU32(b, content::kModelMeshes, l.meshes + 2); }},
        {"mesh table inside the header", [](auto& b, auto&) { SetU32(b, content::kModelMeshes, 8); }},
        {"sequence table past the static part",
         [](auto& b, auto& l) { SetU32(b, content::kModelSequences, l.staticEnd - 30); }},
        {"texture name not terminated",
         [](auto& b, auto& l) { std::memset(&b[l.materials + 108], 'a', 32); }},
        {"submesh material out of range", [](auto& b, auto& l) { SetU32(b, l.subMeshTables[0] + 8, 1); }},
        {"submesh count past the static part", [](auto& b, auto& l) { SetU32(b, l.meshes + 44, 100000); }},
        {"triangles past the end", [](auto& b, auto& l) { SetU32(b, l.subMeshTables[0] + 4, b.size() - 4); }},
        {"vertex index past the arrays", [](auto& b, auto& l) { b[l.triangles[0][1] + 3] = 0xFF; }},
        {"texture coordinate index past the arrays", [](auto& b, auto& l) { b[l.triangles[0][0] + 9] = 0xFF; }},
        {"normal index past the table", [](auto& b, auto& l) { b[l.vertices[1][0] + 3] = 162; }},
        {"key-frame block past the end", [](auto& b, auto& l) { SetU32(b, l.keyFrames + 2 * 16 + 4, b.size() - 8); }},
        {"key-frame block inside the static part", [](auto& b, auto& l) { SetU32(b, l.keyFrames + 4, l.staticEnd - 8); }},
        {"key-frame blocks overlap", [](auto& b, auto& l) { SetU32(b, l.keyFrames + 16 + 4, l.blocks[0] + 4); }},
        {"per-mesh table past the end", [](auto& b, auto& l) { SetU32(b, l.keyFrames + 8, b.size() - 2); }},
        {"frame record past the end", [](auto& b, auto& l) { SetU32(b, l.meshTables[0], b.size() - 8); }},
        {"vertex array missing", [](auto& b, auto& l) { SetU32(b, l.frameData[0][0] + 48, 0); }},
        {"vertex array past the end", [](auto& b, auto& l) { SetU32(b, l.frameData[2][0] + 48, b.size() - 8); }},
        {"colours missing for a vertex-coloured material",
         [](auto& b, auto& l) { SetU32(b, l.frameData[1][0] + 52, 0); }},
        {"texture coordinates missing for a textured material",
         [](auto& b, auto& l) { SetU32(b, l.frameData[2][0] + 56, 0); }},
        {"texture coordinates misaligned",
         [](auto& b, auto& l) { SetU32(b, l.frameData[0][0] + 56, content::GetU32(b, l.frameData[0][0] + 56) + 1); }},
        {"frame rate zero", [](auto& b, auto& l) { SetU32(b, l.sequences + 36, 0); }},
        {"frame rate negative", [](auto& b, auto& l) { SetU32(b, l.sequences + 36, 0xFFFF0000u); }},
        {"no frames per key frame", [](auto& b, auto& l) { SetU32(b, l.sequences + 60 + 44, 0); }},
        {"33 frames per key frame", [](auto& b, auto& l) { SetU32(b, l.sequences + 44, 33); }},
        {"sequence without key frames", [](auto& b, auto& l) { SetU32(b, l.sequences + 48, 0); }},
        {"sequence key frames past the static part", [](auto& b, auto& l) { SetU32(b, l.sequences + 48, 100000); }},
        {"key-frame reference between records", [](auto& b, auto& l) { SetU32(b, l.keyFrameRefs[0], l.keyFrames + 4); }},
        {"key-frame reference past the table",
         [](auto& b, auto& l) { SetU32(b, l.keyFrameRefs[1], l.keyFrames + 3 * 16); }},
        {"file cut inside the last block", [](auto& b, auto&) { b.resize(b.size() - 4); }},
    };
    ModelLayout layout;
    content::Bytes const good = content::ModelBytes(content::SampleModel(), &layout);
    {
        ModelFile model(Write(good), 0);
        ASSERT_TRUE(model.IsLoaded()) << "the undamaged file must load";
    }
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh copy, so no two damages combine.
        content::Bytes bytes = good;
        c.damage(bytes, layout);
        device::ClearDebugLines();
        std::string path = Write(bytes);
        ModelFile model(path, 0);
        // A refused file keeps no header and no meshes, and reports exactly one diagnostic.
        EXPECT_FALSE(model.IsLoaded());
        EXPECT_EQ(model.GetHeader(), nullptr);
        EXPECT_EQ(model.GetMeshCount(), 0u);
        EXPECT_TRUE(ToldOnce(path));
    }
}

TEST_F(ModelFileTest, StreamedFilesKeepEachKeyFramesArraysInItsOwnBlock)
{
    ModelDesc desc = FourFrameModel();
    ModelLayout layout;
    content::Bytes const good = content::ModelBytes(desc, &layout);
    struct Case {
        char const* what;
        std::function<void(content::Bytes&)> damage;
        // Each case is read twice: streamed with two slots, then whole.
        bool loadsWhole; // the same bytes read with every key frame in memory
    } const cases[] = {
        {"vertices in another key frame's block",
         [&](content::Bytes& b) {
             uint32_t ref = content::GetU32(b, layout.frameData[0][0] + 48);
             // Moves frame 0's vertex reference by the distance between blocks 0 and 1, to the
             // same place in block 1. The whole read still accepts this; the streamed read does
             // not.
             content::SetU32(b, layout.frameData[0][0] + 48, ref + layout.blocks[1] - layout.blocks[0]);
         },
         true},
        {"normal index past the table in a block", [&](content::Bytes& b) { b[layout.vertices[3][0] + 7] = 200; },
         false},
        {"per-mesh table in a key-frame block",
         [&](content::Bytes& b) { content::SetU32(b, layout.keyFrames + 8, layout.blocks[0]); }, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        content::Bytes bytes = good;
        c.damage(bytes);
        std::string path = Write(bytes);
        device::ClearDebugLines();
        // Two slots make the model stream, which applies the per-block checks.
        ModelFile streamed(path, 2);
        EXPECT_FALSE(streamed.IsLoaded());
        EXPECT_TRUE(ToldOnce(path));
        ModelFile whole(path, 0);
        EXPECT_EQ(whole.IsLoaded(), c.loadsWhole);
    }
}

TEST_F(ModelFileTest, MissingFilesAreToldAndLeaveNoData)
{
    std::string path = Root() + "/none.mmd";
    ModelFile model(path, 0);
    EXPECT_FALSE(model.IsLoaded());
    EXPECT_TRUE(ToldOnce(path));
    // The name is kept even though the file could not be read.
    EXPECT_EQ(model.GetName(), path);
    // With no image loaded, any offset resolves to null.
    EXPECT_EQ(model.FixupPointer<uint8_t>(100), nullptr);
}

TEST_F(ModelFileTest, ReloadingReplacesTheModelAndCountsAreAdvisory)
{
    ModelDesc a = content::SampleModel();
    ModelDesc b = a;
    b.sequences.pop_back();
    std::string pathA = Write(a, "a.mmd");
    std::string pathB = Write(b, "b.mmd");
    ModelFile model(pathA, 0);
    EXPECT_EQ(model.GetSequenceCount(), 2u);
    // Loading a second file replaces the first: the sequence count falls from 2 to 1, and the id
    // follows the new path.
    EXPECT_TRUE(model.Load(pathB));
    EXPECT_EQ(model.GetSequenceCount(), 1u);
    EXPECT_EQ(model.GetId(), hv::HashString(pathB));
    // A failed reload leaves no model loaded; the earlier one is not kept.
    EXPECT_FALSE(model.Load(Root() + "/none.mmd"));
    EXPECT_FALSE(model.IsLoaded());

    // Release returns false once the count is already 0, and the count stays at 0.
    EXPECT_FALSE(model.Release()); // nothing to release: stays 0
    model.AddRef();
    model.AddRef();
    // With a count of 2, the first Release leaves 1 and returns true; the second reaches 0 and
    // returns false.
    EXPECT_TRUE(model.Release());
    EXPECT_FALSE(model.Release());
    EXPECT_EQ(model.GetRefCount(), 0u);
}

} // namespace
