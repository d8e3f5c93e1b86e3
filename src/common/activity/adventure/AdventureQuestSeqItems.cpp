/*
 * Implements the script steps that quests queue. Each step is a hvfw::SequencerItem: its
 * Initialize acts once when the step is reached, and its Update, where it is overridden, returns
 * true to keep the step running. The one-shot steps hand their stored arguments to the quest
 * manager, the quest, the adventure scene, the scene manager or the satchel, and they do nothing,
 * or only log, when that target is missing. The lasting steps are showing the satchel, the witch's
 * lip-flapped voice and the animation with sound markers; they poll state every frame. Sounds go
 * through a local helper that gives the sound manager a temporary sound to play.
 */
#include "src/common/activity/adventure/AdventureQuestSeqItems.h"

#include "engine/animation/TileAnimation.h"
#include "engine/core/GameHost.h"
#include "engine/core/HashString.h"
#include "engine/core/TypeInfo.h"
#include "engine/physics/Character.h"
#include "engine/platform/Debug_pf.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/app/AnimationListener.h"
#include "framework/app/SceneManager.h"
#include "src/common/activity/adventure/AdventureQuest.h"
#include "src/common/activity/adventure/AdventureQuestManager.h"
#include "src/common/activity/adventure/satchel/AbstractAdventureInventory.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryItem.h"
#include "src/common/activity/shell/Current.h"
#include "src/common/activity/shell/GameSceneManager.h"

