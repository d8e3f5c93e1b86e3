#ifndef GAME_JOURNAL_JOURNAL_H
#define GAME_JOURNAL_JOURNAL_H

#include <cstdint>
#include <string>
#include <vector>

#include "engine/agents/StateMachine.h"
#include "engine/core/RandomExhaustiveList.h"
#include "engine/core/Vector3.h"
#include "framework/ui/Menu.h"
#include "src/common/activity/journal/JournalDialogue.h"
#include "src/common/activity/journal/JournalFactItem.h"
#include "src/common/activity/journal/JournalMode.h"

namespace hv {
class TileAnimData;
class TileAnimation;
class Window;
} // namespace hv

namespace hvfw {
class Button;
} // namespace hvfw

namespace game {

// The journal: the facts the child found in the adventure and the labelled diagrams
// the story completed, ten slots a zone, two zones a spread. One menu window whose
// behaviour is its state machine (the tutorial, mode selection, the fact and diagram
// pages, a shown diagram, the diagram picker and the two page turns); the journal
// routes input to the current state and offers it the operations below.
//
// Scene 14 opens it on "ModeSelection" (the tutorial until it has been heard once),
// scene 15 on "PicturePartsPicker", the picker of the labelled-diagram activity.
class Journal : public hvfw::Menu {
public:
    static const uint32_t kSlots = 50;
    static const uint32_t kSlotsPerZone = 10;
    static const uint32_t kItemButtons = 20;
    static const uint32_t kWisps = 3;
    // Button ids.
    enum ButtonId : uint32_t {
        eBackButton = 0,
        eBackwardButton = 1,
        eForwardButton = 2,
        eFactsButton = 3,
        eDiagramsButton = 4,
        eFirstItemButton = 5, // item button i is 5 + i
        eLastItemButton = 24,
    };
    // The last page: the first zone shown is 0, 2 or 4.
    static const uint8_t kLastPage = 4;

    // A diagram slot: its icon ("" for none), the diagram object it shows and plays
    // (kNoObject for none) and its byte among the story's completed diagrams
    // (kNoStoryIndex for none).
    struct DiagramItem {
        char const* m_pName;
        uint32_t m_uObject;
        uint32_t m_uStoryIndex;
    };
    static const uint32_t kNoObject = 36;
    static const uint32_t kNoStoryIndex = 42;
    static DiagramItem const DiagramItemList[kSlots];

    // The diagram window comes with the labelled-diagram activity, which registers its
    // maker here (it returns the window for a diagram object, not yet opened). Without
    // one no diagram opens.
    typedef hv::Window* (*DiagramWindowMaker)(uint32_t object);
    static void SetDiagramWindowMaker(DiagramWindowMaker maker) { s_pDiagramWindowMaker = maker; }

    // firstState: the djb2 id of the first state's name. The names are ignored (the
    // journal has no data file and no background of the menu's own).
    Journal(uint32_t firstState, char const* animFile, char const* background);
    ~Journal() override;

    void Update(uint32_t dt) override;
    bool HandleInput() override;
    // Appends pButton to the list; the neighbours are ignored.
    void AddButton(hvfw::Button* pButton, hvfw::Button* up, hvfw::Button* down, hvfw::Button* left,
                   hvfw::Button* right, hvfw::Button* leftShoulder, hvfw::Button* rightShoulder) override;
    // The first shown, unlocked button of the list whose hotspot holds the point.
    hvfw::Button* FindButton(hv::Vector2 const& point) override;

    virtual void SwitchToState(uint32_t id);
    virtual void SetAllButtonsVisible(bool visible);
    virtual void SetAllItemsVisible(bool visible);
    virtual void InitializeData();
    virtual void SaveData();
    virtual void UpdateItemsToPage();
    // Speaks the next clip of the fact in item slot slot, cutting off one still playing.
    virtual void PlayFactVO(int slot);
    // Opens the diagram window for the slot's diagram; nothing (with a diagnostic)
    // when no window can be made.
    virtual void OpenDiagram(int slot);
    // Asks for the labelled-diagram activity on the slot's diagram and ends the scene.
    virtual void PlayDiagram(int slot);
    virtual void CloseDiagram();
    virtual bool GetItemIsLocked(int slot);
    // The zone line of a tapped locked item, by its button id.
    virtual std::string GetSoundForButton(int buttonId);
    virtual bool GetAllItemsUnlocked();

