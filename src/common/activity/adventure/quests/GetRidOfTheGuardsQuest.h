#ifndef GAME_ADVENTURE_QUESTS_GETRIDOFTHEGUARDSQUEST_H
#define GAME_ADVENTURE_QUESTS_GETRIDOFTHEGUARDSQUEST_H

#include <cstdint>
#include <string>

#include "engine/core/Vector3.h"
#include "engine/sound/StreamingSound.h"
#include "framework/sequencer/Sequencer.h"
#include "src/common/activity/adventure/AdventureQuest.h"
#include "src/common/activity/adventure/QuestBits.h"

namespace game {

class Barrel;
class MeatPantry;

// The quest's voice lines, in their listed order.
struct GetRidOfTheGuardsVOs {
    std::string openingHeroine = "KVHRVS0066";
    std::string openingNarrator1 = "KVNAVS0081";
    std::string openingNarrator2 = "KVNAVS0082";
    std::string openingNarrator3 = "KVNAVS0083";
    std::string openingNarrator4 = "KVNAVS0084";
    std::string hintFindGuards = "KVNAVS0085"; // also the tall guard tapped before the guards are seen
    std::string guardsSpotted = "KVHRVS0067";  // also the mother bear tapped before the bell
    std::string hintBeforeArea6 = "KVNA0902";
    std::string atBackGate = "KVHRVS0068";     // walking into the back gate's sensor box
    std::string backGateTapped = "KVHRVS0069"; // the back gate or its guard
    std::string area6Entered = "KVHRVS0070";
    std::string dinnerTooEarly = "KVHRVS0071"; // the dinner bell or table tapped too early
    std::string dinnerAside = "KVHRVS0072";    // not played
    std::string hintReadRecipe = "KVNA0903";
    std::string kitchenEntered = "KVHRVS0073";  // also the cauldron tapped before the recipe is read
    std::string tripletsReached = "KVHRVS0074"; // also when they agree to help
    std::string tripletsTalk2 = "KVHRVS0075";
    std::string tripletsTalk1 = "KVHRVS0076";
    std::string area9DoorBeforeRecipe = "KVNA0904";
    std::string recipeReadNarrator = "KVNA0905"; // also the hint until the way past the triplets is open
    std::string recipeRead = "KVHRVS0078";
    std::string area9DoorAfterRecipe = "KVNA0905"; // before the triplets open the way
    std::string tripletsAgree = "KVHRVS0080";
    // not played from the list: the store room's first entry names the clip
    std::string storeRoomEntered = "KVHRVS0081";
    std::string ingredientsMissing = "KVNA0906"; // leads the list of missing ingredients
    std::string meatMissing = "KVNA0907";
    std::string carrotMissing = "KVNA0908";
    std::string andTheLastIngredient = "KVNA0668"; // before the last of two or three missing ingredients
    std::string garlicMissing = "KVNA0909";
    std::string ingredientsMissingEnd = "KVNA0910";
    std::string hintFillCauldron = "KVNA0911";
    std::string cauldronAside = "KVHRVS0088"; // not played
    std::string stirNarrator = "KVNAVS0077";  // not played
    std::string barrelEmpty = "KVHRVS0029";   // every other empty barrel broken
    std::string barrelAside = "KVHRVS0089";   // not played
    std::string barrelMultiTapFailed = "KVNAVS0086";
    // the cauldron tapped with every ingredient held but not all of them in it
    std::string cauldronNotFull = "KVNA0911";
    std::string stewAside = "KVHRVS0091"; // not played
    std::string rubTutorial2 = "KVNAVS0062";
    std::string rubTutorial1 = "KVNAVS0087"; // also the hint until the stew is stirred
    std::string stewCooked = "KVHRVS0092";
    std::string stewOnTable = "KVHRVS0093";
    std::string stewOnTableNarrator = "KVNAVS0088"; // also the hint until the bell is rung
    std::string hintStewOnTable = "KVNA1011";
    std::string guardsRunToEat = "KVHRVS0095"; // also the dinner table tapped after the bell
    std::string backGateAfterBell = "KVHRVS0096";
    std::string mumAfterBell1 = "KVHRVS0097";
    std::string mumAfterBell2 = "KVHRVS0098";
    std::string cakeTapped = "KVHRVS0030";
    std::string hintBackToMum = "KVNA0912";
    std::string tripletsPathDone = "KVNA0905b"; // back from the path-building puzzle
};

struct GetRidOfTheGuardsSfx {
    GetRidOfTheGuardsSfx();
    ~GetRidOfTheGuardsSfx();
    std::string StirringLoop;
    std::string GuardsRun;
    std::string MumAgrees;
    std::string MumReluctant;
    std::string GuardsEatLoop;
};

// Zone 1's last story: a stew cooked and served so the guards leave their gate, then
// the mother bear's crown.
class GetRidOfTheGuardsQuest : public AdventureQuest {
public:
    static constexpr AdventureQuestIDs kId = eQuestGetRidOfTheGuards;
    typedef QuestBit<GetRidOfTheGuardsQuest> Bit;
    // Condition bits.
    static constexpr Bit eGuardsQuestBegun = Bit::At(0); // the opening script has run
    static constexpr Bit eGuardsSpotted = Bit::At(1);    // the heroine first saw the guards
    static constexpr Bit eArea6Entered = Bit::At(2);     // first entry into area 6
    static constexpr Bit eKitchenEntered = Bit::At(3);   // the heroine walked into the kitchen
    static constexpr Bit eRecipeRead = Bit::At(4);       // the heroine reached and read the recipe
    static constexpr Bit eTripletsHelping = Bit::At(5);  // the triplets agreed: the path puzzle was launched
    static constexpr Bit eTripletsPathDone = Bit::At(6); // back from the path puzzle: the way is open
    static constexpr Bit eStoreRoomEntered = Bit::At(7); // first entry into area 8
    static constexpr Bit eGarlicShotDown = Bit::At(8);   // the shelved garlic was shot down
    // the garlic's diagram was launched, its result not yet back
    static constexpr Bit eGarlicDiagramPending = Bit::At(9);
    static constexpr Bit eMousePredictionDone = Bit::At(10); // the pantry's mouse-hole prediction was asked
    static constexpr Bit ePantryOpen = Bit::At(11);          // the pantry door is open
    static constexpr Bit eMeatTaken = Bit::At(12);           // the meat went into the satchel
    static constexpr Bit eGarlicTaken = Bit::At(13);         // the garlic is held (set on return from its diagram)
    static constexpr Bit eCarrotTaken = Bit::At(14);         // the carrot went into the satchel
    static constexpr Bit eMeatInCauldron = Bit::At(15);      // the meat was dropped on the cauldron
    static constexpr Bit eGarlicInCauldron = Bit::At(16);    // the garlic was dropped on the cauldron
    static constexpr Bit eCarrotInCauldron = Bit::At(17);    // the carrot was dropped on the cauldron
    static constexpr Bit eCauldronFull = Bit::At(18);        // all three are in: the stew can be stirred
    static constexpr Bit eStewCooked = Bit::At(19);          // the cauldron was stirred: the stew went into the satchel
    static constexpr Bit eStewOnTable = Bit::At(20);         // the stew was dropped on the dinner table
    static constexpr Bit eDinnerBellRung = Bit::At(21);      // the dinner bell was rung: the guards ran off to eat
    static constexpr Bit eMumCrownOff = Bit::At(22);   // the mother bear was reached after the bell: the quest ends
    static constexpr Bit eTripletsAsked = Bit::At(23); // the triplets were reached before the recipe was read
    static constexpr Bit eAllIngredientsTaken = eMeatTaken | eGarlicTaken | eCarrotTaken; // the three ingredients
    // the three in the cauldron
    static constexpr Bit eAllInCauldron = eMeatInCauldron | eGarlicInCauldron | eCarrotInCauldron;
    QuestBits<GetRidOfTheGuardsQuest> Bits() { return QuestBits<GetRidOfTheGuardsQuest>(*this); }
    QuestBitsView<GetRidOfTheGuardsQuest> Bits() const { return QuestBitsView<GetRidOfTheGuardsQuest>(*this); }
    // 16.16 per millisecond: about 10 pixels right and 5 up a second.
    static constexpr int32_t kTripletsDxRaw = 655;
    static constexpr int32_t kTripletsDyRaw = -328;

