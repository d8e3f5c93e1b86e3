/*
 * Runs the witch's wishes. The sewing kit is handed over first; then geodes, red berries and
 * birds' nests are each brought to her, while rocks and blue berries are refused and sent back.
 * Progress lives in quest bits: three-member families per object are reached through ObjectBit,
 * and each berry bush keeps two bits that the berry-state helpers read and write. A listed item
 * dropped on the witch starts a GoWalkTo on her with the item name's hash, and OnReachedCharacter
 * then picks the outcome by that hash. OnStart rebuilds the satchel from the bits, and each arena
 * change brings rocks, geodes, bushes and nests into line before the base handling.
 */
#include "src/common/activity/adventure/quests/TheWitchesWishesQuest.h"

#include <sstream>

#include <boost/bind/bind.hpp>

#include "engine/animation/AnimationEngine.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/platform/Debug_pf.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/quests/BackHallQuest.h"
#include "src/common/activity/adventure/quests/Level3Quest.h"
#include "src/common/activity/adventure/quests/QuestIdioms.h"
#include "src/common/activity/adventure/quests/QuestScriptSeqItems.h"
#include "src/common/activity/adventure/quests/TheWitchesWishesQuestRoles.h"
#include "src/common/activity/adventure/satchel/AbstractAdventureInventory.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryItem.h"

