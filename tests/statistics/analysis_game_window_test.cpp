// The 彩种 box of the 号码分析 window through the real main window: every tab
// follows the game chosen (columns, degrees of freedom, tickets, 我的号码), a
// 大乐透 胆拖 with 追加 and 倍数 typed into 中奖查询 costs and wins what it
// should, 导入开奖数据… and 导出开奖CSV work on the game shown, and the choice and each
// game's 我的号码 are there again at the next start.
#include "analysis_window_fixture.h"
#include "file_fixture.h"
#include "temp_folder.h"
#include "window_fixture.h"

#include "draw/prize_rules.h"
#include "platform/ui/qt_path.h"
#include "sources/draw_csv.h"
#include "statistics/ui/analysis_window.h"
#include "statistics/ui/fairness_tab.h"
#include "statistics/ui/hot_cold_tab.h"
#include "statistics/ui/trend_tab.h"
#include "tickets/ui/ticket_tab.h"

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

#include <algorithm>

using namespace ssq;
using statistics::AnalysisWindow;

namespace {

// A main window over a store and a settings file of the test's own folder.
struct Started {
    std::unique_ptr<demo::Server> server = test::startServerOfOldest(40);
    std::unique_ptr<app::MainWindow> window;

    explicit Started(const test::TempFolder& folder) {
        app::AppConfig config = test::windowConfig(*server, folder / u8"draws.sqlite");
        config.settingsPath = folder / u8"设置.ini";
        window = test::openWindow(config);
    }
};

void choose(AnalysisWindow& window, const char* game) {
    window.gameBox()->setCurrentIndex(window.gameBox()->findText(QString::fromUtf8(game)));
}

// The window opened by the main window's menu item, `game` chosen.
AnalysisWindow* openShowing(const app::MainWindow& main, const char* game) {
    AnalysisWindow* window = test::openAnalysisWindow(main);
    if (window)
        choose(*window, game);
    return window;
}

// The labels of the hot/cold table's number column, in table order.
QStringList numberLabels(const AnalysisWindow& window) {
    QStringList labels;
    const QTableWidget* table = window.hotColdTab()->table();
    for (int row = 0; row < table->rowCount(); ++row)
        labels << table->item(row, statistics::hot_cold_column::Number)->text();
    return labels;
}

// The 大乐透 ticket both tests keep, as 我的号码 lists it.
const QString kDltKept = QStringLiteral("08 10 22 26 29 + 03 10（单式 1 注，2 元）");

} // namespace

