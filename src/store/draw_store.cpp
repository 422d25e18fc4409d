#include "store/draw_store.h"

#include "draw/draw_check.h"
#include "draw/prize_rules.h"
#include "platform/file_kind.h"
#include "platform/utf8_path.h"
#include "store/prize_merge.h"
#include "store/set_aside.h"

#include <sqlite3.h>

#include <algorithm>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <unordered_map>

namespace ssq::store {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS draws ("
                                " period INTEGER PRIMARY KEY,"
                                " date TEXT NOT NULL,"
                                " red1 INTEGER NOT NULL, red2 INTEGER NOT NULL,"
                                " red3 INTEGER NOT NULL, red4 INTEGER NOT NULL,"
                                " red5 INTEGER NOT NULL, red6 INTEGER NOT NULL,"
                                " blue INTEGER NOT NULL,"
                                " sales INTEGER, pool INTEGER,"
                                " source TEXT NOT NULL, stored_at TEXT NOT NULL)";
constexpr const char* kColumns =
    "period, date, red1, red2, red3, red4, red5, red6, blue, sales, pool, source, stored_at";

// The schema's version (PRAGMA user_version). 0: the draws table alone, as
// release 3.2 wrote it. 1: a prize table per draw, the log of replaced prize
// values, the user's own tickets. 2: draws set aside (store/set_aside.h).
constexpr int kSchemaVersion = 2;
constexpr const char* kVersion1 =
    // One row per draw: winners and amount per bet of levels 1 to 7, each
    // NULL while unknown, the bonus notes, and the answer that last changed it.
    "CREATE TABLE IF NOT EXISTS prize_tables ("
    " period INTEGER PRIMARY KEY,"
    " winners1 INTEGER, amount1 INTEGER,"
    " winners2 INTEGER, amount2 INTEGER,"
    " winners3 INTEGER, amount3 INTEGER,"
    " winners4 INTEGER, amount4 INTEGER,"
    " winners5 INTEGER, amount5 INTEGER,"
    " winners6 INTEGER, amount6 INTEGER,"
    " winners7 INTEGER, amount7 INTEGER,"
    " note1 TEXT NOT NULL DEFAULT '', note2 TEXT NOT NULL DEFAULT '',"
    " note3 TEXT NOT NULL DEFAULT '', note4 TEXT NOT NULL DEFAULT '',"
    " note5 TEXT NOT NULL DEFAULT '', note6 TEXT NOT NULL DEFAULT '',"
    " note7 TEXT NOT NULL DEFAULT '',"
    " source TEXT NOT NULL, stored_at TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS prize_log ("
    " period INTEGER NOT NULL, level INTEGER NOT NULL, field TEXT NOT NULL,"
    " old_value INTEGER NOT NULL, old_note TEXT NOT NULL, old_source TEXT NOT NULL,"
    " new_value INTEGER NOT NULL, new_note TEXT NOT NULL, new_source TEXT NOT NULL,"
    " replaced_at TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS my_tickets ("
    " id INTEGER PRIMARY KEY, line TEXT NOT NULL, added_at TEXT NOT NULL);"
    "PRAGMA user_version = 1;";

// A prepared statement that finalises itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return m_stmt; }
    explicit operator bool() const { return m_stmt != nullptr; }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string utcNow(const char* format) {
    // The calendar fields from std::chrono, the same on every system (no
    // gmtime_r on Windows, no gmtime_s elsewhere).
    using namespace std::chrono;
    const auto now = floor<seconds>(system_clock::now());
    const auto day = floor<days>(now);
    const year_month_day date(day);
    const hh_mm_ss time(now - day);
    std::tm tm{};
    tm.tm_year = static_cast<int>(date.year()) - 1900;
    tm.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
    tm.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
    tm.tm_hour = static_cast<int>(time.hours().count());
    tm.tm_min = static_cast<int>(time.minutes().count());
    tm.tm_sec = static_cast<int>(time.seconds().count());
    tm.tm_wday = static_cast<int>(weekday(day).c_encoding());
    tm.tm_yday = static_cast<int>((day - sys_days(date.year() / January / 1)).count());
    char buffer[32];
    std::strftime(buffer, sizeof buffer, format, &tm);
    return buffer;
}

void bindAmount(sqlite3_stmt* s, int at, const std::optional<std::int64_t>& v) {
    if (v)
        sqlite3_bind_int64(s, at, *v);
    else
        sqlite3_bind_null(s, at);
}

std::optional<std::int64_t> columnAmount(sqlite3_stmt* s, int at) {
    if (sqlite3_column_type(s, at) == SQLITE_NULL)
        return std::nullopt;
    return sqlite3_column_int64(s, at);
}

std::string columnText(sqlite3_stmt* s, int at) {
    const unsigned char* t = sqlite3_column_text(s, at);
    return t ? reinterpret_cast<const char*>(t) : std::string();
}

StoredDraw readRow(sqlite3_stmt* s) {
    StoredDraw stored;
    draw::Draw& d = stored.draw;
    d.period = sqlite3_column_int(s, 0);
    d.date = columnText(s, 1);
    for (int i = 0; i < 6; ++i)
        d.reds[static_cast<std::size_t>(i)] = sqlite3_column_int(s, 2 + i);
    d.blue = sqlite3_column_int(s, 8);
    d.sales = columnAmount(s, 9);
    d.pool = columnAmount(s, 10);
    stored.source = columnText(s, 11);
    stored.storedAt = columnText(s, 12);
    return stored;
}

// The table is the one this program writes: all thirteen columns by name.
bool hasOurSchema(sqlite3* db) {
    Statement s(db, "SELECT name FROM pragma_table_info('draws') ORDER BY cid");
    if (!s)
        return false;
    std::string names;
    while (sqlite3_step(s.get()) == SQLITE_ROW)
        names += (names.empty() ? "" : ", ") + columnText(s.get(), 0);
    return names == kColumns;
}

int schemaVersion(sqlite3* db) {
    Statement s(db, "PRAGMA user_version");
    return s && sqlite3_step(s.get()) == SQLITE_ROW ? sqlite3_column_int(s.get(), 0) : -1;
}

// Brings a store of an earlier schema up to this one in one transaction;
// every earlier step only adds tables, so no row is touched. False when the
// file is of a later schema (a newer program wrote it) or cannot be written.
bool migrate(sqlite3* db) {
    const int version = schemaVersion(db);
    if (version == kSchemaVersion)
        return true;
    if (version < 0 || version > kSchemaVersion || !exec(db, "BEGIN IMMEDIATE"))
        return false;
    if ((version < 1 && !exec(db, kVersion1)) ||
        (version < 2 && !(exec(db, kSetAsideTables) && exec(db, "PRAGMA user_version = 2")))) {
        exec(db, "ROLLBACK");
        return false;
    }
    if (exec(db, "COMMIT"))
        return true;
    exec(db, "ROLLBACK");
    return false;
}

constexpr const char* kPrizeColumns =
    "period, winners1, amount1, winners2, amount2, winners3, amount3, winners4, amount4,"
    " winners5, amount5, winners6, amount6, winners7, amount7,"
    " note1, note2, note3, note4, note5, note6, note7, source";

// A prize table from a row read with kPrizeColumns.
draw::PrizeTable readPrizeRow(sqlite3_stmt* s) {
    draw::PrizeTable table;
    for (int level = 1; level <= draw::PrizeLevels; ++level)
        table.level(level) = {columnAmount(s, 2 * level - 1), columnAmount(s, 2 * level),
                              columnText(s, 2 * draw::PrizeLevels + level)};
    return table;
}

// Every stored prize table by period. A file of an earlier release that is
// only read has no prize tables: all stay unknown.
std::unordered_map<std::int32_t, draw::PrizeTable> readPrizeTables(sqlite3* db) {
    std::unordered_map<std::int32_t, draw::PrizeTable> tables;
    const std::string sql = std::string("SELECT ") + kPrizeColumns + " FROM prize_tables";
    Statement s(db, sql.c_str());
    while (s && sqlite3_step(s.get()) == SQLITE_ROW)
        tables[sqlite3_column_int(s.get(), 0)] = readPrizeRow(s.get());
    return tables;
}

// One draw's stored prize table, the answer it came from, and the values
// its log says were replaced.
struct StoredPrizes {
    draw::PrizeTable table;
    std::string source;
    std::vector<PrizeValue> superseded;
};

std::optional<StoredPrizes> readStoredPrizes(sqlite3* db, std::int32_t period) {
    StoredPrizes stored;
    const std::string sql =
        std::string("SELECT ") + kPrizeColumns + " FROM prize_tables WHERE period = ?";
    Statement row(db, sql.c_str());
    Statement log(db, "SELECT level, field, old_value, old_note FROM prize_log WHERE period = ?");
    if (!row || !log)
        return std::nullopt;
    sqlite3_bind_int(row.get(), 1, period);
    if (sqlite3_step(row.get()) == SQLITE_ROW) {
        stored.table = readPrizeRow(row.get());
        stored.source = columnText(row.get(), 3 * draw::PrizeLevels + 1);
    }
    sqlite3_bind_int(log.get(), 1, period);
    while (sqlite3_step(log.get()) == SQLITE_ROW)
        stored.superseded.push_back(
            {sqlite3_column_int(log.get(), 0),
             columnText(log.get(), 1) == "winners" ? PrizeField::Winners : PrizeField::Amount,
             sqlite3_column_int64(log.get(), 2), columnText(log.get(), 3)});
    return stored;
}

using Problem = DrawStore::Problem;

// What SQLite's result code says about the file.
Problem problemOf(int code) {
    switch (code & 0xFF) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return Problem::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Problem::Busy;
    default:
        return Problem::Unusable;
    }
}

// What lies at `path`, without following a link.
Problem entryAt(const std::string& path) {
    switch (platform::entryKindAt(path)) {
    case platform::EntryKind::File:
        return Problem::None;
    case platform::EntryKind::Missing:
        return Problem::Missing;
    case platform::EntryKind::NotAFile:
        return Problem::NotAFile;
    case platform::EntryKind::Unreadable:
        break;
    }
    return Problem::Unusable;
}

// Opens `file` (a path, or a URI with SQLITE_OPEN_URI) and checks it is a
// draw store by SQLite's own check and its table; a writable one gets the WAL
// journal and, when new, the table. On success `out` holds the connection.
Problem openChecked(const std::string& file, int flags, sqlite3*& out) {
    out = nullptr;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, flags | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        const Problem problem = db ? problemOf(sqlite3_extended_errcode(db)) : Problem::Unusable;
        sqlite3_close_v2(db);
        return problem;
    }
    // A lock held by another program is waited for a moment before giving up.
    sqlite3_busy_timeout(db, 2000);
    const bool writable = (flags & SQLITE_OPEN_READWRITE) != 0;
    const bool inMemory = file == ":memory:";
    Problem problem = Problem::None;
    if (writable && !inMemory && !exec(db, "PRAGMA journal_mode=WAL"))
        problem = problemOf(sqlite3_extended_errcode(db));
    if (problem == Problem::None) {
        Statement check(db, "PRAGMA quick_check");
        if (!check || sqlite3_step(check.get()) != SQLITE_ROW)
            problem = problemOf(sqlite3_extended_errcode(db));
        else if (columnText(check.get(), 0) != "ok")
            problem = Problem::Damaged;
    }
    if (problem == Problem::None && writable && !exec(db, kSchema))
        problem = problemOf(sqlite3_extended_errcode(db));
    if (problem == Problem::None && writable && !migrate(db))
        problem = schemaVersion(db) > kSchemaVersion ? Problem::Unusable
                                                     : problemOf(sqlite3_extended_errcode(db));
    if (problem == Problem::None && !hasOurSchema(db))
        problem = Problem::Damaged;
    if (problem != Problem::None) {
        sqlite3_close_v2(db);
        return problem;
    }
    if (writable)
        exec(db, "PRAGMA synchronous=NORMAL");
    out = db;
    return Problem::None;
}

