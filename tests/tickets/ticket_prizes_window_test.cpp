// Real prizes in the 中奖查询 tab of the 号码分析 window, over the store the
// program seeds from its bundled history: a ticket with three reds and no
// blue wins 福运奖 in 2026063 (and nothing in 2026076, after its last draw),
// with the draw's prize table beside the result.
#include "analysis_window_fixture.h"
#include "window_fixture.h"

#include "statistics/ui/analysis_window.h"
#include "tickets/ui/ticket_tab.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>

using namespace ssq;

class TicketPrizesWindowTest : public QObject {
    Q_OBJECT

private slots:
    void luckyLevelTicketAndTheDrawsPrizeTable_data() {
        QTest::addColumn<bool>("release32Store");
        QTest::newRow("new store") << false;
        // A store release 3.2 wrote: migrated, and the bundled prize tables filled in.
        QTest::newRow("store of release 3.2") << true;
    }

    void luckyLevelTicketAndTheDrawsPrizeTable() {
        QFETCH(bool, release32Store);
        auto server = test::startServerOfOldest(40);
        QTemporaryDir folder;
        const QString storeFile = folder.filePath(QStringLiteral("draws.sqlite"));
        if (release32Store)
            QVERIFY(QFile::copy(QStringLiteral(SSQ_SOURCE_DIR "/tests/data/draws-3.2.sqlite"),
                                storeFile));
        auto window =
            test::openWindow(test::windowConfig(*server, platform::pathOfQString(storeFile)));
        statistics::AnalysisWindow* numbers = test::openAnalysisWindow(*window);
        QVERIFY(numbers);
        tickets::TicketTab* tab = numbers->ticketTab();

        const auto checkAgainst = [&](const char* period) {
            const int at =
                tab->periodBox()->findText(QString::fromUtf8(period), Qt::MatchStartsWith);
            QVERIFY2(at > 0, period);
            tab->periodBox()->setCurrentIndex(at);
            tab->check();
        };
        // 2026063 drew 02 08 25 28 30 31 + 02.
        tab->input()->setPlainText(QStringLiteral("02 08 25 01 03 04 + 16\n"
                                                  "02 08 25 28 30 31 + 02"));
        checkAgainst("2026063");
        const tickets::TicketReport& report = tab->report();
        QCOMPARE(report.results.size(), std::size_t{2});
        QCOMPARE(report.results[0].counts[draw::LuckyLevel], std::int64_t{1});
        QCOMPARE(report.results[0].money.totalYuan(), std::int64_t{5});
        QCOMPARE(report.results[1].counts[1], std::int64_t{1});
        QCOMPARE(report.results[1].money.totalYuan(), std::int64_t{5000000});
        QCOMPARE(report.money.standardBets, std::int64_t{0});
        const QString html = tab->resultHtml();
        QVERIFY(html.contains(QStringLiteral("福运奖 1 注")));
        QVERIFY(html.contains(QStringLiteral("奖金 5 元")));
        // The draw's table beside the result: its first prize and 福运奖 rows.
        QVERIFY(html.contains(QStringLiteral("5000000")));
        QVERIFY(html.contains(QStringLiteral("10218082")));

        checkAgainst("2026076"); // no 福运奖 winners listed any more
        QCOMPARE(tab->report().results[0].counts[draw::LuckyLevel], std::int64_t{0});
        QCOMPARE(tab->report().results[0].counts[0], std::int64_t{1});
        window->close();
    }
};

QTEST_MAIN(TicketPrizesWindowTest)
#include "ticket_prizes_window_test.moc"
