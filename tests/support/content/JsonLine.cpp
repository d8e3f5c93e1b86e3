/*
 * Parses one line holding a flat JSON object whose values are strings or integers into key/value
 * fields. ReadJsonLine drives a Reader cursor over the line, alternating String for a key, an
 * exact colon, and either String or Number for the value. The grammar is strict: no whitespace is
 * skipped anywhere, so "{ }" is rejected. Nested objects, arrays, fractions, booleans and null
 * fail too.
 */
#include "tests/support/content/JsonLine.h"

#include <cerrno>
#include <cstdlib>

namespace content {

namespace {

// Encodes a code point as UTF-8 in one to four bytes; 0xE9 takes the two-byte branch and becomes
// 0xC3 0xA9. Callers pass at most 0x10FFFF, the largest value a surrogate pair can form.
void AppendUtf8(std::string& out, unsigned cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

class Reader {
public:
    // Keeps a reference to the line, so the line must outlive the Reader. m_i is the read position
    // and only moves forward.
    explicit Reader(const std::string& s) : m_s(s) {}

    bool Eat(char c)
    {
        if (m_i >= m_s.size() || m_s[m_i] != c)
            return false;
        ++m_i;
        return true;
    }
    bool Peek(char c) const { return m_i < m_s.size() && m_s[m_i] == c; }
    bool AtEnd() const { return m_i == m_s.size(); }

    // On success the cursor is just past the closing quote. A string that runs to the end of the
    // line fails.
    bool String(std::string& out)
    {
        out.clear();
        if (!Eat('"'))
            return false;
        while (m_i < m_s.size()) {
            const unsigned char c = static_cast<unsigned char>(m_s[m_i++]);
            if (c == '"')
                return true;
            if (c < 0x20)
                return false; // raw control characters are not allowed in JSON
            if (c != '\\') {
                out += static_cast<char>(c);
                continue;
            }
            if (m_i >= m_s.size())
                return false;
            const char e = m_s[m_i++];
            // escapes and meanings pair up by position, so a found index k gives the decoded
            // character.
            const std::string escapes = "\"\\/bfnrt";
            const char meanings[] = "\"\\/\b\f\n\r\t";
            const size_t k = escapes.find(e);
            if (k != std::string::npos) {
                out += meanings[k];
                continue;
            }
            unsigned cp = 0;
            if (e != 'u' || !Hex4(cp))
                return false;
            // A high surrogate must be followed at once by an escaped low surrogate. For example,
            // D83D then DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A low surrogate on
            // its own is rejected.
            if (cp >= 0xD800 && cp <= 0xDBFF) {
                unsigned low = 0;
                if (!Eat('\\') || !Eat('u') || !Hex4(low) || low < 0xDC00 || low > 0xDFFF)
                    return false;
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                return false;
            }
            AppendUtf8(out, cp);
        }
        return false;
    }

    // Takes an optional minus and decimal digits only, and leading zeros are accepted. Any
    // following character is left for the caller, so "12x" yields 12 and then fails at the next
    // comma or brace check.
    bool Number(long long& out)
    {
        const size_t start = m_i;
        Eat('-');
        while (m_i < m_s.size() && m_s[m_i] >= '0' && m_s[m_i] <= '9')
            ++m_i;
        const std::string digits = m_s.substr(start, m_i - start);
        if (digits.empty() || digits == "-")
            return false;
        // errno is cleared first because strtoll only sets it on failure. ERANGE means the digits
        // do not fit in long long.
        errno = 0;
        out = std::strtoll(digits.c_str(), nullptr, 10);
        return errno != ERANGE;
    }

private:
    // Appends four hex digits to cp, so callers must start cp at 0. A non-hex character or the
    // line ending early fails.
    bool Hex4(unsigned& cp)
    {
        for (int n = 0; n < 4; ++n) {
            if (m_i >= m_s.size())
                return false;
            const char h = m_s[m_i++];
            unsigned d;
            if (h >= '0' && h <= '9')
                d = static_cast<unsigned>(h - '0');
            else if (h >= 'a' && h <= 'f')
                d = static_cast<unsigned>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F')
                d = static_cast<unsigned>(h - 'A' + 10);
            else
                return false;
            cp = cp * 16 + d;
        }
        return true;
    }

    const std::string& m_s;
    size_t m_i = 0;
};

} // namespace

bool ReadJsonLine(const std::string& line, std::vector<JsonField>& fields)
{
    // fields is cleared on entry, but fields read before a later failure stay in it.
    fields.clear();
    Reader in(line);
    if (!in.Eat('{'))
        return false;
    if (in.Eat('}'))
        return in.AtEnd();
    do {
        JsonField f;
        if (!in.String(f.key) || !in.Eat(':'))
            return false;
        // Only a leading quote marks a text value; anything else is handed to Number.
        f.isText = in.Peek('"');
        if (f.isText ? !in.String(f.text) : !in.Number(f.number))
            return false;
        // Duplicate keys are kept, each at its own position.
        fields.push_back(f);
    } while (in.Eat(','));
    return in.Eat('}') && in.AtEnd();
}

} // namespace content
