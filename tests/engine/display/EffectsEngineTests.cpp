// The effects engine: draw order by order value, owned effects deleted when they
// finish, managed ones only forgotten.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/Effect.h"
#include "engine/display/EffectsEngine.h"

namespace {

// Writes what happens to it into a shared log; finishes after a number of updates.
class LoggingEffect : public hv::Effect {
public:
    LoggingEffect(std::vector<std::string>& log, std::string name, int32_t order, int updatesToFinish = 1000)
        : hv::Effect(order), m_Log(log), m_sName(std::move(name)), m_iLeft(updatesToFinish)
    {
    }
    ~LoggingEffect() override { m_Log.push_back("delete " + m_sName); }
    void Update(uint32_t) override
    {
        --m_iLeft;
        m_Log.push_back("update " + m_sName);
    }
    bool IsFinished() const override { return m_iLeft <= 0; }
    void Draw(hv::Fixed depth) override { m_Log.push_back("draw " + m_sName + (depth == hv::Fixed(0) ? "" : "!")); }

private:
    std::vector<std::string>& m_Log;
    std::string m_sName;
    int m_iLeft;
};

using Log = std::vector<std::string>;

TEST(EffectsEngineTest, DrawsBySmallestOrderFirstEqualOnesAsAdded)
{
    Log log;
    hv::EffectsEngine engine;
    engine.AddEffect(new LoggingEffect(log, "5a", 5));
    engine.AddEffect(new LoggingEffect(log, "1", 1));
    engine.AddEffect(new LoggingEffect(log, "5b", 5));
    LoggingEffect managed(log, "m0", 0);
    engine.AddEffectManaged(&managed); // managed ones after the owned
    engine.Draw();
    EXPECT_EQ(log, (Log{"draw 1", "draw 5a", "draw 5b", "draw m0"}));
    log.clear();
    engine.DestroyEffects();
    EXPECT_EQ(log, (Log{"delete 1", "delete 5a", "delete 5b"})) << "the managed effect is not the engine's";
    log.clear();
}

TEST(EffectsEngineTest, FinishedEffectsLeaveInTheUpdateThatFinishesThem)
{
    Log log;
    hv::EffectsEngine engine;
    LoggingEffect managed(log, "m", 2, 1);
    engine.AddEffect(new LoggingEffect(log, "short", 1, 1));
    engine.AddEffect(new LoggingEffect(log, "long", 3, 5));
    engine.AddEffectManaged(&managed);
    EXPECT_TRUE(engine.CanRemoveEffectManaged(&managed));
    engine.Update(16);
    EXPECT_EQ(log, (Log{"update short", "delete short", "update long", "update m"}));
    EXPECT_FALSE(engine.CanRemoveEffectManaged(&managed));
    log.clear();
    engine.Draw();
    EXPECT_EQ(log, (Log{"draw long"}));
    // The managed effect is still its owner's to use.
    managed.Draw(hv::Fixed(0));
    engine.DestroyEffects();
}

TEST(EffectsEngineTest, RemovingHandsBackWithoutDeleting)
{
    Log log;
    hv::EffectsEngine engine;
    auto* mine = new LoggingEffect(log, "mine", 1);
    LoggingEffect stranger(log, "stranger", 1);
    engine.AddEffect(mine);
    engine.AddEffect(new LoggingEffect(log, "other", 2));
    engine.RemoveEffect(&stranger); // not listed: the list stays whole
    engine.RemoveEffectManaged(&stranger);
    engine.RemoveEffect(mine);
    EXPECT_TRUE(log.empty());
    engine.Draw();
    EXPECT_EQ(log, (Log{"draw other"}));
    delete mine;
    engine.DestroyEffects();
}

TEST(EffectsEngineTest, AnEffectAddedTwiceIsKeptOnce)
{
    Log log;
    {
        hv::EffectsEngine engine;
        auto* e = new LoggingEffect(log, "e", 1);
        engine.AddEffect(e);
        engine.AddEffect(e);
        engine.AddEffect(nullptr);
        EXPECT_EQ(engine.GetEffectCount(), 1u);
    }
    // Owned effects still listed go with the engine, once.
    EXPECT_EQ(log, (Log{"delete e"}));
}

} // namespace
