#ifndef HOST_PARSEINTEGER_H
#define HOST_PARSEINTEGER_H

#include <cstdint>
#include <string>

namespace host {

// Reads all of text as a decimal or 0x-hex integer (an optional sign first) within
// [min, max]. A number outside the range is refused, never wrapped or clamped; on
// failure error says why.
bool ParseInteger(const std::string& text, int64_t min, int64_t max, int64_t& out, std::string& error);

} // namespace host

#endif
