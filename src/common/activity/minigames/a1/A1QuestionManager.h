#ifndef GAME_A1_A1QUESTIONMANAGER_H
#define GAME_A1_A1QUESTIONMANAGER_H

#include <cstdint>

#include "framework/sequencer/Sequencer.h"

#include "src/common/activity/minigames/a1/A1Dialogue.h"
#include "src/common/activity/minigames/a1/A1Sfx.h"
#include "src/common/activity/shared/GameQuestionManager.h"
#include "src/common/activity/shell/SceneIds.h"

namespace game {

class A1Scene;
class A1SceneOps;

// The riding activity's round flow on the question state machine: starting the ride
// stands for asking, the ride running out for the answer. One round per visit; at its
// end the bests go to the save (activity mode), badges are awarded, the runner rides
// off, the tally is read and the scene is left.
class A1QuestionManager : public GameQuestionManager {
public:
    static constexpr uint32_t kActivityId = SceneIds::eActivity1;

    explicit A1QuestionManager(A1Scene* scene);
    ~A1QuestionManager() override;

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
    uint32_t GetActivityId() override { return kActivityId; }

    // The demonstration's script: the narrated practice jump and charm; the hint form
    // (third hint press) fades in first and leaves the runner's start to the hint.
    void PlayInstructions();

    void SetCanSendObjectDuringHTP(bool b) { m_bCanSendObjectDuringHTP = b ? 1 : 0; }
    bool CanSendObjectDuringHTP() const { return m_bCanSendObjectDuringHTP != 0; }

    // The scene as the round sees it.
    A1SceneOps* m_pScene;
    A1Dialogue m_Dialogue;
    A1Sfx m_Sfx;
    uint8_t m_uHintPressCount;
    uint8_t m_bOnHintPress;
    uint8_t m_bCanSendObjectDuringHTP;

private:
    void QueueBearFlagOn(hvfw::Sequencer& seq);
    // Best score and best time, activity mode only.
    void KeepBests();
    // Badge 11, once all three riding stars are there.
    void AwardStarsBadge();
};

} // namespace game

#endif
