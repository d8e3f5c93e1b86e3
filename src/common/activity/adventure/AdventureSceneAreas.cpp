// The adventure scene's moves: between the areas of the zone behind the fade, out to an
// activity or the journal, the heroine's walks to characters, fleeing when spotted, and
// the traces through the collision pools.
#include "src/common/activity/adventure/AdventureScene.h"

#include <vector>

#include <boost/bind/bind.hpp>

#include "engine/core/HashString.h"
#include "engine/core/Rectangle.h"
#include "engine/physics/CollisionPool.h"
#include "engine/platform/Debug_pf.h"
#include "framework/app/ExitReason.h"
#include "framework/sequencer/ClassFuncSeqItem.h"
#include "framework/sequencer/FaderSeqItem.h"
#include "framework/sequencer/FunctionSeqItem.h"
#include "framework/sequencer/PlayStreamingSoundSeqItem.h"
#include "framework/world/Arena.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/journal/Journal.h"
#include "src/common/activity/shell/Current.h"
#include "src/common/activity/shell/GameSceneManager.h"
#include "src/common/activity/shell/SceneCatalog.h"
#include "src/common/activity/shell/SceneIds.h"
#include "src/common/activity/shell/SoundCategory.h"
#include "src/common/activity/shell/save/GameSaveData.h"

