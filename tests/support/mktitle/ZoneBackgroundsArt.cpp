#include "tests/support/mktitle/ZoneBackgroundsArt.h"

#include <algorithm>
#include <cstdint>

#include "tests/support/content/BitmapFont.h"
#include "tests/support/content/PlaceholderAnim.h"
#include "tests/support/content/TiledBackgroundWriter.h"

namespace mktitle {

namespace {

using content::BitmapFont;
using content::Colour;
using content::LevelHash;

constexpr int kZoneTile = 32;
// The widest view: the tablet's.
constexpr int kZoneViewWidth = 480, kZoneViewHeight = 272;
// Area names every this many pixels across and down, so a view of either model shows one.
constexpr int kZoneLabelStepX = 256;
constexpr int kZoneLabelStepY = 128;
constexpr int kZoneLabelFirstY = 51;

const Colour kDoorFill{88, 48, 16, 255};
const Colour kDoorEdge{248, 216, 112, 255};
const Colour kPlateFill{24, 24, 24, 255};
const Colour kPlateInk{248, 248, 248, 255};

Colour ZoneShade(Colour c, int percent)
{
    auto scale = [percent](uint8_t v) { return static_cast<uint8_t>(v * percent / 100); };
    return Colour{scale(c.r), scale(c.g), scale(c.b), 255};
}

struct ZoneRect {
    int left, top, right, bottom;
    bool Holds(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

int32_t ZoneAttribute(content::LevelEntry const& e, char const* key, int32_t fallback)
{
    uint32_t const k = LevelHash(key);
    for (content::LevelAttribute const& a : e.attributes)
        if (a.key == k)
            return a.value;
    return fallback;
}

void ZoneOutline(content::Image& image, ZoneRect const& r, int thickness, Colour c)
{
    image.FillRect(r.left, r.top, r.right, r.top + thickness, c);
    image.FillRect(r.left, r.bottom - thickness, r.right, r.bottom, c);
    image.FillRect(r.left, r.top, r.left + thickness, r.bottom, c);
    image.FillRect(r.right - thickness, r.top, r.right, r.bottom, c);
}

// The text in lines of at most room pixels at this scale: whole words where they fit,
// a word longer than a line cut where it must.
std::vector<std::string> ZoneWrap(std::string const& text, int room, int scale)
{
    std::vector<std::string> lines;
    std::string line;
    size_t at = 0;
    while (at < text.size()) {
        size_t const end = std::min(text.find(' ', at), text.size());
        std::string const word = text.substr(at, end - at);
        at = end + 1;
        std::string const joined = line.empty() ? word : line + " " + word;
        if (BitmapFont::TextWidth(joined, scale) <= room) {
            line = joined;
            continue;
        }
        if (!line.empty())
            lines.push_back(line);
        line = word;
        if (BitmapFont::TextWidth(word, scale) <= room)
            continue;
        std::vector<std::string> pieces = content::PlaceholderAnim::WrapLabel(word, room, scale);
        line = pieces.empty() ? std::string() : pieces.back();
        if (!pieces.empty())
            pieces.pop_back();
        lines.insert(lines.end(), pieces.begin(), pieces.end());
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

// Lines of text stacked inside the box from its top, each as large as fits across;
// what does not fit below is left out.
void ZoneBoxText(content::Image& image, ZoneRect const& box, std::vector<std::string> const& lines, Colour ink)
{
    int const margin = 3;
    int const room = box.right - box.left - 2 * margin;
    int y = box.top + margin + 1;
    for (std::string const& text : lines) {
        int const scale = BitmapFont::TextWidth(text, 2) <= room ? 2 : 1;
        for (std::string const& line : ZoneWrap(text, room, scale)) {
            if (y + BitmapFont::TextHeight(scale) > box.bottom - margin)
                return;
            int const x = box.left + (box.right - box.left - BitmapFont::TextWidth(line, scale)) / 2;
            BitmapFont::Draw(image, x, y, line, ink, scale);
            y += BitmapFont::TextHeight(scale) + 2;
        }
    }
}

// A name as words, split where a capital follows a small letter ("PassageToHall" reads
// "Passage To Hall"), so a narrow box wraps it between words.
std::string ZoneWords(std::string const& name)
{
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        char const c = name[i];
        if (i > 0 && c >= 'A' && c <= 'Z' && name[i - 1] >= 'a' && name[i - 1] <= 'z')
            out += ' ';
        out += c;
    }
    return out;
}

// The name of a thing whose art does not name it: one that shows the shared "Idle" or
// its art's first sequence, placed with a name of its own.
bool ZoneNeedsPlate(content::LevelEntry const& e)
{
    static uint32_t const kinds[] = {LevelHash("AdventureInteractable"), LevelHash("Barrel"), LevelHash("MeatPantry"),
                                     LevelHash("StepUpChair")};
    if (std::find(std::begin(kinds), std::end(kinds), e.elementType) == std::end(kinds))
        return false;
    int32_t const shown = ZoneAttribute(e, "name", 0);
    if (shown != 0 && shown != static_cast<int32_t>(LevelHash("Idle")))
        return false;
    static char const* const generic[] = {"-", "Interactable", "AdventureInteractable", "Character", "b"};
    for (char const* g : generic)
        if (e.name == g)
            return false;
    return !e.name.empty();
}

void ZoneDoor(content::Image& image, content::LevelEntry const& e, bool door)
{
    int const w = ZoneAttribute(e, "width", 0), h = ZoneAttribute(e, "height", 0);
    if (w <= 0 || h <= 0)
        return;
    ZoneRect const box{e.x - w / 2, e.y - h / 2, e.x - w / 2 + w, e.y - h / 2 + h};
    image.FillRect(box.left, box.top, box.right, box.bottom, kDoorFill);
    ZoneOutline(image, box, 2, kDoorEdge);
    std::vector<std::string> lines;
    if (door && e.style != 0) {
        // Only the half below its art shows: small words.
        lines.push_back("DOOR TO AREA " + std::to_string(ZoneAttribute(e, "arena", 0)));
    } else if (door) {
        std::string const to = "AREA " + std::to_string(ZoneAttribute(e, "arena", 0));
        lines.push_back("DOOR");
        if (BitmapFont::TextWidth("TO " + to, 1) <= w - 6) {
            lines.push_back("TO " + to);
        } else {
            lines.push_back("TO");
            lines.push_back(to);
        }
    }
    lines.push_back(ZoneWords(e.name));
    // A door with art of its own stands on its rectangle's centre and hides the upper
    // half: the words go below it.
    ZoneRect text = box;
    if (e.style != 0)
        text.top = std::max(box.top, e.y - 2);
    ZoneBoxText(image, text, lines, kPlateInk);
}

// Things standing close together would run their plates into one line: a plate that
// meets one already drawn goes below it.
void ZonePlate(content::Image& image, content::LevelEntry const& e, std::vector<ZoneRect>& plates)
{
    int const w = BitmapFont::TextWidth(e.name, 1) + 4, h = BitmapFont::TextHeight(1) + 4;
    ZoneRect plate{e.x - w / 2, e.y + 2, e.x - w / 2 + w, e.y + 2 + h};
    auto meets = [&plate](ZoneRect const& o) {
        return plate.left < o.right && o.left < plate.right && plate.top < o.bottom && o.top < plate.bottom;
    };
    for (auto it = std::find_if(plates.begin(), plates.end(), meets); it != plates.end();
         it = std::find_if(plates.begin(), plates.end(), meets)) {
        plate.top = it->bottom + 1;
        plate.bottom = plate.top + h;
    }
    plates.push_back(plate);
    image.FillRect(plate.left, plate.top, plate.right, plate.bottom, kPlateFill);
    BitmapFont::Draw(image, plate.left + 2, plate.top + 2, e.name, kPlateInk, 1);
}

void ZoneMarks(content::Image& image, std::vector<content::LevelEntry> const& entries, std::vector<ZoneRect>& plates)
{
    for (content::LevelEntry const& e : entries) {
        if (e.elementType == LevelHash("Transition"))
            ZoneDoor(image, e, true);
        else if (e.elementType == LevelHash("InteractiveVolume") && e.style == 0)
            ZoneDoor(image, e, false);
        else if (ZoneNeedsPlate(e))
            ZonePlate(image, e, plates);
    }
}

} // namespace

content::Image ZoneBackgroundPicture(std::string const& name, AdventureLevel const& level)
{
    // The camera keeps a view inside an area's bounds, whose right and bottom edges it
    // counts as pixels of the area; a view wider than the area stays at its left edge
    // while she stands at the left, so it reaches a view's width past that edge.
    std::vector<ZoneRect> areas;
    int right = level.global.right + 1, bottom = level.global.bottom + 1;
    for (content::LevelArena const& a : level.areas) {
        areas.push_back({a.left, a.top, a.right, a.bottom});
        right = std::max({right, a.right + 1, a.left + kZoneViewWidth});
        bottom = std::max({bottom, a.bottom + 1, a.top + kZoneViewHeight});
    }
    int const columns = (right + kZoneTile - 1) / kZoneTile, rows = (bottom + kZoneTile - 1) / kZoneTile;
    Colour const base = content::PlaceholderAnim::NameColour(name);
    Colour const ink = content::PlaceholderAnim::InkColour(base);
    content::Image image(columns * kZoneTile, rows * kZoneTile);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            int const x = column * kZoneTile, y = row * kZoneTile;
            // A checkerboard of two shades, a line along each tile's top and left edges,
            // the tile's column over its row: "X12" above "Y5".
            image.FillRect(x, y, x + kZoneTile, y + kZoneTile, (column + row) % 2 == 0 ? base : ZoneShade(base, 80));
            image.FillRect(x, y, x + kZoneTile, y + 1, ink);
            image.FillRect(x, y, x + 1, y + kZoneTile, ink);
            BitmapFont::Draw(image, x + 3, y + 3, "X" + std::to_string(column), ink, 1);
            BitmapFont::Draw(image, x + 3, y + 10, "Y" + std::to_string(row), ink, 1);
        }
    }
    // What no area holds is never a view's own ground: darker, so a view that strays
    // over it shows where the area ends.
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            bool inside = false;
            for (ZoneRect const& r : areas)
                inside = inside || r.Holds(x, y);
            if (!inside)
                image.Set(x, y, ZoneShade(image.At(x, y), 45));
        }
    }
    for (size_t i = 0; i < areas.size(); ++i) {
        ZoneRect const& r = areas[i];
        ZoneOutline(image, r, 2, ink);
        std::string const label = name + " AREA " + std::to_string(level.areas[i].id);
        int const scale = BitmapFont::TextWidth(label, 2) + 16 <= r.right - r.left ? 2 : 1;
        int const w = BitmapFont::TextWidth(label, scale), h = BitmapFont::TextHeight(scale);
        for (int y = r.top + kZoneLabelFirstY; y + h <= r.bottom - 4; y += kZoneLabelStepY) {
            for (int x = r.left + 8; x + w <= r.right - 4; x += kZoneLabelStepX) {
                image.FillRect(x - 2, y - 2, x + w + 2, y + h + 2, kPlateFill);
                BitmapFont::Draw(image, x, y, label, kPlateInk, scale);
            }
        }
    }
    std::vector<ZoneRect> plates;
    ZoneMarks(image, level.global.entries, plates);
    for (content::LevelArena const& a : level.areas)
        ZoneMarks(image, a.entries, plates);
    return image;
}

bool WriteZoneBackground(std::string const& folder, std::string const& name, AdventureLevel const& level)
{
    return content::TiledBackgroundWriter::Write(folder, name, ZoneBackgroundPicture(name, level), kZoneTile,
                                                 content::TiledBackgroundWriter::kFormat5551);
}

} // namespace mktitle
