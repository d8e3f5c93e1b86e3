/*
 * A test render function, with a registration guard that installs it for every mask. Counts lives
 * in one static shared by all instances, so tests read what was made, batched and drawn after
 * rendering. The renderer calls Begin with a material batch and a lent buffer, then any number of
 * Draw calls, then End. Model draws transform compressed vertices, write each triangle into a slot
 * from the TriangleStream and flush. Tile draws point GL at the tile's own vertices and then point
 * it back at the stream buffer. The interpolating overloads pick one key frame and one pose and
 * reuse the single-frame draw.
 */
#ifndef TESTS_ENGINE_SCENE3D_TEXTUREDMESHFUNCTION_H
#define TESTS_ENGINE_SCENE3D_TEXTUREDMESHFUNCTION_H

// A plain render function for the renderer's tests: it draws the nearer key frame
// of the nearer pose with positions and texture coordinates (any other feature of
// its mask gets a neutral value), streams model triangles through the lent buffer,
// draws tile submeshes in place, and counts what it is asked to do.
#include <GLES/gl.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/scene3d/MaterialInstance.h"
#include "engine/scene3d/MeshRenderData.h"
#include "engine/scene3d/ModelFile.h"
#include "engine/scene3d/ModelInstance.h"
#include "engine/scene3d/RenderFunction.h"
#include "engine/scene3d/RenderFunctionRegistry.h"
#include "engine/scene3d/TileSubMesh.h"
#include "engine/scene3d/TriangleStream.h"

class TexturedMeshFunction : public hv::RenderFunction
{
public:
    // Shared totals for every instance; batchIds lets tests check the order in which batches ran.
    struct Counts {
        int made = 0, destroyed = 0, begins = 0, ends = 0, modelDraws = 0, tileDraws = 0, triangles = 0, runs = 0;
        std::vector<uint32_t> batchIds; // the material id of each Begin, in order
    };
    // One Counts for the whole process, reset by TexturedMeshRegistration.
    static Counts& Seen()
    {
        static Counts counts;
        return counts;
    }

    // mask selects the vertex features, stride is the bytes per vertex, and triangleSize is the
    // slot size handed to the stream.
    TexturedMeshFunction(uint32_t mask, uint32_t stride, uint32_t triangleSize)
        : m_uMask(mask), m_uStride(stride), m_uTriangleSize(triangleSize)
    {
        ++Seen().made;
    }
    ~TexturedMeshFunction() override { ++Seen().destroyed; }

    static std::unique_ptr<hv::RenderFunction> Make(uint32_t mask, uint32_t stride, uint32_t triangleSize)
    {
        return std::unique_ptr<hv::RenderFunction>(new TexturedMeshFunction(mask, stride, triangleSize));
    }

