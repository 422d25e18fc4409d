#include "store/store_file.h"

#include "platform/file_kind.h"
#include "store/sqlite_helpers.h"
#include "store/store_schema.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <system_error>

namespace ssq::store {
namespace {

namespace fs = std::filesystem;

// What SQLite's result code says about the file.
Problem problemOf(int code) {
    // A shared-memory index that cannot grow: the disk is full.
    if (code == SQLITE_IOERR_SHMSIZE)
        return Problem::Full;
    switch (code & 0xFF) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return Problem::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Problem::Busy;
    case SQLITE_FULL:
        return Problem::Full;
    default:
        return Problem::Unusable;
    }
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

// What the last failure on `db` says about the file: the result code, and
// for a failed read or write the system's own error (a disk that filled up
// mid-write is reported by SQLite as an I/O error).
Problem problemOf(sqlite3* db) {
    const int code = sqlite3_extended_errcode(db);
    if (((code & 0xFF) == SQLITE_IOERR || (code & 0xFF) == SQLITE_CANTOPEN) &&
        platform::meansDiskFull(sqlite3_system_errno(db)))
        return Problem::Full;
    return problemOf(code);
}

} // namespace

std::string DrawStore::problemText(Problem problem) {
    switch (problem) {
    case Problem::Missing:
        return "文件不存在";
    case Problem::NotAFile:
        return "不是普通文件（文件夹、符号链接或设备）";
    case Problem::Damaged:
        return "不是开奖数据库，或已损坏";
    case Problem::Empty:
        return "空文件，不是开奖数据库";
    case Problem::Busy:
        return "正被其他程序使用，请稍后再试";
    case Problem::Full:
        return "磁盘已满";
    case Problem::Newer:
        return "由更新版本的程序写入，本版本只能读取";
    case Problem::None:
    case Problem::Unusable:
        break;
    }
    return "无法读写（没有权限或读写出错）";
}

std::string writeProblemText(sqlite3* db) {
    switch (problemOf(db)) {
    case Problem::Full:
        return "磁盘已满";
    case Problem::Busy:
        return "开奖数据库正被其他程序使用";
    case Problem::Damaged:
        return "开奖数据库已损坏";
    default:
        break;
    }
    switch (sqlite3_errcode(db)) {
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
        return "没有写入权限";
    case SQLITE_IOERR:
        return "读写出错";
    default:
        // A trigger or a view another program put into the file since it was
        // opened (at opening such a file is set aside), or a table it changed.
        return "开奖数据库的结构被其他程序改动过，拒绝写入";
    }
}

Problem entryAt(const platform::FilePath& path) {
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

Problem openChecked(const std::string& file, int flags, sqlite3*& out) {
    out = nullptr;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, flags | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        const Problem problem = db ? problemOf(db) : Problem::Unusable;
        sqlite3_close_v2(db);
        return problem;
    }
    // A lock held by another program is waited for a moment before giving up.
    sqlite3_busy_timeout(db, 2000);
    const bool writable = (flags & SQLITE_OPEN_READWRITE) != 0;
    const bool inMemory = file == ":memory:";
    Problem problem = Problem::None;
    if (writable && !inMemory && !exec(db, "PRAGMA journal_mode=WAL"))
        problem = problemOf(db);
    // With the WAL journal a commit stays whole without waiting for the disk
    // (a crash keeps the file whole; the power failing may lose the last
    // commits): set before the tables are made, so a new file's making waits
    // for the disk no more than its writes do.
    if (problem == Problem::None && writable)
        exec(db, "PRAGMA synchronous=NORMAL");
    if (problem == Problem::None) {
        Statement check(db, "PRAGMA quick_check");
        if (!check || sqlite3_step(check.get()) != SQLITE_ROW)
            problem = problemOf(db);
        else if (columnText(check.get(), 0) != "ok")
            problem = Problem::Damaged;
    }
    if (problem == Problem::None && writable && !createDrawsTable(db))
        problem = problemOf(db);
    if (problem == Problem::None && writable && !migrate(db))
        problem = schemaVersion(db) > kSchemaVersion ? Problem::Newer : problemOf(db);
    if (problem == Problem::None && !hasOurSchema(db))
        problem = hasNoTables(db) ? Problem::Empty : Problem::Damaged;
    if (problem != Problem::None) {
        sqlite3_close_v2(db);
        return problem;
    }
    out = db;
    return Problem::None;
}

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

sqlite3* memoryCopyOfFile(const platform::FilePath& path, bool busy) {
    sqlite3* file = nullptr;
    // A lock that outlasted the wait would outlast a second one.
    if (!busy)
        openChecked(path.utf8(), SQLITE_OPEN_READONLY, file);
    if (!file)
        openChecked(immutableUri(path.utf8()), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, file);
    sqlite3* memory = file ? memoryCopyOf(file) : nullptr;
    sqlite3_close_v2(file);
    return memory;
}

DrawStore::DrawStore(platform::FilePath path, Log log)
    : m_path(std::move(path)), m_log(std::move(log)) {
    std::error_code ec;
    if (m_path.native().has_parent_path())
        fs::create_directories(m_path.parent(), ec);
    m_problem = entryAt(m_path);
    if (m_problem == Problem::None)
        m_problem = openChecked(m_path.utf8(), SQLITE_OPEN_READWRITE, m_db);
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
    case Problem::Empty:
    case Problem::NotAFile:
        setAside();
        if (m_opened == Opened::Rebuilt)
            buildNew();
        else
            readIntoMemory();
        break;
    case Problem::Busy:
    case Problem::Full:
    case Problem::Newer:
    case Problem::Unusable:
        readIntoMemory();
        break;
    }
    setAsideUnbelievable();
}

