/*
 * Ties one GL buffer name to the object's lifetime, generated on construction and deleted on
 * destruction.
 */
#include "engine/display/GLBuffer.h"

namespace hv {

GLBuffer::GLBuffer()
    : m_iType(eVertexData)
    , m_uName(0)
{
    Generate();
}

GLBuffer::~GLBuffer()
{
    Delete();
}

} // namespace hv
