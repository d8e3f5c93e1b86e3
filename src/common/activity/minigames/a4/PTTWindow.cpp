/*
 * Shows one diagram object as a window whose picture steps through numbered levels. The
 * constructor loads a background, the object's picture and its tails, each named from the object's
 * record and placed at 240, 136, the middle of the 480 x 272 layout. Open and each later touch
 * call LoadNextLevel, which holds the object on the next LevelN sequence and places the tails that
 * level has points for. Once no level is left, the window closes.
 */
#include "src/common/activity/minigames/a4/PTTWindow.h"

#include "engine/animation/TileAnimData.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
#include "engine/display/WindowManager.h"
#include "engine/platform/Debug_pf.h"
#include "framework/app/SceneManager.h"
#include "src/common/activity/shell/Current.h"
#include "src/common/activity/shell/GameSceneManager.h"

namespace game {

HV_DEFINE_RTTI(game::PTTWindow, "PTTWindow", hv::Window)

namespace {

constexpr uint32_t kPTTOrigin = hv::HashString("Origin");

// Every picture of the window shares this anchor and position, so the layers line up and only
// their depth differs.
hv::TileAnimation* PTTNewAnimation(hv::TileAnimData* data, hv::Fixed depth)
{
    hv::TileAnimation* animation = new hv::TileAnimation(data);
    animation->SetAnchor(kPTTOrigin);
    animation->SetPosition(hv::Vector3(hv::Fixed(240), hv::Fixed(136), depth));
    return animation;
}

} // namespace

PTTWindow::PTTWindow(PTTObjects::PTTObject object)
    : m_object(object), m_level(0), m_pBackgroundData(nullptr), m_pObjectData(nullptr), m_pTailsData(nullptr),
      m_pBackground(nullptr), m_pObject(nullptr), m_pTails{}
{
    m_pBackgroundData = new hv::TileAnimData("A4_Background", false, false);
    // An object without a record has no picture: the window closes itself when opened.
    if (PTTObjectData const* data = PTTDataTable::GetData(1, object))
        m_name = data->name;
    else
        hv::AutomationPrintf("PTTWindow: no diagram object %u", static_cast<unsigned>(object));
    m_pBackground = PTTNewAnimation(m_pBackgroundData, hv::Fixed(4));
    m_pBackground->Hold(hv::HashString("Idle"), 0, m_pBackground->GetHFlip(), m_pBackground->GetVFlip());
    // With no record the picture name stays empty, and so does the tails name rather than becoming
    // "_Tails".
    std::string const picture = m_name.empty() ? std::string() : "A4_" + m_name;
    m_pObjectData = new hv::TileAnimData(picture.c_str(), false, false);
    m_pTailsData = new hv::TileAnimData((picture.empty() ? picture : picture + "_Tails").c_str(), false, false);
    m_pObject = PTTNewAnimation(m_pObjectData, hv::Fixed(3));
    // Level1 is held now so the object has a frame before Open; Open's LoadNextLevel then holds
    // Level1 again.
    m_pObject->Hold(hv::HashString("Level1"), 0, m_pObject->GetHFlip(), m_pObject->GetVFlip());
    // One animation per tail slot, all on the same tails data, each hidden until a level places
    // it.
    for (hv::TileAnimation*& tail : m_pTails) {
        tail = PTTNewAnimation(m_pTailsData, hv::Fixed(2));
        tail->SetVisible(false);
    }
}

PTTWindow::~PTTWindow()
{
    for (hv::TileAnimation*& tail : m_pTails) {
        delete tail;
        tail = nullptr;
    }
    delete m_pBackground;
    delete m_pObject;
    delete m_pBackgroundData;
    delete m_pObjectData;
    delete m_pTailsData;
}

hv::Window* MakePTTWindow(uint32_t object)
{
    // The number is taken as the object enum as it stands; an object without a data record gives a
    // window that closes itself when opened.
    return new PTTWindow(static_cast<PTTObjects::PTTObject>(object));
}

void PTTWindow::Update(uint32_t)
{
}

void PTTWindow::Draw()
{
    // An object without a record has nothing to show.
    if (m_name.empty())
        return;
    m_pBackground->Draw();
    m_pObject->Draw();
    for (hv::TileAnimation* tail : m_pTails)
        if (tail->m_bVisible)
            tail->Draw();
}

void PTTWindow::Open()
{
    hv::Window::Open();
    // On the first open LoadNextLevel has moved m_level from 0 to 1, so the message names a
    // picture with no Level1 sequence.
    if (LoadNextLevel())
        return;
    if (m_level == 1)
        hv::AutomationPrintf("PTTWindow: \"A4_%s\" has no first level", m_name.c_str());
    // Closing goes through the window manager when one exists, otherwise straight to Close.
    if (hv::WindowManager::sm_pInstance != nullptr)
        hv::WindowManager::sm_pInstance->CloseWindow(this);
    else
        Close();
}

void PTTWindow::Close()
{
    hv::Window::Close();
}

bool PTTWindow::LoadNextLevel()
{
    // The level moves on even when it turns out not to exist. Example: a picture with Level1 and
    // Level2 gives true, true, then false with m_level at 3.
    ++m_level;
    std::string const sequence = "Level" + std::to_string(m_level);
    uint32_t const h = hv::HashString(sequence);
    // The previous level's tails are hidden first, so a level with fewer place points shows no
    // leftover tails.
    for (hv::TileAnimation* tail : m_pTails)
        tail->SetVisible(false);
    if (m_name.empty() || !m_pObject->HasSequence(h))
        return false;
    m_pObject->Hold(h, 0, m_pObject->GetHFlip(), m_pObject->GetVFlip());
    for (uint32_t i = 0; i < A4Tails::eTailCount; ++i) {
        uint32_t const place = hv::HashString("Tail" + std::to_string(i + 1) + "_Place");
        if (!m_pObject->HasPoint(place, -1, hv::TileAnimation::CurrentSequence))
            continue;
        hv::Vector3 const at = m_pObject->GetPoint(place, -1, hv::TileAnimation::CurrentSequence);
        hv::TileAnimation* tail = m_pTails[i];
        // Tail i shows frame i of the tails picture's sequence for the same level, so the third
        // tail shows frame 2.
        tail->Hold(h, static_cast<int32_t>(i), false, false);
        tail->SetPosition(hv::Vector2(at.x, at.y));
        tail->SetVisible(true);
    }
    return true;
}

bool PTTWindow::HandleInput()
{
    auto* scenes = Current::Scenes();
    // Home closes at once; otherwise only a press of the first touch advances, and a press past
    // the last level closes.
    bool close = scenes != nullptr && scenes->GetHomeButtonTouched();
    if (!close) {
        hv::Screen const* screen = hv::ScreenManager::Get();
        if (screen == nullptr || screen->m_TouchStates.empty() || screen->m_TouchStates.front().m_bPressed == 0)
            return false;
        if (LoadNextLevel())
            return false;
        close = true;
    }
    // An already closed window is not closed again, but the input is still reported as taken.
    if (GetWindowState() != eClosed) {
        if (hv::WindowManager::sm_pInstance != nullptr)
            hv::WindowManager::sm_pInstance->CloseWindow(this);
        else
            Close();
    }
    return true;
}

} // namespace game
