/*
 * Runs the gate 2 key puzzle. The heroine taps the sand tile and notices the mouse hole, takes
 * grain from the barrel through a diagram, and feeds the mouse. She drops the mouse on the tile so
 * the snake chases it, multi-taps the tile to free the key, opens Gate2, sees the tablet scene and
 * returns to MumBear to end the quest. Progress lives in eGate2 quest bits that the touch, drop,
 * hint and start handlers read to choose their response. Most effects are queued on the global
 * sequencer between PushInputLock and PopInputLock, and some bits are set by queued
 * SetQuestBitSeqItems, so they change only when the sequencer reaches them. m_markers follows the
 * MouseHole or SandTile animation in areas 0 and 2, is re-bound on each area transition and is
 * ticked by OnUpdate.
 */
#include "src/common/activity/adventure/quests/GetTheGate2KeyQuest.h"

#include <boost/bind/bind.hpp>

#include "engine/animation/TileAnimation.h"
#include "engine/display/Camera.h"
#include "engine/platform/Debug_pf.h"
#include "engine/sound/SoundManager.h"
#include "framework/sequencer/ClassFuncSeqItemWithParam.h"
#include "framework/world/Arena.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/adventure/AdventureQuestManager.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/AdventureWalker.h"
#include "src/common/activity/adventure/GoPickUpSeqItem.h"
#include "src/common/activity/adventure/TamsraVOs.h"
#include "src/common/activity/adventure/Transition.h"
#include "src/common/activity/adventure/quests/QuestIdioms.h"
#include "src/common/activity/adventure/quests/QuestScriptSeqItems.h"
#include "src/common/activity/adventure/satchel/AbstractAdventureInventory.h"
#include "src/common/activity/adventure/satchel/AdventureInventoryItem.h"
#include "src/common/activity/shell/SoundCategory.h"

