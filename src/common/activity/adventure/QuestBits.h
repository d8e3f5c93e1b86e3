#ifndef GAME_ADVENTURE_QUESTBITS_H
#define GAME_ADVENTURE_QUESTBITS_H

#include <cstdint>
#include <type_traits>

#include "src/common/activity/adventure/AdventureQuest.h"
#include "src/common/activity/adventure/AdventureQuestManager.h"
#include "src/common/activity/adventure/Quest.h"

namespace game {

// Condition bits of the quest class Q, by the names Q gives them in its header (one
// bit, or several ORed together). Each quest's names are a type of their own: the
// accessor below takes only its own quest's, so a name of one quest cannot be read
// against another quest's word. Where a plain mask is meant (a saved word, a test's
// table) a name gives it through Mask(), never by itself.
template <class Q>
class QuestBit {
public:
    // Bit n (0 to 63) of the word.
    static constexpr QuestBit At(int n) { return QuestBit(uint64_t{1} << n); }
    // No bit (never to be tested: every word has it).
    static constexpr QuestBit None() { return QuestBit(0); }
    // A mask formed by the caller: a member of a family of bits.
    static constexpr QuestBit FromMask(uint64_t mask) { return QuestBit(mask); }

    constexpr uint64_t Mask() const { return m_uMask; }
    constexpr QuestBit operator|(QuestBit other) const { return QuestBit(m_uMask | other.m_uMask); }
    constexpr bool operator==(QuestBit other) const { return m_uMask == other.m_uMask; }
    constexpr bool operator!=(QuestBit other) const { return m_uMask != other.m_uMask; }

private:
    constexpr explicit QuestBit(uint64_t mask) : m_uMask(mask) {}

    uint64_t m_uMask;
};

// One quest's condition word, read and changed by the names its class gives the bits:
//   QuestBits<FeedMumQuest>(GetParent()).Has(FeedMumQuest::kFrogDone)
// Built on the manager, it is the quest of id Q::kId, through the manager's flag
// operations (which refuse an id without a quest, with a diagnostic); built on a quest
// (a quest's own Bits()), it is that quest's word. Without a manager nothing is set
// and nothing reads as set. Writable says whether it may change the word: built on a
// const manager or quest it may only read (QuestBitsView), otherwise it may also set
// (QuestBits).
template <class Q, bool Writable>
class BasicQuestBits {
public:
    typedef QuestBit<Q> Bit;
    typedef std::conditional_t<Writable, AdventureQuestManager, AdventureQuestManager const> Manager;
    typedef std::conditional_t<Writable, Q, Q const> Owner;

    explicit BasicQuestBits(Manager* manager) : m_pManager(manager), m_pQuest(nullptr) {}
    explicit BasicQuestBits(Manager& manager) : BasicQuestBits(&manager) {}
    explicit BasicQuestBits(Owner& quest) : m_pManager(nullptr), m_pQuest(&quest) {}

    // Every bit of bits set.
    bool Has(Bit bits) const
    {
        if (m_pQuest != nullptr)
            return m_pQuest->hasCondition(bits.Mask());
        return m_pManager != nullptr && m_pManager->GetQuestHasFlag(Q::kId, bits.Mask());
    }
    // The whole word (0 without the quest).
    uint64_t Word() const
    {
        Quest const* quest = m_pQuest != nullptr     ? static_cast<Quest const*>(m_pQuest)
                             : m_pManager != nullptr ? m_pManager->GetAdventureQuest(Q::kId)
                                                     : nullptr;
        return quest != nullptr ? quest->GetBitset() : 0;
    }

    // Sets (on) or clears every bit of bits at once; the word is saved.
    template <bool W = Writable, std::enable_if_t<W, int> = 0>
    void Set(Bit bits, bool on) const
    {
        if (m_pQuest != nullptr)
            m_pQuest->setCondition(bits.Mask(), on);
        else if (m_pManager != nullptr)
            m_pManager->SetQuestFlag(Q::kId, bits.Mask(), on);
    }
    template <bool W = Writable, std::enable_if_t<W, int> = 0>
    void Set(Bit bits) const
    {
        Set(bits, true);
    }
    template <bool W = Writable, std::enable_if_t<W, int> = 0>
    void Clear(Bit bits) const
    {
        Set(bits, false);
    }

private:
    Manager* m_pManager;
    Owner* m_pQuest;
};

template <class Q>
using QuestBits = BasicQuestBits<Q, true>;
template <class Q>
using QuestBitsView = BasicQuestBits<Q, false>;

} // namespace game

#endif
