#ifndef TESTS_ENGINE_SCENE3D_MESHDRAWFIXTURE_H
#define TESTS_ENGINE_SCENE3D_MESHDRAWFIXTURE_H

// Helpers of the render-function tests: small models written and loaded, the runs of
// the triangle stream caught by its observer (vertex count and bytes), the functions
// of every mask, and a 64-bit hash of what was drawn.
#include <GLES/gl.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/PathRegistry.h"
#include "engine/scene3d/GpuRenderFunction.h"
#include "engine/scene3d/Material.h"
#include "engine/scene3d/MaterialInstance.h"
#include "engine/scene3d/ModelFile.h"
#include "engine/scene3d/ModelInstance.h"
#include "engine/scene3d/RenderFunctionRegistry.h"
#include "engine/scene3d/TriangleStream.h"
#include "tests/engine/scene3d/Scene3dDisplayTest.h"
#include "tests/support/content/ModelWriter.h"

namespace meshdraw {

// One glDrawArrays of the stream: its vertex count and the bytes it drew.
struct Run {
    uint32_t vertices;
    std::vector<uint8_t> bytes;
};

struct RunLog {
    uint32_t stride = 0; // bytes per vertex of the function drawing now
    bool swallow = false;
    std::vector<Run> runs;

    std::vector<uint32_t> Counts() const
    {
        std::vector<uint32_t> counts;
        for (Run const& r : runs)
            counts.push_back(r.vertices);
        return counts;
    }
    // Every run's bytes one after the other.
    std::vector<uint8_t> Bytes() const
    {
        std::vector<uint8_t> all;
        for (Run const& r : runs)
            all.insert(all.end(), r.bytes.begin(), r.bytes.end());
        return all;
    }
};

inline bool ObserveRun(uint8_t const* buffer, uint32_t vertexCount, void* context)
{
    RunLog& log = *static_cast<RunLog*>(context);
    log.runs.push_back(Run{vertexCount, std::vector<uint8_t>(buffer, buffer + vertexCount * log.stride)});
    return log.swallow;
}

// FNV-1a over the runs: counts and bytes.
inline uint64_t Hash(RunLog const& log)
{
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint8_t b) {
        h ^= b;
        h *= 1099511628211ull;
    };
    for (Run const& r : log.runs) {
        for (int i = 0; i < 4; ++i)
            mix(static_cast<uint8_t>(r.vertices >> (8 * i)));
        for (uint8_t b : r.bytes)
            mix(b);
    }
    return h;
}

inline int32_t Word(std::vector<uint8_t> const& bytes, size_t at)
{
    int32_t w = 0;
    std::memcpy(&w, bytes.data() + at, 4);
    return w;
}

inline GLint ModelViewDepth()
{
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    return depth;
}

// A material record with the flags of a mask.
inline content::ModelMaterialDesc MaskMaterial(uint32_t id, uint32_t mask, std::string const& texture = "")
{
    content::ModelMaterialDesc m;
    m.id = id;
    m.name = "Mask" + std::to_string(mask) + "_" + std::to_string(id);
    if ((mask & hv::RenderFunction::eTexture) != 0)
        m.texture = texture.empty() ? std::string("Checker") : texture;
    m.alphaBlend = (mask & hv::RenderFunction::eBlend) != 0 ? 1 : 0;
    m.decal = (mask & hv::RenderFunction::eDecal) != 0 ? 1 : 0;
    m.lit = (mask & hv::RenderFunction::eNormals) != 0 ? 1 : 0;
    m.vertexColours = (mask & hv::RenderFunction::eColours) != 0 ? 1 : 0;
    return m;
}

// One mesh of one submesh with these triangles, one key frame per frame given.
inline content::ModelDesc OneSubMesh(std::vector<content::ModelTriangleDesc> const& triangles,
                                     std::vector<content::ModelFrameMeshDesc> const& frames, uint32_t mask = 31)
{
    content::ModelDesc desc;
    desc.materials.push_back(MaskMaterial(1, mask));
    desc.meshes.push_back(content::ModelMeshDesc{{content::ModelSubMeshDesc{0, triangles}}});
    for (auto const& f : frames)
        desc.keyFrames.push_back(content::ModelKeyFrameDesc{{f}});
    desc.sequences.push_back(content::ModelSequenceDesc{"All", 10 << 16, 1, {0}, true});
    return desc;
}

// n triangles over vertices 0, 1, 2 and texture coordinates 0, 1, 2.
inline std::vector<content::ModelTriangleDesc> Triangles(uint32_t n)
{
    return std::vector<content::ModelTriangleDesc>(n, content::ModelTriangleDesc{{0, 1, 2}, {0, 1, 2}});
}

