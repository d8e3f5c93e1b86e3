#ifndef HV_ANIMATION_RENDERBUFFER2D_H
#define HV_ANIMATION_RENDERBUFFER2D_H

#include <cstdint>

#include "engine/core/FixedPoint.h"

namespace hv {

class GLTexture;

// Textured, coloured triangles gathered from many 2D drawables and drawn with one call
// per run of one texture. Fixed storage in the owner: nothing is allocated per frame.
class RenderBuffer2D
{
public:
    static constexpr uint32_t STORAGE_BYTES = 8192;
    // x, y, z, u, v (16.16 each), then r, g, b, a bytes.
    static constexpr uint32_t VERTEX_BYTES = 24;
    // Writers start a new batch here, after 339 vertices: always between whole triangles.
    static constexpr uint32_t FLUSH_AT_BYTES = 8136;

    // One corner as a writer hands it over.
    struct Vertex
    {
        Fixed x, y, z;
        Fixed u, v;
        uint8_t rgba[4];
    };

    RenderBuffer2D();
    RenderBuffer2D(RenderBuffer2D const&) = delete;
    RenderBuffer2D& operator=(RenderBuffer2D const&) = delete;

    // A different texture ends the batch first.
    void SetTexture(GLTexture* pTexture);
    // Draws and empties the batch; an empty batch makes no GL call.
    void Flush();

    // Appends one vertex, flushing first when the batch is full.
    void AddVertex(Vertex const& v);
    // The two triangles of a quad with corners a (top left), b (top right), c (bottom
    // left) and d (bottom right): a b c, c b d.
    void AddQuad(Vertex const& a, Vertex const& b, Vertex const& c, Vertex const& d);

    GLTexture* GetTexture() const { return m_pTexture; }
    uint32_t GetVertexCount() const { return m_uWriteBytes / VERTEX_BYTES; }
    uint8_t const* GetVertices() const { return m_Vertices; }

private:
    // The GL part of Flush.
    void DrawBatch();

    alignas(4) uint8_t m_Vertices[STORAGE_BYTES];
    uint32_t m_uWriteBytes;
    GLTexture* m_pTexture;
};

} // namespace hv

#endif
