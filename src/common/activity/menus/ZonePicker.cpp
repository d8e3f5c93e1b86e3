/*
 * Builds the zone-choice screen from the save. The constructor makes one button per zone with ids
 * 1 to 5 and a text surface per zone for its rune count, gives zones with every stone the Star
 * suffix, and enables only open zones. Open queues the greeting between highlight and active
 * sequences, then rewrites the counts. Activate plays the chosen zone's Activate state and leaves
 * with its line. Button states and sequence hashes are always state plus suffix, so the art needs
 * both the plain and the star form.
 */
#include "src/common/activity/menus/ZonePicker.h"

#include <bitset>
#include <cstdio>

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/display/Screen.h"
#include "engine/text/FontManager.h"
#include "framework/ui/Button.h"
#include "framework/curriculum/BadgeManager.h"
#include "framework/sequencer/PlayAnimSequenceSeqItem.h"
#include "src/common/activity/menus/MenuControls.h"
#include "src/common/activity/shell/Current.h"
#include "src/common/activity/shell/LabelStyle.h"
#include "src/common/activity/shell/MenuButtons.h"
#include "src/common/activity/shell/save/GameSaveGame.h"

namespace game {

namespace {

typedef GameSaveData Data;

char const kStarSuffix[] = "Star";
const uint32_t kStoryCompleteBadge = 30;
// With five zones this is 4, the highest index CurrentZone accepts.
const int kLastZone = ZonePicker::kZones - 1;
// The count surfaces.
const uint32_t kCountWidth = 128;
const uint32_t kCountHeight = 64;
const uint32_t kCountCapacity = 12;
const uint32_t kCountFontSize = 12;
// The buttons' depth: a count never overlaps its button, and anything nearer than 0
// falls outside the menu's view volume and is not drawn.
const hv::Fixed kCountDepth(0);

} // namespace

int ZonePicker::CurrentZone(GameSaveData const& save)
{
    int64_t const zone = save.Get(Data::kCurrentZone);
    // Example: a saved 7 or -1 both give zone 0; a saved 3 stays 3.
    return zone >= 0 && zone <= kLastZone ? static_cast<int>(zone) : 0;
}

uint32_t ZonePicker::RuneCount(GameSaveData const& save, int zone)
{
    // Only the twenty stones of the zone count: stray bits are not stones.
    uint32_t const word = static_cast<uint32_t>(save.Get(Data::kRuneStones, static_cast<uint32_t>(zone)));
    // The mask keeps the low kRuneStonesPerZone bits: a word with bits 0 to 19 all set plus bit 25
    // counts 20, not 21.
    return static_cast<uint32_t>(std::bitset<32>(word & ((1u << Data::kRuneStonesPerZone) - 1)).count());
}

bool ZonePicker::IsZoneUnlocked(GameSaveData const& save, int zone)
{
    return save.IsSet(Data::kZoneUnlocked, static_cast<uint32_t>(zone));
}

ZonePicker::ZonePicker(char const*, char const*)
    : MenuScreen("M6_Background"), m_apButtons(), m_apAnimations(), m_pFont(nullptr)
{
    Data const* save = Current::SaveData();
    for (int z = 0; z < kZones; ++z) {
        char file[32];
        char point[32];
        // Zone z uses file M6_ZoneN, point ZoneN and button id N, with N = z + 1; zone 0 is
        // M6_Zone1 with id 1.
        std::snprintf(file, sizeof file, "M6_Zone%d", z + 1);
        std::snprintf(point, sizeof point, "Zone%d", z + 1);
        m_apButtons[z] = AddButtonAt(file, point, static_cast<uint32_t>(z + 1), true);
        // A button whose art did not load is null, and so is its stored animation; SetZoneState
        // and PlaceCount skip such a zone.
        m_apAnimations[z] = m_apButtons[z] != nullptr ? m_apButtons[z]->GetAnimation() : nullptr;
    }
    // No key moves the selection here: every neighbour is the button itself.
    for (hvfw::Button* b : m_apButtons)
        AddButton(b, b, b, b, b, b, b);

    if (hv::FontManager::sm_pInstance != nullptr)
        m_pFont = hv::FontManager::sm_pInstance->GetFont("VUDevev", kCountFontSize);
    m_CountStyle = LabelStyle(hv::Vector3());

    for (int z = 0; z < kZones; ++z) {
        m_aCounts[z].Initialise(kCountWidth, kCountHeight, kCountCapacity);
        m_aCounts[z].SetClearAlpha(hv::Fixed());
        m_aCounts[z].SetClearColor(hv::Vector3());
        m_aCounts[z].m_Position = hv::Vector3(hv::Fixed(), hv::Fixed(), kCountDepth);
        // A locked zone's count is not shown: it would stand at the menu's corner.
        m_aCounts[z].SetVisible(false);
        GetAnimationEngine().AddAnimation(&m_aCounts[z]);
        // The suffix is chosen before any state is set, so a full zone's button already shows
        // ActiveStar when ShowUnlocked runs.
        if (save != nullptr && RuneCount(*save, z) == Data::kRuneStonesPerZone)
            m_asSuffix[z] = kStarSuffix;
    }

    bool const allOpen = MenuControls::IsSettingOn("Unlock All Adventure Zones");
    // The developer setting opens every zone whatever the save says; a closed zone's button is
    // disabled and its count stays hidden.
    for (int z = 0; z < kZones; ++z) {
        if (allOpen || (save != nullptr && IsZoneUnlocked(*save, z)))
            ShowUnlocked(z);
        else
            Disable(m_apButtons[z]);
    }
}

ZonePicker::~ZonePicker()
{
    // Drops the soft-button lock that LockInput may have left set.
    LockSoftButtons(false);
    if (m_pFont != nullptr && hv::FontManager::sm_pInstance != nullptr)
        hv::FontManager::sm_pInstance->ReleaseFont(m_pFont);
    // Steps may point at the buttons' animations.
    GetSequencer().Empty();
    // Counts leave the engine before the member surfaces are destroyed.
    for (hv::TextSurface& count : m_aCounts)
        GetAnimationEngine().RemoveAnimation(&count);
}

void ZonePicker::ShowUnlocked(int zone)
{
    // The state is set before PlaceCount because the Runes point is read from the sequence playing
    // now.
    Enable(m_apButtons[zone]);
    SetZoneState(zone, "Active");
    PlaceCount(zone);
    m_aCounts[zone].SetVisible(true);
}

uint32_t ZonePicker::SuffixedHash(int zone, char const* state) const
{
    // Example: with the Star suffix, Highlight hashes HighlightStar; with no suffix it hashes
    // Highlight.
    return hv::HashString(std::string(state) + m_asSuffix[zone]);
}

void ZonePicker::SetZoneState(int zone, char const* state)
{
    if (m_apButtons[zone] != nullptr)
        m_apButtons[zone]->SetState(std::string(state) + m_asSuffix[zone]);
}

void ZonePicker::PlaceCount(int zone)
{
    hv::TileAnimation const* animation = m_apAnimations[zone];
    if (animation == nullptr)
        return;
    // The point comes from the button's current sequence, so a state change must come first or the
    // count lands at the old sequence's point.
    hv::Vector3 const runes = animation->GetPoint(hv::HashString("Runes"), -1, hv::TileAnimation::CurrentSequence);
    m_aCounts[zone].m_Position = hv::Vector3(runes.x, runes.y, kCountDepth);
}

bool ZonePicker::IsStoryComplete(int zone) const
{
    if (zone != kLastZone)
        return false;
    hvfw::BadgeManager const* badges = hvfw::BadgeManager::sm_pInstance;
    // The table must exist and be longer than the badge index before it is read; a shorter table
    // counts as not earned.
    bool const earned = badges != nullptr && badges->GetBadges() != nullptr &&
                        badges->GetBadgeCount() > kStoryCompleteBadge &&
                        badges->GetBadges()[kStoryCompleteBadge].m_uEarned != 0;
    return earned || MenuControls::IsSettingOn("Award All Badges");
}

void ZonePicker::Open()
{
    MenuScreen::Open();
    if (hv::Screen* screen = GetScreen())
        screen->ResetTouchState();
    // Emptied first so that a second Open does not stack its steps onto the first one's.
    GetSequencer().Empty();

    Data const* save = Current::SaveData();
    int const zone = save != nullptr ? CurrentZone(*save) : 0;
    // Normally only the current zone flashes Highlight, the greeting plays, then it returns to
    // Active. When the current zone is the last one and the story is complete, all five buttons do
    // this around the other greeting, their steps appended with the last argument true.
    if (!IsStoryComplete(zone)) {
        GetSequencer().AppendItem(
            new hvfw::PlayAnimSequenceSeqItem(m_apAnimations[zone], SuffixedHash(zone, "Highlight"), 0, false));
        QueueVoice(m_Dialogue.m_sGreeting.c_str());
        GetSequencer().AppendItem(
            new hvfw::PlayAnimSequenceSeqItem(m_apAnimations[zone], SuffixedHash(zone, "Active"), 0, false));
    } else {
        for (int z = 0; z < kZones; ++z)
            GetSequencer().AppendItem(
                new hvfw::PlayAnimSequenceSeqItem(m_apAnimations[z], SuffixedHash(z, "Highlight"), 0, true));
        QueueVoice(m_Dialogue.m_sStoryCompleteGreeting.c_str());
        for (int z = 0; z < kZones; ++z)
            GetSequencer().AppendItem(
                new hvfw::PlayAnimSequenceSeqItem(m_apAnimations[z], SuffixedHash(z, "Active"), 0, true));
    }
    // Counts are rewritten on each Open, so stones found since construction show; the Star suffix
    // is set only in the constructor.
    DrawRuneCount();
}

void ZonePicker::DrawRuneCount()
{
    Data const* save = Current::SaveData();
    for (int z = 0; z < kZones; ++z) {
        char text[20];
        // Example: 13 stones give "13/20"; with no save every zone shows "0/20".
        std::snprintf(text, sizeof text, "%u/20", save != nullptr ? RuneCount(*save, z) : 0u);
        m_asCountText[z] = text;
        m_aCounts[z].Clear();
        if (m_pFont != nullptr)
            m_aCounts[z].DrawText(text, m_pFont, hv::Fixed(), hv::Fixed(), m_CountStyle);
    }
}

bool ZonePicker::HandleInput()
{
    if (IsInputLocked())
        return false;
    uint32_t const keys = MenuControls::TriggeredKeys();
    // When ClickOnly reports the keys handled, nothing else sees them.
    if (ClickOnly(keys, MenuControls::kClickOnlyKeys))
        return true;
    hv::Vector2 press;
    if (MenuControls::NewPress(GetScreen(), press)) {
        hvfw::Button* pressed = FindButton(press);
        if (pressed != nullptr) {
            // A disabled zone goes to Invalid instead of Select; whenever the pressed button does
            // not end up selected, the dead-click sound plays.
            if (pressed->IsEnabled())
                Select(pressed);
            else
                Invalid(pressed);
            if (pressed != GetSelected())
                PlayNow(CommonSounds::kDeadClick, eEffectCategory);
        }
    }
    // Keys other than Home or B reach the base handler, where the pad cannot move the selection
    // because every neighbour is the button itself.
    if (LeaveOnHomeOrB(keys))
        return true;
    return MenuScreen::HandleInput();
}

void ZonePicker::LockInput()
{
    MenuScreen::LockInput();
    LockSoftButtons(true);
}

void ZonePicker::UnlockInput()
{
    MenuScreen::UnlockInput();
    LockSoftButtons(false);
}

void ZonePicker::Activate()
{
    // Input is locked before the checks so a second choice cannot start while this one plays; an
    // id outside the zone range unlocks again.
    LockInput();
    uint32_t const id = GetSelectedId();
    if (id < ZonePickerButtons::ButtonOfZone(0) || id > ZonePickerButtons::ButtonOfZone(kZones - 1)) {
        UnlockInput();
        return;
    }
    int const zone = ZonePickerButtons::ZoneOfButton(id);
    // SetZoneState adds the suffix, so a full zone plays ActivateStar; the count then moves to the
    // Runes point of that new sequence.
    SetZoneState(zone, "Activate");
    PlaceCount(zone);
    // Input stays locked: the scene ends after the zone's line, and the scene manager acts on the
    // selected id.
    ExitWithChoice(m_Dialogue.m_sZoneChoice[zone].c_str(), eMenuCategory, false);
}

void ZonePicker::Back()
{
    EndScene(hvfw::ExitReason::eBack);
}

} // namespace game
