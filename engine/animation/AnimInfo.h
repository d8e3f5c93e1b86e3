#ifndef HV_ANIMATION_ANIMINFO_H
#define HV_ANIMATION_ANIMINFO_H

#include <cstdint>

#include "engine/core/FixedPoint.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Vector3.h"

namespace hv {

class PointSeries;
class RectSeries;
class TileAnimData;

// The queries of a playing tile animation as collision rigs, characters and game code
// reach them without knowing the concrete class: markers, named points and rectangles,
// layers. Series names are name hashes; sequence arguments are a sequence's name hash
// or CurrentSequence; a negative frame means the frame now shown.
class AnimInfo
{
public:
    virtual void SetAlpha(Fixed alpha) = 0;
    virtual uint32_t GetCallback(uint32_t type) const = 0;
    virtual void ClearPendingCallback(uint32_t type) = 0;
    virtual void SetAnchorHash(uint32_t hash) = 0;
    virtual bool HasPoint(uint32_t name, int32_t frame, uint32_t sequence) const = 0;
    virtual bool HasPointSeries(uint32_t name, uint32_t sequence) const = 0;
    virtual PointSeries const* GetPointSeries(uint32_t name, uint32_t sequence) const = 0;
    virtual Vector3 GetPoint(uint32_t name, int32_t frame, uint32_t sequence) const = 0;
    virtual Vector3 GetPoint(PointSeries const* pSeries, int32_t frame) const = 0;
    virtual bool HasSequence(uint32_t hash) const = 0;
    virtual bool HasRect(uint32_t name, int32_t frame, uint32_t sequence) const = 0;
    virtual bool HasRectSeries(uint32_t name, uint32_t sequence) const = 0;
    virtual Rectangle GetRect(uint32_t name, int32_t frame, uint32_t sequence) const = 0;
    virtual Rectangle GetRect(RectSeries const* pSeries, int32_t frame) const = 0;
    virtual bool AnimationHasLayer(uint32_t layer) const = 0;
    virtual void SetLayerEnabled(uint32_t layer, bool enabled) = 0;
    virtual bool GetLayerEnabled(uint32_t layer) const = 0;
    virtual void SetLayerDepth(uint32_t layer, Fixed depth) = 0;
    virtual Fixed GetLayerDepth(uint32_t layer) const = 0;
    virtual void EnableZFlip(uint32_t layer, bool enabled) = 0;
    virtual bool IsZFlipEnabled(uint32_t layer) const = 0;
    virtual void SetRelativeLayering(bool relative) = 0;
    virtual bool GetRelativeLayering() const = 0;
    virtual TileAnimData* GetTileAnimData() const = 0;

protected:
    // Never deleted through this interface.
    ~AnimInfo() = default;
};

} // namespace hv

#endif
