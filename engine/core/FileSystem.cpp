/*
 * Formats the modification time of the App.so module in the app folder as a build stamp. It takes
 * the time from ctime_r's text and reorders that text's fields.
 */
#include "engine/core/FileSystem.h"

#include "engine/core/PathRegistry.h"

#include <ctime>

namespace hv {

void FileSystem::GetBuildTimestamp(char* buffer, int size)
{
    if (buffer == nullptr || size <= 0)
        return;
    // The buffer stays empty on any later failure.
    buffer[0] = '\0';

    // The registry may not exist yet when this is asked early; fall back to the platform.
    std::string module = PathRegistry::sm_pInstance != nullptr
                             ? PathRegistry::sm_pInstance->GetAppPath()
                             : PathRegistry::QueryAppPath();
    module += "/App.so";

    int64_t seconds = 0;
    if (!FileModificationTime(module.c_str(), seconds))
        return;

    time_t t = static_cast<time_t>(seconds);
    char calendar[64];
    if (ctime_r(&t, calendar) == nullptr)
        return;

    char weekday[16] = "";
    char month[16] = "";
    int day = 0, hour = 0, minute = 0, second = 0, year = 0;
    // All seven fields must parse, or the buffer stays empty.
    if (sscanf(calendar, "%15s %15s %d %d:%d:%d %d", weekday, month, &day, &hour, &minute, &second,
               &year) != 7)
        return;
    // snprintf cuts the text to fit the buffer.
    snprintf(buffer, static_cast<size_t>(size), "%s %d %d %02d:%02d:%02d", month, day, year, hour,
             minute, second);
}

} // namespace hv
