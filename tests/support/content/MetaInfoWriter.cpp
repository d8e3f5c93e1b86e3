/*
 * Formats a MetaInfoDesc as key=value lines in a fixed order: the optional comment, ProductId,
 * PartNumber, PackageVersion, PackageId, then ShortName.
 */
#include "tests/support/content/MetaInfoWriter.h"

namespace content {

std::string MetaInfoText(MetaInfoDesc const& desc)
{
    std::string text;
    if (!desc.comment.empty())
        text += "# " + desc.comment + "\n";
    text += "ProductId=" + std::to_string(desc.productId) + "\n";
    // ProductId and PackageId are always written, even when PackageId is empty; the three fields
    // written through line are skipped when empty.
    auto line = [&](char const* key, std::string const& value) {
        if (!value.empty())
            text += std::string(key) + "=" + value + "\n";
    };
    line("PartNumber", desc.partNumber);
    line("PackageVersion", desc.packageVersion);
    text += "PackageId=" + desc.packageId + "\n";
    line("ShortName", desc.shortName);
    return text;
}

} // namespace content
