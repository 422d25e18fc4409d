/*
 * Draws the trend chart with one look for three targets. TrendDelegate paints single cells in the
 * view, renderTrend and trendImage paint a title row plus rows into a QImage, and printTrend
 * spreads the rows over printer pages. All three go through paintTrendCell, which uses only a
 * cell's kind and text, and through trendColumnWidth; every row is kTrendRowHeight tall.
 * TrendTextCache keeps one QStaticText layout per text for each weight. Each image or print job
 * creates its own cache, while the delegate keeps one for its whole life.
 */
#include "statistics/ui/trend_painter.h"

#include <QHash>
#include <QPainter>
#include <QPrinter>
#include <QStaticText>

#include <algorithm>

namespace ssq::statistics {
namespace {

const QColor kRed(0xd0, 0x1c, 0x1c);
const QColor kBlue(0x1c, 0x4f, 0xc8);
const QColor kGrey(0x9a, 0x9a, 0x9a);
const QColor kGrid(0xdd, 0xdd, 0xdd);
const QColor kFigureBand(0xf3, 0xf0, 0xe0);
const QColor kStatsBand(0xf5, 0xf5, 0xf5);

// For 33 front and 16 back numbers this gives 70 + 84 + 33×24 + 3×44 + 16×24 = 1462 pixels.
int imageWidth(const TrendModel& model) {
    int width = 0;
    for (int c = 0; c < model.columnCount(); ++c)
        width += trendColumnWidth(model.columns(), c);
    return width;
}

// Cells are placed left to right at a running x; top is the row's y.
void paintRow(QPainter& painter, const TrendModel& model, int row, int top, TrendTextCache& texts) {
    int left = 0;
    for (int c = 0; c < model.columnCount(); ++c) {
        const QRect rect(left, top, trendColumnWidth(model.columns(), c), kTrendRowHeight);
        paintTrendCell(painter, rect, model.kind(row, c), model.text(row, c), texts);
        left += rect.width();
    }
}

} // namespace

// Plain and bold texts are kept in separate maps because each QStaticText is prepared for one
// font.
struct TrendTextCache::Fonts {
    QFont plain;
    QFont bold;
    QHash<QString, QStaticText> plainTexts;
    QHash<QString, QStaticText> boldTexts;
};

TrendTextCache::TrendTextCache() : m_fonts(std::make_unique<Fonts>()) {
    m_fonts->plain.setPixelSize(11);
    m_fonts->bold = m_fonts->plain;
    m_fonts->bold.setBold(true);
}

TrendTextCache::~TrendTextCache() = default;

const QFont& TrendTextCache::font(bool bold) const {
    return bold ? m_fonts->bold : m_fonts->plain;
}

void TrendTextCache::draw(QPainter& painter, const QRect& rect, const QString& text, bool bold) {
    QHash<QString, QStaticText>& texts = bold ? m_fonts->boldTexts : m_fonts->plainTexts;
    auto found = texts.find(text);
    // The first draw of a text prepares its layout with an identity transform; later draws reuse
    // it. PlainText keeps any text from being read as rich text.
    if (found == texts.end()) {
        QStaticText laid(text);
        laid.setTextFormat(Qt::PlainText);
        laid.prepare(QTransform(), font(bold));
        found = texts.insert(text, laid);
    }
    // The painter's font must match the font the text was prepared with, or drawStaticText lays it
    // out again.
    painter.setFont(font(bold));
    const QSizeF size = found->size();
    // Centring example: a 24-pixel cell holding a 14-pixel-wide text starts the text 5 pixels in.
    painter.drawStaticText(QPointF(rect.x() + (rect.width() - size.width()) / 2,
                                   rect.y() + (rect.height() - size.height()) / 2),
                           *found);
}

int trendColumnWidth(const TrendColumns& columns, int column) {
    if (column == trend_column::Period)
        return 70;
    if (column == trend_column::Date)
        return 84;
    // Sum, span and odd-even are 44 pixels wide; ball columns and any other column are 24.
    if (column >= columns.sum && column <= columns.oddEven)
        return 44;
    return 24;
}

void paintTrendCell(QPainter& painter, const QRect& rect, CellKind kind, const QString& text,
                    TrendTextCache& texts) {
    // Called for every cell in sight: the painter's state is set field by
    // field instead of saved and restored.
    if (kind == CellKind::Figure)
        painter.fillRect(rect, kFigureBand);
    painter.setPen(kGrid);
    // Each cell draws only its bottom and right edges, so adjacent cells form the grid without any
    // line being drawn twice.
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
    if (kind == CellKind::RedBall || kind == CellKind::BlueBall) {
        // The ball is 3 pixels smaller than the cell's shorter side, so a 24×20 cell gets a
        // 17-pixel ball.
        const int size = std::min(rect.width(), rect.height()) - 3;
        const QRect ball(rect.center().x() - size / 2, rect.center().y() - size / 2, size, size);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kind == CellKind::RedBall ? kRed : kBlue);
        painter.drawEllipse(ball);
        // The painter's state is not saved here, so the brush and antialiasing are reset before
        // returning; otherwise later cells would inherit them.
        painter.setBrush(Qt::NoBrush);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(Qt::white);
        texts.draw(painter, ball, text, true);
        return;
    }
    painter.setPen(kind == CellKind::Omission ? kGrey : QColor(Qt::black));
    texts.draw(painter, rect, text, kind == CellKind::Figure);
}

