#include "store/store_schema.h"

#include "store/set_aside.h"
#include "store/sqlite_helpers.h"

#include <string>

namespace ssq::store {
namespace {

constexpr const char* kDrawsTable = "CREATE TABLE IF NOT EXISTS draws ("
                                    " period INTEGER PRIMARY KEY,"
                                    " date TEXT NOT NULL,"
                                    " red1 INTEGER NOT NULL, red2 INTEGER NOT NULL,"
                                    " red3 INTEGER NOT NULL, red4 INTEGER NOT NULL,"
                                    " red5 INTEGER NOT NULL, red6 INTEGER NOT NULL,"
                                    " blue INTEGER NOT NULL,"
                                    " sales INTEGER, pool INTEGER,"
                                    " source TEXT NOT NULL, stored_at TEXT NOT NULL)";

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
    " id INTEGER PRIMARY KEY, line TEXT NOT NULL, added_at TEXT NOT NULL);";

// Each table of the schema by its columns, in order, and the version that added it.
struct TableColumns {
    const char* name;
    std::string columns;
    int since;
};

const TableColumns kTables[] = {
    {"draws", kDrawColumns, 0},
    {"prize_tables", std::string(kPrizeColumns) + ", stored_at", 1},
    {"prize_log",
     "period, level, field, old_value, old_note, old_source, new_value, new_note, new_source,"
     " replaced_at",
     1},
    {"my_tickets", "id, line, added_at", 1},
    // The tables of set-aside rows: the columns of the table each takes rows
    // from, then why (draws only) and when (kSetAsideTables).
    {"draws_set_aside", std::string(kDrawColumns) + ", reason, set_aside_at", 2},
    {"prize_tables_set_aside", std::string(kPrizeColumns) + ", stored_at, set_aside_at", 2},
};

// The table's columns by name, ", "-separated; empty when there is no such
// table. A view of that name is no table: its columns are "view".
std::string columnsOf(sqlite3* db, const char* table) {
    Statement kind(db, "SELECT type FROM sqlite_master WHERE name = ?");
    if (!kind)
        return {};
    sqlite3_bind_text(kind.get(), 1, table, -1, SQLITE_STATIC);
    if (sqlite3_step(kind.get()) == SQLITE_ROW && columnText(kind.get(), 0) != "table")
        return "view";
    Statement s(db, "SELECT name FROM pragma_table_info(?) ORDER BY cid");
    if (!s)
        return {};
    sqlite3_bind_text(s.get(), 1, table, -1, SQLITE_STATIC);
    std::string names;
    while (sqlite3_step(s.get()) == SQLITE_ROW)
        names += (names.empty() ? "" : ", ") + columnText(s.get(), 0);
    return names;
}

} // namespace

StoredDraw readDrawRow(sqlite3_stmt* s) {
    StoredDraw stored;
    draw::Draw& d = stored.draw;
    d.period = sqlite3_column_int(s, 0);
    d.date = columnText(s, 1);
    for (int i = 0; i < draw::RedsPerDraw; ++i)
        d.reds[static_cast<std::size_t>(i)] = sqlite3_column_int(s, 2 + i);
    d.blues = {sqlite3_column_int(s, 2 + draw::RedsPerDraw)};
    d.sales = columnAmount(s, 9);
    d.pool = columnAmount(s, 10);
    stored.source = columnText(s, 11);
    stored.storedAt = columnText(s, 12);
    return stored;
}

bool hasNoTables(sqlite3* db) {
    Statement s(db, "SELECT 1 FROM sqlite_master WHERE type = 'table'");
    return s && sqlite3_step(s.get()) == SQLITE_DONE;
}

int schemaVersion(sqlite3* db) {
    Statement s(db, "PRAGMA user_version");
    return s && sqlite3_step(s.get()) == SQLITE_ROW ? sqlite3_column_int(s.get(), 0) : -1;
}

bool createDrawsTable(sqlite3* db) {
    return exec(db, kDrawsTable);
}

bool migrate(sqlite3* db) {
    const int version = schemaVersion(db);
    // A table of this version that went missing (another program dropped it)
    // is made again, empty; one that is there is left alone.
    if (version == kSchemaVersion)
        return exec(db, kVersion1) && exec(db, kSetAsideTables);
    if (version < 0 || version > kSchemaVersion || !exec(db, "BEGIN IMMEDIATE"))
        return false;
    if ((version < 1 && (!exec(db, kVersion1) || !exec(db, "PRAGMA user_version = 1"))) ||
        (version < 2 && !(exec(db, kSetAsideTables) && exec(db, "PRAGMA user_version = 2")))) {
        exec(db, "ROLLBACK");
        return false;
    }
    if (exec(db, "COMMIT"))
        return true;
    exec(db, "ROLLBACK");
    return false;
}

bool hasOurSchema(sqlite3* db) {
    // Another program's trigger would run with every write (dropping what is
    // stored, or making a write look done that was not), and its index may
    // refuse rows this program writes: the schema has neither (SQLite's own
    // indexes have no SQL text).
    Statement added(db, "SELECT 1 FROM sqlite_master WHERE type IN ('trigger', 'index')"
                        " AND sql IS NOT NULL");
    if (!added || sqlite3_step(added.get()) != SQLITE_DONE)
        return false;
    // A newer program's file is only read: its draws table is what counts. A
    // later table that is missing reads as empty (and is made again when the
    // file is opened for writing); one with other columns, or a view in its
    // place, is not ours.
    const int version = schemaVersion(db);
    for (const TableColumns& table : kTables) {
        if (table.since > 0 && (version < table.since || version > kSchemaVersion))
            continue;
        const std::string columns = columnsOf(db, table.name);
        if (columns != table.columns && (table.since == 0 || !columns.empty()))
            return false;
    }
    return true;
}

} // namespace ssq::store
