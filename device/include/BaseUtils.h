#pragma once
// Small file-system helpers of the device.
#include <glibmm/ustring.h>

class BaseUtils {
public:
    static BaseUtils* Instance();

    // True when a file or folder of that path exists.
    bool FileExists(Glib::ustring const& path) const;

private:
    BaseUtils() {}
};
