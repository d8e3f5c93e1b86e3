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

// The 45 clips by position; roles in the quest's source.
struct TheWitchesWishesQuestVOs {
    static constexpr int kCount = 45;
    TheWitchesWishesQuestVOs();
    ~TheWitchesWishesQuestVOs();
    std::string const& operator[](int i) const { return clips[i]; }
    std::string clips[kCount];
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
    void Reminder(int first, int last);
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
