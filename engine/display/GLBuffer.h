#ifndef HV_DISPLAY_GLBUFFER_H
#define HV_DISPLAY_GLBUFFER_H

#include <cstdint>

namespace hv {

// One GL buffer object, named for as long as the object lives. Keeps no copy of the
// data and caches no binding: every Bind and UnBind goes to GL.
class GLBuffer
{
public:
    enum eType
    {
        eVertexData = 0,
        eIndexData = 2, // the only value that selects the element-array target
    };

    GLBuffer();
    virtual ~GLBuffer();
    GLBuffer(GLBuffer const&) = delete;
    GLBuffer& operator=(GLBuffer const&) = delete;

    // GL_ELEMENT_ARRAY_BUFFER for index data, GL_ARRAY_BUFFER for every other type.
    uint32_t GetGLTarget() const;
    void Bind() const;
    // Binds 0 to this buffer's target only.
    void UnBind() const;
    // Replaces the whole contents; the buffer is left bound.
    void Update(uint32_t size, void const* pData);

    // 0 when GL gave no name.
    uint32_t GetName() const { return m_uName; }

    // Set by the owner after construction.
    int32_t m_iType;

private:
    // The GL halves of construction and destruction.
    void Generate();
    void Delete();

    uint32_t m_uName;
};

} // namespace hv

#endif