std::unique_ptr<DrawStore> DrawStore::openToRead(const platform::FilePath& path, Problem& problem) {
    problem = entryAt(path);
    sqlite3* db = nullptr;
    if (problem == Problem::None)
        problem = openChecked(path.utf8(), SQLITE_OPEN_READONLY, db);
    if (problem == Problem::Unusable && platform::heldByAnotherProgram(path))
        problem = Problem::Busy;
    // A store on read-only media (a backup disc, a share, a snapshot): its
    // journal needs a shared-memory index that cannot be made there. Nothing
    // writes such a file, so it is read as an unchanging one, as the window
    // reads it.
    if (problem == Problem::Unusable &&
        openChecked(immutableUri(path.utf8()), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, db) ==
            Problem::None)
        problem = Problem::None;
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
    const Problem problem =
        openChecked(m_path.utf8(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, m_db);
    if (problem == Problem::None)
        return;
    if (m_problem == Problem::Missing)
        m_problem = problem;
    logLine("the draw store " + m_path.utf8() +
            " cannot be created; draws are kept in memory this run");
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
    logLine("the draw store " + m_path.utf8() + " cannot be written now; it is kept as it is" +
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
    logLine("the draw store " + m_path.utf8() + " cannot be written; new draws are kept in memory");
    return true;
}

sqlite3* DrawStore::connection() const {
    if (m_saving && m_db && !platform::writableOrMissing(m_path.withSuffix("-shm")))
        leaveUnwritableFile();
    return m_db;
}

// The file's shared-memory index was made read-only or immutable while the
// store is open: the connection is closed without touching that index (no
// checkpoint at closing) and the draws go on in memory, read from the file
// as it is, as for a file that cannot be written.
void DrawStore::leaveUnwritableFile() const {
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(m_db);
    m_db = memoryCopyOfFile(m_path, false);
    m_opened = m_db ? Opened::ReadOnly : Opened::InMemory;
    m_problem = Problem::Unusable;
    m_saving = false;
    if (!m_db)
        m_db = memoryCopyOf(nullptr);
    logLine("the draw store " + m_path.utf8() +
            " can no longer be written (its -shm file was made read-only); new draws are kept in"
            " memory");
}

void DrawStore::setAside() {
    // Never over an earlier damaged file: a second one in the same second gets a number.
    const platform::FilePath stem =
        m_path.withSuffix(".damaged-").withSuffix(utcNow("%Y%m%dT%H%M%SZ"));
    std::error_code ec;
    platform::FilePath aside = stem;
    for (int n = 2; fs::exists(aside, ec) && n < 1000; ++n)
        aside = stem.withSuffix("-").withSuffix(std::to_string(n));
    fs::rename(m_path, aside, ec);
    if (ec) {
        logLine("the damaged draw store " + m_path.utf8() +
                " could not be renamed: " + ec.message());
        return;
    }
    // A journal left beside the damaged file belongs to it; it goes along.
    for (const char* suffix : {"-wal", "-shm"})
        if (fs::exists(m_path.withSuffix(suffix), ec))
            fs::rename(m_path.withSuffix(suffix), aside.withSuffix(suffix), ec);
    logLine("the draw store " + m_path.utf8() + " was damaged; kept as " + aside.utf8() +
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

} // namespace ssq::store
