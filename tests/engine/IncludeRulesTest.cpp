// The shape rules the compiler does not check, read from the includes of the source
// tree: the device has one door, only the platform parts draw, the engine's subsystems
// build only downward, no two folders of a layer include each other, and no source
// file of the framework or the title grows past a size a reader can hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The engine's subsystems, lowest first. engine/platform holds the device parts of
// the classes of all of them, so it is looked through rather than ranked.
const std::vector<std::string> kEngineOrder = {"core", "agents",    "physics", "display", "input",
                                               "animation", "text", "sound",   "scene3d"};

std::string const kRoot = SOURCE_DIR;

struct Include {
    std::string target;
    int line;
};

using IncludeMap = std::map<std::string, std::vector<Include>>;

std::string Relative(fs::path const& p)
{
    return fs::relative(p, kRoot).generic_string();
}

bool IsSource(fs::path const& p)
{
    std::string const ext = p.extension().string();
    return ext == ".h" || ext == ".cpp";
}

// The target of an #include line, or "" for any other line.
std::string IncludeTarget(std::string const& text)
{
    size_t i = text.find_first_not_of(" \t");
    if (i == std::string::npos || text[i] != '#')
        return "";
    i = text.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || text.compare(i, 7, "include") != 0)
        return "";
    i = text.find_first_not_of(" \t", i + 7);
    if (i == std::string::npos || (text[i] != '"' && text[i] != '<'))
        return "";
    size_t const end = text.find(text[i] == '"' ? '"' : '>', i + 1);
    return end == std::string::npos ? "" : text.substr(i + 1, end - i - 1);
}

std::vector<Include> ReadIncludes(fs::path const& file)
{
    std::vector<Include> out;
    std::ifstream in(file);
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        std::string const target = IncludeTarget(text);
        if (!target.empty())
            out.push_back(Include{target, line});
    }
    return out;
}

// Every header and source of the three layers, by path from the repository root.
IncludeMap const& LayerIncludes()
{
    static IncludeMap const map = [] {
        IncludeMap m;
        for (char const* layer : {"engine", "framework", "src"}) {
            fs::path const dir = fs::path(kRoot) / layer;
            if (!fs::is_directory(dir))
                continue;
            for (fs::directory_entry const& e : fs::recursive_directory_iterator(dir))
                if (e.is_regular_file() && IsSource(e.path()))
                    m[Relative(e.path())] = ReadIncludes(e.path());
        }
        return m;
    }();
    return map;
}

// The device's headers as an include names them ("Vesk/CKernelNexo.h", "BaseUtils.h").
std::set<std::string> const& DeviceHeaders()
{
    static std::set<std::string> const headers = [] {
        std::set<std::string> s;
        fs::path const dir = fs::path(kRoot) / "device" / "include";
        for (fs::directory_entry const& e : fs::recursive_directory_iterator(dir))
            if (e.is_regular_file())
                s.insert(fs::relative(e.path(), dir).generic_string());
        return s;
    }();
    return headers;
}

bool StartsWith(std::string const& s, std::string const& head)
{
    return s.compare(0, head.size(), head) == 0;
}

