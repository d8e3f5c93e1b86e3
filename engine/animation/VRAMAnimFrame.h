#ifndef HV_ANIMATION_VRAMANIMFRAME_H
#define HV_ANIMATION_VRAMANIMFRAME_H

#include "engine/animation/TileAnimFrame.h"

namespace hv {

// Frames of one-texture animations: everything is in memory and in the data's texture
// already, so a frame is a set of pointers.
class VRAMAnimFrame : public TileAnimFrame
{
public:
    explicit VRAMAnimFrame(TileAnimData& data);
    ~VRAMAnimFrame() override;

    bool LoadFrame(uint16_t sequence, uint16_t frame) override;
    void UploadTextures() override {}
    GLTexture* GetTexture() override;
};

} // namespace hv

#endif
