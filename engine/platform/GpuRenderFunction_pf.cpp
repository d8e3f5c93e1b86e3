// The GL side of hv::GpuRenderFunction: the state of Begin and End, the world-tile
// draw, and the 32 classes with their factories.
#include <GLES/gl.h>

#include "engine/platform/Debug_pf.h"
#include "engine/scene3d/GpuRenderFunction.h"
#include "engine/scene3d/Material.h"
#include "engine/scene3d/MaterialInstance.h"
#include "engine/scene3d/TileSubMesh.h"

namespace hv {

namespace {

// 1.0 in 16.16: the polygon-offset factor and the z of the texture rotate and scale.
GLfixed const kGpuOne = 0x10000;
GLfixed const kDecalUnits = 655; // 0.01 in 16.16

// A nonzero material flag repeats the texture; zero clamps it to the edge.
GLint WrapMode(uint8_t flag)
{
    return flag != 0 ? GL_REPEAT : GL_CLAMP_TO_EDGE;
}

void ClientState(GLenum array, bool on)
{
    if (on)
        glEnableClientState(array);
    else
        glDisableClientState(array);
}

} // namespace

// All arrays share one stride and interleave in one block: positions at the start, the others at
// their Layout offsets. Arrays this instantiation leaves out are not pointed.
template <bool NORMALS, bool TEXTURE, bool BLEND, bool COLORS, bool DECAL>
void GpuRenderFunction<NORMALS, TEXTURE, BLEND, COLORS, DECAL>::PointArrays(uint8_t const* base) const
{
    GLsizei const stride = static_cast<GLsizei>(m_uStride);
    glVertexPointer(3, GL_FIXED, stride, base);
    if constexpr (NORMALS)
        glNormalPointer(GL_FIXED, stride, base + Layout::kNormalAt);
    if constexpr (TEXTURE)
        glTexCoordPointer(2, GL_FIXED, stride, base + Layout::kTexCoordAt);
    if constexpr (COLORS)
        glColorPointer(4, GL_UNSIGNED_BYTE, stride, base + Layout::kColourAt);
}

// Sets GL state for one batch: arrays point into buffer, the stream is given buffer, and the
// texture transform, blending and polygon offset follow the template flags. End must follow to
// reset the client arrays, texture matrix and decal offset.
template <bool NORMALS, bool TEXTURE, bool BLEND, bool COLORS, bool DECAL>
void GpuRenderFunction<NORMALS, TEXTURE, BLEND, COLORS, DECAL>::Begin(MaterialInstance* batch, uint8_t* buffer,
                                                                      uint32_t bufferSize)
{
    glEnableClientState(GL_VERTEX_ARRAY);
    PointArrays(buffer);
    m_pMaterialInstance = batch;
    m_uBufferSize = bufferSize;
    // A buffer too small for one triangle is refused by the stream, with a word; the
    // batch then draws nothing.
    m_stream.Begin(buffer, bufferSize, m_uTriangleSize);
    glEnableClientState(GL_VERTEX_ARRAY);
    ClientState(GL_NORMAL_ARRAY, NORMALS);

    // A null batch is allowed: no material is read and Apply is not called.
    Material const* material = batch != nullptr ? batch->GetCurrentMaterial() : nullptr;
    if (TEXTURE && material != nullptr) {
        batch->GetTexture().Bind();
        // The transform is multiplied onto the texture matrix, which End resets to identity, so
        // each Begin needs its End. Coordinates are scaled first, then rotated about z, then
        // translated.
        glMatrixMode(GL_TEXTURE);
        glTranslatex(material->m_fTexTranslateU.GetRaw(), material->m_fTexTranslateV.GetRaw(), 0);
        glRotatex(material->m_fTexRotation.GetRaw(), 0, 0, kGpuOne);
        glScalex(material->m_fTexScaleU.GetRaw(), material->m_fTexScaleV.GetRaw(), kGpuOne);
        glMatrixMode(GL_MODELVIEW);
        // Wrap modes are stored in the texture just bound, so they also hold for its later users.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, WrapMode(material->m_uWrapS));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, WrapMode(material->m_uWrapT));
        glEnable(GL_TEXTURE_2D);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    } else {
        // Without a material there is no texture transform to read: drawn untextured.
        if (TEXTURE && !m_bToldNoMaterial) {
            // The flag limits the message to once per function object, not once per batch.
            m_bToldNoMaterial = true;
            AutomationPrintf("RenderFunction [%s]: a batch without a material is drawn untextured",
                             m_sDescription.c_str());
        }
        glDisable(GL_TEXTURE_2D);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }

    ClientState(GL_COLOR_ARRAY, COLORS);
    if constexpr (BLEND) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_BLEND);
    } else {
        glDisable(GL_BLEND);
    }
    // The factor is always 1.0; the units are 0.01 for decal functions and 0 otherwise.
    glPolygonOffsetx(kGpuOne, DECAL ? kDecalUnits : 0);
    if (batch != nullptr)
        batch->Apply();
}

