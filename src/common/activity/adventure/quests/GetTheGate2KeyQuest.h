#ifndef GAME_ADVENTURE_QUESTS_GETTHEGATE2KEYQUEST_H
#define GAME_ADVENTURE_QUESTS_GETTHEGATE2KEYQUEST_H

#include <cstdint>
#include <string>

#include "engine/core/Vector3.h"
#include "engine/sound/StreamingSound.h"
#include "src/common/activity/adventure/AdventureQuest.h"
#include "src/common/activity/adventure/QuestBits.h"
#include "src/common/activity/adventure/SoundMarkerListener.h"

namespace hv {
class TileAnimation;
}
namespace game {

// The quest's voice lines, in their listed order.
struct GetTheGate2KeyQuestVOs {
    std::string hintTileUntapped = "KVNA1042"; // also the gate tapped before the tile
    std::string mumBeforeTablet = "KVHR0308";
    std::string tileFirst = "KVHR0193";
    std::string hintMouseHole = "KVNA0954"; // also the tile tapped before the mouse is fed
    std::string mouseHoleNoticed = "KVHR0196";
    std::string hintGrainDiagram = "KVNA0955";
    std::string barrelMultiTapFail = "KVHR0199";
    std::string hintFeedMouse = "KVNA0956";
    std::string mouseAte = "KVHR0202";
    std::string hintMouseOnTile = "KVNA0957"; // also the tile tapped then
    std::string snakeChased = "KVHR0204";     // the snake has chased the mouse
    std::string tileMultiTapFail = "KVHR0205";
    std::string hintBreakTile = "KVNA0428";
    std::string hintOpenGate = "KVNA0950"; // also the gate tapped with the key
    std::string hintTablet = "KVNA0946";
    std::string charmsAppear = "KVHR0209";
    std::string archeryWon = "KVHR0210";
    std::string tablet1 = "KVHR0211";
    std::string tablet2 = "KVHR0212";
    std::string tabletShake = "KVHR0213";
    std::string tabletLast = "KVHR0213b";
    std::string hintBackToMum = "KVNA0929"; // also the tablet tapped after its scene
    std::string mumEnd1 = "KVHR0215";
    std::string mumEnd2 = "KVHR0216";
    std::string hintSowSeeds = "KVNA1022"; // not played
};

struct GetTheGate2KeySFX {
    GetTheGate2KeySFX();
    ~GetTheGate2KeySFX();
    std::string barrelBreaks;
    std::string barrelGrain;
    std::string mouseEats;
    std::string mouseAtHole;
    std::string mouseSeesFood;
    std::string mouseSqueak;
    std::string snakeHiss;
    std::string sandTileBreaks;
    std::string gateSwingsOpen;
    std::string hoverLoop;
    std::string grumvaldLoud;
    std::string wispRub;
    std::string grumvaldLouder;
    std::string mumGrumvald;
};

// Zone 4's last story quest: the snake's sand tile, the mouse fed with the barrel's grain,
// gate 2's key, the charms of the tablet room and the tablet's scene; the mother bear
// closes the zone.
class GetTheGate2KeyQuest : public AdventureQuest {
public:
    static constexpr AdventureQuestIDs kId = eQuestGetTheGate2Key;
    typedef QuestBit<GetTheGate2KeyQuest> Bit;
    // Condition bits.
    static constexpr Bit eGate2TileTapped = Bit::At(0);       // the sand tile has been tapped once
    static constexpr Bit eGate2MouseHoleNoticed = Bit::At(1); // the mouse hole has been noticed
    // the barrel broken open (by the base quest) / the grain diagram tried
    static constexpr Bit eGate2BarrelOpen = Bit::At(2);
    static constexpr Bit eGate2GrainDiagramPassed = Bit::At(3); // the grain diagram passed
    static constexpr Bit eGate2MouseFed = Bit::At(4);           // the grain given to the mouse hole
    static constexpr Bit eGate2SnakeChased = Bit::At(5);        // the snake has chased the mouse
    static constexpr Bit eGate2TileBroken = Bit::At(6);         // the sand tile broken: the key lies free
    static constexpr Bit eGate2KeyTaken = Bit::At(7);           // gate 2's key picked up
    static constexpr Bit eGate2GateOpen = Bit::At(8);           // gate 2 is open
    static constexpr Bit eGate2ArcheryLaunched = Bit::At(9);    // the archery of area 8 launched
    static constexpr Bit eGate2CharmsScene = Bit::At(10); // the cursed-charms scene has begun, the archery pending
    static constexpr Bit eGate2TabletSeen = Bit::At(11);  // the tablet scene has played: back to the mother bear
    QuestBits<GetTheGate2KeyQuest> Bits() { return QuestBits<GetTheGate2KeyQuest>(*this); }
    QuestBitsView<GetTheGate2KeyQuest> Bits() const { return QuestBitsView<GetTheGate2KeyQuest>(*this); }
    GetTheGate2KeyQuest(uint32_t id, AdventureQuestManager* manager);
    ~GetTheGate2KeyQuest() override;

    void OnStart(bool fresh) override;
    void OnUpdate(uint32_t dt) override;
    void OnExit(bool completed, bool popup) override;
    void OnTouch(AdventureCharacter& character, hv::Vector2 const& point, bool held) override;
    void OnHeld(AdventureCharacter& character, hv::Vector2 const& point) override;
    void DroppedItemOnCharacter(AdventureInventoryItem& item, AdventureCharacter& character) override;
    void OnItemDropped(AdventureInventoryItem& item, hv::Vector2 at, uint32_t word) override;
    void OnItemPickedUp(AdventureInventoryItem& item, uint32_t word) override;
    void OnItemAddedToInventory(AdventureInventoryItem& item, unsigned short slot, uint32_t word) override;
    void OnTransitionToArena(int arena) override;
    void OnPressedHintButton() override;
    void OnInteractableRubbed(AdventureCharacter& character) override;
    void OnInteractableRubFail(AdventureCharacter& character) override;
    void OnMultiTap(AdventureCharacter& character) override;
    void OnMultiTapFail(AdventureCharacter& character, int taps) override;
    void OnReachedCharacter(AdventureCharacter& character, uint32_t id) override;
    void OnReachFailed(AdventureCharacter& character, uint32_t id) override;
    void OnReturnedFromMinigame(uint32_t nameHash, MiniGameID game, bool success, uint32_t object, uint32_t extra,
                                bool clearRecord) override;
    void Save() override;
    void Load() override;

    void InitListener(hv::TileAnimation* anim);
    void DestroyListener();
    void AnimationListenerCallback(hv::TileAnimation* anim, uint32_t type, uint32_t value);

    hvfw::AnimationListener* GetListener() const { return m_markers.Listener(); }
    hv::StreamingSound& GetHoverLoop() { return m_hoverLoop; }
    // Where the tablet scene snaps the camera (set when the scene is queued).
    hv::Vector3 const& GetSnapPoint() const { return m_snapPoint; }

private:
    void TabletScene();
    void PlayBreathLoop();

    GetTheGate2KeyQuestVOs m_VOs;
    GetTheGate2KeySFX m_SFX;
    hv::StreamingSound m_hoverLoop;
    SoundMarkerListener m_markers;
    hv::Vector3 m_snapPoint;
};

// Quest 15's masks by the name the rest of the game gives them.
typedef GetTheGate2KeyQuest::Bit GetTheGate2KeyFlags;

} // namespace game

#endif
