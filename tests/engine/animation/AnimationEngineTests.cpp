// The animation engine: insertion and depth order, the draw walk (visibility, culling,
// GL state), the drawable under a point, removals and deletions during and outside the
// update pass; and real tile animations drawn in depth order, batched and culled.
#include <GLES/gl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/AnimationEngine.h"
#include "engine/animation/TileAnimation.h"
#include "tests/engine/animation/AnimTestSupport.h"

namespace {

using hv::AnimationEngine;
using hv::Fixed;
using hv::TileAnimation;
using hv::Vector3;

typedef std::vector<std::string> Log;

// A drawable that writes what the engine asks of it into a shared log: U update,
// B buffered draw, X unload; and the GL switches it found on while drawn.
class Probe : public hv::Animation {
public:
    Probe(std::string name, double depth, Log& log) : m_sName(std::move(name)), m_Log(log)
    {
        m_Position.z = Fixed(depth);
    }

    void Update(uint32_t) override
    {
        m_Log.push_back("U" + m_sName);
        if (m_onUpdate)
            m_onUpdate();
    }
    void Draw() override { m_Log.push_back("D" + m_sName); }
    void DrawBuffered(hv::RenderBuffer2D&) override
    {
        m_Log.push_back("B" + m_sName);
        m_bDepthTest = glIsEnabled(GL_DEPTH_TEST);
        m_bAlphaTest = glIsEnabled(GL_ALPHA_TEST);
        if (m_onDraw)
            m_onDraw();
    }
    void UnloadOffscreenResources() override { m_Log.push_back("X" + m_sName); }
    bool IsOnScreen(hv::Rectangle const& r) const override
    {
        m_LastScreen = r;
        return m_bOnScreen;
    }
    bool HitTest(hv::Vector2 const&) const override { return m_bHit; }
    bool HitTestBounds(hv::Vector2 const&) const override { return m_bBoundsHit; }