// A frame of count vertices (bytes i, 2i, 3i; normal i), colours and texture
// coordinates of their own.
inline content::ModelFrameMeshDesc PlainFrame(uint32_t count, bool colours = true, bool texCoords = true)
{
    content::ModelFrameMeshDesc f;
    for (uint32_t i = 0; i < count; ++i) {
        f.vertices.push_back({{uint8_t(i), uint8_t(2 * i), uint8_t(3 * i), uint8_t(i % 162)}});
        if (colours)
            f.colours.push_back({{uint8_t(10 * i), uint8_t(20 * i), uint8_t(30 * i), 255}});
        if (texCoords)
            f.texCoords.push_back({{int32_t(i) << 12, int32_t(i) << 13}});
    }
    return f;
}

// Calls fn(std::integral_constant<uint32_t, MASK>) for every mask.
template <class Fn, uint32_t... M>
void ForEachMaskImpl(Fn&& fn, std::integer_sequence<uint32_t, M...>)
{
    (fn(std::integral_constant<uint32_t, M>()), ...);
}
template <class Fn>
void ForEachMask(Fn&& fn)
{
    ForEachMaskImpl(fn, std::make_integer_sequence<uint32_t, 32>());
}

class MeshDrawTest : public Scene3dDisplayTest
{
protected:
    static constexpr uint32_t kBufferSize = 4096;

    void SetUp() override
    {
        Scene3dDisplayTest::SetUp();
        hv::PathRegistry::Create();
        hv::TriangleStream::SetRunObserver(&ObserveRun, &log);
        buffer.assign(kBufferSize, 0xEE);
        // A plain textured material for batches whose state does not matter.
        plainMaterial = hv::Material();
        plainMaterial.m_uId = 999;
        std::strcpy(plainMaterial.m_acTexture, "None");
        plainMaterial.m_fTexScaleU = plainMaterial.m_fTexScaleV = hv::Fixed(1);
        for (hv::Fixed& c : plainMaterial.m_afDiffuse)
            c = hv::Fixed(1);
        plainBatch.reset(new hv::MaterialInstance());
        plainBatch->AddMaterial(&plainMaterial);
    }
    void TearDown() override
    {
        hv::TriangleStream::SetRunObserver(nullptr, nullptr);
        instances.clear();
        models.clear();
        plainBatch.reset();
        hv::PathRegistry::Destroy();
        Scene3dDisplayTest::TearDown();
    }

    hv::ModelFile* Load(content::ModelDesc const& desc, uint32_t slots = 0)
    {
        std::string const path = Root() + "/model" + std::to_string(models.size()) + ".mmd";
        EXPECT_TRUE(content::WriteModel(path, desc));
        return LoadPath(path, slots);
    }
    hv::ModelFile* LoadBytes(content::Bytes const& bytes)
    {
        std::string const path = Root() + "/model" + std::to_string(models.size()) + ".mmd";
        EXPECT_TRUE(content::WriteFile(path, bytes));
        return LoadPath(path, 0);
    }
    hv::ModelFile* LoadPath(std::string const& path, uint32_t slots)
    {
        models.emplace_back(new hv::ModelFile(path, slots));
        EXPECT_TRUE(models.back()->IsLoaded());
        return models.back().get();
    }
    hv::ModelInstance* Instance(hv::ModelFile* model)
    {
        instances.emplace_back(new hv::ModelInstance(model));
        return instances.back().get();
    }
    static hv::MeshRenderData const* FrameOf(hv::ModelFile const& model, uint32_t key, uint32_t mesh = 0)
    {
        return model.GetMeshRenderData(model.GetKeyFrame(key), mesh);
    }
    static hv::ModelSubMesh const* SubMeshOf(hv::ModelFile const& model, uint32_t mesh = 0, uint32_t sub = 0)
    {
        return model.GetSubMesh(model.GetMesh(mesh), sub);
    }

    // A batch of the mask's function around draw(function); the runs land in log. A
    // null material draws with the plain one.
    template <class Draw>
    void Batch(hv::RenderFunction& function, hv::MaterialInstance* material, Draw&& draw)
    {
        log.stride = hv::RenderFunction::GetStride(MaskOf(function));
        function.Begin(material != nullptr ? material : plainBatch.get(), buffer.data(), kBufferSize);
        draw(function);
        function.End();
    }
    static uint32_t MaskOf(hv::RenderFunction const& function)
    {
        uint32_t mask = 0;
        ForEachMask([&](auto m) {
            if (dynamic_cast<hv::GpuRenderFunctionOfMask<decltype(m)::value> const*>(&function) != nullptr)
                mask = decltype(m)::value;
        });
        return mask;
    }

    RunLog log;
    std::vector<uint8_t> buffer;
    hv::Material plainMaterial;
    std::unique_ptr<hv::MaterialInstance> plainBatch;
    std::vector<std::unique_ptr<hv::ModelFile>> models;
    std::vector<std::unique_ptr<hv::ModelInstance>> instances;
};

} // namespace meshdraw

#endif
