#ifndef GAME_A1_A1SCENE_H
#define GAME_A1_A1SCENE_H

#include <cstdint>
#include <string>

#include "engine/core/FixedPoint.h"
#include "engine/core/RandomExhaustiveList.h"
#include "engine/core/StopWatch.h"
#include "engine/core/Vector2.h"
#include "engine/text/TextProperties.h"
#include "engine/text/TextSurface.h"
#include "framework/sequencer/Tweener.h"
#include "framework/sequencer/TweenerParam.h"
#include "src/common/activity/minigames/a1/A1Bear.h"
#include "src/common/activity/minigames/a1/A1Dialogue.h"
#include "src/common/activity/minigames/a1/A1QuestionManager.h"
#include "src/common/activity/minigames/a1/A1SceneOps.h"
#include "src/common/activity/minigames/a1/A1Sfx.h"
#include "src/common/activity/shared/GameActivityScene.h"

namespace hv {
class TileAnimation;
} // namespace hv

namespace hvfw {
class Button;
} // namespace hvfw

namespace game {

class A1Collectible;
class A1Ground;
class A1Obstacle;
class A1TallyScreen;

// The riding activity: the runner runs on the spot at the left while two background
// tiles scroll past at its speed; a tap anywhere makes it jump; a meter shows how much
// of the round has gone and, outside the story, the time and the score are shown. The
// question manager runs the round, seeing the scene only as A1SceneOps; the round ends
// when the round clock reaches the round time.
class A1Scene : public GameActivityScene, public A1SceneOps {
public:
    static constexpr uint32_t kTileWidth = 480;
    static constexpr uint32_t kTextBuffer = 20;
    static constexpr int kObstacleCount = 2;
    // Wisps in slots 0 to 2, charms in 3 to 5.
    static constexpr int kCollectibleCount = 6;
    static constexpr int kFirstCharm = 3;

    explicit A1Scene(bool firstVisit);
    ~A1Scene() override;

    void Update(uint32_t dt) override;
    void Enter() override;
    void Leave() override;
    void StylusDown(hv::Vector2 pos) override;
    void StylusUp(hv::Vector2 pos) override;
    void StylusHeld(hv::Vector2 pos) override;
    void PressedHint() override;
    // Pools "Bear", "Ground" and "Obstacle"; the frame steps the physics itself.
    void SetupPhysics() override;
    void PrePhysics() override;
    void PostPhysics() override;

    void StartRunning(bool fromStopped) override;
    void StopRunning() override;
    bool CheckBearIsOnGround() override;
    // After a stumble: the lost speed lengthens the round.
    void ResetSpeed();
    void BearStumbled();
    // A hint clears the field: both obstacles off, all pickups parked.
    void RemoveEverything() override;

    // Sending (what comes toward the runner) and collecting.
    bool CanSendNewObject();
    void PlaceObstacle();
    void SendLockedCollectable(hv::Fixed x);
    void SendLockedWisp(hv::Fixed x);
    void SendLockedCharm(hv::Fixed x);
    // Up to five pickups in an arch centred on x.
    void SendLockedPattern(hv::Fixed x);
    void CreateATrailOfBonuses();
    void SendCharm();
    void SendWisp();
    void RemoveObstacle();
    void RemoveCharm() override;
    void CheckForCollectable();
    bool IsBearInRangeOfObstacle();
    bool IsBearInRangeOfBonus();
    // The frame's send step: t and s are the round clock's ms and whole seconds.
    void SendStep(uint32_t t, uint32_t s);

    // The round clock (progress, round end) and the play clock (the time shown).
    void StartGameTimer() override { m_GameTimer.Start(); }
    void PauseGameTimer() override { m_GameTimer.Pause(); }
    void ResumeGameTimer() override { m_GameTimer.Resume(); }
    void StartPlayTimer() override { m_PlayTimer.Start(); }
    void PausePlayTimer() override { m_PlayTimer.Pause(); }
    void ResumePlayTimer() override { m_PlayTimer.Resume(); }
    uint32_t GetPlayTimeMs() const override { return m_PlayTimer.GetElapsedMs(); }

    void DrawTimer();
    void DrawScore(int score) override;
    void PlayStylusTap() override;
    void HideStylus() override;
    void ShowTallyScreen() override;
    bool TallyScreenIsClosed() override;

    bool IsHTPDone() override { return m_bHTPDone != 0; }
    void SwapHTPDone() override { m_bHTPDone = m_bHTPDone != 0 ? 0 : 1; }
    void SetUserCompletedJump() override { m_bUserCompletedJump = 1; }
    bool GetUserJumpOverObstacle() override { return m_bUserJumpOverObstacle != 0; }
    void SetUserCompletedJumpOverObstacle() override { m_bUserCompletedJumpOverObstacle = 1; }
    bool GetUserCollectBonus() override { return m_bUserCollectBonus != 0; }
    void ResetHTPFlags() override;
    void SetHintPlaying(bool b) override { m_bHintPlaying = b ? 1 : 0; }
    bool IsBearIdle() override { return m_Bear.m_bIdle != 0; }
    void SetBearLeaving(bool b) override { m_bBearLeaving = b ? 1 : 0; }
    void ReleaseJumpButton() override;

