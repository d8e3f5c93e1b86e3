/*
 * Runs a menu window. A private animation engine and a sequencer script advance each frame unless
 * the menu is paused, and buttons are registered with their neighbours in m_Items. One selected
 * button is moved through Select, Trigger, Activate and Untrigger states. HandleInput reads the
 * first touch, then pad 0; B or Home wins over navigation, and navigation wins over face A. All of
 * this needs unlocked input.
 */
#include "framework/ui/Menu.h"

#include "engine/animation/TileAnimData.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/display/Screen.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "engine/platform/Debug_pf.h"
#include "framework/ui/Button.h"
#include "framework/app/ExitReason.h"
#include "framework/app/SceneManager.h"

HV_DEFINE_RTTI(hvfw::Menu, "Menu", hv::Window)

namespace hvfw {

namespace {
constexpr hv::Fixed kBackgroundDepth(900);

// Pad bits in the order they are tested, and where each moves the selection.
struct PadMove {
    uint32_t m_uBit;
    eMenuDirection m_eDirection;
};
// Tested in this order with one move per frame: a frame with Up and Right both triggered moves
// only up.
constexpr PadMove kPadMoves[] = {
    {hv::Controller::kUp, eMenuUp},
    {hv::Controller::kDown, eMenuDown},
    {hv::Controller::kRight, eMenuRight},
    {hv::Controller::kLeft, eMenuLeft},
    {hv::Controller::kRightShoulder, eMenuRightShoulder},
    {hv::Controller::kLeftShoulder, eMenuLeftShoulder},
};
} // namespace

Menu::Menu(char const* animFile, char const* background)
    : m_bInputLocked(0), m_bPaused(0), m_pSelected(nullptr)
{
    // Without a file m_pAnimData stays null and GetAnimData returns null.
    if (animFile != nullptr)
        m_pAnimData.reset(new hv::TileAnimData(animFile, false, false));
    if (background != nullptr) {
        // The background comes from the cache, not from m_pAnimData, and plays Idle at the origin
        // behind everything at depth 900.
        m_pBackground = m_AnimCache.GetAnimData(background)->CreateCellAnimation();
        m_pBackground->SetPosition(hv::Vector3(hv::Fixed(0), hv::Fixed(0), kBackgroundDepth));
        m_Engine.AddAnimation(m_pBackground.get());
        m_pBackground->Play(hv::HashString("Idle"), 0);
    }
    m_Script.Empty();
}

Menu::~Menu()
{
    // Steps may point at the menu's animations: they go first.
    m_Script.Empty();
    m_pAnimData.reset();
    m_pBackground.reset();
    // Items hold only raw Button pointers; the buttons themselves belong to derived menus, so
    // clearing them frees only the MenuItem records.
    m_Items.clear();
}

void Menu::Update(uint32_t dt)
{
    // A pause freezes buttons, animations and script together.
    if (IsPaused())
        return;
    for (auto const& item : m_Items)
        item.first->Update(dt);
    m_Engine.Update(dt);
    m_Script.Update(dt);
}

void Menu::AddButton(Button* pButton, Button* up, Button* down, Button* left, Button* right, Button* leftShoulder,
                     Button* rightShoulder)
{
    // Null and repeated registrations are ignored, so re-adding a button cannot rewrite its
    // neighbours.
    if (pButton == nullptr || m_Items.count(pButton) != 0)
        return;
    // Listed in eMenuDirection order, so entry i is the neighbour for direction i.
    Button* const neighbours[eMenuDirectionCount] = {up, down, left, right, leftShoulder, rightShoulder};
    m_Items[pButton].reset(new MenuItem(pButton, neighbours));
}

Button* Menu::Navigate(eMenuDirection direction)
{
    Button* const start = GetSelected();
    // With no selection or a direction out of range, nothing moves.
    if (start == nullptr || direction < 0 || direction >= eMenuDirectionCount)
        return start;
    // At most one step per registered button, so a ring of unselectable buttons cannot loop
    // forever.
    size_t const limit = m_Items.size();
    Button* current = start;
    for (size_t count = 1;; ++count) {
        auto const it = m_Items.find(current);
        Button* const next = it != m_Items.end() ? it->second->m_pNeighbour[direction] : nullptr;
        // A null or unregistered neighbour ends the walk and keeps the current selection.
        if (next == nullptr || m_Items.count(next) == 0) {
            hv::AutomationPrintf("Menu: navigation left the registered buttons; the selection stays\n");
            return GetSelected();
        }
        // A button without art is passed over like a disabled one.
        if (next->IsSelectable() || count >= limit) {
            // Example with three buttons A→B→C→A and A selected: with B disabled and C enabled,
            // count 1 skips B and count 2 selects C. With both disabled, count 3 reaches the limit
            // and A is selected again.
            Select(next->IsSelectable() && count < limit ? next : start);
            break;
        }
        current = next;
    }
    return GetSelected();
}

void Menu::Select(Button* pButton)
{
    // A button without art is refused, and the old selection is left exactly as it was.
    if (pButton != nullptr && !pButton->HasAnimation())
        return;
    // Deselect only shows Active on the old button; Select(nullptr) then leaves nothing selected.
    Deselect();
    m_pSelected = pButton;
    if (m_pSelected != nullptr)
        m_pSelected->SetState("Select");
}

void Menu::Deselect()
{
    if (m_pSelected != nullptr)
        m_pSelected->SetState("Active");
}

void Menu::Trigger()
{
    if (m_pSelected != nullptr)
        m_pSelected->SetState("Trigger");
}

void Menu::Untrigger()
{
    if (m_pSelected != nullptr)
        m_pSelected->SetState("Active");
}

void Menu::Activate()
{
    if (m_pSelected != nullptr)
        m_pSelected->SetState("Activate");
}

void Menu::Enable(Button* pButton)
{
    if (pButton != nullptr)
        pButton->Enable();
}

void Menu::Disable(Button* pButton)
{
    if (pButton != nullptr)
        pButton->Disable();
}

void Menu::Prompt(Button* pButton)
{
    if (pButton != nullptr)
        pButton->Prompt();
}

void Menu::Back()
{
    LockInput();
    // Input stays locked after Back; nothing here unlocks it again.
    if (SceneManager::sm_pInstance != nullptr)
        SceneManager::sm_pInstance->DoneScene(ExitReason::eMenuBack);
}

uint32_t Menu::GetSelectedId() const
{
    Button const* selected = GetSelected();
    return selected != nullptr ? selected->m_uId : 0xFFFFFFFFu;
}

void Menu::Pause()
{
    m_bPaused = 1;
    // Pausing also locks input, so HandleInput returns false until Resume.
    LockInput();
}

void Menu::Resume()
{
    m_bPaused = 0;
    UnlockInput();
}

Button* Menu::FindButton(hv::Vector2 const& point)
{
    // Quick reject: if no animation in the menu's engine claims the point, no button is tested.
    if (m_Engine.FindAnimation(point, true) == nullptr)
        return nullptr;
    // m_Items is ordered by pointer value, so where hotspots overlap the button with the lower
    // address wins, not the first one registered.
    for (auto const& item : m_Items)
        if (item.first->HitTest(point, true, true))
            return item.first;
    return nullptr;
}

bool Menu::HandleInput()
{
    if (IsInputLocked())
        return false;

    hv::Screen* screen = GetScreen();
    if (screen != nullptr && !screen->m_TouchStates.empty()) {
        hv::Screen::MultiTouchState const touch = screen->m_TouchStates.front();
        if (touch.m_bPressed != 0) {
            Button* pressed = FindButton(touch.m_vPress);
            if (pressed != nullptr) {
                // A disabled button is not selected; touching it only calls Invalid.
                if (pressed->IsEnabled())
                    Select(pressed);
                else
                    Invalid(pressed);
                // Fires only when the pressed button is the selection and not already showing
                // Trigger. A disabled button fires too if it was already selected.
                if (pressed == GetSelected() && !pressed->IsTriggered()) {
                    Trigger();
                    Activate();
                }
            }
        }
        if (touch.m_bReleased != 0 && GetSelected() != nullptr)
            Untrigger();
        // Dragging onto another button moves the selection only if that button shows Trigger;
        // otherwise the selection just shows Active.
        if (touch.m_bDown != 0 && GetSelected() != nullptr) {
            Button* held = FindButton(touch.m_vHold);
            if (held != nullptr && held != GetSelected()) {
                if (held->IsTriggered())
                    Select(held);
                else if (GetSelected() != nullptr)
                    Deselect();
            }
        }
    }

    // Only pad 0 is read; without input or a pad, keys is 0 and only touch acts.
    hv::Controller* pad = hv::Input::s_pInput != nullptr ? hv::Input::s_pInput->GetController(0) : nullptr;
    uint32_t const keys = pad != nullptr ? pad->GetTriggeredButtons(hv::Controller::kAllButtons) : 0;
    // B or Home leaves the menu even when nothing is selected.
    if ((keys & (hv::Controller::kFaceB | hv::Controller::kHome)) != 0) {
        Back();
        return true;
    }
    // False without a selection, even if a touch acted above.
    if (GetSelected() == nullptr)
        return false;
    for (PadMove const& move : kPadMoves) {
        if ((keys & move.m_uBit) != 0) {
            Navigate(move.m_eDirection);
            return true;
        }
    }
    if ((keys & hv::Controller::kFaceA) != 0) {
        Trigger();
        Activate();
    }
    // With a selection the frame counts as handled even when no key was pressed.
    return true;
}

} // namespace hvfw
