#ifndef GAME_ADVENTURE_QUESTS_MUMSPRIDEQUEST_H
#define GAME_ADVENTURE_QUESTS_MUMSPRIDEQUEST_H

#include <cstdint>
#include <string>

#include <boost/shared_ptr.hpp>

#include "framework/sequencer/SequencerItem.h"
#include "src/common/activity/adventure/AdventureQuest.h"
#include "src/common/activity/adventure/QuestBits.h"

namespace hv {
class AnimationEngine;
class TileAnimData;
class TileAnimation;
} // namespace hv

namespace game {

class AdventureCharacter;
class MumBear;

// The quest's voice lines, in their listed order.
struct MumsPrideQuestVOs {
    std::string openingToMum = "KVHRVS0033b";
    std::string stylusTutorial1 = "KVNAVS0061"; // the opening's stylus tutorial
    std::string stylusTutorial2 = "KVNAVS0062";
    std::string afterFirstBearNoise = "KVHRVS0034";
    std::string afterSecondBearNoise = "KVHRVS0035";
    std::string mumTapped = "KVHR0299";
    std::string hintTakeCrown = "KVNAVS0063";
    std::string bedBeforeCrown = "KVHRVS0036"; // the bed tapped before the crown is taken
    std::string crownInSatchel = "KVHRVS0037";
    std::string crownInSatchelNarrator = "KVNAVS0064";
    std::string satchelShown = "KVNAVS0065"; // the whole satchel highlighted
    // the crown's last satchel line; the hint while it is held; the crown dropped anywhere but on her
    std::string hintGiveCrown = "KVNAVS0066";
    std::string crownGiven = "KVHRVS0038";
    std::string crownGivenNarrator = "KVNAVS0067"; // before the satchel is shown again
    std::string crownGivenLast = "KVHRVS0039";
    std::string afterCrownGiven = "KVHRVS0040"; // not played
    std::string hintAfterCrown = "KVNAVS0068";  // the crown given, the mouse not yet out
    std::string beforeMouseOut = "KVHRVS0041";  // not played
    std::string hintTapMouse = "KVNAVS0069";    // the book script's last line; the hint while the mouse is out
    std::string bookFoundNarrator2 = "KVNAVS0070a";
    std::string mouseTappedNarrator1 = "KVNAVS0070b";
    std::string mouseTappedNarrator2 = "KVNAVS0071";
    std::string mouseTappedNarrator3 = "KVNAVS0072";
    std::string mouseTappedHeroine1 = "KVHRVS0042";
    std::string mouseTappedHeroine2 = "KVHRVS0043"; // also the hint after the quest, before the zone's quest goes on
    std::string hintBetweenQuests = "KVNA0894";     // the zone base quest speaks it between this quest and the next
    std::string openingLast = "KVNAVS0067b";
    std::string bookFoundNarrator1 = "KVNA0893"; // the book under the bed
    std::string bookFoundHeroine = "KVHRVS0039b";
};

struct MumsPrideSFX {
    MumsPrideSFX();
    ~MumsPrideSFX();

    std::string sfx[7];
};

// The bedroom story and the game's first tutorial: the stylus shows tap-and-hold and
// the Hint button, the crown goes into the satchel and onto the mother bear (the
// stylus then shows the satchel's two buttons), the book comes from under the bed and
// the mouse is tapped away.
class MumsPrideQuest : public AdventureQuest {
public:
    static constexpr AdventureQuestIDs kId = eQuestMumsPride;
    typedef QuestBit<MumsPrideQuest> Bit;
    // Condition bits.
    static constexpr Bit eUnusedBit0 = Bit::At(0);      // never set, never read
    static constexpr Bit eGotCrown = Bit::At(1);        // the crown has entered the satchel
    static constexpr Bit eCrownGivenToMum = Bit::At(2); // the crown has been dropped on the mother bear
    static constexpr Bit eBookFound = Bit::At(3);       // the book from under the bed taken: the journal unlocked
    static constexpr Bit eMouseOut = Bit::At(4);        // the mouse has come out from under the bed
    static constexpr Bit eQuestDone = Bit::At(5);       // the mouse tapped away; the quest's end has run
    QuestBits<MumsPrideQuest> Bits() { return QuestBits<MumsPrideQuest>(*this); }
    QuestBitsView<MumsPrideQuest> Bits() const { return QuestBitsView<MumsPrideQuest>(*this); }
    static constexpr int kHintButtonMs = 2000;

    // The stylus picture presses and holds (the first half of "TapHold"), or lifts (its
    // second half, to the end).
    class PlayStylusUntilHeldOrReleased : public hvfw::SequencerItem {
    public:
        PlayStylusUntilHeldOrReleased(hv::TileAnimation* stylus, bool untilHeld);
        void Initialize() override;
        bool Update(uint32_t dt) override;

    private:
        hv::TileAnimation* m_pStylus;
        bool m_bUntilHeld;
    };

    MumsPrideQuest(uint32_t id, AdventureQuestManager* manager);
    ~MumsPrideQuest() override;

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
    void Save() override;
    void Load() override;

    void QuestEndStuff();
    // The handheld's picture of the Hint button at the screen's centre, on the overlay.
    void ShowPirlHintButton();
    void HidePirlHintButton();

    MumsPrideQuestVOs const& GetVOs() const { return m_VOs; }
    MumsPrideSFX const& GetSFX() const { return m_SFX; }
    hv::TileAnimation* GetHintButtonAnimation() const { return m_pHintButton.get(); }

    // The handheld without on-screen buttons: a primary screen 320 virtual pixels wide.
    static bool IsPirl();

private:
    void BedScript(AdventureCharacter& bed);
    void MouseScript(AdventureCharacter& mouse);
    void GivingScript(AdventureInventoryItem& item, MumBear& bear);
    // The agent of that name, reported once per lookup when the level lacks it.
    template <class T>
    T* Need(char const* name);

    MumsPrideQuestVOs m_VOs;
    MumsPrideSFX m_SFX;
    boost::shared_ptr<hv::TileAnimData> m_pHintButtonData;
    boost::shared_ptr<hv::TileAnimation> m_pHintButton;
    // The engine the picture was added to (the scene's overlay, which outlives the quest).
    hv::AnimationEngine* m_pHintEngine;
};

} // namespace game

#endif