// The file as an immutable SQLite URI: read without locks or journals, for
// a file that cannot be opened otherwise.
std::string immutableUri(const std::string& path) {
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

// A new in-memory store holding a copy of `from`'s draws (none when null);
// null when the copy cannot be made whole.
sqlite3* memoryCopyOf(sqlite3* from) {
    sqlite3* memory = nullptr;
    if (openChecked(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, memory) !=
        Problem::None)
        return nullptr;
    if (!from)
        return memory;
    sqlite3_backup* backup = sqlite3_backup_init(memory, "main", from, "main");
    const bool whole = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
    if (sqlite3_backup_finish(backup) == SQLITE_OK && whole) {
        migrate(memory); // a copy of an earlier release's file
        return memory;
    }
    sqlite3_close_v2(memory);
    return nullptr;
}

// The draws of the file at `path` copied into memory, read through SQLite's
// locks unless `busy`, else (or when that fails) as an unchanging file; null
// when neither can be read.
sqlite3* memoryCopyOfFile(const std::string& path, bool busy) {
    sqlite3* file = nullptr;
    // A lock that outlasted the wait would outlast a second one.
    if (!busy)
        openChecked(path, SQLITE_OPEN_READONLY, file);
    if (!file)
        openChecked(immutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, file);
    sqlite3* memory = file ? memoryCopyOf(file) : nullptr;
    sqlite3_close_v2(file);
    return memory;
}

} // namespace

