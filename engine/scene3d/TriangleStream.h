#ifndef HV_SCENE3D_TRIANGLESTREAM_H
#define HV_SCENE3D_TRIANGLESTREAM_H

#include <cstdint>

namespace hv {

// Whole triangles written into a lent buffer and drawn in runs with the client
// arrays the owner has pointed at the buffer. A full buffer is drawn before the next
// triangle is placed and Flush draws the rest, so nothing is written past the
// buffer's end and a draw that flushes leaves nothing pending. A buffer too small
// for one triangle takes none: such a batch draws nothing.
class TriangleStream
{
public:
    // Sees each run instead of, or before, its draw call: the buffer and the vertex
    // count. True swallows the run (no draw call). For tests and benchmarks; null in
    // the product.
    typedef bool (*RunObserver)(uint8_t const* buffer, uint32_t vertexCount, void* context);

    TriangleStream();

    void Begin(uint8_t* buffer, uint32_t bufferSize, uint32_t triangleSize);
    // Forgets the buffer; pending triangles are dropped (Flush first). Triangles per
    // buffer keeps its value.
    void End();

    // Where the next triangle's bytes go, counted as written; null when no triangle
    // fits the buffer or there is none.
    uint8_t* NextTriangle();
    // Draws the pending triangles, if any, from the start of the buffer.
    void Flush();

    uint8_t* GetBuffer() const { return m_pBuffer; }
    uint8_t* GetWritePos() const { return m_pWritePos; }
    uint32_t GetTrianglesPerBuffer() const { return m_uTrianglesPerBuffer; }
    uint32_t GetPending() const { return m_uPending; }
    // Runs drawn since construction.
    uint32_t GetRunCount() const { return m_uRuns; }

    static void SetRunObserver(RunObserver observer, void* context)
    {
        sm_pObserver = observer;
        sm_pObserverContext = context;
    }

private:
    // The draw call of one run of count triangles.
    void DrawTriangles(uint32_t count);

    uint8_t* m_pBuffer;
    uint8_t* m_pWritePos;
    uint32_t m_uTriangleSize;
    uint32_t m_uTrianglesPerBuffer;
    uint32_t m_uPending;
    uint32_t m_uRuns;

    static RunObserver sm_pObserver;
    static void* sm_pObserverContext;
};

} // namespace hv

#endif
