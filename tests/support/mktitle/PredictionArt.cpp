/*
 * Builds the prediction window's placeholder art and level entries, and writes its audio. The
 * three art functions place their points from PredictionLayout: the panel with three choice
 * points, one picture sheet per zone holding each answer word and its highlight, and a sheet of
 * question sequences. WritePredictionContent writes those seven animations through
 * PlaceholderAnim::Write, then a tone for every voice and effect clip not yet on disk.
 * AddPredictionOpeners is separate and adds the zone-1 mouse-hole opener to a level's first area.
 */
#include "tests/support/mktitle/PredictionArt.h"

#include <filesystem>
#include <set>

#include "tests/support/content/OggWriter.h"
#include "tests/support/content/WavWriter.h"

namespace mktitle {

namespace {

using content::LevelHash;

// Sample rate for every clip here; a 700 ms voice is 700 * 16000 / 1000 = 11200 samples.
const int kPredictionAudioRate = 16000;

// Each zone's answer words, letter for letter as the window plays them.
std::vector<std::vector<std::string>> const& PredictionWords()
{
    // Five lists, one for each zone 0..4, so the zone passed to PredictionPicturesArt must be in
    // that range; the static is built once and shared by every call.
    static std::vector<std::vector<std::string>> const words = {
        {"Mouse", "Flower", "Butterfly", "Raspberries", "Onion", "Corn", "Peas", "Potatoes", "Garlic", "Ice", "Rocks",
         "WaterStaySame", "LessWater", "MoreWater", "SameWater", "Flint", "Wood", "Leaves"},
        {"Salmon", "Rabbit", "Butterfly", "Lichen", "Bird", "Frog", "Caterpillar", "Carrot", "Potato", "BabyBird", "Fish",
         "Flower", "Worm", "Branches", "L2_Rocks", "Water", "Rock", "BladeOfGrass", "OnATree", "OnAFrog", "OnASalmon",
         "Seedling", "Acorn", "YoungOak", "Larva", "Pupa", "Ladybug", "Spider", "Moth"},
        {"Snake", "Rabbit", "Flower", "Lichen", "Fern", "Bird", "Pig", "Duckling", "Fish", "Woodpecker", "Badger",
         "Salmon", "Butterfly", "Stream_Overflowing", "Stream_Empty", "Stream_Ice", "Forest_Sunny", "Forest_Dark", "River",
         "Cocoon", "Caterpillar", "Young_Oak", "Acorn", "Old_Oak", "Tadpole", "Froglet", "Frog", "Wood", "Rock"},
        {"Snake", "Rabbit", "Flower", "Bat", "Badger", "Frog", "Spider", "Bird", "Lichen", "InACave", "InAStream",
         "InANest", "Tadpole", "Froglet", "Seedling", "Acorn", "YoungOak", "Salmon"},
        {"Ladybug", "Woodpecker", "Fish", "Spider", "Bird", "Lichen", "Bucket_Water", "Bucket_Ice", "Bucket_Flower",
         "Bucket_Same_Waterline", "Bucket_High_Waterline", "Bucket_Low_Waterline", "Larva", "Caterpiller", "Wood",
         "Leaves", "Rock"},
    };
    return words;
}

// Each name becomes two sequences in PredictionAssetsArt: the name itself with 2 frames and name +
// "_CA" with 4.
char const* const kPredictionQuestions[] = {
    "MouseHole", "RaspberryPlant", "PeaPlant", "Bowl", "Bucket", "Arrow", "Creek", "Tree_Level", "Leaf", "Nest",
    "Puddle", "Branches_Level", "Arrow_Level", "Lichen_Level", "Acorn_Level", "Ladybug_Level", "Spider_Level", "Rock",
    "Rock2", "Hole", "NestInTallGrass", "Woodpecker_TreeHole", "Stream", "Plant", "Cocoon", "Seedling", "Frog",
    "MumBear", "Z4_Rock", "Z4_DarkCorner", "Z4_Spiderweb", "Z4_Bat", "Z4_Froglet", "Z4_Acorn", "Z4_Snake",
    "Z5_Windowsill", "Z5_Spiderweb", "Z5_Ice", "Z5_Bucket_Lid", "Z5_LadybugPupa", "Z5_RedBook",
};

// Question, answer-word and feedback clips (both locales' where they differ).
char const* const kPredictionVoices[] = {
    "KVNAVS0029", "KVNAVS0030", "KVNAVS0031", "KVNAVS0032", "KVNAVS0033", "KVNAVS0033b", "KVNAVS0034", "KVNAVS0035",
    "KVNAVS0036", "KVNAVS0037", "KVNAVS0038", "KVNAVS0039", "KVNAVS0040", "KVNAVS0041", "KVNAVS0042", "KVNAVS0043",
    "KVNAVS0044", "KVNAVS0045", "KVNAVS0046", "KVNAVS0047", "KVNAVS0048", "KVNAVS0049", "KVNAVS0050", "KVNAVS0051",
    "KVNAVS0052", "KVNAVS0053", "KVNAVS0054", "KVNAVS0055", "KVNAVS0056", "KVNAVS0057", "KVNAVS0058", "KVNAVS0059",
    "KVNA0199",   "KVNA0200",   "KVNA0201",   "KVNA0202",   "KVNA0203",   "KVNA0204",   "KVNA0205",   "KVNA0206",
    "KVNA0207",   "KVNA0208",   "KVNA0209",   "KVNA0210",   "KVNA0211",   "KVNA0212",   "KVNA0213",   "KVNA0214",
    "KVNA0215",   "KVNA0216",   "KVNA0217",   "KVNA0218",   "KVNA0219",   "KVNA0220",   "KVNA0221",   "KVNA0221b",
    "KVNA0222",   "KVNA0223",   "KVNA0224",   "KVNA0225",   "KVNA0226",   "KVNA0227",   "KVNA0228",   "KVNA0229",
    "KVNA0230",   "KVNA0231",   "KVNA0232",   "KVNA0233",   "KVNA0234",   "KVNA0235",   "KVNA0236",   "KVNA0237",
    "KVNA0238",   "KVNA0239",   "KVNA0240",   "KVNA0241",   "KVNA0242",   "KVNA0243",   "KVNA0244",   "KVNA0245",
    "KVNA0307",   "KVNA0308",   "KVNA0309",   "KVNA0310",   "KVNA0311",   "KVNA0312",   "KVNA0313",   "KVNA0315",
    "KVNA0317",   "KVNA0318",   "KVNA0319",   "KVNA0320",   "KVNA0321",   "KVNA0322",   "KVNA0323",   "KVNA0324",
    "KVNA0325",   "KVNA0326",   "KVNA0327",   "KVNA0328",   "KVNA0329",   "KVNA0330",   "KVNA0331",   "KVNA0332",
    "KVNA0333",   "KVNA0334",   "KVNA0335",   "KVNA0336",   "KVNA0337",   "KVNA0338",   "KVNA0339",   "KVNA0340",
    "KVNA0341",   "KVNA0342",   "KVNA0343",   "KVNA0344",   "KVNA0414",   "KVNA0415",   "KVNA0416",   "KVNA0417",
    "KVNA0418",   "KVNA0419",   "KVNA0420",   "KVNA0421",   "KVNA0422",   "KVNA0423",   "KVNA0424",   "KVNA0426",
    "KVNA0427",   "KVNA0489",   "KVNA0490",   "KVNA0491",   "KVNA0492",   "KVNA0493",   "KVNA0494",   "KVNA0495",
    "KVNA0496",   "KVNA0497",   "KVNA0498",   "KVNA0499",   "KVNA0500",   "KVNA0501",   "KVNA0502",
};

// Written after the voices, under Audio/SFX/ at 300 ms each; the last two also appear in the
// path-building round's list, and whichever writer runs first sets their tone.
char const* const kPredictionEffects[] = {
    "SFX_FreezeWater",  "SFX_BucketSlosh", "SFX_FishSplash",     "SFX_BabyBirdChirp", "SFX_WormWriggles",
    "SFX_ArrowHit",     "SFX_LadybugFlies", "SFX_SlitheringSnake", "SFX_DucklingPeeps", "SFX_WoodPecking",
    "SFX_StreamSplash", "SFX_SeedlingRustle", "SFX_BatFlaps",      "SFX_FrogletSwim",   "SFX_AcornWobble",
    "SFX_IceMelts",     "SFX_BucketLid",   "h_QUIL_CorrectAnswerSfx_6", "h_QUIL_WrongAnswerSfx_6",
};

// Narrows both coordinates to int16_t, so they must lie within -32768..32767; every coordinate
// passed in this file does, the largest being 312.
content::PlacedPoint PredictionAt(char const* name, int x, int y)
{
    return {name, static_cast<int16_t>(x), static_cast<int16_t>(y)};
}

} // namespace

content::PlaceholderAnimDesc PredictionHUDArt()
{
    typedef PredictionLayout L;
    // Fields in order: the name, the one-frame "HUD" sequence, the 384 x 128 size, three empty
    // lists, then the placed points. Origin sits at the panel centre (192, 64), and the choices at
    // x = 72, 192 and 312 on y = 64. Choice2 therefore shares Origin's spot, and 96-pixel pictures
    // centred on the three points span 24..120, 144..240 and 264..360, leaving 24-pixel gaps.
    return {"PredictionHUD",
            {{"HUD", 1}},
            L::kPanelWidth,
            L::kPanelHeight,
            {},
            {},
            {},
            {PredictionAt("Origin", L::kPanelWidth / 2, L::kPanelHeight / 2),
             PredictionAt("Choice1", L::ChoiceX(0), L::kChoiceY), PredictionAt("Choice2", L::ChoiceX(1), L::kChoiceY),
             PredictionAt("Choice3", L::ChoiceX(2), L::kChoiceY)}};
}

content::PlaceholderAnimDesc PredictionPicturesArt(int zone)
{
    typedef PredictionLayout L;
    content::PlaceholderAnimDesc desc;
    // zone is 0-based while the name is 1-based: zone 0 writes "PredictionsZone1".
    desc.name = "PredictionsZone" + std::to_string(zone + 1);
    // Each word adds a one-frame still and a two-frame "_Highlight", so zone 0's 18 words give 36
    // sequences.
    for (std::string const& word : PredictionWords()[static_cast<size_t>(zone)]) {
        desc.sequences.push_back({word, 1});
        desc.sequences.push_back({word + "_Highlight", 2});
    }
    desc.width = L::kPictureSize;
    desc.height = L::kPictureSize;
    desc.rects = {"Hotspot0"};
    // Origin at (48, 48) is the picture's centre, the spot the panel's choice points line up with.
    desc.placedPoints = {PredictionAt("Origin", L::kPictureSize / 2, L::kPictureSize / 2)};
    return desc;
}

content::PlaceholderAnimDesc PredictionAssetsArt()
{
    content::PlaceholderAnimDesc desc;
    desc.name = "PredictionAssets";
    for (char const* question : kPredictionQuestions) {
        desc.sequences.push_back({question, 2});
        desc.sequences.push_back({std::string(question) + "_CA", 4});
    }
    desc.width = 64;
    desc.height = 48;
    // All question sequences share one 64 x 48 box, with Origin at (32, 44), centred and 4 pixels
    // above the bottom edge.
    desc.points = {"WalkTo0", "WalkTo1"};
    desc.rects = {"Hotspot0", "Collision0"};
    desc.placedPoints = {PredictionAt("Origin", 32, 44)};
    return desc;
}

void AddPredictionOpeners(int zone, std::vector<content::LevelArena>& areas)
{
    // Only zone 0 has an opener, and it needs a first area to land in; any other call leaves areas
    // unchanged.
    if (zone != 0 || areas.empty())
        return;
    content::LevelEntry hole;
    hole.elementType = LevelHash("PredictionOpener");
    hole.name = "MouseHole";
    hole.x = PredictionLayout::kMouseHoleX;
    hole.y = PredictionLayout::kMouseHoleY;
    // Both id and name carry the hash of "MouseHole", cast to int32_t for the attribute value.
    hole.attributes = {{LevelHash("id"), static_cast<int32_t>(LevelHash("MouseHole"))},
                       {LevelHash("name"), static_cast<int32_t>(LevelHash("MouseHole"))}};
    // Appended after whatever the first area already holds.
    areas.front().entries.push_back(hole);
}

bool WritePredictionContent(const std::string& dir, std::string& error)
{
    std::string const anims = dir + "/AnimData";
    // && stops at the first failed write, and the zone loop's condition does the same, so no
    // further animation is attempted once one fails.
    bool ok = content::PlaceholderAnim::Write(anims, PredictionHUDArt()) &&
              content::PlaceholderAnim::Write(anims, PredictionAssetsArt());
    for (int zone = 0; zone < 5 && ok; ++zone)
        ok = content::PlaceholderAnim::Write(anims, PredictionPicturesArt(zone));
    // One message covers all seven animations and does not say which one failed.
    if (!ok) {
        error = "cannot write the prediction window's animations";
        return false;
    }
    std::vector<std::string> paths;
    for (char const* clip : kPredictionVoices)
        paths.push_back(std::string("Audio/Dialogue/") + clip + ".ogg");
    for (char const* sfx : kPredictionEffects)
        paths.push_back(std::string("Audio/SFX/") + sfx + ".ogg");
    // Voices come before effects in paths, so pitch rises 2 Hz per clip across both lists,
    // counting skipped clips too: the first voice gets 422 Hz.
    double hz = 420.0;
    for (std::string const& path : paths) {
        std::string const file = dir + "/" + path;
        hz += 2.0;
        // A sound another part of the title writes keeps its own tone.
        if (std::filesystem::exists(file))
            continue;
        // Effects last 300 ms (4800 samples at 16 kHz), voices 700 ms (11200 samples).
        uint32_t const ms = path.compare(0, 10, "Audio/SFX/") == 0 ? 300 : 700;
        if (!content::WriteOgg(file, content::Tone(ms * kPredictionAudioRate / 1000, kPredictionAudioRate, hz), 1,
                               kPredictionAudioRate)) {
            error = "cannot write " + file;
            return false;
        }
    }
    return true;
}

} // namespace mktitle
