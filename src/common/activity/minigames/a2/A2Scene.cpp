/*
 * Builds the archery scene and runs it frame by frame. The constructor loads the heroine in parts,
 * the bow, the backdrop, the HUD and its text, the wisps and the charm. Each update runs the
 * round, flies a fired arrow one physics step, and turns a hit, a ground strike or a flight off
 * screen into the round's next state. Effect, bow and arm sequencers, the clock and the charms
 * advance after that. The clock sends the charm every tenth second. The destructor must empty
 * every sequencer before freeing the animations their steps point at.
 */
#include "src/common/activity/minigames/a2/A2Scene.h"

#include <cstdio>

#include "engine/animation/AnimDataMap.h"
#include "engine/animation/AnimationEngine.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
#include "engine/display/WindowManager.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/physics/InteractionType.h"
#include "engine/physics/PhysicsEngine.h"
#include "engine/platform/Debug_pf.h"
#include "engine/text/FontManager.h"
#include "framework/sequencer/ClassFuncSeqItem.h"
#include "framework/sequencer/ClassFuncSeqItemWithParam.h"
#include "framework/sequencer/PlayAnimSequenceSeqItem.h"
#include "framework/sequencer/PlayStreamingSoundSeqItem.h"
#include "framework/sequencer/WaitOnAnimSeqItem.h"
#include "framework/sequencer/WaitSeqItem.h"
#include "src/common/activity/minigames/a2/A2Ground.h"
#include "src/common/activity/minigames/a2/A2TallyScreen.h"
#include "src/common/activity/minigames/a2/A2Util.h"
#include "src/common/activity/shell/SceneCatalog.h"
#include "src/common/activity/shell/SoundCategory.h"

