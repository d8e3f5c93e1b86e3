// The catalog's builders of the cut-scenes.
#include "src/common/activity/cutscenes/GameTitleCardNis.h"
#include "src/common/activity/cutscenes/HalvaneLogoNis.h"
#include "src/common/activity/cutscenes/IntroA1Scene.h"
#include "src/common/activity/cutscenes/IntroA2Scene.h"
#include "src/common/activity/cutscenes/IntroA3Scene.h"
#include "src/common/activity/cutscenes/IntroA4Scene.h"
#include "src/common/activity/cutscenes/OrbelleLogoNis.h"
#include "src/common/activity/cutscenes/OutroA1Scene.h"
#include "src/common/activity/cutscenes/OutroA2Scene.h"
#include "src/common/activity/cutscenes/OutroA3Scene.h"
#include "src/common/activity/cutscenes/OutroA4Scene.h"
#include "src/common/activity/cutscenes/TumbrelLogoNis.h"
#include "src/common/activity/cutscenes/ZoneCutScenes.h"
#include "src/common/activity/shell/SceneCatalog.h"

namespace game {

namespace {

// Default-constructs a scene of type T and hands it to a fresh NewScene through m_pScene.reset.
template <class T>
NewScene Build()
{
    NewScene built;
    built.m_pScene.reset(new T());
    return built;
}

// Same as Build, for tapestry scenes, which take the first-visit flag from the catalog's
// arguments.
template <class T>
NewScene BuildTapestry(SceneArgs const& args)
{
    NewScene built;
    built.m_pScene.reset(new T(args.m_bFirstVisit));
    return built;
}

} // namespace

// Builders with fixed content ignore their arguments; each one makes exactly one cut-scene class.
NewScene BuildHalvaneLogo(SceneArgs const&) { return Build<HalvaneLogoNis>(); }
NewScene BuildOrbelleLogo(SceneArgs const&) { return Build<OrbelleLogoNis>(); }
NewScene BuildTumbrelLogo(SceneArgs const&) { return Build<TumbrelLogoNis>(); }
NewScene BuildTitleCard(SceneArgs const&) { return Build<GameTitleCardNis>(); }
NewScene BuildIntroA1(SceneArgs const&) { return Build<IntroA1Scene>(); }
NewScene BuildOutroA1(SceneArgs const&) { return Build<OutroA1Scene>(); }
NewScene BuildIntroA2(SceneArgs const&) { return Build<IntroA2Scene>(); }
NewScene BuildOutroA2(SceneArgs const&) { return Build<OutroA2Scene>(); }
NewScene BuildIntroA3(SceneArgs const&) { return Build<IntroA3Scene>(); }
NewScene BuildOutroA3(SceneArgs const&) { return Build<OutroA3Scene>(); }
NewScene BuildIntroA4(SceneArgs const&) { return Build<IntroA4Scene>(); }
NewScene BuildOutroA4(SceneArgs const&) { return Build<OutroA4Scene>(); }

// One builder serves all six tapestries and picks the class by build id. For example, eZone3Intro
// builds NIS_Zone_3_Intro with args.m_bFirstVisit.
NewScene BuildZoneCutScene(SceneArgs const& args)
{
    switch (args.m_uBuildId) {
    case SceneIds::eZone1Intro:
        return BuildTapestry<NIS_Zone_1_Intro>(args);
    case SceneIds::eZone2Intro:
        return BuildTapestry<NIS_Zone_2_Intro>(args);
    case SceneIds::eZone3Intro:
        return BuildTapestry<NIS_Zone_3_Intro>(args);
    case SceneIds::eZone4Intro:
        return BuildTapestry<NIS_Zone_4_Intro>(args);
    case SceneIds::eZone5Intro:
        return BuildTapestry<NIS_Zone_5_Intro>(args);
    case SceneIds::eZone5Outro:
        return BuildTapestry<NIS_Zone_5_Outro>(args);
    // A build id outside these six yields a default-built NewScene, which no reset has filled with
    // a scene.
    default:
        return NewScene();
    }
}

} // namespace game
