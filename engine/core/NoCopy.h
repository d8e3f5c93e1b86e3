#ifndef HV_CORE_NOCOPY_H
#define HV_CORE_NOCOPY_H

namespace hv {

// Base for objects with identity (agents, services): copying one would
// duplicate hooks into engines and listener lists, so it is forbidden.
class NoCopy {
public:
    NoCopy() = default;
    virtual ~NoCopy() = default;

    NoCopy(NoCopy const&) = delete;
    NoCopy& operator=(NoCopy const&) = delete;
};

} // namespace hv

#endif
