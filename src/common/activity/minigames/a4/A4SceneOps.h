#ifndef GAME_A4_A4SCENEOPS_H
#define GAME_A4_A4SCENEOPS_H

#include <cstdint>
#include <string>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "src/common/activity/minigames/a4/PTTObjects.h"

namespace hv {
class TileAnimation;
} // namespace hv

namespace game {

class GameActivityScene;

// What the labelled-diagram round asks of its scene: the object the visit shows, its
// tails and places, the demonstration's pieces, the highlights and the sparkle. The
// round's scripts call these through the scene's own entries.
class A4SceneOps {
public:
    // The shared activity side: input locks, the training overlay.
    virtual GameActivityScene& GetActivityScene() = 0;

    virtual PTTObjects::PTTObject GetObject() const = 0;
    // The activity's level the object is shown at.
    virtual int32_t GetObjectLevel() const = 0;
    // The tails (questions) of the object at that level.
    virtual uint32_t GetTailCount() const = 0;
    // 1: the object's tails at its level are pictures; 0: labels.
    virtual int GetSlotType() const = 0;
    virtual uint32_t GetObjectLoggingId() const = 0;
    virtual PTTObjects::PTTObject GetObjectCategory() const = 0;
    virtual std::string GetObjectVo() const = 0;
    virtual std::string GetTailVo(A4Tails::A4TailNumber k) const = 0;
    virtual std::string GetFact() const = 0;
    virtual bool HasFact() const = 0;

    virtual hv::TileAnimation* GetSlot(A4Tails::A4TailNumber k) = 0;
    virtual hv::Vector3 GetTailPlace(A4Tails::A4TailNumber k) = 0;
    virtual hv::Vector3 GetTailHud(A4Tails::A4TailNumber k) = 0;
    // Any of the tails and places made, whatever the object's count: the unused ones
    // are hidden all the same.
    virtual hv::TileAnimation* GetTailAnimation(uint32_t k) const = 0;
    virtual hv::TileAnimation* GetSlotAnimation(uint32_t k) const = 0;
    virtual void MoveTail(A4Tails::A4TailNumber k, hv::Vector2 p, bool dragged) = 0;
    virtual void HighlightAllSlots(bool on) = 0;
    virtual void HighlightAllLabels(bool on) = 0;

    // The object's picture, hidden while the demonstration shows its own.
    virtual hv::TileAnimation* GetObjectAnimation() const = 0;
    virtual hv::TileAnimation* GetSparkle() const = 0;
    // The demonstration's picture, tail and place.
    virtual hv::TileAnimation* GetHTP() const = 0;
    virtual hv::TileAnimation* GetHTPTail() const = 0;
    virtual hv::TileAnimation* GetHTPSlot() const = 0;
    virtual void SetHTPSlotVisible(bool visible) = 0;
    virtual void SetHTPTailPosition(hv::Vector2 p) = 0;
    virtual hv::Vector3 GetHTPPlace() = 0;

protected:
    ~A4SceneOps() = default;
};

} // namespace game

#endif
