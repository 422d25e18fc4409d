#pragma once
// DrawTable: the report list 超级列表框开奖数据. Each row shows a draw's cells
// exactly as they were extracted, and keeps beside them the draw they were
// read as (none when the cells are not a readable draw), so readers of draws
// never parse cells. Rows are appended at the end in extraction order and
// never changed after, except that a fill from the local draw store replaces
// them all.

#include "draw/draw.h"
#include "history/draw_columns.h"
#include "history/results_page.h"
#include "platform/ui/report_list.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ssq::history {

class DrawTable : public platform::ReportList {
    Q_OBJECT
public:
    // Eleven titled columns; the full row highlights on selection and stays
    // highlighted while the list does not have the focus.
    explicit DrawTable(QWidget* parent = nullptr);

    // Appends a row whose column 0 holds serialText and whose other cells are
    // empty, with no draw beside it; returns its index.
    int appendRow(const std::string& serialText);
    // Appends a row of a serial and the ten cells after it, with `draw`
    // beside it, in one insertion; returns its index.
    int appendDraw(const std::string& serialText, const DrawFields& fields,
                   std::optional<draw::Draw> draw);
    // Appends a row per draw, its cells as a list page shows them and serials
    // counting up from firstSerial, in one insertion; returns the first index.
    int appendDraws(std::int32_t firstSerial, std::span<const draw::Draw> draws);
    // Removes every row (before a fill from the local draw store).
    void clear();

    // The draws beside the rows, in row order; rows without one are left out.
    std::vector<draw::Draw> draws() const;

private:
    std::vector<std::optional<draw::Draw>> m_draws; // one per row
};

} // namespace ssq::history
