/*
 * Parses a whole string as a bounded signed integer, checking the first digit by hand before
 * strtoll and checking the end and the range after it.
 */
#include "host/ParseInteger.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace host {

bool ParseInteger(const std::string& text, int64_t min, int64_t max, int64_t& out, std::string& error)
{
    const size_t start = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    const bool hex = text.compare(start, 2, "0x") == 0 || text.compare(start, 2, "0X") == 0;
    // strtoll would skip blanks and take a leading 0 for octal: neither is meant here.
    if (start >= text.size() || !std::isdigit(static_cast<unsigned char>(text[start]))) {
        error = "not a number: '" + text + "'";
        return false;
    }
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, hex ? 16 : 10);
    // strtoll stops at the first character it cannot use, so trailing text such as "12px" leaves
    // end short of the string's end and is refused.
    if (end != text.c_str() + text.size()) {
        error = "not a number: '" + text + "'";
        return false;
    }
    // On overflow strtoll returns the nearest limit and sets errno to ERANGE; that case gets the
    // same message as a value outside [min, max].
    if (errno == ERANGE || value < min || value > max) {
        error = "'" + text + "' is out of range " + std::to_string(min) + ".." + std::to_string(max);
        return false;
    }
    out = value;
    return true;
}

} // namespace host