template <bool NORMALS, bool TEXTURE, bool BLEND, bool COLORS, bool DECAL>
void GpuRenderFunction<NORMALS, TEXTURE, BLEND, COLORS, DECAL>::End()
{
    // Only the client arrays this instantiation turned on are disabled. The vertex array, blending
    // and GL_TEXTURE_2D stay as Begin left them.
    if constexpr (NORMALS)
        glDisableClientState(GL_NORMAL_ARRAY);
    if constexpr (COLORS)
        glDisableClientState(GL_COLOR_ARRAY);
    if constexpr (TEXTURE) {
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glMatrixMode(GL_TEXTURE);
        // Resetting here lets the next Begin multiply its transform onto the identity.
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
    }
    if constexpr (DECAL)
        glPolygonOffsetx(kGpuOne, 0);
    m_stream.End();
    m_pMaterialInstance = nullptr;
    m_uBufferSize = 0;
}

// Draws a tile submesh from its own vertex block, not through the stream. Afterwards the arrays
// point back at the batch buffer, so later draws from the batch read the right memory.
template <bool NORMALS, bool TEXTURE, bool BLEND, bool COLORS, bool DECAL>
void GpuRenderFunction<NORMALS, TEXTURE, BLEND, COLORS, DECAL>::Draw(WorldTileInstance const*,
                                                                     TileSubMesh const* subMesh,
                                                                     uint8_t const* vertices)
{
    // Only a submesh whose low three attribute bits equal this layout's tile bits matches the
    // stride PointArrays assumes; any other submesh is skipped without a word.
    if (subMesh == nullptr || vertices == nullptr || (subMesh->m_uAttributes & 7u) != Layout::kTileBits)
        return;
    // Outside a batch, or in one whose buffer was refused, nothing is drawn.
    uint8_t const* const buffer = m_stream.GetBuffer();
    if (buffer == nullptr || m_stream.GetTrianglesPerBuffer() == 0)
        return;
    glEnableClientState(GL_VERTEX_ARRAY);
    PointArrays(vertices);
    // Three vertices per triangle: for example, 12 triangles draw 36 vertices.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(3u * subMesh->m_uTriangleCount));
    glEnableClientState(GL_VERTEX_ARRAY);
    PointArrays(buffer);
}

// Always builds the function for MASK. A mismatched mask, stride or triangle size is only logged,
// and the layout compiled for MASK is used.
template <uint32_t MASK>
std::unique_ptr<RenderFunction> MakeGpuRenderFunction(uint32_t mask, uint32_t stride, uint32_t triangleSize)
{
    using Function = GpuRenderFunctionOfMask<MASK>;
    if (mask != MASK || stride != Function::Layout::kStride || triangleSize != Function::Layout::kTriangleSize)
        AutomationPrintf("RenderFunction: mask %u asked with stride %u and %u bytes a triangle; its own are used",
                         mask, stride, triangleSize);
    return std::unique_ptr<RenderFunction>(new Function());
}

// Mask bits map to flags: 1 texture, 2 blend, 4 decal, 8 normals, 16 colours. For example, mask 11
// (8+2+1) gives normals, blend and texture, without colours or decal.
#define HV_GPU_RENDER_FUNCTION(MASK)                                                                                 \
    template class GpuRenderFunction<(MASK & 8) != 0, (MASK & 1) != 0, (MASK & 2) != 0, (MASK & 16) != 0,            \
                                     (MASK & 4) != 0>;                                                               \
    template std::unique_ptr<RenderFunction> MakeGpuRenderFunction<MASK>(uint32_t, uint32_t, uint32_t);

// Each of the 32 masks is instantiated here, so every flag combination has its code and factory in
// this file.
HV_GPU_RENDER_FUNCTION(0)
HV_GPU_RENDER_FUNCTION(1)
HV_GPU_RENDER_FUNCTION(2)
HV_GPU_RENDER_FUNCTION(3)
HV_GPU_RENDER_FUNCTION(4)
HV_GPU_RENDER_FUNCTION(5)
HV_GPU_RENDER_FUNCTION(6)
HV_GPU_RENDER_FUNCTION(7)
HV_GPU_RENDER_FUNCTION(8)
HV_GPU_RENDER_FUNCTION(9)
HV_GPU_RENDER_FUNCTION(10)
HV_GPU_RENDER_FUNCTION(11)
HV_GPU_RENDER_FUNCTION(12)
HV_GPU_RENDER_FUNCTION(13)
HV_GPU_RENDER_FUNCTION(14)
HV_GPU_RENDER_FUNCTION(15)
HV_GPU_RENDER_FUNCTION(16)
HV_GPU_RENDER_FUNCTION(17)
HV_GPU_RENDER_FUNCTION(18)
HV_GPU_RENDER_FUNCTION(19)
HV_GPU_RENDER_FUNCTION(20)
HV_GPU_RENDER_FUNCTION(21)
HV_GPU_RENDER_FUNCTION(22)
HV_GPU_RENDER_FUNCTION(23)
HV_GPU_RENDER_FUNCTION(24)
HV_GPU_RENDER_FUNCTION(25)
HV_GPU_RENDER_FUNCTION(26)
HV_GPU_RENDER_FUNCTION(27)
HV_GPU_RENDER_FUNCTION(28)
HV_GPU_RENDER_FUNCTION(29)
HV_GPU_RENDER_FUNCTION(30)
HV_GPU_RENDER_FUNCTION(31)

#undef HV_GPU_RENDER_FUNCTION

} // namespace hv