namespace game {

namespace {

// Hashes of names looked up at run time: the default spawn point, an animation point, a body
// collision rectangle and the collision pool the flee path is checked against. They must match the
// names used in the level and animation data.
constexpr uint32_t kAreaTamsra0 = hv::HashString("Tamsra_0");
constexpr uint32_t kAreaCenterPt = hv::HashString("CenterPt");
constexpr uint32_t kAreaCollision = hv::HashString("Collision");
constexpr uint32_t kAreaInteractablePool = hv::HashString("Interactable");
// Characters within reach of a point 40 pixels up her body light up.
const int32_t kAreaNearbyLift = 40;
// Compared with a strict less-than, so a character exactly 100 pixels from the lifted point stays
// unlit.
const int32_t kAreaNearbyReach = 100;
const hv::Fixed kAreaFleeStep = hv::Fixed::FromRaw(183500); // 2.8
const uint32_t kAreaClipPriority = 100;

} // namespace


// Nothing changes area here: the change is queued on the heroine's own sequencer as lock input,
// DoTransitionToArena (tagged kTransitionItemId), unlock input. A call while a change is underway
// is dropped, not queued behind it.
void AdventureScene::TransitionToArena(uint32_t area, uint32_t spawnHash, hv::Vector2 point, uint32_t facing)
{
    if (m_bTransitionUnderway)
        return;
    // Refused at once: a queued change to an area the level lacks would leave her stuck.
    if (area == 0 || GetArena(static_cast<int32_t>(area - 1)) == nullptr) {
        std::string const level = GetLevelPathName(m_uLevelSet, m_uCurrentZone);
        // The diagnostic adds GetLevelUnread() only when it has something to report.
        if (GetLevelUnread().empty())
            hv::AutomationPrintf("AdventureScene: %s has no area %u to go to; the heroine stays\n", level.c_str(),
                                 static_cast<unsigned>(area));
        else
            hv::AutomationPrintf("AdventureScene: %s has no area %u to go to; it was %s; the heroine stays\n",
                                 level.c_str(), static_cast<unsigned>(area), GetLevelUnread().c_str());
        return;
    }
    // These fields are read later by DoTransitionToArenaSeq. m_uCurrentArea already holds the
    // destination while the old area is still loaded.
    m_uArrivalFacing = facing;
    m_bTransitionUnderway = true;
    m_uArrivalSpawn = spawnHash;
    m_uCurrentArea = area;
    // A zero vector means no point was given, and the previous arrival point is kept.
    if (point != hv::Vector2())
        m_vArrivalPoint = point;
    m_Heroine.SetInputDisabled(true);
    m_Heroine.SetIgnoreStuck(false);
    hvfw::Sequencer& script = m_Heroine.GetSequencer();
    script.AppendItem(new hvfw::FunctionSeqItem(boost::bind(&AdventureScene::LockInput, this), 0));
    script.AppendItem(new hvfw::ClassFuncSeqItem(&hvfw::ClassFunc<AdventureScene, &AdventureScene::DoTransitionToArena>,
                                                 this, kTransitionItemId));
    script.AppendItem(new hvfw::FunctionSeqItem(boost::bind(&AdventureScene::UnlockInput, this), 0));
}

// Runs as a step of her sequencer and only schedules work on the scene sequencer, so the area swap
// happens between the two fades of kFadeMs each, and her input comes back only after the second
// fade.
void AdventureScene::DoTransitionToArena()
{
    m_SceneSequencer.AppendItem(new hvfw::FaderSeqItem(kFadeMs, false));
    m_SceneSequencer.AppendItem(new hvfw::ClassFuncSeqItem(
        &hvfw::ClassFunc<AdventureScene, &AdventureScene::DoTransitionToArenaSeq>, this));
    m_SceneSequencer.AppendItem(new hvfw::FaderSeqItem(kFadeMs, true));
    m_SceneSequencer.AppendItem(
        new hvfw::ClassFuncSeqItem(&hvfw::ClassFunc<AdventureWalker, &AdventureWalker::SeqEnableInput>, &m_Heroine));
}

// The old arena releases the heroine (disabled, removed as an external agent) before it unloads.
// The new arena is loaded before the quests, camera bounds and arrival position use it.
void AdventureScene::DoTransitionToArenaSeq()
{
    EnableCameraTracking(false);
    m_WorldItemManager.Cleanup();
    if (m_pCurrentArena != nullptr) {
        m_Heroine.Enable(false);
        m_pCurrentArena->RemoveExternalAgent(&m_Heroine);
        m_pCurrentArena->Unload();
    }
    // Areas count from 1, arenas from 0: area 3 loads GetArena(2).
    uint32_t const index = m_uCurrentArea - 1;
    hvfw::Arena* arena = GetArena(static_cast<int32_t>(index));
    if (arena == nullptr) {
        // Refused when asked; kept safe should the level change under a queued request.
        hv::AutomationPrintf("AdventureScene: area %u is gone; back to area 1\n", static_cast<unsigned>(index + 1));
        arena = GetArena(0);
        m_uCurrentArea = 1;
    }
    m_pCurrentArena = arena;
    m_uCurrentArenaIndex = m_uCurrentArea - 1;
    arena->Load();
    // The quest manager is told the 0-based index.
    m_QuestManager.OnTransitionToArena(static_cast<int>(m_uCurrentArea) - 1);
    SetCameraBounds(*arena);
    hv::Vector3 const at = ArrivalPosition(*arena, m_uArrivalSpawn);
    // Area index and arrival position are stored per zone as raw fixed-point values. This is
    // skipped when there is no save data.
    if (GameSaveData* save = Current::SaveData()) {
        save->Set(GameSaveData::kZoneAreaIndex, m_uCurrentZone, m_uCurrentArea - 1);
        save->Set(GameSaveData::kHeroineX, m_uCurrentZone, at.x.GetRaw());
        save->Set(GameSaveData::kHeroineY, m_uCurrentZone, at.y.GetRaw());
        save->Set(GameSaveData::kHeroineZ, m_uCurrentZone, at.z.GetRaw());
    }
    // Scale lines are recomputed from the new arena before she is added back and placed.
    ComputeScaleLines(*arena);
    arena->AddExternalAgent(&m_Heroine);
    m_Heroine.Enable(true);
    PlaceHeroine(at, m_uArrivalFacing);
    // Cleared in the faded middle, so a new change can be requested while the second fade still
    // runs.
    m_bTransitionUnderway = false;
    m_pTouchHeld = nullptr;
    // The target may be an agent of the area just unloaded.
    SetWalkTarget(nullptr, kNoId);
    hv::AutomationPrintf("AdventureScene: area %u, heroine at (%d, %d)\n", static_cast<unsigned>(m_uCurrentArea),
                         at.x.ToInt(), at.y.ToInt());
}

// Cycles through the areas: with 4 areas, area 2 goes to 3 and area 4 wraps to 1. The count check
// avoids a modulo by zero. She arrives at Tamsra_0 keeping her last idle facing.
void AdventureScene::GotoNextArena()
{
    uint32_t const count = GetNumArenas();
    if (count == 0)
        return;
    TransitionToArena(m_uCurrentArea % count + 1, kAreaTamsra0, hv::Vector2(), m_Heroine.GetLastIdleDir());
}

void AdventureScene::TransitionToMiniGame(uint32_t hash, MiniGameID game, uint32_t object, uint32_t extra)
{
    if (m_bTransitionUnderway)
        return;
    GameSceneManager* scenes = Current::Scenes();
    // An id above 3 maps to scene 0, which is refused like a scene the manager cannot create.
    uint32_t const scene = static_cast<uint32_t>(game) < 4 ? MiniGames[game] : 0;
    if (scene == 0 || scenes == nullptr || !scenes->CanCreateScene(scene)) {
        // Refused before the flag is set, or the sensor and every later change stay dead.
        hv::AutomationPrintf("AdventureScene: activity scene %u cannot be opened yet\n", static_cast<unsigned>(scene));
        return;
    }
    m_bTransitionUnderway = true;
    // Launch parameters go into the save data before leaving, with the result reset to 0. Diagrams
    // also records the object under its own key.
    if (GameSaveData* save = Current::SaveData()) {
        if (game == eMiniGameDiagrams)
            save->Set(GameSaveData::kA4RequestedObject, object);
        save->Set(GameSaveData::kLaunchHash, hash);
        save->Set(GameSaveData::kLaunchGame, game);
        save->Set(GameSaveData::kLaunchObject, object);
        save->Set(GameSaveData::kLaunchExtra, extra);
        save->Set(GameSaveData::kLaunchResult, 0);
    }
    scenes->SetSideTripScene(scene);
    scenes->DoneScene(hvfw::ExitReason::eSideTrip);
}

void AdventureScene::TransitionToJournal()
{
    if (m_bTransitionUnderway)
        return;
    GameSceneManager* scenes = Current::Scenes();
    if (scenes == nullptr || !scenes->CanCreateScene(SceneIds::eJournalModes)) {
        hv::AutomationPrintf("AdventureScene: the journal cannot be opened yet\n");
        return;
    }
    // As with activities, the flag is set only once the scene is known to open.
    m_bTransitionUnderway = true;
    Journal::OpenFromAdventure();
}

// Gathers the agents of the current and global arenas and takes the first AdventureWalker as the
// heroine. If there is none, nothing changes. Every other AdventureCharacter within reach is
// highlighted or unhighlighted according to on.
void AdventureScene::FindNearbyItems(bool on)
{
    std::vector<hv::Agent*> candidates;
    if (m_pCurrentArena != nullptr)
        candidates = m_pCurrentArena->GetAgents();
    if (hvfw::Arena* global = GetGlobalArena())
        candidates.insert(candidates.end(), global->GetAgents().begin(), global->GetAgents().end());
    static uint32_t const walkerHash = hv::HashString("AdventureWalker");
    AdventureCharacter* heroine = nullptr;
    for (hv::Agent* agent : candidates) {
        if (agent->GetTypeInfo()->m_uId == walkerHash) {
            heroine = static_cast<AdventureCharacter*>(agent);
            break;
        }
    }
    if (heroine == nullptr)
        return;
    hv::Vector3 const h = heroine->GetPosition();
    hv::Vector2 const from(h.x, h.y - hv::Fixed(kAreaNearbyLift));
    for (hv::Agent* agent : candidates) {
        AdventureCharacter* c = hv::dynamic_downcast<AdventureCharacter>(static_cast<hv::RTTIBase*>(agent));
        // Never herself.
        if (c == nullptr || c == heroine)
            continue;
        hv::Vector3 p = c->GetPosition();
        // A CenterPt of (0, 0) counts as absent, and the character's own position is used instead.
        if (hv::TileAnimation* anim = c->GetTileAnimation()) {
            hv::Vector3 const centre = anim->GetPoint(kAreaCenterPt, -1, hv::TileAnimation::CurrentSequence);
            if (centre.x != hv::Fixed() || centre.y != hv::Fixed())
                p = centre;
        }
        if ((hv::Vector2(p.x, p.y) - from).magnitude() < hv::Fixed(kAreaNearbyReach))
            c->Highlight(on);
    }
}

// A null character clears the id to 0, not kNoId. Naming the current target again keeps its id
// unless the new id is kNoId: (door, 5) then (door, 7) keeps 5.
void AdventureScene::SetWalkTarget(AdventureCharacter* c, uint32_t id)
{
    if (c == nullptr) {
        m_pWalkTarget = nullptr;
        m_uWalkTargetId = 0;
        return;
    }
    if (c != m_pWalkTarget) {
        m_pWalkTarget = c;
        m_uWalkTargetId = id;
    } else if (id == kNoId) {
        m_uWalkTargetId = id;
    }
}

void AdventureScene::OnStopped(bool stoppedShort, hv::Vector2 const& point)
{
    if (m_pWalkTarget == nullptr)
        return;
    hv::Vector3 const h = m_Heroine.GetPosition();
    // Only stopping short at 50 or more from the point counts as failure. Stopping short at 30 is
    // still reached, and a walk that did not stop short is always reached.
    bool const reached = !(stoppedShort && (hv::Vector2(h.x, h.y) - point).magnitude() >= hv::Fixed(kReachDistance));
    AdventureCharacter* target = m_pWalkTarget;
    uint32_t const id = m_uWalkTargetId;
    // The target is cleared before the quest manager hears, so a walk target it sets in response
    // is not wiped afterwards.
    SetWalkTarget(nullptr, kNoId);
    if (reached)
        m_QuestManager.OnReachedCharacter(*target, id);
    else
        m_QuestManager.OnReachFailed(*target, id);
}

void AdventureScene::OnSpottedByEnemy(AdventureCharacter&, std::string const& clip)
{
    // While input is locked, including during a flight already underway, being spotted again does
    // nothing.
    if (IsInputLocked())
        return;
    LockInput();
    SetWalkTarget(nullptr, kNoId);
    // She retreats to the last sensor box position. If that collides with the interactable pool
    // and the one before it does not, the earlier one is used; if both collide, the last is kept.
    hv::Vector2 retreat = m_Heroine.GetLastSensorBoxPos();
    if (CheckFourCorners(hv::Vector3(retreat.x, retreat.y, hv::Fixed()), kAreaInteractablePool)) {
        hv::Vector2 const before = m_Heroine.GetNextToLastSensorBoxPos();
        if (!CheckFourCorners(hv::Vector3(before.x, before.y, hv::Fixed()), kAreaInteractablePool))
            retreat = before;
    }
    m_Heroine.SetInputDisabled(true);
    m_Heroine.SetIgnoreStuck(false);
    // Her queued steps are dropped, her step grows by kAreaFleeStep and her frame time halves (100
    // ms becomes 50). After the walk to the retreat, her sequencer switches her back to walking,
    // restores speed and plays the clip, then input returns to her and the scene.
    m_Heroine.ClearSequencer(0, true);
    m_Heroine.SetKeepWalking(true);
    m_Heroine.SetStepLength(m_Heroine.GetStepLength() * kAreaFleeStep);
    m_Heroine.SetFrameTimeMs(m_Heroine.GetFrameTimeMs() >> 1);
    m_Heroine.SwitchToFlee();
    m_Heroine.WalkToTagged(retreat, AdventureWalker::kSwitchId, false);
    hvfw::Sequencer& script = m_Heroine.GetSequencer();
    script.AppendItem(new hvfw::FunctionSeqItem(boost::bind(&AdventureWalker::SwitchToWalk, &m_Heroine), 0));
    m_Heroine.SeqRestoreWalkSpeed();
    m_Heroine.SeqClearKeepWalking();
    script.AppendItem(new hvfw::PlayStreamingSoundSeqItem(clip.c_str(), eVoiceCategory, 0, false, kAreaClipPriority));
    m_Heroine.SeqEnableInput();
    script.AppendItem(new hvfw::FunctionSeqItem(boost::bind(&AdventureScene::UnlockInput, this), 0));
}

// The pool is cached per hash and fetched again when the hash changes or the cached pointer is
// null. A missing pool reports no hit. The hit point is discarded; only whether Trace found
// something matters.
bool AdventureScene::CheckTrace(uint32_t poolHash, hv::Vector3 const& from, hv::Vector3 const& to)
{
    if (poolHash != m_uTracePoolHash || m_pTracePool == nullptr) {
        m_uTracePoolHash = poolHash;
        m_pTracePool = m_CollisionPools.GetPool(poolHash);
    }
    if (m_pTracePool == nullptr)
        return false;
    hv::Vector3 hit;
    return m_pTracePool->Trace(from, to, hit) != nullptr;
}

// Uses the Collision rectangle of her current animation, shrunk by 1 pixel on each side so an edge
// merely touching does not count. Each corner is traced along the same displacement d, from her
// position to the point, stopping at the first hit. With no animation it reports no hit.
bool AdventureScene::CheckFourCorners(hv::Vector3 const& point, uint32_t poolHash)
{
    hv::TileAnimation* body = m_Heroine.GetTileAnimation();
    if (body == nullptr)
        return false;
    hv::Rectangle r = body->GetRect(kAreaCollision, -1, hv::TileAnimation::CurrentSequence);
    r.left += hv::Fixed(1);
    r.top += hv::Fixed(1);
    r.right -= hv::Fixed(1);
    r.bottom -= hv::Fixed(1);
    hv::Vector3 const h = m_Heroine.GetPosition();
    hv::Vector3 const d(point.x - h.x, point.y - h.y, hv::Fixed());
    hv::Vector3 const corners[4] = {hv::Vector3(r.left, r.top, hv::Fixed()), hv::Vector3(r.right, r.top, hv::Fixed()),
                                    hv::Vector3(r.left, r.bottom, hv::Fixed()),
                                    hv::Vector3(r.right, r.bottom, hv::Fixed())};
    for (hv::Vector3 const& c : corners) {
        if (CheckTrace(poolHash, c, c + d))
            return true;
    }
    return false;
}

} // namespace game
