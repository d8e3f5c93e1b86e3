/*
 * Keeps a rectangle's box and vertices in step with its position and size. CalculateBoundingBox
 * centres the box on the position, and ConfigureVertices writes it at the position's depth, as a
 * closed outline or as two filled triangles. ContainsPoint rebuilds the box first, so it needs no
 * earlier call.
 */
#include "engine/animation/RectAnimation.h"

namespace hv {

RectAnimation::RectAnimation(Fixed width, Fixed height)
    : m_rLineWidth(3)
    , m_bOutline(0)
    , m_Color()
    , m_Alpha(1)
    , m_Width(width)
    , m_Height(height)
    , m_Box()
    , m_Vertices()
{
}

RectAnimation::~RectAnimation() = default;

void RectAnimation::CalculateBoundingBox()
{
    // Halves by shifting the raw value: a width of 10 puts the edges 5 either side of the centre.
    Fixed const halfWidth = Fixed::FromRaw(m_Width.GetRaw() >> 1);
    Fixed const halfHeight = Fixed::FromRaw(m_Height.GetRaw() >> 1);
    m_Box = Rectangle(m_Position.x - halfWidth, m_Position.y - halfHeight, m_Position.x + halfWidth,
                      m_Position.y + halfHeight);
}

void RectAnimation::ConfigureVertices()
{
    CalculateBoundingBox();
    Fixed const l = m_Box.left, t = m_Box.top, r = m_Box.right, b = m_Box.bottom;
    Fixed const z = m_Position.z;
    if (m_bOutline) {
        // Five points, the last repeating the first to close the outline; only 15 of the 18 vertex
        // values are written.
        Fixed const strip[5][2] = {{l, t}, {l, b}, {r, b}, {r, t}, {l, t}};
        for (int i = 0; i < 5; ++i) {
            m_Vertices[i * 3] = strip[i][0];
            m_Vertices[i * 3 + 1] = strip[i][1];
            m_Vertices[i * 3 + 2] = z;
        }
    } else {
        // Two triangles that share the top-left to bottom-right diagonal.
        Fixed const triangles[6][2] = {{l, t}, {r, b}, {l, b}, {l, t}, {r, t}, {r, b}};
        for (int i = 0; i < 6; ++i) {
            m_Vertices[i * 3] = triangles[i][0];
            m_Vertices[i * 3 + 1] = triangles[i][1];
            m_Vertices[i * 3 + 2] = z;
        }
    }
}

bool RectAnimation::ContainsPoint(Vector2 const& point)
{
    CalculateBoundingBox();
    return m_Box.left <= point.x && point.x <= m_Box.right && m_Box.top <= point.y && point.y <= m_Box.bottom;
}

void RectAnimation::Update(uint32_t) {}

} // namespace hv
