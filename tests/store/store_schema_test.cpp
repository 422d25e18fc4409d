// The store's schema version and the prize tables it keeps: a store file
// written by release 3.2 (tests/data/draws-3.2.sqlite, the whole bundled
// history as that release seeded it) keeps every row when opened by this one
// (those that fail today's checks set aside), and is left untouched when only
// read; prize values are filled, corrected
// with the replaced value logged, never reverted, never erased, and refused
// when they cannot be true.

#include "file_fixture.h"
#include "sources/sporttery_json.h"
#include "store/draw_store.h"
#include "store/my_tickets.h"
#include "stored_rows.h"
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace ssq::store {
namespace {

namespace fs = std::filesystem;

const platform::FilePath kRelease32Store =
    platform::FilePath::fromUtf8(SSQ_SOURCE_DIR) / u8"tests" / u8"data" / u8"draws-3.2.sqlite";

std::string readAll(const platform::FilePath& p) {
    std::ifstream in(p.native(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

constexpr const char* kDrawRows = "SELECT * FROM draws ORDER BY period";
// The rows of the draws table and those set aside from it, as they were stored.
constexpr const char* kKeptRows =
    "SELECT * FROM draws UNION ALL SELECT period, date, red1, red2, red3, red4, red5, red6,"
    " blue, sales, pool, source, stored_at FROM draws_set_aside ORDER BY period";

// Every row of the draws table (or what `sql` selects) as text, read with SQLite alone.
std::vector<std::string> rawRows(const platform::FilePath& file, int* userVersion = nullptr,
                                 const char* sql = kDrawRows) {
    return test::storedRows(file, sql, userVersion);
}

// Release 3.2 stored these four dated a day off, on days without draws (a
// Friday, a Monday, a Wednesday, a Friday): they fail today's checks.
constexpr std::array<std::int32_t, 4> kOffDayDraws = {2004113, 2004114, 2005017, 2006084};

class SchemaTest : public testing::Test {
protected:
    // A copy of release 3.2's store to open.
    platform::FilePath release32Copy() const {
        const platform::FilePath copy = m_dir / u8"draws.sqlite";
        fs::copy_file(kRelease32Store, copy);
        return copy;
    }
    DrawStore::Log collect() {
        return [this](const std::string& line) { m_log.push_back(line); };
    }

    test::TempFolder m_folder{"schema"};
    const platform::FilePath& m_dir = m_folder.path();
    std::vector<std::string> m_log;
};

TEST_F(SchemaTest, StoreOfRelease32KeepsEveryRowWhenOpened) {
    const platform::FilePath file = release32Copy();
    int before = -1;
    const std::vector<std::string> rows = rawRows(file, &before);
    ASSERT_EQ(before, 0);
    ASSERT_GT(rows.size(), 3000u);

    {
        DrawStore store(file, collect());
        EXPECT_EQ(store.opened(), DrawStore::Opened::Normally);
        EXPECT_EQ(store.schemaVersion(), 3);
        EXPECT_EQ(store.count(draw::GameId::Dlt), 0) << "大乐透's tables are there, empty";
        const std::vector<draw::Draw> draws = store.draws(draw::GameId::Ssq, Order::OldestFirst);
        ASSERT_EQ(draws.size(), rows.size() - kOffDayDraws.size());
        for (const std::int32_t period : kOffDayDraws)
            EXPECT_TRUE(std::ranges::none_of(
                draws, [period](const draw::Draw& d) { return d.period == period; }));
        for (const draw::Draw& d : draws)
            ASSERT_EQ(d.prizes, draw::PrizeTable{}) << d.period;
        // A prize table can be kept now.
        draw::Draw last = draws.back();
        last.prizes.level(1) = {6, 7355406, ""};
        const Result<MergeReport> merged = store.merge({last}, "text");
        ASSERT_TRUE(merged) << merged.error();
        EXPECT_EQ(merged->prizeTablesFilled, 1);
    }
    int after = -1;
    EXPECT_EQ(rawRows(file, &after, kKeptRows), rows) << "every row as release 3.2 wrote it";
    EXPECT_EQ(after, 3);
    ASSERT_EQ(m_log.size(), 1u) << "said once";
    EXPECT_NE(m_log[0].find("4 stored draws"), std::string::npos) << m_log[0];
    DrawStore again(file, collect());
    EXPECT_EQ(again.draws(draw::GameId::Ssq, Order::NewestFirst).front().prizes.level(1).amount,
              7355406);
    EXPECT_EQ(m_log.size(), 1u) << "set aside once";
}

TEST_F(SchemaTest, StoreOfRelease32OnlyReadIsLeftAsItIs) {
    const platform::FilePath file = release32Copy();
    const std::string bytes = readAll(file);
    DrawStore::Problem problem{};
    {
        const auto store = DrawStore::openToRead(file, problem);
        ASSERT_TRUE(store) << static_cast<int>(problem);
        const std::vector<draw::Draw> draws = store->draws(draw::GameId::Ssq, Order::OldestFirst);
        EXPECT_EQ(draws.size(), rawRows(file).size() - kOffDayDraws.size());
        EXPECT_EQ(draws.back().prizes, draw::PrizeTable{});
        EXPECT_EQ(store->schemaVersion(), 0);
    }
    EXPECT_EQ(readAll(file), bytes);
}

TEST_F(SchemaTest, StoreOfALaterVersionIsNotTouched) {
    const platform::FilePath file = release32Copy();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.utf8().c_str(), &db), SQLITE_OK);
        sqlite3_exec(db, "PRAGMA user_version = 9", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    const std::string bytes = readAll(file);
    {
        DrawStore store(file, collect());
        EXPECT_EQ(store.opened(), DrawStore::Opened::ReadOnly);
        EXPECT_EQ(store.problem(), DrawStore::Problem::Newer) << "not a full disk";
        EXPECT_FALSE(store.saving());
        EXPECT_EQ(store.count(draw::GameId::Ssq),
                  static_cast<int>(rawRows(file).size() - kOffDayDraws.size()));
    }
    EXPECT_EQ(readAll(file), bytes);
    EXPECT_TRUE(fs::exists(file)) << "never set aside";
}

draw::Draw draw2024078() {
    draw::Draw d;
    d.period = 2024078;
    d.date = "2024-07-09";
    d.reds = {5, 9, 14, 21, 22, 26};
    d.blues = {12};
    return d;
}

draw::PrizeTable table2024078(std::optional<std::int64_t> first) {
    draw::PrizeTable t;
    t.level(1) = {17, first, ""};
    t.level(2) = {171, 83713, ""};
    t.level(3) = {2219, 3000, ""};
    t.level(4) = {96857, 200, ""};
    t.level(5) = {1564356, 10, ""};
    t.level(6) = {13741742, 5, ""};
    t.level(7) = {0, 0, ""};
    return t;
}

// 2024078 as the text history told it: listed with "-", its first prize
// published wrong the next day, corrected later, an old saved copy read again.
TEST_F(SchemaTest, PrizeAmountsFilledCorrectedAndNeverLost) {
    const platform::FilePath file = m_dir / u8"draws.sqlite";
    DrawStore store(file, collect());
    const auto merge = [&](std::optional<std::int64_t> first, bool known, const char* source) {
        draw::Draw d = draw2024078();
        if (known)
            d.prizes = table2024078(first);
        const Result<MergeReport> r = store.merge({d}, source);
        EXPECT_TRUE(r) << r.error();
        return r ? *r : MergeReport{};
    };
    const auto firstPrize = [&] {
        return store.draws(draw::GameId::Ssq, Order::OldestFirst).front().prizes.level(1).amount;
    };

    EXPECT_EQ(merge({}, false, "text").added, 1); // "-" everywhere
    EXPECT_EQ(firstPrize(), std::nullopt);
    EXPECT_EQ(merge(129312866, true, "text").prizeTablesFilled, 1);
    EXPECT_EQ(firstPrize(), 129312866);
    EXPECT_EQ(merge({}, true, "zhcw").prizeTablesFilled, 0) << "an unknown never erases";
    EXPECT_EQ(firstPrize(), 129312866);

    const MergeReport corrected = merge(5673644, true, "cwl");
    EXPECT_EQ(corrected.prizeCorrections, 1);
    EXPECT_EQ(firstPrize(), 5673644);
    const std::vector<PrizeLogEntry> log = store.prizeLog(draw::GameId::Ssq);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].period, 2024078);
    EXPECT_EQ(log[0].level, 1);
    EXPECT_EQ(log[0].field, "amount");
    EXPECT_EQ(log[0].oldValue, 129312866);
    EXPECT_EQ(log[0].oldSource, "text");
    EXPECT_EQ(log[0].newValue, 5673644);
    EXPECT_EQ(log[0].newSource, "cwl");

    // The wrong value read again from an old copy: refused, said, and kept out.
    m_log.clear();
    EXPECT_EQ(merge(129312866, true, "import").prizeCorrections, 0);
    EXPECT_EQ(firstPrize(), 5673644);
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_NE(m_log[0].find("129312866"), std::string::npos);

    // Level 7 "0 0" before 福运奖: no winners, no amount per bet.
    const draw::PrizeTable kept = store.draws(draw::GameId::Ssq, Order::OldestFirst).front().prizes;
    EXPECT_EQ(kept.level(7).winners, 0);
    EXPECT_EQ(kept.level(7).amount, std::nullopt);

    // Amounts that cannot be true are refused one by one; the draw stays.
    draw::Draw bad = draw2024078();
    bad.prizes.level(3) = {2219, 0, ""};
    bad.prizes.level(4) = {96857, 250, ""};
    m_log.clear();
    const Result<MergeReport> refused = store.merge({bad}, "zhcw");
    ASSERT_TRUE(refused) << refused.error();
    EXPECT_EQ(refused->prizesRefused, 2);
    EXPECT_EQ(m_log.size(), 2u);
    EXPECT_EQ(store.draws(draw::GameId::Ssq, Order::OldestFirst).front().prizes, kept);

    // All of it survives a restart.
    DrawStore again(file);
    EXPECT_EQ(again.draws(draw::GameId::Ssq, Order::OldestFirst).front().prizes, kept);
    EXPECT_EQ(again.prizeLog(draw::GameId::Ssq).size(), 1u);
}

// A batch that gives a draw twice meets what it wrote itself: the stored
// tables are read once for the whole batch, and a period met again is read
// from the file, so the second correction replaces the first one's value.
TEST_F(SchemaTest, ABatchMeetsItsOwnWrites) {
    DrawStore store(m_dir / u8"draws.sqlite", collect());
    draw::Draw d = draw2024078();
    d.prizes = table2024078(5673644);
    ASSERT_TRUE(store.merge({d}, "cwl"));
    std::vector<draw::Draw> twice(2, d);
    twice[0].prizes.level(1).amount = 7000000;
    twice[1].prizes.level(1).amount = 8000000;
    const Result<MergeReport> merged = store.merge(twice, "zhcw");
    ASSERT_TRUE(merged) << merged.error();
    EXPECT_EQ(merged->prizeCorrections, 2);
    const std::vector<PrizeLogEntry> log = store.prizeLog(draw::GameId::Ssq);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].oldValue, 5673644);
    EXPECT_EQ(log[1].oldValue, 7000000);
    EXPECT_EQ(store.draws(draw::GameId::Ssq, Order::OldestFirst).front().prizes.level(1).amount,
              8000000);
}

