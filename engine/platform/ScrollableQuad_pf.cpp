// The GL side of hv::ScrollableQuad.
#include <GLES/gl.h>

#include "engine/animation/ScrollableQuad.h"

namespace hv {

void ScrollableQuad::SetTextureParameters()
{
    // Linear filtering blends a tile's edge texels with its neighbours' in the master
    // texture; the quarter-texel insets of the texture coordinates keep them out.
    m_MasterTexture.Bind();
    // Clamping stops the wrap from pulling texels from the opposite edge of the master texture.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Texture parameters stay with the texture object, so they hold for every later Bind after the
    // unbind.
    GLTexture::UnBind();
}

void ScrollableQuad::Draw()
{
    if (!m_bVisible || !m_bInitialized)
        return;
    m_MasterTexture.Bind();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
    // Opaque white leaves the texture's own colours untinted under GL's default texture
    // environment.
    glColor4x(0x10000, 0x10000, 0x10000, 0x10000);

    // The background ignores any camera: the owner's projection alone places it.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    Fixed const tile{int32_t(m_uTileSize)};
    // The grid starts one tile up and left and moves by the fractional scroll. For example, tile
    // size 32 and fractional x 10 place it at x = -22.
    glTranslatex((m_Fractional.x - tile).GetRaw(), (m_Fractional.y - tile).GetRaw(), m_Depth.GetRaw());
    DrawGrid();
    if (m_bShowMasterTexture)
        DebugRenderMasterTexture();
    if (m_bShowTileKeys)
        DebugRenderTileKeys();
    glPopMatrix();
    GLTexture::UnBind();
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

void ScrollableQuad::DrawGrid()
{
    // All three arrays come from buffer objects, so each pointer is a zero offset. Each buffer is
    // unbound after the draw, so later client-array pointers are not read as offsets.
    m_TexCoordBuffer.Bind();
    glTexCoordPointer(2, GL_FIXED, 0, nullptr);
    m_pVertexBuffer->Bind();
    glVertexPointer(2, GL_SHORT, 0, nullptr);
    m_pIndexBuffer->Bind();
    glDrawElements(GL_TRIANGLES, m_uIndexCount, GL_UNSIGNED_SHORT, nullptr);
    m_TexCoordBuffer.UnBind();
    m_pVertexBuffer->UnBind();
    m_pIndexBuffer->UnBind();
}

void ScrollableQuad::DebugRenderMasterTexture()
{
    static GLshort const kTexCoords[8] = {0, 0, 0, 1, 1, 1, 1, 0};
    static GLubyte const kIndices[6] = {0, 1, 3, 3, 1, 2};
    // The debug quad is built once at half the texture's size. A later change to the texture size
    // does not rebuild it.
    if (!m_bDebugQuadBuilt) {
        Fixed const w = Fixed(int32_t(m_uTextureWidth / 2)), h = Fixed(int32_t(m_uTextureHeight / 2));
        Fixed const quad[8] = {Fixed(0), Fixed(0), Fixed(0), h, w, h, w, Fixed(0)};
        for (int i = 0; i < 8; ++i)
            m_DebugQuad[i] = quad[i];
        m_bDebugQuadBuilt = true;
    }
    GLfixed vertices[8];
    for (int i = 0; i < 8; ++i)
        vertices[i] = m_DebugQuad[i].GetRaw();
    // Blending stays enabled and depth test stays disabled after this debug draw returns.
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glColor4x(0x10000, 0x10000, 0x10000, 0x10000);
    glPushMatrix();
    glLoadIdentity();
    // The overlay is placed at (30, 30) on an identity modelview, independent of the scroll.
    glTranslatex(Fixed(30).GetRaw(), Fixed(30).GetRaw(), Fixed(1).GetRaw());
    // Unbinding both buffers makes the local arrays below read as client memory.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexPointer(2, GL_FIXED, 0, vertices);
    // Coordinates of 0 and 1 as shorts span the whole master texture.
    glTexCoordPointer(2, GL_SHORT, 0, kTexCoords);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_BYTE, kIndices);
    glPopMatrix();
}

} // namespace hv
