#ifndef GAME_A3_A3ANIMUTIL_H
#define GAME_A3_A3ANIMUTIL_H

#include <cstdint>
#include <string>

namespace hv {
class TileAnimation;
struct ContextPool;
} // namespace hv

namespace game {

// An animation on the named data of the pool's world engine, added to that engine.
// The pool must be the scene's filled pool.
hv::TileAnimation* NewA3WorldAnimation(hv::ContextPool& pool, char const* name);
// Takes it out of the pool's world engine and deletes it; null does nothing.
void DeleteA3WorldAnimation(hv::ContextPool& pool, hv::TileAnimation*& animation);
// name + the number in decimal, as the art names its series ("Path" + 3 = "Path3").
std::string A3Numbered(char const* name, uint32_t n);
// Whether the animation is held (stopped on a frame).
bool A3IsHeld(hv::TileAnimation const& animation);

} // namespace game

#endif
