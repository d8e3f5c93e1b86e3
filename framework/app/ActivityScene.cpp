/*
 * Drives a one-screen mini-game scene each frame. Update advances the world and HUD animation
 * engines, then the agents, then the physics once it has been set up, and last the camera.
 * HandleInput maps the first controller's buttons and the screen's primary touch onto virtual
 * hooks in a fixed order. In developer mode it also checks shortcuts that end the scene through
 * the scene manager. The contexts handed out point at this scene's own members. The corner
 * gesture's timestamps are static and shared by every activity scene.
 */
#include "framework/app/ActivityScene.h"

#include "engine/core/GameHost.h"
#include "engine/core/Rectangle.h"
#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "framework/app/ExitReason.h"
#include "framework/app/SceneManager.h"
#include "framework/app/Title.h"

namespace hvfw {

uint32_t ActivityScene::s_uCornerTouchMs = 0;
uint32_t ActivityScene::s_uCornerHeldMs = 0;

namespace {

typedef hv::Controller C;
// The four directions as one mask, so the d-pad's triggered and held bits are each read in a
// single call.
uint32_t const kDPad = C::kLeft | C::kRight | C::kUp | C::kDown;

// The primary touch of a screen, or null when it has none.
hv::Screen::MultiTouchState const* PrimaryTouch(hv::Screen const* screen)
{
    if (screen == nullptr || screen->m_TouchStates.empty())
        return nullptr;
    return &screen->m_TouchStates.front();
}

} // namespace

ActivityScene::ActivityScene(bool firstVisit)
    : m_PhysicsEngine(hv::Fixed(1), kPhysicsNodes),
      m_CollisionPools(m_PhysicsEngine),
      m_bPhysicsActive(0),
      m_bStylusLocked(0),
      m_bDPadLocked(0),
      m_bFirstVisit(firstVisit ? 1 : 0),
      m_View(*this)
{
    // The pool and the contexts store addresses of this object's members, so they are valid only
    // while this object exists at this address.
    m_AgentContext.m_pAgentEngine = &m_AgentEngine;
    m_aAnimationContexts[0] = hv::AnimationContext{&m_WorldEngine, &m_AnimDataMap};
    m_aAnimationContexts[1] = hv::AnimationContext{&m_HudEngine, &m_AnimDataMap};
    m_PhysicsContext = hv::PhysicsContext{&m_PhysicsEngine, &m_CollisionPools};
    m_ContextPool.m_uReady = 1;
    m_ContextPool.m_pScene = this;
    m_ContextPool.m_pAnimationContext = &m_aAnimationContexts[0];
    m_ContextPool.m_pSecondAnimationContext = &m_aAnimationContexts[1];
    m_ContextPool.m_pPhysicsContext = &m_PhysicsContext;
    m_ContextPool.m_pAgentContext = &m_AgentContext;
}

ActivityScene::~ActivityScene()
{
    // The agents are destroyed while the collision pools still exist; the pools go next.
    m_AgentEngine.DestroyAllAgents();
    // Not through the vtable: the derived part is gone already.
    ActivityScene::TearDownPhysics();
}

void ActivityScene::Update(uint32_t dt)
{
    m_WorldEngine.Update(dt);
    m_HudEngine.Update(dt);
    m_AgentEngine.Update(dt);
    // PrePhysics and PostPhysics bracket exactly one step, and only after SetupPhysics has set the
    // flag.
    if (m_bPhysicsActive != 0) {
        PrePhysics();
        m_PhysicsEngine.step(1);
        PostPhysics();
    }
    // The camera updates after the engines, agents and physics for the frame.
    m_View.GetCamera().Update(dt);
}

void ActivityScene::LockInput()
{
    hv::Scene::LockInput();
    LockDPad(true);
    LockStylus(true);
}

void ActivityScene::UnlockInput()
{
    hv::Scene::UnlockInput();
    LockDPad(false);
    LockStylus(false);
}

hv::Window* ActivityScene::GetView(uint32_t /*index*/)
{
    return &m_View;
}

void ActivityScene::TearDownPhysics()
{
    m_CollisionPools.Destroy();
}

void ActivityScene::Draw(ActivityView& view)
{
    DrawEngines(view);
}

bool ActivityScene::HandleInput(ActivityView& view)
{
    if (IsPaused() || IsInputLocked())
        return false;
    hv::Controller* pad = hv::Input::s_pInput != nullptr ? hv::Input::s_pInput->GetController(0) : nullptr;
    if (pad != nullptr) {
        // The triggered word is read afresh before each hook: a hook may consume it.
        if (pad->GetTriggeredButtons(C::kFaceA) != 0)
            PressedA();
        if (pad->GetTriggeredButtons(C::kFaceB) != 0)
            PressedB();
        if (pad->GetTriggeredButtons(C::kHint) != 0)
            PressedHint();
        if (pad->GetTriggeredButtons(C::kHome) != 0)
            PressedMenu();
        if (pad->GetTriggeredButtons(C::kPause) != 0)
            PressedPause();
        if (pad->GetTriggeredButtons(C::kLeftShoulder) != 0)
            PressedLeftShoulder();
        if (pad->GetTriggeredButtons(C::kRightShoulder) != 0)
            PressedRightShoulder();
    }

    // The shortcuts run even without a controller, because the corner gesture needs only the
    // touch.
    if (Title::AreCheatsEnabled())
        CheckDeveloperShortcuts();

    // Directions triggered this frame produce one PressedDpad call carrying all four flags. Held
    // directions produce one HeldDpad call in the same pass.
    if (pad != nullptr && m_bDPadLocked == 0) {
        uint32_t const pressed = pad->GetTriggeredButtons(kDPad);
        if (pressed != 0)
            PressedDpad((pressed & C::kLeft) != 0, (pressed & C::kRight) != 0, (pressed & C::kUp) != 0,
                        (pressed & C::kDown) != 0);
        uint32_t const held = pad->GetHeldButtons(kDPad);
        if (held != 0)
            HeldDpad((held & C::kLeft) != 0, (held & C::kRight) != 0, (held & C::kUp) != 0, (held & C::kDown) != 0);
    }

    // With the stylus locked, the buttons have still been handled, so the call still reports true.
    if (m_bStylusLocked != 0)
        return true;
    hv::Screen::MultiTouchState const* touch = PrimaryTouch(view.GetScreen());
    if (touch != nullptr) {
        // Copies: a hook may change the screen's touch list.
        hv::Screen::MultiTouchState const t = *touch;
        // The three states are tested separately, so one frame can yield a press, a hold and a
        // release call, in that order.
        if (t.m_bPressed != 0)
            StylusDown(t.m_vPress);
        if (t.m_bDown != 0)
            StylusHeld(t.m_vCurrent);
        if (t.m_bReleased != 0)
            StylusUp(t.m_vRelease);
    }
    return true;
}

void ActivityScene::CheckDeveloperShortcuts()
{
    SceneManager* scenes = SceneManager::sm_pInstance;
    hv::Screen const* screen = hv::ScreenManager::Get();
    hv::Screen::MultiTouchState const* touch = PrimaryTouch(screen);
    uint32_t const now = hv::GameHost::s_pGameHost != nullptr ? hv::GameHost::s_pGameHost->GetCurrentMilliseconds() : 0;
    // A press restarts the timer and clears the held time. Without a game host, now reads 0.
    if (touch != nullptr && touch->m_bPressed != 0) {
        s_uCornerTouchMs = now;
        s_uCornerHeldMs = 0;
    }
    if (touch != nullptr && touch->m_bReleased != 0) {
        s_uCornerHeldMs = now - s_uCornerTouchMs;
        // The corners of what the screen shows, which on the handheld do not start at (0, 0).
        hv::Rectangle shown;
        screen->GetVirtualPixelMapping(shown);
        hv::Fixed const width = (shown.right - shown.left).Abs().Floor();
        hv::Fixed const corner(kCornerPixels);
        hv::Vector2 const p = touch->m_vRelease;
        // The hold must be longer than 3000 ms and the release must lie within 15 pixels of the
        // top. For example, shown left 32 and right 288 give a width of 256. An x above 273 then
        // ends the scene as finished, an x below 47 ends it as skipped, and anything between does
        // nothing.
        if (s_uCornerHeldMs > kCornerHoldMs && p.y < shown.top + corner && scenes != nullptr) {
            if (p.x > shown.left + width - corner)
                scenes->DoneScene(ExitReason::eFinished);
            else if (p.x < shown.left + corner)
                scenes->DoneScene(ExitReason::eMenuBack);
        }
    }

    // A frame with a press or a release skips the shoulder chord.
    if (touch != nullptr && (touch->m_bPressed != 0 || touch->m_bReleased != 0))
        return;
    hv::Controller* pad = hv::Input::s_pInput != nullptr ? hv::Input::s_pInput->GetController(0) : nullptr;
    if (pad == nullptr || scenes == nullptr)
        return;
    // The shoulder must be held and its direction newly triggered; the right-hand chord wins when
    // both match.
    if (pad->GetHeldButtons(C::kRightShoulder) != 0 && pad->GetTriggeredButtons(C::kRight) != 0)
        scenes->DoneScene(ExitReason::eFinished);
    else if (pad->GetHeldButtons(C::kLeftShoulder) != 0 && pad->GetTriggeredButtons(C::kLeft) != 0)
        scenes->DoneScene(ExitReason::eMenuBack);
}

} // namespace hvfw
