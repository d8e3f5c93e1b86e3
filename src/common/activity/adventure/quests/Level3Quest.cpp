/*
 * Runs zone 3's base quest. Touches pass through a fixed chain: the creek, the leave bush, the
 * diagram and fact tables, the clover, the hut, targets and wish objects. FallThrough hands a
 * touch to the base class only once TheWitchesWishesQuest is complete. The rubbed bush and
 * multi-tapped tree play on a private sequencer, m_AmbientSeq, which OnUpdate ticks. A flag per
 * agent blocks replays until the queued wait and reset have run. On each area change the quest
 * wisps and sparks are set, then SetUpArea dresses the area from the FeedMum, GetThatKitBack and
 * TheWitchesWishes bits.
 */
#include "src/common/activity/adventure/quests/Level3Quest.h"

#include <vector>

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/platform/Debug_pf.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/sequencer/ClassFuncSeqItem.h"
#include "framework/sequencer/ClassFuncSeqItemWithParam.h"
#include "framework/sequencer/WaitSeqItem.h"
#include "framework/world/Arena.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/adventure/AdventureInteractable.h"
#include "src/common/activity/adventure/AdventureQuestManager.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/interactables/Wisp.h"
#include "src/common/activity/adventure/quests/FeedMumQuest.h"
#include "src/common/activity/adventure/quests/GetThatKitBackQuest.h"
#include "src/common/activity/adventure/quests/QuestIdioms.h"
#include "src/common/activity/adventure/quests/TheWitchesWishesQuest.h"
#include "src/common/activity/adventure/satchel/AbstractAdventureInventory.h"

