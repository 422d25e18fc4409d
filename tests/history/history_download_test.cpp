// The history download through the real window against the loopback demo
// server: rows, serials, progress bar, completion text, a second click, and a
// click while a download runs (failing pages: hostile_download_test).

#include "box_answerer.h"
#include "bundled_pages.h"
#include "event_watch.h"
#include "history/ui/draw_table.h"
#include "history/ui/history_downloader.h"
#include "platform/http_fetch.h"
#include "platform/ui/window_fetch.h"
#include "window_controls.h"
#include "window_fixture.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

using namespace ssq;
using Fault = demo::PageFault::Kind;

Q_DECLARE_METATYPE(demo::PageFault::Kind)

namespace {

const int kPerPage = test::drawsPerPage();

QString completionText(int total) {
    return QStringLiteral("提示：双色球数据共有 %1 期 提取完毕！").arg(total);
}

// What the draw table must hold after reading pages 1 .. P of `draws`
// (oldest first) with the pages in `lost` missing: newest first, page by page.
std::vector<std::vector<std::string>> expectedRows(std::size_t draws, const QList<int>& lost) {
    std::vector<std::vector<std::string>> all = test::historyRows();
    all.resize(draws);
    std::reverse(all.begin(), all.end());
    std::vector<std::vector<std::string>> rows;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (!lost.contains(static_cast<int>(i / kPerPage) + 1))
            rows.push_back(all[i]);
    return rows;
}

// Empty when row r holds serial r + 1 and the expected cells, else the first
// difference.
QString differenceFrom(const history::DrawTable& table,
                       const std::vector<std::vector<std::string>>& rows) {
    if (table.rows() != static_cast<int>(rows.size()))
        return QStringLiteral("%1 rows, expected %2").arg(table.rows()).arg(rows.size());
    for (int r = 0; r < table.rows(); ++r) {
        if (table.cell(r, 0) != std::to_string(r + 1))
            return QStringLiteral("row %1: serial %2")
                .arg(r)
                .arg(QString::fromStdString(table.cell(r, 0)));
        for (int c = 1; c <= 10; ++c)
            if (table.cell(r, c) !=
                rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c - 1)])
                return QStringLiteral("row %1 column %2: \"%3\", expected \"%4\"")
                    .arg(r)
                    .arg(c)
                    .arg(QString::fromStdString(table.cell(r, c)),
                         QString::fromStdString(
                             rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c - 1)]));
    }
    return {};
}

struct Window : test::WindowControls {
    std::unique_ptr<demo::Server> server;
    std::unique_ptr<app::MainWindow> window;

    explicit Window(demo::Options options)
        : server(test::startServer(std::move(options))), window(test::openWindow(*server)) {
        findIn(*window);
        window->show();
    }

    // How often each list page was asked for, the start-up probe included.
    QList<int> pageRequests() const {
        QList<int> counts;
        for (int page = 1; page <= server->pageCount() + 1; ++page)
            counts << server->requests("/zhcw/html/ssq/list_" + std::to_string(page) + ".html");
        return counts;
    }
};

demo::Options options(std::size_t draws, std::map<int, demo::PageFault> faults = {}) {
    demo::Options o;
    o.draws = test::oldestDraws(draws);
    o.perPage = kPerPage;
    o.faults = std::move(faults);
    return o;
}

} // namespace

class HistoryDownloadTest : public QObject {
    Q_OBJECT

private slots:
    void download_data() {
        QTest::addColumn<int>("draws");
        QTest::addColumn<int>("faultPage"); // 0: none
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<int>("extra");
        QTest::addColumn<QList<int>>("lostPages");

        QTest::newRow("pages of 20, 20 and 7") << 47 << 0 << Fault::None << 0 << QList<int>{};
        QTest::newRow("a page of 205 matches")
            << 47 << 2 << Fault::ExtraMatches << 5 << QList<int>{};
        QTest::newRow("the full history")
            << test::bundledCount() << 0 << Fault::None << 0 << QList<int>{};
    }

    void download() {
        QFETCH(int, draws);
        QFETCH(int, faultPage);
        QFETCH(Fault, fault);
        QFETCH(int, extra);
        QFETCH(QList<int>, lostPages);

        std::map<int, demo::PageFault> faults;
        if (faultPage > 0)
            faults[faultPage] = demo::PageFault{fault, extra};
        Window w(options(static_cast<std::size_t>(draws), faults));
        const int pages = (draws + kPerPage - 1) / kPerPage;
        const auto* downloader =
            test::control<history::HistoryDownloader>(*w.window, "HistoryDownloader");
        QCOMPARE(downloader->pageCount(), pages);

        w.clickRead();

        const auto rows = expectedRows(static_cast<std::size_t>(draws), lostPages);
        const QString difference = differenceFrom(*w.table, rows);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        QCOMPARE(downloader->drawSerial(), static_cast<int>(rows.size()));
        QCOMPARE(w.progress->maximum(), pages);
        QCOMPARE(w.progress->value(), pages);
        QCOMPARE(w.hint->text(), completionText(static_cast<int>(rows.size())));
        QCOMPARE(downloader->pageCount(), 0);
        QVERIFY(w.analyseButton->isEnabled());
    }

    void secondClickAddsNothing() {
        Window w(options(47));
        w.clickRead();
        QCOMPARE(w.table->rows(), 47);
        const QList<int> requests = w.pageRequests();
        QCOMPARE(requests, (QList<int>{2, 1, 1, 0})); // page 1 was probed at start-up

        w.analyseButton->setEnabled(false);
        w.clickRead();

        QCOMPARE(w.table->rows(), 47);
        QCOMPARE(w.table->cell(46, 0), std::string("47"));
        QCOMPARE(w.pageRequests(), requests);
        QCOMPARE(w.progress->maximum(), 0);
        QCOMPARE(w.progress->value(), 0);
        QCOMPARE(w.hint->text(), completionText(47));
        QVERIFY(w.analyseButton->isEnabled());
    }

