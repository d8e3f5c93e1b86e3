#ifndef GAME_ADVENTURE_QUESTS_GETRIDOFTHEGUARDSQUEST_H
#define GAME_ADVENTURE_QUESTS_GETRIDOFTHEGUARDSQUEST_H

#include <cstdint>
#include <string>

#include "engine/core/Vector3.h"
#include "engine/sound/StreamingSound.h"
#include "framework/sequencer/Sequencer.h"
#include "src/common/activity/adventure/AdventureQuest.h"

namespace game {

class Barrel;
class MeatPantry;

struct GetRidOfTheGuardsVOs {
    GetRidOfTheGuardsVOs();
    ~GetRidOfTheGuardsVOs();
    std::string vo[51];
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
    enum Conditions : unsigned long long {
        eGuardsQuestBegun = 0x1,
        eGuardsSpotted = 0x2,
        eArea6Entered = 0x4,
        eKitchenEntered = 0x8,
        eRecipeRead = 0x10,
        eTripletsHelping = 0x20,
        eTripletsPathDone = 0x40,
        eStoreRoomEntered = 0x80,
        eGarlicShotDown = 0x100,
        eGarlicDiagramPending = 0x200,
        eMousePredictionDone = 0x400,
        ePantryOpen = 0x800,
        eMeatTaken = 0x1000,
        eGarlicTaken = 0x2000,
        eCarrotTaken = 0x4000,
        eMeatInCauldron = 0x8000,
        eGarlicInCauldron = 0x10000,
        eCarrotInCauldron = 0x20000,
        eCauldronFull = 0x40000,
        eStewCooked = 0x80000,
        eStewOnTable = 0x100000,
        eDinnerBellRung = 0x200000,
        eMumCrownOff = 0x400000,
        eTripletsAsked = 0x800000,
    };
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
    bool Has(unsigned long long mask) const { return hasCondition(mask); }
    void SeqSetCondition(unsigned long long mask);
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
