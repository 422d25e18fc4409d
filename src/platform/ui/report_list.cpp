/*
 * ReportModel keeps every cell in one flat row-major vector, one string per column of each row,
 * converting to QString only when painted. ReportList shows it and routes appends through
 * noteAppend, so that doItemsLayout can skip a full relayout when new rows land below the visible
 * area and only refresh the scroll range. Single-cell changes are gathered into one rectangle that
 * is repainted at most once per frame; both deferred jobs run through a FramePacer.
 */
#include "platform/ui/report_list.h"

#include "text/qt/qt_text.h"

#include <QHeaderView>

#include <algorithm>

namespace ssq::platform {

ReportModel::ReportModel(std::vector<ReportColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns)) {}

// With no columns no cell is added and the first cell is dropped; otherwise the other cells of the
// row start empty.
int ReportModel::appendRow(std::string firstCell) {
    const int row = rows();
    beginInsertRows({}, row, row);
    m_cells.resize(m_cells.size() + m_columns.size());
    if (!m_columns.empty())
        m_cells[static_cast<std::size_t>(row) * m_columns.size()] = std::move(firstCell);
    endInsertRows();
    return row;
}

int ReportModel::appendRows(std::vector<std::string> cells) {
    const int first = rows();
    if (m_columns.empty() || cells.empty())
        return first;
    const std::size_t width = m_columns.size();
    // Rounds up to whole rows: with 3 columns, 7 cells become (7 + 2) / 3 * 3 = 9, three rows
    // whose last two cells are empty.
    cells.resize((cells.size() + width - 1) / width * width);
    const int added = static_cast<int>(cells.size() / width);
    beginInsertRows({}, first, first + added - 1);
    // An empty table takes the vector whole instead of moving the strings one by one.
    if (m_cells.empty())
        m_cells = std::move(cells);
    else
        m_cells.insert(m_cells.end(), std::make_move_iterator(cells.begin()),
                       std::make_move_iterator(cells.end()));
    endInsertRows();
    return first;
}

void ReportModel::setCell(int row, int column, std::string text) {
    if (!inside(row, column))
        return;
    std::string& target = m_cells[static_cast<std::size_t>(row) * m_columns.size() + column];
    // Setting the same text emits no dataChanged, so no repaint is asked for.
    if (target == text)
        return;
    target = std::move(text);
    const QModelIndex at = index(row, column);
    emit dataChanged(at, at, {Qt::DisplayRole});
}

const std::string& ReportModel::cell(int row, int column) const {
    // Reads outside the table return a reference to this one shared empty string.
    static const std::string empty;
    if (!inside(row, column))
        return empty;
    return m_cells[static_cast<std::size_t>(row) * m_columns.size() + column];
}

void ReportModel::deleteRow(int row) {
    if (row < 0 || row >= rows())
        return;
    beginRemoveRows({}, row, row);
    const auto first = m_cells.begin() + static_cast<std::ptrdiff_t>(row * m_columns.size());
    m_cells.erase(first, first + static_cast<std::ptrdiff_t>(m_columns.size()));
    endRemoveRows();
}

void ReportModel::clear() {
    beginResetModel();
    m_cells.clear();
    endResetModel();
}

int ReportModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invalid root index has rows or columns.
    return parent.isValid() ? 0 : rows();
}

int ReportModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant ReportModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // Converted only here, for the cells being painted.
        return text::toQString(cell(index.row(), index.column()));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    default:
        return {};
    }
}

QVariant ReportModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 ||
        section >= static_cast<int>(m_columns.size()))
        return {};
    const ReportColumn& column = m_columns[static_cast<std::size_t>(section)];
    if (role == Qt::DisplayRole)
        return text::utf8ToQString(column.title);
    if (role == Qt::AccessibleTextRole)
        return text::utf8ToQString(column.spokenTitle ? column.spokenTitle : column.title);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    return {};
}

namespace {
constexpr int kFrameMs = 16; // one frame of a 60 Hz display
}

FramePacer::FramePacer(std::function<void()> work) : m_work(std::move(work)) {
    m_timer.setSingleShot(true);
    // A timer that has gone off does the work, like a request that runs at once.
    QObject::connect(&m_timer, &QTimer::timeout, [this] { run(); });
}

// The first request runs at once, as does one 16 ms or more after the last run; a request 10 ms
// after it sets the timer for 6 ms, and further requests until then add nothing.
void FramePacer::request() {
    if (m_timer.isActive())
        return; // already due at the end of this frame
    if (!m_sinceRun.isValid() || m_sinceRun.elapsed() >= kFrameMs)
        run();
    else
        m_timer.start(static_cast<int>(kFrameMs - m_sinceRun.elapsed()));
}

void FramePacer::run() {
    // The clock restarts before the work, so a frame is measured from the start of the last run.
    m_sinceRun.start();
    m_work();
}