// Sources that keep correcting each other with megabyte notes leave a store
// of bounded size: notes are cut and the log keeps the latest values only
// (five imports with a 10 MB note used to make a 100 MB store).
TEST_F(SchemaTest, NotesAndTheLogStayBounded) {
    const platform::FilePath file = m_dir / u8"draws.sqlite";
    {
        DrawStore store(file, collect());
        for (int i = 0; i < 40; ++i) {
            draw::Draw d = draw2024078();
            d.prizes = table2024078(5673644 + i % 2);
            d.prizes.level(1).note = std::string(1 << 20, i % 2 ? 'a' : 'b');
            ASSERT_TRUE(store.merge({d}, i % 2 ? "cwl" : "zhcw"));
        }
        EXPECT_LE(store.prizeLog(draw::GameId::Ssq).size(), 8u);
        EXPECT_LE(
            store.draws(draw::GameId::Ssq, Order::OldestFirst).front().prizes.level(1).note.size(),
            120u);
    }
    EXPECT_LT(fs::file_size(file), 1u << 20);
}

// Tickets are kept as their lines, a 胆拖 with its 胆 and 倍数 too, across
// runs and across the migration of a store an earlier version wrote.
TEST_F(SchemaTest, MyTicketsAreKeptAcrossRuns) {
    const platform::FilePath file = m_dir / u8"draws.sqlite";
    const std::string dantuo = "(01 04) 16 22 26 31 33 + 04 ×3";
    {
        DrawStore store(file);
        MyTickets mine(store, draw::GameId::Ssq);
        EXPECT_TRUE(mine.add("01 02 03 04 05 06 + 07"));
        EXPECT_TRUE(mine.add("02 08 25 01 03 04 + 16"));
        EXPECT_TRUE(mine.add(dantuo));
        EXPECT_TRUE(mine.add("01 02 03 04 05 06 + 07")) << "held already";
        EXPECT_EQ(mine.list().size(), 3u);
    }
    {
        // As version 1 left it: no draws set aside yet.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.utf8().c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, "DROP TABLE draws_set_aside; PRAGMA user_version = 1", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    DrawStore again(file);
    EXPECT_EQ(again.schemaVersion(), 3);
    MyTickets mine(again, draw::GameId::Ssq);
    std::vector<SavedTicket> kept = mine.list();
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[1].line, "02 08 25 01 03 04 + 16");
    EXPECT_EQ(kept[2].line, dantuo);
    EXPECT_TRUE(mine.remove(kept[0].id));
    kept = mine.list();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].line, "02 08 25 01 03 04 + 16");
    // A store only read has no tickets to change.
    DrawStore::Problem problem{};
    const auto readOnly = DrawStore::openToRead(file, problem);
    ASSERT_TRUE(readOnly);
    EXPECT_EQ(MyTickets(*readOnly, draw::GameId::Ssq).list().size(), 2u);
    EXPECT_FALSE(MyTickets(*readOnly, draw::GameId::Ssq).add("03 04 05 06 07 08 + 09"));
}

