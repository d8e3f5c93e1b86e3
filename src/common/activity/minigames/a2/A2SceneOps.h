#ifndef GAME_A2_A2SCENEOPS_H
#define GAME_A2_A2SCENEOPS_H

#include <string>

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"

namespace hv {
class TileAnimation;
} // namespace hv

namespace game {

class A2Arrow;
class A2Charm;
class GameActivityScene;

// What the archery round and its how-to-play ask of the scene: the bow, the shots and
// their counts, the display, the timer, the voice and the demonstration's gates. The
// round's scripts call these through the scene's own entries.
class A2SceneOps {
public:
    // The shared activity side: input locks, the stylus picture, the training overlay.
    virtual GameActivityScene& GetActivityScene() = 0;

    // The bow.
    virtual void Ready(hv::Vector2 point) = 0;
    virtual void Aim(hv::Vector2 point, bool forced) = 0;
    virtual void Fire(hv::Vector2 point) = 0;
    virtual void UnReady() = 0;
    virtual void ResetArrow() = 0;
    virtual void Reload(bool scripted) = 0;
    virtual void StopSFX() = 0;
    virtual A2Arrow& GetArrow() = 0;
    // Where a point series of the heroine lies now.
    virtual hv::Vector2 BodyPoint(char const* name) const = 0;
    // How far the demonstrations' aim stands from their stylus.
    virtual hv::Fixed GetStylusOffset() const = 0;

    // The shots.
    virtual int GetHitRing() = 0;
    virtual void RelocateTarget() = 0;
    virtual void SetupWisps() = 0;
    virtual void SendCharm() = 0;
    virtual A2Charm* GetCharm() const = 0;
    virtual hv::TileAnimation* GetSparkle() const = 0;
    // The wisp points of the shot in flight.
    virtual int GetShotWispPoints() const = 0;
    // The round's hits and bullseyes, which the save keeps as bests.
    virtual void CountTargetHit() = 0;
    virtual void CountBullseye() = 0;
    virtual int GetTargetHits() const = 0;
    virtual int GetBullseyes() const = 0;

    // Display, timer and voice.
    virtual void DrawScore(int score) = 0;
    virtual void DrawArrowCount(int arrows) = 0;
    virtual void DrawTargetScore(int points) = 0;
    virtual void StartTimer() = 0;
    virtual void ResumeTimer() = 0;
    virtual void PlayFactVo() = 0;
    virtual void PlayTamsraLipFlap(std::string clip) = 0;
    virtual void ShowTallyScreen() = 0;
    virtual bool TallyScreenIsClosed() = 0;
    virtual void PlayOutro() = 0;

    // The how-to-play's gates.
    virtual void LockStylusTilt(bool b) = 0;
    virtual void ReadyToFire(bool b) = 0;
    virtual bool GetUserInputPull() = 0;
    virtual bool GetUserInputAim() = 0;
    virtual bool GetUserInputFire() = 0;
    // Aimed up, aimed down and pulled back: clear again.
    virtual void ResetPullGate() = 0;
    // Every gate of the child's own input clear again, the aim and the shot as well.
    virtual void ResetHTPGates() = 0;

protected:
    ~A2SceneOps() = default;
};

} // namespace game

#endif
