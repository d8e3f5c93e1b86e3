#ifndef GAME_A1_A1SCENEOPS_H
#define GAME_A1_A1SCENEOPS_H

#include <cstdint>

namespace game {

class A1Bear;
class GameActivityScene;

// What the riding round asks of its scene: the run, the clocks, the score, the tally
// and the demonstration's flags. The round's scripts call these through the scene's
// own entries, so the round never touches the scene's state.
class A1SceneOps {
public:
    // The shared activity side: input locks, the hint pictures, the training overlay.
    virtual GameActivityScene& GetActivityScene() = 0;
    virtual A1Bear& GetBear() = 0;

    virtual void StartRunning(bool fromStopped) = 0;
    virtual void StopRunning() = 0;
    virtual bool CheckBearIsOnGround() = 0;
    virtual void RemoveEverything() = 0;
    virtual void RemoveCharm() = 0;
    virtual bool IsBearIdle() = 0;
    virtual void SetBearLeaving(bool b) = 0;
    // The perfect bonus needs a ride without a stumble.
    virtual bool HasBearStumbled() const = 0;

    virtual void StartGameTimer() = 0;
    virtual void PauseGameTimer() = 0;
    virtual void ResumeGameTimer() = 0;
    virtual void StartPlayTimer() = 0;
    virtual void PausePlayTimer() = 0;
    virtual void ResumePlayTimer() = 0;
    // The play clock's time, what the best time is measured against.
    virtual uint32_t GetPlayTimeMs() const = 0;

    virtual void DrawScore(int score) = 0;
    virtual void PlayStylusTap() = 0;
    virtual void HideStylus() = 0;
    virtual void ReleaseJumpButton() = 0;
    // The tally then announces the best time.
    virtual void SetNewBestTime() = 0;
    virtual void ShowTallyScreen() = 0;
    virtual bool TallyScreenIsClosed() = 0;

    virtual bool IsHTPDone() = 0;
    virtual void SwapHTPDone() = 0;
    virtual void SetUserCompletedJump() = 0;
    virtual bool GetUserJumpOverObstacle() = 0;
    virtual void SetUserCompletedJumpOverObstacle() = 0;
    virtual bool GetUserCollectBonus() = 0;
    virtual void ResetHTPFlags() = 0;
    virtual void SetHintPlaying(bool b) = 0;

protected:
    ~A1SceneOps() = default;
};

} // namespace game

#endif
