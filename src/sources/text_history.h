#pragma once
// The plain-text history file: one draw a line, fields separated by spaces:
// period, date, six reds ascending, blue, the six reds in drawing order,
// sales, pool, then winners and amount of prize levels 1 to 6 (29 fields), or
// 1 to 7 with 福运奖 (31 fields, from 2026). A draw listed before its money
// was published has "-" in every money field; the first year's lines have 0
// in every one (unknown). Lines end in LF or CRLF; the last may have no end.

#include "sources/source_answer.h"

#include <string_view>

namespace ssq::sources {

inline constexpr const char* kTextHistoryPath = "/ssq_asc.txt";

// Every non-empty line must read as a draw; one that does not refuses the
// whole file, and so does a file without a draw (an empty body). The reds in
// drawing order must be the same six numbers. All lines have the columns of
// the longest: a line with fewer was cut short and is no draw.
Result<SourceAnswer> parseTextHistory(std::string_view body);

} // namespace ssq::sources
