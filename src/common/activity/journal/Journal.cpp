/*
 * Runs the journal, a menu that shows one zone's page at a time: facts or diagrams behind item
 * buttons, each with a lock, checkmark or star marker. The constructor loads the HUD, back-button,
 * icon and wisp animations and builds each button through MakeButton, so every button also lands
 * in the shared button list used for hit tests and lookups. It then fills a state machine with the
 * journal states and their allowed transitions. HandleInput routes hint presses and button taps to
 * the current state. The public helpers cover paging, lock checks, fact voice clips, diagram
 * windows and leaving the scene. Update ticks the animations, the sound script and the state
 * machine each frame, and unlock status is read from the current save.
 */
#include "src/common/activity/journal/Journal.h"

#include <string>

#include "engine/animation/TileAnimData.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Settings.h"
#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
#include "engine/display/Window.h"
#include "engine/display/WindowManager.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "engine/platform/Debug_pf.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/sequencer/PlayStreamingSoundSeqItem.h"
#include "framework/ui/Button.h"
#include "src/common/activity/journal/JournalDiagramModeState.h"
#include "src/common/activity/journal/JournalDisplayingDiagramState.h"
#include "src/common/activity/journal/JournalFactModeState.h"
#include "src/common/activity/journal/JournalFlippingLeftState.h"
#include "src/common/activity/journal/JournalFlippingRightState.h"
#include "src/common/activity/journal/JournalModeSelectionState.h"
#include "src/common/activity/journal/JournalTutorialState.h"
#include "src/common/activity/journal/PicturePartsPickerState.h"
#include "src/common/activity/shell/Current.h"
#include "src/common/activity/shell/GameBadge.h"
#include "src/common/activity/shell/GameSceneManager.h"
#include "src/common/activity/minigames/a4/PTTWindow.h"
#include "src/common/activity/shell/SceneCatalog.h"
#include "src/common/activity/shell/SoundCategory.h"
#include "src/common/activity/shell/save/GameSaveGame.h"