    hvfw::Button* GetButtonFromID(uint32_t id) const;
    void SetMode(JournalMode mode) { m_eMode = mode; }
    JournalMode GetMode() const { return m_eMode; }
    // Back to the pages of the current mode after a page turn.
    void ReturnToLastWorkingMode();
    // Counts one opening; the tenth earns the journal achievement.
    void IncrementJournalAccessesCount();
    // Every diagram of the zone (0 to 4) done in the story.
    static bool GetPTTsCompletedInZone(unsigned int zone);

    // The fact table: row id for 0 to 39, the empty item (id 41) for anything else.
    static JournalFactItem GetFactFromId(JournalFactId::FactId id);
    // The fact's clips in their current order, at the place the rotation stands; the
    // caller owns the list. A refused item (no record, no clips) gets an empty list.
    static hv::RandomExhaustiveList<int>* GetRandomListForItem(JournalFactItem item);
    // The clip to speak now: advances the rotation, writes the fact's record and
    // deletes list, which must be the one just built for the same fact. "" for a
    // refused item, with nothing written.
    static std::string GetNextFactItemVO(JournalFactItem item, hv::RandomExhaustiveList<int>* list);

    // Leaves the adventure for the journal: scene 14 as the adventure's side trip.
    // False, doing nothing, without the game's scene manager.
    static bool OpenFromAdventure();

    uint8_t& GetCurrentPage() { return m_uPage; }
    JournalFactItem const& GetFactItem(int slot) const;
    JournalDialogue const& GetDialogue() const { return m_Dialogue; }
    hv::Window* GetDiagramWindow() const { return m_pDiagramWindow; }
    hv::StateMachine& GetStateMachine() { return m_StateMachine; }
    uint32_t GetCurrentStateId() const;
    hvfw::Button* GetItemButton(uint32_t i) const { return i < kItemButtons ? m_apItemButtons[i] : nullptr; }
    hv::TileAnimation* GetMarker(uint32_t i) const { return i < kItemButtons ? m_apMarkers[i] : nullptr; }
    hv::TileAnimation* GetWisp(uint32_t i) const { return i < kWisps ? m_apWisps[i] : nullptr; }
    hv::TileAnimation* GetHUD() const { return m_pBackground.get(); }

    // A button sound played at once, outside the script (the category plays a copy).
    static void PlayButtonSound(char const* clip, uint32_t category);
    // A clip on the journal's script: waits for its end, priority 100.
    void QueueClip(std::string const& clip, uint32_t category, uint32_t id);

private:
    static const uint32_t kButtonRoom = 25;

    hv::Vector3 HUDPoint(char const* name) const;
    bool HUDHasPoint(char const* name) const;
    hvfw::Button* MakeButton(hv::TileAnimData* data, hv::Vector3 const& at, uint32_t id, char const* state);
    hv::TileAnimation* MakeAnimation(hv::TileAnimData* data, hv::Vector3 const& at);
    void DropAnimation(hv::TileAnimation*& animation);
    static hv::TileAnimData* LoadData(char const* name);

    static DiagramWindowMaker s_pDiagramWindowMaker;

    hv::TileAnimData* m_pHUDData;
    hv::TileAnimData* m_pBackButtonData;
    hvfw::Button* m_pBackButton;
    hvfw::Button* m_pFactsButton;
    hvfw::Button* m_pDiagramsButton;
    hv::TileAnimation* m_apMarkers[kItemButtons];
    hvfw::Button* m_apItemButtons[kItemButtons];
    hv::TileAnimData* m_pIconsData;
    hvfw::Button* m_pForwardButton;
    hvfw::Button* m_pBackwardButton;
    hv::TileAnimData* m_pWispData;
    hv::TileAnimation* m_apWisps[kWisps];
    uint8_t m_uPage;
    hv::StateMachine m_StateMachine;
    std::vector<hvfw::Button*> m_vButtons;
    JournalMode m_eMode;
    JournalFactItem m_aItems[kSlots];
    // The diagram window while one is shown; owned.
    hv::Window* m_pDiagramWindow;
    JournalDialogue m_Dialogue;
};

} // namespace game

#endif
