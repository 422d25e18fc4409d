/*
 * Builds the randomness-test tab. showTest stores the trend table, computes the front- and
 * back-zone chi-square results with redFairness and blueFairness, and writes one result line per
 * zone plus a plain-language reading into labels. The method text is first set for the Ssq game
 * and is replaced by the table's game on every showTest. The CSV button writes fairnessCsv of the
 * stored table through a save dialog and emits reported with the dialog's outcome when it is not
 * empty. Before any showTest, the export works from a default-constructed TrendTable.
 */
#include "statistics/ui/fairness_tab.h"

#include "platform/ui/save_file.h"
#include "statistics/table_csv.h"
#include "text/qt/qt_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ssq::statistics {
namespace {

// What the p-value says, without promising anything about the next draw.
QString reading(const std::optional<ChiSquare>& red, const std::optional<ChiSquare>& blue) {
    // If either zone has no test, no reading is given, because the threshold check needs both
    // p-values.
    if (!red || !blue)
        return QStringLiteral("没有开奖数据，无法检验。");
    // One zone below 0.01 is enough for the first message. For example, red p = 0.3 with blue p =
    // 0.005 gives it, while a p of exactly 0.01 does not.
    const bool unusual = red->pValue < 0.01 || blue->pValue < 0.01;
    return unusual ? QStringLiteral(
                         "p 值小于 0.01：这段范围内的次数偏离均匀较多。"
                         "多次检验中偶尔出现这样的结果也属正常，它并不说明哪个号码以后更容易开出。")
                   : QStringLiteral("p 值不小于 0.01：各号码出现次数与公平开奖的期望相符，"
                                    "看不出偏向任何号码的迹象。");
}

} // namespace

// The zone title leads the line even when there is no test, so the label still says which zone it
// refers to. The statistic gets two decimals and the p-value four.
QString fairnessLine(const QString& what, const std::optional<ChiSquare>& test) {
    if (!test)
        return what + QStringLiteral("：没有开奖数据");
    return what + QStringLiteral("：χ² = %1，自由度 %2，p = %3")
                      .arg(QString::number(test->statistic, 'f', 2))
                      .arg(test->degreesOfFreedom)
                      .arg(QString::number(test->pValue, 'f', 4));
}

FairnessTab::FairnessTab(QWidget* parent)
    : QWidget(parent), m_method(new QLabel(this)), m_red(new QLabel(this)),
      m_blue(new QLabel(this)), m_reading(new QLabel(this)),
      m_csvButton(new QPushButton(QStringLiteral("导出CSV"), this)) {
    m_red->setObjectName(QStringLiteral("红球检验"));
    m_blue->setObjectName(QStringLiteral("蓝球检验"));
    m_reading->setObjectName(QStringLiteral("检验结论"));
    m_reading->setWordWrap(true);
    m_csvButton->setObjectName(QStringLiteral("导出检验CSV"));
    m_csvButton->setAccessibleName(QStringLiteral("把随机性检验结果导出为CSV文件"));
    QFont big = m_red->font();
    big.setPointSizeF(big.pointSizeF() * 1.2);
    m_red->setFont(big);
    m_blue->setFont(big);

    m_method->setObjectName(QStringLiteral("检验方法"));
    m_method->setWordWrap(true);
    // Shows the Ssq method until the first showTest replaces it with the method for the range's
    // game.
    showMethod(draw::GameId::Ssq);
    auto* note = new QLabel(text::utf8ToQString(kIndependenceNote), this);
    note->setObjectName(QStringLiteral("独立性说明"));
    note->setWordWrap(true);
    QFont bold = note->font();
    bold.setBold(true);
    note->setFont(bold);
    // The note's text never changes after this point, so its accessible name is set once.
    note->setAccessibleName(note->text());

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(m_csvButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_method);
    layout->addSpacing(12);
    layout->addWidget(m_red);
    layout->addWidget(m_blue);
    layout->addSpacing(12);
    layout->addWidget(m_reading);
    layout->addSpacing(12);
    layout->addWidget(note);
    layout->addStretch();
    layout->addLayout(bottom);

    // exportWithDialog receives exportCsv as its save step, and an empty outcome emits nothing.
    connect(m_csvButton, &QPushButton::clicked, this, [this] {
        const QString outcome = platform::exportWithDialog(
            this, QStringLiteral("导出随机性检验"), QStringLiteral("随机性检验.csv"),
            [this](const QString& path) { return exportCsv(path); });
        if (!outcome.isEmpty())
            emit reported(outcome);
    });
}

void FairnessTab::showTest(const TrendTable& table) {
    // The table is stored before the labels change, so a later export writes the same range the
    // labels describe.
    m_trend = table;
    showMethod(table.game);
    const draw::Game& game = draw::game(table.game);
    const std::optional<ChiSquare> red = redFairness(table);
    const std::optional<ChiSquare> blue = blueFairness(table);
    // Both zones show the same period count, table.rows.size(); for example, 100 rows gives "…（100
    // 期）" on each line.
    const auto zoneRange = [&table](const draw::Zone& zone) {
        return QStringLiteral("%1（%2 期）")
            .arg(text::utf8ToQString(zone.name))
            .arg(table.rows.size());
    };
    m_red->setText(fairnessLine(zoneRange(game.front), red));
    m_blue->setText(fairnessLine(zoneRange(game.back), blue));
    m_reading->setText(reading(red, blue));
    // setText does not touch accessible names, so they are copied again after every update.
    for (QLabel* label : {m_red, m_blue, m_reading})
        label->setAccessibleName(label->text());
}

void FairnessTab::showMethod(draw::GameId game) {
    m_method->setText(text::utf8ToQString(fairnessMethod(game)));
    m_method->setAccessibleName(m_method->text());
}

QString FairnessTab::methodText() const {
    return m_method->text();
}

QString FairnessTab::redText() const {
    return m_red->text();
}
QString FairnessTab::blueText() const {
    return m_blue->text();
}

bool FairnessTab::exportCsv(const QString& path) const {
    return platform::saveBytes(path, fairnessCsv(m_trend));
}

} // namespace ssq::statistics