DrawStore::DrawStore(std::string path, Log log) : m_path(std::move(path)), m_log(std::move(log)) {
    std::error_code ec;
    const fs::path file = platform::pathOfUtf8(m_path);
    if (file.has_parent_path())
        fs::create_directories(file.parent_path(), ec);
    m_problem = entryAt(m_path);
    if (m_problem == Problem::None)
        m_problem = openChecked(m_path, SQLITE_OPEN_READWRITE, m_db);
    // A file another program keeps to itself is waited on like a lock.
    if (m_problem == Problem::Unusable && platform::heldByAnotherProgram(m_path))
        m_problem = Problem::Busy;
    switch (m_problem) {
    case Problem::None:
        break;
    case Problem::Missing:
        buildNew();
        break;
    case Problem::Damaged:
    case Problem::NotAFile:
        setAside();
        if (m_opened == Opened::Rebuilt)
            buildNew();
        else
            readIntoMemory();
        break;
    case Problem::Busy:
    case Problem::Unusable:
        readIntoMemory();
        break;
    }
    setAsideUnbelievable();
}

// Once per opening for writing: what is stored is then read as it stands.
// When the file cannot take the move, the draws go on in memory and move
// there.
void DrawStore::setAsideUnbelievable() {
    // A store of a later version is read as it is.
    if (schemaVersion() != kSchemaVersion)
        return;
    const auto log = [this](const std::string& line) { logLine(line); };
    const std::string now = utcNow("%Y-%m-%dT%H:%M:%SZ");
    int moved = store::setAsideUnbelievable(m_db, now, log);
    if (moved < 0 && m_saving && moveToMemory())
        moved = store::setAsideUnbelievable(m_db, now, log);
    m_checkOnRead = moved < 0;
}

