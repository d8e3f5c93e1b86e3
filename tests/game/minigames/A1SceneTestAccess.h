/*
 * Gives tests and benchmarks direct read and write access to one A1Scene's private state through
 * references. The constructor binds each reference to the matching member of the scene it is
 * given, so any change made through the accessor is a change to that scene. Inside builds one
 * accessor for use within a single statement. The accessor keeps no state of its own and is only
 * valid while its scene lives.
 */
#ifndef TESTS_GAME_MINIGAMES_A1SCENETESTACCESS_H
#define TESTS_GAME_MINIGAMES_A1SCENETESTACCESS_H

// A window for the tests (and the benchmarks) on the riding scene's members.
#include "src/common/activity/minigames/a1/A1Scene.h"

namespace game {

// The scene's private state, as the tests set it up and look at it.
class A1SceneTestAccess {
public:
    // References are bound once here and cannot be reseated, so each accessor stays tied to the
    // scene it was built from.
    explicit A1SceneTestAccess(A1Scene& s)
        : m_CollectLines(s.m_CollectLines), m_GameTimer(s.m_GameTimer), m_PlayTimer(s.m_PlayTimer),
          m_bNewBestTime(s.m_bNewBestTime), m_pObstacles(s.m_pObstacles), m_pCollectibles(s.m_pCollectibles),
          m_bObstacleActive(s.m_bObstacleActive), m_bJumpExtended(s.m_bJumpExtended), m_bStoryMode(s.m_bStoryMode),
          m_bAutoJump(s.m_bAutoJump), m_bBonusWithObstacle(s.m_bBonusWithObstacle), m_bBearLeaving(s.m_bBearLeaving),
          m_bUserJumpOverObstacle(s.m_bUserJumpOverObstacle), m_bUserCollectBonus(s.m_bUserCollectBonus),
          m_bUserCompletedJump(s.m_bUserCompletedJump),
          m_bUserCompletedJumpOverObstacle(s.m_bUserCompletedJumpOverObstacle), m_bHTPObstacleHit(s.m_bHTPObstacleHit),
          m_bBearStumbled(s.m_bBearStumbled), m_uTrailCount(s.m_uTrailCount), m_bTrailsAllowed(s.m_bTrailsAllowed),
          m_bHintPlaying(s.m_bHintPlaying), m_uCollectCount(s.m_uCollectCount), m_uStumbleCount(s.m_uStumbleCount),
          m_uJumpPressTime(s.m_uJumpPressTime), m_rObjectGap(s.m_rObjectGap),
          m_uMinObstacleDistance(s.m_uMinObstacleDistance), m_rCompletionTime(s.m_rCompletionTime),
          m_rDefaultSpeed(s.m_rDefaultSpeed), m_uBonusOnObstacleChance(s.m_uBonusOnObstacleChance),
          m_uBonusPatternChance(s.m_uBonusPatternChance), m_rJumpButtonAlpha(s.m_rJumpButtonAlpha),
          m_Tweener(s.m_Tweener), m_JumpButtonFade(s.m_JumpButtonFade)
    {
    }

    hv::RandomExhaustiveList<std::string>& m_CollectLines;
    hv::StopWatch& m_GameTimer;
    hv::StopWatch& m_PlayTimer;
    // The uint8_t members prefixed m_b are written as 0 or 1 and read as zero or nonzero. Those
    // prefixed m_u are counts.
    uint8_t& m_bNewBestTime;
    // This is a reference to the whole array, so range-for works on it and its size stays
    // kObstacleCount. Storing into a slot replaces the scene's own pointer.
    A1Obstacle* (&m_pObstacles)[A1Scene::kObstacleCount];
    A1Collectible* (&m_pCollectibles)[A1Scene::kCollectibleCount];
    uint8_t& m_bObstacleActive;
    uint8_t& m_bJumpExtended;
    uint8_t& m_bStoryMode;
    uint8_t& m_bAutoJump;
    uint8_t& m_bBonusWithObstacle;
    uint8_t& m_bBearLeaving;
    uint8_t& m_bUserJumpOverObstacle;
    uint8_t& m_bUserCollectBonus;
    uint8_t& m_bUserCompletedJump;
    uint8_t& m_bUserCompletedJumpOverObstacle;
    uint8_t& m_bHTPObstacleHit;
    uint8_t& m_bBearStumbled;
    uint8_t& m_uTrailCount;
    uint8_t& m_bTrailsAllowed;
    uint8_t& m_bHintPlaying;
    uint8_t& m_uCollectCount;
    uint8_t& m_uStumbleCount;
    uint32_t& m_uJumpPressTime;
    hv::Fixed& m_rObjectGap;
    uint32_t& m_uMinObstacleDistance;
    hv::Fixed& m_rCompletionTime;
    hv::Fixed& m_rDefaultSpeed;
    uint32_t& m_uBonusOnObstacleChance;
    uint32_t& m_uBonusPatternChance;
    hv::Fixed& m_rJumpButtonAlpha;
    hvfw::Tweener& m_Tweener;
    hvfw::TweenerParam& m_JumpButtonFade;
};

} // namespace game

// The scene's state for a statement: Inside(scene).m_... .
inline game::A1SceneTestAccess Inside(game::A1Scene& s)
{
    // The returned copy still refers to s, so keeping it past the statement keeps references into
    // that scene.
    return game::A1SceneTestAccess(s);
}

#endif
