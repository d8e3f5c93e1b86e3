// Builds the placeholder title folder that scripts/run and the end-to-end tests use.
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/mktitle/TitleBuilder.h"

namespace {

const char kUsage[] = "usage: mktitle TITLE_DIR [--anim NAME[:SEQ=FRAMES,...]]...\n"
                      "  writes the placeholder title's content into TITLE_DIR\n"
                      "  --anim  also write this animation as placeholder art\n";

} // namespace

int main(int argc, char** argv)
{
    std::string dir, error;
    std::vector<content::PlaceholderAnimDesc> extra;
    for (int i = 1; i < argc; ++i) {
        std::string const arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--anim" && i + 1 < argc) {
            extra.emplace_back();
            if (!mktitle::ParseAnimDesc(argv[++i], extra.back(), error)) {
                std::fprintf(stderr, "mktitle: %s\n", error.c_str());
                return 2;
            }
        } else if (dir.empty() && !arg.empty() && arg[0] != '-') {
            // An option is never taken for a folder name: "./-x" names such a folder.
            dir = arg;
        } else {
            dir.clear();
            break;
        }
    }
    if (dir.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (!mktitle::BuildTitle(dir, error, extra)) {
        std::fprintf(stderr, "mktitle: %s\n", error.c_str());
        return 1;
    }
    std::printf("mktitle: placeholder title in %s\n", dir.c_str());
    return 0;
}
