/*
 * Splits marked-up text into styled spans in one left-to-right scan, without copying characters.
 * Each accepted tag first closes the span before it under the old style, then changes a bold or
 * italic counter or a colour or size stack, and the next span starts behind the tag. A rejected
 * tag changes nothing, so its characters stay in the running span. Colour values go through
 * ParseColor, which can also be called alone.
 */
#include "engine/ui/RichText.h"

#include "engine/text/NumberText.h"

#include <array>

namespace eng {
namespace {

struct Named {
    std::string_view name;
    eng::Color color;
};

constexpr std::array<Named, 15> Names{{
    {"red", {1, 0, 0}},
    {"green", {0, 0.5f, 0}},
    {"blue", {0, 0, 1}},
    {"white", {1, 1, 1}},
    {"black", {0, 0, 0}},
    {"yellow", {1, 0.92f, 0.016f}},
    {"cyan", {0, 1, 1}},
    {"magenta", {1, 0, 1}},
    {"grey", {0.5f, 0.5f, 0.5f}},
    {"gray", {0.5f, 0.5f, 0.5f}},
    {"orange", {1, 0.65f, 0}},
    {"purple", {0.5f, 0, 0.5f}},
    {"brown", {0.65f, 0.16f, 0.16f}},
    {"lightblue", {0.68f, 0.85f, 0.9f}},
    {"silver", {0.75f, 0.75f, 0.75f}},
}};

// Gives -1 for a character that is no hex digit, which ParseColor tests for with < 0.
int Hex(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Strips one pair of quotes. The size check keeps a lone quote character, which is both front and
// back, from counting as a pair.
std::string_view Unquoted(std::string_view v) {
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
        return v.substr(1, v.size() - 2);
    return v;
}

} // namespace

std::optional<eng::Color> RichText::ParseColor(std::string_view value) {
    value = Unquoted(value);
    if (!value.empty() && value[0] == '#') {
        const std::string_view digits = value.substr(1);
        std::array<int, 8> n{};
        // The length must be checked before the loop, because n has room for just eight digits.
        if (digits.size() != 3 && digits.size() != 6 && digits.size() != 8)
            return std::nullopt;
        for (std::size_t i = 0; i < digits.size(); ++i)
            if ((n[i] = Hex(digits[i])) < 0)
                return std::nullopt;
        // A short digit stands for itself doubled, and 17 times it gives that: #f80 becomes 255,
        // 136 and 0, as ff8800 would.
        if (digits.size() == 3)
            return eng::Color(static_cast<float>(n[0] * 17) / 255.0f, static_cast<float>(n[1] * 17) / 255.0f,
                              static_cast<float>(n[2] * 17) / 255.0f);
        // Two digits make one channel: 80 is 8 * 16 + 0 = 128, or about 0.5. Without a fourth pair
        // alpha is 1.
        const auto channel = [&](std::size_t i) { return static_cast<float>(n[i] * 16 + n[i + 1]) / 255.0f; };
        return eng::Color(channel(0), channel(2), channel(4), digits.size() == 8 ? channel(6) : 1.0f);
    }
    // Names match exactly, case included, so Red is not found and a tag using it stays text.
    for (const Named& named : Names)
        if (named.name == value)
            return named.color;
    return std::nullopt;
}

void RichText::Parse(std::string_view text, bool interpret, std::vector<RichSpan>& out) {
    out.clear();
    // The style stacks live with the thread so that steady parsing allocates nothing.
    thread_local std::vector<eng::Color> colours;
    thread_local std::vector<float> sizes;
    // A tag left open in the previous call on this thread may still be on the stacks, so they are
    // emptied first.
    colours.clear();
    sizes.clear();
    // Counters rather than flags, so that in <b>x<b>y</b>z</b> the z is still bold.
    int bold = 0;
    int italic = 0;
    std::size_t spanStart = 0;

    // Records the text from spanStart up to end in the current style. Adjacent tags leave nothing
    // between them and so add no empty span.
    const auto emit = [&](std::size_t end) {
        if (end <= spanStart)
            return;
        RichSpan s;
        s.begin = spanStart;
        s.end = end;
        s.bold = bold > 0;
        s.italic = italic > 0;
        if (!colours.empty())
            s.color = colours.back();
        if (!sizes.empty())
            s.size = sizes.back();
        // Neighbours of one style are one span.
        if (!out.empty()) {
            RichSpan& last = out.back();
            if (last.end == s.begin && last.bold == s.bold && last.italic == s.italic &&
                last.color == s.color && last.size == s.size) {
                last.end = s.end;
                return;
            }
        }
        out.push_back(s);
    };

    if (!interpret) {
        emit(text.size());
        return;
    }
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        // With no '>' left no further tag can be completed, so the rest is text and the last emit
        // takes it.
        const std::size_t close = text.find('>', i + 1);
        if (close == std::string_view::npos)
            break;
        const std::string_view inner = text.substr(i + 1, close - i - 1);
        // A '<' inside the candidate starts a later candidate instead.
        if (inner.find('<') != std::string_view::npos) {
            ++i;
            continue;
        }
        const bool closing = !inner.empty() && inner[0] == '/';
        const std::string_view body = closing ? inner.substr(1) : inner;
        const std::size_t eq = body.find('=');
        const std::string_view name = body.substr(0, eq);
        const std::string_view value =
            eq == std::string_view::npos ? std::string_view() : body.substr(eq + 1);
        bool taken = false;
        // The order matters: the text before the tag must be emitted before the style changes. In
        // a<b>c, emit(1) records 0 to 1 as plain, then spanStart becomes 4 and c is recorded as
        // bold.
        const auto apply = [&](auto&& change) {
            emit(i);
            change();
            spanStart = close + 1;
            taken = true;
        };
        // Each style closes on its own, so tags may overlap: in <b><i>x</b>y</i> the y is italic
        // only.
        if (closing && eq == std::string_view::npos) {
            if (name == "b" && bold > 0)
                apply([&] { --bold; });
            else if (name == "i" && italic > 0)
                apply([&] { --italic; });
            else if (name == "color" && !colours.empty())
                apply([&] { colours.pop_back(); });
            else if (name == "size" && !sizes.empty())
                apply([&] { sizes.pop_back(); });
        } else if (!closing) {
            if (name == "b" && eq == std::string_view::npos)
                apply([&] { ++bold; });
            else if (name == "i" && eq == std::string_view::npos)
                apply([&] { ++italic; });
            else if (name == "color" && eq != std::string_view::npos) {
                if (const auto c = ParseColor(value))
                    apply([&] { colours.push_back(*c); });
            } else if (name == "size" && eq != std::string_view::npos) {
                // The character check runs before parsing and turns away signs, exponents and
                // units such as 12px.
                const std::string_view digits = Unquoted(value);
                const auto n =
                    digits.empty() || digits.find_first_not_of("0123456789.") != std::string_view::npos
                        ? std::nullopt
                        : NumberText::TryParseDouble(digits);
                if (n && *n > 0.0 && *n <= MaxSize)
                    apply([&] { sizes.push_back(static_cast<float>(*n)); });
            }
        }
        // After a rejected tag the scan moves one character and leaves spanStart alone, which
        // keeps the tag visible as text.
        i = taken ? close + 1 : i + 1;
    }
    emit(text.size());
}

} // namespace eng
