/*
 * Writes numbers as text and reads strict digit fields. readDigits is the one reader of digits;
 * readAmount, readBall, readPeriod and readShortOrLongPeriod narrow it by length, or accept
 * placeholders, before setting out, and leave out untouched when they return false.
 */
#include "draw/number_text.h"

namespace ssq::draw {

std::string twoDigits(int value) {
    std::string digits = std::to_string(value);
    // Only 0 to 9 gain the zero: -5 stays "-5" and 10 stays "10".
    if (value >= 0 && value <= 9)
        digits.insert(digits.begin(), '0');
    return digits;
}

std::string groupThousands(std::int64_t value) {
    const std::string digits = std::to_string(value);
    const std::size_t sign = value < 0 ? 1 : 0;
    std::string out = digits.substr(0, sign);
    for (std::size_t i = sign; i < digits.size(); ++i) {
        // A comma goes where a multiple of three digits remains: for 3493, at i = 1 three remain,
        // giving "3,493". The sign is never followed by one.
        if (i > sign && (digits.size() - i) % 3 == 0)
            out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

bool readDigits(std::string_view text, std::int64_t& out, std::size_t maxDigits) {
    if (text.empty() || text.size() > maxDigits)
        return false;
    // With the default of 15 digits, v stays below 10^15, far inside int64.
    std::int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}

bool readAmount(std::string_view text, std::optional<std::int64_t>& out) {
    if (text.empty() || text == "-" || text == "_") {
        out.reset();
        return true;
    }
    std::int64_t v = 0;
    if (!readDigits(text, v))
        return false;
    out = v;
    return true;
}

bool readBall(std::string_view text, int& out) {
    std::int64_t v = 0;
    if (!readDigits(text, v, 2))
        return false;
    out = static_cast<int>(v);
    return true;
}

bool readPeriod(std::string_view text, std::int32_t& out) {
    std::int64_t v = 0;
    // The size is checked first because readDigits alone would also take fewer than seven digits.
    if (text.size() != 7 || !readDigits(text, v, 7))
        return false;
    out = static_cast<std::int32_t>(v);
    return true;
}

bool readShortOrLongPeriod(std::string_view text, std::int32_t& out) {
    if (text.size() != 5)
        return readPeriod(text, out);
    std::int64_t v = 0;
    if (!readDigits(text, v, 5))
        return false;
    // The century is added: "23075" becomes 2000000 + 23075 = 2023075.
    out = static_cast<std::int32_t>(2000000 + v);
    return true;
}

} // namespace ssq::draw
