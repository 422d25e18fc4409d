/*
 * Paints a bar chart of how often each number was drawn, with the front zone and the back zone
 * side by side. setFigures stores both groups and asks for a repaint. paintEvent splits the width
 * into one slot per number plus a two-slot gap between the zones. It then has paintGroup draw each
 * group's bars, number labels and dashed expected-count line, scaled to that group alone.
 */
#include "statistics/ui/count_chart.h"

#include <QPainter>

#include <algorithm>

namespace ssq::statistics {
namespace {

// One group of bars in `area`, scaled so the highest bar or expected line fits.
void paintGroup(QPainter& painter, const QRect& area, const std::vector<NumberFigures>& rows,
                const QColor& colour) {
    // An empty group draws nothing. This also keeps front() and the division by rows.size() below
    // valid.
    if (rows.empty())
        return;
    double top = rows.front().expected;
    for (const NumberFigures& r : rows)
        top = std::max(top, static_cast<double>(r.figures.count));
    // The scale's top is the highest count or expected value, at least 1, plus 10% headroom. A
    // highest count of 20 over an expected 18.2 gives 22.
    top = std::max(top, 1.0) * 1.1;
    const int labelHeight = 14;
    const double plotHeight = area.height() - labelHeight;
    // Each number gets an equal slot. Its bar fills the middle 70%, leaving 15% on either side.
    const double slot = static_cast<double>(area.width()) / static_cast<double>(rows.size());
    QFont font = painter.font();
    font.setPixelSize(10);
    painter.setFont(font);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double height = plotHeight * rows[i].figures.count / top;
        const QRectF bar(area.left() + slot * static_cast<double>(i) + slot * 0.15,
                         area.top() + plotHeight - height, slot * 0.7, height);
        painter.fillRect(bar, colour);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(area.left() + slot * static_cast<double>(i),
                                area.top() + plotHeight, slot, labelHeight),
                         Qt::AlignCenter, QString::number(rows[i].number));
    }
    // The first row's expected value sets the single dashed line for the whole group.
    const double expectedY = area.top() + plotHeight - plotHeight * rows.front().expected / top;
    painter.setPen(QPen(QColor(0x20, 0x20, 0x20), 1.5, Qt::DashLine));
    painter.drawLine(QPointF(area.left(), expectedY), QPointF(area.right(), expectedY));
    // The label sits on a white patch at the line's right end, above the bars.
    const QString label = QStringLiteral("期望 %1").arg(rows.front().expected, 0, 'f', 1);
    const QRectF labelRect(area.right() - 64, expectedY - 16, 62, 14);
    painter.fillRect(labelRect, Qt::white);
    painter.drawText(labelRect, Qt::AlignCenter, label);
}

} // namespace

CountChart::CountChart(QWidget* parent) : QWidget(parent) {
    setMinimumHeight(160);
    setAccessibleName(QStringLiteral("各号码出现次数柱状图，虚线为公平开奖的期望次数"));
}

void CountChart::setFigures(std::vector<NumberFigures> reds, std::vector<NumberFigures> blues) {
    m_reds = std::move(reds);
    m_blues = std::move(blues);
    update();
}

void CountChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRect area = rect().adjusted(6, 6, -6, -4);
    // Each number one slot, and two slots between the zones.
    const int places = static_cast<int>(m_reds.size() + m_blues.size()) + 2;
    // Multiplying before dividing keeps integer precision. A 1020-pixel area with 33 + 16 numbers
    // has 51 places, so the reds get 1020 * 33 / 51 = 660 pixels and the gap gets 1020 * 2 / 51 =
    // 40.
    const int redWidth = area.width() * static_cast<int>(m_reds.size()) / places;
    paintGroup(painter, QRect(area.left(), area.top(), redWidth, area.height()), m_reds,
               QColor(0xd0, 0x1c, 0x1c));
    // The blue group starts after the red width plus the two-slot gap and runs to area.right().
    const int blueLeft = area.left() + redWidth + area.width() * 2 / places;
    paintGroup(painter, QRect(blueLeft, area.top(), area.right() - blueLeft, area.height()),
               m_blues, QColor(0x1c, 0x4f, 0xc8));
}

} // namespace ssq::statistics
