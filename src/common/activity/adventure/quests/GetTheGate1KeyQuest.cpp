/*
 * Runs the first-gate quest. Five rocks go onto a scale (the agent "KeyGadget"), which raises the
 * grate; the key is then taken and used on Gate1. Bits record each rock taken and each rock on the
 * scale, plus the pillar, alcove, chair, key and gate steps. OnItemAddedToInventory sets the
 * "taken" bits, and OnStart rebuilds the satchel from them. A rock dropped on the scale sends the
 * heroine walking with a per-rock hash, which OnReachedCharacter matches to set the on-scale bit
 * and play the step for the new count. m_markers follows the pillar animation in area 1 and the
 * alcove animation in area 5, playing its markers from the animation callback. The quest owns the
 * bouncing-arrow animation, created in OnStart and removed by DropArrow.
 */
#include "src/common/activity/adventure/quests/GetTheGate1KeyQuest.h"

#include <boost/bind/bind.hpp>

#include "engine/animation/AnimationEngine.h"
#include "engine/animation/TileAnimation.h"
#include "engine/platform/Debug_pf.h"
#include "framework/sequencer/FunctionSeqItem.h"
#include "framework/world/Arena.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/adventure/AdventureQuestManager.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/AdventureWalker.h"
#include "src/common/activity/adventure/GoPickUpSeqItem.h"
#include "src/common/activity/adventure/TamsraVOs.h"
#include "src/common/activity/adventure/TargetShootingSeqItem.h"
#include "src/common/activity/adventure/Transition.h"
#include "src/common/activity/adventure/interactables/StepUpChair.h"
#include "src/common/activity/adventure/quests/Level4Quest.h"
#include "src/common/activity/adventure/quests/QuestIdioms.h"
#include "src/common/activity/adventure/satchel/AbstractAdventureInventory.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryItem.h"
#include "src/common/activity/shell/SoundCategory.h"