namespace game {

using namespace wishes;

namespace {

// Position of hash among the three names, or 3.
unsigned int WishPosition(uint32_t const (&table)[3], unsigned long hash)
{
    // Linear search; the hash is narrowed to 32 bits before comparing, and 3 means no match.
    for (unsigned int i = 0; i < 3; ++i)
        if (table[i] == static_cast<uint32_t>(hash))
            return i;
    return 3;
}

// Joins the stem and the number; for example, stem S with k = 2 hashes "S2".
uint32_t WishSetHash(std::string const& stem, unsigned int k)
{
    std::ostringstream name;
    name << stem << k;
    return hv::HashString(name.str());
}

hv::TileAnimation* WishAnim(AdventureCharacter* agent)
{
    return agent != nullptr ? agent->GetTileAnimation() : nullptr;
}

} // namespace

TheWitchesWishesSFX::TheWitchesWishesSFX()
    : stoneCracks("SFX_StoneCracks"), bushRustling("SFX_BushRustling"), wispRub("SFX_WispRub"),
      wolves("SFX_Wolves"), mumQuick("SFX_MumQuick")
{
}

TheWitchesWishesSFX::~TheWitchesWishesSFX() {}

// The overlay engine starts null, and only MakeOverlay sets it.
TheWitchesWishesQuest::TheWitchesWishesQuest(uint32_t id, AdventureQuestManager* manager)
    : AdventureQuest(31, id, manager), m_bWitchItemDropped(false), m_pOverlayEngine(nullptr)
{
}

TheWitchesWishesQuest::~TheWitchesWishesQuest()
{
    // The destructor body runs before the members are destroyed, so the overlay leaves the HUD
    // engine while it still exists.
    RemoveOverlay();
}

void TheWitchesWishesQuest::MakeOverlay()
{
    // Any earlier overlay is taken out of its engine and freed first, so a repeated start never
    // adds two.
    RemoveOverlay();
    m_pOverlay.reset();
    AdventureScene* scene = GetScene();
    if (scene == nullptr)
        return;
    hv::TileAnimData* data = scene->GetAnimDataMap().GetAnimData(kWishOverlayArt);
    // With no scene or no art, the quest runs without an overlay; FinalScene checks for one before
    // showing it.
    if (data == nullptr) {
        hv::AutomationPrintf("TheWitchesWishesQuest: no art \"%s\" for the sewing kit\n", kWishOverlayArt);
        return;
    }
    m_pOverlay.reset(new hv::TileAnimation(data));
    // Stays hidden until FinalScene shows it. It is held on the first frame of SewingKit_Pickup at
    // depth 9 with its current flips.
    m_pOverlay->SetVisible(false);
    m_pOverlay->SetPosition(hv::Vector3(hv::Fixed(0), hv::Fixed(0), hv::Fixed(9)));
    m_pOverlay->Hold(hv::HashString("SewingKit_Pickup"), 0, m_pOverlay->GetHFlip(), m_pOverlay->GetVFlip());
    // Kept so that RemoveOverlay takes the animation out of the same engine it went into.
    m_pOverlayEngine = &scene->GetHUDAnimationEngine();
    m_pOverlayEngine->AddAnimation(m_pOverlay.get());
}

void TheWitchesWishesQuest::RemoveOverlay()
{
    // The overlay itself is kept; clearing the engine pointer makes further calls do nothing until
    // MakeOverlay runs again.
    if (m_pOverlay && m_pOverlayEngine != nullptr)
        m_pOverlayEngine->RemoveAnimation(m_pOverlay.get());
    m_pOverlayEngine = nullptr;
}

bool TheWitchesWishesQuest::RestoreItem(char const* name, uint32_t tag)
{
    AbstractAdventureInventory* satchel = GetInventory();
    if (satchel == nullptr)
        return false;
    // Added with the plain tag, then retagged with the object index so that tag-based lookups find
    // it.
    unsigned short const slot = ManuallyAddItemToInventory(name, kWishItems, static_cast<long>(kWishPlainTag));
    // A slot at or past the list size, or an empty slot, means the item did not go in; returning
    // false lets the caller put the object back.
    if (slot >= satchel->GetListSize() || satchel->at(slot) == nullptr) {
        hv::AutomationPrintf("TheWitchesWishesQuest: no room for \"%s\" %u; left where it was\n", name,
                             static_cast<unsigned>(tag));
        return false;
    }
    satchel->at(slot)->SetTag(tag);
    return true;
}

void TheWitchesWishesQuest::OnStart(bool fresh)
{
    MakeOverlay();
    AbstractAdventureInventory* satchel = GetInventory();
    // A FindByName result at or past the list size means the kit is absent, so the kit is added
    // only when the witch does not have it and the satchel lacks it.
    if (!Bits().Has(kKitGiven) && satchel != nullptr && satchel->FindByName("SewingKit") >= satchel->GetListSize())
        ManuallyAddItemToInventory("SewingKit", kWishItems, static_cast<long>(kWishPlainTag));
    // kIntroDone is set only by the intro's last queued step, so an intro that never reached that
    // step plays again.
    if (Bits().Has(kKitGiven) && !Bits().Has(kIntroDone))
        PlayIntroVOs();
    // Items are restored only for wishes not yet granted, by object index: geode k comes back as a
    // Geode tagged k, and rock k as a Rock tagged k.
    if (!Bits().Has(kFirstWish)) {
        for (int k = 0; k < 3; ++k) {
            if (Bits().Has(ObjectBit(kGeode0Taken, k)))
                RestoreItem("Geode", static_cast<uint32_t>(k));
            Bit const carried = ObjectBit(kRock0Carried, k);
            // A rock with no room goes back to its place, as a rock dropped elsewhere does.
            if (Bits().Has(carried) && !RestoreItem("Rock", static_cast<uint32_t>(k)))
                Bits().Clear(carried);
        }
    }
    if (!Bits().Has(kSecondWish)) {
        for (int k = 0; k < 3; ++k) {
            if (GetRedBerryState(k) == BerryState::ePicked)
                RestoreItem("RedBerries", static_cast<uint32_t>(k));
            // A picked blue bunch with no room in the satchel falls back to shaken, the same as
            // one the witch refuses.
            if (GetBlueBerryState(k) == BerryState::ePicked && !RestoreItem("BlueBerries", static_cast<uint32_t>(k)))
                SetBlueBerryState(k, BerryState::eShaken);
        }
    }
    if (!Bits().Has(kThirdWish)) {
        // The nest family starts at the tree nest; WhichNest's order gives its members.
        for (int k = 0; k < 3; ++k)
            if (Bits().Has(ObjectBit(kTreeNestTaken, k)))
                RestoreItem("BirdsNest", static_cast<uint32_t>(k));
    }
    // The base start runs last, after the satchel has been rebuilt.
    AdventureQuest::OnStart(fresh);
}

void TheWitchesWishesQuest::OnExit(bool completed, bool popup)
{
    // The overlay leaves the HUD engine before the base exit runs.
    RemoveOverlay();
    AdventureQuest::OnExit(completed, popup);
}

void TheWitchesWishesQuest::OnHeld(AdventureCharacter& character, hv::Vector2 const& point)
{
    AdventureQuest::OnHeld(character, point);
}

// Drops on the floor are ignored and not passed to the base.
void TheWitchesWishesQuest::DroppedItemOnFloor(AdventureInventoryItem&, hv::Vector2 const&) {}

void TheWitchesWishesQuest::OnItemDropped(AdventureInventoryItem& item, hv::Vector2 at, uint32_t word)
{
    AdventureQuest::OnItemDropped(item, at, word);
}

void TheWitchesWishesQuest::OnItemPickedUp(AdventureInventoryItem& item, uint32_t word)
{
    AdventureQuest::OnItemPickedUp(item, word);
}

void TheWitchesWishesQuest::OnItemAddedToInventory(AdventureInventoryItem& item, unsigned short slot, uint32_t word)
{
    AdventureQuest::OnItemAddedToInventory(item, slot, word);
}

void TheWitchesWishesQuest::Save()
{
    AdventureQuest::Save();
}

void TheWitchesWishesQuest::Load()
{
    AdventureQuest::Load();
}

// ---- the witch

void TheWitchesWishesQuest::PlayIntroVOs()
{
    // The witch may be missing from the scene; her lines and the heroine's alternate under one
    // input lock.
    AdventureCharacter* witch = GetAgentFromScene<AdventureCharacter>(kWishWitch);
    PushInputLock(true);
    SeqWitchVO(m_VOs.opening1, true);
    SeqTamsraVO(m_VOs.opening2, witch, true);
    SeqWitchVO(m_VOs.opening3, true);
    SeqTamsraVO(m_VOs.opening4, witch, true);
    SeqWitchVO(m_VOs.opening5, true);
    // Queued after the last line, so the bit is set only when the intro has played through.
    GetGlobalSeq().AppendItem(new SetQuestBitSeqItem(this, kIntroDone, true));
    PopInputLock();
}

void TheWitchesWishesQuest::OnPressedHintButton()
{
    // Does nothing while any sequencer is busy, so a hint never overlaps a scene.
    if (IsAnySequencerBusy())
        return;
    AdventureScene* scene = GetScene();
    // This default line stays once the third wish is granted.
    std::string const* line = &m_VOs.hintAfterThirdWish;
    // Before the kit is given, area 2 opens the satchel and prompts a drag; elsewhere the hint
    // sends the heroine to the witch.
    if (!Bits().Has(kKitGiven)) {
        if (scene != nullptr && scene->GetCurrentArea() == 2) {
            SeqShowInventory();
            line = &m_VOs.dragPrompt;
        } else {
            line = &m_VOs.hintGoToWitch;
        }
    } else if (!Bits().Has(kFirstWish)) {
        // Each wish is checked in order: once its set is complete the hint points to the witch,
        // otherwise to the task. For example, with the first wish still open and kAllGeodes set,
        // the line is hintGoToWitch.
        line = Bits().Has(kAllGeodes) ? &m_VOs.hintGoToWitch : &m_VOs.hintFirstWish;
    } else if (!Bits().Has(kSecondWish)) {
        line = Bits().Has(kAllRed) ? &m_VOs.hintGoToWitch : &m_VOs.hintSecondWish;
    } else if (!Bits().Has(kThirdWish)) {
        line = Bits().Has(kAllNests) ? &m_VOs.hintGoToWitch : &m_VOs.hintThirdWish;
    }
    SeqNarratorVO(*line, true);
}

void TheWitchesWishesQuest::EraseAllNamed(char const* name)
{
    AbstractAdventureInventory* satchel = GetInventory();
    if (satchel == nullptr)
        return;
    // Every non-empty slot whose name matches is erased.
    for (unsigned short slot = 0; slot < satchel->GetListSize(); ++slot)
        if (InventoryItem* item = satchel->at(slot))
            if (item->GetName() == name)
                satchel->Erase(slot);
}

void TheWitchesWishesQuest::DroppedItemOnCharacter(AdventureInventoryItem& item, AdventureCharacter& character)
{
    AdventureScene* scene = GetScene();
    // Ignored during a transition, or while an earlier drop on the witch is still in the sequence.
    if ((scene != nullptr && scene->IsTransitionUnderway()) || m_bWitchItemDropped)
        return;
    std::string const name = item.GetName();
    bool const onWitch = character.GetName() == kWishWitch;
    if (onWitch) {
        // The flag is cleared by ResetWitchItemDrops, which is queued after whatever is already in
        // the sequence, so drops on the witch are handled one at a time.
        m_bWitchItemDropped = true;
        SeqFunction(boost::bind(&TheWitchesWishesQuest::ResetWitchItemDrops, this));
    }
    static char const* const kWitchTakes[] = {"SewingKit", "Rock", "Geode", "RedBerries", "BlueBerries", "BirdsNest"};
    bool walked = false;
    // Only the listed items start a walk. The walk uses the item name's hash as the id that
    // OnReachedCharacter matches; all other drops go to the checks below.
    if (onWitch) {
        for (char const* taken : kWitchTakes) {
            if (name == taken) {
                character.GoWalkTo(hv::HashString(taken));
                walked = true;
                break;
            }
        }
    }
    if (!walked) {
        AbstractAdventureInventory* satchel = GetInventory();
        // The tag is the object index, and FamilyMember is given a count of 3. A rock tagged 1
        // maps to kRock0Carried's member 1 and is taken back only if rock 1 is cracked.
        uint32_t const tag = item.GetTag();
        Bit carried = Bit::None(), cracked = Bit::None();
        if (name == "Rock" && FamilyMember(kRock0Carried, static_cast<int>(tag), 3, "rock", carried) &&
            FamilyMember(kRock0Cracked, static_cast<int>(tag), 3, "rock", cracked) && Bits().Has(cracked)) {
            Bits().Clear(carried);
            // Used without a sound: the item has left the satchel, nothing may snap back.
            DontPlayItemCA();
            if (satchel != nullptr)
                satchel->Erase(satchel->Find(&item));
            UpdateRocksToQuestState();
        } else if (name == "BlueBerries" && tag < 3 &&
                   GetBlueBerryState(static_cast<int>(tag)) == BerryState::ePicked) {
            // A picked blue bunch dropped on a character goes back to its bush as shaken.
            SetBlueBerryState(static_cast<int>(tag), BerryState::eShaken);
            DontPlayItemCA();
            if (satchel != nullptr)
                satchel->Erase(satchel->Find(&item));
            UpdateBerriesToQuestState();
        }
    }
    // Interactivity is refreshed before the base handling.
    DisableInactiveObjects();
    AdventureQuest::DroppedItemOnCharacter(item, character);
}

void TheWitchesWishesQuest::Reminder(std::string const& first, std::string const& last)
{
    // Witch, heroine, witch, under one lock; the heroine's line is the same for every reminder.
    AdventureCharacter* witch = GetAgentFromScene<AdventureCharacter>(kWishWitch);
    PushInputLock(true);
    SeqWitchVO(first, true);
    SeqTamsraVO(m_VOs.reminderHeroine, witch, true);
    SeqWitchVO(last, true);
    PopInputLock();
}

void TheWitchesWishesQuest::OnReachedCharacter(AdventureCharacter& character, uint32_t reason)
{
    // Only the witch is handled here; every other character just gets the refresh and the base
    // handling.
    if (character.GetName() != kWishWitch) {
        DisableInactiveObjects();
        AdventureQuest::OnReachedCharacter(character, reason);
        return;
    }
    AbstractAdventureInventory* satchel = GetInventory();
    // Branches go by the walk's reason, the hash of the item's name set in DroppedItemOnCharacter.
    // A reason that matches nothing falls to the reminder for the first wish not yet granted, and
    // after the third wish to nothing.
    if (reason == hv::HashString("SewingKit")) {
        PushInputLock(true);
        PlayItemCA();
        if (satchel != nullptr) {
            unsigned short const slot = satchel->FindByName("SewingKit");
            // A FindByName result past the end means the kit is not in the satchel, and then
            // nothing is erased.
            if (slot < satchel->GetListSize())
                satchel->Erase(slot);
        }
        Bits().Set(kKitGiven);
        PlayIntroVOs();
        PopInputLock();
    } else if (reason == hv::HashString("Rock")) {
        // Rocks are refused and all of them leave the satchel; UpdateRocksToQuestState then shows
        // them in the scene again, because it judges carried rocks by the satchel.
        SeqWitchVO(m_VOs.witchRefusesRocks, true);
        EraseAllNamed("Rock");
        Bits().Clear(kAllRocksCarried);
        UpdateRocksToQuestState();
    } else if (reason == hv::HashString("Geode") && Bits().Has(kAllGeodes)) {
        PushInputLock(true);
        PlayItemCA();
        // Bit 8 is also red bush 0's first flag: no rock is carried once the satchel empties.
        Bits().Set(kFirstWish);
        Bits().Clear(kAllRocksCarried);
        UpdateRocksToQuestState();
        // The whole satchel is emptied, not only the geodes.
        if (satchel != nullptr)
            satchel->Clear();
        SeqWitchVO(m_VOs.firstGranted1, true);
        SeqTamsraVO(m_VOs.firstGranted2, &character, true);
        PopInputLock();
    } else if (reason == hv::HashString("Geode")) {
        Reminder(m_VOs.firstReminder1, m_VOs.firstReminder2);
    } else if (reason == hv::HashString("RedBerries") && Bits().Has(kAllRed)) {
        PushInputLock(true);
        PlayItemCA();
        Bits().Set(kSecondWish);
        UpdateBerriesToQuestState();
        if (satchel != nullptr)
            satchel->Clear();
        SeqWitchVO(m_VOs.secondGranted1, true);
        SeqTamsraVO(m_VOs.secondGranted2, &character, true);
        PopInputLock();
    } else if (reason == hv::HashString("RedBerries")) {
        Reminder(m_VOs.secondReminder1, m_VOs.secondReminder2);
    } else if (reason == hv::HashString("BlueBerries")) {
        // Blue berries are refused, and every picked blue bush is set back to shaken.
        SeqWitchVO(m_VOs.witchRefusesBlueBerries, true);
        EraseAllNamed("BlueBerries");
        for (int k = 0; k < 3; ++k)
            if (GetBlueBerryState(k) == BerryState::ePicked)
                SetBlueBerryState(k, BerryState::eShaken);
        UpdateBerriesToQuestState();
    } else if (reason == hv::HashString("BirdsNest") && Bits().Has(kAllNests)) {
        // Once all nests are brought, FinalScene grants the third wish.
        FinalScene(character);
    } else if (reason == hv::HashString("BirdsNest")) {
        Reminder(m_VOs.thirdReminder1, m_VOs.thirdReminder2);
    } else if (!Bits().Has(kFirstWish)) {
        Reminder(m_VOs.firstReminder1, m_VOs.firstReminder2);
    } else if (!Bits().Has(kSecondWish)) {
        Reminder(m_VOs.secondReminder1, m_VOs.secondReminder2);
    } else if (!Bits().Has(kThirdWish)) {
        Reminder(m_VOs.thirdReminder1, m_VOs.thirdReminder2);
    }
    // Runs after every branch, before the base handling.
    DisableInactiveObjects();
    AdventureQuest::OnReachedCharacter(character, reason);
}

void TheWitchesWishesQuest::FinalScene(AdventureCharacter& witch)
{
    PushInputLock(true);
    PlayItemCA();
    // The bit and the emptied satchel take effect at once; everything after them is queued.
    Bits().Set(kThirdWish);
    if (AbstractAdventureInventory* satchel = GetInventory())
        satchel->Clear();
    SeqWitchVO(m_VOs.thirdGranted1, true);
    SeqTamsraVO(m_VOs.thirdGranted2, &witch, true);
    SeqWitchVO(m_VOs.thirdGranted3, true);
    // The overlay is shown only around the heroine's fourth line and the witch's fifth.
    if (m_pOverlay)
        SeqVisible(*m_pOverlay, true);
    SeqTamsraVO(m_VOs.thirdGranted4, &witch, true);
    SeqWitchVO(m_VOs.thirdGranted5, true);
    if (m_pOverlay)
        SeqVisible(*m_pOverlay, false);
    // While the screen is faded out, the witch-gone bit is set, the base quest spawns its wisps if
    // the parent is a Level3Quest, and the witch is disabled, so the change stays hidden.
    SeqFade(false, 500);
    GetGlobalSeq().AppendItem(new SetQuestBitSeqItem(this, kWitchGone, true));
    if (Level3Quest* base = QuestAs<Level3Quest>(GetParent(), eQuestLevel3))
        SeqFunction(boost::bind(&Level3Quest::SpawnQuest3Wisps, base, true));
    GetGlobalSeq().AppendItem(new EnableAgentFromSceneSeqItem(this, kWishWitch, false));
    SeqFade(true, 500);
    // The complete popup comes after the fade back in, followed by the heroine's closing line.
    SeqQuestCompletePopUp();
    SeqTamsraVO(m_VOs.thirdGranted6, nullptr, true);
    PopInputLock();
}

void TheWitchesWishesQuest::OnExitAfterQuest()
{
    // The bear may be missing. The leaving line is aimed at it, and the bear's reply uses an SFX
    // name before the quest is ended.
    AdventureCharacter* bear = GetAgentFromScene<AdventureCharacter>(kWishMumBear);
    PushInputLock(true);
    SeqSfx(m_SFX.wolves, false, true);
    SeqTamsraVO(m_VOs.leaving, bear, true);
    SeqMumBearVO(m_SFX.mumQuick, true);
    SeqEndQuest(true, false);
    PopInputLock();
}

// ---- names

bool TheWitchesWishesQuest::IsNest(unsigned long hash)
{
    // Hashed once on the first call; order does not matter here, only membership.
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
    // These sets have four members, stem0 to stem3, unlike the three-name tables.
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
    // 4 means the hash is not in the set.
    return 4;
}

// ---- the objects' bits

TheWitchesWishesQuest::Bit TheWitchesWishesQuest::ObjectBit(Bit first, int k)
{
    // Starts as None, which is what callers get whenever FamilyMember leaves it unset.
    Bit bit = Bit::None();
    FamilyMember(first, k, 3, "wish object", bit);
    return bit;
}

// ---- berry states

BerryState::BerryStateEnum TheWitchesWishesQuest::GetBerryState(int k, Bit firstBit, Bit secondBit, char const* family)
{
    // Each bush has two bits; an index that FamilyMember refuses reads as on the bush.
    Bit first = Bit::None(), second = Bit::None();
    if (!FamilyMember(firstBit, k, kBushes, family, first) || !FamilyMember(secondBit, k, kBushes, family, second))
        return BerryState::eOnBush;
    // The second wish overrides the bits: every bush then reads as granted.
    if (Bits().Has(kSecondWish))
        return BerryState::eGranted;
    // The first bit is checked before the second, so a bush with both bits set reads as picked.
    if (Bits().Has(first))
        return BerryState::ePicked;
    if (Bits().Has(second))
        return BerryState::eShaken;
    return BerryState::eOnBush;
}

void TheWitchesWishesQuest::SetBerryState(int k, BerryState::BerryStateEnum state, Bit firstBit, Bit secondBit,
                                          char const* family)
{
    Bit first = Bit::None(), second = Bit::None();
    if (FamilyMember(firstBit, k, kBushes, family, first) && FamilyMember(secondBit, k, kBushes, family, second)) {
        // Indexed by state value: 0 clears both bits, 1 sets only the second, 2 sets both, and 3
        // sets only the first.
        static bool const kFirst[4] = {false, false, true, true};
        static bool const kSecond[4] = {false, true, true, false};
        int const s = static_cast<int>(state);
        // Out-of-range states leave the bits alone; interactivity is refreshed either way.
        if (s >= 0 && s < 4) {
            Bits().Set(first, kFirst[s]);
            Bits().Set(second, kSecond[s]);
        }
    }
    DisableInactiveObjects();
}

BerryState::BerryStateEnum TheWitchesWishesQuest::GetRedBerryState(int k)
{
    // Red and blue bushes use separate bit families with the same encoding.
    return GetBerryState(k, kRed0First, kRed0Second, "red berry bush");
}

BerryState::BerryStateEnum TheWitchesWishesQuest::GetBlueBerryState(int k)
{
    return GetBerryState(k, kBlue0First, kBlue0Second, "blue berry bush");
}

void TheWitchesWishesQuest::SetRedBerryState(int k, BerryState::BerryStateEnum state)
{
    SetBerryState(k, state, kRed0First, kRed0Second, "red berry bush");
}

void TheWitchesWishesQuest::SetBlueBerryState(int k, BerryState::BerryStateEnum state)
{
    SetBerryState(k, state, kBlue0First, kBlue0Second, "blue berry bush");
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
        if (anim != nullptr)
            anim->SetLoop(false);
        // Taken geodes leave the scene; the rest go back to the first crack frame with looping
        // off.
        if (Bits().Has(ObjectBit(kGeode0Taken, k)))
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
            // Cracked rocks rest on the break frame and the others on the crack frame, each
            // keeping its flips.
            bool const cracked = Bits().Has(ObjectBit(kRock0Cracked, k));
            anim->Hold(hv::HashString(cracked ? "Geode0_Break0" : "Geode0_Crack0"), 0, anim->GetHFlip(),
                       anim->GetVFlip());
        }
        // Whether a rock is carried comes from the satchel, not from the bits: with a Rock tagged
        // 1 in the satchel, Ro1 is disabled while Ro0 and Ro2 are enabled.
        bool const carried =
            satchel != nullptr && satchel->FindByNameAndTag("Rock", static_cast<uint32_t>(k)) < satchel->GetListSize();
        EnableAgentFromScene(name, !carried);
    }
}

