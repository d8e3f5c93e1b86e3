// The witch's-wishes quest's taps, multi-taps and rubs on the wished-for objects and on
// the witch, the mother bear, the zone's exit and the stream.
#include <string>

#include <boost/bind/bind.hpp>

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "framework/sequencer/ConditionalFunctionSeqItem.h"
#include "framework/sequencer/FunctionSeqItem.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/adventure/AdventureWalker.h"
#include "src/common/activity/adventure/AdventureWalkerSeqItem.h"
#include "src/common/activity/adventure/TamsraVOs.h"
#include "src/common/activity/adventure/TargetShootingSeqItem.h"
#include "src/common/activity/adventure/quests/QuestIdioms.h"
#include "src/common/activity/adventure/quests/QuestScriptSeqItems.h"
#include "src/common/activity/adventure/quests/TheWitchesWishesQuest.h"
#include "src/common/activity/adventure/quests/TheWitchesWishesQuestRoles.h"
#include "src/common/activity/adventure/satchel/AbstractAdventureInventory.h"

namespace game {

using namespace wishes;

namespace {

// Touches are dispatched on the touched character's hashed name, and most branches queue steps on
// the global sequencer between PushInputLock and PopInputLock rather than acting at once. Progress
// lives in the quest bits. Some bits are set as soon as an action is queued, and others are set by
// SetQuestBitSeqItem only when the sequence reaches them; this decides whether a later test must
// run at queue time or inside the sequence. Multi-taps crack geodes and rocks before the first
// wish, rubs shake bushes between the first and second wish, and from the second wish on OnTouch
// also hands each touch to TouchNest. The fail handlers only voice hints.
constexpr uint32_t kNestGrass = hv::HashString("NestInGrass");
constexpr uint32_t kNestGround = hv::HashString("NestOnGround");
constexpr uint32_t kNestTree = hv::HashString("NestTree");
// Fact numbers handed to TouchFactObject when the ground nest and the tree nest are taken.
constexpr int kDuckNestFact = 18;
constexpr int kTreeNestFact = 19;

} // namespace

// Queues, rather than starts, a heroine walk to the object's ground position; the z of its 3D
// position is dropped.
void TheWitchesWishesQuest::SeqWalkToObject(AdventureCharacter& object)
{
    hv::Vector3 const at = object.GetPosition();
    GetGlobalSeq().AppendItem(new WalkToSeqItem(GetTamsra(), hv::Vector2(at.x, at.y)));
}

// Tests the bits when the line is queued, not when it plays, so it is only right for callers that
// have already set their own nest bit, as the ground and tree nests do.
void TheWitchesWishesQuest::SeqAllNestsLine()
{
    if (Bits().Has(kAllNests))
        SeqTamsraVO(m_VOs.allNestsTaken, nullptr, true);
}

// Most branches drop busy or held touches before queuing anything; a branch that doesn't return
// falls through to the nest handling and then to AdventureQuest::OnTouch.
void TheWitchesWishesQuest::OnTouch(AdventureCharacter& character, hv::Vector2 const& point, bool held)
{
    uint32_t const name = character.GetName();
    bool const busy = IsAnySequencerBusy();
    hv::TileAnimation* anim = character.GetTileAnimation();
    if (name == kWishMumBear) {
        if (busy)
            return;
        if (!held) {
            // After the third wish a tap on the mother bear starts the leaving scene; before it,
            // she only trades lines with the heroine.
            if (Bits().Has(kThirdWish)) {
                OnExitAfterQuest();
            } else {
                PushInputLock(true);
                SeqTamsraVO(m_VOs.mumBeforeEnd, &character, true);
                SeqMumBearVO(TamsraVOs::GetRandomMumResponseVO(), true);
                PopInputLock();
            }
        }
    } else if (name == kWishWitch) {
        if (held || busy)
            return;
        // True when the wish now asked for is all carried: the three geodes before the first wish,
        // the three red bushes between the first and second, and the three nests between the
        // second and third. Then, as before the kit is given, a tap opens the satchel with the
        // drag prompt instead of sending the witch walking.
        bool const allTaken = (!Bits().Has(kFirstWish) && Bits().Has(kAllGeodes)) ||
                              (Bits().Has(kFirstWish) && !Bits().Has(kSecondWish) && Bits().Has(kAllRed)) ||
                              (Bits().Has(kSecondWish) && !Bits().Has(kThirdWish) && Bits().Has(kAllNests));
        if (!Bits().Has(kKitGiven) || allTaken) {
            SeqShowInventory();
            SeqNarratorVO(m_VOs.dragPrompt, true);
        } else if (!Bits().Has(kThirdWish)) {
            character.GoWalkTo(kWalkAnywhere);
        }
    } else if (IsGeode(name)) {
        if (held || busy)
            return;
        // Only the first tap on a geode after the kit is given asks the Rock prediction;
        // kRockAsked, set from the sequence after it, keeps later geode taps silent.
        if (Bits().Has(kKitGiven) && !Bits().Has(kRockAsked)) {
            PushInputLock(true);
            SeqPrediction("Rock", anim);
            GetGlobalSeq().AppendItem(new SetQuestBitSeqItem(this, kRockAsked, true));
            SeqNarratorVO(m_VOs.hintCrackStones, true);
            PopInputLock();
        }
    } else if (IsRock(name)) {
        if (held || busy)
            return;
        // A single tap picks up a rock only once multi-tapping has cracked it and it is not yet
        // carried; for rock 1, ObjectBit gives kRock1Carried (bit 7) and kRock1Cracked (bit 24).
        unsigned int const k = WhichRock(name);
        Bit const carried = ObjectBit(kRock0Carried, static_cast<int>(k));
        if (Bits().Has(kKitGiven) && !Bits().Has(kSecondWish) && !Bits().Has(carried) &&
            Bits().Has(ObjectBit(kRock0Cracked, static_cast<int>(k)))) {
            // The carried bit is set before the add and cleared again if the returned slot lies
            // past the satchel's list, so UpdateRocksToQuestState works from the final outcome.
            Bits().Set(carried);
            PlayVOOnItemPickup(false);
            AbstractAdventureInventory* satchel = GetInventory();
            unsigned short const slot = ManuallyAddItemToInventoryWithoutGotIt("Rock", kWishItems, k);
            // A full satchel leaves the rock where it lies.
            if (satchel == nullptr || slot >= satchel->GetListSize())
                Bits().Clear(carried);
            UpdateRocksToQuestState();
        }
    } else if (IsPartOfSet(name, "BlueBerries") &&
               GetBlueBerryState(static_cast<int>(WhichInSet(name, "BlueBerries"))) == BerryState::eShaken) {
        // Only a shaken bush reaches this branch; a full or picked blue bush falls through to the
        // later tests and the base handler. A name such as BlueBerries3 passes IsPartOfSet but
        // reads as full, so it never matches.
        if (held || busy)
            return;
        unsigned int const k = WhichInSet(name, "BlueBerries");
        if (!Bits().Has(kSecondWish)) {
            PushInputLock(true);
            // The state changes at once while the empty-bush art is only queued, so
            // UpdateBerriesToQuestState runs ahead of the animation.
            SetBlueBerryState(static_cast<int>(k), BerryState::ePicked);
            UpdateBerriesToQuestState();
            if (anim != nullptr)
                SeqAnim(*anim, "Bush_Empty", false);
            SeqAddItemToInventoryWithoutGotIt("BlueBerries", kWishItems, k);
            PopInputLock();
        }
    } else if (IsPartOfSet(name, "RedBerries") &&
               GetRedBerryState(static_cast<int>(WhichInSet(name, "RedBerries"))) == BerryState::eShaken) {
        // Red berries need no second-wish test: from the second wish on every bush reads granted,
        // so the shaken test above already fails.
        if (held || busy)
            return;
        unsigned int const k = WhichInSet(name, "RedBerries");
        PushInputLock(true);
        if (anim != nullptr)
            SeqAnim(*anim, "Bush_Empty", false);
        SeqAddItemToInventoryWithoutGotIt("RedBerries", kWishItems, k);
        SetRedBerryState(static_cast<int>(k), BerryState::ePicked);
        UpdateBerriesToQuestState();
        PopInputLock();
    } else if (name == kWishLeaveZone) {
        // Leaving is only offered after the third wish, and this branch returns without the nest
        // handling or the base handler.
        if (held || busy || !Bits().Has(kThirdWish))
            return;
        OnExitAfterQuest();
        return;
    } else if (name == kWishStream) {
        if (held || busy)
            return;
        SeqPrediction("Stream", anim);
    }
    // From the second wish on, every touch, not only one on a nest, is offered to TouchNest; a
    // held touch on a nest still to be handled sets stop and skips the base handler.
    if (Bits().Has(kSecondWish)) {
        bool stop = false;
        TouchNest(character, point, held, stop);
        if (stop)
            return;
    }
    AdventureQuest::OnTouch(character, point, held);
}

// Each branch sets stop only for a held touch; a tap on a nest already taken leaves stop false.
// The tree nest takes two taps: the first shoots it down and the second picks it up.
void TheWitchesWishesQuest::TouchNest(AdventureCharacter& nest, hv::Vector2 const& point, bool held, bool& stop)
{
    uint32_t const name = nest.GetName();
    hv::TileAnimation* anim = nest.GetTileAnimation();
    if (name == kNestGrass) {
        if (held) {
            stop = true;
            return;
        }
        if (Bits().Has(kGrassNestTaken))
            return;
        PushInputLock(true);
        // A looping nest would never end the wait below.
        if (anim != nullptr)
            anim->SetLoop(false);
        SeqPrediction("NestInTallGrass", anim);
        // These bits change only when the sequence gets here, after the prediction, so the
        // all-nests test below runs inside the sequence through a ConditionalFunctionSeqItem
        // rather than through SeqAllNestsLine.
        GetGlobalSeq().AppendItem(new SetQuestBitSeqItem(this, kGrassNestTaken, true));
        GetGlobalSeq().AppendItem(new SetQuestBitSeqItem(this, kGrassNestSecond, true));
        if (anim != nullptr)
            SeqWaitAnim(*anim);
        SeqWalkToObject(nest);
        SeqDisableAgentFromScene(name);
        // Tag 2 marks the grass nest, as tags 1 and 0 mark the ground and tree nests.
        SeqAddItemToInventoryWithoutGotIt("BirdsNest", kWishItems, 2);
        GetGlobalSeq().AppendItem(new hvfw::ConditionalFunctionSeqItem(
            [this] { return Bits().Has(kAllNests); },
            boost::bind(&AdventureQuest::SeqTamsraVO, static_cast<AdventureQuest*>(this), m_VOs.allNestsTaken,
                        static_cast<AdventureCharacter*>(nullptr), true),
            &hvfw::ConditionalFunctionSeqItem::EmptyFunction, 0));
        PopInputLock();
    } else if (name == kNestGround) {
        if (held) {
            stop = true;
            return;
        }
        if (Bits().Has(kGroundNestTaken))
            return;
        PushInputLock(true);
        // Set before SeqAllNestsLine, so that its queue-time test counts this nest.
        Bits().Set(kGroundNestTaken);
        TouchFactObject(kDuckNestFact);
        SeqWalkToObject(nest);
        SeqDisableAgentFromScene(name);
        SeqAddItemToInventoryWithoutGotIt("BirdsNest", kWishItems, 1);
        SeqAllNestsLine();
        PopInputLock();
    } else if (name == kNestTree && !Bits().Has(kTreeNestDown)) {
        if (held) {
            stop = true;
            return;
        }
        PushInputLock(true);
        AdventureWalker* heroine = GetTamsra();
        hv::Vector2 stand = point;
        std::string sequence;
        // The shooting item is only queued when the heroine exists and a shooting pose toward the
        // nest is found; that check fills stand and sequence.
        if (heroine != nullptr && heroine->CheckSelectShootingAnim(nest, "TamsraShoot", stand, sequence))
            GetGlobalSeq().AppendItem(
                new TargetShootingSeqItem(nest, stand, "TamsraShoot", sequence, *heroine, "SFX_ArrowHit", 0));
        // The nest falls whether or not a pose reached it.
        Bits().Set(kTreeNestDown);
        SeqSfx(TamsraVOs::GetRandomBowVO(), true, true);
        if (anim != nullptr) {
            anim->SetLoop(false);
            SeqAnim(*anim, "BirdsNest_Fall", false);
        }
        PopInputLock();
    } else if (name == kNestTree && !Bits().Has(kTreeNestTaken)) {
        if (held) {
            stop = true;
            return;
        }
        PushInputLock(true);
        // Bit 14 also serves as blue bush 2's first flag; it is set here together with the
        // tree-nest bit.
        Bits().Set(kBlue2First | kTreeNestTaken);
        SeqWalkToObject(nest);
        TouchFactObject(kTreeNestFact);
        SeqDisableAgentFromScene(kNestTree);
        SeqAddItemToInventoryWithoutGotIt("BirdsNest", kWishItems, 0);
        SeqAllNestsLine();
        PopInputLock();
    }
}

void TheWitchesWishesQuest::OnMultiTap(AdventureCharacter& character)
{
    // Cracking only works after the kit is given and before the first wish; rocks are tested
    // before geodes.
    if (Bits().Has(kFirstWish) || !Bits().Has(kKitGiven))
        return;
    uint32_t const name = character.GetName();
    hv::TileAnimation* anim = character.GetTileAnimation();
    if (IsRock(name)) {
        unsigned int const k = WhichRock(name);
        if (Bits().Has(ObjectBit(kRock0Cracked, static_cast<int>(k))))
            return;
        PushInputLock(true);
        SeqSfx(m_SFX.stoneCracks, true, true);
        if (anim != nullptr) {
            SeqAnim(*anim, "Geode0_Crack0", true);
            SeqAnim(*anim, "Geode0_Crack1", true);
            SeqAnim(*anim, "Geode0_Break0", true);
        }
        // A cracked rock is marked both carried and cracked at once, before its animations play;
        // rock 0, for example, sets bits 6 and 23.
        Bits().Set(ObjectBit(kRock0Carried, static_cast<int>(k)) | ObjectBit(kRock0Cracked, static_cast<int>(k)));
        if (anim != nullptr)
            SeqWaitAnim(*anim);
        // Disabling is wrapped in a FunctionSeqItem, so the rock leaves the scene only after the
        // wait for its break animation.
        GetGlobalSeq().AppendItem(new hvfw::FunctionSeqItem(
            boost::bind(&AdventureQuest::DisableAgentFromScene, static_cast<AdventureQuest*>(this), name), 0));
        SeqAddItemToInventoryWithoutGotIt("Rock", kWishItems, k);
        SeqTamsraVO(m_VOs.rockCracked, nullptr, true);
        PopInputLock();
    } else if (IsGeode(name)) {
        unsigned int const k = WhichGeode(name);
        // A taken geode is ignored; geode 2, for example, checks kGeode2Taken, bit 4.
        if (Bits().Has(ObjectBit(kGeode0Taken, static_cast<int>(k))))
            return;
        PushInputLock(true);
        SeqSfx(m_SFX.stoneCracks, true, true);
        if (anim != nullptr) {
            SeqAnim(*anim, "Geode0_Crack0", true);
            SeqAnim(*anim, "Geode0_Crack1", true);
            SeqAnim(*anim, "Geode0_Break1", true);
        }
        Bits().Set(ObjectBit(kGeode0Taken, static_cast<int>(k)));
        if (anim != nullptr)
            SeqWaitAnim(*anim);
        SeqDisableAgentFromScene(name);
        SeqAddItemToInventoryWithoutGotIt("Geode", kWishItems, k);
        SeqTamsraVO(m_VOs.geodeCracked, nullptr, true);
        PopInputLock();
    }
}

void TheWitchesWishesQuest::OnMultiTapFail(AdventureCharacter& character, int)
{
    // The hint stays available, once the kit is given, until all three geodes are taken, even past
    // the first wish.
    if (Bits().Has(kAllGeodes) || !Bits().Has(kKitGiven))
        return;
    uint32_t const name = character.GetName();
    // Any geode answers, but a rock answers only while uncracked; no hint is queued while a
    // sequencer is busy.
    bool const answers =
        IsGeode(name) || (IsRock(name) && !Bits().Has(ObjectBit(kRock0Cracked, static_cast<int>(WhichRock(name)))));
    if (answers && !IsAnySequencerBusy())
        SeqNarratorVO(m_VOs.hintCrackStones, true);
}

void TheWitchesWishesQuest::OnInteractableRubbed(AdventureCharacter& character)
{
    // Bushes shake only between the first and second wish, and only while no sequencer is busy.
    if (!Bits().Has(kFirstWish) || Bits().Has(kSecondWish) || IsAnySequencerBusy())
        return;
    uint32_t const name = character.GetName();
    hv::TileAnimation* anim = character.GetTileAnimation();
    // Blue is tested first, so a name is handled as red only when it is not a blue bush.
    bool const blue = IsPartOfSet(name, "BlueBerries");
    bool const red = !blue && IsPartOfSet(name, "RedBerries");
    if (!blue && !red)
        return;
    int const k = static_cast<int>(WhichInSet(name, blue ? "BlueBerries" : "RedBerries"));
    // WhichInSet can answer 3 for a fourth name of the set, or 4 for a foreign one; neither names
    // a bush, so both stop here.
    if (k >= kBushes)
        return;
    // Only a full bush shakes; a shaken or picked one is left alone.
    if ((blue ? GetBlueBerryState(k) : GetRedBerryState(k)) != BerryState::eOnBush)
        return;
    PushInputLock(true);
    SeqSfx(m_SFX.bushRustling, true, true);
    if (anim != nullptr)
        SeqAnim(*anim, blue ? "Bush1_Shake" : "Bush0_Shake", true);
    // The state turns shaken before the queued animation and delay play, so a later tap can pick
    // the berries once the sequencer is free.
    if (blue)
        SetBlueBerryState(k, BerryState::eShaken);
    else
        SetRedBerryState(k, BerryState::eShaken);
    SeqDelay(1500);
    SeqTamsraVO(blue ? m_VOs.blueBushShaken : m_VOs.redBushShaken, nullptr, true);
    PopInputLock();
}

void TheWitchesWishesQuest::OnInteractableRubFail(AdventureCharacter& character)
{
    // Same window as the rub: between the first and second wish, with no sequencer busy.
    if (!Bits().Has(kFirstWish) || Bits().Has(kSecondWish) || IsAnySequencerBusy())
        return;
    uint32_t const name = character.GetName();
    bool full = false;
    if (IsPartOfSet(name, "RedBerries"))
        full = GetRedBerryState(static_cast<int>(WhichInSet(name, "RedBerries"))) == BerryState::eOnBush;
    else if (IsPartOfSet(name, "BlueBerries"))
        full = GetBlueBerryState(static_cast<int>(WhichInSet(name, "BlueBerries"))) == BerryState::eOnBush;
    // The hint is only for a full bush; a foreign name or an emptied bush stays silent.
    if (full)
        SeqNarratorVO(m_VOs.bushRubFailed, true);
}

} // namespace game
