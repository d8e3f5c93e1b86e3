#ifndef GAME_ADVENTURE_INTERACTABLES_GUARDENEMYIDLESTATE_H
#define GAME_ADVENTURE_INTERACTABLES_GUARDENEMYIDLESTATE_H

#include <cstdint>
#include <string>

#include "framework/sequencer/Sequencer.h"
#include "src/common/activity/adventure/interactables/GuardEnemyState.h"

namespace game {

class SneakPastEnemy;

// A guard's one state: it turns the guard through a fixed pattern of facings, each
// facing and each turn one pass of its animation, on a script queue of its own. The
// quests stop the automatic turns with the enemy's manual-control flag and queue
// turns of their own on the same queue, so both run in the order they were queued.
class GuardEnemyIdleState : public GuardEnemyState {
    HV_DECLARE_RTTI

public:
    enum Direction : uint32_t { Up = 0, Down = 1, Left = 2, Right = 3 };
    enum Pattern : uint32_t {
        ZigZag = 0,
        Clockwise = 1,
        CounterClockwise = 2,
        AroundAndBack = 3,
        DownHalfCircle = 4,
        RightHalfCircle = 5,
    };
    static constexpr uint32_t kPatternCount = 6;

    static Direction const ZigZagPattern[8];
    static Direction const ClockwisePattern[4];
    static Direction const CounterClockwisePattern[4];
    static Direction const AroundAndBackPattern[8];
    static Direction const DownHalfCirclePattern[4];
    static Direction const RightHalfCirclePattern[4];

    GuardEnemyIdleState(SneakPastEnemy& enemy, uint32_t id);
    ~GuardEnemyIdleState() override;

    void OnEnter() override;
    void OnUpdate(uint32_t dt) override;

    // Restarts the table: the next direction taken is its first. A value with no
    // table turns the guard ZigZag, with a diagnostic.
    void SetPattern(Pattern pattern);
    // The next entry of the table (wrapping), which becomes the current direction.
    Direction GetNextDirection();

    hvfw::Sequencer* GetSequencer() { return &m_Sequencer; }
    void SetCurrentDirection(Direction direction) { m_eCurrentDirection = direction; }
    Direction GetCurrentDirection() const { return m_eCurrentDirection; }
    Pattern GetPattern() const { return m_ePattern; }
    int32_t GetPatternIndex() const { return m_iPatternIndex; }

    // "Up", "Down", "Left", "Right"; empty for anything else.
    static std::string DirectionToString(Direction direction);
    // Down for a string that is none of the four words.
    static Direction StringToDirection(std::string const& word);
    // "Facing" + word.
    static uint32_t GetAnimFromDirection(Direction direction);
    // word(from) + "To" + word(to).
    static uint32_t GetDirectionTransitionAnim(Direction from, Direction to);
    // The table of a pattern and its length (ZigZag's for a value with none).
    static Direction const* PatternTable(Pattern pattern, uint32_t& length);

    // Queues (after the running facing when wait is set) the next automatic turn,
    // unless the guard is under manual control when that step starts.
    void StartFacing(bool wait);
    void SeqAutomaticNextAnim();
    // The turn and the facing that follows it, each skipped when the guard is under
    // manual control as the step starts, then StartFacing.
    void SeqChangeDirection(Direction from, Direction to);
    // A scripted turn: queued unconditionally, named from the direction current when
    // it starts, so consecutive scripted turns chain.
    void ChangeDirection(Direction to);
    // Puts the turn from the current direction right behind the running step.
    void TransitionToDirection(Direction to);

private:
    Direction m_eCurrentDirection;
    int32_t m_iPatternIndex;
    SneakPastEnemy* m_pEnemy;
    Pattern m_ePattern;
    hvfw::Sequencer m_Sequencer;
};

// The next direction, Right wrapping to Up.
GuardEnemyIdleState::Direction& operator++(GuardEnemyIdleState::Direction& direction);

} // namespace game

#endif
