// The draw history through the real window with a local draw store in a
// temporary folder, against the real demo server: list pages answering (the
// run unchanged, its rows stored), list pages gone and each live source in
// turn, every source down, and a later click after new draws were published.

#include "box_answerer.h"
#include "bundled_facts.h"
#include "event_watch.h"
#include "file_fixture.h"
#include "history/ui/draw_table.h"
#include "small_disk.h"
#include "sources/live_sources.h"
#include "sources/sporttery_json.h"
#include "sources/zhcw_json.h"
#include "store/draw_store.h"
#include "store/my_tickets.h"
#include "window_controls.h"
#include "window_fixture.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

#include <QApplication>
#include <QFileInfo>

#include <cstdio>
#include <filesystem>

#include <algorithm>

using namespace ssq;
using demo::LiveSource;
using demo::SourceFault;

namespace {

// The k-th made-up draw after the bundled history (k = 1: the next one).
draw::Draw madeUp(int k) {
    const test::LaterDraw later = test::drawAfterBundled(k);
    draw::Draw d;
    d.period = later.period;
    d.date = later.date;
    d.reds = {2, 7, 13, 19 + later.period % 5, 28, 31};
    d.blues = {1 + later.period % 16};
    d.sales = 30000000 + later.period; // 8 digits
    d.pool = 900000000;
    return d;
}

// Made-up draws first .. last after the bundled history.
std::vector<draw::Draw> madeUpRange(int first, int last) {
    std::vector<draw::Draw> draws;
    for (int k = first; k <= last; ++k)
        draws.push_back(madeUp(k));
    return draws;
}

std::string periodOf(int k) {
    return std::to_string(madeUp(k).period);
}

// The k-th made-up 大乐透 draw after its bundled history, with 23075's real
// prize table.
draw::Draw madeUpDlt(int k) {
    const test::LaterDraw later = test::drawAfterBundled(k, draw::GameId::Dlt);
    draw::Draw d = draw::blankDraw(draw::GameId::Dlt);
    d.period = later.period;
    d.date = later.date;
    d.reds = {2, 8 + k, 17, 24, 33};
    d.blues = {4, 9 + k};
    d.sales = 300000000 + k;
    d.pool = 800000000;
    const Result<sources::SourceAnswer> real = sources::parseSportteryPage(
        test::readSourceFile("tests/data/real/dlt/sporttery-23075.json"));
    if (real && !real->draws.empty())
        d.prizes = real->draws.front().prizes;
    return d;
}

// The label once the stored history is shown with the first `added` made-up
// draws; `sources` ends the brackets (" + 中彩网 3 期", "，服务器无新开奖").
QString storedHint(int added, const QString& sources) {
    return QStringLiteral("提示：共 %1 期，最新 %2 期（来源：本地历史%3）")
        .arg(QString::fromStdString(draw::groupThousands(test::bundledCount() + added)))
        .arg(added > 0 ? madeUp(added).period : test::bundledLastPeriod())
        .arg(sources);
}

// The small disk (small_disk.h), set up in main before any thread starts;
// empty when the test may not mount one (not root, or Windows).
std::string g_smallDisk;

// Fills the small disk until it is full, then leaves `roomBytes` of it free;
// the filling file goes when the object does.
struct DiskFiller {
    std::string path = g_smallDisk + "/filler";
    explicit DiskFiller(std::size_t roomBytes) { test::fillDisk(path, roomBytes); }
    ~DiskFiller() { std::remove(path.c_str()); }
};

// A place on the small disk.
platform::FilePath onSmallDisk(std::string_view relative) {
    return platform::FilePath::fromUtf8(g_smallDisk) / platform::FilePath::fromUtf8(relative);
}

// The draws a store file holds, read as a command would (nothing changed).
int storedCount(const platform::FilePath& path) {
    store::DrawStore::Problem problem{};
    const auto stored = store::DrawStore::openToRead(path, problem);
    return stored ? stored->count(draw::GameId::Ssq) : -1;
}

// Runs SQL on a store file as another program would.
void runSql(const platform::FilePath& file, const char* sql) {
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(file.utf8().c_str(), &db), SQLITE_OK);
    QCOMPARE(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// Files named as set aside in `folder`.
int setAsideFiles(const platform::FilePath& folder) {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        n += platform::FilePath(entry.path().filename()).utf8().find(".damaged-") !=
             std::string::npos;
    return n;
}

struct StoredWindow : test::WindowControls {
    QTemporaryDir folder;
    std::unique_ptr<demo::Server> server;
    app::AppConfig config;
    std::unique_ptr<app::MainWindow> window;

    // A server of the real history plus `published`, list pages served or not;
    // the store in a folder of the test's own unless `storePath` is given.
    StoredWindow(const std::vector<draw::Draw>& published, bool listPages,
                 std::vector<draw::Draw> listDraws = {}, platform::FilePath storePath = {},
                 std::map<std::string, demo::Canned> files = {}) {
        demo::Options options;
        if (listDraws.empty()) {
            options.draws = test::realHistory();
            options.draws.insert(options.draws.end(), published.begin(), published.end());
        } else {
            options.draws = std::move(listDraws);
        }
        options.listPages = listPages;
        options.files = std::move(files);
        server = test::startServer(std::move(options));
        config = test::windowConfig(*server, storePath.empty()
                                                 ? platform::pathOfQString(folder.filePath(
                                                       QStringLiteral("data/draws.sqlite")))
                                                 : storePath);
        open();
    }

    // A new window on the same server and store, as at the next start.
    void open() {
        window.reset();
        window = test::openWindow(config);
        findIn(*window);
    }
    // Serials run from 1, newest first, periods without repeats.
    QString orderProblem() const {
        for (int r = 0; r < table->rows(); ++r) {
            if (table->cell(r, 0) != std::to_string(r + 1))
                return QStringLiteral("row %1: serial").arg(r);
            if (r > 0 && std::stoi(table->cell(r, 2)) >= std::stoi(table->cell(r - 1, 2)))
                return QStringLiteral("row %1: period not older").arg(r);
        }
        return {};
    }
};

} // namespace

class StoredHistoryWindowTest : public QObject {
    Q_OBJECT
private slots:
    void listPagesRunUnchangedAndRowsStored() {
        // Three pages' worth would do; one page of made-up newer draws shows
        // that the rows reach the store.
        StoredWindow w({}, true, madeUpRange(1, 3));
        w.clickRead();
        QCOMPARE(w.hint->text(), QStringLiteral("提示：双色球数据共有 3 期 提取完毕！"));
        QCOMPARE(w.table->rows(), 3);
        store::DrawStore* stored = w.window->drawStore();
        QCOMPARE(stored->count(draw::GameId::Ssq), test::bundledCount() + 3);
        QCOMPARE(stored->latestPeriod(draw::GameId::Ssq), madeUp(3).period);
        QCOMPARE(stored->records(draw::GameId::Ssq, store::Order::NewestFirst).front().source,
                 std::string("list pages"));
        // A second click adds nothing and shows the same total, as before.
        w.clickRead();
        QCOMPARE(w.table->rows(), 3);
        QCOMPARE(w.hint->text(), QStringLiteral("提示：双色球数据共有 3 期 提取完毕！"));
        QCOMPARE(w.server->requests("/port/client_json.php"), 0);
    }

