/*
 * Supplies the content for the castle's last two stories. The sequence list feeds the shared
 * object animation that WriteZoneFiveQuestContent builds. The entry appender adds world items to
 * areas 2 and 6 after that file's own entries. The writer puts the "ItemsZone5End" placeholder
 * animation and a tone for each dialogue clip and sound effect into the content folder. Files
 * already on disk are kept, and the first write that fails stops everything and sets error.
 */
#include "tests/support/mktitle/ZoneFiveEndArt.h"

#include <cstdint>
#include <filesystem>

#include "tests/support/content/Content.h"
#include "tests/support/content/OggWriter.h"
#include "tests/support/content/PlaceholderAnim.h"
#include "tests/support/content/WavWriter.h"

namespace mktitle {

namespace {

using content::LevelHash;
using A = content::LevelAttribute;

// kZ5eObjects is the style of the book slots. kZ5eItems is both the style of the world items and
// the name of the animation written below.
char const kZ5eObjects[] = "InteractivesZone5";
char const kZ5eItems[] = "ItemsZone5End";

// Each world item gets three one-frame sequences below: name_Level, name and name_Pickup.
const char* const kZ5eWorldItems[] = {"ChestKey", "Cushion", "BookBlue"};

const char* const kZ5eClips[] = {
    // The trophy-room story.
    "KVHR0248", "KVNA0967", "KVHR0250", "KVHR0251", "KVHR0252", "KVHR0253", "KVNA0968", "KVHR0255", "KVHR0256",
    "KVHR0257", "KVNA0504", "KVNA0949b", "KVHR0261", "KVNA0969", "KVNA0970", "KVNA0971", "KVHR0264", "KVNA0967b",
    "KVNA0972", "KVNA0971b",
    // The tapestry-room story.
    "KVHR0266", "KVHR0267", "KVNA0973", "KVNA0974", "KVNA0975", "KVNA0976", "KVHR0271", "KVHR0273", "KVNA0977",
    "KVHR0275", "KVNA0978", "KVHR0277", "KVNA0979", "KVHR0279", "KVNA0980", "KVHR0281", "KVHR0282", "KVHR0283",
    "KVNA0981", "KVHR0285", "KVHR0286", "KVHR0287", "KVNA0982", "KVHR0289", "KVHR0290", "KVNA0983", "KVHR0292",
    "KVHR0293", "KVNA0978b", "KVNA0971c"};
const char* const kZ5eSounds[] = {
    "SFX_TripletsAgreeable", "SFX_TripletsEnthused", "SFX_TripletsAmused", "SFX_DiggingLoop", "SFX_LockClickDoor",
    "SFX_FlagstoneCrash",    "SFX_ChestLock",        "SFX_ChestDrops",     "SFX_SecretClick", "SFX_BookcaseGrind",
    "SFX_CreepyHoverLoop",   "SFX_BearFight"};

// Builds a level entry whose first attribute is always "id", set to the hash of id, so callers can
// rewrite it through attributes.front(). The extra attributes follow in the given order. The style
// is always hashed here.
content::LevelEntry Z5e(char const* element, char const* id, int x, int y, std::vector<A> more, char const* style)
{
    content::LevelEntry e;
    e.elementType = LevelHash(element);
    e.name = id;
    e.style = LevelHash(style);
    e.x = x;
    e.y = y;
    e.attributes = {{LevelHash("id"), static_cast<int32_t>(LevelHash(id))}};
    e.attributes.insert(e.attributes.end(), more.begin(), more.end());
    return e;
}

// A key/value attribute whose value is the hash of a string, such as a sequence name.
A Z5eName(char const* key, char const* value) { return {LevelHash(key), static_cast<int32_t>(LevelHash(value))}; }

} // namespace

// WriteZoneFiveQuestContent appends these to the kZ5Objects animation. A played entry gets 6
// frames there, any other gets 1.
std::vector<ZoneFiveEndSequence> ZoneFiveEndSequences()
{
    return {{"LookAtEachOther", true},
            {"scnd_Flagstone_Glint", false},
            {"FlagStone_Flipped", true},
            {"FlagStone_Flipped_Glinting", false},
            {"FlagStone_Flipped_Dig", true},
            {"Flagstone_Key_Gone", false},
            {"Dirtpile_Idle", true},
            {"Dirtpile_Dig", true},
            {"Door_Open_CA", true},
            {"ChestOnShelfOpening", true},
            {"ChestOnGround_Opens", true},
            {"BookShelfOpening", true},
            {"BookShelfOpen", false},
            {"LiftKey", true},
            {"TapestryRoomDoor_CA", true},
            {"CursedCharms", true},
            {"CursedCharmsIdle", true},
            {"BookSlot_Empty", false},
            {"BookSlot_Red", false},
            {"BookSlot_Blue", false},
            {"BookSlot_Green", false}};
}

void AppendZoneFiveEndEntries(std::vector<content::LevelEntry>& out, int zone, int area, int left)
{
    // Only zone index 4 gets entries. Any other zone, and any area other than 2 or 6, leaves out
    // unchanged.
    if (zone != 4)
        return;
    if (area == 2) {
        // The slots, the cushion and the blue book within the view from the library door's
        // arrival; the cushion low, clear of the way to the slots.
        for (int n = 1; n <= 3; ++n) {
            std::string const id = "BookSlot" + std::to_string(n);
            content::LevelEntry e = Z5e("AdventureInteractable", "BookSlot", left + 280 + 50 * n, 450,
                                        {Z5eName("name", "BookSlot_Empty")}, kZ5eObjects);
            // All three slots keep the entry name "BookSlot". Only their id attribute differs, the
            // hash of "BookSlot1" to "BookSlot3". The slots sit at left + 330, 380 and 430.
            e.attributes.front().value = static_cast<int32_t>(LevelHash(id.c_str()));
            out.push_back(e);
        }
        // The book and the cushion share one point, left + 260 and 500. The book is appended
        // first.
        out.push_back(Z5e("AdventureItem", "BookBlue", left + 260, 500, {Z5eName("name", "BookBlue")}, kZ5eItems));
        out.push_back(Z5e("AdventureItem", "Cushion", left + 260, 500, {Z5eName("name", "Cushion")}, kZ5eItems));
    } else if (area == 6) {
        out.push_back(Z5e("AdventureItem", "ChestKey", left + 300, 470, {Z5eName("name", "ChestKey")}, kZ5eItems));
    }
}

bool WriteZoneFiveEndContent(const std::string& dir, std::string& error)
{
    // A 32 by 32 placeholder with an "Origin" point, hotspot and collision boxes, and two walk-to
    // points either side of it.
    content::PlaceholderAnimDesc items{kZ5eItems, {}, 32, 32, {"Origin"}, {"Hotspot0", "Collision0"}, {},
                                       {{"WalkTo0", -28, 30}, {"WalkTo1", 60, 30}}};
    for (const char* name : kZ5eWorldItems) {
        items.sequences.push_back({std::string(name) + "_Level", 1});
        items.sequences.push_back({name, 1});
        items.sequences.push_back({std::string(name) + "_Pickup", 1});
    }
    if (!content::PlaceholderAnim::Write(dir + "/AnimData", items)) {
        error = "cannot write the castle's last world items";
        return false;
    }
    const uint32_t rate = 16000;
    double hz = 480.0;
    // Shared by clips and sounds, so the pitch keeps rising through both lists. It rises 7 Hz
    // before the existence check: the first clip is 487 Hz whether or not its file exists.
    auto write = [&](std::string const& path, uint32_t ms) {
        hz += 7.0;
        if (std::filesystem::exists(dir + "/" + path))
            return true;
        // ms * 16000 / 1000 samples: a 700 ms clip is 11200 samples and a 250 ms sound is 4000.
        if (content::WriteOgg(dir + "/" + path, content::Tone(ms * rate / 1000, rate, hz), 1, rate))
            return true;
        error = "cannot write " + dir + "/" + path;
        return false;
    };
    // A failed write returns at once with error already set by the lambda. Files written before it
    // stay on disk.
    for (const char* clip : kZ5eClips)
        if (!write(std::string("Audio/Dialogue/") + clip + ".ogg", 700))
            return false;
    for (const char* sound : kZ5eSounds)
        if (!write(std::string("Audio/SFX/") + sound + ".ogg", 250))
            return false;
    return true;
}

} // namespace mktitle
