#ifndef GAME_A3_A3QUESTIONMANAGER_H
#define GAME_A3_A3QUESTIONMANAGER_H

#include <cstdint>
#include <string>

#include "engine/core/RandomExhaustiveList.h"
#include "engine/core/Vector2.h"
#include "engine/sound/StreamingSound.h"
#include "framework/sequencer/Sequencer.h"
#include "framework/sequencer/SequencerItem.h"
#include "src/common/activity/minigames/a3/A3Charm.h"
#include "src/common/activity/minigames/a3/A3Dialogue.h"
#include "src/common/activity/minigames/a3/A3Sfx.h"
#include "src/common/activity/minigames/a3/A3Types.h"
#include "src/common/activity/shared/GameQuestionManager.h"
#include "src/common/activity/shell/SceneIds.h"

namespace hv {
class TileAnimation;
} // namespace hv

namespace game {

class A3Node;
class A3Scene;
class A3SceneOps;

// The path-building round: one level a visit, each frame of its background sequence one
// puzzle. The cubs keep walking while the child drags planks into the pits; the lead
// cub stopping at the path's end is a correct answer, stopping at a gap a wrong one
// (the puzzle goes on). Three correct puzzles make the round; the charms tapped on the
// way are the score.
class A3QuestionManager : public GameQuestionManager {
public:
    static constexpr uint32_t kActivityId = SceneIds::eActivity3;
    static constexpr uint32_t kLoggingId = 105;
    static constexpr uint32_t kQuestionsPerRound = 3;
    static constexpr uint32_t kPits = 4;
    static constexpr uint32_t kCharms = 4;

    explicit A3QuestionManager(A3Scene* scene);
    ~A3QuestionManager() override;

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
    uint32_t GetActivityId() override { return kActivityId; }
    // Hides the HUD and shows the end picture.
    virtual void ShowEndScreen();

    void PressedA() {}
    void PressedPause();
    void PressedMenu();
    // The lead cub at the path's end: the answer, except during a demonstration.
    void FinishLevel();

    void SetUpLevelOrders();
    // The level to play; a story or mod request is used once.
    std::string GetNextLevel();
    // The current puzzle shown, the cubs entering from the left.
    void SetupLevel();
    // The lead cub, the filled pits and the charms, kept across a replayed demonstration.
    void SaveLevel();
    void LoadLevel();
    void ShowTallyScreen();

    void StylusDown(hv::Vector2 point);
    void StylusHeld(hv::Vector2 point);
    void StylusUp(hv::Vector2 point);

    void PressedHint();
    // The demonstration: its layout at once, then its script.
    void PlayHTP();
    bool GetUserInputPlank() { return m_bUserInputPlank; }
    bool GetUserInputCharm() { return m_bUserInputCharm; }

    std::string const& GetLevelName() const { return m_levelName; }

    // The scene as the round sees it.
    A3SceneOps* m_pScene;
    A3Dialogue m_dialogue;
    A3Sfx m_sfx;
    hv::StreamingSound m_deadClickSound;
    hv::StreamingSound m_snapBackSound;
    hv::StreamingSound m_pathClickSound;
    A3PlankType::A3PlankName m_draggedPlank;
    bool m_bPlayHTP;
    bool m_bUserInputPlank;
    bool m_bUserInputCharm;
    bool m_bHintRequested;
    A3Node* m_pSavedNode;
    hv::Vector2 m_savedPosition;
    bool m_savedPitFilled[kPits];
    CharmState::CharmStateEnum m_savedCharmStates[kCharms];
    hv::RandomExhaustiveList<std::string> m_correctVOs;
    hv::RandomExhaustiveList<std::string> m_charmSounds;
    uint32_t m_levelTime;
    uint16_t m_score;
    bool m_bNewBestTime;
    hvfw::Sequencer m_charmSequencer;
    uint32_t m_hintCount;
    hv::RandomExhaustiveList<std::string> m_levelOrder;
    std::string m_levelName;
    int32_t m_levelRequest;

private:
    // The cubs from 30 pixels left of the first node, walking; the followers behind.
    void StartCubs(bool emptyWaypoints);
    void RestartFollowers();
    void CollectCharm(uint32_t k);
    void DemonstrationStylusDown(hv::Vector2 point);
    void DemonstrationStylusUp(hv::Vector2 point);
    void ShortHint();
    void AppendDemonstration();
    void SeqClip(std::string const& clip, bool noWait = false);
};

// Moves an animation in a straight line to a target over a time, a hand following it
// at an offset; for the demonstration's stylus.
class DragAnimSeqItem : public hvfw::SequencerItem {
public:
    DragAnimSeqItem(hv::TileAnimation* hand, hv::TileAnimation* moved, hv::Vector2 target, uint32_t duration);
    ~DragAnimSeqItem() override;

    void Initialize() override;
    bool Update(uint32_t dt) override;

    hv::TileAnimation* m_pHand;
    hv::TileAnimation* m_pMoved;
    hv::Vector2 m_Target;
    hv::Vector2 m_Velocity;
    uint32_t m_uDuration;
    uint32_t m_uElapsed;
};

} // namespace game

#endif
