#pragma once
// The store file's tables and their version (internal to src/store).
// Version 0: the draws table alone, as release 3.2 wrote it. Version 1: a
// prize table per draw, the log of replaced prize values, the user's own
// tickets. Version 2: draws set aside (store/set_aside.h). A store opened for writing is brought up
// to date in one transaction that only adds tables.

#include "store/stored_draw.h"

#include <sqlite3.h>

namespace ssq::store {

inline constexpr int kSchemaVersion = 2;

// The draws table's columns in the order rows are read and written.
inline constexpr const char* kDrawColumns =
    "period, date, red1, red2, red3, red4, red5, red6, blue, sales, pool, source, stored_at";
// The draw of a row read with kDrawColumns, from its first column on.
StoredDraw readDrawRow(sqlite3_stmt* s);
// The prize_tables columns read and written, in order (stored_at follows when written).
inline constexpr const char* kPrizeColumns =
    "period, winners1, amount1, winners2, amount2, winners3, amount3, winners4, amount4,"
    " winners5, amount5, winners6, amount6, winners7, amount7,"
    " note1, note2, note3, note4, note5, note6, note7, source";

// PRAGMA user_version, -1 when it cannot be read.
int schemaVersion(sqlite3* db);
// Creates the draws table of a new file (nothing when it is there).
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
// column by name: the draws table always, each later table of its version
// unless missing (another program dropped it; migrate() makes it again). A
// view in a table's place, a trigger or an index another program added make
// the file not ours.
bool hasOurSchema(sqlite3* db);

} // namespace ssq::store