    // Starts the stream on the lent buffer and aims the GL arrays at its start. The texture is
    // bound and its coordinate array enabled only when the mask has eTexture.
    void Begin(hv::MaterialInstance* batch, uint8_t* buffer, uint32_t bufferSize) override
    {
        ++Seen().begins;
        Seen().batchIds.push_back(batch->GetCurrentMaterial()->m_uId);
        m_stream.Begin(buffer, bufferSize, m_uTriangleSize);
        glEnableClientState(GL_VERTEX_ARRAY);
        if (Textured()) {
            batch->GetTexture().Bind();
            glEnable(GL_TEXTURE_2D);
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        } else {
            glDisable(GL_TEXTURE_2D);
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
        Point(buffer);
        batch->Apply();
    }

    void End() override
    {
        ++Seen().ends;
        // The run count is treated as running across batches, so this batch's runs are its rise
        // since the last End: 7 then 10 adds 3.
        Seen().runs += static_cast<int>(m_stream.GetRunCount() - m_uRunsBefore);
        m_uRunsBefore = m_stream.GetRunCount();
        m_stream.End();
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisable(GL_TEXTURE_2D);
    }

    void Draw(hv::ModelInstance const* instance, hv::ModelSubMesh const* subMesh, hv::MeshRenderData const* a) override
    {
        ++Seen().modelDraws;
        hv::ModelFile const& model = *instance->GetModel();
        // FixupPointer turns the file's stored offsets into pointers into the loaded model.
        auto const* triangles = model.FixupPointer<hv::ModelTriangle>(subMesh->m_uTriangles);
        auto const* vertices = model.FixupPointer<hv::Vertex>(a->m_uVertices);
        auto const* uvs = model.FixupPointer<hv::Vector2>(a->m_uTexCoords);
        // Vertices are stored compressed; this matrix expands them to object space.
        hv::Matrix4 const toObject = hv::CreateCompressedToObject(a);
        glPushMatrix();
        // The instance's matrix goes onto the modelview and is popped only after the flush, so
        // streamed triangles draw under it.
        glMultMatrixx(reinterpret_cast<GLfixed const*>(instance->GetObjectToWorldMatrix().GetData()));
        for (uint32_t t = 0; t < subMesh->m_uTriangleCount; ++t) {
            // A null slot ends the loop, and the triangles after it go uncounted.
            uint8_t* slot = m_stream.NextTriangle();
            if (slot == nullptr)
                break;
            ++Seen().triangles;
            for (int c = 0; c < 3; ++c) {
                uint8_t* v = slot + c * m_uStride;
                hv::Vector3 p;
                toObject.FastTransformPoint(&vertices[triangles[t].m_auVertex[c]].x, p);
                // Without texture coordinates every corner gets (0, 0).
                Write(v, p, uvs != nullptr ? uvs[triangles[t].m_auTexCoord[c]] : hv::Vector2());
            }
        }
        m_stream.Flush();
        glPopMatrix();
    }

    void Draw(hv::ModelInstance const* instance, hv::ModelSubMesh const* subMesh, hv::MeshRenderData const* a,
              hv::MeshRenderData const* b, hv::Fixed t) override
    {
        // t of 0.5 or more, or no second frame, draws a; t = 0.25 draws b.
        Draw(instance, subMesh, t >= hv::Fixed(0.5) || b == nullptr ? a : b);
    }

    void Draw(hv::ModelInstance const* instance, hv::ModelSubMesh const* subMesh, hv::MeshRenderData const* a1,
              hv::MeshRenderData const* b1, hv::Fixed t1, hv::MeshRenderData const* a2, hv::MeshRenderData const* b2,
              hv::Fixed t2, hv::Fixed w) override
    {
        // w of 0.5 or more draws pose 1 if it has a frame; otherwise pose 2 is drawn.
        if (w >= hv::Fixed(0.5) && a1 != nullptr)
            Draw(instance, subMesh, a1, b1, t1);
        else
            Draw(instance, subMesh, a2, b2, t2);
    }

    void Draw(hv::WorldTileInstance const*, hv::TileSubMesh const* subMesh, uint8_t const* vertices) override
    {
        // Only tile submeshes whose normals, texture and colours match the mask are drawn; others
        // return uncounted.
        uint32_t const features = m_uMask & (eNormals | eTexture | eColours);
        if (GetTileFeatures(*subMesh) != features)
            return;
        ++Seen().tileDraws;
        Seen().triangles += static_cast<int>(subMesh->m_uTriangleCount);
        // Points at the tile's vertices for three vertices a triangle, then back at the stream
        // buffer so later streamed triangles read from it.
        Point(vertices);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(3 * subMesh->m_uTriangleCount));
        Point(m_stream.GetBuffer());
    }

    std::string GetDescription() const override { return "textured mesh"; }

private:
    bool Textured() const { return (m_uMask & eTexture) != 0; }
    // Position takes three 4-byte words, and normals three more, so texture coordinates start at
    // byte 12 or 24.
    uint32_t TexCoordOffset() const { return 12 + ((m_uMask & eNormals) != 0 ? 12 : 0); }

    void Point(uint8_t const* base)
    {
        glVertexPointer(3, GL_FIXED, static_cast<GLsizei>(m_uStride), base);
        if (Textured())
            glTexCoordPointer(2, GL_FIXED, static_cast<GLsizei>(m_uStride), base + TexCoordOffset());
    }

    // Word i of the vertex at v; copied, as a slot need not be aligned for words.
    static void Put(uint8_t* v, uint32_t i, GLfixed word) { std::memcpy(v + 4 * i, &word, sizeof word); }

    // Position fills words 0 to 2, a (0, 0, 1) normal fills words 3 to 5 when masked, uv sits at
    // TexCoordOffset, and colour takes the last word.
    void Write(uint8_t* v, hv::Vector3 const& p, hv::Vector2 const& uv) const
    {
        Put(v, 0, p.x.GetRaw());
        Put(v, 1, p.y.GetRaw());
        Put(v, 2, p.z.GetRaw());
        if ((m_uMask & eNormals) != 0) {
            Put(v, 3, 0);
            Put(v, 4, 0);
            Put(v, 5, 0x10000);
        }
        if (Textured()) {
            Put(v, TexCoordOffset() / 4, uv.x.GetRaw());
            Put(v, TexCoordOffset() / 4 + 1, uv.y.GetRaw());
        }
        if ((m_uMask & eColours) != 0)
            Put(v, (m_uStride - 4) / 4, static_cast<GLfixed>(0xFFFFFFFFu));
    }

    uint32_t m_uMask;
    uint32_t m_uStride;
    uint32_t m_uTriangleSize;
    hv::TriangleStream m_stream;
    // Run count of the stream at the previous End, so End can take the difference.
    uint32_t m_uRunsBefore = 0;
};

// Registers the function for every mask while it lives.
class TexturedMeshRegistration
{
public:
    TexturedMeshRegistration()
    {
        // Counts are reset before registering, so each test starts from zero.
        TexturedMeshFunction::Seen() = TexturedMeshFunction::Counts();
        hv::RenderFunctionRegistry::RegisterAll(&TexturedMeshFunction::Make);
    }
    // Puts the default functions back, so later tests do not render through this one.
    ~TexturedMeshRegistration() { hv::RenderFunctionRegistry::RestoreDefaults(); }
};

#endif
