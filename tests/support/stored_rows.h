#pragma once
// The rows a store file holds, read with SQLite alone (never through the
// store): each row as its columns' text joined by "|" (NULL for none), and
// the file's schema version.

#include "platform/file_path.h"

#include <sqlite3.h>

#include <string>
#include <vector>

namespace ssq::test {

// Every row `sql` selects from `file`, opened read-only; `userVersion` (when
// given) gets PRAGMA user_version, -1 when it cannot be read.
inline std::vector<std::string> storedRows(const platform::FilePath& file, const char* sql,
                                           int* userVersion = nullptr) {
    sqlite3* db = nullptr;
    std::vector<std::string> rows;
    if (userVersion)
        *userVersion = -1;
    if (sqlite3_open_v2(file.utf8().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        while (s && sqlite3_step(s) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(s); ++c) {
                const unsigned char* t = sqlite3_column_text(s, c);
                row += (t ? reinterpret_cast<const char*>(t) : "NULL") + std::string("|");
            }
            rows.push_back(row);
        }
        sqlite3_finalize(s);
        if (userVersion) {
            sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &s, nullptr);
            *userVersion = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
            sqlite3_finalize(s);
        }
    }
    sqlite3_close(db);
    return rows;
}

} // namespace ssq::test
