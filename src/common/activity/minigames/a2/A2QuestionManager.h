#ifndef GAME_A2_A2QUESTIONMANAGER_H
#define GAME_A2_A2QUESTIONMANAGER_H

#include <cstdint>
#include <string>

#include "engine/core/RandomExhaustiveList.h"
#include "engine/core/Vector2.h"
#include "framework/sequencer/Sequencer.h"
#include "src/common/activity/minigames/a2/A2Dialogue.h"
#include "src/common/activity/minigames/a2/A2Sfx.h"
#include "src/common/activity/shared/GameQuestionManager.h"
#include "src/common/activity/shell/SceneIds.h"

namespace game {

class A2Scene;
class A2SceneOps;
class A2TallyScreen;

// The archery round: one shot is one answer, a hit scored by its ring (doubled by the
// flying charm), with the heroine's comments, the how-to-play and the hints; at the end
// the bests, the badges, the closing picture and the tally.
class A2QuestionManager : public GameQuestionManager {
public:
    static constexpr uint32_t kActivityId = SceneIds::eActivity2;
    static constexpr uint32_t kLoggingId = 104;

    explicit A2QuestionManager(A2Scene* scene);
    ~A2QuestionManager() override;

    // The own script, then the side script.
    void Update(uint32_t dt) override;
    void Setup() override;
    void Introduction() override;
    void Instruction() override;
    void SetupQuestion() override;
    void AskQuestion() override;
    void WaitForAnswer() override;
    void ProcessAnswer() override;
    void FeedbackCa() override;
    void FeedbackWa() override;
    void PlayHint() override;
    void FeedbackComplete() override;
    void RoundComplete() override;
    void Leaving() override;
    uint32_t GetActivityId() override { return kActivityId; }

    void DoublePoints() { m_bDoublePoints = true; }
    // A wisp or the charm collected by a counted shot: one collect comment per shot.
    void HitCharm();
    void OpenMidRoundTally();
    bool IsMidRoundTallyClosed();

    // The how-to-play and its demonstrations.
    void PlayInstructions();
    void SetupHTP();
    void TearDownHTP();
    void SeqBowAim();
    void SeqBowPullback();
    void SecondSeqBowPullback();
    void SeqBowFire();

    void SetHintsPlayed(uint8_t n) { m_uHintsPlayed = n; }
    void SetHTPInProgress(bool b) { m_bHTPInProgress = b; }
    void LockHints(bool b) { m_bHintsLocked = b; }
    void WaitingOnHTPPullback(bool b) { m_bWaitingOnHTPPullback = b; }
    void SetStylusTutorialPlaying(bool b) { m_bStylusTutorialPlaying = b; }
    void SetHTPHintPlaying(bool b) { m_bHTPHintPlaying = b; }

    hvfw::Sequencer& GetSideSequencer() { return m_sideSequencer; }
    A2TallyScreen* GetMidRoundTally() const { return m_pMidRoundTally; }

    bool m_bHTPInProgress;
    A2TallyScreen* m_pMidRoundTally;
    hv::RandomExhaustiveList<std::string> m_hitComments;
    hv::RandomExhaustiveList<std::string> m_missComments;
    hv::RandomExhaustiveList<std::string> m_collectComments;
    hvfw::Sequencer m_sideSequencer;
    // The scene as the round sees it.
    A2SceneOps* m_pScene;
    A2Dialogue m_Dialogue;
    A2Sfx m_Sfx;
    uint8_t m_uArrowsLeft;
    uint8_t m_uHintsPlayed;
    uint8_t m_uHitCommentCount;
    uint8_t m_uMissCommentCount;
    uint8_t m_uCollectCommentCount;
    bool m_bTargetHit;
    bool m_bCollectedThisShot;
    bool m_bBullseye;
    bool m_bDoublePoints;
    bool m_bHTPHintPlaying;
    bool m_bWaitingOnHTPPullback;
    bool m_bHintsLocked;
    uint32_t m_nShotPoints;
    bool m_bStylusTutorialPlaying;
    bool m_bFactVOPlayed;

private:
    // Counts, and speaks the list's next clip on the 1st, 4th, 7th ...; whether it spoke.
    bool Comment(hv::RandomExhaustiveList<std::string>& list, uint8_t& count);
    // Past the limit the count starts again and the list is dealt anew.
    static void ResetComments(hv::RandomExhaustiveList<std::string>& list, uint8_t& count, uint8_t limit);
    void PlaySfx(std::string const& name);
    // The stylus picture's tip and the bow's aim points of the demonstrations, from the
    // heroine's "Arrow" point as it stands now.
    hv::Vector2 BodyArrowPoint() const;
    void AimStep(hvfw::Sequencer& script, hv::Vector2 tip, hv::Vector2 aim, bool forced);
    void PullbackSteps(hvfw::Sequencer& script);
    void ShortHint();
    void QueueResumeTimer();
};

} // namespace game

#endif
