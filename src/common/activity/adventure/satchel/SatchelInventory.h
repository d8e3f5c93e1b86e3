#ifndef GAME_ADVENTURE_SATCHEL_SATCHELINVENTORY_H
#define GAME_ADVENTURE_SATCHEL_SATCHELINVENTORY_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"
#include "framework/sequencer/Sequencer.h"
#include "src/common/activity/adventure/satchel/AbstractAdventureInventory.h"

namespace hv {
class TileAnimation;
}

namespace hvfw {
class Button;
}

namespace game {

// The adventure's inventory: a satchel at the bottom of the screen, opened and closed
// with two buttons, with five slots and their highlights, the journal button with its
// highlight, flash and sparkle, and the rune-stone counter. Every part is placed on a
// point of the satchel art ("NewAdventureInventory"); its five states (the
// SatchelInventory*State classes) open, close and drag.
class SatchelInventory : public AbstractAdventureInventory {
    HV_DECLARE_RTTI

    static constexpr unsigned short kSlots = 5;

    SatchelInventory(hv::ContextPool& pool, hv::TileAnimData* data, hv::AnimationEngine& engine);
    ~SatchelInventory() override;

    void InitializeGUI(hv::TileAnimData* data, hv::AnimationEngine& engine) override;
    void InitializeFSM() override;
    // The states, then the satchel's own script.
    void Update(uint32_t dt) override;
    unsigned short AddItem(std::string const& name, hv::TileAnimData* data, uint32_t flags) override;
    // Background, buttons and items to the points of the art's current frame.
    void ArrangeItems() override;
    void HighlightSlot(unsigned short slot, bool on) override;
    void HighlightJournal(bool on) override;
    void FlashJournal(bool on) override;
    void PlayJournalSparkle() override;
    bool IsJournalHighlighted() const override;
    void HighlightTopButton(bool on) override;
    hv::Vector2 GetTopButtonPosition() const override;
    hv::Vector2 GetBottomButtonPosition() const override;
    // The current state's: true when the touch is the satchel's.
    bool HandleInput() override;
    void HighlightAll(bool on) override;
    void SetRuneCount(int n) override;
    CounterHUD* GetRuneCounter() override { return m_pRuneCounter.get(); }
    void SetAdventureLogVisibility(bool on) override;
    void SetBowAndArrowVisibility(bool on) override;

    // The distance of the art's "Origin" above the screen's bottom edge.
    hv::Fixed GetOffset() const;
    // Each highlight shown as its flag says.
    void ArrangeHighlights();
    // Drops the journal-sparkle script unrun.
    void ClearSequencer();

    bool GetAdventureLogVisibility() const { return m_bAdventureLogVisible != 0; }
    bool GetHighlightFlag(unsigned short slot) const
    {
        return slot < m_HighlightFlags.size() && m_HighlightFlags[slot];
    }
    hv::TileAnimation* GetHighlight(int k) const;
    hv::TileAnimation* GetBackgroundTileAnim() const { return m_pBackground.get(); }
    hv::TileAnimation* GetPointRef() const { return m_pPointRef.get(); }
    hv::TileAnimation* GetSparkle() const { return m_pSparkle.get(); }
    hvfw::Button* GetJournalButton() const { return m_pJournalButton.get(); }
    hvfw::Button* GetTopButton() const { return m_pTopButton.get(); }
    hvfw::Button* GetBottomButton() const { return m_pBottomButton.get(); }
    hv::AnimationEngine& GetEngine() const { return m_rEngine; }

    // On a visible, unlocked button or on a tile of the art's current frame.
    bool IsPointOnHud(hv::Vector2 const& p) const;
    // Inside slot k's rectangle of the art's current frame, edges included.
    bool IsPointOnSlot(hv::Vector2 const& p, unsigned short k) const;
    // A point of the art's current frame, on the screen.
    hv::Vector3 GetBackgroundPoint(char const* name) const;
    static std::string SlotName(unsigned short k);

private:
    uint8_t m_bAdventureLogVisible;
    hv::AnimationEngine& m_rEngine;
    // Only when the scene handed no art: the satchel then loads its own.
    std::unique_ptr<hv::TileAnimData> m_pOwnData;
    std::unique_ptr<hv::TileAnimation> m_pPointRef;
    std::unique_ptr<hv::TileAnimation> m_pBackground;
    std::unique_ptr<hv::TileAnimation> m_pSparkle;
    std::unique_ptr<CounterHUD> m_pRuneCounter;
    std::vector<std::unique_ptr<hv::TileAnimation>> m_Highlights;
    std::vector<bool> m_HighlightFlags;
    std::unique_ptr<hvfw::Button> m_pJournalButton;
    std::unique_ptr<hvfw::Button> m_pTopButton;
    std::unique_ptr<hvfw::Button> m_pBottomButton;
    hvfw::Sequencer m_Sequencer;
};

} // namespace game

#endif