    void listPagesGoneEachSourceInTurn_data() {
        QTest::addColumn<int>("brokenSources");
        QTest::addColumn<QString>("sourceName");
        QTest::addColumn<QString>("storedSource"); // what the store records as the source
        QTest::newRow("zhcw") << 0 << QStringLiteral("中彩网") << QStringLiteral("zhcw");
        QTest::newRow("cwl") << 1 << QStringLiteral("中国福利彩票网") << QStringLiteral("cwl");
        QTest::newRow("text file") << 2 << QStringLiteral("开奖历史文本") << QStringLiteral("text");
    }
    void listPagesGoneEachSourceInTurn() {
        QFETCH(int, brokenSources);
        QFETCH(QString, sourceName);
        QFETCH(QString, storedSource);
        StoredWindow w(madeUpRange(1, 4), false);
        if (brokenSources > 0)
            w.server->setSourceFault(LiveSource::Zhcw, SourceFault::Forbidden);
        if (brokenSources > 1)
            w.server->setSourceFault(LiveSource::Cwl, SourceFault::HtmlPage);
        test::BoxAnswerer boxes;
        w.clickRead();
        const int total = test::bundledCount() + 4;
        QCOMPARE(w.hint->text(), storedHint(4, QStringLiteral(" + %1 4 期").arg(sourceName)));
        QVERIFY(boxes.seen.empty());
        QCOMPARE(w.table->rows(), total);
        QCOMPARE(w.window->drawStore()
                     ->records(draw::GameId::Ssq, store::Order::NewestFirst)
                     .front()
                     .source,
                 storedSource.toStdString());
        QCOMPARE(w.orderProblem(), QString());
        QCOMPARE(w.progress->value(), total);
        QCOMPARE(w.progress->maximum(), total);
        // The newest row as a list page would show it; the oldest from the bundled history.
        const draw::Draw n = madeUp(4);
        std::vector<std::string> newest{n.date, std::to_string(n.period)};
        for (int red : n.reds)
            newest.push_back(draw::twoDigits(red));
        newest.push_back(draw::twoDigits(n.blues[0]));
        newest.push_back(draw::groupThousands(*n.sales));
        for (int c = 1; c <= 10; ++c)
            QCOMPARE(w.table->cell(0, c), newest[static_cast<std::size_t>(c - 1)]);
        const std::vector<std::string> oldest = test::historyRows().front();
        for (int c = 1; c <= 10; ++c)
            QCOMPARE(w.table->cell(total - 1, c), oldest[static_cast<std::size_t>(c - 1)]);
    }

