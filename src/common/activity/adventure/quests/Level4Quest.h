#ifndef GAME_ADVENTURE_QUESTS_LEVEL4QUEST_H
#define GAME_ADVENTURE_QUESTS_LEVEL4QUEST_H

#include <cstdint>
#include <string>

#include "src/common/activity/adventure/AdventureQuest.h"
#include "src/common/activity/adventure/QuestBits.h"
#include "src/common/activity/adventure/SoundMarkerListener.h"

namespace hv {
class TileAnimation;
}
namespace game {

class AdventureCharacter;

struct Level4SFX {
    std::string stoneCrash = "SFX_StoneCrash";
    std::string proppedRockLine = "KVHR0143b";
    std::string stoneCrumble = "SFX_StoneCrumble";
    std::string brokenRockLine = "KVHR0143";
    std::string arrowReleased = "SFX_ArrowReleased";
    std::string arrowHit = "SFX_ArrowHit";
};

// The quest's voice lines, in their listed order.
struct Level4VOs {
    std::string firstSensorBox = "KVHR0144"; // the first sensor box's collision
};

// Set by the first sensor box the heroine runs into; it lives for the module load, so
// her line about it comes once however often the zone is entered.
extern bool grumvaldEncoutered;

// Zone 4's base quest: dresses each area from the bits of the zone's four quests, answers
// the zone's scenery (facts, diagrams, targets, the eyes, the two breakable rocks, the
// grain barrel) and carries the zone's one script.
class Level4Quest : public AdventureQuest {
public:
    static constexpr AdventureQuestIDs kId = eQuestLevel4;
    typedef QuestBit<Level4Quest> Bit;
    // Condition bits.
    static constexpr Bit kProppedRockGone = Bit::At(0); // the propped rock "Propped_Inter" rubbed to rubble
    static constexpr Bit kBrokenRockGone = Bit::At(1);  // the broken rock "Broken_Inter" tapped to rubble
    QuestBits<Level4Quest> Bits() { return QuestBits<Level4Quest>(*this); }
    QuestBitsView<Level4Quest> Bits() const { return QuestBitsView<Level4Quest>(*this); }

    Level4Quest(uint32_t id, AdventureQuestManager* manager);
    ~Level4Quest() override;

    void OnStart(bool fresh) override;
    void OnUpdate(uint32_t dt) override;
    void OnExit(bool completed, bool popup) override;
    void OnTouch(AdventureCharacter& character, hv::Vector2 const& point, bool held) override;
    void OnHeld(AdventureCharacter& character, hv::Vector2 const& point) override;
    void DroppedItemOnFloor(AdventureInventoryItem& item, hv::Vector2 const& point) override;
    void OnItemAddedToInventory(AdventureInventoryItem& item, unsigned short slot, uint32_t word) override;
    void OnTransitionToArena(int arena) override;
    void OnInteractableRubbed(AdventureCharacter& character) override;
    void OnInteractableRubFail(AdventureCharacter& character) override;
    void OnMultiTap(AdventureCharacter& character) override;
    void OnMultiTapFail(AdventureCharacter& character, int taps) override;
    void OnWalkerCollision(hv::RTTIBase& other, hv::CollisionInfo const& info) override;
    void OnReachedCharacter(AdventureCharacter& character, uint32_t id) override;
    void Save() override;
    // Quest 13's bits first: the set-up reads them.
    void Load() override;

    void InitListener(hv::TileAnimation* anim);
    void DestroyListener();
    void AnimationListenerCallback(hv::TileAnimation* anim, uint32_t type, uint32_t value);
    void EnableBreadCrumbWisps(bool show);
    // Lays item ("CrownGrumvald", "Rod", "Orb") on "Pillow<pillow>".
    void PositionPlacedRegalia(std::string item, int pillow);

    hvfw::AnimationListener* GetListener() const { return m_markers.Listener(); }
    // How many of quest 13's rocks lie on the scale (its bits 12 to 16).
    int ScaleCount() const;

private:
    void SetUpArea(int arena);
    // The character of that name in the current area (areaOnly) or the scene; an absent
    // one is reported, naming it.
    AdventureCharacter* Find(char const* name, bool areaOnly);

    Level4SFX m_SFX;
    Level4VOs m_VOs;
    SoundMarkerListener m_markers;
};

// Animation helpers the zone's quests share.
namespace zone4 {
// The first frame of the sequence, held, flips kept.
void Hold(hv::TileAnimation* anim, char const* sequence);
// Resting on the last frame of the sequence (loop off).
void ShowEnd(hv::TileAnimation* anim, char const* sequence);
} // namespace zone4

} // namespace game

#endif
