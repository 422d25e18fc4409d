#pragma once
// TrendModel: the trend chart's cells for a view. One row per draw of the
// range, then four figure rows; columns (TrendColumns): period, date, the
// game's front numbers (01..33 reds, 01..35 前区), 和值, 跨度, 奇偶比, its back
// numbers (01..16 blues, 01..12 后区). The model keeps no per-cell data:
// every cell is read from the trend table when the view asks for it.

#include "statistics/draw_list.h"
#include "statistics/trend.h"

#include <QAbstractTableModel>

#include <span>
#include <vector>

namespace ssq::statistics {

// The columns every game's chart begins with.
namespace trend_column {
inline constexpr int Period = 0;
inline constexpr int Date = 1;
inline constexpr int FirstRed = 2;
} // namespace trend_column

// The columns of a game's chart after its front numbers.
struct TrendColumns {
    int sum;       // 和值, after the front numbers
    int span;      // 跨度
    int oddEven;   // 奇偶比
    int firstBlue; // the back numbers
    int count;     // columns in all

    explicit TrendColumns(draw::GameId game);
    bool isRed(int column) const { return column >= trend_column::FirstRed && column < sum; }
    bool isBlue(int column) const { return column >= firstBlue && column < count; }
};

inline constexpr int kFigureRows = 4; // 出现次数, 平均遗漏, 最大遗漏, 最大连出

// What a cell shows, for the painter.
enum class CellKind { Text, Omission, RedBall, BlueBall, Figure };

class TrendModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int KindRole = Qt::UserRole + 1;

    explicit TrendModel(QObject* parent = nullptr);

    // Shows `table`, built over `history`; both are copied.
    void setTrend(std::vector<draw::Draw> history, TrendTable table);

    const TrendTable& table() const { return m_table; }
    draw::GameId game() const { return m_table.game; }
    const TrendColumns& columns() const { return m_columns; }
    const std::vector<draw::Draw>& history() const { return m_history; }
    int drawRows() const { return static_cast<int>(m_table.rows.size()); }

    CellKind kind(int row, int column) const;
    QString text(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString figureText(int which, int column) const;

    std::vector<draw::Draw> m_history;
    TrendTable m_table;
    TrendColumns m_columns{draw::GameId::Ssq};
};

} // namespace ssq::statistics