std::unique_ptr<DrawStore> DrawStore::openToRead(const std::string& path, Problem& problem) {
    problem = entryAt(path);
    sqlite3* db = nullptr;
    if (problem == Problem::None)
        problem = openChecked(path, SQLITE_OPEN_READONLY, db);
    if (problem != Problem::None)
        return nullptr;
    std::unique_ptr<DrawStore> store(new DrawStore);
    store->m_path = path;
    store->m_db = db;
    store->m_opened = Opened::ReadOnly;
    store->m_saving = false;
    return store;
}

DrawStore::~DrawStore() {
    sqlite3_close_v2(m_db);
}

// A new store file at the path (nothing is there, or it was set aside).
void DrawStore::buildNew() {
    const Problem problem = openChecked(m_path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, m_db);
    if (problem == Problem::None)
        return;
    if (m_problem == Problem::Missing)
        m_problem = problem;
    logLine("the draw store " + m_path + " cannot be created; draws are kept in memory this run");
    m_opened = Opened::InMemory;
    m_saving = false;
    m_db = memoryCopyOf(nullptr);
}

// The file is kept as it is; its draws are read into memory for this run,
// through SQLite's locks when it can be, else as an unchanging file.
void DrawStore::readIntoMemory() {
    m_db = memoryCopyOfFile(m_path, m_problem == Problem::Busy);
    m_opened = m_db ? Opened::ReadOnly : Opened::InMemory;
    m_saving = false;
    if (!m_db)
        m_db = memoryCopyOf(nullptr);
    logLine("the draw store " + m_path + " cannot be written now; it is kept as it is" +
            (m_opened == Opened::ReadOnly ? " and its draws are read for this run"
                                          : " and draws are kept in memory") +
            "; new draws are not saved this run");
}

