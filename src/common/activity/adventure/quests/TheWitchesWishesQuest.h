#ifndef GAME_ADVENTURE_QUESTS_THEWITCHESWISHESQUEST_H
#define GAME_ADVENTURE_QUESTS_THEWITCHESWISHESQUEST_H

#include <cstdint>
#include <string>

#include <boost/shared_ptr.hpp>

#include "src/common/activity/adventure/AdventureQuest.h"

namespace hv {
class AnimationEngine;
class TileAnimation;
} // namespace hv

namespace game {

// The quest's voice lines, in their listed order.
struct TheWitchesWishesQuestVOs {
    std::string dragPromptCopy = "KVNA0346b"; // not played: dragPrompt is the one spoken
    std::string opening1 = "KVWI0036";
    std::string opening2 = "KVHR0120";
    std::string opening3 = "KVWI0037";
    std::string opening4 = "KVHR0121";
    std::string opening5 = "KVWI0038";
    std::string mumBeforeEnd = "KVHR0305";
    std::string hintFirstWish = "KVNA0943";
    std::string hintCrackStones = "KVNA0346"; // after the rock prediction; a failed multi-tap on a geode or a rock
    std::string rockCracked = "KVHR0124";
    std::string geodeCracked = "KVHR0125";
    std::string firstReminder1 = "KVWI0039";
    std::string reminderHeroine = "KVHR0043"; // the heroine's line of every reminder
    std::string firstReminder2 = "KVWI0040";
    std::string firstWishAside = "KVHR0126"; // not played
    std::string witchRefusesRocks = "KVWI0041";
    std::string firstGranted1 = "KVWI0042";
    std::string firstGranted2 = "KVHR0127";
    std::string berriesAside = "KVHR0128"; // not played
    std::string bushRubFailed = "KVNA0347";
    std::string blueBushShaken = "KVHR0129";
    std::string redBushShaken = "KVHR0130";
    std::string secondReminder1 = "KVWI0043";
    std::string secondReminder2 = "KVWI0044";
    std::string secondWishAside = "KVHR0131"; // not played
    std::string hintSecondWish = "KVNA0944";
    std::string witchRefusesBlueBerries = "KVWI0045";
    std::string secondGranted1 = "KVWI0046";
    std::string secondGranted2 = "KVHR0132";
    std::string thirdReminder1 = "KVWI0047";
    std::string thirdReminder2 = "KVWI0048";
    std::string nestsAside = "KVHR0133"; // not played
    std::string hintThirdWish = "KVNA0945";
    std::string allNestsTaken = "KVHR0134";
    std::string thirdGranted1 = "KVWI0049";
    std::string thirdGranted2 = "KVHR0135";
    std::string thirdGranted3 = "KVWI0050";
    std::string thirdGranted4 = "KVHR0137";
    std::string thirdGranted5 = "KVWI0051";
    std::string thirdGranted6 = "KVHR0138";
    std::string hintAfterThirdWish = "KVNA0929";
    std::string leavingAside = "KVHR0139"; // not played
    std::string leaving = "KVHR0140";      // to the mother bear
    // drag it onto the witch: a witch tap; the hint in area 1 before the kit is given
    std::string dragPrompt = "KVNA0346b";
    std::string hintGoToWitch = "KVNA0916"; // before the kit is given, and while the wish asked for is all carried
};

struct TheWitchesWishesSFX {
    TheWitchesWishesSFX();
    ~TheWitchesWishesSFX();
    std::string stoneCracks, bushRustling, wispRub, wolves, mumQuick;
};

namespace BerryState {
enum BerryStateEnum {
    eOnBush = 0,     // the berries hang on the bush
    eShaken = 1,     // shaken down: they lie below it
    ePicked = 2,     // picked and carried
    eGranted = 3,    // the second wish is granted: every bush is bare
};
}

// The witch's three wishes (quest 11). Its fifteen wish objects live only in its bits:
// geodes "Ge0".."Ge2", rocks "Ro0".."Ro2", bushes "RedBerries0".."2" and "BlueBerries0"..
// "2", nests "NestTree", "NestOnGround", "NestInGrass". Each area entry brings their art,
// presence and touchability into line with the bits.
class TheWitchesWishesQuest : public AdventureQuest {
public:
    static constexpr int kBushes = 3;
    // Bits of the objects.
    static constexpr unsigned long long kBegun = 0x1;
    static constexpr uint32_t kGeodeTakenBase = 0x4;       // 2 + k
    static constexpr unsigned long long kFirstWish = 0x20;
    static constexpr uint32_t kRockCarriedBase = 0x40;     // 6 + k
    static constexpr uint32_t kRedFirstBase = 0x100;       // 8 + k
    static constexpr unsigned long long kSecondWish = 0x800;
    static constexpr uint32_t kBlueFirstBase = 0x1000;     // 12 + k
    static constexpr unsigned long long kTreeNestDown = 0x8000;
    static constexpr unsigned long long kTreeNestTaken = 0x10000;
    static constexpr unsigned long long kGroundNestTaken = 0x20000;
    static constexpr unsigned long long kGrassNestTaken = 0x40000;
    static constexpr unsigned long long kThirdWish = 0x100000;
    static constexpr uint32_t kRockCrackedBase = 0x800000;  // 23 + k
    static constexpr uint32_t kRedSecondBase = 0x4000000;   // 26 + k
    static constexpr uint32_t kBlueSecondBase = 0x20000000; // 29 + k: bush 2 covers bits 31 to 63
    static constexpr unsigned long long kIntroDone = 0x2;
    static constexpr unsigned long long kAllGeodes = 0x1C;
    static constexpr unsigned long long kAllRocksCarried = 0x1C0;
    static constexpr unsigned long long kAllRed = 0x700;
    static constexpr unsigned long long kBlueTwoFirst = 0x4000;
    static constexpr unsigned long long kGrassNestSecond = 0x80000;
    static constexpr unsigned long long kAllNests = 0x70000;
    static constexpr unsigned long long kRockAsked = 0x200000;
    static constexpr unsigned long long kWitchGone = 0x400000;

