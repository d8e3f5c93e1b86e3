/*
 * Creates a placeholder add-on package on disk: the Files folder first, then a meta.inf whose
 * package id carries the key. The first failure fills error and stops, so meta.inf is never
 * written when Files could not be made.
 */
#include "tests/support/content/AddOnPackageWriter.h"

#include "tests/support/content/Content.h"
#include "tests/support/content/MetaInfoWriter.h"

namespace content {

// With key "ABCDEF" this gives "PH00-0000-0000-AABCDEF-0001". A key of any other length shifts the
// suffix, and the key no longer fills exactly characters 16 to 21.
std::string AddOnPackageId(std::string const& key)
{
    // Sixteen characters of prefix, then the key, then a suffix.
    return "PH00-0000-0000-A" + key + "-0001";
}

bool WriteAddOnPackage(std::string const& folder, std::string const& key, std::string& error)
{
    if (!MakeDirs(folder + "/Files")) {
        error = "cannot create " + folder + "/Files";
        return false;
    }
    MetaInfoDesc meta;
    meta.comment = "placeholder add-on package " + key;
    meta.productId = 40100;
    meta.partNumber = "PH-0100-00";
    meta.packageVersion = "0.1.0";
    meta.packageId = AddOnPackageId(key);
    meta.shortName = "Extra " + key;
    if (!WriteText(folder + "/meta.inf", MetaInfoText(meta))) {
        error = "cannot write " + folder + "/meta.inf";
        return false;
    }
    return true;
}

} // namespace content
