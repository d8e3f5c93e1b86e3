// A package's "meta.inf" from arbitrary bytes. An info that is not valid answers 0 and
// empty texts; a valid one has a package id, texts that are UTF-8 without blanks at
// their ends, and written again by the writer reads back the same.
#include <cstdint>
#include <string>

#include "NQM/CMetaInfo.h"
#include "tests/fuzz/FuzzDevice.h"
#include "tests/support/content/Content.h"
#include "tests/support/content/MetaInfoWriter.h"

namespace {

using fuzz::Require;

bool Trimmed(Glib::ustring const& text)
{
    std::string const& s = text.raw();
    return s.empty() || (s.front() != ' ' && s.front() != '\t' && s.back() != ' ' && s.back() != '\t');
}

bool Same(NQM::CMetaInfo const& a, NQM::CMetaInfo const& b)
{
    // Byte for byte: ustring's own comparison collates.
    return a.IsValid() == b.IsValid() && a.GetProductId() == b.GetProductId() &&
           a.GetPartNumber().raw() == b.GetPartNumber().raw() &&
           a.GetPackageVersion().raw() == b.GetPackageVersion().raw() &&
           a.GetPackageId().raw() == b.GetPackageId().raw() && a.GetShortName().raw() == b.GetShortName().raw();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    std::string const folder = fuzz::FuzzDevice::Begin().Root() + "/Package";
    Require(content::WriteFile(folder + "/meta.inf", content::Bytes(data, data + size)));
    NQM::CMetaInfo info(folder);
    Glib::ustring const texts[] = {info.GetPartNumber(), info.GetPackageVersion(), info.GetPackageId(),
                                   info.GetShortName()};
    if (!info.IsValid()) {
        Require(info.GetProductId() == 0);
        for (Glib::ustring const& t : texts)
            Require(t.empty());
        return 0;
    }
    Require(!info.GetPackageId().empty());
    bool writable = true;
    for (Glib::ustring const& t : texts) {
        Require(t.validate() && Trimmed(t) && t.raw().find('\n') == std::string::npos);
        // A line's last carriage return belongs to its end, so no writer can end a value with one.
        writable = writable && (t.empty() || t.raw().back() != '\r');
    }
    if (!writable)
        return 0;
    content::MetaInfoDesc desc;
    desc.productId = info.GetProductId();
    desc.partNumber = info.GetPartNumber().raw();
    desc.packageVersion = info.GetPackageVersion().raw();
    desc.packageId = info.GetPackageId().raw();
    desc.shortName = info.GetShortName().raw();
    Require(content::WriteText(folder + "/meta.inf", content::MetaInfoText(desc)));
    Require(Same(NQM::CMetaInfo(folder), info));
    return 0;
}
