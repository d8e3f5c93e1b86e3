#ifndef HVFW_CURRICULUM_SAVEFIELD_H
#define HVFW_CURRICULUM_SAVEFIELD_H

#include <cstddef>
#include <cstdint>

namespace hvfw {

// One field of a save record: where it lies in the record's little-endian byte image,
// how many elements it has, what a value read back from a file may hold and what a
// reset gives it. Records describe themselves with tables of these, so every offset
// is written once and readers, writers, resets and checks all follow the same table.
//
//   static constexpr SaveField kZone = SaveField::Of<uint32_t>("Zone", 676).Range(0, 4, 0);
//   record.Set(kZone, 2);
class SaveField {
public:
    // What a value read from a file must be; anything else is put right on load.
    enum Rule : uint8_t {
        kAny,    // every value means something: counters, seeds, positions, bit sets
        kFlag,   // 0 or 1; any other value counts as set
        kZero,   // reserved: always 0
        kRange,  // m_iLow..m_iHigh, else m_iFallback
        kMask,   // only the bits of m_iLow may be set; others are cleared
        kOneOf,  // m_iLow or m_iHigh, else m_iFallback
    };

    // A field of count elements of type T (1, 2, 4 or 8 bytes; signed types read back
    // sign-extended), stride bytes apart (0: packed).
    template <typename T>
    static constexpr SaveField Of(char const* name, uint16_t offset, uint16_t count = 1, uint16_t stride = 0)
    {
        static_assert(sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8,
                      "save fields are 1, 2, 4 or 8 bytes wide");
        SaveField f;
        f.m_pName = name;
        f.m_uOffset = offset;
        f.m_uSize = static_cast<uint8_t>(sizeof(T));
        f.m_bSigned = static_cast<T>(-1) < static_cast<T>(0);
        f.m_uCount = count;
        f.m_uStride = stride == 0 ? static_cast<uint16_t>(sizeof(T)) : stride;
        return f;
    }

    constexpr SaveField Flag() const { return WithRule(kFlag, 0, 1, 0); }
    constexpr SaveField Zero() const { return WithRule(kZero, 0, 0, 0); }
    constexpr SaveField Range(int64_t low, int64_t high, int64_t fallback) const
    {
        return WithRule(kRange, low, high, fallback);
    }
    constexpr SaveField Mask(int64_t allowed) const { return WithRule(kMask, allowed, 0, 0); }
    // The first value is also the fallback.
    constexpr SaveField OneOf(int64_t first, int64_t second) const { return WithRule(kOneOf, first, second, first); }

    // What a reset writes: every element value, or the first element first and the
    // others rest.
    constexpr SaveField Init(int64_t value) const { return Init(value, value); }
    constexpr SaveField Init(int64_t first, int64_t rest) const
    {
        SaveField f = *this;
        f.m_iInitFirst = first;
        f.m_iInitRest = rest;
        return f;
    }
    // A reset draws a new random seed for each element, in element order.
    constexpr SaveField InitSeed() const
    {
        SaveField f = *this;
        f.m_bInitSeed = true;
        return f;
    }
    // A partial reset leaves the field as it is.
    constexpr SaveField KeptByPartialReset() const
    {
        SaveField f = *this;
        f.m_bKeptByPartialReset = true;
        return f;
    }

    constexpr char const* GetName() const { return m_pName; }
    constexpr uint32_t GetOffset() const { return m_uOffset; }
    constexpr uint32_t GetSize() const { return m_uSize; }
    constexpr uint32_t GetCount() const { return m_uCount; }
    constexpr uint32_t GetStride() const { return m_uStride; }
    constexpr bool IsSigned() const { return m_bSigned; }
    constexpr Rule GetRule() const { return m_eRule; }
    constexpr int64_t GetLow() const { return m_iLow; }
    constexpr int64_t GetHigh() const { return m_iHigh; }
    constexpr int64_t GetFallback() const { return m_iFallback; }
    constexpr int64_t GetInit(uint32_t index) const { return index == 0 ? m_iInitFirst : m_iInitRest; }
    constexpr bool IsInitSeed() const { return m_bInitSeed; }
    constexpr bool IsKeptByPartialReset() const { return m_bKeptByPartialReset; }
    // Byte offset of element index.
    constexpr uint32_t ElementOffset(uint32_t index) const { return m_uOffset + index * m_uStride; }
    // One past the field's last byte.
    constexpr uint32_t End() const { return ElementOffset(m_uCount - 1) + m_uSize; }

    // Element index of the record, sign-extended for signed fields. An index past the
    // field reads as 0, with a diagnostic.
    int64_t Read(uint8_t const* record, uint32_t index = 0) const;
    // Stores the low bytes of value in element index. An index past the field changes
    // nothing, with a diagnostic.
    void Write(uint8_t* record, uint32_t index, int64_t value) const;
    // Whether a value satisfies the rule, and the value it is put right to.
    bool Allows(int64_t value) const;
    int64_t Corrected(int64_t value) const;
    // Puts every element within the rule; returns how many were changed. One diagnostic
    // per field that needed it, naming the first bad element.
    uint32_t Repair(uint8_t* record) const;
    // Writes the reset value of every element (a new seed each for seed fields).
    void Reset(uint8_t* record) const;
    // Repair over a table; returns the values changed.
    static uint32_t RepairAll(SaveField const* fields, size_t count, uint8_t* record);

    // A table is sound when its fields start in offset order, no two share a byte, each
    // element sits on a multiple of its size and everything ends within the record.
    static constexpr uint32_t kMaxRecordSize = 4096;
    static constexpr bool IsSoundLayout(SaveField const* fields, size_t count, uint32_t begin, uint32_t recordSize)
    {
        if (recordSize > kMaxRecordSize)
            return false;
        bool used[kMaxRecordSize] = {};
        uint32_t previous = begin;
        for (size_t i = 0; i < count; ++i) {
            SaveField const& f = fields[i];
            if (f.m_uCount == 0 || f.m_uStride < f.m_uSize || f.m_uStride % f.m_uSize != 0)
                return false;
            if (f.m_uOffset < previous || f.m_uOffset % f.m_uSize != 0 || f.End() > recordSize)
                return false;
            previous = f.m_uOffset;
            for (uint32_t e = 0; e < f.m_uCount; ++e) {
                for (uint32_t b = 0; b < f.m_uSize; ++b) {
                    uint32_t at = f.ElementOffset(e) + b;
                    if (used[at])
                        return false;
                    used[at] = true;
                }
            }
        }
        return true;
    }

private:
    constexpr SaveField WithRule(Rule rule, int64_t low, int64_t high, int64_t fallback) const
    {
        SaveField f = *this;
        f.m_eRule = rule;
        f.m_iLow = low;
        f.m_iHigh = high;
        f.m_iFallback = fallback;
        return f;
    }

    char const* m_pName = "";
    uint16_t m_uOffset = 0;
    uint8_t m_uSize = 1;
    bool m_bSigned = false;
    uint16_t m_uCount = 1;
    uint16_t m_uStride = 1;
    Rule m_eRule = kAny;
    bool m_bInitSeed = false;
    bool m_bKeptByPartialReset = false;
    int64_t m_iLow = 0;
    int64_t m_iHigh = 0;
    int64_t m_iFallback = 0;
    int64_t m_iInitFirst = 0;
    int64_t m_iInitRest = 0;
};

} // namespace hvfw

#endif
