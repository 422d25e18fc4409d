/*
 * Reads the frequency table cell by cell. Each row with a blue count offers its row number as a
 * blue (row 0 gives "1"), and each row with a red count offers its red-number cell. Counts are
 * matched by their decimal text, so both the blue and the kReds reds come from rows whose count
 * text equals one of the highest values.
 */
#include "picks/high_count.h"

#include "frequency/frequency_columns.h"
#include "history/draw_columns.h"
#include "text/gbk_text.h"

#include <algorithm>
#include <cstdint>
#include <functional>

namespace ssq::picks {
namespace {

struct Candidate {
    std::string countText;
    std::int32_t count = 0;
    std::string number;
};

namespace column = frequency::frequency_column;
constexpr std::size_t kReds = draw::RedsPerDraw;

} // namespace

std::optional<HighCountPick> pickHighCount(int rows, const CellReader& cell,
                                           const std::function<bool()>& letEventsRun) {
    std::vector<Candidate> blues;
    std::vector<Candidate> reds;
    for (int r = 0; r < rows; ++r) {
        std::string blueCount = cell(r, column::BlueCount);
        if (!blueCount.empty()) {
            const std::int32_t value = text::toInteger(blueCount);
            blues.push_back({std::move(blueCount), value, std::to_string(r + 1)});
        }
        std::string redCount = cell(r, column::RedCount);
        if (!redCount.empty()) {
            const std::int32_t value = text::toInteger(redCount);
            reds.push_back({std::move(redCount), value, cell(r, column::RedNumber)});
        }
    }
    // No blue row, or fewer than kReds red rows, cannot fill a ticket.
    if (blues.empty() || reds.size() < kReds)
        return std::nullopt;

    HighCountPick pick;

    // A count is matched by its text, as the table holds it.
    const auto highest =
        std::max_element(blues.begin(), blues.end(),
                         [](const Candidate& a, const Candidate& b) { return a.count < b.count; });
    const std::string highestText = std::to_string(highest->count);
    // Each equal count overwrites the last, so on a tie the blue is the last such row in table
    // order.
    for (const Candidate& c : blues)
        if (c.countText == highestText)
            pick.blue = c.number;

    std::vector<std::int32_t> values;
    values.reserve(reds.size());
    for (const Candidate& c : reds)
        values.push_back(c.count);
    // Only the first kReds places are ordered, highest first; the rest stay unsorted and are never
    // read.
    std::partial_sort(values.begin(), values.begin() + kReds, values.end(), std::greater<>());
    std::vector<std::string> topTexts;
    for (std::size_t i = 0; i < kReds; ++i)
        topTexts.push_back(std::to_string(values[i]));

    // A tie at the last place lets more rows match than fit; the size check keeps the earlier ones
    // in table order.
    for (const Candidate& c : reds) {
        if (std::find(topTexts.begin(), topTexts.end(), c.countText) != topTexts.end() &&
            pick.reds.size() < kReds)
            pick.reds.push_back(c.number);
        // Called once per red row, and a false return drops the whole pick.
        if (letEventsRun && !letEventsRun())
            return std::nullopt;
    }

    // Count texts that are not plain decimal ("010") match no value; such a
    // table cannot give a whole ticket either.
    if (pick.blue.empty() || pick.reds.size() < kReds)
        return std::nullopt;
    return pick;
}

// Each red keeps the table's own text and is followed by one space, the last included: {"3","17"}
// gives "3 17 ".
std::string highCountRedPart(const HighCountPick& pick) {
    std::string part;
    for (const std::string& red : pick.reds) {
        part += red;
        part += ' ';
    }
    return part;
}

} // namespace ssq::picks
