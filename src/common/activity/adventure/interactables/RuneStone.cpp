/*
 * A collectible rune stone built on AdventureItem. The "name" attribute can only name the "Idle"
 * sequence, which is also the fallback. Init runs the interactable's Init rather than the item's
 * and then plays that sequence. The state machine holds dropped, idle and pickup states, created
 * once and started in idle. Whether a stone was found comes from the save's rune-stone word for
 * the zone, one bit per stone index; CountFound adds these bits over one zone or over all.
 */
#include "src/common/activity/adventure/interactables/RuneStone.h"

#include <map>

#include "engine/animation/TileAnimation.h"
#include "engine/platform/Debug_pf.h"
#include "src/common/activity/adventure/AdventureItemDroppedState.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/interactables/RuneStoneIdleState.h"
#include "src/common/activity/adventure/interactables/RuneStonePickupState.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "src/common/activity/shell/save/GameSaveGame.h"

HV_DEFINE_RTTI(game::RuneStone, "RuneStone", game::AdventureItem)

namespace game {

constexpr char RuneStone::kElementName[];
constexpr char RuneStone::kDefaultAnimData[];

namespace {

constexpr uint32_t kStoneKeyName = hv::HashString("name");
constexpr char kStoneIdleName[] = "Idle";

// Counts set bits by clearing the lowest one each pass. Example: 0b1011 becomes 0b1010, then
// 0b1000, then 0, and counts 3.
uint32_t StoneBits(uint32_t word)
{
    // Only the zone's twenty stones count; the save clears the rest anyway.
    word &= (1u << RuneStone::kStonesPerZone) - 1;
    uint32_t n = 0;
    for (; word != 0; word &= word - 1)
        ++n;
    return n;
}

} // namespace

RuneStone::RuneStone(hv::ContextPool& pool, hv::TileAnimData* data) : AdventureItem(pool, data) {}

RuneStone::RuneStone(hv::ContextPool& pool, hv::TileAnimData* data, std::string const& name,
                     hv::Vector2 const& position)
    : AdventureItem(pool, data, name, position, 0)
{
}

RuneStone::~RuneStone() = default;

std::string RuneStone::GetNameFromHash(uint32_t hash)
{
    static std::map<uint32_t, std::string> name2hash;
    if (name2hash.empty())
        name2hash.emplace(hv::HashString(kStoneIdleName), kStoneIdleName);
    std::map<uint32_t, std::string>::const_iterator it = name2hash.find(hash);
    return it != name2hash.end() ? it->second : std::string();
}

int RuneStone::CountFound(GameSaveData const& save, int zone)
{
    uint32_t n = 0;
    for (uint32_t z = 0; z < GameSaveData::kZones; ++z) {
        // A negative zone counts every zone; a zone at or past kZones counts none.
        if (zone < 0 || static_cast<uint32_t>(zone) == z)
            n += StoneBits(static_cast<uint32_t>(save.Get(GameSaveData::kRuneStones, z)));
    }
    return static_cast<int>(n);
}

bool RuneStone::HandleAction(uint32_t key, uint32_t value)
{
    if (key == kStoneKeyName) {
        m_sName = GetNameFromHash(value);
        if (m_sName.empty()) {
            // Any other hash is reported, still takes "Idle", and is consumed here.
            hv::AutomationPrintf("RuneStone: name %lu is not \"Idle\"; the stone shows \"Idle\"\n",
                                 static_cast<unsigned long>(value));
            m_sName = kStoneIdleName;
        }
        // "name" stops here and never reaches the base handlers.
        return true;
    }
    // Past the item's own attributes: "gotit" means nothing to a stone.
    return AdventureInteractable::HandleAction(key, value);
}

void RuneStone::OnHeld(hv::Vector2) {}

bool RuneStone::IsFound() const
{
    // A stone whose index is out of range counts as found; with no scene or no save it counts as
    // not found.
    if (!HasValidIndex())
        return true;
    AdventureScene* scene = GetAdventureScene();
    GameSaveGame* save = GameSaveGame::s_pSaveGame;
    if (scene == nullptr || save == nullptr)
        return false;
    uint32_t const word = static_cast<uint32_t>(save->GetData().Get(GameSaveData::kRuneStones, scene->GetCurrentZone()));
    // Example: index 3 tests bit 0b1000 of the current zone's word.
    return (word & (1u << GetIndex())) != 0;
}

void RuneStone::CreateStates()
{
    // Dropped may move to idle and idle to pickup; the pickup state gets no transition here.
    AdventureItemDroppedState* dropped = new AdventureItemDroppedState(*this);
    dropped->AddTransition(kIdle);
    RuneStoneIdleState* idle = new RuneStoneIdleState(*this);
    idle->AddTransition(kPickup);
    m_States.AddState(dropped);
    m_States.AddState(idle);
    m_States.AddState(new RuneStonePickupState(*this));
}

void RuneStone::Init()
{
    // The stone plays its name, not an item's "_Level" sequence.
    AdventureInteractable::Init();
    if (!HasValidIndex())
        hv::AutomationPrintf("RuneStone: index %lu is not one of a zone's %u stones; it stays hidden\n",
                             static_cast<unsigned long>(GetIndex()), static_cast<unsigned>(kStonesPerZone));
    if (m_sName.empty())
        m_sName = kStoneIdleName;
    // The machine owns the states and deletes them.
    m_States.m_bDeleteStates = true;
    GetParticle().m_bFixed = true;
    // States are created only once, so a second Init does not add them again.
    if (!m_States.ContainsState(kIdle))
        CreateStates();
    m_States.InitStateMachine(kIdle);
    // The sequence played is the hash of the name, which is "Idle" by this point.
    if (hv::TileAnimation* body = GetTileAnimation())
        body->Play(hv::HashString(m_sName.c_str()), 0);
}

} // namespace game