// Every table of a store of schema version 2 and 大乐透's, by name.
constexpr std::array<const char*, 6> kSchema2Tables = {"draws",           "prize_tables",
                                                       "prize_log",       "my_tickets",
                                                       "draws_set_aside", "prize_tables_set_aside"};

std::vector<std::string> tableRows(const platform::FilePath& file, const std::string& table) {
    return rawRows(file, nullptr, ("SELECT * FROM " + table + " ORDER BY rowid").c_str());
}

// A store as schema version 2 left it, with rows in every table
// (tests/data/store-schema2.sql), keeps each row with its values; its rows
// read as 双色球's, and 大乐透's tables stand empty beside them.
TEST_F(SchemaTest, StoreOfSchema2KeepsEveryRowOfEveryTable) {
    const platform::FilePath file = m_dir / u8"draws.sqlite";
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.utf8().c_str(), &db), SQLITE_OK);
        const std::string sql = test::readSourceFile("tests/data/store-schema2.sql");
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    int before = -1;
    rawRows(file, &before);
    ASSERT_EQ(before, 2);
    std::vector<std::vector<std::string>> rows;
    for (const char* table : kSchema2Tables) {
        rows.push_back(tableRows(file, table));
        ASSERT_FALSE(rows.back().empty()) << table;
    }
    {
        DrawStore store(file, collect());
        EXPECT_EQ(store.opened(), DrawStore::Opened::Normally);
        EXPECT_EQ(store.schemaVersion(), 3);
        const std::vector<draw::Draw> draws = store.draws(draw::GameId::Ssq, Order::OldestFirst);
        ASSERT_EQ(draws.size(), 3u);
        EXPECT_EQ(draws[1].period, 2024078);
        EXPECT_EQ(draws[1].reds, (std::array<int, 6>{5, 9, 14, 21, 22, 26}));
        draw::PrizeTable kept = table2024078(5673644);
        kept.level(7).amount.reset(); // nobody won: no amount per bet
        EXPECT_EQ(draws[1].prizes, kept);
        EXPECT_EQ(draws[2].prizes.level(7).winners, 9373173) << "福运奖";
        EXPECT_EQ(draws[2].prizes.level(5).amount, std::nullopt) << "unknown stays unknown";
        const std::vector<PrizeLogEntry> log = store.prizeLog(draw::GameId::Ssq);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].oldValue, 129312866);
        const std::vector<SavedTicket> mine = MyTickets(store, draw::GameId::Ssq).list();
        ASSERT_EQ(mine.size(), 2u);
        EXPECT_EQ(mine[1].id, 3);
        EXPECT_EQ(mine[1].line, "(01 04) 16 22 26 31 33 + 04 ×3");
        EXPECT_TRUE(MyTickets(store, draw::GameId::Dlt).list().empty());
        EXPECT_TRUE(store.draws(draw::GameId::Dlt, Order::OldestFirst).empty());
        EXPECT_TRUE(store.prizeLog(draw::GameId::Dlt).empty());
    }
    int after = -1;
    rawRows(file, &after);
    EXPECT_EQ(after, 3);
    for (std::size_t t = 0; t < kSchema2Tables.size(); ++t)
        EXPECT_EQ(tableRows(file, kSchema2Tables[t]), rows[t]) << kSchema2Tables[t];
    EXPECT_TRUE(m_log.empty()) << m_log.front();
}

