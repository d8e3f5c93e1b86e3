// A module that crashes in its third frame: the host must notice and fail.
#include <csignal>

#include <boost/shared_ptr.hpp>

#include "AppInterface.h"

namespace {

class CrashApp : public CAppInterface {
public:
    void Enter() override {}
    void Update() override
    {
        if (++m_frames == 3)
            std::raise(SIGSEGV);
    }
    void Exit() override {}

private:
    int m_frames = 0;
};

} // namespace

extern "C" __attribute__((visibility("default"))) boost::shared_ptr<CAppInterface> CreateApp(void*)
{
    return boost::shared_ptr<CAppInterface>(new CrashApp);
}
