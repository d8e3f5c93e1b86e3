/*
 * Builds the journal screen's art and audio. Three tile animations (HUD, icons, back button) are
 * each built with Combined: construct it, Add each Part, then Finish. Add draws every placeholder
 * frame and cuts it into tiles at the next free slots of one shared texture. The wisps are an
 * ordinary placeholder animation. JournalLayout's positions become the HUD's points.
 * WriteJournalContent writes the four animations, then a tone for each journal line, each fact
 * clip and the two page sounds.
 */
#include "tests/support/mktitle/JournalArt.h"

#include "tests/support/content/LevelWriter.h"
#include "tests/support/content/OggWriter.h"
#include "tests/support/content/WavWriter.h"

namespace mktitle {

namespace {

using content::AnimFrame;
using content::AnimPoint;
using content::AnimRect;
using content::AnimSequence;
using content::LevelHash;
using content::PlaceholderAnim;

const int kTile = PlaceholderAnim::kTileSize;
// Half of the HUD's 480 x 272 frame, so the HUD's "Origin" falls on its centre.
const int kLayoutCentreX = 240, kLayoutCentreY = 136;

// One picture of a combined animation: its own size, "Origin" and points, a hotspot
// over the whole frame where it is a button.
struct Part {
    // Drawn by PlaceholderAnim::DrawFrame. Its sequences, size and placed points are copied into
    // the combined animation.
    content::PlaceholderAnimDesc look;
    // Put in every frame as the "Origin" point, so it can lie outside the frame.
    int originX, originY;
    // Adds a "Hotspot0" rectangle over the whole frame to each sequence.
    bool hotspot;
};

struct Combined {
    content::TileAnimDesc desc;
    // One texture shared by every part added. Tiles fill it row by row in the order they are cut.
    content::Image texture{1024, 512};
    // Index of the next free tile. It only grows, so no two cut tiles share texture space.
    int slot = 0;

    // Sets fixed storage and format codes and a single layer keyed by the placeholder layer's
    // hash. Every cut block uses that layer.
    Combined()
    {
        desc.storage = 2;
        desc.format = 40;
        desc.tileWidth = kTile;
        desc.tileHeight = kTile;
        desc.layers.push_back({LevelHash(PlaceholderAnim::kLayerName), 0});
    }

    AnimFrame Cut(content::Image const& art)
    {
        AnimFrame frame;
        content::AnimLayerBlock block{LevelHash(PlaceholderAnim::kLayerName), {}};
        // Rounds up to whole tiles: with a 32-pixel tile, art of 120 x 80 needs 4 x 3 tiles.
        int const across = (art.Width() + kTile - 1) / kTile, down = (art.Height() + kTile - 1) / kTile;
        int const perRow = texture.Width() / kTile;
        for (int ty = 0; ty < down; ++ty) {
            for (int tx = 0; tx < across; ++tx, ++slot) {
                // Turns the slot into a texel corner: with 32-pixel tiles, 32 fit across 1024, and
                // slot 33 maps to (32, 32).
                int const u = slot % perRow * kTile, v = slot / perRow * kTile;
                texture.Blit(art, tx * kTile, ty * kTile, kTile, kTile, u, v);
                // Each tile records its pixel offset in the frame and its texture corner, which
                // TexCoord converts against the texture's size.
                block.tiles.push_back({static_cast<int16_t>(tx * kTile), static_cast<int16_t>(ty * kTile),
                                       content::TileAnimWriter::TexCoord(u, texture.Width()),
                                       content::TileAnimWriter::TexCoord(v, texture.Height())});
            }
        }
        frame.blocks.push_back(block);
        return frame;
    }

    void Add(Part const& part)
    {
        // Each sequence keeps its hashed name. Every frame is cut on its own, so frames never
        // share tiles.
        for (content::PlaceholderSequence const& s : part.look.sequences) {
            AnimSequence seq;
            seq.name = LevelHash(s.name.c_str());
            for (int f = 0; f < s.frames; ++f)
                seq.frames.push_back(Cut(PlaceholderAnim::DrawFrame(part.look, s.name, f)));
            int16_t const w = static_cast<int16_t>(part.look.width), h = static_cast<int16_t>(part.look.height);
            // "Origin" and each placed point repeat the same value once per frame.
            seq.points.push_back({LevelHash("Origin"), std::vector<AnimPoint>(s.frames, AnimPoint{int16_t(part.originX),
                                                                                                 int16_t(part.originY)})});
            for (content::PlacedPoint const& p : part.look.placedPoints)
                seq.points.push_back({LevelHash(p.name.c_str()), std::vector<AnimPoint>(s.frames, AnimPoint{p.x, p.y})});
            // "_bounds" covers the whole w x h frame in every frame.
            seq.rects.push_back({LevelHash("_bounds"), std::vector<AnimRect>(s.frames, AnimRect{0, 0, w, h})});
            if (part.hotspot)
                seq.rects.push_back({LevelHash("Hotspot0"), std::vector<AnimRect>(s.frames, AnimRect{0, 0, w, h})});
            desc.sequences.push_back(seq);
        }
    }

