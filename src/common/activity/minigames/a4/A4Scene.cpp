/*
 * Builds and runs one visit of the A4 activity. The constructor picks the diagram object through
 * ChooseObject, which reads and rewrites the save's request and shuffled-order fields. It then
 * creates every animation, works out the level and how many tails the picture has, and reads the
 * object's voice clips. Input and Update are passed on to the question manager, which reaches the
 * scene through the A4SceneOps methods here to move tails, switch highlights and read picture
 * points. Each animation is registered with the world engine when created, and removed and deleted
 * in the destructor after the sequencer is emptied.
 */
#include "src/common/activity/minigames/a4/A4Scene.h"

#include <vector>

#include "engine/animation/AnimDataMap.h"
#include "engine/animation/AnimationEngine.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/GameHost.h"
#include "engine/core/HashString.h"
#include "engine/core/RandomExhaustiveList.h"
#include "engine/core/Settings.h"
#include "engine/platform/Debug_pf.h"
#include "framework/app/Title.h"
#include "src/common/activity/shell/Current.h"
#include "src/common/activity/shell/SceneCatalog.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "src/common/activity/shell/save/GameSaveGame.h"

namespace game {

namespace {

constexpr uint32_t kA4Origin = hv::HashString("Origin");
constexpr uint32_t kA4Idle = hv::HashString("Idle");
constexpr uint32_t kA4Label = hv::HashString("Label");
constexpr uint32_t kA4Level2 = hv::HashString("Level2");
constexpr uint32_t kA4HTPPlace = hv::HashString("Tail1_Place");
// The object shown when nothing has ever been requested.
constexpr PTTObjects::PTTObject kA4DefaultObject = static_cast<PTTObjects::PTTObject>(24);
// New orders tried before one that does not start with the object just shown is
// given up on (a list that cannot shuffle never finds one).
constexpr uint32_t kA4OrderTries = 64;

const hv::Vector2 kA4Centre(hv::Fixed(240), hv::Fixed(136));

// Gives the fallback when there is no settings object or the key is absent, so a missing key never
// reaches GetU32Value.
uint32_t A4Setting(char const* name, uint32_t fallback)
{
    hv::Settings* settings = hv::Settings::s_pSettings;
    if (settings == nullptr || settings->Find(name) == nullptr)
        return fallback;
    return settings->GetU32Value(name);
}

bool A4British()
{
    // Compared on every call, so each label lookup sees the locale as it is then.
    return hvfw::Title::GetLocale() == "en-gb";
}

// Joins name, number and suffix: A4Numbered("Tail", 3, "_Hud") gives "Tail3_Hud".
std::string A4Numbered(char const* name, uint32_t n, char const* suffix = "")
{
    return std::string(name) + std::to_string(n) + suffix;
}

// A seed for the next order to try, drawn from the generator seeded with the last.
uint32_t A4NextSeed(uint32_t previous)
{
    // Reseeds the shared generator, so later random draws continue from this seed; the first draw
    // is shifted into the upper half of the result and the second fills the lower half.
    hv::GameHost::SetRandomSeed(previous);
    uint32_t const high = hv::GameHost::GetRandomU32(0x10000u);
    uint32_t const low = hv::GameHost::GetRandomU32(0x10000u);
    return (high << 16) | low;
}

} // namespace

// A forced value below eCount is taken, but a valid request stored in the save replaces it; with
// no save, an invalid forced value yields kA4DefaultObject. With a save, the stored request is
// cleared on every call, and a used request also sets its bit in kA4Requested, so only objects
// once requested join the shuffled order later.
PTTObjects::PTTObject A4Scene::ChooseObject(GameSaveData* save, uint32_t forced)
{
    typedef GameSaveData D;
    uint32_t object = PTTObjects::eNoObject;
    if (forced < PTTObjects::eCount)
        object = forced;
    if (save == nullptr)
        return object < PTTObjects::eCount ? static_cast<PTTObjects::PTTObject>(object) : kA4DefaultObject;

    uint32_t const request = static_cast<uint32_t>(save->Get(D::kA4RequestedObject));
    if (request < PTTObjects::eCount) {
        object = request;
        save->Set(D::kA4Requested, request, 1);
    }
    save->Set(D::kA4RequestedObject, PTTObjects::eNoObject);
    // A forced or requested object returns here without advancing the order.
    if (object < PTTObjects::eCount)
        return static_cast<PTTObjects::PTTObject>(object);

    // Restoring shuffles the items as they stand: each order is rebuilt from the
    // candidates in ascending order.
    std::vector<PTTObjects::PTTObject> candidates;
    for (uint32_t k = 0; k < PTTObjects::eCount; ++k)
        if (save->IsSet(D::kA4Requested, k))
            candidates.push_back(static_cast<PTTObjects::PTTObject>(k));
    uint32_t const n = static_cast<uint32_t>(candidates.size());
    // When no object was ever requested, the default is returned and the saved seed and position
    // are left as they were.
    if (n == 0)
        return kA4DefaultObject;
    hv::RandomExhaustiveList<PTTObjects::PTTObject> order;
    auto restore = [&order, &candidates](uint32_t seed, uint32_t position) {
        order.items = candidates;
        order.Restore(seed, position);
    };

    // The saved seed and position replay the order up to where the last visit stopped; GetNext
    // then takes the next item and advances.
    restore(static_cast<uint32_t>(save->Get(D::kA4ListSeed)), static_cast<uint32_t>(save->Get(D::kA4ListPosition)));
    PTTObjects::PTTObject const chosen = order.GetNext();
    uint32_t const position = order.GetPosition();
    // With three candidates, saved position 1 gives the second item and stores 2. Saved position 2
    // gives the third, the position becomes 3, and the code below starts a fresh order.
    if (position < n) {
        save->Set(D::kA4ListPosition, position);
        return chosen;
    }

    // The order is used up: a new one that does not start with the object just shown.
    uint32_t seed = hv::GameHost::GenerateRandomSeed();
    if (n > 1) {
        restore(seed, 0);
        // Each retry seeds the next order from the last seed, so the tries all follow from the
        // first seed. After kA4OrderTries failures the last order is kept anyway.
        for (uint32_t tries = 0; order.items.front() == chosen && tries < kA4OrderTries; ++tries) {
            seed = A4NextSeed(seed);
            restore(seed, 0);
        }
        if (order.items.front() == chosen)
            hv::AutomationPrintf("A4Scene: every new order starts with object %u", static_cast<unsigned>(chosen));
    }
    // The object returned is still the last one of the old order; the next visit starts the new
    // order at position 0.
    save->Set(D::kA4ListSeed, seed);
    save->Set(D::kA4ListPosition, 0);
    return chosen;
}

namespace {

// Creates the animation from its AnimData by name and registers it with the world engine;
// A4DeleteAnimation undoes both.
hv::TileAnimation* A4NewAnimation(A4Scene& scene, char const* name)
{
    hv::TileAnimation* animation = new hv::TileAnimation(scene.GetAnimDataMap().GetAnimData(name));
    scene.GetWorldEngine().AddAnimation(animation);
    return animation;
}

// Unregisters before deleting, and nulls the caller's pointer so a second call on it does nothing.
void A4DeleteAnimation(A4Scene& scene, hv::TileAnimation*& animation)
{
    if (animation == nullptr)
        return;
    scene.GetWorldEngine().RemoveAnimation(animation);
    delete animation;
    animation = nullptr;
}

// Holds frame 0 of the sequence, keeping the animation's current flips.
void A4HoldFirst(hv::TileAnimation* animation, uint32_t sequence)
{
    animation->Hold(sequence, 0, animation->GetHFlip(), animation->GetVFlip());
}

// Anchors the animation's Origin point at kA4Centre at the given depth.
void A4Place(hv::TileAnimation* animation, hv::Fixed depth)
{
    animation->SetAnchor(kA4Origin);
    animation->SetDepth(depth);
    animation->SetPosition(kA4Centre);
}

} // namespace

// The order below matters. The object decides the name, and the name decides which animations
// load. The object animation must exist before the level is checked against its sequences, and
// each tail pointer is stored before LabelSequence reads it for the UK variant.
A4Scene::A4Scene(bool firstVisit)
    : GameActivityScene(firstVisit), m_questionManager(this), m_pHTP(nullptr), m_pHTPTail(nullptr),
      m_pHTPSlot(nullptr), m_pSparkle(nullptr), m_pObject(nullptr), m_pBackground(nullptr), m_pSlots{}, m_pTails{},
      m_object(PTTObjects::eNoObject), m_tailCount(0), m_loggingId(0), m_level(1)
{
    A4FillSfx(m_sfx);
    GameSaveData* save = Current::SaveData();
    m_object = ChooseObject(save, A4Setting("A4_ObjectType", PTTObjects::eNoObject));

    PTTObjectData const* first = PTTDataTable::GetData(1, m_object);
    if (first != nullptr)
        m_name = first->name;

    m_pBackground = A4NewAnimation(*this, "A4_Background");
    A4Place(m_pBackground, hv::Fixed(205));
    A4HoldFirst(m_pBackground, kA4Idle);

    m_pObject = A4NewAnimation(*this, ("A4_" + m_name).c_str());
    A4Place(m_pObject, hv::Fixed(204));
    A4HoldFirst(m_pObject, hv::HashString("Level1"));

    // A nonzero A4_Level setting overrides the question manager, and any value of 2 or more
    // becomes 2. A picture without a Level2 sequence drops back to 1, so a setting of 5 on such a
    // picture gives level 1.
    uint32_t level = A4Setting("A4_Level", 0);
    if (level == 0)
        level = m_questionManager.GetLevel();
    level = level >= 2 ? 2 : 1;
    if (level == 2 && !m_pObject->HasSequence(kA4Level2))
        level = 1;
    m_level = static_cast<int32_t>(level);
    A4HoldFirst(m_pObject, hv::HashString(A4Numbered("Level", level)));

    // Voice clips and the logging id come from the chosen level's record; the name came from the
    // level-1 record.
    if (PTTObjectData const* data = PTTDataTable::GetData(level, m_object)) {
        m_factVo = data->factVo;
        m_nameVo = data->nameVo;
        m_loggingId = data->loggingId;
        for (uint32_t k = 0; k < A4Tails::eTailCount; ++k)
            m_tailVo[k] = data->tailVo[k];
    }

    m_pSparkle = A4NewAnimation(*this, "A4_Sparkle");
    m_pSparkle->SetAnchor(kA4Origin);
    m_pSparkle->SetPosition(hv::Vector2(hv::Fixed(-80), hv::Fixed(-80)));
    m_pSparkle->SetDepth(hv::Fixed(200));

    std::string const tails = "A4_" + m_name + "_Tails";
    // All eTailCount tails and slots are built hidden at frame 0, whatever the object's count, so
    // the by-index accessors never find a null.
    for (uint32_t k = 0; k < A4Tails::eTailCount; ++k) {
        hv::TileAnimation* tail = A4NewAnimation(*this, tails.c_str());
        m_pTails[k] = tail;
        tail->SetAnchor(kA4Origin);
        tail->SetPosition(kA4Centre);
        tail->SetVisible(false);
        A4HoldFirst(tail, hv::HashString(LabelSequence(static_cast<A4Tails::A4TailNumber>(k))));
        hv::TileAnimation* slot = A4NewAnimation(*this, "A4_Slot");
        m_pSlots[k] = slot;
        slot->SetAnchor(kA4Origin);
        slot->SetPosition(kA4Centre);
        slot->SetVisible(false);
    }

    // Counts consecutive Tail<n>_Hud points on the picture's current level sequence, stopping at
    // the first gap: with Tail1 and Tail2 present and Tail3 absent the count is 2, even if Tail4
    // exists.
    for (uint32_t n = 1; n <= A4Tails::eTailCount; ++n) {
        if (!m_pObject->HasPoint(hv::HashString(A4Numbered("Tail", n, "_Hud")), -1, hv::TileAnimation::CurrentSequence))
            break;
        m_tailCount = static_cast<uint16_t>(n);
    }
    // Each used tail holds frame k of its label sequence instead of frame 0.
    for (uint32_t k = 0; k < m_tailCount; ++k)
        m_pTails[k]->Hold(hv::HashString(LabelSequence(static_cast<A4Tails::A4TailNumber>(k))), static_cast<int32_t>(k),
                          false, false);

    // The demonstration's picture, tail and slot are shown at once, each at its own depth.
    m_pHTP = A4NewAnimation(*this, "A4_HTP");
    A4Place(m_pHTP, hv::Fixed(204));
    A4HoldFirst(m_pHTP, kA4Idle);
    m_pHTP->SetVisible(true);
    m_pHTPTail = A4NewAnimation(*this, "A4_HTP_Tails");
    A4Place(m_pHTPTail, hv::Fixed(202));
    A4HoldFirst(m_pHTPTail, kA4Idle);
    m_pHTPTail->SetVisible(true);
    m_pHTPSlot = A4NewAnimation(*this, "A4_Slot");
    A4Place(m_pHTPSlot, hv::Fixed(203));
    A4HoldFirst(m_pHTPSlot, kA4Label);
    m_pHTPSlot->SetVisible(true);
}

A4Scene::~A4Scene()
{
    // The round's steps point at the animations and the scene.
    m_questionManager.GetSequencer().Empty();
    A4DeleteAnimation(*this, m_pBackground);
    A4DeleteAnimation(*this, m_pObject);
    A4DeleteAnimation(*this, m_pSparkle);
    A4DeleteAnimation(*this, m_pHTP);
    A4DeleteAnimation(*this, m_pHTPTail);
    A4DeleteAnimation(*this, m_pHTPSlot);
    for (uint32_t k = 0; k < A4Tails::eTailCount; ++k) {
        A4DeleteAnimation(*this, m_pSlots[k]);
        A4DeleteAnimation(*this, m_pTails[k]);
    }
}

// Uses only the first-visit flag from the arguments.
NewScene BuildA4Scene(SceneArgs const& args)
{
    NewScene built;
    built.m_pScene.reset(new A4Scene(args.m_bFirstVisit));
    return built;
}

std::string A4Scene::LabelSequence(A4Tails::A4TailNumber k) const
{
    // Stays the plain "Level<n>" name when k is out of range, the tail is not built yet, the
    // locale is not en-gb or the tail lacks a "_UK" sequence.
    std::string name = A4Numbered("Level", static_cast<uint32_t>(m_level));
    if (k < A4Tails::eTailCount && m_pTails[k] != nullptr && A4British() &&
        m_pTails[k]->HasSequence(hv::HashString(name + "_UK")))
        name += "_UK";
    return name;
}

void A4Scene::Enter()
{
    GameActivityScene::Enter();
    // The round begins in eSetup once the shared scene has entered.
    m_questionManager.SetState(hvfw::QuestionManager::eSetup);
}

void A4Scene::Update(uint32_t dt)
{
    // While paused, neither the round nor the shared scene advances.
    if (IsPaused())
        return;
    m_questionManager.Update(dt);
    GameActivityScene::Update(dt);
}

void A4Scene::PressedA()
{
    m_questionManager.PressedA();
}

void A4Scene::StylusDown(hv::Vector2 point)
{
    GameActivityScene::StylusDown(point);
    m_questionManager.StylusDown(point);
}

void A4Scene::StylusHeld(hv::Vector2 point)
{
    // Unlike down and up, a held stylus goes only to the question manager.
    m_questionManager.StylusHeld(point);
}

void A4Scene::StylusUp(hv::Vector2 point)
{
    GameActivityScene::StylusUp(point);
    m_questionManager.StylusUp(point);
}

void A4Scene::PressedHint()
{
    GameActivityScene::PressedHint();
    m_questionManager.PressedHint();
}

void A4Scene::PressedPause()
{
    m_questionManager.PressedPause();
}

void A4Scene::PressedMenu()
{
    m_questionManager.PressedMenu();
}

hv::TileAnimation* A4Scene::GetSlot(A4Tails::A4TailNumber k)
{
    // Bounded by the object's tail count, not by eTailCount, so unused slots read as null.
    return k < m_tailCount ? m_pSlots[k] : nullptr;
}

hv::TileAnimation* A4Scene::GetTail(A4Tails::A4TailNumber k)
{
    return k < m_tailCount ? m_pTails[k] : nullptr;
}

hv::Vector3 A4Scene::GetTailPlace(A4Tails::A4TailNumber k)
{
    // Only above the count: the place one past the last is still asked of the picture.
    if (k > m_tailCount || k >= A4Tails::eTailCount)
        return hv::Vector3();
    return m_pObject->GetPoint(hv::HashString(A4Numbered("Tail", k + 1, "_Place")), -1,
                               hv::TileAnimation::CurrentSequence);
}

hv::Vector3 A4Scene::GetTailHud(A4Tails::A4TailNumber k)
{
    if (k > m_tailCount || k >= A4Tails::eTailCount)
        return hv::Vector3();
    // Same bounds as GetTailPlace: k equal to the count still reads the picture.
    return m_pObject->GetPoint(hv::HashString(A4Numbered("Tail", k + 1, "_Hud")), -1, hv::TileAnimation::CurrentSequence);
}

void A4Scene::MoveTail(A4Tails::A4TailNumber k, hv::Vector2 p, bool dragged)
{
    // Only the array bound is checked, so a tail beyond the object's count can be moved as well.
    if (k >= A4Tails::eTailCount)
        return;
    hv::TileAnimation* tail = m_pTails[k];
    tail->SetPosition(p);
    // The dragged tail gets depth 201 and the rest get 202.
    tail->SetDepth(hv::Fixed(dragged ? 201 : 202));
}

void A4Scene::HighlightSlot(A4Tails::A4TailNumber k, bool on)
{
    if (k >= A4Tails::eTailCount)
        return;
    // Slot type 1 gives "Image" and 0 gives "Label"; turning on adds "_Highlight", for example
    // "Label_Highlight".
    std::string name = GetObjectSlotType(m_object, m_level) == 1 ? "Image" : "Label";
    if (on)
        name += "_Highlight";
    A4HoldFirst(m_pSlots[k], hv::HashString(name));
}

void A4Scene::HighlightAllSlots(bool on)
{
    for (uint32_t k = 0; k < m_tailCount; ++k)
        HighlightSlot(static_cast<A4Tails::A4TailNumber>(k), on);
}

void A4Scene::HighlightLabel(A4Tails::A4TailNumber k, bool on)
{
    if (k >= A4Tails::eTailCount)
        return;
    std::string name = LabelSequence(k);
    if (on)
        name += "_Highlight";
    // Frame k is kept, as set when the tail was built.
    m_pTails[k]->Hold(hv::HashString(name), static_cast<int32_t>(k), false, false);
}

void A4Scene::HighlightAllLabels(bool on)
{
    // Tails in the question manager's placed set are skipped, so only waiting labels change.
    std::set<A4Tails::A4TailNumber> const& placed = m_questionManager.m_placedTails;
    for (uint32_t k = 0; k < m_tailCount; ++k) {
        A4Tails::A4TailNumber const tail = static_cast<A4Tails::A4TailNumber>(k);
        if (placed.count(tail) == 0)
            HighlightLabel(tail, on);
    }
}

PTTObjects::PTTObject A4Scene::GetObjectCategory() const
{
    uint32_t const o = m_object;
    uint32_t category = PTTObjects::eNoObject;
    // Groups by index: 0 to 13 give 0, 14 to 25 give 14, 26 stays 26, 27 to 31 give 27, 32 and 33
    // give 32, and 34 and 35 give 34. Anything from 36 up gives eNoObject.
    if (o == 26)
        category = 26;
    else if (o <= 13)
        category = 0;
    else if (o <= 25)
        category = 14;
    else if (o >= 27 && o <= 31)
        category = 27;
    else if (o == 32 || o == 33)
        category = 32;
    else if (o == 34 || o == 35)
        category = 34;
    return static_cast<PTTObjects::PTTObject>(category);
}

int A4Scene::GetObjectSlotType(PTTObjects::PTTObject object, int level)
{
    // Object 32 depends on the level, giving 1 at level 2 and 0 at level 1; objects 27 to 31, 34
    // and 35 give 1 at every level.
    switch (static_cast<uint32_t>(object)) {
    case 27:
    case 28:
    case 29:
    case 30:
    case 31:
    case 34:
    case 35:
        return 1;
    case 32:
        return level == 2 ? 1 : 0;
    default:
        return 0;
    }
}

void A4Scene::SetHTPSlotVisible(bool visible)
{
    m_pHTPSlot->SetVisible(visible);
}

void A4Scene::SetHTPTailPosition(hv::Vector2 p)
{
    m_pHTPTail->SetPosition(p);
}

hv::Vector3 A4Scene::GetHTPPlace()
{
    // The demonstration picture's Tail1_Place point on its current sequence.
    return m_pHTP->GetPoint(kA4HTPPlace, -1, hv::TileAnimation::CurrentSequence);
}

} // namespace game