namespace game {

namespace {

typedef GameSaveData Save;

// State ids are hashes of the state names; the constructor's transition table and its first-state
// checks compare against these.
constexpr uint32_t kModeSelection = hv::HashString("ModeSelection");
constexpr uint32_t kTutorialMode = hv::HashString("TutorialMode");
constexpr uint32_t kFactMode = hv::HashString("FactMode");
constexpr uint32_t kDiagramMode = hv::HashString("DiagramMode");
constexpr uint32_t kDisplayingDiagram = hv::HashString("DisplayingDiagram");
constexpr uint32_t kPicturePartsPicker = hv::HashString("PicturePartsPicker");
constexpr uint32_t kFlippingLeft = hv::HashString("FlippingLeft");
constexpr uint32_t kFlippingRight = hv::HashString("FlippingRight");
// Anchor point name set on the HUD background and on every animation made by MakeAnimation.
constexpr uint32_t kOrigin = hv::HashString("Origin");

// Priority given to every clip that QueueClip appends to the journal script.
const uint32_t kJournalScriptPriority = 100;
// Bits tested in the controller's triggered-button mask: kHintBit takes the hint path in
// HandleInput, kBBit goes back.
const uint32_t kHintBit = 0x200;
const uint32_t kBBit = 0x20;
// IncrementJournalAccessesCount asks for the journal achievement once the saved opening count
// reaches this.
const uint32_t kAchievementOpenings = 10;
// Sequencer id of the fact voice clip, so PlayFactVO can find and stop an earlier clip before
// queueing a new one.
const uint32_t kFactItemId = 5;

// Settings key that, when true, makes GetItemIsLocked report every slot unlocked.
char const kUnlockAll[] = "Unlock All Unlockables";
char const kHintSfx[] = "h_QUIL_HintButtonSfx_6";

// Reads one save flag; with no current save the answer is false, so a run without a save sees
// every flag cleared.
bool JournalSaveIsSet(GameSaveData::SaveField const& field, uint32_t index = 0)
{
    GameSaveData const* save = Current::SaveData();
    return save != nullptr && save->IsSet(field, index);
}

hv::Fixed JournalDepth(int depth)
{
    return hv::Fixed(depth);
}

} // namespace

// Factory that OpenDiagram calls to build the diagram window for an object; it can be replaced or
// set to null, and OpenDiagram reports null and does nothing.
Journal::DiagramWindowMaker Journal::s_pDiagramWindowMaker = &MakePTTWindow;

// One entry per slot, kSlotsPerZone slots per zone in zone order; an entry with an empty name is a
// blank slot that UpdateItemsToPage hides.
Journal::DiagramItem const Journal::DiagramItemList[Journal::kSlots] = {
    {"z1dGarlic", 6, 0},       {"z1dOnion", 8, 1},        {"z1dChicken", 21, 2},    {"z1dMouse", 24, 3},
    {"z1dHorsefly", 23, 4},    {"z1dLadybug", 31, 5},     {"", 36, 42},             {"", 36, 42},
    {"", 36, 42},              {"", 36, 42},              {"z2dFlower", 0, 6},      {"z2dPotato", 3, 7},
    {"z2dFern", 4, 8},         {"z2dMushroom", 10, 9},    {"z2dSpider", 15, 10},    {"z2dWoodpecker", 17, 11},
    {"z2dButterfly", 28, 12},  {"z2dRabbitHole", 33, 13}, {"z2dTree", 34, 14},      {"z2dThistle", 13, 15},
    {"z3dTree", 2, 16},        {"z3dClover", 9, 17},      {"z3dRabbit", 14, 18},    {"z3dOwl", 18, 19},
    {"z3dBadger", 19, 20},     {"z3dFrog", 27, 21},       {"z3dSalmon", 30, 22},    {"z3dPuddle", 32, 23},
    {"z3dPlant", 35, 24},      {"", 36, 42},              {"z4dFlower", 0, 25},     {"z4dPlant", 1, 26},
    {"z4dMushroom", 10, 27},   {"z4dGrain", 11, 28},      {"z4dSpider", 15, 29},    {"z4dBat", 16, 30},
    {"z4dHorsefly", 23, 31},   {"z4dLadybug", 31, 32},    {"z4dPlant2", 35, 33},    {"", 36, 42},
    {"z5dApple", 5, 34},       {"z5dCorn", 7, 35},        {"z5dWheat", 12, 36},     {"z5dPig", 20, 37},
    {"z5dRat", 22, 38},        {"z5dDog", 25, 39},        {"z5dSalamander", 29, 40}, {"", 36, 42},
    {"", 36, 42},              {"", 36, 42},
};

Journal::Journal(uint32_t firstState, char const* animFile, char const* background)
    : hvfw::Menu(animFile, background), m_pHUDData(nullptr), m_pBackButtonData(nullptr), m_pBackButton(nullptr),
      m_pFactsButton(nullptr), m_pDiagramsButton(nullptr), m_apMarkers(), m_apItemButtons(), m_pIconsData(nullptr),
      m_pForwardButton(nullptr), m_pBackwardButton(nullptr), m_pWispData(nullptr), m_apWisps(), m_uPage(0),
      m_eMode(eJournalModeSelection), m_pDiagramWindow(nullptr)
{
    // Set before any state is added; the states are allocated with new further down, and the
    // destructor below never deletes them itself.
    m_StateMachine.m_bDeleteStates = true;
    m_pHUDData = LoadData("JournalHUD");
    m_pBackButtonData = LoadData("JournalBackButton");
    m_pIconsData = LoadData("JournalIcons");

    // Fills the fact slots before any page can be shown.
    InitializeData();

    // This default centre is used only when there is no screen; otherwise it becomes the midpoint
    // of the virtual pixel rectangle, so left 0 and right 480 give x 240.
    hv::Vector3 centre(hv::Fixed(240), hv::Fixed(136), JournalDepth(8));
    if (hv::Screen* screen = hv::ScreenManager::Get()) {
        hv::Rectangle virtualPixels;
        screen->GetVirtualPixelMapping(virtualPixels);
        centre.x = (virtualPixels.left + virtualPixels.right) / hv::Fixed(2);
        centre.y = (virtualPixels.top + virtualPixels.bottom) / hv::Fixed(2);
    }
    m_vButtons.reserve(kButtonRoom);

    if (m_pHUDData != nullptr) {
        m_pBackground = m_pHUDData->CreateCellAnimation();
        m_pBackground->SetPosition(centre);
        m_pBackground->SetAnchor(kOrigin);
        m_pBackground->SetAnchorEnabled(true);
        m_Engine.AddAnimation(m_pBackground.get());
        // The skin is held before any HUD point is read, because HUDPoint and HUDHasPoint look in
        // the background's current sequence.
        char const* skin = JournalSaveIsSet(Save::kLogSkin) ? "WispMicroModSkin" : "Background";
        m_pBackground->Hold(hv::HashString(skin), 0, m_pBackground->GetHFlip(), m_pBackground->GetVFlip());
    }

    hv::Vector3 back = HUDPoint("Back");
    hv::Screen const* screen = hv::ScreenManager::Get();
    // On a 480 by 272 screen the back button moves to the BackMoxa point, but only when the HUD
    // has that point.
    if (screen != nullptr && screen->GetWidth() == 480 && screen->GetHeight() == 272 && HUDHasPoint("BackMoxa"))
        back = HUDPoint("BackMoxa");
    m_pBackButton = MakeButton(m_pBackButtonData, hv::Vector3(back.x, back.y, JournalDepth(1)), eBackButton, "Active");

    // The HUD buttons are offset by the background's position. The back button, wisps and icons
    // take their HUD points as they are.
    hv::Vector3 const hud = m_pBackground ? m_pBackground->GetPosition() : hv::Vector3();
    struct HUDButton {
        hvfw::Button** button;
        char const* point;
        int depth;
        char const* state;
        uint32_t id;
    } const hudButtons[] = {
        {&m_pFactsButton, "FactButton", 4, "Facts", eFactsButton},
        {&m_pDiagramsButton, "DiagramButton", 5, "Diagrams", eDiagramsButton},
        {&m_pForwardButton, "ForwardButton", 3, "Forward", eForwardButton},
        {&m_pBackwardButton, "BackwardButton", 3, "Backward", eBackwardButton},
    };
    for (HUDButton const& b : hudButtons) {
        hv::Vector3 const at = HUDPoint(b.point);
        *b.button = MakeButton(m_pHUDData, hv::Vector3(hud.x + at.x, hud.y + at.y, JournalDepth(b.depth)), b.id, b.state);
    }

    m_pWispData = LoadData("Journal_Wisps");
    // A wisp whose point the HUD lacks is skipped and stays null, and DropAnimation later ignores
    // it.
    static char const* const kWispPoints[kWisps] = {"Wisp1", "Wisp2", "Wisp3"};
    static char const* const kWispSequences[kWisps] = {"Wisp1_idle", "Wisp2_idle", "Wisp3_idle"};
    for (uint32_t w = 0; w < kWisps; ++w) {
        if (!HUDHasPoint(kWispPoints[w]))
            continue;
        hv::Vector3 const at = HUDPoint(kWispPoints[w]);
        m_apWisps[w] = MakeAnimation(m_pWispData, hv::Vector3(at.x, at.y, JournalDepth(2)));
        if (m_apWisps[w] != nullptr) {
            m_apWisps[w]->SetLoop(true);
            m_apWisps[w]->PlayAnimSequence(hv::HashString(kWispSequences[w]));
        }
    }

    // Item button i sits on the HUD point Icon<i> and gets id eFirstItemButton plus i. Buttons
    // start hidden and markers start on Lock until UpdateItemsToPage shows a page.
    for (uint32_t i = 0; i < kItemButtons; ++i) {
        std::string const point = "Icon" + std::to_string(i);
        hv::Vector3 const at = HUDPoint(point.c_str());
        m_apItemButtons[i] = MakeButton(m_pIconsData, hv::Vector3(at.x, at.y, JournalDepth(7)), eFirstItemButton + i, nullptr);
        m_apItemButtons[i]->SetVisible(false);
        m_apMarkers[i] = MakeAnimation(m_pIconsData, hv::Vector3(at.x, at.y, JournalDepth(6)));
        if (m_apMarkers[i] != nullptr) {
            m_apMarkers[i]->SetVisible(false);
            m_apMarkers[i]->Play(hv::HashString("Lock"), 0);
        }
    }

    // Each state is given the ids it may switch to before it joins the machine.
    struct StateRow {
        JournalState* state;
        std::vector<uint32_t> transitions;
    } const states[] = {
        {new JournalTutorialState(*this), {kModeSelection}},
        {new JournalModeSelectionState(*this), {kFactMode, kDiagramMode}},
        {new JournalFactModeState(*this), {kModeSelection, kFlippingRight, kFlippingLeft}},
        {new JournalDiagramModeState(*this), {kModeSelection, kDisplayingDiagram, kFlippingLeft, kFlippingRight}},
        {new JournalDisplayingDiagramState(*this), {kDiagramMode, kFlippingLeft, kFlippingRight}},
        {new PicturePartsPickerState(*this),
         {kModeSelection, kDisplayingDiagram, kFlippingLeft, kFlippingRight, kPicturePartsPicker}},
        {new JournalFlippingLeftState(*this), {kFactMode, kDiagramMode}},
        {new JournalFlippingRightState(*this), {kFactMode, kDiagramMode}},
    };
    for (StateRow const& row : states) {
        for (uint32_t id : row.transitions)
            row.state->AddTransition(id);
        m_StateMachine.AddState(row.state);
    }

    // An unknown first state falls back to mode selection, and mode selection becomes the tutorial
    // until the save marks the tutorial done. A request for another known state, such as fact
    // mode, skips the tutorial.
    uint32_t first = firstState;
    if (!m_StateMachine.ContainsState(first)) {
        hv::AutomationPrintf("Journal: no state %08x; the journal opens on mode selection\n", first);
        first = kModeSelection;
    }
    if (first == kModeSelection && !JournalSaveIsSet(Save::kJournalTutorialDone))
        first = kTutorialMode;
    m_StateMachine.InitStateMachine(first);

    // Every constructed journal counts as one opening.
    IncrementJournalAccessesCount();
}

Journal::~Journal()
{
    SaveData();
    // Steps may point at the states and the buttons.
    m_Script.Empty();
    // Each button is deleted once, through its own member. m_vButtons holds the same pointers and
    // is not walked here.
    delete m_pBackButton;
    delete m_pFactsButton;
    delete m_pDiagramsButton;
    for (uint32_t i = 0; i < kItemButtons; ++i) {
        delete m_apItemButtons[i];
        m_apItemButtons[i] = nullptr;
        DropAnimation(m_apMarkers[i]);
    }
    delete m_pForwardButton;
    delete m_pBackwardButton;
    // The window is closed on itself and also taken out of the window manager; CloseDiagram does
    // only the second.
    if (m_pDiagramWindow != nullptr) {
        m_pDiagramWindow->Close();
        if (hv::WindowManager::sm_pInstance != nullptr)
            hv::WindowManager::sm_pInstance->CloseWindow(m_pDiagramWindow);
        delete m_pDiagramWindow;
        m_pDiagramWindow = nullptr;
    }
    for (hv::TileAnimation*& wisp : m_apWisps)
        DropAnimation(wisp);
    // The HUD goes before its data; the menu must not remove it again.
    if (m_pBackground) {
        m_Engine.RemoveAnimation(m_pBackground.get());
        m_pBackground.reset();
    }
    // The animation data goes last, after every animation made from it has been dropped.
    delete m_pHUDData;
    delete m_pBackButtonData;
    delete m_pIconsData;
    delete m_pWispData;
}

// Returns null, with a diagnostic, when the named data fails to load; MakeAnimation turns null
// data into no animation.
hv::TileAnimData* Journal::LoadData(char const* name)
{
    hv::TileAnimData* data = new hv::TileAnimData(name, false, false);
    if (!data->IsLoaded()) {
        hv::AutomationPrintf("Journal: the animation %s cannot be loaded\n", name);
        delete data;
        return nullptr;
    }
    return data;
}

// Answers from the background's current sequence, so the result depends on the skin held at
// construction; without a background there is no point.
bool Journal::HUDHasPoint(char const* name) const
{
    return m_pBackground && m_pBackground->HasPoint(hv::HashString(name), -1, hv::TileAnimation::CurrentSequence);
}

// Gives the zero vector when there is no background.
hv::Vector3 Journal::HUDPoint(char const* name) const
{
    if (!m_pBackground)
        return hv::Vector3();
    return m_pBackground->GetPoint(hv::HashString(name), -1, hv::TileAnimation::CurrentSequence);
}

// Every button goes through AddButton, so FindButton, GetButtonFromID and SetAllButtonsVisible all
// see it. A null state leaves the button's state untouched.
hvfw::Button* Journal::MakeButton(hv::TileAnimData* data, hv::Vector3 const& at, uint32_t id, char const* state)
{
    hvfw::Button* button = new hvfw::Button(data, m_Engine, at);
    if (state != nullptr)
        button->SetState(state);
    button->m_uId = id;
    AddButton(button, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    return button;
}

// Ownership leaves the data's unique pointer here; the journal frees the animation through
// DropAnimation.
hv::TileAnimation* Journal::MakeAnimation(hv::TileAnimData* data, hv::Vector3 const& at)
{
    if (data == nullptr)
        return nullptr;
    hv::TileAnimation* animation = data->CreateCellAnimation().release();
    m_Engine.AddAnimation(animation);
    animation->SetPosition(at);
    animation->SetAnchor(kOrigin);
    return animation;
}

// Takes the pointer by reference and nulls it, so a second drop of the same slot returns at once.
void Journal::DropAnimation(hv::TileAnimation*& animation)
{
    if (animation == nullptr)
        return;
    m_Engine.RemoveAnimation(animation);
    delete animation;
    animation = nullptr;
}

// Walks the fact ids in order and writes two empty items before each new zone's first fact. With
// eight facts per zone, ids 0 to 7 fill slots 0 to 7, id 8 writes slots 8 and 9 empty and then
// lands in slot 10. No padding follows the last zone.
void Journal::InitializeData()
{
    uint32_t slot = 0;
    for (int id = JournalFactId::kFirstFact; id < JournalFactId::kFactCount; ++id) {
        // Each zone's eight facts fill the first eight of its ten slots.
        if (id > 0 && id % JournalFactId::kFactsPerZone == 0) {
            m_aItems[slot++] = JournalFactItem();
            m_aItems[slot++] = JournalFactItem();
        }
        m_aItems[slot++] = GetFactFromId(static_cast<JournalFactId::FactId>(id));
    }
}

void Journal::SaveData() {}

// A slot out of range gives a shared empty item instead of reading past the array.
JournalFactItem const& Journal::GetFactItem(int slot) const
{
    static JournalFactItem const s_Empty;
    return slot >= 0 && static_cast<uint32_t>(slot) < kSlots ? m_aItems[slot] : s_Empty;
}

// Gives 0 when the machine has no current state.
uint32_t Journal::GetCurrentStateId() const
{
    hv::StateBase const* state = m_StateMachine.GetCurrentState();
    return state != nullptr ? state->GetId() : 0;
}

// Only the first button is kept; the six further buttons are ignored.
void Journal::AddButton(hvfw::Button* pButton, hvfw::Button*, hvfw::Button*, hvfw::Button*, hvfw::Button*,
                        hvfw::Button*, hvfw::Button*)
{
    m_vButtons.push_back(pButton);
}

// Returns the first hit in insertion order: the back button, then the HUD buttons, then the item
// buttons.
hvfw::Button* Journal::FindButton(hv::Vector2 const& point)
{
    for (hvfw::Button* button : m_vButtons)
        if (button != nullptr && button->HitTest(point, true, true))
            return button;
    return nullptr;
}

// Returns the first button with that id, or null when there is none.
hvfw::Button* Journal::GetButtonFromID(uint32_t id) const
{
    for (hvfw::Button* button : m_vButtons)
        if (button != nullptr && button->m_uId == id)
            return button;
    return nullptr;
}

void Journal::SwitchToState(uint32_t id)
{
    m_StateMachine.SwitchToState(id);
}

// Any mode other than diagrams or the picture parts picker returns to fact mode, mode selection
// included.
void Journal::ReturnToLastWorkingMode()
{
    if (m_eMode == eJournalDiagrams)
        SwitchToState(kDiagramMode);
    else if (m_eMode == eJournalPicturePartsPicker)
        SwitchToState(kPicturePartsPicker);
    else
        SwitchToState(kFactMode);
}

void Journal::SetAllButtonsVisible(bool visible)
{
    for (hvfw::Button* button : m_vButtons)
        if (button != nullptr)
            button->SetVisible(visible);
}

// Item buttons are found by id across the whole item id range; markers are reached directly.
void Journal::SetAllItemsVisible(bool visible)
{
    for (uint32_t id = eFirstItemButton; id <= eLastItemButton; ++id)
        if (hvfw::Button* button = GetButtonFromID(id))
            button->SetVisible(visible);
    for (hv::TileAnimation* marker : m_apMarkers)
        if (marker != nullptr)
            marker->SetVisible(visible);
}

// The slot is the page times kSlotsPerZone plus the icon index. With ten slots per zone, page 2
// icon 3 is slot 23, which shows z3dOwl in the diagram modes. In mode selection every name is
// empty, so all buttons and markers on the page hide.
void Journal::UpdateItemsToPage()
{
    for (uint32_t i = 0; i < kItemButtons; ++i) {
        hvfw::Button* button = m_apItemButtons[i];
        hv::TileAnimation* marker = m_apMarkers[i];
        uint32_t const slot = m_uPage * kSlotsPerZone + i;
        std::string name;
        if (slot < kSlots) {
            if (m_eMode == eJournalFacts)
                name = m_aItems[slot].m_sName;
            else if (m_eMode == eJournalDiagrams || m_eMode == eJournalPicturePartsPicker)
                name = DiagramItemList[slot].m_pName;
        }
        if (name.empty()) {
            if (button != nullptr)
                button->SetVisible(false);
            if (marker != nullptr)
                marker->SetVisible(false);
            continue;
        }
        if (button != nullptr) {
            button->SetState(name);
            button->SetVisible(true);
        }
        if (marker == nullptr)
            continue;
        marker->SetVisible(true);
        // A marker shows Lock or Checkmark. In the picture parts picker, an unlocked item whose
        // object the save marks completed shows Star instead.
        bool const locked = GetItemIsLocked(static_cast<int>(slot));
        char const* sequence = locked ? "Lock" : "Checkmark";
        if (!locked && m_eMode == eJournalPicturePartsPicker &&
            JournalSaveIsSet(Save::kA4CompletedInActivity, DiagramItemList[slot].m_uObject))
            sequence = "Star";
        marker->Hold(hv::HashString(sequence), 0, marker->GetHFlip(), marker->GetVFlip());
    }
}

// The unlock-all setting wins over everything, even a slot out of range.
bool Journal::GetItemIsLocked(int slot)
{
    if (hv::Settings::s_pSettings != nullptr && hv::Settings::s_pSettings->GetBoolValue(kUnlockAll))
        return false;
    if (slot < 0 || static_cast<uint32_t>(slot) >= kSlots)
        return true;
    // A fact slot is locked when it holds no valid fact id or when the save's not-found flag for
    // that fact is set. With no save, every real fact reads as unlocked.
    if (m_eMode == eJournalFacts) {
        JournalFactItem const& item = m_aItems[slot];
        if (item.m_eId < JournalFactId::kFirstFact || item.m_eId >= JournalFactId::kFactCount)
            return true;
        return JournalSaveIsSet(Save::kFactNotFound, static_cast<uint32_t>(item.m_eId));
    }
    // A diagram slot is locked when it has no story index, or until the save marks that story's
    // diagram done. With no save, every diagram reads as locked. Other modes lock every slot.
    if (m_eMode == eJournalDiagrams || m_eMode == eJournalPicturePartsPicker) {
        uint32_t const k = DiagramItemList[slot].m_uStoryIndex;
        return k == kNoStoryIndex || !JournalSaveIsSet(Save::kDiagramDone, k);
    }
    return true;
}

// Blank slots (fact items without an id, diagram slots without an object) are skipped; any other
// locked slot makes the answer false. Modes other than facts and diagrams answer false.
bool Journal::GetAllItemsUnlocked()
{
    if (m_eMode == eJournalFacts) {
        for (uint32_t slot = 0; slot < kSlots; ++slot)
            if (m_aItems[slot].m_eId != JournalFactId::kNoFact && GetItemIsLocked(static_cast<int>(slot)))
                return false;
        return true;
    }
    if (m_eMode == eJournalDiagrams || m_eMode == eJournalPicturePartsPicker) {
        for (uint32_t slot = 0; slot < kSlots; ++slot)
            if (DiagramItemList[slot].m_uObject != kNoObject && GetItemIsLocked(static_cast<int>(slot)))
                return false;
        return true;
    }
    return false;
}

// Zone z covers the kSlotsPerZone slots starting at z times kSlotsPerZone. Slots without a story
// index don't count, so a zone made only of such slots reports true. A zone out of range reports
// false.
bool Journal::GetPTTsCompletedInZone(unsigned int zone)
{
    if (zone >= kSlots / kSlotsPerZone)
        return false;
    for (uint32_t slot = zone * kSlotsPerZone; slot < (zone + 1) * kSlotsPerZone; ++slot) {
        uint32_t const k = DiagramItemList[slot].m_uStoryIndex;
        if (k != kNoStoryIndex && !JournalSaveIsSet(Save::kDiagramDone, k))
            return false;
    }
    return true;
}

// The zone is the button's offset from eFirstItemButton divided by 10, plus the page, kept to its
// low eight bits. For example, eFirstItemButton+3 on page 2 gives 0+2, the zone 3 locked line. A
// sum past the zones, including a negative one that masks to a large value, falls back to the zone
// 1 line.
std::string Journal::GetSoundForButton(int buttonId)
{
    uint32_t const zone = static_cast<uint32_t>((buttonId - static_cast<int>(eFirstItemButton)) / 10 + m_uPage) & 0xFFu;
    if (zone < kSlots / kSlotsPerZone)
        return m_Dialogue[JournalDialogue::eZone1Locked + zone];
    return m_Dialogue[JournalDialogue::eZone1Locked];
}

// The earlier clip is stopped even when the new clip is empty; in that case nothing is queued.
void Journal::PlayFactVO(int slot)
{
    JournalFactItem const item = GetFactItem(slot);
    std::string const clip = GetNextFactItemVO(item, GetRandomListForItem(item));
    // A clip still playing from an earlier tap stops.
    if (m_Script.HasSeqID(kFactItemId))
        m_Script.TerminateItemID(kFactItemId, true);
    if (!clip.empty())
        QueueClip(clip, eVoiceCategory, kFactItemId);
}

// At most one diagram window exists, because the old one is closed first. The window is opened
// only when a window manager exists, but it is kept either way so CloseDiagram can delete it.
void Journal::OpenDiagram(int slot)
{
    if (slot < 0 || static_cast<uint32_t>(slot) >= kSlots)
        return;
    uint32_t const object = DiagramItemList[slot].m_uObject;
    if (s_pDiagramWindowMaker == nullptr) {
        hv::AutomationPrintf("Journal: no diagram window for object %u\n", object);
        return;
    }
    CloseDiagram();
    m_pDiagramWindow = s_pDiagramWindowMaker(object);
    if (m_pDiagramWindow != nullptr && hv::WindowManager::sm_pInstance != nullptr)
        hv::WindowManager::sm_pInstance->OpenWindow(m_pDiagramWindow, false);
}

// Does nothing when no window is open.
void Journal::CloseDiagram()
{
    if (m_pDiagramWindow == nullptr)
        return;
    // The window has left the window manager when it closed itself; make sure of it.
    if (hv::WindowManager::sm_pInstance != nullptr)
        hv::WindowManager::sm_pInstance->CloseWindow(m_pDiagramWindow);
    delete m_pDiagramWindow;
    m_pDiagramWindow = nullptr;
}

// Records the slot's object in the save, then leaves on a side trip. Without a save the scene
// still leaves, with no object recorded.
void Journal::PlayDiagram(int slot)
{
    if (slot < 0 || static_cast<uint32_t>(slot) >= kSlots)
        return;
    if (GameSaveData* save = Current::SaveData())
        save->Set(Save::kA4RequestedObject, DiagramItemList[slot].m_uObject);
    if (hvfw::SceneManager* scenes = hvfw::SceneManager::sm_pInstance)
        scenes->DoneScene(hvfw::ExitReason::eSideTrip);
}

// The count is compared signed. From the tenth opening on, every opening asks for the achievement
// again: a saved 9 becomes 10 and triggers it.
void Journal::IncrementJournalAccessesCount()
{
    GameSaveData* save = Current::SaveData();
    if (save == nullptr)
        return;
    uint32_t const count = static_cast<uint32_t>(save->Get(Save::kJournalOpenings)) + 1u;
    save->Set(Save::kJournalOpenings, count);
    if (static_cast<int32_t>(count) >= static_cast<int32_t>(kAchievementOpenings)) {
        if (GameSceneManager* scenes = Current::Scenes())
            scenes->AwardAchievement(GameBadge::eAchievementJournal);
    }
}

// Sets the journal mode scene as the side trip and leaves the current scene. Returns false, doing
// nothing, when there is no scene manager.
bool Journal::OpenFromAdventure()
{
    GameSceneManager* scenes = Current::Scenes();
    if (scenes == nullptr)
        return false;
    scenes->SetSideTripScene(SceneIds::eJournalModes);
    scenes->DoneScene(hvfw::ExitReason::eSideTrip);
    return true;
}

// A null or empty clip plays nothing; otherwise a local StreamingSound built from the clip is
// passed to Play.
void Journal::PlayButtonSound(char const* clip, uint32_t category)
{
    hv::SoundManager* sound = hv::SoundManager::sm_pInstance;
    if (sound == nullptr || clip == nullptr || clip[0] == '\0')
        return;
    hv::StreamingSound copy(clip, true);
    sound->Play(&copy, category, true);
}

// Clips run through the journal script, so they advance only in Update and are dropped by the
// destructor's Empty.
void Journal::QueueClip(std::string const& clip, uint32_t category, uint32_t id)
{
    m_Script.AppendItem(new hvfw::PlayStreamingSoundSeqItem(clip.c_str(), category, id, false, kJournalScriptPriority));
}

// Order per frame: animations, the script, the back button, then the state machine.
void Journal::Update(uint32_t dt)
{
    // Also while paused: a pause only locks the input.
    m_Engine.Update(dt);
    m_Script.Update(dt);
    if (m_pBackButton != nullptr)
        m_pBackButton->Update(dt);
    m_StateMachine.Update(dt);
}

// Locked input is reported as handled. Only controller 0 and the first touch are read. The hint
// takes priority over the B bit, and both take priority over touches; a hint returns the current
// state's answer, or false when there is no state.
bool Journal::HandleInput()
{
    if (IsInputLocked())
        return true;
    hv::Controller* pad = hv::Input::s_pInput != nullptr ? hv::Input::s_pInput->GetController(0) : nullptr;
    uint32_t const keys = pad != nullptr ? pad->GetTriggeredButtons(hv::Controller::kAllButtons) : 0;
    GameSceneManager* scenes = Current::Scenes();
    JournalState* state = dynamic_cast<JournalState*>(m_StateMachine.GetCurrentState());

    if ((keys & kHintBit) != 0 || (scenes != nullptr && scenes->GetHintButtonTouched())) {
        if (scenes != nullptr)
            scenes->TriggerHintButton();
        PlayButtonSound(kHintSfx, eClickCategory);
        return state != nullptr && state->HandleHint();
    }
    if ((keys & kBBit) != 0) {
        PlayButtonSound(m_Dialogue[JournalDialogue::eBackSfx].c_str(), eButtonCategory);
        Back();
        return true;
    }
    hv::Screen* screen = hv::ScreenManager::Get();
    if (screen == nullptr || screen->m_TouchStates.empty())
        return false;
    hv::Screen::MultiTouchState const& touch = screen->m_TouchStates.front();
    // A press on the back button first shows its Trigger state before the current state decides; a
    // release re-enables the back button and reports unhandled.
    if (touch.m_bPressed != 0) {
        hvfw::Button* button = FindButton(touch.m_vCurrent);
        if (button == nullptr)
            return false;
        if (button == m_pBackButton)
            button->SetState("Trigger");
        return state != nullptr && state->HandleButton(*button);
    }
    if (touch.m_bReleased != 0) {
        if (m_pBackButton != nullptr)
            m_pBackButton->Enable();
        return false;
    }
    return false;
}

} // namespace game
