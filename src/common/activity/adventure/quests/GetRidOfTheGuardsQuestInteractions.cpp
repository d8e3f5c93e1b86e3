// The guards quest's answers to what the child does.
#include "src/common/activity/adventure/quests/GetRidOfTheGuardsQuest.h"

#include "framework/sequencer/SetTileAnimLoopSeqItem.h"
#include "src/common/activity/adventure/quests/GetRidOfTheGuardsQuestNames.h"
#include "src/common/activity/adventure/quests/QuestIdioms.h"
#include "src/common/activity/adventure/quests/QuestScriptSeqItems.h"
#include "src/common/activity/shell/Current.h"

namespace game {

// --- touches ---------------------------------------------------------------------

void GetRidOfTheGuardsQuest::OnTouch(AdventureCharacter& c, hv::Vector2 const& point, bool flag)
{
    // Read once on entry, so every branch below tests whether a sequence was already running
    // before this touch, not whether this touch queued one.
    bool const busy = IsAnySequencerBusy();
    // Branches that return without calling the base OnTouch call SetHandledBaseCase(true) on the
    // manager when it exists; the manager may be null, so each call is guarded.
    AdventureQuestManager* manager = GetParent();
    // Only the door to arena 10 is held back; every other door goes straight to the base handler.
    if (Transition* door = dynamic_cast<Transition*>(&c)) {
        // Area numbers count from 1 on doors: area 9 is the door's 10.
        if (door->GetArena() != 10) {
            AdventureQuest::OnTouch(c, point, flag);
            return;
        }
        // Once the recipe is read and the triplets' path is built, the arena 10 door behaves like
        // any other door.
        if (Bits().Has(eRecipeRead) && Bits().Has(eTripletsPathDone)) {
            AdventureQuest::OnTouch(c, point, flag);
            return;
        }
        // Even when flag is set or a sequence is running, the touch is still marked handled below,
        // so the base handler is never reached for this door.
        if (!flag && !busy) {
            SeqNarratorVO(Bits().Has(eRecipeRead) ? m_VOs.area9DoorAfterRecipe : m_VOs.area9DoorBeforeRecipe, true);
            c.PlayTouchPositive();
        }
        if (manager != nullptr)
            manager->SetHandledBaseCase(true);
        return;
    }
    // Named objects are matched by hashed name; MumBear and MeatPantry are matched by type further
    // down.
    uint32_t const name = c.GetName();
    // The tall guard gives only the find-the-guards hint, and only before eGuardsSpotted; the base
    // handler is never called for it.
    if (name == kGqGuardTall) {
        if (!busy && !flag && !Bits().Has(eGuardsSpotted))
            SeqNarratorVO(m_VOs.hintFindGuards, true);
        return;
    }
    // One of three lines is chosen by state: after the bell, after the recipe while the path is
    // unbuilt, or the default tap line. The base handler then runs in each case.
    if (name == kGqGateBack) {
        if (flag || busy)
            return;
        if (Bits().Has(eDinnerBellRung)) {
            SeqTamsraVO(m_VOs.backGateAfterBell, nullptr, true);
        } else if (Bits().Has(eRecipeRead) && !Bits().Has(eTripletsPathDone)) {
            // Each PushInputLock here is paired with a PopInputLock around the lines it queues.
            PushInputLock(true);
            SeqNarratorVO(m_VOs.recipeRead, true);
            SeqNarratorVO(m_VOs.recipeReadNarrator, true);
            PopInputLock();
        } else {
            SeqTamsraVO(m_VOs.backGateTapped, nullptr, true);
        }
        AdventureQuest::OnTouch(c, point, flag);
        return;
    }
    if (name == kGqGateBackGuard) {
        if (!busy && !flag)
            SeqTamsraVO(m_VOs.backGateTapped, nullptr, true);
        return;
    }
    // After the bell, Tamsra walks to the bear; that arrival reaches OnReachedCharacter, whose
    // MumBear branch queues SeqCrownOff.
    if (dynamic_cast<MumBear*>(&c) != nullptr) {
        if (busy || flag)
            return;
        if (Bits().Has(eDinnerBellRung)) {
            c.GoWalkTo(kWalkAnywhere);
        } else {
            PushInputLock(true);
            SeqTamsraVO(m_VOs.guardsSpotted, &c, true);
            SeqMumBearVO(TamsraVOs::GetRandomMumResponseVO(), true);
            PopInputLock();
        }
        AdventureQuest::OnTouch(c, point, flag);
        return;
    }
    // A shot is queued only when CheckSelectShootingAnim fills in a stand point and sequence; if
    // it does not, nothing plays, but the lock is still popped and the base handler still runs.
    if (name == kGqTarget) {
        if (flag || busy)
            return;
        PushInputLock(false);
        AdventureWalker* tamsra = GetTamsra();
        hv::Vector2 stand;
        std::string sequence;
        if (tamsra != nullptr && tamsra->CheckSelectShootingAnim(c, "TamsraShoot", stand, sequence)) {
            GetGlobalSeq().AppendItem(
                new TargetShootingSeqItem(c, stand, "TamsraShoot", sequence, *tamsra, "SFX_ArrowHit", 0));
            SeqTamsraVO(TamsraVOs::GetRandomBowVO(), nullptr, true);
        }
        PopInputLock();
        AdventureQuest::OnTouch(c, point, flag);
        return;
    }
    // The chicken fact object uses fact 5 and the brick uses fact 0.
    if (name == kGqChickenFact || name == kGqBrick) {
        if (flag)
            return;
        TouchFactObject(name == kGqChickenFact ? 5 : 0);
        AdventureQuest::OnTouch(c, point, flag);
        return;
    }
    // The chicken passes 21, 2 to SeqPTT and the horsefly passes 23, 4.
    if (name == kGqChickenPTT || name == kGqHorseflyPTT) {
        if (flag)
            return;
        if (name == kGqChickenPTT)
            SeqPTT(name, 21, 2);
        else
            SeqPTT(name, 23, 4);
        AdventureQuest::OnTouch(c, point, flag);
        return;
    }
    // The bell rings only on a multi-tap (OnMultiTap). A single tap before the stew is cooked and
    // on the table gives a line or a hint and is marked handled. After both, it goes to the base
    // handler and is marked handled only once the bell has rung.
    if (name == kGqDinnerBell) {
        if (flag)
            return;
        if (!Bits().Has(eStewCooked) || !Bits().Has(eStewOnTable)) {
            // When a sequence is running, the tap falls through to the base handler instead of
            // being swallowed.
            if (busy) {
                AdventureQuest::OnTouch(c, point, flag);
                return;
            }
            if (!Bits().Has(eStewCooked))
                SeqTamsraVO(m_VOs.dinnerTooEarly, nullptr, true);
            else
                OnPressedHintButton();
            c.PlayTouchPositive();
            if (manager != nullptr)
                manager->SetHandledBaseCase(true);
            return;
        }
        if (Bits().Has(eDinnerBellRung) && manager != nullptr)
            manager->SetHandledBaseCase(true);
        AdventureQuest::OnTouch(c, point, flag);
        return;
    }
    // Tests run in order: apple first, then an unfilled cauldron, then a rung bell, otherwise the
    // hint. Every path is marked handled, and the base handler is never called.
    if (name == kGqDinnerTable) {
        if (flag || busy)
            return;
        // The apple sits on the table, so a touch point inside its rig extents counts as touching
        // the apple (fact 7), not the table.
        AdventureInteractable* apple = GetAgentFromScene<AdventureInteractable>(kGqApple);
        if (apple != nullptr && apple->IsWithinLogicalRigExtents(point))
            TouchFactObject(7);
        else if (!Bits().Has(eCauldronFull))
            SeqTamsraVO(m_VOs.dinnerTooEarly, nullptr, true);
        else if (Bits().Has(eDinnerBellRung))
            SeqTamsraVO(m_VOs.guardsRunToEat, nullptr, true);
        else
            OnPressedHintButton();
        c.PlayTouchPositive();
        if (manager != nullptr)
            manager->SetHandledBaseCase(true);
        return;
    }
    // Once everything is in the cauldron, flag and busy are not checked; only a cooked stew
    // triggers the hint. Before that, the line depends on recipe and ingredient state.
    if (name == kGqCauldron) {
        bool const allIn = Bits().Has(eAllInCauldron);
        if (allIn) {
            if (Bits().Has(eStewCooked))
                OnPressedHintButton();
        } else {
            if (flag)
                return;
            if (!busy) {
                if (!Bits().Has(eRecipeRead))
                    SeqTamsraVO(m_VOs.kitchenEntered, nullptr, true);
                else if (!HasAllIngredients())
                    SequenceRemainingIngredients();
                else
                    SeqNarratorVO(m_VOs.cauldronNotFull, true);
            }
        }
        AdventureQuest::OnTouch(c, point, flag);
        return;
    }
    // The walk ends in OnReachedCharacter, whose triplets branch holds the dialogue.
    if (name == kGqTriplets) {
        if (flag)
            return;
        c.GoWalkTo(kWalkAnywhere);
        AdventureQuest::OnTouch(c, point, flag);
        return;
    }
    // The mouse gives its PTT only while its animation is drawn.
    if (name == kGqMousePTT) {
        if (flag)
            return;
        if (GuardsAgentShown(c))
            SeqPTT(name, 24, 3);
        AdventureQuest::OnTouch(c, point, flag);
        return;
    }
    if (name == kGqCake) {
        if (!busy && !flag)
            SeqTamsraVO(m_VOs.cakeTapped, nullptr, true);
        AdventureQuest::OnTouch(c, point, flag);
        return;
    }
    // Hidden rune stones swallow the touch; the base handler sees only the ones that are drawn.
    if (name == kGqRuneStone0 || name == kGqRuneStone1 || name == kGqRuneStone3) {
        if (GuardsAgentShown(c))
            AdventureQuest::OnTouch(c, point, flag);
        return;
    }
    // While the pantry is closed or the mouse prediction has not run, the base handler gets the
    // touch. Once it is open, the meat is tested before the door.
    if (MeatPantry* pantry = dynamic_cast<MeatPantry*>(&c)) {
        if (flag || busy)
            return;
        if (!Bits().Has(ePantryOpen) || !Bits().Has(eMousePredictionDone)) {
            AdventureQuest::OnTouch(c, point, flag);
            return;
        }
        // Tamsra is sent to the pantry; on arrival, OnReachedCharacter's pantry branch adds the
        // meat and sets eMeatTaken.
        if (!Bits().Has(eMeatTaken) && pantry->getCollidesWithMeat(point)) {
            c.PlayTouchPositive();
            GetGlobalSeq().AppendItem(new GoPickUpSeqItem(GetTamsra(), pantry));
            return;
        }
        // Closing clears ePantryOpen, so a later multi-tap reopens the pantry through OpenPantry.
        if (pantry->getCollidesWithPantryDoor(point)) {
            c.PlayTouchPositive();
            Bits().Clear(ePantryOpen);
            pantry->setPantryClosed();
            return;
        }
        AdventureQuest::OnTouch(c, point, flag);
        return;
    }
    // ShootGarlic sets eGarlicShotDown only when a shot is actually queued, so a failed aim leaves
    // the shelf shootable.
    if (name == kGqShelvedGarlic) {
        if (busy || flag)
            return;
        if (!Bits().Has(eGarlicShotDown))
            ShootGarlic(c);
        AdventureQuest::OnTouch(c, point, flag);
        return;
    }
    // Before the kitchen is entered, the not-yet line plays. Once it is entered, Tamsra walks to
    // the recipe and OnReachedCharacter reads it. After it is read, the hint plays.
    if (name == kGqRecipe) {
        if (busy || flag)
            return;
        if (!Bits().Has(eKitchenEntered))
            SeqNotYetLine(*this);
        else if (Bits().Has(eRecipeRead))
            OnPressedHintButton();
        else
            c.GoWalkTo(kWalkAnywhere);
        AdventureQuest::OnTouch(c, point, flag);
        return;
    }
    AdventureQuest::OnTouch(c, point, flag);
}

// A shot is queued only when the shelf has a tile animation and a scene exists; otherwise nothing
// is queued and the input lock is not touched.
void GetRidOfTheGuardsQuest::ShootGarlic(AdventureCharacter& shelf)
{
    hv::TileAnimation* anim = shelf.GetTileAnimation();
    AdventureScene* scene = GetScene();
    if (anim == nullptr || scene == nullptr)
        return;
    // The shelf's loop is switched off first, so the knock-off animation queued below runs once.
    SeqLoopAnim(*anim, false);
    PushInputLock(false);
    AdventureWalker* tamsra = GetTamsra();
    hv::Vector2 stand;
    std::string sequence;
    if (tamsra != nullptr && tamsra->CheckSelectShootingAnim(shelf, "TamsraShoot", stand, sequence)) {
        // Set at queue time rather than on hit, so a second touch before the arrow lands cannot
        // queue another shot.
        Bits().Set(eGarlicShotDown);
        TargetShootingSeqItem* shot =
            new TargetShootingSeqItem(shelf, stand, "TamsraShoot", sequence, *tamsra, "SFX_ArrowHit", 0);
        // The on-hit steps run in order: knock-off animation, garlic spawned, NoGarlic held (final
        // true), then highlighting turned off.
        shot->AddOnHitSeqItem(
            new hvfw::PlayAnimSequenceSeqItem(anim, hv::HashString("ShelvedGarlicKnockedOff"), 0, false));
        // The Reposition point is read now, from whatever sequence is current at queue time, and
        // its z is dropped when it becomes the garlic's 2D position.
        hv::Vector3 const p = anim->GetPoint(kGqReposition, -1, hv::TileAnimation::CurrentSequence);
        shot->AddOnHitSeqItem(
            new CreateFreeFloatingItemSeqItem(*scene, "InventoryItems", "Garlic", hv::Vector2(p.x, p.y), 0));
        shot->AddOnHitSeqItem(new hvfw::PlayAnimSequenceSeqItem(anim, kGqNoGarlic, 0, true));
        shot->AddOnHitSeqItem(
            AgentCallStep(shelf, "the garlic shelf", [](AdventureCharacter& s) { s.DisableHighlighting(); }));
        GetGlobalSeq().AppendItem(shot);
    }
    PopInputLock();
}

// --- multi-taps ------------------------------------------------------------------

void GetRidOfTheGuardsQuest::OnMultiTap(AdventureCharacter& c)
{
    // The bell is rung only with the stew on the table, before it has rung, and with no sequencer
    // busy; any other multi-tap on it does nothing.
    if (c.GetName() == kGqDinnerBell) {
        if (Bits().Has(eStewOnTable) && !Bits().Has(eDinnerBellRung) && !IsAnySequencerBusy())
            RingBell(c);
        return;
    }
    if (MeatPantry* pantry = dynamic_cast<MeatPantry*>(&c)) {
        // Opens unless the pantry is already open with the mouse prediction done.
        if (!(Bits().Has(ePantryOpen) && Bits().Has(eMousePredictionDone)))
            OpenPantry(*pantry);
        return;
    }
    if (Barrel* barrel = dynamic_cast<Barrel*>(&c)) {
        hv::TileAnimation* anim = barrel->GetTileAnimation();
        // The barrel must be in its idle sequence and the quest's own sequencer empty, so a barrel
        // already breaking cannot be broken a second time.
        if (!IsAnySequencerBusy() && m_OwnSequencer.IsEmpty() && anim != nullptr &&
            anim->GetCurrentSequenceHash() == kGqBarrelIdle)
            BreakBarrel(*barrel);
    }
}

void GetRidOfTheGuardsQuest::RingBell(AdventureCharacter& bell)
{
    // Without a tile animation, only the bell sound is queued, but the rest still runs.
    hv::TileAnimation* anim = bell.GetTileAnimation();
    PushInputLock(true);
    if (anim != nullptr) {
        SeqLoopAnim(*anim, false);
        SeqSfx("SFX_DinnerBell", true, true);
        SeqAnim(*anim, "DinnerBellRing", true);
    } else {
        SeqSfx("SFX_DinnerBell", true, true);
    }
    // Callers already require an unrung bell; this guard keeps the guards' run, the eating loop
    // and the quest-complete pop-up to a single time.
    if (!Bits().Has(eDinnerBellRung)) {
        // After a 1000 ms delay, the guards' running sound follows the bell.
        SeqDelay(1000);
        SeqSfx(m_Sfx.GuardsRun, true, true);
        // Set now rather than through a sequence item, so touches arriving while the sequence
        // plays already see the bell as rung.
        Bits().Set(eDinnerBellRung);
        bell.DisableHighlighting();
        if (AdventureInteractable* guards = GetAgentFromScene<AdventureInteractable>(kGqGuardsAnim)) {
            if (hv::TileAnimation* g = guards->GetTileAnimation()) {
                // Loop is off while GuardsEat and GuardsEating play once; then loop is switched on
                // so the eating sequence repeats.
                SeqLoopAnim(*g, false);
                SeqAnim(*g, "GuardsEat", false);
                SeqAnim(*g, "GuardsEating", false);
                SeqLoopAnim(*g, true);
            }
        } else {
            hv::AutomationPrintf("GetRidOfTheGuardsQuest: no \"GuardsAnim\" to run to the table\n");
        }
        hv::StreamingSound* loop = &m_GuardsEatingLoop;
        // Wrapped in SeqFunction so the eating loop starts in sequence order after the guards'
        // animations, not at queue time; the pointer to the member sound is captured by value.
        SeqFunction([this, loop] { StartLoopingStreamingSound(loop); });
        SeqTamsraVO(m_VOs.guardsRunToEat, nullptr, true);
        SeqQuestCompletePopUp();
    }
    PopInputLock();
}

void GetRidOfTheGuardsQuest::OpenPantry(MeatPantry& pantry)
{
    // ePantryOpen becomes set only when the global sequencer reaches this item, while
    // setPantryOpened below acts at once.
    GetGlobalSeq().AppendItem(new SetQuestBitSeqItem(this, ePantryOpen, true));
    SeqDelay(200);
    // The pantry opens showing the meat unless eMeatTaken is already set.
    pantry.setPantryOpened(!Bits().Has(eMeatTaken));
    // The first opening only: meat shown, the MouseHole prediction, the mouse animation, then
    // eMousePredictionDone set in sequence order.
    if (!Bits().Has(eMousePredictionDone)) {
        pantry.setMeatVisible(true, 0);
        SeqPrediction("MouseHole", nullptr);
        if (hv::TileAnimation* mouse = pantry.GetMouse()) {
            SeqLoopAnim(*mouse, false);
            SeqAnim(*mouse, "StoreRoom_Pantry_Mouse", false);
        }
        GetGlobalSeq().AppendItem(new SetQuestBitSeqItem(this, eMousePredictionDone, true));
    }
}

void GetRidOfTheGuardsQuest::BreakBarrel(Barrel& barrel)
{
    // Captured before SeqSfx below queues anything, so the empty-barrel line depends on the state
    // the tap found.
    bool const wasBusy = IsAnySequencerBusy();
    uint32_t const index = barrel.GetIndex();
    // The broken flag is saved only for indices GuardsBarrelByte accepts; out-of-range indices are
    // logged and skipped.
    if (GuardsBarrelByte(index, "break"))
        if (GameSaveData* save = Current::SaveData())
            save->Set(GameSaveData::kGuardsBarrelBroken, index, 1);
    SeqSfx("SFX_BarrelBreaks", true, true);
    hv::TileAnimation* anim = barrel.GetTileAnimation();
    uint32_t const target = barrel.GetTarget();
    // The barrel's own steps run on m_OwnSequencer, which OnMultiTap requires to be empty before
    // another break.
    m_OwnSequencer.AppendItem(new hvfw::SetTileAnimLoopSeqItem(anim, false));
    m_OwnSequencer.AppendItem(new hvfw::PlayStreamingSoundSeqItem("SFX_BarrelBreaks", 10, 0, true, 100));
    m_OwnSequencer.AppendItem(AgentCallStep(barrel, "the barrel", [](Barrel& b) { b.DisableInteraction(); }));
    m_OwnSequencer.AppendItem(new hvfw::PlayAnimSequenceSeqItem(anim, kGqBarrelBreak, 0, false));
    // A drop of 0 is an empty barrel: nothing comes out.
    if (target != Barrel::kNoTarget)
        m_OwnSequencer.AppendItem(new EnableAgentFromSceneSeqItem(this, target, true));
    // The barrel agent is disabled after its break animation, once any drop has been enabled.
    m_OwnSequencer.AppendItem(new EnableAgentFromSceneSeqItem(this, barrel.GetName(), false));
    bool const hasDrop = target != Barrel::kNoTarget && (GetAgentFromScene<hv::Agent>(target) != nullptr);
    if (hasDrop) {
        m_OwnSequencer.AppendItem(new EnableAgentFromSceneSeqItem(this, target, true));
        return;
    }
    // Busy as the tap found it: the break sound just queued must not silence the line.
    if (!wasBusy && m_uEmptyBarrels % 2 == 0)
        SeqTamsraVO(m_VOs.barrelEmpty, nullptr, true);
    ++m_uEmptyBarrels;
}

void GetRidOfTheGuardsQuest::OnMultiTapFail(AdventureCharacter& c, int taps)
{
    // While a sequence runs, a failed multi-tap does nothing, and the base handler is not called
    // either.
    if (IsAnySequencerBusy())
        return;
    if (c.GetName() == kGqDinnerBell) {
        // The bell gives the hint, without the base handler, in two states: cooked stew not yet on
        // the table, or stew on the table and the bell not rung.
        if ((Bits().Has(eStewCooked) && !Bits().Has(eStewOnTable)) ||
            (Bits().Has(eStewOnTable) && !Bits().Has(eDinnerBellRung))) {
            OnPressedHintButton();
            return;
        }
    } else if (dynamic_cast<Barrel*>(&c) != nullptr) {
        SeqNarratorVO(m_VOs.barrelMultiTapFailed, true);
    } else if (dynamic_cast<MeatPantry*>(&c) != nullptr && !Bits().Has(ePantryOpen)) {
        SeqDefaultMultiTapFail();
    }
    AdventureQuest::OnMultiTapFail(c, taps);
}

// --- reaching, rubbing, drops ----------------------------------------------------

void GetRidOfTheGuardsQuest::OnReachedCharacter(AdventureCharacter& c, uint32_t id)
{
    // The meat is hidden, added as "Meat", and then eMeatTaken is set in sequence order;
    // OnItemAddedToInventory also sets it when the item lands.
    if (MeatPantry* pantry = dynamic_cast<MeatPantry*>(&c)) {
        // Only the first meat: a later arrival at the open pantry brings no second one.
        if (Bits().Has(ePantryOpen) && !Bits().Has(eMeatTaken)) {
            SeqAgentCall(*pantry, "the MeatPantry", [](MeatPantry& p) { p.snapMeatVisible(false); });
            SeqAddItemToInventory("Meat", "InventoryItems", 0);
            GetGlobalSeq().AppendItem(new SetQuestBitSeqItem(this, eMeatTaken, true));
        }
    } else if (c.GetName() == kGqRecipe) {
        // eRecipeRead is set immediately, so the recipe cannot be read twice even while its lines
        // are still queued.
        if (!Bits().Has(eRecipeRead)) {
            Bits().Set(eRecipeRead);
            SeqTamsraVO(m_VOs.recipeRead, nullptr, true);
            SeqNarratorVO(m_VOs.recipeReadNarrator, true);
        }
    } else if (dynamic_cast<MumBear*>(&c) != nullptr) {
        if (Bits().Has(eDinnerBellRung))
            SeqCrownOff(c);
    } else if (c.GetName() == kGqTriplets) {
        if (IsAnySequencerBusy())
            return;
        // Helping starts only after the recipe is read and before the path is built; SeqTriplets
        // is run as a sequence step after both lines.
        if (Bits().Has(eRecipeRead) && !Bits().Has(eTripletsPathDone)) {
            PushInputLock(true);
            SeqTamsraVO(m_VOs.tripletsReached, &c, true);
            SeqSfx("SFX_TripletsAgreeable", false, true);
            SeqTamsraVO(m_VOs.tripletsAgree, &c, true);
            Bits().Set(eTripletsHelping);
            SeqFunction(boost::bind(&GetRidOfTheGuardsQuest::SeqTriplets, this));
            PopInputLock();
        } else if (m_uTripletsStep == 1 && !Bits().Has(eTripletsAsked) && !Bits().Has(eTripletsPathDone)) {
            Bits().Set(eTripletsAsked);
            PushInputLock(true);
            SeqTamsraVO(m_VOs.tripletsReached, &c, true);
            SeqSfx("SFX_TripletsAgreeable", false, true);
            m_uTripletsStep = 2;
            PopInputLock();
        } else if (m_uTripletsStep == 1 || m_uTripletsStep == 2) {
            SeqTamsraVO(m_VOs.tripletsTalk2, &c, true);
            m_uTripletsStep = 3;
        } else if (m_uTripletsStep == 3) {
            SeqTamsraVO(m_VOs.tripletsTalk1, &c, true);
            m_uTripletsStep = 2;
        }
    }
    AdventureQuest::OnReachedCharacter(c, id);
}

void GetRidOfTheGuardsQuest::SeqCrownOff(AdventureCharacter& bear)
{
    PushInputLock(true);
    SeqTamsraVO(m_VOs.mumAfterBell1, &bear, true);
    SeqMumBearVO(m_Sfx.MumAgrees, true);
    SeqTamsraVO(m_VOs.mumAfterBell2, &bear, true);
    SeqMumBearVO(m_Sfx.MumReluctant, true);
    // This 500 ms fade is used only when the bear has no tile animation.
    uint32_t fade = 500;
    if (hv::TileAnimation* anim = bear.GetTileAnimation()) {
        SeqLoopAnim(*anim, false);
        SeqAnim(*anim, "Mum_TakesOffCrown", false);
        SeqAnim(*anim, "Mum_Walk", true);
        // If Mum_Walk is missing, frames stays 0 and CrownFadeMs gets 0 frames with the
        // animation's raw frame rate.
        uint32_t frames = 0;
        if (hv::TileAnimData* data = anim->GetTileAnimData())
            if (data->HasSequence(kGqMumWalk))
                frames = data->GetSequenceFrameCount(data->GetSequenceIndexByName(kGqMumWalk));
        fade = CrownFadeMs(frames, anim->GetFramesPerSecond().GetRaw());
    } else {
        hv::AutomationPrintf("GetRidOfTheGuardsQuest: the mother bear has no animation to take her crown off\n");
    }
    // The fade, the eMumCrownOff bit and the end of the quest are queued after the animations, in
    // that order.
    SeqFade(false, fade);
    GetGlobalSeq().AppendItem(new SetQuestBitSeqItem(this, eMumCrownOff, true));
    SeqEndQuest(true, false);
    PopInputLock();
}

void GetRidOfTheGuardsQuest::OnInteractableRubbed(AdventureCharacter& c)
{
    // Cooking happens once: only a full cauldron with the stew not yet cooked reacts to rubbing.
    if (c.GetName() != kGqCauldron || !Bits().Has(eCauldronFull) || Bits().Has(eStewCooked))
        return;
    PushInputLock(true);
    c.DisableRubSound();
    Bits().Set(eStewCooked);
    // The recipe is switched off once the stew is cooked.
    if (AdventureCharacter* recipe = GetAgentFromScene<AdventureCharacter>(kGqRecipe)) {
        recipe->DisableInteraction();
        recipe->DisableHighlighting();
    }
    SeqSfx(m_Sfx.StirringLoop, false, true);
    if (hv::TileAnimation* anim = c.GetTileAnimation()) {
        SeqLoopAnim(*anim, false);
        SeqAnim(*anim, "CauldronSteam", false);
    }
    // The stew is added without the got-it presentation; the dinner table takes it in
    // DroppedItemOnCharacter.
    SeqAddItemToInventoryWithoutGotIt("Stew", "InventoryItems", 0);
    SeqTamsraVO(m_VOs.stewCooked, nullptr, true);
    PopInputLock();
}

void GetRidOfTheGuardsQuest::OnInteractableRubFail(AdventureCharacter& c)
{
    // On a failed rub, the tutorial is given again at the cauldron's position, under the same
    // full-and-uncooked condition and only when no sequencer is busy.
    if (c.GetName() == kGqCauldron && Bits().Has(eCauldronFull) && !Bits().Has(eStewCooked) && !IsAnySequencerBusy())
        GiveRubTutorial(static_cast<hv::Entity const&>(c).GetPosition());
}

void GetRidOfTheGuardsQuest::DroppedItemOnCharacter(AdventureInventoryItem& item, AdventureCharacter& c)
{
    AdventureScene* scene = GetScene();
    // Drops made while a scene transition is underway are ignored, and the base handler is skipped
    // too.
    if (scene != nullptr && scene->IsTransitionUnderway())
        return;
    uint32_t const itemName = item.GetHashedName();
    AbstractAdventureInventory* satchel = GetInventory();
    if (c.GetName() == kGqCauldron) {
        // Bit::None marks an item that is not an ingredient: no bit is set and nothing is erased
        // from the satchel.
        Bit bit = Bit::None();
        if (itemName == kGqMeat)
            bit = eMeatInCauldron;
        else if (itemName == kGqGarlic)
            bit = eGarlicInCauldron;
        else if (itemName == kGqCarrot)
            bit = eCarrotInCauldron;
        if (bit != Bit::None()) {
            Bits().Set(bit);
            PlayItemCA();
            if (satchel != nullptr)
                satchel->Erase(satchel->FindByName(item.GetName()));
        }
        // Checked on every drop on the cauldron; eCauldronFull is set once, and only then are
        // rubbing and its tutorial enabled.
        if (!Bits().Has(eCauldronFull) && Bits().Has(eAllInCauldron)) {
            Bits().Set(eCauldronFull);
            c.EnableRubSound();
            GiveRubTutorial(static_cast<hv::Entity const&>(c).GetPosition());
        }
    } else if (itemName == kGqStew && c.GetName() == kGqDinnerTable) {
        PushInputLock(true);
        PlayItemCA();
        if (satchel != nullptr)
            satchel->Erase(satchel->FindByName("Stew"));
        Bits().Set(eStewOnTable);
        // The table's animation holds DinnerTableStew at frame 0, so the stew stays shown.
        if (hv::TileAnimation* anim = c.GetTileAnimation())
            anim->Hold(kGqDinnerTableStew, 0, false, false);
        SeqTamsraVO(m_VOs.stewOnTable, nullptr, true);
        SeqNarratorVO(m_VOs.stewOnTableNarrator, true);
        PopInputLock();
    }
    AdventureQuest::DroppedItemOnCharacter(item, c);
}

void GetRidOfTheGuardsQuest::OnItemAddedToInventory(AdventureInventoryItem& item, unsigned short slot, uint32_t word)
{
    // The base handler runs first; the quest bits are updated after it.
    AdventureQuest::OnItemAddedToInventory(item, slot, word);
    uint32_t const name = item.GetHashedName();
    // The garlic is marked pending, not taken. eGarlicTaken is set only when the diagrams minigame
    // returns success for object 6 (OnReturnedFromMinigame), so until then each garlic add queues
    // this PTT again.
    if (name == kGqGarlic && !Bits().Has(eGarlicTaken)) {
        Bits().Set(eGarlicDiagramPending);
        SeqPTT(name, 6, 0);
    } else if (name == kGqCarrot && !Bits().Has(eCarrotTaken)) {
        Bits().Set(eCarrotTaken);
    } else if (name == kGqMeat) {
        Bits().Set(eMeatTaken);
    }
}

// --- walker, activities, hints ---------------------------------------------------

void GetRidOfTheGuardsQuest::OnWalkerCollision(hv::RTTIBase& other, hv::CollisionInfo const&)
{
    SensorBox* box = dynamic_cast<SensorBox*>(&other);
    if (box == nullptr)
        return;
    // The back-gate contact flag is set before the busy test, so a crossing made during a sequence
    // still counts as contact.
    bool const backGate = box->GetName() == kGqSensorBackGate;
    // The walker reports every frame she stands in a box; the gate line wants the crossing.
    bool const backGateEntered = backGate && !m_bBackGateContact && !m_bBackGateContactBefore;
    if (backGate)
        m_bBackGateContact = true;
    if (IsAnySequencerBusy())
        return;
    // The first entry into the right sensor spots the guards and awards the guards badge.
    if (!Bits().Has(eGuardsSpotted) && box->GetName() == kGqSensorRight) {
        PushInputLock(true);
        Bits().Set(eGuardsSpotted);
        SeqNarratorVO("KVNAVS0085b", true);
        SeqTamsraVO(m_VOs.guardsSpotted, nullptr, true);
        GameBadge::AwardBadge(GameBadge::eBadgeGuards);
        PopInputLock();
    } else if (Bits().Has(eGuardsSpotted) && backGateEntered) {
        SeqTamsraVO(m_VOs.atBackGate, nullptr, true);
    }
    // The kitchen is matched by sensor id rather than name, and busy is read again here.
    if (box->GetSensorId() == kGqSensorKitchen && !Bits().Has(eKitchenEntered) && !IsAnySequencerBusy()) {
        PushInputLock(true);
        if (AdventureScene* scene = GetScene())
            scene->SetWalkTarget(nullptr, kWalkAnywhere);
        Bits().Set(eKitchenEntered);
        SeqTamsraVO(m_VOs.kitchenEntered, nullptr, true);
        PopInputLock();
    }
}

void GetRidOfTheGuardsQuest::OnReturnedFromMinigame(uint32_t nameHash, MiniGameID game, bool success, uint32_t object,
                                                    uint32_t extra, bool)
{
    // Tamsra is moved to the Tamsra_1 spawn point of the current arena, if one is found, before
    // the unlock sound and the path-done line.
    if (game == eMiniGamePathBuilding && success && Bits().Has(eTripletsHelping)) {
        PushInputLock(true);
        AdventureScene* scene = GetScene();
        if (scene != nullptr && scene->GetCurrentArena() != nullptr) {
            if (hvfw::SpawnPoint* spawn = AdventureScene::FindSpawnPoint(*scene->GetCurrentArena(), kGqSpawnTamsra1))
                static_cast<hv::Entity&>(scene->GetWalker()).SetPosition(spawn->GetPosition());
        }
        SeqSfx("SFX_Unlock", true, true);
        SeqNarratorVO(m_VOs.tripletsPathDone, true);
        Bits().Set(eTripletsPathDone);
        PopInputLock();
    } else if (game == eMiniGameDiagrams && object == 6 && success && Bits().Has(eGarlicDiagramPending)) {
        Bits().Set(eGarlicTaken);
        Bits().Clear(eGarlicDiagramPending);
    }
    // The base handler is always given true as its final argument, whatever this call received.
    AdventureQuest::OnReturnedFromMinigame(nameHash, game, success, object, extra, true);
}

void GetRidOfTheGuardsQuest::OnPressedHintButton()
{
    if (IsAnySequencerBusy())
        return;
    // The first unmet step wins. For example, with the guards spotted, area 6 entered and the
    // recipe read but no path built, the recipe narrator line plays. Once the crown is off, no
    // hint plays.
    if (!Bits().Has(eGuardsSpotted))
        SeqNarratorVO(m_VOs.hintFindGuards, true);
    else if (!Bits().Has(eArea6Entered))
        SeqNarratorVO(m_VOs.hintBeforeArea6, true);
    else if (!Bits().Has(eRecipeRead))
        SeqNarratorVO(m_VOs.hintReadRecipe, true);
    else if (!Bits().Has(eTripletsPathDone))
        SeqNarratorVO(m_VOs.recipeReadNarrator, true);
    else if (!HasAllIngredients())
        SequenceRemainingIngredients();
    else if (!Bits().Has(eCauldronFull))
        SeqNarratorVO(m_VOs.hintFillCauldron, true);
    else if (!Bits().Has(eStewCooked))
        SeqNarratorVO(m_VOs.rubTutorial1, true);
    else if (!Bits().Has(eStewOnTable))
        SeqNarratorVO(m_VOs.hintStewOnTable, true);
    else if (!Bits().Has(eDinnerBellRung))
        SeqNarratorVO(m_VOs.stewOnTableNarrator, true);
    else if (!Bits().Has(eMumCrownOff))
        SeqNarratorVO(m_VOs.hintBackToMum, true);
}

} // namespace game
