#pragma once
// A prize table written as rows in tests: {winners, amount, note} for levels 1, 2, ...;
// an empty optional is "unknown", levels not given stay unknown.

#include "draw/prize_table.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace ssq::test {

struct Row {
    std::optional<std::int64_t> winners;
    std::optional<std::int64_t> amount;
    const char* note = "";
};

inline draw::PrizeTable tableOf(std::vector<Row> rows) {
    draw::PrizeTable table;
    for (std::size_t i = 0; i < rows.size(); ++i)
        table.levels[i] = {rows[i].winners, rows[i].amount, rows[i].note};
    return table;
}

} // namespace ssq::test
