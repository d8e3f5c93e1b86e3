// Zone 1's last story quest: getting rid of the guards (its state, start, rooms and helpers).
#include "src/common/activity/adventure/quests/GetRidOfTheGuardsQuest.h"

#include "src/common/activity/adventure/quests/GetRidOfTheGuardsQuestNames.h"
#include "src/common/activity/adventure/quests/QuestIdioms.h"
#include "src/common/activity/shell/Current.h"

namespace game {

// Each field holds the name of one sound clip; the quest looks these clips up by name.
GetRidOfTheGuardsSfx::GetRidOfTheGuardsSfx()
    : StirringLoop("SFX_StirringLoop"), GuardsRun("SFX_GuardsRun"), MumAgrees("SFX_MumAgrees"),
      MumReluctant("SFX_MumReluctant"), GuardsEatLoop("SFX_GuardsEatLoop")
{
}

GetRidOfTheGuardsSfx::~GetRidOfTheGuardsSfx() {}

// The base receives 24 and the id narrowed to 32 bits. m_GuardsEatingLoop is built from
// m_Sfx.GuardsEatLoop, which works because m_Sfx is declared, and so initialised, before
// m_GuardsEatingLoop. The triplets' step counter starts at 1 and the empty-barrel count at 0.
GetRidOfTheGuardsQuest::GetRidOfTheGuardsQuest(unsigned long id, AdventureQuestManager* manager)
    : AdventureQuest(24, static_cast<uint32_t>(id), manager), m_uTripletsStep(1), m_uEmptyBarrels(0),
      m_bTripletsWalking(false), m_GuardsEatingLoop(m_Sfx.GuardsEatLoop, true), m_bBackGateContact(false),
      m_bBackGateContactBefore(false)
{
    m_GuardsEatingLoop.SetLoop(true);
}

GetRidOfTheGuardsQuest::~GetRidOfTheGuardsQuest()
{
    // Stops the looping eating sound before the quest object is destroyed.
    m_GuardsEatingLoop.Stop();
}

void GetRidOfTheGuardsQuest::OnPause()
{
    // Pauses only a loop that is playing and resumes only a paused one. A loop that was stopped on
    // leaving area 6 therefore stays silent after a resume.
    if (m_GuardsEatingLoop.IsPlaying())
        m_GuardsEatingLoop.Pause();
}

void GetRidOfTheGuardsQuest::OnResume()
{
    if (m_GuardsEatingLoop.IsPaused())
        m_GuardsEatingLoop.Resume();
}

void GetRidOfTheGuardsQuest::OnStart(bool fresh)
{
    AdventureQuest::OnStart(fresh);
    // The opening runs once per save. The bit is set at once, while the queued script has not yet
    // played. Inside one input lock, the script queues the guard's turns, the heroine's line and
    // four narrator lines. It then waits on a polling item until the guard can be handed back.
    if (!Bits().Has(eGuardsQuestBegun)) {
        PushInputLock(true);
        SeqFunction(boost::bind(&GetRidOfTheGuardsQuest::DoAllSortsOfGuardHacks, this));
        Bits().Set(eGuardsQuestBegun);
        SeqTamsraVO(m_VOs.openingHeroine, nullptr, true);
        SeqNarratorVO(m_VOs.openingNarrator1, true);
        SeqNarratorVO(m_VOs.openingNarrator2, true);
        SeqNarratorVO(m_VOs.openingNarrator3, true);
        SeqNarratorVO(m_VOs.openingNarrator4, true);
        GetGlobalSeq().AppendItem(new hvfw::CheckBoolFunctionSeqItem(
            boost::bind(&GetRidOfTheGuardsQuest::DoAllSortsOfGuardHacksVersion2, this), 0));
        PopInputLock();
        // On a fresh opening every one of the kBarrels barrel flags is cleared, so all barrels
        // read as unbroken.
        if (GameSaveData* save = Current::SaveData())
            for (uint32_t i = 0; i < GameSaveData::kBarrels; ++i)
                save->Set(GameSaveData::kGuardsBarrelBroken, i, 0);
    }
    // The satchel is not saved: what she still holds comes back.
    if (!Bits().Has(eCauldronFull)) {
        // For example, garlic taken but not yet dropped in the cauldron is put back in the
        // satchel. Once the cauldron is full, all three ingredients are in it, so this block is
        // skipped.
        if (Bits().Has(eGarlicTaken) && !Bits().Has(eGarlicInCauldron))
            ManuallyAddItemToInventory("Garlic", "InventoryItems", -1);
        if (Bits().Has(eMeatTaken) && !Bits().Has(eMeatInCauldron))
            ManuallyAddItemToInventory("Meat", "InventoryItems", -1);
        if (Bits().Has(eCarrotTaken) && !Bits().Has(eCarrotInCauldron))
            ManuallyAddItemToInventory("Carrot", "InventoryItems", -1);
    }
    // The cooked stew comes back the same way until it is on the table.
    if (Bits().Has(eStewCooked) && !Bits().Has(eStewOnTable))
        ManuallyAddItemToInventory("Stew", "InventoryItems", -1);
}

// Takes manual control of the tall guard and queues four turns. It does nothing when the guard is
// absent.
void GetRidOfTheGuardsQuest::DoAllSortsOfGuardHacks()
{
    SneakPastEnemy* guard = GetAgentFromScene<SneakPastEnemy>(kGqGuardTall);
    if (guard == nullptr)
        return;
    guard->SetManualControl(true);
    guard->SeqSwitchDirection("Left");
    guard->SeqSwitchDirection("Up");
    guard->SeqSwitchDirection("Right");
    guard->SeqSwitchDirection("Down");
}

// Polled by the opening's CheckBool item. Returning false holds the sequence while the guard is
// still busy with its queued turns. Returning true hands control back and lets the guard face
// again.
bool GetRidOfTheGuardsQuest::DoAllSortsOfGuardHacksVersion2()
{
    SneakPastEnemy* guard = GetAgentFromScene<SneakPastEnemy>(kGqGuardTall);
    if (guard == nullptr) {
        // Nothing to wait for: the opening goes on.
        hv::AutomationPrintf("GetRidOfTheGuardsQuest: no \"GuardTall\" to hand back its control\n");
        return true;
    }
    if (!guard->IsNotBusy())
        return false;
    guard->SeqManualControl(false);
    guard->SeqGuardStartFacing(true);
    return true;
}

// Order per frame: the triplets step, then the quest's own sequencer, then the base update. Last,
// the contact flags shift. The previous frame's contact is kept and the current one is cleared, so
// a back-gate contact must be reported again every frame to stay true.
void GetRidOfTheGuardsQuest::OnUpdate(uint32_t dt)
{
    MoveTriplets(dt);
    m_OwnSequencer.Update(dt);
    AdventureQuest::OnUpdate(dt);
    m_bBackGateContactBefore = m_bBackGateContact;
    m_bBackGateContact = false;
}

// Moves the triplets by a fixed 16.16 rate per millisecond while m_bTripletsWalking is set. For dt
// = 16, x gains 655*16 = 10480 raw (about 0.16 px) and y loses 328*16 = 5248 raw. The product is
// formed in 64 bits and then narrowed to 32.
void GetRidOfTheGuardsQuest::MoveTriplets(uint32_t dt)
{
    if (!m_bTripletsWalking)
        return;
    AdventureInteractable* triplets = GetAgentFromScene<AdventureInteractable>(kGqTriplets);
    if (triplets == nullptr)
        return;
    hv::Vector3 p = static_cast<hv::Entity const*>(triplets)->GetPosition();
    p.x = hv::Fixed::FromRaw(p.x.GetRaw() + static_cast<int32_t>(kTripletsDxRaw * static_cast<int64_t>(dt)));
    p.y = hv::Fixed::FromRaw(p.y.GetRaw() + static_cast<int32_t>(kTripletsDyRaw * static_cast<int64_t>(dt)));
    triplets->SetPosition(p);
}

// Loops the walk animation, sets the flag that MoveTriplets reads and writes 1 to the save's level
// request. It then leaves for the path-building minigame. The walk flag is cleared again on the
// next area change.
void GetRidOfTheGuardsQuest::SeqTriplets()
{
    if (AdventureInteractable* triplets = GetAgentFromScene<AdventureInteractable>(kGqTriplets)) {
        if (hv::TileAnimation* anim = triplets->GetTileAnimation()) {
            anim->SetLoop(true);
            anim->Play(kGqWalk, 0);
        }
    }
    m_bTripletsWalking = true;
    if (GameSaveData* save = Current::SaveData())
        save->Set(GameSaveData::kA3LevelRequest, 1);
    if (AdventureScene* scene = GetScene())
        scene->TransitionToMiniGame(kGqTriplets, eMiniGamePathBuilding, kNoDiagramObject, 0);
}

void GetRidOfTheGuardsQuest::OnExit(bool completed, bool popup) { AdventureQuest::OnExit(completed, popup); }
void GetRidOfTheGuardsQuest::OnHeld(AdventureCharacter& c, hv::Vector2 const& p) { AdventureQuest::OnHeld(c, p); }
// Releases are ignored by this quest.
void GetRidOfTheGuardsQuest::OnRelease(AdventureCharacter&, hv::Vector2 const&) {}
void GetRidOfTheGuardsQuest::OnItemDropped(AdventureInventoryItem& item, hv::Vector2 at, uint32_t word)
{
    AdventureQuest::OnItemDropped(item, at, word);
}
void GetRidOfTheGuardsQuest::OnItemPickedUp(AdventureInventoryItem& item, uint32_t word)
{
    AdventureQuest::OnItemPickedUp(item, word);
}
void GetRidOfTheGuardsQuest::Save() { AdventureQuest::Save(); }
void GetRidOfTheGuardsQuest::Load() { AdventureQuest::Load(); }

// --- areas -----------------------------------------------------------------------

void GetRidOfTheGuardsQuest::OnTransitionToArena(int arena)
{
    // Any area change stops the triplets' walk.
    m_bTripletsWalking = false;
    // In area 6 the eating loop plays only once the bell has been rung. Every other area stops it.
    if (arena == 6) {
        if (Bits().Has(eDinnerBellRung))
            StartLoopingStreamingSound(&m_GuardsEatingLoop);
        else
            StopLoopingStreamingSound(&m_GuardsEatingLoop);
        // The area-6 line plays on the first entry only.
        if (!Bits().Has(eArea6Entered)) {
            Bits().Set(eArea6Entered);
            SeqTamsraVO(m_VOs.area6Entered, nullptr, true);
        }
    } else {
        StopLoopingStreamingSound(&m_GuardsEatingLoop);
    }
    // Area set-up runs before the base transition.
    if (arena == 7)
        SetUpArea7();
    else if (arena == 8)
        SetUpArea8();
    AdventureQuest::OnTransitionToArena(arena);
}

// After the stew is cooked, the recipe can no longer be used or highlighted. The triplets stay
// shown until their path is done. A full cauldron gets its steam held, and it has a rub sound only
// until the stew is cooked. A missing cauldron ends the set-up early, but the cauldron is its last
// step.
void GetRidOfTheGuardsQuest::SetUpArea7()
{
    if (Bits().Has(eStewCooked)) {
        if (AdventureCharacter* recipe = GetAgentFromScene<AdventureCharacter>(kGqRecipe)) {
            recipe->DisableInteraction();
            recipe->DisableHighlighting();
        }
    }
    EnableAgentFromScene(kGqTriplets, !Bits().Has(eTripletsPathDone));
    if (Bits().Has(eCauldronFull)) {
        AdventureCharacter* cauldron = GetAgentFromScene<AdventureCharacter>(kGqCauldron);
        if (cauldron == nullptr) {
            hv::AutomationPrintf("GetRidOfTheGuardsQuest: no \"Cauldron\" to set up\n");
            return;
        }
        if (!Bits().Has(eStewCooked))
            cauldron->EnableRubSound();
        hv::TileAnimation* anim = cauldron->GetTileAnimation();
        if (anim != nullptr && anim->HasSequence(kGqCauldronSteam))
            anim->Hold(kGqCauldronSteam, -1, false, false);
    }
}

// The store-room line plays on the first entry only. The pantry opens only when it is both open
// and the prediction is done, and its meat shows until it is taken. Otherwise the pantry is closed
// and the meat hidden.
void GetRidOfTheGuardsQuest::SetUpArea8()
{
    if (!Bits().Has(eStoreRoomEntered)) {
        Bits().Set(eStoreRoomEntered);
        SeqTamsraVO("KVHRVS0081", GetAgentFromScene<AdventureCharacter>(kGqTriplets), true);
    }
    if (MeatPantry* pantry = GetAgentFromScene<MeatPantry>(kGqMeatPant)) {
        if (Bits().Has(ePantryOpen) && Bits().Has(eMousePredictionDone)) {
            pantry->snapOpen();
            pantry->snapMeatVisible(!Bits().Has(eMeatTaken));
        } else {
            pantry->snapMeatVisible(false);
            pantry->snapClosed();
        }
    } else {
        hv::AutomationPrintf("GetRidOfTheGuardsQuest: no pantry \"MeatPant\" to set up\n");
    }
    if (AdventureCharacter* shelf = GetAgentFromScene<AdventureCharacter>(kGqShelvedGarlic)) {
        hv::TileAnimation* anim = shelf->GetTileAnimation();
        if (Bits().Has(eGarlicTaken)) {
            if (anim != nullptr)
                anim->Play(kGqNoGarlic, 0);
            shelf->DisableHighlighting();
        } else if (Bits().Has(eGarlicShotDown)) {
            shelf->DisableHighlighting();
            AdventureScene* scene = GetScene();
            if (anim != nullptr && scene != nullptr) {
                hv::Vector3 const reposition = anim->GetPoint(kGqReposition, -1, hv::TileAnimation::CurrentSequence);
                hv::Vector3 const origin = anim->GetPoint(anim::kOrigin, -1, hv::TileAnimation::CurrentSequence);
                anim->Play(kGqNoGarlic, 0);
                hv::Vector3 const at = static_cast<hv::Entity const*>(shelf)->GetPosition();
                hv::Vector2 const where(at.x + (reposition.x - origin.x), at.y + (reposition.y - origin.y));
                scene->GetWorldItemManager().CreateFreeFloatingItem(
                    scene->GetAnimDataMap().GetAnimData("InventoryItems"), "Garlic", where, 0);
            }
        }
    } else {
        hv::AutomationPrintf("GetRidOfTheGuardsQuest: no \"ShelvedGarlic\" to set up\n");
    }
    SetUpBarrels();
}

// Barrels from the global arena and the current arena are gathered into one list. With no save,
// the rune mask is 0 and every barrel reads unbroken.
void GetRidOfTheGuardsQuest::SetUpBarrels()
{
    AdventureScene* scene = GetScene();
    if (scene == nullptr)
        return;
    std::vector<Barrel*> barrels;
    if (hvfw::Arena* global = scene->GetGlobalArena())
        global->GetAgentsByType<Barrel>(barrels);
    if (hvfw::Arena* current = scene->GetCurrentArena())
        current->GetAgentsByType<Barrel>(barrels);
    GameSaveData* save = Current::SaveData();
    uint32_t const runeMask = save != nullptr ? static_cast<uint32_t>(save->Get(GameSaveData::kRuneStones, 0)) : 0;
    for (Barrel* barrel : barrels) {
        uint32_t const i = barrel->GetIndex();
        // Outside the bytes a barrel reads as whole.
        bool broken = false;
        if (GuardsBarrelByte(i, "set-up") && save != nullptr)
            broken = save->IsSet(GameSaveData::kGuardsBarrelBroken, i);
        // A broken barrel hides its own agent, "b" followed by its index.
        EnableAgentFromScene(NumberedHash("b", static_cast<int>(i)), !broken);
        uint32_t const target = barrel->GetTarget();
        // The carrot shows only from a broken barrel and only until it is taken. The mouse target
        // shows whenever its barrel is broken. Targets that match none of these cases are left as
        // they are.
        if (target == kGqCarrot) {
            EnableAgentFromScene(target, broken && !Bits().Has(eCarrotTaken));
        } else if (target == kGqMousePTT) {
            EnableAgentFromScene(target, broken);
        } else {
            for (uint32_t const stone : kGqRsBarrel) {
                if (target != stone)
                    continue;
                bool shown = false;
                if (broken) {
                    hv::Character* rune = GetAgentFromScene<hv::Character>(target);
                    uint32_t const index = rune != nullptr ? rune->GetIndex() : 0;
                    // A rune shows only when its bit is clear in the mask. Indices of 20 and above
                    // count as found, which keeps the shift inside 32 bits. A missing rune checks
                    // bit 0. Example: index 3 with mask 0b1000 is found, so it is hidden.
                    bool const found = index >= 20 || (runeMask & (1u << index)) != 0;
                    shown = !found;
                }
                EnableAgentFromScene(target, shown);
            }
        }
    }
}

// --- helpers ---------------------------------------------------------------------

bool GetRidOfTheGuardsQuest::HasAllIngredients() const
{
    return Bits().Has(eAllIngredientsTaken);
}

// The missing ingredients are listed in the order meat, carrot, garlic. With two or more, the
// connecting line goes before the last one. Carrot and garlic missing gives carrot, connector,
// garlic. With nothing missing, only the lead and end lines play.
void GetRidOfTheGuardsQuest::SequenceRemainingIngredients()
{
    PushInputLock(true);
    // This one line plays even with most lines silenced.
    GetGlobalSeq().AppendItem(new hvfw::PlayStreamingSoundSeqItem(m_VOs.ingredientsMissing.c_str(), 1, 0, false, 100));
    std::vector<std::string const*> missing;
    if (!Bits().Has(eMeatTaken))
        missing.push_back(&m_VOs.meatMissing);
    if (!Bits().Has(eCarrotTaken))
        missing.push_back(&m_VOs.carrotMissing);
    if (!Bits().Has(eGarlicTaken))
        missing.push_back(&m_VOs.garlicMissing);
    if (missing.size() >= 2)
        missing.insert(missing.end() - 1, &m_VOs.andTheLastIngredient);
    for (std::string const* clip : missing)
        SeqNarratorVO(*clip, true);
    SeqNarratorVO(m_VOs.ingredientsMissingEnd, true);
    PopInputLock();
}

// Puts the stylus at the world point and shows it during the two tutorial lines. It then plays the
// scrub and hides it. The stylus steps are skipped when there is no stylus.
void GetRidOfTheGuardsQuest::GiveRubTutorial(hv::Vector3 const& worldPoint)
{
    PushInputLock(true);
    SetStylusToWorld(worldPoint);
    hv::TileAnimation* stylus = GetStylus();
    if (stylus != nullptr)
        SeqVisible(*stylus, true);
    SeqNarratorVO(m_VOs.rubTutorial1, true);
    SeqNarratorVO(m_VOs.rubTutorial2, true);
    if (stylus != nullptr) {
        SeqAnim(*stylus, "Scrub", false);
        SeqVisible(*stylus, false);
    }
    PopInputLock();
}

uint32_t GetRidOfTheGuardsQuest::CrownFadeMs(uint32_t frames, int32_t framesPerSecondRaw)
{
    // A zero or negative rate falls back to 500 ms.
    if (framesPerSecondRaw <= 0) {
        hv::AutomationPrintf("GetRidOfTheGuardsQuest: \"Mum_Walk\" has no frame rate; the fade takes 500 ms\n");
        return 500;
    }
    // (frames x 1000 in 16.16) / rate, integer part.
    uint64_t const ms = (static_cast<uint64_t>(frames) * 1000u << 16) / static_cast<uint64_t>(framesPerSecondRaw);
    return ms > 65535u ? 65535u : static_cast<uint32_t>(ms);
}

} // namespace game
