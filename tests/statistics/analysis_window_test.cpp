// The 号码分析 window through the real main window: how it opens, that each
// tab shows what the core computes for the demo history, a ticket copied from
// the pick pane, and export files that read back.
#include "analysis_window_fixture.h"
#include "bundled_facts.h"
#include "file_fixture.h"
#include "window_controls.h"
#include "window_fixture.h"

#include "draw/number_text.h"
#include "history/ui/draw_table.h"
#include "picks/ui/pick_lines.h"
#include "picks/ui/pick_pane.h"
#include "platform/ui/qt_path.h"
#include "sources/draw_csv.h"
#include "statistics/fairness.h"
#include "statistics/ui/analysis_window.h"
#include "statistics/ui/fairness_tab.h"
#include "statistics/ui/hot_cold_tab.h"
#include "statistics/ui/trend_tab.h"
#include "text/csv.h"
#include "tickets/ui/ticket_tab.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace ssq;
using statistics::AnalysisWindow;
using test::analysisWindows;

namespace {

// Controls a user reaches, leaving out the parts inside views, combo boxes
// and the tab bar, which Qt names itself.
bool isOwnControl(QWidget* w, QWidget* window) {
    // A widget counts as a control when it is a button, a combo box, a tab widget or any scroll
    // area, which also covers the table views and the plain text edits.
    const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
                         qobject_cast<QAbstractScrollArea*>(w) || qobject_cast<QTabWidget*>(w);
    // Labels, plain containers and other widgets are never asked for an accessible name.
    if (!control)
        return false;
    // The walk climbs only as far as the window, so ancestors outside it never decide; a widget
    // with no parent also ends the walk.
    for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<QAbstractScrollArea*>(p) || qobject_cast<QComboBox*>(p) ||
            qobject_cast<QTabBar*>(p))
            return false;
    // Reached only by a control that has no scroll area, combo box or tab bar between it and the
    // window.
    return true;
}

// A main window whose draw table holds the whole demo history.
struct Loaded {
    // The server serves the whole real history, and `history` holds the same draws again as the
    // values the tests expect.
    std::unique_ptr<demo::Server> server = test::startServer([] {
        demo::Options o;
        o.draws = test::realHistory();
        return o;
    }());
    // Members are initialised in declaration order, so the server exists before the window that
    // connects to it.
    std::unique_ptr<app::MainWindow> window = test::openWindow(*server);
    std::vector<draw::Draw> history = test::realHistory();

    // Shows the main window and reads its draws before opening the analysis window; the result may
    // be null, so callers check it with QVERIFY.
    AnalysisWindow* open() {
        window->show();
        test::clickRead(*window);
        return test::openAnalysisWindow(*window);
    }
};

} // namespace