namespace game {

// Each member gets its sound's asset name; hoverLoop is the one the quest constructor hands to
// m_hoverLoop.
GetTheGate2KeySFX::GetTheGate2KeySFX()
    : barrelBreaks("SFX_BarrelBreaks"),
      barrelGrain("SFX_BarrelGrain"),
      mouseEats("SFX_MouseEats"),
      mouseAtHole("SFX_MouseAtHole"),
      mouseSeesFood("SFX_MouseSeesFood"),
      mouseSqueak("SFX_MouseSqueak"),
      snakeHiss("SFX_SnakeHiss"),
      sandTileBreaks("SFX_SandTileBreaks"),
      gateSwingsOpen("SFX_GateSwingsOpen"),
      hoverLoop("SFX_CreepyHoverLoop"),
      grumvaldLoud("SFX_GrumvaldLoud"),
      wispRub("SFX_WispRub"),
      grumvaldLouder("SFX_GrumvaldLouder"),
      mumGrumvald("SFX_MumGrumvald")
{
}

GetTheGate2KeySFX::~GetTheGate2KeySFX() {}

namespace {

// Object id passed with the grain diagram to SeqPTT; OnReturnedFromMinigame recognises the grain
// diagram's return by it.
constexpr uint32_t kG2GrainObject = 11;
constexpr uint32_t kG2GrainDiagram = 28;
// Fact touched once, on the first tap of the sand tile.
constexpr int kG2SnakeFact = 24;
// Passed to Camera::StartCameraShake at each of the tablet scene's two shakes.
constexpr int kG2ShakeUpdates = 60;
// Subtracted from the camera's x to get the tablet scene's snap point.
constexpr float kG2SnapLeft = 40.0f;
// Inventory group name used for every item this quest adds or creates.
char const kG2Items[] = "InventoryItems";
// Started by PlayBreathLoop in the tablet scene, and again by OnStart when the tablet has already
// been seen.
char const kG2BreathLoop[] = "SFX_BadBearBreathLoop";

// Compares hashes, so the match is case-sensitive on the given name.
bool G2Is(AdventureCharacter const& c, char const* name)
{
    return c.GetName() == hv::HashString(name);
}

// The character of that name in the current area only.
AdventureCharacter* G2InArea(char const* name)
{
    AdventureScene* scene = AdventureQuest::GetScene();
    hvfw::Arena* arena = scene != nullptr ? scene->GetCurrentArena() : nullptr;
    // A null scene, a null arena, a missing agent or an agent that is not an AdventureCharacter
    // all yield null.
    return arena != nullptr ? dynamic_cast<AdventureCharacter*>(arena->GetAgentByName(hv::HashString(name))) : nullptr;
}

// Null when the character is absent from the current area or has no tile animation.
hv::TileAnimation* G2AnimInArea(char const* name)
{
    AdventureCharacter* c = G2InArea(name);
    return c != nullptr ? c->GetTileAnimation() : nullptr;
}

} // namespace

// m_markers takes the five mouse and snake sound names whose animation markers
// AnimationListenerCallback forwards to it.
GetTheGate2KeyQuest::GetTheGate2KeyQuest(uint32_t id, AdventureQuestManager* manager)
    : AdventureQuest(0, id, manager), m_hoverLoop(m_SFX.hoverLoop, true), m_markers({"SFX_MouseAtHole", "SFX_MouseSeesFood", "SFX_MouseSqueak", "SFX_MouseEats", "SFX_SnakeHiss"})
{
}

GetTheGate2KeyQuest::~GetTheGate2KeyQuest()
{
    // The listener's callback is bound to this quest, so it is released before the quest goes
    // away.
    DestroyListener();
}

void GetTheGate2KeyQuest::PlayBreathLoop()
{
    hv::SoundManager* sounds = hv::SoundManager::sm_pInstance;
    // Without a sound manager the breath loop is skipped and nothing else changes.
    if (sounds == nullptr)
        return;
    hv::StreamingSound breath(kG2BreathLoop, true);
    breath.SetLoop(true);
    // Plays in the effect category, the same category whose sound OnExit stops.
    sounds->Play(&breath, eEffectCategory, true);
}

// On restart the else-if chain picks one step by its bits. For example, with GrainDiagramPassed
// and MouseFed set and SnakeChased clear, the first test fails and the second re-adds "Mouse". The
// breath loop is only considered when no carried item matches.
void GetTheGate2KeyQuest::OnStart(bool fresh)
{
    AdventureQuest::OnStart(fresh);
    // Only a fresh start turns off highlighting on the altar and pillows, and only for those
    // present in the current area.
    if (fresh) {
        for (char const* name : {"Altar", "Pillow0", "Pillow1", "Pillow2"})
            if (AdventureCharacter* c = G2InArea(name))
                c->DisableHighlighting();
    }
    // Only the item of the current step is carried.
    if (Bits().Has(eGate2GrainDiagramPassed) && !Bits().Has(eGate2MouseFed))
        ManuallyAddItemToInventory("Grain", kG2Items, -1);
    else if (Bits().Has(eGate2MouseFed) && !Bits().Has(eGate2SnakeChased))
        ManuallyAddItemToInventory("Mouse", kG2Items, -1);
    else if (Bits().Has(eGate2KeyTaken) && !Bits().Has(eGate2GateOpen))
        ManuallyAddItemToInventory("Gate2Key", kG2Items, -1);
    else if (Bits().Has(eGate2TabletSeen))
        PlayBreathLoop();
}

void GetTheGate2KeyQuest::OnUpdate(uint32_t dt)
{
    AdventureQuest::OnUpdate(dt);
    // Ticks the marker listener each frame so markers from the followed animation get played.
    m_markers.Update();
}

void GetTheGate2KeyQuest::OnExit(bool completed, bool popup)
{
    // Stops whatever sound GetSound returns for the effect category before the base class exits.
    if (hv::SoundManager* sounds = hv::SoundManager::sm_pInstance)
        if (hv::Sound* first = sounds->GetSound(eEffectCategory))
            first->Stop();
    AdventureQuest::OnExit(completed, popup);
}

void GetTheGate2KeyQuest::OnHeld(AdventureCharacter& character, hv::Vector2 const& point)
{
    AdventureQuest::OnHeld(character, point);
}

// These events need nothing beyond the base class here.
void GetTheGate2KeyQuest::OnItemDropped(AdventureInventoryItem&, hv::Vector2, uint32_t) {}
void GetTheGate2KeyQuest::OnItemPickedUp(AdventureInventoryItem&, uint32_t) {}
void GetTheGate2KeyQuest::OnInteractableRubbed(AdventureCharacter&) {}
void GetTheGate2KeyQuest::OnInteractableRubFail(AdventureCharacter&) {}

void GetTheGate2KeyQuest::Save()
{
    AdventureQuest::Save();
}

void GetTheGate2KeyQuest::Load()
{
    AdventureQuest::Load();
}

void GetTheGate2KeyQuest::InitListener(hv::TileAnimation* anim)
{
    // Called only from OnTransitionToArena, after DestroyListener, so only one animation is
    // followed at a time.
    m_markers.Follow(anim, boost::bind(&GetTheGate2KeyQuest::AnimationListenerCallback, this, boost::placeholders::_1,
                                      boost::placeholders::_2, boost::placeholders::_3));
}

void GetTheGate2KeyQuest::DestroyListener()
{
    m_markers.Release();
}

void GetTheGate2KeyQuest::AnimationListenerCallback(hv::TileAnimation*, uint32_t type, uint32_t value)
{
    // The animation argument is ignored; only the marker type and value reach m_markers.
    m_markers.Play(type, value);
}

// The chain follows quest order, and the first bit still clear picks the hint. For example, with
// TileTapped and MouseHoleNoticed set but GrainDiagramPassed clear, hintGrainDiagram plays. With
// all eight set, the default hintBackToMum stays.
void GetTheGate2KeyQuest::OnPressedHintButton()
{
    struct Rung {
        Bit bit;
        std::string const* line;
    };
    Rung const chain[] = {
        {eGate2TileTapped, &m_VOs.hintTileUntapped},      {eGate2MouseHoleNoticed, &m_VOs.hintMouseHole},
        {eGate2GrainDiagramPassed, &m_VOs.hintGrainDiagram}, {eGate2MouseFed, &m_VOs.hintFeedMouse},
        {eGate2SnakeChased, &m_VOs.hintMouseOnTile},      {eGate2TileBroken, &m_VOs.hintBreakTile},
        {eGate2GateOpen, &m_VOs.hintOpenGate},            {eGate2TabletSeen, &m_VOs.hintTablet},
    };
    std::string const* line = &m_VOs.hintBackToMum;
    for (Rung const& r : chain) {
        if (!Bits().Has(r.bit)) {
            line = r.line;
            break;
        }
    }
    SeqNarratorVO(*line, true);
}

void GetTheGate2KeyQuest::OnTouch(AdventureCharacter& character, hv::Vector2 const& point, bool held)
{
    // Read once before any branch. A busy sequencer or a held touch on a handled character returns
    // before the base OnTouch.
    bool const busy = IsAnySequencerBusy();
    if (G2Is(character, "MumBear")) {
        if (held || busy)
            return;
        if (Bits().Has(eGate2TabletSeen)) {
            // After the tablet, walking to MumBear leads to OnReachedCharacter, which queues the
            // ending.
            character.GoWalkTo(kWalkAnywhere);
        } else {
            // The lock brackets the two queued lines so the exchange isn't interrupted.
            PushInputLock(true);
            SeqTamsraVO(m_VOs.mumBeforeTablet, &character, true);
            SeqMumBearVO(TamsraVOs::GetRandomMumResponseVO(), true);
            PopInputLock();
        }
    } else if (G2Is(character, "SandTile")) {
        if (held || busy)
            return;
        // Only the first tap sets the bit, touches the fact and plays tileFirst; later taps go
        // straight to the progress hints below.
        if (!Bits().Has(eGate2TileTapped)) {
            Bits().Set(eGate2TileTapped);
            TouchFactObject(kG2SnakeFact);
            SeqTamsraVO(m_VOs.tileFirst, nullptr, true);
        }
        // With the tile broken and the key not yet taken, the touch returns and skips the base
        // OnTouch.
        if (!Bits().Has(eGate2MouseFed))
            SeqNarratorVO(m_VOs.hintMouseHole, true);
        else if (!Bits().Has(eGate2SnakeChased))
            SeqNarratorVO(m_VOs.hintMouseOnTile, true);
        else if (Bits().Has(eGate2TileBroken) && !Bits().Has(eGate2KeyTaken))
            return;
    } else if (G2Is(character, "MouseHole") && Bits().Has(eGate2TileTapped)) {
        if (held || busy)
            return;
        // The first touch marks the hole as noticed. Later touches before feeding use the hint
        // chain, which then gives hintGrainDiagram or hintFeedMouse.
        if (!Bits().Has(eGate2MouseHoleNoticed)) {
            Bits().Set(eGate2MouseHoleNoticed);
            SeqTamsraVO(m_VOs.mouseHoleNoticed, nullptr, true);
        } else if (!Bits().Has(eGate2MouseFed)) {
            OnPressedHintButton();
        }
    } else if (G2Is(character, "Barrel") && Bits().Has(eGate2MouseHoleNoticed)) {
        if (held || busy)
            return;
        // BarrelOpen without GrainDiagramPassed is the state a failed grain diagram leaves, so the
        // heroine walks back to retry the pickup.
        if (Bits().Has(eGate2BarrelOpen) && !Bits().Has(eGate2GrainDiagramPassed))
            character.GoWalkTo(kWalkAnywhere);
    } else if (G2Is(character, "Grain")) {
        if (held || busy)
            return;
        // Re-opens the grain diagram with the tapped item's name hash.
        SeqPTT(character.GetName(), kG2GrainObject, kG2GrainDiagram);
    } else if (G2Is(character, "Gate2")) {
        if (held || busy)
            return;
        // Before the key, the hint chain gives the current step; with the key in hand, the gate
        // prompts its use.
        if (!Bits().Has(eGate2TileTapped))
            SeqNarratorVO(m_VOs.hintTileUntapped, true);
        else if (!Bits().Has(eGate2KeyTaken))
            OnPressedHintButton();
        else if (!Bits().Has(eGate2GateOpen))
            SeqNarratorVO(m_VOs.hintOpenGate, true);
    } else if (G2Is(character, "Tablet")) {
        if (held || busy)
            return;
        if (!Bits().Has(eGate2TabletSeen)) {
            // Released by the tablet scene or by a walk that does not get there.
            PushInputLock(false);
            character.GoWalkTo(kWalkAnywhere);
        } else {
            // Once the tablet is seen, touching it only points back to MumBear.
            SeqNarratorVO(m_VOs.hintBackToMum, true);
        }
    } else if (dynamic_cast<Transition*>(&character) != nullptr && G2Is(character, "TabletRoomEntrance") &&
               !Bits().Has(eGate2GateOpen)) {
        // Until the gate is opened, touches on the tablet room entrance return here and never
        // reach the base OnTouch.
        return;
    }
    AdventureQuest::OnTouch(character, point, held);
}

void GetTheGate2KeyQuest::DroppedItemOnCharacter(AdventureInventoryItem& item, AdventureCharacter& character)
{
    AdventureScene* scene = GetScene();
    // Drops during an area transition are ignored.
    if (scene != nullptr && scene->IsTransitionUnderway())
        return;
    std::string const name = item.GetName();
    // MouseFed is set immediately, so a hint or touch during the eating animation already treats
    // the mouse as fed.
    if (name == "Grain" && G2Is(character, "MouseHole")) {
        character.DisableHighlighting();
        Bits().Set(eGate2MouseFed);
        PushInputLock(true);
        PlayItemCA();
        if (AbstractAdventureInventory* satchel = GetInventory())
            satchel->EraseItem("Grain");
        // Without the hole animation in the current area, only Tamsra's line plays before the
        // mouse is added.
        if (hv::TileAnimation* hole = G2AnimInArea("MouseHole")) {
            hole->SetLoop(false);
            SeqAnim(*hole, "Mouse_Eat", true);
            SeqWaitAnim(*hole);
            SeqTamsraVO(m_VOs.mouseAte, nullptr, true);
            SeqAnim(*hole, "MouseHoleIdle", false);
        } else {
            SeqTamsraVO(m_VOs.mouseAte, nullptr, true);
        }
        SeqAddItemToInventory("Mouse", kG2Items, 0);
        PopInputLock();
    } else if (name == "Mouse" && G2Is(character, "SandTile")) {
        PlayItemCA();
        if (AbstractAdventureInventory* satchel = GetInventory())
            satchel->EraseItem("Mouse");
        SeqPrediction("Z4_Snake", nullptr);
        // SnakeChased turns on only when the sequencer reaches this item. Until then OnMultiTap
        // ignores the tile, and touches still hint to bring the mouse.
        GetGlobalSeq().AppendItem(new SetQuestBitSeqItem(this, eGate2SnakeChased, true));
        PushInputLock(true);
        if (hv::TileAnimation* tile = G2AnimInArea("SandTile")) {
            tile->SetLoop(false);
            SeqAnim(*tile, "Snake_Chase_Mouse", false);
            SeqAnim(*tile, "SandStone", false);
        }
        SeqTamsraVO(m_VOs.snakeChased, GetAgentFromScene<AdventureCharacter>(hv::HashString("Door")), true);
        PopInputLock();
    } else if (name == "Gate2Key" && G2Is(character, "Gate2")) {
        PushInputLock(true);
        PlayItemCA();
        Bits().Set(eGate2GateOpen);
        if (AbstractAdventureInventory* satchel = GetInventory())
            satchel->EraseItem("Gate2Key");
        hv::TileAnimation* gate = G2AnimInArea("Gate2");
        if (gate != nullptr)
            gate->SetLoop(false);
        SeqSfx(m_SFX.gateSwingsOpen, true, true);
        if (gate != nullptr)
            SeqAnim(*gate, "Gate_Swings_Open", false);
        PopInputLock();
    }
}

void GetTheGate2KeyQuest::OnMultiTap(AdventureCharacter& character)
{
    // Acts only between the snake chase and the break. Setting TileBroken first makes later
    // multi-taps return here.
    if (!G2Is(character, "SandTile") || !Bits().Has(eGate2SnakeChased) || Bits().Has(eGate2TileBroken))
        return;
    Bits().Set(eGate2TileBroken);
    AdventureCharacter* tile = G2InArea("SandTile");
    hv::TileAnimation* anim = tile != nullptr ? tile->GetTileAnimation() : nullptr;
    if (anim != nullptr)
        anim->SetLoop(false);
    SeqSfx(m_SFX.sandTileBreaks, true, true);
    // The sound is already queued. Without the tile agent, nothing else happens and no key item is
    // created.
    if (tile == nullptr)
        return;
    if (anim != nullptr)
        anim->Play(hv::HashString("SandStone_Broken_No_Key"), 0);
    // The broken tile stops blocking and highlighting, leaving the key item at its spot.
    tile->SetCollidable(false);
    tile->DisableHighlighting();
    hv::Vector3 const p = tile->GetPosition();
    // The key appears at the tile's x and y; picking it up sets KeyTaken in
    // OnItemAddedToInventory.
    SeqCreateItem(kG2Items, "Gate2Key", hv::Vector2(p.x, p.y), 0);
}

void GetTheGate2KeyQuest::OnMultiTapFail(AdventureCharacter& character, int)
{
    // Only failed multi-taps after the snake chase get a response here, and none while a sequencer
    // is busy.
    if (G2Is(character, "SandTile") && Bits().Has(eGate2SnakeChased)) {
        if (IsAnySequencerBusy())
            return;
        SeqTamsraVO(m_VOs.tileMultiTapFail, nullptr, true);
        SeqNarratorVO("KVNAVS0002", true);
    } else if (G2Is(character, "barrel")) {
        SeqTamsraVO(m_VOs.barrelMultiTapFail, nullptr, true);
        SeqNarratorVO("KVNAVS0002", true);
    }
}

void GetTheGate2KeyQuest::OnReachedCharacter(AdventureCharacter& character, uint32_t id)
{
    // After the tablet, reaching MumBear queues the closing exchange and SeqEndQuest.
    if (G2Is(character, "MumBear") && Bits().Has(eGate2TabletSeen)) {
        PushInputLock(true);
        SeqMumBearVO(m_SFX.grumvaldLouder, true);
        SeqTamsraVO(m_VOs.mumEnd1, &character, true);
        SeqMumBearVO(m_SFX.mumGrumvald, true);
        SeqTamsraVO(m_VOs.mumEnd2, &character, true);
        SeqEndQuest(true, true);
        PopInputLock();
    } else if (G2Is(character, "Tablet") && !Bits().Has(eGate2TabletSeen)) {
        // The tablet scene pops the input lock pushed by the tablet touch.
        TabletScene();
    } else if (G2Is(character, "Barrel") && !Bits().Has(eGate2GrainDiagramPassed)) {
        // A busy sequencer returns here and also skips the base OnReachedCharacter.
        if (IsAnySequencerBusy())
            return;
        PushInputLock(true);
        if (AdventureWalker* heroine = GetTamsra())
            GetGlobalSeq().AppendItem(new GoPickUpSeqItem(heroine, &character));
        SeqDisableAgentFromScene(character.GetName());
        // Adding the grain fires OnItemAddedToInventory, which opens the grain diagram on the
        // first pickup.
        SeqAddItemToInventory("Grain", kG2Items, 0);
        PopInputLock();
    }
    AdventureQuest::OnReachedCharacter(character, id);
}

void GetTheGate2KeyQuest::TabletScene()
{
    AdventureScene* scene = GetScene();
    // Starts immediately, ahead of the queued lines and camera steps below.
    PlayBreathLoop();
    SeqTamsraVO(m_VOs.tablet1, nullptr, true);
    SeqTamsraVO(m_VOs.tablet2, nullptr, true);
    SeqSfx(m_SFX.grumvaldLoud, true, true);
    AdventureWalker* heroine = GetTamsra();
    hv::Camera* camera = scene != nullptr ? &scene->GetCamera() : nullptr;
    typedef hvfw::ClassFuncSeqItemWithParam<hv::Character&> PanStep;
    typedef hvfw::ClassFuncSeqItemWithParam<bool> TrackStep;
    typedef hvfw::ClassFuncSeqItemWithParam<int> ShakeStep;
    auto pan = [&] {
        if (scene != nullptr && heroine != nullptr)
            GetGlobalSeq().AppendItem(new PanStep(
                &hvfw::ClassFuncWithParam<AdventureScene, hv::Character&, &AdventureScene::PanCameraToCharacter>,
                scene, *heroine));
    };
    auto track = [&](bool on) {
        if (scene != nullptr)
            GetGlobalSeq().AppendItem(new TrackStep(
                &hvfw::ClassFuncWithParam<AdventureScene, bool, &AdventureScene::EnableCameraTracking>, scene, on));
    };
    auto snapAndShake = [&] {
        if (camera == nullptr)
            return;
        SeqFunction(boost::bind(&hv::Camera::SnapToPosition, camera, m_snapPoint));
        GetGlobalSeq().AppendItem(
            new ShakeStep(&hvfw::ClassFuncWithParam<hv::Camera, int, &hv::Camera::StartCameraShake>, camera,
                          kG2ShakeUpdates));
    };
    // This must precede the snapAndShake calls, because boost::bind stores m_snapPoint's value
    // when it binds. For example, a camera at x 300 snaps to x 260 both times.
    if (camera != nullptr) {
        m_snapPoint = camera->GetPosition();
        m_snapPoint.x -= kG2SnapLeft;
    }
    // Queued order: pan to the heroine and stop tracking, snap and shake, line, roar, snap and
    // shake again, pan back and resume tracking, last line.
    pan();
    track(false);
    snapAndShake();
    SeqTamsraVO(m_VOs.tabletShake, nullptr, true);
    SeqSfx(m_SFX.grumvaldLoud, true, true);
    snapAndShake();
    pan();
    track(true);
    SeqTamsraVO(m_VOs.tabletLast, nullptr, true);
    // Balances the PushInputLock(false) from the tablet touch.
    PopInputLock();
    // TabletSeen becomes set only after the queued scene. The eyes, hidden on entering area 8
    // until then, are made visible after it.
    GetGlobalSeq().AppendItem(new SetQuestBitSeqItem(this, eGate2TabletSeen, true));
    if (hv::TileAnimation* eyes = G2AnimInArea("GrumvaldEyes"))
        SeqVisible(*eyes, true);
}

void GetTheGate2KeyQuest::OnReachFailed(AdventureCharacter& character, uint32_t)
{
    // Balances the tablet touch's lock when the walk there fails, so either outcome releases it.
    if (G2Is(character, "Tablet") && !Bits().Has(eGate2TabletSeen))
        PopInputLock();
}

// The !GrainDiagramPassed guard stops OnStart's restored grain from reopening the diagram.
void GetTheGate2KeyQuest::OnItemAddedToInventory(AdventureInventoryItem& item, unsigned short slot, uint32_t word)
{
    AdventureQuest::OnItemAddedToInventory(item, slot, word);
    std::string const name = item.GetName();
    if (name == "Gate2Key") {
        Bits().Set(eGate2KeyTaken);
    } else if (name == "Grain" && !Bits().Has(eGate2GrainDiagramPassed)) {
        // Both bits are set before the diagram's result; OnReturnedFromMinigame rewrites them from
        // the outcome.
        Bits().Set(eGate2BarrelOpen | eGate2GrainDiagramPassed);
        SeqPTT(hv::HashString("Grain"), kG2GrainObject, kG2GrainDiagram);
    }
}

void GetTheGate2KeyQuest::OnTransitionToArena(int arena)
{
    // Releasing first keeps the previous area's animation from feeding markers. Only areas 0 and 2
    // bind a new one.
    DestroyListener();
    if (arena == 0) {
        if (AdventureCharacter* hole = GetAgentFromScene<AdventureCharacter>(hv::HashString("MouseHole"))) {
            InitListener(hole->GetTileAnimation());
            if (Bits().Has(eGate2MouseFed))
                hole->DisableHighlighting();
        }
        // Entering area 0 also notices the mouse hole, the same as a first touch on it.
        if (!Bits().Has(eGate2MouseHoleNoticed)) {
            Bits().Set(eGate2MouseHoleNoticed);
            SeqTamsraVO(m_VOs.mouseHoleNoticed, nullptr, true);
        }
    } else if (arena == 2) {
        if (AdventureCharacter* tile = GetAgentFromScene<AdventureCharacter>(hv::HashString("SandTile")))
            InitListener(tile->GetTileAnimation());
    } else if (arena == 8) {
        // Runs once until ArcheryLaunched is set. A lost archery clears it and reloads area 8, so
        // the scene replays.
        if (!Bits().Has(eGate2ArcheryLaunched)) {
            Bits().Set(eGate2CharmsScene);
            m_hoverLoop.SetLoop(true);
            m_hoverLoop.Play();
            // Not popped: the input stays locked until the scene leaves for the archery.
            PushInputLock(true);
            AdventureCharacter* charms = GetAgentFromScene<AdventureCharacter>(hv::HashString("CursedCharms"));
            if (charms != nullptr) {
                PushInputLock(true);
                if (hv::TileAnimation* anim = charms->GetTileAnimation()) {
                    SeqLoopAnim(*anim, false);
                    SeqAnim(*anim, "CursedCharms", false);
                    SeqLoopAnim(*anim, true);
                    SeqAnim(*anim, "CursedCharmsIdle", true);
                }
                SeqTamsraVO(m_VOs.charmsAppear, nullptr, true);
                PopInputLock();
            }
            // Set by the sequencer just before the archery mini game is queued.
            GetGlobalSeq().AppendItem(new SetQuestBitSeqItem(this, eGate2ArcheryLaunched, true));
            SeqMiniGame(hv::HashString("CursedCharms"), eMiniGameArchery, kNoDiagramObject, 0);
        }
        // The eyes stay hidden until the tablet scene shows them.
        if (!Bits().Has(eGate2TabletSeen))
            if (hv::TileAnimation* eyes = G2AnimInArea("GrumvaldEyes"))
                eyes->SetVisible(false);
    }
    AdventureQuest::OnTransitionToArena(arena);
}

void GetTheGate2KeyQuest::OnReturnedFromMinigame(uint32_t nameHash, MiniGameID game, bool success,
                                                 uint32_t object, uint32_t extra, bool)
{
    if (game == eMiniGameArchery) {
        // Archery counts as won only while CharmsScene is set. Any other return clears both bits
        // and re-enters area 8 for another try.
        if (success && Bits().Has(eGate2CharmsScene)) {
            Bits().Clear(eGate2CharmsScene);
            SeqTamsraVO(m_VOs.archeryWon, nullptr, true);
        } else {
            Bits().Clear(eGate2CharmsScene | eGate2ArcheryLaunched);
            TransitionToArena(8, 1);
        }
    }
    if (object == kG2GrainObject) {
        // Both bits are cleared, then BarrelOpen is set and GrainDiagramPassed only on success. A
        // failure leaves BarrelOpen alone, which makes the barrel touch walk back for a retry.
        Bits().Clear(eGate2BarrelOpen | eGate2GrainDiagramPassed);
        Bits().Set(eGate2BarrelOpen);
        if (success)
            Bits().Set(eGate2GrainDiagramPassed);
    }
    AdventureQuest::OnReturnedFromMinigame(nameHash, game, success, object, extra, true);
}

} // namespace game
