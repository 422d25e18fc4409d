// The frequency table and the frequency count through the real window: the
// start-up fill, the blank-row ticks, the count over hand-made and downloaded
// draw tables, and the gating of 按钮1分析 and 按钮1计算.

#include "frequency/ui/frequency_table.h"
#include "history/ui/draw_table.h"
#include "platform/ui/period_timer.h"
#include "window_controls.h"
#include "window_fixture.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <map>

using namespace ssq;

namespace {

using Cells = std::map<std::pair<int, int>, std::string>; // (row, column) -> text

// Holds a demo server serving the oldest drawCount draws, a main window pointed at it, and the
// controls found in it by object name; members are destroyed in reverse order, so the window goes
// before its server.
struct Window {
    std::unique_ptr<demo::Server> server;
    std::unique_ptr<app::MainWindow> window;
    // These pointers are owned by the window's widget tree and stay valid only while window lives.
    history::DrawTable* draws;
    frequency::FrequencyTable* table;
    platform::PeriodTimer* blankRowTimer;
    QPushButton* readButton;
    QPushButton* analyseButton;
    QPushButton* computeButton;

    // Initializers run in declaration order, so server and window are set before the lookups that
    // use them.
    explicit Window(std::size_t drawCount)
        : server(test::startServerOfOldest(drawCount)), window(test::openWindow(*server)),
          draws(test::control<history::DrawTable>(*window, test::object_name::DrawTable)),
          table(test::control<frequency::FrequencyTable>(*window, "超级列表框1红篮球次数")),
          blankRowTimer(test::control<platform::PeriodTimer>(*window, "时钟1删除空白")),
          readButton(test::control<QPushButton>(*window, test::object_name::ReadButton)),
          analyseButton(test::control<QPushButton>(*window, test::object_name::AnalyseButton)),
          computeButton(test::control<QPushButton>(*window, "按钮1计算")) {
        // Shown so that clicks reach the buttons and the paint test has a visible viewport.
        window->show();
    }

    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Columns 2 and 4 of rows 0-32: every count cell, empty ones left out.
    Cells countCells() const {
        Cells cells;
        // Only the count columns of the 33 number rows are read, and empty texts are left out, so
        // expected maps need only list the numbers that were counted.
        for (int row = 0; row < 33; ++row)
            for (int column : {2, 4})
                if (const std::string text = table->cell(row, column); !text.empty())
                    cells[{row, column}] = text;
        return cells;
    }

    // Calls the timer's timeout member by name for exactly one tick, without waiting out its 500
    // ms period.
    void tick() { QMetaObject::invokeMethod(blankRowTimer, "timeout"); }
};

} // namespace

// Registering these types lets addColumn and QFETCH carry them in data-driven slots.
Q_DECLARE_METATYPE(Cells)
using DrawRows = std::vector<std::vector<std::string>>; // six reds and the blue of each draw
Q_DECLARE_METATYPE(DrawRows)

class FrequencyWindowTest : public QObject {
    Q_OBJECT

private slots:
    void columnsExistBeforeAnyRow() {
        // Neither created nor pointed at a server: the columns come with the window itself.
        app::MainWindow window(app::AppConfig{});
        auto* table = test::control<frequency::FrequencyTable>(window, "超级列表框1红篮球次数");
        QCOMPARE(table->rows(), 0);
        const QStringList titles{"xh", "红球", "出现次数", "蓝球", "出现次数"};
        const QList<int> widths{1, 50, 60, 50, 60};
        QCOMPARE(table->model()->columnCount(), 5);
        for (int c = 0; c < 5; ++c) {
            QCOMPARE(table->model()->headerData(c, Qt::Horizontal).toString(), titles[c]);
            QCOMPARE(table->horizontalHeader()->sectionSize(c), widths[c]);
        }
        QVERIFY(!table->verticalHeader()->isVisible());
        QVERIFY(!table->horizontalHeader()->sectionsMovable());
        QVERIFY(!table->isSortingEnabled());
    }

