/*
 * Keeps m_draws parallel to the rows: each append pushes one entry per row it adds, and clear()
 * empties both, so row i's draw is m_draws[i]. appendDraw and appendDraws build one flat list of
 * cells, eleven per row, and pass it to appendRowsWith in a single insertion.
 */
#include "history/ui/draw_table.h"

#include "history/draw_rows.h"

#include <QPalette>

namespace ssq::history {

DrawTable::DrawTable(QWidget* parent)
    : ReportList({{"序号", 50},
                  {"开奖日期", 76},
                  {"期号", 60},
                  {"红球1", 50},
                  {"红球2", 50},
                  {"红球3", 50},
                  {"红球4", 50},
                  {"红球5", 50},
                  {"红球6", 50},
                  {"蓝球", 50},
                  {"销售额(元)", 80}},
                 parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);

    // The selection stays shown in the active colours without the focus.
    QPalette colours = palette();
    // The inactive highlight copies the active highlight colours, so the selection looks the same
    // with or without the focus.
    colours.setColor(QPalette::Inactive, QPalette::Highlight,
                     colours.color(QPalette::Active, QPalette::Highlight));
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     colours.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(colours);
}

int DrawTable::appendRow(const std::string& serialText) {
    // The empty entry is pushed so that the new row still has its place in m_draws.
    m_draws.emplace_back();
    return appendRowWith(serialText);
}

int DrawTable::appendDraw(const std::string& serialText, const DrawFields& fields,
                          std::optional<draw::Draw> draw) {
    std::vector<std::string> cells{serialText};
    cells.insert(cells.end(), fields.begin(), fields.end());
    m_draws.push_back(std::move(draw));
    return appendRowsWith(std::move(cells));
}

int DrawTable::appendDraws(std::int32_t firstSerial, std::span<const draw::Draw> draws) {
    std::vector<std::string> cells;
    // draw_column::Count is 11: one serial plus the ten DrawFields cells for each draw.
    cells.reserve(draws.size() * draw_column::Count);
    std::int32_t serial = firstSerial;
    for (const draw::Draw& d : draws) {
        cells.push_back(std::to_string(serial++));
        const DrawFields fields = fieldsOf(d);
        cells.insert(cells.end(), fields.begin(), fields.end());
        // Each draw passed in is stored, so every row this adds has a draw beside it.
        m_draws.emplace_back(d);
    }
    return appendRowsWith(std::move(cells));
}

void DrawTable::clear() {
    m_draws.clear();
    clearRows();
}

std::vector<draw::Draw> DrawTable::draws() const {
    std::vector<draw::Draw> out;
    out.reserve(m_draws.size());
    for (const std::optional<draw::Draw>& d : m_draws)
        if (d)
            out.push_back(*d);
    return out;
}

} // namespace ssq::history
