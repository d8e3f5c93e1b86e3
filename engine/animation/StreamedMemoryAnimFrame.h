#ifndef HV_ANIMATION_STREAMEDMEMORYANIMFRAME_H
#define HV_ANIMATION_STREAMEDMEMORYANIMFRAME_H

#include "engine/animation/CartAnimFrame.h"

namespace hv {

// Per-frame animations whose packed ".tex" is kept in memory: chunks come from there,
// raw ones used where they lie, so playing touches no file.
class StreamedMemoryAnimFrame : public CartAnimFrame
{
public:
    explicit StreamedMemoryAnimFrame(TileAnimData& data);
    ~StreamedMemoryAnimFrame() override;

    bool LoadToBuffer(uint16_t sequence, uint16_t frame) override;
};

} // namespace hv

#endif
