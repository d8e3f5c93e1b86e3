#include "tests/support/content/PlaceholderAnim.h"

#include <algorithm>
#include <map>

#include "tests/support/content/BitmapFont.h"
#include "tests/support/content/LevelWriter.h"

namespace content {

namespace {

const uint8_t kFormat = 40;
const int kMaxAtlas = 1024;

int PowerOfTwo(int n)
{
    int p = 1;
    while (p < n)
        p *= 2;
    return p;
}

int TilesAcross(int pixels)
{
    return (pixels + PlaceholderAnim::kTileSize - 1) / PlaceholderAnim::kTileSize;
}

// Where each tile of each frame lives in a texture of this width.
struct Atlas {
    int width = 0, height = 0, perRow = 0;
    int X(int slot) const { return slot % perRow * PlaceholderAnim::kTileSize; }
    int Y(int slot) const { return slot / perRow * PlaceholderAnim::kTileSize; }
};

Atlas PlanAtlas(int tiles)
{
    Atlas a;
    a.width = PlaceholderAnim::kTileSize;
    while (a.width < kMaxAtlas && (a.width / PlaceholderAnim::kTileSize) * (a.width / PlaceholderAnim::kTileSize) < tiles)
        a.width *= 2;
    a.perRow = a.width / PlaceholderAnim::kTileSize;
    a.height = PowerOfTwo((tiles + a.perRow - 1) / a.perRow * PlaceholderAnim::kTileSize);
    return a;
}

// The distinct tiles of a set of frames, each in a slot of its own: a tile whose pixels an
// earlier one has shares that one's slot. Placeholder frames repeat their fills and borders,
// so the texture every scene entry unpacks and uploads comes out several times smaller.
class TileSlots {
public:
    // The slot of each tile of the art, row by row.
    std::vector<int> Add(Image const& art)
    {
        int const size = PlaceholderAnim::kTileSize;
        std::vector<int> slots;
        for (int ty = 0; ty < TilesAcross(art.Height()); ++ty) {
            for (int tx = 0; tx < TilesAcross(art.Width()); ++tx) {
                Image tile(size, size);
                tile.Blit(art, tx * size, ty * size, size, size, 0, 0);
                auto const found = m_slotOf.emplace(tile.Rgba(), static_cast<int>(m_tiles.size()));
                if (found.second)
                    m_tiles.push_back(tile);
                slots.push_back(found.first->second);
            }
        }
        return slots;
    }
    int Count() const { return static_cast<int>(m_tiles.size()); }
    // Every tile in its slot of the atlas.
    Image Draw(Atlas const& atlas) const
    {
        int const size = PlaceholderAnim::kTileSize;
        Image texture(atlas.width, atlas.height);
        for (int slot = 0; slot < Count(); ++slot)
            texture.Blit(m_tiles[slot], 0, 0, size, size, atlas.X(slot), atlas.Y(slot));
        return texture;
    }

private:
    std::map<std::vector<uint8_t>, int> m_slotOf;
    std::vector<Image> m_tiles;
};

// A frame of this size whose tiles sit in these slots of the atlas.
AnimLayerBlock FrameBlock(int width, int height, std::vector<int> const& slots, Atlas const& atlas, uint32_t layer)
{
    AnimLayerBlock block{layer, {}};
    int const across = TilesAcross(width), down = TilesAcross(height);
    int const size = PlaceholderAnim::kTileSize;
    for (int ty = 0; ty < down; ++ty) {
        for (int tx = 0; tx < across; ++tx) {
            int const slot = slots[ty * across + tx];
            block.tiles.push_back({static_cast<int16_t>(tx * size), static_cast<int16_t>(ty * size),
                                   TileAnimWriter::TexCoord(atlas.X(slot), atlas.width),
                                   TileAnimWriter::TexCoord(atlas.Y(slot), atlas.height)});
        }
    }
    return block;
}

// A frame's art; a sequence with clear ends shows nothing on its first and last frames.
Image FrameArt(PlaceholderAnimDesc const& desc, PlaceholderSequence const& s, int frame)
{
    bool const clear = s.clearEnds && (frame == 0 || frame == s.frames - 1);
    return clear ? Image(desc.width, desc.height) : PlaceholderAnim::DrawFrame(desc, s.name, frame);
}

} // namespace

constexpr char PlaceholderAnim::kLayerName[];

Colour PlaceholderAnim::NameColour(std::string const& name)
{
    uint32_t const h = LevelHash(name.c_str());
    // Mid-range channels keep the fill away from both inks.
    auto channel = [](uint32_t bits) { return static_cast<uint8_t>(48 + (bits & 0x1F) * 5 / 8 * 8); };
    return Colour{channel(h), channel(h >> 5), channel(h >> 10), 255};
}

Colour PlaceholderAnim::InkColour(Colour fill)
{
    int const luminance = (fill.r * 3 + fill.g * 6 + fill.b) / 10;
    return luminance >= 128 ? Colour{0, 0, 0, 255} : Colour{255, 255, 255, 255};
}

PlaceholderAnim::Area PlaceholderAnim::LabelArea(int width, int height)
{
    // A full-layout frame fills the tablet's screen, and the handheld shows only its
    // middle: the labels go where both see them.
    if (width >= kLayoutWidth && height >= kLayoutHeight)
        return Area{(width - kHandheldWidth) / 2, (height - kHandheldHeight) / 2, kHandheldWidth, kHandheldHeight};
    return Area{0, 0, width, height};
}

std::vector<std::string> PlaceholderAnim::WrapLabel(std::string const& text, int width, int scale)
{
    int const perLine = (width / scale + 1) / (BitmapFont::kGlyphWidth + 1);
    std::vector<std::string> lines;
    if (perLine < 1)
        return lines;
    for (size_t at = 0; at < text.size(); at += static_cast<size_t>(perLine))
        lines.push_back(text.substr(at, static_cast<size_t>(perLine)));
    return lines;
}

Image PlaceholderAnim::DrawFrame(PlaceholderAnimDesc const& desc, std::string const& sequence, int frame)
{
    Image art = LabelledFrame(desc, sequence, frame);
    if (desc.decorate)
        desc.decorate(art, sequence, frame);
    return art;
}

Image PlaceholderAnim::LabelledFrame(PlaceholderAnimDesc const& desc, std::string const& sequence, int frame)
{
    Image art(desc.width, desc.height);
    Colour const fill = NameColour(desc.name);
    Colour const ink = InkColour(fill);
    art.Fill(fill);
    art.Border(ink);
    Area const area = LabelArea(desc.width, desc.height);
    int const margin = 3;
    if (area.width != desc.width || area.height != desc.height) {
        // A full-layout frame is a background or a whole picture: one line along the top
        // of what the handheld shows, centred, where menus keep their buttons clear.
        std::string const label = desc.name + " " + sequence + " " + std::to_string(frame);
        int const room = area.width - 2 * margin;
        int const scale = BitmapFont::TextWidth(label, 2) <= room ? 2 : 1;
        int y = area.y + margin;
        for (std::string const& line : WrapLabel(label, room, scale)) {
            BitmapFont::Draw(art, area.x + (area.width - BitmapFont::TextWidth(line, scale)) / 2, y, line, ink, scale);
            y += BitmapFont::TextHeight(scale) + scale;
        }
        return art;
    }
    int const room = desc.width - 2 * margin, bottom = desc.height - margin;
    std::string const number = std::to_string(frame);
    // The number as large as fits in the frame's top-left quarter, for screenshots.
    int scale = 4;
    while (scale > 1 && (BitmapFont::TextWidth(number, scale) + 2 * margin > desc.width / 2 ||
                         BitmapFont::TextHeight(scale) + 2 * margin > desc.height / 2))
        --scale;
    int y = margin;
    BitmapFont::Draw(art, margin, y, number, ink, scale);
    y += BitmapFont::TextHeight(scale) + 2;
    // Below it the sequence, its caption, then the animation's name, wrapped where too
    // long, each only where all of it fits: the state first, as small frames tell
    // states apart.
    std::string caption;
    for (PlaceholderSequence const& s : desc.sequences)
        if (s.name == sequence)
            caption = s.caption;
    int const line = BitmapFont::TextHeight(1) + 1;
    std::string const* const texts[] = {&sequence, &caption, &desc.name};
    for (std::string const* text : texts) {
        if (text->empty())
            continue;
        std::vector<std::string> const lines = WrapLabel(*text, room, 1);
        if (lines.empty() || y + static_cast<int>(lines.size()) * line - 1 > bottom)
            break;
        for (std::string const& part : lines) {
            BitmapFont::Draw(art, margin, y, part, ink, 1);
            y += line;
        }
        y += 1;
    }
    return art;
}

TileAnimDesc PlaceholderAnim::Describe(PlaceholderAnimDesc const& desc)
{
    TileAnimDesc d;
    d.format = kFormat;
    d.tileWidth = kTileSize;
    d.tileHeight = kTileSize;
    uint32_t const layer = LevelHash(desc.layerName.empty() ? kLayerName : desc.layerName.c_str());
    d.layers.push_back({layer, 0});

    int const tilesPerFrame = TilesAcross(desc.width) * TilesAcross(desc.height);
    int frames = 0;
    for (PlaceholderSequence const& s : desc.sequences)
        frames += s.frames;
    // The storage follows the frames' whole size, shared tiles or not.
    bool const oneTexture = PlanAtlas(tilesPerFrame * frames).height <= kMaxAtlas * 2;
    d.storage = oneTexture ? 2 : 0;

    // Every frame's tiles first: the shared texture's size follows the distinct tiles.
    TileSlots shared;
    std::vector<std::vector<int>> frameSlots;
    if (oneTexture) {
        for (PlaceholderSequence const& s : desc.sequences)
            for (int f = 0; f < s.frames; ++f)
                frameSlots.push_back(shared.Add(FrameArt(desc, s, f)));
    }
    Atlas const sharedAtlas = PlanAtlas(shared.Count());

    int16_t const w = static_cast<int16_t>(desc.width), h = static_cast<int16_t>(desc.height);
    size_t frameIndex = 0;
    for (PlaceholderSequence const& s : desc.sequences) {
        AnimSequence seq;
        seq.name = LevelHash(s.name.c_str());
        for (int f = 0; f < s.frames; ++f) {
            AnimFrame frame;
            if (oneTexture) {
                frame.blocks.push_back(FrameBlock(desc.width, desc.height, frameSlots[frameIndex++], sharedAtlas, layer));
            } else {
                TileSlots own;
                std::vector<int> const slots = own.Add(FrameArt(desc, s, f));
                Atlas const ownAtlas = PlanAtlas(own.Count());
                Image const frameTexture = own.Draw(ownAtlas);
                frame.blocks.push_back(FrameBlock(desc.width, desc.height, slots, ownAtlas, layer));
                frame.width = static_cast<uint16_t>(ownAtlas.width);
                frame.height = static_cast<uint16_t>(ownAtlas.height);
                frame.texels = TileAnimWriter::EncodeTexels(frameTexture, kFormat);
                d.textureWidth = frame.width;
                d.textureHeight = frame.height;
            }
            seq.frames.push_back(frame);
        }
        seq.rects.push_back({kDefaultBounds, std::vector<AnimRect>(s.frames, AnimRect{0, 0, w, h})});
        for (std::string const& r : desc.rects)
            seq.rects.push_back({LevelHash(r.c_str()), std::vector<AnimRect>(s.frames, AnimRect{0, 0, w, h})});
        for (std::string const& p : desc.points)
            seq.points.push_back({LevelHash(p.c_str()), std::vector<AnimPoint>(s.frames, AnimPoint{int16_t(w / 2), int16_t(h - 1)})});
        for (PlacedPoint const& p : desc.placedPoints) {
            if (!p.sequence.empty() && p.sequence != s.name)
                continue;
            std::vector<AnimPoint> points(s.frames, AnimPoint{p.x, p.y});
            for (size_t f = 0; f < points.size() && !p.frames.empty(); ++f)
                points[f] = p.frames[std::min(f, p.frames.size() - 1)];
            seq.points.push_back({LevelHash(p.name.c_str()), points});
        }
        for (PlacedRect const& r : desc.placedRects) {
            if ((!r.sequence.empty() && r.sequence != s.name) || r.frames.empty())
                continue;
            std::vector<AnimRect> rects(s.frames);
            for (size_t f = 0; f < rects.size(); ++f)
                rects[f] = r.frames[std::min(f, r.frames.size() - 1)];
            seq.rects.push_back({LevelHash(r.name.c_str()), rects});
        }
        for (std::string const& m : desc.markers) {
            std::vector<uint32_t> values(s.frames, 0);
            if (!values.empty())
                values.back() = 1;
            seq.markers.push_back({LevelHash(m.c_str()), values});
        }
        d.sequences.push_back(seq);
    }
    if (oneTexture) {
        Image const texture = shared.Draw(sharedAtlas);
        d.textureWidth = static_cast<uint16_t>(texture.Width());
        d.textureHeight = static_cast<uint16_t>(texture.Height());
        d.texels = TileAnimWriter::EncodeTexels(texture, kFormat);
    }
    return d;
}

bool PlaceholderAnim::Write(std::string const& folder, PlaceholderAnimDesc const& desc)
{
    return TileAnimWriter::Write(folder, desc.name, Describe(desc));
}

} // namespace content
