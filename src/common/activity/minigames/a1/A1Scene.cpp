/*
 * Builds and runs the riding scene. The constructor reads tuning settings, then builds two
 * scrolling background tiles, the HUD, jump button, text surfaces and progress meter, the voice
 * lists, collision pools, ground and field, and finally initialises the runner. Each Update
 * advances the jump-button fade (except during the demonstration), the question manager, runner
 * and timers. It scrolls by runner speed times dt and steps physics between PrePhysics and
 * PostPhysics. The round clock asks once for round completion. The manager's and runner's scripts
 * hold steps pointing into this scene, so the destructor empties both.
 */
#include "src/common/activity/minigames/a1/A1Scene.h"

#include <algorithm>
#include <cstdio>

#include "engine/animation/TileAnimData.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/core/Settings.h"
#include "engine/core/Vector3.h"
#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/physics/PhysicsEngine.h"
#include "engine/platform/Debug_pf.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "engine/text/FontManager.h"
#include "framework/ui/Button.h"
#include "src/common/activity/minigames/a1/A1Collectible.h"
#include "src/common/activity/minigames/a1/A1Ground.h"
#include "src/common/activity/minigames/a1/A1Obstacle.h"
#include "src/common/activity/minigames/a1/A1TallyScreen.h"
#include "src/common/activity/shell/Current.h"
#include "src/common/activity/shell/GameSceneManager.h"
#include "src/common/activity/shell/SceneCatalog.h"
#include "src/common/activity/shell/SoundCategory.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "src/common/activity/shell/save/GameSaveGame.h"

