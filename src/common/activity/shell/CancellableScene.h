#ifndef GAME_SHELL_CANCELLABLESCENE_H
#define GAME_SHELL_CANCELLABLESCENE_H

namespace game {

// A scene whose own ending must not report completion once the child has chosen to
// leave it: the exit prompt cancels it before ending it.
class CancellableScene {
public:
    // Drops the rest of the scene's script: it no longer ends by itself.
    virtual void Cancel() = 0;

protected:
    ~CancellableScene() = default;
};

} // namespace game

#endif