namespace game {

namespace {

// Shared by PlayL3Sound and the destructor's Stop; both must use the same value.
uint32_t const kL3SfxCategory = 10;

// The story quests whose bits dress the zone.
typedef FeedMumQuest Feed;
typedef GetThatKitBackQuest Kit;
typedef TheWitchesWishesQuest Wishes;

struct DiagramRow {
    char const* name;
    uint32_t object;
    uint32_t diagram;
};
// A touched name here is sent to SeqPTT with its object and diagram numbers.
DiagramRow const kL3Diagrams[] = {
    {"TreePTT", 2, 16}, {"OwlPTT", 18, 19}, {"BadgerPTT", 19, 20}, {"PuddlePTT", 32, 23}, {"PlantPTT", 35, 24},
};

struct FactRow {
    char const* name;
    int fact;
};
// A touched name here is sent to TouchFactObject with its fact number.
FactRow const kL3Facts[] = {
    {"NightShadeFact", 16}, {"LichenFact", 17}, {"LilyPadFact", 21}, {"BushFact", 22}, {"MouseFact", 23},
};

// The manager plays its own copy, so the temporary may go at once.
void PlayL3Sound(std::string const& name)
{
    // With no sound manager the sound is skipped with a diagnostic.
    if (hv::SoundManager::sm_pInstance == nullptr) {
        hv::AutomationPrintf("Level3Quest: no sound manager for %s\n", name.c_str());
        return;
    }
    hv::StreamingSound sound(name, true);
    hv::SoundManager::sm_pInstance->Play(&sound, kL3SfxCategory, true);
}

} // namespace

// treeTapFailed and bushRubFailed hold voice-line names but are played through SeqSfx.
Level3SFX::Level3SFX()
    : birdFliesBush("SFX_BirdFliesBush"), birdFliesTree("SFX_BirdFliesTree"), poofRoof("SFX_PoofRoof"),
      arrowReleased("SFX_ArrowReleased"), arrowHit("SFX_ArrowHit"), treeTapFailed("KVNAVS0002"),
      bushRubFailed("KVNAVS0003"), heroineLine("KVHR0009")
{
}

Level3SFX::~Level3SFX() {}

// Both flags start clear so the first rub or tap plays.
Level3Quest::Level3Quest(uint32_t id, AdventureQuestManager* manager)
    : AdventureQuest(0, id, manager), m_bPlayingBushRubAnim(false), m_bPlayingBushClickAnim(false)
{
}

Level3Quest::~Level3Quest()
{
    // The bird and crow sounds are the manager's copies: they stop with the zone.
    if (hv::SoundManager::sm_pInstance != nullptr)
        hv::SoundManager::sm_pInstance->Stop(kL3SfxCategory);
}

void Level3Quest::OnStart(bool fresh)
{
    AdventureQuest::OnStart(fresh);
}

void Level3Quest::OnUpdate(uint32_t dt)
{
    // The ambient sequencer is advanced before the base update.
    m_AmbientSeq.Update(dt);
    // A reset whose wait has just run out happens in the same frame.
    m_AmbientSeq.Update(0);
    AdventureQuest::OnUpdate(dt);
}

void Level3Quest::OnExit(bool completed, bool popup)
{
    AdventureQuest::OnExit(completed, popup);
}

void Level3Quest::OnHeld(AdventureCharacter& character, hv::Vector2 const& point)
{
    AdventureQuest::OnHeld(character, point);
}

void Level3Quest::DroppedItemOnFloor(AdventureInventoryItem&, hv::Vector2 const&) {}

void Level3Quest::OnItemAddedToInventory(AdventureInventoryItem&, unsigned short, uint32_t) {}

void Level3Quest::OnReachedCharacter(AdventureCharacter&, uint32_t) {}

void Level3Quest::Save()
{
    AdventureQuest::Save();
}

void Level3Quest::Load()
{
    AdventureQuest::Load();
}

bool Level3Quest::InProgress(uint32_t quest) const
{
    AdventureQuestManager const* manager = GetParent();
    // False when there is no manager.
    return manager != nullptr && manager->IsQuestInProgress(quest);
}

bool Level3Quest::Complete(uint32_t quest) const
{
    AdventureQuestManager const* manager = GetParent();
    return manager != nullptr && manager->IsQuestComplete(quest);
}

bool Level3Quest::Satchel(char const* item)
{
    AbstractAdventureInventory* satchel = GetInventory();
    // An item counts as held when FindByName returns an index below the list size.
    return satchel != nullptr && satchel->FindByName(item) < satchel->GetListSize();
}

void Level3Quest::FallThrough(AdventureCharacter& character, hv::Vector2 const& point, bool held)
{
    // Until the witch's quest is complete, no touch in this zone reaches the base handler.
    if (Complete(eQuestTheWitchesWishes))
        AdventureQuest::OnTouch(character, point, held);
}

void Level3Quest::OnTouch(AdventureCharacter& character, hv::Vector2 const& point, bool held)
{
    uint32_t const name = character.GetName();
    // Every branch that queues something returns before queuing while held or busy.
    bool const stop = held || IsAnySequencerBusy();

    if (name == hv::HashString("Creek") && !Complete(eQuestFeedMum)) {
        // The creek belongs to the fishing until the mother is fed: nobody's default.
        GetParent()->SetHandledBaseCase(true);
        // The creek is claimed even when nothing follows. The vines hint needs Vines in the
        // satchel.
        if (!Satchel("Vines") || stop)
            return;
        character.PlayTouchPositive();
        SeqNarratorVO(FeedMumQuestVOs().vinesOnCreek, true);
        return;
    }
    if (name == hv::HashString("LeaveBush")) {
        // The leave bush is silent until the witch is gone. Even then FallThrough acts only after
        // her quest is complete.
        if (QuestBits<Wishes>(GetParent()).Has(Wishes::kWitchGone))
            FallThrough(character, point, held);
        return;
    }
    for (DiagramRow const& row : kL3Diagrams) {
        if (name != hv::HashString(row.name))
            continue;
        if (stop)
            return;
        SeqPTT(name, row.object, row.diagram);
        FallThrough(character, point, held);
        return;
    }
    for (FactRow const& row : kL3Facts) {
        if (name != hv::HashString(row.name))
            continue;
        if (stop)
            return;
        TouchFactObject(row.fact);
        FallThrough(character, point, held);
        return;
    }
    if (name == hv::HashString("Clover")) {
        QuestBits<Kit> const kit(GetParent());
        bool const kitsClover =
            InProgress(eQuestGetThatKitBack) && kit.Has(Kit::kHoleInspected) && !kit.Has(Kit::kCloverHeld);
        // While the kit quest wants the clover (hole inspected, clover not yet held) the fact is
        // withheld. In every case the touch falls through.
        if (!kitsClover) {
            if (stop)
                return;
            TouchFactObject(20);
        }
        FallThrough(character, point, held);
        return;
    }
    if (name == hv::HashString("WitchesHut")) {
        if (stop)
            return;
        hv::TileAnimation* anim = character.GetTileAnimation();
        // The roof plays only when the current sequence has ended or is still the plain hut, so a
        // playing roof animation is not restarted.
        if (anim != nullptr &&
            (anim->IsAnimEnded() || anim->GetCurrentSequenceHash() == hv::HashString("WitchHut"))) {
            SeqSfx(m_SFX.poofRoof, true, true);
            SeqLoopAnim(*anim, false);
            SeqAnim(*anim, "WitchHut_RoofAnimation", true);
        }
        FallThrough(character, point, held);
        return;
    }
    if (name == hv::HashString("Shootable")) {
        if (!stop)
            SeqShootTarget(*this, character, kZoneIndex);
        FallThrough(character, point, held);
        return;
    }
    // Geodes count as rocks, and each later test excludes the earlier kinds, so one name gets one
    // window.
    bool const rock = TheWitchesWishesQuest::IsRock(name) || TheWitchesWishesQuest::IsGeode(name);
    bool const nest = !rock && TheWitchesWishesQuest::IsNest(name);
    bool const berry = !rock && !nest &&
                       (TheWitchesWishesQuest::IsPartOfSet(name, "RedBerries") ||
                        TheWitchesWishesQuest::IsPartOfSet(name, "BlueBerries"));
    if (rock || nest || berry) {
        if (stop)
            return;
        // Each kind of wish object is quest 11's only inside its own window.
        Wishes::Bit open = Wishes::kKitGiven, shut = Wishes::kFirstWish;
        // Windows: rocks from kKitGiven until kFirstWish, berries from kFirstWish until
        // kSecondWish, nests from kSecondWish until kThirdWish. A berry touched after the first
        // wish but before the second gets no not-yet line.
        if (nest) {
            open = Wishes::kSecondWish;
            shut = Wishes::kThirdWish;
        } else if (berry) {
            open = Wishes::kFirstWish;
            shut = Wishes::kSecondWish;
        }
        QuestBits<Wishes> const wishes(GetParent());
        if (!wishes.Has(open) || wishes.Has(shut))
            SeqNotYetLine(*this);
    }
    FallThrough(character, point, held);
}

// ---- the ambient bush and tree

void Level3Quest::PlayAmbient(AdventureCharacter& character, char const* sequence, std::string const& sound,
                              bool& flag, void (*reset)(void*))
{
    // While the flag is set, repeated gestures do nothing until the reset runs.
    if (flag)
        return;
    if (hv::TileAnimation* anim = character.GetTileAnimation()) {
        anim->SetLoop(false);
        anim->Play(hv::HashString(sequence), 0);
    }
    PlayL3Sound(sound);
    flag = true;
    // After kAmbientMs the reset clears the flag and holds the idle frame.
    m_AmbientSeq.AppendItem(new hvfw::WaitSeqItem(kAmbientMs));
    m_AmbientSeq.AppendItem(new hvfw::ClassFuncSeqItem(reset, this));
}

void Level3Quest::HoldAmbient(char const* name, char const* sequence)
{
    // Looked up by name again because the reset runs later, without the touched character.
    AdventureInteractable* agent = GetAgentFromScene<AdventureInteractable>(hv::HashString(name));
    hv::TileAnimation* anim = agent != nullptr ? agent->GetTileAnimation() : nullptr;
    if (anim != nullptr)
        anim->Hold(hv::HashString(sequence), 0, anim->GetHFlip(), anim->GetVFlip());
}

void Level3Quest::OnInteractableRubbed(AdventureCharacter& character)
{
    // A bush rub and a tree tap each have their own flag and reset, so both can play at once.
    if (character.GetName() == hv::HashString("BushInter"))
        PlayAmbient(character, "Bush1_Bird_Action", m_SFX.birdFliesTree, m_bPlayingBushRubAnim,
                    &hvfw::ClassFunc<Level3Quest, &Level3Quest::ResetPlayingBushRubAnim>);
}

void Level3Quest::OnMultiTap(AdventureCharacter& character)
{
    if (character.GetName() == hv::HashString("TreeInter"))
        PlayAmbient(character, "Tree1_Crow_Action", m_SFX.birdFliesBush, m_bPlayingBushClickAnim,
                    &hvfw::ClassFunc<Level3Quest, &Level3Quest::ResetPlayingBushClickAnim>);
}

void Level3Quest::ResetPlayingBushRubAnim()
{
    m_bPlayingBushRubAnim = false;
    HoldAmbient("BushInter", "Bush1");
}

void Level3Quest::ResetPlayingBushClickAnim()
{
    m_bPlayingBushClickAnim = false;
    HoldAmbient("TreeInter", "Tree1");
}

void Level3Quest::OnInteractableRubFail(AdventureCharacter& character)
{
    // Only the bush's rub fail speaks, and not while a sequencer is busy.
    if (character.GetName() == hv::HashString("BushInter") && !IsAnySequencerBusy())
        SeqSfx(m_SFX.bushRubFailed, false, true);
}

void Level3Quest::OnMultiTapFail(AdventureCharacter& character, int)
{
    if (character.GetName() == hv::HashString("TreeInter") && !IsAnySequencerBusy())
        SeqSfx(m_SFX.treeTapFailed, false, true);
}

// ---- wisps

void Level3Quest::SetWisps(bool questWisps, bool show)
{
    AdventureScene* scene = GetScene();
    hvfw::Arena* arena = scene != nullptr ? scene->GetCurrentArena() : nullptr;
    if (arena == nullptr)
        return;
    std::vector<Wisp*> wisps;
    arena->GetAgentsByType(wisps);
    for (Wisp* wisp : wisps) {
        // Every wisp in the area gets the rub collect sound, including wisps whose state is left
        // alone.
        wisp->SetCollectSound(Wisp::kRubSound);
        // Only wisps of the requested kind change state.
        if (wisp->IsForQuest() == questWisps)
            wisp->SetState(show ? Wisp::kIdle : Wisp::kInvisible);
    }
}

void Level3Quest::SpawnQuest3Wisps(bool show)
{
    SetWisps(true, show);
}

void Level3Quest::EnableBreadCrumbWisps(bool show)
{
    SetWisps(false, show);
}

// ---- area set-up

void Level3Quest::HideAgent(char const* name)
{
    EnableAgentFromScene(hv::HashString(name), false);
}

void Level3Quest::Quieten(char const* name)
{
    if (AdventureCharacter* agent = GetAgentFromScene<AdventureCharacter>(hv::HashString(name))) {
        agent->DisableHighlighting();
        agent->DisableInteraction();
    }
}

void Level3Quest::OnTransitionToArena(int arena)
{
    AdventureQuest::OnTransitionToArena(arena);
    // Quest wisps show from the third wish onwards.
    SpawnQuest3Wisps(QuestBits<Wishes>(GetParent()).Has(Wishes::kThirdWish));
    // Sparks noSpark0 to noSpark4 are made inert in every area.
    for (int i = 0; i < 5; ++i) {
        if (AdventureInteractable* spark =
                GetAgentFromScene<AdventureInteractable>(NumberedHash("noSpark", i))) {
            spark->DisableHighlighting();
            spark->DisableInteraction();
        }
    }
    SetUpArea(arena);
}

void Level3Quest::SetUpArea(int arena)
{
    QuestBits<Feed> const feed(GetParent());
    QuestBits<Kit> const kit(GetParent());
    QuestBits<Wishes> const wishes(GetParent());
    switch (arena) {
    case 0:
        // MumBear is away while the kit or wishes quest runs. Area 0 never shows bread crumbs.
        if (InProgress(eQuestGetThatKitBack) || InProgress(eQuestTheWitchesWishes))
            HideAgent("MumBear");
        EnableBreadCrumbWisps(false);
        break;
    case 1:
        // Tadpoles are always hidden here.
        HideAgent("Tadpoles");
        if (InProgress(eQuestFeedMum) || wishes.Has(Wishes::kWitchGone))
            HideAgent("Witch");
        if (feed.Has(Feed::kStickTaken))
            HideAgent("Stick");
        // Bread crumbs guide the kit quest until its trail is over.
        EnableBreadCrumbWisps(InProgress(eQuestGetThatKitBack) && !kit.Has(Kit::kTrailOver));
        break;
    case 2:
        // Matches the creek touch rule: the creek shows before FeedMum is complete only while
        // Vines is in the satchel.
        if (!Complete(eQuestFeedMum) && !Satchel("Vines"))
            HideAgent("Creek");
        if (wishes.Has(Wishes::kGroundNestTaken))
            HideAgent("NestOnGround");
        // Taken vines vanish; vines that are down but not taken are held on Vine_Falling.
        if (feed.Has(Feed::kVinesTaken)) {
            HideAgent("Vines");
        } else if (feed.Has(Feed::kVinesDown)) {
            AdventureInteractable* vines = GetAgentFromScene<AdventureInteractable>(hv::HashString("Vines"));
            hv::TileAnimation* anim = vines != nullptr ? vines->GetTileAnimation() : nullptr;
            uint32_t const falling = hv::HashString("Vine_Falling");
            if (anim != nullptr && anim->HasSequence(falling))
                anim->Hold(falling, -1, false, false);
        }
        break;
    case 3: {
        AdventureCharacter* charms = GetAgentFromScene<AdventureCharacter>(hv::HashString("CursedCharms"));
        hv::TileAnimation* anim = charms != nullptr ? charms->GetTileAnimation() : nullptr;
        if (charms == nullptr)
            break;
        // The charms start hidden and non-collidable. Between the hole inspection and the archery
        // acknowledgement, a reveal is queued that ends looping CursedCharmsIdle.
        if (anim != nullptr)
            anim->SetVisible(false);
        charms->SetCollidable(false);
        if (anim != nullptr && kit.Has(Kit::kHoleInspected) && !kit.Has(Kit::kArcheryAcknowledged)) {
            uint32_t const seq = hv::HashString("CursedCharms");
            anim->Hold(seq, 0, anim->GetHFlip(), anim->GetVFlip());
            SeqVisible(*anim, true);
            SeqLoopAnim(*anim, false);
            SeqAnim(*anim, "CursedCharms", false);
            SeqLoopAnim(*anim, true);
            SeqAnim(*anim, "CursedCharmsIdle", true);
        }
        break;
    }
    case 4: {
        AdventureInteractable* hole = GetAgentFromScene<AdventureInteractable>(hv::HashString("Hole"));
        if (hole == nullptr)
            break;
        if (hv::TileAnimation* anim = hole->GetTileAnimation()) {
            uint32_t const seq = hv::HashString("Rabbit_RabbitHole");
            // The rabbit plays once from the clover's giving until the kit is obtained; otherwise
            // the hole is held on frame 0.
            if (kit.Has(Kit::kCloverGiven) && !kit.Has(Kit::kKitObtained)) {
                anim->SetLoop(false);
                anim->PlayAnimSequence(seq);
            } else {
                anim->Hold(seq, 0, anim->GetHFlip(), anim->GetVFlip());
            }
        }
        // The hole is inert during the feed or wishes quest, after the kit is obtained, or before
        // the kit task is set.
        if (InProgress(eQuestFeedMum) || InProgress(eQuestTheWitchesWishes) || kit.Has(Kit::kKitObtained) ||
            !kit.Has(Kit::kTaskSet)) {
            hole->DisableHighlighting();
            hole->DisableInteraction();
        }
        break;
    }
    case 5:
        if (feed.Has(Feed::kFishCaught))
            HideAgent("Salmon");
        break;
    case 6:
        if (feed.Has(Feed::kFrogDone))
            HideAgent("Frog");
        break;
    case 7:
        // After the witch leaves, the leave bush is gone. Before that it stays but is inert, and
        // LeaveZone loses its highlight.
        if (wishes.Has(Wishes::kWitchGone)) {
            HideAgent("LeaveBush");
        } else {
            Quieten("LeaveBush");
            if (AdventureCharacter* leave = GetAgentFromScene<AdventureCharacter>(hv::HashString("LeaveZone")))
                leave->DisableHighlighting();
        }
        if (InProgress(eQuestFeedMum))
            HideAgent("MumBear");
        break;
    default:
        break;
    }
}

} // namespace game
