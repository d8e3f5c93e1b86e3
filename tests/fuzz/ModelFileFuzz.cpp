// Model files from arbitrary bytes. A refused file holds nothing; a loaded one can be
// walked record by record and every array it names read whole (a damaged reference
// shows as a sanitizer error); what it holds, written again by the writer, loads
// again to the same model.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/scene3d/ModelFile.h"
#include "tests/fuzz/FuzzDevice.h"
#include "tests/support/content/ModelWriter.h"

namespace {

// One more than the highest vertex and texture coordinate index any triangle of a mesh uses: how
// many entries each key frame's arrays for that mesh are read to. Indices 0, 4 and 2 give 5
// vertices.
struct Needs {
    uint32_t vertices = 0;
    uint32_t texCoords = 0;
};

// Everything the model holds, as the writer takes it (names are not recoverable from
// their hashes and are left empty).
content::ModelDesc Describe(hv::ModelFile& model)
{
    // Materials, meshes, key frames and sequences are walked in that order. The mesh pass must
    // come before the key frame pass, because it fills the needs that bound how far each frame's
    // arrays are read.
    content::ModelDesc desc;
    for (uint32_t i = 0; i < model.GetMaterialCount(); ++i) {
        hv::Material const* m = model.GetMaterial(i);
        content::ModelMaterialDesc s;
        s.id = m->m_uId;
        for (int c = 0; c < 4; ++c) {
            // Fixed values are carried as raw 16.16 so that a second write is bit for bit the
            // same.
            s.ambient[c] = m->m_afAmbient[c].GetRaw();
            s.diffuse[c] = m->m_afDiffuse[c].GetRaw();
            s.emission[c] = m->m_afEmission[c].GetRaw();
            s.specular[c] = m->m_afSpecular[c].GetRaw();
        }
        s.texture = m->m_acTexture;
        s.texTranslate[0] = m->m_fTexTranslateU.GetRaw();
        s.texTranslate[1] = m->m_fTexTranslateV.GetRaw();
        s.texRotation = m->m_fTexRotation.GetRaw();
        s.texScale[0] = m->m_fTexScaleU.GetRaw();
        s.texScale[1] = m->m_fTexScaleV.GetRaw();
        s.wrapS = m->m_uWrapS;
        s.wrapT = m->m_uWrapT;
        s.decal = m->m_uDecal;
        s.lit = m->m_uLit;
        s.vertexColours = m->m_uUseVertexColours;
        s.alphaBlend = m->m_uAlphaBlend;
        s.noDepthWrite = m->m_uNoDepthWrite;
        desc.materials.push_back(s);
    }
    std::vector<Needs> needs(model.GetMeshCount());
    for (uint32_t i = 0; i < model.GetMeshCount(); ++i) {
        hv::ModelMesh const* mesh = model.GetMesh(i);
        content::ModelMeshDesc ms;
        for (uint32_t s = 0; s < mesh->m_uSubMeshCount; ++s) {
            hv::ModelSubMesh const* sub = model.GetSubMesh(mesh, s);
            // Every submesh must name a material inside the table.
            FUZZ_CHECK(sub->m_uMaterial < model.GetMaterialCount());
            content::ModelSubMeshDesc ss;
            ss.material = sub->m_uMaterial;
            hv::ModelTriangle const* t = model.FixupPointer<hv::ModelTriangle>(sub->m_uTriangles);
            // A submesh may lack a triangle array only when it has no triangles.
            FUZZ_CHECK(sub->m_uTriangleCount == 0 || t != nullptr);
            for (uint32_t k = 0; k < sub->m_uTriangleCount; ++k) {
                content::ModelTriangleDesc ts;
                for (int c = 0; c < 3; ++c) {
                    ts.vertex[c] = t[k].m_auVertex[c];
                    ts.texCoord[c] = t[k].m_auTexCoord[c];
                    needs[i].vertices = std::max<uint32_t>(needs[i].vertices, ts.vertex[c] + 1u);
                    needs[i].texCoords = std::max<uint32_t>(needs[i].texCoords, ts.texCoord[c] + 1u);
                }
                ss.triangles.push_back(ts);
            }
            ms.subMeshes.push_back(ss);
        }
        desc.meshes.push_back(ms);
    }
    for (uint32_t k = 0; k < model.GetKeyFrameCount(); ++k) {
        hv::KeyFrame const* kf = model.GetKeyFrame(k);
        content::ModelKeyFrameDesc ks;
        // A key frame with no mesh table is described with no per-mesh data at all.
        if (kf->m_uMeshTable != 0) {
            for (uint32_t m = 0; m < model.GetMeshCount(); ++m) {
                content::ModelFrameMeshDesc f;
                hv::MeshRenderData const* d = model.GetMeshRenderData(kf, m);
                // A mesh may be missing from a frame, and the writer is told which meshes are.
                f.present = d != nullptr;
                if (d != nullptr) {
                    for (int a = 0; a < 3; ++a) {
                        f.scale[a] = d->m_afScale[a].GetRaw();
                        f.offset[a] = d->m_afOffset[a].GetRaw();
                        f.boundsMin[a] = d->m_afBoundsMin[a].GetRaw();
                        f.boundsMax[a] = d->m_afBoundsMax[a].GetRaw();
                    }
                    hv::Vertex const* v = model.FixupPointer<hv::Vertex>(d->m_uVertices);
                    uint8_t const* c = model.FixupPointer<uint8_t>(d->m_uColours);
                    hv::Vector2 const* uv = model.FixupPointer<hv::Vector2>(d->m_uTexCoords);
                    // The vertex array may be absent only when no triangle refers to a vertex.
                    FUZZ_CHECK(needs[m].vertices == 0 || v != nullptr);
                    for (uint32_t i = 0; i < needs[m].vertices; ++i) {
                        FUZZ_CHECK(v[i].m_uNormal < 162);
                        f.vertices.push_back({{v[i].x, v[i].y, v[i].z, v[i].m_uNormal}});
                        // Colours are four bytes per vertex and are optional.
                        if (c != nullptr)
                            f.colours.push_back({{c[4 * i], c[4 * i + 1], c[4 * i + 2], c[4 * i + 3]}});
                    }
                    // Texture coordinates are optional and are read only as far as the triangles
                    // use them.
                    for (uint32_t i = 0; uv != nullptr && i < needs[m].texCoords; ++i)
                        f.texCoords.push_back({{uv[i].x.GetRaw(), uv[i].y.GetRaw()}});
                }
                ks.meshes.push_back(f);
            }
        }
        desc.keyFrames.push_back(ks);
    }
    for (uint32_t i = 0; i < model.GetSequenceCount(); ++i) {
        hv::Sequence const* seq = model.GetSequence(i);
        content::ModelSequenceDesc ss;
        ss.frameRate = seq->m_fFrameRate.GetRaw();
        ss.framesPerKeyFrame = seq->m_uFramesPerKeyFrame;
        ss.loop = seq->m_uLoop != 0;
        for (uint32_t k = 0; k < seq->m_uKeyFrameCount; ++k) {
            hv::KeyFrame const* kf = model.GetSequenceKeyFrame(seq, k);
            FUZZ_CHECK(kf != nullptr);
            // Key frames are treated as one array, so a frame's index is its distance from the
            // first.
            ss.keyFrames.push_back(static_cast<uint32_t>(kf - model.GetKeyFrame(0)));
        }
        desc.sequences.push_back(ss);
    }
    return desc;
}

// A model that fails to load must show no header and report zero meshes and key frames.
void ExpectEmpty(hv::ModelFile const& model)
{
    FUZZ_CHECK(model.GetHeader() == nullptr);
    FUZZ_CHECK(model.GetMeshCount() == 0 && model.GetKeyFrameCount() == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    fuzz::FuzzDevice::Begin(); // quiet, and the debug lines of earlier inputs dropped
    std::string const& path = fuzz::WriteInput(data, size);

    // Streamed through one slot: every key frame taken in and out of the cache.
    {
        hv::ModelFile streamed(path, 1);
        if (!streamed.IsLoaded()) {
            ExpectEmpty(streamed);
        } else {
            // Each frame is loaded and released in turn, so every one passes through the single
            // slot.
            for (uint32_t k = 0; k < streamed.GetKeyFrameCount(); ++k) {
                streamed.LoadKeyFrame(streamed.GetKeyFrame(k));
                streamed.ReleaseKeyFrame(streamed.GetKeyFrame(k));
            }
        }
    }

    // The description is taken from the file opened with 0 as the second argument, not from the
    // streamed copy.
    hv::ModelFile model(path, 0);
    if (!model.IsLoaded()) {
        ExpectEmpty(model);
        return 0;
    }
    content::ModelDesc desc = Describe(model);
    content::Bytes bytes = content::ModelBytes(desc);
    // The writer's bytes are written through WriteInput and reopened from path, where they must
    // load.
    fuzz::WriteInput(bytes.data(), bytes.size());
    hv::ModelFile again(path, 0);
    FUZZ_CHECK(again.IsLoaded());
    content::Bytes rewritten = content::ModelBytes(Describe(again));
    // The comparison is between writer outputs, not with the input. Names are lost on the first
    // pass, so one round must reach a fixed point.
    FUZZ_CHECK(rewritten == bytes);
    return 0;
}
