// Builds the placeholder title folder that scripts/run and the end-to-end tests use.
#include <cstdio>
#include <string>

#include "tests/support/mktitle/TitleBuilder.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mktitle TITLE_DIR\n");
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