    // Rows appended below the visible ones repaint nothing but the scroll bar,
    // whose range catches up within a frame of the last row.
    void scrollRangeCoversEveryRow() {
        Window w(options(47));
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        w.clickRead();
        // The pacer's timer, started at the last row for at most a frame
        // (16 ms), fires before one started after it for longer.
        bool frameOver = false;
        QTimer::singleShot(17, Qt::PreciseTimer, w.window.get(), [&] { frameOver = true; });
        QTRY_VERIFY(frameOver);
        const int paced = w.table->verticalScrollBar()->maximum();
        w.table->doItemsLayout(); // a full layout from scratch
        QCOMPARE(paced, w.table->verticalScrollBar()->maximum());
        QVERIFY(paced > 0);
    }

    // A click on 读数据按钮 while a download lets events run is refused: no
    // page is read twice and the serials of one run stay in one sequence.
    void clickDuringDownloadIsIgnored() {
        Window w(options(47));
        int clicksDuringRun = 0;
        QObject::connect(w.table->model(), &QAbstractItemModel::rowsInserted, w.window.get(),
                         [&](const QModelIndex&, int first, int) {
                             if (first == 4 || first == 24 || first == 44) {
                                 ++clicksDuringRun;
                                 QTimer::singleShot(0, w.readButton, [&] { w.clickRead(); });
                             }
                         });
        w.clickRead();
        QCOMPARE(clicksDuringRun, 3);

        const QString difference = differenceFrom(*w.table, expectedRows(47, {}));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        QCOMPARE(w.pageRequests(), (QList<int>{2, 1, 1, 0}));
        QCOMPARE(w.progress->value(), 3);
        QCOMPARE(w.progress->maximum(), 3);
        QCOMPARE(w.hint->text(), completionText(47));
    }

    // Pages in flight together: the rows come in page order with the cells a
    // one-at-a-time run gives, each page is asked for once, never more than
    // eight at once, and each request is the one the blocking fetch makes.
    void concurrentPagesKeepPageOrder() {
        const int count = test::bundledCount();
        const int pages = test::bundledPageCount();
        demo::Options o = options(static_cast<std::size_t>(count));
        o.latencyMs = 50; // answers overlap
        Window w(std::move(o));
        auto* fetch = w.window->findChild<platform::WindowFetch*>();
        QVERIFY(fetch);
        std::size_t most = 0;
        QObject::connect(w.table->model(), &QAbstractItemModel::rowsInserted, w.window.get(),
                         [&] { most = std::max(most, fetch->transfers()); });
        w.clickRead();

        const QString difference =
            differenceFrom(*w.table, expectedRows(static_cast<std::size_t>(count), {}));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        QCOMPARE(w.hint->text(), completionText(count));
        QCOMPARE(w.progress->value(), pages);
        QList<int> once(pages, 1);
        once[0] = 2; // the start-up probe
        once << 0;
        QCOMPARE(w.pageRequests(), once);
        QVERIFY(most > 1);
        QVERIFY(most <= 8);

        const std::string page = "/zhcw/html/ssq/list_100.html";
        const std::vector<std::string> request = w.server->lastRequest(page);
        QCOMPARE(request.front(), "GET " + page + " HTTP/1.0");
        platform::fetchWithStatus(w.server->baseUrl() + page, w.window->config().fetch);
        QCOMPARE(w.server->lastRequest(page), request);
    }

    // While a page drips in, the window repaints and its timers tick; the
    // page's failure is counted as before.
    void windowLivesWhileAPageDrips() {
        demo::Options o = options(47);
        demo::Canned slow{200, "text/html", std::string(200, ' '), false};
        slow.dripMs = 5; // a second for the body
        o.files["/zhcw/html/ssq/list_2.html"] = slow;
        Window w(std::move(o));
        test::EventWatch watch(*w.window, [&] {
            return w.table->rows() == 20 && w.server->requests("/zhcw/html/ssq/list_2.html") == 1;
        });
        test::BoxAnswerer boxes;
        w.clickRead();

        QVERIFY(watch.ticks > 0);
        QVERIFY(watch.paints > 0);
        QCOMPARE(w.table->rows(), 27);
        QCOMPARE(boxes.seen.size(), std::size_t{1});
        QVERIFY(boxes.seen[0].text.contains(QStringLiteral("第 2 页")));
    }

    // Closing the window while pages are on their way ends the run and every
    // transfer at once.
    void closingDuringARunEndsEveryTransfer() {
        demo::Options o = options(static_cast<std::size_t>(test::bundledCount()));
        o.latencyMs = 50;
        Window w(std::move(o));
        auto* fetch = w.window->findChild<platform::WindowFetch*>();
        std::size_t inFlightAtClose = 0;
        QObject::connect(w.table->model(), &QAbstractItemModel::rowsInserted, w.window.get(),
                         [&](const QModelIndex&, int first, int) {
                             if (first == 199) {
                                 inFlightAtClose = fetch->transfers();
                                 QTimer::singleShot(0, w.window.get(), &QWidget::close);
                             }
                         });
        w.clickRead();

        QVERIFY(inFlightAtClose > 0);
        QCOMPARE(fetch->transfers(), std::size_t{0});
        QCOMPARE(w.table->rows(), 200);
        QVERIFY(w.hint->text().isEmpty());
        QVERIFY(!w.window->findChild<history::HistoryDownloader*>()->running());
    }
};

QTEST_MAIN(HistoryDownloadTest)
#include "history_download_test.moc"
