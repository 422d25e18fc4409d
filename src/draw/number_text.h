#pragma once
// The texts of draw numbers: how balls, amounts and periods are written, and
// the strict reading of the digit fields that sources, files and pages give.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ssq::draw {

// Two decimal digits with a leading zero for 0-9 ("01" .. "33").
std::string twoDigits(int value);

// Thousands separators: 3493 -> "3,493", 344932190 -> "344,932,190".
std::string groupThousands(std::int64_t value);

// Only ASCII digits, 1..maxDigits of them (leading zeros allowed).
bool readDigits(std::string_view text, std::int64_t& out, std::size_t maxDigits = 15);

// An amount in yuan: digits, or empty / "-" / "_" for "not given" (empty
// optional). Anything else is false.
bool readAmount(std::string_view text, std::optional<std::int64_t>& out);

// A ball number of one or two digits ("7", "07"); its range is the caller's.
bool readBall(std::string_view text, int& out);

// A seven-digit period, "2026096".
bool readPeriod(std::string_view text, std::int32_t& out);

// A period of seven digits, or of five ("03001": two of the year, three of
// the draw), which gains the century (2003001).
bool readShortOrLongPeriod(std::string_view text, std::int32_t& out);

} // namespace ssq::draw