namespace game {

namespace {

// Sound category of the witch's lines; Update watches the whole category, not the single clip.
uint32_t const kStepVoiceCategory = 1;
uint32_t const kStepSfxCategory = 10;
// Count of LipFlap shapes: the random picks and the wrap in Update keep mouth indices in 0..10.
uint32_t const kStepMouthShapes = 11;

// The manager plays its own copy, so the temporary may go at once.
void PlayStepCopy(std::string const& name, uint32_t category)
{
    // Without a sound manager the step only logs and plays nothing; the script still moves on.
    if (hv::SoundManager::sm_pInstance == nullptr) {
        hv::AutomationPrintf("Quest step: no sound manager for %s\n", name.c_str());
        return;
    }
    hv::StreamingSound sound(name, true);
    hv::SoundManager::sm_pInstance->Play(&sound, category, true);
}

// The current scene as an AdventureScene, or null when there is no scene manager or the current
// scene is of another type.
AdventureScene* StepAdventureScene()
{
    hvfw::SceneManager* scenes = hvfw::SceneManager::sm_pInstance;
    return scenes != nullptr ? hv::dynamic_downcast<AdventureScene>(scenes->GetScene()) : nullptr;
}

} // namespace

// ---------------------------------------------------------------------------------

StartQuestSeqItem::StartQuestSeqItem(AdventureQuestManager* manager, AdventureQuestIDs quest, bool fresh, uint32_t id)
    : hvfw::SequencerItem(id), m_pManager(manager), m_eQuest(quest), m_bFresh(fresh ? 1 : 0)
{
}

// A null manager makes the step a no-op; the fresh flag is stored as a byte and turned back into a
// bool here.
void StartQuestSeqItem::Initialize()
{
    if (m_pManager != nullptr)
        m_pManager->StartQuest(m_eQuest, m_bFresh != 0);
}

EndQuestSeqItem::EndQuestSeqItem(AdventureQuestManager* manager, uint32_t quest, bool completed, bool popup,
                                 uint32_t id)
    : hvfw::SequencerItem(id), m_pManager(manager), m_uQuest(quest), m_bCompleted(completed ? 1 : 0),
      m_bPopup(popup ? 1 : 0)
{
}

// Same pattern as the start step: it forwards the quest id and the completion and popup flags, or
// does nothing without a manager.
void EndQuestSeqItem::Initialize()
{
    if (m_pManager != nullptr)
        m_pManager->EndQuest(m_uQuest, m_bCompleted != 0, m_bPopup != 0);
}

TransitionToArenaSeqItem::TransitionToArenaSeqItem(AdventureQuest* quest, uint32_t arena, uint32_t entry, uint32_t id)
    : hvfw::SequencerItem(id), m_pQuest(quest), m_uArena(arena), m_uEntry(entry)
{
}

// Example: arena 2 with entry 1 asks the quest for area 3 at spawn entry 1.
void TransitionToArenaSeqItem::Initialize()
{
    // The scene counts its areas from 1; the point (0, 0) keeps the spawn point's.
    if (m_pQuest != nullptr)
        m_pQuest->TransitionToArena(m_uArena + 1, m_uEntry, hv::Vector2());
}

// ---------------------------------------------------------------------------------

TransitionToMiniGameSeqItem::TransitionToMiniGameSeqItem(AdventureScene* scene, uint32_t nameHash, MiniGameID game,
                                                         uint32_t object, uint32_t extra, uint32_t id)
    : hvfw::SequencerItem(id), m_pScene(scene), m_uNameHash(nameHash), m_eGame(game), m_uObject(object),
      m_uExtra(extra)
{
}

void TransitionToMiniGameSeqItem::Initialize()
{
    // Without a scene the step logs and ends; nothing is left pending.
    if (m_pScene == nullptr) {
        hv::AutomationPrintf("TransitionToMiniGameSeqItem: no adventure scene\n");
        return;
    }
    m_pScene->TransitionToMiniGame(m_uNameHash, m_eGame, m_uObject, m_uExtra);
}

// ---------------------------------------------------------------------------------

AwardBadgeSeqItem::AwardBadgeSeqItem(GameBadge::eGameBadge badge, uint32_t id)
    : hvfw::SequencerItem(id), m_eBadge(badge)
{
}

void AwardBadgeSeqItem::Initialize()
{
    // The badge goes through the game's scene manager; when that is absent, the badge is logged as
    // a number and not awarded.
    GameSceneManager* scenes = Current::Scenes();
    if (scenes == nullptr) {
        hv::AutomationPrintf("AwardBadgeSeqItem: no scene manager for badge %u\n", static_cast<unsigned>(m_eBadge));
        return;
    }
    scenes->AwardBadge(m_eBadge);
}

// ---------------------------------------------------------------------------------

RemoveItemFromInventorySeqItem::RemoveItemFromInventorySeqItem(AbstractAdventureInventory* satchel,
                                                               AdventureInventoryItem& item, uint32_t id)
    : hvfw::SequencerItem(id), m_pSatchel(satchel), m_uSerial(item.GetSerial())
{
}

// Runs once: a null satchel, or no slot holding the stored serial, leaves the satchel untouched.
void RemoveItemFromInventorySeqItem::Initialize()
{
    if (m_pSatchel == nullptr)
        return;
    // The size is read once, which is enough because the loop returns right after its single
    // Erase.
    unsigned short const n = m_pSatchel->GetListSize();
    for (unsigned short i = 0; i < n; ++i) {
        InventoryItem* held = m_pSatchel->at(i);
        if (held != nullptr && held->GetSerial() == m_uSerial) {
            m_pSatchel->Erase(i);
            return;
        }
    }
    // Gone already (used, or dropped by another script): nothing to do.
}

// ---------------------------------------------------------------------------------

AddItemToInventorySeqItem::AddItemToInventorySeqItem(AbstractAdventureInventory* satchel, std::string const& name,
                                                     std::string const& animData, uint32_t tag, uint32_t id)
    : hvfw::SequencerItem(id), m_pSatchel(satchel), m_sName(name), m_sAnimData(animData), m_uTag(tag)
{
}

// Needs both the satchel and the current adventure scene, because the scene's anim data map
// supplies the item's art by name.
void AddItemToInventorySeqItem::Initialize()
{
    AdventureScene* scene = StepAdventureScene();
    if (m_pSatchel == nullptr || scene == nullptr) {
        hv::AutomationPrintf("AddItemToInventorySeqItem: no satchel or adventure scene for %s\n", m_sName.c_str());
        return;
    }
    // The art named m_sAnimData is looked up and passed to AddItem as it comes back, null
    // included.
    hv::TileAnimData* data = scene->GetAnimDataMap().GetAnimData(m_sAnimData);
    unsigned short const slot = m_pSatchel->AddItem(m_sName, data, 0);
    // A full satchel answers the slot count; at() then says so itself.
    if (InventoryItem* item = m_pSatchel->at(slot))
        item->SetTag(m_uTag);
}

// ---------------------------------------------------------------------------------

ShowInventorySeqItem::ShowInventorySeqItem(uint32_t targetState, AbstractAdventureInventory* satchel, uint32_t id)
    : hvfw::SequencerItem(id), m_uTargetState(targetState), m_pSatchel(satchel)
{
}

// Starts the unroll only from a state other than kVisible, so an open satchel is not restarted.
void ShowInventorySeqItem::Initialize()
{
    if (m_pSatchel != nullptr && m_pSatchel->GetState() != AbstractAdventureInventory::kVisible)
        m_pSatchel->SwitchToState(AbstractAdventureInventory::kHiddenToVisible);
}

bool ShowInventorySeqItem::Update(uint32_t /*dt*/)
{
    // True keeps the step running, so it lasts while the state differs from the target; a null
    // satchel ends it on the first update.
    return m_pSatchel != nullptr && m_pSatchel->GetState() != m_uTargetState;
}

// ---------------------------------------------------------------------------------

WitchLipFlappedVOSeqItem::WitchLipFlappedVOSeqItem(std::string const& clip, hv::Character* witch, bool playing,
                                                   uint32_t id)
    : hvfw::SequencerItem(id), m_sClip(clip), m_Witch(witch), m_uMouth(0), m_bPlaying(playing ? 1 : 0),
      m_bGoneTold(0)
{
}

hv::TileAnimation* WitchLipFlappedVOSeqItem::WitchAnimation()
{
    // The watched character is read on every call, so a witch removed mid-line makes later calls
    // return null; m_bGoneTold limits the log to one line per step.
    hv::Character* witch = m_Witch.Get();
    if (witch == nullptr && m_Witch.IsGone() && m_bGoneTold == 0) {
        m_bGoneTold = 1;
        hv::AutomationPrintf("WitchLipFlappedVOSeqItem %s: the witch has gone with her area; the line plays alone\n",
                             m_sClip.c_str());
    }
    return witch != nullptr ? witch->GetTileAnimation() : nullptr;
}

void WitchLipFlappedVOSeqItem::PlayMouth(uint32_t index)
{
    // The index is stored even without an animation, so the repeat check in Update and
    // GetMouthIndex still follow the chosen shape.
    m_uMouth = index;
    hv::TileAnimation* anim = WitchAnimation();
    // Example: index 7 plays the sequence hashed from LipFlap7.
    if (anim != nullptr)
        anim->Play(hv::HashString(("LipFlap" + std::to_string(index)).c_str()), 0);
}

void WitchLipFlappedVOSeqItem::Initialize()
{
    hv::TileAnimation* anim = WitchAnimation();
    // Looping is turned off so each shape ends by itself and Update can see IsAnimEnded and pick
    // the next one.
    if (anim != nullptr)
        anim->SetLoop(false);
    PlayStepCopy(m_sClip, kStepVoiceCategory);
    // The first shape is any of 0..10; there is no earlier shape to avoid.
    PlayMouth(hv::GameHost::GetRandomU32(kStepMouthShapes));
}

bool WitchLipFlappedVOSeqItem::Update(uint32_t /*dt*/)
{
    // The whole voice category is watched: another voice keeps her talking too.
    bool const playing = !m_sClip.empty() && hv::SoundManager::sm_pInstance != nullptr &&
                         hv::SoundManager::sm_pInstance->IsPlaying(kStepVoiceCategory);
    // Once no voice plays, m_bPlaying drops to 0 so that Terminate returns her to Idle, and the
    // step ends.
    if (!playing) {
        m_bPlaying = 0;
        return false;
    }
    hv::TileAnimation* anim = WitchAnimation();
    // A playback speed of zero is treated the same as an ended shape.
    if (anim != nullptr && (anim->IsAnimEnded() || anim->GetPlaybackSpeed() == hv::Fixed())) {
        uint32_t next = hv::GameHost::GetRandomU32(kStepMouthShapes);
        // A scripted source that keeps answering the same shape must not hang the frame.
        for (int tries = 0; next == m_uMouth && tries < 64; ++tries)
            next = hv::GameHost::GetRandomU32(kStepMouthShapes);
        // After 64 equal answers the next index is forced: from 10 it wraps to 0, and from 3 it
        // gives 4.
        if (next == m_uMouth)
            next = (m_uMouth + 1) % kStepMouthShapes;
        PlayMouth(next);
    }
    // Marks her as mid-line; if the sequencer cuts the step now, Terminate leaves her mouth alone.
    m_bPlaying = 1;
    return true;
}

void WitchLipFlappedVOSeqItem::Terminate()
{
    // The base Terminate runs first, whichever branch follows.
    hvfw::SequencerItem::Terminate();
    // Cut off while she still speaks, her mouth is left as it is.
    if (m_bPlaying != 0)
        return;
    hv::TileAnimation* anim = WitchAnimation();
    if (anim != nullptr) {
        // Looping is restored because Initialize turned it off for the lip shapes.
        anim->SetLoop(true);
        anim->Play(hv::HashString("Idle"), 0);
    }
}

// ---------------------------------------------------------------------------------

PlayAnimSequenceWithSoundCallbacksSeqItem::PlayAnimSequenceWithSoundCallbacksSeqItem(
    std::vector<std::string> const& sounds, hv::TileAnimation* anim, uint32_t sequenceHash, int32_t /*frame*/,
    uint32_t id)
    : hvfw::SequencerItem(id), m_Anim(anim, "PlayAnimSequenceWithSoundCallbacksSeqItem"), m_uSequence(sequenceHash),
      m_vSounds(sounds), m_pListener(new hvfw::AnimationListener(anim))
{
    // The lambda captures this; the listener is owned through m_pListener, so it does not outlive
    // the step.
    m_pListener->AddListener([this](hv::TileAnimation* a, uint32_t type, uint32_t value) {
        OnAnimCallback(a, type, value);
    });
    // Only SoundFX markers are requested; OnAnimCallback checks the type again.
    m_pListener->AddCallbackType(hv::HashString("SoundFX"));
}

// Defined here, where AnimationListener is a complete type, as the unique_ptr's deleter requires.
PlayAnimSequenceWithSoundCallbacksSeqItem::~PlayAnimSequenceWithSoundCallbacksSeqItem() = default;

void PlayAnimSequenceWithSoundCallbacksSeqItem::Initialize()
{
    // AtStart gives the animation only if it still exists when the step begins; only then is the
    // sequence played.
    if (hv::TileAnimation* anim = m_Anim.AtStart())
        anim->Play(m_uSequence, 0);
    else
        m_bStarted = 0;
}

bool PlayAnimSequenceWithSoundCallbacksSeqItem::Update(uint32_t /*dt*/)
{
    // The listener reads the animation it was made on: only while that one lives. Going,
    // it lets go of nothing on the animation, so it may outlive it.
    hv::TileAnimation* anim = m_Anim.WhileRunning();
    // The animation has gone: the step ends instead of pumping a listener on it.
    if (anim == nullptr)
        return false;
    m_pListener->Update();
    // The listener is pumped before the end check, so markers reached this frame are handled
    // before the step can end.
    return !anim->IsAnimEnded();
}

void PlayAnimSequenceWithSoundCallbacksSeqItem::OnAnimCallback(hv::TileAnimation* /*anim*/, uint32_t type,
                                                               uint32_t value)
{
    // Callbacks of any other type are ignored.
    if (type != hv::HashString("SoundFX"))
        return;
    // Every list entry whose hash equals the marker's value plays, so a name listed twice plays
    // twice.
    for (std::string const& name : m_vSounds)
        if (hv::HashString(name.c_str()) == value)
            PlayStepCopy(name, kStepSfxCategory);
}

} // namespace game
