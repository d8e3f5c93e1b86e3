#ifndef GAME_ADVENTURE_QUESTS_FEEDMUMQUEST_H
#define GAME_ADVENTURE_QUESTS_FEEDMUMQUEST_H

#include <cstdint>
#include <map>
#include <string>

#include "src/common/activity/adventure/AdventureQuest.h"
#include "src/common/activity/adventure/QuestBits.h"
#include "src/common/activity/adventure/SoundMarkerListener.h"

namespace hv {
class TileAnimation;
}
namespace game {

// The quest's voice lines, in their listed order.
struct FeedMumQuestVOs {
    std::string intro1 = "KVHR0076";
    std::string intro2 = "KVHR0077";
    std::string intro3 = "KVHR0078";
    std::string intro4 = "KVHR0079";
    std::string introLast = "KVHR0080";
    std::string mumBeforeFish = "KVHR0303"; // the mother tapped before the fish is caught
    std::string hintSalmon = "KVNA0930";
    std::string salmonDone = "KVHR0082";  // the salmon diagram completed
    std::string salmonAside = "KVHR0083"; // not played
    std::string hintVines = "KVNA0931";   // also the salmon or the stream tapped before the vines are taken
    std::string vinesAside = "KVHR0084";  // not played
    std::string vinesNoticed = "KVHR0085";
    std::string hintPond = "KVNA0932";   // also the vines tapped before the stick is on them
    std::string pondAside1 = "KVHR0086"; // not played
    std::string pondAside2 = "KVHR0087"; // not played
    std::string pondReached = "KVHR0088";
    std::string stickFound = "KVHR0088b";
    std::string stickAside = "KVHR0090"; // not played
    std::string hintFrogDiagram = "KVNA0933";
    std::string frogAside = "KVHR0091"; // not played
    std::string frogDone = "KVHR0092";  // the frog diagram completed
    std::string hintFrogOnStick = "KVNA0934";
    std::string frogOnStickAside = "KVHR0093"; // not played
    std::string stickTakenAside = "KVHR0094";  // not played
    std::string hintPickStick = "KVNA0934b";
    std::string hintStickOnVines = "KVNA0935";  // also a failed rub of the vines before the stick is on them
    std::string stickOnVinesAside = "KVHR0095"; // not played
    std::string vinesDownAside = "KVHR0096";    // not played
    std::string hintRubVines = "KVNA0345"; // also the stick dropped on the vines and a failed rub before they are down
    std::string hintTakeVines = "KVNA0345b";
    std::string vinesTaken = "KVHR0097";
    std::string vinesOnCreek = "KVNA0936b"; // also the zone base quest's creek tap
    std::string hintFish = "KVNA0936";      // also the salmon or the stream tapped before the fish is caught
    std::string fishingAside1 = "KVHR0098"; // not played
    std::string fishingAside2 = "KVHR0099"; // not played
    std::string hintGiveFish = "KVNA0937";
    std::string fishCaughtAside = "KVHR0100"; // not played
    std::string mumAfterFish = "KVHR0101";    // the mother tapped after the fish is caught
    std::string end1 = "KVHR0102";
    std::string end2 = "KVHR0103";
};

struct FeedMumSFX {
    FeedMumSFX();
    ~FeedMumSFX();

