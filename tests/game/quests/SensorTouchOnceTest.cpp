// A character whose hulls overlap under the stylus (a door's volume and its picture) hears
// one touch and one hold a physics step, so a multi-tap counts each tap once.
#include <string>
#include <vector>

#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
#include "engine/physics/CollisionInfo.h"
#include "engine/physics/Particle.h"
#include "engine/physics/RectangleHull.h"
#include "tests/game/quests/QuestFixture.h"

namespace questtest {
namespace {

class SensorTouchOnceTest : public QuestTest {
protected:
    static void PressAndHold()
    {
        hv::Screen::MultiTouchState touch;
        touch.m_bPressed = 1;
        touch.m_bDown = 1;
        touch.m_vCurrent = hv::Vector2(hv::Fixed(100), hv::Fixed(100));
        hv::ScreenManager::Get()->m_TouchStates.assign(1, touch);
    }
};

TEST_F(SensorTouchOnceTest, TwoHullsOfOneCharacterGiveOneTouchAStepAndTwoCharactersOneEach)
{
    UseLogQuest(4);
    EnterQuestZone();
    LogCharacter door(*Scene()->GetContextPool());
    LogCharacter other(*Scene()->GetContextPool());
    hv::Particle particle;
    hv::RectangleHull volume(&particle, hv::Fixed(4), hv::Fixed(4), hv::Fixed(1), hv::Fixed(), nullptr, &door,
                             hv::Fixed());
    hv::RectangleHull picture(&particle, hv::Fixed(4), hv::Fixed(4), hv::Fixed(1), hv::Fixed(), nullptr, &door,
                              hv::Fixed());
    hv::RectangleHull otherHull(&particle, hv::Fixed(4), hv::Fixed(4), hv::Fixed(1), hv::Fixed(), nullptr, &other,
                                hv::Fixed());
    auto meet = [this](hv::RectangleHull& hull) {
        hv::CollisionInfo info;
        info.m_pFirstHull = &hull;
        Scene()->SensorCollisionCallback(info);
    };
    using Lines = std::vector<std::string>;
    Lines const once = {"4:touch", "char:touch", "4:held", "char:held"};

    Log().clear();
    PressAndHold();
    meet(volume);
    meet(picture);
    EXPECT_EQ(Log(), once) << "the second hull of the same character adds nothing";

    // Another character under the stylus in the same step still hears its own touch.
    Log().clear();
    meet(otherHull);
    EXPECT_EQ(Log(), once);

    // The next step delivers again, through either hull.
    hv::ScreenManager::Get()->m_TouchStates.clear();
    Scene()->UpdatePhysics(0);
    Log().clear();
    PressAndHold();
    meet(picture);
    meet(volume);
    EXPECT_EQ(Log(), once);
    hv::ScreenManager::Get()->m_TouchStates.clear();
}

} // namespace
} // namespace questtest
