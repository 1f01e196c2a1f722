#pragma once
// Regular expressions on UTF-8 text, in linear time whatever the input (RE2). Patterns are written in
// the common Perl-like syntax with two rules widened to what the kit's patterns expect:
//   \w (also inside a class) is a Unicode word character: letters, marks, decimal digits and
//      connector punctuation; \W outside a class is its complement;
//   $ outside a class matches at the end of the text or before one final line feed.
// Matching is case-sensitive and single-line. A pattern that does not compile throws
// std::invalid_argument.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace re2 {
class RE2;
}

namespace eng {

class Regex {
public:
    explicit Regex(std::string_view pattern);
    ~Regex();
    Regex(Regex&&) noexcept;
    Regex& operator=(Regex&&) noexcept;

    // Whether the pattern matches anywhere in the text.
    bool IsMatch(std::string_view text) const;

    // groups[0] is the whole match, groups[n] the n-th capture (empty when it took no part).
    using Rewrite = std::function<std::string(std::span<const std::string_view> groups)>;
    // Every non-overlapping match, left to right, replaced by its rewrite; the rest is copied.
    std::string Replace(std::string_view text, const Rewrite& rewrite) const;
    std::string Replace(std::string_view text, std::string_view replacement) const;

    // The pattern as handed to the engine after widening.
    static std::string Translate(std::string_view pattern);

private:
    std::unique_ptr<re2::RE2> re_;
};

} // namespace eng
