#pragma once
// The answers of the two JSON services: a status, a page count and a list of
// rows, one draw a row. Both write the same answer under names of their own;
// a JsonAnswerFormat says which, and one parser reads either.

#include "base/result.h"
#include "draw/prize_table.h"
#include "sources/source_answer.h"

#include <nlohmann/json.hpp>

#include <string_view>

namespace ssq::sources {

struct JsonAnswerFormat {
    // Whether the answer says the query succeeded, or the reason it gives.
    Result<> (*status)(const nlohmann::json& answer);
    const char* pages; // pages the query has (1 when left out)
    const char* rows;  // the list of draws
    // A row's fields.
    const char* period;
    const char* date;
    bool weekdayAfterDate; // "2023-10-15(日)": the bracketed weekday is dropped
    const char* reds;
    char redSeparator;
    const char* blue;
    const char* sales;
    const char* pool;
    Result<> (*prizes)(const nlohmann::json& row, draw::PrizeTable& table);
};

// One page of answer in `format`: every row must read as a draw, or the page
// is refused with the first reason found ("issue 2025059: numbers unreadable").
Result<SourceAnswer> parseJsonAnswer(std::string_view body, const JsonAnswerFormat& format);

} // namespace ssq::sources
