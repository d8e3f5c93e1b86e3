/*
 * Binds a reference to each private field of one A2Scene, so a test can read or overwrite the
 * scene's animation pointers, text styles, string points, flags and shot counters in place. All
 * the binding happens in the constructor. The object owns nothing and must not outlive the scene
 * it was made from. Inside() builds one by value for a single statement, so Inside(scene).m_bFired
 * = true writes straight into the scene.
 */
#ifndef TESTS_GAME_A2_A2SCENETESTACCESS_H
#define TESTS_GAME_A2_A2SCENETESTACCESS_H

// A window for the tests (and the benchmarks) on the archery scene's members.
#include "src/common/activity/minigames/a2/A2Scene.h"

namespace game {

// The scene's private state, as the tests set it up and look at it.
class A2SceneTestAccess {
public:
    // Each member is bound here to the same-named field of s, so a write through it changes the
    // scene, not a copy.
    explicit A2SceneTestAccess(A2Scene& s)
        : m_pBackground(s.m_pBackground), m_pHud(s.m_pHud), m_pForceMeter(s.m_pForceMeter), m_pBody(s.m_pBody),
          m_pCloak(s.m_pCloak), m_pLeftArm(s.m_pLeftArm), m_pUpperArm(s.m_pUpperArm), m_pLowerArm(s.m_pLowerArm),
          m_pBow(s.m_pBow), m_pSparkle(s.m_pSparkle), m_pOutro(s.m_pOutro), m_pNis(s.m_pNis),
          m_darkTextStyle(s.m_darkTextStyle), m_lightTextStyle(s.m_lightTextStyle), m_redTextStyle(s.m_redTextStyle),
          m_vReadyPosition(s.m_vReadyPosition), m_vStringTop(s.m_vStringTop), m_vStringMiddle(s.m_vStringMiddle),
          m_vStringBottom(s.m_vStringBottom), m_bStoryMode(s.m_bStoryMode), m_bReady(s.m_bReady), m_bFired(s.m_bFired),
          m_bMissHandled(s.m_bMissHandled), m_bCharmTimerLatch(s.m_bCharmTimerLatch),
          m_bLockStylusTilt(s.m_bLockStylusTilt), m_bUserInputPull(s.m_bUserInputPull),
          m_bUserInputAim(s.m_bUserInputAim), m_bAimedUp(s.m_bAimedUp), m_bAimedDown(s.m_bAimedDown),
          m_bReadyToFire(s.m_bReadyToFire), m_nShotWispPoints(s.m_nShotWispPoints), m_nTargetHits(s.m_nTargetHits),
          m_nBullseyes(s.m_nBullseyes), m_bDrawString(s.m_bDrawString), m_bSequencedReload(s.m_bSequencedReload)
    {
    }

    // These are references to the scene's own pointers: assigning one swaps the animation the
    // scene itself holds, and calling through one acts on the scene's animation.
    hv::TileAnimation*& m_pBackground;
    hv::TileAnimation*& m_pHud;
    hv::TileAnimation*& m_pForceMeter;
    hv::TileAnimation*& m_pBody;
    hv::TileAnimation*& m_pCloak;
    hv::TileAnimation*& m_pLeftArm;
    hv::TileAnimation*& m_pUpperArm;
    hv::TileAnimation*& m_pLowerArm;
    hv::TileAnimation*& m_pBow;
    hv::TileAnimation*& m_pSparkle;
    hv::TileAnimation*& m_pOutro;
    hv::TileAnimation*& m_pNis;
    hv::TextProperties& m_darkTextStyle;
    hv::TextProperties& m_lightTextStyle;
    hv::TextProperties& m_redTextStyle;
    hv::Vector2& m_vReadyPosition;
    hv::Vector2& m_vStringTop;
    hv::Vector2& m_vStringMiddle;
    hv::Vector2& m_vStringBottom;
    bool& m_bStoryMode;
    bool& m_bReady;
    bool& m_bFired;
    bool& m_bMissHandled;
    bool& m_bCharmTimerLatch;
    bool& m_bLockStylusTilt;
    bool& m_bUserInputPull;
    bool& m_bUserInputAim;
    bool& m_bAimedUp;
    bool& m_bAimedDown;
    bool& m_bReadyToFire;
    // Shot counters the shot tests read after calling the scene's checks. For example,
    // m_nShotWispPoints is expected to be 10 after two wisps are hit in one frame.
    int& m_nShotWispPoints;
    int& m_nTargetHits;
    int& m_nBullseyes;
    bool& m_bDrawString;
    bool& m_bSequencedReload;
};

} // namespace game

// The scene's state for a statement: Inside(scene).m_... .
inline game::A2SceneTestAccess Inside(game::A2Scene& s)
{
    // Returned by value. Copying it copies only the references, so the result still reaches into
    // s.
    return game::A2SceneTestAccess(s);
}

#endif