namespace game {

namespace {

// Walk id sent by the grate tap and matched on arrival at the grate to take the key.
constexpr uint32_t kG1PickingUpKey = hv::HashString("PickingUpGate1Key");
char const kG1Items[] = "InventoryItems";
// One name serves both to hold the arrow on its first frame and to play it.
char const kG1Arrow[] = "Arrow_Bounce_CA";

// Hashes the given name on each call and compares it with the character's name hash.
bool G1Is(AdventureCharacter const& c, char const* name)
{
    return c.GetName() == hv::HashString(name);
}

// The character of that name in the current area; an absent one skips the steps on it,
// reported once per lookup.
AdventureCharacter* G1InArea(AdventureScene* scene, char const* name)
{
    // An agent that exists but is not an AdventureCharacter fails the dynamic_cast and is reported
    // the same as an absent one.
    hvfw::Arena* arena = scene != nullptr ? scene->GetCurrentArena() : nullptr;
    AdventureCharacter* found =
        arena != nullptr ? dynamic_cast<AdventureCharacter*>(arena->GetAgentByName(hv::HashString(name))) : nullptr;
    if (found == nullptr)
        hv::AutomationPrintf("GetTheGate1KeyQuest: no \"%s\" here; its steps are skipped\n", name);
    return found;
}

} // namespace

// m_markers receives the two sound names it plays from animation markers.
GetTheGate1KeyQuest::GetTheGate1KeyQuest(uint32_t id, AdventureQuestManager* manager)
    : AdventureQuest(0, id, manager),
      m_bPillarHintGiven(false),
      m_bAlcoveTried(false),
      m_pArrowAnim(nullptr),
      m_pArrowEngine(nullptr),
      m_markers({"SFX_PillarRumbleLoop", "SFX_RockClatters"})
{
}

GetTheGate1KeyQuest::~GetTheGate1KeyQuest()
{
    // Detaches the listener first, then frees the arrow.
    DestroyListener();
    DropArrow();
}

void GetTheGate1KeyQuest::DropArrow()
{
    // Out of its engine first: the engine outlives the quest and would draw a freed arrow.
    if (m_pArrowAnim != nullptr && m_pArrowEngine != nullptr)
        m_pArrowEngine->RemoveAnimation(m_pArrowAnim);
    // Both pointers are reset, so a second call (OnStart followed later by the destructor) removes
    // and deletes nothing.
    delete m_pArrowAnim;
    m_pArrowAnim = nullptr;
    m_pArrowEngine = nullptr;
}

GetTheGate1KeyQuest::Bit GetTheGate1KeyQuest::RockTakenBit(int k)
{
    // k outside 1..5 yields Bit::None().
    static Bit const kTaken[] = {kRock1Taken, kRock2Taken, kRock3Taken, kRock4Taken, kRock5Taken};
    return k >= 1 && k <= 5 ? kTaken[k - 1] : Bit::None();
}

GetTheGate1KeyQuest::Bit GetTheGate1KeyQuest::RockOnScaleBit(int k)
{
    // Assumes the on-scale bits are consecutive from kRock1OnScale: k = 3 shifts that mask left by
    // 2. k outside 1..5 yields Bit::None().
    return k >= 1 && k <= 5 ? Bit::FromMask(kRock1OnScale.Mask() << (k - 1)) : Bit::None();
}

unsigned long GetTheGate1KeyQuest::RockNumber(std::string const& name)
{
    // Returns 1..5 for the matching numbered rock name and 0 for any other item, so callers can
    // treat the result as a truth value.
    for (int k = 1; k <= 5; ++k)
        if (name == NumberedName("Rock", k))
            return static_cast<unsigned long>(k);
    return 0;
}

unsigned long GetTheGate1KeyQuest::IsARock(AdventureInventoryItem& item)
{
    return RockNumber(item.GetName());
}

// Counts the on-scale bits for rocks 1 to 5, giving 0 to 5; RockOnScaleBit(5) is the fifth,
// whatever order the rocks went on.
int GetTheGate1KeyQuest::PlacedCount() const
{
    int n = 0;
    for (int k = 1; k <= 5; ++k)
        n += Bits().Has(RockOnScaleBit(k)) ? 1 : 0;
    return n;
}

void GetTheGate1KeyQuest::OnStart(bool fresh)
{
    // The intro is queued only on a fresh start, before the base start runs.
    if (fresh) {
        AdventureCharacter* mum = GetAgentFromScene<AdventureCharacter>(hv::HashString("MumBear"));
        PushInputLock(true);
        SeqTamsraVO(m_VOs.intro1, mum, true);
        SeqMumBearVO(m_SFX.mumWorry, true);
        SeqTamsraVO(m_VOs.intro2, mum, true);
        SeqMumBearVO(m_SFX.mumCareful, true);
        SeqHintTutorial();
        PopInputLock();
    }
    AdventureQuest::OnStart(fresh);

    // Drops any arrow left from an earlier start before building a new one, so no extra arrow
    // stays in the engine.
    DropArrow();
    AdventureScene* scene = GetScene();
    hv::TileAnimData* data = scene != nullptr ? scene->GetAnimDataMap().GetAnimData("Quest1_Zone4") : nullptr;
    if (data != nullptr) {
        m_pArrowAnim = new hv::TileAnimation(data);
        m_pArrowEngine = scene->GetWorldAnimationEngine();
        m_pArrowEngine->AddAnimation(m_pArrowAnim);
        m_pArrowAnim->SetVisible(false);
        m_pArrowAnim->SetAnchorHash(anim::kOrigin);
        m_pArrowAnim->Hold(hv::HashString(kG1Arrow), 0, m_pArrowAnim->GetHFlip(), m_pArrowAnim->GetVFlip());
    } else if (scene != nullptr) {
        hv::AutomationPrintf("GetTheGate1KeyQuest: no \"Quest1_Zone4\"; the arrow will not bounce\n");
    }

    // Re-adds every rock taken; the loop below then erases those already on the scale.
    if (Bits().Has(kRock1Taken))
        ManuallyAddItemToInventory("Rock1", kG1Items, -1);
    if (Bits().Has(kRock2Taken))
        ManuallyAddItemToInventory("Rock2", kG1Items, -1);
    if (Bits().Has(kRock3Taken))
        ManuallyAddItemToInventory("Rock3", kG1Items, -1);
    if (Bits().Has(kRock4Taken))
        ManuallyAddItemToInventory("Rock4", kG1Items, -1);
    // The chair returns only while taken, not yet placed and before rock 5 is taken.
    if (Bits().Has(kChairTaken) && !Bits().Has(kChairPlaced) && !Bits().Has(kRock5Taken))
        ManuallyAddItemToInventory("Chair", kG1Items, -1);
    if (Bits().Has(kRock5Taken))
        ManuallyAddItemToInventory("Rock5", kG1Items, -1);
    for (int k = 1; k <= 5; ++k)
        if (Bits().Has(RockOnScaleBit(k)))
            if (AbstractAdventureInventory* satchel = GetInventory())
                satchel->EraseItem(NumberedName("Rock", k));

    // The key was taken but not yet used, so it goes back and nothing else runs.
    if (Bits().Has(kKeyTaken) && !Bits().Has(kGateOpened)) {
        ManuallyAddItemToInventory("Gate1Key", kG1Items, -1);
        return;
    }
    if (!Bits().Has(kGateOpened))
        return;
    // The key was used but the quest never ended (the scene went first): the ending again.
    PushInputLock(true);
    // The gate bit is set before the ending is queued, so a start with it set replays the opening
    // animation, sound, end and next-quest start.
    PlayItemCA();
    if (AdventureCharacter* gate = dynamic_cast<AdventureCharacter*>(FindSceneAgent(hv::HashString("Gate1"), true))) {
        if (hv::TileAnimation* anim = gate->GetTileAnimation()) {
            anim->SetLoop(false);
            SeqAnim(*anim, "Gate01_CA", true);
        }
    }
    SeqSfx(m_SFX.gateSwingsOpen, false, true);
    SeqEndQuest(true, true);
    PopInputLock();
    SeqStartQuest(eQuestPlaceTheRegalia, true);
}

void GetTheGate1KeyQuest::OnUpdate(uint32_t dt)
{
    AdventureQuest::OnUpdate(dt);
    // Marker updates run after the base update on every frame.
    m_markers.Update();
}

void GetTheGate1KeyQuest::OnExit(bool completed, bool popup)
{
    AdventureQuest::OnExit(completed, popup);
}

void GetTheGate1KeyQuest::OnHeld(AdventureCharacter& character, hv::Vector2 const& point)
{
    AdventureQuest::OnHeld(character, point);
}

void GetTheGate1KeyQuest::DroppedItemOnFloor(AdventureInventoryItem& item, hv::Vector2 const& point)
{
    AdventureQuest::DroppedItemOnFloor(item, point);
}

// These four overrides are empty and do not call the base handlers.
void GetTheGate1KeyQuest::OnItemDropped(AdventureInventoryItem&, hv::Vector2, uint32_t) {}
void GetTheGate1KeyQuest::OnItemPickedUp(AdventureInventoryItem&, uint32_t) {}
void GetTheGate1KeyQuest::OnMultiTap(AdventureCharacter&) {}
void GetTheGate1KeyQuest::OnMultiTapFail(AdventureCharacter&, int) {}

void GetTheGate1KeyQuest::Save()
{
    AdventureQuest::Save();
}

void GetTheGate1KeyQuest::Load()
{
    AdventureQuest::Load();
}

void GetTheGate1KeyQuest::InitListener(hv::TileAnimation* anim)
{
    // Binds this quest's callback to the followed animation; each marker's type and value go
    // straight to m_markers.Play.
    m_markers.Follow(anim, boost::bind(&GetTheGate1KeyQuest::AnimationListenerCallback, this, boost::placeholders::_1,
                                      boost::placeholders::_2, boost::placeholders::_3));
}

void GetTheGate1KeyQuest::DestroyListener()
{
    m_markers.Release();
}

void GetTheGate1KeyQuest::AnimationListenerCallback(hv::TileAnimation*, uint32_t type, uint32_t value)
{
    m_markers.Play(type, value);
}

void GetTheGate1KeyQuest::OnTransitionToArena(int arena)
{
    // Area 1 follows the pillar and plays the first-visit line once; area 5 follows the alcove.
    // Any other area, or a missing agent, releases the listener.
    if (arena == 1) {
        AdventureCharacter* pillar = GetAgentFromScene<AdventureCharacter>(hv::HashString("Pillar"));
        if (pillar != nullptr)
            InitListener(pillar->GetTileAnimation());
        else
            DestroyListener();
        if (!Bits().Has(kAreaOneEntered)) {
            Bits().Set(kAreaOneEntered);
            SeqTamsraVO(m_VOs.firstAreaOne, nullptr, true);
        }
        return;
    }
    if (arena == 5) {
        if (AdventureCharacter* alcove = GetAgentFromScene<AdventureCharacter>(hv::HashString("Alcove")))
            InitListener(alcove->GetTileAnimation());
        else
            DestroyListener();
        return;
    }
    DestroyListener();
}

void GetTheGate1KeyQuest::OnTouch(AdventureCharacter& character, hv::Vector2 const& point, bool held)
{
    // Some branches need every sequencer idle, others only an empty global script.
    bool const idle = !IsAnySequencerBusy();
    bool const scriptEmpty = GetGlobalSeq().IsEmpty();
    AdventureQuestManager* manager = GetParent();

    if (G1Is(character, "MumBear")) {
        if (held || !scriptEmpty)
            return;
        PushInputLock(true);
        SeqTamsraVO(m_VOs.mumTapped, nullptr, true);
        SeqMumBearVO(TamsraVOs::GetRandomMumResponseVO(), true);
        PopInputLock();
    } else if (G1Is(character, "Grate")) {
        if (held || !idle)
            return;
        // Grate taps advance in steps. The first tap after the gate is seen notices the pillar. A
        // hint follows until rock 5 is on the scale. Then, with kAllOnScale set and no key, she
        // walks to the grate and OnReachedCharacter takes the key.
        if (!Bits().Has(kGateSeen)) {
            SeqTamsraVO(m_VOs.firstAreaOne, nullptr, true);
        } else if (!Bits().Has(kPillarNoticed)) {
            Bits().Set(kPillarNoticed);
            SeqTamsraVO(m_VOs.pillarNoticed, nullptr, true);
        } else if (!Bits().Has(RockOnScaleBit(5))) {
            SeqNarratorVO(m_VOs.rockHint, true);
        } else if (!Bits().Has(kKeyTaken) && Bits().Has(kAllOnScale)) {
            character.GoWalkTo(kG1PickingUpKey);
        }
    } else if (G1Is(character, "KeyGadget")) {
        if (held || !scriptEmpty)
            return;
        PushInputLock(true);
        if (!Bits().Has(kGateSeen)) {
            SeqTamsraVO(m_VOs.firstAreaOne, nullptr, true);
        } else if (!Bits().Has(kPillarNoticed)) {
            Bits().Set(kPillarNoticed);
            SeqTamsraVO(m_VOs.pillarNoticed, nullptr, true);
        } else if (PlacedCount() < 5) {
            SeqNarratorVO(m_VOs.rockHint, true);
        }
        PopInputLock();
    } else if (G1Is(character, "Gate1")) {
        if (held || !idle)
            return;
        std::string const* line = nullptr;
        bool narrator = true;
        // Only the first look at the gate is Tamsra's line; later lines are the narrator's. Once
        // the gate is open no line plays, and the base case is not marked handled.
        if (!Bits().Has(kGateSeen)) {
            Bits().Set(kGateSeen);
            line = &m_VOs.gateSeen;
            narrator = false;
        } else if (!Bits().Has(kKeyTaken)) {
            line = &m_VOs.gateLocked;
        } else if (!Bits().Has(kGateOpened)) {
            line = &m_VOs.hintUseKey;
        }
        if (line != nullptr) {
            PushInputLock(true);
            if (narrator)
                SeqNarratorVO(*line, true);
            else
                SeqTamsraVO(*line, nullptr, true);
            manager->SetHandledBaseCase(true);
            character.PlayTouchPositive();
            PopInputLock();
        }
    } else if (G1Is(character, "Pillar")) {
        if (!Bits().Has(kPillarNoticed)) {
            if (held || !idle)
                return;
            // Before the pillar is noticed, any idle tap gives the "not yet" line.
            SeqNotYetLine(*this);
        } else if (!m_bPillarHintGiven && !Bits().Has(kPillarRubbed) && !Bits().Has(kRock4Taken)) {
            if (held || !idle)
                return;
            // The one-time pillar hint is kept in a member rather than a bit.
            m_bPillarHintGiven = true;
            PushInputLock(true);
            SeqTamsraVO(m_VOs.pillarTapped, nullptr, true);
            PopInputLock();
        }
        // Otherwise only the default touch, held too, so a rub reaches the pillar.
    } else if (G1Is(character, "Alcove")) {
        if (!Bits().Has(kPillarNoticed)) {
            if (held || !idle)
                return;
            SeqNotYetLine(*this);
        } else if (!Bits().Has(kChairPlaced) && !Bits().Has(kNeverSet)) {
            if (held || !idle)
                return;
            PushInputLock(true);
            // The first try walks her to the alcove with a pickup, and later taps give a narrator
            // line. Both need the chair not yet placed and kNeverSet unset.
            if (!m_bAlcoveTried) {
                m_bAlcoveTried = true;
                if (AdventureWalker* heroine = GetTamsra())
                    GetGlobalSeq().AppendItem(new GoPickUpSeqItem(heroine, &character));
                SeqTamsraVO(m_VOs.alcoveTapped, nullptr, true);
            } else {
                SeqNarratorVO("KVNA0948b", true);
            }
            PopInputLock();
        } else if (Bits().Has(kChairPlaced) && !Bits().Has(kRock5Taken) && !Bits().Has(kNeverSet)) {
            if (StepUpChair* chair = GetAgentFromScene<StepUpChair>(hv::HashString("ChairSlot")))
                chair->GoStepOn();
        }
    } else if (StepUpChair* chair = dynamic_cast<StepUpChair*>(&character)) {
        if (Bits().Has(kChairPlaced) && !Bits().Has(kRock5Taken) && !Bits().Has(kNeverSet))
            chair->GoStepOn();
    } else if (dynamic_cast<Transition*>(&character) != nullptr && G1Is(character, "AltarRoomEntrance")) {
        // Marks the base case handled for the altar-room entrance before the base touch runs.
        manager->SetHandledBaseCase(true);
    }
    AdventureQuest::OnTouch(character, point, held);
}

void GetTheGate1KeyQuest::DroppedItemOnCharacter(AdventureInventoryItem& item, AdventureCharacter& character)
{
    AdventureScene* scene = GetScene();
    if (scene != nullptr && scene->IsTransitionUnderway())
        return;
    // A nonzero rock number picks the walk hash, e.g. rock 3 walks with
    // NumberedHash("DroppingRock", 3).
    unsigned long const rock = IsARock(item);
    if (rock > 0 && G1Is(character, "KeyGadget")) {
        // The rock stays in the satchel until she gets there.
        character.GoWalkTo(NumberedHash("DroppingRock", static_cast<int>(rock)));
        return;
    }
    if (item.GetName() == "Gate1Key" && G1Is(character, "Gate1")) {
        // Set before anything is queued, so if the scene goes before the end, OnStart replays the
        // ending.
        Bits().Set(kGateOpened);
        PushInputLock(true);
        PlayItemCA();
        if (AbstractAdventureInventory* satchel = GetInventory())
            satchel->EraseItem("Gate1Key");
        if (AdventureCharacter* gate = G1InArea(GetScene(), "Gate1")) {
            if (hv::TileAnimation* anim = gate->GetTileAnimation()) {
                anim->SetLoop(false);
                SeqAnim(*anim, "Gate01_CA", true);
            }
        }
        SeqSfx(m_SFX.gateSwingsOpen, false, true);
        SeqStartQuest(eQuestPlaceTheRegalia, true);
        PopInputLock();
        SeqEndQuest(true, true);
        return;
    }
    // The chair can go on either the alcove or the slot; placing it enables the ChairSlot agent.
    if (item.GetName() == "Chair" && (G1Is(character, "Alcove") || G1Is(character, "ChairSlot"))) {
        PlayItemCA();
        if (AbstractAdventureInventory* satchel = GetInventory())
            satchel->EraseItem("Chair");
        Bits().Set(kChairPlaced);
        EnableAgentFromScene(std::string("ChairSlot"), true);
    }
}

void GetTheGate1KeyQuest::OnReachedCharacter(AdventureCharacter& character, uint32_t id)
{
    if (G1Is(character, "ChairSlot") && !Bits().Has(kRock5Taken) && Bits().Has(kChairPlaced)) {
        if (IsAnySequencerBusy())
            return;
        PushInputLock(true);
        // Stepping on runs as a sequenced call so it follows any queued steps.
        if (StepUpChair* chair = dynamic_cast<StepUpChair*>(&character))
            SeqAgentCall(*chair, "the StepUpChair", [](StepUpChair& c) { c.GoStepOn(); });
        PopInputLock();
    } else if (G1Is(character, "KeyGadget")) {
        PushInputLock(true);
        // Only the rock whose walk hash equals id is marked on the scale and erased from the
        // satchel.
        for (int k = 1; k <= 5; ++k) {
            if (id != NumberedHash("DroppingRock", k))
                continue;
            Bits().Set(RockOnScaleBit(k));
            PlayItemCA();
            if (AbstractAdventureInventory* satchel = GetInventory())
                satchel->EraseItem(NumberedName("Rock", k));
        }
        int const n = PlacedCount();
        SeqSfx(m_SFX.rockClang, true, true);
        AdventureCharacter* scale = G1InArea(GetScene(), "KeyGadget");
        AdventureCharacter* grate = G1InArea(GetScene(), "Grate");
        hv::TileAnimation* scaleAnim = scale != nullptr ? scale->GetTileAnimation() : nullptr;
        hv::TileAnimation* grateAnim = grate != nullptr ? grate->GetTileAnimation() : nullptr;
        // Looping is turned off so the queued scale and grate animations play once.
        if (scaleAnim != nullptr)
            scaleAnim->SetLoop(false);
        if (grateAnim != nullptr)
            grateAnim->SetLoop(false);
        struct Step {
            char const* anim;
            std::string const* sound;
            std::string const* line;
        };
        // Indexed by the new count less one. E.g. a third rock (n = 3) plays "Scale_3Rocks_CA",
        // the short grind and the three-rock line. At n = 5 the grate animation follows and the
        // scale stops highlighting.
        Step const steps[] = {{"Scale_1_Rocks_CA", nullptr, &m_VOs.oneRock},
                              {"Scale_2_Rocks_CA", nullptr, &m_VOs.twoRocks},
                              {"Scale_3Rocks_CA", &m_SFX.shortGrind, &m_VOs.threeRocks},
                              {"Scale_4Rocks_CA", &m_SFX.longGrind, &m_VOs.fourRocks},
                              {"Scale_5Rocks_CA", &m_SFX.grateRises, &m_VOs.fiveRocks}};
        if (n >= 1 && n <= 5) {
            Step const& s = steps[n - 1];
            if (scaleAnim != nullptr)
                SeqAnim(*scaleAnim, s.anim, false);
            if (s.sound != nullptr)
                SeqSfx(*s.sound, true, true);
            if (n == 5 && grateAnim != nullptr)
                SeqAnim(*grateAnim, "Grate_CA", false);
            SeqTamsraVO(*s.line, nullptr, true);
            if (n == 5 && scale != nullptr)
                scale->DisableHighlighting();
        }
        PopInputLock();
    } else if (G1Is(character, "Grate") && id == kG1PickingUpKey) {
        // The key bit is set on arrival, before the pickup, the grate animation and the satchel
        // add are played.
        Bits().Set(kKeyTaken);
        if (AdventureWalker* heroine = GetTamsra())
            GetGlobalSeq().AppendItem(new GoPickUpSeqItem(heroine, &character));
        if (AdventureCharacter* grate = G1InArea(GetScene(), "Grate"))
            if (hv::TileAnimation* anim = grate->GetTileAnimation())
                SeqAnim(*anim, "Grate_Open_KeyGone", false);
        SeqAddItemToInventory("Gate1Key", kG1Items, 0);
        character.DisableHighlighting();
    }
    AdventureQuest::OnReachedCharacter(character, id);
}

void GetTheGate1KeyQuest::OnItemAddedToInventory(AdventureInventoryItem& item, unsigned short slot, uint32_t word)
{
    // Sets the taken bits from the item name, e.g. adding "Rock2" sets kRock2Taken.
    AdventureQuest::OnItemAddedToInventory(item, slot, word);
    std::string const name = item.GetName();
    if (name == "Gate1Key")
        Bits().Set(kKeyTaken);
    if (unsigned long const k = RockNumber(name))
        Bits().Set(RockTakenBit(static_cast<int>(k)));
    if (name == "Chair")
        Bits().Set(kChairTaken);
}

void GetTheGate1KeyQuest::OnInteractableRubbed(AdventureCharacter& pillar)
{
    // Acts only on the first rub of a noticed pillar, and only while the global script is empty.
    if (!G1Is(pillar, "Pillar") || !Bits().Has(kPillarNoticed) || Bits().Has(kPillarRubbed) ||
        !GetGlobalSeq().IsEmpty())
        return;
    PushInputLock(true);
    Bits().Set(kPillarRubbed);
    hv::TileAnimation* anim = pillar.GetTileAnimation();
    if (anim != nullptr) {
        anim->SetLoop(false);
        SeqAnim(*anim, "Rock_Fall_Pillar_CA", false);
        SeqAnim(*anim, "Rock_Fall_Pillar_Idle2", false);
        // The rock position is read now, from the current frame, when the steps are queued, not
        // after the fall animation has played.
        hv::Vector3 const p = anim->GetPoint(hv::HashString("RockPt"), anim->GetCurrentFrame(),
                                             anim->GetCurrentSequenceHash());
        SeqCreateItem(kG1Items, "Rock4", hv::Vector2(p.x, p.y), 0);
        SeqAnim(*anim, "Rock_Fall_Pillar_Idle3", false);
    } else {
        // Without a pillar animation, Rock4 appears at the pillar's own position.
        hv::Vector3 const p = pillar.GetPosition();
        SeqCreateItem(kG1Items, "Rock4", hv::Vector2(p.x, p.y), 0);
    }
    pillar.DisableHighlighting();
    PopInputLock();
}

void GetTheGate1KeyQuest::OnInteractableRubFail(AdventureCharacter& pillar)
{
    if (IsAnySequencerBusy() || !G1Is(pillar, "Pillar") || !Bits().Has(kPillarNoticed))
        return;
    PushInputLock(false);
    AdventureWalker* heroine = GetTamsra();
    hv::Vector2 stand;
    std::string pose;
    // The arrow is shown only when a shooting pose and stand point are found for the pillar;
    // otherwise nothing is queued.
    if (heroine != nullptr && heroine->CheckSelectShootingAnim(pillar, "TamsraShoot", stand, pose)) {
        GetGlobalSeq().AppendItem(
            new TargetShootingSeqItem(pillar, stand, "TamsraShoot", pose, *heroine, m_SFX.arrowStone, 0));
        hv::TileAnimation* pillarAnim = pillar.GetTileAnimation();
        if (m_pArrowAnim != nullptr && pillarAnim != nullptr) {
            hv::Vector3 const target = pillarAnim->GetPoint(hv::HashString("Target"), pillarAnim->GetCurrentFrame(),
                                                            pillarAnim->GetCurrentSequenceHash());
            // The arrow is placed at the pillar's "Target" point, held on frame 0, then shown,
            // played and hidden in sequence.
            m_pArrowAnim->SetPosition(hv::Vector2(target.x, target.y));
            m_pArrowAnim->Hold(hv::HashString(kG1Arrow), 0, false, false);
            SeqVisible(*m_pArrowAnim, true);
            SeqAnim(*m_pArrowAnim, kG1Arrow, false);
            SeqVisible(*m_pArrowAnim, false);
        }
        SeqTamsraVO(m_VOs.arrowBounced, nullptr, true);
        SeqNarratorVO(m_VOs.arrowBouncedNarrator, true);
    }
    PopInputLock();
}

void GetTheGate1KeyQuest::OnTamsraChairReach(StepUpChair& chair)
{
    PushInputLock(true);
    // Rock 5 is added at once rather than queued, and the alcove animation plays directly.
    Bits().Set(kRock5Taken);
    ManuallyAddItemToInventory("Rock5", kG1Items, -1);
    if (AdventureCharacter* alcove = G1InArea(GetScene(), "Alcove")) {
        if (hv::TileAnimation* anim = alcove->GetTileAnimation()) {
            anim->SetLoop(false);
            anim->Play(hv::HashString("AlcoveRockGone"), 0);
        }
        alcove->DisableHighlighting();
    }
    chair.DisableHighlighting();
    PopInputLock();
}

void GetTheGate1KeyQuest::OnPressedHintButton()
{
    // Counts rocks taken and rocks placed. E.g. four taken with rock 5 still in the alcove gives
    // the alcove line; all five taken and placed gives a key line that depends on kKeyTaken.
    int collected = 0;
    for (int k = 1; k <= 5; ++k)
        collected += Bits().Has(RockTakenBit(k)) ? 1 : 0;
    int const placed = PlacedCount();
    std::string line;
    if (!Bits().Has(kGateSeen))
        line = m_VOs.hintGateUnseen;
    else if (!Bits().Has(kPillarNoticed))
        line = m_VOs.gateLocked;
    else if (placed == 5 && collected == 5)
        line = Bits().Has(kKeyTaken) ? m_VOs.hintUseKey : m_VOs.hintTakeKey;
    else if (collected == 4 && !Bits().Has(kRock5Taken))
        line = "KVNA0948b";
    else
        line = m_VOs.rockHint;
    SeqNarratorVO(line, true);
}

} // namespace game
