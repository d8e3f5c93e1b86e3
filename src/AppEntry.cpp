// The module's only exported symbol: the application manager calls it once
// after loading App.so and drives the returned object.
#include <boost/shared_ptr.hpp>

#include "AppInterface.h"
#include "src/common/activity/shell/GameApp.h"

extern "C" __attribute__((visibility("default"))) boost::shared_ptr<CAppInterface> CreateApp(void* arg)
{
    return boost::shared_ptr<CAppInterface>(new game::GameApp(arg));
}
