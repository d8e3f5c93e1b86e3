/*
 * A tap opens the scene's prediction window on this object's question, and the opener listens to
 * that window until the question completes. HandleAction turns the hashed "name" attribute into a
 * question name through a table built once from kPoNames. OnTouch opens the window only when it is
 * closed and no quest is busy, stops the heroine where she stands, and subscribes once.
 * OnEventOccurred, on the completed event, plays the window's sound and the opener's "_CA"
 * sequence, then unsubscribes. The destructor unsubscribes if the question never completed.
 */
#include "src/common/activity/adventure/interactables/PredictionOpener.h"

#include <map>

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/platform/Debug_pf.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/app/SceneManager.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/prediction/PredictionWindow.h"
#include "src/common/activity/shell/AnimNames.h"
#include "src/common/activity/shell/SoundCategory.h"

HV_DEFINE_RTTI(game::PredictionOpener, "PredictionOpener", game::AdventureInteractable)

namespace game {

namespace {

constexpr uint32_t kPoName = hv::HashString("name");

// "Rock" and "Creek" stand twice; the map keeps one of each.
char const* const kPoNames[] = {
    "Rock", "MouseHole", "RaspberryPlant", "PeaPlant", "Bowl", "Bucket", "Arrow", "Creek", "Tree_Level", "Leaf",
    "Nest", "Puddle", "Branches_Level", "Arrow_Level", "Lichen_Level", "Acorn_Level", "Ladybug_Level",
    "Spider_Level", "Rock2", "Hole", "NestInTallGrass", "Woodpecker_TreeHole", "Creek", "Stream", "Plant", "Cocoon",
    "Seedling", "Rock", "Frog", "MumBear", "Z4_Rock", "Z4_DarkCorner", "Z4_Spiderweb", "Z4_Bat", "Z4_Froglet",
    "Z4_Acorn", "Z4_Snake", "Z5_Windowsill", "Z5_Spiderweb", "Z5_Ice", "Z5_Bucket_Lid", "Z5_LadybugPupa",
    "Z5_RedBook",
};

// Null when there is no scene manager, no current scene, or the current scene is not an
// AdventureScene.
AdventureScene* PoScene()
{
    hvfw::SceneManager* scenes = hvfw::SceneManager::sm_pInstance;
    hv::Scene* scene = scenes != nullptr ? scenes->GetScene() : nullptr;
    return hv::dynamic_downcast<AdventureScene>(static_cast<hv::RTTIBase*>(scene));
}

} // namespace

PredictionOpener::PredictionOpener(hv::ContextPool& pool, hv::TileAnimData* data)
    : AdventureInteractable(pool, data), m_bListening(0), m_strQuestion(), m_pWindow(nullptr)
{
    if (hv::TileAnimation* body = GetTileAnimation()) {
        body->SetAnchor(anim::kOrigin);
        body->SetAnchorEnabled(true);
    }
}

PredictionOpener::~PredictionOpener()
{
    // Only while still subscribed, and through the stored window, so a completed question leaves
    // nothing to remove.
    if (m_bListening != 0 && m_pWindow != nullptr)
        m_pWindow->RemoveEventListener(this);
}

std::string PredictionOpener::GetNameFromHash(uint32_t hash)
{
    static std::map<uint32_t, std::string> name2hash;
    // Filled on the first call only; later calls reuse the same table.
    if (name2hash.empty()) {
        for (char const* name : kPoNames)
            name2hash[hv::HashString(name)] = name;
    }
    std::map<uint32_t, std::string>::const_iterator it = name2hash.find(hash);
    // An unknown hash yields an empty name, which HandleAction reports.
    return it != name2hash.end() ? it->second : std::string();
}

bool PredictionOpener::HandleAction(uint32_t key, uint32_t value)
{
    if (key == kPoName) {
        // A later "name" replaces the question; an unknown one leaves it empty, and a tap then
        // opens the window on an empty question.
        m_strQuestion = GetNameFromHash(value);
        if (m_strQuestion.empty())
            hv::AutomationPrintf("PredictionOpener: 0x%08x names no question\n", static_cast<unsigned>(value));
    }
    // Past the interactable's own attributes: "name" also shows the question's sequence.
    return AdventureCharacter::HandleAction(key, value);
}

void PredictionOpener::OnTouch(hv::Vector2)
{
    // The positive touch feedback plays even when the window does not open.
    PlayTouchPositive();
    AdventureScene* scene = PoScene();
    if (scene == nullptr)
        return;
    PredictionWindow& window = scene->GetPredictionWindow();
    // A window in any state other than closed, or any busy quest, turns the tap into feedback
    // only.
    if (window.GetState() != PredictionWindow::kClosed || scene->IsAnyQuestBusy())
        return;
    window.SetQuestion(m_strQuestion);
    window.SetState(PredictionWindow::kOpening);
    // Only a window that really opened is listened to, and only once.
    if (window.GetState() != PredictionWindow::kOpening)
        return;
    AdventureWalker& heroine = scene->GetWalker();
    // The heroine stops: keep-walking is turned off, the walk target is cleared, and a walk to her
    // own position replaces any walk in progress.
    heroine.SetKeepWalking(false);
    scene->SetWalkTarget(nullptr, AdventureScene::kNoId);
    hv::Vector3 const at = heroine.GetPosition();
    heroine.WalkTo(hv::Vector2(at.x, at.y), false);
    // The flag keeps repeated taps from adding this opener to the window more than once.
    if (m_bListening == 0) {
        window.AddEventListener(this);
        m_pWindow = &window;
        m_bListening = 1;
    }
}

void PredictionOpener::OnEventOccurred(PredictionWindow* window, hv::EventData const* data)
{
    // Other events and null arguments are ignored, and listening continues.
    if (window == nullptr || data == nullptr || data->m_uEventId != PredictionWindow::kCompleted)
        return;
    std::string const sfx = window->GetAnimationSFX();
    if (!sfx.empty()) {
        hv::StreamingSound sound(sfx, true);
        if (hv::SoundManager* sounds = hv::SoundManager::sm_pInstance)
            sounds->Play(&sound, eEffectCategory, true);
    }
    if (hv::TileAnimation* body = GetTileAnimation()) {
        body->SetLoop(false);
        // Example: the question "Puddle" plays "Puddle_CA" once, since looping was turned off
        // first.
        body->Play(hv::HashString((m_strQuestion + "_CA").c_str()), 0);
    }
    // Unsubscribing clears the flag, so a later tap can open the window and listen again.
    window->RemoveEventListener(this);
    m_bListening = 0;
    m_pWindow = nullptr;
}

} // namespace game
