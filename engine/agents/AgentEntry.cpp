#include "engine/agents/AgentEntry.h"

#include "engine/agents/ContextPoolOwner.h"
#include "engine/core/StreamName.h"

#include <string>

namespace hv {

namespace {

// Whole world units to 16.16; wraps like the device's shift.
Fixed FromWholeUnits(int32_t n)
{
    return Fixed::FromRaw(static_cast<int32_t>(static_cast<uint32_t>(n) << 16));
}

} // namespace

AgentEntry::AgentEntry()
    : m_uElementType(0),
      m_uStyle(0),
      m_uAttributeCount(0),
      m_vPosition(),
      m_pScene(nullptr),
      m_pContainer(nullptr)
{
}

bool AgentEntry::Read(std::istream& in, std::vector<KeyValuePair>& pairs)
{
    uint32_t elementType = 0;
    std::string skipped;
    uint32_t style = 0;
    uint32_t count = 0;
    int32_t x = 0;
    int32_t y = 0;
    if (!(in >> elementType >> skipped >> style >> count >> x >> y)) {
        StreamName::Diagnostic(in, "Level entry: truncated or malformed header");
        return false;
    }

    // The count is not trusted for a reservation: a damaged file could name
    // billions of pairs. Each pair is read as it comes.
    size_t const first = pairs.size();
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t key = 0;
        int32_t value = 0;
        if (!(in >> key >> value)) {
            StreamName::Diagnostic(in, "Level entry 0x%08x: %u of %u attributes readable", elementType, i, count);
            pairs.resize(first);
            return false;
        }
        KeyValuePair pair = { key, static_cast<uint32_t>(value) };
        pairs.push_back(pair);
    }

    m_uElementType = elementType;
    m_uStyle = style;
    m_uAttributeCount = count;
    m_vPosition = Vector3(FromWholeUnits(x), FromWholeUnits(y), Fixed());
    return true;
}

ContextPool* AgentEntry::GetContextPool() const
{
    return m_pScene != nullptr ? m_pScene->GetContextPool() : nullptr;
}

} // namespace hv
