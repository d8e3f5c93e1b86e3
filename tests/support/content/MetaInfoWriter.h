#ifndef TESTS_SUPPORT_CONTENT_METAINFOWRITER_H
#define TESTS_SUPPORT_CONTENT_METAINFOWRITER_H

#include <cstdint>
#include <string>

// Writes a package's "meta.inf": one "key=value" line per field, the mirror of the
// device's meta information reader.
namespace content {

struct MetaInfoDesc {
    std::string comment; // a leading "# ..." line when not empty
    uint32_t productId = 0;
    std::string partNumber;     // left out when empty
    std::string packageVersion; // left out when empty
    std::string packageId;
    std::string shortName; // left out when empty
};

std::string MetaInfoText(MetaInfoDesc const& desc);

} // namespace content

#endif
