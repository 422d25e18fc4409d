/*
 * Counts the reds and blues of the draw rows and writes each number's total into its count cell as
 * the total grows. run() clears the totals and makes seven passes in turn: six over the red
 * columns, then one over the blue. Each pass reads every row, finds the row's number with
 * firstNumberIn, then yields through letEventsRun. A refusal from letEventsRun ends the whole run
 * at once.
 */
#include "frequency/frequency_counter.h"

namespace ssq::frequency {
namespace {

// "01" .. "33": the search texts in ascending order.
constexpr std::array<std::array<char, 2>, RedNumbers> searchTexts = [] {
    std::array<std::array<char, 2>, RedNumbers> texts{};
    // Tens digit, then units digit: n = 7 gives "07" and n = 33 gives "33".
    for (int n = 1; n <= RedNumbers; ++n)
        texts[static_cast<std::size_t>(n - 1)] = {static_cast<char>('0' + n / 10),
                                                  static_cast<char>('0' + n % 10)};
    return texts;
}();

} // namespace

int firstNumberIn(std::string_view cell, int highest) {
    if (cell.size() < 2)
        return 0;
    // Numbers are tried in ascending order, and highest keeps the blue pass to 1..16, so "123"
    // matches 12 before 23 is ever tried.
    for (int n = 1; n <= highest && n <= RedNumbers; ++n) {
        const auto& t = searchTexts[static_cast<std::size_t>(n - 1)];
        if (cell.find(std::string_view(t.data(), t.size())) != std::string_view::npos)
            return n;
    }
    return 0;
}

bool FrequencyCounter::run() {
    m_counts = {};
    for (int c = 0; c < draw::RedsPerDraw; ++c)
        if (!pass(history::draw_column::FirstRed + c, RedNumbers, m_counts.red.data(),
                  frequency_column::RedCount))
            return false;
    return pass(history::draw_column::Blue, BlueNumbers, m_counts.blue.data(),
                frequency_column::BlueCount);
}

bool FrequencyCounter::pass(int column, int highest, std::int32_t* counters, int countColumn) {
    const int rows = m_access.drawRows();
    for (int r = 0; r < rows; ++r) {
        if (const int n = firstNumberIn(m_access.drawCell(r, column), highest); n > 0) {
            std::int32_t& counter = counters[n - 1];
            ++counter;
            m_access.setCountCell(n - 1, countColumn, std::to_string(counter));
        }
        // This runs after every row, matched or not, so a stop request takes effect within one
        // row.
        if (!m_access.letEventsRun())
            return false;
    }
    return true;
}

} // namespace ssq::frequency
