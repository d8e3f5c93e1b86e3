/*
 * Implements the registry: each Register call sorts the range and fixes up the step, builds a
 * Setting on the heap and hands it to AddSetting, after which the category map owns it through
 * unique_ptr. Every typed getter and setter goes through Find, a linear walk of all settings in
 * category-name order. Setters pass through Store into Setting::SetValue, which fires the
 * registrant's callback once per real change; Step is the menu's clamped route to the same place.
 * s_pSettings stays null until Create.
 */
#include "engine/core/Settings.h"

#include <cstdio>
#include <cstring>

#include "engine/platform/Debug_pf.h"

namespace hv {

Settings* Settings::s_pSettings = nullptr;

namespace {

// An integer or character shifted into the integer part, low 32 bits kept.
Fixed FromInteger(uint32_t n)
{
    // Bits above 16 are lost: 65537 becomes raw 0x00010000 and reads back as 1. Integers from
    // 32768 to 65535 land in the sign bit, so their raw value is negative; GetU16Value shifts them
    // back unsigned.
    return Fixed::FromRaw(fixed_detail::ToSigned(n << 16));
}

Fixed DefaultStep(Fixed min, Fixed max)
{
    // A tenth of the range: 0..5 gives a step of 0.5.
    return abs(max - min) / Fixed(10);
}

} // namespace

// Stores the fields as given; the Register functions have already sorted the range and fixed the
// step.
Setting::Setting(char const* name, uint32_t type, Fixed value, Fixed min, Fixed max, Fixed step,
                 SettingChangedNotifier* pNotifier)
    : m_pName(name), m_uType(type), m_rValue(value), m_rMin(min), m_rMax(max), m_rStep(step),
      m_pNotifier(pNotifier)
{
}

Setting::~Setting()
{
}

void Setting::PrintValue(char* buffer, unsigned long size) const
{
    if (buffer == nullptr || size == 0)
        return;
    switch (m_uType) {
    case kBool:
        // Only a positive raw value prints TRUE, while GetBoolValue treats any nonzero value as
        // true.
        std::snprintf(buffer, size, "%s", m_rValue.GetRaw() > 0 ? "TRUE" : "FALSE");
        break;
    case kReal:
        std::snprintf(buffer, size, "%f", static_cast<double>(m_rValue.ToFloat()));
        break;
    case kChar:
        // Prints the low byte of the integer part, the same byte GetCharValue returns.
        std::snprintf(buffer, size, "%c", static_cast<int>((static_cast<uint32_t>(m_rValue.GetRaw()) >> 16) & 0xFFu));
        break;
    default:
        // All four integer types print through ToInt.
        std::snprintf(buffer, size, "%d", static_cast<int>(m_rValue.ToInt()));
        break;
    }
}

void Setting::SetValue(Fixed value)
{
    Fixed old = m_rValue;
    m_rValue = value;
    // The callback runs only on a real change, with a notifier and object present, and never from
    // inside its own callback: a SetValue made there stores the value but does not notify again.
    if (old != value && m_pNotifier != nullptr && m_pNotifier->m_pObject != nullptr &&
        !m_pNotifier->m_bInCallback) {
        m_pNotifier->m_bInCallback = true;
        if (m_pNotifier->m_pfnCallback != nullptr)
            m_pNotifier->m_pfnCallback(m_pNotifier->m_pObject, m_pName);
        m_pNotifier->m_bInCallback = false;
    }
}

void Setting::Step(bool up)
{
    // Widened so that a step past the end of the 32-bit range clamps instead of wrapping.
    int64_t v = static_cast<int64_t>(m_rValue.GetRaw()) +
                (up ? 1 : -1) * static_cast<int64_t>(m_rStep.GetRaw());
    // The clamp applies to the widened sum: a value of 9.5 with step 1 and max 10 gives 10.5,
    // which is stored as 10. A value already out of range, set through SetValue, snaps to the
    // nearer bound on the next step. A negative real step makes "up" move down.
    if (v < m_rMin.GetRaw())
        v = m_rMin.GetRaw();
    if (v > m_rMax.GetRaw())
        v = m_rMax.GetRaw();
    SetValue(Fixed::FromRaw(static_cast<int32_t>(v)));
}

Settings::Settings()
{
}

// The category map's unique_ptrs delete every registered Setting here.
Settings::~Settings() = default;

void Settings::Create()
{
    // A second Create keeps the existing registry; Destroy nulls the pointer so a later Create
    // builds a fresh one.
    if (s_pSettings == nullptr)
        s_pSettings = new Settings();
}

void Settings::Destroy()
{
    delete s_pSettings;
    s_pSettings = nullptr;
}

Setting* Settings::RegisterBool(char const* name, bool defaultValue, std::string category,
                                SettingChangedNotifier* pNotifier)
{
    // Held as 0 or 1 with step 1, so Step moves between them and clamps at either end.
    Setting* pSetting = new Setting(name, Setting::kBool, defaultValue ? Fixed(1) : Fixed(0), Fixed(0), Fixed(1),
                                    Fixed(1), pNotifier);
    AddSetting(pSetting, category);
    return pSetting;
}

Setting* Settings::RegisterReal(char const* name, Fixed defaultValue, Fixed min, Fixed max, Fixed step,
                                std::string category, SettingChangedNotifier* pNotifier)
{
    // A reversed range is swapped: min 5 and max 1 become 1..5.
    Fixed lo = min < max ? min : max;
    Fixed hi = min < max ? max : min;
    // A real step keeps its sign; only a zero step is replaced.
    if (step.GetRaw() == 0)
        step = DefaultStep(lo, hi);
    Setting* pSetting = new Setting(name, Setting::kReal, defaultValue, lo, hi, step, pNotifier);
    AddSetting(pSetting, category);
    return pSetting;
}

Setting* Settings::RegisterInteger(char const* name, uint32_t type, Fixed defaultValue, Fixed min, Fixed max,
                                   Fixed step, std::string category, SettingChangedNotifier* pNotifier)
{
    Fixed lo = min < max ? min : max;
    Fixed hi = min < max ? max : min;
    // Integer steps lose their sign, a zero step becomes a tenth of the range, and anything under
    // one is raised to one. For example, range 0..5 with step 0 gives 0.5, then 1.
    step = abs(step);
    if (step.GetRaw() == 0)
        step = DefaultStep(lo, hi);
    if (step < Fixed(1))
        step = Fixed(1);
    Setting* pSetting = new Setting(name, type, defaultValue, lo, hi, step, pNotifier);
    AddSetting(pSetting, category);
    return pSetting;
}

Setting* Settings::RegisterU32(char const* name, uint32_t defaultValue, uint32_t min, uint32_t max, uint32_t step,
                               std::string category, SettingChangedNotifier* pNotifier)
{
    // The unsigned types go through FromInteger, so a U32 keeps only the low 16 bits of each
    // argument.
    return RegisterInteger(name, Setting::kU32, FromInteger(defaultValue), FromInteger(min), FromInteger(max),
                           FromInteger(step), category, pNotifier);
}

Setting* Settings::RegisterS32(char const* name, int32_t defaultValue, int32_t min, int32_t max, int32_t step,
                               std::string category, SettingChangedNotifier* pNotifier)
{
    return RegisterInteger(name, Setting::kS32, Fixed(defaultValue), Fixed(min), Fixed(max), Fixed(step), category,
                           pNotifier);
}

Setting* Settings::RegisterU16(char const* name, uint16_t defaultValue, uint16_t min, uint16_t max, uint16_t step,
                               std::string category, SettingChangedNotifier* pNotifier)
{
    return RegisterInteger(name, Setting::kU16, FromInteger(defaultValue), FromInteger(min), FromInteger(max),
                           FromInteger(step), category, pNotifier);
}

Setting* Settings::RegisterS16(char const* name, int16_t defaultValue, int16_t min, int16_t max, int16_t step,
                               std::string category, SettingChangedNotifier* pNotifier)
{
    return RegisterInteger(name, Setting::kS16, Fixed(defaultValue), Fixed(min), Fixed(max), Fixed(step), category,
                           pNotifier);
}

Setting* Settings::RegisterChar(char const* name, char defaultValue, char min, char max, int16_t /*step*/,
                                std::string category, SettingChangedNotifier* pNotifier)
{
    // Character codes are unsigned bytes, as on the device.
    Fixed def = FromInteger(static_cast<unsigned char>(defaultValue));
    Fixed a = FromInteger(static_cast<unsigned char>(min));
    Fixed b = FromInteger(static_cast<unsigned char>(max));
    // The range is sorted after converting to unsigned bytes, so a min given as a negative char
    // sorts above ASCII.
    Setting* pSetting = new Setting(name, Setting::kChar, def, a < b ? a : b, a < b ? b : a, Fixed(1), pNotifier);
    AddSetting(pSetting, category);
    return pSetting;
}

void Settings::AddSetting(Setting* pSetting, std::string category)
{
    // operator[] creates the category on first use; std::map keeps categories in name byte order.
    m_Categories[category].emplace_back(pSetting);
}

Setting* Settings::Find(char const* name) const
{
    if (name == nullptr)
        return nullptr;
    for (CategoryMap::value_type const& category : m_Categories) {
        for (std::unique_ptr<Setting> const& pSetting : category.second) {
            // Names are compared up to 256 characters. The first match in category order wins, so
            // a duplicate registered later in a later-sorting category is never found.
            if (pSetting != nullptr && pSetting->m_pName != nullptr && std::strncmp(pSetting->m_pName, name, 256) == 0)
                return pSetting.get();
        }
    }
    return nullptr;
}

Setting* Settings::GetSetting(std::string category, unsigned long index) const
{
    CategoryMap::const_iterator it = m_Categories.find(category);
    if (it == m_Categories.end() || index >= it->second.size()) {
        AutomationPrintf("Settings: no setting %lu in category \"%s\"", index, category.c_str());
        return nullptr;
    }
    return it->second[index].get();
}

uint32_t Settings::GetSettingCount(std::string const& category) const
{
    CategoryMap::const_iterator it = m_Categories.find(category);
    // Unlike GetSetting, an unknown category gives 0 with no diagnostic.
    return it == m_Categories.end() ? 0u : static_cast<uint32_t>(it->second.size());
}

bool Settings::GetBoolValue(char const* name) const
{
    Setting const* p = Find(name);
    // Any nonzero raw value reads as true, including fractions and negatives.
    return p != nullptr && p->m_rValue.GetRaw() != 0;
}

Fixed Settings::GetRealValue(char const* name) const
{
    Setting const* p = Find(name);
    return p != nullptr ? p->m_rValue : Fixed(0);
}

uint32_t Settings::GetU32Value(char const* name) const
{
    Setting const* p = Find(name);
    return p != nullptr ? static_cast<uint32_t>(p->m_rValue.ToInt()) : 0u;
}

int32_t Settings::GetS32Value(char const* name) const
{
    Setting const* p = Find(name);
    return p != nullptr ? p->m_rValue.ToInt() : 0;
}

uint16_t Settings::GetU16Value(char const* name) const
{
    Setting const* p = Find(name);
    // Reads the integer part's 16 bits unsigned, so a stored 40000 (negative raw) comes back as
    // 40000.
    return p != nullptr ? static_cast<uint16_t>(static_cast<uint32_t>(p->m_rValue.GetRaw()) >> 16) : uint16_t(0);
}

int16_t Settings::GetS16Value(char const* name) const
{
    Setting const* p = Find(name);
    if (p == nullptr)
        return 0;
    uint16_t bits = static_cast<uint16_t>(static_cast<uint32_t>(p->m_rValue.GetRaw()) >> 16);
    // Sign-extends by hand: bits 0xFFFF give -1 and 0x8000 gives -32768.
    return bits <= 0x7FFF ? static_cast<int16_t>(bits) : static_cast<int16_t>(static_cast<int32_t>(bits) - 0x10000);
}

char Settings::GetCharValue(char const* name) const
{
    Setting const* p = Find(name);
    // The low byte of the integer part, matching how RegisterChar and SetCharValue store codes.
    return p != nullptr ? static_cast<char>((static_cast<uint32_t>(p->m_rValue.GetRaw()) >> 16) & 0xFFu) : '\0';
}

void Settings::Store(char const* name, Fixed value)
{
    // An unregistered name is ignored, and the value goes to SetValue unclamped.
    Setting* p = Find(name);
    if (p != nullptr)
        p->SetValue(value);
}

void Settings::SetBoolValue(char const* name, bool value) { Store(name, value ? Fixed(1) : Fixed(0)); }
void Settings::SetRealValue(char const* name, Fixed value) { Store(name, value); }
void Settings::SetU32Value(char const* name, uint32_t value) { Store(name, FromInteger(value)); }
void Settings::SetS32Value(char const* name, int32_t value) { Store(name, Fixed(value)); }
void Settings::SetU16Value(char const* name, uint16_t value) { Store(name, FromInteger(value)); }
void Settings::SetS16Value(char const* name, int16_t value) { Store(name, Fixed(value)); }
// Converted as an unsigned byte, like RegisterChar, so reads and writes agree for codes above 127.
void Settings::SetCharValue(char const* name, char value) { Store(name, FromInteger(static_cast<unsigned char>(value))); }

} // namespace hv
