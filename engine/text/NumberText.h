#pragma once
// Number text in the invariant locale, the current locale of this platform: decimal point ".", group
// separator ",", infinity "Infinity", not-a-number "NaN". Nothing here reads the C library's locale.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class NumberText {
public:
    // A floating-point number: optional surrounding white space, an optional sign, digits with group
    // separators among the integral ones, an optional decimal point, an optional exponent; or the
    // infinity and not-a-number texts (any letter case). Nothing for other texts and for values beyond
    // the range of a double.
    static std::optional<double> TryParseDouble(std::string_view text);

    // Throw std::invalid_argument for a text that is not a number of the form and std::out_of_range
    // for one beyond the type's range. Integers take surrounding white space, a sign and digits.
    static std::int32_t ParseInt32(std::string_view text);
    static float ParseFloat(std::string_view text);

    // The general format: at most 15 significant digits, trailing zeros dropped, fixed notation for
    // decimal exponents -4 to 14, otherwise exponent notation as 1E+15 or 1E-05.
    static std::string FormatGeneral(double value);
    // Fixed notation with at least `minIntegerDigits` integral digits (zero-padded) and exactly
    // `decimals` decimals: 3.14159 with 2 and 2 gives "03.14", -1.5 gives "-01.50".
    static std::string FormatFixed(double value, int minIntegerDigits, int decimals);
};

} // namespace eng
