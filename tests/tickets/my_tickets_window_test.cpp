// 我的号码 through the real window and the real demo server: tickets the store
// keeps are still there at the next start, and after a click on
// 读取双色球数据 brings a new draw, a message says what they won in it (or
// that none won).
#include "analysis_window_fixture.h"
#include "box_answerer.h"
#include "bundled_facts.h"
#include "statistics/ui/analysis_window.h"
#include "store/draw_store.h"
#include "store/my_tickets.h"
#include "tickets/ui/ticket_tab.h"
#include "window_controls.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>
#include <sys/stat.h>

#include <array>

using namespace ssq;

namespace {

// The k-th new draw after the bundled history (k = 1: the next one).
draw::Draw newDraw(int k, std::array<int, 6> reds, int blue) {
    const test::LaterDraw later = test::drawAfterBundled(k);
    draw::Draw d;
    d.period = later.period;
    d.date = later.date;
    d.reds = reds;
    d.blues = {blue};
    d.sales = 350000000;
    d.pool = 700000000;
    return d;
}

} // namespace

tickets::TicketTab* openTicketTab(const app::MainWindow& window) {
    statistics::AnalysisWindow* numbers = test::openAnalysisWindow(window);
    return numbers ? numbers->ticketTab() : nullptr;
}

platform::FilePath storeIn(const QTemporaryDir& folder) {
    return platform::pathOfQString(folder.filePath(QStringLiteral("draws.sqlite")));
}

// The outcome of an import through the window, once its reading thread is done.
QString importAndWait(statistics::AnalysisWindow& numbers, const QStringList& paths) {
    QSignalSpy done(&numbers, &statistics::AnalysisWindow::imported);
    numbers.importFiles(paths);
    return done.wait(10000) ? done.at(0).at(0).toString() : QStringLiteral("(no outcome)");
}

// Text a Chinese input method types: committed as the method does, not as keys.
void commit(QWidget& to, const QString& text) {
    QInputMethodEvent typed;
    typed.setCommitString(text);
    QApplication::sendEvent(&to, &typed);
}

