#pragma once
// A package's meta information, read from <folder>/meta.inf.
//
// The file is UTF-8 text, one "key=value" per line. Blank lines and lines starting with
// '#' are skipped; spaces around keys and values are dropped; the value runs to the end
// of the line (it may hold '='). Keys:
//   ProductId       decimal or 0x-hex, fits 32 bits   (required)
//   PackageId       text                             (required, not empty)
//   PartNumber      text
//   PackageVersion  text
//   ShortName       text
// Other keys are ignored. A missing file, a line without '=' or with an empty key, a
// bad ProductId, a repeated key or a missing required key makes the info not valid;
// an info that is not valid answers 0 and empty texts.
#include <cstdint>
#include <glibmm/ustring.h>

namespace NQM {

class CMetaInfo {
public:
    explicit CMetaInfo(Glib::ustring const& folder);
    ~CMetaInfo();

    bool IsValid() const { return m_bValid; }
    uint32_t GetProductId() const { return m_uProductId; }
    Glib::ustring GetPartNumber() const { return m_sPartNumber; }
    Glib::ustring GetPackageVersion() const { return m_sPackageVersion; }
    Glib::ustring GetPackageId() const { return m_sPackageId; }
    Glib::ustring GetShortName() const { return m_sShortName; }

private:
    bool m_bValid;
    uint32_t m_uProductId;
    Glib::ustring m_sPartNumber;
    Glib::ustring m_sPackageVersion;
    Glib::ustring m_sPackageId;
    Glib::ustring m_sShortName;
};

} // namespace NQM
