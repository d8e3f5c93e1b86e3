/*
 * Picks the scene that follows an exit. It starts from the record the current mode registered,
 * then finds the current scene in s_aRoutes. A route may let the record stand for some reasons,
 * replace it with a listed button's target, or call a rule that changes the save data and gathers
 * side effects in RouteEffects. NextScene routes against the live save and applies those effects
 * afterwards. PlanNextScene routes against a copy and drops the effects, so planning changes
 * nothing. Without save data the record alone decides.
 */
#include "src/common/activity/shell/SceneRouting.h"

#include <vector>

#include "engine/core/Settings.h"
#include "engine/platform/Debug_pf.h"
#include "framework/app/FrameworkSceneData.h"
#include "framework/curriculum/Logger.h"
#include "src/common/activity/shell/Current.h"
#include "src/common/activity/shell/GameSceneManager.h"
#include "src/common/activity/shell/MenuButtons.h"
#include "src/common/activity/shell/QuestJump.h"
#include "src/common/activity/shell/save/GameSaveGame.h"
#include "src/common/activity/shell/save/StoryProgress.h"

namespace game {

// Named, not in the unnamed namespace: the routes table (a member) points at these.
struct RouteButtonTarget {
    // m_uButton is compared with the selected menu id; m_uNext is the scene id whose table record
    // is returned on a match.
    uint32_t m_uButton;
    uint32_t m_uNext;
};

namespace {

using hvfw::ExitReason;
typedef GameSaveData Save;
typedef SceneIds S;

char const kUnlockAllZones[] = "Unlock All Adventure Zones";
char const kAutoCompleteMiniGames[] = "Automatically Complete Minigames";

// Zone z's diagrams earn badge kFirstDiagramBadge + z.
const uint32_t kFirstDiagramBadge = 19;
// The zones whose closing mini-game is played from the adventure.
const int kFirstMiniGameZone = 2;
const int kLastMiniGameZone = 3;
// The last zone; its completion ends the story.
const int kLastZone = Save::kZones - 1;

// With no settings object every setting reads as off.
bool IsRouteOn(char const* setting)
{
    return hv::Settings::s_pSettings != nullptr && hv::Settings::s_pSettings->GetBoolValue(setting);
}

// An exit with no correct answers still counts as finished for unlocking zones and for diagrams.
bool IsRouteFinished(ExitReason::eExitReason reason)
{
    return reason == ExitReason::eFinished || reason == ExitReason::eFinishedNoneCorrect;
}

// Reason n sets bit n; for example, reason 2 gives 4.
constexpr uint32_t Bit(ExitReason::eExitReason reason)
{
    return 1u << static_cast<unsigned>(reason);
}

// kNoReason means the route handles every reason; kEveryReason means the record always stands.
const uint32_t kNoReason = 0;
const uint32_t kEveryReason = ~0u;

// The adventure button is not listed, so the record's answer passes through to RouteMainMenu,
// which replaces it.
RouteButtonTarget const kMainMenuButtons[] = {
    {MainMenuButtons::eActivityButton, S::eActivityPicker},
    {MainMenuButtons::eExtrasButton, S::eMicroModMenu},
    {MainMenuButtons::eBadgesButton, S::eBadgeMenu},
    {MainMenuButtons::eJournalButton, S::eJournalModes},
    // The adventure button's target depends on the story: its rule.
};

RouteButtonTarget const kActivityPickerButtons[] = {
    {ActivityPickerButtons::kA2Id, S::eIntroA2},    {ActivityPickerButtons::kA1Id, S::eIntroA1},
    {ActivityPickerButtons::kA3Id, S::eIntroA3},    {ActivityPickerButtons::kA4Id, S::eIntroA4},
    {ActivityPickerButtons::kBackId, S::eMainMenu},
};

// The array length is taken at compile time, so each route's count follows its table.
template <size_t N>
constexpr uint32_t CountOf(RouteButtonTarget const (&)[N])
{
    return N;
}

} // namespace

// Changes to the manager that a rule wants are gathered here and applied only by NextScene after
// Route returns, so PlanNextScene can discard them.
struct SceneRouting::RouteEffects {
    bool m_bPickQuest = false;
    uint32_t m_uPickQuest = 0;
    bool m_bSetMode = false;
    GameModes::GameMode m_eMode = GameModes::eStoryMode;
    // The "Game" context opened with this text; null for none.
    char const* m_pGameEnter = nullptr;
    std::vector<uint32_t> m_vBadges;
    bool m_bLogZoneAccesses = false;
};

// Route applies a row's tests in order: the story-only test, the kept reasons, the button table,
// then the rule.
struct SceneRouting::SceneRoute {
    uint32_t m_uScene;
    bool m_bStoryModeOnly;               // in the other modes the record's answer stands
    uint32_t m_uKeptReasons;             // reasons whose record's answer stands, as bits
    RouteButtonTarget const* m_pButtons; // the selected button's target, when listed
    uint32_t m_uButtonCount;
    RouteRule m_pRule; // then this, when there is one
};

// Searched in order; a scene without a row ends by its record.
SceneRouting::SceneRoute const SceneRouting::s_aRoutes[] = {
    {S::eMainMenu, false, Bit(ExitReason::eBack) | Bit(ExitReason::eLeave), kMainMenuButtons, CountOf(kMainMenuButtons),
     &SceneRouting::RouteMainMenu},
    {S::eActivityPicker, false, Bit(ExitReason::eBack), kActivityPickerButtons, CountOf(kActivityPickerButtons),
     nullptr},
    {S::eMicroModMenu, false, kEveryReason, nullptr, 0, nullptr},
    // Quitting the zone picker leads where back does; only a choice picks a zone.
    {S::eZonePicker, false, Bit(ExitReason::eBack) | Bit(ExitReason::eLeave), nullptr, 0,
     &SceneRouting::RouteZonePicker},
    {S::eAdventure, false, kNoReason, nullptr, 0, &SceneRouting::RouteAdventure},
    {S::eActivity1, true, kNoReason, nullptr, 0, &SceneRouting::RouteActivity},
    {S::eActivity2, true, kNoReason, nullptr, 0, &SceneRouting::RouteActivity},
    {S::eActivity3, true, kNoReason, nullptr, 0, &SceneRouting::RouteActivity},
    {S::eActivity4, true, kNoReason, nullptr, 0, &SceneRouting::RouteActivity},
    {S::ePlayAgainA1, true, kEveryReason & ~Bit(ExitReason::eMenuBack), nullptr, 0, &SceneRouting::RouteRideDeclined},
    {S::eJournalModes, true, kNoReason, nullptr, 0, &SceneRouting::RouteJournal},
};

SceneRouting::SceneRouting(GameSceneManager& scenes) : m_scenes(scenes), m_uSideTripScene(0)
{
}

hvfw::SceneData SceneRouting::NextScene(ExitReason::eExitReason reason)
{
    GameSaveData* save = Current::SaveData();
    // Without save data the record decides; only an exit to settings goes unreported.
    if (save == nullptr) {
        hvfw::SceneData const result = m_scenes.RecordNextScene(reason);
        if (result.m_uId != hvfw::FrameworkSceneData::kSettings)
            hv::AutomationPrintf("GameSceneManager: no save game; scene %u ends by its record\n",
                                 m_scenes.GetSceneId());
        return result;
    }
    RouteEffects effects;
    hvfw::SceneData const result = Route(reason, *save, effects);
    // Effects are applied after routing, so the rule decides against manager state that has not
    // yet been changed.
    ApplyEffects(effects);
    return result;
}

hvfw::SceneData SceneRouting::PlanNextScene(ExitReason::eExitReason reason)
{
    GameSaveData* save = Current::SaveData();
    if (save == nullptr)
        return m_scenes.RecordNextScene(reason);
    // Rules write to this copy, so the live save keeps its quests, zones and launch result.
    GameSaveData scratch = *save;
    RouteEffects ignored;
    return Route(reason, scratch, ignored);
}

hvfw::SceneData SceneRouting::Table(uint32_t id)
{
    return m_scenes.GetSceneDataFromTable(id);
}

hvfw::SceneData SceneRouting::Route(ExitReason::eExitReason reason, GameSaveData& data, RouteEffects& effects)
{
    hvfw::SceneData result = m_scenes.RecordNextScene(reason);
    // The settings exit wins before any route, in every mode.
    if (result.m_uId == hvfw::FrameworkSceneData::kSettings)
        return result;
    uint32_t const current = m_scenes.GetSceneId();
    // The first row for the current scene ends the search; a scene with no row keeps its record.
    for (SceneRoute const& route : s_aRoutes) {
        if (route.m_uScene != current)
            continue;
        if (route.m_bStoryModeOnly && m_scenes.GetGameMode() != GameModes::eStoryMode)
            return result;
        if ((route.m_uKeptReasons & Bit(reason)) != 0)
            return result;
        // Buttons are tried before the rule, so the rule sees the button's answer and may replace
        // it.
        if (route.m_pButtons != nullptr)
            result = ButtonRoute(route, result);
        if (route.m_pRule != nullptr)
            (this->*route.m_pRule)(result, reason, data, effects);
        return result;
    }
    return result;
}

hvfw::SceneData SceneRouting::ButtonRoute(SceneRoute const& route, hvfw::SceneData const& result)
{
    // Only the selected menu id is compared; the exit reason plays no part here.
    uint32_t const button = m_scenes.GetSelectedMenuId();
    for (uint32_t i = 0; i < route.m_uButtonCount; ++i)
        if (route.m_pButtons[i].m_uButton == button)
            return Table(route.m_pButtons[i].m_uNext);
    // A button the table does not list leaves the record's answer.
    return result;
}

// The effects are applied in a fixed order: quest jump, mode, "Game" context, badges, then the
// zone-access log.
void SceneRouting::ApplyEffects(RouteEffects const& effects)
{
    if (effects.m_bPickQuest)
        m_scenes.m_questJump.Jump(effects.m_uPickQuest);
    if (effects.m_bSetMode)
        m_scenes.SetGameMode(effects.m_eMode);
    if (effects.m_pGameEnter != nullptr)
        m_scenes.m_modes.OpenGameContext(effects.m_pGameEnter);
    for (uint32_t badge : effects.m_vBadges)
        m_scenes.AwardRoutingBadge(badge);
    if (effects.m_bLogZoneAccesses)
        m_scenes.LogZoneAccesses();
}

void SceneRouting::RouteMainMenu(hvfw::SceneData& result, ExitReason::eExitReason, GameSaveData& data,
                                 RouteEffects& effects)
{
    switch (m_scenes.GetSelectedMenuId()) {
    case MainMenuButtons::eAdventureButton:
        // An asked quest jump wins over all else: straight into the adventure with that quest
        // picked.
        if (QuestJump::IsAsked()) {
            effects.m_bPickQuest = true;
            effects.m_uPickQuest = QuestJump::AskedQuest();
            result = Table(S::eAdventure);
        } else if (data.IsSet(Save::kStoryNotBegun) && !IsRouteOn(kUnlockAllZones)) {
            result = Table(S::eZone1Intro);
        } else {
            result = Table(S::eZonePicker);
        }
        // Every adventure entry sets the story mode and opens the "SM" context.
        effects.m_bSetMode = true;
        effects.m_eMode = GameModes::eStoryMode;
        effects.m_pGameEnter = "SM";
        break;
    // These two buttons get their scenes from kMainMenuButtons; here they only switch to the
    // activity mode with "AM".
    case MainMenuButtons::eActivityButton:
    case MainMenuButtons::eJournalButton:
        effects.m_bSetMode = true;
        effects.m_eMode = GameModes::eActivityMode;
        effects.m_pGameEnter = "AM";
        break;
    default:
        break;
    }
}

void SceneRouting::RouteZonePicker(hvfw::SceneData& result, ExitReason::eExitReason, GameSaveData& data,
                                   RouteEffects& effects)
{
    // Any exit that reaches this rule goes to the adventure, even with a selected button outside
    // the zone buttons.
    result = Table(S::eAdventure);
    uint32_t const button = m_scenes.GetSelectedMenuId();
    if (button >= ZonePickerButtons::ButtonOfZone(0) &&
        button <= ZonePickerButtons::ButtonOfZone(ZonePickerButtons::kZones - 1)) {
        int const zone = ZonePickerButtons::ZoneOfButton(button);
        data.Set(Save::kCurrentZone, zone);
        // The middle zones end on their last quest; a finished zone replays it.
        if (zone >= kFirstMiniGameZone && zone <= kLastMiniGameZone && data.IsSet(Save::kZoneComplete, zone))
            data.SetQuest(StoryProgress::QuestOf(zone, 3), QuestData(true, false));
        QuestData const last = data.GetQuest(StoryProgress::QuestOf(zone, 3));
        QuestData const first = data.GetQuest(StoryProgress::QuestOf(zone, 1));
        // A zone whose last quest is complete, or whose first quest is neither begun nor complete,
        // is restarted and opens with its intro.
        if (last.complete || (!first.inProgress && !first.complete)) {
            StoryProgress::RestartZone(data, zone);
            result = Table(S::ZoneIntro(zone));
        }
    }
    // Zone accesses are logged on every exit that reaches this rule, whether or not a zone was
    // chosen.
    effects.m_bLogZoneAccesses = true;
}

void SceneRouting::RouteAdventure(hvfw::SceneData& result, ExitReason::eExitReason reason, GameSaveData& data,
                                  RouteEffects&)
{
    // A side trip goes to whatever scene m_uSideTripScene holds.
    if (reason == ExitReason::eSideTrip) {
        result = Table(m_uSideTripScene);
        return;
    }
    // Any other unfinished exit returns to the main menu.
    if (reason != ExitReason::eFinished) {
        result = Table(S::eMainMenu);
        return;
    }
    // The last zone is asked first; its completion shows the closing cut-scene and skips the
    // unlock checks.
    if (StoryProgress::TakeZoneComplete(data, kLastZone)) {
        result = Table(S::eZone5Outro);
        return;
    }
    // If zone 0 and zone 1 both report completion, the zone 2 unlock is the one that stands; if
    // neither does, the record stands.
    if (StoryProgress::TakeZoneComplete(data, 0))
        result = UnlockZone(data, 1);
    if (StoryProgress::TakeZoneComplete(data, 1))
        result = UnlockZone(data, 2);
}

void SceneRouting::RouteActivity(hvfw::SceneData& result, ExitReason::eExitReason reason, GameSaveData& data,
                                 RouteEffects& effects)
{
    // The title shutting down leaves the story as it stands.
    if (reason == ExitReason::eLeave)
        return;
    // The saved result is the starting value, so a given-up run keeps an earlier win.
    bool won = data.IsSet(Save::kLaunchResult);
    // A finish, or the auto-complete setting, counts as a win and unlocks the next zone for each
    // middle zone that reports completion; for example, zone 3 unlocks zone 4.
    if (IsRouteFinished(reason) || IsRouteOn(kAutoCompleteMiniGames)) {
        won = true;
        for (int zone = kFirstMiniGameZone; zone <= kLastMiniGameZone; ++zone)
            if (StoryProgress::TakeZoneComplete(data, zone))
                result = UnlockZone(data, zone + 1);
    } else {
        // Given up: the zone's closing mini-game waits to be played again.
        for (int zone = kFirstMiniGameZone; zone <= kLastMiniGameZone; ++zone)
            if (StoryProgress::TakeZoneComplete(data, zone))
                data.SetQuest(StoryProgress::QuestOf(zone, 3), QuestData(true, false));
        // After a given-up run, a return from the closing ride goes back to the adventure.
        if (StoryProgress::ReturnFromClosingRide(data, won))
            result = Table(S::eAdventure);
    }
    // RouteRideDeclined reads this flag when the play-again prompt is left.
    data.Set(Save::kLaunchResult, won ? 1 : 0);

    // Only a finished activity 4 records a diagram, using the save's launch extra; then badge 19 +
    // z is queued for each zone z whose picture parts are complete, so zone 2 gives badge 21.
    if (m_scenes.GetSceneId() == S::eActivity4 && IsRouteFinished(reason)) {
        StoryProgress::RecordFinishedDiagram(data, static_cast<uint32_t>(data.Get(Save::kLaunchExtra)));
        for (int zone = 0; zone < Save::kZones; ++zone)
            if (m_scenes.PicturePartsCompletedInZone(zone))
                effects.m_vBadges.push_back(kFirstDiagramBadge + static_cast<uint32_t>(zone));
    }
}

void SceneRouting::RouteRideDeclined(hvfw::SceneData& result, ExitReason::eExitReason, GameSaveData& data,
                                     RouteEffects&)
{
    // Uses the result that RouteActivity stored.
    bool const won = data.IsSet(Save::kLaunchResult);
    if (StoryProgress::ReturnFromClosingRide(data, won)) {
        result = Table(S::eAdventure);
        return;
    }
    // The first middle zone that reports completion ends the loop; the next zone is unlocked only
    // after a win, and otherwise the record stands.
    for (int zone = kFirstMiniGameZone; zone <= kLastMiniGameZone; ++zone) {
        if (StoryProgress::TakeZoneComplete(data, zone)) {
            if (won)
                result = UnlockZone(data, zone + 1);
            return;
        }
    }
}

// This rule replaces the record for every exit reason, since the journal's route keeps none.
void SceneRouting::RouteJournal(hvfw::SceneData& result, ExitReason::eExitReason, GameSaveData&, RouteEffects&)
{
    // Opened from the adventure, it returns there.
    result = Table(S::eAdventure);
}

hvfw::SceneData SceneRouting::UnlockZone(GameSaveData& data, int zone)
{
    // When StoryProgress refuses the unlock, the main menu follows; for example, a granted zone 3
    // leads to scene 39 + 3 = 42.
    return Table(StoryProgress::UnlockZone(data, zone) ? S::ZoneIntro(zone) : static_cast<uint32_t>(S::eMainMenu));
}

} // namespace game
