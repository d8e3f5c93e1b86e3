// The draw call of hv::TriangleStream.
#include <GLES/gl.h>

#include "engine/scene3d/TriangleStream.h"

namespace hv {

void TriangleStream::DrawTriangles(uint32_t count)
{
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(3u * count));
}

} // namespace hv
