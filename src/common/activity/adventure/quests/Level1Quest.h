#ifndef GAME_ADVENTURE_QUESTS_LEVEL1QUEST_H
#define GAME_ADVENTURE_QUESTS_LEVEL1QUEST_H

#include <cstdint>
#include <string>

#include "src/common/activity/adventure/AdventureQuest.h"
#include "src/common/activity/adventure/QuestBits.h"

namespace game {

class AdventureCharacter;

// The quest's voice lines, in their listed order.
struct Level1QuestVOs {
    std::string wardrobeEmpty = "KVHRVS0029"; // an opened wardrobe holds nothing
};

struct Level1QuestSFX {
    Level1QuestSFX();
    ~Level1QuestSFX();
    std::string wardrobeClose;
    std::string wardrobeOpen;
};

// Zone 1's base quest: active while the heroine is in the zone, it carries the zone's
// one script and dresses every area from the bits of the zone's four quests when she
// enters it. It also answers what belongs to no story: the six wardrobes of area 3
// (opened by a multi-tap, closed by a tap, their state saved in this quest's bits), the
// journal facts, the prediction, the diagrams, the first door and the bed, and it
// starts the back-hall quest once the mother bear's quest is over.
class Level1Quest : public AdventureQuest {
public:
    static constexpr AdventureQuestIDs kId = eQuestLevel1;
    typedef QuestBit<Level1Quest> Bit;
    // Condition bits. Wardrobe n's is eWardrobe0Open's family (WardrobeBit).
    static constexpr Bit eMumsPrideFinished = Bit::At(0); // the mother bear's quest has run its end
    static constexpr Bit eWardrobe0Open = Bit::At(1);     // wardrobe 0 is open
    static constexpr Bit eWardrobe1Open = Bit::At(2);     // wardrobe 1 is open
    static constexpr Bit eWardrobe2Open = Bit::At(3);     // wardrobe 2, the bow's, is open
    static constexpr Bit eWardrobe3Open = Bit::At(4);     // wardrobe 3, the rune stone's, is open
    static constexpr Bit eWardrobe4Open = Bit::At(5);     // wardrobe 4, the ladybug's, is open (never closes)
    static constexpr Bit eWardrobe5Open = Bit::At(6);     // wardrobe 5 is open
    QuestBits<Level1Quest> Bits() { return QuestBits<Level1Quest>(*this); }
    QuestBitsView<Level1Quest> Bits() const { return QuestBitsView<Level1Quest>(*this); }
    static constexpr int kWardrobeCount = 6;
    static constexpr int kTorchCount = 26;

    Level1Quest(uint32_t id, AdventureQuestManager* manager);
    ~Level1Quest() override;

    void OnStart(bool fresh) override;
    void OnExit(bool completed, bool popup) override;
    void OnTouch(AdventureCharacter& character, hv::Vector2 const& point, bool held) override;
    void DroppedItemOnFloor(AdventureInventoryItem& item, hv::Vector2 const& point) override;
    void OnItemAddedToInventory(AdventureInventoryItem& item, unsigned short slot, uint32_t word) override;
    void OnTransitionToArena(int area) override;
    void OnPressedHintButton() override;
    void OnInteractableRubFail(AdventureCharacter& character) override;
    void OnMultiTap(AdventureCharacter& character) override;
    void OnMultiTapFail(AdventureCharacter& character, int taps) override;
    void OnReachedCharacter(AdventureCharacter& character, uint32_t id) override;
    void OnReturnedFromMinigame(uint32_t nameHash, MiniGameID game, bool success, uint32_t object, uint32_t extra,
                                bool clearRecord) override;
    void Save() override;
    void Load() override;

    // Shows the six wardrobes of the current area as this quest's bits leave them.
    void LoadWardrobes();
    // Reached by the script, never called straight from the wardrobe code.
    void UnlockLadybugCupboard();
    bool IsLadybugCupboardUnlocked() const { return m_bLadybugCupboardUnlocked != 0; }

    // Wardrobe n's bit (n 0 to 5; none, never to be used, with a diagnostic otherwise).
    static Bit WardrobeBit(int n);
    // The wardrobe index of that name hash, or -1.
    static int WardrobeIndex(uint32_t nameHash);
    static std::string WardrobeName(int n);

    Level1QuestVOs const& GetVOs() const { return m_VOs; }
    Level1QuestSFX const& GetSFX() const { return m_SFX; }

private:
    void SetUpArea(int area);
    void RestoreBackHallKey();
    void SwitchOffBackGate();
    // Whether "RuneStoneWardrobe" counts as found; a level without it has nothing to
    // show, so the wardrobe answers as if it were.
    bool IsWardrobeStoneFound();
    // The wardrobe of that index in the current area only; null when it has none.
    AdventureCharacter* FindWardrobe(int n);
    void TouchOpenWardrobe(AdventureCharacter& wardrobe, int n, bool held);
    bool StoryQuestsIdle() const;

    uint8_t m_bLadybugCupboardUnlocked;
    Level1QuestVOs m_VOs;
    Level1QuestSFX m_SFX;
};

} // namespace game

#endif