namespace game {

// The smallest positive Fixed, one raw unit.
hv::Fixed const epsilon = hv::Fixed::FromRaw(1);

namespace {

constexpr uint32_t kSceneIdle = hv::HashString("Idle");
constexpr uint32_t kSceneOrigin = hv::HashString("Origin");
hv::Fixed const kSceneTextDepth(200);
// The shadow alpha that every text style shares.
hv::Fixed const kSceneShadowAlpha = hv::Fixed::FromRaw(0xC000);

// The heroine's mouth for each of her lines.
struct A2Mouth {
    char const* clip;
    char const* sequence;
};
A2Mouth const kSceneMouths[] = {
    {"KVHRVS0101", "LipFlap2"}, {"KVHRVS0001", "LipFlap1"}, {"KVHRVS0110", "LipFlap0"}, {"KVHRVS0009", "LipFlap2"},
    {"KVHRVS0112", "LipFlap2"}, {"KVHRVS0113", "LipFlap0"}, {"KVHRVS0114", "LipFlap2"}, {"KVHRVS0115", "LipFlap1"},
    {"KVHRVS0116", "LipFlap0"}, {"KVHRVS0003", "LipFlap0"},
};

// Every style is centred both ways, with the shadow one unit right and down. Only drawShadow
// decides whether the shadow is drawn.
hv::TextProperties SceneStyle(hv::Vector3 colour, hv::Vector3 shadow, bool drawShadow)
{
    hv::TextProperties style;
    style.m_Color = colour;
    style.m_Alpha = hv::Fixed(1);
    style.m_ShadowColor = shadow;
    style.m_ShadowAlpha = kSceneShadowAlpha;
    style.m_HAlign = hv::TextProperties::eHCentre;
    style.m_VAlign = hv::TextProperties::eVCentre;
    style.m_ShadowOffsetX = 1;
    style.m_ShadowOffsetY = 1;
    style.m_bShadow = drawShadow ? 1 : 0;
    return style;
}

hv::Vector2 SceneXY(hv::Vector3 const& v)
{
    return hv::Vector2(v.x, v.y);
}

// A missing animation gives the zero point, so a part that failed to load places dependent items
// at the origin rather than failing.
hv::Vector2 ScenePoint(hv::TileAnimation const* anim, char const* name)
{
    if (anim == nullptr)
        return hv::Vector2();
    return SceneXY(anim->GetPoint(hv::HashString(name), -1, hv::TileAnimation::CurrentSequence));
}

// Gives null when no font manager exists. SceneReleaseFont ignores null, so the two always pair
// safely in the destructor.
hv::Font* SceneFont()
{
    return hv::FontManager::sm_pInstance != nullptr ? hv::FontManager::sm_pInstance->GetFont("VUDevev", 12) : nullptr;
}

void SceneReleaseFont(hv::Font* font)
{
    if (font != nullptr && hv::FontManager::sm_pInstance != nullptr)
        hv::FontManager::sm_pInstance->ReleaseFont(font);
}

// True only for a screen exactly 480 by 272. That picks the HUD's Moxa points over its Quillet
// points.
bool SceneTabletLayout()
{
    hv::Screen* screen = hv::ScreenManager::Get();
    return screen != nullptr && screen->GetWidth() == 480 && screen->GetHeight() == 272;
}

} // namespace

A2Scene::A2Scene(bool firstVisit)
    : GameActivityScene(firstVisit), m_pTallyScreen(nullptr), m_questionManager(this),
      m_arrow(*GetContextPool(), GetAnimDataMap().GetAnimData("A2_Arrow")),
      m_target(*GetContextPool(), GetAnimDataMap().GetAnimData("A2_Target")), m_pGround(nullptr), m_pCharm(nullptr),
      m_pWisps(), m_pBackground(nullptr), m_pHud(nullptr), m_pForceMeter(nullptr), m_pBody(nullptr), m_pCloak(nullptr),
      m_pLeftArm(nullptr), m_pUpperArm(nullptr), m_pLowerArm(nullptr), m_pBow(nullptr), m_pSparkle(nullptr),
      m_pOutro(nullptr), m_pNis(nullptr), m_pScoreFont(nullptr), m_pArrowCountFont(nullptr), m_pWispPointFonts(),
      m_pTargetPointFont(nullptr), m_pCharmPointFont(nullptr), m_vScreenCentre(hv::Fixed(240), hv::Fixed(136)),
      m_vBodyPosition(hv::Fixed(115), hv::Fixed(155)), m_bStoryMode(false), m_bReady(false), m_bFired(false),
      m_bMissHandled(false), m_bCharmTimerLatch(false), m_bLockStylusTilt(false), m_bUserInputPull(false),
      m_bUserInputAim(false), m_bAimedUp(false), m_bAimedDown(false), m_bUserInputFire(false), m_bReadyToFire(false),
      m_nShotWispPoints(0), m_nTargetHits(0), m_nBullseyes(0), m_bDrawString(true), m_rStylusOffset(50),
      m_bSequencedReload(false), m_bWispSoundPlayed(false), m_charmCollectSfx(m_sfx.CharmCollect, true),
      m_flyingCharmSfx(m_sfx.FlyingCharm, true)
{
    // Story mode turns off the score and the point pop-ups, and picks the backdrop and the charm
    // colour by zone.
    m_bStoryMode = A2GameMode() == GameSceneManager::eStoryMode;

    for (char const* place : {"Target1", "Target2", "Target3"})
        m_targetPositions.Add(place);
    for (char const* height : {"Idle", "TargetMid", "TargetHigh"})
        m_targetHeights.Add(hv::HashString(height));
    for (uint32_t k = A2Dialogue::kFirstFact; k < A2Dialogue::kCount; ++k)
        m_factVOs.Add(m_dialogue[k]);
    // Each exhaustive list is reset and shuffled once here, so target places, heights and fact
    // lines each come in a fresh random order.
    m_targetPositions.Reset();
    m_targetPositions.Shuffle();
    m_targetHeights.Reset();
    m_targetHeights.Shuffle();
    m_factVOs.Reset();
    m_factVOs.Shuffle();

    uint32_t const zone = A2Zone();
    m_pBackground = NewAnimation("A2_Background", "Origin", m_vScreenCentre, 900);
    if (m_pBackground != nullptr) {
        char const* backdrop = "Forest";
        // Only story mode looks at the zone. Zones 0 and 4 give Castle, zone 3 gives Ruins, and
        // zones 1 and 2 keep Forest. Zones past 4 keep Forest and leave an automation note. Any
        // other mode always shows Forest.
        if (m_bStoryMode) {
            if (zone == 0 || zone == 4)
                backdrop = "Castle";
            else if (zone == 3)
                backdrop = "Ruins";
            else if (zone > 4)
                hv::AutomationPrintf("A2Scene: zone %u has no backdrop of its own; the forest stands in",
                                     static_cast<unsigned>(zone));
        }
        m_pBackground->Hold(hv::HashString(backdrop), 0, m_pBackground->GetHFlip(), m_pBackground->GetVFlip());
    }

    // Body and cloak share the body position. Both loop Idle, which PlayTamsraLipFlap turns off
    // before a mouth sequence.
    m_pBody = NewAnimation("A2_Tamsra", "Origin", m_vBodyPosition, 600);
    m_pCloak = NewAnimation("A2_TamsraCloak", "Origin", m_vBodyPosition, 635);
    for (hv::TileAnimation* a : {m_pBody, m_pCloak}) {
        if (a == nullptr)
            continue;
        a->Hold(kSceneIdle, 0, a->GetHFlip(), a->GetVFlip());
        a->SetLoop(true);
        a->Play(kSceneIdle, 0);
    }
    struct Part {
        hv::TileAnimation** member;
        char const* data;
        char const* anchor;
        hv::Vector2 at;
        int depth;
        char const* sequence;
    };
    // Read from the body now, so the body must exist before the arm parts. With no body, both
    // points are the origin.
    hv::Vector2 const shoulder = BodyPoint("Shoulder");
    hv::Vector2 const arrowPoint = BodyPoint("Arrow");
    // The left and upper arms are anchored and placed at the shoulder. The lower arm is anchored
    // at the shoulder but placed on the arrow point. The sparkle waits off screen at (-99, -99).
    // Outro and NIS are hidden just below.
    Part const parts[] = {
        {&m_pLeftArm, "A2_Tamsra", "Shoulder", shoulder, 625, "LeftArm"},
        {&m_pUpperArm, "A2_Tamsra", "Shoulder", shoulder, 350, "UpperArm"},
        {&m_pLowerArm, "A2_Tamsra", "Shoulder", arrowPoint, 325, "LowerArm"},
        {&m_pBow, "A2_Bow", "Origin", arrowPoint, 500, "Idle"},
        {&m_pOutro, "A2_Outro", "Origin", m_vScreenCentre, 150, "Idle"},
        {&m_pNis, "A2_NIS", "Origin", m_vScreenCentre, 150, "Idle"},
        {&m_pSparkle, "A2_Sparkle", "Origin", hv::Vector2(hv::Fixed(-99), hv::Fixed(-99)), 300, "Idle"},
    };
    for (Part const& p : parts) {
        hv::TileAnimation* a = NewAnimation(p.data, p.anchor, p.at, p.depth);
        *p.member = a;
        if (a != nullptr)
            a->Hold(hv::HashString(p.sequence), 0, a->GetHFlip(), a->GetVFlip());
    }
    if (m_pOutro != nullptr)
        m_pOutro->SetVisible(false);
    if (m_pNis != nullptr)
        m_pNis->SetVisible(false);

    // Zone 3 in story mode uses the red charm data for the wisps and the flying charm alike.
    hv::TileAnimData* charms =
        GetAnimDataMap().GetAnimData(m_bStoryMode && zone == 3 ? "A2_Charms_Red" : "A2_Charms");
    for (int k = 0; k < kWisps; ++k) {
        m_pWisps[k] = new A2Charm(*GetContextPool(), charms);
        char name[32];
        std::snprintf(name, sizeof name, "Charm%d", k);
        // Each wisp plays its own sequence, Charm0 to Charm(kWisps - 1).
        m_pWisps[k]->PlayAnim(hv::HashString(name));
    }

    m_pScoreFont = SceneFont();
    m_darkTextStyle = SceneStyle(hv::Vector3(), hv::Vector3(hv::Fixed(1), hv::Fixed(1), hv::Fixed(1)), true);

    // The panel's points choose its place for the screen, read before it holds a sequence.
    hv::Vector2 scoreOffset, forceOffset;
    // Without the HUD data both offsets stay zero and the force meter stays null. The score and
    // counter text then sit at the origin, since ScenePoint gives zero for a null HUD.
    if (hv::TileAnimData* hudData = GetAnimDataMap().GetAnimData("A2_HUD")) {
        m_pHud = new hv::TileAnimation(hudData);
        GetWorldEngine().AddAnimation(m_pHud);
        bool const tablet = SceneTabletLayout();
        hv::Vector2 const origin = ScenePoint(m_pHud, "Origin");
        scoreOffset = ScenePoint(m_pHud, tablet ? "ScoreMoxa" : "ScoreQuillet") - origin;
        forceOffset = ScenePoint(m_pHud, tablet ? "ForceMoxa" : "ForceQuillet") - origin;
        m_pHud->SetDepth(hv::Fixed(300));
        m_pHud->Hold(kSceneIdle, 0, m_pHud->GetHFlip(), m_pHud->GetVFlip());

        m_pForceMeter = new hv::TileAnimation(hudData);
        GetWorldEngine().AddAnimation(m_pForceMeter);
        // The force meter is moved by the force offset from wherever it starts.
        m_pForceMeter->SetPosition(SceneXY(m_pForceMeter->GetPosition()) + forceOffset);
        m_pForceMeter->SetDepth(hv::Fixed(300));
        m_pForceMeter->Hold(hv::HashString("ForceMeter"), 0, m_pForceMeter->GetHFlip(), m_pForceMeter->GetVFlip());
    } else {
        hv::AutomationPrintf("A2Scene: no \"A2_HUD\"; the score and the force meter are not shown");
    }
    m_scoreText.Initialise(128, 64, 12);
    // The text positions are taken from the HUD's points before the HUD itself is moved, and each
    // adds the score offset once.
    m_scoreText.m_Position = hv::Vector3(ScenePoint(m_pHud, "Score") + scoreOffset, kSceneTextDepth);
    m_scoreText.SetClearAlpha(hv::Fixed(0));
    m_scoreText.SetClearColor(hv::Vector3());
    GetWorldEngine().AddAnimation(&m_scoreText);
    m_pArrowCountFont = SceneFont();
    m_arrowCountText.Initialise(128, 64, 12);
    m_arrowCountText.m_Position = hv::Vector3(ScenePoint(m_pHud, "Counter") + scoreOffset, kSceneTextDepth);
    m_arrowCountText.SetClearAlpha(hv::Fixed(0));
    m_arrowCountText.SetClearColor(hv::Vector3());
    GetWorldEngine().AddAnimation(&m_arrowCountText);
    // The HUD moves by the same score offset only after its text has been placed from its unmoved
    // points.
    if (m_pHud != nullptr)
        m_pHud->SetPosition(SceneXY(m_pHud->GetPosition()) + scoreOffset);

    hv::Vector3 const white(hv::Fixed(1), hv::Fixed(1), hv::Fixed(1));
    m_lightTextStyle = SceneStyle(white, hv::Vector3(), false);
    // Each pop-up is drawn once, with placeholder text, and parked off screen until a score moves
    // it.
    for (int k = 0; k < kWisps; ++k)
        InitPopUp(m_wispPoints[k], m_pWispPointFonts[k], white, "5", m_lightTextStyle);
    InitPopUp(m_targetPoints, m_pTargetPointFont, white, "5", m_lightTextStyle);
    m_redTextStyle = SceneStyle(hv::Vector3(hv::Fixed(1), hv::Fixed(0), hv::Fixed(0)), hv::Vector3(), false);
    InitPopUp(m_charmPoints, m_pCharmPointFont, hv::Vector3(), "x2", m_redTextStyle);

    // Pools are defined before the ground and the arrow are made.
    SetupPhysics();
    m_pGround = new A2Ground(*GetContextPool());

    // The arrow starts with both its position and its origin on the bow's arrow point.
    m_arrow.Init();
    m_arrow.SetPosition(arrowPoint);
    m_arrow.SetOrigin(arrowPoint);

    m_pCharm = new A2Charm(*GetContextPool(), charms);
    StringFromBow();
}

A2Scene::~A2Scene()
{
    // Steps hold pointers to the animations below.
    m_effectSequencer.Empty();
    m_bowSequencer.Empty();
    m_armSequencer.Empty();
    m_questionManager.GetSequencer().Empty();
    m_questionManager.GetSideSequencer().Empty();
    GetSequencer().Empty();
    // Each pointer is removed from the world engine, deleted and nulled, whether or not it was
    // ever created.
    for (hv::TileAnimation** a : {&m_pBackground, &m_pHud, &m_pForceMeter, &m_pBody, &m_pCloak, &m_pLeftArm,
                                  &m_pUpperArm, &m_pLowerArm, &m_pBow, &m_pOutro, &m_pNis})
        DeleteAnimation(*a);
    delete m_pGround;
    m_pGround = nullptr;
    delete m_pCharm;
    m_pCharm = nullptr;
    SceneReleaseFont(m_pScoreFont);
    GetWorldEngine().RemoveAnimation(&m_scoreText);
    SceneReleaseFont(m_pArrowCountFont);
    GetWorldEngine().RemoveAnimation(&m_arrowCountText);
    DeleteAnimation(m_pSparkle);
    for (int k = 0; k < kWisps; ++k) {
        SceneReleaseFont(m_pWispPointFonts[k]);
        GetWorldEngine().RemoveAnimation(&m_wispPoints[k]);
        delete m_pWisps[k];
        m_pWisps[k] = nullptr;
    }
    SceneReleaseFont(m_pTargetPointFont);
    GetWorldEngine().RemoveAnimation(&m_targetPoints);
    SceneReleaseFont(m_pCharmPointFont);
    GetWorldEngine().RemoveAnimation(&m_charmPoints);
    delete m_pTallyScreen;
    m_pTallyScreen = nullptr;
}

// Loads named animation data and adds it to the world engine, anchored, placed and at the given
// depth. It returns null, with an automation note, if the data is missing, and every caller above
// checks for that.
hv::TileAnimation* A2Scene::NewAnimation(char const* data, char const* anchor, hv::Vector2 at, int depth)
{
    hv::TileAnimData* d = GetAnimDataMap().GetAnimData(data);
    if (d == nullptr) {
        hv::AutomationPrintf("A2Scene: no \"%s\"; it is not shown", data);
        return nullptr;
    }
    hv::TileAnimation* a = new hv::TileAnimation(d);
    GetWorldEngine().AddAnimation(a);
    a->SetAnchor(hv::HashString(anchor));
    a->SetAnchorEnabled(true);
    a->SetPosition(at);
    a->SetDepth(hv::Fixed(depth));
    return a;
}

// Takes the pointer by reference so the member is nulled after the delete.
void A2Scene::DeleteAnimation(hv::TileAnimation*& anim)
{
    GetWorldEngine().RemoveAnimation(anim);
    delete anim;
    anim = nullptr;
}

// Each pop-up gets its own font, stored through the reference so the destructor can release it,
// and starts off screen at the shared text depth.
void A2Scene::InitPopUp(hv::TextSurface& surface, hv::Font*& font, hv::Vector3 clear, char const* text,
                        hv::TextProperties const& style)
{
    font = SceneFont();
    surface.Initialise(128, 64, 12);
    surface.m_Position = hv::Vector3(hv::Fixed(-99), hv::Fixed(-99), kSceneTextDepth);
    surface.SetClearAlpha(hv::Fixed(0));
    surface.SetClearColor(clear);
    GetWorldEngine().AddAnimation(&surface);
    surface.Clear();
    surface.DrawText(text, m_pScoreFont, hv::Fixed(0), hv::Fixed(0), style);
}

hv::Vector2 A2Scene::BackgroundPoint(char const* name) const
{
    return ScenePoint(m_pBackground, name);
}

hv::Vector2 A2Scene::BodyPoint(char const* name) const
{
    return ScenePoint(m_pBody, name);
}

// The arrow pool is set to notify on contact with the ground pool. Damping 1 is set for the whole
// physics engine.
void A2Scene::SetupPhysics()
{
    hv::CollisionPoolMap& pools = GetCollisionPoolMap();
    pools.AddDefinition("Arrow", 0xFF0000FFu, false);
    pools.AddDefinition("Ground", 0x0000FFFFu, false);
    pools.SetInteraction(hv::HashString("Arrow"), hv::HashString("Ground"), hv::InteractionType::eNotify);
    GetPhysicsEngine().SetDamping(hv::Fixed(1));
}

// Entering sends the round to setup. From there its own states drive everything else.
void A2Scene::Enter()
{
    hvfw::ActivityScene::Enter();
    m_questionManager.SetState(hvfw::QuestionManager::eSetup);
}

void A2Scene::Leave()
{
    hvfw::ActivityScene::Leave();
}

hv::Vector2 A2Scene::GetArrowPosition()
{
    return SceneXY(m_arrow.GetPosition());
}

uint32_t A2Scene::RoundState()
{
    return static_cast<uint32_t>(m_questionManager.GetState());
}

// Outside the box from 0 to 500 across and 0 to 292 down counts as a shot that left the field. The
// edges themselves count as inside.
bool A2Scene::OutOfArea()
{
    hv::Vector3 const p = m_arrow.GetPosition();
    return p.x > hv::Fixed(500) || p.x < hv::Fixed(0) || p.y > hv::Fixed(292) || p.y < hv::Fixed(0);
}

void A2Scene::PlayCopy(std::string const& name)
{
    A2PlayCopy(name, eEffectCategory);
}

// Nothing moves while paused, not even the sequencers or the clock, since FinishFrame comes after
// this return.
void A2Scene::Update(uint32_t dt)
{
    typedef hvfw::QuestionManager QM;
    if (IsPaused())
        return;
    GameActivityScene::Update(dt);
    m_questionManager.Update(dt);
    A2QuestionManager& round = m_questionManager;

    // A fired arrow steps the physics once per frame, whatever dt is, until it hits the target or
    // the ground.
    if (m_bFired && !m_arrow.m_bHitTarget && !m_arrow.m_bHitGround) {
        m_arrow.PrePhysics();
        GetPhysicsEngine().step(1);
        m_arrow.PostPhysics();
        // Only the short hint's demonstration shot flies untested.
        bool const demonstration = RoundState() == QM::ePlayHint && !round.m_bHTPHintPlaying && !round.m_bHTPInProgress;
        if (!demonstration) {
            CheckTarget();
            CheckForWisps();
            CheckForCharm();
        }
        // A flight out of the field during a real question is a wrong answer, taken once per shot
        // through m_bMissHandled. The early return skips this frame's sequencers and clock.
        if (OutOfArea() && RoundState() == QM::eWaitForAnswer && !round.m_bHTPInProgress && !m_bMissHandled) {
            PlayCopy(m_sfx.ArrowMiss);
            round.SetState(QM::eFeedbackWa);
            m_bMissHandled = true;
            return;
        }
    }

    // A target hit moves the round on only while it waits for an answer outside the how-to-play.
    // Scoring itself happens in the round's ProcessAnswer.
    if (m_arrow.m_bHitTarget && RoundState() == QM::eWaitForAnswer && !round.m_bHTPInProgress)
        round.SetState(QM::eProcessAnswer);
    bool reloadTest = false;
    if (m_arrow.m_bHitGround) {
        if (RoundState() == QM::eWaitForAnswer && !m_bMissHandled && !round.m_bHTPInProgress) {
            PlayCopy(m_sfx.ArrowGround);
            round.SetState(QM::eFeedbackWa);
            m_bMissHandled = true;
        }
        reloadTest = true;
    } else if (OutOfArea()) {
        reloadTest = true;
    }
    // In the instruction, hint and how-to-play states, a landed or lost arrow is reloaded rather
    // than scored.
    if (reloadTest && (RoundState() == QM::eInstruction || RoundState() == QM::ePlayHint || round.m_bHTPInProgress))
        SeqReload();
    FinishFrame(dt);
}

// The three scene sequencers advance in a fixed order, then the clock, then every charm. The charm
// timer is checked last against the updated clock.
void A2Scene::FinishFrame(uint32_t dt)
{
    m_effectSequencer.Update(dt);
    m_bowSequencer.Update(dt);
    m_armSequencer.Update(dt);
    m_timer.Update(dt);
    if (m_pCharm != nullptr)
        m_pCharm->Update(dt);
    for (A2Charm* wisp : m_pWisps)
        if (wisp != nullptr)
            wisp->Update(dt);
    TestCharmTimer();
}

// The latch makes each tenth second send the charm once. At 10000 ms s is 10, so the charm goes
// and the latch is set. Through 10999 ms nothing more happens. At 11000 ms s is 11, 11 % 10 is 1,
// and the latch clears ready for 20. Second 0 never sends.
void A2Scene::TestCharmTimer()
{
    uint32_t const s = m_timer.GetElapsedMs() / 1000;
    if (!m_bCharmTimerLatch && s != 0 && s % 10 == 0) {
        m_bCharmTimerLatch = true;
        SendCharm();
    }
    if (m_bCharmTimerLatch && s % 10 == 1)
        m_bCharmTimerLatch = false;
}

void A2Scene::Draw(hvfw::ActivityView& view)
{
    hvfw::ActivityScene::Draw(view);
    // The string is not drawn while the NIS or the outro is visible, or while m_bDrawString is
    // off.
    bool const nis = m_pNis != nullptr && m_pNis->m_bVisible;
    bool const outro = m_pOutro != nullptr && m_pOutro->m_bVisible;
    if (m_bDrawString && !nis && !outro)
        DrawString();
}

// Story mode shows no score. The 20-byte buffer holds any int in decimal.
void A2Scene::DrawScore(int score)
{
    if (m_bStoryMode)
        return;
    char text[20];
    std::snprintf(text, sizeof text, "%d", score);
    m_sScore = text;
    m_scoreText.Clear();
    m_scoreText.DrawText(m_sScore, m_pScoreFont, hv::Fixed(0), hv::Fixed(0), m_darkTextStyle);
}

// The count shows in every mode, as "x" and the number, for example "x3".
void A2Scene::DrawArrowCount(int arrows)
{
    char text[20];
    std::snprintf(text, sizeof text, "x%d", arrows);
    m_sArrowCount = text;
    m_arrowCountText.Clear();
    m_arrowCountText.DrawText(m_sArrowCount, m_pArrowCountFont, hv::Fixed(0), hv::Fixed(0), m_darkTextStyle);
}

void A2Scene::DrawTargetScore(int points)
{
    if (m_bStoryMode)
        return;
    // The points pop up 20 units above where the arrow stopped, keep their own depth, and are
    // taken down 300 ms later by the effect sequencer.
    hv::Vector3 const at = m_arrow.GetPosition();
    m_targetPoints.m_Position = hv::Vector3(at.x, at.y - hv::Fixed(20), m_targetPoints.m_Position.z);
    m_targetPoints.SetVisible(true);
    m_sTargetPoints = std::to_string(points);
    m_targetPoints.Clear();
    m_targetPoints.DrawText(m_sTargetPoints, m_pScoreFont, hv::Fixed(0), hv::Fixed(0), m_lightTextStyle);
    m_effectSequencer.AppendItem(new hvfw::WaitSeqItem(300));
    m_effectSequencer.AppendItem(
        new hvfw::ClassFuncSeqItem(&hvfw::ClassFunc<A2Scene, &A2Scene::RemoveTargetPoints>, this));
}

void A2Scene::StartTimer()
{
    // The paused flag stays as it is: a hint may have paused the clock already.
    if (m_timer.m_bRunning != 0)
        return;
    m_timer.m_bRunning = 1;
    m_timer.m_uElapsedMs = 0;
    m_timer.m_uTicks = 0;
}

void A2Scene::PauseTimer()
{
    m_timer.Pause();
}

void A2Scene::ResumeTimer()
{
    m_timer.Resume();
}

// Uses the same gates as PlayHint, so a press that PlayHint would refuse never locks the stylus or
// pauses the clock. A count of 255 wraps next to 0 and is refused. A fresh question takes any
// press. Otherwise, a press in the waiting, instruction or hint state is taken only at count 3,
// which past the earlier gate means while the pull is awaited.
void A2Scene::PressedHint()
{
    typedef hvfw::QuestionManager QM;
    A2QuestionManager& round = m_questionManager;
    if (round.m_bHintsLocked)
        return;
    // A press the round would not answer changes nothing: no lock, no pause, no state.
    uint8_t const next = static_cast<uint8_t>(round.m_uHintsPlayed + 1);
    if (!round.m_bWaitingOnHTPPullback && round.m_uHintsPlayed == 3)
        return;
    if (next < 1 || next > 4)
        return;
    uint32_t const state = RoundState();
    bool start = false;
    if (state == QM::eWaitForAnswer && !round.m_bHTPInProgress)
        start = true;
    else if ((state == QM::eWaitForAnswer || state == QM::eInstruction || state == QM::ePlayHint) &&
             round.m_uHintsPlayed == 3)
        start = true;
    if (!start)
        return;
    LockStylus(true);
    PauseTimer();
    round.SetState(QM::ePlayHint);
}

void A2Scene::PlayFactVo()
{
    // Hints lock at once. The stylus lock, the line and both unlocks wait their turn on the bow
    // sequencer.
    m_questionManager.m_bHintsLocked = true;
    std::string const clip = m_factVOs.GetNext();
    m_bowSequencer.AppendItem(new hvfw::ClassFuncSeqItemWithParam<bool>(
        &hvfw::ClassFuncWithParam<hvfw::ActivityScene, bool, &hvfw::ActivityScene::LockStylus>, this, true));
    m_bowSequencer.AppendItem(new hvfw::PlayStreamingSoundSeqItem(clip.c_str(), eVoiceCategory, 0, false, 100));
    m_bowSequencer.AppendItem(new hvfw::ClassFuncSeqItemWithParam<bool>(
        &hvfw::ClassFuncWithParam<hvfw::ActivityScene, bool, &hvfw::ActivityScene::LockStylus>, this, false));
    m_bowSequencer.AppendItem(new hvfw::ClassFuncSeqItemWithParam<bool>(
        &hvfw::ClassFuncWithParam<A2QuestionManager, bool, &A2QuestionManager::LockHints>, &m_questionManager,
        false));
}

void A2Scene::PlayTamsraLipFlap(std::string clip)
{
    char const* mouth = nullptr;
    for (A2Mouth const& m : kSceneMouths) {
        if (clip == m.clip) {
            mouth = m.sequence;
            break;
        }
    }
    // Without a body there is nothing to animate, and nothing is queued.
    if (m_pBody == nullptr)
        return;
    // Idle's loop is turned off first, so the mouth sequence can play through once and
    // WaitOnAnimSeqItem can see it end.
    m_bowSequencer.AppendItem(new hvfw::ClassFuncSeqItemWithParam<bool>(
        &hvfw::ClassFuncWithParam<hv::TileAnimation, bool, &hv::TileAnimation::SetLoop>, m_pBody, false));
    if (mouth == nullptr)
        return;
    m_bowSequencer.AppendItem(new hvfw::PlayAnimSequenceSeqItem(m_pBody, hv::HashString(mouth), 0, true));
    m_bowSequencer.AppendItem(new hvfw::PlayStreamingSoundSeqItem(clip.c_str(), eVoiceCategory, 0, false, 100));
    m_bowSequencer.AppendItem(new hvfw::WaitOnAnimSeqItem(m_pBody));
}

// Made only once per scene. It is opened through the window manager when there is one, otherwise
// directly. It is freed only by the destructor.
void A2Scene::ShowTallyScreen()
{
    if (m_pTallyScreen != nullptr)
        return;
    m_pTallyScreen = new A2TallyScreen(static_cast<uint32_t>(m_questionManager.GetPoints()), true);
    if (hv::WindowManager::sm_pInstance != nullptr)
        hv::WindowManager::sm_pInstance->OpenWindow(m_pTallyScreen, false);
    else
        m_pTallyScreen->Open();
}

bool A2Scene::TallyScreenIsClosed()
{
    // No tally yet also counts as closed, and so does a window state of 0.
    return m_pTallyScreen == nullptr || m_pTallyScreen->GetWindowState() == 0;
}

void A2Scene::PlayOutro()
{
    if (m_pOutro != nullptr)
        m_pOutro->SetVisible(true);
}

// The shell's factory for this activity, passing on whether this is the first visit.
NewScene BuildActivity2(SceneArgs const& args)
{
    NewScene built;
    built.m_pScene.reset(new A2Scene(args.m_bFirstVisit));
    return built;
}

} // namespace game
