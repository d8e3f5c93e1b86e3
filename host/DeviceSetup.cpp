/*
 * Prepares the emulated device for a run from the parsed options: it makes the screenshot folder,
 * resets the device, then applies the root, title folder, model, clock, player, cheats, grade and
 * locale. It then adds the add-on packages, loads an optional word list and opens audio last.
 * CheckTitlePackage is a separate check on the title folder's meta.inf.
 */
#include "host/DeviceSetup.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "NQM/CMetaInfo.h"
#include "device/Device.h"
#include "host/RunOutputs.h"
#include "host/TextFile.h"

namespace host {

namespace {

// Debug lines, log and audio records the device keeps for the host.
const size_t kKeptRecords = 64;

} // namespace

bool PrepareDevice(const Options& opt, const std::string& root)
{
    if (!opt.screenshots.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(opt.screenshots, ec);
    }
    // The reset comes before every setting, so nothing from an earlier setup carries over.
    device::Reset();
    device::SetRoot(root);
    // With no title given, the module's folder is used: a module "/games/t/app.so" gives
    // "/games/t".
    device::SetTitleFolder(opt.title.empty() ? std::filesystem::path(opt.module).parent_path().string() : opt.title);
    // Any model other than "handheld", including an empty one, is a tablet; any clock other than
    // "manual" is real.
    device::SetModel(opt.model == "handheld" ? device::Model::Handheld : device::Model::Tablet);
    device::SetClockMode(opt.clock == "manual" ? device::ClockMode::Manual : device::ClockMode::Real);
    device::SetCheats(opt.cheats);
    device::SetPlayer(opt.player);
    device::SetGrade(opt.player, opt.grade);
    device::SetLocale(opt.locale);
    // The host reads only the last debug line and the counts: a long run keeps few.
    device::SetKeptRecords(kKeptRecords);
    for (std::string const& addon : opt.addons)
        device::AddPackage(opt.player, addon);
    if (!opt.wordList.empty()) {
        std::string text;
        device::WordList list;
        if (!ReadText(opt.wordList, text)) {
            std::fprintf(stderr, "apphost: cannot read the word list %s\n", opt.wordList.c_str());
            return false;
        }
        // The list must both parse and be accepted for this player; either failure gives the same
        // message.
        if (!device::ParseWordList(text, list) || !device::WriteWordList(opt.player, list)) {
            std::fprintf(stderr, "apphost: %s is not a word list the player %d can have\n", opt.wordList.c_str(),
                         static_cast<int>(opt.player));
            return false;
        }
    }
    // Audio is opened last, and its result is the result of the whole setup.
    return OpenAudio(opt);
}

bool CheckTitlePackage()
{
    if (!device::PackageId().empty())
        return true;
    const std::string folder = device::TitleFolder();
    if (folder.empty())
        return true;
    const std::string path = folder + "/meta.inf";
    struct stat st;
    // Only a meta.inf that does not exist passes here; any other lstat failure goes on to the
    // package check below.
    if (lstat(path.c_str(), &st) != 0 && errno == ENOENT)
        return true;
    if (NQM::CMetaInfo(Glib::ustring(folder)).IsValid())
        return true;
    std::fprintf(stderr, "apphost: cannot run the title: its package information %s is damaged\n", path.c_str());
    return false;
}

} // namespace host
