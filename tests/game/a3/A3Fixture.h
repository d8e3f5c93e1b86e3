#ifndef TESTS_GAME_A3_A3FIXTURE_H
#define TESTS_GAME_A3_A3FIXTURE_H

// The path-building scene built on the scene harness, and small layouts of its own: a
// layout is one frame of a test animation whose points and rectangles the test gives,
// swapped in for the background so the layout operations read it.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "src/common/activity/minigames/a3/A3Charm.h"
#include "src/common/activity/minigames/a3/A3Node.h"
#include "src/common/activity/minigames/a3/A3Pit.h"
#include "src/common/activity/minigames/a3/A3Scene.h"
#include "src/common/activity/minigames/a3/A3Triplet.h"
#include "src/common/activity/minigames/a3/A3TripletShadow.h"
#include "tests/game/a3/A3SceneTestAccess.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/content/Image.h"
#include "tests/support/content/LevelWriter.h"
#include "tests/support/content/TileAnimWriter.h"

// A whole-pixel point or rectangle of a test layout.
struct A3Spot {
    int16_t x, y;
};
struct A3Box {
    int16_t left, top, right, bottom;
};

// One frame's named series.
struct A3LayoutFrame {
    std::vector<std::pair<std::string, A3Spot>> points;
    std::vector<std::pair<std::string, A3Box>> rects;
};

inline hv::Vector3 A3At(int x, int y)
{
    return hv::Vector3(hv::Fixed(x), hv::Fixed(y), hv::Fixed(0));
}

class A3SceneTest : public SceneHarness {
protected:
    void SetUp() override
    {
        SceneHarness::SetUp();
        Enter();
        Scenes()->SetGameMode(game::GameSceneManager::eActivityMode);
    }
    void TearDown() override
    {
        m_pScene.reset();
        SceneHarness::TearDown();
    }

    // A scene of its own, not the scene manager's; Update and the operations are called
    // by the test.
    game::A3Scene& Build()
    {
        m_pScene.reset(new game::A3Scene(false));
        return *m_pScene;
    }

    // Writes a one-sequence ("Layout") animation, one frame per entry, into the title.
    static void WriteLayout(std::string const& name, std::vector<A3LayoutFrame> const& frames)
    {
        content::TileAnimDesc d;
        d.format = 40;
        d.tileWidth = 32;
        d.tileHeight = 32;
        d.storage = 2;
        d.textureWidth = 32;
        d.textureHeight = 32;
        content::Image texture(32, 32);
        texture.Fill(content::Colour{80, 80, 80, 255});
        d.texels = content::TileAnimWriter::EncodeTexels(texture, 40);
        uint32_t const layer = content::LevelHash("Main");
        d.layers.push_back({layer, 0});
        content::AnimSequence seq;
        seq.name = content::LevelHash("Layout");
        int16_t const nil = INT16_MIN;
        std::vector<std::string> pointNames, rectNames;
        for (A3LayoutFrame const& f : frames) {
            seq.frames.push_back(content::AnimFrame{{{layer, {{0, 0, 0, 0}}}}, 0, 0, {}, -1});
            for (auto const& p : f.points)
                if (std::find(pointNames.begin(), pointNames.end(), p.first) == pointNames.end())
                    pointNames.push_back(p.first);
            for (auto const& r : f.rects)
                if (std::find(rectNames.begin(), rectNames.end(), r.first) == rectNames.end())
                    rectNames.push_back(r.first);
        }
        for (std::string const& name : pointNames) {
            content::AnimPointSeries series{content::LevelHash(name.c_str()), {}};
            for (A3LayoutFrame const& f : frames) {
                content::AnimPoint e{nil, nil};
                for (auto const& p : f.points)
                    if (p.first == name)
                        e = content::AnimPoint{p.second.x, p.second.y};
                series.points.push_back(e);
            }
            seq.points.push_back(series);
        }
        for (std::string const& name : rectNames) {
            content::AnimRectSeries series{content::LevelHash(name.c_str()), {}};
            for (A3LayoutFrame const& f : frames) {
                content::AnimRect e{nil, nil, nil, nil};
                for (auto const& r : f.rects)
                    if (r.first == name)
                        e = content::AnimRect{r.second.left, r.second.top, r.second.right, r.second.bottom};
                series.rects.push_back(e);
            }
            seq.rects.push_back(series);
        }
        d.sequences.push_back(seq);
        ASSERT_TRUE(content::TileAnimWriter::Write(device::TitleFolder() + "/AnimData", name, d));
    }