    std::string mumSad, mumHungry, mumTumGrowl, mumProtest;
    std::string frogPlop, stickSplashing, bushRustling, streamSplash;
    std::string mumPants, mumEats, mumYeah, mumSplit;
};

// Quest 9: the hungry mother bear gets a fish. The heroine learns the salmon and the frog
// (two diagrams), finds a stick, puts the frog on it, brings the vines down with the stick
// and fishes with them. Only the bits are saved; the one item she carries is given back
// from them on every start.
class FeedMumQuest : public AdventureQuest {
public:
    static constexpr AdventureQuestIDs kId = eQuestFeedMum;
    typedef QuestBit<FeedMumQuest> Bit;
    // Condition bits.
    static constexpr Bit kIntroDone = Bit::At(0);      // the opening has run
    static constexpr Bit kSalmonDone = Bit::At(1);     // the salmon diagram won
    static constexpr Bit kVinesNoticed = Bit::At(2);   // the vines noticed
    static constexpr Bit kPondReached = Bit::At(3);    // the pond reached
    static constexpr Bit kStickFound = Bit::At(4);     // the stick found
    static constexpr Bit kFrogDiagram = Bit::At(5);    // the frog diagram under way
    static constexpr Bit kFrogDone = Bit::At(6);       // the frog diagram won: the frog carried
    static constexpr Bit kFrogOnStick = Bit::At(7);    // the frog put on the stick
    static constexpr Bit kStickTaken = Bit::At(8);     // the stick picked up
    static constexpr Bit kStickOnVines = Bit::At(9);   // the stick used on the vines
    static constexpr Bit kVinesDown = Bit::At(10);     // the vines brought down
    static constexpr Bit kVinesTaken = Bit::At(11);    // the vines taken
    static constexpr Bit kFishCaught = Bit::At(12);    // the fish caught
    static constexpr Bit kFishGiven = Bit::At(13);     // the fish given (nothing sets it)
    static constexpr Bit kSalmonDiagram = Bit::At(14); // the salmon diagram under way
    QuestBits<FeedMumQuest> Bits() { return QuestBits<FeedMumQuest>(*this); }
    QuestBitsView<FeedMumQuest> Bits() const { return QuestBitsView<FeedMumQuest>(*this); }
    // The end fade's bounds: its step holds 16 bits of milliseconds.
    static constexpr uint32_t kFallbackFadeMs = 500;
    static constexpr uint32_t kLongestFadeMs = 65535;

    FeedMumQuest(uint32_t id, AdventureQuestManager* manager);
    ~FeedMumQuest() override;

    void OnStart(bool fresh) override;
    void OnUpdate(uint32_t dt) override;
    void OnExit(bool completed, bool popup) override;
    void OnTouch(AdventureCharacter& character, hv::Vector2 const& point, bool held) override;
    void OnHeld(AdventureCharacter& character, hv::Vector2 const& point) override;
    void DroppedItemOnCharacter(AdventureInventoryItem& item, AdventureCharacter& character) override;
    void OnItemAddedToInventory(AdventureInventoryItem& item, unsigned short slot, uint32_t word) override;
    void OnTransitionToArena(int arena) override;
    void OnPressedHintButton() override;
    void OnInteractableRubbed(AdventureCharacter& character) override;
    void OnInteractableRubFail(AdventureCharacter& character) override;
    void OnWalkerCollision(hv::RTTIBase& other, hv::CollisionInfo const& info) override;
    void OnReachedCharacter(AdventureCharacter& character, uint32_t id) override;
    void OnReturnedFromMinigame(uint32_t nameHash, MiniGameID game, bool success, uint32_t object, uint32_t extra,
                                bool clearRecord) override;
    void Save() override;
    void Load() override;

    // Sound markers of the stick's art.
    void InitListener(hv::TileAnimation* anim);
    void DestroyListener();
    void AnimationListenerCallback(hv::TileAnimation* anim, uint32_t type, uint32_t value);
    void PlayEndSequence();

    // The end fade: the mother's walk-away sequence's length at her frame rate.
    static uint32_t EndFadeMs(hv::TileAnimation const* mother);

    hvfw::AnimationListener* GetListener() const { return m_markers.Listener(); }
    std::map<uint32_t, std::string> const& GetMarkerSounds() const { return m_markers.Sounds(); }
    FeedMumQuestVOs const& GetVOs() const { return m_VOs; }
    FeedMumSFX const& GetSFX() const { return m_SFX; }

private:
    void SeqHideSatchel();
    // Takes the first item of that name out of the satchel at once.
    void EraseItem(std::string const& name);
    void Fish(AdventureCharacter& water);

    SoundMarkerListener m_markers;
    FeedMumQuestVOs m_VOs;
    FeedMumSFX m_SFX;
};

} // namespace game

#endif
