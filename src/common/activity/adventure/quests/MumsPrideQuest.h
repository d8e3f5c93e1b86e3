#ifndef GAME_ADVENTURE_QUESTS_MUMSPRIDEQUEST_H
#define GAME_ADVENTURE_QUESTS_MUMSPRIDEQUEST_H

#include <cstdint>
#include <string>

#include <boost/shared_ptr.hpp>

#include "framework/sequencer/SequencerItem.h"
#include "src/common/activity/adventure/AdventureQuest.h"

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
    enum Conditions : unsigned long long {
        eUnusedBit0 = 0x1,
        eGotCrown = 0x2,
        eCrownGivenToMum = 0x4,
        eBookFound = 0x8,
        eMouseOut = 0x10,
        eQuestDone = 0x20,
    };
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
