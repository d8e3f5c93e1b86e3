#ifndef GAME_ADVENTURE_INTERACTABLES_MUMBEAR_H
#define GAME_ADVENTURE_INTERACTABLES_MUMBEAR_H

#include <cstdint>
#include <memory>
#include <string>

#include "framework/sequencer/Sequencer.h"
#include "src/common/activity/adventure/AdventureInteractable.h"

namespace hv {
class TileAnimData;
class TileAnimation;
} // namespace hv

namespace game {

// The mother bear of the first zone's story. Besides being touched like any
// interactable she wears a crown that follows the point "Crown" of her frames once
// enabled, fidgets in an anxious loop ("Mum_Idle" and zero to two "Mum_Anxious" a
// cycle) until stopped, and moves her mouth to her sounds: each lip flap plays one
// mouth sequence once and then puts "Mum_Idle" back. While a lip flap runs the
// anxious loop stands still.
class MumBear : public AdventureInteractable {
    HV_DECLARE_RTTI

public:
    static constexpr char kElementName[] = "MumBear";
    static constexpr char kDefaultAnimData[] = "ItemsZone2";
    static constexpr char kCrownData[] = "InventoryItems";

    MumBear(hv::ContextPool& pool, hv::TileAnimData* data);
    ~MumBear() override;

    void Update(uint32_t dt) override;
    // Every attribute goes straight to the character: "id" "PressurePlate" only names her.
    bool HandleAction(uint32_t key, uint32_t value) override;

    // Only the placement each update: disabled, the crown stays as it was last placed.
    void EnableCrown(bool on) { m_bCrownEnabled = on ? 1 : 0; }
    void StartAnxious();
    void ContinueAnxious();
    // The loop stops; the body loops "Mum_Idle" again, at once unless a lip flap runs,
    // which then plays to its end and puts "Mum_Idle" back itself.
    void StopAnxious();
    void PlayLipflap(std::string const& sequence);
    bool DoneLipflapping() const { return m_LipflapSequencer.IsEmpty(); }

    bool IsAnxious() const { return m_bAnxious != 0; }
    bool IsCrownEnabled() const { return m_bCrownEnabled != 0; }
    bool IsLipflapping() const { return m_bLipflapping != 0; }
    hv::TileAnimation* GetCrown() const { return m_pCrown.get(); }
    hvfw::Sequencer& GetAnxiousSequencer() { return m_AnxiousSequencer; }
    hvfw::Sequencer& GetLipflapSequencer() { return m_LipflapSequencer; }

private:
    void SetBodyLoop(bool loop);
    void PlayBody(char const* sequence);

    hvfw::Sequencer m_LipflapSequencer;
    hvfw::Sequencer m_AnxiousSequencer;
    uint8_t m_bAnxious;
    uint8_t m_bCrownEnabled;
    uint8_t m_bLipflapping;
    std::unique_ptr<hv::TileAnimData> m_pCrownData;
    std::unique_ptr<hv::TileAnimation> m_pCrown;
};

} // namespace game

#endif
