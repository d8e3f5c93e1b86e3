/*
 * Runs a garden quest whose progress lives entirely in the quest's bits: weeds pulled, seeds given
 * and tapped in, snow given and melted, the stone circle task, magic water, blossoming, the magic
 * stone, and the ride with the bear. Each touch, reach, drop or minigame result checks those bits
 * in stage order, sets the next one and appends voice lines, animations and inventory steps to the
 * global sequencer. OnStart builds three hidden tile animations in the scene's world engine and
 * calls RestoreItems to refill the satchel from the bits. ReleaseAnimations takes the animations
 * out of the engine and deletes them again.
 */
#include "src/common/activity/adventure/quests/TheMagicGardenQuest.h"

#include <boost/bind/bind.hpp>

#include "engine/animation/AnimDataMap.h"
#include "engine/animation/AnimationEngine.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/physics/Character.h"
#include "engine/platform/Debug_pf.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/sequencer/FunctionSeqItem.h"
#include "framework/sequencer/PlayStreamingSoundSeqItem.h"
#include "framework/sequencer/WaitOnAnimSeqItem.h"
#include "framework/sequencer/WaitSeqItem.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/adventure/AdventureQuestManager.h"
#include "src/common/activity/adventure/AdventureQuestSeqItems.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/AdventureWalker.h"
#include "src/common/activity/adventure/AdventureWalkerSeqItem.h"
#include "src/common/activity/adventure/GoPickUpSeqItem.h"
#include "src/common/activity/adventure/SensorBox.h"
#include "src/common/activity/adventure/TamsraVOs.h"
#include "src/common/activity/adventure/quests/QuestIdioms.h"
#include "src/common/activity/adventure/quests/QuestScriptSeqItems.h"
#include "src/common/activity/adventure/satchel/AbstractAdventureInventory.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryItem.h"
#include "src/common/activity/shell/SoundCategory.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "src/common/activity/shell/save/GameSaveGame.h"

