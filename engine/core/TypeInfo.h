#ifndef HV_CORE_TYPEINFO_H
#define HV_CORE_TYPEINFO_H

// The engine's own run-time typing. Every participating class derives from
// hv::RTTIBase, owns a static record `typeInfo` {id = HashString(name), parent
// record, name} and overrides GetTypeInfo. A type test walks the parent chain
// comparing ids (not addresses).
//
//   // Header, inside the class:
//   class Entity : public Agent {
//       HV_DECLARE_RTTI    // leaves the class in a public: section
//       ...
//   };
//   // Source file:
//   HV_DEFINE_RTTI(hv::Entity, "Entity", hv::Agent)
//
//   hv::Character* c = hv::dynamic_downcast<hv::Character>(pAgent);

#include <cstdint>

#include "engine/core/HashString.h"

namespace hv {

struct TypeInfo
{
    uint32_t m_uId;             // HashString(m_pName); 0 for the root
    TypeInfo const* m_pParent;  // null only for the root
    char const* m_pName;        // not copied

    constexpr TypeInfo(char const* name, TypeInfo const* parent)
        : m_uId(HashString(name)), m_pParent(parent), m_pName(name)
    {
    }
    constexpr TypeInfo(uint32_t id, TypeInfo const* parent, char const* name)
        : m_uId(id), m_pParent(parent), m_pName(name)
    {
    }

    // True when this record or one of its ancestors has the id.
    bool IsKindOf(uint32_t id) const
    {
        for (TypeInfo const* r = this; r != nullptr; r = r->m_pParent) {
            if (r->m_uId == id)
                return true;
        }
        return false;
    }
    bool IsKindOf(TypeInfo const& t) const { return IsKindOf(t.m_uId); }
};

class RTTIBase
{
public:
    static const TypeInfo typeInfo;  // "RTTIBase", id 0, no parent

    virtual TypeInfo const* GetTypeInfo() const { return &typeInfo; }

    bool IsA(TypeInfo const& t) const { return GetTypeInfo()->IsKindOf(t.m_uId); }
    template <class T>
    bool IsA() const
    {
        return IsA(T::typeInfo);
    }

protected:
    // No virtual destructor here (the classes below declare their own); protected
    // so that nothing can be deleted through a bare RTTIBase pointer.
    ~RTTIBase() = default;
};

// p as a T when p's record chain contains T's id, else null; null gives null.
template <class T>
inline T* dynamic_downcast(RTTIBase* p)
{
    return (p != nullptr && p->GetTypeInfo()->IsKindOf(T::typeInfo.m_uId)) ? static_cast<T*>(p) : nullptr;
}

template <class T>
inline T const* dynamic_downcast(RTTIBase const* p)
{
    return (p != nullptr && p->GetTypeInfo()->IsKindOf(T::typeInfo.m_uId)) ? static_cast<T const*>(p) : nullptr;
}

} // namespace hv

#define HV_DECLARE_RTTI                                                         \
public:                                                                         \
    static const ::hv::TypeInfo typeInfo;                                       \
    ::hv::TypeInfo const* GetTypeInfo() const override { return &typeInfo; }

#define HV_DEFINE_RTTI(Class, Name, ParentClass) \
    const ::hv::TypeInfo Class::typeInfo(Name, &ParentClass::typeInfo);

#endif
