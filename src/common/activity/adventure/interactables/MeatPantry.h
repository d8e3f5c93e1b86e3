#ifndef GAME_ADVENTURE_INTERACTABLES_MEATPANTRY_H
#define GAME_ADVENTURE_INTERACTABLES_MEATPANTRY_H

#include <cstdint>
#include <memory>

#include "engine/core/Vector2.h"
#include "framework/sequencer/Sequencer.h"
#include "src/common/activity/adventure/AdventureInteractable.h"

namespace hv {
class TileAnimData;
class TileAnimation;
} // namespace hv

namespace game {

// The store room's pantry: a door (the body) that opens and closes on a script queue
// of its own, a piece of hanging meat inside that can be shown or hidden, and a mouse,
// both drawn in front of the door from the pantry's own copy of "InteractivesZone1".
// The quests snap it open or closed when the room is entered and ask which part a
// tap hit.
class MeatPantry : public AdventureInteractable {
    HV_DECLARE_RTTI

public:
    static constexpr char kElementName[] = "MeatPantry";
    static constexpr char kDefaultAnimData[] = "InteractivesZone1";
    static constexpr char kOverlayData[] = "InteractivesZone1";
    // Item ids on the pantry's queue.
    static constexpr uint32_t kOpenId = 1;
    static constexpr uint32_t kCloseId = 2;

    MeatPantry(hv::ContextPool& pool, hv::TileAnimData* data);
    ~MeatPantry() override;

    void Init() override;
    void Update(uint32_t dt) override;

    // At once, without sound or script.
    void snapOpen();
    void snapClosed();
    void snapMeatVisible(bool visible);
    bool getMeatVisible() const;
    // A queued step that shows or hides the meat, with that item id.
    void setMeatVisible(bool visible, uint32_t id);
    bool getPantryOpened() const { return m_bOpen != 0; }
    // Hit tests, edges included: the door's "PantryDoor", the meat's and the mouse's
    // bounds (the meat's whether or not it is shown).
    bool getCollidesWithPantryDoor(hv::Vector2 const& p) const;
    bool getCollidesWithMeat(hv::Vector2 const& p) const;
    bool getCollidesWithMouse(hv::Vector2 const& p) const;
    void PlayPantryOpenSFX();
    void PlayPantryCloseSFX();
    // The opening (the meat shown or hidden once the door is open) and the closing
    // (the meat hidden first): refused on a pantry already open (closed) or while
    // the steps of an earlier opening (closing) are queued. The flag changes at once.
    void setPantryOpened(bool meatVisible);
    void setPantryClosed();

    hvfw::Sequencer& GetSequencer() { return m_Sequencer; }
    hv::TileAnimation* GetMeat() const { return m_pMeat.get(); }
    hv::TileAnimation* GetMouse() const { return m_pMouse.get(); }

private:
    void PlaceOverlay(hv::TileAnimation& overlay, uint32_t sequence);

    hvfw::Sequencer m_Sequencer;
    std::unique_ptr<hv::TileAnimData> m_pOverlayData;
    std::unique_ptr<hv::TileAnimation> m_pMeat;
    std::unique_ptr<hv::TileAnimation> m_pMouse;
    uint8_t m_bOpen;
};

} // namespace game

#endif
