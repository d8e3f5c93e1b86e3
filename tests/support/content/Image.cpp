/*
 * Holds a picture as one RGBA byte vector, rows top first. Only At and Set index that vector, each
 * clipping to the picture. The drawing methods all go through Set, so out-of-range coordinates are
 * dropped.
 */
#include "tests/support/content/Image.h"

namespace content {

// Negative sizes become zero, and every byte starts at zero.
Image::Image(int width, int height)
    : m_width(width > 0 ? width : 0), m_height(height > 0 ? height : 0),
      m_rgba(static_cast<size_t>(m_width) * m_height * 4, 0)
{
}

Colour Image::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return Colour{0, 0, 0, 0};
    // Pixel (2, 1) of a 3-wide picture starts at byte (1 * 3 + 2) * 4 = 20.
    const uint8_t* p = &m_rgba[(static_cast<size_t>(y) * m_width + x) * 4];
    return Colour{p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, Colour c)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    uint8_t* p = &m_rgba[(static_cast<size_t>(y) * m_width + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Image::FillRect(int x0, int y0, int x1, int y1, Colour c)
{
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            Set(x, y, c);
}

void Image::Fill(Colour c)
{
    FillRect(0, 0, m_width, m_height, c);
}

void Image::Border(Colour c)
{
    FillRect(0, 0, m_width, 1, c);
    FillRect(0, m_height - 1, m_width, m_height, c);
    FillRect(0, 0, 1, m_height, c);
    FillRect(m_width - 1, 0, m_width, m_height, c);
}

void Image::Blit(Image const& src, int sx, int sy, int w, int h, int dx, int dy)
{
    // Source pixels outside src read as transparent black, and they still overwrite the
    // destination.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            Set(dx + x, dy + y, src.At(sx + x, sy + y));
}

} // namespace content
