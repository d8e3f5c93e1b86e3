// A package's meta information file.
#include "NQM/CMetaInfo.h"

#include <set>
#include <sstream>
#include <string>

#include "PlainFile.h"

namespace NQM {

namespace {
// Far more than any package's few lines.
const size_t kMaxMetaInfoBytes = 64 * 1024;

// Strips only spaces and tabs from both ends, so " \tx " becomes "x"; a string made only of those
// characters, or an empty one, gives an empty string.
std::string Trim(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return std::string();
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// Accepts decimal, or hex after a "0x" or "0X" prefix; fails on empty text, on any sign or other
// character, and on values above 32 bits, and leaves out untouched when it fails. "0x1F" gives 31,
// while "0x" alone is read as decimal and fails at the 'x'.
bool ParseProductId(const std::string& text, uint32_t& out)
{
    if (text.empty())
        return false;
    uint64_t v = 0;
    size_t i = 0;
    unsigned base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        i = 2;
    }
    for (; i < text.size(); ++i) {
        char c = text[i];
        unsigned d;
        if (c >= '0' && c <= '9')
            d = static_cast<unsigned>(c - '0');
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = static_cast<unsigned>(c - 'a' + 10);
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = static_cast<unsigned>(c - 'A' + 10);
        else
            return false;
        // The check runs after every digit, so v is at most 0xFFFFFFFF before each multiply and v
        // * 16 + 15 still fits in 64 bits.
        v = v * base + d;
        if (v > 0xFFFFFFFFu)
            return false;
    }
    out = static_cast<uint32_t>(v);
    return true;
}
} // namespace

// m_bValid stays false if the file can't be read or is too large, a line has no '=', a key is
// empty or repeated, ProductId won't parse, ProductId or PackageId is missing, or any text is not
// UTF-8. Unknown keys are allowed but must still be unique.
CMetaInfo::CMetaInfo(Glib::ustring const& folder) : m_bValid(false), m_uProductId(0)
{
    std::string text;
    if (device::ReadPlainFile(folder.raw() + "/meta.inf", text, kMaxMetaInfoBytes) != device::PlainFileRead::Read)
        return;
    std::istringstream in(text);

    uint32_t productId = 0;
    std::string partNumber, packageVersion, packageId, shortName;
    std::set<std::string> seen;
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        // The prefix is checked only on the first line; on a shorter line the compare fails and
        // the line is kept as is.
        if (first && line.compare(0, 3, "\xEF\xBB\xBF") == 0)
            line.erase(0, 3);
        first = false;
        // Drops the '\r' of a CRLF line ending, so those files parse the same as '\n' ones.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed[0] == '#')
            continue;
        // The key ends at the first '=', so a value may contain '=' itself: "A=b=c" gives key "A"
        // and value "b=c".
        size_t eq = trimmed.find('=');
        if (eq == std::string::npos)
            return;
        std::string key = Trim(trimmed.substr(0, eq));
        std::string value = Trim(trimmed.substr(eq + 1));
        if (key.empty() || !seen.insert(key).second)
            return;
        if (key == "ProductId") {
            if (!ParseProductId(value, productId))
                return;
        } else if (key == "PackageId") {
            packageId = value;
        } else if (key == "PartNumber") {
            partNumber = value;
        } else if (key == "PackageVersion") {
            packageVersion = value;
        } else if (key == "ShortName") {
            shortName = value;
        }
    }
    // bad() means the stream itself failed, not just that it reached the end. A ProductId of 0
    // still counts, because this checks that the key was seen.
    if (in.bad() || !seen.count("ProductId") || packageId.empty())
        return;
    // Texts cross to the title as UTF-8; a file that is not is damaged.
    Glib::ustring pn(partNumber), pv(packageVersion), pi(packageId), sn(shortName);
    if (!pn.validate() || !pv.validate() || !pi.validate() || !sn.validate())
        return;

    // Members are set only after every check has passed, so a failed parse never leaves them
    // partly filled.
    m_bValid = true;
    m_uProductId = productId;
    m_sPartNumber = pn;
    m_sPackageVersion = pv;
    m_sPackageId = pi;
    m_sShortName = sn;
}

CMetaInfo::~CMetaInfo()
{
}

} // namespace NQM