    // The scene's background becomes frame `frame` of the named layout, at the origin.
    void UseLayout(std::string const& name, uint32_t frame = 0)
    {
        game::A3Scene& s = *m_pScene;
        s.GetWorldEngine().RemoveAnimation(Inside(s).m_pBackground);
        delete Inside(s).m_pBackground;
        Inside(s).m_pBackground = new hv::TileAnimation(s.GetAnimDataMap().GetAnimData(name));
        s.GetWorldEngine().AddAnimation(Inside(s).m_pBackground);
        Inside(s).m_pBackground->SetPosition(hv::Vector3(hv::Fixed(0), hv::Fixed(0), hv::Fixed(110)));
        Inside(s).m_pBackground->Hold(hv::HashString("Layout"), static_cast<int32_t>(frame), false, false);
        Inside(s).m_layoutFrame = frame;
    }

    // The path's points: node i at spots[i].
    static A3LayoutFrame PathFrame(std::vector<A3Spot> const& spots)
    {
        A3LayoutFrame f;
        for (size_t i = 0; i < spots.size(); ++i)
            f.points.push_back({"Path" + std::to_string(i), spots[i]});
        return f;
    }
    // Fifteen nodes in a row, 20 pixels apart, from (20, 100).
    static std::vector<A3Spot> StraightPath()
    {
        std::vector<A3Spot> spots;
        for (int i = 0; i < 15; ++i)
            spots.push_back(A3Spot{int16_t(20 + 20 * i), 100});
        return spots;
    }

    // The index of node, -1 for null or a node not on the path.
    int IndexOf(game::A3Node const* node) const
    {
        for (int i = 0; i < 15; ++i)
            if (node == &Inside(*m_pScene).m_path[i])
                return i;
        return -1;
    }

    // Places the nodes and links them as SetupPath does, without a background.
    void LayPath(std::vector<hv::Vector3> const& positions)
    {
        game::A3Scene& s = *m_pScene;
        for (int i = 0; i < 15; ++i) {
            Inside(s).m_path[i].m_Position = positions[static_cast<size_t>(i)];
            Inside(s).m_path[i].m_pNext = i < 14 ? &Inside(s).m_path[i + 1] : nullptr;
            Inside(s).m_path[i].m_pPrevious = i > 0 ? &Inside(s).m_path[i - 1] : nullptr;
        }
    }

    // A level's start as the rounds make it: the lead 30 pixels before the first node,
    // walking to the next, and the followers started where it stands.
    void StartLevel()
    {
        game::A3Scene& s = *m_pScene;
        game::A3Triplet& lead = *Inside(s).m_pTriplet;
        lead.EmptyWaypoints();
        hv::Vector3 const first = s.GetFirstNode()->m_Position;
        lead.SetPosition(hv::Vector3(first.x - hv::Fixed(30), first.y, lead.m_Position.z));
        lead.m_pCurrentNode = s.GetFirstNode();
        lead.NextNode();
        for (game::A3TripletShadow* shadow : Inside(s).m_pShadows)
            shadow->Restart(lead.m_Position.xy());
    }

    // What a touch can hit is known once the frame has been drawn (loaded).
    static void Drawn(hv::TileAnimation* animation) { animation->Draw(); }

    std::unique_ptr<game::A3Scene> m_pScene;
};

#endif
