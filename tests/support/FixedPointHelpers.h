#ifndef TESTS_SUPPORT_FIXEDPOINTHELPERS_H
#define TESTS_SUPPORT_FIXEDPOINTHELPERS_H

// Shorthands for writing fixed-point values in tests, and printers so that a failed
// expectation shows numbers instead of object bytes.

#include <cstdint>
#include <ostream>

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace hv {

inline std::ostream& operator<<(std::ostream& os, Fixed const& f)
{
    return os << f.ToDouble() << " (raw " << f.GetRaw() << ")";
}
inline std::ostream& operator<<(std::ostream& os, Vector2 const& v)
{
    return os << "(" << v.x << ", " << v.y << ")";
}
inline std::ostream& operator<<(std::ostream& os, Vector3 const& v)
{
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

} // namespace hv

namespace fixedtest {

// The value with this raw 16.16 word.
inline hv::Fixed Raw(int32_t raw)
{
    return hv::Fixed::FromRaw(raw);
}
// The raw word of a decimal value, as the engine converts it.
inline int32_t RawOf(double d)
{
    return hv::Fixed(d).GetRaw();
}
inline hv::Fixed F(double d)
{
    return hv::Fixed(d);
}
inline hv::Vector2 V2(double x, double y)
{
    return hv::Vector2(F(x), F(y));
}
inline hv::Vector3 V3(double x, double y, double z = 0)
{
    return hv::Vector3(F(x), F(y), F(z));
}

} // namespace fixedtest

#endif
