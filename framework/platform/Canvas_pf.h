#ifndef HVFW_PLATFORM_CANVAS_PF_H
#define HVFW_PLATFORM_CANVAS_PF_H

#include <string>

namespace hvfw {

// The device half of the paint canvas. Its source also holds the canvas's GL calls
// (the paint pass, the primitives, the read-back), the only part that talks to GL.
class Canvas_pf {
public:
    virtual ~Canvas_pf() {}

    // The export as an image file: this device has no encoder, so it only forms the
    // name and reports success.
    bool SaveAsPNG(std::string const& path);
    // The name an export to path would take: path + ".png", unless it holds ".png" already.
    static std::string ExportName(std::string const& path);
};

} // namespace hvfw

#endif