    // Call only after the last Add: it encodes the texture as it stands then and returns the
    // finished description.
    content::TileAnimDesc Finish()
    {
        desc.textureWidth = static_cast<uint16_t>(texture.Width());
        desc.textureHeight = static_cast<uint16_t>(texture.Height());
        desc.texels = content::TileAnimWriter::EncodeTexels(texture, desc.format);
        return desc;
    }
};

const char* const kFactNames[] = {
    "z1fBrick",     "z1fCandle",  "z1fMouse",     "z1dWindowsill", "z1fWheat",     "z1fChicken",
    "z1fPeas",      "z1fApple",   "z2fBirchTree", "z2fFrog",       "z2fRabbit",    "z2fMushroom",
    "z2fHorsefly",  "z2fButterfly", "z2fSeedling", "z2fBirdEgg",   "z3fNightshadeBerries", "z3fLichen",
    "z3fDuckNest",  "z3fTreeNest", "z3fClover",   "z3fLilyPad",    "z3fBush",      "z3fMouse",
    "z4fSnake",     "z4fBat",     "z4fSpiderweb", "z4fRock",       "z4fOwl",       "z4fFern",
    "z4fBarrel",    "z4fPuddle",  "z5fDog",       "z5fBrickWall",  "z5fTorch",     "z5fWindowsill1",
    "z5fWindowsill2", "z5fSpiderweb", "z5fDuck",  "z5fThread",
};

const char* const kDiagramNames[] = {
    "z1dGarlic",   "z1dOnion",     "z1dChicken",   "z1dMouse",      "z1dHorsefly",   "z1dLadybug",
    "z2dFlower",   "z2dPotato",    "z2dFern",      "z2dMushroom",   "z2dSpider",     "z2dWoodpecker",
    "z2dButterfly", "z2dRabbitHole", "z2dTree",    "z2dThistle",    "z3dTree",       "z3dClover",
    "z3dRabbit",   "z3dOwl",       "z3dBadger",    "z3dFrog",       "z3dSalmon",     "z3dPuddle",
    "z3dPlant",    "z4dFlower",    "z4dPlant",     "z4dMushroom",   "z4dGrain",      "z4dSpider",
    "z4dBat",      "z4dHorsefly",  "z4dLadybug",   "z4dPlant2",     "z5dApple",      "z5dCorn",
    "z5dWheat",    "z5dPig",       "z5dRat",       "z5dDog",        "z5dSalamander",
};

// The clips of the facts, in table order.
const char* const kFactClips[] = {
    "KVNA0112", "KVNA0117", "KVNAVS0016", "KVNA0121", "KVNAVS0017", "KVNA0123", "KVNA0125", "KVNA0127", "KVNA0129",
    "KVNAVS0020", "KVNA0131", "KVNA0133", "KVNA0135", "KVNAVS0022", "KVNA0136", "KVNAVS0023", "KVNA0137",
    "KVNAVS0024", "KVNA0138", "KVNAVS0026", "KVNA0139", "KVNAVS0027", "KVNA0140", "KVNA0141", "KVNA0142", "KVNA0144",
    "KVNA0145", "KVNA0146", "KVNA0147", "KVNA0148", "KVNA0151", "KVNA0155", "KVNA0157", "KVNA0159", "KVNA0161",
    "KVNA0163", "KVNA0166", "KVNA0167", "KVNA0169", "KVNA0173", "KVNA0177", "KVNA0179", "KVNA0181", "KVNA0183",
    "KVNA0184", "KVNA0186", "KVNA0188", "KVNA0190", "KVNA0192", "KVNA0193", "KVNA0195", "KVNA0197", "KVNA0198",
    "KVNA0253", "KVNA0254", "KVNA0255", "KVNA0257", "KVNA0259", "KVNA0261", "KVNA0263", "KVNA0265", "KVNA0267",
    "KVNA0269", "KVNA0271", "KVNA0273", "KVNA0274", "KVNA0277", "KVNA0282", "KVNA0283", "KVNA0284", "KVNA0287",
    "KVNA0291", "KVNA0293", "KVNA0294", "KVNA0295", "KVNA0296", "KVNA0298", "KVNA0299", "KVNA0301", "KVNA0303",
    "KVNA0305", "KVNA0352", "KVNA0354", "KVNA0356", "KVNA0358", "KVNA0359", "KVNA0360", "KVNA0361", "KVNA0362",
    "KVNA0364", "KVNA0366", "KVNA0370", "KVNA0372", "KVNA0373", "KVNA0374", "KVNA0378", "KVNA0382", "KVNA0384",
    "KVNA0386", "KVNA0388", "KVNA0390", "KVNA0392", "KVNA0394", "KVNA0396", "KVNA0398", "KVNA0400", "KVNA0401",
    "KVNA0403", "KVNA0405", "KVNA0407", "KVNA0409", "KVNA0412", "KVNA0429", "KVNA0430", "KVNA0431", "KVNA0433",
    "KVNA0435", "KVNA0437", "KVNA0439", "KVNA0442", "KVNA0443", "KVNA0445", "KVNA0447", "KVNA0449", "KVNA0450",
    "KVNA0452", "KVNA0454", "KVNA0456", "KVNA0458", "KVNA0459", "KVNA0462", "KVNA0464", "KVNA0466", "KVNA0468",
    "KVNA0470", "KVNA0472", "KVNA0475", "KVNA0477", "KVNA0478", "KVNA0479", "KVNA0481", "KVNA0483", "KVNA0484",
};
// Fails the build if an entry is added or removed without updating the count.
static_assert(sizeof(kFactClips) / sizeof(kFactClips[0]) == 143, "every fact clip");

// The journal's own lines (the common button sounds come with the title's audio).
const char* const kDialogueClips[] = {
    "KVNA0647", "KVNA0648", "KVNA0649", "KVNA0651", "KVNA0652", "KVNA0653", "KVNA0654", "KVNA0655",
    "KVNA0656", "KVNA0657", "KVNA0658", "KVNA0659", "KVNA0660", "KVNA0032", "KVNA0032b",
};

const int kJournalAudioRate = 16000;

content::PlacedPoint At(char const* name, int x, int y)
{
    return {name, static_cast<int16_t>(x), static_cast<int16_t>(y)};
}

} // namespace

// Icons 0..9 go on the first page and 10..19 on the second, in two columns 70 apart: i = 13 is
// page 1, column 1, so x = 285 + 70 = 355.
int JournalLayout::IconX(int i)
{
    int const page = i / 10, column = i % 2;
    return (page == 0 ? 125 : 285) + 70 * column;
}

// Five rows of two per page, 36 apart from y = 64: i = 13 gives (13 % 10) / 2 = 1, so y = 100.
int JournalLayout::IconY(int i)
{
    return 64 + 36 * ((i % 10) / 2);
}

content::TileAnimDesc JournalHUDArt()
{
    typedef JournalLayout L;
    // The HUD is centred on the layout by its "Origin": its pixels are layout pixels.
    std::vector<content::PlacedPoint> points = {
        At("Back", L::kBackX, L::kBackY), At("BackMoxa", L::kBackMoxaX, L::kBackMoxaY),
        // These four are read as offsets from the HUD's place.
        At("FactButton", L::kFactsX - kLayoutCentreX, L::kFactsY - kLayoutCentreY),
        At("DiagramButton", L::kDiagramsX - kLayoutCentreX, L::kDiagramsY - kLayoutCentreY),
        At("ForwardButton", L::kForwardX - kLayoutCentreX, L::kForwardY - kLayoutCentreY),
        At("BackwardButton", L::kBackwardX - kLayoutCentreX, L::kBackwardY - kLayoutCentreY),
        At("Wisp1", 240, 250), At("Wisp2", 50, 136), At("Wisp3", 430, 136),
    };
    // Adds points "Icon0" to "Icon19", matching IconX and IconY for twenty slots.
    for (int i = 0; i < 20; ++i)
        points.push_back(At(("Icon" + std::to_string(i)).c_str(), L::IconX(i), L::IconY(i)));
    Combined c;
    // The full-size HUD has its origin at the layout's centre and no hotspot.
    c.Add({{"JournalHUD", {{"Background", 1}, {"WispMicroModSkin", 1}}, 480, 272, {}, {}, {}, points},
           kLayoutCentreX, kLayoutCentreY, false});
    // Each button part has its origin at its own centre and a hotspot over the whole frame.
    c.Add({{"JournalHUDModes", {{"Facts", 1}, {"Facts_Highlight", 2}, {"Diagrams", 1}, {"Diagrams_Highlight", 2}},
            120, 80, {}, {}, {}, {}},
           60, 40, true});
    c.Add({{"JournalHUDPages", {{"Forward", 1}, {"Backward", 1}}, 64, 28, {}, {}, {}, {}}, 32, 14, true});
    return c.Finish();
}

content::TileAnimDesc JournalIconsArt()
{
    std::vector<content::PlaceholderSequence> icons;
    for (char const* name : kFactNames)
        icons.push_back({name, 1});
    for (char const* name : kDiagramNames)
        icons.push_back({name, 1});
    Combined c;
    // The 40 fact and 41 diagram names become 81 one-frame sequences, each with its origin at the
    // icon's centre.
    c.Add({{"JournalIcons", icons, JournalLayout::kIconWidth, JournalLayout::kIconHeight, {}, {}, {}, {}},
           JournalLayout::kIconWidth / 2, JournalLayout::kIconHeight / 2, true});
    // The markers sit on the icon's lower right corner, each in a colour of its own.
    c.Add({{"JournalLock", {{"Lock", 1}}, 16, 16, {}, {}, {}, {}}, -14, 0, true});
    c.Add({{"JournalCheckmark", {{"Checkmark", 1}}, 16, 16, {}, {}, {}, {}}, -14, 0, true});
    c.Add({{"JournalStar", {{"Star", 1}}, 16, 16, {}, {}, {}, {}}, -14, 0, true});
    return c.Finish();
}

content::TileAnimDesc JournalBackButtonArt()
{
    Combined c;
    // Four sequences (one frame for "Active" and "Inactive", two for "Trigger" and "Prompt") on a
    // 48 x 28 frame, with the origin at its centre.
    c.Add({{"JournalBackButton", {{"Active", 1}, {"Inactive", 1}, {"Trigger", 2}, {"Prompt", 2}}, 48, 28, {}, {}, {}, {}},
           24, 14, true});
    return c.Finish();
}

content::PlaceholderAnimDesc JournalWispsArt()
{
    // Written as a plain placeholder animation, not tiled, with "Origin" at the centre of its 24 x
    // 24 frame.
    return {"Journal_Wisps", {{"Wisp1_idle", 3}, {"Wisp2_idle", 3}, {"Wisp3_idle", 3}}, 24, 24, {}, {}, {},
            {At("Origin", 12, 12)}};
}

bool WriteJournalContent(const std::string& dir, std::string& error)
{
    std::string const anims = dir + "/AnimData";
    // || stops at the first failed write, so later animations are skipped, and the error does not
    // say which write failed.
    if (!content::TileAnimWriter::Write(anims, "JournalHUD", JournalHUDArt()) ||
        !content::TileAnimWriter::Write(anims, "JournalIcons", JournalIconsArt()) ||
        !content::TileAnimWriter::Write(anims, "JournalBackButton", JournalBackButtonArt()) ||
        !PlaceholderAnim::Write(anims, JournalWispsArt())) {
        error = "cannot write the journal's animations";
        return false;
    }
    // 15 journal lines, then 143 fact clips, then 2 sounds: 160 files in all.
    std::vector<std::string> paths;
    for (char const* clip : kDialogueClips)
        paths.push_back(std::string("Audio/Dialogue/") + clip + ".ogg");
    for (char const* clip : kFactClips)
        paths.push_back(std::string("Audio/Dialogue/") + clip + ".ogg");
    paths.push_back("Audio/SFX/SFX_PageTurn.ogg");
    paths.push_back("Audio/SFX/SFX_InventorySparkle.ogg");
    // Pitch rises 3 Hz per file in list order, so the last of the 160 files, index 159, plays at
    // 330 + 159 * 3 = 807 Hz.
    double hz = 330.0;
    for (std::string const& path : paths) {
        // Lines of 0.8 s, sounds of 0.25 s, each its own pitch.
        uint32_t const ms = path.compare(0, 10, "Audio/SFX/") == 0 ? 250 : 800;
        // At 16 kHz an 800 ms line is 12800 samples and a 250 ms sound 4000. Unlike the
        // interactables writer, existing files are overwritten.
        if (!content::WriteOgg(dir + "/" + path, content::Tone(ms * kJournalAudioRate / 1000, kJournalAudioRate, hz), 1,
                               kJournalAudioRate)) {
            error = "cannot write " + dir + "/" + path;
            return false;
        }
        hz += 3.0;
    }
    return true;
}

} // namespace mktitle
