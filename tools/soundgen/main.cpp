// soundgen [CONTENT_DIR]: writes the game's synthesised sounds and their clip assets (default: content).
#include "tools/soundgen/SoundBank.h"

#include <cstdio>

int main(int argc, char** argv) {
    const char* root = argc > 1 ? argv[1] : "content";
    if (!soundgen::WriteAll(root))
        return 1;
    std::printf("soundgen: %zu sounds under %s\n", soundgen::BuildAll().size(), root);
    return 0;
}
