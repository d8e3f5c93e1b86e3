#include "engine/animation/RenderBuffer2D.h"

#include <cstring>

namespace hv {

RenderBuffer2D::RenderBuffer2D() : m_uWriteBytes(0), m_pTexture(nullptr) {}

void RenderBuffer2D::SetTexture(GLTexture* pTexture)
{
    if (pTexture != m_pTexture)
        Flush();
    m_pTexture = pTexture;
}

void RenderBuffer2D::Flush()
{
    if (m_uWriteBytes == 0)
        return;
    DrawBatch();
    // The texture stays current, so more of it needs no new batch.
    m_uWriteBytes = 0;
}

void RenderBuffer2D::AddVertex(Vertex const& v)
{
    if (m_uWriteBytes >= FLUSH_AT_BYTES)
        Flush();
    // GL reads the words in the host's own order.
    int32_t const words[5] = {v.x.GetRaw(), v.y.GetRaw(), v.z.GetRaw(), v.u.GetRaw(), v.v.GetRaw()};
    uint8_t* p = m_Vertices + m_uWriteBytes;
    std::memcpy(p, words, sizeof words);
    std::memcpy(p + sizeof words, v.rgba, sizeof v.rgba);
    m_uWriteBytes += VERTEX_BYTES;
}

void RenderBuffer2D::AddQuad(Vertex const& a, Vertex const& b, Vertex const& c, Vertex const& d)
{
    AddVertex(a);
    AddVertex(b);
    AddVertex(c);
    AddVertex(c);
    AddVertex(b);
    AddVertex(d);
}

} // namespace hv
