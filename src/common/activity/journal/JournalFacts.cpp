// The journal's fact table and the rotation of a fact's clips through its save record.
#include <memory>

#include "engine/core/GameHost.h"
#include "engine/platform/Debug_pf.h"
#include "src/common/activity/journal/Journal.h"
#include "src/common/activity/shell/Current.h"
#include "src/common/activity/shell/save/GameSaveGame.h"

namespace game {

namespace {

// Each fact keeps four save records, indexed by its id: position in the order, seed, last clip
// heard and an all-heard flag.
typedef GameSaveData Save;
typedef JournalFactId F;

// Successive seeds tried for a new order that does not begin with the clip just
// heard; with two or more clips a handful always does.
const uint32_t kSeedTries = 256;

// Lets each table row give its id as a plain number.
F::FactId FactIdOf(int id)
{
    return static_cast<F::FactId>(id);
}

// Only real facts with clips have a record to rotate.
bool IsRotatable(JournalFactItem const& item)
{
    // The empty item (id 41) and any fact without clips fail this, so they are never read from or
    // written to the save.
    return item.m_eId >= F::kFirstFact && item.m_eId < F::kFactCount && !item.m_vClipIds.empty();
}

bool ShufflingOn(hv::RandomExhaustiveList<int> const& list)
{
    // The list's own flag and the global switch must both allow shuffling.
    return list.shuffleEnabled && !hv::RandomExhaustiveBase::ms_disableAllShuffling;
}

// The order a seed alone gives the clip indices.
void BuildOrder(hv::RandomExhaustiveList<int>& list, uint32_t count, uint32_t seed)
{
    // Clearing first lets an existing list be rebuilt without appending to it. The seed is set
    // just before Shuffle, so the same seed gives the same order, and Reset puts the order back at
    // its start.
    list.items.clear();
    for (uint32_t i = 0; i < count; ++i)
        list.Add(static_cast<int>(i));
    hv::GameHost::SetRandomSeed(seed);
    list.Shuffle();
    list.Reset();
}

} // namespace

JournalFactItem Journal::GetFactFromId(JournalFactId::FactId id)
{
    // The cast to unsigned sends negative ids to the default along with ids of 40 and above.
    switch (static_cast<uint32_t>(id)) {
    // Each row gives the icon name, the id, the number of clips and then exactly that many clip
    // names; a count that differs from the names that follow breaks the variadic read.
    case 0: return JournalFactItem("z1fBrick", FactIdOf(0), 1, "KVNA0112");
    case 1: return JournalFactItem("z1fCandle", FactIdOf(1), 3, "KVNA0117", "KVNAVS0016", "KVNA0121");
    case 2: return JournalFactItem("z1fMouse", FactIdOf(2), 4, "KVNAVS0017", "KVNA0123", "KVNA0125", "KVNA0127");
    // The icon of this fact is named with a d.
    case 3: return JournalFactItem("z1dWindowsill", FactIdOf(3), 4, "KVNA0129", "KVNAVS0020", "KVNA0131", "KVNA0133");
    case 4: return JournalFactItem("z1fWheat", FactIdOf(4), 3, "KVNA0135", "KVNAVS0022", "KVNA0136");
    case 5: return JournalFactItem("z1fChicken", FactIdOf(5), 3, "KVNAVS0023", "KVNA0137", "KVNAVS0024");
    case 6: return JournalFactItem("z1fPeas", FactIdOf(6), 3, "KVNA0138", "KVNAVS0026", "KVNA0139");
    case 7: return JournalFactItem("z1fApple", FactIdOf(7), 3, "KVNAVS0027", "KVNA0140", "KVNA0141");
    case 8: return JournalFactItem("z2fBirchTree", FactIdOf(8), 3, "KVNA0142", "KVNA0144", "KVNA0145");
    case 9: return JournalFactItem("z2fFrog", FactIdOf(9), 4, "KVNA0146", "KVNA0147", "KVNA0148", "KVNA0151");
    case 10: return JournalFactItem("z2fRabbit", FactIdOf(10), 4, "KVNA0155", "KVNA0157", "KVNA0159", "KVNA0161");
    case 11: return JournalFactItem("z2fMushroom", FactIdOf(11), 4, "KVNA0163", "KVNA0166", "KVNA0167", "KVNA0169");
    case 12: return JournalFactItem("z2fHorsefly", FactIdOf(12), 3, "KVNA0173", "KVNA0177", "KVNA0179");
    case 13: return JournalFactItem("z2fButterfly", FactIdOf(13), 4, "KVNA0181", "KVNA0183", "KVNA0184", "KVNA0186");
    case 14: return JournalFactItem("z2fSeedling", FactIdOf(14), 4, "KVNA0188", "KVNA0190", "KVNA0192", "KVNA0193");
    case 15: return JournalFactItem("z2fBirdEgg", FactIdOf(15), 3, "KVNA0195", "KVNA0197", "KVNA0198");
    case 16: return JournalFactItem("z3fNightshadeBerries", FactIdOf(16), 3, "KVNA0253", "KVNA0254", "KVNA0255");
    case 17: return JournalFactItem("z3fLichen", FactIdOf(17), 4, "KVNA0257", "KVNA0259", "KVNA0261", "KVNA0263");
    case 18: return JournalFactItem("z3fDuckNest", FactIdOf(18), 4, "KVNA0265", "KVNA0267", "KVNA0269", "KVNA0271");
    case 19: return JournalFactItem("z3fTreeNest", FactIdOf(19), 4, "KVNA0273", "KVNA0274", "KVNA0277", "KVNA0282");
    case 20: return JournalFactItem("z3fClover", FactIdOf(20), 3, "KVNA0283", "KVNA0284", "KVNA0287");
    case 21: return JournalFactItem("z3fLilyPad", FactIdOf(21), 4, "KVNA0291", "KVNA0293", "KVNA0294", "KVNA0295");
    case 22: return JournalFactItem("z3fBush", FactIdOf(22), 2, "KVNA0296", "KVNA0298");
    case 23: return JournalFactItem("z3fMouse", FactIdOf(23), 4, "KVNA0299", "KVNA0301", "KVNA0303", "KVNA0305");
    case 24: return JournalFactItem("z4fSnake", FactIdOf(24), 3, "KVNA0352", "KVNA0354", "KVNA0356");
    case 25: return JournalFactItem("z4fBat", FactIdOf(25), 4, "KVNA0358", "KVNA0359", "KVNA0360", "KVNA0361");
    case 26: return JournalFactItem("z4fSpiderweb", FactIdOf(26), 4, "KVNA0362", "KVNA0364", "KVNA0366", "KVNA0370");
    case 27: return JournalFactItem("z4fRock", FactIdOf(27), 4, "KVNA0372", "KVNA0373", "KVNA0374", "KVNA0378");
    case 28: return JournalFactItem("z4fOwl", FactIdOf(28), 4, "KVNA0382", "KVNA0384", "KVNA0386", "KVNA0388");
    case 29: return JournalFactItem("z4fFern", FactIdOf(29), 4, "KVNA0390", "KVNA0392", "KVNA0394", "KVNA0396");
    case 30: return JournalFactItem("z4fBarrel", FactIdOf(30), 4, "KVNA0398", "KVNA0400", "KVNA0401", "KVNA0403");
    case 31: return JournalFactItem("z4fPuddle", FactIdOf(31), 4, "KVNA0405", "KVNA0407", "KVNA0409", "KVNA0412");
    case 32: return JournalFactItem("z5fDog", FactIdOf(32), 3, "KVNA0429", "KVNA0430", "KVNA0431");
    // The only row with five clips.
    case 33:
        return JournalFactItem("z5fBrickWall", FactIdOf(33), 5, "KVNA0433", "KVNA0435", "KVNA0437", "KVNA0439", "KVNA0442");
    case 34: return JournalFactItem("z5fTorch", FactIdOf(34), 4, "KVNA0443", "KVNA0445", "KVNA0447", "KVNA0449");
    case 35: return JournalFactItem("z5fWindowsill1", FactIdOf(35), 4, "KVNA0450", "KVNA0452", "KVNA0454", "KVNA0456");
    case 36: return JournalFactItem("z5fWindowsill2", FactIdOf(36), 4, "KVNA0458", "KVNA0459", "KVNA0462", "KVNA0464");
    case 37: return JournalFactItem("z5fSpiderweb", FactIdOf(37), 4, "KVNA0466", "KVNA0468", "KVNA0470", "KVNA0472");
    case 38: return JournalFactItem("z5fDuck", FactIdOf(38), 3, "KVNA0475", "KVNA0477", "KVNA0478");
    case 39: return JournalFactItem("z5fThread", FactIdOf(39), 4, "KVNA0479", "KVNA0481", "KVNA0483", "KVNA0484");
    default: return JournalFactItem();
    }
}

hv::RandomExhaustiveList<int>* Journal::GetRandomListForItem(JournalFactItem item)
{
    // A list is made even for a refused item, so the caller always has one to hand back to
    // GetNextFactItemVO, which deletes it.
    hv::RandomExhaustiveList<int>* list = new hv::RandomExhaustiveList<int>();
    if (!IsRotatable(item)) {
        hv::AutomationPrintf("Journal: fact %d has no clips to rotate\n", static_cast<int>(item.m_eId));
        return list;
    }
    // Without a save, position and seed stay 0, so the order is the one seed 0 gives and it starts
    // at the first clip.
    uint32_t const count = static_cast<uint32_t>(item.m_vClipIds.size());
    uint32_t position = 0;
    uint32_t seed = 0;
    if (GameSaveData const* save = Current::SaveData()) {
        position = static_cast<uint32_t>(save->Get(Save::kFactPosition, static_cast<uint32_t>(item.m_eId)));
        seed = static_cast<uint32_t>(save->Get(Save::kFactSeed, static_cast<uint32_t>(item.m_eId)));
    } else {
        hv::AutomationPrintf("Journal: no save; fact %d starts a fresh order\n", static_cast<int>(item.m_eId));
    }
    // The stored seed is the one that began the current order, so rebuilding from it gives the
    // same sequence the stored position points into.
    BuildOrder(*list, count, seed);
    // A position beyond the clips (a damaged save) is the end of the order: the next
    // request starts a new one.
    list->position = position < count ? position : count;
    // Later draws elsewhere must not replay the stored seed.
    hv::GameHost::GenerateRandomSeed();
    return list;
}

std::string Journal::GetNextFactItemVO(JournalFactItem item, hv::RandomExhaustiveList<int>* list)
{
    // Taking ownership first means every return path below deletes the list, refusals included.
    std::unique_ptr<hv::RandomExhaustiveList<int>> owned(list);
    uint32_t const count = static_cast<uint32_t>(item.m_vClipIds.size());
    // A list of another length was not built for this fact. For example, a fact of 4 clips handed
    // a list of 3 gets "" and nothing is saved.
    if (!IsRotatable(item) || list == nullptr || list->GetCount() != count) {
        hv::AutomationPrintf("Journal: no clip for fact %d\n", static_cast<int>(item.m_eId));
        return std::string();
    }
    uint32_t const record = static_cast<uint32_t>(item.m_eId);
    GameSaveData* save = Current::SaveData();
    if (list->IsExhausted()) {
        // Without a save, last is -1, which matches no clip index, so the first seed is kept.
        int64_t const last = save != nullptr ? save->Get(Save::kFactLastClip, record) : -1;
        uint32_t seed = hv::GameHost::GenerateRandomSeed();
        if (ShufflingOn(*list)) {
            // The order is what later requests rebuild from the seed alone, so the seed is
            // chosen for an order that does not begin with the clip just heard.
            for (uint32_t tries = 1;; ++tries, ++seed) {
                BuildOrder(*list, count, seed);
                if (count < 2 || list->items[0] != last || tries == kSeedTries)
                    break;
            }
            // Reseeds so other random draws don't follow the chosen seed.
            hv::GameHost::GenerateRandomSeed();
        } else {
            // With shuffling off, the order is replayed from its start.
            list->Reset();
        }
        if (save != nullptr) {
            // The flag is set on every exhaustion. The new seed lets the next GetRandomListForItem
            // rebuild this order.
            save->Set(Save::kFactAllHeard, record, 1);
            save->Set(Save::kFactSeed, record, seed);
        }
    }
    // GetNext returns the clip at the current position and advances it. Example: stored position 1
    // of 4 returns items[1] and saves position 2, so the next request, even in a later session,
    // speaks items[2].
    int const clip = list->GetNext();
    if (save != nullptr) {
        save->Set(Save::kFactLastClip, record, clip);
        save->Set(Save::kFactPosition, record, list->GetPosition());
    }
    // An index outside the clips gives "" instead of reading past the vector.
    return clip >= 0 && static_cast<uint32_t>(clip) < count ? item.m_vClipIds[static_cast<size_t>(clip)] : std::string();
}

} // namespace game
