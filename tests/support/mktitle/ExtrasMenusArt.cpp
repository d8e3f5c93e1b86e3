/*
 * Describes the placeholder animations for the badge menu, the extras menu and the music player,
 * and writes tones for their voice clips and music tracks. ExtrasMenusAnimations builds its list
 * once, in a function-local static, from the shared button states, the extras layout and the music
 * icons, and returns a reference to it. WriteExtrasMenusAudio turns the voice list and kTracks
 * into paths and writes one tone per path, stopping at the first failure with error set. kTracks
 * feeds both the music icons and the audio, so its order ties each icon to its track.
 */
#include "tests/support/mktitle/ExtrasMenusArt.h"

#include "tests/support/content/OggWriter.h"
#include "tests/support/content/WavWriter.h"

#include <iterator>

namespace mktitle {

namespace {

// States that every button animation shares, with their frame counts. The page-turn and back
// buttons all use this list.
const std::vector<content::PlaceholderSequence> kButtonStates = {
    {"Active", 2}, {"Inactive", 1}, {"Select", 2}, {"Trigger", 2}, {"Activate", 4}, {"Prompt", 4},
};

// One single-frame sequence per name, in the order given.
std::vector<content::PlaceholderSequence> OneFrameEach(std::vector<const char*> const& names)
{
    std::vector<content::PlaceholderSequence> sequences;
    for (const char* name : names)
        sequences.push_back({name, 1});
    return sequences;
}

// Extras in menu order. ExtrasLayout and M4_Mod index it from 0 to 6, so LogSkin and MenuSkin are
// entries 3 and 4.
const char* const kMods[] = {"TripletMap", "GoMomGo", "ExtraArrows", "LogSkin", "MenuSkin", "MusicPlayer", "Fennick"};

// The extras menu's points: each icon, its check marker below left, and the cross
// below right for the two extras that switch off.
std::vector<content::PlacedPoint> ExtrasLayout()
{
    struct Place {
        int16_t x, y;
    } const places[] = {{120, 80}, {200, 80}, {280, 80}, {360, 80}, {150, 175}, {240, 175}, {330, 175}};
    std::vector<content::PlacedPoint> points;
    // Seven places, one per kMods entry, so both arrays must keep that length.
    for (int i = 0; i < 7; ++i) {
        std::string const name = kMods[i];
        points.push_back({name, places[i].x, places[i].y});
        // The check sits 18 pixels left of its icon and 30 below, and the cross 18 right and 30
        // below. For example, LogSkin at (360, 80) gets its check at (342, 110) and its cross at
        // (378, 110).
        points.push_back({name + "Check", int16_t(places[i].x - 18), int16_t(places[i].y + 30)});
        if (i == 3 || i == 4)
            points.push_back({name + "Cross", int16_t(places[i].x + 18), int16_t(places[i].y + 30)});
    }
    points.push_back({"BackButton", 110, 250});
    return points;
}

const int kAudioRate = 16000;

// Streams the menus say or play; each a tone of its own pitch.
std::vector<std::string> Clips()
{
    std::vector<std::string> clips;
    const char* const voices[] = {
        // Badge menu.
        "KVNA0063", "KVNA0064", "KVNA0065", "KVNA0066", "KVNA0067", "KVNA0068", "KVNA0069", "KVNA0071", "KVNA0072",
        "KVNA0073", "KVNA0074", "KVNA0075", "KVNA0076", "KVNA0077", "KVNA0078", "KVNA0080", "KVNA0082", "KVNA0083",
        "KVNA0084", "KVNA0085", "KVNA0086", "KVNA0087", "KVNA0088", "KVNA0089", "KVNA0090", "KVNA0091", "KVNA0092",
        "KVNA0093", "KVNA0094", "KVNA0095", "KVNA0096", "KVNA0097", "KVNA0098", "KVNA0101", "KVNA0103", "KVNA0104",
        "KVNA0105",
        // Extras menu.
        "KVNA0036", "KVNA0037", "KVNA0038", "KVNA0039", "KVNA0040", "KVNA0041", "KVNA0042", "KVNA0043", "KVNA0044",
        "KVNA0045", "KVNA0046", "KVNA0047", "KVNA0048", "KVNA0049", "KVNA0050", "KVNA0051", "KVNA0052", "KVNA0053",
        "KVNA0054", "KVNA0055", "KVNA0056", "KVNA0057",
    };
    for (const char* voice : voices)
        clips.push_back(std::string("Audio/Dialogue/") + voice + ".ogg");
    return clips;
}

const char* const kTracks[] = {
    "MUS_Castle_Zone1",     "MUS_Forest_Zone2",      "MUS_Forest_Zone3",        "MUS_Ruins_Zone4",
    "MUS_Castle_Zone5",     "MUS_MiniGame_Riding",   "MUS_MiniGame_Archery",    "MUS_MiniGame_Triplets",
    "MUS_MiniGame_PinTheTail",
};

std::vector<content::PlaceholderSequence> MusicIcons()
{
    // rows pairs with kTracks by index, so the two arrays must keep the same length and order.
    // Menu is added after them with its own track name.
    const char* const rows[] = {"Zone1", "Zone2", "Zone3", "Zone4", "Zone5", "Riding", "Archery", "Triplets", "PinTheTail"};
    std::vector<content::PlaceholderSequence> icons;
    for (size_t i = 0; i < std::size(rows); ++i)
        icons.push_back({rows[i], 1, false, kTracks[i]});
    icons.push_back({"Menu", 1, false, "MUS_Menu"});
    return icons;
}

} // namespace

const std::vector<content::PlaceholderAnimDesc>& ExtrasMenusAnimations()
{
    // Built on the first call and kept for the rest of the run, so every caller gets the same
    // list.
    static const std::vector<content::PlaceholderAnimDesc> animations = {
        // Badge menu: every page carries all five badge points; the numbering rule shows
        // badges 2 to 4 on page 0 and page 1 alike.
        {"M3_Background",
         OneFrameEach({"Idle", "Page0", "Page1", "Page2", "Page3", "Page4", "Page5", "Page6", "Page7", "WithStar"}),
         480, 272, {}, {}, {},
         {{"Badge1", 130, 130}, {"Badge2", 185, 130}, {"Badge3", 240, 130}, {"Badge4", 295, 130},
          {"Badge5", 350, 130}, {"PageTurnUp", 120, 215}, {"PageTurn", 360, 215}, {"BadgeTally", 240, 215},
          {"BackButton", 110, 60}}},
        {"M3_Badge", {{"Achieved", 35}, {"Unachieved", 35}}, 48, 48, {"Origin"}, {}, {}, {}},
        {"M3_BadgeTally", {{"Tally", 36}}, 64, 32, {"Origin"}, {}, {}, {}},
        {"M3_PageTurn", kButtonStates, 40, 40, {"Origin"}, {"Hotspot0"}, {}, {}},
        {"M3_PageTurnUp", kButtonStates, 40, 40, {"Origin"}, {"Hotspot0"}, {}, {}},
        {"M3_BackButton", kButtonStates, 40, 40, {"Origin"}, {"Hotspot0"}, {}, {}},
        // Extras menu.
        {"M4_Background", {{"Idle", 1}}, 480, 272, {}, {}, {}, ExtrasLayout()},
        {"M4_Mod", OneFrameEach({kMods[0], kMods[1], kMods[2], kMods[3], kMods[4], kMods[5], kMods[6]}), 56, 48,
         {"Origin"}, {}, {}, {}},
        // Wide enough for each state to read its name ("LOCKED", "LITY", ...).
        {"M4_CheckCrossLock", OneFrameEach({"LitY", "UnlitY", "Locked", "LitX", "UnlitX"}), 32, 20, {"Origin"}, {}, {},
         {}},
        // Music player: two rows of five icons.
        {"M7_Background", {{"Idle", 1}}, 480, 272, {}, {}, {},
         {{"Zone1", 130, 110}, {"Zone2", 185, 110}, {"Zone3", 240, 110}, {"Zone4", 295, 110}, {"Zone5", 350, 110},
          {"Riding", 130, 190}, {"Archery", 185, 190}, {"Triplets", 240, 190}, {"PinTheTail", 295, 190},
          {"Menu", 350, 190}, {"BackButton", 110, 250}}},
        // Each icon names the track it plays, so the track heard can be matched to it.
        {"M7_Icons", MusicIcons(), 48, 48, {"Origin"}, {}, {}, {}},
        {"M7_BackButton", kButtonStates, 40, 40, {"Origin"}, {"Hotspot0"}, {}, {}},
    };
    return animations;
}

bool WriteExtrasMenusAudio(const std::string& dir, std::string& error)
{
    std::vector<std::string> paths = Clips();
    // Voices come first and tracks after, so the pitches climb through the voices and on into the
    // music.
    for (const char* track : kTracks)
        paths.push_back(std::string("Audio/Music/") + track + ".ogg");
    // The first path gets 300 Hz and each later path 7 Hz more, so the third plays at 314 Hz.
    double hz = 300.0;
    for (std::string const& path : paths) {
        // Voices a second, music four; pitches a step apart.
        uint32_t const ms = path.compare(0, 12, "Audio/Music/") == 0 ? 4000 : 1000;
        // At 16000 Hz, 4000 ms of music is 64000 frames and 1000 ms of voice is 16000.
        uint32_t const frames = ms * kAudioRate / 1000;
        if (!content::WriteOgg(dir + "/" + path, content::Tone(frames, kAudioRate, hz), 1, kAudioRate)) {
            error = "cannot write " + dir + "/" + path;
            return false;
        }
        hz += 7.0;
    }
    return true;
}

} // namespace mktitle