    void allSourcesDownShowsStoredHistoryAndSaysSo() {
        StoredWindow w(madeUpRange(1, 1), false);
        w.server->setSourceFault(LiveSource::Zhcw, SourceFault::ErrorCode);
        w.server->setSourceFault(LiveSource::Cwl, SourceFault::Forbidden);
        w.server->setSourceFault(LiveSource::Text, SourceFault::Truncated);
        test::BoxAnswerer boxes;
        w.clickRead();
        QCOMPARE(w.hint->text(), test::offlineHint());
        QVERIFY(!w.hint->text().contains(QStringLiteral("提取完毕")));
        QCOMPARE(w.table->rows(), test::bundledCount());
        QCOMPARE(w.orderProblem(), QString());
        QTRY_COMPARE(boxes.seen.size(), std::size_t(1));
        QVERIFY(boxes.seen[0].text.contains(QStringLiteral("无法连接开奖服务器")));
    }

    void laterClickAsksOnlyForNewDrawsAndReplacesTheRows() {
        StoredWindow w(madeUpRange(1, 2), false);
        w.clickRead();
        QCOMPARE(w.table->rows(), test::bundledCount() + 2);
        w.server->publish({madeUp(3)});
        w.clickRead();
        QCOMPARE(w.table->rows(), test::bundledCount() + 3);
        QCOMPARE(w.orderProblem(), QString());
        QCOMPARE(w.table->cell(0, 2), periodOf(3));
        // The last request of 双色球's (大乐透's interface is asked after them).
        const std::vector<std::string> targets = w.server->targets();
        const auto zhcw = std::find_if(targets.rbegin(), targets.rend(), [](const std::string& t) {
            return t.starts_with(sources::kZhcwPath);
        });
        QVERIFY(zhcw != targets.rend());
        QVERIFY(zhcw->find("startIssue=" + periodOf(3)) != std::string::npos);
        // Nothing new: one request per source at most (the list page's probe,
        // 双色球's three, 大乐透's one), and the label says so.
        const int before = static_cast<int>(w.server->targets().size());
        w.clickRead();
        QCOMPARE(w.table->rows(), test::bundledCount() + 3);
        QVERIFY(static_cast<int>(w.server->targets().size()) - before <= 1 + 3 + 1);
        QVERIFY(w.hint->text().contains(QStringLiteral("服务器无新开奖")));
    }

