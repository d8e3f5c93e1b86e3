#ifndef HV_ANIMATION_RECTANIMATION_H
#define HV_ANIMATION_RECTANIMATION_H

#include <cstdint>

#include "engine/animation/Animation.h"
#include "engine/core/FixedPoint.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace hv {

// An untextured rectangle centred on the position, filled or outlined, in one colour.
// The engine's hit tests never find it; callers test it with ContainsPoint.
class RectAnimation : public Animation
{
public:
    RectAnimation(Fixed width, Fixed height);
    ~RectAnimation() override;

    void SetColor(Vector3 const& colour) { m_Color = colour; }
    void SetAlpha(Fixed const& alpha) { m_Alpha = alpha; }
    void SetWidth(Fixed const& width) { m_Width = width; }
    void SetHeight(Fixed const& height) { m_Height = height; }

    void CalculateBoundingBox();
    void ConfigureVertices();
    // Edges included.
    bool ContainsPoint(Vector2 const& point);

    void Update(uint32_t dt) override;
    void Draw() override;

    Rectangle const& GetBoundingBox() const { return m_Box; }
    Fixed const* GetVertices() const { return m_Vertices; }

    Fixed m_rLineWidth; // outline width in pixels
    uint8_t m_bOutline; // 0 filled, otherwise the outline only

private:
    Vector3 m_Color;
    Fixed m_Alpha;
    Fixed m_Width;
    Fixed m_Height;
    Rectangle m_Box;
    Fixed m_Vertices[6 * 3]; // x, y, z each
};

} // namespace hv

#endif
