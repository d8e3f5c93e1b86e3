// The GL side of hv::ModelRenderer: the frame's lighting and switches, the passes,
// and the debug boxes and axes.
#include <GLES/gl.h>

#include "engine/scene3d/Box.h"
#include "engine/scene3d/DirectionalLight.h"
#include "engine/scene3d/Material.h"
#include "engine/scene3d/ModelFile.h"
#include "engine/scene3d/ModelInstance.h"
#include "engine/scene3d/ModelRenderer.h"
#include "engine/scene3d/TileSubMesh.h"
#include "engine/scene3d/WorldTileInstance.h"

namespace hv {

namespace {

// One in GL_FIXED's 16.16 format. It serves as full alpha, as a unit axis length and as a line
// width.
GLfixed const kOne = 0x10000;

void Switch(GLenum cap, bool on)
{
    if (on)
        glEnable(cap);
    else
        glDisable(cap);
}

// Light 0 of every renderer: made once, kept for the program's life.
DirectionalLight& SceneLight()
{
    static DirectionalLight light(0);
    return light;
}

// Draws count indices as GL_LINES pairs from packed x, y, z GL_FIXED vertices, in an opaque
// colour. The caller must have GL_VERTEX_ARRAY enabled.
void DrawLines(GLfixed const* vertices, GLubyte const* indices, GLsizei count, Vector3 const& colour,
               GLfixed width)
{
    glVertexPointer(3, GL_FIXED, 0, vertices);
    glLineWidthx(width);
    glColor4x(colour.x.GetRaw(), colour.y.GetRaw(), colour.z.GetRaw(), kOne);
    glDrawElements(GL_LINES, count, GL_UNSIGNED_BYTE, indices);
}

} // namespace

void ModelRenderer::ApplyAlphaState(RenderBatch const& batch)
{
    Material const* material = batch.GetCurrentMaterial();
    // Only blended materials get the alpha test, which discards almost transparent fragments
    // before they can write depth. Every other batch switches it off so the previous batch's
    // setting does not carry over.
    if (material != nullptr && material->m_uAlphaBlend != 0) {
        glEnable(GL_ALPHA_TEST);
        glAlphaFuncx(GL_GREATER, 0x28F); // 0.01
    } else {
        glDisable(GL_ALPHA_TEST);
    }
}

void ModelRenderer::Draw()
{
    // The passes below skip any batch or binding whose m_bInUse is false.
    CalculateBatchUsage();
    Switch(GL_LIGHTING, m_bLighting);
    Switch(GL_CULL_FACE, m_bBackFaceCulling);
    Switch(GL_DEPTH_TEST, m_bDepthTest);
    glShadeModel(m_bSmoothShading ? GL_SMOOTH : GL_FLAT);

    // The global ambient and one-sided lighting are set every frame, even when lighting is off.
    GLfixed const ambient[4] = {0xE666, 0xE666, 0xE666, kOne};
    glLightModelxv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glLightModelx(GL_LIGHT_MODEL_TWO_SIDE, 0);
    // Light 0 is rewritten and applied on every lit frame, so any change made to it elsewhere
    // lasts only until the next lit Draw.
    if (m_bLighting) {
        DirectionalLight& light = SceneLight();
        Fixed const diffuse = Fixed::FromRaw(0xFD70);
        light.m_afDiffuse[0] = diffuse;
        light.m_afDiffuse[1] = diffuse;
        light.m_afDiffuse[2] = diffuse;
        light.m_afDiffuse[3] = Fixed(1);
        light.m_afDirection[0] = Fixed::FromRaw(-0x8000);
        light.m_afDirection[1] = Fixed::FromRaw(0xCF1B);
        light.m_afDirection[2] = Fixed::FromRaw(0x4F1B);
        light.m_afDirection[3] = Fixed(0);
        light.Apply();
    }

    glMatrixMode(GL_MODELVIEW);
    // The push saves the caller's modelview matrix. The pop after both passes restores it,
    // whatever the draws multiplied in.
    glPushMatrix();
    uint8_t* const scratch = m_pScratchBuffer.get();

    // The sky pass runs first with depth writes off, so sky geometry never hides anything the main
    // pass draws.
    if (m_pSkyBox != nullptr) {
        glDepthMask(GL_FALSE);
        for (RenderBatch* batch : m_BatchList) {
            RenderFunction* function = batch->m_pRenderFunction;
            // The sky pass skips batches with no sky bindings or no render function. It does not
            // check the batch's m_bInUse.
            if (batch->m_SkyBindings.empty() || function == nullptr)
                continue;
            ApplyAlphaState(*batch);
            function->Begin(batch, scratch, kScratchBufferSize);
            for (ModelBinding const& binding : batch->m_SkyBindings)
                if (binding.m_bInUse)
                    DrawBinding(*function, binding);
            function->End();
        }
    }

    for (RenderBatch* batch : m_BatchList) {
        RenderFunction* function = batch->m_pRenderFunction;
        if (!batch->m_bInUse || function == nullptr)
            continue;
        Material const* material = batch->GetCurrentMaterial();
        // Depth writes are chosen per batch from its material. A null material writes depth.
        glDepthMask(material != nullptr && material->m_uNoDepthWrite != 0 ? GL_FALSE : GL_TRUE);
        ApplyAlphaState(*batch);
        function->Begin(batch, scratch, kScratchBufferSize);
        // Within a batch, tiles draw before models. Each tile draws from its render data offset by
        // the submesh's m_uVertexData.
        for (TileBinding const& binding : batch->m_TileBindings)
            if (binding.m_bInUse)
                function->Draw(binding.m_pTile, binding.m_pSubMesh,
                               binding.m_pTile->GetRenderData() + binding.m_pSubMesh->m_uVertexData);
        for (ModelBinding const& binding : batch->m_ModelBindings)
            if (binding.m_bInUse)
                DrawBinding(*function, binding);
        function->End();
    }

    // State is put back to a fixed baseline, not to what it was on entry: flat shading, depth
    // writes on, and depth test, culling, lighting and alpha test off.
    glPopMatrix();
    glShadeModel(GL_FLAT);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glDisable(GL_ALPHA_TEST);
    glDisableClientState(GL_VERTEX_ARRAY);

    // The debug overlays draw with depth test off, so they show through geometry. They also draw
    // in the caller's modelview matrix.
    if (m_bDebugAxes)
        RenderAxes();
    if (m_bDebugBoxes)
        RenderBoundingBoxes();
}

void ModelRenderer::RenderBoundingBoxes()
{
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glEnableClientState(GL_VERTEX_ARRAY);
    for (WorldTileInstance* tile : m_Tiles)
        RenderBoundingBox(tile->GetBoundsBox(), Vector3(Fixed(1), Fixed(0), Fixed(0)));
    for (ModelInstance* instance : m_Models) {
        // Moved by the position alone: no rotation.
        for (uint32_t mesh = 0; mesh < instance->GetModel()->GetMeshCount(); ++mesh) {
            Volume volume;
            instance->GetMeshBoundingVolumeForCurrentPose(mesh, volume);
            Box const box(volume.m_vMin + instance->GetPosition(), volume.m_vMax + instance->GetPosition());
            RenderBoundingBox(box, Vector3(Fixed(0), Fixed(1), Fixed(0)));
        }
    }
    glDisableClientState(GL_VERTEX_ARRAY);
}

void ModelRenderer::RenderBoundingBox(Box const& box, Vector3 const& colour)
{
    static_assert(sizeof(Vector3) == 3 * sizeof(GLfixed), "a vector is three GL_FIXED words");
    // Twelve edges as index pairs over the eight entries of m_avCorners. The box's corner order
    // must match these pairs.
    static GLubyte const kEdges[24] = {0, 1, 0, 2, 2, 3, 1, 3, 4, 5, 4, 6, 6, 7, 5, 7, 0, 4, 2, 6, 1, 5, 3, 7};
    DrawLines(reinterpret_cast<GLfixed const*>(box.m_avCorners), kEdges, 24, colour, kOne);
}

void ModelRenderer::RenderAxes()
{
    static GLubyte const kLine[2] = {0, 1};
    glEnableClientState(GL_VERTEX_ARRAY);
    for (int axis = 0; axis < 3; ++axis) {
        // Each axis is a line from the origin to one unit along it, at width 2, with the matching
        // colour channel set to 1. For example, axis 1 gives the vertices (0,0,0) and (0,1,0) with
        // colour y = 1.
        GLfixed line[6] = {0, 0, 0, 0, 0, 0};
        line[3 + axis] = kOne;
        Vector3 colour;
        Fixed* channels[3] = {&colour.x, &colour.y, &colour.z};
        *channels[axis] = Fixed(1);
        DrawLines(line, kLine, 2, colour, 2 * kOne);
    }
    glDisableClientState(GL_VERTEX_ARRAY);
}

} // namespace hv
