// Any text, marked up or not, parses into spans that stay inside it, in order and without overlap, and
// lays out into glyphs without a crash. The first byte picks rich text on or off.
#include "engine/core/Log.h"
#include "engine/render/TextureSet.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static eng::TextureSet* textures = [] {
        eng::Log::SetEcho(false);
        return new eng::TextureSet();
    }();
    static eng::FontLibrary* fonts = new eng::FontLibrary(*textures);
    static std::vector<eng::RichSpan> spans;
    if (size == 0)
        return 0;
    const bool interpret = (data[0] & 1) != 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    eng::RichText::Parse(text, interpret, spans);
    std::size_t last = 0;
    for (const eng::RichSpan& s : spans) {
        if (s.begin < last || s.end <= s.begin || s.end > text.size())
            std::abort();
        if (s.size && !(*s.size > 0 && *s.size <= eng::RichText::MaxSize))
            std::abort();
        last = s.end;
    }
    if (!interpret && !text.empty() &&
        (spans.size() != 1 || spans[0].begin != 0 || spans[0].end != text.size()))
        std::abort();

    eng::TextLayout layout;
    eng::TextLayoutInput in;
    in.text = &text;
    in.richText = interpret;
    in.fontSize = 16;
    in.size = {200, 100};
    in.face = fonts->Face("");
    layout.Update(*fonts, in);
    return 0;
}