    TheWitchesWishesQuest(uint32_t id, AdventureQuestManager* manager);
    ~TheWitchesWishesQuest() override;

    void OnStart(bool fresh) override;
    void OnExit(bool completed, bool popup) override;
    void OnTouch(AdventureCharacter& character, hv::Vector2 const& point, bool held) override;
    void OnHeld(AdventureCharacter& character, hv::Vector2 const& point) override;
    void DroppedItemOnCharacter(AdventureInventoryItem& item, AdventureCharacter& character) override;
    void DroppedItemOnFloor(AdventureInventoryItem& item, hv::Vector2 const& point) override;
    void OnItemDropped(AdventureInventoryItem& item, hv::Vector2 at, uint32_t word) override;
    void OnItemPickedUp(AdventureInventoryItem& item, uint32_t word) override;
    void OnItemAddedToInventory(AdventureInventoryItem& item, unsigned short slot, uint32_t word) override;
    void OnTransitionToArena(int arena) override;
    void OnPressedHintButton() override;
    void OnInteractableRubbed(AdventureCharacter& character) override;
    void OnInteractableRubFail(AdventureCharacter& character) override;
    void OnMultiTap(AdventureCharacter& character) override;
    void OnMultiTapFail(AdventureCharacter& character, int taps) override;
    void OnReachedCharacter(AdventureCharacter& character, uint32_t id) override;
    void Save() override;
    void Load() override;

    // The witch's opening dialogue; bit 1 at its end.
    void PlayIntroVOs();
    // The leaving scene after the third wish; it ends the quest (and the zone).
    void OnExitAfterQuest();
    void ResetWitchItemDrops() { m_bWitchItemDropped = false; }
    bool WitchItemDropped() const { return m_bWitchItemDropped; }
    hv::TileAnimation* GetOverlay() const { return m_pOverlay.get(); }
    TheWitchesWishesQuestVOs const& GetVOs() const { return m_VOs; }
    TheWitchesWishesSFX const& GetSFX() const { return m_SFX; }

    // Name tests. The three-name tables answer the position 0 to 2, or 3 for a foreign name.
    static bool IsNest(unsigned long hash);
    static bool IsGeode(unsigned long hash);
    static bool IsRock(unsigned long hash);
    unsigned int WhichGeode(unsigned long hash);
    unsigned int WhichRock(unsigned long hash);
    unsigned int WhichNest(unsigned long hash);
    // stem + k for k of 0 to 3; WhichInSet answers 4 for a foreign name.
    static bool IsPartOfSet(unsigned long hash, std::string const& stem);
    unsigned int WhichInSet(unsigned long hash, std::string const& stem);

    // Bushes 0 to 2; another index reads as full and writes nothing, with a diagnostic.
    BerryState::BerryStateEnum GetRedBerryState(int k);
    BerryState::BerryStateEnum GetBlueBerryState(int k);
    void SetRedBerryState(int k, BerryState::BerryStateEnum state);
    void SetBlueBerryState(int k, BerryState::BerryStateEnum state);

    void UpdateGeodesToQuestState();
    void UpdateRocksToQuestState();
    void UpdateBerriesToQuestState();
    // Rocks touchable until the first wish, bushes full or shaken until the second.
    void DisableInactiveObjects();

private:
    BerryState::BerryStateEnum GetBerryState(int k, uint32_t firstBase, uint32_t secondBase, char const* family);
    void SetBerryState(int k, BerryState::BerryStateEnum state, uint32_t firstBase, uint32_t secondBase,
                       char const* family);
    void EnableObject(AdventureCharacter* agent, bool on);
    void MakeOverlay();
    void RemoveOverlay();
    // Puts a carried item back at once; false (reported) when the satchel is full.
    bool RestoreItem(char const* name, uint32_t tag);
    void Reminder(std::string const& first, std::string const& last);
    void FinalScene(AdventureCharacter& witch);
    void EraseAllNamed(char const* name);
    void TouchNest(AdventureCharacter& nest, hv::Vector2 const& point, bool held, bool& stop);
    void SeqWalkToObject(AdventureCharacter& object);
    void SeqAllNestsLine();

    TheWitchesWishesQuestVOs m_VOs;
    TheWitchesWishesSFX m_SFX;
    bool m_bWitchItemDropped;
    boost::shared_ptr<hv::TileAnimation> m_pOverlay;
    hv::AnimationEngine* m_pOverlayEngine;
};

} // namespace game

#endif