    GetRidOfTheGuardsQuest(unsigned long id, AdventureQuestManager* manager);
    ~GetRidOfTheGuardsQuest() override;

    void OnPause() override;
    void OnResume() override;
    void OnStart(bool fresh) override;
    void OnUpdate(uint32_t dt) override;
    void OnExit(bool completed, bool popup) override;
    void OnTouch(AdventureCharacter& character, hv::Vector2 const& point, bool held) override;
    void OnHeld(AdventureCharacter& character, hv::Vector2 const& point) override;
    void OnRelease(AdventureCharacter& character, hv::Vector2 const& point) override;
    void DroppedItemOnCharacter(AdventureInventoryItem& item, AdventureCharacter& character) override;
    void OnItemDropped(AdventureInventoryItem& item, hv::Vector2 at, uint32_t word) override;
    void OnItemPickedUp(AdventureInventoryItem& item, uint32_t word) override;
    void OnItemAddedToInventory(AdventureInventoryItem& item, unsigned short slot, uint32_t word) override;
    void OnTransitionToArena(int arena) override;
    void OnPressedHintButton() override;
    void OnInteractableRubbed(AdventureCharacter& character) override;
    void OnInteractableRubFail(AdventureCharacter& character) override;
    void OnMultiTap(AdventureCharacter& character) override;
    void OnMultiTapFail(AdventureCharacter& character, int taps) override;
    void OnWalkerCollision(hv::RTTIBase& other, hv::CollisionInfo const& info) override;
    void OnReachedCharacter(AdventureCharacter& character, uint32_t id) override;
    void OnReturnedFromMinigame(uint32_t nameHash, MiniGameID game, bool success, uint32_t object, uint32_t extra,
                                bool clearRecord) override;
    void Save() override;
    void Load() override;