class AnalysisGameWindowTest : public QObject {
    Q_OBJECT

private slots:
    void everyTabFollowsTheGame() {
        test::TempFolder folder("game-tabs");
        Started started(folder);
        AnalysisWindow* window = test::openAnalysisWindow(*started.window);
        QVERIFY(window);
        QCOMPARE(window->gameBox()->currentText(), QStringLiteral("双色球"));
        const statistics::TrendModel& trend = window->trendTab()->model();
        QCOMPARE(trend.columnCount(), 2 + 33 + 3 + 16);
        auto* import = test::control<QPushButton>(*window, "导入开奖数据");
        QVERIFY(import->isEnabled());

        choose(*window, "大乐透");
        QCOMPARE(window->game(), draw::GameId::Dlt);
        QCOMPARE(window->history().size(), std::size_t{2911});
        QCOMPARE(window->history().back().period, 2026093);
        QVERIFY2(window->statusText().contains(QStringLiteral("07001 至 26093")),
                 qPrintable(window->statusText()));
        // 走势图: 35 + 12 numbers, and the five front numbers' sum, span and odd/even.
        QCOMPARE(trend.columnCount(), 2 + 35 + 3 + 12);
        const statistics::TrendColumns columns(draw::GameId::Dlt);
        QCOMPARE(trend.headerData(columns.sum - 1, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("35"));
        QCOMPARE(trend.headerData(columns.count - 1, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("12"));
        const int last = trend.drawRows() - 1; // 26093: 08 10 22 26 29 + 03 10
        QCOMPARE(trend.text(last, statistics::trend_column::Period), QStringLiteral("26093"));
        QCOMPARE(trend.text(last, statistics::trend_column::FirstRed + 7), QStringLiteral("08"));
        QCOMPARE(trend.text(last, columns.sum), QStringLiteral("95"));
        QCOMPARE(trend.text(last, columns.oddEven), QStringLiteral("1:4"));
        QCOMPARE(trend.text(last, columns.firstBlue + 9), QStringLiteral("10"));
        // 冷热与遗漏: one row per number of each zone, named by its zone.
        const QStringList labels = numberLabels(*window);
        QCOMPARE(labels.size(), 35 + 12);
        QVERIFY(labels.contains(QStringLiteral("前 35")));
        QVERIFY(labels.contains(QStringLiteral("后 12")));
        QVERIFY(!labels.contains(QStringLiteral("后 13")));
        // 随机性检验: 34 and 11 degrees of freedom.
        QVERIFY2(window->fairnessTab()->redText().startsWith(QStringLiteral("前区（100 期）")) &&
                     window->fairnessTab()->redText().contains(QStringLiteral("自由度 34")),
                 qPrintable(window->fairnessTab()->redText()));
        QVERIFY2(window->fairnessTab()->blueText().startsWith(QStringLiteral("后区（100 期）")) &&
                     window->fairnessTab()->blueText().contains(QStringLiteral("自由度 11")),
                 qPrintable(window->fairnessTab()->blueText()));
        QVERIFY(window->fairnessTab()->methodText().contains(QStringLiteral("自由度 34")));
        // 中奖查询: 大乐透's periods, and a 大乐透 ticket checked.
        tickets::TicketTab* tab = window->ticketTab();
        QCOMPARE(tab->game(), draw::GameId::Dlt);
        QCOMPARE(tab->periodBox()->itemText(1), QStringLiteral("26093  2026-08-17"));
        tab->input()->setPlainText(QStringLiteral("08 10 22 26 29 + 03 10"));
        tab->periodBox()->setCurrentIndex(1);
        tab->check();
        QCOMPARE(tab->report().badLines, 0);
        QCOMPARE(tab->report().results[0].counts[tickets::matchSlot(5, 2)], std::int64_t{1});
        // 导入开奖数据… imports into 大乐透's draws (importsIntoTheGameShown).
        // 我的号码 are kept per game: the 大乐透 line is listed with 大乐透
        // shown, and not with 双色球.
        QVERIFY(import->isEnabled());
        QTest::mouseClick(test::control<QPushButton>(*window, "存为我的号码"), Qt::LeftButton);
        QCOMPARE(test::myTicketLines(*tab), QStringList{kDltKept});

        choose(*window, "双色球");
        QCOMPARE(window->history().back().game, draw::GameId::Ssq);
        QCOMPARE(trend.columnCount(), 2 + 33 + 3 + 16);
        QCOMPARE(numberLabels(*window).size(), 33 + 16);
        QVERIFY(window->fairnessTab()->redText().contains(QStringLiteral("自由度 32")));
        QVERIFY(window->fairnessTab()->blueText().contains(QStringLiteral("自由度 15")));
        // The 大乐透 line is no 双色球 ticket, and what was checked is gone.
        QCOMPARE(tab->report().results.size(), std::size_t{0});
        tab->check();
        QCOMPARE(tab->report().badLines, 1);
        QVERIFY(import->isEnabled());
        QCOMPARE(test::myTicketLines(*tab), QStringList{});
        started.window->close();
    }

    // 26093 drew 08 10 22 26 29 + 03 10; the bundled history has no prize
    // tables, so the era of its rules and the amounts are not known.
    void dltDantuoWithMultipleAndAdditional() {
        test::TempFolder folder("game-dantuo");
        Started started(folder);
        AnalysisWindow* window = openShowing(*started.window, "大乐透");
        QVERIFY(window);
        tickets::TicketTab* tab = window->ticketTab();
        // 胆 08 10 with 拖 22 26 30 33 (C(4, 3) = 4), back 胆 03 with 拖 10 11
        // (C(2, 1) = 2): 8 bets of 3 yuan with 追加, twice.
        QTest::keyClicks(tab->input(), QStringLiteral("(08 10) 22 26 30 33 + (03) 10 11 "));
        // As a Chinese input method types them.
        QInputMethodEvent typed;
        typed.setCommitString(QStringLiteral("追加 ×2"));
        QApplication::sendEvent(tab->input(), &typed);
        QCOMPARE(tab->costLabel()->text(), QStringLiteral("共 8 注，48 元"));
        tab->periodBox()->setCurrentIndex(1);
        tab->check();
        const tickets::TicketResult& result = tab->report().results.at(0);
        QVERIFY2(result.line.ticket.ok(), result.line.ticket.error().c_str());
        // Front 4 hits with 22 26, 3 with 30 or 33; back 2 with 10, 1 with 11.
        const std::pair<int, int> matches[] = {{4, 2}, {4, 1}, {3, 2}, {3, 1}};
        for (const auto& [front, back] : matches)
            QCOMPARE(result.counts[tickets::matchSlot(front, back)], std::int64_t{2});
        QCOMPARE(result.money.totalYuan(), std::int64_t{0});
        const QString html = tab->resultHtml();
        QVERIFY2(html.contains(QStringLiteral("胆拖 8 注，追加，2 倍，48 元")), qPrintable(html));
        QVERIFY2(html.contains(QStringLiteral("前区4+后区2 2 注，前区4+后区1 2 注，"
                                              "前区3+后区2 2 注，前区3+后区1 2 注")),
                 qPrintable(html));
        QVERIFY2(html.contains(QStringLiteral("本期奖金表未知")), qPrintable(html));
        QVERIFY2(html.contains(QStringLiteral("奖金未知")), qPrintable(html));
        // The level table shows the matches made, best first, and the total, not
        // nine empty levels.
        auto* levels = test::control<QTableWidget>(*window, "奖级统计");
        QStringList shown;
        for (int row = 0; row < levels->rowCount(); ++row)
            if (!levels->isRowHidden(row))
                shown << levels->item(row, 0)->text();
        QCOMPARE(shown, (QStringList{"前区4+后区2", "前区4+后区1", "前区3+后区2", "前区3+后区1",
                                     "奖金合计"}));
        started.window->close();
    }

    // 导入开奖数据… imports into the game shown: the sports-lottery
    // interface's real answer of 23075 fills that 大乐透 draw's prize table
    // (the bundled history has none), 追加 rows too; with 双色球 shown the
    // same file is refused, naming its game, and nothing changes.
    void importsIntoTheGameShown() {
        test::TempFolder folder("game-import");
        Started started(folder);
        AnalysisWindow* window = openShowing(*started.window, "大乐透");
        QVERIFY(window);
        QVERIFY(test::control<QPushButton>(*window, "导入开奖数据")->isEnabled());
        const QString saved = platform::qStringOfPath(
            folder.write(platform::FilePath::fromUtf8("体彩 23075.json"),
                         test::readSourceFile("tests/data/real/dlt/sporttery-23075.json")));
        QSignalSpy imported(window, &AnalysisWindow::imported);
        const auto stored23075 = [window] {
            for (const draw::Draw& d : window->history())
                if (d.period == 2023075)
                    return d;
            return draw::Draw{};
        };
        QVERIFY(!draw::anyKnown(stored23075().prizes));
        window->importFiles({saved});
        QVERIFY(imported.wait(10000));
        QString outcome = imported.takeFirst().at(0).toString();
        QVERIFY2(outcome.contains(QStringLiteral("体彩JSON，大乐透 1 期")), qPrintable(outcome));
        QVERIFY2(outcome.contains(QStringLiteral("补全奖金表 1 期")), qPrintable(outcome));
        const draw::Draw filled = stored23075();
        QCOMPARE(filled.game, draw::GameId::Dlt);
        QCOMPARE(filled.prizes.level(1).amount, std::optional<std::int64_t>(7321734));
        QCOMPARE(filled.prizes.additionalLevel(1).amount, std::optional<std::int64_t>(5857387));
        QCOMPARE(window->statusText(), outcome);
        // 导出开奖CSV writes the game shown, its 追加 rows too, and reads back.
        const platform::FilePath csv = folder / u8"大乐透开奖数据.csv";
        QVERIFY(window->exportHistory(platform::qStringOfPath(csv)));
        const sources::HistoryFile exported = sources::readHistoryCsv(test::readFile(csv));
        QCOMPARE(exported.game, draw::GameId::Dlt);
        QCOMPARE(exported.draws.size(), window->history().size());
        QVERIFY(std::ranges::any_of(exported.draws, [&filled](const draw::Draw& d) {
            return d.period == 2023075 && d.prizes == filled.prizes;
        }));

        choose(*window, "双色球");
        const std::vector<draw::Draw> ssqBefore = window->history();
        window->importFiles({saved});
        QVERIFY(imported.wait(10000));
        outcome = imported.takeFirst().at(0).toString();
        QVERIFY2(outcome.contains(QStringLiteral("是大乐透的开奖数据，不是双色球的")),
                 qPrintable(outcome));
        QVERIFY2(outcome.contains(QStringLiteral("开奖数据未改动")), qPrintable(outcome));
        QCOMPARE(window->history().size(), ssqBefore.size());
        QVERIFY(window->history().back().sameDraw(ssqBefore.back()));
        started.window->close();
    }

    // The 彩种 is kept in the settings file (in a folder named in Chinese
    // with a space, as a player's is) and read back by the next window; a
    // window without a settings file starts with 双色球.
    void choiceSurvivesARestart() {
        test::TempFolder folder("game-restart");
        {
            Started first(folder);
            AnalysisWindow* window = openShowing(*first.window, "大乐透");
            QVERIFY(window);
            window->ticketTab()->input()->setPlainText(QStringLiteral("08 10 22 26 29 + 03 10"));
            QTest::mouseClick(test::control<QPushButton>(*window, "存为我的号码"), Qt::LeftButton);
            first.window->close();
        }
        {
            Started second(folder);
            AnalysisWindow* window = test::openAnalysisWindow(*second.window);
            QVERIFY(window);
            QCOMPARE(window->gameBox()->currentText(), QStringLiteral("大乐透"));
            QCOMPARE(window->trendTab()->model().columnCount(), 2 + 35 + 3 + 12);
            QCOMPARE(window->ticketTab()->game(), draw::GameId::Dlt);
            QCOMPARE(test::myTicketLines(*window->ticketTab()), QStringList{kDltKept});
            choose(*window, "双色球");
            second.window->close();
        }
        {
            Started third(folder);
            AnalysisWindow* window = test::openAnalysisWindow(*third.window);
            QVERIFY(window);
            QCOMPARE(window->gameBox()->currentText(), QStringLiteral("双色球"));
            third.window->close();
        }
        auto server = test::startServerOfOldest(40);
        auto plain = test::openWindow(*server);
        AnalysisWindow* window = test::openAnalysisWindow(*plain);
        QVERIFY(window);
        QCOMPARE(window->game(), draw::GameId::Ssq);
        plain->close();
    }
};

QTEST_MAIN(AnalysisGameWindowTest)
#include "analysis_game_window_test.moc"
