/*
 * Hands out the heroine's recurring voice lines from six fixed clip lists, shuffled without
 * repeats within a pass. Each list's {position, seed} lives in the save data under its list index,
 * or in a per-run table when no save exists. A call rebuilds that list's shuffled order from the
 * seed, takes the entry at the position and writes back the advanced position. It also lazily
 * builds two shared touch sounds.
 */
#include "src/common/activity/adventure/TamsraVOs.h"

#include <iterator>

#include "engine/core/GameHost.h"
#include "engine/core/RandomExhaustiveList.h"
#include "engine/platform/Debug_pf.h"
#include "engine/sound/StreamingSound.h"
#include "src/common/activity/shell/Current.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "src/common/activity/shell/save/GameSaveGame.h"

namespace game {

char const* ItemPickupVOs[6] = {"KVHRVS0001", "KVHRVS0002", "KVHRVS0003", "KVHRVS0004", "KVHRVS0005", "KVHRVS0006"};
// Shares a clip with ItemPickupVOs; each list keeps its own record, so the two passes are
// independent.
char const* BowVOs[3] = {"KVHRVS0001", "KVHRVS0101", "KVHRVS0009"};
char const* GuardFleeVOs[3] = {"KVHRVS0010", "KVHRVS0011", "KVHRVS0012"};
char const* GrumvaldFleeVOs[3] = {"KVHR0293", "KVHRVS0014", "KVHRVS0015"};
char const* NotYetVOs[4] = {"KVNA0888", "KVNA0889", "KVNA0890", "KVNA0891"};
char const* MumResponseVOs[5] = {"SFX_MumResponse1", "SFX_MumResponse2", "SFX_MumResponse3", "SFX_MumResponse4",
                                 "SFX_MumResponse5"};

hv::StreamingSound* TamsraVOs::m_tapSfx = nullptr;
hv::StreamingSound* TamsraVOs::m_rubLoop = nullptr;

namespace {

// Where the lists stand without a save game (a test, a tool): kept for the run only.
struct VoiceListRecord {
    uint32_t position;
    uint32_t seed;
};
// Indexed by eTamsraVOList; used only while Current::SaveData() returns null.
VoiceListRecord s_UnsavedVoiceLists[TamsraVOs::kListCount];

// The save stores position and seed per list, keyed by the list index.
VoiceListRecord ReadVoiceList(TamsraVOs::eTamsraVOList k)
{
    if (GameSaveData* save = Current::SaveData())
        return {static_cast<uint32_t>(save->Get(GameSaveData::kListPosition, k)),
                static_cast<uint32_t>(save->Get(GameSaveData::kListSeed, k))};
    return s_UnsavedVoiceLists[k];
}

void WriteVoiceList(TamsraVOs::eTamsraVOList k, VoiceListRecord const& record)
{
    if (GameSaveData* save = Current::SaveData()) {
        save->Set(GameSaveData::kListPosition, k, record.position);
        save->Set(GameSaveData::kListSeed, k, record.seed);
    } else {
        s_UnsavedVoiceLists[k] = record;
    }
}

} // namespace

std::string TamsraVOs::GetRandomItemPickupVO()
{
    return GetRandomStringFromList(ItemPickupVOs, std::size(ItemPickupVOs), eItemPickup);
}

std::string TamsraVOs::GetRandomBowVO()
{
    return GetRandomStringFromList(BowVOs, std::size(BowVOs), eBow);
}

std::string TamsraVOs::GetRandomGuardFleeVO()
{
    return GetRandomStringFromList(GuardFleeVOs, std::size(GuardFleeVOs), eGuardFlee);
}

std::string TamsraVOs::GetRandomGrumvaldFleeVO()
{
    return GetRandomStringFromList(GrumvaldFleeVOs, std::size(GrumvaldFleeVOs), eGrumvaldFlee);
}

std::string TamsraVOs::GetRandomNotYetVO()
{
    return GetRandomStringFromList(NotYetVOs, std::size(NotYetVOs), eNotYet);
}

std::string TamsraVOs::GetRandomMumResponseVO()
{
    return GetRandomStringFromList(MumResponseVOs, std::size(MumResponseVOs), eMumResponse);
}

// Returns 0..n-1 in order, e.g. n = 3 gives {0, 1, 2}; the shuffle happens in
// RandomExhaustiveList.
std::vector<int> TamsraVOs::GetVectorOfIndexes(unsigned int n)
{
    std::vector<int> indexes;
    for (unsigned int i = 0; i < n; ++i)
        indexes.push_back(static_cast<int>(i));
    return indexes;
}

std::string TamsraVOs::GetRandomStringFromList(char const** list, unsigned int n, eTamsraVOList k)
{
    // Invalid arguments return an empty string, which callers receive as a clip name.
    if (list == nullptr || n == 0 || static_cast<int>(k) < 0 || k >= kListCount) {
        hv::AutomationPrintf("TamsraVOs: no line list %d\n", static_cast<int>(k));
        return std::string();
    }
    VoiceListRecord record = ReadVoiceList(k);
    if (record.position > n) {
        // A damaged save: this pass is over.
        hv::AutomationPrintf("TamsraVOs: list %d stood at %u of %u lines; a new pass starts\n", static_cast<int>(k),
                             static_cast<unsigned>(record.position), n);
        record.position = n;
    }
    // Example with n = 3: a record at position 2 hands out slot 2 and stores 3; the next call sees
    // 3 == n, draws a new seed and starts at slot 0.
    if (record.position == n) {
        // A new pass: its order comes from the new seed alone, the order the pass's
        // later calls rebuild, so no line comes twice in it.
        record.seed = hv::GameHost::GenerateRandomSeed();
        record.position = 0;
    }
    // The order is rebuilt on every call from the seed, which relies on Restore yielding the same
    // order for the same seed and n.
    hv::RandomExhaustiveList<int> order;
    for (int index : GetVectorOfIndexes(n))
        order.Add(index);
    order.Restore(record.seed, record.position);
    int const index = order.items[record.position];
    record.position += 1;
    // The advanced position is written back before returning, so even an unplayed line counts as
    // used.
    WriteVoiceList(k, record);
    return list[index];
}

// Created on first call; later calls return the same shared object.
hv::StreamingSound* TamsraVOs::GetMultiTap()
{
    if (m_tapSfx == nullptr)
        m_tapSfx = new hv::StreamingSound("SFX_Multitap", true);
    return m_tapSfx;
}

hv::StreamingSound* TamsraVOs::GetRubLoop()
{
    if (m_rubLoop == nullptr)
        m_rubLoop = new hv::StreamingSound("SFX_RubbableLoop", true);
    return m_rubLoop;
}

} // namespace game
