#include "tests/support/mktitle/TapestryArt.h"

#include <algorithm>
#include <cstdlib>

#include "tests/support/content/BitmapFont.h"
#include "tests/support/content/PlaceholderAnim.h"
#include "tests/support/mktitle/TitleLevels.h"

namespace mktitle {

namespace {

using content::Colour;
using content::Image;
using content::PlaceholderAnim;

// A panel keeps to the handheld's view of its stop and clear of its neighbours'.
const int kPanelHalf = 105;
const int kFigureWidth = 60, kFigureHeight = 76, kFigureGap = 10;
const int kFigureTop = -30;
const int kCaptionTop = -96;
const char kHeroine[] = "TamsraWalk";

// Who a tapestry shows at one camera stop: placeholder boxes named after their animation
// and pose, and the clip the stop plays.
struct TapestryFigure {
    const char* animation;
    const char* sequence;
};
struct TapestryPanel {
    const char* clip;
    std::vector<TapestryFigure> cast;
};

struct TapestryStory {
    const char* name;
    std::vector<TapestryPanel> panels;
};

// The clips carry no words here, so each stop shows the heroine, who tells the story,
// with the characters her zone's quests bring in; she stands left and right by turns, so
// her trail crosses the picture.
const std::vector<TapestryStory>& Stories()
{
    static const std::vector<TapestryStory> stories = {
        {"NIS_Zone_1_Intro",
         {{"KVHRVS0023", {{kHeroine, "Idle0"}, {"MumBear", "Mum_Idle"}}},
          {"KVHRVS0024", {{"Triplets", "Idle"}, {kHeroine, "Walk3"}}},
          {"KVHRVS0025", {{kHeroine, "Idle2"}, {"MumBear", "Mum_Anxious"}}},
          {"KVHRVS0026", {{"GuardTall", "FacingLeft"}, {kHeroine, "Walk1"}}},
          {"KVHRVS0027", {{kHeroine, "Idle4"}, {"Grumvald", "GrumvaldBush_Idle"}}},
          {"KVHRVS0028", {{"MumBear", "Mum_Roar_Bravely"}, {"Triplets", "Idle"}, {kHeroine, "Walk5"}}}}},
        {"NIS_Zone_2_Intro",
         {{"KVHR0002", {{kHeroine, "Idle0"}, {"Wisps", "Wisp1_idle"}}},
          {"KVHR0003", {{"Witch", "Idle"}, {"MumBear", "Mum_Idle"}, {kHeroine, "Walk2"}}}}},
        {"NIS_Zone_3_Intro",
         {{"KVHR0074", {{kHeroine, "Idle1"}, {"MumBear", "Mum_Eat"}}},
          {"KVHR0075", {{"Witch", "Idle"}, {kHeroine, "Walk4"}}}}},
        {"NIS_Zone_4_Intro",
         {{"KVHR0141", {{kHeroine, "Idle3"}, {"GuardTall", "FacingDown"}}},
          {"KVHR0142", {{"Grumvald", "GrumvaldWall_Alert"}, {"Wisps", "Wisp2_idle"}, {kHeroine, "Walk6"}}}}},
        {"NIS_Zone_5_Intro",
         {{"KVHR0217", {{kHeroine, "Idle5"}, {"Triplets", "Idle"}}},
          {"KVHR0218", {{"Dog", "Dog_Idles_NoKey"}, {kHeroine, "Walk7"}}}}},
        {"NIS_Zone_5_Outro",
         {{"KVHR0294", {{kHeroine, "Idle6"}, {"MumBear", "Mum_Roar_Bravely"}}},
          {"KVHR0295", {{"Grumvald", "GrumvaldWall_Alert"}, {kHeroine, "Walk8"}}},
          {"KVHR0296", {{kHeroine, "Idle7"}, {"Triplets", "Idle"}}},
          {"KVHR0297", {{"MumBear", "Mum_Idle"}, {"Triplets", "Idle"}, {kHeroine, "Idle0"}}}}},
    };
    return stories;
}

Colour TapestryShade(Colour c, int percent)
{
    auto scale = [percent](uint8_t v) { return static_cast<uint8_t>(v * percent / 100); };
    return Colour{scale(c.r), scale(c.g), scale(c.b), 255};
}

// The top-left corner of figure k of a panel's row at stop (x, y).
TapestryStop FigureAt(TapestryStop stop, size_t k, size_t count)
{
    int const row = static_cast<int>(count) * (kFigureWidth + kFigureGap) - kFigureGap;
    return TapestryStop{stop.x - row / 2 + static_cast<int>(k) * (kFigureWidth + kFigureGap), stop.y + kFigureTop};
}

// Where the heroine stands at a stop: her box's middle.
TapestryStop HeroineAt(TapestryStop stop, TapestryPanel const& panel)
{
    for (size_t k = 0; k < panel.cast.size(); ++k) {
        if (std::string(panel.cast[k].animation) == kHeroine) {
            TapestryStop const corner = FigureAt(stop, k, panel.cast.size());
            return TapestryStop{corner.x + kFigureWidth / 2, corner.y + kFigureHeight / 2};
        }
    }
    return stop;
}

void DrawPanel(Image& picture, TapestryStop stop, int index, TapestryPanel const& panel, Colour base, Colour ink)
{
    int const l = stop.x - kPanelHalf, t = stop.y - kPanelHalf, r = stop.x + kPanelHalf, b = stop.y + kPanelHalf;
    picture.FillRect(l, t, r, b, ink);
    picture.FillRect(l + 2, t + 2, r - 2, b - 2, TapestryShade(base, 60));
    std::string const caption = "PAN" + std::to_string(index) + " " + panel.clip;
    content::BitmapFont::Draw(picture, stop.x - content::BitmapFont::TextWidth(caption, 2) / 2, stop.y + kCaptionTop,
                              caption, PlaceholderAnim::InkColour(TapestryShade(base, 60)), 2);
}

// Dots from one place of the heroine to the next, in her colour.
void DrawTrail(Image& picture, TapestryStop from, TapestryStop to, Colour ink)
{
    Colour const dot = PlaceholderAnim::NameColour(kHeroine);
    int const dx = to.x - from.x, dy = to.y - from.y;
    int const steps = std::max(std::abs(dx), std::abs(dy)) / 10;
    for (int i = 0; i <= steps; ++i) {
        int const x = from.x + (steps > 0 ? dx * i / steps : 0), y = from.y + (steps > 0 ? dy * i / steps : 0);
        picture.FillRect(x - 3, y - 3, x + 4, y + 4, ink);
        picture.FillRect(x - 2, y - 2, x + 3, y + 3, dot);
    }
}

void DrawFigure(Image& picture, TapestryStop corner, TapestryFigure const& figure)
{
    content::PlaceholderAnimDesc d;
    d.name = figure.animation;
    d.sequences = {{figure.sequence, 1}};
    d.width = kFigureWidth;
    d.height = kFigureHeight;
    Image const box = PlaceholderAnim::DrawFrame(d, figure.sequence, 0);
    picture.Blit(box, 0, 0, kFigureWidth, kFigureHeight, corner.x, corner.y);
}

// The panels of a tapestry, one per camera stop; empty for any other background.
const std::vector<TapestryPanel>& TapestryPanels(const std::string& name)
{
    static const std::vector<TapestryPanel> none;
    for (TapestryStory const& story : Stories())
        if (name == story.name)
            return story.panels;
    return none;
}

} // namespace

void WeaveTapestryStory(const std::string& name, Image& picture)
{
    std::vector<TapestryPanel> const& panels = TapestryPanels(name);
    TapestryDesc const* desc = nullptr;
    for (TapestryDesc const& t : TitleTapestries())
        if (name == t.name)
            desc = &t;
    if (desc == nullptr || panels.empty())
        return;
    Colour const base = PlaceholderAnim::NameColour(name);
    Colour const ink = PlaceholderAnim::InkColour(base);
    int const stops = std::min(desc->stops, static_cast<int>(panels.size()));
    // The trail first: it shows between the panels, where the camera glides.
    for (int i = 1; i < stops; ++i)
        DrawTrail(picture, HeroineAt(TapestryStopAt(*desc, i - 1), panels[static_cast<size_t>(i - 1)]),
                  HeroineAt(TapestryStopAt(*desc, i), panels[static_cast<size_t>(i)]), ink);
    for (int i = 0; i < stops; ++i)
        DrawPanel(picture, TapestryStopAt(*desc, i), i, panels[static_cast<size_t>(i)], base, ink);
    for (int i = 0; i < stops; ++i) {
        TapestryPanel const& panel = panels[static_cast<size_t>(i)];
        for (size_t k = 0; k < panel.cast.size(); ++k)
            DrawFigure(picture, FigureAt(TapestryStopAt(*desc, i), k, panel.cast.size()), panel.cast[k]);
    }
}

} // namespace mktitle
