/*
 * Splits text by finding the delimiter, keeping the piece before it and erasing through it; "a,,b"
 * split at "," gives "a", "" and "b".
 */
#include "engine/core/Tokenize.h"

namespace hv {

std::vector<std::string> Tokenize(std::string text, std::string delimiter)
{
    std::vector<std::string> pieces;
    if (!delimiter.empty()) {
        std::string::size_type at;
        while ((at = text.find(delimiter)) != std::string::npos) {
            pieces.push_back(text.substr(0, at));
            text.erase(0, at + delimiter.size());
        }
    }
    pieces.push_back(text);
    return pieces;
}

} // namespace hv
