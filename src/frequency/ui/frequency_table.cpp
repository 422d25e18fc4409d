/*
 * Sets up the frequency list's columns, its selection look and its start-up rows. fill() appends
 * 49 rows: the first 33 are numbered as reds, the blue numbers go into the first 16, and the last
 * 16 rows stay blank. removeBlankRows() is then called tick by tick to remove the blank rows.
 */
#include "frequency/ui/frequency_table.h"

#include "frequency/frequency_counter.h"

#include <QPalette>
#include <QStyledItemDelegate>

namespace ssq::frequency {
namespace {

// A report list without full-row select highlights only the first cell of the
// selected row.
class FirstCellHighlight : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // Clearing the selected state outside column 0 means only the first cell is drawn as
        // selected, though the whole row is selected.
        if (index.column() != 0)
            option->state &= ~QStyle::State_Selected;
    }
};

} // namespace

FrequencyTable::FrequencyTable(QWidget* parent)
    : ReportList(
          {{"xh", 1, "序号"}, {"红球", 50}, {"出现次数", 60}, {"蓝球", 50}, {"出现次数", 60}},
          parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setItemDelegate(new FirstCellHighlight(this));

    // Without the focus the selection is not shown.
    QPalette colours = palette();
    // The inactive highlight takes the plain base and text colours, so a selected row looks
    // unselected once the focus leaves.
    colours.setColor(QPalette::Inactive, QPalette::Highlight, colours.color(QPalette::Base));
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText, colours.color(QPalette::Text));
    setPalette(colours);
}

void FrequencyTable::fill() {
    for (int n = 1; n <= RedNumbers; ++n) {
        const int row = appendRow();
        // The serial is row + 1, so rows 0..32 get 1..33, the same as their red number.
        setCell(row, frequency_column::Serial, std::to_string(row + 1));
        setCell(row, frequency_column::RedNumber, std::to_string(n));
    }
    for (int k = 1; k <= BlueNumbers; ++k) {
        const int appended = appendRow();
        // Blue k is appended at index 32 + k, so subtracting 33 writes it into row k - 1. For
        // example, k = 1 is appended at 33 and lands in row 0.
        setCell(appended - RedNumbers, frequency_column::BlueNumber, std::to_string(k));
    }
}

bool FrequencyTable::removeBlankRows() {
    for (int i = 0; i < rows(); ++i)
        if (cell(i, frequency_column::RedNumber).empty())
            deleteRow(i);
    // Deleting every other blank row, the sixteen blank rows shrink 16, 8, 4, 2, 1, 0 over five
    // ticks. Only the fifth tick returns true. An empty list returns false.
    return rows() > 0 && !cell(rows() - 1, frequency_column::RedNumber).empty();
}

} // namespace ssq::frequency
