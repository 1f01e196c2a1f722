// screencheck CHECKS DIR: reads a table of colour checks on the screenshots in DIR and reports each
// that fails. A line: <file> <x> <y> <w> <h> <r> <g> <b> <tolerance> <min> <max> <what>: the pixels of
// the rectangle (from the top-left, in pixels) within the tolerance of the colour (0-255 per channel)
// must number at least min and at most max (-1: no bound). '#' starts a comment.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace {

struct Picture {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: screencheck CHECKS DIR\n");
        return 2;
    }
    std::ifstream table(argv[1]);
    if (!table) {
        std::fprintf(stderr, "screencheck: cannot read %s\n", argv[1]);
        return 2;
    }
    std::map<std::string, Picture> pictures;
    int failed = 0, checks = 0;
    std::string line;
    for (int number = 1; std::getline(table, line); ++number) {
        if (const auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream in(line);
        std::string file, what;
        int x, y, w, h, r, g, b, tolerance, least, most;
        if (!(in >> file))
            continue;
        if (!(in >> x >> y >> w >> h >> r >> g >> b >> tolerance >> least >> most) ||
            !std::getline(in, what)) {
            std::fprintf(stderr, "screencheck: %s:%d: a check needs eleven values and what it shows\n",
                         argv[1], number);
            return 2;
        }
        Picture& p = pictures[file];
        if (!p.pixels) {
            const std::string path = std::string(argv[2]) + "/" + file;
            int channels = 0;
            p.pixels.reset(stbi_load(path.c_str(), &p.width, &p.height, &channels, 4));
            if (!p.pixels) {
                std::fprintf(stderr, "FAIL %s: no picture %s\n", what.c_str(), path.c_str());
                ++failed;
                continue;
            }
        }
        int count = 0;
        for (int py = y; py < y + h; ++py)
            for (int px = x; px < x + w; ++px) {
                if (px < 0 || py < 0 || px >= p.width || py >= p.height)
                    continue;
                const unsigned char* c = p.pixels.get() + static_cast<std::size_t>(py * p.width + px) * 4;
                count += std::abs(c[0] - r) <= tolerance && std::abs(c[1] - g) <= tolerance &&
                         std::abs(c[2] - b) <= tolerance;
            }
        ++checks;
        if (count < least || (most >= 0 && count > most)) {
            std::fprintf(stderr,
                         "FAIL %s:%s: %d pixels near (%d, %d, %d) in %dx%d at (%d, %d), want %d to %d\n",
                         file.c_str(), what.c_str(), count, r, g, b, w, h, x, y, least, most);
            ++failed;
        }
    }
    std::printf("screencheck: %d of %d checks passed\n", checks - failed, checks);
    return failed == 0 ? 0 : 1;
}
