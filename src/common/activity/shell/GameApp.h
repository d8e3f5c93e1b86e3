#ifndef GAME_SHELL_GAMEAPP_H
#define GAME_SHELL_GAMEAPP_H

#include "AppInterface.h"
#include "src/common/activity/shell/GameTitle.h"

namespace game {

// The application object the device's application manager drives. It does no work of
// its own: every call is forwarded to the title in a fixed order.
class GameApp : public CAppInterface {
public:
    explicit GameApp(void* unused);
    ~GameApp() override;

    void Enter() override;
    void Update() override;
    void Exit() override;
    void Suspend() override;
    void Resume() override;

    GameTitle& GetTitle() { return m_title; }

private:
    GameTitle m_title;
};

} // namespace game

#endif