class MyTicketsWindowTest : public QObject {
    Q_OBJECT

private slots:
    // 导入开奖数据… merges a saved answer into the store the window reads, and
    // a file it cannot read changes nothing. When the store file cannot take
    // the draws (another program is writing it), they are shown for the run
    // and the outcome says they were not saved.
    void importButtonMergesASavedAnswer() {
        auto server = test::startServerOfOldest(40);
        QTemporaryDir folder;
        auto window = test::openWindow(test::windowConfig(*server, storeIn(folder)));
        statistics::AnalysisWindow* numbers = test::openAnalysisWindow(*window);
        QVERIFY(numbers);
        QVERIFY(test::control<QPushButton>(*numbers, "导入开奖数据")->isEnabled());
        const std::size_t before = numbers->history().size();

        const auto save = [&](const char* name, const QByteArray& bytes) {
            QFile file(folder.filePath(QString::fromUtf8(name)));
            file.open(QIODevice::WriteOnly);
            file.write(bytes);
            return file.fileName();
        };
        const QString page = save("error.html", "<html><body>Forbidden</body></html>");
        QVERIFY(importAndWait(*numbers, {page}).contains(QStringLiteral("未改动")));
        QCOMPARE(numbers->history().size(), before);

        const auto answerOf = [](const test::LaterDraw& later) {
            return QByteArray::fromStdString(
                "\xEF\xBB\xBF{\"resCode\":\"000000\",\"pages\":\"1\",\"data\":[{\"issue\":\"" +
                std::to_string(later.period) + "\",\"openTime\":\"" + later.date +
                "\",\"frontWinningNum\":\"01 05 09 14 20 33\","
                "\"backWinningNum\":\"07\",\"saleMoney\":\"350000000\","
                "\"prizePoolMoney\":\"700000000\",\"winnerDetails\":[{\"awardEtc\":\"1\","
                "\"baseBetWinner\":{\"awardNum\":\"4\",\"awardMoney\":\"9000000\"}}]}]}");
        };
        const test::LaterDraw next = test::drawAfterBundled(1);
        const QString answer = save("zhcw.json", answerOf(next));
        const QString outcome = importAndWait(*numbers, {answer});
        QVERIFY2(outcome.contains(QStringLiteral("新增 1 期")), qPrintable(outcome));
        QCOMPARE(numbers->statusText(), outcome);
        QCOMPARE(numbers->history().size(), before + 1);
        QCOMPARE(numbers->history().back().period, next.period);
        QCOMPARE(numbers->history().back().prizes.level(1).amount,
                 std::optional<std::int64_t>(9000000));
        QVERIFY(!outcome.contains(QStringLiteral("未能保存")));

        sqlite3* writer = nullptr;
        QCOMPARE(sqlite3_open(storeIn(folder).utf8().c_str(), &writer), SQLITE_OK);
        QCOMPARE(sqlite3_exec(writer, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        const test::LaterDraw later = test::drawAfterBundled(2);
        const QString unsaved = importAndWait(*numbers, {save("later.json", answerOf(later))});
        sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(writer);
        QVERIFY2(unsaved.contains(QStringLiteral("新增 1 期")), qPrintable(unsaved));
        QVERIFY2(unsaved.contains(QStringLiteral("未能保存到本地")), qPrintable(unsaved));
        QCOMPARE(numbers->history().back().period, later.period);
        window->close();
    }

    // A device or a FIFO is refused at once, and the window can close while an
    // import reads: /dev/zero used to abort the program with bad_alloc, a
    // FIFO to hang it past a close request.
    void importReadsOffTheWindowsThreadWithinBounds() {
#ifdef _WIN32
        QSKIP("/dev/zero and FIFOs are POSIX devices");
#endif
        auto server = test::startServerOfOldest(40);
        QTemporaryDir folder;
        auto window = test::openWindow(test::windowConfig(*server, storeIn(folder)));
        statistics::AnalysisWindow* numbers = test::openAnalysisWindow(*window);
        QVERIFY(numbers);
        const QString fifo = folder.filePath(QStringLiteral("fifo"));
        QCOMPARE(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
        for (const QString& path : {QStringLiteral("/dev/zero"), fifo}) {
            QElapsedTimer took;
            took.start();
            const QString outcome = importAndWait(*numbers, {path});
            QVERIFY2(outcome.contains(QStringLiteral("不是普通文件")) &&
                         outcome.contains(QStringLiteral("未改动")),
                     qPrintable(outcome));
            QVERIFY(took.elapsed() < 5000);
        }
        // The whole text history is being read when the windows close.
        numbers->importFiles({QStringLiteral(SSQ_SOURCE_DIR "/data/ssq_asc.txt")});
        QVERIFY(numbers->statusText().contains(QStringLiteral("正在导入")));
        window.reset();
        QTest::qWait(3000); // the reading ends and its thread goes
    }

    // Typed in the 中奖查询 tab, saved, removed, and there again at the next start.
    void ticketsTypedInTheTabAreKept() {
        auto server = test::startServerOfOldest(40);
        QTemporaryDir folder;
        const app::AppConfig config = test::windowConfig(*server, storeIn(folder));
        {
            auto window = test::openWindow(config);
            tickets::TicketTab* tab = openTicketTab(*window);
            QVERIFY(tab);
            tab->input()->setPlainText(QStringLiteral("1 2 3 4 5 6 + 7\nbad line\n"
                                                      "02 08 25 01 03 04 + 16\n"
                                                      "09 10 11 12 13 14 + 15"));
            QTest::mouseClick(test::control<QPushButton>(*tab, "存为我的号码"), Qt::LeftButton);
            QCOMPARE(test::myTicketLines(*tab),
                     (QStringList{"01 02 03 04 05 06 + 07（单式 1 注，2 元）",
                                  "01 02 03 04 08 25 + 16（单式 1 注，2 元）",
                                  "09 10 11 12 13 14 + 15（单式 1 注，2 元）"}));
            tab->myTicketList()->item(2)->setSelected(true);
            QTest::mouseClick(test::control<QPushButton>(*tab, "删除我的号码"), Qt::LeftButton);
            QCOMPARE(test::myTicketLines(*tab).size(), 2);
            window->close();
        }
        auto again = test::openWindow(config);
        tickets::TicketTab* tab = openTicketTab(*again);
        QVERIFY(tab);
        QCOMPARE(test::myTicketLines(*tab),
                 (QStringList{"01 02 03 04 05 06 + 07（单式 1 注，2 元）",
                              "01 02 03 04 08 25 + 16（单式 1 注，2 元）"}));
        tab->input()->clear();
        QTest::mouseClick(test::control<QPushButton>(*tab, "载入我的号码"), Qt::LeftButton);
        QCOMPARE(tab->input()->toPlainText(),
                 QStringLiteral("01 02 03 04 05 06 + 07\n01 02 03 04 08 25 + 16"));
        again->close();
    }

    // A 胆拖 bought three times, typed as a player writes it with a Chinese
    // input method: its 注数 and 金额 as it is typed, its levels and three
    // times their money against 2026063 (02 08 25 28 30 31 + 02, 一等奖 5000000
    // yuan), and kept as written across a restart.
    void aDantuoWithAMultipleIsCheckedAndKept() {
        auto server = test::startServerOfOldest(40);
        QTemporaryDir folder;
        const app::AppConfig config = test::windowConfig(*server, storeIn(folder));
        const QString kept = QStringLiteral("(02 08) 01 25 28 30 31 + 02 ×3");
        const QString cost = QStringLiteral("（胆拖 5 注，3 倍，30 元）");
        {
            auto window = test::openWindow(config);
            tickets::TicketTab* tab = openTicketTab(*window);
            QVERIFY(tab);
            tab->input()->setFocus();
            commit(*tab->input(), QStringLiteral("（"));
            QTest::keyClicks(tab->input(), QStringLiteral("02 08"));
            commit(*tab->input(), QStringLiteral("）"));
            QTest::keyClicks(tab->input(), QStringLiteral("25 28 30 31 01"));
            QCOMPARE(tab->costLabel()->text(), QStringLiteral("共 0 注，0 元（1 行有误，未计）"));
            commit(*tab->input(), QStringLiteral("＋"));
            QTest::keyClicks(tab->input(), QStringLiteral("02 "));
            commit(*tab->input(), QStringLiteral("×"));
            QTest::keyClicks(tab->input(), QStringLiteral("3"));
            QCOMPARE(tab->costLabel()->text(), QStringLiteral("共 5 注，30 元"));
            const int at =
                tab->periodBox()->findText(QStringLiteral("2026063"), Qt::MatchStartsWith);
            QVERIFY(at > 0);
            tab->periodBox()->setCurrentIndex(at);
            QTest::mouseClick(test::control<QPushButton>(*tab, "查询"), Qt::LeftButton);
            const QString html = tab->resultHtml();
            QVERIFY2(html.contains(cost), qPrintable(html));
            QVERIFY2(html.contains(QStringLiteral("一等奖 1 注，三等奖 4 注")), qPrintable(html));
            QCOMPARE(tab->report().money.totalYuan(), std::int64_t{3 * (5000000 + 4 * 3000)});
            QVERIFY(html.contains(QStringLiteral("奖金 15036000 元")));

            QTest::mouseClick(test::control<QPushButton>(*tab, "存为我的号码"), Qt::LeftButton);
            QCOMPARE(test::myTicketLines(*tab), QStringList{kept + cost});
            window->close();
        }
        auto again = test::openWindow(config);
        tickets::TicketTab* tab = openTicketTab(*again);
        QVERIFY(tab);
        QCOMPARE(test::myTicketLines(*tab), QStringList{kept + cost});
        tab->input()->clear();
        QTest::mouseClick(test::control<QPushButton>(*tab, "载入我的号码"), Qt::LeftButton);
        QCOMPARE(tab->input()->toPlainText(), kept);
        QCOMPARE(tab->costLabel()->text(), QStringLiteral("共 5 注，30 元"));
        again->close();
    }

    void ticketsKeptAndToldAfterNewDraws() {
        demo::Options options;
        options.draws = test::realHistory();
        options.listPages = false; // the stored history and the live sources
        auto server = test::startServer(std::move(options));
        QTemporaryDir folder;
        const app::AppConfig config = test::windowConfig(*server, storeIn(folder));
        {
            auto first = test::openWindow(config);
            store::MyTickets mine(*first->drawStore(), draw::GameId::Ssq);
            QVERIFY(mine.add("02 07 13 28 01 03 + 16"));
            QVERIFY(mine.add("11 12 14 15 16 17 + 01"));
        }
        auto window = test::openWindow(config);
        QCOMPARE(store::MyTickets(*window->drawStore(), draw::GameId::Ssq).list().size(),
                 std::size_t{2}); // kept across a restart
        auto* read = test::control<QPushButton>(*window, test::object_name::ReadButton);
        {
            test::BoxAnswerer boxes;
            QTest::mouseClick(read, Qt::LeftButton);
            QVERIFY(boxes.seen.empty()); // nothing new: nothing to tell
        }

        server->publish({newDraw(1, {2, 7, 13, 20, 28, 31}, 9)});
        {
            test::BoxAnswerer boxes;
            QTest::mouseClick(read, Qt::LeftButton);
            QTRY_COMPARE(boxes.seen.size(), std::size_t{1});
            const QString text = boxes.seen[0].text;
            QVERIFY2(text.contains(QStringLiteral("第 %1 期：我的号码 01 02 03 07 13 28 + 16 "
                                                  "中 五等奖 1 注")
                                       .arg(newDraw(1, {}, 0).period)),
                     qPrintable(text));
            QVERIFY2(!text.contains(QStringLiteral("11 12 14")), qPrintable(text));
        }

        server->publish({newDraw(2, {4, 5, 6, 8, 9, 10}, 2)});
        {
            test::BoxAnswerer boxes;
            QTest::mouseClick(read, Qt::LeftButton);
            QTRY_COMPARE(boxes.seen.size(), std::size_t{1});
            QVERIFY2(boxes.seen[0].text.contains(QStringLiteral("都未中奖")),
                     qPrintable(boxes.seen[0].text));
        }
    }

    // 5,000 saved tickets that all win in a new draw: the box gives the first
    // rows and the count, keeps the whole report behind its details and waits
    // for the user. It used to run past the screen's bottom and close itself.
    void manyWinningTicketsAreSummarised() {
        demo::Options options;
        options.draws = test::realHistory();
        options.listPages = false;
        auto server = test::startServer(std::move(options));
        QTemporaryDir folder;
        auto window = test::openWindow(test::windowConfig(*server, storeIn(folder)));
        window->drawStore();
        {
            // Written at once; odd reds only, so each wins 六等奖 by its blue alone.
            sqlite3* db = nullptr;
            QCOMPARE(sqlite3_open(storeIn(folder).utf8().c_str(), &db), SQLITE_OK);
            sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
            std::array<int, 6> pick{0, 1, 2, 3, 4, 5}; // indexes into the 17 odd reds
            for (int n = 0; n < 5000; ++n) {
                QString line;
                for (const int i : pick)
                    line += QStringLiteral("%1 ").arg(2 * i + 1, 2, 10, QLatin1Char('0'));
                const QByteArray sql = QStringLiteral("INSERT INTO my_tickets (line, added_at) "
                                                      "VALUES ('%1+ 09', 'now')")
                                           .arg(line)
                                           .toUtf8();
                sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
                int at = 5; // the next combination of six of the 17
                while (pick[static_cast<std::size_t>(at)] == 11 + at)
                    --at;
                ++pick[static_cast<std::size_t>(at)];
                for (int k = at + 1; k < 6; ++k)
                    pick[static_cast<std::size_t>(k)] = pick[static_cast<std::size_t>(k - 1)] + 1;
            }
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        }
        server->publish({newDraw(1, {2, 4, 6, 8, 10, 12}, 9)});
        test::BoxAnswerer boxes;
        QTest::mouseClick(test::control<QPushButton>(*window, "读数据按钮"), Qt::LeftButton);
        QTRY_COMPARE(boxes.seen.size(), std::size_t{1});
        const QString text = boxes.seen[0].text;
        QVERIFY2(text.count(QLatin1Char('\n')) < 15, qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("有 5000 条中奖记录")), qPrintable(text));
        QCOMPARE(boxes.seen[0].details.count(QStringLiteral("六等奖 1 注")), 5000);
    }
};

QTEST_MAIN(MyTicketsWindowTest)
#include "my_tickets_window_test.moc"
