// The draw store on a real SQLite file in a temporary folder: seeding from the
// bundled history, adding and filling, conflicts kept out, damaged files set aside.

#include "bundled_facts.h"
#include "draw/prize_rules.h"
#include "store/bundled_history.h"
#include "store/draw_store.h"
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#ifdef _WIN32
#include <windows.h>
#endif

namespace ssq::store {
namespace {

namespace fs = std::filesystem;

std::string readAll(const platform::FilePath& p) {
    std::ifstream in(p.native(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Whether the entry at `p` is itself a symbolic link (not what it points to).
bool isLink(const platform::FilePath& p) {
#ifdef _WIN32
    // libstdc++ on Windows follows links in symlink_status; a link is a
    // reparse point.
    const DWORD attributes = GetFileAttributesW(p.native().c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
#else
    return fs::is_symlink(fs::symlink_status(p));
#endif
}

class StoreTest : public testing::Test {
protected:
    platform::FilePath file() const { return m_dir / u8"data" / u8"draws.sqlite"; }
    DrawStore::Log collect() {
        return [this](const std::string& line) { m_log.push_back(line); };
    }
    void expectNotAFileSetAside(const char* what, bool link);
    // Runs SQL on the file as another program would.
    void runSql(const std::string& sql) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file().utf8().c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(db);
    }
    // The number a count query on the file gives (-1 when none).
    int countOf(const char* sql) const {
        sqlite3* db = nullptr;
        sqlite3_open(file().utf8().c_str(), &db);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        const int n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
        sqlite3_finalize(s);
        sqlite3_close(db);
        return n;
    }

    test::TempFolder m_folder{"store"};
    const platform::FilePath& m_dir = m_folder.path();
    std::vector<std::string> m_log;
};

draw::Draw draw(std::int32_t period, int blue = 7) {
    draw::Draw d;
    d.period = period;
    // A draw day of early November.
    using namespace std::chrono;
    sys_days day{year{period / 1000} / November / static_cast<unsigned>(period % 9 + 1)};
    while (std::ranges::find(draw::DrawDays, weekday{day}) == std::end(draw::DrawDays))
        day += days{1};
    const year_month_day date{day};
    d.date = std::to_string(period / 1000) + "-11-" +
             (date.day() < std::chrono::day{10} ? "0" : "") +
             std::to_string(static_cast<unsigned>(date.day()));
    d.reds = {2, 4, 6, 8, 10, 12};
    d.blues = {blue};
    return d;
}

// A believable draw right after the bundled history.
draw::Draw nextAfterBundled() {
    const test::LaterDraw next = test::drawAfterBundled(1);
    draw::Draw d = draw(next.period);
    d.date = next.date;
    return d;
}

const std::vector<draw::Draw>& bundled() {
    return *bundledHistory();
}

TEST(Snapshot, BundledHistoryReadsWholeAndRefusesADamagedLine) {
    EXPECT_EQ(bundledHistoryText(), readAll(platform::FilePath::fromUtf8(SSQ_SOURCE_DIR) /
                                            u8"data" / u8"ssq_history.csv"))
        << "the compiled-in copy is the file";
    const Result<std::vector<draw::Draw>>& read = bundledHistory();
    ASSERT_TRUE(read) << read.error();
    // Every line, as a plain reading of the file finds them.
    const auto rows = test::historyRows();
    ASSERT_EQ(read->size(), rows.size());
    EXPECT_EQ(std::to_string(read->front().period), rows.front()[1]);
    EXPECT_EQ(read->front().date, "2003-02-23");
    EXPECT_EQ(read->front().reds, (std::array<int, 6>{10, 11, 12, 13, 26, 28}));
    EXPECT_EQ(std::to_string(read->back().period), rows.back()[1]);
    EXPECT_EQ(read->back().pool, 654135395);

    const std::string head = "issue,date,r1,r2,r3,r4,r5,r6,b1,sales,pool\n"
                             "03001,2003-02-23,10,11,12,13,26,28,11,10307806,2097070\n";
    for (const char* bad : {"03002,2003-02-27,4,9,19,20,21,26,17,7398870,8330621\n",
                            "03002,2003-02-27,4,9,19,20,21,26,12,7398870\n",
                            "03003,2003-03-02,1,7,10,23,28,32,16,8917960,9881677\n",
                            "03002,2003-02-27,4,9,19,20,21,26,12,-3,8330621\n"}) {
        const Result<std::vector<draw::Draw>> r = readBundledHistory(head + bad);
        EXPECT_FALSE(r) << bad;
        EXPECT_NE(r.error(), "") << bad;
    }
}

// 大乐透's bundled history: the published copy of 07001 to 26093 (data/),
// 5 + 2 numbers a line; a file of either game read as the other is refused.
TEST(Snapshot, BundledDltHistoryReadsWholeAndNeitherGameReadsAsTheOther) {
    EXPECT_EQ(
        bundledHistoryText(draw::GameId::Dlt),
        readAll(platform::FilePath::fromUtf8(SSQ_SOURCE_DIR) / u8"data" / u8"dlt_history.csv"));
    const Result<std::vector<draw::Draw>>& read = bundledHistory(draw::GameId::Dlt);
    ASSERT_TRUE(read) << read.error();
    ASSERT_EQ(read->size(), 2911u);
    const draw::Draw& first = read->front();
    EXPECT_EQ(first.game, draw::GameId::Dlt);
    EXPECT_EQ(first.period, 2007001);
    EXPECT_EQ(first.date, "2007-05-30");
    EXPECT_EQ(first.reds, (std::array<int, 5>{22, 24, 29, 31, 35}));
    EXPECT_EQ(first.blues, (std::array<int, 2>{4, 11}));
    EXPECT_EQ(read->back().period, 2026093);
    // 23075 as the official answer gives it (sales, and the pool to the yuan).
    const auto d23075 = std::ranges::find(*read, 2023075, &draw::Draw::period);
    ASSERT_NE(d23075, read->end());
    EXPECT_EQ(d23075->sales, 291887672);
    EXPECT_EQ(d23075->pool, 917148171);
    EXPECT_TRUE(std::ranges::all_of(*read, [](const draw::Draw& d) {
        return d.game == draw::GameId::Dlt && !draw::anyKnown(d.prizes);
    }));

    // A 双色球 line without its prize table has as many fields, but falls on
    // a Sunday; a 大乐透 line read as 双色球 on a Wednesday.
    EXPECT_FALSE(readBundledHistory(bundledHistoryText(), draw::GameId::Dlt));
    const Result<std::vector<draw::Draw>> ssqAsDlt =
        readBundledHistory("issue,date,r1,r2,r3,r4,r5,r6,b1,sales,pool\n"
                           "10001,2010-01-03,7,17,18,27,29,32,13,260561792,189355152\n",
                           draw::GameId::Dlt);
    ASSERT_FALSE(ssqAsDlt);
    EXPECT_NE(ssqAsDlt.error().find("星期日"), std::string::npos) << ssqAsDlt.error();
    const auto firstLines = [](std::string_view text) {
        return std::string(text.substr(0, text.find('\n', text.find('\n') + 1) + 1));
    };
    const Result<std::vector<draw::Draw>> dltAsSsq =
        readBundledHistory(firstLines(bundledHistoryText(draw::GameId::Dlt)), draw::GameId::Ssq);
    ASSERT_FALSE(dltAsSsq);
    EXPECT_NE(dltAsSsq.error().find("星期三"), std::string::npos) << dltAsSsq.error();
}

TEST_F(StoreTest, SeedsOnceAndKeepsTheHistoryAcrossRuns) {
    {
        DrawStore store(file(), collect());
        EXPECT_EQ(store.opened(), DrawStore::Opened::Normally);
        EXPECT_EQ(store.latestPeriod(draw::GameId::Ssq), 0);
        const Result<MergeReport> seeded = store.merge(bundled(), "snapshot");
        ASSERT_TRUE(seeded) << seeded.error();
        EXPECT_EQ(seeded->added, test::bundledCount());
    }
    DrawStore again(file(), collect());
    EXPECT_EQ(again.count(draw::GameId::Ssq), test::bundledCount());
    EXPECT_EQ(again.latestPeriod(draw::GameId::Ssq), test::bundledLastPeriod());
    const std::vector<StoredDraw> newest = again.records(draw::GameId::Ssq, Order::NewestFirst);
    ASSERT_EQ(newest.size(), bundled().size());
    EXPECT_EQ(newest.front().draw.period, test::bundledLastPeriod());
    EXPECT_EQ(newest.front().source, "snapshot");
    EXPECT_FALSE(newest.front().storedAt.empty());
    EXPECT_TRUE(newest.front().draw.sameDraw(bundled().back()));
    EXPECT_EQ(again.draws(draw::GameId::Ssq, Order::OldestFirst).front().period,
              test::bundledFirstPeriod());
    // Merging the same history again changes nothing.
    const Result<MergeReport> repeat = again.merge(bundled(), "snapshot");
    ASSERT_TRUE(repeat) << repeat.error();
    EXPECT_EQ(repeat->added + repeat->filled + repeat->conflicts, 0);
    EXPECT_TRUE(fs::exists(file().withSuffix("-wal"))) << "written through a WAL journal";
}

TEST_F(StoreTest, AddsNewDrawsFillsGapsAndNeverOverwrites) {
    DrawStore store(file(), collect());
    draw::Draw first = draw(2026097);
    first.sales = 100;
    ASSERT_TRUE(store.merge({first}, "cwl").ok());

    draw::Draw filled = draw(2026097);
    filled.sales = 100;
    filled.pool = 555;
    draw::Draw conflicting = draw(2026097, 9);
    draw::Draw newer = draw(2026098);
    const Result<MergeReport> fill = store.merge({filled}, "text");
    ASSERT_TRUE(fill) << fill.error();
    EXPECT_EQ(fill->filled, 1);
    const Result<MergeReport> mixed = store.merge({conflicting, newer}, "zhcw");
    ASSERT_TRUE(mixed);
    EXPECT_EQ(mixed->added, 1);
    EXPECT_EQ(mixed->conflicts, 1);
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_NE(m_log[0].find("2026097"), std::string::npos);

    const std::vector<StoredDraw> all = store.records(draw::GameId::Ssq, Order::OldestFirst);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].draw.blues[0], 7) << "the stored draw stays";
    EXPECT_EQ(all[0].source, "cwl");
    EXPECT_EQ(all[0].draw.sales, 100);
    EXPECT_EQ(all[0].draw.pool, 555);
    EXPECT_EQ(all[1].source, "zhcw");
    EXPECT_FALSE(all[1].draw.sales.has_value());

    // A differing amount is a conflict too; a batch with a bad draw writes nothing.
    draw::Draw otherPool = draw(2026097);
    otherPool.pool = 1;
    const Result<MergeReport> otherPoolMerged = store.merge({otherPool}, "zhcw");
    ASSERT_TRUE(otherPoolMerged) << otherPoolMerged.error();
    EXPECT_EQ(otherPoolMerged->conflicts, 1);
    draw::Draw bad = draw(2026100, 17);
    const Result<MergeReport> refused = store.merge({draw(2026099), bad}, "zhcw");
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.error(), "");
    EXPECT_EQ(store.count(draw::GameId::Ssq), 2);
}

TEST_F(StoreTest, DamagedFileIsSetAsideAndANewStoreBuilt) {
    // A store whose pages after the first were overwritten, and a file that
    // never was a database.
    {
        DrawStore store(file(), collect());
        ASSERT_TRUE(store.merge(bundled(), "snapshot").ok());
    }
    std::string damaged = readAll(file());
    ASSERT_GT(damaged.size(), 20000u);
    damaged.replace(4096, 12288, std::string(12288, 'x'));
    const std::string cases[] = {damaged, std::string(5000, 'x')};
    std::vector<platform::FilePath> asides;
    for (const std::string& content : cases) {
        fs::remove(file().withSuffix("-wal"));
        fs::remove(file().withSuffix("-shm"));
        { std::ofstream(file().native(), std::ios::binary | std::ios::trunc) << content; }
        DrawStore store(file(), collect());
        EXPECT_EQ(store.opened(), DrawStore::Opened::Rebuilt);
        EXPECT_EQ(readAll(store.setAsideAs()), content) << "kept, never deleted";
        EXPECT_EQ(store.count(draw::GameId::Ssq), 0);
        EXPECT_TRUE(store.merge({draw(2026097)}, "zhcw").ok());
        EXPECT_EQ(store.count(draw::GameId::Ssq), 1);
        asides.push_back(store.setAsideAs());
    }
    // The second set-aside (likely in the same second) did not replace the first.
    ASSERT_EQ(asides.size(), 2u);
    EXPECT_NE(asides[0], asides[1]);
    EXPECT_EQ(readAll(asides[0]), damaged);
}

TEST_F(StoreTest, ForeignTableIsSetAsideAndUnwritablePlaceFallsBackToMemory) {
    {
        DrawStore store(file(), collect());
        ASSERT_TRUE(store.merge({draw(2026097)}, "zhcw").ok());
    }
    // Another program's table under our name is not ours to use.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().utf8().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(
        sqlite3_exec(db, "DROP TABLE draws; CREATE TABLE draws(x)", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    {
        DrawStore store(file(), collect());
        EXPECT_EQ(store.opened(), DrawStore::Opened::Rebuilt);
        EXPECT_TRUE(fs::exists(store.setAsideAs()));
    }
    // A folder that cannot exist (its parent is a file): the run goes on in memory.
    const platform::FilePath blocked = file() / u8"x" / u8"draws.sqlite";
    DrawStore memory(blocked, collect());
    EXPECT_EQ(memory.opened(), DrawStore::Opened::InMemory);
    EXPECT_TRUE(memory.merge({draw(2026097)}, "zhcw").ok());
    EXPECT_EQ(memory.latestPeriod(draw::GameId::Ssq), 2026097);
}

// A store that an earlier release filled with draws that cannot be true (63
// made-up draws after the bundled history, one a day up to 2026-12-14, each
// late enough in the year for its number; a draw number no year holds; a
// chain of future years) is not trusted: when opened for writing those draws
// are moved aside once, kept with the reason, so the next refresh asks from

// The tables draws are set aside in are checked like the others: one another
// program dropped is made again, one whose columns it changed makes the file
// set aside and a new store built. Either way a store holding a draw to set
// aside is written again (a changed table used to fail the set-aside at every
// opening, leaving the store unwritable for good).
TEST_F(StoreTest, SetAsideTablesAreCheckedLikeTheOthers) {
    const struct {
        const char* change;
        DrawStore::Opened opened;
    } cases[] = {
        {"DROP TABLE draws_set_aside", DrawStore::Opened::Normally},
        {"DROP TABLE prize_tables_set_aside", DrawStore::Opened::Normally},
        {"ALTER TABLE draws_set_aside DROP COLUMN reason", DrawStore::Opened::Rebuilt},
        {"ALTER TABLE prize_tables_set_aside RENAME COLUMN set_aside_at TO t",
         DrawStore::Opened::Rebuilt},
        {"DROP TABLE draws_set_aside; CREATE TABLE draws_set_aside (period INTEGER)",
         DrawStore::Opened::Rebuilt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        fs::remove_all(m_dir / u8"data");
        {
            DrawStore store(file(), collect());
            ASSERT_TRUE(store.merge({draw(2026097)}, "zhcw").ok());
        }
        // A draw numbered beyond its year, stored by an earlier release.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file().utf8().c_str(), &db), SQLITE_OK);
        const std::string sql = std::string(c.change) +
                                "; INSERT INTO draws VALUES (2026999, '2026-12-01', 1, 2, 3, 4,"
                                " 5, 6, 7, NULL, NULL, 'zhcw', 'x')";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        DrawStore store(file(), collect());
        EXPECT_EQ(store.opened(), c.opened);
        EXPECT_TRUE(store.saving());
        const Result<MergeReport> merged = store.merge({draw(2026098)}, "zhcw");
        ASSERT_TRUE(merged) << merged.error();
        EXPECT_EQ(whyNotSaved(merged), "");
        EXPECT_EQ(store.latestPeriod(draw::GameId::Ssq), 2026098);
    }
}
// the newest believable period and the real draw of a source is stored.
TEST_F(StoreTest, UnbelievableStoredDrawsAreSetAsideOnceAndReplaced) {
    {
        DrawStore store(file(), collect());
        ASSERT_TRUE(store.merge(bundled(), "snapshot").ok());
    }
    const test::LaterDraw next = test::drawAfterBundled(1);
    const int year = draw::periodYear(next.period);
    std::string rows;
    const auto row = [&rows](std::int32_t period, const std::string& date) {
        rows += std::string(rows.empty() ? "" : ",") + "(" + std::to_string(period) + ",'" + date +
                "',1,2,3,4,5,6,7,NULL,NULL,'zhcw','x')";
    };
    using namespace std::chrono;
    for (int i = 0; i < 63; ++i) {
        const year_month_day day{sys_days{2026y / December / 14} - days{62 - i}};
        char date[16];
        std::snprintf(date, sizeof date, "%04d-%02u-%02u", static_cast<int>(day.year()),
                      static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
        row(next.period + i, date);
    }
    row(year * 1000 + 999, std::to_string(year) + "-12-01");
    row((year + 1) * 1000 + 1, std::to_string(year + 1) + "-01-01");
    row(2099001, "2099-01-01");
    runSql("INSERT INTO draws VALUES " + rows);

    {
        DrawStore store(file(), collect());
        EXPECT_EQ(store.opened(), DrawStore::Opened::Normally);
        EXPECT_EQ(store.latestPeriod(draw::GameId::Ssq), test::bundledLastPeriod());
        EXPECT_EQ(store.count(draw::GameId::Ssq), test::bundledCount());
        const Result<MergeReport> real = store.merge({nextAfterBundled()}, "cwl");
        ASSERT_TRUE(real) << real.error();
        EXPECT_EQ(real->added, 1);
        EXPECT_EQ(real->conflicts, 0);
        EXPECT_EQ(store.latestPeriod(draw::GameId::Ssq), next.period);
        EXPECT_EQ(store.records(draw::GameId::Ssq, Order::NewestFirst).front().source, "cwl");
    }
    ASSERT_EQ(m_log.size(), 1u) << "said once, not per draw";
    EXPECT_NE(m_log[0].find("66 stored draws"), std::string::npos) << m_log[0];
    DrawStore again(file(), collect());
    EXPECT_EQ(m_log.size(), 1u) << "set aside once";
    EXPECT_EQ(countOf("SELECT count(*) FROM draws_set_aside"), 66) << "kept";
}

// A draw dated after today (a clock behind, or a draw of tomorrow) is left
// out of the readings until its day, never moved aside: it used to be moved
// to draws_set_aside for good at the first start with the clock behind.
TEST_F(StoreTest, DrawDatedAfterTodayWaitsForItsDay) {
    {
        DrawStore store(file(), collect());
        ASSERT_TRUE(store.merge({draw(2025100)}, "zhcw"));
    }
    runSql("INSERT INTO draws VALUES (2099001,'2099-01-04',1,2,3,4,5,6,7,NULL,NULL,'cwl','y')");
    DrawStore store(file(), collect());
    EXPECT_EQ(store.latestPeriod(draw::GameId::Ssq), 2025100);
    EXPECT_EQ(store.count(draw::GameId::Ssq), 1);
    EXPECT_EQ(store.countThrough(draw::GameId::Ssq, 2099001), 1);
    EXPECT_TRUE(m_log.empty()) << m_log.front();
    EXPECT_EQ(countOf("SELECT count(*) FROM draws WHERE period = 2099001"), 1) << "still stored";
}

// A stored draw gives way only to a stronger witness (draw_merge.h): the
// official sources and the list pages correct what only a saved file or the
// text copy gave, keeping the old draw set aside; equals and the bundled
// history keep theirs; a saved file corrects nothing. A stronger witness that
// agrees becomes the draw's source. A made-up draw a saved file gave used to
// refuse the true one for good.
TEST_F(StoreTest, StrongerWitnessCorrectsAWeakerOne) {
    struct Case {
        const char* stored;
        const char* given;
        bool corrects;
        const char* afterListPages; // the source once the list pages give the draw held
    };
    const Case cases[] = {
        {"import", "zhcw", true, "zhcw"},
        {"import", "list pages", true, "list pages"},
        {"text", "cwl", true, "cwl"},
        {"import", "text", true, "list pages"},
        {"zhcw", "cwl", false, "zhcw"},
        {"cwl", "list pages", false, "cwl"},
        {"snapshot", "zhcw", false, "snapshot"},
        {"zhcw", "text", false, "zhcw"},
        {"text", "import", false, "list pages"},
    };
    const auto witness = [](const char* source) {
        return std::string(source) == "import" ? Witness::SavedFile : Witness::Source;
    };
    // One draw a year: the draws of one case never stand too close to another's.
    std::int32_t period = 2009100;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " then " + c.given);
        DrawStore store(file(), collect());
        period += 1000;
        ASSERT_TRUE(store.merge({draw(period, 7)}, c.stored, witness(c.stored)));
        const Result<MergeReport> merged =
            store.merge({draw(period, 9)}, c.given, witness(c.given));
        ASSERT_TRUE(merged) << merged.error();
        EXPECT_EQ(merged->corrected, c.corrects ? 1 : 0);
        EXPECT_EQ(merged->conflicts, c.corrects ? 0 : 1);
        EXPECT_EQ(merged->added, 0);
        const StoredDraw now = store.records(draw::GameId::Ssq, Order::NewestFirst).front();
        EXPECT_EQ(now.draw.blues[0], c.corrects ? 9 : 7);
        EXPECT_EQ(now.source, c.corrects ? c.given : c.stored);
        // The same draw again from the stronger witness confirms it.
        const Result<MergeReport> again =
            store.merge({draw(period, c.corrects ? 9 : 7)}, "list pages");
        ASSERT_TRUE(again);
        EXPECT_EQ(store.records(draw::GameId::Ssq, Order::NewestFirst).front().source,
                  c.afterListPages);
    }
    EXPECT_EQ(countOf("SELECT count(*) FROM draws_set_aside WHERE blue = 7"), 4)
        << "the corrected draws are kept";
}

#ifdef _WIN32
// A store another program opened sharing nothing (Windows' share mode 0) is
// named as held by another program when a command reads it; it was called
// unreadable ("没有权限或读写出错").
TEST_F(StoreTest, StoreHeldSharingNothingIsNamedSo) {
    {
        DrawStore store(file(), collect());
        ASSERT_TRUE(store.merge({draw(2025100)}, "zhcw"));
    }
    HANDLE held = CreateFileW(fs::path(file()).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    DrawStore::Problem problem{};
    EXPECT_FALSE(DrawStore::openToRead(file(), problem));
    EXPECT_EQ(problem, DrawStore::Problem::Busy);
    CloseHandle(held);
}
#endif

// Only a file SQLite's own check calls damaged is set aside. A good store
// another program holds locked is kept as it is: its draws are read for the
// run, new ones last for the run only, and the next start finds the file
// whole. (It used to be renamed aside as damaged and replaced.)
TEST_F(StoreTest, LockedStoreIsKeptAndReadForTheRun) {
    {
        DrawStore store(file(), collect());
        ASSERT_TRUE(store.merge(bundled(), "snapshot").ok());
    }
    sqlite3* locker = nullptr;
    ASSERT_EQ(sqlite3_open(file().utf8().c_str(), &locker), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(locker, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    {
        DrawStore store(file(), collect());
        EXPECT_EQ(store.opened(), DrawStore::Opened::ReadOnly);
        EXPECT_EQ(store.problem(), DrawStore::Problem::Busy);
        EXPECT_FALSE(store.saving());
        EXPECT_EQ(store.count(draw::GameId::Ssq), test::bundledCount());
        const Result<MergeReport> added = store.merge({nextAfterBundled()}, "zhcw");
        ASSERT_TRUE(added) << added.error();
        EXPECT_NE(added->notSaved, "");
        EXPECT_EQ(store.latestPeriod(draw::GameId::Ssq), nextAfterBundled().period);
    }
    sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(locker);
    for (const auto& entry : fs::directory_iterator(m_dir / u8"data"))
        EXPECT_EQ(platform::FilePath(entry.path()).utf8().find(".damaged-"), std::string::npos)
            << entry.path();
    DrawStore again(file(), collect());
    EXPECT_EQ(again.opened(), DrawStore::Opened::Normally);
    EXPECT_EQ(again.count(draw::GameId::Ssq), test::bundledCount());
}

// A store path that is a symbolic link or not a file at all is never opened
// through: SQLite would write beside the link's target. It is renamed aside
// like a damaged store and a new store built; the target stays untouched.
// Makes `at` a symbolic link to `target`; false where the system made none.
bool makeLink(const platform::FilePath& target, const platform::FilePath& at) {
#ifdef _WIN32
    // libstdc++ makes no links on Windows; Windows makes them without
    // administrator rights in developer mode.
    CreateSymbolicLinkW(at.native().c_str(), target.native().c_str(),
                        SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
    return isLink(at);
#else
    fs::create_symlink(target, at);
    return true;
#endif
}

// A folder or a link at the store's path is set aside as it is (a link as the
// link, its target untouched) and a new store file takes its place.
void StoreTest::expectNotAFileSetAside(const char* what, bool link) {
    DrawStore store(file(), collect());
    EXPECT_EQ(store.opened(), DrawStore::Opened::Rebuilt) << what;
    EXPECT_EQ(store.problem(), DrawStore::Problem::NotAFile) << what;
    EXPECT_EQ(isLink(store.setAsideAs()), link) << what;
    EXPECT_TRUE(fs::is_regular_file(file()) && !isLink(file())) << what;
    EXPECT_TRUE(store.merge({draw(2026098)}, "zhcw").ok()) << what;
    EXPECT_EQ(store.count(draw::GameId::Ssq), 1) << what;
}

TEST_F(StoreTest, FolderAtTheStorePathIsSetAside) {
    fs::create_directories(file() / u8"inner");
    expectNotAFileSetAside("folder", false);
}

TEST_F(StoreTest, LinkAtTheStorePathIsSetAside) {
    const platform::FilePath other = m_dir / u8"other" / u8"app.sqlite";
    fs::create_directories(other.parent());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(other.utf8().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE notes(x); INSERT INTO notes VALUES (1)", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const std::string otherBytes = readAll(other);
    {
        DrawStore good(file(), collect());
        ASSERT_TRUE(good.merge({draw(2026097)}, "zhcw").ok());
    }
    const platform::FilePath goodCopy = m_dir / u8"good.sqlite";
    fs::copy_file(file(), goodCopy);

    struct Case {
        const char* name;
        platform::FilePath target;
    };
    const Case cases[] = {
        {"link to another program's database", other},
        {"link to a good store", goodCopy},
    };
    for (const Case& c : cases) {
        fs::remove_all(file());
        if (!makeLink(c.target, file()))
            GTEST_SKIP() << "no link made (Wine's CreateSymbolicLinkW is a stub)";
        expectNotAFileSetAside(c.name, true);
    }
    EXPECT_EQ(readAll(other), otherBytes);
    for (const auto& entry : fs::directory_iterator(other.parent()))
        EXPECT_EQ(entry.path(), other.native()) << "nothing written beside the link's target";
}

} // namespace
} // namespace ssq::store
