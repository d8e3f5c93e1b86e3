/*
 * Looks up an object's constant record for level 1 or 2, swapping in British rows for a few
 * objects when the locale is en-gb. The one-argument form reads the device locale and passes it
 * on.
 */
#include <cstring>
#include <string>

#include "framework/app/Title.h"
#include "src/common/activity/minigames/a4/PTTObjects.h"

namespace game {

PTTObjectData const* PTTDataTable::GetData(unsigned long level, PTTObjects::PTTObject object)
{
    std::string const locale = hvfw::Title::GetLocale();
    return GetData(level, object, locale.c_str());
}

PTTObjectData const* PTTDataTable::GetData(unsigned long level, PTTObjects::PTTObject object, char const* locale)
{
    if (object >= PTTObjects::eCount || (level != 1 && level != 2))
        return nullptr;
    // A null locale counts as not British; every other row comes from PPT_L1 or PPT_L2.
    bool const british = locale != nullptr && std::strcmp(locale, "en-gb") == 0;
    if (british) {
        if (level == 1 && object == PTTObjects::eFlower)
            return &UK_Flower1;
        if (object == PTTObjects::eLadybug)
            return level == 1 ? &UK_LadyBug1 : &UK_LadyBug2;
    }
    return level == 1 ? &PPT_L1[object] : &PPT_L2[object];
}

} // namespace game