    std::string m_sName;
    Log& m_Log;
    std::function<void()> m_onUpdate;
    std::function<void()> m_onDraw;
    bool m_bOnScreen = true;
    bool m_bHit = true;
    bool m_bBoundsHit = false;
    bool m_bDepthTest = false;
    bool m_bAlphaTest = false;
    mutable hv::Rectangle m_LastScreen;
};

std::string Names(AnimationEngine const& engine)
{
    std::string out;
    for (hv::Animation* a : engine.GetAnimations())
        out += static_cast<Probe*>(a)->m_sName;
    return out;
}

// The log's entries of one kind, as names in order.
std::string Calls(Log const& log, char kind)
{
    std::string out;
    for (std::string const& e : log)
        if (e[0] == kind)
            out += e.substr(1);
    return out;
}

class AnimationEngineTest : public AnimTest {};

// Depths added in order A, B, C...: the list after adding, the order an update sorts
// it into, the draw order before and after that update, and the entry found first.
TEST_F(AnimationEngineTest, InsertionAndDepthOrder)
{
    struct Case {
        char const* what;
        std::vector<double> depths;
        char const* added;
        char const* drawnBefore;
        char const* sorted;
        char const* drawnAfter;
        char const* found;
    } const cases[] = {
        {"distinct", {3, 1, 2}, "BCA", "ACB", "BCA", "ACB", "B"},
        // Whole depths go after their equals; the nearer is drawn last.
        {"wholeTie", {4, 4}, "AB", "BA", "AB", "BA", "A"},
        // 4.5 rounds to 4 for insertion: B goes before A, and stays there.
        {"fractionTie", {4.5, 4.5}, "BA", "AB", "BA", "AB", "B"},
        {"fractionBeforeLower", {5.25, 5.5}, "BA", "AB", "AB", "BA", "A"},
        // -0.25 rounds down to -1 and goes before -0.5.
        {"negative", {-0.5, -0.25}, "BA", "AB", "AB", "BA", "A"},
        {"fullRange", {-30000, 30000.5, 0}, "ACB", "BCA", "ACB", "BCA", "A"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Log log;
        std::vector<std::unique_ptr<Probe>> probes;
        AnimationEngine engine;
        for (size_t i = 0; i < c.depths.size(); ++i) {
            probes.emplace_back(new Probe(std::string(1, char('A' + i)), c.depths[i], log));
            engine.AddAnimation(probes.back().get());
        }
        EXPECT_EQ(Names(engine), c.added);
        engine.Draw();
        EXPECT_EQ(Calls(log, 'B'), c.drawnBefore) << "Draw does not sort";
        log.clear();
        engine.Update(16);
        EXPECT_EQ(Names(engine), c.sorted);
        EXPECT_EQ(Calls(log, 'U'), c.sorted);
        log.clear();
        engine.Draw();
        EXPECT_EQ(Calls(log, 'B'), c.drawnAfter);
        hv::Animation* found = engine.FindAnimation(hv::Vector2(), false);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(static_cast<Probe*>(found)->m_sName, c.found);
    }
}

// Moving an entry in depth needs no call on the engine: the next update re-sorts.
TEST_F(AnimationEngineTest, ResortsEveryUpdateAndFind)
{
    Log log;
    Probe a("A", 1, log), b("B", 2, log);
    AnimationEngine engine;
    engine.AddAnimation(&a);
    engine.AddAnimation(&b);
    a.m_Position.z = Fixed(3);
    EXPECT_EQ(static_cast<Probe*>(engine.FindAnimation(hv::Vector2(), false)), &b);
    EXPECT_EQ(Names(engine), "BA");
    b.m_Position.z = Fixed(5);
    engine.Update(0);
    EXPECT_EQ(Names(engine), "AB");
}

TEST_F(AnimationEngineTest, VisibilityAndCulling)
{
    Log log;
    Probe shown("S", 1, log), hidden("H", 2, log), away("O", 3, log);
    hidden.SetVisible(false);
    away.m_bOnScreen = false;
    AnimationEngine engine;
    for (Probe* p : {&shown, &hidden, &away})
        engine.AddAnimation(p);
    engine.m_ScreenRect = hv::Rectangle(Fixed(1), Fixed(2), Fixed(3), Fixed(4));
    for (int frame = 0; frame < 2; ++frame) {
        engine.Update(16);
        engine.Draw();
    }
    // Invisible entries are updated but neither drawn nor unloaded; off-screen ones are
    // unloaded every frame.
    EXPECT_EQ(Calls(log, 'U'), "SHOSHO");
    EXPECT_EQ(Calls(log, 'B'), "SS");
    EXPECT_EQ(Calls(log, 'X'), "OO");
    EXPECT_EQ(shown.m_LastScreen, engine.m_ScreenRect);
    // The default screen rectangle.
    AnimationEngine fresh;
    EXPECT_EQ(fresh.m_ScreenRect, hv::Rectangle(Fixed(-1000), Fixed(-1000), Fixed(32000), Fixed(32000)));
}

TEST_F(AnimationEngineTest, DrawSetsAndResetsTheTests)
{
    struct Case {
        bool depth, alpha;
    } const cases[] = {{true, true}, {false, false}, {true, false}};
    for (Case const& c : cases) {
        Log log;
        Probe p("P", 0, log);
        AnimationEngine engine;
        engine.m_bDepthTest = c.depth;
        engine.m_bAlphaTest = c.alpha;
        engine.AddAnimation(&p);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_ALPHA_TEST);
        engine.Draw();
        EXPECT_EQ(p.m_bDepthTest, c.depth);
        EXPECT_EQ(p.m_bAlphaTest, c.alpha);
        EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
        EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
    }
    // An empty engine draws nothing but still leaves the tests off.
    AnimationEngine empty;
    glEnable(GL_DEPTH_TEST);
    ResetGLCalls();
    empty.Draw();
    EXPECT_TRUE(GLCalls().drawArrays.empty());
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(empty.FindAnimation(hv::Vector2(), true), nullptr);
}

TEST_F(AnimationEngineTest, FindChoosesTheTest)
{
    Log log;
    Probe near("N", 1, log), far("F", 2, log);
    near.m_bHit = false;
    far.m_bBoundsHit = true;
    near.m_bBoundsHit = false;
    far.SetVisible(false);
    AnimationEngine engine;
    engine.AddAnimation(&far);
    engine.AddAnimation(&near);
    EXPECT_EQ(engine.FindAnimation(hv::Vector2(), false), &far) << "visibility is the drawable's business";
    EXPECT_EQ(engine.FindAnimation(hv::Vector2(), true), &far);
    far.m_bHit = false;
    EXPECT_EQ(engine.FindAnimation(hv::Vector2(), false), nullptr);
}

TEST_F(AnimationEngineTest, AddRemoveAndHas)
{
    Log log;
    Probe a("A", 1, log), b("B", 2, log);
    AnimationEngine engine;
    engine.AddAnimation(nullptr);
    engine.AddAnimation(&a);
    engine.AddAnimation(&a);
    engine.AddAnimation(&b);
    EXPECT_EQ(Names(engine), "AAB");
    engine.Update(0);
    EXPECT_EQ(Calls(log, 'U'), "AAB") << "twice in the list, updated twice";
    engine.RemoveAnimation(&a);
    EXPECT_EQ(Names(engine), "AB");
    EXPECT_TRUE(engine.HasAnimation(&a));
    engine.RemoveAnimation(&a);
    engine.RemoveAnimation(&a);
    EXPECT_FALSE(engine.HasAnimation(&a));
    EXPECT_FALSE(engine.HasAnimation(nullptr));
    EXPECT_EQ(Names(engine), "B");
}

// During the update pass a removed entry is skipped at once and leaves the list when
// the pass ends; a deleted one is never touched again.
TEST_F(AnimationEngineTest, RemovalDuringUpdate)
{
    struct Case {
        char const* what;
        char actor;   // whose update acts
        char target;
        bool destroy; // delete the target instead of removing it
        char const* updated;
        char const* after;
    } const cases[] = {
        {"removeLater", 'A', 'C', false, "ABD", "ABD"},
        {"removeSelf", 'B', 'B', false, "ABCD", "ACD"},
        {"removeEarlier", 'C', 'A', false, "ABCD", "BCD"},
        {"deleteLater", 'A', 'C', true, "ABD", "ABD"},
        {"deleteNext", 'B', 'C', true, "ABD", "ABD"},
        {"deleteEarlier", 'D', 'B', true, "ABCD", "ACD"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Log log;
        std::unique_ptr<Probe> probes[4];
        AnimationEngine engine;
        for (int i = 0; i < 4; ++i) {
            probes[i].reset(new Probe(std::string(1, char('A' + i)), i, log));
            engine.AddAnimation(probes[i].get());
        }
        std::unique_ptr<Probe>& target = probes[c.target - 'A'];
        Probe* const raw = target.get();
        bool seenGone = false;
        probes[c.actor - 'A']->m_onUpdate = [&] {
            if (c.destroy)
                target.reset();
            else
                engine.RemoveAnimation(raw);
            seenGone = !engine.HasAnimation(raw);
        };
        engine.Update(16);
        EXPECT_EQ(Calls(log, 'U'), c.updated);
        EXPECT_TRUE(seenGone) << "gone as soon as removed";
        EXPECT_EQ(Names(engine), c.after);
        log.clear();
        engine.Draw();
        std::string const after(c.after);
        EXPECT_EQ(Calls(log, 'B'), std::string(after.rbegin(), after.rend()));
    }
}

// The draw walk (farthest first) never reaches a drawable deleted under it.
TEST_F(AnimationEngineTest, DeletionDuringDraw)
{
    Log log;
    Probe far("F", 3, log);
    std::unique_ptr<Probe> near(new Probe("N", 1, log)), middle(new Probe("M", 2, log));
    AnimationEngine engine;
    for (Probe* p : {&far, near.get(), middle.get()})
        engine.AddAnimation(p);
    far.m_onDraw = [&] {
        near.reset();
        engine.RemoveAnimation(middle.get());
    };
    engine.Draw();
    EXPECT_EQ(Calls(log, 'B'), "F");
    EXPECT_EQ(Names(engine), "F");
}

// An entry added during the pass waits for the next one when it lands before the entry
// being updated, and is updated now when it lands after.
TEST_F(AnimationEngineTest, AdditionDuringUpdate)
{
    Log log;
    Probe a("A", 1, log), b("B", 5, log), early("E", 0, log), late("L", 9, log);
    AnimationEngine engine;
    engine.AddAnimation(&a);
    engine.AddAnimation(&b);
    bool added = false;
    a.m_onUpdate = [&] {
        if (added)
            return;
        added = true;
        engine.AddAnimation(&early);
        engine.AddAnimation(&late);
    };
    engine.Update(0);
    EXPECT_EQ(Calls(log, 'U'), "ABL");
    EXPECT_EQ(Names(engine), "EABL");
    log.clear();
    engine.Update(0);
    EXPECT_EQ(Calls(log, 'U'), "EABL");
}

// Deleting a drawable takes it out of every engine it is in; an engine that goes first
// leaves its drawables alone.
TEST_F(AnimationEngineTest, DeletionOutsideTheUpdate)
{
    Log log;
    std::unique_ptr<Probe> a(new Probe("A", 1, log));
    Probe b("B", 2, log);
    AnimationEngine first, second;
    first.AddAnimation(a.get());
    first.AddAnimation(a.get());
    first.AddAnimation(&b);
    second.AddAnimation(a.get());
    a.reset();
    EXPECT_EQ(Names(first), "B");
    EXPECT_TRUE(second.GetAnimations().empty());
    first.Update(0);
    first.Draw();
    EXPECT_EQ(Calls(log, 'U'), "B");

    std::unique_ptr<Probe> c(new Probe("C", 1, log));
    {
        AnimationEngine shortLived;
        shortLived.AddAnimation(c.get());
        first.AddAnimation(c.get());
    }
    c.reset(); // must not reach the engine that is gone
    EXPECT_EQ(Names(first), "B");
}

// Real tile animations: the nearer is seen where they overlap whatever the order they
// were added in, one texture makes one draw call, and an entry off screen is neither
// drawn nor kept loaded.
class AnimationEngineDrawTest : public AnimTest {
protected:
    void SetUp() override
    {
        AnimTest::SetUp();
        content::AnimSequence seq = animtest::PlainSequence(animtest::kSequence, 1);
        seq.rects.push_back({TileAnimation::DefaultBoundsRect, {{0, 0, 8, 8}}});
        Write("White", animtest::PlainAnim({seq}));
        m_pData.reset(new hv::TileAnimData("White", false, false));
        content::TileAnimDesc quads = animtest::QuadFrames(22, 0, 1);
        quads.sequences[0].rects.push_back({TileAnimation::DefaultBoundsRect, {{0, 0, 16, 16}}});
        Write("PerFrame", quads);
        m_pPerFrame.reset(new hv::TileAnimData("PerFrame", false, false));
    }

    void TearDown() override
    {
        m_pData.reset();
        m_pPerFrame.reset();
        AnimTest::TearDown();
    }

    std::unique_ptr<TileAnimation> Square(double x, double y, double depth, Vector3 colour)
    {
        std::unique_ptr<TileAnimation> a = m_pData->CreateCellAnimation();
        a->SetPosition(Fixed(x), Fixed(y), Fixed(depth));
        a->SetModulationColor(colour);
        return a;
    }

    static void BeginFrame()
    {
        ClearScreen();
        glClearDepthx(0x10000);
        glClear(GL_DEPTH_BUFFER_BIT);
        ResetGLCalls();
    }

    std::unique_ptr<hv::TileAnimData> m_pData;
    std::unique_ptr<hv::TileAnimData> m_pPerFrame;
};

TEST_F(AnimationEngineDrawTest, NearerDrawsOverFartherInOneBatch)
{
    Vector3 const red(Fixed(1), Fixed(0), Fixed(0)), green(Fixed(0), Fixed(1), Fixed(0));
    for (bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst ? "near added first" : "far added first");
        std::unique_ptr<TileAnimation> nearer = Square(10, 10, 2, red);
        std::unique_ptr<TileAnimation> farther = Square(14, 14, 7, green);
        AnimationEngine engine;
        engine.AddAnimation(nearFirst ? nearer.get() : farther.get());
        engine.AddAnimation(nearFirst ? farther.get() : nearer.get());
        BeginFrame();
        engine.Update(0);
        engine.Draw();
        EXPECT_EQ(GLCalls().drawArrays, (std::vector<int>{12}));
        Frame const f = ReadFrame();
        EXPECT_TRUE(f.RectIs(10, 10, 18, 18, kRed));
        EXPECT_TRUE(f.RectIs(18, 14, 22, 22, kGreen));
        EXPECT_TRUE(f.RectIs(14, 18, 18, 22, kGreen));
        EXPECT_EQ(f.Count(kRed) + f.Count(kGreen), 64 + 64 - 16);
    }
}

TEST_F(AnimationEngineDrawTest, OffScreenIsCulledAndUnloaded)
{
    std::unique_ptr<TileAnimation> a = m_pPerFrame->CreateCellAnimation();
    a->SetPosition(Fixed(20), Fixed(20), Fixed(0));
    AnimationEngine engine;
    engine.m_ScreenRect = hv::Rectangle(Fixed(0), Fixed(0), Fixed(100), Fixed(100));
    engine.AddAnimation(a.get());

    BeginFrame();
    engine.Draw();
    EXPECT_EQ(GLCalls().drawArrays.size(), 1u);
    EXPECT_EQ(GLCalls().Uploads(), 1);
    BeginFrame();
    engine.Draw();
    EXPECT_EQ(GLCalls().Uploads(), 0) << "the frame stays loaded while shown";

    // Touching the screen rectangle's edge still counts as on screen.
    a->SetPosition(Fixed(100), Fixed(20));
    BeginFrame();
    engine.Draw();
    EXPECT_EQ(GLCalls().drawArrays.size(), 1u);

    a->SetPosition(Fixed(101), Fixed(20));
    BeginFrame();
    engine.Draw();
    EXPECT_TRUE(GLCalls().drawArrays.empty());
    EXPECT_EQ(ReadFrame().Count(kBlack), ReadFrame().width * ReadFrame().height);

    // Back on screen, the frame is read and uploaded again.
    a->SetPosition(Fixed(20), Fixed(20));
    BeginFrame();
    engine.Draw();
    EXPECT_EQ(GLCalls().Uploads(), 1);
    EXPECT_TRUE(ReadFrame().RectIs(20, 20, 28, 28, animtest::ToRgba(animtest::TileColour(22, 0, 0))));

    // The tile under a point, by tiles or by bounds.
    EXPECT_EQ(engine.FindAnimation(hv::Vector2(Fixed(36), Fixed(36)), false), a.get());
    EXPECT_EQ(engine.FindAnimation(hv::Vector2(Fixed(37), Fixed(36)), true), nullptr);
}

} // namespace
