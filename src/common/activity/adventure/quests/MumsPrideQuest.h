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

struct MumsPrideQuestVOs {
    MumsPrideQuestVOs();
    ~MumsPrideQuestVOs();

    std::string vo[29];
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
    QuestBits<MumsPrideQuest> Bits() const { return QuestBits<MumsPrideQuest>(*this); }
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
