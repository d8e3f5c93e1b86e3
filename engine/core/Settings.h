#ifndef HV_CORE_SETTINGS_H
#define HV_CORE_SETTINGS_H

// The developer settings registry: named flags and numbers with a default, a
// range and a step, grouped in categories. Every value is held as a 16.16
// number, so integer settings keep only the low 16 bits of their integer.
// Categories are listed in byte order of their names; registrants start the
// names with a sort key ("1.Global", "2.Debug", ...).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FixedPoint.h"

namespace hv {

// Change callback record, owned and kept alive by the registrant.
struct SettingChangedNotifier
{
    void* m_pObject;
    void (*m_pfnCallback)(void* object, char const* settingName);
    bool m_bInCallback;  // re-entry guard: a callback that changes the setting again does not recurse
};

class Setting
{
public:
    enum Type : uint32_t
    {
        kBool = 0,
        kReal = 1,
        kU32 = 2,
        kS32 = 3,
        kU16 = 4,
        kS16 = 5,
        kChar = 6,
    };

    Setting(char const* name, uint32_t type, Fixed value, Fixed min, Fixed max, Fixed step,
            SettingChangedNotifier* pNotifier);
    virtual ~Setting();

    // Formats the value for the settings menu ("TRUE"/"FALSE", "%f", "%d", "%c").
    void PrintValue(char* buffer, unsigned long size) const;

    // Stores a new value (unclamped) and notifies when the raw value changed.
    void SetValue(Fixed value);
    // One menu step up (or down), clamped to min and max, then as SetValue.
    void Step(bool up);

    char const* m_pName;  // not copied: registrants pass literals
    uint32_t m_uType;
    Fixed m_rValue;
    Fixed m_rMin;
    Fixed m_rMax;
    Fixed m_rStep;
    SettingChangedNotifier* m_pNotifier;  // may be null; not owned
};

class Settings
{
public:
    typedef std::vector<std::unique_ptr<Setting>> SettingList;
    typedef std::map<std::string, SettingList> CategoryMap;

    static Settings* s_pSettings;

    static void Create();
    static void Destroy();

    virtual ~Settings();

    Setting* RegisterBool(char const* name, bool defaultValue, std::string category,
                          SettingChangedNotifier* pNotifier = nullptr);
    Setting* RegisterReal(char const* name, Fixed defaultValue, Fixed min, Fixed max, Fixed step,
                          std::string category, SettingChangedNotifier* pNotifier = nullptr);
    Setting* RegisterU32(char const* name, uint32_t defaultValue, uint32_t min, uint32_t max, uint32_t step,
                         std::string category, SettingChangedNotifier* pNotifier = nullptr);
    Setting* RegisterS32(char const* name, int32_t defaultValue, int32_t min, int32_t max, int32_t step,
                         std::string category, SettingChangedNotifier* pNotifier = nullptr);
    Setting* RegisterU16(char const* name, uint16_t defaultValue, uint16_t min, uint16_t max, uint16_t step,
                         std::string category, SettingChangedNotifier* pNotifier = nullptr);
    Setting* RegisterS16(char const* name, int16_t defaultValue, int16_t min, int16_t max, int16_t step,
                         std::string category, SettingChangedNotifier* pNotifier = nullptr);
    // The step argument is ignored: a char setting always steps by one.
    Setting* RegisterChar(char const* name, char defaultValue, char min, char max, int16_t step,
                          std::string category, SettingChangedNotifier* pNotifier = nullptr);

    // Appends to the category (created on first use) and takes ownership. A repeated
    // name is not rejected: lookups find the first in category order.
    void AddSetting(Setting* pSetting, std::string category);

    Setting* Find(char const* name) const;
    // The index-th setting of a category; null (with a diagnostic) for an unknown
    // category or an index past the end.
    Setting* GetSetting(std::string category, unsigned long index) const;

    // For the settings menu.
    uint32_t GetCategoryCount() const { return static_cast<uint32_t>(m_Categories.size()); }
    CategoryMap const& GetCategories() const { return m_Categories; }
    uint32_t GetSettingCount(std::string const& category) const;

    // Unregistered names read as 0 (false).
    bool GetBoolValue(char const* name) const;
    Fixed GetRealValue(char const* name) const;
    uint32_t GetU32Value(char const* name) const;
    int32_t GetS32Value(char const* name) const;
    uint16_t GetU16Value(char const* name) const;
    int16_t GetS16Value(char const* name) const;
    char GetCharValue(char const* name) const;

    // Unregistered names are ignored. Values are not clamped.
    void SetBoolValue(char const* name, bool value);
    void SetRealValue(char const* name, Fixed value);
    void SetU32Value(char const* name, uint32_t value);
    void SetS32Value(char const* name, int32_t value);
    void SetU16Value(char const* name, uint16_t value);
    void SetS16Value(char const* name, int16_t value);
    void SetCharValue(char const* name, char value);

private:
    Settings();
    Settings(Settings const&) = delete;
    Settings& operator=(Settings const&) = delete;

    Setting* RegisterInteger(char const* name, uint32_t type, Fixed defaultValue, Fixed min, Fixed max,
                             Fixed step, std::string category, SettingChangedNotifier* pNotifier);
    void Store(char const* name, Fixed value);

    CategoryMap m_Categories;
};

} // namespace hv

#endif
