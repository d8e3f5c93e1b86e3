#ifndef HV_CORE_VERBOSEASSERT_H
#define HV_CORE_VERBOSEASSERT_H

#include <string>
#include <vector>

// The handler the template library calls for a failed assertion when its assertion
// handler is enabled: the failure goes to the debug output and onto the screen, and the
// program goes on after the assertion once the tester lets it (Pause, or the screen held
// for two seconds).
namespace boost {
void assertion_failed(char const* expr, char const* function, char const* file, long line);
} // namespace boost

namespace hv {

// The six lines the handler prints and shows, in order.
std::vector<std::string> AssertionLines(char const* expr, char const* function, char const* file, long line);

} // namespace hv

#endif