class AnalysisWindowTest : public QObject {
    Q_OBJECT

private slots:
    // A server of the oldest 40 draws and no local store, so the analysis window first opens with
    // no draws at all.
    void menuItemAndShortcutOpenOneWindow() {
        auto server = test::startServerOfOldest(40);
        auto window = test::openWindow(*server);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));

        // The menu must hold exactly these three items, in this order.
        auto* menu = test::control<QMenu>(*window, "菜单");
        QStringList items;
        for (QAction* action : menu->actions())
            items << action->text();
        QCOMPARE(items, (QStringList{"升级", "关于", "号码分析"}));

        // Ctrl+T opens the window, and exactly one analysis window exists afterwards.
        QTest::keyClick(window.get(), Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(analysisWindows().size(), std::size_t{1});
        AnalysisWindow* numbers = analysisWindows().front();
        QCOMPARE(numbers->windowTitle(), QStringLiteral("号码分析"));
        QStringList tabs;
        for (int i = 0; i < numbers->tabs()->count(); ++i)
            tabs << numbers->tabs()->tabText(i);
        QCOMPARE(tabs, (QStringList{"走势图", "冷热与遗漏", "随机性检验", "中奖查询"}));
        QVERIFY(numbers->history().empty());
        QVERIFY(numbers->statusText().contains(QStringLiteral("没有开奖数据")));

        // Every own control must have an accessible name; the failure message names its class and
        // object name so the offending widget can be found.
        for (QWidget* w : numbers->findChildren<QWidget*>())
            if (isOwnControl(w, numbers))
                QVERIFY2(!w->accessibleName().isEmpty(),
                         qPrintable(QStringLiteral("%1 %2 has no accessible name")
                                        .arg(QString::fromUtf8(w->metaObject()->className()),
                                             w->objectName())));

        // Again by the menu item, after the draws came: the same window, reloaded.
        test::clickRead(*window);
        // Opening again returns the same window instead of a second one, now reloaded with the 40
        // draws just read, starting at the first bundled period.
        QCOMPARE(test::openAnalysisWindow(*window), numbers);
        QCOMPARE(numbers->history().size(), std::size_t{40});
        QCOMPARE(numbers->history().front().period, test::bundledFirstPeriod());

        // Closing the main window also closes the analysis window it opened.
        window->close();
        QVERIFY(analysisWindows().empty());
    }

    // With a local store the window analyses the store, the one history:
    // before the draw table holds anything (the bundled history seeds it), and
    // after 读取双色球数据 filled the table, draws imported with 导入开奖数据….
    void analysesTheStoreWhateverTheTableHolds() {
        // The store lives in a temporary folder, so the window's history is the bundled history
        // that seeds it, not the server's 40 draws.
        auto server = test::startServerOfOldest(40);
        QTemporaryDir folder;
        auto window = test::openWindow(test::windowConfig(
            *server, platform::pathOfQString(folder.filePath(QStringLiteral("draws.sqlite")))));
        AnalysisWindow* numbers = test::openAnalysisWindow(*window);
        QVERIFY(numbers);
        const std::vector<draw::Draw>& expected = test::realHistory();
        QCOMPARE(numbers->history().size(), expected.size());
        QCOMPARE(numbers->history().front().period, expected.front().period);
        QCOMPARE(numbers->history().back().reds, expected.back().reds);
        QCOMPARE(numbers->history().back().blues[0], expected.back().blues[0]);

        // Reading fills the draw table with the server's 40 draws, while the analysis window keeps
        // analysing the store.
        QTest::mouseClick(test::control<QPushButton>(*window, "读数据按钮"), Qt::LeftButton);
        QCOMPARE(test::control<history::DrawTable>(*window, "超级列表框开奖数据")->draws().size(),
                 std::size_t{40});
        // The written line holds a period after the bundled history in the plain text layout the
        // importer reads: period, date, the numbers and the draw's figures.
        const test::LaterDraw next = test::drawAfterBundled(1);
        const QString saved = folder.filePath(QStringLiteral("ssq_asc.txt"));
        QFile file(saved);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(
            std::to_string(next.period) + " " + next.date +
            " 03 08 15 21 27 30 12 21 03 30 08 27 15 350000000 700000000"
            " 4 9000000 90 200000 900 3000 50000 200 900000 10 8000000 5\n"));
        file.close();
        // The spy exists before the import starts because the import finishes later; wait() allows
        // up to 10 seconds, and argument 0 is the outcome text.
        QSignalSpy imported(numbers, &statistics::AnalysisWindow::imported);
        numbers->importFiles({saved});
        QVERIFY(imported.wait(10000));
        const QString outcome = imported.at(0).at(0).toString();
        QVERIFY2(outcome.contains(QStringLiteral("新增 1 期")), qPrintable(outcome));
        // The imported draw is appended after the last stored one.
        QCOMPARE(numbers->history().size(), expected.size() + 1);
        QCOMPARE(numbers->history().back().period, next.period);
        window->close();
    }

    void tabsAgreeWithTheCoreOverTheDemoHistory() {
        Loaded loaded;
        AnalysisWindow* window = loaded.open();
        QVERIFY(window);
        QCOMPARE(window->history().size(), loaded.history.size());
        window->rangeBox()->setCurrentIndex(window->rangeBox()->findData(0)); // 全部
        const statistics::TrendTable core = statistics::buildTrend(loaded.history);

        const statistics::TrendModel& trend = window->trendTab()->model();
        const int draws = static_cast<int>(loaded.history.size());
        // The model has one row per draw followed by kFigureRows rows of figures; row `draws` is
        // the first figure row and holds each number's count.
        QCOMPARE(trend.rowCount(), draws + statistics::kFigureRows);
        const draw::Draw& last = loaded.history.back();
        QCOMPARE(trend.text(draws - 1, 0).toStdString(), std::to_string(last.period));
        // A drawn red shows its two-digit number and a missed one shows its omission: red 5 drawn
        // in the last draw reads "05", while a red absent for 3 draws reads "3".
        for (int red = 1; red <= draw::RedNumbers; ++red) {
            const int omission = core.rows.back().redOmission[red - 1];
            QCOMPARE(trend.text(draws - 1, statistics::trend_column::FirstRed + red - 1),
                     omission == 0 ? QString::fromStdString(draw::twoDigits(red))
                                   : QString::number(omission));
            QCOMPARE(trend.text(draws, statistics::trend_column::FirstRed + red - 1),
                     QString::number(core.red[red - 1].count));
        }
        QCOMPARE(trend.text(draws - 1, statistics::TrendColumns(draw::GameId::Ssq).sum),
                 QString::number(core.rows.back().sum));

        QTableWidget* hotCold = window->hotColdTab()->table();
        QCOMPARE(hotCold->rowCount(), draw::RedNumbers + draw::BlueNumbers);
        // After a descending sort by count, the top row must carry the largest count among the
        // reds.
        hotCold->sortItems(statistics::hot_cold_column::Count, Qt::DescendingOrder);
        int highest = 0;
        for (const statistics::ColumnFigures& f : core.red)
            highest = std::max(highest, f.count);
        QCOMPARE(
            hotCold->item(0, statistics::hot_cold_column::Count)->data(Qt::DisplayRole).toInt(),
            highest);
        for (int row = 0; row < hotCold->rowCount(); ++row) {
            const QString label = hotCold->item(row, statistics::hot_cold_column::Number)->text();
            // A label such as "红 05" gives 5 after its first two characters are dropped; the "红"
            // prefix picks the red figures, any other label the blue ones.
            const int number = label.mid(2).toInt();
            const statistics::ColumnFigures& f = label.startsWith(QStringLiteral("红"))
                                                     ? core.red[number - 1]
                                                     : core.blue[number - 1];
            QCOMPARE(hotCold->item(row, statistics::hot_cold_column::Count)
                         ->data(Qt::DisplayRole)
                         .toInt(),
                     f.count);
            QCOMPARE(
                hotCold->item(row, statistics::hot_cold_column::Max)->data(Qt::DisplayRole).toInt(),
                f.maxOmission);
        }

        // Both texts must match fairnessLine word for word, with the period count in the heading.
        QCOMPARE(window->fairnessTab()->redText(),
                 statistics::fairnessLine(QStringLiteral("红球（%1 期）").arg(draws),
                                          statistics::redFairness(core)));
        QCOMPARE(window->fairnessTab()->blueText(),
                 statistics::fairnessLine(QStringLiteral("蓝球（%1 期）").arg(draws),
                                          statistics::blueFairness(core)));

        // The last 30: the chart keeps 30 draw rows, omissions still counted from the start.
        window->rangeBox()->setCurrentIndex(window->rangeBox()->findData(30));
        // Range 30 leaves 30 draw rows, yet the omissions equal those of the full history, so they
        // are counted from the first draw and not from the window's start.
        QCOMPARE(trend.rowCount(), 30 + statistics::kFigureRows);
        QCOMPARE(trend.table().rows.back().redOmission, core.rows.back().redOmission);
    }

    void ticketCopiedFromThePickPaneChecks() {
        Loaded loaded;
        AnalysisWindow* window = loaded.open();
        QVERIFY(window);

        // A fixed seed of 12345 makes the three random tickets repeatable; selecting all and
        // triggering 复制 puts them on the clipboard.
        auto* pane = test::control<picks::PickPane>(*loaded.window, "超级编辑框1随机号码");
        std::uint32_t seeds = 0;
        picks::RandomSource source(seeds, [] { return 12345u; });
        picks::writeRandomTickets(*pane, 3, source, picks::startFormat(), picks::startFormat());
        pane->selectAll();
        test::control<QAction>(*loaded.window, "复制")->trigger();

        tickets::TicketTab* tab = window->ticketTab();
        tab->input()->setPlainText(QString());
        tab->input()->paste();
        // This fourth line has only five reds, so it is reported as the one bad line among four
        // results.
        tab->input()->appendPlainText(QStringLiteral("01 02 03 04 05 + 06"));
        // Index 0 of the period box checks against every draw.
        tab->periodBox()->setCurrentIndex(1); // the newest period
        tab->check();

        const tickets::TicketReport& report = tab->report();
        QCOMPARE(report.results.size(), std::size_t{4});
        QCOMPARE(report.badLines, 1);
        // The clipboard is parsed again on its own, so each checked result must equal checkTickets
        // of that single line against the newest draw alone.
        const std::vector<tickets::TicketLine> pasted =
            tickets::parseTickets(QApplication::clipboard()->text().toStdString());
        QCOMPARE(pasted.size(), std::size_t{3});
        const tickets::CheckedDraw newest = tickets::checkedDraw(loaded.history.back());
        for (std::size_t i = 0; i < 3; ++i) {
            QVERIFY2(report.results[i].line.ticket.ok(),
                     report.results[i].line.ticket.error().c_str());
            QVERIFY2(pasted[i].ticket.ok(), pasted[i].ticket.error().c_str());
            QCOMPARE(report.results[i].counts,
                     tickets::checkTickets({pasted[i]}, std::span(&newest, 1)).counts);
        }
        QVERIFY(tab->resultHtml().contains(QStringLiteral("红球不足 6 个")));

        // Against every draw: each single ticket is counted once per draw.
        tab->periodBox()->setCurrentIndex(0);
        tab->check();
        // Summing every match slot counts each single ticket once per draw, and the bad line adds
        // nothing: with 100 draws this is 3 × 100 = 300.
        std::int64_t all = 0;
        for (std::int64_t n : tab->report().counts)
            all += n;
        QCOMPARE(all, static_cast<std::int64_t>(3 * loaded.history.size()));
    }

    void exportFilesReadBack() {
        Loaded loaded;
        AnalysisWindow* window = loaded.open();
        QVERIFY(window);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const auto readBack = [&dir](const char* name) {
            return test::readFile(platform::pathOfQString(dir.filePath(QString::fromUtf8(name))));
        };

        // The history CSV starts with a UTF-8 BOM and reads back without errors, with the same
        // draw count and the same last draw.
        QVERIFY(window->exportHistory(dir.filePath("开奖数据.csv")));
        const std::string historyFile = readBack("开奖数据.csv");
        QVERIFY(historyFile.starts_with(text::kUtf8Bom));
        const sources::HistoryFile back = sources::readHistoryCsv(historyFile);
        QVERIFY(back.errors.empty());
        QCOMPARE(back.draws.size(), loaded.history.size());
        QCOMPARE(back.draws.back().reds, loaded.history.back().reds);
        QCOMPARE(back.draws.back().blues[0], loaded.history.back().blues[0]);

        // With range 50 the trend CSV has a header, 50 draw rows and the figure rows; row 50 is
        // therefore the last draw.
        window->rangeBox()->setCurrentIndex(window->rangeBox()->findData(50));
        QVERIFY(window->trendTab()->exportCsv(dir.filePath("trend.csv")));
        const auto trend = text::parseCsv(readBack("trend.csv"));
        QCOMPARE(trend.size(), std::size_t{1 + 50 + statistics::kFigureRows});
        QCOMPARE(trend[50][0], std::to_string(loaded.history.back().period));

        // The hot/cold CSV has a header and one row per red and blue number; row 1, column 2 is
        // red 1's count over the last 50 draws, as buildTrend gives when started at size − 50.
        QVERIFY(window->hotColdTab()->exportCsv(dir.filePath("hot.csv")));
        const auto hot = text::parseCsv(readBack("hot.csv"));
        QCOMPARE(hot.size(), std::size_t{1 + 33 + 16});
        const statistics::TrendTable last50 =
            statistics::buildTrend(loaded.history, loaded.history.size() - 50);
        QCOMPARE(hot[1][2], std::to_string(last50.red[0].count));

        QVERIFY(window->fairnessTab()->exportCsv(dir.filePath("chi.csv")));
        QCOMPARE(text::parseCsv(readBack("chi.csv")).size(), std::size_t{3});

        // A line a spreadsheet would run as a formula is saved as its text.
        const std::string formula = "=HYPERLINK(\"http://127.0.0.1/\",\"01 02\")";
        // Three lines are entered: a valid ticket, the text "bad" and the formula, which appear in
        // CSV rows 1 to 3.
        window->ticketTab()->input()->setPlainText(QStringLiteral("01 02 03 04 05 06 + 07\nbad\n") +
                                                   QString::fromStdString(formula));
        window->ticketTab()->check();
        QVERIFY(window->ticketTab()->exportCsv(dir.filePath("tickets.csv")));
        const std::string ticketFile = readBack("tickets.csv");
        const auto tickets = text::parseCsv(ticketFile);
        QCOMPARE(tickets.size(), std::size_t{5});
        QCOMPARE(tickets[2][1], std::string("bad"));
        // The bad line's row carries a non-empty third column.
        QVERIFY(!tickets[2][2].empty());
        // The formula is saved with a leading apostrophe, and the raw file shows it quoted after a
        // comma.
        QCOMPARE(tickets[3][1], "'" + formula);
        QVERIFY(ticketFile.find(",\"'=HYPERLINK(") != std::string::npos);

        // The PNG is 20 pixels high for each row: the header, 50 draws and the figure rows.
        QVERIFY(window->trendTab()->savePng(dir.filePath("trend.png")));
        const QImage image(dir.filePath("trend.png"));
        QVERIFY(!image.isNull());
        QCOMPARE(image.height(), (1 + 50 + statistics::kFigureRows) * 20);

        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("trend.pdf"));
        // Printing to a PDF printer must write a file that begins with the PDF signature.
        QVERIFY(window->trendTab()->print(printer));
        QVERIFY(readBack("trend.pdf").starts_with("%PDF"));

        // A folder that does not exist: a failure, not a silent success.
        QVERIFY(!window->exportHistory(dir.filePath("no/such/folder/x.csv")));
    }
};

QTEST_MAIN(AnalysisWindowTest)
#include "analysis_window_test.moc"