ReportList::ReportList(std::vector<ReportColumn> columns, QWidget* parent)
    : QTableView(parent), m_model(new ReportModel(columns, this)),
      m_scrollRange([this] { updateGeometries(); }), m_cellPaint([this] { paintChangedCells(); }) {
    setModel(m_model);

    setShowGrid(true);
    setSortingEnabled(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the list for the next control; the arrow keys move in it.
    setTabKeyNavigation(false);
    setWordWrap(false);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);

    // Text and background come from the palette's Text and Base roles: black
    // on white under the usual palette, and whatever a high-contrast theme
    // makes of them.

    // Every line has the same height, so the view never measures rows.
    QHeaderView* side = verticalHeader();
    side->hide();
    side->setSectionResizeMode(QHeaderView::Fixed);
    // Row height is the font's line height plus 4 pixels.
    side->setDefaultSectionSize(fontMetrics().height() + 4);

    QHeaderView* top = horizontalHeader();
    top->setSectionsMovable(false);
    top->setSectionsClickable(true); // a click is accepted; nothing sorts
    top->setSortIndicatorShown(false);
    top->setHighlightSections(false);
    top->setStretchLastSection(false);
    top->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Lets a column be as narrow as one pixel, so small widths given below are kept.
    top->setMinimumSectionSize(1);
    top->setSectionResizeMode(QHeaderView::Interactive);
    for (std::size_t c = 0; c < columns.size(); ++c)
        top->resizeSection(static_cast<int>(c), columns[c].width);
}

// Called before the model appends, so rowsNow is the old count and the test is whether the old
// last row's bottom is already at or below the viewport's bottom: 30 rows of 16 px at offset 0
// reach 480, past a 400 px viewport, so the new row is out of view. Appends to an empty list count
// as other changes.
void ReportList::noteAppend() {
    // Every row has the header's fixed height and none is hidden, so the last
    // row's bottom is plain arithmetic; asking the header for a position
    // after each insertion would cost time in proportion to the rows.
    const int rowsNow = m_model->rows();
    const QHeaderView* side = verticalHeader();
    if (rowsNow > 0 &&
        rowsNow * side->defaultSectionSize() - side->offset() >= viewport()->height())
        m_appendedOutOfView = true;
    else
        m_otherChange = true;
}

int ReportList::appendRowWith(std::string firstCell) {
    noteAppend();
    return m_model->appendRow(std::move(firstCell));
}

int ReportList::appendRowsWith(std::vector<std::string> cells) {
    noteAppend();
    return m_model->appendRows(std::move(cells));
}

void ReportList::deleteRowAt(int row) {
    m_otherChange = true;
    m_model->deleteRow(row);
}

void ReportList::clearRows() {
    m_otherChange = true;
    m_model->clear();
}

void ReportList::doItemsLayout() {
    // Any other change since the last layout forces a full one, even when rows were appended out
    // of view too.
    const bool onlyBelowView = m_appendedOutOfView && !m_otherChange;
    m_appendedOutOfView = false;
    m_otherChange = false;
    if (onlyBelowView) {
        // Only the scroll range changes, refreshed once per frame.
        m_scrollRange.request();
    } else {
        // The full layout also updates the scroll range, so a paced refresh still due is dropped.
        m_scrollRange.cancel();
        QTableView::doItemsLayout();
    }
}

void ReportList::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                             const QList<int>& roles) {
    // Ranges and invalid indexes take the base class's handling.
    if (topLeft != bottomRight || !topLeft.isValid()) {
        QTableView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    // A hidden or scrolled-away cell is not repainted now; it is painted from the model when it
    // comes into view.
    if (!isVisible() || !viewport()->rect().intersects(visualRect(topLeft)))
        return;
    // Top above bottom means no changed cell is pending yet (paintChangedCells leaves 0 and -1).
    if (m_changedTop > m_changedBottom) {
        m_changedTop = m_changedBottom = topLeft.row();
        m_changedLeft = m_changedRight = topLeft.column();
    } else {
        m_changedTop = std::min(m_changedTop, topLeft.row());
        m_changedBottom = std::max(m_changedBottom, topLeft.row());
        m_changedLeft = std::min(m_changedLeft, topLeft.column());
        m_changedRight = std::max(m_changedRight, topLeft.column());
    }
    // Many cells changed in one frame give one repaint of their bounding rectangle.
    m_cellPaint.request();
}

void ReportList::paintChangedCells() {
    if (m_changedTop > m_changedBottom)
        return;
    // Positions are looked up now, so a scroll in between paints the right place.
    const QRect area = visualRect(m_model->index(m_changedTop, m_changedLeft))
                           .united(visualRect(m_model->index(m_changedBottom, m_changedRight)));
    // Marks the gathered set empty again, so a repaint request with nothing pending does nothing.
    m_changedTop = 0;
    m_changedBottom = -1;
    // Only the part of the rectangle inside the viewport is updated.
    viewport()->update(area.intersected(viewport()->rect()));
}

} // namespace ssq::platform
