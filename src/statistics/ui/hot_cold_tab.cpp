/*
 * Builds the hot/cold tab. showFigures takes per-number figures for both zones and fills a
 * sortable table with one row per number, front zone first, using the hot_cold_column indices. It
 * then passes the same figures to the CountChart. The CSV button writes figuresCsv of the last
 * stored table through a save dialog and emits reported with any non-empty outcome.
 */
#include "statistics/ui/hot_cold_tab.h"

#include "draw/number_text.h"
#include "platform/ui/save_file.h"
#include "statistics/table_csv.h"
#include "statistics/ui/count_chart.h"
#include "text/qt/qt_text.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ssq::statistics {
namespace {

// A cell that sorts by its number, not by its text.
QTableWidgetItem* numberItem(double value, int decimals) {
    // A number in DisplayRole makes the column sort numerically, so 10 comes after 9. With
    // decimals the value goes through its rounded text, so the cell shows and sorts by the same
    // figure, e.g. 5.678 becomes 5.68. With 0 decimals the cast truncates toward zero.
    auto* item = new QTableWidgetItem;
    item->setData(Qt::DisplayRole,
                  decimals == 0 ? QVariant(static_cast<int>(value))
                                : QVariant(QString::number(value, 'f', decimals).toDouble()));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// A row of a number of `zone` ("红 01", "前 01"), the front zone's in red.
void fillRow(QTableWidget& table, int row, const NumberFigures& f, const draw::Zone& zone,
             bool front) {
    using namespace hot_cold_column;
    // Within a zone, the two-digit padding makes text order equal number order, so this text
    // column still sorts correctly there.
    auto* number = new QTableWidgetItem(
        text::utf8ToQString(std::string(zone.mark) + " " + draw::twoDigits(f.number)));
    number->setForeground(front ? QColor(0xd0, 0x1c, 0x1c) : QColor(0x1c, 0x4f, 0xc8));
    table.setItem(row, Number, number);
    table.setItem(row, Count, numberItem(f.figures.count, 0));
    // Share is a fraction and is shown as a percentage, e.g. 0.1834 becomes 18.34.
    table.setItem(row, Share, numberItem(f.share * 100, 2));
    table.setItem(row, Expected, numberItem(f.expected, 2));
    table.setItem(row, Current, numberItem(f.figures.currentOmission, 0));
    table.setItem(row, Average, numberItem(f.figures.averageOmission, 2));
    table.setItem(row, Max, numberItem(f.figures.maxOmission, 0));
}

} // namespace

HotColdTab::HotColdTab(QWidget* parent)
    : QWidget(parent), m_table(new QTableWidget(0, hot_cold_column::Columns, this)),
      m_chart(new CountChart(this)), m_csvButton(new QPushButton(QStringLiteral("导出CSV"), this)) {
    m_table->setObjectName(QStringLiteral("冷热表"));
    m_table->setAccessibleName(
        QStringLiteral("各号码的出现次数、占比、期望次数与遗漏，可按列排序"));
    m_table->setHorizontalHeaderLabels({QStringLiteral("号码"), QStringLiteral("出现次数"),
                                        QStringLiteral("占比%"), QStringLiteral("期望次数"),
                                        QStringLiteral("当前遗漏"), QStringLiteral("平均遗漏"),
                                        QStringLiteral("最大遗漏")});
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_chart->setObjectName(QStringLiteral("次数柱状图"));
    m_csvButton->setObjectName(QStringLiteral("导出冷热CSV"));
    m_csvButton->setAccessibleName(QStringLiteral("把冷热与遗漏表导出为CSV文件"));
    auto* note = new QLabel(text::utf8ToQString(kIndependenceNote), this);
    note->setObjectName(QStringLiteral("独立性说明"));
    note->setWordWrap(true);
    note->setAccessibleName(note->text());

    auto* bottom = new QHBoxLayout;
    // The note takes all spare width through its stretch of 1, which keeps the button at the right
    // edge.
    bottom->addWidget(note, 1);
    bottom->addWidget(m_csvButton);
    auto* layout = new QVBoxLayout(this);
    // The table and the chart divide the height 3 to 2.
    layout->addWidget(m_table, 3);
    layout->addWidget(m_chart, 2);
    layout->addLayout(bottom);

    connect(m_csvButton, &QPushButton::clicked, this, [this] {
        const QString outcome = platform::exportWithDialog(
            this, QStringLiteral("导出冷热与遗漏"), QStringLiteral("冷热与遗漏.csv"),
            [this](const QString& path) { return exportCsv(path); });
        if (!outcome.isEmpty())
            emit reported(outcome);
    });
}

void HotColdTab::showFigures(const TrendTable& table) {
    m_trend = table;
    const std::vector<NumberFigures> reds = redFigures(table);
    const std::vector<NumberFigures> blues = blueFigures(table);
    // With sorting on, each setItem could re-sort the table and move the half-filled row,
    // scattering its cells across rows.
    m_table->setSortingEnabled(false);
    // Resizing to the combined count lets the loops below replace every cell, front rows first,
    // then back rows.
    m_table->setRowCount(static_cast<int>(reds.size() + blues.size()));
    int row = 0;
    const draw::Game& game = draw::game(table.game);
    for (const NumberFigures& f : reds)
        fillRow(*m_table, row++, f, game.front, true);
    for (const NumberFigures& f : blues)
        fillRow(*m_table, row++, f, game.back, false);
    // Sorting stays where the user put it; the first time it is by number.
    if (!m_table->isSortingEnabled())
        m_table->horizontalHeader()->setSortIndicator(hot_cold_column::Number, Qt::AscendingOrder);
    // Turning sorting back on re-sorts the rows by the header's current indicator.
    m_table->setSortingEnabled(true);
    // The chart gets the unsorted vectors, so its bars stay in number order whatever order the
    // table is sorted in.
    m_chart->setFigures(reds, blues);
}

bool HotColdTab::exportCsv(const QString& path) const {
    return platform::saveBytes(path, figuresCsv(m_trend));
}

} // namespace ssq::statistics
