/*
 * Runs the witch's-wishes quest. It recognises the level's nests, geodes, rocks and numbered sets
 * by name hash, keeps each red and blue berry bush's state in two condition bits, and brings scene
 * agents into line with those bits. Name checks compare the hash, cut to 32 bits, against small
 * tables built once inside each function. GetBerryState and SetBerryState use one bit encoding for
 * both colours; the colour wrappers only pass the base bits. On each arena transition the rocks,
 * geodes and berries are redrawn, objects no longer in play lose highlighting and interaction, and
 * taken nests are hidden. Only after that does the base quest handle the transition.
 */
#include "src/common/activity/adventure/Level3Quest3.h"

#include <sstream>

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/platform/Debug_pf.h"
#include "src/common/activity/adventure/AbstractAdventureInventory.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/adventure/QuestIdioms.h"

namespace game {

namespace {

// Position of hash among the three names, or 3.
unsigned int WishPosition(uint32_t const (&table)[3], unsigned long hash)
{
    // Linear search over the three entries. The hash is cut to 32 bits before comparing, and the
    // result 3 means no match, which the Is functions test with < 3.
    for (unsigned int i = 0; i < 3; ++i)
        if (table[i] == static_cast<uint32_t>(hash))
            return i;
    return 3;
}

uint32_t WishSetHash(std::string const& stem, unsigned int k)
{
    // Joins the stem and the decimal index, so "RedBerries" and 2 give "RedBerries2", then hashes
    // the result.
    std::ostringstream name;
    name << stem << k;
    return hv::HashString(name.str());
}

hv::TileAnimation* WishAnim(AdventureCharacter* agent)
{
    return agent != nullptr ? agent->GetTileAnimation() : nullptr;
}

} // namespace

TheWitchesWishesQuest::TheWitchesWishesQuest(uint32_t id, AdventureQuestManager* manager)
    : AdventureQuest(31, id, manager)
{
}

TheWitchesWishesQuest::~TheWitchesWishesQuest() {}

// This override and the others through Load only forward to AdventureQuest with the same
// arguments.
void TheWitchesWishesQuest::OnStart(bool fresh)
{
    AdventureQuest::OnStart(fresh);
}

void TheWitchesWishesQuest::OnExit(bool completed, bool popup)
{
    AdventureQuest::OnExit(completed, popup);
}

void TheWitchesWishesQuest::OnTouch(AdventureCharacter& character, hv::Vector2 const& point, bool held)
{
    AdventureQuest::OnTouch(character, point, held);
}

void TheWitchesWishesQuest::OnHeld(AdventureCharacter& character, hv::Vector2 const& point)
{
    AdventureQuest::OnHeld(character, point);
}

void TheWitchesWishesQuest::OnReachedCharacter(AdventureCharacter& character, uint32_t id)
{
    AdventureQuest::OnReachedCharacter(character, id);
}

void TheWitchesWishesQuest::Save()
{
    AdventureQuest::Save();
}

void TheWitchesWishesQuest::Load()
{
    AdventureQuest::Load();
}

// ---- names

bool TheWitchesWishesQuest::IsNest(unsigned long hash)
{
    // The table is built on the first call only. Its order matters nowhere, because WhichNest
    // keeps its own table in item-tag order.
    static uint32_t const names[3] = {hv::HashString("NestInGrass"), hv::HashString("NestOnGround"),
                                      hv::HashString("NestTree")};
    return WishPosition(names, hash) < 3;
}

bool TheWitchesWishesQuest::IsGeode(unsigned long hash)
{
    static uint32_t const names[3] = {hv::HashString("Ge0"), hv::HashString("Ge1"), hv::HashString("Ge2")};
    return WishPosition(names, hash) < 3;
}

bool TheWitchesWishesQuest::IsRock(unsigned long hash)
{
    static uint32_t const names[3] = {hv::HashString("Ro0"), hv::HashString("Ro1"), hv::HashString("Ro2")};
    return WishPosition(names, hash) < 3;
}

unsigned int TheWitchesWishesQuest::WhichGeode(unsigned long hash)
{
    static uint32_t const names[3] = {hv::HashString("Ge0"), hv::HashString("Ge1"), hv::HashString("Ge2")};
    // Returns 0 to 2 for Ge0 to Ge2, and 3 for any other hash.
    return WishPosition(names, hash);
}

unsigned int TheWitchesWishesQuest::WhichRock(unsigned long hash)
{
    static uint32_t const names[3] = {hv::HashString("Ro0"), hv::HashString("Ro1"), hv::HashString("Ro2")};
    return WishPosition(names, hash);
}

unsigned int TheWitchesWishesQuest::WhichNest(unsigned long hash)
{
    // Positions match the nests' item tags: tree 0, ground 1, grass 2.
    static uint32_t const names[3] = {hv::HashString("NestTree"), hv::HashString("NestOnGround"),
                                      hv::HashString("NestInGrass")};
    return WishPosition(names, hash);
}

bool TheWitchesWishesQuest::IsPartOfSet(unsigned long hash, std::string const& stem)
{
    // Tries indices 0 to 3 and hashes each name again on every call. WhichInSet returns 4 when
    // none matches.
    for (unsigned int k = 0; k < 4; ++k)
        if (WishSetHash(stem, k) == static_cast<uint32_t>(hash))
            return true;
    return false;
}

unsigned int TheWitchesWishesQuest::WhichInSet(unsigned long hash, std::string const& stem)
{
    for (unsigned int k = 0; k < 4; ++k)
        if (WishSetHash(stem, k) == static_cast<uint32_t>(hash))
            return k;
    return 4;
}

// ---- berry states

BerryState::BerryStateEnum TheWitchesWishesQuest::GetBerryState(int k, uint32_t firstBase, uint32_t secondBase,
                                                                 char const* family)
{
    unsigned long long first = 0, second = 0;
    // If either mask cannot be made for bush k, the bush reads as still on the bush, as if
    // untouched.
    if (!FamilyMask(firstBase, k, kBushes, family, first) || !FamilyMask(secondBase, k, kBushes, family, second))
        return BerryState::eOnBush;
    // Once the second wish is granted, every bush reads as granted whatever its own bits.
    // Otherwise the first bit outranks the second, so both bits set reads as picked.
    if (hasCondition(kSecondWish))
        return BerryState::eGranted;
    if (hasCondition(first))
        return BerryState::ePicked;
    if (hasCondition(second))
        return BerryState::eShaken;
    return BerryState::eOnBush;
}

void TheWitchesWishesQuest::SetBerryState(int k, BerryState::BerryStateEnum state, uint32_t firstBase,
                                          uint32_t secondBase, char const* family)
{
    unsigned long long first = 0, second = 0;
    if (FamilyMask(firstBase, k, kBushes, family, first) && FamilyMask(secondBase, k, kBushes, family, second)) {
        // Indexed by the enum's integer value. Index 0 clears both bits and index 1 sets only the
        // second bit, which reads back as eShaken. Index 2 sets both bits and index 3 only the
        // first, and both of these read back as ePicked.
        static bool const kFirst[4] = {false, false, true, true};
        static bool const kSecond[4] = {false, true, true, false};
        int const s = static_cast<int>(state);
        // A value outside 0 to 3 writes nothing, and a failed mask skips the writes too, yet the
        // refresh below still runs.
        if (s >= 0 && s < 4) {
            setCondition(first, kFirst[s]);
            setCondition(second, kSecond[s]);
        }
    }
    // Highlighting and interaction are worked out again from the current bits after every set.
    DisableInactiveObjects();
}

BerryState::BerryStateEnum TheWitchesWishesQuest::GetRedBerryState(int k)
{
    // Each colour wrapper only chooses the two base bits and the family name that FamilyMask
    // receives along with the index.
    return GetBerryState(k, kRedFirstBase, kRedSecondBase, "red berry bush");
}

BerryState::BerryStateEnum TheWitchesWishesQuest::GetBlueBerryState(int k)
{
    return GetBerryState(k, kBlueFirstBase, kBlueSecondBase, "blue berry bush");
}

void TheWitchesWishesQuest::SetRedBerryState(int k, BerryState::BerryStateEnum state)
{
    SetBerryState(k, state, kRedFirstBase, kRedSecondBase, "red berry bush");
}

void TheWitchesWishesQuest::SetBlueBerryState(int k, BerryState::BerryStateEnum state)
{
    SetBerryState(k, state, kBlueFirstBase, kBlueSecondBase, "blue berry bush");
}

// ---- bringing the world into line

void TheWitchesWishesQuest::UpdateGeodesToQuestState()
{
    for (int k = 0; k < 3; ++k) {
        uint32_t const name = NumberedHash("Ge", k);
        AdventureCharacter* geode = GetAgentFromScene<AdventureCharacter>(name);
        if (geode == nullptr)
            continue;
        hv::TileAnimation* anim = WishAnim(geode);
        // Looping is switched off for the geode before its frame is chosen below.
        if (anim != nullptr)
            anim->SetLoop(false);
        // Geode k's taken bit is the base shifted left by k. A taken geode is disabled in the
        // scene instead of drawn.
        if (hasCondition(static_cast<unsigned long long>(kGeodeTakenBase) << k))
            EnableAgentFromScene(name, false);
        else if (anim != nullptr)
            anim->Play(hv::HashString("Geode0_Crack0"), 0);
    }
}

void TheWitchesWishesQuest::UpdateRocksToQuestState()
{
    AbstractAdventureInventory* satchel = GetInventory();
    for (int k = 0; k < 3; ++k) {
        uint32_t const name = NumberedHash("Ro", k);
        AdventureCharacter* rock = GetAgentFromScene<AdventureCharacter>(name);
        if (rock == nullptr)
            continue;
        if (hv::TileAnimation* anim = WishAnim(rock)) {
            anim->SetLoop(false);
            bool const cracked = hasCondition(static_cast<unsigned long long>(kRockCrackedBase) << k);
            // Holds frame 0 of the break or crack sequence and passes the current flips back, so
            // the rock keeps facing the same way.
            anim->Hold(hv::HashString(cracked ? "Geode0_Break0" : "Geode0_Crack0"), 0, anim->GetHFlip(),
                       anim->GetVFlip());
        }
        // The search result is compared against the list size, so any index at or past the size
        // means no rock tagged k is held. With no satchel, the rock counts as not carried.
        bool const carried =
            satchel != nullptr && satchel->FindByNameAndTag("Rock", static_cast<uint32_t>(k)) < satchel->GetListSize();
        // A carried rock is disabled in the scene, and one not carried is enabled again.
        EnableAgentFromScene(name, !carried);
    }
}

void TheWitchesWishesQuest::UpdateBerriesToQuestState()
{
    // Red bushes come first (red 1), then blue (red 0). The flag picks the stem, the state getter
    // and the sequence names.
    for (int red = 1; red >= 0; --red) {
        char const* stem = red ? "RedBerries" : "BlueBerries";
        for (int k = 0; k < 3; ++k) {
            hv::TileAnimation* anim = WishAnim(GetAgentFromScene<AdventureCharacter>(NumberedHash(stem, k)));
            if (anim == nullptr)
                continue;
            anim->SetLoop(false);
            BerryState::BerryStateEnum const state = red ? GetRedBerryState(k) : GetBlueBerryState(k);
            // Picked and granted bushes both show the empty bush from frame 0.
            if (state == BerryState::ePicked || state == BerryState::eGranted) {
                anim->Play(hv::HashString("Bush_Empty"), 0);
            } else if (state == BerryState::eShaken) {
                uint32_t const shake = hv::HashString(red ? "Bush0_Shake" : "Bush1_Shake");
                // A shaken bush rests at the end of its shake. The sequence is held at frame 0
                // with its flips kept, then played from its final frame.
                anim->Hold(shake, 0, anim->GetHFlip(), anim->GetVFlip());
                anim->Play(shake, static_cast<int32_t>(anim->GetTotalFrames()) - 1);
            } else {
                anim->Play(hv::HashString(red ? "Bush0_Idle" : "Bush1_Idle"), 0);
            }
        }
    }
}

void TheWitchesWishesQuest::EnableObject(AdventureCharacter* agent, bool on)
{
    // A missing agent is ignored. Otherwise highlighting and interaction always change together.
    if (agent == nullptr)
        return;
    if (on) {
        agent->EnableHighlighting();
        agent->EnableInteraction();
    } else {
        agent->DisableHighlighting();
        agent->DisableInteraction();
    }
}

void TheWitchesWishesQuest::DisableInactiveObjects()
{
    // Index 3 stays as the level placed it: its masks would name other bushes' bits.
    for (int k = 0; k < 3; ++k) {
        // Rocks stay usable until the first wish is granted.
        EnableObject(GetAgentFromScene<AdventureCharacter>(NumberedHash("Ro", k)), !hasCondition(kFirstWish));
        BerryState::BerryStateEnum const blue = GetBlueBerryState(k);
        // Blue berries stay usable only before the second wish, and only while still on the bush
        // or shaken. The red berries below follow the same rule.
        EnableObject(GetAgentFromScene<AdventureCharacter>(NumberedHash("BlueBerries", k)),
                     !hasCondition(kSecondWish) && (blue == BerryState::eOnBush || blue == BerryState::eShaken));
        BerryState::BerryStateEnum const red = GetRedBerryState(k);
        EnableObject(GetAgentFromScene<AdventureCharacter>(NumberedHash("RedBerries", k)),
                     !hasCondition(kSecondWish) && (red == BerryState::eOnBush || red == BerryState::eShaken));
    }
}

void TheWitchesWishesQuest::OnTransitionToArena(int arena)
{
    // The three redraws run before DisableInactiveObjects, and the base handler runs last, once
    // the scene has been adjusted.
    UpdateRocksToQuestState();
    UpdateGeodesToQuestState();
    UpdateBerriesToQuestState();
    DisableInactiveObjects();
    // Each nest is only changed when the scene has it, and a taken nest is disabled.
    if (GetAgentFromScene<AdventureCharacter>(hv::HashString("NestInGrass")) != nullptr &&
        hasCondition(kGrassNestTaken))
        EnableAgentFromScene(hv::HashString("NestInGrass"), false);
    if (AdventureCharacter* tree = GetAgentFromScene<AdventureCharacter>(hv::HashString("NestTree"))) {
        // Taken outranks fallen. A taken tree nest is hidden; otherwise a fallen one is held on
        // frame 0 of its fallen sequence with its flips kept.
        if (hasCondition(kTreeNestTaken)) {
            EnableAgentFromScene(hv::HashString("NestTree"), false);
        } else if (hasCondition(kTreeNestDown)) {
            if (hv::TileAnimation* anim = WishAnim(tree))
                anim->Hold(hv::HashString("BirdsNest_Fallen"), 0, anim->GetHFlip(), anim->GetVFlip());
        }
    }
    if (GetAgentFromScene<AdventureCharacter>(hv::HashString("NestOnGround")) != nullptr &&
        hasCondition(kGroundNestTaken))
        EnableAgentFromScene(hv::HashString("NestOnGround"), false);
    AdventureQuest::OnTransitionToArena(arena);
}

} // namespace game