    // The distance the scenery moves in a frame of dt ms at speed pixels per second.
    static hv::Fixed ScrollDistance(hv::Fixed speed, uint32_t dt);
    // The meter's frame for s whole seconds of a round of the given length.
    static uint32_t MeterFrame(uint32_t seconds, hv::Fixed completionTime, uint32_t frames);
    // "%2d:%02d" of a play time.
    static void FormatTimer(uint32_t ms, char (&text)[kTextBuffer]);

    A1QuestionManager& GetQuestionManager() { return m_QuestionManager; }
    A1Bear& GetBear() override { return m_Bear; }
    GameActivityScene& GetActivityScene() override { return *this; }
    bool HasBearStumbled() const override { return m_bBearStumbled != 0; }
    void SetNewBestTime() override { m_bNewBestTime = 1; }
    hv::TileAnimation* GetBackground(int i) const { return m_pBackgrounds[i]; }
    hv::TileAnimation* GetHUD() const { return m_pHUD; }
    hv::TileAnimation* GetProgressMeter() const { return m_pProgressMeter; }
    hvfw::Button* GetJumpButton() const { return m_pJumpButton; }
    A1Ground* GetGround() const { return m_pGround; }
    A1TallyScreen* GetTallyScreen() const { return m_pTallyScreen; }
    hv::TextSurface& GetTimerText() { return m_TimerText; }
    hv::TextSurface& GetScoreText() { return m_ScoreText; }
    // What the texts show now; empty while never drawn.
    char const* GetTimerString() const { return m_acTimerText; }
    char const* GetScoreString() const { return m_acScoreText; }
    bool IsRoundEndQueued() const { return m_bRoundEndQueued != 0; }

private:
    // The tests' window on the state below.
    friend class A1SceneTestAccess;

    A1Dialogue m_Dialogue;
    A1Sfx m_Sfx;
    hv::RandomExhaustiveList<std::string> m_CollectLines;
    hv::RandomExhaustiveList<std::string> m_StumbleLines;
    hv::StopWatch m_GameTimer;
    hv::StopWatch m_PlayTimer;
    uint8_t m_bNewBestTime;
    A1QuestionManager m_QuestionManager;
    A1Bear m_Bear;
    A1Ground* m_pGround;
    A1Obstacle* m_pObstacles[kObstacleCount];
    A1Collectible* m_pCollectibles[kCollectibleCount];
    hv::TileAnimation* m_pBackgrounds[2];
    hv::TileAnimation* m_pHUD;
    hv::TileAnimation* m_pProgressMeter;
    hvfw::Button* m_pJumpButton;
    hv::TextProperties m_TextProperties;
    hv::TextSurface m_TimerText;
    hv::TextSurface m_ScoreText;
    uint8_t m_bObstacleActive;
    uint8_t m_bJumpExtended;
    uint8_t m_bStoryMode;
    uint8_t m_bAutoJump;
    uint8_t m_bBonusWithObstacle;
    uint8_t m_bBearLeaving;
    uint8_t m_bUserJumpOverObstacle;
    uint8_t m_bUserCollectBonus;
    uint8_t m_bUserCompletedJump;
    uint8_t m_bUserCompletedJumpOverObstacle;
    uint8_t m_bHTPObstacleHit;
    uint8_t m_bHTPDone;
    uint8_t m_bBearStumbled;
    uint8_t m_uTrailCount;
    uint8_t m_bTrailsAllowed;
    uint8_t m_bHintPlaying;
    uint8_t m_uCollectCount;
    uint8_t m_uStumbleCount;
    uint32_t m_uJumpPressTime;
    hv::Fixed m_rObjectGap;
    uint32_t m_uMinObstacleDistance;
    uint32_t m_uDistancePerSpeed;
    hv::Fixed m_rCompletionTime;
    hv::Fixed m_rDefaultSpeed;
    uint32_t m_uBonusXVariance;
    uint32_t m_uBonusOnObstacleChance;
    uint32_t m_uBonusPatternChance;
    hv::Fixed m_rJumpButtonAlpha;
    hvfw::Tweener m_Tweener;
    hvfw::TweenerParam m_JumpButtonFade;
    A1TallyScreen* m_pTallyScreen;

    void ReadSettings();
    void BuildBackgrounds();
    // The display, its offset on this screen, the jump button and the texts.
    void BuildHeadsUpDisplay();
    void PrepareText(hv::TextSurface& text, hv::Vector3 const& point, hv::Vector3 const& offset);
    void FillVoiceLists();
    void Scroll(hv::Fixed d);
    // The meter and the round's end; false when the frame ends there. s: whole seconds.
    bool UpdateRoundClock(uint32_t& t, uint32_t& s);
    void BuildField();
    void MoveObstacles(hv::Fixed d);
    void AutoJump();
    void SendInPlay(uint32_t s);
    void SendInDemonstration();
    void RecycleObstacles();
    bool ObstaclesPassed();
    void ObstacleBonus(hv::Fixed x);
    void PlaceOne(A1Obstacle* obstacle, hv::Fixed offset);
    void CollectRemark();
    hv::Fixed LookAhead();
    void PlayStumbleLine();

    hv::Font* m_pTimerFont;
    hv::Font* m_pScoreFont;
    // The round's end is asked of the question manager once.
    uint8_t m_bRoundEndQueued;
    char m_acTimerText[kTextBuffer];
    char m_acScoreText[kTextBuffer];
};

} // namespace game

#endif
