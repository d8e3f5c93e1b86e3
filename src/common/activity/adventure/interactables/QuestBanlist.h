#ifndef GAME_ADVENTURE_INTERACTABLES_QUESTBANLIST_H
#define GAME_ADVENTURE_INTERACTABLES_QUESTBANLIST_H

#include <cstdint>
#include <vector>

namespace game {

class Quest;

// The kinds of interaction a ban list can hold back; compared only for equality.
enum QuestInteractionType : uint32_t {
    eQuestInteractionTouch = 0,
    eQuestInteractionMultiTap = 1,
    eQuestInteractionRub = 2,
    eQuestInteractionDragDrop = 3,
    eQuestInteractionWalkTo = 4,
    eQuestInteractionShoot = 5,
};

// May the child perform this kind of interaction with this named object now? Each
// entry bans one (object, kind) pair on behalf of one quest until that quest holds
// every bit of each of the entry's conditions.
class QuestBanlist {
public:
    struct BanlistCondition {
        BanlistCondition(unsigned long mask, bool flag) : m_uMask(static_cast<uint32_t>(mask)), m_bFlag(flag) {}
        uint32_t m_uMask;
        // Kept with the condition; the test does not read it.
        bool m_bFlag;
    };

    struct BanlistEntry {
        BanlistEntry(unsigned long nameId, QuestInteractionType kind, Quest* quest)
            : m_uNameId(static_cast<uint32_t>(nameId)), m_pQuest(quest), m_eKind(kind)
        {
        }
        void AddCondition(BanlistCondition const& condition) { m_Conditions.push_back(condition); }

        uint32_t m_uNameId; // djb2 of the object's name
        Quest* m_pQuest;    // not owned
        QuestInteractionType m_eKind;
        std::vector<BanlistCondition> m_Conditions;
    };

    void AddEntry(BanlistEntry const& entry) { m_Entries.push_back(entry); }
    std::vector<BanlistEntry> const& GetEntries() const { return m_Entries; }
    void Clear() { m_Entries.clear(); }

    // True when no entry for (nameId, kind) is blocking; several entries for the same
    // pair must all be satisfied.
    bool AllowsInteraction(unsigned long nameId, QuestInteractionType kind);

private:
    std::vector<BanlistEntry> m_Entries;
};

struct QuestBanlistFunctor {
    static bool CompareEntryToInput(QuestBanlist::BanlistEntry const& entry, unsigned long nameId,
                                    QuestInteractionType kind);
    // The quest lacks at least one bit of the condition's mask.
    static bool QuestInvalidatesEntry(Quest& quest, QuestBanlist::BanlistCondition condition);
    // At least one condition is not met by the entry's quest, as its bits stand when the
    // call starts; an entry without conditions never blocks. An entry without a quest
    // blocks on any condition with a bit in its mask (nobody can ever meet it).
    static bool CheckConditionsForQuestsBlocking(QuestBanlist::BanlistEntry& entry);
};

} // namespace game

#endif