void TheWitchesWishesQuest::UpdateBerriesToQuestState()
{
    // Red bushes first, then blue; both follow the same state rules below.
    for (int red = 1; red >= 0; --red) {
        char const* stem = red ? "RedBerries" : "BlueBerries";
        for (int k = 0; k < 3; ++k) {
            hv::TileAnimation* anim = WishAnim(GetAgentFromScene<AdventureCharacter>(NumberedHash(stem, k)));
            if (anim == nullptr)
                continue;
            anim->SetLoop(false);
            BerryState::BerryStateEnum const state = red ? GetRedBerryState(k) : GetBlueBerryState(k);
            // Picked and granted bushes show as empty, shaken ones rest on the last frame of the
            // shake, and the rest idle.
            if (state == BerryState::ePicked || state == BerryState::eGranted) {
                anim->Play(hv::HashString("Bush_Empty"), 0);
            } else if (state == BerryState::eShaken) {
                uint32_t const shake = hv::HashString(red ? "Bush0_Shake" : "Bush1_Shake");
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
    if (agent == nullptr)
        return;
    // Highlighting and interaction always change together.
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
        // Rocks stay active until the first wish. Berry bushes stay active until the second wish,
        // and then only while on the bush or shaken, so picked bushes are inert.
        EnableObject(GetAgentFromScene<AdventureCharacter>(NumberedHash("Ro", k)), !Bits().Has(kFirstWish));
        BerryState::BerryStateEnum const blue = GetBlueBerryState(k);
        EnableObject(GetAgentFromScene<AdventureCharacter>(NumberedHash("BlueBerries", k)),
                     !Bits().Has(kSecondWish) && (blue == BerryState::eOnBush || blue == BerryState::eShaken));
        BerryState::BerryStateEnum const red = GetRedBerryState(k);
        EnableObject(GetAgentFromScene<AdventureCharacter>(NumberedHash("RedBerries", k)),
                     !Bits().Has(kSecondWish) && (red == BerryState::eOnBush || red == BerryState::eShaken));
    }
}

void TheWitchesWishesQuest::OnTransitionToArena(int arena)
{
    // Rocks, geodes and berries are updated before interactivity, which reads the berry states.
    UpdateRocksToQuestState();
    UpdateGeodesToQuestState();
    UpdateBerriesToQuestState();
    DisableInactiveObjects();
    // Taken nests leave the scene; the tree nest, if not taken but knocked down, is held on its
    // fallen picture.
    if (GetAgentFromScene<AdventureCharacter>(hv::HashString("NestInGrass")) != nullptr && Bits().Has(kGrassNestTaken))
        EnableAgentFromScene(hv::HashString("NestInGrass"), false);
    if (AdventureCharacter* tree = GetAgentFromScene<AdventureCharacter>(hv::HashString("NestTree"))) {
        if (Bits().Has(kTreeNestTaken)) {
            EnableAgentFromScene(hv::HashString("NestTree"), false);
        } else if (Bits().Has(kTreeNestDown)) {
            if (hv::TileAnimation* anim = WishAnim(tree))
                anim->Hold(hv::HashString("BirdsNest_Fallen"), 0, anim->GetHFlip(), anim->GetVFlip());
        }
    }
    if (GetAgentFromScene<AdventureCharacter>(hv::HashString("NestOnGround")) != nullptr &&
        Bits().Has(kGroundNestTaken))
        EnableAgentFromScene(hv::HashString("NestOnGround"), false);
    // The base arena handling runs after the scene has been brought into line.
    AdventureQuest::OnTransitionToArena(arena);
}

} // namespace game
