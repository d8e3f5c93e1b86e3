/*
 * Declares the archery scene, which turns stylus presses on the bow into shots and feeds each shot
 * to its question manager. StylusDown, StylusHeld and StylusUp lead through Ready, Aim and Fire,
 * and Reload or UnReady then puts the heroine back in her loaded pose. Timed pose changes are
 * queued on three sequencers rather than done at once. The tutorial input gates set while aiming
 * and firing are read back by the question manager's scripts through the getters below.
 */
#ifndef GAME_A2_A2SCENE_H
#define GAME_A2_A2SCENE_H

#include <cstdint>
#include <string>

#include "engine/core/FixedPoint.h"
#include "engine/core/RandomExhaustiveList.h"
#include "engine/core/StopWatch.h"
#include "engine/core/Vector2.h"
#include "engine/sound/StreamingSound.h"
#include "engine/text/TextProperties.h"
#include "engine/text/TextSurface.h"
#include "framework/sequencer/Sequencer.h"
#include "src/common/activity/minigames/a2/A2Arrow.h"
#include "src/common/activity/minigames/a2/A2Charm.h"
#include "src/common/activity/minigames/a2/A2Dialogue.h"
#include "src/common/activity/minigames/a2/A2QuestionManager.h"
#include "src/common/activity/minigames/a2/A2SceneOps.h"
#include "src/common/activity/minigames/a2/A2Sfx.h"
#include "src/common/activity/minigames/a2/A2Target.h"
#include "src/common/activity/shared/GameActivityScene.h"

namespace hv {
class Font;
class TileAnimation;
} // namespace hv

namespace game {

class A2Ground;
class A2TallyScreen;

// One raw unit: below it two lines count as parallel.
extern hv::Fixed const epsilon;

// The archery activity (scene 17): the heroine draws her bow to the stylus and shoots at
// a target that changes place and height, with wisps on an arc before it and a charm
// rising every ten seconds. Each arrow is one answer of the round its question manager
// runs, which sees the scene only as A2SceneOps. The scene keeps the only physics world
// of the activities and steps it itself, only while an arrow flies.
class A2Scene : public GameActivityScene, public A2SceneOps {
public:
    // Length of m_pWisps, m_wispPoints and m_pWispPointFonts; GetWisp and GetWispPoints index
    // these with k and do not check it against this bound.
    static constexpr int kWisps = 5;

    explicit A2Scene(bool firstVisit);
    ~A2Scene() override;

    void Update(uint32_t dt) override;
    void Enter() override;
    void Leave() override;
    void Draw(hvfw::ActivityView& view) override;
    void StylusDown(hv::Vector2 point) override;
    void StylusUp(hv::Vector2 point) override;
    void StylusHeld(hv::Vector2 point) override;
    void PressedHint() override;
    void SetupPhysics() override;

    hv::Vector2 GetArrowPosition();

    // Drawing, display, timer and voice.
    void DrawString();
    void DrawScore(int score) override;
    void DrawArrowCount(int arrows) override;
    void DrawTargetScore(int points) override;
    void StartTimer() override;
    void PauseTimer();
    void ResumeTimer() override;
    void PlayFactVo() override;
    void PlayTamsraLipFlap(std::string clip) override;
    void ShowTallyScreen() override;
    bool TallyScreenIsClosed() override;
    void PlayOutro() override;

    // The bow.
    void Ready(hv::Vector2 point) override;
    // With forced false, a playing stylus tutorial of the question manager keeps the arrow, bow
    // and string where they are; forced true moves them anyway.
    void Aim(hv::Vector2 point, bool forced) override;
    void Fire(hv::Vector2 point) override;
    void Rest();
    void UnReady() override;
    void ResetArrow() override;
    // With scripted true and both body and cloak animations present, the return to the loaded pose
    // is queued as timed steps; otherwise the arrow is put back at once.
    void Reload(bool scripted) override;
    // Queues one scripted Reload on the bow sequencer; while m_bSequencedReload is set a second
    // call adds nothing, and Reload itself queues the step that clears it.
    void SeqReload();
    void SwitchBows(bool reloading);
    void RotateBow(hv::Fixed degrees);
    void RotateRightArm(hv::Fixed degrees);
    void StopSFX() override;

