/*
 * Supplies placeholder art for the activity introductions and endings. ActivityCutSceneArt chooses
 * the sequences and frame counts for an animation name and installs a decorate callback. For each
 * frame, the callback finds the stage for the (animation, sequence) pair in the static Stages
 * table. It then draws the ground, the activity title, the clip line and each figure, moved from
 * its start to its end position across the sequence's frames. Sequences with no stage, such as an
 * introduction's "Black", get no decoration.
 */
#include "tests/support/mktitle/ActivityCutSceneArt.h"

#include <vector>

#include "tests/support/content/BitmapFont.h"

namespace mktitle {

namespace {

using content::BitmapFont;
using content::Colour;
using content::Image;
using content::PlaceholderAnim;
using content::PlaceholderAnimDesc;
using content::PlaceholderSequence;

// The stage, in layout pixels: what lies below the horizon is the distance, below the
// ground line the ground the cast stands on. Both inside what the handheld shows.
const int kHorizon = 128, kGroundLine = 178, kGround = 214;
// Top edges of the title line and of the smaller clip line beneath it.
const int kTitleTop = 36, kClipsTop = 50;
// Frame counts of an introduction's "Idle" and of each ending sequence.
const int kIntroFrames = 24, kOutroFrames = 12;

// One of the cast: a box named after its animation and pose, its bottom middle going
// from (x0, y0) in the first frame to (x1, y1) in the last.
struct CutSceneFigure {
    const char* animation;
    const char* sequence;
    // The box size in layout pixels; the figure's bottom middle sits on the given points.
    int width, height;
    int x0, y0, x1, y1;
};

// What one sequence shows.
struct CutSceneStage {
    const char* animation;
    const char* sequence;
    const char* activity;
    // A line drawn under the title; an empty string skips it.
    const char* clips;
    // Drawn in list order, so later figures cover earlier ones.
    std::vector<CutSceneFigure> cast;
};

// An animation name shared by several stages.
const char kHeroine[] = "TamsraWalk";

// Who each introduction and ending shows: the activity's own characters and props, with
// the heroine, who tells what is about to happen.
const std::vector<CutSceneStage>& Stages()
{
    // Built once, on the first call; FindStage returns pointers into it, and they stay valid for
    // the rest of the run. Entries match on animation and sequence together, so the four endings
    // that share "IntroOutro" are told apart by sequence. A figure whose start and end points are
    // equal stands still.
    static const std::vector<CutSceneStage> stages = {
        {"A1_Intro", "Idle", "RIDING", "SFX_GRUMVALDSCOMING KVHR0309",
         {{kHeroine, "Idle0", 52, 76, 120, kGround, 140, kGround},
          {"A1_Bear", "Running", 80, 100, 180, kGround, 216, kGround},
          {"A1_Obstacle", "Log", 56, 32, 310, kGround, 290, kGround},
          {"Grumvald", "GrumvaldWall_Alert", 64, 84, 400, kGround, 356, kGround},
          {"A2_Wisps", "Wisp0", 40, 32, 250, 118, 276, 100}}},
        {"A2_Intro", "Idle", "ARCHERY", "KVHR0310",
         {{"A2_TamsraCloak", "Idle", 52, 76, 130, kGround, 130, kGround},
          {"A2_Bow", "Idle", 36, 72, 176, kGround - 8, 176, kGround - 8},
          {"A2_Arrow", "Idle", 72, 20, 230, 160, 300, 150},
          {"A2_Target", "Idle", 48, 128, 360, kGround, 360, kGround},
          {"A2_Wisps", "Wisp1", 40, 32, 260, 110, 240, 96}}},
        {"A3_Intro", "Idle", "PATH BUILDING", "KVHR0313",
         {{"A3_Triplet", "Walking_Right", 48, 52, 100, kGround, 130, kGround},
          {"A3_Triplet", "Walking_Right", 48, 52, 152, kGround, 182, kGround},
          {"A3_Triplet", "Walking_Right", 48, 52, 204, kGround, 234, kGround},
          {"A3_Planks", "Plank1", 48, 40, 280, 110, 280, kGround + 8},
          {"A3_Charm", "Charm0", 48, 40, 330, 150, 330, 140},
          {kHeroine, "Idle3", 52, 76, 370, kGround, 370, kGround}}},
        {"A4_Intro", "Idle", "LABELLED DIAGRAMS", "KVHR0314",
         {{kHeroine, "Idle1", 52, 76, 120, kGround, 120, kGround},
          {"A4_Frog", "Level1", 140, 100, 270, kGround - 4, 270, kGround - 4},
          {"A4_Slot", "Label", 72, 40, 270, 150, 270, 150},
          {"A4_Frog_Tails", "Level1", 64, 32, 190, 238, 270, 146},
          {"A4_Sparkle", "Idle", 48, 40, 360, 104, 372, 94}}},
        {"IntroOutro", "A1_Outro1", "RIDING DONE", "",
         {{"A1_Bear", "Idle", 80, 100, 200, kGround, 220, kGround},
          {kHeroine, "Idle2", 52, 76, 290, kGround, 280, kGround},
          {"A2_Charms", "Charm0", 48, 40, 340, 160, 340, 110}}},
        {"IntroOutro", "A2_Outro1", "ARCHERY DONE", "",
         {{"A2_TamsraCloak", "Shoot", 52, 76, 150, kGround, 150, kGround},
          {"A2_Target", "Idle", 48, 128, 330, kGround, 330, kGround},
          {"A2_Arrow", "Hit", 72, 20, 290, 150, 290, 150},
          {"A2_Wisps", "Wisp2", 40, 32, 230, 110, 250, 90}}},
        {"IntroOutro", "A3_Outro1", "PATH BUILDING DONE", "",
         {{"A3_Triplet", "Walking_Right", 48, 52, 170, kGround, 200, kGround},
          {"A3_Triplet", "Walking_Right", 48, 52, 222, kGround, 252, kGround},
          {"A3_Triplet", "Walking_Right", 48, 52, 274, kGround, 304, kGround},
          {"A3_Charm", "Charm_Vanish", 48, 40, 360, 150, 360, 120},
          {kHeroine, "Idle4", 52, 76, 130, kGround, 130, kGround}}},
        {"IntroOutro", "A4_Outro1", "LABELLED DIAGRAMS DONE", "",
         {{kHeroine, "Idle5", 52, 76, 130, kGround, 130, kGround},
          {"A4_Frog", "Level1", 140, 100, 270, kGround - 4, 270, kGround - 4},
          {"A4_Frog_Tails", "Level1", 64, 32, 270, 146, 270, 146},
          {"A4_Sparkle", "Idle1", 48, 40, 340, 120, 364, 96}}},
        // Archery's own ending: held on its one frame while the tally board covers the
        // middle, so the cast stands clear of the board, beside and below it.
        {"A2_Outro", "Idle", "ARCHERY ROUND OVER", "KVHRVS0118",
         {{"A2_TamsraCloak", "Idle", 52, 76, 106, kGround, 106, kGround},
          {"A2_Target", "Idle", 48, 128, 374, kGround, 374, kGround},
          {"A2_Wisps", "Wisp2", 40, 32, 160, 250, 160, 250},
          {"A2_Arrow", "Hit", 72, 20, 240, 244, 240, 244},
          {"A2_Charms", "Charm0", 48, 40, 320, 250, 320, 250}}},
    };
    return stages;
}

Colour Shade(Colour c, int percent)
{
    // Scales each channel by percent with integer division and makes the colour opaque, e.g. 200
    // at 55 percent gives 110.
    auto scale = [percent](uint8_t v) { return static_cast<uint8_t>(v * percent / 100); };
    return Colour{scale(c.r), scale(c.g), scale(c.b), 255};
}

int Between(int a, int b, int frame, int frames)
{
    // Integer linear interpolation: frame 0 gives a and the last frame gives b, so 120 to 140 over
    // 24 frames gives 120 + 20*12/23 = 130 at frame 12. With a single frame it stays at a.
    return frames > 1 ? a + (b - a) * frame / (frames - 1) : a;
}

void DrawFigure(Image& art, CutSceneFigure const& f, int frame, int frames)
{
    PlaceholderAnimDesc d;
    d.name = f.animation;
    // Describes a one-frame placeholder of the figure's own animation and sequence, and uses its
    // frame 0 as the figure's box.
    d.sequences = {{f.sequence, 1}};
    d.width = static_cast<uint16_t>(f.width);
    d.height = static_cast<uint16_t>(f.height);
    Image const box = PlaceholderAnim::DrawFrame(d, f.sequence, 0);
    int const x = Between(f.x0, f.x1, frame, frames), y = Between(f.y0, f.y1, frame, frames);
    // Places the box by its bottom middle, so a 52 by 76 box at (120, 214) gets its top-left
    // corner at (94, 138).
    art.Blit(box, 0, 0, f.width, f.height, x - f.width / 2, y - f.height);
}

void DrawStage(Image& art, CutSceneStage const& stage, int frame, int frames)
{
    Colour const fill = PlaceholderAnim::NameColour(stage.animation);
    Colour const ink = PlaceholderAnim::InkColour(fill);
    int const w = art.Width(), h = art.Height();
    // The band below the horizon gets the fill at 80 percent. The band below the ground line is
    // then drawn over it at 55 percent, and each band is edged with an ink line.
    Colour const distance = Shade(fill, 80), ground = Shade(fill, 55);
    art.FillRect(1, kHorizon, w - 1, h - 1, distance);
    art.FillRect(1, kHorizon, w - 1, kHorizon + 1, ink);
    art.FillRect(1, kGroundLine, w - 1, h - 1, ground);
    art.FillRect(1, kGroundLine, w - 1, kGroundLine + 1, ink);
    std::string const title = stage.activity;
    // Both text lines are centred across the width, the title at scale 2 and the clip line at
    // scale 1.
    BitmapFont::Draw(art, (w - BitmapFont::TextWidth(title, 2)) / 2, kTitleTop, title, ink, 2);
    std::string const clips = stage.clips;
    if (!clips.empty())
        BitmapFont::Draw(art, (w - BitmapFont::TextWidth(clips, 1)) / 2, kClipsTop, clips, ink, 1);
    // Figures are drawn after the backdrop and text, so they can cover the text.
    for (CutSceneFigure const& f : stage.cast)
        DrawFigure(art, f, frame, frames);
}

CutSceneStage const* FindStage(std::string const& animation, std::string const& sequence)
{
    // Returns the first match in table order, or nullptr when no stage matches.
    for (CutSceneStage const& s : Stages())
        if (animation == s.animation && sequence == s.sequence)
            return &s;
    return nullptr;
}

} // namespace

PlaceholderAnimDesc ActivityCutSceneArt(std::string const& name)
{
    PlaceholderAnimDesc d;
    d.name = name;
    d.width = PlaceholderAnim::kLayoutWidth;
    d.height = PlaceholderAnim::kLayoutHeight;
    // An introduction holds a black frame before its "Idle"; the endings share one file;
    // archery's own ending is one still centred on the scene's middle.
    if (name == "IntroOutro") {
        for (CutSceneStage const& s : Stages())
            if (name == s.animation)
                d.sequences.push_back({s.sequence, kOutroFrames});
    } else if (name == "A2_Outro") {
        d.sequences = {{"Idle", 1}};
        // A point named "Origin" at the centre of the layout.
        d.placedPoints = {{"Origin", PlaceholderAnim::kLayoutWidth / 2, PlaceholderAnim::kLayoutHeight / 2}};
    } else {
        // Any other name gets the introduction pair, even a name with no stage in the table; its
        // frames then get no decoration.
        d.sequences = {{"Black", 1}, {"Idle", kIntroFrames}};
    }
    // The callback captures copies of name and of the sequence list, because it runs after this
    // function has returned and d has been copied out.
    std::vector<PlaceholderSequence> const sequences = d.sequences;
    d.decorate = [name, sequences](Image& art, std::string const& sequence, int frame) {
        CutSceneStage const* stage = FindStage(name, sequence);
        if (stage == nullptr)
            return;
        // The frame count of the sequence being drawn, which Between needs; it stays 1 if the
        // sequence is not listed.
        int frames = 1;
        for (PlaceholderSequence const& s : sequences)
            if (s.name == sequence)
                frames = s.frames;
        DrawStage(art, *stage, frame, frames);
    };
    return d;
}

} // namespace mktitle