    // With no draws the start-up fill gives 49 rows: 33 numbered reds, blues only in the first 16,
    // then 16 blank rows.
    void fillThenFiveTicksLeave33Rows() {
        Window w(0);
        QCOMPARE(w.table->rows(), 49);
        using Row = std::vector<std::string>;
        auto rowAt = [&](int r) {
            Row cells;
            for (int c = 0; c < 5; ++c)
                cells.push_back(w.table->cell(r, c));
            return cells;
        };
        QCOMPARE(rowAt(0), (Row{"1", "1", "", "1", ""}));
        QCOMPARE(rowAt(15), (Row{"16", "16", "", "16", ""}));
        QCOMPARE(rowAt(16), (Row{"17", "17", "", "", ""}));
        QCOMPARE(rowAt(32), (Row{"33", "33", "", "", ""}));
        for (int r = 33; r < 49; ++r)
            QCOMPARE(rowAt(r), (Row{"", "", "", "", ""}));
        QCOMPARE(w.blankRowTimer->period(), 500);

        QList<int> counts;
        for (int tick = 0; tick < 5; ++tick) {
            QCOMPARE(w.blankRowTimer->period(), 500); // a blank last row keeps it running
            w.tick();
            counts << w.table->rows();
        }
        // The ticks remove 8, 4, 2, 1 and 1 blank rows; once the last row is not blank the timer
        // period drops to 0.
        QCOMPARE(counts, (QList<int>{41, 37, 35, 34, 33}));
        QCOMPARE(w.blankRowTimer->period(), 0);
        QCOMPARE(rowAt(32), (Row{"33", "33", "", "", ""}));

        // Outside the table: reads are empty, writes and deletions do nothing.
        QCOMPARE(w.table->cell(33, 1), std::string());
        // A row, a negative row and a column past the last one all read as empty.
        QCOMPARE(w.table->cell(-1, 0), std::string());
        QCOMPARE(w.table->cell(0, 5), std::string());
        w.table->setCell(33, 1, "x");
        w.table->setCell(-1, 1, "x");
        w.table->deleteRow(33);
        w.table->deleteRow(-1);
        QCOMPARE(w.table->rows(), 33);
        // No count cell was written, so the out-of-range setCell calls landed nowhere and nothing
        // is counted before a count runs.
        QCOMPARE(w.countCells(), Cells{});
    }

    void countOverDrawRows_data() {
        QTest::addColumn<DrawRows>("drawRows");
        QTest::addColumn<Cells>("expected");

        QTest::newRow("one draw 01-06 + 01")
            << DrawRows{{"01", "02", "03", "04", "05", "06", "01"}}
            << Cells{{{0, 2}, "1"}, {{1, 2}, "1"}, {{2, 2}, "1"}, {{3, 2}, "1"},
                     {{4, 2}, "1"}, {{5, 2}, "1"}, {{0, 4}, "1"}};
        // 03 appears in red columns one and six and is counted twice on row 2; blue 02 twice gives
        // row 1 column 4 the value 2.
        QTest::newRow("03 in the first and the last red column")
            << DrawRows{{"03", "10", "11", "12", "13", "14", "02"},
                        {"20", "21", "22", "23", "24", "03", "02"}}
            << Cells{{{2, 2}, "2"},  {{9, 2}, "1"},  {{10, 2}, "1"}, {{11, 2}, "1"},
                     {{12, 2}, "1"}, {{13, 2}, "1"}, {{19, 2}, "1"}, {{20, 2}, "1"},
                     {{21, 2}, "1"}, {{22, 2}, "1"}, {{23, 2}, "1"}, {{1, 4}, "2"}};
        QTest::newRow("123 counts 12, 1 and empty count nothing")
            << DrawRows{{"123", "1", "", "", "", "", "1"}} << Cells{{{11, 2}, "1"}};
    }

    void countOverDrawRows() {
        QFETCH(DrawRows, drawRows);
        QFETCH(Cells, expected);
        Window w(0);
        for (std::size_t i = 0; i < drawRows.size(); ++i) {
            // appendRow takes the row's first cell text and returns the new row index; cells 3 to
            // 9 then get the six reds and the blue.
            const int r = w.draws->appendRow(std::to_string(i + 1));
            for (int c = 0; c < 7; ++c)
                w.draws->setCell(r, 3 + c, drawRows[i][static_cast<std::size_t>(c)]);
        }
        // The compute button stays disabled until a count has been made.
        QVERIFY(!w.computeButton->isEnabled());

        w.click(w.analyseButton);

        QCOMPARE(w.countCells(), expected); // numbers never drawn keep empty cells
        QVERIFY(w.computeButton->isEnabled());
        QVERIFY(w.analyseButton->isEnabled()); // the table was filled: no download
        QCOMPARE(w.server->requests("/zhcw/html/ssq/list_2.html"), 0);
    }

