#ifndef TESTS_SUPPORT_CONTENT_IMAGE_H
#define TESTS_SUPPORT_CONTENT_IMAGE_H

#include <cstddef>
#include <cstdint>
#include <vector>

// A plain RGBA picture that writers draw placeholder art into before encoding it in
// whatever texel layout their file wants.
namespace content {

struct Colour {
    uint8_t r, g, b, a;
    bool operator==(Colour const& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(Colour const& o) const { return !(*this == o); }
};

class Image {
public:
    Image() = default;
    // Transparent black.
    Image(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Pixels outside the picture read as transparent black and are not written.
    Colour At(int x, int y) const;
    void Set(int x, int y, Colour c);
    void Fill(Colour c);
    void FillRect(int x0, int y0, int x1, int y1, Colour c); // [x0, x1) x [y0, y1)
    // A one-pixel outline along the picture's edge.
    void Border(Colour c);
    // Copies [sx, sx + w) x [sy, sy + h) of src to (dx, dy).
    void Blit(Image const& src, int sx, int sy, int w, int h, int dx, int dy);
    // Rows top first, four bytes a pixel.
    std::vector<uint8_t> const& Rgba() const { return m_rgba; }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_rgba;
};

} // namespace content

#endif
