#include "store/store_schema.h"

#include "store/sqlite_helpers.h"

#include <array>
#include <string>
#include <vector>

namespace ssq::store {
namespace {

using draw::GameId;

// The names of a game's number columns: 双色球's as the first releases
// named them, every other game's by zone.
std::vector<std::string> numberColumns(GameId game) {
    const draw::Game& g = draw::game(game);
    std::vector<std::string> names;
    const bool ssq = game == GameId::Ssq;
    for (int i = 1; i <= g.front.drawn; ++i)
        names.push_back((ssq ? "red" : "front") + std::to_string(i));
    for (int i = 1; i <= g.back.drawn; ++i)
        names.push_back(ssq ? "blue" : "back" + std::to_string(i));
    return names;
}

std::string drawColumnsOf(GameId game) {
    std::string columns = "period, date";
    for (const std::string& name : numberColumns(game))
        columns += ", " + name;
    return columns + ", sales, pool, source, stored_at";
}

// The prize table's columns between period and source: winners and amount
// of each row (levels, then 追加 rows as add_winnersN, add_amountN), then
// the note of each row.
std::vector<std::string> prizeValueColumns(GameId game) {
    const PrizeColumns layout = prizeLayout(game);
    const auto rowName = [&layout](const char* what, int r) {
        return r < layout.levels ? what + std::to_string(r + 1)
                                 : "add_" + (what + std::to_string(r - layout.levels + 1));
    };
    std::vector<std::string> names;
    for (int r = 0; r < layout.rows(); ++r) {
        names.push_back(rowName("winners", r));
        names.push_back(rowName("amount", r));
    }
    for (int r = 0; r < layout.rows(); ++r)
        names.push_back(rowName("note", r));
    return names;
}

std::string prizeColumnsOf(GameId game) {
    std::string columns = "period";
    for (const std::string& name : prizeValueColumns(game))
        columns += ", " + name;
    return columns + ", source";
}

// A game's draws table: one row per period.
std::string drawsTable(GameId game) {
    std::string sql = "CREATE TABLE IF NOT EXISTS " + tableOf(game, "draws") +
                      " (period INTEGER PRIMARY KEY, date TEXT NOT NULL";
    for (const std::string& name : numberColumns(game))
        sql += ", " + name + " INTEGER NOT NULL";
    return sql + ", sales INTEGER, pool INTEGER, source TEXT NOT NULL, stored_at TEXT NOT NULL)";
}

// Schema step 1 of a game: one prize table row per draw (winners and amount
// per bet of each level and 追加 row, each NULL while unknown, the bonus
// notes, and the answer that last changed it), the log of replaced values
// and the user's tickets.
std::string laterTables(GameId game) {
    std::string prizes = "CREATE TABLE IF NOT EXISTS " + tableOf(game, "prize_tables") +
                         " (period INTEGER PRIMARY KEY";
    for (const std::string& name : prizeValueColumns(game))
        prizes +=
            ", " + name +
            (name.find("note") != std::string::npos ? " TEXT NOT NULL DEFAULT ''" : " INTEGER");
    prizes += ", source TEXT NOT NULL, stored_at TEXT NOT NULL);";
    return prizes + "CREATE TABLE IF NOT EXISTS " + tableOf(game, "prize_log") +
           " (period INTEGER NOT NULL, level INTEGER NOT NULL, field TEXT NOT NULL,"
           " old_value INTEGER NOT NULL, old_note TEXT NOT NULL, old_source TEXT NOT NULL,"
           " new_value INTEGER NOT NULL, new_note TEXT NOT NULL, new_source TEXT NOT NULL,"
           " replaced_at TEXT NOT NULL);"
           "CREATE TABLE IF NOT EXISTS " +
           tableOf(game, "my_tickets") +
           " (id INTEGER PRIMARY KEY, line TEXT NOT NULL, added_at TEXT NOT NULL);";
}

// Schema step 2 of a game: the tables draws are set aside in
// (store/set_aside.h), each with the columns of the table it takes rows from
// and the time they were set aside (draws also with the reason).
std::string setAsideTables(GameId game) {
    return "CREATE TABLE IF NOT EXISTS " + tableOf(game, "draws_set_aside") +
           " AS SELECT *, '' AS reason, '' AS set_aside_at FROM " + tableOf(game, "draws") +
           " WHERE 0;"
           "CREATE TABLE IF NOT EXISTS " +
           tableOf(game, "prize_tables_set_aside") + " AS SELECT *, '' AS set_aside_at FROM " +
           tableOf(game, "prize_tables") + " WHERE 0;";
}

// Every table of a game from its version-1 step on (its draws table first).
std::string allTables(GameId game) {
    return drawsTable(game) + ";" + laterTables(game) + setAsideTables(game);
}

// Each table of the schema by its columns, in order, and the version that added it.
struct TableColumns {
    std::string name;
    std::string columns;
    int since;
};

std::vector<TableColumns> schemaTables() {
    std::vector<TableColumns> tables;
    for (const GameId game : draw::kGames) {
        // 双色球's tables came with versions 0 to 2, every other game's with 3.
        const bool ssq = game == GameId::Ssq;
        const auto since = [ssq](int version) { return ssq ? version : 3; };
        tables.push_back({tableOf(game, "draws"), drawColumns(game), since(0)});
        tables.push_back(
            {tableOf(game, "prize_tables"), prizeColumns(game) + ", stored_at", since(1)});
        tables.push_back({tableOf(game, "prize_log"),
                          "period, level, field, old_value, old_note, old_source, new_value,"
                          " new_note, new_source, replaced_at",
                          since(1)});
        tables.push_back({tableOf(game, "my_tickets"), "id, line, added_at", since(1)});
        // The tables of set-aside rows: the columns of the table each takes
        // rows from, then why (draws only) and when.
        tables.push_back({tableOf(game, "draws_set_aside"),
                          drawColumns(game) + ", reason, set_aside_at", since(2)});
        tables.push_back({tableOf(game, "prize_tables_set_aside"),
                          prizeColumns(game) + ", stored_at, set_aside_at", since(2)});
    }
    return tables;
}

// The table's columns by name, ", "-separated; empty when there is no such
// table. A view of that name is no table: its columns are "view".
std::string columnsOf(sqlite3* db, const std::string& table) {
    Statement kind(db, "SELECT type FROM sqlite_master WHERE name = ?");
    if (!kind)
        return {};
    bindText(kind.get(), 1, table);
    if (sqlite3_step(kind.get()) == SQLITE_ROW && columnText(kind.get(), 0) != "table")
        return "view";
    Statement s(db, "SELECT name FROM pragma_table_info(?) ORDER BY cid");
    if (!s)
        return {};
    bindText(s.get(), 1, table);
    std::string names;
    while (sqlite3_step(s.get()) == SQLITE_ROW)
        names += (names.empty() ? "" : ", ") + columnText(s.get(), 0);
    return names;
}

} // namespace

std::string tableOf(GameId game, std::string_view base) {
    if (game == GameId::Ssq)
        return std::string(base);
    return std::string(draw::game(game).shortName) + "_" + std::string(base);
}

const std::string& drawColumns(GameId game) {
    static const std::array<std::string, std::size(draw::kGames)> columns = {
        drawColumnsOf(GameId::Ssq), drawColumnsOf(GameId::Dlt)};
    return columns[static_cast<std::size_t>(game)];
}

PrizeColumns prizeLayout(GameId game) {
    const draw::Game& g = draw::game(game);
    return {g.tableLevels, g.hasAdditional() ? draw::MaxAdditionalLevels : 0};
}

const std::string& prizeColumns(GameId game) {
    static const std::array<std::string, std::size(draw::kGames)> columns = {
        prizeColumnsOf(GameId::Ssq), prizeColumnsOf(GameId::Dlt)};
    return columns[static_cast<std::size_t>(game)];
}

StoredDraw readDrawRow(sqlite3_stmt* s, GameId game) {
    StoredDraw stored;
    stored.draw = draw::blankDraw(game);
    draw::Draw& d = stored.draw;
    d.period = sqlite3_column_int(s, 0);
    d.date = columnText(s, 1);
    int at = 2;
    for (int& n : d.reds)
        n = sqlite3_column_int(s, at++);
    for (int& n : d.blues)
        n = sqlite3_column_int(s, at++);
    d.sales = columnAmount(s, at);
    d.pool = columnAmount(s, at + 1);
    stored.source = columnText(s, at + 2);
    stored.storedAt = columnText(s, at + 3);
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
    return exec(db, drawsTable(GameId::Ssq));
}

bool migrate(sqlite3* db) {
    const int version = schemaVersion(db);
    // A table of this version that went missing (another program dropped it)
    // is made again, empty; one that is there is left alone.
    if (version == kSchemaVersion)
        return exec(db, laterTables(GameId::Ssq) + setAsideTables(GameId::Ssq)) &&
               exec(db, allTables(GameId::Dlt));
    if (version < 0 || version > kSchemaVersion || !exec(db, "BEGIN IMMEDIATE"))
        return false;
    // Every step in the one transaction: a store is at one version or the
    // next, never between (a crash or kill mid-way rolls the whole back).
    const bool done = (version >= 1 || exec(db, laterTables(GameId::Ssq))) &&
                      (version >= 2 || exec(db, setAsideTables(GameId::Ssq))) &&
                      (version >= 3 || exec(db, allTables(GameId::Dlt))) &&
                      exec(db, "PRAGMA user_version = " + std::to_string(kSchemaVersion)) &&
                      exec(db, "COMMIT");
    if (!done)
        exec(db, "ROLLBACK");
    return done;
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
    // A newer program's file is only read: 双色球's draws table is what
    // counts. A later table that is missing reads as empty (and is made again
    // when the file is opened for writing); one with other columns, or a view
    // in its place, is not ours.
    static const std::vector<TableColumns> tables = schemaTables();
    const int version = schemaVersion(db);
    for (const TableColumns& table : tables) {
        if (table.since > 0 && (version < table.since || version > kSchemaVersion))
            continue;
        const std::string columns = columnsOf(db, table.name);
        if (columns != table.columns && (table.since == 0 || !columns.empty()))
            return false;
    }
    return true;
}

} // namespace ssq::store
