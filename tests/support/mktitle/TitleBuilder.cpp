/*
 * Builds a placeholder title package in a folder: it creates the folder tree, writes meta.inf and
 * every placeholder animation, then hands the folder to each content writer in turn. BuildTitle
 * drives the whole run and stops at its first failure, leaving error set and whatever was already
 * written on disk. TitleAnimations supplies the animations this file owns, and BuildTitle writes
 * them together with the extras-menu and riding tables and any extras the caller passes.
 * ParseAnimDesc turns a short text such as "Walker:Idle=4,Walk=8" into an animation description of
 * the kind extraAnimations holds.
 */
#include "tests/support/mktitle/TitleBuilder.h"
#include "tests/support/mktitle/MumsPrideArt.h"

#include "tests/support/content/Content.h"
#include "tests/support/content/MetaInfoWriter.h"
#include "tests/support/mktitle/ActivityCutSceneArt.h"
#include "tests/support/mktitle/AdventureArt.h"
#include "tests/support/mktitle/ArcheryArt.h"
#include "tests/support/mktitle/DiagramsArt.h"
#include "tests/support/mktitle/ExtrasMenusArt.h"
#include "tests/support/mktitle/ExtrasSandboxArt.h"
#include "tests/support/mktitle/ExtrasSandboxCanvasArt.h"
#include "tests/support/mktitle/JournalArt.h"
#include "tests/support/mktitle/LaterZoneArt.h"
#include "tests/support/mktitle/PathBuildingArt.h"
#include "tests/support/mktitle/PathBuildingRoundAudio.h"
#include "tests/support/mktitle/PredictionArt.h"
#include "tests/support/mktitle/RidingArt.h"
#include "tests/support/mktitle/InteractablesArt.h"
#include "tests/support/mktitle/QuestArt.h"
#include "tests/support/mktitle/QuestScriptAudio.h"
#include "tests/support/mktitle/SatchelArt.h"
#include "tests/support/mktitle/WalkerPosesArt.h"
#include "tests/support/mktitle/TitleAudio.h"
#include "tests/support/mktitle/TitleFonts.h"
#include "tests/support/mktitle/TitleBackgrounds.h"
#include "tests/support/mktitle/TitleLevels.h"
#include "tests/support/mktitle/TitleModels.h"
#include "tests/support/mktitle/ZoneFiveQuestArt.h"
#include "tests/support/mktitle/ZoneFourQuestArt.h"
#include "tests/support/mktitle/ZoneOneCompanionsArt.h"
#include "tests/support/mktitle/ZoneOneLevelArt.h"
#include "tests/support/mktitle/ZoneOneStoryArt.h"
#include "tests/support/mktitle/ZoneThreeQuestArt.h"
#include "tests/support/mktitle/ZoneThreeWishesArt.h"
#include "tests/support/mktitle/ZoneTwoQuestArt.h"
#include "tests/support/mktitle/GardenQuestArt.h"

#include <cstdlib>

