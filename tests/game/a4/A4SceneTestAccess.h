#ifndef TESTS_GAME_A4_A4SCENETESTACCESS_H
#define TESTS_GAME_A4_A4SCENETESTACCESS_H

// A window for the tests (and the benchmarks) on the labelled-diagram scene's members.
#include "src/common/activity/minigames/a4/A4Scene.h"

namespace game {

// The scene's private state, as the tests set it up and look at it.
class A4SceneTestAccess {
public:
    explicit A4SceneTestAccess(A4Scene& s)
        : m_questionManager(s.m_questionManager), m_pHTP(s.m_pHTP), m_pHTPTail(s.m_pHTPTail), m_pObject(s.m_pObject),
          m_pSlots(s.m_pSlots), m_pTails(s.m_pTails), m_object(s.m_object), m_tailCount(s.m_tailCount),
          m_level(s.m_level)
    {
    }

    A4QuestionManager& m_questionManager;
    hv::TileAnimation*& m_pHTP;
    hv::TileAnimation*& m_pHTPTail;
    hv::TileAnimation*& m_pObject;
    hv::TileAnimation* (&m_pSlots)[A4Tails::eTailCount];
    hv::TileAnimation* (&m_pTails)[A4Tails::eTailCount];
    PTTObjects::PTTObject& m_object;
    uint16_t& m_tailCount;
    int32_t& m_level;
};

} // namespace game

// The scene's state for a statement: Inside(scene).m_... .
inline game::A4SceneTestAccess Inside(game::A4Scene& s)
{
    return game::A4SceneTestAccess(s);
}

#endif