    // 大乐透's interface is asked after 双色球's sources: its newest draws go
    // into the store with their prize tables and the user's 大乐透 tickets are
    // told what they won, while the 双色球 part of the refresh (its rows,
    // label and requests) is as it was. A refused page stores nothing.
    void refreshBringsNewestDltDrawsIntoTheStore() {
        StoredWindow w(madeUpRange(1, 2), false);
        store::DrawStore* stored = w.window->drawStore();
        const int dltStored = stored->count(draw::GameId::Dlt);
        QVERIFY(dltStored > 0); // the bundled 大乐透 history
        QVERIFY(store::MyTickets(*stored, draw::GameId::Dlt).add("02 09 17 24 33 + 04 10"));
        const std::vector<draw::Draw> dlt = {madeUpDlt(1), madeUpDlt(2), madeUpDlt(3)};
        w.server->publish(dlt);
        const std::size_t before = w.server->targets().size();
        {
            test::BoxAnswerer boxes;
            w.clickRead();
            QCOMPARE(w.hint->text(), storedHint(2, QStringLiteral(" + 中彩网 2 期")));
            QCOMPARE(w.table->rows(), test::bundledCount() + 2);
            QCOMPARE(w.table->cell(0, 2), periodOf(2));
            QCOMPARE(w.orderProblem(), QString());
            QTRY_COMPARE(boxes.seen.size(), std::size_t{1});
            const QString told = boxes.seen[0].text;
            QVERIFY2(told.contains(QStringLiteral("大乐透第 %1 期：我的号码 02 09 17 24 33 + 04 10 "
                                                  "中 一等奖 1 注")
                                       .arg(QString::fromStdString(
                                           draw::publishedPeriod(draw::dltGame(), dlt[0].period)))),
                     qPrintable(told));
        }
        // The list page's probe and 双色球's first source as before, then the interface.
        const std::vector<std::string> targets = w.server->targets();
        QCOMPARE(targets.size() - before, std::size_t{3});
        QVERIFY(targets[before + 1].starts_with(sources::kZhcwPath));
        QCOMPARE(targets.back(), sources::sportteryPageQuery(1, sources::kPageSize));
        QCOMPARE(stored->count(draw::GameId::Dlt), dltStored + 3);
        QCOMPARE(stored->latestPeriod(draw::GameId::Dlt), dlt.back().period);
        QCOMPARE(stored->count(draw::GameId::Ssq), test::bundledCount() + 2);
        const std::vector<store::StoredDraw> records =
            stored->records(draw::GameId::Dlt, store::Order::NewestFirst);
        QCOMPARE(records.front().source, std::string("sporttery"));
        QVERIFY(records.front().draw.sameDraw(dlt.back()));
        QVERIFY(stored->prizeTables(draw::GameId::Dlt).at(dlt.back().period) == dlt.back().prizes);

        // A draw dated a day 大乐透 does not draw: nothing of the page is
        // stored; 双色球's new draw is, as before.
        w.server->publish({madeUp(3), madeUpDlt(4)});
        w.server->setSourceFault(LiveSource::Sporttery, SourceFault::OffDay);
        test::BoxAnswerer boxes;
        w.clickRead();
        QCOMPARE(w.hint->text(), storedHint(3, QStringLiteral(" + 中彩网 1 期")));
        QCOMPARE(stored->count(draw::GameId::Dlt), dltStored + 3);
        QCOMPARE(stored->latestPeriod(draw::GameId::Dlt), dlt.back().period);
        QVERIFY(boxes.seen.empty());
    }

    // A service that answers the next draw of this year and then draw 001 of
    // every later year up to 2099 (all dated in their years) is refused: the
    // next source's real draw is stored instead. Such a chain used to be
    // stored whole, and the real next draw was never asked for again.
    void impossibleChainOfAnswersIsRefused() {
        std::vector<draw::Draw> chain = {madeUp(1)};
        for (int year = draw::periodYear(madeUp(1).period) + 1; year <= 2099; ++year) {
            draw::Draw d = madeUp(1);
            d.period = year * 1000 + 1;
            d.date = std::to_string(year) + "-01-02";
            chain.push_back(d);
        }
        StoredWindow w(chain, false);
        w.server->setSourceFault(LiveSource::Zhcw, SourceFault::IgnoresRange);
        w.clickRead();
        QCOMPARE(w.window->drawStore()->latestPeriod(draw::GameId::Ssq), madeUp(1).period);
        QCOMPARE(w.table->rows(), test::bundledCount() + 1);
        QCOMPARE(w.hint->text(), storedHint(1, QStringLiteral(" + 中国福利彩票网 1 期")));
    }

