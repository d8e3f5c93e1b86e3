// The GL side of hv::TileAnimation: drawing a frame by itself through the matrix stack.
#include <GLES/gl.h>

#include <algorithm>

#include "engine/animation/TileAnimData.h"
#include "engine/animation/TileAnimFrame.h"
#include "engine/animation/TileAnimation.h"
#include "engine/display/GLTexture.h"

namespace hv {

namespace {

// At most 2048 tiles fit in one batch, which sets the size of the two shared arrays below.
constexpr uint32_t kMaxTiles = 2048;
// Each tile is six vertices (two triangles that share an edge), and each vertex has two values.
constexpr uint32_t kValuesPerTile = 6 * 2;

// Shared by every direct draw for the life of the program, so nothing is allocated
// per draw; at most kMaxTiles tiles go into one draw call.
int16_t s_aVertices[kMaxTiles * kValuesPerTile];
// This array is filled in step with s_aVertices, so entry k of both arrays describes the same
// corner.
GLfixed s_aTexCoords[kMaxTiles * kValuesPerTile];

// Raw Fixed values go straight to glColor4x, since GL's fixed-point one is Fixed(1).GetRaw(), as
// used elsewhere in this file.
void SetColour(Vector3 const& rgb, Fixed alpha)
{
    glColor4x(rgb.x.GetRaw(), rgb.y.GetRaw(), rgb.z.GetRaw(), alpha.GetRaw());
}

// Corners of the quad in the order A B C C B D; coordinates wrap to 16 bits as stored.
void PutQuad(int16_t* v, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    int32_t const xy[kValuesPerTile] = {x0, y0, x1, y0, x0, y1, x0, y1, x1, y0, x1, y1};
    // Going through the unsigned types makes the narrowing a defined wrap: 70000 stores as 4464
    // and 40000 stores as -25536.
    for (uint32_t i = 0; i < kValuesPerTile; ++i)
        v[i] = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(xy[i])));
}

// Texture corners go in the same order as PutQuad, so left/top pairs with (x0, y0) and
// right/bottom pairs with (x1, y1).
void PutTexQuad(GLfixed* t, Fixed left, Fixed top, Fixed right, Fixed bottom)
{
    GLfixed const uv[kValuesPerTile] = {left.GetRaw(), top.GetRaw(),  right.GetRaw(), top.GetRaw(),
                                        left.GetRaw(), bottom.GetRaw(), left.GetRaw(), bottom.GetRaw(),
                                        right.GetRaw(), top.GetRaw(),  right.GetRaw(), bottom.GetRaw()};
    for (uint32_t i = 0; i < kValuesPerTile; ++i)
        t[i] = uv[i];
}

} // namespace

// When PrepareFrame fails, this returns without touching GL. Otherwise the push and pop around
// everything leave the caller's modelview matrix unchanged.
void TileAnimation::DrawDirect(bool billboarded)
{
    if (!PrepareFrame())
        return;
    // Without relative layering, the frame is drawn at depth 0 whatever its z.
    Fixed const z = m_bRelativeLayering ? m_Position.z : Fixed(0);
    GLfixed const one = Fixed(1).GetRaw();
    glPushMatrix();
    glTranslatex(m_Position.x.GetRaw(), m_Position.y.GetRaw(), z.GetRaw());
    // The flip values multiply the scales, so mirroring and scaling happen in one glScalex call.
    glScalex((Fixed(m_iHFlip) * m_rHScale).GetRaw(), (Fixed(m_iVFlip) * m_rVScale).GetRaw(), one);
    // GL applies the last-issued transform to vertices first. Billboarded frames therefore turn by
    // x and then y. Other frames turn by y, then x, then z (about -z).
    if (billboarded) {
        glRotatex(m_rYRotation.GetRaw(), 0, one, 0);
        glRotatex(m_rXRotation.GetRaw(), one, 0, 0);
    } else {
        glRotatex(m_rZRotation.GetRaw(), 0, 0, -one);
        glRotatex(m_rXRotation.GetRaw(), one, 0, 0);
        glRotatex(m_rYRotation.GetRaw(), 0, one, 0);
    }
    // Moving the anchor point to the origin last makes the scale and rotations pivot about the
    // anchor rather than about local (0, 0).
    Vector3 const a = GetAnimationPoint(m_pAnchorSeries, -1);
    glTranslatex((-a.x).GetRaw(), (-a.y).GetRaw(), 0);
    InnerDraw();
    glPopMatrix();
}

// Requires m_pFrameHolder to be set. It writes the shared static arrays and advances the holder
// with NextLayer until HasLayer is false.
void TileAnimation::InnerDraw()
{
    TileAnimFrame& holder = *m_pFrameHolder;
    GLTexture* pTexture = holder.GetTexture();
    if (pTexture != nullptr)
        pTexture->Bind();
    Vector3 const colour = ClampedColour();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The pointers can be set before the arrays are filled, because GL reads client arrays only
    // when glDrawArrays runs.
    glTexCoordPointer(2, GL_FIXED, 0, s_aTexCoords);
    glVertexPointer(2, GL_SHORT, 0, s_aVertices);
    // This starting colour uses the clamped alpha; each drawn layer then sets its own alpha.
    SetColour(colour, std::min(std::max(m_rAlpha, Fixed(0)), Fixed(1)));

    int32_t const w = m_pData->GetHeader().m_uTileWidth, h = m_pData->GetHeader().m_uTileHeight;
    TexInsets const insets = GetTexInsets();
    for (; holder.HasLayer(); holder.NextLayer()) {
        TexFile::FrameLayer const layer = holder.GetLayer();
        Fixed alpha, depth;
        // Layers that LayerDrawn rejects are skipped. For the others, LayerDrawn supplies the
        // layer's alpha and depth offset.
        if (!LayerDrawn(layer.GetLayerHash(), alpha, depth))
            continue;
        SetColour(colour, alpha);
        // The depth shift is undone after the layer, so offsets never accumulate across layers.
        glTranslatex(0, 0, depth.GetRaw());
        uint32_t const tiles = layer.GetTileCount();
        for (uint32_t first = 0; first < tiles; first += kMaxTiles) {
            // This splits a layer to fit the shared arrays. For example, 5000 tiles draw as
            // batches of 2048, 2048, then 904, and each batch is drawn before the next one
            // overwrites the arrays.
            uint32_t const batch = std::min(kMaxTiles, tiles - first);
            for (uint32_t k = 0; k < batch; ++k) {
                uint32_t const i = first + k;
                int32_t const x = layer.GetTileX(i), y = layer.GetTileY(i);
                PutQuad(s_aVertices + k * kValuesPerTile, x, y, x + w, y + h);
                TileTexCoords const t = insets.Apply(layer.GetTileU(i), layer.GetTileV(i));
                PutTexQuad(s_aTexCoords + k * kValuesPerTile, t.m_rLeft, t.m_rTop, t.m_rRight, t.m_rBottom);
            }
            // There are six vertices per tile, so a batch of 904 tiles draws 5424 vertices.
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch * 6));
        }
        glTranslatex(0, 0, (-depth).GetRaw());
    }

    // Undoes every state set above and leaves opaque white, so later drawing is not tinted or
    // textured by this frame.
    GLTexture::UnBind();
    glTexCoordPointer(2, GL_FIXED, 0, nullptr);
    glVertexPointer(2, GL_SHORT, 0, nullptr);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    GLfixed const one = Fixed(1).GetRaw();
    glColor4x(one, one, one, one);
}

} // namespace hv
