#pragma once
// FairnessTab: the 随机性检验 tab: a chi-square test of the counts of each
// zone of the range's game (红球 and 蓝球, 前区 and 后区) against a fair draw,
// read out in plain words.

#include "statistics/fairness.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace ssq::statistics {

class FairnessTab : public QWidget {
    Q_OBJECT
public:
    explicit FairnessTab(QWidget* parent = nullptr);

    void showTest(const TrendTable& table);

    // How the test is made for the game shown (its degrees of freedom).
    QString methodText() const;
    // The result lines as shown: statistic, degrees of freedom, p-value; the
    // front zone's, then the back zone's.
    QString redText() const;
    QString blueText() const;
    bool exportCsv(const QString& path) const;

signals:
    void reported(const QString& text);

private:
    void showMethod(draw::GameId game);

    QLabel* m_method = nullptr;
    QLabel* m_red = nullptr;
    QLabel* m_blue = nullptr;
    QLabel* m_reading = nullptr;
    QPushButton* m_csvButton = nullptr;
    TrendTable m_trend;
};

// "χ² = 30.12，自由度 32，p = 0.5612" or the reason there is no test.
QString fairnessLine(const QString& what, const std::optional<ChiSquare>& test);

} // namespace ssq::statistics
