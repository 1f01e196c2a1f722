/*
 * Widens a pattern into RE2's own syntax, compiles it once, and runs searches and replacements on
 * the compiled program. The constructor sends the pattern through Translate, so RE2 sees the
 * widened form while an error quotes the text the caller wrote. Both matching methods go through
 * `re_`, which a move takes away, so a moved-from object must be assigned again before it matches.
 * The fixed-text Replace wraps its string in a rewrite and shares the loop of the other overload.
 */
#include "engine/text/Regex.h"

#include <re2/re2.h>

#include <stdexcept>
#include <vector>

namespace eng {
namespace {

// Members without brackets, so that the list can also be put into a class the pattern has already
// opened.
constexpr std::string_view WordClassBody = R"(\p{L}\p{M}\p{Nd}\p{Pc})";

} // namespace

std::string Regex::Translate(std::string_view pattern) {
    std::string out;
    out.reserve(pattern.size() + 32);
    bool inClass = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '\\' && i + 1 < pattern.size()) {
            // Consuming the escaped character along with its backslash keeps `\[`, `\]` and `\$`
            // from opening a class, closing one or being widened below.
            const char next = pattern[++i];
            if (next == 'w') {
                if (inClass)
                    out += WordClassBody;
                else
                    out.append("[").append(WordClassBody).append("]");
            } else if (next == 'W' && !inClass) {
                out.append("[^").append(WordClassBody).append("]");
            } else {
                out += c;
                out += next;
            }
            continue;
        }
        if (inClass) {
            if (c == ']')
                inClass = false;
            out += c;
            continue;
        }
        if (c == '[') {
            inClass = true;
            out += c;
            // A ']' right after '[' or '[^' is a member, not the end of the class.
            if (i + 1 < pattern.size() && pattern[i + 1] == '^')
                out += pattern[++i];
            if (i + 1 < pattern.size() && pattern[i + 1] == ']')
                out += pattern[++i];
            continue;
        }
        if (c == '$') {
            // The group is non-capturing, so the numbers of the pattern's own captures stay as
            // written.
            out += R"((?:\n?\z))";
            continue;
        }
        out += c;
    }
    return out;
}

Regex::Regex(std::string_view pattern) {
    RE2::Options options;
    options.set_log_errors(false);
    // Counted repetitions of Unicode classes make large programs; the budget keeps them compiling.
    options.set_max_mem(64 << 20);
    const std::string translated = Translate(pattern);
    re_ = std::make_unique<re2::RE2>(translated, options);
    if (!re_->ok())
        throw std::invalid_argument("bad regular expression \"" + std::string(pattern) +
                                    "\": " + re_->error());
}

// Defined here because the header only forward-declares RE2, and unique_ptr needs the complete
// type to delete it.
Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

bool Regex::IsMatch(std::string_view text) const {
    return RE2::PartialMatch(re2::StringPiece(text.data(), text.size()), *re_);
}

// Replacing `a*` by "-" in "baac" gives "-b--c-": an empty match at 0, "aa" at 1, then empty
// matches at 3 and 4.
std::string Regex::Replace(std::string_view text, const Rewrite& rewrite) const {
    const re2::StringPiece input(text.data(), text.size());
    const int groupCount = re_->NumberOfCapturingGroups() + 1;
    std::vector<re2::StringPiece> pieces(static_cast<std::size_t>(groupCount));
    std::vector<std::string_view> groups(static_cast<std::size_t>(groupCount));
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;    // where the next search starts
    std::size_t copied = 0; // text before this is in `out`
    // The whole input goes in with a start offset, rather than a cut-off tail, so that `^` and
    // `\b` still judge the real surroundings. `pos` may equal the size, since an empty match can
    // sit at the very end.
    while (pos <= text.size() &&
           re_->Match(input, pos, text.size(), RE2::UNANCHORED, pieces.data(), groupCount)) {
        const auto start = static_cast<std::size_t>(pieces[0].data() - text.data());
        const std::size_t end = start + pieces[0].size();
        for (std::size_t g = 0; g < pieces.size(); ++g)
            groups[g] =
                pieces[g].data() ? std::string_view(pieces[g].data(), pieces[g].size()) : std::string_view{};
        out.append(text.substr(copied, start - copied));
        out += rewrite(groups);
        // After an empty match `copied` stays behind `pos`; the character stepped over is copied
        // by the next append.
        copied = end;
        if (end > start) {
            pos = end;
        } else {
            // An empty match: step over one whole UTF-8 character so that the next search moves on.
            if (end == text.size())
                break;
            std::size_t step = end + 1;
            while (step < text.size() && (static_cast<unsigned char>(text[step]) & 0xC0) == 0x80)
                ++step;
            pos = step;
        }
    }
    out.append(text.substr(copied));
    return out;
}

std::string Regex::Replace(std::string_view text, std::string_view replacement) const {
    return Replace(text,
                   [replacement](std::span<const std::string_view>) { return std::string(replacement); });
}

} // namespace eng
