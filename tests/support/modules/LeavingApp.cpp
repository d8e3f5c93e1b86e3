// A module that asks to leave in its fifth frame and reports how the host
// drove it, so the host's Exit rule can be checked from outside.
#include <cstdio>

#include <boost/shared_ptr.hpp>

#include "AppInterface.h"
#include "CAppManager.h"

namespace {

class LeavingApp : public CAppInterface {
public:
    void Enter() override { std::printf("module: enter\n"); }
    void Update() override
    {
        m_bInUpdate = true;
        if (++m_updates == 5)
            CAppManager::Instance()->PopApp();
        m_bInUpdate = false;
    }
    void Exit() override
    {
        std::printf("module: exit after %d updates%s\n", m_updates, m_bInUpdate ? " INSIDE UPDATE" : "");
        std::fflush(stdout);
    }

private:
    int m_updates = 0;
    bool m_bInUpdate = false;
};

} // namespace

extern "C" __attribute__((visibility("default"))) boost::shared_ptr<CAppInterface> CreateApp(void*)
{
    return boost::shared_ptr<CAppInterface>(new LeavingApp);
}
