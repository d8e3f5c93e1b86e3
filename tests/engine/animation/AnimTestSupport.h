#ifndef TESTS_ENGINE_ANIMATION_ANIMTESTSUPPORT_H
#define TESTS_ENGINE_ANIMATION_ANIMTESTSUPPORT_H

// Shared helpers of the animation tests: a fixture with the headless display and the
// path registry over a temporary title, a small animation in any texel format and
// storage mode, and a plain batched draw of a loaded frame.
#include <string>
#include <vector>

#include "engine/animation/RenderBuffer2D.h"
#include "engine/animation/TileAnimData.h"
#include "engine/animation/TileAnimFrame.h"
#include "engine/core/HashString.h"
#include "tests/engine/animation/GLCallCounter.h"
#include "tests/engine/display/DisplayFixture.h"
#include "tests/support/content/TileAnimWriter.h"

namespace animtest {

// Frames of 16 x 16 pixels, four 8 x 8 tiles each, every tile one colour.
constexpr int kFrameSize = 16;
constexpr int kTile = 8;
constexpr uint32_t kLayer = 0x0b88a3a1u; // any layer name
constexpr uint32_t kSequence = 0x7c9e6865u;
// Layer and point names the art uses.
constexpr uint32_t kShadow = hv::HashString("Shadow");
constexpr uint32_t kOrigin = hv::HashString("Origin");

// Colours every format stores exactly: pure colours, or greys for the
// luminance-and-alpha code.
content::Colour TileColour(uint8_t format, int frame, int tile);
Rgba ToRgba(content::Colour c);

// frames frames of the quad picture in that format and storage (2: one texture,
// 0: a texture per frame).
content::TileAnimDesc QuadFrames(uint8_t format, uint8_t storage, int frames = 2);

// A sequence of that many frames, each one kTile x kTile tile at (0, 0) on layer kLayer.
content::AnimSequence PlainSequence(uint32_t name, int frames);
// The sequences over one white kTile x kTile texture (RGBA bytes); layer kLayer at depth 0.
content::TileAnimDesc PlainAnim(std::vector<content::AnimSequence> const& sequences);

// Little-endian words in a file image, for damaging files by hand.
uint32_t GetU32At(content::Bytes const& b, size_t at);
void PutU32At(content::Bytes& b, size_t at, uint32_t v);
void PutU16At(content::Bytes& b, size_t at, uint16_t v);

} // namespace animtest

class AnimTest : public DisplayTest {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string AnimFolder() const { return TitleFolder() + "/AnimData"; }
    std::string AnimPath(std::string const& name, char const* extension) const
    {
        return AnimFolder() + "/" + name + extension;
    }
    void Write(std::string const& name, content::TileAnimDesc const& desc) const;
    void Write(std::string const& name, content::TileAnimFiles const& files) const;

    // Debug lines containing text since the test began.
    static int Logged(std::string const& text);

    static void ClearScreen();
    // Draws the holder's loaded frame, top-left at (x, y), through buffer, and flushes.
    static void DrawFrame(hv::TileAnimFrame& holder, hv::TileAnimData const& data, hv::RenderBuffer2D& buffer,
                          int x, int y);
    // Loads and draws (sequence 0, frame) and checks the quad picture's four tiles.
    static void ExpectFrameShows(hv::TileAnimFrame& holder, hv::TileAnimData const& data, uint8_t format, int frame);
};

#endif
