/*
 * Builds and runs the path-building scene. The constructor creates the background, NIS, HUD bar
 * with its planks, timer and score frames and texts, charms, dragged plank, font, path, lead cub
 * with two followers, and pits. Update runs only the tally screen while one is showing. Otherwise
 * it ticks the charms, redraws the timer when its seconds change, and runs the question manager.
 * It then moves the lead cub before its followers and orders their depths. Input reaches the
 * question manager until m_bRoundOver is set. The destructor empties both sequencers before
 * freeing anything their steps point at.
 */
#include "src/common/activity/minigames/a3/A3Scene.h"

#include <cstdio>

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
#include "engine/text/FontManager.h"
#include "src/common/activity/minigames/a3/A3AnimUtil.h"
#include "src/common/activity/minigames/a3/A3Charm.h"
#include "src/common/activity/minigames/a3/A3Pit.h"
#include "src/common/activity/minigames/a3/A3TallyScreen.h"
#include "src/common/activity/minigames/a3/A3Triplet.h"
#include "src/common/activity/minigames/a3/A3TripletShadow.h"
#include "src/common/activity/shell/Current.h"
#include "src/common/activity/shell/GameSceneManager.h"
#include "src/common/activity/shell/SceneCatalog.h"

namespace game {

namespace {

constexpr uint32_t kSceneA3Origin = hv::HashString("Origin");
constexpr uint32_t kA3Level1 = hv::HashString("Level1");
constexpr uint32_t kA3Highlights = hv::HashString("Highlights");
constexpr uint32_t kA3NisIdle = hv::HashString("Idle");
constexpr uint32_t kA3TimerSequence = hv::HashString("Timer");
constexpr uint32_t kA3ScoreSequence = hv::HashString("Score");
// Held on the dragged plank until a drag picks a real plank sequence.
constexpr uint32_t kA3NoPlankSequence = hv::HashString("Plank6");
const hv::Fixed kA3HudScale = hv::Fixed::FromRaw(0x451E);   // 0.27
const hv::Fixed kA3HudNarrow = hv::Fixed::FromRaw(0x3333);  // 0.2
// Size and character count for both the timer and score text surfaces.
const uint32_t kA3TextWidth = 64, kA3TextHeight = 32, kA3TextChars = 10;

bool A3InStoryMode()
{
    auto* scenes = Current::Scenes();
    // Without a scene manager the round is treated as not being story mode.
    return scenes != nullptr && scenes->GetGameMode() == GameSceneManager::eStoryMode;
}

// The HUD's spots differ between the tablet's screen and every other size.
bool A3TabletLayout()
{
    hv::Screen const* screen = hv::ScreenManager::Get();
    // With no screen, the non-tablet spots are used.
    return screen != nullptr && screen->GetWidth() == 480 && screen->GetHeight() == 272;
}

hv::Vector3 A3HudPoint(hv::TileAnimation const& hud, char const* name)
{
    return hud.GetPoint(hv::HashString(name), -1, hv::TileAnimation::CurrentSequence);
}

// The HUD offsets are differences of points. Dropping z keeps adding them from shifting depth.
hv::Vector3 A3Flat(hv::Vector3 v)
{
    v.z = hv::Fixed(0);
    return v;
}

} // namespace

// m_shownSeconds starts at 60, which the timer's 0 to 59 seconds never equals, so the first Update
// always draws the timer. Story mode is read only once, here.
A3Scene::A3Scene(bool firstVisit)
    : GameActivityScene(firstVisit), m_questionManager(this), m_pFont(nullptr), m_textProperties(), m_shownSeconds(60),
      m_pBackground(nullptr), m_pHud(nullptr), m_pScoreFrame(nullptr), m_pTimerFrame(nullptr), m_pHudPlanks{},
      m_pDraggedPlank(nullptr), m_pNis(nullptr), m_pCharms{}, m_pPits{}, m_pTriplet(nullptr), m_pShadows{},
      m_pTallyScreen(nullptr), m_layoutFrame(0), m_bRoundOver(false), m_bStoryMode(A3InStoryMode()), m_bTallyDone(false)
{
    hv::ContextPool& pool = *GetContextPool();

    m_pBackground = NewA3WorldAnimation(pool, "A3_Background");
    m_pBackground->SetDepth(hv::Fixed(110));
    m_pBackground->SetAnchor(kSceneA3Origin);
    m_pBackground->SetPosition(hv::Vector2(hv::Fixed(240), hv::Fixed(136)));
    m_pBackground->SetLayerEnabled(kA3Highlights, false);
    m_pBackground->Hold(kA3Level1, static_cast<int32_t>(m_layoutFrame), false, false);

    m_pNis = NewA3WorldAnimation(pool, "A3_NIS");
    m_pNis->SetVisible(false);
    m_pNis->SetDepth(hv::Fixed(101));
    m_pNis->SetAnchor(kSceneA3Origin);
    m_pNis->SetPosition(hv::Vector2(hv::Fixed(240), hv::Fixed(136)));
    m_pNis->Hold(kA3NisIdle);

    // The bar stays at the origin on its first frame until the offsets are read.
    m_pHud = NewA3WorldAnimation(pool, "A3_Hud");
    m_pHud->SetDepth(hv::Fixed(104));

    bool const tablet = A3TabletLayout();
    hv::Vector3 const origin = A3HudPoint(*m_pHud, "Origin");
    // Each offset is a named spot minus the bar's Origin, with the spot chosen by screen size.
    // Example: a spot at (250, 40) with Origin at (240, 0) gives (10, 40).
    hv::Vector3 const scoreOffset = A3Flat(A3HudPoint(*m_pHud, tablet ? "ScoreMoxa" : "ScoreQuillet") - origin);
    hv::Vector3 const hudOffset = A3Flat(A3HudPoint(*m_pHud, tablet ? "HudMoxa" : "HudQuillet") - origin);
    hv::Vector3 const timerOffset = A3Flat(A3HudPoint(*m_pHud, tablet ? "TimerMoxa" : "TimerQuillet") - origin);

    for (uint32_t i = 0; i < kHudPlanks; ++i) {
        hv::TileAnimation* plank = NewA3WorldAnimation(pool, "A3_Planks");
        plank->SetDepth(hv::Fixed(0));
        plank->SetAnchor(kSceneA3Origin);
        // Only the vertical part of the HUD's offset moves the planks.
        hv::Vector3 const p = A3HudPoint(*m_pHud, A3Numbered("Plank", i).c_str());
        plank->SetPosition(hv::Vector2(p.x, p.y + hudOffset.y));
        plank->Hold(hv::HashString(A3Numbered("Plank", i)), 0, plank->GetHFlip(), plank->GetVFlip());
        // eLeftRight is narrowed only horizontally and eUpDown only vertically. Every other HUD
        // plank is scaled 0.27 both ways.
        plank->SetHScale(i == A3PlankType::eLeftRight ? kA3HudNarrow : kA3HudScale);
        plank->SetVScale(i == A3PlankType::eUpDown ? kA3HudNarrow : kA3HudScale);
        m_pHudPlanks[i] = plank;
    }

    m_pTimerFrame = NewA3WorldAnimation(pool, "A3_Hud");
    m_pTimerFrame->SetAnchor(kSceneA3Origin);
    m_pTimerFrame->Hold(kA3TimerSequence);
    m_timerText.Initialise(kA3TextWidth, kA3TextHeight, kA3TextChars);
    GetWorldEngine().AddAnimation(&m_timerText);
    hv::Vector3 const timerAt = A3HudPoint(*m_pHud, "Timer") + timerOffset;
    // The timer text is floored to whole pixels; the score text below is not.
    m_timerText.m_Position = hv::Vector3(timerAt.x.Floor(), timerAt.y.Floor(), timerAt.z.Floor());
    m_pTimerFrame->SetPosition(origin + timerOffset);
    m_pTimerFrame->SetDepth(hv::Fixed(104));
    // Texts sit at depth 103 and their frames at 104.
    m_timerText.m_Position.z = hv::Fixed(103);

    m_pScoreFrame = NewA3WorldAnimation(pool, "A3_Hud");
    m_pScoreFrame->SetAnchor(kSceneA3Origin);
    m_pScoreFrame->Hold(kA3ScoreSequence);
    m_scoreText.Initialise(kA3TextWidth, kA3TextHeight, kA3TextChars);
    GetWorldEngine().AddAnimation(&m_scoreText);
    hv::Vector3 const scoreAt = A3HudPoint(*m_pHud, "Score") + scoreOffset;
    m_scoreText.m_Position = scoreAt;
    m_pScoreFrame->SetPosition(scoreAt);
    m_pScoreFrame->SetDepth(hv::Fixed(104));
    m_scoreText.m_Position.z = hv::Fixed(103);

    // Only the frames are hidden here. UpdateTimer and DrawScore also return early in story mode,
    // so the texts are never drawn.
    if (m_bStoryMode) {
        m_pScoreFrame->SetVisible(false);
        m_pTimerFrame->SetVisible(false);
    }

    m_pHud->SetPosition(hudOffset);

    for (uint32_t k = 0; k < kCharms; ++k)
        m_pCharms[k] = new A3Charm(this, pool, k * 1000u);

    // The dragged plank lives on the HUD engine, not the world. So the destructor removes and
    // deletes it by hand rather than through DeleteA3WorldAnimation.
    m_pDraggedPlank = new hv::TileAnimation(GetAnimDataMap().GetAnimData("A3_Planks"));
    GetHudEngine().AddAnimation(m_pDraggedPlank);
    m_pDraggedPlank->SetDepth(hv::Fixed(0));
    m_pDraggedPlank->SetAnchor(kSceneA3Origin);
    m_pDraggedPlank->Hold(kA3NoPlankSequence);
    m_pDraggedPlank->SetVisible(false);

    // Without a font manager m_pFont stays null, and DrawInto then only clears its surface.
    if (hv::FontManager::sm_pInstance != nullptr)
        m_pFont = hv::FontManager::sm_pInstance->GetFont("VUDevev", 10);
    m_textProperties.m_Color = hv::Vector3(hv::Fixed(1), hv::Fixed(1), hv::Fixed(1));
    m_textProperties.m_Alpha = hv::Fixed(1);
    m_textProperties.m_ShadowColor = hv::Vector3();
    m_textProperties.m_ShadowAlpha = hv::Fixed::FromRaw(0x8000);
    m_textProperties.m_HAlign = hv::TextProperties::eLeft;
    m_textProperties.m_VAlign = hv::TextProperties::eVCentre;
    m_textProperties.m_ShadowOffsetX = 1;
    m_textProperties.m_ShadowOffsetY = 1;
    m_textProperties.m_uUnused = 0;
    m_textProperties.m_bShadow = 1;

    // The path must exist before the lead cub, which starts on its first node.
    SetupPath();

    m_pTriplet = new A3Triplet(this, pool, &m_path[0]);
    // Both followers start on the lead's spot facing eA3Right.
    TripletHistory const start{m_pTriplet->m_Position.xy(), eA3Right, 0};
    m_pShadows[0] = new A3TripletShadow(400, start, pool);
    m_pShadows[1] = new A3TripletShadow(800, start, pool);

    for (uint32_t k = 0; k < kPits; ++k)
        m_pPits[k] = new A3Pit(this, pool);
}

A3Scene::~A3Scene()
{
    // The round's steps point at what follows.
    m_questionManager.GetSequencer().Empty();
    m_questionManager.m_charmSequencer.Empty();
    // The tally screen is deleted after the sequencers are emptied, along with the rest.
    delete m_pTallyScreen;
    m_pTallyScreen = nullptr;
    hv::ContextPool& pool = *GetContextPool();
    DeleteA3WorldAnimation(pool, m_pBackground);
    DeleteA3WorldAnimation(pool, m_pHud);
    for (hv::TileAnimation*& plank : m_pHudPlanks)
        DeleteA3WorldAnimation(pool, plank);
    DeleteA3WorldAnimation(pool, m_pNis);
    DeleteA3WorldAnimation(pool, m_pTimerFrame);
    DeleteA3WorldAnimation(pool, m_pScoreFrame);
    GetHudEngine().RemoveAnimation(m_pDraggedPlank);
    delete m_pDraggedPlank;
    m_pDraggedPlank = nullptr;

    for (A3Charm*& charm : m_pCharms) {
        delete charm;
        charm = nullptr;
    }
    for (A3Pit*& pit : m_pPits) {
        delete pit;
        pit = nullptr;
    }
    delete m_pTriplet;
    m_pTriplet = nullptr;
    for (A3TripletShadow*& shadow : m_pShadows) {
        delete shadow;
        shadow = nullptr;
    }

    // The font is released only while a font manager still exists to take it back.
    if (m_pFont != nullptr && hv::FontManager::sm_pInstance != nullptr)
        hv::FontManager::sm_pInstance->ReleaseFont(m_pFont);
    m_pFont = nullptr;
    GetWorldEngine().RemoveAnimation(&m_timerText);
    GetWorldEngine().RemoveAnimation(&m_scoreText);
}

NewScene BuildA3Scene(SceneArgs const& args)
{
    NewScene built;
    built.m_pScene.reset(new A3Scene(args.m_bFirstVisit));
    return built;
}

void A3Scene::Enter()
{
    GameActivityScene::Enter();
    // Entering starts the question manager at eSetup.
    m_questionManager.SetState(hvfw::QuestionManager::eSetup);
}

void A3Scene::Update(uint32_t dt)
{
    // While paused nothing advances, not even the timer display.
    if (IsPaused())
        return;
    GameActivityScene::Update(dt);

    // While an unfinished tally is showing, it is all that updates. When it reports done, eLeaving
    // is set once. After that the rest of the scene updates again.
    if (m_pTallyScreen != nullptr && !m_bTallyDone) {
        m_pTallyScreen->Update(dt);
        if (m_pTallyScreen->IsDone()) {
            m_bTallyDone = true;
            m_questionManager.SetState(hvfw::QuestionManager::eLeaving);
        }
        return;
    }

    for (A3Charm* charm : m_pCharms)
        charm->Update(dt);

    if (m_questionManager.GetState() != hvfw::QuestionManager::eInstruction) {
        uint32_t const t = LevelTimeMs();
        // Example: t = 125400 ms gives minutes 2 and seconds 5. The text is redrawn only when the
        // seconds value changes.
        uint32_t const seconds = t % 60000u / 1000u;
        if (seconds != m_shownSeconds) {
            UpdateTimer(t / 60000u, seconds);
            m_shownSeconds = seconds;
        }
    }

    // The question manager runs before the lead cub moves. The followers are then fed the lead's
    // new position.
    m_questionManager.Update(dt);

    m_pTriplet->Update(dt);

    // Followers follow only while the lead walks or turns. Otherwise they hold their current
    // frame.
    if (m_pTriplet->m_eState == eTripletWalking || m_pTriplet->m_eState == eTripletTurning) {
        for (A3TripletShadow* shadow : m_pShadows)
            shadow->Update(m_pTriplet->m_Position.xy(), m_pTriplet->m_eDirection, dt);
    } else {
        for (A3TripletShadow* shadow : m_pShadows)
            shadow->m_pAnimation->Hold(shadow->m_pAnimation->GetHFlip(), shadow->m_pAnimation->GetVFlip());
    }
    OrderCubDepths();
}

void A3Scene::OrderCubDepths()
{
    hv::TileAnimation* lead = m_pTriplet->m_pAnimation;
    hv::TileAnimation* first = m_pShadows[0]->m_pAnimation;
    hv::TileAnimation* second = m_pShadows[1]->m_pAnimation;
    // The first follower always takes depth 107. The lead takes 108 when the first follower has
    // the greater y, else 106. The second follower takes 106 when its y is greater than the first
    // follower's, else 108.
    if (first->GetPosition().y > m_pTriplet->m_Position.y) {
        lead->SetDepth(hv::Fixed(108));
        first->SetDepth(hv::Fixed(107));
    } else {
        lead->SetDepth(hv::Fixed(106));
        first->SetDepth(hv::Fixed(107));
    }
    if (second->GetPosition().y > first->GetPosition().y) {
        first->SetDepth(hv::Fixed(107));
        second->SetDepth(hv::Fixed(106));
    } else {
        first->SetDepth(hv::Fixed(107));
        second->SetDepth(hv::Fixed(108));
    }
}

void A3Scene::DrawInto(hv::TextSurface& surface, std::string const& text)
{
    surface.Clear();
    if (m_pFont != nullptr)
        surface.DrawText(text, m_pFont, hv::Fixed(0), hv::Fixed(0), m_textProperties);
}

void A3Scene::UpdateTimer(uint32_t minutes, uint32_t seconds)
{
    if (m_bStoryMode)
        return;
    char text[20];
    // From 100 minutes on, dashes are shown. Otherwise the format pads both fields. Example: 3
    // minutes 7 seconds gives " 03:07 ".
    if (minutes >= 100)
        std::snprintf(text, sizeof text, " --:-- ");
    else
        std::snprintf(text, sizeof text, " %02u:%02u ", minutes, seconds);
    m_sTimerString = text;
    DrawInto(m_timerText, m_sTimerString);
}

void A3Scene::DrawScore(int score)
{
    if (m_bStoryMode)
        return;
    char text[20];
    std::snprintf(text, sizeof text, "%d", score);
    m_sScoreString = text;
    DrawInto(m_scoreText, m_sScoreString);
}

bool A3Scene::IsLeadTripletOnPit(A3Pit* pit) const
{
    // Tests only the lead cub's position against the pit's plank animation.
    return pit != nullptr && pit->m_pPlankAnim->HitTest(m_pTriplet->m_Position.xy());
}

bool A3Scene::IsTripletOnPit(A3Pit* pit) const
{
    if (pit == nullptr)
        return false;
    // A pit counts as occupied when it is at the lead's current or previous node, or under the
    // second follower. StylusDown uses this to keep planks under the cubs from being lifted.
    if (pit->m_pNode != nullptr &&
        (pit->m_pNode == m_pTriplet->m_pCurrentNode || pit->m_pNode == m_pTriplet->m_pPreviousNode))
        return true;
    return pit->m_pPlankAnim->HitTest(m_pShadows[1]->m_pAnimation->GetPosition().xy());
}

void A3Scene::PressedA()
{
    m_questionManager.PressedA();
}

void A3Scene::StylusDown(hv::Vector2 point)
{
    // The base scene always sees presses and releases. The question manager sees them, and held
    // moves, only until the round is over.
    GameActivityScene::StylusDown(point);
    if (!m_bRoundOver)
        m_questionManager.StylusDown(point);
}

void A3Scene::StylusHeld(hv::Vector2 point)
{
    if (!m_bRoundOver)
        m_questionManager.StylusHeld(point);
}

void A3Scene::StylusUp(hv::Vector2 point)
{
    GameActivityScene::StylusUp(point);
    if (!m_bRoundOver)
        m_questionManager.StylusUp(point);
}

void A3Scene::PressedHint()
{
    GameActivityScene::PressedHint();
    if (!m_bRoundOver)
        m_questionManager.PressedHint();
}

void A3Scene::PressedPause()
{
    if (!m_bRoundOver)
        m_questionManager.PressedPause();
}

void A3Scene::PressedMenu()
{
    // The menu press reaches the question manager even after the round is over.
    m_questionManager.PressedMenu();
}

void A3Scene::ShowTallyScreen(uint32_t score, uint32_t elapsedMs, bool newBestTime)
{
    // One tally a visit.
    if (m_pTallyScreen != nullptr)
        return;
    m_bTallyDone = false;
    // m_bTallyDone is cleared so Update drives this new tally until it reports done.
    m_pTallyScreen = new A3TallyScreen(*GetContextPool(), score, elapsedMs, newBestTime);
}

void A3Scene::ShowDraggedPlank(bool show)
{
    m_pDraggedPlank->SetVisible(show);
}

void A3Scene::SetDraggedPlankPosition(hv::Vector2 position)
{
    m_pDraggedPlank->SetPosition(position);
}

void A3Scene::HighlightPits(bool on)
{
    // The pits' highlight is a background layer switched as a whole.
    if (m_pBackground != nullptr)
        m_pBackground->SetLayerEnabled(kA3Highlights, on);
}

void A3Scene::HighlightHudPlanks(bool on)
{
    for (uint32_t i = 0; i < kHudPlanks; ++i) {
        hv::TileAnimation* plank = m_pHudPlanks[i];
        if (on) {
            plank->SetLoop(true);
            // Each HUD plank loops its own Plank i _Highlight sequence. Switching off holds frame
            // 0 of its plain sequence with the current flips.
            plank->Play(hv::HashString(A3Numbered("Plank", i) + "_Highlight"), 0);
        } else {
            plank->Hold(hv::HashString(A3Numbered("Plank", i)), 0, plank->GetHFlip(), plank->GetVFlip());
        }
    }
}

void A3Scene::HighlightHTPCA(bool on)
{
    // Only the eLeftDown HUD plank is highlighted, using the fixed Plank3 sequence names.
    hv::TileAnimation* plank = m_pHudPlanks[A3PlankType::eLeftDown];
    if (on) {
        plank->SetLoop(true);
        plank->Play(hv::HashString("Plank3_Highlight"), 0);
    } else {
        plank->Hold(hv::HashString("Plank3"), 0, plank->GetHFlip(), plank->GetVFlip());
    }
}

} // namespace game
