// The GL side of hv::TextSurface.
#include <GLES/gl.h>

#include "engine/display/Screen.h"
#include "engine/text/Font.h"
#include "engine/text/TextSurface.h"

namespace hv {

namespace {

// Draws one block's range of the shared arrays. The shadow draws first, shifted by its offset and
// then shifted back, and the text draws over it in its own colour.
void DrawBlock(TextBlock const& block)
{
    GLint const first = block.m_uFirstVertex;
    // Three vertices per triangle. For example, 10 triangles draw 30 vertices starting at
    // m_uFirstVertex.
    GLsizei const count = static_cast<GLsizei>(block.m_uTriangleCount * 3u);
    if (block.m_bShadow != 0) {
        Fixed const dx(block.m_ShadowOffsetX), dy(block.m_ShadowOffsetY);
        glColor4x(block.m_ShadowColor.x.GetRaw(), block.m_ShadowColor.y.GetRaw(), block.m_ShadowColor.z.GetRaw(),
                  block.m_ShadowAlpha.GetRaw());
        glTranslatex(dx.GetRaw(), dy.GetRaw(), 0);
        glDrawArrays(GL_TRIANGLES, first, count);
        // Undoing the translation puts the text back at the block's own position without another
        // matrix push.
        glTranslatex((-dx).GetRaw(), (-dy).GetRaw(), 0);
    }
    glColor4x(block.m_Color.x.GetRaw(), block.m_Color.y.GetRaw(), block.m_Color.z.GetRaw(), block.m_Alpha.GetRaw());
    glDrawArrays(GL_TRIANGLES, first, count);
}

} // namespace

void TextSurface::Draw()
{
    if (!m_bVisible || m_Blocks.empty()) {
        return;
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    // All blocks share one vertex array and one texture-coordinate array, and each block picks its
    // range by first vertex.
    glVertexPointer(2, GL_SHORT, 0, m_Vertices.data());
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FIXED, 0, m_TexCoords.data());
    glEnable(GL_TEXTURE_2D);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);

    glPushMatrix();
    // The surface's x and y go through Screen::ToWholePixel. The block offsets below do not.
    glTranslatex(Screen::ToWholePixel(m_Position.x).GetRaw(), Screen::ToWholePixel(m_Position.y).GetRaw(),
                 m_Position.z.GetRaw());
    for (std::unique_ptr<TextBlock> const& block : m_Blocks) {
        // An empty font laid out nothing: nothing to draw.
        if (block->m_uTriangleCount == 0) {
            continue;
        }
        // Each block binds its own font's texture, so one surface can mix fonts.
        block->m_pFont->GetTexture().Bind();
        glPushMatrix();
        glTranslatex(block->m_fX.GetRaw(), block->m_fY.GetRaw(), 0);
        DrawBlock(*block);
        glPopMatrix();
    }
    glPopMatrix();
    // Blending and both client arrays stay enabled after the draw; only texturing is switched off.
    glDisable(GL_TEXTURE_2D);
}

} // namespace hv
