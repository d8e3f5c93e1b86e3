// The scene catalogue's builder of the journal (scene 14) and the diagram picker (15).
#include "engine/core/HashString.h"
#include "src/common/activity/journal/Journal.h"
#include "src/common/activity/shell/JournalProgress.h"
#include "src/common/activity/shell/SceneCatalog.h"

namespace game {

NewScene BuildJournal(SceneArgs const& args)
{
    NewScene built;
    char const* first = args.m_uId == SceneIds::eJournalPictureParts ? "PicturePartsPicker" : "ModeSelection";
    built.m_pMenu.reset(new Journal(hv::HashString(first), nullptr, nullptr));
    return built;
}

bool JournalPicturePartsCompletedInZone(int zone)
{
    return zone >= 0 && Journal::GetPTTsCompletedInZone(static_cast<unsigned int>(zone));
}

} // namespace game