namespace mktitle {

// The list ends at nullptr, which BuildTitle's loop stops on, so a new folder goes before it.
// Every entry is created under the package folder before any file is written, and "Audio" is
// listed ahead of its three subfolders.
const char* const kTitleFolders[] = {
    "Worlds", "Models", "AnimData", "Audio", "Audio/Music", "Audio/SFX", "Audio/Dialogue",
    "Textures", "Scripts", "Fonts", "Levels", nullptr,
};

namespace {

// The states of a menu button, each a sequence of its art.
const std::vector<content::PlaceholderSequence> kMenuButtonStates = {
    {"Active", 2}, {"Inactive", 1}, {"Select", 2}, {"Trigger", 2}, {"Activate", 4}, {"Prompt", 4},
};

// A zone button: its states, and those a zone with all its rune stones shows instead.
const std::vector<content::PlaceholderSequence> kZoneButtonStates = {
    {"Active", 2},    {"ActiveStar", 2},   {"Highlight", 4}, {"HighlightStar", 4}, {"Activate", 4},
    {"ActivateStar", 4}, {"Inactive", 1}, {"Select", 2},    {"Trigger", 2},       {"Prompt", 4},
};

} // namespace

// Each entry gives the animation's name, its sequences (name and frame count, some with a third
// flag), its width and height in pixels and four further lists; the last holds named points in
// pixels, such as ExitPopUp placing YesButton at (180, 200) on a 480 x 272 layout. Menu and zone
// buttons copy the shared state tables above, so changing kMenuButtonStates changes every menu
// button's sequences at once. On M2_Background each button's three stars sit 24 pixels apart,
// centred on it: A1 at x 130, stars at 106, 130, 154.
const std::vector<content::PlaceholderAnimDesc>& TitleAnimations()
{
    // One entry per animation the title's code names; scenes add theirs as they come.
    static const std::vector<content::PlaceholderAnimDesc> animations = {
        // A test card for looking at the display path before any scene draws.
        {"TestCard", {{"Idle", 8}, {"Walk", 4}}, 96, 64, {"Origin"}, {}, {}, {}},
        // The logo, title-card and activity cut-scenes: full screen, 12 frames a second.
        {"HalvaneLogo", {{"Black", 1}, {"Idle", 24}}, 480, 272, {}, {}, {}, {}},
        {"OrbelleLogo", {{"Black", 1}, {"Idle", 24}}, 480, 272, {}, {}, {}, {}},
        {"TumbrelLogo", {{"Black", 1}, {"Idle", 24}}, 480, 272, {}, {}, {}, {}},
        {"GameTitleCard", {{"Black", 1}, {"Idle", 24}}, 480, 272, {}, {}, {}, {}},
        ActivityCutSceneArt("A1_Intro"),
        ActivityCutSceneArt("A2_Intro"),
        ActivityCutSceneArt("A3_Intro"),
        ActivityCutSceneArt("A4_Intro"),
        ActivityCutSceneArt("IntroOutro"),
        // The reward pop-up: its frame, the badge pictures (one frame per badge) and the level-up text.
        // At rest it holds a clear frame, so it shows only while a notice plays.
        {"RewardPopUp", {{"Badge", 12, true}}, 128, 48, {"BadgeText"}, {}, {}, {}},
        {"RewardPopUpText", {{"Achieved", 35}}, 96, 20, {"Origin"}, {}, {}, {}},
        {"LevelUpText", {{"Achieved", 1}}, 96, 20, {"Origin"}, {}, {}, {}},
        // The exit prompt: a full-layout background placing its two buttons and its text.
        {"ExitPopUp", {{"Idle", 1}}, 480, 272, {}, {}, {},
         {{"YesButton", 180, 200}, {"NoButton", 300, 200}, {"Text", 240, 130}}},
        {"ExitPopUpText", {{"Exit", 1}, {"Adventure", 1}, {"Main", 1}, {"Activity", 1}, {"Micromods", 1}}, 224, 40,
         {"Origin"}, {}, {}, {}},
        {"YesButton", kMenuButtonStates,
         80, 40, {"Origin"}, {"Hotspot0"}, {}, {}},
        {"NoButton", kMenuButtonStates,
         80, 40, {"Origin"}, {"Hotspot0"}, {}, {}},
        // The main menu: the background's points lay the screen out inside the part
        // the handheld shows (80..400 x 16..256); buttons stand on their "Origin".
        {"M1_Background", {{"Idle", 2}, {"WhispModSkin", 2}}, 480, 272, {}, {}, {},
         {{"Activity", 150, 130}, {"Adventure", 240, 130}, {"MicroMod", 330, 130}, {"Badge", 170, 222},
          {"Journal", 310, 222}, {"RuneStoneImage", 240, 212}, {"Runes", 240, 238}, {"Torch01", 100, 110},
          {"Torch02", 380, 110}, {"Wisp1", 120, 60}, {"Wisp2", 360, 60}}},
        {"M1_ActivityButton", kMenuButtonStates, 80, 56, {"Origin"}, {"Hotspot0"}, {}, {}},
        {"M1_AdventureModeButton", kMenuButtonStates, 80, 56, {"Origin"}, {"Hotspot0"}, {}, {}},
        {"M1_MicroModButton", kMenuButtonStates, 80, 56, {"Origin"}, {"Hotspot0"}, {}, {}},
        {"M1_BadgeButton", kMenuButtonStates, 80, 56, {"Origin"}, {"Hotspot0"}, {}, {}},
        {"M1_JournalButton", kMenuButtonStates, 80, 56, {"Origin"}, {"Hotspot0"}, {}, {}},
        {"M1_Torches", {{"Idle", 4}}, 24, 48, {"Torch01", "Torch02"}, {}, {}, {}},
        {"M1_Wisps", {{"Wisp1_idle", 4}, {"Wisp2_idle", 4}}, 32, 32, {"Origin"}, {}, {}, {}},
        {"M1_RuneStone", {{"Idle", 1}, {"Highlight", 4}}, 40, 40, {"Origin"}, {}, {}, {}},
        // The zone picker: five zones in a row, each count below its button.
        {"M6_Background", {{"Idle", 2}}, 480, 272, {}, {}, {},
         {{"Zone1", 112, 150}, {"Zone2", 176, 150}, {"Zone3", 240, 150}, {"Zone4", 304, 150}, {"Zone5", 368, 150}}},
        {"M6_Zone1", kZoneButtonStates, 56, 64, {"Origin"}, {"Hotspot0"}, {}, {{"Runes", 28, 78}}},
        {"M6_Zone2", kZoneButtonStates, 56, 64, {"Origin"}, {"Hotspot0"}, {}, {{"Runes", 28, 78}}},
        {"M6_Zone3", kZoneButtonStates, 56, 64, {"Origin"}, {"Hotspot0"}, {}, {{"Runes", 28, 78}}},
        {"M6_Zone4", kZoneButtonStates, 56, 64, {"Origin"}, {"Hotspot0"}, {}, {{"Runes", 28, 78}}},
        {"M6_Zone5", kZoneButtonStates, 56, 64, {"Origin"}, {"Hotspot0"}, {}, {{"Runes", 28, 78}}},
        // The play-again prompt (its buttons are the exit prompt's).
        {"M5_Background", {{"Idle", 2}}, 480, 272, {}, {}, {}, {{"YesButton", 180, 180}, {"NoButton", 300, 180}}},
        // The activity picker: four buttons, three stars above each, the handheld's back button.
        {"M2_Background", {{"Idle", 2}}, 480, 272, {}, {}, {},
         {{"A1", 130, 200}, {"A2", 200, 200}, {"A3", 280, 200}, {"A4", 350, 200}, {"BackButton", 104, 250},
          {"A1_0", 106, 112}, {"A1_1", 130, 112}, {"A1_2", 154, 112}, {"A2_0", 176, 112}, {"A2_1", 200, 112},
          {"A2_2", 224, 112}, {"A3_0", 256, 112}, {"A3_1", 280, 112}, {"A3_2", 304, 112}, {"A4_0", 326, 112},
          {"A4_1", 350, 112}, {"A4_2", 374, 112}}},
        {"M2_A1Button", kMenuButtonStates, 64, 64, {"Origin"}, {"Hotspot0"}, {}, {}},
        {"M2_A2Button", kMenuButtonStates, 64, 64, {"Origin"}, {"Hotspot0"}, {}, {}},
        {"M2_A3Button", kMenuButtonStates, 64, 64, {"Origin"}, {"Hotspot0"}, {}, {}},
        {"M2_A4Button", kMenuButtonStates, 64, 64, {"Origin"}, {"Hotspot0"}, {}, {}},
        {"M2_BackButton", kMenuButtonStates, 40, 32, {"Origin"}, {"Hotspot0"}, {}, {}},
        {"M2_Stars", {{"Star_Gold", 1}, {"Star_Gray", 1}, {"Gold_Flash_Loop", 4}, {"Gray_Flash_Loop", 4}}, 20, 20,
         {"Origin"}, {}, {}, {}},
        // The tablet's on-screen Home and Hint buttons, anchored in the top corners.
        {"HomeButton", {{"Active", 1}, {"Highlight", 4}, {"Trigger", 1}}, 48, 40, {}, {"Hotspot0"}, {}, {{"Origin", 0, 0}}},
        {"HintButton", {{"Active", 1}, {"Highlight", 4}, {"Trigger", 1}}, 48, 40, {}, {"Hotspot0"}, {}, {{"Origin", 48, 0}}},
        // The hints an activity shows: the stylus reminder (one per screen size, blinking
        // between "Show" and a clear "Blank"), the pad and the training overlay (a banner
        // along the top of the screen, so that the demonstration under it shows).
        {"Stylus", {{"Show", 1}, {"Blank", 1, true}, {"Tap", 4}, {"TapHold", 8}, {"TapQuickly", 4}, {"Scrub", 6}}, 64, 64, {"Origin"}, {}, {}, {{"Tip", 10, 10}}},
        {"Stylus_Mox", {{"Show", 1}, {"Blank", 1, true}, {"Tap", 4}, {"TapHold", 8}, {"TapQuickly", 4}, {"Scrub", 6}}, 80, 80, {"Origin"}, {}, {}, {{"Tip", 12, 12}}},
        {"DPad", {{"Idle", 1}, {"IdleHighlight", 1}}, 64, 64, {"Origin"}, {}, {}, {}},
        {"TrainingOverlay", {{"Idle", 1}, {"Flash", 4}}, 320, 24, {}, {}, {}, {{"Origin", 160, 120}}},
        {"TrainingOverlay_Mox", {{"Idle", 1}, {"Flash", 4}}, 480, 24, {}, {}, {}, {{"Origin", 240, 136}}},
    };
    return animations;
}

// Reads "NAME" or "NAME:SEQ=FRAMES,SEQ=FRAMES,...". desc is reset first, so no sequences from an
// earlier call survive; on failure it may still hold the name and the sequences parsed before the
// bad part. Names are taken as written, spaces included: "A: Idle=2" yields the sequence " Idle".
// Repeated sequence names are each kept.
bool ParseAnimDesc(const std::string& text, content::PlaceholderAnimDesc& desc, std::string& error)
{
    desc = content::PlaceholderAnimDesc();
    size_t const colon = text.find(':');
    desc.name = text.substr(0, colon);
    // Text that is empty or starts with a colon has no name and is refused.
    if (desc.name.empty()) {
        error = "animation without a name: \"" + text + "\"";
        return false;
    }
    // Only a missing colon gets the one-frame "Default" sequence; "A:" with nothing after it still
    // enters the loop and fails on its empty part.
    if (colon == std::string::npos) {
        desc.sequences.push_back({"Default", 1});
        return true;
    }
    size_t start = colon + 1;
    // Using <= lets the loop read the part after the last comma, even an empty one, so a trailing
    // comma is refused: in "A:X=1," start reaches 6, the text's size, and the empty part fails.
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos)
            end = text.size();
        std::string const part = text.substr(start, end - start);
        size_t const eq = part.find('=');
        char* rest = nullptr;
        // strtol leaves rest at the first character it did not read: "X=3a" stops at "a" and is
        // refused, while "X=" reads no digits and gives 0, which the range check refuses. Leading
        // spaces and a plus sign are accepted, so "X= +3" gives 3. Without an '=', strtol is not
        // called and the eq check refuses the part.
        long frames = eq == std::string::npos ? 0 : std::strtol(part.c_str() + eq + 1, &rest, 10);
        // eq == 0 refuses a part with no sequence name, such as "=4", and the cap of 4096 keeps
        // the count within uint16_t for the cast below. A second '=' is refused as well: in
        // "X=1=2" strtol stops at the second '=', so rest is not at the end.
        if (eq == 0 || eq == std::string::npos || rest == nullptr || *rest != '\0' || frames < 1 || frames > 4096) {
            error = "bad sequence \"" + part + "\" in \"" + text + "\" (want NAME=FRAMES)";
            return false;
        }
        desc.sequences.push_back({part.substr(0, eq), static_cast<uint16_t>(frames)});
        // At the last part end equals the text's size, so start becomes size + 1 and the loop
        // ends.
        start = end + 1;
    }
    return true;
}

