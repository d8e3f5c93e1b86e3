// The framework's trigger volumes: what levels may set on them and what they tell.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/HashString.h"
#include "engine/physics/CollisionInfo.h"
#include "framework/extras/TriggerVolumes.h"
#include "tests/framework/world/WorldFixture.h"

namespace {

using content::LevelArena;
using content::LevelAttribute;
using content::LevelEntry;
using content::LevelWriter;

// Registers the trigger and widget factories on top of the world fixture's own, so the level's
// trigger and widget entries have factories to go to.
class TriggerScene : public world_test::TestScene {
public:
    void RegisterFactories() override
    {
        world_test::TestScene::RegisterFactories();
        m_AgentFactoryManager.Register(new hvfw::VolumeTriggerFactory());
        m_AgentFactoryManager.Register(new hvfw::WidgetFactory());
    }
};

class TriggerLevelTest : public world_test::LevelFolder {};

TEST_F(TriggerLevelTest, ALevelsTriggerIgnoresItsAttributesAndItsWidgetEntryMakesNothing)
{
    LevelArena global;
    global.entries.push_back(LevelEntry{world_test::kProp, "p", 0, 1, 5, {}});
    // The trigger's entry carries width 32, height 16 and enable 0. The checks below show the
    // trigger keeps its own size of 1 by 1 and stays enabled.
    global.entries.push_back(LevelEntry{hvfw::VolumeTriggerFactory::kElementTypeId, "t", 0, 40, 60,
                                        {LevelAttribute{hv::HashString("width"), 32},
                                         LevelAttribute{hv::HashString("height"), 16},
                                         LevelAttribute{hv::HashString("enable"), 0}}});
    global.entries.push_back(LevelEntry{hvfw::WidgetFactory::kElementTypeId, "w", 0, 80, 60, {}});
    LevelWriter w;
    // An empty first arena, then this one passed true, which is the arena GetGlobalArena returns
    // below.
    w.AddArena(LevelArena{}).AddArena(global, true);
    std::unique_ptr<TriggerScene> scene = std::make_unique<TriggerScene>();
    scene->Enter();
    scene->LoadLevel(WriteLevel(w.Text()));
    ASSERT_TRUE(scene->IsLevelLoaded());
    hvfw::Arena* g = scene->GetGlobalArena();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->GetNumAgents(), 2u) << "the prop and the trigger; the widget entry made nothing";
    // Agents keep entry order: the prop at index 0, the trigger at index 1.
    hvfw::VolumeTrigger* t = dynamic_cast<hvfw::VolumeTrigger*>(g->GetAgents()[1]);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetWidth(), hv::Fixed(1)) << "the volume's own size";
    EXPECT_EQ(t->GetHeight(), hv::Fixed(1));
    EXPECT_EQ(t->GetPoolId(), 0u);
    EXPECT_TRUE(t->IsEnabled());
    EXPECT_TRUE(t->IsInitialised());
    EXPECT_EQ(t->GetScene(), scene.get());
    EXPECT_EQ(t->GetArena(), g);
    EXPECT_EQ(t->GetParent(), g);
    EXPECT_EQ(t->GetPosition().x, hv::Fixed(40));
    EXPECT_EQ(t->GetPosition().y, hv::Fixed(60));
    hvfw::VolumeTrigger::ScriptState const& s = t->GetScriptState();
    // The script state starts cleared except its targets, which hold all ones.
    EXPECT_FALSE(s.m_bFlags[0] || s.m_bFlags[4] || s.m_bFlag);
    EXPECT_EQ(s.m_uTargets[2], 0xFFFFFFFFu);
    EXPECT_EQ(s.m_uCount, 0u);
    EXPECT_EQ(s.m_uWords[3], 0u);
    // HandleAction refuses every key tried here, including the width key that a PathTrigger
    // accepts, and zero.
    for (uint32_t key : {hv::HashString("width"), hv::HashString("index"), hv::HashString("id"), 0u})
        EXPECT_FALSE(t->HandleAction(key, 3));
    // The trigger's type id, its factory's element id and the hash of its name are one value.
    EXPECT_EQ(hvfw::VolumeTriggerFactory::kElementTypeId, t->GetTypeInfo()->m_uId);
    EXPECT_EQ(hvfw::VolumeTriggerFactory::kElementTypeId, hv::HashString("VolumeTrigger"));
    EXPECT_EQ(hvfw::WidgetFactory::kElementTypeId, hv::HashString("Widget"));
}