namespace game {

namespace {

// Scene agents are matched by comparing GetName() with these hashes. For example, a character
// whose name hash equals that of Witch is treated as the witch.
constexpr uint32_t kGardenWitch = hv::HashString("Witch");
constexpr uint32_t kGardenBear = hv::HashString("MumBear");
constexpr uint32_t kGardenTree = hv::HashString("Quest2Tree");
constexpr uint32_t kSunlight = hv::HashString("Sunlight");
constexpr uint32_t kStoneCircle = hv::HashString("sensorboxStoneCircle");
constexpr uint32_t kGardenCurrentSequence = hv::TileAnimation::CurrentSequence;
// OnReturnedFromMinigame treats any result carrying this object as the weed diagram's outcome.
constexpr uint32_t kThistleObject = 13;
constexpr uint32_t kThistleDiagram = 15;
char const kGardenItems[] = "InventoryItems";

// Indexed through m_SFX: the snow melt reads slot 2, the stone circle slot 3 and the ride lead-in
// slot 5, so the order of this list decides which sound plays where.
char const* const kGardenSFX[TheMagicGardenSFX::kCount] = {
    "SFX_WeedPull", "SFX_DirtTaps", "SFX_SnowMelt", "SFX_MagicalElectrical", "SFX_MagicBloom", "SFX_MumLaughs",
    "SFX_MumSpirit",
};

// Bound with boost::bind into a sequencer function step, so the visibility change happens when the
// script reaches it rather than when it is queued.
void SetAnimVisible(hv::TileAnimation* anim, bool visible)
{
    anim->SetVisible(visible);
}

} // namespace

// names is built from the whole array, kCount entries, in array order.
TheMagicGardenSFX::TheMagicGardenSFX() : names(kGardenSFX, kGardenSFX + kCount) {}

// Three seeds to plant and three flowers to water are the starting counts; RestoreItems lowers
// them for spots already done.
TheMagicGardenQuest::TheMagicGardenQuest(uint32_t id, AdventureQuestManager* manager)
    : AdventureQuest(26, id, manager), m_pMagicStoneAnim(nullptr), m_pCupOfWaterAnim(nullptr),
      m_pCupOfMagicWaterAnim(nullptr), m_pAnimEngine(nullptr), m_iWeedsCollected(0), m_iSeedsToPlant(3),
      m_iFlowersToWater(3), m_iWeedsToRestore(0), m_bWitchReminderGiven(false), m_bSeedHintPlayed(false),
      m_bSeedPlantedLinePlayed(false), m_bMagicStoneRestored(false)
{
}

TheMagicGardenQuest::~TheMagicGardenQuest()
{
    ReleaseAnimations();
}

// Each pointer is reset to null, so a later call, as from the destructor after OnStart, deletes
// nothing twice.
void TheMagicGardenQuest::ReleaseAnimations()
{
    // Out of the engine first: it never deletes what it draws.
    for (hv::TileAnimation** anim : {&m_pMagicStoneAnim, &m_pCupOfWaterAnim, &m_pCupOfMagicWaterAnim}) {
        if (*anim == nullptr)
            continue;
        if (m_pAnimEngine != nullptr)
            m_pAnimEngine->RemoveAnimation(*anim);
        delete *anim;
        *anim = nullptr;
    }
    // The engine pointer is dropped as well, so the next OnStart fetches the scene's current
    // engine.
    m_pAnimEngine = nullptr;
}

// Builds a hidden animation held on the named sequence, anchored at its origin at depth 11, and
// registers it with the engine. The quest owns the result and frees it in ReleaseAnimations. It
// returns null without registering anything when the scene, the data or the engine is missing, and
// every user below checks for that null.
hv::TileAnimation* TheMagicGardenQuest::MakeAnimation(hv::AnimationEngine* engine, char const* data,
                                                      char const* sequence)
{
    AdventureScene* scene = GetScene();
    hv::TileAnimData* animData = scene != nullptr ? scene->GetAnimDataMap().GetAnimData(data) : nullptr;
    if (animData == nullptr || engine == nullptr) {
        hv::AutomationPrintf("TheMagicGardenQuest: no animation data %s for %s\n", data, sequence);
        return nullptr;
    }
    hv::TileAnimation* anim = new hv::TileAnimation(animData);
    engine->AddAnimation(anim);
    anim->SetVisible(false);
    anim->Hold(hv::HashString(sequence));
    anim->SetAnchor(anim::kOrigin);
    anim->SetDepth(hv::Fixed(11));
    return anim;
}

// On a fresh start the opening dialogue and the weed sparkle on the first plant spot are queued
// before the base class starts. On every start the animations are rebuilt and the satchel is
// refilled from the bits.
void TheMagicGardenQuest::OnStart(bool fresh)
{
    if (fresh) {
        // Balanced by the first PopInputLock at the end of this block.
        PushInputLock(true);
        AdventureCharacter* witch = GetAgentFromScene<AdventureCharacter>(kGardenWitch);
        SeqTamsraVO(m_VOs.opening1, witch, true);
        SeqWitchVO(m_VOs.opening2, true);
        SeqTamsraVO(m_VOs.opening3, witch, true);
        SeqWitchVO(m_VOs.opening4, true);
        SeqTamsraVO(m_VOs.opening5, witch, true);
        SeqWitchVO(m_VOs.opening6, true);
        AdventureCharacter* spot = GetAgentFromScene<AdventureCharacter>("PlantSpot0");
        hv::TileAnimation* spotAnim = spot != nullptr ? spot->GetTileAnimation() : nullptr;
        if (spotAnim == nullptr)
            hv::AutomationPrintf("TheMagicGardenQuest: no PlantSpot0 for the opening\n");
        // A spot's states play once and rest; a looping one would hold the script forever.
        if (spotAnim != nullptr)
            spotAnim->SetLoop(false);
        if (spotAnim != nullptr)
            SeqAnim(*spotAnim, "Weed_sparkle", true);
        SeqWitchVO(m_VOs.openingWeedShown, true);
        if (spotAnim != nullptr)
            SeqAnim(*spotAnim, "Weed", false);
        // Made collidable while the opening is still queued; touches on the spot are still ignored
        // during the opening, because OnTouch checks whether a sequencer is busy.
        if (spot != nullptr)
            spot->SetCollidable(true);
        PopInputLock();
        // The lock the ring quest left for this opening.
        PopInputLock();
    }
    AdventureQuest::OnStart(fresh);

    // A second start replaces the animations of the first.
    ReleaseAnimations();
    AdventureScene* scene = GetScene();
    m_pAnimEngine = scene != nullptr ? scene->GetWorldAnimationEngine() : nullptr;
    m_pMagicStoneAnim = MakeAnimation(m_pAnimEngine, "InteractivesZone2Extra", "Stone_Magic");
    m_pCupOfWaterAnim = MakeAnimation(m_pAnimEngine, "Quest3_Zone2", "Cup_Water");
    m_pCupOfMagicWaterAnim = MakeAnimation(m_pAnimEngine, "Quest3_Zone2", "Cup_MagicWater");

    // Reset before RestoreItems counts the weeds it re-adds, so a repeated start does not add to
    // an old count.
    m_iWeedsToRestore = 0;
    RestoreItems();
}

// Rebuilds the satchel from the bits alone, stage by stage. Before the seeds are given, it re-adds
// one WiltedWeed per pulled spot. During seeding it re-adds one Seed per unsown spot and lowers
// m_iSeedsToPlant once per tapped-in spot. For example, with spots 0 and 2 sown and only spot 0
// tapped in, one Seed comes back for spot 1 and m_iSeedsToPlant drops from 3 to 2.
void TheMagicGardenQuest::RestoreItems()
{
    if (!Bits().Has(kSeedsGiven)) {
        for (int k = 0; k < kPlantSpots; ++k) {
            if (!Bits().Has(SpotBit(kWeedPulled0, k)))
                continue;
            // Raised first: the weed's item-added event must find it.
            ++m_iWeedsToRestore;
            ManuallyAddItemToInventory("WiltedWeed", kGardenItems, -1);
        }
        // Power lost between the third pull and its weed entering the satchel: with
        // nothing left to pull, the three weeds count as collected.
        if (Bits().Has(SpotBit(kWeedPulled0, 0) | SpotBit(kWeedPulled0, 1) | SpotBit(kWeedPulled0, 2)) &&
            !Bits().Has(kThreeWeeds))
            Bits().Set(kThreeWeeds);
    } else if (!Bits().Has(kAllSeedsTappedIn)) {
        for (int k = 0; k < kPlantSpots; ++k) {
            if (!Bits().Has(SpotBit(kSeedSown0, k)))
                ManuallyAddItemToInventory("Seed", kGardenItems, -1);
            else if (Bits().Has(SpotBit(kSeedTappedIn0, k)) && m_iSeedsToPlant > 0)
                --m_iSeedsToPlant;
        }
        // Returning here keeps the snow and stone checks from running in the seed stage.
        return;
    }
    // The branches are exclusive, so at most one item comes back: the cup or stone of the current
    // stage.
    if (Bits().Has(kSnowGiven) && !Bits().Has(kSnowMelted)) {
        ManuallyAddItemToInventory("CupOfSnow", kGardenItems, -1);
    } else if (Bits().Has(kSnowMelted) && !Bits().Has(kMagicWater)) {
        ManuallyAddItemToInventory("CupOfWater", kGardenItems, -1);
    } else if (Bits().Has(kMagicWater) && !Bits().Has(kAllBlossoming)) {
        ManuallyAddItemToInventory("CupOfMagicWater", kGardenItems, -1);
        // Spots already blossoming are taken off the three flowers still to water, never below
        // zero.
        for (int k = 0; k < kPlantSpots; ++k)
            if (Bits().Has(SpotBit(kBlossom0, k)) && m_iFlowersToWater > 0)
                --m_iFlowersToWater;
    } else if (Bits().Has(kMagicStone)) {
        // Flagged first so that OnItemAddedToInventory hands the restored stone to the base class
        // instead of replaying the ending in MagicStoneAdded.
        m_bMagicStoneRestored = true;
        ManuallyAddItemToInventory("MagicStone", kGardenItems, -1);
    }
}

// OnExit, OnHeld, OnItemPickedUp, Save and Load add nothing here beyond the base class.
void TheMagicGardenQuest::OnExit(bool completed, bool popup)
{
    AdventureQuest::OnExit(completed, popup);
}

void TheMagicGardenQuest::OnHeld(AdventureCharacter& character, hv::Vector2 const& point)
{
    AdventureQuest::OnHeld(character, point);
}

void TheMagicGardenQuest::OnItemPickedUp(AdventureInventoryItem& item, uint32_t word)
{
    AdventureQuest::OnItemPickedUp(item, word);
}

void TheMagicGardenQuest::Save()
{
    AdventureQuest::Save();
}

void TheMagicGardenQuest::Load()
{
    AdventureQuest::Load();
}

// The sparkle is highlighted on each arena change while the stone circle task is open and the
// water is not yet magic.
void TheMagicGardenQuest::OnTransitionToArena(int arena)
{
    AdventureCharacter* sparkle = GetAgentFromScene<AdventureCharacter>("sparkle");
    if (sparkle != nullptr && Bits().Has(kStoneCircleTask) && !Bits().Has(kMagicWater))
        sparkle->EnableHighlighting();
    AdventureQuest::OnTransitionToArena(arena);
}

// Fires only once: the first contact with the stone circle sensor box sets kStoneCircleEntered,
// and later collisions return at the top. Contacts made while any sequencer is busy are ignored
// and are not remembered.
void TheMagicGardenQuest::OnWalkerCollision(hv::RTTIBase& other, hv::CollisionInfo const&)
{
    if (IsAnySequencerBusy() || Bits().Has(kStoneCircleEntered))
        return;
    hv::TypeInfo const* type = other.GetTypeInfo();
    // The type-id compare filters out other collision partners before the dynamic_cast.
    if (type == nullptr || type->m_uId != SensorBox::typeInfo.m_uId)
        return;
    SensorBox* box = dynamic_cast<SensorBox*>(&other);
    if (box == nullptr || box->GetName() != kStoneCircle)
        return;
    Bits().Set(kStoneCircleEntered);
    PushInputLock(false);
    hv::Vector3 const at = box->GetPosition();
    // The heroine walks to the box's centre in x and y; its depth is dropped.
    GetGlobalSeq().AppendItem(new WalkToSeqItem(GetTamsra(), hv::Vector2(at.x, at.y)));
    SeqTamsraVO(m_VOs.stoneCircleEntered, nullptr, true);
    PopInputLock();
}

// Plant spots are handled first, by the index IsAPlantSpot returns. A held touch or a busy
// sequencer is ignored for spots and for the bear, while the tree answers only to a held touch.
void TheMagicGardenQuest::OnTouch(AdventureCharacter& character, hv::Vector2 const& point, bool held)
{
    int const k = IsAPlantSpot(character);
    if (k >= 0) {
        if (held || IsAnySequencerBusy())
            return;
        TouchSpot(character, k);
        AdventureQuest::OnTouch(character, point, held);
        return;
    }
    uint32_t const name = character.GetName();
    if (name == kGardenBear) {
        if (held || IsAnySequencerBusy())
            return;
        // Before the magic stone, the bear only talks. After it, and until the ride is won, a tap
        // calls GoWalkTo on the bear, and reaching it starts the ride in OnReachedCharacter. After
        // the ride, a random answer plays.
        if (!Bits().Has(kMagicStone)) {
            ScopeInputLock lock(*this);
            SeqTamsraVO(m_VOs.mumTapped, &character, true);
            SeqMumBearVO(TamsraVOs::GetRandomMumResponseVO(), true);
        } else if (!Bits().Has(kRideWon)) {
            character.GoWalkTo(kWalkAnywhere);
        } else {
            SeqMumBearVO(TamsraVOs::GetRandomMumResponseVO(), true);
        }
    } else if (name == kGardenWitch) {
        if (held)
            return;
        TouchWitch(character);
    } else if (name == kGardenTree) {
        if (!held || IsAnySequencerBusy())
            return;
        character.PlayTouchPositive();
        SeqPrediction("Spider_Level", nullptr);
    }
    AdventureQuest::OnTouch(character, point, held);
}

// A narrator hint plays only once the witch's reminder for the current stage has been heard
// (m_bWitchReminderGiven). Otherwise, and in any stage without a hint, the tap calls GoWalkTo on
// her so that ReachWitch can speak. The ride hint is the exception: it plays as soon as the stone
// is held. Once the ride is won, a tap does nothing.
void TheMagicGardenQuest::TouchWitch(AdventureCharacter& witch)
{
    bool const r = m_bWitchReminderGiven;
    if (Bits().Has(kRideWon))
        return;
    if (Bits().Has(kMagicStone)) {
        SeqNarratorVO(m_VOs.hintRideWithMum, true);
    } else if (!Bits().Has(kThreeWeeds)) {
        if (r)
            SeqNarratorVO(m_VOs.hintPullWeeds, true);
        else
            witch.GoWalkTo(kWalkAnywhere);
    } else if (r && Bits().Has(kSnowGiven) && !Bits().Has(kSnowMelted)) {
        ScopeInputLock lock(*this);
        SeqNarratorVO(m_VOs.hintMeltSnow1, true);
        SeqNarratorVO(m_VOs.hintMeltSnow2, true);
    } else if (r && Bits().Has(kStoneCircleTask) && !Bits().Has(kMagicWater)) {
        SeqNarratorVO(m_VOs.hintMakeMagicWater, true);
    } else if (r && Bits().Has(kWateringTask) && !Bits().Has(kAllBlossoming)) {
        SeqNarratorVO(m_VOs.hintWaterSpots, true);
    } else {
        witch.GoWalkTo(kWalkAnywhere);
    }
}

void TheMagicGardenQuest::OnReachedCharacter(AdventureCharacter& character, uint32_t id)
{
    int const k = IsAPlantSpot(character);
    if (k >= 0) {
        ReachSpot(character, k);
    } else if (character.GetName() == kGardenBear) {
        if (!Bits().Has(kRideWon)) {
            ScopeInputLock lock(*this);
            SeqTamsraVO(m_VOs.ride1, &character, true);
            SeqMumBearVO(m_SFX[5], true);
            SeqTamsraVO(m_VOs.ride2, &character, true);
            // The launch of the closing ride is written to the save at once, before the queued
            // lines and the minigame play. With no save game the ride still starts.
            if (GameSaveGame* save = GameSaveGame::s_pSaveGame) {
                save->GetData().Set(GameSaveData::kClosingRideLaunched, 1);
                save->WriteAllData();
            }
            SeqMiniGame(character.GetName(), eMiniGameRiding, kNoDiagramObject, 0);
        }
    } else if (character.GetName() == kGardenWitch) {
        // A busy sequencer drops the reach entirely, including the base class call.
        if (IsAnySequencerBusy())
            return;
        ReachWitch(character);
    }
    AdventureQuest::OnReachedCharacter(character, id);
}

// Setting the flag is what lets TouchWitch answer with a hint instead of a walk.
void TheMagicGardenQuest::WitchReminder(char const* first, char const* last, AdventureCharacter& witch)
{
    m_bWitchReminderGiven = true;
    SeqWitchVO(first, true);
    SeqTamsraVO(m_VOs.reminderHeroine, &witch, true);
    SeqWitchVO(last, true);
}

// Handles the first stage not yet done. Reaching the witch at the start of a stage sets that
// stage's bit, clears the reminder flag and queues the dialogue. While a stage is in progress, she
// replays a reminder, and for most stages only if none has been heard since the stage began. For
// example, with the snow given but not melted and the flag clear, the snow reminder plays and sets
// the flag, and the next reach adds nothing.
void TheMagicGardenQuest::ReachWitch(AdventureCharacter& witch)
{
    bool const r = m_bWitchReminderGiven;
    if (!Bits().Has(kThreeWeeds)) {
        ScopeInputLock lock(*this);
        if (!r)
            WitchReminder(m_VOs.witchFirst1.c_str(), m_VOs.witchFirst2.c_str(), witch);
        else
            WitchReminder(m_VOs.weedsReminder1.c_str(), m_VOs.weedsReminder2.c_str(), witch);
    } else if (!Bits().Has(kSeedsGiven)) {
        ScopeInputLock lock(*this);
        m_bWitchReminderGiven = false;
        // Set now, before the dialogue plays, so the next reach falls through to the seed-planting
        // branch.
        Bits().Set(kSeedsGiven);
        UpdateDirtSpotsToMultitapState(this);
        SeqWitchVO(m_VOs.seeds1, true);
        SeqTamsraVO(m_VOs.seeds2, &witch, true);
        // Added through a function step so the seeds enter the satchel between the queued lines
        // rather than when queued.
        SeqFunction(boost::bind(&TheMagicGardenQuest::AddSeedsToInventory, this));
        GetGlobalSeq().AppendItem(new ShowInventorySeqItem(hv::HashString("Visible"), GetInventory()));
        SeqWitchVO(m_VOs.seeds3, true);
        if (AdventureCharacter* spot = GetAgentFromScene<AdventureCharacter>("PlantSpot0"))
            spot->EnableHighlighting();
    } else if (!Bits().Has(kAllSeedsTappedIn)) {
        ScopeInputLock lock(*this);
        WitchReminder(m_VOs.weedsReminder1.c_str(), m_VOs.weedsReminder2.c_str(), witch);
    } else if (!Bits().Has(kSnowGiven)) {
        ScopeInputLock lock(*this);
        m_bWitchReminderGiven = false;
        Bits().Set(kSnowGiven);
        SeqWitchVO(m_VOs.snow1, true);
        ManuallyAddItemToInventory("CupOfSnow", kGardenItems, -1);
        SeqTamsraVO(m_VOs.snow2, &witch, true);
        SeqWitchVO(m_VOs.snow3, true);
        SeqNarratorVO(m_VOs.hintMeltSnow1, true);
    } else if (!Bits().Has(kSnowMelted)) {
        if (!r) {
            ScopeInputLock lock(*this);
            WitchReminder(m_VOs.snowReminder1.c_str(), m_VOs.snowReminder2.c_str(), witch);
        }
    } else if (!Bits().Has(kStoneCircleTask)) {
        ScopeInputLock lock(*this);
        m_bWitchReminderGiven = false;
        Bits().Set(kStoneCircleTask);
        SeqWitchVO(m_VOs.stoneCircleTask1, true);
        SeqTamsraVO(m_VOs.stoneCircleTask2, &witch, true);
        SeqWitchVO(m_VOs.stoneCircleTask3, true);
    } else if (!Bits().Has(kMagicWater)) {
        if (!r) {
            ScopeInputLock lock(*this);
            WitchReminder(m_VOs.stoneCircleReminder1.c_str(), m_VOs.stoneCircleReminder2.c_str(), witch);
        }
    } else if (!Bits().Has(kWateringTask)) {
        ScopeInputLock lock(*this);
        m_bWitchReminderGiven = false;
        Bits().Set(kWateringTask);
        SeqWitchVO(m_VOs.watering1, true);
        SeqTamsraVO(m_VOs.watering2, &witch, true);
        SeqWitchVO(m_VOs.watering3, true);
        if (AdventureCharacter* spot = GetAgentFromScene<AdventureCharacter>("PlantSpot0"))
            spot->EnableHighlighting();
    } else if (!Bits().Has(kAllBlossoming)) {
        if (!r) {
            ScopeInputLock lock(*this);
            WitchReminder(m_VOs.wateringReminder1.c_str(), m_VOs.wateringReminder2.c_str(), witch);
            SeqNarratorVO(m_VOs.hintWaterSpots, true);
        }
    } else if (!Bits().Has(kMagicStone)) {
        ScopeInputLock lock(*this);
        m_bWitchReminderGiven = false;
        SeqTamsraVO(m_VOs.magicStone1, &witch, true);
        SeqWitchVO(m_VOs.magicStone2, true);
        SeqTamsraVO(m_VOs.magicStone3, &witch, true);
        SeqWitchVO(m_VOs.magicStone4, true);
        SeqTamsraVO(m_VOs.magicStone5, &witch, true);
        SeqWitchVO(m_VOs.magicStone6, true);
        // The stone is added, and kMagicStone set, only when the script reaches these steps after
        // the dialogue. Adding it runs MagicStoneAdded, because m_bMagicStoneRestored is still
        // false.
        SeqAddItemToInventory("MagicStone", kGardenItems, 0);
        GetGlobalSeq().AppendItem(new SetQuestBitSeqItem(this, kMagicStone, true));
    }
}

void TheMagicGardenQuest::DroppedItemOnCharacter(AdventureInventoryItem& item, AdventureCharacter& character)
{
    AdventureScene* scene = GetScene();
    // Drops during a scene transition are ignored.
    if (scene != nullptr && scene->IsTransitionUnderway())
        return;
    if (character.GetName() == kGardenWitch) {
        // A drop on the witch counts as a tap on her; the item goes back.
        hv::Vector3 const at = character.GetPosition();
        OnTouch(character, hv::Vector2(at.x, at.y), false);
        return;
    }
    int const k = IsAPlantSpot(character);
    // DropOnSpot returns true when it handled the drop; otherwise the drop goes on to the sunlight
    // check.
    if (k >= 0 && DropOnSpot(item, character, k))
        return;
    // Only the cup of snow, while the snow stage is open, melts in the sunlight; any other drop
    // there does nothing.
    if (character.GetName() == kSunlight && item.GetName() == "CupOfSnow" && Bits().Has(kSnowGiven) &&
        !Bits().Has(kSnowMelted))
        MeltSnow(item, character);
}

// The heroine walks to the centre of the sunlight's current frame bounds, or to its position when
// it has no animation. The cup leaves the satchel, and the water cup animation is shown, played
// and hidden 20 units along y from that centre before the cup of water is queued.
void TheMagicGardenQuest::MeltSnow(AdventureInventoryItem& item, AdventureCharacter& sunlight)
{
    ScopeInputLock lock(*this);
    PlayItemCA();
    hv::Vector2 centre(sunlight.GetPosition().x, sunlight.GetPosition().y);
    if (hv::TileAnimation* anim = sunlight.GetTileAnimation()) {
        hv::Rectangle const r = anim->GetRect(hv::TileAnimation::DefaultBoundsRect, -1, kGardenCurrentSequence);
        centre = hv::Vector2((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    GetGlobalSeq().AppendItem(new WalkToSeqItem(GetTamsra(), centre));
    if (AbstractAdventureInventory* satchel = GetInventory())
        satchel->Erase(satchel->Find(&item));
    SeqSfx(m_SFX[2], true, true);
    if (hv::TileAnimation* cup = m_pCupOfWaterAnim) {
        cup->SetPosition(hv::Vector2(centre.x, centre.y + hv::Fixed(20)));
        SeqFunction(boost::bind(&SetAnimVisible, cup, true));
        SeqAnim(*cup, "Cup_Water", false);
        SeqWaitAnim(*cup);
        SeqFunction(boost::bind(&SetAnimVisible, cup, false));
    }
    SeqAddItemToInventoryWithoutGotIt("CupOfWater", kGardenItems, 0);
    SeqTamsraVO(m_VOs.cupOfWater, nullptr, true);
    // Set now, before the queued steps play, so a later drop of snow on the sunlight fails the
    // check in DroppedItemOnCharacter.
    Bits().Set(kSnowMelted);
    sunlight.DisableHighlighting();
}

// Takes only a cup of water dropped strictly inside the stone circle box, while the stone circle
// task is open and before the water is magic. Every other drop goes to the base class, and once
// everything blossoms, drops are ignored. For example, with the box centred at x=100 and 40 wide,
// a drop at x=80 or x=120 is outside, because both bounds are exclusive.
void TheMagicGardenQuest::DroppedItemOnFloor(AdventureInventoryItem& item, hv::Vector2 const& point)
{
    if (Bits().Has(kAllBlossoming))
        return;
    SensorBox* box = GetAgentFromScene<SensorBox>(kStoneCircle);
    if (box == nullptr) {
        AdventureQuest::DroppedItemOnFloor(item, point);
        return;
    }
    hv::Vector3 const at = box->GetPosition();
    hv::Fixed const halfW = box->GetWidth() / 2;
    hv::Fixed const halfH = box->GetHeight() / 2;
    bool const inside = at.x - halfW < point.x && point.x < at.x + halfW && at.y - halfH < point.y &&
                        point.y < at.y + halfH;
    if (!Bits().Has(kStoneCircleTask) || Bits().Has(kMagicWater) || item.GetName() != "CupOfWater" || !inside) {
        AdventureQuest::DroppedItemOnFloor(item, point);
        return;
    }
    PushInputLock(true);
    PlayItemCA();
    // The heroine stands 20 units before the box centre in y, and the stone and cup animations are
    // placed there at the box's depth.
    hv::Vector2 const stand(at.x, at.y - hv::Fixed(20));
    GetGlobalSeq().AppendItem(new WalkToSeqItem(GetTamsra(), stand));
    hv::Vector3 const place(stand.x, stand.y, at.z);
    if (m_pMagicStoneAnim != nullptr)
        m_pMagicStoneAnim->SetPosition(place);
    if (m_pCupOfMagicWaterAnim != nullptr)
        m_pCupOfMagicWaterAnim->SetPosition(place);
    if (AbstractAdventureInventory* satchel = GetInventory())
        satchel->Erase(satchel->Find(&item));
    if (AdventureCharacter* sparkle = GetAgentFromScene<AdventureCharacter>("sparkle"))
        sparkle->DisableHighlighting();
    // Each animation is shown before it plays and hidden only after the script has waited for it
    // to finish.
    if (m_pMagicStoneAnim != nullptr)
        SeqVisible(*m_pMagicStoneAnim, true);
    if (m_pCupOfMagicWaterAnim != nullptr)
        SeqVisible(*m_pCupOfMagicWaterAnim, true);
    if (m_pMagicStoneAnim != nullptr)
        SeqAnim(*m_pMagicStoneAnim, "Stone_Magic", true);
    if (m_pCupOfMagicWaterAnim != nullptr)
        SeqAnim(*m_pCupOfMagicWaterAnim, "Cup_MagicWater", true);
    SeqSfx(m_SFX[3], false, true);
    SeqTamsraVO(m_VOs.magicWater, nullptr, true);
    if (m_pMagicStoneAnim != nullptr) {
        SeqWaitAnim(*m_pMagicStoneAnim);
        SeqVisible(*m_pMagicStoneAnim, false);
    }
    if (m_pCupOfMagicWaterAnim != nullptr) {
        SeqWaitAnim(*m_pCupOfMagicWaterAnim);
        SeqVisible(*m_pCupOfMagicWaterAnim, false);
    }
    SeqAddItemToInventory("CupOfMagicWater", kGardenItems, 0);
    // kMagicWater is set at once, while the magic water cup joins the satchel only when the script
    // reaches it.
    Bits().Set(kMagicWater);
    PopInputLock();
}

// Routes each added item by name. Seeds skip the pickup voice and tutorial without any base class
// handling, weeds go to WeedAdded, cups skip only the pickup voice, and a stone that is not a
// restore plays the ending.
void TheMagicGardenQuest::OnItemAddedToInventory(AdventureInventoryItem& item, unsigned short slot, uint32_t word)
{
    ScopeInputLock lock(*this);
    std::string const name = item.GetName();
    if (name == "Seed") {
        // Seeds come without the satchel's pickup answer.
        PlayVOOnItemPickup(false);
        PlayTutorialOnItemPickup(false);
    } else if (name == "WiltedWeed") {
        WeedAdded(item, slot, word);
    } else if (name == "CupOfSnow" || name == "CupOfWater") {
        PlayVOOnItemPickup(false);
        AdventureQuest::OnItemAddedToInventory(item, slot, word);
    } else if (name == "MagicStone") {
        PlayVOOnItemPickup(false);
        if (m_bMagicStoneRestored)
            AdventureQuest::OnItemAddedToInventory(item, slot, word);
        else
            MagicStoneAdded(item, slot, word);
    } else {
        AdventureQuest::OnItemAddedToInventory(item, slot, word);
    }
}

// The base class handles the item first. Then the ending lines and the quest-complete pop-up are
// queued.
void TheMagicGardenQuest::MagicStoneAdded(AdventureInventoryItem& item, unsigned short slot, uint32_t word)
{
    ScopeInputLock lock(*this);
    AdventureQuest::OnItemAddedToInventory(item, slot, word);
    SeqWitchVO(m_VOs.ending1, true);
    // Only a witch of the area the heroine stands in is faced.
    AdventureCharacter* witch = dynamic_cast<AdventureCharacter*>(FindSceneAgent(kGardenWitch, true));
    SeqTamsraVO(m_VOs.ending2, witch, true);
    SeqNarratorVO("KVNA0971d", true);
    SeqQuestCompletePopUp();
}

void TheMagicGardenQuest::OnReturnedFromMinigame(uint32_t nameHash, MiniGameID game, bool success, uint32_t object,
                                                 uint32_t extra, bool)
{
    // Results are told apart by object first: any minigame returning kThistleObject is the weed
    // diagram, whatever its game. The ride counts only when it is the riding game and it was won.
    if (object == kThistleObject) {
        Bits().Clear(kWeedDiagramPending);
        if (success) {
            Bits().Set(kWeedDiagramWon);
        } else {
            // The pulled weeds are forgotten: the spots are weedy again.
            for (int k = 0; k < kPlantSpots; ++k)
                Bits().Clear(SpotBit(kWeedPulled0, k));
        }
    } else if (game == eMiniGameRiding && success) {
        Bits().Set(kRideWon);
    }
    // The base class is always told with true as the last flag, whatever the caller passed.
    AdventureQuest::OnReturnedFromMinigame(nameHash, game, success, object, extra, true);
}

// Picks the narrator hint for the first stage not done, in the same stage order as ReachWitch.
// During seed planting, it asks to tap in when any spot is sown but not tapped in, and to plant
// otherwise.
void TheMagicGardenQuest::OnPressedHintButton()
{
    if (IsAnySequencerBusy())
        return;
    ScopeInputLock lock(*this);
    bool sownNotTapped = false;
    for (int k = 0; k < kPlantSpots; ++k)
        if (Bits().Has(SpotBit(kSeedSown0, k)) && !Bits().Has(SpotBit(kSeedTappedIn0, k)))
            sownNotTapped = true;
    if (!Bits().Has(kThreeWeeds)) {
        SeqNarratorVO(m_VOs.hintPullWeeds, true);
    } else if (!Bits().Has(kSeedsGiven)) {
        SeqNarratorVO(m_VOs.hintGoToWitch, true);
    } else if (!Bits().Has(kAllSeedsTappedIn)) {
        SeqNarratorVO(sownNotTapped ? m_VOs.hintTapSeedIn : m_VOs.hintPlantSeeds, true);
    } else if (!Bits().Has(kSnowGiven)) {
        SeqNarratorVO(m_VOs.hintGoToWitch, true);
    } else if (!Bits().Has(kSnowMelted)) {
        SeqNarratorVO(m_VOs.hintMeltSnow1, true);
        SeqNarratorVO(m_VOs.hintMeltSnow2, true);
    } else if (!Bits().Has(kStoneCircleTask)) {
        SeqNarratorVO(m_VOs.hintGoToWitch, true);
    } else if (!Bits().Has(kMagicWater)) {
        SeqNarratorVO(m_VOs.hintMakeMagicWater, true);
    } else if (!Bits().Has(kWateringTask)) {
        SeqNarratorVO(m_VOs.hintGoToWitch, true);
    } else if (!Bits().Has(kAllBlossoming)) {
        SeqNarratorVO(m_VOs.hintWaterSpots, true);
    } else if (!Bits().Has(kMagicStone)) {
        SeqNarratorVO(m_VOs.hintGoToWitch, true);
    } else {
        SeqNarratorVO(m_VOs.hintRideWithMum, true);
    }
}

} // namespace game
