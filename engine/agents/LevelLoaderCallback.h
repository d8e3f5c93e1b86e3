#ifndef HV_AGENTS_LEVELLOADERCALLBACK_H
#define HV_AGENTS_LEVELLOADERCALLBACK_H

#include "engine/agents/LevelLoader.h"

namespace hv {

// A plain function of the loader's callback type that calls a member of the
// scene passed as the loader's context, M(loader, element id, stream); the
// member's result, if it has one, is not used.
//   LevelLoader loader(this, &LevelLoaderCallback<MyScene, &MyScene::FunFileLoaderCallback>);
template <class T, auto M>
void LevelLoaderCallback(void* context, LevelLoader* loader, uint32_t elementId, std::istringstream& stream)
{
    (static_cast<T*>(context)->*M)(loader, elementId, stream);
}

} // namespace hv

#endif
