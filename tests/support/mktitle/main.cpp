// Builds the placeholder title folder that scripts/run and the end-to-end tests use.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "tests/support/content/AddOnPackageWriter.h"
#include "tests/support/mktitle/TitleBuilder.h"

namespace {

// Shown on stdout for --help or -h (exit 0), and on stderr when the arguments leave no title
// folder (exit 2).
const char kUsage[] = "usage: mktitle TITLE_DIR [--module FILE] [--anim NAME[:SEQ=FRAMES,...]]... [--addon DIR:KEY]...\n"
                      "  writes the placeholder title's content into TITLE_DIR\n"
                      "  --module also copy the module FILE into TITLE_DIR as App.so (apphost --title TITLE_DIR)\n"
                      "  --anim   also write this animation as placeholder art\n"
                      "  --addon  also write an add-on package with the six-character KEY into DIR\n"
                      "           (install it for a player with apphost --addon DIR)\n";

// One --addon value, split at its last colon into the package's folder and its key.
struct AddOn {
    std::string folder;
    std::string key;
};

} // namespace

// Exit codes: 0 on success or help, 2 for bad arguments or a missing module file, 1 when building
// the title, copying the module or writing an add-on fails; each step runs only after the one
// before succeeds.
int main(int argc, char** argv)
{
    std::string dir, error, module;
    std::vector<content::PlaceholderAnimDesc> extra;
    std::vector<AddOn> addons;
    for (int i = 1; i < argc; ++i) {
        std::string const arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--module" && i + 1 < argc) {
            module = argv[++i];
        } else if (arg == "--anim" && i + 1 < argc) {
            extra.emplace_back();
            if (!mktitle::ParseAnimDesc(argv[++i], extra.back(), error)) {
                std::fprintf(stderr, "mktitle: %s\n", error.c_str());
                return 2;
            }
        } else if (arg == "--addon" && i + 1 < argc) {
            std::string const desc = argv[++i];
            // The last colon, so DIR may hold colons itself: "out/pkg:ABCDEF" has its colon at 7
            // and size 14, leaving 14 - 7 - 1 = 6 key characters; a colon at 0 would leave DIR
            // empty.
            size_t const colon = desc.rfind(':');
            // The key is what the title asks for: exactly six characters.
            if (colon == std::string::npos || colon == 0 || desc.size() - colon - 1 != 6) {
                std::fprintf(stderr, "mktitle: bad add-on \"%s\" (want DIR:KEY, KEY six characters)\n", desc.c_str());
                return 2;
            }
            addons.push_back({desc.substr(0, colon), desc.substr(colon + 1)});
        } else if (dir.empty() && !arg.empty() && arg[0] != '-') {
            // An option is never taken for a folder name: "./-x" names such a folder.
            dir = arg;
        } else {
            // An option missing its value, an unknown option or a second folder name lands here;
            // clearing the folder makes the check below print the usage.
            dir.clear();
            break;
        }
    }
    if (dir.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Passing the error code keeps is_regular_file from throwing; a failed check counts as no
    // module file.
    std::error_code ec;
    if (!module.empty() && !std::filesystem::is_regular_file(module, ec)) {
        std::fprintf(stderr, "mktitle: no module file %s\n", module.c_str());
        return 2;
    }
    if (!mktitle::BuildTitle(dir, error, extra)) {
        std::fprintf(stderr, "mktitle: %s\n", error.c_str());
        return 1;
    }
    if (!module.empty()) {
        namespace fs = std::filesystem;
        // A copy, not a link: the title folder stays whole when the build's module changes.
        fs::copy_file(module, fs::path(dir) / "App.so", fs::copy_options::overwrite_existing, ec);
        if (ec) {
            std::fprintf(stderr, "mktitle: cannot copy %s into %s: %s\n", module.c_str(), dir.c_str(),
                         ec.message().c_str());
            return 1;
        }
    }
    // Add-ons are written only after the title and the module, and the first failure stops the
    // rest.
    for (AddOn const& addon : addons) {
        if (!content::WriteAddOnPackage(addon.folder, addon.key, error)) {
            std::fprintf(stderr, "mktitle: %s\n", error.c_str());
            return 1;
        }
    }
    std::printf("mktitle: placeholder title in %s\n", dir.c_str());
    return 0;
}
