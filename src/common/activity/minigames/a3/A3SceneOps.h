#ifndef GAME_A3_A3SCENEOPS_H
#define GAME_A3_A3SCENEOPS_H

#include <cstdint>

#include "engine/core/Vector2.h"

namespace hv {
class TileAnimation;
} // namespace hv

namespace game {

class A3Charm;
class A3Node;
class A3Pit;
class A3Triplet;
class A3TripletShadow;
class GameActivityScene;

// What the path-building round asks of its scene: the level's layout and the objects
// on it, the dragged plank, the highlights, the score and the tally. The round's
// scripts call these through the scene's own entries.
class A3SceneOps {
public:
    static const uint32_t kHudPlanks = 6;
    static const uint32_t kShadows = 2;

    // The shared activity side: input locks, the stylus picture, the training overlay.
    virtual GameActivityScene& GetActivityScene() = 0;

    // The layout of the background's current frame; always in this order.
    virtual void SetupPath() = 0;
    virtual void SetupPits() = 0;
    virtual void SetupCharms() = 0;
    // The frame of the level's sequence the layout is read from: the puzzle.
    virtual uint32_t GetLayoutFrame() const = 0;
    virtual void SetLayoutFrame(uint32_t frame) = 0;

    virtual A3Node* GetFirstNode() = 0;
    virtual A3Node* GetLastNode() = 0;
    virtual A3Node* GetPathNode(uint32_t k) = 0;
    virtual A3Pit* GetPit(uint32_t k) const = 0;
    virtual A3Charm* GetCharm(uint32_t k) const = 0;
    // The lead cub and the two that follow in its steps.
    virtual A3Triplet* GetTriplet() const = 0;
    virtual A3TripletShadow* GetShadow(uint32_t k) const = 0;
    virtual bool IsTripletOnPit(A3Pit* pit) const = 0;

    virtual hv::TileAnimation* GetBackground() const = 0;
    virtual hv::TileAnimation* GetHud() const = 0;
    virtual hv::TileAnimation* GetHudPlank(uint32_t n) const = 0;
    virtual hv::TileAnimation* GetDraggedPlank() const = 0;
    // The end picture.
    virtual hv::TileAnimation* GetNis() const = 0;

    virtual void ShowDraggedPlank(bool show) = 0;
    virtual void SetDraggedPlankPosition(hv::Vector2 position) = 0;
    virtual void HighlightPits(bool on) = 0;
    virtual void HighlightHudPlanks(bool on) = 0;
    virtual void HighlightHTPCA(bool on) = 0;

    virtual void DrawScore(int score) = 0;
    virtual bool IsStoryMode() const = 0;
    // From here on the scene takes no input but A and Menu.
    virtual void SetRoundOver() = 0;
    virtual void ShowTallyScreen(uint32_t score, uint32_t elapsedMs, bool newBestTime) = 0;

protected:
    ~A3SceneOps() = default;
};

} // namespace game

#endif
