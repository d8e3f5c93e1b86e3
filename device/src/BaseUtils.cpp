// Small file-system helpers.
#include "BaseUtils.h"

#include <sys/stat.h>

BaseUtils* BaseUtils::Instance()
{
    static BaseUtils s_instance;
    return &s_instance;
}

bool BaseUtils::FileExists(Glib::ustring const& path) const
{
    struct stat st;
    // An empty path is false without calling stat; any entry stat finds, folders included, counts
    // as existing.
    return !path.empty() && stat(path.c_str(), &st) == 0;
}
