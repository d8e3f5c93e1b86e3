#ifndef TESTS_FRAMEWORK_SEQUENCER_PRINTFIXED_H
#define TESTS_FRAMEWORK_SEQUENCER_PRINTFIXED_H

// Failed comparisons of 16.16 values show the value, not its bytes. Every test file of
// this program that compares them includes this, so all see the same printer.
#include <ostream>

#include "engine/core/FixedPoint.h"

namespace hv {
inline void PrintTo(Fixed const& v, std::ostream* os)
{
    *os << v.ToDouble() << " (raw " << v.GetRaw() << ")";
}
} // namespace hv

#endif
