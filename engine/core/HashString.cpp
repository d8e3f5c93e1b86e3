#include "engine/core/HashString.h"

// The hash functions are constexpr and live in the header; these checks pin the
// constants the data files rely on.
static_assert(hv::HashString("") == 5381u, "djb2 seed");
static_assert(hv::HashString("Path") == 0x7C8A99D2u, "level element id");
static_assert(hv::HashString("Scene") == 0x0E14F7B3u, "type record id");
