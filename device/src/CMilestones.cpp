// The current player's milestone list.
#include "CMilestones.h"

#include <algorithm>
#include <mutex>
#include <sstream>
#include <string>

#include "AtomicFile.h"
#include "DeviceState.h"
#include "NQM/NQMTypes.h"
#include "PlainFile.h"

namespace {
std::mutex s_milestoneMutex;
// Thousands of names.
const size_t kMaxMilestoneBytes = 1024 * 1024;

// unread: the file is there but could not be read whole, so writing the names
// read would lose the rest.
std::vector<std::string> ReadNames(const std::string& path, bool* unread = nullptr)
{
    std::vector<std::string> names;
    std::string text;
    const device::PlainFileRead read = device::ReadPlainFile(path, text, kMaxMilestoneBytes);
    if (unread != nullptr)
        *unread = read == device::PlainFileRead::TooLarge || read == device::PlainFileRead::Unreadable;
    std::istringstream in(text);
    std::string line;
    // Only the '\n' that ends each line is dropped: anything else is part of a name.
    while (std::getline(in, line)) {
        if (!line.empty())
            names.push_back(line);
    }
    return names;
}

std::string MilestonePath(int32_t player)
{
    return device::PlayerFolder(player) + "/Milestones.txt";
}
} // namespace

CMilestones* CMilestones::Instance()
{
    static CMilestones s_instance;
    return &s_instance;
}

std::vector<Glib::ustring> CMilestones::Get() const
{
    std::vector<Glib::ustring> out;
    const int32_t player = device::Player();
    if (!NQM::IsValidPlayer(player))
        return out;
    std::lock_guard<std::mutex> lock(s_milestoneMutex);
    for (const std::string& n : ReadNames(MilestonePath(player)))
        out.emplace_back(n);
    return out;
}

bool CMilestones::Add(Glib::ustring const& name)
{
    const int32_t player = device::Player();
    const std::string& n = name.raw();
    // A NUL would end the name early on disk, and a line break would split it.
    if (!NQM::IsValidPlayer(player) || n.empty() || n.find_first_of(std::string("\r\n\0", 3)) != std::string::npos)
        return false;
    std::lock_guard<std::mutex> lock(s_milestoneMutex);
    bool unread = false;
    std::vector<std::string> names = ReadNames(MilestonePath(player), &unread);
    if (unread)
        return false;
    if (std::find(names.begin(), names.end(), n) != names.end())
        return true;
    names.push_back(n);
    if (!device::MakeFolders(device::PlayerFolder(player)))
        return false;
    FILE* f = fopenAtomic(MilestonePath(player).c_str(), "w");
    if (f == nullptr)
        return false;
    bool ok = true;
    for (const std::string& each : names)
        ok = ok && std::fwrite(each.data(), 1, each.size(), f) == each.size() && std::fputc('\n', f) != EOF;
    if (!ok) {
        fabandonAtomic(f);
        return false;
    }
    return fcloseAtomic(f) == 0;
}
