// The event module's listener list, shared by every CEventNexo object.
#include "Vesk/CEventNexo.h"

#include "ListenerRegistry.h"

namespace Tarvex {
namespace Vesk {

namespace {

device::ListenerRegistry& TheRegistry()
{
    // Never destroyed: modules may still post while static objects go away.
    static device::ListenerRegistry* s_pRegistry = new device::ListenerRegistry;
    return *s_pRegistry;
}

} // namespace

CEventNexo::CEventNexo()
{
}
CEventNexo::~CEventNexo()
{
}

tEventStatus CEventNexo::RegisterEventListener(IEventListener* listener, tEventRegistrationFlags)
{
    TheRegistry().Add(listener);
    return kEventStatusOK;
}

tEventStatus CEventNexo::UnregisterEventListener(IEventListener* listener)
{
    TheRegistry().Remove(listener);
    return kEventStatusOK;
}

uint32_t CEventNexo::PostEvent(const IEventMessage& message) const
{
    return TheRegistry().Deliver(message);
}

uint32_t CEventNexo::ListenerCount()
{
    return static_cast<uint32_t>(TheRegistry().Count());
}

} // namespace Vesk
} // namespace Tarvex