    // The shots.
    void CheckTarget();
    void CheckForWisps();
    void CheckForCharm();
    int GetHitRing() override;
    void RelocateTarget() override;
    void SetupWisps() override;
    void SendCharm() override;
    void RemoveTargetPoints();
    void RemoveWispPoints(uint8_t wisp);
    void RemoveCharmPoints();

    // What the question manager's scripts ask of the scene.
    void LockStylusTilt(bool b) override { m_bLockStylusTilt = b; }
    bool GetUserInputPull() override { return m_bUserInputPull; }
    bool GetUserInputAim() override { return m_bUserInputAim; }
    bool GetUserInputFire() override { return m_bUserInputFire; }
    void ReadyToFire(bool b) override { m_bReadyToFire = b; }
    // ResetPullGate clears the pull gate and both aim-direction flags but keeps the aim and fire
    // gates; ResetHTPGates clears all five flags.
    void ResetPullGate() override;
    void ResetHTPGates() override;
    void SetSequencedReload(bool b) { m_bSequencedReload = b; }
    bool GetSequencedReload() { return m_bSequencedReload; }

    A2QuestionManager& GetQuestionManager() { return m_questionManager; }
    GameActivityScene& GetActivityScene() override { return *this; }
    A2Arrow& GetArrow() override { return m_arrow; }
    A2Target& GetTarget() { return m_target; }
    A2Charm* GetCharm() const override { return m_pCharm; }
    hv::TileAnimation* GetSparkle() const override { return m_pSparkle; }
    hv::Fixed GetStylusOffset() const override { return m_rStylusOffset; }
    int GetShotWispPoints() const override { return m_nShotWispPoints; }
    void CountTargetHit() override { ++m_nTargetHits; }
    void CountBullseye() override { ++m_nBullseyes; }
    int GetTargetHits() const override { return m_nTargetHits; }
    int GetBullseyes() const override { return m_nBullseyes; }
    A2Charm* GetWisp(int k) const { return m_pWisps[k]; }
    A2TallyScreen* GetTallyScreen() const { return m_pTallyScreen; }
    hv::TextSurface& GetScoreText() { return m_scoreText; }
    hv::TextSurface& GetArrowCountText() { return m_arrowCountText; }
    hv::TextSurface& GetTargetPoints() { return m_targetPoints; }
    hv::TextSurface& GetWispPoints(int k) { return m_wispPoints[k]; }
    hv::TextSurface& GetCharmPoints() { return m_charmPoints; }
    hv::StopWatch& GetTimer() { return m_timer; }
    hvfw::Sequencer& GetEffectSequencer() { return m_effectSequencer; }
    hvfw::Sequencer& GetBowSequencer() { return m_bowSequencer; }
    hvfw::Sequencer& GetArmSequencer() { return m_armSequencer; }
    // The text last laid out on a surface of the display.
    std::string const& GetScoreString() const { return m_sScore; }
    std::string const& GetArrowCountString() const { return m_sArrowCount; }
    std::string const& GetTargetPointsString() const { return m_sTargetPoints; }
    // Where a point series of the backdrop lies now.
    hv::Vector2 BackgroundPoint(char const* name) const;
    hv::Vector2 BodyPoint(char const* name) const override;

private:
    // The tests' window on the state below.
    friend class A2SceneTestAccess;

