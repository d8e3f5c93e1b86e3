/*
 * Builds a scene from its catalogue row. Args fills in the arguments and marks the class visited.
 * Build runs the builder, wraps a window-only result and applies the row's skip rule. Refuse and
 * Accept throttle the log line for ids whose class is missing.
 */
#include "src/common/activity/shell/SceneBuilding.h"

#include <cstring>

#include "engine/core/DownloadManager.h"
#include "engine/platform/Debug_pf.h"
#include "framework/app/NisScene.h"
#include "framework/app/SimpleScene.h"
#include "src/common/activity/shell/Current.h"
#include "src/common/activity/shell/save/GameSaveGame.h"

namespace game {

namespace {

// Whether the cut-scene of the row may be skipped; the row's rule holds over the scene's own.
bool IsSkippable(SceneRow const& row, bool asBuilt)
{
    GameSaveGame const* save = Current::SaveGame();
    switch (row.m_eSkip) {
    case eSkipNever:
        return false;
    case eSkipAfterFirstActivation:
        // Skippable once the save's first-activation flag is clear. With no save, it is never
        // skippable.
        return save != nullptr && !save->GetData_FirstActivation();
    case eSkipOncePlayed:
        // Skippable once the row's skip activity has been played. For example, A1Intro becomes
        // skippable after Activity1 has a non-zero scene count.
        return save != nullptr && save->GetData_SceneCount(static_cast<int>(row.m_uSkipActivity)) != 0;
    case eSkipAsBuilt:
    default:
        // Any other rule keeps the cut-scene's own setting.
        return asBuilt;
    }
}

} // namespace

SceneBuilding::SceneBuilding() : m_uLastRefusedId(0)
{
    std::memset(m_abVisited, 0, sizeof(m_abVisited));
}

SceneBuilder SceneBuilding::CatalogueBuilder(uint32_t buildId)
{
    SceneRow const* row = SceneCatalog::Find(buildId);
    // An unknown id or a row without a builder yields an empty builder, which must not be called.
    if (row == nullptr || row->m_pBuild == nullptr)
        return SceneBuilder();
    return row->m_pBuild;
}

SceneArgs SceneBuilding::Args(uint32_t id, bool newBadge)
{
    uint32_t const buildId = SceneCatalog::BuildIdOf(id);
    SceneArgs args = {id, buildId, false, false, false, false};
    if (id == SceneIds::eMainMenu) {
        args.m_bNewBadge = newBadge;
        hv::DownloadManager* downloads = hv::DownloadManager::Get();
        uint32_t const packages = downloads != nullptr ? downloads->GetDownloadCount() : 0;
        if (GameSaveGame* save = Current::SaveGame()) {
            // New extras show when the download count exceeds the stored count. For example, 2
            // stored and 3 present gives true, and 3 is stored, so the marker shows on one visit
            // only.
            args.m_bNewExtras = save->GetData_ModCount() < packages;
            save->SetData_ModCount(packages);
            args.m_bNewJournalContent = save->GetData().IsSet(GameSaveData::kNewJournalContent);
            // Read, then cleared: the journal marker also shows once.
            save->GetData().Set(GameSaveData::kNewJournalContent, 0);
        }
    }
    // Keyed by build id, so the four play-again menus share one slot, and only the first of them
    // gets a first visit.
    args.m_bFirstVisit = m_abVisited[buildId] == 0;
    m_abVisited[buildId] = 1;
    return args;
}

NewScene SceneBuilding::Build(SceneBuilder const& build, SceneArgs const& args)
{
    NewScene built = build(args);
    // A window-only result is shown through a one-window scene; the result still holds the window.
    if (!built.m_pScene && built.m_pMenu) {
        hvfw::SimpleScene* scene = new hvfw::SimpleScene();
        scene->SetView(built.m_pMenu.get());
        built.m_pScene.reset(scene);
    }
    if (!built.m_pScene) {
        hv::AutomationPrintf("GameSceneManager: the class of scene %u built nothing\n", args.m_uId);
        return NewScene();
    }
    // Only cut-scenes with a catalogue row get the row's skip rule; other scenes are left as
    // built.
    if (SceneRow const* row = SceneCatalog::Find(args.m_uId)) {
        if (hvfw::NisScene* cut = dynamic_cast<hvfw::NisScene*>(built.m_pScene.get()))
            cut->SetSkippable(IsSkippable(*row, cut->IsSkippable()));
    }
    return built;
}

void SceneBuilding::Refuse(uint32_t id)
{
    // The change script retries every frame; one line per refused id is enough.
    if (id != m_uLastRefusedId)
        hv::AutomationPrintf("GameSceneManager: scene %u cannot be created: its class is not built\n", id);
    // Accept resets this to 0, so a later refusal of the same id is logged again.
    m_uLastRefusedId = id;
}

} // namespace game
