#ifndef GAME_ADVENTURE_SATCHEL_ADVENTUREINVENTORY_H
#define GAME_ADVENTURE_SATCHEL_ADVENTUREINVENTORY_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"
#include "src/common/activity/adventure/satchel/AbstractAdventureInventory.h"

namespace hv {
class TileAnimation;
}

namespace hvfw {
class Button;
}

namespace game {

// A five-slot strip that slides up from the bottom edge of the screen when opened and
// back down when closed, with an open arrow, a close arrow, a journal button and a
// bow-and-arrow picture. Everything stands on a point of the strip's art. It has no
// rune counter: a usable inventory derives from it and supplies one.
class AdventureInventory : public AbstractAdventureInventory {
    HV_DECLARE_RTTI

    static constexpr unsigned short kSlots = 5;
    static constexpr uint32_t kSlideMs = 500;

    AdventureInventory(hv::ContextPool& pool, hv::TileAnimData* data, hv::AnimationEngine& engine);
    ~AdventureInventory() override;

    void InitializeGUI(hv::TileAnimData* data, hv::AnimationEngine& engine) override;
    void InitializeFSM() override;
    void Update(uint32_t dt) override;
    unsigned short AddItem(std::string const& name, hv::TileAnimData* data, uint32_t flags) override;
    void ArrangeItems() override;
    void HighlightSlot(unsigned short slot, bool on) override;
    void HighlightJournal(bool on) override;
    void FlashJournal(bool on) override;
    void PlayJournalSparkle() override;
    bool IsJournalHighlighted() const override;
    void HighlightTopButton(bool on) override;
    hv::Vector2 GetTopButtonPosition() const override;
    hv::Vector2 GetBottomButtonPosition() const override;
    bool HandleInput() override;
    void SetAdventureLogVisibility(bool on) override;
    void SetBowAndArrowVisibility(bool on) override;

    hv::TileAnimation* GetPointRef() const { return m_pPointRef.get(); }
    hv::TileAnimation* GetBackgroundTileAnim() const { return m_pBackground.get(); }
    hv::TileAnimation* GetHighlight(int k) const;
    hv::TileAnimation* GetBowAndArrow() const { return m_pBowAndArrow.get(); }
    hvfw::Button* GetTopButton() const { return m_pTopButton.get(); }
    hvfw::Button* GetBottomButton() const { return m_pBottomButton.get(); }
    hvfw::Button* GetJournalButton() const { return m_pJournalButton.get(); }
    hv::AnimationEngine& GetEngine() const { return *m_pEngine; }

    // Inside the strip's bounding rectangle of its current frame, edges included.
    bool IsPointOnHud(hv::Vector2 const& p) const;
    // Inside slot k's rectangle of the strip's current frame, edges included.
    bool IsPointOnSlot(hv::Vector2 const& p, unsigned short k) const;
    // A point of the strip's current frame, on the screen.
    hv::Vector3 GetBackgroundPoint(char const* name) const;
    // A point of the never-shown reference copy of the art.
    hv::Vector3 GetReferencePoint(char const* name) const;
    // Screen anchors of the virtual-pixel rectangle.
    static hv::Vector2 ScreenCentre();
    static hv::Vector2 BottomCentre();
    // The screen's height in whole virtual pixels, and its top.
    static int ScreenHeight();
    static hv::Fixed ScreenTop();
    static std::string SlotName(unsigned short k);

private:
    hv::AnimationEngine* m_pEngine;
    std::unique_ptr<hv::TileAnimation> m_pPointRef;
    std::unique_ptr<hv::TileAnimation> m_pBackground;
    std::vector<std::unique_ptr<hv::TileAnimation>> m_Highlights;
    std::unique_ptr<hv::TileAnimation> m_pBowAndArrow;
    std::unique_ptr<hvfw::Button> m_pTopButton;
    std::unique_ptr<hvfw::Button> m_pBottomButton;
    std::unique_ptr<hvfw::Button> m_pJournalButton;
};

} // namespace game

#endif