// 大乐透's 2023075 as the sports-lottery interface answered it: nine levels
// and the 追加 rows of levels 1 and 2.
draw::Draw dlt23075() {
    const Result<sources::SourceAnswer> answer = sources::parseSportteryPage(
        test::readSourceFile("tests/data/real/dlt/sporttery-23075.json"));
    EXPECT_TRUE(answer && answer->draws.size() == 1u);
    return answer && !answer->draws.empty() ? answer->draws.front()
                                            : draw::blankDraw(draw::GameId::Dlt);
}

// Both games in one file, each draw keyed by its game and period: 双色球's
// and 大乐透's draws of the same period, their prize tables (大乐透's with its
// 追加 rows), corrections logged per game and 我的号码 per game, all across a
// restart; a batch mixing the games is refused and changes nothing.
TEST_F(SchemaTest, BothGamesSideBySide) {
    const platform::FilePath file = m_dir / u8"draws.sqlite";
    draw::Draw ssq = draw2024078();
    ssq.period = 2023075;
    ssq.date = "2023-07-02";
    ssq.reds = {13, 15, 24, 28, 30, 31};
    ssq.blues = {1};
    const draw::Draw dlt = dlt23075();
    ASSERT_EQ(dlt.period, ssq.period);
    {
        DrawStore store(file, collect());
        ASSERT_TRUE(store.merge({ssq}, "cwl"));
        const Result<MergeReport> merged = store.merge({dlt}, "sporttery");
        ASSERT_TRUE(merged) << merged.error();
        EXPECT_EQ(merged->added, 1);
        EXPECT_EQ(merged->prizeTablesFilled, 1);
        // 一等奖(追加) corrected: the old value goes to 大乐透's log.
        draw::Draw corrected = dlt;
        corrected.prizes.additionalLevel(1).amount = 5857388;
        const Result<MergeReport> again = store.merge({corrected}, "sporttery2");
        ASSERT_TRUE(again) << again.error();
        EXPECT_EQ(again->prizeCorrections, 1);

        draw::Draw other = dlt;
        other.period = 2023076;
        other.date = "2023-07-05";
        const Result<MergeReport> mixed = store.merge({other, ssq}, "import");
        ASSERT_FALSE(mixed);
        EXPECT_NE(mixed.error().find("双色球"), std::string::npos) << mixed.error();

        MyTickets ssqTickets(store, draw::GameId::Ssq);
        MyTickets dltTickets(store, draw::GameId::Dlt);
        ASSERT_TRUE(ssqTickets.add("01 02 03 04 05 06 + 07"));
        ASSERT_TRUE(dltTickets.add("07 17 20 23 32 + 05 11 追加"));
        ASSERT_TRUE(dltTickets.add("01 02 03 04 05 + 06 07"));
        // Ids are each game's own: removing 双色球's first leaves 大乐透's.
        ASSERT_TRUE(ssqTickets.remove(dltTickets.list().front().id));
        EXPECT_TRUE(ssqTickets.list().empty());
        EXPECT_EQ(dltTickets.list().size(), 2u);
    }
    DrawStore store(file);
    const std::vector<draw::Draw> ssqDraws = store.draws(draw::GameId::Ssq, Order::OldestFirst);
    const std::vector<draw::Draw> dltDraws = store.draws(draw::GameId::Dlt, Order::OldestFirst);
    ASSERT_EQ(ssqDraws.size(), 1u);
    ASSERT_EQ(dltDraws.size(), 1u) << "the mixed batch stored nothing";
    EXPECT_TRUE(ssqDraws[0].sameDraw(ssq));
    EXPECT_EQ(ssqDraws[0].game, draw::GameId::Ssq);
    EXPECT_TRUE(dltDraws[0].sameDraw(dlt));
    EXPECT_EQ(dltDraws[0].sales, dlt.sales);
    EXPECT_EQ(dltDraws[0].pool, dlt.pool);
    draw::PrizeTable expected = dlt.prizes;
    expected.additionalLevel(1).amount = 5857388;
    EXPECT_EQ(dltDraws[0].prizes, expected) << "nine levels and the 追加 rows";
    EXPECT_EQ(store.prizeTableCount(draw::GameId::Dlt), 1);
    EXPECT_EQ(store.prizeTableCount(draw::GameId::Ssq), 0);
    const std::vector<PrizeLogEntry> log = store.prizeLog(draw::GameId::Dlt);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].field, "add_amount");
    EXPECT_EQ(log[0].oldValue, 5857387);
    EXPECT_TRUE(store.prizeLog(draw::GameId::Ssq).empty());
    EXPECT_EQ(store.latestPeriod(draw::GameId::Dlt), 2023075);
    EXPECT_EQ(MyTickets(store, draw::GameId::Dlt).list().front().line,
              "07 17 20 23 32 + 05 11 追加");
}

} // namespace
} // namespace ssq::store
