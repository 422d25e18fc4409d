/*
 * Builds the trend tab: a read-only table view over a TrendModel, painted by a TrendDelegate, with
 * three buttons below it. Each button goes through a dialog to savePng, exportCsv or print, which
 * all render from the same model, and the outcome text reaches the window through the reported
 * signal. New data arrives only through showTrend, which reloads the model, then resizes the
 * columns and scrolls.
 */
#include "statistics/ui/trend_tab.h"

#include "platform/ui/save_file.h"
#include "statistics/table_csv.h"
#include "statistics/ui/trend_painter.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ssq::statistics {

TrendTab::TrendTab(QWidget* parent)
    : QWidget(parent), m_model(new TrendModel(this)), m_view(new QTableView(this)),
      m_pngButton(new QPushButton(QStringLiteral("保存PNG"), this)),
      m_printButton(new QPushButton(QStringLiteral("打印"), this)),
      m_csvButton(new QPushButton(QStringLiteral("导出CSV"), this)) {
    m_view->setObjectName(QStringLiteral("走势图表"));
    m_view->setAccessibleName(QStringLiteral("走势图：每期一行，开出的号码为彩球，其余为遗漏期数"));
    m_view->setModel(m_model);
    // Parented to the view, the delegate is deleted with it.
    m_view->setItemDelegate(new TrendDelegate(m_view));
    m_view->setShowGrid(false);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_view->verticalHeader()->hide();
    // Fixed sizes: the view never measures cells, so thousands of rows open at once.
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->verticalHeader()->setDefaultSectionSize(kTrendRowHeight);
    m_view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Lets columns as narrow as 8 pixels keep the width trendColumnWidth gives them, since a
    // section is not made smaller than this minimum.
    m_view->horizontalHeader()->setMinimumSectionSize(8);
    // Run already for the empty model, so the view has widths before any trend arrives.
    setColumnWidths();

    m_pngButton->setObjectName(QStringLiteral("保存PNG"));
    m_pngButton->setAccessibleName(QStringLiteral("把走势图保存为PNG图片"));
    m_printButton->setObjectName(QStringLiteral("打印"));
    m_printButton->setAccessibleName(QStringLiteral("打印走势图"));
    m_csvButton->setObjectName(QStringLiteral("导出走势CSV"));
    m_csvButton->setAccessibleName(QStringLiteral("把走势图导出为CSV文件"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_pngButton);
    buttons->addWidget(m_printButton);
    buttons->addWidget(m_csvButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_view);
    layout->addLayout(buttons);

    connect(m_pngButton, &QPushButton::clicked, this, [this] {
        const QString outcome = platform::exportWithDialog(
            this, QStringLiteral("保存走势图"), QStringLiteral("走势图.png"),
            [this](const QString& path) { return savePng(path); });
        // An empty outcome is not reported, so the status line is left as it is.
        if (!outcome.isEmpty())
            emit reported(outcome);
    });
    connect(m_csvButton, &QPushButton::clicked, this, [this] {
        const QString outcome = platform::exportWithDialog(
            this, QStringLiteral("导出走势图"), QStringLiteral("走势图.csv"),
            [this](const QString& path) { return exportCsv(path); });
        if (!outcome.isEmpty())
            emit reported(outcome);
    });
    connect(m_printButton, &QPushButton::clicked, this, [this] {
        QPrinter printer(QPrinter::HighResolution);
        QPrintDialog dialog(&printer, this);
        // A cancelled dialog prints nothing and reports nothing.
        if (dialog.exec() == QDialog::Accepted)
            emit reported(print(printer) ? QStringLiteral("走势图已送去打印")
                                         : QStringLiteral("打印失败"));
    });
}

void TrendTab::showTrend(const std::vector<draw::Draw>& history, const TrendTable& table) {
    m_model->setTrend(history, table);
    // Must come after setTrend, since the model's columns decide how many widths there are and how
    // wide each is.
    setColumnWidths();
    // The newest draws first in sight, the figure rows just below them.
    m_view->scrollToBottom();
}

void TrendTab::setColumnWidths() {
    for (int c = 0; c < m_model->columnCount(); ++c)
        m_view->setColumnWidth(c, trendColumnWidth(m_model->columns(), c));
}

bool TrendTab::savePng(const QString& path) const {
    const QImage image = trendImage(*m_model);
    // A null image fails at once, without writing a file.
    return !image.isNull() && image.save(path, "PNG");
}

bool TrendTab::exportCsv(const QString& path) const {
    return platform::saveBytes(path, trendCsv(m_model->history(), m_model->table()));
}

bool TrendTab::print(QPrinter& printer) const {
    // Returns whatever printTrend reports, which the print button turns into its status text.
    return printTrend(*m_model, printer);
}

} // namespace ssq::statistics
