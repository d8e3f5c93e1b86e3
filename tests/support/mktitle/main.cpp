// Builds the placeholder title folder that scripts/run and the end-to-end tests use.
#include <cstdio>
#include <cstring>
#include <string>

#include "tests/support/mktitle/TitleBuilder.h"

namespace {

const char kUsage[] = "usage: mktitle TITLE_DIR\n"
                      "  writes the placeholder title's content folders and meta.inf into TITLE_DIR\n";

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // An option is never taken for a folder name: "./-x" names such a folder.
    if (argc != 2 || argv[1][0] == '-' || argv[1][0] == '\0') {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::string error;
    if (!mktitle::BuildTitle(argv[1], error)) {
        std::fprintf(stderr, "mktitle: %s\n", error.c_str());
        return 1;
    }
    std::printf("mktitle: placeholder title in %s\n", argv[1]);
    return 0;
}
