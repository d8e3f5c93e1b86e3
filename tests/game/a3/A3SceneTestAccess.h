#ifndef TESTS_GAME_A3_A3SCENETESTACCESS_H
#define TESTS_GAME_A3_A3SCENETESTACCESS_H

// A window for the tests (and the benchmarks) on the path-building scene's members.
#include "src/common/activity/minigames/a3/A3Scene.h"

namespace game {

// The scene's private state, as the tests set it up and look at it.
class A3SceneTestAccess {
public:
    explicit A3SceneTestAccess(A3Scene& s)
        : m_questionManager(s.m_questionManager), m_timerText(s.m_timerText), m_scoreText(s.m_scoreText),
          m_pBackground(s.m_pBackground), m_pHud(s.m_pHud), m_pScoreFrame(s.m_pScoreFrame),
          m_pTimerFrame(s.m_pTimerFrame), m_pHudPlanks(s.m_pHudPlanks), m_pDraggedPlank(s.m_pDraggedPlank),
          m_pNis(s.m_pNis), m_pCharms(s.m_pCharms), m_path(s.m_path), m_pPits(s.m_pPits), m_pTriplet(s.m_pTriplet),
          m_pShadows(s.m_pShadows), m_pTallyScreen(s.m_pTallyScreen), m_layoutFrame(s.m_layoutFrame),
          m_bRoundOver(s.m_bRoundOver), m_bStoryMode(s.m_bStoryMode), m_bTallyDone(s.m_bTallyDone)
    {
    }

    A3QuestionManager& m_questionManager;
    hv::TextSurface& m_timerText;
    hv::TextSurface& m_scoreText;
    hv::TileAnimation*& m_pBackground;
    hv::TileAnimation*& m_pHud;
    hv::TileAnimation*& m_pScoreFrame;
    hv::TileAnimation*& m_pTimerFrame;
    hv::TileAnimation* (&m_pHudPlanks)[A3Scene::kHudPlanks];
    hv::TileAnimation*& m_pDraggedPlank;
    hv::TileAnimation*& m_pNis;
    A3Charm* (&m_pCharms)[A3Scene::kCharms];
    A3Node (&m_path)[A3Scene::kPathNodes];
    A3Pit* (&m_pPits)[A3Scene::kPits];
    A3Triplet*& m_pTriplet;
    A3TripletShadow* (&m_pShadows)[A3Scene::kShadows];
    A3TallyScreen*& m_pTallyScreen;
    uint32_t& m_layoutFrame;
    bool& m_bRoundOver;
    bool& m_bStoryMode;
    bool& m_bTallyDone;
};

} // namespace game

// The scene's state for a statement: Inside(scene).m_... .
inline game::A3SceneTestAccess Inside(game::A3Scene& s)
{
    return game::A3SceneTestAccess(s);
}

#endif