    bool HasAllIngredients() const;
    void SequenceRemainingIngredients();
    void GiveRubTutorial(hv::Vector3 const& worldPoint);
    void SeqTriplets();
    void MoveTriplets(uint32_t dt);
    void DoAllSortsOfGuardHacks();
    bool DoAllSortsOfGuardHacksVersion2();

    // The crown-off fade: frames x 1000 / frame rate (16.16), in whole milliseconds.
    static uint32_t CrownFadeMs(uint32_t frames, int32_t framesPerSecondRaw);

    GetRidOfTheGuardsVOs const& GetVOs() const { return m_VOs; }
    uint32_t GetTripletsStep() const { return m_uTripletsStep; }
    void SetTripletsStep(uint32_t step) { m_uTripletsStep = step; }
    uint32_t GetEmptyBarrelCount() const { return m_uEmptyBarrels; }
    bool IsTripletsWalking() const { return m_bTripletsWalking; }
    void SetTripletsWalking(bool on) { m_bTripletsWalking = on; }
    hv::StreamingSound& GetGuardsEatingLoop() { return m_GuardsEatingLoop; }
    hvfw::Sequencer& GetOwnSequencer() { return m_OwnSequencer; }

private:
    void SetUpArea7();
    void SetUpArea8();
    void SetUpBarrels();
    void ShootGarlic(AdventureCharacter& shelf);
    void BreakBarrel(Barrel& barrel);
    void RingBell(AdventureCharacter& bell);
    void OpenPantry(MeatPantry& pantry);
    void SeqCrownOff(AdventureCharacter& bear);

    GetRidOfTheGuardsVOs m_VOs;
    GetRidOfTheGuardsSfx m_Sfx;
    uint32_t m_uTripletsStep;
    uint32_t m_uEmptyBarrels;
    bool m_bTripletsWalking;
    hv::StreamingSound m_GuardsEatingLoop;
    hvfw::Sequencer m_OwnSequencer;
    // The back gate's box: a contact in this frame, and in the last one.
    bool m_bBackGateContact;
    bool m_bBackGateContactBefore;
};

} // namespace game

#endif
