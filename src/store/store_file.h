#pragma once
// Opening the store's one SQLite file (internal to src/store): what lies at
// the path, SQLite's own check of the file, the short wait for another
// program's lock, and copies into memory for a file that cannot be written.

#include "store/draw_store.h"

#include <sqlite3.h>

#include <string>

namespace ssq::store {

using Problem = DrawStore::Problem;

// Why the last write on `db` failed, in words for the user (UTF-8): a full
// disk, a lock, no permission.
std::string writeProblemText(sqlite3* db);
// What lies at `path`, without following a link.
Problem entryAt(const platform::FilePath& path);
// Opens `file` (SQLite's UTF-8 name of a file, or a URI with
// SQLITE_OPEN_URI) and checks it is a
// draw store by SQLite's own check and its tables; a writable one gets the
// WAL journal and is brought up to this schema. On success `out` holds the
// connection.
Problem openChecked(const std::string& file, int flags, sqlite3*& out);
// A new in-memory store holding a copy of `from`'s draws (none when null);
// null when the copy cannot be made whole.
sqlite3* memoryCopyOf(sqlite3* from);
// The draws of the file at `path` copied into memory, read through SQLite's
// locks unless `busy`, else (or when that fails) as an unchanging file; null
// when neither can be read.
sqlite3* memoryCopyOfFile(const platform::FilePath& path, bool busy);

} // namespace ssq::store