void paintTrendHeader(QPainter& painter, int top, const TrendModel& model) {
    // The header does save and restore, because its bold font would otherwise carry over to the
    // cells painted after it.
    painter.save();
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    int left = 0;
    const TrendColumns& columns = model.columns();
    for (int c = 0; c < columns.count; ++c) {
        const QRect rect(left, top, trendColumnWidth(columns, c), kTrendRowHeight);
        painter.fillRect(rect, kStatsBand);
        painter.setPen(kGrid);
        // The outline is pulled in by one pixel so its right and bottom lines stay inside the
        // cell.
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        painter.setPen(columns.isRed(c) ? kRed : columns.isBlue(c) ? kBlue : QColor(Qt::black));
        painter.drawText(rect, Qt::AlignCenter,
                         model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
        left += rect.width();
    }
    painter.restore();
}

QImage renderTrend(const TrendModel& model, int first, int count) {
    // The range is clamped to the model. For example, with 50 rows, first 45 and count 10, count
    // becomes 5 and the image is (5 + 1) × 20 = 120 pixels tall.
    first = std::clamp(first, 0, model.rowCount());
    count = std::clamp(count, 0, model.rowCount() - first);
    QImage image(imageWidth(model), (count + 1) * kTrendRowHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TrendTextCache texts;
    paintTrendHeader(painter, 0, model);
    for (int i = 0; i < count; ++i)
        paintRow(painter, model, first + i, (i + 1) * kTrendRowHeight, texts);
    return image;
}

QImage trendImage(const TrendModel& model) {
    if (model.rowCount() == 0)
        return {};
    // With 1500 draws, first is 500 and 1004 rows are rendered, the figure rows included. With 800
    // draws, first is 0.
    const int first = std::max(0, model.drawRows() - kMaxImageRows);
    return renderTrend(model, first, model.rowCount() - first);
}

bool printTrend(const TrendModel& model, QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    // The scale fits the chart to the page width. For example, a 4800×6800 page with a 1462-pixel
    // chart gives a scale of about 3.28. A row is then about 65.7 pixels, so 103 rows fit, and 102
    // remain for draws under the title row.
    const double scale = static_cast<double>(page.width()) / imageWidth(model);
    const int rowsPerPage =
        std::max(1, static_cast<int>(page.height() / (kTrendRowHeight * scale)) - 1);
    painter.scale(scale, scale);
    TrendTextCache texts;
    // A new page is started only after the first, because the printer already begins on a page.
    for (int first = 0; first < model.rowCount(); first += rowsPerPage) {
        if (first > 0)
            printer.newPage();
        paintTrendHeader(painter, 0, model);
        const int last = std::min(model.rowCount(), first + rowsPerPage);
        for (int row = first; row < last; ++row)
            paintRow(painter, model, row, (row - first + 1) * kTrendRowHeight, texts);
    }
    // The return value of end tells the caller whether the print job finished.
    return painter.end();
}

void TrendDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const {
    // A model that is not a TrendModel falls back to the default painting.
    const auto* model = qobject_cast<const TrendModel*>(index.model());
    if (!model) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The lightened highlight is painted first, and the cell is painted on top of it.
    if (option.state & QStyle::State_Selected)
        painter->fillRect(option.rect, option.palette.highlight().color().lighter(170));
    paintTrendCell(*painter, option.rect, model->kind(index.row(), index.column()),
                   model->text(index.row(), index.column()), m_texts);
}

QSize TrendDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* model = qobject_cast<const TrendModel*>(index.model());
    if (!model)
        return QStyledItemDelegate::sizeHint(option, index);
    // Every cell asks for its column's width and the fixed row height.
    return {trendColumnWidth(model->columns(), index.column()), kTrendRowHeight};
}

} // namespace ssq::statistics
