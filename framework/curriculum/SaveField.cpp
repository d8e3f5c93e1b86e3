/*
 * Moves a field's elements between a record's little-endian bytes and int64_t values, and checks
 * them against the field's rule. Repair reads each element, keeps those Allows accepts and writes
 * Corrected over the rest; RepairAll runs Repair down a table, and Reset writes each element's
 * init value or a fresh seed.
 */
#include "framework/curriculum/SaveField.h"

#include "engine/core/GameHost.h"
#include "engine/platform/Debug_pf.h"

namespace hvfw {

int64_t SaveField::Read(uint8_t const* record, uint32_t index) const
{
    if (index >= m_uCount) {
        hv::AutomationPrintf("SaveGame: read of %s[%u] past its %u elements", m_pName,
                             static_cast<unsigned>(index), static_cast<unsigned>(m_uCount));
        return 0;
    }
    uint8_t const* p = record + ElementOffset(index);
    uint64_t bits = 0;
    // Walks from the highest byte down, so each shift makes room for the next lower byte: bytes 34
    // 12 in a 2-byte field give 0x1234.
    for (uint32_t b = m_uSize; b-- > 0;)
        bits = bits << 8 | p[b];
    if (m_bSigned && m_uSize < 8) {
        // Sign extension for widths under 8 bytes: for a 1-byte 0xFF the sign bit is 0x80, and
        // (0xFF ^ 0x80) - 0x80 wraps to -1, while 0x7F stays 127. An 8-byte value needs no
        // extension.
        uint64_t const sign = uint64_t(1) << (m_uSize * 8 - 1);
        bits = (bits ^ sign) - sign;
    }
    return static_cast<int64_t>(bits);
}

void SaveField::Write(uint8_t* record, uint32_t index, int64_t value) const
{
    if (index >= m_uCount) {
        hv::AutomationPrintf("SaveGame: write of %s[%u] past its %u elements", m_pName,
                             static_cast<unsigned>(index), static_cast<unsigned>(m_uCount));
        return;
    }
    uint8_t* p = record + ElementOffset(index);
    uint64_t bits = static_cast<uint64_t>(value);
    // Bits above the field's width are dropped: 300 in a 1-byte field is stored as 44.
    for (uint32_t b = 0; b < m_uSize; ++b, bits >>= 8)
        p[b] = static_cast<uint8_t>(bits);
}

bool SaveField::Allows(int64_t value) const
{
    switch (m_eRule) {
    case kAny: return true;
    case kFlag: return value == 0 || value == 1;
    case kZero: return value == 0;
    case kRange: return value >= m_iLow && value <= m_iHigh;
    case kMask: return (value & ~m_iLow) == 0;
    case kOneOf: return value == m_iLow || value == m_iHigh;
    }
    return false;
}

int64_t SaveField::Corrected(int64_t value) const
{
    if (Allows(value))
        return value;
    switch (m_eRule) {
    case kFlag: return 1;
    // Clears the bits outside the mask: 0x15 with mask 0x0F becomes 5.
    case kMask: return value & m_iLow;
    case kRange:
    case kOneOf: return m_iFallback;
    case kAny:
    case kZero: break;
    }
    return 0;
}

uint32_t SaveField::Repair(uint8_t* record) const
{
    uint32_t changed = 0;
    uint32_t first = 0;
    int64_t firstWas = 0;
    for (uint32_t i = 0; i < m_uCount; ++i) {
        int64_t const value = Read(record, i);
        if (Allows(value))
            continue;
        // Remembers the first bad element and its old value for the single diagnostic.
        if (changed++ == 0) {
            first = i;
            firstWas = value;
        }
        Write(record, i, Corrected(value));
    }
    // The message reads the element back, so it shows what the bytes hold after any truncation by
    // Write.
    if (changed != 0)
        hv::AutomationPrintf("SaveGame: %u value(s) of %s out of range, first [%u] = %lld; now %lld",
                             static_cast<unsigned>(changed), m_pName, static_cast<unsigned>(first),
                             static_cast<long long>(firstWas), static_cast<long long>(Read(record, first)));
    return changed;
}

uint32_t SaveField::RepairAll(SaveField const* fields, size_t count, uint8_t* record)
{
    uint32_t changed = 0;
    for (size_t i = 0; i < count; ++i)
        changed += fields[i].Repair(record);
    return changed;
}

void SaveField::Reset(uint8_t* record) const
{
    for (uint32_t i = 0; i < m_uCount; ++i)
        Write(record, i, m_bInitSeed ? hv::GameHost::GenerateRandomSeed() : GetInit(i));
}

} // namespace hvfw
