#ifndef GAME_ADVENTURE_QUESTS_THEWITCHESWISHESQUEST_H
#define GAME_ADVENTURE_QUESTS_THEWITCHESWISHESQUEST_H

#include <cstdint>
#include <string>

#include <boost/shared_ptr.hpp>

#include "src/common/activity/adventure/AdventureQuest.h"
#include "src/common/activity/adventure/QuestBits.h"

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
    static constexpr AdventureQuestIDs kId = eQuestTheWitchesWishes;
    typedef QuestBit<TheWitchesWishesQuest> Bit;
    // Condition bits; object k's bit of a family is ObjectBit(member 0, k). Bit 8 serves rock 2
    // until the first wish and red bush 0 after it, bit 14 blue bush 2 and the tree nest.
    static constexpr Bit kKitGiven = Bit::At(0);       // the sewing kit has been given
    static constexpr Bit kIntroDone = Bit::At(1);      // the opening dialogue has run to its end
    static constexpr Bit kGeode0Taken = Bit::At(2);    // geode 0 cracked and taken
    static constexpr Bit kGeode1Taken = Bit::At(3);    // geode 1 cracked and taken
    static constexpr Bit kGeode2Taken = Bit::At(4);    // geode 2 cracked and taken
    static constexpr Bit kFirstWish = Bit::At(5);      // the first wish granted
    static constexpr Bit kRock0Carried = Bit::At(6);   // rock 0 carried
    static constexpr Bit kRock1Carried = Bit::At(7);   // rock 1 carried
    static constexpr Bit kRock2Carried = Bit::At(8);   // rock 2 carried (until the first wish; then kRed0First)
    static constexpr Bit kRed0First = Bit::At(8);      // red bush 0's first flag (from the first wish on)
    static constexpr Bit kRed1First = Bit::At(9);      // red bush 1's first flag
    static constexpr Bit kRed2First = Bit::At(10);     // red bush 2's first flag
    static constexpr Bit kSecondWish = Bit::At(11);    // the second wish granted: every bush then reads granted
    static constexpr Bit kBlue0First = Bit::At(12);    // blue bush 0's first flag
    static constexpr Bit kBlue1First = Bit::At(13);    // blue bush 1's first flag
    static constexpr Bit kBlue2First = Bit::At(14);    // blue bush 2's first flag; also set when the tree nest is taken
    static constexpr Bit kTreeNestDown = Bit::At(15);  // the tree nest shot down
    static constexpr Bit kTreeNestTaken = Bit::At(16); // the tree nest taken (tag 0)
    static constexpr Bit kGroundNestTaken = Bit::At(17); // the ground nest taken (tag 1)
    static constexpr Bit kGrassNestTaken = Bit::At(18);  // the grass nest taken (tag 2)
    static constexpr Bit kGrassNestSecond = Bit::At(19); // set together with the grass nest; nothing reads it
    static constexpr Bit kThirdWish = Bit::At(20);       // the third wish granted
    static constexpr Bit kRockAsked = Bit::At(21);       // the "Rock" prediction has been asked
    static constexpr Bit kWitchGone = Bit::At(22);       // the witch has gone
    static constexpr Bit kRock0Cracked = Bit::At(23);    // rock 0 cracked
    static constexpr Bit kRock1Cracked = Bit::At(24);    // rock 1 cracked
    static constexpr Bit kRock2Cracked = Bit::At(25);    // rock 2 cracked
    static constexpr Bit kRed0Second = Bit::At(26);      // red bush 0's second flag
    static constexpr Bit kRed1Second = Bit::At(27);      // red bush 1's second flag
    static constexpr Bit kRed2Second = Bit::At(28);      // red bush 2's second flag
    static constexpr Bit kBlue0Second = Bit::At(29);     // blue bush 0's second flag
    static constexpr Bit kBlue1Second = Bit::At(30);     // blue bush 1's second flag
    // blue bush 2's second flag: bits 31 to 63, as its family forms it
    static constexpr Bit kBlue2Second = Bit::FromMask(0xFFFFFFFF80000000ull);
    // Several at once.
    static constexpr Bit kAllGeodes = kGeode0Taken | kGeode1Taken | kGeode2Taken;          // the three geodes taken
    static constexpr Bit kAllRocksCarried = kRock0Carried | kRock1Carried | kRock2Carried; // the three rocks carried
    static constexpr Bit kAllRed = kRed0First | kRed1First | kRed2First;                  // the three red bushes picked
    static constexpr Bit kAllNests = kTreeNestTaken | kGroundNestTaken | kGrassNestTaken; // the three nests taken
    QuestBits<TheWitchesWishesQuest> Bits() { return QuestBits<TheWitchesWishesQuest>(*this); }
    QuestBitsView<TheWitchesWishesQuest> Bits() const { return QuestBitsView<TheWitchesWishesQuest>(*this); }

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

    // Object k's bit (k 0 to 2) of a family whose member 0 is first; none, with a
    // diagnostic, for another k.
    static Bit ObjectBit(Bit first, int k);

    void UpdateGeodesToQuestState();
    void UpdateRocksToQuestState();
    void UpdateBerriesToQuestState();
    // Rocks touchable until the first wish, bushes full or shaken until the second.
    void DisableInactiveObjects();

private:
    BerryState::BerryStateEnum GetBerryState(int k, Bit first, Bit second, char const* family);
    void SetBerryState(int k, BerryState::BerryStateEnum state, Bit first, Bit second, char const* family);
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

// The witch's masks by the name the rest of the game gives them.
typedef TheWitchesWishesQuest::Bit TheWitchsWishesFlags;

} // namespace game

#endif
