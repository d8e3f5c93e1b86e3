/*
 * Hands out fixed-size triangle slots in a lent buffer and turns each filled buffer into one draw
 * run. Begin sizes the buffer in whole triangles. NextTriangle flushes a full buffer and restarts
 * at its beginning, and Flush sends the pending run to the observer or the draw call.
 */
#include "engine/scene3d/TriangleStream.h"

#include "engine/platform/Debug_pf.h"

namespace hv {

TriangleStream::RunObserver TriangleStream::sm_pObserver = nullptr;
void* TriangleStream::sm_pObserverContext = nullptr;

TriangleStream::TriangleStream()
    : m_pBuffer(nullptr), m_pWritePos(nullptr), m_uTriangleSize(0), m_uTrianglesPerBuffer(0), m_uPending(0), m_uRuns(0)
{
}

void TriangleStream::Begin(uint8_t* buffer, uint32_t bufferSize, uint32_t triangleSize)
{
    m_pBuffer = buffer;
    m_pWritePos = buffer;
    m_uTriangleSize = triangleSize;
    // Only whole triangles count: 1000 bytes of 36-byte triangles hold 27, leaving the last 28
    // bytes unused.
    m_uTrianglesPerBuffer = buffer != nullptr && triangleSize != 0 ? bufferSize / triangleSize : 0;
    m_uPending = 0;
    if (buffer != nullptr && m_uTrianglesPerBuffer == 0)
        AutomationPrintf("TriangleStream: a buffer of %u bytes holds no triangle of %u bytes", bufferSize,
                         triangleSize);
}

void TriangleStream::End()
{
    m_pBuffer = nullptr;
    m_pWritePos = nullptr;
    m_uPending = 0;
}

uint8_t* TriangleStream::NextTriangle()
{
    if (m_pBuffer == nullptr || m_uTrianglesPerBuffer == 0)
        return nullptr;
    if (m_uPending == m_uTrianglesPerBuffer)
        Flush();
    uint8_t* slot = m_pWritePos;
    m_pWritePos += m_uTriangleSize;
    ++m_uPending;
    return slot;
}

void TriangleStream::Flush()
{
    if (m_uPending == 0)
        return;
    // A run of n triangles is 3n vertices. The run count and the reset happen whether the observer
    // swallowed the run or it was drawn.
    if (sm_pObserver == nullptr || !sm_pObserver(m_pBuffer, 3u * m_uPending, sm_pObserverContext))
        DrawTriangles(m_uPending);
    ++m_uRuns;
    m_uPending = 0;
    m_pWritePos = m_pBuffer;
}

} // namespace hv