    // A store an earlier release filled with draws that cannot be true is
    // asked from its newest believable period, and the real draws replace the
    // false ones. It used to be asked after 2099001 and never grew again.
    void poisonedStoreAsksFromItsNewestBelievableDraw() {
        StoredWindow w(madeUpRange(1, 3), false);
        QCOMPARE(w.window->drawStore()->count(draw::GameId::Ssq), test::bundledCount());
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(w.window->drawStore()->path().utf8().c_str(), &db), SQLITE_OK);
        // The next period dated on New Year's Day (too early for any draw
        // but the first of a year), draw 001 of the next year and of 2099.
        const int year = draw::periodYear(madeUp(1).period);
        const std::string rows = "INSERT INTO draws VALUES"
                                 " (" +
                                 periodOf(1) + ",'" + std::to_string(year) +
                                 "-01-01',1,2,3,4,5,6,7,NULL,NULL,'zhcw','x'),"
                                 " (" +
                                 std::to_string((year + 1) * 1000 + 1) + ",'" +
                                 std::to_string(year + 1) +
                                 "-01-02',1,2,3,4,5,6,7,NULL,NULL,'zhcw','x'),"
                                 " (2099001,'2099-01-02',1,2,3,4,5,6,7,NULL,NULL,'zhcw','x')";
        QCOMPARE(sqlite3_exec(db, rows.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        w.open(); // the next start finds what the earlier release wrote
        w.clickRead();
        const std::vector<std::string> targets = w.server->targets();
        QVERIFY(std::any_of(targets.begin(), targets.end(), [](const std::string& t) {
            return t.find("startIssue=" + periodOf(1)) != std::string::npos;
        }));
        QCOMPARE(w.hint->text(), storedHint(3, QStringLiteral(" + 中彩网 3 期")));
        QCOMPARE(w.table->cell(2, 2), periodOf(1));
        QCOMPARE(w.table->cell(2, 3), std::string("02"));
    }

    // A good store another program holds locked at start is kept and read for
    // the run; the window says new draws will not be saved. It used to be
    // renamed aside as damaged and replaced by the bundled history.
    void lockedStoreAtStartIsKeptAndShown() {
        StoredWindow w(madeUpRange(1, 1), false);
        w.clickRead();
        QCOMPARE(w.table->rows(), test::bundledCount() + 1);
        const platform::FilePath file = w.config.storePath;
        sqlite3* locker = nullptr;
        QCOMPARE(sqlite3_open(file.utf8().c_str(), &locker), SQLITE_OK);
        w.window.reset(); // the first run's store closes; the other program goes on
        QCOMPARE(sqlite3_exec(locker, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr,
                              nullptr, nullptr),
                 SQLITE_OK);
        test::BoxAnswerer boxes;
        w.open();
        w.clickRead();
        QTRY_VERIFY(!boxes.seen.empty());
        QVERIFY2(boxes.seen[0].text.contains(QStringLiteral("正被其他程序使用")),
                 qPrintable(boxes.seen[0].text));
        QCOMPARE(w.table->rows(), test::bundledCount() + 1);
        QCOMPARE(w.table->cell(0, 2), periodOf(1));
        w.window.reset();
        sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(locker);
        QCOMPARE(setAsideFiles(file.parent()), 0);
        QCOMPARE(storedCount(file), test::bundledCount() + 1);
    }

    // New draws the store cannot take (another program holds a write open) are
    // shown for the run and the label says they were not saved. They used to
    // be dropped under "服务器无新开奖".
    void drawsThatCannotBeSavedAreShownAndSaidSo() {
        StoredWindow w(madeUpRange(1, 2), false);
        QCOMPARE(w.window->drawStore()->count(draw::GameId::Ssq), test::bundledCount());
        sqlite3* writer = nullptr;
        QCOMPARE(sqlite3_open(w.config.storePath.utf8().c_str(), &writer), SQLITE_OK);
        QCOMPARE(sqlite3_exec(writer, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        w.clickRead();
        QCOMPARE(w.hint->text(),
                 storedHint(2, QStringLiteral(" + 中彩网 2 期，新开奖未能保存到本地")));
        QCOMPARE(w.table->rows(), test::bundledCount() + 2);
        sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(writer);
        w.window.reset();
        QCOMPARE(storedCount(w.config.storePath), test::bundledCount());
    }

    // A source that answers 200 with an empty body has not answered: with the
    // JSON services refusing too, the label says no server could be reached.
    // It used to say the server had nothing new.
    void emptyAnswerIsNoAnswer() {
        demo::Options options;
        options.draws = test::realHistory();
        options.listPages = false;
        options.sourceFaults = {{LiveSource::Zhcw, SourceFault::Forbidden},
                                {LiveSource::Cwl, SourceFault::Forbidden}};
        options.files["/ssq_asc.txt"] = demo::Canned{200, "text/plain", ""};
        StoredWindow w({}, false);
        w.server = test::startServer(std::move(options));
        w.config = test::windowConfig(*w.server, w.config.storePath);
        w.open();
        test::BoxAnswerer boxes;
        w.clickRead();
        QCOMPARE(w.hint->text(), test::offlineHint());
        QVERIFY(w.server->requests("/ssq_asc.txt") >= 1);
    }

    // First start on a full disk: the bundled history cannot be saved. The
    // window shows it for the run and says so, and the next start, with room
    // again, saves it. Seeding used to fail silently, and once three new
    // draws fitted the store was never seeded again.
    void fullDiskAtFirstStartSeedsAtTheNextStart() {
        if (g_smallDisk.empty())
            QSKIP("needs a private tmpfs (root)");
        const platform::FilePath folder = onSmallDisk("first-start");
        std::filesystem::create_directories(folder);
        StoredWindow w(madeUpRange(1, 3), false, {}, folder / u8"draws.sqlite");
        {
            // Room for a new store's empty tables of both games (about 100 KB
            // with its journal), not for the bundled history.
            const DiskFiller full(160 << 10);
            test::BoxAnswerer boxes;
            w.clickRead();
            QCOMPARE(w.table->rows(), test::bundledCount() + 3);
            QTRY_VERIFY(!boxes.seen.empty());
            QVERIFY2(boxes.seen[0].text.contains(QStringLiteral("下次启动时再存")),
                     qPrintable(boxes.seen[0].text));
            QVERIFY(w.hint->text().contains(QStringLiteral("新开奖未能保存到本地")));
            w.window.reset();
        }
        w.open();
        w.clickRead();
        QCOMPARE(w.table->rows(), test::bundledCount() + 3);
        QVERIFY2(!w.hint->text().contains(QStringLiteral("未能保存")), qPrintable(w.hint->text()));
        w.window.reset();
        QCOMPARE(storedCount(folder / u8"draws.sqlite"), test::bundledCount() + 3);
        std::filesystem::remove_all(folder);
    }

    // A store on a disk that filled up since it was written is kept: the window
    // reads it, says new draws cannot be saved, shows them for the run, and the
    // file is whole once there is room again. It used to be renamed aside as
    // damaged.
    void fullDiskKeepsTheStore() {
        if (g_smallDisk.empty())
            QSKIP("needs a private tmpfs (root)");
        const platform::FilePath folder = onSmallDisk("full-later");
        std::filesystem::create_directories(folder);
        const platform::FilePath file = folder / u8"draws.sqlite";
        StoredWindow w(madeUpRange(1, 2), false, {}, file);
        QCOMPARE(w.window->drawStore()->count(draw::GameId::Ssq), test::bundledCount());
        w.window.reset();
        {
            const DiskFiller full(0);
            test::BoxAnswerer boxes;
            w.open();
            w.clickRead();
            QTRY_VERIFY(!boxes.seen.empty());
            QVERIFY2(boxes.seen[0].text.contains(QStringLiteral("无法写入")),
                     qPrintable(boxes.seen[0].text));
            QCOMPARE(w.table->rows(), test::bundledCount() + 2);
            QVERIFY(w.hint->text().contains(QStringLiteral("新开奖未能保存到本地")));
            w.window.reset();
        }
        QCOMPARE(setAsideFiles(folder), 0);
        QCOMPARE(storedCount(file), test::bundledCount());
        std::filesystem::remove_all(folder);
    }

    // Draws of the list pages that the store file cannot take are shown, and
    // the download's box says they were not saved and why, whole: the label
    // keeps its text (the note appended to it was cut to "（").
    void fullDiskListPagesSayNotSaved() {
        if (g_smallDisk.empty())
            QSKIP("needs a private tmpfs (root)");
        const platform::FilePath folder = onSmallDisk("list-pages");
        std::filesystem::create_directories(folder);
        const platform::FilePath file = folder / u8"draws.sqlite";
        StoredWindow w({}, true, madeUpRange(1, 3), file);
        QCOMPARE(w.window->drawStore()->count(draw::GameId::Ssq), test::bundledCount());
        w.window.reset();
        {
            const DiskFiller full(0);
            test::BoxAnswerer boxes;
            w.open();
            w.clickRead();
            QCOMPARE(w.table->rows(), 3);
            QCOMPARE(w.hint->text(), QStringLiteral("提示：双色球数据共有 3 期 提取完毕！"));
            QTRY_VERIFY(!boxes.seen.empty());
            QVERIFY2(boxes.seen.back().text.contains(QStringLiteral("新开奖未能保存到本地（")),
                     qPrintable(boxes.seen.back().text));
            w.window.reset();
        }
        QCOMPARE(storedCount(file), test::bundledCount());
        std::filesystem::remove_all(folder);
    }

    // The first source drips a refused answer: the window repaints and its
    // timers tick while it comes, then the next source is asked as before.
    void windowLivesWhileASourceDrips() {
        demo::Canned slow{200, "application/json", std::string(100, ' '), false};
        slow.dripMs = 10; // a second for the body
        StoredWindow w({}, false, {}, {}, {{"/port/client_json.php", slow}});
        w.window->show();
        const std::string cwl = "/cwl_admin/front/cwlkj/search/kjxx/findDrawNotice";
        test::EventWatch watch(*w.window, [&] {
            return w.server->requests("/port/client_json.php") == 1 && w.server->requests(cwl) == 0;
        });
        w.clickRead();

        QVERIFY(watch.ticks > 0);
        QVERIFY(watch.paints > 0);
        QCOMPARE(w.server->requests(cwl), 1);
        QCOMPARE(w.table->rows(), test::bundledCount());
        QCOMPARE(w.hint->text(), storedHint(0, QStringLiteral("，服务器无新开奖")));
    }

    // A store that refuses the write outright (a trigger another program
    // added while the window runs) is told on both paths: the list pages'
    // box says the new draws were not saved and why, with the label's text as
    // it is; the refresh's label names the source's draws that were not
    // stored and a box says why. They used to say "提取完毕！" alone and
    // "服务器无新开奖".
    void failedMergeIsTold_data() {
        QTest::addColumn<bool>("listPages");
        QTest::newRow("list pages") << true;
        QTest::newRow("live source") << false;
    }
    void failedMergeIsTold() {
        QFETCH(bool, listPages);
        StoredWindow w(listPages ? std::vector<draw::Draw>{} : madeUpRange(1, 3), listPages,
                       listPages ? madeUpRange(1, 3) : std::vector<draw::Draw>{});
        QVERIFY(w.window->drawStore()->saving());
        runSql(w.config.storePath,
               "CREATE TRIGGER refuse BEFORE INSERT ON draws BEGIN SELECT RAISE(ABORT, 'no'); END");
        test::BoxAnswerer boxes;
        w.clickRead();
        QTRY_VERIFY(!boxes.seen.empty());
        const QString why = QStringLiteral("开奖数据库的结构被其他程序改动过，拒绝写入");
        if (listPages) {
            QCOMPARE(w.hint->text(), QStringLiteral("提示：双色球数据共有 3 期 提取完毕！"));
            QCOMPARE(w.table->rows(), 3);
            QVERIFY2(boxes.seen.back().text.contains(
                         QStringLiteral("新开奖未能保存到本地（%1）").arg(why)),
                     qPrintable(boxes.seen.back().text));
        } else {
            QCOMPARE(w.hint->text(), storedHint(0, QStringLiteral("；中彩网的 3 期开奖未能存入")));
            QVERIFY2(boxes.seen.back().text.contains(why), qPrintable(boxes.seen.back().text));
        }
        w.window.reset();
        runSql(w.config.storePath, "DROP TRIGGER refuse");
        QCOMPARE(storedCount(w.config.storePath), test::bundledCount());
    }

    // A store with another program's trigger at start (one that ignores
    // every insert) is set aside, kept and named, and a new one takes the
    // draws. The trigger used to make "+ 2 期" true only on screen.
    void triggerAtStartSetsTheStoreAside() {
        StoredWindow w(madeUpRange(1, 2), false);
        QVERIFY(w.window->drawStore()->saving());
        w.window.reset();
        runSql(w.config.storePath,
               "CREATE TRIGGER quiet BEFORE INSERT ON draws BEGIN SELECT RAISE(IGNORE); END");
        test::BoxAnswerer boxes;
        w.open();
        w.clickRead();
        QTRY_VERIFY(!boxes.seen.empty());
        QVERIFY2(boxes.seen.front().text.contains(QStringLiteral("被其他程序改动")),
                 qPrintable(boxes.seen.front().text));
        QCOMPARE(w.hint->text(), storedHint(2, QStringLiteral(" + 中彩网 2 期")));
        w.window.reset();
        QCOMPARE(storedCount(w.config.storePath), test::bundledCount() + 2);
        QCOMPARE(setAsideFiles(w.config.storePath.parent()), 1);
    }

    // A list page whose draw differs from the stored one: the table shows the
    // page, as the window always did (its counts read the table), and the
    // download's box names the draw the store keeps, which 号码分析 and
    // ssq-numbers read. Nothing used to say so.
    void pageAndStoreDisagreeAndTheBoxSaysSo() {
        std::vector<draw::Draw> pages(test::realHistory().end() - 3, test::realHistory().end());
        draw::Draw& changed = pages.back();
        const int storedBlue = changed.blues[0];
        changed.blues = {storedBlue % 16 + 1};
        StoredWindow w({}, true, pages);
        test::BoxAnswerer boxes;
        w.clickRead();
        QCOMPARE(w.hint->text(), QStringLiteral("提示：双色球数据共有 3 期 提取完毕！"));
        QCOMPARE(w.table->cell(0, 9), draw::twoDigits(changed.blues[0]));
        QTRY_VERIFY(!boxes.seen.empty());
        const QString box = boxes.seen.back().text;
        QVERIFY2(box.contains(QStringLiteral("列表页与本地保存的开奖不同 1 期")), qPrintable(box));
        QVERIFY2(box.contains(QStringLiteral("第 %1 期").arg(changed.period)), qPrintable(box));
        QCOMPARE(w.window->drawStore()->latestDraw(draw::GameId::Ssq)->blues[0], storedBlue);
    }

    // 49 made-up draws a saved file gave, dated on the real schedule up to
    // today, are corrected by the official source's true draws: the refresh
    // asks from the newest draw a source gave, and the made-up ones are kept
    // set aside. The true draws used to be refused for good.
    void officialSourceCorrectsASavedFile() {
        const int n = 49;
        StoredWindow w(madeUpRange(1, n), false);
        std::vector<draw::Draw> fakes = madeUpRange(1, n);
        for (draw::Draw& d : fakes)
            d.reds = {3, 8, 14, 20, 27, 33};
        QVERIFY(w.window->drawStore()->merge(fakes, "import", store::Witness::SavedFile));
        w.clickRead();
        QCOMPARE(w.hint->text(), storedHint(n, QStringLiteral("，中彩网更正 %1 期").arg(n)));
        QCOMPARE(w.table->rows(), test::bundledCount() + n);
        QCOMPARE(w.table->cell(0, 3), std::string("02"));
        QCOMPARE(w.window->drawStore()->latestDraw(draw::GameId::Ssq)->reds, madeUp(n).reds);
        w.window.reset();
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(w.config.storePath.utf8().c_str(), &db), SQLITE_OK);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM draws_set_aside", -1, &s, nullptr);
        QCOMPARE(sqlite3_step(s), SQLITE_ROW);
        QCOMPARE(sqlite3_column_int(s, 0), n);
        sqlite3_finalize(s);
        sqlite3_close(db);
    }

    // The store's shared-memory file made immutable while the window runs:
    // the store is read as one that cannot be written, new draws are shown
    // for the run and the label says they were not saved. The next reading
    // used to kill the window (SIGBUS).
    void unwritableSharedMemoryIsReadOnly() {
        StoredWindow w(madeUpRange(1, 2), false);
        QVERIFY(w.window->drawStore()->saving());
        const platform::FilePath shm = w.config.storePath.withSuffix("-shm");
        if (!test::setImmutable(shm, true))
            QSKIP("needs root and a file system that keeps the immutable flag");
        struct Writable {
            platform::FilePath file;
            ~Writable() { test::setImmutable(file, false); }
        } writable{shm};
        test::BoxAnswerer boxes;
        w.clickRead();
        QCOMPARE(w.table->rows(), test::bundledCount() + 2);
        QVERIFY2(w.hint->text().contains(QStringLiteral("新开奖未能保存到本地")),
                 qPrintable(w.hint->text()));
        QVERIFY(!w.window->drawStore()->saving());
        w.window.reset();
        test::setImmutable(shm, false);
        QCOMPARE(storedCount(w.config.storePath), test::bundledCount());
    }

    void serverBackRunsTheListPages() {
        StoredWindow w({}, false, madeUpRange(1, 2));
        w.server->setListPages(true);
        w.clickRead();
        QCOMPARE(w.hint->text(), QStringLiteral("提示：双色球数据共有 2 期 提取完毕！"));
        QCOMPARE(w.table->rows(), 2);
    }
};

int main(int argc, char** argv) {
    g_smallDisk = test::mountSmallDisk();
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    StoredHistoryWindowTest test;
    const int failed = QTest::qExec(&test, argc, argv);
    if (!g_smallDisk.empty())
        test::unmountSmallDisk(g_smallDisk);
    return failed;
}
#include "stored_history_window_test.moc"
