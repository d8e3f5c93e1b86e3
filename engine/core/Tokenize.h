#ifndef HV_CORE_TOKENIZE_H
#define HV_CORE_TOKENIZE_H

#include <string>
#include <vector>

namespace hv {

// Splits text at every occurrence of delimiter. Adjacent delimiters give empty
// pieces and the remainder is always the last piece, even when empty. An empty
// delimiter gives the whole text as one piece.
std::vector<std::string> Tokenize(std::string text, std::string delimiter);

} // namespace hv

#endif
