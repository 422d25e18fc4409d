#include "store/draw_store.h"

#include "draw/draw_check.h"

#include <sqlite3.h>

#include <sys/stat.h>

#include <algorithm>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <system_error>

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
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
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
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0)
        return errno == ENOENT ? Problem::Missing : Problem::Unusable;
    return S_ISREG(st.st_mode) ? Problem::None : Problem::NotAFile;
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
    if (sqlite3_backup_finish(backup) == SQLITE_OK && whole)
        return memory;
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
    const fs::path file(m_path);
    if (file.has_parent_path())
        fs::create_directories(file.parent_path(), ec);
    m_problem = entryAt(m_path);
    if (m_problem == Problem::None)
        m_problem = openChecked(m_path, SQLITE_OPEN_READWRITE, m_db);
    switch (m_problem) {
    case Problem::None:
        return;
    case Problem::Missing:
        buildNew();
        return;
    case Problem::Damaged:
    case Problem::NotAFile:
        setAside();
        if (m_opened == Opened::Rebuilt)
            buildNew();
        else
            readIntoMemory();
        return;
    case Problem::Busy:
    case Problem::Unusable:
        readIntoMemory();
        return;
    }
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
    for (int n = 2; fs::exists(aside, ec) && n < 1000; ++n)
        aside = stem + "-" + std::to_string(n);
    fs::rename(m_path, aside, ec);
    if (ec) {
        logLine("the damaged draw store " + m_path + " could not be renamed: " + ec.message());
        return;
    }
    // A journal left beside the damaged file belongs to it; it goes along.
    for (const char* suffix : {"-wal", "-shm"})
        if (fs::exists(m_path + suffix, ec))
            fs::rename(m_path + suffix, aside + suffix, ec);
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

MergeResult DrawStore::merge(const std::vector<draw::Draw>& draws, const std::string& source) {
    MergeResult result;
    for (const draw::Draw& d : draws) {
        if (auto why = draw::checkDraw(d)) {
            result.error = *why;
            return result;
        }
    }
    if (!m_db) {
        result.error = "no store";
        return result;
    }
    const bool wasSaving = m_saving;
    result = write(draws, source);
    if (!result.ok && m_saving && moveToMemory()) {
        const std::string why = result.error;
        result = write(draws, source);
        result.notSaved = why;
    } else if (result.ok && !wasSaving) {
        result.notSaved = "the store file cannot be written this run";
    }
    return result;
}

MergeResult DrawStore::write(const std::vector<draw::Draw>& draws, const std::string& source) {
    MergeResult result;
    const std::string now = utcNow("%Y-%m-%dT%H:%M:%SZ");
    if (!exec(m_db, "BEGIN IMMEDIATE")) {
        result.error = sqlite3_errmsg(m_db);
        return result;
    }
    {
        Statement find(m_db, "SELECT period, date, red1, red2, red3, red4, red5, red6, blue, "
                             "sales, pool, source, stored_at FROM draws WHERE period = ?");
        // Replaces only a stored draw that is not believable (see draws()).
        Statement insert(m_db, "INSERT OR REPLACE INTO draws VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)");
        Statement fill(m_db, "UPDATE draws SET sales = ?, pool = ? WHERE period = ?");
        bool ok = find && insert && fill;
        for (std::size_t i = 0; ok && i < draws.size(); ++i) {
            const draw::Draw& d = draws[i];
            sqlite3_reset(find.get());
            sqlite3_bind_int(find.get(), 1, d.period);
            int step = sqlite3_step(find.get());
            if (step == SQLITE_ROW) {
                const StoredDraw stored = readRow(find.get());
                if (const auto why = draw::checkDraw(stored.draw)) {
                    logLine("the stored draw of period " + std::to_string(d.period) + " from " +
                            stored.source + " is not believable (" + *why +
                            "); replaced by the draw from " + source);
                    step = SQLITE_DONE;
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
                ok = sqlite3_step(s) == SQLITE_DONE;
                ++result.added;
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
                ++result.conflicts;
                logLine("period " + std::to_string(d.period) + " from " + source +
                        " disagrees with the stored draw from " + row.source +
                        "; the stored draw is kept");
                continue;
            }
            const auto sales = stored.sales ? stored.sales : d.sales;
            const auto pool = stored.pool ? stored.pool : d.pool;
            if (sales == stored.sales && pool == stored.pool)
                continue;
            sqlite3_stmt* s = fill.get();
            sqlite3_reset(s);
            bindAmount(s, 1, sales);
            bindAmount(s, 2, pool);
            sqlite3_bind_int(s, 3, d.period);
            ok = sqlite3_step(s) == SQLITE_DONE;
            ++result.filled;
        }
        if (!ok) {
            result = MergeResult{};
            result.error = sqlite3_errmsg(m_db);
        }
    }
    if (!result.error.empty()) {
        exec(m_db, "ROLLBACK");
        return result;
    }
    if (!exec(m_db, "COMMIT")) {
        result = MergeResult{};
        result.error = sqlite3_errmsg(m_db);
        exec(m_db, "ROLLBACK");
        return result;
    }
    result.ok = true;
    return result;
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
        if (!draw::checkDraw(stored.draw, latestDate) && !take(std::move(stored)))
            return;
    }
}

std::vector<StoredDraw> DrawStore::records(Order order) const {
    std::vector<StoredDraw> out;
    eachBelievable(order, [&out](StoredDraw&& stored) {
        out.push_back(std::move(stored));
        return true;
    });
    return out;
}

std::vector<draw::Draw> DrawStore::draws(Order order) const {
    std::vector<draw::Draw> out;
    eachBelievable(order, [&out](StoredDraw&& stored) {
        out.push_back(std::move(stored.draw));
        return true;
    });
    return out;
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
