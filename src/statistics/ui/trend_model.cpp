/*
 * Serves the trend chart as a flat table model. setTrend stores the draw history and the trend
 * table inside a model reset and derives the column layout from the table's game. Every cell's
 * text and kind are then computed on request from those two. Rows below drawRows are draws, mapped
 * into m_history from m_table.first, and the last kFigureRows rows hold per-column figures. data
 * answers the display and accessible-text roles with the same text, and KindRole with the CellKind
 * as an int.
 */
#include "statistics/ui/trend_model.h"

#include "draw/number_text.h"
#include "text/qt/qt_text.h"

namespace ssq::statistics {
namespace {

// Indexed by figure row: 0 is count, 1 is average omission, 2 is max omission and 3 is max streak.
const char* const kFigureNames[kFigureRows] = {"出现次数", "平均遗漏", "最大遗漏", "最大连出"};

// Handles only the integer figures: figureText formats row 1 itself, so the default branch serves
// row 3.
int figureOf(const ColumnFigures& f, int which) {
    switch (which) {
    case 0:
        return f.count;
    case 2:
        return f.maxOmission;
    default:
        return f.maxStreak;
    }
}

} // namespace

// Columns follow each other in order. With 33 front and 16 back numbers, the reds take columns
// 2..34, sum is 35, span 36 and oddEven 37. Blues start at 38, and count is 54.
TrendColumns::TrendColumns(draw::GameId game)
    : sum(trend_column::FirstRed + draw::game(game).front.numbers), span(sum + 1), oddEven(sum + 2),
      firstBlue(sum + 3), count(firstBlue + draw::game(game).back.numbers) {}

TrendModel::TrendModel(QObject* parent) : QAbstractTableModel(parent) {}

void TrendModel::setTrend(std::vector<draw::Draw> history, TrendTable table) {
    // The moves and the column recompute happen inside one reset, so a view never sees the new
    // rows with the old column layout.
    beginResetModel();
    m_history = std::move(history);
    m_table = std::move(table);
    m_columns = TrendColumns(m_table.game);
    endResetModel();
}

int TrendModel::rowCount(const QModelIndex& parent) const {
    // An empty trend shows no rows at all, not even the figure rows. Otherwise, for example, 100
    // draws give 104 rows.
    return parent.isValid() || m_table.rows.empty() ? 0 : drawRows() + kFigureRows;
}

int TrendModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_columns.count;
}

CellKind TrendModel::kind(int row, int column) const {
    // Figure rows are decided before the rows vector is indexed, since they lie past its end.
    if (row >= drawRows())
        return CellKind::Figure;
    const TrendRow& r = m_table.rows[static_cast<std::size_t>(row)];
    // An omission of 0 means the number was drawn in that row.
    if (m_columns.isRed(column))
        return r.redOmission[static_cast<std::size_t>(column - trend_column::FirstRed)] == 0
                   ? CellKind::RedBall
                   : CellKind::Omission;
    if (m_columns.isBlue(column))
        return r.blueOmission[static_cast<std::size_t>(column - m_columns.firstBlue)] == 0
                   ? CellKind::BlueBall
                   : CellKind::Omission;
    // Period, date, sum, span and odd-even cells are all plain text.
    return CellKind::Text;
}

QString TrendModel::figureText(int which, int column) const {
    const ColumnFigures* f = nullptr;
    if (m_columns.isRed(column))
        f = &m_table.red[static_cast<std::size_t>(column - trend_column::FirstRed)];
    else if (m_columns.isBlue(column))
        f = &m_table.blue[static_cast<std::size_t>(column - m_columns.firstBlue)];
    // The period column holds the figure names. It is checked before the null test because it has
    // no ColumnFigures of its own.
    if (column == trend_column::Period)
        return text::utf8ToQString(kFigureNames[which]);
    // The date, sum, span and odd-even columns have no figures, so they stay blank in figure rows.
    if (!f)
        return {};
    // Values below 9.95 round to at most 9.9 and keep one decimal. Larger values would print 10.0
    // or more, so they are shown as whole numbers, e.g. 12.4 becomes "12".
    if (which == 1) // one decimal while it fits the narrow ball column
        return QString::number(f->averageOmission, 'f', f->averageOmission < 9.95 ? 1 : 0);
    return QString::number(figureOf(*f, which));
}

QString TrendModel::text(int row, int column) const {
    using namespace trend_column;
    // Out-of-range requests get empty text instead of indexing past the vectors.
    if (row < 0 || row >= rowCount() || column < 0 || column >= m_columns.count)
        return {};
    if (row >= drawRows())
        return figureText(row - drawRows(), column);
    const TrendRow& r = m_table.rows[static_cast<std::size_t>(row)];
    // Draw row r is history[first + r], so the table covers a contiguous slice of the history.
    const draw::Draw& d = m_history[m_table.first + static_cast<std::size_t>(row)];
    if (column == Period)
        return text::utf8ToQString(draw::publishedPeriod(draw::game(m_table.game), d.period));
    if (column == Date)
        return text::utf8ToQString(d.date);
    // A drawn number shows itself in two digits (index 0 shows "01"); otherwise the cell shows how
    // many draws it has been missing.
    const auto ballOrOmission = [](const std::vector<int>& omissions, int index) {
        const int omission = omissions[static_cast<std::size_t>(index)];
        return omission == 0 ? text::utf8ToQString(draw::twoDigits(index + 1))
                             : QString::number(omission);
    };
    if (m_columns.isRed(column))
        return ballOrOmission(r.redOmission, column - FirstRed);
    if (column == m_columns.sum)
        return QString::number(r.sum);
    if (column == m_columns.span)
        return QString::number(r.span);
    if (column == m_columns.oddEven)
        return text::utf8ToQString(oddEvenText(r.odd, m_table.game));
    // Only back-zone columns reach this point, because out-of-range columns were rejected above.
    return ballOrOmission(r.blueOmission, column - m_columns.firstBlue);
}

QVariant TrendModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return text(index.row(), index.column());
    if (role == KindRole)
        return static_cast<int>(kind(index.row(), index.column()));
    return {};
}

QVariant TrendModel::headerData(int section, Qt::Orientation orientation, int role) const {
    using namespace trend_column;
    // Vertical headers and roles other than display return nothing.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (section == Period)
        return QStringLiteral("期号");
    if (section == Date)
        return QStringLiteral("日期");
    if (m_columns.isRed(section))
        return text::utf8ToQString(draw::twoDigits(section - FirstRed + 1));
    if (section == m_columns.sum)
        return QStringLiteral("和值");
    if (section == m_columns.span)
        return QStringLiteral("跨度");
    if (section == m_columns.oddEven)
        return QStringLiteral("奇偶比");
    if (m_columns.isBlue(section))
        return text::utf8ToQString(draw::twoDigits(section - m_columns.firstBlue + 1));
    return {};
}

} // namespace ssq::statistics