// Writes down each widget event, and may detach another listener while it is called.
class WidgetEar : public hv::EventListener<hvfw::Widget> {
public:
    void OnEventOccurred(hvfw::Widget* widget, hv::EventData const* data) override
    {
        hvfw::WidgetEventData const* e = static_cast<hvfw::WidgetEventData const*>(data);
        heard.push_back({e->m_uEventId, e->m_uValue, e->m_uState});
        EXPECT_EQ(e->m_pWidget, widget);
        // Removing another listener while an event is delivered does not stop that listener
        // getting the current event, as the widget test below checks.
        if (detach != nullptr) {
            widget->hv::EventSource<hvfw::Widget>::RemoveEventListener(detach);
            detach = nullptr;
        }
    }
    // operator== lets EXPECT_EQ compare whole vectors of heard events.
    struct Heard {
        uint32_t id, value, state;
        bool operator==(Heard const& o) const { return id == o.id && value == o.value && state == o.state; }
    };
    std::vector<Heard> heard;
    WidgetEar* detach = nullptr;
};

class StatefulWidget : public hvfw::Widget {
public:
    explicit StatefulWidget(hv::ContextPool& pool) : hvfw::Widget(pool) {}
    // Sets the state the widget reports in its next event.
    void SetState(uint32_t s) { m_uState = s; }
};

TEST(WidgetTest, EveryContactIsAnEventWithTheStateAtItsTime)
{
    hv::ContextPool pool{};
    StatefulWidget widget(pool);
    hv::CollisionInfo const info{};
    // With no listeners, a contact still records event id 1.
    widget.OnCollision(info);
    EXPECT_EQ(widget.GetEvent().m_uEventId, 1u) << "without listeners only the record changes";

    WidgetEar first, second;
    // First removes second during the first delivered event.
    first.detach = &second;
    widget.hv::EventSource<hvfw::Widget>::AddEventListener(&first);
    widget.hv::EventSource<hvfw::Widget>::AddEventListener(&second);
    widget.SetState(3);
    widget.OnCollision(info);
    widget.SetState(8);
    widget.OnCollision(info);
    // Each event carries value 0 and the state set just before its contact, 3 and then 8.
    std::vector<WidgetEar::Heard> const both = {{1, 0, 3}, {1, 0, 8}};
    EXPECT_EQ(first.heard, both);
    EXPECT_EQ(second.heard, std::vector<WidgetEar::Heard>({{1, 0, 3}}))
        << "detached during the first event, it still hears that one";
    // A widget reports the Volume type rather than a type of its own.
    EXPECT_EQ(widget.GetTypeInfo(), &hvfw::Volume::typeInfo);
}

TEST(PathTriggerTest, PathIdAndTheVolumesOwnKeys)
{
    hv::ContextPool pool{};
    hvfw::PathTrigger t(pool);
    EXPECT_EQ(t.GetPathId(), hvfw::PathTrigger::kNoPath);
    // The path id key is accepted and stored as given.
    EXPECT_TRUE(t.HandleAction(hvfw::PathTrigger::kKeyPathId, 7));
    EXPECT_EQ(t.GetPathId(), 7u);
    // Setting the id does not find a path: GetPath stays null and the type stays 0.
    EXPECT_EQ(t.GetPath(), nullptr);
    EXPECT_EQ(t.GetPathType(), 0u);
    // Unlike VolumeTrigger, a PathTrigger accepts the volume's width and pool keys.
    EXPECT_TRUE(t.HandleAction(hvfw::Volume::kKeyWidth, 24));
    EXPECT_EQ(t.GetWidth(), hv::Fixed(24));
    EXPECT_TRUE(t.HandleAction(hvfw::Volume::kKeyPool, hv::HashString("Platform")));
    EXPECT_EQ(t.GetPoolId(), hv::HashString("Platform"));
    EXPECT_EQ(t.GetTypeInfo()->m_uId, hv::HashString("PathTrigger"));
}

} // namespace
