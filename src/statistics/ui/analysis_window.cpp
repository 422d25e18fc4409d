/*
 * Builds and drives the analysis window. The constructor lays out the game and range boxes, the
 * reload, import and export buttons, a status label and four tabs, then wires their signals.
 * Choosing a game or reloading calls the DrawSource into m_history. showRange then builds one
 * TrendTable for the chosen range and hands it to the trend, hot/cold and fairness tabs, while the
 * ticket tab gets the whole history. Every outcome, including the tabs' own reported signals, ends
 * up in the status label through report.
 */
#include "statistics/ui/analysis_window.h"

#include "platform/ui/save_file.h"
#include "platform/ui/screen_fit.h"
#include "sources/draw_csv.h"
#include "statistics/trend.h"
#include "statistics/ui/fairness_tab.h"
#include "statistics/ui/hot_cold_tab.h"
#include "statistics/ui/trend_tab.h"
#include "text/qt/qt_text.h"
#include "tickets/ui/ticket_tab.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QThread>
#include <QVBoxLayout>

#include <memory>

namespace ssq::statistics {
namespace {

// The whole chart's width at its fixed column sizes; smaller screens get a
// smaller window whose chart scrolls.
constexpr QSize kWholeChart(1500, 800);

} // namespace

AnalysisWindow::AnalysisWindow(DrawSource source, QWidget* parent)
    : QWidget(parent, Qt::Window), m_source(std::move(source)), m_gameBox(new QComboBox(this)),
      m_range(new QComboBox(this)), m_reloadButton(new QPushButton(QStringLiteral("刷新"), this)),
      m_historyButton(new QPushButton(QStringLiteral("导出开奖CSV"), this)),
      m_importButton(new QPushButton(QStringLiteral("导入开奖数据…"), this)),
      m_status(new QLabel(this)), m_tabs(new QTabWidget(this)), m_trend(new TrendTab(this)),
      m_hotCold(new HotColdTab(this)), m_fairness(new FairnessTab(this)),
      m_tickets(new tickets::TicketTab(this)) {
    setObjectName(QStringLiteral("号码分析"));
    setWindowTitle(QStringLiteral("号码分析"));
    setAccessibleName(QStringLiteral("号码分析"));

    m_gameBox->setObjectName(QStringLiteral("彩种"));
    m_gameBox->setAccessibleName(QStringLiteral("彩种：双色球或大乐透"));
    for (draw::GameId id : draw::kGames)
        m_gameBox->addItem(text::utf8ToQString(draw::game(id).name), static_cast<int>(id));
    m_range->setObjectName(QStringLiteral("范围"));
    m_range->setAccessibleName(QStringLiteral("统计范围：最近多少期"));
    // Each item's data is its draw count. 全部 carries 0, which lastDrawsStart reads as every draw.
    for (int count : {30, 50, 100})
        m_range->addItem(QStringLiteral("最近 %1 期").arg(count), count);
    m_range->addItem(QStringLiteral("全部"), 0);
    // Index 2 is the 最近 100 期 item.
    m_range->setCurrentIndex(2);
    m_reloadButton->setObjectName(QStringLiteral("刷新"));
    m_reloadButton->setAccessibleName(QStringLiteral("重新读取开奖数据"));
    m_historyButton->setObjectName(QStringLiteral("导出开奖CSV"));
    m_historyButton->setAccessibleName(QStringLiteral("把全部开奖数据导出为CSV文件"));
    m_importButton->setObjectName(QStringLiteral("导入开奖数据"));
    m_importButton->setAccessibleName(
        QStringLiteral("从保存下来的文件导入开奖数据（文本历史、JSON 或 CSV）"));
    // The button stays disabled until setImporter gives the window an importer.
    m_importButton->setEnabled(false);
    m_status->setObjectName(QStringLiteral("状态"));
    // A long outcome (an import's disagreements) wraps within the row instead
    // of widening the window past the screen.
    m_status->setWordWrap(true);
    m_status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_tabs->setObjectName(QStringLiteral("分析页"));
    m_tabs->setAccessibleName(QStringLiteral("分析页"));
    m_tabs->addTab(m_trend, QStringLiteral("走势图"));
    m_tabs->addTab(m_hotCold, QStringLiteral("冷热与遗漏"));
    m_tabs->addTab(m_fairness, QStringLiteral("随机性检验"));
    m_tabs->addTab(m_tickets, QStringLiteral("中奖查询"));

    auto* gameLabel = new QLabel(QStringLiteral("彩种："), this);
    gameLabel->setBuddy(m_gameBox);
    auto* rangeLabel = new QLabel(QStringLiteral("范围："), this);
    rangeLabel->setBuddy(m_range);
    auto* top = new QHBoxLayout;
    top->addWidget(gameLabel);
    top->addWidget(m_gameBox);
    top->addWidget(rangeLabel);
    top->addWidget(m_range);
    top->addWidget(m_reloadButton);
    top->addWidget(m_status, 1);
    top->addWidget(m_importButton);
    top->addWidget(m_historyButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_tabs, 1);

    // This is connected after the boxes are filled, so filling them triggers no reload.
    connect(m_gameBox, &QComboBox::currentIndexChanged, this, [this] {
        const auto chosen = static_cast<draw::GameId>(m_gameBox->currentData().toInt());
        // An unchanged game, such as setGame with the game already shown, neither reloads nor
        // emits gameChosen.
        if (chosen == m_game)
            return;
        m_game = chosen;
        showGame();
        emit gameChosen(m_game);
    });
    connect(m_range, &QComboBox::currentIndexChanged, this, [this] { showRange(); });
    connect(m_reloadButton, &QPushButton::clicked, this, &AnalysisWindow::reload);
    connect(m_historyButton, &QPushButton::clicked, this, [this] {
        // The 双色球 file name has no prefix; other games' file names start with the game's name.
        const QString name =
            m_game == draw::GameId::Ssq
                ? QStringLiteral("开奖数据.csv")
                : text::utf8ToQString(draw::game(m_game).name) + QStringLiteral("开奖数据.csv");
        const QString outcome =
            platform::exportWithDialog(this, QStringLiteral("导出开奖数据"), name,
                                       [this](const QString& path) { return exportHistory(path); });
        // An empty outcome reports nothing and leaves the status as it was.
        if (!outcome.isEmpty())
            report(outcome);
    });
    connect(m_importButton, &QPushButton::clicked, this, [this] {
        const QStringList paths = QFileDialog::getOpenFileNames(
            this, QStringLiteral("导入开奖数据"), QString(),
            QStringLiteral("开奖数据 (*.txt *.json *.js *.csv);;所有文件 (*)"));
        if (!paths.isEmpty())
            importFiles(paths);
    });
    // Each tab's reported text goes to the same status label.
    const auto relay = [this](const QString& text) { report(text); };
    connect(m_trend, &TrendTab::reported, this, relay);
    connect(m_hotCold, &HotColdTab::reported, this, relay);
    connect(m_fairness, &FairnessTab::reported, this, relay);
    connect(m_tickets, &tickets::TicketTab::reported, this, relay);
}

void AnalysisWindow::setGame(draw::GameId game) {
    // findData picks the item whose data is the game's id. The box's index-change handler then
    // does the rest.
    m_gameBox->setCurrentIndex(m_gameBox->findData(static_cast<int>(game)));
}

void AnalysisWindow::setImporter(Importer importer) {
    m_importer = std::move(importer);
    showGame();
}

void AnalysisWindow::showGame() {
    // The import button is enabled only when there is an importer and no import is running.
    m_importButton->setEnabled(m_importer && !m_importing);
    m_tickets->setGame(m_game);
    reload();
}

void AnalysisWindow::importFiles(const QStringList& paths) {
    // A call with no importer, or while an import runs, is dropped.
    if (!m_importer || m_importing)
        return;
    m_importing = true;
    m_importButton->setEnabled(false);
    report(QStringLiteral("正在导入……"));
    // The thread has no parent: when the window closes first, it finishes its
    // (bounded) reading and deletes itself; the window's step is not run.
    auto step = std::make_shared<ImportStep>();
    QThread* reader = QThread::create(
        [importer = m_importer, paths, game = m_game, step] { *step = importer(paths, game); });
    // deleteLater is tied to the thread object itself, so it runs even if the window is gone. The
    // next connection is tied to the window and is dropped along with it.
    connect(reader, &QThread::finished, reader, &QObject::deleteLater);
    connect(reader, &QThread::finished, this, [this, step] {
        m_importing = false;
        m_importButton->setEnabled(true);
        // If the importer gave back an empty step, the outcome is empty. Otherwise the step runs
        // here, on the window's thread.
        const QString outcome = *step ? (*step)() : QString();
        // reload comes before report so that the import's outcome, not showRange's summary, is
        // left in the status label.
        reload();
        report(outcome);
        emit imported(outcome);
    });
    reader->start();
}

void AnalysisWindow::reload() {
    // Without a source the history is empty and every tab shows no draws.
    m_history = m_source ? m_source(m_game) : std::vector<draw::Draw>{};
    m_tickets->setHistory(m_history);
    showRange();
}

void AnalysisWindow::present() {
    reload();
    // The window is placed only the first time, so later presents keep whatever size and place it
    // has.
    if (!m_placed) {
        platform::placeOnScreen(*this, kWholeChart);
        m_placed = true;
    }
    show();
    raise();
    activateWindow();
}

void AnalysisWindow::showRange() {
    const auto count = static_cast<std::size_t>(m_range->currentData().toInt());
    // A count of 0 (全部), or one larger than the history, starts at index 0, so every draw is in
    // the range.
    const TrendTable table = buildTrend(m_game, m_history, lastDrawsStart(m_history.size(), count));
    m_trend->showTrend(m_history, table);
    m_hotCold->showFigures(table);
    m_fairness->showTest(table);
    const draw::Game& game = draw::game(m_game);
    if (m_history.empty())
        report(m_game == draw::GameId::Ssq
                   ? QStringLiteral("没有开奖数据：请先在主窗口点击“读取双色球数据”，再点“刷新”。")
                   : QStringLiteral("没有%1开奖数据。").arg(text::utf8ToQString(game.name)));
    else
        report(QStringLiteral("共 %1 期（%2 至 %3），统计最近 %4 期。")
                   .arg(m_history.size())
                   .arg(text::utf8ToQString(draw::publishedPeriod(game, m_history.front().period)),
                        text::utf8ToQString(draw::publishedPeriod(game, m_history.back().period)))
                   .arg(table.rows.size()));
}

void AnalysisWindow::report(const QString& text) {
    m_status->setText(text);
    // The accessible name follows the text, so assistive tools see the current status.
    m_status->setAccessibleName(text);
}

QString AnalysisWindow::statusText() const {
    return m_status->text();
}

bool AnalysisWindow::exportHistory(const QString& path) const {
    return platform::saveBytes(path, sources::historyCsv(m_history, m_game));
}

} // namespace ssq::statistics