    void countOnEmptyTableDownloadsFirst_data() {
        QTest::addColumn<int>("draws");
        QTest::newRow("47 draws") << 47;
        QTest::newRow("no page to read") << 0;
    }

    // With an empty table the analyse click downloads first and then counts; with zero draws it
    // still finishes and reports 0.
    void countOnEmptyTableDownloadsFirst() {
        QFETCH(int, draws);
        Window w(static_cast<std::size_t>(draws));
        w.click(w.analyseButton);

        QCOMPARE(w.draws->rows(), draws);
        QCOMPARE(test::control<QLabel>(*w.window, "标签3提示")->text(),
                 QStringLiteral("提示：双色球数据共有 %1 期 提取完毕！").arg(draws));
        // Analyse stays disabled after the download it caused, while compute is enabled by the
        // finished count.
        QVERIFY(!w.analyseButton->isEnabled());
        QVERIFY(w.computeButton->isEnabled());
        // Every draw adds six to the red totals and one to the blue, whatever its numbers.
        int reds = 0, blues = 0;
        for (const auto& [at, text] : w.countCells())
            (at.second == 2 ? reds : blues) += std::stoi(text);
        QCOMPARE(reds, 6 * draws);
        QCOMPARE(blues, draws);

        // The next download (nothing left to read) enables it again.
        w.click(w.readButton);
        QVERIFY(w.analyseButton->isEnabled());
    }

    void twoCountsEndEqual() {
        Window w(47);
        w.click(w.readButton);
        w.click(w.analyseButton);
        const Cells first = w.countCells();
        QVERIFY(!first.empty());
        // A second count starts again from zero, so the cells equal the first count's instead of
        // doubling.
        w.click(w.analyseButton);
        QCOMPARE(w.countCells(), first);
        QVERIFY(w.analyseButton->isEnabled());
    }

    // Cell changes are painted at most once a frame, but the last change of a
    // cell in view is always painted.
    void lastChangeOfACellIsPainted() {
        Window w(0);
        // Stopping the blank-row timer leaves the cell changes as the only cause of repaints.
        w.blankRowTimer->setPeriod(0); // no other repaint than the ones the changes cause
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        struct PaintLog : QObject {
            QList<QRegion> regions;
            // Records each paint region of the viewport and returns false so the paint still
            // happens.
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Paint)
                    regions << static_cast<QPaintEvent*>(e)->region();
                return false;
            }
        } log;
        w.table->viewport()->installEventFilter(&log);
        const QRect cell = w.table->visualRect(w.table->model()->index(3, 2));
        // The cell must be in view, since only changes of visible cells are expected to be
        // painted.
        QVERIFY(w.table->viewport()->rect().contains(cell));

        qsizetype paintsBeforeLastChange = 0;
        for (int n = 1; n <= 200; ++n) {
            // The number of paints seen before the 200th change is the mark the final wait must
            // pass.
            paintsBeforeLastChange = log.regions.size();
            w.table->setCell(3, 2, std::to_string(n));
            QCoreApplication::processEvents();
        }
        // QTRY_VERIFY keeps processing events until a paint after the last change arrives, and
        // that paint must cover the cell.
        QTRY_VERIFY(log.regions.size() > paintsBeforeLastChange);
        QVERIFY(log.regions.last().contains(cell));
    }

    // Every count over the real history equals a count made here from the file.
    void fullHistoryCounts() {
        Cells expected;
        std::map<std::pair<int, int>, int> totals;
        for (const auto& cells : test::historyRows()) {
            // Fields 2 to 7 of a history row are the reds and field 8 the blue; a number minus one
            // is its table row.
            for (int i = 2; i < 8; ++i)
                ++totals[{std::stoi(cells[static_cast<std::size_t>(i)]) - 1, 2}];
            ++totals[{std::stoi(cells[8]) - 1, 4}];
        }
        for (const auto& [at, n] : totals)
            expected[at] = std::to_string(n);

        // The server serves the whole bundled history and the table starts empty, so the analyse
        // click downloads all of it before counting.
        Window w(static_cast<std::size_t>(test::bundledCount()));
        w.click(w.analyseButton);
        QCOMPARE(w.draws->rows(), test::bundledCount());
        QCOMPARE(w.countCells(), expected);
    }
};

// QTEST_MAIN creates the application and runs each private slot; the moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(FrequencyWindowTest)
#include "frequency_window_test.moc"
