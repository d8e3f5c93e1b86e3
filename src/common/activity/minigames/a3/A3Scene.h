#ifndef GAME_A3_A3SCENE_H
#define GAME_A3_A3SCENE_H

#include <cstdint>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/text/TextProperties.h"
#include "engine/text/TextSurface.h"
#include "src/common/activity/minigames/a3/A3Dialogue.h"
#include "src/common/activity/minigames/a3/A3Node.h"
#include "src/common/activity/minigames/a3/A3QuestionManager.h"
#include "src/common/activity/minigames/a3/A3SceneOps.h"
#include "src/common/activity/minigames/a3/A3Sfx.h"
#include "src/common/activity/minigames/a3/A3Types.h"
#include "src/common/activity/shared/GameActivityScene.h"

namespace hv {
class Font;
class TileAnimation;
} // namespace hv

namespace game {

class A3Charm;
class A3Pit;
class A3TallyScreen;
class A3Triplet;
class A3TripletShadow;

// The path-building activity (scene 18): three cubs walk a winding path drawn on the
// background; the child drags planks from the HUD into its gaps. The scene builds every
// object once, updates them in a fixed order, keeps the cubs' depths in step with their
// places and offers the small operations the rounds need (A3SceneOps, all the round
// sees of it). Each level's layout (the
// path, its pits and the charms) is named points and rectangles of one frame of the
// background.
class A3Scene : public GameActivityScene, public A3SceneOps {
public:
    static const uint32_t kPathNodes = 15;
    static const uint32_t kPits = 4;
    static const uint32_t kCharms = 4;

    explicit A3Scene(bool firstVisit);
    ~A3Scene() override;

    void Enter() override;
    void Update(uint32_t dt) override;

    // Input reaches the round until it is over; A and Menu always do.
    void PressedA() override;
    void StylusDown(hv::Vector2 point) override;
    void StylusUp(hv::Vector2 point) override;
    void StylusHeld(hv::Vector2 point) override;
    void PressedHint() override;
    void PressedPause() override;
    void PressedMenu() override;

    virtual void UpdateTimer(uint32_t minutes, uint32_t seconds);
    virtual void DrawScore(int score) override;

    A3Node* GetFirstNode() override { return &m_path[0]; }
    A3Node* GetLastNode() override { return &m_path[kPathNodes - 1]; }
    A3Node* GetPathNode(uint32_t k) override { return &m_path[k]; }
    A3Pit* GetPit(uint32_t k) const override { return m_pPits[k]; }
    A3Charm* GetCharm(uint32_t k) const override { return m_pCharms[k]; }
    A3Triplet* GetTriplet() const override { return m_pTriplet; }
    A3TripletShadow* GetShadow(uint32_t k) const override { return m_pShadows[k]; }
    // A cub on the pit or next to it: its plank must stay.
    bool IsTripletOnPit(A3Pit* pit) const override;
    // The lead cub on the pit's plank.
    bool IsLeadTripletOnPit(A3Pit* pit) const;
    void ShowDraggedPlank(bool show) override;
    void SetDraggedPlankPosition(hv::Vector2 position) override;
    void HighlightPits(bool on) override;
    void HighlightHudPlanks(bool on) override;
    void HighlightHTPCA(bool on) override;
    // The round's tally over the scene; the scene leaves once it has been read.
    void ShowTallyScreen(uint32_t score, uint32_t elapsedMs, bool newBestTime) override;

    // The level layout, read from the background's current frame; always in this order.
    void SetupPath() override;
    void SetupPits() override;
    void SetupCharms() override;
    // The dominant axis of v; a tie is horizontal and a zero vector is right.
    static A3_DIRECTIONS DirectionOf(hv::Vector3 v);

    // The texts last drawn, for what the screen cannot tell a test.
    std::string const& GetTimerString() const { return m_sTimerString; }
    std::string const& GetScoreString() const { return m_sScoreString; }

    GameActivityScene& GetActivityScene() override { return *this; }
    A3QuestionManager& GetQuestionManager() { return m_questionManager; }
    uint32_t GetLayoutFrame() const override { return m_layoutFrame; }
    void SetLayoutFrame(uint32_t frame) override { m_layoutFrame = frame; }
    hv::TileAnimation* GetBackground() const override { return m_pBackground; }
    hv::TileAnimation* GetHud() const override { return m_pHud; }
    hv::TileAnimation* GetHudPlank(uint32_t n) const override { return m_pHudPlanks[n]; }
    hv::TileAnimation* GetDraggedPlank() const override { return m_pDraggedPlank; }
    hv::TileAnimation* GetNis() const override { return m_pNis; }
    bool IsStoryMode() const override { return m_bStoryMode; }
    void SetRoundOver() override { m_bRoundOver = true; }

private:
    // The tests' window on the state below.
    friend class A3SceneTestAccess;

    A3Dialogue m_dialogue;
    A3Sfx m_sfx;
    A3QuestionManager m_questionManager;
    hv::Font* m_pFont;
    hv::TextProperties m_textProperties;
    hv::TextSurface m_timerText;
    uint32_t m_shownSeconds;
    hv::TextSurface m_scoreText;
    hv::TileAnimation* m_pBackground;
    hv::TileAnimation* m_pHud;
    hv::TileAnimation* m_pScoreFrame;
    hv::TileAnimation* m_pTimerFrame;
    hv::TileAnimation* m_pHudPlanks[kHudPlanks];
    hv::TileAnimation* m_pDraggedPlank;
    hv::TileAnimation* m_pNis;
    A3Charm* m_pCharms[kCharms];
    A3Node m_path[kPathNodes];
    A3Pit* m_pPits[kPits];
    A3Triplet* m_pTriplet;
    A3TripletShadow* m_pShadows[kShadows];
    A3TallyScreen* m_pTallyScreen;
    uint32_t m_layoutFrame;
    bool m_bRoundOver;
    bool m_bStoryMode;
    bool m_bTallyDone;

    // The elapsed time of the level the timer shows; the rounds keep it.
    uint32_t LevelTimeMs() const { return m_questionManager.m_levelTime; }
    // The cubs' depths by their screen y: nearer the bottom is in front.
    void OrderCubDepths();
    // Text into a surface with the scene's font and style.
    void DrawInto(hv::TextSurface& surface, std::string const& text);

    std::string m_sTimerString;
    std::string m_sScoreString;
};

} // namespace game

#endif
