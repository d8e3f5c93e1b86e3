#ifndef TESTS_GAME_MENUS_MENUTITLEFIXTURE_H
#define TESTS_GAME_MENUS_MENUTITLEFIXTURE_H

// The real title on the placeholder title's content, driven frame by frame under the
// manual clock: menus are reached as the scene manager builds them, and input goes
// through the device like a child's.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Vector3.h"
#include "src/common/activity/shell/save/GameSaveData.h"
#include "src/common/activity/shell/GameSceneManager.h"
#include "src/common/activity/shell/GameTitle.h"
#include "tests/support/DeviceFixture.h"

class MenuTitleTest : public DeviceTest {
protected:
    static const uint32_t kFrameMs = 33;
    // Controller bits.
    static const uint32_t kUp = 0x1, kDown = 0x2, kRight = 0x4, kLeft = 0x8, kA = 0x10, kB = 0x20;
    static const uint32_t kLeftShoulder = 0x40, kRightShoulder = 0x80, kHome = 0x100, kHint = 0x200;

    // The placeholder title is made once for all the tests; the title only reads it.
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Starts the title (after the save is prepared by prepare, when given).
    void Enter(device::Model model = device::Model::Tablet);
    // Makes id the current scene at once, as the title makes its first scene; the
    // device's audio and debug records start afresh with it.
    void JumpTo(uint32_t id);
    void Frame(uint32_t buttons = 0, uint32_t ms = kFrameMs);
    void Frames(int n);
    // Frames until no scene change runs.
    void Settle();
    // A tap at a point of the 480 x 272 layout, in the model's device pixels.
    void Tap(hv::Vector3 const& layoutPoint);
    void Press(uint32_t buttons);

    static game::GameSceneManager* Scenes();
    static game::GameSaveData& Save();
    // Base names of the streams started since the last clear, in order.
    static std::vector<std::string> Started();
    // The debug lines holding part.
    static size_t Diagnostics(std::string const& part);

    game::GameTitle m_title;
    bool m_bEntered = false;
    static std::string s_sTitle;
};

#endif
