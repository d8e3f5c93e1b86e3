#ifndef GAME_A4_A4QUESTIONMANAGER_H
#define GAME_A4_A4QUESTIONMANAGER_H

#include <cstdint>
#include <set>
#include <string>

#include "engine/core/RandomExhaustiveList.h"
#include "engine/core/Vector2.h"
#include "engine/sound/StreamingSound.h"
#include "src/common/activity/minigames/a4/A4Dialogue.h"
#include "src/common/activity/minigames/a4/PTTObjects.h"
#include "src/common/activity/shared/GameQuestionManager.h"
#include "src/common/activity/shell/SceneIds.h"

namespace game {

class A4Scene;
class A4SceneOps;

// One visit of the labelled-diagram activity: the object is the round and each tail a
// question. A drop on the tail's own place is correct, on another place wrong (the
// question stays open). The finished object marks the save's rows, awards the badges
// and achievements and moves the level by counts of finished objects.
class A4QuestionManager : public GameQuestionManager {
public:
    static constexpr uint32_t kActivityId = SceneIds::eActivity4;
    static constexpr uint32_t kFeedbackStepId = 10;
    static constexpr uint32_t kIntroStepId = 765;
    // Objects finished since the last level change that move the level.
    static constexpr uint32_t kObjectsForLevelChange = 15;

    explicit A4QuestionManager(A4Scene* scene);
    ~A4QuestionManager() override;

    void Update(uint32_t dt) override;
    void Setup() override;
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
    bool SublevelUp() override;
    bool SublevelDown() override;
    uint32_t GetActivityId() override { return kActivityId; }
    // Marks a level-2 finish and awards the achievements of complete groups; true when
    // a group is complete.
    virtual bool LogMXAchievementsIfNecessary();

    void PressedA() {}
    void PressedPause();
    void PressedMenu();
    void PressedHint();
    void StylusDown(hv::Vector2 p);
    void StylusHeld(hv::Vector2 p);
    void StylusUp(hv::Vector2 p);
    // Appends the object's introduction.
    void PlayQuestion();
    void PlayHTP();
    void StopHTP();
    bool GetUserInputTailPlaced() { return m_bHTPTailPlaced; }
    void PlaySparkle(hv::Vector2 p);
    void PlayLevelCompleteSparkle();

    bool m_bPlayHTP;
    bool m_bHTPTailPlaced;
    bool m_bHTPTailDragging;
    bool m_bNoWrongAnswer;
    uint32_t m_hintCount;
    A4Tails::A4TailNumber m_draggedTail;
    A4Tails::A4TailNumber m_droppedTail;
    hv::Vector2 m_dragOffset;
    hv::Vector2 m_dragStart;
    std::set<A4Tails::A4TailNumber> m_placedTails;
    hv::RandomExhaustiveList<A4Tails::A4TailNumber> m_hudOrder;
    hv::RandomExhaustiveList<std::string> m_correctVOs;
    hv::RandomExhaustiveList<std::string> m_wrongVOs;
    bool m_bAnswerCorrect;
    bool m_bHTPStopped;
    // The scene as the round sees it.
    A4SceneOps* m_pScene;
    A4Dialogue m_dialogue;
    A4Sfx m_sfx;
    hv::StreamingSound m_htpGrabSound;

private:
    void SeqClip(std::string const& clip, uint32_t id = 0);
    // The dragged tail back where it was picked up; none dragged afterwards.
    void PutBackDraggedTail();
    // Level and sublevel into the save, and both level rows cleared.
    void StoreLevelAndClearRows();
    void ClearWindow();
};

} // namespace game

#endif
