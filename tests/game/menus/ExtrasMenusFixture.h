#ifndef TESTS_GAME_MENUS_EXTRASMENUSFIXTURE_H
#define TESTS_GAME_MENUS_EXTRASMENUSFIXTURE_H

// The badge menu, the extras menu and the music player on the scene harness: points
// of their placeholder layouts and what the device heard.
#include <set>
#include <string>
#include <vector>

#include "device/DeviceAudio.h"
#include "tests/support/SceneHarness.h"

class ExtrasMenusTest : public SceneHarness {
protected:
    static hv::Vector3 P(int x, int y) { return hv::Vector3(hv::Fixed(x), hv::Fixed(y), hv::Fixed()); }

    // The voice clips started since the last clear, without the scenes' music.
    static std::vector<std::string> Said()
    {
        std::vector<std::string> said;
        for (std::string const& s : Started())
            if (s.compare(0, 4, "KVNA") == 0)
                said.push_back(s);
        return said;
    }

    // Records of one kind for the streams whose base name is name (a stop or an end
    // names only the sound's id).
    static int Count(device::AudioRecord::Kind kind, std::string const& name)
    {
        std::set<uint32_t> ids;
        int n = 0;
        for (device::AudioRecord const& r : device::AudioRecords()) {
            if (r.kind == device::AudioRecord::Kind::Start && r.source.find("/" + name + ".") != std::string::npos)
                ids.insert(r.id);
            n += r.kind == kind && ids.count(r.id) != 0 ? 1 : 0;
        }
        return n;
    }
};

#endif