// After a failed write: the stored draws go on in memory, the file stays as it
// was. When the open connection cannot read them either (another program took
// the lock), they are read from the file as it is.
bool DrawStore::moveToMemory() {
    sqlite3* memory = memoryCopyOf(m_db);
    if (!memory)
        memory = memoryCopyOfFile(m_path, true);
    if (!memory)
        return false;
    sqlite3_close_v2(m_db);
    m_db = memory;
    m_saving = false;
    logLine("the draw store " + m_path + " cannot be written; new draws are kept in memory");
    return true;
}

void DrawStore::setAside() {
    // Never over an earlier damaged file: a second one in the same second gets a number.
    const std::string stem = m_path + ".damaged-" + utcNow("%Y%m%dT%H%M%SZ");
    std::error_code ec;
    std::string aside = stem;
    for (int n = 2; fs::exists(platform::pathOfUtf8(aside), ec) && n < 1000; ++n)
        aside = stem + "-" + std::to_string(n);
    fs::rename(platform::pathOfUtf8(m_path), platform::pathOfUtf8(aside), ec);
    if (ec) {
        logLine("the damaged draw store " + m_path + " could not be renamed: " + ec.message());
        return;
    }
    // A journal left beside the damaged file belongs to it; it goes along.
    for (const char* suffix : {"-wal", "-shm"})
        if (fs::exists(platform::pathOfUtf8(m_path + suffix), ec))
            fs::rename(platform::pathOfUtf8(m_path + suffix), platform::pathOfUtf8(aside + suffix),
                       ec);
    logLine("the draw store " + m_path + " was damaged; kept as " + aside +
            ", a new one was built");
    m_opened = Opened::Rebuilt;
    m_asidePath = aside;
}

void DrawStore::logLine(const std::string& line) const {
    if (m_log)
        m_log(line);
    else
        std::cerr << "draw store: " << line << '\n';
}

Result<MergeReport> DrawStore::merge(const std::vector<draw::Draw>& draws,
                                     const std::string& source) {
    for (const draw::Draw& d : draws)
        if (const Result<> checked = draw::checkDraw(d); !checked)
            return fail(checked.error());
    if (!m_db)
        return fail("no store");
    const bool wasSaving = m_saving;
    Result<MergeReport> merged = write(draws, source);
    if (!merged && m_saving && moveToMemory()) {
        const std::string why = merged.error();
        merged = write(draws, source);
        if (merged)
            merged->notSaved = why;
    } else if (merged && !wasSaving) {
        merged->notSaved = "the store file cannot be written this run";
    }
    return merged;
}

