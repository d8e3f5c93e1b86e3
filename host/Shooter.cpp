/*
 * Grabs the display's pixels and saves them as a PNG named after the caller's label; only files
 * actually written raise the count the summary reports.
 */
#include "host/Shooter.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "device/Device.h"
#include "host/PngWriter.h"

namespace host {

void Shooter::Take(const std::string& name)
{
    if (!Enabled())
        return;
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!device::ReadPixels(rgba, w, h)) {
        std::fprintf(stderr, "apphost: no display to read a screenshot from\n");
        return;
    }
    std::string path = m_dir + "/" + name + ".png";
    if (WritePng(path, rgba, w, h))
        ++m_count;
    else
        std::fprintf(stderr, "apphost: cannot write %s\n", path.c_str());
}

} // namespace host
