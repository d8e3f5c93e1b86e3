#ifndef HV_CORE_STREAMLINES_H
#define HV_CORE_STREAMLINES_H

#include <cstdint>

namespace hv {

// Whoever reads a text stream element by element can tell the line its read position
// stands on, so that a reader's complaint about the stream names the line as well as the
// file.
class StreamLines {
public:
    // The line (from 1) of the read position; 0 when not known.
    virtual uint32_t GetReadLine() = 0;

protected:
    ~StreamLines() = default;
};

} // namespace hv

#endif