// The folders come first because every later step writes into them, then meta.inf, then the
// animations, then the content writers. Each step returns at its first failure with error
// describing it, and nothing written before is removed. extraAnimations are written last among the
// animations, after TitleAnimations, ExtrasMenusAnimations and RidingAnimations, into the same
// AnimData folder.
bool BuildTitle(const std::string& dir, std::string& error,
                const std::vector<content::PlaceholderAnimDesc>& extraAnimations)
{
    for (int i = 0; kTitleFolders[i]; ++i) {
        if (!content::MakeDirs(dir + "/" + kTitleFolders[i])) {
            error = "cannot create " + dir + "/" + kTitleFolders[i];
            return false;
        }
    }
    // The package identity is fixed, so the text written to meta.inf depends only on these
    // constants and is the same on every build.
    content::MetaInfoDesc meta;
    meta.comment = "placeholder title package";
    meta.productId = 40001;
    meta.partNumber = "PH-0001-00";
    meta.packageVersion = "0.1.0";
    meta.packageId = "PH00-0000-0000-TITLE0-0001";
    meta.shortName = "Placeholder";
    if (!content::WriteText(dir + "/meta.inf", content::MetaInfoText(meta))) {
        error = "cannot write " + dir + "/meta.inf";
        return false;
    }
    // An initializer list of pointers lets one loop cover the three static tables and the caller's
    // vector without copying any of them.
    for (const auto* list : {&TitleAnimations(), &ExtrasMenusAnimations(), &RidingAnimations(), &extraAnimations}) {
        for (const content::PlaceholderAnimDesc& desc : *list) {
            if (!content::PlaceholderAnim::Write(dir + "/AnimData", desc)) {
                error = "cannot write the animation " + desc.name;
                return false;
            }
        }
    }
    // && short-circuits, so the first writer to return false ends the build with its own message
    // left in error and the writers after it never run; a writer added to this chain must set
    // error itself when it fails.
    return WriteTitleModels(dir, error) && WriteTitleFonts(dir, error) && WriteTitleBackgrounds(dir, error) &&
           WriteTitleAudio(dir, error) && WriteTitleLevels(dir, error) && WriteExtrasMenusAudio(dir, error) &&
           WriteRidingAudio(dir, error) && WriteSatchelContent(dir, error) && WritePathBuildingArt(dir, error) &&
           WritePathBuildingRoundAudio(dir, error) && WriteExtrasSandbox(dir, error) && WriteArcheryArt(dir, error) &&
           WriteExtrasSandboxCanvas(dir, error) && WriteAdventureContent(dir, error) &&
           WriteJournalContent(dir, error) && WriteWalkerPosesContent(dir, error) && WriteQuestContent(dir, error) &&
           WriteQuestScriptAudio(dir, error) && WriteInteractablesContent(dir, error) &&
           WritePredictionContent(dir, error) && WriteZoneOneCompanions(dir, error) &&
           WriteZoneOneLevelContent(dir, error) && WriteLaterZoneContent(dir, error) && WriteDiagramsArt(dir, error) &&
           WriteMumsPrideContent(dir, error) && WriteZoneOneStoryContent(dir, error) &&
           WriteZoneThreeQuestContent(dir, error) && WriteZoneFourQuestContent(dir, error) &&
           WriteZoneFiveQuestContent(dir, error) && WriteZoneTwoQuestContent(dir, error) &&
           WriteGardenQuestContent(dir, error) && WriteZoneThreeWishesContent(dir, error);
}

} // namespace mktitle