Result<MergeReport> DrawStore::write(const std::vector<draw::Draw>& draws,
                                     const std::string& source) {
    MergeReport report;
    const std::string now = utcNow("%Y-%m-%dT%H:%M:%SZ");
    if (!exec(m_db, "BEGIN IMMEDIATE"))
        return fail(sqlite3_errmsg(m_db));
    // Read at once: finishing the statements may change what SQLite reports.
    std::optional<Failure> failed;
    {
        Statement find(m_db, "SELECT period, date, red1, red2, red3, red4, red5, red6, blue, "
                             "sales, pool, source, stored_at FROM draws WHERE period = ?");
        // Replaces only a stored draw that is not believable (see draws()).
        Statement insert(m_db, "INSERT OR REPLACE INTO draws VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)");
        Statement fill(m_db, "UPDATE draws SET sales = ?, pool = ? WHERE period = ?");
        std::optional<DrawsSetAside> aside;
        bool ok = find && insert && fill;
        for (std::size_t i = 0; ok && i < draws.size(); ++i) {
            const draw::Draw& d = draws[i];
            sqlite3_reset(find.get());
            sqlite3_bind_int(find.get(), 1, d.period);
            int step = sqlite3_step(find.get());
            if (step == SQLITE_ROW) {
                const StoredDraw stored = readRow(find.get());
                if (const Result<> checked = draw::checkDraw(stored.draw); !checked) {
                    logLine("the stored draw of period " + std::to_string(d.period) + " from " +
                            stored.source + " is not believable (" + checked.error() +
                            "); set aside for the draw from " + source);
                    if (!aside)
                        aside.emplace(m_db, now);
                    ok = aside->move(d.period, checked.error());
                    step = ok ? SQLITE_DONE : SQLITE_ERROR;
                }
            }
            if (step == SQLITE_DONE) {
                sqlite3_stmt* s = insert.get();
                sqlite3_reset(s);
                sqlite3_bind_int(s, 1, d.period);
                sqlite3_bind_text(s, 2, d.date.c_str(), -1, SQLITE_TRANSIENT);
                for (int r = 0; r < 6; ++r)
                    sqlite3_bind_int(s, 3 + r, d.reds[static_cast<std::size_t>(r)]);
                sqlite3_bind_int(s, 9, d.blue);
                bindAmount(s, 10, d.sales);
                bindAmount(s, 11, d.pool);
                sqlite3_bind_text(s, 12, source.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(s, 13, now.c_str(), -1, SQLITE_TRANSIENT);
                ok = sqlite3_step(s) == SQLITE_DONE && writePrizes(d, source, now, report);
                ++report.added;
                continue;
            }
            if (step != SQLITE_ROW) {
                ok = false;
                break;
            }
            const StoredDraw row = readRow(find.get());
            const draw::Draw& stored = row.draw;
            const bool salesDiffer = stored.sales && d.sales && *stored.sales != *d.sales;
            const bool poolDiffer = stored.pool && d.pool && *stored.pool != *d.pool;
            if (!stored.sameDraw(d) || salesDiffer || poolDiffer) {
                ++report.conflicts;
                logLine("period " + std::to_string(d.period) + " from " + source +
                        " disagrees with the stored draw from " + row.source +
                        "; the stored draw is kept");
                continue;
            }
            const auto sales = stored.sales ? stored.sales : d.sales;
            const auto pool = stored.pool ? stored.pool : d.pool;
            if (sales != stored.sales || pool != stored.pool) {
                sqlite3_stmt* s = fill.get();
                sqlite3_reset(s);
                bindAmount(s, 1, sales);
                bindAmount(s, 2, pool);
                sqlite3_bind_int(s, 3, d.period);
                ok = sqlite3_step(s) == SQLITE_DONE;
                ++report.filled;
            }
            ok = ok && writePrizes(d, source, now, report);
        }
        if (!ok)
            failed = fail(sqlite3_errmsg(m_db));
    }
    if (!failed && !exec(m_db, "COMMIT"))
        failed = fail(sqlite3_errmsg(m_db));
    if (failed) {
        exec(m_db, "ROLLBACK");
        return *failed;
    }
    return report;
}

void DrawStore::eachBelievable(Order order, const std::function<bool(StoredDraw&&)>& take) const {
    if (!m_db)
        return;
    const std::string sql = std::string("SELECT ") + kColumns + " FROM draws ORDER BY period " +
                            (order == Order::NewestFirst ? "DESC" : "ASC");
    Statement s(m_db, sql.c_str());
    if (!s)
        return;
    const std::string latestDate = draw::latestBelievableDate();
    while (sqlite3_step(s.get()) == SQLITE_ROW) {
        StoredDraw stored = readRow(s.get());
        if ((!m_checkOnRead || draw::checkDraw(stored.draw, latestDate)) &&
            !take(std::move(stored)))
            return;
    }
}

std::vector<StoredDraw> DrawStore::records(Order order) const {
    std::vector<StoredDraw> out;
    const auto tables = prizeTables();
    eachBelievable(order, [&out, &tables](StoredDraw&& stored) {
        if (const auto found = tables.find(stored.draw.period); found != tables.end())
            stored.draw.prizes = found->second;
        out.push_back(std::move(stored));
        return true;
    });
    return out;
}

std::vector<draw::Draw> DrawStore::draws(Order order) const {
    std::vector<draw::Draw> out;
    for (StoredDraw& stored : records(order))
        out.push_back(std::move(stored.draw));
    return out;
}

bool DrawStore::writePrizes(const draw::Draw& d, const std::string& source, const std::string& now,
                            MergeReport& report) {
    const std::string who = "period " + std::to_string(d.period) + " from " + source + ": ";
    draw::PrizeTable incoming = d.prizes;
    for (const std::string& reason : draw::tidyPrizeTable(incoming)) {
        ++report.prizesRefused;
        logLine(who + reason + "; that value is not stored");
    }
    if (!draw::anyKnown(incoming))
        return true;
    const std::optional<StoredPrizes> stored = readStoredPrizes(m_db, d.period);
    if (!stored)
        return false;
    const PrizeMerge merge = mergePrizeTable(stored->table, incoming, stored->superseded);
    for (const PrizeValue& refused : merge.refusedReverts)
        logLine(who + "level " + std::to_string(refused.level) + " " +
                std::to_string(refused.value) +
                " was replaced before by a correction; the stored value is kept");
    if (!merge.changed())
        return true;
    // period, winners and amount of each level, the notes, source, stored_at
    constexpr int kValues = 1 + 3 * draw::PrizeLevels + 2;
    std::string sql = std::string("INSERT OR REPLACE INTO prize_tables (") + kPrizeColumns +
                      ", stored_at) VALUES (?";
    for (int i = 1; i < kValues; ++i)
        sql += ",?";
    sql += ")";
    Statement row(m_db, sql.c_str());
    Statement log(m_db, "INSERT INTO prize_log VALUES (?,?,?,?,?,?,?,?,?,?)");
    if (!row || !log)
        return false;
    sqlite3_stmt* values = row.get();
    sqlite3_bind_int(values, 1, d.period);
    for (int level = 1; level <= draw::PrizeLevels; ++level) {
        const draw::PrizeLevel& kept = merge.table.level(level);
        bindAmount(values, 2 * level, kept.winners);
        bindAmount(values, 2 * level + 1, kept.amount);
        sqlite3_bind_text(values, 2 * draw::PrizeLevels + 1 + level, kept.note.c_str(), -1,
                          SQLITE_TRANSIENT);
    }
    sqlite3_bind_text(values, 3 * draw::PrizeLevels + 2, source.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(values, kValues, now.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(values) != SQLITE_DONE)
        return false;
    for (const PrizeReplacement& r : merge.replaced) {
        const std::string field = r.old.field == PrizeField::Winners ? "winners" : "amount";
        sqlite3_stmt* s = log.get();
        sqlite3_reset(s);
        sqlite3_bind_int(s, 1, d.period);
        sqlite3_bind_int(s, 2, r.old.level);
        sqlite3_bind_text(s, 3, field.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(s, 4, r.old.value);
        sqlite3_bind_text(s, 5, r.old.note.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 6, stored->source.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(s, 7, r.now.value);
        sqlite3_bind_text(s, 8, r.now.note.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 9, source.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 10, now.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(s) != SQLITE_DONE)
            return false;
        logLine(who + "level " + std::to_string(r.old.level) + " " + field + " " +
                std::to_string(r.old.value) + " corrected to " + std::to_string(r.now.value) +
                "; the old value is kept in the prize log");
    }
    if (merge.filled > 0)
        ++report.prizeTablesFilled;
    report.prizeCorrections += static_cast<int>(merge.replaced.size());
    return true;
}

std::unordered_map<std::int32_t, draw::PrizeTable> DrawStore::prizeTables() const {
    return readPrizeTables(m_db);
}

std::vector<SavedTicket> DrawStore::tickets() const {
    std::vector<SavedTicket> out;
    Statement s(m_db, "SELECT id, line FROM my_tickets ORDER BY id");
    while (s && sqlite3_step(s.get()) == SQLITE_ROW)
        out.push_back({sqlite3_column_int64(s.get(), 0), columnText(s.get(), 1)});
    return out;
}

bool DrawStore::addTicket(const std::string& line) {
    for (const SavedTicket& t : tickets())
        if (t.line == line)
            return true;
    Statement s(m_db, "INSERT INTO my_tickets (line, added_at) VALUES (?, ?)");
    if (!s)
        return false;
    const std::string now = utcNow("%Y-%m-%dT%H:%M:%SZ");
    sqlite3_bind_text(s.get(), 1, line.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(s.get(), 2, now.c_str(), -1, SQLITE_TRANSIENT);
    return sqlite3_step(s.get()) == SQLITE_DONE;
}

bool DrawStore::removeTicket(std::int64_t id) {
    Statement s(m_db, "DELETE FROM my_tickets WHERE id = ?");
    if (!s)
        return false;
    sqlite3_bind_int64(s.get(), 1, id);
    return sqlite3_step(s.get()) == SQLITE_DONE;
}

std::vector<PrizeLogEntry> DrawStore::prizeLog() const {
    std::vector<PrizeLogEntry> out;
    Statement s(m_db, "SELECT period, level, field, old_value, old_note, old_source, new_value, "
                      "new_note, new_source, replaced_at FROM prize_log ORDER BY rowid");
    while (s && sqlite3_step(s.get()) == SQLITE_ROW)
        out.push_back({sqlite3_column_int(s.get(), 0), sqlite3_column_int(s.get(), 1),
                       columnText(s.get(), 2), sqlite3_column_int64(s.get(), 3),
                       columnText(s.get(), 4), columnText(s.get(), 5),
                       sqlite3_column_int64(s.get(), 6), columnText(s.get(), 7),
                       columnText(s.get(), 8), columnText(s.get(), 9)});
    return out;
}

int DrawStore::schemaVersion() const {
    return ssq::store::schemaVersion(m_db);
}

int DrawStore::count() const {
    int n = 0;
    eachBelievable(Order::OldestFirst, [&n](StoredDraw&&) { return ++n > 0; });
    return n;
}

int DrawStore::countThrough(std::int32_t period) const {
    int n = 0;
    eachBelievable(Order::OldestFirst, [&n, period](StoredDraw&& stored) {
        n += stored.draw.period <= period;
        return stored.draw.period <= period;
    });
    return n;
}

std::int32_t DrawStore::latestPeriod() const {
    std::int32_t latest = 0;
    eachBelievable(Order::NewestFirst, [&latest](StoredDraw&& stored) {
        latest = stored.draw.period;
        return false;
    });
    return latest;
}

} // namespace ssq::store
