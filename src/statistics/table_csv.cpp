/*
 * Turns a built TrendTable into CSV text. trendCsv writes one row per draw of the range with the
 * omission chart, then a footer of column figures. figuresCsv, fairnessCsv and statsCsv write the
 * per-number figures and the chi-square rows. Every record goes through text::csvRecord. The
 * figure and fairness bodies are built without the byte-order mark, so statsCsv can put both under
 * a single mark. draw::game supplies the zone marks, column counts and published period text, so
 * the same code serves either game.
 */
#include "statistics/table_csv.h"

#include "draw/number_text.h"
#include "text/csv.h"

#include <cstdio>

namespace ssq::statistics {
namespace {

// Row labels of the trend chart's footer. Their order is the index that figureValue switches on,
// so the two must change together.
std::vector<std::string> figureNames() {
    return {"出现次数", "平均遗漏", "最大遗漏", "最大连出"};
}

// Index 3, and any other value, falls to the default and gives the longest run.
std::string figureValue(const ColumnFigures& f, int which) {
    switch (which) {
    case 0:
        return std::to_string(f.count);
    case 1:
        return fixedText(f.averageOmission, 2);
    case 2:
        return std::to_string(f.maxOmission);
    default:
        return std::to_string(f.maxStreak);
    }
}

// One record per number, in the same column order as the figureRecords header. The share is scaled
// to per cent with two places, so 0.1818 becomes "18.18".
void addFigureRows(std::vector<NumberFigures> rows, std::string_view colour, std::string& out) {
    for (const NumberFigures& r : rows)
        out += text::csvRecord(
            {draw::twoDigits(r.number), std::string(colour), std::to_string(r.figures.count),
             fixedText(r.share * 100, 2), fixedText(r.expected, 2),
             std::to_string(r.figures.currentOmission), fixedText(r.figures.averageOmission, 2),
             std::to_string(r.figures.maxOmission), std::to_string(r.figures.maxStreak)});
}

void addFairnessRow(const std::optional<ChiSquare>& test, std::string_view colour,
                    const TrendTable& table, std::string& out) {
    // Period 0 is the table's mark for an empty range, so it becomes an empty cell rather than a
    // published period.
    const auto period = [&table](std::int32_t p) {
        return p != 0 ? draw::publishedPeriod(draw::game(table.game), p) : std::string();
    };
    std::vector<std::string> fields{std::string(colour), std::to_string(table.rows.size()),
                                    period(table.firstPeriod), period(table.lastPeriod)};
    // With no test result the three test cells stay empty, which keeps the row as wide as the
    // header.
    if (!test) {
        fields.insert(fields.end(), {"", "", ""});
    } else {
        char p[32];
        // %.6g keeps six significant digits, so a very small p value still shows as an exponent
        // instead of rounding to zero the way fixed places would.
        std::snprintf(p, sizeof p, "%.6g", test->pValue);
        fields.insert(fields.end(),
                      {fixedText(test->statistic, 4), std::to_string(test->degreesOfFreedom), p});
    }
    out += text::csvRecord(fields);
}

// The records of the figures and of the fairness test, without the byte-order mark.
std::string figureRecords(const TrendTable& table) {
    const draw::Game& game = draw::game(table.game);
    std::string out = text::csvRecord({"号码", std::string(game.markTitle), "出现次数", "占比%",
                                       "期望次数", "当前遗漏", "平均遗漏", "最大遗漏", "最大连出"});
    addFigureRows(redFigures(table), game.front.mark, out);
    addFigureRows(blueFigures(table), game.back.mark, out);
    return out;
}

std::string fairnessRecords(const TrendTable& table) {
    const draw::Game& game = draw::game(table.game);
    std::string out = text::csvRecord(
        {std::string(game.markTitle), "期数", "首期", "末期", "卡方统计量", "自由度", "p值"});
    addFairnessRow(redFairness(table), game.front.mark, table, out);
    addFairnessRow(blueFairness(table), game.back.mark, table, out);
    return out;
}

} // namespace

// The number of places comes from the argument through %.*f rather than from a fixed format
// string.
std::string fixedText(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string trendCsv(std::span<const draw::Draw> history, const TrendTable& table) {
    const draw::Game& game = draw::game(table.game);
    std::vector<std::string> header{"期号", "日期"};
    for (int n = 1; n <= game.front.numbers; ++n)
        header.push_back(std::string(game.front.mark) + draw::twoDigits(n));
    header.insert(header.end(), {"和值", "跨度", "奇偶比"});
    for (int n = 1; n <= game.back.numbers; ++n)
        header.push_back(std::string(game.back.mark) + draw::twoDigits(n));
    // Only the start of the file gets the byte-order mark; the header record follows it directly.
    std::string out(text::kUtf8Bom);
    out += text::csvRecord(header);
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const TrendRow& row = table.rows[i];
        // table.first + i maps row i back to its draw, so `history` must be the same span the
        // table was built from.
        const draw::Draw& draw = history[table.first + i];
        std::vector<std::string> fields{draw::publishedPeriod(game, draw.period), draw.date};
        for (int omission : row.redOmission)
            fields.push_back(std::to_string(omission));
        fields.insert(fields.end(), {std::to_string(row.sum), std::to_string(row.span),
                                     oddEvenText(row.odd, table.game)});
        for (int omission : row.blueOmission)
            fields.push_back(std::to_string(omission));
        out += text::csvRecord(fields);
    }
    // Footer: one record per figure, laid out under the header so each value sits in its number's
    // column. There is an empty cell under 日期 and three under 和值, 跨度 and 奇偶比.
    const std::vector<std::string> names = figureNames();
    for (int which = 0; which < static_cast<int>(names.size()); ++which) {
        std::vector<std::string> fields{names[which], ""};
        for (const ColumnFigures& f : table.red)
            fields.push_back(figureValue(f, which));
        fields.insert(fields.end(), {"", "", ""});
        for (const ColumnFigures& f : table.blue)
            fields.push_back(figureValue(f, which));
        out += text::csvRecord(fields);
    }
    return out;
}

std::string figuresCsv(const TrendTable& table) {
    return std::string(text::kUtf8Bom) + figureRecords(table);
}

std::string fairnessCsv(const TrendTable& table) {
    return std::string(text::kUtf8Bom) + fairnessRecords(table);
}

std::string statsCsv(const TrendTable& table) {
    // The extra CR LF after the figure records leaves the blank line between the two tables.
    return std::string(text::kUtf8Bom) + figureRecords(table) + "\r\n" + fairnessRecords(table);
}

} // namespace ssq::statistics
