/*
 * Drives a guard through its turning loop on the state's own sequencer. OnEnter takes the
 * pattern's first direction and plays its facing. StartFacing then queues a wait on that animation
 * and a check of the manual-control flag. When the guard is automatic, SeqAutomaticNextAnim queues
 * the turn, the new facing and another StartFacing, so the loop keeps feeding itself. Scripted
 * turns use ChangeDirection on the same queue. Animation names are built from direction words,
 * such as "FacingLeft" or "DownToLeft".
 */
#include "src/common/activity/adventure/interactables/GuardEnemyIdleState.h"

#include <boost/bind/bind.hpp>

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/platform/Debug_pf.h"
#include "framework/sequencer/ConditionalFunctionSeqItem.h"
#include "framework/sequencer/ConditionallySequenceSeqItem.h"
#include "framework/sequencer/FunctionSeqItem.h"
#include "framework/sequencer/PlayAnimSequenceSeqItem.h"
#include "framework/sequencer/WaitOnAnimSeqItem.h"
#include "src/common/activity/adventure/interactables/SneakPastEnemy.h"

HV_DEFINE_RTTI(game::GuardEnemyIdleState, "GuardEnemyIdleState", game::GuardEnemyState)

namespace game {

// GetNextDirection walks these tables in order and wraps, so ZigZag faces Down, Left, Up, Left,
// Up, Right, Down, Right, then Down again.
GuardEnemyIdleState::Direction const GuardEnemyIdleState::ZigZagPattern[8] = {Down, Left, Up, Left,
                                                                                Up,   Right, Down, Right};
GuardEnemyIdleState::Direction const GuardEnemyIdleState::ClockwisePattern[4] = {Down, Left, Up, Right};
GuardEnemyIdleState::Direction const GuardEnemyIdleState::CounterClockwisePattern[4] = {Down, Right, Up, Left};
GuardEnemyIdleState::Direction const GuardEnemyIdleState::AroundAndBackPattern[8] = {Down, Left,  Up, Right,
                                                                                       Down, Right, Up, Left};
GuardEnemyIdleState::Direction const GuardEnemyIdleState::DownHalfCirclePattern[4] = {Down, Left, Down, Right};
GuardEnemyIdleState::Direction const GuardEnemyIdleState::RightHalfCirclePattern[4] = {Down, Right, Up, Right};

namespace {

// Indexed by Direction value, so the order must match the enum: Up 0, Down 1, Left 2, Right 3.
char const* const kGuardWords[4] = {"Up", "Down", "Left", "Right"};

} // namespace

GuardEnemyIdleState::Direction& operator++(GuardEnemyIdleState::Direction& direction)
{
    // Right (3) plus one is 4, which the modulo brings back to Up (0).
    direction = static_cast<GuardEnemyIdleState::Direction>((static_cast<uint32_t>(direction) + 1u) % 4u);
    return direction;
}

GuardEnemyIdleState::GuardEnemyIdleState(SneakPastEnemy& enemy, uint32_t id)
    : GuardEnemyState(enemy, id), m_eCurrentDirection(Down), m_iPatternIndex(-1), m_pEnemy(&enemy),
      m_ePattern(ZigZag), m_Sequencer()
{
}

GuardEnemyIdleState::~GuardEnemyIdleState()
{
    // The queued steps call back into this state: they go first.
    m_Sequencer.Empty();
}

GuardEnemyIdleState::Direction const* GuardEnemyIdleState::PatternTable(Pattern pattern, uint32_t& length)
{
    switch (pattern) {
    case Clockwise:
        length = 4;
        return ClockwisePattern;
    case CounterClockwise:
        length = 4;
        return CounterClockwisePattern;
    case AroundAndBack:
        length = 8;
        return AroundAndBackPattern;
    case DownHalfCircle:
        length = 4;
        return DownHalfCirclePattern;
    case RightHalfCircle:
        length = 4;
        return RightHalfCirclePattern;
    case ZigZag:
    default:
        length = 8;
        return ZigZagPattern;
    }
}

void GuardEnemyIdleState::SetPattern(Pattern pattern)
{
    // Values beyond RightHalfCircle (5), for example cast from level data, land here.
    if (static_cast<uint32_t>(pattern) >= kPatternCount) {
        hv::AutomationPrintf("GuardEnemyIdleState: pattern %u has no direction table; the guard zigzags\n",
                             static_cast<unsigned>(pattern));
        pattern = ZigZag;
    }
    m_ePattern = pattern;
    // At -1, the next GetNextDirection steps to index 0, the table's first entry.
    m_iPatternIndex = -1;
}

GuardEnemyIdleState::Direction GuardEnemyIdleState::GetNextDirection()
{
    uint32_t length = 0;
    Direction const* table = PatternTable(m_ePattern, length);
    // Incremented before reading: from -1 the call yields index 0, and from 7 in an eight-entry
    // table it wraps to 0.
    ++m_iPatternIndex;
    if (m_iPatternIndex < 0 || static_cast<uint32_t>(m_iPatternIndex) >= length)
        m_iPatternIndex = 0;
    m_eCurrentDirection = table[m_iPatternIndex];
    return m_eCurrentDirection;
}

std::string GuardEnemyIdleState::DirectionToString(Direction direction)
{
    uint32_t const d = static_cast<uint32_t>(direction);
    // An out-of-range value gives an empty word, so the animation names built from it lack that
    // word.
    return d < 4 ? kGuardWords[d] : "";
}

GuardEnemyIdleState::Direction GuardEnemyIdleState::StringToDirection(std::string const& word)
{
    for (uint32_t d = 0; d < 4; ++d) {
        if (word == kGuardWords[d])
            return static_cast<Direction>(d);
    }
    // Unknown words fall back to Down, the facing the constructor starts with.
    return Down;
}

uint32_t GuardEnemyIdleState::GetAnimFromDirection(Direction direction)
{
    // For Left this hashes "FacingLeft".
    return hv::HashString(("Facing" + DirectionToString(direction)).c_str());
}

uint32_t GuardEnemyIdleState::GetDirectionTransitionAnim(Direction from, Direction to)
{
    // From Down to Left this hashes "DownToLeft".
    return hv::HashString((DirectionToString(from) + "To" + DirectionToString(to)).c_str());
}

void GuardEnemyIdleState::OnEnter()
{
    // On a new state or after SetPattern the index is -1, so this is the table's first entry.
    Direction const first = GetNextDirection();
    if (hv::TileAnimation* body = m_pEnemy->GetTileAnimation()) {
        body->Play(GetAnimFromDirection(first), 0);
        // With looping off, the facing plays one pass, which the wait queued by StartFacing can
        // see end.
        body->SetLoop(false);
    }
    StartFacing(true);
}

void GuardEnemyIdleState::OnUpdate(uint32_t dt)
{
    m_Sequencer.Update(dt);
}

void GuardEnemyIdleState::StartFacing(bool wait)
{
    if (wait)
        m_Sequencer.AppendItem(new hvfw::WaitOnAnimSeqItem(m_pEnemy->GetTileAnimation(), 0));
    // The flag is read when this item runs, not when it is queued. Under manual control the empty
    // function runs and the automatic loop stops until something queues StartFacing again.
    m_Sequencer.AppendItem(new hvfw::ConditionalFunctionSeqItem(
        boost::bind(&SneakPastEnemy::IsManuallyControlled, m_pEnemy), &hvfw::ConditionalFunctionSeqItem::EmptyFunction,
        boost::bind(&GuardEnemyIdleState::SeqAutomaticNextAnim, this), 0));
}

void GuardEnemyIdleState::SeqAutomaticNextAnim()
{
    // Captured before GetNextDirection overwrites m_eCurrentDirection, so the turn is named from
    // the old facing.
    Direction const from = m_eCurrentDirection;
    Direction const to = GetNextDirection();
    SeqChangeDirection(from, to);
}

void GuardEnemyIdleState::SeqChangeDirection(Direction from, Direction to)
{
    hv::TileAnimation* body = m_pEnemy->GetTileAnimation();
    // Each of the three items checks the flag as it starts, so taking manual control midway skips
    // the rest, including the StartFacing that would continue the loop.
    boost::function<bool()> const manual = boost::bind(&SneakPastEnemy::IsManuallyControlled, m_pEnemy);
    m_Sequencer.AppendItem(new hvfw::ConditionallySequenceSeqItem(
        manual, nullptr, new hvfw::PlayAnimSequenceSeqItem(body, GetDirectionTransitionAnim(from, to), 0, false, 0),
        0));
    m_Sequencer.AppendItem(new hvfw::ConditionallySequenceSeqItem(
        manual, nullptr, new hvfw::PlayAnimSequenceSeqItem(body, GetAnimFromDirection(to), 0, false, 0), 0));
    m_Sequencer.AppendItem(new hvfw::ConditionallySequenceSeqItem(
        manual, nullptr, new hvfw::FunctionSeqItem(boost::bind(&GuardEnemyIdleState::StartFacing, this, true), 0), 0));
}

void GuardEnemyIdleState::ChangeDirection(Direction to)
{
    hv::TileAnimation* body = m_pEnemy->GetTileAnimation();
    // The turn is not queued now; TransitionToDirection inserts it when this item runs. Its name
    // therefore uses the direction current at that moment, so after an earlier scripted turn to
    // Left, a turn to Up plays "LeftToUp".
    m_Sequencer.AppendItem(new hvfw::FunctionSeqItem(boost::bind(&GuardEnemyIdleState::TransitionToDirection, this, to), 0));
    m_Sequencer.AppendItem(new hvfw::PlayAnimSequenceSeqItem(body, GetAnimFromDirection(to), 0, false, 0));
    // Recorded only after the facing item, so the next scripted turn is named from here.
    m_Sequencer.AppendItem(new hvfw::FunctionSeqItem(boost::bind(&GuardEnemyIdleState::SetCurrentDirection, this, to), 0));
    // No wait here: the manual-control check follows the facing item directly.
    m_Sequencer.AppendItem(new hvfw::FunctionSeqItem(boost::bind(&GuardEnemyIdleState::StartFacing, this, false), 0));
}

void GuardEnemyIdleState::TransitionToDirection(Direction to)
{
    // Prepend puts the turn ahead of the facing already queued behind this step, so it plays first
    // even though it was created later.
    m_Sequencer.Prepend(new hvfw::PlayAnimSequenceSeqItem(
        m_pEnemy->GetTileAnimation(), GetDirectionTransitionAnim(m_eCurrentDirection, to), 0, false, 0));
}

} // namespace game
