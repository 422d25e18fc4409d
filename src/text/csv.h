#pragma once
// Comma-separated text as spreadsheet programs read and write it: fields in
// double quotes when they hold a comma, a quote or a line break, quotes doubled.
// A field a spreadsheet would run as a formula (see startsLikeFormula) is
// written quoted behind a "'", so that it shows as the text it is.

#include <string>
#include <string_view>
#include <vector>

namespace ssq::text {

// Leads every exported file so spreadsheet programs take the text as UTF-8.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Begins with "=", "+", "-", "@", a tab or a carriage return, and is not
// simply a negative number ("-3", "-0.25").
bool startsLikeFormula(std::string_view field);

// One record closed by CR LF.
std::string csvRecord(const std::vector<std::string>& fields);

// The records of a text, a leading byte-order mark skipped; LF or CR LF ends
// a record outside quotes. A final record without a line break counts; blank
// lines give no record.
std::vector<std::vector<std::string>> parseCsv(std::string_view text);

} // namespace ssq::text
