// The ring quest: what a start puts back, what each area entry dresses, the horsefly,
// the tree's release by held time, the drops, the returns, the hints and the hand-over
// that starts the garden quest.
#include <string>
#include <vector>

#include "framework/sequencer/WaitSeqItem.h"
#include "tests/game/garden/GardenFixture.h"
#include "tests/support/QuestBitsNow.h"

using testsupport::QuestHas;

namespace gardentest {
namespace {

using Clips = std::vector<std::string>;
using Q6 = game::FindTheRingQuest;

// Adds only MakeBusy to GardenTest. Tests that call it record the zone script's step count
// afterwards and check that the quest appends nothing to a script that is already running.
class FindTheRingTest : public GardenTest {
protected:
    // A step that keeps the zone script busy until the test empties it.
    void MakeBusy() { Script().AppendItem(new hvfw::WaitSeqItem(100000)); }
};

// One start case. bits are loaded as quest 6's saved conditions. items is the satchel's exact
// content, in slot order, right after entry. backToHorseflyArea says whether the scene ends in
// area 3 once the script has run out.
struct StartRow {
    uint64_t bits;
    std::vector<std::string> items;
    bool backToHorseflyArea;
};

// Each row enters zone 2 afresh with quest 6 in progress and the row's bits, and Leave ends it, so
// no satchel content carries from one row to the next.
TEST_F(FindTheRingTest, AStartPutsBackWhatTheBitsSayIsCarried)
{
    // Worked rows: with kFlowerOwned and kHorseflyCaught only the Horsefly comes back, not the
    // Flower. With kHorseflyCaught and kSpiderDiagramDone nothing comes back. With kRingPickedUp
    // and kRingHandedOver nothing comes back either. Only the kArcheryPending row ends in area 3.
    StartRow const rows[] = {
        {0, {}, false},
        {Q6::kFlowerOwned.Mask(), {"Flower"}, false},
        {(Q6::kFlowerOwned | Q6::kHorseflyCaught).Mask(), {"Horsefly"}, false},
        {(Q6::kHorseflyCaught | Q6::kSpiderDiagramDone).Mask(), {}, false},
        {Q6::kRingPickedUp.Mask(), {"Ring"}, false},
        {(Q6::kRingPickedUp | Q6::kRingHandedOver).Mask(), {}, false},
        // At most one of the horsefly and the ring.
        {(Q6::kHorseflyCaught | Q6::kRingPickedUp).Mask(), {"Horsefly"}, false},
        {Q6::kArcheryPending.Mask(), {}, true},
    };
    for (StartRow const& row : rows) {
        SCOPED_TRACE(row.bits);
        EnterWith(6, row.bits);
        // Ring() is a dynamic_cast, so a null here means quest 6 is not a FindTheRingQuest. ASSERT
        // returns from the whole test and skips the remaining rows.
        ASSERT_NE(Ring(), nullptr);
        // The satchel is checked before the script runs, so the restored items must be there at
        // entry and not made by a queued step.
        EXPECT_EQ(Items(), row.items);
        RunScript();
        Settle();
        // The spawn areas count from 1: area index 2 is number 3.
        EXPECT_EQ(Scene()->GetCurrentArea() == 3, row.backToHorseflyArea);
        Leave();
    }
}

// Each row makes the charms visible first and then calls the area-entry hook directly. bitsAfter
// is the whole bitset afterwards, and scripted says whether a step was queued. Worked row: area 3
// with kHorseflyAreaVisited and kHorseflyInspected drops AreaVisited, adds kArcheryPending, keeps
// the charms shown and starts the scene. Adding kCharmsBroken leaves the bits unchanged and hides
// the charms.
TEST_F(FindTheRingTest, AreaEntriesDressTheTreeTheHorseflyAreaAndTheCursedCharms)
{
    struct Row {
        int area;
        uint64_t bits;
        uint64_t bitsAfter;
        bool charmsVisible;
        bool scripted;
    };
    // Both bits are needed for the scene. The last two rows set only one of them each: no scene
    // runs and the charms are hidden.
    uint64_t const scene = (Q6::kHorseflyAreaVisited | Q6::kHorseflyInspected).Mask();
    Row const rows[] = {
        {2, Q6::kTreeReached.Mask(), (Q6::kTreeReached | Q6::kHorseflyAreaVisited).Mask(), true, false},
        {2, 0, 0, true, false},
        {3, scene, (Q6::kHorseflyInspected | Q6::kArcheryPending).Mask(), true, true},
        {3, scene | Q6::kCharmsBroken.Mask(), scene | Q6::kCharmsBroken.Mask(), false, false},
        {3, Q6::kHorseflyInspected.Mask(), Q6::kHorseflyInspected.Mask(), false, false},
        {3, Q6::kHorseflyAreaVisited.Mask(), Q6::kHorseflyAreaVisited.Mask(), false, false},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(std::to_string(row.area) + " " + std::to_string(row.bits));
        EnterWith(6, row.bits);
        RunScript();
        game::AdventureCharacter* charms = Agent("CursedCharms");
        ASSERT_NE(charms, nullptr);
        charms->GetTileAnimation()->SetVisible(true);
        // The hook is called without a real transition, so only the quest's own answer to entering
        // the area is tested.
        Ring()->OnTransitionToArena(row.area);
        EXPECT_EQ(Bits(6), row.bitsAfter);
        EXPECT_EQ(charms->GetTileAnimation()->m_bVisible, row.charmsVisible);
        // A non-empty zone script after the call means the quest queued a step.
        EXPECT_EQ(!Idle(), row.scripted);
        if (row.scripted) {
            // The scene's lock stays until the scene leaves for the archery.
            Clips const heard = Voices(RunScript(200));
            EXPECT_TRUE(Has(heard, "KVHR0028"));
            EXPECT_TRUE(Has(heard, "KVNA0919c"));
            EXPECT_EQ(CurrentSequence(charms), hv::HashString("CursedCharmsIdle"));
        }
        Leave();
    }
}

// The tree is set to Idle before the entry so the check sees only what entering area 0 does. With
// kRingFallen alone, the tree goes to Ring_Gone_Idle and a step is queued. With kRingPickedUp as
// well, neither happens.
TEST_F(FindTheRingTest, TheRingLyingUnderTheTreeComesBackOnEnteringItsArea)
{
    for (uint64_t bits : {Q6::kRingFallen.Mask(), (Q6::kRingFallen | Q6::kRingPickedUp).Mask()}) {
        SCOPED_TRACE(bits);
        EnterWith(6, bits);
        RunScript();
        game::AdventureCharacter* tree = Agent("Quest2Tree");
        tree->GetTileAnimation()->Play(hv::HashString("Idle"), 0);
        Ring()->OnTransitionToArena(0);
        bool const lying = bits == Q6::kRingFallen.Mask();
        EXPECT_EQ(CurrentSequence(tree) == hv::HashString("Ring_Gone_Idle"), lying);
        EXPECT_EQ(!Idle(), lying) << "the ring is made by a step";
        Leave();
    }
}

// One horsefly touch case. held is passed through as OnTouch's last argument, and busy fills the
// script before the touch. An empty clips list means the touch must leave the script's step count
// unchanged.
struct HorseflyRow {
    char const* name;
    uint64_t bits;
    bool held, busy;
    uint64_t bitsAfter;
    std::vector<std::string> clips;  // the first clips heard, in order
};

// Every row carries kWitchTask. The held and busy rows expect no step and no change of bits. The
// scene row starts from kTreeReached alone and adds kHorseflyInspected. The flower row adds
// kHorseflyInspected while keeping kFlowerOwned.
TEST_F(FindTheRingTest, HorseflyTouchesByStage)
{
    uint64_t const task = Q6::kWitchTask.Mask();
    HorseflyRow const rows[] = {
        {"held", task | Q6::kTreeReached.Mask(), true, false, task | Q6::kTreeReached.Mask(), {}},
        {"busy", task | Q6::kTreeReached.Mask(), false, true, task | Q6::kTreeReached.Mask(), {}},
        {"caught", task | Q6::kHorseflyCaught.Mask(), false, false, task | Q6::kHorseflyCaught.Mask(), {"KVNA0921"}},
        {"flower held, not inspected", task | Q6::kFlowerOwned.Mask(), false, false,
         task | (Q6::kFlowerOwned | Q6::kHorseflyInspected).Mask(), {"KVNA0250"}},
        {"tree not reached", task, false, false, task, {"KVNA0917"}},
        {"inspected, no flower", task | (Q6::kTreeReached | Q6::kHorseflyInspected).Mask(), false, false,
         task | (Q6::kTreeReached | Q6::kHorseflyInspected).Mask(), {"KVNA0919"}},
        {"the horsefly scene", task | Q6::kTreeReached.Mask(), false, false,
         task | (Q6::kTreeReached | Q6::kHorseflyInspected).Mask(), {"KVHR0026"}},
    };
    for (HorseflyRow const& row : rows) {
        SCOPED_TRACE(row.name);
        EnterWith(6, row.bits);
        RunScript();
        if (row.busy)
            MakeBusy();
        // The count is taken after MakeBusy, so the busy row compares against the script that
        // already holds the wait step.
        size_t const before = static_cast<size_t>(std::distance(Script().begin(), Script().end()));
        game::AdventureCharacter* horsefly = Agent("Horsefly");
        // The flag is cleared before each touch so every row starts from the same manager state.
        Manager().SetHandledBaseCase(false);
        Ring()->OnTouch(*horsefly, At(horsefly), row.held);
        EXPECT_EQ(Bits(6), row.bitsAfter);
        if (row.clips.empty()) {
            EXPECT_EQ(static_cast<size_t>(std::distance(Script().begin(), Script().end())), before);
        } else {
            Clips heard = Voices(RunScript());
            // SFX_ streams are removed, so the size check below counts only voiced lines.
            heard.erase(std::remove_if(heard.begin(), heard.end(),
                                       [](std::string const& s) { return s.rfind("SFX_", 0) == 0; }),
                        heard.end());
            // Checks that at least as many lines were heard as are listed, and that the first
            // listed clip appears somewhere among them.
            ASSERT_GE(heard.size(), row.clips.size());
            EXPECT_TRUE(Has(heard, row.clips.front()));
        }
        if (std::string(row.name) == "the horsefly scene") {
            // The fact was found and the horsefly rests on its idle.
            EXPECT_FALSE(Save().IsSet(game::GameSaveData::kFactNotFound, 12));
            EXPECT_EQ(CurrentSequence(horsefly), hv::HashString("HorseFly_Idle"));
        }
        Leave();
    }
}

// Without kWitchTask the touch still queues a step. It also leaves the manager's handled-base-case
// flag unset and sets no walk target on the horsefly.
TEST_F(FindTheRingTest, HorseflyBeforeTheTaskSaysNotYetAndSkipsTheDefault)
{
    EnterWith(6, 0);
    RunScript();
    game::AdventureCharacter* horsefly = Agent("Horsefly");
    Manager().SetHandledBaseCase(false);
    Ring()->OnTouch(*horsefly, At(horsefly), false);
    EXPECT_FALSE(Idle());
    EXPECT_FALSE(Manager().HasHandledBaseCase()) << "the character's own touch must not run";
    EXPECT_NE(Scene()->GetWalkTarget(), horsefly);
}

// clip is read only for 'C' rows and is null in all the others.
struct ReleaseRow {
    uint64_t bits;
    uint32_t heldMs;
    char expect;  // 'W' walk to the tree, 'C' the clip below first, 'P' the prediction, '-' nothing
    char const* clip;
};

// Held-time bounds for the caught stage, traced from the rows: 499 ms gives KVNA0921, 500 and 2000
// give nothing, and 2001 gives KVHR0023. With kSpiderDiagramDone, both 499 and 2001 give KVNA0922.
// Adding kRingFallen makes a 499 ms hold queue the prediction, while a 2001 ms hold does nothing.
TEST_F(FindTheRingTest, TheTreeAnswersItsReleaseByHeldTimeAndStage)
{
    uint64_t const task = Q6::kWitchTask.Mask();
    uint64_t const caught = task | (Q6::kTreeReached | Q6::kHorseflyCaught).Mask();
    ReleaseRow const rows[] = {
        {0, 0, 'C', "KVNA0916"},
        {task, 499, 'W', nullptr},
        {task | Q6::kTreeReached.Mask(), 499, 'C', "KVNA0918"},
        {caught, 499, 'C', "KVNA0921"},
        {caught | Q6::kSpiderDiagramDone.Mask(), 499, 'C', "KVNA0922"},
        {caught | (Q6::kSpiderDiagramDone | Q6::kRingFallen).Mask(), 499, 'P', nullptr},
        {caught, 500, '-', nullptr},
        {caught, 2000, '-', nullptr},
        {caught, 2001, 'C', "KVHR0023"},
        {caught | Q6::kSpiderDiagramDone.Mask(), 2001, 'C', "KVNA0922"},
        {caught | (Q6::kSpiderDiagramDone | Q6::kRingFallen).Mask(), 2001, '-', nullptr},
    };
    for (ReleaseRow const& row : rows) {
        SCOPED_TRACE(std::to_string(row.bits) + " held " + std::to_string(row.heldMs));
        EnterWith(6, row.bits);
        RunScript();
        game::AdventureCharacter* tree = Agent("Quest2Tree");
        // The walk target is cleared both before and after the character's own touch, so a target
        // seen later can only come from OnRelease.
        Scene()->SetWalkTarget(nullptr, 0);
        // The qualified name calls AdventureCharacter's own OnTouch without virtual dispatch, so
        // that Update then counts held time on the tree.
        tree->game::AdventureCharacter::OnTouch(At(tree));
        Scene()->SetWalkTarget(nullptr, 0);
        tree->Update(row.heldMs);
        // The hold must equal heldMs exactly, including 0 for the first row.
        ASSERT_EQ(tree->GetTimeHeld(), row.heldMs);
        Ring()->OnRelease(*tree, At(tree));
        switch (row.expect) {
        case 'W':
            EXPECT_EQ(Scene()->GetWalkTarget(), tree);
            EXPECT_TRUE(Idle());
            break;
        case '-':
            EXPECT_TRUE(Idle());
            EXPECT_EQ(Scene()->GetWalkTarget(), nullptr);
            break;
        case 'P':
            EXPECT_FALSE(Idle());
            break;
        // Braces are needed to scope the const local inside the case.
        case 'C': {
            Clips const heard = Voices(RunScript());
            ASSERT_FALSE(heard.empty());
            EXPECT_EQ(heard.front(), row.clip);
            break;
        }
        }
        Leave();
    }
}

// These are the same bits as the 'W' row above. Here no touch or Update precedes the release, and
// the only check is that the running script stops any walk target from being set.
TEST_F(FindTheRingTest, AReleaseWhileAScriptRunsIsIgnored)
{
    EnterWith(6, Q6::kWitchTask.Mask());
    RunScript();
    MakeBusy();
    game::AdventureCharacter* tree = Agent("Quest2Tree");
    Scene()->SetWalkTarget(nullptr, 0);
    Ring()->OnRelease(*tree, At(tree));
    EXPECT_EQ(Scene()->GetWalkTarget(), nullptr);
}

// The drop plays the item sound at once, but kHorseflyCaught is set only when the queued step
// runs. After that step the satchel holds just the Horsefly and the horsefly character is hidden.
TEST_F(FindTheRingTest, TheFlowerGivenToTheHorseflyIsCaughtInTheSatchel)
{
    EnterWith(6, (Q6::kWitchTask | Q6::kTreeReached | Q6::kFlowerOwned).Mask());
    RunScript();
    ASSERT_EQ(Items(), (std::vector<std::string>{"Flower"}));
    game::AdventureCharacter* horsefly = Agent("Horsefly");
    // The flag is reset so PlayedItemCASFX reflects only this drop.
    Quest(4)->ResetFlagForItemCASFX();
    Ring()->DroppedItemOnCharacter(*Item("Flower"), *horsefly);
    EXPECT_TRUE(Quest(4)->PlayedItemCASFX());
    EXPECT_FALSE(QuestHas(Q6::kHorseflyCaught)) << "caught when the step runs";
    RunScript();
    EXPECT_TRUE(QuestHas(Q6::kHorseflyCaught));
    EXPECT_EQ(Items(), (std::vector<std::string>{"Horsefly"}));
    EXPECT_FALSE(horsefly->GetTileAnimation()->m_bVisible);
}

// Between the drop and its step, the flower is erased and a new one is added. After the step one
// Flower and one Horsefly remain, so the step removes nothing that was added in the meantime.
TEST_F(FindTheRingTest, TheCatchNeverErasesAnotherItemMadeMeanwhile)
{
    EnterWith(6, (Q6::kWitchTask | Q6::kTreeReached | Q6::kFlowerOwned).Mask());
    RunScript();
    game::AdventureCharacter* horsefly = Agent("Horsefly");
    Ring()->DroppedItemOnCharacter(*Item("Flower"), *horsefly);
    // The flower leaves before the step runs and a new one takes its slot.
    Satchel().Erase(Satchel().FindByName("Flower"));
    Quest(4)->ManuallyAddItemToInventory("Flower", "InventoryItems", -1);
    RunScript();
    EXPECT_EQ(CountItems("Flower"), 1);
    EXPECT_EQ(CountItems("Horsefly"), 1);
    EXPECT_TRUE(QuestHas(Q6::kHorseflyCaught));
}

// One drop case. claimed is what PlayedItemCASFX must report. bitsAdded is ORed onto the bits read
// just before the drop.
struct DropRow {
    char const* item;
    char const* on;
    bool claimed;
    uint64_t bitsAdded;
};

// Only Horsefly on Quest2Tree is claimed: it adds kSpiderDiagramPending and takes the horsefly out
// of the satchel. Ring on Witch is not claimed, but it sets the witch as walk target with id
// kRingDroppedOnWitch, which the hand-over test below passes to OnReachedCharacter.
TEST_F(FindTheRingTest, DropsClaimOnlyTheirPairs)
{
    uint64_t const start = (Q6::kWitchTask | Q6::kTreeReached | Q6::kFlowerOwned | Q6::kHorseflyCaught).Mask();
    DropRow const rows[] = {
        {"Horsefly", "Quest2Tree", true, Q6::kSpiderDiagramPending.Mask()},
        {"Horsefly", "Witch", false, 0},
        {"Horsefly", "Horsefly", false, 0},
        {"Ring", "Quest2Tree", false, 0},
        {"Ring", "Witch", false, 0},
    };
    for (DropRow const& row : rows) {
        SCOPED_TRACE(std::string(row.item) + " on " + row.on);
        EnterWith(6, start);
        RunScript();
        // The start bits put no Ring back, so the Ring rows add one by hand. The RunScript that
        // follows lets any step from that addition finish before the bits are read.
        if (Item(row.item) == nullptr)
            Quest(4)->ManuallyAddItemToInventory(row.item, "InventoryItems", -1);
        RunScript();
        uint64_t const before = Bits(6);
        game::AdventureCharacter* target = Agent(row.on);
        Scene()->SetWalkTarget(nullptr, 0);
        Quest(4)->ResetFlagForItemCASFX();
        {
            // The Delivery exists only around the drop call, and the checks run after its
            // destructor.
            game::Inventory::Delivery delivery(Satchel());
            Ring()->DroppedItemOnCharacter(*Item(row.item), *target);
        }
        EXPECT_EQ(Quest(4)->PlayedItemCASFX(), row.claimed);
        EXPECT_EQ(Bits(6), before | row.bitsAdded);
        if (row.claimed) {
            EXPECT_EQ(Item(row.item), nullptr) << "the horsefly left the satchel at once";
        }
        if (std::string(row.item) == "Ring" && std::string(row.on) == "Witch") {
            EXPECT_EQ(Scene()->GetWalkTarget(), target);
            EXPECT_EQ(Scene()->GetWalkTargetID(), Q6::kRingDroppedOnWitch);
        }
        Leave();
    }
}

// With a transition to area 2 under way, dropping the Horsefly on the tree plays no sound, sets no
// pending bit and leaves the horsefly in the satchel.
TEST_F(FindTheRingTest, DropsDuringATransitionOrOnAnotherCharacterAreNotClaimed)
{
    EnterWith(6, (Q6::kWitchTask | Q6::kHorseflyCaught).Mask());
    RunScript();
    game::AdventureCharacter* tree = Agent("Quest2Tree");
    Quest(4)->TransitionToArena(2, 0);
    ASSERT_TRUE(Scene()->IsTransitionUnderway());
    Quest(4)->ResetFlagForItemCASFX();
    Ring()->DroppedItemOnCharacter(*Item("Horsefly"), *tree);
    EXPECT_FALSE(Quest(4)->PlayedItemCASFX());
    EXPECT_FALSE(QuestHas(Q6::kSpiderDiagramPending));
    EXPECT_NE(Item("Horsefly"), nullptr);
}

// One minigame return. game, object and success are written into the save's launch fields before
// entry. bitsAfter is checked straight after entry, before any step runs.
struct ReturnRow {
    char const* name;
    uint64_t bits;
    game::MiniGameID game;
    uint32_t object;
    bool success;
    uint64_t bitsAfter;
    bool backToHorseflyArea;
};

// Every row clears kLaunchGame and kLaunchResult. A known pending bit is cleared whether the game
// was won or lost. Worked: a lost archery game clears kArcheryPending, adds kHorseflyAreaVisited
// and ends in area 3. A diagram with object 13 leaves kSpiderDiagramPending set and adds nothing.
TEST_F(FindTheRingTest, ReturnsClearTheirPendingBitAndTheRecord)
{
    uint64_t const b = (Q6::kWitchTask | Q6::kTreeReached).Mask();
    ReturnRow const rows[] = {
        {"archery won", b | Q6::kArcheryPending.Mask(), game::eMiniGameArchery, 36, true, b | Q6::kCharmsBroken.Mask(), false},
        // Back in the horsefly's area, which arms the charms' scene again.
        {"archery lost", b | Q6::kArcheryPending.Mask(), game::eMiniGameArchery, 36, false, b | Q6::kHorseflyAreaVisited.Mask(),
         true},
        {"spider won", b | Q6::kSpiderDiagramPending.Mask(), game::eMiniGameDiagrams, 15, true, b | Q6::kSpiderDiagramDone.Mask(),
         false},
        {"spider lost", b | Q6::kSpiderDiagramPending.Mask(), game::eMiniGameDiagrams, 15, false, b, false},
        {"flower won", b | Q6::kFlowerDiagramPending.Mask(), game::eMiniGameDiagrams, 0, true, b | Q6::kFlowerOwned.Mask(), false},
        {"flower lost", b | Q6::kFlowerDiagramPending.Mask(), game::eMiniGameDiagrams, 0, false, b, false},
        {"another diagram", b | Q6::kSpiderDiagramPending.Mask(), game::eMiniGameDiagrams, 13, true,
         b | Q6::kSpiderDiagramPending.Mask(), false},
    };
    for (ReturnRow const& row : rows) {
        SCOPED_TRACE(row.name);
        // This runs last inside EnterWith's prepare, after quest 6's bits and state are written.
        EnterWith(6, row.bits, [&](game::GameSaveData& s) {
            s.Set(game::GameSaveData::kLaunchGame, row.game);
            s.Set(game::GameSaveData::kLaunchObject, row.object);
            s.Set(game::GameSaveData::kLaunchResult, row.success ? 1 : 0);
        });
        EXPECT_EQ(Bits(6), row.bitsAfter);
        EXPECT_EQ(Save().Get(game::GameSaveData::kLaunchGame), 0);
        EXPECT_EQ(Save().Get(game::GameSaveData::kLaunchResult), 0);
        Clips const heard = Voices(RunScript());
        Settle();
        EXPECT_EQ(Scene()->GetCurrentArea() == 3, row.backToHorseflyArea);
        if (std::string(row.name) == "spider won") {
            EXPECT_TRUE(Has(heard, "KVHR0034"));
        }
        Leave();
    }
}

// Adding a Flower with only kWitchTask sets kFlowerDiagramPending and writes the launch hash, game
// and extra (6). With kFlowerOwned already set, nothing launches and kLaunchHash stays 0.
TEST_F(FindTheRingTest, PickingUpTheFlowerLaunchesItsDiagramUntilItIsOwned)
{
    for (uint64_t bits : std::vector<uint64_t>{Q6::kWitchTask.Mask(), (Q6::kWitchTask | Q6::kFlowerOwned).Mask()}) {
        SCOPED_TRACE(bits);
        EnterWith(6, bits);
        RunScript();
        Quest(4)->ManuallyAddItemToInventory("Flower", "InventoryItems", -1);
        bool const launches = (bits & Q6::kFlowerOwned.Mask()) == 0;
        EXPECT_EQ(QuestHas(Q6::kFlowerDiagramPending), launches);
        // Frames run until the script empties, a transition starts or 600 frames pass. RunScript
        // is not used because it stops only on an empty script.
        for (int i = 0; i < 600 && !Script().IsEmpty() && !Scene()->IsTransitionUnderway(); ++i)
            Frame();
        if (launches) {
            EXPECT_EQ(static_cast<uint32_t>(Save().Get(game::GameSaveData::kLaunchHash)),
                      hv::HashString("Quest2Flower"));
            EXPECT_EQ(Save().Get(game::GameSaveData::kLaunchGame), game::eMiniGameDiagrams);
            EXPECT_EQ(Save().Get(game::GameSaveData::kLaunchExtra), 6);
        } else {
            EXPECT_EQ(Save().Get(game::GameSaveData::kLaunchHash), 0);
        }
        Leave();
    }
}

// Every row reuses a single zone entry and sets the quest's conditions directly. The whole list of
// voiced lines must match exactly. Worked: kTreeReached with kFlowerOwned gives KVNA0920 whether
// or not the horsefly was inspected. Every bit through kRingPickedUp gives KVNA0916, the same as
// 0.
TEST_F(FindTheRingTest, HintRows)
{
    struct Row {
        uint64_t bits;
        std::vector<std::string> lines;
    };
    uint64_t const t = (Q6::kWitchTask | Q6::kTreeReached).Mask();
    Row const rows[] = {
        {0, {"KVNA0916"}},
        {Q6::kWitchTask.Mask(), {"KVNA0917"}},
        {t, {"KVNA0918"}},
        {t | Q6::kFlowerOwned.Mask(), {"KVNA0920"}},
        {t | Q6::kHorseflyInspected.Mask(), {"KVNA0919"}},
        {t | (Q6::kHorseflyInspected | Q6::kFlowerOwned).Mask(), {"KVNA0920"}},
        {t | (Q6::kHorseflyInspected | Q6::kFlowerOwned | Q6::kHorseflyCaught).Mask(), {"KVNA0921"}},
        {t | (Q6::kHorseflyInspected | Q6::kFlowerOwned | Q6::kHorseflyCaught | Q6::kSpiderDiagramDone).Mask(),
         {"KVNA0922", "KVNA0251"}},
        {t | (Q6::kSpiderDiagramDone | Q6::kHorseflyInspected | Q6::kFlowerOwned | Q6::kHorseflyCaught |
             Q6::kRingFallen).Mask(),
         {"KVNA0251c"}},
        {t | (Q6::kSpiderDiagramDone | Q6::kHorseflyInspected | Q6::kFlowerOwned | Q6::kHorseflyCaught |
             Q6::kRingFallen | Q6::kRingPickedUp).Mask(),
         {"KVNA0916"}},
    };
    EnterWith(6, 0);
    RunScript();
    for (Row const& row : rows) {
        SCOPED_TRACE(row.bits);
        // The previous row's bits are cleared first, then this row's mask is set in a single call.
        Ring()->resetConditions();
        Ring()->setCondition(row.bits, true);
        Ring()->OnPressedHintButton();
        EXPECT_EQ(Voices(RunScript()), row.lines);
    }
    // Silent while a script runs.
    MakeBusy();
    // The count includes the wait step, so any hint step appended would raise it.
    size_t const before = static_cast<size_t>(std::distance(Script().begin(), Script().end()));
    Ring()->OnPressedHintButton();
    EXPECT_EQ(static_cast<size_t>(std::distance(Script().begin(), Script().end())), before);
}

// Only the ready bits drop the ring: kRingFallen is set, SFX_RingFalls plays and the tree rests on
// Ring_Gone_Idle with highlighting enabled. Without kSpiderDiagramDone, or with the ring already
// fallen, nothing is queued.
TEST_F(FindTheRingTest, RubbingTheTreeDropsTheRingOnceTheSpiderIsLabelled)
{
    uint64_t const ready = (Q6::kWitchTask | Q6::kTreeReached | Q6::kHorseflyCaught | Q6::kSpiderDiagramDone).Mask();
    for (uint64_t bits : std::vector<uint64_t>{ready, ready & ~Q6::kSpiderDiagramDone.Mask(), ready | Q6::kRingFallen.Mask()}) {
        SCOPED_TRACE(bits);
        EnterWith(6, bits);
        RunScript();
        game::AdventureCharacter* tree = Agent("Quest2Tree");
        Ring()->OnInteractableRubbed(*tree);
        bool const drops = bits == ready;
        // After the rub the bit must be set exactly when it dropped now or was already set.
        EXPECT_EQ(QuestHas(Q6::kRingFallen), drops || (bits & Q6::kRingFallen.Mask()) != 0);
        if (drops) {
            Clips const heard = Voices(RunScript());
            EXPECT_TRUE(Has(heard, "SFX_RingFalls"));
            EXPECT_EQ(CurrentSequence(tree), hv::HashString("Ring_Gone_Idle"));
            EXPECT_FALSE(tree->IsHighlightingDisabled());
        } else {
            EXPECT_TRUE(Idle());
        }
        Leave();
    }
}

// Reaching the witch with kRingDroppedOnWitch plays the item sound, empties the satchel, completes
// quest 6 with kRingHandedOver set and activates quest 7. The frames that follow check that input
// stays locked and that the lines play in order.
TEST_F(FindTheRingTest, TheHandOverEndsTheQuestAndTheGardenOpeningReleasesEveryLock)
{
    EnterWith(6, (Q6::kWitchTask | Q6::kTreeReached | Q6::kRingFallen | Q6::kRingPickedUp).Mask());
    RunScript();
    ASSERT_EQ(Items(), (std::vector<std::string>{"Ring"}));
    game::AdventureCharacter* witch = Agent("Witch");
    Quest(4)->ResetFlagForItemCASFX();
    Ring()->OnReachedCharacter(*witch, Q6::kRingDroppedOnWitch);
    EXPECT_TRUE(Quest(4)->PlayedItemCASFX());
    EXPECT_TRUE(Items().empty());
    EXPECT_TRUE(Manager().IsQuestComplete(6));
    EXPECT_TRUE(Manager().IsQuestActive(7));
    EXPECT_TRUE(Manager().GetQuestHasFlag(6, Q6::kRingHandedOver.Mask()));
    // Input stays locked from the witch's line through the pop-up and the opening.
    device::ClearAudioRecords();
    std::vector<std::string> heard;
    bool unlockedEarly = false;
    for (int i = 0; i < 4000 && !Script().IsEmpty(); ++i) {
        Frame();
        // Frame 0 is exempt. Any later frame with the script still running and input unlocked
        // fails the test.
        if (!Script().IsEmpty() && !Scene()->IsQuestInputLocked() && i > 0)
            unlockedEarly = true;
    }
    // One extra frame runs after the script empties before the streams are read.
    Frame();
    Clips const clips = Voices(Started());
    EXPECT_FALSE(unlockedEarly);
    ASSERT_TRUE(Has(clips, "KVWI0007"));
    ASSERT_TRUE(Has(clips, "KVNA0248d"));
    ASSERT_TRUE(Has(clips, "KVHR0038"));
    // pos gives clips.size() for a missing clip, and KVWI0011's presence is not asserted
    // separately.
    auto pos = [&](char const* c) { return std::find(clips.begin(), clips.end(), c) - clips.begin(); };
    EXPECT_LT(pos("KVWI0007"), pos("KVNA0248d"));
    EXPECT_LT(pos("KVNA0248d"), pos("KVHR0038"));
    EXPECT_LT(pos("KVHR0038"), pos("KVWI0011"));
    // The lock stack must be back to 0 once the script has ended.
    EXPECT_EQ(Quest(4)->GetInputLockStackSize(), 0);
    EXPECT_FALSE(Scene()->IsQuestInputLocked());
}

} // namespace
} // namespace gardentest
