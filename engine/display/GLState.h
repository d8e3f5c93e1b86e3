#ifndef HV_DISPLAY_GLSTATE_H
#define HV_DISPLAY_GLSTATE_H

#include <cstdint>
#include <vector>

#include "engine/core/FixedPoint.h"
#include "engine/display/StateMatrix4x4.h"

namespace hv {

// A diagnostic shadow of part of the GL state: enable flags the owner sets and can print
// as one line, the current matrix mode by name, and three matrix stacks filled by reading
// matrices back from GL. It only reads from GL, never changes it.
class GLState
{
public:
    // The flags, in the order of the printed line: 0 to 30 capabilities of glEnable (one
    // flag for all clip planes), 31 to 37 client-state arrays.
    enum eFlag
    {
        eAlphaTest, eBlend, eColorLogicOp, eClipPlane, eColorMaterial, eCullFace, eDepthTest, eDither, eFog,
        eLight0, eLight1, eLight2, eLight3, eLight4, eLight5, eLight6, eLight7, eLighting, eLineSmooth,
        eMultisample, eNormalize, ePointSmooth, ePointSprite, ePolygonOffsetFill, eRescaleNormal,
        eSampleAlphaToCoverage, eSampleAlphaToOne, eSampleCoverage, eScissorTest, eStencilTest, eTexture2D,
        eColorArray, eMatrixIndexArray, eNormalArray, ePointSizeArray, eTextureCoordArray, eVertexArray,
        eWeightArray,
        eFlagCount
    };

    // GL's matrix modes.
    enum eMatrixMode : uint32_t
    {
        kModelView = 0x1700,
        kProjection = 0x1701,
        kTexture = 0x1702,
    };

    // All flags off, empty stacks; the model-view matrix is read when GL's model-view
    // stack holds only it.
    GLState();

    void InitStacks();
    // Makes mode the current matrix mode and names it; no GL call.
    void glGetMatrixMode(uint32_t mode);
    // Reads the matrix of mode from GL onto the stack of the current matrix mode.
    void PushMatrix(uint32_t mode);
    void PopMatrix(uint32_t mode);
    // Replaces the top of the current mode's stack by the identity (pushes one on an empty stack).
    void SetIdentity();
    // Reads the top of the current mode's stack again.
    void Update();
    void SetMatrix(std::vector<StateMatrix4x4>&, StateMatrix4x4) {}
    void UpdateFlagString();

    uint8_t m_bFlags[eFlagCount];
    char m_szMatrixMode[32];
    char m_szFlags[512];
    uint32_t m_uMatrixMode;
    std::vector<StateMatrix4x4> m_ModelViewStack;
    std::vector<StateMatrix4x4> m_ProjectionStack;
    std::vector<StateMatrix4x4> m_TextureStack;

private:
    std::vector<StateMatrix4x4>* StackOf(uint32_t mode);
    // GL reads; false for a mode that is none of the three.
    static bool ReadMatrix(uint32_t mode, StateMatrix4x4& out);
    static Fixed ReadModelViewDepth();
};

} // namespace hv

#endif