    A2Dialogue m_dialogue;
    A2Sfx m_sfx;
    A2TallyScreen* m_pTallyScreen;
    hv::StopWatch m_timer;
    A2QuestionManager m_questionManager;
    A2Arrow m_arrow;
    A2Target m_target;
    A2Ground* m_pGround;
    A2Charm* m_pCharm;
    A2Charm* m_pWisps[kWisps];
    hv::RandomExhaustiveList<std::string> m_targetPositions;
    hv::RandomExhaustiveList<uint32_t> m_targetHeights;
    hv::RandomExhaustiveList<std::string> m_factVOs;
    // Fire, Rest and Reload queue bow and arm steps on two separate sequencers, so the bow and the
    // right arm move through their steps side by side.
    hvfw::Sequencer m_effectSequencer;
    hvfw::Sequencer m_bowSequencer;
    hvfw::Sequencer m_armSequencer;
    hv::TileAnimation* m_pBackground;
    hv::TileAnimation* m_pHud;
    hv::TileAnimation* m_pForceMeter;
    hv::TileAnimation* m_pBody;
    hv::TileAnimation* m_pCloak;
    hv::TileAnimation* m_pLeftArm;
    hv::TileAnimation* m_pUpperArm;
    hv::TileAnimation* m_pLowerArm;
    hv::TileAnimation* m_pBow;
    hv::TileAnimation* m_pSparkle;
    hv::TileAnimation* m_pOutro;
    hv::TileAnimation* m_pNis;
    hv::TextProperties m_darkTextStyle;
    hv::TextProperties m_lightTextStyle;
    hv::TextProperties m_redTextStyle;
    hv::TextSurface m_scoreText;
    hv::Font* m_pScoreFont;
    hv::TextSurface m_arrowCountText;
    hv::Font* m_pArrowCountFont;
    hv::TextSurface m_wispPoints[kWisps];
    hv::Font* m_pWispPointFonts[kWisps];
    hv::TextSurface m_targetPoints;
    hv::Font* m_pTargetPointFont;
    hv::TextSurface m_charmPoints;
    hv::Font* m_pCharmPointFont;
    hv::Vector2 m_vScreenCentre;
    hv::Vector2 m_vBodyPosition;
    // Stylus point, already shifted by m_rStylusOffset, where the draw began; Aim treats points at
    // or right of its x as no draw and measures the up and down aim flags from its y.
    hv::Vector2 m_vReadyPosition;
    // Ends and middle of the bowstring as last taken from the bow, or with the middle on the drawn
    // arrow while aiming.
    hv::Vector2 m_vStringTop;
    hv::Vector2 m_vStringMiddle;
    hv::Vector2 m_vStringBottom;
    bool m_bStoryMode;
    // Set by Ready and cleared on every stylus release; stylus holds aim only while it is set.
    bool m_bReady;
    // Set when an arrow leaves the bow and cleared by Reload; while set, a stylus press does
    // nothing beyond the base class's handling.
    bool m_bFired;
    bool m_bMissHandled;
    bool m_bCharmTimerLatch;
    bool m_bLockStylusTilt;
    // Tutorial gates read by the question manager for pull, aim and fire; Aim and Fire set them
    // and ResetPullGate and ResetHTPGates clear them.
    bool m_bUserInputPull;
    bool m_bUserInputAim;
    // Each becomes set once the stylus has gone more than 15 from the ready y in its direction;
    // both together set the aim gate.
    bool m_bAimedUp;
    bool m_bAimedDown;
    bool m_bUserInputFire;
    // Set by the question manager's scripts; while set, Fire releases the arrow in the instruction
    // and hint states or while m_bHTPInProgress holds, even when the shot is not counted as an
    // answer.
    bool m_bReadyToFire;
    int m_nShotWispPoints;
    int m_nTargetHits;
    int m_nBullseyes;
    bool m_bDrawString;
    // Subtracted from the stylus x in the press, hold and release handlers before any bow logic
    // sees the point.
    hv::Fixed m_rStylusOffset;
    bool m_bSequencedReload;
    bool m_bWispSoundPlayed;
    hv::StreamingSound m_charmCollectSfx;
    hv::StreamingSound m_flyingCharmSfx;

    hv::TileAnimation* NewAnimation(char const* data, char const* anchor, hv::Vector2 at, int depth);
    void DeleteAnimation(hv::TileAnimation*& anim);
    void InitPopUp(hv::TextSurface& surface, hv::Font*& font, hv::Vector3 clear, char const* text,
                   hv::TextProperties const& style);
    void StringFromBow();
    bool OutOfArea();
    void PlayCopy(std::string const& name);
    uint32_t RoundState();
    // The arrow line against the segment P (upper) to Q (lower).
    bool Crosses(hv::Vector2 p, hv::Vector2 q, bool divideFirst, float* slope = nullptr);
    void TestCharmTimer();
    void FinishFrame(uint32_t dt);

    std::string m_sScore;
    std::string m_sArrowCount;
    std::string m_sTargetPoints;
};

} // namespace game

#endif
