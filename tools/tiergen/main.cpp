// tiergen [CONTENT_DIR]: draws the tier emblems and the screens' sprites (default: content).
#include "tools/tiergen/Art.h"

#include <cstdio>

int main(int argc, char** argv) {
    const char* root = argc > 1 ? argv[1] : "content";
    if (!tiergen::WriteAll(root))
        return 1;
    std::printf("tiergen: %zu pictures under %s\n", tiergen::BuildAll().size(), root);
    return 0;
}