namespace game {

namespace {

constexpr uint32_t kRideIdle = hv::HashString("Idle");
constexpr uint32_t kRideProgressMeter = hv::HashString("ProgressMeter");
constexpr uint32_t kRideOrigin = hv::HashString("Origin");
constexpr uint32_t kRideBody = hv::HashString("Body");
constexpr uint32_t kRideTimer = hv::HashString("Timer");
constexpr uint32_t kRideScore = hv::HashString("Score");
constexpr uint32_t kRideBearPool = hv::HashString("Bear");
constexpr uint32_t kRideGroundPool = hv::HashString("Ground");
constexpr uint32_t kRideObstaclePool = hv::HashString("Obstacle");
// The question manager's demonstration state; the fade and the round clock are held while it is
// current.
constexpr uint32_t kRideDemonstration = hvfw::QuestionManager::eInstruction;
char const* const kRideCompletionTime = "Default Completion Time";
char const* const kRideRunningSpeed = "Default Running Speed";
char const* const kRideFont = "VUDevev";
constexpr uint32_t kRideFontSize = 12;
// Background tiles sit one tile width apart and are wrapped by this distance.
hv::Fixed const kRideWrap(static_cast<int32_t>(A1Scene::kTileWidth));
// The longest a round is made by the stumbles' make-up time.
hv::Fixed const kRideLongestRound(270);

uint32_t RideU32Setting(char const* name)
{
    // Any setting reads as 0 when no settings object exists.
    return hv::Settings::s_pSettings != nullptr ? hv::Settings::s_pSettings->GetU32Value(name) : 0;
}

// A round time or a speed of 0 would divide by nothing: at least 1 is used.
uint32_t RideAtLeastOne(char const* name, bool report)
{
    uint32_t const value = RideU32Setting(name);
    if (value != 0)
        return value;
    // The runner's constructor asks with report off, so the speed setting is reported only once,
    // by ReadSettings.
    if (report)
        hv::AutomationPrintf("A1Scene: setting \"%s\" is 0; 1 is used", name);
    return 1;
}

void RidePlayCopy(std::string const& name, uint32_t category)
{
    // Plays nothing when there is no sound manager.
    if (hv::SoundManager* sounds = hv::SoundManager::sm_pInstance) {
        hv::StreamingSound sound(name, true);
        sounds->Play(&sound, category, true);
    }
}

hv::Vector3 RidePointOf(hv::TileAnimation const* anim, uint32_t name)
{
    // A zero vector for a null animation, so HUD offsets then come out as 0.
    return anim != nullptr ? anim->GetPoint(name, -1, hv::TileAnimation::CurrentSequence) : hv::Vector3();
}

void RideDeleteFromEngine(hv::AnimationEngine& engine, hv::TileAnimation*& anim)
{
    // Removes the animation from the engine before deleting it, then nulls the caller's pointer so
    // a repeat call does nothing.
    if (anim == nullptr)
        return;
    engine.RemoveAnimation(anim);
    delete anim;
    anim = nullptr;
}

} // namespace

A1Scene::A1Scene(bool firstVisit)
    : GameActivityScene(firstVisit), m_bNewBestTime(0), m_QuestionManager(this),
      m_Bear(*GetContextPool(), GetAnimDataMap().GetAnimData("A1_Bear"), this, RideAtLeastOne(kRideRunningSpeed, false)),
      m_pGround(nullptr), m_pObstacles(), m_pCollectibles(), m_pBackgrounds(), m_pHUD(nullptr), m_pProgressMeter(nullptr), m_pJumpButton(nullptr),
      m_TextProperties(), m_bObstacleActive(0), m_bJumpExtended(0), m_bStoryMode(0), m_bAutoJump(0),
      m_bBonusWithObstacle(0), m_bBearLeaving(0), m_bUserJumpOverObstacle(0), m_bUserCollectBonus(0),
      m_bUserCompletedJump(0), m_bUserCompletedJumpOverObstacle(0), m_bHTPObstacleHit(1), m_bHTPDone(1),
      m_bBearStumbled(0), m_uTrailCount(0), m_bTrailsAllowed(1), m_bHintPlaying(0), m_uCollectCount(0),
      m_uStumbleCount(0), m_uJumpPressTime(0), m_rObjectGap(75), m_uMinObstacleDistance(0), m_uDistancePerSpeed(0),
      m_rCompletionTime(0), m_rDefaultSpeed(0), m_uBonusXVariance(0), m_uBonusOnObstacleChance(0),
      m_uBonusPatternChance(0), m_rJumpButtonAlpha(1), m_pTallyScreen(nullptr), m_pTimerFont(nullptr),
      m_pScoreFont(nullptr), m_bRoundEndQueued(0), m_acTimerText(), m_acScoreText()
{
    // Settings are read first, because the bonus adjustment and the runner's default speed below
    // use them.
    ReadSettings();
    GameSaveGame* save = GameSaveGame::s_pSaveGame;
    if (save != nullptr && save->GetData().IsSet(GameSaveData::kGoMomGo)) {
        // Unsigned on purpose: an on-top chance under 20 wraps and makes the bonus certain.
        m_uBonusPatternChance += 20u;
        m_uBonusOnObstacleChance -= 20u;
    }
    // Only the integer part of the default speed reaches the runner.
    m_Bear.m_rBearDefaultSpeed = hv::Fixed(m_rDefaultSpeed.ToInt());
    GameSceneManager* scenes = Current::Scenes();
    // Story mode suppresses the timer and score text.
    m_bStoryMode = scenes != nullptr && scenes->GetGameMode() == GameSceneManager::eStoryMode ? 1 : 0;

    BuildBackgrounds();
    if (hv::TileAnimation* stylus = GetStylusAnimation())
        stylus->SetDepth(hv::Fixed(450));
    // Reset before BuildHeadsUpDisplay, where it is the button's starting alpha and the fade's
    // property.
    m_rJumpButtonAlpha = hv::Fixed(1);
    BuildHeadsUpDisplay();
    FillVoiceLists();
    SetupPhysics();
    m_pGround = new A1Ground(*GetContextPool());
    BuildField();
    m_Bear.Init();
}

A1Scene::~A1Scene()
{
    hv::AnimationEngine& world = GetWorldEngine();
    // Engine-owned animations are removed and deleted; obstacles, ground and collectibles are
    // plain deletes; the text surfaces are members and are only removed.
    RideDeleteFromEngine(world, m_pBackgrounds[0]);
    RideDeleteFromEngine(world, m_pBackgrounds[1]);
    RideDeleteFromEngine(world, m_pHUD);
    RideDeleteFromEngine(world, m_pProgressMeter);
    for (A1Obstacle*& o : m_pObstacles) {
        delete o;
        o = nullptr;
    }
    delete m_pGround;
    m_pGround = nullptr;
    for (A1Collectible*& c : m_pCollectibles) {
        delete c;
        c = nullptr;
    }
    hv::FontManager* fonts = hv::FontManager::sm_pInstance;
    // A font is released only when both it and the font manager exist.
    if (m_pTimerFont != nullptr && fonts != nullptr)
        fonts->ReleaseFont(m_pTimerFont);
    world.RemoveAnimation(&m_TimerText);
    if (m_pScoreFont != nullptr && fonts != nullptr)
        fonts->ReleaseFont(m_pScoreFont);
    world.RemoveAnimation(&m_ScoreText);
    delete m_pTallyScreen;
    m_pTallyScreen = nullptr;
    delete m_pJumpButton;
    m_pJumpButton = nullptr;
    // Scripts hold steps that point at the runner and at this scene.
    m_QuestionManager.GetSequencer().Empty();
    m_Bear.GetSequencer().Empty();
}

void A1Scene::ReadSettings()
{
    // Missing distance and bonus settings read as 0; only completion time and speed are forced to
    // at least 1.
    m_uMinObstacleDistance = RideU32Setting("Minimum Distance Between Obstacles");
    m_uDistancePerSpeed = RideU32Setting("How Much Distance Increases Depending on Speed");
    m_rCompletionTime = hv::Fixed(static_cast<int32_t>(RideAtLeastOne(kRideCompletionTime, true)));
    m_rDefaultSpeed = hv::Fixed(static_cast<int32_t>(RideAtLeastOne(kRideRunningSpeed, true)));
    m_bAutoJump = hv::Settings::s_pSettings != nullptr && hv::Settings::s_pSettings->GetBoolValue("Auto Jump") ? 1 : 0;
    m_uBonusXVariance = RideU32Setting("X Variance of Fixed Bonuses Above Obstacles");
    m_uBonusOnObstacleChance = RideU32Setting("Bonus On Top of Obstacle Chance is x %");
    m_uBonusPatternChance = RideU32Setting("Bonus Pattern Chace(acctual % is (1-above)*this)");
}

void A1Scene::BuildBackgrounds()
{
    hv::TileAnimData* data = GetAnimDataMap().GetAnimData("A1_Background");
    // Two tiles, at x 0 and one tile width, depth 900, holding Idle frames 1 and 2.
    for (int i = 0; i < 2; ++i) {
        hv::TileAnimation* tile = new hv::TileAnimation(data);
        GetWorldEngine().AddAnimation(tile);
        tile->SetPosition(hv::Vector3(hv::Fixed(i * static_cast<int32_t>(kTileWidth)), hv::Fixed(0), hv::Fixed(900)));
        tile->Hold(kRideIdle, i + 1, false, false);
        m_pBackgrounds[i] = tile;
    }
}

void A1Scene::BuildHeadsUpDisplay()
{
    hv::AnimationEngine& world = GetWorldEngine();
    hv::TileAnimData* buttonData = GetAnimDataMap().GetAnimData("A1_JumpButton");
    // The body layer depth is set on the shared data before the button is made from it.
    if (buttonData != nullptr)
        buttonData->SetLayerDepth(kRideBody, hv::Fixed(500));

    hv::TileAnimData* hudData = GetAnimDataMap().GetAnimData("A1_HUD");
    m_pHUD = new hv::TileAnimation(hudData);
    world.AddAnimation(m_pHUD);
    m_pHUD->SetDepth(hv::Fixed(500));
    m_pHUD->Hold(kRideIdle, 0, m_pHUD->GetHFlip(), m_pHUD->GetVFlip());

    hv::Screen const* screen = hv::ScreenManager::Get();
    // A 480×272 screen selects the Moxa points, any other size the Quillet points.
    bool const tablet = screen != nullptr && screen->GetWidth() == 480 && screen->GetHeight() == 272;
    uint32_t const hudPoint = hv::HashString(tablet ? "HudMoxa" : "HudQuillet");
    uint32_t const jumpPoint = hv::HashString(tablet ? "JumpMoxa" : "JumpQuillet");
    // The chosen HUD point minus Origin; the HUD, meter and both texts are shifted by it.
    hv::Vector3 const offset = RidePointOf(m_pHUD, hudPoint) - RidePointOf(m_pHUD, kRideOrigin);
    hv::Vector3 const jump = RidePointOf(m_pHUD, jumpPoint);

    m_pJumpButton = new hvfw::Button(buttonData, world, hv::Vector3(jump.x, jump.y, hv::Fixed(0)));
    m_pJumpButton->Enable();
    if (hv::TileAnimation* anim = m_pJumpButton->GetAnimation())
        anim->SetAlpha(m_rJumpButtonAlpha);

    // Fully there for 5 s, then gone over 5 s; frozen while the demonstration runs.
    m_JumpButtonFade.AddProperty(&m_rJumpButtonAlpha, hv::Fixed(0));
    m_JumpButtonFade.m_rDuration = hv::Fixed(5000);
    m_JumpButtonFade.m_uFamily = hvfw::Tweener::kLinear;
    m_JumpButtonFade.m_uEase = hvfw::Tweener::kEaseOut;
    m_JumpButtonFade.m_rDelay = hv::Fixed(5000);
    m_JumpButtonFade.m_bTimeBased = true;
    m_JumpButtonFade.m_iRepeatCount = -1;
    m_JumpButtonFade.m_iSecondCount = -1;
    m_Tweener.addTween(m_JumpButtonFade);

    // In story mode the text surfaces are never prepared or added to the engine.
    if (m_bStoryMode == 0) {
        PrepareText(m_TimerText, RidePointOf(m_pHUD, kRideTimer), offset);
        PrepareText(m_ScoreText, RidePointOf(m_pHUD, kRideScore), offset);
    }
    m_pHUD->SetPosition(m_pHUD->GetPosition() + offset);

    m_pProgressMeter = new hv::TileAnimation(hudData);
    world.AddAnimation(m_pProgressMeter);
    m_pProgressMeter->SetPosition(m_pProgressMeter->GetPosition() + offset);
    m_pProgressMeter->SetDepth(hv::Fixed(500));
    m_pProgressMeter->Hold(kRideProgressMeter, 0, m_pProgressMeter->GetHFlip(), m_pProgressMeter->GetVFlip());

    if (hv::FontManager* fonts = hv::FontManager::sm_pInstance) {
        // Both fonts have the same name and size and are released one by one in the destructor.
        m_pTimerFont = fonts->GetFont(kRideFont, kRideFontSize);
        m_pScoreFont = fonts->GetFont(kRideFont, kRideFontSize);
    }
    m_TextProperties.m_Color = hv::Vector3();
    m_TextProperties.m_Alpha = hv::Fixed(1);
    m_TextProperties.m_ShadowColor = hv::Vector3(hv::Fixed(1), hv::Fixed(1), hv::Fixed(1));
    m_TextProperties.m_ShadowAlpha = hv::Fixed(0.75);
    m_TextProperties.m_HAlign = hv::TextProperties::eHCentre;
    m_TextProperties.m_VAlign = hv::TextProperties::eVCentre;
    m_TextProperties.m_ShadowOffsetX = 1;
    m_TextProperties.m_ShadowOffsetY = 1;
    m_TextProperties.m_uUnused = 0;
    m_TextProperties.m_bShadow = 1;
}

void A1Scene::PrepareText(hv::TextSurface& text, hv::Vector3 const& point, hv::Vector3 const& offset)
{
    text.Initialise(128, 64, 12);
    // The HUD point plus offset is floored to whole units, at depth 5.
    text.m_Position = hv::Vector3((point.x + offset.x).Floor(), (point.y + offset.y).Floor(), hv::Fixed(5));
    text.SetClearAlpha(hv::Fixed(0));
    text.SetClearColor(hv::Vector3());
    GetWorldEngine().AddAnimation(&text);
}

void A1Scene::FillVoiceLists()
{
    // kLinesPerList consecutive lines from each dialogue range fill the two lists, which are then
    // reset and shuffled.
    for (uint32_t i = 0; i < A1Dialogue::kLinesPerList; ++i)
        m_CollectLines.Add(m_Dialogue[A1Dialogue::kFirstCollectLine + i]);
    for (uint32_t i = 0; i < A1Dialogue::kLinesPerList; ++i)
        m_StumbleLines.Add(m_Dialogue[A1Dialogue::kFirstStumbleLine + i]);
    m_CollectLines.Reset();
    m_CollectLines.Shuffle();
    m_StumbleLines.Reset();
    m_StumbleLines.Shuffle();
}

void A1Scene::SetupPhysics()
{
    hv::CollisionPoolMap& pools = GetCollisionPoolMap();
    pools.AddDefinition("Bear", 0x00FF00FFu, false);
    pools.AddDefinition("Ground", 0xFF0000FFu, false);
    pools.AddDefinition("Obstacle", 0x0000FFFFu, false);
    // Contacts are only reported: the runner's jumps come from its animation.
    pools.SetInteraction(kRideBearPool, kRideObstaclePool, hv::InteractionType::eNotify);
    pools.SetInteraction(kRideBearPool, kRideGroundPool, hv::InteractionType::eNotify);
    GetPhysicsEngine().SetDamping(hv::Fixed(1));
}

void A1Scene::PrePhysics()
{
    // Order is runner, ground, then each non-null obstacle; PostPhysics keeps the same order.
    m_Bear.PrePhysics();
    if (m_pGround != nullptr)
        m_pGround->PrePhysics();
    for (A1Obstacle* o : m_pObstacles)
        if (o != nullptr)
            o->PrePhysics();
}

void A1Scene::PostPhysics()
{
    m_Bear.PostPhysics();
    if (m_pGround != nullptr)
        m_pGround->PostPhysics();
    for (A1Obstacle* o : m_pObstacles)
        if (o != nullptr)
            o->PostPhysics();
}

void A1Scene::Enter()
{
    GameActivityScene::Enter();
    // Enter starts the manager at eSetup directly, which then runs Setup.
    m_QuestionManager.SetState(hvfw::QuestionManager::eSetup);
}

void A1Scene::Leave()
{
    GameActivityScene::Leave();
}

hv::Fixed A1Scene::ScrollDistance(hv::Fixed speed, uint32_t dt)
{
    // Converts dt from milliseconds to seconds as a raw fixed value with 16 fractional bits. For
    // example, dt 16 gives (16<<16)/1000 = 1048 raw, about 0.016 s, so speed 100 scrolls about
    // 1.6.
    hv::Fixed const seconds = hv::Fixed::FromRaw(static_cast<int32_t>((static_cast<int64_t>(dt) << 16) / 1000));
    return speed * seconds;
}

uint32_t A1Scene::MeterFrame(uint32_t seconds, hv::Fixed completionTime, uint32_t frames)
{
    // A meter with no frames stays at 0; a completion time of 0 or less gives ratio 1, which is
    // the last frame.
    if (frames == 0)
        return 0;
    int64_t const one = int64_t(1) << 16;
    int64_t ratio = one;
    if (completionTime.GetRaw() > 0)
        ratio = std::min<int64_t>((static_cast<int64_t>(seconds) << 32) / completionTime.GetRaw(), one);
    // Elapsed over completion time, in 16.16 and capped at 1, scales the last frame index. For
    // example, 30 s of 120 gives 16384 (0.25); with 41 frames that gives (40<<16)*16384>>32 =
    // frame 10.
    return static_cast<uint32_t>(((static_cast<int64_t>(frames - 1) << 16) * ratio) >> 32);
}

void A1Scene::Update(uint32_t dt)
{
    // A paused scene does no work at all, including the timers and physics.
    if (IsPaused())
        return;
    if (m_QuestionManager.GetState() != kRideDemonstration)
        m_Tweener.Update(dt);
    if (m_pJumpButton != nullptr && m_pJumpButton->GetAnimation() != nullptr)
        m_pJumpButton->GetAnimation()->SetAlpha(m_rJumpButtonAlpha);
    GameActivityScene::Update(dt);
    m_QuestionManager.Update(dt);
    m_Bear.Update(dt);
    m_GameTimer.Update(dt);
    m_PlayTimer.Update(dt);
    // One distance per frame drives the scenery, the obstacles and, below, the collectibles.
    hv::Fixed const d = ScrollDistance(m_Bear.m_rSpeed, dt);
    Scroll(d);
    MoveObstacles(d);
    PrePhysics();
    GetPhysicsEngine().step(1);
    PostPhysics();
    AutoJump();
    DrawTimer();
    uint32_t t = 0;
    uint32_t s = 0;
    // When it returns false, which happens when the runner is leaving outside the demonstration,
    // collectibles and SendStep are skipped.
    if (!UpdateRoundClock(t, s))
        return;
    if (m_bBearLeaving == 0) {
        for (A1Collectible* c : m_pCollectibles) {
            if (c == nullptr)
                continue;
            c->Update(dt);
            // Queued collectibles do not get the scroll speed.
            if (c->GetState() != A1Collectible::State::Queue)
                c->SetSpeed(d);
        }
        CheckForCollectable();
    }
    SendStep(t, s);
}

bool A1Scene::UpdateRoundClock(uint32_t& t, uint32_t& s)
{
    t = 0;
    s = 0;
    // During the demonstration t and s stay 0 and the meter is not moved.
    if (m_QuestionManager.GetState() != kRideDemonstration) {
        if (m_bBearLeaving != 0)
            return false;
        t = m_GameTimer.m_uElapsedMs;
        s = t / 1000;
        if (m_pProgressMeter != nullptr)
            m_pProgressMeter->Hold(kRideProgressMeter,
                                   static_cast<int32_t>(MeterFrame(s, m_rCompletionTime,
                                                                   m_pProgressMeter->GetTotalFrames())),
                                   false, false);
    }
    // Leaving during the demonstration returns true without the completion test.
    if (m_bBearLeaving != 0)
        return true;
    // Whole seconds are compared with the integer part of the completion time. With 60, 59999 ms
    // gives 59 (not yet) and 60000 ms ends the round.
    if (s >= static_cast<uint32_t>(m_rCompletionTime.ToInt())) {
        if (m_pProgressMeter != nullptr) {
            uint32_t const frames = m_pProgressMeter->GetTotalFrames();
            // The meter is pinned to its last frame, or frame 0 when it has no frames.
            m_pProgressMeter->Hold(kRideProgressMeter, frames > 0 ? static_cast<int32_t>(frames - 1) : 0, false, false);
        }
        LockStylus(true);
        // The test stays true until the runner rides off: the end is asked for once.
        if (m_bRoundEndQueued == 0) {
            m_bRoundEndQueued = 1;
            m_QuestionManager.SeqState(hvfw::QuestionManager::eRoundComplete);
        }
    }
    return true;
}

void A1Scene::Scroll(hv::Fixed d)
{
    hv::TileAnimation* a = m_pBackgrounds[0];
    hv::TileAnimation* b = m_pBackgrounds[1];
    if (a == nullptr || b == nullptr)
        return;
    // While the runner leaves, the scenery stops moving but is still wrapped.
    if (m_bBearLeaving == 0) {
        a->SetPosition(a->GetPosition() - hv::Vector3(d, hv::Fixed(0), hv::Fixed(0)));
        b->SetPosition(b->GetPosition() - hv::Vector3(d, hv::Fixed(0), hv::Fixed(0)));
    }
    auto setX = [](hv::TileAnimation* tile, hv::Fixed x) {
        hv::Vector3 p = tile->GetPosition();
        p.x = x;
        tile->SetPosition(p);
    };
    // A tile that has moved a full width left is placed one width to the right of the other. With
    // width W, a at -W and b at 0, a moves to W.
    if (a->GetPosition().x <= -kRideWrap)
        setX(a, b->GetPosition().x + kRideWrap);
    if (b->GetPosition().x <= -kRideWrap)
        setX(b, a->GetPosition().x + kRideWrap);
    // A stumble can wind the speed below 0: the scenery then runs backwards.
    if (m_Bear.m_eState == A1Bear::eStumble) {
        // The reverse wrap also subtracts this frame's d.
        if (a->GetPosition().x >= kRideWrap)
            setX(a, b->GetPosition().x - kRideWrap - d);
        if (b->GetPosition().x >= kRideWrap)
            setX(b, a->GetPosition().x - kRideWrap - d);
    }
}

void A1Scene::StartRunning(bool fromStopped)
{
    m_Bear.StartRunning(fromStopped);
}

void A1Scene::StopRunning()
{
    // Stopping writes the runner's fields directly: speed 0, not started, cannot jump.
    m_Bear.m_rSpeed = hv::Fixed(0);
    m_Bear.m_bHasStartedRunning = 0;
    m_Bear.m_bCanJump = 0;
}

bool A1Scene::CheckBearIsOnGround()
{
    return m_Bear.m_bOnGround != 0;
}

void A1Scene::ResetSpeed()
{
    hv::Fixed const f = m_Bear.m_rSpeedFactor;
    uint32_t const t = m_GameTimer.m_uElapsedMs;
    // A factor of exactly 1 adds 3 s. Otherwise, the whole seconds left times (factor − 1) are
    // added. For example, 60 s, 20000 ms elapsed and factor 1.5 give 40 × 0.5 = +20, making 80.
    if (f == hv::Fixed(1)) {
        m_rCompletionTime += hv::Fixed(3);
    } else {
        int32_t const remaining = m_rCompletionTime.ToInt() - static_cast<int32_t>(t / 1000);
        m_rCompletionTime += hv::Fixed(remaining) * (f - hv::Fixed(1));
    }
    // Capped at 270 however many stumbles occur; the runner's frame rate then returns to the
    // default.
    m_rCompletionTime = std::min(m_rCompletionTime, kRideLongestRound);
    if (hv::TileAnimation* anim = m_Bear.Anim())
        anim->SetFramesPerSecond(hv::TileAnimation::GetDefaultFramesPerSecond());
}

void A1Scene::BearStumbled()
{
    // Marks the round as not stumble-free and plays the impact effect.
    m_bBearStumbled = 1;
    RidePlayCopy(m_Sfx.m_sImpactRide, eEffectCategory);
    m_uStumbleCount = static_cast<uint8_t>(m_uStumbleCount + 1);
    // A line plays on stumbles 1, 4, 7, 10, 13 and 16. After the 16th, the count returns to 0 and
    // the list is reshuffled, so the byte never wraps.
    if (m_uStumbleCount % 3 == 1)
        PlayStumbleLine();
    if (m_uStumbleCount > 15) {
        m_uStumbleCount = 0;
        m_StumbleLines.Shuffle();
    }
}

void A1Scene::PlayStumbleLine()
{
    // An empty list stays silent instead of asking for a line.
    if (m_StumbleLines.GetCount() == 0)
        return;
    RidePlayCopy(m_StumbleLines.GetNext(), eVoiceCategory);
}

NewScene BuildActivity1(SceneArgs const& args)
{
    NewScene built;
    // The scene factory passes the first-visit flag through and returns the new scene in the
    // NewScene result.
    built.m_pScene.reset(new A1Scene(args.m_bFirstVisit));
    return built;
}

} // namespace game
