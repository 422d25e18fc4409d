#pragma once
// The store file's tables and their version (internal to src/store).
// Version 0: the draws table alone, as release 3.2 wrote it. Version 1: a
// prize table per draw, the log of replaced prize values, the user's own
// tickets. Version 2: draws set aside (store/set_aside.h). Version 3: the
// same tables for 大乐透. A store opened for writing is brought up to date in
// one transaction that only adds tables.
//
// Each game has its own set of tables, keyed by period: 双色球's keep the
// names and columns of the releases before the second game (draws,
// prize_tables, prize_log, my_tickets, draws_set_aside,
// prize_tables_set_aside), so a release of an earlier schema reads its draws
// from a newer program's file (read only: DrawStore::Problem::Newer) and no
// row of it moves; every other game's tables are those names after its short
// name (dlt_draws, ...), with its own count of numbers and prize levels and
// its 追加 rows. A game's (game, period) is its table and the period.

#include "draw/game.h"
#include "store/stored_draw.h"

#include <sqlite3.h>

#include <string>
#include <string_view>

namespace ssq::store {

inline constexpr int kSchemaVersion = 3;

// The name of the table `base` ("draws", "prize_tables", "prize_log",
// "my_tickets", "draws_set_aside", "prize_tables_set_aside") of `game`.
std::string tableOf(draw::GameId game, std::string_view base);

// The draws table's columns of `game` in the order rows are read and written:
// period, date, the front numbers, the back numbers, sales, pool, source,
// stored_at (双色球: red1..red6, blue; others: front1.., back1..).
const std::string& drawColumns(draw::GameId game);
// The draw of a row of `game` read with drawColumns, from its first column on.
StoredDraw readDrawRow(sqlite3_stmt* s, draw::GameId game);

// The rows of a game's prize table: its levels, then its 追加 rows (none
// where the game has no 追加). Columns, in order: period, winners and amount
// of each row (levels, then 追加 rows as add_winnersN, add_amountN), the note
// of each row, source (stored_at follows when written).
struct PrizeColumns {
    int levels;
    int additional;
    int rows() const { return levels + additional; }
    // Row r: 0-based over the levels, then the 追加 rows.
    int winnersAt(int r) const { return 1 + 2 * r; }
    int amountAt(int r) const { return 2 + 2 * r; }
    int noteAt(int r) const { return 1 + 2 * rows() + r; }
    int sourceAt() const { return 1 + 3 * rows(); }
    int storedAtAt() const { return sourceAt() + 1; }
};
PrizeColumns prizeLayout(draw::GameId game);
const std::string& prizeColumns(draw::GameId game);

// PRAGMA user_version, -1 when it cannot be read.
int schemaVersion(sqlite3* db);
// Creates 双色球's draws table of a new file (nothing when it is there).
bool createDrawsTable(sqlite3* db);
// Brings a store of an earlier schema up to this one in one transaction;
// every earlier step only adds tables, so no row is touched; a table of this
// schema that is missing from a store of this version is made again. False
// when the file is of a later schema (a newer program wrote it) or cannot be
// written.
bool migrate(sqlite3* db);
// An empty database: no table at all (a file of no bytes, or a store whose
// making a full disk cut short).
bool hasNoTables(sqlite3* db);
// The tables of the file's version are the ones this program writes, every
// column by name: 双色球's draws table always, each later table of its
// version unless missing (another program dropped it; migrate() makes it
// again). A view in a table's place, a trigger or an index another program
// added make the file not ours.
bool hasOurSchema(sqlite3* db);

} // namespace ssq::store
