#include "tests/support/mktitle/TitleBuilder.h"

#include "tests/support/content/Content.h"
#include "tests/support/mktitle/TitleModels.h"

namespace mktitle {

const char* const kTitleFolders[] = {
    "Worlds", "Models", "AnimData", "Audio", "Audio/Music", "Audio/SFX", "Audio/Dialogue",
    "Textures", "Scripts", "Fonts", "Levels", nullptr,
};

bool BuildTitle(const std::string& dir, std::string& error)
{
    for (int i = 0; kTitleFolders[i]; ++i) {
        if (!content::MakeDirs(dir + "/" + kTitleFolders[i])) {
            error = "cannot create " + dir + "/" + kTitleFolders[i];
            return false;
        }
    }
    const char* meta =
        "# placeholder title package\n"
        "ProductId=40001\n"
        "PartNumber=PH-0001-00\n"
        "PackageVersion=0.1.0\n"
        "PackageId=PH00-0000-0000-TITLE0-0001\n"
        "ShortName=Placeholder\n";
    if (!content::WriteText(dir + "/meta.inf", meta)) {
        error = "cannot write " + dir + "/meta.inf";
        return false;
    }
    return WriteTitleModels(dir, error);
}

} // namespace mktitle
