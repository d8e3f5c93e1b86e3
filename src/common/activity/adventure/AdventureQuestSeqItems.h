#ifndef GAME_ADVENTURE_ADVENTUREQUESTSEQITEMS_H
#define GAME_ADVENTURE_ADVENTUREQUESTSEQITEMS_H

// The script steps the quests' builders queue on their zone's script. The one-shot
// steps act when they start and end in the same frame; the next step starts a frame
// later.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Watch.h"
#include "framework/sequencer/SequencerItem.h"
#include "framework/sequencer/StepAnimTarget.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/shell/GameBadge.h"

namespace hv {
class Character;
class TileAnimation;
} // namespace hv

namespace hvfw {
class AnimationListener;
}

namespace game {

class AbstractAdventureInventory;
class AdventureInventoryItem;
class AdventureQuest;
class AdventureQuestManager;
enum AdventureQuestIDs : uint32_t;

// Starts a quest when reached (the manager refuses a quest that already runs).
class StartQuestSeqItem : public hvfw::SequencerItem {
public:
    StartQuestSeqItem(AdventureQuestManager* manager, AdventureQuestIDs quest, bool fresh, uint32_t id = 0);
    void Initialize() override;

private:
    AdventureQuestManager* m_pManager;
    AdventureQuestIDs m_eQuest;
    uint8_t m_bFresh;
};

// Ends a quest when reached; the quest's OnExit runs inside.
class EndQuestSeqItem : public hvfw::SequencerItem {
public:
    EndQuestSeqItem(AdventureQuestManager* manager, uint32_t quest, bool completed, bool popup, uint32_t id = 0);
    void Initialize() override;

private:
    AdventureQuestManager* m_pManager;
    uint32_t m_uQuest;
    uint8_t m_bCompleted;
    uint8_t m_bPopup;
};

// Leaves the adventure for an activity (the scene refuses while another change runs).
class TransitionToMiniGameSeqItem : public hvfw::SequencerItem {
public:
    TransitionToMiniGameSeqItem(AdventureScene* scene, uint32_t nameHash, MiniGameID game, uint32_t object,
                                uint32_t extra, uint32_t id = 0);
    void Initialize() override;

private:
    AdventureScene* m_pScene;
    uint32_t m_uNameHash;
    MiniGameID m_eGame;
    uint32_t m_uObject;
    uint32_t m_uExtra;
};

// Moves the heroine to an area (counted from 0 here) at the spawn point "Tamsra_"
// followed by entry.
class TransitionToArenaSeqItem : public hvfw::SequencerItem {
public:
    TransitionToArenaSeqItem(AdventureQuest* quest, uint32_t arena, uint32_t entry, uint32_t id = 0);
    void Initialize() override;

private:
    AdventureQuest* m_pQuest;
    uint32_t m_uArena;
    uint32_t m_uEntry;
};

class AwardBadgeSeqItem : public hvfw::SequencerItem {
public:
    AwardBadgeSeqItem(GameBadge::eGameBadge badge, uint32_t id = 0);
    void Initialize() override;

private:
    GameBadge::eGameBadge m_eBadge;
};

// Erases the very item it was built for, if the satchel still holds it. The item is
// known by its serial number: an item erased meanwhile and another made at the same
// address is left alone.
class RemoveItemFromInventorySeqItem : public hvfw::SequencerItem {
public:
    RemoveItemFromInventorySeqItem(AbstractAdventureInventory* satchel, AdventureInventoryItem& item, uint32_t id = 0);
    void Initialize() override;
    uint32_t GetItemSerial() const { return m_uSerial; }

private:
    AbstractAdventureInventory* m_pSatchel;
    uint32_t m_uSerial;
};

// Adds a new item to the first empty slot (the satchel tells its listeners at once)
// and tags it; a full satchel takes nothing.
class AddItemToInventorySeqItem : public hvfw::SequencerItem {
public:
    AddItemToInventorySeqItem(AbstractAdventureInventory* satchel, std::string const& name,
                              std::string const& animData, uint32_t tag, uint32_t id = 0);
    void Initialize() override;

private:
    AbstractAdventureInventory* m_pSatchel;
    std::string m_sName;
    std::string m_sAnimData;
    uint32_t m_uTag;
};

// Unrolls the satchel unless it is open, and lasts until it reaches the target state.
class ShowInventorySeqItem : public hvfw::SequencerItem {
public:
    ShowInventorySeqItem(uint32_t targetState, AbstractAdventureInventory* satchel, uint32_t id = 0);
    void Initialize() override;
    bool Update(uint32_t dt) override;

private:
    uint32_t m_uTargetState;
    AbstractAdventureInventory* m_pSatchel;
};

// The witch speaks a line: her mouth takes a new shape each time the last one ends,
// never the same twice running, until no voice of category 1 plays. Without a witch
// (none given, or gone with her area while the script waited) the line plays alone.
class WitchLipFlappedVOSeqItem : public hvfw::SequencerItem {
public:
    WitchLipFlappedVOSeqItem(std::string const& clip, hv::Character* witch, bool playing, uint32_t id = 0);
    void Initialize() override;
    bool Update(uint32_t dt) override;
    void Terminate() override;

    uint32_t GetMouthIndex() const { return m_uMouth; }

private:
    void PlayMouth(uint32_t index);

    // Her animation, or null; the first time she is found gone, a line says so.
    hv::TileAnimation* WitchAnimation();

    std::string m_sClip;
    hv::Watch<hv::Character> m_Witch;
    uint32_t m_uMouth;
    uint8_t m_bPlaying;
    uint8_t m_bGoneTold;
};

// Plays one sequence once and plays, for each "SoundFX" marker the animation passes,
// every listed sound whose name hash is the marker's value; lasts until the end. The
// animation may go with its area before the step or while it plays: the step is then
// skipped, or ends, with a line.
class PlayAnimSequenceWithSoundCallbacksSeqItem : public hvfw::SequencerItem {
public:
    PlayAnimSequenceWithSoundCallbacksSeqItem(std::vector<std::string> const& sounds, hv::TileAnimation* anim,
                                              uint32_t sequenceHash, int32_t frame, uint32_t id);
    ~PlayAnimSequenceWithSoundCallbacksSeqItem() override;
    void Initialize() override;
    bool Update(uint32_t dt) override;
    void OnAnimCallback(hv::TileAnimation* anim, uint32_t type, uint32_t value);

    // What the step's lines call it.
    void SetLabel(std::string const& label) { m_Anim.SetLabel(label); }

private:
    hvfw::StepAnimTarget m_Anim;
    uint32_t m_uSequence;
    std::vector<std::string> m_vSounds;
    std::unique_ptr<hvfw::AnimationListener> m_pListener;
};

} // namespace game

#endif
