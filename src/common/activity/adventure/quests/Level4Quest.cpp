/*
 * Level4Quest is the zone's base quest. On each area entry it re-dresses that area from the bits
 * of three story quests (gate 1 key, regalia, gate 2 key) and from its own two rock bits. It also
 * answers touches, rubs and multi-taps on the zone's scenery with scripted steps, queued with Seq*
 * calls between PushInputLock and PopInputLock. Touches are checked in order against the diagram
 * and fact tables, then against per-name rules that may set the manager's handled-base-case flag.
 * A marker listener follows the eyes or froglet animation, is fed every frame from OnUpdate, and
 * plays the marker sounds it meets.
 */
#include "src/common/activity/adventure/quests/Level4Quest.h"

#include <boost/bind/bind.hpp>

#include "engine/animation/TileAnimation.h"
#include "engine/core/TypeInfo.h"
#include "engine/platform/Debug_pf.h"
#include "framework/world/Arena.h"
#include "src/common/activity/adventure/AdventureCharacter.h"
#include "src/common/activity/adventure/AdventureInteractable.h"
#include "src/common/activity/adventure/AdventureQuestManager.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/TamsraVOs.h"
#include "src/common/activity/adventure/interactables/Wisp.h"
#include "src/common/activity/adventure/quests/GetTheGate1KeyQuest.h"
#include "src/common/activity/adventure/quests/GetTheGate2KeyQuest.h"
#include "src/common/activity/adventure/quests/PlaceTheRegaliaQuest.h"
#include "src/common/activity/adventure/quests/QuestIdioms.h"
#include "src/common/activity/shell/SoundCategory.h"