bool EndsWith(std::string const& s, std::string const& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool IsPlatformPart(std::string const& file)
{
    for (char const* folder : {"engine/platform/", "framework/platform/", "src/platform/"}) {
        std::string const head = folder;
        if (StartsWith(file, head) && file.find('/', head.size()) == std::string::npos &&
            (EndsWith(file, "_pf.h") || EndsWith(file, "_pf.cpp")))
            return true;
    }
    return false;
}

bool MayIncludeDevice(std::string const& file)
{
    return IsPlatformPart(file) || file == "src/AppEntry.cpp" ||
           file == "src/common/activity/shell/GameApp.h" || file == "src/common/activity/shell/GameApp.cpp";
}

// Position in the build order: the engine's subsystems, then the framework, then the
// title. -1 for an engine folder missing from kEngineOrder.
int Rank(std::string const& file)
{
    if (StartsWith(file, "framework/"))
        return static_cast<int>(kEngineOrder.size());
    if (StartsWith(file, "src/"))
        return static_cast<int>(kEngineOrder.size()) + 1;
    std::string const folder = file.substr(7, file.find('/', 7) - 7); // after "engine/"
    for (size_t i = 0; i < kEngineOrder.size(); ++i)
        if (kEngineOrder[i] == folder)
            return static_cast<int>(i);
    return -1;
}

std::string Where(std::string const& file, Include const& inc)
{
    return file + ":" + std::to_string(inc.line) + ": " + inc.target;
}

// The device includes of every file that checked selects.
template <class Selector>
std::vector<std::string> DeviceIncludes(Selector checked)
{
    std::vector<std::string> out;
    for (auto const& entry : LayerIncludes()) {
        std::string const& file = entry.first;
        if (!checked(file))
            continue;
        for (Include const& inc : entry.second) {
            if (DeviceHeaders().count(inc.target) != 0)
                out.push_back(Where(file, inc));
        }
    }
    return out;
}

std::string Lines(std::vector<std::string> const& lines)
{
    std::string s;
    for (std::string const& l : lines)
        s += "\n  " + l;
    return s;
}

TEST(IncludeRules, TheTreeIsRead)
{
    // A rule over nothing would pass: the scan must see the door's own device includes.
    EXPECT_GT(LayerIncludes().size(), 100u);
    EXPECT_EQ(DeviceHeaders().count("Vesk/CKernelNexo.h"), 1u);
    bool sawDoor = false;
    for (Include const& inc : LayerIncludes().at("engine/platform/GameHost_pf.cpp"))
        sawDoor = sawDoor || DeviceHeaders().count(inc.target) != 0;
    EXPECT_TRUE(sawDoor);
    // The title's own device parts are read as platform parts too.
    size_t titleParts = 0;
    for (auto const& entry : LayerIncludes())
        titleParts += StartsWith(entry.first, "src/platform/") && IsPlatformPart(entry.first) ? 1 : 0;
    EXPECT_GT(titleParts, 0u);
}

TEST(IncludeRules, OnlyThePlatformPartsAndTheModuleEntryIncludeDeviceHeaders)
{
    std::vector<std::string> const bad = DeviceIncludes([](std::string const& file) { return !MayIncludeDevice(file); });
    EXPECT_TRUE(bad.empty()) << "device headers outside the platform parts:" << Lines(bad);
}

TEST(IncludeRules, PlatformHeadersOnlyForwardDeclareDeviceTypes)
{
    // A class's header includes its device part's header, so a device header there
    // would reach every user of the class.
    std::vector<std::string> const bad =
        DeviceIncludes([](std::string const& file) { return IsPlatformPart(file) && EndsWith(file, ".h"); });
    EXPECT_TRUE(bad.empty()) << "device headers in platform headers:" << Lines(bad);
}

TEST(IncludeRules, LayersIncludeOnlyDownward)
{
    // Through the platform parts too: a core file that includes a device part which
    // includes a display header depends on the display.
    IncludeMap const& all = LayerIncludes();
    std::vector<std::string> bad;
    for (auto const& entry : all) {
        std::string const& file = entry.first;
        if (IsPlatformPart(file))
            continue;
        int const rank = Rank(file);
        if (rank < 0) {
            bad.push_back(file + ": a subsystem missing from kEngineOrder");
            continue;
        }
        std::set<std::string> seen;
        std::vector<std::pair<std::string, Include>> work;
        for (Include const& inc : entry.second)
            work.push_back({"", inc});
        while (!work.empty()) {
            std::string const via = work.back().first;
            Include const inc = work.back().second;
            work.pop_back();
            if (all.count(inc.target) == 0 || !seen.insert(inc.target).second)
                continue; // not a file of the layers, or already judged
            if (IsPlatformPart(inc.target)) {
                for (Include const& next : all.at(inc.target))
                    work.push_back({via.empty() ? inc.target : via, next});
                continue;
            }
            int const targetRank = Rank(inc.target);
            if (targetRank > rank || targetRank < 0)
                bad.push_back(via.empty() ? Where(file, inc)
                                          : file + ": " + inc.target + " (through " + via + ")");
        }
    }
    EXPECT_TRUE(bad.empty()) << "includes that run upward:" << Lines(bad);
}

// The graphics library's headers as an include names them.
bool IsGraphicsHeader(std::string const& target)
{
    for (char const* head : {"GLES/", "GLES2/", "GLES3/", "EGL/", "GL/", "KHR/"})
        if (StartsWith(target, head))
            return true;
    return false;
}

TEST(IncludeRules, OnlyThePlatformPartsDraw)
{
    // The drawing calls stay behind the same door as the device: a class draws through
    // its _pf source, and a _pf header, read by every user of the class, names no GL type.
    std::vector<std::string> bad;
    bool sawDrawing = false;
    for (auto const& entry : LayerIncludes()) {
        std::string const& file = entry.first;
        bool const allowed = IsPlatformPart(file) && EndsWith(file, "_pf.cpp");
        for (Include const& inc : entry.second) {
            if (!IsGraphicsHeader(inc.target))
                continue;
            sawDrawing = sawDrawing || allowed;
            if (!allowed)
                bad.push_back(Where(file, inc));
        }
    }
    EXPECT_TRUE(sawDrawing) << "no platform part draws: the scan is blind";
    EXPECT_TRUE(bad.empty()) << "graphics headers outside the platform sources:" << Lines(bad);
}

// --- include loops between the folders of one layer --------------------------

std::string FolderOf(std::string const& file)
{
    size_t const slash = file.rfind('/');
    return slash == std::string::npos ? "" : file.substr(0, slash);
}

std::string LayerOf(std::string const& file) { return file.substr(0, file.find('/')); }

// folder -> folder it includes -> the include lines that make the edge.
using FolderGraph = std::map<std::string, std::map<std::string, std::vector<std::string>>>;

// The folders of each layer and what they include of their own layer. The platform
// folders hold each class's device part, so they are not folders of their own here:
// an include of a platform part counts as an include of what the part includes.
FolderGraph FolderIncludes(IncludeMap const& all)
{
    FolderGraph graph;
    for (auto const& entry : all) {
        std::string const& file = entry.first;
        if (IsPlatformPart(file))
            continue;
        std::string const folder = FolderOf(file);
        graph[folder]; // every folder is a node, with or without edges
        std::set<std::string> seen;
        std::vector<std::pair<std::string, Include>> work;
        for (Include const& inc : entry.second)
            work.push_back({"", inc});
        while (!work.empty()) {
            std::string const via = work.back().first;
            Include const inc = work.back().second;
            work.pop_back();
            if (all.count(inc.target) == 0 || !seen.insert(inc.target).second)
                continue;
            if (IsPlatformPart(inc.target)) {
                for (Include const& next : all.at(inc.target))
                    work.push_back({via.empty() ? inc.target : via, next});
                continue;
            }
            std::string const target = FolderOf(inc.target);
            if (target == folder || LayerOf(inc.target) != LayerOf(file))
                continue;
            graph[folder][target].push_back(via.empty() ? Where(file, inc)
                                                        : file + ": " + inc.target + " (through " + via + ")");
        }
    }
    return graph;
}

// The groups of two or more folders that reach each other (strongly connected
// components), each sorted, with the include lines inside the group.
std::vector<std::string> FolderLoops(FolderGraph const& graph)
{
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    std::vector<std::vector<std::string>> groups;
    int next = 0;
    std::function<void(std::string const&)> visit = [&](std::string const& v) {
        index[v] = low[v] = next++;
        stack.push_back(v);
        onStack.insert(v);
        auto const it = graph.find(v);
        if (it != graph.end()) {
            for (auto const& edge : it->second) {
                std::string const& w = edge.first;
                if (index.count(w) == 0) {
                    visit(w);
                    low[v] = std::min(low[v], low[w]);
                } else if (onStack.count(w) != 0) {
                    low[v] = std::min(low[v], index[w]);
                }
            }
        }
        if (low[v] != index[v])
            return;
        std::vector<std::string> group;
        std::string w;
        do {
            w = stack.back();
            stack.pop_back();
            onStack.erase(w);
            group.push_back(w);
        } while (w != v);
        if (group.size() > 1)
            groups.push_back(group);
    };
    for (auto const& node : graph)
        if (index.count(node.first) == 0)
            visit(node.first);

    std::vector<std::string> out;
    for (std::vector<std::string>& group : groups) {
        std::sort(group.begin(), group.end());
        std::string text;
        for (std::string const& f : group)
            text += (text.empty() ? "" : " <-> ") + f;
        for (std::string const& from : group)
            for (auto const& edge : graph.at(from))
                if (std::find(group.begin(), group.end(), edge.first) != group.end())
                    for (std::string const& line : edge.second)
                        text += "\n      " + line;
        out.push_back(text);
    }
    return out;
}

TEST(IncludeRules, TheLoopFinderSeesALoopAndOnlyALoop)
{
    // A finder that sees nothing would pass the tree; this map holds one loop of three
    // folders (one edge through a platform part) beside a folder that only includes.
    IncludeMap const map = {
        {"framework/a/A.cpp", {{"framework/b/B.h", 3}}},
        {"framework/b/B.h", {{"framework/platform/C_pf.h", 4}}},
        {"framework/platform/C_pf.h", {{"framework/c/C.h", 5}}},
        {"framework/c/C.h", {{"framework/a/A.h", 6}}},
        {"framework/a/A.h", {}},
        {"framework/d/D.cpp", {{"framework/a/A.h", 7}, {"engine/core/Fixed.h", 8}}},
        {"engine/core/Fixed.h", {}},
    };
    std::vector<std::string> const loops = FolderLoops(FolderIncludes(map));
    ASSERT_EQ(loops.size(), 1u) << Lines(loops);
    EXPECT_EQ(loops[0].rfind("framework/a <-> framework/b <-> framework/c\n", 0), 0u) << loops[0];
    EXPECT_NE(loops[0].find("framework/b/B.h: framework/c/C.h (through framework/platform/C_pf.h)"), std::string::npos)
        << loops[0];
    EXPECT_EQ(loops[0].find("framework/d"), std::string::npos) << loops[0];
}

TEST(IncludeRules, NoTwoFoldersOfALayerIncludeEachOther)
{
    // A loop makes two folders one piece: neither can be read, built or replaced alone.
    // A lower folder that must reach a higher one declares an interface (a virtual).
    std::vector<std::string> const loops = FolderLoops(FolderIncludes(LayerIncludes()));
    EXPECT_TRUE(loops.empty()) << "folders that include each other:" << Lines(loops);
}

TEST(IncludeRules, NoSourceFileOfTheFrameworkOrTheTitleIsOverSevenHundredLines)
{
    // Past this a file holds more than one job; split it by job.
    size_t const kMostLines = 700;
    std::vector<std::string> bad;
    size_t seen = 0;
    for (auto const& entry : LayerIncludes()) {
        std::string const& file = entry.first;
        if (!StartsWith(file, "framework/") && !StartsWith(file, "src/"))
            continue;
        ++seen;
        std::ifstream in(fs::path(kRoot) / file);
        size_t lines = 0;
        for (std::string text; std::getline(in, text);)
            ++lines;
        if (lines > kMostLines)
            bad.push_back(file + ": " + std::to_string(lines) + " lines");
    }
    EXPECT_GT(seen, 100u);
    EXPECT_TRUE(bad.empty()) << "files over " << kMostLines << " lines:" << Lines(bad);
}

} // namespace
