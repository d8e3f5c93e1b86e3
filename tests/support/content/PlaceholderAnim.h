#ifndef TESTS_SUPPORT_CONTENT_PLACEHOLDERANIM_H
#define TESTS_SUPPORT_CONTENT_PLACEHOLDERANIM_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/content/Image.h"
#include "tests/support/content/TileAnimWriter.h"

// Placeholder art for a tile animation the title names: every frame a solid colour
// taken from the animation's name hash, a one-pixel border, the frame number and,
// where they fit, the sequence name and the animation's name, so a screenshot tells
// which animation, state and frame is where. A full-layout frame keeps its labels in
// the middle part that the handheld shows. Frames are cut into 32 x 32 tiles packed into one texture (a texture per
// frame when they would not fit in one), stored as zlib 5-5-5-1 texels.
namespace content {

struct PlaceholderSequence {
    std::string name;
    uint16_t frames = 1;
    // First and last frames left clear, as art that slides in and out from nothing.
    bool clearEnds = false;
    // A line drawn under the sequence's name, e.g. what choosing that state does.
    std::string caption = "";
};

// A point series at one place in every frame (pixels from the frame's top-left corner).
struct PlacedPoint {
    std::string name;
    int16_t x = 0, y = 0;
    // Where it moves frame by frame (the last place holds for the frames after it);
    // empty: (x, y) in every frame.
    std::vector<AnimPoint> frames = {};
    // Only in this sequence; empty: in every sequence.
    std::string sequence = "";
};

// A rectangle series the art places itself, frame by frame as above.
struct PlacedRect {
    std::string name;
    std::vector<AnimRect> frames;
    std::string sequence = "";
};

struct PlaceholderAnimDesc {
    std::string name;
    std::vector<PlaceholderSequence> sequences;
    uint16_t width = 64, height = 64;
    // Series the code looks up: points at the bottom centre of every frame, rectangles
    // over the whole frame, markers on the last frame (value 1). The default bounds
    // rectangle is always there.
    std::vector<std::string> points;
    std::vector<std::string> rects;
    std::vector<std::string> markers;
    // Points the art places itself, such as where a menu puts its buttons.
    std::vector<PlacedPoint> placedPoints;
    std::vector<PlacedRect> placedRects = {};
    // The one layer every frame draws in; empty: kLayerName.
    std::string layerName = "";
    // Drawn over each frame's labelled art (sequence, frame): what the frame stands for.
    std::function<void(Image&, std::string const&, int)> decorate = nullptr;
};

class PlaceholderAnim {
public:
    static constexpr int kTileSize = 32;
    static constexpr uint32_t kDefaultBounds = 0x8150602Fu;
    static constexpr char kLayerName[] = "Main";
    // The title's layout (the tablet's screen) and the part of it the handheld shows.
    static constexpr int kLayoutWidth = 480, kLayoutHeight = 272;
    static constexpr int kHandheldWidth = 320, kHandheldHeight = 240;

    struct Area {
        int x, y, width, height;
    };
    // Where a frame of this size draws its labels.
    static Area LabelArea(int width, int height);
    // The text cut into lines of at most width pixels at this scale (none when not even
    // one glyph fits).
    static std::vector<std::string> WrapLabel(std::string const& text, int width, int scale);

    // The fill colour of an animation, exactly representable in 5-5-5-1 texels.
    static Colour NameColour(std::string const& name);
    // Black or white, whichever stands out on the fill.
    static Colour InkColour(Colour fill);
    // The art of one frame, decorated.
    static Image DrawFrame(PlaceholderAnimDesc const& desc, std::string const& sequence, int frame);
    static TileAnimDesc Describe(PlaceholderAnimDesc const& desc);
    // name.anim and name.tex in folder.
    static bool Write(std::string const& folder, PlaceholderAnimDesc const& desc);

private:
    // The fill, border and labels, before any decoration.
    static Image LabelledFrame(PlaceholderAnimDesc const& desc, std::string const& sequence, int frame);
};

} // namespace content

#endif
