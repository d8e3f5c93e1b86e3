#pragma once
// The application interface a title module implements, and its entry point.
#include <boost/shared_ptr.hpp>

class CAppInterface {
public:
    CAppInterface() {}
    virtual ~CAppInterface() {}
    virtual void Enter() = 0;
    virtual void Update() = 0;
    virtual void Exit() = 0;
    virtual void Suspend() {}
    virtual void Resume() {}
};

// Called by the title at the start of Enter; nothing to do on this device.
void AllocOverideEnable();

// The module's one exported entry; the manager finds it by this name.
#define APP_CREATE_FUNCTION_NAME "CreateApp"
typedef boost::shared_ptr<CAppInterface> (*tCreateAppFunc)(void*);
extern "C" __attribute__((visibility("default"))) boost::shared_ptr<CAppInterface> CreateApp(void*);