namespace game {

// Set only by OnWalkerCollision and reset by no method here, so the first sensor-box voice line
// plays at most once while the program runs.
bool grumvaldEncoutered = false;

namespace {

// The story quests whose bits dress the zone.
typedef GetTheGate1KeyQuest Gate1;
typedef PlaceTheRegaliaQuest Regalia;
typedef GetTheGate2KeyQuest Gate2;

// Compares the agent's name hash with the hash of the given name, which is computed again on every
// call.
bool L4Is(AdventureCharacter const& c, char const* name)
{
    return c.GetName() == hv::HashString(name);
}

// One tap-table row of a labelled diagram or a journal fact.
struct L4Diagram {
    char const* name;
    uint32_t object;
    uint32_t diagram;
};
// OnTouch scans the rows in order and stops at the first name that matches, so a name listed twice
// would only ever reach its first row.
const L4Diagram kL4Diagrams[] = {
    {"MushroomPTT", 10, 27}, {"PlantPTT", 1, 26},   {"HorseflyPTT", 23, 31},   {"FlowerPTT", 0, 25},
    {"SpiderPTT", 15, 29},   {"LadybugPTT", 31, 32}, {"PlantCyclePTT", 35, 33},
};
// The fact number is passed to TouchFactObject when the touch is a press.
struct L4Fact {
    char const* name;
    int fact;
};
const L4Fact kL4Facts[] = {{"OwlFact", 28},    {"RockFact", 27}, {"FernFact", 29},
                           {"PuddleFact", 31}, {"BatFact", 25},  {"SpiderwebFact", 26}};

} // namespace

namespace zone4 {

// Holds frame 0 of the sequence and keeps the animation's current flips; a null animation is
// ignored.
void Hold(hv::TileAnimation* anim, char const* sequence)
{
    if (anim != nullptr)
        anim->Hold(hv::HashString(sequence), 0, anim->GetHFlip(), anim->GetVFlip());
}

// Settles the animation on the sequence's end pose: looping is turned off, the sequence is held,
// then it plays from its last frame. For example, 12 frames start play at frame 11, and 0 frames
// start at 0 rather than at -1.
void ShowEnd(hv::TileAnimation* anim, char const* sequence)
{
    if (anim == nullptr)
        return;
    anim->SetLoop(false);
    Hold(anim, sequence);
    uint16_t const frames = anim->GetTotalFrames();
    anim->Play(hv::HashString(sequence), frames > 0 ? frames - 1 : 0, anim->GetHFlip(), anim->GetVFlip());
}

} // namespace zone4

// The marker listener is built with the three sound names it plays when it meets their markers.
Level4Quest::Level4Quest(uint32_t id, AdventureQuestManager* manager)
    : AdventureQuest(0, id, manager), m_markers({"SFX_BlinksIn", "SFX_BlinksOut", "SFX_FrogletSwim"})
{
}

// Releasing the listener drops the callback bound to this object, so a followed animation can no
// longer call into a destroyed quest.
Level4Quest::~Level4Quest()
{
    DestroyListener();
}

void Level4Quest::OnStart(bool fresh)
{
    AdventureQuest::OnStart(fresh);
}

void Level4Quest::OnUpdate(uint32_t dt)
{
    AdventureQuest::OnUpdate(dt);
    // Advances the marker listener once per frame, after the base update.
    m_markers.Update();
}

void Level4Quest::OnExit(bool completed, bool popup)
{
    AdventureQuest::OnExit(completed, popup);
}

void Level4Quest::OnHeld(AdventureCharacter& character, hv::Vector2 const& point)
{
    AdventureQuest::OnHeld(character, point);
}

void Level4Quest::DroppedItemOnFloor(AdventureInventoryItem&, hv::Vector2 const&) {}

void Level4Quest::OnItemAddedToInventory(AdventureInventoryItem&, unsigned short, uint32_t) {}

void Level4Quest::OnReachedCharacter(AdventureCharacter&, uint32_t) {}

void Level4Quest::Save()
{
    AdventureQuest::Save();
}

void Level4Quest::Load()
{
    // The gate-1 key quest is loaded first, and only when the manager has it; its bits feed
    // ScaleCount and SetUpArea. This quest's own state loads after it.
    if (AdventureQuest* keyQuest = GetParent()->GetAdventureQuest(eQuestGetTheGate1Key))
        keyQuest->Load();
    AdventureQuest::Load();
}

// Counts the scale-rock bits 1 to 5 of the gate-1 quest, giving 0 to 5. For example, with bits 1,
// 2 and 4 set the result is 3, which SetUpArea uses as an index into its six-entry pose table.
int Level4Quest::ScaleCount() const
{
    int n = 0;
    for (int k = 0; k < 5; ++k)
        n += QuestBitsView<Gate1>(GetParent()).Has(Gate1::RockOnScaleBit(k + 1)) ? 1 : 0;
    return n;
}

// With areaOnly the search uses FindSceneAgent(hash, true), and the dynamic_cast turns any agent
// that is not a character into null. Otherwise the search goes through GetAgentFromScene. A null
// result is only logged; callers skip the steps that need it.
AdventureCharacter* Level4Quest::Find(char const* name, bool areaOnly)
{
    uint32_t const hash = hv::HashString(name);
    AdventureCharacter* found = areaOnly ? dynamic_cast<AdventureCharacter*>(FindSceneAgent(hash, true))
                                         : GetAgentFromScene<AdventureCharacter>(hash);
    if (found == nullptr)
        hv::AutomationPrintf("Level4Quest: no \"%s\" here; its steps are skipped\n", name);
    return found;
}

void Level4Quest::InitListener(hv::TileAnimation* anim)
{
    // The bound callback receives the animation, the marker type and the marker value.
    m_markers.Follow(anim, boost::bind(&Level4Quest::AnimationListenerCallback, this, boost::placeholders::_1,
                                      boost::placeholders::_2, boost::placeholders::_3));
}

void Level4Quest::DestroyListener()
{
    m_markers.Release();
}

// The animation argument is ignored; only the marker's type and value are passed on.
void Level4Quest::AnimationListenerCallback(hv::TileAnimation*, uint32_t type, uint32_t value)
{
    m_markers.Play(type, value);
}

// Each Wisp in the current arena goes Idle or Invisible. Agents that are not Wisps are filtered by
// IsA before the static_cast. With no scene or no arena, nothing changes.
void Level4Quest::EnableBreadCrumbWisps(bool show)
{
    AdventureScene* scene = GetScene();
    hvfw::Arena* arena = scene != nullptr ? scene->GetCurrentArena() : nullptr;
    if (arena == nullptr)
        return;
    for (hv::Agent* agent : arena->GetAgents()) {
        if (agent == nullptr || !agent->IsA(Wisp::typeInfo))
            continue;
        static_cast<Wisp*>(agent)->SetState(show ? Wisp::kIdle : Wisp::kInvisible);
    }
}

// Finds the pillow agent by its numbered name and holds the sequence "Pillow" plus the item name;
// for example, item "Orb" holds "PillowOrb" on that pillow. A missing pillow is skipped.
void Level4Quest::PositionPlacedRegalia(std::string item, int pillow)
{
    AdventureCharacter* cushion = GetAgentFromScene<AdventureCharacter>(NumberedHash("Pillow", pillow));
    if (cushion == nullptr)
        return;
    zone4::Hold(cushion->GetTileAnimation(), ("Pillow" + item).c_str());
}

void Level4Quest::OnWalkerCollision(hv::RTTIBase& other, hv::CollisionInfo const&)
{
    // A collision while a script runs returns before the flag is set, so a later collision can
    // still trigger the line.
    if (IsAnySequencerBusy())
        return;
    if (other.GetTypeInfo()->m_uId != hv::HashString("SensorBox") || grumvaldEncoutered)
        return;
    grumvaldEncoutered = true;
    SeqTamsraVO(m_VOs.firstSensorBox, nullptr, true);
}

// The bit is set before anything is queued, so repeated rubs are ignored and SetUpArea shows the
// crumbled pose on later visits. Collision and highlighting are switched off directly, not through
// the sequencer.
void Level4Quest::OnInteractableRubbed(AdventureCharacter& rock)
{
    if (!L4Is(rock, "Propped_Inter") || Bits().Has(kProppedRockGone) || IsAnySequencerBusy())
        return;
    Bits().Set(kProppedRockGone);
    PushInputLock(true);
    SeqSfx(m_SFX.stoneCrash, true, true);
    if (hv::TileAnimation* anim = rock.GetTileAnimation()) {
        SeqLoopAnim(*anim, false);
        SeqAnim(*anim, "Rock_Broken_Crumbles", false);
        SeqWaitAnim(*anim);
        SeqAnim(*anim, "Rock_Broken_Crumbled", false);
    }
    SeqSfx(m_SFX.proppedRockLine, false, true);
    rock.SetCollidable(false);
    rock.DisableHighlighting();
    PopInputLock();
}

void Level4Quest::OnInteractableRubFail(AdventureCharacter& rock)
{
    // The failure line plays only while the rock still stands and no script runs.
    if (L4Is(rock, "Propped_Inter") && !Bits().Has(kProppedRockGone) && !IsAnySequencerBusy())
        SeqNarratorVO("KVNAVS0003", true);
}

// Broken_Inter follows the propped rock's pattern: set the bit, crumble, then disable it. The
// Barrel opens only once the mouse hole has been noticed, and only once.
void Level4Quest::OnMultiTap(AdventureCharacter& character)
{
    QuestBits<Gate2> const gate2(GetParent());
    if (L4Is(character, "Broken_Inter")) {
        if (Bits().Has(kBrokenRockGone) || IsAnySequencerBusy())
            return;
        Bits().Set(kBrokenRockGone);
        PushInputLock(true);
        SeqSfx(m_SFX.stoneCrumble, true, true);
        if (hv::TileAnimation* anim = character.GetTileAnimation()) {
            SeqLoopAnim(*anim, false);
            SeqAnim(*anim, "Rock_Broken_Crumbles", false);
            SeqWaitAnim(*anim);
            // Looping is turned off again before the crumbled pose, so it stays on its end frame.
            SeqLoopAnim(*anim, false);
            SeqAnim(*anim, "Rock_Broken_Crumbled", false);
        }
        SeqTamsraVO(m_SFX.brokenRockLine, nullptr, true);
        character.SetCollidable(false);
        character.DisableHighlighting();
        PopInputLock();
        return;
    }
    if (L4Is(character, "Barrel")) {
        // Acts even while a script runs: the grain is the mouse's, whatever else goes on.
        if (gate2.Has(Gate2::eGate2BarrelOpen) || !gate2.Has(Gate2::eGate2MouseHoleNoticed))
            return;
        gate2.Set(Gate2::eGate2BarrelOpen);
        PushInputLock(true);
        hv::TileAnimation* anim = character.GetTileAnimation();
        if (anim != nullptr)
            anim->SetLoop(false);
        SeqSfx("SFX_BarrelGrain", true, true);
        if (anim != nullptr)
            SeqAnim(*anim, "Barrel_Grain_CA", false);
        // The grain fact is touched directly, not queued, when the barrel opens.
        TouchFactObject(30);
        PopInputLock();
    }
}

void Level4Quest::OnMultiTapFail(AdventureCharacter& character, int)
{
    QuestBits<Gate2> const gate2(GetParent());
    // This failure line ignores whether a script is running, unlike the barrel's below.
    if (L4Is(character, "Broken_Inter")) {
        if (!Bits().Has(kBrokenRockGone))
            SeqNarratorVO("KVNAVS0002", true);
        return;
    }
    if (L4Is(character, "Barrel") && !gate2.Has(Gate2::eGate2BarrelOpen) && gate2.Has(Gate2::eGate2MouseHoleNoticed) &&
        !IsAnySequencerBusy()) {
        SeqTamsraVO("KVHR0199", nullptr, true);
        SeqNarratorVO("KVNAVS0002", true);
    }
}

// press means a tap that is not held while no script runs; only a press starts sequences. The
// branches are tried in order, and each matching name returns. For example, Z4_Bat returns without
// setting the handled flag, so the base reaction still applies.
void Level4Quest::OnTouch(AdventureCharacter& character, hv::Vector2 const&, bool held)
{
    QuestBits<Gate1> const gate1(GetParent());
    QuestBits<Regalia> const regalia(GetParent());
    QuestBits<Gate2> const gate2(GetParent());
    int const count = ScaleCount();
    bool const idle = !IsAnySequencerBusy();
    bool const press = !held && idle;
    AdventureQuestManager* manager = GetParent();
    // A story object before its turn: claimed while the bit is clear, a not-yet line on a press.
    auto notYet = [&](bool bitSet) {
        if (bitSet)
            return;
        manager->SetHandledBaseCase(true);
        if (!press)
            return;
        character.PlayTouchPositive();
        SeqNotYetLine(*this);
    };
    // Claims the touch only when the condition holds. For example, KeyGadget is claimed with all 5
    // rocks on the scale, and falls through to the base case with 3.
    auto swallow = [&](bool when) {
        if (when)
            manager->SetHandledBaseCase(true);
    };

    if (L4Is(character, "Z4_Bat"))
        return;
    for (L4Diagram const& d : kL4Diagrams) {
        if (L4Is(character, d.name)) {
            if (press)
                SeqPTT(character.GetName(), d.object, d.diagram);
            return;
        }
    }
    for (L4Fact const& f : kL4Facts) {
        if (L4Is(character, f.name)) {
            if (press)
                TouchFactObject(f.fact);
            return;
        }
    }
    if (L4Is(character, "Crown") || L4Is(character, "Rod") || L4Is(character, "Orb"))
        return notYet(regalia.Has(Regalia::eRegaliaAltarSeen));
    if (L4Is(character, "Rock1") || L4Is(character, "Rock2") || L4Is(character, "Rock3") || L4Is(character, "Chair"))
        return notYet(gate1.Has(Gate1::kPillarNoticed));
    // Gives a not-yet line on a press before the mouse hole is noticed, without setting the
    // handled flag.
    if (L4Is(character, "Barrel")) {
        if (!gate2.Has(Gate2::eGate2MouseHoleNoticed) && press)
            SeqNotYetLine(*this);
        return;
    }
    if (L4Is(character, "SandTile"))
        return swallow(!manager->IsQuestInProgress(eQuestGetTheGate2Key) || gate2.Has(Gate2::eGate2TileBroken));
    if (L4Is(character, "Pillar"))
        return swallow(gate1.Has(Gate1::kPillarRubbed));
    if (L4Is(character, "KeyGadget"))
        return swallow(count == 5);
    if (L4Is(character, "Gate1"))
        return swallow(!gate1.Has(Gate1::kGateOpened));
    if (L4Is(character, "Alcove"))
        return swallow(gate1.Has(Gate1::kRock5Taken));
    if (L4Is(character, "MouseHole"))
        return swallow(!gate2.Has(Gate2::eGate2TileTapped) || gate2.Has(Gate2::eGate2MouseFed));
    if (L4Is(character, "Grate"))
        return swallow(gate1.Has(Gate1::kKeyTaken));
    if (L4Is(character, "Propped_Inter"))
        return swallow(Bits().Has(kProppedRockGone));
    if (L4Is(character, "ChairSlot"))
        return swallow(gate1.Has(Gate1::kRock5Taken));
    // Stops the loop, lets the current pass finish, plays the join, waits again, then loops the
    // blink.
    if (L4Is(character, "EyesInter")) {
        hv::TileAnimation* eyes = character.GetTileAnimation();
        if (!press || eyes == nullptr)
            return;
        PushInputLock(true);
        SeqLoopAnim(*eyes, false);
        SeqWaitAnim(*eyes);
        SeqAnim(*eyes, "MultipleEyesJoin", false);
        SeqWaitAnim(*eyes);
        SeqAnim(*eyes, "Eyes_blink", true);
        SeqLoopAnim(*eyes, true);
        PopInputLock();
        return;
    }
    if (L4Is(character, "Shootable")) {
        if (press)
            SeqShootTarget(*this, character, 3);
        return;
    }
    // Claimed only on a press before the plate sinks; held touches and touches after the plate
    // sinks fall through.
    if (L4Is(character, "AltarRoomEntrance")) {
        if (regalia.Has(Regalia::eRegaliaPlateSunk) || !press)
            return;
        manager->SetHandledBaseCase(true);
        character.PlayTouchPositive();
        SeqTamsraVO("KVHR0150", nullptr, true);
        return;
    }
    if (L4Is(character, "Altar") || L4Is(character, "Pillow0") || L4Is(character, "Pillow1") ||
        L4Is(character, "Pillow2"))
        return swallow(manager->IsQuestComplete(eQuestPlaceTheRegalia));
}

// The base transition runs first. The listener follows EyesInter when it is present, then the
// froglet when it is present. It is released only when neither agent is found. The area is dressed
// last.
void Level4Quest::OnTransitionToArena(int arena)
{
    AdventureQuest::OnTransitionToArena(arena);
    AdventureCharacter* eyes = GetAgentFromScene<AdventureCharacter>(hv::HashString("EyesInter"));
    if (eyes != nullptr)
        InitListener(eyes->GetTileAnimation());
    else
        DestroyListener();
    if (AdventureCharacter* froglet = GetAgentFromScene<AdventureCharacter>(hv::HashString("Z4_Froglet")))
        InitListener(froglet->GetTileAnimation());
    else if (eyes == nullptr)
        DestroyListener();
    SetUpArea(arena);
}

// Arenas 0 to 8 each restore the state that saved bits say earlier steps left; any other index
// changes nothing. Agents are hidden through EnableAgentFromScene, and anim maps a null character
// to a null animation.
void Level4Quest::SetUpArea(int arena)
{
    QuestBits<Gate1> const gate1(GetParent());
    QuestBits<Regalia> const regalia(GetParent());
    QuestBits<Gate2> const gate2(GetParent());
    AdventureQuestManager* manager = GetParent();
    // Bread-crumb wisps are shown once the gate-2 tablet bit is set; arenas 0, 1, 4, 7 and 8 apply
    // it.
    bool const wispsShown = gate2.Has(Gate2::eGate2TabletSeen);
    auto hide = [this](char const* name) { EnableAgentFromScene(std::string(name), false); };
    auto anim = [](AdventureCharacter* c) { return c != nullptr ? c->GetTileAnimation() : nullptr; };
    auto crumbled = [&](char const* name) {
        // Present only in some placements: absent is no fault here.
        AdventureCharacter* rock = GetAgentFromScene<AdventureCharacter>(hv::HashString(name));
        if (rock == nullptr)
            return;
        zone4::Hold(rock->GetTileAnimation(), "Rock_Broken_Crumbled");
        rock->SetCollidable(false);
        rock->DisableHighlighting();
    };

    switch (arena) {
    case 0: {
        EnableBreadCrumbWisps(wispsShown);
        if (gate1.Has(Gate1::kRock1Taken))
            hide("Rock1");
        // Fleeing bats are always made invisible and non-collidable on arrival, whatever the bits
        // say.
        if (AdventureCharacter* bats = Find("BatsFleeing", false)) {
            if (hv::TileAnimation* a = bats->GetTileAnimation())
                a->SetVisible(false);
            bats->SetCollidable(false);
        }
        if (AdventureCharacter* hole = Find("MouseHole", false)) {
            // The hole is highlighted only between the tile being tapped and the snake being
            // chased.
            if (gate2.Has(Gate2::eGate2TileTapped) && !gate2.Has(Gate2::eGate2SnakeChased))
                hole->EnableHighlighting();
            else
                hole->DisableHighlighting();
        }
        break;
    }
    case 1: {
        EnableBreadCrumbWisps(wispsShown);
        bool const keyTaken = gate1.Has(Gate1::kKeyTaken);
        // A rubbed pillar shows frame 0 of its fallen idle pose. Rock4 is created again at a fixed
        // point on each visit until it is taken.
        if (gate1.Has(Gate1::kPillarRubbed)) {
            if (AdventureCharacter* pillar = Find("Pillar", true)) {
                if (hv::TileAnimation* a = pillar->GetTileAnimation()) {
                    a->SetLoop(false);
                    a->Play(hv::HashString("Rock_Fall_Pillar_Idle3"), 0);
                }
                pillar->DisableHighlighting();
            }
            if (!gate1.Has(Gate1::kRock4Taken))
                CreateItem("Rock4", "InventoryItems", hv::Vector2(hv::Fixed(429), hv::Fixed(706)), 0);
        }
        // When the gate-1 quest is not in progress, or the key is taken, the scale shows its full
        // end pose. The grate then shows either its key-gone hold or its open end pose.
        if (!manager->IsQuestInProgress(eQuestGetTheGate1Key) || keyTaken) {
            if (AdventureCharacter* scale = Find("KeyGadget", true)) {
                zone4::ShowEnd(anim(scale), "Scale_5Rocks_CA");
                scale->DisableHighlighting();
            }
            if (AdventureCharacter* grate = Find("Grate", true)) {
                hv::TileAnimation* a = anim(grate);
                if (a != nullptr)
                    a->SetLoop(false);
                if (keyTaken)
                    zone4::Hold(a, "Grate_Open_KeyGone");
                else
                    zone4::ShowEnd(a, "Grate_CA");
                grate->DisableHighlighting();
            }
        } else {
            // Indexed by ScaleCount, which runs 0 to 5; for example, a count of 3 selects
            // "Scale_3Rocks_CA". The grate opens only at 5.
            static char const* const kByCount[] = {"Scale", "Scale_1_Rocks_CA", "Scale_2_Rocks_CA",
                                                   "Scale_3Rocks_CA", "Scale_4Rocks_CA", "Scale_5Rocks_CA"};
            int const count = ScaleCount();
            if (AdventureCharacter* scale = Find("KeyGadget", true)) {
                zone4::ShowEnd(anim(scale), kByCount[count]);
                if (count == 5)
                    scale->DisableHighlighting();
            }
            if (count == 5)
                if (AdventureCharacter* grate = Find("Grate", true))
                    zone4::ShowEnd(anim(grate), "Grate_CA");
        }
        // Once the key is taken, the grate's highlight is cleared by a scene-wide search as well
        // as the area-only one above.
        if (keyTaken)
            if (AdventureCharacter* grate = Find("Grate", false))
                grate->DisableHighlighting();
        break;
    }
    case 2: {
        if (regalia.Has(Regalia::eRegaliaOrbTaken))
            hide("Orb");
        // The tile is highlighted only while the gate-2 quest is in progress and the tile is
        // unbroken.
        bool const tileBroken = gate2.Has(Gate2::eGate2TileBroken);
        AdventureCharacter* tile = Find("SandTile", true);
        if (tile != nullptr) {
            if (!manager->IsQuestInProgress(eQuestGetTheGate2Key) || tileBroken)
                tile->DisableHighlighting();
            else
                tile->EnableHighlighting();
        }
        // After the snake is chased, the tile's pose is queued. A broken tile drops the key item
        // at its position until the key is taken.
        if (gate2.Has(Gate2::eGate2SnakeChased) && tile != nullptr && tile->GetTileAnimation() != nullptr) {
            hv::TileAnimation& a = *tile->GetTileAnimation();
            a.SetLoop(false);
            if (!tileBroken) {
                SeqAnim(a, "SandStone", false);
            } else {
                SeqAnim(a, "SandStone_Broken_No_Key", false);
                if (!gate2.Has(Gate2::eGate2KeyTaken)) {
                    hv::Vector3 const p = tile->GetPosition();
                    CreateItem("Gate2Key", "InventoryItems", hv::Vector2(p.x, p.y), 0);
                }
            }
        }
        if (AdventureCharacter* eyes = Find("EyesInter", true))
            eyes->DisableHighlighting();
        break;
    }
    case 3: {
        if (AdventureCharacter* bats = Find("BatsBlocking", false)) {
            bats->DisableHighlighting();
            // Blocking bats are enabled and visible only while the regalia quest runs, the altar
            // has been seen and the bats are not yet chased.
            bool const blocking = manager->IsQuestInProgress(eQuestPlaceTheRegalia) &&
                                  regalia.Has(Regalia::eRegaliaAltarSeen) && !regalia.Has(Regalia::eRegaliaBatsChased);
            bats->Enable(blocking);
            if (hv::TileAnimation* a = bats->GetTileAnimation())
                a->SetVisible(blocking);
        }
        // The barrel is removed after the grain diagram is passed; before that, an opened barrel
        // shows its grain end pose.
        if (gate2.Has(Gate2::eGate2GrainDiagramPassed))
            hide("Barrel");
        else if (gate2.Has(Gate2::eGate2BarrelOpen))
            if (AdventureCharacter* barrel = Find("Barrel", true))
                zone4::ShowEnd(anim(barrel), "Barrel_Grain_CA");
        if (gate1.Has(Gate1::kRock2Taken))
            hide("Rock2");
        if (gate1.Has(Gate1::kChairTaken))
            hide("Chair");
        break;
    }
    case 4: {
        EnableBreadCrumbWisps(wispsShown);
        if (regalia.Has(Regalia::eRegaliaPlateSunk))
            if (AdventureCharacter* door = GetAgentFromScene<AdventureCharacter>(hv::HashString("AltarRoomEntrance"))) {
                door->DisableHighlighting();
                zone4::Hold(door->GetTileAnimation(), "AltarDoorGone");
            }
        // Reapplies the broken rock's crumbled state, because its bit outlives the visit.
        if (Bits().Has(kBrokenRockGone))
            crumbled("Broken_Inter");
        break;
    }
    case 5: {
        if (gate1.Has(Gate1::kRock3Taken))
            hide("Rock3");
        // With rock 5 taken, the alcove shows frame 0 of its empty pose, and both the alcove and
        // the chair slot lose their highlight.
        if (gate1.Has(Gate1::kRock5Taken)) {
            if (AdventureCharacter* alcove = Find("Alcove", true)) {
                if (hv::TileAnimation* a = alcove->GetTileAnimation()) {
                    a->SetLoop(false);
                    a->Play(hv::HashString("AlcoveRockGone"), 0);
                }
                alcove->DisableHighlighting();
            }
            if (AdventureCharacter* chair = Find("ChairSlot", false))
                chair->DisableHighlighting();
        }
        // The chair slot stays hidden until the chair is placed.
        if (!gate1.Has(Gate1::kChairPlaced))
            hide("ChairSlot");
        // The gate stays highlighted until opened, then rests on its open end pose.
        if (AdventureCharacter* gate = Find("Gate1", true)) {
            if (!gate1.Has(Gate1::kGateOpened))
                gate->EnableHighlighting();
            else
                zone4::ShowEnd(anim(gate), "Gate01_CA");
        }
        if (regalia.Has(Regalia::eRegaliaRodTaken))
            hide("Rod");
        break;
    }
    case 6: {
        if (regalia.Has(Regalia::eRegaliaCrownTaken))
            hide("Crown");
        if (regalia.Has(Regalia::eRegaliaPlateSunk))
            if (AdventureCharacter* plate = GetAgentFromScene<AdventureCharacter>(hv::HashString("PressurePlate")))
                zone4::Hold(plate->GetTileAnimation(), "RaisedStoneSlab_Sank");
        if (Bits().Has(kProppedRockGone))
            crumbled("Propped_Inter");
        break;
    }
    case 7: {
        EnableBreadCrumbWisps(wispsShown);
        // The charms are hidden and non-collidable before the plate sinks and after they are
        // beaten.
        if (!regalia.Has(Regalia::eRegaliaPlateSunk) || regalia.Has(Regalia::eRegaliaCharmsBeaten))
            if (AdventureCharacter* charms = GetAgentFromScene<AdventureCharacter>(hv::HashString("CursedCharms"))) {
                if (hv::TileAnimation* a = charms->GetTileAnimation())
                    a->SetVisible(false);
                charms->SetCollidable(false);
                zone4::Hold(charms->GetTileAnimation(), "CursedCharms");
            }
        bool const regaliaDone = manager->IsQuestComplete(eQuestPlaceTheRegalia);
        // The wall is raised and made passable only when its animation has that sequence; its
        // highlight is cleared either way.
        if (regaliaDone)
            if (AdventureCharacter* wall = GetAgentFromScene<AdventureCharacter>(hv::HashString("FakeWall"))) {
                wall->DisableHighlighting();
                hv::TileAnimation* a = wall->GetTileAnimation();
                if (a != nullptr && a->HasSequence(hv::HashString("StoneWall_Up"))) {
                    zone4::Hold(a, "StoneWall_Up");
                    wall->SetCollidable(false);
                }
            }
        // Each regalia item and the pillow bit (first of three) it lies on.
        struct Placed {
            char const* item;
            Regalia::Bit placed;
            Regalia::Bit firstPillow;
        };
        for (Placed const& p : {Placed{"CrownGrumvald", Regalia::eRegaliaCrownPlaced, Regalia::eRegaliaCrownOnPillow0},
                                Placed{"Orb", Regalia::eRegaliaOrbPlaced, Regalia::eRegaliaOrbOnPillow0},
                                Placed{"Rod", Regalia::eRegaliaRodPlaced, Regalia::eRegaliaRodOnPillow0}}) {
            if (!regalia.Has(p.placed))
                continue;
            // Checks the item's three pillow bits in order and places it on the first one set. For
            // example, the Orb with only its second pillow bit set is positioned on pillow 1.
            for (int k = 0; k < 3; ++k) {
                if (regalia.Has(Regalia::PillowBit(p.firstPillow, k))) {
                    PositionPlacedRegalia(p.item, k);
                    break;
                }
            }
        }
        if (gate2.Has(Gate2::eGate2GateOpen))
            if (AdventureCharacter* gate = dynamic_cast<AdventureCharacter*>(FindSceneAgent(hv::HashString("Gate2"), true)))
                zone4::ShowEnd(gate->GetTileAnimation(), "Gate_Swings_Open");
        // Gate2's highlight is cleared on every visit, open or not.
        if (AdventureCharacter* gate = dynamic_cast<AdventureInteractable*>(FindSceneAgent(hv::HashString("Gate2"), true)))
            gate->DisableHighlighting();
        // Once regalia placement is complete, the altar and pillows lose their highlight, matching
        // OnTouch, which claims their touches.
        if (regaliaDone)
            for (char const* name : {"Altar", "Pillow0", "Pillow1", "Pillow2"})
                if (AdventureCharacter* c = dynamic_cast<AdventureCharacter*>(FindSceneAgent(hv::HashString(name), true)))
                    c->DisableHighlighting();
        break;
    }
    case 8: {
        // Grumvald's eyes are made non-collidable and unhighlighted on each entry.
        if (AdventureCharacter* eyes = Find("GrumvaldEyes", false)) {
            eyes->SetCollidable(false);
            eyes->DisableHighlighting();
        }
        EnableBreadCrumbWisps(wispsShown);
        // The cursed charms stay enabled until the archery is launched.
        EnableAgentFromScene(std::string("CursedCharms"), !gate2.Has(Gate2::eGate2ArcheryLaunched));
        break;
    }
    default:
        break;
    }
}

} // namespace game
