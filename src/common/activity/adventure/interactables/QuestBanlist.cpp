/*
 * Decides whether a ban list lets an (object, interaction kind) pair through. AllowsInteraction
 * copies out every entry that matches the pair, then asks the functor whether any copy's
 * conditions are still unmet by its quest. One blocking entry is enough to refuse. Matching
 * compares the name id, cut to 32 bits, and the kind exactly.
 */
#include "src/common/activity/adventure/interactables/QuestBanlist.h"

#include "engine/platform/Debug_pf.h"
#include "src/common/activity/adventure/Quest.h"

namespace game {

bool QuestBanlistFunctor::CompareEntryToInput(QuestBanlist::BanlistEntry const& entry, unsigned long nameId,
                                              QuestInteractionType kind)
{
    return entry.m_uNameId == static_cast<uint32_t>(nameId) && entry.m_eKind == kind;
}

bool QuestBanlistFunctor::QuestInvalidatesEntry(Quest& quest, QuestBanlist::BanlistCondition condition)
{
    // Asks the quest itself through hasCondition, unlike the blocking check, which reads the
    // bitset.
    return !quest.hasCondition(static_cast<unsigned long long>(condition.m_uMask));
}

bool QuestBanlistFunctor::CheckConditionsForQuestsBlocking(QuestBanlist::BanlistEntry& entry)
{
    if (entry.m_Conditions.empty())
        return false;
    if (entry.m_pQuest == nullptr) {
        for (QuestBanlist::BanlistCondition const& c : entry.m_Conditions) {
            if (c.m_uMask != 0) {
                hv::AutomationPrintf("QuestBanlist: an entry without a quest holds its interaction back\n");
                return true;
            }
        }
        return false;
    }
    // One snapshot of the bits for every condition of the entry.
    uint64_t const bits = entry.m_pQuest->GetBitset();
    for (QuestBanlist::BanlistCondition const& c : entry.m_Conditions) {
        uint64_t const mask = c.m_uMask;
        // Example: bits 0b0110 and mask 0b0011 give 0b0010, which is not the mask, so the entry
        // blocks; a zero mask always passes.
        if ((bits & mask) != mask)
            return true;
    }
    return false;
}

bool QuestBanlist::AllowsInteraction(unsigned long nameId, QuestInteractionType kind)
{
    // Matching entries are copied before the conditions are checked.
    std::vector<BanlistEntry> matching;
    for (BanlistEntry const& entry : m_Entries) {
        if (QuestBanlistFunctor::CompareEntryToInput(entry, nameId, kind))
            matching.push_back(entry);
    }
    for (BanlistEntry& entry : matching) {
        if (QuestBanlistFunctor::CheckConditionsForQuestsBlocking(entry))
            return false;
    }
    return true;
}

} // namespace game
