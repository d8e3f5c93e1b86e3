/*
 * Builds placeholder art and tone audio for the labelled-diagram activity from the diagram-object
 * tables. For each object, DiagramPicture gives a picture with one sequence per level that has
 * tails, and draws each place with its names and header. DiagramTails gives a labelled frame per
 * tail. Both get names through DiagramTailName, so the label, the place and the voice clip agree.
 * DiagramAnimations gathers these with the background, slot, sparkle and demonstration, and
 * DiagramClips gathers every voice, effect and music path. WriteDiagramsArt writes all the
 * animations under AnimData first, then one tone per clip, and stops at the first failure with a
 * message in error.
 */
#include "tests/support/mktitle/DiagramsArt.h"

#include <cstdint>
#include <filesystem>
#include <set>
#include <vector>

#include "src/common/activity/minigames/a4/PTTObjects.h"
#include "tests/support/content/BitmapFont.h"
#include "tests/support/content/OggWriter.h"
#include "tests/support/content/PlaceholderAnim.h"
#include "tests/support/content/WavWriter.h"

namespace mktitle {

namespace {

using content::BitmapFont;
using content::Colour;
using content::Image;
using content::PlacedPoint;
using content::PlaceholderAnim;
using content::PlaceholderAnimDesc;
using content::PlaceholderSequence;

// Sample rate for every tone written here: a 400 ms clip is 400 * 16000 / 1000 = 6400 frames.
const int kDiagramAudioRate = 16000;

// Named point at (x, y), narrowed to int16_t. The picture's places pass their level's sequence
// name, while the shared origins leave it empty.
PlacedPoint DiagramPoint(std::string const& name, int x, int y, std::string const& sequence = "")
{
    return PlacedPoint{name, static_cast<int16_t>(x), static_cast<int16_t>(y), {}, sequence};
}

// Description of size w by h with its Origin point at the centre, so 480 x 272 gives (240, 136).
// Setting hotspot adds the rect "Hotspot0".
PlaceholderAnimDesc Centred(std::string const& name, std::vector<PlaceholderSequence> sequences, int w, int h,
                            bool hotspot)
{
    PlaceholderAnimDesc d;
    d.name = name;
    d.sequences = std::move(sequences);
    d.width = static_cast<uint16_t>(w);
    d.height = static_cast<uint16_t>(h);
    d.placedPoints.push_back(DiagramPoint("Origin", w / 2, h / 2));
    if (hotspot)
        d.rects.push_back("Hotspot0");
    return d;
}

const Colour kDiagramHighlight{255, 240, 0, 255};
// Marks the highlighted copy of a sequence. DiagramIsHighlight and DiagramBase depend on it, and
// DiagramTails makes one such copy of every label sequence.
const std::string kDiagramHighlightSuffix = "_Highlight";
// What the demonstration's tail stands for: the same words on the tail and its place.
const std::string kDiagramDemoName = "A4_HTP_Tails";
// The slot's animation name. Its NameColour also fills the header strips that the pictures draw,
// so a strip and the slot's band match.
const char kDiagramSlotName[] = "A4_Slot";

// True only when the name ends in the suffix and has something before it, so "Level1_Highlight"
// counts but "_Highlight" alone does not.
bool DiagramIsHighlight(std::string const& sequence)
{
    return sequence.size() > kDiagramHighlightSuffix.size() &&
           sequence.compare(sequence.size() - kDiagramHighlightSuffix.size(), kDiagramHighlightSuffix.size(),
                            kDiagramHighlightSuffix) == 0;
}

// Strips the highlight suffix, so "Level2_UK_Highlight" becomes "Level2_UK". Other names come back
// unchanged.
std::string DiagramBase(std::string const& sequence)
{
    return DiagramIsHighlight(sequence) ? sequence.substr(0, sequence.size() - kDiagramHighlightSuffix.size())
                                        : sequence;
}

// Draws text at scale 1, starting half its measured width left of cx.
void DiagramCentred(Image& art, int cx, int top, std::string const& text, Colour ink)
{
    BitmapFont::Draw(art, cx - BitmapFont::TextWidth(text, 1) / 2, top, text, ink, 1);
}

// Four filled bars, each thick pixels wide, along the inside of the box from (x0, y0) to (x1, y1).
// The middle is left untouched.
void DiagramOutline(Image& art, int x0, int y0, int x1, int y1, int thick, Colour c)
{
    art.FillRect(x0, y0, x1, y0 + thick, c);
    art.FillRect(x0, y1 - thick, x1, y1, c);
    art.FillRect(x0, y0, x0 + thick, y1, c);
    art.FillRect(x1 - thick, y0, x1, y1, c);
}

// A tail's name is what its clip says: the placeholder clips speak their own names, so the
// label, its place on the picture and the voice all agree.
game::PTTObjectData const& DiagramLevelRecord(uint32_t o, int level)
{
    game::PTTObjectData const& second = game::PPT_L2[o];
    // An object without a second level shows its first level's tails there.
    return level == 2 && game::PTTTailClipCount(second) > 0 ? second : game::PPT_L1[o];
}

// The record that replaces the level's record for _UK sequences. Only the flower's first level and
// both ladybug levels have one. Elsewhere it returns nullptr, so no _UK sequence and no second
// name exist for other objects.
game::PTTObjectData const* DiagramBritishRecord(uint32_t o, int level)
{
    if (o == game::PTTObjects::eFlower && level == 1)
        return &game::UK_Flower1;
    if (o == game::PTTObjects::eLadybug)
        return level == 1 ? &game::UK_LadyBug1 : &game::UK_LadyBug2;
    return nullptr;
}

// The level of a label sequence: "Level2", "Level2_UK" are 2.
int DiagramSequenceLevel(std::string const& base)
{
    // Any name not starting with "Level2" counts as level 1. This includes "Level1", "Level1_UK"
    // and names such as "Idle".
    return base.compare(0, 6, "Level2") == 0 ? 2 : 1;
}

// Name of tail k for a base sequence with the highlight suffix already removed. A _UK base uses
// the British record when one exists, and otherwise the level's record. A k outside the record's
// tail clips, such as a frame past the last tail, gives an empty name.
std::string DiagramTailName(uint32_t o, std::string const& base, int k)
{
    int const level = DiagramSequenceLevel(base);
    game::PTTObjectData const* british = DiagramBritishRecord(o, level);
    bool const uk = base.size() > 3 && base.compare(base.size() - 3, 3, "_UK") == 0 && british != nullptr;
    game::PTTObjectData const& record = uk ? *british : DiagramLevelRecord(o, level);
    return k >= 0 && static_cast<uint32_t>(k) < game::PTTTailClipCount(record) ? record.tailVo[k] : "";
}

// What place k of a level shows: the tail's name, and the British one under it where
// that differs.
std::vector<std::string> DiagramPlaceNames(uint32_t o, int level, int k)
{
    // The level's own name always comes first. The British name follows only when the object has a
    // British record for this level and that name differs, so a place shows one or two lines.
    std::vector<std::string> names{DiagramTailName(o, "Level" + std::to_string(level), k)};
    std::string const british = DiagramTailName(o, "Level" + std::to_string(level) + "_UK", k);
    if (DiagramBritishRecord(o, level) != nullptr && british != names.front())
        names.push_back(british);
    return names;
}

// A place on a picture: an outline the size of a tail with its names in the middle,
// seen through the slot that marks it.
void DiagramDrawPlace(Image& art, int x, int y, std::vector<std::string> const& names, Colour ink)
{
    typedef DiagramLayout L;
    DiagramOutline(art, x - L::kTailWidth / 2, y - L::kTailHeight / 2, x + L::kTailWidth / 2, y + L::kTailHeight / 2, 1,
                   ink);
    // Centres the lines, 9 pixels apart, around y - 2. One name starts at y - 2; two names start
    // at y - 6 and y + 3.
    int top = y - 2 - (static_cast<int>(names.size()) - 1) * 9 / 2;
    for (std::string const& name : names) {
        DiagramCentred(art, x, top, name, ink);
        top += 9;
    }
}

// The header above a place: a strip in the slot's colours with the place's names, which
// the slot's header window shows; once the slot goes, it still heads the label put there.
void DiagramDrawHeader(Image& art, int x, int y, std::vector<std::string> const& names)
{
    typedef DiagramLayout L;
    Colour const fill = PlaceholderAnim::NameColour(kDiagramSlotName);
    Colour const ink = PlaceholderAnim::InkColour(fill);
    // Puts the strip where the slot's top-left lands when the slot's origin sits on the place: at
    // x - 36 and y - 30, 72 wide and 14 high.
    int const left = x - L::kSlotOriginX, top = y - L::kSlotOriginY;
    art.FillRect(left, top, left + L::kSlotWidth, top + L::kSlotBand, fill);
    int const rows = BitmapFont::TextHeight(1) + 1;
    // Centres the lines vertically in the 14-pixel band. Each line is one pixel taller than the
    // font.
    int line = top + (L::kSlotBand - static_cast<int>(names.size()) * rows + 1) / 2;
    for (std::string const& name : names) {
        DiagramCentred(art, x, line, name, ink);
        line += rows;
    }
}

// A label: its name along the top, its frame and sequence under it, a highlight as a
// yellow edge.
void DiagramDrawLabel(Image& art, std::string const& animation, std::string const& sequence, int frame,
                      std::string const& name)
{
    // The colours come from the animation name, not the sequence, so every frame of one tails
    // animation shares its fill.
    Colour const fill = PlaceholderAnim::NameColour(animation);
    Colour const ink = PlaceholderAnim::InkColour(fill);
    art.FillRect(1, 1, art.Width() - 1, art.Height() - 1, fill);
    DiagramCentred(art, art.Width() / 2, 4, name, ink);
    // Prints the frame number and the base sequence, so a highlighted frame reads the same as its
    // plain twin and only the yellow edge tells them apart.
    BitmapFont::Draw(art, 3, 12, std::to_string(frame) + " " + DiagramBase(sequence), ink, 1);
    if (DiagramIsHighlight(sequence))
        DiagramOutline(art, 1, 1, art.Width() - 1, art.Height() - 1, 2, kDiagramHighlight);
}

// The picture: one sequence per level with tails, its places and HUD spots.
PlaceholderAnimDesc DiagramPicture(uint32_t o)
{
    typedef DiagramLayout L;
    game::PTTObjectData const& one = game::PPT_L1[o];
    uint32_t const counts[2] = {game::PTTTailClipCount(one), game::PTTTailClipCount(game::PPT_L2[o])};
    std::vector<PlaceholderSequence> levels;
    // Level1 always gets a sequence. Level2 gets one only when the second-level record has tails,
    // which matches DiagramLevelRecord's fallback.
    for (int level = 1; level <= 2; ++level)
        if (level == 1 || counts[1] > 0)
            levels.push_back({"Level" + std::to_string(level), 1});
    PlaceholderAnimDesc d = Centred(std::string("A4_") + one.name, levels, 480, 272, false);
    for (PlaceholderSequence const& s : levels) {
        // Tail count of this sequence's level: counts[0] for Level1 and counts[1] otherwise.
        int const n = static_cast<int>(counts[s.name == "Level1" ? 0 : 1]);
        for (int k = 0; k < n; ++k) {
            std::string const tail = "Tail" + std::to_string(k + 1);
            // Places and HUD spots are named Tail1, Tail2 and so on, and tied to the level's
            // sequence. With n = 3 the places sit at x 160, 240 and 320, alternating between y 90
            // and 140.
            d.placedPoints.push_back(DiagramPoint(tail + "_Place", L::PlaceX(k, n), L::PlaceY(k), s.name));
            d.placedPoints.push_back(DiagramPoint(tail + "_Hud", L::HudX(k, n), L::kHudY, s.name));
        }
    }
    Colour const ink = PlaceholderAnim::InkColour(PlaceholderAnim::NameColour(d.name));
    // Captures o, the counts and the ink by value, so the callback still works after this function
    // returns. Each place is drawn first and its header strip after.
    d.decorate = [o, counts, ink](Image& art, std::string const& sequence, int) {
        int const level = DiagramSequenceLevel(sequence);
        int const n = static_cast<int>(counts[level - 1]);
        for (int k = 0; k < n; ++k) {
            std::vector<std::string> const names = DiagramPlaceNames(o, level, k);
            DiagramDrawPlace(art, L::PlaceX(k, n), L::PlaceY(k), names, ink);
            DiagramDrawHeader(art, L::PlaceX(k, n), L::PlaceY(k), names);
        }
    };
    return d;
}

// The tails: a frame per tail in every label sequence, each named as its place is.
PlaceholderAnimDesc DiagramTails(uint32_t o)
{
    game::PTTObjectData const& one = game::PPT_L1[o];
    uint16_t const n1 = static_cast<uint16_t>(game::PTTTailClipCount(one));
    uint16_t const n2 = static_cast<uint16_t>(game::PTTTailClipCount(game::PPT_L2[o]));
    // Level2 is always made, even for objects with no second-level tails. A _UK sequence is added
    // for each level that has a British record.
    std::vector<std::string> names = {"Level1", "Level2"};
    for (int level = 1; level <= 2; ++level)
        if (DiagramBritishRecord(o, level) != nullptr)
            names.push_back("Level" + std::to_string(level) + "_UK");
    std::vector<PlaceholderSequence> sequences;
    for (std::string const& name : names) {
        // Level1 and Level1_UK take the first level's count. Level2 and Level2_UK take the second
        // level's count, falling back to the first's when it is 0, just as DiagramLevelRecord does
        // for names.
        uint16_t n = name.compare(0, 6, "Level1") == 0 ? n1 : n2;
        if (n == 0)
            n = n1;
        sequences.push_back({name, n});
        // Each label sequence gets a highlighted twin with the same frame count.
        sequences.push_back({name + kDiagramHighlightSuffix, n});
    }
    PlaceholderAnimDesc d = Centred(std::string("A4_") + one.name + "_Tails", sequences, DiagramLayout::kTailWidth,
                                    DiagramLayout::kTailHeight, true);
    std::string const animation = d.name;
    d.decorate = [o, animation](Image& art, std::string const& sequence, int frame) {
        // Frame k of a sequence shows tail k. The suffix is stripped before the lookup, so both
        // twins show the same name.
        DiagramDrawLabel(art, animation, sequence, frame, DiagramTailName(o, DiagramBase(sequence), frame));
    };
    return d;
}

// The slot marks a place without hiding it: a frame open in the middle, where the picture
// names the tail that belongs there, and a header band whose window shows that name again,
// as the picture writes it above the place. The band's ends keep the sequence's initial
// and the frame.
PlaceholderAnimDesc DiagramSlot()
{
    typedef DiagramLayout L;
    PlaceholderAnimDesc d =
        Centred(kDiagramSlotName, {{"Label", 1}, {"Label_Highlight", 2}, {"Image", 1}, {"Image_Highlight", 2}},
                L::kSlotWidth, L::kSlotHeight, true);
    // Replaces the centred origin with the middle of the opening, (36, 30), so a slot placed on a
    // place point frames the tail outline drawn there.
    d.placedPoints = {DiagramPoint("Origin", L::kSlotOriginX, L::kSlotOriginY)};
    Colour const fill = PlaceholderAnim::NameColour(d.name);
    Colour const ink = PlaceholderAnim::InkColour(fill);
    d.decorate = [fill, ink](Image& art, std::string const& sequence, int frame) {
        int const w = art.Width(), h = art.Height();
        int const side = L::kSlotSide, band = L::kSlotBand;
        bool const highlight = DiagramIsHighlight(sequence);
        Colour const ring = highlight ? kDiagramHighlight : fill;
        Colour const mark = highlight ? Colour{0, 0, 0, 255} : ink;
        // Clears to transparent first, so the opening shows the picture below.
        art.Fill(Colour{0, 0, 0, 0});
        art.FillRect(0, 0, w, band, ring);
        art.FillRect(0, 0, side, h, ring);
        art.FillRect(w - side, 0, w, h, ring);
        art.FillRect(0, h - side, w, h, ring);
        DiagramOutline(art, 0, 0, w, h, 1, ink);
        // Inner outline, one pixel outside the opening, from (3, 13) to (69, 47).
        DiagramOutline(art, side - 1, band - 1, w - side + 1, h - side + 1, 1, ink);
        // Cuts the header window, from (8, 1) to (64, 13), back to transparent, so the header
        // strip drawn on the picture shows through.
        art.FillRect(L::kHeaderLeft, L::kHeaderTop, L::kHeaderRight, L::kHeaderBottom, Colour{0, 0, 0, 0});
        int const markTop = (band - BitmapFont::TextHeight(1)) / 2;
        // Draws the first letter of the base sequence at the band's left end ("L" for both Label
        // and Label_Highlight) and the frame's last digit at its right end.
        BitmapFont::Draw(art, 2, markTop, DiagramBase(sequence).substr(0, 1), mark, 1);
        std::string const number = std::to_string(frame % 10);
        BitmapFont::Draw(art, w - 2 - BitmapFont::TextWidth(number, 1), markTop, number, mark, 1);
    };
    return d;
}

std::vector<PlaceholderAnimDesc> DiagramAnimations()
{
    typedef DiagramLayout L;
    std::vector<PlaceholderAnimDesc> list;
    list.push_back(Centred("A4_Background", {{"Idle", 1}}, 480, 272, false));
    // One picture and one tails animation per object, in object order from 0 to eCount - 1.
    for (uint32_t o = 0; o < game::PTTObjects::eCount; ++o) {
        list.push_back(DiagramPicture(o));
        list.push_back(DiagramTails(o));
    }
    list.push_back(DiagramSlot());
    // A sparkle ends on a clear frame, as the art that plays it once.
    list.push_back(Centred("A4_Sparkle", {{"Idle", 6, true}, {"Idle1", 8, true}}, 64, 64, false));
    PlaceholderAnimDesc htp = Centred("A4_HTP", {{"Idle", 1}}, 480, 272, false);
    // The demonstration has one place and one HUD spot at fixed layout points, drawn with
    // kDiagramDemoName instead of a tail's names.
    htp.placedPoints.push_back(DiagramPoint("Tail1_Place", L::kHtpPlaceX, L::kHtpPlaceY));
    htp.placedPoints.push_back(DiagramPoint("Tail1_Hud", L::kHtpHudX, L::kHtpHudY));
    Colour const htpInk = PlaceholderAnim::InkColour(PlaceholderAnim::NameColour(htp.name));
    htp.decorate = [htpInk](Image& art, std::string const&, int) {
        DiagramDrawPlace(art, L::kHtpPlaceX, L::kHtpPlaceY, {kDiagramDemoName}, htpInk);
        DiagramDrawHeader(art, L::kHtpPlaceX, L::kHtpPlaceY, {kDiagramDemoName});
    };
    list.push_back(htp);
    PlaceholderAnimDesc demo =
        Centred("A4_HTP_Tails", {{"Idle", 1}, {"Highlight", 1}}, L::kTailWidth, L::kTailHeight, true);
    demo.decorate = [](Image& art, std::string const& sequence, int frame) {
        // Maps "Highlight" onto "Idle_Highlight", so DiagramDrawLabel draws the yellow edge and
        // prints "Idle". Plain Idle passes through unchanged.
        DiagramDrawLabel(art, "A4_HTP_Tails", sequence == "Highlight" ? "Idle" + kDiagramHighlightSuffix : sequence,
                         frame, kDiagramDemoName);
    };
    list.push_back(demo);
    return list;
}

std::vector<std::string> DiagramClips()
{
    // The set drops clips shared between records and keeps the paths sorted. That order fixes each
    // clip's tone in WriteDiagramsArt.
    std::set<std::string> voices;
    auto add = [&voices](game::PTTObjectData const& d) {
        // Takes the fact clip, the name clip and all five tail slots. Empty strings mark unused
        // entries and are skipped.
        for (char const* clip : {d.factVo, d.nameVo, d.tailVo[0], d.tailVo[1], d.tailVo[2], d.tailVo[3], d.tailVo[4]})
            if (clip[0] != '\0')
                voices.insert(clip);
    };
    for (uint32_t o = 0; o < game::PTTObjects::eCount; ++o) {
        add(game::PPT_L1[o]);
        add(game::PPT_L2[o]);
    }
    add(game::UK_Flower1);
    add(game::UK_LadyBug1);
    add(game::UK_LadyBug2);
    // Further clips added by id. Any that a record also names still appear only once, because of
    // the set.
    for (char const* id : {"KVNAVS0089", "KVNAVS0135", "KVNAVS0136", "KVNAVS0138", "KVNAVS0137", "KVNAVS0098",
                           "KVNAVS0093", "KVNAVS0034", "KVNAVS0179", "KVNAVS0181", "KVNAVS0182", "KVNAVS0183",
                           "KVNAVS0184", "KVNAVS0189", "KVNAVS0190", "KVNAVS0189b", "KVNAVS0190b", "KVNAVS0139",
                           "KVNAVS0142", "KVNA0527", "KVNA0524", "KVNAVS0143", "KVNA0528", "KVNA0058"})
        voices.insert(id);
    std::vector<std::string> paths;
    for (std::string const& v : voices)
        paths.push_back("Audio/Dialogue/" + v + ".ogg");
    for (char const* sfx : {"h_QUIL_LimitSfx_6", "h_QUIL_CorrectAnswerSfx_6", "h_QUIL_WrongAnswerSfx_6",
                            "h_QUIL_HintButtonSfx_6", "h_QUIL_DeadClickSfx_6", "SFX_PinTailSparkle", "SFX_PTTFanfare",
                            "SFX_PTTSnapback", "h_QUIL_DefaultClickSfx_6"})
        paths.push_back(std::string("Audio/SFX/") + sfx + ".ogg");
    paths.push_back("Audio/Music/MUS_MiniGame_PinTheTail.ogg");
    return paths;
}

} // namespace

bool WriteDiagramsArt(const std::string& dir, std::string& error)
{
    for (PlaceholderAnimDesc const& desc : DiagramAnimations()) {
        // Every animation is written before any audio. The first failure names the animation and
        // stops.
        if (!content::PlaceholderAnim::Write(dir + "/AnimData", desc)) {
            error = "cannot write the animation " + desc.name;
            return false;
        }
    }
    // The pitch rises 5 Hz for each path, before the existence check, so a clip's tone depends
    // only on its place in the list: the first gets 1505 Hz, the second 1510 Hz.
    double hz = 1500.0;
    for (std::string const& path : DiagramClips()) {
        hz += 5.0;
        std::string const file = dir + "/" + path;
        // Clips another list wrote keep their tone.
        if (std::filesystem::exists(file))
            continue;
        // Dialogue clips last 400 ms (6400 frames); effects and music last 250 ms (4000 frames).
        uint32_t const ms = path.compare(0, 15, "Audio/Dialogue/") == 0 ? 400 : 250;
        uint32_t const frames = ms * kDiagramAudioRate / 1000;
        if (!content::WriteOgg(file, content::Tone(frames, kDiagramAudioRate, hz), 1, kDiagramAudioRate)) {
            error = "cannot write " + file;
            return false;
        }
    }
    return true;
}

} // namespace mktitle
